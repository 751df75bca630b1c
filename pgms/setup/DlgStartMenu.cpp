/*
 * Runs the title screen and main menu, from the logos to the start of a game. A timer or a key
 * press moves Stage from 1 to 3, then Load_Game_Data reads the bitmaps and rule data and Show_Menu
 * enables the buttons; Load_Failed leaves only Credits and Quit Game usable. Button_Click sends
 * each button to its method, and the paths into a game set up or load it, settle the scenario
 * state, show the tactical window and close the menu. Skip_Intro is the way in for a menu reopened
 * over a game, which loads nothing.
 */
#include "setup/DlgStartMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ai/AIComputerPlayers.h"
#include "ai/QuickStartEmpire.h"
#include "empires/Empire.h"
#include "foundation/DataFileGroups.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "setup/DlgGameSetup.h"
#include "setup/DlgPickEmpire.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "setup/TcpIpFunctions.h"
#include "source_music/GameMusic.h"
#include "turns/ContinueFromLoaded.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/GameReset.h"

// Each line gives the blank lines above it, its text and whether it is bold. Draw_Credits advances
// by the gap plus one, so a gap of 2 puts a line three line heights below the one before.
const std::vector<TCredits_Line>& Credits_Lines() {
  static const std::vector<TCredits_Line> Lines{
      {0, "Korvane", true},
      {2, "Design", true},
      {0, "The Korvane team", false},
      {2, "Programming", true},
      {0, "The Korvane team", false},
      {2, "New Sound Effects", true},
      {0, "The Korvane team", false},
      {2, "Old Sound Effects", true},
      {0, "The Korvane team", false},
      {2, "Music", true},
      {0, "The Korvane team", false},
      {2, "Artwork", true},
      {0, "The Korvane team", false},
      {2, "Mod Coordinator", true},
      {0, "The Korvane team", false},
      {2, "Beta Testers", true},
      {0, "Our first players", false},
      {2, "Special Thanks To", true},
      {0, "Everyone who modded", false},
      {0, "and reported faults", false},
      {2, "Publishing", true},
      {1, "Producer", true},
      {0, "The Korvane team", false},
      {1, "Quality Assurance", true},
      {0, "The Korvane team", false},
      {1, "Manual", true},
      {0, "The Korvane team", false},
      {1, "Support", true},
      {0, "The Korvane team", false},
      {3, "Thanks for playing!", true},
  };
  return Lines;
}

namespace {

// Menu buttons by id: (column, row).
constexpr int32_t Menu_Columns = 4;
// Ids count from 1 along the rows: id 6 gives column 5 % 4 + 1 = 2 and row 5 / 4 + 1 = 2.
int32_t Column_Of(int32_t Id) { return (Id - 1) % Menu_Columns + 1; }
int32_t Row_Of(int32_t Id) { return (Id - 1) / Menu_Columns + 1; }

// The constructor takes the caption at Id - 1, so the order here must match the Btn_ ids that
// Button_Click switches on.
constexpr const char* Menu_Captions[] = {"Quick Start", "New Game", "Resume Game", "Load Game",
                                         "Tutorial",    "Scenario", "Credits",     "Quit Game"};
constexpr int32_t Menu_Button_Count = static_cast<int32_t>(std::size(Menu_Captions));

constexpr TColour Gauge_Navy = 0x800000;

void Show_Load_Error(const std::string& File) {
  Show_Message("Unable to load \"" + Shown_Path(File) + "\".", Message_Kind_Error);
}

// A game begun from the menu owes nothing to the host's or player's window
// of the last network game.
void Reset_Network_Sessions() {
  if (!Game_Settings) return;
  Game_Settings->Reset_Host_Session();
  Game_Settings->Reset_Player_Session();
}

}  // namespace

