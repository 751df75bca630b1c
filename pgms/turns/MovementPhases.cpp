#include "turns/MovementPhases.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "combat/CombatServices.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"
#include "foundation/Scenarios.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"
#include "turns/OrderExecution.h"
#include "turns/PhaseLog.h"

namespace {

constexpr uint8_t Movement_Days = 30;

// Where combat was fought this turn and what it left: a repeated meeting of
// the same unhurt pieces is not fought again. System and sector 0: void.
struct TCombat_Memory_Entry {
  uint8_t System = 0;
  uint8_t Sector = 0;
  std::unique_ptr<TCombat_Message_Values> Report;
};

std::vector<TCombat_Memory_Entry> Combat_Memory;

// The fleet the object belongs to, when it is active in its owner's list.
TFleet* Active_Fleet_Of(const TSpace_Object& Object) {
  const uint16_t Fleet_Id = Object.Get_Fleet_Id();
  if (Fleet_Id == 0) return nullptr;
  const uint8_t Owner = Object.Get_Owner();
  TEmpire* Empire = Owner >= 1 && Owner <= Max_Empires ? Empires()[Owner] : nullptr;
  if (Empire == nullptr || !Empire->Fleets->Is_Fleet_Active(Fleet_Id)) return nullptr;
  return Empire->Fleets->Get_Fleet(Fleet_Id);
}

void Set_Fleet_Movement(const TFleet& Fleet, uint8_t Movement) {
  TWordList Ships;
  Fleet.Get_Ships(Ships);
  for (TSpace_Object* Ship : Space_Object_List().Objects(Ships)) Ship->Set_Movement_If_Possible(Movement);
}

// Every living empire's fleets move at the pace of their slowest ship.
void Limit_Fleets_To_Slowest() {
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    const TEmpire* Empire = Empires()[P];
    if (Empire == nullptr || Empire->Eliminated) continue;
    for (int32_t F = 1; F <= Empire->Fleets->Get_Count(); ++F) {
      if (!Empire->Fleets->Is_Fleet_Active(F)) continue;
      const TFleet* Fleet = Empire->Fleets->Get_Fleet(F);
      uint8_t Left = 0;
      uint8_t Speed = 0;
      Fleet->Get_Min_Movement(Left, Speed);
      Set_Fleet_Movement(*Fleet, Left);
    }
  }
}

// The logs and the combat memory go with the phases, also when an error
// ends them early.
class TPhase_Scope {
public:
  TPhase_Scope() = default;
  ~TPhase_Scope() {
    Phase_Log.reset();
    Free_Turn_Combat_Log();
    Combat_Memory.clear();
  }
  TPhase_Scope(const TPhase_Scope&) = delete;
  TPhase_Scope& operator=(const TPhase_Scope&) = delete;
};

class TPlayer_Scope {
public:
  explicit TPlayer_Scope(uint8_t Player) : Saved(Current_Player) { Current_Player = Player; }
  ~TPlayer_Scope() { Current_Player = Saved; }
  TPlayer_Scope(const TPlayer_Scope&) = delete;
  TPlayer_Scope& operator=(const TPlayer_Scope&) = delete;

private:
  uint8_t Saved;
};

// Carries out the object's orders if it has not acted today; true when
// its location counts as visited.
bool Act(TSpace_Object& Object) {
  const uint16_t Id = Object.Id;
  if (TPlanet_Owner* Colony = Object.Get_Planet_Owner()) {
    TOrders_List* Orders = Colony->Orders.get();
    if (Orders == nullptr || Orders->Done) return false;
    const bool Had_Orders = Orders->Count() > 0;
    Execute_Planet_Orders(Id);
    return Had_Orders;
  }
  TOrders_List* Orders = Object.Get_Orders();
  if (Orders == nullptr || Orders->Done) return false;
  Execute_Ship_Orders(Id);
  return true;
}

}  // namespace

void Run_Movement_Phases(double& Progress_Position, double Step) {
  TPhase_Scope Scope;
  TSpace_Object_List& Registry = Space_Object_List();
  Drop_Turn_Files();
  Phase_Log = std::make_unique<TPhase_Log>();
  Phase_Log->Open_For_Writing(Pending_Turn_File(Movement_Log_File()));
  if (Current_Game_Settings().Create_Combat_Replay) {
    auto Log = std::make_unique<TCombat_Log>();
    Log->Open_For_Writing(Pending_Turn_File(Turn_Combat_File()), true);
    Set_Turn_Combat_Log(std::move(Log));
  }

  Combat_Memory.clear();
  Registry.Restore_All_Movement();
  Limit_Fleets_To_Slowest();
  Registry.Clear_All_Movement_Fractions();
  Add_Day_Movement();

  for (uint8_t Day = 1; Day <= Movement_Days; ++Day) {
    Registry.Set_All_Orders_Done(false);
    Progress_Position += Step;
    Progress_Set_Progress(static_cast<int32_t>(Truncate_To_Int(Progress_Position)));
    Process_Messages();
    Phase_Log->Set_Day(Day);
    Add_Day_Movement();
    {
      // No design changes during a day: every supply and ability question
      // of its steps reads each design's flattened lists.
      const TShip_Ability_Memo Ship_Abilities;
      Run_Movement_Day(Day);
    }
    Registry.Remove_Invalid_Target_Orders();
  }
  Registry.Drop_Leading_Seek_Orders();

  // Closed here, not freed: an error writing their last bytes fails the turn.
  Phase_Log->Close();
  if (TCombat_Log* Log = Turn_Combat_Log()) Log->Close();
  Phase_Log.reset();
  Free_Turn_Combat_Log();
  Combat_Memory.clear();
  Registry.Restore_All_Movement();
}

