#include "turns/GameFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "combat/CmbtRepl.h"
#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/Fleets.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/MemoryStream.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitLaunching.h"
#include "platform/Files.h"
#include "turns/ContinueFromLoaded.h"
#include "turns/EndTurn.h"
#include "turns/HistoryFiles.h"
#include "turns/PlayerChanges.h"
#include "turns/RandomEvents.h"

namespace {

std::string Last_Error;
bool Last_Load_Autosave = false;
bool Last_Load_Per_Player = false;

// Oldest versions that carry a field.
constexpr const char* Summary_Version = "0.47";
constexpr const char* Turn_Counter_Version = "0.52";
constexpr const char* Player_Changes_Ids_Version = "1.72";

constexpr int32_t Player_Changes_Random_Limit = 999999999;

constexpr int32_t Summary_Empire_Width = 129;

std::string Folder_Part(const std::string& Path) {
  return Path.substr(0, Path.size() - File_Name_Part(Path).size());
}

// Only the file name changes case: the folders are this machine's own and are
// used as they stand.
std::string Upper_Case_Name(const std::string& Path) { return Folder_Part(Path) + Upper_Case(File_Name_Part(Path)); }
std::string Lower_Case_Name(const std::string& Path) { return Folder_Part(Path) + Lower_Case(File_Name_Part(Path)); }

// The file a game name loads: the name as given when that file exists, else
// the upper-cased name, else any file matching it case-blind. A game saved
// under a name is thus found again under it, even beside a file whose name
// differs only in case.
std::string Game_File_To_Load(const std::string& Name) {
  if (File_Exists_As_Written(Name)) return Name;
  return Upper_Case_Name(Name);
}

std::string Quoted(const std::string& Name) { return "\"" + Shown_Path(Name) + "\"."; }

// Right-aligned in Width; longer texts are cut by Write_Chars.
std::string Right_Aligned(const std::string& Text, size_t Width) {
  return Text.size() >= Width ? Text : std::string(Width - Text.size(), ' ') + Text;
}
std::string Right_Aligned(int32_t Number, size_t Width) { return Right_Aligned(std::to_string(Number), Width); }

void Report(const char* Title, const std::string& Text, const std::string& Name, const std::string& Why, bool Quiet) {
  Last_Error = Why.empty() ? "failed" : Why;
  if (!Quiet) Show_Message_Box(Title, Text + Quoted(Name), Message_Kind_Error);
}

// Clears World_Busy on every way out of a read.
class TBusy_World {
public:
  TBusy_World() { World_Busy = true; }
  ~TBusy_World() { World_Busy = false; }
  TBusy_World(const TBusy_World&) = delete;
  TBusy_World& operator=(const TBusy_World&) = delete;
};

void Require(bool Done, const std::string& What, const std::string& Detail = std::string()) {
  if (!Done) throw EReadError(Detail.empty() ? What : What + ": " + Detail);
}

void Require_Written(bool Done, const std::string& What) {
  if (!Done) throw EWriteError(What + " could not be written");
}

// The wait cursor for the time of a file operation, restored on every way
// out; an operation inside another leaves it to the outer one.
class TWait_Cursor {
public:
  TWait_Cursor() {
    if (Depth++ == 0) Link_Of(&TEnd_Turn_Display::Set_Wait_Cursor)(true);
  }
  ~TWait_Cursor() {
    if (--Depth == 0) Link_Of(&TEnd_Turn_Display::Set_Wait_Cursor)(false);
  }
  TWait_Cursor(const TWait_Cursor&) = delete;
  TWait_Cursor& operator=(const TWait_Cursor&) = delete;

private:
  static inline int32_t Depth = 0;
};

// Writes a whole file; any failure leaves the old file as it was.
bool Write_File(const std::string& Path, const char* Text, const std::string& Shown_Name,
                const std::function<void(TStream_Writer&)>& Body) {
  const TWait_Cursor Wait;
  try {
    TStream_Writer Writer(Path);
    Write_Scramble_Header(Writer);
    Write_String(Writer, Current_File_Version);
    Body(Writer);
    End_Scramble_Write(Writer);
    Writer.Close();
    Last_Error.clear();
    return true;
  } catch (const std::exception& E) {
    Report(Save_Error_Title, Text, Shown_Name, E.what(), false);
    return false;
  }
}

// The state a load may replace, kept in memory in the stream form, so a read
// that fails part-way can put it back. Its stream uses a table of its own:
// the shared scramble state and the game's random draws stay untouched.
class TWorld_Snapshot {
public:
  // A world that cannot be written (a record that refuses) gives no snapshot:
  // the load then goes ahead without a way back, as before snapshots.
  TWorld_Snapshot(const std::function<void(TStream_Writer&)>& Write, std::function<void(TStream_Reader&)> Read)
      : Reader_Of(std::move(Read)) {
    try {
      Bytes = Write_Memory_Stream(Write);
      Taken = true;
    } catch (const std::exception&) {
      Taken = false;
    }
  }
  void Restore() const {
    if (!Taken) return;
    try {
      Read_Memory_Stream(Bytes, Reader_Of);
    } catch (const std::exception&) {
      // The snapshot was written by this build a moment ago; nothing to do
      // but keep going with what was read back.
    }
  }

private:
  std::function<void(TStream_Reader&)> Reader_Of;
  std::vector<uint8_t> Bytes;
  bool Taken = false;
};

// Reads the file's version into File_Version and then its Body; the
// scramble ends however the body ends.
void Read_Scrambled(TStream_Reader& Reader, const std::function<void(TStream_Reader&)>& Body) {
  Read_Scramble_Header(Reader);
  try {
    File_Version = Read_String(Reader);
    Body(Reader);
  } catch (...) {
    End_Scramble_Read(Reader);
    throw;
  }
  End_Scramble_Read(Reader);
}

// Reads a whole file into the world; on failure the snapshot goes back in.
bool Read_File(const std::string& Path, const char* Text, const std::string& Shown_Name, bool Quiet,
               const std::function<void()>& Restore, const std::function<void(TStream_Reader&)>& Body) {
  const TWait_Cursor Wait;
  TBusy_World Busy;
  bool Body_Started = false;
  try {
    TStream_Reader Reader(TStream_Reader::Load_File(Path));
    Read_Scrambled(Reader, [&](TStream_Reader& File_Reader) {
      Body_Started = true;
      Body(File_Reader);
    });
    Last_Error.clear();
    return true;
  } catch (const std::exception& E) {
    if (Body_Started) Restore();
    Report(Load_Error_Title, Text, Shown_Name, E.what(), Quiet);
    return false;
  }
}

// --- the parts of each file ------------------------------------------------------------------

void Write_Map_Body(TStream_Writer& Writer, bool Map_Only) {
  Require_Written(System_List().Write_To_Stream(Writer, Map_Only, false), "system list");
  Require_Written(Space_Object_List().Write_To_Stream(Writer, Map_Only, false), "registry");
}

void Read_Map_Body(TStream_Reader& Reader, bool Map_Only) {
  Space_Object_List().Clear();
  Require(System_List().Read_From_Stream(Reader, Map_Only, false), "system list", System_List().Get_Read_Error());
  Require(Space_Object_List().Read_From_Stream(Reader, Map_Only, false), "registry",
          Space_Object_List().Get_Read_Error());
}

// Fields 19 to 33 of a saved game: everything the game is. A snapshot
// leaves a fresh default password unhashed (see Load_Game).
void Write_Game_State(TStream_Writer& Writer, bool Snapshot = false) {
  Write_Byte(Writer, Empire_Count);
  Write_Longint(Writer, Game_Date);
  Write_Integer(Writer, Turn_Counter);
  Write_String(Writer, Current_File_Version);
  if (Snapshot)
    Game_Options().Write_Snapshot_To_Stream(Writer);
  else
    Game_Options().Write_To_Stream(Writer);
  Require_Written(Victory_Conditions().Write_To_Stream(Writer), "victory conditions");
  Require_Written(External_Events().Write_To_Stream(Writer), "pending events");
  Write_Byte(Writer, Current_System);
  Write_Byte(Writer, Current_Sector);
  Write_Byte(Writer, Current_Player);
  Write_Integer(Writer, Game_Random_Seed);
  Write_Scenario_State(Writer);
  Require_Written(System_List().Write_To_Stream(Writer, false, false), "system list");
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    const TEmpire* Empire = Empires()[Player];
    if (Empire == nullptr) throw EWriteError("empire " + std::to_string(Player) + " is missing");
    Require_Written(Empire->Write_To_Stream(Writer, false, false), "empire " + std::to_string(Player));
  }
  Vehicle_Designs.Write_To_Stream(Writer, false);
  Require_Written(Space_Object_List().Write_To_Stream(Writer, false, false), "registry");
  Write_Launch_Records(Writer);
}

