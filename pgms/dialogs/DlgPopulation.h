#pragma once
// The races living on a colony with their population. The planet panel
// opens it on a right click on the colony's race icons
// (Launch::Show_Population); a right click on a row opens that race's
// report.
#include "platform/Forms.h"

class TOrqList;
class TOrqHeader;
class TOrqTextButtons;
class TPopulation;

class TDlg_Population : public TForm {
public:
  explicit TDlg_Population(QWidget* Owner);
  ~TDlg_Population() override;
  void Set_Population(const TPopulation& Population);

  TOrqList* Get_Race_List() const { return Race_List; }
  TOrqHeader* Get_Header() const { return Header; }
  TOrqTextButtons* Get_Close_Buttons() const { return Close_Buttons; }
  // Row r (0-based) as drawn; a mouse press on it.
  void Draw_Row(TBitmap& Bitmap, int32_t Row, bool Hovered);
  void Row_Mouse_Down(int32_t Row, bool Right);

protected:
  void Paint() override;
  void keyPressEvent(QKeyEvent* Event) override;
  void Form_Close() override;

private:
  TOrqTextButtons* Close_Buttons = nullptr;
  TOrqList* Race_List = nullptr;
  TOrqHeader* Header = nullptr;
  const TPopulation* Shown_Population = nullptr;
};