void Commit_Turn_Files() {
  for (const std::string& Name : {Movement_Log_File(), Turn_Combat_File()}) {
    const std::string Pending = Disk_Path(Pending_Turn_File(Name));
    std::error_code Ec;
    if (std::filesystem::exists(Pending, Ec)) std::filesystem::rename(Pending, Disk_Path(Name), Ec);
  }
}

void Drop_Turn_Files() {
  for (const std::string& Name : {Movement_Log_File(), Turn_Combat_File()}) {
    std::error_code Ec;
    std::filesystem::remove(Disk_Path(Pending_Turn_File(Name)), Ec);
  }
}

void Run_Movement_Day(uint8_t Day) {
  TSpace_Object_List& Registry = Space_Object_List();
  TWordList Due;
  Registry.Get_Movable_Objects(Due, Day);
  // Places in order of first visit; the flags (by system and sector) keep
  // the test for a repeat cheap however many places there are.
  std::vector<std::pair<uint8_t, uint8_t>> Visited;
  std::vector<bool> Seen(size_t{1} << 16, false);

  for (int32_t I = 1; I <= Due.Count(); ++I) {
    const uint16_t Id = Due.Get(I);
    TSpace_Object* Object = Registry.Get_Object(Id);
    if (Object == nullptr || Object->Is_Unused()) continue;
    const TSpace_Object_Handle Handle = Registry.Get_Handle(Id);

    const uint8_t Saved = Object->Get_Movement_Left();
    Object->Set_Movement_If_Possible(1);
    bool Counts = false;
    {
      TPlayer_Scope Player(Object->Get_Owner());
      Counts = Act(*Object);
    }

    // The object may be gone, or its id may now name another object.
    TSpace_Object* After = Registry.Get_Object(Handle);
    if (After != nullptr && After->Is_Unused()) After = nullptr;
    if (Counts && After != nullptr) {
      const size_t Key = size_t{After->System} << 8 | After->Sector;
      if (!Seen[Key]) {
        Seen[Key] = true;
        Visited.emplace_back(After->System, After->Sector);
      }
    }
    if (After == nullptr) continue;
    After->Set_Movement_If_Possible(Saved);
    if (const TFleet* Fleet = Active_Fleet_Of(*After)) Set_Fleet_Movement(*Fleet, Saved);
    After->Use_Movement_Fraction();
  }

  for (const auto& Place : Visited) Check_Location_Combat(Place.first, Place.second);
}

void Add_Day_Movement() { Space_Object_List().Try_Move_Step_All(Movement_Days); }

void Check_Location_Combat(uint8_t System, uint8_t Sector) {
  if (System == 0 || Sector >= No_Sector) return;
  const TSystem* Here = System_List().Get_System(System);
  if (Here != nullptr && Here->Combat_Possible_At(Sector)) Check_Sector_Combat(System, Sector);
}

void Check_Sector_Combat(uint8_t System, uint8_t Sector) {
  auto Report = std::make_unique<TCombat_Message_Values>();
  for (const TCombat_Memory_Entry& Entry : Combat_Memory)
    if (Entry.System == System && Entry.Sector == Sector) Report->Assign(*Entry.Report);

  if (!Report->Has_Damaged_Survivors()) {
    // The same pieces that fought here unhurt meet again: no new combat.
    bool Same_Pieces = true;
    TWordList Ids;
    if (const TSystem* Here = System_List().Get_System(System)) Here->Get_Objects_In_Sector(Sector, Ids);
    for (const TSpace_Object* X : Space_Object_List().Objects(Ids)) {
      const uint8_t Owner = X->Get_Owner();
      if (Owner < 1 || Owner > Empire_Count) continue;
      const auto& Names = Report->Ship_Names[Owner];
      if (std::find(Names.begin(), Names.end(), X->Get_Name()) == Names.end()) {
        Same_Pieces = false;
        break;
      }
    }
    if (Same_Pieces) return;
  }

  Run_Sector_Combat(System, Sector, Report.get());
  for (TCombat_Memory_Entry& Entry : Combat_Memory)
    if (Entry.System == System && Entry.Sector == Sector) {
      Entry.System = 0;
      Entry.Sector = 0;
    }
  TCombat_Memory_Entry Entry;
  Entry.System = System;
  Entry.Sector = Sector;
  Entry.Report = std::make_unique<TCombat_Message_Values>();
  Entry.Report->Assign(*Report);
  Combat_Memory.push_back(std::move(Entry));
}

std::string Day_Text(uint8_t Day) { return "Day " + std::to_string(Day); }

int32_t Combat_Memory_Count() { return static_cast<int32_t>(Combat_Memory.size()); }

void Clear_Combat_Memory() { Combat_Memory.clear(); }
