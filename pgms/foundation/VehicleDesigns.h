#pragma once
// Vehicle designs: a named arrangement of components, each with a mount, on
// a vehicle size, owned by one empire; and the design list that holds the
// designs of every empire. Ships, bases and units refer to a design by its
// number, its 1-based position in the list. Freeing a design keeps its
// slot (owner 0), so numbers held elsewhere stay valid, and the next added
// design reuses the first free slot.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/ResourceCost.h"
#include "foundation/VehicleSizes.h"

class TCanvas;
class TStream_Writer;
class TStream_Reader;
class TStratagem;
class TShip_Component;
class TVehicle_Design;

// Empires 1..20; per-empire tables of a design have this many entries.
// An empire forgets a foreign design it has not seen for more than this
// many turns.
inline constexpr int32_t Design_Forget_Turns = 50;
// Design numbers are words.
inline constexpr int32_t Max_Design_Count = 65535;
// Counters by design type 1..39 (entry 0 is not used).
inline constexpr int32_t Design_Type_Count = 39;
using TDesign_Type_Counts = std::array<uint16_t, Design_Type_Count + 1>;


// --- ability aggregators of a design ------------------------------------------

// The abilities of a design's components, read from the component table at
// each call. Components numbered 0 or past the table are skipped. Shield
// generation (27) and phased shield generation (28) report the component's
// shield points for its mount in value 1.
class TDesign_Component_Abilities : public TAbilities_Base {
public:
  explicit TDesign_Component_Abilities(const TVehicle_Design* Design);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  // Each component's abilities with its family as stacking group.
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

private:
  const TVehicle_Design* Design;
};

// Everything a design has: its vehicle size's abilities, its own inherent
// abilities, then its components' abilities.
class TDesign_Abilities : public TAbilities_Base {
public:
  explicit TDesign_Abilities(const TVehicle_Design* Design);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

private:
  const TVehicle_Design* Design;
};

// --- statistics ------------------------------------------------------------------

class TVehicle_Design_Statistics {
public:
  TVehicle_Design_Statistics() = default;
  TVehicle_Design_Statistics(const TVehicle_Design_Statistics&) = delete;
  TVehicle_Design_Statistics& operator=(const TVehicle_Design_Statistics&) = delete;

  void Clear();
  void Assign(const TVehicle_Design_Statistics& Source);
  // The counters wrap as 32-bit values.
  void Add_Built(int32_t Amount);
  void Add_Destroyed(int32_t Amount);
  void Add_Removed(int32_t Amount);
  void Add_Kills(int32_t Amount);
  // Built - Destroyed - Removed.
  int32_t Get_In_Service() const;

  void Write_To_Stream(TStream_Writer& Writer) const;
  // Removed is read only from files of version "1.14" on.
  void Read_From_Stream(TStream_Reader& Reader);

  int32_t Built = 0;
  int32_t Destroyed = 0;
  // Vehicles gone otherwise than destroyed: scrapped, self-destructed, used
  // up in colonising, refitted to another design.
  int32_t Removed = 0;
  int32_t Kills = 0;
};

// --- the design ------------------------------------------------------------------

class TVehicle_Design : public THull_Rule_Design {
public:
  TVehicle_Design();
  ~TVehicle_Design() override;
  TVehicle_Design(const TVehicle_Design&) = delete;
  TVehicle_Design& operator=(const TVehicle_Design&) = delete;

  // Owner, size, known-since dates, type id, flags, statistics and the AI
  // type name back to empty; name and components stay.
  void Clear();
  // Known-since dates, type id, flags and statistics back to empty.
  void Clear_History();
  bool Is_Free() const { return Owner == 0; }

  TDesign_Abilities& Get_Abilities() { return Design_Abilities; }
  const TDesign_Abilities& Get_Abilities() const { return Design_Abilities; }
  TAbilities_Inherent& Get_Inherent_Abilities() { return Inherent_Abilities; }
  const TAbilities_Inherent& Get_Inherent_Abilities() const { return Inherent_Abilities; }

