/*
 * Provides two modal dialogs for the tactical window: a menu of special orders and a list of
 * options. The menu only records the number of the chosen button and closes, leaving the caller to
 * carry out the order. The options dialog copies the machine settings into a check list when built
 * and writes them back when destroyed, so the caller must let it go before using the new values.
 * Stopping a simulated combat is likewise just a flag for the caller to read.
 */
#include "interface/CombatTacticalDialogs.h"

#include <QKeyEvent>

#include "foundation/GameSettings.h"
#include "foundation/MachineOptions.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "source_music/GameMusic.h"

namespace {
constexpr TColour Menu_Label_Colour = 0xFF9D7D;
}

// --- the special menu --------------------------------------------------------------------------

const char* TDlg_Combat_Special_Menu::Caption(int32_t Id) {
  // The order is the numbering: button 1 shows the first caption, and the tactical window switches
  // on the same numbers. Cancel has to stay last, because Escape sends Command_Count.
  static const char* const Captions[Command_Count] = {
      "Launch Units", "Launch Fighters in Groups", "Drop Troops",           "Ram Ship",
      "Capture Ship", "Resolve Combat",            "Set Group Leader",      "Set Group Member",
      "Clear Group Assignment", "Clear All Group Assignments", "Cancel"};
  return Id >= 1 && Id <= Command_Count ? Captions[Id - 1] : "";
}

TDlg_Combat_Special_Menu::TDlg_Combat_Special_Menu(QWidget* Owner) : TForm(Owner) {
  Set_Client_Size(326, 350);
  Setup_Dialog_Form(this);
  // One column of 30-pixel rows, with a margin of 10 on each side: 326 / 2 - 153 = 10 and 350 -
  // 340 = 10.
  Create_Text_Buttons(this, Buttons, 306, 330, 1, Command_Count, 306, 30, Client_Width() / 2 - 153,
                      Client_Height() - 340);
  for (int32_t Id = 1; Id <= Command_Count; ++Id) {
    Buttons->Set_Button_Id(1, Id, Id);
    Buttons->Set_Button_Caption(1, Id, Caption(Id));
  }
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
}

TDlg_Combat_Special_Menu::~TDlg_Combat_Special_Menu() = default;

void TDlg_Combat_Special_Menu::Button_Click(int32_t Id) {
  if (Id <= 0) return;
  // Cancel is stored like any other choice, and the caller simply has no order for it.
  Choice = Id;
  close();
}

void TDlg_Combat_Special_Menu::Paint() { Draw_Dialog_Frame(Canvas(), Client_Width(), Client_Height()); }

// --- the options -------------------------------------------------------------------------------

TDlg_Combat_Options::TDlg_Combat_Options(QWidget* Owner, bool Simulation) : TDlg_Base_Main(Owner) {
  Set_Title("Combat Options");
  // Only a simulation can be stopped from here.
  if (Simulation) Set_Button(1, Stop_Button_Id, "Stop Combat", false, false, false, false);
  Options_List = new TOrqBoolList(this);
  Options_List->setGeometry(15, 56, 560, 400);
  const TMachine_Options& O = Machine_Options;
  // Group headers take up a row number too: this header is 1, the movement option 2, the sound
  // header 3. The destructor reads by these numbers, so adding or moving a row means changing it
  // as well.
  Options_List->Add_Group_Header("Animation");
  Options_List->Add_Item("Animate ship movement in combat", O.Animate_Combat_Movement);
  Options_List->Add_Group_Header("Sound");
  Options_List->Add_Item("Sound On", O.Play_Sounds);
  Options_List->Add_Item("Music On", O.Play_CD_Music && Current_Game_Settings().Allow_CD_Music);
  Options_List->Add_Group_Header("Tactical Combat");
  Options_List->Add_Item("Fast Tactical Combat", O.Fast_Tactical_Combat);
  Options_List->Add_Item("Show Group Identifiers", O.Combat_Tactical_Show_Group_Id);
  Options_List->Add_Item("Show Viewing Rectangle on Map", O.Combat_Tactical_Show_Viewing_Rectangle);
  Options_List->Add_Item("Center Map on Current Ship", O.Combat_Tactical_Center_On_Current_Ship);
  Options_List->Add_Item("Show Weapon To Hit Chances", O.Combat_Tactical_Show_Weapon_To_Hit_Chances);
  Options_List->Add_Item("Show Grid", O.Combat_Tactical_Show_Grid_Lines);
  Options_List->Update_List();
}

TDlg_Combat_Options::~TDlg_Combat_Options() {
  TMachine_Options& O = Machine_Options;
  // The list is a child widget, which Qt deletes only after this body has run, so it can still be
  // read. Settings are saved however the dialog was closed.
  const TOrqBoolList& L = *Options_List;
  O.Animate_Combat_Movement = L.Get_Checked(2);
  O.Play_Sounds = L.Get_Checked(4);
  O.Play_CD_Music = L.Get_Checked(5);
  O.Fast_Tactical_Combat = L.Get_Checked(7);
  O.Combat_Tactical_Show_Group_Id = L.Get_Checked(8);
  O.Combat_Tactical_Show_Viewing_Rectangle = L.Get_Checked(9);
  O.Combat_Tactical_Center_On_Current_Ship = L.Get_Checked(10);
  O.Combat_Tactical_Show_Weapon_To_Hit_Chances = L.Get_Checked(11);
  O.Combat_Tactical_Show_Grid_Lines = L.Get_Checked(12);
  Save_Machine_Options();
  // Music that is already playing is left alone rather than started over.
  if (!O.Play_CD_Music)
    Music::Stop_Music();
  else if (!Music::Is_Music_Playing())
    Music::Play_Combat_Music(false);
}

void TDlg_Combat_Options::Button_Clicked(int32_t Id) {
  if (Id != Stop_Button_Id) return;
  Stop_Combat = true;
  close();
}

void TDlg_Combat_Options::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Menu_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 38, "Options In Use");
}

void TDlg_Combat_Special_Menu::keyPressEvent(QKeyEvent* Event) {
  // Escape acts as the Cancel button, so the choice is set and not left at an earlier value.
  if (Event->key() == Qt::Key_Escape)
    Button_Click(Command_Count);
  else
    TForm::keyPressEvent(Event);
}
