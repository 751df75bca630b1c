/*
 * Plays back a turn by loading an old world over the live one and feeding it logged events. Start
 * and Play_All_Ships get the old world through Load_Last_Turn, then open the log; each step raises
 * Day and lets Apply_Day hand the records due to Apply_Record, which changes the objects and
 * animates visible moves. Pending holds the one record read too early between steps. The world and
 * the Current_ selections are global and shared with the window, so the selections are noted
 * before a load and put back after it. Drawing is skipped when Frm_Tactical is null.
 */
#include "interface/MovementReplay.h"

#include <vector>

#include "empires/PlanetOwner.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/FrmTactical.h"
#include "interface/SystemMap.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "turns/GameFiles.h"
#include "turns/MovementPhases.h"

std::unique_ptr<TPhase_Replay> Phase_Replay;

namespace {

constexpr uint8_t Last_Day = 30;
// One past the last day, so no replayed day reaches it: Apply_Day's loop ends on it and later
// calls do nothing.
constexpr uint8_t Log_Exhausted = 31;

// The game's file name without folder and extension: the name the turn's
// hand-off files share (found whatever their letter case).
std::string Game_Name() {
  std::string Name = File_Name_Part(Game_Options().Game_File_Name);
  const size_t Point = Name.find('.');
  if (Point != std::string::npos) Name.erase(Point);
  return Name;
}

std::string Temp_Folder() { return Path_Settings ? Path_Settings->Get_Temp_Folder() : Program_Folder + "temp\\"; }

bool Resolves(std::string Path) { return Path_Settings ? Path_Settings->Resolve_File(Path) : File_Exists(Path); }

void Unavailable(bool With_Stop) {
  Show_Ok_Message("Replay Unavailable",
                  With_Stop ? "The movement log replay is unavailable." : "The movement log replay is unavailable");
}

TSystem* System_Of(uint8_t Index) {
  return Index >= 1 && Index <= System_List().Count() ? System_List().Get_System(Index) : nullptr;
}

void Update_System(uint8_t Index) {
  if (TSystem* System = System_Of(Index)) System->Update();
}

TWordList One_Object(uint16_t Id) {
  TWordList List;
  List.Add(Id);
  return List;
}

// The window's parts, when there is a window (the bench replays without).
void Draw_Views() {
  if (!Frm_Tactical) return;
  Frm_Tactical->Draw_System_View();
  Frm_Tactical->Draw_Galaxy_View();
}

void Set_Panels(bool Enabled) {
  if (!Frm_Tactical) return;
  if (Enabled) Frm_Tactical->Enable_Command_Panels();
  else Frm_Tactical->Disable_Command_Panels();
}

void After_Reload() {
  Current_Sector = 0;
  if (Frm_Tactical) Frm_Tactical->Show_Present_Turn();
}

}  // namespace

std::string Movement_Replay_Text() {
  return Phase_Replay && Phase_Replay->Is_Running() ? Phase_Replay->Get_Day_Text() : std::string();
}

TPhase_Replay::TPhase_Replay() = default;
TPhase_Replay::~TPhase_Replay() = default;

std::string TPhase_Replay::Current_Turn_File() { return Temp_Folder() + Game_Name() + "_CurrTurn.gam"; }
std::string TPhase_Replay::Temp_Last_Turn_File() { return Temp_Folder() + Game_Name() + "_LastTurn.gam"; }
std::string TPhase_Replay::Saved_Last_Turn_File() {
  return Game_Options().Get_Save_Game_Folder() + Game_Name() + "_LastTurn.gam";
}
// The log where the host's turn writes it.
std::string TPhase_Replay::Log_File() { return Movement_Log_File(); }

std::string TPhase_Replay::Get_Day_Text() const { return Day_Text(Day); }

void TPhase_Replay::Load_Current_Quietly() {
  // A failed reload leaves last turn's world in play: that must not pass
  // silently as the present game.
  if (!Load_Game(Current_Turn_File(), false, true, false, true, false))
    throw Exception("Unable to load the present game back from " + Current_Turn_File());
}

bool TPhase_Replay::Load_Last_Turn(std::string& Path, bool Quiet) {
  // The copy has to be written before the first load replaces the present game. The flag keeps a
  // second call from saving last turn's world over that copy.
  if (!Current_Saved) {
    std::string Name = Current_Turn_File();
    if (!Save_Game(false, false, Name, false)) return false;
    Current_Saved = true;
  }
  Path = Temp_Last_Turn_File();
  // The temp folder's file is preferred and the save-game folder is the fallback. Path keeps the
  // one found, and Play_All_Ships loads it again for each ship.
  if (!Resolves(Path)) Path = Saved_Last_Turn_File();
  if (!Resolves(Path)) {
    Unavailable(true);
    return false;
  }
  if (!Load_Game(Path, false, Quiet, false, true, false)) {
    Unavailable(false);
    return false;
  }
  return true;
}

