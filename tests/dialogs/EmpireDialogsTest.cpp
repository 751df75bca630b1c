// The empire's administration dialogs on a hand-made galaxy: ministers,
// systems to avoid, repair priorities, waypoints and the empire status.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "dialogs/DlgBaseMap.h"
#include "dialogs/DlgEmpireMinisters.h"
#include "dialogs/DlgEmpireOptions.h"
#include "dialogs/DlgEmpireStatus.h"
#include "dialogs/DlgRepairPriorities.h"
#include "dialogs/DlgStratagems.h"
#include "dialogs/DlgSystemsToAvoid.h"
#include "dialogs/DlgWaypoints.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/DlgSimpleInput.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"

namespace {

// Builds a small galaxy for each test: three empires, two explored systems, empire 1 as the
// current player. The dialogs are made with no parent and without being told an empire, so they
// find their player through the globals set here, and a test changes or checks the same data
// through Player(). Those globals are shared by the whole test program, so SetUp saves the
// options, current player and empire count before it overwrites them, and TearDown puts them back
// once the test's objects are dropped.
class Empire_Dialogs : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    // A copy of the values, not a reference, because the cheat code test changes the shared
    // options object itself.
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    // Emptied first so that the two systems added below get the numbers 1 and 2, which the tests
    // use directly.
    Reset_System_List();
    Reset_Space_Object_List();
    galaxy_test::Create_Test_Empires(3);
    // Empire 1 gets one peaceful and one hostile neighbour.
    galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
    galaxy_test::Set_Treaty_Both_Ways(1, 3, Treaty_War);
    // Each empire gets a colour of its own: 0x0A0A40 for empire 1, 0x141440 for 2 and 0x1E1E40 for
    // 3.
    for (int32_t P = 1; P <= 3; ++P) Empires()[P]->Set_Color(0x000040u + static_cast<TColour>(P) * 0x0A0A00u);
    Current_Player = 1;
    // Systems at cells (10, 10) and (40, 30), explored by everyone.
    for (const auto& [Column, Row] : std::vector<std::pair<int32_t, int32_t>>{{10, 10}, {40, 30}}) {
      const int32_t N = System_List().Append_System();
      TSystem& System = *System_List().Get_System(N);
      System.Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(Column), static_cast<uint8_t>(Row));
      for (uint8_t P = 1; P <= 3; ++P) System.Set_Explored_By(P, true);
    }
  }
  void TearDown() override {
    Reset_Empires();
    Reset_System_List();
    Reset_Space_Object_List();
    Game_Options().Assign(*Saved_Options);
    Current_Player = Saved_Player;
    Empire_Count = Saved_Count;
    TPicture_Test::TearDown();
  }
  TEmpire& Player() { return *Empires()[1]; }
  std::unique_ptr<TGame_Options> Saved_Options;
  uint8_t Saved_Player = 0;
  uint8_t Saved_Count = 0;
};

// --- ministers -----------------------------------------------------------------------------------

