/*
 * Sends idle mine sweepers, mine layers and satellite layers on their errands, then has colonies
 * launch satellites and drones and points idle drone groups at targets. The Run_ function filters
 * the ships and chooses by design type; the AI_Units functions pick a place and queue the orders.
 * Layers work in two stages over separate runs: an empty one is sent to load, and one with units
 * aboard is sent to a place to launch. The launch quotas come from the ministers' vehicle type
 * counts and the AI settings, and the targets from the AI working lists, so all of these must be
 * filled beforehand.
 */
#include "ai/AIUnitMinisters.h"

#include <algorithm>
#include <vector>

#include "ai/AIOrderHelpers.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/EmpirePolitics.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "galaxy/StarSystem.h"

using namespace AI_Orders;

namespace {

// Compared with Get_Design_Type_Id(). The satellite and drone values also index
// Vehicle_Type_Counts, so they must stay within that table.
constexpr uint16_t Type_Mine_Layer = 12;
constexpr uint16_t Type_Mine_Sweeper = 13;
constexpr uint16_t Type_Satellite = 25;
constexpr uint16_t Type_Satellite_Layer = 33;
constexpr uint16_t Type_Recon_Satellite = 35;
constexpr uint16_t Type_Anti_Planet_Drone = 37;
constexpr uint16_t Type_Anti_Ship_Drone = 38;
constexpr int32_t Flag_Stellar_Threat = 7;  // the enemy can destroy stars or make nebulae or black holes

// The defaults mean "no place found", which Launch_At recognises and refuses.
struct TPlace {
  uint8_t System = 0;
  uint8_t Sector = No_Sector;
};

// Mode-0 and mode-1 counts of two design types together.
void Type_Counts(const TMinisters& M, uint16_t A, uint16_t B, int32_t& T0, int32_t& T1) {
  // Surplus below treats the second total as the part of the first that is carried as cargo.
  T0 = M.Vehicle_Type_Counts[0][A] + M.Vehicle_Type_Counts[0][B];
  T1 = M.Vehicle_Type_Counts[1][A] + M.Vehicle_Type_Counts[1][B];
}

// A system without warp points gives No_Sector, which also avoids drawing from the empty range 1
// to 0.
uint8_t Random_Warp_Point_Sector(const TSystem& System) {
  const int32_t Count = System.Get_Warp_Point_Count();
  return Count > 0 ? System.Get_Warp_Point_Sector(Random_Range(1, Count)) : No_Sector;
}

// Quiet systems (no other empire's object) and weighted warp spots over
// the systems where the player has a colony; Unit_Type is the unit group
// type counted at a spot against Max_Units.
void Gather_Places(uint8_t Player, uint8_t Unit_Type, int32_t Max_Units, bool Mines, std::vector<uint8_t>& Quiet,
                   std::vector<TPlace>& Spots) {
  const TEmpire* Empire = Empires().In_Play(Player);
  // May be null; then no empire counts as an enemy or at war, and each spot below gets the weight
  // 1.
  const TEmpire_Politics* Politics = Empire ? Empire->Politics.get() : nullptr;
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    const TSystem* System = System_List().Get_System(S);
    if (!System || !System->Has_Colony_Of(Player)) continue;
    bool Alone = true;
    for (int32_t J = 1; J <= Empire_Count && Alone; ++J)
      if (J != Player && System->Has_Empire_Object(static_cast<uint8_t>(J), false)) Alone = false;
    if (Alone) Quiet.push_back(static_cast<uint8_t>(S));
    // The spots lie on the player's side of a warp point that leads to a system where empire J has
    // an object. The same warp point is added once more for each further empire found beyond it.
    for (int32_t J = 1; J <= Empire_Count; ++J) {
      if (J == Player) continue;
      for (int32_t W = 1; W <= System->Get_Warp_Point_Count(); ++W) {
        const TSystem* To = System_List().Get_System(System->Get_Warp_Destination(W));
        if (!To || !To->Has_Empire_Object(static_cast<uint8_t>(J), false)) continue;
        const uint8_t Sector = System->Get_Warp_Point_Sector(W);
        // A sector already at the limit is left out, so no layer is sent where it has no room to
        // launch.
        if (Space_Object_List().Count_Units_At(Player, static_cast<uint8_t>(S), Sector, Unit_Type) >= Max_Units)
          continue;
        const bool Enemy = Politics && Politics->Is_Enemy(J);
        const bool War = Politics && Politics->Get_Treaty(J) == Treaty_War;
        int32_t Weight = 1;
        // For mines the weight is 1 as a base, 4 for an enemy or a war alone and 7 for both; for
        // satellites it is 1, or 2 for an enemy.
        if (Mines)
          Weight += (Enemy ? 3 : 0) + (War ? 3 : 0);
        else if (Enemy)
          Weight += 1;
        // The weight becomes repeated entries, so a plain random index favours the heavier spots:
        // with one spot of weight 7 and one of weight 1, the first holds seven of the eight
        // entries.
        for (int32_t K = 0; K < Weight; ++K) Spots.push_back({static_cast<uint8_t>(S), Sector});
      }
    }
  }
}

