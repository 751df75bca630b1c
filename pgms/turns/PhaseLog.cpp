/*
 * Writes and reads movement records one at a time, each as a self-contained scrambled piece.
 * Opening a log in either direction creates its private table, and With_Own_Table then swaps that
 * table into the shared scramble state for a single piece and puts the earlier one back. Writing
 * and reading must therefore cut the data into the same pieces with the same field order, or the
 * bytes no longer decode.
 */
#include "turns/PhaseLog.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "platform/Files.h"

std::unique_ptr<TPhase_Log> Phase_Log;

namespace {

// The log's table is the same on every machine: a reader rebuilds it
// without a header.
std::shared_ptr<TEncryptionGrid> Create_Log_Table() { return Create_Scramble_Grid(3217, 11, 29, 1, 1, 0, 887); }

// The stardate field came with this version.
bool Has_Stardate() { return File_Version_At_Least("1.16"); }

}  // namespace

// Defined here because the header only forward-declares the stream classes, and the unique_ptr
// members need them complete.
TPhase_Log::TPhase_Log() = default;

TPhase_Log::~TPhase_Log() {
  try {
    Close();
  } catch (...) {
    // The movement phases free the log on their way out of an error; the
    // error they are handling is the one that counts.
  }
  Writer.reset();
  Reader.reset();
  // Every record put the table it found back already.
  Free_Scramble_Grid(Own_Table);
}

template <class Step>
void TPhase_Log::With_Own_Table(Step&& Run) {
  std::shared_ptr<TEncryptionGrid> Remembered = Select_Scramble_Grid(Own_Table);
  try {
    // Each piece starts from the same key position, so decoding it does not depend on how many
    // bytes came before it.
    Set_Scramble_Position(1, 1);
    Run();
  } catch (...) {
    // The earlier table goes back before the error travels on; otherwise the caller's other
    // streams would continue with the log's table.
    Select_Scramble_Grid(std::move(Remembered));
    throw;
  }
  Select_Scramble_Grid(std::move(Remembered));
}

void TPhase_Log::Open_For_Writing(const std::string& File_Name) {
  Writer = std::make_unique<TStream_Writer>(File_Name);
  if (!Own_Table) Own_Table = Create_Log_Table();
  // Stores the date the movement started from. With Game_Date at 105 the log carries 104, and
  // Open_For_Reading accepts it in a game whose Game_Date is still 104.
  if (Has_Stardate()) With_Own_Table([this] { Write_Longint(*Writer, Game_Date - 1); });
}

void TPhase_Log::Close() {
  if (!Writer) return;
  // Moved out first, so the log counts as closed even if the marker or the file fails, and the
  // destructor does not try a second time.
  std::unique_ptr<TStream_Writer> Closing = std::move(Writer);
  With_Own_Table([&Closing] { Write_Byte(*Closing, 0); });
  Closing->Close();
}

// Must run inside With_Own_Table. A move of object 300 on day 5 is written as 1, 5, 300, then its
// system and sector; Read_Record takes them back in this order.
void TPhase_Log::Write_Header(uint8_t Record_Type, uint16_t Object_Id) {
  Write_Byte(*Writer, Record_Type);
  Write_Byte(*Writer, Day_);
  Write_Word(*Writer, Object_Id);
}

void TPhase_Log::Write_Place_Record(uint8_t Record_Type, uint16_t Object_Id, uint8_t System, uint8_t Sector) {
  // Without an open writer this is a no-op, so producers need not ask Is_Writing first.
  if (!Writer || Object_Id == 0) return;
  With_Own_Table([&] {
    Write_Header(Record_Type, Object_Id);
    Write_Byte(*Writer, System);
    Write_Byte(*Writer, Sector);
  });
}

void TPhase_Log::Write_Move(uint16_t Object_Id, uint8_t System, uint8_t Sector) {
  Write_Place_Record(Phase_Log_Move, Object_Id, System, Sector);
}

void TPhase_Log::Write_Moves(const TSpace_Object_Pointer_List& List, uint8_t System, uint8_t Sector) {
  // List positions count from 1; empty positions are skipped.
  for (int32_t I = 1; I <= List.Count(); ++I)
    if (const TSpace_Object* Member = List.Get_Object(I)) Write_Move(Member->Id, System, Sector);
}

void TPhase_Log::Write_Warp(uint16_t Object_Id, uint8_t System, uint8_t Sector) {
  Write_Place_Record(Phase_Log_Warp, Object_Id, System, Sector);
}

