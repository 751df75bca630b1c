// The scenarios the program folder ships, played from `orq`'s start menu as
// a player meets them: "Tutorial" opens the tutorial's game with its first
// page, "Scenario" offers the others; in each a turn can be ended, and the
// next turn's page comes up on its date.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/FileDialogDriving.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/VictoryConditions.h"
#include "foundation/Globals.h"
#include "foundation/Scenarios.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/PlayerRoadDriving.h"
#include "interface/ProgramMain.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/MainCommands.h"
#include "platform/Files.h"
#include "setup/DlgScenarioDisplay.h"
#include "setup/DlgStartMenu.h"

namespace Start_Menu_Scenarios_Test {

namespace fs = std::filesystem;

class Start_Menu_Scenarios : public Player_Road::TQuick_Start_Game {
protected:
  void SetUp() override {
    TQuick_Start_Game::SetUp();
    // The scenarios as the build made them, beside the rest of the program.
    fs::create_directory_symlink(fs::path(ORQ_ASSETS_DIR) / "scenarios", fs::path(Folder.Path()) / "scenarios");
  }
  void TearDown() override {
    Reset_Scenario_State();
    Clear_Scenario();
    TQuick_Start_Game::TearDown();
  }

  // `orq` from its start menu's button; every scenario page that shows is
  // noted and closed (the first one photographed over its game under
  // Shot_Name); Look sees the game, whose first turn it may end.
  bool Play(int32_t Button, const std::string& Shot_Name, const std::function<void(TFrm_Tactical&)>& Look) {
    Set_Program_Arguments(std::vector<std::string>{"orq"});
    Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
    Setup_Test::Choose_In_Start_Menu(Button);
    Ui_Test::TClose_Showing<TDlg_Scenario_Display> Pages([this, Shot_Name](TDlg_Scenario_Display& Display) {
      fprintf(stderr, "PAGE %s modal=%p\n", Display.Get_Page_Title().c_str(), (void*)QApplication::activeModalWidget());
      Titles.push_back(Display.Get_Page_Title());
      Dates.push_back(Game_Date);
      if (Titles.size() == 1) {
        Menu_Under_First_Page = Ui_Test::Showing<TDlg_Start_Menu>() != nullptr;
        Game_Under_First_Page = Frm_Tactical && Frm_Tactical->isVisible();
        if (Frm_Tactical) Photograph(Display, Shot_Name);
      }
    });
    int32_t Exit_Code = -1;
    const bool Looked = Ui_Test::Look_When_Game_Shows([this] { return Program_Main(Folder.Path()); }, Look, Exit_Code);
    EXPECT_EQ(Exit_Code, 0);
    return Looked;
  }

  // The screen as the player sees it: the main window, the start menu when
  // it still shows, and the page's window where it stands.
  static void Photograph(TDlg_Scenario_Display& Display, const std::string& Name) {
    QImage Screen = Frm_Tactical->grab().toImage();
    QPainter Painter(&Screen);
    if (TDlg_Start_Menu* Menu = Ui_Test::Showing<TDlg_Start_Menu>())
      Painter.drawImage(Menu->pos() - Frm_Tactical->pos(), Menu->grab().toImage());
    Painter.drawImage(Display.pos() - Frm_Tactical->pos(), Display.grab().toImage());
    Painter.end();
    Screen.save(QString::fromStdString(Ui_Test::Screenshot_Path(Name)));
  }

  // F12 in the main window, without the empire's question first.
  static void End_The_Turn(TFrm_Tactical& Main) {
    Empires()[Current_Player]->Options->Confirm_End_Turn = false;
    Main.Key_To_Hotkey(VK_F1 + 11, 0);
  }

  std::vector<std::string> Titles;
  std::vector<int32_t> Dates;
  // What stood under the first page: the menu is gone and the game is there.
  bool Menu_Under_First_Page = true;
  bool Game_Under_First_Page = false;
};

TEST_F(Start_Menu_Scenarios, TheTutorialOpensOnItsFirstPageOverAGameWhoseTurnEnds) {
  int32_t Date = 0, Next_Date = 0;
  bool Tutorial = false;
  uint8_t Player = 0;
  const bool Looked = Play(TDlg_Start_Menu::Btn_Tutorial, "tutorial_first_page.png", [&](TFrm_Tactical& Main) {
    Date = Game_Date;
    Tutorial = Scenario_Active && Scenario_Is_Tutorial;
    Player = Current_Player;
    End_The_Turn(Main);
    Next_Date = Game_Date;
  });
  ASSERT_TRUE(Looked);
  EXPECT_TRUE(Tutorial);
  EXPECT_EQ(Player, 1);
  EXPECT_EQ(Date, 24000);
  EXPECT_EQ(Next_Date, Date + 1) << "the turn ended";
  // The first page at the start, the next turn's page on its date.
  EXPECT_EQ(Titles, (std::vector<std::string>{"Welcome, Ruler", "The Log"}));
  EXPECT_EQ(Dates, (std::vector<int32_t>{24000, 24001}));
  EXPECT_FALSE(Menu_Under_First_Page) << "the first page stands over the start menu";
  EXPECT_TRUE(Game_Under_First_Page);
}

TEST_F(Start_Menu_Scenarios, TheScenarioButtonPlaysTheWagerWithItsGoal) {
  File_Dialog_Test::TFile_Dialog_Answers Answers(Folder.Path() + "scenarios/Wager_Settings.txt");
  int32_t Date = 0, Next_Date = 0;
  bool Scenario = false, Goal = false;
  std::string Name;
  const bool Looked = Play(TDlg_Start_Menu::Btn_Scenario, "wager_first_page.png", [&](TFrm_Tactical& Main) {
    Date = Game_Date;
    Scenario = Scenario_Active && !Scenario_Is_Tutorial;
    Name = Scenario_Settings ? Scenario_Settings->Name : "";
    Goal = Victory_Conditions().Tech_On && Victory_Conditions().Tech_Percent == 20;
    End_The_Turn(Main);
    Next_Date = Game_Date;
  });
  ASSERT_TRUE(Looked);
  EXPECT_EQ(Answers.Titles, (std::vector<std::string>{"Load Scenario"}));
  EXPECT_TRUE(Scenario);
  EXPECT_EQ(Name, "The Scholars' Wager");
  EXPECT_TRUE(Goal) << "the first to know a fifth of all technology wins";
  EXPECT_EQ(Next_Date, Date + 1);
  ASSERT_FALSE(Titles.empty());
  EXPECT_EQ(Titles[0], "The Scholars' Wager");
  EXPECT_FALSE(Menu_Under_First_Page) << "the first page stands over the start menu";
  EXPECT_TRUE(Game_Under_First_Page);
}

}  // namespace Start_Menu_Scenarios_Test
