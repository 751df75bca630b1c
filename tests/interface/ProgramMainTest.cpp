// The program start-up and the main window: the whole start of the game
// over the shipped data and generated pictures (start-up dialog, loading
// stages, a created galaxy, both views) in both screen layouts, with
// screenshots written under the build folder (screenshots/); the start-up
// dialog's buttons; the main window's views and messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "foundation/MachineOptions.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/ProgramMain.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "source_music/DSMixer.h"
#include "foundation/SectorTypes.h"
#include "interface/GameBitmaps.h"
#include "interface/OrqTextButtons.h"
#include "platform/TempFolder.h"
#include "turns/QuadrantCreator.h"
#include "turns/EndTurn.h"
#include "turns/RandomEvents.h"

namespace {

const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";

using Ui_Test::Lit_Pixels;

// What the start menu loads in its stages, without the menu.
bool Run_Loading_Stages() {
  if (!Load_Game_Settings()) return false;
  if (Game_Bitmaps)
    for (int32_t Kind = 1; Kind <= 25; ++Kind)
      if (!Game_Bitmaps->Load_Bitmap(Kind)) return false;
  for (int32_t Group = 1; Group <= Data_File_Group_Count; ++Group)
    if (!Load_Data_File_Group(Group)) return false;
  return true;
}

class Program_Start : public ::testing::Test {
protected:
  void SetUp() override {
    Shell.Open = [this](const std::string& Target) { Opened.push_back(Target); };
    Shell.Start_Program = [this](const std::string& Program) { Opened.push_back(Program); };
    Shell_Links() = Shell;
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    std::filesystem::create_directories(Shots);
  }
  void TearDown() override {
    TDSMixer::Set_Device_Opener(nullptr);
    Set_Program_Arguments(std::vector<std::string>{"orq_ui_tests"});
    Set_Screen_Size(1024, 768);
    Reset_Interface_Hooks();
    Reset_All_Globals();
  }
  TScoped_Shell_Links Saved_Shell;
  TScoped_Start_Up_Links Saved_Start_Up;
  TScoped_Interface_Hooks Saved_Hooks;
  TShell_Links Shell;
  std::vector<std::string> Opened;
};

// Clicks the start-up dialog's buttons in turn, one per showing.
void Click_When_Startup_Shows(std::vector<int32_t> Ids) {
  Ui_Test::When_Showing<TDlg_Startup>([Ids](TDlg_Startup* Dialog) {
    for (const int32_t Id : Ids) Dialog->Button_Click(Id);
  });
}

TEST_F(Program_Start, PlayStartsAGameAndBothViewsDrawInBothLayouts) {
  for (const bool Large : {true, false}) {
    SCOPED_TRACE(Large ? "large" : "small");
    Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
    Click_When_Startup_Shows({1});
    Setup_Test::Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
    Setup_Test::Begin_When_Setup_Shows();
    int32_t Exit_Code = -1;
    const bool Looked = Ui_Test::Look_When_Game_Shows(
        [] { return Program_Main(); },
        [Large](TFrm_Tactical& Main) {
          const TGame_Settings& S = *Game_Settings;
          EXPECT_GT(System_List().Count(), 0);
          ASSERT_NE(Empires().Get(1), nullptr);
          EXPECT_EQ(Current_System, Empires().Get(1)->Home_System);
          // The system view shows its background and contents; the galaxy
          // view its systems.
          EXPECT_GT(Lit_Pixels(Main.Backing(), Bounds(S.System_View_Left, S.System_View_Top, S.System_View_Width,
                                                      S.System_View_Height)),
                    1000);
          EXPECT_GT(Lit_Pixels(Main.Backing(), Bounds(S.Galaxy_View_Left, S.Galaxy_View_Top, S.Galaxy_View_Width,
                                                      S.Galaxy_View_Height)),
                    50);
          EXPECT_EQ(Main.Get_Background_Name().empty(), false);
          const std::string Name = Large ? "1024x768" : "800x600";
          EXPECT_TRUE(Main.Backing().Save_To_Png(Shots + "main_window_" + Name + ".png"));
          // A command the window never gets while no game is chosen is enabled now.
          EXPECT_FALSE(Main.Get_Command_Buttons()->Get_Button_Disabled(1, 1));
        },
        Exit_Code);
    EXPECT_EQ(Exit_Code, 0);
    EXPECT_TRUE(Looked);
    EXPECT_EQ(Frm_Tactical, nullptr);
    EXPECT_FALSE(Path_Settings);
  }
}

TEST_F(Program_Start, StartupChoicesDecideBetweenPlayAndQuit) {
  // Readme then Quit: the document opens and the program ends without a game.
  int32_t Menus = 0;
  Setup_Test::When_Start_Menu_Exists([&Menus](TDlg_Start_Menu& Menu) {
    ++Menus;
    Menu.Quit();
  });
  Click_When_Startup_Shows({2, 10});
  EXPECT_EQ(Program_Main(), 0);
  EXPECT_EQ(Menus, 0);
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], Executable_Folder() + "readme.txt");
  // Readme then Play: the later choice wins and the start menu runs.
  Click_When_Startup_Shows({2, 1});
  EXPECT_EQ(Program_Main(), 0);
  EXPECT_EQ(Menus, 1);
}

