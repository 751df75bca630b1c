#include "turns/ConstructionQueueRun.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/QueueWorld.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

namespace {

using namespace queue_test;

// A queue holder with a name, an optional cargo hold and orders, so it can
// store units and be found among a sector's order takers.
class TRun_Holder : public TQueue_Holder {
public:
  int32_t Hold = -1;  // cargo space in kT; -1: no cargo
  std::unique_ptr<TCargo> Cargo = std::make_unique<TCargo>();

  std::string Get_Name() const override { return "Forge " + std::to_string(Id); }
  bool Can_Take_Orders() const override { return true; }
  TCargo* Get_Cargo() override { return Hold >= 0 ? Cargo.get() : nullptr; }
  int32_t Get_Free_Cargo_Space() override { return Hold < 0 ? 0 : Hold - Cargo->Get_Used_Space(); }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TRun_Holder>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TQueue_Holder::Assign(Source, New_Id);
    Hold = static_cast<const TRun_Holder&>(Source).Hold;
  }
};

class Construction_Queue_Run : public ::testing::Test, public TQueue_World {
protected:
  Construction_Queue_Run() {
    Reset_Space_Object_List();
    Reset_System_List();
    System_List().Create_Systems(2);
    System_List().Get_System(1)->Set_Name("Alpha");
    System_List().Get_System(2)->Set_Name("Beta");
    Reset_Game_Options();
    Saved_Date = Game_Date;
    Game_Date = 24010;
  }
  ~Construction_Queue_Run() override {
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Game_Options();
    Game_Date = Saved_Date;
  }

  // A holder of empire 1 in the registry at Alpha, sector Sector, whose
  // queue holds the items (kind, id, quantity).
  static TRun_Holder& Add_Holder(std::vector<std::array<uint16_t, 3>> Items, uint8_t Sector = 40,
                                 int32_t Hold = -1, TResource_Amounts Rates = {30, 30, 30}) {
    TRun_Holder Draft;
    Draft.With_Queue();
    Draft.Hold = Hold;
    Draft.Rates = Rates;
    Draft.Set_Location(1, Sector);
    for (const auto& I : Items) Draft.Own_Queue->Add_Copy(TConstruction_Queue_Item(uint8_t(I[0]), I[1], I[2]));
    const uint16_t Id = Space_Object_List().Add_Object(Draft);
    return static_cast<TRun_Holder&>(*Space_Object_List().Get_Object(Id));
  }

  static TEmpire& Empire() { return *Empires()[1]; }
  static void Store(int32_t Minerals, int32_t Organics, int32_t Radioactives) {
    Empire().Stored_Amounts[1] = Minerals;
    Empire().Stored_Amounts[2] = Organics;
    Empire().Stored_Amounts[3] = Radioactives;
  }
  static void Run() {
    Empire().Construction_Queues->Refresh();
    Run_Construction_Queues(1);
  }
  static std::vector<std::string> Titles() {
    std::vector<std::string> T;
    for (int32_t I = 1; I <= Empire().Log->Get_Count(); ++I) T.push_back(Empire().Log->Get_Entry(I)->Title);
    return T;
  }
  static int32_t Ships_Of_Empire_1() { return Space_Object_List().Count_Empire_Ships(1); }

  int32_t Saved_Date = 0;
};

// A generator queue listed second runs first: with stores for one queue's
// spending, the plain queue is the one that lacks resources, although its
// organics need (none) would be met.
TEST_F(Construction_Queue_Run, GeneratorQueuesRunFirstAndShortQueuesSpendNothing) {
  TRun_Holder& Plain = Add_Holder({{Queue_Item_Facility, Lab, 1}});
  TRun_Holder& Generator = Add_Holder({{Queue_Item_Facility, Mine_I, 1}});
  Store(40, 20, 0);
  Run();

  EXPECT_GT(Generator.Own_Queue->Get_Progress_Total(), 0);
  EXPECT_EQ(Plain.Own_Queue->Get_Progress_Total(), 0);
  EXPECT_EQ(Empire().Stored_Amounts[1], 10);
  EXPECT_EQ(Empire().Stored_Amounts[2], 0);
  ASSERT_EQ(Empire().Log->Get_Count(), 1);
  const auto* Entry = Empire().Log->Get_Entry(1);
  EXPECT_EQ(Entry->Title, "Lack of Resources");
  EXPECT_EQ(Entry->Text, "Production Minister: The construction queue on " + Plain.Get_Name() +
                             " could not continue construction last month because of a lack of resources, sire. ");
  EXPECT_EQ(Entry->Subject_Id, Plain.Id);
  EXPECT_EQ(Entry->Category, 56);
}