  // --- fields ---
  uint16_t Get_Id() const { return Id; }
  uint8_t Get_Owner() const { return Owner; }
  const std::string& Get_Type_Name() const { return Type_Name; }
  const std::string& Get_AI_Type_Name() const { return AI_Type_Name; }
  uint16_t Get_Vehicle_Size_Number() const { return Vehicle_Size_Number; }
  const std::string& Get_Name() const { return Name; }
  int32_t Get_Date_Created() const { return Date_Created; }
  bool Get_Obsolete() const { return Obsolete; }
  bool Get_Used() const { return Used; }
  uint8_t Get_Speed() const { return Speed; }
  const TVehicle_Design_Statistics& Get_Statistics() const { return Statistics; }
  TVehicle_Design_Statistics& Get_Statistics() { return Statistics; }
  const TResource_Cost& Get_Cost() const { return Cost; }
  uint16_t Get_Stratagem_Id() const { return Stratagem_Id; }
  // The date since which the empire (1..20) knows the design; 0 when it
  // does not, and for other numbers.
  int32_t Get_Known_Since(int32_t Player) const;
  uint16_t Get_Type_Id() const { return Type_Id; }
  bool Get_Changed() const { return Changed; }
  void Set_Changed(bool Value) { Changed = Value; }

  // Components 1..Get_Component_Count, each with its mount (0 = none).
  int32_t Get_Component_Count() const { return Component_List.Count(); }
  uint16_t Get_Component(int32_t Position) const { return Component_List.Get(Position); }
  uint8_t Get_Mount(int32_t Position) const { return Mount_List.Get(static_cast<uint16_t>(Position)); }
  const TWordList& Get_Component_List() const { return Component_List; }
  const TbyteList& Get_Mount_List() const { return Mount_List; }

  // --- setters, each storing one field ---
  void Set_Type_Name(const std::string& Value) { Type_Name = Value; }
  void Set_AI_Type_Name(const std::string& Value) { AI_Type_Name = Value; }
  void Set_Obsolete(bool Value) { Obsolete = Value; }
  void Set_Used(bool Value) { Used = Value; }
  // Empires other than 1..20 are ignored.
  void Set_Known_Since(int32_t Player, int32_t Date);
  void Set_Owner(uint8_t Value) { Owner = Value; }
  void Set_Type_Id(uint16_t Value) { Type_Id = Value; }
  void Set_Turn_Created(int32_t Date) { Date_Created = Date; }
  void Set_Name(const std::string& Value) { Name = Value; }
  void Set_Stratagem(uint16_t Value) { Stratagem_Id = Value; }
  // Also recomputes cost and speed.
  void Set_Vehicle_Size(uint16_t Number);

  // Copies every field of Source but Id. Mode 0 also copies the known-since
  // dates, the inherent abilities and the statistics; mode 1 keeps this
  // design's own.
  void Assign(const TVehicle_Design& Source, int32_t Mode);

  // --- the vehicle size ---
  // Null for number 0 or one past the table.
  TVehicle_Size* Get_Vehicle_Size() const;
  std::string Get_Size_Name() const;
  std::string Get_Size_Short_Name() const;
  uint8_t Get_Vehicle_Type() const;
  uint16_t Get_Size_Tonnage() const override;
  bool Is_Ship_Or_Base() const;
  bool Is_Unit() const;

  // --- components ---
  // Only on a design with a vehicle size and for a number 1..component
  // count: appends the component, with the mount when the component admits
  // it and with mount 0 otherwise; then cost and speed.
  void Add_Component(uint16_t Component_Number, uint8_t Mount);
  // Position 1..count; then cost and speed.
  void Remove_Component(int32_t Position);
  // Equal (component, mount) pairs stand together afterwards.
  void Group_Components();
  void Update_Cost_And_Speed();
  // Summed mounted tonnage of the components. Summed and returned in 32
  // bits, so a design overfilled past 65535 is never taken for a small one.
  int32_t Get_Used_Tonnage() const;
  int32_t Get_Total_Structure() const;
  void Get_Custom_Group_Tonnage(int32_t Group, int32_t& Tonnage, int32_t& Count) const;
  void Get_Ability_Component_Tonnage(uint16_t Ability_Type, int32_t& Tonnage, int32_t& Count) const override;

