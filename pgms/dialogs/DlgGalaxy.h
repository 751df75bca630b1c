#pragma once
// The whole galaxy at 8 pixels a cell in one of six views (presence,
// avoided systems, ally and enemy claims, spaceports, resupply depots),
// with the player's notes of the system under the mouse; a click opens the
// notes editor of a system, Goto System moves the main map to a system
// picked by name. In pick mode it instead returns the clicked system (the
// destination of a new warp point), can show distances from the system
// under the mouse and offers Cancel.
#include <cstdint>

#include "galaxy/StarSystem.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"

class QLabel;
class TOrqPaintBox;

class TDlg_Galaxy : public TDlg_Base_Main {
public:
  enum : int32_t {
    View_Avoid = 1,
    View_Presence = 2,
    View_Ally_Claimed = 3,
    View_Enemy_Claimed = 4,
    View_Spaceports = 5,
    View_Resupply_Depots = 6,
    Id_Goto_System = 11,
    Id_Show_Distances = 12,
    Id_Show_Names = 13,
    Id_Cancel = 14,
  };
  static constexpr int32_t Map_Left = 22;
  static constexpr int32_t Map_Top = 42;
  static constexpr int32_t Map_Width = 544;
  static constexpr int32_t Map_Height = 376;

  explicit TDlg_Galaxy(QWidget* Owner);
  ~TDlg_Galaxy() override;

  void Set_Pick_Mode(uint8_t New_Origin_System);
  uint8_t Get_Picked_System() const { return Picked_System; }
  bool Get_Pick_Mode() const { return Pick_Mode; }
  uint8_t Get_Hovered_System() const { return Hovered_System; }

  void Set_Hovered_System(uint8_t System);
  void Paint_Map();
  void Goto_System();
  // The empires drawn in view 3 (allies) or 4 (enemies).
  static TEmpire_Flags Claim_Empires(int32_t View);

  // The map's mouse (map coordinates).
  void Map_Mouse_Move(int32_t X, int32_t Y);
  void Map_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);

  TOrqPaintBox& Get_Map() const { return *pnt_Galaxy_Map; }
  QLabel& Get_Notes_Label() const { return *lbl_notes; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void leaveEvent(QEvent* Event) override;

private:
  TOrqPaintBox* pnt_Galaxy_Map = nullptr;
  QLabel* lbl_notes = nullptr;
  uint8_t Hovered_System = 0;
  bool Pick_Mode = false;
  uint8_t Origin_System = 0;
  uint8_t Picked_System = 0;
};

// The galaxy map in its normal mode, modal (owner the main window).
void Show_Galaxy_Dialog(QWidget* Owner);
