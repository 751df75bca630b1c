// The ship construction minister: what it buys from the vehicle and unit
// purchase scripts, where it places each purchase, and the budget it keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIMinisterWorld.h"
#include "ai/AIPurchasing.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/PlanetOwner.h"
#include "galaxy/Cargo.h"
#include "foundation/VehicleSizes.h"

namespace {

// A colony or yard ship with a construction queue of its own.
class TYard : public galaxy_test::TProbe {
public:
  // At the usual design cost of 10 these rates build a hundred units in one turn, so tests that
  // need a slow or busy queue pass their own rates or costs.
  TResource_Amounts Rates{1000, 1000, 1000};
  bool Yard = true;
  bool Minister = false;
  int32_t Free_Cargo = 100000;
  // Assign alone creates it, so a TYard declared in a test has no queue until it has been copied
  // into the world.
  std::unique_ptr<TConstruction_Queue> Own_Queue;

  TConstruction_Queue* Get_Construction_Queue() override { return Own_Queue.get(); }
  bool Has_Construction_Queue() const override { return Own_Queue != nullptr; }
  bool Has_Space_Yard() const override { return Yard; }
  bool Get_Minister_Control() const override { return Minister; }
  TResource_Amounts Get_Construction_Rate() override { return Rates; }
  int32_t Get_Free_Cargo_Space() override { return Free_Cargo; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TYard>(); }
  // The copy gets a new, empty queue bound to itself; items in the source's queue are not carried
  // over. A source that is not a TYard makes the cast throw.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TProbe::Assign(Source, New_Id);
    const auto& O = dynamic_cast<const TYard&>(Source);
    Rates = O.Rates;
    Yard = O.Yard;
    Minister = O.Minister;
    Free_Cargo = O.Free_Cargo;
    Own_Queue = std::make_unique<TConstruction_Queue>(this);
  }
};

// One script entry. Per_Item is in tenths of a planet, so 20 means one item for 2.0 planets; a 0
// in either number leaves that rule out.
struct TEntry {
  std::string Type;
  int32_t Per_Item;
  int32_t Must_Have;
};

// Tests that loop over cases call Fresh_World again for each one, because a minister run leaves
// queues, counts and globals behind.
class AIPurchasingTest : public AI_Minister_World {
protected:
  void SetUp() override {
    AI_Minister_World::SetUp();
    Fresh_World();
  }

  // Empire 1 a computer player with 1000 of each resource to spend, seven
  // colonies and the style "Test"; every design type 1..39 buildable at the
  // cost of 10 each (units of 10 kT).
  void Fresh_World() {
    TMinisters::Free_Working_Lists();
    Reset_Space_Object_List();
    // Designs and sizes are emptied together: a design stores its hull number, and Design numbers
    // hulls from the size count, which starts again at 1.
    Vehicle_Designs.Reset();
    Vehicle_Sizes.Clear();
    galaxy_test::Create_Test_Empires(4);
    Settings_Of(1);
    TEmpire& E = Empire(1);
    E.Set_Computer_Controlled(true);
    for (uint8_t S = 1; S <= 3; ++S) E.Allow_Surface(S);
    TMinisters& M = Ministers(1);
    M.Set_Style("Test");
    M.Mind.Mode = AI_Mode_Infrastructure;
    M.Statistics.Production = {};
    for (int32_t R = 1; R <= 3; ++R) M.Statistics.Production[R] = 1000;
    M.Statistics.Colony_Count = 7;
    // Indexed by AI type from 1, so slot 0 stays 0.
    Designs.fill(0);
    for (uint16_t Type = 1; Type <= Design_Type_Count; ++Type) Designs[Type] = Design(Type, 10);
    // This global outlives the world, and a run that reads a unit script changes it; left alone it
    // would hold back part of the next case's budget.
    AI_Unit_Reserve_Percent = 0;
  }