TEST_F(Program_Start, CommandLineRunsTheLoadingStagesHidden) {
  Set_Program_Arguments(std::vector<std::string>{"orq", "game.gam", "secret", "0"});
  bool Hidden_Menu = false, Stages_Before = false;
  Start_Up_Links().Run_Command_Line = [&Stages_Before, &Hidden_Menu] {
    // The rule data is there before the command line runs; the hidden menu
    // that loaded it is gone, and nothing was shown.
    Stages_Before = Sector_Type_Count() > 0 && Game_Bitmaps && !Game_Bitmaps->Close.Empty();
    Hidden_Menu = Setup_Test::Start_Menu() == nullptr && Frm_Tactical && !Frm_Tactical->isVisible();
    return false;
  };
  EXPECT_EQ(Program_Main(), 0);
  EXPECT_TRUE(Hidden_Menu);
  EXPECT_TRUE(Stages_Before);
  EXPECT_EQ(Ui_Test::Showing<TDlg_Startup>(), nullptr);
}

TEST_F(Program_Start, BelowSixteenBitsOfColourTheMessageShowsOnceAndTheProgramEnds) {
  TTemp_Folder Store;
  const std::string Saved_Store = Get_Settings_Store_Folder();
  Set_Settings_Store_Folder(Store.Path());
  Machine_Options.Music_Volume = 37;
  Save_Machine_Options();
  int32_t Menus = 0;
  struct TCase {
    int32_t Depth;
    bool Refused;
  };
  for (const TCase Case : {TCase{8, true}, TCase{15, true}, TCase{16, false}, TCase{24, false}}) {
    SCOPED_TRACE(Case.Depth);
    Reset_Machine_Options();
    Start_Up_Links().Colour_Depth = [Case] { return Case.Depth; };
    int32_t Boxes = 0;
    auto* Poll = new QTimer;
    QObject::connect(Poll, &QTimer::timeout, [&Boxes, &Menus] {
      if (auto* Box = Ui_Test::Showing<TDlg_MessageBox>()) {
        ++Boxes;
        Box->Button_Click(5);
      } else if (auto* Dialog = Ui_Test::Showing<TDlg_Startup>()) {
        Dialog->Button_Click(10);
      } else if (TDlg_Start_Menu* Menu = Setup_Test::Start_Menu()) {
        ++Menus;
        Menu->Quit();
      }
    });
    Poll->start(5);
    EXPECT_EQ(Program_Main(), 0);
    delete Poll;
    EXPECT_EQ(Boxes, Case.Refused ? 1 : 0);
    // Refused, the machine options are never read.
    EXPECT_EQ(Machine_Options.Music_Volume, Case.Refused ? 100 : 37);
    EXPECT_EQ(Frm_Tactical, nullptr);
  }
  EXPECT_EQ(Menus, 0);
  Reset_Machine_Options();
  Set_Settings_Store_Folder(Saved_Store);
}

// --- the start-up dialog -------------------------------------------------------------------------

