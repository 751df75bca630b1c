/*
 * Builds the list kinds of text lines, grouped items, single-choice options, options mixed with
 * items, and tick boxes on top of TOrqList. Their constructors hook a draw handler and a
 * mouse-down handler into the base list, which knows just a row count and row heights, while the
 * row data stays here in vectors, id lists and bit lists. Owners add rows first and then call the
 * list's update or height method, since adding a row doesn't measure it. Grid rows count from 0,
 * but selections and most item numbers handed to callbacks count from 1, with 0 meaning none.
 * Drawing and clicks both check the row against the stored data.
 */
#include "interface/OrqListVariants.h"

#include <algorithm>
#include <cctype>

#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"

namespace {

constexpr TColour Description_Colour = 0xA0A0A0;
constexpr TColour Disabled_Colour = 0x606060;
constexpr TColour Box_Colour = 0xC27B61;
constexpr TColour Disabled_Box_Colour = 0x2D2D2D;
constexpr TColour Silver = 0xC0C0C0;

// Draws a row into a picture of its size (medium font, black) and copies
// it to the list; rows past the items stay black.
template <typename TBody>
void Draw_Row_Picture(TOrqList& List, int32_t Row, int32_t Count, const TRect& Rect, TBody&& Body) {
  // An empty cell is left before a picture of no size would be made.
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  TBitmap Picture(Rect.Width(), Rect.Height());
  TCanvas& C = Picture.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // The black fill comes before the body, so a body that returns early still leaves a blank row.
  C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  // A row the bottom of a fitted list cuts is left blank.
  if (Row >= 0 && Row < Count && List.Row_Shown_Whole(Row)) Body(Picture);
  // Copied even when the body did not run, so that old pixels in the cell are replaced. The body
  // draws from 0,0: a cell from y 36 to 54 is a picture from 0 to 18.
  List.Get_Canvas().Copy_Rect(Rect, C, TRect{0, 0, Rect.Width(), Rect.Height()});
}

void Draw_Hover(TCanvas& C) {
  // Without loaded bitmaps the hovered row just gets no backdrop.
  if (Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
}

// Word-wrapped text on a clear background in a colour.
void Wrapped(TCanvas& C, const std::string& Text, const TRect& R, TColour Colour) {
  C.Font.Colour = Colour;
  // A clear brush lets a hover backdrop drawn earlier show through behind the letters.
  C.Brush.Style = TBrush_Style::Clear;
  Draw_Wrapped_Text(C, Text, R);
}

bool Same_Text_Ignoring_Case(const std::string& A, const std::string& B) {
  // The sizes are compared first because std::equal reads as many characters of B as A has. The
  // casts are needed since tolower is undefined for negative char values.
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
         });
}

int32_t Count_Of(const std::vector<std::string>& Items) { return static_cast<int32_t>(Items.size()); }

}  // namespace

// Cuts the wanted width to what is left of the grid after Left and the right margin. With a grid
// of 200, Left 30 and Wanted 500 the result is 170 less the margin; a grid too narrow for both
// gives 0, not a negative width.
int32_t Row_Text_Width(int32_t Grid_Width, int32_t Left, int32_t Wanted) {
  return std::max(0, std::min(Wanted, Grid_Width - Left - Row_Text_Right_Margin));
}

// --- TOrqStringList ------------------------------------------------------------------

TOrqStringList::TOrqStringList(QWidget* Owner) : TOrqList(Owner) {
  // Row heights are measured on the list's canvas but rows are drawn on a picture set to the
  // medium font, so both need the same font for the text to fit.
  Set_Medium_Font(Get_Canvas().Font);
  Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Line(Row, Rect);
  });
  Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t, int32_t) { Line_Mouse_Down(Button); });
  Set_Row_Height(12);
}

void TOrqStringList::Clear() {
  Text_Lines.clear();
  Set_Count_Reset(0);
  Selected_Line = 0;
}

