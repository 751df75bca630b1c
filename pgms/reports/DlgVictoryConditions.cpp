/*
 * Shows which victory conditions are switched on and which of them each visible empire meets now.
 * The constructor lists the empires for the columns and then works out the marks once; painting
 * only reads those marks, while labels and on/off states are taken from the game settings at each
 * paint. Conditions are numbered 1 to 6 throughout, and that number ties together Is_On,
 * Get_Label, the marks and the table rows.
 */
#include "reports/DlgVictoryConditions.h"

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "empires/VictoryConditions.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "reports/DlgEmpireTables.h"

namespace {
constexpr TColour Off_Colour = 0x606060;
// Dates count in tenths of a year and the settings count from this start. A Date_Value of 500,
// fifty years, is met once Game_Date reaches 24500.
constexpr int32_t Start_Date = 24000;

// Built by appending: concatenating literals into temporaries trips a false
// overlap warning of the compiler.
std::string Join(const std::string& A, const std::string& B, const std::string& C = "") {
  std::string Text;
  Text.reserve(A.size() + B.size() + C.size());
  Text.append(A).append(B).append(C);
  return Text;
}
}  // namespace

TDlg_Victory_Conditions::TDlg_Victory_Conditions(QWidget* Owner) : TDlg_Empire_Pages(Owner, "Victory Conditions") {
  Add_Player_And_Known_Empires(Columns);
  Prepare_Marks();
}

int32_t TDlg_Victory_Conditions::Get_Column_Player(int32_t Column) const {
  return Listed_Player(Columns, Column + First_Shown);
}

bool TDlg_Victory_Conditions::Is_On(int32_t Condition) {
  const TVictory_Conditions& V = Victory_Conditions();
  switch (Condition) {
    case 1: return V.Score_On;
    case 2: return V.Date_On;
    case 3: return V.Ratio_On;
    case 4: return V.Tech_On;
    case 5: return V.Peace_On;
    case 6: return V.Delay_On;
    default: return false;
  }
}

std::string TDlg_Victory_Conditions::Get_Label(int32_t Condition) {
  const TVictory_Conditions& V = Victory_Conditions();
  // The value is put in the label only while the condition is on; otherwise a general wording is
  // used.
  const bool On = Is_On(Condition);
  switch (Condition) {
    case 1: return On ? Join("Score of ", std::to_string(V.Score_Value), " required") : "Score required";
    case 2: return On ? Join(Tenths_Text(V.Date_Value), " years passed") : "Years passed";
    case 3:
      return On ? Join("Score of ", std::to_string(V.Ratio_Percent), "% of second place player")
                : "Pct Score of second place player";
    case 4: return On ? Join(std::to_string(V.Tech_Percent), "% Techs required") : "0% Techs required";
    case 5: return On ? Join(Tenths_Text(V.Peace_Turns), " years of peace") : "Years of peace";
    case 6:
      return On ? Join(Tenths_Text(V.Delay_Turns), " years until Victory Conditions apply")
                : "Years until Victory Conditions apply";
    default: return "";
  }
}

void TDlg_Victory_Conditions::Prepare_Marks() {
  // Marks are appended below, so without clearing, a second run would turn "X" into "XX".
  for (auto& Player_Marks : Marks)
    for (std::string& Mark : Player_Marks) Mark.clear();
  const TVictory_Conditions& V = Victory_Conditions();
  for (int32_t I = 1; I <= Empire_Count; ++I) {
    const uint8_t P = static_cast<uint8_t>(I);
    Score_Record Record;
    Compute_Empire_Score(P, Record);
    TEmpire* Empire = Empires().Get(P);
    // Eliminated empires and those whose score the current player may not see keep empty marks, so
    // an empty cell does not prove that a condition is unmet.
    if (!Empire || Empire->Eliminated || !Can_See_Score(Current_Player, P)) continue;
    // Entry 0 is padding so that the index equals the condition number. Dates are added in 64 bits
    // so a large setting cannot overflow. The tech limit is computed in floating point and keeps
    // its fraction: 50 percent of 201 levels is 100.5, so 101 levels are needed. Conditions that
    // are off are evaluated too and filtered out in the loop below.
    const bool Met[Condition_Count + 1] = {
        false,
        Record.Score >= V.Score_Value,
        Game_Date >= int64_t{V.Date_Value} + Start_Date,
        Score_Exceeds_Others_By_Percent(P, V.Ratio_Percent),
        Empire->Research->Get_Total_Levels() >=
            static_cast<double>(Empire->Research->Get_Max_Total_Levels()) * V.Tech_Percent / 100,
        V.Peace_Counter >= V.Peace_Turns,
        Game_Date >= int64_t{V.Delay_Turns} + Start_Date};
    for (int32_t K = 1; K <= Condition_Count; ++K)
      if (Is_On(K) && Met[K]) Marks[I][K].push_back('X');
  }
}

void TDlg_Victory_Conditions::Paint_Contents() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(170, 50, 374, 374));
  if (Columns.Count() == 0) return;
  Draw_Empire_Table_Frame(C, 170, 34);
  for (int32_t I = 1; I <= 10; ++I)
    if (const int32_t P = Get_Column_Player(I))
      if (const TEmpire* Empire = Empires().Get(P)) Empire->Draw_Flag(&C, 174 + 34 * I, 58, true);
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  for (int32_t R = 1; R <= Condition_Count; ++R) {
    C.Font.Colour = Is_On(R) ? Table_Colours::Label : Off_Colour;
    // A long label ("... years until Victory Conditions apply") takes the
    // small font rather than losing its last word.
    Set_Fitting_Font(C, Get_Label(R), 130, 40, {Set_Medium_Font, Set_Small_Font});
    Draw_Wrapped_Text_Right(C, Get_Label(R), Bounds(70, 74 + 40 * R, 130, 40));
    // The label may have left the small font selected, and the marks need the medium one.
    Set_Medium_Font(C.Font);
    C.Font.Colour = Colours::White;
    // Marks are stored by player number, not by column, so paging needs no new calculation.
    for (int32_t I = 1; I <= 10; ++I)
      if (const int32_t P = Get_Column_Player(I)) C.Text_Out(184 + 34 * I, 74 + 40 * R, Marks[P][R]);
  }
}
