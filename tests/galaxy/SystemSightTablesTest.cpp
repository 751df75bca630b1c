// The sight tables of a system read what the registry keeps of each ship
// as the ship reports it, carry their count of detection over from one
// object list to the next, and answer who sees whom from each owner's
// lowest concealment: over a seeded run of random changes to real ships
// passing between two systems they must give what asking every object
// gives.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "galaxy/ShipWorld.h"

namespace ship_test {
namespace {

class System_Sight_Tables : public Ship_World {
protected:
  // Per owner and sensor kind the best level of the objects in the system
  // (empires that share sensors are not in play here).
  static std::array<TSensor_Levels, Max_Empires + 1> Walked_Detection(uint8_t System) {
    std::array<TSensor_Levels, Max_Empires + 1> Levels{};
    for (const TSpace_Object* X : Space_Object_List().Objects()) {
      const uint8_t D = X->Get_Owner();
      if (!X->Is_In_System(System) || D == 0 || D > Max_Empires || !X->Has_Detection()) continue;
      for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) Levels[D][K] = std::max(Levels[D][K], X->Get_Detection(K));
    }
    return Levels;
  }

  // The owners whose objects in the system the viewer sees, asked object by object.
  static uint32_t Walked_Visible(uint8_t System, uint8_t Viewer) {
    uint32_t Owners = 0;
    for (const TSpace_Object* X : Space_Object_List().Objects())
      if (X->Is_In_System(System) && X->Get_Owner() != 0 && X->Is_Visible_To(Viewer))
        Owners |= uint32_t{1} << X->Get_Owner();
    return Owners;
  }

  static std::vector<uint16_t> Ids_Of(const TWordList& List) {
    std::vector<uint16_t> Ids;
    for (int32_t P = 1; P <= List.Count(); ++P) Ids.push_back(List.Get(P));
    return Ids;
  }

  static uint32_t Visible(const TSystem& S, uint8_t Viewer) {
    TEmpire_Flags Flags{};
    S.Get_Visible_Empires(Flags, Viewer);
    uint32_t Owners = 0;
    for (int32_t O = 1; O <= Max_Empires; ++O)
      if (Flags[O - 1]) Owners |= uint32_t{1} << O;
    return Owners;
  }

  // Whether some viewer of the group sees (detects) an object of an enemy
  // owner at the sector, asked object by object.
  static bool Walked_Group_Sees(uint8_t System, uint8_t Sector, uint8_t Viewer, bool Detect) {
    for (const TSpace_Object* X : Space_Object_List().Objects()) {
      const uint8_t O = X->Get_Owner();
      if (!X->Is_At(System, Sector) || O == 0 || O == Viewer) continue;
      if (!Empires()[Viewer]->Politics->Is_Enemy(O)) continue;
      if (Detect ? X->Is_Detected_By(Viewer) : X->Is_Visible_To(Viewer)) return true;
    }
    return false;
  }

