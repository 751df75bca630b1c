/*
 * Works out a colony's figures on demand and applies the changes made to it. Production, storage,
 * construction, growth and capacity start from facility abilities, settings or the planet's own
 * figures, and are then adjusted by the owner race, the population or the mood read from the
 * anger. Sensor levels are the exception: they are kept in arrays, so Update_Derived or
 * Update_Detection_Levels has to run after the facilities change. The stream methods mirror each
 * other field by field, with version checks on the reading side for older files.
 */
#include "empires/PlanetOwner.h"

#include <algorithm>
#include <vector>

#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/SectorTypes.h"
#include "foundation/TakenAbilities.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"

// --- the colony's abilities ----------------------------------------------------------------------

TPlanet_Owner_Abilities::TPlanet_Owner_Abilities(TPlanet_Owner* Colony) : TAbilities_Base(Colony), Colony(Colony) {}

// The list is looked up through the colony on each call; a colony without a planet has none, and
// the callers then use the facilities alone.
const TAbilities_Inherent* TPlanet_Owner_Abilities::Planet_List() const {
  return Colony->Planet ? &Colony->Planet->Inherent_Abilities : nullptr;
}

int32_t TPlanet_Owner_Abilities::Get_Count() const {
  const TAbilities_Inherent* Own = Planet_List();
  return Colony->Facilities->Get_Abilities().Get_Count() + (Own ? Own->Get_Count() : 0);
}

// Numbers run through the facilities first and go on into the planet's own list. With 7 facility
// abilities, N = 9 is the planet's second. Without a planet list, N goes unchanged to the
// facilities, even beyond their count.
void TPlanet_Owner_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  const TAbilities_Base& Facility_Abilities = Colony->Facilities->Get_Abilities();
  const int32_t Before = Facility_Abilities.Get_Count();
  const TAbilities_Inherent* Own = Planet_List();
  if (N <= Before || Own == nullptr) {
    Facility_Abilities.Get_Ability(N, Record);
    return;
  }
  Own->Get_Ability(N - Before, Record);
}

// The planet's own list stays out of the flattened list: queries on a
// colony answer for its facilities.
void TPlanet_Owner_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const {
  // Copies and Group are passed on untouched, so the colony adds no grouping of its own.
  Colony->Facilities->Get_Abilities().Add_To_List(List, Copies, Group);
}

// --- helpers ----------------------------------------------------------------------------------------

namespace {

// System 0 means the planet is in no system. Callers take the null as no stars, no enemies, no
// shared spaceport and nothing to update.
TSystem* Planet_System(const TSpace_Object* Planet) {
  if (Planet == nullptr || Planet->System == 0) return nullptr;
  return System_List().Get_System(Planet->System);
}

const TGame_Settings& Settings() { return Current_Game_Settings(); }

}  // namespace

// --- creation ------------------------------------------------------------------------------------------

TPlanet_Owner::TPlanet_Owner(TSpace_Object* Planet) : Planet(Planet) {
  Population = std::make_unique<TPopulation>();
  Cargo = std::make_unique<TCargo>();
  Facilities = std::make_unique<TFacility_Storage_List>(Planet);
  Construction_Queue = std::make_unique<TConstruction_Queue>(Planet);
  Invading_Units = std::make_unique<TUnit_List>();
  Orders = std::make_unique<TOrders_List>();
  Abilities = std::make_unique<TPlanet_Owner_Abilities>(this);
}

TPlanet_Owner::~TPlanet_Owner() {
  // The abilities object reads the facilities through this colony, so it goes before them.
  Abilities.reset();
  Cargo.reset();
  Facilities.reset();
  Construction_Queue.reset();
  Invading_Units.reset();
  Orders.reset();
  Population.reset();
}

// Owner is set first because the people are added under its number. Population is not cleared
// here, so the amount comes on top of whatever the record already holds.
void TPlanet_Owner::Set_Up_Colony(uint8_t New_Owner, int32_t Amount, const std::string& Type_Name,
                                  bool Is_Homeworld) {
  Owner = New_Owner;
  Population->Add(Owner, Amount);
  Colony_Type = Type_Name;
  Anger = Starting_Anger;
  Homeworld = Is_Homeworld;
}

TEmpire* TPlanet_Owner::Get_Owner_Empire() const { return Look_Up_Owner_Empire(Owner); }

uint16_t TPlanet_Owner::Get_Planet_Id() const { return Planet ? Planet->Id : 0; }

int32_t TPlanet_Owner::Population_Total() const { return Population->Get_Total(); }

