/*
 * Checks how a ship saves, copies, moves, spends supply, cloaks, is mothballed, joins fleets and
 * is drawn, using ships made in a small fixture world. A typical test appends a design, has Build
 * put a finished ship into the space object registry, changes that live object and then compares
 * what it stored or derived. Designs, empires, settings, the registry and File_Version are
 * globals, so the order of steps inside a test matters: designs must exist before a stream names
 * them, and racial traits before the empires whose flags are sized to them. The fixture puts its
 * own globals back, while tests that fill other tables empty those themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/RacialTraits.h"
#include "foundation/Lists.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/ShipWorld.h"
#include "galaxy/SpaceObject_Planet.h"
#include "platform/Canvas.h"

namespace ship_test {
namespace {

// --- streams ------------------------------------------------------------------------------------------------

// A ship record as a file of the current File_Version holds it, written field
// by field so old layouts and bad values can be made.
struct Record {
  // Number 1 is the first design a test appends, so a test has to make one before this record can
  // be read.
  uint16_t Design_Id = 1;
  uint8_t Owner = 1;
  uint8_t Facing = 2;
  // Needs more than 16 bits, so a reader that took only a word of it could not give 70000 back.
  uint32_t Supply = 70000;
  uint8_t Experience_Byte = 7;  // files before "1.46"
  // The half cannot be held in a byte, so reading 7.5 or 7.0 tells which form of the experience
  // was used.
  double Experience = 7.5;
  bool Cloaked = false;
  bool Minister_Control = false;
  bool Queue = false;
  // Write_Record writes no items after the count, so anything above zero promises items that do
  // not follow.
  uint16_t Queue_Count = 0;
};

// The order of the writes is the file layout and has to match what Read_From_Stream expects. The
// version questions look at the global File_Version, so it must be set before the call and stay
// the same for the read.
void Write_Record(TStream_Writer& W, const Record& R) {
  Write_Byte(W, Object_Type_Ship);
  Write_Word(W, 12);
  // System 1 and sector 30, the place the layout test asks for through Is_At.
  Write_Byte(W, 1);
  Write_Byte(W, 30);
  Write_Float(W, 0.25);
  Write_Byte(W, 0);  // no inherent abilities
  Write_Word(W, R.Design_Id);
  Write_Byte(W, R.Owner);
  Write_Byte(W, R.Facing);
  Write_Byte(W, 1);  // movement left
  Write_Byte(W, 3);  // speed
  if (File_Version_At_Least("0.24")) {
    Write_Longword(W, R.Supply);
  } else {
    // The cast keeps the low 16 bits: 70000 would become 4464. A record for such an old version
    // therefore needs a supply of at most 65535.
    Write_Word(W, static_cast<uint16_t>(R.Supply));
  }
  Write_Byte(W, Ship_Status_Normal);
  if (File_Version_At_Least("1.46")) {
    Write_Float(W, R.Experience);
  } else {
    Write_Byte(W, R.Experience_Byte);
  }
  if (File_Version_At_Least("1.03")) Write_Boolean(W, false);
  if (File_Version_At_Least("0.27")) Write_Boolean(W, R.Cloaked);
  Write_String(W, "Old Timer");
  Write_Word(W, 0);
  if (File_Version_At_Least("0.28")) Write_Boolean(W, R.Minister_Control);
  TOrders_List().Write_To_Stream(W);
  TCargo().Write_To_Stream(W);
  Write_Bit_List(W, TBitList());
  // The flag tells the reader whether a queue block follows; without a queue the record ends here.
  Write_Boolean(W, R.Queue);
  if (R.Queue) {
    Write_Word(W, R.Queue_Count);
    for (int32_t I = 0; I < 3; ++I) Write_Boolean(W, false);
    Write_Byte(W, 0);
    Write_Byte(W, 0);
    TResource_Cost().Write_To_Stream(W);
  }
}

// Adds one well-filled ship to the fixture world, shared by the saving and the copying tests.
class Ship_Streams : public Ship_World {
protected:
  // A ship with every saved field away from its default.
  TShip& Busy_Ship() {
    const uint16_t Design_Id = Design("Carrier", Frigate_Hull,
                                      {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Yard,
                                       Cloak_Device, Cargo_Bay});
    // Build fills in the derived values first. The fields below are then set directly, so values
    // such as a supply of 321 stand as written.
    TShip& S = Build(Design_Id);
    S.Name = "Dauntless";
    S.Facing = 3;
    S.Movement_Left = 2;
    S.Movement_Fraction = 0.75;
    S.Supply = 321;
    S.Experience = 12.5;
    S.Fleet_Id = 4;
    S.Minister_Control = true;
    S.Changed = true;
    // In this ability type the first value is the sensor kind and the second the level, so this is
    // kind 3 at level 2. The text is only a label.
    S.Inherent_Abilities.Add_Ability(45, "Scanner", 3, 2);
    TOrder Order;
    Order.Op = 1;
    Order.Target_System = 2;
    Order.Target_Sector = 10;
    S.Orders->Add_Order_Copy(Order);
    S.Cargo->Add_Units(Design_Id, 2);
    S.Damage_Bits.Set_Bit(1, true);  // the second engine is gone
    S.Construction_Queue->On_Hold = true;
    S.Construction_Queue->Move_To_Waypoint = 2;
    return S;
  }
};

// Comparing the bytes of a second save covers fields that have no check of their own. The single
// checks are still needed, because a field missing from both writing and reading would leave the
// bytes equal.
TEST_F(Ship_Streams, FullSaveGivesBackEverySavedField) {
  TShip& S = Busy_Ship();
  // A false last argument writes the full save; true writes the shorter player update. The reader
  // is told the same through its own flag, and the two must agree.
  const auto Written = Stream_Of([&](TStream_Writer& W) { EXPECT_TRUE(S.Write_To_Stream(W, false, false)); });
  TShip Read;
  ASSERT_TRUE(Read_Back(Written, [&](TStream_Reader& R) { return Read.Read_From_Stream(R, false); }));
  EXPECT_EQ(Stream_Of([&](TStream_Writer& W) { Read.Write_To_Stream(W, false, false); }), Written);
  EXPECT_EQ(Read.Id, S.Id);
  EXPECT_EQ(Read.Name, "Dauntless");
  EXPECT_EQ(Read.Supply, 321u);
  EXPECT_EQ(Read.Experience, 12.5);
  EXPECT_EQ(Read.Movement_Fraction, 0.75);
  EXPECT_FALSE(Read.Cloaked);  // a cloaked yard would have emptied its queue
  EXPECT_EQ(Read.Fleet_Id, 4);
  EXPECT_TRUE(Read.Damage_Bits.Get_Bit(1));
  EXPECT_EQ(Read.Orders->Count(), 1);
  EXPECT_EQ(Read.Cargo->Get_Unit_Quantity(), 2);
  // Asserted, not just expected, because the next line goes through the pointer.
  ASSERT_NE(Read.Construction_Queue, nullptr);
  EXPECT_TRUE(Read.Construction_Queue->On_Hold);
  // The derived levels come back from the components, not from the file.
  EXPECT_EQ(Read.Get_Concealment(1, true), 5);
  // The inherent scanner covers kind 3 only, so kind 1 stays at the plain level of 1.
  EXPECT_EQ(Read.Get_Detection(1), 1);
}

// The target begins as a copy and then both sides drift apart: the target in full-save fields, the
// source in player fields. After the update each field shows which side it came from.
TEST_F(Ship_Streams, PlayerUpdateChangesOnlyThePlayerFields) {
  TShip& S = Busy_Ship();
  TShip Target;
  Target.Assign(S, S.Id);
  // The source still holds 321, 12.5, facing 3 and a set damage bit, so an update that carried one
  // of these would overwrite the value set here.
  Target.Supply = 7;
  Target.Experience = 3.0;
  Target.Facing = 6;
  Target.Damage_Bits.Set_Bit(1, false);
  // Changed only after the copy was taken, so the target can learn these values from the update
  // alone.
  S.Name = "Renamed";
  S.Fleet_Id = 9;
  S.Minister_Control = false;
  S.Orders->Clear();
  const auto Update = Stream_Of([&](TStream_Writer& W) { EXPECT_TRUE(S.Write_To_Stream(W, false, true)); });
  ASSERT_TRUE(Read_Back(Update, [&](TStream_Reader& R) { return Target.Read_From_Stream(R, true); }));
  EXPECT_EQ(Target.Name, "Renamed");
  EXPECT_EQ(Target.Fleet_Id, 9);
  EXPECT_FALSE(Target.Minister_Control);
  EXPECT_EQ(Target.Orders->Count(), 0);
  // The target had this from the copy already; the check shows that the update does not lose the
  // queue's state.
  EXPECT_TRUE(Target.Construction_Queue->On_Hold);
  // The full-save fields stay as they were.
  EXPECT_EQ(Target.Supply, 7u);
  EXPECT_EQ(Target.Experience, 3.0);
  EXPECT_EQ(Target.Facing, 6);
  EXPECT_FALSE(Target.Damage_Bits.Get_Bit(1));
}

TEST_F(Ship_Streams, OlderFilesReadTheirOwnLayout) {
  // Becomes design 1, the number the record names.
  Standard_Frigate();
  struct Case {
    const char* Version;
    uint32_t Supply;
    double Experience;
    bool Cloaked;           // read, or kept (true) when the file has none
    bool Minister_Control;  // likewise
  } const Cases[] = {
      {"0.23", 65000, 7.0, true, true},    // supply a word, no cloak or minister flag
      {"0.27", 70000, 7.0, false, true},   // cloak flag, no minister flag
      {"1.45", 70000, 7.0, false, false},  // experience still a byte
      {"1.46", 70000, 7.5, false, false},
  };
  for (const Case& C : Cases) {
    // Both Write_Record and the ship's reader follow this global, so one assignment switches the
    // two together. The fixture restores it at the end.
    File_Version = C.Version;
    Record R;
    R.Supply = C.Supply;
    const auto Bytes = Stream_Of([&](TStream_Writer& W) { Write_Record(W, R); });
    TShip S;
    // The record holds false for both flags. A flag that is still true after the read was
    // therefore not in the file, and one that is false was read from it.
    S.Cloaked = true;
    S.Minister_Control = true;
    ASSERT_TRUE(Read_Back(Bytes, [&](TStream_Reader& Reader) { return S.Read_From_Stream(Reader, false); }))
        << C.Version;
    EXPECT_EQ(S.Supply, C.Supply) << C.Version;
    EXPECT_EQ(S.Experience, C.Experience) << C.Version;
    EXPECT_EQ(S.Cloaked, C.Cloaked) << C.Version;
    EXPECT_EQ(S.Minister_Control, C.Minister_Control) << C.Version;
    EXPECT_EQ(S.Name, "Old Timer") << C.Version;
    EXPECT_TRUE(S.Is_At(1, 30)) << C.Version;
  }
}

// Each case starts from a good record and spoils one thing, so the refusal can be put down to that
// value.
TEST_F(Ship_Streams, BadValuesFailTheReadAndChangeNothing) {
  Standard_Frigate();
  struct Case {
    const char* Name;
    std::function<void(Record&)> Spoil;
  } const Cases[] = {
      {"a design past the list", [](Record& R) { R.Design_Id = 2; }},
      {"an owner past the empires", [](Record& R) { R.Owner = 21; }},
      {"a facing past the directions", [](Record& R) { R.Facing = 8; }},
      {"a construction queue of too many items",
       [](Record& R) {
         // The count is written only when the queue flag is set, so both are needed to bring the
         // bad number into the stream.
         R.Queue = true;
         R.Queue_Count = Max_Queue_Items + 1;
       }},
  };
  {
    // The counterpart to the queue case: the same block with a count of zero is accepted, so it is
    // the count that fails there, not the presence of a queue.
    Record Good;
    Good.Queue = true;
    const auto Bytes = Stream_Of([&](TStream_Writer& W) { Write_Record(W, Good); });
    TShip S;
    EXPECT_TRUE(Read_Back(Bytes, [&](TStream_Reader& Reader) { return S.Read_From_Stream(Reader, false); }));
  }
  for (const Case& C : Cases) {
    Record R;
    C.Spoil(R);
    const auto Bytes = Stream_Of([&](TStream_Writer& W) { Write_Record(W, R); });
    TShip S;
    S.Name = "Untouched";
    // Read_Back turns a raised Exception into false, so the reader may refuse a value either way.
    EXPECT_FALSE(Read_Back(Bytes, [&](TStream_Reader& Reader) { return S.Read_From_Stream(Reader, false); }))
        << C.Name;
    // The queue count comes near the end of the record, after the design and the name. A reader
    // that stored values as it went would already have changed these fields, so it has to hold
    // them back until the whole record is accepted.
    EXPECT_EQ(S.Name, "Untouched") << C.Name;
    EXPECT_EQ(S.Design_Id, 0) << C.Name;
    EXPECT_EQ(S.Construction_Queue, nullptr) << C.Name;
  }
}

// --- copying and clearing ---------------------------------------------------------------------------------------

TEST_F(Ship_Streams, AssignCopiesEveryFieldAndClearEmptiesThem) {
  // The byte comparison covers the saved fields; the derived levels are not taken from the file
  // and are compared separately below.
  TShip& S = Busy_Ship();
  S.Set_Previous_Location(2, 40);
  TShip Copy;
  Copy.Assign(S, S.Id);
  EXPECT_EQ(Stream_Of([&](TStream_Writer& W) { Copy.Write_To_Stream(W, false, false); }),
            Stream_Of([&](TStream_Writer& W) { S.Write_To_Stream(W, false, false); }));
  uint8_t System = 0, Sector = 0;
  Copy.Get_Previous_Location(System, Sector);
  EXPECT_EQ(System, 2);
  EXPECT_EQ(Sector, 40);
  EXPECT_EQ(Copy.Detection_Levels, S.Detection_Levels);
  EXPECT_EQ(Copy.Concealment_Levels, S.Concealment_Levels);
  EXPECT_TRUE(Copy.Can_Build);
  // Each ship owns its queue, and the queue points back to its ship. A copied queue that still
  // named the source would do its work for the wrong ship.
  EXPECT_NE(Copy.Construction_Queue.get(), S.Construction_Queue.get());
  EXPECT_EQ(Copy.Construction_Queue->Get_Owner_Object(), &Copy);

  // A source without a queue takes the copy's away.
  TShip Plain;
  // The id comes from the second argument, not from the source, so the copy becomes number 3.
  Copy.Assign(Plain, 3);
  EXPECT_EQ(Copy.Construction_Queue, nullptr);
  EXPECT_FALSE(Copy.Can_Build);
  EXPECT_EQ(Copy.Id, 3);

  S.Clear();
  EXPECT_TRUE(S.Is_Unused());
  EXPECT_EQ(S.Name, "");
  EXPECT_EQ(S.Orders->Count(), 0);
  EXPECT_EQ(S.Cargo->Get_Unit_Quantity(), 0);
  EXPECT_EQ(S.Fleet_Id, 0);
  // A cleared ship is Normal, unlike a newly constructed one, which reports itself as under
  // construction.
  EXPECT_EQ(S.Status, Ship_Status_Normal);
  EXPECT_EQ(S.Construction_Queue, nullptr);
}

// --- movement ----------------------------------------------------------------------------------------------------

class Ship_Movement : public Ship_World {
protected:
  // The days of one movement phase on which the ship steps.
  static std::vector<int> Step_Days(TShip& S) {
    std::vector<int> Days;
    S.Clear_Movement_Fraction();
    // One step is added before day 1, so the sum runs a day ahead. With three points each step
    // adds 3/30, which makes about 1.0 on day 9, where the ship still waits, and about 1.1 on day
    // 10, where it moves.
    S.Try_Move_Step(30);
    for (uint8_t Day = 1; Day <= 30; ++Day) {
      S.Try_Move_Step(30);
      if (S.Can_Move(Day)) {
        Days.push_back(Day);
        // Without spending the step, the days after the first move would be reported as moves too.
        S.Use_Movement_Fraction();
      }
    }
    return Days;
  }
};

TEST_F(Ship_Movement, AccumulatorStepsAtThePaceOfTheShipOrItsFleet) {
  TShip& S = Build(Standard_Frigate());
  // Three engines at one engine per move. The expected days below rest on this speed.
  ASSERT_EQ(S.Speed, 3);
  // Fills the movement points up to the speed; the accumulator adds nothing while there are none.
  S.Reset_Movement();
  EXPECT_EQ(Step_Days(S), (std::vector<int>{10, 20, 30}));

  // In a fleet whose slowest member has one point left.
  TEmpire& Owner = *Empires()[1];
  TFleet Fleet(&Owner);
  Fleet.Set_Up("First", 1, 84, false);
  S.Fleet_Id = Owner.Fleets->Add_Fleet(Fleet);
  TShip& Slow = Build(Standard_Frigate());
  Slow.Fleet_Id = S.Fleet_Id;
  // This one point sets the pace of the whole fleet: S still has three of its own, yet each step
  // now adds 1/30 and it moves on day 30 only.
  Slow.Movement_Left = 1;
  S.Clear_Movement_Fraction();
  S.Try_Move_Step(30);
  // Exact equality holds because the sum is a single division added to zero.
  EXPECT_EQ(S.Movement_Fraction, 1.0 / 30);
  EXPECT_EQ(Step_Days(S), (std::vector<int>{30}));

  // Nothing accumulates without movement left.
  S.Clear_Movement();
  S.Clear_Movement_Fraction();
  S.Try_Move_Step(30);
  EXPECT_EQ(S.Movement_Fraction, 0.0);
}

TEST_F(Ship_Movement, AnImmobileShipWithOrdersMovesOnceOnDayOne) {
  // The station hull has no engines, so there are no points to accumulate. Having an order is the
  // one thing that changes between the two questions about day 1.
  TShip& Base = Build(Design("Outpost", Station_Hull, {Yard}));
  EXPECT_EQ(Base.Speed, 0);
  EXPECT_FALSE(Base.Can_Move(1));
  TOrder Order;
  Order.Op = 1;
  Base.Orders->Add_Order_Copy(Order);
  EXPECT_TRUE(Base.Can_Move(1));
  EXPECT_FALSE(Base.Can_Move(2));
}

// Limiting only lowers the points, setting refuses what exceeds the speed, and using stops at
// zero.
TEST_F(Ship_Movement, MovementPointsStayInTheirBounds) {
  TShip& S = Build(Standard_Frigate());
  S.Reset_Movement();
  S.Use_Movement_Point();
  EXPECT_EQ(S.Movement_Left, 2);
  // A limit above the present 2 points does not raise them.
  S.Limit_Movement(5);
  EXPECT_EQ(S.Movement_Left, 2);
  S.Limit_Movement(1);
  EXPECT_EQ(S.Movement_Left, 1);
  // A value above the speed is refused outright, not cut down to 3.
  S.Set_Movement_If_Possible(4);  // above the speed
  EXPECT_EQ(S.Movement_Left, 1);
  S.Set_Movement_If_Possible(3);
  EXPECT_EQ(S.Movement_Left, 3);
  // 3 + 254 = 257, and 257 - 256 leaves 1.
  S.Add_Movement(254);
  EXPECT_EQ(S.Movement_Left, 1);  // kept to 8 bits
  EXPECT_EQ(S.Get_Movement_Text(), "1/3");
  S.Clear_Movement();
  // With no points left this must do nothing; an 8-bit count stepping below zero would become 255.
  S.Use_Movement_Point();
  EXPECT_EQ(S.Movement_Left, 0);
}

// Lacking a bridge, crew quarters or life support halves the speed once each: 8, 4, 2, 1. The
// master computer stands in for all three. Without supply the ship starts from one point whatever
// its engines.
TEST_F(Ship_Movement, SpeedComesFromEnginesControlCrewAndLifeSupport) {
  struct Case {
    const char* Name;
    std::vector<uint16_t> Extra;
    uint8_t Speed;
  } const Cases[] = {
      {"engines alone: three halvings", {Fuel_Tank}, 1},
      {"with a bridge: two halvings", {Fuel_Tank, Bridge}, 2},
      {"bridge and crew: one halving", {Fuel_Tank, Bridge, Crew_Quarters}, 4},
      {"everything aboard", {Fuel_Tank, Bridge, Crew_Quarters, Life_Support}, 8},
      {"a master computer needs no crew", {Fuel_Tank, Master_Computer}, 8},
      {"no supply: one point before the halvings", {Bridge, Crew_Quarters, Life_Support}, 1},
  };
  for (const Case& C : Cases) {
    // Drafted by hand because the components come from a vector, while the fixture's Design takes
    // an initializer list.
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name(C.Name);
    Draft.Set_Vehicle_Size(Frigate_Hull);
    // Eight engines keep the outcomes 8, 4, 2 and 1 apart without any rounding, so each missing
    // part can be seen in the result.
    for (int32_t I = 0; I < 8; ++I) Draft.Add_Component(Engine, 0);
    for (uint16_t Component : C.Extra) Draft.Add_Component(Component, 0);
    TShip& S = Build(Vehicle_Designs.Append_Design(Draft).Get_Id());
    EXPECT_EQ(S.Speed, C.Speed) << C.Name;
    EXPECT_EQ(S.Get_Speed(), C.Speed) << C.Name;
  }
  // The one point of a dry ship needs an engine; with none the speed is zero even with fuel and a
  // bridge.
  EXPECT_EQ(Build(Design("Hulk", Frigate_Hull, {Fuel_Tank, Bridge})).Speed, 0);
}

TEST_F(Ship_Movement, FacingFollowsMovesInsideASystem) {
  // Begins in sector 0, so the move to sector 1 is a single step inside the system.
  TShip& S = Build(Standard_Frigate(), 1, 1, 0);
  S.Set_Location(1, 1);  // one sector east
  EXPECT_EQ(S.Facing, 1);
  uint8_t System = 0, Sector = 0;
  S.Get_Previous_Location(System, Sector);
  EXPECT_EQ(System, 1);
  EXPECT_EQ(Sector, 0);
  S.Set_Location(2, 100);  // a jump keeps the facing
  EXPECT_EQ(S.Facing, 1);
  S.Set_Location(2, 100);  // the same sector again
  // Moving to the place where it already stands gives no direction, and the facing goes to 0
  // instead of being kept.
  EXPECT_EQ(S.Facing, 0);
}

// --- supply -------------------------------------------------------------------------------------------------------

class Ship_Supply : public Ship_World {};

// Each side of the slash is shortened by itself. Two tanks of 60000 make 120000, shown as 120K,
// while exactly 100000 is still written out.
TEST_F(Ship_Supply, SupplyTextShowsThousandsAboveOneHundredThousand) {
  const uint16_t Five_Tanks = Design("Hauler", Frigate_Hull, {Big_Tank, Big_Tank, Big_Tank, Big_Tank, Big_Tank});
  const uint16_t Two_Tanks = Design("Lugger", Frigate_Hull, {Big_Tank, Big_Tank});
  const uint16_t One_Tank = Design("Tanker", Frigate_Hull, {Big_Tank});
  const uint16_t Station = Design("Outpost", Station_Hull, {Yard});
  struct Case {
    uint16_t Design_Id;
    uint32_t Supply;
    const char* Text;
  } const Cases[] = {
      {Five_Tanks, 250000, "250K/300K"},
      {Two_Tanks, 100000, "100000/120K"},
      {One_Tank, 60000, "60000/60000"},  // a full finite tank is not endless
      {Station, 60000, "Endless"},
  };
  for (const Case& C : Cases) {
    TShip& S = Build(C.Design_Id);
    // Set directly, so the text is judged on the amount in the table and not on what a setter
    // would make of it.
    S.Supply = C.Supply;
    EXPECT_EQ(S.Get_Supply_Text(), C.Text);
  }
}

// A full big tank and an endless supply both read 60000, so the amount cannot tell them apart; the
// ship's own state has to.
TEST_F(Ship_Supply, EndlessSupplyBelongsToTheShipNotToTheAmount) {
  // A finite tank that holds exactly the endless amount is spent like any other.
  TShip& Tanker = Build(Design("Tanker", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Big_Tank}));
  EXPECT_EQ(Tanker.Supply, 60000u);
  EXPECT_FALSE(Tanker.Has_Endless_Supply());
  // One working engine uses 2, so 60000 becomes 59998.
  Tanker.Consume_Turn_Supply();
  EXPECT_EQ(Tanker.Supply, 59998u);
  Tanker.Use_Supply(10);
  EXPECT_EQ(Tanker.Supply, 59988u);

  // A tank larger than that takes supply at exactly that amount.
  TShip& Lugger = Build(Design("Lugger", Frigate_Hull, {Big_Tank, Big_Tank}));
  Lugger.Set_Supply(60000);
  Lugger.Add_Supply(100);
  EXPECT_EQ(Lugger.Supply, 60100u);

  // A ship that lost its reactor starts again from its own tank.
  TShip& Reactor_Ship =
      Build(Design("Runner", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Reactor, Fuel_Tank}));
  EXPECT_TRUE(Reactor_Ship.Has_Endless_Supply());
  EXPECT_EQ(Reactor_Ship.Supply, 60000u);
  // Damage bits count from zero, so bit 4 is the fifth component, the reactor.
  Reactor_Ship.Damage_Bits.Set_Bit(4, true);
  EXPECT_FALSE(Reactor_Ship.Has_Endless_Supply());
  // The stored 60000 is cut to the 500 tank that is left. The ship ends with that tank full, not
  // at 498.
  Reactor_Ship.Consume_Turn_Supply();
  EXPECT_EQ(Reactor_Ship.Supply, 500u);

  // Bases and ships under construction never run dry.
  TShip& Base = Build(Design("Outpost", Station_Hull, {Yard}));
  Base.Consume_Turn_Supply();
  EXPECT_EQ(Base.Supply, 60000u);
  EXPECT_TRUE(Base.Has_Endless_Supply());
  TShip Unfinished;
  // The same design as the finite tanker. Only the unfinished state makes this ship endless.
  Unfinished.Set_Design(Tanker.Design_Id);
  EXPECT_EQ(Unfinished.Status, Ship_Status_Under_Construction);
  EXPECT_TRUE(Unfinished.Has_Endless_Supply());
  EXPECT_EQ(Unfinished.Get_Max_Supply(), 60000);
}

// Follows one 500 tank through use, refill, emptying and an overfull setting, then through the
// warning and the use per turn.
TEST_F(Ship_Supply, AddingAndUsingStayWithinTheTank) {
  TShip& S = Build(Standard_Frigate());
  EXPECT_EQ(S.Supply, 500u);  // a new ship starts full
  S.Use_Supply(120);
  EXPECT_EQ(S.Supply, 380u);
  S.Add_Supply(1000);
  EXPECT_EQ(S.Supply, 500u);
  // Asks for one more than the tank holds; the supply stops at zero.
  S.Use_Supply(501);
  EXPECT_EQ(S.Supply, 0u);
  EXPECT_TRUE(S.Is_Out_Of_Supply());
  EXPECT_EQ(S.Speed, 1);  // engines still push it
  S.Set_Supply(900);
  EXPECT_EQ(S.Supply, 500u);  // cut to the tank by the derived values
  Game_Settings->Supply_Amount_For_Low_Supply_Warning = 100;
  EXPECT_FALSE(S.Is_Low_On_Supply());
  Game_Settings->Supply_Amount_For_Low_Supply_Warning = 600;
  EXPECT_TRUE(S.Is_Low_On_Supply());
  // A negative setting has to be compared as a signed number. Taken as unsigned it would be huge,
  // and the ship would count as low.
  Game_Settings->Supply_Amount_For_Low_Supply_Warning = -1;
  EXPECT_FALSE(S.Is_Low_On_Supply());

  // Three engines at 2 each per movement point.
  EXPECT_EQ(S.Get_Supply_Use_Per_Turn(), 6);
  S.Consume_Turn_Supply();
  EXPECT_EQ(S.Supply, 494u);
  // Bit 0 is the first engine. Two remain, and 2 x 2 = 4.
  S.Damage_Bits.Set_Bit(0, true);
  EXPECT_EQ(S.Get_Supply_Use_Per_Turn(), 4);
}

// The cost without traits is 6. A quarter more is 7.5 and becomes 8; a quarter less is 4.5 and
// becomes 4, where rounding halves up would give 5.
TEST_F(Ship_Supply, RacialSupplyCostIsRoundedHalfToEvenAndSpeedAdds) {
  struct Trait_Init {
    uint8_t Kind;
    int32_t Value;
  };
  const Trait_Init Traits[] = {{9, 25}, {9, -25}, {14, 1}};  // supply cost, supply cost, vehicle speed
  for (const Trait_Init& T : Traits) {
    auto Trait = std::make_unique<TRacial_Trait>();
    // The number is the next free place in the table, so the three traits are 1, 2 and 3 as long
    // as the table starts empty.
    Trait->Number = static_cast<uint8_t>(Racial_Trait_Count() + 1);
    Trait->Trait_Type = T.Kind;
    Trait->Value_1 = T.Value;
    Racial_Traits.Put_Last(Racial_Trait_Count() + 1, std::move(Trait));
  }
  // Must follow the loop above: empires made earlier would have flags for a shorter table.
  galaxy_test::Create_Test_Empires(2);  // trait flags sized to the table
  const uint16_t Frigate = Standard_Frigate();  // 3 engines at 2 supply each
  Empires()[1]->Race_Traits->Add_Trait(1);
  EXPECT_EQ(Build(Frigate).Get_Supply_Use_Per_Turn(), 8);  // 7.5
  // Both cost traits together would cancel out, so the first is taken away before the second is
  // given.
  Empires()[1]->Race_Traits->Remove_Trait(1);
  Empires()[1]->Race_Traits->Add_Trait(2);
  EXPECT_EQ(Build(Frigate).Get_Supply_Use_Per_Turn(), 4);  // 4.5
  EXPECT_EQ(Build(Frigate).Speed, 3);
  Empires()[1]->Race_Traits->Add_Trait(3);
  EXPECT_EQ(Build(Frigate).Speed, 4);
  // The design belongs to empire 1 but the ship to empire 2. The owner of the ship decides which
  // traits apply.
  EXPECT_EQ(Build(Frigate, 2).Get_Supply_Use_Per_Turn(), 6);  // another race
  // The fixture's TearDown does not empty this table, so without this line the traits would carry
  // over into later tests.
  Free_Racial_Traits();
}

TEST_F(Ship_Supply, CloakingSpendsSupplyAndFailsWithout) {
  const uint16_t Shadow_Design =
      Design("Shadow", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cloak_Device});
  TShip& Shadow = Build(Shadow_Design);
  EXPECT_EQ(Shadow.Get_Concealment(1, false), 1);
  // With true as the second argument the level counts the cloaking device even while it is off;
  // with false it is the level the ship has now.
  EXPECT_EQ(Shadow.Get_Concealment(1, true), 5);
  Shadow.Cloak();
  ASSERT_TRUE(Shadow.Is_Cloaked());
  EXPECT_EQ(Shadow.Get_Concealment(1, false), 5);
  // The device uses 10, so 500 becomes 490, and the next line spends exactly the rest.
  Shadow.Use_Cloak_Supply();
  EXPECT_EQ(Shadow.Supply, 490u);
  Shadow.Use_Supply(490);
  EXPECT_FALSE(Shadow.Is_Cloaked());  // no supply, no cloak
  EXPECT_FALSE(Shadow.Can_Cloak());

  TShip& Plain = Build(Standard_Frigate());
  // Without a cloaking device the request is quietly ignored.
  Plain.Cloak();
  EXPECT_FALSE(Plain.Is_Cloaked());
}

// The hostile test of a sector answers from the registry's kept summary of
// its armed objects: every change of a ship's owner, mothballing or
// concealment must reach it, whichever way the change was made.
TEST_F(Ship_Supply, EverySightChangeOfAShipReachesItsSectorSummary) {
  const uint16_t Shadow_Design =
      Design("Shadow", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cloak_Device});
  Build(Standard_Frigate(), 1);
  TShip& Raider = Build(Shadow_Design, 2);
  const TSystem& Here = *System_List().Get_System(1);
  // Gets the answer for empire 1 in sector 84 in two ways and demands that they agree, so a
  // summary that missed a change shows up at the step that caused it.
  const auto Hostile = [&] {
    const bool Walked = Here.Walk_Hostile_Objects_At(84, 1, true);
    EXPECT_EQ(Here.Count_Hostile_Objects_At(84, 1, true), Walked);
    return Walked;
  };
  // The steps build on each other and cannot be reordered: each starts from the state the last one
  // left. The removal has to stay last, as the others act on the raider.
  const std::pair<const char*, std::function<void()>> Steps[] = {
      {"cloak", [&] { Raider.Cloak(); }},
      {"decloak", [&] { Raider.Decloak(); }},
      {"cloak again", [&] { Raider.Cloak(); }},
      {"supply runs out", [&] { Raider.Use_Supply(Raider.Supply); }},
      {"captured", [&] { Raider.Set_Owner(1); }},
      {"retaken", [&] { Raider.Set_Owner(2); }},
      {"mothballed", [&] { Raider.Set_Mothballed(true); }},
      {"woken", [&] { Raider.Set_Mothballed(false); }},
      {"removed", [&] { Space_Object_List().Remove_Object(Raider.Id); }},
  };
  // One answer for each step, in the same order. The fourth is true because running out of supply
  // also drops the cloak, which makes the raider visible again.
  const bool Expected[] = {false, true, false, true, false, true, false, true, false};
  // The raider has to count as hostile at the start, or the first false would prove nothing.
  ASSERT_TRUE(Hostile());
  for (size_t I = 0; I < std::size(Steps); ++I) {
    Steps[I].second();
    EXPECT_EQ(Hostile(), Expected[I]) << Steps[I].first;
  }
}

TEST_F(Ship_Supply, MothballingStillsTheShipUntilAYardWakesIt) {
  TShip& S = Build(Standard_Frigate(), 1, 1, 50);
  EXPECT_FALSE(S.Can_Be_Mothballed());  // no space yard here
  TShip& Yard_Base = Build(Design("Dock", Station_Hull, {Yard}), 1, 1, 50);
  EXPECT_TRUE(Yard_Base.Has_Construction_Queue());
  EXPECT_TRUE(S.Can_Be_Mothballed());
  // A new value above zero, so that its loss through mothballing can be seen.
  S.Experience = 20.0;
  S.Set_Mothballed(true);
  EXPECT_TRUE(S.Is_Mothballed());
  EXPECT_EQ(S.Get_Speed(), 0);
  EXPECT_EQ(S.Movement_Left, 0);
  EXPECT_EQ(S.Supply, 0u);
  EXPECT_EQ(S.Experience, 0.0);
  // Zero supply does not count as running out while the ship is mothballed.
  EXPECT_FALSE(S.Is_Out_Of_Supply());
  EXPECT_EQ(S.Get_Abilities()->Get_Count(), 0);
  for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind) {
    // Even the plain detection level of 1 that a working ship has is gone, while the concealment
    // stays at the plain 1.
    EXPECT_EQ(S.Get_Detection(Kind), 0);
    EXPECT_EQ(S.Get_Concealment(Kind, true), 1);
  }
  S.Add_Supply(100);
  EXPECT_EQ(S.Supply, 0u);
  EXPECT_TRUE(S.Can_Be_Unmothballed());
  EXPECT_FALSE(S.Can_Be_Mothballed());

  // Woken away from any supply source it has none, and so one point of speed.
  S.Set_Mothballed(false);
  EXPECT_EQ(S.Status, Ship_Status_Normal);
  EXPECT_EQ(S.Supply, 0u);
  EXPECT_EQ(S.Speed, 1);

  // A base wakes with its endless supply.
  Yard_Base.Set_Mothballed(true);
  // The yard is still in the design, but it does not work while the base is mothballed.
  EXPECT_FALSE(Yard_Base.Has_Construction_Queue());
  EXPECT_FALSE(Yard_Base.Has_Endless_Supply());
  Yard_Base.Set_Mothballed(false);
  EXPECT_EQ(Yard_Base.Supply, 60000u);
  EXPECT_TRUE(Yard_Base.Has_Construction_Queue());
}

// The sector figures a ship keeps follow its working components and its
// mothballing as its ability list does, and the registry hears whether it
// does sector damage wherever it stands.
TEST_F(Ship_Supply, KeptSectorFiguresFollowTheAbilities) {
  // The shroud gives both figures: sight obscuration 3 and sector damage 25.
  TShip& S = Build(Design("Veil", Frigate_Hull, {Engine, Bridge, Shroud}));
  // Compares the ship's own kept figures with its ability list and with what the registry reports
  // for the sector, so the three must change together.
  const auto Kept_Matches = [&](int32_t Damage, int32_t Obscuration) {
    EXPECT_EQ(Space_Object_List().Has_Reported_Sector_Damage_At(S.System, S.Sector), Damage != 0);
    EXPECT_EQ(S.Get_Own_Sector_Damage(), Damage);
    EXPECT_EQ(S.Get_Own_Sight_Obscuration(), Obscuration);
    EXPECT_EQ(S.Get_Abilities()->Get_Sector_Damage(), Damage);
    EXPECT_EQ(S.Get_Abilities()->Get_Sight_Obscuration(), Obscuration);
  };
  Kept_Matches(25, 3);
  // Components are counted from one here, unlike the damage bits, so 3 is the shroud.
  S.Destroy_Component(3);
  Kept_Matches(0, 0);
  S.Repair_Component(3);
  Kept_Matches(25, 3);
  S.Set_Location(S.System, 85);
  EXPECT_FALSE(Space_Object_List().Has_Reported_Sector_Damage_At(S.System, 84)) << "the count left with the ship";
  Kept_Matches(25, 3);
  TShip Copy;
  Copy.Assign(S, 0);
  // The kept figures must be copied as well; a copy that left them out would answer zero here.
  EXPECT_EQ(Copy.Get_Own_Sector_Damage(), 25);
  Build(Design("Dock", Station_Hull, {Yard}));
  S.Set_Mothballed(true);
  Kept_Matches(0, 0);
  S.Set_Mothballed(false);
  Kept_Matches(25, 3);
  const uint8_t Was_At = S.Sector;
  Space_Object_List().Remove_Object(S.Id);
  EXPECT_FALSE(Space_Object_List().Has_Reported_Sector_Damage_At(S.System, Was_At)) << "removed";
}

TEST_F(Ship_Supply, ACloakedYardBuildsNothing) {
  TShip& S = Build(Design("Builder", Frigate_Hull, {Fuel_Tank, Yard, Cloak_Device}));
  ASSERT_TRUE(S.Has_Construction_Queue());
  // Gives the queue an item, so that the empty queue at the end is the work of the cloak.
  S.Construction_Queue->Add_Copy(TConstruction_Queue_Item(2, S.Design_Id, 1));
  S.Cloak();
  ASSERT_TRUE(S.Is_Cloaked());
  EXPECT_FALSE(S.Has_Space_Yard());
  EXPECT_FALSE(S.Has_Construction_Queue());
  // The queue object itself stays with the ship and only its items go. A pointer that is set is
  // therefore no sign that the ship can build; Has_Construction_Queue has to be asked.
  EXPECT_EQ(S.Construction_Queue->Get_Count(), 0);
}

// Resupply and cure both happen as the ship uses a movement point, so the same call is made before
// and after the treaty and only the treaty differs.
TEST_F(Ship_Supply, AFriendlyColonyResuppliesAndItsPlagueIsCured) {
  auto Depot_Facility = std::make_unique<TFacility>();
  Depot_Facility->Id = 1;
  Depot_Facility->Name = "Depot";
  Depot_Facility->Family = 1;
  Depot_Facility->Abilities.Add_Ability(19, "Supply", 1, 0);
  Facility_Types.Put_Last(1, std::move(Depot_Facility));
  TPlanet Planet;
  Planet.Set_Planet(0, "Depot", {0, 0, 0}, 1.0);
  Planet.Set_Location(1, 60);
  TPlanet_Owner Record(&Planet);
  Record.Set_Up_Colony(2, 100, "Colony", false);
  Planet.Create_Colony(Record);
  const uint16_t Planet_Id = Space_Object_List().Add_Object(Planet);
  // Taken from the registry by number, because the colony that counts belongs to the object held
  // there and not to the local planet.
  TPlanet_Owner& Colony = *Space_Object_List().Get_Object(Planet_Id)->Get_Planet_Owner();
  Colony.Facilities->Add_Facilities(1, 1);
  Colony.Plague_Level = 2;
  TShip& S = Build(Design("Medic", Frigate_Hull,
                          {Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Medical_Bay}),
                   1, 1, 60);
  // Leaves 100 of the 500, so a refill is plain to see.
  S.Use_Supply(400);
  // Two engines give two points, one for each of the uses below.
  S.Reset_Movement();

  S.Use_Movement_Point();  // a stranger's colony gives nothing
  EXPECT_EQ(S.Supply, 100u);
  EXPECT_EQ(Colony.Plague_Level, 2);

  // The colony belongs to empire 2, so this alliance is what makes it friendly to the ship of
  // empire 1.
  galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Military_Alliance);
  S.Use_Movement_Point();
  EXPECT_EQ(S.Supply, 500u);
  // The plague stands at level 2, below the medical bay's level 3.
  EXPECT_EQ(Colony.Plague_Level, 0);
  // The facility table is not emptied by the fixture, so the test does it.
  Clear_Facilities();
}

// --- names, owner and fleet -----------------------------------------------------------------------------------------

class Ship_Names : public Ship_World {};

TEST_F(Ship_Names, DefaultNamesCountOnFromTheHighestSerial) {
  const uint16_t Frigate = Standard_Frigate();
  EXPECT_EQ(Build(Frigate).Name, "Frigate 0001");
  TShip& Seventh = Build(Frigate);
  // Leaves a gap on purpose: the third ship becomes 0008, where counting the ships would give
  // 0003.
  Seventh.Name = "Frigate 0007";
  EXPECT_EQ(Build(Frigate).Name, "Frigate 0008");
  TShip Numbered;
  // The last argument is the serial to count on from, so 41 gives 0042. Build passes 0 there.
  Numbered.Set_Default_Name(2, Frigate, 1, 3, 0.0, true, 41);
  EXPECT_EQ(Numbered.Name, "Frigate 0042");
  EXPECT_EQ(Numbered.Owner, 2);
  EXPECT_TRUE(Numbered.Is_At(1, 3));
  EXPECT_EQ(Numbered.Movement_Left, 0);
  EXPECT_EQ(Numbered.Status, Ship_Status_Under_Construction);  // every component starts destroyed
}

// Follows two members through the fleet's life: the lead ship draws the fleet along, a change of
// owner takes a ship out, and the last departure ends the fleet.
TEST_F(Ship_Names, FleetMembershipFollowsTheOwnersFleets) {
  TShip& S = Build(Standard_Frigate());
  TShip& Wingman = Build(Standard_Frigate());
  TEmpire& Owner = *Empires()[1];
  TFleet Fleet(&Owner);
  Fleet.Set_Up("Home Guard", 1, 84, false);
  const uint16_t Number = Owner.Fleets->Add_Fleet(Fleet);
  // The checks need the fleet that the empire holds, not the local draft it was added from.
  TFleet& Live = *Owner.Fleets->Get_Fleet(Number);

  S.Set_Fleet(Number, true, false);
  Wingman.Set_Fleet(Number, true, false);
  Live.Set_Lead_Ship(S.Id);
  EXPECT_EQ(S.Get_Fleet_Name(), "Home Guard");
  S.Set_Location(1, 85);
  // The fleet was set up in sector 84 and goes where its lead ship goes.
  EXPECT_EQ(Live.Sector, 85);
  Wingman.Set_Location(1, 85);
  System_List().Get_System(1)->Update();

  TOrder Order;
  Order.Op = 1;
  S.Orders->Add_Order_Copy(Order);
  S.Set_Owner(2);  // leaves the fleet and its orders behind
  EXPECT_EQ(S.Fleet_Id, 0);
  EXPECT_EQ(S.Orders->Count(), 0);
  EXPECT_EQ(S.Owner, 2);
  EXPECT_EQ(Live.Lead_Ship, 0);
  // The wingman is still a member, so losing the lead ship does not end the fleet.
  EXPECT_TRUE(Owner.Fleets->Is_Fleet_Active(Number));

  // The last member to leave dissolves the fleet; a ship still holding its
  // number finds no fleet any more.
  Wingman.Set_Fleet(0, true, false);
  EXPECT_FALSE(Owner.Fleets->Is_Fleet_Active(Number));
  // Written directly to leave the ship with a number whose fleet is gone.
  Wingman.Fleet_Id = Number;
  // Asking for the name also resets the stale number to 0, so the check of Fleet_Id has to come
  // after it.
  EXPECT_EQ(Wingman.Get_Fleet_Name(), "None");
  EXPECT_EQ(Wingman.Fleet_Id, 0);
}

TEST_F(Ship_Names, DrawingTurnsTheHullAndRingsACloakedShip) {
  TScoped_Interface_Hooks Scope;
  std::vector<int32_t> Frames;
  // Notes only the angle asked for and paints nothing, so whatever appears on the canvas comes
  // from the ship's own drawing.
  Interface_Hooks().Draw_Hull_Picture = [&Frames](TCanvas*, int32_t, int32_t, int32_t Frame, bool, int32_t, int32_t) {
    Frames.push_back(Frame);
  };
  Empires()[1]->Set_Color(Colours::Red);
  Vehicle_Sizes.Find(Frigate_Hull)->Size_Requirements.Uses_Engines = true;  // its pictures turn
  TShip& S = Build(Design("Shadow", Frigate_Hull, {Fuel_Tank, Cloak_Device}));
  S.Facing = 2;
  TBitmap Picture(40, 40);
  TCanvas Canvas(Picture);
  // Colours that differ from the ring's red, so the checks at the end can tell whether Draw put
  // the pen and brush back.
  Canvas.Pen.Colour = Colours::Green;
  Canvas.Brush.Colour = Colours::White;
  Canvas.Fill_Rect(Bounds(0, 0, 40, 40));
  S.Draw(&Canvas, 0, 0, true, 0, false, 1, false);
  // Here the angle of 45 is used instead of the ship's facing, as the recorded frames show.
  S.Draw(&Canvas, 0, 0, true, 45, true, 1, false);
  EXPECT_EQ(Frames, (std::vector<int32_t>{Direction_To_Angle(2), 45}));
  // Red is the colour given to empire 1, so red pixels on the white ground are the ring.
  auto Red_Pixels = [&Canvas] {
    int32_t Count = 0;
    for (int32_t Y = 0; Y < 40; ++Y)
      for (int32_t X = 0; X < 40; ++X) Count += Canvas.Get_Pixel(X, Y) == Colours::Red;
    return Count;
  };
  EXPECT_EQ(Red_Pixels(), 0);  // no ring while visible
  S.Cloak();
  S.Draw(&Canvas, 0, 0, true, 0, false, 1, false);
  EXPECT_GT(Red_Pixels(), 0);
  EXPECT_EQ(Canvas.Pen.Colour, Colours::Green);
  EXPECT_EQ(Canvas.Pen.Style, TPen_Style::Solid);
  EXPECT_EQ(Canvas.Brush.Style, TBrush_Style::Solid);
}

// Covers the texts a ship takes from its hull, its design and itself, and ends with a ship that
// has no design.
TEST_F(Ship_Names, TextsComeFromTheDesignAndItsHull) {
  const uint16_t Design_Id = Design("Hauler", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Cargo_Bay});
  Vehicle_Designs.Get_Design(Design_Id)->Set_Type_Name("Transport");
  Vehicle_Designs.Get_Design(Design_Id)->Get_Inherent_Abilities().Add_Ability(70, "Design note", 1, 0);
  TShip& S = Build(Design_Id);
  S.Inherent_Abilities.Add_Ability(71, "Own note", 1, 0);
  std::vector<std::string> Lines{"before"};
  // The result counts the lines added, not the size of the list. They come in the order hull,
  // design, ship, after what was there, and the components' abilities are not among them. The
  // hull's line reads Frigate because the fixture uses the hull's name as the ability text.
  EXPECT_EQ(S.Get_Ability_Descriptions(Lines), 3);
  EXPECT_EQ(Lines, (std::vector<std::string>{"before", "Frigate", "Design note", "Own note"}));
  EXPECT_EQ(S.Get_Count_Text(), "Frigate");
  EXPECT_EQ(S.Get_Design_Name(), "Hauler");
  EXPECT_EQ(S.Get_Design_Type_Name(), "Transport");
  EXPECT_EQ(S.Get_Tonnage(), 300);
  EXPECT_EQ(S.Get_Status_Text(), "Normal");
  EXPECT_EQ(S.Get_Cargo_Space_Text(), Tonnage_Text(0) + "/" + Tonnage_Text(50));
  EXPECT_EQ(S.Get_Size_Sort_Key(), Frigate_Hull);
  EXPECT_TRUE(S.Can_Join_Fleet());

  TShip& Base = Build(Design("Dock", Station_Hull, {Yard}));
  EXPECT_FALSE(Base.Can_Join_Fleet());
  // The same base is asked again, so only the setting can change the answer.
  Game_Settings->Bases_Can_Join_Fleets = true;
  EXPECT_TRUE(Base.Can_Join_Fleet());

  TShip Bare;  // no design: empty answers
  EXPECT_EQ(Bare.Get_Count_Text(), "");
  EXPECT_EQ(Bare.Get_Tonnage(), 0);
  EXPECT_EQ(Bare.Get_Size_Sort_Key(), 0);
  EXPECT_EQ(Bare.Get_Status_Text(), "Under Construction");
  EXPECT_EQ(Bare.Get_Picture_File(), "");
}

TEST_F(Ship_Names, MinisterControlFollowsTheComputerTurn) {
  TShip& S = Build(Standard_Frigate());
  EXPECT_FALSE(S.Get_Minister_Control());
  // The ship's own flag is still off; the empire's switch alone hands it over.
  Empires()[1]->Ministers->AI_Takes_Over = true;
  EXPECT_TRUE(S.Get_Minister_Control());
  // Switched off again first, so the last answer can only come from the ship's own flag.
  Empires()[1]->Ministers->AI_Takes_Over = false;
  S.Set_Minister_Control(true);
  EXPECT_TRUE(S.Get_Minister_Control());
}

}  // namespace
}  // namespace ship_test
