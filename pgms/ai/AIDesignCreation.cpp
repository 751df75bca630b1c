/*
 * Designs the vehicles of computer players. For each design creation record, Run_Design_Minister
 * stores the best buildable components, hulls and weapons in the record, asks New_Design_Needed
 * whether the design in use has fallen behind, and if so lets Create_AI_Design fill the heaviest
 * candidate hull. Parts go in by priority until the tonnage is used up, and they pass through
 * Add_Copies, which applies the restrictions, the mount and the fit. The later steps read what the
 * minister stored in the record, so they depend on that preparation. A finished design joins the
 * global design list, advances the empire's name counter and retires older designs of its type.
 */
#include "ai/AIDesignCreation.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "ai/AIResearchScripts.h"
#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireResearch.h"
#include "foundation/AbilityTypes.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "platform/Files.h"

namespace {

// Ability type numbers; they also index Best_Components, where 0 means that no buildable component
// has the ability.
constexpr uint16_t Ability_Shield = 27;
constexpr uint16_t Ability_Phased_Shield = 28;
constexpr uint16_t Ability_Cargo = 30;
constexpr uint16_t Ability_Fighter_Bay = 32;
constexpr uint16_t Ability_Master_Computer = 43;
constexpr uint16_t Ability_Engine = 54;
constexpr uint16_t Ability_Bridge = 55;
constexpr uint16_t Ability_Life_Support = 57;
constexpr uint16_t Ability_Crew_Quarters = 58;
constexpr uint16_t Ability_Quantum_Reactor = 60;
constexpr uint16_t Ability_Space_Yard = 62;
constexpr uint16_t Ability_Armor = 101;
// Spaces per one that asks for a single component, fit permitting.
constexpr int32_t Spaces_For_One = 10000;
// Spaces per one of the top-up passes.
constexpr int32_t Top_Up_Spaces = 10;
// Bounds the two engine loops in Create_AI_Design: when no engine is known or none fits any more,
// the speed stops rising and the loops would not end by themselves.
constexpr int32_t Engine_Tries = 100;
// Numeral passes over the design-name file: II .. XV.
constexpr int32_t Numeral_Passes = 14;

// Component numbers start at 1 and 0 stands for none, so a value from Best_Components can be
// passed in unchecked and a missing component comes back as nullptr.
const TShip_Component* Component_Of(uint16_t Number) {
  return Number >= 1 && Number <= Ship_Component_Count() ? &Ship_Components[Number] : nullptr;
}

bool Component_Has(uint16_t Number, uint16_t Ability) {
  const TShip_Component* C = Component_Of(Number);
  return C && C->Abilities.Has_Ability(Ability);
}

bool Design_Has_Component_With(const TVehicle_Design& Design, uint16_t Ability) {
  for (int32_t P = 1; P <= Design.Get_Component_Count(); ++P)
    if (Component_Has(Design.Get_Component(P), Ability)) return true;
  return false;
}

int32_t Count_Components_With(const TVehicle_Design& Design, uint16_t Ability) {
  int32_t Count = 0;
  for (int32_t P = 1; P <= Design.Get_Component_Count(); ++P)
    if (Component_Has(Design.Get_Component(P), Ability)) ++Count;
  return Count;
}

// How many more copies a restriction ("One Per Vehicle" .. "Ten Per
// Vehicle", per family) admits; -1 for no restriction. The copies of the
// family already on the design count: the hull's own parts and the
// must-have parts ask for the same bridge, which a design may hold once.
int32_t Restriction_Cap(const TShip_Component& Component, const TVehicle_Design& Design) {
  // Values 2 to 11 stand for one to ten per vehicle. The -1 for "no restriction" must stay
  // distinct from 0, which means that no further copy is admitted.
  if (Component.Restriction < 2 || Component.Restriction > 11) return -1;
  int32_t Present = 0;
  for (int32_t P = 1; P <= Design.Get_Component_Count(); ++P) {
    const TShip_Component* C = Component_Of(Design.Get_Component(P));
    // Compared by family and not by number, so a lower level of the same part uses up the
    // allowance as well.
    if (C && C->Family == Component.Family) ++Present;
  }
  // Restriction 3 allows two: with one of the family present, 3 - 1 - 1 leaves one more. The floor
  // of 0 matters because a design already over its limit would otherwise give -1 and count as
  // unrestricted.
  return std::max(0, Component.Restriction - 1 - Present);
}

// Adds up to Count copies of the component, each only while it fits.
void Add_Copies(const TAI_Design_Type_Creation&, TVehicle_Design& Design, uint16_t Number, int32_t Count,
                bool Space_Yard_Rule, uint8_t Player) {
  const TShip_Component* Component = Component_Of(Number);
  if (!Component) return;
  // A design carries at most two space yards, one more per call.
  if (Space_Yard_Rule) Count = Count_Components_With(Design, Ability_Space_Yard) < 2 ? 1 : 0;
  const int32_t Cap = Restriction_Cap(*Component, Design);
  // The cap is worked out once before the loop, which is enough because it already counts the
  // copies on the design and the loop adds no more than Count.
  if (Cap >= 0) Count = std::min(Count, Cap);
  // The mount is chosen before the tonnage is read, since the weight depends on it; all copies of
  // this call get the same mount.
  const uint8_t Mount = Choose_Component_Enhancement(Design, Number, Player);
  const int32_t Tonnage = Component->Get_Tonnage(Mount);
  const int32_t Hull = Design.Get_Size_Tonnage();
  for (int32_t N = 0; N < Count; ++N) {
    // The used tonnage is read again for every copy. On a hull of 400 with 370 used, a part of 20
    // goes in once to make 390; the next would make 410 and ends the loop. A part without tonnage
    // passes this test freely, so Count alone limits it.
    if (Design.Get_Used_Tonnage() + Tonnage > Hull) break;
    Design.Add_Component(Number, Mount);
  }
}

// A hull of 400 at 100 spaces per one gives 4 copies; a hull of 150 at 10000 divides to 0 and is
// raised to 1. Spaces_Per_One must be above 0, which both callers check before they call.
int32_t Copies_For_Spaces(const TVehicle_Design& Design, int32_t Spaces_Per_One) {
  return std::max(1, Design.Get_Size_Tonnage() / Spaces_Per_One);
}

// The best component for the ability; the chosen weapon for "Weapon".
uint16_t Best_For(const TAI_Design_Type_Creation& Record, uint16_t Ability, int32_t Weapon_Entry) {
  // Weapon_Entry is the slot of Best_Components that holds the majority or the secondary weapon;
  // "Weapon" itself is no ability type and has to be caught before the range test.
  if (Ability == AI_Weapon_Ability) return Record.Best_Components[static_cast<size_t>(Weapon_Entry)];
  return Ability >= 1 && Ability <= Max_Ability_Type ? Record.Best_Components[Ability] : 0;
}

// The majority (or secondary) mix at the spaces per one.
void Add_Mix(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design, uint16_t Ability, int32_t Weapon_Entry,
             int32_t Spaces_Per_One, uint8_t Player) {
  // The weapon is looked up here because Add_Ability_Components resolves "Weapon" to the majority
  // weapon, which would put the wrong weapon into the secondary mix.
  if (Ability == AI_Weapon_Ability)
    Add_Component_Copies(Record, Design, Spaces_Per_One,
                         Record.Best_Components[static_cast<size_t>(Weapon_Entry)], Player);
  else
    Add_Ability_Components(Record, Design, Spaces_Per_One, Ability, Player);
}

// Falls back to the plain shield ability even when there is no component for that either; the
// adding functions then find 0 and add nothing.
uint16_t Shield_Ability(const TAI_Design_Type_Creation& Record) {
  return Record.Best_Components[Ability_Phased_Shield] != 0 ? Ability_Phased_Shield : Ability_Shield;
}

// The latest researched component whose only ability is armour and that
// the vehicle type takes (the first of the highest numeral).
uint16_t Best_Plain_Armor(uint8_t Player, uint8_t Vehicle_Type) {
  uint16_t Best = 0;
  int32_t Best_Numeral = 0;
  // The limit of 65535 keeps the number within the 16 bits in which components are stored.
  for (int32_t C = 1; C <= Ship_Component_Count() && C <= 65535; ++C) {
    const TShip_Component& Component = Ship_Components[C];
    if (Component.Abilities.Record_Count() != 1 || Component.Abilities.Record(1).Ability_Type != Ability_Armor)
      continue;
    if (!Component.Allowed_On_Vehicle_Type(Vehicle_Type)) continue;
    if (!Research_Meets_Requirements(Player, Component.Requirements)) continue;
    // The test for Best == 0 lets the first match in even with numeral 0, which would not beat the
    // starting value. The strict comparison keeps the earlier of two equal numerals.
    if (Best == 0 || Component.Roman_Level > Best_Numeral) {
      Best = static_cast<uint16_t>(C);
      Best_Numeral = Component.Roman_Level;
    }
  }
  return Best;
}

// The highest numeral among the design's components of the family of the
// weapon, against the weapon's own.
bool Weapon_Outdated(const TVehicle_Design& Design, uint16_t Weapon) {
  const TShip_Component* W = Component_Of(Weapon);
  // With no weapon chosen there is nothing to replace, so the design does not count as outdated.
  if (!W) return false;
  int32_t Highest = 0;
  for (int32_t P = 1; P <= Design.Get_Component_Count(); ++P) {
    const TShip_Component* C = Component_Of(Design.Get_Component(P));
    if (C && C->Family == W->Family) Highest = std::max(Highest, C->Roman_Level);
  }
  // Numeral III on the design against a chosen V gives 3 < 5, so it is outdated. A family the
  // design does not carry counts as 0, which is how a change to another weapon family, with a
  // numeral of 1 or more, also asks for a new design.
  return Highest < W->Roman_Level;
}

// The empire's newest design of the record's type and name that is in use.
TVehicle_Design* Current_Design(uint8_t Player, const TAI_Design_Type_Creation& Record) {
  TVehicle_Design* Current = nullptr;
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    TVehicle_Design* D = Vehicle_Designs.Get_Design(N);
    if (!D || D->Get_Owner() != Player || D->Get_Obsolete()) continue;
    // The name is compared as well as the type, because two records may share a design type and
    // each has to find its own design.
    if (D->Get_Type_Id() != Record.Design_Type || D->Get_Type_Name() != Record.Name) continue;
    if (!Current || D->Get_Date_Created() > Current->Get_Date_Created()) Current = D;
  }
  return Current;
}

