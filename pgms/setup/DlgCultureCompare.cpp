/*
 * Shows a table with one row per culture and one column per modifier kind, with a legend of the
 * abbreviations below it. The Columns table drives everything: the header takes its captions and
 * widths from it, and Cell_Text takes from it the kind to total. The list asks for a row at a time
 * through Draw_Row, which walks the header's columns, fetches the texts from Cell_Text and copies
 * the finished row to the list's canvas.
 */
#include "setup/DlgCultureCompare.h"

#include "foundation/Cultures.h"
#include "interface/ControlFactories.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "setup/DlgBaseSpaceMenu.h"

namespace {

struct TCulture_Column {
  const char* Caption;
  int32_t Width;
  uint8_t Kind;  // the modifier kind the column totals; 0 for the name
};

// The name and the nine 42 pixel columns take 478 pixels of the table's 550. The last width is far
// larger than what is left, so that column runs on to the table's edge.
constexpr TCulture_Column Columns[] = {
    {"Name", 100, 0},   {"Prod.", 42, 24}, {"Res.", 42, 5},   {"Intel.", 42, 6},  {"Trade", 42, 25},   {"SC", 42, 26},
    {"GC", 42, 27},     {"Happy", 42, 13}, {"Maint.", 42, 8}, {"SY", 42, 7},      {"Repair", 2000, 28},
};
constexpr int32_t Column_Count = static_cast<int32_t>(std::size(Columns));

}  // namespace

TDlg_Culture_Compare::TDlg_Culture_Compare(QWidget* Owner) : TDlg_Base_Main(Owner) {
  setWindowTitle("Dlg_Culture_Compare");
  Set_Title("Culture Modifiers Comparison");
  Culture_Table = new TOrqList(this);
  Culture_Table->setGeometry(Table_Left, Table_Top, Table_Width, Table_Height);
  Culture_Table->Arrange_Parts(Table_Width, Table_Height);
  Culture_Table->Set_Row_Height(20);
  Culture_Table->Set_On_Draw_Cell([this](QObject*, int32_t, int32_t Row, const TRect& Rect, TOrqListGridDrawState) {
    Draw_Row(Row, Rect);
  });
  Culture_Table->Set_Count(Culture_Count());
  Culture_Table->Track_Changed();
  Create_Header(this, Culture_Header, Table_Width, 20, Column_Count, Table_Left, Table_Top - 20);
  Culture_Header->ShowBottomBorder = false;
  Culture_Header->CanBeClicked = false;
  // The column id is the 1-based place in Columns, so Draw_Row can pass an id from the header
  // straight to Cell_Text.
  for (int32_t Column = 1; Column <= Column_Count; ++Column)
    Culture_Header->Set_Column(Column, Column, Columns[Column - 1].Caption, Columns[Column - 1].Width, 0);
}

TDlg_Culture_Compare::~TDlg_Culture_Compare() = default;

std::string TDlg_Culture_Compare::Cell_Text(int32_t Culture, int32_t Column) {
  // Anything out of range yields an empty cell, which also keeps the Column - 1 lookups below
  // within the array.
  if (Culture < 1 || Culture > Culture_Count() || Column < 1 || Column > Column_Count) return "";
  const TCulture_Settings& Settings = Cultures[Culture];
  if (Columns[Column - 1].Kind == 0) return Settings.Name;
  const int32_t Total = Settings.Total_For_Type(Columns[Column - 1].Kind);
  if (Total == 0) return "";
  std::string Text = std::to_string(Total);
  // Only a gain needs its sign added, since std::to_string writes the minus itself: 15 becomes
  // "+15%", -10 becomes "-10%", and 0 has already left the cell blank.
  if (Total > 0) Text.insert(Text.begin(), '+');
  Text += '%';
  return Text;
}

void TDlg_Culture_Compare::Draw_Row(int32_t Row, const TRect& Rect) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  TBitmap Picture(Rect.Width(), Rect.Height());
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Rect.Width(), Rect.Height()});
  // Rows count from 0 and cultures from 1, hence the Row + 1 below. A row past the last culture
  // stays plain black.
  if (Row >= 0 && Row < Culture_Count()) {
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    // The start and the steps come from the header, which keeps the cells under their captions.
    int32_t X = Culture_Header->Indent;
    for (int32_t Column = 1; Column <= Culture_Header->GetPanelButtonWidth(); ++Column) {
      C.Text_Out(X, 0, Cell_Text(Row + 1, Culture_Header->Get_Column_Id(Column)));
      X += Culture_Header->Get_Column_Width(Column);
    }
  }
  Culture_Table->Get_Canvas().Copy_Rect(Rect, C, TRect{0, 0, Rect.Width(), Rect.Height()});
}

void TDlg_Culture_Compare::Paint_Legend() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  // The medium font's own colour is kept for the long names, because the label colour overwrites
  // it for the headings.
  const TColour Text_Colour = C.Font.Colour;
  C.Brush.Style = TBrush_Style::Clear;
  const int32_t B = Culture_Table->y() + Culture_Table->height();
  C.Font.Colour = TDlg_Base_Space_Menu::Label_Colour;
  C.Text_Out(Culture_Table->x(), B + 2, "Legend");
  struct TEntry {
    int32_t X;
    const char* Short;
    const char* Long;
  };
  const TEntry Rows[4][3] = {
      {{30, "Prod.", "Resource Production"}, {210, "SC", "Space Combat"}, {390, "SY", "Space Yard Rate"}},
      {{30, "Res.", "Research"}, {210, "GC", "Ground Combat"}, {390, "Repair", "Component Repair"}},
      {{30, "Intel.", "Intelligence"}, {210, "Happy", "Population Happiness"}, {0, nullptr, nullptr}},
      {{30, "Trade", "Trade"}, {210, "Maint.", "Maintenance"}, {0, nullptr, nullptr}},
  };
  for (int32_t Row = 0; Row < 4; ++Row) {
    const int32_t Y = B + 17 + 15 * Row;
    for (const TEntry& Entry : Rows[Row]) {
      // A null Short marks an empty place in the last two rows, which hold two entries instead of
      // three.
      if (!Entry.Short) continue;
      C.Font.Colour = TDlg_Base_Space_Menu::Label_Colour;
      C.Text_Out(Entry.X, Y, Entry.Short);
      C.Font.Colour = Text_Colour;
      C.Text_Out(Entry.X + 50, Y, Entry.Long);
    }
  }
}
