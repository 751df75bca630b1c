#pragma once
// The fleet side panel: a header with the fleet's picture, movement, supply
// pool, experience, formation and strategy, and the list of its ships,
// where a left click makes a ship the fleet leader and a right click opens
// the ship's report. Embedded it stands for a fleet selected in the main
// window; the fleet launcher shows it as a dialog.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"
#include "platform/Forms.h"

class TFleet;
class TOrqList;
class TOrqPaintBox;
class TOrqTextButtons;
class TOrqBitmapButtonPanel;

class TFrm_Fleet_Report : public TForm {
public:
  explicit TFrm_Fleet_Report(QWidget* Owner);
  ~TFrm_Fleet_Report() override;

  void Load_Fleet(uint8_t Empire, int32_t Fleet_Number, bool No_Commands);
  // The fleet of the object (its fleet id in its owner's fleet list).
  void Load_Fleet_Of_Object(uint16_t Object_Id, bool No_Commands);
  void Fill_Ship_List();
  void Draw_Header();
  void Refresh();
  void Refresh_Orders();
  void Update_Commands();
  void Show_Route();
  void Set_Goto_Button_Visible(bool Flag);
  void Goto_Object();
  void Setup_As_Dialog();
  void Scroll_Ship_List(int32_t Wheel_Delta);

  TFleet* Get_Fleet() const { return Fleet; }
  // Forgets the fleet once its empire's fleet list no longer holds it (a
  // game was loaded since); the fleet.
  TFleet* Check_Fleet();
  const TWordList& Get_Ship_Ids() const { return Ship_Ids; }
  TOrqList* Get_Ship_List() const { return Ship_List; }
  QWidget* Get_Header_Box() const;
  TOrqBitmapButtonPanel* Get_Goto_Button() const { return Goto_Button; }
  bool Get_Dialog_Mode() const { return Dialog_Mode; }
  // The header as drawn now, and one ship row (Row 0-based).
  void Draw_Header_Into(TBitmap& Bitmap);
  void Draw_Ship_Row(TBitmap& Bitmap, int32_t Row, bool Hovered);
  // A mouse press on a ship row (0-based).
  void Ship_Row_Mouse_Down(int32_t Row, bool Right);

protected:
  void Paint() override;

private:
  void Load(TFleet* Shown, bool No_Commands, bool Ok_Box);
  TFleet* Fleet = nullptr;
  uint8_t Fleet_Owner = 0;
  int32_t Fleet_Number = 0;
  TBitmap Picture;
  std::string Picture_File;  // the file last asked for: not read again
  TOrqList* Ship_List = nullptr;
  TWordList Ship_Ids;
  TOrqTextButtons* Close_Buttons = nullptr;
  bool Dialog_Mode = false;
  TOrqBitmapButtonPanel* Goto_Button = nullptr;
  bool Painting = false;
  bool No_Commands = false;
  class THeader_Box;
  THeader_Box* pnt_pic = nullptr;
};