uint8_t Read_Empire_Count(TStream_Reader& Reader) {
  const uint8_t Count = Read_Byte(Reader);
  Require(Count <= Max_Empires, "empire count " + std::to_string(Count));
  return Count;
}

void Read_Game_State(TStream_Reader& Reader) {
  Read_Game_State_Head(Reader);
  Game_Options().Read_From_Stream(Reader);
  Require(Victory_Conditions().Read_From_Stream(Reader), "victory conditions");
  Require(External_Events().Read_From_Stream(Reader), "pending events");
  Current_System = Read_Byte(Reader);
  Current_Sector = Read_Byte(Reader);
  Current_Player = Read_Byte(Reader);
  Game_Random_Seed = Read_Integer(Reader);
  Read_Scenario_State(Reader);
  Space_Object_List().Clear();
  Require(System_List().Read_From_Stream(Reader, false, false), "system list", System_List().Get_Read_Error());
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    TEmpire& Empire = Empires().Create(Player);
    Require(Empire.Read_From_Stream(Reader, false, false), "empire " + std::to_string(Player));
  }
  Load_Empire_Bitmaps();
  Vehicle_Designs.Read_From_Stream(Reader, false, nullptr, nullptr);
  Require(Space_Object_List().Read_From_Stream(Reader, false, false), "registry",
          Space_Object_List().Get_Read_Error());
  Require(Read_Launch_Records(Reader), "launch records");
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    TEmpire& Empire = *Empires()[Player];
    Empire.Construction_Queues->Refresh();
    Empire.Fleets->Update_Locations();
  }
}

