/*
 * Gives orders to a player's transports, carriers, boarding ships, medical ships and yard ships.
 * Each Run_ function walks the player's AI_Controlled_Vehicles list, sorts the ships with the
 * Is_AI_ tests and appends orders to their queues, so those working lists must be filled first;
 * without them nothing happens. Because orders pile up in the queue, a branch either waits for an
 * empty queue or looks for a load order already given. A population trip is planned in two halves,
 * pickup and dropoff, which share a flag so that the second half does not wipe the orders of the
 * first.
 */
#include "ai/AITransportMinisters.h"

#include <array>

#include "ai/AIEnemyLocations.h"
#include "ai/AIOrderHelpers.h"
#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "foundation/Abilities.h"
#include "galaxy/StarSystem.h"

using namespace AI_Orders;

namespace {

// These are compared with Get_Design_Type_Id(), so 6 has to stay equal to
// AI_Design_Population_Transport in AITables.h.
constexpr uint16_t Type_Population_Transport = 6;
constexpr uint16_t Type_Troop_Transport = 7;
constexpr uint16_t Type_Carrier = 8;
constexpr uint16_t Type_Boarding_Ship = 14;
constexpr uint16_t Type_Space_Yard_Ship = 23;
constexpr uint16_t Type_Drone_Carrier = 39;

bool Ours_And_Ready(uint8_t Player, const TSpace_Object& Ship) {
  return Ship.Get_Owner() == Player && Ship.Get_Status() == 0;
}

// One of its first two orders loads this cargo kind already.
bool Loading_Already(TSpace_Object& Ship, uint8_t Kind) {
  // Order positions count from 1, and a missing order at either position just fails the test.
  for (int32_t N = 1; N <= 2; ++N)
    if (const TOrder* O = Order_At(Ship, N); O && O->Op == Order_Load && O->Param_Byte == Kind) return true;
  return false;
}

// Null when the planet has no colony record or no population. The colony keeps ownership of the
// result.
const TPopulation* People_Of(TSpace_Object& Planet) {
  const TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  return Colony ? Colony->Population.get() : nullptr;
}

// A planet without people counts as 0, so it can pass the tests for room but not the one for
// people to spare.
int32_t Population_Of(TSpace_Object& Planet) {
  const TPopulation* People = People_Of(Planet);
  return People ? People->Get_Total() : 0;
}

// A colony that may take or give people: its system is not one to avoid.
bool Usable_Colony(const TEmpire& Empire, TSpace_Object& Planet) {
  // The owner is tested again here, so a listed planet that is not Player's or has no colony
  // record drops out.
  return Planet.Get_Owner() == Empire.Player && Planet.Get_Planet_Owner() && !Empire.Is_System_To_Avoid(Planet.System);
}

// A "Seek to " to the place when it lies in another sector, then Final
// when the place is in the same system.
void Go_And(TSpace_Object& Ship, const TSpace_Object& Place, uint8_t Op, uint8_t Byte, uint16_t Word) {
  // In the same sector only Op is queued; in another sector of the system, the seek and then Op;
  // in another system, the seek alone. In that last case Op has to come from a later run, once the
  // ship has arrived and its queue is empty.
  if (!Ship.Is_At(Place.System, Place.Sector)) Add(Ship, Order_Minister_Seek_To, Place.System, Place.Sector);
  if (Ship.System == Place.System) Add(Ship, Op, Place.System, Place.Sector, Byte, Word);
}

// Each gets a valid reference, as ids for which Live gives null are skipped.
template <class F>
void For_Controlled(uint8_t Player, F Each) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L) return;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I)
    if (TSpace_Object* V = Live(L->AI_Controlled_Vehicles.Get(I))) Each(*V);
}

// The yard ship minister does without this test, since sending a yard ship to a damaged ship needs
// no colony.
bool Has_Work(uint8_t Player) {
  const TAI_Working_Lists* L = Lists_For(Player);
  return L && L->AI_Controlled_Vehicles.Count() > 0 && L->AI_Own_Colonies.Count() > 0;
}

}  // namespace

