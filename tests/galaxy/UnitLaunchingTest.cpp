/*
 * Tests how units pass between the hold of a ship or colony and the unit groups in space, in both
 * directions. A test loads a hold, launches or recovers, then compares the returned count with the
 * registry, the units still aboard, the launch records and the last line of the empire's log. The
 * launch records carry over from one call to the next, so a second launch gets only what the first
 * left of the rate until Clear_Launch_Records runs. The limits come from game options and
 * settings, which a test sets before it launches.
 */
#include "galaxy/UnitLaunching.h"

#include <gtest/gtest.h>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/UnitGroupWorld.h"

namespace {

using namespace unit_test;

// Gives the tests one design of each launchable kind, a carrier builder and short forms of the
// long launch call. The game options that tests change are put back afterwards, because
// Game_Options() is shared with whatever test runs next.
class Launching : public Unit_World {
protected:
  void SetUp() override {
    Unit_World::SetUp();
    Saved_Max_Units = Game_Options().Max_Units_Per_Player;
    Saved_Turn_Based = Game_Options().Turn_Based_Movement;
    // The launch records have to exist before the first launch or Add_Launched; TearDown frees
    // them again.
    Create_Launch_Records();
    Headless_Interface_Log().Clear();
    // The designs use hulls and components that Unit_World::SetUp registers, so they can only be
    // made after it. Mine has no components at all, its hull being enough for a design.
    Wasp = Design("Wasp", Fighter_Hull, {Engine, Engine, Fuel_Tank});
    Eye = Design("Eye", Satellite_Hull, {Sensor_Array});
    Mine = Design("Mine", Mine_Hull, {});
    Dart = Design("Dart", Drone_Hull, {Engine, Fuel_Tank});
  }
  void TearDown() override {
    Free_Launch_Records();
    Game_Options().Max_Units_Per_Player = Saved_Max_Units;
    Game_Options().Turn_Based_Movement = Saved_Turn_Based;
    Unit_World::TearDown();
  }

  // A carrier of empire 1 with the launcher components and a big hold,
  // holding N units of the design.
  TShip& Carrier(std::initializer_list<uint16_t> Bays, uint16_t Unit_Design, uint16_t N, uint8_t Sector = 84) {
    // The bays under test are appended to a fixed set of working parts, so a carrier built with an
    // empty list differs only in lacking launch abilities.
    std::vector<uint16_t> Parts{Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cargo_Bay, Cargo_Bay};
    Parts.insert(Parts.end(), Bays);
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Carrier");
    Draft.Set_Vehicle_Size(Frigate_Hull);
    for (uint16_t C : Parts) Draft.Add_Component(C, 0);
    TShip Made;
    Made.Set_Default_Name(1, Vehicle_Designs.Append_Design(Draft).Get_Id(), 1, Sector, 0.0, false, 0);
    Made.Reset_Damage();
    // Made is a local that ends with this function, so the reference handed out must be the
    // registry's object, looked up by its new id. The units go into that object's cargo; with N of
    // 0 no entry is added, which the recovery tests rely on.
    TShip& Ship = Ship_World::Ship(Space_Object_List().Add_Object(Made));
    if (N > 0) Ship.Cargo->Get_Units_Created().Add_Units(Unit_Design, N);
    return Ship;
  }

  // Launches from the first cargo entry at the ship's own location. An Amount of 0 asks for as
  // many as the limits allow. Budget and Warned are new on each call, so no budget applies and an
  // earlier refusal does not silence the next one. Messages go to the log, not to a box, and the
  // empire's units in space are counted afresh for the limit.
  static int32_t Launch(TSpace_Object& From, int32_t Amount, bool Combat = false, TWordList* Ids = nullptr,
                        bool No_Refresh = false) {
    Launch_Budget Budget;
    bool Warned = false;
    return Launch_Cargo_Units(From.Id, 1, Amount, Space_Object_List(), Ids, From.System, From.Sector, 0, false,
                              Budget, No_Refresh, Combat, Warned,
                              Space_Object_List().Count_Empire_Units_In_Space(From.Get_Owner()));
  }

