/*
 * Runs the natural events of a turn and reads their types from the rule data. Run_Turn first moves
 * and damages ships by their system's abilities, then carries out pending events that are due, and
 * last may draw one new event. A new event gets a target that Check_Event_Target lets through, and
 * is either carried out at once or kept in a slot until its date. Slots are saved with the game
 * and refer to types by number, where 0 marks a free slot. Messages are filled in and then logged
 * for the empires that the type names as recipients.
 */
#include "turns/RandomEvents.h"

#include <memory>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/MessageSymbols.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/EffectExecutor.h"
#include "turns/MovementOrders.h"
#include "turns/PhaseLog.h"

TRule_Table<TEvent_Occurence> Event_Occurences;

namespace {

// The order is part of the data: a severity is stored as its index plus 1, leaving 0 for unset,
// and a recipient as its plain index, which Notify_Event switches on. The text must match the data
// file exactly.
constexpr const char* Severity_Names[] = {"Low", "Medium", "High", "Catastrophic"};
constexpr const char* Recipient_Names[] = {"None", "Owner", "Sector", "System", "All"};

// The centre of a system's grid, where drifting ships are pulled.
constexpr uint8_t Centre_Sector = 84;

// Tries before a target draw gives up.
constexpr int32_t Target_Tries = 1001;

// For these kinds a target number is an object id in the registry. For Effect_Target_Other_Empire
// it is an empire number and must not be looked up there.
bool Is_Object_Kind(uint8_t Kind) {
  return Kind == Effect_Target_Ship || Kind == Effect_Target_Planet || Kind == Effect_Target_Star ||
         Kind == Effect_Target_Warp_Point;
}

// An object of the registry still in play.
TSpace_Object* Object_In_Use(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

// The value is the bound of a roll in Check_Event_Target, so a higher one lets more events
// through. A missing empire counts as 100.
int32_t Luck_Percent(uint8_t Player) {
  const TEmpire* Empire = Empires()[Player];
  return Empire ? Empire->Race_Traits->Get_Luck_Percent() : 100;
}

// Also guards the pointer: Phase_Log may be used only after this gives true.
bool Movement_Logged() {
  return Game_Options().Simultaneous_Movement && Phase_Log;
}

// Every object of the system that takes orders moves Steps steps toward
// the sector.
void Drift_Toward(TSystem& System, uint8_t Target, int32_t Steps) {
  TWordList Ids;
  System.Get_Object_Ids(Ids);
  for (TSpace_Object* Object : Space_Object_List().Objects(Ids)) {
    if (!Object->Can_Take_Orders()) continue;
    for (int32_t Step = 0; Step < Steps; ++Step) {
      // Worked out anew from the current sector at every step, so each step continues from the
      // last one, and each is logged as its own move.
      const uint8_t To = Next_Sector_Toward(System.Index, Object->Sector, Target, Target, System.Index, Object->Get_Owner(), 0);
      Object->Set_Location(System.Index, To);
      if (Movement_Logged()) Phase_Log->Write_Move(Object->Id, System.Index, To);
    }
  }
}

}  // namespace

// --- event types ---------------------------------------------------------------------------

std::string Event_Severity_Name(int32_t Severity) {
  if (Severity < 1 || Severity > 4) return "";
  return Severity_Names[Severity - 1];
}

std::string Message_To_Name(int32_t Recipients) {
  if (Recipients < 0 || Recipients > 4) return "";
  return Recipient_Names[Recipients];
}

// Reads numbered pairs such as "Message Title 1" and "Message 1". A missing count leaves both
// lists as they were; a count out of range is reported and nothing is read.
void TEvent_Occurences_File_Loader::Read_Texts(const std::string& Count_Key, const std::string& Title_Key,
                                               const std::string& Text_Key, std::vector<std::string>& Titles,
                                               std::vector<std::string>& Texts) {
  std::string Value;
  if (!Get_Field(Count_Key, Value)) return;
  const int32_t Count = Text_To_Integer(Value);
  if (Count < 0 || Count > Max_Event_Messages) {
    Report_Unknown_Value(Value, Count_Key);
    return;
  }
  for (int32_t N = 1; N <= Count; ++N) {
    const std::string Number = std::to_string(N);
    std::string Title;
    std::string Text;
    Get_Field(Title_Key + ' ' + Number, Title);
    Get_Field(Text_Key + ' ' + Number, Text);
    // Both lists grow together, with empty text for a missing field. Callers rely on this when
    // they use one index for message and title.
    Titles.push_back(Title);
    Texts.push_back(Text);
  }
}

void TEvent_Occurences_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TEvent_Occurence>();
  TEvent_Occurence& Event = *Created;
  Event.Number = static_cast<uint16_t>(Record_Number);
  // The record enters the table before its fields are read, so a bad field doesn't shift the
  // numbers of later types. Event stays valid because only the pointer is moved, not the object.
  Event_Occurences.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Type", Value)) {
    Event.Effect_Type = Find_Effect_Type(Value);
    if (Event.Effect_Type == 0) Report_Unknown_Value(Value, "Type");
  }
  if (Get_Field("Severity", Value)) {
    for (int32_t Severity = 1; Severity <= 4; ++Severity)
      if (Value == Severity_Names[Severity - 1]) Event.Severity = static_cast<uint8_t>(Severity);
    // An unknown name is reported and leaves the severity at 0; the record stays in the table.
    if (Event.Severity == 0) Report_Unknown_Value(Value, "Severity");
  }
  if (Get_Field("Effect Amount", Value)) Event.Effect_Amount = Text_To_Integer(Value);
  if (Get_Field("Message To", Value)) {
    bool Known = false;
    for (int32_t Recipients = 0; Recipients <= 4; ++Recipients)
      if (Value == Recipient_Names[Recipients]) {
        Event.Message_To = static_cast<uint8_t>(Recipients);
        Known = true;
      }
    if (!Known) Report_Unknown_Value(Value, "Message To");
  }
  Read_Texts("Num Messages", "Message Title", "Message", Event.Message_Titles, Event.Messages);
  if (Get_Field("Picture", Value)) Event.Picture = Value;
  if (Get_Field("Time Till Completion", Value)) Event.Time_Till_Completion = Text_To_Integer(Value);
  Read_Texts("Num Start Messages", "Start Message Title", "Start Message", Event.Start_Message_Titles,
             Event.Start_Messages);
}

