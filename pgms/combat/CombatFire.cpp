/*
 * Fires a piece's weapon mounts one shot at a time and applies what each shot does to its target.
 * Fire_Piece drives the loop: it has the piece pick and fire its next ready mount, passes a hit to
 * Take_Hit, then reports the result to the hooks and the replay log. A fired mount gets a reload
 * count, and that is what moves the loop on to the next mount and finally ends it. Take_Hit runs a
 * hit through modifiers, special effects, shields and armour before the structure, and can free
 * the piece it is called on, so pieces are looked up again by id afterwards.
 */
#include "combat/CombatFire.h"

#include <algorithm>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatHooks.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatMovement.h"
#include "combat/CombatPlacement.h"
#include "combat/CombatSeekers.h"
#include "combat/CombatServices.h"
#include "combat/CombatStrategies.h"
#include "combat/CombatTargeting.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/PlanetOwner.h"
#include "foundation/Abilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/UnitList.h"
#include "turns/PhaseLog.h"

namespace {

constexpr uint8_t Weapon_Type_Direct_Fire = 1;
constexpr uint8_t Weapon_Type_Seeking = 2;

// These values must agree with the bare numbers in Is_Plain_Damage and Damage_Type_Affects. The
// three movement types have to stay consecutive, because Take_Hit tests for them as a range from
// Damage_Pushes to Damage_Random_Move.
constexpr uint8_t Damage_Shields_Only = 2;
constexpr uint8_t Damage_Pushes = 15;
constexpr uint8_t Damage_Pulls = 16;
constexpr uint8_t Damage_Random_Move = 17;
constexpr uint8_t Damage_Quad_To_Shields = 24;
constexpr uint8_t Damage_Increase_Reload = 25;
constexpr uint8_t Damage_Disrupt_Reload = 26;
constexpr uint8_t Damage_Crew_Conversion = 27;
constexpr uint8_t Damage_Double_To_Shields = 30;
constexpr uint8_t Damage_Half_To_Shields = 31;
constexpr uint8_t Damage_Quarter_To_Shields = 32;

int32_t Sign(int32_t Value) { return (Value > 0) - (Value < 0); }

// Works as a range test, so the Piece_ constants from Piece_Fighters to Piece_Drones must hold the
// unit groups and nothing else.
bool Is_Unit_Group_Kind(uint8_t Kind) { return Kind >= Piece_Fighters && Kind <= Piece_Drones; }

// The types whose damage reaches the hull the ordinary way: shields may be
// fed by it and emissive armour soaks it.
bool Is_Plain_Damage(uint8_t Type) {
  switch (Type) {
    case 1: case 3: case 24: case 28: case 30: case 31: case 32: return true;
    default: return false;
  }
}

// Hit arithmetic runs in 64 bits so that multipliers and sums cannot wrap; this brings the result
// back into the 32-bit range by saturating at its ends.
int32_t Clamp_Damage(int64_t Value) {
  return static_cast<int32_t>(std::clamp<int64_t>(Value, INT32_MIN, INT32_MAX));
}

// The objects that fought by this object: a unit group's unit designs, else
// its own design.
std::vector<TVehicle_Design*> Credited_Designs(TSpace_Object* Object) {
  // A null object gives an empty list, so a hit without a known source credits nobody. A unit
  // group adds one design for each entry of its unit list, and a design that occurs in two entries
  // is listed twice.
  std::vector<TVehicle_Design*> Designs;
  if (!Object) return Designs;
  if (Object->Is_Unit_Group()) {
    if (const TUnit_List* Units = Object->Get_Units())
      for (int32_t I = 1; I <= Units->Count(); ++I)
        if (TVehicle_Design* Design = Units->Get_Unit(I)->Get_Design()) Designs.push_back(Design);
  } else if (Object->Get_Design_Id() != 0) {
    if (TVehicle_Design* Design = Vehicle_Designs.Get_Design(Object->Get_Design_Id())) Designs.push_back(Design);
  }
  return Designs;
}

TAbilities_Base* Abilities_Of(const TCombat_Piece& Piece) {
  return Piece.Space_Object ? Piece.Space_Object->Get_Abilities() : nullptr;
}

bool Has_Object_Weapons(const TCombat_Piece& Piece) {
  return Piece.Space_Object && Piece.Space_Object->Get_Weapon_Count() > 0;
}

bool Has_Master_Computer(const TCombat_Piece& Piece) {
  const TAbilities_Base* Abilities = Abilities_Of(Piece);
  return Abilities && Abilities->Has_Master_Computer();
}

// The occupancy of every piece but the one that is being moved, so a large
// piece is not blocked by its own squares.
void Occupancy_Without(const TCombat_List& List, const TCombat_Piece& Moving, TOccupancy_Grid& Grid) {
  // The grid is cleared first, then filled from the list. Seekers are left out, so a piece can be
  // moved onto a square where only seekers fly.
  for (auto& Column : Grid) Column.fill(false);
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece* Piece = List.Get_Piece(I);
    if (Piece != &Moving && Piece->Kind != Piece_Seekers) TCombat_List::Mark_Occupied(Grid, *Piece);
  }
}

