// The diplomacy report dialogs opened directly: the list-and-detail base
// through a small subclass, scores, victory conditions, treaty grid and
// history on hand-made empires and events files.
#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <memory>
#include <vector>

#include "dialogs/DlgBaseMap.h"
#include "dialogs/DlgBaseTabListDetail.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/DialogPainting.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "reports/DlgBorders.h"
#include "reports/DlgComparisons.h"
#include "reports/DlgEmpireTables.h"
#include "reports/DlgHistory.h"
#include "reports/DlgScores.h"
#include "reports/DlgTreatyGrid.h"
#include "reports/DlgVictoryConditions.h"
#include "interface/TextFitSupport.h"
#include "turns/HistoryFiles.h"

using galaxy_test::Set_Treaty_Both_Ways;

namespace {

// Items with names given by the test; the detail paints a white square.
class TSample_List_Detail : public TDlg_Base_Tab_List_Detail {
public:
  explicit TSample_List_Detail(QWidget* Owner) : TDlg_Base_Tab_List_Detail(Owner) { Set_Title("Sample"); }
  std::vector<std::pair<int32_t, std::string>> Items;
  std::vector<int32_t> Detail_Calls;

protected:
  void Fill_Items() override {
    // Emptying the list first makes a second fill replace the ids instead of adding to them: after
    // {7, 3, 9} and then {7, 3} it holds two.
    Item_Ids.Clear();
    for (const auto& Item : Items) Item_Ids.Add(static_cast<uint16_t>(Item.first));
  }
  // Text is left as it came when the id is not among the items.
  void Get_Item_Name(int32_t Id, std::string& Text) override {
    for (const auto& Item : Items)
      if (Item.first == Id) Text = Item.second;
  }
  void Draw_Detail(TBitmap& Bitmap, int32_t Id, bool&, const TRect& Rect) override {
    // The calls are recorded in order, so a test can tell which item was painted last, or that
    // none was.
    Detail_Calls.push_back(Id);
    Bitmap.Canvas().Brush = TBrush{Colours::White, TBrush_Style::Solid};
    Bitmap.Canvas().Fill_Rect(Bounds(Rect.Left, Rect.Top, 10, 10));
  }
};

// Empires, systems, objects, options and victory conditions come back as they were.
class DiplomacyReportsTest : public TPicture_Test {
protected:
  // The old values are saved after the base is set up and before anything is reset. Each test then
  // starts with no systems, no space objects, default victory conditions and the date 24010.
  void SetUp() override {
    TPicture_Test::SetUp();
    Saved_Options = std::make_unique<TGame_Options>();
    // The options are copied whole, so a test may change any of them without naming it here.
    Saved_Options->Assign(Game_Options());
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    Saved_Date = Game_Date;
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Victory_Conditions();
    Game_Date = 24010;
  }
  // The base is torn down last, the reverse of SetUp, after the globals have their old values
  // again.
  void TearDown() override {
    Reset_Empires();
    Reset_System_List();
    Reset_Space_Object_List();
    Reset_Victory_Conditions();
    Game_Options().Assign(*Saved_Options);
    Current_Player = Saved_Player;
    Empire_Count = Saved_Count;
    Game_Date = Saved_Date;
    TPicture_Test::TearDown();
  }

  // N empires, the player P, every pair known to each other with treaty None.
  static void Make_Empires(int32_t N, uint8_t Player) {
    // Create_Test_Empires alone leaves the empires strangers to each other; setting the treaty
    // None for each pair is what makes them known. A test that needs strangers calls it directly.
    galaxy_test::Create_Test_Empires(N);
    for (int32_t A = 1; A <= N; ++A)
      for (int32_t B = A + 1; B <= N; ++B)
        Set_Treaty_Both_Ways(static_cast<uint8_t>(A), static_cast<uint8_t>(B), Treaty_None);
    // Each empire gets its own colour, as tests look for an empire by its pixels: empire 1 is
    // 0x0A0A40 and empire 14 is 0x8C8C40. The steps do not carry into the next byte for the
    // numbers used here.
    for (int32_t P = 1; P <= N; ++P) Empires()[P]->Set_Color(0x000040u + static_cast<TColour>(P) * 0x0A0A00u);
    Current_Player = Player;
  }

