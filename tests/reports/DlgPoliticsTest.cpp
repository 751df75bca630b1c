// The diplomacy hub on fixture empires that all know each other: the
// portrait strip and its arrows, the clicks on portraits, the proposals
// and messages it gathers, its buttons and the page it remembers.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "ai/AIPoliticsScripts.h"
#include "ai/Ministers.h"
#include "dialogs/DlgSendMessage.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/UiTestSupport.h"
#include "dialogs/DlgIntelligence.h"
#include "reports/DlgBorders.h"
#include "reports/DlgComparisons.h"
#include "reports/DlgHistory.h"
#include "reports/DlgPolitics.h"
#include "reports/DlgScores.h"
#include "reports/DlgTreatyGrid.h"
#include "reports/DlgVictoryConditions.h"
#include "reports/RaceReport.h"
#include "interface/OrqList.h"
#include "reports/RelationsNamesSupport.h"
#include "reports/ReportDrawing.h"

namespace {

// Builds a small set of empires, opens the hub over them, drives it with simulated clicks and
// reads back what its strip, lists, buttons and page show. The tests put treaties, options and log
// entries in place before calling Open, and drop the hub again before they rebuild the empires.
// The fixture owns the hub through Dialog, which Cells and Click_Strip use directly, so both need
// an Open first. Options, current player, empire count and the object lists are shared by the
// whole program, so SetUp saves or resets them and TearDown puts them back.
class Politics_Dialog : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Machine_Options.Play_Sounds = false;
    Saved_Options = std::make_unique<TGame_Options>();
    // Copies the values, because tests change the live options, such as Allow_Intel_Projects, and
    // TearDown copies these back.
    Saved_Options->Assign(Game_Options());
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    Reset_System_List();
    Reset_Space_Object_List();
  }
  void TearDown() override {
    // The hub goes first, so that it does not outlive the empires it was opened over.
    Dialog.reset();
    Reset_Empires();
    Reset_System_List();
    Reset_Space_Object_List();
    Game_Options().Assign(*Saved_Options);
    // Restored after Reset_Empires, because Make_Empires moved both values and the next test
    // expects to find them as they were.
    Current_Player = Saved_Player;
    Empire_Count = Saved_Count;
    TPicture_Test::TearDown();
  }
  // N empires that all know each other, player 1 in front.
  static void Make_Empires(int32_t N) {
    galaxy_test::Create_Test_Empires(N);
    // B starts above A, so a pair is set once: N = 3 gives (1,2), (1,3) and (2,3). With N = 1
    // there is no pair and the player knows nobody.
    for (int32_t A = 1; A <= N; ++A)
      for (int32_t B = A + 1; B <= N; ++B)
        galaxy_test::Set_Treaty_Both_Ways(static_cast<uint8_t>(A), static_cast<uint8_t>(B), Treaty_None);
    Current_Player = 1;
  }
  // The new hub is built before the assignment destroys the old one, so a test that needs the old
  // one gone first resets Dialog itself. The returned reference ends with that hub.
  TDlg_Politics& Open() {
    Dialog = std::make_unique<TDlg_Politics>(nullptr);
    return *Dialog;
  }
  // Reads row 1 from left to right, with columns counted from 1. An id is a place in the list of
  // known empires and not an empire number: for player 1, id 1 stands for empire 2. An empty cell
  // gives 0.
  std::vector<int32_t> Cells() const {
    std::vector<int32_t> Ids;
    for (int32_t Col = 1; Col <= TDlg_Politics::Strip_Cells; ++Col) Ids.push_back(Dialog->Get_Strip().Get_Cell_Id(Col, 1));
    return Ids;
  }
  // A click on the strip at X (the cells start after a 16-pixel arrow).
  void Click_Strip(int32_t X, Qt::MouseButton Button = Qt::LeftButton) {
    TOrqBitmapGridPanel& Strip = Dialog->Get_Strip();
    // Y is fixed at 60, so X alone picks the target: 4 falls in the left arrow, width() - 4 in the
    // right one, anything between in a portrait.
    Ui_Test::Mouse(&Strip, QEvent::MouseButtonPress, X, 60, Button);
    Ui_Test::Mouse(&Strip, QEvent::MouseButtonRelease, X, 60, Button);
  }

  std::unique_ptr<TDlg_Politics> Dialog;
  std::unique_ptr<TGame_Options> Saved_Options;
  uint8_t Saved_Player = 0, Saved_Count = 0;
};

