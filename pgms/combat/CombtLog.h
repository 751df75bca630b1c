#pragma once
// The combat log (".cmb"): every space combat fought while "Create Combat
// Replay" is on, event by event, for the replay to play back. The file has
// no header: records are appended combat after combat. Each record starts
// with its type and the combat number; event records go on with the combat
// turn and the acting piece id.
//
// Every record is scrambled with the log's own table from the start of the
// key sequence, so a reader can start at any record and a saved game being
// written at the same time is not disturbed; the table that was active is
// put back after each record, whatever happens inside it.
//
// Failures: opening raises the stream's error; reading never raises (a bad,
// cut or unknown record reads as false); pruning never raises and keeps the
// old file when anything goes wrong.
#include <cstdint>
#include <memory>
#include <string>

class TEncryptionGrid;
class TStream_Writer;
class TStream_Reader;
class TUnit_List;

// Record types.
enum : uint8_t {
  Combat_Record_Start = 1,
  Combat_Record_Add_Piece = 2,
  Combat_Record_Remove_Piece = 3,
  Combat_Record_Move_Piece = 4,
  Combat_Record_Fire = 5,
  Combat_Record_Impact = 6,
  Combat_Record_End = 7,
  Combat_Record_Owner_Change = 8,
  Combat_Record_Unit_List = 9,
  Combat_Record_Turn = 10,
};

// One decoded record; the fields its type does not carry stay cleared.
struct TCombat_Record {
  TCombat_Record();
  ~TCombat_Record();
  TCombat_Record(const TCombat_Record&) = delete;
  TCombat_Record& operator=(const TCombat_Record&) = delete;
  // Every field back to its empty value (the unit list is freed).
  void Clear();

  int32_t Combat_Number = 0;
  uint8_t Combat_Turn = 0;
  int32_t Stardate = 0;
  uint8_t Record_Type = 0;
  uint16_t Piece_Id = 0;
  uint8_t System = 0;
  uint8_t Sector = 0;
  std::string Name;
  uint8_t Owner = 0;
  int16_t Picture_Id = 0;
  uint8_t Piece_Kind = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Facing = 0;
  uint16_t Target_Id = 0;
  bool Hit = false;
  uint8_t Weapon_Type = 0;
  std::string Sound_File;
  uint8_t Weapon_Picture = 0;
  uint8_t Display_Type = 0;
  uint8_t Damage_Type = 0;
  int32_t Damage = 0;
  bool Shields_Hit = false;
  bool Destroyed = false;
  int32_t Amount = 0;
  // Type 9 only; owned by the record.
  std::unique_ptr<TUnit_List> Units;
};

class TCombat_Log {
public:
  TCombat_Log();
  // A writing log puts its file in place; errors there are logged, never
  // raised.
  ~TCombat_Log();
  TCombat_Log(const TCombat_Log&) = delete;
  TCombat_Log& operator=(const TCombat_Log&) = delete;

  // Appends to the file when it exists and Fresh is off, else creates it;
  // in simultaneous play it is always created anew. A partial record left
  // at the end of an old file is cut off first. Raises EStreamError when
  // the file cannot be read or made.
  void Open_For_Writing(const std::string& File_Name, bool Fresh = false);
  // Puts the written file in place; raises EWriteError on failure (the old
  // file then stays). Nothing for a log that is not writing.
  void Close();
  bool Is_Writing() const { return Writer != nullptr; }

  void Write_Combat_Start(uint8_t System, uint8_t Sector, int32_t Combat, int32_t Stardate);
  void Write_Combat_Turn(uint8_t Turn);
  void Write_Combat_End(int32_t Combat);
  // The event records: nothing while "Create Combat Replay" is off.
  void Write_Add_Piece(uint16_t Piece_Id, const std::string& Name, uint8_t Owner, uint16_t Picture_Id, uint8_t Kind,
                       uint8_t X, uint8_t Y, uint8_t Facing, int32_t Amount);
  void Write_Remove_Piece(uint16_t Piece_Id);
  void Write_Move_Piece(uint16_t Piece_Id, uint8_t X, uint8_t Y);
  void Write_Fire(uint16_t Piece_Id, uint16_t Target_Id, bool Hit, uint8_t Weapon_Type, uint8_t Weapon_Picture,
                  uint8_t Display_Type, const std::string& Sound_File, uint8_t Damage_Type, int32_t Damage,
                  bool Shields_Hit, bool Destroyed, int32_t Target_Amount);
  void Write_Impact(uint16_t Seeker_Id, uint16_t Target_Id, uint8_t Damage_Type, int32_t Damage, bool Shields_Hit,
                    bool Destroyed);
  void Write_Owner_Change(uint16_t Piece_Id, uint16_t New_Owner);
  // Raises Exception ("Error unit list = nil ...") without a list.
  void Write_Unit_List(uint16_t Piece_Id, const TUnit_List* Units);

  // Raises EReadError when the file cannot be read.
  void Open_For_Reading(const std::string& File_Name);
  // The next whole record; false at the end, on an unknown type, on a cut or
  // corrupt record, and always while "Create Combat Replay" is off.
  bool Read_Record(TCombat_Record& Record);
  // Reads on to the first record of combat N (its start record) and gives
  // its place; false when the file ends first.
  bool Seek_Combat(int32_t Combat, uint8_t& System, uint8_t& Sector);

  // Keeps only the combats that started within the last 3 stardates. Runs in
  // turn-based games on an existing file; the new file is written beside the
  // log and renamed over it. Never raises: a failure is logged and the old
  // log stays. With replays off the log is left as it is.
  void Prune_Old_Combats(const std::string& File_Name);

  int32_t Get_Combat_Number() const { return Combat_Number; }
  uint8_t Get_Combat_Turn() const { return Combat_Turn; }
  // The last failure the log swallowed (pruning, closing on destruction);
  // empty when none.
  const std::string& Get_Last_Error() const { return Last_Error; }

private:
  friend class TCombat_Log_Table_Scope;
  // One record in the file's form, each with the log's table from the
  // start of its key sequence: the one place the format is written and read.
  void Write_Whole_Record(TStream_Writer& To, const TCombat_Record& Record);
  template <class Fill>
  void Write_Record(uint8_t Type, uint16_t Piece_Id, Fill&& Fields);
  bool Read_One(TStream_Reader& From, TCombat_Record& Record);
  void Note_Failure(const std::string& What);
  void Ensure_Table();

  int32_t Combat_Number = 0;
  uint8_t Combat_Turn = 0;
  std::unique_ptr<TStream_Writer> Writer;
  std::unique_ptr<TStream_Reader> Reader;
  std::shared_ptr<TEncryptionGrid> Scramble_Table;
  std::string Last_Error;
};

// The log combats are written through: during a simultaneous turn's
// movement the turn's log, in turn-based games the one a combat opens for
// itself; none otherwise. Setting frees the log held before.
TCombat_Log* Turn_Combat_Log();
void Set_Turn_Combat_Log(std::unique_ptr<TCombat_Log> Log);
// Frees (closing its file) and clears the turn's log.
void Free_Turn_Combat_Log();