void Facing_Step(uint8_t Facing, int32_t& DX, int32_t& DY) {
  // Facings 0 to 3 are the straight directions and 4 to 7 the diagonals, with negative Y first: 0
  // gives (0, -1) and 6 gives (1, 1). A facing of 8 or more gives no step at all.
  static constexpr int32_t Steps[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  DX = Facing < 8 ? Steps[Facing][0] : 0;
  DY = Facing < 8 ? Steps[Facing][1] : 0;
}

}  // namespace

// Needs the game setting, a combat in progress and a combat that is not a simulation; simulated
// fights leave no trace in the turn's log.
bool Combat_Replay_Recorded() {
  const TCombat_List* List = Current_Combat_List();
  return Current_Game_Settings().Create_Combat_Replay && List && !List->Simulation;
}

// ================================================================== Fire_Piece

void Fire_Piece(uint16_t Piece_Id, bool Automatic_Targets, const TCombat_Hooks& Hooks, TWordList* Fired_Mounts,
                bool Point_Defense_Only) {
  // Each pass of the loop fires one shot. The list of fired mounts is cleared before any early
  // return, so the caller never sees mounts left from a previous call. Seeker pieces do not fire
  // weapons and are turned away here.
  if (Fired_Mounts) Fired_Mounts->Clear();
  TCombat_List* List = Current_Combat_List();
  if (!List) return;
  const TCombat_Piece* Shooter = List->Find_Piece(Piece_Id);
  if (!Shooter || Shooter->Kind == Piece_Seekers) return;
  const uint8_t Empire = Shooter->Owner;
  // Captures the id and the empire, not the piece, because the choice is made again later in the
  // loop, when the earlier pointer may no longer be valid.
  auto Choose = [List, Piece_Id, Empire] {
    if (!List->Find_Piece(Piece_Id)) return;
    uint16_t Chosen = 0;
    Choose_Target(Empire, Piece_Id, Empire_Has_Troop_Droppers(Empire), true, false,
                  Chosen);
  };
  if (Automatic_Targets) Choose();

  // Allows a single extra attempt for the whole call. Without it, a piece with ready mounts but
  // nothing to shoot at would keep the loop running forever.
  bool Retried = false;
  for (;;) {
    TCombat_Piece* Piece = List->Find_Piece(Piece_Id);
    if (!Piece) return;
    // Taken before the shot because the replay log below treats the pieces past this count as the
    // seekers the shot added.
    const int32_t Count_Before = List->Count();
    TFiring_Results Shot;
    Piece->Fire_Next_Weapon(Point_Defense_Only, Shot);
    const uint16_t Target_Id = Shot.Target_Id;
    TCombat_Piece* Target = Shot.No_Shot ? nullptr : List->Find_Piece(Target_Id);
    if (!Target) {
      // Mounts may be ready yet lack a valid target, for instance when the last shot destroyed the
      // one they shared. With automatic targets a new choice is made before the second attempt.
      // Point defence gets no second attempt.
      if (!Point_Defense_Only && !Retried && Piece->Count_Ready_Weapons() > 0) {
        Retried = true;
        if (Automatic_Targets) Choose();
        continue;
      }
      return;
    }

    if (Fired_Mounts) Fired_Mounts->Assign(Shot.Mounts);
    if (Hooks.Hook_Weapon_Fired) Hooks.Hook_Weapon_Fired(Shot);
    uint16_t Target_Object_Id = 0;
    // A hook may have changed the board: look both pieces up again.
    Target = List->Find_Piece(Target_Id);
    // Shields, structure and object id are noted before the hit, since a destroyed target can no
    // longer be asked for them.
    if (Shot.Hit && Target) {
      const int32_t Shields_Before = Target->Shields, Structure_Before = Target->Structure;
      Target_Object_Id = Target->Get_Object_Id();
      bool Planet_Hit = false;
      Shot.Destroyed = Target->Take_Hit(List->Find_Piece(Piece_Id), nullptr, Shot.Damage_Type, Shot.Damage,
                                        Shot.Target_Mask, Planet_Hit);
      Target = List->Find_Piece(Target_Id);
      // A destroyed target is reported as having lost everything it had. A survivor is reported by
      // difference: shields going from 30 to 10 give a Shield_Damage of 20.
      if (Shot.Destroyed || !Target) {
        Shot.Shield_Damage = Shields_Before;
        Shot.Structure_Damage = Structure_Before;
      } else {
        Shot.Shield_Damage = Shields_Before - Target->Shields;
        Shot.Structure_Damage = Structure_Before - Target->Structure;
      }
    }
    // Called for misses too, and after the hit is resolved, so the display gets the damage and
    // Destroyed fields filled in, which they were not yet in Hook_Weapon_Fired.
    if (Hooks.Hook_Shot_Result) Hooks.Hook_Shot_Result(Shot);

    TCombat_Log* Log = Turn_Combat_Log();
    if (Combat_Replay_Recorded() && Log) {
      // The result hook ran in between, so the target is looked up once more. A destroyed or
      // vanished target is logged with a count of 0.
      Target = List->Find_Piece(Target_Id);
      const int32_t Count_After = Shot.Destroyed || !Target ? 0 : Target->Get_Count();
      Log->Write_Fire(Shot.Attacker_Id, Target_Id, Shot.Hit, Shot.Weapon_Type, Shot.Display_Picture, Shot.Display_Type,
                      Shot.Sound, Shot.Damage_Type, Shot.Damage, !Shot.Destroyed && Shot.Shield_Damage > 0,
                      Shot.Destroyed, Count_After);
      if (Shot.Destroyed) {
        if (Phase_Log && Target_Object_Id != 0) Phase_Log->Write_Destroyed(Target_Object_Id);
        Log->Write_Remove_Piece(Target_Id);
      }
      // A launched seeker group is a new piece on the board, so a replay needs an entry that adds
      // it, with its starting square and facing.
      if (Shot.Weapon_Type == Weapon_Type_Seeking)
        for (int32_t I = Count_Before + 1; I <= List->Count(); ++I) {
          const TCombat_Piece& Seeker = *List->Get_Piece(I);
          Log->Write_Add_Piece(Seeker.Piece_Id, Seeker.Get_Name(), Seeker.Owner, Seeker.Get_Picture_Id(), Seeker.Kind,
                               Seeker.X, Seeker.Y, Seeker.Facing, Seeker.Get_Count());
        }
    }
  }
}