bool Load_Event_Types() {
  // Emptied first, so loading again replaces the types instead of adding to them.
  Clear_Event_Types();
  TEvent_Occurences_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Events_File, "Events.txt"));
  return Load_Data_File(Loader, "Event Occurences Data File Errors: ");
}

void Clear_Event_Types() { Event_Occurences.Clear(); }

// --- links ----------------------------------------------------------------------------------


// --- pending events -------------------------------------------------------------------------

TExternal_Events_Execution& External_Events() {
  static TExternal_Events_Execution The_Events;
  return The_Events;
}

void Reset_External_Events() { External_Events().Pending_Events.clear(); }

// Slots are numbered from 1; a number outside the list throws.
const TPending_Event& TExternal_Events_Execution::Get_Slot(int32_t Slot) const {
  if (Slot < 1 || Slot > Get_Slot_Count()) throw ERule_Table_Error(Slot);
  return Pending_Events[static_cast<size_t>(Slot - 1)];
}

// Can be lower than the slot count, as finished events leave free slots behind.
int32_t TExternal_Events_Execution::Count_Busy_Slots() const {
  int32_t Busy = 0;
  for (const TPending_Event& Event : Pending_Events)
    if (Event.Event_Type != 0) ++Busy;
  return Busy;
}

// Free slots are written too, so each event keeps its slot number. Order and width of the fields
// must match Read_From_Stream.
bool TExternal_Events_Execution::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, static_cast<uint8_t>(Pending_Events.size()));
  for (const TPending_Event& Event : Pending_Events) {
    Write_Word(Writer, Event.Event_Type);
    Write_Integer(Writer, Event.Completion_Date);
    Write_Byte(Writer, Event.System);
    Write_Byte(Writer, Event.Sector);
    Write_Word(Writer, Event.Target_Id);
    Write_Byte(Writer, Event.Target_Owner);
  }
  return true;
}

