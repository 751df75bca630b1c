#pragma once
// An empire's queue of up to 12 intelligence projects, the turn's share of
// intelligence points among them, and the defence test that lets a target's
// intelligence defence projects stop a finished project.
//
// Carrying out a finished project and reporting a stopped one belong to the
// turn phases; this record only hands them the two lists of the turn.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TEmpire;
class TStream_Writer;
class TStream_Reader;

// Target value that stands for any target of the project's kind.
inline constexpr int32_t Intel_Any_Target = 60000;
// The effect type of an intelligence defence project.
inline constexpr uint8_t Intel_Defense_Effect_Type = 52;

class TIntel_Proj_Specific {
public:
  explicit TIntel_Proj_Specific(TEmpire* Owner);
  TIntel_Proj_Specific(const TIntel_Proj_Specific&) = delete;
  TIntel_Proj_Specific& operator=(const TIntel_Proj_Specific&) = delete;

  // Project, target player, points spent and target.
  void Assign(const TIntel_Proj_Specific& Source);
  // Points spent stay.
  void Set_Values(uint16_t Project_Type, uint8_t Player, int32_t Target_Value);

  // From the project type; empty or 0 for an index outside the table.
  std::string Get_Project_Name() const;
  uint8_t Get_Project_Type() const;
  int32_t Get_Cost() const;
  bool Is_Complete() const;
  void Clear_Spent() { Spent = 0; }
  void Add_Spent(int32_t N);
  // Truncated percent of the cost spent, 0..100.
  int32_t Get_Progress_Percent() const;
  // "Any Ship" ... or the name of the target, by the project's target kind.
  std::string Get_Target_Text() const;

  // Word project, byte target player, integer spent, integer target.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  TEmpire* Get_Owner() const { return Owner; }

  uint16_t Project = 0;        // project type, 1..number of types
  uint8_t Target_Player = 0;
  int32_t Spent = 0;
  int32_t Target = 0;          // object id, tech area, resource, player or system; Intel_Any_Target = any

private:
  TEmpire* Owner;
};

class TEmpire_Intelligence {
public:
  static constexpr int32_t Max_Projects = 12;

  explicit TEmpire_Intelligence(TEmpire* Owner);
  ~TEmpire_Intelligence();
  TEmpire_Intelligence(const TEmpire_Intelligence&) = delete;
  TEmpire_Intelligence& operator=(const TEmpire_Intelligence&) = delete;

  // The queue (copies) and both switches; the turn's lists are not copied.
  void Assign(const TEmpire_Intelligence& Source);
  // Before an empire file is written.
  void Reset() { Clear_Queue(); }

  // Word count, the projects in queue order, Repeat_Projects, then
  // Divide_Points_Evenly.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Fails the read (EReadError) on a count above the 12 places; the queue
  // changes only when the whole record was read.
  bool Read_From_Stream(TStream_Reader& Reader);

  // --- the queue (positions 1..12, occupied 1..count) ---
  int32_t Get_Max_Projects() const { return Max_Projects; }
  int32_t Get_Project_Count() const;
  // Null for a free or invalid position.
  TIntel_Proj_Specific* Get_Project(int32_t Position) const;
  // A copy goes to the first free position; nothing when the queue is full.
  void Add_Project(const TIntel_Proj_Specific& Project);
  void Remove_Project(int32_t Position);
  void Swap_Projects(int32_t A, int32_t B);
  void Remove_Projects_Against(uint8_t Player);
  void Clear_Queue();

  // The type's cost, or the fallback outside the table.
  static int32_t Get_Type_Cost(uint16_t Project_Type, int32_t Fallback);

  // --- shares of the owner's intelligence points ---
  double Get_Point_Percent(int32_t Position) const;
  int32_t Get_Points_For_Position(int32_t Position) const;
  std::string Get_Time_To_Complete_Text(int32_t Position) const;

  // The turn: points spent, finished projects tested against the target's
  // defence, the results listed, the queue closed up, the points cleared.
  void Process_Projects();

  // --- this turn's results ---
  int32_t Get_Completed_Count() const;
  TIntel_Proj_Specific* Get_Completed(int32_t Position) const;
  void Clear_Completed();
  int32_t Get_Blocked_Count() const;
  TIntel_Proj_Specific* Get_Blocked(int32_t Position) const;
  void Clear_Blocked();

  bool Repeat_Projects = false;
  bool Divide_Points_Evenly = true;

private:
  using TSlots = std::array<std::unique_ptr<TIntel_Proj_Specific>, Max_Projects + 1>;
  static int32_t Count_Slots(const TSlots& Slots);
  static TIntel_Proj_Specific* Slot(const TSlots& Slots, int32_t Position);
  void Append_Copy(TSlots& Slots, const TIntel_Proj_Specific& Project);
  void Close_Up();
  int32_t Stored_Points() const;
  void Clear_Stored_Points();

  TEmpire* Owner;
  TSlots Projects;
  TSlots Completed;
  TSlots Blocked;
};