TEST_F(Empire_Dialogs, CompleteAIOffUntticksTheMinistersAndTheFirstOptionAndEscStillStoresThem) {
  TMinisters& Ministers = *Player().Ministers;
  // Everything starts on, so whatever is off at the end was switched off through the dialog.
  Ministers.Switch_All_On();
  Ministers.Auto_Minister_New_Vehicles = true;
  Ministers.No_AI_Changes_When_Absent = true;
  {
    // The inner scope matters: the dialog stores its rows when it is destroyed at the closing
    // brace, so the checks of the stored values must come after it.
    TDlg_Empire_Ministers Dialog(nullptr);
    TOrqBoolList& List = *Dialog.Get_List();
    // Rows count from 1. The ministers fill rows 2 to 27, each one row below its switch number, so
    // row 2 is Switches[1]; rows 29 and 30 are the two options.
    ASSERT_EQ(List.Get_Count(), 30);
    EXPECT_EQ(List.Get_Caption(2), "Design");
    EXPECT_EQ(List.Get_Caption(14), "Facility Construction");
    EXPECT_EQ(List.Get_Caption(27), "Troops");
    EXPECT_TRUE(List.Get_Checked(29));
    Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Complete_AI_Off);
    for (int32_t Row = 2; Row <= 27; ++Row) EXPECT_FALSE(List.Get_Checked(Row)) << Row;
    EXPECT_FALSE(List.Get_Checked(29));
    EXPECT_TRUE(List.Get_Checked(30)) << "the second option stays";
    // Row 2 is already unticked here while its switch is still on: the list is a working copy.
    EXPECT_TRUE(Ministers.Switches[1]) << "written back only when the dialog goes";
    // One minister is ticked again by hand after the button, so the stored result is mixed and
    // shows that each row is written back by itself.
    List.Set_Checked(3, true);  // Ship Construction
    Dialog.show();
    // Esc only closes the window; it does not discard the changes.
    Ui_Test::Key(&Dialog, Qt::Key_Escape);
  }
  EXPECT_FALSE(Ministers.Switches[1]);
  EXPECT_TRUE(Ministers.Switches[Minister_Ship_Construction]);
  EXPECT_FALSE(Ministers.Switches[Minister_Troops]);
  EXPECT_FALSE(Ministers.Auto_Minister_New_Vehicles);
  EXPECT_TRUE(Ministers.No_AI_Changes_When_Absent);
}

TEST_F(Empire_Dialogs, IndividualMinistersAskFirstAndCompleteAIDoesNot) {
  TDlg_Empire_Ministers Dialog(nullptr);
  // Without a real box, the question is logged and answered No. The count of 1 below relies on the
  // log being empty when the test begins.
  Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Individual_Off);  // headless: No
  ASSERT_EQ(Headless_Interface_Log().Questions.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Questions.back().Title, "Confirm");
  EXPECT_EQ(Headless_Interface_Log().Questions.back().Text,
            "Are you sure that you want to turn OFF the individual ministers for all of your ships and planets?");
  Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Complete_AI_On);
  // A count that stays at 1 is the proof that no second question was put.
  EXPECT_EQ(Headless_Interface_Log().Questions.size(), 1u) << "unasked";
  for (int32_t Row = 2; Row <= 27; ++Row) EXPECT_TRUE(Dialog.Get_List()->Get_Checked(Row)) << Row;
  EXPECT_TRUE(Dialog.Get_List()->Get_Checked(29));
}

// --- systems to avoid ----------------------------------------------------------------------------

