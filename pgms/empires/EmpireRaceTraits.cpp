/*
 * Combines an empire's race choices into the percentages, bonuses and yes/no answers that other
 * rules ask for. The choices are a set of trait flags, fifteen characteristics in percent with 100
 * as neutral, and a culture number. Get_Effect_Amount sums all three sources for one effect kind,
 * while the yes/no questions look at the chosen traits alone. Sums are worked out afresh from the
 * current choices on each call, so a changed trait or characteristic shows at once. The
 * constructor sizes the flags from the racial trait table, so that table must be loaded before the
 * object is built.
 */
#include "empires/EmpireRaceTraits.h"

#include <cstdlib>

#include "foundation/Cultures.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/RacialTraits.h"
#include "foundation/Rounding.h"

namespace {

// Racial trait types (effect kinds) the accessors combine.
enum : int32_t {
  // These numbers are compared with Trait_Type in the racial trait records and passed to the
  // culture's totals, so they must match the data and cannot be renumbered freely.
  Effect_Reproduction = 1,
  Effect_Mineral_Production = 2,
  Effect_Organics_Production = 3,
  Effect_Radioactives_Production = 4,
  Effect_Research_Production = 5,
  Effect_Intelligence_Production = 6,
  Effect_SY_Rate = 7,
  Effect_Maintenance_Cost = 8,
  Effect_Supply_Cost = 9,
  Effect_No_Plagues = 10,
  Effect_Luck = 11,
  Effect_No_Spaceports = 12,
  Effect_Population_Happiness = 13,
  Effect_Vehicle_Speed = 14,
  Effect_Galaxy_Seen = 15,
  Effect_Planet_Storage_Space = 16,
  Effect_Planetary_SY_Rate = 17,
  Effect_Troops_Bonus = 18,
  Effect_Ship_Bonus = 20,
  // Get_Storage_Percent counts up from this value, so 22 and 23 are in use as well although they
  // have no name here.
  Effect_Mineral_Storage = 21,
  Effect_Production = 24,
  Effect_Trade = 25,
  Effect_Space_Combat = 26,
  Effect_Ground_Combat = 27,
  Effect_Repair = 28,
  Effect_Tech_Area = 29,
  Effect_Tolerance = 30,
  Effect_Ship_Attack = 31,
  Effect_Ship_Defense = 32,
  Effect_Population_Emotionless = 33,
};

// Ending begins with a space because Get_Effect_Text appends it straight after the percent sign.
struct TCharacteristic_Effect {
  int32_t Kind;
  const char* Ending;
};

// Characteristic 1..15 at [n - 1]: the effect kind it feeds and the end of
// its effect line.
constexpr TCharacteristic_Effect Characteristic_Effects[Racial_Characteristic_Count] = {
    {Effect_Ground_Combat, " to Ground Combat"},
    {Effect_Research_Production, " to Research"},
    {Effect_Intelligence_Production, " to Intelligence"},
    {Effect_Tolerance, " to Tolerance"},
    {Effect_Reproduction, " to Reproduction"},
    {Effect_Population_Happiness, " to Happiness"},
    {Effect_Ship_Attack, " to Ship Attack"},
    {Effect_Ship_Defense, " to Ship Defense"},
    {Effect_Trade, " to Trade"},
    {Effect_Mineral_Production, " to Mineral Prod."},
    {Effect_Organics_Production, " to Organics Prod."},
    {Effect_Radioactives_Production, " to Radioactives Prod."},
    {Effect_SY_Rate, " to Space Yard Rate"},
    {Effect_Repair, " to Repair Rate"},
    {Effect_Maintenance_Cost, " to Maintenance Reduction"},
};

// Must be asked before the effect table is indexed with n - 1, where 0 would read in front of the
// table.
bool Valid_Characteristic(int32_t N) { return N >= 1 && N <= Racial_Characteristic_Count; }

}  // namespace

// One flag more than there are traits, because traits count from 1 and slot 0 stays unused.
// Filling the characteristics with 100 makes a new race neutral: no effect and no points spent.
TEmpire_Race_Traits::TEmpire_Race_Traits(TEmpire* Owner)
    : Owner(Owner), Chosen_Traits(static_cast<size_t>(Racial_Trait_Count()) + 1, false) {
  Characteristics.fill(100);
}