  // A cargo without a unit list counts as 0 units.
  static int32_t Aboard(TSpace_Object& Ship) {
    const TUnit_List* Units = Ship.Get_Cargo()->Get_Units();
    return Units ? Units->Get_Unit_Count() : 0;
  }

  // Groups of the type in the registry, and their units.
  static int32_t Count_Groups(uint8_t Type_Code) {
    // Object ids start at 1, and an emptied group keeps its slot but is marked unused, so such
    // slots are left out.
    int32_t N = 0;
    for (int32_t I = 1; I <= Space_Object_List().Count(); ++I) {
      const TSpace_Object* O = Space_Object_List().Get_Object(static_cast<uint16_t>(I));
      if (O->Get_Object_Type() == Type_Code && !O->Is_Unused()) ++N;
    }
    return N;
  }

  // Entries are numbered from 1, so the count is also the number of the newest entry. An empty log
  // gives an empty text.
  static std::string Last_Log_Text(uint8_t Player) {
    const TEmpire_Log_Entry_List& Log = *Empires()[Player]->Log;
    return Log.Get_Count() == 0 ? "" : Log.Get_Entry(Log.Get_Count())->Text;
  }

  uint16_t Wasp = 0, Eye = 0, Mine = 0, Dart = 0;

private:
  uint16_t Saved_Max_Units = 0;
  bool Saved_Turn_Based = true;
};

// --- rates and records -----------------------------------------------------------------------------------

TEST_F(Launching, TheLaunchRateLimitsEachTurnUntilTheRecordsAreCleared) {
  TShip& Ship = Carrier({Launch_Bay}, Wasp, 10);
  // The bay's rate is 4, so 4 of the 10 leave and the next call finds the rate used up, although 6
  // are still aboard.
  EXPECT_EQ(Launch(Ship, 0), 4);
  EXPECT_EQ(Get_Launched(Ship.Id, 3), 4);
  EXPECT_EQ(Count_Groups(Object_Type_Fighter_Group), 1);
  EXPECT_EQ(Launch(Ship, 0), 0);
  EXPECT_EQ(Aboard(Ship), 6);
  Clear_Launch_Records();
  EXPECT_EQ(Launch(Ship, 3), 3);
  // The second launch joined the group already in the sector.
  EXPECT_EQ(Count_Groups(Object_Type_Fighter_Group), 1);
  // The group holds 4 + 3 = 7, while the record below shows only the 3 launched since the records
  // were cleared.
  EXPECT_EQ(Space_Object_List().Count_Units_At(1, 1, 84, Object_Type_Fighter_Group), 7);
  EXPECT_EQ(Get_Launched(Ship.Id, 3), 3);
}

TEST_F(Launching, ANewGroupIsReadyToFlyAndFullySupplied) {
  // Has to be set before the launch, since the new group gets its Minister_Control at that moment.
  Empires()[1]->Ministers->Auto_Minister_New_Vehicles = true;
  TShip& Ship = Carrier({Launch_Bay}, Wasp, 2);
  TWordList Ids;
  ASSERT_EQ(Launch(Ship, 0, false, &Ids), 2);
  ASSERT_EQ(Ids.Count(), 1);
  auto& Group = static_cast<TFighter_Group&>(*Space_Object_List().Get_Object(Ids.Get(1)));
  EXPECT_EQ(Group.Owner, 1);
  EXPECT_TRUE(Group.Is_At(1, 84));
  EXPECT_EQ(Group.Supply, 1000u);
  // A Wasp has two engines and its hull needs one engine per move, which gives 2 movement points.
  EXPECT_EQ(Group.Movement_Left, 2);
  EXPECT_TRUE(Group.Minister_Control);
  EXPECT_TRUE(Group.Changed);
  EXPECT_TRUE(Ship.Changed);
}

// A colony needs no launcher component but is still held to 1000 by the launch records: of 1500
// Wasps the first call takes 1000, and the second gets none of the remaining 500.
TEST_F(Launching, AColonyLaunchesAThousandOfAKindWithoutAbilities) {
  TPlanet Planet;
  Planet.Set_Planet(0, "Home", {0, 0, 0}, 1.0);
  Planet.Set_Location(1, 60);
  TPlanet_Owner Record(&Planet);
  Record.Set_Up_Colony(1, 100, "Colony", false);
  Planet.Create_Colony(Record);
  TSpace_Object& Colony = *Space_Object_List().Get_Object(Space_Object_List().Add_Object(Planet));
  Colony.Get_Cargo()->Get_Units_Created().Add_Units(Wasp, 1500);
  EXPECT_EQ(Launch(Colony, 0), 1000);
  EXPECT_EQ(Launch(Colony, 0), 0);
}

TEST_F(Launching, RecordsSurviveTheStreamAndOldFilesHaveNone) {
  Add_Launched(12, 3, 4);
  Add_Launched(12, 7, 1);
  // Adds to the existing record for the same object and kind, 4 + 2 = 6, so three calls leave two
  // records.
  Add_Launched(12, 3, 2);
  EXPECT_EQ(Count_Launch_Records(), 2);
  EXPECT_EQ(Get_Launched(12, 3), 6);
  EXPECT_EQ(Get_Launched(13, 3), 0);
  const auto Bytes = Stream_Of([](TStream_Writer& W) { Write_Launch_Records(W); });
  // Emptied first, so that the counts found after reading can only have come from the stream.
  Clear_Launch_Records();
  EXPECT_EQ(Get_Launched(12, 3), 0);
  ASSERT_TRUE(Read_Back(Bytes, [](TStream_Reader& R) { return Read_Launch_Records(R); }));
  EXPECT_EQ(Get_Launched(12, 3), 6);
  EXPECT_EQ(Get_Launched(12, 7), 1);
  // For a file of this version the read succeeds without taking any records, and it also drops the
  // two still in the table.
  File_Version = "1.16";
  EXPECT_TRUE(Read_Back(Bytes, [](TStream_Reader& R) { return Read_Launch_Records(R); }));
  EXPECT_EQ(Count_Launch_Records(), 0);
  // Must be restored before the cut stream is read, or the read would again take the old-file path
  // and succeed. A stream that ends early fails and leaves the table empty rather than partly
  // filled.
  File_Version = Current_File_Version;
  auto Cut = Bytes;
  Cut.resize(Cut.size() - 2);
  EXPECT_FALSE(Read_Back(Cut, [](TStream_Reader& R) { return Read_Launch_Records(R); }));
  EXPECT_EQ(Count_Launch_Records(), 0);
}

// --- limits and refusals ----------------------------------------------------------------------------------

TEST_F(Launching, TheUnitsInSpaceLimitRefusesExceptInCombat) {
  Game_Options().Max_Units_Per_Player = 5;
  // These 5 fighters sit in another system, which shows that the limit counts the empire's units
  // everywhere and not per sector.
  Add_Group<TFighter_Group>(Wasp, 5, 1, 2, 0);
  TShip& Ship = Carrier({Launch_Bay}, Wasp, 3);
  EXPECT_EQ(Launch(Ship, 0), 0);
  EXPECT_EQ(Last_Log_Text(1),
            "Carrier 0001 could not launch its units. There is a limit of 5 units (in space) per player in this game.");
  EXPECT_EQ(Get_Launched(Ship.Id, 3), 0);
  // Combat passes over the limit of 5. The amount is given outright because combat without a
  // budget treats 0 as nothing to launch.
  EXPECT_EQ(Launch(Ship, 3, true), 3);
  EXPECT_EQ(Get_Launched(Ship.Id, 3), 0);  // combat keeps no records
}

TEST_F(Launching, TheSatelliteLimitPerLocationCutsOrRefuses) {
  Game_Settings->Maximum_Satellites_Per_Player_Per_Sector = 10;
  Add_Group<TSatellite_Group>(Eye, 8);
  TShip& Ship = Carrier({Satellite_Bay}, Eye, 10);
  // With 8 satellites already there and a limit of 10, only 10 - 8 = 2 of the 5 asked for go out.
  // The bay's rate of 5 still has 3 left, so the refusal of the next launch comes from the
  // location limit.
  EXPECT_EQ(Launch(Ship, 5), 2);
  EXPECT_EQ(Space_Object_List().Count_Units_At(1, 1, 84, Object_Type_Satellite_Group), 10);
  EXPECT_EQ(Launch(Ship, 1), 0);
  EXPECT_EQ(Last_Log_Text(1), "Carrier 0001 could not launch its units. There is a limit of 10 satellites per "
                              "location per player in this game.");
}

TEST_F(Launching, LaunchersWithoutTheAbilityAreRefusedWithTheirText) {
  struct Case {
    uint16_t* Unit;
    const char* Text;
  } Cases[] = {
      {&Wasp, "Carrier 0001 cannot launch fighters into space."},
      {&Eye, "Carrier 0001 cannot launch satellites into space."},
      {&Mine, "Carrier 0001 cannot lay mines in space."},
      {&Dart, "Carrier 0001 cannot launch drones into space."},
  };
  for (const Case& C : Cases) {
    Reset_Space_Object_List();
    TShip& Ship = Carrier({}, *C.Unit, 2);
    EXPECT_EQ(Launch(Ship, 0), 0);
    EXPECT_EQ(Last_Log_Text(1), C.Text);
    EXPECT_EQ(Aboard(Ship), 2);
  }
  // A design on a ship hull is refused for its type, even though this carrier has a launch bay.
  const uint16_t Trooper = Design("Trooper", Frigate_Hull, {});
  Reset_Space_Object_List();
  TShip& Ship = Carrier({Launch_Bay}, Trooper, 1);
  EXPECT_EQ(Launch(Ship, 0), 0);
  EXPECT_EQ(Last_Log_Text(1), "Carrier 0001 could not launch its units. Only Fighters, Satellites, Drones, and Mines "
                              "may be launched into space.");
}

TEST_F(Launching, OneBatchReportsOneRefusalInABoxWhenShown) {
  TShip& Ship = Carrier({}, Wasp, 2);
  Ship.Cargo->Get_Units_Created().Add_Units(Eye, 2);
  Launch_Budget Budget;
  // Neither entry can be launched, yet only the first is reported, because the whole batch shares
  // one warning. With showing on, the text goes to a message box.
  EXPECT_EQ(Launch_All_Cargo_Units(Ship.Id, Space_Object_List(), nullptr, 1, 84, 0, true, Budget, false), 0);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Launch Warning");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Carrier 0001 cannot launch fighters into space.");
  // A computer player's refusals go nowhere.
  Empires()[1]->Computer_Controlled = true;
  const int32_t Entries = Empires()[1]->Log->Get_Count();
  EXPECT_EQ(Launch(Ship, 0), 0);
  EXPECT_EQ(Empires()[1]->Log->Get_Count(), Entries);
}