bool TPlanet_Owner::Is_Emotionless() const {
  const TEmpire* Empire = Get_Owner_Empire();
  return Empire != nullptr && Empire->Race_Traits->Is_Emotionless();
}

int32_t TPlanet_Owner::Get_Facility_Count() const { return Facilities->Get_Total_Count(); }

namespace {
// Planet Storage Space percent of the owner race; 100 without an owner empire.
int32_t Storage_Percent(const TEmpire* Empire) {
  return Empire ? Empire->Race_Traits->Get_Planet_Storage_Percent() : 100;
}
}  // namespace

// The planet's own maximum is scaled by the race percent, with the fraction dropped: 15 slots at
// 110 percent give 16. The product is formed in 64 bits so that it cannot overflow before the
// division.
int32_t TPlanet_Owner::Get_Max_Facilities() const {
  if (Planet == nullptr) return 0;
  const int64_t Base = Planet->Get_Max_Facilities();
  return Clamp_To_Int32(Base * Storage_Percent(Get_Owner_Empire()) / 100);
}

int32_t TPlanet_Owner::Get_Max_Population() const {
  if (Planet == nullptr) return 0;
  const int64_t Base = Planet->Get_Max_Population();
  return Clamp_To_Int32(Base * Storage_Percent(Get_Owner_Empire()) / 100);
}

int32_t TPlanet_Owner::Get_Free_Facility_Slots() const { return Get_Max_Facilities() - Get_Facility_Count(); }

int32_t TPlanet_Owner::Get_Free_Population_Room() const {
  return std::max<int32_t>(0, Get_Max_Population() - Population_Total());
}

bool TPlanet_Owner::Has_Supply_Generation() const { return Facilities->Has_Supply_Generation(); }
bool TPlanet_Owner::Has_Spaceport() const { return Facilities->Has_Spaceport(); }

// A spaceport on the planet settles it without a look at the system; otherwise one that the system
// reports for this owner will do.
bool TPlanet_Owner::Has_Spaceport_Access() const {
  if (Has_Spaceport()) return true;
  const TSystem* System = Planet_System(Planet);
  return System != nullptr && System->Has_Spaceport(Owner);
}

// The colony's own flag wins. Failing that, the whole empire decides, either by being computer
// controlled or by its ministers having taken over; without an owner empire the answer is no.
bool TPlanet_Owner::Get_Minister_Control() const {
  if (Minister_Control) return true;
  const TEmpire* Empire = Get_Owner_Empire();
  if (Empire == nullptr) return false;
  return Empire->Computer_Controlled || (Empire->Ministers && Empire->Ministers->AI_Takes_Over);
}

std::string TPlanet_Owner::Get_Population_Text() const {
  return Population_Text(Population_Total()) + "/" + Population_Text(Get_Max_Population());
}

std::string TPlanet_Owner::Get_Facilities_Text() const {
  return std::to_string(Get_Facility_Count()) + "/" + std::to_string(Get_Max_Facilities());
}

std::string Get_Mood_Name(uint8_t Mood) {
  // Entry 0 is a filler so that the mood number is the index.
  static const char* const Names[] = {"", "Rioting", "Angry", "Unhappy", "Indifferent", "Happy", "Jubilant"};
  return Mood >= 1 && Mood <= 6 ? Names[Mood] : "";
}

std::string TPlanet_Owner::Get_Mood_Text(bool Parenthesised) const {
  // An empty colony has no mood to show, and leaving before the parenthesis is added keeps a bare
  // "()" out of the reports.
  if (Population_Total() == 0) return "";
  std::string Text = Parenthesised ? "(" : "";
  Text += Is_Emotionless() ? "Emotionless" : Get_Mood_Name(Get_Mood());
  if (Parenthesised) Text += ")";
  return Text;
}

std::string TPlanet_Owner::Get_Plague_Level_Text() const {
  if (Plague_Level < 1 || Plague_Level > 5) return "";
  return "Level " + std::to_string(Plague_Level);
}

// --- derived figures -------------------------------------------------------------------------------

uint8_t TPlanet_Owner::Get_Mood() const {
  // The tests run from the top down, so each needs only its lower bound: 90 and up rioting, 60..89
  // angry, 45..59 unhappy, 30..44 indifferent, 15..29 happy, below that jubilant. A new colony at
  // 25 is therefore happy, and a homeworld held at 80 gets angry but does not riot.
  if (Anger > 89) return Mood_Rioting;
  if (Anger >= 60) return Mood_Angry;
  if (Anger >= 45) return Mood_Unhappy;
  if (Anger >= 30) return Mood_Indifferent;
  if (Anger >= 15) return Mood_Happy;
  return Mood_Jubilant;
}

