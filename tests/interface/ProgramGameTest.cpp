// The program started as a player of a saved game: a game made from the
// shipped rule data (a generated galaxy, three placed empires with
// passwords) is saved through the game's own save code into a program
// folder of the test's own, and `orq GAME PASSWORD PLAYER` opens it in the
// main window in both screen layouts. The host's and a refused player's
// command lines end without showing it.
//
// Screenshots of the window and its two views go under the build folder
// (screenshots/); with ORQ_SCREENSHOT_DIR set they and the saved game are
// also copied there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIComputerPlayers.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "dialogs/DlgMachineOptions.h"
#include "dialogs/DlgPlayers.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/DlgGameMenu.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/MainCommands.h"
#include "interface/MovementReplay.h"
#include "interface/UiTestSupport.h"
#include "turns/WorldTestSupport.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/ProgramMain.h"
#include "interface/ReportOverlay.h"
#include "reports/ShipReport.h"
#include "interface/OrqList.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "source_music/DSMixer.h"
#include "turns/CommandLineTurn.h"
#include "turns/EndTurn.h"
#include "interface/SelectAnythingSupport.h"
#include "reports/DlgLog.h"
#include "turns/GameFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"
#include "turns/RandomEvents.h"

namespace {

namespace fs = std::filesystem;

const std::string Game_File = "voyage.gam";
const std::string Master_Password = "Keeper of Charts";

struct TPlayer {
  const char* Empire;
  const char* Emperor;
  const char* Race;
  const char* Password;
  uint8_t Atmosphere;
  uint8_t Surface;
  uint32_t Colour;
};
// Races with pictures of their own in the shipped set.
const TPlayer Players[] = {
    {"Corvash Dominion", "Ashka Vel", "Corvash", "amber road", 1, 1, 0x3050E0},
    {"Ildovan Concord", "Meru Tallis", "Ildovan", "seven moons", 2, 2, 0x40C040},
    {"Mhorrin Reach", "Dravo Hesk", "Mhorrin", "cold harbour", 3, 1, 0xD08030},
};
constexpr uint8_t Player_Count = static_cast<uint8_t>(std::size(Players));

const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";

// A program folder of the test's own: the built program folder's rule data
// and assets, and folders (savegame, history, ...) of its own.
void Link_Program_Folder(const TTemp_Folder& Folder) {
  const fs::path Built(ORQ_ASSETS_DIR);
  for (const char* Entry : {"data", "ai", "path.txt", "pictures", "sounds", "music", "fonts", "dsgnname"}) {
    if (fs::exists(Built / Entry)) fs::create_symlink(Built / Entry, fs::path(Folder.Path()) / Entry);
  }
  Folder.Make_Folder("store");
}

void Clear_World() {
  World_Test::Clear_World();
  Path_Settings.reset();
  Game_Settings.reset();
}

// What the saved game held, to compare with what the window shows.
struct TSaved_Game {
  int32_t Systems = 0;
  uint8_t Home_Systems[Player_Count + 1] = {};
};

// The folder as the program's, with its rule data loaded.
bool Open_Program_Folder(const TTemp_Folder& Folder) {
  Program_Folder = Folder.Path();
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  bool Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
  for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
  EXPECT_TRUE(Loaded) << "the shipped rule data did not load";
  return Loaded;
}

// A ship of the player beside his home planet: a design of the shipped
// rule data with four engines, bridge, crew, life support and a tank on the
// first ship hull.
void Give_Ship(uint8_t Player) {
  const auto First_With = [](int32_t Ability) -> uint16_t {
    for (int32_t I = 1; I <= Ship_Component_Count(); ++I)
      if (Ship_Components[I].Abilities.Has_Ability(Ability)) return Ship_Components[I].Id;
    return 0;
  };
  uint16_t Hull = 0;
  for (int32_t I = Vehicle_Size_Count(); I >= 1; --I)
    if (Vehicle_Sizes[I].Vehicle_Type == Vehicle_Type_Ship) Hull = static_cast<uint16_t>(I);
  TVehicle_Design Draft;
  Draft.Set_Owner(Player);
  Draft.Set_Name("Courier");
  Draft.Set_Vehicle_Size(Hull);
  for (const int32_t Ability : {54, 54, 54, 54, 55, 58, 57, 61}) Draft.Add_Component(First_With(Ability), 0);
  const uint16_t Design = Vehicle_Designs.Append_Design(Draft).Get_Id();
  const uint8_t Home = Empires()[Player]->Home_System;
  TWordList Colonies;
  System_List().Get_System(Home)->Get_Empire_Colonies(Player, Colonies);
  ASSERT_GT(Colonies.Count(), 0);
  const uint8_t Sector = Space_Object_List().Get_Object(Colonies.Get(1))->Sector;
  TShip Ship;
  Ship.Set_Default_Name(Player, Design, Home, Sector, 0.0, false, 0);
  Ship.Reset_Damage();
  Space_Object_List().Add_Object(Ship);
  System_List().Get_System(Home)->Update();
}

// A new simultaneous (or turn-based) game on different machines from the
// shipped data, saved as Game_File in the folder's savegame folder; the
// world is cleared afterwards, as a fresh program finds it.
// With Computers, the first player alone is human, the computer empires
// follow him, and he has a ship.
bool Make_Saved_Game(const TTemp_Folder& Folder, TSaved_Game& Saved, bool Simultaneous = true,
                     int32_t Computers = 0) {
  const bool Loaded = Open_Program_Folder(Folder);
  bool Written = false;
  if (Loaded) {
    Random_State = 424242;
    TGame_Options& Options = Game_Options();
    Options.Quadrant_Size = 1;
    Options.Simultaneous_Movement = Simultaneous;
    Options.Turn_Based_Movement = !Simultaneous;
    Options.Play_Style = 2;
    Options.Game_File_Name = Game_File;
    Options.Set_Master_Password(Master_Password);
    const uint8_t Humans = Computers > 0 ? 1 : Player_Count;
    for (uint8_t P = 1; P <= Humans; ++P) {
      const TPlayer& Player = Players[P - 1];
      TEmpire& Empire = Empires().Create(P);
      Empire.Set_Empire_Name(Player.Empire, "Empire");
      Empire.Set_Emperor_Name(Player.Emperor, "Emperor");
      Empire.Set_Race(Player.Race);
      Empire.Set_Atmosphere(Player.Atmosphere);
      Empire.Set_Planet_Surface(Player.Surface);
      Empire.Set_Color(Player.Colour);
      Empire.Set_Email_And_Password("", Player.Password);
    }
    Empire_Count = Humans;
    if (Computers > 0) Add_Computer_Players(Computers, 2, false);
    Create_Galaxy();
    Place_Players();
    if (!Simultaneous || Computers > 0) Give_Ship(1);
    Game_Date = 24000;
    Options.Compute_Data_Checksums();
    Saved.Systems = System_List().Count();
    for (uint8_t P = 1; P <= Humans; ++P) Saved.Home_Systems[P] = Empires()[P]->Home_System;
    std::string Name = Path_Settings->Get_Savegame_Folder() + Game_File;
    Written = Save_Game(false, false, Name, false);
    EXPECT_TRUE(Written) << Last_Game_File_Error();
  }
  Clear_World();
  return Written;
}

class Program_Game : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    Link_Program_Folder(Folder);
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Path() + "store");
    fs::create_directories(Shots);
    Made = Make_Saved_Game(Folder, Saved);
  }
  void TearDown() override {
    TDSMixer::Set_Device_Opener(nullptr);
    Set_Settings_Store_Folder(Saved_Store);
    Set_Program_Arguments(std::vector<std::string>{"orq_ui_tests"});
    Set_Screen_Size(1024, 768);
    No_Dialogs = false;
    Reset_Interface_Hooks();
    Clear_World();
  }

  // The log that opens by itself at the start of a player's turn is read and closed.
  Ui_Test::TClose_Showing<TDlg_Log> Read_Logs{[](TDlg_Log&) {}};

  // Runs `orq` with Parameters over the test's program folder.
  int32_t Run(const std::vector<std::string>& Parameters) {
    std::vector<std::string> Arguments{"orq"};
    Arguments.insert(Arguments.end(), Parameters.begin(), Parameters.end());
    Set_Program_Arguments(Arguments);
    return Program_Main(Folder.Path());
  }

  void Keep_Screenshot(const TBitmap& Picture, const std::string& Name) {
    EXPECT_TRUE(Picture.Save_To_Png(Shots + Name));
    Copy_Screenshot(Name);
  }
  // The window as the screen shows it, its controls included.
  void Keep_Screenshot(QWidget& Window, const std::string& Name) {
    EXPECT_TRUE(Window.grab().save(QString::fromStdString(Shots + Name), "PNG"));
    Copy_Screenshot(Name);
  }
  void Copy_Screenshot(const std::string& Name) {
    if (const char* Extra = std::getenv("ORQ_SCREENSHOT_DIR"))
      fs::copy_file(Shots + Name, fs::path(Extra) / Name, fs::copy_options::overwrite_existing);
  }

  TScoped_Interface_Hooks Saved_Hooks;
  TScoped_Start_Up_Links Saved_Start_Up;
  TTemp_Folder Folder;
  std::string Saved_Store;
  TSaved_Game Saved;
  bool Made = false;
};

