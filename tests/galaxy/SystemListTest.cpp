/*
 * Exercises the system list on small galaxies: sector geometry, route costs, nearest-place
 * searches, contact between empires, and the stream forms. Before each test the fixture resets the
 * global lists and options and creates four empires. Its helpers then append systems and put warp
 * points and colonies into the global object list, and the tests question the system list about
 * them. Systems, object ids and word-list positions count from 1, while sectors count from 0 in
 * rows of 13. A route costs king's moves inside systems plus 1 for each jump.
 */
#include "galaxy/SystemList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "empires/EmpireIntelligence.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "galaxy/GalaxyTestWorld.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/TestEmpires.h"
#include "platform/TempFolder.h"

namespace {

using galaxy_test::All_Log_Entries;
using galaxy_test::Create_Test_Empires;
using galaxy_test::Set_Treaty_Both_Ways;
using galaxy_test::TProbe;
using galaxy_test::Treaty_Of;

// The one facility of the test colonies: a supply depot.
constexpr uint16_t Supply_Depot = 1;
// SetUp loads this ability as the single test facility, so a colony built with a depot counts as a
// supply source in the resupply searches.
constexpr int32_t Supply_Generation_Type = 19;

// The lambda runs at the first call and the grid is kept for the whole run. Write and Read both
// attach it, so the two directions work from the same table.
std::shared_ptr<const TEncryptionGrid> Scramble_Table() {
  static std::shared_ptr<TEncryptionGrid> Table = [] {
    auto G = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*G, 3, 4242, 99);
    return G;
  }();
  return Table;
}

// An object that repairs, fixed (speed 0) or mobile.
class TRepairer : public TProbe {
public:
  uint8_t Speed = 0;
  uint8_t Get_Speed() const override { return Speed; }
  // The object list keeps its own copy of what is added, so a derived class must create its own
  // type here; otherwise the copy would lose the overrides.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TRepairer>(); }
  // Carries Speed over to the copy; without it a mobile repairer would arrive in the list with
  // speed 0 and count as fixed. The cast requires Source to be a TRepairer or a class derived from
  // it, such as TYard.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TProbe::Assign(Source, New_Id);
    Speed = static_cast<const TRepairer&>(Source).Speed;
  }
};

class SystemListTest : public ::testing::Test {
protected:
  // The lists, options and empires are globals shared by the tests, so each test starts by
  // emptying them before the four empires are created.
  void SetUp() override {
    Reset_All_Globals();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Game_Options();
    // Reading depends on this global, and one test lowers it to imitate an old file, so it is set
    // back here for each test.
    File_Version = Current_File_Version;
    Create_Test_Empires(4);
    galaxy_test::Load_Test_Facilities({{Supply_Generation_Type, 5}});
    Headless_Interface_Log().Clear();
  }

  // The object list goes before the colony records, because planets in it hold raw pointers to the
  // records in Colonies.
  void TearDown() override {
    Reset_System_List();
    Reset_Space_Object_List();
    Colonies.clear();
    Clear_Facilities();
    Reset_Empires();
    Reset_All_Globals();
  }

  TSystem_List& List() { return System_List(); }

  // Systems 1..N, explored by every empire in play.
  void Make_Systems(int32_t N) {
    for (int32_t I = 1; I <= N; ++I) {
      // Append_System returns the number of the new system, which Get_System takes; on an empty
      // list the numbers run from 1 to N.
      TSystem& S = *List().Get_System(List().Append_System());
      for (uint8_t E = 1; E <= Empire_Count; ++E) S.Set_Explored_By(E, true);
    }
  }

  // Places a warp point in one direction and returns its object id. Without a partner leading
  // back, a traveller enters the target system at sector 170, below the grid.
  uint16_t Warp(uint8_t From, uint8_t Sector, uint8_t To) {
    TWarp_Point W;
    W.Set_Warp_Point(3, To, 0);
    W.Set_Location(From, Sector);
    return Space_Object_List().Add_Object(W);
  }
  // A warp point each way between the two sectors.
  void Link(uint8_t A, uint8_t Sector_A, uint8_t B, uint8_t Sector_B) {
    // The partner also fixes the arrival sector: a jump from A comes out at Sector_B, where the
    // warp point back to A stands.
    Warp(A, Sector_A, B);
    Warp(B, Sector_B, A);
  }

  // Builds a planet and its colony record, and returns the planet's object id. Population may be
  // 0, which gives a colony that is owned but not populated; Supply false leaves out the depot.
  uint16_t Colony(uint8_t System, uint8_t Sector, uint8_t Owner, int64_t Population = 10, bool Supply = true) {
    auto Record = std::make_unique<TPlanet_Owner>(nullptr);
    Record->Set_Up_Colony(Owner, static_cast<int32_t>(Population), "Colony", false);
    if (Supply) Record->Facilities->Add_Facilities(Supply_Depot, 1);
    // The fixture owns the record and the planet only points to it. Each record sits behind its
    // own unique_ptr, so its address stays the same when the vector grows.
    Colonies.push_back(std::move(Record));
    TProbe P(Object_Type_Planet);
    P.Set_Location(System, Sector);
    P.Colonized = true;
    P.Colony = Colonies.back().get();
    return Space_Object_List().Add_Object(P);
  }

  // The target comes first and the start second: Distance(2, 100, 1, 0) is the way from system 1,
  // sector 0, to system 2, sector 100. Empire matters only when Explored_Only is set.
  uint16_t Distance(uint8_t T, uint8_t t, uint8_t S, uint8_t s, bool Explored_Only = false, uint8_t Empire = 0) {
    return List().Get_Travel_Distance(T, t, S, s, Explored_Only, Empire);
  }

