#include "turns/HistoryFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "platform/Files.h"
#include "turns/GameFileNames.h"

namespace fs = std::filesystem;

namespace {

// Log categories the events file reports from the player's own log.
enum : uint8_t {
  Category_Empire_Destroyed = 21,
  Category_Contact_Established = 34,
  Category_Contact_Lost = 35,
};

// Where the date stands in a line: the stats file's after the empire, the
// events file's first.
constexpr size_t Stats_Date_First = 5;
constexpr size_t Date_Width = 8;

// Message types that make history.
enum : uint8_t {
  Message_Accept_Treaty = 3,
  Message_Break_Treaty = 6,
  Message_Declare_War = 7,
};

// Each run keeps its history in a folder of its own below the history
// folder: two games hosted at once from one program folder must not empty or
// copy out each other's files. A run holds an exclusive lock on
// "<its folder>.lock" beside the folder while it lives, and a run removes
// another's folder only once it has taken that lock itself: a program folder
// shared by two machines or containers says nothing through process ids.
// As with the game's lock, the holder removes the file before it lets go.
struct THeld_Run_Folder {
  pid_t Holder = 0;
  std::string Name;       // "run_<pid>", or "run_<pid>_<n>" while another holds that
  std::string Folder;     // on disk
  std::string Lock_File;  // on disk
  int Handle = -1;
};

// The run folders this process holds, by the history folder they lie in
// (a test moves the program folder around).
std::map<std::string, THeld_Run_Folder>& Held_Run_Folders() {
  static std::map<std::string, THeld_Run_Folder> Folders;
  return Folders;
}

// Another run with this process's id holding its folder is one of another
// machine; a few names further on are plenty.
constexpr int32_t Max_Run_Folder_Names = 20;
constexpr int32_t Run_Lock_Attempts = 100;

// An exclusive lock of the file at Path, made when missing: its handle, or
// -1 when another holds it or it cannot be had.
int Take_Run_Folder_Lock(const std::string& Path) {
  // Each try fails only when the holder before removed the file between
  // this run's opening and locking it.
  for (int32_t Attempt = 0; Attempt < Run_Lock_Attempts; ++Attempt) {
    const int Handle = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (Handle < 0) return -1;
    if (flock(Handle, LOCK_EX | LOCK_NB) != 0) {
      close(Handle);
      return -1;
    }
    // The lock counts only on the file still at the path.
    struct stat Locked {}, At_Path {};
    if (fstat(Handle, &Locked) == 0 && stat(Path.c_str(), &At_Path) == 0 && Locked.st_dev == At_Path.st_dev &&
        Locked.st_ino == At_Path.st_ino)
      return Handle;
    close(Handle);
  }
  return -1;
}

// Removes a run folder whose lock is held, then its lock file, then lets go.
void Remove_Locked_Run_Folder(const std::string& Folder, const std::string& Lock_File, int Handle) {
  std::error_code Ec;
  fs::remove_all(Folder, Ec);
  unlink(Lock_File.c_str());
  close(Handle);
}

std::string Held_Key(const std::string& Shared) {
  return std::to_string(static_cast<long>(getpid())) + "|" + Shared;
}

// Every way out of the process that runs exit handlers removes the folders
// it holds; a forked child that exits leaves its parent's alone.
void Remove_Held_Run_Folders() {
  auto& Held = Held_Run_Folders();
  for (auto It = Held.begin(); It != Held.end();) {
    if (It->second.Holder != getpid()) {
      ++It;
      continue;
    }
    Remove_Locked_Run_Folder(It->second.Folder, It->second.Lock_File, It->second.Handle);
    It = Held.erase(It);
  }
}

std::string Shared_History_Folder() {
  return Path_Settings ? Path_Settings->Get_History_Folder() : Program_Folder + "history\\";
}

std::string Shared_On_Disk(const std::string& Shared) {
  std::error_code Ec;
  return fs::absolute(Disk_Path(Shared), Ec).lexically_normal().string();
}

// This run's folder below the history folder (on disk), taken and held on
// first use; null when no name can be had.
const THeld_Run_Folder* Hold_Run_Folder(const std::string& Shared) {
  static const bool Registered = [] {
    Held_Run_Folders();  // built before the handler that reads it is registered
    return std::atexit(Remove_Held_Run_Folders) == 0;
  }();
  (void)Registered;
  const std::string Key = Held_Key(Shared);
  auto& Held = Held_Run_Folders();
  if (const auto It = Held.find(Key); It != Held.end()) return &It->second;
  std::error_code Ec;
  fs::create_directories(Shared, Ec);
  const std::string Base = "run_" + std::to_string(static_cast<long>(getpid()));
  for (int32_t N = 1; N <= Max_Run_Folder_Names; ++N) {
    const std::string Name = N == 1 ? Base : Base + "_" + std::to_string(N);
    const std::string Folder = (fs::path(Shared) / Name).string();
    const int Handle = Take_Run_Folder_Lock(Folder + ".lock");
    if (Handle < 0) continue;
    // A killed run with the same process id may have left its files here:
    // nobody holds them now, and this run starts with none.
    fs::remove_all(Folder, Ec);
    return &(Held[Key] = {getpid(), Name, Folder, Folder + ".lock", Handle});
  }
  return nullptr;
}

std::string History_Folder() {
  std::string Shared = Program_Folder + "history\\";
  std::string Folder = Shared + "run_" + std::to_string(static_cast<long>(getpid())) + "\\";
  try {
    if (Path_Settings) Shared = Path_Settings->Get_History_Folder();
    if (const THeld_Run_Folder* Held = Hold_Run_Folder(Shared_On_Disk(Shared))) {
      Folder = Shared + Held->Name + "\\";
      std::error_code Ec;
      fs::create_directories(Held->Folder, Ec);
    }
  } catch (const Exception&) {
    // No folder to work in: the writers report it when they cannot write.
  }
  return Folder;
}

std::string Number_Right_Aligned(int64_t Value, size_t Width) {
  std::string Text = std::to_string(Value);
  if (Text.size() < Width) Text.insert(0, Width - Text.size(), ' ');
  return Text;
}

std::string Padded(std::string Text, size_t Width) {
  if (Text.size() < Width) Text.append(Width - Text.size(), ' ');
  return Text;
}

bool Parse_Integer(const std::string& Text, int64_t& Value) {
  const std::string Trimmed = Trim_Blanks(Text);
  if (Trimmed.empty()) return false;
  size_t I = Trimmed[0] == '-' ? 1 : 0;
  if (I == Trimmed.size() || Trimmed.size() > 12) return false;
  for (; I < Trimmed.size(); ++I)
    if (Trimmed[I] < '0' || Trimmed[I] > '9') return false;
  Value = std::stoll(Trimmed);
  return true;
}

// Writes through a temporary file: an append that fails leaves the old file.
void Write_Text(const std::string& Path, const std::string& Text, bool Append) {
  TStream_Writer Writer(Path, Append && File_Exists(Path));
  Writer.Write_Bytes(Text.data(), Text.size());
  Writer.Close();
}

// The date in a history line's fixed columns (Width wide from First).
bool Line_Date(const std::string& Line, size_t First, size_t Width, int64_t& Date) {
  return Line.size() >= First + Width && Parse_Integer(Line.substr(First, Width), Date);
}

// Drops the lines of a history file dated From or later: a turn processed
// again from an earlier game file (a roll-back) writes them anew.
void Drop_Lines_From(const std::string& Path, size_t Date_First, size_t Date_Width, int64_t From) {
  std::vector<std::string> Lines;
  if (!Read_Text_Lines(Path, Lines)) return;
  std::string Kept;
  bool Dropped = false;
  for (const std::string& Line : Lines) {
    int64_t Date = 0;
    if (Line_Date(Line, Date_First, Date_Width, Date) && Date >= From) {
      Dropped = true;
      continue;
    }
    Kept += Line + "\n";
  }
  if (Dropped) Write_Text(Path, Kept, false);
}

// The regular files of a folder, at most Max_History_Folder_Entries entries
// looked at.
std::vector<fs::path> Folder_Files(const std::string& Folder) {
  std::vector<fs::path> Files;
  std::error_code Ec;
  fs::directory_iterator It(Disk_Path(Folder), Ec);
  size_t Looked_At = 0;
  for (; !Ec && It != fs::directory_iterator() && Looked_At < Max_History_Folder_Entries; It.increment(Ec)) {
    ++Looked_At;
    std::error_code Type_Ec;
    if (It->is_regular_file(Type_Ec)) Files.push_back(It->path());
  }
  return Files;
}

// The event a log entry gives the player's history; empty for none.
std::string Event_Text(const TLog_Entry& Entry, bool Own_Log, uint8_t Player, uint8_t& Other) {
  if (Entry.Category == Log_Category_Politics_Message) {
    const TPolitics_Message_Values* Message = Entry.Get_Politics_Message();
    if (!Message || (!Own_Log && Message->Sender != Player)) return "";
    Other = Message->Sender == Player ? Message->Receiver : Message->Sender;
    switch (Message->Message_Type) {
      case Message_Accept_Treaty: return Get_Treaty_Name(Message->Treaty) + " established.";
      case Message_Break_Treaty: return "Treaty broken.";
      case Message_Declare_War: return "War breaks out.";
      default: return "";
    }
  }
  if (!Own_Log) return "";
  Other = Entry.Other_Player;
  switch (Entry.Category) {
    case Category_Empire_Destroyed: return "Empire destroyed.";
    case Category_Contact_Established: return "Contact established.";
    case Category_Contact_Lost: return "Contact lost.";
    default: return "";
  }
}

std::string One_Line(const std::string& Text) {
  std::string Line;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\r' || Text[I] == '\n') {
      if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
      Line += ' ';
    } else {
      Line += Text[I];
    }
  }
  return Line;
}

}  // namespace

