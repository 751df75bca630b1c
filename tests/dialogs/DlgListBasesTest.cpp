// The three list bases through small subclasses over the main window's
// world: the mini-map's hover rules, the sortable list's keys, rows and
// clicks, and the check list's answers.
#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "dialogs/DlgBaseCheckList.h"
#include "dialogs/DlgBaseMap.h"
#include "dialogs/DlgBaseMapList.h"
#include "foundation/GameSettings.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"

namespace {

using namespace ship_test;

// A mini-map whose marker the test sets.
class TTest_Map : public TDlg_Base_Map {
public:
  using TDlg_Base_Map::TDlg_Base_Map;
  // Read afresh at each Get_Map_Marker call, so a test can change it between two hovers of one
  // system and see whether the map notices.
  uint8_t Marker = 0;
  bool Use_Base_Marker = false;

protected:
  void Get_Map_Marker(uint8_t& System, TColour& Colour) override {
    if (Use_Base_Marker) return TDlg_Base_Map::Get_Map_Marker(System, Colour);
    System = Marker;
    Colour = Colours::Yellow;
  }
};

// A list of space-object ids sorted by id (criterion 1 ascending, 2
// descending), its keys kept here, the click actions the base's own.
class TTest_List : public TDlg_Base_Map_List {
public:
  // Create_List_Parts has to run from this body: virtual calls reach the overrides below only once
  // the base constructor is done, and Keys is zeroed by then. A new list already reads 1, 0, 0, 0,
  // 0, so Init_Sort_Keys has been called on the way.
  explicit TTest_List(QWidget* Owner) : TDlg_Base_Map_List(Owner) { Create_List_Parts(); }
  std::vector<uint16_t> Ids;
  std::array<int32_t, 5> Keys{};
  int32_t Sort_Calls = 0;
  std::vector<uint16_t> Right_Clicks;
  void Fill_List() override {
    // Without the clearing, a second fill would append to the first. Sort then calls back into
    // Sort_List, but not when the list is empty.
    Item_Ids.Clear();
    for (const uint16_t Id : Ids) Item_Ids.Add(Id);
    Sort();
  }

protected:
  int32_t Get_Column_Count() override { return 2; }
  void Init_Sort_Keys() override {
    // The first level is set just when it is still 0, so keys already chosen survive another call.
    if (Keys[0] == 0) Keys[0] = 1;
  }
  void Setup_Header() override {
    Header->Set_Column(1, 1, "Up", 100, 0);
    Header->Set_Column(2, 2, "Down", 100, 0);
  }
  void Header_Click(int32_t Column_Id) override { Shift_In_Key(Keys.data(), Column_Id); }
  void Draw_Cell(TBitmap&, uint16_t, int32_t, int32_t, bool) override {}
  void Item_Right_Click(uint16_t Id) override { Right_Clicks.push_back(Id); }
  // Levels count from 1 to 5: level 1 reads Keys[0], while level 0 would become a huge index
  // through the cast.
  int32_t Get_Sort_Key(int32_t Level) override { return Keys[static_cast<size_t>(Level - 1)]; }
  // Looks at the first criterion alone: ids 7, 3, 5 become 3, 5, 7 under 1 and 7, 5, 3 under 2.
  // The ids pass through a vector because the list is read by number from 1, and it is cleared
  // only after the copy is complete.
  void Sort_List(TWordList& List, const TSort_Keys& Criteria) override {
    ++Sort_Calls;
    std::vector<uint16_t> V;
    for (int32_t N = 1; N <= List.Count(); ++N) V.push_back(List.Get(N));
    std::stable_sort(V.begin(), V.end(), [&](uint16_t A, uint16_t B) {
      return Criteria[0] == 2 ? A > B : A < B;
    });
    List.Clear();
    for (const uint16_t Id : V) List.Add(Id);
  }
};

class Check_List_Probe : public TDlg_Base_CheckList {
public:
  // Lines is set in the initialiser list so that Get_Title_Lines already gives the wanted answer
  // to any step of the body that asks for it.
  Check_List_Probe(QWidget* Owner, int32_t Lines) : TDlg_Base_CheckList(Owner), Lines(Lines) {
    Create_Parts();
    Set_Title("Pick the worlds whose names the long title of this check list wraps over two lines");
    Fill_List();
  }
  int32_t Lines;
  std::vector<int32_t> Toggled;

protected:
  void Fill_List() override {
    // The ids start at 11 to keep them apart from row numbers: the middle item is row 2 but id 12,
    // so a mix-up of the two would show in the answers.
    for (int32_t Id = 11; Id <= 13; ++Id) Add_Item(Id, false);
  }
  int32_t Get_Column_Count() override { return 1; }
  void Setup_Header() override { Header->Set_Column(1, 1, "", 22, 0); }
  void Draw_Cell(TBitmap&, int32_t, int32_t, int32_t, bool) override {}
  void Item_Right_Click(int32_t) override {}
  void Item_Toggled(int32_t Row) override { Toggled.push_back(Row); }
  int32_t Get_Row_Height() override { return 22; }
  int32_t Get_Title_Lines() override { return Lines; }
};

class List_Bases : public main_window_test::Main_Window_World {
protected:
  // The parent's SetUp builds the world whose systems are moved here, so it has to come first.
  void SetUp() override {
    Main_Window_World::SetUp();
    // System 1 in the upper left, system 2 in the lower right of the grid.
    System_List().Get_System(1)->Set_Position(1, 5, 5);
    System_List().Get_System(2)->Set_Position(2, 50, 35);
  }
  // The grid point of a mini-map cell.
  static int32_t At(int32_t Cell) { return Cell * TDlg_Base_Map::Cell_Pixels + 1; }
};

TEST_F(List_Bases, TheMiniMapRepaintsOnlyWhenTheHoveredSystemOrTheMarkerChanges) {
  TTest_Map Map(Main);
  // Building the map may paint as well, so the checks below count from this value.
  const int32_t Start = Map.Get_Map_Paint_Count();
  Map.Map_Mouse_Move(At(6), At(6));  // near system 1
  EXPECT_EQ(Map.Get_Hovered_System(), 1);
  EXPECT_EQ(Map.Get_Map_Paint_Count(), Start + 1);
  // Cell (9, 4) lies 4 and 1 cells from system 1 at (5, 5) but 41 and 31 from system 2 at (50,
  // 35). The hovered system stays, and the paint count with it.
  Map.Map_Mouse_Move(At(9), At(4));  // still nearer system 1
  Map.Map_Mouse_Move(At(0), At(0));
  EXPECT_EQ(Map.Get_Map_Paint_Count(), Start + 1);
  Map.Map_Mouse_Move(At(45), At(30));  // crosses to system 2
  EXPECT_EQ(Map.Get_Hovered_System(), 2);
  EXPECT_EQ(Map.Get_Map_Paint_Count(), Start + 2);
  // Another row of the same system with another marker still repaints.
  Map.Marker = 1;
  // The repaint depends on the system and the marker together: the system stays 2 while the marker
  // goes from 0 to 1, so the map paints. The same call again changes neither and paints nothing.
  Map.Set_Hovered_System(2);
  EXPECT_EQ(Map.Get_Map_Paint_Count(), Start + 3);
  EXPECT_EQ(Map.Get_Last_Marker_System(), 1);
  Map.Set_Hovered_System(2);
  EXPECT_EQ(Map.Get_Map_Paint_Count(), Start + 3);
  // The base marks nothing.
  Map.Use_Base_Marker = true;
  Map.Set_Hovered_System(1);
  EXPECT_EQ(Map.Get_Last_Marker_System(), 0);
  // Leaving the form clears both hovered values.
  TTest_List List(Main);
  List.Ids = {101};
  List.Mouse_Leave();
  EXPECT_EQ(List.Get_Hovered_System(), 0);
  EXPECT_EQ(List.Get_Hovered_Item(), 0);
}

TEST_F(List_Bases, GoingToAnObjectSelectsItInTheMainWindowAndCloses) {
  TShip& Ship = Build(Frigate_Design, 1, 2, 30);
  // Starts outside the ship's system 2, so the value checked below must come from the jump.
  Current_System = 1;
  TTest_Map Map(Main);
  // Shown first because a form that was never shown is invisible anyway, and the closing could not
  // be told.
  Map.show();
  Map.Goto_Object_And_Close(Ship.Id);
  EXPECT_FALSE(Map.isVisible());
  EXPECT_EQ(Current_System, 2);
  EXPECT_EQ(Current_Sector, 30);
}

TEST_F(List_Bases, AHeaderClickShiftsItsColumnIntoTheFirstKey) {
  TTest_List List(Main);
  EXPECT_EQ(List.Keys, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));
  // Imitates a press on the header: Header_Clicked takes its column from PressedButton, so that
  // must be set before the call.
  const auto Click = [&](int32_t Id) {
    List.Get_Header().PressedButton = Id;
    List.Header_Clicked();
  };
  Click(2);
  Click(2);
  EXPECT_EQ(List.Keys, (std::array<int32_t, 5>{2, 2, 1, 0, 0}));
  Click(0);  // no column
  EXPECT_EQ(List.Keys, (std::array<int32_t, 5>{2, 2, 1, 0, 0}));
  // Each click pushes the older keys one place down and drops the fifth, without removing repeats:
  // 2, 2, 1, 0, 0 becomes 1, 2, 2, 1, 0, then 1, 1, 2, 2, 1, then 1, 1, 1, 2, 2 and last 1, 1, 1,
  // 1, 2.
  for (int32_t N = 0; N < 4; ++N) Click(1);
  EXPECT_EQ(List.Keys, (std::array<int32_t, 5>{1, 1, 1, 1, 2}));
}

