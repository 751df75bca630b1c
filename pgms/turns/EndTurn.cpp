#include "turns/EndTurn.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"
#include "turns/ContinueFromLoaded.h"
#include "turns/EmpireTurnPhases.h"
#include "turns/GameFiles.h"
#include "turns/GameReset.h"
#include "turns/MovementPhases.h"
#include "turns/RandomEvents.h"
#include "turns/SignIn.h"

namespace {

std::string Backup_Folder() { return Path_Settings ? Path_Settings->Get_Backup_Folder() : Program_Folder + "backup\\"; }

// The host's copy of an orders file, kept under the file's own name.
std::string Backup_Orders_File(uint8_t Player) {
  return Backup_Folder() + Orders_File_Name(Game_Options().Game_File_Name, Player);
}

std::string Temp_Folder() { return Path_Settings ? Path_Settings->Get_Temp_Folder() : Program_Folder + "temp\\"; }

// Copies over an existing file; a failed copy is only logged: the copies are
// for the player's replay and the host's records, never needed by the turn.
void Copy_Over(const std::string& From, const std::string& To) {
  std::error_code Error;
  const std::filesystem::path Target(Disk_Path(To));
  std::filesystem::create_directories(Target.parent_path(), Error);
  std::filesystem::copy_file(Disk_Path(From), Target, std::filesystem::copy_options::overwrite_existing, Error);
}

void Delete_File(const std::string& Name) {
  std::error_code Error;
  std::filesystem::remove(Disk_Path(Name), Error);
}

void Set_Wait_Cursor(bool Wait) { Link_Of(&TEnd_Turn_Display::Set_Wait_Cursor)(Wait); }

constexpr const char* Turn_Error_Title = "Turn Error";

// The host's turn itself; Process_Simultaneous_Turn catches what escapes.
bool Run_Simultaneous_Turn(std::string& File_Name, bool Quiet);
void Set_Main_Window_Visible(bool Visible) { Link_Of(&TEnd_Turn_Display::Set_Main_Window_Visible)(Visible); }

void Store_View(TEmpire& Empire) {
  Empire.Options->View_System = Current_System;
  Empire.Options->View_Sector = Current_Sector;
}

void Restore_View(const TEmpire& Empire) {
  Current_System = Empire.Options->View_System;
  Current_Sector = Empire.Options->View_Sector;
}

bool Any_Human_Alive() {
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    const TEmpire* Empire = Empires().Get(Player);
    if (Empire != nullptr && !Empire->Computer_Controlled && !Empire->Eliminated) return true;
  }
  return false;
}

// Eliminated humans count: the Next Player window guards a shared screen.
bool Several_Humans() {
  int32_t Humans = 0;
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    const TEmpire* Empire = Empires().Get(Player);
    if (Empire != nullptr && !Empire->Computer_Controlled) ++Humans;
  }
  return Humans > 1;
}

bool Others_Eliminated(uint8_t Player) {
  for (uint8_t Other = 1; Other <= Empire_Count; ++Other) {
    const TEmpire* Empire = Empires().Get(Other);
    if (Other != Player && Empire != nullptr && !Empire->Eliminated) return false;
  }
  return true;
}

// Game-over check 1: no human left alive. True when play stops.
bool No_Humans_Left() {
  if (Any_Human_Alive()) return false;
  Show_Game_Ending(0);
  return true;
}

// Game-over checks 2 to 4 for the empire about to play. Defeated tells
// whether check 2 (the empire destroyed) fired. True when play stops.
bool Later_Game_Over_Checks(const TEmpire& Empire, bool& Defeated) {
  Defeated = Empire.Is_Defeated();
  if (Defeated) Show_Game_Ending(1);
  if (Victory_Conditions().Game_Over) Show_Game_Ending(3);
  if (!Keep_Playing_Alone() && Others_Eliminated(Empire.Player)) {
    Show_Game_Ending(2);
    if (!Ask_Yes_No("All Players Eliminated", "Do you want to continue playing?")) return true;
    Keep_Playing_Alone() = true;
  }
  return false;
}

