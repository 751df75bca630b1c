#pragma once
// The empire's numbered fleets. A fleet keeps what belongs to the group as a
// whole (name, place, experience, formation, strategy, minister control,
// lead ship); its members carry its number.
//
// This is the record, the numbered list and their stream form; the
// fleet-wide figures and commands over the members come with the fleet
// orders.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TEmpire;
class TStream_Writer;
class TStream_Reader;

class TFleet {
public:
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
  void Set_Minister_Control(bool Value) { Minister_Control = Value; }
  // Experience grows up to 50.
  void Add_Experience(double Amount);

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
  void Clear_Slot(int32_t Number);
  void Clear() { Fleets.clear(); }
  void Reset() { Clear(); }
  void Assign(const TEmpire_Fleet_List& Other);
  uint16_t Get_Fleets_Created() const { return Fleets_Created; }

  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  TEmpire* Empire;
  std::vector<std::unique_ptr<TFleet>> Fleets;
  uint16_t Fleets_Created = 0;
};
