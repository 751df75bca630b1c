// Any bytes as a strategies file or as a saved stratagem list. The first
// byte picks which, and for a stream the version of the file it came from.
// A bad file must end in error lines or a read error, never in a crash, and
// a list read from a stream must save again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Stratagems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Pick = Data[0];
  ++Data;
  --Size;
  TEmpire_Stratagem_List List;
  if (Pick % 2 == 0) {
    TStrategies_File_Loader Loader("fuzz.txt", List);
    Loader.Load_From_Text(std::string(reinterpret_cast<const char*>(Data), Size));
    return 0;
  }
  static const char* const Versions[] = {"0.50", "0.64", "1.23", "1.50", "1.51", "1.81", Current_File_Version};
  File_Version = Versions[(Pick / 2) % (sizeof(Versions) / sizeof(Versions[0]))];
  Reset_Scramble_State();
  Select_Scramble_Grid(Create_Scramble_Grid(17, 2, 3, 1, 1, 5, 29));
  try {
    TStream_Reader Reader(Data, Size);
    List.Read_From_Stream(Reader);
    TStream_Writer Writer;
    List.Write_To_Stream(Writer);
  } catch (const EReadError&) {
  }
  Reset_Scramble_State();
  File_Version.clear();
  return 0;
}
