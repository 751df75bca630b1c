/*
 * Records combats as a stream of typed records and plays them back. The Write_ methods pass
 * through Write_Record, which stamps the current combat number and turn and leaves events out
 * while replays are off; Write_Whole_Record then puts the fields into the stream. Read_One is its
 * mirror image and serves replay, appending and pruning alike. Each record is scrambled on its own
 * from a fixed starting point, inside a scope that borrows the program's shared scramble state and
 * gives it back. One log at a time can be held as the turn's log.
 */
#include "combat/CombtLog.h"

#include <iostream>

#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "galaxy/UnitList.h"
#include "platform/Files.h"

namespace {

// Owns the turn's log; Turn_Combat_Log hands out a plain pointer that is valid until the log is
// replaced or freed.
std::unique_ptr<TCombat_Log> Turn_Log;

// The log's own table: fixed, so any machine reads any log without a header.
constexpr int32_t Table_A = 5113, Table_B = 47, Table_C = 83, Table_D = 1291;
// Selector and start are used both to make the table and to set the position before each record.
// Changing any of these table values makes existing logs unreadable.
constexpr int32_t Table_Selector = 3;
constexpr int32_t Table_Start = 1;

// Combats whose start lies further back than this many stardates are pruned.
constexpr int32_t Kept_Stardates = 3;

bool Replays_On() { return Current_Game_Settings().Create_Combat_Replay; }

// Decides two things at once: which records carry a turn and a piece id after the combat number,
// and which are dropped while replays are off. The range test relies on the numeric order of the
// record types, so a type inserted between adding a piece and impact becomes an event.
bool Is_Event(uint8_t Type) {
  return (Type >= Combat_Record_Add_Piece && Type <= Combat_Record_Impact) || Type == Combat_Record_Owner_Change ||
         Type == Combat_Record_Unit_List;
}

// The lookup works on a copy, so the caller's file name stays as it was.
bool Log_File_Exists(const std::string& File_Name) {
  std::string Path = File_Name;
  if (Path_Settings && Path_Settings->Resolve_File(Path)) return true;
  return File_Exists(File_Name);
}

}  // namespace

// Selects the log's table at the start of its key sequence for one record
// and puts back everything it found, on every way out: a record that fails
// half-way must not leave its table active for the next saved game.
class TCombat_Log_Table_Scope {
public:
  explicit TCombat_Log_Table_Scope(TCombat_Log& Log) : Saved(Scramble_State()) {
    // The saved copy holds plain values only; the previously active table comes back through
    // Remembered instead.
    Saved.Active_Table.reset();
    try {
      Log.Ensure_Table();
      Remembered = Select_Scramble_Grid(Log.Scramble_Table);
      Selected = true;
      // Every record starts from the same key position. That makes records independent of each
      // other, so a log can be cut after any whole record, extended or thinned out and still be
      // read.
      Set_Scramble_Position(Table_Start, Table_Selector);
    } catch (...) {
      // The destructor does not run when a constructor throws, so the state has to be put back
      // here before the exception goes on.
      Restore();
      throw;
    }
  }
  ~TCombat_Log_Table_Scope() { Restore(); }
  // A copy would restore the shared state a second time, possibly in the middle of another record.
  TCombat_Log_Table_Scope(const TCombat_Log_Table_Scope&) = delete;
  TCombat_Log_Table_Scope& operator=(const TCombat_Log_Table_Scope&) = delete;

private:
  void Restore() {
    TScramble_State& State = Scramble_State();
    // The grid goes back first and the plain values after it, so anything that selecting the grid
    // changes in them is overwritten. If the failure came before the selection, only the values
    // are restored.
    if (Selected) Select_Scramble_Grid(std::move(Remembered));
    Selected = false;
    State.Selector = Saved.Selector;
    State.Position = Saved.Position;
    State.A = Saved.A;
    State.B = Saved.B;
    State.C = Saved.C;
    State.D = Saved.D;
    State.E = Saved.E;
  }

