#pragma once
// The game's six victory conditions with their settings, and per empire an
// "X" for each condition it meets now. Columns: the current player, then
// the empires it knows. Changes nothing.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "reports/DlgEmpireTables.h"

class TDlg_Victory_Conditions : public TDlg_Empire_Pages {
public:
  static constexpr int32_t Condition_Count = 6;

  explicit TDlg_Victory_Conditions(QWidget* Owner);

  const TbyteList& Get_Columns() const { return Columns; }
  // "X" or empty, for player 1..20 and condition 1..6.
  const std::string& Get_Mark(int32_t Player, int32_t Condition) const { return Marks[Player][Condition]; }
  int32_t Get_Column_Player(int32_t Column) const;
  // The label of condition 1..6 and whether it is on.
  static std::string Get_Label(int32_t Condition);
  static bool Is_On(int32_t Condition);

protected:
  void Paint_Contents() override;

private:
  void Prepare_Marks();

  TbyteList Columns;
  std::array<std::array<std::string, Condition_Count + 1>, Max_Empires + 1> Marks;
};
