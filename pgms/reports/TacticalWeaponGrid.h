#pragma once
// The tactical window's weapon grid on screen: one component cell per
// mount, the reloads as mark counts, the weapons ready to fire selected.
// The slot's own record stays, so the window's state reads the same with
// or without the grid.
#include <cstdint>

#include "interface/CombatTactical.h"

class TOrqComponentGrid;

class TTactical_Report_Weapon_Grid : public TTactical_Weapon_Grid {
public:
  // The grid becomes a child of Owner (freed with it).
  void Place(QWidget* Owner, const TRect& Area) override;
  void Clear() override;
  void Load(const TWordList& New_Components, const TWordList& New_Enhancements, const std::vector<bool>& New_Destroyed,
            const TbyteList& Reloads) override;
  void Select(int32_t Mount, bool On) override;
  void Set_Mark_Counts(const TWordList& Mounts, uint8_t Count) override;
  void Show_Chances(const TbyteList& New_Chances) override;
  void Redraw() override;
  void Page(bool Back) override;

  TOrqComponentGrid* Grid = nullptr;
};
