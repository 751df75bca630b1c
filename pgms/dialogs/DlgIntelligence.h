#pragma once
// Where the player runs espionage: the upper list shows the intelligence
// project types his technology allows under their group, and a click
// queues one after the player has picked its target empire and, for most
// projects, the target inside that empire; the lower panel shows the
// twelve slots of the intelligence queue four at a time with target,
// progress, cost per turn and time to completion, and a click removes a
// project. The research dialog's twin; it acts on the current player's
// intelligence queue directly. The diplomacy window and the empire log
// open it through Launch::Show_Intelligence.
#include <cstdint>
#include <string>
#include <vector>

#include "interface/DlgBaseMain.h"
#include "platform/Canvas.h"

class TOrqGroupList;
class TOrqBitmapButtonPanel;
class TEmpire_Intelligence;

class TDlg_Intelligence : public TDlg_Base_Main {
public:
  enum : int32_t {
    Page_1_Id = 1,
    Page_2_Id = 2,
    Page_3_Id = 3,
    Repeat_Id = 5,
    Divide_Id = 6,
    Reorder_Id = 13,
  };

  explicit TDlg_Intelligence(QWidget* Owner);

  TOrqGroupList* Get_Project_List() const { return Project_List; }
  TOrqBitmapButtonPanel* Get_Projects_Panel() const { return Projects_Panel; }
  int32_t Get_First_Shown() const { return First_Shown; }

  // A click on the project type's row: right, its report; left, Add_Project.
  void Project_List_Mouse_Down(int32_t Project_Type, bool Right);
  // Queues a project of the type after its target picks; nothing when the
  // queue is full or a pick was left empty.
  void Add_Project(int32_t Project_Type);
  // A click on the cell of slot Slot: right, its type's report; left, removal.
  void Projects_Mouse_Down(int32_t Slot, bool Right);
  void Reorder_Projects();
  void Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const;

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  TEmpire_Intelligence& Intelligence() const;
  void Fill_Project_List();
  void Show_Page();
  void Projects_Changed();
  void Draw_Project_Row(TBitmap& Bitmap, int32_t Project_Type) const;

  TOrqGroupList* Project_List = nullptr;
  TOrqBitmapButtonPanel* Projects_Panel = nullptr;
  int32_t First_Shown = 1;
};

namespace Launch {
// The intelligence dialog over Owner (null: the application), modal.
void Show_Intelligence(QWidget* Owner);
}  // namespace Launch
