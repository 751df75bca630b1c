// The new-game setup reached from the program's own start: the screen is
// set up with clicks, a map generated and "Begin Game" pressed; the main
// window then shows the game, plays a turn, and the turn's autosave opens
// again with the chosen options. Also screenshots of the eight pages in
// both layouts, written under the build folder (screenshots/).
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <QLineEdit>
#include <QKeyEvent>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "dialogs/DlgNextPlayer.h"
#include "dialogs/FileDialogDriving.h"
#include "dialogs/HandOverDriving.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/StellarObjects.h"
#include "setup/DlgPickEmpire.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/RacialTraits.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/OrqBitmapGridPanel.h"
#include "setup/DlgPlayerSetup.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/MainCommands.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqListVariants.h"
#include "interface/ProgramMain.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "source_music/DSMixer.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace Setup_Test;

// Runs the whole program inside the test process. Tests on the fixture first arm callbacks for the
// dialogs they expect and then call Program_Main, mostly through Look_When_Game_Shows, whose
// second function examines the running main window. Program_Main comes back only when the program
// ends, so whatever is to press a button must be armed before it or from inside a callback.
// Findings travel from the callbacks to the test body through locals captured by reference. Tests
// that run the program more than once clear the world and the global settings in between, so later
// runs depend on files. The last test builds the setup screen directly instead.
const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";

// Gives each test a program folder and a settings store of its own, and puts the process-wide
// state back afterwards. The members are built before SetUp and destroyed after TearDown, so the
// hooks are reset in TearDown before the two scoped savers at the top run their destructors.
class Game_Setup_Program : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    Link_Program_Folder(Folder);
    // The old store folder is read before it is replaced, since TearDown needs it. The new one is
    // the "store" folder that Link_Program_Folder has just made, so settings written by a run stay
    // with this test and can be found by its next run.
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Path() + "store");
    fs::create_directories(Shots);
  }
  // Runs after a failed ASSERT in the test body too, so a test that stops halfway still leaves no
  // arguments, world or settings to the next one. The arguments and the screen size go back to
  // fixed values, not to remembered ones.
  void TearDown() override {
    TDSMixer::Set_Device_Opener(nullptr);
    Set_Settings_Store_Folder(Saved_Store);
    Set_Program_Arguments(std::vector<std::string>{"orq_ui_tests"});
    Set_Screen_Size(1024, 768);
    Reset_Interface_Hooks();
    Clear_World();
    Path_Settings.reset();
    Game_Settings.reset();
  }

  // Declared ahead of Folder and therefore destroyed after it, as members go in reverse order.
  TScoped_Interface_Hooks Saved_Hooks;
  TScoped_Start_Up_Links Saved_Start_Up;
  TTemp_Folder Folder;
  std::string Saved_Store;
};

// The password a person types on his new empire's page.
constexpr const char* Road_Password = "Tern Harbour";

// Whenever the sign-in shows, the empire's password is typed and entered.
class TSign_In_Answer {
public:
  // A timer ticks in whichever event loop is running, including the dialog's own, so the sign-in
  // is answered even while the code that opened it waits. If a tick finds the dialog still open,
  // the password is entered again; Type_Keys empties the box first, so the text never doubles. The
  // lambda holds this, and the connection ends with Poll, which is a member of the same object.
  TSign_In_Answer() {
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      if (TDlg_Player_Sign_In* Dialog = Ui_Test::Showing<TDlg_Player_Sign_In>()) {
        ++Times;
        Type_Keys(Dialog->Get_Password_Box()->Edit(), Road_Password);
        Ui_Test::Key(Dialog->Get_Password_Box()->Edit(), Qt::Key_Return);
      }
    });
    Poll.start(5);
  }
  int32_t Times = 0;

private:
  QTimer Poll;
};