  std::unique_ptr<TGame_Options> Saved_Options;
  uint8_t Saved_Player = 0;
  uint8_t Saved_Count = 0;
  int32_t Saved_Date = 0;
};

// --- base ---------------------------------------------------------------------------------

TEST_F(DiplomacyReportsTest, BaseSelectsTheFirstItemAndKeepsItForAnUnlistedId) {
  TSample_List_Detail Dialog(nullptr);
  Dialog.Items = {{7, "Seven"}, {3, "Three"}, {9, "Nine"}};
  Dialog.Refresh_Items();
  // The first item is the first one given, not the lowest id: 7 stands before 3.
  EXPECT_EQ(Dialog.Get_Current_Item(), 7);
  EXPECT_EQ(Dialog.Detail_Calls.back(), 7);
  Dialog.Select_Item(9, 0);
  EXPECT_EQ(Dialog.Get_Current_Item(), 9);
  // Item 9 is current when it leaves the list. After the refresh, and even after asking for 9
  // again, the selection must rest on an id that is still listed.
  Dialog.Items = {{7, "Seven"}, {3, "Three"}};
  Dialog.Refresh_Items();
  Dialog.Select_Item(9, 0);
  EXPECT_EQ(Dialog.Get_Current_Item(), 7);
  // Left click on the second row selects it, a right click on the first does not.
  TOrqList& List = Dialog.Get_Item_List();
  // With rows of 16 pixels, y 24 is the middle of the second row, which holds item 3.
  Dialog.Item_Mouse_Down(TMouse_Button::Left, 30, 16 + 8);
  EXPECT_EQ(Dialog.Get_Current_Item(), 3);
  Dialog.Item_Mouse_Down(TMouse_Button::Right, 30, 4);
  EXPECT_EQ(Dialog.Get_Current_Item(), 3);
  EXPECT_EQ(List.Get_Top_Row(), 0);
}

TEST_F(DiplomacyReportsTest, BaseWithNoItemsShowsOnlyTheFrame) {
  TSample_List_Detail Dialog(nullptr);
  Dialog.Refresh_Items();
  // 0 means that no item is selected. It must stay 0 after the click below as well, since there is
  // no row under the mouse.
  EXPECT_EQ(Dialog.Get_Current_Item(), 0);
  EXPECT_TRUE(Dialog.Detail_Calls.empty());
  Dialog.Item_Mouse_Down(TMouse_Button::Left, 30, 4);
  EXPECT_EQ(Dialog.Get_Current_Item(), 0);
  const TCanvas& Detail = Dialog.Get_Detail_Box().Canvas();
  // The frame is drawn without any item: light at the left edge and black inside, with no call to
  // Draw_Detail.
  EXPECT_EQ(Detail.Get_Pixel(0, 100), Frame_Colours::Light);
  EXPECT_EQ(Detail.Get_Pixel(5, 5), Colours::Black);
  EXPECT_EQ(Detail.Get_Pixel(140, 200), Colours::Black);
}

TEST_F(DiplomacyReportsTest, BaseRowsGrowWithWrappedNames) {
  TSample_List_Detail Dialog(nullptr);
  Dialog.Items = {{1, "Short"},
                  {2, "A very long name of an item that cannot fit on one line of the list and wraps twice over"}};
  Dialog.Refresh_Items();
  const TSpecialDrawGrid& Grid = *Dialog.Get_Item_List().Grid();
  EXPECT_GT(Grid.RowHeights(1), Grid.RowHeights(0));
  // Two pixels of a row's height are taken as padding around its text. For a one-line row of 16,
  // two lines of text need at least 2 * 14 = 28.
  EXPECT_GE(Grid.RowHeights(1), 2 * (Grid.RowHeights(0) - 2));
}

TEST_F(DiplomacyReportsTest, BaseSubListShortensTheDetailAndTheMemoStaysInFront) {
  TSample_List_Detail Dialog(nullptr);
  Dialog.Items = {{1, "One"}};
  Dialog.Refresh_Items();
  EXPECT_EQ(Dialog.Get_Detail_Box().height(), 405);
  // The dialog is never shown, so isVisible would be false for all its children. isVisibleTo asks
  // whether the child would appear if the dialog did.
  EXPECT_FALSE(Dialog.Get_Sub_List().isVisibleTo(&Dialog));
  Dialog.Show_Sub_List(true);
  // The sub list takes 405 - 250 = 155 pixels from the detail, and hiding it must give them all
  // back.
  EXPECT_EQ(Dialog.Get_Detail_Box().height(), 250);
  EXPECT_TRUE(Dialog.Get_Sub_List().isVisibleTo(&Dialog));
  Dialog.Show_Sub_List(false);
  EXPECT_EQ(Dialog.Get_Detail_Box().height(), 405);

  Dialog.Show_Memo(true);
  Dialog.Set_Memo_Text("Notes");
  // The detail is repainted while the memo is up, to prove that a redraw does not bring the box in
  // front of it.
  Dialog.Redraw_Detail();
  EXPECT_TRUE(Dialog.Get_Memo().isVisibleTo(&Dialog));
  EXPECT_EQ(Dialog.Get_Memo().GetText(), "Notes");
  const QObjectList& Children = Dialog.children();
  // Qt stacks sibling widgets in the order of the children list, so a later index lies on top.
  EXPECT_GT(Children.indexOf(&Dialog.Get_Memo()), Children.indexOf(&Dialog.Get_Detail_Box()));
  // The widget under a point of the memo is the memo or one of its parts.
  const QWidget* Under = Dialog.childAt(350, 300);
  while (Under && Under != &Dialog.Get_Memo()) Under = Under->parentWidget();
  EXPECT_EQ(Under, &Dialog.Get_Memo());
  Dialog.Show_Memo(false);
  // Hiding the memo also empties it, so its text has to be set again after it is next shown.
  EXPECT_EQ(Dialog.Get_Memo().GetText(), "");
}

// --- scores -------------------------------------------------------------------------------

TEST_F(DiplomacyReportsTest, ScoreTextsAndRanks) {
  // Each value is tried with two pairs of suffixes, as the caller chooses them: the first goes
  // with thousands, the second with millions. 1500 gives 1.5K or 1.5B, and 1500000 gives 1.5M or
  // 1.5T. Small values keep the first suffix, so 0 is 0.0K.
  const std::vector<std::tuple<int32_t, std::string, std::string>> Cases = {
      {500, "0.5K", "0.5B"}, {1500, "1.5K", "1.5B"}, {1500000, "1.5M", "1.5T"}, {0, "0.0K", "0.0B"}};
  for (const auto& [Value, K, B] : Cases) {
    EXPECT_EQ(Thousands_Text(Value, "K", "M"), K) << Value;
    EXPECT_EQ(Thousands_Text(Value, "B", "T"), B) << Value;
  }
  EXPECT_EQ(Rank_Text(1), "1st");
  EXPECT_EQ(Rank_Text(2), "2nd");
  EXPECT_EQ(Rank_Text(3), "3rd");
  EXPECT_EQ(Rank_Text(4), "4th");
  // 11 ends in 1 but does not take "st", so the last digit alone cannot decide the ending.
  EXPECT_EQ(Rank_Text(11), "11th");

  const uint8_t Saved = Empire_Count;
  struct TRank_Case {
    std::vector<int32_t> Scores;
    std::vector<int32_t> Ranks;
  };
  // Equal scores share a rank and the next score takes the following number: 300, 500, 300, 100
  // rank 2, 1, 2, 3, with no gap after the tie. A score of 0 is different: it ranks as the number
  // of empires, so the three zeros among five empires are 5th, not 2nd.
  const std::vector<TRank_Case> Ranks = {{{300, 500, 300, 100}, {2, 1, 2, 3}},
                                         {{0, 50, 0, 50, 0}, {5, 1, 5, 1, 5}},
                                         {{10, 20, 30}, {3, 2, 1}}};
  for (const TRank_Case& Case : Ranks) {
    // Score_Ranks is passed no count, so the number of empires in the case goes in through the
    // global.
    Empire_Count = static_cast<uint8_t>(Case.Scores.size());
    std::array<Score_Record, Max_Empires + 1> Records{};
    // Records and ranks are indexed by player number, from 1; entry 0 belongs to nobody.
    for (size_t P = 0; P < Case.Scores.size(); ++P) Records[P + 1].Score = Case.Scores[P];
    const auto Got = Score_Ranks(Records);
    for (size_t P = 0; P < Case.Ranks.size(); ++P) EXPECT_EQ(Got[P + 1], Case.Ranks[P]) << "player " << P + 1;
  }
  Empire_Count = Saved;
}

TEST_F(DiplomacyReportsTest, ScoresShowWhomThePlayerMaySee) {
  Make_Empires(4, 2);
  // Seen from player 2, empire 3 is a partner, empire 1 is known but has no treaty, and empire 4
  // is eliminated and must not get a column in any case.
  Set_Treaty_Both_Ways(2, 3, Treaty_Non_Aggression);
  Empires()[4]->Eliminated = true;
  struct TCase {
    uint8_t Display;
    bool Over;
    std::vector<int32_t> Columns;
  };
  // Display 1 shows the player alone, 2 adds the partners and 3 shows everybody still in the game.
  // Once the game is over the limit falls away, so display 1 gives the same columns as 3.
  for (const TCase& Case : std::vector<TCase>{{1, false, {2}}, {2, false, {2, 3}}, {3, false, {1, 2, 3}},
                                             {1, true, {1, 2, 3}}}) {
    Game_Options().Score_Display = Case.Display;
    Victory_Conditions().Game_Over = Case.Over;
    TDlg_Scores Dialog(nullptr);
    std::vector<int32_t> Columns;
    // Ten columns fit on a page. An unused one answers 0 and is skipped.
    for (int32_t I = 1; I <= 10; ++I)
      if (const int32_t P = Dialog.Get_Column_Player(I)) Columns.push_back(P);
    EXPECT_EQ(Columns, Case.Columns) << int(Case.Display) << " " << Case.Over;
    EXPECT_EQ(Dialog.Get_Text(Case.Columns[0], 12), "1st");
    EXPECT_EQ(Dialog.Get_Text(4, 1), "");
  }
}

TEST_F(DiplomacyReportsTest, ScoresPageThroughMoreThanTenEmpires) {
  Make_Empires(10, 1);
  Game_Options().Score_Display = 3;
  {
    TDlg_Scores Dialog(nullptr);
    EXPECT_EQ(Dialog.Get_Selected_Tab(), 0) << "no tabs with ten empires";
  }
  Make_Empires(14, 1);
  TDlg_Scores Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Selected_Tab(), 1);
  EXPECT_EQ(Dialog.Get_Column_Player(1), 1);
  Dialog.Button_Column_Click(2);
  // Ten positions are skipped on the second page, so column 1 holds the eleventh empire. Fourteen
  // empires fill four columns there, and column 5 is empty.
  EXPECT_EQ(Dialog.Get_First_Shown(), 10);
  EXPECT_EQ(Dialog.Get_Column_Player(1), 11);
  EXPECT_EQ(Dialog.Get_Column_Player(4), 14);
  EXPECT_EQ(Dialog.Get_Column_Player(5), 0);
  Dialog.Button_Column_Click(1);
  EXPECT_EQ(Dialog.Get_Column_Player(1), 1);
}

