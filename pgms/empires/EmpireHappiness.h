#pragma once
// What happened to the empire during the turn that moves the mood of its
// colonies: events recorded by the rest of the game (kind 1..38, how many
// times, where), consumed by the next mood run. Never saved.
//
// This is the event record; the per-turn mood run comes with the colonies.
#include <cstdint>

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

  TbyteList Event_Kinds;
  TWordList Event_Amounts;
  TbyteList Event_Systems;
  TbyteList Event_Sectors;

private:
  TEmpire* Empire;
};
