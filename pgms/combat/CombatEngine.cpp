/*
 * Plays the current combat turn by turn: the empires present act one after another, then the
 * pieces are made ready for the next turn. For computer sides it asks for one action at a time and
 * carries it out through moving, firing, ramming, boarding or landing troops. Such steps can
 * remove pieces from the shared list, so ids are kept across them and looked up again afterwards.
 * Movement goes square by square, with point defence getting its chance after each step. Once the
 * combat is over, losses are applied, launched groups recovered and survivors reported, in that
 * order.
 */
#include "combat/CombatEngine.h"

#include <algorithm>
#include <memory>

#include "combat/CmbtList.h"
#include "combat/CombatBoarding.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatSeekers.h"
#include "combat/CombatFire.h"
#include "combat/CombatMovement.h"
#include "combat/CombtLog.h"
#include "empires/EmpireLog.h"
#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/ShipComponents.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"

namespace {

// Without a combat this throws, so the functions that start from it need a current list to be set
// first.
TCombat_List& Current() {
  TCombat_List* List = Current_Combat_List();
  if (!List) throw Exception("No combat in progress");
  return *List;
}

// The carried units a replay needs to show a planet or a unit group.
const TUnit_List* Piece_Units(const TCombat_Piece& Piece) {
  TSpace_Object* Object = Piece.Get_Object();
  if (!Object) return nullptr;
  // A planet's units lie in its cargo, other pieces' in the object itself. Null means there is no
  // unit list to record.
  if (Piece.Kind == Piece_Planet) {
    const TCargo* Cargo = Object->Get_Cargo();
    return Cargo ? Cargo->Get_Units() : nullptr;
  }
  return Object->Get_Units();
}

// Fires with point-defence weapons only at the targets already set, and
// leaves the piece free to fire normally afterwards.
void Fire_Point_Defense(uint16_t Piece_Id, const TCombat_Hooks& Hooks) {
  TCombat_List& List = Current();
  // Cleared before the shot so that a piece which has finished firing can still react, and again
  // afterwards so that the reaction does not cost it its normal fire.
  if (TCombat_Piece* Piece = List.Find_Piece(Piece_Id)) Piece->Done_Firing = false;
  Fire_Piece(Piece_Id, false, Hooks, nullptr, true);
  if (TCombat_Piece* Piece = List.Find_Piece(Piece_Id)) {
    Piece->Done_Firing = false;
    // Dropped so that the point-defence aim does not linger into the piece's next normal firing.
    Piece->Set_All_Weapon_Targets(0);
  }
}

bool Is_Point_Defense_Mount(const TCombat_Piece& Piece, int32_t N) {
  const TShip_Component* Component = Piece.Get_Weapon_Component(N);
  return Component && Component->Weapon_Type == Weapon_Type_Point_Defense;
}

}  // namespace

void Write_Added_Piece(TCombat_Log& Log, const TCombat_Piece& Piece) {
  // The add record comes first, so the unit list that follows refers to a piece id already in the
  // log.
  Log.Write_Add_Piece(Piece.Piece_Id, Piece.Get_Name(), Piece.Owner, Piece.Get_Picture_Id(), Piece.Kind, Piece.X,
                      Piece.Y, Piece.Facing, Piece.Get_Count());
  if (const TUnit_List* Units = Piece_Units(Piece)) Log.Write_Unit_List(Piece.Piece_Id, Units);
}

// =============================================================== turn loop

void Run_Auto_Combat() {
  TCombat_List& List = Current();
  List.Set_Computer_Control_All(true);
  // No hook is set; movement tests each one before calling it, so an empty set simply shows
  // nothing.
  const TCombat_Hooks No_Hooks;
  // The end is tested after the turn, so one turn is played even if no two sides are hostile.
  do {
    Run_Combat_Turn(No_Hooks);
  } while (!Combat_Is_Over(List));
  Finish_Combat(List);
}