bool TExternal_Events_Execution::Read_From_Stream(TStream_Reader& Reader) {
  const uint8_t Count = Read_Byte(Reader);
  if (Count > Max_Pending_Events)
    throw EReadError("pending events: " + std::to_string(Count) + " slots, at most " +
                     std::to_string(Max_Pending_Events));
  // Read into a local list first: if an error is thrown partway, the present events stay as they
  // were.
  std::vector<TPending_Event> Read(Count);
  for (TPending_Event& Event : Read) {
    Event.Event_Type = Read_Word(Reader);
    Event.Completion_Date = Read_Integer(Reader);
    Event.System = Read_Byte(Reader);
    Event.Sector = Read_Byte(Reader);
    Event.Target_Id = Read_Word(Reader);
    Event.Target_Owner = Read_Byte(Reader);
  }
  Pending_Events = std::move(Read);
  return true;
}

// Gives false when the target is spared. The checks run in order and the first that spares it ends
// the test, so the number of random draws varies with the target.
bool TExternal_Events_Execution::Check_Event_Target(uint8_t Severity, uint8_t Target_Kind, uint16_t Target) {
  const TSpace_Object* Object = Is_Object_Kind(Target_Kind) ? Space_Object_List().Get_Object(Target) : nullptr;

  // Severe planet and star events spare every empire's home.
  if (Object && (Target_Kind == Effect_Target_Planet || Target_Kind == Effect_Target_Star) && Severity > 2)
    for (int32_t P = 1; P <= Empire_Count; ++P)
      if (const TEmpire* Empire = Empires()[P])
        if (Empire->Home_System == Object->System && Empire->Home_Sector == Object->Sector) return false;

  // The owner's luck.
  const uint8_t Owner = Target_Kind == Effect_Target_Other_Empire ? static_cast<uint8_t>(Target)
                                                     : (Object ? Object->Get_Owner() : uint8_t{0});
  if (Owner != 0) {
    const int32_t Luck = Luck_Percent(Owner);
    // With a value of 60, rolls 1 to 59 go on and 60 to 100 spare the target. At 100 only a roll
    // of 100 spares it, and above 100 none does.
    if (Luck > 0 && Random_Range(1, 100) >= Luck) return false;
  }

  // A star's luck is that of the empires with colonies in its system.
  if (Object && Target_Kind == Effect_Target_Star && Owner == 0)
    if (const TSystem* System = System_List().Get_System(Object->System))
      for (int32_t P = 1; P <= Empire_Count; ++P) {
        // Every empire with a colony here rolls separately, and one success spares the star. An
        // empire at exactly 100 doesn't roll.
        if (!System->Has_Colony_Of(static_cast<uint8_t>(P))) continue;
        const int32_t Luck = Luck_Percent(static_cast<uint8_t>(P));
        if (Luck != 100 && Random_Range(1, 100) >= Luck) return false;
      }

  // The system's own resistance to bad events.
  if (Object)
    if (TSystem* System = System_List().Get_System(Object->System)) {
      // Works the other way round from luck: a value of 30 spares the target on rolls 1 to 30.
      // Exactly 100 skips the roll.
      const int32_t Change = System->Inherent_Abilities.Get_System_Bad_Event_Change();
      if (Change != 100 && Change >= Random_Range(1, 100)) return false;
    }
  return true;
}

// Stores the event in the first free slot, growing the list only when there is none, and announces
// it if its type has start messages. Gives false, with nothing stored, when the maximum number of
// slots is in use.
bool TExternal_Events_Execution::Add_Pending_Event(uint16_t Event_Type, int32_t Completion_Date, uint8_t Owner,
                                                   uint16_t Target_Id, uint8_t Sector, uint8_t System) {
  TPending_Event* Slot = nullptr;
  for (TPending_Event& Event : Pending_Events)
    if (Event.Event_Type == 0) {
      Slot = &Event;
      break;
    }
  if (!Slot) {
    if (Get_Slot_Count() >= Max_Pending_Events) return false;
    Pending_Events.emplace_back();
    // Taken after the list has grown, because growing may move the slots in memory.
    Slot = &Pending_Events.back();
  }
  *Slot = TPending_Event{Event_Type, Completion_Date, System, Sector, Target_Id, Owner};

  const TEvent_Occurence* Type = Event_Occurences.Find(Event_Type);
  if (Type && !Type->Start_Messages.empty()) {
    const size_t Index = static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Type->Start_Messages.size())) - 1);
    // The amount text is empty because the effect has not happened yet.
    Notify_Event_With_Tokens(Event_Type, Type->Start_Messages[Index], "", Owner, Sector, System, Target_Id,
                             Type->Start_Message_Titles[Index]);
  }
  return true;
}

