// The players check list in its three modes, and the machine options
// dialog's ticks, groups, password resets and its applying on close.
#include "dialogs/DlgPlayers.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "combat/CombatSimulation.h"
#include "dialogs/DlgMachineOptions.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/GameBitmaps.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/SkinnedDrawGrid.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"

namespace {

// Row numbers in the list start at 1, while the vector starts at 0, so row R lands at index R - 1:
// {0, 1, 0} means that only row 2 is ticked.
std::vector<int> Ticks_Of(const TOrqBoolList& List) {
  std::vector<int> Ticks;
  for (int32_t R = 1; R <= List.Get_Count(); ++R) Ticks.push_back(List.Get_Checked(R) ? 1 : 0);
  return Ticks;
}

// Three empires, the second played by the computer.
class Players_World : public ::testing::Test {
protected:
  // The globals that are replaced here and the current player are first kept in the Saved_
  // members, because TearDown puts them back from there. Whatever a new test changes beyond these
  // needs its own saving or resetting.
  void SetUp() override {
    Saved_Count = Empire_Count;
    Saved_Player = Current_Player;
    // The move leaves Game_Settings null, so the fresh object on the next line must follow before
    // anything reads a setting.
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Saved_Store = Get_Settings_Store_Folder();
    // From here on the machine options are written to this test's own temporary folder, so closing
    // the options dialog leaves the user's stored settings alone.
    Set_Settings_Store_Folder(Store.Path());
    Saved_Machine = Machine_Options;
    Reset_Empires();
    Empire_Count = 3;
    const char* Names[] = {"Velhari", "Mhorrin", "Tessaly"};
    // Empires count from 1 and the names from 0, hence N - 1: empire 2 is "Mhorrin".
    for (int32_t N = 1; N <= 3; ++N) Empires().Create(N).Set_Empire_Name(Names[N - 1], "Concord");
    Empires()[2]->Set_Computer_Controlled(true);
    // Tests look at the last recorded message, so whatever the set-up itself has logged is
    // dropped.
    Headless_Interface_Log().Clear();
    // The build's pictures, so that ticks and frames show in the screenshots.
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Saved_Bitmaps = std::move(Game_Bitmaps);
    Program_Folder = Executable_Folder();
    Install_Picture_Hooks();
    Path_Settings = std::make_unique<TPath_Settings>();
    Path_Settings->Load_Path_File();
    // Game_Bitmaps is null since the move above; the loop below calls through it and needs this
    // new object.
    Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
    // The sheets of the screens folder need the settings file: not these.
    for (int32_t Kind = 1; Kind <= 10; ++Kind) EXPECT_TRUE(Game_Bitmaps->Load_Bitmap(Kind)) << Kind;
  }
  // Runs before the fixture's members are destroyed, so the store folder setting already points
  // elsewhere when the temporary folder goes. Moving the saved pointers back also destroys the
  // objects made for the test.
  void TearDown() override {
    Game_Bitmaps = std::move(Saved_Bitmaps);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    Reset_Empires();
    Reset_Interface_Hooks();
    Machine_Options = Saved_Machine;
    Set_Settings_Store_Folder(Saved_Store);
    Game_Settings = std::move(Saved_Settings);
    // These two options go back to fixed values, not to what they were before. A test that changes
    // another game option has to reset it too.
    Game_Options().Simultaneous_Movement = false;
    Game_Options().Autosave_Turns = 0;
    Empire_Count = Saved_Count;
    Current_Player = Saved_Player;
  }

  // The point (20, 15) of the button strip must lie on the OK button; the tests confirm it through
  // Get_Ok_Pressed. If the buttons are moved or resized, this point has to follow.
  static void Ok(TDlg_Base_CheckList& Dialog) {
    Ui_Test::Press(&Dialog.Get_Buttons(), 20, 15);
    Ui_Test::Release(&Dialog.Get_Buttons(), 20, 15);
  }

