/*
 * Tests the figures that are gathered from one system and summed over an empire: production,
 * planets to settle, queue spending, military strength, sector summaries and combat effects.
 * Colonies, vessels or queue holders are put into the global registry, the systems are updated to
 * list them, and the functions fill result records that the tests reuse between calls. The long
 * random test compares the quicker per-empire walks with plain walks over the objects. The
 * fixtures differ in the world they build on: colonies, vessels or queue holders.
 */
#include "galaxy/SystemFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "empires/ColonyWorld.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/QueueWorld.h"
#include "empires/EmpirePolitics.h"
#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SystemList.h"
#include "galaxy/VesselWorld.h"

namespace {

using vessel_test::TVessel;

// Facilities of the research world.
constexpr uint16_t Miner_I = 1;
constexpr uint16_t Port = 3;

// Colonies in real systems: the colony world's rules, systems 1..3 that
// empires 1 and 2 have explored, the colony and system links in place.
class SystemFiguresTest : public ::testing::Test {
protected:
  // Runs after the World member has been built, so the empires already exist here. Surface 1 is
  // rock, the only surface these empires are given the right to settle, which makes an ice planet
  // a negative case.
  void SetUp() override {
    Reset_System_List();
    for (int32_t N = 1; N <= 3; ++N) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      S.Set_Position(static_cast<uint8_t>(N), static_cast<uint8_t>(N), 0);
      S.Set_Explored_By(1, true);
      S.Set_Explored_By(2, true);
    }
    for (uint8_t P = 1; P <= 2; ++P) Empires()[P]->Colonizable_Surfaces[1] = true;
  }
  void TearDown() override { Reset_System_List(); }

  // A colony of the owner in the system at sector 10 + system, with facilities.
  uint16_t Colony(uint8_t Owner, uint8_t System, std::initializer_list<uint16_t> Facilities = {},
                  uint16_t Sector_Type = Rock_Oxygen) {
    // Owner 0 makes a free planet, and the facility list is then ignored, since facilities belong
    // to a colony's owner record.
    std::unique_ptr<TPlanet> Planet = TColony_World::Make_Planet(Sector_Type, Owner, Owner ? 500 : 0);
    if (Owner != 0)
      for (uint16_t F : Facilities) Planet->Get_Planet_Owner()->Facilities->Add_Facilities(F, 1);
    Planet->Set_Location(System, static_cast<uint8_t>(10 + System));
    // The planet made here is freed on return, so the registry's object is the one that lasts.
    // Callers must go through the returned id to change the colony.
    const uint16_t Id = Space_Object_List().Add_Object(*Planet, true);
    // Systems keep their own lists of objects, and a new colony is not in them until they are
    // updated.
    System_List().Update_All_Systems();
    return Id;
  }
  // The id must belong to an object that has an owner record, because neither pointer is checked.
  // The reference is good only while that object stays in the registry.
  static TPlanet_Owner& Colony_Record(uint16_t Id) {
    return *Space_Object_List().Get_Object(Id)->Get_Planet_Owner();
  }
  static TSystem& System(int32_t N) { return *System_List().Get_System(N); }

  // Created with the fixture, before SetUp, and destroyed after TearDown, so its rules and empires
  // cover the whole test.
  TColony_World World;
};

// Without a spaceport the home system yields 25 percent and another system nothing. If both mined
// 800, the empire would get 200; once the second has a port, 200 + 800 = 1000.
TEST_F(SystemFiguresTest, ARaceThatNeedsSpaceportsDrawsAShareOfItsHomeSystemOnly) {
  TEmpire& E = *Empires()[1];
  E.Home_System = 1;
  Colony(1, 1, {Miner_I});
  const uint16_t Second = Colony(1, 2, {Miner_I});
  TColony_Statistics Home;
  TColony_Statistics Other;
  // The system records hold raw production, before any spaceport rule, so they serve as the
  // yardstick for the empire totals below.
  Get_Colony_Statistics(System(1), 1, false, Home);
  Get_Colony_Statistics(System(2), 1, false, Other);
  ASSERT_GT(Home.Production[1], 0);
  ASSERT_GT(Other.Production[1], 0);
  EXPECT_EQ(Home.Colony_Count, 1);
  EXPECT_EQ(Home.System_Count, 1);

  TColony_Statistics Total;
  Get_Empire_Statistics(System_List(), 1, false, Total);
  EXPECT_EQ(Total.Production[1], Home.Production[1] * 25 / 100);
  EXPECT_EQ(Total.System_Count, 2);
  EXPECT_EQ(Total.Colony_Count, 2);
  EXPECT_EQ(Total.Best_System, 1) << "the first of equally producing systems";

  // Changes the live colony record. No system update is needed, because the set of objects is the
  // same and the statistics read the facilities when asked.
  Colony_Record(Second).Facilities->Add_Facilities(Port, 1);
  Get_Empire_Statistics(System_List(), 1, false, Total);
  EXPECT_EQ(Total.Production[1], Home.Production[1] * 25 / 100 + Other.Production[1]);
  // The second system now delivers more to the empire, yet the best system does not change: the
  // choice compares raw production, and a tie keeps the earlier system.
  EXPECT_EQ(Total.Best_System, 1) << "equal raw production: the first system stays";
  EXPECT_EQ(Total.Facility_Ability_Counts[17], 1);
}

