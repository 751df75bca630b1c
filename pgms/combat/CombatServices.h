#pragma once
// What turn processing asks of combat: fighting a sector's space combat and
// a planet's ground combat, and the turn's combat log (CombtLog.h).
//
// Each entry forwards to one member of the combat service table. By default
// a sector combat is fought by the sector combat driver (SectorCombat.h)
// and a ground combat by GroundCombat.h without a window. A cleared entry
// does nothing. A test of turn processing may install its own entries (a combat that destroys a
// ship, say) for a scope with TScoped_Combat_Services.
#include <cstdint>
#include <functional>
#include <string>

#include "combat/CombtLog.h"

class TCombat_Message_Values;  // the combat report of an empire's event log
class TPlanet;
class TEmpire;

// A function from an owner number to an empire record: a simulated combat
// hands one to the space-object registry so that objects find the simulated
// empires in place of the game's.
using TOwner_Lookup = std::function<TEmpire*(uint8_t Owner)>;

// Kept as the one place where turn tests put in whole combats of their own
// (a combat fought or skipped without the board); everything inside a
// combat calls its routines directly.
struct TCombat_Services {
  // Fights the space combat between the empires in the sector; fills the
  // report (none: null) with the participants, their pieces, survivors and
  // damage.
  std::function<void(uint8_t System, uint8_t Sector, TCombat_Message_Values* Report)> Run_Sector_Combat;
  // Fights the ground combat of the units landed on the planet against its
  // colony and writes both sides' log entries.
  std::function<void(TPlanet* Planet)> Run_Ground_Combat;
};

// The one service table.
TCombat_Services& Combat_Services();
// Every entry back to its do-nothing default.
void Reset_Combat_Services();

// Installs other entries for a scope and puts the previous table back at
// its end.
class TScoped_Combat_Services {
public:
  TScoped_Combat_Services();
  ~TScoped_Combat_Services();
  TScoped_Combat_Services(const TScoped_Combat_Services&) = delete;
  TScoped_Combat_Services& operator=(const TScoped_Combat_Services&) = delete;

private:
  TCombat_Services Saved;
};

void Run_Sector_Combat(uint8_t System, uint8_t Sector, TCombat_Message_Values* Report);
void Run_Ground_Combat(TPlanet* Planet);
// Records in the turn's combat log that a piece left the board; nothing
// when no log is open.
void Write_Combat_Remove_Piece(uint16_t Piece_Id);