void Eliminate_If_Defeated(TEmpire& Empire) {
  if (Empire.Is_Defeated()) Empire.Eliminate();
}

// Saves a game that goes on from where the generator stands: loading sets
// the generator to the stored seed, so the seed is the state now, and the
// game here goes on from it as a reloaded one would (the file's own draws
// for its header do not count). A fixed seed would give every reloaded turn
// the same draws.
bool Save_Game_Here(bool Per_Player_Save, bool Autosave, std::string& Name, bool Copy_History) {
  Game_Random_Seed = static_cast<int32_t>(Random_State);
  const bool Saved = Save_Game(Per_Player_Save, Autosave, Name, Copy_History);
  Random_State = static_cast<uint32_t>(Game_Random_Seed);
  return Saved;
}

// A game file loaded as the start of the next player's part of the turn.
bool Reload_Turn_File(const std::string& Name) { return Load_Game(Name, false, true, true, true, false); }

void Prepare_Host_Save(std::string& File_Name) {
  File_Name = Turn_Game_File();
  TGame_Options& Options = Game_Options();
  Options.Turn_Id = Random_Range(1, Max_Game_Id);
  if (Options.Game_Id == 0) Options.Game_Id = Random_Range(1, Max_Game_Id);
  Set_Wait_Cursor(true);
  // Readers ignore the value; the date keeps it meaningful to a person.
  Options.Reserved_Value = static_cast<uint32_t>(Game_Date);
}

// The progress window of the host's turn: positions are a running sum of
// steps, shown truncated.
class TTurn_Progress {
public:
  explicit TTurn_Progress(bool Shown) : Shown(Shown) {
    Step = 100.0 / (static_cast<double>(Empire_Count) * 4 + 30);
    if (!Shown) return;
    Progress_Open();
    Progress_Set_Message("Processing turn...");
    Progress_Set_Progress(0);
  }
  ~TTurn_Progress() {
    if (Shown) Progress_Close();
  }
  TTurn_Progress(const TTurn_Progress&) = delete;
  TTurn_Progress& operator=(const TTurn_Progress&) = delete;

  void Advance() {
    Position += Step;
    Show();
  }
  void Show() {
    if (Shown) Progress_Set_Progress(static_cast<int32_t>(Position));
  }
  void Finish() {
    if (Shown) Progress_Set_Progress(100);
  }

  double Position = 0;
  double Step = 0;

private:
  bool Shown;
};

// The end of a turn for everybody in turn-based play. True when the game was
// already over (the player was told so).
bool Begin_New_Turn_Based_Turn() {
  Current_Player = 1;
  Game_Date += Game_Date_Step;
  ++Turn_Counter;
  Update_Turn_Music();
  if (Game_Date % 10 == 0) Vehicle_Designs.Purge_Designs();
  System_List().Check_Lost_Contact();
  if (Victory_Conditions().Game_Over) {
    Show_Ok_Message("Game Completed", "This game has been completed. Thank you for playing Korvane.");
    return true;
  }
  if (Victory_Conditions().Check_Victory()) Victory_Conditions().Game_Over = true;
  External_Events().Run_Turn();
  Trim_Combat_Replay_File();
  return false;
}

}  // namespace

bool& Keep_Playing_Alone() {
  static bool Flag = false;
  return Flag;
}

bool End_Turn(bool Save_Only) {
  const TGame_Options& Options = Game_Options();
  if (!Options.Simultaneous_Movement) return End_Turn_Turn_Based();
  if (Options.Play_Style == 1) return End_Turn_Same_Machine();
  return End_Turn_Different_Machines(false, Save_Only);
}