// Stores the text only; the row count and heights follow at Update_List, so many lines can be
// added before one measuring pass.
void TOrqStringList::Add_Line(const std::string& Text) { Text_Lines.push_back(Text); }

void TOrqStringList::Set_Lines(const std::vector<std::string>& Lines) {
  // Going through Clear also drops the selected line and the scroll position.
  Clear();
  for (const std::string& Line : Lines) Text_Lines.push_back(Line);
  Update_List();
}

void TOrqStringList::Update_List() {
  const int32_t Count = Count_Of(Text_Lines);
  // Through the list's count, so its item count follows the rows.
  Set_Count(Count);
  // The same width is used by Draw_Line, so the text wraps there as it was measured here.
  const int32_t Width = Text_Width();
  for (int32_t R = 0; R < Count; ++R) {
    int32_t Height =
        Fixed_Row_Height > 0 ? Fixed_Row_Height : Get_Wrapped_Text_Height(Get_Canvas(), Text_Lines[R], Width);
    // The minimum also lifts a fixed height: fixed 12 with a minimum of 20 gives 20.
    if (Min_Row_Height > 0) Height = std::max(Height, Min_Row_Height);
    Set_Row_Height_At(R, Height);
  }
  // The track and the rows are refreshed once, after the last height is set.
  Track_Changed();
  Repaint_List();
}

std::string TOrqStringList::Get_Selected_Line() const {
  if (Selected_Line < 1 || Selected_Line > Count_Of(Text_Lines)) return "";
  return Text_Lines[Selected_Line - 1];
}

void TOrqStringList::Draw_Line(int32_t Row, const TRect& Rect) {
  Draw_Row_Picture(*this, Row, Count_Of(Text_Lines), Rect, [&](TBitmap& Picture) {
    TCanvas& C = Picture.Canvas();
    const bool Hovered = Row == Get_Row_Over();
    if (Hover_Highlight && Hovered) Draw_Hover(C);
    // In select mode the selected line shows icon 2 in place of the list's usual icon.
    if (Show_Icons) Draw_Small_Icon(C, Select_Mode && Row + 1 == Selected_Line ? 2 : Icon_Number, 0, 2);
    Wrapped(C, Text_Lines[Row], Bounds(Text_Left(), 0, Text_Width(), Rect.Height()), Colours::White);
    // Runs last, so the owner's drawing lies over the backdrop, icon and text; it gets the line
    // number from 1.
    if (On_Draw_Extra) On_Draw_Extra(C, Rect.Width(), Rect.Height(), Row + 1, Hovered);
  });
}

void TOrqStringList::Line_Mouse_Down(TMouse_Button Button) {
  // The row comes from the grid's selection, not from the click point, and any mouse button
  // selects the line.
  const int32_t Row = Get_Selected_Row();
  if (Row < 0 || Row >= Count_Of(Text_Lines)) return;
  Selected_Line = Row + 1;
  // Outside select mode no drawing here depends on Selected_Line, so no repaint is needed.
  if (Select_Mode) Repaint_List();
  // The handler gets the row from 0, unlike Selected_Line: the third line is reported as 2.
  if (On_Line_Click) On_Line_Click(Row, Button);
}

// --- TOrqGroupList -----------------------------------------------------------------------

TOrqGroupList::TOrqGroupList(QWidget* Owner) : TOrqList(Owner) {
  Set_Medium_Font(Get_Canvas().Font);
  Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Row(Row, Rect);
  });
  Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
    List_Mouse_Down(Button, Shift, X, Y);
  });
  Set_Row_Height(14);
}

void TOrqGroupList::Clear() {
  Row_Ids.Clear();
  Headings.clear();
  Set_Count_Reset(0);
  Selected_Item = 0;
}

// A heading shares the id list with the items, as Group_Heading_Base plus its number. The text is
// pushed first, so the first heading gets the base plus 1 and Draw_Row finds it at Headings[0].
void TOrqGroupList::Add_Heading(const std::string& Text) {
  Headings.push_back(Text);
  Row_Ids.Add(static_cast<uint16_t>(Group_Heading_Base + Count_Of(Headings)));
}

