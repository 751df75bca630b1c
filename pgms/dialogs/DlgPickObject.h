#pragma once
// A small pop-up asking the player to pick one of several space objects: a
// title line, the objects with their pictures and names, and Cancel. A
// click on an object picks it and closes the pop-up. A list of one still
// asks: callers that take a single candidate at once do so themselves.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"
#include "interface/GraphicControl.h"
#include "platform/Forms.h"

class QLabel;
class TOrqList;
class TOrqTextButtons;

class TDlg_Pick_Object : public TForm {
public:
  explicit TDlg_Pick_Object(QWidget* Owner = nullptr);
  ~TDlg_Pick_Object() override;

  // The caller keeps Ids alive until the pop-up is freed.
  void Set_List(const TWordList& Ids, const std::string& Title);
  // The picked object id, 0 when none was picked.
  uint16_t Get_Picked() const { return Picked; }

  void Form_Key_Down(int32_t Key);
  void List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);

  TOrqList& Get_Object_List() const { return *Object_List; }
  TOrqTextButtons& Get_Buttons() const { return *Buttons; }
  QLabel& Get_Title_Label() const { return *lbl_title; }

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void Draw_Row(int32_t Row, const TRect& Rect);

  QLabel* lbl_title = nullptr;
  TOrqTextButtons* Buttons = nullptr;
  TOrqList* Object_List = nullptr;
  const TWordList* Object_Ids = nullptr;
  uint16_t Picked = 0;
};

// Set_List, modal, Get_Picked (owner the main window).
uint16_t Pick_Object(QWidget* Owner, const TWordList& Ids, const std::string& Title);
