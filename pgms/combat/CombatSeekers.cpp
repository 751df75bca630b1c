/*
 * Creates seeker groups at launch and flies them square by square. Next_Seeker_Step picks a group,
 * charges its movement and describes the step in a TSeeker_Step; Move_Seekers then moves the
 * piece, runs the hooks, writes the log and applies the hit, until a step comes back with Stepped
 * false. The list is searched from its start for each step, so the first group able to fly keeps
 * being chosen while it has movement left. Pieces are carried from stage to stage by id, since a
 * hook, point defense or a hit may remove them.
 */
#include "combat/CombatSeekers.h"

#include <algorithm>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatFire.h"
#include "combat/CombatHooks.h"
#include "combat/CombtLog.h"
#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "turns/PhaseLog.h"

namespace {

// Gives -1, 0 or 1, the most a seeker moves along one axis in a step; using it on both axes makes
// diagonal steps possible.
int32_t Sign(int32_t Value) { return (Value > 0) - (Value < 0); }

// Null unless the component exists and has a weapon, so a caller with a result may read
// Weapon->Weapon without another test.
const TShip_Component* Seeker_Weapon_Of(const TCombat_Piece& Seeker) {
  const TShip_Component* Component = Ship_Components.Find(Seeker.Seeker_Component);
  return Component && Component->Weapon ? Component : nullptr;
}

}  // namespace

void Launch_Seeker(TCombat_Piece& Launcher, int32_t Mount) {
  TCombat_List* List = Current_Combat_List();
  const TShip_Component* Weapon = Launcher.Get_Weapon_Component(Mount);
  if (!List || !Weapon) return;
  int32_t SX = Launcher.X, SY = Launcher.Y;
  // A large launcher fires from one of its middle squares: at X 10 and width 4, 10 + 2 less a
  // random 0 or 1 gives 12 or 11. Two shots may therefore start on different squares and form
  // separate groups.
  if (Launcher.Is_Large()) {
    SX = Launcher.X + Launcher.Get_Width() / 2 - Random_Range(0, 1);
    SY = Launcher.Y + Launcher.Get_Height() / 2 - Random_Range(0, 1);
  }
  const uint16_t Target = Launcher.Get_Weapon_Target(Mount);
  // Joining only raises the count. The group keeps its own distance flown and the Launcher_Id of
  // the piece that started it.
  if (const uint16_t Group = Find_Seeker_Group(*List, Launcher.Owner, SX, SY, Weapon->Id, Target)) {
    ++List->Find_Piece(Group)->Seeker_Count;
    return;
  }
  TCombat_Piece New_Group;
  New_Group.Init(Piece_Seekers, Launcher.Owner, nullptr, List->Combat_System, List->Combat_Sector, false);
  // The fields below are set on the piece found in the list, not on the New_Group draft it was
  // added from.
  TCombat_Piece& Seeker = *List->Find_Piece(List->Add_Launched_Piece(New_Group));
  Seeker.Target_Id = Target;
  Seeker.Seeker_Component = Weapon->Id;
  Seeker.Set_Position(SX, SY);
  Seeker.Movement_Left = 0;
  Seeker.Shields = 0;
  Seeker.Done_Firing = false;
  Seeker.Facing = Launcher.Facing;
  Seeker.Launcher_Id = Launcher.Piece_Id;
  // Again now that the weapon is known: structure and speed come from it.
  Seeker.Reset();
}

uint16_t Find_Seeker_Group(const TCombat_List& List, uint8_t Owner, int32_t X, int32_t Y, uint16_t Component,
                           uint16_t Target) {
  // Pieces are counted from 1, and the first match wins.
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Piece = *List.Get_Piece(I);
    if (Piece.Kind == Piece_Seekers && Piece.Owner == Owner && Piece.X == X && Piece.Y == Y &&
        Piece.Seeker_Component == Component && Piece.Target_Id == Target)
      return Piece.Piece_Id;
  }
  return 0;
}

