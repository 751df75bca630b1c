/*
 * Works out the next step of a computer-controlled empire in combat: which of its pieces launches
 * units or moves, and to which cell. Choose_Computer_Action walks the pieces, launches from each
 * one and plans the first that can still move. Planning adds up boards of numbers, one value per
 * cell, for the damage the piece could do from there, the damage it could take there, and the
 * friends and enemies standing there. TDestination_Chooser then reads these boards by the piece's
 * movement type. Target choice has to come before the attack board, and the boards and the
 * occupancy grid before the cell search. Pieces are looked up again by id after calls that may
 * change the list.
 */
#include "combat/CombatMovement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "combat/CmbtList.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatPlacement.h"
#include "combat/CombatStrategies.h"
#include "combat/CombatTargeting.h"
#include "empires/PlanetOwner.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/UnitList.h"

namespace {

constexpr int32_t Cargo_Kind_Troops = 2;
constexpr int32_t Threat_Search_Radius = 10;
// Start values of the weapons-range search: "nothing found yet".
constexpr int32_t No_Low = 9999;
constexpr int32_t No_High = -9999;

// A negative coordinate would become a huge index, so callers must clamp or test first.
size_t Ux(int32_t X) { return static_cast<size_t>(X); }

void Clear_Map(TCombat_Map& Map) {
  for (auto& Column : Map) Column.fill(0);
}

// Column first, then row. No range is checked here.
int32_t& At(TCombat_Map& Map, int32_t X, int32_t Y) { return Map[Ux(X)][Ux(Y)]; }
int32_t At(const TCombat_Map& Map, int32_t X, int32_t Y) { return Map[Ux(X)][Ux(Y)]; }

// An equal later candidate takes over only on a draw of 0, so ties vary without every later cell
// displacing the one already found.
bool Random_Tie() { return Random(10) == 0; }

// Any missing link from piece to object, cargo or unit list counts as carrying no troops.
bool Carries_Troops(const TCombat_Piece& Piece) {
  TSpace_Object* Object = Piece.Get_Object();
  const TCargo* Cargo = Object ? Object->Get_Cargo() : nullptr;
  const TUnit_List* Units = Cargo ? Cargo->Get_Units() : nullptr;
  return Units && Units->Get_Quantity_Of_Kind(Cargo_Kind_Troops) > 0;
}

// A piece without a stratagem falls back to keeping away from enemies. With one, the result is the
// type adjusted for this piece, so callers must not read the stratagem's movement directly.
uint8_t Movement_Type_Of(const TCombat_Piece& Piece) {
  const TStratagem* Stratagem = Piece.Get_Stratagem();
  return Stratagem ? Effective_Movement_Type(Stratagem->Get_Movement(), Piece) : Move_Type_Dont_Get_Hurt;
}

int32_t Boarding_Attack_Of(const TCombat_Piece& Piece) {
  const TSpace_Object* Object = Piece.Get_Object();
  return Object ? Object->Get_Boarding_Attack() : 0;
}

// The owner test stands before Are_Hostile, so a piece of the same empire is excluded whatever the
// list answers.
bool Is_Hostile_Ship(const TCombat_List& List, const TCombat_Piece& Other, uint8_t Empire) {
  return Other.Kind == Piece_Ship && Other.Owner != Empire && List.Are_Hostile(Other.Owner, Empire);
}

// The hostile ship with the highest hull number that passes the test, the
// nearest of those; the first found wins ties.
template <typename Test>
uint16_t Biggest_Nearest_Ship(const TCombat_List& List, const TCombat_Piece& Piece, Test Passes) {
  // 0 remains the answer when no ship passes. Hull goes before distance: of hull 5 at distance 3,
  // hull 7 at distance 12 and hull 7 at distance 9, the last is returned.
  uint16_t Best = 0;
  int32_t Best_Hull = -1, Best_Distance = 0;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Other = *List.Get_Piece(I);
    if (!Is_Hostile_Ship(List, Other, Piece.Owner) || !Passes(Other)) continue;
    const int32_t Hull = Other.Get_Hull_Id();
    const int32_t Distance = TCombat_List::Distance(Piece.X, Piece.Y, Other.X, Other.Y);
    if (Hull > Best_Hull || (Hull == Best_Hull && Distance < Best_Distance)) {
      Best = Other.Piece_Id;
      Best_Hull = Hull;
      Best_Distance = Distance;
    }
  }
  return Best;
}

// The default is the first inner cell, so a search that finds no cell at all still returns one on
// the board.
struct TCell {
  int32_t X = 1, Y = 1;
};

// Everything one planning call works with; made once per call, not per map,
// and only for a call that plans a piece. The maps that are summed into
// start empty; the others are filled whole before they are read (Threat is
// the caller's copy, Scratch is cleared by its one user, Occupied is built),
// so clearing them would only cost time.
struct TPlanning {
  TCombat_List* List = nullptr;
  uint8_t Empire = 0;
  TCombat_Map Attack{};
  TCombat_Map Threat;  // the seeker-aware copy
  TCombat_Map Own{};
  TCombat_Map Hostile{};
  TCombat_Map Scratch;
  TOccupancy_Grid Occupied;
};

