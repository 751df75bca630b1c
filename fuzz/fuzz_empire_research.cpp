// An empire's research record or a colony's facility list from outside
// input: a valid scramble header, then any bytes. The first input byte picks
// the record and the file version. A bad record must end in a read error
// and leave the object as it was; a good one must write, read and write
// again to the same bytes, and the queue and facility rules run on it must
// not crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"

#include "FuzzRecords.h"

namespace {

const char* const Versions[] = {"1.95", "0.42", "0.41", "0.36", "0.35", "0.34", "0.27", "0.26"};
constexpr size_t Version_Count = sizeof(Versions) / sizeof(Versions[0]);

using namespace fuzz_records;


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Pick = Data[0];
  File_Version = Versions[(Pick >> 1) % Version_Count];

  const std::vector<uint8_t> Bytes = With_Header(Data + 1, Size - 1);

  if (Pick & 1) {
    TEmpire_Research Research(nullptr);
    Research.Add_To_Queue(3);
    if (!Read_Record(Bytes, Research)) {
      if (Research.Get_Queue_Count() != 1 || Research.Get_Queue_Item(1) != 3) std::abort();
      return 0;
    }
    if (Research.Get_Queue_Count() > TEmpire_Research::Queue_Size) std::abort();
    Check_Round_Trip(Research, [] { return std::make_unique<TEmpire_Research>(nullptr); });
    Research.Remove_Completed_From_Queue();
    Research.Swap_Queue_Items(1, Research.Get_Queue_Count());
    for (int32_t P = 0; P <= TEmpire_Research::Queue_Size + 1; ++P) {
      Research.Get_Progress_Percent(P);
      Research.Get_Time_To_Complete_Text(P);
    }
    TResearch_Advances Advances;
    Research.Spend_Research_Points(Advances);
  } else {
    TFacility_Storage_List List;
    List.Add_Facilities(2, 3);
    if (!Read_Record(Bytes, List)) {
      if (List.Get_Count() != 1 || List.Get_Total_Count() != 3) std::abort();
      return 0;
    }
    for (int32_t P = 1; P <= List.Get_Count(); ++P)
      if (List.Get_Item(P)->Get_Damaged() > List.Get_Item(P)->Get_Count()) std::abort();
    Check_Round_Trip(List, [] { return std::make_unique<TFacility_Storage_List>(); });
    List.Normalize();
    List.Damage_Facilities(Pick, 5);
    List.Remove_Damaged();
    List.Scrap_All(0, 100);
    if (List.Get_Count() != 0) std::abort();
  }
  return 0;
}
