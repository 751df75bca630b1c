#pragma once
// The facilities built on a colony: a short list of facility kinds, each
// with how many stand on the planet and how many of those are damaged.
//
// The facilities are also numbered one by one across the entries (facility
// number n): entry 1's facilities first, then entry 2's, and so on. Within
// an entry the damaged facilities are its first ones.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abilities.h"

class TFacility;
class TFacility_Storage_List;
class TStream_Writer;
class TStream_Reader;
class TWordList;

// One facility kind present on the planet.
class TFacility_Storage {
public:
  TFacility_Storage() = default;
  TFacility_Storage(uint16_t Facility_Id, uint8_t Count, uint8_t Damaged = 0);
  TFacility_Storage(const TFacility_Storage&) = delete;
  TFacility_Storage& operator=(const TFacility_Storage&) = delete;

  uint16_t Get_Facility_Id() const { return Facility_Id; }
  uint8_t Get_Count() const { return Count; }
  uint8_t Get_Damaged() const { return Damaged; }
  // Sets both; the damaged count stays, held at the new count.
  void Set(uint16_t Facility_Id, uint8_t Count);
  // The damaged count is held at the new count.
  void Set_Count(uint8_t N);
  // At most Count.
  void Set_Damaged(uint8_t N);
  // The facility record; null for 0 or an id past the table.
  const TFacility* Get_Facility() const;
  // The facility's name; empty when the table has no such facility.
  std::string Get_Name() const;
  // Empty for facility 0, else Count + " x " + the facility's name.
  std::string Get_Text() const;
  void Assign(const TFacility_Storage& Other);
  // Facility_Id word, Count byte, Damaged byte.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // A damaged count above the count is held at it.
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  uint16_t Facility_Id = 0;  // 0 marks an empty entry
  uint8_t Count = 0;
  uint8_t Damaged = 0;
};

// The abilities of a planet's facilities, read from its facility list at
// each call: every facility's abilities as many times as the entry counts
// (damaged ones included), with the facility's family as stacking group.
// Entries of facility 0 or past the table are skipped.
class TFacility_List_Abilities : public TAbilities_Base {
public:
  // Owner_Object: the planet; List: the planet's colony facility list.
  TFacility_List_Abilities(void* Owner_Object, const TFacility_Storage_List* List);
  int32_t Get_Count() const override;
  void Get_Ability(int32_t N, TAbility_Record& Record) const override;
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const override;

private:
  const TFacility_Storage_List* Facilities;
};

// Facility counts per ability type 1..168 (entry 0 unused).
inline constexpr int32_t Facility_Ability_Type_Count = 168;
using TFacility_Ability_Counts = std::array<int32_t, Facility_Ability_Type_Count + 1>;

class TFacility_Storage_List {
public:
  // Positions and the entry count are bytes.
  static constexpr int32_t Max_Entries = 255;

  explicit TFacility_Storage_List(void* Owner_Object = nullptr);
  ~TFacility_Storage_List();
  TFacility_Storage_List(const TFacility_Storage_List&) = delete;
  TFacility_Storage_List& operator=(const TFacility_Storage_List&) = delete;

  int32_t Get_Count() const { return static_cast<int32_t>(Entries.size()); }
  // Null outside 1..count.
  TFacility_Storage* Get_Item(int32_t Position) const;
  TAbilities_Base& Get_Abilities() { return Abilities; }
  const TAbilities_Base& Get_Abilities() const { return Abilities; }

  void Clear();
  // Appends a copy of the entry as it is; nothing when the list is full.
  void Add_Copy(const TFacility_Storage& Entry);
  // Joins the last entry of the facility, else appends (Facility_Id, N, 0).
  void Add_Facilities(uint16_t Facility_Id, uint8_t N);
  void Delete_At(int32_t Position);
  // An entry of exactly one facility goes; otherwise its count drops by N
  // (the damaged count held at the new count).
  void Remove_Facility(int32_t Position, uint8_t N);
  void Remove_Empty();
  void Normalize();

  int32_t Get_Total_Count() const;
  int32_t Get_Damaged_Count() const;
  int32_t Get_Intact_Count() const { return Get_Total_Count() - Get_Damaged_Count(); }
  // Facility id of facility N; 0 beyond the total.
  uint16_t Get_Facility_At(int32_t N) const;
  bool Is_Damaged_At(int32_t N) const;
  // "None" when empty, else the entries' texts joined with ", ".
  std::string Get_Text() const;

  int32_t Get_Generation(int32_t Kind) const;        // kind 1..5
  int32_t Get_Solar_Generation(int32_t Kind) const;  // kind 1..3
  bool Has_Supply_Generation() const;
  bool Has_Spaceport() const;
  // Counts[type] grows by the entry's count for every ability of its facility.
  void Count_By_Ability(TFacility_Ability_Counts& Counts) const;
  int32_t Count_Upgradable(uint16_t Facility_Id) const;

  void Upgrade_Facilities(uint16_t Facility_Id, int32_t N);
  // True when every facility on the planet is damaged.
  bool Damage_Facilities(uint8_t Target_Kind, int32_t N);
  void Remove_Damaged();

  // Refunds go to the stored resources of empire Player.
  void Scrap_Facility(int32_t Position, uint8_t Player, int32_t Percent);
  void Scrap_Kinds(const TWordList& Facility_Ids, uint8_t Player, int32_t Percent);
  void Scrap_Facilities(const TWordList& Positions, uint8_t Player, int32_t Percent);
  void Scrap_All(uint8_t Player, int32_t Percent);

  void Assign(const TFacility_Storage_List& Other);
  // Count word (0..255), then each entry.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // A count above 255 fails the read (EReadError); the list changes only
  // when the whole record was read.
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  std::vector<std::unique_ptr<TFacility_Storage>> Entries;
  TFacility_List_Abilities Abilities;
};