  // A new fixture object is made for each test, so each one starts with a store folder of its own
  // and sees nothing saved by another.
  TTemp_Folder Store;
  std::string Saved_Store;
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::unique_ptr<TGame_Bitmaps> Saved_Bitmaps;
  int32_t Saved_Count = 0;
  uint8_t Saved_Player = 0;
  std::unique_ptr<TGame_Settings> Saved_Settings;
  // A full copy, not a pointer, so tests may change Machine_Options field by field and still get
  // the old values back.
  TMachine_Options Saved_Machine;
};

// The ticks come from the flag that SetUp gives empire 2 alone. The third header column is far
// wider than the 400 pixel list, so it covers whatever the first two leave free.
TEST_F(Players_World, OneRowPerEmpireTickedWhenTheComputerPlaysIt) {
  TDlg_Players Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Title(), "Empires Under Computer Control");
  EXPECT_EQ(Dialog.Client_Width(), 420);
  EXPECT_EQ(Dialog.Client_Height(), 520);
  EXPECT_EQ(Ticks_Of(Dialog.Get_Check_List()), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(Dialog.Get_Check_List().geometry(), QRect(10, 56, 400, 414));
  TOrqHeader& Header = Dialog.Get_Header();
  EXPECT_FALSE(Header.CanBeClicked);
  EXPECT_EQ(Header.Get_Column_Width(1), 22);
  EXPECT_EQ(Header.Get_Column_Width(2), 36);
  EXPECT_EQ(Header.Get_Column_Width(3), 2000);
  Dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("players.png")), "PNG"));
}

// Get_Changes fills two parallel lists: an id for each row that was clicked, in the order of the
// first click, and its state after the last one. Clicking empires 3, 2, 3 gives ids {3, 2} and
// states {0, 0}. Empire 3 is listed though it ended as it began, so an entry does not prove a
// difference.
TEST_F(Players_World, ChangesKeepTheFirstOrderAndTheLastState) {
  {  // OK untouched: no change.
    TDlg_Players Dialog(nullptr);
    Ok(Dialog);
    TWordList Ids, States;
    Dialog.Get_Changes(Ids, States);
    EXPECT_TRUE(Dialog.Get_Ok_Pressed());
    EXPECT_EQ(Ids.Count(), 0);
  }
  TDlg_Players Dialog(nullptr);
  // The click helper counts rows from 0 while Get_Checked counts from 1, so row 2 here is the
  // third row, empire 3.
  Dialog_Test::Click_List_Row(Dialog.Get_Check_List(), 2);  // empire 3 on
  Dialog_Test::Click_List_Row(Dialog.Get_Check_List(), 1);  // empire 2 off
  Dialog_Test::Click_List_Row(Dialog.Get_Check_List(), 2);  // empire 3 back off
  Ok(Dialog);
  TWordList Ids, States;
  Dialog.Get_Changes(Ids, States);
  ASSERT_EQ(Ids.Count(), 2);
  EXPECT_EQ(Ids.Get(1), 3);
  EXPECT_EQ(States.Get(1), 0);  // as it opened
  EXPECT_EQ(Ids.Get(2), 2);
  EXPECT_EQ(States.Get(2), 0);
}

// Empire 2 is played by the computer, yet its row starts unticked: this mode does not take its
// ticks from that flag. Both rounds tick the same row, so the different number of ids comes only
// from how the dialog was closed.
TEST_F(Players_World, PasswordModeStartsUntickedAndCancelGivesNoIds) {
  for (const bool Confirm : {false, true}) {
    TDlg_Players Dialog(nullptr);
    Dialog.Set_Password_Reset_Mode();
    EXPECT_EQ(Dialog.Get_Title(), "Select Empires to have password reset");
    EXPECT_EQ(Ticks_Of(Dialog.Get_Check_List()), (std::vector<int>{0, 0, 0}));
    Dialog_Test::Click_List_Row(Dialog.Get_Check_List(), 1);
    if (Confirm) Ok(Dialog);
    else Dialog.Button_Clicked(2);
    TWordList Ids;
    Dialog.Get_Checked_Ids(Ids);
    EXPECT_EQ(Ids.Count(), Confirm ? 1 : 0);
    if (Confirm) {
      EXPECT_EQ(Ids.Get(1), 2);
    }
  }
}

