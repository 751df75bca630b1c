#pragma once
// The player's systems to avoid, edited on a galaxy map: a click adds the
// nearest system to the list or takes it off. Three more tabs show the map
// with empire presence, with the systems the player and its allies claim,
// or with those its enemies claim. Every click changes the list at once.
#include <cstdint>

#include "interface/DlgBaseMain.h"

class TOrqPaintBox;
class TBitmap;

class TDlg_Systems_To_Avoid : public TDlg_Base_Main {
public:
  enum : int32_t { Tab_Avoid = 1, Tab_Presence = 2, Tab_Ally_Claimed = 3, Tab_Enemy_Claimed = 4 };
  static constexpr int32_t Map_Left = 22;
  static constexpr int32_t Map_Top = 52;
  static constexpr int32_t Map_Width = 544;
  static constexpr int32_t Map_Height = 376;
  static constexpr int32_t Cell_Size = 8;

  explicit TDlg_Systems_To_Avoid(QWidget* Owner);

  void Map_Mouse_Move(int32_t X, int32_t Y);
  void Map_Mouse_Leave();
  void Map_Mouse_Down(int32_t X, int32_t Y);
  void Button_Clicked(int32_t Id) override;

  uint8_t Get_Hovered() const { return Hovered; }
  TOrqPaintBox* Get_Map() const { return Map; }
  // The map as the selected tab draws it.
  void Draw_Map_Picture(TBitmap& Picture) const;

protected:
  void Paint_Contents() override;

private:
  uint8_t System_At(int32_t X, int32_t Y) const;
  void Draw_Map();

  uint8_t Hovered = 0;
  TOrqPaintBox* Map = nullptr;
};