  std::vector<uint8_t> Write(bool Map_Only, bool Player_Update) {
    TStream_Writer W;
    W.Scramble.Table = Scramble_Table();
    EXPECT_TRUE(List().Write_To_Stream(W, Map_Only, Player_Update));
    return W.Bytes();
  }
  // Returns false when the stream is refused; the reason is then in Get_Read_Error. Both flags
  // must match those given to Write.
  bool Read(const std::vector<uint8_t>& Bytes, bool Map_Only, bool Player_Update) {
    TStream_Reader R(Bytes.data(), Bytes.size());
    R.Scramble.Table = Scramble_Table();
    return List().Read_From_Stream(R, Map_Only, Player_Update);
  }

  std::vector<std::unique_ptr<TPlanet_Owner>> Colonies;
};

// --- geometry ---------------------------------------------------------------------------------------

TEST_F(SystemListTest, SectorDistanceIsKingsMovesWithSector170BelowTheGrid) {
  // With 13 sectors to a row, sector 168 is row 12, column 12, and sector 170 falls at row 13,
  // column 1. The distance is the larger of the row and column differences: 170 to 14 is 13 - 1 =
  // 12 rows and 0 columns, so 12. Sectors 12 and 13 are neighbours in number but lie at opposite
  // ends of two rows, also 12 apart.
  struct TCase {
    uint8_t A, B;
    int32_t Expect;
  };
  for (const TCase& C : {TCase{0, 168, 12}, TCase{13, 1, 1}, TCase{5, 5, 0}, TCase{170, 0, 13}, TCase{170, 14, 12},
                         TCase{12, 13, 12}}) {
    EXPECT_EQ(TSystem_List::Get_Sector_Distance(C.A, C.B), C.Expect) << int(C.A) << "-" << int(C.B);
    EXPECT_EQ(TSystem_List::Get_Sector_Distance(C.B, C.A), C.Expect);
  }
}

TEST_F(SystemListTest, GridLookupsTakeLastAtAPointAndFirstOfTheNearest) {
  // The nearest search answers 1 even when there is no system at all, so a caller can't take its
  // result as proof that the system exists; Find_System_At reports nothing found as 0.
  EXPECT_EQ(List().Find_Nearest_System(3, 3), 1) << "empty list";
  EXPECT_EQ(List().Find_System_At(0, 0), 0);
  Make_Systems(3);
  List().Get_System(1)->Set_Position(1, 4, 4);
  List().Get_System(2)->Set_Position(2, 8, 4);
  List().Get_System(3)->Set_Position(3, 8, 4);
  // Systems 2 and 3 share this point, and the later one wins.
  EXPECT_EQ(List().Find_System_At(8, 4), 3);
  EXPECT_EQ(List().Find_System_At(5, 5), 0);
  EXPECT_EQ(List().Find_Nearest_System(6, 4), 1) << "equal distance: the lower number";
  // This measure is not king's moves: systems 1 and 2 are both five rows away and would tie,
  // giving 1. System 2 wins because it is one column off instead of three, and it beats system 3
  // at the same point by its lower number.
  EXPECT_EQ(List().Find_Nearest_System(7, 9), 2);
  EXPECT_EQ(List().Get_Search_Depth(), 100);
  // Lookups outside the list or the grid answer nullptr: system 0, system 4 of 3, and sector 169,
  // the first past the grid.
  EXPECT_EQ(List().Get_Planet_At(0, 5), nullptr);
  EXPECT_EQ(List().Get_Planet_At(4, 5), nullptr);
  EXPECT_EQ(List().Get_Planet_At(1, 169), nullptr);
  EXPECT_EQ(List().Get_System(0), nullptr);
  EXPECT_EQ(List().Get_System(4), nullptr);
}

// --- travel distances -------------------------------------------------------------------------------

TEST_F(SystemListTest, TravelInsideASystemIgnoresExploration) {
  List().Append_System();  // explored by nobody
  // Start and target share a system, so no route is searched and the exploration flag has no
  // effect, although empire 2 has not explored the system.
  EXPECT_EQ(Distance(1, 168, 1, 0, true, 2), 12);
  EXPECT_EQ(Distance(1, 0, 1, 0, true, 2), 0);
}

TEST_F(SystemListTest, TravelCountsMovesToTheWarpPointTheJumpAndMovesBeyond) {
  Make_Systems(3);
  // Sector 20 is row 1, column 7, and sector 100 is row 7, column 9. The expected costs below
  // follow from these two places.
  Link(1, 20, 2, 100);
  EXPECT_EQ(Distance(2, 100, 1, 20), 1) << "the jump alone";
  EXPECT_EQ(Distance(2, 101, 1, 20), 2);
  EXPECT_EQ(Distance(2, 100, 1, 0), 8) << "seven moves to sector 20, then the jump";
  EXPECT_EQ(Distance(3, 0, 1, 20), Unreachable_Distance);
  Link(2, 0, 3, 0);
  // One jump to sector 100 of system 2, nine moves from there to sector 0 (seven rows, nine
  // columns), then one jump to system 3. The same question was answered as unreachable just
  // before, so that kept answer must not survive the new link.
  EXPECT_EQ(Distance(3, 0, 1, 20), 1 + 9 + 1) << "a warp point that opens gives a new route";
  // Explored only: the start and every system on the way must be explored.
  List().Get_System(2)->Set_Explored_By(3, false);
  EXPECT_EQ(Distance(3, 0, 1, 20, true, 3), Unreachable_Distance);
  // Exploration is judged for each empire: empire 2 still knows system 2, so its route is open
  // while empire 3's is closed.
  EXPECT_EQ(Distance(3, 0, 1, 20, true, 2), 11);
  EXPECT_EQ(Distance(3, 0, 1, 20, true, 0), 11) << "empire 0 has explored everything";
  List().Get_System(2)->Set_Explored_By(3, true);
  EXPECT_EQ(Distance(3, 0, 1, 20, true, 3), 11) << "exploring drops the kept answer";
  List().Get_System(1)->Set_Explored_By(3, false);
  EXPECT_EQ(Distance(3, 0, 1, 20, true, 3), Unreachable_Distance) << "an unexplored start";
}

