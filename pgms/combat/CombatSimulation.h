#pragma once
// The combat simulator's set-up: up to ten sides of vehicles built from
// designs and of copies of objects of the current player's home system,
// fought with the real combat engine without touching the game.
//
// Everything a simulation makes lives in two registries of its own (the
// set-up, and a copy of it rebuilt for every run so a run never changes
// the set-up) and in ten scratch empires, one per side. While a simulation
// exists the game's registry answers owners 1..10 with the scratch empires
// (its owner lookup), so that game code asking a simulated object for its
// owner's fleets, stratagems or race finds the side's copy; owners 11..20
// answer none meanwhile.
//
// The set-up lives from Start_Combat_Simulation to End_Combat_Simulation:
// the simulator dialog starts it and ends it when it closes, except when it
// closes to run a tactical combat on the main window, after which the
// designs command reopens it with the set-up in place.
#include <cstdint>

class TEmpire;
class TSpace_Object;
class TSpace_Object_List;
class TWordList;

inline constexpr uint8_t Simulation_Side_Count = 10;

// Creates both registries and the ten scratch empires, side 1 human and
// sides 2..10 computer-run, takes the location from the current player's
// home system and start sector and makes the scratch empires the game
// registry's owner lookup. A simulation already set up is ended first.
void Start_Combat_Simulation();
// Frees the registries and the scratch empires and removes the owner
// lookup; nothing when no simulation exists.
void End_Combat_Simulation();
bool Simulation_Exists();

// A vehicle of the design for the side (1..10), at the simulation
// location, undamaged and fully supplied. Ships and bases are named from
// the design with the side's next four-digit serial; fighters, satellites
// and mines join the side's first group of their kind (a new group when it
// has none); every drone makes a new drone group. The first item added to
// a side makes its scratch empire a copy of the item's owner. Unknown
// designs, sides outside 1..10 and designs of no vehicle kind add nothing.
void Add_Simulation_Design(uint16_t Design_Id, uint8_t Side);
// A copy of the game's object (same kind, same values) at the simulation
// location; a colonised planet becomes the side's, its population the real
// owner's race at the planet's maximum.
void Add_Simulation_Object(uint16_t Object_Id, uint8_t Side);
void Remove_Simulation_Object(uint16_t Id);
// The set-up's object of that id; none when it is not in use.
TSpace_Object* Get_Simulation_Object(uint16_t Id);
// The set-up's objects in use.
int32_t Simulation_Object_Count();
// The set-up's registry; none without a simulation.
TSpace_Object_List* Get_Simulation_Registry();
void Get_Simulation_Location(uint8_t& System, uint8_t& Sector);

// The scratch empire of side 1..10; none otherwise or without a simulation.
TEmpire* Simulation_Empire(uint8_t Side);
// Whether the computer fights for the side (false outside 1..10); the
// players dialog in simulator mode reads and sets these.
bool Simulation_Side_Is_Computer(uint8_t Side);
// Ignored outside 1..10.
void Set_Simulation_Side_Computer(uint8_t Side, bool On);

// Fights the set-up once on a fresh copy: with Tactical in the tactical
// window, else with Strategic in the strategic window, both through the
// combat display hooks. Every side is hostile to every other and nothing is
// recorded. Without any owned piece the "Combat Simulation" message is
// shown and nothing is fought. The combat in progress is cleared on the
// way out, also when an error passes through.
void Run_Combat_Simulation(bool Tactical, bool Strategic);

// Ends a simulation still set up when the scope is left: the designs
// command holds one, so that an error during a tactical run never leaves
// the game's owners answered by scratch empires.
class TCombat_Simulation_Guard {
public:
  TCombat_Simulation_Guard() = default;
  ~TCombat_Simulation_Guard() { End_Combat_Simulation(); }
  TCombat_Simulation_Guard(const TCombat_Simulation_Guard&) = delete;
  TCombat_Simulation_Guard& operator=(const TCombat_Simulation_Guard&) = delete;
};

// The designs Empire may try in the simulator: List_Simulator_Designs
// (empires/SelectionCandidates.h).