// Without Kind aboard, to the nearest colony holding it to load; with it,
// to Place to launch.
bool Fetch_Units(TSpace_Object& Ship, uint8_t Kind) {
  // True tells the caller to stop for this run. That is also the answer when no colony holds the
  // kind; the ship then gets no order and is tried again later.
  if (Cargo_Amount(Ship, Kind) > 0) return false;
  if (TSpace_Object* Colony = Nearest_Colony_Holding(Ship.Get_Owner(), Ship, Kind)) {
    Add(Ship, Order_Move_To, Colony->System, Colony->Sector);
    Add(Ship, Order_Load, Colony->System, Colony->Sector, Kind);
  }
  return true;
}

void Launch_At(TSpace_Object& Ship, const TPlace& Place, uint8_t Kind) {
  // Without a place no order is queued, so the ship stays idle and comes up again in a later run.
  if (Place.System == 0 || Place.Sector >= No_Sector) return;
  Add(Ship, Order_Move_To, Place.System, Place.Sector);
  Add(Ship, Order_Launch, Place.System, Place.Sector, Kind);
}

// A colony's orders sit in its colony record, not on the planet.
void Launch_From_Colony(TSpace_Object& Planet, uint8_t Kind) {
  if (TPlanet_Owner* Colony = Planet.Get_Planet_Owner(); Colony && Colony->Orders)
    Colony->Orders->Add_Order(Order_Launch, Planet.System, Planet.Sector, Kind, 0, "");
}

// Player's own colonies run by the computer that have cargo and orders.
template <class F>
void For_Computer_Colonies(uint8_t Player, F Each) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L) return;
  for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Planet = Live(L->AI_Own_Colonies.Get(I));
    TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
    // These checks let Each use the cargo and the order list without testing for null.
    if (!Colony || Colony->Owner != Player || !Colony->Cargo || !Colony->Orders) continue;
    const TEmpire* Empire = Empires().In_Play(Player);
    // In a computer empire each colony qualifies; in any other, only those put under minister
    // control.
    if (!Empire || !(Empire->Computer_Controlled || Colony->Get_Minister_Control())) continue;
    Each(*Planet, *Colony->Cargo);
  }
}

// The number of units over the share to keep as cargo, as the settings
// reckon it: T1 x (P - K) / 100 with P the share carried.
double Surplus(int32_t T0, int32_t T1, int32_t Keep_Percent, bool& Any) {
  // The result is in percentage points, not units, and the callers multiply it by T1. With T0 200,
  // T1 100 and 30 to keep, P is 50 and the result 20, which they turn into 20 units. The test of
  // T0 also prevents a division by zero.
  Any = false;
  if (T0 <= 0) return 0;
  const double P = static_cast<double>(T1) / T0 * 100;
  if (P <= Keep_Percent) return 0;
  Any = true;
  return P - Keep_Percent;
}

}  // namespace