// Fills the attack map; returns the target Choose_Target picked and, in
// Weapon_Target, the target of the last ready weapon met.
uint16_t Build_Attack_Map(TPlanning& Plan, uint16_t Piece_Id, uint16_t& Weapon_Target) {
  // Sums, for every cell, the damage the piece's weapons would do to their targets if it stood
  // there.
  uint16_t Chosen = 0;
  Weapon_Target = 0;
  Choose_Target(Plan.Empire, Piece_Id, Empire_Has_Troop_Droppers(Plan.Empire), false, false, Chosen);
  // Fetched after Choose_Target, so that the pointer reflects the list as that call left it.
  const TCombat_Piece* Piece = Plan.List->Find_Piece(Piece_Id);
  if (!Piece) return Chosen;
  const bool Small_Attacker = Piece->Kind == Piece_Fighters || Piece->Kind == Piece_Satellites;
  bool Added = false;
  // The first pass takes the ordinary weapons. Point defense gets the second pass, and only if no
  // ordinary weapon counted, so it steers a piece that has nothing else to fire.
  for (int32_t Pass = 1; Pass <= 2 && !(Pass == 2 && Added); ++Pass) {
    for (int32_t N = 1; N <= Piece->Get_Mount_Count(); ++N) {
      const TShip_Component* Component = Piece->Get_Weapon_Component(N);
      if (!Component || !Component->Weapon || Piece->Is_Weapon_Destroyed(N) || !Piece->Is_Weapon_Ready(N)) continue;
      const bool Point_Defense = Component->Weapon_Type == Weapon_Type_Point_Defense;
      if (Point_Defense != (Pass == 2)) continue;
      const TCombat_Piece* Target = Plan.List->Find_Piece(Piece->Get_Weapon_Target(N));
      if (!Target) continue;
      // Set before the mask and damage tests, so a weapon that adds nothing to the map can still
      // name the target that Point_Blank closes in on.
      Weapon_Target = Target->Piece_Id;
      if (!Target->Can_Be_Hit_By_Mask(Component->Weapon->Get_Target_Mask())) continue;
      const double Weight = Damage_Type_Weight(Component->Weapon->Damage_Type);
      // Skipping here leaves Added false, so weapons that only move their target do not keep point
      // defense out of the second pass.
      if (Weight == 0.0) continue;
      // When a ship's shields are no higher than what it regenerates, its emissive armor becomes
      // the threshold below which a hit counts as nothing. Fighter and satellite attackers are
      // reckoned without it.
      const bool Soaks =
          Target->Kind == Piece_Ship && Target->Shield_Regeneration >= Target->Shields && !Small_Attacker;
      // The reach is centred on the target, not on the attacker: distance is the same both ways,
      // so the value in a cell is the damage done by firing from that cell.
      Add_Weapon_Reach(Plan.Attack, Target->X, Target->Y, Component, Piece->Get_Weapon_Enhancement(N), 0, 0, Weight,
                       0, Soaks ? Target->Emissive_Armor : 0);
      Added = true;
    }
  }
  // A piece without mounts has no weapon target of its own, so the chosen target takes that place
  // for the movement rules.
  if (Piece->Get_Mount_Count() == 0) Weapon_Target = Chosen;
  return Chosen;
}

// Own also counts the piece being planned, so its present cell is never 0 there.
void Build_Presence_Maps(TPlanning& Plan, const TCombat_Piece& Piece) {
  for (int32_t I = 1; I <= Plan.List->Count(); ++I) {
    const TCombat_Piece& Other = *Plan.List->Get_Piece(I);
    if (Other.Owner == Plan.Empire) ++At(Plan.Own, Other.X, Other.Y);
    else if (Plan.List->Are_Hostile(Other.Owner, Plan.Empire)) ++At(Plan.Hostile, Other.X, Other.Y);
    // Build_Threat_Map gives seekers no weapon reach, because one is a danger only to its target.
    // Those aimed at this piece are added here, which ties the threat copy to this one piece.
    if (Other.Kind == Piece_Seekers && Other.Owner != Plan.Empire && Other.Target_Id == Piece.Piece_Id) {
      const TShip_Component* Weapon = Ship_Components.Find(Other.Seeker_Component);
      if (Weapon && Weapon->Weapon) Add_Weapon_Reach(Plan.Threat, Other.X, Other.Y, Weapon, 0, 0, 0, 1.0, 0, 0);
    }
  }
}

// Turns a movement type into a destination cell. A strategy that lacks its target hands over to
// another, and these chains end in Dont_Get_Hurt or Weapons_Range_Cell, which call no further
// strategy. Board_Target and Ram_Target are filled by Board and Ram and should be read after
// Choose. The object keeps references to the plan and the piece, so both must outlive it.
class TDestination_Chooser {
public:
  // Inside the initialisers the names mean the parameters: ids come in, pointers are stored. An id
  // that matches no piece gives null, which the strategies test for.
  TDestination_Chooser(TPlanning& Plan, TCombat_Piece& Piece, uint16_t Chosen, uint16_t Weapon_Target)
      : Plan(Plan), Piece(Piece), Chosen(Plan.List->Find_Piece(Chosen)),
        Weapon_Target(Plan.List->Find_Piece(Weapon_Target)) {}

