#pragma once
// Automatic target choice: the hostile pieces a piece may fire at, sorted
// by its stratagem's firing strategy, and its weapon mounts handed out over
// the leading candidates so that no more fire goes to a piece than it takes
// to destroy it, with a margin.
#include <cstdint>

class TCombat_Piece;
class TStratagem;
class TFiring_Strategy;

// Chooses for the piece with this id in the current combat; Empire is the
// piece's owner. Target gets the chosen piece id, 0 when none. Troop_Drop:
// planets without real weapons are no candidates; In_Range: only what the
// ready weapons reach; Single: a drone's choice, which adds its planned
// damage to what others planned.
void Choose_Target(uint8_t Empire, uint16_t Piece_Id, bool Troop_Drop, bool In_Range, bool Single, uint16_t& Target);

// The sort's comparison of two candidates (1-based indices into the current
// combat list) under the last choice's strategy: with Before, whether A
// comes strictly before B; without, whether A comes strictly after B.
bool Compare_Targets(uint16_t A, uint16_t B, bool Before);

// The state of the last choice, read by Compare_Targets.
extern TCombat_Piece* Choosing_Piece;
extern const TStratagem* Choosing_Stratagem;
extern const TFiring_Strategy* Choosing_Firing_Strategy;