void Write_Game_Summary(TStream_Writer& Writer) {
  const std::string Text = Game_Summary_Text();
  // Write_Chars takes at most 100 characters at a time.
  for (size_t At = 0; At < Text.size(); At += 100)
    Write_Chars(Writer, Text.substr(At, 100), static_cast<int32_t>(std::min<size_t>(100, Text.size() - At)));
}

void Skip_Chars(TStream_Reader& Reader, int64_t Count) {
  Reader.Check_Count(Count, 1);
  while (Count > 0) {
    const int32_t Part = static_cast<int32_t>(std::min<int64_t>(Count, 100));
    Read_Chars(Reader, Part);
    Count -= Part;
  }
}

void Skip_Game_Summary(TStream_Reader& Reader) {
  Skip_Chars(Reader, 6 + 6);
  const std::string Count_Text = Trim_Blanks(Read_Chars(Reader, 3));
  int32_t Count = 0;
  for (const char C : Count_Text) {
    Require(std::isdigit(static_cast<unsigned char>(C)) != 0, "summary empire count \"" + Count_Text + "\"");
    Count = Count * 10 + (C - '0');
  }
  Skip_Chars(Reader, 13 + 20 + 3);
  Skip_Chars(Reader, static_cast<int64_t>(Count) * Summary_Empire_Width);
}

bool Copy_Combat_Replays() {
  return Game_Options().Turn_Based_Movement && Game_Settings != nullptr && Game_Settings->Create_Combat_Replay;
}

}  // namespace

// --- saved games -------------------------------------------------------------------------------

