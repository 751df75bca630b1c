// The combat simulator's set-up and runs over the combat fixture's game:
// what designs and map objects become, where each side enters the board,
// the runs through the display hooks, the designs list, and that a whole
// simulated combat leaves the game's saved bytes as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "combat/CombatWindowStandIn.h"
#include "combat/CmbtList.h"
#include "combat/CombatBoarding.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFixtureGame.h"
#include "combat/CombatSimulation.h"
#include "combat/SectorCombat.h"
#include "empires/SelectionCandidates.h"
#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Exception.h"
#include "foundation/Formations.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "turns/GameFiles.h"

namespace {

using namespace combat_fixture;

// Every test gets its own game, but the simulation, the current combat list and the empires are
// reached through global functions, so whatever a test leaves behind has to be cleared before the
// next one starts.
class Combat_Simulation : public ::testing::Test {
protected:
  void SetUp() override {
    Game = std::make_unique<TCombat_Fixture_Game>(3);
    // The simulation takes no location as an argument. Empire 1's home system and start sector are
    // set here, and the first test expects exactly this place back from Get_Simulation_Location.
    Empires()[1]->Set_Home_System(Combat_System);
    Empires()[1]->Set_Start_Sector(Combat_Sector);
    // The saving test sets the same two values again before its last save, so change both places
    // together.
    Current_System = 1;
    Current_Sector = 3;
  }
  void TearDown() override {
    // The simulation ends first, while the game whose registry and designs it uses still exists.
    // Some tests have already ended it by now, so ending it with none running has to be harmless.
    End_Combat_Simulation();
    Set_Current_Combat_List(nullptr);
    Game.reset();
  }

  // Every object of the set-up in use, by id.
  static std::vector<TSpace_Object*> Set_Up() {
    std::vector<TSpace_Object*> Found;
    // Call this between the start and the end of a simulation: without one the registry pointer is
    // null. The pointers returned still belong to the registry.
    for (TSpace_Object* Object : Get_Simulation_Registry()->Objects())
      if (!Object->Is_Unused()) Found.push_back(Object);
    return Found;
  }

  // Runs the set-up strategically; Look sees the combat list once it is set
  // up, in place of the window.
  template <typename F>
  static int32_t Run_Watched(bool Tactical, F Look) {
    // Show refers to the locals Shown and Look, so the hooks that hold it must not outlive this
    // call. Scope puts the former hooks back on return.
    TScoped_Interface_Hooks Scope;
    // The count tells the caller whether the run got as far as a display: 0 means it was turned
    // down before, 1 that the combat was shown once.
    int32_t Shown = 0;
    auto Show = [&Shown, &Look] {
      ++Shown;
      Look(*Current_Combat_List());
    };
    // One hook is set and the other left empty, matching the two flags passed to the run. With
    // Tactical false the combat has to come through the strategic hook.
    Interface_Hooks().Show_Tactical_Combat = Tactical ? Window_Stand_In(Show) : nullptr;
    Interface_Hooks().Show_Strategic_Combat = Tactical ? nullptr : Window_Stand_In(Show);
    Run_Combat_Simulation(Tactical, !Tactical);
    return Shown;
  }