TEST_F(SystemFiguresTest, AGenerationModifierScalesTheEmpireSumButNotTheSystemRecord) {
  // The research world's facilities again, and a sixth that raises the
  // minerals of every colony in its system by 20 percent.
  const std::string None = "Number of Tech Req := 0\n";
  TFacility_Data_File_Loader Loader("data\\Facility.txt");
  Loader.Load_From_Text("F\n*BEGIN*\n----\n\n" +
                        Research_Facility("Miner I", 11, 1, None, "Resource Generation - Minerals", 800) +
                        Research_Facility("Miner II", 11, 2, None, "Resource Generation - Minerals", 1000) +
                        Research_Facility("Port", 3, 0, None, "Spaceport", 0) +
                        Research_Facility("Depot", 4, 0, None, "Supply Generation", 5) +
                        Research_Facility("Miner III", 11, 3, None, "Resource Generation - Minerals", 1200) +
                        Research_Facility("Booster", 20, 0, None, "Resource Gen Modifier System - Minerals", 20) +
                        "*END*\n");
  // A record that failed to load would shift the facility numbers used below, so the test stops
  // here. The message is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors().front();
  constexpr uint16_t Booster = 6;
  Empires()[1]->Home_System = 1;
  // The port lets the home system deliver in full, leaving the modifier as the one difference
  // between system record and empire sum.
  Colony(1, 1, {Miner_I, Port, Booster});
  TColony_Statistics R;
  Get_Colony_Statistics(System(1), 1, false, R);
  ASSERT_GT(R.Production[1], 0);
  EXPECT_EQ(R.Generation_Modifier[1], 20);
  EXPECT_EQ(R.Generation_Modifier[2], 0);
  TColony_Statistics Total;
  Get_Empire_Statistics(System_List(), 1, false, Total);
  // The system record keeps the raw amount and the 20 percent is applied while summing, rounded to
  // the nearest whole number. A raw 801 would give 961.2 and so 961.
  EXPECT_EQ(Total.Production[1], static_cast<int32_t>(std::nearbyint(R.Production[1] * 120.0 / 100)));
  EXPECT_EQ(Total.Generation_Modifier[1], 0) << "not summed";
}

TEST_F(SystemFiguresTest, MinimumsReplaceOnlyAnExactZeroAndBestSystemFallsBackHome) {
  // Each minimum has its own slot: minerals go to Production[1], organics to Production[2] and
  // point storage to Storage[4]. Production[3] gets no minimum and must stay 0.
  Game_Settings->Minimum_Empire_Organics_Generation = 7;
  Game_Settings->Minimum_Empire_Minerals_Generation = 5;
  Game_Settings->Minimum_Empire_Point_Storage = 3;
  Empires()[2]->Home_System = 3;
  TColony_Statistics Total;
  Get_Empire_Statistics(System_List(), 2, false, Total);
  EXPECT_EQ(Total.Production[2], 7);
  EXPECT_EQ(Total.Production[1], 5);
  EXPECT_EQ(Total.Production[3], 0);
  EXPECT_EQ(Total.Storage[4], 3);
  EXPECT_EQ(Total.Best_System, 3) << "no colonies: the home system";

  // An empire with production keeps it, and unexplored systems never count.
  Empires()[1]->Home_System = 1;
  Colony(1, 1, {Miner_I, Port});
  TColony_Statistics One;
  Get_Empire_Statistics(System_List(), 1, false, One);
  // A minimum stands in for a sum of exactly zero. This empire's production is already above 5 and
  // is left as it is.
  EXPECT_GT(One.Production[1], 5);
  // With its one colony out of sight the empire adds up to zero, so the mineral minimum of 5
  // applies again. The colony count has no minimum and drops to 0.
  System(1).Set_Explored_By(1, false);
  Get_Empire_Statistics(System_List(), 1, false, One);
  EXPECT_EQ(One.Colony_Count, 0);
  EXPECT_EQ(One.Production[1], 5);
}

