/*
 * Shows the player's weapon components in a list and writes component rule data to fixed-width
 * text files. The export functions read the global component table and use none of the dialog's
 * state. In the dialog, Fill_List collects component ids for the selected tab and the Only Latest
 * toggle, and Draw_Row asks Cell_Text for each column while painting. Mount and First_Range are
 * therefore applied at paint time, and changing them needs a repaint but no new list. List rows
 * count from 0 and Component_Ids from 1, hence the + 1 at each lookup.
 */
#include "reports/DlgReportWeapons.h"

#include <QApplication>

#include "dialogs/DlgSelectMount.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/AbilityTypes.h"
#include "foundation/Abilities.h"
#include "foundation/CompEnhancements.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "platform/Files.h"
#include "reports/DlgEmpireTables.h"
#include "reports/ReportDrawing.h"
#include "platform/QtBridge.h"

namespace {

constexpr int32_t List_Left = 15;
constexpr int32_t List_Top = 75;
constexpr int32_t List_Width = 560;
constexpr int32_t List_Height = 385;
constexpr int32_t Row_Height = 15;
constexpr int32_t Header_Height = 20;
// Name, size and reload rate, then the ten range columns. Their widths add up to 211 + 45 + 25 +
// 10 * 25 = 531, which fits the list width of 560.
constexpr int32_t Column_Count = 13;
constexpr int32_t Range_Columns = 10;

// The busy cursor of the game's cursor set, shown while a file is written.
constexpr int32_t Busy_Cursor = 988;

// Holds the busy cursor for a scope. Qt keeps override cursors on a stack, so each set needs
// exactly one restore; copying is deleted because a copy would restore a second time.
class TBusy_Cursor {
public:
  TBusy_Cursor() { QApplication::setOverrideCursor(Game_Cursor(Busy_Cursor)); }
  ~TBusy_Cursor() { Restore(); }
  TBusy_Cursor(const TBusy_Cursor&) = delete;
  TBusy_Cursor& operator=(const TBusy_Cursor&) = delete;
  // The normal cursor back (once).
  void Restore() {
    if (Shown) QApplication::restoreOverrideCursor();
    Shown = false;
  }

private:
  // True while this object's cursor is still on the stack. It lets Restore be called early and
  // again by the destructor without removing somebody else's cursor.
  bool Shown = true;
};

// One line of fixed fields: each text followed by blanks up to its width;
// a longer text is written whole with no blank after it.
class TLine {
public:
  TLine& Field(const std::string& Text, size_t Width) {
    Text_.append(Text);
    // The test also protects the subtraction, which is unsigned and would wrap to a huge count for
    // a text longer than its field. "12" in a field of 6 gets four blanks.
    if (Text.size() < Width) Text_.append(Width - Text.size(), ' ');
    return *this;
  }
  TLine& Field(int32_t Number, size_t Width) { return Field(std::to_string(Number), Width); }
  // For the last field of a line, where no padding is needed.
  TLine& Tail(const std::string& Text) {
    Text_.append(Text);
    return *this;
  }
  const std::string& Text() const { return Text_; }

private:
  std::string Text_;
};

std::vector<std::string> Headed(const char* Header, size_t Dashes) {
  return {Header, std::string(Dashes, '-')};
}

// Joins the type names of the component's abilities with commas, in their stored order. Abilities
// count from 1, a type held twice is named twice, and a component without abilities gives an empty
// text.
std::string Ability_Names(const TShip_Component& Component) {
  std::string Names;
  TAbility_Record Record;
  for (int32_t N = 1; N <= Component.Abilities.Get_Count(); ++N) {
    Component.Abilities.Get_Ability(N, Record);
    if (!Names.empty()) Names.append(", ");
    Names.append(Get_Ability_Type_Name(Record.Ability_Type));
  }
  return Names;
}

// "<path>" into the folder: the file name lower-cased, the folder as it is.
std::string Export_Path(const std::string& Folder, const std::string& File_Name) {
  // No separator is added, so the folder must already end in one: "save/" and "Comps.txt" give
  // "save/comps.txt".
  return Folder + Lower_Case(File_Name);
}

void Save_Lines(const std::string& Path, const std::vector<std::string>& Lines) {
  std::string Content;
  // The line end follows every line, the last one included. The whole text is ready before the
  // writer is opened.
  for (const std::string& Line : Lines) Content.append(Line).append("\r\n");
  TStream_Writer Writer(Path);
  Writer.Write_Bytes(Content.data(), Content.size());
  Writer.Close();
}

void Export_File(const std::string& Folder, const std::string& File_Name, const std::string& What,
                 std::vector<std::string> (*Build)()) {
  const std::string Path = Export_Path(Folder, File_Name);
  // Declared outside the try block so that the handler can still restore it.
  TBusy_Cursor Cursor;
  try {
    // Build runs inside the try, so a failure while composing the lines is reported just like a
    // failure to write them.
    Save_Lines(Path, Build());
    // The normal cursor must be back before the message box opens, or the player would face the
    // box with the busy cursor.
    Cursor.Restore();
    Show_Ok_Message("Export Successful", What + " have been exported to " + Path);
  } catch (const std::exception&) {
    Cursor.Restore();
    if (!No_Dialogs) Show_Message_Box("Export Error", "Unable to export file \"" + Shown_Path(Path) + "\".", Message_Kind_Error);
  }
}

}  // namespace