// Ids must lie from 1 to below Group_Heading_Base: 0 draws blank and takes no click, and a higher
// one is treated as a heading. They are kept in 16 bits.
void TOrqGroupList::Add_Item(int32_t Id) { Row_Ids.Add(static_cast<uint16_t>(Id)); }

void TOrqGroupList::Set_Heights() {
  const int32_t Count = Row_Ids.Count();
  // The count is set first so that the grid has the rows whose heights follow.
  Set_Count(Count);
  for (int32_t R = 0; R < Count; ++R)
    Set_Row_Height_At(R, Row_Ids.Get(R + 1) < Group_Heading_Base ? Item_Height : Heading_Height);
}

// Sets the heights, then goes back to the top and repaints; Update_List_Keep_Top is for a refresh
// that should not scroll.
void TOrqGroupList::Update_List() {
  Set_Heights();
  Set_Count_Reset(Row_Ids.Count());
}

void TOrqGroupList::Update_List_Keep_Top() {
  Set_Heights();
  Set_Count(Row_Ids.Count());
}

int32_t TOrqGroupList::Get_Indent() const { return Radio_Mode ? 21 : 0; }

void TOrqGroupList::Draw_Row(int32_t Row, const TRect& Rect) {
  Draw_Row_Picture(*this, Row, Row_Ids.Count(), Rect, [&](TBitmap& Picture) {
    TCanvas& C = Picture.Canvas();
    const int32_t Id = Row_Ids.Get(Row + 1);
    if (Id == 0) return;
    if (Id < Group_Heading_Base) {
      // On_Item_State decides whether an item reacts to the mouse. With no handler and Hover_All
      // off, no item is highlighted, and the item drawer is told it is not hovered.
      bool Hover = On_Item_State ? On_Item_State(Id) : false;
      if (Hover_All) Hover = true;
      bool Hovered = false;
      if (Row == Get_Row_Over() && Hover) {
        Draw_Hover(C);
        Hovered = true;
      }
      if (Radio_Mode) Draw_Small_Icon(C, Id == Selected_Item ? 2 : 1, 4, (Item_Height - 13) / 2);
      if (On_Draw_Item) On_Draw_Item(Picture, Id, Hovered);
      return;
    }
    const int32_t Heading = Id - Group_Heading_Base;
    // A heading id without a stored text leaves the row black.
    if (Heading < 1 || Heading > Count_Of(Headings)) return;
    Set_Button_Font(C.Font);
    C.Font.Colour = Silver;
    C.Brush.Style = TBrush_Style::Clear;
    // Sets the text on the row's bottom edge, close to the items under it: a heading 20 high with
    // text 12 high starts at y 8.
    C.Text_Out(4, Heading_Height - C.Text_Height("W"), Headings[Heading - 1]);
  });
}

void TOrqGroupList::List_Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y) {
  const int32_t Row = Row_At(X, Y);
  // A row cut by the list's bottom is drawn blank, so a click on it must do nothing.
  if (Row < 0 || Row >= Row_Ids.Count() || !Row_Shown_Whole(Row)) return;
  const int32_t Id = Row_Ids.Get(Row + 1);
  if (Id == 0 || Id >= Group_Heading_Base) return;
  if (Radio_Mode && Id != Selected_Item) {
    Selected_Item = Id;
    Repaint_List();
  }
  // Called for a press on the already chosen item too, and after Selected_Item has changed, so the
  // handler can read the new choice.
  if (On_Item_Mouse_Down) On_Item_Mouse_Down(Id, Button, Shift);
}

// --- TOrqOptionList ----------------------------------------------------------------------

TOrqOptionList::TOrqOptionList(QWidget* Owner) : TOrqList(Owner) {
  Set_Medium_Font(Get_Canvas().Font);
  Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Option(Row, Rect);
  });
  Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t, int32_t) { Option_Click(Button); });
  Set_Row_Height(18);
  Description_Width = Get_Grid_Width();
}

