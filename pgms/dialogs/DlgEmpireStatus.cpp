/*
 * Gathers the current player's income, expenses and storage limit into per-resource arrays when
 * the dialog is created, then paints them as a table with totals and a net line. The painted
 * treasury is the exception: it is read from the empire at each paint. Buttons open the
 * administration dialogs one at a time, and a waypoint chosen in the waypoints dialog closes this
 * one and is handed to the caller of Show_Empire_Status. Ctrl key presses are collected to
 * recognise a typed word that adds to the stored amounts.
 */
#include "dialogs/DlgEmpireStatus.h"

#include <QKeyEvent>

#include <cstdio>

#include "dialogs/DlgEmpireMinisters.h"
#include "dialogs/DlgEmpireOptions.h"
#include "dialogs/DlgRepairPriorities.h"
#include "dialogs/DlgStratagems.h"
#include "dialogs/DlgSystemsToAvoid.h"
#include "dialogs/DlgWaypoints.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Rounding.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "interface/DlgSimpleInput.h"
#include "interface/InterfaceFonts.h"
#include "reports/ReportDrawing.h"

namespace {
constexpr TColour EmpireStatus_Label_Colour = 0xFF9F7D;
constexpr TColour Section_Colour = 0xC0C0C0;
// The amount rows and the net texts are drawn with the same two values, which keeps their columns
// lined up.
constexpr int32_t Amounts_Right = 380;
constexpr int32_t Amounts_Step = 80;
constexpr int32_t Cheat_Amount = 100000;

TEmpire* EmpireStatus_Player_Empire() { return Empires().Get(Current_Player); }

// Adds per resource: {100, 50, 20} and {10, 0, 5} give {110, 50, 25}. The parts are passed as
// pointers, so they must be non-null and outlive the call.
TResource_Amounts Sum(std::initializer_list<const TResource_Amounts*> Parts) {
  TResource_Amounts Total{};
  for (const TResource_Amounts* Part : Parts)
    for (size_t R = 0; R < Total.size(); ++R) Total[R] += (*Part)[R];
  return Total;
}

// Each dialog is created with the status as owner, shown modally and freed.
template <typename T>
void Show_Modal_Dialog(QWidget* Owner) {
  // The dialog is destroyed when this function returns, so a dialog that stores its ticks in its
  // destructor, such as the ministers, has done so before Button_Clicked goes on.
  T Dialog(Owner);
  Dialog.Show_Modal();
}
}  // namespace

TDlg_Empire_Status::TDlg_Empire_Status(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Empire Status");
  Set_Button(1, Id_Empire_Options, "Empire Options", false, false, false, false);
  Set_Button(2, Id_Ministers, "Ministers", false, false, false, false);
  Set_Button(3, Id_Systems_To_Avoid, "Systems to Avoid", false, false, false, false);
  Set_Button(4, Id_Waypoints, "Waypoints", false, false, false, false);
  Set_Button(5, Id_Strategies, "Strategies", false, false, false, false);
  Set_Button(6, Id_Repair_Priorities, "Repair Priorities", false, false, false, false);
  // The first number is not the id: ids 7 and 8 are placed at 12 and 13, apart from the first six
  // buttons.
  Set_Button(12, Id_Change_Email, "Change Email", false, false, false, false);
  Set_Button(13, Id_Change_Password, "Change Password", false, false, false, false);
  Gather();
}

// Without an empire it returns at once and the figures keep their initial zeros. The statistics
// and construction totals count kinds from 1, while the member arrays count resources from 0,
// hence the R + 1 in the copies.
void TDlg_Empire_Status::Gather() {
  TEmpire* Empire = EmpireStatus_Player_Empire();
  if (Empire == nullptr) return;
  TColony_Statistics Statistics{};
  Get_Empire_Statistics(System_List(), Current_Player, false, Statistics);
  std::array<int32_t, Point_Kind_Count + 1> Points = Statistics.Production;
  // A computer-controlled empire gets its production multiplied, but not its storage. Halves round
  // to the even neighbour: with a multiplier of 1.5, 3 points become 4.5 and then 4, while 5
  // points become 7.5 and then 8.
  if (Empire->Computer_Controlled) {
    const double Bonus = Game_Options().Get_Computer_Bonus_Multiplier();
    for (int32_t Kind = 1; Kind <= Point_Kind_Count; ++Kind)
      Points[Kind] = static_cast<int32_t>(Round_Half_Even(Points[Kind] * Bonus));
  }
  for (size_t R = 0; R < Production.size(); ++R) {
    Production[R] = Points[R + 1];
    Storage[R] = Statistics.Storage[R + 1];
  }
  // An empire without politics keeps zeros for trade and for tariffs in both directions.
  if (Empire->Politics) {
    Empire->Politics->Get_Total_Trade_Income(Trade);
    Empire->Politics->Get_Total_Tribute_Received(Tariffs_Received);
    Empire->Politics->Get_Total_Tribute_Paid(Tariffs_Paid);
  }
  Space_Object_List().Get_Empire_Remote_Mining(Current_Player, false, Remote_Mining);
  Space_Object_List().Get_Empire_Maintenance(Current_Player, Maintenance);
  TConstruction_Totals Totals{};
  Get_Empire_Construction_Totals(Current_Player, Totals);
  for (size_t R = 0; R < Construction.size(); ++R) Construction[R] = Totals.Spending[R + 1];
}