  TScramble_State Saved;
  std::shared_ptr<TEncryptionGrid> Remembered;
  bool Selected = false;
};

// --- TCombat_Record -----------------------------------------------------------------------

TCombat_Record::TCombat_Record() = default;
TCombat_Record::~TCombat_Record() = default;

// Read loops reuse one record object. Clearing every field makes those that a record type does not
// carry read as zero or empty instead of keeping the previous record's values.
void TCombat_Record::Clear() {
  Combat_Number = 0;
  Combat_Turn = 0;
  Stardate = 0;
  Record_Type = 0;
  Piece_Id = 0;
  System = 0;
  Sector = 0;
  Name.clear();
  Owner = 0;
  Picture_Id = 0;
  Piece_Kind = 0;
  X = 0;
  Y = 0;
  Facing = 0;
  Target_Id = 0;
  Hit = false;
  Weapon_Type = 0;
  Sound_File.clear();
  Weapon_Picture = 0;
  Display_Type = 0;
  Damage_Type = 0;
  Damage = 0;
  Shields_Hit = false;
  Destroyed = false;
  Amount = 0;
  Units.reset();
}

// --- TCombat_Log: opening and closing ------------------------------------------------------

TCombat_Log::TCombat_Log() = default;

TCombat_Log::~TCombat_Log() {
  try {
    // A failed close is noted and not passed on, because an exception leaving a destructor ends
    // the program.
    Close();
  } catch (const std::exception& E) {
    Note_Failure(E.what());
  }
  Writer.reset();
  Reader.reset();
  Free_Scramble_Grid(Scramble_Table);
}

// Only ever called by a table scope, which puts back the shared values that
// making a table changes.
void TCombat_Log::Ensure_Table() {
  // Made on first use and then kept for later records. Pruning frees it, after which the next
  // scope makes it again.
  if (!Scramble_Table)
    Scramble_Table =
        Create_Scramble_Grid(Table_A, Table_B, Table_C, Table_Start, Table_Selector, 0, Table_D);
}

void TCombat_Log::Note_Failure(const std::string& What) {
  // An empty message is replaced, so Last_Error is never left blank after a failure.
  Last_Error = What.empty() ? "failed" : What;
  std::cerr << "Combat log: " << Last_Error << '\n';
}

void TCombat_Log::Open_For_Writing(const std::string& File_Name, bool Fresh) {
  Reader.reset();
  Writer.reset();
  // An existing log is extended only in games without simultaneous movement and when the caller
  // did not ask for a fresh one; otherwise the new file starts empty.
  const bool Append = !Game_Options().Simultaneous_Movement && !Fresh && Log_File_Exists(File_Name);
  std::vector<uint8_t> Kept;
  if (Append) {
    // Only whole records are carried over: a combat cut short by a crash
    // would otherwise leave a partial record that ends every later replay.
    std::vector<uint8_t> Old = TStream_Reader::Load_File(File_Name);
    TStream_Reader Scan(Old.data(), Old.size());
    TCombat_Record Record;
    // Marks the end of the last record that was read completely. If records end at bytes 40 and 90
    // and the file breaks off at 100, Whole stays 90 and the last ten bytes are dropped.
    size_t Whole = 0;
    while (Scan.Bytes_Left() > 0 && Read_One(Scan, Record)) Whole = Scan.Position();
    Old.resize(Whole);
    Kept = std::move(Old);
  }
  // The old content is already in memory, so it can be written to the front of the new file.
  // Writer is set only after that succeeds; if it throws, the log has no writer and later records
  // are ignored.
  auto Opened = std::make_unique<TStream_Writer>(File_Name);
  if (!Kept.empty()) Opened->Write_Bytes(Kept.data(), Kept.size());
  Writer = std::move(Opened);
}