bool End_Turn_Turn_Based() {
  bool Stop = false;
  bool Leave = false;
  bool Defeated = false;
  // Set when the date moves on, and spent by the first human of the new
  // date: empire 1 may be a computer or eliminated, and its pass then
  // makes no autosave.
  bool New_Turn = false;
  TEmpire* Empire = nullptr;
  do {
    if (TEmpire* Ending = Is_Empire_In_Play(Current_Player) ? Empires().Get(Current_Player) : nullptr) {
      Store_View(*Ending);
      if (!Ending->Eliminated) Run_Empire_End_Of_Turn(Current_Player);
    }
    ++Current_Player;
    if (Current_Player > Empire_Count) {
      New_Turn = true;
      Stop = Begin_New_Turn_Based_Turn();
    }
    if (!Stop) Stop = No_Humans_Left();
    Empire = Empires().Get(Current_Player);
    if (Stop || Empire == nullptr || Empire->Eliminated) continue;

    const bool First_Turn = Game_Date == 24000 && Current_Player == 1;
    if (First_Turn || Game_Options().Play_Style == 1 || Empire->Computer_Controlled) {
      Restore_View(*Empire);
      if (Empire->Computer_Controlled) {
        Main_Window::Set_Show_Player_Turn(true);
        Main_Window::Set_Map_Hidden(true);
        Process_Messages();
        Start_Empire_Turn(Current_Player);
        Eliminate_If_Defeated(*Empire);
        continue;
      }
      Main_Window::Set_Show_Player_Turn(false);
      Main_Window::Set_Map_Hidden(true);
      if (Several_Humans() && !Link_Of(&TEnd_Turn_Display::Show_Next_Player)(Current_Player)) Stop = true;
      Main_Window::Set_Map_Hidden(false);
      if (Stop) continue;
      if (Game_Options().Is_Autosave_Turn(New_Turn)) {
        std::string Autosave;
        Save_Game_Here(false, true, Autosave, true);
      }
      New_Turn = false;
      Process_Messages();
      Stop = Later_Game_Over_Checks(*Empire, Defeated);
      if (Stop) continue;
      Set_Main_Window_Visible(true);
      Main_Window::Refresh_Sector_Objects();
      Start_Empire_Turn(Current_Player);
    } else {
      // The saved game travels on to the next human.
      std::string Name;
      if (Save_Game_Here(true, false, Name, true)) {
        const std::string Text = "The current multi-player game has been saved in file \"" + Name +
                                 "\" and is ready for player " + std::to_string(Current_Player) + " - " +
                                 Empire->Get_Emperor_Name() + "." + " Do you want to shutdown Korvane now?";
        if (Ask_Yes_No_Wide("Multi-Player Turn Completed", Text)) {
          Stop = true;
          continue;
        }
        Main_Window::Set_Map_Hidden(true);
      }
      Leave = true;
    }
  } while (!Stop && !Leave && (Empire == nullptr || Empire->Computer_Controlled || Empire->Eliminated));

  Empire = Empires().Get(Current_Player);
  if (Defeated && Empire != nullptr && Empire->Is_Defeated()) {
    Empire->Eliminate();
    Main_Window::Draw_System_View();
    Main_Window::Draw_Galaxy_View();
    Main_Window::Refresh_Sector_Objects();
  }
  if (Leave) Main_Window::Return_To_Start_Menu();
  return Stop;
}

bool End_Turn_Same_Machine() {
  const std::string Name = Turn_Game_File();
  if (Current_Player == 0) {
    std::string Saved;
    if (!Save_Distribution_Game(Saved, false)) return false;
    Reload_Turn_File(Name);
    Current_Player = 0;
  } else {
    const uint8_t Player = Current_Player;
    if (TEmpire* Empire = Is_Empire_In_Play(Player) ? Empires().Get(Player) : nullptr) Store_View(*Empire);
    std::string Saved;
    // Without the orders file the reload below would drop this player's orders.
    if (!Save_Player_Changes(Saved, false)) return false;
    Reload_Turn_File(Name);
    Current_Player = Player;
  }
  return Next_Simultaneous_Player();
}

