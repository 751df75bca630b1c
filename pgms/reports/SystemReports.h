#pragma once
// The one-page panels of things without an owner: a star system, a star, a
// storm and a warp point. Each shows its picture, name, a few physical
// values, a description and the abilities; the tabs stay hidden and every
// command of the main window is switched off while one is shown.
#include "reports/IndivReportBase.h"

class TFrm_System_Report : public TFrm_Indiv_Report_Base {
public:
  explicit TFrm_System_Report(QWidget* Owner);
  void Load_System(uint8_t System, bool No_Commands);
  void Refresh() { Repaint_Pages(); }
  uint8_t Get_System_Number() const { return System_Number; }

protected:
  void Draw_Page(TBitmap& Bitmap, int32_t Page) override;

private:
  uint8_t System_Number = 0;
};

// The star, storm and warp point panels: the object's picture, name, its
// value lines, kind name and abilities.
class TFrm_Stellar_Report : public TFrm_Indiv_Report_Base {
public:
  void Load_Object(TSpace_Object& Object, bool No_Commands);
  void Refresh() { Repaint_Pages(); }

protected:
  explicit TFrm_Stellar_Report(QWidget* Owner);
  void Draw_Page(TBitmap& Bitmap, int32_t Page) override;
  // The labels (at x 130) and values (at x 140) of the kind.
  virtual void Draw_Values(TCanvas& C, TSpace_Object& Object) = 0;
};

class TFrm_Star_Report : public TFrm_Stellar_Report {
public:
  explicit TFrm_Star_Report(QWidget* Owner) : TFrm_Stellar_Report(Owner) {}

protected:
  void Draw_Values(TCanvas& C, TSpace_Object& Object) override;
};

class TFrm_Storm_Report : public TFrm_Stellar_Report {
public:
  explicit TFrm_Storm_Report(QWidget* Owner) : TFrm_Stellar_Report(Owner) {}

protected:
  void Draw_Values(TCanvas& C, TSpace_Object& Object) override;
};

class TFrm_WarpPoint_Report : public TFrm_Stellar_Report {
public:
  explicit TFrm_WarpPoint_Report(QWidget* Owner) : TFrm_Stellar_Report(Owner) {}

protected:
  void Draw_Values(TCanvas& C, TSpace_Object& Object) override;
};
