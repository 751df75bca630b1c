/*
 * Checks a list whose entries each hold a facility, how many are built and how many of those are
 * damaged, from adding and merging to upgrades, combat damage, streams and scrapping. Tests fill
 * the list with Fill_Storage, act on it and read it back with Entries_Of, so an expectation fixes
 * the order of entries as well as their numbers. Entry positions count from 1, and a second
 * numbering counts single facilities across all entries, the damaged ones first within each. The
 * research world supplies the facilities, and the scrapping fixture adds an empire whose stored
 * amounts receive the refunds.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "empires/FacilityStorageList.h"
#include "empires/ResearchWorld.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/UnitsWorld.h"

namespace {

// Facilities of the research world: 1 Miner I, 2 Miner II, 3 Port
// (spaceport), 4 Depot (supply generation), 5 Miner III.
enum : uint16_t { Miner_I = 1, Miner_II = 2, Port = 3, Depot = 4, Miner_III = 5 };

// (facility, count, damaged) per entry.
using TEntries = std::vector<std::tuple<uint16_t, int, int>>;

// Reports entries exactly as they stand, including empty and repeated ones, so a missing merge is
// visible.
TEntries Entries_Of(const TFacility_Storage_List& List) {
  TEntries Entries;
  for (int32_t P = 1; P <= List.Get_Count(); ++P) {
    const TFacility_Storage& Entry = *List.Get_Item(P);
    Entries.emplace_back(Entry.Get_Facility_Id(), Entry.Get_Count(), Entry.Get_Damaged());
  }
  return Entries;
}

// Appends raw entries without clearing or merging, unlike Add_Facilities. That is how tests get
// repeated kinds and zero counts. The numbers are narrowed to a byte, so they have to stay within
// 255.
void Fill_Storage(TFacility_Storage_List& List, const TEntries& Entries) {
  for (const auto& [Id, Count, Damaged] : Entries)
    List.Add_Copy(TFacility_Storage(Id, static_cast<uint8_t>(Count), static_cast<uint8_t>(Damaged)));
}

std::vector<uint8_t> Written(const TFacility_Storage_List& List) {
  return Write_Stream([&](TStream_Writer& Writer) { EXPECT_TRUE(List.Write_To_Stream(Writer)); });
}

class Facility_List : public ::testing::Test {
protected:
  // World is declared before List, so it is built first and destroyed last, and the facilities
  // exist for the whole life of the list.
  TResearch_World World;
  TFacility_Storage_List List;
};

}  // namespace

TEST_F(Facility_List, AddingRemovingAndNormalizing) {
  List.Add_Facilities(Miner_I, 2);
  List.Add_Facilities(Port, 1);
  // More of a kind already listed joins its entry, 2 + 3 = 5, and keeps that entry's place ahead
  // of the port.
  List.Add_Facilities(Miner_I, 3);
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 5, 0}, {Port, 1, 0}}));
  EXPECT_EQ(List.Get_Text(), "5 x Miner I, 1 x Port");

  List.Remove_Facility(2, 1);  // the last one of its kind: the entry goes
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 5, 0}}));
  List.Remove_Facility(1, 1);
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 4, 0}}));

  List.Clear();
  EXPECT_EQ(List.Get_Text(), "None");
  Fill_Storage(List, {{Miner_I, 2, 1}, {Port, 0, 0}, {Depot, 1, 0}, {Miner_I, 3, 1}, {Depot, 1, 1}});
  // Entries of one kind merge into the first of them, with damaged counts added as well: 2 and 3
  // miners with 1 damaged each become 5 with 2. The empty port entry is dropped.
  List.Normalize();
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 5, 2}, {Depot, 2, 1}}));
  EXPECT_EQ(List.Get_Total_Count(), 7);
  EXPECT_EQ(List.Get_Damaged_Count(), 3);
  EXPECT_EQ(List.Get_Intact_Count(), 4);
}

TEST_F(Facility_List, DamagedCountsNeverExceedCounts) {
  TFacility_Storage Entry(Miner_I, 3, 3);
  // Lowering the count pulls the damaged count down with it, from 3 to 1; setting 9 damaged is
  // held at the count in the same way.
  Entry.Set_Count(1);
  EXPECT_EQ(Entry.Get_Damaged(), 1);
  Entry.Set_Damaged(9);
  EXPECT_EQ(Entry.Get_Damaged(), 1);

  Fill_Storage(List, {{Miner_I, 3, 3}});
  List.Remove_Facility(1, 1);
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 2, 2}}));

  // A file whose entry claims more damaged than built is read held.
  const std::vector<uint8_t> Bytes = Write_Stream([](TStream_Writer& Writer) {
    // The stream holds the number of entries as a word, then for each entry the facility as a word
    // and the count and damaged count as bytes. Here 7 damaged of 2 built is read as 2.
    Write_Word(Writer, 1);
    Write_Word(Writer, Port);
    Write_Byte(Writer, 2);
    Write_Byte(Writer, 7);
  });
  Read_Stream(Bytes, [&](TStream_Reader& Reader) { EXPECT_TRUE(List.Read_From_Stream(Reader)); });
  EXPECT_EQ(Entries_Of(List), (TEntries{{Port, 2, 2}}));
}

TEST_F(Facility_List, NumberingAcrossEntries) {
  // The empty port takes no number, so the miners are 1 and 2 and the depots 3 to 5, with 3 and 4
  // damaged.
  Fill_Storage(List, {{Miner_I, 2, 1}, {Port, 0, 0}, {Depot, 3, 2}});
  const std::vector<std::pair<uint16_t, bool>> Expected = {
      {Miner_I, true}, {Miner_I, false}, {Depot, true}, {Depot, true}, {Depot, false}};
  for (int32_t N = 1; N <= 5; ++N) {
    EXPECT_EQ(List.Get_Facility_At(N), Expected[static_cast<size_t>(N - 1)].first) << N;
    EXPECT_EQ(List.Is_Damaged_At(N), Expected[static_cast<size_t>(N - 1)].second) << N;
  }
  // Numbers past the end and below 1 both give facility 0.
  EXPECT_EQ(List.Get_Facility_At(6), 0);
  EXPECT_EQ(List.Get_Facility_At(0), 0);
}

TEST_F(Facility_List, UpgradesFollowTheNumberingOfDamagedFacilities) {
  struct TCase {
    TEntries Before;
    int32_t N;
    TEntries After;
  };
  const TCase Cases[] = {
      {{{Miner_I, 5, 0}}, 2, {{Miner_III, 2, 0}, {Miner_I, 3, 0}}},
      // The damaged ones are the first: the upgraded part takes them.
      {{{Miner_I, 5, 3}}, 2, {{Miner_III, 2, 2}, {Miner_I, 3, 1}}},
      {{{Miner_I, 5, 1}}, 2, {{Miner_III, 2, 1}, {Miner_I, 3, 0}}},
      // The rest joins the last entry of the old kind.
      {{{Miner_I, 2, 1}, {Port, 1, 0}, {Miner_I, 1, 0}}, 1, {{Miner_III, 1, 1}, {Port, 1, 0}, {Miner_I, 2, 0}}},
      // Every lower version of the family, in entry order, while N lasts.
      {{{Miner_I, 1, 0}, {Miner_II, 3, 0}, {Port, 1, 0}}, 3, {{Miner_III, 1, 0}, {Miner_III, 2, 0}, {Port, 1, 0},
                                                             {Miner_II, 1, 0}}},
  };
  for (const TCase& Case : Cases) {
    List.Clear();
    Fill_Storage(List, Case.Before);
    List.Upgrade_Facilities(Miner_III, Case.N);
    EXPECT_EQ(Entries_Of(List), Case.After) << "upgrading " << Case.N;
  }
  List.Clear();
  Fill_Storage(List, {{Miner_I, 1, 0}, {Miner_II, 3, 0}, {Miner_III, 1, 0}, {Port, 2, 0}});
  EXPECT_EQ(List.Count_Upgradable(Miner_III), 4);
  EXPECT_EQ(List.Count_Upgradable(Miner_II), 1);
  EXPECT_EQ(List.Count_Upgradable(Port), 0);
}

TEST_F(Facility_List, CombatDamageAndLosses) {
  Fill_Storage(List, {{Miner_I, 5, 0}, {Port, 1, 0}});
  // Spaceports only, on a planet whose spaceport is already damaged: nothing.
  List.Get_Item(2)->Set_Damaged(1);
  EXPECT_FALSE(List.Damage_Facilities(14, 3));
  EXPECT_EQ(List.Get_Damaged_Count(), 1);
  // Resupply depots only, with none on the planet: nothing.
  EXPECT_FALSE(List.Damage_Facilities(13, 3));
  EXPECT_EQ(List.Get_Damaged_Count(), 1);

  Random_State = 12345;
  // The port is already damaged and a hit takes an intact facility, so both hits must land on the
  // miners whatever the random draw: 1 + 2 = 3 damaged.
  EXPECT_FALSE(List.Damage_Facilities(1, 2));
  EXPECT_EQ(List.Get_Damaged_Count(), 3);
  EXPECT_EQ(std::get<2>(Entries_Of(List)[0]), 2);
  // More hits than facilities: every facility ends damaged, none twice.
  EXPECT_TRUE(List.Damage_Facilities(1, 50));
  EXPECT_EQ(List.Get_Damaged_Count(), 6);

  List.Clear();
  Fill_Storage(List, {{Miner_I, 5, 2}, {Port, 1, 1}, {Depot, 2, 0}});
  // Entries shrink by their damaged count, 5 - 2 = 3 miners, and the port entry goes because
  // nothing intact is left in it.
  List.Remove_Damaged();
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 3, 0}, {Depot, 2, 0}}));
}

TEST_F(Facility_List, AbilitiesCountEveryBuiltFacility) {
  Fill_Storage(List, {{Miner_I, 3, 1}, {Port, 1, 0}, {99, 2, 0}});
  // Three miners and one port give one ability each, the damaged miner included. Facility 99 is
  // not in the table and adds none, so position 5 throws.
  EXPECT_EQ(List.Get_Abilities().Get_Count(), 4);
  TAbility_Record Record;
  List.Get_Abilities().Get_Ability(3, Record);
  EXPECT_EQ(Record.Ability_Type, 12);
  List.Get_Abilities().Get_Ability(4, Record);
  EXPECT_EQ(Record.Ability_Type, 17);
  EXPECT_THROW(List.Get_Abilities().Get_Ability(5, Record), EAbilities_Range_Error);
  // Three of one family stack to one in a stacked total, add up in a plain one.
  EXPECT_EQ(List.Get_Generation(1), 2400);
  EXPECT_EQ(List.Get_Abilities().Get_Ability_Total_Stacked(12, 1), 800);
  EXPECT_TRUE(List.Has_Spaceport());
  EXPECT_FALSE(List.Has_Supply_Generation());
  TFacility_Ability_Counts Counts{};
  List.Count_By_Ability(Counts);
  EXPECT_EQ(Counts[12], 3);
  EXPECT_EQ(Counts[17], 1);
}

TEST_F(Facility_List, StreamRoundTripsAndRefusesTooManyEntries) {
  Fill_Storage(List, {{Miner_I, 5, 2}, {Port, 1, 0}, {0, 0, 0}});
  const std::vector<uint8_t> First = Written(List);
  TFacility_Storage_List Copy;
  Read_Stream(First, [&](TStream_Reader& Reader) {
    EXPECT_TRUE(Copy.Read_From_Stream(Reader));
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  });
  // The entry with facility 0 and count 0 has to survive as well: neither writing nor reading
  // tidies the list.
  EXPECT_EQ(Written(Copy), First);
  TFacility_Storage_List Assigned;
  Assigned.Assign(List);
  EXPECT_EQ(Written(Assigned), First);

  const std::vector<uint8_t> Bad = Write_Stream([](TStream_Writer& Writer) {
    // All 256 entries follow in full and are well formed, so the refusal comes from their number
    // and not from a stream that ends early.
    Write_Word(Writer, 256);
    for (int32_t I = 0; I < 256; ++I) {
      Write_Word(Writer, Port);
      Write_Byte(Writer, 1);
      Write_Byte(Writer, 0);
    }
  });
  EXPECT_THROW(Read_Stream(Bad, [&](TStream_Reader& Reader) { Copy.Read_From_Stream(Reader); }), EReadError);
  // The refused read leaves the list as it was before.
  EXPECT_EQ(Written(Copy), First);
}

namespace {

// Scrapping pays empire 1; facilities cost 1000 minerals, 301 organics and
// 2000000000 radioactives each.
class Facility_Scrapping : public Facility_List {
protected:
  void SetUp() override {
    Reset_Empires();
    Empire_Count = 1;
    Empire = &Empires().Create(1);
  }
  void TearDown() override { Reset_Empires(); }
  // Returns minerals, organics and radioactives, stored at indexes 1 to 3, so element 0 of the
  // result is minerals.
  std::vector<int32_t> Stored() const {
    return {Empire->Stored_Amounts[1], Empire->Stored_Amounts[2], Empire->Stored_Amounts[3]};
  }
  TEmpire* Empire = nullptr;
};

}  // namespace

TEST_F(Facility_Scrapping, RefundsAreRoundedAndHeldWithin32Bits) {
  Fill_Storage(List, {{Miner_I, 2, 0}});
  // Scraps one facility of entry 1 for empire 1 at 50 percent, so 1000 minerals pay back 500.
  List.Scrap_Facility(1, 1, 50);
  // 301 x 50 / 100 = 150.5: halves go to even.
  EXPECT_EQ(Stored(), (std::vector<int32_t>{500, 150, 1000000000}));
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 1, 0}}));
  // 2000000000 x 150 / 100 does not fit 32 bits: held at the top.
  List.Scrap_Facility(1, 1, 150);
  EXPECT_EQ(Stored()[2], 2147483647);
  EXPECT_EQ(List.Get_Count(), 0);
}

TEST_F(Facility_Scrapping, PositionsKindsAndAll) {
  // Entry 2 holds one facility: scrapping it moves entry 3 up to 2.
  Fill_Storage(List, {{Miner_I, 2, 0}, {Port, 1, 0}, {Depot, 2, 0}});
  TWordList Positions;
  Positions.Add(2);
  Positions.Add(3);
  // Both positions mean the list as it stood before the call: the port at 2 goes, and so does one
  // of the two depots at 3. The refund is 0 percent, so the empire's amounts stay at zero for the
  // next step.
  List.Scrap_Facilities(Positions, 1, 0);
  EXPECT_EQ(Entries_Of(List), (TEntries{{Miner_I, 2, 0}, {Depot, 1, 0}}));

  List.Clear();
  Fill_Storage(List, {{Miner_I, 2, 0}, {Port, 1, 0}, {Miner_I, 1, 0}, {Depot, 1, 0}});
  TWordList Kinds;
  Kinds.Add(Miner_I);
  Kinds.Add(Depot);
  // Every entry of a named kind goes, both miner entries included. That is four facilities at 10
  // percent of 1000 minerals each, 400 in all.
  List.Scrap_Kinds(Kinds, 1, 10);
  EXPECT_EQ(Entries_Of(List), (TEntries{{Port, 1, 0}}));
  EXPECT_EQ(Stored()[0], 400);

  // An entry of a facility the table does not know still leaves.
  Fill_Storage(List, {{99, 2, 0}, {Depot, 1, 0}});
  // The port left from the step above is still listed, so port and depot pay 1000 each on top of
  // the 400, and facility 99 pays nothing: 2400.
  List.Scrap_All(1, 100);
  EXPECT_EQ(List.Get_Count(), 0);
  EXPECT_EQ(Stored()[0], 2400);
}
