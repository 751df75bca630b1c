/*
 * Keeps the state of one combat. The list owns the pieces on the board; a piece ties a space
 * object or a seeker group to its mounts, shields, structure and movement. Add_Piece copies a
 * piece in, numbers it and resets it, which works out its figures from the object, the empire
 * modifiers and the system effects. Those must therefore be loaded first, after Set_Location, or
 * the pieces recalculated later. Pieces refer to each other by Piece_Id, so they leave through
 * Remove_Piece, which clears such references. Free cells are found with an occupancy grid built
 * from the list.
 */
#include "combat/CmbtList.h"

#include <algorithm>
#include <cstdlib>

#include "combat/CombatPlacement.h"
#include "combat/CombatServices.h"
#include "combat/CombatStrategies.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Abilities.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

namespace {

// Set through Set_Current_Combat_List and not owned here. The list's destructor clears it when it
// is the current one, so the pointer does not outlive its list.
TCombat_List* Current_List = nullptr;

// Gives -1, 0 or 1, one board step along an axis: Sign(-7) is -1.
int32_t Sign(int32_t Value) { return (Value > 0) - (Value < 0); }

// Cargo kinds of launchable units.
constexpr int32_t Cargo_Fighters = 3;
constexpr int32_t Cargo_Mines = 4;
constexpr int32_t Cargo_Satellites = 5;
constexpr int32_t Cargo_Drones = 6;

// Ability types read here.
constexpr int32_t Ability_Combat_To_Hit_Offense_Plus = 35;
constexpr int32_t Ability_Combat_Best_Experience = 124;
constexpr int32_t Ability_Combat_To_Hit_Offense_Minus = 141;

}  // namespace

TCombat_List* Current_Combat_List() { return Current_List; }
void Set_Current_Combat_List(TCombat_List* List) { Current_List = List; }

// ================================================================== TCombat_Piece

void TCombat_Piece::Init(uint8_t New_Kind, uint8_t New_Owner, TSpace_Object* Object, uint8_t From_System,
                         uint8_t From_Sector, bool Cloaked) {
  Kind = New_Kind;
  Owner = New_Owner;
  Space_Object = Object;
  Origin_System = From_System;
  Origin_Sector = From_Sector;
  Was_Cloaked = Cloaked;
  // Structure on entry, kept as the base of Get_Combat_Damage_Percent and as the maximum structure
  // of a planet. It is 0 without an object.
  Start_Structure = Object ? Object->Get_Structure() : 0;
}

// Copies field by field, so a new field must be added here or Insert_Copy loses it. List is left
// alone, since the copy belongs to the list it was made with. Space_Object is copied as a pointer:
// both pieces then refer to the same object.
void TCombat_Piece::Assign(const TCombat_Piece& Other) {
  Space_Object = Other.Space_Object;
  Launcher_Id = Other.Launcher_Id;
  Target_Id = Other.Target_Id;
  Seeker_Component = Other.Seeker_Component;
  Seeker_Distance = Other.Seeker_Distance;
  Seeker_Count = Other.Seeker_Count;
  Piece_Id = Other.Piece_Id;
  Owner = Other.Owner;
  X = Other.X;
  Y = Other.Y;
  Kind = Other.Kind;
  Movement_Left = Other.Movement_Left;
  Max_Movement = Other.Max_Movement;
  Shields = Other.Shields;
  Facing = Other.Facing;
  Origin_System = Other.Origin_System;
  Origin_Sector = Other.Origin_Sector;
  Strength = Other.Strength;
  Start_Structure = Other.Start_Structure;
  Structure = Other.Structure;
  Max_Structure = Other.Max_Structure;
  Max_Shields = Other.Max_Shields;
  Shield_Kind = Other.Shield_Kind;
  Was_Cloaked = Other.Was_Cloaked;
  Targets_Per_Turn = Other.Targets_Per_Turn;
  To_Hit_Offense = Other.To_Hit_Offense;
  To_Hit_Defense = Other.To_Hit_Defense;
  Carried_Damage = Other.Carried_Damage;
  Formation_Leader_Number = Other.Formation_Leader_Number;
  Formation_Number = Other.Formation_Number;
  Formation_Position = Other.Formation_Position;
  Formation_Id = Other.Formation_Id;
  Weapon_Targets.Assign(Other.Weapon_Targets);
  Weapon_Reload.Assign(Other.Weapon_Reload);
  Weapon_Components.Assign(Other.Weapon_Components);
  Weapon_Enhancements.Assign(Other.Weapon_Enhancements);
  Fired_At.Assign(Other.Fired_At);
  Launched_Fighters = Other.Launched_Fighters;
  Launched_Satellites = Other.Launched_Satellites;
  Launched_Mines = Other.Launched_Mines;
  Launched_Drones = Other.Launched_Drones;
  Done_Firing = Other.Done_Firing;
  Planned_Damage = Other.Planned_Damage;
  Planned_Seeker_Damage = Other.Planned_Seeker_Damage;
  Target_Class = Other.Target_Class;
  Emissive_Armor = Other.Emissive_Armor;
  Shield_Regeneration = Other.Shield_Regeneration;
  Armor_Regeneration = Other.Armor_Regeneration;
  Armor_Repair_Pool = Other.Armor_Repair_Pool;
  Shield_From_Damage = Other.Shield_From_Damage;
}

uint16_t TCombat_Piece::Get_Object_Id() const { return Space_Object ? Space_Object->Id : 0; }

// --- geometry ----------------------------------------------------------------------

void TCombat_Piece::Get_Centre(int32_t& CX, int32_t& CY) const {
  // An even width has no middle cell, so the 1 taken off picks the upper left of the middle four:
  // a large piece of width 4 at X 10 gives 10 + 2 - 1 = 11.
  CX = X + Get_Width() / 2 - (Is_Large() ? 1 : 0);
  CY = Y + Get_Height() / 2 - (Is_Large() ? 1 : 0);
}

void TCombat_Piece::Set_Position(int32_t New_X, int32_t New_Y) {
  // Each axis is tested by itself: a coordinate off the board leaves the old value in place while
  // the other one still changes.
  if (New_X >= 0 && New_X < Combat_Board_Width) X = static_cast<uint8_t>(New_X);
  if (New_Y >= 0 && New_Y < Combat_Board_Height) Y = static_cast<uint8_t>(New_Y);
}

int32_t TCombat_Piece::Distance_To_Piece(const TCombat_Piece* Other) const {
  // A missing piece gives 0, the same as a piece on the same spot, so a caller that must tell them
  // apart has to check for null first.
  if (!Other) return 0;
  int32_t AX, AY, BX, BY;
  Get_Centre(AX, AY);
  Other->Get_Centre(BX, BY);
  int32_t Best = TCombat_List::Distance(AX, AY, BX, BY);
  // A large piece can be closer at its edge than at its centre. Its four corner cells are measured
  // against the centre of the other piece, and the shortest distance found is kept.
  auto Corners = [&Best](const TCombat_Piece& Large, int32_t FX, int32_t FY) {
    const int32_t Right = Large.X + Large.Get_Width() - 1, Bottom = Large.Y + Large.Get_Height() - 1;
    for (auto [CX, CY] : {std::pair{int32_t{Large.X}, int32_t{Large.Y}}, std::pair{Right, int32_t{Large.Y}},
                          std::pair{int32_t{Large.X}, Bottom}, std::pair{Right, Bottom}})
      Best = std::min(Best, TCombat_List::Distance(FX, FY, CX, CY));
  };
  if (Other->Is_Large()) Corners(*Other, AX, AY);
  if (Is_Large()) Corners(*this, BX, BY);
  return Best;
}

bool TCombat_Piece::Occupies_Cell(int32_t CX, int32_t CY) const {
  // The right and bottom bounds are exclusive: a width of 4 at X 10 covers columns 10 to 13.
  return CX >= X && CX < X + Get_Width() && CY >= Y && CY < Y + Get_Height();
}

bool TCombat_Piece::Is_Adjacent_To_Cell(int32_t CX, int32_t CY) const {
  if (Distance_To_Cell(CX, CY) <= 1) return true;
  // For a large piece the box reaches one cell past the footprint on each side, diagonals
  // included: a width of 4 at X 10 accepts columns 9 to 14.
  return Is_Large() && CX >= X - 1 && CX <= X + Get_Width() && CY >= Y - 1 && CY <= Y + Get_Height();
}

