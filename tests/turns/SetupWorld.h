#pragma once
// A small hand-built galaxy over the shipped rule data for the player setup
// and placement tests: named systems joined by warp points, planets of the
// test race's kind (atmosphere 3, rock) and real empires.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "empires/Empire.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "turns/PlayerSetup.h"

namespace setup_test {

inline constexpr uint8_t Race_Atmosphere = 3;
inline constexpr uint8_t Race_Surface = 1;

class Setup_World : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Folder = std::make_unique<TShipped_Program_Folder>();
    Loaded = Folder->Load_All();
  }
  static void TearDownTestSuite() { Folder.reset(); }

  void SetUp() override {
    ASSERT_TRUE(Loaded);
    // The date, the current player and the like start as a new process has
    // them, whatever the test before left.
    Reset_Game_Globals();
    Saved_Random = Random_State;
    Random_State = 20261214;
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Game_Options();
    // No design of another test's empires (ministers design on a host turn).
    Vehicle_Designs.Reset();
    Headless_Interface_Log().Clear();
    // The race's planet types of the home-planet size, and of another size.
    Home_Size = Game_Options().Home_Planet_Value_Level(Race_Atmosphere, Race_Surface);
    Home_Types = Collect_Home_Planet_Types(Race_Atmosphere, Race_Surface, Home_Size);
    ASSERT_FALSE(Home_Types.empty());
    for (uint16_t Type : Collect_Home_Planet_Types(Race_Atmosphere, Race_Surface, 0))
      if (!Get_Sector_Type(Type)->Has_Size(Home_Size)) Other_Size_Types.push_back(Type);
    for (int32_t Type = 1; Type <= Sector_Type_Count(); ++Type) {
      const TSector_Type& T = *Get_Sector_Type(Type);
      if (T.Planet_Details && T.Physical_Type == 1 && T.Planet_Details->Planet_Size_Number != 0 && T.Is_Natural() &&
          T.Planet_Details->Atmosphere != Race_Atmosphere && T.Planet_Details->Surface == Race_Surface &&
          T.Has_Size(Home_Size) && Foreign_Air_Type == 0)
        Foreign_Air_Type = static_cast<uint16_t>(Type);
    }
  }

  void TearDown() override {
    Reset_Space_Object_List();
    Reset_System_List();
    Vehicle_Designs.Reset();
    Reset_Empires();
    Reset_Game_Options();
    Reset_All_Globals();
    Random_State = Saved_Random;
  }

  // Systems 1..N named "Sys 1" .. "Sys N".
  static void Make_Systems(int32_t N) {
    for (int32_t S = 1; S <= N; ++S) {
      TSystem& System = *System_List().Get_System(System_List().Append_System());
      System.Set_Name("Sys " + std::to_string(S));
    }
  }
  // A warp point each way between A and B (in sectors 0 and 12 + A).
  static void Link(uint8_t A, uint8_t B) {
    for (int Side = 0; Side < 2; ++Side) {
      const uint8_t From = Side == 0 ? A : B;
      const uint8_t To = Side == 0 ? B : A;
      TWarp_Point Warp;
      Warp.Set_Location(From, static_cast<uint8_t>(To));
      Warp.Set_Warp_Point(0, To, From);
      Space_Object_List().Add_Object(Warp);
    }
  }
  // A planet of the sector type; gives its id.
  static uint16_t Add_Planet(uint8_t System, uint8_t Sector, uint16_t Type, const std::string& Name = "World") {
    TPlanet Planet;
    Planet.Set_Location(System, Sector);
    Planet.Set_Planet(Type, Name, {10, 20, 30}, 1.0);
    return Space_Object_List().Add_Object(Planet);
  }
  static TSpace_Object& Object(uint16_t Id) { return *Space_Object_List().Get_Object(Id); }
  // Empires 1..N of the test race.
  static void Make_Empires(int32_t N) {
    galaxy_test::Create_Test_Empires(N);
    for (int32_t P = 1; P <= N; ++P) {
      Empires()[P]->Set_Atmosphere(Race_Atmosphere);
      Empires()[P]->Set_Planet_Surface(Race_Surface);
    }
  }
  static TEmpire& Empire(int32_t P) { return *Empires()[P]; }
  // Ids of the empire's colonies over the whole registry, in id order.
  static std::vector<uint16_t> Colonies_Of(uint8_t Player) {
    std::vector<uint16_t> Ids;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (X->Is_Colonized() && X->Get_Planet_Owner()->Owner == Player) Ids.push_back(X->Id);
    return Ids;
  }

  static inline std::unique_ptr<TShipped_Program_Folder> Folder;
  static inline bool Loaded = false;
  uint32_t Saved_Random = 0;
  uint8_t Home_Size = 0;
  std::vector<uint16_t> Home_Types;
  std::vector<uint16_t> Other_Size_Types;
  uint16_t Foreign_Air_Type = 0;  // another atmosphere, the race's surface and home size
};

}  // namespace setup_test
