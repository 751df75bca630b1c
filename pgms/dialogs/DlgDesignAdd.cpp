/*
 * Edits a vehicle design that belongs to the caller: components are picked from a scrolling panel,
 * removed by clicks on the design's grid, and the size, type and name come from pickers. Setup
 * must supply the design first; until then the editing methods return early. Changes go straight
 * into the design, and Refresh_Design then brings the controls and the warnings into line with it.
 * Those warnings decide whether Create_Design may finish. Group, Mount and Vehicle_Type steer what
 * the panel offers, while three toggle buttons are stored in the player's empire options and read
 * back when the dialog is next built.
 */
#include "dialogs/DlgDesignAdd.h"

#include <QWheelEvent>

#include <memory>

#include "ai/AITables.h"
#include "dialogs/DlgSelectMount.h"
#include "dialogs/DlgVehicleSelect.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "reports/OrqComponentGrid.h"

namespace {

constexpr TColour DesignAdd_Label_Colour = 0xFF9F7D;
constexpr TColour DesignAdd_Mineral_Colour = 0xCC6546;
constexpr TColour Cell_Line_Colour = 0xC27B61;
// Must stay three columns times Panel_Rows, as filling and scrolling the panel both count on it.
constexpr int32_t Panel_Cells = 9;
constexpr int32_t Panel_Rows = 3;

// Strips blanks at both ends but keeps those inside; text of blanks alone becomes empty. For two
// blanks, "Ax" and two more, First is 2 and the last letter is at 3, so 3 - 2 + 1 = 2 characters
// remain.
std::string Trimmed(const std::string& Text) {
  const auto First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return std::string();
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

// "+0%", "+12%", "-5%".
std::string Percent_Text(int32_t Value) {
  std::string Text = std::to_string(Value);
  if (Value >= 0) Text.insert(Text.begin(), '+');
  Text.push_back('%');
  return Text;
}

// Null when the current player's empire is not in play, so callers test the result before reading
// options or research.
TEmpire* DesignAdd_Player_Empire() { return Is_Empire_In_Play(Current_Player) ? Empires().Get(Current_Player) : nullptr; }

// The available panel, which tells its owner which cell the mouse is over.
class TAvailable_Panel : public TOrqBitmapGridPanel {
public:
  using TOrqBitmapGridPanel::TOrqBitmapGridPanel;
  std::function<void()> On_Move;
  void MouseMove(int32_t X, int32_t Y) override {
    // The base class handles the move first, because the callback reads the panel's
    // HighlightedButton.
    TOrqBitmapGridPanel::MouseMove(X, Y);
    if (On_Move) On_Move();
  }
};

}  // namespace

TDlg_Design_Add::TDlg_Design_Add(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Ship Design");
  const TEmpire* Empire = DesignAdd_Player_Empire();
  const bool To_Hit = Empire && Empire->Options->Design_To_Hit_Modifiers;
  const bool Condensed = Empire && Empire->Options->Design_Condensed_View;
  const bool Latest = Empire && Empire->Options->Latest_Components_Only;
  Set_Button(Id_Comp_Type, Id_Comp_Type, "Comp Type", false, false, false, false);
  Set_Button(Id_Weap_Mount, Id_Weap_Mount, "Weap Mount", false, false, false, false);
  Set_Button(Id_To_Hit_Modifiers, Id_To_Hit_Modifiers, "To Hit Modifiers", false, false, true, To_Hit);
  Set_Button(Id_Condensed_View, Id_Condensed_View, "Condensed View", false, false, true, Condensed);
  Set_Button(Id_Only_Latest, Id_Only_Latest, "Only Latest", false, false, true, Latest);
  Set_Button(Id_Weapons_Report, Id_Weapons_Report, "Weapons Report", false, false, false, false);
  Set_Button(Id_Create_Design, Id_Create_Design, "Create Design", false, false, false, false);
  Set_Button(Id_Cancel, Id_Cancel, "Cancel", false, false, false, false);

  Create_Combo_Box(this, Size_Box, 160, 55, 185, 20, "", [this](TOrqComboBox*) { Pick_Size(); }, false);
  Create_Combo_Box(this, Type_Box, 160, 95, 185, 20, "", [this](TOrqComboBox*) { Pick_Design_Type(); }, false);
  Create_Combo_Box(this, Name_Box, 160, 135, 185, 20, "", [this](TOrqComboBox*) { Pick_Design_Name(); }, true);

  Warnings_List = new TOrqStringList(this);
  Warnings_List->setGeometry(19, 385, 283, 76);
  Warnings_List->Icon_Number = 3;

  Component_Description = new TOrqComponentDescr(this);
  Component_Description->setGeometry(309, 385, 264, 76);

  Design_Grid = new TOrqComponentGrid(this);
  Design_Grid->setGeometry(25, 198, 536, 38);
  // The grid and the button start from the same option; Button_Clicked keeps them equal
  // afterwards.
  Design_Grid->Condensed = Condensed;
  Design_Grid->ShowArrowsSmall = true;
  Design_Grid->On_Cell_Click = [this](int32_t Item) { Design_Component_Click(Item); };
  Design_Grid->Set_Description_Control(Component_Description);

  auto* Panel = new TAvailable_Panel(this);
  Available_Panel = Panel;
  Panel->setGeometry(19, 254, 550, 114);
  Panel->ButtonPixelWidth = 173;
  Panel->ButtonPixelHeight = 38;
  Panel->Resize_Cells(3, Panel_Rows);
  Panel->ShowArrowsBig = true;
  Panel->OnPaintItem = [this](TCanvas& Canvas, int32_t, int32_t, const TRect& Rect, int32_t, int32_t Id, bool) {
    Paint_Available_Item(Canvas, Rect, Id);
  };
  Panel->OnButtonDown = [this](TMouse_Button Button, int32_t Id) { Available_Button_Down(Button, Id); };
  Panel->OnArrowDown = [this](bool Left, bool Right) { Scroll_Available(Left, Right); };
  Panel->On_Move = [this] { Available_Mouse_Move(); };

  // Needs the panel and the Only Latest button, both of which it uses. No design is set yet, so
  // Setup fills the panel again for the real vehicle type.
  Refill_Available();
  Warnings_List->setFocus();
}

TDlg_Design_Add::~TDlg_Design_Add() {
  // The controls are the form's children and go with it.
  Design_Grid = nullptr;
  // Only the pointers are cleared; deleting the controls here is not needed, since Qt deletes a
  // widget's children with it.
  Available_Panel = nullptr;
  Size_Box = Type_Box = Name_Box = nullptr;
  Warnings_List = nullptr;
  Component_Description = nullptr;
}

// The dialog keeps a pointer to the design, so the design must outlive it. Edits are made in place
// and Cancel does not undo them.
void TDlg_Design_Add::Setup(TVehicle_Design& Design_To_Edit, uint8_t New_Vehicle_Type) {
  Design = &Design_To_Edit;
  Design->Set_Owner(Current_Player);
  Vehicle_Type = New_Vehicle_Type;
  Set_Title(Get_Vehicle_Type_Name(Vehicle_Type) + " Design");
  // The box has to be filled before Refresh_Design, which copies the box's text back into the
  // design and would otherwise overwrite its name.
  Name_Box->Set_Text(Design->Get_Name().empty() ? std::string(Name_Placeholder) : Design->Get_Name());
  Refill_Available();
  Refresh_Design(true);
}

// --- the design ---------------------------------------------------------------------

void TDlg_Design_Add::Take_Name_From_Box() {
  if (Design) Design->Set_Name(Trimmed(Name_Box->Get_Text()));
}

// To be called after every change to the design. It also saves a name typed in the box, so code
// that sets the name itself must update the box first, as Pick_Design_Name does.
void TDlg_Design_Add::Refresh_Design(bool Repaint) {
  if (!Design) return;
  const std::string Portrait_File = Design->Get_Portrait_File_Name();
  // An empty name loads nothing: the last hull's picture stays.
  if (!Portrait_File.empty() && Path_Settings) Path_Settings->Load_Graphic(&Portrait, Portrait_File);
  Size_Box->Set_Text(Design->Get_Vehicle_Size_Number() > 0 ? Design->Get_Size_Name() : "Vehicle Size");
  Type_Box->Set_Text(Design->Get_Type_Name().empty() ? "Design Type" : Design->Get_Type_Name());
  Take_Name_From_Box();
  Design_Grid->Set_Components(&Design->Get_Component_List(), &Design->Get_Mount_List(), Repaint, nullptr, nullptr);
  std::vector<std::string> Warnings;
  // The check runs after the name has been taken over, so it sees the design as it now stands.
  // Create_Design later reads the lines stored here rather than checking again.
  Design->Check(Warnings, true);
  Warnings_List->Set_Lines(Warnings);
  Warnings_List->Update_List();
  update();
}

// Draw_Statistics goes by position: rows 1 to 3 must remain the three cost amounts, which get the
// resource icons and colours. There are seven rows with the to-hit modifiers and eight without,
// and the drawing has places for eight.
std::vector<std::pair<std::string, std::string>> TDlg_Design_Add::Statistics_Texts() const {
  std::vector<std::pair<std::string, std::string>> Rows;
  if (!Design) return Rows;
  Rows.emplace_back("Space Used ",
                    Tonnage_Text(Design->Get_Used_Tonnage()) + "/" + Tonnage_Text(Design->Get_Size_Tonnage()));
  TResource_Amounts Cost{};
  Design->Get_Cost().Get_Amounts(Cost);
  Rows.emplace_back("Total Cost ", std::to_string(Cost[0]));
  Rows.emplace_back("", std::to_string(Cost[1]));
  Rows.emplace_back("", std::to_string(Cost[2]));
  Rows.emplace_back("Movement ", std::to_string(Design->Get_Speed()));
  const TEmpire* Empire = DesignAdd_Player_Empire();
  const auto& Abilities = Design->Get_Abilities();
  if (Empire && Empire->Options->Design_To_Hit_Modifiers) {
    // Bonus and penalty are shown as one net figure: a bonus of 20 against a penalty of 25 reads
    // "-5%".
    Rows.emplace_back("Offense Bonus ",
                      Percent_Text(Abilities.Get_To_Hit_Offense_Bonus() - Abilities.Get_To_Hit_Offense_Penalty()));
    Rows.emplace_back("Defense Bonus ",
                      Percent_Text(Abilities.Get_To_Hit_Defense_Bonus() - Abilities.Get_To_Hit_Defense_Penalty()));
  } else {
    Rows.emplace_back("Shields ", std::to_string(Abilities.Get_Shield_Total()));
    Rows.emplace_back("Cargo Space ", std::to_string(Abilities.Get_Cargo_Storage()));
    Rows.emplace_back("Supply Capacity ", std::to_string(Abilities.Get_Supply_Storage()));
  }
  return Rows;
}

// --- the available components -------------------------------------------------------

void TDlg_Design_Add::Refill_Available() {
  Available.Clear();
  First_Shown = 1;
  if (const TEmpire* Empire = DesignAdd_Player_Empire())
    Empire->Research->Get_Available_Components(Available, Group, Vehicle_Type, false, 0, Mount,
                                               Get_Button_Down(Id_Only_Latest));
  Fill_Available_Panel();
}

void TDlg_Design_Add::Fill_Available_Panel() {
  // All cells are emptied first, since the loop below stops at the end of the list and would leave
  // old entries in the rest.
  for (int32_t Col = 1; Col <= 3; ++Col)
    for (int32_t Row = 1; Row <= Panel_Rows; ++Row) Available_Panel->Set_Cell_Id(Col, Row, 0);
  for (int32_t K = 0; K < Panel_Cells; ++K) {
    const int32_t Index = First_Shown + K;
    if (Index > Available.Count()) break;
    // Cells fill downwards, column by column: K = 4 goes to column 2, row 2. The cell id is the
    // position in Available counted from 1, not the component's number, and 0 marks an empty cell.
    Available_Panel->Set_Cell_Id(K / Panel_Rows + 1, K % Panel_Rows + 1, Index);
  }
  Available_Panel->DisableLeftArrow = First_Shown < 2;
  // Forward stays possible while entries lie beyond the ninth cell. With 12 components, 12 - 9 = 3
  // is not below 1, so the arrow works; one scroll later First_Shown is 4, cells 4 to 12 show and
  // the arrow is off.
  Available_Panel->DisableRightArrow = Available.Count() - Panel_Cells < First_Shown;
  Available_Panel->Redraw();
}

// A step is one column of three, so the other two columns stay in view. The limits are not tested
// here; the wheel handler looks at the arrow flags before it calls.
void TDlg_Design_Add::Scroll_Available(bool Back, bool Forward) {
  if (Back) First_Shown -= Panel_Rows;
  if (Forward) First_Shown += Panel_Rows;
  Fill_Available_Panel();
}

// Returns whether the wheel was used. At either end of the list it still returns true, so the
// event is not passed on to the base class; only a hidden panel or an empty list lets it through.
bool TDlg_Design_Add::Form_Mouse_Wheel(int32_t Delta) {
  if (Available_Panel->isHidden() || Available.Count() == 0) return false;
  if (Delta > 0 && !Available_Panel->DisableLeftArrow) Scroll_Available(true, false);
  if (Delta < 0 && !Available_Panel->DisableRightArrow) Scroll_Available(false, true);
  return true;
}

void TDlg_Design_Add::wheelEvent(QWheelEvent* Event) {
  if (Form_Mouse_Wheel(Event->angleDelta().y()))
    Event->accept();
  else
    TDlg_Base_Main::wheelEvent(Event);
}

void TDlg_Design_Add::Paint_Available_Item(TCanvas& Canvas, const TRect& Rect, int32_t Id) {
  if (Id <= 0 || Id > Available.Count()) return;
  const uint16_t Component_Id = Available.Get(Id);
  if (Component_Id < 1 || Component_Id > Ship_Component_Count()) return;
  const TShip_Component& Component = Ship_Components[Component_Id];
  // The chosen mount applies only to components that can carry it. The others are drawn and
  // weighed without one, so the tonnage in the cell suits the component.
  const uint8_t Cell_Mount = Component.Can_Have_Enhancement(Mount) ? Mount : 0;
  Component.Draw_Picture(&Canvas, Rect.Left, Rect.Top, true, false, false, Cell_Mount);
  Canvas.Pen = TPen{Cell_Line_Colour, 1, TPen_Style::Solid};
  // The picture takes the left 38 pixels of the cell, and the line divides it from the name and
  // the tonnage.
  Canvas.Move_To(Rect.Left + 38, Rect.Top);
  Canvas.Line_To(Rect.Left + 38, Rect.Bottom);
  Set_Small_Font(Canvas.Font);
  Canvas.Font.Height = 12;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Draw_Wrapped_Text(Canvas, Component.Name, Bounds(Rect.Left + 40, Rect.Top, Rect.Width() - 42, 22));
  Canvas.Text_Out(Rect.Left + 40, Rect.Top + 25, Tonnage_Text(Component.Get_Tonnage(Cell_Mount)));
}

void TDlg_Design_Add::Available_Mouse_Move() {
  // The highlighted cell's id is a position in Available, as set by Fill_Available_Panel. Over an
  // empty cell the method returns and the last description stays on display.
  const int32_t Id = Available_Panel->HighlightedButton;
  if (Id <= 0 || Id > Available.Count()) return;
  const uint16_t Component_Id = Available.Get(Id);
  const bool Mounted = Component_Id >= 1 && Component_Id <= Ship_Component_Count() &&
                       Ship_Components[Component_Id].Can_Have_Enhancement(Mount);
  Component_Description->Show_Component(Component_Id, Mounted ? Mount : 0);
}

void TDlg_Design_Add::Available_Button_Down(TMouse_Button Button, int32_t Cell_Id) {
  if (!Design || Cell_Id < 1 || Cell_Id > Available.Count()) return;
  const uint16_t Component_Id = Available.Get(Cell_Id);
  if (Button == TMouse_Button::Left) {
    Design->Add_Component(Component_Id, Mount);
    // In the condensed view equal components are kept together, so the design is grouped again
    // after each addition.
    if (Get_Button_Down(Id_Condensed_View)) Design->Group_Components();
    Refresh_Design(false);
    // The grid must have received the longer list from Refresh_Design before its scroll position
    // can be fitted to it.
    Design_Grid->Fit_Scroll_Position();
  } else if (Button == TMouse_Button::Right) {
    Launch::Show_Component_Report(this, Component_Id, Mount);
  }
}

void TDlg_Design_Add::Design_Component_Click(int32_t Cell) {
  if (!Design) return;
  // Remembered so that the grid can return to the same place after the refresh, and a row of
  // removals does not make it jump.
  const int32_t First_Cell = Design_Grid->Get_First_Shown();
  int32_t Position = 0;
  if (Design_Grid->Condensed) {
    uint16_t Id = 0;
    uint8_t Cell_Mount = 0;
    Design_Grid->Get_Cell(Cell, Id, Cell_Mount);
    // A condensed cell can stand for several equal components, so its number is no position in the
    // design. The component and mount are looked up instead, and the loop runs on to the last
    // match: with equal ones at 2, 3 and 4, the one at 4 is removed.
    for (int32_t P = 1; P <= Design->Get_Component_Count(); ++P)
      if (Design->Get_Component(P) == Id && Design->Get_Mount(P) == Cell_Mount) Position = P;
  } else {
    Position = Cell;
  }
  // Position is still 0 when nothing matched, and a plain cell may lie past the last component;
  // neither removes anything.
  if (Position > 0 && Position <= Design->Get_Component_Count()) Design->Remove_Component(Position);
  Refresh_Design(false);
  Design_Grid->Set_First_Cell(First_Cell);
}

// --- the pickers --------------------------------------------------------------------

void TDlg_Design_Add::Pick_Component_Group() {
  std::vector<std::string> Groups;
  if (const TEmpire* Empire = DesignAdd_Player_Empire()) Empire->Research->List_Component_Groups(Groups, Vehicle_Type);
  // Added last and unconditionally, so the list has an entry even without an empire in play.
  Groups.push_back("All");
  const std::string Picked = Launch::Pick_From_List(this, Groups, "Select Component Group", "Component Group");
  // Closing the picker without a choice that returns text resets the group to "All" rather than
  // keeping the former one.
  Group = Picked.empty() ? "All" : Picked;
  Draw_Available_Caption();
  Refill_Available();
}

void TDlg_Design_Add::Pick_Weapon_Mount() {
  Mount = Launch::Select_Weapon_Mount(this, static_cast<uint8_t>(Vehicle_Type),
                                      Design ? static_cast<uint16_t>(Design->Get_Vehicle_Size_Number()) : 0,
                                      Current_Player);
  Draw_Available_Caption();
  // The list of components is kept, and with it the scroll position; only the cells are drawn
  // again for the new mount.
  Fill_Available_Panel();
}

void TDlg_Design_Add::Pick_Size() {
  if (!Design) return;
  // The inner block destroys the size dialog before the design changes and this form is refreshed.
  uint16_t Size = 0;
  {
    auto Dialog = std::make_unique<TDlg_Vehicle_Size_Select>(this);
    Dialog->Set_Vehicle_Type(Vehicle_Type);
    Dialog->Show_Modal();
    Size = static_cast<uint16_t>(Dialog->Get_Selected_Size());
  }
  Design->Set_Vehicle_Size(Size);
  Refresh_Design(true);
}

void TDlg_Design_Add::Pick_Design_Type() {
  if (!Design) return;
  Design->Set_Type_Name(Launch::Pick_Design_Type(this));
  Refresh_Design(true);
}

void TDlg_Design_Add::Pick_Design_Name() {
  if (!Design) return;
  std::string Name;
  {
    auto Dialog = std::make_unique<TDlg_Vehicle_Design_Name_Select>(this);
    Dialog->Set_Name(Design->Get_Name());
    Dialog->Show_Modal();
    Name = Dialog->Get_Name();
  }
  Design->Set_Name(Name);
  // Without this line Refresh_Design would put the box's old text back into the design.
  Name_Box->Set_Text(Name);
  Refresh_Design(true);
}

// --- creating -----------------------------------------------------------------------

void TDlg_Design_Add::Create_Design() {
  if (!Design) return;
  // The player may have typed a name since the last refresh, and the name tests below must see
  // that one.
  Take_Name_From_Box();
  if (!Warnings_List->Text_Lines.empty()) {
    Message_Boxes::Show_Ok_Message("Design Warnings", "You cannot create this design while there are Warnings.");
    return;
  }
  // A design without a name could not be told from others in any list.
  if (Design->Get_Name().empty()) {
    Message_Boxes::Show_Ok_Message("Design Warnings", "This design needs a name.");
    return;
  }
  if (Vehicle_Designs.Find_By_Name(Design->Get_Name()) > 0) {
    Message_Boxes::Show_Ok_Message("Design Warnings", "This design name is already in use.");
    return;
  }
  // Set only once all tests have passed; Cancel closes the form without setting it.
  Created = true;
  Design->Clear_History();
  // A type name that is found gives the design its number. Any other name, or none, leaves the
  // number to Assign_Design_Type.
  const int32_t Type_Number = Find_Design_Type(Design->Get_Type_Name());
  if (Type_Number > 0) {
    Design->Set_Type_Id(static_cast<uint16_t>(Type_Number));
  } else {
    Assign_Design_Type(*Design);
    // Every list and panel shows a design's type by its name: a type the
    // ministers chose for a design created without one is named as a
    // picked type is. A name of the empire's own stays.
    if (Design->Get_Type_Name().empty() && Design->Get_Type_Id() > 0)
      Design->Set_Type_Name(Design_Type_Name(Design->Get_Type_Id()));
  }
  // Comes after both ways of finding the type, because the default strategy is chosen by the
  // type's number.
  if (Design->Get_Type_Id() > 0) Set_Default_Design_Strategy(Design->Get_Type_Id(), *Design);
  Design->Set_Turn_Created(Game_Date);
  Design->Set_Changed(true);
  close();
}

// --- the column and painting --------------------------------------------------------

void TDlg_Design_Add::Button_Clicked(int32_t Id) {
  TEmpire* Empire = DesignAdd_Player_Empire();
  switch (Id) {
    case Id_Comp_Type: Pick_Component_Group(); break;
    case Id_Weap_Mount: Pick_Weapon_Mount(); break;
    case Id_To_Hit_Modifiers:
      if (Empire) Empire->Options->Design_To_Hit_Modifiers = Get_Button_Down(Id_To_Hit_Modifiers);
      update();
      break;
    case Id_Condensed_View: {
      const bool Down = Get_Button_Down(Id_Condensed_View);
      if (Empire) Empire->Options->Design_Condensed_View = Down;
      Design_Grid->Condensed = Down;
      // Grouping rearranges the design itself, not just its display. Switching the view off again
      // does not restore the former order.
      if (Down && Design) Design->Group_Components();
      Refresh_Design(true);
      break;
    }
    case Id_Only_Latest:
      if (Empire) Empire->Options->Latest_Components_Only = Get_Button_Down(Id_Only_Latest);
      // The button's state is part of the research query, so the whole list is fetched again.
      Refill_Available();
      break;
    case Id_Weapons_Report:
      Launch::Show_Weapons_Report(this, Vehicle_Type, Design ? Design->Get_Vehicle_Size_Number() : 0);
      break;
    case Id_Create_Design: Create_Design(); break;
    case Id_Cancel: close(); break;
    default: break;
  }
}

// Also called by the two pickers outside a full repaint, hence the black fill that wipes the
// former caption before the new one is written. It changes the canvas font and brush, so a caller
// that draws on must set its own again.
void TDlg_Design_Add::Draw_Available_Caption() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(19, 238, 400, 15));
  Set_Medium_Font(C.Font);
  C.Font.Colour = DesignAdd_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(19, 238, "Components Available (" + Group + ")");
  if (Mount >= 1 && Mount <= Component_Enhancements.Count())
    C.Text_Out(319, 238, Component_Enhancements[Mount].Short_Name);
}

