#pragma once
// The report on one participant of a tactical combat: a ship, a planet, a
// unit group, a seeker or an ownerless object, with its combat values
// (movement or population, shields, damage, supply, targets, target or
// combat group, formation) and, where it has them, its components,
// facilities, cargo or units. It is only ever shown as a dialog, opened
// by a right click on a piece of the combat windows.
#include <cstdint>
#include <string>
#include <vector>

#include "reports/IndivReportBase.h"

class TCombat_Piece;

class TFrm_Combat_Piece_Report : public TFrm_Indiv_Report_Base {
public:
  explicit TFrm_Combat_Piece_Report(QWidget* Owner);

  // The piece (not owned) and its space object or unit group (null for seekers).
  void Load_Piece(TCombat_Piece* Piece, TSpace_Object* Object);
  TCombat_Piece* Get_Piece() const { return Piece; }
  // The value texts of page 1 by label, as drawn.
  std::vector<std::pair<std::string, std::string>> Page_1_Texts() const;

protected:
  void Draw_Page(TBitmap& Bitmap, int32_t Page) override;
  int32_t Fill_Ability_Lines(std::vector<std::string>& Lines) override;

private:
  TCombat_Piece* Piece = nullptr;
};
