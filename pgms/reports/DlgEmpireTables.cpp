/*
 * Shared helpers for tables that compare empires. A player list is built with the current player
 * appended first, a page offset of 0 or 10 picks which ten positions are shown, and a position
 * outside the list yields player 0 instead of a failed read. The drawing helpers work on a canvas
 * passed in by the caller, and the rest turn score figures into texts and ranks.
 */
#include "reports/DlgEmpireTables.h"

#include <algorithm>
#include <cstdio>

#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqListVariants.h"

// With ten empires or fewer no tabs are made and First_Shown stays 0.
TDlg_Empire_Pages::TDlg_Empire_Pages(QWidget* Owner, const std::string& Title) : TDlg_Base_Main(Owner) {
  Set_Title(Title);
  if (Empire_Count <= 10) return;
  Set_Button(1, 1, "Empires 1 - 10", false, true, false, true);
  Set_Button(2, 2, "Empires 11 - 20", false, true, false, false);
}

void TDlg_Empire_Pages::Button_Clicked(int32_t Id) {
  if (Id != 1 && Id != 2) return;
  First_Shown = Id == 1 ? 0 : 10;
  update();
}

// Appends without clearing, so players already in the list stay in front. If the current player
// has no empire, just its number is added.
void Add_Player_And_Known_Empires(TbyteList& List) {
  List.Add(Current_Player);
  if (const TEmpire* Own = Empires().Get(Current_Player)) {
    TbyteList Known;
    Own->Politics->Get_Known_Empires(Known);
    for (int32_t I = 1; I <= Known.Count(); ++I) List.Add(Known.Get(static_cast<uint16_t>(I)));
  }
}

int32_t Listed_Player(const TbyteList& List, int32_t Position) {
  return Position >= 1 && Position <= List.Count() ? List.Get(static_cast<uint16_t>(Position)) : 0;
}

namespace {
void Table_Line(TCanvas& C, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  C.Move_To(X1, Y1);
  C.Line_To(X2, Y2);
}
}  // namespace

// With Left 10 and Col 40 the column lines stand at x 50, 90 and so on up to 450.
void Draw_Empire_Table_Frame(TCanvas& C, int32_t Left, int32_t Col) {
  const int32_t Right = Left + 11 * Col;
  C.Pen.Colour = Table_Colours::Frame;
  for (int32_t I = 1; I <= 11; ++I) Table_Line(C, Left + Col * I, 50, Left + Col * I, 84);
  Table_Line(C, Left + Col, 50, Left + Col, 424);
  Table_Line(C, Right, 50, Right, 424);
  Table_Line(C, Left, 84, Right, 84);
  Table_Line(C, Left, 424, Right, 424);
  C.Pen.Colour = Table_Colours::Grid;
  for (int32_t I = 2; I <= 11; ++I) Table_Line(C, Left + Col * I, 84, Left + Col * I, 424);
}

// 1500 gives "1.5" with the small suffix; 2500000 first becomes 2500, then 2.5 with the large one.
std::string Thousands_Text(int32_t Value, const std::string& Small, const std::string& Large) {
  double X = Value / 1000.0;
  const std::string* Suffix = &Small;
  if (X >= 1000) {
    X /= 1000;
    Suffix = &Large;
  }
  char Text[48];
  std::snprintf(Text, sizeof Text, "%.1f", X);
  return Text + *Suffix;
}

std::string Rank_Text(int32_t Rank) {
  const char* Suffix = Rank == 1 ? "st" : Rank == 2 ? "nd" : Rank == 3 ? "rd" : "th";
  return std::to_string(Rank) + Suffix;
}

// Each pass finds the highest total below the previous one. Totals 500, 300, 500, 0 give ranks 1,
// 2, 1, 4. Totals must stay below the starting bound D to be found.
std::array<int32_t, Max_Empires + 1> Score_Ranks(const std::array<Score_Record, Max_Empires + 1>& Records) {
  std::array<int32_t, Max_Empires + 1> Ranks{};
  int32_t D = 999999999;
  for (int32_t J = 1; J <= Empire_Count; ++J) {
    int32_t Next = 0;
    for (int32_t P = 1; P <= Empire_Count; ++P)
      if (Records[P].Score > 0 && Records[P].Score < D && Records[P].Score > Next) Next = Records[P].Score;
    // Once no positive total is left D becomes 0, and each later pass overwrites the rank of the
    // zero totals.
    D = Next;
    for (int32_t P = 1; P <= Empire_Count; ++P)
      if (Records[P].Score == D) Ranks[P] = J;
  }
  return Ranks;
}

void Text_Right(TCanvas& C, int32_t Right_X, int32_t Y, const std::string& Text) {
  C.Text_Out(Right_X - C.Text_Width(Text), Y, Text);
}

void Text_Centred(TCanvas& C, int32_t X, int32_t Y, const std::string& Text) {
  C.Text_Out(X - C.Text_Width(Text) / 2, Y, Text);
}

TOrqBoolList* Create_Empire_Check_List(QWidget* Parent, int32_t Width, int32_t Height,
                                       std::function<int32_t(int32_t Row)> Player_Of) {
  auto* List = new TOrqBoolList(Parent);
  const int32_t Row_Height = List->Get_Row_Height();
  List->setGeometry(18, 52, Width, std::max(Height, Row_Height * Empire_Count + 2));
  List->Set_No_Scroll_Bar(true);
  List->Owner_Text = true;
  List->Fixed_Row_Height = Row_Height;
  // Player_Of is kept in the list and called at each row drawn, so whatever it captures must live
  // as long as the list.
  List->On_Draw_Extra = [Player_Of = std::move(Player_Of)](TBitmap& Bitmap, int32_t, int32_t, int32_t Index, bool) {
    if (const TEmpire* Empire = Empires().Get(Player_Of(Index))) Empire->Draw_Flag(&Bitmap.Canvas(), 24, 0, true);
  };
  return List;
}
