// The empire log over a hand-made log with entries of every group read
// never, today and on an earlier date, driven through its tabs and buttons.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgConstructionQueues.h"
#include "dialogs/DlgSendMessage.h"
#include "dialogs/DlgResearch.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "reports/DlgLog.h"

namespace {

// Builds a log for empire 1 entry by entry, opens the dialog on it and compares the listed
// positions, button states, detail area and saved options with what the entries should give. The
// fixture makes the galaxy, the empires and the log; its helpers append entries and return their
// positions, which the dialog uses as item ids. Opening the dialog turns a read date of 0 into the
// current date, and just the entries carrying that date are listed. State has to be set before the
// dialog is opened, since the tabs and list are ready as soon as it is constructed.
constexpr int32_t Today = 24010;

class Log_Dialog : public TPicture_Test {
protected:
  // Globals are saved before the systems and empires are made, so TearDown can put back the values
  // from before the test. Log is fetched last because it points into empire 1, which exists only
  // after Create_Test_Empires.
  void SetUp() override {
    TPicture_Test::SetUp();
    Machine_Options.Play_Sounds = false;
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    Saved_Date = Game_Date;
    Saved_System = Current_System;
    Saved_Sector = Current_Sector;
    // The one event picture the tests supply. Entries of category 58 show it, and its width of 40
    // is how a test recognises it.
    Folder.Write_Picture("pictures/events/AtMaxUnits.bmp", 40, 40);
    Reset_System_List();
    Reset_Space_Object_List();
    // Four systems, because the Goto test jumps to system 4.
    System_List().Create_Systems(4);
    galaxy_test::Create_Test_Empires(3);
    Current_Player = 1;
    Game_Date = Today;
    Log = Empires()[1]->Log.get();
    Headless_Interface_Log().Clear();
  }
  // The dialog goes first, while the empires, log and systems it was opened on still exist. Log
  // dangles once Reset_Empires has run, so nothing may use it after that.
  void TearDown() override {
    Dialog.reset();
    Reset_Empires();
    Reset_System_List();
    Reset_Space_Object_List();
    Current_Player = Saved_Player;
    Empire_Count = Saved_Count;
    Game_Date = Saved_Date;
    Current_System = Saved_System;
    Current_Sector = Saved_Sector;
    TPicture_Test::TearDown();
  }

  // Appends an entry; gives its position.
  int32_t Add(const std::string& Title, uint8_t Group, uint8_t Category, int32_t Read_Date, uint8_t System = 0,
              uint8_t Link = 0) {
    // The sector is fixed at 5, which the Goto test expects to find in Current_Sector after the
    // jump.
    Log->Add_Entry(1, System, 5, Title, Title + " text", Link, 0, false, 0, Category, Group, 0, 0);
    // Positions start at 1 and a new entry goes to the end, so the count is the position of the
    // entry just added. The read date is set by hand so that a test can choose never (0), this
    // turn or an earlier turn.
    Log->Get_Entry(Log->Get_Count())->Read_Date = Read_Date;
    return Log->Get_Count();
  }
  // Leaves the read date as Add_Politics_Entry set it; a test that needs the message unread sets
  // it to 0 itself.
  int32_t Add_Message(const std::string& Title, uint8_t Sender) {
    TPolitics_Message_Values Message;
    Message.Sender = Sender;
    Log->Add_Politics_Entry(1, 0, Title, "Greetings from afar.\nWe come in peace.", Message);
    Log->Get_Entry(Log->Get_Count())->Group = Log_Group_Politics;
    return Log->Get_Count();
  }
  // Makes one piece for each fate the forces list can show. Alpha survives on its own side, Beta
  // has no survivor record, Gamma survives under the other empire, and Delta survives with the
  // value 0.
  int32_t Add_Combat(uint8_t System) {
    TCombat_Message_Values R;
    R.Took_Part[1] = R.Took_Part[2] = true;
    R.Add_Piece(1, "Alpha", "DD", 1);
    R.Add_Piece(1, "Beta", "", 0);
    R.Add_Piece(2, "Gamma", "CA", 2);
    R.Add_Piece(2, "Delta", "CA", 2);
    R.Add_Survivor(1, "Alpha", 25);
    R.Add_Survivor(1, "Gamma", 60);  // captured by empire 1
    R.Add_Survivor(2, "Delta", 0);
    R.Combat_Number = 3;
    Log->Add_Combat_Entry(1, System, 84, "Battle", "", R);
    Log->Get_Entry(Log->Get_Count())->Group = Log_Group_Combat;
    return Log->Get_Count();
  }
  // The new dialog is constructed before the assignment destroys the old one. A test that opens
  // the log again therefore resets Dialog first, so that two never exist at once. The reference is
  // good until the next reset.
  TDlg_Log& Open() {
    Dialog = std::make_unique<TDlg_Log>(nullptr);
    return *Dialog;
  }
  // The log positions in the order the list shows them; the id list counts from 1.
  std::vector<int32_t> Listed() const {
    std::vector<int32_t> Ids;
    for (int32_t I = 1; I <= Dialog->Get_Item_Ids().Count(); ++I) Ids.push_back(Dialog->Get_Item_Ids().Get(I));
    return Ids;
  }
  // Tabs and action buttons share one column of rows, so a tab number and a constant such as
  // Goto_Row both work here.
  bool Enabled(int32_t Row) const { return !Dialog->Get_Button_Disabled(Row); }

