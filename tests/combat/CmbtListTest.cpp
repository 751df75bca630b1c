/*
 * Checks the combat list and its pieces through small boards built by hand, mostly with fake
 * objects whose speed, weapons, supply and abilities are set directly. Add puts a piece of a given
 * kind, owner and position into the fixture's List and returns its id, and Piece looks that id up
 * again. A piece works out figures such as shields, strength and movement when it enters the list,
 * so a test must set up the object and the list's modifiers before adding it. Other answers, such
 * as whether a weapon is ready, are read afresh on each call, and some tests change the object
 * afterwards to show it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatServices.h"
#include "combat/CombatTestWorld.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/AbilityTypes.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"

namespace {

using combat_test::Fake_Object;

using combat_test::Shield_Generation;

// The list alone: pieces with fake objects, nothing fought.
class CombatList : public combat_test::Combat_World {};

// A new id is the largest id present plus one. With 1 and 2 left after 3 is removed, the next is 3
// again; with 2 and 3 left after 1 is removed, the next is 4, so a gap below the largest is not
// filled. An id kept after its piece has gone can therefore come to name another piece.
TEST_F(CombatList, IdsFollowTheLargestPresentAndComeBackWhenItLeaves) {
  EXPECT_EQ(Add(Piece_Ownerless, 0, 0, 0), 1);
  EXPECT_EQ(Add(Piece_Seekers, 1, 5, 0), 2);
  EXPECT_EQ(Add(Piece_Seekers, 1, 6, 0), 3);
  List.Remove_Piece(3);
  EXPECT_EQ(Add(Piece_Seekers, 1, 7, 0), 3);
  List.Remove_Piece(1);
  EXPECT_EQ(Add(Piece_Seekers, 1, 8, 0), 4);
  // Index is the place in order of addition, not the id.
  ASSERT_EQ(List.Count(), 3);
  EXPECT_EQ(List.Get_Piece(1)->Piece_Id, 2);
  EXPECT_EQ(List.Get_Piece(3)->Piece_Id, 4);
  // Places count from 1 to Count. Both 0 and Count + 1 give null, as does looking up an id that
  // has left.
  EXPECT_EQ(List.Get_Piece(0), nullptr);
  EXPECT_EQ(List.Get_Piece(4), nullptr);
  EXPECT_EQ(List.Find_Piece(1), nullptr);
}

// The list stores its own copy and numbers that copy, so the caller has to use the returned id to
// reach the piece in play. The 77 set beforehand has no influence on the number given.
TEST_F(CombatList, InsertCopyLeavesTheCallersPieceAlone) {
  TCombat_Piece Mine;
  Mine.Init(Piece_Seekers, 1, nullptr, 1, 1, false);
  Mine.Piece_Id = 77;
  const uint16_t Id = List.Add_Launched_Piece(Mine);
  EXPECT_EQ(Id, 1);
  EXPECT_EQ(Mine.Piece_Id, 77);
  EXPECT_NE(List.Find_Piece(Id), &Mine);
  EXPECT_EQ(List.Find_Piece(Id)->Seeker_Count, 1);  // reset on entry
}

// Planets and ownerless pieces are four squares wide and high; the other kinds take one. The
// position is the low corner, so a large piece at 12 covers 12 to 15 and its centre, kept in whole
// squares, is 13.
TEST_F(CombatList, SizesAndCentres) {
  struct Case {
    uint8_t Kind;
    int32_t Size;
    int32_t Centre_X;
  };
  for (const Case& C : std::vector<Case>{{Piece_Ship, 1, 12},
                                         {Piece_Planet, 4, 13},
                                         {Piece_Fighters, 1, 12},
                                         {Piece_Mines, 1, 12},
                                         {Piece_Satellites, 1, 12},
                                         {Piece_Drones, 1, 12},
                                         {Piece_Seekers, 1, 12},
                                         {Piece_Ownerless, 4, 13}}) {
    TCombat_Piece P;
    P.Kind = C.Kind;
    P.Set_Position(12, 12);
    int32_t X = 0, Y = 0;
    P.Get_Centre(X, Y);
    EXPECT_EQ(P.Get_Width(), C.Size) << int(C.Kind);
    EXPECT_EQ(P.Get_Height(), C.Size) << int(C.Kind);
    EXPECT_EQ(P.Is_Large(), C.Size == 4) << int(C.Kind);
    EXPECT_EQ(X, C.Centre_X) << int(C.Kind);
    EXPECT_EQ(Y, C.Centre_X) << int(C.Kind);
  }
}

// A diagonal step costs the same as a straight one: from (10, 10) to (13, 17) the differences are
// 3 and 7, so the distance is 7. The board runs from 0 to 71 across and 0 to 62 down, which is
// where clamping stops.
TEST_F(CombatList, DistanceIsTheLargerDifference) {
  EXPECT_EQ(TCombat_List::Distance(0, 0, 71, 62), 71);
  EXPECT_EQ(TCombat_List::Distance(10, 10, 13, 17), 7);
  EXPECT_EQ(TCombat_List::Distance(5, 5, 4, 4), 1);
  EXPECT_EQ(TCombat_List::Clamp_X(72), 71);
  EXPECT_EQ(TCombat_List::Clamp_Y(63), 62);
  EXPECT_EQ(TCombat_List::Clamp_Y(-3), 0);

  // A planet's nearest corner counts, not only its centre.
  const uint16_t Ship = Add(Piece_Seekers, 1, 10, 10);
  const uint16_t Planet = Add(Piece_Ownerless, 0, 12, 12);
  // The large piece covers 12 to 15, so its corner at (12, 12) is 2 away from (10, 10), while its
  // centre at 13 would give 3. The answer is the same from either side, and a null piece counts as
  // distance 0.
  EXPECT_EQ(Piece(Ship).Distance_To_Piece(&Piece(Planet)), 2);
  EXPECT_EQ(Piece(Planet).Distance_To_Piece(&Piece(Ship)), 2);
  EXPECT_EQ(Piece(Ship).Distance_To_Piece(nullptr), 0);
  // Adjacent means at distance 1 from the nearest covered square, corners included. Cell (11, 16)
  // touches the corner at (12, 15); cell (10, 16) is two columns off.
  EXPECT_TRUE(Piece(Planet).Is_Adjacent_To_Cell(11, 16));
  EXPECT_FALSE(Piece(Planet).Is_Adjacent_To_Cell(10, 16));
  EXPECT_FALSE(Piece(Ship).Is_Adjacent_To_Piece(&Piece(Planet)));
  Piece(Ship).Set_Position(11, 11);
  EXPECT_TRUE(Piece(Ship).Is_Adjacent_To_Piece(&Piece(Planet)));
}

// Each axis is checked by itself. In the second call 72 is refused and X stays 71, but the valid
// 10 is still stored in Y; in the third call both values are off the board and nothing changes.
TEST_F(CombatList, PositionsOffTheBoardAreNeverStored) {
  TCombat_Piece P;
  P.Set_Position(71, 62);
  P.Set_Position(72, 10);
  EXPECT_EQ(P.X, 71);
  EXPECT_EQ(P.Y, 10);
  P.Set_Position(-1, 63);
  EXPECT_EQ(P.X, 71);
  EXPECT_EQ(P.Y, 10);
}

TEST_F(CombatList, OccupancyAtTheBoardEdge) {
  Add(Piece_Ownerless, 0, 68, 0);  // covers 68..71, 0..3
  Add(Piece_Seekers, 1, 40, 40);   // seekers occupy nothing
  TOccupancy_Grid Grid;
  List.Build_Occupancy(Grid);
  EXPECT_TRUE(TCombat_List::Is_Area_Occupied(67, 3, 1, 1, Grid) == false);
  // This area covers columns 66 to 69 and rows 2 to 5, so it overlaps the large piece in columns
  // 68 and 69. The single square at (67, 3) before it only touches the edge.
  EXPECT_TRUE(TCombat_List::Is_Area_Occupied(66, 2, 4, 4, Grid));
  EXPECT_FALSE(TCombat_List::Is_Area_Occupied(70, 10, 4, 4, Grid));  // half off the board, on-board half free
  // An area that lies wholly off the board counts as occupied, unlike the one above that still has
  // free squares on it.
  EXPECT_TRUE(TCombat_List::Is_Area_Occupied(72, 10, 1, 1, Grid));
  EXPECT_FALSE(TCombat_List::Is_Area_Occupied(40, 40, 1, 1, Grid));
  EXPECT_FALSE(List.Is_Area_Occupied_Now(40, 40, 1, 1));
  EXPECT_EQ(List.Piece_At(40, 40), 0);
  EXPECT_EQ(List.Piece_At(71, 3), 1);

  // The ring of a corner square lies partly off the board: only on-board
  // squares must be marked.
  TOccupancy_Grid Ring{};
  // The corner square has three neighbours on the board. With two of them marked it still has a
  // way out through (1, 1), and it counts as surrounded only once that is marked too.
  Ring[1][0] = Ring[0][1] = true;
  EXPECT_FALSE(TCombat_List::Is_Area_Surrounded(0, 0, 1, 1, Ring));
  Ring[1][1] = true;
  EXPECT_TRUE(TCombat_List::Is_Area_Surrounded(0, 0, 1, 1, Ring));
  // An area that starts off the board is not reported as surrounded, whatever the grid holds.
  EXPECT_FALSE(TCombat_List::Is_Area_Surrounded(-1, 0, 1, 1, Ring));
}

// The two pieces cover 10 to 13 and 12 to 15, so they share (12, 12), and there the one added
// later is returned. A square that no piece covers gives 0, which is free to mean nobody because
// ids start at 1.
TEST_F(CombatList, PieceAtFindsTheLastCoveringPiece) {
  Add(Piece_Ownerless, 0, 10, 10);
  const uint16_t Later = Add(Piece_Ownerless, 0, 12, 12);
  EXPECT_EQ(List.Piece_At(12, 12), Later);
  EXPECT_EQ(List.Piece_At(10, 10), 1);
  EXPECT_EQ(List.Piece_At(16, 16), 0);
}

TEST_F(CombatList, FreeCellsAvoidOtherPieces) {
  Add(Piece_Ownerless, 0, 20, 20);
  TCombat_Piece Arrival(&List);
  Arrival.Kind = Piece_Ownerless;
  TOccupancy_Grid Grid;
  List.Build_Occupancy(Grid);
  // A fixed random state keeps the run repeatable. The check asks only that the chosen area is
  // free and does not depend on which one is picked.
  Random_State = 11;
  int32_t X = -1, Y = -1;
  Arrival.Find_Free_Cell_Near(21, 21, X, Y, Grid);
  EXPECT_FALSE(TCombat_List::Is_Area_Occupied(X, Y, 4, 4, Grid));

  // Beside: the free square nearest to the piece looking for it, scanned
  // column by column.
  const uint16_t Blocker = Add(Piece_Seekers, 1, 30, 30);
  TCombat_Piece& Seeker = Piece(Blocker);
  // The kind is changed in place because seekers occupy no square, and the search needs something
  // to go round.
  Seeker.Kind = Piece_Ship;  // now it occupies (30, 30)
  TCombat_Piece Mover(&List);
  Mover.Kind = Piece_Ship;
  Mover.Set_Position(35, 30);
  X = Y = -1;
  Mover.Nearest_Free_Cell_Beside(Blocker, X, Y);
  EXPECT_EQ(X, 31);  // three squares at distance 4: the first scanned wins
  EXPECT_EQ(Y, 29);
  X = Y = -1;
  // An id that is not in the list leaves the caller's X and Y as they were, so a caller has to set
  // them first to tell that no cell was found.
  Mover.Nearest_Free_Cell_Beside(999, X, Y);
  EXPECT_EQ(X, -1);
  // This gives the neighbouring square on the straight line towards the mover, row 30, and not the
  // first one scanned, row 29.
  Mover.Cell_Beside_Piece(Blocker, X, Y);
  EXPECT_EQ(X, 31);
  EXPECT_EQ(Y, 30);
}

// Numbers 1, 2 and 3 are empires of the test world and 0 stands for no owner. Two pieces of the
// same owner are not hostile, even both ownerless ones. A simulation ignores treaties, so the
// allies 1 and 2 fight, but a side still does not fight itself.
TEST_F(CombatList, Hostility) {
  EXPECT_FALSE(List.Are_Hostile(1, 1));
  EXPECT_FALSE(List.Are_Hostile(0, 0));
  EXPECT_FALSE(List.Are_Hostile(1, 2));  // allied
  EXPECT_TRUE(List.Are_Hostile(1, 3));   // at war
  EXPECT_TRUE(List.Are_Hostile(0, 2));   // ownerless against anybody
  EXPECT_TRUE(List.Are_Hostile(2, 0));
  EXPECT_TRUE(List.Are_Hostile(1, 4));  // not in this game
  List.Set_Simulation(true);
  EXPECT_TRUE(List.Are_Hostile(1, 2));
  EXPECT_FALSE(List.Are_Hostile(2, 2));
}

TEST_F(CombatList, EmpiresAndTheirOrder) {
  Add(Piece_Seekers, 2, 1, 1);
  Add(Piece_Ownerless, 0, 3, 3);
  Add(Piece_Seekers, 1, 2, 2);
  Add(Piece_Seekers, 2, 9, 9);
  TbyteList Out;
  // With no order set, empires come in the order of their first piece: 2 before 1. The second
  // piece of empire 2 adds nothing, and the ownerless piece is not counted.
  List.Get_Empires(Out);
  ASSERT_EQ(Out.Count(), 2);
  EXPECT_EQ(Out.Get(1), 2);
  EXPECT_EQ(Out.Get(2), 1);

  // An order naming an empire twice lists it once; empires left out of it
  // are left out.
  List.Empire_Order.Add(1);
  // Empire 3 is in the order but has no piece on the board, so it does not appear in the result.
  List.Empire_Order.Add(3);
  List.Empire_Order.Add(1);
  List.Get_Empires(Out);
  ASSERT_EQ(Out.Count(), 1);
  EXPECT_EQ(Out.Get(1), 1);

  // Pieces that were here first act before those that came in.
  List.Set_Location(1, 1);
  List.Get_Piece(1)->Origin_Sector = 2;  // empire 2 arrived ...
  List.Get_Piece(4)->Origin_Sector = 1;  // ... and was also here
  // Builds the order anew, replacing the entries added above. Empire 2 has one piece of each sort
  // and still goes last. The order names three empires, but Get_Empires goes on to return only the
  // two with pieces here.
  List.Set_Empire_Order();
  TbyteList First;
  for (int32_t I = 1; I <= List.Empire_Order.Count(); ++I) First.Add(List.Empire_Order.Get(I));
  ASSERT_EQ(First.Count(), 3);
  EXPECT_EQ(First.Get(3), 2);
  List.Get_Empires(Out);
  EXPECT_EQ(Out.Count(), 2);

  EXPECT_FALSE(List.All_Computer_Controlled());
  List.Set_Computer_Control(1, true);
  // Empire 2 also has pieces here and is not yet under computer control, so one empire is not
  // enough.
  EXPECT_FALSE(List.All_Computer_Controlled());
  List.Set_Computer_Control_All(true);
  EXPECT_TRUE(List.All_Computer_Controlled());
  EXPECT_TRUE(List.Is_Computer_Or_None(0));
  // Numbers above 20 belong to no empire slot and answer false.
  EXPECT_FALSE(List.Is_Computer_Controlled(21));
  List.Clear();
  List.Set_Computer_Control_All(false);
  // With no pieces left there is no empire to contradict the claim, so the answer is true although
  // control was just switched off for everybody.
  EXPECT_TRUE(List.All_Computer_Controlled());
}

// With 1 and 3 both human the answer is 3, so it is not simply the first human found. Once each of
// them is handed to the computer the next is tried, and 0 means that no human takes part.
TEST_F(CombatList, HumanParticipantAndSimulatedSides) {
  Add(Piece_Seekers, 1, 1, 1);
  Add(Piece_Seekers, 3, 2, 2);
  Add(Piece_Seekers, 2, 3, 3);
  Empires()[2]->Computer_Controlled = true;
  EXPECT_EQ(List.Get_Human_Participant(), 3);
  Empires()[3]->Computer_Controlled = true;
  EXPECT_EQ(List.Get_Human_Participant(), 1);
  Empires()[1]->Computer_Controlled = true;
  EXPECT_EQ(List.Get_Human_Participant(), 0);

  EXPECT_EQ(List.Get_Empire_Name(2), "Empire 2");
  EXPECT_EQ(List.Get_Empire(2), Empires()[2]);
  // The current player is a global that other tests see as well, so it is put back at the end. In
  // a simulation the sides stand for no real empires: lookups for side 2 or 3 lead to the current
  // player, and the name becomes a race label.
  const uint8_t Saved_Player = Current_Player;
  Current_Player = 1;
  List.Set_Simulation(true);
  EXPECT_EQ(List.Get_Empire_Name(2), "Race 2");
  EXPECT_EQ(List.Get_Empire(2), Empires()[1]);
  EXPECT_EQ(List.Get_Display_Player(3), 1);
  Current_Player = Saved_Player;
}

// Adding a piece is enough to enter its owner and its name in the report. Slot 0 stays empty
// because ownerless pieces are not recorded.
TEST_F(CombatList, OwnedPiecesEnterTheReport) {
  Fake_Object Ship;
  Ship.Name = "Hammer";
  Add(Piece_Ship, 2, 5, 5, &Ship);
  Add(Piece_Ownerless, 0, 10, 10);
  EXPECT_TRUE(List.Report->Get_Took_Part(2));
  EXPECT_FALSE(List.Report->Get_Took_Part(1));
  ASSERT_EQ(List.Report->Ship_Names[2].size(), 1u);
  EXPECT_EQ(List.Report->Ship_Names[2][0], "Hammer");
  EXPECT_TRUE(List.Report->Ship_Names[0].empty());
}

// Empire numbers 1 to 20 have a modifier each. The getters return 0 for the numbers just outside
// that range instead of reading past it.
TEST_F(CombatList, ModifiersByEmpire) {
  List.To_Hit_Modifier[3] = 15;
  List.Damage_Modifier[20] = 5;
  List.Shield_Modifier[1] = -4;
  EXPECT_EQ(List.Get_To_Hit_Modifier(3), 15);
  EXPECT_EQ(List.Get_Damage_Modifier(20), 5);
  EXPECT_EQ(List.Get_Shield_Modifier(1), -4);
  EXPECT_EQ(List.Get_To_Hit_Modifier(0), 0);
  EXPECT_EQ(List.Get_To_Hit_Modifier(21), 0);
}

TEST_F(CombatList, SystemModifiersAreLoadedExceptForEmpiresInASimulation) {
  // The system list is global. Clearing it in a destructor means that the next test finds it empty
  // even if a failed assertion leaves this one early.
  struct System_Scope {
    System_Scope() { Reset_System_List(); }
    ~System_Scope() { Reset_System_List(); }
  } Systems;
  System_List().Append_System();
  TSystem& System = *System_List().Get_System(1);
  System.Inherent_Abilities.Add_Ability(8, "", 30, 0);    // sensor interference
  System.Inherent_Abilities.Add_Ability(9, "", 7, 0);     // shield disruption
  System.Inherent_Abilities.Add_Ability(77, "", 10, 0);   // combat modifier
  System.Inherent_Abilities.Add_Ability(78, "", 20, 0);   // damage modifier
  System.Inherent_Abilities.Add_Ability(140, "", 30, 0);  // shield modifier
  List.Combat_System = 1;
  List.Combat_Sector = 4;
  List.Load_System_Modifiers();
  EXPECT_EQ(List.Sensor_Interference, 30);
  EXPECT_EQ(List.Shield_Disruption, 7);
  EXPECT_EQ(List.Get_To_Hit_Modifier(2), 10);
  EXPECT_EQ(List.Get_Damage_Modifier(20), 20);
  EXPECT_EQ(List.Get_Shield_Modifier(1), 30);

  TCombat_List Simulated;
  // The simulation still gets the disruption, which belongs to the whole battle, but not the
  // shield modifier, which is kept per empire.
  Simulated.Set_Simulation(true);
  Simulated.Combat_System = 1;
  Simulated.Load_System_Modifiers();
  EXPECT_EQ(Simulated.Shield_Disruption, 7);
  EXPECT_EQ(Simulated.Get_Shield_Modifier(1), 0);

  // No such system: nothing is added.
  List.Combat_System = 2;
  // Loading first clears what an earlier load left. Without that, the interference of 30 and the
  // modifier of 10 would carry over into a system that has neither.
  List.Load_System_Modifiers();
  EXPECT_EQ(List.Sensor_Interference, 0);
  EXPECT_EQ(List.Get_To_Hit_Modifier(2), 0);
}

TEST_F(CombatList, WeaponTargetsHonourTheTargetsPerTurn) {
  Fake_Object Ship;
  Ship.Weapons = 2;
  const uint16_t Id = Add(Piece_Ship, 1, 5, 5, &Ship);
  TCombat_Piece& P = Piece(Id);
  ASSERT_EQ(P.Get_Mount_Count(), 2);
  ASSERT_EQ(P.Get_Targets_Per_Turn(), 1);
  // The ship may fire at one target a turn, and this uses it up. From here a weapon can still be
  // aimed at 9, but 8 is refused unless the last argument overrides the limit.
  P.Fired_At.Add(9);
  EXPECT_FALSE(P.Set_Weapon_Target(1, 8, false));
  EXPECT_TRUE(P.Set_Weapon_Target(1, 9, false));
  EXPECT_TRUE(P.Set_Weapon_Target(2, 8, true));
  EXPECT_TRUE(P.Set_Weapon_Target(2, 0, false));  // clearing always works
  // Weapons are numbered from 1, and a number outside the mounts is refused even with the
  // override. Asking for the target of such a weapon gives 0.
  EXPECT_FALSE(P.Set_Weapon_Target(3, 0, true));
  EXPECT_FALSE(P.Set_Weapon_Target(0, 0, true));
  EXPECT_EQ(P.Get_Weapon_Target(1), 9);
  EXPECT_EQ(P.Get_Weapon_Target(2), 0);
  EXPECT_EQ(P.Get_Weapon_Target(3), 0);

  // Reload time is held at 250. Taking off 249 leaves 1, the first advance brings it to 0, and the
  // second shows that it does not go below.
  P.Add_Reload_Turns(300);
  EXPECT_EQ(P.Get_Reload_Left(1), 250);
  P.Add_Reload_Turns(-249);
  P.Advance_Reload();
  P.Advance_Reload();
  EXPECT_EQ(P.Get_Reload_Left(2), 0);
  // A weapon number that does not exist is reported as destroyed, so a caller that skips destroyed
  // weapons skips these too.
  EXPECT_TRUE(P.Is_Weapon_Destroyed(3));
  EXPECT_TRUE(P.Is_Weapon_Destroyed(0));
}

// The ids run from 1 to 6: hunter, prey, other, two seekers at the prey and one at the other.
// Removing the prey takes its two seekers along and leaves 3 pieces; removing the other takes the
// last seeker and leaves the hunter. More than one piece can thus go in a single call, which
// matters to code that walks the list by place.
TEST_F(CombatList, RemovingAPieceClearsTargetsAndDropsSeekersFlyingAtIt) {
  Fake_Object Ship;
  Ship.Weapons = 1;
  const uint16_t Hunter = Add(Piece_Ship, 1, 5, 5, &Ship);
  const uint16_t Prey = Add(Piece_Ownerless, 0, 20, 20);
  const uint16_t Other = Add(Piece_Ownerless, 0, 40, 40);
  for (uint16_t Target : {Prey, Prey, Other}) {
    TCombat_Piece Seeker;
    Seeker.Init(Piece_Seekers, 1, nullptr, 1, 1, false);
    Seeker.Set_Target_Id(Target);
    List.Add_Launched_Piece(Seeker);
  }
  Piece(Hunter).Set_Weapon_Target(1, Prey, true);
  ASSERT_EQ(List.Count(), 6);
  List.Remove_Piece(Prey);
  EXPECT_EQ(List.Count(), 3);
  EXPECT_EQ(Piece(Hunter).Get_Weapon_Target(1), 0);
  EXPECT_NE(List.Find_Piece(6), nullptr);  // the seeker at the other target stays
  List.Remove_Piece(Other);
  EXPECT_EQ(List.Count(), 1);
  List.Remove_Piece(99);  // absent: nothing happens
  EXPECT_EQ(List.Count(), 1);
}

// Bit 4 of a weapon's mask is the one that reaches mines. An ownerless piece matches none of the
// six lowest bits, so a mask of 0x3F cannot hit it.
TEST_F(CombatList, TargetMasksByKind) {
  TCombat_Piece P;
  P.Kind = Piece_Mines;
  EXPECT_TRUE(P.Can_Be_Hit_By_Mask(1 << 4));
  EXPECT_FALSE(P.Can_Be_Hit_By_Mask(1 << 0));
  P.Kind = Piece_Ownerless;
  EXPECT_FALSE(P.Can_Be_Hit_By_Mask(0x3F));
}

// --- values ---------------------------------------------------------------------

TEST_F(CombatList, CombatMovementIsHalfTheSpeedRoundedUp) {
  struct Case {
    uint8_t Speed;
    int32_t Bonus;
    bool Mothballed;
    uint8_t Moves;
  };
  for (const Case& C : std::vector<Case>{{5, 0, false, 3}, {4, 0, false, 2}, {1, 0, false, 1}, {0, 0, false, 0},
                                         {3, 2, false, 4}, {6, 0, true, 0}}) {
    Fake_Object Ship;
    Ship.Speed = C.Speed;
    Ship.Mothballed = C.Mothballed;
    if (C.Bonus) Ship.Inherent_Abilities.Add_Ability(Ability_Type_From_Name("Combat Movement"), "", C.Bonus, 0);
    TCombat_List Local;
    TCombat_Piece Draft;
    Draft.Init(Piece_Ship, 1, &Ship, 1, 1, false);
    // The piece is fetched back from the list because Add_Piece works on its own copy and the
    // draft does not show the result.
    TCombat_Piece& P = *Local.Find_Piece(Local.Add_Piece(Draft));
    EXPECT_EQ(P.Max_Movement, C.Moves) << int(C.Speed);
    EXPECT_EQ(P.Movement_Left, C.Moves) << int(C.Speed);
  }
}

// Shields are worked out on entry, so the list's modifier and disruption are set before the piece
// is added. The last case has both: 30 plus 5 less 20 leaves 15.
TEST_F(CombatList, ShieldsFollowSupplyModifiersAndDisruption) {
  struct Case {
    int32_t Shields;
    int32_t Supply;
    int32_t Modifier;
    int32_t Disruption;
    int32_t Expected;
  };
  for (const Case& C : std::vector<Case>{{30, 500, 0, 0, 30},
                                         {30, 0, 0, 0, 0},      // no supply, no shields
                                         {30, 500, 10, 0, 40},  // positive modifier on a shielded piece
                                         {0, 500, 10, 0, 0},    // ... never on one without shields
                                         {30, 500, -10, 0, 30},  // negative modifiers are not applied
                                         {30, 500, 0, 50, 0},    // disruption never drives it negative
                                         {30, 500, 5, 20, 15}}) {
    Fake_Object Ship;
    Ship.Supply = C.Supply;
    if (C.Shields) Ship.Inherent_Abilities.Add_Ability(Shield_Generation, "", C.Shields, 0);
    TCombat_List Local;
    Local.Shield_Modifier[1] = C.Modifier;
    Local.Shield_Disruption = C.Disruption;
    TCombat_Piece Draft;
    Draft.Init(Piece_Ship, 1, &Ship, 1, 1, false);
    TCombat_Piece& P = *Local.Find_Piece(Local.Add_Piece(Draft));
    EXPECT_EQ(P.Shields, C.Expected) << C.Shields << "/" << C.Modifier << "/" << C.Disruption;
  }
}

// Strength is cut on entry, from 50 to 10, and the shield ability of 20 yields nothing. Weapon
// readiness is read from the object on each call, so a single unit of supply given later makes the
// weapon ready.
TEST_F(CombatList, AShipWithoutSupplyFightsAtAFifthAndNeverFires) {
  Fake_Object Ship;
  Ship.Supply = 0;
  Ship.Weapons = 1;
  Ship.Strength = 50.0;
  Ship.Inherent_Abilities.Add_Ability(Shield_Generation, "", 20, 0);
  const uint16_t Id = Add(Piece_Ship, 1, 5, 5, &Ship);
  TCombat_Piece& P = Piece(Id);
  EXPECT_DOUBLE_EQ(P.Strength, 10.0);
  EXPECT_EQ(P.Shields, 0);
  EXPECT_FALSE(P.Is_Weapon_Ready(1));
  Ship.Supply = 1;
  EXPECT_TRUE(P.Is_Weapon_Ready(1));
}

TEST_F(CombatList, APlanetFightsWithItsDefendersNotItsPeople) {
  TPlanet Planet;
  Planet.Colony = std::make_unique<TPlanet_Owner>(&Planet);
  Planet.Colony->Owner = 3;
  Planet.Colony->Population->Add(3, 500);
  // Makes sure that the people alone are worth 5.0 to the colony. Otherwise the 0.0 expected of
  // the piece would prove nothing.
  ASSERT_DOUBLE_EQ(Planet.Colony->Get_Defense_Strength(false), 5.0);
  EXPECT_DOUBLE_EQ(Piece(Add(Piece_Planet, 3, 20, 20, &Planet)).Strength, 0.0);
}

// A ship's class depends on whether it can move, whether it is armed and whether it holds cargo.
// Cargo outweighs weapons: the armed ship at speed 3 is class 2 when empty and class 9 with 50
// aboard. The other kinds here have a fixed class.
TEST_F(CombatList, TargetClasses) {
  struct Case {
    uint8_t Kind;
    uint8_t Speed;
    int32_t Weapons;
    int32_t Cargo;
    uint8_t Expected;
  };
  for (const Case& C : std::vector<Case>{{Piece_Ship, 3, 1, 0, 2},
                                         {Piece_Ship, 3, 0, 0, 11},
                                         {Piece_Ship, 0, 1, 0, 1},
                                         {Piece_Ship, 0, 0, 0, 10},
                                         {Piece_Ship, 3, 1, 50, 9},
                                         {Piece_Planet, 0, 0, 0, 8},
                                         {Piece_Fighters, 3, 0, 0, 5},
                                         {Piece_Mines, 0, 0, 0, 7},
                                         {Piece_Satellites, 0, 0, 0, 6},
                                         {Piece_Drones, 3, 0, 0, 14},
                                         {Piece_Ownerless, 0, 0, 0, 0}}) {
    Fake_Object Object;
    Object.Speed = C.Speed;
    Object.Weapons = C.Weapons;
    Object.Cargo = C.Cargo;
    TCombat_Piece Draft;
    Draft.Init(C.Kind, C.Kind == Piece_Ownerless ? 0 : 1, &Object, 1, 1, false);
    const uint16_t Id = List.Add_Piece(Draft);
    EXPECT_EQ(Piece(Id).Target_Class, C.Expected) << int(C.Kind) << "/" << C.Weapons;
    // The fake object dies at the end of each round, so its piece must leave the list first or it
    // would point at a dead object.
    List.Remove_Piece(Id);
  }
  TCombat_Piece Seeker;
  Seeker.Init(Piece_Seekers, 1, nullptr, 1, 1, false);
  EXPECT_EQ(Piece(List.Add_Launched_Piece(Seeker)).Target_Class, 13);
}

// A negative defence makes a target easier to hit: planets stand at -200, while a seeker has 40. A
// planet may also fire at ten targets a turn.
TEST_F(CombatList, DefenceByKindAndThePlanetHitChanceSetting) {
  Fake_Object Planet;
  Planet.Object_Type = Object_Type_Planet;
  const uint16_t Planet_Piece = Add(Piece_Planet, 1, 30, 30, &Planet);
  EXPECT_EQ(Piece(Planet_Piece).Get_To_Hit_Defense(), -200);
  EXPECT_EQ(Piece(Planet_Piece).Get_Targets_Per_Turn(), 10);
  EXPECT_EQ(Piece(Planet_Piece).Movement_Left, 0);
  // Race attack percent 100 and no bonuses: the setting alone.
  EXPECT_EQ(Piece(Planet_Piece).To_Hit_Offense, 30);
  TCombat_Piece Seeker;
  Seeker.Init(Piece_Seekers, 1, nullptr, 1, 1, false);
  EXPECT_EQ(Piece(List.Add_Launched_Piece(Seeker)).Get_To_Hit_Defense(), 40);

  Fake_Object Ship;
  Ship.Offense = 12;
  const uint16_t Ship_Piece = Add(Piece_Ship, 3, 1, 1, &Ship);
  // Set after the ship was added and still counted: the getter adds the list's current modifier to
  // the ship's own 12, giving 17.
  List.To_Hit_Modifier[3] = 5;
  EXPECT_EQ(Piece(Ship_Piece).Get_To_Hit_Offense(), 17);
}

TEST_F(CombatList, DamageFigures) {
  Fake_Object Ship;
  Ship.Structure = 60;
  Ship.Max_Structure = 80;
  const uint16_t Id = Add(Piece_Ship, 1, 1, 1, &Ship);
  TCombat_Piece& P = Piece(Id);
  // The first figure measures against the full structure, where 60 of 80 means a quarter lost. The
  // second measures against what the piece brought into the battle.
  EXPECT_EQ(P.Get_Damage_Percent(), 25);
  EXPECT_EQ(P.Get_Combat_Damage_Percent(), 0);  // started at 60
  EXPECT_EQ(P.Get_Size_Value(), 160);
  EXPECT_EQ(P.Get_Movement_Text(), "2/2");
  // More damage than the 60 points left. Structure stops at 0 and the percentage at 100.
  P.Carried_Damage = 70;
  P.Recalculate();
  EXPECT_EQ(P.Structure, 0);
  EXPECT_EQ(P.Get_Damage_Percent(), 100);
  EXPECT_FALSE(P.Damage_Exceeds(0, 1.0));
  // The factor raises the bar: 80 is enough at 1.0 but not at 1.5. Zero is not enough even with no
  // structure left.
  EXPECT_TRUE(P.Damage_Exceeds(80, 1.0));
  EXPECT_FALSE(P.Damage_Exceeds(80, 1.5));
}

// Shields gain 5 a round and stop at the 20 they started with: 12, 17, then 20 and not 22. The
// pool gains 15 a round and a repair costs 20, so 9995 plus 15 is held at 10000 and drops to 9980.
TEST_F(CombatList, RegenerationOfShieldsAndArmour) {
  Fake_Object Ship;
  Ship.Inherent_Abilities.Add_Ability(Shield_Generation, "", 20, 0);
  Ship.Shield_Regen = 5;
  Ship.Armor_Regen = 15;
  Ship.Repairable = 1;
  TCombat_Piece& P = Piece(Add(Piece_Ship, 1, 1, 1, &Ship));
  P.Shields = 12;
  P.Regenerate();
  EXPECT_EQ(P.Shields, 17);
  EXPECT_EQ(P.Armor_Repair_Pool, 0);  // 15 does not pay for a repair: nothing repaired, pool emptied
  P.Armor_Repair_Pool = 9995;
  P.Regenerate();
  EXPECT_EQ(P.Shields, 20);
  EXPECT_EQ(P.Armor_Repair_Pool, 9980);  // held at 10000, then one repair paid
  EXPECT_EQ(Ship.Repairable, 0);
  Ship.Repairable = 2;
  // One of the two damaged parts is repaired and the pool still reads 9980. Another ordinary round
  // of 15 in and 20 out would leave 9975.
  P.Repair_Armor_At_End();
  EXPECT_EQ(P.Armor_Repair_Pool, 9980);
  EXPECT_EQ(Ship.Repairable, 1);

  Ship.Armor_Regen = 0;
  TCombat_Piece& Plain = Piece(Add(Piece_Ship, 1, 2, 2, &Ship));
  // Without armour regeneration the ship's repair routine must not be called at all, so the count
  // of calls is compared and not the damage.
  const int32_t Calls = Ship.Regenerations;
  Plain.Regenerate();
  Plain.Repair_Armor_At_End();
  EXPECT_EQ(Ship.Regenerations, Calls);
}

// Capacity comes from the ship's abilities, here 3 for fighters and 0 for mines. Writing a record
// back sets the launch counts, and clearing brings those to zero for the next launches.
TEST_F(CombatList, LaunchRecordsCarryCountsAndCapacities) {
  Fake_Object Carrier;
  Carrier.Inherent_Abilities.Add_Ability(Ability_Type_From_Name("Launch/Recover Fighters"), "", 3, 0);
  TCombat_Piece& P = Piece(Add(Piece_Ship, 1, 1, 1, &Carrier));
  EXPECT_EQ(P.Target_Class, 3);  // a carrier
  TLaunch_Record Record;
  P.Get_Launch_Record(Record);
  EXPECT_EQ(Record.Flag, 1);
  EXPECT_EQ(Record.Fighters_Capacity, 3);
  EXPECT_EQ(Record.Mines_Capacity, 0);
  Record.Fighters_Launched = 2;
  Record.Drones_Launched = 1;
  P.Set_Launch_Record(Record);
  EXPECT_EQ(P.Launched_Fighters, 2);
  EXPECT_EQ(P.Launched_Drones, 1);
  P.Clear_Launch_Counts();
  EXPECT_EQ(P.Launched_Fighters, 0);
  EXPECT_EQ(P.Launched_Drones, 0);
}

TEST_F(CombatList, StratagemsFollowFormationsAndPlanetOwners) {
  Fake_Object Ship;
  TCombat_Piece& P = Piece(Add(Piece_Ship, 1, 1, 1, &Ship));
  for (auto [Leads, Member, Fleet] : {std::tuple{0, 0, false}, std::tuple{2, 0, true}, std::tuple{0, 1, true}}) {
    P.Formation_Leader_Number = static_cast<uint8_t>(Leads);
    P.Formation_Number = static_cast<uint8_t>(Member);
    // Called for its effect on the fake ship, which notes whether it was asked for the fleet's
    // stratagem. Leading a formation or belonging to one is enough; a ship with neither is asked
    // for its own.
    P.Get_Stratagem();
    EXPECT_EQ(Ship.Asked_For_Fleet, Fleet) << Leads << "/" << Member;
  }
  Fake_Object Planet;
  Planet.Object_Type = Object_Type_Planet;
  // A planet has no stratagem of its own and uses its owner's default. A seeker, which has no
  // object behind it, gives null.
  EXPECT_EQ(Piece(Add(Piece_Planet, 2, 30, 30, &Planet)).Get_Stratagem(), Empires()[2]->Get_Default_Stratagem());
  TCombat_Piece Seeker;
  Seeker.Init(Piece_Seekers, 1, nullptr, 1, 1, false);
  EXPECT_EQ(Seeker.Get_Stratagem(), nullptr);
}

TEST_F(CombatList, AbilityNumbersReadHereMatchTheirNames) {
  // The piece reads these by number; a shift in the ability table would
  // silently change combat.
  EXPECT_EQ(Get_Ability_Type_Name(35), "Combat To Hit Offense Plus");
  EXPECT_EQ(Get_Ability_Type_Name(124), "Combat Best Experience");
  EXPECT_EQ(Get_Ability_Type_Name(141), "Combat To Hit Offense Minus");
  // The shield tests above hand this same constant to their fake ships, so a wrong number would
  // undermine them as well.
  EXPECT_EQ(Get_Ability_Type_Name(Shield_Generation), "Shield Generation");
}

}  // namespace