// Copies the choices but not the owner. The flag list takes over the source's length too.
void TEmpire_Race_Traits::Assign(const TEmpire_Race_Traits& Source) {
  Culture = Source.Culture;
  Chosen_Traits = Source.Chosen_Traits;
  Characteristics = Source.Characteristics;
}

// Neither the traits nor the characteristics are preceded by a count, so the stream can only be
// read back with the same number of racial traits loaded. The order here must stay that of
// Read_From_Stream.
bool TEmpire_Race_Traits::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, Culture);
  for (int32_t T = 1; T <= Racial_Trait_Count(); ++T) Write_Boolean(Writer, Has_Trait(T));
  for (int32_t N = 1; N <= Racial_Characteristic_Count; ++N)
    Write_Cardinal(Writer, static_cast<uint32_t>(Characteristics[static_cast<size_t>(N)]));
  return true;
}

bool TEmpire_Race_Traits::Read_From_Stream(TStream_Reader& Reader) {
  // Reads into locals and stores them together at the end, so a read that throws partway leaves
  // the old race whole.
  const uint16_t New_Culture = Read_Word(Reader);
  std::vector<bool> New_Traits(static_cast<size_t>(Racial_Trait_Count()) + 1, false);
  for (int32_t T = 1; T <= Racial_Trait_Count(); ++T) New_Traits[static_cast<size_t>(T)] = Read_Boolean(Reader);
  std::array<int32_t, Racial_Characteristic_Count + 1> New_Characteristics{};
  for (int32_t N = 1; N <= Racial_Characteristic_Count; ++N)
    New_Characteristics[static_cast<size_t>(N)] = static_cast<int32_t>(Read_Cardinal(Reader));
  Culture = New_Culture;
  Chosen_Traits = std::move(New_Traits);
  // Slot 0 becomes 0 here instead of the constructor's 100, which does not matter because
  // characteristics are reached from 1 up.
  Characteristics = New_Characteristics;
  return true;
}

// Only the number is checked; the percentage is stored as given, with no limits applied. An
// unknown characteristic is ignored.
void TEmpire_Race_Traits::Set_Characteristic(int32_t N, int32_t Percent) {
  if (Valid_Characteristic(N)) Characteristics[static_cast<size_t>(N)] = Percent;
}

int32_t TEmpire_Race_Traits::Get_Characteristic(int32_t N) const {
  // An unknown characteristic reads as neutral, so callers see no effect instead of an error.
  return Valid_Characteristic(N) ? Characteristics[static_cast<size_t>(N)] : 100;
}

void TEmpire_Race_Traits::Add_Trait(int32_t Trait) {
  if (Trait >= 1 && Trait <= Get_Trait_Flag_Count()) Chosen_Traits[static_cast<size_t>(Trait)] = true;
}

void TEmpire_Race_Traits::Remove_Trait(int32_t Trait) {
  if (Trait >= 1 && Trait <= Get_Trait_Flag_Count()) Chosen_Traits[static_cast<size_t>(Trait)] = false;
}

bool TEmpire_Race_Traits::Has_Trait(int32_t Trait) const {
  // The range test comes first and keeps a bad trait number from indexing the flags; such a number
  // simply counts as not chosen.
  return Trait >= 1 && Trait <= Get_Trait_Flag_Count() && Chosen_Traits[static_cast<size_t>(Trait)];
}

// Adds up trait values, characteristic distances from 100 and the culture's total for Kind. With
// research at 110, one chosen research trait whose Value_1 is 5 and nothing from the culture,
// selector 1 gives 5 + 10 = 15. Selector picks only which trait value is added; characteristics
// and culture count the same for either. The sum is kept in 64 bits and clamped at the end, so
// large data values cannot overflow on the way.
int32_t TEmpire_Race_Traits::Get_Effect_Amount(int32_t Kind, int32_t Selector) const {
  int64_t Sum = 0;
  // Production asks this of every colony for every kind: the flags are read
  // in place.
  const int32_t Flags = Get_Trait_Flag_Count();
  for (int32_t T = 1; T <= Flags; ++T) {
    if (!Chosen_Traits[static_cast<size_t>(T)]) continue;
    const TRacial_Trait* Trait = Racial_Traits.Find(T);
    // A flag may be set for a number the trait table does not know; it then adds nothing.
    if (!Trait || Trait->Trait_Type != Kind) continue;
    if (Selector == 1) Sum += Trait->Value_1;
    if (Selector == 2) Sum += Trait->Value_2;
  }
  for (int32_t N = 1; N <= Racial_Characteristic_Count; ++N) {
    const int32_t Percent = Characteristics[static_cast<size_t>(N)];
    if (Percent != 100 && Characteristic_Effects[N - 1].Kind == Kind) Sum += static_cast<int64_t>(Percent) - 100;
  }
  // The range test protects the narrowing to a byte: without it kind 257 would be looked up as
  // kind 1. An unknown culture contributes nothing.
  if (const TCulture_Settings* Race_Culture = Cultures.Find(Culture))
    if (Kind >= 0 && Kind <= 255) Sum += Race_Culture->Total_For_Type(static_cast<uint8_t>(Kind));
  return Clamp_To_Int32(Sum);
}