bool TCombat_Piece::Is_Adjacent_To_Piece(const TCombat_Piece* Other) const {
  if (!Other) return false;
  // A small target needs one test. A large one is adjacent as soon as one of its cells is, so its
  // cells are tried until the first match.
  if (!Other->Is_Large()) return Is_Adjacent_To_Cell(Other->X, Other->Y);
  for (int32_t CX = Other->X; CX < Other->X + Other->Get_Width(); ++CX)
    for (int32_t CY = Other->Y; CY < Other->Y + Other->Get_Height(); ++CY)
      if (Is_Adjacent_To_Cell(CX, CY)) return true;
  return false;
}

// Gives the cell one step from the other piece towards this one: this piece at (2, 5) and the
// other at (6, 5) give (5, 5). When the id is not found, CX and CY stay untouched, so the caller
// must have set them before.
void TCombat_Piece::Cell_Beside_Piece(uint16_t Other_Id, int32_t& CX, int32_t& CY) const {
  const TCombat_Piece* Other = List ? List->Find_Piece(Other_Id) : nullptr;
  if (!Other) return;
  CX = TCombat_List::Clamp_X(Other->X + Sign(X - Other->X));
  CY = TCombat_List::Clamp_Y(Other->Y + Sign(Y - Other->Y));
}

void TCombat_Piece::Find_Free_Cell_Near(int32_t CX, int32_t CY, int32_t& Out_X, int32_t& Out_Y,
                                        const TOccupancy_Grid& Grid) const {
  // The grid comes from the caller and is not updated here. Whoever places several pieces must
  // mark each one in it before asking for the next cell, or two pieces can get the same place.
  const int32_t W = Get_Width(), H = Get_Height();
  int32_t Cur_X = CX, Cur_Y = CY;
  // A few random hops of the piece's own size first: cheap, and it spreads
  // arrivals out instead of packing them around one square.
  for (int32_t Hops = 0; Hops < 10 && TCombat_List::Is_Area_Occupied(Cur_X, Cur_Y, W, H, Grid); ++Hops) {
    switch (Random_Range(1, 4)) {
      case 1: Cur_X += W; break;
      case 2: Cur_X -= W; break;
      case 3: Cur_Y += H; break;
      default: Cur_Y -= H; break;
    }
    // After each hop the corner is pulled back so that the whole piece fits on the board.
    Cur_X = std::clamp(Cur_X, 0, Combat_Board_Width - 1 - W);
    Cur_Y = std::clamp(Cur_Y, 0, Combat_Board_Height - 1 - H);
  }
  bool Free = !TCombat_List::Is_Area_Occupied(Cur_X, Cur_Y, W, H, Grid);
  // If the hops found nothing, growing squares around the wanted cell are searched, beginning with
  // that cell itself. The first free place ends all three loops. If there is none, the cell of the
  // last hop is returned although it is occupied.
  for (int32_t R = 0; R <= 100 && !Free; ++R) {
    for (int32_t TX = CX - R; TX <= CX + R && !Free; ++TX)
      for (int32_t TY = CY - R; TY <= CY + R && !Free; ++TY)
        if (Is_On_Board(TX, TY) && !TCombat_List::Is_Area_Occupied(TX, TY, W, H, Grid)) {
          Cur_X = TX;
          Cur_Y = TY;
          Free = true;
        }
  }
  Out_X = Cur_X;
  Out_Y = Cur_Y;
}

void TCombat_Piece::Nearest_Free_Cell_Beside(uint16_t Other_Id, int32_t& Out_X, int32_t& Out_Y) const {
  const TCombat_Piece* Other = List ? List->Find_Piece(Other_Id) : nullptr;
  if (!Other) return;
  // Preset to the other piece's own cell, which is what the caller gets when no place within 5
  // cells is free.
  Out_X = Other->X;
  Out_Y = Other->Y;
  TOccupancy_Grid Grid;
  // Unless this piece is a seeker group, the grid holds it too, so its present cells count as
  // taken.
  List->Build_Occupancy(Grid);
  bool Found = false;
  int32_t Best = 0;
  // Found is tested only between one radius and the next. A radius with a free place is thus
  // searched to its end, and the place nearest to this piece is picked instead of the first one
  // met.
  for (int32_t R = 0; R <= 5 && !Found; ++R)
    for (int32_t TX = Other->X - R; TX <= Other->X + R; ++TX)
      for (int32_t TY = Other->Y - R; TY <= Other->Y + R; ++TY) {
        if (!Is_On_Board(TX, TY) || TCombat_List::Is_Area_Occupied(TX, TY, Get_Width(), Get_Height(), Grid)) continue;
        const int32_t D = Distance_To_Cell(TX, TY);
        if (!Found || D < Best) {
          Found = true;
          Best = D;
          Out_X = TX;
          Out_Y = TY;
        }
      }
}

// --- weapon mounts -------------------------------------------------------------------

const TShip_Component* TCombat_Piece::Get_Weapon_Component(int32_t N) const {
  // Mounts are numbered from 1, like the lists behind them. The null return lets the loops below
  // pass over a mount that has no known component.
  if (N < 1 || N > Weapon_Components.Count()) return nullptr;
  return Ship_Components.Find(Weapon_Components.Get(N));
}

uint16_t TCombat_Piece::Get_Weapon_Enhancement(int32_t N) const {
  return N >= 1 && N <= Weapon_Enhancements.Count() ? Weapon_Enhancements.Get(N) : 0;
}

bool TCombat_Piece::Is_Weapon_Destroyed(int32_t N) const {
  // A mount that cannot be looked up counts as destroyed, so the counts, ranges and target
  // searches leave it out without a check of their own.
  if (!Has_Weapon_Mounts() || !Has_Mount(N) || !Space_Object) return true;
  return Space_Object->Is_Weapon_Destroyed(N);
}

bool TCombat_Piece::Is_Weapon_Ready(int32_t N) const {
  if (!Has_Mount(N) || Weapon_Reload.Get(N) != 0) return false;
  // Ships and fighters need supply to fire, so with none left no mount is ready. The other kinds
  // need only a reload count of 0.
  if (Kind == Piece_Ship || Kind == Piece_Fighters) return Space_Object && Space_Object->Get_Supply() > 0;
  return true;
}

uint8_t TCombat_Piece::Get_Reload_Left(int32_t N) const { return Has_Mount(N) ? Weapon_Reload.Get(N) : 0; }

uint8_t TCombat_Piece::Get_Reload_Rate(int32_t N) const {
  if (!Has_Weapon_Mounts()) return 0;
  const TShip_Component* Component = Get_Weapon_Component(N);
  return Component && Component->Weapon ? Component->Weapon->Reload_Rate : 0;
}

uint16_t TCombat_Piece::Get_Weapon_Target(int32_t N) const { return Has_Mount(N) ? Weapon_Targets.Get(N) : 0; }

// The three results run in parallel by mount, but Destroyed is a plain vector that starts at 0:
// mount 3 is entry 3 of Components and Destroyed[2].
void TCombat_Piece::Get_Weapon_Lists(TWordList& Components, TWordList& Enhancements,
                                     std::vector<bool>& Destroyed) const {
  Components.Assign(Weapon_Components);
  Enhancements.Assign(Weapon_Enhancements);
  Destroyed.clear();
  for (int32_t N = 1; N <= Weapon_Components.Count(); ++N) Destroyed.push_back(Is_Weapon_Destroyed(N));
}

void TCombat_Piece::Get_Reload_List(TbyteList& Reloads) const { Reloads.Assign(Weapon_Reload); }

// Counts intact mounts whether or not they are still reloading; Count_Ready_Weapons is the one
// that looks at reload and supply.
int32_t TCombat_Piece::Count_Usable_Weapons(bool Skip_Point_Defense, bool Skip_Warheads) const {
  int32_t Result = 0;
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N) {
    const TShip_Component* Component = Get_Weapon_Component(N);
    if (!Component || Is_Weapon_Destroyed(N)) continue;
    if (Skip_Point_Defense && Component->Weapon_Type == Weapon_Type_Point_Defense) continue;
    if (Skip_Warheads && Component->Weapon_Type == Weapon_Type_Warhead) continue;
    ++Result;
  }
  return Result;
}

