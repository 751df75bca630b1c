#pragma once
// The base of the pick-from-list dialogs: a small framed form with a title,
// a header bar of columns, a scrolling owner-drawn list of items and a
// Cancel button. A subclass supplies the items (ids in Items, row r showing
// Items[r]), the columns, the drawing of each cell and the reaction to a
// click through the virtual operations below.
//
// TDlg_Base_Pick_List serves the lists picked by one click without sorting;
// TDlg_Select_List, the simplest of them, picks one string of a list.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "interface/SkinnedDrawGrid.h"
#include "platform/Forms.h"

class TOrqTextButtons;
class TOrqList;
class TOrqHeader;

class TDlg_Base_Selection_List : public TForm {
public:
  static constexpr int32_t Cancel_Button_Id = 1;

  ~TDlg_Base_Selection_List() override;

  // The item shown in the row last clicked with the left button; 0 when no
  // row was clicked.
  int32_t Get_Selected_Item() const;
  int32_t Get_Selected_Row() const { return Selected_Row; }
  void Set_Option_Flag(uint8_t Value) { Option_Flag = Value; }
  void Set_Title(const std::string& Text) { Title = Text; }
  const std::string& Get_Title() const { return Title; }

  // Sorts a copy of Items by the sort columns and shows it from the top.
  void Refresh_List();

  TOrqList& Get_List() const { return *List; }
  TOrqHeader& Get_Header() const { return *Header; }
  TOrqTextButtons& Get_Cancel_Button() const { return *Cancel_Button; }
  const TWordList& Get_Items() const { return Items; }

  // The list's hooks: owner drawing of display row Row (from 0), a press
  // and a move of the mouse at a point of the list's rows, and a drop on a
  // row (from 0).
  void Draw_Row(int32_t Row, const TRect& Rect);
  void List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);
  void List_Mouse_Move(int32_t X, int32_t Y);
  void List_Drop(int32_t Row);
  // A click on the header column with that id (0: none pressed).
  void Header_Click(int32_t Column_Id);

protected:
  explicit TDlg_Base_Selection_List(QWidget* Owner);
  // Builds the form and its controls through the virtual operations; the
  // constructor of every concrete subclass calls it once, as its last step.
  void Create_Dialog();
  // Fits the list to whole rows (TOrqList::Fit_To_Whole_Rows) within the
  // room its dialog gave it; the buttons stay where they are. Done when the
  // dialog is built and again whenever the list is refreshed, so a dialog
  // that sets its row height or resizes the list afterwards still shows
  // whole rows.
  void Fit_List_To_Whole_Rows();

  // Rows are 1-based display rows; items are the ids held in Items.
  virtual void Load_Items() = 0;  // fills Items, calls Refresh_List
  virtual int32_t Get_Column_Count() = 0;
  virtual void Create_Extra_Controls() = 0;
  virtual void Setup_Columns() = 0;
  virtual void Sort_By_Column(int32_t Column_Id) = 0;
  virtual void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X,
                                bool Highlighted) = 0;
  virtual void Item_Right_Click(int32_t Row) = 0;
  virtual void Item_Click(int32_t Row) = 0;
  // Level 1..5; the column id sorted on at that level.
  virtual int32_t Get_Sort_Column(int32_t Level) = 0;
  virtual void Sort_Items(TWordList& Sorted, int32_t K1, int32_t K2, int32_t K3, int32_t K4, int32_t K5) = 0;
  virtual int32_t Get_Row_Height() = 0;
  virtual void Get_Dialog_Size(int32_t& Width, int32_t& Height);
  virtual int32_t Get_Item_Height(int32_t Row);
  virtual void Item_Mouse_Over(int32_t Row) { (void)Row; }
  virtual void Item_Dropped(int32_t Item) { (void)Item; }
  virtual void Paint_Extra() {}

  // Escape closes the window as its Cancel (Close) button does.
  void keyPressEvent(QKeyEvent* Event) override;
  void Paint() override;
  void Form_Close() override;

  int32_t Selected_Row = 0;
  std::string Title;
  uint8_t Option_Flag = 0;
  TOrqTextButtons* Cancel_Button = nullptr;
  TOrqList* List = nullptr;
  TOrqHeader* Header = nullptr;
  TWordList Items;

private:
  // The display row (from 0) under a point of the list, -1 when it holds no
  // item or shows only part of one.
  int32_t Item_Row_At(int32_t X, int32_t Y) const;
};

// A pick list with no extra controls and no sorting: the items show in the
// order loaded, a right click does nothing unless the subclass says so, and
// a left click picks the row and closes.
class TDlg_Base_Pick_List : public TDlg_Base_Selection_List {
protected:
  using TDlg_Base_Selection_List::TDlg_Base_Selection_List;

  void Create_Extra_Controls() override {}
  void Sort_By_Column(int32_t) override {}
  void Item_Right_Click(int32_t) override {}
  void Item_Click(int32_t) override { close(); }
  int32_t Get_Sort_Column(int32_t) override { return 0; }
  void Sort_Items(TWordList&, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
};

class TDlg_Select_List : public TDlg_Base_Pick_List {
public:
  explicit TDlg_Select_List(QWidget* Owner);

  // Copies the strings, sets title and column caption, sets up the columns
  // and the row height and loads the items.
  void Set_Items(const std::vector<std::string>& New_Strings, const std::string& New_Title,
                 const std::string& New_Column_Caption);
  // The chosen string; empty when none was clicked.
  std::string Get_Selected_Text() const;

protected:
  void Load_Items() override;
  int32_t Get_Column_Count() override { return 1; }
  void Setup_Columns() override;
  void Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool Highlighted) override;
  void Item_Click(int32_t Row) override;
  int32_t Get_Row_Height() override { return 17; }

private:
  std::vector<std::string> Strings;
  std::string Column_Caption;
};