namespace AI_Units {

// Goes to the nearest minefield the empire has tagged. The orders are appended, so the caller
// makes sure the queue is empty.
void Order_Mine_Sweeper(TSpace_Object& Ship) {
  const uint8_t Player = Ship.Get_Owner();
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return;
  TPlace Best;
  // Also the limit: a field at a distance of 9999 or more is not chosen.
  uint16_t Best_Distance = 9999;
  const int32_t Count = std::min(Empire->Tagged_Minefield_Systems.Count(), Empire->Tagged_Minefield_Sectors.Count());
  for (int32_t I = 1; I <= Count; ++I) {
    const uint8_t System = Empire->Tagged_Minefield_Systems.Get(static_cast<uint16_t>(I));
    const uint8_t Sector = Empire->Tagged_Minefield_Sectors.Get(static_cast<uint16_t>(I));
    const uint16_t Distance = System_List().Get_Travel_Distance(System, Sector, Ship.System, Ship.Sector, true, Player);
    if (Distance < Best_Distance) {
      Best_Distance = Distance;
      Best = {System, Sector};
    }
  }
  if (Best.System == 0) return;
  if (!Ship.Is_At(Best.System, Best.Sector)) Add(Ship, Order_Move_To, Best.System, Best.Sector);
  Add(Ship, Order_Sweep_Mines, Best.System, Best.Sector);
}

// Normally draws one of the weighted warp spots. If there are none, or an enemy has the stellar
// threat ability, it picks one of the player's quiet systems instead.
void Order_Mine_Layer(TSpace_Object& Ship) {
  if (Fetch_Units(Ship, Cargo_Kind_Mines)) return;
  const uint8_t Player = Ship.Get_Owner();
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire || !Empire->Ministers) return;
  std::vector<uint8_t> Quiet;
  std::vector<TPlace> Spots;
  Gather_Places(Player, Object_Type_Mine_Field, Current_Game_Settings().Maximum_Mines_Per_Player_Per_Sector, true,
                Quiet, Spots);
  const bool Stellar_Threat = Empire->Ministers->Enemy_Capabilities[Flag_Stellar_Threat];
  TPlace Place;
  if (Spots.empty() || Stellar_Threat) {
    if (!Quiet.empty()) {
      // Random_Range counts from 1, hence the minus 1 for the index. The vector must not be empty
      // here, which the test above ensures.
      const TSystem* System =
          System_List().Get_System(Quiet[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Quiet.size())) - 1)]);
      Place.System = static_cast<uint8_t>(System->Index);
      // Under the stellar threat about half the draws go to a star's sector and the rest to a warp
      // point. In a system without stars the sector stays No_Sector and nothing is launched.
      if (Stellar_Threat && Random_Range(1, 2) == 1) {
        // Stars that may be turned into hazards are guarded first.
        TWordList Stars;
        System->Get_Stars(Stars);
        if (Stars.Count() > 0)
          if (const TSpace_Object* Star = Live(Stars.Get(static_cast<uint16_t>(Random_Range(1, Stars.Count())))))
            Place.Sector = Star->Sector;
      } else {
        Place.Sector = Random_Warp_Point_Sector(*System);
      }
    }
  } else {
    // An even draw over the entries; the weighting is already in how often a spot is listed.
    Place = Spots[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Spots.size())) - 1)];
  }
  Launch_At(Ship, Place, Cargo_Kind_Mines);
}

// Unlike the mine layer, it turns to a quiet system only when there is no warp spot at all.
void Order_Satellite_Layer(TSpace_Object& Ship) {
  if (Fetch_Units(Ship, Cargo_Kind_Satellites)) return;
  const uint8_t Player = Ship.Get_Owner();
  std::vector<uint8_t> Quiet;
  std::vector<TPlace> Spots;
  Gather_Places(Player, Object_Type_Satellite_Group, Current_Game_Settings().Maximum_Satellites_Per_Player_Per_Sector,
                false, Quiet, Spots);
  TPlace Place;
  if (!Spots.empty()) {
    Place = Spots[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Spots.size())) - 1)];
  } else if (!Quiet.empty()) {
    const TSystem* System =
        System_List().Get_System(Quiet[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Quiet.size())) - 1)]);
    Place = {static_cast<uint8_t>(System->Index), Random_Warp_Point_Sector(*System)};
  }
  Launch_At(Ship, Place, Cargo_Kind_Satellites);
}