// Unlike Get_Effect_Amount this ignores characteristics and culture, and the trait's values too:
// one chosen trait of the kind is enough, even with a value of 0.
bool TEmpire_Race_Traits::Has_Trait_Effect(int32_t Kind) const {
  for (int32_t T = 1; T <= Get_Trait_Flag_Count(); ++T) {
    if (!Has_Trait(T)) continue;
    const TRacial_Trait* Trait = Racial_Traits.Find(T);
    if (Trait && Trait->Trait_Type == Kind) return true;
  }
  return false;
}

int32_t TEmpire_Race_Traits::Get_Reproduction_Percent() const { return Percent_Of(Effect_Reproduction); }
int32_t TEmpire_Race_Traits::Get_SY_Rate_Percent() const { return Percent_Of(Effect_SY_Rate); }
int32_t TEmpire_Race_Traits::Get_Repair_Percent() const { return Percent_Of(Effect_Repair); }
int32_t TEmpire_Race_Traits::Get_Political_Savvy_Percent() const { return Percent_Of(Effect_Trade); }
int32_t TEmpire_Race_Traits::Get_Tolerance_Percent() const { return Percent_Of(Effect_Tolerance); }
// The space combat effect goes into attack and defense alike: a chosen trait of that kind with
// Value_1 of 5 raises both by 5.
int32_t TEmpire_Race_Traits::Get_Ship_Attack_Percent() const {
  return Percent_Of(Effect_Ship_Attack) + Get_Effect_Amount(Effect_Space_Combat, 1);
}
int32_t TEmpire_Race_Traits::Get_Ship_Defense_Percent() const {
  return Percent_Of(Effect_Ship_Defense) + Get_Effect_Amount(Effect_Space_Combat, 1);
}
int32_t TEmpire_Race_Traits::Get_Supply_Cost_Percent() const { return Percent_Of(Effect_Supply_Cost); }
int32_t TEmpire_Race_Traits::Get_Luck_Percent() const { return Percent_Of(Effect_Luck); }
int32_t TEmpire_Race_Traits::Get_Happiness_Percent() const { return Percent_Of(Effect_Population_Happiness); }
int32_t TEmpire_Race_Traits::Get_Planet_Storage_Percent() const { return Percent_Of(Effect_Planet_Storage_Space); }
int32_t TEmpire_Race_Traits::Get_Planetary_SY_Rate_Percent() const { return Percent_Of(Effect_Planetary_SY_Rate); }
// Subtracts, because a higher amount means cheaper upkeep. The maintenance characteristic at 110
// alone gives 100 - 10 = 90, and at 80 it gives 120.
int32_t TEmpire_Race_Traits::Get_Maintenance_Percent() const {
  return 100 - Get_Effect_Amount(Effect_Maintenance_Cost, 1);
}

// Kinds 1 to 3 also receive the general production effect; research (4) and intelligence (5) do
// not. Other kinds get a neutral 100.
int32_t TEmpire_Race_Traits::Get_Production_Percent(int32_t Resource_Kind) const {
  switch (Resource_Kind) {
    case 1: return Percent_Of(Effect_Mineral_Production) + Get_Effect_Amount(Effect_Production, 1);
    case 2: return Percent_Of(Effect_Organics_Production) + Get_Effect_Amount(Effect_Production, 1);
    case 3: return Percent_Of(Effect_Radioactives_Production) + Get_Effect_Amount(Effect_Production, 1);
    case 4: return Percent_Of(Effect_Research_Production);
    case 5: return Percent_Of(Effect_Intelligence_Production);
    default: return 100;
  }
}

