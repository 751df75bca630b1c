// The main window's commands, keys, End Turn, new games and quitting.
#include <QApplication>
#include <QKeyEvent>

#include <filesystem>
#include <memory>
#include <system_error>

#include "dialogs/DlgEmpireStatus.h"
#include "ai/Ministers.h"
#include "combat/CmbtRepl.h"
#include "combat/CombatSimulation.h"
#include "dialogs/DlgColonies.h"
#include "dialogs/DlgConstructionQueues.h"
#include "dialogs/DlgPlanets.h"
#include "dialogs/DlgShips.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/DlgHelp.h"
#include "dialogs/DlgMachineOptions.h"
#include "dialogs/DlgPlayers.h"
#include "dialogs/DlgResearch.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/Fleets.h"
#include "foundation/Scenarios.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/DlgTcpIpPlayer.h"
#include "interface/DialogLaunchers.h"
#include "interface/DlgBlank.h"
#include "interface/DlgGameMenu.h"
#include "foundation/InterfaceHooks.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/DlgSimpleInput.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "interface/MainCommands.h"
#include "interface/ObjectCycling.h"
#include "interface/ProgramMain.h"
#include "interface/TacticalCommands.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "reports/DlgLog.h"
#include "reports/DlgPolitics.h"
#include "reports/HotkeyHelp.h"
#include "setup/DlgGameSetup.h"
#include "setup/DlgStartMenu.h"
#include "source_music/GameMusic.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/GameReset.h"
#include "turns/HistoryFiles.h"
#include "turns/OrderExecution.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"

namespace {

// Gives null while no empire is in play, as when Start_New_Game has set Current_Player to 0. The
// test comes before Empires() is indexed, and callers must check the result.
TEmpire* Current_Empire_Or_Null() {
  return Is_Empire_In_Play(Current_Player) ? Empires()[Current_Player] : nullptr;
}

bool Turn_Based() { return !Game_Options().Simultaneous_Movement; }

// The dialogs whose changes (queues, fleets, colony orders, relations) the
// side panel shows.
bool Changes_Side_Panel(int32_t Code) {
  // Do_Command asks this after the command has run. A new dialog that changes queues, fleets or
  // orders needs its code here, or the side panel and sector list keep showing the state from
  // before it opened.
  switch (Code) {
    case Cmd_Construction_Queues:
    case Cmd_Ships:
    case Cmd_Colonies:
    case Cmd_Research:
    case Cmd_Designs:
    case Cmd_Empire_Status:
    case Cmd_Planets:
    case Cmd_Empires: return true;
    default: return false;
  }
}

}  // namespace

// --- the two button panels ---------------------------------------------------------------------

void TFrm_Tactical::Setup_Command_Buttons() {
  // Without the game bitmaps the panel gets no picture, but its ids and handlers are still set
  // below.
  Command_Buttons->SourceBitmap = Game_Bitmaps ? &Game_Bitmaps->Main : nullptr;
  Command_Buttons->RowNormal = 1;
  Command_Buttons->RowOver = 2;
  Command_Buttons->RowClicked = 3;
  // A command the selection cannot take shows grey, not as one it can.
  Command_Buttons->RowDisabled = 4;
  for (const TCommand_Button& B : Command_Button_Table()) Command_Buttons->Set_Button_Id(B.Column, B.Row, B.Id);
  Command_Buttons->OnClick = [this] { Command_Button_Click(); };
  // Moving and leaving share one handler: it looks up the highlighted button afresh, so leaving
  // the panel finds none and clears the hint, which would otherwise stay over the system view.
  Command_Buttons->OnMouseMove = [this](int32_t, int32_t) { Show_Command_Button_Hint(); };
  Command_Buttons->OnMouseLeave = [this] { Show_Command_Button_Hint(); };

  if (Path_Settings) {
    std::string Path = Path_Settings->Get_Button_Pictures_Folder() + "nextprev.bmp";
    Path_Settings->Resolve_File(Path);
    // A missing sheet leaves the buttons without pictures; they still work.
    (void)Cycle_Bitmap.Load_From_File(Path);
  }
  // The panel is given a pointer, so the picture is a member of the window and not a local that
  // would be gone when this method returns.
  Cycle_Buttons->SourceBitmap = Cycle_Bitmap.Empty() ? nullptr : &Cycle_Bitmap;
  Cycle_Buttons->RowNormal = 1;
  Cycle_Buttons->RowOver = 2;
  Cycle_Buttons->RowClicked = 3;
  Cycle_Buttons->RowDisabled = 0;
  Cycle_Buttons->OnClick = [this] { Cycle_Button_Click(); };
}

