// Any bytes as a data file: the load must end in records or error lines,
// never in a crash, a hang or a read past the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/DataFileLoader.h"

namespace {

class TFuzz_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;
  int64_t Sum = 0;

protected:
  void Begin_Load() override { Sum = 0; }
  void Read_Record(int32_t) override {
    std::string Value;
    if (Get_Field("Name", Value)) Set_Record_Name(Value);
    if (Get_Optional_Field("Kind", Value) && !Text_To_Boolean(Value) && Value != "None")
      Report_Unknown_Value(Value, "Kind");
    if (Get_Optional_Field("Cost", Value)) Sum += Text_To_Integer(Value);  // a bad number ends the load
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzz_Loader Loader("fuzz.txt");
  Loader.Load_From_Text(std::string(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