TDlg_Start_Menu::TDlg_Start_Menu(QWidget* Owner, bool Hidden) : TForm(Owner) {
  setWindowTitle("Korvane");
  // Off until the constructor's last line, so that no stage change can come while the buttons and
  // the gauge are still being made.
  tmr_load.Set_Enabled(false);
  tmr_load.Set_Interval(2000);
  tmr_load.Set_On_Timer([this] { tmr_loadTimer(); });
  Credits_Timer.Set_Enabled(false);

  Setup_Dialog_Form(this);
  Cover_Screen();
  setFocusPolicy(Qt::StrongFocus);

  Credits_Offset = 300;
  Stage = 1;
  Credits_Top = (Screen_Height() - Credits_Height) / 2;
  Credits_Left = Screen_Width() - 210;
  // The buttons do not exist yet, so Show_Title_Stage skips them here; Draw_Buttons_Over_Title is
  // called by hand once they are made.
  Show_Title_Stage(1);

  // The bitmap object stays even when its file does not load, so the setup dialogs are still
  // handed a valid pointer as their background.
  Starmap_Picture = std::make_unique<TBitmap>();
  if (Path_Settings) {
    const std::string File = Path_Settings->Get_Systems_800_Folder() + "starmap.bmp";
    try {
      Path_Settings->Load_Graphic(Starmap_Picture.get(), File);
    } catch (const Exception&) {
      Show_Load_Error(File);
    }
  }

  Menu_Area = Bounds(10, 10, Client_Width() - 20, Client_Height() - 60);
  Create_Text_Buttons(this, Menu_Buttons, Client_Width() - 20, 60, Menu_Columns, 2, (Client_Width() - 20) / 4, 30, 10,
                      Client_Height() - 70);
  for (int32_t Id = 1; Id <= Menu_Button_Count; ++Id) {
    Menu_Buttons->Set_Button_Id(Column_Of(Id), Row_Of(Id), Id);
    Menu_Buttons->Set_Button_Caption(Column_Of(Id), Row_Of(Id), Menu_Captions[Id - 1]);
  }
  Menu_Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  Draw_Buttons_Over_Title();
  // Hidden and disabled for the logos; stage 3 makes the buttons visible, and the end of loading
  // enables them.
  Show_Menu(false, false);

  Gauge = new TOrqPaintBox(this);
  Gauge->setGeometry(Menu_Area.Right - 200, Menu_Area.Bottom - 40, 200, 20);
  Gauge->OnPaint = [this](QObject*) {
    TCanvas& C = Gauge->Canvas();
    C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    C.Fill_Rect(Bounds(0, 0, Gauge->width(), Gauge->height()));
    C.Brush.Colour = Gauge_Navy;
    // The position is a percentage: 35 fills 200 * 35 / 100 = 70 pixels. Multiplying first
    // matters, as 35 / 100 is 0 in integers.
    C.Fill_Rect(Bounds(0, 0, Gauge->width() * Gauge_Position / 100, Gauge->height()));
  };
  Gauge->hide();

  Credits_Timer.Set_Interval(50);
  Credits_Timer.Set_On_Timer([this] { Scroll_Credits(); });
  Reset_Bitmap(&Credits_Background, Credits_Width, Credits_Height);

  if (Game_Bitmaps) {
    Game_Bitmaps->Load_Bitmap(4);
    Game_Bitmaps->Load_Bitmap(6);
  }
  // A failure here already closes both loops of Load_Game_Data, so the menu comes up with just
  // Credits and Quit Game.
  Load_Failed = !Load_Game_Settings();
  // Nobody hears a command line's menu (an unattended host has no sound).
  if (!Hidden) Music::Play_Intro_Music(true);
  // Left alone, the first logo stands for 4 seconds and the second for another 4. Stage 3 then
  // shortens the interval to 2 seconds, so loading begins about 10 seconds after the start.
  tmr_load.Set_Interval(4000);
  tmr_load.Set_Enabled(true);
}

