/*
 * Takes the program from its first settings to its exit code. Program_Main sets up paths, globals,
 * hooks and the main window, then goes one of two ways: without parameters it shows the start-up
 * dialog and the start menu, with parameters it loads the rule data through a hidden menu and runs
 * the command line. Either way may choose a game, which then runs in the event loop until the
 * program quits; the teardown follows in reverse order of the set-up. Calls that reach the
 * desktop, the screen or the command line go through replaceable links.
 */
#include "interface/ProgramMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "dialogs/DlgProgress.h"
#include "dialogs/DlgSelectAnything.h"
#include "dialogs/DlgSelectTrade.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "galaxy/SystemList.h"
#include "interface/CombatWindows.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "setup/DlgStartMenu.h"
#include "source_music/GameMusic.h"
#include "turns/CommandLineTurn.h"
#include "turns/EndTurn.h"
#include "turns/HistoryFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"

// Starts at 0 in each Program_Main run, and its value at the end is what that run returns.
int32_t Program_Exit_Code = 0;

TShell_Links TShell_Links::Quiet() {
  TShell_Links L;
  L.Open = [](const std::string& Target) {
    // Only an https prefix makes a web address; any other target is opened as a local file after
    // Disk_Path.
    const bool Web = Target.rfind("https://", 0) == 0;
    QDesktopServices::openUrl(Web ? QUrl(QString::fromStdString(Target))
                                  : QUrl::fromLocalFile(QString::fromStdString(Disk_Path(Target))));
  };
  L.Start_Program = [](const std::string& Program) {
    // A detached process lives on when this program ends. It gets no arguments, and a failed start
    // is not reported.
    QProcess::startDetached(QString::fromStdString(Disk_Path(Program)), {});
  };
  return L;
}

TStart_Up_Links TStart_Up_Links::Quiet() {
  TStart_Up_Links L;
  // The leading :: picks the free function; inside this class the bare name means the member. Its
  // result tells Program_Main whether a game is to be played.
  L.Run_Command_Line = [] { return ::Run_Command_Line(Program_Exit_Code); };
  L.Colour_Depth = [] { return Get_Colour_Depth(); };
  return L;
}

// --- the start-up dialog ---------------------------------------------------------------------------

namespace {

// The position in the table gives the id, and Button_Click switches on the plain numbers, so
// moving an entry means changing the switch as well: "Forum" is ninth and opens under case 9.
struct TStartup_Button {
  const char* Caption;
};
// Rows 1..10, ids 1..10.
constexpr TStartup_Button Startup_Buttons[] = {
    {"Play"}, {"Readme"}, {"History"}, {"Extras"}, {"PDF Manual"},
    {"HTML Manual"}, {"Map Editor"}, {"Web Site"}, {"Forum"}, {"Quit"},
};

}  // namespace

TDlg_Startup::TDlg_Startup(QWidget* Owner) : TForm(Owner) {
  setWindowModality(Qt::ApplicationModal);
  const std::string Picture = Path_Settings ? Path_Settings->Get_Start_Menu_Picture() : std::string();
  // A missing picture is reported but not fatal: a blank one of the minimum size takes its place
  // and the buttons still work.
  if (!img_background.Load_From_File(Picture)) {
    Show_Message_Box("Load Error", "Unable to load " + Slash_Path(Picture) + ".", Message_Kind_Error);
    img_background.Clear(Min_Width, Min_Height);
  }
  // The button column must fit whatever the picture's size.
  Set_Client_Size(std::max(img_background.Width(), Min_Width), std::max(img_background.Height(), Min_Height));
  // Centring reads the window's size, so it has to follow Set_Client_Size.
  move((Screen_Width() - width()) / 2, (Screen_Height() - height()) / 2);
  setWindowFlag(Qt::FramelessWindowHint, true);

  Buttons = new TOrqTextButtons(this);
  Buttons->ButtonPixelWidth = 311;
  Buttons->ButtonPixelHeight = 31;
  Buttons->BottomGap = 1;
  constexpr int32_t Rows = static_cast<int32_t>(std::size(Startup_Buttons));
  // The counts themselves, not only the button store: painting and the
  // mouse go by them.
  Buttons->SetPanelButtonWidth(1);
  Buttons->SetPanelButtonHeight(Rows);
  for (int32_t Row = 1; Row <= Rows; ++Row) {
    Buttons->Set_Button_Id(1, Row, Row);
    Buttons->Set_Button_Caption(1, Row, Startup_Buttons[Row - 1].Caption);
  }
  // Ten rows of 31 make the column 310 high, ending at 354 across and 520 down; the minimum window
  // size has to cover that.
  Buttons->setGeometry(43, 210, 311, 31 * Rows);
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
}