TGame_File_Head Read_Game_File_Head(TStream_Reader& Reader) {
  TGame_File_Head Head;
  if (File_Version_At_Least(Summary_Version)) Skip_Game_Summary(Reader);
  Read_Boolean(Reader);
  Read_Boolean(Reader);
  Head.Autosave = Read_Boolean(Reader);
  Head.Empire_Count = Read_Empire_Count(Reader);
  Read_Byte(Reader);
  Head.Date = Read_Longint(Reader);
  Read_String(Reader);
  Head.Per_Player = Read_Boolean(Reader);
  for (uint8_t Player = 1; Player <= Head.Empire_Count; ++Player)
    for (int32_t Text = 0; Text < 3; ++Text) Read_String(Reader);
  return Head;
}

void Read_Game_State_Head(TStream_Reader& Reader) {
  Empire_Count = Read_Empire_Count(Reader);
  Game_Date = Read_Longint(Reader);
  if (File_Version_At_Least(Turn_Counter_Version)) Turn_Counter = Read_Integer(Reader);
  Read_String(Reader);
}

// A saved game's summary, names and options lie well within this many
// bytes at its head.
static constexpr std::streamsize Saved_Game_Head_Bytes = 1024 * 1024;

bool Read_Saved_Turn_Ids(const std::string& File, TTurn_Ids& Turn) {
  std::ifstream In(Disk_Path(File), std::ios::binary);
  if (!In) return false;
  std::vector<uint8_t> Head(static_cast<size_t>(Saved_Game_Head_Bytes));
  In.read(reinterpret_cast<char*>(Head.data()), Saved_Game_Head_Bytes);
  Head.resize(static_cast<size_t>(In.gcount()));
  const std::string Version = File_Version;
  const uint8_t Count = Empire_Count;
  const int32_t Date = Game_Date;
  const int32_t Counter = Turn_Counter;
  bool Read = false;
  try {
    TStream_Reader Reader(std::move(Head));
    Read_Scrambled(Reader, [&](TStream_Reader& Head_Reader) {
      Read_Game_File_Head(Head_Reader);
      Read_Game_State_Head(Head_Reader);
      TGame_Options Options;
      Options.Read_From_Stream(Head_Reader);
      Turn = {Game_Date, Options.Game_Id, Options.Turn_Id};
      Read = true;
    });
  } catch (const std::exception&) {
    Read = false;
  }
  File_Version = Version;
  Empire_Count = Count;
  Game_Date = Date;
  Turn_Counter = Counter;
  return Read;
}

bool Read_Saved_Game_Id(const std::string& File, int32_t& Game_Id) {
  TTurn_Ids Turn;
  if (!Read_Saved_Turn_Ids(File, Turn)) return false;
  Game_Id = Turn.Game_Id;
  return true;
}

bool Same_Game_File(const std::string& Name, const std::string& Other) {
  std::error_code Ec;
  const bool Same =
      std::filesystem::equivalent(Disk_Path(Game_File_To_Load(Name)), Disk_Path(Game_File_To_Load(Other)), Ec);
  return Same && !Ec;
}

std::string Game_Summary_Text() {
  std::string Text;
  const auto Field = [&Text](const std::string& Value, size_t Width) {
    std::string Cut = Value.substr(0, std::min(Value.size(), Width));
    Text += Cut + std::string(Width - Cut.size(), '\0');
  };
  Field(Right_Aligned(Current_File_Version, 6), 6);
  Field(Right_Aligned(Game_Date, 6), 6);
  Field(Right_Aligned(Empire_Count, 3), 3);
  Field(Game_Options().Simultaneous_Movement ? "Simultaneous " : "Turn Based   ", 13);
  Field(Game_Options().Play_Style == 1 ? "Same Machine        " : "Different Machines  ", 20);
  Field(Right_Aligned(Count_Human_Players(), 3), 3);
  for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
    const TEmpire* Empire = Empires()[Player];
    Field(Right_Aligned(Player, 3), 3);
    Field(Right_Aligned(Empire != nullptr ? Empire->Get_Name() : std::string(), 40), 40);
    Field(Right_Aligned(Empire != nullptr ? Empire->Get_Emperor_Name() : std::string(), 40), 40);
    Field(Right_Aligned(Empire != nullptr ? Empire->Get_Email() : std::string(), 40), 40);
    Field(Empire != nullptr && Empire->Eliminated ? "Dead  " : "Alive ", 6);
  }
  return Text;
}

