#pragma once
// Ground combat: enemy troops landed on a colony fight its garrison and
// militia until one side has no troops left or the turn limit is reached.
// A TPlanet_Combat lives for one Run_Ground_Combat; the units it fights
// with are the colony's own lists (the landed units and the cargo's units),
// so losses stay on the planet when the combat ends in a stalemate.
//
// Militia are cargo entries of design Militia_Design_Base + race that exist
// only while a ground combat runs; between combats the colony keeps their
// number in its militia budget (TPlanet_Owner::Defender_Count).
#include <cstdint>

class TCanvas;
class TControl;
class TEmpire;
class TPlanet;
class TPlanet_Owner;
class TUnit_List;

// What one ground combat turn dealt, after every modifier.
struct TGround_Turn_Damage {
  int32_t To_Defenders = 0;
  int32_t To_Attackers = 0;
};

class TPlanet_Combat {
public:
  // Turn count 0, carries 0, the turn limit from the settings.
  TPlanet_Combat();
  TPlanet_Combat(const TPlanet_Combat&) = delete;
  TPlanet_Combat& operator=(const TPlanet_Combat&) = delete;

  // Takes the planet (not owned), the sides from its colony and adds the
  // militia the budget allows, population entry by population entry.
  void Setup(TPlanet* Planet, bool Simulation, uint16_t Militia_Budget);

  uint8_t Get_System() const;
  uint8_t Get_Sector() const;
  uint8_t Get_Attacker() const { return Attacker; }
  uint8_t Get_Defender() const { return Defender; }
  TPlanet* Get_Planet() const { return Planet; }
  // The colony's landed units; none without a colony.
  TUnit_List* Get_Attacking_Units() const;
  // The colony cargo's units; may be absent.
  TUnit_List* Get_Defending_Units() const;

  bool Is_Conquered() const;
  bool Attackers_Destroyed() const;
  bool Is_Over() const;

  // One turn of fighting; what each side dealt.
  TGround_Turn_Damage Run_Turn();
  // Kills victims for Damage, armed entries first; the damage left over.
  int32_t Apply_Casualties(int32_t Damage, TUnit_List* Victims, TUnit_List* Killers);
  // Hands the planet to the attacker when it was conquered, clears the
  // invaders when they are gone, and puts the standing militia back into
  // the colony's budget.
  void Conquer_Planet();

  // The empire whose race modifies a side: in a simulation always the
  // current player's.
  TEmpire* Get_Side_Empire(uint8_t Player) const;
  // The side's flag; in a simulation its numbered box.
  void Draw_Side_Flag(TCanvas* Canvas, uint8_t Player, int32_t X, int32_t Y, bool Large) const;

  // --- fields ---
  uint8_t Attacker = 0;
  uint8_t Defender = 0;
  TPlanet* Planet = nullptr;
  int32_t Turn_Count = 0;
  int32_t Turn_Limit = 0;
  bool Simulation = false;
  // Damage too small to kill a further unit, kept unscaled for the next turn.
  int32_t Attacker_Carry = 0;
  int32_t Defender_Carry = 0;

private:
  TPlanet_Owner* Colony() const;
};

// Fights the ground combat of the units landed on the planet and writes
// both empires' log entries (not in a simulation). Owner is the window the
// combat window would belong to; none (null) fights without display unless
// it is a simulation. The window is opened through the engine's hook table
// (foundation/InterfaceHooks.h); headless there is none and the combat is
// fought without display. Nothing happens to a planet without a colony.
void Run_Ground_Combat(TControl* Owner, TPlanet* Planet, bool Simulation, bool Announce);