// The name of the autosave, noted during the first run, feeds all that follows: a load by hand, a
// run through Resume Game and a run through Load Game. Each of them must find the same date,
// empire name and, where checked, number of systems.
TEST_F(Game_Setup_Program, ANewGameIsSetUpOnScreenPlayedAndOpensAgainWithItsOptions) {
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  // Armed anew before each later run of this test, together with a callback for the start menu
  // that follows it.
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
  std::string Unticked_Area;
  int32_t Generated_Systems = 0;
  Begin_When_Setup_Shows([&](TDlg_Game_Setup& Setup) {
    // The page tabs form one column, so the page number is the row: page 3 is clicked 5 pixels
    // below two button heights.
    const auto Go_To = [&Setup](int32_t Page) { Click_Button(Setup.Get_Page_Tabs(), 1, Page); };
    Go_To(1);
    Click_Row(Setup.Quadrant_Type_List, 2);
    Click_Row(Setup.Quadrant_Size_List, 1);
    Go_To(2);
    Click_Row(Setup.Event_Frequency_List, 1);  // None
    Go_To(3);
    // The caption is read before the click that unticks it. The text, not the row, is what the
    // loaded options are searched for at the end.
    Unticked_Area = Setup.Tech_Areas_List->Get_Caption(1);
    Click_Row(Setup.Tech_Areas_List, 1);
    Go_To(6);
    Click_Row(Setup.Victory_List, 2);
    Go_To(8);
    // The row is not the stored value here: row 2 comes back from the save as Autosave_Turns 1,
    // whereas the quadrant rows 2 and 1 come back as 2 and 1.
    Click_Row(Setup.Autosave_List, 2);  // Every Turn
    Go_To(5);
    // The empire goes straight into the screen's fields, which count from 1, without its own
    // pages. With the count at 1, Begin_When_Setup_Shows adds no empire of its own before it
    // presses "Begin Game".
    Setup.Setup_Empire_Count = 1;
    Setup.Setup_Empires[1] = Human_Empire("Corvash");
    Setup.Setup_Empires[1]->Player = 1;
    Setup.Setup_Empires[1]->Set_Atmosphere(3);
    // Counts up first and then assigns, so the empire gets a number not handed out before: from 4,
    // both the counter and the owner become 5.
    Setup.Design_Owners[1] = ++Setup.Next_Design_Owner;
    // The fields were written without the screen's knowledge, so the list has to be filled again
    // to show them.
    Setup.Refill_Player_List();
    Go_To(1);
    Click_Button(Setup.Map_Buttons, 1, 1);
    // The click generates the map before it returns, so the count can be taken at once. The same
    // number is expected in the running game, in the save and after resuming, which shows that
    // this map was carried along.
    Generated_Systems = System_List().Count();
    EXPECT_FALSE(Setup.Map_Pending());
  });

  std::string Autosave;
  // Starts at a value the checks do not accept, so the zero expected after the first run must come
  // from that run.
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical& Main) {
        // The galaxy of the setup screen, the human empire at home.
        EXPECT_EQ(System_List().Count(), Generated_Systems);
        ASSERT_GE(Empire_Count, 1);
        TEmpire* Human = Empires().Get(1);
        // An ASSERT inside this function leaves only the function, not the test: the program still
        // runs to its end and the checks after it are still made. Here it keeps the lines below
        // from using a null empire.
        ASSERT_NE(Human, nullptr);
        EXPECT_EQ(Human->Get_Empire_Name(), "Corvash");
        EXPECT_EQ(Current_Player, 1);
        EXPECT_NE(Human->Home_System, 0);
        EXPECT_EQ(Current_System, Human->Home_System);
        // The random computer empires of the setup's defaults, placed.
        EXPECT_GE(Empire_Count, 2);
        EXPECT_LE(Empire_Count, Max_Empires);
        // Empire 1 is the human, so the computer empires begin at 2. A home system of 0 means the
        // empire got no place on the map.
        for (int32_t Player = 2; Player <= Empire_Count; ++Player) {
          EXPECT_TRUE(Empires().Get(Player)->Computer_Controlled) << Player;
          EXPECT_NE(Empires().Get(Player)->Home_System, 0) << "computer empire " << Player << " placed";
        }
        EXPECT_EQ(Game_Date, 24000);
        EXPECT_FALSE(Main.Is_Map_Hidden());
        EXPECT_TRUE(Main.Backing().Save_To_Png(Shots + "game_setup_started_game.png"));
        // End Turn: the turn is processed and, every turn, autosaved.
        EXPECT_FALSE(End_Turn(false));
        // One turn adds one to the date, 24000 to 24001, and with a single human the play comes
        // back to player 1.
        EXPECT_EQ(Game_Date, 24001);
        EXPECT_EQ(Current_Player, 1);
        // The file name is made from the date, so it is asked for after the turn has moved it on.
        // It is kept only if the file exists; an empty Autosave then tells the test body that none
        // was written.
        if (File_Exists(Autosave_Name(Game_Date))) Autosave = Autosave_Name(Game_Date);
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
  ASSERT_FALSE(Autosave.empty()) << "no autosave of the turn";

  // A fresh start of the program's state opens the saved turn.
  Clear_World();
  // Rebuilds by hand what a load needs, in the order TSetup_Folder uses: the folder, new settings
  // objects, the path file, the game settings, then each data file group from 1 up. The save is
  // opened only after all of them have loaded.
  Program_Folder = Folder.Path();
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  ASSERT_TRUE(Path_Settings->Load_Path_File() && Load_Game_Settings());
  for (int32_t Group = 1; Group <= Data_File_Group_Count; ++Group) ASSERT_TRUE(Load_Data_File_Group(Group));
  ASSERT_TRUE(Load_Game(Autosave, false, true, false, true, false)) << Last_Game_File_Error();
  const TGame_Options& Options = Game_Options();
  EXPECT_EQ(Game_Date, 24001);
  EXPECT_EQ(Options.Quadrant_Type, 2);
  EXPECT_EQ(Options.Quadrant_Size, 1);
  EXPECT_EQ(Options.Event_Frequency, 1);
  EXPECT_EQ(Options.Autosave_Turns, 1);
  // No click above touched this option, so it shows that the setup's own value reaches the save as
  // well.
  EXPECT_TRUE(Options.Turn_Based_Movement);
  // Needed beside the next check, which an empty list would pass without proving anything.
  EXPECT_FALSE(Options.Allowed_Tech_Areas.empty());
  EXPECT_EQ(std::count(Options.Allowed_Tech_Areas.begin(), Options.Allowed_Tech_Areas.end(), Unticked_Area), 0);
  // Clicking victory row 2 turned this on. The 100 was never typed, so it is the value the screen
  // supplied.
  EXPECT_TRUE(Victory_Conditions().Date_On);
  EXPECT_EQ(Victory_Conditions().Date_Value, 100);
  EXPECT_EQ(System_List().Count(), Generated_Systems);
  ASSERT_NE(Empires().Get(1), nullptr);
  EXPECT_EQ(Empires().Get(1)->Get_Empire_Name(), "Corvash");

  // A second run of the program offers Resume Game, which reopens the save.
  Clear_World();
  // Drops the settings loaded by hand above, so that what this run offers comes from the folder
  // and the settings store and not from memory.
  Path_Settings.reset();
  Game_Settings.reset();
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  bool Offered = false;
  // Choose_In_Start_Menu would press the button straight away. This test must look at the button's
  // state in between, after the click that makes the loading run and before the choice.
  When_Start_Menu_Exists([&Offered](TDlg_Start_Menu& Menu) {
    Menu.FormMouseDown();
    Offered = Menu.Button_Enabled(TDlg_Start_Menu::Btn_Resume_Game);
    Menu.Button_Click(TDlg_Start_Menu::Btn_Resume_Game);
  });
  // A resumed autosave greets its player in the hand-over window.
  auto Hand_Overs = std::make_unique<Hand_Over_Test::TPass_Hand_Overs>();
  const bool Resumed = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical& Main) {
        EXPECT_EQ(Game_Date, 24001);
        EXPECT_EQ(System_List().Count(), Generated_Systems);
        ASSERT_NE(Empires().Get(1), nullptr);
        EXPECT_EQ(Empires().Get(1)->Get_Empire_Name(), "Corvash");
        EXPECT_FALSE(Main.Is_Map_Hidden());
      },
      Exit_Code);
  EXPECT_TRUE(Offered);
  EXPECT_EQ(Hand_Overs->Shown, 1);
  EXPECT_FALSE(Hand_Overs->Password_Asked) << "the empire keeps no password";
  EXPECT_TRUE(Resumed);

  // A third run: a cancelled scenario choice leaves the menu as it was;
  // Load Game opens the game file chosen.
  Clear_World();
  Path_Settings.reset();
  Game_Settings.reset();
  // Answers by the title of the dialog: "Load Game" gets the autosave, and another title gets no
  // file, which serves as the cancelled scenario choice. The titles asked for are kept and
  // compared, in order, at the end.
  File_Dialog_Test::TFile_Dialog_Answers Answers(
      [&Autosave](const std::string& Title) { return Title == "Load Game" ? Autosave : std::string(); });
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  bool Stayed = false;
  When_Start_Menu_Exists([&Stayed](TDlg_Start_Menu& Menu) {
    Menu.FormMouseDown();
    Menu.Button_Click(TDlg_Start_Menu::Btn_Scenario);
    // Read between the two presses: the scenario choice has already come back cancelled, and Load
    // Game has not yet changed the menu.
    Stayed = Menu.isVisible() && !Menu.Game_Chosen();
    Menu.Button_Click(TDlg_Start_Menu::Btn_Load_Game);
  });
  // A new object instead of the second run's, so the count checked below belongs to this run
  // alone.
  Hand_Overs = std::make_unique<Hand_Over_Test::TPass_Hand_Overs>();
  const bool Loaded = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical&) {
        EXPECT_EQ(Game_Date, 24001);
        ASSERT_NE(Empires().Get(1), nullptr);
        EXPECT_EQ(Empires().Get(1)->Get_Empire_Name(), "Corvash");
      },
      Exit_Code);
  EXPECT_TRUE(Stayed);
  EXPECT_EQ(Hand_Overs->Shown, 1);
  EXPECT_TRUE(Loaded);
  EXPECT_EQ(Answers.Titles, (std::vector<std::string>{"Load Scenario", "Load Game"}));
}

