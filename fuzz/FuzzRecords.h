#pragma once
// What the stream fuzz targets share: one scramble table for the whole run
// (filling a table per stream would cost more than the record itself), and
// a record written or read with a valid scramble header around it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Io.h"

namespace fuzz_records {

inline void Use_Table() {
  static const std::shared_ptr<TEncryptionGrid> Grid = Create_Scramble_Grid(11, 2, 3, 1, 4, 5, 29);
  Reset_Scramble_State();
  Select_Scramble_Grid(Grid);
}

template <class Object>
std::vector<uint8_t> Write_Record(const Object& Record) {
  Use_Table();
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  Record.Write_To_Stream(Writer);
  End_Scramble_Write(Writer);
  Reset_Scramble_State();
  return Writer.Bytes();
}

// Reads a record into Record; true when the whole record was read. Used,
// when given, receives how many bytes the read took.
template <class Object>
bool Read_Record(const std::vector<uint8_t>& Bytes, Object& Record, size_t* Used = nullptr) {
  Use_Table();
  TStream_Reader Reader(Bytes.data(), Bytes.size());
  bool Read = false;
  try {
    Read_Scramble_Header(Reader);
    Record.Read_From_Stream(Reader);
    End_Scramble_Read(Reader);
    Read = true;
  } catch (const EReadError&) {
  }
  if (Used) *Used = Reader.Position();
  Reset_Scramble_State();
  return Read;
}

// Read as the current version, what was written must write back unchanged.
template <class Object, class Make>
void Check_Round_Trip(const Object& Record, Make&& Make_Object) {
  File_Version = Current_File_Version;
  const std::vector<uint8_t> First = Write_Record(Record);
  auto Again = Make_Object();
  if (!Read_Record(First, *Again) || Write_Record(*Again) != First) std::abort();
}

// The input with a valid scramble header put before it.
inline std::vector<uint8_t> With_Header(const uint8_t* Data, size_t Size) {
  Use_Table();
  TStream_Writer Head;
  Write_Scramble_Header(Head);
  End_Scramble_Write(Head);
  std::vector<uint8_t> Bytes = Head.Bytes();
  Bytes.insert(Bytes.end(), Data, Data + Size);
  return Bytes;
}

}  // namespace fuzz_records
