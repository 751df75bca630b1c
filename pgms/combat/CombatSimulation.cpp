/*
 * Keeps one simulation on the heap, fills it with vehicles and copied objects, and fights it on
 * throwaway copies. Start_Combat_Simulation must come first: without its state the adding, asking
 * and running functions do nothing or answer empty. Additions go into Registry;
 * Run_Combat_Simulation copies that into Combat_Registry, turns the objects into pieces on a
 * temporary combat list and hands the fight to a window or to the automatic combat. The game's
 * registry finds the scratch empires through Simulation_Empire until End_Combat_Simulation removes
 * the lookup.
 */
#include "combat/CombatSimulation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatPlacement.h"
#include "combat/SectorCombat.h"
#include "empires/Empire.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/UnitList.h"

namespace {

// The arrays have a spare cell 0 so that a side number indexes them directly. Members are
// destroyed in reverse order, which would free the empires before the registries, so
// End_Combat_Simulation resets the registries by hand first.
struct TSimulation {
  std::unique_ptr<TSpace_Object_List> Registry;
  std::unique_ptr<TSpace_Object_List> Combat_Registry;
  // [side], 1..10.
  std::array<uint32_t, Simulation_Side_Count + 1> Side_Object_Count{};
  std::array<bool, Simulation_Side_Count + 1> Side_Computer{};
  std::array<std::unique_ptr<TEmpire>, Simulation_Side_Count + 1> Side_Empire;
  // True once the side's scratch empire has been copied from a real one; later items then leave it
  // alone.
  std::array<bool, Simulation_Side_Count + 1> Side_Empire_Set{};
  uint8_t System = 0;
  uint8_t Sector = 0;
};

// A null pointer here is what "no simulation" means throughout.
std::unique_ptr<TSimulation>& Simulation() {
  static std::unique_ptr<TSimulation> State;
  return State;
}

bool Is_Side(uint8_t Side) { return Side >= 1 && Side <= Simulation_Side_Count; }

// The first item of a side fixes the empire the side fights as.
void Fix_Side_Empire(TSimulation& S, uint8_t Side, uint8_t Real_Owner) {
  if (S.Side_Empire_Set[Side]) return;
  const TEmpire* Real = Empires().Get(Real_Owner);
  // With no such empire the flag stays clear, so a later item can still settle whom the side
  // fights as.
  if (!Real) return;
  S.Side_Empire[Side]->Assign(*Real);
  S.Side_Empire_Set[Side] = true;
}

// Neighbouring sectors of the 13-column sector grid the sides come from:
// above, below, left, right, then the four diagonals; 9 and 10 are there.
int32_t Side_Origin_Offset(uint8_t Side) {
  static constexpr std::array<int32_t, Simulation_Side_Count + 1> Offsets{0,   -13, 13, -1, 1, -14,
                                                                         12, -12, 14, 0,  0};
  return Is_Side(Side) ? Offsets[Side] : 0;
}

// Colonies and bases hold the sector. One of them is enough for Run_Combat_Simulation to start its
// whole side there instead of in a neighbouring sector.
bool Is_Defending_Object(const TSpace_Object& Object) {
  if (Object.Is_Colonized()) return true;
  if (Object.Get_Object_Type() != Object_Type_Ship) return false;
  const TVehicle_Size* Size = Object.Get_Vehicle_Size();
  return Size && Size->Is_Base();
}

// Owns the simulated combat for one run: it is the combat in progress
// until the scope ends, whatever ends it.
class TSimulated_Combat_Scope {
public:
  TSimulated_Combat_Scope() : List(std::make_unique<TCombat_List>()) { Set_Current_Combat_List(List.get()); }
  // The destructor body runs before List is freed, so the current-combat pointer never refers to a
  // freed list.
  ~TSimulated_Combat_Scope() { Set_Current_Combat_List(nullptr); }
  TSimulated_Combat_Scope(const TSimulated_Combat_Scope&) = delete;
  TSimulated_Combat_Scope& operator=(const TSimulated_Combat_Scope&) = delete;

  std::unique_ptr<TCombat_List> List;
};

// A new copy of the set-up for one run. Every cell is copied, unused ones
// as they are, so the copies keep their ids and what refers to them by id
// (fleets, cargo) still finds them.
void Rebuild_Combat_Registry(TSimulation& S) {
  // The previous run's copies are freed before new ones are made, so nothing of the last fight
  // carries over.
  S.Combat_Registry.reset();
  S.Combat_Registry = std::make_unique<TSpace_Object_List>();
  for (int32_t Id = 1; Id <= S.Registry->Count(); ++Id)
    if (const TSpace_Object* Object = S.Registry->Get_Object(static_cast<uint16_t>(Id)))
      S.Combat_Registry->Append_Copy(*Object);
}

}  // namespace