TEST_F(Program_Start, StartupDialogTakesItsPictureSizeOrFitsItsButtonsWithoutOne) {
  Program_Folder = Executable_Folder();
  Path_Settings = std::make_unique<TPath_Settings>();
  {
    TDlg_Startup Dialog;
    EXPECT_GE(Dialog.Client_Width(), TDlg_Startup::Min_Width);
    EXPECT_EQ(Dialog.Client_Width(), Dialog.img_background.Width());
    EXPECT_EQ(Dialog.Buttons->Get_Button_Caption(1, 1), "Play");
    EXPECT_EQ(Dialog.Buttons->Get_Button_Caption(1, 10), "Quit");
    // The column is drawn and takes the mouse: a press on the last row quits.
    const QImage Face = Dialog.Buttons->grab().toImage();
    int32_t Lit = 0;
    for (int32_t Y = 0; Y < Face.height(); ++Y)
      for (int32_t X = 0; X < Face.width(); ++X)
        if ((Face.pixel(X, Y) & 0xFFFFFF) != 0) ++Lit;
    EXPECT_GT(Lit, 1000);
    Ui_Test::Press(Dialog.Buttons, 150, 9 * 31 + 15);
    Ui_Test::Release(Dialog.Buttons, 150, 9 * 31 + 15);
    EXPECT_EQ(Dialog.Choice, 2);
    Dialog.Choice = 0;
    Dialog.Button_Click(7);
    EXPECT_EQ(Dialog.Choice, 2);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], Program_Folder + "orqmap");
    // Readme, History, Extras, PDF Manual and HTML Manual each open a
    // document the program folder holds.
    for (int32_t Id = 2; Id <= 6; ++Id) Dialog.Button_Click(Id);
    ASSERT_EQ(Opened.size(), 6u);
    for (size_t I = 1; I < Opened.size(); ++I) EXPECT_TRUE(File_Exists(Opened[I])) << Opened[I];
  }
  // A program folder without the picture.
  TTemp_Folder Empty;
  Program_Folder = Empty.Path();
  Path_Settings = std::make_unique<TPath_Settings>();
  Headless_Interface_Log().Clear();
  TDlg_Startup Dialog;
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text.rfind("Unable to load ", 0), 0u);
  EXPECT_EQ(Dialog.Client_Width(), 397);
  EXPECT_EQ(Dialog.Client_Height(), 530);
  EXPECT_LE(Dialog.Buttons->geometry().bottom(), 530);
  Path_Settings.reset();
}

// --- the main window ---------------------------------------------------------------------------------

class Main_Window : public Program_Start {
protected:
  void SetUp() override {
    Program_Start::SetUp();
    Program_Folder = Executable_Folder();
    Path_Settings = std::make_unique<TPath_Settings>();
    Main = new TFrm_Tactical();
    Main->Set_Client_Size(Screen_Width(), Screen_Height());
    Main->Setup_Screen();
  }
  void TearDown() override {
    delete Main;
    Path_Settings.reset();
    Program_Start::TearDown();
  }
  TFrm_Tactical* Main = nullptr;
};

TEST_F(Main_Window, WithoutAGameBothViewsAreBlackAndCommandsDisabled) {
  Main->repaint();
  const TGame_Settings& S = *Game_Settings;
  EXPECT_TRUE(Main->Is_Map_Hidden());
  EXPECT_EQ(Lit_Pixels(Main->Backing(), Bounds(S.System_View_Left, S.System_View_Top, S.System_View_Width,
                                               S.System_View_Height)),
            0);
  EXPECT_EQ(Lit_Pixels(Main->Backing(), Bounds(S.Galaxy_View_Left, S.Galaxy_View_Top, S.Galaxy_View_Width,
                                               S.Galaxy_View_Height)),
            0);
  for (int32_t C = 1; C <= 6; ++C)
    for (int32_t R = 1; R <= 2; ++R) EXPECT_TRUE(Main->Get_Command_Buttons()->Get_Button_Disabled(C, R));
  // The corner button ends the status bar.
  EXPECT_EQ(Main->Get_Corner_Buttons()->geometry().right() + 1, S.Status_Line_Left + S.Status_Line_Width - 2);
}