// Four of the five planets are rock and count as colonizable: two free, one of empire 2 and our
// own. Our own is in the total but not among the free, enemy or treaty targets.
TEST_F(SystemFiguresTest, PlanetStatisticsSortTargetsByTheirOwnersTreaty) {
  Colony(0, 1);                         // free, breathable
  Colony(0, 1, {}, Rock_None);          // free, not breathable
  Colony(2, 1);                         // the other empire's colony
  Colony(1, 1);                         // our own
  Colony(0, 1, {}, Ice_Methane);        // a surface we cannot settle
  TPlanet_Statistics P;
  // The treaty decides where another empire's colony is counted. With none it is an enemy target;
  // the non-aggression treaty set further down moves it to the treaty count and not to the other
  // one.
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_None);
  Get_Planet_Statistics(System(1), 1, P);
  EXPECT_EQ(P.System_Count, 1);
  EXPECT_EQ(P.Planet_Count, 5);
  EXPECT_EQ(P.Colonizable_Count, 4);
  EXPECT_EQ(P.Colonizable_Free, 2);
  EXPECT_EQ(P.Colonizable_Free_Breathable, 1);
  EXPECT_EQ(P.Colonizable_Enemy, 1);
  EXPECT_EQ(P.Colonizable_Treaty, 0);

  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
  Get_Empire_Planet_Statistics(System_List(), 1, P);
  // The empire version counts all three explored systems, although the planets are all in the
  // first.
  EXPECT_EQ(P.System_Count, 3);
  EXPECT_EQ(P.Colonizable_Enemy, 0);
  EXPECT_EQ(P.Colonizable_Treaty, 1);
  EXPECT_EQ(P.Colonizable_Other, 0);
}

TEST_F(SystemFiguresTest, ColonySpendingCountsHeldQueuesThatTheConstructionTotalsOnlyCount) {
  Game_Settings->Empire_Base_Planet_Mineral_Usage_Rate = 40;
  Game_Settings->Empire_Base_Planet_Organic_Usage_Rate = 30;
  Game_Settings->Empire_Base_Planet_Radioactive_Usage_Rate = 20;
  const uint16_t Busy = Colony(1, 1);
  const uint16_t Held = Colony(1, 2);
  // Both colonies get the same item, so their queues would spend the same amounts and the expected
  // sum is simply twice one queue. An empty message means that the item was accepted.
  for (uint16_t Id : {Busy, Held}) {
    std::string Message;
    Colony_Record(Id).Construction_Queue->Add_Item(Queue_Item_Facility, Port, 1, Message);
    ASSERT_EQ(Message, "");
  }
  Colony_Record(Held).Construction_Queue->On_Hold = true;
  const TResource_Amounts One = Colony_Record(Busy).Construction_Queue->Get_Spending_This_Turn();
  ASSERT_GT(One[0], 0);

  TResource_Amounts Spending{};
  Get_Empire_Colony_Spending(System_List(), 1, Spending);
  // Colony spending ignores the hold, so both queues are in the sum.
  EXPECT_EQ(Spending, (TResource_Amounts{2 * One[0], 2 * One[1], 2 * One[2]}));

  // The empire keeps its own list of queue holders, which must be rebuilt before the totals so
  // that both new colonies are on it.
  Empires()[1]->Construction_Queues->Refresh();
  TConstruction_Totals T;
  Get_Empire_Construction_Totals(1, T);
  // Here the held queue adds to the count but not to the spending. This array starts at index 1
  // with slot 0 unused, while the queue's amounts start at 0, hence the shift by one.
  EXPECT_EQ(T.Spending, (std::array<int32_t, 4>{0, One[0], One[1], One[2]}));
  EXPECT_EQ(T.Held_Queue_Count, 1);
}

