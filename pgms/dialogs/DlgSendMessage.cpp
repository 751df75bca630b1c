/*
 * Runs the message composer as a small state machine around one message object and a type list
 * that has two modes: message types toward the recipient, or demand kinds. Set_Empire must run
 * before the dialog is shown, because it supplies the recipient, the portrait and the last message
 * that the list, the buttons and the painting read. A click on a type fills the message header,
 * lets the engine ask for targets or a package, and then puts the proposed text in the memo.
 * Sending takes the type, tone and text from the controls at that moment, so later changes of tone
 * or text still count.
 */
#include "dialogs/DlgSendMessage.h"

#include <QString>
#include <QWidget>

#include "ai/AIPoliticsScripts.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "interface/CombatWindows.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "reports/DlgEmpireTables.h"
#include "reports/IndivReportBase.h"
#include "reports/ReportDrawing.h"

namespace {

constexpr TColour SendMessage_Label_Colour = 0xFF9F7D;
constexpr int32_t Panel_Left = 20;
constexpr int32_t Panel_Top = 40;
constexpr int32_t Panel_Width = 128;
constexpr int32_t Panel_Height = 400;
constexpr int32_t SendMessage_List_Left = 160;
constexpr int32_t SendMessage_List_Width = 410;
constexpr uint8_t Demand_Request_Type = 34;
constexpr uint8_t Surrender_Type = 35;

bool Is_One_Of(uint8_t Type, std::initializer_list<uint8_t> Types) {
  for (uint8_t T : Types)
    if (T == Type) return true;
  return false;
}

}  // namespace

// The message exists from the start, so the handlers can dereference it without a null test. It
// stays empty until a type is clicked.
TDlg_Send_Message::TDlg_Send_Message(QWidget* Owner)
    : TDlg_Base_Main(Owner), Message(std::make_unique<TPolitics_Message_Values>()) {
  Set_Title("Communicate");
  Set_Button(1, Report_Id, "Report", false, false, false, false);
  Set_Button(2, View_Trade_Id, "View Trade", true, false, false, false);
  Set_Button(3, View_Tribute_Id, "View Tribute", true, false, false, false);
  Set_Button(4, View_Gift_Id, "View Gift", true, false, false, false);
  Set_Button(5, Edit_Package_Id, "Edit Package", true, false, false, false);
  Set_Button(6, Edit_Trade_Id, "Edit Trade", true, false, false, false);
  // Row and id part ways here: rows 12 and 13 carry ids 7 and 8. Set_Button_Disabled takes rows,
  // while Button_Clicked receives ids.
  Set_Button(12, Start_Again_Id, "Start Again", false, false, false, false);
  Set_Button(13, Send_Id, "Send Message", false, false, false, false);
  // Row 14 keeps the base's closing id; "Cancel" lets Esc close too.
  Set_Button(Column_Rows, Close_Button_Id, "Cancel", false, false, false, false);

  Type_List = new TOrqStringList(this);
  Type_List->setGeometry(SendMessage_List_Left, 57, SendMessage_List_Width, 240);
  // Row heights are measured on the grid's width: lay it out now, not at
  // the first show.
  Type_List->Arrange_Parts(SendMessage_List_Width, 240);
  Type_List->Icon_Number = 1;
  Type_List->Hover_Highlight = true;
  Type_List->Select_Mode = true;
  Type_List->On_Line_Click = [this](int32_t Row, TMouse_Button Button) {
    if (Button == TMouse_Button::Left) Type_Clicked(Row);
  };

  Tone_List = new TOrqOptionList(this);
  Tone_List->setGeometry(SendMessage_List_Left, 317, SendMessage_List_Width, 60);
  Tone_List->Set_No_Scroll_Bar(true);
  Tone_List->Arrange_Parts(SendMessage_List_Width, 60);
  // Options are added in tone order, so the selected option number is the tone itself. Tone 2 is
  // preselected and is also the fallback in Selected_Tone.
  for (int32_t Tone = 1; Tone <= 3; ++Tone) Tone_List->Add_Option(Get_Tone_Name(Tone));
  Tone_List->Set_Selected(2);
  Tone_List->Update_Rows();

  Create_Memo_Box(this, Text_Box, SendMessage_List_Left, 397, SendMessage_List_Width, 60, "");
  // Draws nothing: it only bears the hint over the names under the portrait.
  Names_Hint_Area = new QWidget(this);
}

// Defined here because the header only forward-declares TPolitics_Message_Values, and unique_ptr
// needs the complete type to delete it.
TDlg_Send_Message::~TDlg_Send_Message() = default;