// --- victory conditions --------------------------------------------------------------------

TEST_F(DiplomacyReportsTest, VictoryConditionsAllOffAreGreyWithoutMarks) {
  Make_Empires(3, 2);
  Game_Options().Score_Display = 3;
  TDlg_Victory_Conditions Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Column_Player(1), 2) << "the player first";
  EXPECT_EQ(Dialog.Get_Column_Player(2), 1);
  EXPECT_EQ(Dialog.Get_Column_Player(3), 3);
  // The labels of conditions that are off carry no set value. They differ from the wording used
  // once a condition is on, as in "Years passed" against "10.1 years passed".
  const std::vector<std::string> Labels = {"Score required",     "Years passed",   "Pct Score of second place player",
                                           "0% Techs required", "Years of peace", "Years until Victory Conditions apply"};
  for (int32_t K = 1; K <= 6; ++K) {
    EXPECT_FALSE(TDlg_Victory_Conditions::Is_On(K));
    EXPECT_EQ(TDlg_Victory_Conditions::Get_Label(K), Labels[K - 1]);
    for (int32_t P = 1; P <= 3; ++P) EXPECT_EQ(Dialog.Get_Mark(P, K), "");
  }
  const QImage Shot = Dialog.grab().toImage();
  // Some text of the first label in the off grey, none in the label colour.
  bool Grey = false;
  bool Label = false;
  // Row K of the table starts at y 74 + 40 * K, so the first label lies between 114 and 153, in
  // the 130 pixels from x 70.
  for (int32_t Y = 114; Y < 154; ++Y)
    for (int32_t X = 70; X < 200; ++X) {
      const TColour Colour = Ui_Test::Pixel(Shot, X, Y);
      Grey = Grey || Colour == 0x606060;
      Label = Label || Colour == Table_Colours::Label;
    }
  EXPECT_TRUE(Grey);
  EXPECT_FALSE(Label);
}