TDlg_Start_Menu::~TDlg_Start_Menu() {
  // Both timers call into this object, so they stop before the controls they use are deleted.
  tmr_load.Set_Enabled(false);
  Credits_Timer.Set_Enabled(false);
  // The buttons may point at the canvas of Title_Picture. Deleted here, they go before that member
  // does; left to the parent widget, they would outlive it.
  delete Menu_Buttons;
  Menu_Buttons = nullptr;
  delete Gauge;
  Gauge = nullptr;
}

bool TDlg_Start_Menu::Button_Enabled(int32_t Id) const {
  return Menu_Buttons && !Menu_Buttons->Get_Button_Disabled(Column_Of(Id), Row_Of(Id));
}

// --- title stages ---------------------------------------------------------------------------------

void TDlg_Start_Menu::Show_Title_Stage(int32_t N) {
  // Stage 1 and 2 are the logos, 3 the intro picture with the menu. If the file does not load,
  // Title_Picture stays null and the painting code leaves it out.
  Title_Picture.reset();
  if (Path_Settings) {
    const std::string Screens =
        Screen_Width() > 800 ? Path_Settings->Get_Screens_1024_Folder() : Path_Settings->Get_Screens_800_Folder();
    const std::string File = N == 1   ? Path_Settings->Get_Game_Pictures_Folder() + "Pbx.bmp"
                             : N == 2 ? Path_Settings->Get_Game_Pictures_Folder() + "Ztlogo.bmp"
                                      : Screens + "Intro.bmp";
    auto Picture = std::make_unique<TBitmap>();
    try {
      Path_Settings->Load_Graphic(Picture.get(), File);
      Title_Picture = std::move(Picture);
    } catch (const Exception&) {
      Show_Load_Error(File);
    }
  }
  // The old picture is gone, so the buttons must be pointed at the canvas of the new one before
  // they paint again.
  if (Menu_Buttons) Draw_Buttons_Over_Title();
  // Visible but disabled, as the game data may not be loaded yet. A caller that wants the buttons
  // usable has to call Show_Menu again afterwards.
  if (N == 3) Show_Menu(false, true);
}

void TDlg_Start_Menu::Draw_Buttons_Over_Title() {
  // On the smaller screens the buttons stand on the picture itself.
  if (Screen_Width() > 1024) return;
  // Exactly one of the two backgrounds applies: the picture's canvas when there is one, plain
  // black when there is none.
  Menu_Buttons->BlackBackground = Title_Picture == nullptr;
  Menu_Buttons->BackgroundCanvas = Title_Picture ? &Title_Picture->Canvas() : nullptr;
}

void TDlg_Start_Menu::Show_Menu(bool Enabled, bool Visible) {
  Menu_Buttons->setVisible(Visible);
  // The steps below override one another in order: first all buttons alike, then Resume Game off
  // when its saved file cannot be found, last the rule for failed loading. That last one sets
  // every button, so Credits and Quit Game work after a failure even when Enabled is false.
  for (int32_t Id = 1; Id <= Menu_Button_Count; ++Id)
    Menu_Buttons->Set_Button_Disabled(Column_Of(Id), Row_Of(Id), !Enabled);
  if (Enabled) {
    std::string Last = Machine_Options.Last_Saved_Game_Name;
    if (Last.empty() || !Path_Settings || !Path_Settings->Resolve_File(Last))
      Menu_Buttons->Set_Button_Disabled(Column_Of(Btn_Resume_Game), Row_Of(Btn_Resume_Game), true);
  }
  if (Load_Failed) {
    for (int32_t Id = 1; Id <= Menu_Button_Count; ++Id)
      Menu_Buttons->Set_Button_Disabled(Column_Of(Id), Row_Of(Id), Id != Btn_Credits && Id != Btn_Quit_Game);
  }
  Menu_Buttons->update();
}

