/*
 * Paints a grid of treaty abbreviations with empire flags along the top and left edges and a
 * legend on the right. One list of empires, filled in the constructor, serves both axes: rows show
 * positions 1 to 20 directly, while the ten columns are shifted by First_Shown. Painting asks
 * Get_Cell_Text what a cell may show and then looks the treaty kind up again only to pick its
 * colour. Brush, pen and font are shared canvas state, so each drawing step depends on what the
 * steps before it set.
 */
#include "reports/DlgTreatyGrid.h"

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Globals.h"
#include "interface/InterfaceFonts.h"
#include "reports/DlgEmpireTables.h"

namespace {
constexpr TColour Grey = 0x3B3B3B;

void Line(TCanvas& C, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  C.Move_To(X1, Y1);
  C.Line_To(X2, Y2);
}

// Text centred in the rectangle.
void Text_In(TCanvas& C, const TRect& R, const std::string& Text) {
  // Half the spare space goes on each side: text 20 wide in a 38 wide cell starts 9 pixels in.
  // Text larger than the rectangle gives a negative offset and sticks out evenly.
  const TPoint Size = C.Text_Extent(Text);
  C.Text_Out(R.Left + (R.Width() - Size.X) / 2, R.Top + (R.Height() - Size.Y) / 2, Text);
}
}  // namespace

std::string Treaty_Grid_Abbreviation(int32_t Kind) {
  // The kind is the index, so blank entries must stay to keep the later ones in place: kind 5
  // gives "NA".
  static const char* const Names[] = {"", "War", "NI", "", "None", "NA", "Sub", "Pro", "TA", "TR", "MA", "P"};
  return Kind >= 1 && Kind <= 11 ? Names[Kind] : "";
}

namespace {
const char* const Legend_Names[] = {"",
                                    "War",
                                    "Non-Intercourse",
                                    "",
                                    "",
                                    "Non-Aggression",
                                    "Subjugation",
                                    "Protectorate",
                                    "Trade Alliance",
                                    "Trade and Research",
                                    "Military Alliance",
                                    "Partnership"};
}  // namespace

TColour Get_Treaty_Colour(int32_t Kind) {
  if (Kind <= Treaty_Unknown) return Colours::Red;
  if (Kind <= Treaty_Protectorate) return Colours::Yellow;
  return Colours::Lime;
}

TDlg_Treaty_Grid::TDlg_Treaty_Grid(QWidget* Owner) : TDlg_Empire_Pages(Owner, "Treaty Grid") {
  Add_Player_And_Known_Empires(Grid_Empires);
}

int32_t TDlg_Treaty_Grid::Empire_At(int32_t Position) const {
  return Listed_Player(Grid_Empires, Position);
}

std::string TDlg_Treaty_Grid::Get_Cell_Text(int32_t Column, int32_t Row) const {
  // Only the column follows the paging. With First_Shown at 10, column 1 and row 11 both mean list
  // position 11, so the diagonal moves down with the page.
  const int32_t C = Empire_At(Column + First_Shown);
  const int32_t R = Empire_At(Row);
  const TEmpire* Own = Empires().Get(Current_Player);
  const TEmpire* Column_Empire = Empires().Get(C);
  if (C == 0 || R == 0 || C == R || !Own || !Column_Empire) return "";
  // A treaty between two other empires shows when the current player has a treaty with at least
  // one of them. Cells that involve the current player skip this test.
  if (C != Current_Player && R != Current_Player && !Own->Politics->Has_Treaty(C) && !Own->Politics->Has_Treaty(R))
    return "";
  // Read from the column empire's side toward the row empire.
  const int32_t Kind = Column_Empire->Politics->Get_Treaty(R);
  return Kind == Treaty_Unknown || Kind == Treaty_None ? "" : Treaty_Grid_Abbreviation(Kind);
}

void TDlg_Treaty_Grid::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(30, 40, 418, 400));
  if (Grid_Empires.Count() == 0) return;
  C.Pen.Colour = Table_Colours::Frame;
  for (int32_t I = 1; I <= 11; ++I) Line(C, 30 + 38 * I, 40, 30 + 38 * I, 60);
  Line(C, 68, 40, 68, 460);
  Line(C, 448, 40, 448, 460);
  for (int32_t I = 1; I <= 21; ++I) Line(C, 30, 40 + 20 * I, 68, 40 + 20 * I);
  Line(C, 30, 60, 448, 60);
  Line(C, 30, 460, 448, 460);
  C.Brush = TBrush{Grey, TBrush_Style::Solid};
  for (int32_t I = 1; I <= 10; ++I) {
    const int32_t J = I + First_Shown;
    // Fills the inside of the diagonal cell, 37 by 19 of its 38 by 20 pixels, leaving room for the
    // grid lines. Positions without an empire stay black.
    if (Empire_At(J) != 0) C.Fill_Rect(Bounds(31 + 38 * I, 41 + 20 * J, 37, 19));
  }
  C.Pen.Colour = Grey;
  for (int32_t I = 2; I <= 11; ++I) Line(C, 30 + 38 * I, 60, 30 + 38 * I, 460);
  for (int32_t I = 2; I <= 21; ++I) Line(C, 68, 40 + 20 * I, 448, 40 + 20 * I);
  for (int32_t I = 1; I <= 10; ++I)
    if (const TEmpire* Empire = Empires().Get(Empire_At(I + First_Shown))) Empire->Draw_Flag(&C, 36 + 38 * I, 41, true);
  for (int32_t I = 1; I <= 20; ++I)
    if (const TEmpire* Empire = Empires().Get(Empire_At(I))) Empire->Draw_Flag(&C, 36, 41 + 20 * I, true);

  Set_Medium_Font(C.Font);
  // A clear brush keeps the text from painting a background over the cells.
  C.Brush.Style = TBrush_Style::Clear;
  for (int32_t I = 1; I <= 10; ++I)
    for (int32_t J = 1; J <= 20; ++J) {
      const std::string Text = Get_Cell_Text(I, J);
      if (Text.empty()) continue;
      // A non-empty text means Get_Cell_Text found this column empire, so the pointer is not
      // tested again.
      const int32_t Kind = Empires().Get(Empire_At(I + First_Shown))->Politics->Get_Treaty(Empire_At(J));
      C.Font.Colour = Get_Treaty_Colour(Kind);
      Text_In(C, Bounds(30 + 38 * I, 40 + 20 * J, 38, 20), Text);
    }

  Set_Label_Font(C);
  Text_Centred(C, 510, 42, "Legend");
  C.Pen.Colour = Table_Colours::Frame;
  Line(C, 470, 60, 550, 60);
  int32_t Y = 62;
  for (int32_t Kind = 1; Kind <= 11; ++Kind) {
    if (Kind == Treaty_Unknown || Kind == Treaty_None) continue;
    Set_Medium_Font(C.Font);
    C.Font.Colour = Get_Treaty_Colour(Kind);
    Text_Centred(C, 510, Y + 22, Treaty_Grid_Abbreviation(Kind));
    Set_Small_Font(C.Font);
    Text_Centred(C, 510, Y + 40, Legend_Names[Kind]);
    // Advances only for kinds that are listed, so the skipped ones leave no gap.
    Y += 40;
  }
}