  TCell Choose(uint8_t Type) {
    switch (Type) {
      case Move_Type_Drop_Troops: return Drop_Troops();
      case Move_Type_Maximum_Range: return Maximum_Range();
      case Move_Type_Optimal_Range:
        // A ship with no usable weapon has no optimal range to keep, so it closes in as a rammer.
        if (Piece.Kind == Piece_Ship && Piece.Count_Usable_Weapons(false, false) == 0) return Ram();
        return Weapons_Range_Cell(Move_Type_Optimal_Range);
      case Move_Type_Short_Range: return Weapons_Range_Cell(Move_Type_Short_Range);
      case Move_Type_Point_Blank: return Point_Blank();
      case Move_Type_Board: return Board();
      case Move_Type_Ram: return Ram();
      default: return Dont_Get_Hurt();
    }
  }

  uint16_t Board_Target = 0;
  uint16_t Ram_Target = 0;

private:
  TCell Stay() const { return {Piece.X, Piece.Y}; }
  bool Free(int32_t X, int32_t Y) const { return !Plan.Occupied[Ux(X)][Ux(Y)]; }
  int32_t Self_Distance(int32_t X, int32_t Y) const { return TCombat_List::Distance(Piece.X, Piece.Y, X, Y); }
  // Needs Chosen to be set; the callers test it first.
  int32_t Target_Distance(int32_t X, int32_t Y) const { return TCombat_List::Distance(Chosen->X, Chosen->Y, X, Y); }
  // The cell starts as the piece's own, so the piece stays where it is if no other cell is
  // written.
  TCell Beside(const TCombat_Piece& Other) const {
    TCell Cell = Stay();
    Piece.Cell_Beside_Piece(Other.Piece_Id, Cell.X, Cell.Y);
    return Cell;
  }

  // Away from enemies (weighted more) and from friends, within this turn's
  // reach.
  TCell Dont_Get_Hurt() {
    const int32_t Reach = Piece.Movement_Left;
    const int32_t Left = std::max(Piece.X - Reach, 0), Right = std::min(Piece.X + Reach, Combat_Board_Width - 1);
    const int32_t Top = std::max(Piece.Y - Reach, 0), Bottom = std::min(Piece.Y + Reach, Combat_Board_Height - 1);
    TCombat_Map& Value = Plan.Scratch;
    Clear_Map(Value);
    // Adds distance times weight to each cell within reach, so high values lie far from the crowd.
    // For a cell 3 across and 4 down from one enemy the distance is 5 and the gain 50; from one
    // friend it is 15.
    auto Spread = [&](int32_t PX, int32_t PY, int32_t Weight) {
      for (int32_t X = Left; X <= Right; ++X)
        for (int32_t Y = Top; Y <= Bottom; ++Y) {
          const double Distance = std::sqrt(static_cast<double>((X - PX) * (X - PX) + (Y - PY) * (Y - PY)));
          At(Value, X, Y) += static_cast<int32_t>(Distance * Weight);
        }
    };
    for (int32_t X = 0; X < Combat_Board_Width; ++X)
      for (int32_t Y = 0; Y < Combat_Board_Height; ++Y) {
        if (At(Plan.Hostile, X, Y) > 0) {
          Spread(X, Y, At(Plan.Hostile, X, Y) * 10);
          At(Value, X, Y) = 0;
        } else if (At(Plan.Own, X, Y) > 0) {
          Spread(X, Y, At(Plan.Own, X, Y) * 3);
        }
      }
    // The piece's own square spreads too. Alone with 2 movement left, it finds the diagonal
    // corners best (2.83 * 3, cut to 8) and takes the first one scanned, since an equal value does
    // not replace an earlier one.
    TCell Best = Stay();
    int32_t Best_Value = 0;
    for (int32_t X = Left; X <= Right; ++X)
      for (int32_t Y = Top; Y <= Bottom; ++Y)
        if (At(Value, X, Y) > Best_Value) {
          Best_Value = At(Value, X, Y);
          Best = {X, Y};
        }
    return Best;
  }

  TCell Drop_Troops() {
    Leave_Formation(Piece);
    if (!Carries_Troops(Piece)) return Dont_Get_Hurt();
    // Strength of the empire's pieces that can still shoot and fight at some range. It decides
    // below whether an armed planet can be left to them first.
    double Strength = 0.0;
    const TCombat_Piece* Ordered = nullptr;
    const TCombat_Piece* Most_People = nullptr;
    int32_t Most = 0;
    TOrders_List* Orders = Piece.Get_Object() ? Piece.Get_Object()->Get_Orders() : nullptr;
    for (int32_t I = 1; I <= Plan.List->Count(); ++I) {
      const TCombat_Piece& Other = *Plan.List->Get_Piece(I);
      if (Other.Owner == Plan.Empire) {
        const uint8_t Type = Movement_Type_Of(Other);
        // The range test relies on the numeric order of the movement types: the ones fought at a
        // distance must lie between Maximum_Range and Point_Blank.
        if (Other.Count_Usable_Weapons(true, true) > 0 && Type >= Move_Type_Maximum_Range &&
            Type <= Move_Type_Point_Blank)
          Strength += Other.Calc_Strength();
        continue;
      }
      if (Other.Kind != Piece_Planet || !Plan.List->Are_Hostile(Other.Owner, Plan.Empire)) continue;
      const uint16_t Object_Id = Other.Get_Object_Id();
      if (Orders)
        for (int32_t N = 1; N <= Orders->Count(); ++N) {
          const TOrder* Order = Orders->Get_Order(static_cast<uint16_t>(N));
          const bool Attacks = Order->Op == Order_Attack || Order->Op == Order_Seek_After ||
                               Order->Op == Order_Minister_Seek_After;
          // The planet named in an attack or seek order is preferred to the most populous one. The
          // test for 0 keeps an order without a target from matching a piece that has no object
          // id.
          if (Attacks && Order->Param_Word == Object_Id && Object_Id != 0) Ordered = &Other;
        }
      TPlanet_Owner* Colony = Other.Get_Object() ? Other.Get_Object()->Get_Planet_Owner() : nullptr;
      const int32_t People = Colony && Colony->Population ? Colony->Population->Get_Total() : 0;
      // Planets with no people are not picked here, though an order can still name one. Of equal
      // populations the first in the list stays.
      if (People > Most) {
        Most = People;
        Most_People = &Other;
      }
    }
    const TCombat_Piece* Planet = Ordered ? Ordered : Most_People;
    // While the planet can still shoot and friends are there to fight it, the transports hold
    // back. Once its weapons are gone, or no such friend is left, they go in.
    if (Planet && Planet->Count_Usable_Weapons(true, true) > 0 && Strength > 0.0) Planet = nullptr;
    return Planet ? Beside(*Planet) : Dont_Get_Hurt();
  }

