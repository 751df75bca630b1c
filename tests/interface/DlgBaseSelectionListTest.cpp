#include "interface/DlgBaseSelectionList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "dialogs/DlgLoadGame.h"
#include "dialogs/DlgRetrofitSelection.h"
#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgSelectMount.h"
#include "dialogs/DlgTypeSelect.h"
#include "dialogs/DlgVehicleSelect.h"
#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "interface/DialogLaunchers.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "galaxy/TestEmpires.h"
#include "platform/Files.h"

namespace {

constexpr int32_t Row_Height = 17;

// The y of a point inside display row Row (from 0) of a list scrolled to the top.
int32_t Row_Y(int32_t Row) { return Row * Row_Height + Row_Height / 2; }

TEST(DlgSelectListTest, DefaultLayoutPutsHeaderListAndCancelInTheirPlaces) {
  TDlg_Select_List Dialog(nullptr);
  EXPECT_EQ(Dialog.Client_Width(), 340);
  EXPECT_EQ(Dialog.Client_Height(), 370);
  EXPECT_EQ(Dialog.Get_Header().geometry(), QRect(10, 36, 320, 20));
  // The list's 264 pixels less 5: fifteen whole rows of 17 in its frame.
  EXPECT_EQ(Dialog.Get_List().geometry(), QRect(10, 56, 320, 259));
  EXPECT_EQ(Dialog.Get_List().Grid()->height(), 15 * Row_Height);
  EXPECT_EQ(Dialog.Get_Cancel_Button().geometry(), QRect(10, 330, 320, 30));
}

TEST(DlgSelectListTest, ALeftClickOnARowPicksItsStringAndCloses) {
  TDlg_Select_List Dialog(nullptr);
  Dialog.Set_Items({"Alpha", "Beta", "Gamma"}, "Pick", "Names");
  EXPECT_EQ(Dialog.Get_List().Get_Row_Count(), 3);
  Dialog.show();
  Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row_Y(1));
  EXPECT_EQ(Dialog.Get_Selected_Row(), 2);
  EXPECT_EQ(Dialog.Get_Selected_Item(), 2);
  EXPECT_EQ(Dialog.Get_Selected_Text(), "Beta");
  EXPECT_TRUE(Dialog.isHidden());
}

TEST(DlgSelectListTest, ClicksBelowTheLastItemOrWithOtherButtonsPickNothing) {
  TDlg_Select_List Dialog(nullptr);
  Dialog.Set_Items({"Alpha", "Beta"}, "Pick", "Names");
  Dialog.show();
  Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row_Y(2));
  Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row_Y(9));
  Dialog.List_Mouse_Down(TMouse_Button::Right, 20, Row_Y(0));
  Dialog.List_Mouse_Down(TMouse_Button::Middle, 20, Row_Y(1));
  EXPECT_FALSE(Dialog.isHidden());
  EXPECT_EQ(Dialog.Get_Selected_Row(), 0);
  EXPECT_EQ(Dialog.Get_Selected_Item(), 0);
  EXPECT_EQ(Dialog.Get_Selected_Text(), "");
}

