// The start menu and the quick-start empire picker over the shipped rule
// data and the build's generated pictures: the title stages and the staged
// loading (the timers' handlers called in place of waiting), skipping the
// logos, failed loads, Resume Game, the credits, a menu reopened over a
// game, the picker's pages and choice, and Quick Start's empires. Also the
// screenshots of each stage, the menu and the picker in both layouts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "dialogs/HandOverDriving.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "empires/VictoryConditions.h"
#include "foundation/MachineOptions.h"
#include "foundation/Scenarios.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/StellarObjects.h"
#include "interface/DlgBaseMain.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqList.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "setup/DlgGameSetup.h"
#include "setup/DlgPickEmpire.h"
#include "setup/DlgStartMenu.h"
#include "source_music/DSMixer.h"
#include "turns/EndTurn.h"

namespace {

namespace fs = std::filesystem;
using namespace Setup_Test;
using Menu = TDlg_Start_Menu;

// Base of the menu tests. They call the timer handlers and button clicks directly, so a test moves
// through the stages without waiting. The sound device opener and Machine_Options live outside the
// test, so SetUp changes them and TearDown puts them back or clears them for the next test.
class Start_Menu : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    // The copy has to be taken before the name is cleared, or TearDown would give back the emptied
    // name. An empty name also keeps Resume Game disabled unless a test asks for it.
    Saved_Machine = Machine_Options;
    Machine_Options.Last_Saved_Game_Name.clear();
  }
  void TearDown() override {
    Machine_Options = Saved_Machine;
    TDSMixer::Set_Device_Opener(nullptr);
  }
  // The menu's loading stages run to their end (the timer's three ticks).
  static void Load(Menu& M) {
    // The first tick goes from stage 1 to 2, the second from 2 to 3, and the third does the
    // loading. Calling the handler saves the 4 + 4 + 2 seconds the timer would take. A load that
    // fails takes the same three ticks.
    for (int32_t Tick = 0; Tick < 3; ++Tick) M.tmr_loadTimer();
  }

  TMachine_Options Saved_Machine;
};

// Follows one menu tick by tick and checks both what a stage shows and the interval it sets for
// the next one, since the handlers are called here without regard to the timer.
TEST_F(Start_Menu, LogosStandFourSecondsAndTheGaugeClimbsInStepsOfTwo) {
  TSetup_Folder Folder;
  Menu M;
  EXPECT_EQ(M.Get_Stage(), 1);
  EXPECT_TRUE(M.tmr_load.Enabled());
  EXPECT_EQ(M.tmr_load.Interval(), 4000);
  EXPECT_FALSE(M.Credits_Timer.Enabled());
  EXPECT_EQ(M.Credits_Timer.Interval(), 50);
  EXPECT_NE(M.Get_Title_Picture(), nullptr) << "the publisher logo";
  EXPECT_FALSE(M.Get_Menu_Buttons()->isVisibleTo(&M));
  EXPECT_EQ(M.geometry(), QRect(0, 0, Screen_Width(), Screen_Height()));

  M.tmr_loadTimer();
  EXPECT_EQ(M.Get_Stage(), 2);
  EXPECT_EQ(M.tmr_load.Interval(), 4000);
  M.tmr_loadTimer();
  EXPECT_EQ(M.Get_Stage(), 3);
  EXPECT_EQ(M.tmr_load.Interval(), 2000) << "loading starts 2 s after the intro picture";
  EXPECT_TRUE(M.Get_Menu_Buttons()->isVisibleTo(&M));
  // At stage 3 the buttons are already on the screen but dead, because the data they need is not
  // loaded yet. An empty gauge history shows that loading has not begun.
  for (int32_t Id = 1; Id <= 8; ++Id) EXPECT_FALSE(M.Button_Enabled(Id)) << Id;
  EXPECT_TRUE(M.Gauge_History().empty());

  M.tmr_loadTimer();
  EXPECT_FALSE(M.tmr_load.Enabled());
  EXPECT_TRUE(M.Is_Loading_Done());
  EXPECT_FALSE(M.Is_Load_Failed());
  std::vector<int32_t> Expected;
  // The steps 0, 2, ... 86 are 44 values, and the closing 100 makes 45. The next test relies on
  // the same number to tell a single load from a repeated one.
  for (int32_t P = 0; P <= 86; P += 2) Expected.push_back(P);
  Expected.push_back(100);
  EXPECT_EQ(M.Gauge_History(), Expected);
  // The shared 36 x 36 work bitmap is made by the first stage.
  ASSERT_NE(Palette_Bitmap(), nullptr);
  EXPECT_EQ(Palette_Bitmap()->Width(), 36);
  EXPECT_EQ(Palette_Bitmap()->Height(), 36);
  EXPECT_FALSE(M.Get_Gauge()->isVisibleTo(&M));
  for (int32_t Id = 1; Id <= 8; ++Id)
    EXPECT_EQ(M.Button_Enabled(Id), Id != Menu::Btn_Resume_Game) << "no saved game to resume: " << Id;
  // After a good load neither result is set until a button is pressed. A failed load differs here:
  // it leaves Quit_Chosen true.
  EXPECT_FALSE(M.Quit_Chosen());
  EXPECT_FALSE(M.Game_Chosen());
}

