#pragma once
// An empire's technology: the level reached in every tech area, a queue of
// up to 12 research projects with the points spent on each, two play
// switches and the unique tech areas unlocked by ruins. Every rule item that
// needs technology tests its requirement list against these levels.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Lists.h"

class TEmpire;
class TTech_Requirements;
class TFacility_Storage_List;
class TStream_Writer;
class TStream_Reader;

// Item kinds of the advance lists.
enum : uint8_t {
  Research_Item_Component = 1,
  Research_Item_Facility = 2,
  Research_Item_Hull = 3,
  Research_Item_Intel_Project = 4,
};

// Research_Item_... kinds and ids of the items an advance made available
// (or took away), in kind order and within a kind in id order.
struct TResearch_Advances {
  TWordList Raised;            // areas raised, one entry per level
  TWordList New_Researchable;  // areas researchable now but not before
  TbyteList Item_Kinds;
  TWordList Item_Ids;
};

// Facility id per ability type 1..168 (entry 0 unused).
inline constexpr int32_t Research_Ability_Type_Count = 168;
using TBest_Facilities = std::array<uint16_t, Research_Ability_Type_Count + 1>;

class TEmpire_Research {
public:
  static constexpr int32_t Queue_Size = 12;
  static constexpr int32_t Level_Cost_Cap = 2000000000;

  explicit TEmpire_Research(TEmpire* Owner);
  TEmpire_Research(const TEmpire_Research&) = delete;
  TEmpire_Research& operator=(const TEmpire_Research&) = delete;

  // --- levels and availability ---
  uint8_t Get_Player() const;
  // 0 for an area the level array does not reach.
  uint16_t Get_Tech_Level(int32_t Area) const;
  // Only for an area of the table that Is_Area_Available; then the
  // colonisable surfaces are refreshed.
  void Set_Tech_Level(int32_t Area, uint16_t Level);
  void Clear_Levels();
  void Apply_Start_Levels();
  void Research_All();
  bool Is_Area_Available(int32_t Area) const;
  bool Is_Area_Researchable(int32_t Area) const;
  bool Is_Area_Maxed(int32_t Area) const;
  bool Has_Unique_Area(uint16_t Value) const;
  void Add_Unique_Area(uint16_t Value);
  bool Meets_Requirements(const TTech_Requirements& Requirements) const;
  bool Meets_Requirements_With_Next_Level(const TTech_Requirements& Requirements, int32_t Area) const;
  static bool Requires_Area_Level(const TTech_Requirements& Requirements, int32_t Area, int32_t Level);
  uint16_t Get_Max_Total_Levels() const;
  // Lowers every level above its area's maximum to it first.
  uint16_t Get_Total_Levels();
  bool Is_All_Researched();
  void Update_Colonizable_Surfaces();

  // --- queue (positions 1..12) ---
  int32_t Get_Queue_Size() const { return Queue_Size; }
  int32_t Get_Queue_Count() const;
  // 0 for a free position or one outside 1..12.
  uint16_t Get_Queue_Item(int32_t Position) const;
  uint8_t Get_Queue_Priority(int32_t Position) const;
  void Set_Queue_Priority(int32_t Position, uint8_t Priority);
  int32_t Get_Queue_Spent(int32_t Position) const;
  void Add_To_Queue(uint16_t Area);
  void Remove_Queue_Item(int32_t Position);
  void Swap_Queue_Items(int32_t A, int32_t B);
  void Clear_Queue();
  int32_t Find_Queue_Position(uint16_t Area) const;
  bool Is_Queued(uint16_t Area) const { return Find_Queue_Position(Area) > 0; }
  void Remove_Completed_From_Queue();
  static int32_t Get_Priority_Weight(uint8_t Priority);

  // --- costs and progress ---
  static int32_t Get_Level_Cost(int32_t Area, int32_t Level);
  int32_t Get_Next_Level_Cost(int32_t Position) const;
  double Get_Point_Percent(int32_t Position) const;
  int32_t Get_Points_For_Position(int32_t Position) const;
  int32_t Get_Progress_Percent(int32_t Position) const;
  std::string Get_Time_To_Complete_Text(int32_t Position) const;

  // --- turn processing and reporting ---
  void Spend_Research_Points(TResearch_Advances& Advances);
  void Advance_Area(TResearch_Advances& Advances, uint16_t Area);
  void Log_Tech_Advances(const TResearch_Advances& Advances, bool All_Done);

  // --- lists for dialogs, reports and ministers ---
  void Get_Best_Facilities(TBest_Facilities& Best) const;
  uint16_t Find_Ability_Tech_Area(int32_t Ability_Type) const;
  uint16_t Get_Facility_Upgrade(uint16_t Facility_Id) const;
  void List_Facility_Upgrades(TWordList& Upgrades, uint16_t Planet_Id) const;
  void List_Researched_Facilities(TWordList& Facilities, bool Latest_Only) const;
  void Get_Available_Components(TWordList& Components, const std::string& Group, uint8_t Vehicle_Type,
                                bool Weapons_Only, uint8_t Weapon_Type, uint16_t Enhancement,
                                bool Latest_Only) const;
  void List_Component_Groups(std::vector<std::string>& Groups, uint8_t Vehicle_Type) const;
  void List_Designs(TWordList& Designs, bool Ships_And_Bases, bool Without_Obsolete, bool Units) const;
  void List_Next_Level_Unlocks(int32_t Area, std::vector<std::string>& Tech_Areas,
                               std::vector<std::string>& Enhancements, std::vector<std::string>& Intel_Projects,
                               std::vector<std::string>& Facilities, std::vector<std::string>& Components,
                               std::vector<std::string>& Hulls) const;
  void List_Items_Requiring_Level(int32_t Area, int32_t Level, std::vector<std::string>& Intel_Projects,
                                  std::vector<std::string>& Facilities, std::vector<std::string>& Components,
                                  std::vector<std::string>& Hulls, std::vector<std::string>& Tech_Areas) const;

  // --- switches ---
  bool Repeat_Projects = false;
  bool Divide_Points_Evenly = true;

  // --- copy and stream ---
  void Assign(const TEmpire_Research& Source);
  void Reset();
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Reads into fresh fields and takes them only when the whole record was
  // read; a damaged record raises EReadError.
  bool Read_From_Stream(TStream_Reader& Reader);

  const TWordList& Get_Unique_Areas() const { return Unique_Areas; }
  int32_t Get_Level_Array_Size() const { return static_cast<int32_t>(Levels.size()) - 1; }

private:
  struct TQueue_Entry {
    uint16_t Area = 0;
    uint8_t Priority = 0;
    int32_t Spent = 0;
  };
  bool Valid_Position(int32_t Position) const { return Position >= 1 && Position <= Queue_Size; }
  void Ensure_Levels(int32_t Count);
  int32_t Research_Points() const;
  double Share_Of(int32_t Position, int32_t Points) const;

  TEmpire* Owner;
  std::vector<uint16_t> Levels;  // [0] unused
  std::array<TQueue_Entry, Queue_Size + 1> Queue{};  // [0] unused
  TWordList Unique_Areas;
};

// Whether empire Player (1..Empire_Count) exists and its research meets the
// list.
bool Research_Meets_Requirements(uint8_t Player, const TTech_Requirements& Requirements);
