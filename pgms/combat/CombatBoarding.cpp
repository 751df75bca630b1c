/*
 * Resolves the close actions of the current combat: ramming, boarding, and landing troops on a
 * neighbouring planet. Ramming and boarding check the request first and read strengths, names and
 * owners before dealing damage, because a hit can take a piece off the list. Their damage goes
 * through one helper that reports whether the piece was destroyed, and later steps use copied
 * values or look the id up again. Explosions and redraws go to the hooks, and the replay log is
 * written only while a replay is recorded. Landing troops moves units from the ship's cargo to the
 * colony and fights the ground combat before returning.
 */
#include "combat/CombatBoarding.h"

#include <algorithm>
#include <climits>
#include <string>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFire.h"
#include "combat/CombatHooks.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatPlacement.h"
#include "combat/CombatSeekers.h"
#include "combat/CombtLog.h"
#include "combat/GroundCombat.h"
#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Abilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/UnitList.h"

namespace {

constexpr uint8_t Damage_Normal = 1;
// Dealt to the attacking ship after a boarding, whether it won or lost, with the boarded ship as
// the attacker.
constexpr uint8_t Damage_Only_Boarding_Parties = 19;
// Dealt to the boarded ship: a small random amount when it held out, the full Boarding_Damage when
// it was taken.
constexpr uint8_t Damage_Only_Security_Stations = 20;
constexpr uint8_t Damage_Skips_All_Shields = 28;
// The mask a hit carries unless the caller gives one; only a drone group's warheads bring their
// own.
constexpr uint8_t All_Kinds = 0x3F;
constexpr int32_t Cargo_Troops = 2;
// Replaces the structure-based damage to the rammer when it hits a planet or an ownerless piece,
// or when the rammer is a drone group.
constexpr int32_t Crushing_Damage = 500000;
constexpr int32_t Boarding_Damage = 5000;
constexpr int32_t Self_Destruct_Damage = 10000;

// A null piece and owner 0 both give false, so callers may ask before they have checked the
// pointer.
bool Commanded_By_Person(const TCombat_List& List, const TCombat_Piece* Piece) {
  return Piece && Piece->Owner != 0 && !List.Is_Computer_Controlled(Piece->Owner);
}

// True when the hit destroyed the piece (it is then gone from the list).
bool Hit(TCombat_List& List, uint16_t Id, uint16_t Attacker_Id, uint8_t Damage_Type, int32_t Damage,
         uint8_t Mask = All_Kinds) {
  TCombat_Piece* Piece = List.Find_Piece(Id);
  // False therefore also covers an id that is no longer listed; it does not prove that the piece
  // still stands.
  if (!Piece) return false;
  bool Planet_Hit = false;
  // Attacker_Id 0 means a hit with no attacker, as for the damage a rammer takes and for a
  // self-destruct.
  return Piece->Take_Hit(Attacker_Id ? List.Find_Piece(Attacker_Id) : nullptr, nullptr, Damage_Type, Damage, Mask,
                         Planet_Hit);
}

// Copies what the displays need out of the piece, so the result can still be shown once the piece
// is gone. It has to be built before the hits.
TRam_Result Explosion_Of(const TCombat_Piece& Piece, int32_t X, int32_t Y, int32_t Damage) {
  TRam_Result Result;
  Result.X = static_cast<uint8_t>(X);
  Result.Y = static_cast<uint8_t>(Y);
  Result.Piece_Id = Piece.Piece_Id;
  Result.Damage = Damage;
  Result.Damage_Again = Damage;
  Result.Is_Large = Piece.Is_Large();
  Result.Width = Piece.Get_Width();
  Result.Height = Piece.Get_Height();
  Result.Is_Seeker = Piece.Kind == Piece_Seekers;
  Result.Owner = Piece.Owner;
  return Result;
}

// Null for a piece with no object, for unit groups and for design id 0. Callers then count no
// tonnage and no design warheads.
TVehicle_Design* Design_Of(const TCombat_Piece& Piece) {
  if (!Piece.Space_Object || Piece.Space_Object->Is_Unit_Group() || Piece.Space_Object->Get_Design_Id() == 0)
    return nullptr;
  return Vehicle_Designs.Get_Design(Piece.Space_Object->Get_Design_Id());
}

// The product is formed in double so that a large structure cannot overflow 32 bits: 400 at 50
// percent gives 200.
int32_t Percent_Of(int32_t Value, int32_t Percent) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(Round_To_Int(static_cast<double>(Value) * Percent / 100.0), INT32_MIN, INT32_MAX));
}

