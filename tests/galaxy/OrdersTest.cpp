/*
 * Checks order queues from their byte layout through position handling and text output to the
 * removal of orders whose target is gone. The fixture supplies a galaxy with a global object
 * registry, and its helpers turn a queue into bytes and back, so the stream tests can compare
 * whole records. Later tests put objects and designs into global lists first, because order texts
 * and target checks look them up by number. The last tests reach queues through the registry, then
 * apply random changes and compare the figures a queue keeps about itself with a fresh count of
 * its orders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/GalaxyTestWorld.h"
#include "galaxy/Orders.h"

namespace {

using galaxy_test::Galaxy_World;
using galaxy_test::TProbe;
using Bytes = std::vector<uint8_t>;

// Fixture for the order tests. Its helpers work on global state, so numbers returned by Add_Named
// are valid only within the running test.
class Orders : public Galaxy_World {
protected:
  // The design list is global and outlives the fixture. Without the reset, designs from one test
  // would shift the numbers that retrofit orders use in the next.
  void TearDown() override {
    Vehicle_Designs.Reset();
    Galaxy_World::TearDown();
  }

  // A write that reports failure fails the test here, so callers can use the bytes without a check
  // of their own.
  static Bytes Queue_Bytes(const TOrders_List& Queue) {
    return Stream_Of([&](TStream_Writer& W) { EXPECT_TRUE(Queue.Write_To_Stream(W)); });
  }
  // The queue's own result is handed on to Read_Stream, and an exception passes through to the
  // caller, which the tests with EXPECT_THROW depend on.
  static void Read_Queue(const Bytes& Data, TOrders_List& Queue) {
    Read_Stream(Data, [&](TStream_Reader& R) { return Queue.Read_From_Stream(R); });
  }

  // A placed object with a name (and owner) in the global registry.
  uint16_t Add_Named(const std::string& Name, uint8_t Owner = 0, uint8_t Type = Object_Type_Ship) {
    // The probe is a local that ends with this call. The registry works on its own copy, and the
    // returned id is the way back to it.
    TProbe Probe(Type);
    Probe.Name = Name;
    Probe.Owner = Owner;
    return Add(Probe, 1, 5);
  }

  // Designs are addressed by their place in the list, counted from one, so the order of these
  // calls decides which number a retrofit order must carry.
  static void Add_Design(const std::string& Name) {
    TVehicle_Design Design;
    Design.Set_Name(Name);
    Design.Set_Owner(1);
    Vehicle_Designs.Append_Design(Design);
  }

  // A queue with one order of every field filled.
  static void Fill(TOrders_List& Queue) {
    // The values sit at the edges on purpose: 168 is the last sector of a 13 by 13 map, 65535
    // fills the word, and a text of 300 characters is too long for a length kept in a single byte.
    Queue.Add_Order(Order_Move_To, 3, 168, 0, 0, "");
    Queue.Add_Order(Order_Seek_After, 0, 0, 0, 65535, std::string(300, 'n'));
    Queue.Add_Order(Order_Load, 2, 84, 7, 1234, "");
    Queue.Add_Order(Order_Retrofit, 0, 0, 0, 9, "Seeker");
    // Repeat has to be set before the current index, because switching it on moves the index back
    // to 1 and the 3 would be lost.
    Queue.Set_Repeat(true);
    Queue.Set_Current_Index(3);
  }
};

// --- stream form ----------------------------------------------------------------------------

TEST_F(Orders, ListRecordIsCountRepeatCurrentThenTheOrders) {
  TOrders_List Queue;
  Queue.Add_Order(Order_Load, 4, 100, 3, 777, "cargo");
  Queue.Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Queue.Set_Repeat(true);
  Queue.Set_Current_Index(2);
  // The expected record is built value by value without the queue's own writer, so a changed field
  // order or width shows up even if reader and writer were changed together.
  const Bytes Expected = Stream_Of([](TStream_Writer& W) {
    Write_Word(W, 2);
    Write_Boolean(W, true);
    Write_Word(W, 2);
    // The codes 6 and 25 are plain numbers here while the queue above uses the named constants.
    // Renumbering a constant would alter stored files and make this comparison fail.
    for (auto [Op, System, Sector, Kind, Word, Text] :
         {std::tuple{6, 4, 100, 3, 777, "cargo"}, std::tuple{25, 0, 0, 0, 0, ""}}) {
      Write_Byte(W, static_cast<uint8_t>(Op));
      Write_Byte(W, static_cast<uint8_t>(System));
      Write_Byte(W, static_cast<uint8_t>(Sector));
      Write_Byte(W, static_cast<uint8_t>(Kind));
      Write_Word(W, static_cast<uint16_t>(Word));
      Write_String(W, Text);
    }
  });
  EXPECT_EQ(Queue_Bytes(Queue), Expected);
}

TEST_F(Orders, WriteReadWriteGivesTheSameBytes) {
  TOrders_List Filled;
  Fill(Filled);
  // Repeat without any order is a legal state and has to survive the stream as well.
  TOrders_List Empty_Repeating;
  Empty_Repeating.Set_Repeat(true);
  for (const TOrders_List* Source : {&Filled, &Empty_Repeating}) {
    const Bytes First = Queue_Bytes(*Source);
    TOrders_List Copy;
    // Reading must replace what the queue holds. If it appended, this order would remain in front
    // and the count below would be one too high.
    Copy.Add_Order(Order_Warp, 1, 1, 1, 1, "left over");
    Read_Queue(First, Copy);
    ASSERT_EQ(Copy.Count(), Source->Count());
    for (uint16_t I = 1; I <= Copy.Count(); ++I) EXPECT_TRUE(Copy.Get_Order(I)->Equals(*Source->Get_Order(I))) << I;
    EXPECT_EQ(Copy.Repeat, Source->Repeat);
    EXPECT_EQ(Copy.Current, Source->Current);
    // Comparing the bytes again also covers anything in the record that the checks above do not
    // name.
    EXPECT_EQ(Queue_Bytes(Copy), First);
  }
}

TEST_F(Orders, TextIsReadFromVersion151On) {
  // An older file has no text field: the next value follows the word directly.
  const Bytes Old = Stream_Of([](TStream_Writer& W) {
    // The record is written by hand, since it must lack the text that Write_To_Stream puts after
    // the word.
    Write_Word(W, 1);
    Write_Boolean(W, false);
    Write_Word(W, 1);
    // Code, system, sector and kind, one byte each; the word 7 follows as the parameter.
    for (uint8_t B : {11, 2, 40, 0}) Write_Byte(W, B);
    Write_Word(W, 7);
    // This marker stands right behind the order. A reader that looked for a text would consume it,
    // and After would no longer be 4242.
    Write_Word(W, 4242);
  });
  // The reader decides by this global whether a text follows, so it must be set before the read
  // starts.
  File_Version = "1.50";
  TOrders_List Queue;
  uint16_t After = 0;
  Read_Stream(Old, [&](TStream_Reader& R) {
    Queue.Read_From_Stream(R);
    After = Read_Word(R);
    return true;
  });
  ASSERT_EQ(Queue.Count(), 1);
  EXPECT_EQ(Queue.Get_Order(1)->Op, 11);
  EXPECT_EQ(Queue.Get_Order(1)->Param_Word, 7);
  EXPECT_EQ(Queue.Get_Order(1)->Text, "");
  EXPECT_EQ(After, 4242);

  // One step later the text is part of the record, which fixes the boundary exactly between these
  // two versions.
  File_Version = "1.51";
  TOrders_List Named;
  Named.Add_Order(Order_Seek_After, 0, 0, 0, 7, "Raider");
  TOrders_List Back;
  Read_Queue(Queue_Bytes(Named), Back);
  EXPECT_EQ(Back.Get_Order(1)->Text, "Raider");
}

// An index from 1 to the number of orders is kept, and other values become 1. With three orders 3
// stays 3 while 0 and 4 turn into 1; an empty queue has no valid index, so 5 becomes 1 there too.
TEST_F(Orders, ACurrentIndexOutsideTheQueueIsReadAsOne) {
  struct Case {
    int Count;
    uint16_t Written;
    uint16_t Read;
  };
  for (const Case C : {Case{3, 0, 1}, Case{3, 1, 1}, Case{3, 3, 3}, Case{3, 4, 1}, Case{2, 65535, 1}, Case{0, 5, 1}}) {
    const Bytes Data = Stream_Of([&](TStream_Writer& W) {
      Write_Word(W, static_cast<uint16_t>(C.Count));
      Write_Boolean(W, true);
      Write_Word(W, C.Written);
      TOrder Order;
      Order.Op = Order_Explore;
      // The same order is written C.Count times, so the count at the head of the record always
      // matches what follows.
      for (int I = 0; I < C.Count; ++I) Order.Write_To_Stream(W);
    });
    TOrders_List Queue;
    Read_Queue(Data, Queue);
    EXPECT_EQ(Queue.Count(), C.Count);
    EXPECT_TRUE(Queue.Repeat);
    EXPECT_EQ(Queue.Current, C.Read) << C.Count << " orders, current " << C.Written;
  }
}

// A failed read must not leave half a queue behind. The target starts with one sentry order, which
// has to be the sole content after each exception.
TEST_F(Orders, ABadStreamRaisesAndLeavesTheQueueAlone) {
  TOrders_List Source;
  Fill(Source);
  const Bytes Whole = Queue_Bytes(Source);
  // Three lengths of damage: the last byte missing, a few bytes missing, and half the record gone,
  // so that reading breaks off at different depths.
  for (size_t Cut : {size_t{1}, size_t{4}, Whole.size() / 2}) {
    const Bytes Short(Whole.begin(), Whole.end() - static_cast<std::ptrdiff_t>(Cut));
    TOrders_List Target;
    Target.Add_Order(Order_Sentry, 0, 0, 0, 0, "");
    EXPECT_THROW(Read_Queue(Short, Target), EReadError) << Cut;
    ASSERT_EQ(Target.Count(), 1);
    EXPECT_EQ(Target.Get_Order(1)->Op, Order_Sentry);
  }
  // A count far beyond what the stream holds is refused before any order is read.
  const Bytes Huge = Stream_Of([](TStream_Writer& W) {
    // The head announces 60000 orders and nothing comes after it.
    Write_Word(W, 60000);
    Write_Boolean(W, false);
    Write_Word(W, 1);
  });
  TOrders_List Target;
  EXPECT_THROW(Read_Queue(Huge, Target), EReadError);
}

// --- the queue --------------------------------------------------------------------------------

TEST_F(Orders, PositionsAreOneBasedAndOutOfRangeOnesAreIgnored) {
  // Three different codes make it visible which order a position refers to. Position 0 and the one
  // past the end give a null pointer, and deleting there changes nothing.
  TOrders_List Queue;
  for (uint8_t Op : {Order_Warp, Order_Explore, Order_Sentry}) Queue.Add_Order(Op, 0, 0, 0, 0, "");
  EXPECT_EQ(Queue.Get_Order(0), nullptr);
  EXPECT_EQ(Queue.Get_Order(4), nullptr);
  EXPECT_EQ(Queue.Get_Order(1)->Op, Order_Warp);
  Queue.Delete_Order(0);
  Queue.Delete_Order(4);
  EXPECT_EQ(Queue.Count(), 3);
  // Removing the middle order closes the gap: the sentry order moves from position 3 to 2.
  Queue.Delete_Order(2);
  ASSERT_EQ(Queue.Count(), 2);
  EXPECT_EQ(Queue.Get_Order(2)->Op, Order_Sentry);
}

// Deletion keeps the current index if it still names an order and otherwise sets it to 1. It rests
// at 1 even when the queue becomes empty, and the repeat flag is not touched.
TEST_F(Orders, DeletingLeavesNoCurrentIndexPastTheEnd) {
  TOrders_List Queue;
  for (uint8_t Op : {Order_Warp, Order_Explore, Order_Sentry}) Queue.Add_Order(Op, 0, 0, 0, 0, "");
  Queue.Set_Repeat(true);
  Queue.Set_Current_Index(2);
  Queue.Delete_Order(3);
  EXPECT_EQ(Queue.Current, 2);  // still an order
  Queue.Delete_Order(2);
  EXPECT_EQ(Queue.Current, 1);  // would have pointed past the end
  Queue.Delete_Order(1);
  EXPECT_EQ(Queue.Count(), 0);
  EXPECT_EQ(Queue.Current, 1);
  EXPECT_TRUE(Queue.Repeat);
}

TEST_F(Orders, RepeatAdvanceAndClear) {
  TOrders_List Queue;
  for (uint8_t Op : {Order_Warp, Order_Explore, Order_Sentry}) Queue.Add_Order(Op, 0, 0, 0, 0, "");
  // The index is moved away from 1 first, so the check after Set_Repeat proves that switching
  // repeat on sends it back to the start.
  Queue.Set_Current_Index(3);
  Queue.Set_Repeat(true);
  EXPECT_EQ(Queue.Current, 1);
  // From 1 the first two steps lead to 2 and 3, and the third wraps round to 1 because there is no
  // fourth order.
  Queue.Advance();
  Queue.Advance();
  EXPECT_EQ(Queue.Current, 3);
  Queue.Advance();
  EXPECT_EQ(Queue.Current, 1);
  // The setter takes an index past the end. Adding one to 65535 in 16 bits would give 0, which is
  // no position, so Advance has to end at 1 here as well.
  Queue.Set_Current_Index(65535);
  Queue.Advance();
  EXPECT_EQ(Queue.Current, 1);

  // Done and the index are changed before clearing, to tell what Clear resets from what it leaves.
  Queue.Set_Done(true);
  Queue.Set_Current_Index(2);
  Queue.Clear();
  EXPECT_EQ(Queue.Count(), 0);
  EXPECT_FALSE(Queue.Repeat);
  EXPECT_EQ(Queue.Current, 1);
  EXPECT_TRUE(Queue.Done);  // not part of the orders
}

TEST_F(Orders, AssignCopiesOrdersRepeatAndCurrent) {
  TOrders_List Source;
  Fill(Source);
  TOrders_List Copy;
  // This order must disappear, since Assign replaces the content and does not add to it.
  Copy.Add_Order(Order_Attack, 0, 0, 0, 0, "");
  Copy.Assign(Source);
  ASSERT_EQ(Copy.Count(), 4);
  EXPECT_TRUE(Copy.Repeat);
  EXPECT_EQ(Copy.Current, 3);
  for (uint16_t I = 1; I <= 4; ++I) {
    EXPECT_TRUE(Copy.Get_Order(I)->Equals(*Source.Get_Order(I)));
    // Different addresses show that the orders themselves are copied, so a later change in one
    // queue cannot reach the other.
    EXPECT_NE(Copy.Get_Order(I), Source.Get_Order(I));
  }
  // Assigning a queue to itself must keep its orders; clearing the target before copying would
  // empty the source too.
  Copy.Assign(Copy);
  EXPECT_EQ(Copy.Count(), 4);
}

// Starts from two equal orders, then alters one field at a time. A field left out of Equals would
// make its altered order still count as equal, and the printed index names it.
TEST_F(Orders, EqualsComparesEveryField) {
  TOrder Base;
  Base.Op = Order_Seek_After;
  Base.Target_System = 2;
  Base.Target_Sector = 3;
  Base.Param_Byte = 4;
  Base.Param_Word = 5;
  Base.Text = "Raider";
  TOrder Other;
  Other.Assign(Base);
  EXPECT_TRUE(Other.Equals(Base));
  // Each entry changes exactly one field to a value that differs from Base. The last one differs
  // only in the case of a letter, so texts are compared case-sensitively.
  const std::vector<void (*)(TOrder&)> Changes = {
      [](TOrder& O) { O.Op = 13; },          [](TOrder& O) { O.Target_System = 0; },
      [](TOrder& O) { O.Target_Sector = 0; }, [](TOrder& O) { O.Param_Byte = 0; },
      [](TOrder& O) { O.Param_Word = 0; },   [](TOrder& O) { O.Text = "raider"; },
  };
  for (size_t I = 0; I < Changes.size(); ++I) {
    TOrder Changed;
    Changed.Assign(Base);
    Changes[I](Changed);
    EXPECT_FALSE(Changed.Equals(Base)) << I;
  }
}

TEST_F(Orders, QueriesAndLeadingRemovals) {
  TOrders_List Queue;
  // An empty queue has no first order, so the query answers false and both removals do nothing.
  EXPECT_FALSE(Queue.Is_Sentry());
  Queue.Remove_Leading_Sentry();
  Queue.Remove_Leading_Seek();
  Queue.Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Queue.Add_Order(Order_Minister_Seek_After, 0, 0, 0, 17, "x");
  Queue.Add_Order(Order_Seek_After, 0, 0, 0, 18, "y");
  EXPECT_TRUE(Queue.Is_Sentry());
  EXPECT_TRUE(Queue.Has_Order_Op(Order_Seek_After));
  EXPECT_FALSE(Queue.Has_Order_Op(Order_Warp));
  // Code and parameter word must match within the same order. 18 does occur in the queue, but
  // under another code, so the second query is false.
  EXPECT_TRUE(Queue.Has_Order_For_Target(Order_Minister_Seek_After, 17));
  EXPECT_FALSE(Queue.Has_Order_For_Target(Order_Minister_Seek_After, 18));
  Queue.Remove_Leading_Seek();  // a sentry order heads the queue
  EXPECT_EQ(Queue.Count(), 3);
  Queue.Remove_Leading_Sentry();
  EXPECT_EQ(Queue.Get_Order(1)->Op, Order_Minister_Seek_After);
  // The head is now a seek order, so this call finds no sentry and removes nothing.
  Queue.Remove_Leading_Sentry();
  EXPECT_EQ(Queue.Count(), 2);
  Queue.Remove_Leading_Seek();
  EXPECT_EQ(Queue.Get_Order(1)->Op, Order_Seek_After);
  Queue.Remove_Leading_Seek();  // only the ministers' seek orders go
  EXPECT_EQ(Queue.Count(), 1);

  std::set<int> Seek;
  // Trying all 256 values of the code byte proves that exactly four count as seek orders,
  // including codes that no order uses.
  for (int Op = 0; Op <= 255; ++Op) {
    TOrder Order;
    Order.Op = static_cast<uint8_t>(Op);
    if (Order.Is_Seek_Order()) Seek.insert(Op);
  }
  EXPECT_EQ(Seek, (std::set<int>{10, 11, 12, 13}));
}

// --- texts ------------------------------------------------------------------------------------

TEST_F(Orders, QueueTexts) {
  TOrders_List Queue;
  EXPECT_EQ(Queue.Get_Text(), "None");
  Queue.Set_Repeat(true);
  EXPECT_EQ(Queue.Get_Text(), "REPEAT ORDERS");
  for (uint8_t Op : {Order_Warp, Order_Explore, Order_Sentry}) Queue.Add_Order(Op, 0, 0, 0, 0, "");
  Queue.Set_Current_Index(2);
  EXPECT_EQ(Queue.Get_Text(), "Warp, [Explore], Sentry, REPEAT ORDERS");
  Queue.Set_Repeat(false);
  EXPECT_EQ(Queue.Get_Text(), "Warp, Explore, Sentry");
  // An order without text still takes its place in the list.
  Queue.Add_Order(14, 0, 0, 0, 0, "");
  // The text starts out filled to show that this form of Get_Text replaces the caller's string.
  // The result ends in a separator because code 14 has an empty text of its own.
  std::string Text = "stale";
  Queue.Get_Text(Text);
  EXPECT_EQ(Text, "Warp, Explore, Sentry, ");
}

TEST_F(Orders, FixedOrderTexts) {
  // Codes whose text is the same whatever parameters they carry.
  const std::vector<std::pair<int, std::string>> Cases = {
      {3, "Warp"},
      {5, "Explore"},
      {8, "Attack"},
      {9, "Scrap"},
      {15, "Sweep Mines"},
      {16, "Render Medical Aid"},
      {17, "Open Warp Point"},
      {18, "Close Warp Point"},
      {19, "Create Storm"},
      {20, "Destroy Storm"},
      {21, "Create Planet"},
      {22, "Destroy Planet"},
      {23, "Create Sun"},
      {24, "Destroy Sun"},
      {25, "Sentry"},
      {42, "Deconstruct & Analyze"},
      {43, "Mothball"},
      {44, "Unmothball"},
      {45, "Self-Destruct"},
      {46, "Await Fire On And Destroy"},
      {48, "Jettison Cargo"},
      {49, "Scrap Facility"},
      {50, "Cloak"},
      {51, "Decloak"},
      {58, "Use Component"},
      {59, "Use Facility"},
      {60, "Create Nebulae"},
      {61, "Destroy Nebulae"},
      {62, "Create Black Hole"},
      {63, "Destroy Black Hole"},
      {64, "Abandon Planet"},
      {65, "Convert Resources"},
      {66, "Stellar Construction"},
  };
  for (const auto& [Op, Expected] : Cases) {
    TOrder Order;
    Order.Op = static_cast<uint8_t>(Op);
    // A parameter is set although these texts take none, so one slipping into the output would be
    // noticed.
    Order.Param_Word = 3;
    EXPECT_EQ(Order.Get_Text(), Expected) << Op;
  }
  // Interface commands that never enter a queue, and codes past the table.
  for (int Op : {0, 14, 26, 27, 28, 29, 30, 31, 32, 33, 36, 37, 38, 39, 40, 41, 53, 54, 55, 56, 57, 67, 255}) {
    TOrder Order;
    Order.Op = static_cast<uint8_t>(Op);
    // With a real system and a nonzero word the empty result comes from the code itself and not
    // from missing parameters.
    Order.Target_System = 1;
    Order.Param_Word = 1;
    EXPECT_EQ(Order.Get_Text(), "") << Op;
  }
}

TEST_F(Orders, TextsWithTheirParameters) {
  // Names of systems depend on who is looking. Player 2 has explored system 3 and sees its name,
  // while systems 4 and 5 read "(Unknown)".
  Current_Player = 2;
  System_List().Get_System(3)->Set_Explored_By(2, true);
  const uint16_t Terra = Add_Named("Terra");
  const uint16_t Raider = Add_Named("Raider");
  // Lancer becomes design 1 and Spear design 2. Retrofit orders with 2 therefore name Spear, while
  // 0 and 3 fall outside the list and yield an empty text.
  Add_Design("Lancer");
  Add_Design("Spear");
  struct Case {
    uint8_t Op, System, Sector, Kind;
    uint16_t Word;
    const char* Text;
    std::string Expected;
  };
  // Coordinates are the remainder and quotient of the sector by 13: 27 gives (1, 2) and 168 gives
  // (12, 12). A colonize order looks up the object's present name and keeps its verb if the object
  // is missing. A seek-after order shows the name stored in the order, but is empty when the id
  // has no object.
  const std::vector<Case> Cases = {
      {1, 3, 14, 0, 0, "", "Move to System 3 coordinates (1, 1)"},
      {1, 4, 168, 0, 0, "", "Move to (Unknown) coordinates (12, 12)"},
      {1, 0, 0, 0, 0, "", "Move to  coordinates (0, 0)"},
      {1, 11, 0, 0, 0, "", "Move to  coordinates (0, 0)"},  // past the system list
      {10, 3, 27, 0, 0, "", "Seek to System 3 coordinates (1, 2)"},
      {12, 5, 0, 0, 0, "", "Seek to (Unknown) coordinates (0, 0)"},
      {2, 0, 0, 0, 4, "", "Move to Waypoint 4"},
      {4, 0, 0, 0, Terra, "", "Colonize Terra"},
      {4, 0, 0, 0, 999, "", "Colonize "},
      {6, 0, 0, 2, 0, "", "Load Troops"},
      {7, 0, 0, 1, 0, "", "Drop Population"},
      {34, 0, 0, 3, 0, "", "Launch Fighters"},
      {35, 0, 0, 6, 0, "", "Recover Drones"},
      {6, 0, 0, 9, 0, "", "Load "},
      {11, 0, 0, 0, Raider, "Old Name", "Seek after Old Name"},
      {13, 0, 0, 0, Raider, "Raider", "Seek after Raider"},
      {11, 0, 0, 0, 999, "Raider", ""},
      {47, 0, 0, 0, 12, "", "Join Fleet 12"},
      {52, 0, 0, 0, 2, "", "Retrofit to Spear class"},
      {52, 0, 0, 0, 3, "", ""},
      {52, 0, 0, 0, 0, "", ""},
  };
  for (const Case& C : Cases) {
    TOrder Order;
    Order.Op = C.Op;
    Order.Target_System = C.System;
    Order.Target_Sector = C.Sector;
    Order.Param_Byte = C.Kind;
    Order.Param_Word = C.Word;
    Order.Text = C.Text;
    EXPECT_EQ(Order.Get_Text(), C.Expected) << int(C.Op) << " " << int(C.System) << " " << C.Word;
  }

  // Without a signed-in player every system shows its name.
  Current_Player = 0;
  TOrder Order;
  Order.Op = Order_Move_To;
  // System 4 read "(Unknown)" for player 2 above; with player 0 the same system shows its name.
  Order.Target_System = 4;
  EXPECT_EQ(Order.Get_Text(), "Move to System 4 coordinates (0, 0)");
}

// --- orders whose target vanished --------------------------------------------------------------

TEST_F(Orders, SeekAfterOrdersOfVanishedTargetsGoInOnePass) {
  const uint16_t First = Add_Named("First");
  const uint16_t Second = Add_Named("Second");
  const uint16_t Kept = Add_Named("Kept");
  TOrders_List Queue;
  // The first three orders are all invalid and adjacent. A loop that stepped on after each
  // deletion would skip the order that moved into the gap, so a single call has to remove all
  // three.
  Queue.Add_Order(Order_Seek_After, 0, 0, 0, First, "First");
  Queue.Add_Order(Order_Minister_Seek_After, 0, 0, 0, Second, "Second");
  Queue.Add_Order(Order_Seek_After, 0, 0, 0, 500, "Nobody");
  Queue.Add_Order(Order_Seek_To, 0, 0, 0, First, "First");  // only seek-after orders are examined
  Queue.Add_Order(Order_Seek_After, 0, 0, 0, Kept, "Kept");
  // The objects go only after the orders are queued, so the queue holds ids that were valid when
  // the orders were given.
  Space_Object_List().Remove_Object(First);
  Space_Object_List().Remove_Object(Second);
  Queue.Remove_Invalid_Target_Orders(1, false);
  ASSERT_EQ(Queue.Count(), 2);
  // The seek-to order moves from position 4 to 1 although its word still holds the id of a removed
  // object.
  EXPECT_EQ(Queue.Get_Order(1)->Op, Order_Seek_To);
  EXPECT_EQ(Queue.Get_Order(2)->Param_Word, Kept);
}

TEST_F(Orders, SeekAfterOrderOfAReusedIdIsRemoved) {
  const uint16_t Id = Add_Named("Raider");
  Space_Object_List().Remove_Object(Id);
  // The registry hands the freed id to the next object. This is asserted because the test would
  // prove nothing if the new object had another id.
  ASSERT_EQ(Add_Named("Trader"), Id);
  TOrders_List Queue;
  // The id leads to an existing object, but that is called Trader. The name kept in the order
  // exposes the difference and the order is removed.
  Queue.Add_Order(Order_Seek_After, 0, 0, 0, Id, "Raider");
  Queue.Remove_Invalid_Target_Orders(1, false);
  EXPECT_EQ(Queue.Count(), 0);
}

// Four targets that all exist under the right name, so a ship's queue keeps all four. For a drone
// of owner 1 two drop out: the object owner 1 holds itself, and the planet without a colony.
TEST_F(Orders, DronesSeekNeitherTheirOwnNorUninhabitedPlanets) {
  TPlanet_Owner Colony{nullptr};
  const uint16_t Own = Add_Named("Own", 1);
  const uint16_t Foreign = Add_Named("Foreign", 2);
  const uint16_t Empty_Planet = Add_Named("Rock", 0, Object_Type_Planet);
  TProbe Colonised(Object_Type_Planet);
  Colonised.Name = "Colony";
  Colonised.Owner = 2;
  Colonised.Colony = &Colony;
  const uint16_t Colony_Planet = Add(Colonised, 1, 6);
  // Clearing first gives both queues identical content, so the differing results come from the
  // drone flag alone.
  auto Queue_Of_All = [&](TOrders_List& Queue) {
    Queue.Clear();
    Queue.Add_Order(Order_Seek_After, 0, 0, 0, Own, "Own");
    Queue.Add_Order(Order_Seek_After, 0, 0, 0, Foreign, "Foreign");
    Queue.Add_Order(Order_Seek_After, 0, 0, 0, Empty_Planet, "Rock");
    Queue.Add_Order(Order_Seek_After, 0, 0, 0, Colony_Planet, "Colony");
  };
  TOrders_List Ship_Queue;
  Queue_Of_All(Ship_Queue);
  Ship_Queue.Remove_Invalid_Target_Orders(1, false);
  EXPECT_EQ(Ship_Queue.Count(), 4);
  TOrders_List Drone_Queue;
  Queue_Of_All(Drone_Queue);
  Drone_Queue.Remove_Invalid_Target_Orders(1, true);
  ASSERT_EQ(Drone_Queue.Count(), 2);
  EXPECT_EQ(Drone_Queue.Get_Order(1)->Param_Word, Foreign);
  EXPECT_EQ(Drone_Queue.Get_Order(2)->Param_Word, Colony_Planet);
}

// Orders from files without the text field have an empty name. The check compares it with the
// target's name as usual, so "Raider" does not match and its order goes, while the nameless object
// matches.
TEST_F(Orders, SeekAfterOrdersFromOldFilesKeepOnlyTargetsWithoutName) {
  const uint16_t Named = Add_Named("Raider");
  const uint16_t Nameless = Add_Named("");
  const Bytes Old = Stream_Of([&](TStream_Writer& W) {
    Write_Word(W, 2);
    Write_Boolean(W, false);
    Write_Word(W, 1);
    for (uint16_t Target : {Named, Nameless}) {
      // Seek-after code followed by zeros for system, sector and kind; the target id follows as a
      // word, with no text behind it.
      for (uint8_t B : {11, 0, 0, 0}) Write_Byte(W, B);
      Write_Word(W, Target);
    }
  });
  File_Version = "1.42";
  TOrders_List Queue;
  Read_Queue(Old, Queue);
  ASSERT_EQ(Queue.Count(), 2);
  Queue.Remove_Invalid_Target_Orders(1, false);
  ASSERT_EQ(Queue.Count(), 1);
  EXPECT_EQ(Queue.Get_Order(1)->Param_Word, Nameless);
}

}  // namespace

// --- the registry's bulk actions on real queues -------------------------------------------------

namespace {

// A probe that holds a real order queue (shared by its registry copy).
class TQueue_Holder : public TProbe {
public:
  // Shared ownership lets the test keep its reference to the queue and see what the registry does
  // to the queue of its own copy.
  std::shared_ptr<TOrders_List> Queue = std::make_shared<TOrders_List>();
  TOrders_List* Get_Orders() override { return Queue.get(); }
  // The new object must have this class, or the registry's copy would lose the Get_Orders override
  // and the queue with it.
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TQueue_Holder>(); }
  // The base part is copied first, then the empty queue this object was created with is given up
  // for the source's.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TProbe::Assign(Source, New_Id);
    Queue = Same_Class<TQueue_Holder>(Source).Queue;
  }
};

}  // namespace

// Sends the registry's bulk calls one after another over a single queue of five orders. Each call
// works on what the previous one left, so the expected counts depend on this sequence.
TEST_F(Orders, TheRegistryReachesRealQueues) {
  const uint16_t Target = Add_Named("Target", 2);
  TQueue_Holder Holder;
  Holder.Takes_Orders = true;
  Holder.Owner = 1;
  TOrders_List& Queue = *Holder.Queue;
  Queue.Add_Order(Order_Minister_Seek_To, 4, 5, 0, 0, "");
  Queue.Add_Order(Order_Retrofit, 0, 0, 0, 7, "");
  Queue.Add_Order(Order_Seek_After, 0, 0, 0, Target, "Target");
  Queue.Add_Order(Order_Retrofit, 0, 0, 0, 8, "");
  Queue.Add_Order(Order_Seek_After, 0, 0, 0, 999, "Gone");
  Add(Holder, 1, 7);

  // The ministers' seek-to order heads the queue and goes, five become four. The retrofit order
  // behind it is no seek order and stays.
  Space_Object_List().Drop_Leading_Seek_Orders();
  ASSERT_EQ(Queue.Count(), 4);
  // Nothing has the id 999, so that order is dropped. The one for Target now stands second,
  // between the two retrofit orders.
  Space_Object_List().Remove_Invalid_Target_Orders();
  ASSERT_EQ(Queue.Count(), 3);
  EXPECT_EQ(Queue.Get_Order(2)->Param_Word, Target);
  Space_Object_List().Set_All_Orders_Done(true);
  EXPECT_TRUE(Queue.Done);

  // The two lists belong together by position: 7 becomes 17, and 8 is paired with 0.
  TWordList Old_Ids, New_Ids;
  Old_Ids.Add(7);
  New_Ids.Add(17);
  Old_Ids.Add(8);
  New_Ids.Add(0);  // design 8 is gone: its retrofit order goes
  Space_Object_List().Remap_Retrofit_Designs(Old_Ids, New_Ids);
  ASSERT_EQ(Queue.Count(), 2);
  EXPECT_EQ(Queue.Get_Order(1)->Param_Word, 17);
  EXPECT_EQ(Queue.Get_Order(2)->Op, Order_Seek_After);

  TWordList Found;
  // The values after the list are owner, code, system, sector and word. They repeat the order for
  // Target exactly, which is found in one object.
  Space_Object_List().Find_Objects_With_Order(Found, 1, Order_Seek_After, 0, 0, Target);
  ASSERT_EQ(Found.Count(), 1);
}

// The first-order test and the seek-after counts a queue keeps must answer
// as reading the orders would, through every way a queue changes.
TEST_F(Orders, KeptFiguresMatchTheOrdersOverRandomChanges) {
  const uint16_t Target = Add_Named("Target", 2);
  // The total runs over all queues of the program, so the test measures the difference from this
  // starting value.
  const int64_t Total_Before = TOrders_List::Seek_After_Total();
  // A fixed seed repeats the same sequence of changes on each run with the same library, so a
  // reported step can be reached again.
  std::mt19937 Draw(8);
  // Both bounds are included, so an upper bound for an index has to be the size minus one.
  auto Pick = [&Draw](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Draw);
  };
  // Few distinct values, so that equal and nearly equal orders are common.
  const std::vector<uint8_t> Ops = {Order_Move_To, Order_Seek_After, Order_Minister_Seek_After, Order_Minister_Seek_To,
                                    Order_Sentry};
  auto Random_Order = [&](TOrder& Order) {
    Order.Op = Ops[static_cast<size_t>(Pick(0, static_cast<int32_t>(Ops.size()) - 1))];
    Order.Target_System = static_cast<uint8_t>(Pick(0, 1));
    Order.Target_Sector = static_cast<uint8_t>(Pick(0, 1));
    Order.Param_Byte = static_cast<uint8_t>(Pick(0, 1));
    Order.Param_Word = Pick(0, 1) ? Target : 999;
    Order.Text = Pick(0, 1) ? "Target" : "";
  };

  std::vector<std::unique_ptr<TOrders_List>> Queues;
  for (int32_t N = 0; N < 4; ++N) Queues.push_back(std::make_unique<TOrders_List>());
  for (int32_t Step = 0; Step < 3000; ++Step) {
    // Both draws may hit the same queue, so assigning a queue to itself and reading it back from
    // its own bytes are tried too.
    TOrders_List& Queue = *Queues[static_cast<size_t>(Pick(0, 3))];
    const TOrders_List& Other = *Queues[static_cast<size_t>(Pick(0, 3))];
    TOrder Order;
    Random_Order(Order);
    // Of twelve equally likely values four add an order and two delete one, so queues tend to hold
    // orders between the changes that empty them.
    switch (Pick(0, 11)) {
      case 0:
      case 1:
      case 2: Queue.Add_Order_Copy(Order); break;
      case 3:
        Queue.Add_Order(Order.Op, Order.Target_System, Order.Target_Sector, Order.Param_Byte, Order.Param_Word,
                        Order.Text);
        break;
      case 4:
      // The range runs from 0 to one past the end, which mixes positions that must be ignored with
      // valid ones.
      case 5: Queue.Delete_Order(static_cast<uint16_t>(Pick(0, Queue.Count() + 1))); break;
      case 6: Queue.Remove_Invalid_Target_Orders(1, Pick(0, 1) == 1); break;
      case 7:
        Queue.Remove_Leading_Seek();
        Queue.Remove_Leading_Sentry();
        break;
      case 8: Queue.Assign(Other); break;
      case 9: Read_Queue(Queue_Bytes(Other), Queue); break;
      case 10:
        // The parameter word is the one field callers set in place.
        if (Queue.Count() > 0) Queue.Get_Order(static_cast<uint16_t>(Pick(1, Queue.Count())))->Param_Word = 999;
        break;
      default:
        // Usually the queue is cleared, but one time in four some queue is destroyed and replaced,
        // and its orders must leave the total. Queue or Other may then refer to the destroyed
        // object, so nothing after the switch may use them.
        if (Pick(0, 3) == 0)
          Queues[static_cast<size_t>(Pick(0, 3))] = std::make_unique<TOrders_List>();
        else
          Queue.Clear_Orders();
        break;
    }

    // Counts the orders afresh after each step, as the reference for the kept figures.
    int64_t Sum = 0;
    for (const auto& Each : Queues) {
      int32_t Seek_Afters = 0;
      for (int32_t P = 1; P <= Each->Count(); ++P) {
        const uint8_t Op = Each->Get_Order(static_cast<uint16_t>(P))->Op;
        if (Op == Order_Seek_After || Op == Order_Minister_Seek_After) ++Seek_Afters;
      }
      ASSERT_EQ(Each->Seek_After_Count(), Seek_Afters) << "step " << Step;
      Sum += Seek_Afters;
      const TOrder* First = Each->Get_Order(1);
      TOrder Probe;
      Random_Order(Probe);
      // A random order is compared with the first one. An empty queue has no first order and must
      // answer false.
      ASSERT_EQ(Each->First_Order_Equals(Probe), First != nullptr && First->Equals(Probe)) << "step " << Step;
      if (First != nullptr) {
        // Random probes rarely equal the first order, so the matching case is forced by comparing
        // it with itself.
        ASSERT_TRUE(Each->First_Order_Equals(*First)) << "step " << Step;
      }
    }
    ASSERT_EQ(TOrders_List::Seek_After_Total() - Total_Before, Sum) << "step " << Step;
  }
  // Destroying the queues must take their remaining orders out of the total, which returns to its
  // starting value.
  Queues.clear();
  EXPECT_EQ(TOrders_List::Seek_After_Total(), Total_Before);
}
