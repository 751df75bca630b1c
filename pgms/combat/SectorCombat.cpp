/*
 * Turns the objects of one sector into a combat list, gets the combat fought and passes on the
 * outcome. Fight_Sector_Combat drives it: a scope object makes the list current, the sector's
 * objects become pieces, the board is set up, recording starts, and the combat is shown in a
 * window or resolved automatically. Messages and the caller's report are then taken from the
 * list's report, which has to happen before the scope ends and frees the list. The helpers share
 * state through the current combat list, the turn's combat log and the game options' combat count.
 */
#include "combat/SectorCombat.h"

#include <iostream>
#include <memory>
#include <string>

#include "combat/CmbtList.h"
#include "combat/CmbtRepl.h"
#include "combat/CombatEngine.h"
#include "combat/CombatLaunches.h"
#include "combat/CombatPlacement.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "turns/PhaseLog.h"

namespace {

// An empire without a record counts as not computer-controlled, so a caller looking for human
// players has to test for the record as well.
bool Is_Computer_Empire(uint8_t Empire) {
  const TEmpire* Record = Empires().Get(Empire);
  return Record && Record->Computer_Controlled;
}

// Owns the combat for the length of one sector combat: whatever happens,
// the combat ends with cloaks restored, the log this combat opened closed
// and the combat list freed.
class TSector_Combat_Scope {
public:
  // The list is made current at once because later steps such as Log_Combat_Messages take no list
  // and fetch it through Current_Combat_List.
  TSector_Combat_Scope() : List(std::make_unique<TCombat_List>()) { Set_Current_Combat_List(List.get()); }
  ~TSector_Combat_Scope() {
    // An exception leaving a destructor would end the program, so a failure while closing the log
    // is reported here and the cloaks are still restored.
    try {
      if (Log_Opened_Here) Free_Turn_Combat_Log();
    } catch (const std::exception& E) {
      std::cerr << "Combat log: " << E.what() << '\n';
    }
    // Was_Cloaked is the state noted before Add_Sector_Pieces decloaked the object. Pieces that no
    // longer give an object are skipped.
    for (int32_t I = 1; I <= List->Count(); ++I) {
      const TCombat_Piece& Piece = *List->Get_Piece(I);
      if (TSpace_Object* Object = Piece.Get_Object(); Object && Piece.Was_Cloaked) Object->Cloak();
    }
    // The global pointer is cleared while the list still exists; the List member is destroyed
    // after this body, so the pointer does not dangle.
    Set_Current_Combat_List(nullptr);
  }
  TSector_Combat_Scope(const TSector_Combat_Scope&) = delete;
  TSector_Combat_Scope& operator=(const TSector_Combat_Scope&) = delete;

  std::unique_ptr<TCombat_List> List;
  // Set when Start_Recording opened a log for this combat alone; a log that was already there
  // stays open for its owner.
  bool Log_Opened_Here = false;
};

// Adds a piece for every object in the sector that has a piece kind, and sets Human_Present when
// one belongs to an empire in play that the computer does not run. The flag is not cleared here,
// so the caller has to start it at false. An unknown system leaves the list empty.
void Add_Sector_Pieces(TCombat_List& List, uint8_t System, uint8_t Sector, bool& Human_Present) {
  TWordList Ids;
  if (const TSystem* Holder = System_List().Get_System(System)) Holder->Get_Objects_In_Sector(Sector, Ids);
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    TSpace_Object* Object = Space_Object_List().Get_Object(Ids.Get(I));
    if (!Object) continue;
    const uint8_t Kind = Piece_Kind_For(*Object);
    if (Kind == 0) continue;
    const uint8_t Owner = Kind == Piece_Ownerless ? 0 : Object->Get_Owner();
    uint8_t From_System = 0;
    uint8_t From_Sector = 0;
    Object->Get_Previous_Location(From_System, From_Sector);
    // An object with no previous system is treated as having come from the combat sector itself.
    if (From_System == 0) {
      From_System = System;
      From_Sector = Sector;
    }
    // Read before Decloak, since afterwards the piece could not tell the scope what to cloak
    // again.
    const bool Cloaked = Object->Is_Cloaked();
    // Everybody fights it in the open.
    Object->Decloak();
    TCombat_Piece Piece;
    Piece.Init(Kind, Owner, Object, From_System, From_Sector, Cloaked);
    List.Add_Piece(Piece);
    if (Is_Empire_In_Play(Owner) && Empires().Get(Owner) && !Is_Computer_Empire(Owner)) Human_Present = true;
  }
}

