#pragma once
// Where the player steers research: the upper list shows every tech area
// he can research under its group with its level and the cost of the next
// level, and a click queues it; the lower panel shows the twelve project
// slots four at a time with progress, cost per turn and time to complete,
// and a click removes a project. The main window's research command opens
// it; it acts on the current player's research directly.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/DlgProjectQueue.h"

class TOrqGroupList;
class TEmpire_Research;

class TDlg_Research : public TDlg_Project_Queue {
public:
  enum : int32_t { Tech_Tree_Id = 12 };

  explicit TDlg_Research(QWidget* Owner);

  TOrqGroupList* Get_Area_List() const { return List; }

  void Area_Mouse_Down(int32_t Area, bool Right);
  void Project_Mouse_Down(int32_t Slot, bool Right) override;
  void Reorder_Projects() override;
  void Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const override;
  // Applies a reorder: entry i of Old_Slots names the slot whose project
  // ends at slot i.
  static void Apply_Order(TEmpire_Research& Research, std::vector<int32_t> Old_Slots);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;
  bool& Repeat_Switch() override;
  bool& Divide_Switch() override;

private:
  TEmpire_Research& Research() const;
  void Fill_Area_List();
  void Draw_Project_Count();
  void Draw_Area_Row(TBitmap& Bitmap, int32_t Area) const;
};
