/*
 * Resolves a ground battle on a colony, from raising militia to handing over the planet and
 * reporting to both empires. The driver at the end sets up one combat object, plays turns through
 * a window or a plain loop, then settles the planet and writes the logs from the state that leaves
 * behind. Both armies are read afresh from the colony's own lists, so casualties change the planet
 * directly, in a simulation too. Turn count and leftover damage live in the combat object and are
 * not reset by setup, so each battle needs a new object. Setup must come first and settlement
 * last, because militia exist as units only between the two.
 */
#include "combat/GroundCombat.h"

#include <algorithm>
#include <string>

#include "combat/CmbtList.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Abilities.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// Happiness events of a captured planet.
constexpr uint8_t Event_Our_Planet_Captured = 4;
constexpr uint8_t Event_Enemy_Planet_Captured = 5;
// Log entry figures of a ground combat report.
constexpr uint8_t Ground_Log_Link = 1;
constexpr uint8_t Ground_Log_Category = 53;
constexpr uint8_t Ground_Log_Group = 6;

// System number 0 stands for no system and gives null without asking the list.
TSystem* System_Of(uint8_t System) { return System == 0 ? nullptr : System_List().Get_System(System); }

// A side's to-hit figures from its troop units only.
struct TTo_Hit {
  int32_t Offense = 0;
  int32_t Defense = 0;
};

// A missing list gives 0 for both figures, which leaves the base chance of 50 untouched on that
// side.
TTo_Hit To_Hit_Of(const TUnit_List* Units) {
  TTo_Hit Result;
  if (Units == nullptr) return Result;
  TUnit_List_Abilities Troops(Units);
  Troops.Set_Troops_Only(true);
  // The net bonus is halved and truncated toward zero: bonus 25 and penalty 10 give 7, the reverse
  // gives -7. The subtraction is done in 64 bits so that extreme values cannot overflow before the
  // clamp.
  Result.Offense = Clamp_To_Int32(
      (static_cast<int64_t>(Troops.Get_To_Hit_Offense_Bonus()) - Troops.Get_To_Hit_Offense_Penalty()) / 2);
  Result.Defense = Clamp_To_Int32(
      (static_cast<int64_t>(Troops.Get_To_Hit_Defense_Bonus()) - Troops.Get_To_Hit_Defense_Penalty()) / 2);
  return Result;
}

// Carry plus the attack strength of every standing unit that hits.
int64_t Roll_Damage(const TUnit_List* Units, int32_t Carry, int64_t Chance) {
  // The carry is damage already won in an earlier turn, so it is added without a to-hit roll.
  int64_t Damage = Carry;
  if (Units == nullptr) return Damage;
  for (int32_t E = 1; E <= Units->Count(); ++E) {
    const TUnit* Unit = Units->Get_Unit(E);
    const int32_t Strength = Unit->Get_Attack_Strength(true);
    // Each standing unit rolls on its own and deals its full strength or nothing. A chance of 50
    // hits on rolls 1 to 50; 0 or less can't hit and 100 or more can't miss, so the chance needs
    // no clamping.
    for (int32_t N = Unit->Get_Remaining(); N > 0; --N)
      if (Chance >= Random_Range(1, 100)) Damage += Strength;
  }
  return Damage;
}

// Value + round(Value x Percent / 100), in that order.
int64_t Add_Percent(int64_t Value, int32_t Percent) {
  // A negative percent lowers the value: 200 with -10 gives 180.
  return Value + Round_To_Int(static_cast<double>(Value) * Percent / 100);
}

// Without an empire or race traits the bonus is 0, so the damage passes through unchanged.
int32_t Race_Bonus(const TEmpire* Empire) {
  return Empire && Empire->Race_Traits ? Empire->Race_Traits->Get_Troop_Bonus() : 0;
}

std::string Empire_Name(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  return Empire ? Empire->Get_Name() : "";
}

}  // namespace

// --- the combat ------------------------------------------------------------------------------

TPlanet_Combat::TPlanet_Combat() : Turn_Limit(Current_Game_Settings().Number_Of_Ground_Combat_Turns) {}

