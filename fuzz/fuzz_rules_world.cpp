// Any bytes as one of the formation, culture, racial trait, planet size or
// sector type files (the first byte picks which; sector types are read
// after a fixed set of planet sizes): the load ends in records or error
// lines, and every query on what was loaded stays in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Cultures.h"
#include "foundation/Formations.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"

namespace {

volatile int64_t Sink;

void Query_Everything() {
  int64_t Sum = Total_Planet_Size_Checksum() + Total_Racial_Trait_Checksum();
  for (int32_t I = 1; I <= Formation_Count(); ++I)
    for (int32_t K = 1; K <= Formations[I].Position_Count; ++K) Sum += Formations[I].Get_Position(K).Xpos;
  for (int32_t I = 1; I <= Culture_Count(); ++I)
    for (int32_t K = 0; K <= Cultures[I].Modifier_Count() + 1; ++K)
      Sum += static_cast<int64_t>(Cultures[I].Modifier_Text(K).size()) + Cultures[I].Total_For_Type(24);
  for (int32_t I = 0; I <= Racial_Trait_Count() + 1; ++I) Sum += Trait_Affects_Planets(I) + Trait_Affects_Ships(I);
  for (int32_t I = 0; I <= Sector_Type_Count() + 1; ++I) {
    Sum += static_cast<int64_t>(Sector_Type_Name(I).size());
    if (const TSector_Type* Type = Get_Sector_Type(I))
      Sum += Type->Has_Size(2) + Type->Is_Natural() + Type->Has_Planet_Atmosphere(3) + Type->Has_Star_Age(1);
  }
  Build_Smallest_Planet_Size_Table();
  Sink = Sum;
}

// The planet sizes the sector types of an input may name.
const char* const Planet_Sizes_Text = R"(Korvane planet sizes.
*BEGIN*
Number Of Records := 5

Name := Tiny
Physical Type := Planet
Stellar Size := Tiny
Max Facilities := 5
Max Population := 500
Max Cargo Spaces := 10
Max Facilities Domed := 2
Max Population Domed := 100
Max Cargo Spaces Domed := 5
Constructed := FALSE
Special Ability ID := 0

Name := Small
Physical Type := Planet
Stellar Size := Small
Max Facilities := 10
Max Population := 1000
Max Cargo Spaces := 20
Max Facilities Domed := 4
Max Population Domed := 200
Max Cargo Spaces Domed := 10
Constructed := no
Special Ability ID := 0

Name := Large
Physical Type := Planet
Stellar Size := Large
Max Facilities := 20
Max Population := 2000
Max Cargo Spaces := 40
Max Facilities Domed := 8
Max Population Domed := 400
Max Cargo Spaces Domed := 20
Constructed := No
Special Ability ID := 0

Name := Small
Physical Type := Asteroids
Stellar Size := Small
Max Facilities := 2
Max Population := 0
Max Cargo Spaces := 0
Max Facilities Domed := 1
Max Population Domed := 0
Max Cargo Spaces Domed := 0
Constructed := false
Special Ability ID := 0

Name := Sphere
Physical Type := Planet
Stellar Size := Huge
Max Facilities := 40
Max Population := 8000
Max Cargo Spaces := 80
Max Facilities Domed := 20
Max Population Domed := 1600
Max Cargo Spaces Domed := 40
Constructed := yes
Special Ability ID := 1

*END*
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string Text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  switch (Data[0] % 5) {
    case 0: {
      TFormation_Data_File_Loader Loader("formations.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    case 1: {
      TCulture_Settings_File_Loader Loader("cultures.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    case 2: {
      TRacial_Trait_Data_File_Loader Loader("racialtraits.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    case 3: {
      TPlanet_Size_Data_File_Loader Loader("planetsize.txt");
      Loader.Load_From_Text(Text);
      break;
    }
    default: {
      TPlanet_Size_Data_File_Loader Sizes("planetsize.txt");
      Sizes.Load_From_Text(Planet_Sizes_Text);
      TSector_Type_Data_File_Loader Loader("secttype.txt");
      Loader.Load_From_Text(Text);
      break;
    }
  }
  Query_Everything();
  // Each input starts from empty tables, so a crash reproduces from its file.
  Free_Formations();
  Free_Cultures();
  Free_Racial_Traits();
  Clear_Sector_Types();
  Clear_Planet_Sizes();
  return 0;
}
