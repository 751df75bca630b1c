#pragma once
// A player's own preferences, kept in his empire record so that they travel
// with the game, the orders file and the empire file: the switches of the
// options dialog, the view restored when his turn begins, and the remembered
// pages, sort keys and filters of the list dialogs.
#include <array>
#include <cstdint>

class TEmpire;
class TStream_Writer;
class TStream_Reader;

// Entries of TEmpire_Options::Dialog_State (0-based, as the dialogs use them).
inline constexpr int32_t Dialog_State_Count = 32;
enum : int32_t {
  Dialog_State_Colonies_Page = 0,  // 1..5: colonies list sort keys
  Dialog_State_Planets_Page = 6,   // 7..11: planets list sort keys
  Dialog_State_Ships_Page = 12,    // 13..17: ships list sort keys
  Dialog_State_Queues_Page = 18,   // 19..23: construction queues list sort keys
  Dialog_State_Queue_Editor_Page = 24,
  Dialog_State_Designs_Page = 25,
  Dialog_State_Diplomacy_Page = 26,
  Dialog_State_Log_Page = 27,
  Dialog_State_Cargo_Transfer_Page = 28,
  Dialog_State_Launch_Page = 29,
  Dialog_State_Log_Work_1 = 30,  // working state of the log window, never saved
  Dialog_State_Log_Work_2 = 31,
};

inline constexpr int32_t Facility_Marker_Count = 12;

class TEmpire_Options {
public:
  // The defaults of a new empire.
  explicit TEmpire_Options(TEmpire* Owner);
  TEmpire_Options(const TEmpire_Options&) = delete;
  TEmpire_Options& operator=(const TEmpire_Options&) = delete;

  // Every field but the owner (the saved view too).
  void Assign(const TEmpire_Options& Source);
  // Always the whole current form. The dialog states go out one byte each,
  // so a value above 255 keeps only its low byte.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Reads what File_Version holds; later items keep their defaults. The two
  // working entries of the log window are 0 afterwards. A short or bad
  // stream raises EReadError and leaves the options as they were.
  bool Read_From_Stream(TStream_Reader& Reader);

  TEmpire* Get_Owner() const { return Owner; }

  uint8_t Spare_Byte_1 = 20;
  uint8_t Spare_Byte_2 = 20;
  bool Show_Log_At_Turn_Start = true;
  uint8_t Movement_Pause = 0;  // tenths of a second after a shown warp or attack
  bool Confirm_End_Turn = true;
  bool Spare_Flag_1 = false;
  bool Confirm_Scrap = true;
  bool Confirm_Stellar_Manipulation = true;
  bool Confirm_Delete_Research = true;
  bool Confirm_Delete_Intel_Project = true;
  bool Confirm_Delete_First_Queue_Item = true;
  bool Note_Similar_Abilities = true;
  bool Avoid_Minefields = true;
  bool Avoid_Restricted_Systems = true;
  bool Clear_Orders_On_Enemy = true;
  bool Clear_Orders_On_Other_Empire = false;
  bool Spare_Flag_2 = false;
  bool Skip_Ships_Under_Construction = false;
  bool Skip_Damaged_Ships = false;
  bool Stop_Once_Per_Location = false;
  bool Skip_Fleet_Ships = false;
  bool Show_Warp_Point_Names = true;
  bool Show_Planet_Names = false;
  bool Show_Colonizable_Planets = true;
  bool Show_Coordinates = true;
  std::array<bool, Facility_Marker_Count + 1> Show_Facility_Markers{};  // 1..12
  bool Show_Grid_Lines = true;
  bool Show_Warp_Lines = true;
  bool Latest_Items_Only = false;
  bool Latest_Components_Only = false;
  bool Designs_Show_Strategy = false;
  bool Designs_Hide_Obsolete = false;
  bool Ask_Colony_Type = true;
  uint8_t View_System = 0;
  uint8_t View_Sector = 0;
  bool Auto_Claim_Colonized_Systems = true;
  std::array<int32_t, Dialog_State_Count> Dialog_State{};
  std::array<bool, 3 + 1> Ships_Show{};   // 1 ships, 2 units, 3 fleets
  std::array<bool, 4 + 1> Queues_Show{};  // 1 ships, 2 planets, 3 ship yards, 4 planet yards
  bool Design_Condensed_View = false;
  bool Design_To_Hit_Modifiers = false;
  bool Galaxy_Show_Names = false;
  bool Galaxy_Show_Distances = false;
  bool Planets_No_Avoided_Systems = false;
  bool Simulator_No_Obsolete = false;
  bool Show_System_Grid = false;
  bool Replay_Quick_Tactical = false;
  bool Replay_Animate_Movement = true;
  bool Replay_Show_Grid = false;
  bool Replay_Show_View_Rectangle = true;

private:
  void Copy_Values(const TEmpire_Options& Source);

  TEmpire* const Owner;
};