uint8_t TPlanet_Owner::Get_Mood_Production_Percent() const {
  // The bands of the moods are the bands of the settings' mood modifiers.
  return static_cast<uint8_t>(Settings().Mood_Modifiers[Get_Mood()]);
}

// Percents are kept as distances from 100 so that they can be added: a mood percent of 110 and a
// population percent of 120 give 30. Stars stays 0 when solar output is not wanted or the system
// number is out of range.
TPlanet_Owner::TProduction_Terms TPlanet_Owner::Get_Production_Terms(bool Without_Solar) const {
  TProduction_Terms Terms;
  const int32_t Total = Population_Total();
  Terms.Mood_And_Population =
      int64_t{Get_Mood_Production_Percent() - 100} + (Settings().Population_Production_Percent(Total) - 100);
  if (!Without_Solar && Planet->System >= 1 && Planet->System <= System_List().Count())
    if (const TSystem* System = Planet_System(Planet)) Terms.Stars = System->Count_Stars();
  // The enemy check comes last because it has to question the system; rioting or an empty colony
  // already decides the matter.
  Terms.Blocked = Get_Mood() == Mood_Rioting || Total == 0 || Has_Enemies_Present();
  return Terms;
}

// Listed answers for the facilities: the colony's flattened list is theirs.
int32_t TPlanet_Owner::Production_Of(int32_t Kind, bool Without_Solar, const TProduction_Terms& Terms,
                                     const TAbilities_Base& Listed) const {
  const bool Finite = Game_Options().Finite_Resources;
  const bool Resource = Kind <= 3;
  // 1. what the facilities generate
  int64_t B = Listed.Get_Resource_Generation(Kind);
  // 2. the planet's value percent scales resources
  if (Resource && !Finite) {
    // Without finite resources the planet's value is a percent: 500 generated at a value of 120
    // becomes 600. With finite resources the same figure is an amount that caps the output further
    // down, so it must not scale here.
    B = Round_To_Int(static_cast<double>(B) * Planet->Get_Resource_Value(static_cast<uint8_t>(Kind)) / 100);
  }
  // 3. the planet's generation modifier
  const int32_t M = Listed.Get_Planet_Generation_Modifier(Kind);
  // A modifier of -100 or lower gives 0 instead of a negative amount.
  if (M != 0) B = M + 100 > 0 ? Round_To_Int(static_cast<double>(B) * (M + 100) / 100) : 0;
  // 4. race, mood and population percents
  const TEmpire* Empire = Get_Owner_Empire();
  const int32_t R = Empire ? Empire->Race_Traits->Get_Production_Percent(Kind) : 100;
  // The percents are summed, not multiplied. A race at 110 with a shared term of 30 gives 140, so
  // 1000 becomes 1400. A sum below zero counts as 0.
  int64_t P = (R - 100) + Terms.Mood_And_Population + 100;
  if (P < 0) P = 0;
  // 5. output
  int64_t O = B * P / 100;
  // 6. solar generation
  int64_t S = 0;
  // Solar output is counted per star and joins the total after the percents, so neither race, mood
  // nor population changes it. Research and intelligence get none.
  if (!Without_Solar && Resource) S = Terms.Stars * Listed.Get_Solar_Resource_Generation(Kind);
  // 7. nothing while rioting, empty or under enemy guns
  if (Terms.Blocked) {
    O = 0;
    S = 0;
  }
  // 8. never more than is left in the ground
  if (Resource && Finite) O = std::min<int64_t>(O, Planet->Get_Resource_Value(static_cast<uint8_t>(Kind)));
  return Clamp_To_Int32(O + S);
}

// A kind outside 1..5 gives 0 before any work is done. The abilities are taken once and handed to
// Production_Of, which puts several questions to them.
int32_t TPlanet_Owner::Get_Production(int32_t Kind, bool Without_Solar) const {
  if (Kind < 1 || Kind > Production_Kind_Count) return 0;
  const TProduction_Terms Terms = Get_Production_Terms(Without_Solar);
  return With_Taken_Abilities(*Abilities, [&](const TAbilities_Base& Taken) {
    return Production_Of(Kind, Without_Solar, Terms, Taken);
  });
}

