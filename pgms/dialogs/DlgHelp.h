#pragma once
// The in-game reference: for ten kinds of rule data it lists the items the
// current player can use, alphabetically, and draws the selected item's full
// report; two buttons open the weapons report and the game's manual.
#include <cstdint>
#include <string>

#include "dialogs/DlgBaseTabListDetail.h"

class TDlg_Help : public TDlg_Base_Tab_List_Detail {
public:
  // The tabs (= rows of the button column) and the two buttons.
  enum : int32_t {
    Tab_Components = 1,
    Tab_Weapon_Mounts = 2,
    Tab_Facilities = 3,
    Tab_Ship_Sizes = 4,
    Tab_Unit_Sizes = 5,
    Tab_Tech_Areas = 6,
    Tab_Treaties = 7,
    Tab_Intel_Projects = 8,
    Tab_Formations = 9,
    Tab_Hotkeys = 10,
    Id_Weapons_Report = 12,
    Id_Manual = 13,
  };

  explicit TDlg_Help(QWidget* Owner);
  ~TDlg_Help() override;

  // The manual's file below the program folder.
  static std::string Manual_Path();

  std::string Get_Name_Of(int32_t Id) {
    std::string Text;
    Get_Item_Name(Id, Text);
    return Text;
  }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void Fill_Items() override;
  void Get_Item_Name(int32_t Id, std::string& Text) override;
  void Draw_Detail(TBitmap& Bitmap, int32_t Id, bool& Copy, const TRect& Rect) override;
};

// Create, show modally, free.
void Show_Help(QWidget* Owner);