int32_t Get_Seeker_Damage(const TCombat_Piece& Seeker) {
  const TShip_Component* Weapon = Seeker_Weapon_Of(Seeker);
  if (!Weapon) return 0;
  // Multiplied in 64 bits and clamped afterwards: 30,000,000 damage by 100 seekers gives
  // 3,000,000,000, which is returned as INT32_MAX instead of wrapping to a negative number.
  const int64_t Damage = static_cast<int64_t>(Weapon->Get_Damage_At_Range(std::min(Seeker.Seeker_Distance, 20), 0)) *
                         Seeker.Seeker_Count;
  return static_cast<int32_t>(std::clamp<int64_t>(Damage, 0, INT32_MAX));
}

void Next_Seeker_Step(TCombat_List& List, uint8_t Empire, TSeeker_Step& Step) {
  // Clearing the step first means that a search finding no group returns Stepped false, which ends
  // the loop in Move_Seekers.
  Step = TSeeker_Step();
  for (int32_t I = 1; I <= List.Count(); ++I) {
    TCombat_Piece& Seeker = *List.Get_Piece(I);
    if (Seeker.Kind != Piece_Seekers || Seeker.Owner != Empire || Seeker.Movement_Left == 0) continue;
    const TCombat_Piece* Target = List.Find_Piece(Seeker.Target_Id);
    // A group whose target is gone or no longer hostile is passed over; it stays on its square
    // with its movement unspent.
    if (!Target || !List.Are_Hostile(Empire, Target->Owner)) continue;

    Step.Stepped = true;
    Step.Seeker_Id = Seeker.Piece_Id;
    Step.Old_X = Seeker.X;
    Step.Old_Y = Seeker.Y;
    int32_t AX = 0, AY = 0;
    Target->Get_Centre(AX, AY);
    // From (5,5) toward a centre at (8,6) the steps are (6,6), (7,6) and (8,6): diagonal until one
    // axis lines up, then straight.
    Step.New_X = static_cast<uint8_t>(Seeker.X + Sign(AX - Seeker.X));
    Step.New_Y = static_cast<uint8_t>(Seeker.Y + Sign(AY - Seeker.Y));
    // Raised before the damage is worked out, so both the spent test and the impact use the range
    // at the new square.
    ++Seeker.Seeker_Distance;
    Seeker.Use_Movement();
    // A group with no structure left, or whose weapon does no damage at this range, ends here even
    // short of its target.
    if (Seeker.Structure == 0 || Get_Seeker_Damage(Seeker) == 0) Step.Spent = true;
    // The target's place, size and owner are copied now because the hit may free it before the
    // displays read the step.
    if (Step.New_X == AX && Step.New_Y == AY) {
      const TShip_Component* Weapon = Seeker_Weapon_Of(Seeker);
      Step.Impact = true;
      Step.Spent = true;
      Step.Target_Id = Target->Piece_Id;
      Step.Damage_Type = Weapon ? Weapon->Weapon->Damage_Type : 0;
      Step.Damage = Get_Seeker_Damage(Seeker);
      Step.Target_Mask = Weapon ? Weapon->Weapon->Get_Target_Mask() : 0;
      Step.Target_X = Target->X;
      Step.Target_Y = Target->Y;
      Step.Target_Is_Large = Target->Is_Large();
      Step.Target_Width = Target->Get_Width();
      Step.Target_Height = Target->Get_Height();
      Step.Target_Is_Seeker = Target->Kind == Piece_Seekers;
      Step.Target_Owner = Target->Owner;
    }
    return;
  }
}

