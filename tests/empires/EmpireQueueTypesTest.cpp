/*
 * Checks the lists an empire keeps for building: names of colony and design types, stored queue
 * templates, and the list of its objects that have construction queues. The names and templates
 * are tested for duplicates, limits, defaults and stream round trips. The list of queue holders is
 * a snapshot of the global space object list, so those tests add holders first, call Refresh and
 * then ask questions or change orders through it. The fixture empties the global object and system
 * lists before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/QueueWorld.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

using namespace queue_test;

namespace {

// The type lists count from 1, while the returned vector counts from 0, so a whole list can be
// compared in one step, order included.
std::vector<std::string> Names_Of(const TEmpire_Type_Names& Types) {
  std::vector<std::string> Names;
  for (int32_t P = 1; P <= Types.Get_Count(); ++P) Names.push_back(Types.Get_Name(P));
  return Names;
}

class EmpireQueueTypesTest : public ::testing::Test, public TQueue_World {
protected:
  // TQueue_World is a base class, so it is complete before this body runs and is still there while
  // the destructor body empties the lists. Three systems are added because the holders are placed
  // in systems 1 to 3.
  EmpireQueueTypesTest() {
    Reset_Space_Object_List();
    Reset_System_List();
    for (int I = 0; I < 3; ++I) System_List().Append_System();
  }
  ~EmpireQueueTypesTest() override {
    Reset_System_List();
    Reset_Space_Object_List();
  }

  TEmpire& E1() { return *Empires()[1]; }
  // A planet of the owner in the system with a queue holding the orders.
  uint16_t Add_Holder(uint8_t Owner, uint8_t System, std::initializer_list<TConstruction_Queue_Item*> Orders = {}) {
    TQueue_Holder Planet;
    Planet.Owner = Owner;
    Planet.Place_At(System, 5);
    Planet.With_Queue();
    for (TConstruction_Queue_Item* Order : Orders) {
      Planet.Own_Queue->Add_Copy(*Order);
      delete Order;
    }
    return Space_Object_List().Add_Object(Planet);
  }
  static TConstruction_Queue& Queue_Of(uint16_t Id) {
    return *Space_Object_List().Get_Object(Id)->Get_Construction_Queue();
  }
  // The caller owns the new order. The tests pass it straight to Add_Holder, which deletes it.
  static TConstruction_Queue_Item* Order(uint8_t Kind, uint16_t Id, uint16_t Quantity = 1) {
    return new TConstruction_Queue_Item(Kind, Id, Quantity);
  }
};

TEST_F(EmpireQueueTypesTest, TypeNamesAreUniqueAndDesignTypesStopAt250) {
  TEmpire_Type_Names& Colonies = *E1().Colony_Types;
  Colonies.Clear();
  // Names that differ just in case count as the same, and an empty name is refused without an
  // error, so two of the four are kept.
  for (const char* Name : {"Mining", "MINING", "", "Farm"}) Colonies.Add_Name(Name);
  EXPECT_EQ(Names_Of(Colonies), (std::vector<std::string>{"Mining", "Farm"}));
  Colonies.Delete_Name(1);
  // Deleting the first name moves Farm to position 1, which leaves position 2 outside the list.
  EXPECT_THROW(Colonies.Get_Name(2), Exception);

  TEmpire_Design_Types& Designs = *E1().Design_Types;
  Designs.Clear();
  for (int32_t I = 1; I <= 251; ++I) Designs.Add_Name("Type " + std::to_string(I));
  EXPECT_EQ(Designs.Get_Count(), 250);
  EXPECT_EQ(Designs.Get_Name(250), "Type 250");
  // Farm is still in the list, so 254 of these 300 names fit before the limit of 255 is reached.
  // Design types stop earlier, at 250, and further names are ignored in both lists.
  for (int32_t I = 1; I <= 300; ++I) Colonies.Add_Name("Colony " + std::to_string(I));
  EXPECT_EQ(Colonies.Get_Count(), 255);

  EXPECT_EQ(Find_Design_Type(Design_Type_Name(3)), 3);
  // The search is exact about case, unlike the duplicate test in Add_Name, and 0 means not found,
  // since positions start at 1.
  EXPECT_EQ(Find_Design_Type(Lower_Case(Design_Type_Name(3))), 0);
  EXPECT_EQ(Find_Design_Type("No Such Type"), 0);
}

TEST_F(EmpireQueueTypesTest, TypeNameStreamsRoundTripAndOldFilesGainTwoTypes) {
  TEmpire_Design_Types& Designs = *E1().Design_Types;
  Designs.Clear();
  Designs.Add_Name("Raider");
  Designs.Add_Name("Hauler");
  Rewind();
  TStream_Writer Writer;
  Designs.Write_To_Stream(Writer);
  TEmpire_Design_Types Copy(&E1());
  {
    Rewind();
    TStream_Reader Reader(Writer.Bytes());
    Copy.Read_From_Stream(Reader);
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  }
  EXPECT_EQ(Names_Of(Copy), Names_Of(Designs));
  // The same bytes read as version 1.50 gain the built-in types 37 and 38 at the end. Copy already
  // held both names from the first read, so the total of four also shows that reading replaces the
  // list.
  File_Version = "1.50";
  Rewind();
  TStream_Reader Old(Writer.Bytes());
  Copy.Read_From_Stream(Old);
  File_Version = Current_File_Version;
  EXPECT_EQ(Names_Of(Copy),
            (std::vector<std::string>{"Raider", "Hauler", Design_Type_Name(37), Design_Type_Name(38)}));
}

class DefaultTypesTest : public EmpireQueueTypesTest {
protected:
  void Write_Data(const std::string& File, const std::string& Text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a loader opens the file.
    std::ofstream(Program_Folder + "data/" + File) << Text;
  }
  // What the log received while loading both lists of empire 1.
  std::string Load_Both() {
    // Both lists are emptied first, so that what is counted afterwards comes from this load.
    // Problems with the files are reported on the error output, which is captured and returned; an
    // empty text means a quiet load.
    E1().Design_Types->Clear();
    E1().Colony_Types->Clear();
    Headless_Interface_Log().Clear();
    testing::internal::CaptureStderr();
    E1().Design_Types->Load_Defaults();
    E1().Colony_Types->Load_Defaults();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(DefaultTypesTest, RecordsWithoutNameAddNothing) {
  // The second record has no name and is skipped without a report. The third repeats the first in
  // lower case and falls to the duplicate rule, which leaves Outpost and Forge.
  Write_Data("defaultcolonytypes.txt",
             "C\n*BEGIN*\n----\n\nName := Outpost\n\nOther := 1\n\nName := outpost\n\nName := Forge\n\n*END*\n");
  Write_Data("defaultdesigntypes.txt", "D\n*BEGIN*\n----\n\nName := Raider\n\n*END*\n");
  EXPECT_EQ(Load_Both(), "");
  EXPECT_EQ(Names_Of(*E1().Colony_Types), (std::vector<std::string>{"Outpost", "Forge"}));
  EXPECT_EQ(Names_Of(*E1().Design_Types), (std::vector<std::string>{"Raider"}));
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}

TEST_F(DefaultTypesTest, MissingOrEmptyFilesFallBackToBuiltInNames) {
  // No files at all, then files without a single name.
  for (bool With_Files : {false, true}) {
    if (With_Files) {
      Write_Data("defaultcolonytypes.txt", "C\n*BEGIN*\n----\n\nOther := 1\n\n*END*\n");
      Write_Data("defaultdesigntypes.txt", "D\n*BEGIN*\n----\n\n*END*\n");
    }
    const std::string Log = Load_Both();
    EXPECT_NE(Log.find("defaultdesigntypes.txt"), std::string::npos) << Log;
    EXPECT_NE(Log.find("defaultcolonytypes.txt"), std::string::npos) << Log;
    // A file that exists but yields no name is treated like a missing one: 9 colony types and 39
    // design types are built in, and the reason goes to the log without any message for the
    // player.
    EXPECT_EQ(E1().Colony_Types->Get_Count(), 9);
    EXPECT_EQ(E1().Colony_Types->Get_Name(1), "Homeworld");
    EXPECT_EQ(E1().Colony_Types->Get_Name(9), "Military Installation");
    EXPECT_EQ(E1().Design_Types->Get_Count(), 39);
    EXPECT_EQ(E1().Design_Types->Get_Name(39), Design_Type_Name(39));
    EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
    EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
  }
}

TEST_F(EmpireQueueTypesTest, QueueTemplates) {
  TEmpire_Queue_Types& Templates = *E1().Queue_Types;
  // The repeat mark and the progress are set before the queue is stored, so the checks below can
  // show that a template keeps more than the orders.
  Queue.Add_Copy(TConstruction_Queue_Item(Queue_Item_Facility, Mine_I, 3));
  Queue.Repeat_Build = true;
  Queue.Add_Rate_To_Progress();
  Templates.Add_Template("Starter", Queue);
  // Template names follow the rule of the type names: a repeat in other case and an empty name are
  // both refused, so the count ends at 2.
  Templates.Add_Template("STARTER", Queue);
  Templates.Add_Template("", Queue);
  Queue.Clear();
  Queue.Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Wasp, 2));
  Templates.Add_Template("Defence", Queue);
  ASSERT_EQ(Templates.Get_Count(), 2);
  // The template is a copy without owner object, untouched by the queue it came from.
  const TConstruction_Queue& Starter = Templates.Get_Queue(1);
  EXPECT_EQ(Starter.Get_Owner_Object(), nullptr);
  EXPECT_EQ(Starter.Get_Item(1)->Quantity, 3);
  EXPECT_TRUE(Starter.Repeat_Build);
  EXPECT_EQ(Starter.Get_Progress_Total(), 90);

  Rewind();

  TStream_Writer Writer;
  Templates.Write_To_Stream(Writer);
  TEmpire_Queue_Types Copy(&E1());
  Rewind();
  TStream_Reader Reader(Writer.Bytes());
  Copy.Read_From_Stream(Reader);
  EXPECT_EQ(Reader.Bytes_Left(), 0u);
  Rewind();
  TStream_Writer Again;
  Copy.Write_To_Stream(Again);
  // Comparing a second writing with the first covers each stored field, including those without a
  // check of their own.
  EXPECT_EQ(Again.Bytes(), Writer.Bytes());

  TEmpire_Queue_Types Assigned(&E1());
  Assigned.Assign(Copy);
  EXPECT_EQ(Assigned.Get_Name(2), "Defence");
  Assigned.Delete_Template(1);
  // Deleting the first template must remove its name and its queue together; the queue of Defence
  // then moves to position 1.
  EXPECT_EQ(Assigned.Get_Queue(1).Get_Item(1)->Item_Id, Wasp);
  Assigned.Clear();
  EXPECT_EQ(Assigned.Get_Count(), 0);
  EXPECT_THROW(Assigned.Get_Queue(1), Exception);
  // A cut-off record leaves the templates as they were.
  std::vector<uint8_t> Cut(Writer.Bytes().begin(), Writer.Bytes().end() - 3);
  Rewind();
  TStream_Reader Cut_Reader(Cut);
  EXPECT_THROW(Copy.Read_From_Stream(Cut_Reader), EReadError);
  EXPECT_EQ(Copy.Get_Count(), 2);
}

TEST_F(EmpireQueueTypesTest, RefreshListsHoldersSystemBySystemAndAnswersForThem) {
  // The holder in system 3 is added before the one in system 1, yet the list must come out in
  // system order. The planet of empire 2 and the object without a queue are there to be left out.
  const uint16_t In_Three = Add_Holder(1, 3, {Order(Queue_Item_Vehicle, Wasp), Order(Queue_Item_Vehicle, Wasp)});
  Add_Holder(2, 1, {Order(Queue_Item_Vehicle, Corvette)});
  const uint16_t In_One = Add_Holder(1, 1, {Order(Queue_Item_Vehicle, Corvette, 4)});
  TQueue_Holder No_Queue;
  No_Queue.Place_At(1, No_Queue.Sector);
  Space_Object_List().Add_Object(No_Queue);
  TEmpire_Construction_Queues& Queues = *E1().Construction_Queues;
  Queues.Refresh();
  TWordList Listed;
  Queues.Copy_To(Listed);
  ASSERT_EQ(Listed.Count(), 2);
  EXPECT_EQ(Listed.Get(1), In_One);
  EXPECT_EQ(Listed.Get(2), In_Three);

  EXPECT_TRUE(Queues.Has_Design_Queued(Wasp));
  EXPECT_FALSE(Queues.Has_Design_Queued(Hornet));
  TDesign_Type_Counts Counts;
  Queues.Count_By_Design_Type(Counts);
  // Orders are counted, not vehicles: the two Wasp orders give 2, while the single order for 4
  // Corvettes gives 1. The Corvette order of empire 2 is not included.
  EXPECT_EQ(Counts[28], 2);
  EXPECT_EQ(Counts[1], 1);
  EXPECT_EQ(Queues.Count_Queued_Bases(), 0);

  Queue_Of(In_Three).Move_To_Waypoint = 4;
  Queue_Of(In_One).Move_To_Waypoint = 4;
  Queues.Get_Objects_With_Waypoint(Listed, 4);
  EXPECT_EQ(Listed.Count(), 2);
  // The waypoint is taken out of the queues themselves, so asking again finds no object without
  // another Refresh.
  Queues.Clear_Waypoint(4);
  Queues.Get_Objects_With_Waypoint(Listed, 4);
  EXPECT_EQ(Listed.Count(), 0);
}

TEST_F(EmpireQueueTypesTest, RenumberedDesignsFollowTheirOrders) {
  const uint16_t Id = Add_Holder(1, 1,
                                 {Order(Queue_Item_Vehicle, Wasp), Order(Queue_Item_Vehicle, Hornet),
                                  Order(Queue_Item_Vehicle, Trooper), Order(Queue_Item_Facility, Wasp)});
  E1().Construction_Queues->Refresh();
  // The two lists are read in pairs by position, so they must have the same length. Wasp becomes
  // Sentinel, and a new id of 0 means the design is gone and its order is removed.
  TWordList Old_Ids, New_Ids;
  Old_Ids.Add(Wasp);
  New_Ids.Add(Sentinel);
  Old_Ids.Add(Hornet);
  New_Ids.Add(0);
  E1().Construction_Queues->Replace_Designs(Old_Ids, New_Ids);
  const TConstruction_Queue& Queue_After = Queue_Of(Id);
  ASSERT_EQ(Queue_After.Get_Count(), 3);
  EXPECT_EQ(Queue_After.Get_Item(1)->Item_Id, Sentinel);
  EXPECT_EQ(Queue_After.Get_Item(2)->Item_Id, Trooper);  // not in the old list
  EXPECT_EQ(Queue_After.Get_Item(3)->Item_Id, Wasp);     // a facility item keeps its id
}

TEST_F(EmpireQueueTypesTest, FacilityUpgradesStayWithinTheBudget) {
  // Upgrading two Mine I to Mine II costs 2 x (67, 0, 3).
  const uint16_t First = Add_Holder(1, 1, {Order(Queue_Item_Facility, Mine_I, 2)});
  const uint16_t Second = Add_Holder(1, 2);
  for (uint16_t Id : {First, Second}) {
    TQueue_Holder& Planet = static_cast<TQueue_Holder&>(*Space_Object_List().Get_Object(Id));
    Planet.Facilities.Add_Facilities(Mine_I, 2);
    // Adding facilities may mark the planet as changed, so the mark is cleared to make sure that a
    // later one comes from the upgrade.
    Planet.Changed = false;
  }
  E1().Construction_Queues->Refresh();
  // Nothing is spent before the first object, so it is treated even with no budget.
  E1().Construction_Queues->Queue_Facility_Upgrades({0, 0, 0});
  const TConstruction_Queue& First_Queue = Queue_Of(First);
  ASSERT_EQ(First_Queue.Get_Count(), 2);
  EXPECT_EQ(First_Queue.Get_Item(1)->Item_Id, Mine_II);  // the queued facility became its upgrade
  EXPECT_EQ(First_Queue.Get_Item(2)->Kind, Queue_Item_Upgrade);
  EXPECT_EQ(First_Queue.Get_Item(2)->Quantity, 2);
  EXPECT_TRUE(Space_Object_List().Get_Object(First)->Changed);
  EXPECT_EQ(Queue_Of(Second).Get_Count(), 0);
  EXPECT_FALSE(Space_Object_List().Get_Object(Second)->Changed);

  // With room for both, the second planet is treated too; a repeat adds nothing twice.
  E1().Construction_Queues->Queue_Facility_Upgrades({1000, 1000, 1000});
  EXPECT_EQ(Queue_Of(First).Get_Count(), 2);
  EXPECT_EQ(Queue_Of(Second).Get_Count(), 1);
}

TEST_F(EmpireQueueTypesTest, ColoniesHoldQueuesAndRemovalRefreshesTheList) {
  TPlanet_Owner Colony(&Holder);
  ASSERT_TRUE(Colony.Has_Construction_Queue());
  EXPECT_EQ(Colony.Construction_Queue->Get_Owner_Object(), &Holder);
  Colony.Construction_Queue->Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Wasp, 2));
  TPlanet_Owner Copy(&Holder);
  // The queue's contents are copied along with the colony, so the new owner has the order for 2
  // Wasps in a queue of its own.
  Copy.Assign(&Colony);
  ASSERT_EQ(Copy.Construction_Queue->Get_Count(), 1);
  EXPECT_EQ(Copy.Construction_Queue->Get_Item(1)->Quantity, 2);

  const uint16_t First = Add_Holder(1, 1);
  const uint16_t Second = Add_Holder(1, 2);
  E1().Construction_Queues->Refresh();
  // No Refresh follows the removal, so the list must have been brought up to date by Remove_Object
  // itself. Otherwise it would still name an object that no longer exists.
  Space_Object_List().Remove_Object(First);
  TWordList Listed;
  E1().Construction_Queues->Copy_To(Listed);
  ASSERT_EQ(Listed.Count(), 1);
  EXPECT_EQ(Listed.Get(1), Second);
}

}  // namespace