void TOrqOptionList::Clear() {
  Titles.clear();
  Descriptions.clear();
  Set_Count_Reset(0);
}

void TOrqOptionList::Add_Option(const std::string& Title) { Add_Described_Option(Title, ""); }

// Titles and Descriptions run in step, one entry per option, so an option without a description
// still stores an empty one. Adding goes back to the top; Update_Rows must follow for the heights
// to fit the text.
void TOrqOptionList::Add_Described_Option(const std::string& Title, const std::string& Description) {
  Titles.push_back(Title);
  Descriptions.push_back(Description);
  Set_Count_Reset(Count_Of(Titles));
}

void TOrqOptionList::Update_Rows() {
  const int32_t Count = Count_Of(Titles);
  Set_Count(Count);
  TCanvas& C = Get_Canvas();
  for (int32_t R = 0; R < Count; ++R) {
    int32_t Height = Get_Wrapped_Text_Height(C, Titles[R], Title_Width());
    // The 8 extra pixels match Draw_Option, which starts the description at y 16 and gives it the
    // row height less 24. With a title 16 high and a description of 24, the row is 48 and the
    // description gets exactly 24.
    if (!Descriptions[R].empty()) Height += Get_Wrapped_Text_Height(C, Descriptions[R], Described_Width()) + 8;
    Set_Row_Height_At(R, Height);
  }
  Track_Changed();
  Repaint_List();
}

// Picks the first title that matches; without a match the old selection stays. Neither On_Change
// nor a repaint follows.
void TOrqOptionList::Select_Text(const std::string& Text) {
  for (int32_t I = 0; I < Count_Of(Titles); ++I)
    if (Same_Text_Ignoring_Case(Titles[I], Text)) {
      Selected_Option = I + 1;
      return;
    }
}

std::string TOrqOptionList::Get_Selected_Text() const {
  if (Selected_Option < 1 || Selected_Option > Count_Of(Titles)) return "";
  return Titles[Selected_Option - 1];
}

void TOrqOptionList::Set_Option_Text(const std::string& Text, int32_t N) {
  // Changes the stored title only; the row keeps its height until Update_Rows measures it again.
  if (N >= 1 && N <= Count_Of(Titles)) Titles[N - 1] = Text;
}

void TOrqOptionList::Draw_Option(int32_t Row, const TRect& Rect) {
  Draw_Row_Picture(*this, Row, Count_Of(Titles), Rect, [&](TBitmap& Picture) {
    TCanvas& C = Picture.Canvas();
    const bool Hovered = Row == Get_Row_Over();
    const bool Enabled = Get_List_Enabled();
    if (Hovered) Draw_Hover(C);
    const bool Chosen = Row + 1 == Selected_Option;
    // An enabled list shows icon 2 on the chosen option and 1 on the others; a disabled one marks
    // just the chosen option, with icon 4.
    if (Enabled)
      Draw_Small_Icon(C, Chosen ? 2 : 1, 1, 1);
    else if (Chosen)
      Draw_Small_Icon(C, 4, 1, 1);
    // With Owner_Text set, the title and description are left to On_Draw_Extra.
    if (!Owner_Text)
      Wrapped(C, Titles[Row], Bounds(Title_Left, 0, Title_Width(), Rect.Height()),
              Enabled ? Colours::White : Disabled_Colour);
    if (On_Draw_Extra) On_Draw_Extra(C, Rect.Width(), Rect.Height(), Row + 1, Hovered);
    if (!Owner_Text && !Descriptions[Row].empty())
      Wrapped(C, Descriptions[Row], Bounds(Description_Left, 16, Described_Width(), Rect.Height() - 24),
              Enabled ? Description_Colour : Disabled_Colour);
  });
}

