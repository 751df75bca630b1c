#pragma once
// A grid of picture buttons whose looks are cut from one picture sheet, or
// drawn by the owner. The sheet holds one block of pictures per look
// stacked downwards (RowNormal, RowOver, RowClicked, RowDisabled name the
// block, 1-based; 0 = no such look); the picture of id k sits at the same
// place in each block. Cells are addressed 1-based (col, row); id 0 is an
// empty cell. Owners act on PressedButton in OnMouseDown.
#include <cstdint>
#include <functional>
#include <vector>

#include "interface/GraphicControl.h"

// States a cell is painted in.
enum : int32_t {
  Cell_State_Normal = 0,
  Cell_State_Over = 1,
  Cell_State_Pressed = 2,
  Cell_State_Disabled = 3,
};

// The cells of a picture panel: an id and a disabled flag each, addressed
// 1-based (col, row); resizing clears them all.
class TPanel_Cells {
public:
  void Resize(int32_t Cols, int32_t Rows);
  int32_t Columns() const { return Cols_Count; }
  int32_t Rows() const { return Rows_Count; }
  int32_t Get_Id(int32_t Col, int32_t Row) const { return Ids.at(Index(Col, Row)); }
  void Set_Id(int32_t Col, int32_t Row, int32_t Id) { Ids.at(Index(Col, Row)) = Id; }
  bool Get_Disabled(int32_t Col, int32_t Row) const { return Disabled.at(Index(Col, Row)) != 0; }
  void Set_Disabled(int32_t Col, int32_t Row, bool Value) { Disabled.at(Index(Col, Row)) = Value ? 1 : 0; }
  // The cell (col, row) under (X, Y) of a grid of Width x Height cells;
  // false off the grid.
  bool Cell_At(int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t& Col, int32_t& Row) const;

private:
  size_t Index(int32_t Col, int32_t Row) const { return static_cast<size_t>((Col - 1) * Rows_Count + (Row - 1)); }
  int32_t Cols_Count = 0;
  int32_t Rows_Count = 0;
  std::vector<int32_t> Ids;       // column by column
  std::vector<uint8_t> Disabled;  // column by column
};

class TOrqBitmapButtonPanel : public TGraphic_Control {
public:
  using TOrqBitmapButtonPaintItemEvent =
      std::function<void(TCanvas& thisCanvas, int32_t X, int32_t Y, const TRect& Rect, int32_t State)>;

  explicit TOrqBitmapButtonPanel(QWidget* Owner = nullptr);
  ~TOrqBitmapButtonPanel() override;

  // Writing either count resizes and clears the cells.
  void SetPanelButtonWidth(int32_t Count);
  void SetPanelButtonHeight(int32_t Count);
  int32_t GetPanelButtonWidth() const { return Columns; }
  int32_t GetPanelButtonHeight() const { return Rows; }
  void Resize_Buttons(int32_t Cols, int32_t Rows_Count);

  int32_t Get_Button_Id(int32_t Col, int32_t Row) const;
  void Set_Button_Id(int32_t Col, int32_t Row, int32_t Id);
  bool Get_Button_Disabled(int32_t Col, int32_t Row) const;
  void Set_Button_Disabled(int32_t Col, int32_t Row, bool Value);

  int32_t DownButton() const { return PressedButton; }
  int32_t GetHighlightedButton() const { return HighlightedButton; }

  void Paint() override;
  void MouseDown(TMouse_Button Button, int32_t X, int32_t Y) override;
  void MouseMove(int32_t X, int32_t Y) override;
  void MouseUp(TMouse_Button Button, int32_t X, int32_t Y) override;
  void Mouse_Leave() override;

  const TBitmap* SourceBitmap = nullptr;  // the picture sheet (not owned)
  int32_t ButtonPixelWidth = 0;
  int32_t ButtonPixelHeight = 0;
  int32_t PressedButton = 0;
  int32_t RowNormal = 0;
  int32_t RowOver = 0;
  int32_t RowClicked = 0;
  int32_t RowDisabled = 0;
  bool TabbedMode = false;
  bool OwnerDrawn = false;
  bool ShutDown = false;
  std::function<void()> OnMouseLeave;
  std::function<void()> OnPaintAll;
  TOrqBitmapButtonPaintItemEvent OnPaintItem;

private:
  // Id of the enabled cell under (X, Y), 0 for none.
  int32_t Enabled_Id_At(int32_t X, int32_t Y) const;

  int32_t Columns = 0;
  int32_t Rows = 0;
  int32_t HighlightedButton = 0;
  TPanel_Cells Cells;
};