// A button id of 0 means no button is down. Clicks are dropped during a turn, and an id missing
// from the button table does nothing.
void TFrm_Tactical::Command_Button_Click() {
  if (!Command_Buttons || Command_Buttons->DownButton() == 0 || Turn_Running) return;
  const TCommand_Button* Button = Command_Button_Of(Command_Buttons->DownButton());
  if (!Button) return;
  // The sound starts before the command because most of the dialogs are modal and Do_Command
  // returns only after they close.
  if (Machine_Options.Play_Sounds) Play_Sound("cmdbtn.wav", true);
  Do_Command(Button->Code, false);
}

void TFrm_Tactical::Cycle_Button_Click() {
  if (!Cycle_Buttons || Cycle_Buttons->DownButton() == 0 || Turn_Running) return;
  Do_Command(Cycle_Button_Code(Cycle_Buttons->DownButton()), false);
}

void TFrm_Tactical::Show_Command_Button_Hint() {
  const TCommand_Button* Button =
      Command_Buttons ? Command_Button_Of(Command_Buttons->GetHighlightedButton()) : nullptr;
  if (Button) {
    std::string Caption = "(";
    Caption.append(Get_Command_Key_Caption(Button->Id)).push_back(')');
    Show_Button_Hint(Button->Hint, Caption);
  } else {
    Show_Button_Hint("", "");
  }
}

// --- the dispatchers ------------------------------------------------------------------------------

void TFrm_Tactical::Do_Command(int32_t Code, bool Force) {
  // Force lifts only the test for a running command; a replay running its days refuses forced
  // calls too, since it pumps messages and a command could otherwise change the game underneath
  // it.
  if ((Command_Running && !Force) || Replay_Busy) return;
  // Every command acts on the present game, never on last turn's.
  End_Replay();
  const bool Was_Running = Command_Running;
  Command_Running = true;
  // Puts back the earlier value instead of plain false, because calls nest. The game menu runs
  // with the flag on and forces Save Game: the inner call saves true and restores true, so the
  // menu still counts as running until the outer call restores false. The destructor does this on
  // every way out.
  struct TRestore {
    bool& Flag;
    bool Value;
    ~TRestore() { Flag = Value; }
  } Restore{Command_Running, Was_Running};
  switch (Code) {
    case Cmd_New_Game: New_Game_Command(); break;
    case Cmd_Load_Game: Load_Game_Command(); break;
    case Cmd_Save_Game: Save_Game_Command(); break;
    case Cmd_Help: Show_Help(this); break;
    case Cmd_Construction_Queues: std::make_unique<TDlg_Construction_Queues>(this)->Show_Modal(); break;
    case Cmd_Ships: std::make_unique<TDlg_Ships>(this)->Show_Modal(); break;
    case Cmd_Colonies: std::make_unique<TDlg_Colonies>(this)->Show_Modal(); break;
    case Cmd_Log: Show_Empire_Log(this); break;
    case Cmd_Empires: Show_Politics(this); break;
    case Cmd_Machine_Options: {
      TDlg_Machine_Options Options(this);
      Options.Show_Modal();
      break;
    }
    case Cmd_Research: std::make_unique<TDlg_Research>(this)->Show_Modal(); break;
    case Cmd_Designs: Designs_Command(); break;
    case Cmd_Empire_Status: Empire_Status_Command(); break;
    case Cmd_Planets: Planets_Command(); break;
    case Cmd_Players: Players_Command(); break;
    case Cmd_Next_Colony: Cycle_Colonies(true); break;
    case Cmd_Previous_Colony: Cycle_Colonies(false); break;
    case Cmd_Next_Ship: Cycle_Ships_Needing_Orders(true); break;
    case Cmd_Previous_Ship: Cycle_Ships_Needing_Orders(false); break;
    case Cmd_Next_Fleet: Cycle_Fleets(true); break;
    case Cmd_Previous_Fleet: Cycle_Fleets(false); break;
    case Cmd_End_Turn: End_Turn_Command(); break;
    case Cmd_Game_Menu: Game_Menu_Command(); break;
    case Cmd_Save_Map: Save_Map_Command(); break;
    case Cmd_Delete_Game: Delete_Game_Command(); break;
    case Cmd_Scenario_Text:
      Show_Current_Scenario_Text();
      break;
    case Cmd_Save_Empire: Save_Empire_Command(); break;
    default: break;
  }
  // Runs after the modal dialog has closed, so the panel and the list show its changes in one go.
  if (Changes_Side_Panel(Code)) {
    Refresh_Report_Panel();
    Repaint_Sector_List();
  }
}


