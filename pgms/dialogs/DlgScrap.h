#pragma once
// Acts on several of the player's vehicles in one sector at once: the
// player ticks vehicles, a panel shows what the ticked ones would yield or
// cost, and each action button (enabled only when every ticked vehicle
// allows it) gives all of them the same order: scrap, deconstruct and
// analyze, retrofit, mothball, unmothball, self-destruct or await being
// fired on by the player's other ships.
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"

class TOrqBoolList;

// Orders object ids by up to five criterion codes (1, 2 size; 3 name;
// 4 design type; 5 location; 6 movement left; 7 destroyed components;
// 9 orders; 10 cargo; 11 status; 12 owner's empire; 13 supply; 14 fleet;
// 15 design name; any other code compares equal).
void Sort_Ships(TWordList& Ids, int32_t K1, int32_t K2, int32_t K3, int32_t K4, int32_t K5);

class TDlg_Scrap : public TDlg_Base_Main {
public:
  enum : int32_t {
    Id_Order_By_Name = 1,
    Id_Order_By_Class = 2,
    Id_Scrap = 4,
    Id_Analyze = 5,
    Id_Retrofit = 6,
    Id_Mothball = 7,
    Id_Unmothball = 8,
    Id_Self_Destruct = 9,
    Id_Fire_On = 10,
    Id_Select_All = 12,
    Id_Select_None = 13,
  };

  struct TStatistics {
    TResource_Amounts Scrap_Value{};
    std::string Research_Potential;
    std::string Status;
    TResource_Amounts Unmothball_Cost{};
    std::string Can_Self_Destruct;
    std::string Can_Be_Fired_On;
    std::string Space_Yard_In_Sector;
    uint16_t Retrofit_Vehicle_Size = 0;
    uint16_t Retrofit_Design = 0;
  };

  explicit TDlg_Scrap(QWidget* Owner);
  ~TDlg_Scrap() override;

  void Set_Location(uint8_t New_System, uint8_t New_Sector);
  // A self-destruct or fire-on was ordered.
  bool Get_Changed() const { return Changed; }

  const TStatistics& Get_Statistics() const { return Statistics; }
  const TWordList& Get_Vehicle_Ids() const { return Vehicle_Ids; }
  TOrqBoolList& Get_Vehicle_List() const { return *Vehicle_List; }

  // The list's events (rows from 1).
  void Item_Toggled(int32_t Row);
  void Item_Right_Click(int32_t Row);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  void Update_Statistics();
  void Give_Order(uint8_t Operation, uint16_t Parameter);
  bool Confirm(const std::string& Text) const;
  void Retrofit();
  void Tick_All(bool Ticked);
  void Draw_Row(TBitmap& Bitmap, int32_t Width, int32_t Row, bool Hovered);

  uint8_t System = 0;
  uint8_t Sector = 0;
  TWordList Vehicle_Ids;
  TOrqBoolList* Vehicle_List = nullptr;
  TStatistics Statistics;
  bool Changed = false;
};

// Opens the dialog on the location, modal (owner the main window); true
// when a self-destruct or fire-on was ordered.
bool Show_Scrap_Dialog(QWidget* Owner, uint8_t System, uint8_t Sector);