// ================================================================== mounts

int32_t TCombat_Piece::Next_Weapon_To_Fire(bool Point_Defense_Only) const {
  // Returns the lowest mount number, counted from 1, that passes every test, or 0 when none does;
  // Fire_Weapon turns 0 into a result with No_Shot set. Calling it again after a shot yields the
  // next mount, because the fired one is then reloading.
  if (Done_Firing || !Has_Weapon_Mounts() || !List) return 0;
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N) {
    if (!Is_Weapon_Ready(N)) continue;
    const TCombat_Piece* Target = List->Find_Piece(Get_Weapon_Target(N));
    if (!Target || Is_Weapon_Destroyed(N)) continue;
    const TShip_Component* Component = Get_Weapon_Component(N);
    if (!Component || !Component->Weapon) continue;
    if (Component->Weapon_Type == 0 || Component->Weapon_Type == Weapon_Type_Warhead) continue;
    if (Point_Defense_Only && Component->Weapon_Type != Weapon_Type_Point_Defense) continue;
    // Damage at the present distance doubles as the range test: a mount that would do nothing from
    // here is passed over and stays ready.
    if (Get_Mount_Damage_At_Range(Distance_To_Piece(Target), N) <= 0) continue;
    if (!Target_Mask_Allows_Kind(Component->Weapon->Get_Target_Mask(), Target->Kind)) continue;
    if (!List->Are_Hostile(Owner, Target->Owner)) continue;
    return N;
  }
  return 0;
}

// Mounts match when both the component and the enhancement are equal. The given mount is part of
// the result unless it is destroyed, and a mount number that does not exist gives an empty list.
void TCombat_Piece::Get_Identical_Mounts(int32_t Mount, TWordList& Mounts) const {
  Mounts.Clear();
  if (!Has_Mount(Mount)) return;
  const uint16_t Component = Weapon_Components.Get(Mount);
  const uint16_t Enhancement = Get_Weapon_Enhancement(Mount);
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N)
    if (!Is_Weapon_Destroyed(N) && Weapon_Components.Get(N) == Component && Get_Weapon_Enhancement(N) == Enhancement)
      Mounts.Add(static_cast<uint16_t>(N));
}