bool Next_Simultaneous_Player() {
  bool Stop = false;
  TEmpire* Empire = nullptr;
  do {
    ++Current_Player;
    if (Current_Player > Empire_Count) {
      Current_Player = 0;
      std::string Name;
      // A turn that could not be processed and saved leaves the host in charge.
      if (!Process_Simultaneous_Turn(Name, false)) return false;
      Reload_Turn_File(Name);
      Current_Player = 1;
      Update_Turn_Music();
    }
    Stop = No_Humans_Left();
    Empire = Empires().Get(Current_Player);
    if (Stop || Empire == nullptr || Empire->Eliminated) continue;
    Restore_View(*Empire);
    Main_Window::Set_Map_Hidden(true);
    if (Empire->Computer_Controlled) {
      Process_Messages();
      Eliminate_If_Defeated(*Empire);
      continue;
    }
    if (Several_Humans() && !Link_Of(&TEnd_Turn_Display::Show_Next_Player)(Current_Player)) Stop = true;
    Main_Window::Set_Map_Hidden(false);
    if (Stop) continue;
    Process_Messages();
    bool Defeated = false;
    Stop = Later_Game_Over_Checks(*Empire, Defeated);
    if (Stop) continue;
    Show_Current_Player(false);
    Main_Window::Refresh_Sector_Objects();
  } while (!Stop && (Empire == nullptr || Empire->Computer_Controlled || Empire->Eliminated));
  return Stop;
}

bool End_Turn_Different_Machines(bool Quiet, bool Save_Only) {
  std::string Name;
  if (Current_Player > 0) {
    const bool Saved = Save_Player_Changes(Name, true);
    if (Saved && !Quiet && !Game_Options().Is_Tcp_Ip_Game())
      Show_Ok_Message_Wide("Player Changes File Saved", "Player Changes File has been saved successfully to '" + Name +
                                                            "'." + " Please send to host.");
    return Saved;
  }
  const bool Done = Save_Only ? Save_Distribution_Game(Name, true) : Process_Simultaneous_Turn(Name, true);
  // A failed save was reported by the save itself; the host stays to try again.
  if (!Done) return false;
  if (!Quiet)
    Show_Ok_Message_Wide("Multiplayer Game Saved",
                         "Game has been saved successfully to '" + Name + "'." + " Please distribute to players.");
  if (Save_Only) Current_Player = 0;
  return true;
}

bool Save_Distribution_Game(std::string& File_Name, bool) {
  // Before the game's id is drawn, if it has none yet.
  if (!Keep_Other_Games_Turn_File()) return false;
  Prepare_Host_Save(File_Name);
  const bool Saved = Save_Game_Here(false, false, File_Name, false);
  Set_Wait_Cursor(false);
  return Saved;
}

bool Save_Player_Changes(std::string& File_Name, bool) {
  Copy_Over(Turn_Game_File(), Last_Turn_File(Temp_Folder(), Game_Options().Game_File_Name));
  File_Name = Orders_File(Current_Player);
  return Save_Player_Changes_File(File_Name);
}

bool Process_Simultaneous_Turn(std::string& File_Name, bool Quiet) {
  bool Done = false;
  try {
    Done = Run_Simultaneous_Turn(File_Name, Quiet);
  } catch (const std::exception& E) {
    // A file the turn writes (the movement log, the combat file, a history
    // file) could not be written: the turn is not saved, the orders files
    // stay, and the game of the turn goes back in for another try.
    Set_Wait_Cursor(false);
    Drop_Turn_Files();
    Show_Message_Box(Turn_Error_Title, std::string("Unable to process the turn: ") + E.what(), Message_Kind_Error);
    const std::string Game = Turn_Game_File();
    if (File_Exists(Game)) Reload_Turn_File(Game);
    return false;
  }
  if (Done)
    Commit_Turn_Files();
  else
    Drop_Turn_Files();
  return Done;
}

