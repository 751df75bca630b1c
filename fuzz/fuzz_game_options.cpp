// Any bytes as the game options of a saved game or setup file; the first
// byte picks the version of the file they came from. A bad stream must end
// in a read error that leaves the options as they were, never in a crash;
// options that were read must save and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"

namespace {

std::vector<uint8_t> Saved(const TGame_Options& Options) {
  Set_Scramble_Position(1, 1);
  TStream_Writer Writer;
  Options.Write_To_Stream(Writer);
  return Writer.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static const char* const Versions[] = {"0.28", "0.29", "1.07", "1.08", "1.10", "1.12", "1.13", "1.21", "1.22",
                                         "1.25", "1.31", "1.39", "1.42", "1.43", "1.72", Current_File_Version};
  Use_Minimum_Password_Hash_Limits();
  // Filling a table is the slow part: one serves every input.
  static const std::shared_ptr<TEncryptionGrid> Grid = Create_Scramble_Grid(17, 2, 3, 1, 1, 5, 29);
  Reset_Scramble_State();
  Select_Scramble_Grid(Grid);
  File_Version = Versions[Data[0] % (sizeof(Versions) / sizeof(Versions[0]))];
  TGame_Options Options;
  const std::vector<uint8_t> Before = Saved(Options);
  bool Read = false;
  try {
    Set_Scramble_Position(1, 1);
    TStream_Reader Reader(Data + 1, Size - 1);
    Options.Read_From_Stream(Reader);
    Read = true;
  } catch (const EReadError&) {
    if (Saved(Options) != Before) std::abort();
  }
  if (Read) {
    File_Version = Current_File_Version;
    const std::vector<uint8_t> First = Saved(Options);
    TGame_Options Again;
    Set_Scramble_Position(1, 1);
    TStream_Reader Reader(First);
    Again.Read_From_Stream(Reader);
    if (Saved(Again) != First) std::abort();
  }
  Reset_Scramble_State();
  File_Version.clear();
  return 0;
}