// Esc closes the dialog as Cancel does, whether the form or its list has
// the keyboard (a shown dialog gives it to the list): a row ticked before
// gives no ids, and the Players command changes no empire.
TEST_F(Players_World, EscapeClosesAsCancel) {
  for (const bool To_List : {false, true}) {
    SCOPED_TRACE(To_List);
    TDlg_Players Dialog(nullptr);
    bool Closed = false;
    // Show_Modal returns only once the dialog is closed, so the key press has to be arranged
    // beforehand and run while the dialog is showing. Closed is captured by reference and outlives
    // that call.
    Ui_Test::When_Showing<TDlg_Players>([To_List, &Closed](TDlg_Players* Shown) {
      Dialog_Test::Click_List_Row(Shown->Get_Check_List(), 0);
      // The cast gives both branches one common type; the grid and the dialog pointers do not
      // convert to each other.
      QWidget* Keyboard = To_List ? static_cast<QWidget*>(Shown->Get_Check_List().Grid()) : Shown;
      Ui_Test::Key(Keyboard, Qt::Key_Escape);
      Closed = !Shown->isVisible();
      if (!Closed) Shown->close();  // the test fails, not hangs
    });
    Dialog.Show_Modal();
    EXPECT_TRUE(Closed);
    // Without this check the empty id list below could also mean that the click had missed the
    // row.
    EXPECT_TRUE(Dialog.Get_Check_List().Get_Checked(1)) << "the row was ticked";
    EXPECT_FALSE(Dialog.Get_Ok_Pressed());
    TWordList Ids;
    Dialog.Get_Checked_Ids(Ids);
    EXPECT_EQ(Ids.Count(), 0);
  }
}

// Three empires exist, but the list has ten rows: both the rows and the ticks come from the
// simulation's sides, and only side 4 is set to the computer.
TEST_F(Players_World, SimulatorModeAlwaysListsTenRaces) {
  // Declared before the dialog and therefore destroyed after it.
  TCombat_Simulation_Guard Guard;
  Start_Combat_Simulation();
  for (uint8_t Side = 1; Side <= 10; ++Side) Set_Simulation_Side_Computer(Side, Side == 4);
  TDlg_Players Dialog(nullptr);
  Dialog.Set_Simulator_Mode(true);
  EXPECT_EQ(Dialog.Get_Item_Ids().Count(), 10);
  EXPECT_EQ(Ticks_Of(Dialog.Get_Check_List()), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
  Dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("players_simulator.png")), "PNG"));
}

// --- machine options -------------------------------------------------------------------------

using Machine_Options_Dialog = Players_World;

