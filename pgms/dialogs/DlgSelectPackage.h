#pragma once
// Fills one package of a diplomatic message: the items the current player
// gives (a gift, a tribute, the giving side of a trade) or the items he
// wants from the other empire. Tabs choose the item kind; a click in the
// left list puts an item in, a click in the right list takes it out, a
// right click shows the item's report. The package is edited in place.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "interface/SkinnedDrawGrid.h"

class TMessage_Package;
class TOrqGroupList;
class TBitmap;

class TDlg_Select_Package : public TDlg_Base_Main {
public:
  // Tab ids are the item kinds 1..9; then the column's other rows.
  enum : int32_t {
    Systems_Id = 1,
    Technology_Id = 4,
    Resources_Id = 3,
    Comm_Channels_Id = 9,
    Times_Ten_Id = 11,
    Times_Hundred_Id = 12,
    Clear_Id = 13,
  };

  explicit TDlg_Select_Package(QWidget* Owner);

  // Keeps the package (the caller owns it) and fills both lists. Caption
  // ("Gift", "Get" ...) is kept; the title stays "Select Package".
  void Setup(TMessage_Package& Package, const std::string& Caption, bool Giving, uint8_t Other);

  // Clicks on a row's item: the candidate at Index of the item list, the
  // package item at Position.
  void Item_Mouse_Down(int32_t Index, TMouse_Button Button, TShiftState Shift);
  void Package_Mouse_Down(int32_t Position, TMouse_Button Button, TShiftState Shift);

  TOrqGroupList* Get_Item_List() const { return Item_List; }
  TOrqGroupList* Get_Package_List() const { return Package_List; }
  // The candidate ids the item list shows, in order (59999: the Any entry).
  const TWordList& Get_Candidates() const { return Candidates; }
  const std::string& Get_Caption() const { return Caption; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  uint8_t Kind() const;
  void Fill_Item_List();
  void Fill_Package_List();
  void Draw_Candidate(TBitmap& Bitmap, int32_t Index) const;
  // The amount a click adds or removes on the Resources tab.
  int32_t Resource_Step(bool Shift) const;

  TMessage_Package* Package = nullptr;
  std::string Caption;
  bool Giving = false;
  uint8_t Other = 0;
  TWordList Candidates;
  TOrqGroupList* Item_List = nullptr;
  TOrqGroupList* Package_List = nullptr;
};
