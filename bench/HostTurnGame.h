#pragma once
// The game of the host-turn benches: the largest galaxy with 20 empires,
// Objects objects in all (the galaxy's own plus ships spread over the
// empires' systems, each bound for a sector a few jumps away), repeating
// build queues on every colony; empire 1 is a human, the others computer
// players unless asked otherwise. Write_Orders saves the distribution game
// and the human's orders file, as the players of the turn do.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchProgramFolder.h"
#include "ai/AIComputerPlayers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/EndTurn.h"
#include "turns/PlayerPlacement.h"
#include "turns/PlayerSetup.h"
#include "turns/QuadrantCreator.h"
#include "turns/RandomEvents.h"

namespace host_turn_game {

inline constexpr int32_t Empires_In_Game = 20;
inline constexpr int32_t Route_Jumps = 3;


template <class TTable>
inline uint16_t Number_Named(const TTable& Table, const std::string& Name) {
  for (int32_t N = 1; N <= Table.Count(); ++N)
    if (Table[N].Name == Name) return static_cast<uint16_t>(N);
  return 0;
}

// A plain warship of the empire: hull, control, crew and three engines.
inline uint16_t Warship_Design(uint8_t Player) {
  TVehicle_Design Draft;
  Draft.Set_Owner(Player);
  Draft.Set_Name("Bench Frigate");
  Draft.Set_Vehicle_Size(Number_Named(Vehicle_Sizes, "Frigate"));
  for (const char* Part : {"Command Bridge", "Life Support Module", "Crew Quarters", "Ion Thruster I",
                           "Ion Thruster I", "Ion Thruster I", "Fuel Bunker I"})
    Draft.Add_Component(Number_Named(Ship_Components, Part), 0);
  return Vehicle_Designs.Append_Design(Draft).Get_Id();
}

// A system Route_Jumps warp jumps out from System (or the farthest there is).
inline uint8_t System_Jumps_Away(uint8_t System) {
  TWordList Reached;
  Reached.Add(System);
  TPlayer_Setup::Expand_Systems_By_Jumps(Reached, Route_Jumps);
  return static_cast<uint8_t>(Reached.Get(Reached.Count()));
}

struct TGame_Figures {
  int32_t Ships = 0;
  int32_t Queues = 0;
  int32_t Moved = 0;   // ships that left their sector during the movement
  int32_t Jumped = 0;  // of those, ships that reached another system
};

// The game of the turn: a new largest galaxy, 20 placed empires, Objects
// objects in all (at least the galaxy's own), every ship moving, every
// colony building warships over and over.
inline TGame_Figures New_Game(const TBench_Program_Folder& Folder, int32_t Objects, bool Computer_Players = true) {
  Start_Fresh_World(77);
  TGame_Options& Options = Game_Options();
  Options.Quadrant_Size = 3;
  // The two turn styles are one choice: left on, turn-based movement would
  // also carry out every empire's orders as its turn starts.
  Options.Turn_Based_Movement = false;
  Options.Simultaneous_Movement = true;
  Options.Play_Style = 2;
  Options.Save_Folder = Folder.Games();
  Options.Game_File_Name = "Bench";
  for (int32_t P = 1; P <= Empires_In_Game; ++P) {
    if (Computer_Players && P > 1) {
      Create_Computer_Player(static_cast<uint8_t>(P), 2, false, false, std::string());
      continue;
    }
    TEmpire& Empire = Empires().Create(P);
    Empire.Set_Atmosphere(static_cast<uint8_t>(1 + P % 5));
    Empire.Set_Planet_Surface(static_cast<uint8_t>(1 + P % 2));
  }
  Empire_Count = Empires_In_Game;
  Create_Galaxy();
  Place_Players();
  // Every empire has met every other: their politics ministers talk to all.
  for (uint8_t P = 1; P <= Empires_In_Game; ++P)
    for (uint8_t Q = 1; Q <= Empires_In_Game; ++Q)
      if (P != Q && Empires().Get(P)->Politics->Get_Treaty(Q) == Treaty_Unknown)
        Empires().Get(P)->Politics->Set_Treaty(Q, Treaty_None, false);
  Game_Date = 24000;
  Turn_Counter = 0;

  TGame_Figures Figures;
  std::vector<uint16_t> Designs(Empires_In_Game + 1);
  std::vector<std::vector<uint8_t>> Systems(Empires_In_Game + 1);
  for (uint8_t P = 1; P <= Empires_In_Game; ++P) Designs[P] = Warship_Design(P);
  std::vector<TSpace_Object*> Colonies;
  for (TSpace_Object* X : Space_Object_List().Objects()) {
    const uint8_t Owner = X->Get_Owner();
    if (Owner < 1 || Owner > Empires_In_Game || X->Get_Object_Type() != Object_Type_Planet) continue;
    Systems[Owner].push_back(X->System);
    if (X->Has_Construction_Queue()) Colonies.push_back(X);
  }
  for (TSpace_Object* Colony : Colonies) {
    TConstruction_Queue* Queue = Colony->Get_Construction_Queue();
    std::string Refusal;
    Queue->Add_Item(Queue_Item_Vehicle, Designs[Colony->Get_Owner()], 1, Refusal);
    if (Queue->Get_Count() == 0) continue;
    Queue->Repeat_Build = true;
    ++Figures.Queues;
  }

  std::vector<uint8_t> Targets(System_List().Count() + 1);
  for (int32_t S = 1; S <= System_List().Count(); ++S) Targets[S] = System_Jumps_Away(static_cast<uint8_t>(S));
  // A human routes only through systems he has explored: each empire has
  // seen the systems its ships are sent to and those on the way.
  for (uint8_t P = 1; P <= Empires_In_Game; ++P) {
    TWordList Seen;
    for (uint8_t System : Systems[P])
      if (Seen.Index_Of(System) < 0) Seen.Add(System);
    TPlayer_Setup::Expand_Systems_By_Jumps(Seen, Route_Jumps);
    for (int32_t N = 1; N <= Seen.Count(); ++N)
      if (TSystem* Here = System_List().Get_System(static_cast<uint8_t>(Seen.Get(N)))) Here->Set_Explored_By(P, true);
  }
  const int32_t Ships = Objects - Space_Object_List().Count();
  for (int32_t N = 0; N < Ships; ++N) {
    const uint8_t Owner = static_cast<uint8_t>(1 + N % Empires_In_Game);
    const std::vector<uint8_t>& Own = Systems[Owner];
    if (Own.empty()) continue;
    const uint8_t System = Own[static_cast<size_t>(N / Empires_In_Game) % Own.size()];
    const uint8_t Sector = static_cast<uint8_t>(Random_Range(0, 168));
    TShip Draft;
    Draft.Set_Default_Name(Owner, Designs[Owner], System, Sector, 0.0, false, 0);
    Draft.Reset_Damage();
    const uint16_t Id = Space_Object_List().Add_Object(Draft, true);
    if (Id == 0) break;
    TSpace_Object& Ship = *Space_Object_List().Get_Object(Id);
    Ship.Restore_Movement();
    Ship.Get_Orders()->Add_Order(Order_Move_To, Targets[System], static_cast<uint8_t>(Random_Range(0, 168)), 0, 0,
                                 "");
    ++Figures.Ships;
  }
  System_List().Update_All_Systems();
  Space_Object_List().Clear_All_Changed();
  System_List().Clear_All_Changed();
  Current_Player = 0;
  return Figures;
}

// The rule data, the AI folder, the design-name files and the races' own
// AI scripts where the build puts them: computer players are made from them.
struct THost_Folder : TBench_Program_Folder {
  explicit THost_Folder(const std::string& Prefix = "orq_bench_host_")
      : TBench_Program_Folder(Prefix, {"data", "ai", "path.txt", "dsgnname"}) {
    const std::filesystem::path Races = std::filesystem::path(ORQ_SOURCE_DIR) / "race_ai";
    Link("pictures/races", Races / "races");
    Link("pictures/RaceNeutral", Races / "RaceNeutral");
  }
};

// The distribution game and the human's orders file of the turn.
inline bool Write_Orders(std::string& Orders_Name) {
  std::string Name;
  if (!Save_Distribution_Game(Name, true)) return false;
  Current_Player = 1;
  const bool Saved = Save_Player_Changes(Orders_Name, true);
  Current_Player = 0;
  return Saved;
}

}  // namespace host_turn_game