  TCell Maximum_Range() {
    if (!Chosen) return Is_Threat_Near(Piece, Plan.Threat) ? Stay() : Dont_Get_Hurt();
    const int32_t Here = At(Plan.Attack, Piece.X, Piece.Y);
    // Ready weapons but no damage possible from here: move to a firing cell as far from the target
    // as can be found. If the piece can already hit, or has nothing ready, it goes on to keeping
    // its distance.
    if (Piece.Count_Ready_Weapons() > 0 && Here == 0) {
      bool Reachable_Found = false, Any_Found = false;
      TCell Reachable, Any;
      int32_t Reachable_Far = 0, Any_Far = 0, Any_Near_Self = 0;
      for_each_inner_cell([&](int32_t X, int32_t Y) {
        if (!Free(X, Y) || At(Plan.Attack, X, Y) <= 0) return;
        const int32_t Far = Target_Distance(X, Y), Self = Self_Distance(X, Y);
        // Two searches run side by side. Cells within this turn's movement are preferred; Any
        // remembers the farthest firing cell on the whole inner board, nearest to the piece on a
        // tie, as a goal for several turns.
        if (Self <= Piece.Movement_Left && (!Reachable_Found || Far > Reachable_Far)) {
          Reachable_Found = true;
          Reachable = {X, Y};
          Reachable_Far = Far;
        }
        bool Take = !Any_Found || Far > Any_Far || (Far == Any_Far && Self < Any_Near_Self);
        if (!Take && Far == Any_Far && Self == Any_Near_Self) Take = Random_Range(1, 100) > 50;
        if (Take) {
          Any_Found = true;
          Any = {X, Y};
          Any_Far = Far;
          Any_Near_Self = Self;
        }
      });
      if (Reachable_Found) return Reachable;
      if (Any_Found) return Any;
      return Weapons_Range_Cell(Move_Type_Maximum_Range);
    }
    // Keep just outside what the target can reach next turn.
    const int32_t Target_Reach = Chosen->Get_Max_Range() + Chosen->Max_Movement + 2;
    // Only cells at exactly Target_Reach qualify: a target with range 6 and movement 5 gives 6 + 5
    // + 2 = 13. Among those reachable this turn the least threatened wins; otherwise the piece
    // heads for the nearest.
    bool Safe_Found = false, Near_Found = false;
    TCell Safe, Near;
    int32_t Safe_Threat = 0, Near_Self = 0;
    for_each_inner_cell([&](int32_t X, int32_t Y) {
      if (!Free(X, Y) || Target_Distance(X, Y) != Target_Reach) return;
      const int32_t Self = Self_Distance(X, Y);
      if (Self <= Piece.Movement_Left && (!Safe_Found || At(Plan.Threat, X, Y) < Safe_Threat)) {
        Safe_Found = true;
        Safe = {X, Y};
        Safe_Threat = At(Plan.Threat, X, Y);
      }
      if (!Near_Found || Self < Near_Self) {
        Near_Found = true;
        Near = {X, Y};
        Near_Self = Self;
      }
    });
    if (Safe_Found) return Safe;
    if (Near_Found) return Near;
    return Dont_Get_Hurt();
  }

  // The target of a ready weapon goes before the chosen one, as that is what the piece can fire
  // at.
  TCell Point_Blank() {
    if (Weapon_Target) return Beside(*Weapon_Target);
    if (Chosen) return Beside(*Chosen);
    return Weapons_Range_Cell(Move_Type_Optimal_Range);
  }

  TCell Board() {
    Leave_Formation(Piece);
    // Without boarding strength Board_Target stays 0, so the lookup below normally fails and the
    // piece fights at range or keeps away.
    if (Boarding_Attack_Of(Piece) > 0) Board_Target = Find_Boarding_Target(*Plan.List, Piece);
    if (const TCombat_Piece* Target = Plan.List->Find_Piece(Board_Target)) {
      if (Piece.Is_Adjacent_To_Piece(Target)) return Stay();
      return Beside(*Target);
    }
    Board_Target = 0;
    if (Chosen || Weapon_Target) return Weapons_Range_Cell(Move_Type_Optimal_Range);
    return Dont_Get_Hurt();
  }

