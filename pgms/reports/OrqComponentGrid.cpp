/*
 * Shows a list of components as picture cells and, in a second control, the details of one
 * component. Ids and Mounts are parallel lists counted from 1; the selection and destroyed bits
 * count from 0, and mark counts, percentages and merged counts belong to items by the same number.
 * Set_Components fills the lists and then lays out the cells, after which the base panel's hooks
 * bring the cell's item number back to Paint_Item and Button_Down. Moving over a filled cell
 * passes its component to the description control, which redraws itself at once.
 */
#include "reports/OrqComponentGrid.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/ShipComponents.h"
#include "interface/DialogLaunchers.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "reports/ReportDrawing.h"

namespace {

constexpr TColour Selected_Fill = 0x808000;
// Ticks are 4 pixels apart and run leftwards from offset 32, so the fifth starts at offset 16 and
// the row stays in the right part of the 36-pixel cell.
constexpr int32_t Max_Ticks = 5;

// Items count from 1 and bits from 0, so item 3 reads bit 2. An item past the end of the bits
// reads as false; only the upper end is tested, so Item must be at least 1.
bool Bit_Of(const TBitList& Bits, int32_t Item) { return Item - 1 < Bits.Get_Size() && Bits.Get_Bit(Item - 1); }

// The number written small at the cell's top, ending 1 pixel before its
// right edge.
void Write_Corner_Number(TCanvas& Canvas, const TRect& R, const std::string& Text) {
  // The font must be set before the width is measured. With R.Right at 36 and a text 14 pixels
  // wide, the text starts at 21 and ends at 35.
  Set_Small_Font(Canvas.Font);
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Text_Out(R.Right - 1 - Canvas.Text_Width(Text), R.Top, Text);
}

}  // namespace

TOrqComponentGrid::TOrqComponentGrid(QWidget* Owner) : TOrq_Picture_Grid(Owner) {
  // The hook's item number is what Lay_Out stored in the cell, so 0 stands for an empty cell.
  OnPaintItem = [this](TCanvas& Canvas, int32_t, int32_t, const TRect& R, int32_t, int32_t Item, bool Masked) {
    Paint_Item(Canvas, R, Item, Masked);
  };
  OnButtonDown = [this](TMouse_Button Button, int32_t Item) { Button_Down(Button, Item); };
}

TOrqComponentGrid::~TOrqComponentGrid() = default;

// Empties the cells and lists first, so a null list leaves an empty grid without a layout. The
// condensed branch fills only Ids, Mounts and Merged_Counts; the selection bits, destroyed bits
// and mark counts then still belong to the list loaded before.
void TOrqComponentGrid::Set_Components(const TWordList* New_Ids, const TbyteList* New_Mounts, bool Repaint,
                                       const TbyteList* New_Mark_Counts, const TBitList* Destroyed) {
  // A call made while another load is running returns without loading anything.
  if (Busy) return;
  Busy = true;
  // Hold_First_Shown stays off in this grid, so Lay_Out would not pull an old scroll position back
  // into a shorter list.
  First_Shown = 1;
  Clear_Cells();
  Ids.Clear();
  Mounts.Clear();
  if (New_Ids) {
    // A missing or short mount list gives mount 0 for the rest, which keeps Mounts as long as Ids.
    const auto Mount_At = [New_Mounts](int32_t I) {
      return New_Mounts && I <= New_Mounts->Count() ? New_Mounts->Get(static_cast<uint16_t>(I)) : uint8_t{0};
    };
    if (Condensed) {
      Merged_Counts.Clear();
      for (int32_t I = 1; I <= New_Ids->Count(); ++I) {
        const uint16_t Id = New_Ids->Get(I);
        const uint8_t Mount = Mount_At(I);
        int32_t Found = 0;
        // Searches the cells made so far, so they keep the order of first appearance. The pairs
        // (5,0), (7,0), (5,0), (5,1) become three items with counts 2, 1 and 1.
        for (int32_t K = 1; K <= Ids.Count() && Found == 0; ++K)
          if (Ids.Get(K) == Id && Mounts.Get(static_cast<uint16_t>(K)) == Mount) Found = K;
        if (Found == 0) {
          Ids.Add(Id);
          Mounts.Add(Mount);
          Merged_Counts.Add(1);
        } else {
          Merged_Counts.Put(Found, static_cast<uint16_t>(Merged_Counts.Get(Found) + 1));
        }
      }
    } else {
      for (int32_t I = 1; I <= New_Ids->Count(); ++I) {
        Ids.Add(New_Ids->Get(I));
        Mounts.Add(Mount_At(I));
      }
      // Going through size 0 keeps the bits of the previous list from carrying over to the new
      // items.
      Destroyed_Bits.Set_Size(0);
      Destroyed_Bits.Set_Size(Ids.Count());
      Selected_Bits.Set_Size(0);
      Selected_Bits.Set_Size(Ids.Count());
      // The shorter length bounds the copy; items past the end of Destroyed count as intact.
      if (Destroyed)
        for (int32_t I = 0; I < std::min(Ids.Count(), Destroyed->Get_Size()); ++I)
          Destroyed_Bits.Set_Bit(I, Destroyed->Get_Bit(I));
      if (New_Mark_Counts) Mark_Counts.Assign(*New_Mark_Counts);
    }
    // The layout reads its item count from Ids, so it has to follow the filling.
    Lay_Out();
  }
  if (Repaint) Redraw();
  Busy = false;
}

