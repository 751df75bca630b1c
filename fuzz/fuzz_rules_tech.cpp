// Any bytes as TechArea.txt, CompEnhancement.txt and Components.txt in turn:
// each load must end in records or error lines, and the loaded records must
// answer every query, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/CompEnhancements.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"

namespace {
volatile int64_t Sink;  // keeps the queries from being optimised away
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  TGame_Tech_Data_File_Loader Areas("TechArea.txt");
  Areas.Load_From_Text(Text);
  TComponent_Enhancements_File_Loader Mounts("CompEnhancement.txt");
  Mounts.Load_From_Text(Text);
  TComponent_Data_File_Loader Components("Components.txt");
  Components.Load_From_Text(Text);

  int64_t Sum = 0;
  for (int32_t I = 1; I <= Tech_Area_Count(); ++I) Sum += Tech_Areas[I].Get_Checksum();
  for (int32_t I = 1; I <= Component_Enhancement_Count(); ++I) Sum += Component_Enhancements[I].Get_Checksum();
  for (int32_t I = 1; I <= Ship_Component_Count(); ++I) {
    const TShip_Component& Component = Ship_Components[I];
    Sum += Component.Get_Checksum();
    for (int32_t Mount = 0; Mount <= Component_Enhancement_Count() + 1 && Mount <= 255; ++Mount) {
      const uint8_t M = static_cast<uint8_t>(Mount);
      Sum += Component.Get_Max_Range(M) + Component.Get_Max_Damage(M) + Component.Get_Tonnage(M) +
             Component.Get_Structure(M) + Component.Get_Supply_Usage(M) + Component.Get_Shield_Points(M) +
             Component.Get_To_Hit_Modifier(M);
      Sum += static_cast<int64_t>(Component.Get_Damage_At_Range_Text(1, M).size());
    }
    for (uint8_t Type = 0; Type <= 9; ++Type) Sum += Component.Allowed_On_Vehicle_Type(Type);
  }
  Clear_Components();
  Clear_Component_Enhancements();
  Clear_Tech_Areas();
  Sink = Sum;
  return 0;
}
