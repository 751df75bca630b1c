#pragma once
// The table of the current score figures of every empire whose score the
// current player may see: a column per empire under its flag, twelve rows
// from the total score down to the rank. Changes nothing.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "reports/DlgEmpireTables.h"

class TDlg_Scores : public TDlg_Empire_Pages {
public:
  static constexpr int32_t Row_Count = 12;

  explicit TDlg_Scores(QWidget* Owner);

  const TbyteList& Get_Visible_Empires() const { return Visible; }
  // The prepared text of player 1..20 and row 1..12.
  const std::string& Get_Text(int32_t Player, int32_t Row) const { return Texts[Player][Row]; }
  // The player shown in column 1..10, 0 for none.
  int32_t Get_Column_Player(int32_t Column) const;

protected:
  void Paint_Contents() override;

private:
  void Prepare_Texts();

  TbyteList Visible;
  std::array<std::array<std::string, Row_Count + 1>, Max_Empires + 1> Texts;
};