// The start delay's label, too tall for its row in the medium font, is
// drawn whole in the small one.
TEST_F(DiplomacyReportsTest, VictoryConditionsLongLabelIsDrawnWhole) {
  Make_Empires(3, 1);
  Victory_Conditions().Delay_On = true;
  // 101 turns read as "10.1 years", which makes the label wrap to more than its row can hold.
  Victory_Conditions().Delay_Turns = 101;
  const std::string Label = TDlg_Victory_Conditions::Get_Label(6);
  TBitmap Measure(10, 10);
  Set_Medium_Font(Measure.Canvas().Font);
  // This proves that the case is a real one: if the medium font fitted into the 40 pixels of the
  // row, the small font would not be needed and the check below would show nothing.
  EXPECT_GT(Get_Wrapped_Text_Height(Measure.Canvas(), Label, 130) - 2, 40);
  TDlg_Victory_Conditions Dialog(nullptr);
  // The sixth row starts at y 74 + 40 * 6 = 314. The text is expected there in the small font,
  // wrapped and set to the right.
  Text_Fit::Expect_Whole_Text(
      Dialog.grab().toImage(), Bounds(70, 74 + 40 * 6, 130, 40), Label, Table_Colours::Label,
      [](TCanvas& C) { Set_Small_Font(C.Font); },
      [&Label](TCanvas& C, const TRect& R) { Draw_Wrapped_Text_Right(C, Label, R); });
}

TEST_F(DiplomacyReportsTest, VictoryConditionsMarkWhatIsMet) {
  Make_Empires(3, 1);
  Game_Options().Score_Display = 3;
  TVictory_Conditions& V = Victory_Conditions();
  // 100 turns after 24000, or 10.0 years, which is the value the date and delay cases lie on or
  // just beyond.
  Game_Date = 24100;
  struct TCase {
    int32_t Condition;
    std::function<void(bool Met)> Set;
    std::string Label;
  };
  // Each case switches one condition on, with values that are either met or not. Reaching the
  // limit is enough: 100 turns or a peace counter of 20 earn the mark, while a limit of 101 or a
  // counter of 19 does not.
  const std::vector<TCase> Cases = {
      {1, [&](bool Met) { V.Score_On = true, V.Score_Value = Met ? 0 : 999999999; }, "Score of 999999999 required"},
      {2, [&](bool Met) { V.Date_On = true, V.Date_Value = Met ? 100 : 101; }, "10.1 years passed"},
      {3, [&](bool Met) { V.Ratio_On = true, V.Ratio_Percent = Met ? 0 : 150; }, "Score of 150% of second place player"},
      {5, [&](bool Met) { V.Peace_On = true, V.Peace_Turns = 20, V.Peace_Counter = Met ? 20 : 19; }, "2.0 years of peace"},
      {6, [&](bool Met) { V.Delay_On = true, V.Delay_Turns = Met ? 100 : 101; }, "10.1 years until Victory Conditions apply"},
  };
  for (const TCase& Case : Cases)
    for (bool Met : {true, false}) {
      // The reset switches off the condition of the round before, so a mark can come from this
      // case alone.
      Reset_Victory_Conditions();
      Case.Set(Met);
      EXPECT_TRUE(TDlg_Victory_Conditions::Is_On(Case.Condition));
      TDlg_Victory_Conditions Dialog(nullptr);
      // The expected labels are written with the values of the unmet round; in the met round most
      // of the numbers differ.
      if (!Met) {
        EXPECT_EQ(TDlg_Victory_Conditions::Get_Label(Case.Condition), Case.Label);
      }
      for (int32_t P = 1; P <= 3; ++P)
        EXPECT_EQ(Dialog.Get_Mark(P, Case.Condition), Met ? "X" : "") << Case.Condition << " " << P;
    }
}