TEST_F(Empire_Dialogs, AClickTogglesTheNearestSystemOnEveryTabAndMarkersShowOnlyOnAvoid) {
  // One dialog serves all four tabs, so the selection is also tested across tab changes.
  TDlg_Systems_To_Avoid Dialog(nullptr);
  for (int32_t Tab : {TDlg_Systems_To_Avoid::Tab_Avoid, TDlg_Systems_To_Avoid::Tab_Presence,
                      TDlg_Systems_To_Avoid::Tab_Ally_Claimed, TDlg_Systems_To_Avoid::Tab_Enemy_Claimed}) {
    SCOPED_TRACE(Tab);
    Dialog.Button_Column_Click(Tab);
    EXPECT_EQ(Dialog.Get_Selected_Tab(), Tab);
    // The point need not hit a system. The first press adds system 2 and the second takes it off
    // again, so every tab starts with nothing marked and the marker part below has system 1 alone.
    Dialog.Get_Map().Mouse_Down(530, 360);  // far from both, nearest to (40, 30)
    EXPECT_TRUE(Player().Is_System_To_Avoid(2));
    EXPECT_FALSE(Player().Is_System_To_Avoid(1));
    Dialog.Get_Map().Mouse_Down(530, 360);
    EXPECT_FALSE(Player().Is_System_To_Avoid(2));
  }
  Player().Add_System_To_Avoid(1);
  // The avoid tab's picture is the plain map with the avoid markers drawn
  // over it; no other tab draws them.
  TBitmap Picture, Plain;
  // Plain holds nothing but the markers on an empty background, so its pixels that are not black
  // show exactly where a marker belongs.
  Plain.Clear(TDlg_Systems_To_Avoid::Map_Width, TDlg_Systems_To_Avoid::Map_Height);
  {
    const TRect Whole{0, 0, TDlg_Systems_To_Avoid::Map_Width, TDlg_Systems_To_Avoid::Map_Height};
    Draw_Avoided_Systems(Plain.Canvas(), Whole.Width(), Whole.Height(), 0, 0, Whole, 1);
  }
  // Counts the marker pixels around system 1 that have the same colour in Map. Black pixels are
  // skipped, or the empty background, which matches almost everywhere, would swamp the count; 900
  // is the most it can return.
  const auto Marked = [&](const TBitmap& Map) {
    int32_t Count = 0;
    for (int32_t Y = 70; Y < 100; ++Y)
      for (int32_t X = 70; X < 100; ++X)
        if (Plain.Canvas().Get_Pixel(X, Y) != Colours::Black && Map.Canvas().Get_Pixel(X, Y) == Plain.Canvas().Get_Pixel(X, Y)) ++Count;
    return Count;
  };
  Dialog.Button_Column_Click(TDlg_Systems_To_Avoid::Tab_Avoid);
  Dialog.Draw_Map_Picture(Picture);
  const int32_t On_Avoid = Marked(Picture);
  // At least one marker pixel must be found, or the sampled square would prove nothing.
  EXPECT_GT(On_Avoid, 0);
  for (int32_t Tab : {TDlg_Systems_To_Avoid::Tab_Presence, TDlg_Systems_To_Avoid::Tab_Ally_Claimed,
                      TDlg_Systems_To_Avoid::Tab_Enemy_Claimed}) {
    Dialog.Button_Column_Click(Tab);
    Dialog.Draw_Map_Picture(Picture);
    // Fewer is asked for, not none, because a tab's own drawing may happen to share a colour with
    // a marker pixel.
    EXPECT_LT(Marked(Picture), On_Avoid) << Tab;
  }
  // This point is close to system 1. After the mouse leaves, 0 stands for no system.
  Dialog.Get_Map().Mouse_Move(81, 81);
  EXPECT_EQ(Dialog.Get_Map().Get_Hovered(), 1);
  Dialog.Get_Map().Mouse_Leave();
  EXPECT_EQ(Dialog.Get_Map().Get_Hovered(), 0);
}

// --- repair priorities ---------------------------------------------------------------------------

TEST_F(Empire_Dialogs, RepairPrioritiesKeepClickOrderAndAnUnavailableEntryCanBeRemoved) {
  // Set before the dialog is built, since its lists are filled by the time the constructor
  // returns. This name is not among those offered on the left.
  Player().Repair_Priorities = {"Gone Group"};
  TDlg_Repair_Priorities Dialog(nullptr);
  TOrqStringList& Left = *Dialog.Get_Left_List();
  TOrqStringList& Right = *Dialog.Get_Right_List();
  EXPECT_EQ(Right.Text_Lines, std::vector<std::string>{"Gone Group"});
  // A copy, because the clicks below shorten the left list and the last check needs its first
  // state.
  const std::vector<std::string> Offered = Left.Text_Lines;
  // How many entries are offered depends on the loaded data, so the click part runs only with two
  // or more. With A, B, C offered, clicking row 1 takes B, row 0 then takes A, and C is left; the
  // priorities read Gone Group, B, A.
  if (Offered.size() >= 2) {
    Dialog.Left_Click(1);
    Dialog.Left_Click(0);
    EXPECT_EQ(Player().Repair_Priorities, (std::vector<std::string>{"Gone Group", Offered[1], Offered[0]}));
    EXPECT_EQ(Left.Text_Lines.size(), Offered.size() - 2);
  }
  // Row 0 on the right is the unavailable entry, so what remains is the two clicked ones, or
  // nothing if that part was skipped.
  Dialog.Right_Click(0);
  EXPECT_EQ(Player().Repair_Priorities.size(), Offered.size() >= 2 ? 2u : 0u);
  EXPECT_EQ(Right.Text_Lines, Player().Repair_Priorities);
  Dialog.Button_Column_Click(TDlg_Repair_Priorities::Id_Remove_All);
  EXPECT_TRUE(Player().Repair_Priorities.empty());
  // The left list is back in its first order, and the unavailable name has not slipped into it.
  EXPECT_EQ(Left.Text_Lines, Offered);
}