void TOrqOptionList::Option_Click(TMouse_Button Button) {
  if (Button != TMouse_Button::Left) return;
  const int32_t Row = Get_Selected_Row();
  if (Row < 0 || Row >= Count_Of(Titles)) return;
  const int32_t Old = Selected_Option;
  Selected_Option = Row + 1;
  // The handler hears only of a real change, and runs before the repaint, so what it alters in the
  // options shows at once.
  if (Selected_Option != Old && On_Change) On_Change(Selected_Option);
  Repaint_List();
}

// --- TOrqOptionItemList ------------------------------------------------------------------

TOrqOptionItemList::TOrqOptionItemList(QWidget* Owner) : TOrqList(Owner) {
  Set_Medium_Font(Get_Canvas().Font);
  Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Item(Row, Rect);
  });
  Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t, int32_t) { Item_Mouse_Down(Button); });
  Set_Row_Height(36);
}

void TOrqOptionItemList::Clear() {
  Ids.Clear();
  Option_Bits.Set_Size(0);
  Set_Count(0);
  Selected_Option = 0;
}

void TOrqOptionItemList::Add_Item(int32_t Id) {
  Ids.Add(static_cast<uint16_t>(Id));
  // Bits count from 0 and ids from 1. After the third Add the count is 3, so the flag goes to bit
  // 2, the item's grid row.
  Option_Bits.Set_Bit(Ids.Count() - 1, false);
  Set_Count(Ids.Count());
}

void TOrqOptionItemList::Add_Option(int32_t Id) {
  Ids.Add(static_cast<uint16_t>(Id));
  Option_Bits.Set_Bit(Ids.Count() - 1, true);
  Set_Count(Ids.Count());
}

bool TOrqOptionItemList::Is_Option(int32_t Row) const {
  // A row outside the bits reads as a plain item.
  return Row >= 0 && Row < Option_Bits.Get_Size() && Option_Bits.Get_Bit(Row);
}

// Gives option rows their own height and leaves item rows as they are, so it belongs after the
// rows have been added.
void TOrqOptionItemList::Set_Option_Heights() {
  for (int32_t R = 0; R < Ids.Count(); ++R)
    if (Is_Option(R)) Set_Row_Height_At(R, Option_Row_Height);
}

void TOrqOptionItemList::Set_Selected(int32_t N) {
  // A number past the end is ignored, while 0 clears the selection. Nothing is repainted or
  // reported.
  if (N <= Ids.Count()) Selected_Option = N;
}

int32_t TOrqOptionItemList::Get_Selected_Id() const {
  if (Selected_Option < 1 || Selected_Option > Ids.Count()) return 0;
  return Ids.Get(Selected_Option);
}

void TOrqOptionItemList::Draw_Item(int32_t Row, const TRect& Rect) {
  Draw_Row_Picture(*this, Row, Ids.Count(), Rect, [&](TBitmap& Picture) {
    TCanvas& C = Picture.Canvas();
    const bool Hovered = Row == Get_Row_Over();
    if (Hovered) Draw_Hover(C);
    const bool Option = Is_Option(Row);
    // Item rows have no icon and start further right, which sets them under the options.
    int32_t Text_X = 30;
    if (Option) {
      Draw_Small_Icon(C, Row + 1 == Selected_Option ? 2 : 1, 1, 10);
      Text_X = 16;
    }
    if (On_Draw_Item)
      On_Draw_Item(C, Rect.Width(), Rect.Height(), Text_X, Ids.Get(Row + 1), Row + 1, Hovered, Option);
  });
}

void TOrqOptionItemList::Item_Mouse_Down(TMouse_Button Button) {
  const int32_t Row = Get_Selected_Row();
  if (Row < 0 || Row >= Ids.Count()) return;
  const int32_t Id = Ids.Get(Row + 1);
  const bool Option = Is_Option(Row);
  if (Button == TMouse_Button::Right) {
    // A right click reports either kind of row and leaves the selection alone.
    if (On_Right_Click) On_Right_Click(Id, Option);
  } else if (Button == TMouse_Button::Left) {
    if (Option) {
      // Options act as a single choice and report only a change; plain items report each left
      // click and are never selected.
      const int32_t Old = Selected_Option;
      Selected_Option = Row + 1;
      if (Selected_Option != Old && On_Option_Selected) On_Option_Selected(Selected_Option);
      Repaint_List();
    } else if (On_Item_Click) {
      On_Item_Click(Id);
    }
  }
}