TEST_F(SystemListTest, OneWayWarpEntersAtSector170) {
  Make_Systems(2);
  Warp(1, 0, 2);
  // Entry row 13, column 1: sector 0 is 13 moves away, sector 14 twelve.
  EXPECT_EQ(Distance(2, 0, 1, 0), 14);
  EXPECT_EQ(Distance(2, 14, 1, 0), 13);
}

TEST_F(SystemListTest, OnlyTheFirstTenWarpPointsOfASystemAreFollowed) {
  Make_Systems(3);
  for (int32_t K = 1; K <= 10; ++K) Warp(1, static_cast<uint8_t>(K), 2);
  // The order of adding matters: the points at sectors 1 to 10 fill the ten places that the
  // distance search follows, and this one, the only way to system 3, comes after them.
  Warp(1, 0, 3);  // the eleventh
  EXPECT_EQ(Distance(3, 0, 1, 0), Unreachable_Distance);
  EXPECT_EQ(Distance(2, 0, 1, 1), 1 + 13) << "one-way: entry below the grid";
  EXPECT_EQ(List().Get_Jump_Count(1, 3), 3) << "jump counts take every warp point";
}

TEST_F(SystemListTest, AnEqualRouteReplacesTheEntrySector) {
  // 1 reaches 4 through 2 and through 3 at equal cost; the later (through 3)
  // enters 4 at sector 12, where the warp point onward to 5 lies.
  Make_Systems(5);
  Link(1, 0, 2, 0);
  Link(1, 0, 3, 0);
  Link(2, 0, 4, 0);
  Link(3, 0, 4, 12);
  Link(4, 12, 5, 0);
  // Systems 2 and 3 each offer system 4 at cost 2. Entering at sector 12 leaves no moves before
  // the jump to 5, so 2 + 0 + 1 = 3. Had the first entry at sector 0 been kept, the answer would
  // be 2 + 12 + 1 = 15.
  EXPECT_EQ(Distance(5, 0, 1, 0), 3);
  // Kept answers are the searched answers.
  List().Invalidate_Routes();
  EXPECT_EQ(Distance(5, 0, 1, 0), 3);
}

TEST_F(SystemListTest, ClosingAWarpPointDropsTheKeptRoute) {
  Make_Systems(2);
  // The way back stays open throughout, which shows that routes have a direction: after the
  // removal system 2 still leads to 1, but 1 no longer leads to 2.
  Warp(2, 0, 1);
  const uint16_t Id = Warp(1, 0, 2);
  EXPECT_EQ(Distance(2, 0, 1, 0), 1);
  Space_Object_List().Remove_Object(Id);
  System_List().Update_System(1);
  EXPECT_EQ(Distance(2, 0, 1, 0), Unreachable_Distance);
}

TEST_F(SystemListTest, JumpCountIsJumpsPlusTwo) {
  Make_Systems(5);
  Link(1, 0, 2, 0);
  Link(2, 5, 3, 0);
  Warp(4, 0, 1);  // leads only out of 4
  // A system to itself is 0 jumps and gives 2, so callers must subtract 2 to get real jumps. From
  // 4 to 3 the way is 4, 1, 2, 3: three jumps, hence 5 below.
  EXPECT_EQ(List().Get_Jump_Count(5, 5), 2);
  EXPECT_EQ(List().Get_Jump_Count(1, 2), 3);
  EXPECT_EQ(List().Get_Jump_Count(1, 3), 4);
  EXPECT_EQ(List().Get_Jump_Count(1, 4), Unreached_Jump_Count);
  EXPECT_EQ(List().Get_Jump_Count(4, 3), 5);
  // A system number outside the list, here 0 or 6 of 5, gives 9999, while two valid systems with
  // no way between them give Unreached_Jump_Count.
  EXPECT_EQ(List().Get_Jump_Count(0, 1), 9999);
  EXPECT_EQ(List().Get_Jump_Count(1, 6), 9999);
}

// --- nearest searches ---------------------------------------------------------------------------------

