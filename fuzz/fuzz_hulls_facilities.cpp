// Any bytes as Facility.txt or VehicleSize.txt (the first byte picks which):
// the load ends in records or error lines, never in a crash, and every
// record read gives its checksum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Facilities.h"
#include "foundation/VehicleSizes.h"

// Seen from outside, so the checksums are really computed.
int32_t Checksum_Sink = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string Text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  int32_t Sum = 0;
  if (Data[0] & 1) {
    TFacility_Data_File_Loader Loader("facility.txt");
    Loader.Load_From_Text(Text);
    for (int32_t N = 1; N <= Facility_Type_Count(); ++N)
      if (TFacility* Facility = Facility_Types.Find(N)) Sum ^= Facility->Get_Checksum();
    Clear_Facilities();
  } else {
    TVehicle_Size_Data_File_Loader Loader("vehiclesize.txt");
    Loader.Load_From_Text(Text);
    for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
      if (TVehicle_Size* Hull = Vehicle_Sizes.Find(N)) Sum ^= Hull->Get_Checksum();
    Clear_Vehicle_Sizes();
  }
  Checksum_Sink = Sum;
  return 0;
}