  TCell Ram() {
    Leave_Formation(Piece);
    // Worked out before the ram target is known: it is the answer when there is none, and
    // otherwise the starting value for the search beside the target.
    TCell Cell = Chosen ? Point_Blank() : Dont_Get_Hurt();
    Ram_Target = Find_Ram_Target(*Plan.List, Piece);
    const TCombat_Piece* Target = Plan.List->Find_Piece(Ram_Target);
    if (!Target) {
      Ram_Target = 0;
      return Cell;
    }
    if (Piece.Is_Adjacent_To_Piece(Target)) return Stay();
    Piece.Nearest_Free_Cell_Beside(Ram_Target, Cell.X, Cell.Y);
    return Cell;
  }

  // The inner board: the weapons-range searches never pick the outer frame.
  template <typename Visit> static void for_each_inner_cell(Visit V) {
    // Cells are visited column by column, which settles which one counts as first wherever ties
    // keep the earlier cell.
    for (int32_t X = 1; X <= Combat_Board_Width - 2; ++X)
      for (int32_t Y = 1; Y <= Combat_Board_Height - 2; ++Y) V(X, Y);
  }

  TCell Weapons_Range_Cell(uint8_t Type) {
    // A: safest cell in reach of the attack; B: safest free cell, nearest
    // the piece; C: strongest attack; D: best threat-to-attack ratio nearest
    // the target; F: strongest attack without threat, nearest the target.
    TCell A, B, C, D, F;
    // The first sweep finds A, B and C along with the best ratio and the strongest threat-free
    // attack. D and F need a second sweep, because they are matched against these two figures,
    // which are final only when the whole board has been seen.
    int32_t Ratio_Min = No_Low, W_Safe = No_High;
    int32_t A_Threat = No_Low, A_Own = INT32_MAX;
    int32_t B_Threat = INT32_MAX, B_Self = INT32_MAX;
    int32_t C_Attack = No_High, C_Threat = INT32_MAX, C_Own = INT32_MAX;
    bool Any_Attack = false, Any_Safe_Attack = false;
    // Threat per point of attack in thousandths, so that cells compare as whole numbers: threat 5
    // against attack 20 gives 250. The attack must be above 0, which both sweeps check before
    // calling.
    auto Ratio = [](int32_t T, int32_t W) {
      return static_cast<int32_t>(std::trunc(static_cast<double>(T) / W * 1000));
    };
    for_each_inner_cell([&](int32_t X, int32_t Y) {
      if (!Free(X, Y)) return;
      const int32_t W = At(Plan.Attack, X, Y), T = At(Plan.Threat, X, Y), O = At(Plan.Own, X, Y);
      if (W > 0) {
        Any_Attack = true;
        Ratio_Min = std::min(Ratio_Min, Ratio(T, W));
        if (T == 0) {
          Any_Safe_Attack = true;
          W_Safe = std::max(W_Safe, W);
        }
        // Least threat first, then fewest friends on the cell, then the random tie.
        if (T < A_Threat || (T == A_Threat && (O < A_Own || (O == A_Own && Random_Tie())))) {
          A = {X, Y};
          A_Threat = T;
          A_Own = O;
        }
      }
      const int32_t Self = Self_Distance(X, Y);
      // Cells the weapons cannot use count as well, so B exists whenever any inner cell is free.
      if (T < B_Threat || (T == B_Threat && (Self < B_Self || (Self == B_Self && Random_Tie())))) {
        B = {X, Y};
        B_Threat = T;
        B_Self = Self;
      }
      if (W > 0 && (W > C_Attack ||
                    (W == C_Attack &&
                     (T < C_Threat || (T == C_Threat && (O < C_Own || (O == C_Own && Random_Tie()))))))) {
        C = {X, Y};
        C_Attack = W;
        C_Threat = T;
        C_Own = O;
      }
    });
    // D and F are measured by distance to the chosen target, so without one this sweep is left
    // out. Cells holding a friend are passed over here, while A and C merely rank them lower.
    if (Chosen) {
      int32_t D_Distance = No_Low, F_Distance = No_Low;
      for_each_inner_cell([&](int32_t X, int32_t Y) {
        const int32_t W = At(Plan.Attack, X, Y), T = At(Plan.Threat, X, Y);
        if (!Free(X, Y) || W <= 0 || At(Plan.Own, X, Y) != 0) return;
        const int32_t Distance = Target_Distance(X, Y);
        if (Ratio(T, W) == Ratio_Min && (Distance < D_Distance || (Distance == D_Distance && Random_Tie()))) {
          D = {X, Y};
          D_Distance = Distance;
        }
        if (T == 0 && W == W_Safe && (Distance < F_Distance || (Distance == F_Distance && Random_Tie()))) {
          F = {X, Y};
          F_Distance = Distance;
        }
      });
    }
    // Suppose a target is chosen and two cells are free: attack 30 with threat 0, and attack 50
    // with threat 10. Maximum range takes the first as A, short range the second as C, and optimal
    // range the first as F. Without the first cell, optimal range takes the second as D, at ratio
    // 200.
    if (Type == Move_Type_Maximum_Range && A_Threat < No_Low) return A;
    if (Type == Move_Type_Short_Range && Any_Attack) return C;
    if (Any_Safe_Attack) return F;
    // Ratios of 9999 and more do not lower Ratio_Min: threat 100 against attack 10 gives 10000. If
    // no cell does better, the strongest attack decides.
    if (Ratio_Min < No_Low) return D;
    if (Any_Attack) return C;
    if (!Chosen && Is_Threat_Near(Piece, Plan.Threat)) return Stay();
    return B;
  }