void TCombat_Log::Close() {
  if (!Writer) return;
  // Taken out of the member first, so if closing throws, the destructor finds no writer and does
  // not try a second time.
  std::unique_ptr<TStream_Writer> Closing = std::move(Writer);
  Closing->Close();
}

// --- writing ---------------------------------------------------------------------------------

void TCombat_Log::Write_Whole_Record(TStream_Writer& To, const TCombat_Record& Record) {
  // The order and width of the fields from here on must match Read_One exactly. The stream holds
  // no field names or record lengths, so one difference shifts everything after it.
  TCombat_Log_Table_Scope Scope(*this);
  const uint8_t Type = Record.Record_Type;
  Write_Byte(To, Type);
  Write_Integer(To, Record.Combat_Number);
  if (Is_Event(Type)) {
    Write_Byte(To, Record.Combat_Turn);
    Write_Word(To, Record.Piece_Id);
  }
  switch (Type) {
    case Combat_Record_Start:
      Write_Byte(To, Record.System);
      Write_Byte(To, Record.Sector);
      Write_Longint(To, Record.Stardate);
      break;
    case Combat_Record_Turn: Write_Byte(To, Record.Combat_Turn); break;
    case Combat_Record_Add_Piece:
      Write_String(To, Record.Name);
      Write_Byte(To, Record.Owner);
      // A negative picture id keeps its bits: -1 is written as 65535, and the reader's cast turns
      // it back into -1.
      Write_Word(To, static_cast<uint16_t>(Record.Picture_Id));
      Write_Byte(To, Record.Piece_Kind);
      Write_Byte(To, static_cast<uint8_t>(Record.X));
      Write_Byte(To, static_cast<uint8_t>(Record.Y));
      Write_Byte(To, Record.Facing);
      Write_Integer(To, Record.Amount);
      break;
    case Combat_Record_Move_Piece:
      Write_Byte(To, static_cast<uint8_t>(Record.X));
      Write_Byte(To, static_cast<uint8_t>(Record.Y));
      break;
    case Combat_Record_Fire:
      Write_Word(To, Record.Target_Id);
      Write_Boolean(To, Record.Hit);
      Write_Byte(To, Record.Weapon_Type);
      Write_Byte(To, Record.Weapon_Picture);
      Write_Byte(To, Record.Display_Type);
      Write_String(To, Record.Sound_File);
      Write_Byte(To, Record.Damage_Type);
      Write_Integer(To, Record.Damage);
      Write_Boolean(To, Record.Shields_Hit);
      Write_Boolean(To, Record.Destroyed);
      Write_Integer(To, Record.Amount);
      break;
    case Combat_Record_Impact:
      Write_Word(To, Record.Target_Id);
      Write_Byte(To, Record.Damage_Type);
      Write_Integer(To, Record.Damage);
      Write_Boolean(To, Record.Shields_Hit);
      Write_Boolean(To, Record.Destroyed);
      break;
    // The owner takes a full word here, unlike the single byte in an added piece; the reader takes
    // a word and narrows it.
    case Combat_Record_Owner_Change: Write_Word(To, Record.Owner); break;
    case Combat_Record_Unit_List:
      if (!Record.Units) throw Exception("Error unit list = nil (CombtLog)");
      Record.Units->Write_To_Stream(To);
      break;
    default: break;  // start, remove and end carry nothing more
  }
}

// A record of the log's present combat, stamped with Type; Fill sets the
// fields of its type. Event records are left out while replays are off.
template <class Fill>
void TCombat_Log::Write_Record(uint8_t Type, uint16_t Piece_Id, Fill&& Fields) {
  const bool Event = Is_Event(Type);
  // Without a writer nothing happens and no error is raised, so callers need not check whether the
  // log is open. Start, turn and end records are written even with replays off.
  if ((Event && !Replays_On()) || !Writer) return;
  TCombat_Record Record;
  Record.Record_Type = Type;
  Record.Combat_Number = Combat_Number;
  Record.Combat_Turn = Event ? Combat_Turn : 0;
  Record.Piece_Id = Piece_Id;
  // Runs after the stamping, so a type can override it: a turn record is not an event, is stamped
  // with turn 0 and gets its real turn here.
  Fields(Record);
  Write_Whole_Record(*Writer, Record);
}