TEST_F(SystemListTest, NearestResupplyTakesSuppliedColoniesOfSelfAndAllies) {
  Make_Systems(3);
  Link(1, 0, 2, 0);
  Link(2, 0, 3, 0);
  Colony(3, 168, 1);                 // own, two jumps and twelve moves
  Colony(2, 1, 1, 10, false);        // own, no supply generation
  Colony(2, 4, 2);                   // ally's, one jump and four moves
  Colony(1, 7, 3);                   // not allied
  uint8_t System = 0, Sector = 0;
  // From sector 0 of system 1 the own depot costs 2 + 12 = 14. The nearer colonies don't count:
  // one has no supply and the other two belong to empires that are not allied.
  ASSERT_TRUE(List().Find_Nearest_Resupply(1, 1, 0, System, Sector, false, false));
  EXPECT_EQ(System, 3);
  EXPECT_EQ(Sector, 168);
  Set_Treaty_Both_Ways(1, 2, Treaty_Partnership);
  // The partnership lets the ally's depot in, and at 1 + 4 = 5 it beats the own one at 14.
  ASSERT_TRUE(List().Find_Nearest_Resupply(1, 1, 0, System, Sector, false, false));
  EXPECT_EQ(System, 2);
  EXPECT_EQ(Sector, 4);
  // The ally's colony counts only in a system the empire has explored.
  List().Get_System(2)->Set_Explored_By(1, false);
  ASSERT_TRUE(List().Find_Nearest_Resupply(1, 1, 0, System, Sector, false, false));
  // System 2 can still be crossed, because the search was not limited to explored space; only the
  // ally's colony in it has dropped out.
  EXPECT_EQ(System, 3);
  // A failed search also overwrites the outputs, with system 0 and No_Sector, so the previous
  // answer is not left standing.
  EXPECT_FALSE(List().Find_Nearest_Resupply(4, 1, 0, System, Sector, false, false));
  EXPECT_EQ(System, 0);
  EXPECT_EQ(Sector, No_Sector);
}

namespace {
// A mobile or fixed space yard.
class TYard : public TRepairer {
public:
  bool Has_Space_Yard() const override { return true; }
  // Needed again in each derived class: with the inherited version the listed copy would be a
  // plain TRepairer, without a space yard.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TYard>(); }
};
// An object that fights.
class TWarship : public TProbe {
public:
  bool Is_Combatant() const override { return true; }
  // The listed copy must be a TWarship, both to count as a combatant and for the reference cast in
  // the test below, which throws on another type.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TWarship>(); }
};
}  // namespace

TEST_F(SystemListTest, NearestResupplySkipsColoniesWithArmedEnemiesWhenAsked) {
  Make_Systems(2);
  Link(1, 0, 2, 0);
  Colony(1, 30, 1);  // near, but an armed enemy stands there
  Colony(2, 5, 1);   // far
  Set_Treaty_Both_Ways(1, 2, Treaty_War);
  Game_Options().Omnipresent_View = true;  // the enemy is seen
  TWarship Enemy;
  Enemy.Owner = 2;
  Enemy.Set_Location(1, 30);
  Space_Object_List().Add_Object(Enemy);
  uint8_t System = 0, Sector = 0;
  // The near colony is 4 moves away (sector 30 is row 2, column 4) and the far one 1 + 5 = 6. The
  // last argument decides whether the armed enemy in the near sector rules that colony out.
  ASSERT_TRUE(List().Find_Nearest_Resupply(1, 1, 0, System, Sector, false, false));
  EXPECT_EQ(System, 1);
  ASSERT_TRUE(List().Find_Nearest_Resupply(1, 1, 0, System, Sector, false, true));
  EXPECT_EQ(System, 2);
  EXPECT_EQ(Sector, 5);
  // A mothballed enemy is no threat.
  dynamic_cast<TWarship&>(*Space_Object_List().Get_Object(Space_Object_List().Count())).Mothballed = true;
  ASSERT_TRUE(List().Find_Nearest_Resupply(1, 1, 0, System, Sector, false, true));
  EXPECT_EQ(System, 1);
}

TEST_F(SystemListTest, NearestSpaceYardComesFromTheEmpiresQueueHolders) {
  Make_Systems(3);
  Link(1, 0, 2, 0);
  Link(2, 0, 3, 0);
  // The yard search starts from objects that hold a construction queue, so each candidate points
  // to this one. The queue is local to the test and the objects only refer to it.
  TConstruction_Queue Queue{nullptr};
  TYard Far;
  Far.Owner = 1;
  Far.Queue = &Queue;
  Far.Speed = 4;
  Far.Set_Location(3, 10);
  Space_Object_List().Add_Object(Far);
  TProbe No_Yard;  // a queue but no yard
  No_Yard.Owner = 1;
  No_Yard.Queue = &Queue;
  No_Yard.Set_Location(1, 1);
  Space_Object_List().Add_Object(No_Yard);
  // Close by and with a yard, but owned by empire 2, so a search for empire 1 must pass it over.
  TYard Foreign;
  Foreign.Owner = 2;
  Foreign.Queue = &Queue;
  Foreign.Set_Location(1, 2);
  Space_Object_List().Add_Object(Foreign);
  uint8_t System = 0, Sector = 0, Speed = 0;
  // The holders list is what the empire last refreshed.
  EXPECT_FALSE(List().Find_Nearest_Space_Yard(1, 1, 0, System, Sector, Speed, false));
  // Adding an object does not put it on the empire's list of queue holders. Until this refresh the
  // search finds nothing, although the yard already stands in system 3.
  Empires()[1]->Construction_Queues->Refresh();
  ASSERT_TRUE(List().Find_Nearest_Space_Yard(1, 1, 0, System, Sector, Speed, false));
  EXPECT_EQ(System, 3);
  EXPECT_EQ(Sector, 10);
  EXPECT_EQ(Speed, 4);
  TYard Near;
  Near.Owner = 1;
  Near.Queue = &Queue;
  Near.Set_Location(2, 3);
  Space_Object_List().Add_Object(Near);
  Empires()[1]->Construction_Queues->Refresh();
  ASSERT_TRUE(List().Find_Nearest_Space_Yard(1, 1, 0, System, Sector, Speed, false));
  // The new yard costs 1 + 3 = 4 against 2 + 10 = 12 for the far one. Speed is reported along with
  // the place, so a caller can tell a fixed yard from a mobile one.
  EXPECT_EQ(System, 2);
  EXPECT_EQ(Speed, 0);
  // Through unexplored space nothing is reachable.
  List().Get_System(2)->Set_Explored_By(1, false);
  // The last argument now limits the search to explored systems. Both yards lie in or behind
  // system 2, so neither can be reached.
  EXPECT_FALSE(List().Find_Nearest_Space_Yard(1, 1, 0, System, Sector, Speed, true));
  EXPECT_EQ(System, 0);
}