TEST_F(List_Bases, AnEmptyListShowsNoRowsAndSortsNothing) {
  TTest_List List(Main);
  // A stale row count, which the fill must bring down to 0 although it has nothing to sort.
  List.Get_Item_List().Set_Count(50);
  List.Fill_List();
  EXPECT_EQ(List.Get_Item_List().Get_Row_Count(), 0);
  EXPECT_EQ(List.Sort_Calls, 0);
  List.Ids = {7, 3, 5};
  List.Fill_List();
  EXPECT_EQ(List.Sort_Calls, 1);
  EXPECT_EQ(List.Get_Item_List().Get_Row_Count(), 3);
  EXPECT_EQ(List.Get_Item_Ids().Get(1), 3);
}

TEST_F(List_Bases, ClicksGoToTheObjectButNotBelowTheRowsNorWithShiftOnTheBase) {
  TShip& Near = Build(Frigate_Design, 1, 1, 10);
  TShip& Far = Build(Frigate_Design, 1, 2, 40);
  Current_System = 1;
  TTest_List List(Main);
  List.Ids = {Near.Id, Far.Id};
  List.Fill_List();
  TShiftState Plain, Shift;
  Shift.Shift = true;
  // Rows are 36 high, so y 180 falls on a sixth row while the list has two; y 41 is the second
  // row, the ship in system 2.
  List.List_Mouse_Down(TMouse_Button::Left, Plain, 5, 36 * 5);  // below the last row
  List.List_Mouse_Down(TMouse_Button::Left, Shift, 5, 36 + 5);
  EXPECT_EQ(Current_System, 1);
  List.List_Mouse_Down(TMouse_Button::Right, Plain, 5, 36 + 5);
  EXPECT_EQ(List.Right_Clicks, (std::vector<uint16_t>{Far.Id}));
  // The dialog is shown just before the click that should close it.
  List.show();
  List.List_Mouse_Down(TMouse_Button::Left, Plain, 5, 36 + 5);
  EXPECT_EQ(Current_System, 2);
  EXPECT_FALSE(List.isVisible());
}