// The design-name file of the empire, resolved; empty when its name is no
// plain file name or there is no such empire.
std::string Design_Name_Path(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  if (!Empire || !Is_Plain_Name(Empire->Design_Name_File)) return "";
  std::string Path = Path_Settings->Get_Design_Names_Folder() + Empire->Design_Name_File;
  // The answer is not looked at here; Get_Next_Design_Name tests whether the file exists before
  // reading it.
  Path_Settings->Resolve_File(Path);
  return Path;
}

// The first pass over the names uses no numeral, so entry 0 belongs to the second pass and is
// "II".
const char* const Numerals[Numeral_Passes] = {"II", "III", "IV", "V",   "VI",   "VII", "VIII",
                                              "IX", "X",   "XI", "XII", "XIII", "XIV", "XV"};

}  // namespace

// Scans the components once and enters each under every ability it may stand for, so the result
// gives, per ability type, the number of the best component or 0. Allowed vehicle type and
// finished research are required first.
void List_Buildable_Components(uint8_t Player, uint8_t Vehicle_Type, TBuildable_Components& Components) {
  Components.fill(0);
  std::array<int64_t, Max_Ability_Type + 1> Ratings{};
  for (int32_t C = 1; C <= Ship_Component_Count() && C <= 65535; ++C) {
    const TShip_Component& Component = Ship_Components[C];
    if (!Component.Allowed_On_Vehicle_Type(Vehicle_Type)) continue;
    if (!Research_Meets_Requirements(Player, Component.Requirements)) continue;
    const TAbilities_Inherent& Abilities = Component.Abilities;
    // A space yard or a cloak stands only for itself.
    const bool Has_Yard = Abilities.Has_Ability(Ability_Space_Yard);
    // A part with a yard or a cloak and some other ability is not entered under the other one;
    // otherwise a design that merely wants cargo, for instance, could be given a space yard.
    const bool Has_Cloak = Abilities.Has_Ability(44);
    for (int32_t A = 1; A <= Abilities.Record_Count(); ++A) {
      const TAbility_Record& Ability = Abilities.Record(A);
      const uint16_t Type = Ability.Ability_Type;
      // Guards the two arrays, which have no slot beyond Max_Ability_Type.
      if (Type < 1 || Type > Max_Ability_Type) continue;
      if ((Has_Yard && Type != Ability_Space_Yard) || (Has_Cloak && Type != 44)) continue;
      int64_t Rating = 0;
      // Three different scales: the ability's own first value, a cloak rating, or the total tech
      // level required. They do not mix, because a rating is compared only with others of the same
      // ability type.
      if (TAbilities_Base::Is_Value_Rated_Ability(Type))
        Rating = Ability.Value_1;
      else if (TAbilities_Base::Is_Cloak_Ability(Type))
        Rating = Abilities.Get_Cloak_Rating(Type);
      else
        Rating = Component.Requirements.Get_Total_Level();
      // Ties go to the later component: with ratings 3, 5 and 5 the third one stands. Since the
      // ratings start at 0, this also lets a component rated 0 into an empty slot.
      if (Rating >= Ratings[Type]) {
        Components[Type] = static_cast<uint16_t>(C);
        Ratings[Type] = Rating;
      }
    }
  }
}