TDlg_Startup::~TDlg_Startup() {
  // A child widget deleted here takes itself off its parent's list, so the parent does not delete
  // it a second time.
  delete Buttons;
  Buttons = nullptr;
}

void TDlg_Startup::Paint() { Canvas().Draw(0, 0, img_background); }

// Choice tells Program_Main how to go on: 1 plays, 2 quits. Only Play and Quit close the dialog;
// the others open something and leave it up. An unknown id changes nothing.
void TDlg_Startup::Button_Click(int32_t Id) {
  const TShell_Links& Shell = Shell_Links();
  const auto Open = [&Shell](const std::string& Target) {
    // A link that is not set makes the press do nothing.
    if (Shell.Open) Shell.Open(Target);
  };
  switch (Id) {
    case 1:
      Choice = 1;
      Set_Modal_Result(Modal_Result_Ok);
      return;
    case 2: Open(Program_Folder + "readme.txt"); break;
    case 3: Open(Program_Folder + "history.txt"); break;
    case 4: Open(Program_Folder + "extras.txt"); break;
    case 5: Open(Program_Folder + "Orq Manual.pdf"); break;
    case 6: Open(Program_Folder + "manual\\Orq Manual.htm"); break;
    case 7:
      if (Shell.Start_Program) Shell.Start_Program(Program_Folder + "orqmap");
      break;
    case 8: Open("https://korvane.example/"); break;
    case 9: Open("https://korvane.example/forum/"); break;
    case 10:
      Choice = 2;
      Set_Modal_Result(Modal_Result_Cancel);
      return;
    default: return;
  }
  // After a document or web button, closing the dialog by other means counts as quitting.
  Choice = 2;
}

// --- the main window ---------------------------------------------------------------------------------

void Show_Game_Window(TFrm_Tactical& Main) {
  // 1 when there is any system, 0 for an empty list.
  Current_System = System_List().Count() > 0 ? 1 : 0;
  Current_Sector = 170;
  Main.Set_Has_Game(true);
  Main.Setup_Corner_Buttons();
  Main.show();
  Draw_Main_Screen_Parts(Main.Canvas());
  Main.Set_Map_Hidden(false);
}

// --- the program ---------------------------------------------------------------------------------------

int32_t Program_Main() { return Program_Main(Executable_Folder()); }