// Fires one mount, or for fighters every identical mount together, and fills Results without
// touching the target's condition; the damage is applied later by Take_Hit. Seeking weapons add a
// seeker piece here instead and register no hit of their own.
void TCombat_Piece::Fire_Weapon(int32_t Mount, TFiring_Results& Results) {
  // The fresh record has No_Shot set, so the return just below reports that nothing fired without
  // any further step.
  Results = TFiring_Results();
  const TShip_Component* Component = Get_Weapon_Component(Mount);
  if (Mount == 0 || !Component || !Component->Weapon) return;
  // A fighter group shoots as one volley with one result. Its mounts share component and
  // enhancement, so the supply use, damage and to-hit chance worked out once below hold for each
  // of them.
  if (Kind == Piece_Fighters) Get_Identical_Mounts(Mount, Results.Mounts);
  else Results.Mounts.Add(static_cast<uint16_t>(Mount));
  const int32_t Firing = Results.Mounts.Count();
  Results.No_Shot = false;

  const TWeapon_Properties& Weapon = *Component->Weapon;
  const uint8_t Enhancement = static_cast<uint8_t>(Get_Weapon_Enhancement(Mount));
  const int32_t Supply_Per_Shot = Component->Get_Supply_Usage(Enhancement);
  Results.Display_Picture = Weapon.Display_Number;
  Results.Display_Type = Weapon.Display_Type;
  Results.Sound = Weapon.Sound;
  Results.Weapon_Name = Component->Name + (Firing > 1 ? " x " + std::to_string(Firing) : "");
  Results.Weapon_Type = Component->Weapon_Type;
  // A reload rate of 0 would leave the mount ready at once, and the firing
  // loop would fire it again and again while supply lasts.
  const uint8_t Reload = std::max<uint8_t>(Weapon.Reload_Rate, 1);

  const TCombat_Piece* Target = List ? List->Find_Piece(Get_Weapon_Target(Mount)) : nullptr;
  if (!Target) {
    Results.No_Shot = true;
    return;
  }
  // What the loop needs from the target is copied out before it starts. The loop then works from
  // Target_Id, Damage and Chance alone, so launching seekers into the list cannot upset it.
  const uint16_t Target_Id = Target->Piece_Id;
  Results.Attacker_Id = Piece_Id;
  Results.Target_X = Target->X;
  Results.Target_Y = Target->Y;
  Results.Target_Id = Target_Id;
  Results.Target_Is_Large = Target->Is_Large();
  Results.Target_Width = Target->Get_Width();
  Results.Target_Height = Target->Get_Height();
  Results.Target_Is_Seeker = Target->Kind == Piece_Seekers;
  Results.Target_Owner = Target->Owner;
  const int32_t Damage = Get_Mount_Damage_At_Range(Distance_To_Piece(Target), Mount);
  const int32_t Chance = Get_To_Hit_Chance(Target, Component->Get_To_Hit_Modifier(Enhancement));

  // Supply is paid for each mount fired, whether it hits or not: 4 mounts at 5 per shot use 20.
  if (Space_Object) Space_Object->Use_Supply(Clamp_Damage(static_cast<int64_t>(Supply_Per_Shot) * Firing));
  for (int32_t I = 1; I <= Firing; ++I) {
    const int32_t N = Results.Mounts.Get(I);
    Weapon_Reload.Put(N, Reload);
    const uint8_t Type = Component->Weapon_Type;
    // Remembers each target once, however many mounts fire at it. Point-defence shots are not
    // recorded.
    if ((Type == Weapon_Type_Direct_Fire || Type == Weapon_Type_Seeking) && Fired_At.Index_Of(Target_Id) < 0)
      Fired_At.Add(Target_Id);
    if (Type == Weapon_Type_Seeking) {
      Launch_Seeker(*this, N);
    } else if ((Type == Weapon_Type_Direct_Fire || Type == Weapon_Type_Point_Defense) &&
               Random_Range(1, 100) <= Chance) {
      Results.Hit = true;
      Results.Damage_Type = Weapon.Damage_Type;
      Results.Damage = Clamp_Damage(static_cast<int64_t>(Results.Damage) + Damage);
      Results.Target_Mask = Weapon.Get_Target_Mask();
    }
  }
  // A volley therefore goes through Take_Hit even if all its rolls failed, with a Damage of 0.
  if (Firing > 1) Results.Hit = true;
}

void TCombat_Piece::Fire_Next_Weapon(bool Point_Defense_Only, TFiring_Results& Results) {
  Fire_Weapon(Next_Weapon_To_Fire(Point_Defense_Only), Results);
}

// ================================================================== to hit