TEST_F(SystemListTest, ExploredAndDetectedPlanetsAndEmpireVehiclesBySystem) {
  Make_Systems(3);
  List().Get_System(3)->Set_Explored_By(1, false);
  auto Planet = [](uint8_t System, uint8_t Sector, uint8_t Owner, uint8_t Concealment) {
    TProbe P(Object_Type_Planet);
    P.Owner = Owner;
    for (auto& Level : P.Concealment) Level = Concealment;
    P.Set_Location(System, Sector);
    return Space_Object_List().Add_Object(P);
  };
  const uint16_t Plain = Planet(2, 5, 0, 1);
  const uint16_t Hidden = Planet(1, 5, 0, 3);
  const uint16_t Own_Hidden = Planet(1, 6, 1, 3);
  Planet(3, 5, 0, 1);  // unexplored
  TWordList Ids;
  Ids.Add(999);  // both lists append
  List().Get_Explored_Planets(1, false, Ids);
  // The 999 put in beforehand stays first, followed by the three planets in explored systems. They
  // come in system order, so Plain, added first but standing in system 2, is last. Concealment
  // plays no part in this list.
  EXPECT_EQ(Ids.Count(), 4);
  EXPECT_EQ(Ids.Get(2), Hidden);
  EXPECT_EQ(Ids.Get(3), Own_Hidden);
  EXPECT_EQ(Ids.Get(4), Plain);
  Ids.Clear();
  // Detection drops the foreign planet with concealment 3, but an empire's own planet stays in the
  // list at the same concealment.
  List().Get_Detected_Planets(1, false, Ids);
  ASSERT_EQ(Ids.Count(), 2);
  EXPECT_EQ(Ids.Get(1), Own_Hidden);
  EXPECT_EQ(Ids.Get(2), Plain);

  TConstruction_Queue Queue{nullptr};
  // One object for each kind: ships and unit groups count as vehicles, a queue alone makes a
  // holder but not a vehicle, and Idle belongs to neither list.
  TProbe Ship, Group, Holder, Enemy_Ship, Idle;
  Ship.Owner = Group.Owner = Holder.Owner = Idle.Owner = 1;
  Enemy_Ship.Owner = 2;
  Ship.Ship_Count = Enemy_Ship.Ship_Count = true;
  Group.Unit_Group = true;
  Holder.Queue = &Queue;
  Ship.Set_Location(3, 1);
  Group.Set_Location(1, 1);
  Holder.Set_Location(2, 1);
  Enemy_Ship.Set_Location(1, 2);
  Idle.Set_Location(1, 3);
  const uint16_t Ship_Id = Space_Object_List().Add_Object(Ship);
  const uint16_t Group_Id = Space_Object_List().Add_Object(Group);
  const uint16_t Holder_Id = Space_Object_List().Add_Object(Holder);
  Space_Object_List().Add_Object(Enemy_Ship);
  Space_Object_List().Add_Object(Idle);
  List().Get_Empire_Vehicles(1, Ids);  // emptied first; systems in order
  ASSERT_EQ(Ids.Count(), 2);
  // The group in system 1 comes before the ship in system 3, although the ship was added first.
  // The ship is listed even though its empire has not explored system 3.
  EXPECT_EQ(Ids.Get(1), Group_Id);
  EXPECT_EQ(Ids.Get(2), Ship_Id);
  List().Get_Empire_Queue_Holders(1, Ids);
  ASSERT_EQ(Ids.Count(), 1);
  EXPECT_EQ(Ids.Get(1), Holder_Id);
  List().Get_Empire_Queue_Holders(2, Ids);
  EXPECT_EQ(Ids.Count(), 0);
}

TEST_F(SystemListTest, NearestUnexploredWarpPointMeasuresTheWayBack) {
  Make_Systems(4);
  Link(1, 0, 2, 0);
  // Sector 30 is 4 moves from the start, against 1 + 12 = 13 for the point in system 2. The link
  // between 1 and 2 is open both ways, so the second point costs the same in either direction.
  const uint16_t Near = Warp(1, 30, 3);
  Warp(2, 168, 4);
  List().Get_System(3)->Set_Explored_By(1, false);
  List().Get_System(4)->Set_Explored_By(1, false);
  uint8_t System = 0, Sector = 0;
  uint16_t Id = 0;
  ASSERT_TRUE(List().Find_Nearest_Unexplored_Warp_Point(1, 1, 0, System, Sector, Id, false));
  EXPECT_EQ(System, 1);
  EXPECT_EQ(Sector, 30);
  EXPECT_EQ(Id, Near);
  // Once its target is explored this warp point no longer qualifies, and the search moves on to
  // the one leading to system 4.
  List().Get_System(3)->Set_Explored_By(1, true);
  ASSERT_TRUE(List().Find_Nearest_Unexplored_Warp_Point(1, 1, 0, System, Sector, Id, false));
  EXPECT_EQ(System, 2);
  EXPECT_EQ(Sector, 168);
  List().Get_System(4)->Set_Explored_By(1, true);
  EXPECT_FALSE(List().Find_Nearest_Unexplored_Warp_Point(1, 1, 0, System, Sector, Id, false));
  EXPECT_EQ(System, 0);
  EXPECT_EQ(Sector, No_Sector);
}