void TExternal_Events_Execution::Complete_Pending_Events() {
  for (int32_t Slot = 1; Slot <= Get_Slot_Count(); ++Slot) {
    TPending_Event& Event = Pending_Events[static_cast<size_t>(Slot - 1)];
    // Overdue events count as due as well: one set for date 100 is carried out at 100 or at the
    // first later turn.
    if (Event.Event_Type == 0 || Event.Completion_Date > Game_Date) continue;
    Complete_Event(Slot);
    // The slot is looked up again rather than through Event, which would dangle if the list had
    // grown meanwhile. It is freed even when the event did nothing, and emptied instead of erased
    // so the other slots keep their numbers.
    Pending_Events[static_cast<size_t>(Slot - 1)] = TPending_Event{};
  }
}

void TExternal_Events_Execution::Notify_Event(uint8_t Recipients, uint8_t Owner, uint16_t Event_Type,
                                              uint8_t Effect_Type, const std::string& Title,
                                              const std::string& Message, uint8_t Sector, uint8_t System) {
  // Flags are indexed from 0 while empires are numbered from 1, hence the minus 1 throughout.
  TEmpire_Flags Told{};
  TSystem* In = System_List().Get_System(System);
  switch (Recipients) {
    case 1:
      // An event without an owner has Owner 0 and tells nobody here.
      if (Is_Empire_Number(Owner)) Told[Owner - 1u] = true;
      break;
    case 2:
      // Without a system, as for an event aimed at an empire, there is no sector to look in and
      // nobody is told. The same holds for the next case.
      if (In) In->Get_Sector_Owners(Sector, true, Told);
      break;
    case 3:
      if (In) In->Get_Present_Empires(Told, true);
      break;
    case 4:
      for (int32_t P = 1; P <= Empire_Count; ++P) Told[static_cast<size_t>(P - 1)] = true;
      break;
    default: break;
  }
  for (int32_t P = 1; P <= Max_Empires; ++P) {
    if (!Told[static_cast<size_t>(P - 1)]) continue;
    if (TEmpire* Empire = Empires()[P])
      Empire->Log->Add_Entry(static_cast<uint8_t>(P), System, Sector, Title, Message, Log_Link_Map, Event_Type, false,
                             0, 22, Log_Group_Events, Effect_Type, 0);
  }
  // Done even when nobody was told, since the event may have changed what the system holds and who
  // meets whom.
  if (In) {
    In->Update();
    In->Check_First_Contact();
  }
}

// Applies three abilities to each system in this order: pull to the centre, random movement,
// damage at the centre. A ship pulled in can therefore still drift out before the damage falls.
void TExternal_Events_Execution::Damage_Ships_By_Natural_Events() {
  // Drawn once and shared: in every system with random movement the ships head for the same sector
  // number this turn.
  const uint8_t Random_Target = static_cast<uint8_t>(Random_Range(0, 144));
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    TSystem& System = *System_List().Get_System(S);
    const int32_t Pull = System.Inherent_Abilities.Get_Movement_Towards_Center();
    if (Pull > 0) Drift_Toward(System, Centre_Sector, Pull);
    const int32_t Wander = System.Inherent_Abilities.Get_Random_Movement();
    if (Wander > 0) Drift_Toward(System, Random_Target, Wander);

    const int32_t Damage = System.Inherent_Abilities.Get_Destructive_Center();
    if (Damage > 0) {
      TWordList Ids;
      System.Get_Object_Ids(Ids);
      for (TSpace_Object* Object : Space_Object_List().Objects(Ids)) {
        if (!Object->Is_At(System.Index, Centre_Sector) || !Object->Can_Take_Orders()) continue;
        // Copied before the damage because the log entries below need them after the ship is
        // destroyed.
        const uint16_t Id = Object->Id;
        const uint8_t Owner = Object->Get_Owner();
        const std::string Name = Object->Get_Name();
        int32_t Carried = 0;
        const bool Destroyed =
            Object->Take_Damage(1, Damage, &Space_Object_List(), false, Carried, 0, Object->Get_Structure());
        Object->Apply_Combat_Losses();
        if (!Destroyed) continue;
        // Takes effect on the system right away, while the loop goes on over the ids gathered
        // before any damage.
        System.Update();
        if (Movement_Logged()) Phase_Log->Write_Destroyed(Id);
        if (TEmpire* Empire = Empires()[Owner])
          Empire->Log->Add_Entry(Owner, System.Index, Centre_Sector, "Ship Destroyed",
                                 "Ship Minister: The " + Name + " has been destroyed by natural events in the " +
                                     System.Name + " system, sire.",
                                 Log_Link_Map, 12, false, 0, 1, Log_Group_Events, 0, 0);
      }
    }
    System.Update();
  }
}