// The portrait is loaded before the hint area is placed, since the names start 5 pixels below it.
// With a portrait 100 high they start at 105 in the panel, which is 145 in the dialog.
// Paint_Contents uses the same offsets, so both must change together.
void TDlg_Send_Message::Set_Empire(uint8_t Player) {
  Recipient = Player;
  const TEmpire* Shown = Empires().Get(Player);
  std::string Picture_File;
  if (Shown) Side_Panel::Load_Picture(Portrait, Picture_File, Shown->Get_Race_Portrait_File());
  const TEmpire* Own = Empires().Get(Current_Player);
  // Borrowed from the current player's log, not owned. Null when that empire does not exist, and
  // the users of this pointer here test for that or pass it on.
  Last_Message = Own ? Own->Log->Find_Politics_Message(Player, false, false) : nullptr;
  const TRect Names = Relations_Names_Area(Panel_Width / 2, Portrait.Height() + 5);
  Names_Hint_Area->setGeometry(Panel_Left + Names.Left, Panel_Top + Names.Top, Names.Width(), Names.Height());
  Names_Hint_Area->setToolTip(QString::fromStdString(Relations_Names_Hint(Player)));
  List_Mode = 1;
  Fill_Type_List();
  Update_Buttons();
}

// Turns the displayed name back into a type by comparing it with the names of types 1 to
// Message_Type_Count. The first match wins, so two types with the same name could not be told
// apart.
uint8_t TDlg_Send_Message::Type_Of_Line(const std::string& Line) {
  for (int32_t Type = 1; Type <= Message_Type_Count; ++Type)
    if (Get_Message_Type_Name(Type) == Line) return static_cast<uint8_t>(Type);
  return 0;
}

uint8_t TDlg_Send_Message::Selected_Type() const { return Type_Of_Line(Type_List->Get_Selected_Line()); }

uint8_t TDlg_Send_Message::Selected_Tone() const {
  const int32_t Tone = Tone_List->Get_Selected();
  return Tone >= 1 && Tone <= 3 ? static_cast<uint8_t>(Tone) : 2;
}

// Rebuilds the list for the current List_Mode, so callers set the mode first. Selected_Line counts
// from 1 and 0 means none: the first reply type is preselected, but a demand kind has to be chosen
// by the player.
void TDlg_Send_Message::Fill_Type_List() {
  Type_List->Clear();
  TbyteList Types;
  if (List_Mode == 1)
    Get_Reply_Message_Types(Current_Player, Recipient, Types);
  else
    Get_Demand_Types(Types);
  for (int32_t I = 1; I <= Types.Count(); ++I)
    Type_List->Add_Line(Get_Message_Type_Name(Types.Get(static_cast<uint16_t>(I))));
  Type_List->Update_List();
  Type_List->Selected_Line = List_Mode == 1 && Types.Count() > 0 ? 1 : 0;
  Type_List->Repaint_List();
}

void TDlg_Send_Message::Type_Clicked(int32_t Row) {
  if (Row < 0 || Row >= static_cast<int32_t>(Type_List->Text_Lines.size())) return;
  const uint8_t Type = Type_Of_Line(Type_List->Text_Lines[static_cast<size_t>(Row)]);
  // This entry is a gateway, not a message: it swaps the list for the demand kinds and returns
  // before the header is touched. The player then clicks the actual demand, which takes the path
  // below.
  if (Type == Demand_Request_Type) {
    List_Mode = 2;
    Fill_Type_List();
    Text_Box->SetText("");
    Update_Buttons();
    return;
  }
  // The header goes in before validation, which receives the whole message. If validation refuses,
  // the composer goes back to its starting state instead of keeping a half-filled message.
  Message->Set_Header(Type, Current_Player, Recipient, Selected_Tone());
  if (!Validate_Politics_Message(As_Owner(this), *Message, Trade_Filled)) {
    Start_Again();
    return;
  }
  // The verdict on the message now being composed: an earlier edit that
  // emptied a package no longer counts.
  Package_Valid = true;
  Update_Buttons();
  std::string Text;
  // Without a script the text stays empty, and Send_Message then does nothing until the player
  // types something.
  if (const TAI_Script* Script = AI_Script()) Script->Compose_Message_Text(*Message, Last_Message, Text);
  Text_Box->SetText(Text);
}

// Drops the composed message and leaves demand mode. The chosen tone, the recipient and the last
// message are kept.
void TDlg_Send_Message::Start_Again() {
  List_Mode = 1;
  Fill_Type_List();
  Text_Box->SetText("");
  Message->Clear();
  Package_Valid = true;
  // The message is empty again: a counter trade starts from the offer anew.
  Trade_Filled = false;
  Update_Buttons();
}