  TProgram_Folder_Scope Folder;
  // Owned by empire 1, not by the fixture.
  TEmpire_Log_Entry_List* Log = nullptr;
  std::unique_ptr<TDlg_Log> Dialog;
  uint8_t Saved_Player = 0, Saved_Count = 0, Saved_System = 0, Saved_Sector = 0;
  int32_t Saved_Date = 0;
};

TEST_F(Log_Dialog, TabsListTheEntriesOfThisTurnAndOpeningMarksThemRead) {
  const int32_t C1 = Add("Built", Log_Group_Construction, 1, 0);
  const int32_t R1 = Add("Learned", Log_Group_Research, Log_Category_Research, Today);
  // Read ten days before Today, so it is neither listed nor restamped. As the only entry of its
  // group it also leaves tab 4 disabled.
  Add("Old spy news", Log_Group_Intelligence, 15, Today - 10);
  const int32_t E1 = Add("Storm", Log_Group_Events, 22, 0);
  const int32_t M1 = Add("Stray", Log_Group_Misc, 58, 0);
  TDlg_Log& D = Open();
  EXPECT_EQ(D.Get_Title(), "Log");
  for (int32_t P = 1; P <= Log->Get_Count(); ++P)
    EXPECT_EQ(Log->Get_Entry(P)->Read_Date, P == 3 ? Today - 10 : Today) << P;
  EXPECT_EQ(D.Get_Selected_Tab(), TDlg_Log::All_Tab);
  // Positions 1, 2, 4 and 5: the three unread entries were stamped on opening and join the one
  // already read today, while position 3 is left out.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{C1, R1, E1, M1}));
  // tab, enabled, listed
  struct TTab {
    int32_t Tab;
    bool Enabled;
    std::vector<int32_t> Listed;
  };
  const TTab Tabs[] = {{2, true, {C1}},  {3, true, {R1}},  {4, false, {}}, {5, true, {E1}},
                       {6, false, {}},   {7, false, {}},   {8, true, {M1}}};
  for (const TTab& T : Tabs) {
    SCOPED_TRACE(T.Tab);
    EXPECT_EQ(Enabled(T.Tab), T.Enabled);
    if (!T.Enabled) continue;
    Dialog_Test::Click_Column_Row(*Dialog, T.Tab);
    EXPECT_EQ(Listed(), T.Listed);
    // Each click on a tab stores its number in the empire's options, from which the next opening
    // takes its tab.
    EXPECT_EQ(Empires()[1]->Options->Dialog_State[Dialog_State_Log_Page], T.Tab);
  }
  EXPECT_FALSE(Enabled(TDlg_Log::Send_Reply_Row));
  EXPECT_FALSE(Enabled(TDlg_Log::Combat_Replay_Row));
  // the next turn, entries read earlier are gone
  Dialog.reset();
  // The entries were stamped 24010 by the first opening and the date is now 24020, so none match
  // and every group tab is disabled.
  Game_Date = Today + 10;
  Open();
  EXPECT_TRUE(Listed().empty());
  for (int32_t Tab = 2; Tab <= 8; ++Tab) EXPECT_FALSE(Enabled(Tab)) << Tab;
  // with nothing listed Goto stays enabled and does nothing
  EXPECT_TRUE(Enabled(TDlg_Log::Goto_Row));
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Log::Goto_Row);
  EXPECT_FALSE(Enabled(TDlg_Log::Send_Reply_Row));
}