  // --- costs ---
  // Unit designs cost nothing to keep, and neither does a design whose
  // owner is not 1..Empire_Count (a free slot).
  void Get_Maintenance_Cost(TResource_Amounts& Amounts) const;
  // Each cost amount x Percent / 100, rounded.
  void Get_Cost_Percent(int32_t Percent, TResource_Amounts& Amounts) const;
  // The same at "UnMothball Ship Percent Cost".
  void Get_Cost_Setting_Percent(TResource_Amounts& Amounts) const;
  // The cost of refitting a vehicle of this design to the target design:
  // components added pay their build share, components removed their
  // removal share. An unknown target number costs the removal of
  // everything.
  void Get_Retrofit_Cost(uint16_t Target_Design, TResource_Amounts& Amounts) const;

  // --- the owner ---
  // The owner's stratagem Stratagem_Id; null when the owner is not
  // 1..Empire_Count, the number is 0 or the owner has no such stratagem.
  TStratagem* Get_Stratagem() const;
  std::string Get_Stratagem_Name() const;
  int32_t Count_Vehicles() const;
  // The largest number formed by the last four characters of the names of
  // the vehicles of this design; 0 when none.
  int32_t Get_Last_Serial() const;
  // The owner (1..Empire_Count) can build the design: its research meets
  // the requirements of the vehicle size, every component and every mount.
  bool Is_Buildable() const;
  int32_t Count_Problems(bool Tech_Test) const;
  // Empties the list and fills it with the design's problems.
  void Check(std::vector<std::string>& Messages, bool Tech_Test) const;
  // Each component becomes the highest-numbered member of its family whose
  // requirements the owner meets; mounts stay.
  void Upgrade_Components();
  bool Has_Upgradable_Components() const;

  // --- weapons ---
  int32_t Count_Weapons() const;
  int32_t Count_Direct_And_Seeking_Weapons() const;
  // Component number and mount of the N-th weapon, 0 when fewer.
  uint16_t Get_Weapon_Component(int32_t N) const;
  uint8_t Get_Weapon_Enhancement(int32_t N) const;
  int32_t Get_Weapon_Damage_Total() const;
  double Get_Weapon_Damage_Total_Real() const;
  int32_t Get_Engine_Supply_Usage() const;
  // Warheads (weapon type 4). The lists, when given, are emptied and get
  // one entry per warhead. The sum counts only warheads of the damage
  // types that hurt ships directly.
  int32_t Get_Warhead_Damage(TbyteList* Damage_Types, TWordList* Damages) const;
  int32_t Get_Warhead_Damage_Against(uint8_t Target_Kind) const;
  // The sum of every warhead's damage.
  int32_t Get_Warhead_Damage_Details(TbyteList* Damage_Types, TWordList* Damages, TbyteList* Target_Masks) const;

  // Merges the requirements of every component, then of the vehicle size:
  // an area missing from Areas is appended with its level, one present is
  // raised to the higher level.
  void Get_Tech_Requirements(TWordList& Areas, TWordList& Levels) const;

  // --- pictures ---
  void Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Animation, bool Transparent) const;
  std::string Get_Portrait_File_Name() const;

  // --- stream ---
  // The short form stops after the type id. Both return true; the reader
  // raises EReadError on a bad stream, leaving the design partly read.
  bool Write_To_Stream(TStream_Writer& Writer, bool Short_Form) const;
  bool Read_From_Stream(TStream_Reader& Reader, bool Short_Form);

private:
  // The maximum damage of every weapon, in 64 bits so no design wraps it.
  int64_t Sum_Weapon_Damage() const;
  friend class TVehicle_Design_List;

  uint16_t Id = 0;
  uint8_t Owner = 0;
  std::string Type_Name;
  std::string AI_Type_Name;
  uint16_t Vehicle_Size_Number = 0;
  std::string Name;
  int32_t Date_Created = 0;
  bool Obsolete = false;
  bool Used = false;
  uint8_t Speed = 0;
  TDesign_Abilities Design_Abilities;
  TAbilities_Inherent Inherent_Abilities;
  TVehicle_Design_Statistics Statistics;
  TResource_Cost Cost;
  TbyteList Mount_List;
  TWordList Component_List;
  uint16_t Stratagem_Id = 1;
  std::array<int32_t, Max_Empires + 1> Known_Since{};  // [empire], 1..20
  uint16_t Type_Id = 0;
  bool Changed = false;
};

