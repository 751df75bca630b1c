#pragma once
// A grid of text buttons (columns x rows) in the skin's blue tones: the
// command column of full-size dialogs, the buttons at the foot of small
// dialogs, page tabs, and columns of check boxes. Each button has an id; a
// left press on an enabled button reports it through OnButtonClicked (on
// the press, not the release). Buttons are addressed 1-based (col, row);
// the accessors do not check their indexes. No setter repaints.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "interface/GraphicControl.h"

// Button colours by state ($BBGGRR).
namespace Text_Button_Colours {
constexpr TColour Normal = 0xC27B61;
constexpr TColour Over = 0xDC8A6C;
constexpr TColour Pressed = 0xFF9F7D;
constexpr TColour Disabled = 0x2D2D2D;
}  // namespace Text_Button_Colours

class TOrqTextButtons : public TGraphic_Control {
public:
  using TOrqTextButtonsButtonClicked = std::function<void(int32_t PressedButton)>;

  explicit TOrqTextButtons(QWidget* Owner = nullptr);
  ~TOrqTextButtons() override;

  // Writing either count resizes and wipes all button data: set both
  // counts first, then fill.
  void SetPanelButtonWidth(int32_t Count);
  void SetPanelButtonHeight(int32_t Count);
  int32_t GetPanelButtonWidth() const { return Columns; }
  int32_t GetPanelButtonHeight() const { return Rows; }
  // All per-button data to cols x rows, reset; nothing more when either
  // count is 0 or less.
  void Resize_Buttons(int32_t Cols, int32_t Rows_Count);

  void Set_Button_Id(int32_t Col, int32_t Row, int32_t Id);
  int32_t Get_Button_Id(int32_t Col, int32_t Row) const;
  void Set_Button_Caption(int32_t Col, int32_t Row, const std::string& Text);
  std::string Get_Button_Caption(int32_t Col, int32_t Row) const;
  void Set_Button_Disabled(int32_t Col, int32_t Row, bool Value);
  bool Get_Button_Disabled(int32_t Col, int32_t Row) const;
  void Set_Button_Check(int32_t Col, int32_t Row, bool Value);
  void Set_Button_Down(int32_t Col, int32_t Row, bool Value);
  bool Get_Button_Down(int32_t Col, int32_t Row) const;
  void Set_Button_Tab(int32_t Col, int32_t Row, bool Value);

  void Paint() override;
  void MouseDown(TMouse_Button Button, int32_t X, int32_t Y) override;
  void MouseMove(int32_t X, int32_t Y) override;
  void MouseUp(TMouse_Button Button, int32_t X, int32_t Y) override;
  void Mouse_Leave() override;

  int32_t ButtonPixelWidth = 0;
  int32_t ButtonPixelHeight = 0;
  int32_t PressedButton = 0;  // id of the pressed button, 0 none
  // The pressed button stays pressed after the release and when the mouse
  // leaves.
  bool TabbedMode = false;
  bool ShutDown = false;  // neither paints nor reacts to the mouse
  TOrqTextButtonsButtonClicked OnButtonClicked;

  int32_t HighlightedButton = 0;  // id of the enabled button under the mouse
  int32_t SelectedTab = 0;
  int32_t BottomGap = 0;  // pixels taken off the bottom of every button
  bool BlackBackground = true;
  // Without the black background: the picture behind the control, read at
  // the control's own position (not owned).
  TCanvas* BackgroundCanvas = nullptr;

private:
  struct TButton {
    int32_t Id = 0;
    bool Disabled = false;
    std::string Caption;
    bool Check = false;
    bool Down = false;
    bool Tab = false;
  };
  TButton& At(int32_t Col, int32_t Row);
  const TButton& At(int32_t Col, int32_t Row) const;
  // The enabled button under (X, Y), else null.
  const TButton* Enabled_Button_At(int32_t X, int32_t Y) const;

  int32_t Columns = 0;
  int32_t Rows = 0;
  std::vector<TButton> Buttons;  // column by column
};