// Sums in 64 bits and stops at the limits, so INT32_MAX plus 10 stays INT32_MAX instead of
// wrapping to a negative damage.
int32_t Add_Damage(int64_t A, int64_t B) { return static_cast<int32_t>(std::clamp<int64_t>(A + B, INT32_MIN, INT32_MAX)); }

}  // namespace

// ================================================================== ramming

void Ram_Ship(TControl* /*Window*/, const TCombat_Hooks& Hooks, uint16_t Source_Id, uint16_t Target_Id) {
  TCombat_List* List = Current_Combat_List();
  if (!List) return;
  const TCombat_Piece* S = List->Find_Piece(Source_Id);
  const TCombat_Piece* T = List->Find_Piece(Target_Id);
  // Drone groups ram without refusal messages even when a person owns them.
  const bool Tell = Commanded_By_Person(*List, S) && S->Kind != Piece_Drones;
  auto Refuse = [Tell](const char* Text) {
    if (Tell) Show_Ok_Message("Ram Ship", Text);
  };
  if (!S) return Refuse("You must select a source ship first.");
  if (!T) return Refuse("Could not find target to ram.");
  if (!S->Is_Adjacent_To_Piece(T)) return Refuse("Your combat piece must be adjacent to the target to ram it.");
  if (S->Movement_Left == 0) return Refuse("Your combat piece does not have any movement left.");
  if (!List->Are_Hostile(S->Owner, T->Owner)) return Show_Ok_Message("Ram Ship", "You cannot ram your allies.");

  // A large target is rammed at its middle square, with halves rounded down: 3 squares wide at X
  // 10 gives 10 + 1 = 11.
  int32_t RX = T->X, RY = T->Y;
  if (T->Is_Large()) {
    RX = T->X + T->Get_Width() / 2;
    RY = T->Y + T->Get_Height() / 2;
  }
  // Kept for the redraw at the end, when the rammer has moved and either piece may be gone.
  const int32_t Old_X = S->X, Old_Y = S->Y;
  const bool Large_Target = T->Is_Large();
  const int32_t TX = T->X, TY = T->Y, TW = T->Get_Width(), TH = T->Get_Height();
  // Occupancy is ignored because the destination is held by the target itself. Movement may run
  // out before the middle of a large target is reached; the ram goes ahead all the same.
  Move_Piece(Hooks, Source_Id, RX, RY, true);

  // Point defence fires during the move and can remove the rammer or the target, so both are
  // looked up again. If one is missing, the ram ends without damage.
  S = List->Find_Piece(Source_Id);
  T = List->Find_Piece(Target_Id);
  if (!S || !T) return;
  const TGame_Settings& Settings = Current_Game_Settings();
  // Ds is what the rammer's present structure does to the target, Dt what the target's does to the
  // rammer. Both are fixed before any hit, so the order of the hits does not change them.
  int32_t Ds = Percent_Of(S->Structure, Settings.Ram_Ship_Source_Modifier_Percent);
  int32_t Dt = Percent_Of(T->Structure, Settings.Ram_Ship_Target_Modifier_Percent);
  // Planets and ownerless pieces take a quarter of the structure damage, so a Ds of 200 becomes
  // 50.
  if (T->Kind == Piece_Planet || T->Kind == Piece_Ownerless) {
    Ds /= 4;
    Dt = Crushing_Damage;
  }

  // The rammer's warheads; a drone group's strike one by one.
  const bool Drone_Rammer = S->Kind == Piece_Drones;
  TbyteList Warhead_Types, Warhead_Masks;
  TWordList Warhead_Damages;
  int64_t W = 0;
  TUnit_List* Units = S->Space_Object ? S->Space_Object->Get_Units() : nullptr;
  TVehicle_Design* Source_Design = Design_Of(*S);
  if (Drone_Rammer) {
    // For drones the call also fills the three lists, which hit the target entry by entry; W
    // itself goes into the explosion figure and the hit on the group.
    if (Units) W = Units->Get_Warhead_Damage_Details(&Warhead_Types, &Warhead_Damages, &Warhead_Masks);
  } else if (S->Kind == Piece_Ship && Source_Design) {
    W = Source_Design->Get_Warhead_Damage_Against(T->Kind);
  } else if (Units) {
    W = Units->Get_Warhead_Damage_Against(T->Kind);
  }
  const TVehicle_Design* Target_Design = Design_Of(*T);
  // The target's own warheads join W, so in an ordinary ram they add to the damage on both sides.
  W += Target_Design ? Target_Design->Get_Warhead_Damage(nullptr, nullptr) : 0;
  // Read now because the target may no longer exist when the kill is credited.
  const int32_t Target_Tonnage = Target_Design ? Target_Design->Get_Size_Tonnage() : 0;

  // Shown on the piece that faces the larger structure damage: with Ds 200 and Dt 300 it is the
  // rammer, at 300 + W. A tie shows the target.
  const TRam_Result Explosion = Explosion_Of(Ds < Dt ? *S : *T, RX, RY, Add_Damage(std::max(Ds, Dt), W));

  bool Target_Destroyed = false;
  if (Drone_Rammer && Warhead_Types.Count() > 0) {
    // The lists are read in step from 1. The loop stops once a warhead destroys the target, as
    // later ones would find no piece.
    for (int32_t I = 1; I <= Warhead_Types.Count() && !Target_Destroyed; ++I)
      Target_Destroyed = Hit(*List, Target_Id, Source_Id, Warhead_Types.Get(I), Warhead_Damages.Get(I),
                             Warhead_Masks.Get(I));
    // If the target outlives the warheads, the group's structure damage follows as a hit of its
    // own, without W.
    if (!Target_Destroyed) Target_Destroyed = Hit(*List, Target_Id, Source_Id, Damage_Normal, Ds);
  } else {
    Target_Destroyed = Hit(*List, Target_Id, Source_Id, Damage_Normal, Add_Damage(Ds, W));
  }
  // Raised only after the explosion was built, so the display keeps the figure computed from the
  // structures.
  if (Drone_Rammer) Dt = Crushing_Damage;
  // The rammer takes its damage even when the target has just been destroyed.
  const bool Source_Destroyed = Hit(*List, Source_Id, 0, Damage_Skips_All_Shields, Add_Damage(Dt, W));

  if (Hooks.Hook_Explosion) Hooks.Hook_Explosion(Explosion);
  // A simulated combat credits neither kills nor experience. Kills go to the rammer's design even
  // if the rammer is lost; experience needs a surviving ship.
  if (Target_Destroyed && !List->Simulation) {
    if (Source_Design) Source_Design->Get_Statistics().Add_Kills(Target_Tonnage);
    const TCombat_Piece* Survivor = List->Find_Piece(Source_Id);
    if (!Source_Destroyed && Survivor && Survivor->Space_Object) Survivor->Space_Object->Add_Experience(true, 1.0);
  }
  if (Hooks.Hook_Redraw_Area) {
    Hooks.Hook_Redraw_Area(Old_X, Old_Y, 1, 1);
    Hooks.Hook_Redraw_Area(RX, RY, 1, 1);
    if (Large_Target) Hooks.Hook_Redraw_Area(TX, TY, TW, TH);
  }
  if (TCombat_Log* Log = Combat_Replay_Recorded() ? Turn_Combat_Log() : nullptr) {
    if (Target_Destroyed) Log->Write_Remove_Piece(Target_Id);
    if (Source_Destroyed) Log->Write_Remove_Piece(Source_Id);
  }
}