// Constructing the dialog both reads the options and corrects one of them: the stored volume
// becomes 0 when music is off or not allowed, even if nothing is clicked.
TEST_F(Machine_Options_Dialog, TheTicksStartFromTheOptions) {
  struct TCase {
    const char* Name;
    bool Play_Music;
    bool Allow_Music;
    int32_t Volume;
    uint8_t Autosave;
    int Music_Row;     // 0: none ticked
    int Autosave_Row;  // 0: none ticked
    int32_t Volume_After;
  };
  // Volume rows run from 8 to 13 in steps of 20%, so 40 gives row 8 + 40 / 20 = 10 and 100 gives
  // row 13. Autosave rows run from 19 to 24, with 0 turns on 19, 2 on 21, 5 on 23 and 10 on 24.
  // Volume 50 and 4 turns match no row: nothing is ticked in either group and the volume stays 50.
  const TCase Cases[] = {
      {"volume 40, every 2 turns", true, true, 40, 2, 10, 21, 40},
      {"volume 100, every 10 turns", true, true, 100, 10, 13, 24, 100},
      {"music off", false, true, 60, 0, 8, 19, 0},
      {"the settings allow no music", true, false, 80, 5, 8, 23, 0},
      {"a volume with no row", true, true, 50, 4, 0, 0, 50},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Machine_Options.Play_CD_Music = C.Play_Music;
    Machine_Options.Music_Volume = C.Volume;
    Machine_Options.Play_Sounds = true;
    Machine_Options.Fast_Tactical_Combat = false;
    Game_Settings->Allow_CD_Music = C.Allow_Music;
    Game_Options().Autosave_Turns = C.Autosave;
    auto Dialog = std::make_unique<TDlg_Machine_Options>(nullptr);
    const std::vector<int> Ticks = Ticks_Of(Dialog->Get_List());
    // Stops the test here on a shorter list, since the loops below index up to element 23.
    ASSERT_EQ(Ticks.size(), 24u);
    for (int R = 8; R <= 13; ++R) EXPECT_EQ(Ticks[R - 1], R == C.Music_Row ? 1 : 0) << R;
    for (int R = 19; R <= 24; ++R) EXPECT_EQ(Ticks[R - 1], R == C.Autosave_Row ? 1 : 0) << R;
    EXPECT_EQ(Ticks[4], 1);   // "Sound On"
    EXPECT_EQ(Ticks[14], 0);  // "Fast Tactical Combat"
    EXPECT_EQ(Machine_Options.Music_Volume, C.Volume_After);
    EXPECT_EQ(Dialog->Get_List().Get_Caption(9), "Music Volume 20%");
  }
}

// The rows are measured before the dialog first shows, on the width the
// list's grid gets then: every option's caption fits one line, so its row
// is as high as the shortest caption's.
TEST_F(Machine_Options_Dialog, EveryOptionRowIsOneLineHighBeforeTheFirstShow) {
  TDlg_Machine_Options Dialog(nullptr);
  TOrqBoolList& List = Dialog.Get_List();
  EXPECT_EQ(List.Get_Grid_Width(), List.width() - 30);
  // RowHeights counts from 0 and Get_Caption from 1, so index 4 is the fifth row; the failure
  // message below adds 1 for the same reason.
  const int32_t One_Line = List.Grid()->RowHeights(4);  // "Sound On"
  for (const int32_t Row : {1, 2, 5, 7, 8, 12, 14, 18, 19, 23})
    EXPECT_EQ(List.Grid()->RowHeights(Row), One_Line) << List.Get_Caption(Row + 1);
}

TEST_F(Machine_Options_Dialog, GroupsAreExclusiveAndClosingAppliesEitherWay) {
  Machine_Options.Play_CD_Music = false;
  for (const bool By_Escape : {true, false}) {
    SCOPED_TRACE(By_Escape);
    // Set again in each round, because the round before left sounds off and autosave at 10. The
    // click on "Sound On" is a toggle and would otherwise switch it on.
    Machine_Options.Play_Sounds = true;
    Game_Options().Autosave_Turns = 0;
    auto Dialog = std::make_unique<TDlg_Machine_Options>(nullptr);
    TOrqBoolList& List = Dialog->Get_List();
    Dialog->show();
    Dialog_Test::Click_List_Row(List, 4);   // "Sound On" off
    Dialog_Test::Click_List_Row(List, 21);  // "Every 3 Turns"
    Dialog_Test::Click_List_Row(List, 23);  // "Every 10 Turns"
    Dialog_Test::Click_List_Row(List, 6);   // a header: no tick
    std::vector<int> Ticks = Ticks_Of(List);
    // Element 18 is row 19, the first autosave row. Only row 24 is left ticked, so the click on
    // "Every 10 Turns" took the tick from "Every 3 Turns".
    EXPECT_EQ(std::vector<int>(Ticks.begin() + 18, Ticks.end()), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Ticks[6], 0);
    // Clicking the ticked radio row keeps it ticked.
    Dialog_Test::Click_List_Row(List, 23);
    EXPECT_TRUE(List.Get_Checked(24));
    // Unlike in the players list, Esc discards nothing here: both ways of closing must leave the
    // same options behind.
    if (By_Escape) Ui_Test::Key(Dialog.get(), Qt::Key_Escape);
    else Dialog_Test::Click_Column_Row(*Dialog, 14);
    EXPECT_FALSE(Dialog->isVisible());
    // List refers into the dialog and must not be used after this; the checks below read only the
    // global options.
    Dialog.reset();
    EXPECT_FALSE(Machine_Options.Play_Sounds);
    EXPECT_EQ(Game_Options().Autosave_Turns, 10);
  }
  // Saved to the store as well.
  Machine_Options.Play_Sounds = true;
  // Sounds were just switched on in memory, so the value false can only have come from the store.
  Load_Machine_Options();
  EXPECT_FALSE(Machine_Options.Play_Sounds);
}