// Compares the design in use with what the record could now get: first the presence of a design,
// upgradable parts and weapons, then hull, engine, shield and reactor. Two vetoes at the end can
// still turn a yes into a no. The record's best components, weapons and candidate hulls must have
// been set for this player beforehand.
bool New_Design_Needed(uint8_t Player, int32_t Record_Number) {
  const TAI_Design_Type_Creation& Record = AI_Design_Creation(Record_Number);
  const TVehicle_Design* D = Current_Design(Player, Record);
  bool Needed = false;
  // Comes first because the tests below read the design and its hull.
  if (!D || D->Get_Vehicle_Size_Number() == 0 || !D->Get_Vehicle_Size()) {
    Needed = true;
  } else if (D->Has_Upgradable_Components()) {
    Needed = true;
  } else if (Weapon_Outdated(*D, Record.Best_Components[Best_Majority_Weapon]) ||
             Weapon_Outdated(*D, Record.Best_Components[Best_Secondary_Weapon])) {
    Needed = true;
  } else {
    // Strictly heavier, matching Create_AI_Design, which takes the heaviest candidate. If equal
    // tonnage counted, a design on the best hull would be replaced again and again.
    const int32_t Hull = D->Get_Size_Tonnage();
    for (int32_t I = 1; I <= Record.Candidate_Hulls.Count() && !Needed; ++I)
      Needed = Vehicle_Sizes[Record.Candidate_Hulls.Get(I)].Tonnage > Hull;
    const uint16_t Engine = Record.Best_Components[Ability_Engine];
    // Looks for an engine part other than the current best one; parts without the engine ability
    // are passed over.
    for (int32_t P = 1; P <= D->Get_Component_Count() && !Needed; ++P) {
      const uint16_t C = D->Get_Component(P);
      Needed = C != Engine && Component_Has(C, Ability_Engine);
    }
    // Asked only when the record wants shields and a component for them exists, since a new design
    // could not do better otherwise. Either kind of shield satisfies this test.
    if (!Needed && Record.Shield_Spaces_Per_One > 0 && Record.Best_Components[Shield_Ability(Record)] != 0)
      Needed = !Design_Has_Component_With(*D, Ability_Shield) && !Design_Has_Component_With(*D, Ability_Phased_Shield);
    const bool Wants_Reactor = std::find(Record.Misc_Abilities.begin(), Record.Misc_Abilities.end(),
                                         Ability_Quantum_Reactor) != Record.Misc_Abilities.end();
    if (!Needed && Wants_Reactor && Record.Best_Components[Ability_Quantum_Reactor] != 0)
      Needed = !Design_Has_Component_With(*D, Ability_Quantum_Reactor);
  }
  // Never twice on one date, and never without every part that must be there.
  if (D && D->Get_Date_Created() == Game_Date) return false;
  // "Weapon" in the must-have list is answered by the majority weapon; entries of 0 are empty and
  // do not block the design.
  for (uint16_t Ability : Record.Must_Have_Abilities)
    if (Ability != 0 && Best_For(Record, Ability, Best_Majority_Weapon) == 0) return false;
  return Needed;
}