// Runs four passes, a click and a key in each of the two logo stages, every one with a new menu,
// because a menu loads once and could not show the effect a second time.
TEST_F(Start_Menu, AClickOrKeyDuringTheLogosLoadsAtOnceAndASecondDoesNothing) {
  TSetup_Folder Folder;
  for (const bool Key : {false, true}) {
    // Ticks is the number of logos already passed, so 0 presses during stage 1 and 1 presses
    // during stage 2.
    for (const int32_t Ticks : {0, 1}) {
      SCOPED_TRACE(std::string(Key ? "key" : "click") + " in stage " + std::to_string(Ticks + 1));
      Menu M;
      M.show();
      for (int32_t T = 0; T < Ticks; ++T) M.tmr_loadTimer();
      const auto Press = [&M, Key] {
        if (Key) {
          QKeyEvent Event(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
          QCoreApplication::sendEvent(&M, &Event);
        } else {
          Click(&M, 200, 200);
        }
      };
      // One press both jumps to stage 3 and loads before it returns, so the results can be checked
      // without another tick. The timer must be off afterwards, or its next tick would come to a
      // menu that is already loaded.
      Press();
      EXPECT_EQ(M.Get_Stage(), 3);
      EXPECT_FALSE(M.tmr_load.Enabled());
      EXPECT_TRUE(M.Is_Loading_Done());
      const size_t Steps = M.Gauge_History().size();
      EXPECT_EQ(Steps, 45u);
      // This press arrives in stage 3 with loading done. A second load would add its own steps to
      // the gauge history, so an unchanged size proves that nothing ran again.
      Press();
      EXPECT_EQ(M.Gauge_History().size(), Steps) << "loaded once";
      EXPECT_EQ(M.Get_Stage(), 3);
    }
  }
}

// Takes one thing away from the program folder per case and checks that loading ends in the same
// state whichever step failed: gauge full, two buttons left, and quitting as the result.
TEST_F(Start_Menu, AFailedLoadLeavesOnlyCreditsAndQuit) {
  struct TCase {
    const char* What;
    std::function<void(TSetup_Folder&)> Break;
  };
  // The data folder without one file.
  const auto Without = [](TSetup_Folder& F, const char* File) {
    // fs::remove deletes a link without touching its target and throws on a folder that still has
    // entries, so this relies on "data" being a link. A real folder then takes its place, filled
    // with links to the source files except the one left out.
    fs::remove(F.Tree.Path() + "data");
    fs::create_directory(F.Tree.Path() + "data");
    for (const auto& Entry : fs::directory_iterator(fs::path(ORQ_SOURCE_DIR) / "data"))
      if (Entry.path().filename() != File)
        fs::create_symlink(Entry.path(), fs::path(F.Tree.Path() + "data") / Entry.path().filename());
  };
  const TCase Cases[] = {
      {"settings file", [&Without](TSetup_Folder& F) { Without(F, "settings.txt"); }},
      {"picture sheet", [](TSetup_Folder& F) {
         // The folder stays but is empty, so it is the picture files that cannot be found and not
         // the folder itself.
         fs::remove(F.Tree.Path() + "pictures");
         fs::create_directory(F.Tree.Path() + "pictures");
       }},
      {"data-file group", [&Without](TSetup_Folder& F) { Without(F, "Facility.txt"); }},
  };
  // Each case gets its own folder, since the damage done by Break is not undone. Break must run
  // before the loading that is meant to meet it.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TSetup_Folder Folder;
    Case.Break(Folder);
    Menu M;
    Load(M);
    EXPECT_TRUE(M.Is_Load_Failed());
    // No button was pressed: the failed load itself sets the quit result, so a caller that sees
    // the menu closed in another way still ends the program.
    EXPECT_TRUE(M.Quit_Chosen());
    for (int32_t Id = 1; Id <= 8; ++Id)
      EXPECT_EQ(M.Button_Enabled(Id), Id == Menu::Btn_Credits || Id == Menu::Btn_Quit_Game) << Id;
    // The gauge ends at 100 after a failure too, so a full gauge does not mean success.
    // Is_Load_Failed tells the two apart.
    EXPECT_EQ(M.Gauge_History().back(), 100);
  }
}