// A picker that records what the base asks of it.
class TRecording_Picker : public TDlg_Base_Selection_List {
public:
  explicit TRecording_Picker(QWidget* Owner, std::vector<uint16_t> Load) : TDlg_Base_Selection_List(Owner), Loaded(std::move(Load)) {
    Create_Dialog();
    Load_Items();
  }
  std::vector<uint16_t> Loaded;
  std::function<void(TWordList&)> Sorter;  // none: the list stays as it is
  std::vector<int32_t> Clicks, Right_Clicks, Overs, Drops, Sorts;
  std::vector<std::pair<int32_t, bool>> Drawn;  // row, highlighted
  int32_t Sort_Level = 0;

protected:
  void Load_Items() override {
    Items.Clear();
    for (uint16_t Id : Loaded) Items.Add(Id);
    Refresh_List();
  }
  int32_t Get_Column_Count() override { return 2; }
  void Create_Extra_Controls() override {}
  void Setup_Columns() override {
    Header->Set_Column(1, 7, "Name", 150, 0);
    Header->Set_Column(2, 8, "Size", 100, 0);
  }
  void Sort_By_Column(int32_t Column_Id) override { Sorts.push_back(Column_Id); }
  void Draw_Item_Column(TBitmap&, int32_t Row, int32_t Column_Id, int32_t, bool Highlighted) override {
    if (Column_Id == 7) Drawn.push_back({Row, Highlighted});
  }
  void Item_Right_Click(int32_t Row) override { Right_Clicks.push_back(Row); }
  void Item_Click(int32_t Row) override { Clicks.push_back(Row); }
  int32_t Get_Sort_Column(int32_t Level) override {
    Sort_Level = std::max(Sort_Level, Level);
    return Level;
  }
  void Sort_Items(TWordList& Sorted, int32_t, int32_t, int32_t, int32_t, int32_t) override {
    if (Sorter) Sorter(Sorted);
  }
  int32_t Get_Row_Height() override { return Row_Height; }
  void Item_Mouse_Over(int32_t Row) override { Overs.push_back(Row); }
  void Item_Dropped(int32_t Item) override { Drops.push_back(Item); }
  int32_t Get_Item_Height(int32_t Row) override { return 10 + Row; }
};

std::vector<uint16_t> Items_Of(const TDlg_Base_Selection_List& Dialog) {
  std::vector<uint16_t> Ids;
  for (int32_t N = 1; N <= Dialog.Get_Items().Count(); ++N) Ids.push_back(Dialog.Get_Items().Get(N));
  return Ids;
}

TEST(DlgBaseSelectionListTest, SortingWorksOnACopyAndAHeaderClickSortsAgain) {
  TRecording_Picker Picker(nullptr, {30, 10, 20});
  EXPECT_EQ(Items_Of(Picker), (std::vector<uint16_t>{30, 10, 20}));  // a sorter that changes nothing keeps load order
  EXPECT_EQ(Picker.Sort_Level, 5);
  Picker.Sorter = [](TWordList& Sorted) {
    std::vector<uint16_t> Ids;
    for (int32_t N = 1; N <= Sorted.Count(); ++N) Ids.push_back(Sorted.Get(N));
    std::sort(Ids.begin(), Ids.end());
    Sorted.Clear();
    for (uint16_t Id : Ids) Sorted.Add(Id);
  };
  Picker.Header_Click(0);
  EXPECT_TRUE(Picker.Sorts.empty());
  Picker.Header_Click(8);
  EXPECT_EQ(Picker.Sorts, (std::vector<int32_t>{8}));
  EXPECT_EQ(Items_Of(Picker), (std::vector<uint16_t>{10, 20, 30}));
}

TEST(DlgBaseSelectionListTest, ClicksMovesAndDropsReachOnlyRowsThatHoldItems) {
  TRecording_Picker Picker(nullptr, {30, 10});
  Picker.List_Mouse_Down(TMouse_Button::Right, 5, Row_Y(1));
  EXPECT_EQ(Picker.Get_Selected_Row(), 0);  // a right click never selects
  Picker.List_Mouse_Down(TMouse_Button::Left, 5, Row_Y(1));
  Picker.List_Mouse_Down(TMouse_Button::Left, 5, Row_Y(2));
  Picker.List_Mouse_Move(5, Row_Y(0));
  Picker.List_Mouse_Move(5, Row_Y(5));
  Picker.List_Drop(0);
  Picker.List_Drop(2);
  Picker.List_Drop(-1);
  EXPECT_EQ(Picker.Right_Clicks, (std::vector<int32_t>{2}));
  EXPECT_EQ(Picker.Clicks, (std::vector<int32_t>{2}));
  EXPECT_EQ(Picker.Get_Selected_Item(), 10);
  EXPECT_EQ(Picker.Overs, (std::vector<int32_t>{1}));
  EXPECT_EQ(Picker.Drops, (std::vector<int32_t>{30}));
}