int32_t TFrm_Tactical::Virtual_Key_Of(int32_t Qt_Key) {
  // Letters and digits have the same values in Qt as their virtual key codes, so they pass
  // unchanged. Key_To_Hotkey depends on this when it compares with '0' to '9', 'T' and 'R'.
  if ((Qt_Key >= Qt::Key_A && Qt_Key <= Qt::Key_Z) || (Qt_Key >= Qt::Key_0 && Qt_Key <= Qt::Key_9)) return Qt_Key;
  // Function keys are moved by their distance from F1: F5 is 4 past Key_F1 and gives VK_F1 + 4.
  if (Qt_Key >= Qt::Key_F1 && Qt_Key <= Qt::Key_F12) return VK_F1 + (Qt_Key - Qt::Key_F1);
  switch (Qt_Key) {
    case Qt::Key_Space: return VK_Space;
    case Qt::Key_Delete: return VK_Delete;
    case Qt::Key_Backspace: return VK_Backspace;
    case Qt::Key_Escape: return VK_Escape;
    default: return 0;
  }
}

void TFrm_Tactical::keyPressEvent(QKeyEvent* Event) {
  // FormKeyDown: one shift index, the first that holds.
  const Qt::KeyboardModifiers Mods = Event->modifiers();
  const Qt::MouseButtons Buttons = QApplication::mouseButtons();
  // Modifiers come before mouse buttons, and Shift before Alt before Ctrl. Ctrl with the left
  // button held gives 3, and Ctrl with Shift gives 1, so that pair cannot be told from Shift
  // alone. With nothing held the index is 0.
  int32_t Index = 0;
  if (Mods & Qt::ShiftModifier) Index = 1;
  else if (Mods & Qt::AltModifier) Index = 2;
  else if (Mods & Qt::ControlModifier) Index = 3;
  else if (Buttons & Qt::LeftButton) Index = 4;
  else if (Buttons & Qt::RightButton) Index = 5;
  else if (Buttons & Qt::MiddleButton) Index = 6;
  const int32_t Key = Virtual_Key_Of(Event->key());
  if (Key == 0) return;
  // The key goes through the window's own message, so keys and other senders of Msg_Hotkey take
  // the same path.
  Send_Window_Message(this, Msg_Hotkey, Key, Index);
}

void TFrm_Tactical::Key_To_Hotkey(int32_t Key, uint8_t Flags) {
  // This is the gate for keys: Do_Hotkey has no such tests of its own, so a direct caller must
  // make sure that no turn, command or replay is running.
  if (Is_Map_Hidden() || Turn_Running || Command_Running || Replay_Busy) return;
  const int32_t Code = Hotkey_Code(Key, Flags);
  // Keys other than the replay's and the two display switches act on the
  // present game: a stepped replay waiting between keys ends first.
  if (Code < 1 || Code > 6) End_Replay();
  const bool Digit = Key >= '0' && Key <= '9';
  // The digit keys name waypoints 1 to 10: '7' gives 7 and '0' gives 10. The value means nothing
  // for other keys and is used only when Digit holds.
  const int32_t Waypoint = Key == '0' ? 10 : Key - '0';
  if (Flags == Key_Flag_Alt && Digit) {
    Start_Location_Prompt(1, Waypoint);
    return;
  }
  // Alt with a digit asks for a place for the waypoint, while Ctrl with a digit gives order 2 with
  // the waypoint's number at once. These pairs return before the general table of hotkeys is used.
  if (Flags == Key_Flag_Ctrl && Digit) {
    Run_Tactical_Command(2, Waypoint);
    return;
  }
  if (Flags == Key_Flag_Ctrl && Key == 'T') {
    Start_Location_Prompt(2, 0);
    return;
  }
  if (Flags == Key_Flag_Ctrl && Key == 'R') {
    Start_Location_Prompt(3, 0);
    return;
  }
  if (Code != 0) Do_Hotkey(Code);
}