// The per-empire walks pass over ships by the owner they reported to the
// registry and read only the other objects: they must list exactly what the
// systems' own walks list, whatever changed hands or moved since the systems
// were last updated.
TEST_F(SystemFiguresTest, EmpireWalksMatchTheSystemsOwnWalksOverARandomGame) {
  // A fixed seed makes a failing step repeatable. The generator's numbers are set by the C++
  // standard but the distribution's are not, so another standard library may play a different
  // game.
  std::mt19937 Draw(97531);
  const auto Pick = [&](int32_t Low, int32_t High) { return std::uniform_int_distribution<int32_t>(Low, High)(Draw); };
  // Needs at least one cell in the registry, as the range would otherwise be empty; the choice of
  // Kind below sees to that. The cell picked may be one that was emptied earlier.
  const auto Any = [&]() { return static_cast<uint16_t>(Pick(1, Space_Object_List().Count())); };
  const auto Ids = [](const TWordList& List) {
    std::vector<uint16_t> Out;
    for (int32_t I = 1; I <= List.Count(); ++I) Out.push_back(List.Get(I));
    return Out;
  };
  // Every object of the system's list asked whether it is a colony of E.
  const auto Walked_Colonies = [&](int32_t N, uint8_t E) {
    TWordList Listed;
    System(N).Get_Object_Ids(Listed);
    std::vector<uint16_t> Out;
    for (TSpace_Object* X : Space_Object_List().Objects(Listed)) {
      const TPlanet_Owner* Colony = X->Is_Colonized() ? X->Get_Planet_Owner() : nullptr;
      if (Colony != nullptr && Colony->Owner == E) Out.push_back(X->Id);
    }
    return Out;
  };
  // Compares quick and slow answers after each step. An ASSERT inside the lambda leaves just the
  // lambda, so the caller has to test for a fatal failure itself.
  const auto Check = [&](const std::string& Step) {
    for (uint8_t E = 0; E <= 3; ++E) {
      std::vector<TSpace_Object*> Own;
      Space_Object_List().Get_Empire_Objects(E, Own);
      std::vector<TSpace_Object*> Walked;
      for (TSpace_Object* X : Space_Object_List().Objects())
        if (X->Get_Owner() == E) Walked.push_back(X);
      // Compares pointers in sequence, so the quick walk must give the same objects in registry
      // order and not merely the same set.
      ASSERT_EQ(Own, Walked) << Step << ", empire " << int(E);
      TWordList Mine;
      TWordList Theirs;
      std::vector<uint16_t> All_Walked;
      for (int32_t N = 1; N <= 3; ++N) {
        System(N).Get_Empire_Colonies(E, Mine);
        // Empire 0 means no owner. The system must list no colonies for it, even where planets
        // with owner 0 exist.
        const std::vector<uint16_t> Walked = E == 0 ? std::vector<uint16_t>{} : Walked_Colonies(N, E);
        ASSERT_EQ(Ids(Mine), Walked) << Step << ", empire " << int(E) << ", system " << N;
        All_Walked.insert(All_Walked.end(), Walked.begin(), Walked.end());
      }
      System_List().Get_Empire_Colonies(E, Mine);
      // The sum over all systems is compared only for empires in play, while the lists per system
      // above are checked for every number.
      if (Is_Empire_In_Play(E)) {
        ASSERT_EQ(Ids(Mine), All_Walked) << Step << ", empire " << int(E);
      }
      if (E >= 1 && E <= 2) {
        // The empire's queue list is a stored copy, so it is refreshed before being compared with
        // what the systems find now.
        Empires()[E]->Construction_Queues->Refresh();
        Empires()[E]->Construction_Queues->Copy_To(Mine);
        System_List().Get_Empire_Queue_Holders(E, Theirs);
        ASSERT_EQ(Ids(Mine), Ids(Theirs)) << Step << ", empire " << int(E);
      }
    }
    for (int32_t N = 1; N <= 3; ++N) {
      std::array<bool, Max_Empires> Mine{};
      std::array<bool, Max_Empires> Walked{};
      // The arrays are indexed from 0 and empires from 1, so empire 1 is in slot 0.
      for (uint8_t E = 1; E <= Max_Empires; ++E) Walked[E - 1u] = !Walked_Colonies(N, E).empty();
      System(N).Get_Colony_Owners(Mine);
      ASSERT_EQ(Mine, Walked) << Step << ", system " << N;
    }
  };
  for (int32_t Step = 1; Step <= 400; ++Step) {
    // An empty registry forces a colony, since the other steps need an object to pick. Kinds 6 and
    // 7 both end in the update branch, which gives it two chances in eight.
    const int32_t Kind = Space_Object_List().Count() == 0 ? 0 : Pick(0, 7);
    std::string What;
    if (Kind == 0) {
      Colony(static_cast<uint8_t>(Pick(0, 3)), static_cast<uint8_t>(Pick(1, 3)));
      What = "colony";
    } else if (Kind == 1) {
      // Ships report their owner to the registry; vessels are asked.
      TShip Ship;
      Ship.Owner = static_cast<uint8_t>(Pick(1, 3));
      Ship.Set_Location(static_cast<uint8_t>(Pick(1, 3)), 5);
      Space_Object_List().Add_Object(Ship, true);
      What = "ship";
    } else if (Kind == 2) {
      vessel_test::TVessel Vessel;
      Vessel.Owner = static_cast<uint8_t>(Pick(0, 3));
      Vessel.Set_Location(static_cast<uint8_t>(Pick(1, 3)), 6);
      Space_Object_List().Add_Object(Vessel, true);
      What = "vessel";
    } else if (Kind == 3) {
      TSpace_Object* X = Space_Object_List().Get_Object(Any());
      // A ship must change hands through Set_Owner, because the registry remembers the owner it
      // reported. Vessels and colony records are asked each time, so their field is written
      // directly.
      if (auto* Ship = dynamic_cast<TShip*>(X)) Ship->Set_Owner(static_cast<uint8_t>(Pick(0, 3)));
      if (auto* Vessel = dynamic_cast<vessel_test::TVessel*>(X)) Vessel->Owner = static_cast<uint8_t>(Pick(0, 3));
      if (TPlanet_Owner* Record = X->Get_Planet_Owner()) Record->Owner = static_cast<uint8_t>(Pick(0, 3));
      What = "owner";
    } else if (Kind == 4) {
      // Moved without the systems' update: their lists are behind.
      Space_Object_List().Get_Object(Any())->Set_Location(static_cast<uint8_t>(Pick(1, 3)), 7);
      What = "move";
    } else if (Kind == 5) {
      Space_Object_List().Remove_Object(Any());
      What = "remove";
    } else {
      System_List().Update_All_Systems();
      What = "update";
    }
    Check("step " + std::to_string(Step) + " (" + What + ")");
    // Stops at the first bad step, whose number and kind are in the message. Going on would only
    // bury it under later failures.
    if (HasFatalFailure()) return;
  }
}