std::string History_Stats_File(uint8_t Player) { return History_Folder() + History_File_Name(Player, THistory_File::Stats); }
std::string History_Events_File(uint8_t Player) {
  return History_Folder() + History_File_Name(Player, THistory_File::Events);
}
std::string History_Log_File(uint8_t Player) { return History_Folder() + History_File_Name(Player, THistory_File::Log); }

std::string History_Stats_Line(const Score_Record& Record) {
  std::string Line = Number_Right_Aligned(Record.Player, Stats_Date_First) + Number_Right_Aligned(Game_Date, Date_Width);
  for (int32_t Value : {Record.Score, Record.Resources, Record.Research_Points, Record.Intelligence_Points,
                        Record.Tech_Levels, Record.Systems, Record.Planets, Record.Population, Record.Units,
                        Record.Ships, Record.Bases})
    Line += Number_Right_Aligned(Value, 12);
  return Line;
}

std::string History_Event_Line(int32_t Stardate, uint8_t Other_Empire, const std::string& Text) {
  return Number_Right_Aligned(Stardate, Date_Width) + Number_Right_Aligned(Other_Empire, 5) + Number_Right_Aligned(0, 5) + Number_Right_Aligned(0, 5) +
         " " + Text;
}

// --- writers ---------------------------------------------------------------------------------