void TFrm_Tactical::Do_Hotkey(int32_t Code) {
  switch (Code) {
    case 1: Replay_Play(); return;
    case 2: Replay_Start_Stepped(); return;
    case 3: Replay_Step(); return;
    case 4: Replay_All_Ships(); return;
    case 5:
      // Switches the option in memory only; nothing is saved here. The redraw shows the lines or
      // removes them straight away.
      Machine_Options.Show_Ship_Movement_Lines = !Machine_Options.Show_Ship_Movement_Lines;
      Draw_System_View();
      return;
    case 6: Machine_Options.Play_Sounds = !Machine_Options.Play_Sounds; return;
    case 61: Mark_All_Own(); return;
    case 62: Clear_Marks(); return;
    default: break;
  }
  // An order is looked up before a command. A key that belongs to an order which is not enabled
  // does nothing, and does not go on to the command lookup.
  if (const int32_t Order = Order_Of_Hotkey(Code)) {
    if (Is_Order_Enabled(Order)) Run_Tactical_Command(static_cast<uint8_t>(Order), 0);
  } else if (const int32_t Command = Command_Of_Hotkey(Code)) {
    Do_Command(Command, false);
  }
}

// --- End Turn and new games -----------------------------------------------------------------------

void TFrm_Tactical::End_Turn(bool First) {
  // Keeps button clicks, hotkeys, file commands and a second End Turn out while the turn runs. The
  // guard below clears the flag on every way out.
  Turn_Running = true;
  struct TDone {
    bool& Flag;
    ~TDone() { Flag = false; }
  } Done{Turn_Running};
  if (Machine_Options.Play_Sounds) Play_Sound("endturn.wav", true);
  Close_Order_Prompt();
  bool Quit = ::End_Turn(First);
  if (Game_Options().Is_Tcp_Ip_Game()) {
    // The map is hidden before the network window opens and shown again only when that window
    // reports that this player is to play. If it returns without Play, the map stays hidden and
    // Key_To_Hotkey refuses keys.
    Set_Map_Hidden(true);
    bool Play = false;
    if (Game_Options().Connection == 3) {
      Quit = Run_Tcp_Ip_Player(this, false, Play);
      if (!Quit && Play) Set_Map_Hidden(false);
    } else if (Game_Options().Connection == 2) {
      Quit = Run_Tcp_Ip_Host(this, Play);
      if (!Quit && Play) Set_Map_Hidden(false);
    }
  }
  if (Quit) {
    // Cleared ahead of the guard, because while it is on Quit_Command does nothing and
    // FormCloseQuery returns before it sets Program_Closing, stops the music and minimises the
    // window.
    Turn_Running = false;
    Close_Without_Asking();
  }
}

void TFrm_Tactical::End_Turn_Command() {
  if (Turn_Running) return;
  bool Go = true;
  // The question is asked only if the current empire's own options want it. With no empire in
  // play, or an empire without options, the turn ends unasked.
  if (TEmpire* Empire = Current_Empire_Or_Null(); Empire && Empire->Options && Empire->Options->Confirm_End_Turn)
    Go = Ask_Yes_No("Confirm End Turn", "Are you sure you want to end your turn?");
  Pump_Messages();
  if (Go) End_Turn(false);
}

// The world must be empty and the game options chosen before this call. New_Galaxy is false when
// the map already exists, and then the random seed is left alone too. No_First_Turn leaves out the
// opening End_Turn.
void TFrm_Tactical::Start_New_Game(bool New_Galaxy, bool No_First_Turn) {
  Current_Player = 0;
  Game_Date = 24000;
  Turn_Counter = 367;
  if (New_Galaxy) {
    // Two steps: a random start picks the game's seed, then the generator is started again from
    // that seed. The galaxy therefore follows from Game_Random_Seed; creating it before the second
    // step would break that link.
    Randomize();
    Game_Random_Seed = Random(9999);
    Random_State = static_cast<uint32_t>(Game_Random_Seed);
    Create_Galaxy();
  }
  Clear_History();
  if (Turn_Based() && Current_Game_Settings().Create_Combat_Replay) Clear_Combat_Replays();
  Place_Players();
  // The options are loaded before one of them is changed, so the save below writes the loaded
  // values with only the movement lines switched on.
  Load_Machine_Options();
  if (Game_Options().Simultaneous_Movement) {
    Machine_Options.Show_Ship_Movement_Lines = true;
    Save_Machine_Options();
  }
  if (!No_First_Turn) End_Turn(true);
}