// Percentages are matched to items by position and nothing is repainted here; the new values show
// at the next redraw.
void TOrqComponentGrid::Set_Percentages(const TbyteList* List) {
  if (List)
    Percentages.Assign(*List);
  else
    Percentages.Clear();
}

void TOrqComponentGrid::Get_Cell(int32_t N, uint16_t& Id, uint8_t& Mount) const {
  Id = Ids.Get(N);
  Mount = Mounts.Get(static_cast<uint16_t>(N));
}

int32_t TOrqComponentGrid::Get_Merged_Count(int32_t N) const {
  return Condensed && N >= 1 && N <= Merged_Counts.Count() ? Merged_Counts.Get(N) : 1;
}

// Destroyed items are set too, unlike in Select_Unmarked, and the caller has to redraw.
void TOrqComponentGrid::Set_All_Selected(bool Flag) {
  for (int32_t I = 0; I < Selected_Bits.Get_Size(); ++I) Selected_Bits.Set_Bit(I, Flag);
}

void TOrqComponentGrid::Set_Item_Selected(int32_t N, bool Flag) {
  if (N >= 1 && N <= Selected_Bits.Get_Size()) Selected_Bits.Set_Bit(N - 1, Flag);
}

// Walks the mark counts rather than the ids, so with no mark counts it changes nothing. The
// selection bits must reach as far as the mark counts do.
void TOrqComponentGrid::Select_Unmarked() {
  for (int32_t I = 1; I <= Mark_Counts.Count(); ++I)
    if (!Is_Destroyed(I)) Selected_Bits.Set_Bit(I - 1, Mark_Counts.Get(static_cast<uint16_t>(I)) == 0);
}

// The two directions differ for destroyed items: true leaves their bits as they were, false clears
// them with the rest.
void TOrqComponentGrid::Select_All_Unmarked(bool Flag) {
  if (Flag)
    Select_Unmarked();
  else
    Set_All_Selected(false);
  Redraw();
}

bool TOrqComponentGrid::Is_Selected(int32_t N) const { return Bit_Of(Selected_Bits, N); }
bool TOrqComponentGrid::Is_Destroyed(int32_t N) const { return Bit_Of(Destroyed_Bits, N); }

void TOrqComponentGrid::Get_Selected_Indices(TWordList& List) const {
  List.Clear();
  for (int32_t I = 1; I <= Mark_Counts.Count(); ++I)
    if (Is_Selected(I)) List.Add(static_cast<uint16_t>(I));
}

int32_t TOrqComponentGrid::Get_Mark_Count(int32_t N) const {
  return N >= 1 && N <= Mark_Counts.Count() ? Mark_Counts.Get(static_cast<uint16_t>(N)) : 0;
}