void TDlg_Start_Menu::Skip_Intro() {
  // Set first, because the timer and Skip_Logos load the game data only while this is false.
  Reopened = true;
  Show_Menu(true, true);
  Stage = 3;
  Show_Title_Stage(3);
  // Needed a second time, since Show_Title_Stage(3) has just disabled the buttons.
  Show_Menu(true, true);
  tmr_load.Set_Enabled(false);
}

void TDlg_Start_Menu::tmr_loadTimer() {
  if (Stage == 1) {
    Stage = 2;
    Show_Title_Stage(2);
    update();
  } else if (Stage == 2) {
    Stage = 3;
    Show_Title_Stage(3);
    tmr_load.Set_Interval(2000);
    update();
  } else {
    // Stopped before loading starts: Load_Game_Data pumps messages, and a tick handled there would
    // enter it again, as Loading_Done is set only at its end.
    tmr_load.Set_Enabled(false);
    if (!Reopened) Load_Game_Data();
  }
}

void TDlg_Start_Menu::Skip_Logos() {
  // Keys and clicks count only during the logos. In stage 3 they do nothing, which also keeps a
  // key pressed during loading from starting a second load.
  if (Stage != 1 && Stage != 2) return;
  Stage = 3;
  Show_Title_Stage(3);
  update();
  tmr_load.Set_Enabled(false);
  if (!Reopened) Load_Game_Data();
}

void TDlg_Start_Menu::FormKeyDown() { Skip_Logos(); }
void TDlg_Start_Menu::FormMouseDown() { Skip_Logos(); }

void TDlg_Start_Menu::keyPressEvent(QKeyEvent* Event) {
  Event->accept();
  FormKeyDown();
}

void TDlg_Start_Menu::mousePressEvent(QMouseEvent* Event) {
  Event->accept();
  FormMouseDown();
}

// --- loading ------------------------------------------------------------------------------------------

void TDlg_Start_Menu::Set_Gauge_Position(int32_t Position) {
  Gauge_Position = Position;
  Gauge_Positions.push_back(Position);
  // This only asks for a repaint; the bar moves on screen when the loading loops pump messages.
  Gauge->update();
}

void TDlg_Start_Menu::Load_Game_Data() {
  if (Loading_Done) return;
  try {
    Gauge->show();
    Set_Gauge_Position(0);
    Init_Palette_Bitmap();
    Set_Gauge_Position(Gauge_Position + Gauge_Step);
    // A failure ends this loop and keeps the next from starting. With the palette step before
    // them, a full load makes 1 + 26 + 16 = 43 steps.
    for (int32_t Kind = 1; Kind <= 26 && !Load_Failed; ++Kind) {
      if (Game_Bitmaps && !Game_Bitmaps->Load_Bitmap(Kind)) Load_Failed = true;
      Set_Gauge_Position(Gauge_Position + Gauge_Step);
      Pump_Messages();
    }
    for (int32_t Group = 1; Group <= 16 && !Load_Failed; ++Group) {
      if (!Load_Data_File_Group(Group)) Load_Failed = true;
      Set_Gauge_Position(Gauge_Position + Gauge_Step);
      Pump_Messages();
    }
  } catch (const std::exception&) {
    // An exception counts as an ordinary failure, so the code below still runs and the player gets
    // a menu to quit from.
    Load_Failed = true;
  }
  // Set outright, so the bar ends full however many steps were taken and whatever they added up
  // to.
  Set_Gauge_Position(100);
  Gauge->hide();
  // Set after a failure too, so loading is not tried a second time.
  Loading_Done = true;
  Show_Menu(true, true);
  update();
}

// --- painting ---------------------------------------------------------------------------------------