void TPlanet_Owner::Get_Productions(bool Without_Solar,
                                    std::array<int32_t, Production_Kind_Count + 1>& Amounts) const {
  With_Taken_Abilities(*Abilities, [&](const TAbilities_Base& Taken) { Get_Productions(Without_Solar, Amounts, Taken); });
}

void TPlanet_Owner::Get_Productions(bool Without_Solar, std::array<int32_t, Production_Kind_Count + 1>& Amounts,
                                    const TAbilities_Base& Listed) const {
  // Clearing first leaves the unused entry 0 at zero, as the loop starts at 1.
  Amounts.fill(0);
  const TProduction_Terms Terms = Get_Production_Terms(Without_Solar);
  for (int32_t Kind = 1; Kind <= Production_Kind_Count; ++Kind)
    Amounts[Kind] = Production_Of(Kind, Without_Solar, Terms, Listed);
}

// Adds the three resources only; research and intelligence are left out. Each kind goes through
// Get_Production and so asks for the shared terms again.
int32_t TPlanet_Owner::Get_Total_Resource_Production(bool Without_Solar) const {
  int64_t Sum = 0;
  for (int32_t Kind = 1; Kind <= 3; ++Kind) Sum += Get_Production(Kind, Without_Solar);
  return Clamp_To_Int32(Sum);
}

bool TPlanet_Owner::Has_Enemies_Present() const {
  const TSystem* System = Planet_System(Planet);
  return System != nullptr && System->Count_Hostile_Objects_At(Planet->Sector, Owner, true);
}

int32_t TPlanet_Owner::Get_Resource_Storage(int32_t Kind) const {
  return Get_Resource_Storage(Kind, Facilities->Get_Abilities());
}

// Only the three resources have storage, so other kinds give 0. The race's storage percent for
// that resource scales the facilities' total, and the result is rounded and then clamped.
int32_t TPlanet_Owner::Get_Resource_Storage(int32_t Kind, const TAbilities_Base& Listed) const {
  if (Kind < 1 || Kind > 3) return 0;
  const TEmpire* Empire = Get_Owner_Empire();
  const int32_t Percent = Empire ? Empire->Race_Traits->Get_Storage_Percent(Kind) : 100;
  const double Total = Listed.Get_Resource_Storage(Kind);
  return Clamp_To_Int32(Round_To_Int(Total * Percent / 100));
}

// Rates come from the space yard if there is one, else from the settings' base rates. Rioting or
// an empty colony stops construction, but enemies in the sector do not, unlike in production.
TResource_Amounts TPlanet_Owner::Get_Construction_Rate() const {
  TResource_Amounts Rates{0, 0, 0};
  const int32_t Total = Population_Total();
  if (Get_Mood() == Mood_Rioting || Total == 0) return Rates;
  std::array<int32_t, 3> D{0, 0, 0};
  const TEmpire* Empire = Get_Owner_Empire();
  if (Abilities->Has_Space_Yard()) {
    Abilities->Get_Space_Yard_Rates(Rates);
    const int32_t SY = Empire ? Empire->Race_Traits->Get_SY_Rate_Percent() : 100;
    const int32_t Planetary_SY = Empire ? Empire->Race_Traits->Get_Planetary_SY_Rate_Percent() : 100;
    // The yard percents count only for a colony with a yard. Race percents of 110 and 120 with a
    // population percent of 90 add up to +20, which turns a yard rate of 2000 into 2400.
    for (int32_t& Modifier : D) Modifier += (SY - 100) + (Planetary_SY - 100);
  } else {
    Rates = {Settings().Empire_Base_Planet_Mineral_Usage_Rate, Settings().Empire_Base_Planet_Organic_Usage_Rate,
             Settings().Empire_Base_Planet_Radioactive_Usage_Rate};
  }
  const int32_t Y = Settings().Population_SY_Rate_Percent(Total);
  if (Y != 100)
    for (int32_t& Modifier : D) Modifier += Y - 100;
  for (size_t R = 0; R < 3; ++R) {
    // The floor at 0 keeps a summed modifier below -100 from turning a rate negative.
    if (D[R] != 0)
      Rates[R] = Clamp_To_Int32(static_cast<int64_t>(Rates[R]) * std::max(0, D[R] + 100) / 100);
  }
  // The computer bonus multiplies the finished rate instead of joining the summed percents, and
  // its fraction is cut off.
  if (Empire != nullptr && Empire->Computer_Controlled) {
    const double Factor = Game_Options().Get_Computer_Bonus_Rate();
    for (int32_t& Rate : Rates) Rate = Clamp_To_Int32(Truncate_To_Int(Rate * Factor));
  }
  for (int32_t& Rate : Rates) Rate = std::max(Rate, 0);
  return Rates;
}

