// Ability lists from outside input. The first byte picks the source: even,
// the rest is a data file whose records each hold an ability list; odd, the
// rest is a saved ability list. A bad input must end in error lines or a
// read error; a list that reads back must write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/DataFileLoader.h"
#include "foundation/Io.h"

namespace {

class TFuzz_Loader : public TData_File_Loader {
public:
  TFuzz_Loader() : TData_File_Loader("fuzz_abilities.txt") {}

protected:
  void Read_Record(int32_t) override {
    std::string Name;
    if (Get_Optional_Field("Name", Name)) Set_Record_Name(Name);
    TAbilities_Inherent List;
    List.Load(*this);
    if (List.Get_Count() > 20) std::abort();
    List.Get_Checksum();
    List.Has_Stellar_Manipulation();
  }
};

// A fixed table, as the logs use, so that inputs need no header.
std::shared_ptr<TEncryptionGrid>& Fuzz_Table() {
  static std::shared_ptr<TEncryptionGrid> Table = Create_Scramble_Grid(11, 2, 3, 1, 1, 5, 19);
  return Table;
}

void Read_Saved_List(const uint8_t* Data, size_t Size) {
  Select_Scramble_Grid(Fuzz_Table());
  Set_Scramble_Position(1, 1);
  TAbilities_Inherent List;
  try {
    TStream_Reader Reader(Data, Size);
    List.Read_From_Stream(Reader);
  } catch (const EReadError&) {
    if (List.Get_Count() != 0) std::abort();  // a failed read changes nothing
    return;
  }
  Set_Scramble_Position(1, 1);
  TStream_Writer Writer;
  List.Write_To_Stream(Writer);
  Set_Scramble_Position(1, 1);
  TStream_Reader Again(Writer.Bytes().data(), Writer.Bytes().size());
  TAbilities_Inherent Copy;
  Copy.Read_From_Stream(Again);
  if (Copy.Get_Count() != List.Get_Count()) std::abort();
  for (int32_t N = 1; N <= List.Get_Count(); ++N) {
    if (!(Copy.Record(N) == List.Record(N))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  if (Data[0] % 2 == 0) {
    TFuzz_Loader Loader;
    Loader.Load_From_Text(std::string(reinterpret_cast<const char*>(Data + 1), Size - 1));
  } else {
    Read_Saved_List(Data + 1, Size - 1);
  }
  return 0;
}