// The hand-over of a resumed game refused (four wrong passwords) closes the
// main window before the program's message loop runs: the program ends
// there instead of waiting on a window nobody sees.
TEST_F(Game_Setup_Program, AResumedGameWhoseHandOverIsRefusedEndsTheProgram) {
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
  // Only the autosave is set here. As the setup has no human empire yet, Begin_When_Setup_Shows
  // puts in its default one as player 1, whose password is set below.
  Begin_When_Setup_Shows([](TDlg_Game_Setup& Setup) {
    Click_Button(Setup.Get_Page_Tabs(), 1, 8);
    Click_Row(Setup.Autosave_List, 2);  // Every Turn
  });
  int32_t Exit_Code = -1;
  const bool Played = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [](TFrm_Tactical&) {
        // Set before the turn ends, because the autosave made by End_Turn has to carry it. Without
        // a password the resumed game would ask for none, as the test above shows, and nothing
        // could be refused.
        Empires().Get(1)->Set_Email_And_Password("", Road_Password);
        EXPECT_FALSE(End_Turn(false));  // autosaved with the password
      },
      Exit_Code);
  ASSERT_TRUE(Played);

  Clear_World();
  Path_Settings.reset();
  Game_Settings.reset();
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Choose_In_Start_Menu(TDlg_Start_Menu::Btn_Resume_Game);
  int32_t Wrong_Entries = 0;
  bool Asked = false;
  Ui_Test::When_Showing<TDlg_Next_Player>([&](TDlg_Next_Player* Hand_Over) {
    Asked = Hand_Over->Password_Asked();
    // One letter short of Road_Password, so even a near miss has to be refused.
    Hand_Over->Get_Password_Box()->SetText("Tern Harbor");
    // The window must still be open before each entry, so reaching 4 shows that it outlasted the
    // first three refusals. Had it closed after the second, Wrong_Entries would stop at 2.
    for (int32_t Entry = 1; Entry <= 4 && Hand_Over->isVisible(); ++Entry) {
      Click_Button(Hand_Over->Get_Ok_Buttons(), 1, 1);
      ++Wrong_Entries;
    }
  });
  // The look has nothing to do, since it is not expected to happen: Shown must be false, and
  // Program_Main must still return by itself.
  const bool Shown = Ui_Test::Look_When_Game_Shows([this] { return Program_Main(Folder.Path()); },
                                                   [](TFrm_Tactical&) {}, Exit_Code);
  EXPECT_TRUE(Asked);
  EXPECT_EQ(Wrong_Entries, 4);
  EXPECT_FALSE(Shown);
  EXPECT_EQ(Exit_Code, 0);
}