bool Save_Game(bool Per_Player_Save, bool Autosave, std::string& Name, bool Copy_History) {
  std::string Path;
  if (Per_Player_Save)
    Path = Per_Player_Save_Name(Game_Options().Game_File_Name, Current_Player, Game_Date);
  else if (Autosave)
    Path = Autosave_Name(Game_Date);
  else
    Path = Name;
  if (Path.empty()) return false;
  Name = Lower_Case_Name(Path);

  const bool Written = Write_File(Path, "Unable to save game ", Path, [&](TStream_Writer& Writer) {
    Write_Game_Summary(Writer);
    Write_Boolean(Writer, false);
    Write_Boolean(Writer, false);
    Write_Boolean(Writer, Autosave);
    Write_Byte(Writer, Empire_Count);
    Write_Byte(Writer, Current_Player);
    Write_Longint(Writer, Game_Date);
    Write_String(Writer, Current_File_Version);
    Write_Boolean(Writer, Per_Player_Save);
    for (uint8_t Player = 1; Player <= Empire_Count; ++Player) {
      const TEmpire* Empire = Empires()[Player];
      if (Empire == nullptr) throw EWriteError("empire " + std::to_string(Player) + " is missing");
      Write_String(Writer, Empire->Get_Name());
      Write_String(Writer, Empire->Get_Emperor_Name());
      Write_String(Writer, Empire->Get_Race_Name());
    }
    Write_Game_State(Writer);
  });
  if (!Written) return false;

  Machine_Options.Last_Saved_Game_Name = Name;
  Save_Machine_Options();
  if (Copy_History) {
    Save_History_Files(Name);
    // A game without replays of its own carries none, not those another
    // game saved under the name left.
    if (Copy_Combat_Replays())
      Save_Combat_Replays(Name);
    else
      Remove_Combat_Replay_Copies(Name);
  }
  return true;
}

bool Load_Game(const std::string& Name, bool Refresh_Views, bool Quiet, bool Copy_History, bool No_Resume,
               bool Ask_Tcp_Ip) {
  if (Name.empty()) return false;
  const std::string Path = Game_File_To_Load(Name);
  // The game state with the globals the read sets, so a failed read changes nothing.
  // Fresh options hold the default password unhashed: the snapshot keeps it
  // so, since the loaded game's hash replaces it unless the read fails.
  const TGame_Options::TMaster_Password_State Password = Game_Options().Master_Password_State();
  const TWorld_Snapshot Snapshot([](TStream_Writer& Writer) { Write_Game_State(Writer, true); },
                                 [Password](TStream_Reader& Reader) {
                                   Empires().Free_All();
                                   Read_Game_State(Reader);
                                   Game_Options().Restore_Master_Password_State(Password);
                                 });
  const std::string Own_Save_Folder = Game_Options().Save_Folder;
  bool Autosave = false;
  bool Per_Player = false;
  const bool Read = Read_File(Path, "Unable to load game ", Name, Quiet, [&Snapshot] { Snapshot.Restore(); },
                               [&](TStream_Reader& Reader) {
    const TGame_File_Head Head = Read_Game_File_Head(Reader);
    Autosave = Head.Autosave;
    Per_Player = Head.Per_Player;
    Empires().Free_All();
    Read_Game_State(Reader);
  });
  if (!Read) return false;
  // The save folder is this machine's choice: a folder named in a file made
  // elsewhere never decides where autosaves go.
  Game_Options().Save_Folder = Own_Save_Folder;
  Last_Load_Autosave = Autosave;
  Last_Load_Per_Player = Per_Player;
  if (Game_Options().Play_Style != 1 && Per_Player) Main_Window::Set_Map_Hidden(true);

  // A simultaneous game on one machine goes on from its turn file, which
  // every player's End Turn reloads: another turn loaded is played on only
  // when the player says so, and as that file; declined, the game as it was
  // before the load goes on.
  const bool Turn_File_Game = !Quiet && !No_Resume && Game_Options().Simultaneous_Movement &&
                              Game_Options().Play_Style == 1;
  const auto Put_Back = [&](const std::string& Why) {
    Snapshot.Restore();
    Game_Options().Save_Folder = Own_Save_Folder;
    if (!Why.empty()) Last_Error = Why;
    return false;
  };
  if (Turn_File_Game && Loaded_Game_Needs_Question(Name) && !Ask_Continue_From_Loaded(Name))
    return Put_Back("declined");

  Random_State = static_cast<uint32_t>(Game_Random_Seed);
  if (Copy_History) Copy_Game_History(Name);
  if (Turn_File_Game && !Go_On_From_Loaded(Name)) return Put_Back(std::string());
  if (Refresh_Views) {
    Main_Window::Draw_System_View();
    Main_Window::Draw_Galaxy_View();
    Main_Window::Refresh_Sector_Objects();
    Main_Window::Draw_Frame();
  }
  Main_Window::Setup_Corner_Buttons();
  Load_Machine_Options();
  Reload_Scenario();
  if (!Quiet && !No_Resume)
    Resume_Game(Per_Player, Autosave, false, Ask_Tcp_Ip, false);
  return true;
}