TPlanet_Owner* TPlanet_Combat::Colony() const { return Planet ? Planet->Get_Planet_Owner() : nullptr; }

// The sides are set before the check for population and cargo, so a colony lacking either still
// has a known attacker and defender, just no militia.
void TPlanet_Combat::Setup(TPlanet* New_Planet, bool Is_Simulation, uint16_t Militia_Budget) {
  Planet = New_Planet;
  Simulation = Is_Simulation;
  TPlanet_Owner* Record = Colony();
  if (Record == nullptr) return;
  Defender = Record->Owner;
  Attacker = Record->Invading_Player;
  if (!Record->Population || !Record->Cargo) return;
  const int32_t Per_Defender = Current_Game_Settings().Defending_Units_Per_Population;
  int32_t Budget = Militia_Budget;
  for (int32_t I = 1; I <= Record->Population->Get_Race_Count(); ++I) {
    // Each population entry offers one militia unit per full Per_Defender people, cut to the
    // budget still left. With 10 people per unit, a budget of 6 and entries of 45 and 30, the
    // first adds 4 and the second 2 of its 3. A setting of 0 or less adds none and avoids dividing
    // by zero.
    const int32_t N = Per_Defender > 0 ? Record->Population->Get_Amount(I) / Per_Defender : 0;
    const int32_t Added = std::clamp(N, 0, Budget);
    if (Added > 0)
      Record->Cargo->Add_Units(static_cast<uint16_t>(Militia_Design_Base + Record->Population->Get_Race(I)),
                               static_cast<uint16_t>(Added));
    Budget -= Added;
  }
}

uint8_t TPlanet_Combat::Get_System() const { return Planet ? Planet->System : 0; }
uint8_t TPlanet_Combat::Get_Sector() const { return Planet ? Planet->Sector : 0; }

TUnit_List* TPlanet_Combat::Get_Attacking_Units() const {
  const TPlanet_Owner* Record = Colony();
  return Record ? Record->Invading_Units.get() : nullptr;
}

TUnit_List* TPlanet_Combat::Get_Defending_Units() const {
  const TPlanet_Owner* Record = Colony();
  return Record && Record->Cargo ? Record->Cargo->Get_Units() : nullptr;
}

// The two sides are counted differently: any landed unit keeps the attack alive, but only troops
// hold the colony, so other units in its cargo do not prevent capture. If both sides are wiped
// out, the planet is not conquered.
bool TPlanet_Combat::Is_Conquered() const {
  const TUnit_List* Attackers = Get_Attacking_Units();
  const TUnit_List* Defenders = Get_Defending_Units();
  return Attackers && Attackers->Get_Unit_Count() > 0 && (Defenders == nullptr || Defenders->Get_Troop_Count() == 0);
}

bool TPlanet_Combat::Attackers_Destroyed() const {
  const TUnit_List* Attackers = Get_Attacking_Units();
  return Attackers == nullptr || Attackers->Get_Unit_Count() == 0;
}

bool TPlanet_Combat::Is_Over() const {
  const TUnit_List* Defenders = Get_Defending_Units();
  // A limit of 0 or less would never be reached: one turn is fought.
  return Attackers_Destroyed() || Defenders == nullptr || Defenders->Get_Troop_Count() == 0 ||
         Turn_Count >= std::max(Turn_Limit, 1);
}

