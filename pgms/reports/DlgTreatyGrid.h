#pragma once
// The treaty each empire the player knows has toward each other one, as a
// grid of abbreviations coloured by friendliness, with a legend. Rows and
// columns start with the current player. Changes nothing.
#include <cstdint>
#include <string>

#include "foundation/Lists.h"
#include "reports/DlgEmpireTables.h"
#include "platform/Canvas.h"

// "War", "NI", "", "None", "NA", "Sub", "Pro", "TA", "TR", "MA", "P" for
// kinds 1..11; empty otherwise.
std::string Treaty_Grid_Abbreviation(int32_t Kind);
// Red for kinds up to 3, yellow up to 7, green above.
TColour Get_Treaty_Colour(int32_t Kind);

class TDlg_Treaty_Grid : public TDlg_Empire_Pages {
public:
  explicit TDlg_Treaty_Grid(QWidget* Owner);

  const TbyteList& Get_Empires() const { return Grid_Empires; }
  // The text of the cell at column 1..10 and row 1..20 as drawn: empty
  // for a skipped cell, the diagonal and cells with no empire.
  std::string Get_Cell_Text(int32_t Column, int32_t Row) const;

protected:
  void Paint_Contents() override;

private:
  int32_t Empire_At(int32_t Position) const;

  TbyteList Grid_Empires;
};