int32_t TCombat_Piece::Count_Ready_Weapons() const {
  int32_t Result = 0;
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N)
    if (!Is_Weapon_Destroyed(N) && Is_Weapon_Ready(N)) ++Result;
  return Result;
}

// Shared walk behind the three range methods, which differ only in the test they pass. Destroyed
// mounts and components without weapon data are dropped before the test runs, so the test can rely
// on a valid component. The result is 0 when no mount passes.
template <typename Test> int32_t TCombat_Piece::Longest_Range(Test Mount_Counts) const {
  int32_t Result = 0;
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N) {
    const TShip_Component* Component = Get_Weapon_Component(N);
    if (!Component || !Component->Weapon || Is_Weapon_Destroyed(N) || !Mount_Counts(N, *Component)) continue;
    Result = std::max(Result, Component->Get_Max_Range(static_cast<uint8_t>(Get_Weapon_Enhancement(N))));
  }
  return Result;
}

int32_t TCombat_Piece::Get_Max_Range() const {
  return Longest_Range([](int32_t, const TShip_Component&) { return true; });
}

int32_t TCombat_Piece::Get_Max_Ready_Range() const {
  return Longest_Range([this](int32_t N, const TShip_Component&) { return Is_Weapon_Ready(N); });
}

int32_t TCombat_Piece::Get_Point_Defense_Range() const {
  return Longest_Range(
      [](int32_t, const TShip_Component& Component) { return Component.Weapon_Type == Weapon_Type_Point_Defense; });
}

int32_t TCombat_Piece::Get_Mount_Damage_At_Range(int32_t Range, int32_t N) const {
  const TShip_Component* Component = Get_Weapon_Component(N);
  if (!Component || !Component->Weapon) return 0;
  return Component->Get_Damage_At_Range(Range, static_cast<uint8_t>(Get_Weapon_Enhancement(N)));
}

// Takes the lowest numbered mount that is ready and has a target. Ready mounts without one are
// passed over, and 0 means that no target was found.
uint16_t TCombat_Piece::Get_First_Weapon_Target(bool Skip_Point_Defense) const {
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N) {
    const TShip_Component* Component = Get_Weapon_Component(N);
    if (!Component || Is_Weapon_Destroyed(N) || !Is_Weapon_Ready(N)) continue;
    if (Skip_Point_Defense && Component->Weapon_Type == Weapon_Type_Point_Defense) continue;
    if (Weapon_Targets.Get(N) != 0) return Weapon_Targets.Get(N);
  }
  return 0;
}

bool TCombat_Piece::Set_Weapon_Target(int32_t N, uint16_t Target, bool Force) {
  if (!Has_Mount(N)) return false;
  // A piece may fire at only Targets_Per_Turn different pieces. Once Fired_At holds that many, a
  // new target is refused while an earlier one stays open. With a limit of 1 and piece 7 already
  // fired at, 9 is refused and 7 accepted; 0 is accepted too, because it clears the mount. Force
  // skips the limit.
  if (Fired_At.Count() >= Targets_Per_Turn && Fired_At.Index_Of(Target) < 0 && !Force && Target != 0) return false;
  Weapon_Targets.Put(N, Target);
  return true;
}

void TCombat_Piece::Set_Mount_Targets(const TWordList& Mounts, uint16_t Target) {
  for (int32_t I = 1; I <= Mounts.Count(); ++I) {
    const int32_t N = Mounts.Get(I);
    // Mounts that may not take the target are passed over silently; the caller has to read the
    // targets back to see which ones changed.
    if (Has_Mount(N) && (Fired_At.Count() < Targets_Per_Turn || Fired_At.Index_Of(Target) >= 1))
      Weapon_Targets.Put(N, Target);
  }
}

void TCombat_Piece::Set_All_Weapon_Targets(uint16_t Target) {
  // Writes to each mount without looking at the target limit; a Target of 0 clears them all.
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N) Weapon_Targets.Put(N, Target);
}

void TCombat_Piece::Clear_Destroyed_Weapon_Targets() {
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N)
    if (Is_Weapon_Destroyed(N)) Weapon_Targets.Put(N, 0);
}

// N may be negative to shorten the wait. The sum is held between 0 and Max_Reload_Turns before it
// goes back into a byte: 2 turns left and an N of -5 give 0, not a wrapped value.
void TCombat_Piece::Add_Reload_Turns(int32_t N) {
  for (int32_t I = 1; I <= Weapon_Reload.Count(); ++I)
    Weapon_Reload.Put(I, static_cast<uint8_t>(std::clamp(Weapon_Reload.Get(I) + N, 0, Max_Reload_Turns)));
}

// The test for 0 matters because the counts are bytes: taking 1 from 0 would give 255 turns.
void TCombat_Piece::Advance_Reload() {
  for (int32_t I = 1; I <= Weapon_Reload.Count(); ++I)
    if (Weapon_Reload.Get(I) > 0) Weapon_Reload.Put(I, static_cast<uint8_t>(Weapon_Reload.Get(I) - 1));
}

// Drops this piece's references to piece Id. A seeker group aimed at that piece has nothing left
// to follow and takes itself out of the list, which destroys this object.
void TCombat_Piece::Forget_Piece(uint16_t Id) {
  for (int32_t N = 1; N <= Get_Mount_Count(); ++N)
    if (Weapon_Targets.Get(N) == Id) Weapon_Targets.Put(N, 0);
  // The seeker group is freed by the call below; nothing may touch it after.
  if (Kind != Piece_Seekers || Target_Id != Id || !List) return;
  // Copied to locals because Remove_Piece destroys this piece, and both the id and the list are
  // still needed for the replay record.
  const uint16_t Own_Id = Piece_Id;
  TCombat_List* Owner_List = List;
  Owner_List->Remove_Piece(Own_Id);
  if (Current_Game_Settings().Create_Combat_Replay && !Owner_List->Simulation) Write_Combat_Remove_Piece(Own_Id);
}

void TCombat_Piece::Face_From(int32_t FX, int32_t FY) {
  // The current X and Y are the far end of the heading, so a move must be stored before this call.
  Facing = static_cast<uint8_t>(Angle_To_Direction(Heading_Angle(FX, FY, X, Y)));
}

bool TCombat_Piece::Can_Be_Hit_By_Mask(uint8_t Mask) const { return Target_Mask_Allows_Kind(Mask, Kind); }

// --- values ----------------------------------------------------------------------------

bool TCombat_Piece::Is_Mothballed_Ship() const {
  return Kind == Piece_Ship && Space_Object && Space_Object->Is_Mothballed();
}

// Checks the component and its weapon data together, so callers can read Weapon->Weapon after a
// single null check.
const TShip_Component* TCombat_Piece::Seeker_Weapon() const {
  const TShip_Component* Component = Ship_Components.Find(Seeker_Component);
  return Component && Component->Weapon ? Component : nullptr;
}

// Puts the piece in its state for the start of a combat. The order matters: Recalculate fills
// component ids only for mounts that already have a reload entry, so the entries are added first,
// and Shields can be filled only once Recalculate has set Max_Shields. Carried_Damage is left as
// it is, so damage brought along still lowers Structure.
void TCombat_Piece::Reset() {
  Weapon_Targets.Clear();
  Fired_At.Clear();
  Weapon_Reload.Clear();
  Done_Firing = false;
  Shields = 0;
  Movement_Left = 0;
  if (Space_Object)
    for (int32_t N = 1; N <= Space_Object->Get_Weapon_Count(); ++N) {
      Weapon_Targets.Add(0);
      Weapon_Reload.Add(0);
    }
  Recalculate();
  Shields = Max_Shields;
  switch (Kind) {
    case Piece_Ship:
    case Piece_Fighters:
      if (Space_Object && Space_Object->Get_Supply() == 0) Shields = 0;
      Movement_Left = Max_Movement;
      break;
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones: Movement_Left = Max_Movement; break;
    case Piece_Seekers: Seeker_Count = 1; break;
    default: break;
  }
  Target_Class = Calc_Target_Class();
  Strength = Calc_Strength();
}

