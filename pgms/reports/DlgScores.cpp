/*
 * Compares the empires whose scores the player may see, one column each, with twelve rows of
 * figures. The constructor collects the visible empires and has Prepare_Texts format every figure
 * once; painting then only places these texts. Texts is indexed by empire number and row, while
 * Visible holds the column order, so Get_Column_Player links the two.
 */
#include "reports/DlgScores.h"

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "interface/InterfaceFonts.h"
#include "reports/DlgEmpireTables.h"

namespace {
// The order must match T[1] to T[12] in Prepare_Texts. Rows count from 1 and this array from 0,
// hence R - 1 when painting.
const char* const Row_Labels[TDlg_Scores::Row_Count] = {
    "Score", "Resources", "Research Points", "Intelligence Points", "Tech Levels", "Systems",
    "Planets", "Population", "Units", "Ships", "Bases", "Rank"};
}  // namespace

TDlg_Scores::TDlg_Scores(QWidget* Owner) : TDlg_Empire_Pages(Owner, "Scores") {
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (Can_See_Score(Current_Player, static_cast<uint8_t>(P))) Visible.Add(static_cast<uint8_t>(P));
  Prepare_Texts();
}

int32_t TDlg_Scores::Get_Column_Player(int32_t Column) const {
  return Listed_Player(Visible, Column + First_Shown);
}

void TDlg_Scores::Prepare_Texts() {
  for (auto& Player_Texts : Texts)
    for (std::string& Text : Player_Texts) Text.clear();
  std::array<Score_Record, Max_Empires + 1> Records{};
  // Scores are computed for all empires, hidden ones too, because the ranks are worked out from
  // the full set of records.
  for (int32_t P = 1; P <= Empire_Count; ++P) Compute_Empire_Score(static_cast<uint8_t>(P), Records[P]);
  const auto Ranks = Score_Ranks(Records);
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    const TEmpire* Empire = Empires().Get(static_cast<uint8_t>(P));
    // Skipped empires keep the empty texts set above.
    if (!Empire || Empire->Eliminated || !Can_See_Score(Current_Player, static_cast<uint8_t>(P))) continue;
    const Score_Record& R = Records[P];
    auto& T = Texts[P];
    T[1] = Thousands_Text(R.Score, "K", "M");
    T[2] = Thousands_Text(R.Resources, "K", "M");
    T[3] = Thousands_Text(R.Research_Points, "K", "M");
    T[4] = Thousands_Text(R.Intelligence_Points, "K", "M");
    T[5] = std::to_string(R.Tech_Levels);
    T[6] = std::to_string(R.Systems);
    T[7] = std::to_string(R.Planets);
    T[8] = Thousands_Text(R.Population, "B", "T");
    T[9] = std::to_string(R.Units);
    T[10] = std::to_string(R.Ships);
    T[11] = std::to_string(R.Bases);
    T[12] = Rank_Text(Ranks[P]);
  }
}

void TDlg_Scores::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(80, 50, 484, 374));
  if (Visible.Count() == 0) return;
  Draw_Empire_Table_Frame(C, 80, 44);
  for (int32_t I = 1; I <= 10; ++I)
    if (const int32_t P = Get_Column_Player(I)) Empires().Get(static_cast<uint8_t>(P))->Draw_Flag(&C, 89 + 44 * I, 58, true);
  Set_Label_Font(C);
  for (int32_t R = 1; R <= Row_Count; ++R) {
    const int32_t Y = 84 + 20 * R;
    C.Font.Colour = Table_Colours::Label;
    Text_Right(C, 120, Y, Row_Labels[R - 1]);
    C.Font.Colour = Colours::White;
    for (int32_t I = 1; I <= 10; ++I)
      if (const int32_t P = Get_Column_Player(I)) Text_Right(C, 124 + 44 * I - 2, Y, Texts[P][R]);
  }
}
