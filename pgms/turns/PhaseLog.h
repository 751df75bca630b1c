#pragma once
// The movement log (<save folder><game>_Log.trn): what moved, warped, was
// colonised or destroyed during the 30 movement days of a simultaneous
// turn, written by the host and replayed by the players on top of the
// previous turn's game.
//
// The file is a stardate (files of "1.16" on), records, and a 0 byte. Each
// record is scrambled with the log's own table from the same key position,
// so the game streams open at the same time are not disturbed and a reader
// can take the records one at a time.
#include <cstdint>
#include <memory>
#include <string>

class TEncryptionGrid;
class TStream_Writer;
class TStream_Reader;
class TSpace_Object_Pointer_List;

enum : uint8_t {
  Phase_Log_Move = 1,
  Phase_Log_Warp = 2,
  Phase_Log_Colonize = 3,
  Phase_Log_Destroyed = 4,
  Phase_Log_Colony_Removed = 6,
};

// One record as read; the fields its type does not carry are 0.
struct TPhase_Log_Record {
  uint8_t Record_Type = 0;
  uint8_t Day = 0;
  uint16_t Object_Id = 0;
  uint8_t System = 0;
  uint8_t Sector = 0;
  uint16_t Second_Id = 0;

  bool operator==(const TPhase_Log_Record&) const = default;
};

class TPhase_Log {
public:
  TPhase_Log();
  // A writing log ends its file (end marker, then the file replaces any
  // old one); errors there are dropped, call Close to see them.
  ~TPhase_Log();
  TPhase_Log(const TPhase_Log&) = delete;
  TPhase_Log& operator=(const TPhase_Log&) = delete;

  // Raises EWriteError when the file cannot be made.
  void Open_For_Writing(const std::string& File_Name);
  // Writes the end marker and puts the file in place; raises on failure.
  // Nothing for a log that is not writing.
  void Close();
  void Set_Day(uint8_t Day) { Day_ = Day; }
  uint8_t Get_Day() const { return Day_; }
  bool Is_Writing() const { return Writer != nullptr; }

  // An object id of 0 writes nothing.
  void Write_Move(uint16_t Object_Id, uint8_t System, uint8_t Sector);
  void Write_Moves(const TSpace_Object_Pointer_List& List, uint8_t System, uint8_t Sector);
  void Write_Warp(uint16_t Object_Id, uint8_t System, uint8_t Sector);
  void Write_Warps(const TSpace_Object_Pointer_List& List, uint8_t System, uint8_t Sector);
  void Write_Colonize(uint16_t Colonizer_Id, uint16_t Planet_Id);
  void Write_Destroyed(uint16_t Object_Id);
  void Write_Removed(uint16_t Planet_Id);

  // False, after telling the player, for a log of another stardate; a file
  // that cannot be read raises EReadError.
  bool Open_For_Reading(const std::string& File_Name);
  // False at the end marker or any other unknown type; raises EReadError
  // on a cut file.
  bool Read_Record(TPhase_Log_Record& Record);

private:
  // Runs one header, record or end marker with the log's table selected
  // and the shared key position at its start.
  template <class Step>
  void With_Own_Table(Step&& Run);
  void Write_Header(uint8_t Record_Type, uint16_t Object_Id);
  void Write_Place_Record(uint8_t Record_Type, uint16_t Object_Id, uint8_t System, uint8_t Sector);

  uint8_t Day_ = 0;
  std::unique_ptr<TStream_Writer> Writer;
  std::unique_ptr<TStream_Reader> Reader;
  std::shared_ptr<TEncryptionGrid> Own_Table;
};

// The stardate a movement log carries, from its head alone: the date of
// the turn its movement was made from. False for a log without one (the
// game read is older than the field) or a head that cannot be read.
bool Read_Phase_Log_Stardate(const std::string& File_Name, int32_t& Stardate);

// The log of the movement phases; none outside them. Producers write only
// while it exists.
extern std::unique_ptr<TPhase_Log> Phase_Log;