// From a running game the main window's New Game opens the setup: the
// choices made there, a generated map and Begin Game replace the game in
// the same window, its empires placed, and a turn plays.
TEST_F(Game_Setup_Program, TheMainWindowsNewGameSetsUpAndStartsAnotherGame) {
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
  Begin_When_Setup_Shows();
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical& Main) {
        ASSERT_NE(Empires().Get(1), nullptr);
        EXPECT_EQ(Empires().Get(1)->Get_Empire_Name(), "Corvash");
        int32_t Generated_Systems = 0;
        // Armed while the first game is running, because the question and the setup appear only
        // once the command below is given.
        Ui_Test::When_Showing<TDlg_MessageBox>([](TDlg_MessageBox* Box) { Box->Button_Click(1); });  // Yes
        Begin_When_Setup_Shows([&Generated_Systems](TDlg_Game_Setup& Setup) {
          const auto Go_To = [&Setup](int32_t Page) { Click_Button(Setup.Get_Page_Tabs(), 1, Page); };
          Go_To(2);
          Click_Row(Setup.Event_Frequency_List, 1);  // None
          Go_To(5);
          Setup.Setup_Empire_Count = 1;
          Setup.Setup_Empires[1] = Human_Empire("Ildovan");
          Setup.Setup_Empires[1]->Player = 1;
          Setup.Design_Owners[1] = ++Setup.Next_Design_Owner;
          Setup.Refill_Player_List();
          Go_To(1);
          // The size is chosen before the map is generated, so the map and the option checked
          // later belong together.
          Click_Row(Setup.Quadrant_Size_List, 1);
          Click_Button(Setup.Map_Buttons, 1, 1);
          Generated_Systems = System_List().Count();
        });
        // Returns only after the question and the setup have been answered, so the lines below
        // already see the new game. This also keeps Generated_Systems alive while the setup's
        // callback writes to it.
        Main.Do_Command(Cmd_New_Game, false);
        EXPECT_EQ(System_List().Count(), Generated_Systems);
        EXPECT_EQ(Game_Options().Event_Frequency, 1);
        EXPECT_EQ(Game_Options().Quadrant_Size, 1);
        // Asked for again after the command, as the empire of the first game has been replaced.
        TEmpire* Human = Empires().Get(1);
        ASSERT_NE(Human, nullptr);
        EXPECT_EQ(Human->Get_Empire_Name(), "Ildovan");
        EXPECT_NE(Human->Home_System, 0);
        EXPECT_EQ(Current_System, Human->Home_System);
        EXPECT_GE(Empire_Count, 2);
        for (int32_t Player = 2; Player <= Empire_Count; ++Player) {
          EXPECT_TRUE(Empires().Get(Player)->Computer_Controlled) << Player;
          EXPECT_NE(Empires().Get(Player)->Home_System, 0) << "computer empire " << Player << " placed";
        }
        EXPECT_TRUE(Main.isVisible());
        EXPECT_FALSE(World_Busy);
        EXPECT_EQ(Game_Date, 24000);
        // Paints at once, where an update would wait for the event loop, so the picture saved next
        // shows the new game.
        Main.repaint();
        EXPECT_TRUE(Main.Backing().Save_To_Png(Shots + "game_setup_new_game_command.png"));
        EXPECT_FALSE(End_Turn(false));
        EXPECT_EQ(Game_Date, 24001);
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
}