  TPlanning& Plan;
  TCombat_Piece& Piece;
  const TCombat_Piece* Chosen;
  const TCombat_Piece* Weapon_Target;
};

// Fighters then drones, by the stratagem's group sizes (below 1: all).
void Launch_Units(TCombat_Piece& Piece, TComputer_Action& Result) {
  const TStratagem* Stratagem = Piece.Get_Stratagem();
  const uint16_t Id = Piece.Piece_Id;
  if (Carries_Fighters(Piece)) {
    // No stratagem gives size 0, which launches everything. The flags in Result are only ever
    // raised, so a launch of fighters stays reported whatever the drones do.
    const int32_t Size = Stratagem ? Stratagem->Get_Fighter_Group_Size() : 0;
    if (Size < 1 ? Launch_All_Fighters(Piece) : Launch_Fighters(Piece, Size)) Result.Fighters_Launched = true;
  }
  // Launching adds pieces to the list: the carrier is looked up again.
  TCombat_Piece* Again = Current_Combat_List()->Find_Piece(Id);
  if (Again && Carries_Drones(*Again)) {
    const int32_t Size = Stratagem ? Stratagem->Get_Drones_Per_Target() : 0;
    if (Size < 1 ? Launch_All_Drones(*Again) : Launch_Drones(*Again, Size)) Result.Drones_Launched = true;
  }
}

// Piece_Id must be in the list, as the first lookup is used untested. The maps must be fresh,
// since the builders add to what they find.
void Plan_Piece(TPlanning& Plan, uint16_t Piece_Id, TComputer_Action& Result) {
  TCombat_List& List = *Plan.List;
  TCombat_Piece* Piece = List.Find_Piece(Piece_Id);
  // A drone group whose target has left the board chooses a new one before its movement is worked
  // out.
  if (Piece->Kind == Piece_Drones && !List.Find_Piece(Piece->Target_Id)) Choose_Drone_Target(*Piece);
  Piece = List.Find_Piece(Piece_Id);
  if (!Piece) return;

  const TStratagem* Stratagem = Piece->Get_Stratagem();
  const uint8_t Type = Movement_Type_Of(*Piece);
  const bool In_Formation = Piece->Formation_Leader_Number != 0 || Piece->Formation_Number != 0;
  // These movement types lead the piece on a course of its own, which it could not follow while
  // holding a place in a formation. The stratagem can also ask for the break by target class.
  const bool Breaks = Type == Move_Type_Dont_Get_Hurt || Type == Move_Type_Drop_Troops || Type == Move_Type_Board ||
                      Type == Move_Type_Ram || (Stratagem && Stratagem->Get_Flag(Piece->Target_Class));
  if (In_Formation && Breaks) Leave_Formation(*Piece);

  int32_t FX = 0, FY = 0;
  // A piece still in formation takes its place there and needs no maps. If no cell can be given,
  // it is planned like a single piece.
  if (Piece->Formation_Number != 0 && Get_Formation_Cell(List, *Piece, FX, FY)) {
    Result.Dest_X = static_cast<uint8_t>(FX);
    Result.Dest_Y = static_cast<uint8_t>(FY);
    return;
  }

  uint16_t Weapon_Target = 0;
  const uint16_t Chosen = Build_Attack_Map(Plan, Piece_Id, Weapon_Target);
  Piece = List.Find_Piece(Piece_Id);
  if (!Piece) return;
  List.Build_Occupancy(Plan.Occupied);
  // A boxed-in piece gets no destination, but Result already names it. A formation it leads is
  // dissolved, so the others are not bound to a piece that cannot move.
  if (TCombat_List::Is_Area_Surrounded(Piece->X, Piece->Y, Piece->Get_Width(), Piece->Get_Height(), Plan.Occupied)) {
    if (Piece->Formation_Leader_Number != 0) Dissolve_Formation(List, Piece->Owner, Piece->Formation_Leader_Number);
    return;
  }

  Build_Presence_Maps(Plan, *Piece);
  TDestination_Chooser Chooser(Plan, *Piece, Chosen, Weapon_Target);
  const TCell Cell = Chooser.Choose(Type);
  // Destinations are stored in a byte, so board coordinates must stay within 0 to 255.
  Result.Dest_X = static_cast<uint8_t>(Cell.X);
  Result.Dest_Y = static_cast<uint8_t>(Cell.Y);
  // Reports the movement type, not success: it is set even when no planet was suitable and the
  // cell only leads away from danger.
  Result.Drop_Troops = Type == Move_Type_Drop_Troops;
  if (Type == Move_Type_Board) Result.Board_Target = Chooser.Board_Target;
  if (Type == Move_Type_Ram) Result.Ram_Target = Chooser.Ram_Target;
}

}  // namespace

// ================================================================== reach