// Starts the combat's record in the replay log; false when it is fought
// unrecorded (recording off, or no log to write to).
bool Start_Recording(TSector_Combat_Scope& Scope, uint8_t System, uint8_t Sector) {
  TCombat_List& List = *Scope.List;
  if (!Current_Game_Settings().Create_Combat_Replay || List.Simulation) return false;
  TGame_Options& Options = Game_Options();
  // The new number is stored in the options once a log is certain. With a count of 4, a successful
  // start records combat 5 and stores 5, while a failed open leaves 4.
  const int32_t Number = Options.Combat_Count + 1;
  // Without simultaneous movement this combat opens its own log; otherwise it writes to the turn's
  // log, if there is one.
  if (!Options.Simultaneous_Movement) {
    auto Log = std::make_unique<TCombat_Log>();
    try {
      Log->Open_For_Writing(Combat_Replay_File());
    } catch (const std::exception& E) {
      // The fight goes on without a replay.
      Show_Ok_Message("Combat Log Error", std::string("Unable to open the combat replay file: ") + E.what());
      return false;
    }
    Set_Turn_Combat_Log(std::move(Log));
    Scope.Log_Opened_Here = true;
    Phase_Log.reset();
  }
  TCombat_Log* Log = Turn_Combat_Log();
  if (!Log) return false;
  Options.Combat_Count = Number;
  Log->Write_Combat_Start(System, Sector, Number, Game_Date);
  // Turn 0 holds the pieces as they stand after placement, and the marker for turn 1 closes that
  // starting position.
  Log->Write_Combat_Turn(0);
  for (int32_t I = 1; I <= List.Count(); ++I) Write_Added_Piece(*Log, *List.Get_Piece(I));
  Log->Write_Combat_Turn(1);
  return true;
}

// Decides between a window and automatic resolution. Turn-based movement with a human present
// allows a window, and the two tests below can change that. A window call that answers No_Window
// falls back to Run_Auto_Combat, so the combat is still fought.
void Show_Or_Resolve(TCombat_List& List, bool Human_Present) {
  const TGame_Options& Options = Game_Options();
  bool Show = Options.Turn_Based_Movement && Human_Present;
  bool Offer = true;
  bool All_Computer = false;
  // Outside play style 1 the player gets no choice of combat type, and nothing is shown while the
  // current player is a computer empire.
  if (Options.Play_Style != 1) {
    All_Computer = true;
    Show = Show && !Is_Computer_Empire(Current_Player);
    Offer = false;
  }
  // This setting overrides the tests above: the strategic window is shown even when no human takes
  // part.
  if (Current_Game_Settings().Simultaneous_Games_Show_Strategic_Combat && !Options.Turn_Based_Movement) {
    All_Computer = true;
    Show = true;
    Offer = false;
  }
  if (!Show) {
    Run_Auto_Combat();
    return;
  }
  // Headless no window is shown: the combat is fought automatically.
  using enum TCombat_Window_Answer;
  bool Tactical = false;
  if (Offer) {
    if (Is_Computer_Empire(Current_Player)) Combat_Windows::Announce_Space_Combat();
    const TCombat_Window_Answer Answer = Combat_Windows::Offer_Combat_Type();
    if (Answer == No_Window) {
      Run_Auto_Combat();
      return;
    }
    Tactical = Answer == Tactical_Chosen;
    All_Computer = false;
  }
  if (Tactical) {
    if (Combat_Windows::Show_Tactical_Combat() == No_Window) Run_Auto_Combat();
  } else if (All_Computer) {
    // Replaces the control flags that Fight_Sector_Combat set empire by empire, so human pieces
    // are run by the computer too.
    List.Set_Computer_Control_All(true);
    if (Combat_Windows::Show_Strategic_Combat() == No_Window) Run_Auto_Combat();
  }
}

}  // namespace

// The order of the tests matters. Ownership comes before type, so a ship with owner 0 becomes
// Piece_Ownerless and not Piece_Ship, and a colonized object is a planet whatever its type.
uint8_t Piece_Kind_For(const TSpace_Object& Object) {
  if (Object.Get_Owner() == 0 && !Object.Is_Asteroids_Or_Storm()) return Piece_Ownerless;
  if (Object.Is_Colonized()) return Piece_Planet;
  switch (Object.Get_Object_Type()) {
    case Object_Type_Ship: return Piece_Ship;
    case Object_Type_Satellite_Group: return Piece_Satellites;
    case Object_Type_Fighter_Group: return Piece_Fighters;
    case Object_Type_Drone_Group: return Piece_Drones;
    default: return 0;
  }
}

