#pragma once
// The player's ten named waypoints: the list, the selected one's system on
// a small galaxy map, the vehicles whose orders move them to it and the
// space yards whose new ships move there by themselves. The player renames
// or deletes a waypoint, or chooses one with "Set" to place anew on the
// main map (the dialog closes and the caller asks for the place).
#include <cstdint>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"

class TOrqOptionList;
class TOrqList;
class TOrqPaintBox;
class TBitmap;

class TDlg_Waypoints : public TDlg_Base_Main {
public:
  enum : int32_t { Id_Set = 1, Id_Delete = 2, Id_Rename = 3 };

  explicit TDlg_Waypoints(QWidget* Owner);

  // The waypoint chosen with "Set"; 0 when none was.
  int32_t Get_Goto_Waypoint() const { return Waypoint_To_Set; }
  uint8_t Get_Shown_System() const { return Shown_System; }

  void Button_Clicked(int32_t Id) override;
  // Makes waypoint N (1..10) the selected one, as a click on its row does.
  void Select_Waypoint(int32_t N);

  TOrqOptionList* Get_Waypoint_List() const { return Waypoint_List; }
  const TWordList& Get_Vehicles() const { return Vehicle_Ids; }
  const TWordList& Get_Yards() const { return Yard_Ids; }
  TOrqList* Get_Vehicle_List() const { return Vehicle_List; }
  TOrqList* Get_Yard_List() const { return Yard_List; }

protected:
  void Paint_Contents() override;

private:
  void Fill_Waypoints();
  void Refresh();
  void Draw_Map();
  TOrqList* Make_Object_List(int32_t Left, int32_t Width, TWordList& Ids);

  int32_t Waypoint_To_Set = 0;
  uint8_t Shown_System = 0;
  TOrqOptionList* Waypoint_List = nullptr;
  TOrqPaintBox* Map = nullptr;
  TOrqList* Vehicle_List = nullptr;
  TOrqList* Yard_List = nullptr;
  TWordList Vehicle_Ids;
  TWordList Yard_Ids;
};