void Run_Combat_Turn(const TCombat_Hooks& Hooks) {
  TCombat_List& List = Current();
  // Taken once at the start. An empire that loses its last piece during the turn still gets its
  // calls.
  TbyteList Present;
  List.Get_Empires(Present);
  for (int32_t I = 1; I <= Present.Count(); ++I) {
    const uint8_t Empire = Present.Get(I);
    if (!Is_Empire_Number(Empire) || List.Count() == 0) continue;
    // Drones act first, then seekers, then the general pass over the empire's pieces, which also
    // does its final firing.
    Run_Computer_Moves(Empire, nullptr, Hooks);
    Move_Seekers(Empire, Hooks);
    Run_Computer_Pieces(Empire, nullptr, Hooks, false);
    Process_Messages();
  }
  End_Combat_Turn(List);
}

void Run_Computer_Moves(uint8_t Empire, TControl* Form, const TCombat_Hooks& Hooks) {
  Run_Computer_Pieces(Empire, Form, Hooks, true);
}

void Run_Computer_Pieces(uint8_t Empire, TControl* Form, const TCombat_Hooks& Hooks, bool Drones_Only) {
  TCombat_List& List = Current();
  // Large: kept off the stack.
  auto Threat = std::make_unique<TCombat_Map>();
  // Built once and used for every choice below; it does not follow the moves made in the meantime.
  Build_Threat_Map(Empire, *Threat);
  for (;;) {
    // The list length before the choice, which may launch groups; the replay code below uses it to
    // find them.
    const int32_t Before = List.Count();
    const TComputer_Action Action = Choose_Computer_Action(Empire, *Threat, Drones_Only);
    if (Action.Acted) {
      const uint16_t Id = Action.Piece_Id;
      if (const TCombat_Piece* Piece = List.Find_Piece(Id)) {
        // Example: a target 3 squares away now and 5 from the destination is shot at before the
        // move. At equal distances the shot waits until after it.
        const uint16_t Target_Id = Piece->Get_First_Weapon_Target(true);
        if (const TCombat_Piece* Target = Target_Id ? List.Find_Piece(Target_Id) : nullptr) {
          // Closer now than it will be: shoot before moving away.
          if (Target->Distance_To_Cell(Piece->X, Piece->Y) < Target->Distance_To_Cell(Action.Dest_X, Action.Dest_Y))
            Fire_Piece(Id, true, Hooks, nullptr, false);
        }
      }
      Move_Piece(Hooks, Id, Action.Dest_X, Action.Dest_Y, false);
      // Point defence may have destroyed the piece on the way. Otherwise one special action at
      // most is done: landing troops comes before ramming, ramming before boarding.
      if (List.Find_Piece(Id)) {
        if (Action.Drop_Troops)
          Drop_Troops(Form, Id);
        else if (Action.Ram_Target != 0)
          Ram_Ship(Form, Hooks, Id, Action.Ram_Target);
        else if (Action.Board_Target != 0)
          Capture_Ship(Form, Hooks, Id, Action.Board_Target);
      }
      // Looked up again because a ram or a boarding can cost the piece its life. Its remaining
      // movement is given up, then it fires from where it ended.
      if (TCombat_Piece* Piece = List.Find_Piece(Id)) {
        Piece->Set_Movement_Left(0);
        Fire_Piece(Id, true, Hooks, nullptr, false);
      }
    }
    const bool Launched = Action.Fighters_Launched || Action.Drones_Launched;
    TCombat_Log* Log = Turn_Combat_Log();
    // New groups are taken to stand at the end of the list: with 12 pieces before and 14 now,
    // numbers 13 and 14 are written.
    if (Launched && Log && Combat_Replay_Recorded())
      for (int32_t I = Before + 1; I <= List.Count(); ++I) Write_Added_Piece(*Log, *List.Get_Piece(I));
    // A launch without a move still asks for another action; the loop ends only when the choice
    // yields neither.
    if (!Action.Acted && !Launched) break;
  }

  // Final firing: whatever can still shoot does, until a pass fires nothing.
  for (bool Fired = true; Fired;) {
    Fired = false;
    for (int32_t I = 1; I <= List.Count(); ++I) {
      const TCombat_Piece* Piece = List.Get_Piece(I);
      if (Piece->Owner != Empire || Piece->Done_Firing) continue;
      if (Drones_Only && Piece->Kind != Piece_Drones) continue;
      const uint16_t Id = Piece->Piece_Id;
      Fire_Piece(Id, true, Hooks, nullptr, false);
      // Marking the piece is what lets the loop end: without it, the restarted pass would pick the
      // same piece again.
      if (TCombat_Piece* After = List.Find_Piece(Id)) After->Done_Firing = true;
      Fired = true;
      // A shot may have removed pieces before this one: start over.
      break;
    }
  }
  Clear_Weapon_Targets(Empire);
}