TEST_F(Launching, LaunchAllEmptiesEveryEntryTheLimitsAllow) {
  TShip& Ship = Carrier({Launch_Bay, Satellite_Bay, Mine_Layer}, Wasp, 3);
  Ship.Cargo->Get_Units_Created().Add_Units(Eye, 2);
  Ship.Cargo->Get_Units_Created().Add_Units(Mine, 7);
  Launch_Budget Budget;
  // All 3 Wasps (rate 4), both Eyes (rate 5) and 3 of the 7 mines (rate 3) leave, which makes 3 +
  // 2 + 3 = 8.
  EXPECT_EQ(Launch_All_Cargo_Units(Ship.Id, Space_Object_List(), nullptr, 1, 84, 0, false, Budget, false), 8);
  EXPECT_EQ(Aboard(Ship), 4);  // the mine layer lays 3 a turn
  EXPECT_EQ(Count_Groups(Object_Type_Mine_Field), 1);
  // Only mines pass the filter.
  Clear_Launch_Records();
  EXPECT_EQ(Launch_All_Cargo_Units(Ship.Id, Space_Object_List(), nullptr, 1, 84, Cargo_Kind_Mines, false, Budget,
                                   false),
            3);
}

// In combat the budget replaces the bay's rate: 6 allowed less 1 already launched leaves 5, more
// than the bay's usual 4. The call adds what it launched to the caller's budget, so the same
// Budget must be passed on for the cap to hold across calls.
TEST_F(Launching, ACombatBudgetCapsEachKind) {
  TShip& Ship = Carrier({Launch_Bay}, Wasp, 10);
  Launch_Budget Budget;
  Budget.In_Use = true;
  Budget.Fighters_Max = 6;
  Budget.Fighters_Launched = 1;
  bool Warned = false;
  EXPECT_EQ(Launch_Cargo_Units(Ship.Id, 1, 0, Space_Object_List(), nullptr, 1, 84, 0, false, Budget, true, true,
                               Warned, 0),
            5);
  EXPECT_EQ(Budget.Fighters_Launched, 6);
  EXPECT_EQ(Launch_Cargo_Units(Ship.Id, 1, 0, Space_Object_List(), nullptr, 1, 84, 0, false, Budget, true, true,
                               Warned, 0),
            0);
  Launch_Budget Unused;  // combat without a budget launches only what is asked
  EXPECT_EQ(Launch_Cargo_Units(Ship.Id, 1, 0, Space_Object_List(), nullptr, 1, 84, 0, false, Unused, true, true,
                               Warned, 0),
            0);
  EXPECT_EQ(Launch_Cargo_Units(Ship.Id, 1, 2, Space_Object_List(), nullptr, 1, 84, 0, false, Unused, true, true,
                               Warned, 0),
            2);
}

