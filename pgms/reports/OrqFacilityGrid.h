#pragma once
// The facilities of a colony or base, one picture cell per facility, and
// the contents of a cargo hold (population by race, then the unit entries)
// or a plain unit list. Each grid keeps its own copy of what it shows, so
// the caller's data may change or vanish afterwards. Loading another list
// keeps the first shown item, held within the new list.
#include <cstdint>
#include <memory>

#include "reports/OrqPictureGrid.h"

class TFacility_Storage_List;
class TCargo;
class TUnit_List;

class TOrqFacilityGrid : public TOrq_Picture_Grid {
public:
  explicit TOrqFacilityGrid(QWidget* Owner = nullptr);
  ~TOrqFacilityGrid() override;

  // Null empties the grid and frees the copy. Show_Damaged draws damaged
  // instances with the damaged picture.
  void Set_Facilities(const TFacility_Storage_List* List, void* Owner_Object, bool Show_Damaged);
  int32_t Get_Count() const { return Item_Count(); }
  // The facility type of item N (0 without a list).
  uint16_t Get_Facility_Of_Item(int32_t N) const;
  const TFacility_Storage_List* Get_Facilities() const { return Facilities.get(); }

  bool Show_Damaged = false;

protected:
  int32_t Item_Count() const override;

private:
  void Paint_Item(TCanvas& Canvas, const TRect& R, int32_t Item, bool Masked);
  std::unique_ptr<TFacility_Storage_List> Facilities;
  void* Owner_Object = nullptr;
};

class TOrqCargoGrid : public TOrq_Picture_Grid {
public:
  explicit TOrqCargoGrid(QWidget* Owner = nullptr);
  ~TOrqCargoGrid() override;

  // Null empties the shown cargo.
  void Set_Cargo(const TCargo* Cargo);
  // Switches to unit-list mode for good; null empties the list.
  void Set_Units(const TUnit_List* Units);
  // Adds to what is shown; counted from the next layout on.
  void Add_Units(const TUnit_List& Units);
  // The items at the last layout.
  int32_t Get_Count() const { return Laid_Out_Count; }
  bool Get_Unit_List_Mode() const { return Unit_List_Mode; }
  const TCargo& Get_Cargo() const { return *Cargo; }
  const TUnit_List& Get_Units() const { return *Units; }

  // Set by the owner before loading: only entries that still hold
  // undestroyed units are shown.
  bool Only_Undestroyed = false;

protected:
  int32_t Item_Count() const override;
  int32_t Cell_Id_Of_Item(int32_t N) const override;

private:
  void Paint_Item(TCanvas& Canvas, const TRect& R, int32_t Entry, bool Masked);
  void Button_Down(TMouse_Button Button, int32_t Entry);
  std::unique_ptr<TCargo> Cargo;
  std::unique_ptr<TUnit_List> Units;
  bool Unit_List_Mode = false;
};