// ================================================================= movement

void Move_Piece(const TCombat_Hooks& Hooks, uint16_t Piece_Id, int32_t Target_X, int32_t Target_Y,
                bool Ignore_Occupancy) {
  TCombat_List& List = Current();
  // An unknown id leaves before the hook, so a window never hears of a move for a piece that is
  // not there.
  if (!List.Find_Piece(Piece_Id)) return;
  if (Hooks.Hook_Before_Move) Hooks.Hook_Before_Move(Piece_Id);
  // The piece is fetched anew for every step, since point defence fired after the last one may
  // have removed it.
  for (TCombat_Piece* Piece = List.Find_Piece(Piece_Id);
       Piece && Piece->Movement_Left > 0 && (Piece->X != Target_X || Piece->Y != Target_Y);
       Piece = List.Find_Piece(Piece_Id)) {
    const int32_t Old_X = Piece->X;
    const int32_t Old_Y = Piece->Y;
    // The two comparisons give -1, 0 or 1 per axis. From 5,5 toward 8,3 the first step is 6,4, so
    // diagonals are used as long as both axes differ.
    int32_t X = TCombat_List::Clamp_X(Old_X + (Target_X > Old_X) - (Target_X < Old_X));
    int32_t Y = TCombat_List::Clamp_Y(Old_Y + (Target_Y > Old_Y) - (Target_Y < Old_Y));
    // Rebuilt for each step, because the piece has moved and others may have been shot away since.
    TOccupancy_Grid Grid{};
    List.Build_Occupancy(Grid);
    if (!Ignore_Occupancy) {
      // Kept so that every retry turns aside from the direct step and not from the previous
      // detour.
      const int32_t Ideal_X = X;
      const int32_t Ideal_Y = Y;
      // The side is drawn at random, so a try may repeat a blocked square. If the square is still
      // taken after four tries, the move ends with the remaining movement unspent.
      for (int32_t Tries = 0; Grid[X][Y] && Tries < 4; ++Tries) Side_Step(Old_X, Old_Y, Ideal_X, Ideal_Y, X, Y);
      if (Grid[X][Y]) return;
    }
    const uint8_t Old_Facing = Piece->Facing;
    Piece->X = static_cast<uint8_t>(X);
    Piece->Y = static_cast<uint8_t>(Y);
    // Spent on every pass, which ends the walk even if the target square is never reached.
    Piece->Use_Movement();
    Piece->Face_From(Old_X, Old_Y);
    // The turn is reported before the step, and with the old square, so a display can rotate the
    // piece before it slides.
    if (Piece->Facing != Old_Facing && Hooks.Hook_Turn) Hooks.Hook_Turn(Piece_Id, Old_X, Old_Y, Old_Facing, Piece->Facing);
    if (Hooks.Hook_Step) Hooks.Hook_Step(Piece_Id, Old_X, Old_Y, X, Y);
    if ((X != Old_X || Y != Old_Y) && Combat_Replay_Recorded())
      if (TCombat_Log* Log = Turn_Combat_Log())
        Log->Write_Move_Piece(Piece_Id, static_cast<uint8_t>(X), static_cast<uint8_t>(Y));
    // Comes last in the step because the shots can destroy the moving group; nothing after this
    // uses Piece.
    if (Piece->Kind == Piece_Fighters || Piece->Kind == Piece_Drones)
      Point_Defense_Reacts(Piece_Id, Hooks);
    else
      Point_Defense_Covers(Piece_Id, Hooks);
  }
}