uint8_t Choose_Component_Enhancement(const TVehicle_Design& Design, uint16_t Number, uint8_t Player) {
  const TShip_Component* Component = Component_Of(Number);
  const TVehicle_Size* Hull = Design.Get_Vehicle_Size();
  if (!Component || !Hull) return 0;
  // Walks down from the highest number, so of several mounts that suit the player, component and
  // hull the last in the list wins. The count is held to 255 because mounts are stored in a byte,
  // and 0 means no mount.
  for (int32_t M = std::min(Component_Enhancement_Count(), 255); M >= 1; --M) {
    const TComponent_Enhancement& Mount = Component_Enhancements[M];
    if (Mount.Is_Known_By(Player) && Component->Can_Have_Enhancement(static_cast<uint8_t>(M)) &&
        Mount.Allows_Vehicle_Tonnage(Hull->Tonnage) && Mount.Allows_Vehicle_Type(Hull->Vehicle_Type))
      return static_cast<uint8_t>(M);
  }
  return 0;
}

void Add_Ability_Components(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design, int32_t Spaces_Per_One,
                            uint16_t Ability, uint8_t Player) {
  const uint16_t Component = Best_For(Record, Ability, Best_Majority_Weapon);
  // Spaces of 0 or less mean that the record does not want the part; the test also keeps the
  // division in Copies_For_Spaces from a zero divisor.
  if (Component == 0 || Spaces_Per_One <= 0) return;
  Add_Copies(Record, Design, Component, Copies_For_Spaces(Design, Spaces_Per_One), Ability == Ability_Space_Yard,
             Player);
}