// Adds up points of percent: a race at 10, a happy mood for 2, conditions for 3 and a system
// modifier of 5 give 20. The sum is held within 0..100. Without an owner empire the race part is
// 0.
int32_t TPlanet_Owner::Get_Reproduction_Rate() const {
  const TEmpire* Empire = Get_Owner_Empire();
  int64_t R = Empire ? Empire->Get_Reproduction_Percent() : 0;
  const uint8_t Mood = Get_Mood();
  if (!Is_Emotionless()) {
    switch (Mood) {
      case Mood_Angry: R -= 5; break;
      case Mood_Unhappy: R -= 2; break;
      case Mood_Happy: R += 2; break;
      case Mood_Jubilant: R += 5; break;
      default: break;
    }
  }
  R += Planet->Get_Conditions_Modifier();
  // The best "Modify Reproduction - System" among what the owner has in the system.
  if (Planet->System != 0 && Owner != 0) {
    TWordList Ids;
    Space_Object_List().Get_Objects_In_System(Ids, Planet->System);
    // Only the highest modifier counts, so several sources in one system do not stack. Starting at
    // 0 means a negative modifier cannot lower the rate.
    int32_t Best = 0;
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      TSpace_Object* X = Space_Object_List().Get_Object(Ids.Get(I));
      if (X == nullptr || X->Get_Owner() != Owner) continue;
      TPlanet_Owner* Colony = X->Get_Planet_Owner();
      // A colonised planet is asked through its colony, whose flattened list answers for the
      // facilities; other objects are asked directly.
      const TAbilities_Base* A = Colony ? Colony->Abilities.get() : X->Get_Abilities();
      if (A != nullptr) Best = std::max(Best, A->Get_System_Reproduction_Modifier());
    }
    R += Best;
  }
  // This comes after all the additions, so no bonus can bring back growth in a rioting, empty or
  // plague-ridden colony.
  if (Mood == Mood_Rioting || Population_Total() == 0 || Plague_Level > 0) R = 0;
  return static_cast<int32_t>(std::clamp<int64_t>(R, 0, 100));
}

void TPlanet_Owner::Grow_Population() {
  if (Population_Total() <= 0) return;
  // The percent becomes a fraction and then a tenth of it, so a rate of 20 lets the people grow by
  // 0.02 in one call. The free room is handed over along with it as the limit.
  const double Rate = static_cast<double>(Get_Reproduction_Rate()) / 100 / 10;
  Population->Grow(Get_Free_Population_Room(), Rate);
}

// Shields count for a fifth of their points, and the population for its whole hundreds: a total of
// 250 adds 2. With Units_Only the people are left out, and shields count only when there are units
// with weapon strength behind them.
double TPlanet_Owner::Get_Defense_Strength(bool Units_Only) const {
  const TUnit_List* Units = Cargo->Get_Units();
  const double U = Units ? Units->Get_Total_Weapon_Strength() : 0.0;
  const double S = static_cast<double>(Abilities->Get_Planet_Shields()) / 5;
  const double Pp = Population_Total() / 100;
  if (!Units_Only) return U + S + Pp;
  return U > 0 ? U + S : 0.0;
}

// Bonus less penalty, from the facilities and then from the troops in the cargo. The filter must
// be set before the troop list is asked, or other stored units would count too.
int32_t TPlanet_Owner::Get_To_Hit_Offense() const {
  int64_t Result = static_cast<int64_t>(Abilities->Get_To_Hit_Offense_Bonus()) - Abilities->Get_To_Hit_Offense_Penalty();
  if (const TUnit_List* Units = Cargo->Get_Units()) {
    TUnit_List_Abilities Troops(Units);
    Troops.Set_Troops_Only(true);
    Result += static_cast<int64_t>(Troops.Get_To_Hit_Offense_Bonus()) - Troops.Get_To_Hit_Offense_Penalty();
  }
  return Clamp_To_Int32(Result);
}

bool TPlanet_Owner::Has_Weapons_Always_Hit() const {
  if (Abilities->Has_Weapons_Always_Hit()) return true;
  const TUnit_List* Units = Cargo->Get_Units();
  if (Units == nullptr) return false;
  TUnit_List_Abilities Troops(Units);
  Troops.Set_Troops_Only(true);
  return Troops.Has_Weapons_Always_Hit();
}

// --- changes -------------------------------------------------------------------------------------------

