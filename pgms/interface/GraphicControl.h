#pragma once
// The base of the interface's windowless controls (text buttons, header
// bar, picture panels): a child widget without focus that paints itself
// into an off-screen picture and shows that picture, with the mouse
// operations and events such a control offers its owner.
//
// Paint draws the whole control and then Present()s its picture; the
// window system's own repaints call Paint too. Mouse operations run the
// owner's events first (the "inherited" part of a control's handler) when
// the control calls the base version. A click (OnClick) is a left press
// and release both on the control, reported before MouseUp. The mouse
// leaving the control is reported once, also while a button is held.
#include <QWidget>

#include <cstdint>
#include <functional>

#include "platform/Canvas.h"

enum class TMouse_Button { Left, Right, Middle };

class TGraphic_Control : public QWidget {
public:
  // 105 x 105 pixels on Owner (its parent).
  explicit TGraphic_Control(QWidget* Owner = nullptr);
  ~TGraphic_Control() override;

  std::function<void(TMouse_Button Button, int32_t X, int32_t Y)> OnMouseDown;
  std::function<void(int32_t X, int32_t Y)> OnMouseMove;
  std::function<void(TMouse_Button Button, int32_t X, int32_t Y)> OnMouseUp;
  std::function<void()> OnClick;

  // Draws the whole control.
  virtual void Paint() {}

  // What the control shows on screen (its last presented picture).
  const TBitmap& Shown_Picture() const { return Shown; }

  // The mouse operations, also for owners and tests that drive a control.
  virtual void MouseDown(TMouse_Button Button, int32_t X, int32_t Y);
  virtual void MouseMove(int32_t X, int32_t Y);
  virtual void MouseUp(TMouse_Button Button, int32_t X, int32_t Y);
  // The mouse left the control.
  virtual void Mouse_Leave() {}

protected:
  bool Has_Parent() const { return parentWidget() != nullptr; }
  // Not hidden by its owner (shown on screen or not).
  bool Visible() const {
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
  }
  // Shows Picture (the control's size) as the control's face.
  void Present(const TBitmap& Picture);

  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

private:
  TBitmap Shown;
  bool In_Paint_Event = false;
  bool Left_Pressed = false;
  bool Mouse_Gone = false;  // left while a button was held: no second leave
};
