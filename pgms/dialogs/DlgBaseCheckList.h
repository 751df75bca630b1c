#pragma once
// The base of the small modal dialogs in which the player ticks some rows
// of a list and confirms with OK: a title, a column header, a check-box
// list and an OK / Cancel bar. The subclass gives the size, the title lines,
// the columns and what each cell shows; the base keeps the row ids and
// hands back the ticked ones after OK.
//
// The parts are sized by the subclass's answers, which a C++ base cannot ask
// for while it is being constructed: a subclass's constructor calls
// Create_Parts first, then fills its rows.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"

class QKeyEvent;
class TOrqBoolList;
class TOrqHeader;
class TOrqTextButtons;

class TDlg_Base_CheckList : public TForm {
public:
  explicit TDlg_Base_CheckList(QWidget* Owner);
  ~TDlg_Base_CheckList() override;

  // Appends a row with the tick state; the list shows all rows from the top.
  void Add_Item(int32_t Id, bool Ticked);
  void Clear_Items();
  void Set_Title(const std::string& Text) { Title_Text = Text; }
  const std::string& Get_Title() const { return Title_Text; }
  // The ids of the ticked rows in row order after OK; empty otherwise.
  void Get_Checked_Ids(TWordList& Ids) const;
  bool Get_Ok_Pressed() const { return Ok_Pressed; }

  // The parts' events, public for their owners and tests.
  void Button_Clicked(int32_t Id);
  void List_Draw_Item(TBitmap& Bitmap, int32_t Row, bool Hovered);

  TOrqBoolList& Get_Check_List() const { return *Check_List; }
  TOrqHeader& Get_Header() const { return *Header; }
  TOrqTextButtons& Get_Buttons() const { return *Buttons; }
  const TWordList& Get_Item_Ids() const { return Item_Ids; }

protected:
  // Sizes the form and makes the list, header and button bar.
  void Create_Parts();

  virtual void Fill_List() = 0;
  virtual int32_t Get_Column_Count() = 0;
  virtual void Setup_Header() = 0;
  virtual void Draw_Cell(TBitmap& Bitmap, int32_t Row_Id, int32_t Column_Id, int32_t Left, bool Hovered) = 0;
  virtual void Item_Right_Click(int32_t Row) = 0;
  virtual void Item_Toggled(int32_t Row) { (void)Row; }
  virtual int32_t Get_Row_Height() = 0;
  virtual void Get_Dialog_Size(int32_t& Width, int32_t& Height) {
    Width = 340;
    Height = 370;
  }
  virtual int32_t Get_Title_Lines() { return 1; }
  // The list's current default row height.
  virtual int32_t Get_List_Row_Height();
  virtual void Paint_Extra() {}

  void Paint() override;
  void Form_Close() override;
  void keyPressEvent(QKeyEvent* Event) override;

  TOrqTextButtons* Buttons = nullptr;
  TOrqBoolList* Check_List = nullptr;
  TOrqHeader* Header = nullptr;
  TWordList Item_Ids;

private:
  std::string Title_Text;
  bool Ok_Pressed = false;
};