int32_t TEmpire_Race_Traits::Get_Storage_Percent(int32_t Resource_Kind) const {
  if (Resource_Kind < 1 || Resource_Kind > 3) return 100;
  // Relies on the three storage kinds being consecutive: resource 1 gives 21, resource 2 gives 22
  // and resource 3 gives 23.
  return Percent_Of(Effect_Mineral_Storage + Resource_Kind - 1);
}

int32_t TEmpire_Race_Traits::Get_Speed_Bonus() const { return Get_Effect_Amount(Effect_Vehicle_Speed, 1); }
int32_t TEmpire_Race_Traits::Get_Ship_Bonus() const { return Get_Effect_Amount(Effect_Ship_Bonus, 1); }
// A bonus around 0, not a percentage around 100. The ground combat characteristic enters as its
// distance from 100, so 110 adds 10 and 90 takes 10 away.
int32_t TEmpire_Race_Traits::Get_Troop_Bonus() const {
  return Get_Effect_Amount(Effect_Troops_Bonus, 1) + Get_Effect_Amount(Effect_Ground_Combat, 1);
}

// The trait kinds here and in Needs_Spaceports state an exemption, so the answer is turned round:
// without such a trait, plagues can strike and spaceports are needed.
bool TEmpire_Race_Traits::Can_Get_Plague() const { return !Has_Trait_Effect(Effect_No_Plagues); }
bool TEmpire_Race_Traits::Needs_Spaceports() const { return !Has_Trait_Effect(Effect_No_Spaceports); }
bool TEmpire_Race_Traits::Has_Galaxy_Seen() const { return Has_Trait_Effect(Effect_Galaxy_Seen); }
bool TEmpire_Race_Traits::Is_Emotionless() const { return Has_Trait_Effect(Effect_Population_Emotionless); }

// Has_Trait_Effect is not enough here, since a trait of this kind opens only the area named in its
// Value_1.
bool TEmpire_Race_Traits::Has_Tech_Area_Trait(int32_t Area) const {
  for (int32_t T = 1; T <= Get_Trait_Flag_Count(); ++T) {
    if (!Has_Trait(T)) continue;
    const TRacial_Trait* Trait = Racial_Traits.Find(T);
    if (Trait && Trait->Trait_Type == Effect_Tech_Area && Trait->Value_1 == Area) return true;
  }
  return false;
}

// Searches the whole trait table, not the traits this race has chosen. If several traits name the
// area, the highest number wins; 0 means none does.
int32_t TEmpire_Race_Traits::Find_Tech_Area_Trait(int32_t Area) {
  int32_t Found = 0;
  for (int32_t T = 1; T <= Racial_Trait_Count(); ++T) {
    const TRacial_Trait& Trait = Racial_Traits[T];
    if (Trait.Trait_Type == Effect_Tech_Area && Trait.Value_1 == Area) Found = T;
  }
  return Found;
}

// Each characteristic is charged by its distance D from 100, at the normal rate K up to the
// threshold T and at a separate rate beyond it. Values below 100 give points back, so the total
// can be negative.
int32_t TEmpire_Race_Traits::Get_Points_Spent() const {
  const TGame_Settings& Settings = Current_Game_Settings();
  int64_t Total = 0;
  for (int32_t N = 1; N <= Racial_Characteristic_Count; ++N) {
    const TCharacteristic_Limits& Limits = Settings.Characteristic_Limits[static_cast<size_t>(N)];
    const int64_t K = Limits.Pct_Cost;
    const int64_t T = Limits.Threshold;
    const int64_t D = static_cast<int64_t>(Characteristics[static_cast<size_t>(N)]) - 100;
    // A distance exactly at the threshold still pays the normal rate, and a threshold of 0 or less
    // turns the second rate off.
    if (T > 0 && std::llabs(D) > T) {
      // Beyond the threshold each percent costs (or gives back) its own rate.
      if (D > 0) {
        // With K = 5, T = 20 and a rate of 10 beyond, a value of 130 costs 5 * 20 + 10 * 10 = 200.
        Total += K * T + Limits.Threshold_Pct_Cost_Pos * (D - T);
      } else {
        // T + D is negative here, so both parts give points back. With K = 5, T = 20 and a rate of
        // 2 beyond, a value of 70 yields -100 + 2 * -10 = -120.
        Total += K * -T + Limits.Threshold_Pct_Cost_Neg * (T + D);
      }
    } else {
      Total += K * D;
    }
  }
  return Clamp_To_Int32(Total);
}