void TPlanet_Owner::Change_Anger(int32_t Delta) {
  // The sum is formed in a wider type so that a large Delta cannot wrap the byte. An emotionless
  // race ends at 35, which is indifferent, whatever Delta is. The homeworld limit comes last: 75
  // plus 30 is clamped to 100 and then lowered to 80.
  int64_t A = static_cast<int64_t>(Anger) + Delta;
  if (Is_Emotionless()) A = 35;
  Anger = static_cast<uint8_t>(std::clamp<int64_t>(A, 0, 100));
  if (Homeworld && Anger > Homeworld_Anger_Limit) Anger = Homeworld_Anger_Limit;
}

void TPlanet_Owner::Set_Maximum_Anger() { Anger = Homeworld ? Homeworld_Anger_Limit : 100; }

void TPlanet_Owner::Raise_Plague_Level(uint8_t Level) {
  // The level can only rise here. An equal or lower one returns early, so the owner's happiness
  // event is added only when the plague really gets worse.
  if (Level <= Plague_Level) return;
  Plague_Level = Level;
  if (TEmpire* Empire = Get_Owner_Empire())
    Empire->Happiness->Add_Event(36, 1, Planet->System, Planet->Sector);
}

// The plague ends whether or not it is reported. The curing player and the owner each get a log
// entry, but a player who cures a planet of their own gets just one.
void TPlanet_Owner::Cure_Plague(uint8_t Curing_Player, bool Report) {
  Plague_Level = 0;
  if (!Report) return;
  const std::string Title = "Plague Cured";
  const std::string Text = "The plague on planet " + Planet->Get_Name() + " has been cured.";
  auto Log_To = [&](uint8_t Player) {
    TEmpire* Empire = Empires()[Player];
    if (Empire == nullptr) return;
    Empire->Log->Add_Entry(Player, Planet->System, Planet->Sector, Title, Text, 1, 0, false, 0, 22, 4, 50, 0);
  };
  Log_To(Curing_Player);
  if (Curing_Player != Owner) Log_To(Owner);
}

void TPlanet_Owner::Convert_Atmosphere(int32_t Turns_Needed, uint16_t Sector_Type) {
  const TSector_Type* Current = Get_Sector_Type(Sector_Type);
  if (Current == nullptr || Current->Planet_Details == nullptr) return;
  const TSector_Type_Planet_Details& Details = *Current->Planet_Details;
  const TEmpire* Empire = Get_Owner_Empire();
  if (Empire == nullptr) return;
  // The owner's atmosphere is the fallback; when people live here, that of the majority race takes
  // its place if its empire exists.
  uint8_t Target = Empire->Atmosphere;
  if (Population_Total() > 0) {
    const uint8_t Race = Population->Get_Majority_Race();
    if (Race != 0)
      if (const TEmpire* Race_Empire = Empires()[Race]) Target = Race_Empire->Atmosphere;
  }
  // With the right atmosphere already there, the method leaves without touching the counter.
  if (Details.Atmosphere == Target) return;
  // The counter stops at its limit, so a conversion that needs longer
  // completes once the counter passes the limit.
  const int32_t Threshold = std::min<int32_t>(Turns_Needed, Atmosphere_Turns_Limit);
  const int32_t Turns = Atmosphere_Turns + 1;
  // With 3 turns needed, three calls store 1, 2 and 3, and the fourth carries out the conversion.
  if (Turns <= Threshold) {
    Atmosphere_Turns = static_cast<uint8_t>(std::min<int32_t>(Turns, Atmosphere_Turns_Limit));
    return;
  }
  // The counter restarts before the search, so if no sector type fits, the planet stays as it is
  // and the whole wait begins again.
  Atmosphere_Turns = 0;
  std::vector<uint16_t> Matches;
  for (int32_t N = 1; N <= Sector_Type_Count(); ++N) {
    const TSector_Type* Candidate = Get_Sector_Type(N);
    if (Candidate == nullptr || Candidate->Physical_Type != 1 || Candidate->Planet_Details == nullptr) continue;
    const TSector_Type_Planet_Details& Other = *Candidate->Planet_Details;
    // Size and surface have to stay the same; only the atmosphere may differ. Several types can
    // fit, and one of them is drawn at random.
    if (Other.Planet_Size_Number == Details.Planet_Size_Number && Other.Surface == Details.Surface &&
        Other.Atmosphere == Target)
      Matches.push_back(static_cast<uint16_t>(N));
  }
  if (Matches.empty()) return;
  const int32_t Pick = Random_Range(1, static_cast<int32_t>(Matches.size()));
  Planet->Set_Sector_Type(Matches[static_cast<size_t>(Pick - 1)]);
  if (TEmpire* Receiver = Empires()[Owner]) {
    Receiver->Log->Add_Entry(Owner, Planet->System, Planet->Sector, "Atmosphere Converted",
                             "The atmosphere on planet " + Planet->Get_Name() +
                                 " has been converted to one that is breathable by our people, sire.",
                             1, Planet->Id, false, 0, 47, 4, 0, 0);
  }
}

