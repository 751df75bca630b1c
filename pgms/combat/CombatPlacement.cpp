/*
 * Groups the armed pieces of each fleet into formations and then gives every piece in a combat
 * list its starting square and facing. A formation exists only as numbers stored on the pieces:
 * one piece carries the led number, the others the joined number and a position, so leaders and
 * members are found by scanning the list. Set_Up_Fleet_Formations writes those numbers, and
 * Place_Pieces relies on them, so it has to run second. Placement takes an entry area from each
 * piece's origin, prefers the formation square for members, and records each piece in a shared
 * occupancy grid that later pieces are checked against.
 */
#include "combat/CombatPlacement.h"

#include <algorithm>
#include <array>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatSimulation.h"
#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/Formations.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "galaxy/SpaceObject.h"

namespace {

constexpr int32_t Centre_X = 36;
constexpr int32_t Centre_Y = 31;
constexpr int32_t Last_Column = Combat_Board_Width - 1;
constexpr int32_t Last_Row = Combat_Board_Height - 1;

// Facings: 0 up, 1 right, 2 down, 3 left (and the diagonals between).
constexpr uint8_t Facing_Up = 0;
constexpr uint8_t Facing_Right = 1;
constexpr uint8_t Facing_Down = 2;
constexpr uint8_t Facing_Left = 3;

bool Is_Member_Of(const TCombat_Piece& Piece, uint8_t Empire, uint8_t N) {
  return Piece.Owner == Empire && Piece.Formation_Number == N;
}

// The formation offset (dx, dy) turned to the leader's facing. The diagonal
// facings use plain sums and differences, so offsets grow along diagonals.
void Turn_Offset(uint8_t Facing, int32_t DX, int32_t DY, int32_t& OX, int32_t& OY) {
  struct TTurned {
    int32_t X, Y;
  };
  TTurned Turned{DX, DY};
  // Offsets are written for a leader facing up, with Y growing downward. One square ahead, (0,
  // -1), becomes (1, 0) for facing 1, (1, -1) for 4, (-1, -1) for 5, (1, 1) for 6 and (-1, 1) for
  // 7. A diagonal step covers one column and one row, so no rounding is needed.
  switch (Facing) {
    case 1: Turned = {-DY, DX}; break;
    case 2: Turned = {-DX, -DY}; break;
    case 3: Turned = {DY, -DX}; break;
    case 4: Turned = {DX - DY, DX + DY}; break;
    case 5: Turned = {DX + DY, DY - DX}; break;
    case 6: Turned = {-DX - DY, DX - DY}; break;
    case 7: Turned = {DY - DX, -DX - DY}; break;
    default: break;
  }
  OX = Turned.X;
  OY = Turned.Y;
}

// Where a piece already in the sector stands when several empires were
// there: the empire's block by its order number, 1..8.
bool Empire_Block(int32_t Order, int32_t D, int32_t& Left, int32_t& Top) {
  if (Order < 1 || Order > 8) return false;
  // With D = 6, Near is 12 and Half is 3: order 1 gets its top left corner at (24, 19), order 2 at
  // (48, 43) and order 5 at (33, 19). A refused order leaves Left and Top untouched, so the
  // caller's centre area stays valid.
  const int32_t Near = 2 * D, Half = D / 2;
  const std::array<std::array<int32_t, 2>, 8> Blocks{{{{Centre_X - Near, Centre_Y - Near}},
                                                      {{Centre_X + Near, Centre_Y + Near}},
                                                      {{Centre_X + Near, Centre_Y - Near}},
                                                      {{Centre_X - Near, Centre_Y + Near}},
                                                      {{Centre_X - Half, Centre_Y - Near}},
                                                      {{Centre_X - Half, Centre_Y + Near}},
                                                      {{Centre_X + Near, Centre_Y - Half}},
                                                      {{Centre_X - Near, Centre_Y - Half}}}};
  Left = Blocks[static_cast<size_t>(Order - 1)][0];
  Top = Blocks[static_cast<size_t>(Order - 1)][1];
  return true;
}

// Planets, ownerless objects, mine fields and satellite groups are where
// they stand: they never come from another sector.
bool Always_Present(const TCombat_Piece& Piece) {
  return Piece.Kind == Piece_Planet || Piece.Kind == Piece_Ownerless || Piece.Kind == Piece_Mines ||
         Piece.Kind == Piece_Satellites;
}

}  // namespace