void Add_Weapon_Reach(TCombat_Map& Map, int32_t PX, int32_t PY, const TShip_Component* Component,
                      uint16_t Enhancement, int32_t Damage, int32_t Range, double Factor, int32_t Movement,
                      int32_t Threshold) {
  // Adds the damage ring by ring, each ring a square outline at one distance around the centre.
  // With a component, its own range and damage count and the Damage and Range arguments are
  // ignored; without one, those two describe a flat attack.
  if (!Is_On_Board(PX, PY)) return;
  const uint8_t Mount = static_cast<uint8_t>(Enhancement);
  auto Value_At = [&](int32_t G) -> int32_t {
    double At_Range = 0.0;
    if (G >= 1 && G <= TWeapon_Properties::Max_Range)
      At_Range = Component ? Component->Get_Damage_At_Range(G, Mount) : Damage;
    // The factor is applied before the threshold: damage 50 at factor 0.2 is 10, which a threshold
    // of 20 turns into 0. Ranges outside 1 to Max_Range give 0 damage.
    const int64_t Value = Round_To_Int(At_Range * Factor);
    if (Value < Threshold) return 0;
    return static_cast<int32_t>(std::min<int64_t>(Value, INT32_MAX));
  };
  int32_t Reach = (Component ? Component->Get_Max_Range(Mount) : Range) + Movement;
  Reach = std::max(Reach, 0);
  // The centre belongs to no ring and is counted as range 1.
  At(Map, PX, PY) += Value_At(1);
  for (int32_t I = 1; I <= Reach; ++I) {
    // A mover closes in before firing, so its movement comes off the distance. With movement 4 and
    // range 3 the reach is 7: ring 6 is hit at range 2, and rings 1 to 5 at range 1.
    const int32_t G = Movement > 0 ? std::max(I - Movement, 1) : I - Movement;
    const int32_t Value = Value_At(G);
    if (Value <= 0) continue;
    const int32_t Left = std::max(PX - I, 0), Right = std::min(PX + I, Combat_Board_Width - 1);
    const int32_t Top = std::max(PY - I, 0), Bottom = std::min(PY + I, Combat_Board_Height - 1);
    for (int32_t X = Left; X <= Right; ++X) {
      At(Map, X, Top) += Value;
      if (Bottom != Top) At(Map, X, Bottom) += Value;
    }
    // The rows above already hold the corners; starting one below Top and ending before Bottom
    // keeps them from being counted twice.
    for (int32_t Y = Top + 1; Y < Bottom; ++Y) {
      At(Map, Left, Y) += Value;
      if (Right != Left) At(Map, Right, Y) += Value;
    }
  }
}

void Add_Piece_Weapon_Reach(TCombat_Map& Map, const TCombat_Piece& Piece, int32_t Movement) {
  for (int32_t N = 1; N <= Piece.Get_Mount_Count(); ++N) {
    const TShip_Component* Component = Piece.Get_Weapon_Component(N);
    if (!Component || !Component->Weapon || Piece.Is_Weapon_Destroyed(N) || !Piece.Is_Weapon_Ready(N)) continue;
    // A ship's weapons that cannot be aimed at ships add nothing, so they do not scare ships away.
    if (Piece.Kind == Piece_Ship && !Target_Mask_Allows_Kind(Component->Weapon->Get_Target_Mask(), Piece_Ship))
      continue;
    if (Component->Weapon_Type == Weapon_Type_Point_Defense) continue;
    Add_Weapon_Reach(Map, Piece.X, Piece.Y, Component, Piece.Get_Weapon_Enhancement(N), 0, 0, 1.0, Movement, 0);
  }
  if (Piece.Kind != Piece_Ship) return;
  // Boarding counts as a flat attack over the ship's full movement: strength 9 gives 9 / 2 + 1 = 5
  // on each ring it covers. The Movement argument is not used for it.
  const int32_t Boarding = Boarding_Attack_Of(Piece);
  if (Boarding > 0)
    Add_Weapon_Reach(Map, Piece.X, Piece.Y, nullptr, 0, Boarding / 2 + 1, Piece.Max_Movement, 1.0, 0, 0);
}

double Damage_Type_Weight(uint8_t Damage_Type) {
  switch (Damage_Type) {
    case 2: case 4: case 29: return 0.2;     // shields, engines or master computers only
    case 15: case 16: case 17: return 0.0;  // moves the target, no damage
    default: return 1.0;
  }
}

// ================================================================== entry points

void Build_Threat_Map(uint8_t Empire, TCombat_Map& Threat) {
  // Cleared before the list is tested, so the caller gets an empty map even without a combat.
  Clear_Map(Threat);
  const TCombat_List* List = Current_Combat_List();
  if (!List) return;
  for (int32_t I = 1; I <= List->Count(); ++I) {
    const TCombat_Piece& Piece = *List->Get_Piece(I);
    if (Piece.Owner == Empire || !List->Are_Hostile(Piece.Owner, Empire)) continue;
    // Uses the full movement, not what is left this turn, so the map shows what each enemy can
    // reach in a whole move. Seekers and mines add only the flat value of their square.
    if (Piece.Kind != Piece_Seekers && Piece.Kind != Piece_Mines) Add_Piece_Weapon_Reach(Threat, Piece, Piece.Max_Movement);
    At(Threat, Piece.X, Piece.Y) += Hostile_Piece_Threat;
  }
}