TResource_Amounts TDlg_Empire_Status::Get_Income_Total() const {
  return Sum({&Production, &Trade, &Tariffs_Received, &Remote_Mining});
}

TResource_Amounts TDlg_Empire_Status::Get_Expense_Total() const {
  return Sum({&Tariffs_Paid, &Maintenance, &Construction});
}

// Resource is the index from 0. Income 500 against expenses 380 gives "+120", the reverse gives
// "-120", and a balance gives "0" without a sign. Sixteen characters hold the longest int32_t with
// its sign and terminator, which needs twelve.
std::string TDlg_Empire_Status::Get_Net_Text(int32_t Resource) const {
  const int32_t Net = Get_Income_Total()[static_cast<size_t>(Resource)] - Get_Expense_Total()[static_cast<size_t>(Resource)];
  char Text[16];
  std::snprintf(Text, sizeof Text, Net > 0 ? "+%d" : "%d", Net);
  return Text;
}

// Waypoint is written in either case, with 0 when none was chosen.
bool TDlg_Empire_Status::Get_Goto_Waypoint(int32_t& Waypoint) const {
  Waypoint = Goto_Waypoint;
  return Waypoint > 0;
}

void TDlg_Empire_Status::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Id_Empire_Options: Show_Empire_Options(this); break;
    case Id_Ministers: Show_Modal_Dialog<TDlg_Empire_Ministers>(this); break;
    case Id_Systems_To_Avoid: Show_Modal_Dialog<TDlg_Systems_To_Avoid>(this); break;
    case Id_Waypoints: {
      // Written out instead of using Show_Modal_Dialog because the chosen waypoint has to be read
      // before the dialog is destroyed.
      TDlg_Waypoints Dialog(this);
      Dialog.Show_Modal();
      Goto_Waypoint = Dialog.Get_Goto_Waypoint();
      break;
    }
    case Id_Strategies: Show_Stratagems(this); break;
    case Id_Repair_Priorities: Show_Modal_Dialog<TDlg_Repair_Priorities>(this); break;
    case Id_Change_Email: Change_Email(); break;
    case Id_Change_Password: Change_Password(); break;
    default: break;
  }
  // Goto_Waypoint is 0 until the waypoints dialog sets it, so the other buttons leave this dialog
  // open. The member outlives the closing, and Show_Empire_Status reads it afterwards.
  if (Goto_Waypoint > 0) close();
}

void TDlg_Empire_Status::Change_Email() {
  TEmpire* Empire = EmpireStatus_Player_Empire();
  if (Empire == nullptr) return;
  std::string Address;
  // The address alone: the stored password is a hash and is kept as it is
  // (hashing it again would lock the player out).
  if (Input_Text(this, "Please Enter Email Address", Address, Empire->Get_Email()))
    Empire->Set_Email_And_Password_Hash(Address, Empire->Get_Password());
}

void TDlg_Empire_Status::Change_Password() {
  TEmpire* Empire = EmpireStatus_Player_Empire();
  if (Empire == nullptr) return;
  std::string First, Second;
  // Leaving either prompt without confirming ends the change with the old password still in place.
  if (!Input_Password(this, "Please Enter Password", First)) return;
  if (!Input_Password(this, "Please Re-Enter Password", Second)) return;
  if (First != Second) {
    Show_Ok_Message("Password Mismatch", "The two passwords you entered did not match. No change has been made.");
    return;
  }
  // This setter takes the password as typed, unlike the hash variant used in Change_Email. It sets
  // both values, so the present address is passed back in.
  Empire->Set_Email_And_Password(Empire->Get_Email(), First);
  Show_Ok_Message("Password Changed", "Your empire password has been changed successfully.");
}

