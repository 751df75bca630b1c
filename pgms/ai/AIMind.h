#pragma once
// The strategic mode of an empire's computer player: one of ten states that
// says what the empire as a whole is doing, the systems it attacks, defends,
// gathers at, holds or raids, and two turn counters. It is saved first in
// the ministers record. The orders pass steps it once a turn.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"

class TEmpire;
class TStream_Writer;
class TStream_Reader;

// The ten modes.
enum : uint8_t {
  AI_Mode_Exploration = 1,
  AI_Mode_Infrastructure = 2,
  AI_Mode_Prepare_For_Attack = 3,
  AI_Mode_Attack = 4,
  AI_Mode_Secure_Holdings = 5,
  AI_Mode_Incursion = 6,
  AI_Mode_Prepare_For_Defense = 7,
  AI_Mode_Defend_Short_Term = 8,
  AI_Mode_Defend_Long_Term = 9,
  AI_Mode_Not_Connected = 10,
};

// "Exploration" ... "Not Connected" for 1..10; other numbers give "".
std::string Get_AI_State_Name(int32_t Mode);

class TAI_Mind {
public:
  // Mode 1, no systems, counters 0.
  explicit TAI_Mind(TEmpire* Owner);
  TAI_Mind(const TAI_Mind&) = delete;
  TAI_Mind& operator=(const TAI_Mind&) = delete;

  // The mode, the three systems, both counters and both lists; not the reason.
  void Assign(const TAI_Mind& Source);
  // Always the current form.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // The parts File_Version holds; the single systems of older files become
  // one-entry lists. A short or bad stream raises EReadError and leaves the
  // mind as it was.
  bool Read_From_Stream(TStream_Reader& Reader);

  TEmpire* Get_Owner() const { return Owner; }
  uint8_t Get_Player_Number() const;
  uint8_t Get_Mode() const { return Mode; }
  // The mode's name and the systems it works on, for the treaty grid.
  void Describe(std::string& Text) const;
  // "Reason: " and the reason of the last change of mode; empty when none.
  void Get_Reason(std::string& Text) const;
  // One turn of the state machine, on the working lists and strength map
  // of this turn's orders pass.
  void Step();

  uint8_t Mode = AI_Mode_Exploration;
  std::string Reason;
  TbyteList Attack_Systems;  // at most 3 when chosen; may hold a system twice
  TbyteList Defend_Systems;
  uint8_t Buildup_System = 0;
  uint8_t Secure_System = 0;
  uint8_t Damage_System = 0;
  uint16_t Turns_In_Mode = 0;
  uint16_t Turns_Since_Attack = 0;  // 0: not counting

private:
  void Copy_Values(const TAI_Mind& Source);

  TEmpire* const Owner;
};