void TPhase_Log::Write_Warps(const TSpace_Object_Pointer_List& List, uint8_t System, uint8_t Sector) {
  for (int32_t I = 1; I <= List.Count(); ++I)
    if (const TSpace_Object* Member = List.Get_Object(I)) Write_Warp(Member->Id, System, Sector);
}

void TPhase_Log::Write_Colonize(uint16_t Colonizer_Id, uint16_t Planet_Id) {
  if (!Writer || Colonizer_Id == 0) return;
  With_Own_Table([&] {
    Write_Header(Phase_Log_Colonize, Colonizer_Id);
    Write_Word(*Writer, Planet_Id);
  });
}

void TPhase_Log::Write_Destroyed(uint16_t Object_Id) {
  if (!Writer || Object_Id == 0) return;
  // The header is the whole record, so the next record type follows directly.
  With_Own_Table([&] { Write_Header(Phase_Log_Destroyed, Object_Id); });
}

void TPhase_Log::Write_Removed(uint16_t Planet_Id) {
  if (!Writer || Planet_Id == 0) return;
  With_Own_Table([&] { Write_Header(Phase_Log_Colony_Removed, Planet_Id); });
}

bool TPhase_Log::Open_For_Reading(const std::string& File_Name) {
  Reader = std::make_unique<TStream_Reader>(TStream_Reader::Load_File(File_Name));
  if (!Own_Table) Own_Table = Create_Log_Table();
  if (!Has_Stardate()) return true;
  int32_t Stardate = 0;
  // A piece of its own, matching Open_For_Writing: the first record begins again at the start of
  // the key.
  With_Own_Table([&] { Stardate = Read_Longint(*Reader); });
  if (Stardate == Game_Date) return true;
  Show_Ok_Message("Replay Unavailable", "The movement log replay file is not valid for the current game date.");
  return false;
}

bool Read_Phase_Log_Stardate(const std::string& File_Name, int32_t& Stardate) {
  if (!Has_Stardate()) return false;
  // The stardate is the first value: a few bytes, whatever the file holds after.
  std::vector<uint8_t> Head(16);
  std::ifstream In(Disk_Path(File_Name), std::ios::binary);
  if (!In) return false;
  In.read(reinterpret_cast<char*>(Head.data()), static_cast<std::streamsize>(Head.size()));
  // Cut to what was really read. A 3-byte file leaves 3 bytes, not 16 padded with zeros that would
  // decode into a false date.
  Head.resize(static_cast<size_t>(std::max<std::streamsize>(In.gcount(), 0)));
  std::shared_ptr<TEncryptionGrid> Table = Create_Log_Table();
  // The same swap as With_Own_Table, done by hand because there is no log object here.
  std::shared_ptr<TEncryptionGrid> Remembered = Select_Scramble_Grid(Table);
  bool Read = false;
  try {
    TStream_Reader Reader(std::move(Head));
    Set_Scramble_Position(1, 1);
    // Assigned only once the read has succeeded, so the caller's value is untouched when the head
    // is cut.
    Stardate = Read_Longint(Reader);
    Read = true;
  } catch (const Exception&) {
    // A cut or foreign head: no stardate.
  }
  Select_Scramble_Grid(std::move(Remembered));
  Free_Scramble_Grid(Table);
  return Read;
}

bool TPhase_Log::Read_Record(TPhase_Log_Record& Record) {
  Record = TPhase_Log_Record();
  if (!Reader) return false;
  bool Known = false;
  With_Own_Table([&] {
    const uint8_t Type = Read_Byte(*Reader);
    // Type 0 is the end marker, but 5, which the enum leaves out, ends the reading just the same.
    // Nothing after the type byte is consumed.
    if (Type != Phase_Log_Move && Type != Phase_Log_Warp && Type != Phase_Log_Colonize &&
        Type != Phase_Log_Destroyed && Type != Phase_Log_Colony_Removed)
      return;
    Record.Record_Type = Type;
    Record.Day = Read_Byte(*Reader);
    Record.Object_Id = Read_Word(*Reader);
    if (Type == Phase_Log_Move || Type == Phase_Log_Warp) {
      Record.System = Read_Byte(*Reader);
      Record.Sector = Read_Byte(*Reader);
    } else if (Type == Phase_Log_Colonize) {
      Record.Second_Id = Read_Word(*Reader);
    }
    Known = true;
  });
  if (!Known) Record = TPhase_Log_Record();
  return Known;
}
