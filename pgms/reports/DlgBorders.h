#pragma once
// Which systems the empires ticked in a column of check boxes claim, on a
// galaxy map; a click on the map claims or releases the nearest system for
// the player's own empire (the change travels in its orders file).
#include <cstdint>

#include "foundation/Lists.h"
#include "galaxy/StarSystem.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"

class TOrqBoolList;
class TOrqPaintBox;

class TDlg_Borders : public TDlg_Base_Main {
public:
  enum : int32_t { Id_Select_All = 1, Id_Allies = 2, Id_Enemies = 3, Id_Us = 4 };
  static constexpr int32_t Map_Width = 476;
  static constexpr int32_t Map_Height = 329;
  static constexpr int32_t Cell_Size = 7;

  explicit TDlg_Borders(QWidget* Owner);

  void Draw_Map();
  // The map's mouse: a move hovers the nearest system, leaving clears it,
  // any button toggles the nearest system's claim.
  void Map_Mouse_Move(int32_t X, int32_t Y);
  void Map_Mouse_Leave();
  void Map_Mouse_Down(int32_t X, int32_t Y);

  const TbyteList& Get_Empires() const { return Border_Empires; }
  // The ticked empires as the markers take them.
  TEmpire_Flags Get_Ticked() const;
  uint8_t Get_Hovered() const { return Hovered; }
  TOrqBoolList& Get_Check_List() const { return *Check_List; }
  TOrqPaintBox& Get_Map() const { return *Map; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  // The system nearest the cell under a map point; 0 in an empty galaxy.
  uint8_t System_At(int32_t X, int32_t Y) const;

  TbyteList Border_Empires;
  TOrqBoolList* Check_List = nullptr;
  uint8_t Hovered = 0;
  TOrqPaintBox* Map = nullptr;
};