// Both sides' damage is rolled before either takes losses, so units that fall this turn still
// strike back and neither side gains from being handled first.
TGround_Turn_Damage TPlanet_Combat::Run_Turn() {
  ++Turn_Count;
  TUnit_List* Attackers = Get_Attacking_Units();
  TUnit_List* Defenders = Get_Defending_Units();
  const TTo_Hit Attack_To_Hit = To_Hit_Of(Attackers);
  const TTo_Hit Defense_To_Hit = To_Hit_Of(Defenders);

  // The chance is 50 plus the attackers' offense less the defenders' defense: 15 against 5 gives
  // 60. The defenders' roll below mirrors it.
  const int64_t A = Roll_Damage(Attackers, Attacker_Carry,
                                static_cast<int64_t>(Attack_To_Hit.Offense) - Defense_To_Hit.Defense + 50);
  const int64_t D = Roll_Damage(Defenders, Defender_Carry,
                                static_cast<int64_t>(Defense_To_Hit.Offense) - Attack_To_Hit.Defense + 50);

  // The damage setting scales both sides first, dropping fractions: 75 at 30 percent gives 22.
  const int32_t P = Current_Game_Settings().Ground_Combat_Damage_Modifier_Percent;
  const int64_t A1 = A * P / 100;
  const int64_t D1 = D * P / 100;
  const TPlanet_Owner* Record = Colony();
  // The colony's ground defense change helps the defenders alone and compounds with their race
  // bonus: 100 with 20 and then 10 percent becomes 120, then 132.
  const int32_t G = Record && Record->Abilities ? Record->Abilities->Get_Ground_Defense_Change() : 0;
  const int64_t D2 = Add_Percent(D1, G);
  const int32_t D3 = Clamp_To_Int32(Add_Percent(D2, Race_Bonus(Get_Side_Empire(Defender))));
  const int32_t A2 = Clamp_To_Int32(Add_Percent(A1, Race_Bonus(Get_Side_Empire(Attacker))));

  Attacker_Carry = Apply_Casualties(A2, Defenders, Attackers);
  Defender_Carry = Apply_Casualties(D3, Attackers, Defenders);
  // Back to unscaled damage; with no damage percent nothing can carry.
  const auto Unscale = [P](int32_t Carry) {
    // The carry goes through the damage percent again next turn, so it is divided out here. At 50
    // percent a leftover of 30 is kept as 60 and counts as 30 again.
    return P == 0 ? 0 : Clamp_To_Int32(Truncate_To_Int(Carry / (static_cast<double>(P) / 100)));
  };
  Attacker_Carry = Unscale(Attacker_Carry);
  Defender_Carry = Unscale(Defender_Carry);

  // Emptied entries are dropped only after both casualty passes, since those walk the lists by
  // index and pick killers from them.
  if (Attackers) Attackers->Remove_Empty();
  if (Defenders) Defenders->Remove_Empty();
  return {A2, D3};
}

// Spends damage on whole units, entry by entry. The first pass takes entries with attack strength;
// the second walks the full list, so unarmed entries are hit only with what the armed ones left
// over. The caller keeps the unspent rest as carry.
int32_t TPlanet_Combat::Apply_Casualties(int32_t Damage, TUnit_List* Victims, TUnit_List* Killers) {
  int64_t R = Damage;
  if (Victims == nullptr) return Damage;
  for (int32_t Pass = 1; Pass <= 2; ++Pass) {
    for (int32_t E = 1; E <= Victims->Count(); ++E) {
      if (R <= 0) return Clamp_To_Int32(R);
      TUnit* Unit = Victims->Get_Unit(E);
      if (Pass == 1 && Unit->Get_Attack_Strength(true) <= 0) continue;
      // Only the units standing fight and fall: units the space combat
      // around the planet destroyed stay in the entry until that combat
      // ends, already dead and already counted.
      const int64_t All = Unit->Get_Quantity();
      const int64_t Q = Unit->Get_Remaining();
      if (Q <= 0) continue;
      const int64_t H = Unit->Get_Unit_Structure();
      // An entry without hit points cannot absorb anything: it dies whole.
      const int64_t K = H > 0 ? R / H : Q + 1;
      // Damage too small for one unit here may still kill a weaker one in a later entry, so the
      // search goes on.
      if (K == 0) continue;
      int64_t Dead = 0;
      int64_t Tonnage = 0;
      if (K > Q) {
        // With 70 damage against 2 standing units of 20 structure, K is 3, both fall and 30 damage
        // moves on to the next entry.
        Dead = Q;
        Tonnage = Q == All ? Unit->Get_Design_Tonnage()
                           : Truncate_To_Int(static_cast<double>(Unit->Get_Design_Tonnage()) /
                                             static_cast<double>(All) * static_cast<double>(Q));
        R -= std::max<int64_t>(H, 0) * Q;
        Unit->Set_Quantity(0);
      } else {
        Dead = K;
        // The tonnage credited is the fallen units' share of the entry's figure: 3 out of 10 units
        // in an entry of 200 count as 60.
        Tonnage = Truncate_To_Int(static_cast<double>(Unit->Get_Design_Tonnage()) / static_cast<double>(All) *
                                  static_cast<double>(K));
        // With 70 damage against 5 units of 20 structure, 3 fall and 10 damage is left, less than
        // one more unit needs.
        R -= H * K;
        // The last standing units falling empty the entry.
        Unit->Set_Quantity(static_cast<uint16_t>(K == Q ? 0 : All - K));
      }
      // A simulation still removes the units but leaves destroyed counts and design statistics
      // alone.
      if (Simulation) continue;
      Unit->Add_Destroyed(static_cast<int32_t>(Dead));
      if (Killers && Killers->Count() > 0) {
        // Kills are credited to the design of a randomly picked enemy entry, each entry being
        // equally likely whatever its size.
        const TUnit* Killer = Killers->Get_Unit(Random_Range(1, Killers->Count()));
        if (TVehicle_Design* Design = Killer ? Killer->Get_Design() : nullptr)
          Design->Get_Statistics().Add_Kills(Clamp_To_Int32(Tonnage));
      }
    }
  }
  return Clamp_To_Int32(R);
}