// --- exports ------------------------------------------------------------------------------

std::vector<std::string> Weapons_Export_Lines() {
  std::vector<std::string> Lines = Headed(
      "Name                                    Damage                                                            "
      "            Reload Space CostM CostO CostR   Damage Type",
      165);
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& Component = Ship_Components[N];
    // Type 0 marks a component that is no weapon; it gets no line here.
    if (Component.Weapon_Type == 0) continue;
    TLine Line;
    Line.Field(Component.Name, 40);
    // Twenty ranges of four characters fill 80, so the reload rate starts at 40 + 80 = 120. A
    // four-digit damage would touch the next number, and a longer one would shift the rest of the
    // line.
    for (int32_t Range = 1; Range <= 20; ++Range) Line.Field(Component.Get_Damage_At_Range(Range, 0), 4);
    TResource_Amounts Cost{};
    Component.Get_Cost(0, Cost);
    // The weapon data can be absent even though the type test passed, so a missing record is
    // written as 0.
    Line.Field(Component.Weapon ? Component.Weapon->Reload_Rate : 0, 6)
        .Field(Component.Get_Tonnage(0), 6)
        .Field(Cost[0], 6)
        .Field(Cost[1], 6)
        .Field(Cost[2], 6)
        .Field(Damage_Type_Name(Component.Weapon ? Component.Weapon->Damage_Type : 0), 20);
    Lines.push_back(Line.Text());
  }
  return Lines;
}

// Weapons are listed here along with all other components. Cost fields are 8 wide, against 6 in
// the weapons file, and the abilities come last because their length varies.
std::vector<std::string> Components_Export_Lines() {
  std::vector<std::string> Lines = Headed(
      "Name                                    Space Strct CostM   CostO   CostR   Fam   Roman CGrp  Abilities ", 111);
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& Component = Ship_Components[N];
    TResource_Amounts Cost{};
    Component.Get_Cost(0, Cost);
    TLine Line;
    Line.Field(Component.Name, 40)
        .Field(Component.Get_Tonnage(0), 6)
        .Field(Component.Get_Structure(0), 6)
        .Field(Cost[0], 8)
        .Field(Cost[1], 8)
        .Field(Cost[2], 8)
        .Field(Component.Family, 6)
        .Field(Component.Roman_Level, 6)
        .Field(Component.Custom_Group, 6)
        .Tail(Ability_Names(Component));
    Lines.push_back(Line.Text());
  }
  return Lines;
}

std::vector<std::string> Weapon_Families_Export_Lines() {
  std::vector<std::string> Lines = Headed("Name                                    Weapon Family  Vehicle Type", 84);
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& Component = Ship_Components[N];
    if (Component.Weapon_Type == 0) continue;
    // Text() refers to a string inside the temporary line. That is valid because push_back copies
    // it before the temporary ends with the statement.
    Lines.push_back(TLine()
                        .Field(Component.Name, 40)
                        .Field(Component.Weapon ? Component.Weapon->Weapon_Family : 0, 15)
                        .Field(Component.Get_Vehicle_Type_Description(), 6)
                        .Text());
  }
  return Lines;
}

// Same layout as the weapon families, but with the component's own family and without the weapon
// filter.
std::vector<std::string> Component_Families_Export_Lines() {
  std::vector<std::string> Lines = Headed("Name                                    Family         Vehicle Type", 78);
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& Component = Ship_Components[N];
    Lines.push_back(TLine()
                        .Field(Component.Name, 40)
                        .Field(Component.Family, 15)
                        .Field(Component.Get_Vehicle_Type_Description(), 6)
                        .Text());
  }
  return Lines;
}