// --- TOrqBoolList --------------------------------------------------------------------------

TOrqBoolList::TOrqBoolList(QWidget* Owner) : TOrqList(Owner) {
  Set_Medium_Font(Get_Canvas().Font);
  Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Row(Row, Rect);
  });
  Set_On_Mouse_Down([this](QObject*, TMouse_Button Button, TShiftState, int32_t X, int32_t Y) {
    List_Mouse_Down(Button, X, Y);
  });
  Set_Row_Height(18);
  Description_Width = Get_Grid_Width();
}

void TOrqBoolList::Clear() {
  Captions.clear();
  Tick_Bits.Set_Size(0);
  Enabled_Bits.Set_Size(0);
  Header_Captions.clear();
}

void TOrqBoolList::Add_Item(const std::string& Caption, bool Ticked) {
  Captions.push_back(Caption);
  // Read after the caption is added, so it is the new row's index; both bit lists use it.
  const int32_t Row = Get_Count() - 1;
  Tick_Bits.Set_Bit(Row, Ticked);
  Enabled_Bits.Set_Bit(Row, true);
}

// A header is stored as a row whose caption is "XXX" and its number, so the first is "XXX1" and
// its text is Header_Captions[0]. Headers therefore take up item numbers: an item right after the
// first header in an empty list is item 2.
void TOrqBoolList::Add_Group_Header(const std::string& Caption) {
  Has_Headers = true;
  Header_Captions.push_back(Caption);
  Add_Item("XXX" + std::to_string(Header_Captions.size()), false);
}

bool TOrqBoolList::Row_Bit(const TBitList& Bits, int32_t Row) const {
  return Row >= 0 && Row < Bits.Get_Size() && Bits.Get_Bit(Row);
}

bool TOrqBoolList::Get_Checked(int32_t I) const {
  if (I < 1 || I > Get_Count()) return false;
  return Row_Bit(Tick_Bits, I - 1);
}

void TOrqBoolList::Set_Checked(int32_t I, bool Ticked) {
  // Sets the bit without calling On_Change or repainting, unlike a click.
  if (I >= 1 && I <= Get_Count()) Tick_Bits.Set_Bit(I - 1, Ticked);
}

void TOrqBoolList::Set_Item_Enabled(int32_t I, bool Enabled) {
  if (I >= 1 && I <= Get_Count()) Enabled_Bits.Set_Bit(I - 1, Enabled);
}

std::string TOrqBoolList::Get_Caption(int32_t I) const {
  if (I < 1 || I > Get_Count()) return "";
  return Captions[I - 1];
}

void TOrqBoolList::Set_Caption(int32_t I, const std::string& Text) {
  if (I >= 1 && I <= Get_Count()) Captions[I - 1] = Text;
}

bool TOrqBoolList::Is_Header_Row(int32_t Row) const {
  // Tests whether the caption starts with "XXX". Once a list has headers, no ordinary caption may
  // start that way; without headers the test is skipped.
  return Has_Headers && Row >= 0 && Row < Get_Count() && Captions[Row].rfind("XXX", 0) == 0;
}

void TOrqBoolList::Update_List() {
  const int32_t Count = Get_Count();
  Set_Count(Count);
  TCanvas& C = Get_Canvas();
  for (int32_t R = 0; R < Count; ++R) {
    int32_t Height = 25;
    if (!Is_Header_Row(R)) {
      Height = Fixed_Row_Height > 0 ? Fixed_Row_Height : Get_Wrapped_Text_Height(C, Captions[R], Caption_Width());
      // The description is added to a fixed height as well: 18 fixed and a description of 24 give
      // 50. The handler is asked again at each drawing, so it should return the same text for the
      // row to fit.
      if (On_Get_Description)
        Height += Get_Wrapped_Text_Height(C, On_Get_Description(R + 1), Described_Width()) + 8;
    }
    Set_Row_Height_At(R, Height);
  }
  Track_Changed();
  Repaint_List();
}

