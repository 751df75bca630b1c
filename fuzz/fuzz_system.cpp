// A star-system record from outside input. The first byte picks the form
// (bit 0 map only, bit 1 player update), the file version (bits 2-4) and the
// current player (bits 5-7); the rest follows a valid scramble header and is
// read as one system record. A bad record must end in a read error and leave
// the system as it was; a record that reads must write, read and write again
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzScramble.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/StarSystem.h"

namespace {

const char* const Versions[] = {"0.28", "0.29", "0.30", "0.45", "0.46", "1.03", "1.17", Current_File_Version};
const uint8_t Players[] = {0, 1, 2, 7, 13, 19, 20, 21};

// The header of every file, made once from a fixed seed.
const TFuzz_Header& Header() {
  static const TFuzz_Header File_Header = Make_Fuzz_Header(20240611u);
  return File_Header;
}

// The whole state of a system as its full record shows it.
std::vector<uint8_t> Snapshot(const TSystem& S) {
  static const std::shared_ptr<TEncryptionGrid> Table = [] {
    auto G = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*G, 2, 777, 31);
    return G;
  }();
  TStream_Writer W;
  W.Scramble.Table = Table;
  S.Write_To_Stream(W, false, false);
  return W.Bytes();
}

// Every file is written under the same header, so two writes of the same
// record are comparable.
std::vector<uint8_t> Write_With_Header(const TSystem& S, bool Map_Only, bool Player_Update) {
  Select_Header_Table(Header());
  TStream_Writer W;
  Write_Scramble_Header(W);
  S.Write_To_Stream(W, Map_Only, Player_Update);
  End_Scramble_Write(W);
  return W.Bytes();
}

void Read_With_Header(TSystem& S, const std::vector<uint8_t>& Bytes, bool Map_Only, bool Player_Update) {
  Select_Header_Table(Header());
  TStream_Reader R(Bytes.data(), Bytes.size());
  Read_Scramble_Header(R);
  S.Read_From_Stream(R, Map_Only, Player_Update);
  End_Scramble_Read(R);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const bool Map_Only = Data[0] & 1;
  const bool Player_Update = Data[0] & 2;
  Reset_All_Globals();
  File_Version = Versions[(Data[0] >> 2) & 7];
  Current_Player = Players[(Data[0] >> 5) & 7];
  Empire_Count = 6;

  std::vector<uint8_t> Bytes = Header().Bytes;
  Bytes.insert(Bytes.end(), Data + 1, Data + Size);

  TSystem System;
  System.Set_Name("Before");
  System.Set_Notes(3, "kept");
  System.Set_Claimed_By(4, true);
  const std::vector<uint8_t> Before = Snapshot(System);
  try {
    Read_With_Header(System, Bytes, Map_Only, Player_Update);
  } catch (const EReadError&) {
    if (Snapshot(System) != Before) std::abort();  // a failed read changes nothing
    Reset_Scramble_State();
    return 0;
  }

  // Written in the current form, the record reads back and writes the same.
  File_Version = Current_File_Version;
  System.Changed = true;  // a player update is written only for a changed system
  const std::vector<uint8_t> First = Write_With_Header(System, Map_Only, Player_Update);
  TSystem Copy;
  Read_With_Header(Copy, First, Map_Only, Player_Update);
  Copy.Changed = true;
  if (Write_With_Header(Copy, Map_Only, Player_Update) != First) std::abort();
  Reset_Scramble_State();
  return 0;
}
