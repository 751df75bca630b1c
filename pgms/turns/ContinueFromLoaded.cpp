#include "turns/ContinueFromLoaded.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "turns/GameFileNames.h"

namespace {

// Whatever a saved game may be: the whole file is read to be copied.
constexpr uint64_t Max_Kept_File_Size = 512ull * 1024 * 1024;

std::string Kept_Folder() {
  return Path_Settings ? Path_Settings->Get_Backup_Folder() : Game_Options().Get_Save_Game_Folder();
}

// A name in Folder no earlier kept file has.
std::string Free_Kept_Name(const std::string& Folder, int32_t Date) {
  const std::string Stem = Folder + Game_Base_Name() + "_" + std::to_string(Date);
  std::string Name = Stem + ".gam";
  for (int32_t Count = 2; File_Exists(Name); ++Count) Name = Stem + "_" + std::to_string(Count) + ".gam";
  return Name;
}

// Through a temporary file beside the copy: an interrupted copy leaves no
// half file under the kept name.
bool Copy_Whole_File(const std::string& From, const std::string& To) {
  std::string Bytes;
  if (!Read_Text_File(From, Bytes, Max_Kept_File_Size)) return false;
  try {
    TStream_Writer Writer(To);
    Writer.Write_Bytes(Bytes.data(), Bytes.size());
    Writer.Close();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

std::string Quoted_Disk_Name(const std::string& File) {
  std::string Quoted = "\"";
  Quoted += std::filesystem::path(Disk_Path(File)).filename().string();
  Quoted += '"';
  return Quoted;
}

std::string Turn_Text(const TTurn_Ids& Turn, const TTurn_Ids& Of) {
  if (Turn.Game_Id != Of.Game_Id) return "a turn of another game, dated " + Tenths_Text(Turn.Date);
  if (Turn.Date == Of.Date && Turn.Turn_Id != Of.Turn_Id) return "another turn of " + Tenths_Text(Turn.Date);
  return "the turn of " + Tenths_Text(Turn.Date);
}

bool Keep_Turn(const std::string& Game_File, int32_t Date, std::string& Kept) {
  const std::string Folder = Kept_Folder();
  Kept = Free_Kept_Name(Folder, Date);
  if (!Create_Folder(Folder) || !Copy_Whole_File(Game_File, Kept)) return false;
  for (const TTurn_File& File : Saved_Turn_Files(Game_File))
    if (!Copy_Whole_File(Turn_File_Path(Game_File, File), Turn_File_Path(Kept, File))) return false;
  return true;
}

namespace {

// What the turn file holds, read from its head.
struct TTurn_File_State {
  std::string Game_File;
  bool Exists = false;
  bool Readable = false;
  TTurn_Ids Held;
};

TTurn_File_State Turn_File_State() {
  TTurn_File_State State;
  State.Game_File = Turn_Game_File();
  State.Exists = File_Exists(State.Game_File);
  State.Readable = State.Exists && Read_Saved_Turn_Ids(State.Game_File, State.Held);
  return State;
}

bool Holds_Turn(const TTurn_File_State& State, const TTurn_Ids& Turn) {
  return State.Readable && State.Held.Date == Turn.Date && State.Held.Game_Id == Turn.Game_Id &&
         State.Held.Turn_Id == Turn.Turn_Id;
}

std::string Held_Text(const TTurn_File_State& State, const TTurn_Ids& Turn) {
  return State.Readable ? Turn_Text(State.Held, Turn) : std::string("a game that cannot be read");
}

}  // namespace

bool Loaded_Game_Needs_Question(const std::string& Loaded) {
  const TTurn_File_State State = Turn_File_State();
  return !Same_Game_File(Loaded, State.Game_File) && !Holds_Turn(State, Loaded_Turn_Ids());
}

bool Ask_Continue_From_Loaded(const std::string& Loaded) {
  const TTurn_File_State State = Turn_File_State();
  const TTurn_Ids Turn = Loaded_Turn_Ids();
  const std::string Loaded_Says =
      "The file you loaded, " + Quoted_Disk_Name(Loaded) + ", holds " + Turn_Text(Turn, Turn) + ". ";
  std::string Game_Says;
  if (!State.Exists)
    Game_Says =
        "There is no game file " + Quoted_Disk_Name(State.Game_File) + ": the game you loaded will be saved as it. ";
  else
    Game_Says = "The game's file " + Quoted_Disk_Name(State.Game_File) + " holds " + Held_Text(State, Turn) +
                ": it will be kept under another name and the game you loaded saved in its place. ";
  const std::string Who = Game_Options().Is_Tcp_Ip_Game() ? "The players will be sent the turn you loaded. "
                                                           : "Every player will play the turn you loaded. ";
  return Ask_Yes_No(Loaded_Turn_Title,
                    Loaded_Says + Game_Says + Who + "Do you wish to continue the game from the file you loaded?");
}

bool Go_On_From_Loaded(const std::string& Loaded) {
  const TTurn_File_State State = Turn_File_State();
  if (Same_Game_File(Loaded, State.Game_File)) return true;
  const TTurn_Ids Turn = Loaded_Turn_Ids();
  if (Holds_Turn(State, Turn)) return true;
  const std::string& Game_File = State.Game_File;
  std::string Kept;
  if (State.Exists && !Keep_Turn(Game_File, State.Readable ? State.Held.Date : Turn.Date, Kept)) {
    Show_Ok_Message(Save_Error_Title, "Unable to keep the game's file " + Quoted_Disk_Name(Game_File) + " as \"" +
                                          Shown_Path(Kept) + "\": the game's file is as it was, and the game "
                                          "does not go on.");
    return false;
  }
  std::string Name = Game_File;
  if (!Save_Game(false, false, Name, true)) {
    Show_Ok_Message(Save_Error_Title, "The game you loaded was not saved as " + Quoted_Disk_Name(Game_File) +
                                          ": the game's file is as it was, and the game does not go on.");
    return false;
  }
  // The turn kept took its movement log and combat file along: they are no
  // part of the turn the players are sent now.
  std::error_code Ignored;
  for (const std::string& File : {Movement_Log_File(), Turn_Combat_File()})
    if (File_Exists(File)) std::filesystem::remove(Disk_Path(File), Ignored);
  if (State.Exists)
    Show_Ok_Message(Kept_Title, "The game's former file " + Quoted_Disk_Name(Game_File) + " (" +
                                    Held_Text(State, Turn) + ") is kept as \"" + Shown_Path(Kept) + "\".");
  return true;
}

bool Loaded_Game_Becomes_Game_File(const std::string& Loaded) {
  if (!Loaded_Game_Needs_Question(Loaded)) return Go_On_From_Loaded(Loaded);
  return Ask_Continue_From_Loaded(Loaded) && Go_On_From_Loaded(Loaded);
}
