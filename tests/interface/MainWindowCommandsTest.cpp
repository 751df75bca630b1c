// The main window's commands and keys in the real window, offscreen: the key
// table, the guards that ignore keys and buttons, each command's seam, the
// master password of the Players command, the in-game menu, the close
// question, and screenshots of the command buttons' hint and of the menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs/FileDialogDriving.h"
#include "ai/Ministers.h"
#include "dialogs/DlgColonies.h"
#include "dialogs/DlgConstructionQueues.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/DlgHelp.h"
#include "dialogs/DlgMachineOptions.h"
#include "dialogs/DlgPlayers.h"
#include "dialogs/DlgResearch.h"
#include "dialogs/DlgShips.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "interface/DlgGameMenu.h"
#include "interface/DlgSimpleInput.h"
#include "interface/MainCommands.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/SelectAnythingSupport.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "reports/DlgLog.h"
#include "reports/DlgPolitics.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/HistoryFiles.h"

namespace {

using main_window_test::Main_Window_Layouts;
using main_window_test::Main_Window_World;
using namespace Ui_Test;

TEST(Hotkey_Table, KeysAndTheirOneModifierGiveTheirCodes) {
  struct TCase {
    int32_t Key;
    uint8_t Flags;
    int32_t Code;
  };
  const TCase Cases[] = {
      {'P', Key_Flag_Ctrl, 1},   {VK_Space, 0, 7},           {'N', Key_Flag_Ctrl, 7},
      {'M', 0, 13},              {VK_Delete, 0, 20},         {VK_Backspace, 0, 20},
      {'M', Key_Flag_Ctrl, 40},  {VK_F1 + 1, 0, 41},         {VK_F1, 0, 51},
      {VK_F1 + 11, 0, 52},       {'A', Key_Flag_Ctrl, 53},   {'K', Key_Flag_Ctrl, 60},
      {'A', Key_Flag_Shift, 61}, {'C', Key_Flag_Shift, 62},
      // Shift wins over Ctrl: Shift+Ctrl+M is Shift+M, which has no code.
      {'M', Key_Flag_Shift, 0},  {'Q', Key_Flag_Alt, 0},     {'1', 0, 0},
      // A key pressed with a mouse button down is a plain key.
      {'M', Key_Flag_Left_Button, 13}, {'W', Key_Flag_Double_Click, 14},
  };
  for (const TCase& C : Cases) EXPECT_EQ(Hotkey_Code(C.Key, C.Flags), C.Code) << C.Key << " " << int(C.Flags);
  // Every code 1..62 has a key; 7-60 run an order or a command, not both.
  for (int32_t Code = 1; Code <= 62; ++Code) {
    bool Found = false;
    for (int32_t Key = 0; Key < 0x80 && !Found; ++Key)
      for (uint8_t Flag : {0, 1, 2, 4}) Found = Found || Hotkey_Code(Key, Flag) == Code;
    EXPECT_TRUE(Found) << Code;
    if (Code >= 7 && Code <= 60) {
      EXPECT_NE(Order_Of_Hotkey(Code) == 0, Command_Of_Hotkey(Code) == 0) << Code;
    }
  }
  EXPECT_EQ(Order_Of_Hotkey(40), 15);
  EXPECT_EQ(Order_Of_Hotkey(56), 2);
  EXPECT_EQ(Command_Of_Hotkey(52), 47);
  EXPECT_EQ(Command_Of_Hotkey(55), 51);
  EXPECT_EQ(Shift_Index_Flag(3), Key_Flag_Ctrl);
  EXPECT_EQ(Shift_Index_Flag(0), 0);
}

class Main_Window_Commands : public Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Set_Master_Password("");  // no question unless a test sets one
  }
  void Press(int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
    QKeyEvent Event(QEvent::KeyPress, Key, Mods);
    QCoreApplication::sendEvent(Main, &Event);
  }

  // The next players list that shows: ticks the rows to Player_Changes and
  // leaves with OK.
  void Answer_Players() {
    When_Showing<TDlg_Players>([this](TDlg_Players* D) {
      Opened.push_back(Cmd_Players);
      for (const auto& [Number, State] : Player_Changes)
        if (D->Get_Check_List().Get_Checked(Number) != (State == 1))
          Dialog_Test::Click_List_Row(D->Get_Check_List(), Number - 1);
      Ui_Test::Press(&D->Get_Buttons(), 20, 15);
      Ui_Test::Release(&D->Get_Buttons(), 20, 15);
    });
  }
  // The next help browser that shows is closed at once.
  void Answer_Help() {
    When_Showing<TDlg_Help>([this](TDlg_Help* D) {
      Opened.push_back(Cmd_Help);
      Key(D, Qt::Key_Escape);
    });
  }
  // The next options dialog that shows is closed at once.
  void Answer_Options() {
    When_Showing<TDlg_Machine_Options>([this](TDlg_Machine_Options* D) {
      Opened.push_back(Cmd_Machine_Options);
      Key(D, Qt::Key_Escape);
    });
  }

  std::vector<int32_t> Opened;
  std::vector<std::pair<uint8_t, int32_t>> Player_Changes;
};