int32_t TCombat_Piece::Get_To_Hit_Chance(const TCombat_Piece* Target, int32_t Weapon_Modifier) const {
  // The always-hit ability skips the whole calculation and is the only way to reach 100. Where the
  // object has a colony, the colony alone decides this and the object's own abilities are not
  // asked.
  if (Space_Object) {
    const TPlanet_Owner* Colony = Space_Object->Get_Planet_Owner();
    const TAbilities_Base* Abilities = Space_Object->Get_Abilities();
    if (Colony ? Colony->Has_Weapons_Always_Hit() : Abilities && Abilities->Has_Weapons_Always_Hit()) return 100;
  }
  const TGame_Settings& Settings = Current_Game_Settings();
  // Adds up in percentage points. Offence 20 and a base of 100, against a defence of 30 at 5
  // squares costing 10 each, with no interference and a weapon modifier of 10, come to 120 - 30 -
  // 50 + 10 = 50.
  int64_t Chance = static_cast<int64_t>(Get_To_Hit_Offense()) + Settings.Combat_Base_To_Hit_Value;
  if (Target) {
    Chance -= Target->To_Hit_Defense;
    // Measured between the top-left squares, not from centre to corner.
    Chance -= static_cast<int64_t>(Distance_To_Cell(Target->X, Target->Y)) *
              Settings.Combat_To_Hit_Modifier_Per_Square_Distance;
  }
  Chance -= List ? List->Sensor_Interference : 0;
  Chance += Weapon_Modifier;
  // The limits leave every ordinary shot some chance to hit and some chance to miss, however
  // extreme the sum is.
  return static_cast<int32_t>(std::clamp<int64_t>(Chance, 1, 99));
}

// Adds one entry for every mount, so entry N belongs to mount N. A mount that cannot hurt this
// target at its present distance gets 0 instead of being left out. Whether the mount is loaded is
// not considered.
void TCombat_Piece::Get_To_Hit_Chances(const TCombat_Piece* Target, TbyteList& Chances) const {
  Chances.Clear();
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N) {
    const TShip_Component* Component = Get_Weapon_Component(N);
    int32_t Chance = 0;
    if (Target && Component && Component->Weapon && Component->Weapon_Type != 0 &&
        Component->Weapon_Type != Weapon_Type_Warhead &&
        Target_Mask_Allows_Kind(Component->Weapon->Get_Target_Mask(), Target->Kind) &&
        Get_Mount_Damage_At_Range(Distance_To_Piece(Target), N) > 0)
      Chance = std::min(100, Get_To_Hit_Chance(
                                 Target, Component->Get_To_Hit_Modifier(static_cast<uint8_t>(Get_Weapon_Enhancement(N)))));
    Chances.Add(static_cast<uint8_t>(Chance));
  }
}

// ================================================================== damage types

bool TCombat_Piece::Damage_Type_Affects(uint8_t Damage_Type) const {
  // Tells whether a damage type would have an effect on this piece in its present state, so the
  // answer can change during a combat: types 6 to 14 need a planet whose shields are down. Types
  // without a case of their own count as effective.
  const TAbilities_Base* Abilities = Abilities_Of(*this);
  const bool Ship = Kind == Piece_Ship;
  switch (Damage_Type) {
    case 2: return Shields > 0;
    case 4: return Ship && Abilities && Abilities->Get_Standard_Movement() > 0;
    case 5: return Ship && Has_Object_Weapons(*this);
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
      return Kind == Piece_Planet && Shields == 0;
    case 15: case 16: case 17: return Kind != Piece_Planet;
    case 18: return Ship && Abilities && Abilities->Get_Shield_Total() > 0;
    case 19: return Ship && Abilities && Abilities->Get_Boarding_Attack() > 0;
    case 20: return Ship && Abilities && Abilities->Get_Boarding_Defense() > 0;
    case 21: return Ship && Abilities && Abilities->Get_Destroy_Planet_Size() > 0;
    // A master computer protects against type 25 but not against type 26, which matches the reload
    // branch in Take_Hit.
    case 25: return Has_Object_Weapons(*this) && !Has_Master_Computer(*this);
    case 26: return Has_Object_Weapons(*this);
    case 27: return Space_Object && Space_Object->Has_Target_Component_Kind(Damage_Crew_Conversion);
    case 29: return Space_Object && Has_Master_Computer(*this);
    default: return true;
  }
}

// ================================================================== Take_Hit