void TPlanet_Owner::Cloak() {
  Cloaked = true;
  if (TSystem* System = Planet_System(Planet)) System->Update();
}

// The flag changes before the system is updated, so that the update sees the colony uncloaked.
// First contact is checked here and not in Cloak, because becoming visible is what can bring about
// a meeting.
void TPlanet_Owner::Decloak() {
  Cloaked = false;
  if (TSystem* System = Planet_System(Planet)) {
    System->Update();
    System->Check_First_Contact();
  }
}

// Levels are clamped to fit a byte. Concealment is at least 1 for each kind, while detection may
// be 0 except for kind 1, which is raised to 1 after the loop.
void TPlanet_Owner::Update_Detection_Levels() {
  With_Taken_Abilities(*Abilities, [&](const TAbilities_Base& Taken) {
    for (uint8_t K = 1; K <= Sensor_Kind_Count; ++K) {
      Detection_Levels[K] = static_cast<uint8_t>(std::clamp(Taken.Get_Sensor_Level(K), 0, 255));
      Concealment_Levels[K] = static_cast<uint8_t>(std::clamp(Taken.Get_Cloak_Level(K), 1, 255));
    }
  });
  Detection_Levels[1] = std::max<uint8_t>(Detection_Levels[1], 1);
}

void TPlanet_Owner::Update_Derived() {
  Update_Detection_Levels();
  // A colony that has lost its means of hiding must not stay cloaked. Can_Cloak asks the planet,
  // not the levels refreshed just above.
  if (Cloaked && !Can_Cloak()) Decloak();
}

void TPlanet_Owner::Add_Invading_Units(const TUnit_List* Units, uint8_t Player, uint16_t Defenders) {
  if (Units == nullptr) {
    Clear_Units();
    return;
  }
  Invading_Player = Player;
  // The defender count belongs to the first landing. Later landings find units already in the list
  // and leave it alone, though the invading player is set each time.
  if (Invading_Units->Count() == 0) Defender_Count = Defenders;
  for (int32_t P = 1; P <= Units->Count(); ++P) Invading_Units->Add_Copy(*Units->Get_Unit(P));
}

void TPlanet_Owner::Clear_Units() {
  Invading_Player = 0;
  Invading_Units->Clear();
  Defender_Count = 0;
}

// --- sensors -----------------------------------------------------------------------------------------

uint8_t TPlanet_Owner::Get_Detection_Level(uint8_t Kind) const {
  return Kind >= 1 && Kind <= Sensor_Kind_Count ? Detection_Levels[Kind] : 0;
}

// A colony that is not cloaked hides at level 1, the lowest. Potential asks instead for the level
// it would have when cloaked.
uint8_t TPlanet_Owner::Get_Concealment_Level(uint8_t Kind, bool Potential) const {
  if (!Potential && !Cloaked) return 1;
  return Kind >= 1 && Kind <= Sensor_Kind_Count ? Concealment_Levels[Kind] : 1;
}

bool TPlanet_Owner::Can_Cloak() const { return Planet != nullptr && Planet->Has_Concealment(); }

// --- copy and stream ---------------------------------------------------------------------------------

void TPlanet_Owner::Assign(const TPlanet_Owner* Other) {
  // The self check spares the owned lists from being assigned to themselves. Contents are copied
  // into the existing parts, so Planet and Abilities go on referring to this colony, and the
  // sensor levels come along without being worked out again.
  if (Other == nullptr || Other == this) return;
  Owner = Other->Owner;
  Colony_Type = Other->Colony_Type;
  Population->Assign(*Other->Population);
  Anger = Other->Anger;
  Plague_Level = Other->Plague_Level;
  Cloaked = Other->Cloaked;
  Atmosphere_Turns = Other->Atmosphere_Turns;
  Detection_Levels = Other->Detection_Levels;
  Concealment_Levels = Other->Concealment_Levels;
  Cargo->Assign(*Other->Cargo);
  Facilities->Assign(*Other->Facilities);
  Construction_Queue->Assign(*Other->Construction_Queue);
  Invading_Units->Assign(*Other->Invading_Units);
  Invading_Player = Other->Invading_Player;
  Defender_Count = Other->Defender_Count;
  Orders->Assign(*Other->Orders);
  Homeworld = Other->Homeworld;
  Minister_Control = Other->Minister_Control;
}

