/*
 * Plots the empires' past figures as line charts, one figure at a time. The constructor reads the
 * history table, clamps the turn count, works out a scale for each figure and lists the empires
 * that have a record. That order matters, because the later steps loop up to Turn_Count and the
 * check list rows follow Data_Empires. Tabs, check boxes and paint requests all lead to
 * Draw_Chart, which builds the whole picture anew.
 */
#include "reports/DlgComparisons.h"

#include <algorithm>
#include <cmath>

#include "foundation/Globals.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "reports/DlgEmpireTables.h"

namespace {
constexpr TColour Axis_Colour = 0xA2654F;
const char* const Figure_Names[TDlg_Comparisons::Figure_Count] = {
    "Scores", "Resources", "Research", "Intelligence", "Tech Levels", "Systems",
    "Planets", "Population", "Units", "Ships", "Bases"};

void Line(TCanvas& C, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  C.Move_To(X1, Y1);
  C.Line_To(X2, Y2);
}
}  // namespace

// Figure numbers count from 1 in the order of Figure_Names, and the tab buttons use them as ids,
// so the three must change together. An unknown number gives 0.
int32_t Score_Figure(const Score_Record& R, int32_t Figure) {
  switch (Figure) {
    case 1: return R.Score;
    case 2: return R.Resources;
    case 3: return R.Research_Points;
    case 4: return R.Intelligence_Points;
    case 5: return R.Tech_Levels;
    case 6: return R.Systems;
    case 7: return R.Planets;
    case 8: return R.Population;
    case 9: return R.Units;
    case 10: return R.Ships;
    case 11: return R.Bases;
    default: return 0;
  }
}

// Rounds the largest value to a whole number of steps of a power of ten, at least 10. For 347, P
// grows to 100 and 3.47 + 0.9 is cut to 4, giving 400. A small excess rounds down: 305 gives 3.95,
// cut to 3, so 300.
int32_t Chart_Axis_Maximum(int32_t Largest) {
  if (Largest < 10) return 10;
  int32_t P = 1000000;
  if (Largest < 1000000) {
    P = 10;
    while (P < 100000 && Largest >= 10 * P) P *= 10;
  }
  const double Steps = std::trunc(static_cast<double>(Largest) / P + 0.9);
  // Worked in double and capped, because rounding up can pass the 32-bit range: 2147483647 would
  // become 2148000000.
  return static_cast<int32_t>(std::min(Steps * P, 2147483647.0));
}

TDlg_Comparisons::TDlg_Comparisons(QWidget* Owner)
    : TDlg_Base_Main(Owner), Table(std::make_unique<THistory_Stats_Table>()) {
  Set_Title("Comparisons");
  for (int32_t K = 1; K <= Figure_Count; ++K) Set_Button(K, K, Figure_Names[K - 1], false, true, false, K == 1);
  Chart = new TOrqPaintBox(this);
  Chart->setGeometry(94, 52, Chart_Width, Chart_Height);
  Chart->OnPaint = [this](QObject*) { Draw_Chart(); };
  Check_List =
      Create_Empire_Check_List(this, 62, Chart_Height, [this](int32_t Row) { return Listed_Player(Data_Empires, Row); });
  Check_List->On_Change = [this](int32_t) { Draw_Chart(); };
  Read_History_Stats(Current_Player, *Table, Turn_Count);
  // Turn_Count bounds the loops over the table, so it is clamped before the first of them.
  Turn_Count = std::clamp(Turn_Count, 0, History_Turn_Slots);
  Compute_Scales();
  for (int32_t P = 1; P <= Empire_Count; ++P)
    for (int32_t I = 1; I <= Turn_Count; ++I)
      if ((*Table)[P][I].Player != 0) {
        // One record is enough, and the break keeps an empire from being listed twice.
        Data_Empires.Add(static_cast<uint8_t>(P));
        break;
      }
  for (int32_t I = 1; I <= Data_Empires.Count(); ++I) Check_List->Add_Item(std::to_string(I), true);
  Check_List->Update_List();
}

TDlg_Comparisons::~TDlg_Comparisons() = default;

