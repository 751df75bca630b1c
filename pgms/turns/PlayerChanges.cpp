#include "turns/PlayerChanges.h"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "ai/Ministers.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/MemoryStream.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"

TPlayer_Changes_Staging::TPlayer_Changes_Staging() = default;
TPlayer_Changes_Staging::~TPlayer_Changes_Staging() = default;

namespace {

// Copies a record through its own stream form, the whole of its saved state.
void Copy_Through_Stream(const std::function<void(TStream_Writer&)>& Write,
                         const std::function<void(TStream_Reader&)>& Read) {
  Read_Memory_Stream(Write_Memory_Stream(Write), Read);
}

void Require(bool Done, const std::string& What) {
  if (!Done) throw EReadError(What + " could not be read");
}

void Copy_Empire(const TEmpire& From, TEmpire& To) {
  Copy_Through_Stream(
      [&From](TStream_Writer& W) {
        if (!From.Write_To_Stream(W, false, false)) throw EWriteError("empire copy could not be written");
      },
                      [&To](TStream_Reader& R) { Require(To.Read_From_Stream(R, false, false), "empire copy"); });
}

template <class T>
void Copy_Record(const T& From, T& To) {
  Copy_Through_Stream([&From](TStream_Writer& W) { From.Write_To_Stream(W); },
                      [&To](TStream_Reader& R) { To.Read_From_Stream(R); });
}

std::vector<uint8_t> Design_Bytes(const TVehicle_Design& Design) {
  return Write_Memory_Stream([&Design](TStream_Writer& Writer) { Design.Write_To_Stream(Writer, false); });
}

// --- the empire ----------------------------------------------------------------------------

// The file's research plan on the host's research: the queue takes the file's
// areas, order and priorities, and an area keeps the points the host has spent
// on it (none for an area new to the queue, or one the file shows with less).
void Merge_Research(const TEmpire_Research& Host, TEmpire_Research& Staged) {
  struct TEntry {
    uint16_t Area;
    uint8_t Priority;
    int32_t Spent;
  };
  std::vector<TEntry> Plan;
  for (int32_t P = 1; P <= Staged.Get_Queue_Count(); ++P) {
    const uint16_t Area = Staged.Get_Queue_Item(P);
    if (std::none_of(Plan.begin(), Plan.end(), [Area](const TEntry& E) { return E.Area == Area; }))
      Plan.push_back({Area, Staged.Get_Queue_Priority(P), Staged.Get_Queue_Spent(P)});
  }
  const bool Repeat = Staged.Repeat_Projects;
  const bool Divide = Staged.Divide_Points_Evenly;
  Copy_Record(Host, Staged);
  for (int32_t P = Staged.Get_Queue_Count(); P >= 1; --P) {
    const uint16_t Area = Staged.Get_Queue_Item(P);
    const auto In_Plan = std::find_if(Plan.begin(), Plan.end(), [Area](const TEntry& E) { return E.Area == Area; });
    if (In_Plan == Plan.end() || In_Plan->Spent < Staged.Get_Queue_Spent(P)) Staged.Remove_Queue_Item(P);
  }
  for (const TEntry& E : Plan)
    if (Staged.Find_Queue_Position(E.Area) < 1) Staged.Add_To_Queue(E.Area);
  int32_t Place = 1;
  for (const TEntry& E : Plan) {
    const int32_t At = Staged.Find_Queue_Position(E.Area);
    if (At < 1) continue;  // the host's research cannot queue it
    if (At != Place) Staged.Swap_Queue_Items(Place, At);
    Staged.Set_Queue_Priority(Place, E.Priority);
    ++Place;
  }
  Staged.Repeat_Projects = Repeat;
  Staged.Divide_Points_Evenly = Divide;
}

// The file's projects; each keeps at most what the host spent on the same
// project (same type and target), a project the host does not have nothing.
void Merge_Intelligence(const TEmpire_Intelligence& Host, TEmpire_Intelligence& Staged) {
  std::vector<bool> Matched(static_cast<size_t>(Host.Get_Project_Count()) + 1, false);
  for (int32_t P = 1; P <= Staged.Get_Project_Count(); ++P) {
    TIntel_Proj_Specific& Project = *Staged.Get_Project(P);
    int32_t Host_Spent = 0;
    for (int32_t H = 1; H <= Host.Get_Project_Count(); ++H) {
      const TIntel_Proj_Specific& Other = *Host.Get_Project(H);
      if (Matched[static_cast<size_t>(H)] || Other.Project != Project.Project ||
          Other.Target_Player != Project.Target_Player || Other.Target != Project.Target)
        continue;
      Matched[static_cast<size_t>(H)] = true;
      Host_Spent = Other.Spent;
      break;
    }
    Project.Spent = std::clamp(Project.Spent, 0, Host_Spent);
  }
}

// A player may break a treaty alone (the politics reader takes only those);
// the host keeps who is dominant and how old each treaty is.
void Merge_Politics(const TEmpire_Politics& Host, TEmpire_Politics& Staged) {
  std::array<uint8_t, Max_Empires + 1> Treaties{};
  for (int32_t J = 1; J <= Max_Empires; ++J) Treaties[static_cast<size_t>(J)] = Staged.Get_Treaty(J);
  Staged.Assign(Host);
  for (int32_t J = 1; J <= Max_Empires; ++J)
    if (Treaties[static_cast<size_t>(J)] != Host.Get_Treaty(J))
      Staged.Set_Treaty(J, Treaties[static_cast<size_t>(J)], Host.Is_Dominant_Party(J));
}

void Merge_Ministers(const TMinisters& Host, TMinisters& Staged) {
  const auto Switches = Staged.Switches;
  const std::string Style = Staged.Style;
  const bool Auto_New = Staged.Auto_Minister_New_Vehicles;
  const bool No_Changes = Staged.No_AI_Changes_When_Absent;
  Copy_Record(Host, Staged);
  Staged.Switches = Switches;
  Staged.Style = Style;
  Staged.Auto_Minister_New_Vehicles = Auto_New;
  Staged.No_AI_Changes_When_Absent = No_Changes;
}

// The host's entries with the player's read marks on the entries both hold.
void Merge_Log(const TEmpire_Log_Entry_List& Host, TEmpire_Log_Entry_List& Staged) {
  std::vector<std::tuple<int32_t, std::string, std::string, int32_t>> Marks;
  for (int32_t P = 1; P <= Staged.Get_Count(); ++P) {
    const TLog_Entry& E = *Staged.Get_Entry(P);
    Marks.emplace_back(E.Date, E.Title, E.Text, E.Read_Date);
  }
  Copy_Record(Host, Staged);
  const int32_t Common = std::min<int32_t>(Staged.Get_Count(), static_cast<int32_t>(Marks.size()));
  for (int32_t P = 1; P <= Common; ++P) {
    TLog_Entry& E = *Staged.Get_Entry(P);
    const auto& [Date, Title, Text, Read_Date] = Marks[static_cast<size_t>(P - 1)];
    if (E.Date == Date && E.Title == Title && E.Text == Text) E.Read_Date = Read_Date;
  }
}

void Merge_Fleets(const TEmpire_Fleet_List& Host, TEmpire_Fleet_List& Staged) {
  for (int32_t N = 1; N <= Staged.Get_Count(); ++N) {
    TFleet* Fleet = Staged.Get_Fleet(N);
    if (Fleet == nullptr || Fleet->Is_Unused()) continue;
    const TFleet* Known = Host.Get_Fleet(N);
    if (Known != nullptr && !Known->Is_Unused()) {
      Fleet->Experience = Known->Experience;
      Fleet->Set_Location(Known->System, Known->Sector);
    } else {
      Fleet->Experience = 0;
    }
  }
}

// Queue templates are plans: nothing is built in them.
void Zero_Templates(TEmpire_Queue_Types& Templates) {
  for (int32_t P = 1; P <= Templates.Get_Count(); ++P) {
    TConstruction_Queue& Queue = Templates.Get_Queue(P);
    Queue.Clear_Progress();
    Queue.Build_Mode_Turns = 0;
    Queue.Emergency_Build = false;
  }
}

void Merge_Empire(TEmpire& Host, TEmpire& Staged) {
  Staged.Eliminated = Host.Eliminated;
  Staged.Network_Player_Name = Host.Network_Player_Name;
  Merge_Research(*Host.Research, *Staged.Research);
  Merge_Intelligence(*Host.Intelligence, *Staged.Intelligence);
  Merge_Politics(*Host.Politics, *Staged.Politics);
  Copy_Record(*Host.Race_Traits, *Staged.Race_Traits);
  Copy_Record(*Host.Happiness, *Staged.Happiness);
  Merge_Ministers(*Host.Ministers, *Staged.Ministers);
  Merge_Log(*Host.Log, *Staged.Log);
  Merge_Fleets(*Host.Fleets, *Staged.Fleets);
  Zero_Templates(*Staged.Queue_Types);

  Copy_Empire(Staged, Host);
  for (int32_t P = 1; P <= Staged.Politics->Get_Pending_Count(); ++P)
    Host.Politics->Queue_Message(*Staged.Politics->Get_Pending_Message(P), Staged.Politics->Get_Pending_Text(P));
}

// --- designs -----------------------------------------------------------------------------

// The staged list is the host's with the player's designs merged in: take the
// designs that changed and the ones it added.
void Merge_Designs(const TVehicle_Design_List& Staged, uint8_t Player) {
  const int32_t Host_Count = Vehicle_Designs.Get_Count();
  for (int32_t N = 1; N <= Staged.Get_Count(); ++N) {
    const TVehicle_Design& Design = *Staged.Get_Design(N);
    if (N > Host_Count) {
      Vehicle_Designs.Append_Design(Design);
      continue;
    }
    TVehicle_Design& Live = *Vehicle_Designs.Get_Design(N);
    if (Design_Bytes(Live) == Design_Bytes(Design)) continue;
    if (Design.Get_Owner() == Player) Live.Assign(Design, 1);
    Live.Set_Known_Since(Player, Design.Get_Known_Since(Player));
  }
}

// --- objects -------------------------------------------------------------------------------

// The player's items, switches and waypoint; the host's build-mode turns,
// and its emergency switch while a build mode runs. Progress is the file's
// when it is nowhere above the host's (or cheat codes are allowed), else the
// host's.
void Merge_Queue(TConstruction_Queue& Live, const TConstruction_Queue& File) {
  const uint8_t Build_Mode_Turns = Live.Build_Mode_Turns;
  const bool Emergency = Live.Emergency_Build;
  bool Within = true;
  for (int32_t Kind = 1; Kind <= 3; ++Kind)
    Within = Within && File.Get_Progress().Get_Amount(Kind) <= Live.Get_Progress().Get_Amount(Kind);
  if (Within || Game_Options().Cheat_Codes_Allowed) {
    Live.Assign(File);
  } else {
    // The file's items written over the host's: removing the top item would
    // drop the host's progress with it.
    while (Live.Get_Count() > std::max(File.Get_Count(), 1)) Live.Delete_Item(Live.Get_Count());
    if (File.Get_Count() == 0 && Live.Get_Count() > 0) Live.Delete_Item(1);
    for (int32_t P = Live.Get_Count() + 1; P <= File.Get_Count(); ++P) Live.Add_Copy(*File.Get_Item(P));
    for (int32_t P = 1; P <= std::min(Live.Get_Count(), File.Get_Count()); ++P)
      Live.Get_Item(P)->Assign(*File.Get_Item(P));
    Live.On_Hold = File.On_Hold;
    Live.Repeat_Build = File.Repeat_Build;
    Live.Move_To_Waypoint = File.Move_To_Waypoint;
    Live.Emergency_Build = File.Emergency_Build;
  }
  Live.Build_Mode_Turns = Build_Mode_Turns;
  if (Build_Mode_Turns > 0) Live.Emergency_Build = Emergency;
}

struct TCargo_Totals {
  std::map<uint8_t, int64_t> Population;  // by race
  std::map<uint16_t, std::array<int64_t, 3>> Units;  // by design: quantity, remaining, structure left
  void Add_Population(const TPopulation& Population_Of) {
    for (int32_t P = 1; P <= Population_Of.Get_Race_Count(); ++P)
      Population[Population_Of.Get_Race(P)] += Population_Of.Get_Amount(P);
  }
  void Add_Cargo(const TCargo& Cargo) {
    Add_Population(Cargo.Get_Population());
    if (!Cargo.Has_Units()) return;
    const TUnit_List& List = *Cargo.Get_Units();
    for (int32_t P = 1; P <= List.Count(); ++P) {
      const TUnit& Unit = *List.Get_Unit(P);
      auto& Sum = Units[Unit.Get_Design_Id()];
      Sum[0] += Unit.Get_Quantity();
      Sum[1] += Unit.Get_Remaining();
      Sum[2] += Unit.Get_Structure_Left();
    }
  }
  // Nothing here that the other does not hold.
  bool Within(const TCargo_Totals& Host) const {
    for (const auto& [Race, Amount] : Population) {
      const auto Found = Host.Population.find(Race);
      if (Amount > (Found == Host.Population.end() ? 0 : Found->second)) return false;
    }
    for (const auto& [Design, Sum] : Units) {
      const auto Found = Host.Units.find(Design);
      for (size_t K = 0; K < Sum.size(); ++K)
        if (Sum[K] > (Found == Host.Units.end() ? 0 : Found->second[K])) return false;
    }
    return true;
  }
};

TCargo* Cargo_Of(TSpace_Object& Object) {
  if (TPlanet_Owner* Colony = Object.Get_Planet_Owner()) return Colony->Cargo.get();
  return Object.Get_Cargo();
}

// Cargo moved between the player's objects in one sector (loaded, unloaded or
// jettisoned) is taken when the sector holds no more of anything than the
// host has there and every object's cargo fits it; else the sector keeps the
// host's cargo.
void Merge_Cargo(TPlayer_Changes_Staging& Staging) {
  std::map<std::pair<uint8_t, uint8_t>, std::vector<uint16_t>> By_Sector;
  for (const auto& Entry : Staging.Objects) {
    TSpace_Object* Live = Space_Object_List().Get_Object(Entry.first);
    if (Live != nullptr && Cargo_Of(*Live) != nullptr && Cargo_Of(*Entry.second) != nullptr)
      By_Sector[std::make_pair(Live->System, Live->Sector)].push_back(Entry.first);
  }
  for (const auto& Sector : By_Sector) {
    TCargo_Totals Host;
    TCargo_Totals File;
    bool Fits = true;
    for (const uint16_t Id : Sector.second) {
      TSpace_Object& Live = *Space_Object_List().Get_Object(Id);
      TSpace_Object& Staged = *Staging.Objects.at(Id);
      Host.Add_Cargo(*Cargo_Of(Live));
      File.Add_Cargo(*Cargo_Of(Staged));
      const TPlanet_Owner* Colony = Live.Get_Planet_Owner();
      if (Colony != nullptr) {
        const TPlanet_Owner& File_Colony = *Staged.Get_Planet_Owner();
        Host.Add_Population(*Colony->Population);
        File.Add_Population(*File_Colony.Population);
        Fits = Fits && File_Colony.Population->Get_Total() <= Colony->Get_Max_Population();
      }
      Fits = Fits && Cargo_Of(Staged)->Get_Used_Space() <= std::max(Live.Get_Cargo_Capacity(),
                                                                     Cargo_Of(Live)->Get_Used_Space());
    }
    if (!Fits || !File.Within(Host)) continue;
    for (const uint16_t Id : Sector.second) {
      TSpace_Object& Live = *Space_Object_List().Get_Object(Id);
      TSpace_Object& Staged = *Staging.Objects.at(Id);
      Cargo_Of(Live)->Assign(*Cargo_Of(Staged));
      if (TPlanet_Owner* Colony = Live.Get_Planet_Owner())
        Colony->Population->Assign(*Staged.Get_Planet_Owner()->Population);
    }
  }
}

// Facilities are only ever scrapped by the player: every kind the file holds
// fewer of is scrapped here, refunded to the player by the host's rule. A
// file that holds more of any kind keeps the host's facilities.
void Merge_Facilities(TPlanet_Owner& Live, const TPlanet_Owner& File, uint8_t Player) {
  if (!Live.Facilities || !File.Facilities) return;
  std::map<uint16_t, int32_t> Host_Counts;
  std::map<uint16_t, int32_t> File_Counts;
  for (int32_t P = 1; P <= Live.Facilities->Get_Count(); ++P)
    Host_Counts[Live.Facilities->Get_Item(P)->Get_Facility_Id()] += Live.Facilities->Get_Item(P)->Get_Count();
  for (int32_t P = 1; P <= File.Facilities->Get_Count(); ++P)
    File_Counts[File.Facilities->Get_Item(P)->Get_Facility_Id()] += File.Facilities->Get_Item(P)->Get_Count();
  for (const auto& [Id, Count] : File_Counts) {
    const auto Found = Host_Counts.find(Id);
    if (Count > (Found == Host_Counts.end() ? 0 : Found->second)) return;
  }
  const int32_t Percent = Current_Game_Settings().Scrap_Facility_Percent_Returned;
  for (const auto& [Id, Host_Count] : Host_Counts) {
    const auto Found = File_Counts.find(Id);
    int32_t Scrap = Host_Count - (Found == File_Counts.end() ? 0 : Found->second);
    while (Scrap > 0) {
      int32_t At = 0;
      for (int32_t P = 1; P <= Live.Facilities->Get_Count() && At == 0; ++P)
        if (Live.Facilities->Get_Item(P)->Get_Facility_Id() == Id && Live.Facilities->Get_Item(P)->Get_Count() > 0)
          At = P;
      if (At == 0) break;
      Live.Facilities->Scrap_Facility(At, Player, Percent);
      --Scrap;
    }
  }
  Live.Facilities->Remove_Empty();
}

void Merge_Object(TSpace_Object& Live, TSpace_Object& Staged, uint8_t Player) {
  Live.Set_Name(Staged.Get_Name());
  if (TOrders_List* Orders = Live.Get_Orders())
    if (const TOrders_List* File_Orders = Staged.Get_Orders()) Orders->Assign(*File_Orders);
  Live.Set_Minister_Control(Staged.Get_Minister_Control());
  if (Live.Can_Cloak() && Live.Is_Cloaked() != Staged.Is_Cloaked()) {
    if (Staged.Is_Cloaked())
      Live.Cloak();
    else
      Live.Decloak();
  }
  if (Live.Get_Fleet_Id() != Staged.Get_Fleet_Id()) Live.Set_Fleet(Staged.Get_Fleet_Id(), false, false);
  TConstruction_Queue* Queue = Live.Get_Construction_Queue();
  const TConstruction_Queue* File_Queue = Staged.Get_Construction_Queue();
  if (Queue != nullptr && File_Queue != nullptr) Merge_Queue(*Queue, *File_Queue);

  TPlanet_Owner* Colony = Live.Get_Planet_Owner();
  const TPlanet_Owner* File_Colony = Staged.Get_Planet_Owner();
  if (Colony == nullptr || File_Colony == nullptr) return;
  Colony->Colony_Type = File_Colony->Colony_Type;
  Colony->Minister_Control = File_Colony->Minister_Control;
  Colony->Orders->Assign(*File_Colony->Orders);
  if (Live.Can_Cloak()) Colony->Cloaked = File_Colony->Cloaked;
  Merge_Facilities(*Colony, *File_Colony, Player);
  Colony->Update_Derived();
}

}  // namespace

