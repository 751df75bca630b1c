#include "turns/CommandLineTurn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "empires/Empire.h"
#include "empires/EmpirePictures.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "platform/Files.h"
#include "turns/EndTurn.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"
#include "turns/SignIn.h"

namespace {

bool Is_Switch(const std::string& Parameter, const char* Name) {
  return Parameter.size() >= 2 && Parameter[0] == '-' && Lower_Case(Parameter.substr(1)) == Name;
}

// The positional parameters (switches left out), at least four.
std::vector<std::string> Positional(const std::vector<std::string>& Parameters) {
  std::vector<std::string> Kept;
  for (const std::string& Parameter : Parameters)
    if (!Is_Switch(Parameter, "nd") && Parameter != "--help") Kept.push_back(Parameter);
  Kept.resize(std::max<size_t>(Kept.size(), 4));
  return Kept;
}

// A message box on screen; under "-nd" one line on standard error.
void Tell(const std::string& Title, const std::string& Text) { Show_Ok_Message(Title, Text); }

// A host run's hold on a game: an exclusive lock on the lock file beside it,
// held while the object lives. The holder removes the file before it lets go,
// so a refused or finished run leaves the folder as it found it; a killed
// run's file stays unlocked, and the next run takes it over and removes it.
class TGame_Lock {
public:
  enum class TResult : uint8_t { Taken, Busy, Failed };
  TGame_Lock() = default;
  ~TGame_Lock() {
    for (auto Held = Locks.rbegin(); Held != Locks.rend(); ++Held) {
      unlink(Held->Path.c_str());
      close(Held->Handle);
    }
  }
  TGame_Lock(const TGame_Lock&) = delete;
  TGame_Lock& operator=(const TGame_Lock&) = delete;

  TResult Take(const std::string& Folder, const std::string& Game_File) {
    std::error_code Ec;
    const std::string Path =
        std::filesystem::weakly_canonical(Disk_Path(Game_Lock_File(Folder, Game_File)), Ec).string();
    // A second lock of one file by this run would wait for itself.
    for (const THeld& Held : Locks)
      if (Held.Path == Path) return TResult::Taken;
    // Each try fails only when the holder before removed the file between
    // this run's opening and locking it; a few tries are plenty.
    for (int32_t Attempt = 0; Attempt < Lock_Attempts; ++Attempt) {
      const int Handle = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      if (Handle < 0) return TResult::Failed;
      if (flock(Handle, LOCK_EX | LOCK_NB) != 0) {
        const bool Busy = errno == EWOULDBLOCK;
        close(Handle);
        return Busy ? TResult::Busy : TResult::Failed;
      }
      // The lock counts only on the file still at the path: one its holder
      // removed meanwhile locks nothing another run would see.
      struct stat Locked {}, At_Path {};
      if (fstat(Handle, &Locked) == 0 && stat(Path.c_str(), &At_Path) == 0 && Locked.st_dev == At_Path.st_dev &&
          Locked.st_ino == At_Path.st_ino) {
        Locks.push_back({Handle, Path});
        return TResult::Taken;
      }
      close(Handle);
    }
    return TResult::Failed;
  }

private:
  static constexpr int32_t Lock_Attempts = 100;
  struct THeld {
    int Handle;
    std::string Path;
  };
  std::vector<THeld> Locks;
};

// Takes the game's lock; false with the exit code set when it cannot.
bool Lock_Game(TGame_Lock& Lock, const std::string& Folder, const std::string& Game_File, int32_t& Exit_Code) {
  switch (Lock.Take(Folder, Game_File)) {
    case TGame_Lock::TResult::Taken:
      return true;
    case TGame_Lock::TResult::Busy:
      Tell("Game In Use", "Another host run is processing the game \"" + File_Name_Part(Game_File) +
                              "\". This run changed nothing.");
      Exit_Code = Exit_Game_Busy;
      return false;
    case TGame_Lock::TResult::Failed:
      break;
  }
  Tell("Turn Error", "Unable to lock the game \"" + File_Name_Part(Game_File) + "\" in the folder \"" +
                         Shown_Path(Folder) + "\". The turn was not processed.");
  Exit_Code = Exit_Turn_Not_Saved;
  return false;
}

// False (exit code set, said why) when the folder holds the file under two
// names that differ only in letter case: which one is the game is unclear.
bool Refuse_Case_Twins(const std::string& Path, int32_t& Exit_Code) {
  const std::vector<std::string> Twins = Same_Name_Files(Path);
  if (Twins.size() < 2) return true;
  Tell(Load_Error_Title, "The files \"" + Twins[0] + "\" and \"" + Twins[1] + "\" in the folder \"" +
                             Shown_Path(Path.substr(0, Path.size() - File_Name_Part(Path).size())) +
                             "\" differ only in letter case: the game is not processed. Keep one of them.");
  Exit_Code = Exit_Game_Not_Loaded;
  return false;
}

// The host's turn over the loaded game Path, the game's lock held.
void Host_Turn(const std::string& Game_File, const std::string& Path, const std::string& Password,
               TGame_Lock& Lock, int32_t& Exit_Code) {
  if (!Game_Options().Check_Master_Password(Password)) {
    Note_Unattended("wrong Game Master password for the game \"" + Game_File + "\".");
    Exit_Code = Exit_Wrong_Host_Password;
    return;
  }
  // The turn replaces the game's turn file, named after the name inside the
  // file (players name their orders files after it too). Another file
  // holding the game is a copy that would roll the game and its history back
  // unasked; an autosave of the game is how a host does that on purpose.
  const std::string Inside = Game_Options().Game_File_Name;
  if (!Is_Turn_Game_File(Game_File, Inside) && !(Loaded_Game_Was_Autosave() && Is_Autosave_Name(Game_File))) {
    Tell(Load_Error_Title, "The file \"" + Game_File + "\" holds the game \"" + File_Name_Part(Inside) +
                               "\", whose turns are saved as \"" + File_Name_Part(Turn_Game_File()) +
                               "\": a renamed or copied game is not processed. Host the game under that name.");
    Exit_Code = Exit_Game_Not_Loaded;
    return;
  }
  if (!Refuse_Case_Twins(Turn_Game_File(), Exit_Code)) return;
  // The game the turn is saved to (an autosave's, or in the folder the game
  // names) is held too.
  if (!Lock_Game(Lock, Game_Options().Get_Save_Game_Folder(), Inside, Exit_Code)) return;
  bool Done = false;
  try {
    Copy_Game_History(Path);
    Current_Player = 0;
    Current_System = 1;
    Current_Sector = 1;
    std::string File_Name = Path;
    Done = Process_Simultaneous_Turn(File_Name, true);
  } catch (const std::exception& E) {
    // The history copies could not be laid out: nothing was processed.
    Note_Unattended(E.what());
  }
  if (!Done) {
    Note_Unattended("the turn of the game \"" + Game_File + "\" was not processed; the game and orders files are kept.");
    Exit_Code = Exit_Turn_Not_Saved;
  }
}

}  // namespace