void Start_Combat_Simulation() {
  // Ending first also takes the old owner lookup away before its empires are freed.
  End_Combat_Simulation();
  auto S = std::make_unique<TSimulation>();
  S->Registry = std::make_unique<TSpace_Object_List>();
  S->Combat_Registry = std::make_unique<TSpace_Object_List>();
  for (uint8_t Side = 1; Side <= Simulation_Side_Count; ++Side) {
    S->Side_Empire[Side] = std::make_unique<TEmpire>();
    S->Side_Computer[Side] = Side != 1;
  }
  if (const TEmpire* Player = Empires().Get(Current_Player)) {
    S->System = Player->Home_System;
    S->Sector = Player->Home_Sector;
  }
  // Stored before the lookup is installed, because the lookup reads the simulation through
  // Simulation_Empire.
  Simulation() = std::move(S);
  Space_Object_List().Set_Owner_Lookup([](uint8_t Owner) { return Simulation_Empire(Owner); });
}

void End_Combat_Simulation() {
  if (!Simulation()) return;
  // Removed first, so the game's registry cannot hand out an empire that is about to be freed.
  Space_Object_List().Clear_Owner_Lookup();
  // The registries go before the empires their objects ask for.
  Simulation()->Combat_Registry.reset();
  Simulation()->Registry.reset();
  Simulation().reset();
}

bool Simulation_Exists() { return Simulation() != nullptr; }

void Add_Simulation_Design(uint16_t Design_Id, uint8_t Side) {
  TSimulation* S = Simulation().get();
  const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
  if (!S || !Design || !Is_Side(Side)) return;
  Fix_Side_Empire(*S, Side, Design->Get_Owner());
  if (Design->Is_Ship_Or_Base()) {
    TShip Draft;
    // The count is passed before it is raised, so the side's third counted object gets 2. Objects
    // copied by Add_Simulation_Object raise the same count; units do not.
    Draft.Set_Default_Name(Side, Design_Id, S->System, S->Sector, 0.0, true,
                           static_cast<int32_t>(S->Side_Object_Count[Side]));
    ++S->Side_Object_Count[Side];
    Draft.Reset_Damage();
    Draft.Resupply();
    S->Registry->Add_Object(Draft, true);
    return;
  }
  if (!Design->Is_Unit()) return;
  const uint8_t Type = Get_Object_Type_For_Vehicle_Type(Design->Get_Vehicle_Type());
  if (Type != Object_Type_Mine_Field && Type != Object_Type_Satellite_Group && Type != Object_Type_Fighter_Group &&
      Type != Object_Type_Drone_Group)
    return;
  // Drones skip this search, which is why each gets its own group. For the other kinds a failed
  // search falls through to making a new group.
  if (Type != Object_Type_Drone_Group) {
    if (TSpace_Object* Group = S->Registry->Get_Object(S->Registry->Find_Empire_Object_Of_Type(Side, Type))) {
      if (TUnit_List* Units = Group->Get_Units()) Units->Add_Units(Design_Id, 1);
      return;
    }
  }
  std::unique_ptr<TSpace_Object> Group = Create_Space_Object(Type);
  if (!Group) return;
  Group->Set_Location(S->System, S->Sector);
  // The type test above leaves only four kinds, so the default case is always drones.
  switch (Type) {
    case Object_Type_Mine_Field: Group->Init_Mine_Field(Side); break;
    case Object_Type_Satellite_Group: Group->Init_Satellite_Group(Side); break;
    case Object_Type_Fighter_Group: Group->Init_Fighter_Group(Side); break;
    default: Group->Init_Drone_Group(Side); break;
  }
  if (TUnit_List* Units = Group->Get_Units()) Units->Add_Units(Design_Id, 1);
  // Comes after the unit is added, so that supplies are filled for a group that already holds it.
  Group->Resupply();
  S->Registry->Add_Object(*Group, true);
}

void Add_Simulation_Object(uint16_t Object_Id, uint8_t Side) {
  TSimulation* S = Simulation().get();
  const TSpace_Object* Original = Space_Object_List().Get_Object(Object_Id);
  if (!S || !Original || Original->Is_Unused() || !Is_Side(Side)) return;
  const uint8_t Real_Owner = Original->Get_Owner();
  // An unowned object leaves the side's empire open for a later item to settle.
  if (Real_Owner != 0) Fix_Side_Empire(*S, Side, Real_Owner);
  std::unique_ptr<TSpace_Object> Copy = Create_Space_Object(Original->Get_Object_Type());
  if (!Copy) return;
  Copy->Assign(*Original, Original->Id);
  if (TPlanet_Owner* Colony = Copy->Is_Colonized() ? Copy->Get_Planet_Owner() : nullptr) {
    // The maximum as the planet holds its people now (an empty population
    // counts as domed).
    const int32_t Maximum = Copy->Get_Max_Population();
    Colony->Set_Owner(Side);
    // The maximum had to be read before this, since it depends on who lives there. A planet with
    // 300 mixed inhabitants and room for 500 ends with 500 of the real owner's race.
    Colony->Population->Clear();
    Colony->Population->Add(Real_Owner, Maximum);
  }
  // Replaces the location that came along with the copied values.
  Copy->Set_Location(S->System, S->Sector);
  ++S->Side_Object_Count[Side];
  S->Registry->Add_Object(*Copy, true);
}