void Append_History_Stats(uint8_t Player) {
  std::array<Score_Record, Max_Empires + 1> Records{};
  for (Score_Record& Record : Records) Clear_Score_Record(Record);
  std::array<bool, Max_Empires + 1> Shown{};
  if (Is_Empire_Number(Player)) Shown[Player] = true;
  for (uint8_t Other = 1; Other <= Empire_Count && Other <= Max_Empires; ++Other)
    if (Other != Player && Can_See_Score(Player, Other)) Shown[Other] = true;
  Compute_Empire_Scores(Shown, Records);
  std::string Text;
  for (uint8_t E = 1; E <= Max_Empires; ++E)
    if (Records[E].Player != 0) Text += History_Stats_Line(Records[E]) + "\n";
  const std::string File = History_Stats_File(Player);
  Drop_Lines_From(File, Stats_Date_First, Date_Width, Game_Date);
  Write_Text(File, Text, true);
}

void Append_History_Events(uint8_t Player) {
  std::string Text;
  for (uint8_t E = 1; E <= Empire_Count && E <= Max_Empires; ++E) {
    const TEmpire* Empire = Empires()[E];
    if (!Empire || !Empire->Log) continue;
    const bool Own_Log = E == Player;
    for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I) {
      const TLog_Entry& Entry = *Empire->Log->Get_Entry(I);
      if (Entry.Date != Game_Date - 1) continue;
      uint8_t Other = 0;
      const std::string Event = Event_Text(Entry, Own_Log, Player, Other);
      if (!Event.empty()) Text += History_Event_Line(Entry.Date, Other, Event) + "\n";
    }
  }
  const std::string File = History_Events_File(Player);
  Drop_Lines_From(File, 0, Date_Width, Game_Date - 1);
  if (!Text.empty()) Write_Text(File, Text, true);
}