// ================================================================== boarding

void Capture_Ship(TControl* /*Window*/, const TCombat_Hooks& Hooks, uint16_t Source_Id, uint16_t Target_Id) {
  TCombat_List* List = Current_Combat_List();
  if (!List) return;
  TCombat_Piece* S = List->Find_Piece(Source_Id);
  TCombat_Piece* T = List->Find_Piece(Target_Id);
  const bool Tell = Commanded_By_Person(*List, S);
  auto Refuse = [Tell](const char* Text) {
    if (Tell) Show_Ok_Message("Capture Ship", Text);
  };
  if (!S) return Refuse("You must select a source ship first.");
  if (!T) return Refuse("You must select a target to capture.");
  // The refusals all come before the first change, so a refused boarding leaves both ships as they
  // were.
  if (T->Owner == 0 || !T->Space_Object || T->Kind != Piece_Ship) return Refuse("The target cannot be captured.");
  if (!S->Space_Object || S->Kind != Piece_Ship) return Refuse("Your selected piece cannot capture other ships.");
  if (S->Owner == T->Owner) return Refuse("We cannot capture our own ship!");
  if (!S->Is_Adjacent_To_Piece(T)) return Refuse("Your ship must be adjacent to the target to capture it.");
  const int32_t Attack = S->Space_Object->Get_Boarding_Attack();
  if (Attack == 0) return Refuse("Your ship does not have the ability to capture another ship.");
  if (T->Shields >= 1) return Refuse("The target cannot be captured while its shields are up.");
  if (!List->Are_Hostile(S->Owner, T->Owner)) return Show_Ok_Message("Capture Ship", "You cannot capture your allies.");

  const int32_t Defense = T->Space_Object->Get_Boarding_Defense();
  // Names are copied because the self-destruct message is built after the hits, when either ship
  // may be gone.
  const std::string S_Name = S->Get_Name(), T_Name = T->Get_Name();
  const bool Source_Human = Commanded_By_Person(*List, S);
  const bool Target_Human = Commanded_By_Person(*List, T);
  const TAbilities_Base* Target_Abilities = T->Space_Object->Get_Abilities();
  TCombat_Log* Log = Combat_Replay_Recorded() ? Turn_Combat_Log() : nullptr;

  // Only a boarding that would succeed sets this off: attack 30 against defence 20 does, 20
  // against 20 goes on to the failed boarding below.
  if (Target_Abilities && Target_Abilities->Can_Self_Destruct() && Defense < Attack) {
    // Both ships blow up; a large ship may live through it, and only the
    // pieces that are gone leave the log's board.
    for (const uint16_t Id : {Target_Id, Source_Id}) {
      const TCombat_Piece* Piece = List->Find_Piece(Id);
      if (!Piece) continue;
      // Taken before the hit, so the display shows the structure the ship had and not the fixed
      // damage dealt.
      const TRam_Result Explosion = Explosion_Of(*Piece, Piece->X, Piece->Y, Piece->Structure);
      const bool Destroyed = Hit(*List, Id, 0, Damage_Normal, Self_Destruct_Damage);
      if (Hooks.Hook_Explosion) Hooks.Hook_Explosion(Explosion);
      if (Destroyed && Log) Log->Write_Remove_Piece(Id);
    }
    if (Source_Human || Target_Human)
      Show_Ok_Message("Self-Destruct", "Ship " + T_Name + " has self-destructed" +
                                           " while boarding was in progress. Both the " + T_Name + " and the " +
                                           S_Name + " have been destroyed.");
    return;
  }
  // A tie goes to the defender: the attack must exceed the defence.
  if (Defense >= Attack) {
    if (Source_Human || Target_Human)
      Show_Ok_Message("Boarding Failed", "Ship " + S_Name + " has failed to board " + "ship " + T_Name + ".");
    Hit(*List, Source_Id, Target_Id, Damage_Only_Boarding_Parties, Boarding_Damage);
    Hit(*List, Target_Id, Source_Id, Damage_Only_Security_Stations, Random_Range(1, 5));
    return;
  }

  // When people command both sides, only the boarder's message is shown.
  if (Source_Human)
    Show_Ok_Message("Ship Boarded",
                    "Ship " + S_Name + " has successfully boarded and taken " + "over ship " + T_Name + ".");
  else if (Target_Human)
    Show_Ok_Message("Ship Boarded",
                    "Ship " + T_Name + " has successfully " + "been boarded and taken over by ship " + S_Name + ".");
  TSpace_Object* Taken = T->Space_Object;
  // Fleet and formation are left while the ship still has its old owner.
  Taken->Set_Fleet(0, true, true);
  Leave_Formation(*T);
  // The piece and its space object hold separate owners, and both must change. Each is taken from
  // its counterpart on the boarding ship.
  T->Owner = S->Owner;
  Taken->Set_Owner(S->Space_Object->Get_Owner());
  Taken->Reduce_Experience(1000.0);
  T->Add_Reload_Turns(Current_Game_Settings().Captured_Ship_Additional_Reload_Combat_Turns);
  // Orders and weapon targets were set under the old owner and must not carry over; the ship could
  // otherwise still aim at its new side.
  if (TOrders_List* Orders = Taken->Get_Orders()) Orders->Clear_Orders();
  T->Set_All_Weapon_Targets(0);
  Retarget_Drones(Taken->Id);
  // Copied before the hits, which may remove the boarding ship.
  const uint8_t New_Owner = S->Owner;
  Hit(*List, Source_Id, Target_Id, Damage_Only_Boarding_Parties, Boarding_Damage);
  Hit(*List, Target_Id, Source_Id, Damage_Only_Security_Stations, Boarding_Damage);
  // The boarding parties' damage may have finished the ship off.
  if (const TCombat_Piece* Captured = List->Find_Piece(Target_Id))
    if (Captured->Space_Object && Captured->Space_Object->Has_Construction_Queue() &&
        Captured->Space_Object->Get_Owner() != 0)
      if (TEmpire* Empire = Empires().Get(Captured->Space_Object->Get_Owner())) Empire->Construction_Queues->Refresh();
  if (Log) Log->Write_Owner_Change(Target_Id, New_Owner);
}