TEST_F(Log_Dialog, TheSavedTabOpensUnlessItIsDisabledAndThePlaceComesBack) {
  // Thirty entries fill positions 1 to 30 and make the list long enough to scroll; the research
  // entry after them gets position 31.
  for (int32_t I = 0; I < 30; ++I) Add("Built " + std::to_string(I), Log_Group_Construction, 1, 0);
  const int32_t R1 = Add("Learned", Log_Group_Research, Log_Category_Research, 0);
  TEmpire_Options& O = *Empires()[1]->Options;
  O.Dialog_State[Dialog_State_Log_Page] = 4;  // Intelligence: nothing there
  EXPECT_EQ(Open().Get_Selected_Tab(), TDlg_Log::All_Tab);
  Dialog.reset();
  O.Dialog_State[Dialog_State_Log_Page] = 3;
  EXPECT_EQ(Open().Get_Selected_Tab(), 3);
  EXPECT_EQ(Listed(), (std::vector<int32_t>{R1}));
  // the current item and the top row come back; a position not listed is ignored
  Dialog_Test::Click_Column_Row(*Dialog, 1);
  // Item 25 with row 12 at the top. Tab 1 was clicked just before, so the saved page is All and
  // the next opening lists item 25 again.
  Dialog->Select_Item(25, 12);
  Dialog->close();
  Dialog.reset();
  EXPECT_EQ(O.Dialog_State[Dialog_State_Log_Work_1], 25);
  TDlg_Log& Again = Open();
  EXPECT_EQ(Again.Get_Current_Item(), 25);
  EXPECT_EQ(Again.Get_Top_Row(), 12);
  Dialog.reset();
  // The Research tab lists just position 31, so the saved item 25 cannot be selected and the
  // listed entry becomes current instead.
  O.Dialog_State[Dialog_State_Log_Page] = 3;
  EXPECT_EQ(Open().Get_Current_Item(), R1);
}

TEST_F(Log_Dialog, AMessageScrollsInTheMemoUnlessTheOldDisplayIsAskedFor) {
  Add_Message("Word from Empire 2", 2);
  for (const bool Old : {false, true}) {
    SCOPED_TRACE(Old);
    Game_Settings->Use_Old_Log_Political_Message_Display = Old;
    // The previous pass marked the entry read, so it is made unread again and both passes start
    // alike.
    Log->Get_Entry(1)->Read_Date = 0;
    TDlg_Log& D = Open();
    // The dialog is never shown here, so no paint event would fill in the detail area; it is drawn
    // by a direct call.
    D.Redraw_Detail();
    // isVisibleTo tells whether the memo would be seen if the dialog were shown; isVisible would
    // be false in both passes.
    EXPECT_EQ(D.Get_Memo().isVisibleTo(&D), !Old);
    if (!Old) {
      EXPECT_EQ(D.Get_Memo().GetText(), "Greetings from afar.\nWe come in peace.");
    }
    EXPECT_TRUE(Enabled(TDlg_Log::Send_Reply_Row));
    EXPECT_FALSE(Enabled(TDlg_Log::Combat_Replay_Row));
    Dialog.reset();
  }
}