namespace AI_Transports {

// The order queue is not looked at here; Run_Troops_Minister tests it where it matters.
bool Is_AI_Troop_Transport(uint8_t Player, TSpace_Object& Ship) {
  return Ours_And_Ready(Player, Ship) && Ship.Get_Design_Type_Id() == Type_Troop_Transport;
}

bool Is_AI_Boarding_Ship(uint8_t Player, TSpace_Object& Ship) {
  return Ours_And_Ready(Player, Ship) && Ship.Get_Design_Type_Id() == Type_Boarding_Ship;
}

bool Is_AI_Carrier(uint8_t Player, TSpace_Object& Ship) {
  return Ours_And_Ready(Player, Ship) && Ship.Get_Design_Type_Id() == Type_Carrier && Run_By_Computer(Ship);
}

bool Is_AI_Drone_Carrier(uint8_t Player, TSpace_Object& Ship) {
  return Ours_And_Ready(Player, Ship) && Ship.Get_Design_Type_Id() == Type_Drone_Carrier && Run_By_Computer(Ship);
}

// The empty queue is part of the test, so a transport under way is left alone until its orders are
// used up.
bool Is_AI_Population_Transport(uint8_t Player, TSpace_Object& Ship) {
  return Ours_And_Ready(Player, Ship) && Ship.Get_Design_Type_Id() == Type_Population_Transport &&
         Run_By_Computer(Ship) && Order_Count(Ship) == 0;
}

// Goes by the medical bay ability and not by design type, so a population transport with such a
// bay passes too.
bool Is_AI_Medical_Ship(uint8_t Player, TSpace_Object& Ship) {
  if (!Ours_And_Ready(Player, Ship) || !Run_By_Computer(Ship) || Order_Count(Ship) != 0) return false;
  const TAbilities_Base* Abilities = Ship.Get_Abilities();
  return Abilities && Abilities->Get_Medical_Bay() > 0;
}

bool Is_AI_Space_Yard_Ship(uint8_t Player, TSpace_Object& Ship) {
  return Ours_And_Ready(Player, Ship) && Ship.Get_Design_Type_Id() == Type_Space_Yard_Ship &&
         Ship.Get_Movement_Left() > 0 && Order_Count(Ship) == 0;
}

// Works in two passes over the colonies: the first notes which atmospheres are wanted by colonies
// with room, the second takes the nearest colony that has such an atmosphere and people to spare.
bool Order_Transport_Pickup(uint8_t Player, TSpace_Object& Ship, bool& Orders_Given) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!Empire || !L) return false;
  std::array<bool, 6> Needed{};  // atmospheres 1..5 some colony with room can take
  for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Planet = Live(L->AI_Own_Colonies.Get(I));
    if (!Planet || !Usable_Colony(*Empire, *Planet) || Population_Of(*Planet) >= Planet->Get_Max_Population()) continue;
    const int32_t Atmosphere = Planet->Get_Atmosphere();
    if (Atmosphere < 1 || Atmosphere > 5) continue;
    Needed[static_cast<size_t>(Atmosphere)] = true;
    const TPopulation* People = People_Of(*Planet);
    // A domed colony also asks for the atmospheres its residents breathe. With atmosphere 2 and
    // residents who all breathe 4, it sets Needed[2] and Needed[4].
    if (Planet->Is_Domed() && People)
      for (uint8_t A = 1; A <= 5; ++A)
        if (People->Can_All_Breathe(A)) Needed[A] = true;
  }
  TSpace_Object* Source = nullptr;
  uint32_t Best = 999999;
  for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Planet = Live(L->AI_Own_Colonies.Get(I));
    // A colony of 1000 may give people, one of 999 may not. Passing this test also proves that
    // People below is not null.
    if (!Planet || !Usable_Colony(*Empire, *Planet) || Population_Of(*Planet) <= 999) continue;
    const int32_t Atmosphere = Planet->Get_Atmosphere();
    if (Atmosphere < 1 || Atmosphere > 5 || !Needed[static_cast<size_t>(Atmosphere)]) continue;
    const TPopulation* People = People_Of(*Planet);
    bool Breathes = false;
    // A mixed population with no atmosphere from 1 to 5 that all of it can breathe is not used as
    // a source.
    for (uint8_t A = 1; A <= 5 && !Breathes; ++A) Breathes = People->Can_All_Breathe(A);
    if (!Breathes) continue;
    const uint32_t Distance =
        System_List().Get_Travel_Distance(Planet->System, Planet->Sector, Ship.System, Ship.Sector, true, Player);
    if (Distance < Best) {
      Best = Distance;
      Source = Planet;
    }
  }
  if (!Source) return false;
  // Done only after a source is found, so a ship with nowhere to go keeps its fleet and its
  // orders.
  Leave_Fleet(Ship);
  if (!Orders_Given) Clear(Ship);
  // From another system only the approach is ordered. Orders_Given stays false and the result is
  // false, so the caller plans no dropoff yet.
  if (Ship.System != Source->System) {
    Add(Ship, Order_Minister_Seek_To, Source->System, Source->Sector);
    return false;
  }
  Go_And(Ship, *Source, Order_Load, Cargo_Kind_Population, 0);
  Orders_Given = true;
  // True only when the ship already stands at the source, which lets the caller queue the dropoff
  // behind the load order.
  return Ship.Is_At(Source->System, Source->Sector);
}