TEST_F(Main_Window, SectorRedrawsBackgroundsAndMessagesKeepTheirLimits) {
  ASSERT_TRUE(Run_Loading_Stages());
  Create_Galaxy();
  Show_Game_Window(*Main);
  Current_Player = 0;
  Main->Draw_System_View();
  const std::string Background = Main->Get_Background_Name();
  ASSERT_FALSE(Background.empty());

  // Sectors beyond the grid draw nothing.
  TBitmap Before;
  Before.Assign(Main->Backing());
  Main->Backing().Canvas().Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  for (const uint8_t Sector : {169, 170}) Main->Redraw_Sector(Sector);
  const TGame_Settings& S = *Game_Settings;
  EXPECT_EQ(Lit_Pixels(Main->Backing(), Bounds(S.System_View_Left, S.System_View_Top, S.System_View_Width,
                                               S.System_View_Height)),
            Lit_Pixels(Before, Bounds(S.System_View_Left, S.System_View_Top, S.System_View_Width,
                                      S.System_View_Height)));

  // The same picture again is not reloaded: a marked background survives.
  Main->Get_Background_Bitmap()->Canvas().Set_Pixel(0, 0, 0x123456);
  Main->Load_Background(Background);
  EXPECT_EQ(Main->Get_Background_Bitmap()->Canvas().Get_Pixel(0, 0), 0x123456u);
  // A missing picture is reported once, with the path as this platform
  // writes it, and the old picture stays on view: redrawing does not ask
  // again.
  Headless_Interface_Log().Clear();
  Main->Load_Background("no such picture");
  EXPECT_EQ(Main->Get_Background_Name(), "no such picture.bmp");
  EXPECT_EQ(Main->Get_Background_Bitmap()->Canvas().Get_Pixel(0, 0), 0x123456u);
  Main->Load_Background("no such picture");
  Main->Draw_System_View();
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Load Error");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text.find('\\'), std::string::npos);
  EXPECT_NE(Headless_Interface_Log().Messages[0].Text.find("/no such picture.bmp"), std::string::npos);

  // Selecting an object in a free slot (system 0) changes nothing.
  Current_System = 1;
  Current_Sector = 5;
  TSpace_Object* Any = nullptr;
  for (uint16_t Id = 1; Id <= 2000 && !Any; ++Id) Any = Space_Object_List().Get_Object(Id);
  ASSERT_NE(Any, nullptr);
  const uint8_t Its_System = Any->System;
  Any->Place_At(0, Any->Sector);
  Send_Window_Message(Main, Msg_Select_Object, Any->Id);
  EXPECT_EQ(Current_Sector, 5);
  Any->Place_At(Its_System, Any->Sector);
  Send_Window_Message(Main, Msg_Select_Object, Any->Id);
  EXPECT_EQ(Current_System, Its_System);
  EXPECT_EQ(Current_Sector, Any->Sector);
  EXPECT_EQ(Main->Get_Hovered_System(), Its_System);
}

TEST_F(Main_Window, TheHostOfASimultaneousGameSeesOnlyItsPrompt) {
  ASSERT_TRUE(Run_Loading_Stages());
  Create_Galaxy();
  Show_Game_Window(*Main);
  Game_Options().Simultaneous_Movement = true;
  Current_Player = 0;
  EXPECT_TRUE(Main->Is_Map_Hidden());
  Main->Draw_System_View();
  const int32_t Dark = Lit_Pixels(*Main->Get_System_View_Bitmap(),
                                  Bounds(0, 0, Main->System_View_Width(), Main->System_View_Height()));
  EXPECT_EQ(Dark, 0);
  Main->Set_Show_Host_Prompt(true);
  Main->Draw_System_View();
  EXPECT_GT(Lit_Pixels(*Main->Get_System_View_Bitmap(),
                       Bounds(0, 0, Main->System_View_Width(), Main->System_View_Height())),
            0);
  Game_Options().Simultaneous_Movement = false;
}

TEST_F(Main_Window, TheEngineShowingTheWindowShowsItsGame) {
  // A game loaded from the command line: the turn code shows the window,
  // which until then held no game and drew nothing.
  ASSERT_TRUE(Run_Loading_Stages());
  Create_Galaxy();
  Current_Player = 0;
  Current_System = 1;
  ::Main_Window::Set_Map_Hidden(false);
  EXPECT_TRUE(Main->Is_Map_Hidden());
  End_Turn_Display().Set_Main_Window_Visible(true);
  EXPECT_TRUE(Main->isVisible());
  EXPECT_TRUE(Main->Has_Game());
  EXPECT_FALSE(Main->Is_Map_Hidden());
  EXPECT_FALSE(Main->Get_Command_Buttons()->Get_Button_Disabled(1, 1));
  const TGame_Settings& S = *Game_Settings;
  EXPECT_GT(Lit_Pixels(Main->Backing(), Bounds(S.System_View_Left, S.System_View_Top, S.System_View_Width,
                                               S.System_View_Height)),
            1000);
  End_Turn_Display().Set_Main_Window_Visible(false);
  EXPECT_FALSE(Main->isVisible());
}

TEST_F(Main_Window, ClosingMarksTheProgramClosingBeforeAnythingIsFreed) {
  bool Drew_While_Closing = false;
  Interface_Hooks().Draw_System_View = [&Drew_While_Closing] {
    if (Program_Closing) Drew_While_Closing = true;
  };
  // A redraw waiting in the queue when the window goes.
  Post_Window_Message(Main, Msg_Redraw_Views);
  delete Main;
  Main = nullptr;
  EXPECT_TRUE(Program_Closing);
  EXPECT_FALSE(Drew_While_Closing);
  EXPECT_EQ(Frm_Tactical, nullptr);
}

}  // namespace