TEST_F(List_Bases, HoveringRowsRepaintsTheMapOnlyWhenTheirSystemChanges) {
  TShip& A = Build(Frigate_Design, 1, 1, 10);
  TShip& B = Build(Frigate_Design, 1, 1, 11);
  TShip& C = Build(Frigate_Design, 1, 2, 12);
  TTest_List List(Main);
  List.Ids = {A.Id, B.Id, C.Id};
  List.Fill_List();
  const int32_t Start = List.Get_Map_Paint_Count();
  // The three heights 5, 41 and 77 hit rows one to three. The first two ships share system 1, so
  // two moves cost one repaint.
  List.List_Mouse_Move(5, 5);
  EXPECT_EQ(List.Get_Hovered_Item(), A.Id);
  List.List_Mouse_Move(5, 36 + 5);  // the same system
  EXPECT_EQ(List.Get_Hovered_Item(), B.Id);
  EXPECT_EQ(List.Get_Map_Paint_Count(), Start + 1);
  List.List_Mouse_Move(5, 72 + 5);
  EXPECT_EQ(List.Get_Hovered_System(), 2);
  EXPECT_EQ(List.Get_Map_Paint_Count(), Start + 2);
  List.List_Mouse_Move(5, 36 * 6);  // below the rows: nothing changes
  EXPECT_EQ(List.Get_Hovered_Item(), C.Id);
}

