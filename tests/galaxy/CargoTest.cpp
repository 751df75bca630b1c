/*
 * Checks a cargo hold that carries people, kept as amounts per race, and an optional list of unit
 * entries, kept as design and quantity. Tests fill holds through Fill, run one operation, and read
 * both halves back as plain pairs for comparison. Most of them turn on the same points: people are
 * handled before units, items are numbered with races first and unit entries after, and having no
 * unit list differs from having an empty one. The designs and their statistics come from the
 * fixture's World, while rules such as the mass of people come from the global Game_Settings,
 * which some tests change midway.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitsWorld.h"

namespace {

using TRaces = std::vector<std::pair<uint8_t, int32_t>>;
using TEntries = std::vector<std::pair<uint16_t, uint16_t>>;

class Cargo : public ::testing::Test {
protected:
  TUnits_World World;

  // Goes through the normal adding calls, so the order of the arguments becomes the order of races
  // and unit entries, and with it the item numbers.
  static void Fill(TCargo& Cargo, const TRaces& Races, const TEntries& Entries) {
    for (const auto& [Race, Amount] : Races) Cargo.Get_Population().Add(Race, Amount);
    for (const auto& [Design, Quantity] : Entries) Cargo.Add_Units(Design, Quantity);
  }

  static TRaces Races_Of(const TPopulation& Population) {
    TRaces Result;
    for (int32_t I = 1; I <= Population.Get_Race_Count(); ++I)
      Result.emplace_back(Population.Get_Race(I), Population.Get_Amount(I));
    return Result;
  }

  static TEntries Entries_Of(const TCargo& Cargo) {
    TEntries Result;
    // The unit list may not exist, so it is asked for before Get_Units() is used. A missing list
    // and an empty one both come back as no entries; tests that care about the difference check
    // Has_Units as well.
    if (!Cargo.Has_Units()) return Result;
    for (int32_t I = 1; I <= Cargo.Get_Units()->Count(); ++I) {
      const TUnit& Unit = *Cargo.Get_Units()->Get_Unit(I);
      Result.emplace_back(Unit.Get_Design_Id(), Unit.Get_Quantity());
    }
    return Result;
  }

  static TWordList Words(std::initializer_list<uint16_t> Values) {
    TWordList List;
    for (uint16_t Value : Values) List.Add(Value);
    return List;
  }
};

TEST_F(Cargo, TextListsPeopleThenUnits) {
  TCargo Cargo;
  EXPECT_EQ(Cargo.Get_Text(), "None");
  // Creates the unit list without putting anything in it. The text must stay "None", so it cannot
  // depend on the list merely existing.
  Cargo.Get_Units_Created();
  EXPECT_EQ(Cargo.Get_Text(), "None");
  Cargo.Get_Population().Add(1, 5);
  EXPECT_EQ(Cargo.Get_Text(), "5M People");
  Cargo.Add_Units(World.Wasp, 3);
  EXPECT_EQ(Cargo.Get_Text(), "5M People, 3 x Wasp");
  Cargo.Get_Population().Clear();
  // Ids from Militia_Design_Base upwards stand for militia, with the race number added to the
  // base. They need no design of their own in World, yet still get a name in the text.
  Cargo.Add_Units(Militia_Design_Base + 2, 10);
  EXPECT_EQ(Cargo.Get_Text(), "3 x Wasp, 10 x Militia");
  // One unit of population is a million people, so 5 reads "5M" and 12000 reads "12B".
  Cargo.Get_Population().Add(2, 12000);
  EXPECT_EQ(Cargo.Get_Text(), "12B People, 3 x Wasp, 10 x Militia");
}

TEST_F(Cargo, SpaceAndAmountsCountPeopleAndUnits) {
  TCargo Cargo;
  EXPECT_EQ(Cargo.Get_Used_Space(), 0);
  EXPECT_EQ(Cargo.Get_Unit_Quantity(), 0);
  EXPECT_EQ(Cargo.Get_Amount_Of_Kind(Cargo_Kind_Troops), 0);
  Fill(Cargo, {{1, 4}, {2, 3}}, {{World.Wasp, 2}, {World.Trooper, 3}, {World.Limpet, 1}});
  // Seven people at 5 kT, two Wasps at 10, three Troopers at 20 and one Limpet at 10: 35 + 20 + 60
  // + 10 = 125.
  EXPECT_EQ(Cargo.Get_Used_Space(), 7 * 5 + 20 + 60 + 10);
  EXPECT_EQ(Cargo.Get_Amount_Of_Kind(Cargo_Kind_Population), 7);
  EXPECT_EQ(Cargo.Get_Amount_Of_Kind(Cargo_Kind_Troops), 3);
  EXPECT_EQ(Cargo.Get_Amount_Of_Kind(Cargo_Kind_Mines), 1);
  EXPECT_EQ(Cargo.Get_Amount_Of_Kind(Cargo_Kind_Drones), 0);
  // Counts units only, 2 + 3 + 1; the seven people are left out.
  EXPECT_EQ(Cargo.Get_Unit_Quantity(), 6);
  EXPECT_TRUE(Cargo.Has_Design(World.Limpet));
  EXPECT_FALSE(Cargo.Has_Design(World.Gnat));
  EXPECT_TRUE(Cargo.Has_Design_Type(27));
  EXPECT_EQ(Cargo.Get_Tonnage_Of_Design_Type(27), 60);

  // A hold that never had a unit list must answer these questions without one.
  TCargo Empty;
  EXPECT_FALSE(Empty.Has_Design(World.Limpet));
  EXPECT_FALSE(Empty.Has_Design_Type(27));
  EXPECT_EQ(Empty.Get_Tonnage_Of_Design_Type(27), 0);
}

TEST_F(Cargo, FittingToCapacityDropsPeopleBeforeAnyUnit) {
  struct TCase {
    int32_t Capacity;
    TRaces Races;
    TEntries Entries;
  };
  // Two races of 4 and 6 people (5 kT each), then 3 Troopers (20 kT) and
  // 2 Wasps (10 kT): 130 kT in all.
  const TCase Cases[] = {
      {130, {{1, 4}, {2, 6}}, {{World.Trooper, 3}, {World.Wasp, 2}}},
      {123, {{1, 2}, {2, 6}}, {{World.Trooper, 3}, {World.Wasp, 2}}},  // two people make 7 kT of room
      {80, {}, {{World.Trooper, 3}, {World.Wasp, 2}}},                 // everyone, and no unit
      {65, {}, {{World.Trooper, 2}, {World.Wasp, 2}}},
      {20, {}, {{World.Wasp, 2}}},  // the first entry goes whole
      {5, {}, {}},                  // the empty unit list is freed
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Capacity);
    TCargo Cargo;
    Fill(Cargo, {{1, 4}, {2, 6}}, {{World.Trooper, 3}, {World.Wasp, 2}});
    Cargo.Fit_To_Capacity(Case.Capacity);
    EXPECT_EQ(Races_Of(Cargo.Get_Population()), Case.Races);
    EXPECT_EQ(Entries_Of(Cargo), Case.Entries);
    EXPECT_EQ(Cargo.Has_Units(), !Case.Entries.empty());
    // The result may be below the capacity, since whole people and whole units are removed: a
    // limit of 123 ends at 120.
    EXPECT_LE(Cargo.Get_Used_Space(), Case.Capacity);
  }

  // With weightless people, only the units can make room, yet the people
  // still go first.
  Game_Settings->Population_Mass = 0;
  TCargo Light;
  Fill(Light, {{1, 4}}, {{World.Wasp, 2}});
  // Two Wasps weigh 20 kT against a limit of 10, so one has to go. The four people weigh nothing
  // and are removed all the same, because units are not touched while people remain.
  Light.Fit_To_Capacity(10);
  EXPECT_EQ(Light.Get_Population().Get_Total(), 0);
  EXPECT_EQ(Entries_Of(Light), (TEntries{{World.Wasp, 1}}));
}

TEST_F(Cargo, TransferOfPeopleNeedsTheAmountAndTheRoom) {
  TCargo Source, Here;
  Fill(Source, {{1, 3}, {2, 2}}, {});
  // Ten people are asked for and only five are there, so nothing moves at all, however much room
  // there is. The amount is the fourth argument, the room in kT the fifth.
  EXPECT_FALSE(Here.Transfer_From(Source, Cargo_Kind_Population, 0, 10, 1000));
  EXPECT_EQ(Source.Get_Population().Get_Total(), 5);

  // Room for two people (12 kT at 5 kT each).
  EXPECT_TRUE(Here.Transfer_From(Source, Cargo_Kind_Population, 0, 0, 12));
  EXPECT_EQ(Races_Of(Here.Get_Population()), (TRaces{{1, 2}}));
  EXPECT_EQ(Races_Of(Source.Get_Population()), (TRaces{{1, 1}, {2, 2}}));

  EXPECT_TRUE(Here.Transfer_From(Source, Cargo_Kind_Population, 0, 0, 1000));
  EXPECT_EQ(Races_Of(Here.Get_Population()), (TRaces{{1, 3}, {2, 2}}));
  EXPECT_EQ(Source.Get_Population().Get_Race_Count(), 0);
  // The source is empty by now, and a transfer that moves nobody returns false.
  EXPECT_FALSE(Here.Transfer_From(Source, Cargo_Kind_Population, 0, 0, 1000));

  // Weightless people need no room.
  Game_Settings->Population_Mass = 0;
  // The room is 0, yet all four move. With a mass of 0, the room must not be divided by the mass
  // or used as a limit.
  EXPECT_TRUE(Source.Transfer_From(Here, Cargo_Kind_Population, 0, 4, 0));
  EXPECT_EQ(Source.Get_Population().Get_Total(), 4);
}

TEST_F(Cargo, TransferOfUnitsLeavesNoEmptyListBehind) {
  TCargo Source, Here;
  // Neither side has a unit list. A failed transfer must not leave a new empty one in the
  // receiver.
  EXPECT_FALSE(Here.Transfer_From(Source, Cargo_Kind_Fighters, 0, 0, 100));
  EXPECT_FALSE(Here.Has_Units());

  Fill(Source, {}, {{World.Wasp, 2}, {World.Trooper, 1}});
  EXPECT_TRUE(Here.Transfer_From(Source, Cargo_Kind_Fighters, 0, 0, 100));
  EXPECT_EQ(Entries_Of(Here), (TEntries{{World.Wasp, 2}}));
  EXPECT_EQ(Entries_Of(Source), (TEntries{{World.Trooper, 1}}));
  // A Trooper weighs 20 kT, so 19 is just too little. The next call has exactly enough, and also
  // names the design and the amount.
  EXPECT_FALSE(Here.Transfer_From(Source, Cargo_Kind_Troops, 0, 0, 19));
  EXPECT_TRUE(Here.Transfer_From(Source, Cargo_Kind_Troops, World.Trooper, 1, 20));
  // The last unit has left, so the source gives up its list as well.
  EXPECT_FALSE(Source.Has_Units());
  EXPECT_EQ(Here.Get_Unit_Quantity(), 3);
}

TEST_F(Cargo, DamageKillsPeopleBeforeUnits) {
  int32_t Carried = -1;
  {
    TCargo Cargo;
    Fill(Cargo, {{1, 5}}, {{World.Wasp, 2}});
    // At 10 points a person, 39 points kill three of the five. The 9 left over do not pass to the
    // units, because there were enough people to absorb the hit.
    EXPECT_FALSE(Cargo.Take_Damage(1, 39, Carried, false));
    EXPECT_EQ(Cargo.Get_Population().Get_Total(), 2);  // 39 div 10 people
    EXPECT_EQ(Cargo.Get_Units()->Get_Unit_Count(), 2);
    EXPECT_EQ(Carried, 0);
  }
  {
    // 4 people would need 40 of the 45: the 2 there die for 20, the units
    // take the other 25 and lose one Wasp.
    TCargo Cargo;
    Fill(Cargo, {{1, 2}}, {{World.Wasp, 2}});
    EXPECT_FALSE(Cargo.Take_Damage(1, 45, Carried, false));
    EXPECT_EQ(Cargo.Get_Population().Get_Race_Count(), 0);
    EXPECT_EQ(Cargo.Get_Units()->Get_Unit(1)->Get_Destroyed(), 1);
    // A Wasp takes 20 points: the 25 that reach the units destroy one and leave 5 on the next.
    EXPECT_EQ(Cargo.Get_Units()->Get_Damage(), 5);
    // The 5 points already held plus 15 destroy the second Wasp, and the result turns true now
    // that nothing is left alive. The entry stays in the list until Apply_Losses removes it.
    EXPECT_TRUE(Cargo.Take_Damage(1, 15, Carried, false));
    Cargo.Apply_Losses();
    EXPECT_EQ(Cargo.Get_Units()->Count(), 0);
  }
  {
    // A setting of 0 kills nobody and hands everything to the units.
    Game_Settings->Damage_Points_To_Kill_One_Population = 0;
    TCargo Cargo;
    Fill(Cargo, {{1, 2}}, {{World.Wasp, 2}});
    EXPECT_FALSE(Cargo.Take_Damage(1, 25, Carried, true));
    EXPECT_EQ(Cargo.Get_Population().Get_Total(), 2);
    EXPECT_EQ(Cargo.Get_Units()->Get_Unit(1)->Get_Destroyed(), 1);
    // The last argument of Take_Damage marks a simulation. The Wasp is lost in this cargo, but the
    // total in World stays at the two destroyed in the block above.
    EXPECT_EQ(World.Statistics(World.Wasp).Destroyed, 2);  // both from before: a simulation adds none
  }
  TCargo People_Only;
  Fill(People_Only, {{1, 2}}, {});
  // The setting is still 0 here, so even 500 points kill nobody, and there are no units to pass
  // them to. Take_Damage and Apply_Losses both have to work without a unit list.
  EXPECT_FALSE(People_Only.Take_Damage(1, 500, Carried, false));
  People_Only.Apply_Losses();
}

TEST_F(Cargo, ItemsAreTheRacesThenTheUnitEntries) {
  TCargo Cargo;
  Fill(Cargo, {{1, 4}, {2, 6}}, {{World.Wasp, 3}, {Militia_Design_Base + 1, 5}, {World.Limpet, 2}});
  // All three Wasps are spent but their entry remains. It still counts as an item, with its full
  // amount and tonnage in the table below, and is left out only of the live counts.
  Cargo.Get_Units()->Get_Unit(1)->Set_Destroyed(3);
  EXPECT_EQ(Cargo.Get_Item_Count(), 5);
  EXPECT_EQ(Cargo.Get_Race_Count(), 2);
  EXPECT_EQ(Cargo.Get_Unit_Entry_Count(), 3);
  EXPECT_EQ(Cargo.Get_Live_Unit_Entry_Count(), 2);
  EXPECT_EQ(Cargo.Get_Live_Item_Count(), 4);

  struct TItem {
    std::string Name;
    int32_t Amount, Kind, Tonnage;
    std::string Tonnage_Text;
    uint16_t Design_Id;
  };
  // For a race, the amount is the total of all people aboard, 10 in both rows, while the tonnage
  // belongs to that race alone: 4 x 5 = 20 and 6 x 5 = 30. Militia have kind 0 although they take
  // up space like other units.
  const TItem Expected[] = {
      {"Population", 10, 1, 20, "20kT", 0},                    // race 1: 4 people
      {"Population", 10, 1, 30, "30kT", 0},                    // race 2: 6 people
      {"Wasp", 3, 3, 30, "30kT", World.Wasp},                  //
      {"Militia", 5, 0, 50, "50kT", Militia_Design_Base + 1},  // no cargo kind
      {"Limpet", 2, 4, 20, "20kT", World.Limpet},              //
      {"", 0, 0, 0, "0kT", 0},                                 // past the items
  };
  for (int32_t N = 1; N <= 6; ++N) {
    SCOPED_TRACE(N);
    const TItem& Item = Expected[N - 1];
    EXPECT_EQ(Cargo.Get_Item_Name(N), Item.Name);
    EXPECT_EQ(Cargo.Get_Item_Amount(N), Item.Amount);
    EXPECT_EQ(Cargo.Get_Item_Kind(N), Item.Kind);
    EXPECT_EQ(Cargo.Get_Item_Tonnage(N), Item.Tonnage);
    EXPECT_EQ(Cargo.Get_Item_Tonnage_Text(N), Item.Tonnage_Text);
    EXPECT_EQ(Cargo.Get_Item_Design_Id(N), Item.Design_Id);
  }

  bool Is_Population = false, Is_Unit = false;
  // The result is the position within the item's own half: item 4 is the second unit entry,
  // because two races come before it.
  EXPECT_EQ(Cargo.Locate_Item(2, Is_Population, Is_Unit), 2);
  EXPECT_TRUE(Is_Population);
  EXPECT_EQ(Cargo.Locate_Item(4, Is_Population, Is_Unit), 2);
  EXPECT_TRUE(Is_Unit);
  EXPECT_FALSE(Is_Population);
  // Is_Unit is still true from the call above, so this shows that both flags are cleared when the
  // number fits no item.
  EXPECT_EQ(Cargo.Locate_Item(6, Is_Population, Is_Unit), 0);
  EXPECT_FALSE(Is_Unit || Is_Population);
  EXPECT_EQ(Cargo.Locate_Item(0, Is_Population, Is_Unit), 0);
  EXPECT_FALSE(Is_Unit || Is_Population);

  // Live items are numbered as items: the spent Wasps are skipped.
  const int32_t Live[] = {1, 2, 4, 5, 0};
  for (int32_t N = 1; N <= 5; ++N) EXPECT_EQ(Cargo.Find_Live_Item(N), Live[N - 1]) << N;
  TCargo People_Only;
  Fill(People_Only, {{3, 1}}, {});
  EXPECT_EQ(People_Only.Find_Live_Item(1), 1);
  EXPECT_EQ(People_Only.Find_Live_Item(2), 0);
}

TEST_F(Cargo, ItemsDrawAndReportThroughTheirRaceOrDesign) {
  TScoped_Interface_Hooks Scope;
  std::vector<std::string> Calls;
  Interface_Hooks().Draw_Empire_Picture = [&](TCanvas*, int32_t X, int32_t Y, bool, uint8_t Player) {
    Calls.push_back("race " + std::to_string(Player) + " @" + std::to_string(X) + "," + std::to_string(Y));
  };
  Interface_Hooks().Show_Race_Report = [&](TControl*, uint8_t Race, uint8_t Viewer) {
    Calls.push_back("race report " + std::to_string(Race) + "/" + std::to_string(Viewer));
  };
  Interface_Hooks().Show_Design_Report = [&](TControl*, uint16_t Design_Id, uint8_t Viewer) {
    Calls.push_back("design report " + std::to_string(Design_Id) + "/" + std::to_string(Viewer));
  };
  TCargo Cargo;
  // The items are race 2, militia of race 1 and the Wasp, in that order.
  Fill(Cargo, {{2, 12000}}, {{Militia_Design_Base + 1, 5}, {World.Wasp, 1}});
  Cargo.Draw_Item(nullptr, 10, 20, false, 1);
  Cargo.Draw_Item(nullptr, 50, 60, false, 2);
  // There is no item 9, so nothing is drawn and nothing is added to Calls or to World.Texts.
  Cargo.Draw_Item(nullptr, 0, 0, false, 9);
  Cargo.Show_Item_In_Control(nullptr, 1);
  Cargo.Show_Item_In_Control(nullptr, 2);
  Cargo.Show_Item_In_Control(nullptr, 3);
  // Militia are drawn with the picture of the race in their id, but asking for their report shows
  // nothing, so item 2 is missing from the report lines.
  EXPECT_EQ(Calls, (std::vector<std::string>{"race 2 @10,20", "race 1 @50,60", "race report 2/1",
                                             "design report " + std::to_string(World.Wasp) + "/1"}));
  // The amount is written 36 to the right of and 36 below the picture's corner: 10,20 becomes
  // 46,56.
  EXPECT_EQ(World.Texts, (std::vector<std::string>{"12B @46,56 br", "5 @86,96 br"}));
}

TEST_F(Cargo, JettisonMovesLaterPositionsOnlyPastItemsThatWent) {
  {
    // Items: 1 race 1 (10), 2 race 2 (6), 3 Wasps (5), 4 Troopers (3).
    TCargo Cargo;
    Fill(Cargo, {{1, 10}, {2, 6}}, {{World.Wasp, 5}, {World.Trooper, 3}});
    // Part of item 1 leaves it in place; all of item 3 moves item 4 to 3.
    Cargo.Jettison(Words({1, 3, 4}), Words({4, 5, 1}));
    EXPECT_EQ(Races_Of(Cargo.Get_Population()), (TRaces{{1, 6}, {2, 6}}));
    EXPECT_EQ(Entries_Of(Cargo), (TEntries{{World.Trooper, 2}}));
    EXPECT_EQ(World.Statistics(World.Wasp).Destroyed, 5);
    EXPECT_EQ(World.Statistics(World.Trooper).Destroyed, 1);
  }
  {
    // A race that goes entirely moves the unit items down too.
    TCargo Cargo;
    Fill(Cargo, {{1, 10}, {2, 6}}, {{World.Wasp, 5}, {World.Trooper, 3}});
    // Race 2 goes entirely, so the Wasps asked for as item 3 are item 2 by the time their turn
    // comes. Item 1 lies before the gap and keeps its number.
    Cargo.Jettison(Words({2, 3, 1}), Words({6, 2, 1}));
    EXPECT_EQ(Races_Of(Cargo.Get_Population()), (TRaces{{1, 9}}));
    EXPECT_EQ(Entries_Of(Cargo), (TEntries{{World.Wasp, 3}, {World.Trooper, 3}}));
  }
  {
    // Positions past the items, and amounts missing for some positions.
    TCargo Cargo;
    Fill(Cargo, {{1, 10}}, {{World.Wasp, 5}});
    // Position 7 does not exist and is passed over. Position 1 has no amount to go with it, so
    // nothing of it is thrown out, and race 1 keeps all 10.
    Cargo.Jettison(Words({7, 2, 1}), Words({1, 1}));
    EXPECT_EQ(Races_Of(Cargo.Get_Population()), (TRaces{{1, 10}}));
    EXPECT_EQ(Entries_Of(Cargo), (TEntries{{World.Wasp, 4}}));
  }
}

TEST_F(Cargo, AssignCopiesPeopleAndUnitsButKeepsUnitsWhenTheOtherHasNone) {
  TCargo Source;
  Fill(Source, {{1, 4}}, {{World.Wasp, 2}});
  TCargo Copy;
  Fill(Copy, {{2, 9}}, {{World.Limpet, 1}});
  // Assign has to fill the existing list and not replace it, so a pointer held by other code still
  // points at the cargo's units.
  TUnit_List* Kept = Copy.Get_Units();
  Copy.Assign(Source);
  EXPECT_EQ(Races_Of(Copy.Get_Population()), (TRaces{{1, 4}}));
  EXPECT_EQ(Entries_Of(Copy), (TEntries{{World.Wasp, 2}}));
  EXPECT_EQ(Copy.Get_Units(), Kept);

  TCargo No_Units;
  Fill(No_Units, {{3, 1}}, {});
  // People are replaced, but a source without a unit list leaves the receiver's units as they are.
  // Code that wants an exact copy has to call Clear first.
  Copy.Assign(No_Units);
  EXPECT_EQ(Races_Of(Copy.Get_Population()), (TRaces{{3, 1}}));
  EXPECT_EQ(Entries_Of(Copy), (TEntries{{World.Wasp, 2}}));

  Copy.Add_Units_From(*Source.Get_Units());
  EXPECT_EQ(Entries_Of(Copy), (TEntries{{World.Wasp, 4}}));
  // Adding a list to itself doubles the entry from 4 to 8; the loop must not be upset by the list
  // it is changing.
  Copy.Add_Units_From(*Copy.Get_Units());
  EXPECT_EQ(Entries_Of(Copy), (TEntries{{World.Wasp, 8}}));

  Copy.Get_Units()->Clear();
  // An emptied list stays in place until this call frees it, whereas Clear below removes people
  // and list together.
  Copy.Drop_Empty_Units();
  EXPECT_FALSE(Copy.Has_Units());
  Copy.Get_Units_Created();
  EXPECT_TRUE(Copy.Has_Units());
  Copy.Clear();
  EXPECT_FALSE(Copy.Has_Units());
  EXPECT_EQ(Copy.Get_Population().Get_Race_Count(), 0);
}

TEST_F(Cargo, TheStreamFormRoundTripsByteForByte) {
  struct TCase {
    const char* What;
    TRaces Races;
    TEntries Entries;
    bool Empty_List;
  };
  // The amounts probe the width of the fields: 70000 people need more than 16 bits, while 65535 is
  // the most a 16-bit quantity can hold. The last case has a list with no entries, which must come
  // back as a list and not as none.
  const TCase Cases[] = {
      {"nothing", {}, {}, false},
      {"people only", {{1, 70000}, {4, 3}}, {}, false},
      {"units only", {}, {{World.Wasp, 3}, {Militia_Design_Base + 20, 2}, {900, 1}}, false},
      {"both", {{2, 5}}, {{World.Trooper, 65535}}, false},
      {"an empty unit list", {{2, 5}}, {}, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TCargo Cargo;
    Fill(Cargo, Case.Races, Case.Entries);
    if (Case.Empty_List) Cargo.Get_Units_Created();
    const auto First = Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(Cargo.Write_To_Stream(W)); });
    TCargo Read;
    Read_Stream(First, [&](TStream_Reader& R) { EXPECT_TRUE(Read.Read_From_Stream(R)); });
    EXPECT_EQ(Races_Of(Read.Get_Population()), Case.Races);
    EXPECT_EQ(Entries_Of(Read), Case.Entries);
    EXPECT_EQ(Read.Has_Units(), Cargo.Has_Units());
    const auto Second = Write_Stream([&](TStream_Writer& W) { Read.Write_To_Stream(W); });
    // Comparing the bytes of a second write also catches anything lost in reading that the checks
    // above do not look at.
    EXPECT_EQ(First, Second);
  }
}

TEST_F(Cargo, ReadingKeepsTheUnitListObject) {
  TCargo Source;
  Fill(Source, {{1, 2}}, {{World.Gnat, 4}});
  const auto With_Units = Write_Stream([&](TStream_Writer& W) { Source.Write_To_Stream(W); });
  Source.Clear();
  Source.Get_Population().Add(3, 7);
  const auto Without_Units = Write_Stream([&](TStream_Writer& W) { Source.Write_To_Stream(W); });

  TCargo Cargo;
  Fill(Cargo, {{5, 5}}, {{World.Wasp, 1}});
  TUnit_List* Kept = Cargo.Get_Units();
  Read_Stream(With_Units, [&](TStream_Reader& R) { Cargo.Read_From_Stream(R); });
  EXPECT_EQ(Cargo.Get_Units(), Kept);
  EXPECT_EQ(Entries_Of(Cargo), (TEntries{{World.Gnat, 4}}));
  // The record says that there are no units. Reading then empties the existing list and keeps the
  // object, unlike Assign, which would leave the Gnats aboard.
  Read_Stream(Without_Units, [&](TStream_Reader& R) { Cargo.Read_From_Stream(R); });
  EXPECT_EQ(Cargo.Get_Units(), Kept);
  EXPECT_EQ(Kept->Count(), 0);
  EXPECT_EQ(Races_Of(Cargo.Get_Population()), (TRaces{{3, 7}}));
}

TEST_F(Cargo, OldFilesHoldPeopleAsWordsAndRepeatedRacesMerge) {
  // Builds a record by hand: the number of entries, a race byte and an amount for each, then a
  // flag saying that no unit list follows. Word_Amounts selects the older form with 16-bit
  // amounts.
  auto Population_Record = [](bool Word_Amounts, std::vector<std::pair<uint8_t, int32_t>> Entries) {
    return Write_Stream([&](TStream_Writer& W) {
      Write_Word(W, static_cast<uint16_t>(Entries.size()));
      for (const auto& [Race, Amount] : Entries) {
        Write_Byte(W, Race);
        if (Word_Amounts) {
          Write_Word(W, static_cast<uint16_t>(Amount));
        } else {
          Write_Integer(W, Amount);
        }
      }
      Write_Boolean(W, false);
    });
  };
  TCargo Cargo;
  // The reader picks the width of the amounts from this global, so it must be set before each
  // read. Reading one form as the other would take the wrong number of bytes and misplace all that
  // follows.
  File_Version = "0.64";
  Read_Stream(Population_Record(true, {{1, 50000}, {2, 0}, {1, 20000}, {3, 9}}),
              [&](TStream_Reader& R) { Cargo.Read_From_Stream(R); });
  // The two entries of race 1 add up to 70000 and are held at the merge limit of 60000. The entry
  // with 0 people is dropped.
  EXPECT_EQ(Races_Of(Cargo.Get_Population()), (TRaces{{1, 60000}, {3, 9}}));

  File_Version = "0.65";
  Read_Stream(Population_Record(false, {{2, 100000}, {4, -5}}), [&](TStream_Reader& R) { Cargo.Read_From_Stream(R); });
  // The single entry of 100000 is above the merge limit but stays whole, since it was not merged
  // with another. The negative amount is dropped.
  EXPECT_EQ(Races_Of(Cargo.Get_Population()), (TRaces{{2, 100000}}));
}

TEST_F(Cargo, ABadRecordFailsAndLeavesTheCargoAsItWas) {
  TCargo Cargo;
  Fill(Cargo, {{1, 4}}, {{World.Wasp, 2}});
  // Called after each failure on the same Cargo, so damage done by one failed read would show up
  // at once.
  auto Unchanged = [&] {
    EXPECT_EQ(Races_Of(Cargo.Get_Population()), (TRaces{{1, 4}}));
    EXPECT_EQ(Entries_Of(Cargo), (TEntries{{World.Wasp, 2}}));
  };
  const auto Bad_Race = Write_Stream([&](TStream_Writer& W) {
    Write_Word(W, 1);
    // Race 21 is refused, while the round trip above accepts militia of race 20.
    Write_Byte(W, 21);
    Write_Integer(W, 5);
    Write_Boolean(W, false);
  });
  EXPECT_THROW(Read_Stream(Bad_Race, [&](TStream_Reader& R) { Cargo.Read_From_Stream(R); }), EReadError);
  Unchanged();

  const auto Bad_Militia = Write_Stream([&](TStream_Writer& W) {
    Write_Word(W, 1);
    Write_Byte(W, 2);
    Write_Integer(W, 5);
    Write_Boolean(W, true);
    Write_Word(W, 1);
    // The base itself would be militia of race 0, which is refused. The people in this record are
    // valid and come first, so the reader may not store them until the units have been read as
    // well.
    Write_Word(W, Militia_Design_Base);
    Write_Word(W, 1);
    Write_Word(W, 0);
  });
  EXPECT_THROW(Read_Stream(Bad_Militia, [&](TStream_Reader& R) { Cargo.Read_From_Stream(R); }), EReadError);
  Unchanged();

  TCargo Good;
  Fill(Good, {{2, 3}}, {{World.Limpet, 6}});
  const auto Whole = Write_Stream([&](TStream_Writer& W) { Good.Write_To_Stream(W); });
  // The record is 16 bytes long: 2 for the count, 1 + 4 for the race, 1 for the flag, 2 for the
  // unit count and 6 for the entry. The loop thus tries every shorter length, down to an empty
  // stream.
  for (size_t Cut = 1; Cut <= 16; ++Cut) {
    std::vector<uint8_t> Short(Whole.begin(), Whole.end() - static_cast<std::ptrdiff_t>(Cut));
    EXPECT_THROW(Read_Stream(Short, [&](TStream_Reader& R) { Cargo.Read_From_Stream(R); }), EReadError) << Cut;
    Unchanged();
  }
}

TEST_F(Cargo, ThePopulationPartKeepsItsRules) {
  TPopulation People;
  // Amounts of zero or less add no entry, so a race in the list always has people.
  People.Add(1, 0);
  People.Add(1, -3);
  EXPECT_EQ(People.Get_Race_Count(), 0);
  People.Add(1, 20000);
  People.Add(1, 50000);
  // 20000 and 50000 would make 70000; merging into an existing entry stops at 60000.
  EXPECT_EQ(People.Get_Amount(1), Max_Merged_Population);
  People.Add(2, 70000);  // a new entry is taken as it is
  EXPECT_EQ(People.Get_Amount(2), 70000);
  EXPECT_EQ(People.Get_Mass(), 130000 * 5);
  // 60000 people at 5 kT are 300000 kT, shown in the next larger unit.
  EXPECT_EQ(People.Get_Entry_Mass_Text(1), "300mT");
  // Asking for more than there are empties the population and does not go below zero.
  People.Remove_Amount(1000000);
  EXPECT_EQ(People.Get_Race_Count(), 0);

  TPopulation Source, Here;
  Source.Add(3, 1);
  EXPECT_FALSE(Here.Transfer_From(Source, 0, 5, 0, true));
  EXPECT_EQ(Source.Get_Total(), 1);
  Source.Add(4, 5);
  // The second argument is a limit with 0 for none, the third the amount, and the fourth the
  // position of the entry to take from. Position 2 is race 4, so three of its five move and race 3
  // is not touched.
  EXPECT_TRUE(Here.Transfer_From(Source, 0, 3, 2, false));
  EXPECT_EQ(Here.Get_Race(1), 4);
  EXPECT_EQ(Here.Get_Amount(1), 3);
  // The source has no ninth entry, so nothing moves and the result is false.
  EXPECT_FALSE(Here.Transfer_From(Source, 0, 3, 9, false));
  EXPECT_TRUE(Here.Transfer_From(Source, 2, 10, 0, false));  // the limit caps the amount
  EXPECT_EQ(Here.Get_Total(), 5);
  EXPECT_EQ(Source.Get_Total(), 1);
  // Removing an amount of 0, or from a position past the end, changes nothing.
  Source.Remove_At(1, 0);
  Source.Remove_At(7, 1);
  EXPECT_EQ(Source.Get_Total(), 1);
}

}  // namespace