// Stores the count and the selection bit for each item before drawing it, since Paint_Item reads
// both back from the lists.
void TOrqComponentGrid::Set_Mark_Counts(const TWordList& Items, uint8_t Count) {
  for (int32_t K = 1; K <= Items.Count(); ++K) {
    const uint16_t P = Items.Get(K);
    Mark_Counts.Put(P, Count);
    Selected_Bits.Set_Bit(P - 1, !Is_Destroyed(P) && Count == 0);
    int32_t Col = 0, Row = 0;
    // An item that is scrolled away, or a grid that is hidden or not yet drawn, takes the new
    // state only; a later redraw shows it.
    if (Cell_Of_Item(P, Col, Row) && Visible() && !Shown_Picture().Empty()) {
      // Only this cell changes: it is drawn over the picture on screen.
      TBitmap Picture;
      Picture.Assign(Shown_Picture());
      Redraw_Cell(Col, Row, Picture.Canvas(), 0, 0);
      Present(Picture);
    }
  }
}

// Paints in layers: selection fill, component picture, red ticks, then the corner number. Later
// steps cover earlier ones, so the order matters.
void TOrqComponentGrid::Paint_Item(TCanvas& Canvas, const TRect& R, int32_t Item, bool Masked) {
  if (Item <= 0 || Item > Ids.Count()) return;
  const TShip_Component* Component = Ship_Components.Find(Ids.Get(Item));
  const uint8_t Mount = Mounts.Get(static_cast<uint16_t>(Item));
  // Condensed loads do not refresh the destroyed bits, and merged items are numbered differently,
  // so the bits are ignored there.
  const bool Destroyed = !Condensed && Is_Destroyed(Item);
  const bool Has_Marks = Mark_Counts.Count() > 0;
  const int32_t Marks = Get_Mark_Count(Item);
  // An item with marks shows ticks instead of its percentage; with no mark counts, or a count of
  // 0, the percentage may show.
  const bool Percent_May_Show = !(Has_Marks && Marks != 0);
  Set_Medium_Font(Canvas.Font);
  bool Transparent = Masked;
  if (Selection_Mode && Is_Selected(Item)) {
    Canvas.Brush.Style = TBrush_Style::Solid;
    Canvas.Brush.Colour = Selected_Fill;
    Canvas.Fill_Rect(R);
    // The fill lies under the picture, which is drawn transparent so that the fill shows around
    // it.
    Transparent = true;
  }
  // An id that is not found leaves the picture out, but ticks and numbers are still drawn.
  if (Component) Component->Draw_Picture(&Canvas, R.Left, R.Top, Transparent, Draw_Mode != 0, Destroyed, Mount);
  if (Has_Marks && !Destroyed) {
    Canvas.Pen.Style = TPen_Style::Solid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Colour = Colours::Red;
    Canvas.Brush.Style = TBrush_Style::Solid;
    Canvas.Brush.Colour = Colours::Red;
    // Tick 1 spans offsets 32 to 35, tick 2 offsets 28 to 31. A count of 9 still draws five ticks.
    for (int32_t K = 1; K <= std::min(Marks, Max_Ticks); ++K)
      Canvas.Rectangle(R.Left + 32 - 4 * (K - 1), R.Top + 2, R.Left + 35 - 4 * (K - 1), R.Top + 8);
  }
  Canvas.Font.Colour = Colours::White;
  if (Item <= Percentages.Count() && Percent_May_Show && !Destroyed)
    Write_Corner_Number(Canvas, R, std::to_string(Percentages.Get(static_cast<uint16_t>(Item))) + "%");
  if (Condensed && Get_Merged_Count(Item) > 1) Write_Corner_Number(Canvas, R, std::to_string(Get_Merged_Count(Item)));
}

