#pragma once
// The world of the diplomacy tests: the colony world (tech areas, planet
// sizes, sector types, traits) with three empires that all know each other
// (treaty None), three named systems and helpers that put colonies and
// vessels into the registry. Everything it changes comes back at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/ColonyWorld.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "galaxy/VesselWorld.h"

namespace diplomacy_test {

// The items of a list, for comparing with a vector.
inline std::vector<int32_t> Words_Of(const TWordList& List) {
  std::vector<int32_t> Items;
  for (int32_t I = 1; I <= List.Count(); ++I) Items.push_back(List.Get(I));
  return Items;
}

inline std::vector<int32_t> Bytes_Of(const TbyteList& List) {
  std::vector<int32_t> Items;
  for (int32_t I = 1; I <= List.Count(); ++I) Items.push_back(List.Get(static_cast<uint16_t>(I)));
  return Items;
}

// The fleet tests' vessel that also has a design, weapons and mothballing,
// and whose owner Set_Owner changes.
class TTest_Vessel : public vessel_test::TVessel {
public:
  TTest_Vessel() { Counted_Ship = true; }

  const TVehicle_Design* Design = nullptr;
  const TVehicle_Size* Hull = nullptr;
  int32_t Weapons = 0;
  bool Mothballed = false;

  void Set_Owner(uint8_t Empire) override { Owner = Empire; }
  const TVehicle_Design* Get_Design() const override { return Design; }
  uint16_t Get_Design_Id() const override { return Design ? Design->Get_Id() : 0; }
  int32_t Get_Weapon_Count() const override { return Weapons; }
  bool Is_Mothballed() const override { return Mothballed; }
  const TVehicle_Size* Get_Vehicle_Size() const override { return Hull; }
  bool Can_Take_Orders() const override { return true; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TTest_Vessel>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TVessel::Assign(Source, New_Id);
    const auto& Other = static_cast<const TTest_Vessel&>(Source);
    Design = Other.Design;
    Hull = Other.Hull;
    Weapons = Other.Weapons;
    Mothballed = Other.Mothballed;
  }
};

class TDiplomacy_World {
public:
  TDiplomacy_World() {
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    galaxy_test::Create_Test_Empires(3, {{1, 2, Treaty_None}, {1, 3, Treaty_None}, {2, 3, Treaty_None}});
    for (int32_t P = 1; P <= 3; ++P) Empires()[P]->Set_Atmosphere(3);
    Reset_System_List();
    for (const char* Name : {"Sol", "Vega", "Rigel"}) {
      const int32_t N = System_List().Append_System();
      System_List().Get_System(N)->Name = Name;
    }
    Game_Date = 24010;
    Clear_Refused_Queued_Messages();
  }
  ~TDiplomacy_World() {
    Reset_Space_Object_List();
    Reset_System_List();
    Game_Options().Assign(*Saved_Options);
    Current_Player = Saved_Player;
    Empire_Count = Saved_Count;
    Clear_Refused_Queued_Messages();
  }
  TDiplomacy_World(const TDiplomacy_World&) = delete;
  TDiplomacy_World& operator=(const TDiplomacy_World&) = delete;

  // A colonised planet of Owner in the system and sector; gives its id.
  static uint16_t Add_Colony(uint8_t System, uint8_t Sector, uint8_t Owner, const std::string& Name) {
    auto Planet = TColony_World::Make_Planet(Rock_Oxygen, Owner, 100, Name);
    Planet->Place_At(System, Sector);
    return Space_Object_List().Add_Object(*Planet, true);
  }

  static uint16_t Add_Vessel(uint8_t System, uint8_t Sector, uint8_t Owner, const std::string& Name,
                             int32_t Weapons = 1) {
    TTest_Vessel Vessel;
    Vessel.Place_At(System, Sector);
    Vessel.Owner = Owner;
    Vessel.Name = Name;
    Vessel.Weapons = Weapons;
    return Space_Object_List().Add_Object(Vessel, true);
  }

  static TEmpire& Empire(uint8_t P) { return *Empires()[P]; }

  // The titles of the entries empire P's log received, in order.
  static std::vector<std::string> Titles_Of(uint8_t P) {
    std::vector<std::string> Titles;
    const TEmpire& E = Empire(P);
    for (int32_t I = 1; I <= E.Log->Get_Count(); ++I) Titles.push_back(E.Log->Get_Entry(I)->Title);
    return Titles;
  }

  TColony_World Colonies;

private:
  std::unique_ptr<TGame_Options> Saved_Options;
  uint8_t Saved_Player = 0;
  uint8_t Saved_Count = 0;
};

}  // namespace diplomacy_test
