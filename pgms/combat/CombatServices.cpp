/*
 * Keeps one table of replaceable combat functions, filled on first use with the real fights, and
 * passes each call on to it if the entry is set.
 */
#include "combat/CombatServices.h"

#include "combat/GroundCombat.h"
#include "combat/SectorCombat.h"

namespace {

TCombat_Services Headless_Services() {
  TCombat_Services Services;
  Services.Run_Sector_Combat = Fight_Sector_Combat;
  // The four arguments select the GroundCombat.h function, not the one-argument forwarder below,
  // which would call back into this table.
  Services.Run_Ground_Combat = [](TPlanet* Planet) { Run_Ground_Combat(nullptr, Planet, false, true); };
  return Services;
}

}  // namespace

TCombat_Services& Combat_Services() {
  static TCombat_Services Services = Headless_Services();
  return Services;
}

void Reset_Combat_Services() { Combat_Services() = Headless_Services(); }

// Only saves the table; the caller changes entries afterwards, and the destructor restores them
// all.
TScoped_Combat_Services::TScoped_Combat_Services() : Saved(Combat_Services()) {}
TScoped_Combat_Services::~TScoped_Combat_Services() { Combat_Services() = Saved; }

// An entry a caller cleared does nothing, like the default.
void Run_Sector_Combat(uint8_t System, uint8_t Sector, TCombat_Message_Values* Report) {
  if (Combat_Services().Run_Sector_Combat) Combat_Services().Run_Sector_Combat(System, Sector, Report);
}

void Run_Ground_Combat(TPlanet* Planet) {
  if (Combat_Services().Run_Ground_Combat) Combat_Services().Run_Ground_Combat(Planet);
}

void Write_Combat_Remove_Piece(uint16_t Piece_Id) {
  if (TCombat_Log* Log = Turn_Combat_Log()) Log->Write_Remove_Piece(Piece_Id);
}