// One call is a whole run: whatever is created here is released again before the return.
int32_t Program_Main(const std::string& Folder) {
  Program_Exit_Code = 0;
  Program_Folder = Folder;
  Path_Settings = std::make_unique<TPath_Settings>();
  Path_Settings->Load_Path_File();
  Create_Game_Debug_Settings();
  Reset_Game_Globals();
  // "-nd" holds from the start: the rule data's errors go to standard error too.
  Read_No_Dialogs_Switch();
  // The hooks go in before the main window and the loading menu exist, so code run from those
  // already finds them.
  Install_Picture_Hooks();
  Install_Message_Box_Hooks();
  Launch::Install_Launcher_Hooks();
  Install_Combat_Window_Hooks();
  Launch::Install_Select_Anything_Hooks();
  Launch::Install_Package_Dialog_Hooks();
  Install_Sign_In_Hook();
  Install_Progress_Hooks();
  Load_Fonts_And_Cursors();
  qApp->setApplicationName("Korvane");
  // The program ends when the main window closes, not when the start-up
  // dialog (for a moment the only window) does.
  QApplication::setQuitOnLastWindowClosed(false);

  auto* Main = new TFrm_Tactical();
  Main->setGeometry(0, 0, Screen_Width(), Screen_Height());
  Main->Set_Client_Size(Screen_Width(), Screen_Height());
  Screen_Colour_Depth = Link_Of(&TStart_Up_Links::Colour_Depth)();
  const bool Too_Few_Colours = Check_Colour_Depth(Screen_Colour_Depth);
  Reset_Scramble_State();

  bool Game_Chosen = false;
  bool Quit_Chosen = false;
  if (Too_Few_Colours) {
    // Skips both the menus and the command line; only the teardown remains.
    Quit_Chosen = true;
  } else {
    Main->Setup_Screen();
    Randomize();
    Main->Set_Caption();
    Load_Machine_Options();
    // Preset for the command-line way, which does not write it again: a run that opens no game
    // then still counts as quitting. The dialog way overwrites it.
    Quit_Chosen = true;
    if (Param_Count() == 0) {
      // Any value but 1 and 2 gets the loop started. A dialog that ends without a choice is
      // replaced by a new one.
      int32_t Startup_Choice = 9999;
      while (Startup_Choice != 1 && Startup_Choice != 2) {
        auto Dialog = std::make_unique<TDlg_Startup>();
        Dialog->Show_Modal();
        Startup_Choice = Dialog->Choice;
      }
      if (Startup_Choice == 1) {
        auto Menu = std::make_unique<TDlg_Start_Menu>(Main);
        Menu->Show_Modal();
        Game_Chosen = Menu->Game_Chosen();
        Quit_Chosen = Menu->Quit_Chosen();
      } else {
        Game_Chosen = false;
        Quit_Chosen = true;
      }
    } else {
      // The menu's loading stages run hidden, to their end; nobody sees
      // its title pictures, so their 10 s are skipped.
      bool Data_Failed = false;
      {
        // The loading stages hang on tmr_load, whose ticks arrive only as events, so the loop
        // below keeps processing events until the timer is off. The outcome is read before the
        // block ends, because the menu is destroyed there, ahead of the turn.
        auto Menu = std::make_unique<TDlg_Start_Menu>(Main, true);
        Menu->hide();
        Menu->Skip_Logos();
        while (Menu->tmr_load.Enabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        Data_Failed = Menu->Quit_Chosen();
      }
      // No turn is processed or played on rule data that did not load.
      if (Data_Failed) {
        Note_Unattended("the rule data did not load; nothing was done.");
        Program_Exit_Code = Exit_Turn_Not_Saved;
      } else {
        // True means a game was opened for play and the event loop is needed; otherwise the run is
        // already over.
        Game_Chosen = Link_Of(&TStart_Up_Links::Run_Command_Line)();
      }
    }
  }
  // The main window may have closed already while the game was opened
  // (a hand-over refused): quitting then happened before the loop ran.
  if (Game_Chosen && !Main->Is_Closed()) {
    // A quit requested before exec starts has no effect on it, so entering the loop with the
    // window already closed would wait for an end that has passed.
    QApplication::exec();
  } else if (Quit_Chosen) {
    // Set before the main window is deleted, so code that runs during its destruction can see it.
    // A command-line game whose window has already closed comes here too, through the preset
    // Quit_Chosen.
    Program_Closing = true;
  }
  // The window goes first, while the fonts and settings it may use still exist.
  delete Main;

  Unload_Fonts();
  Free_Game_Debug_Settings();
  Path_Settings.reset();
  return Program_Exit_Code;
}
