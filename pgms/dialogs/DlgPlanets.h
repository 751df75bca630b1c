#pragma once
// The planets the current player knows, one row each, under the galaxy
// mini-map: ten views narrow the list (all, colonisable, colonies by owner,
// free or breathable colonisable planets, planets a colony ship is bound
// for, asteroid fields, ruins), a check button hides planets of the
// player's systems to avoid, and "Send Colony Ship" gives the nearest idle
// colony ship that can settle a picked planet its orders. The view, the
// sort keys and the avoid flag are the player's, so they outlive the dialog.
#include <cstdint>

#include "dialogs/DlgBaseMapList.h"
#include "foundation/Lists.h"

class TSpace_Object;

class TDlg_Planets : public TDlg_Base_Map_List {
public:
  enum : int32_t {
    All_View = 1,
    Colonizable_View = 2,
    All_Colonies_View = 3,
    Enemy_Colonies_View = 4,
    Ally_Colonies_View = 5,
    Empty_View = 6,
    Breathable_View = 7,
    Enroute_View = 8,
    Asteroids_View = 9,
    Special_View = 10,
    No_Avoided_Id = 12,
    Send_Ship_Id = 13,
  };

  explicit TDlg_Planets(QWidget* Owner);
  ~TDlg_Planets() override;

  // The colony ship last sent, 0 when none.
  uint16_t Get_Colonize_Target() const { return Sent_Ship; }
  // Whether view V keeps the planet (the avoided-systems rule apart).
  static bool View_Keeps(int32_t View, TSpace_Object& Planet, bool Has_Bound_Ship);

  const TWordList& Get_Colony_Ships() const { return Colony_Ships; }
  const TWordList& Get_Idle_Ships() const { return Idle_Ships; }
  uint16_t Get_Enroute_Ship(uint16_t Planet) const;
  void Send_Colony_Ship();

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  void Fill_List() override;
  int32_t Get_Column_Count() override { return 7; }
  void Init_Sort_Keys() override;
  void Setup_Header() override;
  void Header_Click(int32_t Column_Id) override;
  void Draw_Cell(TBitmap& Bitmap, uint16_t Id, int32_t Column_Id, int32_t Left, bool Hovered) override;
  void Item_Right_Click(uint16_t Id) override;
  int32_t Get_Sort_Key(int32_t Level) override;
  void Sort_List(TWordList& Ids, const TSort_Keys& Criteria) override;

private:
  int32_t* Stored_Keys() const;
  void Find_Colony_Ships();

  uint16_t Sent_Ship = 0;
  TWordList Colony_Ships;
  TWordList Bound_Ships;
  TWordList Bound_Targets;
  TWordList Idle_Ships;
};