TEST_F(Machine_Options_Dialog, Screenshot) {
  Current_Player = 0;
  Game_Options().Simultaneous_Movement = true;
  Game_Options().Autosave_Turns = 3;
  Machine_Options.Music_Volume = 60;
  TDlg_Machine_Options Dialog(nullptr);
  Dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("machine_options.png")), "PNG"));
}

// The button is offered only when both conditions hold: player 0 and simultaneous movement.
// Otherwise it must lose its caption and be disabled as well.
TEST_F(Machine_Options_Dialog, ResetPasswordsOnlyForTheHostOfASimultaneousGame) {
  struct TCase {
    uint8_t Player;
    bool Simultaneous;
    bool Offered;
  };
  for (const TCase& C : {TCase{0, true, true}, TCase{1, true, false}, TCase{0, false, false}}) {
    Current_Player = C.Player;
    Game_Options().Simultaneous_Movement = C.Simultaneous;
    TDlg_Machine_Options Dialog(nullptr);
    EXPECT_EQ(Dialog.Get_Buttons().Get_Button_Caption(1, 1) == "Reset Passwords", C.Offered)
        << int(C.Player) << C.Simultaneous;
    EXPECT_EQ(Dialog.Get_Button_Disabled(1), !C.Offered);
  }
}

TEST_F(Machine_Options_Dialog, AResetPasswordIsShownToTheHostAndKeptForTheNextTurn) {
  Current_Player = 0;
  Game_Options().Simultaneous_Movement = true;
  std::string Unused;
  // Gives empire 2 a known password, so that the end of the test can tell whether it is still the
  // valid one.
  Empires()[2]->Reset_Password("oldword", Unused);
  Game_Settings->Password_Reset_Players.Add(3);  // an earlier choice is dropped
  Game_Settings->Password_Reset_Texts.push_back("stale");
  const uint32_t Seed = Random_State;
  TDlg_Machine_Options Dialog(nullptr);
  // Must be in place before the click below, which opens the players list and has it answered from
  // here. Row 1 counted from 0 is empire 2.
  Ui_Test::When_Showing<TDlg_Players>([](TDlg_Players* Players) {
    Dialog_Test::Click_List_Row(Players->Get_Check_List(), 1);
    Ok(*Players);
  });
  Dialog_Test::Click_Column_Row(Dialog, 1);
  EXPECT_EQ(Random_State, Seed);  // the game's generator is not touched
  ASSERT_EQ(Game_Settings->Password_Reset_Players.Count(), 1);
  EXPECT_EQ(Game_Settings->Password_Reset_Players.Get(1), 2);
  ASSERT_EQ(Game_Settings->Password_Reset_Texts.size(), 1u);
  // The password is generated and differs from run to run, so the test takes it from the settings
  // and expects the same text in the message to the host.
  const std::string Password = Game_Settings->Password_Reset_Texts[0];
  EXPECT_EQ(Password.size(), 10u);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  const TRecorded_Message& Shown = Headless_Interface_Log().Messages.back();
  EXPECT_EQ(Shown.Title, "Password Reset");
  EXPECT_EQ(Shown.Text, "Player 2 has had their password reset to \"" + Password + "\".");
  // Not applied until the turn is processed.
  EXPECT_TRUE(Empires()[2]->Check_Password("oldword"));
  EXPECT_FALSE(Empires()[2]->Check_Password(Password));
}

}  // namespace