// ================================================================== troops

bool Drop_Troops(TControl* Form, uint16_t Piece_Id) {
  TCombat_List* List = Current_Combat_List();
  if (!List) return false;
  TCombat_Piece* P = List->Find_Piece(Piece_Id);
  if (!P) return false;
  const bool Tell = !List->Is_Computer_Controlled(P->Owner);
  uint16_t Planet_Id = 0;
  // Looks for a colonised planet of another owner next to the ship. The search does not stop at a
  // match, so of several the last in list order is used.
  for (int32_t I = 1; I <= List->Count(); ++I) {
    const TCombat_Piece& Piece = *List->Get_Piece(I);
    if (Piece.Kind == Piece_Planet && Piece.Owner != P->Owner && Piece.Is_Adjacent_To_Piece(P) &&
        Piece.Space_Object && Piece.Space_Object->Get_Planet_Owner())
      Planet_Id = Piece.Piece_Id;
  }
  TCombat_Piece* Planet_Piece = List->Find_Piece(Planet_Id);
  TPlanet* Planet = Planet_Piece ? dynamic_cast<TPlanet*>(Planet_Piece->Space_Object) : nullptr;
  TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
  // Troops already landed by the same empire do not block, so a later drop can reinforce them.
  const bool Blocked = Colony && Colony->Invading_Player != 0 && Colony->Invading_Player != P->Owner;
  TUnit_List Troops;
  TCargo* Cargo = P->Space_Object ? P->Space_Object->Get_Cargo() : nullptr;
  // Units leave the cargo only once an open colony is found; a refused drop leaves them aboard.
  if (Colony && !Blocked && Cargo && Cargo->Get_Units())
    Troops.Transfer_Units(*Cargo->Get_Units(), Cargo_Troops, 0, 0, INT32_MAX);
  // Units were moved only if a colony was found, so Colony and Planet are not null here.
  if (Troops.Count() > 0) {
    Colony->Add_Invading_Units(&Troops, P->Owner,
                               Colony->Population ? Colony->Population->Get_Defender_Count() : 0);
    Run_Ground_Combat(Form, Planet, List->Simulation, false);
    // The ground combat may have changed the planet's owner. The piece takes over the result, and
    // its weapon targets from before the landing are dropped.
    if (TCombat_Piece* After = List->Find_Piece(Planet_Id)) {
      After->Owner = Planet->Get_Owner();
      After->Set_All_Weapon_Targets(0);
      After->Reset();
    }
    return true;
  }
  if (Tell) {
    if (!Colony) Show_Ok_Message("Drop Troops", "There is no planet nearby to drop troops on.");
    else if (Blocked)
      Show_Ok_Message("Drop Troops",
                      "The planet already has troops of another empire present. No other troops may be dropped.");
    else Show_Ok_Message("Drop Troops", "There are no troops to drop on this ship.");
  }
  return false;
}
