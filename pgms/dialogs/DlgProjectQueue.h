#pragma once
// What the research and intelligence dialogs share: a group list of what
// can be queued above a panel of the queue's twelve slots shown four at a
// time, three page tabs, "Repeat Projects", "Divide Pts Evenly" and
// "Reorder Projects" in the button column, and the drawing of a slot's
// cell. Each dialog fills the list, draws its rows and its slots' contents
// and handles the clicks on them.
#include <cstdint>
#include <string>

#include "interface/DlgBaseMain.h"
#include "platform/Canvas.h"

class TOrqGroupList;
class TOrqBitmapButtonPanel;

class TDlg_Project_Queue : public TDlg_Base_Main {
public:
  enum : int32_t {
    Page_1_Id = 1,
    Page_2_Id = 2,
    Page_3_Id = 3,
    Repeat_Id = 5,
    Divide_Id = 6,
    Reorder_Id = 13,
  };
  static constexpr int32_t Segments = 19;

  TOrqBitmapButtonPanel* Get_Projects_Panel() const { return Projects_Panel; }
  int32_t Get_First_Shown() const { return First_Shown; }

  // Slot's picture in a cell of the panel's size.
  virtual void Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const = 0;
  // A click on the cell of a slot: right, its report; left, its removal.
  virtual void Project_Mouse_Down(int32_t Slot, bool Right) = 0;
  virtual void Reorder_Projects() = 0;

  // The text of the project count ("2 Current Projects").
  static std::string Project_Count_Text(int32_t Count);
  // The progress bar's lit segments for a percentage.
  static int32_t Segments_Lit(int32_t Percent);
  // The black cell with its frame and the progress bar's box (the hover
  // grid under it when asked), left in the medium font, white.
  static void Draw_Cell_Frame(TBitmap& Picture, bool Hover);
  // The figures at the cell's foot and the lit segments of the bar.
  static void Draw_Cell_Figures(TBitmap& Picture, const std::string& Completion, int32_t Spending, int32_t Percent);

protected:
  // Repeat and Divide: the queue's switches as the buttons first show them.
  TDlg_Project_Queue(QWidget* Owner, bool Repeat, bool Divide);

  // The queue's switches the two buttons toggle.
  virtual bool& Repeat_Switch() = 0;
  virtual bool& Divide_Switch() = 0;

  void Button_Clicked(int32_t Id) override;
  // The labels over the list (its title, the points' icon and "Cost"), the
  // points available (the figure at Points_X), the two hints and the line
  // left of the cells.
  void Paint_Queue_Labels(const std::string& List_Title, const std::string& Points_Label, int32_t Points_X,
                          int32_t Points_Kind, const std::string& List_Hint);
  void Show_Page();
  void Projects_Changed();

  TOrqGroupList* List = nullptr;
  TOrqBitmapButtonPanel* Projects_Panel = nullptr;
  int32_t First_Shown = 1;
};