TEST_F(DiplomacyReportsTest, VictoryConditionsMarkOnlyScoresThePlayerMaySee) {
  Make_Empires(3, 3);
  Set_Treaty_Both_Ways(3, 1, Treaty_Non_Aggression);
  Victory_Conditions().Score_On = true;
  // A score of 0 is met by all three empires, so a missing mark can be due only to what the player
  // may see.
  Victory_Conditions().Score_Value = 0;
  Game_Options().Score_Display = 2;
  {
    TDlg_Victory_Conditions Dialog(nullptr);
    EXPECT_EQ(Dialog.Get_Mark(3, 1), "X");
    EXPECT_EQ(Dialog.Get_Mark(1, 1), "X");
    EXPECT_EQ(Dialog.Get_Mark(2, 1), "");
  }
  // With display 1 even the partner's mark disappears and the player's own stays.
  Game_Options().Score_Display = 1;
  TDlg_Victory_Conditions Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Mark(3, 1), "X");
  EXPECT_EQ(Dialog.Get_Mark(1, 1), "");
}

// --- treaty grid -----------------------------------------------------------------------------

TEST_F(DiplomacyReportsTest, TreatyGridOfAPlayerWhoKnowsNobody) {
  // Make_Empires is left out on purpose here, as it would make the empires known to each other.
  // The grid then lists the player alone.
  galaxy_test::Create_Test_Empires(3);
  Current_Player = 2;
  TDlg_Treaty_Grid Dialog(nullptr);
  ASSERT_EQ(Dialog.Get_Empires().Count(), 1);
  const QImage Shot = Dialog.grab().toImage();
  // The grid's corner is at (31, 41), with columns 38 wide and rows 20 high after the headings.
  // Cell (1, 1) thus starts at (69, 61), and the point tested is (79, 71). One column further
  // right there is no empire, so the background stays black.
  EXPECT_EQ(Ui_Test::Pixel(Shot, 31 + 38 + 10, 41 + 20 + 10), 0x3B3B3Bu) << "the diagonal cell";
  EXPECT_EQ(Ui_Test::Pixel(Shot, 31 + 76 + 10, 41 + 20 + 10), Colours::Black);
  EXPECT_EQ(Dialog.Get_Cell_Text(1, 1), "");
}

TEST_F(DiplomacyReportsTest, TreatyGridCells) {
  Make_Empires(4, 1);
  Set_Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
  Set_Treaty_Both_Ways(2, 3, Treaty_War);
  Set_Treaty_Both_Ways(3, 4, Treaty_Trade_Alliance);
  // This sets one direction only: empire 1 is at War toward 4, while 4 still has None toward 1. In
  // Get_Cell_Text the column is the empire that holds the treaty and the row is the one it is held
  // toward, so (1, 4) and (4, 1) must differ.
  Empires()[1]->Politics->Set_Treaty(4, Treaty_War, false);
  TDlg_Treaty_Grid Dialog(nullptr);
  // Rows and columns: 1, 2, 3, 4.
  EXPECT_EQ(Dialog.Get_Cell_Text(2, 1), "NA");
  EXPECT_EQ(Dialog.Get_Cell_Text(1, 2), "NA");
  EXPECT_EQ(Dialog.Get_Cell_Text(3, 2), "War") << "2 is a partner";
  EXPECT_EQ(Dialog.Get_Cell_Text(4, 3), "") << "neither 3 nor 4 is a partner";
  EXPECT_EQ(Dialog.Get_Cell_Text(1, 4), "War");
  EXPECT_EQ(Dialog.Get_Cell_Text(4, 1), "") << "None stays empty";
  EXPECT_EQ(Dialog.Get_Cell_Text(1, 3), "") << "None stays empty";
  EXPECT_EQ(Get_Treaty_Colour(Treaty_War), Colours::Red);
  EXPECT_EQ(Get_Treaty_Colour(Treaty_Non_Aggression), Colours::Yellow);
  EXPECT_EQ(Get_Treaty_Colour(Treaty_Partnership), Colours::Lime);
  const QImage Shot = Dialog.grab().toImage();
  bool Red = false;
  // Row 4 starts at y 41 + 4 * 20 = 121 and column 1 at x 69, so this area takes in the cell of
  // empire 1 toward 4.
  for (int32_t Y = 120; Y < 140; ++Y)
    for (int32_t X = 68; X < 106; ++X) Red = Red || Ui_Test::Pixel(Shot, X, Y) == Colours::Red;
  EXPECT_TRUE(Red) << "War of 1 toward 4 in red";
}

TEST_F(DiplomacyReportsTest, TreatyGridPagesColumnsButNotRows) {
  Make_Empires(13, 5);
  TDlg_Treaty_Grid Dialog(nullptr);
  ASSERT_EQ(Dialog.Get_Empires().Count(), 13);
  // The player comes first and the others follow in ascending order: 5, 1, 2, 3, 4, 6 and so on.
  // From 6 upwards an empire's position equals its number.
  EXPECT_EQ(Dialog.Get_Empires().Get(1), 5);
  // The treaty is made after the dialog was built, so the cell text has to come from the current
  // treaties and not from a copy.
  Set_Treaty_Both_Ways(5, 12, Treaty_Partnership);
  EXPECT_EQ(Dialog.Get_Cell_Text(1, 12), "P") << "the player's column toward row 12, empire 12";
  Dialog.Button_Column_Click(2);
  EXPECT_EQ(Dialog.Get_First_Shown(), 10);
  // Column 2 is position 12, empire 12; row 1 is the player.
  EXPECT_EQ(Dialog.Get_Cell_Text(2, 1), "P");
  // On the second page column 2 is position 12, and row 12 is still position 12. This is empire 12
  // against itself, the empty diagonal.
  EXPECT_EQ(Dialog.Get_Cell_Text(2, 12), "");
}