// --- groups made ------------------------------------------------------------------------------------------

TEST_F(Launching, EachDroneBecomesAGroupOfItsOwn) {
  Empires()[1]->Ministers->Drone_Group_Counter = 0;
  // The standard drone bay launches 2 a turn, too few for three drones, so this test adds one with
  // a rate of 5.
  Component(Drone_Bay + 20, "Big Drone Bay", 53, 0, {{143, 0, 5}});
  TShip& Ship = Carrier({static_cast<uint16_t>(Drone_Bay + 20)}, Dart, 3);
  TWordList Ids;
  EXPECT_EQ(Launch(Ship, 0, false, &Ids), 3);
  ASSERT_EQ(Ids.Count(), 3);
  for (int32_t I = 1; I <= 3; ++I) {
    const TSpace_Object& Group = *Space_Object_List().Get_Object(Ids.Get(I));
    EXPECT_EQ(Group.Get_Name(), "Drone 000" + std::to_string(I));
    EXPECT_EQ(const_cast<TSpace_Object&>(Group).Get_Units()->Get_Unit_Count(), 1);
  }
}

TEST_F(Launching, FightersJoinTheLastGroupInTheSectorUnlessNoRefresh) {
  TFighter_Group& Other_Owner = Add_Group<TFighter_Group>(Wasp, 1, 2);
  TFighter_Group& First = Add_Group<TFighter_Group>(Wasp, 1);
  TFighter_Group& Last = Add_Group<TFighter_Group>(Wasp, 1);
  (void)Other_Owner;
  Component(Launch_Bay + 20, "Big Bay", 50, 0, {{32, 0, 10}});
  TShip& Ship = Carrier({static_cast<uint16_t>(Launch_Bay + 20)}, Wasp, 5);
  EXPECT_EQ(Launch(Ship, 2), 2);
  // The 2 launched units go to the later of the empire's two groups, 1 + 2 = 3. The first group
  // and the one of empire 2 are passed over.
  EXPECT_EQ(Last.Units->Get_Unit_Count(), 3);
  EXPECT_EQ(First.Units->Get_Unit_Count(), 1);
  const int32_t Groups = Count_Groups(Object_Type_Fighter_Group);
  // With No_Refresh set, the units form a new group even though one they could join is in the
  // sector.
  EXPECT_EQ(Launch(Ship, 2, false, nullptr, true), 2);
  EXPECT_EQ(Count_Groups(Object_Type_Fighter_Group), Groups + 1);
}