// Refreshes the figures that follow from the object and leaves targets, reload counts, current
// shields and remaining movement alone, so a running combat keeps them. Calc_Max_Structure goes
// before Calc_Structure because a seeker group takes its structure from the maximum. A piece
// without an object returns halfway and keeps its weapon lists.
void TCombat_Piece::Recalculate() {
  Update_Targets_Per_Turn();
  Calc_To_Hit_Offense();
  Calc_To_Hit_Defense();
  Calc_Max_Structure();
  Calc_Structure();
  Calc_Max_Shields();
  Calc_Shield_Kind();
  Calc_Max_Movement();
  if (!Space_Object) return;
  TAbilities_Base* Abilities = Space_Object->Get_Abilities();
  Emissive_Armor = static_cast<uint16_t>(Space_Object->Get_Emissive_Armor());
  Shield_Regeneration = static_cast<uint16_t>(Space_Object->Get_Shield_Regeneration());
  Armor_Regeneration = static_cast<uint16_t>(Space_Object->Get_Armor_Regeneration());
  Shield_From_Damage = Abilities ? static_cast<uint16_t>(Abilities->Get_Shield_From_Damage()) : 0;
  Weapon_Components.Clear();
  Weapon_Enhancements.Clear();
  const bool Mothballed = Is_Mothballed_Ship();
  for (int32_t N = 1; N <= Space_Object->Get_Weapon_Count(); ++N) {
    // An unknown mount still gets an entry of 0, so that mount N stays at place N in the weapon
    // lists. A mothballed ship gets zeros throughout.
    const bool Known = !Mothballed && N <= Weapon_Reload.Count() && Has_Weapon_Mounts();
    Weapon_Components.Add(Known ? static_cast<uint16_t>(Space_Object->Get_Weapon_Component(N)) : 0);
    Weapon_Enhancements.Add(Known ? static_cast<uint16_t>(Space_Object->Get_Weapon_Enhancement(N)) : 0);
  }
  // The armor and shield values above were taken from the object without asking whether it is
  // mothballed, so they are cleared after the reading.
  if (Mothballed) {
    To_Hit_Offense = 0;
    To_Hit_Defense = 0;
    Emissive_Armor = 0;
    Shield_Regeneration = 0;
    Armor_Regeneration = 0;
    Shield_From_Damage = 0;
  }
}

void TCombat_Piece::Calc_To_Hit_Offense() {
  switch (Kind) {
    case Piece_Ship:
      To_Hit_Offense = Space_Object ? Space_Object->Get_To_Hit_Offense() : 0;
      // With this ability a ship uses the best experience among its empire's pieces when that
      // beats its own figure: own 10 and best 25 give 25. Without a list its own figure stands.
      if (Space_Object && List && Space_Object->Get_Abilities() &&
          Space_Object->Get_Abilities()->Has_Ability(Ability_Combat_Best_Experience))
        To_Hit_Offense = std::max(To_Hit_Offense, List->Get_Best_Experience(Owner));
      if (Is_Mothballed_Ship()) To_Hit_Offense = 0;
      break;
    // The race's attack percentage counts as its distance from 100: a bonus of 20, a percentage of
    // 110 and a modifier of 30 give 20 + 110 - 100 + 30 = 60. A missing empire is taken as 100 and
    // adds nothing.
    case Piece_Planet: {
      int32_t Bonus = 0;
      TPlanet_Owner* Colony = Space_Object ? Space_Object->Get_Planet_Owner() : nullptr;
      if (Colony) {
        Bonus = Colony->Get_To_Hit_Offense();
      } else if (Space_Object && Space_Object->Get_Abilities()) {
        TAbilities_Base* Abilities = Space_Object->Get_Abilities();
        Bonus = Abilities->Get_Ability_Total(Ability_Combat_To_Hit_Offense_Plus, Select_Value_1) -
                Abilities->Get_Ability_Total(Ability_Combat_To_Hit_Offense_Minus, Select_Value_1);
      }
      const TEmpire* Empire = Empires().Get(Owner);
      const int32_t Attack_Percent =
          Empire && Empire->Race_Traits ? Empire->Race_Traits->Get_Ship_Attack_Percent() : 100;
      To_Hit_Offense = Bonus + Attack_Percent - 100 + Current_Game_Settings().Planet_Combat_Offense_Modifier;
      break;
    }
    case Piece_Fighters:
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones: To_Hit_Offense = Space_Object ? Space_Object->Get_To_Hit_Offense() : 0; break;
    default: To_Hit_Offense = 0; break;
  }
}

// Ships follow the same experience rule as for offense. Planets and seekers take a flat figure
// from the game settings, whatever their empire.
void TCombat_Piece::Calc_To_Hit_Defense() {
  switch (Kind) {
    case Piece_Ship:
      To_Hit_Defense = Space_Object ? Space_Object->Get_To_Hit_Defense() : 0;
      if (Space_Object && List && Space_Object->Get_Abilities() &&
          Space_Object->Get_Abilities()->Has_Ability(Ability_Combat_Best_Experience))
        To_Hit_Defense = std::max(To_Hit_Defense, List->Get_Best_Experience(Owner));
      if (Is_Mothballed_Ship()) To_Hit_Defense = 0;
      break;
    case Piece_Planet: To_Hit_Defense = Current_Game_Settings().Planet_Combat_Defense_Modifier; break;
    case Piece_Fighters:
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones: To_Hit_Defense = Space_Object ? Space_Object->Get_To_Hit_Defense() : 0; break;
    case Piece_Seekers: To_Hit_Defense = Current_Game_Settings().Seeker_Combat_Defense_Modifier; break;
    default: To_Hit_Defense = 0; break;
  }
}

void TCombat_Piece::Update_Targets_Per_Turn() {
  switch (Kind) {
    case Piece_Planet: Targets_Per_Turn = 10; break;
    case Piece_Ship:
    case Piece_Satellites:
    case Piece_Drones: {
      const int32_t Tracking = Space_Object ? Space_Object->Get_Multiplex_Tracking() : 0;
      // Without tracking one target is still allowed; a limit of 0 would make Set_Weapon_Target
      // refuse each new target that is not forced.
      Targets_Per_Turn = static_cast<uint16_t>(Tracking == 0 ? 1 : Tracking);
      break;
    }
    default: Targets_Per_Turn = 1; break;
  }
}

void TCombat_Piece::Calc_Max_Shields() {
  int32_t Base = 0;
  TAbilities_Base* Abilities = Space_Object ? Space_Object->Get_Abilities() : nullptr;
  switch (Kind) {
    case Piece_Ship:
      if (Abilities && !Is_Mothballed_Ship() && Space_Object->Get_Supply() > 0) Base = Abilities->Get_Shield_Total();
      break;
    case Piece_Planet: {
      TPlanet_Owner* Colony = Space_Object ? Space_Object->Get_Planet_Owner() : nullptr;
      // A colony's abilities go before those of the bare planet, which count only when there is no
      // colony or it has none.
      if (Colony && Colony->Abilities) Base = Colony->Abilities->Get_Shield_Total();
      else if (Abilities) Base = Abilities->Get_Shield_Total();
      break;
    }
    case Piece_Fighters:
      if (Space_Object && Space_Object->Get_Supply() > 0 && Space_Object->Get_Units())
        Base = Space_Object->Get_Units()->Get_Shields_Left();
      break;
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones:
      if (Space_Object && Space_Object->Get_Units()) Base = Space_Object->Get_Units()->Get_Shields_Left();
      break;
    default: break;
  }
  const int32_t Modifier = List ? List->Get_Shield_Modifier(Owner) : 0;
  // A modifier strengthens shields but does not create them, and a negative one is ignored. Base
  // 50 with a modifier of 20 and a disruption of 30 gives 50 + 20 - 30 = 40. Base 0 stays 0, and
  // base 20 with no modifier against a disruption of 30 stops at 0.
  if (Modifier > 0 && Base > 0) Base += Modifier;
  const int32_t Disruption = List ? List->Shield_Disruption : 0;
  Max_Shields = Base < Disruption ? 0 : Base - Disruption;
}