void Launch_AI_Satellites(uint8_t Player) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Settings* Settings = AI_Settings();
  if (!Empire || !Empire->Ministers || !Settings) return;
  int32_t T0 = 0, T1 = 0;
  Type_Counts(*Empire->Ministers, Type_Satellite, Type_Recon_Satellite, T0, T1);
  bool Any = false;
  const double Over = Surplus(T0, T1, Settings->Satellites_Kept_As_Cargo_Percent, Any);
  // The fraction is cut off: with T0 40, T1 30 and 50 to keep, Over is 25 and 30 x 25 / 100 = 7.5
  // gives 7.
  int32_t N = Any ? static_cast<int32_t>(T1 * Over / 100) : 0;
  if (N <= 0) return;
  For_Computer_Colonies(Player, [&N](TSpace_Object& Planet, TCargo& Cargo) {
    const int32_t Carried = Cargo.Get_Amount_Of_Kind(Cargo_Kind_Satellites);
    if (Carried < 1) return;
    // Once the quota is used up, only colonies holding a recon satellite still launch.
    if (N <= 0 && !Cargo.Has_Design_Type(Type_Recon_Satellite)) return;
    Launch_From_Colony(Planet, Cargo_Kind_Satellites);
    // The colony's whole stock is taken off, so the total may pass the quota. With N at 7 and
    // three colonies of 5, N goes to 2 and then 0, and the third is passed over unless it holds a
    // recon satellite.
    N = std::max(0, N - Carried);
  });
}

void Manage_AI_Drones(uint8_t Player) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const TAI_Working_Lists* L = Lists_For(Player);
  const TAI_Settings* Settings = AI_Settings();
  if (!Empire || !Empire->Ministers || !Empire->Politics || !L || !Settings) return;
  // Owner 0 is ruled out first, so the treaty is looked up only for a real empire.
  auto At_War = [&](uint8_t Owner) { return Owner != 0 && Empire->Politics->Get_Treaty(Owner) == Treaty_War; };
  std::vector<TSpace_Object*> Ship_Targets, Planet_Targets;
  for (int32_t I = 1; I <= L->AI_Enemy_Sightings.Count(); ++I) {
    const TAI_Enemy_Location_Entry& E = *L->AI_Enemy_Sightings.Get_Entry(I);
    TSpace_Object* Target = Live(E.Object_Id);
    // The lists may name objects that are gone or of another kind, so each target is looked up and
    // its type tested again.
    if (At_War(E.Owner) && Target && Target->Is_Ship()) Ship_Targets.push_back(Target);
  }
  for (int32_t I = 1; I <= L->AI_Enemy_Colonies.Count(); ++I) {
    const TAI_Enemy_Location_Entry& E = *L->AI_Enemy_Colonies.Get_Entry(I);
    TSpace_Object* Target = Live(E.Object_Id);
    if (At_War(E.Owner) && Target && Target->Get_Object_Type() == Object_Type_Planet) Planet_Targets.push_back(Target);
  }

  // Without a target no colony launches, and the drones stay in cargo as a reserve.
  if (!Ship_Targets.empty() || !Planet_Targets.empty()) {
    std::vector<TSpace_Object*> Ship_Launchers, Planet_Launchers;
    For_Computer_Colonies(Player, [&](TSpace_Object& Planet, TCargo& Cargo) {
      if (Cargo.Has_Design_Type(Type_Anti_Ship_Drone)) Ship_Launchers.push_back(&Planet);
      if (Cargo.Has_Design_Type(Type_Anti_Planet_Drone)) Planet_Launchers.push_back(&Planet);
    });
    int32_t T0 = 0, T1 = 0;
    Type_Counts(*Empire->Ministers, Type_Anti_Planet_Drone, Type_Anti_Ship_Drone, T0, T1);
    bool Any = false;
    const double Over = Surplus(T0, T1, Settings->Drones_Kept_As_Cargo_Percent, Any);
    int32_t Ship_Quota = 0, Planet_Quota = 0;
    if (Any) {
      // Each kind gets half the surplus, rounded down twice: T1 30 and Over 25 give 7.5, then 7,
      // then 3. The quota is then capped by need, so 2 targets at 1 drone each lower it to 2.
      const int32_t A = static_cast<int32_t>(Over / 100 * T1) / 2;
      Ship_Quota = std::min(A, static_cast<int32_t>(Ship_Targets.size()) * Settings->Anti_Ship_Drones_Per_Target);
      Planet_Quota = std::min(A, static_cast<int32_t>(Planet_Targets.size()) * Settings->Anti_Planet_Drones_Per_Target);
    }
    // Each launcher launches once at most: the quota counts both drone
    // kinds, so it may outlast the launchers of one kind.
    auto Launch = [](std::vector<TSpace_Object*>& Launchers, int32_t Quota) {
      for (size_t I = 0; I < Launchers.size() && Quota >= 1; ++I) {
        TSpace_Object& Planet = *Launchers[I];
        Launch_From_Colony(Planet, Cargo_Kind_Drones);
        const TCargo* Cargo = Colony_Cargo(Planet);
        // The launch is only an order so far, so the cargo still holds the drones and can be
        // counted after it.
        Quota = std::max(0, Quota - (Cargo ? Cargo->Get_Amount_Of_Kind(Cargo_Kind_Drones) : 0));
      }
    };
    Launch(Ship_Launchers, Ship_Quota);
    Launch(Planet_Launchers, Planet_Quota);
  }

  // Groups ordered launched just above are not in space yet, so they are not among these and get a
  // target in a later run.
  std::vector<TSpace_Object*> Idle;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    TSpace_Object* V = Live(L->AI_Controlled_Vehicles.Get(I));
    if (V && V->Get_Object_Type() == Object_Type_Drone_Group && V->Get_Orders() && Order_Count(*V) == 0)
      Idle.push_back(V);
  }
  auto Direct = [&Idle](const std::vector<TSpace_Object*>& Targets, uint16_t Type, int32_t Rounds, int32_t Max_Jumps) {
    for (int32_t Round = 1; Round <= Rounds; ++Round)
      for (TSpace_Object* Target : Targets)
        for (TSpace_Object* Group : Idle) {
          // The queue is tested again because an earlier target may have claimed the group; each
          // group is thus sent after one target at most.
          if (Group->Get_Design_Type_Id() != Type || Order_Count(*Group) != 0) continue;
          // The range is counted in jumps from the group's present system, with a separate limit
          // for each drone kind.
          if (System_List().Get_Jump_Count(Target->System, Group->System) > Max_Jumps) continue;
          Add(*Group, Order_Seek_After, Target->System, Target->Sector, 0, Target->Id, Target->Get_Name());
        }
  };
  Direct(Ship_Targets, Type_Anti_Ship_Drone, Settings->Anti_Ship_Drones_Per_Target,
         Settings->Anti_Ship_Drone_Max_Distance);
  Direct(Planet_Targets, Type_Anti_Planet_Drone, Settings->Anti_Planet_Drones_Per_Target,
         Settings->Anti_Planet_Drone_Max_Distance);
}

}  // namespace AI_Units