void Append_History_Log(uint8_t Player) {
  if (!Current_Game_Settings().Create_Log_Text_Files_For_Players) return;
  const TEmpire* Empire = Empires()[Player];
  if (!Empire || !Empire->Log || Empire->Log->Get_Count() == 0) return;
  std::string Text = "Date     Header                                   Text\n" + std::string(78, '-') + "\n";
  for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I) {
    const TLog_Entry& Entry = *Empire->Log->Get_Entry(I);
    Text += Padded(Tenths_Text(Entry.Date), 9) + Padded(Entry.Title, 40) + One_Line(Entry.Text) + " \n";
  }
  try {
    Write_Text(History_Log_File(Player), Text, false);
  } catch (const Exception&) {
    // A copy for the player to read: the turn goes on without it.
  }
}

// --- readers ---------------------------------------------------------------------------------

void Read_History_Stats(uint8_t Player, THistory_Stats_Table& Table, int32_t& Turn_Count) {
  for (auto& Row : Table)
    for (Score_Record& Record : Row) Clear_Score_Record(Record);
  Turn_Count = 0;
  std::vector<std::string> Lines;
  if (!Read_Text_Lines(History_Stats_File(Player), Lines)) return;

  int64_t Turns_Read = 0;  // all turns of the file; the slots take the last 50
  int32_t Slot = 0;
  int32_t Previous_Empire = 0;
  for (const std::string& Line : Lines) {
    // Empire, date and the eleven values, separated by blanks.
    std::array<int64_t, 13> Values{};
    size_t Count = 0;
    size_t At = 0;
    bool Good = true;
    while (Good && At < Line.size()) {
      const size_t Start = Line.find_first_not_of(' ', At);
      if (Start == std::string::npos) break;
      const size_t End = std::min(Line.find(' ', Start), Line.size());
      if (Count == Values.size() || !Parse_Integer(Line.substr(Start, End - Start), Values[Count])) Good = false;
      ++Count;
      At = End;
    }
    if (!Good || Count != Values.size() || !Is_Empire_Number(static_cast<int32_t>(Values[0]))) continue;
    const int32_t Empire = static_cast<int32_t>(Values[0]);
    if (Turns_Read == 0 || Empire <= Previous_Empire) {
      ++Turns_Read;
      Slot = Slot % History_Turn_Slots + 1;
      for (size_t E = 1; E < Table.size(); ++E) Clear_Score_Record(Table[E][static_cast<size_t>(Slot)]);
    }
    Previous_Empire = Empire;
    Score_Record& Record = Table[static_cast<size_t>(Empire)][static_cast<size_t>(Slot)];
    Record.Player = static_cast<uint8_t>(Empire);
    Record.Date = static_cast<int32_t>(Values[1]);
    int32_t* Fields[] = {&Record.Score, &Record.Resources, &Record.Research_Points, &Record.Intelligence_Points,
                         &Record.Tech_Levels, &Record.Systems, &Record.Planets, &Record.Population,
                         &Record.Units, &Record.Ships, &Record.Bases};
    for (size_t F = 0; F < 11; ++F) *Fields[F] = static_cast<int32_t>(Values[F + 2]);
  }
  Turn_Count = static_cast<int32_t>(std::min<int64_t>(Turns_Read, History_Turn_Slots));
  if (Turns_Read <= History_Turn_Slots) return;
  // The ring is full: turn it so that the oldest turn kept is slot 1.
  for (size_t E = 1; E < Table.size(); ++E)
    std::rotate(Table[E].begin() + 1, Table[E].begin() + 1 + Slot % History_Turn_Slots, Table[E].end());
}