bool Order_Transport_Dropoff(uint8_t Player, TSpace_Object& Ship, bool& Orders_Given) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!Empire || !L) return false;
  const TCargo* Cargo = Ship.Get_Cargo();
  if (!Cargo) return false;
  const TPopulation& Aboard = Cargo->Get_Population();
  TSpace_Object* Target = nullptr;
  int32_t Fewest = 0;
  for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Planet = Live(L->AI_Own_Colonies.Get(I));
    if (!Planet || !Usable_Colony(*Empire, *Planet)) continue;
    const int32_t People = Population_Of(*Planet);
    if (People >= Planet->Get_Max_Population()) continue;
    const int32_t Atmosphere = Planet->Get_Atmosphere();
    // The upper bound keeps the cast from wrapping: 256 would turn into 0.
    const bool Breathes =
        Atmosphere >= 1 && Atmosphere <= 255 && Aboard.Can_All_Breathe(static_cast<uint8_t>(Atmosphere));
    const TPopulation* Living = People_Of(*Planet);
    // People who cannot breathe the air may still settle under domes, provided a race aboard
    // already lives there.
    if (!Breathes && !(Planet->Is_Domed() && Living && Living->Shares_Race_With(Aboard))) continue;
    // Fewest means nothing until Target is set, hence the order of the tests. On a tie the earlier
    // colony stays: with 500, 200 and 200 people the second one wins.
    if (Target && People >= Fewest) continue;
    TWordList Dropping;
    // Passes over a colony that a drop order of this player already names. The match is on the
    // planet id, which Go_And stores in the order below.
    Space_Object_List().Find_Objects_With_Order(Dropping, Player, Order_Drop, 0, 0, Planet->Id);
    if (Dropping.Count() > 0) continue;
    Target = Planet;
    Fewest = People;
  }
  if (!Target) return false;
  Leave_Fleet(Ship);
  // When the pickup has just queued its load order, the queue must survive so that the drop
  // follows it.
  if (!Orders_Given) Clear(Ship);
  Go_And(Ship, *Target, Order_Drop, Cargo_Kind_Population, Target->Id);
  return false;
}

void Order_Medical_Aid(TSpace_Object& Ship) {
  TWordList Colonies;
  System_List().Get_Empire_Colonies(Ship.Get_Owner(), Colonies);
  TSpace_Object* Target = nullptr;
  // Walks from the end and stops at the first hit, so the last plague colony in the list is taken,
  // whatever its distance.
  for (int32_t I = Colonies.Count(); I >= 1 && !Target; --I) {
    TSpace_Object* Planet = Live(Colonies.Get(I));
    const TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
    if (Colony && Colony->Plague_Level > 0) Target = Planet;
  }
  if (!Target) return;
  Leave_Fleet(Ship);
  Clear(Ship);
  Add(Ship, Order_Move_To, Target->System, Target->Sector);
  Add(Ship, Order_Render_Medical_Aid, Target->System, Target->Sector);
}

namespace {

// A usable space yard of the player other than the yard ship itself stands
// in the sector: the yard ship that came to a hulk does not count as the
// yard already serving it, or it would leave before the repairs are done.
bool Other_Yard_At(uint8_t Player, const TSystem& System, uint8_t Sector, uint16_t Yard_Ship) {
  // This answer would count the yard ship too, so a yes needs the walk below to find whose yard it
  // is.
  if (!System.Has_Space_Yard_At(Player, Sector)) return false;
  TWordList Ids;
  System.Get_Object_Ids(Ids);
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    const TSpace_Object* X = Live(Ids.Get(I));
    if (X && X->Id != Yard_Ship && X->Sector == Sector && X->Get_Owner() == Player && X->Has_Space_Yard())
      return true;
  }
  return false;
}

}  // namespace

// System and Sector are written only when a ship is found; on false they keep the caller's values.
bool Find_Ship_To_Repair(uint8_t Player, uint8_t& System, uint8_t& Sector, uint8_t Yard_System, uint8_t Yard_Sector,
                         uint16_t Yard_Ship) {
  uint16_t Best = 9999;
  bool Found = false;
  For_Controlled(Player, [&](TSpace_Object& V) {
    // Ships with a speed of 3 or more are left out, however damaged they are.
    if (V.Get_Damaged_Component_Count() < 1 || V.Get_Speed() > 2) return;
    const TSystem* Here = System_List().Get_System(V.System);
    if (Here && Other_Yard_At(Player, *Here, V.Sector, Yard_Ship)) return;
    const uint16_t Distance =
        System_List().Get_Travel_Distance(V.System, V.Sector, Yard_System, Yard_Sector, true, Player);
    if (Distance < Best) {
      Best = Distance;
      System = V.System;
      Sector = V.Sector;
      Found = true;
    }
  });
  return Found;
}

}  // namespace AI_Transports