TEST_F(List_Bases, TheListTakesTheTallClientHeightOnTheLargeScreen) {
  for (const bool Large : {false, true}) {
    // Set before the list is built, since the size of the room is settled during construction.
    Game_Settings->Large_Screen = Large;
    TTest_List List(Main);
    // Within that room, the list ends at its last whole row.
    const int32_t Room = Large ? List.Client_Height() - 265 : 210;
    // The two checks pin the height between them. With a room of 210 and rows of 36, a height of
    // 180 passes, as 216 is over 210; 144 would fail, as one more row gives just 180.
    EXPECT_LE(List.Get_Item_List().height(), Room);
    EXPECT_GT(List.Get_Item_List().height() + List.Get_Item_List().Get_Row_Height(), Room);
    EXPECT_EQ(List.Get_Header().y(), 232);
  }
}

TEST_F(List_Bases, TheCheckListAnswersOnlyAfterOk) {
  {
    Check_List_Probe Probe(Main, 1);
    Dialog_Test::Click_List_Row(Probe.Get_Check_List(), 1);
    EXPECT_EQ(Probe.Toggled, (std::vector<int32_t>{2}));
    Probe.Button_Clicked(2);  // Cancel
    TWordList Ids;
    // A leftover id, to prove that Get_Checked_Ids empties the list it is given even when it has
    // no answer.
    Ids.Add(99);
    Probe.Get_Checked_Ids(Ids);
    EXPECT_EQ(Ids.Count(), 0);
    EXPECT_FALSE(Probe.Get_Ok_Pressed());
  }
  {
    Check_List_Probe Probe(Main, 1);
    // Ok with nothing checked gives the same empty list as Cancel; Get_Ok_Pressed is what tells
    // the two apart.
    Probe.Button_Clicked(1);
    TWordList Ids;
    Probe.Get_Checked_Ids(Ids);
    EXPECT_EQ(Ids.Count(), 0);
    EXPECT_TRUE(Probe.Get_Ok_Pressed());
  }
  {
    Check_List_Probe Probe(Main, 1);
    // Clicked from the bottom up, yet the ids come back in row order, 11 before 13.
    Dialog_Test::Click_List_Row(Probe.Get_Check_List(), 2);
    Dialog_Test::Click_List_Row(Probe.Get_Check_List(), 0);
    Probe.Button_Clicked(1);
    TWordList Ids;
    Probe.Get_Checked_Ids(Ids);
    ASSERT_EQ(Ids.Count(), 2);
    EXPECT_EQ(Ids.Get(1), 11);
    EXPECT_EQ(Ids.Get(2), 13);
  }
}

TEST_F(List_Bases, TwoTitleLinesMoveTheListDownAndWrapTheTitle) {
  Check_List_Probe One(Main, 1);
  Check_List_Probe Two(Main, 2);
  EXPECT_EQ(One.Get_Check_List().y(), 56);
  EXPECT_EQ(Two.Get_Check_List().y(), 72);
  EXPECT_EQ(Two.Get_Header().y(), 52);
  EXPECT_EQ(Two.Get_Buttons().y(), Two.Get_Check_List().y() + Two.Get_Check_List().height() + 10);
  // The second line of the wrapped title holds text; one line keeps it empty.
  const auto Lit_In_Second_Line = [](Check_List_Probe& Probe) {
    // Counts bright pixels in a strip 15 high and 288 wide where the second title line falls, so
    // the wrapping is checked on the drawn picture.
    const QImage Shot = Probe.grab().toImage();
    int32_t Lit = 0;
    for (int Y = 27; Y < 42; ++Y)
      for (int X = 12; X < 300; ++X)
        if (qGray(Shot.pixel(X, Y)) > 128) ++Lit;
    return Lit;
  };
  EXPECT_GT(Lit_In_Second_Line(Two), 0);
  EXPECT_EQ(Lit_In_Second_Line(One), 0);
}

}  // namespace
