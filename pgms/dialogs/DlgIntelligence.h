#pragma once
// Where the player runs espionage: the upper list shows the intelligence
// project types his technology allows under their group, and a click
// queues one after the player has picked its target empire and, for most
// projects, the target inside that empire; the lower panel shows the
// twelve slots of the intelligence queue four at a time with target,
// progress, cost per turn and time to completion, and a click removes a
// project. The research dialog's twin; it acts on the current player's
// intelligence queue directly. The diplomacy window and the empire log
// open it.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/DlgProjectQueue.h"

class TOrqGroupList;
class TEmpire_Intelligence;

class TDlg_Intelligence : public TDlg_Project_Queue {
public:
  explicit TDlg_Intelligence(QWidget* Owner);

  TOrqGroupList* Get_Project_List() const { return List; }

  // A click on the project type's row: right, its report; left, Add_Project.
  void Project_List_Mouse_Down(int32_t Project_Type, bool Right);
  // Queues a project of the type after its target picks; nothing when the
  // queue is full or a pick was left empty.
  void Add_Project(int32_t Project_Type);
  void Project_Mouse_Down(int32_t Slot, bool Right) override;
  void Reorder_Projects() override;
  void Draw_Project_Cell(TBitmap& Picture, int32_t Slot, bool Over) const override;

protected:
  void Paint_Contents() override;
  bool& Repeat_Switch() override;
  bool& Divide_Switch() override;

private:
  TEmpire_Intelligence& Intelligence() const;
  void Fill_Project_List();
  void Draw_Project_Row(TBitmap& Bitmap, int32_t Project_Type) const;
};