bool TPhase_Replay::Start(bool Play_All) {
  const uint8_t System = Current_System;
  const uint8_t Sector = Current_Sector;
  const uint8_t Player = Current_Player;
  bool Result = false;
  std::string Path;
  if (Load_Last_Turn(Path, true)) {
    Running = true;
    Set_Panels(false);
    Current_System = System;
    Current_Sector = Sector;
    Current_Player = Player;
    if (Frm_Tactical) Frm_Tactical->Draw_System_View();
    Log = std::make_unique<TPhase_Log>();
    bool Opened = false;
    try {
      Opened = Log->Open_For_Reading(Log_File());
    } catch (const Exception&) {
      Unavailable(true);  // no log, or one that cannot be read
    }
    if (Opened) {
      Pending = TPhase_Log_Record();
      Day = 0;
      // Step itself ends the loop when the log runs out. On day 30 that is certain: later days are
      // skipped and the rest are due, so Apply_Day reads to the end and Step loads the present
      // game back.
      if (Play_All)
        while (Day < Last_Day && Step()) {
        }
      Result = true;
    } else {
      Log.reset();
      Restore_Current_Turn();
    }
  }
  Set_Panels(true);
  return Result;
}

bool TPhase_Replay::Apply_Day() {
  // With records of days 1, 1 and 3, day 1 applies two and keeps the third in Pending; day 2 finds
  // it not yet due and returns false; day 3 applies it and reads on until the end.
  bool Applied = false;
  do {
    if (Pending.Day == 0) {
      TPhase_Log_Record Record;
      if (!Log->Read_Record(Record)) {
        Pending.Day = Log_Exhausted;
      } else if (Record.Day == 0 || Record.Day > Last_Day) {
        // Not a movement day: passed over like a record of a missing object.
      } else if (Record.Day <= Day) {
        Apply_Record(Record);
        Applied = true;
      } else {
        Pending = Record;
      }
    } else if (Pending.Day <= Day) {
      // A record of an earlier day, out of order, is applied late rather
      // than left to stop every later day.
      Apply_Record(Pending);
      Pending = TPhase_Log_Record();
      Applied = true;
    }
  } while (Pending.Day == 0 || Day >= Pending.Day);
  return Applied;
}

bool TPhase_Replay::Step() {
  // Pump_Messages below can bring in another request to step; that one is turned away without
  // counting a day.
  if (Step_Busy) return true;
  TFlag_On Busy(Step_Busy);
  ++Day;
  if (!Log) return false;
  const bool Applied = Apply_Day();
  const uint8_t System = Current_System;
  if (Pending.Day != Log_Exhausted || Applied) Draw_Views();
  Pump_Messages();
  if (Pending.Day != Log_Exhausted) return true;
  // The log is dropped first, so a further Step returns false. Running is cleared only after the
  // reload has succeeded, and the viewed system survives the reload while the selected sector does
  // not.
  Log.reset();
  Load_Current_Quietly();
  Current_System = System;
  Running = false;
  After_Reload();
  return false;
}

bool TPhase_Replay::Step_Following() {
  if (Step_Busy) return true;
  TFlag_On Busy(Step_Busy);
  ++Day;
  if (!Log) return false;
  Apply_Day();
  if (Frm_Tactical) Frm_Tactical->Draw_System_View();
  Pump_Messages();
  // Unlike Step, the end leaves the replay world loaded, because Play_All_Ships loads afresh for
  // the next ship and restores the present game once at its end.
  return Pending.Day != Log_Exhausted;
}

void TPhase_Replay::Restore_Current_Turn() {
  Load_Current_Quietly();
  Running = false;
  After_Reload();
}

