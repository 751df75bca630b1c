/*
 * Shows machine and game options as ticked rows of one list and writes them back when the dialog
 * is destroyed, so whichever way it closes, the ticks apply. The constructor adds the rows in a
 * fixed order that the Row_ constants rely on. Item_Toggled makes two runs of six rows behave as
 * radio groups, and Apply_Options reads the ticks, stores them and brings the music into line.
 * Resetting passwords is separate and takes effect at once.
 */
#include "dialogs/DlgMachineOptions.h"

#include <array>
#include <string>

#include "dialogs/DlgPlayers.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "reports/ReportDrawing.h"
#include "source_music/GameMusic.h"

namespace {
// The values of the two radio groups, by their place in the group.
constexpr std::array<int32_t, 6> Volumes{0, 20, 40, 60, 80, 100};
// A value's index is its row's offset within the group: offset 4 here means every 5 turns, and
// offset 2 in Volumes means 40%. The row texts have to keep the same order.
constexpr std::array<uint8_t, 6> Autosave_Turns{0, 1, 2, 3, 5, 10};

template <typename T, size_t N>
int32_t Place_Of(const std::array<T, N>& Values, int32_t Value) {
  for (size_t I = 0; I < N; ++I)
    if (Values[I] == Value) return static_cast<int32_t>(I);
  // Tells the caller that no row stands for the value, and no tick is set then.
  return -1;
}

// Both radio groups have six rows, as many as their value arrays.
bool In_Group(int32_t Row, int32_t First) { return Row >= First && Row < First + 6; }
}  // namespace

TDlg_Machine_Options::TDlg_Machine_Options(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Options");
  // The button exists only while no player is current in a game with simultaneous movement.
  if (Current_Player == 0 && Game_Options().Simultaneous_Movement)
    Set_Button(1, Reset_Passwords_Id, "Reset Passwords", false, false, false, false);

  List = new TOrqBoolList(this);
  List->setGeometry(15, 56, 560, 400);
  List->On_Change = [this](int32_t Row) { Item_Toggled(Row); };

  TMachine_Options& M = Machine_Options;
  // Rows count from 1 and headers count too: the music group starts at row 8 and the autosave
  // group at row 19. Inserting a row moves all the later ones, so the Row_ constants and the
  // header rows listed below have to move with it.
  List->Add_Group_Header("Animation");
  List->Add_Item("Animate ship movement in system window", M.Animate_Normal_Movement);
  List->Add_Item("Animate ship movement in combat", M.Animate_Combat_Movement);
  List->Add_Group_Header("Sound");
  List->Add_Item("Sound On", M.Play_Sounds);
  List->Add_Item("Classic Sound Effects", M.Use_Classic_Sound_Effects);
  List->Add_Group_Header("Music");
  List->Add_Item("Music Off", false);
  for (size_t I = 1; I < Volumes.size(); ++I) List->Add_Item("Music Volume " + std::to_string(Volumes[I]) + "%", false);
  List->Add_Group_Header("Tactical Combat");
  List->Add_Item("Fast Tactical Combat", M.Fast_Tactical_Combat);
  List->Add_Group_Header("System Display");
  List->Add_Item("Display Ship Movement Lines", M.Show_Ship_Movement_Lines);
  List->Add_Group_Header("Autosave For This Game");
  for (const char* Text : {"None", "Every Turn", "Every 2 Turns", "Every 3 Turns", "Every 5 Turns", "Every 10 Turns"})
    List->Add_Item(Text, false);
  // Headers carry no tick.
  for (const int32_t Row : {1, 4, 7, 14, 16, 18}) List->Set_Item_Enabled(Row, false);

  if (M.Play_CD_Music && Current_Game_Settings().Allow_CD_Music) {
    // A stored volume between the steps, such as 50, ticks no row. Apply_Options then finds no
    // tick in the group and keeps both volume and music switch.
    const int32_t Place = Place_Of(Volumes, M.Music_Volume);
    if (Place >= 0) List->Set_Checked(Row_Music_Off + Place, true);
  } else {
    List->Set_Checked(Row_Music_Off, true);
    // Zero matches the ticked Music Off row, so choosing a volume later counts as a change from
    // silence.
    M.Music_Volume = 0;
  }
  // An interval without a row, such as 4 turns, is left unticked and survives closing the dialog.
  const int32_t Autosave = Place_Of(Autosave_Turns, Game_Options().Autosave_Turns);
  if (Autosave >= 0) List->Set_Checked(Row_Autosave_None + Autosave, true);
  List->Update_List();
  List->Fit_To_Whole_Rows();
}