void TFrm_Tactical::New_Game_Command() {
  // The cover is made before the question but shown only after Yes; on No it is freed as the
  // method returns and the game goes on untouched.
  auto Cover = std::make_unique<TDlg_Blank>(this);
  if (!Ask_Yes_No("Cancel Game", "Are you sure you want to cancel the current game and start a new one?")) return;
  Cover->show();
  Cover_Form = Cover.get();
  World_Busy = true;
  // From here there is no way back to the old game, which is why cancelling the setup leads to the
  // start menu. World_Busy is already on, so nothing draws from the emptied world.
  Clear_Game(true);
  hide();
  bool Map_Pending = false;
  const bool Accepted = Run_Game_Setup(this, Map_Pending);
  Pump_Messages();
  if (Accepted) {
    // The sector's objects are refreshed while World_Busy still holds back drawing. The flag must
    // be off before Start_New_Game, whose first turn needs a window that can draw.
    Refresh_Sector_Objects();
    World_Busy = false;
    Start_New_Game(Map_Pending, false);
    // Only the pointer is dropped. The local owner still frees the cover at the end of the method,
    // so it stays up through the first turn.
    Cover_Form = nullptr;
  } else {
    // Ownership passes to Cover_Form, because Return_To_Start_Menu deletes it. Leaving it with the
    // local owner as well would free it twice.
    Cover_Form = Cover.release();
    Return_To_Start_Menu();
  }
}

// Callers hand over the cover in Cover_Form, released from any other owner; null is allowed. The
// method ends either with a game chosen or with the program quitting.
void TFrm_Tactical::Return_To_Start_Menu() {
  bool Game_Chosen = false;
  {
    // The start menu skips its introduction when it is shown over a game.
    auto Menu = std::make_unique<TDlg_Start_Menu>(this);
    Menu->Skip_Intro();
    Menu->Show_Modal();
    Game_Chosen = Menu->Game_Chosen();
  }
  // The cover goes only after the menu has been destroyed, so the bare window is not seen between
  // the two.
  delete Cover_Form;
  Cover_Form = nullptr;
  if (Game_Chosen) {
    World_Busy = false;
  } else {
    hide();
    // There is no game left to lose, so FormCloseQuery is told not to ask. World_Busy is left as
    // it was, which after a cancelled new game means still on.
    No_Close_Question = true;
    Quit_Command();
  }
}

// --- game files -----------------------------------------------------------------------------------

void TFrm_Tactical::Load_Game_Command() {
  if (Turn_Running) return;
  const std::string Name = Launch::Choose_Load_Game(this);
  if (Name.empty()) return;
  // A load that fails ends here, and so does a loaded game that needs no host session, which can
  // be played at once.
  if (!::Load_Game(Name, true, false, true, false, true) || !Loaded_Game_Goes_On_As_Host()) return;
  // The host goes on with the network game as after his End Turn. The
  // game's last current empire (often a computer's) is nobody's to play
  // here: the map stays hidden, and with it the commands, until he plays
  // his own turn.
  Set_Map_Hidden(true);
  switch (Run_Loaded_Game_Host_Session(this, Name)) {
    case THost_Session_End::Play: Set_Map_Hidden(false); break;
    case THost_Session_End::Not_Opened: {
      // He did not go on from the file loaded: the game in memory is no
      // one's to play here. He chooses again, as after New and Cancel.
      auto Cover = std::make_unique<TDlg_Blank>(this);
      // The cover is shown before the map is unhidden, so the loaded game's map is not seen on the
      // way to the start menu.
      Cover->show();
      Set_Map_Hidden(false);
      Cover_Form = Cover.release();
      Return_To_Start_Menu();
      break;
    }
    // A host window closed by the window manager ends the program as Quit
    // Game does: a hidden map with every command off is no way on.
    case THost_Session_End::Quit:
    case THost_Session_End::Closed: Close_Without_Asking(); break;
  }
}