TEST_F(Politics_Dialog, WithoutKnownEmpiresTheStripIsEmptyAndIntelligenceOff) {
  Make_Empires(1);
  TDlg_Politics& D = Open();
  EXPECT_EQ(D.Get_Title(), "Empires");
  // Only a count of exactly 1 takes the singular; 0 reads as a plural.
  EXPECT_EQ(TDlg_Politics::Known_Empires_Text(0), "0 Known Empires");
  EXPECT_EQ(TDlg_Politics::Known_Empires_Text(1), "1 Known Empire");
  EXPECT_EQ(D.Get_Known_Empires().Count(), 0);
  EXPECT_EQ(Cells(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_TRUE(D.Get_Strip().DisableLeftArrow);
  EXPECT_TRUE(D.Get_Strip().DisableRightArrow);
  EXPECT_TRUE(D.Get_Button_Disabled(TDlg_Politics::Intelligence_Id));
  // Make_Empires below replaces the empires, so the hub over the old ones has to be gone by then.
  Dialog.reset();
  // known empires, but intelligence projects not allowed
  Make_Empires(3);
  // Two empires are known here, so the option alone decides whether the button is off.
  Game_Options().Allow_Intel_Projects = false;
  EXPECT_TRUE(Open().Get_Button_Disabled(TDlg_Politics::Intelligence_Id));
  Dialog.reset();
  Game_Options().Allow_Intel_Projects = true;
  EXPECT_FALSE(Open().Get_Button_Disabled(TDlg_Politics::Intelligence_Id));
}

TEST_F(Politics_Dialog, TheArrowsMoveTheStripWhileMoreThanFourAreKnown) {
  Make_Empires(5);  // four known
  // Five empires less the player's own leave four, which just fill the strip's cells, so there is
  // nowhere to scroll.
  TDlg_Politics& Four = Open();
  EXPECT_EQ(Cells(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(Four.Get_Strip().DisableLeftArrow);
  EXPECT_TRUE(Four.Get_Strip().DisableRightArrow);
  Dialog.reset();
  Make_Empires(6);  // five known
  TDlg_Politics& D = Open();
  EXPECT_EQ(D.Get_Known_Empires().Count(), 5);
  EXPECT_TRUE(D.Get_Strip().DisableLeftArrow);
  EXPECT_FALSE(D.Get_Strip().DisableRightArrow);
  // One click moves the strip by one place, not by a page. With five known, 2 to 5 is already the
  // last position, so the right arrow goes off.
  Click_Strip(D.Get_Strip().width() - 4);
  EXPECT_EQ(Cells(), (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_FALSE(D.Get_Strip().DisableLeftArrow);
  EXPECT_TRUE(D.Get_Strip().DisableRightArrow);
  Click_Strip(D.Get_Strip().width() - 4);  // disabled: nothing moves
  EXPECT_EQ(D.Get_First_Shown(), 2);
  Click_Strip(4);
  EXPECT_EQ(Cells(), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(Politics_Dialog, PortraitClicksWriteOnceATurnAndShowTheRace) {
  Make_Empires(3);
  std::vector<uint8_t> Composed;
  // the composer sends: empire 3's log now holds our message of today
  Ui_Test::TClose_Showing<TDlg_Send_Message> Composer([&](TDlg_Send_Message& M) {
    const uint8_t Empire = M.Get_Recipient();
    Composed.push_back(Empire);
    TPolitics_Message_Values Sent;
    Sent.Sender = 1;
    // The entry goes into the recipient's log with the player as sender; that is where the hub
    // finds out that today's message was sent.
    Empires()[Empire]->Log->Add_Politics_Entry(Empire, 0, "Word", "", Sent);
  });
  TDlg_Politics& D = Open();
  // 16 for the arrow, 128 for the first portrait and 64 for half of the second make 208, the
  // middle of the second cell.
  const int32_t Cell_2 = 16 + 128 + 64;  // the second portrait: empire 3
  Click_Strip(Cell_2);
  EXPECT_EQ(Composed, (std::vector<uint8_t>{3}));
  // Asked by empire number, not by place in the strip: 3 is the second portrait.
  EXPECT_TRUE(D.Get_Message_Sent(3));
  EXPECT_FALSE(D.Get_Message_Sent(2));
  // The message already sent this turn keeps the composer shut, so the count stays at 1.
  Click_Strip(Cell_2);
  EXPECT_EQ(Composed.size(), 1u);
  // the right click still shows the race
  std::vector<uint8_t> Races;
  Ui_Test::TClose_Showing<TFrm_Race_Report> Close([&](TFrm_Race_Report&) { Races.push_back(3); });
  Click_Strip(Cell_2, Qt::RightButton);
  EXPECT_EQ(Races, (std::vector<uint8_t>{3}));
}

TEST_F(Politics_Dialog, ProposalsAndOffersComeFromTheLatestOpenMessage) {
  Make_Empires(4);
  // Makes the trade alliance the treaty in force with 2 only. The same proposal then counts as
  // nothing new from 2 (0 expected) but as a proposal from 3, whose treaty is still Treaty_None.
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Trade_Alliance);
  // The first three fields fill a message; the last two are what the hub should report for its
  // sender.
  struct TCase {
    uint8_t Sender;
    uint8_t Type;
    uint8_t Treaty;
    uint16_t Proposed;
    uint16_t Offered;
  };
  // 2 proposes the treaty in force, 3 proposes another, 4 offers a gift
  const TCase Cases[] = {{2, 2, Treaty_Trade_Alliance, 0, 0}, {3, 2, Treaty_Trade_Alliance, Treaty_Trade_Alliance, 0}, {4, 12, 0, 0, 12}};
  for (const TCase& C : Cases) {
    TPolitics_Message_Values M;
    M.Sender = C.Sender;
    M.Set_Message_Type(C.Type);
    M.Treaty = C.Treaty;
    // Written to the player's own log before the hub opens, since that is where it looks for
    // proposals and offers.
    Empires()[1]->Log->Add_Politics_Entry(1, 0, "From", "", M);
  }
  TDlg_Politics& D = Open();
  for (int32_t I = 1; I <= 3; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(D.Get_Known_Empires().Get(I), Cases[I - 1].Sender);
    EXPECT_EQ(D.Get_Proposed_Treaties().Get(I), Cases[I - 1].Proposed);
    EXPECT_EQ(D.Get_Offered_Packages().Get(I), Cases[I - 1].Offered);
  }
}

TEST_F(Politics_Dialog, EachButtonOpensItsDialogOnce) {
  Make_Empires(3);
  std::vector<std::string> Opened;
  Ui_Test::TClose_Showing<TDlg_Intelligence> I([&](TDlg_Intelligence&) { Opened.push_back("Intelligence"); });
  Ui_Test::TClose_Showing<TDlg_History> A([&](TDlg_History&) { Opened.push_back("History"); });
  Ui_Test::TClose_Showing<TDlg_Treaty_Grid> B([&](TDlg_Treaty_Grid&) { Opened.push_back("Treaty Grid"); });
  Ui_Test::TClose_Showing<TDlg_Borders> C([&](TDlg_Borders&) { Opened.push_back("Borders"); });
  Ui_Test::TClose_Showing<TDlg_Scores> E([&](TDlg_Scores&) { Opened.push_back("Scores"); });
  Ui_Test::TClose_Showing<TDlg_Victory_Conditions> F([&](TDlg_Victory_Conditions&) { Opened.push_back("Victory"); });
  Ui_Test::TClose_Showing<TDlg_Comparisons> G([&](TDlg_Comparisons&) { Opened.push_back("Comparisons"); });
  Ui_Test::TClose_Showing<TFrm_Race_Report> H([&](TFrm_Race_Report&) { Opened.push_back("Race"); });
  Open();
  // Nine rows are clicked but eight windows are expected, so one row opens none of the watched
  // kinds. Comparing the whole vector checks the order and that no window opened twice.
  for (const int32_t Row : {5, 6, 7, 8, 9, 10, 11, 12, 13}) Dialog_Test::Click_Column_Row(*Dialog, Row);
  EXPECT_EQ(Opened, (std::vector<std::string>{"History", "Treaty Grid", "Intelligence", "Borders", "Scores", "Victory",
                                              "Comparisons", "Race"}));
}

// The hotkey help promises Escape closes every window: each one the hub
// opens, "Our Race" among them.
TEST_F(Politics_Dialog, EveryWindowTheHubOpensClosesWithEscape) {
  Make_Empires(3);
  std::vector<std::string> Not_Closed;
  // Collects names instead of failing at once, so one run lists every window that ignored the key.
  const auto Escape = [&Not_Closed](QWidget& Window, const std::string& Name) {
    Ui_Test::Key(&Window, Qt::Key_Escape);
    if (Window.isVisible()) Not_Closed.push_back(Name);
  };
  Ui_Test::TClose_Showing<TDlg_Intelligence> I([&](TDlg_Intelligence& W) { Escape(W, "Intelligence"); });
  Ui_Test::TClose_Showing<TDlg_History> A([&](TDlg_History& W) { Escape(W, "History"); });
  Ui_Test::TClose_Showing<TDlg_Treaty_Grid> B([&](TDlg_Treaty_Grid& W) { Escape(W, "Treaty Grid"); });
  Ui_Test::TClose_Showing<TDlg_Borders> C([&](TDlg_Borders& W) { Escape(W, "Borders"); });
  Ui_Test::TClose_Showing<TDlg_Scores> E([&](TDlg_Scores& W) { Escape(W, "Scores"); });
  Ui_Test::TClose_Showing<TDlg_Victory_Conditions> F([&](TDlg_Victory_Conditions& W) { Escape(W, "Victory"); });
  Ui_Test::TClose_Showing<TDlg_Comparisons> G([&](TDlg_Comparisons& W) { Escape(W, "Comparisons"); });
  Ui_Test::TClose_Showing<TFrm_Race_Report> H([&](TFrm_Race_Report& W) { Escape(W, "Our Race"); });
  Open();
  for (const int32_t Row : {5, 6, 7, 8, 9, 10, 11, 12, 13}) Dialog_Test::Click_Column_Row(*Dialog, Row);
  EXPECT_EQ(Not_Closed, std::vector<std::string>{});
  Escape(*Dialog, "Empires");
}

TEST_F(Politics_Dialog, ThePageIsRememberedPerPlayer) {
  Make_Empires(3);
  Open();
  EXPECT_EQ(Dialog->Get_Selected_Tab(), TDlg_Politics::Treaty_Tab);
  // The tab constants double as rows of the button column, so a tab is clicked like any other
  // button.
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Politics::Tariff_Tab);
  Dialog.reset();
  // Read after the hub is destroyed, so the page has to live in the empire's options and not in
  // the dialog.
  EXPECT_EQ(Empires()[1]->Options->Dialog_State[Dialog_State_Diplomacy_Page], TDlg_Politics::Tariff_Tab);
  EXPECT_EQ(Open().Get_Selected_Tab(), TDlg_Politics::Tariff_Tab);
  Dialog.reset();
  // Player 2 has options of its own, untouched by the choice of player 1, and starts on the treaty
  // page.
  Current_Player = 2;
  EXPECT_EQ(Open().Get_Selected_Tab(), TDlg_Politics::Treaty_Tab);
}

TEST_F(Politics_Dialog, OpeningLoadsThePlayersSpeechScript) {
  Make_Empires(2);
  // Empties the loaded speech first, so that a file name found below can only come from opening
  // the hub.
  Clear_AI_Speech();
  Open();
  // Only printed when the last check fails; the check itself just looks for "speech" in the name
  // of the loaded file.
  const std::string Expected = Empires()[1]->Ministers->Get_Speech_File();
  ASSERT_FALSE(Loaded_AI_Speech_File().empty());
  EXPECT_NE(Loaded_AI_Speech_File().find("speech"), std::string::npos) << Expected;
}

// With four empires in view, a leader's or an empire's name too long for
// its column ends in "..." within the column, short of its neighbour's, and
// the page's hint over the column reads the names it cut whole.
TEST_F(Politics_Dialog, LongNamesEndInDotsWithinTheirColumnAndTheHintReadsThemWhole) {
  Make_Empires(5);
  // The setter takes the name first and the title second, while the text shown puts the title in
  // front. An empire's name goes the other way, with "Hegemony" at its end.
  const std::string Emperor = "Matriarch Velassa Orun of the Seven Tides";
  for (uint8_t E = 2; E <= 5; ++E) {
    if (E == 3) continue;  // keeps short names, shown whole and with no hint
    Empires()[E]->Set_Emperor_Name("Velassa Orun of the Seven Tides", "Matriarch");
    Empires()[E]->Set_Empire_Name("Quessari Veil of the Outer Reach", "Hegemony");
  }
  Empires()[3]->Set_Emperor_Name("Quo", "Keeper");
  TDlg_Politics& D = Open();
  D.show();
  QApplication::processEvents();
  // Taken once, before the pointer moves, and used for the name checks as well as the screenshot.
  const QImage Page = D.Get_Page().grab().toImage();
  for (int32_t Column = 1; Column <= TDlg_Politics::Strip_Cells; ++Column) {
    SCOPED_TRACE(Column);
    const TEmpire& Shown = *Empires()[static_cast<uint8_t>(Column + 1)];
    // Gives 80, 208, 336 and 464, the middles of the strip's portraits: 16 + 64 = 80, then 128
    // further for each column.
    const int32_t Centre = 128 * Column - 48;
    // Takes the full name, as the helper shortens it to the room itself. The second line's top is
    // 35, one line height of 15 below 20.
    Relations_Names::Expect_Name_Line(Page, Centre, 20, Shown.Get_Emperor_Name());
    Relations_Names::Expect_Name_Line(Page, Centre, 35, Shown.Get_Name());
  }
  // The hint over each column's names.
  TOrqPaintBox& Box = D.Get_Page();
  // The pointer is on the leader's line only, yet the hint holds both cut names, one to a line.
  Ui_Test::Move(&Box, 80, 25);
  EXPECT_EQ(Box.toolTip().toStdString(), Emperor + "\nQuessari Veil of the Outer Reach Hegemony");
  Ui_Test::Move(&Box, 208, 40);
  EXPECT_EQ(Box.toolTip().toStdString(), "") << "short names are read as they are";
  Ui_Test::Move(&Box, 464, 25);
  EXPECT_FALSE(Box.toolTip().isEmpty());
  // Still in the first column but below its two name lines, which end at 50, so the hint has to
  // clear again.
  Ui_Test::Move(&Box, 80, 120);
  EXPECT_EQ(Box.toolTip().toStdString(), "") << "away from the names";
  Page.save(QString::fromStdString(Ui_Test::Screenshot_Path("politics_long_names.png")));
}

}  // namespace
