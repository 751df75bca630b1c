#pragma once
// The base of the full-size dialogs that list items on the left and draw
// the selected item into a detail box on the right: the subclass supplies
// the item ids, their names and the painting of the detail; the base keeps
// the list, the selection, an optional sub list under the detail box and
// an optional read-only memo over its lower part. The subclass sets the
// title and the button column itself and calls Refresh_Items once its
// data are ready.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "interface/GraphicControl.h"
#include "platform/Canvas.h"

class TOrqList;
class TOrqPaintBox;
class TOrqMemoBox;

class TDlg_Base_Tab_List_Detail : public TDlg_Base_Main {
public:
  explicit TDlg_Base_Tab_List_Detail(QWidget* Owner);
  ~TDlg_Base_Tab_List_Detail() override;

  // Refills the ids, sizes each row to its wrapped name, scrolls to the
  // top and selects the first id (0 when there is none).
  void Refresh_Items();
  // Selects Id and scrolls the list to Top_Row; an id not listed changes nothing.
  void Select_Item(int32_t Id, int32_t Top_Row);
  int32_t Get_Current_Item() const { return Current_Item; }
  int32_t Get_Top_Row() const;
  // The detail box is 250 high while the sub list shows, 405 otherwise.
  void Show_Sub_List(bool Flag);
  // Shows or hides the memo; either way its text is emptied.
  void Show_Memo(bool Flag);
  void Set_Memo_Text(const std::string& Text);
  TWordList& Get_Sub_List_Ids() { return Sub_Ids; }
  void Redraw_Detail();

  // The controls' events, public for their owners and tests.
  void Draw_Item_Row(int32_t Row, const TRect& Rect);
  void Item_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);
  void Draw_Sub_Row(int32_t Row, const TRect& Rect);

  TOrqList& Get_Item_List() const { return *Item_List; }
  TOrqList& Get_Sub_List() const { return *Sub_List; }
  TOrqPaintBox& Get_Detail_Box() const { return *Detail_Box; }
  TOrqMemoBox& Get_Memo() const { return *Memo; }
  const TWordList& Get_Item_Ids() const { return Item_Ids; }

protected:
  virtual void Fill_Items() = 0;
  virtual void Get_Item_Name(int32_t Id, std::string& Text) = 0;
  // Paints item Id inside Rect of the detail bitmap; clears Copy when it
  // has shown the box itself.
  virtual void Draw_Detail(TBitmap& Bitmap, int32_t Id, bool& Copy, const TRect& Rect) = 0;
  virtual void Draw_Sub_Item(TBitmap& Bitmap, int32_t Sub_Id, const TRect& Rect) {
    (void)Bitmap;
    (void)Sub_Id;
    (void)Rect;
  }

  int32_t Current_Item = 0;
  TOrqList* Item_List = nullptr;
  TOrqPaintBox* Detail_Box = nullptr;
  TWordList Item_Ids;
  TOrqList* Sub_List = nullptr;
  TWordList Sub_Ids;
  TOrqMemoBox* Memo = nullptr;

private:
  std::string Item_Name(int32_t Id);
};