// --- waypoints ----------------------------------------------------------------------------------

TEST_F(Empire_Dialogs, WaypointsListOrdersRenameKeepsThePlaceDeleteClearsAndSetCloses) {
  Player().Set_Waypoint(2, "Rally", 2, 5);
  TDlg_Waypoints Dialog(nullptr);
  TOrqOptionList& List = *Dialog.Get_Waypoint_List();
  // Waypoints count from 1 but titles from 0, so waypoint 2 is Titles[1]. An unset waypoint still
  // has its line, with the name left blank.
  ASSERT_EQ(List.Titles.size(), 10u);
  EXPECT_EQ(List.Titles[0], "1 - ");
  EXPECT_EQ(List.Titles[1], "2 - Rally");
  EXPECT_EQ(List.Titles[2], "3 - ");
  // The dialog opens on waypoint 1; system 0 means that no place is set.
  EXPECT_EQ(Dialog.Get_Shown_System(), 0) << "waypoint 1 was never set";
  EXPECT_EQ(Dialog.Get_Vehicles().Count(), 0);
  Dialog.Select_Waypoint(2);
  EXPECT_EQ(Dialog.Get_Shown_System(), 2);
  EXPECT_EQ(Dialog.Get_Vehicles().Count(), 0);

  // The answer must be armed before the click, because the click runs the prompt as a modal loop
  // and returns only when the prompt has closed.
  Ui_Test::When_Showing<TDlg_Simple_Input>([](TDlg_Simple_Input* Input) {
    EXPECT_EQ(Input->Get_Prompt(), "New Waypoint Name");
    Input->Get_Edit()->SetText("Haven");
    Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
  });
  Dialog.Button_Column_Click(TDlg_Waypoints::Id_Rename);
  std::string Name;
  uint8_t System = 0, Sector = 0;
  // Read back from the empire, not the dialog: the name must change while system 2 and sector 5
  // stay.
  Player().Get_Waypoint(2, Name, System, Sector);
  EXPECT_EQ(Name, "Haven");
  EXPECT_EQ(System, 2);
  EXPECT_EQ(Sector, 5);
  EXPECT_EQ(List.Titles[1], "2 - Haven");

  Dialog.Button_Column_Click(TDlg_Waypoints::Id_Delete);
  Player().Get_Waypoint(2, Name, System, Sector);
  EXPECT_EQ(Name, "");
  EXPECT_EQ(System, 0);
  EXPECT_EQ(Dialog.Get_Shown_System(), 0);
  // Selecting, renaming and deleting choose no destination; the value stays 0 until Set is
  // pressed.
  EXPECT_EQ(Dialog.Get_Goto_Waypoint(), 0);

  // Waypoint 4 was never given a place, yet Set still returns its number and closes the dialog.
  Dialog.Select_Waypoint(4);
  Dialog.show();
  Dialog.Button_Column_Click(TDlg_Waypoints::Id_Set);
  EXPECT_EQ(Dialog.Get_Goto_Waypoint(), 4);
  EXPECT_FALSE(Dialog.isVisible());
}

// Two modal dialogs are nested here, so the answers are armed from the outside in: the status
// dialog's before Show_Modal, the waypoints dialog's before the button that opens it. Set then
// ends both loops, and the chosen number travels up to the status dialog.
TEST_F(Empire_Dialogs, SetInWaypointsClosesTheEmpireStatusWithThatWaypoint) {
  TDlg_Empire_Status Status(nullptr);
  Ui_Test::When_Showing<TDlg_Empire_Status>([](TDlg_Empire_Status* Shown) {
    Ui_Test::When_Showing<TDlg_Waypoints>([](TDlg_Waypoints* Waypoints) {
      Waypoints->Select_Waypoint(3);
      Waypoints->Button_Column_Click(TDlg_Waypoints::Id_Set);
    });
    Shown->Button_Column_Click(TDlg_Empire_Status::Id_Waypoints);
  });
  Status.Show_Modal();
  int32_t Waypoint = 0;
  EXPECT_TRUE(Status.Get_Goto_Waypoint(Waypoint));
  EXPECT_EQ(Waypoint, 3);
}

