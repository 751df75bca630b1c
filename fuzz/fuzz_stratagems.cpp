// Any bytes as a strategies file or as a saved stratagem list. The first
// byte picks which, and for a stream the version of the file it came from.
// A bad file must end in error lines or a read error, never in a crash, and
// a list that was loaded or read must save, read and save again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzScramble.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Stratagems.h"

namespace {

const std::shared_ptr<TEncryptionGrid>& Fuzz_Table() {
  static const std::shared_ptr<TEncryptionGrid> Table = Create_Scramble_Grid(17, 2, 3, 1, 1, 5, 29);
  return Table;
}

std::vector<uint8_t> Saved(const TEmpire_Stratagem_List& List) {
  Select_Log_Table(Fuzz_Table());
  TStream_Writer Writer;
  List.Write_To_Stream(Writer);
  return Writer.Bytes();
}

void Check_Round_Trip(const TEmpire_Stratagem_List& List) {
  File_Version = Current_File_Version;
  const std::vector<uint8_t> First = Saved(List);
  TEmpire_Stratagem_List Again;
  Select_Log_Table(Fuzz_Table());
  TStream_Reader Reader(First.data(), First.size());
  Again.Read_From_Stream(Reader);
  if (Again.Count() != List.Count() || Saved(Again) != First) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Pick = Data[0];
  ++Data;
  --Size;
  static const char* const Versions[] = {"0.50", "0.64", "1.23", "1.50", "1.51", "1.81", Current_File_Version};
  File_Version = Versions[(Pick / 2) % (sizeof(Versions) / sizeof(Versions[0]))];
  TEmpire_Stratagem_List List;
  if (Pick % 2 == 0) {
    TStrategies_File_Loader Loader("fuzz.txt", List);
    Loader.Load_From_Text(std::string(reinterpret_cast<const char*>(Data), Size));
    Check_Round_Trip(List);
  } else {
    bool Read = false;
    try {
      Select_Log_Table(Fuzz_Table());
      TStream_Reader Reader(Data, Size);
      Read = List.Read_From_Stream(Reader);
    } catch (const EReadError&) {
      if (List.Count() != 0) std::abort();  // a failed read changes nothing
    }
    if (Read) Check_Round_Trip(List);
  }
  Reset_Scramble_State();
  File_Version.clear();
  return 0;
}
