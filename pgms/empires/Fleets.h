#pragma once
// The empire's numbered fleets. A fleet keeps what belongs to the group as a
// whole (name, place, experience, formation, strategy, minister control,
// lead ship); its members carry its number, and the fleet finds them among
// the owner's objects in its sector. Over the members it offers the
// fleet-wide figures (movement, supply, strength, maintenance) and commands
// (orders, movement, cloaking, minister control) that reports, dialogs,
// movement and the computer players use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"

class TEmpire;
class TStream_Writer;
class TStream_Reader;
class TWordList;
class TOrders_List;
class TStratagem;
class TCanvas;
class TSpace_Object;

// The fleet portrait of a race: its own "<prefix>_Portrait_Fleet.bmp" when
// that file exists, else the generic one.
std::string Fleet_Portrait_File(const std::string& Race_Prefix);

class TFleet {
public:
  // Number 0, empty name, location 0, experience 0, formation 1, strategy 1,
  // minister control off, lead ship 0.
  explicit TFleet(TEmpire* Owner) : Empire(Owner) {}
  TFleet(const TFleet&) = delete;
  TFleet& operator=(const TFleet&) = delete;

  // Name (unless empty), place and minister flag; experience 0; formation
  // and strategy from the empire's defaults.
  void Set_Up(const std::string& New_Name, uint8_t New_System, uint8_t New_Sector, bool Ministers);
  // Every field of Other, numbered Number.
  void Assign(const TFleet& Other, uint16_t Number);
  uint8_t Get_Owner() const;
  bool Is_Unused() const { return Name.empty() && System == 0 && Sector == 0; }
  void Set_Name(const std::string& Value) { Name = Value; }
  void Set_Location(uint8_t New_System, uint8_t New_Sector) {
    System = New_System;
    Sector = New_Sector;
  }
  void Set_Formation(uint16_t Index) { Formation = Index; }
  void Set_Strategy(uint16_t Id) { Strategy = Id; }
  void Set_Lead_Ship(uint16_t Id) { Lead_Ship = Id; }
  // Experience grows up to 50.
  void Add_Experience(double Amount);

  // --- members ----------------------------------------------------------------------------
  // The owner's objects in the fleet's sector that the owner sees and that
  // carry this fleet's number, in the system's order; empty for an unused
  // or unplaced fleet.
  void Get_Ships(TWordList& Ids) const;
  uint16_t Get_First_Ship() const;
  int32_t Get_Ship_Count() const;
  std::string Get_Ship_Count_Text() const;
  // Lead_Ship when set, else the first member.
  uint16_t Get_Lead_Ship() const;
  // The orders of the first member that has some, else the first member's
  // list; none without members.
  TOrders_List* Get_Orders() const;
  int32_t Get_Order_Count() const;
  // An object joined the fleet: nothing to keep.
  void Add_Ship(uint16_t Id) { (void)Id; }
  // A member left: it is no longer the lead ship, and a fleet without
  // members is disbanded.
  void Remove_Ship(uint16_t Id);
  // Every member of the owner leaves the fleet and its slot is cleared.
  void Disband();
  // The fleet moves to its first member's place; false without members.
  bool Update_Location();

  // --- texts and pictures ---------------------------------------------------------------------
  std::string Get_Movement_Text() const;
  std::string Get_Supply_Text() const;
  std::string Get_Experience_Text() const { return Fleet_Experience_Text(Experience); }
  std::string Get_Formation_Name() const;
  std::string Get_Strategy_Name() const;
  // None without an owner or with strategy 0.
  const TStratagem* Get_Strategy() const;
  std::string Get_Portrait_File() const;
  // The fleet mark in the colour of its owner (of Viewer without one).
  void Draw_Picture(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction,
                    bool Use_Direction, uint8_t Viewer, bool Hide_Count) const;

