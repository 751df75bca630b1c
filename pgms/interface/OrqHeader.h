#pragma once
// The column header bar above multi-column lists: captions with pixel
// widths, framed and divided in the frame colour; the column under the
// mouse lights up and a pressed column's id is held in PressedButton while
// the owner's OnClick and OnMouseUp run. A Mark 1..5 colours a caption and
// shows a kind icon after it (the sort level of the selection lists).
// Columns are addressed 1-based; no setter repaints.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interface/GraphicControl.h"

class TOrqHeader : public TGraphic_Control {
public:
  explicit TOrqHeader(QWidget* Owner = nullptr);
  ~TOrqHeader() override;

  // Writing the count resizes and wipes all column data.
  void SetPanelButtonWidth(int32_t Count);
  int32_t GetPanelButtonWidth() const { return static_cast<int32_t>(Columns.size()); }
  void Resize_Columns(int32_t Count);

  void Set_Column(int32_t Index, int32_t Id, const std::string& Caption, int32_t Width, int32_t Mark);
  int32_t Get_Column_Width(int32_t Index) const;
  int32_t Get_Column_Id(int32_t Index) const;
  const std::string& Get_Column_Caption(int32_t Index) const;
  // The enabled column under X (1-based), 0 for none.
  int32_t Column_At(int32_t X) const;

  void Paint() override;
  void MouseDown(TMouse_Button Button, int32_t X, int32_t Y) override;
  void MouseMove(int32_t X, int32_t Y) override;
  void MouseUp(TMouse_Button Button, int32_t X, int32_t Y) override;
  void Mouse_Leave() override;

  int32_t PressedButton = 0;
  int32_t RowDisabled = 0;  // above 0: disabled columns are drawn grey
  bool TabbedMode = false;
  bool CanBeClicked = true;  // off: never the over or pressed look
  bool ShutDown = false;
  bool ShowBottomBorder = true;
  bool ShowTopBorder = true;
  int32_t Indent = 4;  // from a column's left edge to its caption
  std::function<void()> OnPaintAll;  // after every paint

  int32_t HighlightedButton = 0;

private:
  struct TColumn {
    int32_t Id = 0;
    int32_t Width = 0;
    std::string Caption;
    bool Disabled = false;
    int32_t Mark = 0;
  };
  std::vector<TColumn> Columns;
};