TEST_F(Program_Game, APlayerOpensHisTurnOfTheSavedGameInBothLayouts) {
  ASSERT_TRUE(Made);
  if (const char* Extra = std::getenv("ORQ_SCREENSHOT_DIR"))
    fs::copy_file(Folder.Path() + "savegame/" + Game_File, fs::path(Extra) / Game_File,
                  fs::copy_options::overwrite_existing);
  constexpr uint8_t Player = 2;
  for (const bool Large : {true, false}) {
    SCOPED_TRACE(Large ? "large" : "small");
    Set_Screen_Size(Large ? 1024 : 800, Large ? 768 : 600);
    const std::string Layout = Large ? "1024x768" : "800x600";
    int32_t Exit_Code = -1;
    const bool Looked = Ui_Test::Look_When_Game_Shows(
        [this] { return Run({Game_File, "  SEVEN moons ", std::to_string(Player)}); },
        [&](TFrm_Tactical& Main) {
          const TGame_Settings& S = *Game_Settings;
          EXPECT_EQ(S.Large_Screen, Large);
          // The saved game, seen by its player from his home system.
          EXPECT_EQ(Current_Player, Player);
          EXPECT_EQ(Empire_Count, Player_Count);
          EXPECT_EQ(System_List().Count(), Saved.Systems);
          ASSERT_NE(Empires()[Player], nullptr);
          EXPECT_EQ(Empires()[Player]->Get_Name().rfind(Players[Player - 1].Empire, 0), 0u);
          EXPECT_EQ(Current_System, Saved.Home_Systems[Player]);
          EXPECT_NE(Current_System, 0);
          EXPECT_FALSE(Main.Is_Map_Hidden());
          EXPECT_FALSE(Main.Get_Command_Buttons()->Get_Button_Disabled(1, 1));
          // The player's own home system is explored: its picture is the
          // system's own.
          TSystem* Home = System_List().Get_System(Current_System);
          ASSERT_NE(Home, nullptr);
          EXPECT_TRUE(Home->Is_Explored_By(Player));
          EXPECT_EQ(Lower_Case(Main.Get_Background_Name()).rfind(Lower_Case(Home->Background_Bitmap), 0), 0u);
          // Status bar (flag, names, date, stores), system view and galaxy
          // view are all drawn.
          const TRect Status = Bounds(S.Status_Line_Left, S.Status_Line_Top, S.Status_Line_Width - 30,
                                      S.Status_Line_Height);
          const TRect System_View = Bounds(S.System_View_Left, S.System_View_Top, S.System_View_Width,
                                           S.System_View_Height);
          const TRect Galaxy_View = Bounds(S.Galaxy_View_Left, S.Galaxy_View_Top, S.Galaxy_View_Width,
                                           S.Galaxy_View_Height);
          EXPECT_GT(Ui_Test::Lit_Pixels(Main.Backing(), Status), 200);
          EXPECT_GT(Ui_Test::Lit_Pixels(Main.Backing(), System_View), System_View.Width() * System_View.Height() / 8);
          EXPECT_GT(Ui_Test::Lit_Pixels(Main.Backing(), Galaxy_View), 50);
          Keep_Screenshot(Main, "player_game_" + Layout + ".png");
          Keep_Screenshot(*Main.Get_System_View_Bitmap(), "player_system_view_" + Layout + ".png");
          TBitmap Galaxy(S.Galaxy_View_Width, S.Galaxy_View_Height);
          Galaxy.Canvas().Copy_Rect(Bounds(0, 0, Galaxy.Width(), Galaxy.Height()), Main.Backing().Canvas(),
                                    Galaxy_View);
          Keep_Screenshot(Galaxy, "player_galaxy_view_" + Layout + ".png");
        },
        Exit_Code);
    EXPECT_TRUE(Looked);
    EXPECT_EQ(Exit_Code, 0);
    EXPECT_EQ(Frm_Tactical, nullptr);
  }
}

