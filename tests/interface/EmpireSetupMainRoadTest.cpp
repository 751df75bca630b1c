// The main road of a new game set up on screen: `orq` starts, the start
// menu's New Game opens the setup, a saved map is loaded, a new empire is
// made on the empire pages and the game begins; a turn is played, saved
// and loaded again, and the command line opens the empire's turn with the
// password typed on its page.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/GameOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/RacialTraits.h"
#include "galaxy/SystemList.h"
#include "interface/DialogLinks.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqListVariants.h"
#include "interface/ProgramMain.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "setup/DlgPlayerSetup.h"
#include "source_music/DSMixer.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace Setup_Test;

// One value serves the empire page, the sign-in, the password check and the second command line.
// It holds a space, yet stays one argument because the arguments are passed as a vector.
constexpr const char* Password = "Tern Harbour";

// Replaces the box's text with one key press per character, so the box's own key handling takes
// part. The key code is 0 and the character travels in the event's text. sendEvent delivers at
// once, so the event can live on the stack. Text is taken byte by byte, which suits the plain
// ASCII used here.
void Type(QLineEdit* Edit, const std::string& Text) {
  Edit->clear();
  for (char Ch : Text) {
    QKeyEvent Event(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(Ch)));
    QCoreApplication::sendEvent(Edit, &Event);
  }
}

// Whenever the sign-in shows, the empire's password is typed and entered.
class TSign_In_Answer {
public:
  TSign_In_Answer() {
    // The timer fires from whichever event loop is running, so a sign-in that blocks its caller
    // still gets its answer. The lambda holds this; Poll is a member, so the connection ends with
    // the object.
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      if (TDlg_Player_Sign_In* Dialog = Ui_Test::Showing<TDlg_Player_Sign_In>()) {
        ++Times;
        Type(Dialog->Get_Password_Box()->Edit(), Password);
        Ui_Test::Key(Dialog->Get_Password_Box()->Edit(), Qt::Key_Return);
      }
    });
    Poll.start(5);
  }
  int32_t Times = 0;

private:
  QTimer Poll;
};

// Runs the whole program in a temporary folder and puts global state back afterwards. TearDown
// runs before the members are destroyed, so the settings store has its old folder again before
// Folder goes.
class Empire_Setup_Road : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    const fs::path Built(ORQ_ASSETS_DIR);
    // Assets are linked, not copied, and an entry missing from the built folder is skipped. The
    // store and savegame folders below are real ones, apart from the linked assets.
    for (const char* Entry : {"data", "ai", "path.txt", "pictures", "sounds", "music", "fonts", "dsgnname"})
      if (fs::exists(Built / Entry)) fs::create_symlink(Built / Entry, fs::path(Folder.Path()) / Entry);
    Folder.Make_Folder("store");
    Folder.Make_Folder("savegame");
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Path() + "store");
  }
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

  TScoped_Interface_Hooks Saved_Hooks;
  TScoped_Start_Up_Links Saved_Start_Up;
  TScoped_Dialog_Links Links;
  TTemp_Folder Folder;
  std::string Saved_Store;
};

