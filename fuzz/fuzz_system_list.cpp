// A system list from outside input. The first byte picks the form (bit 0 map
// only, bit 1 player update) and the file version (bits 2-3); the rest
// follows a valid scramble header. A list that fails to read must be left as
// it was; a list that reads must write, read and write again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzScramble.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace {

const char* const Versions[] = {"1.32", "1.33", "1.42", Current_File_Version};

// The header of every file, made once from a fixed seed: filling its table
// costs far more than reading a small list.
const TFuzz_Header& Header() {
  static const TFuzz_Header File_Header = Make_Fuzz_Header(20241214u);
  return File_Header;
}

// Every file is written under the same header, so two writes of the same
// list are comparable.
std::vector<uint8_t> Write_With_Header(bool Map_Only, bool Player_Update) {
  Select_Header_Table(Header());
  TStream_Writer W;
  Write_Scramble_Header(W);
  System_List().Write_To_Stream(W, Map_Only, Player_Update);
  End_Scramble_Write(W);
  return W.Bytes();
}

bool Read_With_Header(const std::vector<uint8_t>& Bytes, bool Map_Only, bool Player_Update) {
  Select_Header_Table(Header());
  TStream_Reader R(Bytes.data(), Bytes.size());
  try {
    Read_Scramble_Header(R);
  } catch (const EReadError&) {
    return false;
  }
  return System_List().Read_From_Stream(R, Map_Only, Player_Update);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const bool Map_Only = Data[0] & 1;
  const bool Player_Update = Data[0] & 2;
  Reset_All_Globals();
  Reset_Space_Object_List();
  Reset_System_List();
  File_Version = Current_File_Version;
  Current_Player = 2;
  Empire_Count = 4;
  System_List().Create_Systems(3);
  System_List().Get_System(2)->Set_Name("Before");
  const std::vector<uint8_t> Before = Write_With_Header(false, false);

  File_Version = Versions[(Data[0] >> 2) & 3];
  std::vector<uint8_t> Bytes = Header().Bytes;
  Bytes.insert(Bytes.end(), Data + 1, Data + Size);
  if (!Read_With_Header(Bytes, Map_Only, Player_Update)) {
    File_Version = Current_File_Version;
    if (Write_With_Header(false, false) != Before) std::abort();  // a failed read changes nothing
    Reset_Scramble_State();
    return 0;
  }

  File_Version = Current_File_Version;
  for (int32_t N = 1; N <= System_List().Count(); ++N) System_List().Get_System(N)->Changed = true;
  const std::vector<uint8_t> First = Write_With_Header(Map_Only, Player_Update);
  if (!Read_With_Header(First, Map_Only, Player_Update)) std::abort();
  for (int32_t N = 1; N <= System_List().Count(); ++N) System_List().Get_System(N)->Changed = true;
  if (Write_With_Header(Map_Only, Player_Update) != First) std::abort();
  Reset_Scramble_State();
  return 0;
}
