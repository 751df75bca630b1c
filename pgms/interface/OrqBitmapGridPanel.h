#pragma once
// A grid of picture cells (36-pixel pictures of components, facilities,
// cargo) drawn by the owner through OnPaintItem, with optional scroll
// arrows (small or big, a 16-pixel column at each end) reported through
// OnArrowDown, a hover picture and grid lines. Cells are addressed 1-based
// (col, row); id 0 is an empty cell.
#include <cstdint>
#include <functional>
#include <vector>

#include "interface/GraphicControl.h"
#include "interface/OrqBitmapButtonPanel.h"

class TOrqBitmapGridPanel : public TGraphic_Control {
public:
  using TOrqBitmapGridButtonDown = std::function<void(TMouse_Button Button, int32_t btn_id)>;
  using TOrqBitmapGridArrowDown = std::function<void(bool left_btn, bool right_btn)>;
  // draw_masked: the hover picture lies under the cell (draw with
  // transparency).
  using TOrqBitmapGridPaintItemEvent = std::function<void(TCanvas& thisCanvas, int32_t X, int32_t Y,
                                                          const TRect& Rect, int32_t State, int32_t id,
                                                          bool draw_masked)>;

  explicit TOrqBitmapGridPanel(QWidget* Owner = nullptr);
  ~TOrqBitmapGridPanel() override;

  // Writing a different count resizes and clears the cells; the same count
  // keeps them.
  void SetPanelButtonWidth(int32_t Count);
  void SetPanelButtonHeight(int32_t Count);
  int32_t GetPanelButtonWidth() const { return Columns; }
  int32_t GetPanelButtonHeight() const { return Rows; }
  void Resize_Cells(int32_t Cols, int32_t Rows_Count);

  int32_t Get_Cell_Id(int32_t Col, int32_t Row) const;
  void Set_Cell_Id(int32_t Col, int32_t Row, int32_t Id);
  bool Get_Cell_Disabled(int32_t Col, int32_t Row) const;
  void Set_Cell_Disabled(int32_t Col, int32_t Row, bool Value);

  // Big arrows: the height of their area (0 = the panel's) and the top of
  // their frame.
  void SetBigArrowHeight(int32_t Value) { Big_Arrow_Height = Value; }
  void SetBigArrowTopOffset(int32_t Value) { Big_Arrow_Top_Offset = Value; }

  // Draws the whole panel.
  void Redraw();
  // Draws one cell onto Canvas at (X0, Y0) plus the cell's position.
  void Redraw_Cell(int32_t Col, int32_t Row, TCanvas& Canvas, int32_t X0, int32_t Y0);

  void Paint() override;
  void MouseDown(TMouse_Button Button, int32_t X, int32_t Y) override;
  void MouseMove(int32_t X, int32_t Y) override;
  void MouseUp(TMouse_Button Button, int32_t X, int32_t Y) override;
  void Mouse_Leave() override;

  int32_t ButtonPixelWidth = 0;
  int32_t ButtonPixelHeight = 0;
  int32_t PressedButton = 0;
  int32_t HighlightedButton = 0;
  bool ShutDown = false;
  bool DrawGrid = true;
  bool DrawHighlight = true;
  bool ShowArrowsBig = false;
  bool ShowArrowsSmall = false;
  bool DisableLeftArrow = false;
  bool DisableRightArrow = false;
  TOrqBitmapGridButtonDown OnButtonDown;
  TOrqBitmapGridArrowDown OnArrowDown;
  std::function<void()> OnMouseLeave;
  TOrqBitmapGridPaintItemEvent OnPaintItem;

private:
  bool Arrows_Shown() const { return ShowArrowsBig || ShowArrowsSmall; }
  // 16 with arrows shown, else 0.
  int32_t Arrow_Shift() const { return Arrows_Shown() ? 16 : 0; }
  // The look of a cell and its owner drawing into Canvas at R.
  void Paint_Cell(TCanvas& Canvas, int32_t Col, int32_t Row, const TRect& R);
  void Draw_Small_Arrows(TCanvas& Canvas);
  void Draw_Big_Arrows(TCanvas& Canvas, int32_t Arrow_Height);
  // The enabled cell's id under (X, Y) once the arrow column is removed, 0
  // for none; Found tells whether the point lies on an enabled cell.
  int32_t Cell_Id_At(int32_t X, int32_t Y, bool& Found) const;

  int32_t Columns = 0;
  int32_t Rows = 0;
  TPanel_Cells Cells;
  int32_t Big_Arrow_Height = 0;
  int32_t Big_Arrow_Top_Offset = 0;
  bool Left_Over = false;
  bool Right_Over = false;
  bool Left_Pressed = false;
  bool Right_Pressed = false;
};