void TCombat_Log::Write_Combat_Start(uint8_t System, uint8_t Sector, int32_t Combat, int32_t Stardate) {
  // Set before the write because Write_Record stamps records from this member; all events up to
  // the next start or end record carry this number.
  Combat_Number = Combat;
  Write_Record(Combat_Record_Start, 0, [&](TCombat_Record& R) {
    R.System = System;
    R.Sector = Sector;
    R.Stardate = Stardate;
  });
}

void TCombat_Log::Write_Combat_Turn(uint8_t Turn) {
  // Remembered for the events that follow, which take their turn from here and not from their
  // callers.
  Combat_Turn = Turn;
  Write_Record(Combat_Record_Turn, 0, [Turn](TCombat_Record& R) { R.Combat_Turn = Turn; });
}

void TCombat_Log::Write_Combat_End(int32_t Combat) {
  Combat_Number = Combat;
  Write_Record(Combat_Record_End, 0, [](TCombat_Record&) {});
}

void TCombat_Log::Write_Add_Piece(uint16_t Piece_Id, const std::string& Name, uint8_t Owner, uint16_t Picture_Id,
                                  uint8_t Kind, uint8_t X, uint8_t Y, uint8_t Facing, int32_t Amount) {
  Write_Record(Combat_Record_Add_Piece, Piece_Id, [&](TCombat_Record& R) {
    R.Name = Name;
    R.Owner = Owner;
    R.Picture_Id = static_cast<int16_t>(Picture_Id);
    R.Piece_Kind = Kind;
    R.X = X;
    R.Y = Y;
    R.Facing = Facing;
    R.Amount = Amount;
  });
}

void TCombat_Log::Write_Remove_Piece(uint16_t Piece_Id) {
  Write_Record(Combat_Record_Remove_Piece, Piece_Id, [](TCombat_Record&) {});
}

void TCombat_Log::Write_Move_Piece(uint16_t Piece_Id, uint8_t X, uint8_t Y) {
  Write_Record(Combat_Record_Move_Piece, Piece_Id, [X, Y](TCombat_Record& R) {
    R.X = X;
    R.Y = Y;
  });
}

void TCombat_Log::Write_Fire(uint16_t Piece_Id, uint16_t Target_Id, bool Hit, uint8_t Weapon_Type,
                             uint8_t Weapon_Picture, uint8_t Display_Type, const std::string& Sound_File,
                             uint8_t Damage_Type, int32_t Damage, bool Shields_Hit, bool Destroyed,
                             int32_t Target_Amount) {
  Write_Record(Combat_Record_Fire, Piece_Id, [&](TCombat_Record& R) {
    R.Target_Id = Target_Id;
    R.Hit = Hit;
    R.Weapon_Type = Weapon_Type;
    R.Weapon_Picture = Weapon_Picture;
    R.Display_Type = Display_Type;
    R.Sound_File = Sound_File;
    R.Damage_Type = Damage_Type;
    R.Damage = Damage;
    R.Shields_Hit = Shields_Hit;
    R.Destroyed = Destroyed;
    R.Amount = Target_Amount;
  });
}

void TCombat_Log::Write_Impact(uint16_t Seeker_Id, uint16_t Target_Id, uint8_t Damage_Type, int32_t Damage,
                               bool Shields_Hit, bool Destroyed) {
  // The seeker is stored as the record's piece, and the piece it struck as the target.
  Write_Record(Combat_Record_Impact, Seeker_Id, [&](TCombat_Record& R) {
    R.Target_Id = Target_Id;
    R.Damage_Type = Damage_Type;
    R.Damage = Damage;
    R.Shields_Hit = Shields_Hit;
    R.Destroyed = Destroyed;
  });
}