// --- one piece's membership ----------------------------------------------------------------

void Set_Formation_Leader(const TCombat_List& List, TCombat_Piece& Piece, uint8_t N) {
  if (N == 0) {
    Piece.Formation_Leader_Number = 0;
    return;
  }
  if (!Find_Formation_Leader(List, Piece.Owner, N)) Piece.Formation_Leader_Number = N;
}

void Join_Formation(const TCombat_List& List, TCombat_Piece& Piece, uint8_t N) {
  if (N == 0) {
    Piece.Formation_Number = 0;
    Piece.Formation_Position = 0;
    return;
  }
  // A refusal is silent and leaves Formation_Number as it was; Set_Up_Fleet_Formations reads that
  // number afterwards to learn whether the piece got in.
  if (Piece.Formation_Leader_Number != 0 || !Find_Formation_Leader(List, Piece.Owner, N)) return;
  uint16_t Highest = 0;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece* Other = List.Get_Piece(I);
    // The piece itself is left out, so joining its own formation again puts it behind the others
    // instead of behind its own old position. With others at 1 and 3 it gets 4; with no other
    // member it gets 1.
    if (Other != &Piece && Is_Member_Of(*Other, Piece.Owner, N))
      Highest = std::max(Highest, Other->Formation_Position);
  }
  Piece.Formation_Number = N;
  Piece.Formation_Position = static_cast<uint16_t>(Highest + 1);
}

void Set_Formation_Position(TCombat_Piece& Piece, uint16_t Position) { Piece.Formation_Position = Position; }

void Set_Formation_Id(TCombat_Piece& Piece, uint16_t Formation) {
  // The leader number has to be set first, otherwise the arrangement is dropped without notice.
  if (Piece.Formation_Leader_Number != 0) Piece.Formation_Id = Formation;
}

// Formation_Position and Formation_Id keep their old values. Get_Formation_Cell tests
// Formation_Number first, so a leftover position has no effect there.
void Leave_Formation(TCombat_Piece& Piece) {
  Piece.Formation_Leader_Number = 0;
  Piece.Formation_Number = 0;
}

bool Get_Formation_Cell(const TCombat_List& List, const TCombat_Piece& Piece, int32_t& X, int32_t& Y) {
  if (Piece.Formation_Number == 0 || Piece.Formation_Position == 0) return false;
  const TCombat_Piece* Leader = Find_Formation_Leader(List, Piece.Owner, Piece.Formation_Number);
  if (!Leader) return false;
  const TFormation* Formation = Formations.Find(Leader->Formation_Id);
  if (!Formation || Formation->Position_Count < Piece.Formation_Position) return false;
  const TFormation_Position& Place = Formation->Get_Position(Piece.Formation_Position);
  const TFormation_Position& Lead = Formation->Get_Leader_Position();
  int32_t OX = 0, OY = 0;
  // Only the distance from the leader's own place counts, not the absolute places. With the
  // leader's place at (5, 2) and the member's at (7, 4), the offset is (2, 2); a leader at (10,
  // 31) facing right turns it into (-2, 2), so the member belongs at (8, 33).
  Turn_Offset(Leader->Facing, Place.Xpos - Lead.Xpos, Place.Ypos - Lead.Ypos, OX, OY);
  // Clamping can put several members on the same edge square, so the result is a wish and not a
  // free square; Place_Pieces still checks it against the grid.
  X = TCombat_List::Clamp_X(Leader->X + OX);
  Y = TCombat_List::Clamp_Y(Leader->Y + OY);
  return true;
}

// --- formations of the list ----------------------------------------------------------------

TCombat_Piece* Find_Formation_Leader(const TCombat_List& List, uint8_t Empire, uint8_t N) {
  // Zero marks a piece that leads nothing, so without this test any such piece of the empire would
  // be returned as a leader.
  if (N == 0) return nullptr;
  TCombat_Piece* Found = nullptr;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    TCombat_Piece* Piece = List.Get_Piece(I);
    if (Piece->Owner == Empire && Piece->Formation_Leader_Number == N) Found = Piece;
  }
  return Found;
}