// Used for pending events, at their start and at their completion, when only the target is known.
// Its id goes to the one symbol that fits the target kind and the others get 0; for an empire
// target the owner alone identifies it. A type no longer in the table sends nothing.
void TExternal_Events_Execution::Notify_Event_With_Tokens(uint16_t Event_Type, const std::string& Message,
                                                          const std::string& Amount_Text, uint8_t Owner,
                                                          uint8_t Sector, uint8_t System, uint16_t Target_Id,
                                                          const std::string& Title) {
  const TEvent_Occurence* Type = Event_Occurences.Find(Event_Type);
  if (!Type) return;
  const uint8_t Kind = Effect_Target_Kind(Type->Effect_Type);
  const int32_t Vehicle = Kind == Effect_Target_Ship ? Target_Id : 0;
  const int32_t Planet = Kind == Effect_Target_Planet ? Target_Id : 0;
  const int32_t Star = Kind == Effect_Target_Star ? Target_Id : 0;
  const int32_t Warp_Point = Kind == Effect_Target_Warp_Point ? Target_Id : 0;
  auto Fill = [&](const std::string& Text) {
    return Replace_Message_Symbols(Text, System, Sector, 0, Owner, 0, 0, Vehicle, Planet, 0, 0, 0, 0, Star,
                                   Warp_Point, Amount_Text);
  };
  Notify_Event(Type->Message_To, Owner, Event_Type, Type->Effect_Type, Fill(Title), Fill(Message), Sector, System);
}

void TExternal_Events_Execution::Complete_Event(int32_t Slot) {
  // A copy, not a reference, so the values hold even if the slots change while the effect runs.
  const TPending_Event Event = Get_Slot(Slot);
  // A type the current table no longer holds (a save from other rule
  // data) has nothing to carry out.
  const TEvent_Occurence* Type = Event_Occurences.Find(Event.Event_Type);
  if (!Type) return;
  // The target may have been destroyed while the event was pending. It then lapses without effect
  // or message.
  if (Is_Object_Kind(Effect_Target_Kind(Type->Effect_Type)) && !Object_In_Use(Event.Target_Id)) return;
  TGeneral_Event_Result Result;
  Execute_Effect(Type->Effect_Type, 0, Event.Target_Owner, Result, Event.Target_Id, Type->Effect_Amount, 0);
  if (Type->Messages.empty()) return;
  const size_t Index = static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Type->Messages.size())) - 1);
  // An empty text means this outcome goes unreported, though the effect has already been carried
  // out.
  if (Type->Messages[Index].empty()) return;
  // Sector and system are the ones stored when the event was set, even if the target has moved
  // since.
  Notify_Event_With_Tokens(Event.Event_Type, Type->Messages[Index], Result.Amount_Text, Event.Target_Owner,
                           Event.Sector, Event.System, Event.Target_Id, Type->Message_Titles[Index]);
}