void Fight_Sector_Combat(uint8_t System, uint8_t Sector, TCombat_Message_Values* Report) {
  TSector_Combat_Scope Scope;
  TCombat_List& List = *Scope.List;
  List.Set_Object_Registry(&Space_Object_List());
  List.Set_Location(System, Sector);
  List.Load_System_Modifiers();

  bool Human_Present = false;
  // The set-up steps that follow work on the pieces in the list, so it has to be filled first.
  Add_Sector_Pieces(List, System, Sector, Human_Present);

  Set_Up_Fleet_Formations(List);
  Place_Pieces(List);
  Reveal_Designs(List);
  Cancel_Sentry_Orders(List);
  Choose_Drone_Targets(List);

  for (uint8_t Empire = 1; Empire <= Empire_Count; ++Empire) List.Set_Computer_Control(Empire, Is_Computer_Empire(Empire));

  // Recording starts after placement because it writes the pieces as they stand on the board.
  const bool Recorded = Start_Recording(Scope, System, Sector);
  Show_Or_Resolve(List, Human_Present);

  System_List().Update_System(System);
  Space_Object_List().Remove_Invalid_Target_Orders();
  Log_Combat_Messages(System, Sector);
  // Taken while the scope still holds the list; the list and its report are gone once this
  // function returns.
  if (Report) Report->Assign(*List.Report);

  // The end mark has to be written before the scope's destructor closes a log opened for this
  // combat. Combat_Count still holds the number Start_Recording stored.
  if (Recorded)
    if (TCombat_Log* Log = Turn_Combat_Log()) Log->Write_Combat_End(Game_Options().Combat_Count);
}

void Log_Combat_Messages(uint8_t System, uint8_t Sector) {
  const TCombat_List* List = Current_Combat_List();
  if (!List) return;
  // With replays on, the number held by an open log takes precedence over the game's count.
  int32_t Number = Game_Options().Combat_Count;
  if (Current_Game_Settings().Create_Combat_Replay)
    if (const TCombat_Log* Log = Turn_Combat_Log()) Number = Log->Get_Combat_Number();
  // The number is stamped on a copy, so the list's own report stays unchanged.
  TCombat_Message_Values Copy;
  Copy.Assign(*List->Report);
  Copy.Combat_Number = static_cast<uint16_t>(Number);
  const std::string Title = "Combat in " + System_List().Get_System_Name(System);
  for (uint8_t Empire = 1; Empire <= Max_Empires; ++Empire) {
    if (!Copy.Get_Took_Part(Empire)) continue;
    TEmpire* Record = Empires().Get(Empire);
    if (!Record) continue;
    if (Record->Log) Record->Log->Add_Combat_Entry(Empire, System, Sector, Title, "", Copy);
    // Zero means no happiness event. The categories come in pairs: 9 and 12 both give event 20,
    // and a category outside 9 to 14 gives a log entry but no event.
    uint8_t Event = 0;
    switch (Copy.Get_Result_Category(Empire)) {
      case 9: case 12: Event = 20; break;  // "Battle in System - Win"
      case 10: case 13: Event = 21; break;  // "Battle in System - Loss"
      case 11: case 14: Event = 22; break;  // "Battle in System - Stalemate"
      default: break;
    }
    if (Event != 0 && Record->Happiness) Record->Happiness->Add_Event(Event, 1, System, Sector);
  }
}

// Walks the pieces and makes the design of every object, and of every unit it carries or consists
// of, known to the empires on the board as of the current game date. Design ids that find no
// design are ignored.
void Reveal_Designs(TCombat_List& List) {
  if (List.Simulation) return;
  TbyteList Present;
  List.Get_Empires(Present);
  auto Reveal = [&Present](uint16_t Design_Id) {
    TVehicle_Design* Design = Vehicle_Designs.Get_Design(Design_Id);
    if (!Design) return;
    for (int32_t I = 1; I <= Present.Count(); ++I) Design->Set_Known_Since(Present.Get(I), Game_Date);
  };
  for (int32_t I = 1; I <= List.Count(); ++I) {
    TSpace_Object* Object = List.Get_Piece(I)->Get_Object();
    if (!Object) continue;
    Reveal(Object->Get_Design_Id());
    const TCargo* Cargo = Object->Get_Cargo();
    // Units in cargo take precedence; an object's own unit list is asked for when it has no cargo.
    const TUnit_List* Units = Cargo ? Cargo->Get_Units() : Object->Get_Units();
    if (!Units) continue;
    for (int32_t N = 1; N <= Units->Count(); ++N)
      if (const TUnit* Unit = Units->Get_Unit(N)) Reveal(Unit->Get_Design_Id());
  }
}

// Other piece kinds keep their orders, and a ship whose order list is not on sentry is left alone.
void Cancel_Sentry_Orders(TCombat_List& List) {
  if (List.Simulation) return;
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TCombat_Piece& Piece = *List.Get_Piece(I);
    if (Piece.Kind != Piece_Ship || !Piece.Get_Object()) continue;
    if (TOrders_List* Orders = Piece.Get_Object()->Get_Orders(); Orders && Orders->Is_Sentry())
      Orders->Remove_Leading_Sentry();
  }
}