TEST_F(Log_Dialog, ACombatListsEachSidesForcesWithTheirFate) {
  Add_Combat(2);
  for (const bool Replay : {true, false}) {
    SCOPED_TRACE(Replay);
    Game_Settings->Create_Combat_Replay = Replay;
    Log->Get_Entry(1)->Read_Date = 0;
    TDlg_Log& D = Open();
    D.Redraw_Detail();
    EXPECT_TRUE(D.Get_Sub_List().isVisibleTo(&D));
    EXPECT_EQ(D.Get_Detail_Box().height(), 250);
    // the first rows are in front of the detail box's lower edge
    QWidget* Top_Row = D.childAt(D.Get_Sub_List().x() + 40, D.Get_Sub_List().y() + 10);
    EXPECT_TRUE(Top_Row == &D.Get_Sub_List() || D.Get_Sub_List().isAncestorOf(Top_Row));
    // Two heading rows, one for each empire, and four pieces. The assertion stops the test before
    // the loop reads rows that are not there.
    ASSERT_EQ(D.Get_Forces_Players().Count(), 6);
    std::vector<std::string> Fates;
    for (int32_t Row = 1; Row <= 6; ++Row)
      Fates.push_back(std::to_string(D.Get_Forces_Players().Get(Row)) + ":" +
                      std::to_string(D.Get_Forces_Pieces().Get(Row)) + ":" + D.Forces_Status(Row));
    // Each string is empire, piece and status, with piece 0 for a heading. Gamma is listed under
    // its first owner, empire 2, but its survivor record is under empire 1, hence "2:1:Taken".
    // Delta's record of 0 gives "0%", whereas Beta, with no record, gives "Dead".
    EXPECT_EQ(Fates, (std::vector<std::string>{"1:0:", "1:1:25%", "1:2:Dead", "2:0:", "2:1:Taken", "2:2:0%"}));
    EXPECT_EQ(Enabled(TDlg_Log::Combat_Replay_Row), Replay);
    EXPECT_FALSE(Enabled(TDlg_Log::Send_Reply_Row));
    EXPECT_EQ(D.Get_Shown_System(), 2);
    Dialog.reset();
  }
}

TEST_F(Log_Dialog, AnItemEntryIsDrawnByTheReportRoutines) {
  std::vector<uint16_t> Drawn;
  Interface_Hooks().Draw_Facility_Report = [&](TCanvas*, int32_t, int32_t, int32_t, int32_t, uint16_t Facility,
                                               int32_t) {
    Drawn.push_back(Facility);
    return 0;
  };
  // Calls Add_Entry directly because Add always passes 0 where this entry needs 7, the number the
  // hook must receive.
  Log->Add_Entry(1, 0, 0, "New facility", "", 0, 7, false, 0, 30, Log_Group_Research, 0, 0);
  TDlg_Log& D = Open();
  D.Redraw_Detail();
  ASSERT_FALSE(Drawn.empty());
  // The last call is compared rather than the number of calls, as the detail may be drawn more
  // than once.
  EXPECT_EQ(Drawn.back(), 7);
  EXPECT_FALSE(D.Get_Sub_List().isVisibleTo(&D));
}

// A missing or nameless picture keeps the one drawn last, silently; an
// entry without a system keeps the map on the last system.
TEST_F(Log_Dialog, PicturesAndTheMapKeepWhatWasShownLast) {
  const int32_t With_Picture = Add("Stray", Log_Group_Misc, 58, 0, 3);
  const int32_t Nameless = Add("Nameless", Log_Group_Misc, 2, 0, 0);
  const int32_t Missing = Add("Stray again", Log_Group_Misc, 58, 0, 0);
  TDlg_Log& D = Open();
  D.Select_Item(With_Picture, 0);
  EXPECT_EQ(D.Get_Picture().Width(), 40);
  EXPECT_EQ(D.Get_Shown_System(), 3);
  D.Select_Item(Nameless, 0);
  EXPECT_EQ(D.Get_Picture().Width(), 40);
  EXPECT_EQ(D.Get_Shown_System(), 3);
  // The file is removed only after it has been shown, so the next entry of category 58 names a
  // picture that no longer exists.
  ASSERT_TRUE(std::filesystem::remove(Folder.Tree.Path() + "pictures/events/AtMaxUnits.bmp"));
  D.Select_Item(Missing, 0);
  EXPECT_EQ(D.Get_Picture().Width(), 40);
  // Fails once for each message box raised so far and prints its text, so an unexpected one can be
  // identified.
  for (const auto& M : Headless_Interface_Log().Messages) ADD_FAILURE() << M.Title << " / " << M.Text;
  // a picture that is there but cannot be read is reported
  std::ofstream(Folder.Tree.Path() + "pictures/events/AtMaxUnits.bmp") << "not a picture";
  // The temporary stream above closes at the end of its statement, so the unreadable file is
  // complete on disk before this selection tries to load it.
  D.Select_Item(With_Picture, 0);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_NE(Headless_Interface_Log().Messages[0].Text.find("Unable to load \""), std::string::npos);
  EXPECT_EQ(D.Get_Picture().Width(), 40);
}

