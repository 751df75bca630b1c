#pragma once
// The design editor: the player picks a hull, a design type and a name and
// clicks researched components from a 3 x 3 picture panel onto the design.
// Statistics, the hull's portrait and the design's own warnings follow
// every change; the design is created only without warnings and under a
// name no design bears. The rules are the design's; the editor shows them.
//
// The caller owns the design: it makes it (new, or a copy), calls Setup,
// shows the dialog modally and, when Get_Created, adds or stores it.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "interface/GraphicControl.h"
#include "interface/DlgBaseMain.h"
#include "platform/Canvas.h"

class TVehicle_Design;
class TOrqComboBox;
class TOrqComponentGrid;
class TOrqComponentDescr;
class TOrqBitmapGridPanel;
class TOrqStringList;
class QWheelEvent;

class TDlg_Design_Add : public TDlg_Base_Main {
public:
  // Ids of the button column (the id is the row).
  static constexpr int32_t Id_Comp_Type = 1;
  static constexpr int32_t Id_Weap_Mount = 2;
  static constexpr int32_t Id_To_Hit_Modifiers = 8;
  static constexpr int32_t Id_Condensed_View = 9;
  static constexpr int32_t Id_Only_Latest = 10;
  static constexpr int32_t Id_Weapons_Report = 11;
  static constexpr int32_t Id_Create_Design = 13;
  static constexpr int32_t Id_Cancel = 14;
  static constexpr const char* Name_Placeholder = "Design Name";

  explicit TDlg_Design_Add(QWidget* Owner);
  ~TDlg_Design_Add() override;

  // Once, before showing: the design (owned by the caller, now owned in
  // the game by Current_Player) and its vehicle type 1..8.
  void Setup(TVehicle_Design& Design_To_Edit, uint8_t New_Vehicle_Type);
  bool Get_Created() const { return Created; }

  // The player's actions, also reached by the controls.
  void Pick_Size();
  void Pick_Design_Type();
  void Pick_Design_Name();
  void Pick_Component_Group();
  void Pick_Weapon_Mount();
  void Create_Design();
  // Left: add the component of the cell (1..available count); right: its report.
  void Available_Button_Down(TMouse_Button Button, int32_t Cell_Id);
  // Item of the design grid clicked (1-based).
  void Design_Component_Click(int32_t Cell);
  void Scroll_Available(bool Back, bool Forward);
  // A wheel step: positive away from the player. False when not handled.
  bool Form_Mouse_Wheel(int32_t Delta);

  // Redraws the statistics and portrait, reloads grid and warnings.
  void Refresh_Design(bool Repaint);

  // For tests and the benchmark.
  const TWordList& Get_Available() const { return Available; }
  int32_t Get_First_Shown() const { return First_Shown; }
  const std::string& Get_Group() const { return Group; }
  uint8_t Get_Mount() const { return Mount; }
  TOrqComboBox& Get_Size_Box() const { return *Size_Box; }
  TOrqComboBox& Get_Type_Box() const { return *Type_Box; }
  TOrqComboBox& Get_Name_Box() const { return *Name_Box; }
  TOrqStringList& Get_Warnings_List() const { return *Warnings_List; }
  TOrqComponentGrid& Get_Design_Grid() const { return *Design_Grid; }
  TOrqBitmapGridPanel& Get_Available_Panel() const { return *Available_Panel; }
  TOrqComponentDescr& Get_Component_Description() const { return *Component_Description; }
  const TBitmap& Get_Portrait() const { return Portrait; }
  // The statistics rows as drawn: label and value text, by row top.
  std::vector<std::pair<std::string, std::string>> Statistics_Texts() const;

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void wheelEvent(QWheelEvent* Event) override;

private:
  void Refill_Available();
  void Fill_Available_Panel();
  void Draw_Available_Caption();
  void Draw_Portrait();
  void Draw_Statistics();
  void Paint_Available_Item(TCanvas& Canvas, const TRect& Rect, int32_t Id);
  void Available_Mouse_Move();
  // The name box, trimmed, becomes the design's name.
  void Take_Name_From_Box();

  bool Created = false;
  TVehicle_Design* Design = nullptr;
  uint8_t Vehicle_Type = 1;
  TBitmap Portrait;
  TOrqComponentGrid* Design_Grid = nullptr;
  TOrqBitmapGridPanel* Available_Panel = nullptr;
  uint8_t Mount = 0;
  TWordList Available;
  int32_t First_Shown = 1;
  TOrqComboBox* Size_Box = nullptr;
  TOrqComboBox* Type_Box = nullptr;
  TOrqComboBox* Name_Box = nullptr;
  TOrqStringList* Warnings_List = nullptr;
  TOrqComponentDescr* Component_Description = nullptr;
  std::string Group = "All";
};