// The list is a Qt child, deleted only in the base destructor, so its ticks can still be read
// here.
TDlg_Machine_Options::~TDlg_Machine_Options() { Apply_Options(); }

void TDlg_Machine_Options::Item_Toggled(int32_t Row) {
  for (const int32_t First : {Row_Music_Off, Row_Autosave_None}) {
    if (!In_Group(Row, First)) continue;
    // Sets every row of the group, the clicked one included, so clicking the ticked row leaves it
    // ticked and the group keeps exactly one choice. Rows outside both groups are left alone.
    for (int32_t R = First; R < First + 6; ++R) List->Set_Checked(R, R == Row);
    List->Repaint_List();
  }
}

void TDlg_Machine_Options::Apply_Options() {
  TMachine_Options& M = Machine_Options;
  // Kept before the new value is written, because the music step at the end needs to know whether
  // the volume changed.
  const int32_t Old_Volume = M.Music_Volume;
  M.Animate_Normal_Movement = List->Get_Checked(Row_Animate_Normal);
  M.Animate_Combat_Movement = List->Get_Checked(Row_Animate_Combat);
  M.Play_Sounds = List->Get_Checked(Row_Sound_On);
  M.Use_Classic_Sound_Effects = List->Get_Checked(Row_Classic_Sounds);
  M.Fast_Tactical_Combat = List->Get_Checked(Row_Fast_Combat);
  M.Show_Ship_Movement_Lines = List->Get_Checked(Row_Movement_Lines);
  for (int32_t I = 0; I < 6; ++I) {
    if (!List->Get_Checked(Row_Music_Off + I)) continue;
    M.Music_Volume = Volumes[static_cast<size_t>(I)];
    // The first row is Music Off, so it clears the switch as well. Offset 3 gives volume 60 and
    // switches music on.
    M.Play_CD_Music = I > 0;
    break;
  }
  Save_Machine_Options();
  for (int32_t I = 0; I < 6; ++I) {
    if (!List->Get_Checked(Row_Autosave_None + I)) continue;
    // Belongs to the current game's options, not to the machine options saved above.
    Game_Options().Autosave_Turns = Autosave_Turns[static_cast<size_t>(I)];
    break;
  }
  // Off stops the music; on while silent starts it; on while playing only adjusts the volume, and
  // only if it changed, so the current piece is not interrupted.
  if (!M.Play_CD_Music) {
    Music::Stop_Music();
  } else if (!Music::Is_Music_Playing()) {
    Music::Play_Background_Music(false);
  } else if (M.Music_Volume != Old_Volume) {
    Music::Apply_Music_Volume();
  }
}

void TDlg_Machine_Options::Button_Clicked(int32_t Id) {
  if (Id == Reset_Passwords_Id) Reset_Passwords();
}

void TDlg_Machine_Options::Reset_Passwords() {
  if (!Game_Settings) return;
  TGame_Settings& Settings = *Game_Settings;
  // The record of the last reset is dropped before the player chooses, so it is gone even if the
  // choice is cancelled.
  Settings.Password_Reset_Players.Clear();
  Settings.Password_Reset_Texts.clear();
  TWordList Ticked;
  {
    // The chooser lives only in this block: its ticked ids are copied out and it is destroyed
    // before the messages appear.
    TDlg_Players Players(this);
    Players.Set_Password_Reset_Mode();
    Players.Show_Modal();
    if (!Players.Get_Ok_Pressed()) return;
    Players.Get_Checked_Ids(Ticked);
  }
  for (int32_t I = 1; I <= Ticked.Count(); ++I) {
    const int32_t N = Ticked.Get(I);
    // The range is tested before the lookup; a number that names no empire is skipped without a
    // message.
    TEmpire* Empire = N >= 1 && N <= Empire_Count ? Empires().Get(N) : nullptr;
    if (!Empire) continue;
    // A fresh password from the secure generator; the game's own random
    // sequence is not touched.
    std::string Password;
    Empire->Reset_Password("", Password);
    std::string Text = "Player ";
    Text.append(std::to_string(N)).append(" has had their password reset to \"").append(Password).append("\".");
    Show_Ok_Message("Password Reset", Text);
    // The two lists run in parallel, the n-th text belonging to the n-th player, so both are
    // extended together.
    Settings.Password_Reset_Players.Add(static_cast<uint16_t>(N));
    Settings.Password_Reset_Texts.push_back(Password);
  }
}

void TDlg_Machine_Options::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Report_Colours::Label;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 38, "Options In Use");
}