// --- the design list -----------------------------------------------------------------

class TVehicle_Design_List {
public:
  TVehicle_Design_List() = default;
  ~TVehicle_Design_List();
  TVehicle_Design_List(const TVehicle_Design_List&) = delete;
  TVehicle_Design_List& operator=(const TVehicle_Design_List&) = delete;

  // Frees every design; the list becomes empty.
  void Reset();
  void Clear();

  // Slots, free ones included.
  int32_t Get_Count() const { return static_cast<int32_t>(Design_Slots.size()); }
  // Null for 0 or past the count.
  TVehicle_Design* Get_Design(int32_t N) const;

  // A copy (mode 0) into the first free slot, or appended when none is
  // free; the slot keeps its own Id; the copy is marked changed. Returns
  // its number. Raises Exception when the list already holds
  // Max_Design_Count designs and none is free.
  uint16_t Add_Design(const TVehicle_Design& Design);
  // Appends a copy (mode 0) numbered Count + 1; returns it. Raises
  // Exception when the list is full.
  TVehicle_Design& Append_Design(const TVehicle_Design& Design);
  // Whether Add_Design has a slot to fill.
  bool Has_Room() const;
  // Owner 0, name empty, known-since dates and type id 0; the slot stays.
  // Numbers outside 1..count are ignored.
  void Free_Design(int32_t N);

  int32_t Count_Owned_By(uint8_t Player) const;
  // The last design whose name equals the text exactly, 0 when none.
  uint16_t Find_By_Name(const std::string& Name) const;
  void Change_Owner(uint8_t From, uint8_t To);
  // The buildable design of the empire with the type id (or AI type name,
  // compared ignoring case) created last; 0 when none.
  uint16_t Find_Newest_Of_Type(uint8_t Player, uint16_t Type_Id) const;
  uint16_t Find_Newest_Of_AI_Type(uint8_t Player, const std::string& AI_Type_Name) const;
  void Free_Empire_Designs(uint8_t Player);
  // The empire forgets the foreign designs it has not seen for more than
  // Design_Forget_Turns turns.
  void Forget_Old_Designs(uint8_t Player);
  // Frees every design its owner no longer needs.
  void Purge_Designs();
  // Empties both lists and merges the requirements of every design of the
  // owner that the viewer knows.
  void Get_Known_Design_Techs(uint8_t Owner, uint8_t Viewer, TWordList& Areas, TWordList& Levels) const;
  void Clear_Changed_Flags();

  // Player mode false: the full form of every design (saved games). Player
  // mode true: what Current_Player changed (player orders files).
  void Write_To_Stream(TStream_Writer& Writer, bool Player_Mode) const;
  // Without merge mode, replaces the whole list. In merge mode, merges the
  // designs of Current_Player's orders file; each design the file numbers f
  // that was not kept under f adds f to File_Numbers and its new number (0
  // when rejected) to New_Numbers, when both lists are given. The list
  // changes only when the whole stream was read; a bad stream raises
  // EReadError.
  void Read_From_Stream(TStream_Reader& Reader, bool Merge_Mode, TWordList* File_Numbers, TWordList* New_Numbers);
  // The empire's designs, stripped of their history, for an empire file.
  void Write_Empire_Designs(TStream_Writer& Writer, uint8_t Player) const;
  // Replaces the empire's designs with those of an empire file; designs
  // with problems are dropped. Files before "0.61" hold none.
  void Read_Empire_Designs(TStream_Reader& Reader, uint8_t Player);

private:
  std::vector<std::unique_ptr<TVehicle_Design>> Design_Slots;  // design n at [n - 1]
};

// The designs of the running game.
extern TVehicle_Design_List Vehicle_Designs;
