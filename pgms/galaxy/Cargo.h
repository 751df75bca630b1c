#pragma once
// The cargo of a ship or a colony: passengers (a population, always
// present) and, while any are carried, a unit list. The cargo does not know
// its capacity: its ship or planet supplies it where needed.
//
// The cargo is shown as a list of items: first one item per population
// race, then one per unit entry. With r races, items 1..r are the races and
// items r + 1.. the unit entries, in their order.
#include <cstdint>
#include <memory>
#include <string>

#include "empires/Population.h"
#include "galaxy/UnitList.h"

class TCanvas;
class TControl;
class TStream_Writer;
class TStream_Reader;
class TWordList;

class TCargo {
public:
  TCargo() = default;
  ~TCargo() = default;
  TCargo(const TCargo&) = delete;
  TCargo& operator=(const TCargo&) = delete;

  // Copies the population; the other's units, when it has any, are copied
  // into this cargo's unit list (made when missing). When the other has no
  // unit list, this cargo keeps its units.
  void Assign(const TCargo& Other);
  // Empties the population and frees the unit list.
  void Clear();

  bool Has_Units() const { return Units != nullptr; }
  TUnit_List* Get_Units() const { return Units.get(); }
  TUnit_List& Get_Units_Created();
  // Frees the unit list when it has no entries.
  void Drop_Empty_Units();
  TPopulation& Get_Population() { return Population; }
  const TPopulation& Get_Population() const { return Population; }

  // The population's mass plus the units' tonnage.
  int32_t Get_Used_Space() const;
  // Kind 1 the population total, other kinds the units of that kind.
  int32_t Get_Amount_Of_Kind(int32_t Cargo_Kind) const;
  int32_t Get_Unit_Quantity() const;
  // "5M People", "3 x Wasp", "5M People, 3 x Wasp", or "None".
  std::string Get_Text() const;

  void Add_Units(uint16_t Design_Id, uint16_t N);
  void Add_Units_From(const TUnit_List& List);
  // Moves population (kind 1) or units of a kind (of design F when not 0)
  // from the other cargo into this one, at most Amount (0 = all), within
  // Space. True when anything moved.
  bool Transfer_From(TCargo& Other, int32_t Cargo_Kind, uint16_t F, int32_t Amount, int32_t Space);
  // Drops population first, then units from the first entry, until the
  // cargo fits.
  void Fit_To_Capacity(int32_t Capacity);
  // The population takes the hit first; what is left goes to the units.
  // True when the units were wiped out.
  bool Take_Damage(uint8_t Damage_Type, int32_t Amount, int32_t& Carried, bool Simulation);
  void Apply_Losses();

  // --- items ---
  int32_t Get_Item_Count() const;
  int32_t Get_Live_Item_Count() const;
  int32_t Get_Race_Count() const { return Population.Get_Race_Count(); }
  int32_t Get_Unit_Entry_Count() const;
  int32_t Get_Live_Unit_Entry_Count() const;
  // Item N as a race (position N) or a unit entry (position N - races);
  // 0 and neither flag past the items.
  int32_t Locate_Item(int32_t N, bool& Is_Population, bool& Is_Unit) const;
  // The item number of the N-th live item: races are always live, unit
  // entries while some of their units stand. 0 when there is none.
  int32_t Find_Live_Item(int32_t N) const;
  std::string Get_Item_Name(int32_t N) const;
  // A race item answers the whole population, not the race's share.
  int32_t Get_Item_Amount(int32_t N) const;
  int32_t Get_Item_Kind(int32_t N) const;
  int32_t Get_Item_Tonnage(int32_t N) const;
  std::string Get_Item_Tonnage_Text(int32_t N) const;
  uint16_t Get_Item_Design_Id(int32_t N) const;
  void Draw_Item(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t N) const;
  void Show_Item_In_Control(TControl* Control, int32_t N) const;

  bool Has_Design(uint16_t Design_Id) const;
  bool Has_Design_Type(uint16_t Type_Id) const;
  int32_t Get_Tonnage_Of_Design_Type(uint16_t Type_Id) const;

  // Throws away Amounts[i] of item Positions[i], in list order. Positions
  // name the items as they were before the call: when an item goes
  // entirely, the later positions behind it move down by one.
  void Jettison(const TWordList& Positions, const TWordList& Amounts);

  // The population, whether units follow (boolean), then the unit list.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // The cargo changes only when the whole record was read. An existing
  // unit list object is kept (emptied when the record holds no units).
  bool Read_From_Stream(TStream_Reader& Reader);

private:
  TPopulation Population;
  std::unique_ptr<TUnit_List> Units;
};

