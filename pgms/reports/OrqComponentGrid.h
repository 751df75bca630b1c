#pragma once
// A list of components (each with its weapon mount) as a grid of picture
// cells, with per-item states: destroyed, selected, a mark count drawn as
// red ticks, a percentage, and in condensed mode a count of equal entries.
// Designs, the side panels and the tactical weapon panel show it.
// TOrqComponentDescr is the 200 x 120 box describing one component.
#include <cstdint>
#include <functional>

#include "foundation/Lists.h"
#include "interface/GraphicControl.h"
#include "reports/OrqPictureGrid.h"

class TOrqComponentDescr;

class TOrqComponentGrid : public TOrq_Picture_Grid {
public:
  explicit TOrqComponentGrid(QWidget* Owner = nullptr);
  ~TOrqComponentGrid() override;

  // Loads the list (the first shown item back to 1). Mark counts replace
  // the grid's own when given (otherwise the earlier ones stay); destroyed
  // bits are copied when given. Condensed, equal (id, mount) pairs share a
  // cell and a count, and states are left alone.
  void Set_Components(const TWordList* Ids, const TbyteList* Mounts, bool Repaint, const TbyteList* Mark_Counts,
                      const TBitList* Destroyed);
  // Null empties the percentages.
  void Set_Percentages(const TbyteList* List);
  void Set_Draw_Mode(uint8_t Mode) { Draw_Mode = Mode; }
  void Set_Description_Control(TOrqComponentDescr* Control) { Description = Control; }
  int32_t Get_Count() const { return Ids.Count(); }
  // Item N's component id and mount.
  void Get_Cell(int32_t N, uint16_t& Id, uint8_t& Mount) const;
  // Condensed mode: how many equal entries item N stands for.
  int32_t Get_Merged_Count(int32_t N) const;

  void Set_All_Selected(bool Flag);
  // Item N's selection alone (out of range: nothing).
  void Set_Item_Selected(int32_t N, bool Flag);
  // Every item with a mark count that is not destroyed is selected exactly
  // when its count is 0; destroyed items keep their bit.
  void Select_Unmarked();
  void Select_All_Unmarked(bool Flag);
  bool Is_Selected(int32_t N) const;
  bool Is_Destroyed(int32_t N) const;
  // The selected items among those with a mark count, in order.
  void Get_Selected_Indices(TWordList& List) const;
  // Each listed item takes the count and is selected exactly when it is
  // intact and its count is 0; an item on screen is redrawn at once.
  // Every item must lie within the mark counts (EListError otherwise).
  void Set_Mark_Counts(const TWordList& Items, uint8_t Count);
  int32_t Get_Mark_Count(int32_t N) const;

  void MouseMove(int32_t X, int32_t Y) override;

  bool Selection_Mode = false;
  bool Condensed = false;
  std::function<void(int32_t Item)> On_Cell_Click;

protected:
  int32_t Item_Count() const override { return Ids.Count(); }

private:
  void Paint_Item(TCanvas& Canvas, const TRect& R, int32_t Item, bool Masked);
  void Button_Down(TMouse_Button Button, int32_t Item);

  TWordList Ids;
  TbyteList Mounts;
  TBitList Destroyed_Bits;
  TBitList Selected_Bits;
  TbyteList Mark_Counts;
  TbyteList Percentages;
  TWordList Merged_Counts;
  uint8_t Draw_Mode = 0;
  TOrqComponentDescr* Description = nullptr;
};

// The black background and frame of a 200 x 120 description box: the
// frame colour, dark when disabled; left and right edges always, top and
// bottom by their flags. Leaves a clear brush.
void Draw_Description_Box(TCanvas& C, int32_t W, int32_t H, bool Enabled, bool Top, bool Bottom);

class TOrqComponentDescr : public TGraphic_Control {
public:
  explicit TOrqComponentDescr(QWidget* Owner = nullptr);
  // Component 0: none.
  void Show_Component(uint16_t Component, uint8_t Mount);
  uint16_t Get_Component() const { return Component_Id; }
  void Paint() override;

  bool ShowTopBorder = true;
  bool ShowBottomBorder = true;

private:
  uint16_t Component_Id = 0;
  uint8_t Mount_Id = 0;
};
