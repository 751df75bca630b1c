// The editor's program start offscreen: the main window with its menu,
// toolbar, splash and the three children where Arrange_Windows puts them;
// a settings file that fails ends the program after its error list. Also
// the screenshots of the main window and the generator dialog, written
// under the build folder (screenshots/).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolButton>

#include "MapEditorTestSupport.h"
#include "interface/ProgramMain.h"
#include "platform/Screen.h"

namespace {

using namespace Map_Editor_Test;

TEST(Map_Editor_Program, StartsWithItsWindowsArrangedAndTheSplashShowing) {
  TEditor_World World;
  TScripted_Boxes Boxes;
  int32_t Exit_Code = -1;
  const bool Looked = Run_And_Look(
      World.Tree.Path(),
      [&](TFrm_Map_Main& Main) {
        EXPECT_TRUE(Main.Data_Loaded());
        EXPECT_EQ(Main.windowTitle(), "Orq Map Editor");
        EXPECT_EQ(QApplication::applicationName(), "Korvane Map Editor");
        EXPECT_TRUE(Main.isMaximized());
        // The menu.
        QStringList Menus;
        for (QAction* Menu : Main.menuBar()->actions()) Menus << Menu->text();
        EXPECT_EQ(Menus, QStringList({"&File", "&Starting Points", "&Windows", "&Help"}));
        QStringList File;
        for (QAction* Item : Main.menuBar()->actions()[0]->menu()->actions())
          File << (Item->isSeparator() ? QString("-") : Item->text());
        EXPECT_EQ(File, QStringList({"&Generate Map", "&Regenerate Map", "-", "&Clear", "&Load", "&Save", "-",
                                     "E&xit"}));
        // The toolbar: ten buttons with their hints.
        const char* Hints[] = {"Load Map",
                               "Save Map",
                               "Clear Map",
                               "Generate Map",
                               "Regenerate Map",
                               "Set Specific Starting Point",
                               "Set Common Starting Point",
                               "Remove Starting Point",
                               "Arrange Windows",
                               "About"};
        const int Lefts[] = {4, 32, 60, 96, 124, 160, 188, 216, 252, 280};
        for (int N = 0; N < TFrm_Map_Main::Tool_Count; ++N) {
          EXPECT_EQ(Main.Tool_Button(N)->toolTip(), Hints[N]);
          EXPECT_EQ(Main.Tool_Button(N)->geometry(), QRect(Lefts[N], 4, 29, 25));
        }
        // The children as Arrange_Windows places them.
        QMdiSubWindow* System = Main.System_Sub_Window();
        QMdiSubWindow* Galaxy = Main.Galaxy_Sub_Window();
        QMdiSubWindow* List = Main.Ship_List_Sub_Window();
        EXPECT_EQ(System->widget()->size(), QSize(468, 468));
        EXPECT_EQ(System->pos(), QPoint(0, 0));
        EXPECT_EQ(List->geometry(), QRect(0, System->height(), System->width(),
                                          Main.Client_Height() - System->height() - 33 - 5));
        EXPECT_EQ(Galaxy->geometry(), QRect(System->width(), 0, Main.Client_Width() - System->width() - 5,
                                            Main.Client_Height() - 33 - 5));
        EXPECT_EQ(System->windowTitle(), "System");
        EXPECT_EQ(Galaxy->windowTitle(), "Galaxy Map");
        EXPECT_EQ(List->windowTitle(), "Space Object List");
        // The splash, centred on the screen, goes after five seconds.
        QFrame* Splash = Main.Splash_Panel();
        EXPECT_TRUE(Splash->isVisible());
        EXPECT_EQ(Splash->size(), QSize(602, 402));
        EXPECT_EQ(Splash->mapToGlobal(QPoint(0, 0)),
                  QPoint((Screen_Width() - 602) / 2, (Screen_Height() - 402) / 2));
        EXPECT_TRUE(Main.Splash_Timer()->isActive());
        EXPECT_EQ(Main.Splash_Timer()->interval(), 5000);
        EXPECT_TRUE(Main.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_main_window.png"))));
        // A click on the picture hides it; About shows it for ten seconds.
        Setup_Test::Click(Main.Splash_Picture(), 300, 200);
        EXPECT_FALSE(Splash->isVisible());
        EXPECT_FALSE(Main.Splash_Timer()->isActive());
        Click(Main.Tool_Button(9));
        EXPECT_TRUE(Splash->isVisible());
        EXPECT_EQ(Main.Splash_Timer()->interval(), 10000);
        Main.tmr_splashTimer();
        EXPECT_FALSE(Splash->isVisible());
        // The generator dialog over the window.
        TDlg_Generator Dialog(&Main);
        Dialog.show();
        EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_generator.png"))));
        Dialog.close();
        // Closing a modified map asks.
        Generate(Main, 1);
        Boxes.Yes();
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_EQ(Frm_Map_Main, nullptr);
  ASSERT_FALSE(Boxes.Seen.empty());
  EXPECT_EQ(Boxes.Seen.back().Title, "Close Orq Map Editor");
  EXPECT_EQ(Path_Settings, nullptr) << "freed at the end";
}

TEST(Map_Editor_Program, AFailingSettingsFileShowsItsErrorsAndEndsTheProgram) {
  TEditor_World World(false);
  World.Tree.Make_Folder("data");
  TScripted_Boxes Boxes;
  int32_t Exit_Code = -1;
  const bool Looked = Run_And_Look(World.Tree.Path(), [](TFrm_Map_Main&) {}, Exit_Code);
  EXPECT_FALSE(Looked) << "no window is shown";
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_EQ(Frm_Map_Main, nullptr);
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Kind, TStandard_Box_Kind::Error);
  EXPECT_EQ(Boxes.Seen[0].Title.rfind("Game Settings Data File Errors: ", 0), 0u) << Boxes.Seen[0].Title;
  EXPECT_NE(Boxes.Seen[0].Text.find("Unable to load data file"), std::string::npos) << Boxes.Seen[0].Text;
}

}  // namespace

namespace {

// The game's start-up dialog starts the editor from the program folder,
// where the build lays it out beside the game.
TEST(Map_Editor_Program, TheGamesMapEditorButtonStartsTheBuiltEditor) {
  const std::string Saved_Folder = Program_Folder;
  Program_Folder = std::string(ORQ_ASSETS_DIR) + "/";
  TScoped_Shell_Links Links;
  std::string Started;
  Shell_Links().Start_Program = [&Started](const std::string& Program) { Started = Program; };
  {
    TDlg_Startup Dialog;
    Dialog.Button_Click(7);
  }
  Program_Folder = Saved_Folder;
  EXPECT_EQ(Started, std::string(ORQ_ASSETS_DIR) + "/orqmap");
  EXPECT_TRUE(std::filesystem::exists(Started)) << "orqmap beside orq";
  EXPECT_TRUE(std::filesystem::exists(std::string(ORQ_ASSETS_DIR) + "/orq"));
}

}  // namespace