TEST_F(SystemListTest, NearestRepairPrefersFixedPlacesAndTriesMobileOnlyWithoutThem) {
  Make_Systems(4);
  Link(1, 0, 2, 0);
  Link(2, 0, 3, 0);
  auto Repairer = [&](uint8_t System, uint8_t Sector, uint8_t Speed) {
    TRepairer R;
    R.Owner = 1;
    R.Speed = Speed;
    // The repair ability sits on the object itself, and speed alone separates the fixed places
    // from the mobile ones.
    R.Has_Own_Abilities = true;
    R.Abilities.Add_Ability(29, "Repair", 5, 0);  // component repair
    R.Set_Location(System, Sector);
    return Space_Object_List().Add_Object(R);
  };
  const uint16_t Mobile = Repairer(1, 3, 4);
  const uint16_t Fixed = Repairer(3, 5, 0);
  uint8_t System = 0, Sector = 0;
  // The fixed place costs 2 + 5 = 7 and the mobile one only 3. Mobile repairers are considered
  // only when no fixed one exists at all.
  ASSERT_TRUE(List().Find_Nearest_Repair_Object(1, 1, 0, System, Sector, false));
  EXPECT_EQ(System, 3) << "a fixed place though a mobile one is nearer";
  EXPECT_EQ(Sector, 5);

  Space_Object_List().Remove_Object(Fixed);
  // System 4 has no warp points, so this place exists but can't be reached.
  const uint16_t Cut_Off = Repairer(4, 5, 0);
  EXPECT_FALSE(List().Find_Nearest_Repair_Object(1, 1, 0, System, Sector, false))
      << "an unreachable fixed place keeps the mobile one out";
  EXPECT_EQ(System, 0);

  Space_Object_List().Remove_Object(Cut_Off);
  ASSERT_TRUE(List().Find_Nearest_Repair_Object(1, 1, 0, System, Sector, false));
  EXPECT_EQ(System, 1);
  EXPECT_EQ(Sector, 3);
  Space_Object_List().Remove_Object(Mobile);
  EXPECT_FALSE(List().Find_Nearest_Repair_Object(1, 1, 0, System, Sector, false));
}

// --- empires ---------------------------------------------------------------------------------------------

TEST_F(SystemListTest, ColoniesConnectEmpiresAlongWarpPoints) {
  Make_Systems(4);
  Warp(1, 0, 2);  // one way: 1 reaches 2, 2 does not reach 1
  Colony(1, 5, 1);
  Colony(2, 5, 2);
  Colony(4, 5, 3);
  // Connection is asked from the first empire's colonies towards the second's, so the answer may
  // differ when the two are swapped.
  EXPECT_TRUE(List().Empires_Connected(1, 2));
  EXPECT_FALSE(List().Empires_Connected(2, 1));
  EXPECT_FALSE(List().Empires_Connected(1, 3));
  EXPECT_FALSE(List().Empires_Connected(4, 1)) << "no colonies reach nothing";
  // An empire is connected to itself even without a colony.
  EXPECT_TRUE(List().Empires_Connected(4, 4));
  Empires()[1]->Eliminated = true;
  // Elimination ends the connection although the colonies and the warp point are still there.
  EXPECT_FALSE(List().Empires_Connected(1, 2));
}

TEST_F(SystemListTest, LostContactFallsBackToUnknownWithALogEntry) {
  Make_Systems(2);
  Link(1, 0, 2, 0);
  Colony(1, 5, 2);
  const uint16_t Last = Colony(2, 5, 3);
  Set_Treaty_Both_Ways(2, 3, Treaty_Non_Aggression);
  // Empires 2 and 3 still have a way between their colonies, so the treaty stands and nothing is
  // logged.
  List().Check_Lost_Contact();
  EXPECT_TRUE(All_Log_Entries().empty());
  EXPECT_EQ(Treaty_Of(2, 3), Treaty_Non_Aggression);

  // 3's only colony is destroyed.
  Space_Object_List().Remove_Object(Last);
  System_List().Update_All_Systems();
  List().Check_Lost_Contact();
  EXPECT_EQ(Treaty_Of(2, 3), Treaty_Unknown);
  EXPECT_EQ(Treaty_Of(3, 2), Treaty_Unknown);
  // Each side gets its own entry, first for empire 2 and then for empire 3. System and sector stay
  // 0, since the entry is about an empire and not a place.
  ASSERT_EQ(All_Log_Entries().size(), 2u);
  const TLog_Entry& E = *All_Log_Entries()[0];
  EXPECT_EQ(E.Player, 2);
  EXPECT_EQ(E.System, 0);
  EXPECT_EQ(E.Sector, 0);
  EXPECT_EQ(E.Title, "Lost Contact with Empire 3");
  EXPECT_EQ(E.Text, "Political Minister: We have lost contact with the Empire 3, sire.");
  EXPECT_EQ(E.Link_Kind, 7);
  EXPECT_EQ(E.Other_Player, 3);
  EXPECT_EQ(E.Category, 35);
  EXPECT_EQ(E.Group, 4);
  EXPECT_EQ(All_Log_Entries()[1]->Player, 3);
  // Already unknown: nothing more.
  List().Check_Lost_Contact();
  EXPECT_EQ(All_Log_Entries().size(), 2u);
}

// --- collections and names -----------------------------------------------------------------------------