// The button depends on the stored name and on a file being there. The file holds just an "x", so
// the menu does not look at the contents before it enables the button.
TEST_F(Start_Menu, ResumeGameNeedsALastSavedGameThatExists) {
  TSetup_Folder Folder;
  const std::string Saved = Folder.Tree.Path() + "saved.gam";
  // The temporary stream is destroyed at the end of this statement, which closes the file, so it
  // is on the disk before a menu looks for it.
  std::ofstream(Saved) << "x";
  struct TCase {
    std::string Last;
    bool Enabled;
  };
  // Three cases: no name stored, a name whose file is missing, and a name whose file exists. Just
  // the last enables the button.
  for (const TCase& Case : {TCase{"", false}, TCase{Folder.Tree.Path() + "gone.gam", false}, TCase{Saved, true}}) {
    SCOPED_TRACE(Case.Last);
    // The name is set before the menu is made and loaded, because the button's state is checked
    // straight after loading with nothing to refresh it.
    Machine_Options.Last_Saved_Game_Name = Case.Last;
    Menu M;
    Load(M);
    EXPECT_EQ(M.Button_Enabled(Menu::Btn_Resume_Game), Case.Enabled);
  }
}

// The credits offset counts down by one with each Scroll_Credits call. The button starts and stops
// the timer but leaves the offset alone, which is what lets the text go on from where it stood.
TEST_F(Start_Menu, CreditsStopWhereTheyAreAndGoOnFromThere) {
  TSetup_Folder Folder;
  Menu M;
  M.show();
  Load(M);
  M.repaint();
  // The box is 200 wide and 300 high, 10 pixels from the right edge and centred in height. On a
  // 1024 x 768 screen this gives left 814 and top 234. The offset starts at 300, the box's height,
  // so the text begins just below it.
  EXPECT_EQ(M.Get_Credits_Left(), Screen_Width() - 210);
  EXPECT_EQ(M.Get_Credits_Top(), (Screen_Height() - 300) / 2);
  EXPECT_EQ(M.Get_Credits_Offset(), 300);
  M.Button_Click(Menu::Btn_Credits);
  EXPECT_TRUE(M.Is_Credits_Running());
  EXPECT_TRUE(M.Credits_Timer.Enabled());
  // 300 - 250 = 50, far enough for the title line to have risen into the box.
  for (int32_t Tick = 0; Tick < 250; ++Tick) M.Scroll_Credits();
  EXPECT_EQ(M.Get_Credits_Offset(), 50);
  // The title line, white, now in the box.
  int32_t Lit = 0;
  const TRect Box = Bounds(M.Get_Credits_Left(), M.Get_Credits_Top(), 200, 300);
  for (int32_t Y = Box.Top; Y < Box.Bottom; ++Y)
    for (int32_t X = Box.Left; X < Box.Right; ++X) Lit += M.Canvas().Get_Pixel(X, Y) == Colours::White;
  // The count is a low bar and not an exact number, because the pixels a line of text lights
  // depend on the font.
  EXPECT_GT(Lit, 20);
  M.Button_Click(Menu::Btn_Credits);
  EXPECT_FALSE(M.Is_Credits_Running());
  EXPECT_FALSE(M.Credits_Timer.Enabled());
  EXPECT_EQ(M.Get_Credits_Offset(), 50);
  M.Button_Click(Menu::Btn_Credits);
  EXPECT_TRUE(M.Credits_Timer.Enabled());
  M.Scroll_Credits();
  // The offset is 49 and not 299, so starting again does not rewind the text.
  EXPECT_EQ(M.Get_Credits_Offset(), 49) << "on from where they stopped";
  while (M.Credits_Timer.Enabled()) M.Scroll_Credits();
  // Scroll_Credits switches the timer off itself, which is what ends the loop above. The offset is
  // then one past Credits_End, as the stop comes when the text has gone beyond the limit and not
  // when it reaches it.
  EXPECT_EQ(M.Get_Credits_Offset(), Menu::Credits_End - 1);
  EXPECT_EQ(Credits_Lines().back().Text, std::string("Thanks for playing!"));
  EXPECT_EQ(Credits_Lines().back().Gap, 3);
}