void TFrm_Tactical::Save_Game_Command() {
  if (Turn_Running) return;
  std::string Name = Launch::Choose_Save_Game(this);
  if (Name.empty()) return;
  // Every save carries the game's history, so each loads back whole: a
  // copy of a simultaneous game is also what a host may go on from.
  ::Save_Game(false, false, Name, true);
}

void TFrm_Tactical::Delete_Game_Command() {
  if (Turn_Running) return;
  const std::string Name = Launch::Choose_Delete_Game(this);
  if (Name.empty()) return;
  // Takes the error of a removal that fails, so a file that is missing or locked raises no
  // exception and the command ends quietly.
  std::error_code Ignored;
  std::string Path = Name;
  if (Path_Settings) Path_Settings->Resolve_File(Path);
  // The dialog gives the game's name ("DOOMED.gam"): the file on disk is
  // found whatever its case and separators.
  std::filesystem::remove(Disk_Path(Path), Ignored);
  if (Path_Settings) {
    // Keeps only what follows the last slash or backslash: "saves/DOOMED.gam" gives "DOOMED.gam".
    // With neither in the name the search returns npos, and npos + 1 wraps to 0, so the whole name
    // is kept.
    std::string Temp = Path_Settings->Get_Temp_Folder() + Name.substr(Name.find_last_of("/\\") + 1);
    Path_Settings->Resolve_File(Temp);
    std::filesystem::remove(Disk_Path(Temp), Ignored);
  }
}

void TFrm_Tactical::Save_Map_Command() {
  if (Turn_Running) return;
  const std::string Name = Launch::Choose_Save_Map(this);
  if (!Name.empty()) ::Save_Map(Name);
}

void TFrm_Tactical::Save_Empire_Command() {
  TEmpire* Empire = Current_Empire_Or_Null();
  if (Turn_Running || !Empire) return;
  // The question about designs comes before the file dialog; an empty name from that dialog
  // cancels the save whatever was answered.
  const bool With_Designs = Ask_Yes_No("Save Designs", "Do you wish to save your designs with your empire?");
  const std::string Name = Launch::Choose_Save_Empire(this);
  if (!Name.empty()) ::Save_Empire(*Empire, Name, With_Designs);
}

// --- the other dialogs ----------------------------------------------------------------------------

void TFrm_Tactical::Empire_Status_Command() {
  const int32_t Waypoint = Show_Empire_Status(this);
  // A result other than 0 is the waypoint to be placed, and starts the same prompt as Alt with a
  // digit. The views are redrawn in either case.
  if (Waypoint != 0) Start_Location_Prompt(1, Waypoint);
  Draw_System_View();
  Draw_Galaxy_View();
}

void TFrm_Tactical::Planets_Command() {
  uint16_t Ship = 0;
  {
    TDlg_Planets Dialog(this);
    Dialog.Show_Modal();
    Ship = Dialog.Get_Colonize_Target();
  }
  // 0 means no ship was given a target. In a turn-based game the ship's orders are carried out at
  // once; with simultaneous movement nothing is executed here.
  if (Ship == 0 || !Turn_Based()) return;
  Pump_Messages();
  Execute_Ship_Orders(Ship);
}

void TFrm_Tactical::Designs_Command() {
  // A simulated combat moves the view to its own system; afterwards the
  // views and the side panel go back to the place shown before.
  const uint8_t Shown_System = Current_System;
  const uint8_t Shown_Sector = Current_Sector;
  {
    // A simulation kept for a tactical run never outlives the command, even
    // when an error leaves it half-way.
    const TCombat_Simulation_Guard Simulation;
    // Each pass makes a new dialog, destroyed before the simulation starts so that it does not lie
    // over the combat. The loop ends when the dialog closes without asking for a simulation; later
    // passes tell the dialog that it is reopened.
    for (bool Reopened = false;; Reopened = true) {
      {
        TDlg_Designs Dialog(this);
        if (Reopened) Dialog.Set_Reopened();
        Dialog.Show_Modal();
        if (!Dialog.Get_Simulator_Requested()) break;
      }
      Run_Combat_Simulation(true, false);
    }
  }
  // If the place has not changed, nothing needs redrawing. Otherwise both values are put back
  // before the drawing calls, which work from the current system and sector.
  if (Current_System == Shown_System && Current_Sector == Shown_Sector) return;
  Current_System = Shown_System;
  Current_Sector = Shown_Sector;
  Draw_System_View();
  Draw_Galaxy_View();
  Refresh_Sector_Objects();
}