void Side_Step(int32_t Old_X, int32_t Old_Y, int32_t Ideal_X, int32_t Ideal_Y, int32_t& X, int32_t& Y) {
  // Examples from 5,5: a blocked 6,6 gives 6,5 or 5,6, and a blocked 6,5 gives 6,4 or 6,6.
  const int32_t DX = (Ideal_X > Old_X) - (Ideal_X < Old_X);
  const int32_t DY = (Ideal_Y > Old_Y) - (Ideal_Y < Old_Y);
  X = Old_X;
  Y = Old_Y;
  const bool First = Random_Range(1, 2) == 1;
  if (DX != 0 && DY != 0) {
    // A diagonal gives way to one of its straight parts.
    if (First)
      X += DX;
    else
      Y += DY;
  } else if (DX != 0) {
    X += DX;
    Y += First ? -1 : 1;
  } else if (DY != 0) {
    X += First ? -1 : 1;
    Y += DY;
  }
  // At the board's edge the clamp can bring a sideways step back to the blocked square, which is
  // why the caller tests the result again.
  X = TCombat_List::Clamp_X(X);
  Y = TCombat_List::Clamp_Y(Y);
}

// ============================================================ point defence

void Aim_Point_Defense_At(TCombat_List& List, uint16_t Piece_Id, TWordList& Shooters) {
  Shooters.Clear();
  const TCombat_Piece* Mover = List.Find_Piece(Piece_Id);
  if (!Mover) return;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    TCombat_Piece& Piece = *List.Get_Piece(I);
    if (!List.Are_Hostile(Mover->Owner, Piece.Owner) || Piece.Get_Mount_Count() == 0) continue;
    const int32_t Distance = Piece.Distance_To_Piece(Mover);
    for (int32_t N = 1; N <= Piece.Get_Mount_Count(); ++N) {
      // A mount counts only if it does damage at this exact distance, so range is tested per mount
      // and not per piece.
      if (!Is_Point_Defense_Mount(Piece, N) || Piece.Get_Mount_Damage_At_Range(Distance, N) <= 0) continue;
      // Old targets are cleared once, at the piece's first fitting mount. Clearing at each mount
      // would wipe the aim just given to an earlier one.
      if (Shooters.Index_Of(Piece.Piece_Id) < 0) {
        Piece.Set_All_Weapon_Targets(0);
        Shooters.Add(Piece.Piece_Id);
      }
      Piece.Set_Weapon_Target(N, Piece_Id, true);
    }
  }
}

void Find_Point_Defense_Targets(const TCombat_List& List, uint8_t Empire, int32_t X, int32_t Y, int32_t Range,
                                TWordList& Ids) {
  Ids.Clear();
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Piece = *List.Get_Piece(I);
    if (Piece.Kind != Piece_Fighters && Piece.Kind != Piece_Drones && Piece.Kind != Piece_Seekers) continue;
    if (!List.Are_Hostile(Empire, Piece.Owner)) continue;
    // A group exactly at Range still counts.
    if (TCombat_List::Distance(X, Y, Piece.X, Piece.Y) <= Range) Ids.Add(Piece.Piece_Id);
  }
}

void Aim_Point_Defense(TCombat_Piece& Piece, uint16_t Target) {
  for (int32_t N = 1; N <= Piece.Get_Mount_Count(); ++N)
    if (Is_Point_Defense_Mount(Piece, N) && !Piece.Is_Weapon_Destroyed(N)) Piece.Set_Weapon_Target(N, Target, true);
}

void Point_Defense_Reacts(uint16_t Piece_Id, const TCombat_Hooks& Hooks) {
  TWordList Shooters;
  // All shooters are aimed and listed before the first one fires, so the list is not walked while
  // shots remove pieces from it.
  Aim_Point_Defense_At(Current(), Piece_Id, Shooters);
  for (int32_t I = 1; I <= Shooters.Count(); ++I) Fire_Point_Defense(Shooters.Get(I), Hooks);
}