void Add_Component_Copies(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design, int32_t Spaces_Per_One,
                          uint16_t Component, uint8_t Player) {
  if (Component == 0 || Spaces_Per_One <= 0) return;
  // A component number may arrive here without its ability, so the space yard rule is decided from
  // the component itself.
  Add_Copies(Record, Design, Component, Copies_For_Spaces(Design, Spaces_Per_One),
             Component_Has(Component, Ability_Space_Yard), Player);
}

void Add_Percent_Components(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design, int32_t Percent,
                            uint16_t Ability, uint8_t Player) {
  const uint16_t Number = Best_For(Record, Ability, Best_Majority_Weapon);
  const TShip_Component* Component = Component_Of(Number);
  if (!Component || Percent <= 0) return;
  const int32_t Tonnage = Component->Get_Tonnage(Choose_Component_Enhancement(Design, Number, Player));
  // On a hull of 600 at 50 percent the share is 300; with a part of 20 tonnage the count is 300 /
  // 20 + 1 = 16. The extra one makes sure that the rounding down does not leave the share short,
  // and Add_Copies still stops at the full hull.
  const auto Share = static_cast<int64_t>(static_cast<double>(Design.Get_Size_Tonnage()) * Percent / 100);
  // A component of no tonnage is counted once: the rules may make it 0.
  const int64_t Count = Tonnage > 0 ? Share / Tonnage + 1 : 1;
  // Limited before the cast to 32 bits; the hull is full long before such a count matters for
  // parts that weigh something.
  Add_Copies(Record, Design, Number, static_cast<int32_t>(std::min<int64_t>(Count, 65535)),
             Component->Abilities.Has_Ability(Ability_Space_Yard), Player);
}

void Add_Fixed_Components(const TAI_Design_Type_Creation& Record, TVehicle_Design& Design, int32_t Count,
                          uint16_t Ability, uint8_t Player) {
  const uint16_t Component = Best_For(Record, Ability, Best_Majority_Weapon);
  if (Component == 0 || Count <= 0) return;
  Add_Copies(Record, Design, Component, Count, Component_Has(Component, Ability_Space_Yard), Player);
}