void TDlg_Design_Add::Draw_Portrait() {
  TBitmap Box(131, 131);
  TCanvas& B = Box.Canvas();
  B.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  B.Fill_Rect(Bounds(0, 0, 131, 131));
  if (Portrait.Width() > 0) B.Draw(1, 1, Portrait);
  Draw_Line_Rect(B, Bounds(0, 0, 131, 131));
  Canvas().Draw(19, 40, Box);
}

void TDlg_Design_Add::Draw_Statistics() {
  TBitmap Box(223, 140);
  TCanvas& B = Box.Canvas();
  B.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  B.Fill_Rect(Bounds(0, 0, 223, 140));
  Set_Medium_Font(B.Font);
  B.Brush.Style = TBrush_Style::Clear;
  static constexpr int32_t Tops[] = {4, 21, 38, 55, 71, 87, 103, 119};
  const TColour Value_Colours[] = {Colours::White, DesignAdd_Mineral_Colour, Colours::Green, Colours::Red,
                                   Colours::White, Colours::White, Colours::White, Colours::White};
  const auto Rows = Statistics_Texts();
  // The second bound keeps a row without a place in Tops from being drawn. Tops and Value_Colours
  // are indexed alike and must have the same length.
  for (size_t R = 0; R < Rows.size() && R < std::size(Tops); ++R) {
    B.Font.Colour = DesignAdd_Label_Colour;
    if (!Rows[R].first.empty()) B.Text_Out(4, Tops[R], Rows[R].first);
    B.Font.Colour = Value_Colours[R];
    B.Text_Out(120, Tops[R], Rows[R].second);
    // Rows 1 to 3 are the cost lines, and the row number doubles as the resource kind of the icon.
    if (R >= 1 && R <= 3) Draw_Kind_Icon(B, static_cast<int32_t>(R), 174, Tops[R]);
  }
  Draw_Line_Rect(B, Bounds(0, 0, 223, 140));
  Canvas().Draw(349, 40, Box);
}

void TDlg_Design_Add::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = DesignAdd_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(155, 39, "Size");
  C.Text_Out(155, 79, "Design Type");
  C.Text_Out(155, 119, "Design Name");
  C.Text_Out(19, 181, "Components on Design");
  Draw_Available_Caption();
  // Font, colour and brush are set anew because Draw_Available_Caption has just used the same
  // canvas.
  Set_Medium_Font(C.Font);
  C.Font.Colour = DesignAdd_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(19, 369, "Warnings");
  C.Text_Out(309, 369, "Component Details");
  Set_Small_Font(C.Font);
  C.Font.Colour = DesignAdd_Label_Colour;
  const std::string Remove_Hint = "(click to remove component)";
  const std::string Add_Hint = "(click to add component)";
  // Subtracting the text's width aligns both hints at the right, ending at x = 573 whatever their
  // length.
  C.Text_Out(573 - C.Text_Width(Remove_Hint), 184, Remove_Hint);
  C.Text_Out(573 - C.Text_Width(Add_Hint), 240, Add_Hint);
  Draw_Portrait();
  Draw_Statistics();
}