void TPhase_Replay::Apply_Record(const TPhase_Log_Record& Record) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Record.Object_Id);
  // A record may name an object that an earlier record removed; it is passed over.
  if (!Object || Object->Is_Unused()) return;
  switch (Record.Record_Type) {
    case Phase_Log_Move:
    case Phase_Log_Warp: {
      // A place outside the galaxy cannot be shown: passed over.
      if (!System_Of(Record.System) || Record.Sector > Last_Sector) return;
      const uint8_t From_System = Object->System;
      const uint8_t From_Sector = Object->Sector;
      const int32_t Facing = Object->Get_Facing();
      // Only a move inside the viewed system by an object the player can see is animated; warps
      // and moves between systems just change the location.
      const bool Shown = Record.Record_Type == Phase_Log_Move && Record.System == Current_System &&
                         Record.System == From_System && Object->Is_Visible_To(Current_Player);
      if (Shown) {
        // Sectors run in rows of 13, so sector 30 is column 4, row 2.
        const int32_t Direction = Angle_To_Direction(
            Heading_Angle(From_Sector % 13, From_Sector / 13, Record.Sector % 13, Record.Sector / 13));
        // The turn plays before Set_Location, while the ship still stands in its old sector.
        if (Direction != Facing) Animate_Turn(One_Object(Object->Id), From_Sector, Facing, Direction);
      }
      Object->Set_Location(Record.System, Record.Sector);
      if (Shown) Animate_Move(One_Object(Object->Id), Record.System, From_Sector, Record.Sector);
      if (Record.System != From_System) {
        Update_System(From_System);
        Update_System(Record.System);
        const uint8_t Owner = Object->Get_Owner();
        if (Owner != 0)
          if (TSystem* To = System_Of(Record.System)) To->Set_Explored_By(Owner, true);
      }
      return;
    }
    case Phase_Log_Colonize: {
      TSpace_Object* Planet = Space_Object_List().Get_Object(Record.Second_Id);
      if (!Planet || Planet->Is_Unused() || !Planet->Is_Solid_Planet() || Planet->Is_Colonized()) return;
      TPlanet_Owner Colony(Planet);
      // The owner is read from the colonizing object here because that object is removed below.
      Colony.Set_Up_Colony(Object->Get_Owner(), 10, "", false);
      Planet->Create_Colony(Colony);
      Space_Object_List().Remove_Object(Object->Id);
      Update_System(Planet->System);
      return;
    }
    case Phase_Log_Destroyed: {
      // Noted first, since Object is not to be read after its removal.
      const uint8_t System = Object->System;
      Space_Object_List().Remove_Object(Object->Id);
      Update_System(System);
      return;
    }
    case Phase_Log_Colony_Removed:
      if (Object->Is_Colonized()) {
        Object->Remove_Colony();
        Update_System(Object->System);
      }
      return;
    default:
      return;
  }
}

void TPhase_Replay::Play_All_Ships() {
  const uint8_t System = Current_System;
  const uint8_t Player = Current_Player;
  std::string Path;
  if (Load_Last_Turn(Path, true)) {
    Running = true;
    Set_Panels(false);
    // First pass: the player's moved ships are collected in the order the log first names them,
    // each once, judged by last turn's ownership. The log object goes out of scope before the
    // second pass opens the file again.
    std::vector<uint16_t> Ships;
    {
      TPhase_Log Whole;
      bool Opened = false;
      try {
        Opened = Whole.Open_For_Reading(Log_File());
      } catch (const Exception&) {
        Unavailable(true);
      }
      TPhase_Log_Record Record;
      while (Opened && Whole.Read_Record(Record)) {
        if (Record.Record_Type != Phase_Log_Move && Record.Record_Type != Phase_Log_Warp) continue;
        const TSpace_Object* Object = Space_Object_List().Get_Object(Record.Object_Id);
        if (!Object || Object->Is_Unused() || Object->Get_Owner() != Player) continue;
        bool Listed = false;
        for (const uint16_t Id : Ships) Listed = Listed || Id == Record.Object_Id;
        if (!Listed) Ships.push_back(Record.Object_Id);
      }
    }
    for (const uint16_t Id : Ships) {
      // The pass for the previous ship has already moved everything, so each ship starts from a
      // newly loaded world.
      if (!Load_Game(Path, false, true, false, true, false)) break;
      Current_Player = Player;
      const TSpace_Object* Ship = Space_Object_List().Get_Object(Id);
      if (Ship) {
        Current_System = Ship->System;
        Current_Sector = Ship->Sector;
      }
      Draw_Views();
      Log = std::make_unique<TPhase_Log>();
      if (!Log->Open_For_Reading(Log_File())) break;
      Pending = TPhase_Log_Record();
      Day = 0;
      // The ship is looked up by id each time, because a record can remove it; the view then stays
      // at its last place.
      const auto Follow = [Id] {
        const TSpace_Object* Now = Space_Object_List().Get_Object(Id);
        if (!Now || Now->Is_Unused() || Now->System == 0) return;
        const bool Changed = Now->System != Current_System;
        Current_System = Now->System;
        Current_Sector = Now->Sector;
        if (Changed && Frm_Tactical) Frm_Tactical->Draw_Galaxy_View();
      };
      for (int32_t N = 0; N < Last_Day; ++N) {
        // Following comes before the step because Apply_Record animates only moves in the current
        // system.
        Follow();
        if (!Step_Following()) break;
      }
      // The view ends where the ship ended, not one day behind it.
      Follow();
      Log.reset();
    }
  }
  // The last followed ship's sector stays selected.
  const uint8_t Sector = Current_Sector;
  // Without a saved copy no load took place, and the present game is still in play.
  if (Current_Saved) Load_Current_Quietly();
  Current_System = System;
  Current_Sector = Sector;
  Running = false;
  if (Frm_Tactical) {
    Frm_Tactical->Draw_System_View();
    Frm_Tactical->Enable_Command_Panels();
    Frm_Tactical->Refresh_Sector_Objects();
    Frm_Tactical->Draw_Frame();
  }
}