// Puts in what the hull's own rules demand. Runs while the design is still empty, so that these
// parts do not compete for room with weapons and shields.
void Add_Hull_Requirements(uint8_t Player, int32_t, TVehicle_Design& Design, const TAI_Design_Type_Creation& Record) {
  const TVehicle_Size* Hull = Design.Get_Vehicle_Size();
  if (!Hull) return;
  const TSize_Requirements& Rules = Hull->Size_Requirements;
  // A master computer stands in for bridge, life support and crew quarters, so those three are
  // asked for only when none can be built.
  if (Record.Best_Components[Ability_Master_Computer] != 0) {
    Add_Fixed_Components(Record, Design, 1, Ability_Master_Computer, Player);
  } else {
    if (Rules.Must_Have_Bridge) Add_Fixed_Components(Record, Design, 1, Ability_Bridge, Player);
    if (Rules.Min_Life_Support > 0)
      Add_Fixed_Components(Record, Design, Rules.Min_Life_Support, Ability_Life_Support, Player);
    if (Rules.Min_Crew_Quarters > 0)
      Add_Fixed_Components(Record, Design, Rules.Min_Crew_Quarters, Ability_Crew_Quarters, Player);
  }
  // One engine per point of minimum speed is a first estimate; Create_AI_Design measures the real
  // movement afterwards and adds what is lacking.
  if (Rules.Uses_Engines) Add_Fixed_Components(Record, Design, Record.Minimum_Speed, Ability_Engine, Player);
  if (Rules.Pct_Fighter_Bays > 0)
    Add_Percent_Components(Record, Design, Rules.Pct_Fighter_Bays, Ability_Fighter_Bay, Player);
  // The percentage only switches the module on: a single one is added whatever its size. Design
  // types 9, 10 and 11 give abilities 97, 98 and 99, and other types get none.
  if (Rules.Pct_Colony_Mods > 0) {
    // Colony (Rock), (Ice) and (Gas) carry the module of their surface.
    const uint16_t Module = Record.Design_Type >= 9 && Record.Design_Type <= 11
                                ? static_cast<uint16_t>(97 + Record.Design_Type - 9)
                                : 0;
    if (Module != 0) Add_Fixed_Components(Record, Design, 1, Module, Player);
  }
  if (Rules.Pct_Cargo > 0) Add_Percent_Components(Record, Design, Rules.Pct_Cargo, Ability_Cargo, Player);
}

bool Has_Superseding_Ability(uint16_t Ability, const TVehicle_Design& Design) {
  TWordList Types;
  Design.Get_Abilities().Get_Ability_Types(Types);
  for (int32_t I = 1; I <= Types.Count(); ++I)
    if (Ability_Type_Superseded_By(Ability, Types.Get(I))) return true;
  return false;
}