// Uses the vessel world's helpers to place vessels by owner, system and sector and to create
// fleets.
class SystemSightTest : public vessel_test::Vessel_World {
protected:
  static TSystem& System(int32_t N) { return *System_List().Get_System(N); }
  static TSpace_Object* Object(uint16_t Id) { return Space_Object_List().Get_Object(Id); }
};

TEST_F(SystemSightTest, SectorSummaryShowsTheHeaviestVehicleAShipBeforeAGroupAndCountsOwners) {
  Current_Player = 1;
  Game_Options().Omnipresent_View = true;  // the viewer sees the other empire's vessels
  TVessel Group;
  Group.Unit_Group = true;
  Group.Tonnage = 500;
  const uint16_t G = Add(Group, 1, 1, 20);
  TVessel Small;
  Small.Tonnage = 100;
  const uint16_t Ship = Add(Small, 2, 1, 20);
  TVessel Light;
  Light.Tonnage = 50;
  // At 50 it is lighter than the ship of 100 already on top, so it raises empire 2's object count
  // to 2 without becoming the top vehicle.
  Add(Light, 2, 1, 20);
  TSector_Summaries S;
  Get_Sector_Summary(System(1), S);
  // The group came first; a ship after it takes its place whatever it weighs.
  EXPECT_EQ(S[20].Top_Vehicle, Object(Ship));
  EXPECT_EQ(S[20].Owner_Count, 2);
  EXPECT_EQ(S[20].Owner_Object_Counts[1], 1);
  EXPECT_EQ(S[20].Owner_Object_Counts[2], 2);
  EXPECT_TRUE(S[20].Owner_Present[2]);
  EXPECT_FALSE(S[20].Owner_Present[3]);
  EXPECT_EQ(S[21].Top_Vehicle, nullptr);

  // A ship first, then a heavier group: the group outweighs it.
  TVessel First;
  First.Tonnage = 100;
  const uint16_t F = Add(First, 1, 1, 40);
  // The reverse order: a group that comes after a ship takes the top only by being heavier, here
  // 500 against 100.
  const uint16_t Heavy = Add(Group, 1, 1, 40);
  Get_Sector_Summary(System(1), S);
  EXPECT_EQ(S[40].Top_Vehicle, Object(Heavy));
  Object(Heavy)->Set_Location(1, 41);
  Object(G)->Set_Location(1, 41);
  // Moving objects does not refresh the systems, so this update must come before the next summary.
  // Both groups now share sector 41, and the lone ship is on top of sector 40 again.
  System_List().Update_All_Systems();
  Get_Sector_Summary(System(1), S);
  EXPECT_EQ(S[40].Top_Vehicle, Object(F));
  EXPECT_EQ(S[41].Top_Vehicle, Object(G)) << "the first of equal groups";
  EXPECT_EQ(S[41].Owner_Count, 1);
}