void TCombat_Log::Write_Owner_Change(uint16_t Piece_Id, uint16_t New_Owner) {
  Write_Record(Combat_Record_Owner_Change, Piece_Id,
               [New_Owner](TCombat_Record& R) { R.Owner = static_cast<uint8_t>(New_Owner); });
}

void TCombat_Log::Write_Unit_List(uint16_t Piece_Id, const TUnit_List* Units) {
  // Checked ahead of Write_Record, so a null list throws even when replays are off or no writer is
  // open.
  if (!Units) throw Exception("Error unit list = nil (CombtLog)");
  Write_Record(Combat_Record_Unit_List, Piece_Id, [Units](TCombat_Record& R) {
    // The record gets a list of its own, which is freed with it; the caller keeps ownership of
    // Units.
    R.Units = std::make_unique<TUnit_List>();
    R.Units->Assign(*Units);
  });
}

// --- reading ---------------------------------------------------------------------------------

void TCombat_Log::Open_For_Reading(const std::string& File_Name) {
  // A log is either written or read: opening it one way drops the stream of the other.
  Writer.reset();
  // The table is made by the first record read, where the shared scramble
  // state it touches is put back.
  Reader = std::make_unique<TStream_Reader>(TStream_Reader::Load_File(File_Name));
}

bool TCombat_Log::Read_One(TStream_Reader& From, TCombat_Record& Record) {
  Record.Clear();
  try {
    // Inside the try block, so a failure to set up the table also ends in false and not in an
    // exception.
    TCombat_Log_Table_Scope Scope(*this);
    const uint8_t Type = Read_Byte(From);
    // Accepts the numeric range from start to turn, so those two must remain the lowest and
    // highest record types. Any other value is treated as the end of the usable log.
    if (Type < Combat_Record_Start || Type > Combat_Record_Turn) return false;
    Record.Record_Type = Type;
    Record.Combat_Number = Read_Integer(From);
    if (Is_Event(Type)) {
      Record.Combat_Turn = Read_Byte(From);
      Record.Piece_Id = Read_Word(From);
    }
    switch (Type) {
      case Combat_Record_Start:
        Record.System = Read_Byte(From);
        Record.Sector = Read_Byte(From);
        Record.Stardate = Read_Longint(From);
        break;
      case Combat_Record_Turn: Record.Combat_Turn = Read_Byte(From); break;
      case Combat_Record_Add_Piece:
        Record.Name = Read_String(From);
        Record.Owner = Read_Byte(From);
        Record.Picture_Id = static_cast<int16_t>(Read_Word(From));
        Record.Piece_Kind = Read_Byte(From);
        Record.X = Read_Byte(From);
        Record.Y = Read_Byte(From);
        Record.Facing = Read_Byte(From);
        Record.Amount = Read_Integer(From);
        break;
      case Combat_Record_Move_Piece:
        Record.X = Read_Byte(From);
        Record.Y = Read_Byte(From);
        break;
      case Combat_Record_Fire:
        Record.Target_Id = Read_Word(From);
        Record.Hit = Read_Boolean(From);
        Record.Weapon_Type = Read_Byte(From);
        Record.Weapon_Picture = Read_Byte(From);
        Record.Display_Type = Read_Byte(From);
        Record.Sound_File = Read_String(From);
        Record.Damage_Type = Read_Byte(From);
        Record.Damage = Read_Integer(From);
        Record.Shields_Hit = Read_Boolean(From);
        Record.Destroyed = Read_Boolean(From);
        Record.Amount = Read_Integer(From);
        break;
      case Combat_Record_Impact:
        Record.Target_Id = Read_Word(From);
        Record.Damage_Type = Read_Byte(From);
        Record.Damage = Read_Integer(From);
        Record.Shields_Hit = Read_Boolean(From);
        Record.Destroyed = Read_Boolean(From);
        break;
      case Combat_Record_Owner_Change: Record.Owner = static_cast<uint8_t>(Read_Word(From)); break;
      case Combat_Record_Unit_List:
        Record.Units = std::make_unique<TUnit_List>();
        Record.Units->Read_From_Stream(From);
        break;
      default: break;
    }
    return true;
  } catch (const std::exception&) {
    // A cut or corrupt record: the replay ends at the last whole one.
    Record.Clear();
    return false;
  }
}

