// Scramble tables for the fuzz targets. Filling a table costs far more than
// reading one record, so each target fills its tables once per process and
// selects them again for every input; a selected table is only read from,
// so no input sees what an earlier one did.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Io.h"

// A file header written from a fixed random state, and the table it names.
struct TFuzz_Header {
  std::vector<uint8_t> Bytes;
  std::shared_ptr<TEncryptionGrid> Table;
};

inline TFuzz_Header Make_Fuzz_Header(uint32_t Seed) {
  Reset_Scramble_State();
  Random_State = Seed;
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  TFuzz_Header Header{Writer.Bytes(), Scramble_State().Active_Table};
  End_Scramble_Write(Writer);
  Reset_Scramble_State();
  return Header;
}

// The scrambler as it is before a file is opened, but with the header's
// table active: reading or writing that header then uses it, unfilled.
inline void Select_Header_Table(const TFuzz_Header& Header) {
  Reset_Scramble_State();
  Select_Scramble_Grid(Header.Table);
}

// A log's table (no header), with the shared position at its start.
inline void Select_Log_Table(const std::shared_ptr<TEncryptionGrid>& Table) {
  Reset_Scramble_State();
  Select_Scramble_Grid(Table);
  Set_Scramble_Position(1, 1);
}
