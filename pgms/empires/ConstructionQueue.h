#pragma once
// The build queue of a colony or of a ship or base with a space yard: an
// ordered list of build orders (facilities, vehicles of a design, facility
// upgrades), what has already been spent on the top order, and the player's
// switches (on hold, emergency build, repeat, automatic move to a
// waypoint). The queue answers every question about cost, rate and time;
// the end-of-turn processing spends the rate on the top order and advances
// the build modes through it.
//
// Orders enter only through Add_Item, which checks them and gives the
// player's refusal text; a queue read from a file drops the orders no
// check could ever accept (an unknown kind, an upgrade to no facility).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/ResourceCost.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"

class TSpace_Object;
class TStream_Writer;
class TStream_Reader;
class TCanvas;
class TControl;
class TFacility;
class TVehicle_Design;

// Kinds of build order.
enum : uint8_t {
  Queue_Item_Facility = 1,
  Queue_Item_Vehicle = 2,
  Queue_Item_Upgrade = 3,  // the id names the facility to upgrade to
};

// Items a queue holds at most: positions are bytes.
inline constexpr int32_t Max_Queue_Items = 255;
// The turn count that means "never".
inline constexpr int32_t Never_Turns = 9999;
// Ability type of a space yard.
inline constexpr int32_t Space_Yard_Ability = 62;

// Counters by ability type 1..168 (entry 0 unused).
inline constexpr int32_t Queue_Ability_Type_Count = 168;
using TQueue_Ability_Counts = std::array<int32_t, Queue_Ability_Type_Count + 1>;

// One build order.
class TConstruction_Queue_Item {
public:
  TConstruction_Queue_Item() = default;
  TConstruction_Queue_Item(uint8_t Kind, uint16_t Item_Id, uint16_t Quantity);
  TConstruction_Queue_Item(const TConstruction_Queue_Item&) = delete;
  TConstruction_Queue_Item& operator=(const TConstruction_Queue_Item&) = delete;

  void Set_Item(uint8_t New_Kind, uint16_t New_Item_Id, uint16_t New_Quantity);
  void Assign(const TConstruction_Queue_Item& Other);

  // The facility of a facility or upgrade item; null for another kind or an
  // id the table lacks.
  const TFacility* Get_Facility() const;
  // The design of a vehicle item; null for another kind or a missing design.
  const TVehicle_Design* Get_Design() const;

  std::string Get_Name() const;
  std::string Get_Short_Name() const;
  std::string Get_Details() const;
  // The whole order's cost, held in the 32-bit range.
  TResource_Amounts Get_Cost() const;
  bool Is_Unit_Item() const;
  int32_t Get_Tonnage() const;
  void Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const;
  void Show_Report(TControl* Owner_Control) const;

  // Kind byte, Item_Id word, Quantity word.
  void Write_To_Stream(TStream_Writer& Writer) const;
  void Read_From_Stream(TStream_Reader& Reader);

  uint8_t Kind = 0;
  uint16_t Item_Id = 0;
  uint16_t Quantity = 0;
};

class TConstruction_Queue {
public:
  // Owner_Object: the planet or ship the queue belongs to (not owned); none
  // for a queue template.
  explicit TConstruction_Queue(TSpace_Object* Owner_Object = nullptr);
  ~TConstruction_Queue();
  TConstruction_Queue(const TConstruction_Queue&) = delete;
  TConstruction_Queue& operator=(const TConstruction_Queue&) = delete;

  TSpace_Object* Get_Owner_Object() const { return Owner_Object; }

