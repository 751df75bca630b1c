#pragma once
// The player's design list: his own ship and unit designs and the designs
// of other empires he has seen, grouped by design type (or owner) and
// alphabetised, beside a detail panel of the selected design. From here
// designs are created, copied, edited and upgraded in the design editor,
// made obsolete, given a default combat strategy, and the combat simulator
// is opened.
//
// The main window's Designs command opens it modal and loops: when the
// simulator asked to run a tactical simulation the dialog closes with
// Get_Simulator_Requested set, the main window runs the combat and opens
// the dialog again with Set_Reopened, which brings the simulator back at
// once with its set-up still in place.
#include <cstdint>
#include <string>

#include "interface/DlgBaseMain.h"
#include "platform/Canvas.h"

class TOrqGroupList;
class TOrqComponentGrid;
class TOrqComboBox;
class TVehicle_Design;

class TDlg_Designs : public TDlg_Base_Main {
public:
  // Ids of the button column (the id is the row).
  enum : int32_t {
    Ship_Tab_Id = 1,
    Unit_Tab_Id = 2,
    Enemy_Ship_Tab_Id = 3,
    Enemy_Unit_Tab_Id = 4,
    Create_Id = 6,
    Copy_Id = 7,
    Edit_Id = 8,
    Upgrade_Id = 9,
    Obsolete_Id = 10,
    Hide_Obsolete_Id = 11,
    Stats_Id = 12,
    Simulator_Id = 13,
  };
  // The name an edited design bears while the editor runs, so that the
  // editor's check for a name in use does not meet the design's own.
  static constexpr const char* Edit_Name = "XXXTestNameXXX";

  explicit TDlg_Designs(QWidget* Owner);
  ~TDlg_Designs() override;

  // The dialog was closed to run the combat simulator's tactical combat.
  bool Get_Simulator_Requested() const { return Simulator_Requested; }
  // Shown again after a tactical simulation: the simulator opens at once.
  void Set_Reopened() { Reopened = true; }

  // Whether the current tab lists the design.
  bool Is_Shown(int32_t Design_Id) const;
  // Refills the list; with Reset the first design is selected and the list
  // scrolled to the top, otherwise the selection and the scroll stay where
  // they can.
  void Fill_List(bool Reset);
  // Buttons, grid and detail follow the selected design.
  void Update_Selection();
  void Show_Stats_View();
  void Open_Simulator();
  // The strategy field's click: a strategy for the selected design.
  void Pick_Strategy();
  // A design picked as a click on its row would.
  void Select_Design(int32_t Design_Id);

  int32_t Get_Selected_Design() const;
  TOrqGroupList& Get_List() const { return *List; }
  TOrqComponentGrid& Get_Component_Grid() const { return *Component_Grid; }
  TOrqComboBox& Get_Strategy_Field() const { return *Strategy_Field; }
  const TBitmap& Get_Portrait() const { return Portrait; }
  // The detail panel as painted (the upper and lower bitmaps one above the other).
  void Draw_Detail(TBitmap& Upper, TBitmap& Lower) const;

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  bool Stats_Shown() const;
  int32_t Current_Tab() const;
  void Paint_Detail();
  void Draw_Detail_On_Form();
  void Draw_Design_Item(TBitmap& Bitmap, int32_t Design_Id) const;
  void Item_Mouse_Down();
  void Create_Design();
  void Copy_Design(bool Upgrade);
  void Edit_Design();
  void Toggle_Obsolete();
  // The design editor on Design of the vehicle type; true when created.
  bool Run_Editor(TVehicle_Design& Design, uint8_t Vehicle_Type);
  // The selected design, null for none or one that no longer exists.
  TVehicle_Design* Selected() const;

  TOrqGroupList* List = nullptr;
  TOrqComponentGrid* Component_Grid = nullptr;
  TOrqComboBox* Strategy_Field = nullptr;
  TBitmap Portrait;
  bool Busy = false;
  bool Simulator_Requested = false;
  bool Reopened = false;
};