TEST(DlgBaseSelectionListTest, OnlyTheRowUnderTheMouseIsHighlighted) {
  TRecording_Picker Picker(nullptr, {30, 10, 20});
  Picker.show();
  QWidget* Rows = Picker.Get_List().Grid();
  Ui_Test::Move(Rows, 5, Row_Y(1));
  Picker.List_Mouse_Down(TMouse_Button::Left, 5, Row_Y(1));
  Picker.Drawn.clear();
  Picker.Get_List().Grid()->Paint_Cells();
  EXPECT_EQ(Picker.Drawn, (std::vector<std::pair<int32_t, bool>>{{1, false}, {2, true}, {3, false}}));
  Ui_Test::Leave(Rows);
  Picker.Drawn.clear();
  Picker.Get_List().Grid()->Paint_Cells();
  EXPECT_EQ(Picker.Drawn, (std::vector<std::pair<int32_t, bool>>{{1, false}, {2, false}, {3, false}}));
}

TEST(DlgBaseSelectionListTest, TheOptionFlagGivesEachRowItsOwnHeight) {
  TRecording_Picker Picker(nullptr, {1, 2, 3});
  EXPECT_EQ(Picker.Get_List().Grid()->RowHeights(2), Row_Height);
  Picker.Set_Option_Flag(1);
  Picker.Refresh_List();
  EXPECT_EQ(Picker.Get_List().Grid()->RowHeights(0), 11);
  EXPECT_EQ(Picker.Get_List().Grid()->RowHeights(2), 13);
}

// The list's room is what the dialog gave it (264 pixels: a grid of 260);
// each refresh fits whole rows of the row height of the moment in it, and a
// list the dialog resized since gets its new height as its room.
TEST(DlgBaseSelectionListTest, EveryRefreshFitsWholeRowsInTheRoomTheDialogGaveTheList) {
  TRecording_Picker Picker(nullptr, {1, 2, 3});
  TOrqList& List = Picker.Get_List();
  EXPECT_EQ(List.Grid()->height(), 15 * Row_Height);
  for (const auto& [Height, Rows] : {std::pair{23, 11}, std::pair{40, 6}, std::pair{17, 15}}) {
    List.Set_Row_Height(Height);
    Picker.Refresh_List();
    EXPECT_EQ(List.Grid()->height(), Rows * Height) << "rows of " << Height;
    EXPECT_EQ(List.Get_Visible_Rows(), 3) << "rows of " << Height;
  }
  List.Set_Row_Height(300);  // taller than the room: the list keeps it all
  Picker.Refresh_List();
  EXPECT_EQ(List.Grid()->height(), 260);
  List.Set_Row_Height(Row_Height);
  List.resize(List.width(), 150);  // the dialog makes room below the list
  Picker.Refresh_List();
  EXPECT_EQ(List.height(), 4 + 8 * Row_Height);
  EXPECT_EQ(List.y(), 56);
  EXPECT_EQ(Picker.Get_Cancel_Button().geometry(), QRect(10, 330, 320, 30));
}

// Rows of their own heights (11, 12, 13 ... pixels) fill the 255 pixels of
// the grid with fourteen whole rows (245 pixels); the fifteenth, cut by the
// list's bottom, shows blank and takes no click until it is scrolled into
// view.
TEST(DlgBaseSelectionListTest, ARowOfItsOwnHeightCutByTheListsBottomShowsBlankAndTakesNoClick) {
  std::vector<uint16_t> Ids;
  for (uint16_t Id = 1; Id <= 30; ++Id) Ids.push_back(Id);
  TRecording_Picker Picker(nullptr, Ids);
  Picker.Set_Option_Flag(1);
  Picker.Refresh_List();
  Picker.show();
  Picker.Drawn.clear();
  Picker.Get_List().Grid()->Paint_Cells();
  ASSERT_FALSE(Picker.Drawn.empty());
  EXPECT_EQ(Picker.Drawn.back().first, 14);
  Picker.List_Mouse_Down(TMouse_Button::Left, 5, 250);
  Picker.List_Mouse_Down(TMouse_Button::Left, 5, 240);
  EXPECT_EQ(Picker.Clicks, std::vector<int32_t>{14});
  Picker.Get_List().Set_Top_Row(2);  // rows of 13 .. 25 pixels: 247 in all
  Picker.Drawn.clear();
  Picker.Get_List().Grid()->Paint_Cells();
  EXPECT_EQ(Picker.Drawn.front().first, 3);
  EXPECT_EQ(Picker.Drawn.back().first, 15);
}

