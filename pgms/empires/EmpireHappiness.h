#pragma once
// The mood of an empire's colonies. The rest of the game records what
// happened to the empire during the turn (kind 1..38, how many times,
// where); once a turn Update_Colony_Moods weighs those events, the ships
// and troops near each colony and a natural drift with the race's
// happiness type, changes every colony's anger and reports riots and large
// swings of mood in the empire's log. The events are never saved: those
// recorded after the turn's run wait in memory for the next one.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"

class TEmpire;
class TStream_Writer;
class TStream_Reader;

class TEmpire_Happiness {
public:
  explicit TEmpire_Happiness(TEmpire* Owner) : Empire(Owner) {}
  TEmpire_Happiness(const TEmpire_Happiness&) = delete;
  TEmpire_Happiness& operator=(const TEmpire_Happiness&) = delete;

  uint8_t Get_Player() const;
  void Add_Event(uint8_t Kind, uint16_t Amount, uint8_t System, uint8_t Sector);
  void Clear();
  void Assign(const TEmpire_Happiness& Other);
  int32_t Get_Event_Count() const { return Event_Kinds.Count(); }
  // Nothing of the events is saved.
  bool Write_To_Stream(TStream_Writer&) const { return true; }
  bool Read_From_Stream(TStream_Reader&) { return true; }

  // The turn's run over every colony of the empire; empties the events.
  void Update_Colony_Moods();
  // A "growing unhappy" / "grown happier" entry in the empire's log for a
  // change of Value whole anger points because of Kind, in System (0: the
  // whole empire). Nothing within -20..20 or for a kind without a reason.
  void Report_Mood_Change(uint8_t System, uint8_t Kind, int32_t Value);

  TbyteList Event_Kinds;
  TWordList Event_Amounts;
  TbyteList Event_Systems;
  TbyteList Event_Sectors;

private:
  TEmpire* Empire;
};

// Why a mood changed, for the log ("our recent ship losses"); empty for
// kind 38 and any number outside 1..37.
std::string Mood_Change_Reason(int32_t Kind);