  // The vehicle type decides which holders may build a design and whether it needs cargo room. AI
  // types not listed here are ships.
  static uint8_t Vehicle_Type_Of(uint16_t AI_Type) {
    switch (AI_Type) {
      case 3: case 4: case 5: return Vehicle_Type_Base;
      case 24: return Vehicle_Type_Mine;
      case 25: case 35: return Vehicle_Type_Satellite;
      case 26: return Vehicle_Type_Weapon_Platform;
      case 27: return Vehicle_Type_Troop;
      case 28: return Vehicle_Type_Fighter;
      case 37: case 38: return Vehicle_Type_Drone;
      default: return Vehicle_Type_Ship;
    }
  }
  // A buildable design of empire 1 of the AI type, each resource costing Cost.
  static uint16_t Design(uint16_t AI_Type, int32_t Cost) {
    // Each design gets a hull of its own, so a new cost for one design never changes another.
    auto Size = std::make_unique<TVehicle_Size>();
    const int32_t Hull = Vehicle_Sizes.Count() + 1;
    Size->Id = static_cast<uint16_t>(Hull);
    Size->Vehicle_Type = Vehicle_Type_Of(AI_Type);
    Size->Tonnage = 10;
    for (int32_t R = 1; R <= 3; ++R) Size->Cost.Set_Amount(R, Cost);
    Vehicle_Sizes.Put_Last(Hull, std::move(Size));
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name(Design_Type_Name(AI_Type) + " " + std::to_string(Hull));
    Draft.Set_Vehicle_Size(static_cast<uint16_t>(Hull));
    Draft.Set_Type_Id(AI_Type);
    Draft.Set_AI_Type_Name(Design_Type_Name(AI_Type));
    // Hull numbers rise with each call, so a later design of the same AI type is also the newer
    // one. Tests that want another cost append a design and count on the minister taking it over
    // the one from Fresh_World.
    Draft.Set_Turn_Created(Hull);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }
  // Adds a holder owned by empire 1 and refreshes the lists at once, so it can be used straight
  // away. Colony = false gives a yard ship.
  uint16_t Yard_At(uint8_t System, uint8_t Sector, bool Colony = true, TResource_Amounts Rates = {1000, 1000, 1000}) {
    TYard Y;
    Y.Owner = 1;
    Y.Colonized = Colony;
    Y.Rates = Rates;
    const uint16_t Id = Add(Y, System, Sector);
    Refresh_Holders(System);
    return Id;
  }
  // The system lists its new objects, the empire its queue holders.
  static void Refresh_Holders(uint8_t System) {
    // Needed after any queue holder is added by hand, since Bought walks the empire's list of
    // queue objects and not the map.
    System_List().Get_System(System)->Update();
    Empire(1).Construction_Queues->Refresh();
  }
  // There is no null check: the id must belong to an object that has a queue.
  static TConstruction_Queue& Queue_At(uint16_t Id) { return *Space_Object_List().Get_Object(Id)->Get_Construction_Queue(); }

  // The style's vehicle purchase script: one record for the states named.
  void Vehicle_Script(const std::string& States, const std::vector<TEntry>& Entries) {
    // Writes a single record with entries numbered from 1. With no entries the state still has a
    // record, but one that asks for nothing, which leaves a test free to look at other purchases.
    std::string Text = "T\n*BEGIN*\n----\n\nAI State := " + States +
                       "\nNum Queue Entries := " + std::to_string(Entries.size()) + "\n";
    for (size_t I = 0; I < Entries.size(); ++I) {
      const std::string E = "Entry " + std::to_string(I + 1);
      Text += E + " Type := " + Entries[I].Type + "\n" + E + " Planet Per Item := " +
              std::to_string(Entries[I].Per_Item) + "\n" + E + " Must Have At Least := " +
              std::to_string(Entries[I].Must_Have) + "\n";
    }
    Write_Style_File("Test_AI_Construction_Vehicles.txt", Text + "\n*END*\n");
    Clear_AI_Construction_Vehicles();  // the same name is read again
  }
  void Write_Style_File(const std::string& Name, const std::string& Text) {
    // Folder and file prefix both follow the style name "Test" that Fresh_World gives empire 1.
    const std::filesystem::path Folder = std::filesystem::path(Tree.Path()) / "ai" / "Test";
    std::filesystem::create_directories(Folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // minister reads it. An earlier file of the same name is replaced.
    std::ofstream(Folder / Name) << Text;
  }

  // Items of each design type in the empire's queues.
  static std::map<uint16_t, int32_t> Bought() {
    std::map<uint16_t, int32_t> Items;
    const TWordList& Ids = Empire(1).Construction_Queues->Get_Queue_Objects();
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      TConstruction_Queue& Q = Queue_At(Ids.Get(I));
      // Counts queue items and not their Quantity: one item of ten satellites adds 1. Items
      // without a design are left out.
      for (int32_t N = 1; N <= Q.Get_Count(); ++N)
        if (const TVehicle_Design* D = Q.Get_Item(N)->Get_Design()) ++Items[D->Get_Type_Id()];
    }
    return Items;
  }
  // Puts work on a queue directly, past the minister's choice of site and its budget.
  static void Queue_Item(uint16_t Holder, uint16_t Design_Id, uint16_t Quantity = 1) {
    Queue_At(Holder).Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Design_Id, Quantity));
  }

  std::array<uint16_t, Design_Type_Count + 1> Designs{};
};