void TCombat_Piece::Calc_Max_Structure() {
  switch (Kind) {
    // For a planet the structure it had on entry, as stored by Init, counts as full.
    case Piece_Planet: Max_Structure = Start_Structure; break;
    case Piece_Seekers: {
      const TShip_Component* Weapon = Seeker_Weapon();
      Max_Structure = Weapon ? Weapon->Weapon->Seeker_Damage_Resistance : 0;
      break;
    }
    case Piece_Ownerless: Max_Structure = 0; break;
    default: Max_Structure = Space_Object ? Space_Object->Get_Max_Structure() : 0; break;
  }
}

void TCombat_Piece::Calc_Structure() {
  int32_t Value = 0;
  // Relies on the order of the kinds: those from Piece_Ship to Piece_Drones take their structure
  // from the object.
  if (Kind >= Piece_Ship && Kind <= Piece_Drones) Value = Space_Object ? Space_Object->Get_Structure() : 0;
  else if (Kind == Piece_Seekers) Value = Max_Structure;
  // Damage already carried comes off, and the result stops at 0: 100 with 30 carried gives 70,
  // with 120 carried 0.
  Structure = Carried_Damage >= 0 && Carried_Damage > Value ? 0 : Value - Carried_Damage;
}

void TCombat_Piece::Calc_Shield_Kind() {
  Shield_Kind = 0;
  if (Kind == Piece_Seekers || Kind == Piece_Ownerless || !Space_Object) return;
  TPlanet_Owner* Colony = Kind == Piece_Planet ? Space_Object->Get_Planet_Owner() : nullptr;
  // Makes the same choice as Calc_Max_Shields, so kind and strength of the shields come from the
  // same abilities.
  TAbilities_Base* Abilities = Colony && Colony->Abilities ? Colony->Abilities.get() : Space_Object->Get_Abilities();
  if (Abilities) Shield_Kind = static_cast<uint8_t>(Abilities->Get_Shield_Kind());
}

void TCombat_Piece::Calc_Max_Movement() {
  // In numbers: speed 5 halves to 2.5, which would round to the even 2, but 2.51 gives 3. Speed 4
  // gives 2.01 and stays at 2. The bonus is added whole, after the halving.
  auto Combat_Speed = [this]() {
    TAbilities_Base* Abilities = Space_Object ? Space_Object->Get_Abilities() : nullptr;
    const int32_t Bonus = Abilities ? Abilities->Get_Combat_Movement() : 0;
    const double Speed = Space_Object ? Space_Object->Get_Speed() : 0;
    // Half the speed, rounded up: the 0.01 lifts exact halves over the
    // half-to-even rounding.
    return Bonus + static_cast<int32_t>(Round_To_Int(Speed / 2 + 0.01));
  };
  int32_t Value = 0;
  switch (Kind) {
    case Piece_Ship: Value = Is_Mothballed_Ship() ? 0 : Combat_Speed(); break;
    case Piece_Fighters:
    case Piece_Drones: Value = Combat_Speed(); break;
    case Piece_Seekers: {
      const TShip_Component* Weapon = Seeker_Weapon();
      Value = Weapon ? Weapon->Weapon->Seeker_Speed : 0;
      break;
    }
    default: break;
  }
  // Kinds without a case above keep 0 and cannot move. The clamp is needed because the field is a
  // byte: 260 would otherwise turn into 4.
  Max_Movement = static_cast<uint8_t>(std::clamp(Value, 0, 255));
}

// The first match decides, so the order of the ship tests is a ranking: a ship that can colonize
// gives 4 even when it also launches fighters or carries cargo. Only a ship that matches none of
// the first three tests is sorted by movement and weapons.
uint8_t TCombat_Piece::Calc_Target_Class() const {
  switch (Kind) {
    case Piece_Ship: {
      TAbilities_Base* Abilities = Space_Object ? Space_Object->Get_Abilities() : nullptr;
      if (Abilities && Abilities->Can_Colonize_Any()) return 4;
      if (Abilities && Abilities->Get_Fighter_Combat_Launch() > 0) return 3;
      if (Space_Object && Space_Object->Get_Cargo_Capacity() > 0) return 9;
      const bool Moves = Space_Object && Space_Object->Get_Speed() > 0;
      const bool Armed = Get_Mount_Count() > 0;
      if (Moves) return Armed ? 2 : 11;
      return Armed ? 1 : 10;
    }
    case Piece_Planet: return 8;
    case Piece_Fighters: return 5;
    case Piece_Mines: return 7;
    case Piece_Satellites: return 6;
    case Piece_Drones: return 14;
    case Piece_Seekers: return 13;
    default: return 0;
  }
}

double TCombat_Piece::Calc_Strength() const {
  if (!Space_Object) return 0.0;
  switch (Kind) {
    case Piece_Ship:
    case Piece_Fighters: {
      const double Value = Space_Object->Get_Combat_Strength();
      // Without supply no mount of these kinds is ready, so the piece counts for a fifth: 500
      // becomes 100.
      return Space_Object->Get_Supply() == 0 ? Value / 5 : Value;
    }
    case Piece_Planet: {
      const TPlanet_Owner* Colony = Space_Object->Get_Planet_Owner();
      return Colony ? Colony->Get_Defense_Strength(true) : 0.0;
    }
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones: return Space_Object->Get_Combat_Strength();
    default: return 0.0;
  }
}

int32_t TCombat_Piece::Get_To_Hit_Offense() const {
  // The empire's modifier is added on reading and not stored, so a change in the list shows at
  // once. The shield modifier differs: it waits for the next Calc_Max_Shields.
  return To_Hit_Offense + (List ? List->Get_To_Hit_Modifier(Owner) : 0);
}

void TCombat_Piece::Regenerate() {
  // Regained shields stop at the maximum: 90 of 100 with a regeneration of 25 gives 100.
  if (Shield_Regeneration > 0 && Shields < Max_Shields)
    Shields = std::min(Max_Shields, Shields + Shield_Regeneration);
  if (Armor_Regeneration > 0) {
    // Points gather in the pool from call to call, up to Max_Armor_Repair_Pool. They are dropped
    // when there is no object or when Regenerate_Components returns 0, and otherwise stay for the
    // next call.
    Armor_Repair_Pool = std::min(Max_Armor_Repair_Pool, Armor_Repair_Pool + Armor_Regeneration);
    if (!Space_Object || Space_Object->Regenerate_Components(Armor_Repair_Pool) == 0) Armor_Repair_Pool = 0;
  }
}

void TCombat_Piece::Repair_Armor_At_End() {
  if (Armor_Regeneration == 0 || !Space_Object) return;
  // The pool is filled to its cap, so this last repair is not limited to the points gathered
  // during the fight.
  Armor_Repair_Pool = Max_Armor_Repair_Pool;
  Space_Object->Regenerate_Components(Armor_Repair_Pool);
}

namespace {

uint8_t Damage_Percent_Of(int32_t Structure, int32_t Full) {
  // An empty base counts as fully damaged, which also avoids a division by 0. Structure above the
  // base gives 0, since the formula would turn negative and not fit the byte. 150 of 200 is 75
  // percent left, so the result is 25.
  if (Full == 0) return 100;
  if (Full < Structure) return 0;
  return static_cast<uint8_t>(100 - Round_To_Int(static_cast<double>(Structure) / Full * 100));
}

}  // namespace

// Measured against the maximum, while Get_Combat_Damage_Percent measures against the structure on
// entry. A ship with a maximum of 200 that entered with 100 and now has 50 shows 75 here and 50
// there.
uint8_t TCombat_Piece::Get_Damage_Percent() const {
  return Kind >= Piece_Ship && Kind <= Piece_Seekers ? Damage_Percent_Of(Structure, Max_Structure) : 0;
}

uint8_t TCombat_Piece::Get_Combat_Damage_Percent() const {
  return Kind >= Piece_Ship && Kind <= Piece_Seekers ? Damage_Percent_Of(Structure, Start_Structure) : 0;
}

int32_t TCombat_Piece::Get_Size_Value() const {
  switch (Kind) {
    case Piece_Planet: return 5000;
    case Piece_Seekers: return 1;
    case Piece_Ownerless: return 0;
    // Built on the maximum, so damage taken does not change it: a maximum of 300 gives 600.
    default: return 2 * Max_Structure;
  }
}