// The main road of a turn: a click selects a ship, the order grid's "Move
// To" opens the prompt, a click on a sector gives the order, which runs at
// once in a turn-based game with the move animated, and the side panel
// shows the ship at its new sector.
TEST_F(Program_Game, APlayerMovesAShipWithTheMouseInATurnBasedGame) {
  ASSERT_TRUE(Made);
  Clear_World();
  ASSERT_TRUE(Make_Saved_Game(Folder, Saved, false));
  constexpr uint8_t Player = 1;
  int32_t Exit_Code = -1;
  const auto Press = [](QWidget* Target, int32_t X, int32_t Y) {
    const QPointF Local(X, Y);
    QMouseEvent Down(QEvent::MouseButtonPress, Local, Target->mapToGlobal(Local), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &Down);
    QMouseEvent Up(QEvent::MouseButtonRelease, Local, Target->mapToGlobal(Local), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &Up);
  };
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [this] { return Run({Game_File, Players[Player - 1].Password, std::to_string(Player)}); },
      [&](TFrm_Tactical& Main) {
        ASSERT_FALSE(Game_Options().Simultaneous_Movement);
        // One of the player's ships, in the shown system.
        TSpace_Object* Ship = nullptr;
        for (uint16_t Id = 1; Id <= Space_Object_List().Count() && !Ship; ++Id) {
          TSpace_Object* X = Space_Object_List().Get_Object(Id);
          if (X && !X->Is_Unused() && X->Is_Ship() && X->Get_Owner() == Player && X->Get_Speed() > 0) Ship = X;
        }
        ASSERT_NE(Ship, nullptr) << "the player has no ship that moves";
        Ship->Restore_Movement();
        Current_System = Ship->System;
        Main.Draw_System_View();
        const TGame_Settings& S = *Game_Settings;
        const auto Point_Of = [&S](uint8_t Sector) {
          return QPoint(S.System_View_Left + S.System_View_Margin_X + (Sector % 13) * S.Sector_Cell_Width + 4,
                        S.System_View_Top + S.System_View_Margin_Y + (Sector / 13) * S.Sector_Cell_Height + 4);
        };
        const uint8_t From = Ship->Sector;
        const QPoint At = Point_Of(From);
        Press(&Main, At.x(), At.y());
        EXPECT_EQ(Current_Sector, From);
        if (Get_Overlay_Object_Id() != Ship->Id) {
          // A crowded sector lists its objects: the ship's row.
          const TWordList& Ids = Main.Get_Sector_Object_Ids();
          const int32_t Row = Ids.Index_Of(Ship->Id);
          ASSERT_GT(Row, 0);
          Main.Get_Sector_List()->Set_Top_Row(0);
          Press(Main.Get_Sector_List()->Grid(), 10, (Row - 1) * 40 + 10);
        }
        ASSERT_EQ(Get_Overlay_Object_Id(), Ship->Id);
        // "Move To" is the grid's first cell.
        TOrqBitmapGridPanel& Grid = *Main.Get_Order_Buttons();
        ASSERT_FALSE(Grid.Get_Cell_Disabled(1, 1));
        Grid.MouseDown(TMouse_Button::Left, 16 + 10, 10);
        Grid.MouseUp(TMouse_Button::Left, 16 + 10, 10);
        EXPECT_EQ(Pending_Order_Type, 1);
        // Two columns away, inside the grid.
        const uint8_t To = static_cast<uint8_t>(From % 13 >= 2 ? From - 2 : From + 2);
        int32_t Moves = 0;
        auto& Hooks = Interface_Hooks();
        const auto Animate = Hooks.Animate_Move;
        Hooks.Animate_Move = [&Moves, Animate](const std::vector<uint16_t>& Ids, uint8_t System, uint8_t A,
                                                uint8_t B) {
          ++Moves;
          Animate(Ids, System, A, B);
        };
        const QPoint Target = Point_Of(To);
        Press(&Main, Target.x(), Target.y());
        QApplication::processEvents();
        Hooks.Animate_Move = Animate;
        EXPECT_EQ(Pending_Order_Type, 0);
        const int32_t Steps = std::min<int32_t>(2, Ship->Get_Speed());
        EXPECT_EQ(Moves, Steps);
        if (Steps == 2) {
          EXPECT_EQ(Ship->Sector, To);
        }
        EXPECT_NE(Ship->Sector, From);
        EXPECT_EQ(Get_Overlay_Object_Id(), Ship->Id);
        auto* Report = dynamic_cast<TFrm_Ship_Report*>(Get_Overlay_Form());
        ASSERT_NE(Report, nullptr);
        EXPECT_EQ(Report->Get_Shown_Object(), Ship);
        EXPECT_TRUE(Report->isVisible());
        Keep_Screenshot(Main, "player_moved_ship.png");
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
}

// A simultaneous turn from end to end: the player of a game with three
// computer empires orders his ship through the order grid and presses F12,
// the host processes the turn from the command line, and the reopened game
// replays the move (stepped with Ctrl+O / Ctrl+I, then played with Ctrl+P)
// with the day in the system view's caption; the menu's Quit, answered Yes,
// ends the program.
TEST_F(Program_Game, ASimultaneousTurnIsOrderedHostedAndReplayed) {
  Clear_World();
  ASSERT_TRUE(Make_Saved_Game(Folder, Saved, true, 3));
  constexpr uint8_t Player = 1;
  const std::string Password = Players[Player - 1].Password;
  uint16_t Ship_Id = 0;
  uint8_t System = 0, From = 0, To = 0;
  const auto Press = [](QWidget* Target, const QPoint& At) {
    QMouseEvent Down(QEvent::MouseButtonPress, QPointF(At), Target->mapToGlobal(QPointF(At)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &Down);
    QMouseEvent Up(QEvent::MouseButtonRelease, QPointF(At), Target->mapToGlobal(QPointF(At)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Target, &Up);
  };
  const auto Point_Of = [](uint8_t Sector) {
    const TGame_Settings& S = *Game_Settings;
    return QPoint(S.System_View_Left + S.System_View_Margin_X + (Sector % 13) * S.Sector_Cell_Width + 4,
                  S.System_View_Top + S.System_View_Margin_Y + (Sector / 13) * S.Sector_Cell_Height + 4);
  };

  // The player's turn: the order, then F12, which saves his orders file
  // and ends the program.
  int32_t Exit_Code = -1;
  bool Looked = Ui_Test::Look_When_Game_Shows(
      [&] { return Run({Game_File, Password, std::to_string(Player), "", "-nd"}); },
      [&](TFrm_Tactical& Main) {
        ASSERT_EQ(Empire_Count, 4);
        TSpace_Object* Ship = nullptr;
        for (TSpace_Object* X : Space_Object_List().Objects())
          if (!Ship && X->Is_Ship() && X->Get_Owner() == Player && X->Get_Speed() >= 2) Ship = X;
        ASSERT_NE(Ship, nullptr);
        Ship_Id = Ship->Id;
        System = Ship->System;
        From = Ship->Sector;
        To = static_cast<uint8_t>(From % 13 >= 2 ? From - 2 : From + 2);
        Current_System = System;
        Main.Draw_System_View();
        Press(&Main, Point_Of(From));
        if (Get_Overlay_Object_Id() != Ship_Id) {
          const int32_t Row = Main.Get_Sector_Object_Ids().Index_Of(Ship_Id);
          ASSERT_GT(Row, 0);
          Main.Get_Sector_List()->Set_Top_Row(0);
          Press(Main.Get_Sector_List()->Grid(), QPoint(10, (Row - 1) * 40 + 10));
        }
        ASSERT_EQ(Get_Overlay_Object_Id(), Ship_Id);
        TOrqBitmapGridPanel& Grid = *Main.Get_Order_Buttons();
        Grid.MouseDown(TMouse_Button::Left, 16 + 10, 10);
        Grid.MouseUp(TMouse_Button::Left, 16 + 10, 10);
        ASSERT_EQ(Pending_Order_Type, 1);
        Press(&Main, Point_Of(To));
        // Simultaneous: the order waits for the turn.
        EXPECT_EQ(Ship->Sector, From);
        ASSERT_NE(Ship->Get_Orders(), nullptr);
        ASSERT_EQ(Ship->Get_Orders()->Count(), 1);
        Empires()[Player]->Options->Confirm_End_Turn = false;
        Main.Key_To_Hotkey(VK_F1 + 11, 0);
      },
      Exit_Code);
  ASSERT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_TRUE(fs::exists(Folder.Path() + "savegame/voyage_0001.plr"));

  // The host's turn.
  EXPECT_EQ(Run({Game_File, Master_Password, "0", "", "-nd"}), 0);
  EXPECT_TRUE(File_Exists(Disk_Path(Folder.Path() + "temp/voyage_LastTurn.gam")));

  // The next turn, replayed, then quit through the menu.
  Exit_Code = -1;
  std::vector<std::string> Captions;
  Looked = Ui_Test::Look_When_Game_Shows(
      [&] { return Run({Game_File, Password, std::to_string(Player)}); },
      [&](TFrm_Tactical& Main) {
        const auto Ship_Sector = [&] {
          const TSpace_Object* Ship = Space_Object_List().Get_Object(Ship_Id);
          return Ship && Ship->Is_Ship() ? static_cast<int32_t>(Ship->Sector) : -1;
        };
        EXPECT_EQ(Ship_Sector(), To);
        Current_System = System;
        Main.Draw_System_View();
        Main.Key_To_Hotkey('O', Key_Flag_Ctrl);
        ASSERT_NE(Phase_Replay, nullptr);
        EXPECT_EQ(Ship_Sector(), From);
        EXPECT_EQ(Movement_Replay_Text(), "Day 0");
        for (int32_t Day = 1; Day <= 3; ++Day) Main.Key_To_Hotkey('I', Key_Flag_Ctrl);
        Keep_Screenshot(Main, "replay_game_day_3.png");

        QTimer Watch;
        QObject::connect(&Watch, &QTimer::timeout, [&Captions] {
          const std::string Text = Movement_Replay_Text();
          if (!Text.empty() && (Captions.empty() || Captions.back() != Text)) Captions.push_back(Text);
        });
        Watch.start(0);
        Main.Key_To_Hotkey('P', Key_Flag_Ctrl);
        Watch.stop();
        EXPECT_EQ(Phase_Replay, nullptr);
        EXPECT_EQ(Ship_Sector(), To);
        EXPECT_EQ(Current_Player, Player);

        Ui_Test::When_Showing<TDlg_Game_Menu>([](TDlg_Game_Menu* Menu) {
          Ui_Test::When_Showing<TDlg_MessageBox>([](TDlg_MessageBox* Box) { Ui_Test::Key(Box, Qt::Key_Y); });
          Menu->Button_Click(5);  // "Quit"
        });
        Main.Do_Command(Cmd_Game_Menu, false);
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
  ASSERT_FALSE(Captions.empty());
  EXPECT_EQ(Captions.front().rfind("Day ", 0), 0u);
}

// The host of the simultaneous game resets player 2's password through the
// machine options (the new one is shown to him only) and processes the
// turn; then player 2's command line is refused with his old password and
// opens his turn with the new one.
TEST_F(Program_Game, PlayerTwoSignsInWithTheHostsResetPasswordOnlyAfterTheTurn) {
  ASSERT_TRUE(Made);
  ASSERT_TRUE(Open_Program_Folder(Folder));
  const std::string Game = Path_Settings->Get_Savegame_Folder() + Game_File;
  ASSERT_TRUE(Load_Game(Game, false, true, false, true, false));
  Install_Message_Box_Hooks();
  Current_Player = 0;  // the host's view
  std::string Shown;
  QTimer Boxes;
  QObject::connect(&Boxes, &QTimer::timeout, [&Shown] {
    if (TDlg_MessageBox* Box = Ui_Test::Showing<TDlg_MessageBox>()) {
      Shown = Box->Get_Message();
      Box->close();
    }
  });
  Boxes.start(5);
  {
    TDlg_Machine_Options Options(nullptr);
    Ui_Test::When_Showing<TDlg_Players>([](TDlg_Players* Players) {
      Dialog_Test::Click_List_Row(Players->Get_Check_List(), 1);  // player 2
      Ui_Test::Press(&Players->Get_Buttons(), 20, 15);               // "OK"
      Ui_Test::Release(&Players->Get_Buttons(), 20, 15);
    });
    Dialog_Test::Click_Column_Row(Options, TDlg_Machine_Options::Reset_Passwords_Id);
  }
  const std::string Lead = "Player 2 has had their password reset to \"";
  ASSERT_EQ(Shown.rfind(Lead, 0), 0u) << Shown;
  const std::string New_Password = Shown.substr(Lead.size(), Shown.size() - Lead.size() - 2);
  ASSERT_FALSE(New_Password.empty());
  EXPECT_FALSE(Empires()[2]->Check_Password(New_Password)) << "not before the turn";
  const uint16_t Date = Game_Date;
  std::string Name;
  ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  Reset_Interface_Hooks();
  Clear_World();

  EXPECT_EQ(Run({Game_File, Players[1].Password, "2", "", "-nd"}), 2) << "the old password is refused";
  uint8_t Signed_In = 0;
  uint16_t Signed_Date = 0;
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows([&] { return Run({Game_File, New_Password, "2"}); },
                                                    [&](TFrm_Tactical&) {
                                                      Signed_In = Current_Player;
                                                      Signed_Date = Game_Date;
                                                    },
                                                    Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Signed_In, 2);
  EXPECT_EQ(Signed_Date, Date + 1);
}

TEST_F(Program_Game, CommandLinesThatShowNoGameEndWithTheirExitCodes) {
  ASSERT_TRUE(Made);
  struct TCase {
    const char* What;
    std::vector<std::string> Parameters;
    int32_t Exit_Code;
  };
  const TCase Cases[] = {
      {"another player's password", {Game_File, "amber road", "2", "", "-nd"}, 2},
      {"no such player", {Game_File, "amber road", "9", "", "-nd"}, 3},
      {"the host with a wrong password", {Game_File, "amber road", "0", "", "-nd"}, 1},
      // Last: the host processes the turn and saves the next one over it.
      {"the host processes the turn", {Game_File, Master_Password, "0", "", "-nd"}, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    bool Shown = false;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&Shown] {
      if (Frm_Tactical && Frm_Tactical->isVisible()) Shown = true;
    });
    Watch.start(5);
    EXPECT_EQ(Run(Case.Parameters), Case.Exit_Code);
    EXPECT_FALSE(Shown);
    EXPECT_EQ(Frm_Tactical, nullptr);
  }
  // The processed turn is the next date of the same game.
  ASSERT_TRUE(Open_Program_Folder(Folder));
  ASSERT_TRUE(Load_Game(Path_Settings->Get_Savegame_Folder() + Game_File, false, true, false, true, false));
  EXPECT_EQ(Game_Date, 24001);
  EXPECT_EQ(System_List().Count(), Saved.Systems);
}

}  // namespace