void TFrm_Tactical::Players_Command() {
  const TGame_Options& Options = Game_Options();
  // Without a master password the dialog opens directly. Cancelling the password box leaves
  // silently, while a wrong password gives a message; neither changes anything.
  if (Options.Has_Master_Password()) {
    std::string Text;
    // The box hides what is typed: the screen may be shared.
    if (!Input_Password(this, "Enter Game Master Password", Text)) return;
    if (!Options.Check_Master_Password(Text)) {
      Show_Message_Box("Invalid Password", "You have entered an incorrect Game Master Password.", Message_Kind_Error);
      return;
    }
  }
  TWordList Numbers, States;
  {
    TDlg_Players Players(this);
    Players.Show_Modal();
    if (!Players.Get_Ok_Pressed()) return;
    Players.Get_Changes(Numbers, States);
  }
  // The two lists run in parallel and count from 1. With Numbers 3, 5 and States 1, 0, empire 3
  // goes to the computer and empire 5 to a human player. Numbers of empires not in play are
  // skipped.
  for (int32_t I = 1; I <= Numbers.Count(); ++I) {
    const uint8_t Number = static_cast<uint8_t>(Numbers.Get(I));
    TEmpire* Empire = Is_Empire_In_Play(Number) ? Empires()[Number] : nullptr;
    if (!Empire) continue;
    const bool On = States.Get(I) == 1;
    Empire->Set_Computer_Controlled(On);
    // Ministers, space objects and fleets follow the switch together, so a computer empire has
    // everything under ministers and a human one starts with nothing delegated. Ministers a player
    // had set one by one are overwritten.
    if (Empire->Ministers) {
      if (On) Empire->Ministers->Switch_All_On();
      else Empire->Ministers->Switch_All_Off();
    }
    Space_Object_List().Set_Empire_Minister_Control(Number, On);
    if (Empire->Fleets) Empire->Fleets->Set_Minister_Control_All(On);
  }
}

void TFrm_Tactical::Game_Menu_Command() {
  int32_t Choice = 0;
  {
    TDlg_Game_Menu Menu(this);
    Menu.Show_Modal();
    Choice = Menu.Get_Choice();
  }
  Pump_Messages();
  static constexpr std::pair<int32_t, int32_t> Follow_Ups[] = {
      {1, Cmd_New_Game}, {2, Cmd_Load_Game},       {3, Cmd_Save_Game},   {4, Cmd_Players},
      {7, Cmd_Save_Map}, {8, Cmd_Machine_Options}, {9, Cmd_Delete_Game}, {10, Cmd_Save_Empire}};
  // The follow-ups are forced because the menu itself runs inside Do_Command, which would refuse
  // them. The entries differ, so at most one matches, and the menu has been destroyed before its
  // follow-up opens.
  for (const auto& [Entry, Code] : Follow_Ups)
    if (Choice == Entry) Do_Command(Code, true);
  if (Choice == 5) {
    Pump_Messages();
    Quit_Command();
  }
}

// --- quitting ---------------------------------------------------------------------------------------

void TFrm_Tactical::Quit_Command() {
  if (Turn_Running) return;
  // Set before the messages are pumped, so the window no longer draws while it closes.
  // FormCloseQuery takes it back if the player answers No.
  Program_Closing = true;
  Pump_Messages();
  close();
}

bool TFrm_Tactical::FormCloseQuery() {
  // During a turn the close is granted at once, without the question and without the steps below.
  if (Turn_Running) return true;
  bool Yes = true;
  if (!No_Close_Question) {
    Pump_Messages();
    Yes = Ask_Yes_No("Quit Korvane", "Are you sure you want to end Korvane?");
  }
  if (!Yes) {
    // Quit_Command may already have set the flag; left on, it would keep the window from drawing
    // in the game that goes on.
    Program_Closing = false;
    return false;
  }
  Program_Closing = true;
  Music::Stop_Music();
  showMinimized();
  return true;
}