TEST_F(SystemListTest, RevealingAndPopulatedColonies) {
  List().Reveal_Systems(0, 1);  // empty list: nothing
  List().Append_System();
  List().Append_System();
  // With four empires created, number 5 is ignored. A system argument of 0 means every system,
  // while a positive one names a single system.
  List().Reveal_Systems(0, 5);  // not in play
  List().Reveal_Systems(2, 3);
  EXPECT_FALSE(List().Get_System(1)->Is_Explored_By(3));
  EXPECT_TRUE(List().Get_System(2)->Is_Explored_By(3));
  List().Reveal_Systems(0, 1);
  EXPECT_TRUE(List().Get_System(1)->Is_Explored_By(1) && List().Get_System(2)->Is_Explored_By(1));
  EXPECT_FALSE(List().Get_System(1)->Is_Explored_By(5));

  Colony(1, 3, 2, 0);
  Colony(2, 3, 2, 7);
  EXPECT_FALSE(List().Has_Populated_Colony(2)) << "the populated one lies in an unexplored system";
  List().Reveal_Systems(2, 2);
  EXPECT_TRUE(List().Has_Populated_Colony(2));
  TWordList Ids;
  List().Get_Empire_Colonies(2, Ids);
  // The list of colonies is wider than the populated test: it includes the colony with population
  // 0 and the one in system 1, which empire 2 has not explored.
  EXPECT_EQ(Ids.Count(), 2);
  List().Get_Empire_Colonies(0, Ids);
  EXPECT_EQ(Ids.Count(), 0);
}

TEST_F(SystemListTest, NamesAreDrawnWithoutRepeatUntilTheFileRunsOut) {
  TTemp_Folder Tree;
  const std::string Saved_Folder = Program_Folder;
  Program_Folder = Tree.Path();
  // The line of blanks gives no name, while the space after Beta is kept as part of its name.
  // Three names are therefore left for five systems.
  Tree.Write("data/SystemNames.txt", "Alpha\n  \nBeta \nGamma\n");
  List().Create_Systems(5);
  std::set<std::string> Names;
  for (int32_t N = 1; N <= 3; ++N) Names.insert(List().Get_System(N)->Name);
  // Compared as a set because the order of drawing is not fixed; only the three names, each used
  // once, are certain.
  EXPECT_EQ(Names, (std::set<std::string>{"Alpha", "Beta ", "Gamma"}));
  EXPECT_EQ(List().Get_System(4)->Name, "");
  EXPECT_EQ(List().Get_System(5)->Name, "");
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());

  Tree.Write("data/SystemNames.txt", "");
  std::filesystem::remove(Tree.Path() + "data/SystemNames.txt");
  // A missing file is reported by one message, whereas a file with too few names passes silently
  // and leaves names empty.
  List().Create_Systems(2);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Load Error");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text.rfind("Unable to open system names file \"", 0), 0u);
  Program_Folder = Saved_Folder;
}

// --- streams ----------------------------------------------------------------------------------------------

TEST_F(SystemListTest, FullFormRoundTripsAndDropsRepeatedStartPositions) {
  Make_Systems(3);
  List().Get_System(2)->Set_Name("Second");
  List().Get_System(3)->Set_Position(3, 9, 11);
  for (int32_t I = 0; I < 3; ++I) {
    // System, sector and player of one start position share an index in three parallel lists, so
    // an entry must be added to all three. Open positions use two lists in the same way.
    List().Player_Start_Systems.Add(2);
    List().Player_Start_Sectors.Add(40);
    List().Player_Start_Players.Add(4);
  }
  List().Player_Start_Systems.Add(2);
  List().Player_Start_Sectors.Add(40);
  List().Player_Start_Players.Add(5);
  List().Open_Start_Systems.Add(1);
  List().Open_Start_Sectors.Add(0);
  List().Open_Start_Systems.Add(1);
  List().Open_Start_Sectors.Add(0);
  const std::vector<uint8_t> Bytes = Write(false, false);

  Reset_System_List();
  ASSERT_TRUE(Read(Bytes, false, false)) << List().Get_Read_Error();
  ASSERT_EQ(List().Count(), 3);
  EXPECT_EQ(List().Get_System(2)->Name, "Second");
  EXPECT_EQ(List().Get_System(3)->Column, 9);
  EXPECT_TRUE(List().Get_System(1)->Is_Explored_By(4));
  // The three equal entries come back as one. The entry for player 5 has the same place but stays,
  // because the player is part of the comparison.
  ASSERT_EQ(List().Player_Start_Systems.Count(), 2);
  EXPECT_EQ(List().Player_Start_Players.Get(1), 4);
  EXPECT_EQ(List().Player_Start_Players.Get(2), 5);
  EXPECT_EQ(List().Open_Start_Systems.Count(), 1);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty()) << "reading shows no names-file message";
}

TEST_F(SystemListTest, OlderFilesHaveNoStartPositions) {
  Make_Systems(2);
  // This live entry must be gone after the read: a file without start positions empties the lists
  // instead of leaving the old ones.
  List().Open_Start_Systems.Add(1);
  List().Open_Start_Sectors.Add(3);
  // The writer always writes them; an old file stops after the systems.
  TStream_Writer W;
  W.Scramble.Table = Scramble_Table();
  // The count of systems comes first as one byte, followed by the systems in order, written here
  // in the map-only form that the read below also asks for.
  Write_Byte(W, 2);
  for (int32_t N = 1; N <= 2; ++N) List().Get_System(N)->Write_To_Stream(W, true, false);
  // The version tells the reader not to expect start positions; with the current version it would
  // look for them beyond the end of these bytes.
  File_Version = "1.32";
  const std::vector<uint8_t> Bytes = W.Bytes();
  TStream_Reader R(Bytes.data(), Bytes.size());
  R.Scramble.Table = Scramble_Table();
  ASSERT_TRUE(List().Read_From_Stream(R, true, false)) << List().Get_Read_Error();
  EXPECT_EQ(List().Count(), 2);
  EXPECT_EQ(List().Open_Start_Systems.Count(), 0);
}

