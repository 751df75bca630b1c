#pragma once
// Fights the space combat of one sector: builds the combat list from the
// sector's objects, sets up the board, records the combat for replay when
// the settings ask for it, lets a window show it or resolves it
// automatically, then writes the log entries and happiness events, hands
// the report back and cloaks again what was cloaked.
#include <cstdint>

class TCombat_List;
class TCombat_Message_Values;
class TSpace_Object;

// The driver opens the announcement and the combat windows through the
// engine's hook table (foundation/InterfaceHooks.h); headless none is filled
// and every combat is resolved automatically.

// The combat entry of turn processing (combat/CombatServices.h forwards
// Run_Sector_Combat here). Report, when given, receives the combat report.
void Fight_Sector_Combat(uint8_t System, uint8_t Sector, TCombat_Message_Values* Report);

// The piece kind an object brings to a combat (the driver's and the
// simulator's rule); 0 for none (mine fields, ownerless asteroids and storms).
uint8_t Piece_Kind_For(const TSpace_Object& Object);

// Log entries ("Combat in ...") and happiness events for every empire that
// took part in the current combat.
void Log_Combat_Messages(uint8_t System, uint8_t Sector);

// Start-of-combat steps (nothing in a simulation): every design on the
// board becomes known to every empire present; ships drop a leading sentry
// order.
void Reveal_Designs(TCombat_List& List);
void Cancel_Sentry_Orders(TCombat_List& List);