// Fills in the design step by step, and the order is the priority, since each step uses tonnage
// the later ones then lack. Returns false when the record has no candidate hull; by then owner,
// type and name are already set, so the caller has to drop the design.
bool Create_AI_Design(uint8_t Player, int32_t Record_Number, TVehicle_Design& Design) {
  const TAI_Design_Type_Creation& Record = AI_Design_Creation(Record_Number);
  Design.Set_Owner(Player);
  Design.Set_Type_Id(static_cast<uint16_t>(Record.Design_Type));
  Design.Set_AI_Type_Name(Record.Name);
  Design.Set_Turn_Created(Game_Date);
  Design.Set_Obsolete(false);
  Design.Set_Type_Name(Record.Name);
  std::string Name;
  // This does not advance the name counter; Run_Design_Minister does so once the design has been
  // added.
  Get_Next_Design_Name(Player, Name);
  Design.Set_Name(Name);

  uint16_t Hull = 0;
  for (int32_t I = 1; I <= Record.Candidate_Hulls.Count(); ++I) {
    const uint16_t H = Record.Candidate_Hulls.Get(I);
    // Takes the heaviest candidate, and the first one when tonnages are equal.
    if (Hull == 0 || Vehicle_Sizes[H].Tonnage > Vehicle_Sizes[Hull].Tonnage) Hull = H;
  }
  if (Hull == 0) return false;
  // Has to come before the first part, because the mount choice, the copy count and the fit test
  // all read the hull.
  Design.Set_Vehicle_Size(Hull);
  const int32_t Tonnage = Design.Get_Size_Tonnage();

  Add_Hull_Requirements(Player, Record_Number, Design, Record);
  // At 10000 spaces per one, a hull below 20000 gets one copy of each must-have part, if it still
  // fits.
  for (uint16_t Ability : Record.Must_Have_Abilities) {
    if (Ability == AI_Weapon_Ability)
      Add_Component_Copies(Record, Design, Spaces_For_One, Record.Best_Components[Best_Majority_Weapon], Player);
    else if (Ability != 0)
      Add_Ability_Components(Record, Design, Spaces_For_One, Ability, Player);
  }
  // Works the movement out anew at each call, so the loops see the effect of the engine just
  // added.
  const auto Movement = [&Design] { return Design.Get_Abilities().Get_Standard_Movement(); };
  for (int32_t Try = 0; Try < Engine_Tries && Movement() < Record.Minimum_Speed; ++Try)
    Add_Fixed_Components(Record, Design, 1, Ability_Engine, Player);
  const int32_t Max_Engines = Design.Get_Vehicle_Size()->Size_Requirements.Max_Engines;
  for (int32_t Try = 0; Try < Engine_Tries; ++Try) {
    const int32_t Speed = Movement();
    // Beyond the minimum, engines are added until the desired speed, the hull's engine limit or
    // the full tonnage is reached. The limit is compared with the speed: with a desired speed of 6
    // and a limit of 5, the loop ends at 5.
    if (Speed >= Record.Desired_Speed || Speed >= Max_Engines || Design.Get_Used_Tonnage() >= Tonnage) break;
    Add_Fixed_Components(Record, Design, 1, Ability_Engine, Player);
  }
  Add_Ability_Components(Record, Design, Record.Shield_Spaces_Per_One, Shield_Ability(Record), Player);
  Add_Ability_Components(Record, Design, Record.Armor_Spaces_Per_One, Ability_Armor, Player);
  Add_Mix(Record, Design, Record.Majority_Ability, Best_Majority_Weapon, Record.Majority_Spaces_Per_One, Player);
  Add_Mix(Record, Design, Record.Secondary_Ability, Best_Secondary_Weapon, Record.Secondary_Spaces_Per_One, Player);
  for (size_t I = 0; I < Record.Misc_Abilities.size(); ++I) {
    const uint16_t Ability = Record.Misc_Abilities[I];
    // Checked against the parts already on the design, including earlier entries of this list, so
    // the order of the miscellaneous abilities can decide which of them go in.
    if (Ability > 0 && !Has_Superseding_Ability(Ability, Design))
      Add_Ability_Components(Record, Design, Record.Misc_Spaces_Per_One[I], Ability, Player);
  }
  // From here on leftover room is filled: at 10 spaces per one a hull of 400 asks for up to 40
  // copies, and the fit ends it sooner. The majority mix is repeated only if the record wanted it,
  // while shields and armour are topped up whatever the record's own spaces say.
  if (Record.Majority_Spaces_Per_One > 0)
    Add_Mix(Record, Design, Record.Majority_Ability, Best_Majority_Weapon, Top_Up_Spaces, Player);
  Add_Ability_Components(Record, Design, Top_Up_Spaces, Shield_Ability(Record), Player);
  Add_Ability_Components(Record, Design, Top_Up_Spaces, Ability_Armor, Player);
  // One space per copy asks for as many pieces as the hull has tonnage, so the armour goes on
  // until nothing more fits or its restriction is met. Without a plain armour the number is 0 and
  // nothing is added.
  if (Design.Get_Used_Tonnage() < Tonnage)
    Add_Component_Copies(Record, Design, 1, Best_Plain_Armor(Player, Design.Get_Vehicle_Type()), Player);

  const TEmpire_Stratagem_List* Stratagems = Empire_Stratagems(Player);
  // A strategy number outside the empire's list falls back to the default for the design type.
  if (Record.Default_Strategy > 0 && Stratagems && Record.Default_Strategy <= Stratagems->Count())
    Design.Set_Stratagem(static_cast<uint16_t>(Record.Default_Strategy));
  else
    Set_Default_Design_Strategy(Record.Design_Type, Design);
  // A record whose design type is 0 leaves the type open, so it is worked out from the finished
  // design.
  if (Design.Get_Type_Id() == 0) Assign_Design_Type(Design);
  return true;
}