bool TCombat_Log::Read_Record(TCombat_Record& Record) {
  Record.Clear();
  // False covers replays switched off, no open reader and the end of the log, and Read_One adds
  // damaged records. The caller cannot tell them apart and finds an empty record in each case.
  if (!Replays_On() || !Reader || Reader->Bytes_Left() == 0) return false;
  return Read_One(*Reader, Record);
}

bool TCombat_Log::Seek_Combat(int32_t Combat, uint8_t& System, uint8_t& Sector) {
  TCombat_Record Record;
  // Searches forward from the present position and does not rewind, so an earlier combat is not
  // found. The matching record is consumed: the next Read_Record returns the one after it. If
  // nothing matches, System and Sector keep the caller's values.
  while (Read_Record(Record))
    if (Record.Combat_Number == Combat) {
      System = Record.System;
      Sector = Record.Sector;
      return true;
    }
  return false;
}

// --- pruning ---------------------------------------------------------------------------------

void TCombat_Log::Prune_Old_Combats(const std::string& File_Name) {
  // With replays off nothing new is recorded and nothing could be read; the
  // old combats stay for when replays are turned back on.
  if (!Game_Options().Turn_Based_Movement || !Replays_On() || !Log_File_Exists(File_Name)) return;
  Writer.reset();
  Reader.reset();
  try {
    TStream_Reader From(TStream_Reader::Load_File(File_Name));
    // Written beside the log and renamed over it only when complete.
    TStream_Writer To(File_Name);
    // With a Game_Date of 100 the limit is 97: a combat that began at 97 stays and one from 96
    // goes.
    const int32_t Oldest_Kept = Game_Date - Kept_Stardates;
    int32_t Start_Date = 0;
    TCombat_Record Record;
    // Copying stops at the first record that cannot be read; the kept records before it still make
    // up the new log.
    while (From.Bytes_Left() > 0 && Read_One(From, Record)) {
      Combat_Number = Record.Combat_Number;
      Combat_Turn = Record.Record_Type == Combat_Record_Start || Record.Record_Type == Combat_Record_End
                        ? 0
                        : Record.Combat_Turn;
      // The start date holds for all records up to the next start, although they carry no date
      // themselves, so a combat is kept or dropped as a whole.
      if (Record.Record_Type == Combat_Record_Start) Start_Date = Record.Stardate;
      if (Start_Date >= Oldest_Kept) Write_Whole_Record(To, Record);
    }
    To.Close();
  } catch (const std::exception& E) {
    Note_Failure(std::string("Unable to prune \"") + File_Name + "\": " + E.what());
  } catch (...) {
    Note_Failure(std::string("Unable to prune \"") + File_Name + "\"");
  }
  // Runs after success and failure alike; a later record makes the table anew through
  // Ensure_Table.
  Free_Scramble_Grid(Scramble_Table);
}

// --- the turn's log --------------------------------------------------------------------------

TCombat_Log* Turn_Combat_Log() { return Turn_Log.get(); }

void Set_Turn_Combat_Log(std::unique_ptr<TCombat_Log> Log) {
  // The old log lives until the end of this function, so the new one is already in place while the
  // old one's destructor closes its file.
  std::unique_ptr<TCombat_Log> Previous = std::move(Turn_Log);
  Turn_Log = std::move(Log);
}

// Destroying the log closes its file; a failure there is noted on the error stream and does not
// reach the caller.
void Free_Turn_Combat_Log() { Turn_Log.reset(); }
