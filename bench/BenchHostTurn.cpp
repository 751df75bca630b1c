// One host turn of a large simultaneous game: the largest galaxy with 20
// empires, about 2,000 to 30,000 objects (the galaxy's own plus the
// empires' ships spread over their systems, each ship bound for a sector a
// few jumps away) and repeating build queues on every colony. Empire 1 is a
// human whose orders file the host merges; the others are computer players
// set up as a new game sets them up (Create_Computer_Player: a race of the
// shipped ones, its traits and start technology, every minister on).
// Every empire has met every other; the computer players read the shipped
// AI scripts and their race's, and combat runs through its quiet seam.
//
// BM_Host_Turn_Sections times the steps of the turn one by one (manual time:
// their sum); each step's average milliseconds is a counter. BM_Host_Turn
// times the host's whole turn as the host runs it. BM_Minister_Routines
// times the strategic mind, the attack minister and the ship construction
// minister of each computer empire on its own; BM_Field_Minister_Routines
// and BM_Ship_Keeping_Ministers time its other ministers the same way.
// Every iteration starts from a freshly built game of the same seed, built
// outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgramFolder.h"
#include "ai/AIComputerPlayers.h"
#include "ai/AIEnemyLocations.h"
#include "ai/AIColonizationMinister.h"
#include "ai/AIDesignCreation.h"
#include "ai/AIEnemyDesignAnalysis.h"
#include "ai/AIFleetsMinister.h"
#include "ai/AIPatrolMinisters.h"
#include "ai/AIPurchasing.h"
#include "ai/AIStellarMinister.h"
#include "ai/AISupplyMinisters.h"
#include "ai/AITransportMinisters.h"
#include "ai/AIUnitMinisters.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "platform/SettingsStore.h"
#include "turns/EmpireTurnPhases.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/MovementPhases.h"
#include "turns/PlayerPlacement.h"
#include "turns/PlayerSetup.h"
#include "turns/QuadrantCreator.h"
#include "turns/RandomEvents.h"