void Read_History_Events(uint8_t Player, THistory_Events& Events) {
  Events = THistory_Events();
  std::vector<std::string> Lines;
  if (!Read_Text_Lines(History_Events_File(Player), Lines)) return;
  for (const std::string& Line : Lines) {
    // Fixed columns: stardate 8, other empire 5, two zeros 5 each, a blank.
    if (Line.size() < 23) continue;
    int64_t Date = 0, Other = 0, First = 0, Second = 0;
    if (!Parse_Integer(Line.substr(0, 8), Date) || !Parse_Integer(Line.substr(8, 5), Other) ||
        !Parse_Integer(Line.substr(13, 5), First) || !Parse_Integer(Line.substr(18, 5), Second))
      continue;
    if (Date < INT32_MIN || Date > INT32_MAX || Other < 0 || Other > 255 || First < 0 || First > 255 ||
        Second < 0 || Second > 255)
      continue;
    Events.Stardates.push_back(static_cast<int32_t>(Date));
    Events.Other_Empires.push_back(static_cast<uint8_t>(Other));
    Events.Texts.push_back(Line.size() > 24 ? Line.substr(24) : std::string());
    Events.Reserved_1.push_back(static_cast<uint8_t>(First));
    Events.Reserved_2.push_back(static_cast<uint8_t>(Second));
  }
}

// --- copies with a save ------------------------------------------------------------------------

bool Is_History_File_Name(const std::string& Lower_Name) {
  return Lower_Name.size() > 8 && Lower_Name.rfind("plr_", 0) == 0 &&
         Lower_Name.compare(Lower_Name.size() - 4, 4, ".txt") == 0;
}

void Save_History_Files(const std::string& Save_Name) {
  if (Save_Copy_Base(Save_Name).empty()) return;
  for (const fs::path& File : Folder_Files(Save_Copy_Folder(Save_Name))) {
    if (!Is_History_File_Name(Lower_Case(Save_Copy_Of(Save_Name, File.filename().string())))) continue;
    std::error_code Ec;
    fs::remove(File, Ec);
  }
  for (const fs::path& File : Folder_Files(History_Folder())) {
    std::error_code Ec;
    fs::copy_file(File, Disk_Path(Save_Copy_File(Save_Name, File.filename().string())),
                  fs::copy_options::overwrite_existing, Ec);
  }
}

void Load_History_Files(const std::string& Save_Name) {
  Clear_History_Folder();
  const fs::path To = Disk_Path(History_Folder());
  for (const fs::path& File : Folder_Files(Save_Copy_Folder(Save_Name))) {
    const std::string Name = Save_Copy_Of(Save_Name, File.filename().string());
    if (!Is_History_File_Name(Lower_Case(Name))) continue;
    std::error_code Ec;
    fs::copy_file(File, To / Name, fs::copy_options::overwrite_existing, Ec);
  }
}