// The base handling sees each key first. Letters are then collected only while cheats are allowed
// and Ctrl is held; other keys are ignored without resetting what was typed so far.
void TDlg_Empire_Status::Key_Down(int32_t Key, bool Control) {
  Form_Key_Down(Key);
  if (!Game_Options().Cheat_Codes_Allowed || !Control) return;
  if (Key < Qt::Key_A || Key > Qt::Key_Z) return;
  // Qt numbers the letter keys consecutively, so Key_G minus Key_A is 6 and gives 'g'. The word is
  // searched anywhere in the collected text, so wrong letters before it do not matter, but one
  // inside it does.
  Typed_Letters += static_cast<char>('a' + (Key - Qt::Key_A));
  if (Lower_Case(Typed_Letters).find("glimb") == std::string::npos) return;
  if (TEmpire* Empire = EmpireStatus_Player_Empire())
    for (int32_t Kind = 1; Kind <= Stored_Amount_Count; ++Kind) Empire->Stored_Amounts[Kind] += Cheat_Amount;
  // Emptied so that the next bonus needs the whole word again; otherwise each further letter would
  // still find the old one. The repaint shows the new treasury, which Paint_Contents reads from
  // the empire.
  Typed_Letters.clear();
  update();
}

void TDlg_Empire_Status::keyPressEvent(QKeyEvent* Event) {
  Key_Down(Event->key(), (Event->modifiers() & Qt::ControlModifier) != 0);
}

void TDlg_Empire_Status::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  C.Font.Colour = Section_Colour;
  C.Text_Out(20, 40, "Resource Production Per Turn");
  C.Text_Out(20, 180, "Resource Expenses Per Turn");
  C.Text_Out(20, 350, "Resources in Treasury");
  Set_Medium_Font(C.Font);
  C.Font.Colour = EmpireStatus_Label_Colour;
  // Each Y here pairs a label with the amounts drawn at the same Y further down; moving a row
  // means changing both. The rules at 145 and 265 sit just above the totals at 150 and 270.
  const std::pair<int32_t, const char*> Labels[] = {
      {60, "From Our Colonies"},   {80, "From Trade"},        {100, "From Tariffs"},
      {120, "From Remote Mining"}, {150, "Total"},            {200, "Tariffs"},
      {220, "Maintenance Cost"},   {240, "Construction Queue Usage"},
      {270, "Total"},              {310, "Net Resources Per Turn"},
      {370, "Current Total"},      {390, "Maximum Resource Storage"}};
  for (const auto& [Y, Text] : Labels) C.Text_Out(30, Y, Text);
  C.Pen = TPen{EmpireStatus_Label_Colour, 1, TPen_Style::Solid};
  for (int32_t Y : {145, 265}) {
    C.Move_To(330, Y);
    C.Line_To(570, Y);
  }
  const auto Amounts = [&C](const TResource_Amounts& Values, int32_t Y, bool Icons) {
    // Set again for each row, so a row does not depend on the font left by the drawing before it.
    Set_Medium_Font(C.Font);
    Draw_Resource_Amounts(C, Values, Y, Amounts_Right, Amounts_Step, false, Icons);
  };
  Amounts(Production, 60, true);
  Amounts(Trade, 80, false);
  Amounts(Tariffs_Received, 100, false);
  Amounts(Remote_Mining, 120, false);
  Amounts(Get_Income_Total(), 150, false);
  Amounts(Tariffs_Paid, 200, false);
  Amounts(Maintenance, 220, false);
  Amounts(Construction, 240, false);
  Amounts(Get_Expense_Total(), 270, false);
  Set_Medium_Font(C.Font);
  Draw_Resource_Texts(C, Get_Net_Text(0), Get_Net_Text(1), Get_Net_Text(2), 310, Amounts_Right, Amounts_Step, false);
  TResource_Amounts Stored{};
  // Stored amounts are counted from 1, so resource 0 comes from index 1. Without an empire zeros
  // are drawn.
  if (const TEmpire* Empire = EmpireStatus_Player_Empire())
    for (size_t R = 0; R < Stored.size(); ++R) Stored[R] = Empire->Stored_Amounts[R + 1];
  Amounts(Stored, 370, false);
  Amounts(Storage, 390, false);
}

int32_t Show_Empire_Status(QWidget* Owner) {
  TDlg_Empire_Status Dialog(Owner);
  Dialog.Show_Modal();
  int32_t Waypoint = 0;
  Dialog.Get_Goto_Waypoint(Waypoint);
  return Waypoint;
}