void Export_Rule_Data(const std::string& Folder) {
  Export_File(Folder, "Weapons.txt", "Weapons", Weapons_Export_Lines);
  Export_File(Folder, "Comps.txt", "Components", Components_Export_Lines);
  Export_File(Folder, "WeaponFamilies.txt", "Weapon Families", Weapon_Families_Export_Lines);
  Export_File(Folder, "CompFamilies.txt", "Component Families", Component_Families_Export_Lines);
}

// --- the dialog ---------------------------------------------------------------------------

TDlg_Report_Weapons::TDlg_Report_Weapons(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Weapons Report");
  Set_Button(Tab_All, Tab_All, "All", false, true, false, true);
  Set_Button(Tab_Direct_Fire, Tab_Direct_Fire, "Direct Fire", false, true, false, false);
  Set_Button(Tab_Seeking, Tab_Seeking, "Seeking", false, true, false, false);
  Set_Button(Tab_Point_Defense, Tab_Point_Defense, "Point Defense", false, true, false, false);
  Set_Button(Tab_Warhead, Tab_Warhead, "Warhead", false, true, false, false);
  if (Current_Game_Settings().Allow_Export_Of_Weapon_And_Component_Data)
    Set_Button(Export_Button, Export_Button, "Export", false, false, false, false);
  Set_Button(Mount_Button, Mount_Button, "Weapon Mount", false, false, false, false);
  Set_Button(Only_Latest_Button, Only_Latest_Button, "Only Latest", false, false, true, false);
  Set_Button(Near_Ranges_Button, Near_Ranges_Button, "Dmg 1 - 10", false, false, false, false);
  Set_Button(Far_Ranges_Button, Far_Ranges_Button, "Dmg 11 - 20", false, false, false, false);

  List = new TOrqList(this);
  List->setGeometry(List_Left, List_Top, List_Width, List_Height);
  List->Set_Row_Height(Row_Height);
  // The column is ignored: a list row is one cell, and Draw_Row paints all thirteen columns into
  // it.
  List->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Row(Row, Rect);
  });
  List->Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    List_Mouse_Down(Button, X, Y);
  });

  // The header has to exist before Set_Ranges, which writes titles into it. It sits directly above
  // the list, at 75 - 20 = 55.
  Create_Header(this, Header, List_Width, Header_Height, Column_Count, List_Left, List_Top - Header_Height);
  Header->ShowBottomBorder = false;
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "Name", 211, 0);
  Header->Set_Column(2, 2, "Size", 45, 0);
  Header->Set_Column(3, 3, "Rt", 25, 0);
  Set_Ranges(1);
  Fill_List();
}

TDlg_Report_Weapons::~TDlg_Report_Weapons() = default;

// Retitles columns 4 to 13 with ten ranges in a row: First 11 gives 11 to 20. It does not repaint,
// so a caller changing a visible dialog must refresh both the header and the list.
void TDlg_Report_Weapons::Set_Ranges(int32_t First) {
  First_Range = First;
  for (int32_t C = 0; C < Range_Columns; ++C)
    Header->Set_Column(4 + C, 4 + C, std::to_string(First_Range + C), 25, 0);
}

void TDlg_Report_Weapons::Fill_List() {
  // Tabs 2 to 5 become weapon types 1 to 4, and the All tab keeps 0.
  uint8_t Weapon_Type = 0;
  switch (Get_Selected_Tab()) {
    case Tab_Direct_Fire: Weapon_Type = 1; break;
    case Tab_Seeking: Weapon_Type = 2; break;
    case Tab_Point_Defense: Weapon_Type = 3; break;
    case Tab_Warhead: Weapon_Type = 4; break;
    default: break;
  }
  // Cleared before the player test, so that without a player the list comes out empty and does not
  // keep old ids.
  Component_Ids.Clear();
  if (const TEmpire* Player = Empires().Get(Current_Player))
    Player->Research->Get_Available_Components(Component_Ids, "", 0, true, Weapon_Type, 0,
                                               Get_Button_Down(Only_Latest_Button));
  // The row count must follow the ids, since it is what makes the list ask for rows.
  List->Set_Count_Reset(Component_Ids.Count());
}