// --- reading -------------------------------------------------------------------------------

void Read_Player_Changes_Body(TStream_Reader& Reader, TPlayer_Changes_Staging& Staging) {
  const uint8_t Player = Current_Player;
  TEmpire* Host = Is_Empire_In_Play(Player) ? Empires()[Player] : nullptr;
  if (Host == nullptr) throw EReadError("no empire " + std::to_string(Player) + " to take orders for");
  Staging.Player = Player;

  // Systems: the player's claim and notes.
  Staging.Systems = System_List().Read_Player_Update(Reader, Player);

  // The empire: the host's, with the file's partial record read over it.
  Staging.Empire = std::make_unique<TEmpire>();
  Staging.Empire->Player = Player;
  Copy_Empire(*Host, *Staging.Empire);
  Require(Staging.Empire->Read_From_Stream(Reader, true, false), "empire");

  // Designs: the host's list with the player's merged in.
  Staging.Designs = std::make_unique<TVehicle_Design_List>();
  TVehicle_Design_List& Designs = *Staging.Designs;
  Copy_Through_Stream([](TStream_Writer& W) { Vehicle_Designs.Write_To_Stream(W, false); },
                      [&Designs](TStream_Reader& R) { Designs.Read_From_Stream(R, false, nullptr, nullptr); });
  Designs.Read_From_Stream(Reader, true, &Staging.File_Design_Numbers, &Staging.New_Design_Numbers);

  // Objects: copies of the player's own; records of others are read and dropped.
  Space_Object_List().Read_Player_Update(Reader, Player, Staging.Objects);
}

// --- merging -----------------------------------------------------------------------------

void Merge_Player_Changes(TPlayer_Changes_Staging& Staging) {
  const uint8_t Player = Staging.Player;
  TEmpire& Host = *Empires()[Player];

  System_List().Apply_Player_Update(Player, Staging.Systems);
  Merge_Designs(*Staging.Designs, Player);
  Merge_Empire(Host, *Staging.Empire);
  Merge_Cargo(Staging);
  for (auto& Entry : Staging.Objects)
    if (TSpace_Object* Live = Space_Object_List().Get_Object(Entry.first)) Merge_Object(*Live, *Entry.second, Player);

  Host.Construction_Queues->Refresh();
  Host.Construction_Queues->Replace_Designs(Staging.File_Design_Numbers, Staging.New_Design_Numbers);
  Space_Object_List().Remap_Retrofit_Designs(Staging.File_Design_Numbers, Staging.New_Design_Numbers);
  Host.Fleets->Update_Locations();
  System_List().Update_All_Systems();
}
