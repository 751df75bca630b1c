#pragma once
// Chooses which of a vehicle's cargo to throw away and how much of each
// item: the cargo present on the left, the cargo to go on the right; a
// click moves one, five, ten or all of an item across, as the tab says.
// The dialog changes nothing: after it closes the caller reads the choice
// (Get_Jettison), which only OK keeps.
#include <cstdint>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"

class TOrqStringList;
class TSpace_Object;

class TDlg_Jettison_Cargo : public TDlg_Base_Main {
public:
  enum : int32_t { Move_One_Id = 1, Move_Five_Id, Move_Ten_Id, Move_All_Id, Ok_Id, Cancel_Id };

  explicit TDlg_Jettison_Cargo(QWidget* Owner);

  void Set_Object(uint16_t Object_Id);
  // The chosen cargo item numbers and amounts, parallel.
  void Get_Jettison(TWordList& Items, TWordList& Amounts) const;

  // A left click on row Row (from 0) of one side moves it to the other.
  void Move_Item(bool From_Present, int32_t Row);
  const TWordList& Get_Present_Amounts() const { return Present_Amounts; }
  TOrqStringList& Get_Present_List() const { return *Present_List; }
  TOrqStringList& Get_Jettison_List() const { return *Jettison_List; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  // Esc closes through the base without Button_Clicked: it drops the
  // choice too, so only OK jettisons anything.
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Refresh_Lists();
  TOrqStringList* Make_List(int32_t Left, int32_t Width, bool Present);

  TSpace_Object* Vehicle = nullptr;
  TWordList Present_Items, Present_Amounts, Jettison_Items, Jettison_Amounts;
  TOrqStringList* Present_List = nullptr;
  TOrqStringList* Jettison_List = nullptr;
};