// The Edit buttons follow the type selected now, the View buttons follow what the other empire
// last sent. For example, selecting type 8 enables Edit Trade alone of the two, while a last offer
// of 15 enables only View Tribute among the three.
void TDlg_Send_Message::Update_Buttons() {
  const uint8_t Type = Selected_Type();
  Set_Button_Disabled(Edit_Trade_Row, !Is_One_Of(Type, {8, 11}));
  Set_Button_Disabled(Edit_Package_Row, !Is_One_Of(Type, {12, 15, 18, 19}));
  uint8_t Offer = 0;
  if (Last_Message) {
    Offer = Last_Message->Get_Package_Offer_Type();
    // A package offer takes precedence; the demand's request type is consulted only when there is
    // none.
    if (Offer == 0) Offer = Last_Message->Get_Demand_Request_Type();
  }
  Set_Button_Disabled(View_Trade_Row, !Is_One_Of(Offer, {8, 11}));
  Set_Button_Disabled(View_Gift_Row, !Is_One_Of(Offer, {12, 18}));
  Set_Button_Disabled(View_Tribute_Row, !Is_One_Of(Offer, {15, 19}));
  Paint_Buttons();
}

// Runs the same validation as a click on a type, but a refusal keeps the message and only blocks
// sending. A later edit that passes, a click on a type or Start Again lifts the block.
void TDlg_Send_Message::Edit_Message_Package() {
  Package_Valid = Validate_Politics_Message(As_Owner(this), *Message, Trade_Filled);
  Update_Buttons();
}

void TDlg_Send_Message::Send_Message() {
  const std::string Text = Text_Box->GetText();
  if (Text.empty() || !Package_Valid) return;
  const uint8_t Type = Selected_Type();
  // No line chosen (the demand kinds show with none selected): no message.
  if (Type == 0) return;
  // Answering no leaves the composer open with the message intact.
  if (Type == Surrender_Type &&
      !Ask_Yes_No("Send Surrender Message", "Are you sure you want to surrender and end your game?"))
    return;
  // Set again because the tone may have changed since the type was clicked.
  Message->Set_Header(Type, Current_Player, Recipient, Selected_Tone());
  Send_Politics_Message(*Message, Text);
  Sent = true;
  close();
  // Surrender changes what the main window shows, so its views are redrawn once the composer is
  // closed.
  if (Type == Surrender_Type) {
    Main_Window::Draw_Galaxy_View();
    Main_Window::Draw_System_View();
    Main_Window::Refresh_Sector_Objects();
  }
}

void TDlg_Send_Message::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Report_Id: Launch::Show_Race_Report(this, Recipient, Current_Player); break;
    case View_Trade_Id:
    case View_Tribute_Id:
    case View_Gift_Id: Show_Message_Package(As_Owner(this), Recipient, Last_Message); break;
    case Edit_Package_Id:
    case Edit_Trade_Id: Edit_Message_Package(); break;
    case Start_Again_Id: Start_Again(); break;
    case Send_Id: Send_Message(); break;
    default: break;
  }
}

// The left panel is composed in its own bitmap and copied over in one piece, so coordinates drawn
// through P are relative to the panel. A portrait 100 wide is centred at (128 - 100) / 2 = 14,
// with its frame one pixel further out.
void TDlg_Send_Message::Paint_Contents() {
  TCanvas& C = Canvas();
  TBitmap Panel(Panel_Width, Panel_Height);
  TCanvas& P = Panel.Canvas();
  P.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  P.Fill_Rect(Bounds(0, 0, Panel_Width, Panel_Height));
  const int32_t Left = (Panel_Width - Portrait.Width()) / 2;
  if (Portrait.Width() > 0) {
    P.Draw(Left, 2, Portrait);
    Draw_Colour_Rect(P, Bounds(Left - 1, 1, Portrait.Width() + 2, Portrait.Height() + 2), Frame_Colours::Light);
  }
  Draw_Empire_Relations(P, Panel_Width / 2, Portrait.Height() + 5, Recipient, false,
                        Last_Message ? Last_Message->Get_Package_Offer_Type() : 0,
                        Last_Message ? Last_Message->Get_Proposed_Treaty() : 0);
  C.Draw(Panel_Left, Panel_Top, Panel);

  Set_Medium_Font(C.Font);
  C.Font.Colour = SendMessage_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(SendMessage_List_Left, 40, "Message Type");
  C.Text_Out(SendMessage_List_Left, 317 - 17, "Message Tone");
  C.Text_Out(SendMessage_List_Left, 397 - 17, "Message Text");
  Set_Small_Font(C.Font);
  C.Font.Colour = SendMessage_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  Text_Right(C, SendMessage_List_Left + SendMessage_List_Width, 44, "(click selection to form message)");
}

namespace Launch {

bool Send_Message(QWidget* Owner, uint8_t Player) {
  // The dialog lives on the stack, so the result is read after the modal loop ends and before the
  // dialog is destroyed.
  TDlg_Send_Message Dialog(Owner);
  Dialog.Set_Empire(Player);
  Dialog.Show_Modal();
  return Dialog.Was_Sent();
}

}  // namespace Launch