// The game's pickers on the base, drawn with the build's skin pictures.
class DlgPickerRowsTest : public TSkin_Picture_Test {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TSkin_Picture_Test::SetUp());
    Saved_Player = Current_Player;
    Saved_Empire_Count = Empire_Count;
    galaxy_test::Create_Test_Empires(1);
    Current_Player = 1;
    Empires()[1]->Design_Types->Load_Defaults();
    Empires()[1]->Colony_Types->Load_Defaults();
  }
  void TearDown() override {
    Reset_Empires();
    Empire_Count = Saved_Empire_Count;  // a later test counts the empires it makes itself
    Current_Player = Saved_Player;
    TPicture_Test::TearDown();
  }

  // The list ends at the bottom of its last whole row, and that row lies
  // within the room the dialog gave the list.
  static void Expect_Whole_Rows(TDlg_Base_Selection_List& Picker, const std::string& Name) {
    const TOrqList& List = Picker.Get_List();
    const int32_t Row = List.Get_Row_Height();
    ASSERT_GT(Row, 0) << Name;
    EXPECT_GT(List.Grid()->height(), 0) << Name;
    EXPECT_EQ(List.Grid()->height() % Row, 0) << Name << ": rows of " << Row << " in " << List.Grid()->height();
    EXPECT_LE(List.y() + List.height() + 10, Picker.Get_Cancel_Button().y()) << Name;
  }

  int32_t Saved_Player = 0;
  int32_t Saved_Empire_Count = 0;
};

TEST_F(DlgPickerRowsTest, EveryPickerOnTheBaseEndsItsListAtAWholeRow) {
  TDlg_Vehicle_Design_Type_Select Design_Types(nullptr);
  Expect_Whole_Rows(Design_Types, "design types");
  TDlg_Colony_Type_Select Colony_Types(nullptr);
  Expect_Whole_Rows(Colony_Types, "colony types");
  TDlg_Queue_Type_Create Queue_Types(nullptr);
  Expect_Whole_Rows(Queue_Types, "queue types");
  TDlg_Vehicle_Type_Select Vehicle_Types(nullptr);
  Expect_Whole_Rows(Vehicle_Types, "vehicle types");
  TDlg_Vehicle_Size_Select Sizes(nullptr);
  Expect_Whole_Rows(Sizes, "vehicle sizes");
  TDlg_Retrofit_Selection Retrofits(nullptr);
  Expect_Whole_Rows(Retrofits, "retrofit designs");
  TDlg_Load_Game Games(nullptr);  // its list made room for a second row of buttons
  Expect_Whole_Rows(Games, "saved games");
  // Pickers whose row height is set with their items.
  TDlg_Select_Anything Empires_Pick(nullptr);
  Empires_Pick.Setup(Select_Mode_Empire, 1, 0, true, 0);
  Expect_Whole_Rows(Empires_Pick, "empires");
  TDlg_Select_Anything Ships(nullptr);
  Ships.Setup(Select_Mode_Own_Ship, 1, 0, false, 0);
  Expect_Whole_Rows(Ships, "ships");
  TDlg_Select_Specific_Objects Objects(nullptr);
  Objects.Setup(TWordList(), "Objects", "Name", 0);
  Expect_Whole_Rows(Objects, "specific objects");
}