bool TCombat_Piece::Take_Hit(TCombat_Piece* Attacker, TCombat_Piece* Credited, uint8_t Damage_Type, int32_t Damage,
                             uint8_t Target_Mask, bool& Planet_Hit) {
  // Returns true only when the piece was destroyed and removed from the list; it is then freed and
  // the caller must not use it again. B carries the strength of the hit through the stages below,
  // and a stage that uses it up sets it to 0.
  Planet_Hit = false;
  // Tonnage, kind and designs are noted before any damage is done, because the object may be gone
  // and the kind changed by the time the kill is credited.
  const int32_t Carried_Before = Carried_Damage;
  const int32_t Tonnage = Space_Object ? Space_Object->Get_Tonnage() : 0;
  const uint8_t Kind_Before = Kind;

  TSpace_Object* Credited_Object =
      Credited ? Credited->Space_Object : (Attacker ? Attacker->Space_Object : nullptr);
  const std::vector<TVehicle_Design*> Designs = Credited_Designs(Credited_Object);

  int64_t B = Damage;
  if (Attacker) {
    // The modifier is a percentage of the attacker's side: +20 turns a hit of 50 into 60. Hits
    // without an attacker are not modified.
    const int32_t Modifier = List ? List->Get_Damage_Modifier(Attacker->Owner) : 0;
    B = Round_To_Int((Modifier + 100) / 100.0 * static_cast<double>(B));
  }
  // Keeps the strength of this hit alone, before carried damage and shields change B. Emissive
  // armour is compared with this value further down.
  const int64_t B1 = B;

  // Cumulative types take up what earlier hits left behind: 8 carried and a hit of 15 make 23. The
  // store is emptied so that the same points are not counted again.
  if (Is_Cumulative_Damage_Type(Damage_Type)) {
    B += Carried_Damage;
    Carried_Damage = 0;
  }
  if (Damage_Type >= Damage_Pushes && Damage_Type <= Damage_Random_Move)
    Apply_Movement_Damage(Attacker, Damage_Type, Clamp_Damage(B));
  if (!Can_Be_Hit_By_Mask(Target_Mask)) B = 0;

  if (Damage_Type == Damage_Crew_Conversion) {
    // The strength acts as a percentage chance: 30 succeeds on rolls from 1 to 30. An attacker
    // without an owner cannot convert anything.
    if (B > 0 && Attacker && Space_Object && B >= Random_Range(1, 100) && Attacker->Owner != 0 &&
        Space_Object->Has_Target_Component_Kind(Damage_Crew_Conversion)) {
      Space_Object->Set_Fleet(0, true, true);
      // The piece must have its new owner before Retarget_Drones runs, since that function
      // compares owners to find drones that now aim at a friend. The old weapon targets are
      // dropped because they were chosen for the other side.
      Owner = Attacker->Owner;
      Space_Object->Set_Owner(Attacker->Space_Object ? Attacker->Space_Object->Get_Owner() : Attacker->Owner);
      if (TOrders_List* Orders = Space_Object->Get_Orders()) Orders->Clear_Orders();
      Set_All_Weapon_Targets(0);
      if (Space_Object->Has_Construction_Queue() && Space_Object->Get_Owner() != 0)
        if (TEmpire* Empire = Empires().Get(Space_Object->Get_Owner())) Empire->Construction_Queues->Refresh();
      Retarget_Drones(Space_Object->Id);
    }
    B = 0;
  }
  if (Damage_Type == Damage_Increase_Reload || Damage_Type == Damage_Disrupt_Reload) {
    // The strength is the number of turns added, capped at Max_Reload_Turns. Neither reload type
    // does any damage, so B is cleared afterwards.
    if (B > 0 && (Damage_Type == Damage_Disrupt_Reload || !Has_Master_Computer(*this)))
      Add_Reload_Turns(static_cast<int32_t>(std::min<int64_t>(B, Max_Reload_Turns)));
    B = 0;
  }

  // Shields; unit groups carry theirs in their units.
  int64_t Shield_Points = Is_Unit_Group_Kind(Kind) ? 0 : Shields;
  if (B > 0 && !Damage_Type_Skips_Shields(Damage_Type, Shield_Kind)) {
    // The multiplier applies only to the fight against the shields and is undone for what gets
    // through. Quadruple damage of 10 against 30 shield points counts as 40; the excess of 10
    // becomes 10 / 4 = 2 against the hull.
    switch (Damage_Type) {
      case Damage_Quad_To_Shields: B *= 4; break;
      case Damage_Double_To_Shields: B *= 2; break;
      case Damage_Half_To_Shields: B /= 2; break;
      case Damage_Quarter_To_Shields: B /= 4; break;
      default: break;
    }
    int64_t Excess = 0;
    if (Shield_Points >= B) {
      Shield_Points -= B;
    } else {
      Excess = B - Shield_Points;
      Shield_Points = 0;
    }
    switch (Damage_Type) {
      case Damage_Quad_To_Shields: Excess /= 4; break;
      case Damage_Double_To_Shields: Excess /= 2; break;
      case Damage_Half_To_Shields: Excess *= 2; break;
      case Damage_Quarter_To_Shields: Excess *= 4; break;
      default: break;
    }
    B = Excess;
    if (!Is_Unit_Group_Kind(Kind)) Shields = static_cast<int32_t>(Shield_Points);
  }
  // Works on what came through the shields, before emissive armour reduces it. With 25 left over,
  // a limit of 10, shields at 5 and a maximum of 12, the shields rise to 15 and are cut to 12.
  if (Shield_From_Damage > 0 && Is_Plain_Damage(Damage_Type) && Max_Shields > 0)
    Shields = std::min<int64_t>(Max_Shields, Shields + std::min<int64_t>(Shield_From_Damage, std::max<int64_t>(B, 0)));
  if (Emissive_Armor > 0 && Is_Plain_Damage(Damage_Type)) {
    // A hit no stronger than the armour is stopped outright, and the carried damage goes back to
    // what it was. Otherwise the armour takes its value off the remainder: armour 15, a hit of 40
    // and 20 absorbed by shields leave 5. A result below zero counts as no damage in the tests
    // that follow.
    if (Emissive_Armor >= B1) {
      B = 0;
      Carried_Damage = Carried_Before;
    } else {
      B -= Emissive_Armor;
    }
  }

  bool Destroyed = false;
  TSpace_Object_List* Registry = List ? List->Object_Registry : nullptr;
  const bool Simulating = List && List->Simulation;
  if (B > 0 && Damage_Type != Damage_Shields_Only) {
    switch (Kind) {
      case Piece_Ship:
        if (Space_Object)
          Destroyed = Space_Object->Take_Damage(Damage_Type, Clamp_Damage(B), Registry, Simulating, Carried_Damage, 0, 0);
        break;
      case Piece_Planet:
        Planet_Hit = true;
        if (Space_Object &&
            Space_Object->Take_Damage(Damage_Type, Clamp_Damage(B), Registry, Simulating, Carried_Damage, 0,
                                      Start_Structure)) {
          // The colony is gone; the planet stays on the board for nobody.
          Kind = Piece_Ownerless;
          Owner = 0;
        }
        break;
      case Piece_Fighters:
      case Piece_Mines:
      case Piece_Satellites:
      case Piece_Drones:
        if (Space_Object) {
          Destroyed = Space_Object->Take_Damage(Damage_Type, Clamp_Damage(B), Registry, Simulating, Carried_Damage, 0, 0);
          // A surviving group may have lost units, so its maximum is worked out again and the
          // shields are set to it.
          if (!Destroyed) {
            Calc_Max_Shields();
            Shields = Max_Shields;
          }
        }
        break;
      case Piece_Seekers:
        // A hit removes at most one seeker of the group. With a structure of 20, a hit of 50 costs
        // one seeker and the other 30 points are lost; a hit of 15 is only added to the carried
        // damage.
        if (B < Structure) {
          Carried_Damage = Clamp_Damage(Carried_Damage + B);
        } else {
          --Seeker_Count;
          Destroyed = Seeker_Count <= 0;
        }
        break;
      default: break;
    }
  } else if (B > 0 && Is_Unit_Group_Kind(Kind) && Space_Object) {
    Destroyed = Space_Object->Take_Damage(Damage_Type, Clamp_Damage(B), Registry, Simulating, Carried_Damage, 0, 0);
    if (!Destroyed) {
      Calc_Max_Shields();
      Shields = Max_Shields;
    }
  }

  if (Destroyed) {
    // A destroyed unit group's object may be gone from the registry by now:
    // only what was noted before the hit is used.
    if (!Simulating) {
      for (TVehicle_Design* Design : Designs) Design->Get_Statistics().Add_Kills(Tonnage);
      if (Attacker) {
        // Experience goes to the attacking piece's object, or to the credited object if the
        // attacker has none. Unit groups and seekers count a tenth of what other kills give,
        // judged by the kind the piece had before the hit.
        TSpace_Object* Learner = Attacker->Space_Object ? Attacker->Space_Object : Credited_Object;
        const bool Small = Kind_Before >= Piece_Fighters && Kind_Before <= Piece_Seekers;
        if (Learner) Learner->Add_Experience(true, Small ? 0.1 : 1.0);
        if (Attacker->Owner != 0)
          if (TEmpire* Empire = Empires().Get(Attacker->Owner)) Empire->Add_Race_Points_Tenth(Tonnage);
      }
    }
    Space_Object = nullptr;
    // List and id are copied to locals because the removal destroys the object whose members they
    // are.
    if (List) {
      TCombat_List* Owner_List = List;
      const uint16_t Own_Id = Piece_Id;
      Owner_List->Remove_Piece(Own_Id);  // frees this piece
    }
    return true;
  }

  // The piece survived but may have lost weapons, engines or shields. Its values are recalculated
  // first, and only then are movement, shields and carried damage cut down to the new limits.
  Clear_Destroyed_Weapon_Targets();
  Recalculate();
  Movement_Left = std::min(Movement_Left, Max_Movement);
  // A piece that can no longer move would hold back its formation, so a computer player's
  // formation is dissolved.
  if (Max_Movement == 0 && Formation_Leader_Number != 0 && List && List->Is_Computer_Controlled(Owner))
    Dissolve_Formation(*List, Owner, Formation_Leader_Number);
  Shields = std::min(Shields, Max_Shields);
  Carried_Damage = std::min(Carried_Damage, Max_Carried_Damage);
  return false;
}