void Copy_Game_History(const std::string& Name) {
  Load_History_Files(Name);
  if (Copy_Combat_Replays()) Load_Combat_Replays(Upper_Case_Name(Name));
}

bool Loaded_Game_Was_Autosave() { return Last_Load_Autosave; }
bool Loaded_Game_Was_Per_Player_Save() { return Last_Load_Per_Player; }

// --- the files a saved turn carries beside it ---------------------------------------------------

std::string Turn_File_Path(const std::string& Save_Name, const TTurn_File& File) {
  const std::string Folder = Save_Copy_Folder(Save_Name);
  // The game's own turn file: its movement log and combat file are named
  // after the game, whose name may hold a "." the file's name is cut at.
  const bool Own = Is_Turn_Game_File(Save_Name, Game_Options().Game_File_Name);
  switch (File.Kind) {
    case TTurn_File_Kind::Movement_Log:
      return Own ? Movement_Log_File(Folder, Game_Options().Game_File_Name)
                 : Movement_Log_File(Folder, Save_Copy_Base(Save_Name));
    case TTurn_File_Kind::Combat_File:
      return Own ? Turn_Combat_File(Folder, Game_Options().Game_File_Name)
                 : Turn_Combat_File(Folder, Save_Copy_Base(Save_Name));
    case TTurn_File_Kind::History_Copy:
    case TTurn_File_Kind::Replay_Copy:
      break;
  }
  return Save_Copy_File(Save_Name, File.Own_Name);
}

std::vector<TTurn_File> Saved_Turn_Files(const std::string& Save_Name) {
  std::vector<TTurn_File> Files;
  if (Save_Copy_Base(Save_Name).empty()) return Files;
  std::error_code Ec;
  std::filesystem::directory_iterator It(Disk_Path(Save_Copy_Folder(Save_Name)), Ec);
  size_t Looked_At = 0;
  for (; !Ec && It != std::filesystem::directory_iterator() && Looked_At < Max_History_Folder_Entries;
       It.increment(Ec)) {
    ++Looked_At;
    std::error_code Type_Ec;
    if (!It->is_regular_file(Type_Ec)) continue;
    const std::string Own = Lower_Case(Save_Copy_Of(Save_Name, It->path().filename().string()));
    if (Is_History_File_Name(Own))
      Files.push_back({TTurn_File_Kind::History_Copy, Own});
    else if (Is_Combat_Replay_Copy_Name(Own))
      Files.push_back({TTurn_File_Kind::Replay_Copy, Own});
  }
  for (const TTurn_File_Kind Kind : {TTurn_File_Kind::Movement_Log, TTurn_File_Kind::Combat_File})
    if (File_Exists(Turn_File_Path(Save_Name, {Kind, std::string()}))) Files.push_back({Kind, std::string()});
  return Files;
}

// --- player changes files -------------------------------------------------------------------

