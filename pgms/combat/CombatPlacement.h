#pragma once
// Start of a combat: fleet formations and where every piece stands.
//
// The armed ships of one fleet fight as a formation around the fleet's lead
// ship, in the places of the fleet's formation (Formations.txt) turned with
// the leader's facing. Formation numbers count per empire from 1 in the
// order formations are made. A formation ends when its leader leaves the
// combat, cannot move any more or is captured; its members then act alone.
//
// Pieces enter along the board edge facing the sector they came from, so
// that opponents start apart; those already in the sector start in the
// centre, each empire in a block of its own; planets stand in the middle.
//
// The driver and the simulator call Set_Up_Fleet_Formations, then
// Place_Pieces.
#include <cstdint>

class TCombat_List;
class TCombat_Piece;
class TFleet;
class TWordList;

// --- one piece's membership ---

// N = 0 stops leading; else the piece leads formation N when no piece of its
// owner leads N yet.
void Set_Formation_Leader(const TCombat_List& List, TCombat_Piece& Piece, uint8_t N);
// N = 0 leaves the membership; else, when formation N of the owner has a
// leader and the piece leads none, it joins N behind the owner's highest
// position there.
void Join_Formation(const TCombat_List& List, TCombat_Piece& Piece, uint8_t N);
void Set_Formation_Position(TCombat_Piece& Piece, uint16_t Position);
// Stored only on a leader.
void Set_Formation_Id(TCombat_Piece& Piece, uint16_t Formation);
// Clears both the led and the joined formation.
void Leave_Formation(TCombat_Piece& Piece);
// The member's square in its formation, from the leader's square and facing,
// kept on the board; false when the piece has no formation place (no
// leader, no such formation or position).
bool Get_Formation_Cell(const TCombat_List& List, const TCombat_Piece& Piece, int32_t& X, int32_t& Y);

// --- formations of the list ---

// The empire's piece leading formation N (the last such in list order);
// none when none.
TCombat_Piece* Find_Formation_Leader(const TCombat_List& List, uint8_t Empire, uint8_t N);
// Member ids of the empire's formation N by position 1, 2, ... up to the
// highest position present (a position nobody holds is skipped).
void Get_Formation_Members(const TCombat_List& List, uint8_t N, uint8_t Empire, TWordList& Ids);
// Every piece of the empire leading or belonging to formation N leaves it.
void Dissolve_Formation(TCombat_List& List, uint8_t Empire, uint8_t N);
// The empire's fleet of that number (in a simulation the side's); none when
// there is none.
TFleet* Get_Combat_Fleet(const TCombat_List& List, uint8_t Empire, uint16_t Fleet_Id);

void Set_Up_Fleet_Formations(TCombat_List& List);

// --- placement ---

// Band depth D and length multiplier M for a list of this many pieces:
// bands along an edge are D deep and D x M long.
void Get_Placement_Band(int32_t Piece_Count, int32_t& Depth, int32_t& Multiplier);

// Where pieces from an origin enter: an area of the board, the row or column
// a formation leader keeps (-1 for none), and the facing.
struct TEntry_Area {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t Fixed_X = -1, Fixed_Y = -1;
  uint8_t Facing = 0;
  bool Random_Facing = false;    // drawn after the square
  bool Already_Present = false;  // came from the combat sector itself
};
// The entry area of a piece from (Origin_System, Origin_Sector) in a combat
// at (System, Sector). Large pieces already present use the middle square.
// An origin in the combat system that is not the sector or a neighbour
// enters in the centre like a piece already present.
TEntry_Area Get_Entry_Area(uint8_t System, uint8_t Sector, uint8_t Origin_System, uint8_t Origin_Sector,
                           bool Large, int32_t Depth, int32_t Multiplier);

// Sets the empire order, then every piece's square and facing.
void Place_Pieces(TCombat_List& List);