// Kept apart from Get_Points_Spent, which covers the characteristics only. A flag whose trait is
// not in the table costs nothing.
int32_t TEmpire_Race_Traits::Get_Traits_Cost() const {
  int64_t Total = 0;
  for (int32_t T = 1; T <= Get_Trait_Flag_Count(); ++T)
    if (Has_Trait(T))
      if (const TRacial_Trait* Trait = Racial_Traits.Find(T)) Total += Trait->Cost;
  return Clamp_To_Int32(Total);
}

// The tests run from the top down and the first that holds decides, so their order matters: 104 is
// "Average", 99 is "Reduced" and 79 falls through to the last text. An unknown characteristic
// reads as 100 and so also gives "Average".
std::string TEmpire_Race_Traits::Get_Level_Text(int32_t N) const {
  const int32_t P = Get_Characteristic(N);
  if (P >= 130) return "God-like";
  if (P >= 120) return "Superior";
  if (P >= 110) return "Impressive";
  if (P >= 105) return "Enhanced";
  if (P >= 100) return "Average";
  if (P >= 95) return "Reduced";
  if (P >= 90) return "Weak";
  if (P >= 80) return "Pathetic";
  return "Non-Existant";
}

std::string TEmpire_Race_Traits::Get_Characteristic_Name(int32_t N) { return Racial_Characteristic_Name(N); }

// Returns 0 for an unknown characteristic, a number no effect kind above uses.
int32_t TEmpire_Race_Traits::Get_Characteristic_Effect_Kind(int32_t N) {
  return Valid_Characteristic(N) ? Characteristic_Effects[N - 1].Kind : 0;
}

std::string TEmpire_Race_Traits::Get_Effect_Text(int32_t N) const {
  if (!Valid_Characteristic(N)) return "";
  const int64_t D = static_cast<int64_t>(Characteristics[static_cast<size_t>(N)]) - 100;
  // Only the plus needs adding, as a negative number brings its own sign: research at 110 gives
  // "+10% to Research", at 85 "-15% to Research".
  std::string Text = D > 0 ? "+" : "";
  Text += std::to_string(D);
  Text += "%";
  Text += Characteristic_Effects[N - 1].Ending;
  return Text;
}

// Appends one line per effect from the same three sources as Get_Effect_Amount, in the order
// traits, characteristics, culture. Lines already in the list stay, and the result counts only the
// new ones.
int32_t TEmpire_Race_Traits::List_Effects(std::vector<std::string>& Lines, bool Planets) const {
  const size_t Before = Lines.size();
  auto Affects = [Planets](int32_t Kind) { return Planets ? Is_Planet_Trait_Type(Kind) : Is_Ship_Trait_Type(Kind); };
  for (int32_t T = 1; T <= Get_Trait_Flag_Count(); ++T) {
    if (!Has_Trait(T)) continue;
    const TRacial_Trait* Trait = Racial_Traits.Find(T);
    if (Trait && Affects(Trait->Trait_Type)) Lines.push_back(Trait->Description);
  }
  // Characteristics at 100 change nothing and get no line.
  for (int32_t N = 1; N <= Racial_Characteristic_Count; ++N)
    if (Characteristics[static_cast<size_t>(N)] != 100 && Affects(Characteristic_Effects[N - 1].Kind))
      Lines.push_back("Racial Trait: " + Get_Effect_Text(N));
  // Kind and text of a modifier are found under the same number, counted from 1. Only the planet
  // list puts a prefix before the culture's text.
  if (const TCulture_Settings* Race_Culture = Cultures.Find(Culture))
    for (int32_t I = 1; I <= Race_Culture->Modifier_Count(); ++I)
      if (Affects(Race_Culture->Modifier_Kinds.Get(static_cast<uint16_t>(I))))
        Lines.push_back((Planets ? "Cultural Trait: " : "") + Race_Culture->Modifier_Text(I));
  return static_cast<int32_t>(Lines.size() - Before);
}

int32_t TEmpire_Race_Traits::List_Planet_Effects(std::vector<std::string>& Lines) const {
  return List_Effects(Lines, true);
}

int32_t TEmpire_Race_Traits::List_Ship_Effects(std::vector<std::string>& Lines) const {
  return List_Effects(Lines, false);
}