void TDlg_Start_Menu::Paint() {
  TCanvas& C = Canvas();
  Reset_Canvas(C);
  C.Fill_Rect(Bounds(0, 0, Client_Width(), Client_Height()));
  // A logo is drawn centred in its own size, while the intro picture below is stretched over the
  // whole screen.
  if (Stage != 3) {
    if (Title_Picture)
      C.Draw((Screen_Width() - Title_Picture->Width()) / 2, (Screen_Height() - Title_Picture->Height()) / 2,
             *Title_Picture);
    return;
  }
  if (Title_Picture)
    C.Copy_Rect(Bounds(0, 0, Screen_Width(), Screen_Height()), Title_Picture->Canvas(),
                Bounds(0, 0, Title_Picture->Width(), Title_Picture->Height()));
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  const int32_t Gauge_Left = Gauge->x();
  const int32_t Gauge_Top = Gauge->y();
  // Draws black one pixel right and down, then white on top. It leaves the font white, which the
  // "Complete" text relies on.
  const auto Shadowed = [&C](int32_t X, int32_t Y, const std::string& Text) {
    C.Font.Colour = Colours::Black;
    C.Text_Out(X + 1, Y + 1, Text);
    C.Font.Colour = Colours::White;
    C.Text_Out(X, Y, Text);
  };
  Shadowed(10, Gauge_Top, "Version: 1.95 ");
  Shadowed(Gauge_Left - 100, Gauge_Top, "Loading: ");
  // A menu reopened over a game loads nothing: its rule data are those
  // loaded at the first start, complete.
  if (Loading_Done || Reopened) C.Text_Out(Gauge_Left, Gauge_Top, "Complete");
  // Taken once, after the picture and texts are drawn and before any credits are. Taken later, it
  // would hold credit lines, and each scroll step would paint over their remains.
  if (!Credits_Background_Taken) {
    Credits_Background.Canvas().Copy_Rect(Bounds(0, 0, Credits_Width, Credits_Height), C,
                                          Bounds(Credits_Left, Credits_Top, Credits_Width, Credits_Height));
    Credits_Background_Taken = true;
  }
  // A repaint while the credits run keeps them where they are.
  Draw_Credits();
}

// --- credits --------------------------------------------------------------------------------------------

void TDlg_Start_Menu::Credits() {
  // A second click halts the credits and a third goes on from the same Credits_Offset. While they
  // are halted, Draw_Credits returns at once, so a repaint shows the screen without them.
  Credits_Running = !Credits_Running;
  Credits_Timer.Set_Enabled(Credits_Running);
}

void TDlg_Start_Menu::Scroll_Credits() {
  // One pixel per tick of 50 milliseconds makes 20 pixels a second: the offset falls from 300 to
  // 260 in two seconds.
  --Credits_Offset;
  Draw_Credits();
  if (Credits_Offset < Credits_End) Credits_Timer.Set_Enabled(false);
}

void TDlg_Start_Menu::Draw_Credits() {
  if (!Credits_Running) return;
  // The frame is put together off screen and copied in one go, which avoids flicker and cuts off
  // the lines outside the box.
  TBitmap Box(Credits_Width, Credits_Height);
  TCanvas& B = Box.Canvas();
  const TRect All = Bounds(0, 0, Credits_Width, Credits_Height);
  B.Copy_Rect(All, Credits_Background.Canvas(), All);
  B.Brush.Style = TBrush_Style::Clear;
  B.Font.Colour = Colours::White;
  const int32_t Line_Height = B.Text_Height("M");
  int32_t Y = 0;
  for (const TCredits_Line& Line : Credits_Lines()) {
    Y += Line_Height * (Line.Gap + 1);
    B.Font.Bold = Line.Bold;
    B.Text_Out((Credits_Width - B.Text_Width(Line.Text)) / 2, Credits_Offset + Y, Line.Text);
    B.Font.Bold = false;
  }
  Canvas().Copy_Rect(Bounds(Credits_Left, Credits_Top, Credits_Width, Credits_Height), B, All);
}

// --- the buttons --------------------------------------------------------------------------------------

