#pragma once
// Forms fleets in one sector: on the left the player's vehicles there that
// belong to no fleet, on the right the fleets standing there, each a
// heading with its ships under it. A click on a vehicle puts it into the
// selected fleet, a click on a ship under a fleet takes it out again.
// Changes are made at once; fleets left empty are dissolved when the dialog
// closes, however it is closed.
//
// The combat simulator uses it on vehicles of its own registry (simulator
// mode): then only the given vehicles are shown or changed.
#include <cstdint>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"

class TEmpire;
class TOrqList;
class TOrqOptionItemList;
class TSpace_Object;
class TSpace_Object_List;

class TDlg_Fleet_Transfer : public TDlg_Base_Main {
public:
  enum : int32_t {
    Create_Fleet_Id = 1,
    Formation_Id = 2,
    Strategy_Id = 3,
    Existing_Fleets_Id = 5,
    Add_All_Id = 7,
    Remove_All_Id = 8,
  };

  explicit TDlg_Fleet_Transfer(QWidget* Owner);
  ~TDlg_Fleet_Transfer() override;

  void Setup(uint8_t System, uint8_t Sector, TSpace_Object_List* Objects, TEmpire* Empire);
  void Setup_Vehicles(const TWordList& Vehicles, uint8_t System, uint8_t Sector, TSpace_Object_List* Objects,
                      TEmpire* Empire);

  // The fleet number of the selected heading; 0 for none.
  int32_t Get_Selected_Fleet() const;
  uint8_t Get_System() const { return System; }
  uint8_t Get_Sector() const { return Sector; }
  TEmpire* Get_Empire() const { return Empire; }
  const TWordList& Get_Vehicle_Ids() const { return Vehicle_Ids; }
  TOrqList& Get_Vehicle_List() const { return *Vehicle_List; }
  TOrqOptionItemList& Get_Fleet_List() const { return *Fleet_List; }

  // The parts' events, public for tests. Rows count from 0.
  void Vehicle_Click(int32_t Row, TMouse_Button Button);
  void Fleet_Item_Click(int32_t Id);
  void Fleet_Right_Click(int32_t Id, bool Is_Heading);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void Before_Close() override;
  // The key closes of the base skip Before_Close: the empty fleets are
  // cleared here too.
  void Form_Close() override;

private:
  TSpace_Object* Object(uint16_t Id) const;
  void Fill_Vehicles();
  void Fill_Fleets();
  void Fill_Both();
  // The given vehicles carrying fleet number Fleet.
  int32_t Given_In_Fleet(int32_t Fleet) const;
  void Leave_Fleet(TSpace_Object& Vehicle);
  void Take_Out(TSpace_Object& Vehicle);
  void Clear_Empty_Fleets();
  void Draw_Vehicle(TCanvas& C, TSpace_Object& Vehicle, int32_t Indent, int32_t Width, bool Hovered);
  void Draw_Vehicle_Row(int32_t Row, const TRect& Rect);
  void Draw_Fleet_Row(TCanvas& C, int32_t Width, int32_t Text_X, int32_t Id, bool Hovered, bool Is_Heading);

  uint8_t System = 0;
  uint8_t Sector = 0;
  TSpace_Object_List* Objects = nullptr;
  TEmpire* Empire = nullptr;
  TWordList Vehicle_Ids;
  TWordList Given_Vehicles;
  bool Simulator_Mode = false;
  TOrqList* Vehicle_List = nullptr;
  TOrqOptionItemList* Fleet_List = nullptr;
};