// Each closer shuts its editor as soon as it shows, so the button clicks return instead of waiting
// in a modal loop. Opened is declared first because both closers write to it and it must outlive
// them.
TEST_F(Empire_Dialogs, EmpireOptionsAndStrategiesOpenTheirEditors) {
  TDlg_Empire_Status Status(nullptr);
  std::vector<std::string> Opened;
  Ui_Test::TClose_Showing<TDlg_Empire_Options> Options([&](TDlg_Empire_Options&) { Opened.push_back("Options"); });
  Ui_Test::TClose_Showing<TDlg_Stratagems> Stratagems([&](TDlg_Stratagems&) { Opened.push_back("Stratagems"); });
  Status.Button_Column_Click(TDlg_Empire_Status::Id_Empire_Options);
  Status.Button_Column_Click(TDlg_Empire_Status::Id_Strategies);
  EXPECT_EQ(Opened, (std::vector<std::string>{"Options", "Stratagems"}));
}

// --- empire status ------------------------------------------------------------------------------

TEST_F(Empire_Dialogs, TheNetShowsItsSignAndCheatCodesNeedTheOption) {
  TDlg_Empire_Status Dialog(nullptr);
  const TResource_Amounts Income = Dialog.Get_Income_Total(), Expense = Dialog.Get_Expense_Total();
  for (int32_t R = 0; R < 3; ++R) {
    const int32_t Net = Income[static_cast<size_t>(R)] - Expense[static_cast<size_t>(R)];
    // A plus is added only above zero: 7 in and 4 out gives "+3", 4 in and 7 out gives "-3", and
    // equal amounts give a plain "0".
    EXPECT_EQ(Dialog.Get_Net_Text(R), Net > 0 ? "+" + std::to_string(Net) : std::to_string(Net));
  }
  EXPECT_EQ(Dialog.Get_Net_Text(0), "0") << "an empty empire";

  // A starting amount that is not zero shows later whether the code adds to the store or replaces
  // it.
  Player().Stored_Amounts[1] = 5;
  Game_Options().Cheat_Codes_Allowed = false;
  for (int Key : {Qt::Key_G, Qt::Key_L, Qt::Key_I, Qt::Key_M, Qt::Key_B}) Dialog.Key_Down(Key, true);
  EXPECT_EQ(Player().Stored_Amounts[1], 5);
  Game_Options().Cheat_Codes_Allowed = true;
  // The second argument tells whether Ctrl is held. Four letters are right, but the last comes
  // without Ctrl, so the code is not complete.
  for (int Key : {Qt::Key_G, Qt::Key_L, Qt::Key_I, Qt::Key_M}) Dialog.Key_Down(Key, true);
  Dialog.Key_Down(Qt::Key_B, false);
  EXPECT_EQ(Player().Stored_Amounts[1], 5) << "Ctrl must be held";
  // The X is no part of the code: a stray key before it, or the unfinished attempt above, must not
  // spoil a full entry.
  for (int Key : {Qt::Key_X, Qt::Key_G, Qt::Key_L, Qt::Key_I, Qt::Key_M, Qt::Key_B}) Dialog.Key_Down(Key, true);
  // Exactly one payment for each kind: kind 1 ends at 5 + 100000 = 100005, the others at 100000.
  for (int32_t Kind = 1; Kind <= Stored_Amount_Count; ++Kind)
    EXPECT_EQ(Player().Stored_Amounts[Kind], (Kind == 1 ? 5 : 0) + 100000) << Kind;
}

