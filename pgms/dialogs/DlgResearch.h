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

#include "interface/DlgBaseMain.h"
#include "platform/Canvas.h"

class TOrqGroupList;
class TOrqBitmapButtonPanel;
class TEmpire_Research;

class TDlg_Research : public TDlg_Base_Main {
public:
  enum : int32_t {
    Page_1_Id = 1,
    Page_2_Id = 2,
    Page_3_Id = 3,
    Repeat_Id = 5,
    Divide_Id = 6,
    Tech_Tree_Id = 12,
    Reorder_Id = 13,
  };
  static constexpr int32_t Segments = 19;

  explicit TDlg_Research(QWidget* Owner);

  TOrqGroupList* Get_Area_List() const { return Area_List; }
  TOrqBitmapButtonPanel* Get_Projects_Panel() const { return Projects_Panel; }
  int32_t Get_First_Shown() const { return First_Shown; }

  void Area_Mouse_Down(int32_t Area, bool Right);
  void Project_Mouse_Down(int32_t Slot, bool Right);
  void Reorder_Projects();
  // The text of the project count ("2 Current Projects").
  static std::string Project_Count_Text(int32_t Count);
  // The progress bar's lit segments for a percentage.
  static int32_t Segments_Lit(int32_t Percent);
  // Slot Cell's picture in a cell of the panel's size.
  void Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const;
  // Shared with the intelligence dialog's cells: the black cell with its
  // frame and the progress bar's box (the hover grid under it when asked),
  // left in the medium font, white; and the figures at its foot with the
  // lit segments of the bar.
  static void Draw_Cell_Frame(TBitmap& Picture, bool Hover);
  static void Draw_Cell_Figures(TBitmap& Picture, const std::string& Completion, int32_t Spending, int32_t Percent);
  // Applies a reorder: entry i of Old_Slots names the slot whose project
  // ends at slot i.
  static void Apply_Order(TEmpire_Research& Research, std::vector<int32_t> Old_Slots);

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  TEmpire_Research& Research() const;
  void Show_Page();
  void Fill_Area_List();
  void Draw_Project_Count();
  void Draw_Area_Row(TBitmap& Bitmap, int32_t Area) const;
  void Projects_Changed();

  TOrqGroupList* Area_List = nullptr;
  TOrqBitmapButtonPanel* Projects_Panel = nullptr;
  int32_t First_Shown = 1;
};