// Quick Start: a portrait, Begin Game, the main window at the player's
// home, a turn played; then New Game cancelled brings the menu back at
// once, without loading.
TEST_F(Game_Setup_Program, QuickStartPlaysATurnAndANewGameCancelledShowsTheMenuAgain) {
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Choose_In_Start_Menu(TDlg_Start_Menu::Btn_Quick_Start);
  std::string Chosen;
  Ui_Test::When_Showing<TDlg_Pick_Empire>([&Chosen](TDlg_Pick_Empire* Picker) {
    // Clicks 40 pixels inside the second slot. The choice is read before the accept button is
    // pressed, while the dialog is still open.
    const TRect R = Picker->Slot_Rect(2);
    Click(Picker, R.Left + 40, R.Top + 40);
    Chosen = Picker->Get_Chosen_Empire();
    Click_Button(Picker->Get_Accept_Buttons(), 1, 1);
  });
  bool Reopened = false;
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical& Main) {
        TEmpire* Player = Empires().Get(1);
        ASSERT_NE(Player, nullptr);
        EXPECT_FALSE(Player->Computer_Controlled);
        EXPECT_FALSE(Player->Ministers->Any_Minister_On());
        EXPECT_TRUE(Player->Options->Clear_Orders_On_Enemy);
        EXPECT_TRUE(Player->Options->Clear_Orders_On_Other_Empire);
        // Goes from the player's own surface to the ability to colonize it, and from there to the
        // tech area that grants it. An area of 0 means none was found, so it is ruled out before
        // the level is asked for.
        const uint16_t Area =
            Player->Research->Find_Ability_Tech_Area(Get_Colonize_Ability_For_Surface(Player->Surface));
        ASSERT_NE(Area, 0);
        EXPECT_GE(Player->Research->Get_Tech_Level(Area), 1);
        EXPECT_GT(Vehicle_Designs.Count_Owned_By(1), 0) << "its first designs";
        EXPECT_GE(Empire_Count, 2);
        EXPECT_LE(Empire_Count, Max_Empires);
        // Counts only the computer empires that are not neutral: with six others, two of them
        // neutral, Rivals is 4. The limit of 9 applies to this count and not to Empire_Count.
        int32_t Rivals = 0;
        for (int32_t P = 2; P <= Empire_Count; ++P) {
          const TEmpire* Other = Empires().Get(P);
          ASSERT_NE(Other, nullptr);
          EXPECT_TRUE(Other->Computer_Controlled);
          Rivals += Other->Neutral ? 0 : 1;
        }
        EXPECT_LE(Rivals, 9);
        EXPECT_EQ(Current_System, Player->Home_System);
        EXPECT_TRUE(Main.Backing().Save_To_Png(Shots + "quick_start_game.png"));
        EXPECT_FALSE(End_Turn(false));
        EXPECT_EQ(Game_Date, 24001);

        // New Game, Yes, then Cancel on the setup: the menu again at once.
        Ui_Test::When_Showing<TDlg_MessageBox>([](TDlg_MessageBox* Box) { Box->Button_Click(1); });
        Ui_Test::When_Showing<TDlg_Game_Setup>(
            [](TDlg_Game_Setup* Setup) { Click_Button(Setup->Get_Accept_Buttons(), 2, 1); });
        // Unlike the other menu callbacks, this one does not call FormMouseDown first: the menu
        // must already be at stage 3 with its buttons enabled, and an empty gauge history shows
        // that no loading ran. Quit then ends the program from here.
        When_Start_Menu_Exists([&Reopened](TDlg_Start_Menu& Menu) {
          Reopened = Menu.isVisible() && Menu.Is_Reopened() && Menu.Get_Stage() == 3 &&
                     Menu.Gauge_History().empty() && Menu.Button_Enabled(TDlg_Start_Menu::Btn_Quick_Start);
          Menu.Quit();
        });
        Main.Do_Command(Cmd_New_Game, false);
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_FALSE(Chosen.empty());
  EXPECT_TRUE(Reopened);
}