std::string Command_Line_Help_Text() {
  return "Usage: orq GAME PASSWORD [PLAYER [MODFOLDER]] [-nd]\n"
         "  GAME       the saved game, a file name in the savegame folder (savegame/ in the\n"
         "             program folder, or the folder the game names)\n"
         "  PASSWORD   the Game Master's password (host) or the player's password\n"
         "  PLAYER     the player number (1-20, \"+1\" is 1); 0, below 0, missing or not a\n"
         "             number: the host processes the turn\n"
         "  MODFOLDER  a mod folder below the program folder\n"
         "  -nd        no message boxes; questions take their default answer; what went wrong\n"
         "             goes to standard error in one line\n"
         "The host needs no display: without one it runs as with -nd. The game and a\n"
         "player's turn need one.\n"
         "Exit codes:\n"
         "  0  turn processed (host), or no such game file\n"
         "  1  wrong Game Master password\n"
         "  2  wrong player password, or the data files differ from the game's\n"
         "  3  the game file cannot be loaded or holds another game, or has no such player\n"
         "  4  the mod folder is not an existing folder below the program folder\n"
         "  5  the rule data did not load, or the turn could not be processed or the next\n"
         "     game not saved (the game and orders files are then kept)\n"
         "  6  another host run is processing this game (nothing was changed)\n"
         "  7  the game or a player's turn was asked for and there is no display\n";
}

int32_t Command_Line_Player(const std::string& Text) {
  const std::string Number = Trim_Blanks(Text);
  size_t At = 0;
  bool Negative = false;
  if (At < Number.size() && (Number[At] == '+' || Number[At] == '-')) Negative = Number[At++] == '-';
  if (At == Number.size()) return 0;
  int32_t Value = 0;
  for (; At < Number.size(); ++At) {
    const char C = Number[At];
    if (C < '0' || C > '9') return 0;
    // Anything above the largest game is refused alike: no need to count on.
    Value = std::min<int32_t>(Value * 10 + (C - '0'), Max_Empires + 1);
  }
  return Negative ? 0 : Value;
}

bool Has_No_Dialogs_Switch(const std::vector<std::string>& Parameters) {
  return std::any_of(Parameters.begin(), Parameters.end(),
                     [](const std::string& Parameter) { return Is_Switch(Parameter, "nd"); });
}

TCommand_Line_Kind Command_Line_Kind(const std::vector<std::string>& Parameters) {
  if (Parameters.empty()) return TCommand_Line_Kind::Game;
  if (std::find(Parameters.begin(), Parameters.end(), "--help") != Parameters.end()) return TCommand_Line_Kind::Help;
  const int32_t Player = Command_Line_Player(Positional(Parameters)[2]);
  if (Player > Max_Empires) return TCommand_Line_Kind::Refused;
  return Player >= 1 ? TCommand_Line_Kind::Player_Turn : TCommand_Line_Kind::Host;
}

void Read_No_Dialogs_Switch() {
  std::vector<std::string> Parameters;
  for (int32_t I = 1; I <= Param_Count(); ++I) Parameters.push_back(Param_Str(I));
  if (Has_No_Dialogs_Switch(Parameters)) No_Dialogs = true;
}