// Looks at a square of 10 cells to each side, cut off at the board's edge: from X = 5 it covers
// columns 0 to 15.
bool Is_Threat_Near(const TCombat_Piece& Piece, const TCombat_Map& Threat) {
  const int32_t Left = std::max(Piece.X - Threat_Search_Radius, 0);
  const int32_t Right = std::min(Piece.X + Threat_Search_Radius, Combat_Board_Width - 1);
  const int32_t Top = std::max(Piece.Y - Threat_Search_Radius, 0);
  const int32_t Bottom = std::min(Piece.Y + Threat_Search_Radius, Combat_Board_Height - 1);
  for (int32_t X = Left; X <= Right; ++X)
    for (int32_t Y = Top; Y <= Bottom; ++Y)
      if (At(Threat, X, Y) > 0) return true;
  return false;
}

// Both conditions must hold for the same piece: troops aboard, and a movement type that still
// comes out as dropping them.
bool Empire_Has_Troop_Droppers(uint8_t Empire) {
  const TCombat_List* List = Current_Combat_List();
  if (!List) return false;
  for (int32_t I = 1; I <= List->Count(); ++I) {
    const TCombat_Piece& Piece = *List->Get_Piece(I);
    if (Piece.Owner == Empire && Carries_Troops(Piece) && Movement_Type_Of(Piece) == Move_Type_Drop_Troops)
      return true;
  }
  return false;
}

void Clear_Weapon_Targets(uint8_t Empire) {
  const TCombat_List* List = Current_Combat_List();
  if (!List) return;
  for (int32_t I = 1; I <= List->Count(); ++I) {
    TCombat_Piece& Piece = *List->Get_Piece(I);
    if (Piece.Owner == Empire) Piece.Set_All_Weapon_Targets(0);
  }
}

// Shields must be down and the defense strictly lower: attack 10 takes a ship with defense 9, not
// one with 10. A ship without an object counts as defense 0. The result is 0 when no ship
// qualifies.
uint16_t Find_Boarding_Target(const TCombat_List& List, const TCombat_Piece& Piece) {
  const int32_t Attack = Boarding_Attack_Of(Piece);
  return Biggest_Nearest_Ship(List, Piece, [Attack](const TCombat_Piece& Other) {
    const TSpace_Object* Object = Other.Get_Object();
    return Other.Shields == 0 && (Object ? Object->Get_Boarding_Defense() : 0) < Attack;
  });
}

// Drones keep to the target they were given and get 0 if it is gone; there is no search for them
// here. For other pieces every hostile ship qualifies.
uint16_t Find_Ram_Target(const TCombat_List& List, const TCombat_Piece& Piece) {
  if (Piece.Kind == Piece_Drones) return List.Find_Piece(Piece.Target_Id) ? Piece.Target_Id : 0;
  return Biggest_Nearest_Ship(List, Piece, [](const TCombat_Piece&) { return true; });
}

// Returns after the first piece that launches or is planned, so one call gives at most one such
// step. With no flag set, nothing of the empire could launch or move. Each call starts again at
// the head of the list, so a piece is offered again for as long as its Movement_Left stays above
// 0.
TComputer_Action Choose_Computer_Action(uint8_t Empire, const TCombat_Map& Threat, bool Drones_Only) {
  TComputer_Action Result;
  TCombat_List* List = Current_Combat_List();
  if (!List) return Result;
  // Most calls launch or pass over every piece: the maps are made only when
  // a piece is planned (at most once a call, which then returns).
  std::unique_ptr<TPlanning> Plan;

  for (int32_t Pass = 1; Pass <= 2; ++Pass)
    for (int32_t I = 1; I <= List->Count(); ++I) {
      TCombat_Piece* Piece = List->Get_Piece(I);
      if (Piece->Owner != Empire || (Drones_Only && Piece->Kind != Piece_Drones)) continue;
      // Pieces with a leader number are handled in the first pass, the rest in the second, so each
      // piece matches exactly one pass.
      if ((Piece->Formation_Leader_Number != 0) != (Pass == 1)) continue;
      const uint8_t Kind = Piece->Kind;
      if (Kind != Piece_Planet && Kind != Piece_Ship && Kind != Piece_Fighters && Kind != Piece_Drones) continue;
      // Kind and id are copied before launching, because the launch can change the list and the
      // old pointer must not be used afterwards.
      const uint16_t Id = Piece->Piece_Id;
      Launch_Units(*Piece, Result);
      Piece = List->Find_Piece(Id);
      // Planets may launch but are not planned for movement.
      if (Kind != Piece_Planet && Piece && Piece->Movement_Left > 0) {
        Result.Acted = true;
        Result.Piece_Id = Id;
        for (int32_t J = 1; J <= List->Count(); ++J)
          if (List->Get_Piece(J) == Piece) Result.Piece_Index = static_cast<uint16_t>(J);
        // Default-initialised: the maps' own initialisers say which start empty.
        Plan.reset(new TPlanning);
        Plan->List = List;
        Plan->Empire = Empire;
        // A copy, because planning adds the seekers aimed at this piece, and the caller's map has
        // to stay valid for the others.
        Plan->Threat = Threat;
        Plan_Piece(*Plan, Id, Result);
      }
      // Leaving at once also means the loop does not go on over a list that a launch has just
      // changed.
      if (Result.Acted || Result.Fighters_Launched || Result.Drones_Launched) return Result;
    }
  return Result;
}