void Get_Formation_Members(const TCombat_List& List, uint8_t N, uint8_t Empire, TWordList& Ids) {
  Ids.Clear();
  if (N == 0) return;
  uint16_t Highest = 0;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece* Piece = List.Get_Piece(I);
    if (Is_Member_Of(*Piece, Empire, N)) Highest = std::max(Highest, Piece->Formation_Position);
  }
  // Positions are 16 bits wide: if Highest were 65535, the increment would wrap to 0 and the first
  // condition alone would never end the loop.
  for (uint16_t Position = 1; Position <= Highest && Position != 0; ++Position)
    for (int32_t I = 1; I <= List.Count(); ++I) {
      const TCombat_Piece* Piece = List.Get_Piece(I);
      if (Is_Member_Of(*Piece, Empire, N) && Piece->Formation_Position == Position) {
        Ids.Add(Piece->Piece_Id);
        // Two members on one position yield only the first in list order: positions 1, 2, 2, 4
        // give three ids.
        break;
      }
    }
}

void Dissolve_Formation(TCombat_List& List, uint8_t Empire, uint8_t N) {
  // A leader normally has Formation_Number 0, so letting N = 0 through would match it and strip
  // its leadership.
  if (N == 0) return;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    TCombat_Piece* Piece = List.Get_Piece(I);
    if (Piece->Owner == Empire && (Piece->Formation_Leader_Number == N || Piece->Formation_Number == N))
      Leave_Formation(*Piece);
  }
}

TFleet* Get_Combat_Fleet(const TCombat_List& List, uint8_t Empire, uint16_t Fleet_Id) {
  const TEmpire* Owner = List.Simulation ? Simulation_Empire(Empire) : Empires().Get(Empire);
  if (!Owner || !Owner->Fleets) return nullptr;
  return Owner->Fleets->Get_Fleet(Fleet_Id);
}

void Set_Up_Fleet_Formations(TCombat_List& List) {
  struct TFormation_Row {
    uint8_t Number;
    uint8_t Owner;
    uint16_t Fleet;
    uint16_t Placed;
  };
  std::vector<TFormation_Row> Rows;
  std::array<uint8_t, Max_Empires + 1> Counter{};
  // Rows are looked up by fleet and owner together, because fleets are kept per empire and two
  // empires can use the same fleet number.
  auto Row_Of = [&Rows](uint16_t Fleet, uint8_t Owner) -> TFormation_Row* {
    for (TFormation_Row& Row : Rows)
      if (Row.Fleet == Fleet && Row.Owner == Owner) return &Row;
    return nullptr;
  };
  // A new formation led by Leader, in the fleet's arrangement.
  auto Lead = [&](TCombat_Piece& Leader, uint8_t Owner, uint16_t Fleet_Id, const TFleet* Fleet) {
    const uint8_t Number = ++Counter[Owner];
    Set_Formation_Leader(List, Leader, Number);
    Set_Formation_Id(Leader, Fleet ? Fleet->Formation : 0);
    Rows.push_back({Number, Owner, Fleet_Id, 0});
  };

  for (int32_t I = 1; I <= List.Count(); ++I) {
    TCombat_Piece& Piece = *List.Get_Piece(I);
    TSpace_Object* Object = Piece.Get_Object();
    if (!Object || Object->Get_Fleet_Id() == 0 || Piece.Get_Mount_Count() < 1) continue;
    if (Piece.Formation_Leader_Number != 0 || Piece.Formation_Number != 0) continue;
    // The owner is used as an index into Counter further on, so this check has to come before Lead
    // can run.
    if (!Is_Empire_Number(Piece.Owner)) continue;
    const uint16_t Fleet_Id = Object->Get_Fleet_Id();
    const uint8_t Owner = Piece.Owner;
    const TFleet* Fleet = Get_Combat_Fleet(List, Owner, Fleet_Id);

    // The fleet's lead ship leads, armed or not, when it takes part.
    if (!Row_Of(Fleet_Id, Owner) && Fleet && Fleet->Get_Lead_Ship() != 0) {
      const uint16_t Lead_Ship = Fleet->Get_Lead_Ship();
      for (int32_t J = 1; J <= List.Count(); ++J) {
        TCombat_Piece& Candidate = *List.Get_Piece(J);
        if (Candidate.Get_Object_Id() != Lead_Ship) continue;
        // If the lead ship already leads a formation, no row is made here, and the current piece
        // becomes leader of a new one below.
        if (Candidate.Formation_Leader_Number == 0) Lead(Candidate, Owner, Fleet_Id, Fleet);
        break;
      }
    }
    // The search above may just have made this very piece the leader, and a leader takes no member
    // position.
    if (Piece.Formation_Leader_Number != 0) continue;
    // Looked up only now because Lead appends to Rows, which may move its elements and leave an
    // earlier pointer dangling. Nothing is appended between here and the last use of Row.
    TFormation_Row* Row = Row_Of(Fleet_Id, Owner);
    if (!Row) {
      // Without a usable lead ship the fleet's first armed piece in list order leads. The row made
      // here also stops later pieces from searching for the lead ship again.
      Lead(Piece, Owner, Fleet_Id, Fleet);
      continue;
    }
    Join_Formation(List, Piece, Row->Number);
    if (Piece.Formation_Number == 0) continue;
    // Numbers members 1, 2, 3 in list order, replacing the position Join_Formation worked out. The
    // leader is not counted.
    Set_Formation_Position(Piece, static_cast<uint16_t>(Row->Placed + 1));
    ++Row->Placed;
  }
}