// --- history ------------------------------------------------------------------------------

class DiplomacyHistoryTest : public DiplomacyReportsTest {
protected:
  void Write_Events(uint8_t Player, const std::vector<std::tuple<int32_t, uint8_t, std::string>>& Events) {
    // The stream closes when the method returns, so the file is complete before a test opens the
    // dialog.
    std::ofstream Out(Disk_Path(History_Events_File(Player)));
    for (const auto& [Date, Empire, Text] : Events) Out << History_Event_Line(Date, Empire, Text) << "\n";
  }
  // The events list's rows: headings as text, events as "#" and their position.
  static std::vector<std::string> Rows(const TDlg_History& Dialog) {
    const TOrqGroupList& List = Dialog.Get_Events_List();
    std::vector<std::string> Result;
    for (int32_t I = 1; I <= List.Row_Ids.Count(); ++I) {
      const int32_t Id = List.Row_Ids.Get(I);
      // Ids from Group_Heading_Base upwards are headings, counted from 1: base + 1 is Headings[0].
      // Lower ids are the events' positions in the file, also from 1.
      Result.push_back(Id >= Group_Heading_Base ? List.Headings[Id - Group_Heading_Base - 1] : "#" + std::to_string(Id));
    }
    return Result;
  }
  TProgram_Folder_Scope Folder;
};

TEST_F(DiplomacyHistoryTest, EmpiresAscendingWithOtherEventsLast) {
  Make_Empires(3, 1);
  // The events are out of order both by date and by empire, so the order of the items cannot come
  // from the file. Empire 0 marks an event that belongs to no empire.
  Write_Events(1, {{24015, 3, "Met Empire 3"}, {24350, 3, "Treaty with Empire 3"}, {24020, 0, "A nova"},
                   {24030, 2, "Met Empire 2"}});
  TDlg_History Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Item_Ids().Count(), 3);
  EXPECT_EQ(Dialog.Get_Item_Ids().Get(1), 2);
  EXPECT_EQ(Dialog.Get_Item_Ids().Get(2), 3);
  EXPECT_EQ(Dialog.Get_Item_Ids().Get(3), TDlg_History::Other_Events_Item);
  EXPECT_EQ(Dialog.Get_Current_Item(), 2);
  // Dates are in tenths of a year: 24030 is 2403.0 and falls into the first decade. The event is
  // the fourth line of the file, hence "#4".
  EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"2400 - 2409", "#4"}));
  Dialog.Select_Item(3, 0);
  // Decades without events between two events still get their headings, here 2410 and 2420.
  EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"2400 - 2409", "#1", "2410 - 2419", "2420 - 2429",
                                                    "2430 - 2439", "#2"}));
  Dialog.Select_Item(TDlg_History::Other_Events_Item, 0);
  EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"2400 - 2409", "#3"}));
  std::string Name;
  EXPECT_EQ(TDlg_History::Decade_Heading(24000), "2400 - 2409");
}

TEST_F(DiplomacyHistoryTest, WithoutAFileBothListsAreEmpty) {
  Make_Empires(2, 2);
  Game_Date = 24137;
  TDlg_History Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Item_Ids().Count(), 0);
  EXPECT_EQ(Dialog.Get_Current_Item(), 0);
  EXPECT_EQ(Dialog.Get_Events_List().Row_Ids.Count(), 0);
  // isHidden is true for a child that was hidden itself. It does not turn true merely because the
  // dialog is not shown.
  EXPECT_TRUE(Dialog.Get_Detail_Box().isHidden());
  const QImage Shot = Dialog.grab().toImage();
  bool Date_Drawn = false;
  for (int32_t Y = 40; Y < 55; ++Y)
    for (int32_t X = 530; X < 575; ++X) Date_Drawn = Date_Drawn || Ui_Test::Pixel(Shot, X, Y) == Colours::White;
  EXPECT_TRUE(Date_Drawn) << "the game date, " << Tenths_Text(Game_Date);
}

// --- comparisons ---------------------------------------------------------------------------

TEST_F(DiplomacyReportsTest, ChartAxisMaxima) {
  // The axis is the largest value rounded up to one digit followed by zeros, and at least 10: 350
  // gives 400 and 1234567 gives 2000000. A value that is already round, such as 10 or 1000000,
  // stays as it is.
  const std::vector<std::pair<int32_t, int32_t>> Cases = {{0, 10},     {7, 10},     {10, 10},       {15, 20},
                                                          {95, 100},   {350, 400},  {99999, 100000}, {999999, 1000000},
                                                          {1234567, 2000000}, {1000000, 1000000}};
  for (const auto& [Largest, Axis] : Cases) EXPECT_EQ(Chart_Axis_Maximum(Largest), Axis) << Largest;
}