  // --- the items ---
  int32_t Get_Count() const { return static_cast<int32_t>(Items.size()); }
  // Null outside 1..count.
  TConstruction_Queue_Item* Get_Item(int32_t Position) const;
  // Appends a copy unchecked (nothing when the queue is full).
  void Add_Copy(const TConstruction_Queue_Item& Item);
  // Exchanges the contents of two items when both positions are valid.
  void Swap_Items(int32_t A, int32_t B);
  // Appends the order when Validate_Item accepts it; otherwise the queue is
  // unchanged and Message holds the refusal.
  void Add_Item(uint8_t Kind, uint16_t Item_Id, uint16_t Quantity, std::string& Message);
  bool Validate_Item(uint8_t Kind, uint16_t Item_Id, std::string& Message) const;
  // Whether a completed top order may be built again.
  bool Can_Repeat_Item(uint8_t Kind, uint16_t Item_Id) const;
  // Removes the item (nothing beyond the count); the progress is cleared
  // when the queue is then empty or Position was 1.
  void Delete_Item(int32_t Position);
  // Items, hold, repeat, waypoint and progress go; the emergency state stays.
  void Clear();
  void Assign(const TConstruction_Queue& Other);

  // --- progress and rates ---
  const TResource_Cost& Get_Progress() const { return Progress; }
  void Clear_Progress() { Progress.Clear(); }
  void Add_Rate_To_Progress();
  // The dialogs' instant-completion key.
  void Fill_Progress();
  int32_t Get_Progress_Total() const;
  TResource_Amounts Get_Build_Rate() const;
  int32_t Get_Item_Turns(const TConstruction_Queue_Item& Item, bool With_Progress) const;
  int32_t Get_Turns_To_Finish() const;
  int32_t Get_Total_Turns() const;
  TResource_Amounts Get_Top_Item_Cost() const;
  TResource_Amounts Get_Spending_This_Turn() const;
  TResource_Amounts Get_Item_Spending(const TConstruction_Queue_Item& Item) const;

  // --- what the owner object allows ---
  bool Can_Queue_Ships() const;
  bool Can_Queue_Units() const;
  bool Can_Queue_Facilities() const;
  bool Can_Queue_Upgrades() const;

  // --- queue contents ---
  // Sum of the quantities of facility items (wide: never wraps).
  int32_t Count_Queued_Facilities() const;
  bool Has_Design_Item(uint16_t Design_Id) const;
  bool Has_Upgrade_Item(uint16_t Facility_Id) const;
  bool Has_Space_Yard_Item() const;
  int32_t Count_Queued_Bases() const;
  // Vehicle items (not their quantities) by their design's type 1..39.
  void Count_By_Design_Type(TDesign_Type_Counts& Counts) const;
  // Counts [type] grows by 1 for every ability of every facility item.
  void Count_Queued_By_Ability(TQueue_Ability_Counts& Counts) const;
  uint16_t Get_Top_Facility_Id() const;

  // --- build modes ---
  void Set_Emergency_Build(bool Flag);
  bool Is_Slow_Build() const { return Build_Mode_Turns > 0 && !Emergency_Build; }
  void Advance_Build_Mode();
  std::string Get_Build_Mode_Text() const;
  std::string Get_Build_Mode_Short_Text() const;

  // --- texts ---
  std::string Get_Current_Item_Text() const;
  std::string Get_Time_Text() const;

  // Drops the orders the owner object no longer allows.
  void Remove_Unbuildable_Items();

  // Count word, the three switches, waypoint, build-mode turns, progress,
  // then each item.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // Reads the whole queue before it replaces this one's contents; a damaged
  // record raises EReadError and leaves the queue as it was.
  bool Read_From_Stream(TStream_Reader& Reader);

  // --- the player's switches ---
  bool On_Hold = false;
  bool Emergency_Build = false;
  bool Repeat_Build = false;
  uint8_t Build_Mode_Turns = 0;
  uint8_t Move_To_Waypoint = 0;  // 0 none, else the owner empire's waypoint 1..10

private:
  // The facility limit of the owner object (a colony's own when colonised).
  int32_t Get_Facility_Limit() const;
  int32_t Count_Present_Facilities() const;
  void Remove_All_Items();

  TSpace_Object* Owner_Object;
  std::vector<std::unique_ptr<TConstruction_Queue_Item>> Items;
  TResource_Cost Progress;
};

// "Never" from 9999 turns on, "0.1 years" for 0, else the turns as years.
std::string Get_Turns_Text(int32_t Turns);
