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
class TGalaxy_Click_Map;

class TDlg_Borders : public TDlg_Base_Main {
public:
  enum : int32_t { Id_Select_All = 1, Id_Allies = 2, Id_Enemies = 3, Id_Us = 4 };
  static constexpr int32_t Map_Width = 476;
  static constexpr int32_t Map_Height = 329;
  static constexpr int32_t Cell_Size = 7;

  explicit TDlg_Borders(QWidget* Owner);

  void Draw_Map();

  const TbyteList& Get_Empires() const { return Border_Empires; }
  // The ticked empires as the markers take them.
  TEmpire_Flags Get_Ticked() const;
  TOrqBoolList& Get_Check_List() const { return *Check_List; }
  // The map: any button toggles the nearest system's claim.
  TGalaxy_Click_Map& Get_Map() const { return *Map; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  TbyteList Border_Empires;
  TOrqBoolList* Check_List = nullptr;
  TGalaxy_Click_Map* Map = nullptr;
};