// Empire 1 has a ship in each of three systems and loses system 3 from view, which leaves 2. Of
// its two fleets one slot is cleared, which leaves 1.
TEST_F(SystemSightTest, MilitaryTotalsCountShipsUnitsAndActiveFleets) {
  TVessel Ship;
  Ship.Counted_Ship = true;
  Add(Ship, 1, 1, 5);
  Add(Ship, 1, 2, 5);
  Add(Ship, 2, 2, 5);
  Add(Ship, 1, 3, 5);
  System(3).Set_Explored_By(1, false);
  New_Fleet(1, "One");
  New_Fleet(1, "Two");
  Empire(1).Fleets->Clear_Slot(2);
  TMilitary_Counts M;
  Get_Military_Counts(System(2), 1, M);
  EXPECT_EQ(M.Ship_Count, 1);
  // A single system reports no fleets; they come in only with the empire totals.
  EXPECT_EQ(M.Fleet_Count, 0);
  Get_Empire_Military_Totals(System_List(), 1, M);
  EXPECT_EQ(M.Empire, 1);
  EXPECT_EQ(M.Fleet_Count, 1);
  EXPECT_EQ(M.Ship_Count, 2) << "the ship in the unexplored system is left out";
}

TEST_F(SystemSightTest, CombatModifiersAndSectorEffectsAddObjectsToTheSystem) {
  constexpr uint16_t Sensor_Interference = 8;
  constexpr uint16_t Sector_Damage = 10;
  constexpr uint16_t System_Combat_Modifier = 77;
  constexpr uint16_t Component_Repair = 29;
  constexpr uint16_t Resource_Reclamation = 90;
  TSystem& S = System(1);
  S.Inherent_Abilities.Add_Ability(Sensor_Interference, "", 2, 0);
  S.Inherent_Abilities.Add_Ability(Sector_Damage, "", 5, 0);
  S.Inherent_Abilities.Add_Ability(System_Combat_Modifier, "", 10, 0);
  TVessel V;
  V.Abilities.Add_Ability(Sensor_Interference, "", 4, 0);
  V.Abilities.Add_Ability(Sector_Damage, "", 3, 0);
  V.Abilities.Add_Ability(System_Combat_Modifier, "", 15, 0);
  V.Abilities.Add_Ability(Component_Repair, "", 6, 0);
  V.Abilities.Add_Ability(Resource_Reclamation, "", 40, 0);
  // Two of the vessels are empire 1's in sector 30 and one is empire 2's in sector 31. Sector 32
  // stays empty, so it shows what the system contributes alone.
  Add(V, 1, 1, 30);
  Add(V, 1, 1, 30);
  Add(V, 2, 1, 31);

  int32_t Interference = 0;
  int32_t Disruption = 0;
  Get_Sector_Combat_Effects(S, 30, Interference, Disruption);
  EXPECT_EQ(Interference, 2 + 4 + 4);
  EXPECT_EQ(Disruption, 0);
  // The results are replaced and not added to: the 10 from sector 30 becomes 2 here.
  Get_Sector_Combat_Effects(S, 32, Interference, Disruption);
  EXPECT_EQ(Interference, 2);
  EXPECT_EQ(Get_Objects_Sector_Damage(S, 30), 6);
  // The objects' damage, 3 + 3 = 6, plus the system's own 5 gives 11. The call above leaves the
  // system's part out.
  EXPECT_EQ(Get_Sector_Damage_At(S, 30), 11);
  // Repair adds up over an empire's vessels in the sector, 6 + 6 = 12, whereas reclamation takes
  // the best single value, 40 and not 80.
  EXPECT_EQ(Get_Repair_Capacity_At(S, 1, 30), 12);
  EXPECT_EQ(Get_Repair_Capacity_At(S, 2, 30), 0);
  EXPECT_EQ(Get_Max_Resource_Reclamation(S, 1, 30), 40);
  EXPECT_EQ(Get_Max_Resource_Reclamation(S, 1, 31), 0);

  TCombat_Modifiers M;
  Get_Empire_Combat_Modifiers(S, M);
  // Sector does not matter here: an empire gets the system's 10 and 15 for each of its vessels in
  // the system. Empire 3 has no vessel and still gets the 10.
  EXPECT_EQ(M.Combat[1], 10 + 15 + 15);
  EXPECT_EQ(M.Combat[2], 10 + 15);
  EXPECT_EQ(M.Combat[3], 10);
  EXPECT_EQ(M.Damage[1], 0);
}