using namespace AI_Transports;

void Run_Troops_Minister(uint8_t Player) {
  if (!Has_Work(Player)) return;
  For_Controlled(Player, [Player](TSpace_Object& V) {
    // Parked at supply only when idle: sent again each turn, the move
    // orders would pile up behind one another.
    if (Is_AI_Boarding_Ship(Player, V)) {
      if (V.Get_Fleet_Id() == 0 && Order_Count(V) == 0) Send_To_Nearest_Supply(Player, V.Id);
    } else if (Is_AI_Troop_Transport(Player, V)) {
      // A transport that is not over half full is not parked, even when its load order is already
      // queued.
      if (!Cargo_Kind2_Over_Half(V.Id)) {
        if (!Loading_Already(V, Cargo_Kind_Troops)) Send_To_Load(Player, V, Cargo_Kind_Troops);
      } else if (V.Get_Fleet_Id() == 0 && Order_Count(V) == 0) {
        Send_To_Nearest_Supply(Player, V.Id);
      }
    }
  });
}

void Run_Carriers_Minister(uint8_t Player) {
  if (!Has_Work(Player)) return;
  For_Controlled(Player, [Player](TSpace_Object& V) {
    // A carrier that needs nothing falls through to the second test and fails it there, as the two
    // design types differ.
    if (Is_AI_Carrier(Player, V) && !Cargo_Kind3_Over_Half(V.Id) && !Loading_Already(V, Cargo_Kind_Fighters))
      Send_To_Load(Player, V, Cargo_Kind_Fighters);
    else if (Is_AI_Drone_Carrier(Player, V) && !Cargo_Kind6_Over_Half(V.Id) && !Loading_Already(V, Cargo_Kind_Drones))
      Send_To_Load(Player, V, Cargo_Kind_Drones);
  });
}

void Run_Transports_Minister(uint8_t Player) {
  if (!Has_Work(Player)) return;
  const TEmpire* Empire = Empires().In_Play(Player);
  const bool Plague = Empire && Empire->Ministers && Empire->Ministers->Statistics.Max_Plague_Level > 0;
  For_Controlled(Player, [Player, Plague](TSpace_Object& V) {
    if (Plague && Is_AI_Medical_Ship(Player, V)) {
      Order_Medical_Aid(V);
      // The ship is done even if no plague colony was found, so it is not also used as a
      // population transport in this run.
      return;
    }
    if (!Is_AI_Population_Transport(Player, V)) return;
    const TCargo* Cargo = V.Get_Cargo();
    // Compares the space used, not the number of people. Dividing by 2.0 keeps the fraction: with
    // a capacity of 25, a use of 13 is enough and 12 is not.
    bool Loaded =
        Cargo && Cargo->Get_Population().Get_Total() > 0 && V.Get_Used_Cargo_Space() > V.Get_Cargo_Capacity() / 2.0;
    bool Given = false;
    // A pickup that loads on the spot counts as loaded, and Given then makes the dropoff append
    // instead of clearing.
    if (!Loaded) Loaded = Order_Transport_Pickup(Player, V, Given);
    if (Loaded) Order_Transport_Dropoff(Player, V, Given);
    if (Order_Count(V) == 0) Send_To_Nearest_Supply(Player, V.Id);
  });
}

void Run_Space_Yard_Ships_Minister(uint8_t Player) {
  For_Controlled(Player, [Player](TSpace_Object& V) {
    if (!Is_AI_Space_Yard_Ship(Player, V)) return;
    const TAbilities_Base* Abilities = V.Get_Abilities();
    // Placeholders, read only after Find_Ship_To_Repair has returned true.
    uint8_t System = 0, Sector = 0;
    if (!Abilities || !Abilities->Has_Space_Yard() ||
        !Find_Ship_To_Repair(Player, System, Sector, V.System, V.Sector, V.Id)) {
      Send_To_Nearest_Supply(Player, V.Id);
    } else if (V.Is_At(System, Sector)) {
      // The yard ship stays put without orders. Its own yard is not counted, so the same damaged
      // ship can be found again on the next run.
      Auto_Uncloak_Object(V.Id);
    } else {
      Clear(V);
      Add(V, Order_Minister_Seek_To, System, Sector);
    }
  });
}
