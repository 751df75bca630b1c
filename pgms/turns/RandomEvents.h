#pragma once
// Random events. Once a turn the galaxy may suffer one: a type is drawn
// from the event types of Events.txt, a target among the objects or
// empires its effect acts on, and the effect is carried out at once through
// the effect executor or, for a type with a delay, announced now and
// carried out on a later stardate. Before that, systems whose abilities
// drift or wreck ships act on the ships in them.
//
// The event types are a 1-based rule table loaded with the data-file
// groups. TExternal_Events_Execution holds the announced events still
// pending (at most five) and saves them with the game.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

class TStream_Writer;
class TStream_Reader;

// --- event types -------------------------------------------------------------------------

// Bound on "Num Messages" and "Num Start Messages": a count above it sizes
// nothing and is reported as a bad value.
inline constexpr int32_t Max_Event_Messages = 100;

class TEvent_Occurence {
public:
  TEvent_Occurence() = default;
  TEvent_Occurence(const TEvent_Occurence&) = delete;
  TEvent_Occurence& operator=(const TEvent_Occurence&) = delete;

  uint16_t Number = 0;  // its place in the table
  uint8_t Effect_Type = 0;
  uint8_t Severity = 0;  // 1 Low .. 4 Catastrophic
  int32_t Effect_Amount = 0;
  uint8_t Message_To = 0;  // 0 None, 1 Owner, 2 Sector, 3 System, 4 All
  std::vector<std::string> Messages;  // same index as the titles
  std::vector<std::string> Message_Titles;
  std::string Picture;
  int32_t Time_Till_Completion = 0;  // stardates; 0 = at once
  std::vector<std::string> Start_Messages;
  std::vector<std::string> Start_Message_Titles;
};

extern TRule_Table<TEvent_Occurence> Event_Occurences;
inline int32_t Event_Type_Count() { return Event_Occurences.Count(); }

// "Low" .. "Catastrophic" for 1..4; empty otherwise.
std::string Event_Severity_Name(int32_t Severity);
// "None" .. "All" for 0..4; empty otherwise.
std::string Message_To_Name(int32_t Recipients);

class TEvent_Occurences_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  // Count lines of text under Key + " " + N for N = 1..the count in Count_Key.
  void Read_Texts(const std::string& Count_Key, const std::string& Title_Key, const std::string& Text_Key,
                  std::vector<std::string>& Titles, std::vector<std::string>& Texts);
};

// Empties the table, then loads data\Events.txt (mod first); shows the
// error lines titled "Event Occurences Data File Errors: " and the path,
// and gives false when there are any.
bool Load_Event_Types();
void Clear_Event_Types();

// --- pending events -----------------------------------------------------------------------

inline constexpr int32_t Max_Pending_Events = 5;

struct TPending_Event {
  uint16_t Event_Type = 0;  // 0: a free slot
  int32_t Completion_Date = 0;
  uint8_t System = 0;
  uint8_t Sector = 0;
  uint16_t Target_Id = 0;  // object id, or empire number for empire effects
  uint8_t Target_Owner = 0;
};

class TExternal_Events_Execution {
public:
  TExternal_Events_Execution() = default;
  TExternal_Events_Execution(const TExternal_Events_Execution&) = delete;
  TExternal_Events_Execution& operator=(const TExternal_Events_Execution&) = delete;

  // Count (byte), then each slot; free slots as zeros.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Replaces the slots with the stream's; a count above five or a short
  // stream raises EReadError and leaves the slots as they were.
  bool Read_From_Stream(TStream_Reader& Reader);

  // The turn's natural hazards, completions and perhaps one new event.
  void Run_Turn();

  void Damage_Ships_By_Natural_Events();
  void Complete_Pending_Events();
  // Slot 1..count; carries out its event (the slot stays as it is).
  void Complete_Event(int32_t Slot);
  // False when the target is spared (home planets, luck, system abilities).
  bool Check_Event_Target(uint8_t Severity, uint8_t Target_Kind, uint16_t Target);
  // Stores an announced event and sends its start message; false (and no
  // message) when five events are already pending.
  bool Add_Pending_Event(uint16_t Event_Type, int32_t Completion_Date, uint8_t Owner, uint16_t Target_Id,
                         uint8_t Sector, uint8_t System);
  // The texts with their tokens filled, then Notify_Event.
  void Notify_Event_With_Tokens(uint16_t Event_Type, const std::string& Message, const std::string& Amount_Text,
                                uint8_t Owner, uint8_t Sector, uint8_t System, uint16_t Target_Id,
                                const std::string& Title);
  // A log entry for each recipient the event's "Message To" names; then the
  // system is refreshed and checks first contacts.
  void Notify_Event(uint8_t Recipients, uint8_t Owner, uint16_t Event_Type, uint8_t Effect_Type,
                    const std::string& Title, const std::string& Message, uint8_t Sector, uint8_t System);

  int32_t Get_Slot_Count() const { return static_cast<int32_t>(Pending_Events.size()); }
  // Slot 1..count; raises ERule_Table_Error outside.
  const TPending_Event& Get_Slot(int32_t Slot) const;
  int32_t Count_Busy_Slots() const;

private:
  friend void Reset_External_Events();
  std::vector<TPending_Event> Pending_Events;  // [0] is slot 1
};

// The game's one instance.
TExternal_Events_Execution& External_Events();
// Drops every pending event (new game, loading, tests).
void Reset_External_Events();