TEST_F(Main_Window_Commands, FunctionKeysOpenTheirDialogsOnceUnlessTheWindowIsBusy) {
  // F9 and F10 open the diplomacy hub and the log themselves
  Ui_Test::TClose_Showing<TDlg_Politics> Hub([this](TDlg_Politics&) { Opened.push_back(Cmd_Empires); });
  Ui_Test::TClose_Showing<TDlg_Log> Log([this](TDlg_Log&) { Opened.push_back(Cmd_Log); });
  When_Showing<TDlg_Designs>([this](TDlg_Designs* Designs) {
    Opened.push_back(Cmd_Designs);
    Designs->close();
  });
  // F8 opens the research dialog itself
  When_Showing<TDlg_Research>([this](TDlg_Research* Dialog) {
    Opened.push_back(Cmd_Research);
    Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  // F5 opens the colonies list itself
  When_Showing<TDlg_Colonies>([this](TDlg_Colonies* Dialog) {
    Opened.push_back(Cmd_Colonies);
    Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  // F6 opens the ships list itself
  When_Showing<TDlg_Ships>([this](TDlg_Ships* Dialog) {
    Opened.push_back(Cmd_Ships);
    Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  // F7 opens the construction queues itself
  When_Showing<TDlg_Construction_Queues>([this](TDlg_Construction_Queues* Dialog) {
    Opened.push_back(Cmd_Construction_Queues);
    Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  for (int Key = Qt::Key_F3; Key <= Qt::Key_F11; ++Key)
    if (Key != Qt::Key_F4 && Key != Qt::Key_F11) Press(Key);
  Answer_Help();
  Press(Qt::Key_F1);
  EXPECT_EQ(Opened, (std::vector<int32_t>{Cmd_Designs, Cmd_Colonies, Cmd_Ships,
                                          Cmd_Construction_Queues, Cmd_Research, Cmd_Empires, Cmd_Log, Cmd_Help}));
  Opened.clear();
  Main->Command_Running = true;
  Press(Qt::Key_F1);
  Main->Do_Command(Cmd_Log, false);
  EXPECT_TRUE(Opened.empty());
  Main->Do_Command(Cmd_Log, true);  // the menu's follow-ups are forced
  EXPECT_TRUE(Main->Command_Running);
  Main->Command_Running = false;
  Main->Turn_Running = true;
  Press(Qt::Key_F1);
  Main->Turn_Running = false;
  Main->Set_Map_Hidden(true);
  Press(Qt::Key_F1);
  Main->Set_Map_Hidden(false);
  EXPECT_EQ(Opened, (std::vector<int32_t>{Cmd_Log}));
}

TEST_F(Main_Window_Commands, ToggleKeysAndTheButtonsOfThePanels) {
  Ui_Test::TClose_Showing<TDlg_Politics> Hub([this](TDlg_Politics&) { Opened.push_back(Cmd_Empires); });
  const bool Lines = Machine_Options.Show_Ship_Movement_Lines;
  Press(Qt::Key_L, Qt::ControlModifier);
  EXPECT_NE(Machine_Options.Show_Ship_Movement_Lines, Lines);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Machine_Options.Play_Sounds);
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(Machine_Options.Play_Sounds);

  // The button at (2, 2) is "Empires": id 8, command 31.
  TOrqBitmapButtonPanel& Buttons = *Main->Get_Command_Buttons();
  Ui_Test::Press(&Buttons, 34 + 5, 34 + 5);
  Ui_Test::Release(&Buttons, 34 + 5, 34 + 5);
  EXPECT_EQ(Opened, (std::vector<int32_t>{Cmd_Empires}));
  EXPECT_EQ(Command_Button_Of(8)->Code, Cmd_Empires);
  EXPECT_EQ(Cycle_Button_Code(6), Cmd_Next_Colony);
}

TEST_F(Main_Window_Commands, EndTurnAsksWhenTheEmpireWantsItAndNoKeepsTheTurn) {
  Empires()[1]->Options->Confirm_End_Turn = true;
  const int32_t Date = Game_Date;
  Press(Qt::Key_F12);  // the headless question answers No
  ASSERT_FALSE(Headless_Interface_Log().Questions.empty());
  EXPECT_EQ(Headless_Interface_Log().Questions.back().Title, "Confirm End Turn");
  EXPECT_EQ(Game_Date, Date);
  EXPECT_FALSE(Main->Turn_Running);
}

// A hot-seat game: F12 keeps player 1's orders and hands the window over to
// player 2 through the Next Player window.
TEST_F(Main_Window_Commands, EndTurnOfAHotSeatGameHandsOverToTheNextEmpire) {
  TTemp_Folder Temp;
  Game_Options().Play_Style = 1;
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Save_Folder = Temp.Path();
  Game_Options().Game_File_Name = "Seat";
  Current_Player = 0;
  std::string Name;
  ASSERT_TRUE(Save_Distribution_Game(Name, true));
  Current_Player = 1;
  Empires()[1]->Options->Confirm_End_Turn = false;
  const TEnd_Turn_Display Kept = End_Turn_Display();
  std::vector<int32_t> Signing_In;
  End_Turn_Display().Show_Next_Player = [&Signing_In](uint8_t Player) {
    Signing_In.push_back(Player);
    return true;
  };
  Press(Qt::Key_F12);
  End_Turn_Display().Show_Next_Player = Kept.Show_Next_Player;
  EXPECT_EQ(Signing_In, (std::vector<int32_t>{2}));
  EXPECT_EQ(Current_Player, 2);
  EXPECT_TRUE(File_Exists(Temp.Path() + "seat_0001.plr"));
  EXPECT_FALSE(Main->Turn_Running);
  EXPECT_FALSE(Main->Is_Map_Hidden());
}

// MENU, Save Game of a simultaneous game carries the game's history, so the
// copy loads back with it.
TEST_F(Main_Window_Commands, SaveGameOfASimultaneousGameCarriesItsHistory) {
  TTemp_Folder Temp;
  Game_Options().Save_Folder = Temp.Path();
  const std::string Stats = History_Stats_File(1);
  {
    std::ofstream Out(Disk_Path(Stats), std::ios::binary | std::ios::trunc);
    Out << "a line of every turn played\n";
  }
  const std::string Copy = Temp.Path() + "copy.gam";
  {
    File_Dialog_Test::TFile_Dialog_Answers Answers(Copy);
    Main->Do_Command(Cmd_Save_Game, false);
  }
  ASSERT_TRUE(File_Exists(Copy));
  Clear_History_Folder();
  ASSERT_FALSE(File_Exists(Stats));
  ASSERT_TRUE(Load_Game(Copy, false, true, true, true, false)) << Last_Game_File_Error();
  std::ifstream In(Disk_Path(Stats), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "a line of every turn played\n");
  Clear_History_Folder();
}

// The turn's hook for the host leaves the menu and End Turn alone enabled.
TEST_F(Main_Window_Commands, TheHostButtonsHookKeepsOnlyMenuAndEndTurn) {
  Main_Window::Set_Host_Buttons();
  const TOrqBitmapButtonPanel& Buttons = *Main->Get_Command_Buttons();
  for (const TCommand_Button& B : Command_Button_Table())
    EXPECT_EQ(Buttons.Get_Button_Disabled(B.Column, B.Row), B.Code != Cmd_Game_Menu && B.Code != Cmd_End_Turn) << B.Hint;
}

TEST_F(Main_Window_Commands, PlayersAsksForTheMasterPasswordAndSwitchesTheChangedEmpires) {
  Player_Changes = {{2, 1}};
  Answer_Players();
  Main->Do_Command(Cmd_Players, false);  // no password: no question
  EXPECT_EQ(Opened, (std::vector<int32_t>{Cmd_Players}));
  EXPECT_TRUE(Empires()[2]->Computer_Controlled);

  Game_Options().Set_Master_Password("keel");
  Opened.clear();
  char Mask = 0;
  When_Showing<TDlg_Simple_Input>([&Mask](TDlg_Simple_Input* D) {
    Mask = D->Get_Edit()->GetPasswordChar();
    D->Get_Edit()->SetText("hull");
    D->Button_Click(1);
  });
  Main->Do_Command(Cmd_Players, false);
  EXPECT_TRUE(Opened.empty());
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Invalid Password");
  EXPECT_EQ(Mask, '*') << "the master password is not shown as it is typed";

  Player_Changes = {{2, 0}};
  When_Showing<TDlg_Simple_Input>([this](TDlg_Simple_Input* D) {
    D->Get_Edit()->SetText("keel");
    Answer_Players();
    D->Button_Click(1);
  });
  Main->Do_Command(Cmd_Players, false);
  EXPECT_EQ(Opened, (std::vector<int32_t>{Cmd_Players}));
  EXPECT_FALSE(Empires()[2]->Computer_Controlled);
}

TEST_F(Main_Window_Commands, DeleteGameRemovesTheFileAndItsTempCopy) {
  std::string Name = Path_Settings->Get_Savegame_Folder() + "doomed.gam";
  std::string Temp = Path_Settings->Get_Temp_Folder() + "doomed.gam";
  Path_Settings->Resolve_File(Name);
  Path_Settings->Resolve_File(Temp);
  // The game's paths part folders with "\": the files go where the game finds them.
  Name = Disk_Path(Name);
  Temp = Disk_Path(Temp);
  std::filesystem::create_directories(std::filesystem::path(Name).parent_path());
  std::filesystem::create_directories(std::filesystem::path(Temp).parent_path());
  std::ofstream(Name) << "x";
  std::ofstream(Temp) << "x";
  File_Dialog_Test::TFile_Dialog_Answers Answers(Name);
  Main->Do_Command(Cmd_Delete_Game, false);
  EXPECT_EQ(Answers.Titles, std::vector<std::string>{"Delete Game"});
  // Gone already: no row to click, so Cancel, and nothing is said.
  EXPECT_FALSE(std::filesystem::exists(Name));
  EXPECT_FALSE(std::filesystem::exists(Temp));
  Main->Do_Command(Cmd_Delete_Game, false);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST_F(Main_Window_Commands, SaveEmpireDoesNothingForTheHost) {
  Current_Player = 0;
  Main->Do_Command(Cmd_Save_Empire, false);
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());
}

TEST_F(Main_Window_Commands, TheCloseQuestionKeepsTheWindowOnNo) {
  EXPECT_FALSE(Main->FormCloseQuery());  // headless No
  EXPECT_EQ(Headless_Interface_Log().Questions.back().Title, "Quit Korvane");
  EXPECT_FALSE(Program_Closing);
  Headless_Interface_Log().Clear();
  Main->Turn_Running = true;
  EXPECT_TRUE(Main->FormCloseQuery());  // unasked during the turn
  Main->Turn_Running = false;
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());
  Program_Closing = false;
  Main->showNormal();
}

TEST_F(Main_Window_Commands, TheMenusChoiceRunsForcedAndEscapeClosesIt) {
  // Escape: "Close", nothing happens.
  When_Showing<TDlg_Game_Menu>([](TDlg_Game_Menu* Menu) { Key(Menu, Qt::Key_Escape); });
  Press(Qt::Key_F2);
  EXPECT_TRUE(Opened.empty());
  // "Save Map" is grey without the option and ignores clicks.
  Game_Options().Save_Map_In_Game = false;
  bool Grey = false;
  Answer_Players();
  When_Showing<TDlg_Game_Menu>([&](TDlg_Game_Menu* Menu) {
    Grey = Menu->Get_Buttons()->Get_Button_Disabled(1, 4);
    Menu->Button_Click(4);  // "Players" (row 6)
  });
  Main->Do_Command(Cmd_Game_Menu, false);
  EXPECT_TRUE(Grey);
  EXPECT_EQ(Opened, (std::vector<int32_t>{Cmd_Players}));
  EXPECT_FALSE(Main->Command_Running);
  Opened.clear();
  When_Showing<TDlg_Game_Menu>([this](TDlg_Game_Menu* Menu) {
    Answer_Options();
    Menu->Button_Click(8);
  });
  Main->Do_Command(Cmd_Game_Menu, false);
  EXPECT_EQ(Opened, (std::vector<int32_t>{Cmd_Machine_Options}));
}

// Commands the window cannot take now show grey, and the hint over the
// system view stays when the view is drawn again under it.
TEST_F(Main_Window_Commands, DisabledCommandsAreGreyAndTheHintOutlivesARedrawOfTheView) {
  Main_Window::Set_Host_Buttons();
  TOrqBitmapButtonPanel& Buttons = *Main->Get_Command_Buttons();
  const QImage Panel = Buttons.grab().toImage();
  const QImage& Sheet = Bitmap_Image(Game_Bitmaps->Main);
  ASSERT_EQ(Sheet.height(), 4 * 34);
  int32_t Checked = 0;
  for (const TCommand_Button& B : Command_Button_Table()) {
    const QImage Cell = Panel.copy((B.Column - 1) * 34, (B.Row - 1) * 34, 34, 34).convertToFormat(QImage::Format_RGB32);
    const auto Look = [&Sheet, &B](int32_t Row) {
      return Sheet.copy((B.Id - 1) * 34, (Row - 1) * 34, 34, 34).convertToFormat(QImage::Format_RGB32);
    };
    const bool Off = Buttons.Get_Button_Disabled(B.Column, B.Row);
    EXPECT_EQ(Cell, Look(Off ? 4 : 1)) << B.Hint;
    EXPECT_NE(Look(4), Look(1)) << B.Hint;
    Checked += Off;
  }
  EXPECT_EQ(Checked, static_cast<int32_t>(Command_Button_Table().size()) - 2);

  const TGame_Settings& S = *Game_Settings;
  const int32_t X = S.System_View_Left + static_cast<int32_t>(Round_To_Int(S.System_View_Width / 2.0)) - 150;
  const auto Strip = [this, X, &S] {
    return Bitmap_Image(Main->Backing()).copy(X, S.System_View_Top + 10, 300, 30);
  };
  Buttons.MouseMove(6 * 34 - 10, 34 + 10);  // "End Turn"
  Main->Show_Command_Button_Hint();
  const QImage Hint = Strip();
  Main->Draw_System_View();
  EXPECT_EQ(Strip(), Hint) << "the system view painted over the hint";
  Main->Show_Button_Hint("", "");
  Main->Draw_System_View();
  EXPECT_NE(Strip(), Hint);
  Main->Show_Command_Button_Hint();
  Keep_Screenshot("command_buttons_disabled_hint.png");
}

class Command_Screens : public Main_Window_Layouts {};

TEST_P(Command_Screens, TheCommandButtonsHintAndTheMenu) {
  const std::string Layout = Large() ? "1024x768" : "800x600";
  TOrqBitmapButtonPanel& Buttons = *Main->Get_Command_Buttons();
  Buttons.MouseMove(6 * 34 - 10, 34 + 10);  // "End Turn"
  EXPECT_EQ(Buttons.GetHighlightedButton(), 12);
  Main->Show_Command_Button_Hint();
  Keep_Screenshot("command_hint_" + Layout + ".png");
  Game_Options().Save_Map_In_Game = false;
  When_Showing<TDlg_Game_Menu>([&](TDlg_Game_Menu* Menu) {
    QApplication::processEvents();
    EXPECT_TRUE(Menu->grab().save(QString::fromStdString(main_window_test::Shots + "game_menu_" + Layout + ".png"),
                                  "PNG"));
    Key(Menu, Qt::Key_Escape);
  });
  Main->Do_Command(Cmd_Game_Menu, false);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Command_Screens, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Large" : "Small"; });

}  // namespace
