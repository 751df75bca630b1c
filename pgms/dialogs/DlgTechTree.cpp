/*
 * Lists the technology tree as grouped rows in one of two views and writes the shown view to a
 * text file. Fill flattens the rule data through Add_Row into four parallel row lists, which
 * Draw_Row and Export_Lines read by row number. The areas view stores no texts: Requirement_Texts
 * works them out from the area and the row's number within it. Levels_View decides both how rows
 * are built and how they are read, so a change of it must be followed by Fill.
 */
#include "dialogs/DlgTechTree.h"

#include <QApplication>

#include <set>

#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/TechAreas.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"
#include "platform/QtBridge.h"
#include "setup/TcpIpFunctions.h"

namespace {
constexpr TColour Label_Colour = 0xFF9F7D;
constexpr TColour Grey = 0x606060;
constexpr int32_t Cursor_Busy = 988;
constexpr int32_t Racial_Area_Trait_Type = 29;

int32_t Requirement_Pairs(int32_t Area) { return Tech_Areas[Area].Requirements.Get_Count(); }

// Rows of an area in the areas view.
int32_t Area_Row_Count(int32_t Area) {
  // One row per requirement and one more for a racial area, so two requirements and a racial area
  // give 3. The minimum of one row keeps an area without requirements visible by name.
  const int32_t N = Requirement_Pairs(Area) + (Tech_Areas[Area].Racial_Area != 0 ? 1 : 0);
  return N < 1 ? 1 : N;
}

// The name of the last trait granting racial area Value; empty for none.
std::string Granting_Trait(int32_t Value) {
  std::string Name;
  for (int32_t T = 1; T <= Racial_Trait_Count(); ++T)
    if (Racial_Traits[T].Trait_Type == Racial_Area_Trait_Type && Racial_Traits[T].Value_1 == Value)
      Name = Racial_Traits[T].Name;
  return Name;
}
}  // namespace

TDlg_Tech_Tree::TDlg_Tech_Tree(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Technology Tree");
  Set_Button(1, Areas_Id, "Tech Areas", false, true, false, true);
  Set_Button(2, Levels_Id, "Tech Levels", false, true, false, false);
  Set_Button(13, Export_Id, "Export", false, false, false, false);
  List = new TOrqGroupList(this);
  List->setGeometry(15, 56, 560, 410);
  List->Set_On_Draw_Item([this](TBitmap& Bitmap, int32_t Row, bool) { Draw_Row(Bitmap, Row); });
  Fill();
}

void TDlg_Tech_Tree::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Areas_Id:
    case Levels_Id:
      Levels_View = Id == Levels_Id;
      // Qt only queues this repaint, so the column captions are painted later, when the flag and
      // the rows already agree.
      update();
      Fill();
      break;
    case Export_Id: Export(); break;
    default: break;
  }
}

// Appends to the four lists in step and uses the new row count as the item's id, which is the
// row's index into them. Headings bypass this method and take no row number. The three numbers are
// narrowed to 16 bits.
void TDlg_Tech_Tree::Add_Row(int32_t Area, int32_t Number, int32_t Level, const std::string& Text) {
  Row_Areas.Add(static_cast<uint16_t>(Area));
  Row_Numbers.Add(static_cast<uint16_t>(Number));
  Row_Levels.Add(static_cast<uint16_t>(Level));
  Row_Texts.push_back(Text);
  List->Add_Item(Row_Areas.Count());
}

void TDlg_Tech_Tree::Fill() {
  List->Clear();
  Row_Areas.Clear();
  Row_Numbers.Clear();
  Row_Levels.Clear();
  Row_Texts.clear();
  std::set<std::string> Groups;
  // The set yields each group once, sorted by name; within a group the areas keep their order in
  // the rule data.
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A) Groups.insert(Tech_Areas[A].Group);
  const TEmpire* Player = Empires().In_Play(Current_Player);
  for (const std::string& Group : Groups) {
    List->Add_Heading(Group);
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A) {
      if (Tech_Areas[A].Group != Group) continue;
      if (!Levels_View) {
        for (int32_t K = 1; K <= Area_Row_Count(A); ++K) Add_Row(A, K, 0, "");
        continue;
      }
      // Counts on across the levels of one area, so only its first row has number 1 and shows the
      // area's name.
      int32_t Number = 0;
      for (int32_t D = 1; D <= Tech_Areas[A].Maximum_Level; ++D) {
        std::vector<std::string> Intel, Facilities, Components, Sizes, Areas;
        // Without a player in play the lists stay empty, and an area with levels gets just its
        // placeholder row.
        if (Player) Player->Research->List_Items_Requiring_Level(A, D, Intel, Facilities, Components, Sizes, Areas);
        std::vector<std::string> Dependents = Sizes;
        for (const auto* Kind : {&Components, &Facilities, &Intel})
          Dependents.insert(Dependents.end(), Kind->begin(), Kind->end());
        for (const std::string& Text : Dependents) Add_Row(A, ++Number, D, Text);
        // Gives the area a row for its name when nothing needs level 1. If the first item needs
        // level 3, the rows are number 1 with level 0 and no text, then number 2 with level 3 and
        // the item.
        if (D == 1 && Dependents.empty()) Add_Row(A, ++Number, 0, "");
      }
    }
  }
  List->Update_List();
}