void Remove_Simulation_Object(uint16_t Id) {
  if (TSimulation* S = Simulation().get()) S->Registry->Remove_Object(Id);
}

TSpace_Object* Get_Simulation_Object(uint16_t Id) {
  TSimulation* S = Simulation().get();
  TSpace_Object* Object = S ? S->Registry->Get_Object(Id) : nullptr;
  // Unused cells stay in the registry, so an id can still reach one; it is answered as no object.
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

int32_t Simulation_Object_Count() {
  TSimulation* S = Simulation().get();
  if (!S) return 0;
  // Counted by hand because the registry's own count includes unused cells.
  int32_t N = 0;
  for (const TSpace_Object* Object : S->Registry->Objects())
    if (!Object->Is_Unused()) ++N;
  return N;
}

TSpace_Object_List* Get_Simulation_Registry() { return Simulation() ? Simulation()->Registry.get() : nullptr; }

void Get_Simulation_Location(uint8_t& System, uint8_t& Sector) {
  System = Simulation() ? Simulation()->System : 0;
  Sector = Simulation() ? Simulation()->Sector : 0;
}

// Also serves as the game registry's owner lookup, so an owner number beyond the sides gets null.
TEmpire* Simulation_Empire(uint8_t Side) {
  return Simulation() && Is_Side(Side) ? Simulation()->Side_Empire[Side].get() : nullptr;
}

bool Simulation_Side_Is_Computer(uint8_t Side) {
  return Simulation() && Is_Side(Side) && Simulation()->Side_Computer[Side];
}

void Set_Simulation_Side_Computer(uint8_t Side, bool On) {
  if (Simulation() && Is_Side(Side)) Simulation()->Side_Computer[Side] = On;
}

void Run_Combat_Simulation(bool Tactical, bool Strategic) {
  TSimulation* S = Simulation().get();
  if (!S) return;
  Rebuild_Combat_Registry(*S);
  TSpace_Object_List& Registry = *S->Combat_Registry;

  // Declared before any piece is built, so that the set-up below already runs with this list as
  // the combat in progress; leaving the function by any path clears it.
  TSimulated_Combat_Scope Scope;
  TCombat_List& List = *Scope.List;
  List.Set_Simulation(true);
  List.Set_Object_Registry(&Registry);
  List.Set_Location(S->System, S->Sector);

  // Found in a pass of its own: if it were done while adding pieces, a ship listed before its
  // side's base would still be sent to a neighbouring sector.
  std::array<bool, Simulation_Side_Count + 1> Defending{};
  for (const TSpace_Object* Object : Registry.Objects()) {
    const uint8_t Owner = Object->Get_Owner();
    if (!Object->Is_Unused() && Is_Side(Owner) && Is_Defending_Object(*Object)) Defending[Owner] = true;
  }

  int32_t Participants = 0;
  for (TSpace_Object* Object : Registry.Objects()) {
    if (Object->Is_Unused()) continue;
    const uint8_t Kind = Piece_Kind_For(*Object);
    // Kind 0 marks an object that has no piece in combat.
    if (Kind == 0) continue;
    const uint8_t Owner = Kind == Piece_Ownerless ? 0 : Object->Get_Owner();
    // In sector 84 a side 3 ship comes from 83 and a side 5 ship from 70, but from 84 if that side
    // has a base or colony. Sides 9 and 10 have offset 0 and start in 84 as well.
    uint8_t From_Sector = S->Sector;
    if (Is_Side(Owner) && !Defending[Owner])
      From_Sector = static_cast<uint8_t>(S->Sector + Side_Origin_Offset(Owner));
    TCombat_Piece Piece;
    Piece.Init(Kind, Owner, Object, S->System, From_Sector, false);
    List.Add_Piece(Piece);
    // Counts owned pieces, not sides, so a single owned ship is enough to go on.
    if (Owner != 0) ++Participants;
  }

  // Formations and placement work on the whole list, so they wait until every piece has been
  // added.
  Set_Up_Fleet_Formations(List);
  Place_Pieces(List);
  List.Load_System_Modifiers();
  // Copied at each run, so a change made in the set-up between runs takes effect.
  for (uint8_t Side = 1; Side <= Simulation_Side_Count; ++Side) List.Set_Computer_Control(Side, S->Side_Computer[Side]);

  if (Participants == 0) {
    Show_Ok_Message("Combat Simulation", "There must be at least 1 player for a combat simulation.");
    return;
  }
  // Without windows (headless) the simulated combat is fought automatically.
  if (Tactical) {
    if (Combat_Windows::Show_Tactical_Combat() == TCombat_Window_Answer::No_Window) Run_Auto_Combat();
  } else if (Strategic) {
    if (Combat_Windows::Show_Strategic_Combat() == TCombat_Window_Answer::No_Window) Run_Auto_Combat();
  }
}