bool Run_Command_Line(const std::vector<std::string>& Parameters, int32_t& Exit_Code) {
  Exit_Code = Exit_Done;
  if (Has_No_Dialogs_Switch(Parameters)) No_Dialogs = true;
  if (Command_Line_Kind(Parameters) == TCommand_Line_Kind::Help) {
    std::cout << Command_Line_Help_Text() << std::flush;
    return false;
  }
  const std::vector<std::string> Given = Positional(Parameters);
  const std::string& Game_File = Given[0];
  const std::string& Password = Given[1];
  const int32_t Player = Command_Line_Player(Given[2]);
  const std::string& Mod_Folder = Given[3];

  if (Player > Max_Empires) {
    Tell(Load_Error_Title, "No game has a player " + Trim_Blanks(Given[2]) + ": there are at most " +
                               std::to_string(Max_Empires) + " players.");
    Exit_Code = Exit_Game_Not_Loaded;
    return false;
  }

  if (!Mod_Folder.empty()) {
    if (!Is_Valid_Mod_Folder(Mod_Folder) || !Folder_Exists(Program_Folder + Mod_Folder)) {
      Tell("Invalid Mod Folder", "The mod folder \"" + Mod_Folder +
                                     "\" is not a folder below the program folder. The game was not started.");
      Exit_Code = Exit_Bad_Mod_Folder;
      return false;
    }
    Path_Settings->Set_Mod_Folder(Mod_Folder + "\\");
  }

  // The game is a saved game of this machine: a bare name in its savegame folder.
  if (!Is_Plain_Name(Game_File)) {
    Tell(Load_Error_Title, "Unable to load game \"" + Game_File + "\".");
    Exit_Code = Exit_Game_Not_Loaded;
    return false;
  }
  const std::string Folder = Path_Settings->Get_Savegame_Folder();
  std::string Path = Folder + Game_File;
  if (!Path_Settings->Resolve_File(Path)) {
    Note_Unattended("there is no game file \"" + Game_File + "\" in the savegame folder; nothing was done.");
    return false;
  }
  // Found case-blind, loaded by the name as given when that file exists.
  Path = Path.substr(0, Path.size() - File_Name_Part(Path).size()) + Game_File;

  // A host holds the game from loading to the end of its turn.
  if (Player < 1 && !Refuse_Case_Twins(Path, Exit_Code)) return false;
  TGame_Lock Lock;
  if (Player < 1 && !Lock_Game(Lock, Folder, File_Name_Part(Path), Exit_Code)) return false;

  // An unattended host turn ("-nd", as every host run without a display) opens
  // no window and draws nothing: the empires' pictures stay on disk. With
  // dialogs, a combat window may open during the turn.
  const TEmpire_Pictures_Drawn_Scope Drawn(!(Player < 1 && No_Dialogs) && Empire_Pictures_Drawn());
  // Nothing is copied or written before the password was checked.
  if (!Load_Game(Path, false, true, false, true, false)) {
    Note_Unattended("unable to load the game \"" + Game_File + "\": " + Last_Game_File_Error() + ".");
    Exit_Code = Exit_Game_Not_Loaded;
    return false;
  }

  if (Player < 1) {
    Host_Turn(Game_File, Path, Password, Lock, Exit_Code);
    return false;
  }

  if (!Is_Empire_In_Play(Player) || Empires()[Player] == nullptr) {
    Tell(Load_Error_Title, "The game \"" + Game_File + "\" has no player " + std::to_string(Player) + ".");
    Exit_Code = Exit_Game_Not_Loaded;
    return false;
  }
  switch (Check_Sign_In(static_cast<uint8_t>(Player), Password)) {
    case TSign_In_Check::Accepted:
      break;
    case TSign_In_Check::Data_Files_Differ:
      Show_Ok_Message(Invalid_Data_Files_Title, Invalid_Data_Files_Text);
      Exit_Code = Exit_Player_Refused;
      return false;
    case TSign_In_Check::Wrong_Password:
    case TSign_In_Check::Nothing_Selected:
      Note_Unattended("wrong password for player " + std::to_string(Player) + " of the game \"" + Game_File + "\".");
      Exit_Code = Exit_Player_Refused;
      return false;
  }
  Copy_Game_History(Path);
  const TEmpire& Empire = *Empires()[Player];
  Current_Player = static_cast<uint8_t>(Player);
  Current_System = Empire.Home_System;
  Current_Sector = Empire.Home_Sector;
  Pending_Order_Type = 0;
  Pending_Order_Object = 0;
  Pending_Order_Prompt.clear();
  Main_Window::Setup_Corner_Buttons();
  Play_Background_Music_Now();
  Main_Window::Set_Map_Hidden(false);
  Show_Current_Player(false);
  return true;
}

bool Run_Command_Line(int32_t& Exit_Code) {
  std::vector<std::string> Parameters;
  for (int32_t I = 1; I <= Param_Count(); ++I) Parameters.push_back(Param_Str(I));
  return Run_Command_Line(Parameters, Exit_Code);
}