// The menu is loaded first because its buttons are disabled until then. The load succeeds, so
// Quit_Chosen comes from the click here and not from a failure.
TEST_F(Start_Menu, QuitGameClosesTheMenuWithQuitChosen) {
  TSetup_Folder Folder;
  Menu M;
  M.show();
  Load(M);
  M.Button_Click(Menu::Btn_Quit_Game);
  EXPECT_FALSE(M.isVisible());
  EXPECT_TRUE(M.Quit_Chosen());
  EXPECT_FALSE(M.Game_Chosen());
}

// A reopened menu stands over a game whose data is already in memory, so its buttons work at once
// and loading must not run again.
TEST_F(Start_Menu, SkipIntroShowsTheMenuAtOnceWithoutLoading) {
  TSetup_Folder Folder;
  Menu M;
  M.Skip_Intro();
  EXPECT_EQ(M.Get_Stage(), 3);
  EXPECT_TRUE(M.Is_Reopened());
  EXPECT_FALSE(M.tmr_load.Enabled());
  EXPECT_TRUE(M.Get_Menu_Buttons()->isVisibleTo(&M));
  EXPECT_TRUE(M.Button_Enabled(Menu::Btn_Quick_Start));
  EXPECT_TRUE(M.Button_Enabled(Menu::Btn_New_Game));
  // These are the two ways a fresh menu comes to load, a mouse press and a timer tick. Here
  // neither may have an effect, which the empty gauge history and Is_Loading_Done show.
  M.FormMouseDown();
  M.tmr_loadTimer();
  EXPECT_TRUE(M.Gauge_History().empty());
  EXPECT_FALSE(M.Is_Loading_Done());
}