class DiplomacyComparisonsTest : public DiplomacyHistoryTest {
protected:
  // Turns of records: Values[turn][player - 1] is the total score, -1 for no record.
  void Write_Stats(uint8_t Player, const std::vector<std::vector<int32_t>>& Values) {
    std::ofstream Out(Disk_Path(History_Stats_File(Player)));
    const int32_t Saved = Game_Date;
    for (size_t T = 0; T < Values.size(); ++T) {
      // History_Stats_Line takes no date as an argument, so the global date is moved to each turn,
      // from 24001, and put back after the last.
      Game_Date = 24001 + static_cast<int32_t>(T);
      for (size_t P = 0; P < Values[T].size(); ++P) {
        if (Values[T][P] < 0) continue;
        Score_Record Record;
        Record.Player = static_cast<uint8_t>(P + 1);
        Record.Score = Values[T][P];
        Out << History_Stats_Line(Record) << "\n";
      }
    }
    Game_Date = Saved;
  }
  static TColour Chart_Pixel(const TDlg_Comparisons& Dialog, int32_t X, int32_t Y) {
    return Dialog.Get_Chart().Canvas().Get_Pixel(X, Y);
  }
  // The colour within a pixel of (X, Y).
  static bool Near(const TDlg_Comparisons& Dialog, int32_t X, int32_t Y, TColour Colour) {
    // A neighbouring pixel counts as well, since rounding may shift a slanting line by one.
    for (int32_t DY = -1; DY <= 1; ++DY)
      for (int32_t DX = -1; DX <= 1; ++DX)
        if (Chart_Pixel(Dialog, X + DX, Y + DY) == Colour) return true;
    return false;
  }
  static bool Chart_Is_Black(const TDlg_Comparisons& Dialog) {
    for (int32_t Y = 0; Y < TDlg_Comparisons::Chart_Height; Y += 3)
      for (int32_t X = 0; X < TDlg_Comparisons::Chart_Width; X += 3)
        if (Chart_Pixel(Dialog, X, Y) != Colours::Black) return false;
    return true;
  }
};

TEST_F(DiplomacyComparisonsTest, NoFileOrOneTurnLeavesTheChartBlack) {
  Make_Empires(2, 1);
  {
    TDlg_Comparisons Dialog(nullptr);
    Dialog.Draw_Chart();
    EXPECT_EQ(Dialog.Get_Turn_Count(), 0);
    EXPECT_TRUE(Chart_Is_Black(Dialog));
    // Without records the largest value is 0, which gives the smallest axis.
    EXPECT_EQ(Dialog.Get_Axis_Maximum(1), 10);
  }
  // One turn is read and counted, but a line needs a second turn to run to.
  Write_Stats(1, {{100, 50}});
  TDlg_Comparisons Dialog(nullptr);
  Dialog.Draw_Chart();
  EXPECT_EQ(Dialog.Get_Turn_Count(), 1);
  EXPECT_EQ(Dialog.Get_Check_List().Get_Count(), 2) << "the empires are listed all the same";
  EXPECT_TRUE(Chart_Is_Black(Dialog));
}

TEST_F(DiplomacyComparisonsTest, LinesStartBottomLeftAndGoWhenUnticked) {
  Make_Empires(2, 1);
  // Empire 2 has no record in the second turn: its line is bridged.
  Write_Stats(1, {{100, 350}, {200, -1}, {300, 100}});
  TDlg_Comparisons Dialog(nullptr);
  Dialog.Draw_Chart();
  ASSERT_EQ(Dialog.Get_Turn_Count(), 3);
  // The largest record is 350, which is rounded up to 400.
  EXPECT_EQ(Dialog.Get_Axis_Maximum(1), 400);
  // x step 200: turns at x 50, 250, 450; scale 336 / 400.
  const TColour One = Empire_Map_Colour(1);
  const TColour Two = Empire_Map_Colour(2);
  const TColour Start = Chart_Pixel(Dialog, 50, 358);
  EXPECT_TRUE(Start == One || Start == Two) << "both lines start at (50, 358)";
  // Empire 2, drawn last, rises at x 50 from 358 to 66 (350), empire 1 to 276 (100).
  EXPECT_TRUE(Near(Dialog, 50, 200, Two));
  // A value lies at y 360 - value * 0.84. Halfway between its 100 and 200 empire 1 stands at 150,
  // which gives 360 - 126 = 234.
  EXPECT_TRUE(Near(Dialog, 150, 234, One)) << "empire 1 towards 200";
  EXPECT_TRUE(Near(Dialog, 350, 150, One)) << "empire 1 towards 300";
  // Halfway between y 66 at x 250 and y 276 at x 450.
  EXPECT_TRUE(Near(Dialog, 350, 171, Two)) << "empire 2 bridged from (250, 66) to its 100";
  EXPECT_FALSE(Near(Dialog, 150, 66, Two)) << "nothing drawn over the missing turn";
  Dialog.Get_Check_List().Set_Checked(1, false);
  // The tick is set by code, so the handler that a click would reach is called by hand to redraw
  // the chart.
  Dialog.Get_Check_List().On_Change(1);
  EXPECT_FALSE(Near(Dialog, 150, 234, One));
  EXPECT_TRUE(Near(Dialog, 350, 171, Two));
}

// --- borders -------------------------------------------------------------------------------