  // Held by pointer so that SetUp can build it and TearDown can destroy it at a chosen moment,
  // after the simulation is gone.
  std::unique_ptr<TCombat_Fixture_Game> Game;
};

TEST_F(Combat_Simulation, StartingSetsUpTenSidesAtTheHomeSectorAndEndingTakesItAllBack) {
  EXPECT_FALSE(Simulation_Exists());
  Start_Combat_Simulation();
  ASSERT_TRUE(Simulation_Exists());
  uint8_t System = 0, Sector = 0;
  Get_Simulation_Location(System, Sector);
  EXPECT_EQ(System, Combat_System);
  EXPECT_EQ(Sector, Combat_Sector);
  EXPECT_EQ(Simulation_Object_Count(), 0);
  // The loop goes one past each end. Sides 0 and 11 have no empire and are no computer players;
  // side 1 has an empire but starts as the human player, and 2 to 10 start as computers.
  for (uint8_t Side = 0; Side <= 11; ++Side) {
    EXPECT_EQ(Simulation_Side_Is_Computer(Side), Side >= 2 && Side <= 10) << int(Side);
    EXPECT_EQ(Simulation_Empire(Side) != nullptr, Side >= 1 && Side <= 10) << int(Side);
  }
  Set_Simulation_Side_Computer(1, true);
  // Side 11 does not exist, so this call must be ignored; the check below still reads false for
  // it.
  Set_Simulation_Side_Computer(11, true);
  EXPECT_TRUE(Simulation_Side_Is_Computer(1));
  EXPECT_FALSE(Simulation_Side_Is_Computer(11));

  // The game's registry answers owners 1..10 with the scratch empires.
  EXPECT_TRUE(Space_Object_List().Has_Owner_Lookup());
  // This ship belongs to the real game. The same object answers with side 2's scratch empire now
  // and with the real empire 2 after the end, so its owner has to be looked up at each call.
  TShip& Real = TCombat_Fixture_Game::Build(Game->Designs[2].Lancer, 2);
  EXPECT_EQ(Real.Get_Owner_Empire(), Simulation_Empire(2));

  End_Combat_Simulation();
  EXPECT_FALSE(Simulation_Exists());
  EXPECT_FALSE(Space_Object_List().Has_Owner_Lookup());
  EXPECT_EQ(Real.Get_Owner_Empire(), Empires()[2]);
  // After the end the query functions must answer null or false, as callers may still ask them.
  EXPECT_EQ(Get_Simulation_Registry(), nullptr);
  EXPECT_EQ(Simulation_Empire(1), nullptr);
  EXPECT_FALSE(Simulation_Side_Is_Computer(2));
}

// Ships stay separate objects with a serial in the name. Of the two unit designs given to side 2,
// one gathers its three units in a single fighter group, while the other ends as three drone
// groups of one unit.
TEST_F(Combat_Simulation, DesignsBecomeNamedShipsAndGroupedUnits) {
  Start_Combat_Simulation();
  const TFixture_Designs& Own = Game->Designs[1];
  Add_Simulation_Design(Own.Lancer, 1);
  Add_Simulation_Design(Own.Lancer, 1);
  Add_Simulation_Design(Own.Archer, 3);
  for (int32_t I = 0; I < 3; ++I) Add_Simulation_Design(Own.Wasp, 2);
  for (int32_t I = 0; I < 3; ++I) Add_Simulation_Design(Own.Gnat, 2);
  // Nothing for an unknown design or a side outside 1..10.
  Add_Simulation_Design(999, 1);
  Add_Simulation_Design(Own.Lancer, 0);
  Add_Simulation_Design(Own.Lancer, 11);

  std::vector<std::string> Ships;
  int32_t Fighter_Groups = 0, Drone_Groups = 0;
  for (TSpace_Object* Object : Set_Up()) {
    EXPECT_TRUE(Object->Is_At(Combat_System, Combat_Sector)) << Object->Get_Name();
    if (Object->Get_Object_Type() == Object_Type_Ship) {
      Ships.push_back(Object->Get_Name() + " " + std::to_string(Object->Get_Owner()));
      EXPECT_EQ(Object->Get_Damaged_Component_Count(), 0);
      EXPECT_EQ(Object->Get_Supply(), Object->Get_Max_Supply());
    }
    if (Object->Get_Object_Type() == Object_Type_Fighter_Group) {
      ++Fighter_Groups;
      EXPECT_EQ(Object->Get_Owner(), 2);
      EXPECT_EQ(Object->Get_Units()->Get_Unit_Count(), 3);
    }
    if (Object->Get_Object_Type() == Object_Type_Drone_Group) {
      ++Drone_Groups;
      EXPECT_EQ(Object->Get_Units()->Get_Unit_Count(), 1);
    }
  }
  // Serials count per side, four digits, and never touch the design's.
  EXPECT_EQ(Ships, (std::vector<std::string>{"Lancer 0001 1", "Lancer 0002 1", "Archer 0001 3"}));
  EXPECT_EQ(Fighter_Groups, 1);
  EXPECT_EQ(Drone_Groups, 3);
  // Nine accepted calls give 7 objects: three ships, one fighter group of three and three drone
  // groups. The three refused calls add nothing.
  EXPECT_EQ(Simulation_Object_Count(), 7);
  EXPECT_EQ(Vehicle_Designs.Get_Design(Own.Lancer)->Get_Last_Serial(), 0);

  // The id is copied out first, so that nothing needs the object's pointer once it has been
  // removed.
  const uint16_t First = Set_Up().front()->Id;
  Remove_Simulation_Object(First);
  EXPECT_EQ(Get_Simulation_Object(First), nullptr);
  EXPECT_EQ(Simulation_Object_Count(), 6);
}

TEST_F(Combat_Simulation, TheFirstItemOfASideFixesItsEmpire) {
  Start_Combat_Simulation();
  // Side 3 first gets a design of empire 2 and then one of empire 1. It must stay Empire 2, which
  // also shows that a side's number and its empire's number are independent.
  Add_Simulation_Design(Game->Designs[2].Lancer, 3);
  Add_Simulation_Design(Game->Designs[1].Lancer, 3);
  ASSERT_NE(Simulation_Empire(3), nullptr);
  EXPECT_EQ(Simulation_Empire(3)->Get_Name(), "Empire 2");
  // A map object without owner fixes nothing; an owned one does.
  TPlanet& Colony = TCombat_Fixture_Game::Colony(3, 200, "Ossa");
  Add_Simulation_Object(Colony.Id, 5);
  EXPECT_EQ(Simulation_Empire(5)->Get_Name(), "Empire 3");
  // Side 6 was given nothing, so its empire object exists but has no name yet.
  EXPECT_EQ(Simulation_Empire(6)->Get_Name(), "");
}

TEST_F(Combat_Simulation, AColonisedPlanetBecomesTheSidesAndItsSideDefendsFromTheSectorItself) {
  // The colony lies two sectors away from the combat, so finding the copy at Combat_Sector below
  // proves that it was moved there and not just taken over in place.
  TPlanet& Colony = TCombat_Fixture_Game::Colony(2, 200, "Ossa", Combat_Sector - 2);
  Start_Combat_Simulation();
  Add_Simulation_Object(Colony.Id, 4);
  Add_Simulation_Design(Game->Designs[2].Lancer, 4);
  // Side 4 is left out because it already has its ship and the colony. The set-up then holds ten
  // ships and one planet, the 11 pieces counted below.
  for (uint8_t Side : {1, 2, 3, 5, 6, 7, 8, 9, 10}) Add_Simulation_Design(Game->Designs[1].Lancer, Side);

  TSpace_Object* Copy = nullptr;
  for (TSpace_Object* Object : Set_Up())
    if (Object->Get_Object_Type() == Object_Type_Planet) Copy = Object;
  ASSERT_NE(Copy, nullptr);
  // The copy belongs to side 4, yet its people keep race 2 from the real owner, and their number
  // is the planet's maximum instead of the colony's 200.
  EXPECT_EQ(Copy->Get_Owner(), 4);
  EXPECT_TRUE(Copy->Is_At(Combat_System, Combat_Sector));
  const TPopulation& People = *Copy->Get_Planet_Owner()->Population;
  ASSERT_EQ(People.Get_Race_Count(), 1);
  EXPECT_EQ(People.Get_Race(1), 2) << "the real owner's race";
  EXPECT_EQ(People.Get_Total(), Copy->Get_Max_Population());
  // The game's planet is untouched.
  EXPECT_EQ(Colony.Get_Owner(), 2);
  EXPECT_EQ(Colony.Get_Planet_Owner()->Population->Get_Total(), 200);

  // Indexed by side, with entry 0 unused. Sides 1 to 8 enter from the sectors around the centre:
  // side 5 at Combat_Sector - 14, one step of 13 and one of 1. Sides 9 and 10 use the centre
  // itself.
  const std::array<int32_t, 11> Offsets{0, -13, 13, -1, 1, -14, 12, -12, 14, 0, 0};
  const int32_t Shown = Run_Watched(false, [&](const TCombat_List& List) {
    EXPECT_TRUE(List.Simulation);
    EXPECT_EQ(List.Count(), 11);
    for (int32_t I = 1; I <= List.Count(); ++I) {
      const TCombat_Piece& Piece = *List.Get_Piece(I);
      EXPECT_EQ(Piece.Origin_System, Combat_System);
      // Owning the planet overrides the table: side 4 would otherwise enter at Combat_Sector + 1.
      const int32_t Expected = Piece.Owner == 4 ? Combat_Sector : Combat_Sector + Offsets[Piece.Owner];
      EXPECT_EQ(Piece.Origin_Sector, Expected) << "side " << int(Piece.Owner);
      if (Piece.Get_Object()->Get_Object_Type() == Object_Type_Planet) {
        EXPECT_EQ(Piece.Kind, Piece_Planet);
      }
      EXPECT_EQ(List.Is_Computer_Controlled(Piece.Owner), Piece.Owner != 1);
      // Every side is hostile to every other.
      EXPECT_TRUE(List.Are_Hostile(Piece.Owner, Piece.Owner == 1 ? 2 : 1));
    }
  });
  EXPECT_EQ(Shown, 1);
}

TEST_F(Combat_Simulation, OneSideAloneFightsAndOwnerlessObjectsAloneGiveTheMessage) {
  Start_Combat_Simulation();
  // Rock never gets an owner, and adding it for side 3 does not give it one. It therefore does not
  // count as a player, and later shows up as an ownerless piece.
  TPlanet Rock;
  Rock.Set_Planet(1, "Bare", {10, 10, 10}, 1.0);
  Rock.Set_Location(Combat_System, Combat_Sector + 1);
  // The simulation is given the id that Add_Object returns, since it looks the object up in the
  // game's registry.
  const uint16_t Rock_Id = Space_Object_List().Add_Object(Rock, true);
  Add_Simulation_Object(Rock_Id, 3);
  // The log is shared, so it is emptied here to let the message counts below start from zero.
  Headless_Interface_Log().Clear();
  // No display may be shown here: the run has to stop with the message and leave no current combat
  // list behind.
  EXPECT_EQ(Run_Watched(true, [](const TCombat_List&) {}), 0);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Combat Simulation");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "There must be at least 1 player for a combat simulation.");
  EXPECT_EQ(Current_Combat_List(), nullptr);

  // A single ship of one side is enough for a run, even with no enemy. The message count must then
  // stay at 1.
  Add_Simulation_Design(Game->Designs[1].Lancer, 1);
  EXPECT_EQ(Run_Watched(true, [](const TCombat_List& List) {
              EXPECT_EQ(List.Count(), 2);
              EXPECT_EQ(List.Get_Piece(1)->Kind, Piece_Ownerless);
            }),
            1);
  EXPECT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  // A run never changes the set-up.
  EXPECT_EQ(Simulation_Object_Count(), 2);
}

TEST_F(Combat_Simulation, ASidesFleetKeepsItsFormation) {
  // Formations is a global list. It is emptied before the test so that number 1 is free, and again
  // at the end so that later tests do not find this formation.
  Free_Formations();
  auto Formation = std::make_unique<TFormation>();
  // The leader stands at 5,5 and the two followers two cells away from it, one along each axis.
  Formation->Get_Leader_Position() = {5, 5, ""};
  Formation->Get_Position(1) = {5, 3, ""};
  Formation->Get_Position(2) = {3, 5, ""};
  // The count covers the followers without the leader, so this formation has places for exactly
  // the three ships of side 1.
  Formation->Position_Count = 2;
  Formations.Put_Last(1, std::move(Formation));

  Start_Combat_Simulation();
  for (int32_t I = 0; I < 3; ++I) Add_Simulation_Design(Game->Designs[1].Lancer, 1);
  Add_Simulation_Design(Game->Designs[2].Archer, 2);
  std::vector<uint16_t> Ids;
  for (TSpace_Object* Object : Set_Up())
    if (Object->Get_Owner() == 1) Ids.push_back(Object->Id);
  ASSERT_EQ(Ids.size(), 3u);
  TEmpire& Side = *Simulation_Empire(1);
  // The fleet is created for the scratch empire and goes into that empire's own fleet list, so the
  // real empire 1 gets no fleet from this test.
  TFleet Fleet(&Side);
  Fleet.Name = "Spear";
  Fleet.System = Combat_System;
  Fleet.Sector = Combat_Sector;
  Fleet.Lead_Ship = Ids[0];
  Fleet.Formation = 1;
  const uint16_t Fleet_Id = Side.Fleets->Add_Fleet(Fleet);
  // The fleet's own fields and each ship's fleet number are separate, so both have to be filled
  // in. The name read back from the second ship shows that the number is looked up in the side's
  // fleets.
  for (uint16_t Id : Ids) Get_Simulation_Object(Id)->Set_Fleet(Fleet_Id, true, false);
  EXPECT_EQ(Get_Simulation_Object(Ids[1])->Get_Fleet_Name(), "Spear");

  Run_Watched(false, [&](const TCombat_List& List) {
    int32_t Leaders = 0, Members = 0;
    for (int32_t I = 1; I <= List.Count(); ++I) {
      const TCombat_Piece& Piece = *List.Get_Piece(I);
      if (Piece.Owner != 1) continue;
      // Each comparison adds 0 or 1. Three ships must give one piece that leads the formation and
      // two that hold a follower's place in it.
      Leaders += Piece.Formation_Leader_Number != 0;
      Members += Piece.Formation_Number != 0;
    }
    EXPECT_EQ(Leaders, 1);
    EXPECT_EQ(Members, 2);
  });
  Free_Formations();
}

TEST_F(Combat_Simulation, AnErrorInARunClearsTheCombatAndTheGuardEndsTheSimulation) {
  TShip& Real = TCombat_Fixture_Game::Build(Game->Designs[1].Lancer, 1);
  {
    // Declared before Scope and so destroyed after it: the hooks are put back first, then the
    // simulation ends.
    TCombat_Simulation_Guard Guard;
    Start_Combat_Simulation();
    Add_Simulation_Design(Game->Designs[1].Lancer, 1);
    TScoped_Interface_Hooks Scope;
    Interface_Hooks().Show_Tactical_Combat = Window_Stand_In([] { throw Exception("window failed"); });
    // The error must reach the caller. The run clears its combat list on the way out but leaves
    // the set-up standing, and the guard takes that down at the end of the block.
    EXPECT_THROW(Run_Combat_Simulation(true, false), Exception);
    EXPECT_EQ(Current_Combat_List(), nullptr);
    EXPECT_TRUE(Simulation_Exists());
  }
  EXPECT_FALSE(Simulation_Exists());
  EXPECT_FALSE(Space_Object_List().Has_Owner_Lookup());
  EXPECT_EQ(Real.Get_Owner_Empire(), Empires()[1]);
}

TEST_F(Combat_Simulation, TheDesignsListHoldsWhatTheEmpireOwnsOrKnowsByOwnerThenName) {
  TFixture_Designs& Own = Game->Designs[1];
  TFixture_Designs& Theirs = Game->Designs[2];
  // Empire 1 now knows one design of empire 2 and one of empire 3. Others' designs that it does
  // not know must stay out of the list.
  Vehicle_Designs.Get_Design(Theirs.Lancer)->Set_Known_Since(1, 24001);
  Vehicle_Designs.Get_Design(Game->Designs[3].Archer)->Set_Known_Since(1, 24001);
  Vehicle_Designs.Get_Design(Own.Carrier)->Set_Obsolete(true);
  Vehicle_Designs.Get_Design(Theirs.Lancer)->Set_Obsolete(true);
  // Empire 1 knows the Archer of empire 3, yet it is in neither expected list: designs of an
  // eliminated empire are left out.
  Empires()[3]->Eliminated = true;
  // Turns the list into owner and name texts in list order, so one comparison checks both the
  // selection and the sorting. The list counts from 1.
  auto Names = [](bool No_Obsolete) {
    TWordList List;
    List_Simulator_Designs(List, 1, No_Obsolete);
    std::vector<std::string> Out;
    for (int32_t I = 1; I <= List.Count(); ++I) {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(List.Get(I));
      Out.push_back(std::to_string(Design->Get_Owner()) + " " + Design->Get_Name());
    }
    return Out;
  };
  EXPECT_EQ(Names(false), (std::vector<std::string>{"1 Archer", "1 Carrier", "1 Corsair", "1 Gnat", "1 Lancer",
                                                   "1 Wasp", "2 Lancer"}));
  // Only the empire's own obsolete designs are hidden.
  EXPECT_EQ(Names(true), (std::vector<std::string>{"1 Archer", "1 Corsair", "1 Gnat", "1 Lancer", "1 Wasp",
                                                  "2 Lancer"}));
}

// The game's saved file, byte for byte: each save starts the scrambler
// afresh from the same draw, so equal games give equal files.
std::string Saved_Bytes(const std::string& Name) {
  std::string Path = Game_Options().Get_Save_Game_Folder() + Name;
  // The random state is put aside and restored, so that taking a snapshot does not shift the draws
  // of the game that goes on afterwards.
  const uint32_t Kept = Random_State;
  Reset_Scramble_State();
  Random_State = 777;
  EXPECT_TRUE(Save_Game(false, false, Path, false)) << Last_Game_File_Error();
  // Reset once more, so that nothing after the save depends on the scrambler state it left behind.
  Reset_Scramble_State();
  Random_State = Kept;
  // Binary mode keeps the bytes as written on every platform. If the file cannot be opened the
  // result is empty, which the caller checks for on its first snapshot.
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

TEST_F(Combat_Simulation, SimulatedCombatsLeaveTheGameAsItWas) {
  // A game with ships of every kind in the home sector.
  for (uint8_t Owner = 1; Owner <= 3; ++Owner) {
    TCombat_Fixture_Game::Build(Game->Designs[Owner].Lancer, Owner, Combat_System, Combat_Sector);
    Game->Carrier(Owner, 4, 2, Combat_Sector);
  }
  TPlanet& Colony = TCombat_Fixture_Game::Colony(1, 300, "Hearth");
  // Troops of empire 2 for a ground combat on the simulated colony.
  auto Squad = std::make_unique<TVehicle_Size>();
  Squad->Id = 4;
  Squad->Name = "Squad";
  Squad->Vehicle_Type = Vehicle_Type_Troop;
  Squad->Engines_Per_Move = 1;
  Squad->Tonnage = 20;
  Vehicle_Sizes.Put_Last(4, std::move(Squad));
  const uint16_t Trooper = TCombat_Fixture_Game::Design(2, "Trooper", 4, {Armor, Fighter_Gun}, 27);
  Game_Settings->Defending_Units_Per_Population = 10;
  Game_Settings->Population_Defender_Hit_Points = 10;
  Game_Settings->Population_Defender_Attack_Strength = 5;
  Game_Settings->Number_Of_Ground_Combat_Turns = 30;
  // Everything the test changes on purpose has to come before this snapshot, or it would count as
  // a change made by the simulation.
  const std::string Before = Saved_Bytes("state.gam");
  ASSERT_FALSE(Before.empty());
  // A second save with nothing in between must give the same bytes. Without this check a
  // difference at the end could come from saving itself.
  ASSERT_TRUE(Saved_Bytes("state.gam") == Before);
  // Collects four figures for each design, skipping ids without one. Simulated ships use the real
  // designs, so their losses and kills could end up here.
  auto Statistics = [] {
    std::vector<int32_t> Figures;
    for (int32_t Id = 1; Id <= Vehicle_Designs.Get_Count(); ++Id)
      if (const TVehicle_Design* Design = Vehicle_Designs.Get_Design(static_cast<uint16_t>(Id))) {
        const TVehicle_Design_Statistics& S = Design->Get_Statistics();
        Figures.insert(Figures.end(), {S.Built, S.Destroyed, S.Removed, S.Kills});
      }
    return Figures;
  };
  const std::vector<int32_t> Figures = Statistics();
  const int32_t Points = Empires()[2]->Race_Points;

  // Both kinds of run go through a full start and end, so the second also shows that a simulation
  // can be set up again after the first.
  for (const bool Tactical : {false, true}) {
    Start_Combat_Simulation();
    Add_Simulation_Object(Colony.Id, 1);
    for (uint8_t Side = 1; Side <= 3; ++Side) {
      const TFixture_Designs& Kinds = Game->Designs[Side];
      for (uint16_t Design : {Kinds.Lancer, Kinds.Archer, Kinds.Carrier, Kinds.Corsair, Kinds.Gnat, Kinds.Gnat,
                              Kinds.Wasp, Kinds.Wasp})
        Add_Simulation_Design(Design, Side);
    }
    // The carriers go in loaded, so that they launch.
    for (TSpace_Object* Object : Set_Up())
      if (Object->Get_Design_Id() == Game->Designs[Object->Get_Owner()].Carrier) {
        Object->Get_Cargo()->Get_Units_Created().Add_Units(Game->Designs[Object->Get_Owner()].Wasp, 4);
        Object->Get_Cargo()->Get_Units_Created().Add_Units(Game->Designs[Object->Get_Owner()].Gnat, 2);
      }
    // Side 1 starts as the human player, so it has to be switched over for all three sides to be
    // played by the computer.
    for (uint8_t Side = 1; Side <= 3; ++Side) Set_Simulation_Side_Computer(Side, true);
    int32_t Turns = 0, Pieces_Before = 0, Pieces_Added = 0;
    bool Landed = false;
    // The whole combat is fought inside this callback, while the list exists. The results are
    // copied to locals because the list must not be used after the run.
    Run_Watched(Tactical, [&](TCombat_List& List) {
      Pieces_Before = List.Count();
      // A carrier of side 2 beside the colony lands its troops at once.
      TCombat_Piece* Planet = nullptr;
      TCombat_Piece* Transport = nullptr;
      for (const auto& Piece : List.Pieces) {
        if (Piece->Kind == Piece_Planet) Planet = Piece.get();
        if (!Transport && Piece->Owner == 2 && Piece->Get_Object()->Get_Design_Id() == Game->Designs[2].Carrier)
          Transport = Piece.get();
      }
      // A failed ASSERT leaves just this lambda, not the test. Turns then stays 0 and the checks
      // after the run fail as well.
      ASSERT_NE(Planet, nullptr);
      ASSERT_NE(Transport, nullptr);
      // The carrier is moved next to the planet before the troops are loaded, so that the drop can
      // happen at once and does not depend on how the combat goes.
      Transport->Set_Position(Planet->X + 4, Planet->Y);
      Transport->Get_Object()->Get_Cargo()->Get_Units_Created().Add_Units(Trooper, 5);
      Landed = Drop_Troops(nullptr, Transport->Piece_Id);
      // Remembers the highest piece id before the fighting. Any piece with a higher id afterwards
      // was added during the combat, however many others have gone by then.
      uint16_t Largest = 0;
      for (int32_t I = 1; I <= List.Count(); ++I) Largest = std::max(Largest, List.Get_Piece(I)->Piece_Id);
      Run_Auto_Combat();
      Turns = List.Combat_Turn;
      for (int32_t I = 1; I <= List.Count(); ++I) Pieces_Added += List.Get_Piece(I)->Piece_Id > Largest;
    });
    EXPECT_GT(Turns, 1);
    // The eight designs of a side give seven objects, because its two fighters share a group. With
    // the colony that makes 3 * 7 + 1 = 22 pieces.
    EXPECT_GT(Pieces_Before, 20);
    EXPECT_GT(Pieces_Added, 0) << "launched groups and seekers";
    EXPECT_TRUE(Landed) << "a ground combat";
    End_Combat_Simulation();
  }
  // The same values as in SetUp, so that the last save is made from the same current place as the
  // first.
  Current_System = 1;
  Current_Sector = 3;
  EXPECT_EQ(Statistics(), Figures);
  EXPECT_EQ(Empires()[2]->Race_Points, Points);
  const std::string After = Saved_Bytes("state.gam");
  // Compared as a plain truth value, so that a failure does not print two whole save files.
  EXPECT_TRUE(After == Before) << "the saved game changed";
  if (After != Before) {
    // Finds the first differing byte to help locate the changed field. If one file is the
    // beginning of the other, this stops at the shorter length.
    size_t At = 0;
    while (At < After.size() && At < Before.size() && After[At] == Before[At]) ++At;
    ADD_FAILURE() << "first difference at " << At << " of " << Before.size() << " / " << After.size();
  }
}

}  // namespace
