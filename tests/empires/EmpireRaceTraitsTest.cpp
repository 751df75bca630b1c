/*
 * Checks how TEmpire_Race_Traits turns chosen traits, characteristics and a culture into effect
 * amounts, percentages, point costs, texts and a stream record. The race reads its rules from the
 * globals Racial_Traits, Cultures and Game_Settings, so the fixture fills these before a test
 * builds a race. Traits and cultures are chosen by number, and the numbers follow the order in
 * which SetUp adds the entries. A characteristic stands at 100 when average, and its distance from
 * 100 is what feeds the effects and the costs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "empires/EmpireRaceTraits.h"
#include "foundation/Cultures.h"
#include "foundation/GameSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/Globals.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream

namespace {

using Lines = std::vector<std::string>;

// Characteristic numbers used below.
enum : int32_t { Physical_Strength = 1, Intelligence = 2, Aggressiveness = 7, Political_Savvy = 9, Mining = 10 };

// A small trait table and culture table of our own, and game settings whose
// characteristic costs the tests set; everything is put back at the end.
class EmpireRaceTraitsTest : public ::testing::Test {
protected:
  // Both tables must be empty before the first Add_Trait, because a new entry takes the current
  // count plus one as its number. An entry left over from another test would shift the numbers 1
  // to 6 that the tests use. The old settings are moved aside first, since the next line replaces
  // them.
  void SetUp() override {
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Free_Racial_Traits();
    Free_Cultures();
    Add_Trait("Bright", 5, 10, 3, 40, "Thinks fast.");            // 1: research production
    Add_Trait("Hardy", 10, 0, 0, 25, "Never falls ill.");         // 2: no plagues (planets)
    Add_Trait("Swift", 14, 2, 0, 15, "Ships fly faster.");        // 3: vehicle speed (ships)
    Add_Trait("Old Lore", 29, 7, 0, 5, "Knows area 7.");          // 4: tech area 7
    Add_Trait("Lost Lore", 29, 7, 0, 5, "Also knows area 7.");    // 5: tech area 7 again
    Add_Trait("Fierce", 26, 5, 0, 30, "Fights hard in space.");   // 6: space combat (ships)
    // Each pair is an effect kind and a percentage, so this culture takes 10 from kind 5 and adds
    // 15 to kind 24 and 20 to kind 26.
    Add_Culture({{5, -10}, {24, 15}, {26, 20}});                  // culture 1
  }
  // The trait and culture tables are left empty, while the settings held since SetUp go back into
  // the global.
  void TearDown() override {
    Free_Racial_Traits();
    Free_Cultures();
    Game_Settings = std::move(Saved_Settings);
  }

  // The number goes both into the record and into the list position, so that looking a trait up by
  // number finds the record carrying that number. It is stored in a uint8_t, which limits a table
  // built this way to 255 traits.
  static void Add_Trait(const std::string& Name, uint8_t Type, int32_t Value_1, int32_t Value_2, int32_t Cost,
                        const std::string& Description) {
    auto Trait = std::make_unique<TRacial_Trait>();
    const int32_t Number = Racial_Trait_Count() + 1;
    Trait->Number = static_cast<uint8_t>(Number);
    Trait->Name = Name;
    Trait->Description = Description;
    Trait->Trait_Type = Type;
    Trait->Value_1 = Value_1;
    Trait->Value_2 = Value_2;
    Trait->Cost = Cost;
    Racial_Traits.Put_Last(Number, std::move(Trait));
  }
  // Kinds and percentages sit in two parallel lists. Adding to both in the same pass keeps a kind
  // and its percentage at the same index.
  static void Add_Culture(std::initializer_list<std::pair<uint8_t, int32_t>> Modifiers) {
    auto Culture = std::make_unique<TCulture_Settings>();
    for (const auto& [Kind, Percent] : Modifiers) {
      Culture->Modifier_Kinds.Add(Kind);
      Culture->Modifier_Percents.Add(Percent);
    }
    Cultures.Put_Last(Culture_Count() + 1, std::move(Culture));
  }
  // K is the price of one percent up to T percent away from 100. Beyond T a percent costs P above
  // 100 and refunds Q below it. The array is indexed directly by the characteristic number,
  // without subtracting one.
  static void Set_Costs(int32_t N, int32_t K, int32_t T, int32_t P, int32_t Q) {
    TCharacteristic_Limits& Limits = Game_Settings->Characteristic_Limits[static_cast<size_t>(N)];
    Limits.Pct_Cost = K;
    Limits.Threshold = T;
    Limits.Threshold_Pct_Cost_Pos = P;
    Limits.Threshold_Pct_Cost_Neg = Q;
  }

  std::unique_ptr<TGame_Settings> Saved_Settings;
};

// Gathers 21 percentages so that one comparison covers them. A getter added here also changes the
// length expected by the average race test.
std::vector<int32_t> Percents_Of(const TEmpire_Race_Traits& Race) {
  return {Race.Get_Reproduction_Percent(),      Race.Get_SY_Rate_Percent(),      Race.Get_Repair_Percent(),
          Race.Get_Political_Savvy_Percent(),   Race.Get_Tolerance_Percent(),    Race.Get_Ship_Attack_Percent(),
          Race.Get_Ship_Defense_Percent(),      Race.Get_Supply_Cost_Percent(),  Race.Get_Luck_Percent(),
          Race.Get_Happiness_Percent(),         Race.Get_Planet_Storage_Percent(), Race.Get_Planetary_SY_Rate_Percent(),
          Race.Get_Maintenance_Percent(),       Race.Get_Production_Percent(1),  Race.Get_Production_Percent(2),
          Race.Get_Production_Percent(3),       Race.Get_Production_Percent(4),  Race.Get_Production_Percent(5),
          Race.Get_Storage_Percent(1),          Race.Get_Storage_Percent(2),     Race.Get_Storage_Percent(3)};
}

}  // namespace

// The neutral baseline: a new race has 100 in its percentages and 0 in its effects and bonuses, so
// later tests can put every difference down to what they set.
TEST_F(EmpireRaceTraitsTest, AnAverageRaceHasNoEffects) {
  TEmpire_Race_Traits Race(nullptr);
  for (int32_t Kind = 1; Kind <= 33; ++Kind) {
    EXPECT_EQ(Race.Get_Effect_Amount(Kind, 1), 0) << Kind;
    EXPECT_EQ(Race.Get_Effect_Amount(Kind, 2), 0) << Kind;
  }
  EXPECT_EQ(Percents_Of(Race), std::vector<int32_t>(21, 100));
  EXPECT_EQ(Race.Get_Speed_Bonus() + Race.Get_Ship_Bonus() + Race.Get_Troop_Bonus(), 0);
  EXPECT_TRUE(Race.Can_Get_Plague());
  EXPECT_TRUE(Race.Needs_Spaceports());
  EXPECT_FALSE(Race.Has_Galaxy_Seen());
  EXPECT_FALSE(Race.Is_Emotionless());
  EXPECT_EQ(Race.Get_Points_Spent(), 0);
  EXPECT_EQ(Race.Get_Traits_Cost(), 0);
}

TEST_F(EmpireRaceTraitsTest, EffectAmountSumsTraitsCharacteristicsAndCulture) {
  TEmpire_Race_Traits Race(nullptr);
  Race.Set_Characteristic(Intelligence, 120);
  // 120 lies 20 above the average of 100, and that distance is the effect.
  EXPECT_EQ(Race.Get_Effect_Amount(5, 1), 20);
  EXPECT_EQ(Race.Get_Effect_Amount(5, 2), 20);  // characteristics count for every selector

  Race.Add_Trait(1);  // research production, values 10 and 3
  // Selector 1 adds the trait's Value_1, 20 + 10 = 30, and selector 2 its Value_2, 20 + 3 = 23.
  EXPECT_EQ(Race.Get_Effect_Amount(5, 1), 30);
  EXPECT_EQ(Race.Get_Effect_Amount(5, 2), 23);
  EXPECT_EQ(Race.Get_Effect_Amount(5, 3), 20);  // no trait value for another selector
  EXPECT_EQ(Race.Get_Production_Percent(4), 130);

  Race.Set_Culture(1);  // -10 research, +15 production, +20 space combat
  // The culture's -10 applies to both selectors, like a characteristic: 30 - 10 = 20 and 23 - 10 =
  // 13.
  EXPECT_EQ(Race.Get_Effect_Amount(5, 1), 20);
  EXPECT_EQ(Race.Get_Effect_Amount(5, 2), 13);
  EXPECT_EQ(Race.Get_Production_Percent(1), 115);  // mineral + general production
  Race.Set_Characteristic(Mining, 90);
  // Mining at 90 takes 10 from resource 1 alone: 100 - 10 + 15 = 105. Resource 2 keeps just the
  // culture's 15.
  EXPECT_EQ(Race.Get_Production_Percent(1), 105);
  EXPECT_EQ(Race.Get_Production_Percent(2), 115);

  // Ship attack and defence take space combat as well.
  Race.Set_Characteristic(Aggressiveness, 110);
  Race.Add_Trait(6);
  // The terms after 100 are Aggressiveness 10, the Fierce trait 5 and the culture 20. Defence
  // lacks the first, because Aggressiveness feeds the attack only.
  EXPECT_EQ(Race.Get_Ship_Attack_Percent(), 100 + 10 + 5 + 20);
  EXPECT_EQ(Race.Get_Ship_Defense_Percent(), 100 + 5 + 20);

  Race.Set_Characteristic(Physical_Strength, 115);  // ground combat feeds the troop bonus
  EXPECT_EQ(Race.Get_Troop_Bonus(), 15);

  Race.Set_Culture(2);  // beyond the loaded cultures: nothing
  // Without a culture the space combat effect falls back to the trait's 5, and mineral production
  // to the 90 that Mining gives.
  EXPECT_EQ(Race.Get_Effect_Amount(26, 1), 5);
  EXPECT_EQ(Race.Get_Production_Percent(1), 90);
}

TEST_F(EmpireRaceTraitsTest, MaintenanceEffectLowersTheCost) {
  TEmpire_Race_Traits Race(nullptr);
  Race.Set_Characteristic(15, 120);
  EXPECT_EQ(Race.Get_Effect_Amount(8, 1), 20);
  // The sign turns round here: an effect of 20 is subtracted from 100, whereas the production and
  // combat percentages add theirs.
  EXPECT_EQ(Race.Get_Maintenance_Percent(), 80);
}

TEST_F(EmpireRaceTraitsTest, TraitFlagsAndTechAreaTraits) {
  TEmpire_Race_Traits Race(nullptr);
  Race.Add_Trait(2);
  Race.Add_Trait(3);
  Race.Add_Trait(99);  // beyond the table: ignored
  EXPECT_FALSE(Race.Can_Get_Plague());
  EXPECT_EQ(Race.Get_Speed_Bonus(), 2);
  // Hardy costs 25 and Swift 15. The ignored number 99 adds nothing to the sum.
  EXPECT_EQ(Race.Get_Traits_Cost(), 40);
  EXPECT_FALSE(Race.Has_Trait(99));

  EXPECT_FALSE(Race.Has_Tech_Area_Trait(7));
  Race.Add_Trait(4);
  EXPECT_TRUE(Race.Has_Tech_Area_Trait(7));
  EXPECT_FALSE(Race.Has_Tech_Area_Trait(8));
  // The last trait of the table for the area, whether chosen or not.
  EXPECT_EQ(TEmpire_Race_Traits::Find_Tech_Area_Trait(7), 5);
  // Zero means that no trait in the table opens the area, which works because trait numbers start
  // at 1.
  EXPECT_EQ(TEmpire_Race_Traits::Find_Tech_Area_Trait(8), 0);
  // Trait 5 opens area 7 as well but was not chosen, so removing trait 4 is enough to close the
  // area.
  Race.Remove_Trait(4);
  EXPECT_FALSE(Race.Has_Tech_Area_Trait(7));
}

TEST_F(EmpireRaceTraitsTest, PointsSpentWithAndWithoutThreshold) {
  struct TCase {
    int32_t Percent;
    int32_t Points;
  };
  // With 10 a percent up to 20 away, 130 costs 20 x 10 + 10 x 30 = 500, and 70 gives back 20 x 10
  // + 10 x 5 = 250. At 120 the threshold is reached but not passed, so the base rate covers it
  // all.
  Set_Costs(Political_Savvy, 10, 20, 30, 5);
  for (const TCase& Case : {TCase{130, 500}, TCase{115, 150}, TCase{120, 200}, TCase{85, -150}, TCase{70, -250},
                            TCase{100, 0}}) {
    TEmpire_Race_Traits Race(nullptr);
    Race.Set_Characteristic(Political_Savvy, Case.Percent);
    EXPECT_EQ(Race.Get_Points_Spent(), Case.Points) << Case.Percent;
  }
  // Threshold 0: the same rate however far from 100.
  Set_Costs(Intelligence, 7, 0, 100, 100);
  TEmpire_Race_Traits Race(nullptr);
  Race.Set_Characteristic(Intelligence, 160);
  Race.Set_Characteristic(Political_Savvy, 70);
  // Costs and refunds add up across characteristics: 420 for Intelligence less 250 for Political
  // Savvy, whose rates from the start of the test still apply.
  EXPECT_EQ(Race.Get_Points_Spent(), 7 * 60 - 250);
}

TEST_F(EmpireRaceTraitsTest, LevelWordsAndEffectTexts) {
  struct TCase {
    int32_t Percent;
    const char* Level;
    const char* Effect;
  };
  // The pairs 130 and 129, and 80 and 79, lie on either side of a boundary and show that the lower
  // bound belongs to the higher word. A gain carries a plus sign, but zero has none.
  for (const TCase& Case : {TCase{130, "God-like", "+30% to Trade"}, TCase{129, "Superior", "+29% to Trade"},
                            TCase{110, "Impressive", "+10% to Trade"}, TCase{105, "Enhanced", "+5% to Trade"},
                            TCase{100, "Average", "0% to Trade"}, TCase{95, "Reduced", "-5% to Trade"},
                            TCase{90, "Weak", "-10% to Trade"}, TCase{80, "Pathetic", "-20% to Trade"},
                            TCase{79, "Non-Existant", "-21% to Trade"}}) {
    TEmpire_Race_Traits Race(nullptr);
    Race.Set_Characteristic(Political_Savvy, Case.Percent);
    EXPECT_EQ(Race.Get_Level_Text(Political_Savvy), Case.Level) << Case.Percent;
    EXPECT_EQ(Race.Get_Effect_Text(Political_Savvy), Case.Effect) << Case.Percent;
  }
  TEmpire_Race_Traits Race(nullptr);
  // Characteristics are numbered 1 to 15. Numbers outside that range give an empty text and effect
  // kind 0 rather than an error.
  EXPECT_EQ(Race.Get_Effect_Text(0), "");
  EXPECT_EQ(Race.Get_Effect_Text(16), "");
  EXPECT_EQ(TEmpire_Race_Traits::Get_Characteristic_Effect_Kind(15), 8);
  EXPECT_EQ(TEmpire_Race_Traits::Get_Characteristic_Effect_Kind(16), 0);
  EXPECT_EQ(TEmpire_Race_Traits::Get_Characteristic_Name(9), "Political Savvy");
}

TEST_F(EmpireRaceTraitsTest, PlanetAndShipEffectLines) {
  TEmpire_Race_Traits Race(nullptr);
  Race.Add_Trait(2);  // planets
  Race.Add_Trait(3);  // ships
  Race.Add_Trait(4);  // tech area: neither
  Race.Set_Characteristic(Intelligence, 110);   // research: planets
  Race.Set_Characteristic(Aggressiveness, 95);  // ship attack: ships
  Race.Set_Culture(1);
  Lines Planet = {"kept"};
  // Lines are appended after what the list already holds, and the result counts just the added
  // ones: 4, although the list now has 5.
  EXPECT_EQ(Race.List_Planet_Effects(Planet), 4);
  EXPECT_EQ(Planet, (Lines{"kept", "Never falls ill.", "Racial Trait: +10% to Research",
                           "Cultural Trait: -10% to Research Production", "Cultural Trait: +15% to Production"}));
  Lines Ship;
  EXPECT_EQ(Race.List_Ship_Effects(Ship), 3);
  // The culture's space combat modifier is listed for ships, while its two production modifiers
  // went to the planet list. Traits come first, then characteristics, then culture.
  EXPECT_EQ(Ship, (Lines{"Ships fly faster.", "Racial Trait: -5% to Ship Attack", "+20% to Space Combat"}));
}

TEST_F(EmpireRaceTraitsTest, StreamRoundTripsAndAssignCopiesEverything) {
  // File_Version is a global that other stream code also reads, so it is saved here and put back
  // at the end.
  const std::string Saved_Version = File_Version;
  File_Version = Current_File_Version;
  TEmpire_Race_Traits Race(nullptr);
  Race.Set_Culture(1);
  Race.Add_Trait(2);
  Race.Add_Trait(6);
  Race.Set_Characteristic(Intelligence, 135);
  Race.Set_Characteristic(Mining, 70);
  const auto First = Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(Race.Write_To_Stream(W)); });

  TEmpire_Race_Traits Read(nullptr);
  Read_Stream(First, [&](TStream_Reader& R) { EXPECT_TRUE(Read.Read_From_Stream(R)); });
  EXPECT_EQ(Read.Get_Culture(), 1);
  EXPECT_TRUE(Read.Has_Trait(6));
  EXPECT_FALSE(Read.Has_Trait(1));
  EXPECT_EQ(Read.Get_Characteristic(Mining), 70);
  // Writing the copy again and comparing the bytes covers the whole record, including fields that
  // have no check of their own above.
  EXPECT_EQ(Write_Stream([&](TStream_Writer& W) { Read.Write_To_Stream(W); }), First);

  TEmpire_Race_Traits Copy(nullptr);
  Copy.Assign(Race);
  EXPECT_EQ(Write_Stream([&](TStream_Writer& W) { Copy.Write_To_Stream(W); }), First);

  // A cut record fails and leaves the race as it was.
  const std::vector<uint8_t> Short(First.begin(), First.end() - 3);
  // An average race differs from the one in the cut record, so values taken over before the read
  // failed would show up in the byte comparison.
  TEmpire_Race_Traits Average(nullptr);
  const auto Before = Write_Stream([&](TStream_Writer& W) { Average.Write_To_Stream(W); });
  EXPECT_THROW(Read_Stream(Short, [&](TStream_Reader& R) { Average.Read_From_Stream(R); }), EReadError);
  EXPECT_EQ(Write_Stream([&](TStream_Writer& W) { Average.Write_To_Stream(W); }), Before);
  File_Version = Saved_Version;
}