bool Save_Player_Changes_File(const std::string& Name) {
  const std::string Path = Lower_Case_Name(Name);
  return Write_File(Path, "Unable to save Player Changes File ", Path, [](TStream_Writer& Writer) {
    const TEmpire* Player = Empires()[Current_Player];
    if (Player == nullptr) throw EWriteError("no empire " + std::to_string(Current_Player) + " to write");
    Write_Longint(Writer, Game_Date);
    Write_Integer(Writer, Random_Range(1, Player_Changes_Random_Limit));
    Write_Integer(Writer, Game_Options().Game_Id);
    Write_Integer(Writer, Game_Options().Turn_Id);
    Write_Integer(Writer, Random_Range(1, Player_Changes_Random_Limit));
    // The spare field names the player, so the host can refuse a misfiled file.
    Write_Integer(Writer, Current_Player);
    Write_Integer(Writer, Random_Range(1, Player_Changes_Random_Limit));
    Require_Written(System_List().Write_To_Stream(Writer, false, true), "system list");
    Require_Written(Player->Write_To_Stream(Writer, true, false), "empire");
    Vehicle_Designs.Write_To_Stream(Writer, true);
    Require_Written(Space_Object_List().Write_To_Stream(Writer, false, true), "registry");
  });
}

TPlayer_Changes_Header Read_Player_Changes_Header(TStream_Reader& Reader) {
  TPlayer_Changes_Header Header;
  Header.Date = File_Version_At_Least(Summary_Version) ? Read_Longint(Reader) : Game_Date;
  if (File_Version_At_Least(Player_Changes_Ids_Version)) {
    Read_Integer(Reader);
    Header.Game_Id = Read_Integer(Reader);
    Header.Turn_Id = Read_Integer(Reader);
    Read_Integer(Reader);
    Header.Player = Read_Integer(Reader);
    Read_Integer(Reader);
  }
  return Header;
}

TTurn_Ids Loaded_Turn_Ids() { return {Game_Date, Game_Options().Game_Id, Game_Options().Turn_Id}; }

std::string Player_Changes_Mismatch(const TPlayer_Changes_Header& Header, const std::string& Name, int32_t Player,
                                    const TTurn_Ids& Turn) {
  const std::string File = "The player file \"" + File_Name_Part(Name) + "\"";
  if (Header.Date != Turn.Date)
    return File + " is for date " + Tenths_Text(Header.Date) + ", but the current game date is " +
           Tenths_Text(Turn.Date) + ".";
  if (Header.Turn_Id != Turn.Turn_Id) return File + " is for a different turn than the current game.";
  if (Header.Game_Id != Turn.Game_Id) return File + " is for a different game than this one.";
  // Files from before the spare field named the player carry no number, and
  // 0 there says nothing (other writers leave it so): only another player's
  // number refuses the file.
  if (File_Version_At_Least(Player_Changes_Ids_Version) && Header.Player != 0 && Header.Player != Player)
    return File + " was saved by player " + std::to_string(Header.Player) + ", not by player " +
           std::to_string(Player) + ".";
  return std::string();
}

std::string Player_Changes_Refusal(const TPlayer_Changes_Header& Header, const std::string& Name) {
  const std::string Mismatch = Player_Changes_Mismatch(Header, Name, Current_Player, Loaded_Turn_Ids());
  if (Mismatch.empty()) return Mismatch;
  return Mismatch + " Do you want to continue processing the turn? " +
         "(this player will be controlled by the computer for this turn)";
}

std::string Player_Changes_File_Mismatch(const std::string& Name, const std::string& Shown_Name, int32_t Player,
                                        const TTurn_Ids& Turn, bool& Readable) {
  // Only the head is read; the version of the file being read is the
  // reader's global, put back for whatever read is under way around this.
  const std::string Version = File_Version;
  std::string Mismatch;
  Readable = Read_File(Name, "Unable to load empire ", Name, true, [] {}, [&](TStream_Reader& Reader) {
    Mismatch = Player_Changes_Mismatch(Read_Player_Changes_Header(Reader), Shown_Name, Player, Turn);
  });
  File_Version = Version;
  return Mismatch;
}