// Completion comes before the new draw, so an event queued this turn is not looked at until the
// next one.
void TExternal_Events_Execution::Run_Turn() {
  Damage_Ships_By_Natural_Events();
  Complete_Pending_Events();

  // The roll.
  int32_t Chance = 0;
  // Any other frequency brings no new events, but the two steps above have already run. Missing
  // settings give a chance of 0, which the roll below can't meet.
  switch (Game_Options().Event_Frequency) {
    case 2: Chance = Game_Settings ? Game_Settings->Event_Percent_Chance_Low : 0; break;
    case 3: Chance = Game_Settings ? Game_Settings->Event_Percent_Chance_Medium : 0; break;
    case 4: Chance = Game_Settings ? Game_Settings->Event_Percent_Chance_High : 0; break;
    default: return;
  }
  // New events begin at date 24020. Pending ones are completed before this check and don't depend
  // on it.
  if (Game_Date <= 24019) return;
  // A chance of 5 goes on for rolls 1 to 5, that is in 5 of 100 turns on average.
  if (Random_Range(1, 100) > Chance) return;

  // The type, among those severe enough.
  std::vector<uint16_t> Types;
  // A limit of 2 keeps "Low" and "Medium". The types left all have the same chance of being drawn.
  for (int32_t T = 1; T <= Event_Type_Count(); ++T)
    if (Event_Occurences[T].Severity <= Game_Options().Max_Event_Severity) Types.push_back(static_cast<uint16_t>(T));
  if (Types.empty()) return;
  const TEvent_Occurence& Type =
      Event_Occurences[Types[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Types.size())) - 1)]];

  // The target.
  const uint8_t Kind = Effect_Target_Kind(Type.Effect_Type);
  // Holds object ids or empire numbers, depending on Kind. It stays empty for a kind not listed
  // here, and then no event takes place.
  TWordList Candidates;
  switch (Kind) {
    case Effect_Target_Ship: Space_Object_List().Get_Owned_Order_Takers(Candidates); break;
    case Effect_Target_Planet: Space_Object_List().Get_Owned_Colonies(Candidates); break;
    case Effect_Target_Other_Empire:
      for (int32_t P = 1; P <= Empire_Count; ++P) Candidates.Add(static_cast<uint16_t>(P));
      break;
    case Effect_Target_Star: Space_Object_List().Get_Stars(Candidates); break;
    case Effect_Target_Warp_Point: Space_Object_List().Get_Warp_Points(Candidates); break;
    default: break;
  }
  uint16_t Target = 0;
  for (int32_t Try = 0; Try < Target_Tries && Candidates.Count() > 0; ++Try) {
    const int32_t Drawn = Random_Range(1, Candidates.Count());
    const uint16_t Candidate = Candidates.Get(Drawn);
    if (Check_Event_Target(Type.Severity, Kind, Candidate)) {
      Target = Candidate;
      break;
    }
    // A spared candidate leaves the list, so it is tested only once and the others stay equally
    // likely. The loop ends when one passes, the list is empty or the tries are used up.
    Candidates.Delete(Drawn);
  }
  if (Target == 0) return;

  uint8_t System = 0;
  uint8_t Sector = 0;
  uint8_t Owner = 0;
  if (Kind == Effect_Target_Other_Empire) {
    // An empire has no place on the map, so system and sector stay 0.
    Owner = static_cast<uint8_t>(Target);
  } else {
    const TSpace_Object* Object = Object_In_Use(Target);
    if (!Object) return;
    System = Object->System;
    Sector = Object->Sector;
    Owner = Object->Get_Owner();
  }

  if (Type.Time_Till_Completion > 0) {
    // A delay of 3 set at date 24100 makes the event due at 24103. If no slot can be had, the
    // event is dropped.
    Add_Pending_Event(Type.Number, Game_Date + Type.Time_Till_Completion, Owner, Target, Sector, System);
    return;
  }
  TGeneral_Event_Result Result;
  Execute_Effect(Type.Effect_Type, 0, Owner, Result, Target, Type.Effect_Amount, 0);
  // A failed effect is not reported.
  if (Result.Failed || Type.Messages.empty()) return;
  const size_t Index = static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Type.Messages.size())) - 1);
  auto Fill = [&](const std::string& Text) {
    // Unlike the pending path, the symbols and the place come from Result, which says what the
    // effect touched; only the owner is that of the drawn target.
    return Replace_Message_Symbols(Text, Result.System, Result.Sector, 0, Owner, 0, Result.Design_Id,
                                   Result.Vehicle_Id, Result.Planet_Id, Result.Tech_Area, Result.Treaty, 0,
                                   Result.Facility_Id, Result.Star_Id, Result.Warp_Point_Id, Result.Amount_Text);
  };
  Notify_Event(Type.Message_To, Owner, Type.Number, Type.Effect_Type, Fill(Type.Message_Titles[Index]),
               Fill(Type.Messages[Index]), Result.Sector, Result.System);
}