void Get_Next_Design_Name(uint8_t Player, std::string& Name) {
  const TEmpire* Empire = Empires().Get(Player);
  const int32_t K = Empire && Empire->Ministers ? Empire->Ministers->Design_Name_Counter : 0;
  const std::string Path = Design_Name_Path(Player);
  if (!Path.empty() && File_Exists(Path)) {
    std::string Content;
    if (!Read_Text_File(Path, Content)) {
      Show_Ok_Message("Load Error", "Unable to open your design names file " + Path + ".");
    } else {
      // Asked for every design a computer player makes: the file's lines
      // and the names in use are looked at where they are, not copied.
      // Lines end at a line feed, a carriage return before it dropped.
      std::vector<std::string_view> Lines;
      // The views point into Content, so that string must not change while Lines is in use. A last
      // line without a line feed is taken as it stands.
      for (size_t Start = 0; Start < Content.size();) {
        const size_t End = Content.find('\n', Start);
        if (End == std::string::npos) {
          Lines.emplace_back(Content.data() + Start, Content.size() - Start);
          break;
        }
        size_t Length = End - Start;
        if (Length > 0 && Content[End - 1] == '\r') --Length;
        Lines.emplace_back(Content.data() + Start, Length);
        Start = End + 1;
      }
      std::vector<std::string_view> Used;
      Used.reserve(static_cast<size_t>(std::max(Vehicle_Designs.Get_Count(), 0)));
      // Designs of all empires count as used, the obsolete ones included.
      for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N)
        if (const TVehicle_Design* D = Vehicle_Designs.Get_Design(N)) Used.emplace_back(D->Get_Name());
      // Is_Used does a binary search, which needs the names in order.
      std::sort(Used.begin(), Used.end());
      const auto Is_Used = [&](std::string_view Candidate) {
        return std::binary_search(Used.begin(), Used.end(), Candidate);
      };
      std::string Candidate;
      int32_t Line_Number = 0;
      // Pass 0 tries the bare names and passes 1 to 14 add a numeral, so 3 lines give 45
      // candidates in all.
      for (int32_t Pass = 0; Pass <= Numeral_Passes; ++Pass)
        for (const std::string_view Line : Lines) {
          ++Line_Number;
          if (Line_Number <= K) continue;
          Candidate.assign(Line);
          if (Pass > 0) Candidate.append(" ").append(Numerals[Pass - 1]);
          if (!Is_Used(Candidate)) {
            Name = Candidate;
            return;
          }
        }
    }
  }
  // Reached when there is no usable file, when it could not be read, or when no candidate past the
  // counter was free. A counter of 7 gives "Design 8".
  Name = "Design " + std::to_string(K + 1);
}

// Strictly older, so the design just added keeps its place. The type number alone decides: an
// older design of another record with the same type is retired too, and that record then finds no
// design in use when its turn comes.
void Mark_Older_Designs_Obsolete(uint8_t Player, uint16_t Design_Type, int32_t Created) {
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    TVehicle_Design* D = Vehicle_Designs.Get_Design(N);
    if (D && D->Get_Owner() == Player && D->Get_Type_Id() == Design_Type && D->Get_Date_Created() < Created)
      D->Set_Obsolete(true);
  }
}

void Run_Design_Minister(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (!Empire || !Empire->Ministers) return;
  const bool New_Level = Empire->Log && Empire->Log->Count_Research_Completions() > 0;
  // Works when research has just completed something, when the empire owns no design yet, or on
  // each tenth date: 120 runs, 123 does not.
  if (!New_Level && Vehicle_Designs.Count_Owned_By(Player) > 0 && Game_Date % 10 != 0) return;
  Load_AI_Design_Creation(Empire->Ministers->Get_Design_Creation_File(), Player);

  // The buildable components depend only on the vehicle type: listed once per type.
  std::array<TBuildable_Components, Vehicle_Type_Weapon_Platform + 1> By_Type{};
  std::array<bool, Vehicle_Type_Weapon_Platform + 1> Listed{};
  for (int32_t R = 1; R <= AI_Design_Creation_Count(); ++R) {
    TAI_Design_Type_Creation& Record = AI_Design_Creation(R);
    const int32_t Type = Record.Vehicle_Type;
    // Stays all zero for a vehicle type outside the table, so such a record finds no component for
    // any ability.
    TBuildable_Components Components{};
    if (Type >= 0 && Type <= Vehicle_Type_Weapon_Platform) {
      if (!Listed[static_cast<size_t>(Type)]) {
        List_Buildable_Components(Player, static_cast<uint8_t>(Type), By_Type[static_cast<size_t>(Type)]);
        Listed[static_cast<size_t>(Type)] = true;
      }
      Components = By_Type[static_cast<size_t>(Type)];
    }
    // These calls prepare what New_Design_Needed and Create_AI_Design read from the record. They
    // depend on the player's research, so they are repeated on every run.
    Record.Set_Best_Components(Components);
    Record.Build_Candidate_Components();
    Record.Build_Candidate_Hulls(Player);
    Record.Choose_Weapons(Player);
    if (!New_Design_Needed(Player, R)) continue;
    TVehicle_Design Design;
    if (!Create_AI_Design(Player, R, Design)) continue;
    Vehicle_Designs.Add_Design(Design);
    // Advanced only for a design that was really added, so a record that fails does not use up a
    // name.
    ++Empire->Ministers->Design_Name_Counter;
    Mark_Older_Designs_Obsolete(Player, static_cast<uint16_t>(Record.Design_Type), Design.Get_Date_Created());
  }
}