// A partial record leaves out the owner, anger, plague and landed units. The order must match
// Read_From_Stream exactly. Sensor levels are not written, since reading works them out afresh.
bool TPlanet_Owner::Write_To_Stream(TStream_Writer& Writer, bool Partial) const {
  if (!Partial) Write_Byte(Writer, Owner);
  Write_String(Writer, Colony_Type);
  Population->Write_To_Stream(Writer);
  if (!Partial) {
    Write_Byte(Writer, Anger);
    Write_Byte(Writer, Plague_Level);
  }
  Write_Boolean(Writer, Cloaked);
  Write_Byte(Writer, Atmosphere_Turns);
  Cargo->Write_To_Stream(Writer);
  Facilities->Write_To_Stream(Writer);
  Construction_Queue->Write_To_Stream(Writer);
  if (!Partial) {
    Invading_Units->Write_To_Stream(Writer);
    Write_Byte(Writer, Invading_Player);
    Write_Word(Writer, Defender_Count);
  }
  Orders->Write_To_Stream(Writer);
  Write_Boolean(Writer, Homeworld);
  Write_Boolean(Writer, Minister_Control);
  return true;
}

namespace {
// An empire number 0..20 read from a file; another value fails the read.
uint8_t Read_Player_Number(TStream_Reader& Reader, const char* What) {
  const uint8_t Player = Read_Byte(Reader);
  // The number later serves as an index into the empires, so a bad one has to stop the read here.
  if (Player > Max_Empires) throw EReadError(std::string("colony: bad ") + What + " " + std::to_string(Player));
  return Player;
}
}  // namespace

// A field that the file's version or a partial record lacks keeps the value it had before the
// read.
bool TPlanet_Owner::Read_From_Stream(TStream_Reader& Reader, bool Partial) {
  if (!Partial) Owner = Read_Player_Number(Reader, "owner");
  Colony_Type = Read_String(Reader);
  if (File_Version_At_Least("0.46")) {
    Population->Read_From_Stream(Reader);
  } else {
    // Older files hold a single count with no race, so the people are credited to Owner. That is
    // why the owner must be known by now, from the file or, in a partial read, from the caller.
    const uint16_t Amount = Read_Word(Reader);
    Population->Clear();
    Population->Add(Owner, Amount);
  }
  const bool Before_045 = !File_Version_At_Least("0.45");
  if (!Partial) {
    // This byte is read and dropped to keep the stream in step; the same goes for the one below.
    if (Before_045) Read_Byte(Reader);
    Anger = Read_Byte(Reader);
    Plague_Level = Read_Byte(Reader);
  }
  if (Before_045) Read_Byte(Reader);
  if (File_Version_At_Least("0.27")) Cloaked = Read_Boolean(Reader);
  if (File_Version_At_Least("0.42")) Atmosphere_Turns = Read_Byte(Reader);
  Cargo->Read_From_Stream(Reader);
  // Partial records from 0.33 up to, but not including, 0.36 carry no facilities. Reading them
  // there would put everything that follows out of step.
  const bool No_Facilities = Partial && File_Version_At_Least("0.33") && !File_Version_At_Least("0.36");
  if (!No_Facilities) Facilities->Read_From_Stream(Reader);
  Construction_Queue->Read_From_Stream(Reader);
  if (!Partial) {
    Invading_Units->Read_From_Stream(Reader);
    Invading_Player = Read_Player_Number(Reader, "invading player");
    if (File_Version_At_Least("0.63")) Defender_Count = Read_Word(Reader);
  }
  if (File_Version_At_Least("0.30")) Orders->Read_From_Stream(Reader);
  if (File_Version_At_Least("0.45")) Homeworld = Read_Boolean(Reader);
  if (File_Version_At_Least("0.28")) Minister_Control = Read_Boolean(Reader);
  // This has to wait until the facilities are in, because the levels come from their abilities.
  Update_Detection_Levels();
  // Files before 0.45 have no homeworld flag, so the colony type stands in for it.
  if (Before_045 && Colony_Type == "Imperial Center") Homeworld = true;
  return true;
}
