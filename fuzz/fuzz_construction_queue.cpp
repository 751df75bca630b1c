// A construction queue, an empire's queue templates or its design or colony
// type names from outside input: a valid scramble header, then any bytes.
// The first input byte picks the record and the file version. A bad record
// must end in a read error and leave the object as it was; a good one must
// write, read and write again to the same bytes, and the queue rules run on
// it must not crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "empires/ConstructionQueue.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"

#include "FuzzRecords.h"

namespace {

const char* const Versions[] = {"1.95", "1.51", "1.50", "0.28", "0.27"};
constexpr size_t Version_Count = sizeof(Versions) / sizeof(Versions[0]);

using namespace fuzz_records;


void Exercise(TConstruction_Queue& Queue) {
  Queue.Get_Total_Turns();
  Queue.Get_Time_Text();
  Queue.Get_Current_Item_Text();
  Queue.Get_Build_Mode_Text();
  Queue.Get_Spending_This_Turn();
  for (int32_t P = 0; P <= Queue.Get_Count() + 1; ++P)
    if (const TConstruction_Queue_Item* Item = Queue.Get_Item(P)) {
      Item->Get_Name();
      Item->Get_Details();
      Item->Get_Cost();
    }
  Queue.Advance_Build_Mode();
  Queue.Swap_Items(1, Queue.Get_Count());
  Queue.Delete_Item(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Pick = Data[0];
  File_Version = Versions[(Pick >> 2) % Version_Count];

  const std::vector<uint8_t> Bytes = With_Header(Data + 1, Size - 1);

  switch (Pick & 3) {
    case 0: {
      TConstruction_Queue Queue;
      Queue.Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, 7, 2));
      if (!Read_Record(Bytes, Queue)) {
        if (Queue.Get_Count() != 1 || Queue.Get_Item(1)->Item_Id != 7) std::abort();
        return 0;
      }
      if (Queue.Get_Count() > Max_Queue_Items) std::abort();
      Check_Round_Trip(Queue, [] { return std::make_unique<TConstruction_Queue>(); });
      Exercise(Queue);
      break;
    }
    case 1: {
      TEmpire_Queue_Types Templates(nullptr);
      if (!Read_Record(Bytes, Templates)) {
        if (Templates.Get_Count() != 0) std::abort();
        return 0;
      }
      Check_Round_Trip(Templates, [] { return std::make_unique<TEmpire_Queue_Types>(nullptr); });
      for (int32_t P = 1; P <= Templates.Get_Count(); ++P) Exercise(Templates.Get_Queue(P));
      Templates.Clear();
      break;
    }
    case 2: {
      TEmpire_Design_Types Types(nullptr);
      if (!Read_Record(Bytes, Types)) return 0;
      if (Types.Get_Count() > TEmpire_Design_Types::Max_Names) std::abort();
      for (int32_t P = 1; P <= Types.Get_Count(); ++P)
        if (Types.Get_Name(P).empty()) std::abort();
      break;
    }
    default: {
      TEmpire_Colony_Types Types(nullptr);
      if (!Read_Record(Bytes, Types)) return 0;
      Check_Round_Trip(Types, [] { return std::make_unique<TEmpire_Colony_Types>(nullptr); });
      break;
    }
  }
  return 0;
}
