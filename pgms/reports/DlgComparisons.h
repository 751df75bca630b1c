#pragma once
// A line chart of one score figure over the turns in the current player's
// history statistics file (at most the last 50), a coloured line per
// empire; eleven tabs choose the figure, a column of check boxes the
// empires. Changes nothing.
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "turns/HistoryFiles.h"

class TOrqBoolList;
class TOrqPaintBox;

// Figure 1..11 of a record, in the order after its player and date.
int32_t Score_Figure(const Score_Record& Record, int32_t Figure);
// The largest value raised to an even axis value: below 10 it is 10, else
// rounded up on its leading digit (millions from 1000000 on).
int32_t Chart_Axis_Maximum(int32_t Largest);

class TDlg_Comparisons : public TDlg_Base_Main {
public:
  static constexpr int32_t Figure_Count = 11;
  static constexpr int32_t Chart_Width = 480;
  static constexpr int32_t Chart_Height = 380;

  explicit TDlg_Comparisons(QWidget* Owner);
  ~TDlg_Comparisons() override;

  // Draws the chart of the selected figure and shows it.
  void Draw_Chart();

  int32_t Get_Turn_Count() const { return Turn_Count; }
  const TbyteList& Get_Data_Empires() const { return Data_Empires; }
  int32_t Get_Axis_Maximum(int32_t Figure) const { return Axis_Maximum[Figure]; }
  TOrqBoolList& Get_Check_List() const { return *Check_List; }
  TOrqPaintBox& Get_Chart() const { return *Chart; }

protected:
  void Button_Clicked(int32_t Id) override;
  void Paint_Contents() override;

private:
  void Compute_Scales();

  std::unique_ptr<THistory_Stats_Table> Table;
  int32_t Turn_Count = 0;
  TbyteList Data_Empires;
  std::array<int32_t, Figure_Count + 1> Axis_Maximum{};
  std::array<double, Figure_Count + 1> Scale{};
  int32_t Smallest_Date = 0;
  int32_t Largest_Date = 0;
  TOrqPaintBox* Chart = nullptr;
  TOrqBoolList* Check_List = nullptr;
};