// Queue holders in real systems, for the construction totals.
class ConstructionTotalsTest : public ::testing::Test, public queue_test::TQueue_World {
protected:
  void SetUp() override {
    Reset_Space_Object_List();
    Reset_System_List();
    for (int32_t N = 1; N <= 2; ++N) System_List().Get_System(System_List().Append_System())->Set_Position(
        static_cast<uint8_t>(N), static_cast<uint8_t>(N), 0);
  }
  void TearDown() override {
    Reset_System_List();
    Reset_Space_Object_List();
  }

  // A holder of empire 1 with a queue building one Mine I (30 / 20 / 0 this turn).
  uint16_t Holder_In(uint8_t System, bool Yard, bool Held) {
    queue_test::TQueue_Holder H;
    // The queue must exist before an item can be added or the hold set, so this comes first.
    H.With_Queue();
    H.Space_Yard = Yard;
    std::string Message;
    H.Own_Queue->Add_Item(Queue_Item_Facility, queue_test::Mine_I, 1, Message);
    EXPECT_EQ(Message, "");
    H.Own_Queue->On_Hold = Held;
    H.Set_Location(System, 5);
    // The holder is a local variable, so its queue has to be complete before it is added. Later
    // changes to it would not reach the registered one.
    const uint16_t Id = Space_Object_List().Add_Object(H, true);
    System_List().Update_All_Systems();
    return Id;
  }
};

// Three holders: a running one with a yard, a held one without, and in system 2 a held one with a
// yard. Only the first spends, 30 and 20, while a yard counts even when its queue is on hold.
TEST_F(ConstructionTotalsTest, HeldQueuesAreCountedButSpendNothing) {
  Holder_In(1, true, false);
  Holder_In(1, false, true);
  Holder_In(2, true, true);
  Empires()[1]->Construction_Queues->Refresh();
  TConstruction_Totals T;
  Get_Empire_Construction_Totals(1, T);
  EXPECT_EQ(T.Spending, (std::array<int32_t, 4>{0, 30, 20, 0}));
  EXPECT_EQ(T.Held_Queue_Count, 2);
  EXPECT_EQ(T.Space_Yard_Count, 2);
  // Both yards belong to holders that are not colonies, so they are counted as ship yards and the
  // colony yard count stays 0.
  EXPECT_EQ(T.Ship_Yard_Count, 2);
  EXPECT_EQ(T.Colony_Yard_Count, 0);

  // System 2 has just the held yard, so the reused record must drop the earlier amounts and show
  // no spending.
  Get_Construction_Totals(*System_List().Get_System(2), 1, T);
  EXPECT_EQ(T.Spending, (std::array<int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(T.Held_Queue_Count, 1);
  EXPECT_EQ(T.Space_Yard_Count, 1);
  // Empire 2 owns no holder, so nothing of empire 1's two held queues may be left in the record.
  Get_Empire_Construction_Totals(2, T);
  EXPECT_EQ(T.Held_Queue_Count, 0);
}

}  // namespace
