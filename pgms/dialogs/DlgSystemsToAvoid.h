#pragma once
// The player's systems to avoid, edited on a galaxy map: a click adds the
// nearest system to the list or takes it off. Three more tabs show the map
// with empire presence, with the systems the player and its allies claim,
// or with those its enemies claim. Every click changes the list at once.
#include <cstdint>

#include "interface/DlgBaseMain.h"

class TGalaxy_Click_Map;
class TBitmap;
class TCanvas;
struct TRect;

class TDlg_Systems_To_Avoid : public TDlg_Base_Main {
public:
  enum : int32_t { Tab_Avoid = 1, Tab_Presence = 2, Tab_Ally_Claimed = 3, Tab_Enemy_Claimed = 4 };
  static constexpr int32_t Map_Left = 22;
  static constexpr int32_t Map_Top = 52;
  static constexpr int32_t Map_Width = 544;
  static constexpr int32_t Map_Height = 376;
  static constexpr int32_t Cell_Size = 8;

  explicit TDlg_Systems_To_Avoid(QWidget* Owner);

  void Button_Clicked(int32_t Id) override;

  // The map: a press toggles the nearest system.
  TGalaxy_Click_Map& Get_Map() const { return *Map; }
  // The map as the selected tab draws it.
  void Draw_Map_Picture(TBitmap& Picture) const;

protected:
  void Paint_Contents() override;

private:
  // The galaxy and the selected tab's markers.
  void Draw_Map_Layers(TCanvas& C, const TRect& Whole, uint8_t Hovered) const;

  TGalaxy_Click_Map* Map = nullptr;
};
