#include "turns/ContinueFromLoaded.h"

#include <algorithm>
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
#include "turns/HistoryFiles.h"
#include "turns/PhaseLog.h"

namespace {

// Whatever a saved game may be: the whole file is read to be copied.
constexpr uint64_t Max_Kept_File_Size = 512ull * 1024 * 1024;

std::string Kept_Folder() {
  return Path_Settings ? Path_Settings->Get_Backup_Folder() : Game_Options().Get_Save_Game_Folder();
}

// A name in Folder no earlier kept file has: neither a game file nor any
// file of a turn beside it (a turn kept without its game file has those
// alone).
std::string Free_Kept_Name(const std::string& Folder, int32_t Date) {
  const std::string Stem = Folder + Game_Base_Name() + "_" + std::to_string(Date);
  std::string Name = Stem + ".gam";
  for (int32_t Count = 2; File_Exists(Name) || !Saved_Turn_Files(Name).empty(); ++Count)
    Name = Stem + "_" + std::to_string(Count) + ".gam";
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

namespace {

// Copies Files, of the turn saved as Game_File, beside the kept name Kept.
bool Keep_Turn_Files(const std::string& Game_File, const std::vector<TTurn_File>& Files, const std::string& Kept) {
  for (const TTurn_File& File : Files)
    if (!Copy_Whole_File(Turn_File_Path(Game_File, File), Turn_File_Path(Kept, File))) return false;
  return true;
}

}  // namespace

bool Keep_Turn(const std::string& Game_File, int32_t Date, std::string& Kept) {
  const std::string Folder = Kept_Folder();
  Kept = Free_Kept_Name(Folder, Date);
  return Create_Folder(Folder) && Copy_Whole_File(Game_File, Kept) &&
         Keep_Turn_Files(Game_File, Saved_Turn_Files(Game_File), Kept);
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

namespace {

bool Is_Own_Turn_File(const TTurn_File& File) {
  return File.Kind == TTurn_File_Kind::Movement_Log || File.Kind == TTurn_File_Kind::Combat_File;
}

bool Carries(const std::vector<TTurn_File>& Files, TTurn_File_Kind Kind) {
  return std::any_of(Files.begin(), Files.end(), [Kind](const TTurn_File& File) { return File.Kind == Kind; });
}

bool Same_Game(const TTurn_File_State& State, const TTurn_Ids& Turn) {
  // A game never saved by a turn has no id: two such cannot be told apart.
  return State.Readable && Turn.Game_Id != 0 && State.Held.Game_Id == Turn.Game_Id;
}

// The history folder holds the game's history up to the turn loaded and
// nothing past it: the loaded file's own copies where it carries them,
// else those of the turn file when it holds this game (what lies after the
// turn loaded dropped, and its logs when they are another turn's), else
// none: never another game's.
void Take_History_Up_To(const std::string& Loaded, const std::vector<TTurn_File>& Carried,
                        const TTurn_File_State& State, const TTurn_Ids& Turn) {
  if (Carries(Carried, TTurn_File_Kind::History_Copy)) {
    Load_History_Files(Loaded);
    Trim_History_To_Turn(Turn.Date, false);
  } else if (Same_Game(State, Turn)) {
    Load_History_Files(State.Game_File);
    Trim_History_To_Turn(Turn.Date, !Holds_Turn(State, Turn));
  } else {
    Clear_History_Folder();
  }
}

bool Written_No_Later(const std::string& File, const std::string& Than) {
  std::error_code Ec, Than_Ec;
  const auto Written = std::filesystem::last_write_time(Disk_Path(File), Ec);
  const auto Than_Written = std::filesystem::last_write_time(Disk_Path(Than), Than_Ec);
  return !Ec && !Than_Ec && Written <= Than_Written;
}

// Whether the movement log and combat file left beside a missing turn file
// are those of the turn loaded: the log's stardate is the date the turn
// was made from, and neither was written after the file loaded (a later
// turn of the same date, made after a going back, was). In doubt, no.
bool Left_Files_Are_Of(const std::string& Loaded, const TTurn_Ids& Turn, const std::string& Game_File) {
  const std::string Log = Turn_File_Path(Game_File, {TTurn_File_Kind::Movement_Log, std::string()});
  const std::string Combat = Turn_File_Path(Game_File, {TTurn_File_Kind::Combat_File, std::string()});
  int32_t Stardate = 0;
  return File_Exists(Log) && Read_Phase_Log_Stardate(Log, Stardate) && Stardate == Turn.Date - Game_Date_Step &&
         Written_No_Later(Log, Loaded) && (!File_Exists(Combat) || Written_No_Later(Combat, Loaded));
}

// The turn file's movement log and combat file become the turn loaded's:
// those it carries beside it, those already in place when they are its
// own, else none.
void Take_Own_Turn_Files(const std::string& Loaded, const std::vector<TTurn_File>& Carried,
                         const std::string& Game_File, bool Left_Are_Its_Own) {
  for (const TTurn_File_Kind Kind : {TTurn_File_Kind::Movement_Log, TTurn_File_Kind::Combat_File}) {
    const TTurn_File File{Kind, std::string()};
    const std::string Target = Turn_File_Path(Game_File, File);
    std::error_code Ignored;
    if (Carries(Carried, Kind)) {
      // A copy that failed leaves no file: better none than another turn's.
      if (!Copy_Whole_File(Turn_File_Path(Loaded, File), Target)) std::filesystem::remove(Disk_Path(Target), Ignored);
    } else if (!Left_Are_Its_Own && File_Exists(Target)) {
      std::filesystem::remove(Disk_Path(Target), Ignored);
    }
  }
}

}  // namespace

bool Go_On_From_Loaded(const std::string& Loaded) {
  const TTurn_File_State State = Turn_File_State();
  if (Same_Game_File(Loaded, State.Game_File)) return true;
  const TTurn_Ids Turn = Loaded_Turn_Ids();
  const std::string& Game_File = State.Game_File;
  const std::vector<TTurn_File> Carried = Saved_Turn_Files(Loaded);
  if (Holds_Turn(State, Turn)) {
    // Nothing else is written: the history goes beside the turn file, where
    // the players' turn and the next turn's reloads take it from.
    Take_History_Up_To(Loaded, Carried, State, Turn);
    Save_History_Files(Game_File);
    return true;
  }
  std::string Kept;
  if (State.Exists && !Keep_Turn(Game_File, State.Readable ? State.Held.Date : Turn.Date, Kept)) {
    Show_Ok_Message(Save_Error_Title, "Unable to keep the game's file " + Quoted_Disk_Name(Game_File) + " as \"" +
                                          Shown_Path(Kept) + "\": the game's file is as it was, and the game "
                                          "does not go on.");
    return false;
  }
  // With no turn file, the files of a turn left beside its name are kept
  // before the save takes their place; a movement log and combat file of
  // the very turn loaded stay where they are.
  const bool Left_Are_Its_Own = !State.Exists && !Carries(Carried, TTurn_File_Kind::Movement_Log) &&
                                Left_Files_Are_Of(Loaded, Turn, Game_File);
  std::vector<TTurn_File> Left;
  if (!State.Exists)
    for (const TTurn_File& File : Saved_Turn_Files(Game_File))
      if (!(Left_Are_Its_Own && Is_Own_Turn_File(File))) Left.push_back(File);
  if (!Left.empty()) {
    int32_t Stardate = 0;
    const std::string Log = Turn_File_Path(Game_File, {TTurn_File_Kind::Movement_Log, std::string()});
    const int32_t Date = Carries(Left, TTurn_File_Kind::Movement_Log) && Read_Phase_Log_Stardate(Log, Stardate)
                             ? Stardate + Game_Date_Step
                             : Turn.Date;
    const std::string Folder = Kept_Folder();
    Kept = Free_Kept_Name(Folder, Date);
    if (!Create_Folder(Folder) || !Keep_Turn_Files(Game_File, Left, Kept)) {
      Show_Ok_Message(Save_Error_Title, "Unable to keep the files of a turn beside " + Quoted_Disk_Name(Game_File) +
                                            " in \"" + Shown_Path(Folder) + "\": the game does not go on.");
      return false;
    }
  }
  Take_History_Up_To(Loaded, Carried, State, Turn);
  std::string Name = Game_File;
  if (!Save_Game(false, false, Name, true)) {
    Show_Ok_Message(Save_Error_Title, "The game you loaded was not saved as " + Quoted_Disk_Name(Game_File) +
                                          ": the game's file is as it was, and the game does not go on.");
    return false;
  }
  // The turn kept took its movement log and combat file along.
  Take_Own_Turn_Files(Loaded, Carried, Game_File, Left_Are_Its_Own);
  if (State.Exists)
    Show_Ok_Message(Kept_Title, "The game's former file " + Quoted_Disk_Name(Game_File) + " (" +
                                    Held_Text(State, Turn) + ") is kept as \"" + Shown_Path(Kept) + "\".");
  else if (!Left.empty())
    Show_Ok_Message(Kept_Title, "The files of a turn left beside the missing game file " +
                                    Quoted_Disk_Name(Game_File) + " are kept in \"" + Shown_Path(Kept_Folder()) +
                                    "\" under the name \"" + Save_Copy_Base(Kept) + "\".");
  return true;
}

bool Loaded_Game_Becomes_Game_File(const std::string& Loaded) {
  return (!Loaded_Game_Needs_Question(Loaded) || Ask_Continue_From_Loaded(Loaded)) && Go_On_From_Loaded(Loaded);
}

bool Keep_Other_Games_Turn_File() {
  const int32_t Own_Id = Game_Options().Game_Id;
  const TTurn_File_State State = Turn_File_State();
  if (Own_Id == 0 || !State.Exists || (State.Readable && State.Held.Game_Id == Own_Id)) return true;
  const std::string& File_Name = State.Game_File;
  const std::string Held = Held_Text(State, Loaded_Turn_Ids());
  std::string Kept;
  if (!Keep_Turn(File_Name, State.Readable ? State.Held.Date : Game_Date, Kept)) {
    Show_Ok_Message(Save_Error_Title, "Unable to keep the file " + Quoted_Disk_Name(File_Name) + " (" + Held +
                                          ") as \"" + Shown_Path(Kept) + "\": it is as it was, and this game "
                                          "was not saved.");
    return false;
  }
  std::error_code Ignored;
  for (const TTurn_File& File : Saved_Turn_Files(File_Name))
    std::filesystem::remove(Disk_Path(Turn_File_Path(File_Name, File)), Ignored);
  Show_Ok_Message(Kept_Title, "The file " + Quoted_Disk_Name(File_Name) + " held " + Held + ": it is kept as \"" +
                                  Shown_Path(Kept) + "\", and this game is saved in its place.");
  return true;
}