// Under a window manager that frames it and puts it below its title bar,
// the menu's client area goes back over the whole screen; framed windows
// bear their own caption.
TEST_F(Start_Menu, TheMenuCoversTheScreenWholeAndFramedWindowsBearTheirCaption) {
  TSetup_Folder Folder;
  // Both sizes are tried, as the menu has to take its geometry from the current screen size and
  // not from a fixed one.
  for (const QSize& Screen : {QSize(1024, 768), QSize(800, 600)}) {
    Set_Screen_Size(Screen.width(), Screen.height());
    Menu M;
    M.Skip_Intro();
    M.show();
    // Window events are delivered when the queue runs, so the geometry is read after this call.
    // The same holds after the move below, where the menu puts itself back in answer to the event.
    QApplication::processEvents();
    EXPECT_EQ(M.geometry(), QRect(QPoint(0, 0), Screen));
    EXPECT_TRUE(M.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(M.windowTitle().toStdString(), "Korvane");
    M.move(0, 27);  // what such a manager does with it
    QApplication::processEvents();
    EXPECT_EQ(M.geometry(), QRect(QPoint(0, 0), Screen)) << Screen.width();
    M.close();
  }
  // The screen size is shared by the whole test program, so the last pass's 800 x 600 must not
  // remain.
  Set_Screen_Size(1024, 768);
  // A dialog's caption is its title; a form without one has the program's.
  TDlg_Base_Main Dialog(nullptr);
  Dialog.Set_Title("Select Combat Type");
  EXPECT_EQ(Dialog.windowTitle().toStdString(), "Select Combat Type");
  TForm Plain;
  Plain.show();
  EXPECT_EQ(Plain.windowTitle().toStdString(), "Korvane");
}

// Quick Start with nothing picked: player 1 from a random ready-made style,
// human, every minister off, its colonising level and first designs; the
// roll never brings more than nine rivals, nor the neutrals more than 20
// empires in all.
TEST_F(Start_Menu, QuickStartBuildsTheHumanEmpireAndAtMostNineRivals) {
  TSetup_Folder Folder;
  ASSERT_EQ(Frm_Tactical, nullptr);  // the empires only: no game is started
  Menu M;
  Load(M);
  // With minimum and maximum equal the random roll has one outcome, 15, which is above both
  // limits. The limits then decide the numbers: 1 player + 9 rivals leaves 10 of the 20 places for
  // neutrals, though 15 were rolled. The values are set after Load, which reads the settings file.
  Game_Settings->Minimum_Computer_Player_Medium_Setting = 15;
  Game_Settings->Maximum_Computer_Player_Medium_Setting = 15;
  Game_Settings->Minimum_Neutral_Player_Medium_Setting = 15;
  Game_Settings->Maximum_Neutral_Player_Medium_Setting = 15;
  Game_Options().Computer_Player_Count = 2;
  Game_Options().Random_Computer_Empires = true;
  Game_Options().Random_Neutral_Empires = true;
  // The answer is registered before the click, since the picker opens and closes inside
  // Button_Click. It is accepted with no portrait chosen, which gives an empty style name and so
  // leads to a random one.
  Ui_Test::When_Showing<TDlg_Pick_Empire>(
      [](TDlg_Pick_Empire* Picker) { Click_Button(Picker->Get_Accept_Buttons(), 1, 1); });
  M.Button_Click(Menu::Btn_Quick_Start);
  EXPECT_TRUE(M.Game_Chosen());
  TEmpire* Player = Empires().Get(1);
  ASSERT_NE(Player, nullptr);
  EXPECT_FALSE(Player->Computer_Controlled);
  EXPECT_FALSE(Player->Ministers->Any_Minister_On());
  EXPECT_FALSE(Player->Get_Race_Name().empty()) << "a random ready-made style";
  // Looks up the area that gives the colonising ability for the player's own kind of surface,
  // which depends on the random style. 0 means that no area gives it.
  const uint16_t Area = Player->Research->Find_Ability_Tech_Area(Get_Colonize_Ability_For_Surface(Player->Surface));
  ASSERT_NE(Area, 0);
  EXPECT_GE(Player->Research->Get_Tech_Level(Area), 1);
  EXPECT_GT(Vehicle_Designs.Count_Owned_By(1), 0);
  EXPECT_EQ(Empire_Count, Max_Empires);
  int32_t Rivals = 0;
  // Player 1 is left out and neutrals add nothing, so the sum is the rivals alone: of the 19 other
  // empires 9 are rivals and 10 neutrals.
  for (int32_t P = 2; P <= Empire_Count; ++P) Rivals += Empires().Get(P)->Neutral ? 0 : 1;
  EXPECT_EQ(Rivals, 9);
  std::vector<std::string> Every_Area;
  Get_Tech_Area_Names(Every_Area);
  EXPECT_EQ(Game_Options().Allowed_Tech_Areas, Every_Area);
}

// A menu reopened over a game (the hot-seat hand-over shows one) leads into
// a new game on a fresh world: Quick Start, and New Game's setup screen,
// find nothing of the game before (its designs, its victory state).
TEST_F(Start_Menu, QuickStartAndNewGameFromAReopenedMenuBeginOnAFreshWorld) {
  TSetup_Folder Folder;
  {
    // One full load fills the shared game data. The menus made below skip the intro and load
    // nothing themselves, so they depend on this one having run. It is gone again before they are
    // made.
    Menu First;
    Load(First);
  }
  for (const int32_t Button : {Menu::Btn_Quick_Start, Menu::Btn_New_Game}) {
    SCOPED_TRACE(Button);
    // What the game before left behind.
    TVehicle_Design Relic;
    Relic.Set_Owner(1);
    Relic.Set_Name("Relic Of The Old Game");
    Vehicle_Designs.Add_Design(Relic);
    // Both values differ from those of a new world, 0 and 24000, so the checks after the click can
    // tell whether the world was really reset.
    Victory_Conditions().Peace_Counter = 7;
    Game_Date = 24031;
    Menu M;
    M.Skip_Intro();
    // Only the screen the button shows is answered: a handler left waiting
    // for the other would outlive this pass.
    bool Relic_Seen_By_Setup = true;
    if (Button == Menu::Btn_Quick_Start) {
      Ui_Test::When_Showing<TDlg_Pick_Empire>(
          [](TDlg_Pick_Empire* Picker) { Click_Button(Picker->Get_Accept_Buttons(), 1, 1); });
    } else {
      // The designs are looked at while the setup screen is open, to show that the world is fresh
      // before the player sees it. The flag starts as true, so the check also fails if the screen
      // never appears.
      Ui_Test::When_Showing<TDlg_Game_Setup>([&Relic_Seen_By_Setup](TDlg_Game_Setup* Setup) {
        Relic_Seen_By_Setup = Vehicle_Designs.Count_Owned_By(1) > 0;
        Click_Button(Setup->Get_Accept_Buttons(), 2, 1);  // Cancel
      });
    }
    M.Button_Click(Button);
    bool Relic_Left = false;
    // Designs are numbered from 1, and Get_Design may return null for a number, so the pointer is
    // tested before its name is read.
    for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N)
      if (const TVehicle_Design* Design = Vehicle_Designs.Get_Design(N))
        Relic_Left = Relic_Left || Design->Get_Name() == "Relic Of The Old Game";
    EXPECT_FALSE(Relic_Left);
    EXPECT_EQ(Victory_Conditions().Peace_Counter, 0);
    // The setup screen was cancelled, yet the old game is gone: the reset comes with opening the
    // screen and not with accepting it.
    if (Button == Menu::Btn_New_Game) {
      EXPECT_FALSE(Relic_Seen_By_Setup);
      EXPECT_EQ(Game_Date, 24000);
    } else {
      EXPECT_TRUE(M.Game_Chosen());
      EXPECT_FALSE(Empires().Get(1)->Computer_Controlled);
    }
  }
}

