#pragma once
// In-memory stream copies, part of the stream layer (foundation/Io): a
// record's stream form written to memory and read back, on a private table
// of its own so the shared scramble state stays untouched. Copies of records
// and snapshots of the world are made of them.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Io.h"

std::vector<uint8_t> Write_Memory_Stream(const std::function<void(TStream_Writer&)>& Write);
// Reads bytes Write_Memory_Stream gave as this build's own file version; the
// version in force comes back afterwards, also when Read raises.
void Read_Memory_Stream(const std::vector<uint8_t>& Bytes, const std::function<void(TStream_Reader&)>& Read);