TEST_F(Construction_Queue_Run, QuantityOfShipsIsBuiltWithOneEntryAndSentToTheWaypoint) {
  Empire().Set_Waypoint(1, "Rally", 2, 7);
  TRun_Holder& Yard = Add_Holder({{Queue_Item_Vehicle, Corvette, 3}}, 40, -1, {1000000, 1000000, 1000000});
  Yard.Own_Queue->Move_To_Waypoint = 1;
  Store(1000000, 1000000, 1000000);
  Run();

  EXPECT_EQ(Ships_Of_Empire_1(), 3);
  EXPECT_EQ(Yard.Own_Queue->Get_Count(), 0);
  EXPECT_EQ(Statistics(Corvette).Built, 3);
  ASSERT_EQ(Titles(), std::vector<std::string>{"3 Corvette's constructed"});
  EXPECT_EQ(Empire().Log->Get_Entry(1)->Text, "Production Minister: 3 Corvette's have been built at " +
                                                  Yard.Get_Name() + " in the Alpha system, sire.");
  int32_t Sent = 0;
  for (int32_t Id = 1; Id <= Space_Object_List().Count(); ++Id) {
    TSpace_Object* X = Space_Object_List().Get_Object(Id);
    if (X == nullptr || X->Get_Object_Type() != Object_Type_Ship) continue;
    EXPECT_TRUE(X->Is_At(1, 40));
    const TOrder* First = X->Get_Orders()->Get_Order(1);
    if (First != nullptr && First->Op == 1 && First->Target_System == 2 && First->Target_Sector == 7) ++Sent;
  }
  EXPECT_EQ(Sent, 3);
}

// At the ship limit nothing is built, the order stays for the next turn and
// the empire hears about it once per turn, however many queues try.
TEST_F(Construction_Queue_Run, ShipLimitKeepsOrdersAndReportsOncePerTurn) {
  Game_Options().Max_Ships_Per_Player = 0;
  const TResource_Amounts Fast{1000000, 1000000, 1000000};
  TRun_Holder& A = Add_Holder({{Queue_Item_Vehicle, Corvette, 1}}, 40, -1, Fast);
  TRun_Holder& B = Add_Holder({{Queue_Item_Vehicle, Corvette, 1}}, 41, -1, Fast);
  Store(10000000, 10000000, 10000000);
  Run();
  Run();

  EXPECT_EQ(Ships_Of_Empire_1(), 0);
  EXPECT_EQ(A.Own_Queue->Get_Count(), 1);
  EXPECT_EQ(B.Own_Queue->Get_Count(), 1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Maximum Ships Reached", "Maximum Ships Reached"}));
  EXPECT_EQ(Empire().Log->Get_Entry(1)->Text,
            "The maximum number of ships per player is 0. No more ships may be constructed at this time.");
}

// Units go into the first cargo with room: the queue's own holder has none,
// a neighbour in the sector takes one; the second finds no room and is
// reported, so the order stays.
TEST_F(Construction_Queue_Run, UnitsAreStoredBesideTheYardOrReported) {
  TRun_Holder& Yard = Add_Holder({{Queue_Item_Vehicle, Wasp, 2}}, 40, -1, {1000000, 1000000, 1000000});
  TRun_Holder& Carrier = Add_Holder({}, 40, 15);
  Store(1000000, 1000000, 1000000);
  Run();

  EXPECT_EQ(Carrier.Cargo->Get_Unit_Quantity(), 1);
  EXPECT_EQ(Statistics(Wasp).Built, 1);
  // The last unit's failure decides: nothing is reported as built and the
  // order stays, although one unit was stored.
  EXPECT_EQ(Yard.Own_Queue->Get_Count(), 1);
  ASSERT_EQ(Titles(), std::vector<std::string>{"No Storage Available"});
  EXPECT_EQ(Empire().Log->Get_Entry(1)->Text,
            "Construction Minister: A new Wasp could not be constructed at " + Sector_Coordinates_Text(40) +
                " of the Alpha system because there is no storage available to contain the unit, sire.");
}

}  // namespace