// The total is the present shields plus the maximum structure. Factor does not apply to the kinds
// from Piece_Fighters to Piece_Seekers, which need the whole total. With shields of 50, a maximum
// structure of 150 and a factor of 0.5, 100 is enough for a ship, while a fighter group needs 200.
bool TCombat_Piece::Damage_Exceeds(int32_t Amount, double Factor) const {
  int32_t Total = Shields + Max_Structure;
  if (Total == 0) Total = 1;
  if (Amount == 0) return false;
  if (Kind >= Piece_Fighters && Kind <= Piece_Seekers) return Amount >= Total;
  return Amount >= Total * Factor;
}

void TCombat_Piece::Clear_Launch_Counts() {
  Launched_Fighters = 0;
  Launched_Satellites = 0;
  Launched_Mines = 0;
  Launched_Drones = 0;
}

namespace {

// A planet launches a full wave of whatever its colony holds; anything else
// launches what its abilities allow per combat turn.
int32_t Launch_Capacity(const TCombat_Piece& Piece, int32_t Cargo_Kind, int32_t (TAbilities_Base::*Per_Turn)() const) {
  TSpace_Object* Object = Piece.Space_Object;
  if (!Object) return 0;
  if (Piece.Kind == Piece_Planet) {
    TPlanet_Owner* Colony = Object->Get_Planet_Owner();
    const TUnit_List* Units = Colony && Colony->Cargo ? Colony->Cargo->Get_Units() : nullptr;
    // The 100 is no stock count: a colony that holds 3 fighters gives 100 as well.
    return Units && Units->Get_Quantity_Of_Kind(Cargo_Kind) > 0 ? 100 : 0;
  }
  TAbilities_Base* Abilities = Object->Get_Abilities();
  // The caller names the ability through a member function pointer, which keeps the null checks in
  // one place for the four kinds of unit.
  return Abilities ? (Abilities->*Per_Turn)() : 0;
}

}  // namespace

int32_t TCombat_Piece::Get_Fighter_Launch_Capacity() const {
  return Launch_Capacity(*this, Cargo_Fighters, &TAbilities_Base::Get_Fighter_Combat_Launch);
}
int32_t TCombat_Piece::Get_Satellite_Launch_Capacity() const {
  return Launch_Capacity(*this, Cargo_Satellites, &TAbilities_Base::Get_Satellite_Combat_Launch);
}
int32_t TCombat_Piece::Get_Mine_Launch_Capacity() const {
  return Launch_Capacity(*this, Cargo_Mines, &TAbilities_Base::Get_Mine_Combat_Launch);
}
int32_t TCombat_Piece::Get_Drone_Launch_Capacity() const {
  return Launch_Capacity(*this, Cargo_Drones, &TAbilities_Base::Get_Drone_Combat_Launch);
}

void TCombat_Piece::Get_Launch_Record(TLaunch_Record& Record) const {
  // Capacities are held within 16 bits: 70000 becomes 65535 and a negative value 0, where a plain
  // cast would wrap.
  auto Word = [](int32_t Value) { return static_cast<uint16_t>(std::clamp(Value, 0, 65535)); };
  Record.Flag = 1;
  Record.Fighters_Launched = Launched_Fighters;
  Record.Fighters_Capacity = Word(Get_Fighter_Launch_Capacity());
  Record.Satellites_Launched = Launched_Satellites;
  Record.Satellites_Capacity = Word(Get_Satellite_Launch_Capacity());
  Record.Mines_Launched = Launched_Mines;
  Record.Mines_Capacity = Word(Get_Mine_Launch_Capacity());
  Record.Drones_Launched = Launched_Drones;
  Record.Drones_Capacity = Word(Get_Drone_Launch_Capacity());
}

// Only the launched counts come back from the record. Capacities are worked out anew by
// Get_Launch_Record, so a change to them in a record has no effect on the piece.
void TCombat_Piece::Set_Launch_Record(const TLaunch_Record& Record) {
  Launched_Fighters = Record.Fighters_Launched;
  Launched_Satellites = Record.Satellites_Launched;
  Launched_Mines = Record.Mines_Launched;
  Launched_Drones = Record.Drones_Launched;
}

// Null is a normal answer that callers must expect: seekers and ownerless objects have no
// strategy, and a planet gets one only through its list, as the default of its empire.
const TStratagem* TCombat_Piece::Get_Stratagem() const {
  switch (Kind) {
    case Piece_Planet: return List ? List->Get_Planet_Stratagem(Owner) : nullptr;
    case Piece_Ship:
    case Piece_Fighters:
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones:
      // The flag tells the object whether the piece is in a formation, which one of the two
      // numbers being set is enough to show.
      return Space_Object ? Space_Object->Get_Combat_Strategy(Formation_Leader_Number != 0 || Formation_Number != 0)
                          : nullptr;
    default: return nullptr;
  }
}

// --- display data ----------------------------------------------------------------------

std::string TCombat_Piece::Get_Name() const {
  if (Kind == Piece_Seekers) {
    // A group is named after its component; the two plain names serve only when the component
    // cannot be found.
    if (const TShip_Component* Weapon = Ship_Components.Find(Seeker_Component)) return Weapon->Name;
    return Seeker_Count > 1 ? "Seeker Group" : "Seeker";
  }
  return Space_Object ? Space_Object->Get_Name() : "";
}

// One guard for the three hull methods below: anything but a ship gives null here, and an empty
// text or 0 there.
const TVehicle_Size* TCombat_Piece::Ship_Hull() const {
  return Kind == Piece_Ship && Space_Object && Space_Object->Is_Ship() ? Space_Object->Get_Vehicle_Size() : nullptr;
}

std::string TCombat_Piece::Get_Hull_Code() const {
  const TVehicle_Size* Hull = Ship_Hull();
  return Hull ? Hull->Code : "";
}

std::string TCombat_Piece::Get_Hull_Name() const {
  const TVehicle_Size* Hull = Ship_Hull();
  return Hull ? Hull->Name : "";
}

uint16_t TCombat_Piece::Get_Hull_Id() const {
  const TVehicle_Size* Hull = Ship_Hull();
  return Hull ? Hull->Id : 0;
}

uint16_t TCombat_Piece::Get_Design_Id() const { return Space_Object ? Space_Object->Get_Design_Id() : 0; }

std::string TCombat_Piece::Get_Movement_Text() const {
  return std::to_string(Movement_Left) + "/" + std::to_string(Max_Movement);
}

// What is counted depends on the kind: seekers in the group, population on a planet, units in a
// stack. A ship counts as 1, and a planet without a colony as 0.
int32_t TCombat_Piece::Get_Count() const {
  switch (Kind) {
    case Piece_Seekers: return Seeker_Count;
    case Piece_Planet: {
      TPlanet_Owner* Colony = Space_Object ? Space_Object->Get_Planet_Owner() : nullptr;
      return Colony && Colony->Population ? Colony->Population->Get_Total() : 0;
    }
    case Piece_Ownerless: return 0;
    case Piece_Fighters:
    case Piece_Mines:
    case Piece_Satellites:
    case Piece_Drones:
      return Space_Object && Space_Object->Get_Units() ? Space_Object->Get_Units()->Get_Total_Quantity() : 0;
    default: return 1;
  }
}

// The number comes from a different source for each kind, such as the design id of a ship or the
// display number of a seeker weapon, so it can be read only together with Kind. A unit group shows
// its first unit, and an empty one gives 0.
uint16_t TCombat_Piece::Get_Picture_Id() const {
  switch (Kind) {
    case Piece_Ship: return Get_Design_Id();
    case Piece_Planet:
    case Piece_Ownerless: return Space_Object ? Space_Object->Get_Sector_Type_Index() : 0;
    case Piece_Seekers: {
      const TShip_Component* Weapon = Seeker_Weapon();
      return Weapon ? Weapon->Weapon->Display_Number : 0;
    }
    default: {
      const TUnit_List* Units = Space_Object ? Space_Object->Get_Units() : nullptr;
      return Units && Units->Count() > 0 ? Units->Get_Unit(1)->Get_Design_Id() : 0;
    }
  }
}

