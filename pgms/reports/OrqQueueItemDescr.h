#pragma once
// The 200 x 120 "Item Details" box of the construction queue editor: one
// buildable item (a facility, a vehicle design or a facility upgrade) with
// its picture, name, details, cost and build time at the queue being
// edited. A right click opens the item's report.
#include <cstdint>

#include "empires/ConstructionQueue.h"
#include "interface/GraphicControl.h"

class TSpace_Object;

class TOrqQueueItemDescr : public TGraphic_Control {
public:
  explicit TOrqQueueItemDescr(QWidget* Owner = nullptr);

  // Id 0 leaves the box empty.
  void Show_Item(uint8_t Kind, uint16_t Id, uint16_t Count, bool Time_Left);
  // The object whose construction queue builds the item; null for none.
  void Set_Location(TSpace_Object* Object) { Location = Object; }
  const TConstruction_Queue_Item& Get_Item() const { return Item; }
  void Paint() override;
  // Draws the box as Paint shows it.
  void Draw(TBitmap& Picture) const;

  bool ShowTopBorder = true;
  bool ShowBottomBorder = true;

private:
  void Click(TMouse_Button Button);

  TConstruction_Queue_Item Item;
  TSpace_Object* Location = nullptr;
  bool Show_Time_Left = false;
};