// The design editor's "Select Design Type" with the default types, more than
// it has rows: the list shows sixteen whole rows of 16 pixels and no sliver
// of a next one.
TEST_F(DlgPickerRowsTest, TheDesignTypePickerShowsSixteenWholeRows) {
  TDlg_Vehicle_Design_Type_Select Picker(nullptr);
  ASSERT_GT(Picker.Get_Items().Count(), 16);
  const QImage Shot = Picker.grab().toImage();
  EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("select_design_type.png"))));
  const TOrqList& List = Picker.Get_List();
  EXPECT_EQ(List.Grid()->height(), 16 * 16);
  EXPECT_EQ(List.Get_Visible_Rows(), 16);
}

// Runs Act on the modal dialog once it shows, then closes it.
void When_Modal(std::function<void(TDlg_Select_List&)> Act) {
  QTimer::singleShot(0, [Act] {
    auto* Dialog = dynamic_cast<TDlg_Select_List*>(QApplication::activeModalWidget());
    ASSERT_NE(Dialog, nullptr);
    Act(*Dialog);
    if (!Dialog->isHidden()) Dialog->close();
  });
}

// Asks for an empire name with the headless hooks and a clear message log,
// picking none: the rows the list offered. The caller keeps the hooks'
// scope.
int32_t Empire_Names_Offered() {
  Reset_Interface_Hooks();
  Headless_Interface_Log().Clear();
  int32_t Rows = -1;
  When_Modal([&](TDlg_Select_List& Dialog) { Rows = Dialog.Get_Items().Count(); });
  EXPECT_EQ(Launch::Pick_Empire_Name(nullptr), "");
  return Rows;
}

TEST(DlgSelectListPickersTest, NoRememberedAddressesShowAnEmptyListAndCancelGivesNothing) {
  const TMachine_Options Saved = Machine_Options;
  Machine_Options.Host_Addresses = {};
  Machine_Options.Host_Addresses[4] = "";
  std::string Title;
  int32_t Rows = -1;
  When_Modal([&](TDlg_Select_List& Dialog) {
    Title = Dialog.Get_Title();
    Rows = Dialog.Get_Items().Count();
  });
  EXPECT_EQ(Launch::Pick_Host_Address(nullptr), "");
  EXPECT_EQ(Title, "Select Host Address");
  EXPECT_EQ(Rows, 0);

  Machine_Options.Player_Names[2] = "Ana";
  Machine_Options.Player_Names[7] = "Bo";
  When_Modal([&](TDlg_Select_List& Dialog) {
    Rows = Dialog.Get_Items().Count();
    Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row_Y(1));
  });
  EXPECT_EQ(Launch::Pick_Player_Name(nullptr), "Bo");
  EXPECT_EQ(Rows, 2);
  Machine_Options = Saved;
}

TEST(DlgSelectListPickersTest, AMissingNamesFileSaysSoAndOffersAnEmptyList) {
  TProgram_Folder_Scope Folder;  // no data folder
  TScoped_Interface_Hooks Hooks;
  EXPECT_EQ(Empire_Names_Offered(), 0);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Load Error");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text,
            "Unable to open " + Slash_Path(Path_Settings->Get_Empire_Names_File()) + ".");
}

// A mod holding another data file only leaves the names to the program's own.
TEST(DlgSelectListPickersTest, AModWithoutTheNamesFileOffersTheProgramsOwn) {
  TProgram_Folder_Scope Folder;
  Folder.Tree.Write("data/EmpireNames.txt", "Orveth\nTesh\n");
  Folder.Tree.Write("onefile/data/Components.txt", "x");
  Path_Settings->Set_Mod_Folder("onefile\\");
  TScoped_Interface_Hooks Hooks;
  EXPECT_EQ(Empire_Names_Offered(), 2);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST(DlgSelectListPickersTest, PickAmountOffersTheOneTurnChoiceFirst) {
  When_Modal([](TDlg_Select_List& Dialog) {
    Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row_Y(0));
  });
  EXPECT_EQ(Launch::Pick_Amount(nullptr, true), "One Turn's Worth");
  When_Modal([](TDlg_Select_List& Dialog) {
    Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row_Y(0));
  });
  EXPECT_EQ(Launch::Pick_Amount(nullptr, false), "1");
}

}  // namespace