namespace {

constexpr int32_t Empires_In_Game = 20;
constexpr int32_t Route_Jumps = 3;

using TClock = std::chrono::steady_clock;

double Seconds_Since(TClock::time_point Start) {
  return std::chrono::duration<double>(TClock::now() - Start).count();
}

template <class TTable>
uint16_t Number_Named(const TTable& Table, const std::string& Name) {
  for (int32_t N = 1; N <= Table.Count(); ++N)
    if (Table[N].Name == Name) return static_cast<uint16_t>(N);
  return 0;
}

// A plain warship of the empire: hull, control, crew and three engines.
uint16_t Warship_Design(uint8_t Player) {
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
uint8_t System_Jumps_Away(uint8_t System) {
  TWordList Reached;
  Reached.Add(System);
  TPlayer_Setup::Expand_Systems_By_Jumps(Reached, Route_Jumps);
  return static_cast<uint8_t>(Reached.Get(Reached.Count()));
}

// A 32-bit digest of where the turn left the objects and the empires (their
// logs included): a change that claims to leave the turn as it was must
// leave this figure as it was. The saved file itself holds salted hashes.
double Game_Digest() {
  static const auto Table = [] {
    auto Grid = std::make_shared<TEncryptionGrid>();
    Fill_Scramble_Grid(*Grid, 3, 12345, 678);
    return Grid;
  }();
  TStream_Writer Writer;
  Writer.Scramble.Table = Table;
  Space_Object_List().Write_To_Stream(Writer, false, false);
  for (uint8_t P = 1; P <= Empire_Count; ++P)
    if (const TEmpire* Empire = Empires().Get(P)) Empire->Log->Write_To_Stream(Writer);
  uint32_t Hash = 2166136261u;
  for (const uint8_t Byte : Writer.Bytes()) {
    Hash ^= Byte;
    Hash *= 16777619u;
  }
  return static_cast<double>(Hash);
}

struct TGame_Figures {
  int32_t Ships = 0;
  int32_t Queues = 0;
  int32_t Moved = 0;   // ships that left their sector during the movement
  int32_t Jumped = 0;  // of those, ships that reached another system
};

struct TPlace {
  uint16_t Id;
  uint8_t System;
  uint8_t Sector;
};

std::vector<TPlace> Ship_Places() {
  std::vector<TPlace> Places;
  for (TSpace_Object* X : Space_Object_List().Objects())
    if (X->Get_Object_Type() == Object_Type_Ship) Places.push_back({X->Id, X->System, X->Sector});
  return Places;
}

// Shows the movement did move: a bench of ships that never leave would
// measure nothing.
void Count_Moves(const std::vector<TPlace>& Before, TGame_Figures& Figures) {
  for (const TPlace& Place : Before) {
    const TSpace_Object* X = Space_Object_List().Get_Object(Place.Id);
    if (X == nullptr) continue;
    if (X->System != Place.System || X->Sector != Place.Sector) ++Figures.Moved;
    if (X->System != Place.System) ++Figures.Jumped;
  }
}

// The game of the turn: a new largest galaxy, 20 placed empires, Objects
// objects in all (at least the galaxy's own), every ship moving, every
// colony building warships over and over.
TGame_Figures New_Game(const TBench_Program_Folder& Folder, int32_t Objects, bool Computer_Players = true) {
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

// The distribution game and the human's orders file of the turn.
bool Write_Orders(std::string& Orders_Name) {
  std::string Name;
  if (!Save_Distribution_Game(Name, true)) return false;
  Current_Player = 1;
  const bool Saved = Save_Player_Changes(Orders_Name, true);
  Current_Player = 0;
  return Saved;
}

// The rule data, the AI folder, the design-name files and the races' own
// AI scripts where the build puts them.
struct THost_Folder : TBench_Program_Folder {
  THost_Folder() : TBench_Program_Folder("orq_bench_host_", {"data", "ai", "path.txt", "dsgnname"}) {
    const std::filesystem::path Races = std::filesystem::path(ORQ_SOURCE_DIR) / "race_ai";
    Link("pictures/races", Races / "races");
    Link("pictures/RaceNeutral", Races / "RaceNeutral");
  }
};

const std::vector<int64_t> Object_Counts = {2000, 3000, 5000, 10000, 20000, 30000};

void BM_Host_Turn_Sections(benchmark::State& State) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  const bool Computer_Players = State.range(1) != 0;
  double Merge = 0, Starts = 0, Starts_Human = 0, Movement = 0, Ends = 0, Events = 0, Save = 0;
  TGame_Figures Figures;
  double Digest = 0;
  for (auto _ : State) {
    Figures = New_Game(Folder, Objects, Computer_Players);
    std::string Orders_Name;
    if (!Write_Orders(Orders_Name)) {
      State.SkipWithError("the orders file was not written");
      return;
    }

    auto Start = TClock::now();
    Current_Player = 1;
    bool Go_On = true;
    if (!Load_Player_Changes_File(Orders_Name, Go_On, true)) {
      State.SkipWithError("the orders file was not merged");
      return;
    }
    const double Merge_Time = Seconds_Since(Start);

    Game_Date += Game_Date_Step;
    ++Turn_Counter;
    Start = TClock::now();
    double Human_Start = 0;
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      const auto Empire_Start = TClock::now();
      Start_Empire_Turn(P);
      if (P == 1) Human_Start = Seconds_Since(Empire_Start);
    }
    const double Starts_Time = Seconds_Since(Start);
    Starts_Human += Human_Start;

    const std::vector<TPlace> Before = Ship_Places();
    Start = TClock::now();
    double Progress = 0;
    Run_Movement_Phases(Progress, 1.0);
    const double Movement_Time = Seconds_Since(Start);
    Count_Moves(Before, Figures);

    Start = TClock::now();
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      Run_Empire_End_Of_Turn(P);
      if (!Empire->Eliminated && Empire->Is_Defeated()) Empire->Eliminate();
    }
    const double Ends_Time = Seconds_Since(Start);

    Start = TClock::now();
    External_Events().Run_Turn();
    const double Events_Time = Seconds_Since(Start);

    Start = TClock::now();
    std::string Name = Folder.Games() + "bench_next.gam";
    if (!Save_Game(false, false, Name, false)) {
      State.SkipWithError("the game was not saved");
      return;
    }
    const double Save_Time = Seconds_Since(Start);
    Digest = Game_Digest();

    State.SetIterationTime(Merge_Time + Starts_Time + Movement_Time + Ends_Time + Events_Time + Save_Time);
    Merge += Merge_Time;
    Starts += Starts_Time;
    Movement += Movement_Time;
    Ends += Ends_Time;
    Events += Events_Time;
    Save += Save_Time;
  }
  const auto Ms = [](double Seconds) {
    return benchmark::Counter(Seconds * 1000.0, benchmark::Counter::kAvgIterations);
  };
  State.counters["merge_ms"] = Ms(Merge);
  State.counters["starts_ms"] = Ms(Starts);
  State.counters["start1_ms"] = Ms(Starts_Human);  // empire 1's share
  State.counters["movement_ms"] = Ms(Movement);
  State.counters["ends_ms"] = Ms(Ends);
  State.counters["events_ms"] = Ms(Events);
  State.counters["save_ms"] = Ms(Save);
  State.counters["objects"] = Space_Object_List().Count();
  State.counters["ships"] = Figures.Ships;
  State.counters["queues"] = Figures.Queues;
  State.counters["moved"] = Figures.Moved;
  State.counters["jumped"] = Figures.Jumped;
  State.counters["digest"] = Digest;
}
// The second argument 0 makes every empire human: the difference is what
// the computer players' orders and routes cost.
BENCHMARK(BM_Host_Turn_Sections)
    ->ArgsProduct({Object_Counts, {1}})
    ->Args({10000, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Host_Turn(benchmark::State& State) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  for (auto _ : State) {
    New_Game(Folder, Objects);
    std::string Orders_Name;
    if (!Write_Orders(Orders_Name)) {
      State.SkipWithError("the orders file was not written");
      return;
    }
    const auto Start = TClock::now();
    std::string Name;
    if (!Process_Simultaneous_Turn(Name, true)) {
      State.SkipWithError("the host turn failed");
      return;
    }
    State.SetIterationTime(Seconds_Since(Start));
  }
  State.counters["objects"] = Space_Object_List().Count();
}
BENCHMARK(BM_Host_Turn)->ArgsProduct({Object_Counts})->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Each computer empire's mind step and attack minister on the working lists
// of its orders pass, the build of the construction pass's working lists,
// and its ship construction and design ministers on those; the counters are
// milliseconds per empire.
void BM_Minister_Routines(benchmark::State& State) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  double Step = 0, Attack = 0, Lists = 0, Purchase = 0, Design = 0;
  int32_t Runs = 0;
  for (auto _ : State) {
    New_Game(Folder, Objects);
    double Timed = 0;
    for (uint8_t P = 2; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      TMinisters& M = *Empire->Ministers;
      M.Switch_All_On();
      // The orders pass as far as the ministers, then the two routines.
      M.Switches.fill(false);
      M.Switches[Minister_Patrol] = true;
      M.Run_Orders_Pass();
      auto Start = TClock::now();
      M.Mind.Step();
      const double Step_Time = Seconds_Since(Start);
      Start = TClock::now();
      Run_Attack_Minister(P);
      const double Attack_Time = Seconds_Since(Start);
      // The construction pass's picture, then the purchases.
      M.Switches.fill(false);
      M.Switches[Minister_Expenses] = true;
      M.Run_Construction_Pass();
      Start = TClock::now();
      M.Build_Working_Lists(true, nullptr);
      const double Lists_Time = Seconds_Since(Start);
      Start = TClock::now();
      Run_Ship_Construction_Minister(P);
      const double Purchase_Time = Seconds_Since(Start);
      Start = TClock::now();
      Run_Design_Minister(P);
      const double Design_Time = Seconds_Since(Start);
      TMinisters::Free_Working_Lists();
      M.Switch_All_On();
      Step += Step_Time;
      Attack += Attack_Time;
      Lists += Lists_Time;
      Purchase += Purchase_Time;
      Design += Design_Time;
      Timed += Step_Time + Attack_Time + Lists_Time + Purchase_Time + Design_Time;
      ++Runs;
    }
    State.SetIterationTime(Timed);
  }
  const auto Per_Empire = [Runs](double Seconds) { return benchmark::Counter(Runs ? Seconds * 1000.0 / Runs : 0.0); };
  State.counters["step_ms"] = Per_Empire(Step);
  State.counters["attack_ms"] = Per_Empire(Attack);
  State.counters["lists_ms"] = Per_Empire(Lists);
  State.counters["purchase_ms"] = Per_Empire(Purchase);
  State.counters["design_ms"] = Per_Empire(Design);
  State.counters["objects"] = Space_Object_List().Count();
}
BENCHMARK(BM_Minister_Routines)
    ->ArgsProduct({{10000, 30000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

struct TTimed_Routine {
  const char* Counter;
  void (*Run)(uint8_t);
  double Seconds = 0;
};

// Each computer empire's routines on the working lists of its orders pass,
// one after the other in the order given; the enemy design analysis on a
// date that is a multiple of 20 (the only dates it looks at designs). The
// counters are milliseconds per empire.
void Time_Orders_Pass_Routines(benchmark::State& State, std::vector<TTimed_Routine> Routines) {
  THost_Folder Folder;
  if (!Folder.Loaded) {
    State.SkipWithError("the shipped rule data did not load");
    return;
  }
  const int32_t Objects = static_cast<int32_t>(State.range(0));
  int32_t Runs = 0;
  for (auto _ : State) {
    New_Game(Folder, Objects);
    const int32_t Saved_Date = Game_Date;
    double Timed = 0;
    for (uint8_t P = 2; P <= Empire_Count; ++P) {
      TEmpire* Empire = Empires().Get(P);
      if (Empire == nullptr || Empire->Eliminated) continue;
      Current_Player = P;
      TMinisters& M = *Empire->Ministers;
      // The orders pass as far as the ministers (the cloaking switch runs
      // none of them), then the routines in their pass order.
      M.Switches.fill(false);
      M.Switches[Minister_Ship_Cloaking] = true;
      M.Run_Orders_Pass();
      for (TTimed_Routine& R : Routines) {
        Game_Date = R.Run == Analyse_Enemy_Designs ? (Saved_Date / 20 + 1) * 20 : Saved_Date;
        const auto Start = TClock::now();
        R.Run(P);
        const double Seconds = Seconds_Since(Start);
        R.Seconds += Seconds;
        Timed += Seconds;
      }
      Game_Date = Saved_Date;
      TMinisters::Free_Working_Lists();
      M.Switch_All_On();
      ++Runs;
    }
    State.SetIterationTime(Timed);
  }
  for (const TTimed_Routine& R : Routines)
    State.counters[R.Counter] = benchmark::Counter(Runs ? R.Seconds * 1000.0 / Runs : 0.0);
  State.counters["objects"] = Space_Object_List().Count();
}

// The colonisation, fleets, defence, exploration and patrol ministers and
// the enemy design analysis.
void BM_Field_Minister_Routines(benchmark::State& State) {
  Time_Orders_Pass_Routines(State, {{"analysis_ms", Analyse_Enemy_Designs},
                                    {"colonisation_ms", Run_Colonization_Minister},
                                    {"fleets_ms", Run_Fleets_Minister},
                                    {"defense_ms", Run_Defense_Minister},
                                    {"exploration_ms", Run_Exploration_Minister},
                                    {"patrol_ms", Run_Patrol_Minister}});
}
BENCHMARK(BM_Field_Minister_Routines)
    ->ArgsProduct({{10000, 30000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The ten ministers that keep the ships busy.
void BM_Ship_Keeping_Ministers(benchmark::State& State) {
  Time_Orders_Pass_Routines(State, {{"troops_ms", Run_Troops_Minister},
                                    {"transports_ms", Run_Transports_Minister},
                                    {"space_yards_ms", Run_Space_Yard_Ships_Minister},
                                    {"carriers_ms", Run_Carriers_Minister},
                                    {"mines_satellites_drones_ms", Run_Mines_Satellites_Drones_Minister},
                                    {"resupply_ms", Run_Resupply_Minister},
                                    {"repair_ms", Run_Repair_Minister},
                                    {"scrap_ms", Run_Scrap_Minister},
                                    {"retrofit_ms", Run_Retrofit_Minister},
                                    {"stellar_ms", Run_Stellar_Manipulation_Minister}});
}
BENCHMARK(BM_Ship_Keeping_Ministers)
    ->ArgsProduct({{10000, 30000}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