// --- placement ----------------------------------------------------------------------------

void Get_Placement_Band(int32_t Piece_Count, int32_t& Depth, int32_t& Multiplier) {
  Multiplier = 1;
  if (Piece_Count <= 20) Depth = 6;
  else if (Piece_Count <= 40) Depth = 12;
  else if (Piece_Count <= 60) Depth = 18;
  else {
    // Bands are then 48 squares long on a board of 72 x 63, so the corner and middle bands of one
    // edge overlap; the occupancy grid keeps the pieces apart.
    Depth = 24;
    Multiplier = 2;
  }
}

TEntry_Area Get_Entry_Area(uint8_t System, uint8_t Sector, uint8_t Origin_System, uint8_t Origin_Sector, bool Large,
                           int32_t D, int32_t M) {
  const int32_t Long = D * M;
  auto Edge = [](int32_t Left, int32_t Top, int32_t Width, int32_t Height, uint8_t Facing, int32_t Fixed_X,
                 int32_t Fixed_Y) {
    TEntry_Area Area;
    Area.Left = Left;
    Area.Top = Top;
    Area.Width = Width;
    Area.Height = Height;
    Area.Facing = Facing;
    Area.Fixed_X = Fixed_X;
    Area.Fixed_Y = Fixed_Y;
    return Area;
  };
  // A 4 x 4 area around the centre, tested first because sector numbers of different systems
  // cannot be compared. Already_Present stays false, so these pieces are never moved to an empire
  // block.
  if (Origin_System != System) return Edge(34, 29, 4, 4, Facing_Down, -1, -1);
  const int32_t Top_Band = 0, Bottom_Band = Last_Row - D;
  const int32_t Middle_Column = Centre_X - Long / 2, Middle_Row = Centre_Y - Long / 2;
  // A step of 13 is one sector row and a step of 1 one column. For sector 50 and origin 37 the
  // difference is -13: with D = 6 and M = 1 the area starts at (33, 0), and a leader keeps row 6,
  // the inner side of the band, which leaves room behind it.
  switch (static_cast<int32_t>(Origin_Sector) - static_cast<int32_t>(Sector)) {
    case -14: return Edge(0, Top_Band, Long, D, Facing_Down, -1, D);
    case -13: return Edge(Middle_Column, Top_Band, Long, D, Facing_Down, -1, D);
    case -12: return Edge(Last_Column - Long, Top_Band, Long, D, Facing_Down, -1, D);
    case -1: return Edge(0, Middle_Row, D, Long, Facing_Right, D, -1);
    case 1: return Edge(Last_Column - D, Middle_Row, D, Long, Facing_Left, Last_Column - D, -1);
    case 12: return Edge(0, Bottom_Band, Long, D, Facing_Up, -1, Bottom_Band);
    case 13: return Edge(Middle_Column, Bottom_Band, Long, D, Facing_Up, -1, Bottom_Band);
    case 14: return Edge(Last_Column - Long, Bottom_Band, Long, D, Facing_Up, -1, Bottom_Band);
    default: break;
  }
  // Already present, or from a sector of this system that is no neighbour:
  // the middle of the board, facing any way.
  TEntry_Area Area = Large ? Edge(33, 28, 6, 6, 0, -1, -1) : Edge(Centre_X - D / 2, Centre_Y - D / 2, D, D, 0, -1, -1);
  Area.Random_Facing = true;
  // Pieces from a distant sector of the system share the centre but are not marked, so only those
  // from the combat sector itself can be split into blocks.
  Area.Already_Present = Origin_Sector == Sector;
  return Area;
}