void TDlg_Tech_Tree::Requirement_Texts(int32_t Area, int32_t Number, std::string& Name, std::string& Level) {
  Name.clear();
  Level.clear();
  const TTech_Area& A = Tech_Areas[Area];
  const int32_t Pairs = A.Requirements.Get_Count();
  // With two requirements and a racial area, rows 1 and 2 show the required areas and row 3 the
  // trait. The racial test comes before the unique one, so an area with both shows the trait. A
  // number matching no case leaves both texts empty.
  if (Number >= 1 && Number <= Pairs) {
    const uint16_t Needed = A.Requirements.Get_Area(Number);
    // A required area outside the table leaves the name empty, but its level is still given.
    if (Needed >= 1 && Needed <= Tech_Area_Count()) Name = Tech_Areas[Needed].Name;
    Level = std::to_string(A.Requirements.Get_Level(Number));
  } else if (A.Racial_Area != 0 && Number == Pairs + 1) {
    Name = Granting_Trait(A.Racial_Area);
    Level = "Racial Trait";
  } else if (A.Unique_Area != 0 && Number == Pairs + 1) {
    Name = "Unique Technology";
    Level = "(Must Be Found)";
  }
}

void TDlg_Tech_Tree::Draw_Row(TBitmap& Bitmap, int32_t Row) const {
  if (Row < 1 || Row > Row_Areas.Count()) return;
  const int32_t Area = Row_Areas.Get(Row);
  TCanvas& C = Bitmap.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const TEmpire* Player = Empires().In_Play(Current_Player);
  // Grey marks an area the player can't research; without a player in play the whole list is grey.
  C.Font.Colour = Player && Player->Research->Is_Area_Researchable(Area) ? Colours::White : Grey;
  if (Row_Numbers.Get(Row) == 1) C.Text_Out(10, -2, Tech_Areas[Area].Name);
  if (Levels_View) {
    // Level 0 belongs to the placeholder row and is not drawn.
    if (Row_Levels.Get(Row) != 0) C.Text_Out(260, -2, std::to_string(Row_Levels.Get(Row)));
    // Row_Texts is a vector counted from 0, while the word lists count from 1.
    C.Text_Out(300, -2, Row_Texts[static_cast<size_t>(Row - 1)]);
    return;
  }
  std::string Name, Level;
  Requirement_Texts(Area, Row_Numbers.Get(Row), Name, Level);
  C.Text_Out(260, -2, Name);
  C.Text_Out(430, -2, Level);
}

void TDlg_Tech_Tree::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  // Captions are placed on the form and row texts inside the list, which starts at x = 15: a row's
  // 10, 260 and 430 become 25, 275 and 445 here. Move a column in both places.
  C.Text_Out(25, 38, "Tech Name");
  if (Levels_View) {
    C.Text_Out(275, 38, "Level");
    C.Text_Out(315, 38, "Item [Number of Tech Dependencies]");
  } else {
    C.Text_Out(275, 38, "Required Tech");
    C.Text_Out(445, 38, "Level");
  }
}

std::vector<std::string> TDlg_Tech_Tree::Export_Lines() const {
  std::vector<std::string> Lines;
  for (int32_t Row = 1; Row <= Row_Areas.Count(); ++Row) {
    const int32_t Area = Row_Areas.Get(Row);
    // The area's name is repeated on each line, unlike on screen, so a line can be read by itself.
    std::string Line = Tech_Areas[Area].Name + ", ";
    if (Levels_View) {
      Line += std::to_string(Row_Levels.Get(Row)) + ", " + Row_Texts[static_cast<size_t>(Row - 1)];
    } else {
      std::string Name, Level;
      Requirement_Texts(Area, Row_Numbers.Get(Row), Name, Level);
      Line += Name + ", " + Level;
    }
    Lines.push_back(Line);
  }
  return Lines;
}

// Only the file name is lower-cased: the folder is the player's own and
// may hold capitals.
std::string TDlg_Tech_Tree::Export_Path() const {
  // No separator is put between the parts, so the folder must end with one. Each view has its own
  // file, so exporting one leaves the other's in place.
  return Path_Settings->Get_Savegame_Folder() + (Levels_View ? "techlevels.txt" : "techareas.txt");
}

void TDlg_Tech_Tree::Export() {
  const std::string Path = Export_Path();
  QApplication::setOverrideCursor(Game_Cursor(Cursor_Busy));
  std::string Text;
  for (const std::string& Line : Export_Lines()) Text += Line + "\n";
  const bool Saved = Save_Stream_To_File(Text, Path);
  // Qt stacks override cursors, so the one set above needs exactly one restore. It comes before
  // the messages, which would otherwise appear under the busy cursor.
  QApplication::restoreOverrideCursor();
  if (Saved) {
    Show_Ok_Message("Export Successful", "Tech Tree has been exported to " + Path);
  } else {
    Show_Message_Box("Export Error", "Unable to export file \"" + Path + "\".", Message_Kind_Error);
  }
}