namespace {

bool Run_Simultaneous_Turn(std::string& File_Name, bool Quiet) {
  const THost_Turn_Scope Host_Turn;
  TGame_Options& Options = Game_Options();
  TTurn_Progress Progress(!Quiet);
  Process_Messages();
  Main_Window::Set_Map_Hidden(true);

  for (uint8_t Player = 1; Player <= Empire_Count; ++Player)
    if (File_Exists(Orders_File(Player))) Copy_Over(Orders_File(Player), Backup_Orders_File(Player));

  std::array<bool, Max_Empires + 1> Read{};
  bool Going_On = true;
  for (uint8_t Player = 1; Player <= Empire_Count && Going_On; ++Player) {
    Current_Player = Player;
    const std::string Name = Orders_File(Player);
    const TEmpire* Empire = Empires().Get(Player);
    if (File_Exists(Name)) {
      Read[Player] = Load_Player_Changes_File(Name, Going_On, Quiet);
      if (!Read[Player])
        Note_Unattended("the orders file \"" + File_Name_Part(Name) + "\" of player " + std::to_string(Player) +
                        " was not merged (" + Last_Game_File_Error() + "); the computer plays the empire this turn.");
      Copy_Over(Name, Backup_Orders_File(Player));
    } else if (Empire != nullptr && !Empire->Computer_Controlled && !Empire->Eliminated && !Quiet &&
               Options.Play_Style != 1) {
      Set_Wait_Cursor(false);
      Going_On = Ask_Yes_No_Wide("Player File Error", "The orders file for player " + std::to_string(Player) +
                                                          " could not be located. Do you want to continue "
                                                          "processing this turn? " +
                                                          "(this player will be controlled by the computer for "
                                                          "this turn)");
    }
    if (Going_On) Progress.Advance();
  }
  if (!Going_On) return false;

  if (Game_Settings) {
    TGame_Settings& Settings = *Game_Settings;
    for (int32_t P = 1; P <= Settings.Password_Reset_Players.Count(); ++P) {
      TEmpire* Empire = Empires().Get(Settings.Password_Reset_Players.Get(P));
      const size_t Text = static_cast<size_t>(P - 1);
      if (Empire == nullptr || Text >= Settings.Password_Reset_Texts.size()) continue;
      std::string Generated;
      Empire->Reset_Password(Settings.Password_Reset_Texts[Text], Generated);
    }
    Settings.Password_Reset_Players.Clear();
    Settings.Password_Reset_Texts.clear();
  }

  // The orders files go only once the next turn is safely saved; their
  // steps of the progress are counted here.
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) Progress.Advance();

  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    Current_Player = Player;
    if (TEmpire* Empire = Empires().Get(Player)) Empire->Politics->Deliver_Pending_Messages();
  }

  Game_Date += Game_Date_Step;
  ++Turn_Counter;

  // An absent player's empire is played by its ministers for this turn.
  std::array<std::array<bool, Minister_Count + 1>, Max_Empires + 1> Switches{};
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    TEmpire* Empire = Empires().Get(Player);
    if (Empire == nullptr) continue;
    Switches[Player] = Empire->Ministers->Switches;
    if (!Read[Player] && Options.Play_Style != 1) {
      Empire->Ministers->Switch_All_On();
      Empire->Ministers->AI_Takes_Over = true;
    }
  }

  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    TEmpire* Empire = Empires().Get(Player);
    if (Empire != nullptr && !Empire->Eliminated) {
      Current_Player = Player;
      Empire->Politics->Computer_Stand_In = !Read[Player];
      Start_Empire_Turn(Player);
      Empire->Politics->Computer_Stand_In = false;
    }
    Progress.Advance();
  }

  Run_Movement_Phases(Progress.Position, Progress.Step);
  Progress.Show();

  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    Current_Player = Player;
    TEmpire* Empire = Empires().Get(Player);
    if (Empire != nullptr && !Empire->Eliminated) {
      Run_Empire_End_Of_Turn(Player);
      if (!Empire->Eliminated) Eliminate_If_Defeated(*Empire);
    }
    Progress.Advance();
  }

  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    TEmpire* Empire = Empires().Get(Player);
    if (Empire == nullptr || Read[Player]) continue;
    Empire->Ministers->Switches = Switches[Player];
    Empire->Ministers->AI_Takes_Over = false;
  }

  if (Game_Date % 10 == 0) Vehicle_Designs.Purge_Designs();
  System_List().Check_Lost_Contact();
  if (Victory_Conditions().Check_Victory()) {
    Victory_Conditions().Game_Over = true;
    if (!Quiet) Show_Game_Ending(3);
  }

  External_Events().Run_Turn();
  Trim_Combat_Replay_File();
  // What a player's orders file carries is what changed from here on.
  Vehicle_Designs.Clear_Changed_Flags();
  Space_Object_List().Clear_All_Changed();
  System_List().Clear_All_Changed();
  Progress.Finish();

  Options.Compute_Data_Checksums();
  Prepare_Host_Save(File_Name);
  const bool Saved = Save_Game_Here(false, false, File_Name, true);
  if (Saved && Options.Is_Autosave_Turn(true)) {
    std::string Autosave;
    Save_Game_Here(false, true, Autosave, true);
  }
  Set_Wait_Cursor(false);
  // A failed save keeps the orders files, so the turn can be processed again.
  if (!Saved) return false;
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player)
    if (File_Exists(Orders_File(Player))) Delete_File(Orders_File(Player));
  return true;
}

}  // namespace

