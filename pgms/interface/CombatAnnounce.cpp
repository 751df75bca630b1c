/*
 * Shows a modest box that names the system and the empires about to fight, and records how it was
 * closed. A Setup method fills the empire list and chooses the ground or space wording, and Paint
 * reads that state anew each time. The button and the keys both set Result before closing, so the
 * caller can ask afterwards whether Begin was pressed.
 */
#include "interface/CombatAnnounce.h"

#include <QKeyEvent>

#include "combat/CmbtList.h"
#include "empires/Empire.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqTextButtons.h"

TDlg_Select_Combat_Type::TDlg_Select_Combat_Type(QWidget* Owner) : TForm(Owner) {
  Setup_Dialog_Form(this);
  // The height of 150 is what the space formula gives for two empires: 23 * 2 + 104.
  Set_Client_Size(253, 150);
  // Centred at its own size, not at the size it had before.
  Center_On_Screen(this);
  Create_Bottom_Buttons(this, Buttons, 1, 1);
  Buttons->Set_Button_Id(1, 1, Begin_Button_Id);
  Buttons->Set_Button_Caption(1, 1, "Begin");
  Buttons->OnButtonClicked = [this](int32_t Id) {
    if (Id != Begin_Button_Id) return;
    Result = 2;
    close();
  };
}

TDlg_Select_Combat_Type::~TDlg_Select_Combat_Type() = default;

void TDlg_Select_Combat_Type::Setup_Ground_Combat(uint8_t Attacker, uint8_t Defender, uint8_t Ground_System) {
  Ground = true;
  System = Ground_System;
  Empires.Add(Attacker);
  Empires.Add(Defender);
}

void TDlg_Select_Combat_Type::Setup_Space_Combat() {
  Ground = false;
  // With no current combat list the box stays empty and shrinks to a height of 104.
  Empires.Clear();
  if (const TCombat_List* List = Current_Combat_List()) List->Get_Empires(Empires);
  Set_Client_Size(Client_Width(), 23 * Empires.Count() + 104);
  // Placed from the new client height, so this must follow the resize.
  Buttons->move(Buttons->x(), Client_Height() - 40);
  Center_On_Screen(this);
  update();
}

void TDlg_Select_Combat_Type::FormKeyDown(int32_t Key) {
  if (Key != Qt::Key_Escape && Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
  Result = 1;
  close();
}

void TDlg_Select_Combat_Type::keyPressEvent(QKeyEvent* Event) { FormKeyDown(Event->key()); }

void TDlg_Select_Combat_Type::Paint() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Client_Width(), Client_Height()));
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const TCombat_List* List = Current_Combat_List();
  const TSystem* Shown = System_List().Get_System(Ground ? System : List ? List->Combat_System : 0);
  const std::string Name = Shown ? Shown->Name : std::string();
  C.Text_Out(10, 10, (Ground ? "Ground combat in system " : "Combat in system ") + Name + ":");
  for (int32_t K = 0; K < Empires.Count(); ++K) {
    // The list counts from 1 and K from 0. An unknown empire leaves its row blank, as rows are
    // placed by K.
    const TEmpire* Empire = ::Empires().Get(Empires.Get(K + 1));
    if (!Empire) continue;
    Empire->Draw_Flag(&C, 10, 53 + 23 * K, true);
    C.Text_Out(40, 55 + 23 * K, Empire->Get_Name());
  }
}