// The right button opens the report in either mode. For other buttons Selection_Mode comes first,
// so On_Cell_Click is not called while it is on.
void TOrqComponentGrid::Button_Down(TMouse_Button Button, int32_t Item) {
  if (Item <= 0 || Item > Ids.Count()) return;
  if (Button == TMouse_Button::Right) {
    Launch::Show_Component_Report(parentWidget(), Ids.Get(Item), Mounts.Get(static_cast<uint16_t>(Item)));
  } else if (Selection_Mode) {
    // Selected_Bits is sized only by a load outside condensed mode, so selecting relies on such a
    // load having come first.
    Selected_Bits.Set_Bit(Item - 1, !Is_Selected(Item));
  } else if (On_Cell_Click) {
    On_Cell_Click(Item);
  }
}

void TOrqComponentGrid::MouseMove(int32_t X, int32_t Y) {
  // The base call comes first because HighlightedButton is read after it. Over no item the
  // description keeps showing the last component.
  TOrq_Picture_Grid::MouseMove(X, Y);
  if (Description && HighlightedButton > 0 && HighlightedButton <= Ids.Count())
    Description->Show_Component(Ids.Get(HighlightedButton), Mounts.Get(static_cast<uint16_t>(HighlightedButton)));
}

// --- TOrqComponentDescr ------------------------------------------------------------

void Draw_Description_Box(TCanvas& C, int32_t W, int32_t H, bool Enabled, bool Top, bool Bottom) {
  C.Brush.Style = TBrush_Style::Solid;
  C.Brush.Colour = Colours::Black;
  C.Fill_Rect(TRect{0, 0, W, H});
  C.Pen.Style = TPen_Style::Solid;
  C.Pen.Width = 1;
  C.Pen.Colour = Enabled ? Report_Colours::Frame : Report_Colours::Disabled_Frame;
  // The clear brush keeps the frame rectangle from filling over the black background.
  C.Brush.Style = TBrush_Style::Clear;
  if (Top && Bottom) {
    C.Rectangle(0, 0, W, H);
    return;
  }
  const auto Line = [&C](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    C.Move_To(X1, Y1);
    C.Line_To(X2, Y2);
  };
  Line(0, 0, 0, H);
  Line(W - 1, 0, W - 1, H);
  if (Top) Line(0, 0, W, 0);
  if (Bottom) Line(0, H - 1, W, H - 1);
}

TOrqComponentDescr::TOrqComponentDescr(QWidget* Owner) : TGraphic_Control(Owner) { resize(200, 120); }

void TOrqComponentDescr::Show_Component(uint16_t Component, uint8_t Mount) {
  Component_Id = Component;
  Mount_Id = Mount;
  Paint();
}

void TOrqComponentDescr::Paint() {
  const int32_t W = width(), H = height();
  TBitmap Picture(W, H);
  TCanvas& C = Picture.Canvas();
  Draw_Description_Box(C, W, H, isEnabled(), ShowTopBorder, ShowBottomBorder);
  // Id 0, an unknown id and a disabled control all end in the same empty box.
  const TShip_Component* Component = Component_Id != 0 ? Ship_Components.Find(Component_Id) : nullptr;
  if (Component && isEnabled()) {
    Component->Draw_Picture(&C, 2, 2, false, false, false, Mount_Id);
    C.Brush.Style = TBrush_Style::Clear;
    Set_Medium_Font(C.Font);
    C.Text_Out(42, 2, Component->Name);
    const std::string Tonnage = Tonnage_Text(Component->Get_Tonnage(Mount_Id));
    // Right-aligned to 6 pixels from the edge: in a box 200 wide, a text of 30 pixels starts at
    // 164.
    C.Text_Out(W - 6 - C.Text_Width(Tonnage), 2, Tonnage);
    C.Font.Colour = Report_Colours::Label;
    C.Text_Out(42, 17, "Cost: ");
    TResource_Amounts Cost{0, 0, 0};
    Component->Get_Cost(Mount_Id, Cost);
    Draw_Resource_Amounts(C, Cost, 17, 122, 60, true, true);
    Set_Small_Font(C.Font);
    C.Font.Height = 10;
    C.Font.Colour = Report_Colours::Dim;
    Draw_Wrapped_Text(C, Component->Description, TRect{2, 37, W - 2, 37 + 45});
  }
  Present(Picture);
}