  // --- fleet-wide figures (over the owner's members) ------------------------------------------
  // Smallest movement left and smallest speed; 0 and 0 without members.
  void Get_Min_Movement(uint8_t& Left, uint8_t& Speed) const;
  uint8_t Get_Max_Speed() const;
  // Sums over the members that have a tank and no endless supply; Endless
  // stays true when there is none.
  void Get_Supply_Totals(int64_t& Supply, int64_t& Max_Supply, int64_t& Use_Per_Turn, bool& Endless) const;
  double Get_Combat_Strength() const;
  TResource_Amounts Get_Maintenance_Cost() const;
  bool Can_Colonize() const;
  // Shares the tanked members' supply evenly, limited by their tanks.
  void Pool_Supply();

  // --- fleet-wide commands (members whose orders change are marked changed) -----------------------
  void Give_Order(uint8_t Op, uint8_t Target_System, uint8_t Target_Sector, uint8_t Param_Byte, uint16_t Param_Word,
                  const std::string& Text);
  void Clear_Orders();
  void Clear_All_Orders();
  void Set_Repeat_Orders(bool Flag);
  void Delete_Order(uint16_t Index);
  void Set_Current_Order(uint16_t Index);
  void Advance_Orders();
  void Set_Movement(uint8_t Points);
  // Every member keeps only the fleet's smallest movement left.
  void Equalize_Movement();
  void Set_Minister_Control(bool Flag);
  void Toggle_Minister_Control() { Set_Minister_Control(!Minister_Control); }
  bool Can_Cloak_Any() const;
  bool Is_Any_Cloaked() const;
  void Cloak_All();
  void Decloak_All();

  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  TEmpire* Empire;
  uint16_t Fleet_Number = 0;
  std::string Name;
  uint8_t System = 0;
  uint8_t Sector = 0;
  double Experience = 0;
  uint16_t Formation = 1;
  uint16_t Strategy = 1;
  bool Minister_Control = false;
  uint16_t Lead_Ship = 0;
  bool AI_Marker = false;  // not saved

private:
  // The members as objects; with Owner_Only those whose owner is the fleet's.
  std::vector<TSpace_Object*> Members(bool Owner_Only) const;
  // Applies Change to the orders of every member that has a list and marks it changed.
  template <class F>
  void Change_Member_Orders(F Change);
};

class TEmpire_Fleet_List {
public:
  // The stream counts the slots in a word.
  static constexpr int32_t Max_Count = 65535;

  explicit TEmpire_Fleet_List(TEmpire* Owner) : Empire(Owner) {}
  TEmpire_Fleet_List(const TEmpire_Fleet_List&) = delete;
  TEmpire_Fleet_List& operator=(const TEmpire_Fleet_List&) = delete;

  int32_t Get_Count() const { return static_cast<int32_t>(Fleets.size()); }
  // Null outside 1..count.
  TFleet* Get_Fleet(int32_t Number) const;
  bool Is_Fleet_Active(int32_t Number) const;
  int32_t Count_Active_Fleets() const;
  // Some fleet, used or not, has exactly this name.
  bool Name_Exists(const std::string& Name) const;
  // A copy in the first unused slot, else appended; Fleets_Created grows
  // either way. The new fleet's number.
  uint16_t Add_Fleet(const TFleet& Fleet);
  uint16_t Append_Fleet(const TFleet& Fleet);
  // The slot becomes unused; its number and lead ship stay.
  void Clear_Slot(int32_t Number);
  void Clear() { Fleets.clear(); }
  void Reset() { Clear(); }
  void Assign(const TEmpire_Fleet_List& Other);
  uint16_t Get_Fleets_Created() const { return Fleets_Created; }

  void Pool_Supply_All();
  void Set_Minister_Control_All(bool Flag);
  void Equalize_Movement_All();
  // Disbands every active fleet that has no member left (all found first).
  void Update_Locations();

  bool Write_To_Stream(TStream_Writer& Writer) const;
  // The list changes only when every fleet was read; false when one failed.
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  TEmpire* Empire;
  std::vector<std::unique_ptr<TFleet>> Fleets;
  uint16_t Fleets_Created = 0;
};