bool Run_Host_Turn(std::string& File_Name, bool Quiet) { return Process_Simultaneous_Turn(File_Name, Quiet); }

void Show_Current_Player(bool No_Log) {
  Main_Window::Draw_System_View();
  Main_Window::Draw_Galaxy_View();
  Main_Window::Refresh_Sector_Objects();
  if (TEmpire* Empire = Empires().Get(Current_Player)) Empire->Construction_Queues->Refresh();
  Set_Main_Window_Visible(true);
  Process_Messages();
  if (Victory_Conditions().Game_Over) Show_Game_Ending(3);
  if (!No_Log) Show_Log_If_Entries(Current_Player);
}

bool Resume_Game(bool Named_Save, bool Autosave, bool Players_Only, bool Ask_Tcp_Ip, bool No_Close) {
  TGame_Options& Options = Game_Options();
  if (Ask_Tcp_Ip && Options.Simultaneous_Movement && Options.Connection == 2) {
    if (Ask_Yes_No("Continue TCP/IP", "Do you wish to continue this game in TCP/IP Host Mode?")) {
      if (Game_Settings) Game_Settings->Resume_Host_Session = true;
      return true;
    }
    Options.Connection = 1;
  }
  bool Stop = false;
  bool Turn_Start = false;
  if (Options.Simultaneous_Movement) {
    Main_Window::Set_Map_Hidden(true);
    const uint8_t Chosen = Run_Player_Sign_In(Players_Only);
    const TEmpire* Empire = Is_Empire_In_Play(Chosen) ? Empires().Get(Chosen) : nullptr;
    if (Empire != nullptr) {
      Current_Player = Chosen;
      Current_System = Empire->Home_System;
      Current_Sector = Empire->Home_Sector;
      Main_Window::Set_Show_Host_Prompt(false);
      Main_Window::Set_Map_Hidden(false);
      Show_Current_Player(false);
    } else if (Chosen == Game_Master_Entry) {
      Current_Player = 0;
      Current_System = 1;
      Current_Sector = 1;
      Main_Window::Set_Show_Host_Prompt(true);
      Main_Window::Set_Map_Hidden(false);
      Main_Window::Set_Host_Buttons();
      Refresh_Main_Views();
    } else {
      Stop = true;
    }
  } else if ((Options.Play_Style != 1 && Named_Save) || Autosave) {
    Set_Main_Window_Visible(false);
    if (const TEmpire* Empire = Empires().Get(Current_Player)) Restore_View(*Empire);
    Stop = !Link_Of(&TEnd_Turn_Display::Show_Next_Player)(Current_Player);
    Turn_Start = !Stop;
  }
  if (Stop) {
    if (!No_Close) Link_Of(&TEnd_Turn_Display::Close_Main_Window)();
    return false;
  }
  if (Turn_Start) {
    Main_Window::Set_Map_Hidden(false);
    Main_Window::Refresh_Sector_Objects();
    Set_Main_Window_Visible(true);
    Process_Messages();
    Start_Empire_Turn(Current_Player);
  } else {
    Main_Window::Refresh_Sector_Objects();
    Set_Main_Window_Visible(true);
    Process_Messages();
  }
  return true;
}

void Refresh_Main_Views() {
  Main_Window::Draw_System_View();
  Main_Window::Draw_Galaxy_View();
  Main_Window::Refresh_Sector_Objects();
}