  // Combat can start at the sector: an uncloaked ship of one empire sees
  // an object of an enemy there (mine fields and planets play no part here).
  static bool Walked_Combat(uint8_t System, uint8_t Sector) {
    for (const TSpace_Object* C : Space_Object_List().Objects()) {
      if (!C->Is_At(System, Sector) || C->Get_Owner() == 0 || C->Is_Cloaked()) continue;
      const uint8_t Viewer = C->Get_Owner();
      if (Walked_Group_Sees(System, Sector, Viewer, false)) return true;
    }
    return false;
  }
};

TEST_F(System_Sight_Tables, KeptReadingsOfShipsGiveWhatAskingEveryObjectGives) {
  const uint16_t Scout = Design("Scout", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Sensor_Array});
  const uint16_t Shadow =
      Design("Shadow", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cloak_Device});
  const uint16_t Plain = Standard_Frigate();
  const uint16_t Designs[] = {Scout, Shadow, Plain};
  // Sensor Array is component 5 of the scout, the cloak 6 of the shadow.
  std::mt19937 Draw(8181);
  const auto Pick = [&Draw](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Draw);
  };
  const auto Sector = [&Pick] { return static_cast<uint8_t>(80 + Pick(0, 3)); };
  std::vector<uint16_t> Ids;
  for (int32_t I = 0; I < 12; ++I)
    Ids.push_back(Build(Designs[Pick(0, 2)], static_cast<uint8_t>(Pick(1, 2)), 1, Sector()).Id);
  TSystem& S = *System_List().Get_System(1);
  int32_t Seen_Changes = 0;
  uint32_t Last_Seen = 0;
  for (int32_t Step = 0; Step < 400; ++Step) {
    TShip& X = Ship(Ids[static_cast<size_t>(Pick(0, static_cast<int32_t>(Ids.size()) - 1))]);
    const std::string What = "step " + std::to_string(Step);
    switch (Pick(0, 9)) {
      case 0: X.Destroy_Component(static_cast<uint16_t>(Pick(5, 6))); break;
      case 1: X.Repair_Component(static_cast<uint16_t>(Pick(5, 6))); break;
      case 2: X.Cloak(); break;
      case 3: X.Decloak(); break;
      case 4: X.Set_Owner(static_cast<uint8_t>(Pick(1, 2))); break;
      case 5: X.Set_Mothballed(Pick(0, 1) == 1); break;
      case 6: X.Set_Location(static_cast<uint8_t>(Pick(1, 4) == 1 ? 2 : 1), Sector()); break;
      case 7:
        // Another ship in the same cell.
        Space_Object_List().Remove_Object(X.Id);
        Build(Designs[Pick(0, 2)], static_cast<uint8_t>(Pick(1, 2)), 1, Sector());
        break;
      case 8: Empires()[1]->Politics->Set_Treaty(2, static_cast<uint8_t>(Pick(0, 1) == 0 ? 3 : 8), false); break;
      default: S.Set_Explored_By(static_cast<uint8_t>(Pick(1, 2)), Pick(0, 3) != 0); break;
    }
    // Changes show after the update; some steps read the tables before
    // the next change, some leave them stale across several.
    if (Pick(0, 2) == 0) continue;
    // Both systems: ships pass between them.
    for (uint8_t Number = 1; Number <= 2; ++Number) {
      TSystem& Here = *System_List().Get_System(Number);
      Here.Update();
      const auto Expected = Walked_Detection(Number);
      for (uint8_t E = 1; E <= 2; ++E) {
        TSensor_Levels Levels{};
        Here.Get_Empire_Detection(E, Levels);
        EXPECT_EQ(Levels, Expected[E]) << What << " system " << int(Number) << " empire " << int(E);
        EXPECT_EQ(Visible(Here, E), Walked_Visible(Number, E)) << What << " system " << int(Number);
        // The per-empire lists pass other owners' ships over by their readings.
        TWordList Vehicles;
        Here.Get_Empire_Vehicles_In_System(E, Vehicles);
        TWordList Walked;
        for (const TSpace_Object* X : Space_Object_List().Objects())
          if (X->Is_In_System(Number) && X->Get_Owner() == E && X->Counts_As_Ship()) Walked.Add(X->Id);
        EXPECT_EQ(Ids_Of(Vehicles), Ids_Of(Walked)) << What << " system " << int(Number);
      }
    }
    for (uint8_t Place = 80; Place <= 83; ++Place) {
      EXPECT_EQ(S.Combat_Possible_At(Place), Walked_Combat(1, Place)) << What << " sector " << int(Place);
      for (uint8_t E = 1; E <= 2; ++E) {
        TEmpire_Flags Group{};
        Group[E - 1u] = true;
        EXPECT_EQ(S.Group_Sees_Enemy_At(Place, Group), Walked_Group_Sees(1, Place, E, false)) << What;
        EXPECT_EQ(S.Group_Detects_Enemy_At(Place, Group), Walked_Group_Sees(1, Place, E, true)) << What;
        TEmpire_Flags Others{};
        Others[2u - E] = true;
        EXPECT_EQ(S.Group_Is_Seen_By_Enemy_At(Place, Group), [&] {
          for (const TSpace_Object* C : Space_Object_List().Objects())
            if (C->Is_At(1, Place) && C->Get_Owner() == 3 - E && !C->Is_Cloaked() &&
                Walked_Group_Sees(1, Place, static_cast<uint8_t>(3 - E), false))
              return true;
          return false;
        }()) << What;
      }
    }
    const uint32_t Seen = Visible(S, 1) | Visible(S, 2) << 8;
    if (Seen != Last_Seen) ++Seen_Changes;
    Last_Seen = Seen;
  }
  // The run did change who sees whom, back and forth.
  EXPECT_GT(Seen_Changes, 10);
}

}  // namespace
}  // namespace ship_test
