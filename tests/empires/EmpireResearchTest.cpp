/*
 * Checks TEmpire_Research: tech levels and what opens them, the project queue, the spending of
 * points, the reports and the stream format. The Research fixture uses a record without an owner,
 * which has no race and no points, while Empire_Research takes the record of empire 1 in the
 * global empire list. Points flow from the empire's Stored_Amounts[4] through the shares of the
 * queue positions into the projects. Finished projects raise their areas and note the results in a
 * TResearch_Advances, which Log_Tech_Advances then turns into log entries. Areas, queue positions
 * and list items are numbered from 1, and 0 stands for none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/PlanetOwner.h"
#include "empires/ResearchWorld.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/RacialTraits.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/UnitsWorld.h"

namespace {

// These are indexes into Tech_Areas, so their values must match the order of the areas there.
// Psionics depends on a race trait for racial area 7, Ruins on unique area 9, and Banned is not in
// play.
enum : uint16_t { Physics = 1, Lasers = 2, Psionics = 3, Ruins = 4, Banned = 5 };

// World is declared before Subject, so it is constructed first and destroyed last. Subject has no
// owner, which keeps racial areas closed and leaves no points to spend.
class Research : public ::testing::Test {
protected:
  TResearch_World World;
  TEmpire_Research Subject{nullptr};

  // Goes by the queue's own count, so comparing the result checks both the order and the length.
  std::vector<uint16_t> Queue_Areas() const {
    std::vector<uint16_t> Areas;
    for (int32_t P = 1; P <= Subject.Get_Queue_Count(); ++P) Areas.push_back(Subject.Get_Queue_Item(P));
    return Areas;
  }
};

// Copies the list, which counts from 1, into a vector that the test macros can compare and print.
std::vector<uint16_t> Words(const TWordList& List) {
  std::vector<uint16_t> Values;
  for (int32_t I = 1; I <= List.Count(); ++I) Values.push_back(List.Get(I));
  return Values;
}

std::vector<uint8_t> Bytes_Of(const TbyteList& List) {
  std::vector<uint8_t> Values;
  for (uint16_t I = 1; I <= List.Count(); ++I) Values.push_back(List.Get(I));
  return Values;
}

// The record as bytes, which lets a test compare two records completely without a getter for each
// field.
std::vector<uint8_t> Research_Bytes(const TEmpire_Research& Research) {
  return Write_Stream([&](TStream_Writer& Writer) { EXPECT_TRUE(Research.Write_To_Stream(Writer)); });
}

// Also demands that the record is read to its last byte, so a reader that stops short of the
// written format is noticed. If Read_From_Stream throws, the exception passes straight through,
// which the test of the refused queue relies on.
void Read(TEmpire_Research& Research, const std::vector<uint8_t>& Bytes) {
  Read_Stream(Bytes, [&](TStream_Reader& Reader) {
    EXPECT_TRUE(Research.Read_From_Stream(Reader));
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  });
}

}  // namespace

TEST_F(Research, LevelCostInEveryMode) {
  struct TCase {
    int32_t Level_Cost, Level, Option, Cost;
  };
  // Option 1 is linear, option 3 multiplies by the level squared, and option 2 takes the larger of
  // the linear cost and half the square: 100 at level 4 gives 400, 1600 and 800. The unknown
  // options 0 and 9 act like 2. Results stop at 2000000000: 10000000 at level 20 would be
  // 4000000000 under option 3, more than an int32_t can hold.
  const TCase Cases[] = {
      {100, 1, 1, 100},       {100, 1, 2, 100},       {100, 1, 3, 100},       {100, 4, 1, 400},
      {100, 4, 2, 800},       {100, 4, 3, 1600},      {100, 4, 0, 800},       {100, 4, 9, 800},
      {10000000, 20, 1, 200000000}, {10000000, 20, 2, 2000000000}, {10000000, 20, 3, 2000000000},
      {2000000000, 3, 1, 2000000000},
      // Half a square below the linear cost: the linear one stands.
      {100, 1, 2, 100},
  };
  for (const TCase& Case : Cases) {
    Tech_Areas[Physics].Level_Cost = Case.Level_Cost;
    Game_Options().Technology_Cost = static_cast<uint8_t>(Case.Option);
    EXPECT_EQ(TEmpire_Research::Get_Level_Cost(Physics, Case.Level), Case.Cost)
        << Case.Level_Cost << " level " << Case.Level << " option " << Case.Option;
  }
}

TEST_F(Research, LevelsChangeOnlyForAreasInPlayAndAvailable) {
  // A level that may not be set is dropped without an error, so the refusals show only when the
  // levels are read back.
  Subject.Set_Tech_Level(Physics, 3);
  Subject.Set_Tech_Level(Banned, 1);    // not in this game
  Subject.Set_Tech_Level(Psionics, 1);  // the race lacks the trait
  Subject.Set_Tech_Level(Ruins, 1);     // no ruins found yet
  Subject.Set_Tech_Level(99, 1);        // no such area
  EXPECT_EQ(Subject.Get_Tech_Level(Physics), 3);
  EXPECT_EQ(Subject.Get_Tech_Level(Banned), 0);
  EXPECT_EQ(Subject.Get_Tech_Level(Psionics), 0);
  EXPECT_EQ(Subject.Get_Tech_Level(Ruins), 0);
  EXPECT_EQ(Subject.Get_Tech_Level(99), 0);

  // Unique area 9 is what opens Ruins. Adding it twice keeps one entry.
  Subject.Add_Unique_Area(9);
  Subject.Add_Unique_Area(9);
  EXPECT_EQ(Subject.Get_Unique_Areas().Count(), 1);
  Subject.Set_Tech_Level(Ruins, 1);
  EXPECT_EQ(Subject.Get_Tech_Level(Ruins), 1);

  // Lasers needs Physics 2; Physics is at 3.
  EXPECT_TRUE(Subject.Is_Area_Researchable(Lasers));
  Subject.Set_Tech_Level(Physics, 1);
  EXPECT_FALSE(Subject.Is_Area_Researchable(Lasers));
  // Asks whether one more Physics level would be enough: 1 + 1 reaches the 2 that Lasers needs,
  // although Lasers is not researchable yet.
  EXPECT_TRUE(Subject.Meets_Requirements_With_Next_Level(Tech_Areas[Lasers].Requirements, Physics));
  EXPECT_TRUE(TEmpire_Research::Requires_Area_Level(Tech_Areas[Lasers].Requirements, Physics, 2));
  EXPECT_FALSE(TEmpire_Research::Requires_Area_Level(Tech_Areas[Lasers].Requirements, Physics, 1));
}

TEST_F(Research, TotalsLowerLevelsAboveTheirMaximum) {
  Subject.Add_Unique_Area(9);
  // Physics 5 + Lasers 3 + Ruins 2: Psionics and Banned are not available.
  EXPECT_EQ(Subject.Get_Max_Total_Levels(), 10);
  // 9 is above the Physics maximum of 5. The total counts it as 5, so 5 + 3 = 8, and the level
  // itself reads 5 afterwards.
  Subject.Set_Tech_Level(Physics, 9);
  Subject.Set_Tech_Level(Lasers, 3);
  EXPECT_EQ(Subject.Get_Total_Levels(), 8);
  EXPECT_EQ(Subject.Get_Tech_Level(Physics), 5);
  // Ruins is still at 0 of 2, which leaves the total at 8 of 10.
  EXPECT_FALSE(Subject.Is_All_Researched());
  Subject.Research_All();
  EXPECT_TRUE(Subject.Is_All_Researched());
  EXPECT_EQ(Subject.Get_Tech_Level(Banned), 0);
}

TEST_F(Research, QueueStaysCompactAndHoldsEachAreaOnce) {
  Subject.Add_To_Queue(Physics);
  Subject.Add_To_Queue(Lasers);
  Subject.Add_To_Queue(Physics);
  EXPECT_EQ(Queue_Areas(), (std::vector<uint16_t>{Physics, Lasers}));
  // A project joins the queue with priority 2 unless that is changed later.
  EXPECT_EQ(Subject.Get_Queue_Priority(2), 2);

  // The queue holds 12 projects. Two places are taken, so areas 10 to 19 fill the other ten and
  // areas 20 to 29 are dropped.
  for (uint16_t Area = 10; Area < 30; ++Area) Subject.Add_To_Queue(Area);
  EXPECT_EQ(Subject.Get_Queue_Count(), 12);
  EXPECT_EQ(Subject.Get_Queue_Item(12), 19);

  // Area 19 moves to the front and Physics to position 12. A position outside the queue, such as
  // 0, leaves the order alone.
  Subject.Swap_Queue_Items(1, 12);
  Subject.Swap_Queue_Items(0, 3);  // ignored
  EXPECT_EQ(Subject.Get_Queue_Item(1), 19);
  EXPECT_EQ(Subject.Find_Queue_Position(Physics), 12);
  // The projects behind the removed one move up by one place: Lasers from 2 to 1, Physics from 12
  // to 11. The freed last position reads as area 0 with priority 0.
  Subject.Remove_Queue_Item(1);
  EXPECT_EQ(Subject.Get_Queue_Item(1), Lasers);
  EXPECT_EQ(Subject.Get_Queue_Item(11), Physics);
  EXPECT_EQ(Subject.Get_Queue_Item(12), 0);
  EXPECT_EQ(Subject.Get_Queue_Priority(12), 0);

  // Completed projects leave; a removal re-examines the same position.
  Subject.Clear_Queue();
  Subject.Add_To_Queue(Physics);
  Subject.Add_To_Queue(Lasers);
  Subject.Add_To_Queue(Ruins);
  // Both levels are the maximum of their area, so two neighbouring projects are complete. Ruins
  // stays at level 0 and keeps its place even though it is not available here.
  Subject.Set_Tech_Level(Physics, 5);
  Subject.Set_Tech_Level(Lasers, 3);
  Subject.Remove_Completed_From_Queue();
  EXPECT_EQ(Queue_Areas(), (std::vector<uint16_t>{Ruins}));
}

TEST_F(Research, EvenSharesFollowPriorityWeights) {
  Subject.Add_To_Queue(Physics);
  Subject.Add_To_Queue(Lasers);
  Subject.Add_To_Queue(Ruins);
  Subject.Set_Queue_Priority(1, 1);
  Subject.Set_Queue_Priority(3, 3);
  // Priorities 1, 2 and 3 weigh 1, 5 and 10. With one project of each the weights add up to 16, so
  // the shares are 6.25, 31.25 and 62.5 percent. Lasers still has the default priority 2.
  EXPECT_DOUBLE_EQ(Subject.Get_Point_Percent(1), 100.0 / 16);
  EXPECT_DOUBLE_EQ(Subject.Get_Point_Percent(2), 500.0 / 16);
  EXPECT_DOUBLE_EQ(Subject.Get_Point_Percent(3), 1000.0 / 16);
  EXPECT_DOUBLE_EQ(Subject.Get_Point_Percent(4), 0);
  // A priority outside 1..3 weighs nothing.
  Subject.Set_Queue_Priority(1, 7);
  EXPECT_DOUBLE_EQ(Subject.Get_Point_Percent(1), 0);
}

TEST_F(Research, NoPointsNoTime) {
  Subject.Add_To_Queue(Physics);
  // With no points coming in there is no rate to divide the remaining cost by, so the time is
  // given as zero rather than as endless.
  EXPECT_EQ(Subject.Get_Points_For_Position(1), 0);
  EXPECT_EQ(Subject.Get_Time_To_Complete_Text(1), "0.0 years");
  EXPECT_EQ(Subject.Get_Progress_Percent(1), 0);
}

TEST_F(Research, AdvancingReportsWhatTheLevelOpened) {
  // Advance_Area raises one level and compares what was open before with what is open now. Physics
  // 1 brings facility 1 but is still short of what Lasers needs.
  TResearch_Advances First;
  Subject.Advance_Area(First, Physics);
  EXPECT_EQ(Subject.Get_Tech_Level(Physics), 1);
  EXPECT_EQ(Words(First.Raised), (std::vector<uint16_t>{Physics}));
  EXPECT_EQ(Words(First.New_Researchable), std::vector<uint16_t>{});
  EXPECT_EQ(Bytes_Of(First.Item_Kinds), (std::vector<uint8_t>{Research_Item_Facility}));
  EXPECT_EQ(Words(First.Item_Ids), (std::vector<uint16_t>{1}));

  // A fresh record keeps the second level's results apart from the first's. Item_Kinds and
  // Item_Ids are parallel lists, so this level opened component 1 and facility 2, in that order.
  TResearch_Advances Second;
  Subject.Advance_Area(Second, Physics);
  EXPECT_EQ(Words(Second.New_Researchable), (std::vector<uint16_t>{Lasers}));
  EXPECT_EQ(Bytes_Of(Second.Item_Kinds), (std::vector<uint8_t>{Research_Item_Component, Research_Item_Facility}));
  EXPECT_EQ(Words(Second.Item_Ids), (std::vector<uint16_t>{1, 2}));

  // An area not available to this empire is not raised at all.
  TResearch_Advances None;
  Subject.Advance_Area(None, Ruins);
  Subject.Advance_Area(None, Banned);
  EXPECT_EQ(None.Raised.Count(), 0);
  EXPECT_EQ(Subject.Get_Tech_Level(Ruins), 0);
}

TEST_F(Research, UnlockListsForTheTechReports) {
  Subject.Set_Tech_Level(Physics, 1);
  std::vector<std::string> Areas, Mounts, Projects, Facilities, Components, Hulls;
  // Physics stands at 1, so the lists show what level 2 would open.
  Subject.List_Next_Level_Unlocks(Physics, Areas, Mounts, Projects, Facilities, Components, Hulls);
  EXPECT_EQ(Areas, std::vector<std::string>{"Lasers"});
  EXPECT_EQ(Facilities, std::vector<std::string>{"Miner II"});
  EXPECT_EQ(Components, std::vector<std::string>{"Colony Pod"});

  // Here the areas come last, while List_Next_Level_Unlocks takes them first. The lists share one
  // type, so a mixed-up order would still compile. Facilities held Miner II before this call and
  // holds just the new entry after it, so the list is refilled rather than extended.
  Subject.List_Items_Requiring_Level(Physics, 4, Projects, Facilities, Components, Hulls, Areas);
  EXPECT_EQ(Facilities, std::vector<std::string>{"Miner III [2]"});
  Subject.List_Items_Requiring_Level(Physics, 2, Projects, Facilities, Components, Hulls, Areas);
  EXPECT_EQ(Facilities, std::vector<std::string>{"Miner II"});
  EXPECT_EQ(Areas, std::vector<std::string>{"Lasers"});
}

TEST_F(Research, FacilityListsAndUpgrades) {
  TWordList Facilities;
  // With no levels at all, facilities 3 and 4 are already there because they need no research.
  Subject.List_Researched_Facilities(Facilities, false);
  EXPECT_EQ(Words(Facilities), (std::vector<uint16_t>{3, 4}));
  Subject.Set_Tech_Level(Physics, 4);
  Subject.Set_Tech_Level(Lasers, 1);
  Subject.List_Researched_Facilities(Facilities, false);
  EXPECT_EQ(Words(Facilities), (std::vector<uint16_t>{1, 2, 3, 4, 5}));
  // The flag asks for a shorter list that leaves out outdated facilities. Here facility 1
  // disappears.
  Subject.List_Researched_Facilities(Facilities, true);
  EXPECT_EQ(Words(Facilities), (std::vector<uint16_t>{2, 3, 4, 5}));

  // The upgrade goes straight to the furthest facility that has been researched, so 1 leads to 5
  // and not to 2. Zero means there is nothing further.
  EXPECT_EQ(Subject.Get_Facility_Upgrade(1), 5);
  EXPECT_EQ(Subject.Get_Facility_Upgrade(5), 0);
  // Facility 5 needs Lasers as well, so without that level the upgrade of facility 1 falls back to
  // 2.
  Subject.Set_Tech_Level(Lasers, 0);
  EXPECT_EQ(Subject.Get_Facility_Upgrade(1), 2);

  TBest_Facilities Best;
  // Lasers is back at 0, so facility 5 does not compete here. The result is indexed by kind of
  // ability, and 0 means that no researched facility has it.
  Subject.Get_Best_Facilities(Best);
  EXPECT_EQ(Best[12], 2);  // minerals are value-rated: 1000 beats 800
  EXPECT_EQ(Best[17], 3);
  EXPECT_EQ(Best[19], 4);
  EXPECT_EQ(Best[1], 0);
}

TEST_F(Research, UpgradesOfAColonysFacilities) {
  // The object list is global. It is emptied before and after, so that neither this test nor a
  // later one meets foreign planets.
  Reset_Space_Object_List();
  TPlanet Planet;
  Planet.Set_Location(1, 5);
  {
    // Colony ends with this block, before the planet joins the object list, so the upgrades below
    // must come from what Create_Colony put into the planet.
    TPlanet_Owner Colony(&Planet);
    Colony.Facilities->Add_Facilities(1, 2);  // Miner I
    Colony.Facilities->Add_Facilities(3, 1);  // Port: no upgrade
    Planet.Create_Colony(Colony);
  }
  const uint16_t Colonised = Space_Object_List().Add_Object(Planet, true);
  TPlanet Bare;
  const uint16_t Uncolonised = Space_Object_List().Add_Object(Bare, true);
  // Physics 2 makes Miner II available. The colony has two of Miner I, yet the upgrade is listed
  // once.
  Subject.Set_Tech_Level(Physics, 2);
  TWordList Upgrades;
  Upgrades.Add(77);  // emptied first
  Subject.List_Facility_Upgrades(Upgrades, Colonised);
  EXPECT_EQ(Words(Upgrades), std::vector<uint16_t>{2});
  // A planet without a colony, the number 0 and an unknown number give an empty list. On the first
  // pass the list still holds the upgrade found above, so it must have been cleared.
  for (uint16_t Id : {Uncolonised, uint16_t{0}, uint16_t{999}}) {
    Subject.List_Facility_Upgrades(Upgrades, Id);
    EXPECT_EQ(Upgrades.Count(), 0) << Id;
  }
  Reset_Space_Object_List();
}

TEST_F(Research, StreamRoundTripsAndKeepsExtraLevels) {
  // The flags, the unique area and the priority are set away from their defaults, so a field that
  // is lost on the way changes the result.
  Subject.Repeat_Projects = true;
  Subject.Divide_Points_Evenly = false;
  Subject.Add_Unique_Area(9);
  Subject.Set_Tech_Level(Physics, 3);
  Subject.Add_To_Queue(Lasers);
  Subject.Add_To_Queue(Ruins);
  Subject.Set_Queue_Priority(2, 3);
  const std::vector<uint8_t> First = Research_Bytes(Subject);

  TEmpire_Research Copy(nullptr);
  Read(Copy, First);
  EXPECT_EQ(Research_Bytes(Copy), First);
  EXPECT_TRUE(Copy.Repeat_Projects);
  EXPECT_FALSE(Copy.Divide_Points_Evenly);
  EXPECT_EQ(Copy.Get_Queue_Priority(2), 3);

  TEmpire_Research Assigned(nullptr);
  Assigned.Assign(Subject);
  EXPECT_EQ(Research_Bytes(Assigned), First);

  // More levels in the file than areas in the rules: all are kept.
  Read(Copy, Write_Stream([](TStream_Writer& Writer) {
         // The order of the current format: two flags, the number of unique areas, the number of
         // levels, the levels themselves, and the number of queued projects. The counts of 0 mean
         // that nothing follows for them.
         Write_Boolean(Writer, false);
         Write_Boolean(Writer, true);
         Write_Word(Writer, 0);
         Write_Word(Writer, 8);
         for (uint16_t Level = 1; Level <= 8; ++Level) Write_Word(Writer, Level);
         Write_Word(Writer, 0);
       }));
  // The array grows to the size found in the file, so level 8 can be read although the rules have
  // no such area.
  EXPECT_EQ(Copy.Get_Level_Array_Size(), 8);
  EXPECT_EQ(Copy.Get_Tech_Level(8), 8);

  // Resetting brings back the starting state, in which points are divided evenly.
  Copy.Reset();
  EXPECT_EQ(Copy.Get_Tech_Level(Physics), 0);
  EXPECT_EQ(Copy.Get_Queue_Count(), 0);
  EXPECT_TRUE(Copy.Divide_Points_Evenly);
  EXPECT_EQ(Copy.Get_Unique_Areas().Count(), 0);
}

TEST_F(Research, OldStreamsAndDamagedQueues) {
  // Before "0.27": no queue count, always 4 entries; before "0.35" no
  // divide flag; before "0.36" no unique areas; before "0.42" 1000 levels.
  const std::vector<uint8_t> Bytes = Write_Stream([](TStream_Writer& Writer) {
    Write_Boolean(Writer, true);
    // This format has no level count, so exactly 1000 levels must follow the flag.
    for (int32_t Area = 1; Area <= 1000; ++Area) Write_Word(Writer, Area == Physics ? 2 : 0);
    // A queue entry is an area, a priority byte and the points already spent. Area 0 marks a free
    // entry, and here one lies before the projects and one after.
    for (const uint16_t Area : std::vector<uint16_t>{0, Lasers, Ruins, 0}) {
      Write_Word(Writer, Area);
      Write_Byte(Writer, 2);
      Write_Integer(Writer, Area == Lasers ? 40 : 0);
    }
  });
  // The reader picks the format by this global, so it must be set before the bytes are read.
  File_Version = "0.26";
  TEmpire_Research Old(nullptr);
  Read(Old, Bytes);
  EXPECT_TRUE(Old.Divide_Points_Evenly);
  EXPECT_EQ(Old.Get_Tech_Level(Physics), 2);
  // The free first position is closed up.
  EXPECT_EQ(Old.Get_Queue_Count(), 2);
  // Lasers moves from the second entry to position 1 and takes its 40 points with it.
  EXPECT_EQ(Old.Get_Queue_Item(1), Lasers);
  EXPECT_EQ(Old.Get_Queue_Spent(1), 40);

  // A queue of 13 projects is refused and the record stays as it was.
  File_Version = Current_File_Version;
  // One project more than the 12 a queue can hold. The entries are otherwise well formed, so it is
  // the count that makes the read fail.
  const std::vector<uint8_t> Bad = Write_Stream([](TStream_Writer& Writer) {
    Write_Boolean(Writer, false);
    Write_Boolean(Writer, true);
    Write_Word(Writer, 0);
    Write_Word(Writer, 0);
    Write_Word(Writer, 13);
    for (uint16_t Area = 1; Area <= 13; ++Area) {
      Write_Word(Writer, Area);
      Write_Byte(Writer, 2);
      Write_Integer(Writer, 0);
    }
  });
  EXPECT_THROW(Read(Old, Bad), EReadError);
  // The empty level list comes before the queue in the stream. Physics still being at 2 shows that
  // the levels were not replaced before the queue had been accepted.
  EXPECT_EQ(Old.Get_Tech_Level(Physics), 2);
  EXPECT_EQ(Old.Get_Queue_Count(), 2);
}

TEST_F(Research, RequirementsOfAMissingEmpireAreNotMet) {
  // With a count of 0, empire 1 does not exist either. Both numbers are answered with false
  // instead of reaching for an empire.
  Empire_Count = 0;
  EXPECT_FALSE(Research_Meets_Requirements(1, Tech_Areas[Physics].Requirements));
  EXPECT_FALSE(Research_Meets_Requirements(0, Tech_Areas[Physics].Requirements));
}

namespace {

// Research owned by empire 1 of a one-empire game, whose race has trait 1
// (a "Tech Area" trait opening racial area 7).
class Empire_Research : public ::testing::Test {
protected:
  // The trait is put into the table but not given to the race, so racial area 7 is still closed
  // when a test starts. Empires are reset before empire 1 is created, which keeps another test's
  // empire out.
  void SetUp() override {
    auto Trait = std::make_unique<TRacial_Trait>();
    Trait->Number = 1;
    Trait->Trait_Type = 29;
    Trait->Value_1 = 7;
    Racial_Traits.Put_Last(1, std::move(Trait));
    Reset_Empires();
    Empire_Count = 1;
    Empire = &Empires().Create(1);
    Subject = Empire->Research.get();
      Headless_Interface_Log().Clear();
  }
  // Empire and Subject point into the empire list, so they must not be used after this reset.
  void TearDown() override {
    Reset_Empires();
    Racial_Traits.Clear();
  }

  // Replaces the research points in store rather than adding to them.
  void Give_Points(int32_t Points) { Empire->Stored_Amounts[4] = Points; }

  // Joins title, text and the three numbers in the order subject, category, extra, so "3 7 1"
  // means subject 3, category 7 and extra 1.
  std::vector<std::string> Log_Lines() const {
    std::vector<std::string> Lines;
    for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I) {
      const TLog_Entry& Entry = *Empire->Log->Get_Entry(I);
      Lines.push_back(Entry.Title + " | " + Entry.Text + " | " + std::to_string(Entry.Subject_Id) + " " +
                      std::to_string(Entry.Category) + " " + std::to_string(Entry.Extra_Id));
    }
    return Lines;
  }

  TResearch_World World;
  // Both pointers are borrowed from the global empire list. Subject is the research record owned
  // by Empire.
  TEmpire* Empire = nullptr;
  TEmpire_Research* Subject = nullptr;
};

}  // namespace

TEST_F(Empire_Research, EvenSharesAreRoundedHalvesToEvenAndTheRestIsLost) {
  // The high costs keep both projects far from completion, so the shares are neither capped nor
  // cleared.
  Tech_Areas[Physics].Level_Cost = 100000;
  Tech_Areas[Ruins].Level_Cost = 100000;
  Subject->Add_To_Queue(Physics);
  Subject->Add_To_Queue(Ruins);
  Give_Points(1001);
  // Half of 1001 is 500.5, which rounds to the even 500. The two shares make 1000, and the odd
  // point goes when the store is emptied.
  EXPECT_EQ(Subject->Get_Points_For_Position(1), 500);
  EXPECT_EQ(Subject->Get_Points_For_Position(2), 500);
  TResearch_Advances Advances;
  Subject->Spend_Research_Points(Advances);
  EXPECT_EQ(Subject->Get_Queue_Spent(1), 500);
  EXPECT_EQ(Subject->Get_Queue_Spent(2), 500);
  EXPECT_EQ(Empire->Stored_Amounts[4], 0);
  EXPECT_EQ(Advances.Raised.Count(), 0);
}

TEST_F(Empire_Research, QueueOrderFillsEachProjectThenFlowsOn) {
  Subject->Divide_Points_Evenly = false;
  Tech_Areas[Physics].Level_Cost = 100000;
  Tech_Areas[Lasers].Level_Cost = 100000;
  Subject->Add_To_Queue(Physics);
  Subject->Add_To_Queue(Lasers);
  Subject->Add_To_Queue(Ruins);
  // Physics level 1 costs 100000 (option 2: larger of linear and half square).
  Give_Points(99700);
  // This first round goes entirely to Physics and leaves it at 99700, which is 300 short of the
  // level.
  TResearch_Advances None;
  Subject->Spend_Research_Points(None);
  Give_Points(1000);
  // Physics takes the 300 it lacks, the other 700 flow on to Lasers, and nothing is left for
  // Ruins.
  EXPECT_EQ(Subject->Get_Points_For_Position(1), 300);
  EXPECT_EQ(Subject->Get_Points_For_Position(2), 700);
  EXPECT_EQ(Subject->Get_Points_For_Position(3), 0);
  EXPECT_DOUBLE_EQ(Subject->Get_Point_Percent(1), 30);
  // The missing 300 points arrive in one turn, and a turn is a tenth of a year. The progress of
  // 99.7 percent is cut to 99, so it does not read as complete too early.
  EXPECT_EQ(Subject->Get_Time_To_Complete_Text(1), "0.1 years");
  EXPECT_EQ(Subject->Get_Progress_Percent(1), 99);
  // Ruins (level 1 costs 100) is cheap: with points left it takes only that.
  Give_Points(200000);
  // After 300 for Physics and 100000 for Lasers there are 99700 points left, of which Ruins takes
  // the 100 it can use.
  EXPECT_EQ(Subject->Get_Points_For_Position(2), 100000);
  EXPECT_EQ(Subject->Get_Points_For_Position(3), 100);
}

TEST_F(Empire_Research, CompletedProjectsAdvanceRequeueAndReport) {
  Subject->Repeat_Projects = true;
  // The high cost keeps Lasers unfinished, so just Physics completes in this round.
  Tech_Areas[Lasers].Level_Cost = 1000000;
  Subject->Add_To_Queue(Physics);
  Subject->Add_To_Queue(Lasers);
  Give_Points(1000);
  TResearch_Advances Advances;
  // Completed projects leave before the spending so that they take no share, and the log comes
  // last because it reports what the spending put into Advances.
  Subject->Remove_Completed_From_Queue();
  Subject->Spend_Research_Points(Advances);
  Subject->Log_Tech_Advances(Advances, true);

  EXPECT_EQ(Subject->Get_Tech_Level(Physics), 1);
  // The even split gives 500 to each. Physics needs 100 and goes to the end of the queue with
  // nothing spent, so its surplus of 400 is not carried over. Lasers moves up and keeps its 500.
  EXPECT_EQ(Subject->Get_Queue_Item(1), Lasers);
  EXPECT_EQ(Subject->Get_Queue_Spent(1), 500);
  EXPECT_EQ(Subject->Get_Queue_Item(2), Physics);
  EXPECT_EQ(Subject->Get_Queue_Priority(2), 2);
  EXPECT_EQ(Subject->Get_Queue_Spent(2), 0);
  EXPECT_EQ(Log_Lines(), (std::vector<std::string>{
                             "New Tech Level | Technology Minister: We have achieved Tech Level 1 in Physics, sire. | 3 7 1",
                             "Miner I discovered |  | 1 30 0",
                         }));

  // At its maximum the project is dropped, not requeued; an empty queue is
  // reported.
  Empire->Log->Clear();
  Subject->Set_Tech_Level(Physics, 4);
  // This removes Lasers, so that Physics is the only project and receives all the points.
  Subject->Remove_Queue_Item(1);
  Give_Points(1250);  // level 5: half of 100 x 25
  TResearch_Advances Last;
  Subject->Spend_Research_Points(Last);
  Subject->Log_Tech_Advances(Last, true);
  EXPECT_EQ(Subject->Get_Tech_Level(Physics), 5);
  // Repeat_Projects is still on, but Physics has reached its maximum of 5 and cannot be queued
  // again.
  EXPECT_EQ(Subject->Get_Queue_Count(), 0);
  // Stops the test if the count is wrong, because the next check reads the second line.
  ASSERT_EQ(Log_Lines().size(), 2u);
  EXPECT_EQ(Log_Lines()[1],
            "All Projects Completed | Technology Minister: We have completed all of our research projects. Please "
            "specify new ones, sire. | 4 7 0");
}

TEST_F(Empire_Research, NewAreasRaceAreasAndSurfaces) {
  // The race's "Tech Area" trait opens racial area 7 only once it is chosen.
  EXPECT_FALSE(Subject->Is_Area_Available(Psionics));
  // The trait was already in the table. Choosing it is what opens Psionics.
  Empire->Race_Traits->Add_Trait(1);
  EXPECT_TRUE(Subject->Is_Area_Available(Psionics));

  Subject->Set_Tech_Level(Physics, 1);
  TResearch_Advances Advances;
  // Going from Physics 1 to 2 meets the requirement of Lasers, which is why the log below names it
  // as a new area with its number 2 as the extra value.
  Subject->Advance_Area(Advances, Physics);
  // The queue is empty here too, but with false the log does not end with the message about
  // completed projects, so the last line is the new area.
  Subject->Log_Tech_Advances(Advances, false);
  EXPECT_EQ(Log_Lines().back(),
            "New Tech Area Discovered | Technology Minister: Our recent advances have uncovered the technology area "
            "of Lasers, sire. | 4 7 2");
  // The colony pod colonises rock and gas once Physics 2 is reached.
  EXPECT_TRUE(Empire->Colonizable_Surfaces[1]);
  EXPECT_FALSE(Empire->Colonizable_Surfaces[2]);
  EXPECT_TRUE(Empire->Colonizable_Surfaces[3]);

  EXPECT_TRUE(Research_Meets_Requirements(1, Tech_Areas[Lasers].Requirements));
  // Empire 2 lies beyond the count of 1, so the answer is false although empire 1 meets the same
  // requirement.
  EXPECT_FALSE(Research_Meets_Requirements(2, Tech_Areas[Lasers].Requirements));
}
