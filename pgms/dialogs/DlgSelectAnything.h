#pragma once
// The one pick dialog of the game: an empire, ship, planet, technology,
// resource, system, treaty, cargo kind, waypoint, simulator player or
// vehicle, combat strategy, formation or targeting rule, usable component
// or facility, combat group, stellar construction, game empire or network
// player, chosen by a mode number 1..26 (0: nothing). The mode fixes the
// title, the column's caption, the row height, the candidate builder
// (empires/SelectionCandidates.h), the drawing of a row and the report a
// right click opens.
//
// Callers never create the dialog: they call Launch::Select_Anything or
// one of the entry functions below. Each shows the dialog modally over
// Owner (null: the application) and gives the picked id, 0 when nothing
// was picked and Any_Id for the "Any" row. They live in namespace Launch
// beside the other launchers: the engine's forwarding calls of the same
// names (foundation/InterfaceHooks.h) reach them through the hook table.
#include <cstdint>

#include "interface/DlgBaseSelectionList.h"

class QWidget;

// The id of the "Any" row, first in the list when the Any flag is set.
inline constexpr uint16_t Any_Id = 60000;

// The modes.
enum : int32_t {
  Select_Mode_None = 0,
  Select_Mode_Empire = 1,
  Select_Mode_Own_Ship = 2,
  Select_Mode_Seen_Ship = 3,
  Select_Mode_Own_Planet = 4,
  Select_Mode_Seen_Planet = 5,
  Select_Mode_Technology = 6,
  Select_Mode_Resource = 7,
  Select_Mode_System = 8,
  Select_Mode_Treaty = 9,
  Select_Mode_Known_Planet = 10,
  Select_Mode_Cargo_Type = 11,
  Select_Mode_Waypoint = 12,
  Select_Mode_Simulator_Race = 13,
  Select_Mode_Simulator_Design = 14,
  Select_Mode_Unit_Type = 15,
  Select_Mode_Unit_Type_No_Mines = 16,
  Select_Mode_Movement_Strategy = 17,
  Select_Mode_Targeting_Priority = 18,
  Select_Mode_Formation = 19,
  Select_Mode_Strategy = 20,
  Select_Mode_Component = 21,
  Select_Mode_Facility = 22,
  Select_Mode_Combat_Group = 23,
  Select_Mode_Construction = 24,
  Select_Mode_Game_Empire = 25,
  Select_Mode_Player = 26,
  Select_Mode_Count = 26,
};

class TDlg_Select_Anything : public TDlg_Base_Pick_List {
public:
  explicit TDlg_Select_Anything(QWidget* Owner);

  // Empire: whose view or property the list shows (the targeting level in
  // mode 18); Second_Empire: the one left out (mode 1) or the owner of the
  // ships or planets (modes 3, 5); Parameter: an object id (modes 21, 22)
  // or an ability value (mode 24). Sets title, column and row height, then
  // loads the list.
  void Setup(int32_t Mode, uint8_t Empire, uint8_t Second_Empire, bool Any, int32_t Parameter);
  // The id of the clicked row; 0 after "Cancel"; Any_Id for the Any row.
  int32_t Get_Selected_Id() const { return Get_Selected_Item(); }
  int32_t Get_Mode() const { return Mode; }

  // The mode's title, column caption and row height (17 for mode 0).
  static std::string Mode_Title(int32_t Mode, uint8_t Empire);
  static std::string Mode_Caption(int32_t Mode);
  static int32_t Mode_Row_Height(int32_t Mode);
  // The text a row of the mode shows for the id (the Any row's included);
  // empty for rows drawn as pictures only.
  std::string Row_Text(uint16_t Id) const;

protected:
  void Load_Items() override;
  int32_t Get_Column_Count() override { return 1; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  void Item_Right_Click(int32_t Row) override;
  void Item_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return Mode_Row_Height(Mode); }

private:
  int32_t Mode = 0;
  uint8_t Empire = 0;
  uint8_t Second_Empire = 0;
  bool Any = false;
  int32_t Parameter = 0;
};

namespace Launch {

// Creates the dialog, sets it up, shows it modally, gives the picked id
// and frees it (also when the dialog raises).
int32_t Select_Anything(QWidget* Owner, int32_t Mode, uint8_t Empire, uint8_t Second_Empire, bool Any,
                        int32_t Parameter);

// --- entry functions: Select_Anything in one mode each ---
int32_t Select_Empire(QWidget* Owner, uint8_t Empire, uint8_t Excluded, bool Any);         // 1
int32_t Select_Ship(QWidget* Owner, uint8_t Viewer, uint8_t Ship_Owner, bool Any);         // 3
int32_t Select_Own_Planet(QWidget* Owner, uint8_t Empire, bool Any);                       // 4
int32_t Select_Seen_Planet(QWidget* Owner, uint8_t Viewer, uint8_t Planet_Owner, bool Any);  // 5
int32_t Select_Technology(QWidget* Owner, uint8_t Empire, bool Any);                       // 6
int32_t Select_Resource_Type(QWidget* Owner, bool Any);                                    // 7
int32_t Select_System(QWidget* Owner, uint8_t Empire, bool Any);                           // 8
int32_t Select_Treaty(QWidget* Owner);                                                     // 9
int32_t Select_Known_Planet(QWidget* Owner, uint8_t Empire, bool Any);                     // 10
int32_t Select_Cargo_Type(QWidget* Owner);                                                 // 11
int32_t Select_Waypoint(QWidget* Owner, uint8_t Empire);                                   // 12
int32_t Select_Unit_Type(QWidget* Owner);                                                  // 15
int32_t Select_Unit_Type_No_Mines(QWidget* Owner);                                         // 16
int32_t Select_Movement_Strategy(QWidget* Owner);                                          // 17
int32_t Select_Targeting_Priority(QWidget* Owner, uint8_t Level);                          // 18
int32_t Select_Formation(QWidget* Owner);                                                  // 19
int32_t Select_Strategy(QWidget* Owner, uint8_t Empire);                                   // 20
int32_t Select_Component(QWidget* Owner, uint16_t Object_Id);  // 21: a position on the object
int32_t Select_Facility(QWidget* Owner, uint16_t Planet_Id);    // 22: a position on the planet
int32_t Select_Combat_Group(QWidget* Owner);                                               // 23
int32_t Select_Construction_Name(QWidget* Owner, int32_t Ability_Value);                   // 24
int32_t Select_Game_Empire(QWidget* Owner);                                                // 25
int32_t Select_Player(QWidget* Owner);                                                     // 26

// Fills the engine's picker hooks (the message composer's targets) with
// the entry functions above; called at start-up.
void Install_Select_Anything_Hooks();

}  // namespace Launch