void Run_Mines_Satellites_Drones_Minister(uint8_t Player) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L || !Empires().In_Play(Player)) return;
  // Counted once before the walk, so Room does not change while the layers below receive their
  // orders.
  const int32_t Units = Space_Object_List().Count_Empire_Units_In_Space(Player);
  const bool Room = Units < Game_Options().Max_Units_Per_Player;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    TSpace_Object* V = Live(L->AI_Controlled_Vehicles.Get(I));
    // A ship with orders is skipped, which keeps a layer on its way from being sent elsewhere in
    // the next run.
    if (!V || V->Get_Owner() != Player || V->Get_Status() != 0 || Order_Count(*V) != 0 || !V->Get_Orders() ||
        !Run_By_Computer(*V))
      continue;
    const uint16_t Type = V->Get_Design_Type_Id();
    if (Type == Type_Mine_Sweeper)
      AI_Units::Order_Mine_Sweeper(*V);
    else if (Room && Type == Type_Mine_Layer)
      AI_Units::Order_Mine_Layer(*V);
    else if (Room && Type == Type_Satellite_Layer)
      AI_Units::Order_Satellite_Layer(*V);
  }
  // At the unit limit the drone step is left out as a whole, so idle groups already in space get
  // no new targets either.
  if (!Room) return;
  AI_Units::Launch_AI_Satellites(Player);
  AI_Units::Manage_AI_Drones(Player);
}