// Shape gets the yard's id and runs after script and yard are in place, just before the minister.
// An empty Expected means that nothing may be bought.
struct TCase {
  const char* Name;
  std::vector<TEntry> Entries;
  std::function<void(uint16_t Yard)> Shape;
  std::map<uint16_t, int32_t> Expected;  // items by design type
};

TEST_F(AIPurchasingTest, WhatTheScriptBuys) {
  // In the second case 7 colonies at one per 2.0 planets allow 3.5 ships, so the minister buys at
  // counts 0, 1, 2 and 3 and ends with four. The third case starts at 4, already past 3.5, and
  // buys none.
  const std::vector<TCase> Cases = {
      {"minimum 3 with 2 existing and 1 queued", {{"Attack Ship", 0, 3}},
       [this](uint16_t Yard) {
         // Two existing ships and the queued one make 3, which meets the minimum.
         Ministers(1).Vehicle_Type_Counts[0][1] = 2;
         Queue_Item(Yard, Designs[1]);
       },
       {}},
      {"one per 2.0 planets of 7 while the count is 0 to 3", {{"Attack Ship", 20, 0}},
       [](uint16_t) {}, {{1, 4}}},
      {"none at a count of 4", {{"Attack Ship", 20, 0}},
       [](uint16_t) { Ministers(1).Vehicle_Type_Counts[0][1] = 4; }, {}},
      {"colony ships of all surfaces count together", {{"Colony (Rock)", 0, 2}},
       [](uint16_t) {
         // One ship each of types 10 and 11 make 2, enough for an entry that names the rock type
         // alone.
         Ministers(1).Vehicle_Type_Counts[0][10] = 1;
         Ministers(1).Vehicle_Type_Counts[0][11] = 1;
       },
       {}},
      {"colonizer for the third planet", {{"Colonizer", 0, 3}},
       [this](uint16_t Yard) {
         // The two queued ships of type 9 answer the first two planets below, both of surface 1.
         // The third planet has surface 2 and calls for type 10, and that one ship brings the
         // total to the 3 asked for.
         Queue_Item(Yard, Designs[9]);
         Queue_Item(Yard, Designs[9]);
         TAI_Working_Lists& L = Lists_Of(1);
         for (int32_t Surface : {1, 1, 2}) {
           TWorld_Probe P;
           P.Surface = Surface;
           // The list's count gives each planet its own sector, 1 to 3. Their order matters, as
           // the ships already queued are set against the front of the list.
           L.AI_Colonisation_List.Add(Add(P, 4, static_cast<uint8_t>(L.AI_Colonisation_List.Count() + 1)));
         }
         // The count is a field apart from the list, so the test sets it to match; the next case
         // shows that 0 here stops colonizers.
         Ministers(1).AI_Colonisable_Count = 3;
       },
       {{10, 1}}},
      {"a colonizer needs something to colonise", {{"Colonizer", 0, 3}},
       [](uint16_t) { Ministers(1).AI_Colonisable_Count = 0; }, {}},
      {"a queue busy for five turns is refused and the next entry tried", {{"Attack Ship", 0, 1}, {"Fighter", 0, 1}},
       [this](uint16_t Yard) {
         // A cost of 5000 at a rate of 1000 is five turns of work. It is of type 2, so it does not
         // count towards the attack ship the script asks for.
         Queue_Item(Yard, Design(2, 5000));
         // No space yard: it builds units only.
         TYard Dock;
         Dock.Owner = 1;
         Dock.Colonized = true;
         Dock.Yard = false;
         Add(Dock, 1, 6);
         Refresh_Holders(1);
       },
       {{28, 1}}},
      {"a misspelt type buys nothing", {{"Atack Ship", 0, 1}, {"Carrier", 0, 1}},
       [](uint16_t) {}, {{8, 1}}},
      {"nothing without a record of the state", {{"Attack Ship", 0, 1}},
       [](uint16_t) { Ministers(1).Mind.Mode = AI_Mode_Attack; }, {}},
      {"nothing over the maintenance limit", {{"Attack Ship", 0, 1}},
       [](uint16_t) {
         // Maintenance of 90 against an income of 100 in one resource is enough to stop buying,
         // though the other two cost nothing.
         Ministers(1).Income = {0, 100, 100, 100};
         Ministers(1).Limit_Maintenance = {90, 0, 0};
       },
       {}},
      {"a recon satellite is queued one at a time", {{"Recon Satellite", 0, 2}, {"Satellite", 0, 1}},
       [](uint16_t) {}, {{35, 2}, {25, 1}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Fresh_World();
    Vehicle_Script("Infrastructure", C.Entries);
    const uint16_t Yard = Yard_At(1, 5);
    C.Shape(Yard);
    // Taken after Shape, so items the case queued itself are not counted as purchases.
    std::map<uint16_t, int32_t> Before = Bought();
    Run_Ship_Construction_Minister(1);
    std::map<uint16_t, int32_t> New = Bought();
    // An item the minister removed would leave a negative number here and fail the comparison.
    // Zeros are erased next because the maps must match key for key.
    for (auto& [Type, N] : Before) New[Type] -= N;
    std::erase_if(New, [](const auto& Item) { return Item.second == 0; });
    EXPECT_EQ(New, C.Expected);
  }
  // The misspelt type must be passed over without an error being listed.
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}

// A recon satellite goes in singly and an ordinary satellite as one item of a turn's worth, which
// is why the case above expects two recon items for a minimum of 2.
TEST_F(AIPurchasingTest, UnitsComeInOneTurnsWorthExceptReconSatellites) {
  Vehicle_Script("Infrastructure", {{"Recon Satellite", 0, 1}, {"Satellite", 0, 1}});
  const uint16_t Yard = Yard_At(1, 5, true, {100, 100, 100});
  Run_Ship_Construction_Minister(1);
  TConstruction_Queue& Q = Queue_At(Yard);
  ASSERT_EQ(Q.Get_Count(), 2);
  EXPECT_EQ(Q.Get_Item(1)->Quantity, 1);
  EXPECT_EQ(Q.Get_Item(2)->Quantity, 10) << "ten of 10 at a rate of 100";
  // A unit that costs nothing never takes more than a turn.
  const TConstruction_Queue_Item Free(Queue_Item_Vehicle, Design(25, 0), 1);
  EXPECT_EQ(Count_Items_Buildable_In_One_Turn(Free, Q), 65534);
  const TConstruction_Queue_Item Ship(Queue_Item_Vehicle, Designs[1], 1);
  // Ten ships of cost 10 would fit the rate of 100, but the answer for a ship is 1.
  EXPECT_EQ(Count_Items_Buildable_In_One_Turn(Ship, Q), 1);
  // Costs only in a resource the queue builds at a rate of 0.
  const uint16_t Slow = Yard_At(1, 6, true, {100, 0, 100});
  // Starts as a free design and then gets a cost of 50 in the second resource alone, the one this
  // queue builds at 0.
  TVehicle_Design& Odd = *Vehicle_Designs.Get_Design(Design(25, 0));
  Vehicle_Sizes[Odd.Get_Vehicle_Size_Number()].Cost.Set_Amount(2, 50);
  // The design keeps its own cost, so it has to be worked out again after the hull's price
  // changes.
  Odd.Update_Cost_And_Speed();
  // A resource with a rate of 0 sets no limit and the other two cost nothing, so the result is the
  // same as for a free unit.
  EXPECT_EQ(Count_Items_Buildable_In_One_Turn(TConstruction_Queue_Item(Queue_Item_Vehicle, Odd.Get_Id(), 1),
                                              Queue_At(Slow)),
            65534);
}

// A queue takes at most five turns of work, so 201 yards hold the 1001
// purchases of one turn; the loop stops there with budget left.
TEST_F(AIPurchasingTest, TheLoopEndsAfterThe1001stPurchase) {
  Vehicle_Script("Infrastructure", {{"Attack Ship", 0, 5000}});
  // Spreads 210 yards over systems 1 to 3, a hundred sectors to a system. At five ships each they
  // could take 1050, so room does not end the loop.
  for (int32_t N = 0; N < 210; ++N) Yard_At(static_cast<uint8_t>(1 + N / 100), static_cast<uint8_t>(N % 100));
  // The usual cost of 10 would use up the 5000 after 500 ships; at 1 apiece the 1001 purchases
  // leave most of it.
  Designs[1] = Design(1, 1);
  for (int32_t R = 1; R <= 3; ++R) Ministers(1).Statistics.Production[R] = 5000;
  Run_Ship_Construction_Minister(1);
  EXPECT_EQ(Bought()[1], 1001);
}

TEST_F(AIPurchasingTest, OneQueueObjectTakesEveryPurchase) {
  Vehicle_Script("Infrastructure", {{"Attack Ship", 0, 2}});
  Empire(1).Set_Computer_Controlled(false);  // and no minister control on the yard
  TYard Lone;
  Lone.Owner = 1;
  Lone.Yard = false;
  const uint16_t Id = Add(Lone, 1, 5);
  Refresh_Holders(1);
  Run_Ship_Construction_Minister(1);
  // The object has no space yard and is not under a minister's control, yet as the sole holder it
  // takes both ships.
  EXPECT_EQ(Queue_At(Id).Get_Count(), 2);
  // Two such objects: neither passes the space-yard and control tests, so
  // the first takes it.
  Fresh_World();
  Vehicle_Script("Infrastructure", {{"Attack Ship", 0, 1}});
  Empire(1).Set_Computer_Controlled(false);
  const uint16_t First = Add(Lone, 1, 5);
  const uint16_t Second = Add(Lone, 1, 6);
  Refresh_Holders(1);
  Run_Ship_Construction_Minister(1);
  // The sum is checked, so the test holds whichever of the two gets the ship.
  EXPECT_EQ(Queue_At(First).Get_Count() + Queue_At(Second).Get_Count(), 1);
}

// Choose_AI_Build_Queue returns 0 here for an idle yard and 9999 with id 0 when no queue will do.
// The four yards differ in one respect each: work waiting, a low rate, the normal rate, and a fast
// yard that is no colony.
TEST_F(AIPurchasingTest, QueueChoice) {
  const uint16_t Busy = Yard_At(1, 5);
  const uint16_t Slow = Yard_At(1, 6, true, {500, 500, 500});
  const uint16_t Fast = Yard_At(1, 7);
  const uint16_t Yard_Ship = Yard_At(1, 8, false, {5000, 5000, 5000});
  Queue_Item(Busy, Designs[1]);
  // Ships go to the yard that finishes soonest, then the faster one.
  uint16_t Chosen = 0;
  EXPECT_EQ(Choose_AI_Build_Queue(1, TConstruction_Queue_Item(Queue_Item_Vehicle, Designs[1], 1), Chosen), 0);
  EXPECT_EQ(Chosen, Yard_Ship);
  // A satellite is built at a colony only.
  EXPECT_EQ(Choose_AI_Build_Queue(1, TConstruction_Queue_Item(Queue_Item_Vehicle, Designs[25], 1), Chosen), 0);
  // The yard ship is no colony, Busy has work waiting, and Fast builds at 1000 against 500 for
  // Slow.
  EXPECT_EQ(Chosen, Fast);
  // A unit that fits nowhere is refused.
  for (uint16_t Id : {Busy, Slow, Fast, Yard_Ship})
    dynamic_cast<TYard&>(*Space_Object_List().Get_Object(Id)).Free_Cargo = 5;
  // A fighter weighs 10 and each yard now has room for 5.
  EXPECT_EQ(Choose_AI_Build_Queue(1, TConstruction_Queue_Item(Queue_Item_Vehicle, Designs[28], 1), Chosen), 9999);
  EXPECT_EQ(Chosen, 0);
  EXPECT_FALSE(AI_Unit_Has_Build_Site(1, Designs[28]));
  // Ships need no cargo room, so the full yards do not count against them.
  EXPECT_TRUE(AI_Unit_Has_Build_Site(1, Designs[1])) << "no unit";
  // Defense bases: with no colony to prefer, any of the yards.
  uint16_t Site = 0;
  EXPECT_LT(Choose_AI_Defense_Base_Site(1, Site), 9999);
  EXPECT_NE(Site, 0);
}

TEST_F(AIPurchasingTest, ObsoleteItemsAndUnitsWithoutRoomLeaveTheQueue) {
  // The empty record keeps the minister from refilling the queue, so what is left shows just the
  // removals.
  Vehicle_Script("Infrastructure", {});
  const uint16_t Yard = Yard_At(1, 5);
  const uint16_t Old = Design(1, 10);
  Vehicle_Designs.Get_Design(Old)->Set_Obsolete(true);
  // Obsolete items stand on both sides of the one to keep, so the removal must not lose its place
  // as the queue shrinks.
  Queue_Item(Yard, Old);
  Queue_Item(Yard, Designs[2]);
  Queue_Item(Yard, Old);
  Queue_Item(Yard, Designs[28], 20);  // 200 kT of fighters
  dynamic_cast<TYard&>(*Space_Object_List().Get_Object(Yard)).Free_Cargo = 150;
  Run_Ship_Construction_Minister(1);
  TConstruction_Queue& Q = Queue_At(Yard);
  ASSERT_EQ(Q.Get_Count(), 1);
  EXPECT_EQ(Q.Get_Item(1)->Item_Id, Designs[2]);
  // Work begun on the first item keeps it.
  Q.Clear();
  Queue_Item(Yard, Old);
  // Gives the first item progress. Without it the obsolete ship would go, as it did above.
  Q.Add_Rate_To_Progress();
  Run_Ship_Construction_Minister(1);
  EXPECT_EQ(Q.Get_Count(), 1);
}

TEST_F(AIPurchasingTest, BudgetTakesTheComputerBonus) {
  TMinisters& M = Ministers(1);
  // Production has an unused slot 0 while Maintenance starts at the first resource, so 101 goes
  // with 1, 50 with 2 and 7 with 3.
  M.Statistics.Production = {0, 101, 50, 7};
  M.Maintenance = {1, 2, 3};
  struct TBonus {
    uint8_t Option;
    bool Computer;
    TResource_Amounts Expected;
  };
  // The bonus multiplies production before maintenance comes off: options 1 to 4 give factors 1,
  // 2, 3 and 5 to a computer player. For option 3 that is 303 - 1 = 302, 150 - 2 = 148 and 21 - 3
  // = 18. A human gets factor 1 even with option 4.
  for (const TBonus& C : {TBonus{1, true, {100, 48, 4}}, TBonus{2, true, {201, 98, 11}},
                          TBonus{3, true, {302, 148, 18}}, TBonus{4, true, {504, 248, 32}},
                          TBonus{4, false, {100, 48, 4}}}) {
    Game_Options().Computer_Bonus = C.Option;
    Empire(1).Set_Computer_Controlled(C.Computer);
    EXPECT_EQ(AI_Purchase_Budget(1), C.Expected) << int(C.Option) << " " << C.Computer;
  }
  // Back to factor 1, since the purchases below are worked out from a production of exactly 100.
  Game_Options().Computer_Bonus = 1;
  Empire(1).Set_Computer_Controlled(true);

  // Each purchase of 30 a turn comes off 100: four while it lasts, two when
  // the unit reserve holds half of it back.
  for (int32_t Reserve : {0, 50}) {
    SCOPED_TRACE(Reserve);
    Fresh_World();
    Vehicle_Script("Infrastructure", {{"Attack Ship", 0, 100}});
    Designs[1] = Design(1, 30);
    for (int32_t R = 1; R <= 3; ++R) Ministers(1).Statistics.Production[R] = 100;
    // At a rate of 30 each ship is one turn's work, so four still fit in the five turns a queue
    // accepts and the budget alone decides. It runs 100, 70, 40, 10 and buys once more at 10; with
    // half reserved it runs 50, 20 and buys twice.
    const uint16_t Yard = Yard_At(1, 5, true, {30, 30, 30});
    (void)Yard;
    // Has to come after Fresh_World, which sets the reserve to 0.
    AI_Unit_Reserve_Percent = Reserve;
    Run_Ship_Construction_Minister(1);
    EXPECT_EQ(Bought()[1], Reserve == 0 ? 4 : 2);
  }
}

// Trade and tribute may leave a budget to an empire with nowhere to build.
TEST_F(AIPurchasingTest, AnEmpireWithoutQueueObjectsBuysNothing) {
  Vehicle_Script("Infrastructure", {{"Defense Base", 0, 1}, {"Attack Ship", 0, 1}});
  // Starts at a value that is no answer, so the 0 expected below proves that the call cleared it.
  uint16_t Chosen = 7;
  EXPECT_EQ(Choose_AI_Defense_Base_Site(1, Chosen), 9999);
  EXPECT_EQ(Chosen, 0);
  Chosen = 7;
  EXPECT_EQ(Choose_AI_Build_Queue(1, TConstruction_Queue_Item(Queue_Item_Vehicle, Designs[1], 1), Chosen), 9999);
  EXPECT_EQ(Chosen, 0);
  Run_Ship_Construction_Minister(1);
  EXPECT_TRUE(Bought().empty());
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}

// Each AI state buys from the shipped default script what its record asks
// for at the least (no colonies, so no share by colonies).
TEST_F(AIPurchasingTest, EachStateBuysWhatTheShippedScriptSays) {
  for (uint8_t Mode = 1; Mode <= 10; ++Mode) {
    SCOPED_TRACE(Get_AI_State_Name(Mode));
    Fresh_World();
    TMinisters& M = Ministers(1);
    M.Set_Style("");
    M.Mind.Mode = Mode;
    M.Statistics.Colony_Count = 0;
    // Free designs, appended after those of Fresh_World and so newer, keep the budget from cutting
    // a state's purchases short.
    for (uint16_t Type = 1; Type <= Design_Type_Count; ++Type) Designs[Type] = Design(Type, 0);
    const uint16_t Yard = Yard_At(1, 5);
    Run_Ship_Construction_Minister(1);
    // The record the state reads: the last one naming it.
    std::map<uint16_t, int32_t> Expected;
    const TAI_Construction_Vehicles* Record = nullptr;
    for (int32_t I = 1; I <= AI_Construction_Vehicles_Count(); ++I)
      if (AI_Construction_Vehicles(I)->Matches_AI_State(Mode)) Record = AI_Construction_Vehicles(I);
    ASSERT_NE(Record, nullptr);
    for (int32_t E = 1; E <= Record->Entry_Count; ++E) {
      const uint16_t Type = Record->Entry_Types.Get(E);
      // Entries with an unknown type or no minimum buy nothing here. A type listed twice counts
      // with its larger minimum, not the sum, since ships bought for one entry also count for the
      // other.
      if (Type >= 1 && Type <= Design_Type_Count && Record->Entry_Must_Have.Get(E) > 0)
        Expected[Type] = std::max(Expected[Type], static_cast<int32_t>(Record->Entry_Must_Have.Get(E)));
    }
    // Without this a record that asks for nothing would let the comparison pass on two empty maps.
    EXPECT_FALSE(Expected.empty());
    EXPECT_EQ(Bought(), Expected);
    (void)Yard;
  }
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}

}  // namespace

namespace {

// A full colony with an empty queue buys one unit item a turn: the first
// entry of its colony type's record whose units it holds fewer of (in kT)
// than the record allows.
TEST_F(AIPurchasingTest, FullColoniesBuyUnitsOfTheirColonyType) {
  Vehicle_Script("Infrastructure", {});
  // Two colony types share the first record, and its entries are tried in order: troops up to 25
  // kT, then fighters.
  Write_Style_File("Test_AI_Construction_Units.txt",
                   "T\n*BEGIN*\n----\n\nPercentage of Resources To Reserve For Unit Construction := 20\n\n"
                   "Colony Type := Homeworld, Mining Colony\nNum Queue Entries := 2\n"
                   "Entry 1 Type := Troop\nEntry 1 Maximum in kT := 25\n"
                   "Entry 2 Type := Fighter\nEntry 2 Maximum in kT := 100\n\n"
                   "Colony Type := Research Compound\nNum Queue Entries := 1\n"
                   "Entry 1 Type := Mine\nEntry 1 Maximum in kT := 100\n\n*END*\n");
  struct TCase {
    const char* Name;
    std::string Colony_Type;
    uint16_t Troops_Aboard;
    bool Busy;
    uint16_t Expected_Type;  // 0: nothing
  };
  // Units weigh 10 kT, so 2 troops make 20, below 25, and more troops are bought; 3 make 30 and
  // the choice moves on to fighters.
  for (const TCase& C : {TCase{"room for troops", "Homeworld", 2, false, 27},
                         TCase{"troops enough, fighters next", "Mining Colony", 3, false, 28},
                         TCase{"another type's record", "Research Compound", 0, false, 24},
                         TCase{"no record", "Farming Colony", 0, false, 0},
                         TCase{"a queue at work", "Homeworld", 0, true, 0}}) {
    SCOPED_TRACE(C.Name);
    Fresh_World();
    Vehicle_Script("Infrastructure", {});
    const uint16_t Id = Yard_At(1, 5);
    TYard& Colony = dynamic_cast<TYard&>(*Space_Object_List().Get_Object(Id));
    // The owner and the cargo hold are locals that the yard merely points to.
    TPlanet_Owner Owner(&Colony);
    Owner.Set_Colony_Type(C.Colony_Type);
    Colony.Colony = &Owner;
    TCargo Hold;
    if (C.Troops_Aboard > 0) Hold.Add_Units(Designs[27], C.Troops_Aboard);
    Colony.Cargo = &Hold;
    if (C.Busy) Queue_Item(Id, Designs[2]);
    Run_Ship_Construction_Minister(1);
    // The reserve is taken from the script even in the cases where no unit is bought.
    EXPECT_EQ(AI_Unit_Reserve_Percent, 20);
    TConstruction_Queue& Q = Queue_At(Id);
    if (C.Expected_Type == 0) {
      EXPECT_EQ(Q.Get_Count(), C.Busy ? 1 : 0);
    } else {
      ASSERT_EQ(Q.Get_Count(), 1);
      EXPECT_EQ(Q.Get_Item(1)->Get_Design()->Get_Type_Id(), C.Expected_Type);
      EXPECT_EQ(Q.Get_Item(1)->Quantity, 100) << "a turn's worth at 10 each and a rate of 1000";
    }
    // The yard stays in the object list after this pass, so it must let go of the two locals
    // before they are destroyed.
    Colony.Colony = nullptr;
    Colony.Cargo = nullptr;
  }
}

}  // namespace
