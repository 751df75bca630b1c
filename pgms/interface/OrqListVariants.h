#pragma once
// The ready-made lists built on TOrqList: lines of text, item ids under
// headings, a one-of-many choice, ids of which some rows are options, and
// check boxes. Each keeps its own items, draws each row into a picture of
// the row's size and copies it to the list; rows past the items stay
// black. Items are numbered from 1 at these interfaces, grid rows from 0.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "interface/OrqList.h"

// The one rule for the text these lists draw in a row (a line, a title, a
// caption, a description): it starts at its left offset in the row and ends
// Row_Text_Right_Margin short of the grid's right edge, or sooner when the
// list asks for a narrower text (Wanted). A row is measured in that width
// and drawn in it, so a line that fits when measured is never clipped.
inline constexpr int32_t Row_Text_Right_Margin = 4;
int32_t Row_Text_Width(int32_t Grid_Width, int32_t Left, int32_t Wanted = std::numeric_limits<int32_t>::max());

// Owners fill a list with its add operations and then lay it out; until
// then the rows may not match the items.
class TOrqStringList : public TOrqList {
public:
  explicit TOrqStringList(QWidget* Owner = nullptr);

  void Clear();
  void Add_Line(const std::string& Text);
  void Set_Lines(const std::vector<std::string>& Lines);
  void Update_List();
  std::string Get_Selected_Line() const;

  std::vector<std::string> Text_Lines;
  int32_t Icon_Number = 4;
  bool Hover_Highlight = false;
  std::function<void(int32_t Row, TMouse_Button Button)> On_Line_Click;
  std::function<void(TCanvas& Canvas, int32_t Width, int32_t Height, int32_t Index, bool Hovered)> On_Draw_Extra;
  bool Select_Mode = false;
  bool Show_Icons = true;
  int32_t Selected_Line = 0;
  int32_t Text_Indent = 0;
  int32_t Min_Row_Height = 0;
  // Every row this high, whatever its text (0: each row as high as its
  // wrapped text).
  int32_t Fixed_Row_Height = 0;

private:
  // Where a line's text starts: after the icons and the indent.
  int32_t Text_Left() const { return (Show_Icons ? 13 : 0) + Text_Indent + 2; }
  int32_t Text_Width() const { return Row_Text_Width(Get_Grid_Width(), Text_Left()); }
  void Draw_Line(int32_t Row, const TRect& Rect);
  void Line_Mouse_Down(TMouse_Button Button);
};

// Row ids at or above this are headings (60000 + heading number).
constexpr int32_t Group_Heading_Base = 60000;

class TOrqGroupList : public TOrqList {
public:
  explicit TOrqGroupList(QWidget* Owner = nullptr);

  using TDraw_Item = std::function<void(TBitmap& Bitmap, int32_t Item_Id, bool Hovered)>;
  using TItem_Mouse_Down = std::function<void(int32_t Item_Id, TMouse_Button Button, TShiftState Shift)>;
  using TItem_State = std::function<bool(int32_t Item_Id)>;

  void Clear();
  void Add_Heading(const std::string& Text);
  // Ids below 60000.
  void Add_Item(int32_t Id);
  void Update_List();
  void Update_List_Keep_Top();
  // Where the owner's item text starts.
  int32_t Get_Indent() const;
  void Set_On_Draw_Item(TDraw_Item Event) { On_Draw_Item = std::move(Event); }
  void Set_On_Item_Mouse_Down(TItem_Mouse_Down Event) { On_Item_Mouse_Down = std::move(Event); }
  void Set_On_Item_State(TItem_State Event) { On_Item_State = std::move(Event); }

  TWordList Row_Ids;
  std::vector<std::string> Headings;
  TDraw_Item On_Draw_Item;
  TItem_Mouse_Down On_Item_Mouse_Down;
  TItem_State On_Item_State;
  int32_t Heading_Height = 25;
  int32_t Item_Height = 14;
  bool Radio_Mode = false;
  int32_t Selected_Item = 0;
  bool Hover_All = false;

private:
  void Set_Heights();
  void Draw_Row(int32_t Row, const TRect& Rect);
  void List_Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y);
};

class TOrqOptionList : public TOrqList {
public:
  explicit TOrqOptionList(QWidget* Owner = nullptr);

  void Clear();
  void Add_Option(const std::string& Title);
  void Add_Described_Option(const std::string& Title, const std::string& Description);
  void Update_Rows();
  void Set_Selected(int32_t N) { Selected_Option = N; }
  int32_t Get_Selected() const { return Selected_Option; }
  // Chooses the first title equal to Text, ignoring case; unchanged when
  // there is none.
  void Select_Text(const std::string& Text);
  std::string Get_Selected_Text() const;
  void Set_Option_Text(const std::string& Text, int32_t N);