std::string TCombat_Piece::Get_Picture_File() const { return Space_Object ? Space_Object->Get_Picture_File() : ""; }

// ================================================================== TCombat_List

TCombat_List::TCombat_List() : Report(std::make_unique<TCombat_Message_Values>()) {}

TCombat_List::~TCombat_List() {
  if (Current_List == this) Current_List = nullptr;
}

void TCombat_List::Clear() { Pieces.clear(); }

// Load_System_Modifiers and Set_Empire_Order read the location stored here, so this call comes
// before them. It also changes the program-wide current system and sector and redraws the main
// window.
void TCombat_List::Set_Location(uint8_t System, uint8_t Sector) {
  Combat_System = System;
  Combat_Sector = Sector;
  // The player watches the combat where it happens.
  Current_System = System;
  Current_Sector = Sector;
  Main_Window::Draw_Frame();
}

// The new id is one above the highest present: pieces 1, 2 and 5 lead to 6. Gaps are not filled,
// but the highest number is used again once its piece is gone, so a stale reference to it could
// point at a newcomer.
uint16_t TCombat_List::Insert_Copy(const TCombat_Piece& Piece) {
  uint16_t Largest = 0;
  for (const auto& Present : Pieces) Largest = std::max(Largest, Present->Piece_Id);
  // The copy is bound to this list from the start because Reset asks the list for modifiers. Reset
  // also clears the targets and reload counts that Assign brought over.
  auto Copy = std::make_unique<TCombat_Piece>(this);
  Copy->Assign(Piece);
  Copy->Piece_Id = static_cast<uint16_t>(Largest + 1);
  Copy->Reset();
  Pieces.push_back(std::move(Copy));
  return static_cast<uint16_t>(Largest + 1);
}

uint16_t TCombat_List::Add_Piece(const TCombat_Piece& Piece) {
  // Insert_Copy alone leaves no trace in the report. It puts the new piece at the back of Pieces,
  // which is where the report entry below reads its name and hull.
  const uint16_t Id = Insert_Copy(Piece);
  if (Is_Empire_Number(Piece.Owner)) {
    const TCombat_Piece& Added = *Pieces.back();
    Report->Took_Part[Piece.Owner] = true;
    Report->Add_Piece(Piece.Owner, Added.Get_Name(), Added.Get_Hull_Code(), Added.Get_Hull_Id());
  }
  return Id;
}

TCombat_Piece* TCombat_List::Find_Piece(uint16_t Id) const {
  for (const auto& Piece : Pieces)
    if (Piece->Piece_Id == Id) return Piece.get();
  return nullptr;
}

// The piece is erased first and then forgotten by the rest. Seeker groups aimed at it leave
// through this same method, and since each such step has one piece less, the recursion ends. After
// the call a caller's pointers to those seeker groups are dead too, not only the one to piece Id.
void TCombat_List::Remove_Piece(uint16_t Id) {
  auto Found = std::find_if(Pieces.begin(), Pieces.end(), [Id](const auto& Piece) { return Piece->Piece_Id == Id; });
  if (Found != Pieces.end()) {
    // A formation without its leader has nobody to keep station on.
    const TCombat_Piece& Leaving = **Found;
    // Has to come before the erase, while Leaving still refers to a living piece.
    if (Leaving.Formation_Leader_Number != 0) Dissolve_Formation(*this, Leaving.Owner, Leaving.Formation_Leader_Number);
    Pieces.erase(Found);
  }
  Forget_Piece(Id);
}

void TCombat_List::Forget_Piece(uint16_t Id) {
  // Forgetting may remove seeker groups under the loop: walk the ids present
  // at the start and skip those already gone.
  std::vector<uint16_t> Ids;
  for (const auto& Piece : Pieces) Ids.push_back(Piece->Piece_Id);
  for (uint16_t Each : Ids)
    if (TCombat_Piece* Piece = Find_Piece(Each)) Piece->Forget_Piece(Id);
}

// The last match in list order wins when pieces share a cell. Seekers are passed over, so 0 means
// that no other kind of piece covers the cell.
uint16_t TCombat_List::Piece_At(int32_t CX, int32_t CY) const {
  uint16_t Result = 0;
  for (const auto& Piece : Pieces)
    if (Piece->Kind != Piece_Seekers && Piece->Occupies_Cell(CX, CY)) Result = Piece->Piece_Id;
  return Result;
}

void TCombat_List::Clear_Planned_Seeker_Damage() {
  for (const auto& Piece : Pieces) Piece->Planned_Seeker_Damage = 0;
}

// --- empires ---------------------------------------------------------------------------------

bool TCombat_List::Are_Hostile(uint8_t A, uint8_t B) const {
  // Comes first so that one owner's pieces are not hostile to each other, in a simulation or for
  // owner 0 either. After that only A's politics are asked, so swapping A and B can change the
  // answer. An owner not in play, or missing politics, counts as hostile.
  if (A == B) return false;
  if (Simulation || A == 0) return true;
  if (Is_Empire_In_Play(A) && Is_Empire_In_Play(B)) {
    const TEmpire* Empire = Empires().Get(A);
    return !Empire || !Empire->Politics || Empire->Politics->Is_Enemy(B);
  }
  return true;
}

// Lists the empires that still have pieces, each once and without owner 0. When an order is set it
// decides the sequence and also who can appear: an empire that joined after Set_Empire_Order is
// left out until the order is made again. Without one, the empires come in the order of their
// first piece.
void TCombat_List::Get_Empires(TbyteList& Out) const {
  Out.Clear();
  auto Present = [this](uint8_t Empire) {
    return std::any_of(Pieces.begin(), Pieces.end(), [Empire](const auto& Piece) { return Piece->Owner == Empire; });
  };
  if (Empire_Order.Count() > 0) {
    for (int32_t I = 1; I <= Empire_Order.Count(); ++I) {
      const uint8_t Empire = Empire_Order.Get(I);
      if (Empire != 0 && Out.Index_Of(Empire) < 0 && Present(Empire)) Out.Add(Empire);
    }
    return;
  }
  for (const auto& Piece : Pieces)
    if (Piece->Owner != 0 && Out.Index_Of(Piece->Owner) < 0) Out.Add(Piece->Owner);
}

// Empires with pieces from the combat sector itself go before those that arrived. An empire with
// both stands in both groups: local {3} and arrived {1, 3} give 3, 1, 3, of which Get_Empires
// keeps the first entry, so 3 and then 1.
void TCombat_List::Set_Empire_Order() {
  TbyteList Local, Arrived;
  for (const auto& Piece : Pieces) {
    if (Piece->Owner == 0) continue;
    const bool Stayed = Piece->Origin_System == Combat_System && Piece->Origin_Sector == Combat_Sector;
    TbyteList& Into = Stayed ? Local : Arrived;
    if (Into.Index_Of(Piece->Owner) >= 1) continue;
    // A random place, the end included, shuffles the group as it grows: with two empires in it the
    // place is 1, 2 or 3, and 3 appends.
    const int32_t Place = Random_Range(1, Into.Count() + 1);
    if (Place == Into.Count() + 1) Into.Add(Piece->Owner);
    else Into.Insert(static_cast<uint16_t>(Place), Piece->Owner);
  }
  Empire_Order.Clear();
  for (int32_t I = 1; I <= Local.Count(); ++I) Empire_Order.Add(Local.Get(I));
  for (int32_t I = 1; I <= Arrived.Count(); ++I) Empire_Order.Add(Arrived.Get(I));
}

// Other numbers are ignored here and answered with false by Is_Computer_Controlled; the test
// guards the array index in both.
void TCombat_List::Set_Computer_Control(uint8_t Empire, bool On) {
  if (Is_Empire_Number(Empire)) Computer_Control[Empire] = On;
}

void TCombat_List::Set_Computer_Control_All(bool On) {
  for (int32_t Empire = 1; Empire <= Max_Empires; ++Empire) Computer_Control[static_cast<size_t>(Empire)] = On;
}

bool TCombat_List::Is_Computer_Controlled(uint8_t Empire) const {
  return Is_Empire_Number(Empire) && Computer_Control[Empire];
}