void TDlg_Comparisons::Compute_Scales() {
  Smallest_Date = 9999999;
  Largest_Date = 0;
  for (int32_t K = 1; K <= Figure_Count; ++K) {
    int32_t Largest = 0;
    for (int32_t P = 1; P <= Empire_Count; ++P)
      for (int32_t I = 1; I <= Turn_Count; ++I) {
        const Score_Record& R = (*Table)[P][I];
        if (R.Player == 0) continue;
        Largest = std::max(Largest, Score_Figure(R, K));
        // A record without a valid date still counts towards the largest figure but not towards
        // the date range.
        if (R.Date >= 1) {
          Smallest_Date = std::min(Smallest_Date, R.Date);
          Largest_Date = std::max(Largest_Date, R.Date);
        }
      }
    Axis_Maximum[K] = Chart_Axis_Maximum(Largest);
    // Pixels per point: an axis maximum of 400 gives 336 / 400 = 0.84.
    Scale[K] = Axis_Maximum[K] == 0 ? 1.0 : 336.0 / Axis_Maximum[K];
  }
}

void TDlg_Comparisons::Draw_Chart() {
  TBitmap Picture(Chart_Width, Chart_Height);
  TCanvas& C = Picture.Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(TRect{0, 0, Chart_Width, Chart_Height});
  // With fewer than two turns the chart stays black; the X_Step division below needs at least two.
  if (Turn_Count >= 2) {
    const int32_t K = std::clamp(Get_Selected_Tab(), 1, Figure_Count);
    // Labels are cut to whole numbers: a maximum of 10 gives steps of 2.5 and the labels 0, 2, 5,
    // 7 and 10.
    const double Step = Axis_Maximum[K] / 4.0;
    Set_Small_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    C.Pen = TPen{Axis_Colour, 1, TPen_Style::Solid};
    for (int32_t I = 1; I <= 5; ++I) {
      const int32_t Y = 360 - (I - 1) * 85;
      Line(C, 44, Y, 451, Y);
      const std::string Label = std::to_string(static_cast<int64_t>(std::trunc((I - 1) * Step)));
      C.Text_Out(42 - C.Text_Width(Label), Y - C.Text_Height(Label) / 2, Label);
    }
    // Whole-number division, so the chart may end short of the right edge: 30 turns give 400 / 29
    // = 13 pixels each and the last turn at x = 427.
    const int32_t X_Step = 400 / (Turn_Count - 1);
    // Aims at about five dates: a range of 30 gives an interval of 6 and labels at turns 1, 7, 13,
    // 19 and 25. At least 1, since it is used as a divisor.
    const int32_t Label_Interval = std::max(1, (Largest_Date - Smallest_Date + 1) / 5);
    for (int32_t I = 1; I <= Turn_Count; ++I) {
      const int32_t X = 50 + (I - 1) * X_Step;
      Line(C, X, 360, X, 366);
      if ((I - 1) % Label_Interval == 0) {
        Line(C, X, 21, X, 364);
        // The date is counted on from the smallest one, not read from a record, so the columns are
        // taken as consecutive turns.
        const std::string Date = Tenths_Text(Smallest_Date + (I - 1));
        C.Text_Out(X - C.Text_Width(Date) / 2, 380 - C.Text_Height(Date), Date);
      }
    }
    for (int32_t J = 1; J <= Data_Empires.Count(); ++J) {
      if (!Check_List->Get_Checked(J)) continue;
      const int32_t P = Data_Empires.Get(static_cast<uint16_t>(J));
      int32_t Previous_Y = 358;
      C.Move_To(50, 358);
      for (int32_t I = 1; I <= Turn_Count; ++I) {
        const int32_t X = 50 + (I - 1) * X_Step;
        const Score_Record& R = (*Table)[P][I];
        if (R.Player != 0) {
          C.Pen = TPen{Empire_Map_Colour(P), 1, TPen_Style::Solid};
          // Y grows downwards, so the figure is taken off the base line: 100 points at a scale of
          // 0.84 give 360 - 84 = 276.
          Previous_Y = 360 - static_cast<int32_t>(std::trunc(Score_Figure(R, K) * Scale[K]));
          C.Line_To(X, Previous_Y);
        } else {
          // A turn without a record draws nothing but moves the pen along at the last height, so
          // the line resumes from there.
          C.Move_To(X, Previous_Y);
        }
      }
    }
  }
  Chart->Backing().Set_Size(Chart_Width, Chart_Height);
  Chart->Canvas().Draw(0, 0, Picture);
}

void TDlg_Comparisons::Button_Clicked(int32_t) { Draw_Chart(); }

void TDlg_Comparisons::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Label_Font(C);
  C.Text_Out(18, 35, "Empires");
  C.Text_Out(94, 35, "Comparison Values (current up to last turn)");
}
