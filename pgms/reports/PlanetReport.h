#pragma once
// The planet side panel: the planet's picture, physical data and resource
// values for everybody; owner, conquest and blockade warnings for a visible
// colony; and for a colony of the current player its population, mood,
// production and construction, with its facilities, cargo and the ability
// and trait lines on the further pages.
#include "reports/IndivReportBase.h"

class TFrm_Planet_Report : public TFrm_Indiv_Report_Base {
public:
  explicit TFrm_Planet_Report(QWidget* Owner);
  void Load_Object(TSpace_Object& Planet, bool No_Commands, bool Simulator);
  void Refresh();
  void Refresh_Orders() { Update_Commands(); }
  void Update_Commands();

protected:
  void Draw_Page(TBitmap& Bitmap, int32_t Page) override;
  int32_t Fill_Ability_Lines(std::vector<std::string>& Lines) override;
  void Page_Click(int32_t Page, TMouse_Button Button, int32_t X, int32_t Y) override;

private:
  bool Is_Own_Colony() const;
  void Draw_Page_1(TCanvas& C, int32_t Width, int32_t Height);
};