bool TCombat_List::Is_Computer_Or_None(uint8_t Empire) const { return Empire == 0 || Is_Computer_Controlled(Empire); }

// Also true when the list holds no empires, since no side under human control was met.
bool TCombat_List::All_Computer_Controlled() const {
  TbyteList Present;
  Get_Empires(Present);
  for (int32_t I = 1; I <= Present.Count(); ++I)
    if (!Is_Computer_Controlled(Present.Get(I))) return false;
  return true;
}

// This and the next two getters give 0 for an owner that is not an empire number, so such pieces
// fight without modifiers.
int32_t TCombat_List::Get_To_Hit_Modifier(uint8_t Empire) const {
  return Is_Empire_Number(Empire) ? To_Hit_Modifier[Empire] : 0;
}
int32_t TCombat_List::Get_Damage_Modifier(uint8_t Empire) const {
  return Is_Empire_Number(Empire) ? Damage_Modifier[Empire] : 0;
}
int32_t TCombat_List::Get_Shield_Modifier(uint8_t Empire) const {
  return Is_Empire_Number(Empire) ? Shield_Modifier[Empire] : 0;
}

// In a simulation a side's number does not name a real empire, so each side is answered with the
// current player's. Code that needs a side's empire has to ask here and not Empires() directly.
TEmpire* TCombat_List::Get_Empire(uint8_t Empire) const {
  return Empires().Get(Simulation ? Current_Player : Empire);
}

std::string TCombat_List::Get_Empire_Name(uint8_t Empire) const {
  if (Simulation) return "Race " + std::to_string(Empire);
  const TEmpire* Found = Empires().Get(Empire);
  return Found ? Found->Get_Empire_Name() : "";
}

uint32_t TCombat_List::Get_Empire_Colour(uint8_t Empire) const {
  if (Simulation) return Group_Colour(Empire);
  const TEmpire* Found = Empires().Get(Empire);
  return Found ? Found->Color : 0;
}

void TCombat_List::Draw_Owner_Flag(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Empire, bool Large) const {
  Draw_Combat_Side_Flag(Canvas, X, Y, Empire, Large, Simulation);
}

void Draw_Combat_Side_Flag(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Empire, bool Large, bool Simulation) {
  if (Simulation)
    Draw_Group_Number(Canvas, X, Y, Empire, Large);
  else
    Draw_Empire_Flag(Canvas, X, Y, Empire, Large);
}

uint8_t TCombat_List::Get_Display_Player(uint8_t Empire) const { return Simulation ? Current_Player : Empire; }

// With several human sides the last one in the order of Get_Empires is returned; 0 means that none
// was found.
uint8_t TCombat_List::Get_Human_Participant() const {
  TbyteList Present;
  Get_Empires(Present);
  uint8_t Result = 0;
  for (int32_t I = 1; I <= Present.Count(); ++I) {
    const TEmpire* Empire = Get_Empire(Present.Get(I));
    if (Empire && !Empire->Computer_Controlled) Result = Present.Get(I);
  }
  return Result;
}

// Goes through Get_Empire, so in a simulation the planets of all sides use the current player's
// default.
const TStratagem* TCombat_List::Get_Planet_Stratagem(uint8_t Empire) const {
  const TEmpire* Found = Get_Empire(Empire);
  return Found && Found->Stratagems ? Found->Get_Default_Stratagem() : nullptr;
}

bool TCombat_List::Play_Sounds() const { return Machine_Options.Play_Sounds; }

// The effects of the sector are loaded in either case, but a simulation returns before the empire
// modifiers and keeps what the three arrays already hold. Max_Shields contains the values of the
// moment it was worked out, so pieces already in the list need a Recalculate afterwards.
void TCombat_List::Load_System_Modifiers() {
  Sensor_Interference = 0;
  Shield_Disruption = 0;
  TSystem* System = System_List().Get_System(Combat_System);
  if (System) Get_Sector_Combat_Effects(*System, Combat_Sector, Sensor_Interference, Shield_Disruption);
  if (Simulation) return;
  TCombat_Modifiers Modifiers;
  if (System) Get_Empire_Combat_Modifiers(*System, Modifiers);
  for (size_t Empire = 1; Empire <= Max_Empires; ++Empire) {
    To_Hit_Modifier[Empire] = Modifiers.Combat[Empire];
    Damage_Modifier[Empire] = Modifiers.Damage[Empire];
    Shield_Modifier[Empire] = Modifiers.Shield[Empire];
  }
}

// Depends on the pieces in the list at this moment, so hit figures built on it are renewed only by
// the next Recalculate. An empire without objects here gives 0.
int32_t TCombat_List::Get_Best_Experience(uint8_t Empire) const {
  int32_t Best = 0;
  for (const auto& Piece : Pieces)
    if (Piece->Owner == Empire && Piece->Space_Object)
      Best = std::max(Best, static_cast<int32_t>(Round_To_Int(Piece->Space_Object->Get_Experience())));
  return Best;
}

// --- geometry ------------------------------------------------------------------------------------

int32_t TCombat_List::Clamp_X(int32_t Value) { return std::clamp(Value, 0, Combat_Board_Width - 1); }
int32_t TCombat_List::Clamp_Y(int32_t Value) { return std::clamp(Value, 0, Combat_Board_Height - 1); }

// The grid is indexed by column and then row. Cells beyond the edge are skipped, which keeps the
// index inside the array.
void TCombat_List::Mark_Occupied(TOccupancy_Grid& Grid, const TCombat_Piece& Piece) {
  for (int32_t CX = Piece.X; CX < Piece.X + Piece.Get_Width(); ++CX)
    for (int32_t CY = Piece.Y; CY < Piece.Y + Piece.Get_Height(); ++CY)
      if (Is_On_Board(CX, CY)) Grid[static_cast<size_t>(CX)][static_cast<size_t>(CY)] = true;
}

void TCombat_List::Build_Occupancy(TOccupancy_Grid& Grid) const {
  // Begins with an empty grid, so a caller may pass one it has not filled. Seekers are not marked:
  // they block no cell and may share one with another piece.
  for (auto& Column : Grid) Column.fill(false);
  for (const auto& Piece : Pieces)
    if (Piece->Kind != Piece_Seekers) Mark_Occupied(Grid, *Piece);
}

bool TCombat_List::Is_Area_Occupied(int32_t AX, int32_t AY, int32_t Width, int32_t Height,
                                    const TOccupancy_Grid& Grid) {
  // Only the upper left cell has to be on the board; other cells past the edge are passed over and
  // do not make the area occupied.
  if (!Is_On_Board(AX, AY)) return true;
  for (int32_t CX = AX; CX < AX + Width; ++CX)
    for (int32_t CY = AY; CY < AY + Height; ++CY)
      if (Is_On_Board(CX, CY) && Grid[static_cast<size_t>(CX)][static_cast<size_t>(CY)]) return true;
  return false;
}

// Builds a whole grid for a single answer. Code that tests many places should build one grid and
// use Is_Area_Occupied, as Nearest_Free_Cell_Beside does.
bool TCombat_List::Is_Area_Occupied_Now(int32_t AX, int32_t AY, int32_t Width, int32_t Height) const {
  TOccupancy_Grid Grid;
  Build_Occupancy(Grid);
  return Is_Area_Occupied(AX, AY, Width, Height, Grid);
}

// Only the ring of cells around the area counts, corners included, and ring cells off the board
// count as blocked: a 1 by 1 area at (0, 0) is surrounded once (1, 0), (0, 1) and (1, 1) are
// taken. An area that starts off the board gives false.
bool TCombat_List::Is_Area_Surrounded(int32_t AX, int32_t AY, int32_t Width, int32_t Height,
                                      const TOccupancy_Grid& Grid) {
  if (!Is_On_Board(AX, AY)) return false;
  for (int32_t CX = AX - 1; CX <= AX + Width; ++CX)
    for (int32_t CY = AY - 1; CY <= AY + Height; ++CY) {
      const bool Ring = CX == AX - 1 || CX == AX + Width || CY == AY - 1 || CY == AY + Height;
      if (Ring && Is_On_Board(CX, CY) && !Grid[static_cast<size_t>(CX)][static_cast<size_t>(CY)]) return false;
    }
  return true;
}