// Calls Program_Main directly, because no game window is expected to show. The run ends only
// through the Quit at the end of the menu callback, and afterwards there must be neither a main
// window nor an empire.
TEST_F(Game_Setup_Program, CancellingTheSetupLeavesTheMenuOpenAndQuitEndsTheProgram) {
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  // Armed before the menu's callback presses New Game, as that press opens the setup and comes
  // back only once it has closed. Accept button column 2 cancels; column 1 is the one that begins
  // a game.
  Ui_Test::When_Showing<TDlg_Game_Setup>(
      [](TDlg_Game_Setup* Setup) { Click_Button(Setup->Get_Accept_Buttons(), 2, 1); });
  bool Stayed = false;
  When_Start_Menu_Exists([&Stayed](TDlg_Start_Menu& Menu) {
    Menu.FormMouseDown();
    Menu.Button_Click(TDlg_Start_Menu::Btn_New_Game);
    // Evaluated after the cancelled setup has returned: the menu is still visible, has no game
    // chosen and would let New Game be pressed again.
    Stayed = Menu.isVisible() && !Menu.Game_Chosen() && Menu.Button_Enabled(TDlg_Start_Menu::Btn_New_Game);
    Menu.Quit();
  });
  EXPECT_EQ(Program_Main(Folder.Path()), 0);
  EXPECT_TRUE(Stayed);
  EXPECT_EQ(Frm_Tactical, nullptr);
  EXPECT_EQ(Empire_Count, 0);
}

// --- screenshots ------------------------------------------------------------------------------