void TDlg_Start_Menu::Button_Click(int32_t Id) {
  switch (Id) {
    case Btn_Quick_Start: Quick_Start(); break;
    case Btn_New_Game: New_Game(); break;
    case Btn_Resume_Game: Resume_Game(); break;
    case Btn_Load_Game: Load_Game(); break;
    case Btn_Tutorial: Tutorial(); break;
    case Btn_Scenario: Scenario(); break;
    case Btn_Credits: Credits(); break;
    case Btn_Quit_Game: Quit(); break;
    default: break;
  }
}

void TDlg_Start_Menu::Reset_For_Game() {
  // Clears what an earlier scenario left behind, so an ordinary game does not run as one. The
  // corner buttons are set up after the flags, in the same order as in Play_Scenario.
  Scenario_Active = false;
  Scenario_Is_Tutorial = false;
  Scenario_Name.clear();
  if (Frm_Tactical) Frm_Tactical->Setup_Corner_Buttons();
}

void TDlg_Start_Menu::Enter_Game() {
  // The tactical window is shown before the menu closes, so the screen is not left empty between
  // the two.
  if (Frm_Tactical) Frm_Tactical->Set_Window_Visible(true);
  Game_Started = true;
  Play_Background_Music_Now();
  close();
}

void TDlg_Start_Menu::Quick_Start() {
  bool Accepted = false;
  std::string Style;
  {
    // The picker lives only in this block. Its answers are copied out first, and it is destroyed
    // before the game is built.
    auto Picker = std::make_unique<TDlg_Pick_Empire>(this);
    Picker->Set_Background(Starmap_Picture.get());
    Picker->Show_Modal();
    Pump_Messages();
    Accepted = Picker->Accepted();
    Style = Picker->Get_Chosen_Empire();
  }
  // Cancelling returns before Clear_Game, so whatever game was in memory is untouched. New_Game
  // differs: it clears before its screen opens.
  if (!Accepted) return;

  // The options stay as the last setup left them, except those of a
  // network game: a quick start is played on this machine alone, and with
  // them it would be saved over that game's file and hosted as that game.
  // It moves turn by turn: the setup allows simultaneous movement only
  // with a multiplayer file name, which every simultaneous turn is saved
  // under.
  Clear_Game(false);
  TGame_Options& Options = Game_Options();
  Options.Play_Style = 1;
  Options.Connection = 1;
  Options.Game_File_Name.clear();
  Options.Turn_Based_Movement = true;
  Options.Simultaneous_Movement = false;
  Reset_Network_Sessions();
  Create_Quick_Start_Player(Options.Computer_Difficulty, Style);
  if (Options.Random_Computer_Empires && Game_Settings) {
    // The player's own galaxy: never more than nine rivals from the roll.
    const int32_t Count = std::min(Game_Settings->Roll_Computer_Player_Value(Options.Computer_Player_Count, false), 9);
    Add_Computer_Players(Count, Options.Computer_Difficulty, false);
  }
  if (Options.Random_Neutral_Empires && Game_Settings) {
    // Neutral empires get a roll of their own from the same player count. The limit of nine does
    // not apply to it, and a roll of 0 adds none.
    const int32_t Count = Game_Settings->Roll_Computer_Player_Value(Options.Computer_Player_Count, true);
    if (Count > 0) Add_Computer_Players(Count, Options.Computer_Difficulty, true);
  }
  Reset_For_Game();
  // The first argument is what New_Game passes as Map_Pending; it is true here because no setup
  // screen has made a map.
  if (Frm_Tactical) Frm_Tactical->Start_New_Game(true, false);
  Enter_Game();
}