bool Load_Player_Changes_File(const std::string& Name, bool& Go_On, bool Quiet) {
  Go_On = true;
  const std::string Path = Lower_Case_Name(Name);
  std::string Refusal;
  TPlayer_Changes_Staging Staging;
  // The whole body is read into staging; the game changes only afterwards.
  // Only a refusal's question is quiet: a bad file is reported as every load is.
  const bool Read = Read_File(Path, "Unable to load empire ", Path, false, [] {}, [&](TStream_Reader& Reader) {
    const TPlayer_Changes_Header Header = Read_Player_Changes_Header(Reader);
    Refusal = Player_Changes_Refusal(Header, Path);
    if (Refusal.empty()) Read_Player_Changes_Body(Reader, Staging);
  });
  if (!Read) return false;
  if (!Refusal.empty()) {
    Last_Error = Refusal;
    if (Game_Options().Play_Style != 1 && !Quiet) Go_On = Ask_Yes_No_Wide(Player_File_Error_Title, Refusal);
    return false;
  }
  try {
    Merge_Player_Changes(Staging);
  } catch (const std::exception& E) {
    // The staged records were written by this build a moment ago; a failure
    // here is a fault of the program, reported rather than carried into the turn.
    Report(Load_Error_Title, "Unable to load empire ", Path, E.what(), false);
    return false;
  }
  return true;
}

// --- empire files ---------------------------------------------------------------------------------

bool Save_Empire(const TEmpire& Empire, const std::string& Name, bool With_Designs) {
  const std::string Path = Lower_Case_Name(Name);
  return Write_File(Path, "Unable to save empire ", Path, [&](TStream_Writer& Writer) {
    // A copy stripped of game state: the file is a reusable empire design.
    TEmpire Stripped;
    Stripped.Assign(Empire);
    Stripped.Reset_For_Empire_File();
    Require_Written(Stripped.Write_To_Stream(Writer, false, true), "empire");
    if (With_Designs)
      Vehicle_Designs.Write_Empire_Designs(Writer, Empire.Player);
    else
      Write_Word(Writer, 0);
  });
}

bool Load_Empire(TEmpire& Empire, const std::string& Name, uint8_t Player, bool With_Designs) {
  // The caller's empire changes only when its record was read whole, and
  // keeps what the record does not hold (its colour): the read starts from
  // a copy of it.
  TEmpire Read;
  Read.Assign(Empire);
  const std::string Path = Lower_Case_Name(Name);
  return Read_File(Path, "Unable to load empire ", Path, false, [] {}, [&](TStream_Reader& Reader) {
    Require(Read.Read_From_Stream(Reader, false, true), "empire");
    if (With_Designs) Vehicle_Designs.Read_Empire_Designs(Reader, Player);
    Empire.Assign(Read);
  });
}

// --- maps and the game setup file ---------------------------------------------------------------

bool Save_Map(const std::string& Name) {
  return Write_File(Name, "Unable to save map ", Name, [](TStream_Writer& Writer) { Write_Map_Body(Writer, true); });
}

bool Load_Map(const std::string& Name) {
  const TWorld_Snapshot Snapshot([](TStream_Writer& Writer) { Write_Map_Body(Writer, false); },
                                 [](TStream_Reader& Reader) { Read_Map_Body(Reader, false); });
  return Read_File(Upper_Case_Name(Name), "Unable to load map ", Name, false, [&Snapshot] { Snapshot.Restore(); },
                   [](TStream_Reader& Reader) { Read_Map_Body(Reader, true); });
}

bool Save_Game_Setup(const std::string& Name) {
  return Write_File(Name, "Unable to save file ", Name, [](TStream_Writer& Writer) {
    Game_Options().Write_To_Stream(Writer);
    Require_Written(Victory_Conditions().Write_To_Stream(Writer), "victory conditions");
  });
}

bool Load_Game_Setup(const std::string& Name) {
  // The victory conditions are read last and whole; only the options need keeping.
  TGame_Options Kept;
  Kept.Assign(Game_Options());
  return Read_File(Name, "Unable to load file ", Name, false, [&Kept] { Game_Options().Assign(Kept); },
                   [](TStream_Reader& Reader) {
    Game_Options().Read_From_Stream(Reader);
    Require(Victory_Conditions().Read_From_Stream(Reader), "victory conditions");
  });
}

const std::string& Last_Game_File_Error() { return Last_Error; }