// The main road of a new game set up on screen: a saved map is loaded, a
// new empire is made on the empire pages and the game begins; a turn is
// played, saved and loaded again, and the command line opens the empire's
// turn with the password typed on its page.
TEST_F(Game_Setup_Program, APersonSetsUpANewGameWithHisOwnEmpireAndPlaysTurns) {
  Folder.Make_Folder("savegame");
  const std::string Map_File = Folder.Path() + "road.map";
  // In the save folder, where the command line looks for a game by name.
  const std::string Game_File = Folder.Path() + "savegame/road.gam";
  std::string Next_File;
  // Every file dialog gets whatever Next_File holds at that moment, as it is captured by
  // reference. It must therefore be set before the button or command that opens the dialog: first
  // the map file, later the game file.
  File_Dialog_Test::TFile_Dialog_Answers Answers([&Next_File](const std::string&) { return Next_File; });

  // A map saved in advance, as a person brings one to the setup.
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
  int32_t Map_Systems = 0;
  int32_t Trait = 0;
  bool Empire_Made = false;
  Ui_Test::When_Showing<TDlg_Game_Setup>([&](TDlg_Game_Setup* Setup) {
    Click_Button(Setup->Get_Page_Tabs(), 1, 1);
    Click_Row(Setup->Quadrant_Size_List, 1);
    Click_Button(Setup->Map_Buttons, 1, 1);  // generated ...
    Next_File = Map_File;
    Click_Button(Setup->Map_Buttons, 3, 1);  // ... saved ...
    // Empties the list between saving and loading, so the systems counted below can only have come
    // from the file. Next_File still names the map just saved.
    Reset_System_List();
    Click_Button(Setup->Map_Buttons, 2, 1);  // ... and loaded as a person's map
    Map_Systems = System_List().Count();
    Click_Button(Setup->Get_Page_Tabs(), 1, 5);
    // Armed inside the setup's callback and ahead of the "Player_Buttons" click that opens the
    // empire pages. It runs while that click is still waiting, so Trait and Empire_Made are filled
    // in by the time the click returns.
    Ui_Test::When_Showing<TDlg_Player_Setup>([&](TDlg_Player_Setup* Screen) {
      const auto Page = [Screen](int32_t N) { Click_Button(Screen->Get_Page_Tabs(), 1, N); };
      Type_Keys(Screen->Empire_Name_Box->Edit_Box()->Edit(), "Thessaly");
      Type_Keys(Screen->Empire_Type_Box->Edit_Box()->Edit(), "Union");
      Type_Keys(Screen->Emperor_Title_Box->Edit_Box()->Edit(), "Warden");
      Type_Keys(Screen->Emperor_Name_Box->Edit_Box()->Edit(), "Iro Venn");
      Type_Keys(Screen->Password_Edit->Edit(), Road_Password);
      Click(Screen->Style_Panel, Screen->Style_Panel->width() - 5, 60);  // the second race style
      Page(2);
      Click_Row(Screen->Atmosphere_List, 3);
      Click_Row(Screen->Surface_List, 1);
      Page(3);
      Click_Row(Screen->Culture_List, 2);
      Page(4);
      // One press of the right arrow on the second characteristic, which the running game must
      // later report as 101.
      Click_Arrow(Screen->Characteristic_Boxes[2], false);
      Page(5);
      // Takes the first trait that costs something but less than the points left after the choices
      // above; Trait leaving 0 ends the search. With 500 points left and costs of 0, 1000 and 250,
      // it stops at trait 3. The number then serves both as the row to click and as the trait
      // looked for in the game.
      for (int32_t T = 1; T <= Racial_Trait_Count() && Trait == 0; ++T)
        if (Racial_Traits[T].Cost > 0 && Racial_Traits[T].Cost < Screen->Racial_Points_Left()) Trait = T;
      Click_Row(Screen->Traits_List, Trait);
      EXPECT_GE(Screen->Racial_Points_Left(), 0);
      Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
      Empire_Made = Screen->Accepted();
    });
    Click_Button(Setup->Player_Buttons, 1, 1);
    EXPECT_EQ(Setup->Setup_Empire_Count, 1);
    Click_Button(Setup->Get_Accept_Buttons(), 1, 1);
  });

  // Lives through both runs below. The sign-in may show at any point of either, so it is watched
  // for all along and not armed for one moment.
  TSign_In_Answer Sign_In;
  // This date, the home system and the race name are noted in the first run and compared when the
  // command line opens the saved game.
  uint16_t Saved_Date = 0;
  uint8_t Home = 0;
  std::string Race;
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical& Main) {
        EXPECT_EQ(System_List().Count(), Map_Systems) << "the loaded map";
        TEmpire* Mine = Empires().Get(1);
        ASSERT_NE(Mine, nullptr);
        EXPECT_EQ(Mine->Get_Name(), "Thessaly Union");
        EXPECT_EQ(Mine->Get_Emperor_Name(), "Warden Iro Venn");
        EXPECT_FALSE(Mine->Computer_Controlled);
        EXPECT_EQ(Mine->Atmosphere, 3);
        EXPECT_EQ(Mine->Race_Traits->Get_Culture(), 2);
        EXPECT_TRUE(Mine->Race_Traits->Has_Trait(Trait));
        EXPECT_EQ(Mine->Race_Traits->Get_Characteristic(2), 101);
        EXPECT_TRUE(Mine->Check_Password(Road_Password));
        Race = Mine->Race_Name;
        Home = Mine->Home_System;
        EXPECT_NE(Home, 0);
        EXPECT_EQ(Current_Player, 1);
        EXPECT_EQ(Current_System, Home);
        EXPECT_GE(Empire_Count, 2);
        for (int32_t Player = 2; Player <= Empire_Count; ++Player) {
          EXPECT_TRUE(Empires().Get(Player)->Computer_Controlled) << Player;
          EXPECT_NE(Empires().Get(Player)->Home_System, 0) << "computer empire " << Player << " placed";
        }
        EXPECT_TRUE(Main.Backing().Save_To_Png(Ui_Test::Screenshot_Path("empire_setup_road_started.png")));
        // End Turn runs a turn; Save, another turn, then Load Game. The log
        // stays shut: a turn that brings news (as the galaxy's luck has it)
        // opens it when events next run, here in the load dialog's loop,
        // where it would wait for a reader that this look never is.
        Mine->Options->Show_Log_At_Turn_Start = false;
        const uint16_t Start = Game_Date;
        EXPECT_FALSE(End_Turn(false));
        EXPECT_EQ(Game_Date, Start + 1);
        // The later turn is what makes the load visible: from a start of 24000 the save holds
        // 24001, play goes on to 24002, and loading must bring 24001 back.
        Saved_Date = Game_Date;
        // Serves both commands below: the save writes this file and the load reads it again.
        Next_File = Game_File;
        Main.Do_Command(Cmd_Save_Game, false);
        EXPECT_TRUE(File_Exists(Game_File));
        EXPECT_FALSE(End_Turn(false));
        EXPECT_EQ(Game_Date, Saved_Date + 1);
        Main.Do_Command(Cmd_Load_Game, false);
        EXPECT_EQ(Game_Date, Saved_Date);
        // Fetched again, since Mine was taken from the game that the load has replaced.
        ASSERT_NE(Empires().Get(1), nullptr);
        EXPECT_EQ(Empires().Get(1)->Get_Name(), "Thessaly Union");
        EXPECT_EQ(Empires().Get(1)->Home_System, Home);
      },
      Exit_Code);
  EXPECT_TRUE(Empire_Made);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);

  // A fresh start: `orq GAME PASSWORD PLAYER` opens the empire's turn with
  // the password typed on the empire page.
  Clear_World();
  Path_Settings.reset();
  Game_Settings.reset();
  // The game is named without its folder, and the player number is passed as text. No callback for
  // the startup dialog or the menu is armed for this run, as the command line leads straight to
  // the empire's turn.
  Set_Program_Arguments(std::vector<std::string>{"orq", "road.gam", Road_Password, "1"});
  const bool Opened = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical&) {
        EXPECT_EQ(Current_Player, 1);
        EXPECT_EQ(Game_Date, Saved_Date);
        ASSERT_NE(Empires().Get(1), nullptr);
        EXPECT_EQ(Empires().Get(1)->Get_Name(), "Thessaly Union");
        EXPECT_EQ(Empires().Get(1)->Race_Name, Race);
        EXPECT_EQ(Current_System, Home);
      },
      Exit_Code);
  EXPECT_TRUE(Opened);
  EXPECT_EQ(Exit_Code, 0);
}

