// A small seeded game of two computer empires played by their ministers for
// forty host turns: colony ships settle with chosen colony types, explorers
// leave the known systems, and fleets form and are given orders.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/AIScripts.h"
#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "data/ShippedData.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "platform/TempFolder.h"
#include "turns/EndTurn.h"
#include "turns/PlayerPlacement.h"
#include "ai/MinisterGameWorld.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

using namespace setup_test;

namespace {

// Plays a seeded game between two computer empires and checks what their ministers achieved. The
// fixture builds the linked systems, places both empires, adds free planets and sets the hosted
// game's options. The test body then gives each empire the same designs and ships, notes its
// explored systems and colonies, and runs the host turns. Fleets are looked at after each turn,
// colonies and exploration only once the last turn is done. Designs must exist before ships, since
// a ship is built from the id that its design was given.
class Minister_Field_Game : public Minister_Game_World {
protected:
  void SetUp() override {
    Minister_Game_World::SetUp();
    // This call also places the players, so the twelve free worlds added below (two sectors in
    // each of six systems) come too late to play a part in the placement.
    Two_Computer_Empires(6);
    // Free worlds of the race's kind in every system.
    for (uint8_t S = 1; S <= 6; ++S)
      for (uint8_t Sector : {30, 110}) Add_Planet(S, Sector, Home_Types.front(), "Free " + std::to_string(S));
    // Sets Game_Date, which Design stamps on each design, so it has to run before the test body
    // creates any.
    Start_Hosted_Game("Frontier");
  }

  // A frigate design of the player with the shipped parts named, its AI
  // design type assigned.
  static uint16_t Design(uint8_t Player, const std::string& Name, std::vector<std::string> Parts) {
    // Tables count from 1, which leaves 0 to mean not found. ADD_FAILURE marks the test failed but
    // lets it run on with that 0.
    auto Numbered = [](const auto& Table, const std::string& Wanted) {
      for (int32_t N = 1; N <= Table.Count(); ++N)
        if (Table[N].Name == Wanted) return static_cast<uint16_t>(N);
      ADD_FAILURE() << Wanted;
      return uint16_t{0};
    };
    TVehicle_Design Draft;
    Draft.Set_Owner(Player);
    Draft.Set_Name(Name);
    Draft.Set_Turn_Created(Game_Date);
    Draft.Set_Vehicle_Size(Numbered(Vehicle_Sizes, "Frigate"));
    // The thruster is listed twice on purpose: each mention adds one more component.
    for (const char* Part : {"Command Bridge", "Life Support Module", "Crew Quarters", "Ion Thruster I", "Ion Thruster I"})
      Draft.Add_Component(Numbered(Ship_Components, Part), 0);
    for (const std::string& Part : Parts) Draft.Add_Component(Numbered(Ship_Components, Part), 0);
    Draft.Update_Cost_And_Speed();
    TVehicle_Design& Added = Vehicle_Designs.Append_Design(Draft);
    // The type is assigned to the stored design, not to Draft, because the returned id refers to
    // the stored one.
    Assign_Design_Type(Added);
    return Added.Get_Id();
  }
  // Finished ships of the design at the player's home.
  static void Ships(uint8_t Player, uint16_t Design_Id, int32_t Count) {
    const TEmpire& E = Empire(Player);
    for (int32_t N = 0; N < Count; ++N) {
      TShip Draft;
      Draft.Set_Default_Name(Player, Design_Id, E.Home_System, E.Home_Sector, 0.0, false, 0);
      Draft.Reset_Damage();
      Draft.Resupply();
      Space_Object_List().Add_Object(Draft);
    }
    System_List().Get_System(E.Home_System)->Update();
  }
  static int32_t Explored_By(uint8_t Player) {
    int32_t N = 0;
    for (int32_t S = 1; S <= System_List().Count(); ++S) N += System_List().Get_System(S)->Is_Explored_By(Player);
    return N;
  }
};

TEST_F(Minister_Field_Game, FortyTurnsSettleExploreAndFormFleets) {
  // A fixed seed makes the ministers' random choices repeat from run to run.
  Random_State = 404;
  for (uint8_t P = 1; P <= 2; ++P) {
    const uint16_t Settler = Design(P, "Settler", {"Terrestrial Colony Module I"});
    ASSERT_EQ(Vehicle_Designs.Get_Design(Settler)->Get_Type_Id(), 9) << "a rock colony ship";
    const uint16_t Picket = Design(P, "Picket", {"Pulse Laser I", "Pulse Laser I"});
    ASSERT_EQ(Vehicle_Designs.Get_Design(Picket)->Get_Type_Id(), AI_Design_Attack_Ship);
    Ships(P, Settler, 3);
    Ships(P, Picket, 8);
  }
  // Slot 0 is filler so that player numbers 1 and 2 index the arrays directly. The counts must be
  // taken before the first turn to serve as a baseline.
  std::array<int32_t, 3> Explored_At_Start{0, Explored_By(1), Explored_By(2)};
  std::array<size_t, 3> Colonies_At_Start{0, Colonies_Of(1).size(), Colonies_Of(2).size()};
  bool Fleets_Formed = false, Fleets_Ordered = false;
  for (int32_t Turn = 1; Turn <= 40; ++Turn) {
    SCOPED_TRACE(Turn);
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
    for (uint8_t P = 1; P <= 2; ++P) {
      const TEmpire_Fleet_List& Fleets = *Empire(P).Fleets;
      for (int32_t N = 1; N <= Fleets.Get_Count(); ++N) {
        // Fleet numbers run over inactive entries too, and these must not count as formed.
        if (!Fleets.Is_Fleet_Active(N)) continue;
        // Both flags stay set once raised, so a fleet that later disbands still counts.
        Fleets_Formed = true;
        const TFleet& Fleet = *Fleets.Get_Fleet(N);
        TSpace_Object* Leader = Space_Object_List().Get_Object(Fleet.Get_First_Ship());
        // Orders may sit on the fleet or on its first ship, and either is enough. The ship may be
        // gone or have no order list, hence the null checks.
        if (Fleet.Get_Order_Count() > 0 || (Leader && Leader->Get_Orders() && Leader->Get_Orders()->Count() > 0))
          Fleets_Ordered = true;
      }
    }
  }
  // Every colony held at the end, the homeworld included, must carry one of these names exactly;
  // an empty type fails.
  const std::set<std::string> Types{"Homeworld",          "Mining Colony",         "Farming Colony",
                                    "Refining Colony",    "Resupply Base",         "Research Compound",
                                    "Intelligence Compound", "Construction Yard", "Military Installation"};
  size_t New_Colonies = 0;
  for (uint8_t P = 1; P <= 2; ++P) {
    SCOPED_TRACE(static_cast<int>(P));
    const std::vector<uint16_t> Colonies = Colonies_Of(P);
    New_Colonies += Colonies.size() - Colonies_At_Start[P];
    for (uint16_t Id : Colonies)
      EXPECT_EQ(Types.count(Object(Id).Get_Planet_Owner()->Colony_Type), 1u) << Object(Id).Get_Planet_Owner()->Colony_Type;
    // Exploration is required of each empire by itself, while one fleet of either empire satisfies
    // the fleet checks.
    EXPECT_GT(Explored_By(P), Explored_At_Start[P]) << "explorers warped out";
  }
  EXPECT_GT(New_Colonies, 0u);
  EXPECT_TRUE(Fleets_Formed);
  EXPECT_TRUE(Fleets_Ordered);
  EXPECT_EQ(Shown_Error_Lines(), std::vector<std::string>{});
}

}  // namespace
