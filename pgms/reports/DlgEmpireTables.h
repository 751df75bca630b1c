#pragma once
// What the empire tables of the diplomacy dialogs share: the two tabs that
// page through twenty empires ten at a time, the table frame of a flag
// header row over eleven columns, and the texts of score figures.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "empires/VictoryConditions.h"
#include "foundation/Globals.h"
#include "platform/Canvas.h"

#include "foundation/Lists.h"
#include "interface/DlgBaseMain.h"
#include "reports/ReportDrawing.h"

namespace Table_Colours {
constexpr TColour Frame = 0xC27B61;
constexpr TColour Grid = 0x3B3B3B;
constexpr TColour Label = 0xFF9F7D;
}  // namespace Table_Colours

// A dialog whose columns show ten empires of a list at a time: with more
// than ten empires in the game, row 1 "Empires 1 - 10" (id 1, selected)
// shows positions 1 to 10 and row 2 "Empires 11 - 20" (id 2) the next ten.
class TDlg_Empire_Pages : public TDlg_Base_Main {
public:
  int32_t Get_First_Shown() const { return First_Shown; }

protected:
  TDlg_Empire_Pages(QWidget* Owner, const std::string& Title);
  void Button_Clicked(int32_t Id) override;

  int32_t First_Shown = 0;
};

// The current player, then the empires it knows in ascending order.
void Add_Player_And_Known_Empires(TbyteList& List);
// The player at a position 1.. of the list; 0 outside it.
int32_t Listed_Player(const TbyteList& List, int32_t Position);
// A black table Col·11 wide from (Left, 50) to y 424: the label column,
// ten empire columns under a flag row 34 high.
void Draw_Empire_Table_Frame(TCanvas& C, int32_t Left, int32_t Col);

// V / 1000 with the small suffix, / 1000000 with the large one, one decimal.
std::string Thousands_Text(int32_t Value, const std::string& Small, const std::string& Large);
// "1st", "2nd", "3rd", "4th" ...
std::string Rank_Text(int32_t Rank);
// The ranks of players 1..Empire_Count by total score: equal totals share
// a rank, the next lower total takes the next number, totals of 0 end at
// Empire_Count.
std::array<int32_t, Max_Empires + 1> Score_Ranks(const std::array<Score_Record, Max_Empires + 1>& Records);

// Draws Text right-aligned to end at Right_X.
void Text_Right(TCanvas& C, int32_t Right_X, int32_t Y, const std::string& Text);
// Draws Text centred on X.
void Text_Centred(TCanvas& C, int32_t X, int32_t Y, const std::string& Text);

class QWidget;
class TOrqBoolList;
// A column of check boxes at (18, 52), Width wide, one row per empire that
// draws the empire's large flag at (24, 0) (Player_Of gives the empire of
// row 1..); as high as Height, higher when the game's empires need more.
// The owner adds the items and lays the list out.
TOrqBoolList* Create_Empire_Check_List(QWidget* Parent, int32_t Width, int32_t Height,
                                       std::function<int32_t(int32_t Row)> Player_Of);