// --- the menu over a game ----------------------------------------------------------------------

class Menu_Over_A_Game : public main_window_test::Main_Window_World {};

// Turn-based on different machines: once the game is saved for the next
// human and the player stays, the main window shows the menu at once.
TEST_F(Menu_Over_A_Game, TheHandOverToTheNextHumanReturnsToTheMenu) {
  // This fixture does not share Start_Menu's SetUp, so the sound is silenced here.
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });
  Game_Options().Simultaneous_Movement = false;
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Play_Style = 2;
  Game_Options().Game_File_Name = "menu_hand_over";
  // With computer empires among them a turn could pass to a player who needs no hand-over, so each
  // empire is made human.
  for (int32_t Player = 1; Player <= Empire_Count; ++Player) Empires().Get(Player)->Set_Computer_Controlled(false);
  // From player 2 on the day before the start, the first End_Turn comes round to player 1. The
  // second one is then an ordinary hand-over to another human, which is the case under test.
  Current_Player = 2;
  Game_Date = 23999;
  Hand_Over_Test::TPass_Hand_Overs Hand_Overs;
  EXPECT_FALSE(End_Turn(false));  // player 1's first turn
  ASSERT_EQ(Current_Player, 1);
  // Each value starts as the opposite of what is expected below, so the test fails if the menu
  // never appears.
  bool Shown = false, Reopened = false, Loaded = true;
  // The handler is set before End_Turn because the menu opens and closes within that call. Quit
  // lets the call return.
  When_Start_Menu_Exists([&](TDlg_Start_Menu& M) {
    Shown = M.isVisible();
    Reopened = M.Is_Reopened() && M.Get_Stage() == 3 && M.Button_Enabled(TDlg_Start_Menu::Btn_New_Game);
    Loaded = M.Is_Loading_Done() || !M.Gauge_History().empty();
    M.Quit();
  });
  End_Turn(false);  // the shutdown question is answered No
  EXPECT_TRUE(Shown);
  EXPECT_TRUE(Reopened);
  EXPECT_FALSE(Loaded);
  std::error_code Ignored;
  // The saved games are found by the name set above: rfind from position 0 matches just names that
  // start with it. The error code keeps a missing folder or a failed removal from throwing during
  // the clean-up.
  for (const auto& Entry : fs::directory_iterator(Disk_Path(Path_Settings->Get_Savegame_Folder()), Ignored))
    if (Entry.path().filename().string().rfind("menu_hand_over", 0) == 0) fs::remove(Entry.path(), Ignored);
}