// Stands outside the fixture and never starts the program: TScreen_Size and TSetup_Folder put back
// what they change at the end of each round. Their order matters, as they are undone in reverse:
// the dialog goes first, then the folder with its world and settings, and the screen size last.
TEST(Game_Setup_Screens, EightPagesInBothLayouts) {
  fs::create_directories(Shots);
  for (const bool Large : {true, false}) {
    SCOPED_TRACE(Large ? "large" : "small");
    // Set before the pictures are loaded and the dialog is built, so that both find the size of
    // this round.
    TScreen_Size Screen(Large ? 1024 : 800, Large ? 768 : 600);
    TSetup_Folder Folder;
    const std::string Layout = Large ? "1024x768" : "800x600";
    // Declared before Setup, which is given its address, so that the bitmap outlives the dialog.
    TBitmap Starmap;
    Path_Settings->Load_Graphic(&Starmap, (Large ? Path_Settings->Get_Systems_1024_Folder()
                                                 : Path_Settings->Get_Systems_800_Folder()) +
                                              "starmap.bmp");
    TDlg_Game_Setup Setup;
    Setup.Set_Background(&Starmap);
    Setup.Setup_Empire_Count = 1;
    Setup.Setup_Empires[1] = Human_Empire("Corvash");
    Setup.Setup_Empires[1]->Player = 1;
    Setup.Refill_Player_List();
    Setup.show();
    EXPECT_NE(Setup.Get_Picture(1), nullptr) << "a star sector picture";
    EXPECT_NE(Setup.Get_Picture(2), nullptr) << "a planet sector picture";
    for (int32_t Page = 1; Page <= 8; ++Page) {
      Click_Button(Setup.Get_Page_Tabs(), 1, Page);
      // Page 1 needs a map for its preview; one is generated only if none is shown yet.
      if (Page == 1 && !Setup.Is_Preview_Shown()) {
        Click_Row(Setup.Quadrant_Size_List, 1);
        Click_Button(Setup.Map_Buttons, 1, 1);
      }
      // A click on a ticked row would untick it, so the row is clicked only while it is unticked.
      if (Page == 6 && !Setup.Victory_List->Get_Checked(5)) Click_Row(Setup.Victory_List, 5);
      const QImage Shot = Setup.grab().toImage();
      // Stops the test on a wrong size, before the pixel checks below rely on fixed positions in
      // the picture.
      ASSERT_EQ(Shot.size(), QSize(Screen_Width(), Screen_Height()));
      std::string Name = Setup.Get_Page_Name(Page);
      // Keeps spaces out of the file name: a page 3 called "A B" in the small layout is saved as
      // game_setup_800x600_3_A_B.png.
      std::replace(Name.begin(), Name.end(), ' ', '_');
      EXPECT_TRUE(Shot.save(QString::fromStdString(Shots + "game_setup_" + Layout + "_" + std::to_string(Page) +
                                                   "_" + Name + ".png")));
      // The tiled starmap around the layout, the black framed page area.
      if (Large) {
        // Counts the pixels that are not black in the top left 110 by 80; one is enough to show
        // that the background was drawn. The small layout is not tested for this.
        int32_t Lit = 0;
        for (int Y = 0; Y < 80; ++Y)
          for (int X = 0; X < 110; ++X) Lit += Ui_Test::Pixel(Shot, X, Y) != Colours::Black;
        EXPECT_GT(Lit, 0);
      }
      // A point well inside the page area, measured from its top left corner, which must be black
      // on all eight pages in both layouts.
      EXPECT_EQ(Ui_Test::Pixel(Shot, Setup.Get_Page_Rect().Left + 560, Setup.Get_Page_Rect().Top + 540),
                Colours::Black);
    }
  }
}

}  // namespace