class DiplomacyBordersTest : public DiplomacyReportsTest {
protected:
  // Systems at cells (10, 10) and (40, 30), explored by everyone.
  void SetUp() override {
    // The base must run first: it empties the system list, which would remove the systems added
    // below.
    DiplomacyReportsTest::SetUp();
    Make_Empires(4, 1);
    Set_Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
    // Empire 4 keeps None, so the player has one partner, one enemy and one empire without a
    // treaty.
    Set_Treaty_Both_Ways(1, 3, Treaty_War);
    const std::vector<std::pair<int32_t, int32_t>> Cells = {{10, 10}, {40, 30}};
    for (const auto& [Column, Row] : Cells) {
      const int32_t N = System_List().Append_System();
      TSystem& System = *System_List().Get_System(N);
      System.Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(Column), static_cast<uint8_t>(Row));
      for (uint8_t P = 1; P <= 4; ++P) System.Set_Explored_By(P, true);
    }
  }
  static std::vector<bool> Ticks(const TDlg_Borders& Dialog) {
    std::vector<bool> Result;
    for (int32_t I = 1; I <= Dialog.Get_Empires().Count(); ++I) Result.push_back(Dialog.Get_Check_List().Get_Checked(I));
    return Result;
  }
  // Any pixel of the system's cell in the colour.
  static bool Cell_Has(const TDlg_Borders& Dialog, int32_t Column, int32_t Row, TColour Colour) {
    // A map cell is 7 pixels square: cell (10, 10) covers 70 to 76 both ways.
    for (int32_t Y = Row * 7; Y < Row * 7 + 7; ++Y)
      for (int32_t X = Column * 7; X < Column * 7 + 7; ++X)
        if (Dialog.Get_Map().Canvas().Get_Pixel(X, Y) == Colour) return true;
    return false;
  }
};

TEST_F(DiplomacyBordersTest, ButtonsTickWhatTheyName) {
  TDlg_Borders Dialog(nullptr);
  EXPECT_EQ(Ticks(Dialog), (std::vector<bool>{true, false, false, false})) << "only the player at opening";
  Dialog.Button_Column_Click(TDlg_Borders::Id_Select_All);
  EXPECT_EQ(Ticks(Dialog), (std::vector<bool>{true, true, true, true}));
  Dialog.Button_Column_Click(TDlg_Borders::Id_Allies);
  // Each button replaces the ticks instead of adding to them. Allies keeps the player ticked along
  // with its partners, while Enemies leaves the player out.
  EXPECT_EQ(Ticks(Dialog), (std::vector<bool>{true, true, false, false}));
  Dialog.Button_Column_Click(TDlg_Borders::Id_Enemies);
  EXPECT_EQ(Ticks(Dialog), (std::vector<bool>{false, false, true, true})) << "War and None";
  Dialog.Button_Column_Click(TDlg_Borders::Id_Us);
  EXPECT_EQ(Ticks(Dialog), (std::vector<bool>{true, false, false, false}));
}

TEST_F(DiplomacyBordersTest, AClickAnywhereTogglesTheNearestClaim) {
  TSystem& Far = *System_List().Get_System(2);
  TDlg_Borders Dialog(nullptr);
  // The click falls in cell (67, 45), which is 27 columns and 15 rows from system 2 but 57 and 35
  // from system 1.
  Dialog.Get_Map().Mouse_Down(470, 320);  // far from both, nearest to (40, 30)
  EXPECT_TRUE(Far.Is_Claimed_By(1));
  // The system has to be marked as changed together with the claim.
  EXPECT_TRUE(Far.Changed);
  EXPECT_FALSE(System_List().Get_System(1)->Is_Claimed_By(1));
  Dialog.Get_Map().Mouse_Down(470, 320);
  EXPECT_FALSE(Far.Is_Claimed_By(1));
  // (71, 71) lies inside the cell of system 1; leaving the map sets the hovered number back to 0.
  Dialog.Get_Map().Mouse_Move(71, 71);
  EXPECT_EQ(Dialog.Get_Map().Get_Hovered(), 1);
  Dialog.Get_Map().Mouse_Leave();
  EXPECT_EQ(Dialog.Get_Map().Get_Hovered(), 0);
}

TEST_F(DiplomacyBordersTest, OwnClaimsShowAndAnAllysMakeThemContested) {
  TSystem& Near = *System_List().Get_System(1);
  // System 1 is claimed by both the player and its partner, system 2 by the partner alone. Claims
  // of empires that are not ticked are left off the map, so system 1 first looks uncontested.
  Near.Set_Claimed_By(1, true);
  Near.Set_Claimed_By(2, true);
  System_List().Get_System(2)->Set_Claimed_By(2, true);
  TDlg_Borders Dialog(nullptr);
  Dialog.Draw_Map();
  EXPECT_TRUE(Cell_Has(Dialog, 10, 10, Empire_Map_Colour(1))) << "own claim only";
  EXPECT_FALSE(Cell_Has(Dialog, 10, 10, Colours::Yellow));
  EXPECT_FALSE(Cell_Has(Dialog, 40, 30, Empire_Map_Colour(2))) << "the ally is not ticked";
  // Draw_Map is not called again, so the button itself has to redraw the map with the partner's
  // claims.
  Dialog.Button_Column_Click(TDlg_Borders::Id_Allies);
  EXPECT_TRUE(Cell_Has(Dialog, 10, 10, Colours::Yellow)) << "contested";
  EXPECT_TRUE(Cell_Has(Dialog, 40, 30, Empire_Map_Colour(2)));
}

}  // namespace