void TOrqBoolList::Draw_Row(int32_t Row, const TRect& Rect) {
  Draw_Row_Picture(*this, Row, Get_Count(), Rect, [&](TBitmap& Picture) {
    TCanvas& C = Picture.Canvas();
    const int32_t X0 = Box_Left();
    if (Is_Header_Row(Row)) {
      // The header's number follows the "XXX".
      const std::string Number = Captions[Row].substr(3);
      int32_t N = 0;
      for (char Ch : Number) {
        // The limit is checked before the next digit is added, so N can reach at most 1000009 and
        // never overflows. A character that is no digit leaves the row blank.
        if (Ch < '0' || Ch > '9' || N > 100000) return;
        N = N * 10 + (Ch - '0');
      }
      // Also catches a caption with nothing after the "XXX", which leaves N at 0.
      if (N < 1 || N > Count_Of(Header_Captions)) return;
      Set_Button_Font(C.Font);
      C.Font.Colour = Silver;
      C.Brush.Style = TBrush_Style::Clear;
      C.Text_Out(0, 4, Header_Captions[N - 1]);
      return;
    }
    const bool List_On = Get_List_Enabled();
    const bool Row_On = Row_Bit(Enabled_Bits, Row);
    const bool Hovered = Row == Get_Row_Over();
    if (Hovered) {
      // Copies just the part of the backdrop that lies under the tick box.
      if (Box_Hover_Only && Game_Bitmaps)
        C.Copy_Rect(Bounds(X0, 0, 16, 17), Game_Bitmaps->Row_Grid.Canvas(), TRect{0, 0, 16, 17});
      else if (!Box_Hover_Only)
        Draw_Hover(C);
    }
    // The tick is greyed when either the list or the row is disabled, while the box outline
    // follows the list alone.
    if (Row_Bit(Tick_Bits, Row)) Draw_Small_Icon(C, List_On && Row_On ? 2 : 4, X0 + 1, 1);
    C.Pen = TPen{List_On ? Box_Colour : Disabled_Box_Colour, 1, TPen_Style::Solid};
    // The rectangle must not be filled, or it would cover the tick drawn just before.
    C.Brush.Style = TBrush_Style::Clear;
    C.Rectangle(TRect{X0, 0, X0 + 16, 17});
    if (!Owner_Text)
      Wrapped(C, Captions[Row], Bounds(Caption_Left(), 0, Caption_Width(), Rect.Height()),
              List_On && Row_On ? Colours::White : Disabled_Colour);
    if (On_Draw_Extra) On_Draw_Extra(Picture, Rect.Width(), Rect.Height(), Row + 1, Hovered);
    if (!Owner_Text && On_Get_Description)
      Wrapped(C, On_Get_Description(Row + 1), Bounds(Description_Left(), 16, Described_Width(), Rect.Height() - 24),
              List_On ? Description_Colour : Disabled_Colour);
  });
}

void TOrqBoolList::List_Mouse_Down(TMouse_Button Button, int32_t X, int32_t Y) {
  const int32_t Row = Row_At(X, Y);
  if (Row < 0 || Row >= Get_Count() || !Row_Shown_Whole(Row)) return;
  if (Button == TMouse_Button::Right) {
    // Right clicks are reported for disabled rows too; a left click changes enabled rows only.
    if (On_Right_Click) On_Right_Click(Row + 1);
  } else if (Button == TMouse_Button::Left && Row_Bit(Enabled_Bits, Row)) {
    // Flipped before On_Change, so the handler reads the new state through Get_Checked; the
    // repaint after it also shows ticks the handler changed.
    Tick_Bits.Set_Bit(Row, !Row_Bit(Tick_Bits, Row));
    if (On_Change) On_Change(Row + 1);
    Repaint_List();
  }
}