// The corner button of the scenario text shows while the engine's scenario
// state says a scenario runs, and goes with it.
TEST_F(Menu_Over_A_Game, TheScenarioTextCornerButtonFollowsTheScenarioState) {
  Scenario_Active = true;
  // The panel is set up again after each change of the scenario state, as its columns are worked
  // out in this call. With a scenario the text button takes column 1 and the width is 2; without
  // one the width goes back to 1.
  Main->Setup_Corner_Buttons();
  EXPECT_EQ(Main->Get_Corner_Buttons()->GetPanelButtonWidth(), 2);
  EXPECT_EQ(Main->Get_Corner_Buttons()->Get_Button_Id(1, 1), Corner_Scenario_Text);
  Reset_Scenario_State();
  Main->Setup_Corner_Buttons();
  EXPECT_EQ(Main->Get_Corner_Buttons()->GetPanelButtonWidth(), 1);
}

// --- the picker -------------------------------------------------------------------------------

class Pick_Empire : public ::testing::Test {
protected:
  // Styles indexes the shipped list modulo 8, so fewer than eight entries would read past its end.
  // A failed assertion here keeps the test body from running.
  void SetUp() override { ASSERT_EQ(Shipped.size(), 8u); }
  // Fills the list with Count styles by repeating the shipped ones: for 9, entries 0 to 7 are the
  // shipped eight and entry 8 is the first again.
  void Styles(int32_t Count) {
    Game_Settings->Quick_Start_Styles.clear();
    for (int32_t N = 0; N < Count; ++N)
      Game_Settings->Quick_Start_Styles.push_back(Shipped[static_cast<size_t>(N % 8)]);
  }
  // The portraits are 128 pixels wide, so an offset of 64 clicks in the middle, well away from the
  // edges.
  static void Click_Slot(TDlg_Pick_Empire& Picker, int32_t N) {
    const TRect R = Picker.Slot_Rect(N);
    Click(&Picker, R.Left + 64, R.Top + 64);
  }
  static bool Enabled(TOrqBitmapButtonPanel* Arrow) { return !Arrow->Get_Button_Disabled(1, 1); }
  TSetup_Folder Folder;
  // A copy and not a reference, because Styles clears the very list this is taken from and then
  // refills it from here.
  const std::vector<std::string> Shipped = Game_Settings->Quick_Start_Styles;
};

// A page holds eight portraits, so 8 styles need no arrows and the ninth opens a second page. Each
// arrow is enabled just when there is a page on its side.
TEST_F(Pick_Empire, EightStylesMakeOnePageNineASecondWithOnePortrait) {
  Styles(8);
  TDlg_Pick_Empire Eight;
  EXPECT_FALSE(Enabled(Eight.Get_Previous_Button()));
  EXPECT_FALSE(Enabled(Eight.Get_Next_Button()));
  for (int32_t N = 1; N <= 8; ++N) {
    EXPECT_EQ(Eight.Slot_Picture(N).Width(), 128) << N;
    EXPECT_FALSE(Eight.Slot_Name(N).empty()) << N;
    EXPECT_FALSE(Eight.Slot_Description(N).empty()) << N;
  }
  Styles(9);
  TDlg_Pick_Empire Nine;
  Nine.show();
  EXPECT_TRUE(Enabled(Nine.Get_Next_Button()));
  Click(Nine.Get_Next_Button(), 12, 12);
  // Pages count from 0 while slots count from 1. Page 1 holds 9 - 8 = 1 style, so slots 2 to 8
  // have no picture.
  EXPECT_EQ(Nine.Get_Page_Number(), 1);
  EXPECT_TRUE(Enabled(Nine.Get_Previous_Button()));
  EXPECT_FALSE(Enabled(Nine.Get_Next_Button()));
  EXPECT_FALSE(Nine.Slot_Picture(1).Empty());
  for (int32_t N = 2; N <= 8; ++N) EXPECT_TRUE(Nine.Slot_Picture(N).Empty()) << N;
  Click(Nine.Get_Previous_Button(), 12, 12);
  EXPECT_EQ(Nine.Get_Page_Number(), 0);
}