void Place_Pieces(TCombat_List& List) {
  List.Set_Empire_Order();
  int32_t D = 0, M = 1;
  Get_Placement_Band(List.Count(), D, M);
  // Nobody is placed yet: everyone still stands at (0, 0), and those squares
  // start out taken.
  TOccupancy_Grid Grid;
  List.Build_Occupancy(Grid);

  uint8_t Planet_Owner = 0;
  TbyteList Present;  // empires already in the sector, in order of first piece
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Piece = *List.Get_Piece(I);
    if (Piece.Kind == Piece_Planet) Planet_Owner = Piece.Owner;
    const bool Stayed = Piece.Origin_System == List.Combat_System && Piece.Origin_Sector == List.Combat_Sector;
    if (Stayed && Piece.Owner != 0 && Present.Index_Of(Piece.Owner) < 0) Present.Add(Piece.Owner);
  }

  for (int32_t Pass = 1; Pass <= 3; ++Pass)
    for (int32_t I = 1; I <= List.Count(); ++I) {
      TCombat_Piece& Piece = *List.Get_Piece(I);
      const bool Large_Object = Piece.Kind == Piece_Planet || Piece.Kind == Piece_Ownerless;
      const bool Leader = Piece.Formation_Leader_Number != 0;
      // Members take their squares from the leader's position and facing, so leaders must be
      // placed earlier. Planets and ownerless objects come first and claim the middle before
      // anything else needs it.
      const int32_t Piece_Pass = Large_Object ? 1 : Leader ? 2 : 3;
      if (Piece_Pass != Pass) continue;

      const bool Here = Always_Present(Piece);
      const uint8_t From_System = Here ? List.Combat_System : Piece.Origin_System;
      const uint8_t From_Sector = Here ? List.Combat_Sector : Piece.Origin_Sector;
      TEntry_Area Area = Get_Entry_Area(List.Combat_System, List.Combat_Sector, From_System, From_Sector,
                                        Large_Object, D, M);
      // Blocks are used only when more than one empire was already here. The planet's owner keeps
      // the centre area around its planet, and the other empires are moved out to their blocks.
      if (Area.Already_Present && Present.Count() > 1 && Piece.Owner != 0 &&
          (Planet_Owner == 0 || Planet_Owner != Piece.Owner) &&
          Empire_Block(Present.Index_Of(Piece.Owner), D, Area.Left, Area.Top)) {
        Area.Width = D;
        Area.Height = D;
      }

      int32_t X = 0, Y = 0;
      if (!Get_Formation_Cell(List, Piece, X, Y)) {
        X = Leader && Area.Fixed_X >= 0 ? Area.Fixed_X : Random_Range(Area.Left, Area.Left + Area.Width);
        Y = Leader && Area.Fixed_Y >= 0 ? Area.Fixed_Y : Random_Range(Area.Top, Area.Top + Area.Height);
      }
      if (TCombat_List::Is_Area_Occupied(X, Y, Piece.Get_Width(), Piece.Get_Height(), Grid))
        Piece.Find_Free_Cell_Near(X, Y, X, Y, Grid);
      Piece.Set_Position(X, Y);
      Piece.Set_Facing(Area.Random_Facing ? static_cast<uint8_t>(Random_Range(1, 4)) : Area.Facing);
      // Has to follow Set_Position, since the grid is given only the piece and no coordinates.
      // Without it, later pieces could be put on the same square.
      TCombat_List::Mark_Occupied(Grid, Piece);
    }
}