TEST_F(Empire_Setup_Road, APersonSetsUpANewGameWithHisOwnEmpireAndPlaysTurns) {
  const std::string Map_File = Folder.Path() + "road.map";
  // In the save folder, where the command line looks for a game by name.
  const std::string Game_File = Folder.Path() + "savegame/road.gam";
  std::string Next_File;
  // Answers the file dialog for loading and saving alike. Next_File is captured by reference and
  // read at the moment of the call, so a step must set it before the click or command that asks
  // for a file.
  Dialog_Links().Load_Game = [&Next_File](QWidget*, TFile_Dialog_Mode) { return Next_File; };

  // A map saved in advance, as a person brings one to the setup.
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  // The handlers are set before Program_Main is called, because the screens are worked while that
  // call is still running.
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
    // Emptied so that the systems counted below come from the file and not from the generated map
    // still in memory.
    Reset_System_List();
    Click_Button(Setup->Map_Buttons, 2, 1);  // ... and loaded as a person's map
    Map_Systems = System_List().Count();
    Click_Button(Setup->Get_Page_Tabs(), 1, 5);
    // Set before the Player_Buttons click that brings up this screen.
    Ui_Test::When_Showing<TDlg_Player_Setup>([&](TDlg_Player_Setup* Screen) {
      const auto Page = [Screen](int32_t N) { Click_Button(Screen->Get_Page_Tabs(), 1, N); };
      Type(Screen->Empire_Name_Box->Edit_Box()->Edit(), "Thessaly");
      Type(Screen->Empire_Type_Box->Edit_Box()->Edit(), "Union");
      Type(Screen->Emperor_Title_Box->Edit_Box()->Edit(), "Warden");
      Type(Screen->Emperor_Name_Box->Edit_Box()->Edit(), "Iro Venn");
      Type(Screen->Password_Edit->Edit(), Password);
      Click(Screen->Style_Panel, Screen->Style_Panel->width() - 5, 60);  // the second race style
      Page(2);
      Click_Row(Screen->Atmosphere_List, 3);
      Click_Row(Screen->Surface_List, 1);
      Page(3);
      Click_Row(Screen->Culture_List, 2);
      Page(4);
      Click_Arrow(Screen->Characteristic_Boxes[2], false);
      Page(5);
      // Takes the first trait that costs something but less than the points left. Traits count
      // from 1, so 0 means none found yet and ends the loop once replaced. With 500 points left, a
      // cost of 500 is passed over and 499 is taken. The number is also the row to click.
      for (int32_t T = 1; T <= Racial_Trait_Count() && Trait == 0; ++T)
        if (Racial_Traits[T].Cost > 0 && Racial_Traits[T].Cost < Screen->Racial_Points_Left()) Trait = T;
      Click_Row(Screen->Traits_List, Trait);
      EXPECT_GE(Screen->Racial_Points_Left(), 0);
      Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
      // Kept in an outer variable for the check after the program has ended; it stays false if
      // this screen never opened.
      Empire_Made = Screen->Accepted();
    });
    Click_Button(Setup->Player_Buttons, 1, 1);
    EXPECT_EQ(Setup->Setup_Empire_Count, 1);
    Click_Button(Setup->Get_Accept_Buttons(), 1, 1);
  });

  TSign_In_Answer Sign_In;
  uint16_t Saved_Date = 0;
  uint8_t Home = 0;
  std::string Race;
  int32_t Exit_Code = -1;
  // The first function runs the program, the second looks at the game once its window shows. A
  // failed ASSERT in the second leaves just that lambda, so the checks after this call still run.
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
        EXPECT_TRUE(Mine->Check_Password(Password));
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
        // End Turn runs a turn; Save, another turn, then Load Game.
        const uint16_t Start = Game_Date;
        EXPECT_FALSE(End_Turn(false));
        EXPECT_EQ(Game_Date, Start + 1);
        // If the game starts at date 10, the save holds 11, the next turn reaches 12 and the load
        // brings back 11.
        Saved_Date = Game_Date;
        Next_File = Game_File;
        Main.Do_Command(Cmd_Save_Game, false);
        EXPECT_TRUE(File_Exists(Game_File));
        EXPECT_FALSE(End_Turn(false));
        EXPECT_EQ(Game_Date, Saved_Date + 1);
        Main.Do_Command(Cmd_Load_Game, false);
        EXPECT_EQ(Game_Date, Saved_Date);
        // Looked up afresh, since Mine was fetched before the load.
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
  Set_Program_Arguments(std::vector<std::string>{"orq", "road.gam", Password, "1"});
  const bool Opened = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical&) {
        EXPECT_EQ(Current_Player, 1);
        EXPECT_EQ(Game_Date, Saved_Date);
        ASSERT_NE(Empires().Get(1), nullptr);
        EXPECT_EQ(Empires().Get(1)->Get_Name(), "Thessaly Union");
        // Race, Home and Saved_Date were kept in locals by the first run, so after Clear_World
        // they show that the empire and date came back from the saved file.
        EXPECT_EQ(Empires().Get(1)->Race_Name, Race);
        EXPECT_EQ(Current_System, Home);
      },
      Exit_Code);
  EXPECT_TRUE(Opened);
  EXPECT_EQ(Exit_Code, 0);
}

}  // namespace