// The picker remembers a slot and not a style. The style is worked out from the page shown and the
// slot, so turning the page after a click changes the choice.
TEST_F(Pick_Empire, TheChosenSlotCountsOnThePageShownWhenAccepted) {
  Styles(16);
  std::vector<std::string>& List = Game_Settings->Quick_Start_Styles;
  // Index 10 is page 1 times 8 plus slot 3 minus 1. The name is replaced because the second page
  // otherwise repeats the first, and the two choices would look the same.
  List[10] = "Zhelkor";  // the third style of the second page
  TDlg_Pick_Empire Picker;
  Picker.show();
  EXPECT_EQ(Picker.Get_Chosen_Empire(), "") << "nothing clicked";
  Click_Slot(Picker, 3);
  EXPECT_EQ(Picker.Get_Chosen_Slot(), 3);
  EXPECT_EQ(Picker.Get_Chosen_Empire(), List[2]);
  Click(Picker.Get_Next_Button(), 12, 12);
  Click_Button(Picker.Get_Accept_Buttons(), 1, 1);
  EXPECT_TRUE(Picker.Accepted());
  EXPECT_EQ(Picker.Get_Chosen_Empire(), "Zhelkor");

  // A page without the chosen slot gives no style.
  Styles(9);
  // Slot 3 on the second page would be index 10, but the list has 9 entries, so the answer is an
  // empty name and not a read past the end.
  TDlg_Pick_Empire Short;
  Short.show();
  Click_Slot(Short, 3);
  Click(Short.Get_Next_Button(), 12, 12);
  EXPECT_EQ(Short.Get_Chosen_Empire(), "");
}

TEST_F(Pick_Empire, AClickBetweenTwoPortraitsChoosesNothing) {
  Styles(8);
  TDlg_Pick_Empire Picker;
  Picker.show();
  const TRect First = Picker.Slot_Rect(1);
  const TRect Second = Picker.Slot_Rect(2);
  // Slots 1 and 2 stand one above the other. Bottom is the first line below a portrait, so the 4
  // lines between them belong to neither, and Bottom + 2 lies inside the gap.
  EXPECT_EQ(Second.Top - First.Bottom, 4);
  Click(&Picker, First.Left + 10, First.Bottom + 2);
  EXPECT_EQ(Picker.Get_Chosen_Slot(), 0);
  Click(&Picker, Second.Left, Second.Top);  // the edge counts
  EXPECT_EQ(Picker.Get_Chosen_Slot(), 2);
  Click(&Picker, 5, 5);
  EXPECT_EQ(Picker.Get_Chosen_Slot(), 2) << "a click elsewhere changes nothing";
}

// --- screenshots --------------------------------------------------------------------------------

TEST_F(Start_Menu, ScreenshotsOfTheStagesTheMenuAndThePickerInBothLayouts) {
  for (const bool Large : {true, false}) {
    SCOPED_TRACE(Large ? "large" : "small");
    // The size is set before the folder, the menu and the picker are made, so they are laid out
    // for the layout of this pass.
    TScreen_Size Screen(Large ? 1024 : 800, Large ? 768 : 600);
    TSetup_Folder Folder;
    const std::string Layout = Large ? "1024x768" : "800x600";
    // Saves a picture of the form under the layout's name and checks that it covers the screen.
    // The image is returned so that single pixels can be tested.
    const auto Shot = [&Layout](QWidget& Form, const std::string& Name) {
      const QImage Image = Form.grab().toImage();
      EXPECT_EQ(Image.size(), QSize(Screen_Width(), Screen_Height()));
      EXPECT_TRUE(Image.save(QString::fromStdString(Ui_Test::Screenshot_Path("start_menu_" + Layout + "_" + Name + ".png"))));
      return Image;
    };
    Menu M;
    M.show();
    const QImage Logo = Shot(M, "1_publisher_logo");
    // The logo centred on black.
    EXPECT_EQ(Ui_Test::Pixel(Logo, 2, 2), Colours::Black);
    EXPECT_NE(Ui_Test::Pixel(Logo, Screen_Width() / 2, Screen_Height() / 2), Colours::Black);
    M.tmr_loadTimer();
    Shot(M, "2_maker_logo");
    M.tmr_loadTimer();
    Shot(M, "3_intro");
    M.tmr_loadTimer();
    Shot(M, "4_menu");
    M.Button_Click(Menu::Btn_Credits);
    // 200 steps bring the offset from 300 to 100, so the picture shows text in the box and not an
    // empty one.
    for (int32_t Tick = 0; Tick < 200; ++Tick) M.Scroll_Credits();
    Shot(M, "5_credits");
    TDlg_Pick_Empire Picker;
    // The picker is given the address of the menu's picture, so the menu has to outlive it. It
    // does: the picker is declared later and is destroyed first.
    Picker.Set_Background(&M.Get_Starmap_Picture());
    Picker.show();
    const TRect R = Picker.Slot_Rect(6);
    Click(&Picker, R.Left + 5, R.Top + 5);
    Shot(Picker, "6_picker");
  }
}

}  // namespace