TEST_F(Empire_Dialogs, ChangeEmailKeepsThePasswordAndChangePasswordHidesAndChecksBothEntries) {
  Player().Set_Email_And_Password("old@example.org", "Amber");
  TDlg_Empire_Status Dialog(nullptr);
  Ui_Test::When_Showing<TDlg_Simple_Input>([](TDlg_Simple_Input* Input) {
    EXPECT_EQ(Input->Get_Prompt(), "Please Enter Email Address");
    // The prompt starts with the present address filled in.
    EXPECT_EQ(Input->Get_Edit()->GetText(), "old@example.org");
    Input->Get_Edit()->SetText("new@example.org");
    Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
  });
  Dialog.Button_Column_Click(TDlg_Empire_Status::Id_Change_Email);
  EXPECT_EQ(Player().Get_Email(), "new@example.org");
  // Address and password are set together by one call, so changing the address alone must carry
  // the old password along.
  EXPECT_TRUE(Player().Check_Password("Amber")) << "the old password still signs in";

  // Two prompts, both hiding what is typed: each prompt that shows takes
  // the next answer.
  struct TPrompt_Answers {
    std::vector<std::string> Texts;
    // The prompts seen so far; their number is also the index of the next answer.
    std::vector<std::string> Prompts;
    // Not owned: it points at the test's own vector, which must live until both prompts are
    // answered.
    std::vector<char>* Masks = nullptr;
    QTimer Poll;
  };
  // The state lives on the heap because this function returns before the first prompt opens; the
  // timer then works inside the prompts' modal loops and frees the state after the second answer.
  const auto Answer_Both = [](std::string First, std::string Second, std::vector<char>* Masks) {
    auto* Answers = new TPrompt_Answers;
    Answers->Texts = {First, Second};
    Answers->Masks = Masks;
    QObject::connect(&Answers->Poll, &QTimer::timeout, [Answers] {
      TDlg_Simple_Input* Input = Ui_Test::Showing<TDlg_Simple_Input>();
      // A tick may fall before the first prompt, between the two, or before a prompt is modal; it
      // then waits for the next one.
      if (Input == nullptr || !Input->Showing_Modal()) return;
      Answers->Masks->push_back(Input->Get_Edit()->GetPasswordChar());
      // Taken before this prompt is added, so it is 0 for the first and 1 for the second.
      const size_t N = Answers->Prompts.size();
      Answers->Prompts.push_back(Input->Get_Prompt());
      EXPECT_EQ(Input->Get_Prompt(), N == 0 ? "Please Enter Password" : "Please Re-Enter Password");
      Input->Get_Edit()->SetText(Answers->Texts[N]);
      Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
      if (N == 1) {
        Answers->Poll.stop();
        Answers->Poll.disconnect();
        // This code runs inside the timer's own signal, so deleting the timer's owner here would
        // destroy it under the running call; the deletion waits for the event loop.
        QTimer::singleShot(0, [Answers] { delete Answers; });
      }
    });
    Answers->Poll.start(5);
  };
  std::vector<char> Masks;
  // Cleared so that the last message read below comes from the password change.
  Headless_Interface_Log().Clear();
  Answer_Both("Basalt", "Cobalt", &Masks);
  Dialog.Button_Column_Click(TDlg_Empire_Status::Id_Change_Password);
  EXPECT_EQ(Masks, (std::vector<char>{'*', '*'}));
  Masks.clear();
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Password Mismatch");
  // Two different entries change nothing: the old password still holds.
  EXPECT_TRUE(Player().Check_Password("Amber"));

  Answer_Both("Basalt", "Basalt", &Masks);
  Dialog.Button_Column_Click(TDlg_Empire_Status::Id_Change_Password);
  // The mismatch message is still in the log, so only the newest entry is compared.
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Password Changed");
  EXPECT_TRUE(Player().Check_Password("Basalt"));
  EXPECT_EQ(Player().Get_Email(), "new@example.org");
}

// The systems to avoid, repair priorities and waypoints are shot over the
// main window's world, with real ships (EmpireDialogsObjectsTest).
TEST_F(Empire_Dialogs, Screenshots) {
  // The dialogs are shown without a modal loop, so show() returns at once and no answer has to be
  // armed.
  const auto Shot = [](QWidget& Dialog, const std::string& Name) {
    Dialog.show();
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
  };
  TDlg_Empire_Status Status(nullptr);
  Shot(Status, "empire_status.png");
  TDlg_Empire_Ministers Ministers(nullptr);
  Shot(Ministers, "empire_ministers.png");
}

}  // namespace
