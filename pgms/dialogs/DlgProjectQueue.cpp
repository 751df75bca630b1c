/*
 * Provides the common frame of a project queue dialog: page tabs, option buttons, a group list on
 * top and a strip of four project cells below. First_Shown is the shared state: the page buttons
 * set it, Show_Page renumbers the cells from it, and the paint callback turns a column into a
 * project number with it. The content of a cell and the reaction to a press are left to
 * Draw_Project_Cell and Project_Mouse_Down, with the static-looking frame and figures drawn by the
 * helpers here.
 */
#include "dialogs/DlgProjectQueue.h"

#include <algorithm>
#include <cmath>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "interface/ControlFactories.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqListVariants.h"
#include "reports/DlgEmpireTables.h"

namespace {
constexpr TColour Label_Colour = 0xFF9F7D;
constexpr TColour Frame_Colour = 0xC27B61;
constexpr int32_t Cell_Width = 140;
constexpr int32_t Cell_Height = 130;
}  // namespace

TDlg_Project_Queue::TDlg_Project_Queue(QWidget* Owner, bool Repeat, bool Divide) : TDlg_Base_Main(Owner) {
  Set_Button(1, Page_1_Id, "Projects 1 - 4", false, true, false, true);
  Set_Button(2, Page_2_Id, "Projects 5 - 8", false, true, false, false);
  Set_Button(3, Page_3_Id, "Projects 9 - 12", false, true, false, false);
  Set_Button(5, Repeat_Id, "Repeat Projects", false, false, true, Repeat);
  Set_Button(6, Divide_Id, "Divide Pts Evenly", false, false, true, Divide);
  Set_Button(13, Reorder_Id, "Reorder Projects", false, false, false, false);

  List = new TOrqGroupList(this);
  List->setGeometry(15, 56, 560, 243);
  List->Fit_To_Whole_Rows();

  Create_Bitmap_Button_Panel(this, Projects_Panel, 560, 130, 4, 1, Cell_Width, Cell_Height, 15, 330);
  Projects_Panel->OwnerDrawn = true;
  Projects_Panel->OnPaintItem = [this](TCanvas& C, int32_t Col, int32_t, const TRect& Rect, int32_t State) {
    TBitmap Picture(Rect.Width(), Rect.Height());
    // Columns count from 1, so column 2 on the second page, where First_Shown is 5, draws project
    // 6.
    Draw_Project_Cell(Picture, First_Shown + Col - 1, State == Cell_State_Over);
    C.Draw(Rect.Left, Rect.Top, Picture);
  };
  Projects_Panel->OnMouseDown = [this](TMouse_Button Button, int32_t, int32_t) {
    Project_Mouse_Down(Projects_Panel->DownButton(), Button == TMouse_Button::Right);
  };
}

std::string TDlg_Project_Queue::Project_Count_Text(int32_t Count) {
  return std::to_string(Count) + " Current Project" + (Count == 1 ? "" : "s");
}

// Converts a percentage to a number of lit bar segments, rounded to the nearest whole one. The
// clamp keeps a percentage below 0 or above 100 from drawing outside the bar.
int32_t TDlg_Project_Queue::Segments_Lit(int32_t Percent) {
  const int32_t N = static_cast<int32_t>(std::nearbyint(static_cast<double>(Percent) / 100 * Segments));
  return std::clamp(N, 0, Segments);
}

void TDlg_Project_Queue::Button_Clicked(int32_t Id) {
  switch (Id) {
    case Page_1_Id:
    case Page_2_Id:
    case Page_3_Id:
      // Relies on the three page ids being consecutive: the second page gives 1 + 1 * 4 = 5,
      // matching its caption.
      First_Shown = 1 + (Id - Page_1_Id) * 4;
      Show_Page();
      break;
    case Repeat_Id: Repeat_Switch() = !Repeat_Switch(); break;
    case Divide_Id:
      // The switch is flipped in place through the returned reference. Unlike Repeat, this option
      // also redraws the project cells.
      Divide_Switch() = !Divide_Switch();
      Show_Page();
      break;
    case Reorder_Id: Reorder_Projects(); break;
    default: break;
  }
}

