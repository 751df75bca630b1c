#pragma once
// The entry points of the three combat windows (tactical, strategic,
// ground) and the hook-table entries through which the engine opens them.
//
// Each entry creates its window over the current combat, shows it modally,
// frees it and says how it ended. The sector combat driver reaches them
// through the engine's hook table (Install_Combat_Window_Hooks fills it at
// start-up); the combat simulator calls them directly with its own combat
// list made current.
#include <cstdint>

class QWidget;
class TControl;
class TPlanet_Combat;

// The engine knows windows only by an opaque handle.
inline TControl* As_Owner(QWidget* Widget) { return reinterpret_cast<TControl*>(Widget); }
inline QWidget* Owner_Widget(TControl* Owner) { return reinterpret_cast<QWidget*>(Owner); }

// The tactical window over the current combat list: pumps pending messages,
// runs modally until the combat is over (it then has been finished) or the
// combat options' "Stop Combat" was pressed (simulations only; the combat
// is then left as it is). True when the combat was stopped.
bool Run_Tactical_Combat_Window(QWidget* Owner);

// The strategic window over the current combat list. With Offer the
// player first chooses between strategic and tactical combat (unless the
// game option "No Tactical Combat" is set); strategic is fought in the
// window. True when tactical was chosen (nothing was fought then).
bool Run_Strategic_Combat_Window(QWidget* Owner, bool Offer);

// The ground window over Combat, after the announcement when Announce is
// set; "Begin" fights every round. The caller applies the result.
void Run_Ground_Combat_Window(QWidget* Owner, TPlanet_Combat& Combat, bool Announce, uint8_t Attacker,
                              uint8_t Defender);

// Fills the combat-window entries of the engine's hook table; the main
// window is the owner, hidden while the tactical window shows.
void Install_Combat_Window_Hooks();