TEST_F(Launching, WithEveryIdTakenTheUnitsStayAboard) {
  // Built before the registry is filled, as the carrier needs an id too. The filler fields belong
  // to empire 2 in another system, so they neither count towards this empire's units nor offer a
  // group to join.
  TShip& Ship = Carrier({Launch_Bay}, Wasp, 3);
  TMine_Field Filler;
  Filler.Owner = 2;
  Filler.Set_Location(2, 0);
  while (Space_Object_List().Count() < Max_Space_Objects) Space_Object_List().Append_Copy(Filler);
  TWordList Ids;
  EXPECT_EQ(Launch(Ship, 0, false, &Ids), 0);
  EXPECT_EQ(Aboard(Ship), 3);
  EXPECT_EQ(Ids.Count(), 0);
}

// --- recovering ----------------------------------------------------------------------------------------------

TEST_F(Launching, AFighterGroupThatMovedComesBackOnlyInSimultaneousGames) {
  TShip& Ship = Carrier({Launch_Bay}, Wasp, 0);
  TFighter_Group& Group = Add_Group<TFighter_Group>(Wasp, 3);
  // Filling the movement and then using one point leaves the group just short of full, which is
  // what the turn-based rule refuses.
  Group.Restore_Movement();
  Group.Use_Movement_Point();
  Game_Options().Turn_Based_Movement = true;
  EXPECT_EQ(Recover_All_Group_Units(Group.Id, Ship.Id, Space_Object_List(), nullptr, 1, 84, 0, false, false), 0);
  EXPECT_EQ(Last_Log_Text(1),
            "Fighters can only be recovered if they have their full movement points (in a Turn Based Game).");
  Game_Options().Turn_Based_Movement = false;
  // Copied beforehand, because recovering all 3 units empties the group and its slot becomes
  // unused.
  const uint16_t Group_Id = Group.Id;
  TWordList Ids;
  Ids.Add(Group_Id);
  EXPECT_EQ(Recover_All_Group_Units(Group_Id, Ship.Id, Space_Object_List(), &Ids, 1, 84, 0, false, false), 3);
  EXPECT_EQ(Aboard(Ship), 3);
  // Emptied, the group left the registry and the id list.
  EXPECT_TRUE(Space_Object_List().Get_Object(Group_Id)->Is_Unused());
  EXPECT_EQ(Ids.Count(), 0);
}