// ================================================================== moving hits

bool TCombat_Piece::Can_Be_Moved_By(const TCombat_Piece* Attacker, bool Random) const {
  // Planets and objects of type 4 never move, and random movement ignores the rules after it. Unit
  // groups cannot push or pull anything. Between ships, the attacker's hull must weigh at least as
  // much as the target's, so equal hulls can move each other; a missing hull counts as 0.
  if (Kind == Piece_Planet || (Space_Object && Space_Object->Get_Object_Type() == 4)) return false;
  if (Random) return true;
  if (!Attacker) return false;
  if (Is_Unit_Group_Kind(Attacker->Kind)) return false;
  if (Kind == Piece_Ship && Attacker->Space_Object && Attacker->Kind == Piece_Ship) {
    const TVehicle_Size* Own_Hull = Space_Object ? Space_Object->Get_Vehicle_Size() : nullptr;
    const TVehicle_Size* Their_Hull = Attacker->Space_Object->Get_Vehicle_Size();
    return (Their_Hull ? Their_Hull->Get_Tonnage() : 0) >= (Own_Hull ? Own_Hull->Get_Tonnage() : 0);
  }
  return true;
}

// Moves the piece square by square along a traced point, placing it only where its whole area is
// free. The occupancy grid is built once, which suffices because no other piece moves meanwhile.
// Each actual move goes into the replay log if one is kept.
void TCombat_Piece::Apply_Movement_Damage(const TCombat_Piece* Attacker, uint8_t Damage_Type, int32_t Damage) {
  if (!Attacker || !List || !Can_Be_Moved_By(Attacker, Damage_Type == Damage_Random_Move)) return;
  TOccupancy_Grid Grid;
  Occupancy_Without(*List, *this, Grid);
  const bool Recorded = Combat_Replay_Recorded();
  auto Free_At = [this, &Grid](int32_t PX, int32_t PY) {
    return !TCombat_List::Is_Area_Occupied(PX, PY, Get_Width(), Get_Height(), Grid);
  };
  TCombat_Log* Log = Recorded ? Turn_Combat_Log() : nullptr;
  auto Move_To = [this, Log](int32_t PX, int32_t PY) {
    Set_Position(PX, PY);
    if (Log) Log->Write_Move_Piece(Piece_Id, X, Y);
  };

  if (Damage_Type == Damage_Random_Move) {
    // Draws squares until one has room for the whole piece. The number of draws is limited so that
    // a crowded board cannot hold up the combat.
    for (int32_t Draw = 1; Draw <= 101; ++Draw) {
      const int32_t PX = Random_Range(0, 69) + 3;
      const int32_t PY = Random_Range(0, 60) + 3;
      if (Free_At(PX, PY)) {
        if (Draw <= 99) Move_To(PX, PY);
        return;
      }
    }
    return;
  }

  const int32_t AX = Attacker->X, AY = Attacker->Y;
  int32_t PX = X, PY = Y;
  if (Damage_Type == Damage_Pulls) {
    // The point advances even when a square is taken, so a piece can pass over an obstacle and
    // land beyond it. Pulled 2 squares towards (10, 10), a piece at (14, 12) goes to (13, 11) and
    // then (12, 10).
    for (int32_t Step = 1; Step <= Damage && !(PX == AX && PY == AY); ++Step) {
      PX += Sign(AX - PX);
      PY += Sign(AY - PY);
      if (Free_At(PX, PY)) Move_To(PX, PY);
    }
    return;
  }
  for (int32_t Step = 1; Step <= Damage; ++Step) {
    int32_t DX = Sign(PX - AX), DY = Sign(PY - AY);
    // On the attacker's own square there is no direction away from it, so the attacker's facing
    // supplies one.
    if (DX == 0 && DY == 0) Facing_Step(Attacker->Facing, DX, DY);
    // Each axis is held at the edge separately, so a piece pushed diagonally against a border
    // slides along it until it is stuck on both axes.
    const int32_t NX = TCombat_List::Clamp_X(PX + DX), NY = TCombat_List::Clamp_Y(PY + DY);
    // At the edge the point stops moving and nothing further can change.
    if (NX == PX && NY == PY) break;
    PX = NX;
    PY = NY;
    if (Free_At(PX, PY)) Move_To(PX, PY);
  }
}