void Point_Defense_Covers(uint16_t Piece_Id, const TCombat_Hooks& Hooks) {
  TCombat_List& List = Current();
  TCombat_Piece* Piece = List.Find_Piece(Piece_Id);
  if (!Piece || !Piece->Get_Object()) return;
  const int32_t Range = Piece->Get_Point_Defense_Range();
  if (Range <= 0) return;
  TWordList Targets;
  Find_Point_Defense_Targets(List, Piece->Owner, Piece->X, Piece->Y, Range, Targets);
  if (Targets.Count() == 0) return;
  // Only the first target in list order is used, even if a later one is nearer.
  Aim_Point_Defense(*Piece, Targets.Get(1));
  Fire_Point_Defense(Piece_Id, Hooks);
}

// ============================================================ end of turns

void End_Combat_Turn(TCombat_List& List) {
  for (int32_t I = 1; I <= List.Count(); ++I) {
    TCombat_Piece& Piece = *List.Get_Piece(I);
    Piece.Advance_Reload();
    Piece.Regenerate();
    Piece.Restore_Movement();
    // The final firing leaves this set on the pieces that fired; if it stayed set, they would be
    // passed over in the next turn's final firing.
    Piece.Done_Firing = false;
    Piece.Set_All_Weapon_Targets(0);
    Piece.Clear_Launch_Counts();
    Piece.Clear_Fired_At();
  }
  // Advanced after the reset, so the logged number is that of the turn about to begin.
  ++List.Combat_Turn;
  if (Combat_Replay_Recorded())
    if (TCombat_Log* Log = Turn_Combat_Log()) Log->Write_Combat_Turn(List.Combat_Turn);
}

int32_t Space_Combat_Turn_Limit() {
  // The turn counter is a byte: a larger limit would wrap it and a combat
  // nobody can win would never end.
  return std::clamp(Current_Game_Settings().Number_Of_Space_Combat_Turns, 1, 255);
}

bool Combat_Is_Over(const TCombat_List& List) {
  if (List.Combat_Turn >= Space_Combat_Turn_Limit()) return true;
  TbyteList Present;
  List.Get_Empires(Present);
  // Every ordered pair is asked, so hostility in one direction is enough to go on. With one empire
  // left, or none, there is no pair and the combat is over.
  for (int32_t A = 1; A <= Present.Count(); ++A)
    for (int32_t B = 1; B <= Present.Count(); ++B)
      if (A != B && List.Are_Hostile(Present.Get(A), Present.Get(B))) return false;
  return true;
}

void Finish_Combat(TCombat_List& List) {
  for (int32_t I = 1; I <= List.Count(); ++I) {
    TCombat_Piece& Piece = *List.Get_Piece(I);
    Piece.Set_Position(0, 0);
    // Losses are applied before any group is recovered, so carriers take back what is left after
    // the combat.
    if (TSpace_Object* Object = Piece.Get_Object()) Object->Apply_Combat_Losses();
    Piece.Repair_Armor_At_End();
  }
  // Launched groups go home, ships first, then planets; a recovery changes
  // the list, so the pass starts again.
  for (const uint8_t Kind : {Piece_Ship, Piece_Planet}) {
    for (int32_t I = 1; I <= List.Count();) {
      TCombat_Piece& Piece = *List.Get_Piece(I);
      if (Piece.Kind == Kind && Recover_Units(Piece))
        I = 1;
      else
        ++I;
    }
  }
  // Runs after the recovery, so groups taken off the list by it are not reported as separate
  // survivors.
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Piece = *List.Get_Piece(I);
    if (Piece.Get_Object() && Is_Empire_Number(Piece.Owner))
      List.Report->Add_Survivor(Piece.Owner, Piece.Get_Name(), Piece.Get_Damage_Percent());
  }
}