// Settles the planet once the fighting has stopped. In a stalemate neither branch applies: the
// owner stays and the landed units remain on the planet.
void TPlanet_Combat::Conquer_Planet() {
  TPlanet_Owner* Record = Colony();
  if (Record == nullptr) return;
  if (Is_Conquered()) {
    // The old owner is read before Set_Owner replaces it, so that the loss is charged to the right
    // empire.
    const uint8_t Previous = Record->Owner;
    if (!Simulation) {
      if (TEmpire* Loser = Empires().Get(Previous))
        Loser->Happiness->Add_Event(Event_Our_Planet_Captured, 1, Planet->System, Planet->Sector);
      if (TEmpire* Winner = Empires().Get(Attacker))
        Winner->Happiness->Add_Event(Event_Enemy_Planet_Captured, 1, Planet->System, Planet->Sector);
    }
    Record->Set_Owner(Attacker);
    if (TSystem* System = System_Of(Planet->System)) System->Update();
    if (Planet->Has_Construction_Queue())
      if (TEmpire* Winner = Empires().Get(Attacker)) Winner->Construction_Queues->Refresh();
    // The landed units join the garrison before the invading list is cleared; the other way round
    // they would be lost.
    if (Record->Cargo) Record->Cargo->Add_Units_From(*Record->Invading_Units);
    Record->Clear_Units();
    // A conquered yard does not go on building the loser's orders.
    if (Planet->Has_Construction_Queue()) Record->Construction_Queue->Clear();
  } else if (Attackers_Destroyed()) {
    Record->Clear_Units();
  }
  if (TUnit_List* Units = Record->Cargo ? Record->Cargo->Get_Units() : nullptr) {
    // This runs whatever the outcome. Surviving militia become the budget that the next combat's
    // setup draws on, and their units then leave the cargo; left there, they would be counted
    // twice.
    Record->Defender_Count = static_cast<uint16_t>(std::clamp(Units->Get_Militia_Count(), 0, 65535));
    Units->Remove_Militia();
  }
}

// In a simulation both sides therefore fight with the same race bonus.
TEmpire* TPlanet_Combat::Get_Side_Empire(uint8_t Player) const {
  return Empires().Get(Simulation ? Current_Player : Player);
}

void TPlanet_Combat::Draw_Side_Flag(TCanvas* Canvas, uint8_t Player, int32_t X, int32_t Y, bool Large) const {
  Draw_Combat_Side_Flag(Canvas, X, Y, Player, Large, Simulation);
}

// --- the driver ----------------------------------------------------------------------------------

