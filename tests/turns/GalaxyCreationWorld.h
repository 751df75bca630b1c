#pragma once
// Small hand-built galaxy tables for the creator tests: sector types of each
// kind, system types with chosen slots, stellar ability types, and empty
// systems placed where a test wants them. Everything it fills is emptied
// again at the end, and the random state comes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "foundation/SystemTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"

namespace galaxy_creation_test {

// Sets the random state so that the next Random (N) gives Value.
inline void Seed_Next_Draw(int32_t N, int32_t Value) {
  // The next state S' must satisfy (S' * N) >> 32 == Value; S = (S' - 1) / a.
  const uint64_t Wanted = ((uint64_t{static_cast<uint32_t>(Value)} << 32) + static_cast<uint32_t>(N) - 1) /
                          static_cast<uint32_t>(N);
  uint32_t Inverse = 1;  // of 134775813 modulo 2^32, by Newton's steps
  for (int I = 0; I < 5; ++I) Inverse *= 2u - 134775813u * Inverse;
  Random_State = (static_cast<uint32_t>(Wanted) - 1u) * Inverse;
}

// The destination system a warp point holds (read from the field: the
// tests' galaxies need not be in the system list).
inline uint8_t Destination_Of(const TSpace_Object& Object) {
  const auto* Warp_Point = dynamic_cast<const TWarp_Point*>(&Object);
  return Warp_Point ? Warp_Point->Destination_System : 0;
}

// Kinds as the tables number them.
enum : uint8_t {
  Planet = 1,
  Asteroids = 2,
  Storm = 3,
  Star = 4,
  Warp_Point = 5,
  Destroyed_Star = 6,
  Comet = 7,
};

class TGalaxy_Tables : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Random = Random_State;
    Reset_Game_Options();
    Reset_System_List();
    Reset_Space_Object_List();
    Clear_Sector_Types();
    Clear_System_Types();
    Clear_Quadrant_Types();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Reset_System_List();
    Reset_Space_Object_List();
    Clear_Sector_Types();
    Clear_Planet_Sizes();
    Clear_System_Types();
    Clear_Quadrant_Types();
    Reset_Game_Options();
    Random_State = Saved_Random;
  }

  // A sector type of the kind, appended; gives its number.
  static uint16_t Add_Sector_Type(uint8_t Kind, uint8_t Size = 1, bool Unusual = false, uint8_t Surface = 1,
                                  uint8_t Atmosphere = 1) {
    auto Type = std::make_unique<TSector_Type>();
    Type->Physical_Type = Kind;
    Type->Description = "Type " + std::to_string(Sector_Type_Count() + 1);
    switch (Kind) {
      case Planet:
      case Asteroids:
        Type->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
        Type->Planet_Details->Planet_Size_Number = Size;
        Type->Planet_Details->Surface = Surface;
        Type->Planet_Details->Atmosphere = Atmosphere;
        break;
      case Star:
      case Destroyed_Star:
        Type->Star_Details = std::make_unique<TSector_Type_Star_Details>();
        Type->Star_Details->Size = Size;
        break;
      case Warp_Point:
        Type->Warp_Point_Details = std::make_unique<TSector_Type_Warp_Point_Details>();
        Type->Warp_Point_Details->Size = Size;
        Type->Warp_Point_Details->Unusual = Unusual;
        break;
      case Storm:
        Type->Storm_Details = std::make_unique<TSector_Type_Storm_Details>();
        Type->Storm_Details->Size = Size;
        break;
      default:
        Type->Comet_Details = std::make_unique<TSector_Type_Comet_Details>();
        break;
    }
    const int32_t Number = Sector_Type_Count() + 1;
    Sector_Types.Put_Last(Number, std::move(Type));
    return static_cast<uint16_t>(Number);
  }

  struct Slot {
    uint8_t Kind;
    std::string Position;
    int32_t Ability_Type = 0;
  };

  // A system type of the slots, appended; gives its number.
  static int32_t Add_System_Type(const std::string& Name, const std::vector<Slot>& Slots, int32_t WP_Ability = 0) {
    auto Type = std::make_unique<TSystem_Type>();
    const int32_t Number = System_Types.Count() + 1;
    Type->Id = Number;
    Type->Name = Name;
    Type->Description = Name + " description";
    Type->WP_Stellar_Ability_Type = WP_Ability;
    for (size_t I = 0; I < Slots.size(); ++I) {
      auto Info = std::make_unique<TSystem_Type_Object_Information>();
      Info->Physical_Type = Slots[I].Kind;
      Info->Position = Slots[I].Position;
      Info->Stellar_Ability_Type = Slots[I].Ability_Type;
      Type->Object_Slots.Put_Last(static_cast<int32_t>(I) + 1, std::move(Info));
    }
    System_Types.Put_Last(Number, std::move(Type));
    return Number;
  }

  // A stellar ability type that always gives the one ability.
  static int32_t Add_Certain_Ability(uint16_t Ability_Type, const std::string& Description) {
    auto Type = std::make_unique<TStellar_Object_Ability_Type>();
    Type->Name = Description;
    Type->Set_Possible_Count(1);
    Type->Chances[1] = 1000;
    Type->Possible_Abilities[1] = TAbility_Record{Ability_Type, Description, 1, 0};
    const int32_t Number = Stellar_Ability_Types.Count() + 1;
    Stellar_Ability_Types.Put_Last(Number, std::move(Type));
    return Number;
  }

  // A new named system at the grid point; gives its number.
  static uint8_t Add_System(int32_t Column, int32_t Row) {
    const int32_t N = System_List().Append_System();
    TSystem& System = *System_List().Get_System(N);
    System.Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(Column), static_cast<uint8_t>(Row));
    System.Set_Name("Sol" + std::to_string(N));
    return static_cast<uint8_t>(N);
  }

  // The registry's objects of a system.
  static std::vector<TSpace_Object*> Objects_In(uint8_t System) {
    std::vector<TSpace_Object*> Found;
    for (TSpace_Object* Object : Space_Object_List().Objects())
      if (!Object->Is_Unused() && Object->System == System) Found.push_back(Object);
    return Found;
  }

private:
  uint32_t Saved_Random = 0;
};

}  // namespace galaxy_creation_test