void Clear_History_Folder() {
  for (const fs::path& File : Folder_Files(History_Folder())) {
    std::error_code Ec;
    fs::remove(File, Ec);
  }
}

void Clear_History() { Clear_History_Folder(); }

void Trim_History_To_Turn(int32_t Date, bool Drop_Logs) {
  for (const fs::path& File : Folder_Files(History_Folder())) {
    const std::string Lower = Lower_Case(File.filename().string());
    if (!Is_History_File_Name(Lower)) continue;
    const std::string Path = History_Folder() + File.filename().string();
    if (Lower.size() > 10 && Lower.compare(Lower.size() - 10, 10, "_stats.txt") == 0) {
      Drop_Lines_From(Path, Stats_Date_First, Date_Width, static_cast<int64_t>(Date) + 1);
    } else if (Lower.size() > 11 && Lower.compare(Lower.size() - 11, 11, "_events.txt") == 0) {
      Drop_Lines_From(Path, 0, Date_Width, Date);
    } else if (Drop_Logs) {
      std::error_code Ec;
      fs::remove(File, Ec);
    }
  }
}

std::string Run_History_Folder_Name() {
  try {
    const auto& Held = Held_Run_Folders();
    if (const auto It = Held.find(Held_Key(Shared_On_Disk(Shared_History_Folder()))); It != Held.end())
      return It->second.Name;
  } catch (const Exception&) {
    // No history folder: the plain name.
  }
  return "run_" + std::to_string(static_cast<long>(getpid()));
}

namespace {

// "run_" + a process id, or that + "_" + a number.
bool Is_Run_Folder_Name(const std::string& Name) {
  const std::string Prefix = "run_";
  if (Name.size() <= Prefix.size() || Name.size() > Prefix.size() + 20 || Name.rfind(Prefix, 0) != 0) return false;
  bool Separated = false, Digit_Before = false;
  for (size_t I = Prefix.size(); I < Name.size(); ++I) {
    if (Name[I] == '_' && Digit_Before && !Separated) {
      Separated = true;
      Digit_Before = false;
    } else if (Name[I] >= '0' && Name[I] <= '9') {
      Digit_Before = true;
    } else {
      return false;
    }
  }
  return Digit_Before;
}

}  // namespace

void Remove_Run_History_Folder() {
  try {
    const std::string Shared = Shared_History_Folder();
    const std::string On_Disk = Shared_On_Disk(Shared);
    auto& Held = Held_Run_Folders();
    if (const auto Own = Held.find(Held_Key(On_Disk)); Own != Held.end()) {
      Remove_Locked_Run_Folder(Own->second.Folder, Own->second.Lock_File, Own->second.Handle);
      Held.erase(Own);
    }
    // A run that was killed could not remove its own folder: whichever run
    // ends next does, once it can take that folder's lock. A live run's
    // lock, on this machine or another, keeps its folder.
    std::set<std::string> Names;
    for (const std::string& Name : List_Sub_Folders(Shared, Max_History_Folder_Entries))
      if (Is_Run_Folder_Name(Name)) Names.insert(Name);
    // A lock file whose folder is gone, of a run killed in between.
    for (const fs::path& File : Folder_Files(Shared)) {
      const std::string Name = File.filename().string();
      if (Name.size() > 5 && Name.compare(Name.size() - 5, 5, ".lock") == 0 &&
          Is_Run_Folder_Name(Name.substr(0, Name.size() - 5)))
        Names.insert(Name.substr(0, Name.size() - 5));
    }
    for (const std::string& Name : Names) {
      const std::string Folder = (fs::path(On_Disk) / Name).string();
      const int Handle = Take_Run_Folder_Lock(Folder + ".lock");
      if (Handle >= 0) Remove_Locked_Run_Folder(Folder, Folder + ".lock", Handle);
    }
  } catch (const Exception&) {
    // There is no history folder to clear.
  }
}