TEST_F(Log_Dialog, SendReplyOpensTheComposerOnlyOnceATurn) {
  std::vector<uint8_t> Composed;
  // Stays in force to the end of the test, so a composer wrongly opened by the second click would
  // be recorded too and break the count of 1.
  Ui_Test::TClose_Showing<TDlg_Send_Message> Composer([&](TDlg_Send_Message& M) { Composed.push_back(M.Get_Recipient()); });
  Add_Message("Word from Empire 2", 2);
  Open();
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Log::Send_Reply_Row);
  EXPECT_EQ(Composed, (std::vector<uint8_t>{2}));
  Headless_Interface_Log().Clear();
  // once empire 2's log holds a message from us dated today, no more
  TPolitics_Message_Values Sent;
  Sent.Sender = 1;
  // The earlier message is looked for in the recipient's log, so it is added to empire 2's log
  // with empire 1 as sender.
  Empires()[2]->Log->Add_Politics_Entry(2, 0, "Word from Empire 1", "", Sent);
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Log::Send_Reply_Row);
  EXPECT_EQ(Composed.size(), 1u);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Cannot Reply");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text, "A message has already been sent.");
}

// The detail box paints when something changes, not over and over: an open
// log that nobody touches leaves the processor idle.
TEST_F(Log_Dialog, AnOpenLogLeftAloneStopsPainting) {
  Add("Built", Log_Group_Construction, 1, 0);
  Add_Message("Envoy", 2);
  TDlg_Log& D = Open();
  // The dialog has to be really shown, since a hidden widget gets no paint events and the check
  // would pass for nothing.
  D.show();
  for (const int32_t Id : {1, 2}) {  // a plain entry, a message under the memo
    D.Select_Item(Id, 0);
    EXPECT_FALSE(Ui_Test::Keeps_Painting(&D.Get_Detail_Box())) << Id;
  }
}

TEST_F(Log_Dialog, GotoFollowsTheLinkKind) {
  const int32_t Place = Add("Ship arrived", Log_Group_Misc, 2, 0, 4, Log_Link_Map);
  const int32_t Research = Add("Learned", Log_Group_Research, Log_Category_Research, 0, 0, Log_Link_Research);
  const int32_t None = Add("Nothing", Log_Group_Misc, 2, 0, 0, Log_Link_None);
  TDlg_Log& D = Open();
  D.show();
  D.Select_Item(None, 0);
  // An entry without a link disables Goto, unlike an empty list, which leaves it enabled.
  EXPECT_FALSE(Enabled(TDlg_Log::Goto_Row));
  // a research entry opens the research dialog over the log, which stays
  bool Research_Shown = false;
  // Set up before the click, because the research dialog opens during it and has to be closed from
  // within.
  Ui_Test::When_Showing<TDlg_Research>([&](TDlg_Research* R) {
    Research_Shown = true;
    R->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  D.Select_Item(Research, 0);
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Log::Goto_Row);
  EXPECT_TRUE(Research_Shown);
  EXPECT_TRUE(D.isVisible());
  // Goto saves the current item even though the log stays open.
  EXPECT_EQ(Empires()[1]->Options->Dialog_State[Dialog_State_Log_Work_1], Research);
  // the queues button opens the construction queues over the log
  int32_t Queues_Shown = 0;
  {
    Ui_Test::TClose_Showing<TDlg_Construction_Queues> Close([&](TDlg_Construction_Queues&) { ++Queues_Shown; });
    Dialog_Test::Click_Column_Row(*Dialog, TDlg_Log::Queues_Row);
  }
  EXPECT_EQ(Queues_Shown, 1);
  EXPECT_TRUE(D.isVisible());
  // a location closes the log and moves the main window's view
  Headless_Interface_Log().Clear();
  // Tested last because this jump closes the log. The fixture still owns the dialog object, so D
  // can be asked afterwards whether it is visible.
  D.Select_Item(Place, 0);
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Log::Goto_Row);
  EXPECT_FALSE(D.isVisible());
  EXPECT_EQ(Current_System, 4);
  EXPECT_EQ(Current_Sector, 5);
  // The calls were cleared before the jump, so the two redraws found here come from it; their
  // order is not checked.
  const std::deque<std::string>& Calls = Headless_Interface_Log().Calls;
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), "Draw_System_View"), Calls.end());
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), "Draw_Galaxy_View"), Calls.end());
}

}  // namespace