  std::vector<std::string> Titles;
  std::vector<std::string> Descriptions;
  int32_t Selected_Option = 0;
  std::function<void(TCanvas& Canvas, int32_t Width, int32_t Height, int32_t Index, bool Hovered)> On_Draw_Extra;
  std::function<void(int32_t Index)> On_Change;
  int32_t Description_Width = 0;
  bool Owner_Text = false;

private:
  // Titles start after the mark, descriptions below them further in.
  static constexpr int32_t Title_Left = 20;
  static constexpr int32_t Description_Left = 33;
  int32_t Title_Width() const { return Row_Text_Width(Get_Grid_Width(), Title_Left); }
  int32_t Described_Width() const {
    return Row_Text_Width(Get_Grid_Width(), Description_Left, Description_Width - 28);
  }
  void Draw_Option(int32_t Row, const TRect& Rect);
  void Option_Click(TMouse_Button Button);
};

class TOrqOptionItemList : public TOrqList {
public:
  explicit TOrqOptionItemList(QWidget* Owner = nullptr);

  void Clear();
  void Add_Item(int32_t Id);
  void Add_Option(int32_t Id);
  void Set_Option_Heights();
  int32_t Get_Count() const { return Ids.Count(); }
  void Set_Selected(int32_t N);
  int32_t Get_Selected() const { return Selected_Option; }
  int32_t Get_Selected_Id() const;

  TWordList Ids;
  TBitList Option_Bits;  // bit of row r (from 0) set: that row is an option
  int32_t Selected_Option = 0;
  int32_t Option_Row_Height = 36;
  std::function<void(int32_t Index)> On_Option_Selected;
  std::function<void(int32_t Id)> On_Item_Click;
  std::function<void(TCanvas& Canvas, int32_t Width, int32_t Height, int32_t Text_X, int32_t Id, int32_t Index,
                     bool Hovered, bool Is_Option)>
      On_Draw_Item;
  std::function<void(int32_t Id, bool Is_Option)> On_Right_Click;

private:
  bool Is_Option(int32_t Row) const;
  void Draw_Item(int32_t Row, const TRect& Rect);
  void Item_Mouse_Down(TMouse_Button Button);
};

class TOrqBoolList : public TOrqList {
public:
  explicit TOrqBoolList(QWidget* Owner = nullptr);

  void Clear();
  void Add_Item(const std::string& Caption, bool Ticked);
  void Add_Group_Header(const std::string& Caption);
  // Rows from 1; beyond the rows: false, empty or no change.
  bool Get_Checked(int32_t I) const;
  void Set_Checked(int32_t I, bool Ticked);
  void Set_Item_Enabled(int32_t I, bool Enabled);
  std::string Get_Caption(int32_t I) const;
  void Set_Caption(int32_t I, const std::string& Text);
  int32_t Get_Count() const { return static_cast<int32_t>(Captions.size()); }
  void Update_List();

  std::vector<std::string> Captions;  // a header row holds "XXX" and its number
  TBitList Tick_Bits;
  TBitList Enabled_Bits;
  std::vector<std::string> Header_Captions;
  bool Has_Headers = false;
  std::function<std::string(int32_t Index)> On_Get_Description;
  std::function<void(TBitmap& Bitmap, int32_t Width, int32_t Height, int32_t Index, bool Hovered)> On_Draw_Extra;
  std::function<void(int32_t Index)> On_Change;
  std::function<void(int32_t Index)> On_Right_Click;
  int32_t Description_Width = 0;
  int32_t Fixed_Row_Height = 0;
  int32_t Left_Indent = 0;
  bool Owner_Text = false;
  bool Box_Hover_Only = false;

private:
  // Where the check box starts: after the header indent and Left_Indent.
  int32_t Box_Left() const { return (Has_Headers ? 4 : 0) + Left_Indent; }
  // Captions start after the box, descriptions below them further in.
  int32_t Caption_Left() const { return Box_Left() + 20; }
  int32_t Description_Left() const { return Box_Left() + 33; }
  int32_t Caption_Width() const { return Row_Text_Width(Get_Grid_Width(), Caption_Left()); }
  int32_t Described_Width() const {
    return Row_Text_Width(Get_Grid_Width(), Description_Left(), Description_Width - 28);
  }
  bool Is_Header_Row(int32_t Row) const;
  bool Row_Bit(const TBitList& Bits, int32_t Row) const;
  void Draw_Row(int32_t Row, const TRect& Rect);
  void List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y);
};