TEST_F(SystemListTest, DamagedFilesAreRefusedAndLeaveTheListAsItWas) {
  Make_Systems(2);
  List().Player_Start_Systems.Add(1);
  List().Player_Start_Sectors.Add(0);
  List().Player_Start_Players.Add(1);
  const std::vector<uint8_t> Good = Write(false, false);
  List().Get_System(1)->Set_Name("Live");

  struct TCase {
    const char* Name;
    std::function<void()> Spoil;
  };
  // Each case puts one value just outside its limits: system 3 in a list of two, or sector 169
  // when the grid ends at 168. The system case gives the second system the number 1.
  const std::vector<TCase> Cases = {
      {"a system out of its place", [&] { List().Get_System(2)->Set_Position(1, 0, 0); }},
      {"a start position in no system", [&] { List().Player_Start_Systems.Put(1, 3); }},
      {"a start position off the grid", [&] { List().Player_Start_Sectors.Put(1, 169); }},
      {"a start position for no player", [&] { List().Player_Start_Players.Put(1, 21); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Spoil();
    // Writing does not check the values, so the spoiled live list yields a damaged stream. Reading
    // the good one then repairs the list before the damaged stream is tried.
    const std::vector<uint8_t> Bad = Write(false, false);
    ASSERT_TRUE(Read(Good, false, false));
    List().Get_System(1)->Set_Name("Live");
    EXPECT_FALSE(Read(Bad, false, false));
    EXPECT_FALSE(List().Get_Read_Error().empty());
    EXPECT_EQ(List().Count(), 2);
    EXPECT_EQ(List().Get_System(1)->Name, "Live");
    // Puts the good contents back, so the next case starts from a list with a single fault.
    ASSERT_TRUE(Read(Good, false, false));
  }
  // Cut short.
  const std::vector<uint8_t> Short(Good.begin(), Good.end() - 3);
  EXPECT_FALSE(Read(Short, false, false));
}

TEST_F(SystemListTest, PlayerUpdateCarriesTheChangedSystemsOnly) {
  Make_Systems(3);
  // The update is written for the current player, so the notes and claim below are set for the
  // same empire.
  Current_Player = 2;
  List().Get_System(3)->Set_Notes(2, "rich belt");
  List().Get_System(3)->Set_Claimed_By(2, true);
  List().Get_System(3)->Changed = true;
  const std::vector<uint8_t> Bytes = Write(false, true);
  // The flag and values are wiped after writing, so what the checks find on system 3 can only have
  // come from the stream.
  List().Clear_All_Changed();
  List().Get_System(3)->Set_Notes(2, "");
  List().Get_System(3)->Set_Claimed_By(2, false);
  ASSERT_TRUE(Read(Bytes, false, true)) << List().Get_Read_Error();
  EXPECT_EQ(List().Get_System(3)->Get_Notes(2), "rich belt");
  EXPECT_TRUE(List().Get_System(3)->Is_Claimed_By(2));

  // An update naming a system the list does not have changes nothing.
  List().Get_System(3)->Set_Notes(2, "");
  // Takes away system 3 and keeps 1 and 2, so the update now refers to a system that is gone.
  List().Delete_Systems_From(2);
  EXPECT_FALSE(Read(Bytes, false, true));
  EXPECT_EQ(List().Count(), 2);
}

// --- updating every system ------------------------------------------------------------------------------

TEST_F(SystemListTest, OnePassUpdateGivesEverySystemItsObjectsInRegistryOrder) {
  Make_Systems(3);
  std::vector<uint16_t> In_Two;
  for (int32_t I = 0; I < 6; ++I) {
    TProbe P;
    P.Set_Location(static_cast<uint8_t>(I % 3 + 1), static_cast<uint8_t>(I));
    // The second argument leaves the system's own object list untouched, which is why system 2
    // still looks empty until the update.
    const uint16_t Id = Space_Object_List().Add_Object(P, true);
    // Index 1 and index 4 land in system 2, since 1 % 3 + 1 and 4 % 3 + 1 are both 2; the ids are
    // kept in the order of adding.
    if (I % 3 == 1) In_Two.push_back(Id);
  }
  TProbe Nowhere;
  // The object is registered all the same, and the update must pass it over without disturbing the
  // lists of the three real systems.
  Nowhere.Set_Location(9, 0);  // a system the list does not have
  Space_Object_List().Add_Object(Nowhere, true);
  TWordList Ids;
  List().Get_System(2)->Get_Object_Ids(Ids);
  EXPECT_EQ(Ids.Count(), 0) << "stale until updated";
  List().Update_All_Systems();
  List().Get_System(2)->Get_Object_Ids(Ids);
  ASSERT_EQ(Ids.Count(), 2);
  EXPECT_EQ(Ids.Get(1), In_Two[0]);
  EXPECT_EQ(Ids.Get(2), In_Two[1]);
  // The same lists as each system's own scan.
  for (int32_t N = 1; N <= 3; ++N) {
    TWordList Before;
    List().Get_System(N)->Get_Object_Ids(Before);
    // The system now scans the registry for itself, and the result must equal the list from the
    // single pass in both content and order.
    List().Get_System(N)->Update();
    List().Get_System(N)->Get_Object_Ids(Ids);
    ASSERT_EQ(Before.Count(), Ids.Count());
    for (int32_t I = 1; I <= Ids.Count(); ++I) EXPECT_EQ(Before.Get(I), Ids.Get(I));
  }
}

}  // namespace
