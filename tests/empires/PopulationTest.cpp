/*
 * Checks TPopulation as an ordered list of race and amount entries: how amounts merge, shrink,
 * grow, move between two populations, turn into mass and defenders, and pass through a stream. The
 * fixture swaps in fresh game settings and the current file version before each test and puts the
 * saved globals back afterwards, so tests may change them freely. Fill builds a population from
 * pairs and Races_Of reads it back as pairs, which lets one comparison cover races, amounts and
 * entry order together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "empires/Population.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"

namespace {

using TRaces = std::vector<std::pair<uint8_t, int32_t>>;

// Entries are numbered from 1. The pairs keep the entry order, so two populations with equal
// amounts in a different order compare as unequal.
TRaces Races_Of(const TPopulation& Population) {
  TRaces Races;
  for (int32_t I = 1; I <= Population.Get_Race_Count(); ++I)
    Races.emplace_back(Population.Get_Race(I), Population.Get_Amount(I));
  return Races;
}

// Goes through Add, so a pair with amount 0 leaves no entry and a repeated race is merged, not
// stored twice.
void Fill(TPopulation& Population, const TRaces& Races) {
  for (const auto& [Race, Amount] : Races) Population.Add(Race, Amount);
}

class Population : public ::testing::Test {
protected:
  // The global settings are moved aside, not copied, and a new object takes their place. A test
  // that lowers File_Version or changes a setting therefore works on values that TearDown
  // replaces.
  void SetUp() override {
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Saved_Version = File_Version;
    Saved_Empire_Count = Empire_Count;
    File_Version = Current_File_Version;
  }
  // GoogleTest calls this after a failed assertion as well, so empires, settings and version do
  // not leak into the next test.
  void TearDown() override {
    Reset_Empires();
    Game_Settings = std::move(Saved_Settings);
    File_Version = Saved_Version;
    Empire_Count = Saved_Empire_Count;
  }
  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::string Saved_Version;
  uint8_t Saved_Empire_Count = 0;
  TPopulation Subject;
};

}  // namespace

// Amounts of 0 and below add no entry. For race 1, 20000 + 50000 = 70000 is cut to 60000, while
// race 2 arrives with 70000 in one step and keeps it, which also makes it the majority.
TEST_F(Population, AddingMergesAndCapsOnlyMerges) {
  Subject.Add(1, 0);
  Subject.Add(1, -5);
  EXPECT_EQ(Subject.Get_Race_Count(), 0);
  Subject.Add(1, 20000);
  Subject.Add(2, 70000);  // a new entry may hold more than the cap
  Subject.Add(1, 50000);
  EXPECT_EQ(Races_Of(Subject), (TRaces{{1, 60000}, {2, 70000}}));
  EXPECT_EQ(Subject.Get_Race_Amount(2), 70000);
  EXPECT_EQ(Subject.Get_Majority_Race(), 2);
}

// An empty population answers race 0. With 40 against 40 the earlier entry wins.
TEST_F(Population, MajorityGoesToTheFirstOfEqualEntries) {
  EXPECT_EQ(Subject.Get_Majority_Race(), 0);
  Fill(Subject, {{3, 40}, {5, 40}});
  EXPECT_EQ(Subject.Get_Majority_Race(), 3);
}

// Taking 25 uses up the 10 of race 1 and 15 of the 20 of race 2, leaving 5. Asking for more than
// is there empties the list without an error.
TEST_F(Population, RemovingTakesInOrderAndDropsEmptyEntries) {
  Fill(Subject, {{1, 10}, {2, 20}, {3, 30}});
  Subject.Remove_Amount(25);
  EXPECT_EQ(Races_Of(Subject), (TRaces{{2, 5}, {3, 30}}));
  // Positions have moved up since entry 1 was dropped, so position 2 is now race 3, which falls
  // from 30 to 20. Position 9 does not exist and changes nothing.
  Subject.Remove_At(2, 10);
  Subject.Remove_At(9, 10);
  EXPECT_EQ(Races_Of(Subject), (TRaces{{2, 5}, {3, 20}}));
  Subject.Remove_Amount(1000);
  EXPECT_EQ(Subject.Get_Race_Count(), 0);
}

// Room is the number of people that may still be added. At 5 percent race 1 wants 5; with room for
// 3 it gets those 3, and race 2 misses even its minimum of 1.
TEST_F(Population, Growth) {
  struct TCase {
    TRaces Before;
    int32_t Room;
    double Rate;
    TRaces After;
  };
  const TCase Cases[] = {
      {{{1, 100}, {2, 10}}, 1000, 0.05, {{1, 105}, {2, 11}}},  // 0.5 rounds to even 0, then at least 1
      {{{1, 100}, {2, 10}}, 3, 0.05, {{1, 103}, {2, 10}}},     // the earlier entry takes the room
      {{{1, 100}}, 0, 0.05, {{1, 100}}},
      {{{1, 100}}, 1000, 0, {{1, 100}}},
  };
  for (const TCase& Case : Cases) {
    TPopulation Grown;
    Fill(Grown, Case.Before);
    Grown.Grow(Case.Room, Case.Rate);
    EXPECT_EQ(Races_Of(Grown), Case.After) << "room " << Case.Room << " rate " << Case.Rate;
  }
}

// The limit applies to the whole population, not to the one race: 60 + 30 leaves 10 places under a
// limit of 100, so race 2 gets 10 of the 50 asked for.
TEST_F(Population, AddingToRacesUpToALimit) {
  Subject.Add_To_Race(10, 1000, 1);  // empty: nothing
  EXPECT_EQ(Subject.Get_Race_Count(), 0);
  Fill(Subject, {{1, 60}, {2, 30}});
  Subject.Add_To_Race(50, 100, 2);  // only 10 left under the limit
  EXPECT_EQ(Races_Of(Subject), (TRaces{{1, 60}, {2, 40}}));
  Subject.Add_To_Race(50, 100, 1);  // at the limit
  Subject.Add_To_Race(50, 1000, 7);  // no such race: no new entry
  Subject.Add_To_Race(50, 1000, 0);
  EXPECT_EQ(Races_Of(Subject), (TRaces{{1, 60}, {2, 40}}));

  // Shares of 30 by 60:40 are 18 and 12; the second is cut by the limit.
  Subject.Add_Proportionally(30, 125);
  // The total was 100, so a limit of 125 leaves 25 places. Race 1 takes its full 18, and race 2
  // gets the remaining 7 in place of 12.
  EXPECT_EQ(Races_Of(Subject), (TRaces{{1, 78}, {2, 47}}));
}

// A limit of 0 means no limit and position 0 means entries in order. Position 2 takes from that
// entry alone, so 10 move although 15 were asked for. Keep_One holds back one person of the whole
// source: of 20 people 19 move, and a single person stays, which returns false.
TEST_F(Population, TransfersWithLimitsAndOnePersonKept) {
  struct TCase {
    TRaces Source;
    int32_t Limit, Amount, Position;
    bool Keep_One, Moved;
    TRaces Source_After, Here_After;
  };
  const TCase Cases[] = {
      {{{1, 10}, {2, 10}}, 0, 15, 0, false, true, {{2, 5}}, {{1, 10}, {2, 5}}},
      {{{1, 10}, {2, 10}}, 4, 15, 0, false, true, {{1, 6}, {2, 10}}, {{1, 4}}},
      {{{1, 10}, {2, 10}}, 0, 15, 2, false, true, {{1, 10}}, {{2, 10}}},
      {{{1, 10}, {2, 10}}, 0, 50, 0, true, true, {{2, 1}}, {{1, 10}, {2, 9}}},
      {{{1, 1}}, 0, 5, 0, true, false, {{1, 1}}, {}},
      {{{1, 10}}, 0, 5, 3, false, false, {{1, 10}}, {}},
  };
  for (const TCase& Case : Cases) {
    TPopulation Source, Here;
    Fill(Source, Case.Source);
    EXPECT_EQ(Here.Transfer_From(Source, Case.Limit, Case.Amount, Case.Position, Case.Keep_One), Case.Moved);
    EXPECT_EQ(Races_Of(Source), Case.Source_After);
    EXPECT_EQ(Races_Of(Here), Case.Here_After);
  }
  // People moved into an entry that passes 60000 are lost.
  TPopulation Source, Here;
  // Here has 10000 places left below the cap, so 20000 of the 30000 vanish, yet the source gives
  // up all of its people.
  Fill(Source, {{1, 30000}});
  Fill(Here, {{1, 50000}});
  EXPECT_TRUE(Here.Transfer_From(Source, 0, 30000, 0, false));
  EXPECT_EQ(Races_Of(Here), (TRaces{{1, 60000}}));
  EXPECT_EQ(Source.Get_Race_Count(), 0);
}

// Two billion people at mass 5 make ten billion, beyond 32 bits, so both the total and the single
// entry stop at 2147483647.
TEST_F(Population, MassAndDefendersDoNotWrap) {
  Game_Settings->Population_Mass = 5;
  Subject.Add(1, 2000000000);
  Subject.Add(2, 2000000000);
  EXPECT_EQ(Subject.Get_Mass(), 2147483647);
  EXPECT_EQ(Subject.Get_Entry_Mass(1), 2147483647);

  TPopulation Small;
  // 25 + 9 = 34 people at mass 5 give 170.
  Fill(Small, {{1, 25}, {2, 9}});
  EXPECT_EQ(Small.Get_Mass(), 170);
  Game_Settings->Defending_Units_Per_Population = 0;
  EXPECT_EQ(Small.Get_Defender_Count(), 0);
  Game_Settings->Defending_Units_Per_Population = 10;
  // The result fits dividing entry by entry: 25 / 10 = 2 and 9 / 10 = 0. Dividing the sum of 34
  // would give 3. A setting of 0 yields no defenders.
  EXPECT_EQ(Small.Get_Defender_Count(), 2);
  Game_Settings->Defending_Units_Per_Population = 1;
  // Four billion defenders are capped at 65535, the largest 16-bit value.
  EXPECT_EQ(Subject.Get_Defender_Count(), 65535);
}

// A race number is also the number of the empire it belongs to. With two empires, race 9 has none
// and shows the plain name.
TEST_F(Population, RaceNamesBreathingAndSharedRaces) {
  Empire_Count = 2;
  Empires().Create(1).Set_Race("Ketari");
  Empires()[1]->Set_Atmosphere(3);
  Empires().Create(2).Set_Atmosphere(4);
  Fill(Subject, {{1, 10}, {9, 5}});
  EXPECT_EQ(Subject.Get_Entry_Name(1), "Ketari Population");
  EXPECT_EQ(Subject.Get_Entry_Name(2), "Population");
  // Race 9 has no empire and is not asked.
  EXPECT_TRUE(Subject.Can_All_Breathe(3));
  EXPECT_FALSE(Subject.Can_All_Breathe(4));
  // Race 2 breathes atmosphere 4, so one person of it is enough to turn the answer for 3 to false.
  Subject.Add(2, 1);
  EXPECT_FALSE(Subject.Can_All_Breathe(3));
  EXPECT_FALSE(TPopulation().Can_All_Breathe(3));

  TPopulation Other;
  EXPECT_FALSE(Subject.Shares_Race_With(Other));
  Other.Add(9, 1);
  EXPECT_TRUE(Subject.Shares_Race_With(Other));
}

// The 70000 does not fit a 16-bit word, so the round trip also proves that the current format
// stores wider amounts.
TEST_F(Population, StreamsRoundTripAndOldFilesMerge) {
  Fill(Subject, {{1, 70000}, {4, 12}});
  const std::vector<uint8_t> First =
      Write_Stream([&](TStream_Writer& Writer) { EXPECT_TRUE(Subject.Write_To_Stream(Writer)); });
  TPopulation Copy;
  Read_Stream(First, [&](TStream_Reader& Reader) { EXPECT_TRUE(Copy.Read_From_Stream(Reader)); });
  EXPECT_EQ(Races_Of(Copy), Races_Of(Subject));
  EXPECT_EQ(Write_Stream([&](TStream_Writer& Writer) { Copy.Write_To_Stream(Writer); }), First);

  // Before "0.65" amounts are words; repeated races merge on reading.
  File_Version = "0.64";
  // Lays out the old format by hand: a word for the entry count, then a byte for the race and a
  // word for the amount of each entry.
  const std::vector<uint8_t> Old = Write_Stream([](TStream_Writer& Writer) {
    Write_Word(Writer, 3);
    for (const auto& [Race, Amount] : TRaces{{2, 40000}, {3, 0}, {2, 30000}}) {
      Write_Byte(Writer, Race);
      Write_Word(Writer, static_cast<uint16_t>(Amount));
    }
  });
  // Copy still holds races 1 and 4 from the first read, and reading replaces them. The two entries
  // of race 2 add up to 70000 and are cut to 60000, and the entry with amount 0 disappears.
  Read_Stream(Old, [&](TStream_Reader& Reader) { EXPECT_TRUE(Copy.Read_From_Stream(Reader)); });
  EXPECT_EQ(Races_Of(Copy), (TRaces{{2, 60000}}));
}