void TDlg_Project_Queue::Paint_Queue_Labels(const std::string& List_Title, const std::string& Points_Label,
                                            int32_t Points_X, int32_t Points_Kind, const std::string& List_Hint) {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 38, List_Title);
  Draw_Kind_Icon(C, Points_Kind, 490, 38);
  C.Text_Out(510, 38, "Cost");
  C.Text_Out(170, 10, Points_Label);
  const std::string Points = std::to_string(Empires().Get(Current_Player)->Stored_Amounts[Points_Kind]);
  C.Font.Colour = Colours::White;
  C.Text_Out(Points_X, 10, Points);
  // The icon is placed by the measured width of the number, so this has to happen before the
  // switch to the small font.
  Draw_Kind_Icon(C, Points_Kind, Points_X + 4 + C.Text_Width(Points), 10);
  Set_Small_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  Text_Right(C, 573, 298, List_Hint);
  Text_Right(C, 573, 315, "(click to cancel project)");
  C.Pen = TPen{Frame_Colour, 1, TPen_Style::Solid};
  // Draws the left edge of the whole strip. Draw_Cell_Frame gives a cell only top, right and
  // bottom edges, and a neighbour's right edge serves as the next cell's left one.
  C.Move_To(14, 329);
  C.Line_To(14, 460);
}

void TDlg_Project_Queue::Draw_Cell_Frame(TBitmap& Picture, bool Hover) {
  TCanvas& C = Picture.Canvas();
  const int32_t W = Picture.Width();
  const int32_t H = Picture.Height();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, W, H));
  // The hover pattern goes over the black fill but under the frame lines, which would otherwise be
  // covered.
  if (Hover && Game_Bitmaps) C.Draw(0, 0, Game_Bitmaps->Row_Grid);
  C.Pen = TPen{Frame_Colour, 1, TPen_Style::Solid};
  C.Move_To(0, 0);
  C.Line_To(W - 1, 0);
  C.Line_To(W - 1, H - 1);
  // Runs on to -1 so that the bottom edge reaches through the cell's first pixel column.
  C.Line_To(-1, H - 1);
  C.Brush.Style = TBrush_Style::Clear;
  // The box around the progress bar, 28 pixels up from the bottom. Draw_Cell_Figures places its
  // segments inside it, so the two offsets belong together.
  C.Rectangle(1, H - 28, W - 2, H - 2);
  Set_Medium_Font(C.Font);
  C.Font.Colour = Colours::White;
}

void TDlg_Project_Queue::Draw_Cell_Figures(TBitmap& Picture, const std::string& Completion, int32_t Spending,
                                           int32_t Percent) {
  TCanvas& C = Picture.Canvas();
  const int32_t H = Picture.Height();
  Set_Small_Font(C.Font);
  C.Font.Colour = Colours::White;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(3, 75, "Completion:");
  C.Text_Out(82, 75, Completion);
  C.Text_Out(3, 87, "Cost Per Turn:");
  C.Text_Out(82, 87, std::to_string(Spending));
  C.Brush = TBrush{Colours::Lime, TBrush_Style::Solid};
  const int32_t Lit = Segments_Lit(Percent);
  // Segments are 5 pixels wide with 2 between them: the first spans x = 3 to 8, the second 10 to
  // 15.
  for (int32_t K = 0; K < Lit; ++K) C.Fill_Rect(TRect{3 + 7 * K, H - 26, 8 + 7 * K, H - 4});
}

void TDlg_Project_Queue::Show_Page() {
  // Gives the four buttons the numbers of the projects they now show, 5 to 8 on the second page,
  // before the panel is repainted.
  for (int32_t Col = 1; Col <= 4; ++Col) Projects_Panel->Set_Button_Id(Col, 1, First_Shown + Col - 1);
  Projects_Panel->Paint();
  update();
}

// Refreshes both halves after the projects change. The list is refitted to whole rows before its
// repaint, so it is drawn at its final size.
void TDlg_Project_Queue::Projects_Changed() {
  Projects_Panel->Paint();
  update();
  List->Fit_To_Whole_Rows();
  List->Repaint_List();
}