std::string TDlg_Report_Weapons::Cell_Text(int32_t Row, int32_t Column) const {
  if (Row < 0 || Row >= Component_Ids.Count()) return "";
  const TShip_Component* Component = Ship_Components.Find(Component_Ids.Get(Row + 1));
  if (!Component) return "";
  switch (Column) {
    case 1: return Component->Name;
    case 2: return Tonnage_Text(Component->Get_Tonnage(Mount));
    case 3: return std::to_string(Component->Weapon ? Component->Weapon->Reload_Rate : 0);
    default:
      if (Column < 4 || Column > Column_Count) return "";
      // Column 4 shows First_Range itself. With First_Range 11, column 13 shows range 11 + 13 - 4
      // = 20.
      return Component->Get_Damage_At_Range_Text(First_Range + Column - 4, Mount);
  }
}

// Composes the row in a scratch bitmap and copies it over whole, which avoids flicker. Rows below
// the last weapon are painted black too, clearing what stood there before.
void TDlg_Report_Weapons::Draw_Row(int32_t Row, const TRect& Rect) {
  TBitmap Scratch(Rect.Width(), Rect.Height());
  TCanvas& C = Scratch.Canvas();
  const bool Holds_Component = Row >= 0 && Row < Component_Ids.Count();
  // Without the game bitmaps a selected row falls back to the plain black background.
  if (Holds_Component && Row == List->Get_Selected_Row() && Game_Bitmaps) {
    C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  } else {
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  }
  if (Holds_Component) {
    Set_Medium_Font(C.Font);
    // A clear brush lets the row background show through behind the letters.
    C.Brush.Style = TBrush_Style::Clear;
    // Start and widths come from the header, so cells stay under their titles if a column width is
    // changed there.
    int32_t X = Header->Indent;
    for (int32_t Column = 1; Column <= Column_Count; ++Column) {
      // Each range column gets a dividing line one pixel to the left of its text.
      if (Column >= 4) {
        C.Pen.Colour = Report_Colours::Frame;
        C.Move_To(X - 1, 0);
        C.Line_To(X - 1, Rect.Height());
      }
      C.Text_Out(X, 0, Cell_Text(Row, Column));
      X += Header->Get_Column_Width(Column);
    }
  }
  List->Get_Canvas().Draw(Rect.Left, Rect.Top, Scratch);
}

void TDlg_Report_Weapons::List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  if (Button != TMouse_Button::Right) return;
  const int32_t Row = List->Row_At(X, Y);
  // A click below the last weapon hits no component and is ignored.
  if (Row < 0 || Row >= Component_Ids.Count()) return;
  Launch::Show_Component_Report(this, Component_Ids.Get(Row + 1), Mount);
}

void TDlg_Report_Weapons::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Tab_All:
    case Tab_Direct_Fire:
    case Tab_Seeking:
    case Tab_Point_Defense:
    case Tab_Warhead:
    // The toggle shares the tabs' branch because Fill_List reads both the selected tab and the
    // toggle's state.
    case Only_Latest_Button: Fill_List(); break;
    case Export_Button:
      Export_Rule_Data(Path_Settings ? Path_Settings->Get_Savegame_Folder() : std::string());
      break;
    case Mount_Button:
      // The ids stay as they are; only the sizes, the damage texts and the mount name in the title
      // strip depend on the mount.
      Mount = Launch::Select_Weapon_Mount(this, Vehicle_Type, Vehicle_Size, Current_Player);
      update();
      break;
    case Near_Ranges_Button:
    case Far_Ranges_Button:
      Set_Ranges(Id == Near_Ranges_Button ? 1 : 11);
      // Both need a refresh, or the old range titles would stand above new damage values, or the
      // reverse.
      List->Repaint_List();
      Header->update();
      break;
    default: break;
  }
}

void TDlg_Report_Weapons::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Label_Font(C);
  C.Text_Out(15, 38, "Weapon Components");
  C.Text_Out(300, 38, "Damage At Range");
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // Blacked out at every paint, so the name of an earlier mount disappears when the choice goes
  // back to none.
  C.Fill_Rect(TRect{260, 7, 260 + 500, 7 + 20});
  if (Mount != 0) {
    if (const TComponent_Enhancement* Chosen = Component_Enhancements.Find(Mount)) {
      C.Brush.Style = TBrush_Style::Clear;
      C.Font.Colour = Colours::Yellow;
      C.Text_Out(270, 11, Chosen->Long_Name);
    }
  }
}