void Move_Seekers(uint8_t Empire, const TCombat_Hooks& Hooks) {
  TCombat_List* List = Current_Combat_List();
  if (!List) return;
  const bool Recorded = Combat_Replay_Recorded();
  TSeeker_Step Step;
  for (Next_Seeker_Step(*List, Empire, Step); Step.Stepped; Next_Seeker_Step(*List, Empire, Step)) {
    const uint16_t Id = Step.Seeker_Id;
    TCombat_Piece* Seeker = List->Find_Piece(Id);
    if (!Seeker) continue;
    // The hook may remove the group, so the pointer is fetched again before it is used.
    if (Hooks.Hook_Before_Move) Hooks.Hook_Before_Move(Id);
    Seeker = List->Find_Piece(Id);
    if (!Seeker) continue;
    Seeker->Set_Position(Step.New_X, Step.New_Y);
    Seeker->Face_From(Step.Old_X, Step.Old_Y);
    if (Hooks.Hook_Step) Hooks.Hook_Step(Id, Step.Old_X, Step.Old_Y, Step.New_X, Step.New_Y);
    TCombat_Log* Log = Recorded ? Turn_Combat_Log() : nullptr;
    if (Log) Log->Write_Move_Piece(Id, Step.New_X, Step.New_Y);
    // Point defense gets its chance only on steps short of the target. If it destroys the group,
    // the rest of this step is skipped, Hook_Seeker_Stepped included.
    if (!Step.Impact) {
      Point_Defense_Reacts(Id, Hooks);
      if (!List->Find_Piece(Id)) continue;
    }
    // Read before the removal below, after which the group can no longer be asked.
    const uint16_t Launcher_Id = List->Find_Piece(Id)->Launcher_Id;

    if (Step.Spent) {
      List->Remove_Piece(Id);
      if (Hooks.Hook_Redraw_Area) Hooks.Hook_Redraw_Area(Step.New_X, Step.New_Y, 1, 1);
      if (Log) Log->Write_Remove_Piece(Id);
    }
    TCombat_Piece* Target = Step.Impact ? List->Find_Piece(Step.Target_Id) : nullptr;
    if (Target) {
      const uint16_t Target_Object_Id = Target->Get_Object_Id();
      const int32_t Shields_Before = Target->Shields, Structure_Before = Target->Structure;
      const int32_t TX = Target->X, TY = Target->Y, TW = Target->Get_Width(), TH = Target->Get_Height();
      bool Planet_Hit = false;
      // No attacker: the seeker is already gone; the launcher is credited.
      Step.Destroyed = Target->Take_Hit(nullptr, List->Find_Piece(Launcher_Id), Step.Damage_Type, Step.Damage,
                                        Step.Target_Mask, Planet_Hit);
      // The old pointer may dangle after the hit. A destroyed target is reported as losing all it
      // had; a survivor going from 30 shields and 100 structure to 0 and 85 reports 30 and 15.
      Target = List->Find_Piece(Step.Target_Id);
      if (Step.Destroyed || !Target) {
        Step.Shield_Damage = Shields_Before;
        Step.Structure_Damage = Structure_Before;
      } else {
        Step.Shield_Damage = Shields_Before - Target->Shields;
        Step.Structure_Damage = Structure_Before - Target->Structure;
        // A surviving target reports at least 1 structure damage, even when its shields took
        // everything; only the report is changed, not the piece.
        if (Step.Structure_Damage == 0) Step.Structure_Damage = 1;
      }
      if (Hooks.Hook_Seeker_Impact) Hooks.Hook_Seeker_Impact(Step);
      // Uses the area measured before the hit, as the piece may be gone.
      if (Step.Destroyed && Hooks.Hook_Redraw_Area) Hooks.Hook_Redraw_Area(TX, TY, TW, TH);
      if (Log) {
        Log->Write_Impact(Id, Step.Target_Id, Step.Damage_Type, Step.Damage, Step.Shield_Damage > 0, Step.Destroyed);
        if (Step.Destroyed) {
          if (Phase_Log && Target_Object_Id != 0) Phase_Log->Write_Destroyed(Target_Object_Id);
          Log->Write_Remove_Piece(Step.Target_Id);
        }
      }
    }
    if (Hooks.Hook_Seeker_Stepped) Hooks.Hook_Seeker_Stepped(Step);
  }
}