namespace {

// A missing empire counts as not computer controlled.
bool Is_Computer(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  return Empire && Empire->Computer_Controlled;
}

// How the combat ended, as the attacker (or the defender) reads it.
std::string Outcome_Text(TPlanet* Planet, uint8_t Attacker, uint8_t Defender, bool For_Attacker) {
  const TPlanet_Owner* Record = Planet->Get_Planet_Owner();
  if (Record == nullptr) return "The colony was completely destroyed, sire.";
  // A remaining invader must be checked before ownership: in a stalemate the defender still owns
  // the planet, which would otherwise read as a defeated landing.
  if (Record->Invading_Player != 0) return "Our forces are still at a stalemate, sire.";
  if (Record->Owner == Attacker)
    return For_Attacker ? "We have been victorious and conquered the planet, sire."
                        : "The forces of the " + Empire_Name(Attacker) + " have been victorious and conquered our planet, sire.";
  if (Record->Owner == Defender)
    return For_Attacker ? "The defending forces of the " + Empire_Name(Defender) + " have destroyed our troops, sire."
                        : "We have successfully defeated the forces of the " + Empire_Name(Attacker) + ", sire.";
  return "";
}

// Must run after the planet is settled, because the outcome text is worked out from the colony's
// present owner and invader. A side without an empire gets no entry.
void Write_Ground_Combat_Logs(TPlanet* Planet, uint8_t Attacker, uint8_t Defender) {
  const TSystem* System = System_Of(Planet->System);
  const std::string System_Name = System ? System->Name : "";
  const std::string Title = "Ground Combat in " + System_Name;
  const auto Log = [&](uint8_t Player, const std::string& Text) {
    if (TEmpire* Empire = Empires().Get(Player))
      Empire->Log->Add_Entry(Player, Planet->System, Planet->Sector, Title, Text, Ground_Log_Link,
                             Planet->Id, false, Attacker, Ground_Log_Category, Ground_Log_Group, 0, 0);
  };
  Log(Attacker, "Ground Combat occured on planet " + Planet->Get_Name() + " in the " + System_Name +
                    " system between our ground forces" + " and the defending planet's owner the " +
                    Empire_Name(Defender) + ". " + Outcome_Text(Planet, Attacker, Defender, true));
  Log(Defender, "Ground Combat occured on our planet " + Planet->Get_Name() + " in the " + System_Name +
                    " system. The " + Empire_Name(Attacker) +
                    " is attacking our population's with ground based troops. " +
                    Outcome_Text(Planet, Attacker, Defender, false));
}

}  // namespace

void Run_Ground_Combat(TControl* Owner, TPlanet* Planet, bool Simulation, bool Announce) {
  TPlanet_Owner* Record = Planet ? Planet->Get_Planet_Owner() : nullptr;
  if (Record == nullptr) return;
  TPlanet_Combat Combat;
  Combat.Setup(Planet, Simulation, Record->Defender_Count);
  // Both sides are noted before the fight, since settling the planet changes its owner and the
  // logs need the original pair.
  const uint8_t Attacker = Simulation ? 1 : Record->Invading_Player;
  const uint8_t Defender = Simulation ? 1 : Record->Owner;

  // A real combat gets a window only with a parent window, in turn-based movement, and when at
  // least one side is not computer controlled.
  const bool Show_Window = Simulation || (Owner != nullptr && Game_Options().Turn_Based_Movement &&
                                          !(Is_Computer(Attacker) && Is_Computer(Defender)));
  // When no window is wanted the call is skipped, and an answer of No_Window also falls through to
  // the loop below, so the combat is fought either way.
  if (Show_Window && Combat_Windows::Run_Ground_Combat_Window(Owner, Combat, Announce, Attacker, Defender) !=
                         TCombat_Window_Answer::No_Window) {
    if (Combat.Is_Conquered()) {
      if (TSystem* System = System_Of(Planet->System)) System->Update();
      if (Planet->Has_Construction_Queue())
        if (TEmpire* Winner = Empires().Get(Combat.Get_Attacker())) Winner->Construction_Queues->Refresh();
    }
  } else {
    // At least one turn is fought, even if one side has no troops to begin with.
    do {
      Combat.Run_Turn();
    } while (!Combat.Is_Over());
  }
  Combat.Conquer_Planet();
  if (!Simulation) Write_Ground_Combat_Logs(Planet, Attacker, Defender);
}