TEST_F(Launching, RecoveringIsLimitedAndRefusedByKindAndAbility) {
  TShip& Plain = Carrier({}, Wasp, 0);
  TShip& Bay = Carrier({Launch_Bay}, Wasp, 0);
  TFighter_Group& Fighters = Add_Group<TFighter_Group>(Wasp, 5);
  TMine_Field& Mines = Add_Group<TMine_Field>(Mine, 5);
  // With full movement the turn-based rule cannot refuse the fighters, whichever way that option
  // is set, so the results depend on kind and ability alone.
  Fighters.Restore_Movement();
  bool Warned = false;
  EXPECT_EQ(Recover_Group_Units(Fighters.Id, 1, Plain.Id, 0, Space_Object_List(), nullptr, 1, 84, 0, false, false,
                                Warned),
            0);
  EXPECT_EQ(Last_Log_Text(1), "Carrier 0001 cannot recover fighters from space.");
  // Warned is still set from the refusal above and would keep the next one out of the log.
  Warned = false;
  EXPECT_EQ(Recover_Group_Units(Mines.Id, 1, Bay.Id, 0, Space_Object_List(), nullptr, 1, 84, 0, false, false, Warned),
            0);
  EXPECT_EQ(Last_Log_Text(1),
            "Carrier 0001 could not recover units.  Only Fighters and Satellites may be recovered from space.");
  // Taking 2 of 5 leaves 3, so the group stays in the registry; only an emptied group is removed.
  EXPECT_EQ(Recover_Group_Units(Fighters.Id, 1, Bay.Id, 2, Space_Object_List(), nullptr, 1, 84, 0, false, false,
                                Warned),
            2);
  EXPECT_EQ(Fighters.Units->Get_Unit_Count(), 3);
  EXPECT_FALSE(Fighters.Is_Unused());
}

}  // namespace