void TDlg_Start_Menu::New_Game() {
  Reset_Network_Sessions();
  bool Accepted = false;
  bool Map_Pending = true;
  // The setup screen makes its galaxy and empires on a clean slate; it
  // shows the options as the last setup left them.
  Clear_Game(false);
  {
    auto Setup = std::make_unique<TDlg_Game_Setup>(this);
    Setup->Set_Background(Starmap_Picture.get());
    Setup->Show_Modal();
    Pump_Messages();
    Accepted = Setup->Accepted();
    // Read before the setup screen is destroyed; it tells the start of the game whether the map
    // must still be made.
    Map_Pending = Setup->Map_Pending();
  }
  if (!Accepted) return;
  const TGame_Options& Options = Game_Options();
  if (Options.Connection == 2) {
    // Orders files an earlier network game of this name left behind.
    const std::string Base = Options.Get_Save_Game_Folder() + File_Name_Part(Options.Game_File_Name);
    for (int32_t Player = 1; Player <= Max_Empires; ++Player) {
      char Number[8];
      std::snprintf(Number, sizeof Number, "%.4d", Player);
      // Player 7 gives the game's base name followed by "_0007.plr".
      const std::string Stale = Base + "_" + Number + ".plr";
      std::error_code Ignored;
      // The error code form does not throw, so a file that cannot be removed does not stop the new
      // game.
      if (File_Exists(Stale)) std::filesystem::remove(Disk_Path(Stale), Ignored);
    }
  }
  if (Options.Connection == 2 || Options.Connection == 3) {
    // Connection 2 runs the host's window and 3 the player's. Each reports quitting as its result
    // and sets Play when the game is to begin.
    bool Play = false;
    const bool Quit = Options.Connection == 2 ? Run_Tcp_Ip_Host_Session(this, false, Map_Pending, Play)
                                              : Run_Tcp_Ip_Player(this, true, Play);
    Pump_Messages();
    // Quitting a network game from here goes back to the menu.
    if (!Quit && Play) {
      Reset_For_Game();
      Enter_Game();
    }
    return;
  }
  Reset_For_Game();
  if (Frm_Tactical) Frm_Tactical->Start_New_Game(Map_Pending, false);
  Enter_Game();
}

bool Loaded_Game_Goes_On_As_Host() { return Game_Settings && Game_Settings->Resume_Host_Session; }

THost_Session_End Run_Loaded_Game_Host_Session(QWidget* Owner, const std::string& Loaded) {
  // Cleared before anything can fail, so the request holds for this one load and a later game is
  // not hosted by mistake.
  if (Game_Settings) Game_Settings->Resume_Host_Session = false;
  // On failure the old host session is left as it was; it is reset only once the loaded game has
  // become the game file.
  if (!Loaded_Game_Becomes_Game_File(Loaded)) return THost_Session_End::Not_Opened;
  if (Game_Settings) Game_Settings->Reset_Host_Session();
  bool Play = false;
  if (Run_Tcp_Ip_Host_Session(Owner, true, false, Play)) return THost_Session_End::Quit;
  return Play ? THost_Session_End::Play : THost_Session_End::Closed;
}

bool TDlg_Start_Menu::Open_Loaded_Game(const std::string& Loaded) {
  // False means the game is not to be hosted and the caller must enter it itself. True means it
  // was dealt with here, even when the session was quit, closed or not opened; then the menu
  // simply stays.
  if (!Loaded_Game_Goes_On_As_Host()) return false;
  const THost_Session_End End = Run_Loaded_Game_Host_Session(this, Loaded);
  Pump_Messages();
  if (End == THost_Session_End::Play) {
    Reset_For_Game();
    Enter_Game();
  }
  return true;
}

void TDlg_Start_Menu::Resume_Game() {
  std::string Name = Machine_Options.Last_Saved_Game_Name;
  // The order of the tests matters: the file is loaded only if it is found, and Open_Loaded_Game
  // works on a game already loaded. The block is for games that go on without a host session.
  if (!Name.empty() && Path_Settings && Path_Settings->Resolve_File(Name) &&
      ::Load_Game(Name, true, false, true, false, true) && !Open_Loaded_Game(Name)) {
    Reset_For_Game();
    Enter_Game();
  }
  // Runs however the attempt ended, so a failed load does not leave the map hidden.
  if (Frm_Tactical) Frm_Tactical->Set_Map_Hidden(false);
}

void TDlg_Start_Menu::Load_Game() {
  const std::string Name = Launch::Choose_Load_Game(this);
  Pump_Messages();
  if (Name.empty()) return;
  // The leading :: is needed, as the plain name would mean this method and not the function that
  // reads the file.
  if (::Load_Game(Name, false, false, true, false, true) && !Open_Loaded_Game(Name)) {
    Reset_For_Game();
    Enter_Game();
  }
}

void TDlg_Start_Menu::Play_Scenario(bool Is_Tutorial) {
  const std::string Name =
      Is_Tutorial ? (Path_Settings ? Path_Settings->Get_Scenarios_Folder() : Scenarios_Folder()) + "Tutorial"
                  : Launch::Choose_Scenario(this);
  Pump_Messages();
  if (Name.empty()) return;
  // This first load is needed to learn Starting_Game; nothing has been changed in the scenario
  // flags if it fails.
  if (!Load_Scenario(Name) || !Scenario_Settings) return;
  const std::string Game =
      (Path_Settings ? Path_Settings->Get_Scenarios_Folder() : Scenarios_Folder()) + Scenario_Settings->Starting_Game;
  // The game resumes only once this scenario's state is in force: a
  // starting game saved at a turn's start (an autosave) begins that turn as
  // it resumes, and the turn's start shows the page due, which must be this
  // scenario's and must not show a second time below.
  if (!::Load_Game(Game, true, false, true, true, false)) return;
  Scenario_Active = true;
  Scenario_Is_Tutorial = Is_Tutorial;
  Scenario_Name = Name;
  // The game file brought its own scenario state.
  Load_Scenario(Name);
  if (Frm_Tactical) {
    Frm_Tactical->Setup_Corner_Buttons();
    Frm_Tactical->Set_Window_Visible(true);
  }
  // A scenario page stands over the game the player is about to play, not
  // over the title screen: the menu leaves the screen as the first page
  // comes up (as the game resumes, or below) and closes once it is read.
  // Until then the menu stays in front, and the game takes no input while
  // it resumes.
  struct THide_Before_Pages {
    std::function<uint16_t(uint16_t)> Saved;
    // Puts the hook back on every way out, exceptions included. The replacement holds this menu's
    // pointer and must not be called once the menu is gone.
    ~THide_Before_Pages() { Interface_Hooks().Show_Scenario_Display = std::move(Saved); }
  } Hide_Before_Pages{Interface_Hooks().Show_Scenario_Display};
  // Show is a copy of its own, so the saved hook can be moved back without emptying it. With no
  // hook saved, the page number is returned unchanged.
  Interface_Hooks().Show_Scenario_Display = [this, Show = Hide_Before_Pages.Saved](uint16_t Page) -> uint16_t {
    hide();
    return Show ? Show(Page) : Page;
  };
  const uint32_t Pages_Shown = Scenario_Text_Show_Count();
  ::Resume_Game(Loaded_Game_Was_Per_Player_Save(), Loaded_Game_Was_Autosave(), false, false, false);
  Game_Started = true;
  // An unchanged count means that resuming showed no page, so the one due for the date is shown
  // here; otherwise it would come up twice.
  if (Scenario_Text_Show_Count() == Pages_Shown) Show_Scenario_Text_For_Date();
  // Ends as Enter_Game does, except that the tactical window is already visible by now.
  Play_Background_Music_Now();
  close();
}

void TDlg_Start_Menu::Tutorial() { Play_Scenario(true); }
void TDlg_Start_Menu::Scenario() { Play_Scenario(false); }

void TDlg_Start_Menu::Quit() {
  // Marks the close as a wish to leave the program, as Game_Started marks one that leads into a
  // game.
  Quit_Requested = true;
  close();
}
