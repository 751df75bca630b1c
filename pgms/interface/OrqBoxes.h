#pragma once
// The small skinned input controls: a framed one-line edit, a "combo" field
// with a drop button, a value box with repeating left and right arrows, and
// a framed multi-line text with page buttons. All are black, in the medium
// font, with the kit's frame and button colours, and show cursor 998.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/EventLoop.h"

class QLineEdit;
class QPlainTextEdit;

// The kit's colours shared by these controls ($BBGGRR).
namespace Box_Colours {
constexpr TColour Frame = 0xC77E64;          // frame light
constexpr TColour Disabled = 0x2D2D2D;       // disabled frame and button outline
constexpr TColour Disabled_Text = 0x606060;
constexpr TColour Button_Normal = 0xC27B61;
constexpr TColour Button_Over = 0xDC8A6C;
constexpr TColour Button_Pressed = 0xFF9F7D;
}  // namespace Box_Colours

// True when (X, Y) lies in R with its right and bottom edges counted in.
bool Point_In_Rect_Inclusive(const TRect& R, int32_t X, int32_t Y);

class TOrqEditBox : public QWidget {
public:
  explicit TOrqEditBox(QWidget* Owner = nullptr);
  ~TOrqEditBox() override;

  std::string GetText() const;
  // Puts the caret after the last character.
  void SetText(const std::string& Text);
  char GetPasswordChar() const { return Password_Char; }
  // 0 shows the text; any other character hides it.
  void SetPasswordChar(char Value);

  QLineEdit* Edit() const { return Edit_Control; }

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  QLineEdit* Edit_Control;
  char Password_Char = 0;
};

class TOrqComboBox : public QWidget {
public:
  explicit TOrqComboBox(QWidget* Owner = nullptr);
  ~TOrqComboBox() override;

  std::string Get_Text() const;
  void Set_Text(const std::string& Text);  // also repaints
  void Set_Edit_Visible(bool Visible);
  bool Edit_Visible() const;

  // The click on the control (the owner offers its choice here).
  std::function<void(TOrqComboBox* Sender)> On_Click;

  TOrqEditBox* Edit_Box() const { return Edit; }
  TRect Get_Button_Rect() const { return Button_Rect; }
  bool Is_Over() const { return Over; }
  bool Is_Pressed() const { return Pressed; }

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  void Layout();
  TOrqEditBox* Edit;
  bool Over = false;
  bool Pressed = false;
  TRect Button_Rect;
};

class TOrqArrowsBox : public QWidget {
public:
  // Sender, left arrow pressed, right arrow pressed.
  using TArrow_Event = std::function<void(TOrqArrowsBox* Sender, bool Left, bool Right)>;

  explicit TOrqArrowsBox(QWidget* Owner = nullptr);
  ~TOrqArrowsBox() override;

  std::string Get_Text() const { return Text; }
  // Stores the text and takes the arrows' places from the current size.
  void Set_Text(const std::string& Value);

  TArrow_Event On_Arrow;

  // Arrow 1 is the left one, 2 the right one.
  TRect Get_Arrow_Rect(int32_t Arrow) const { return Arrow_Rect[Arrow - 1]; }
  bool Is_Over(int32_t Arrow) const { return Over[Arrow - 1]; }
  bool Is_Pressed(int32_t Arrow) const { return Pressed[Arrow - 1]; }
  bool Repeating() const { return Repeat_Timer.Enabled(); }
  // One tick of the repeat timer.
  void Repeat_Tick();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

private:
  std::string Text;
  bool Over[2] = {false, false};
  bool Pressed[2] = {false, false};
  TRect Arrow_Rect[2];
  TTimer Repeat_Timer;
};

class TOrqMemoBox : public QWidget {
public:
  explicit TOrqMemoBox(QWidget* Owner = nullptr);
  ~TOrqMemoBox() override;

  std::string GetText() const;
  void SetText(const std::string& Text);
  const TFont& GetFont() const { return Memo_Font; }
  // The text's font and colour.
  void Set_Font(const TFont& Font);

  bool Get_Show_Border() const { return Show_Border; }
  void Set_Show_Border(bool Value);
  // Buttons and their place take effect at the next resize.
  bool Get_Show_Buttons() const { return Show_Buttons; }
  void Set_Show_Buttons(bool Value) { Show_Buttons = Value; }
  bool Get_Buttons_At_Bottom() const { return Buttons_At_Bottom; }
  void Set_Buttons_At_Bottom(bool Value) { Buttons_At_Bottom = Value; }
  bool Get_Read_Only() const;
  void Set_Read_Only(bool Value);

  QPlainTextEdit* Memo() const { return Memo_Control; }
  TRect Get_Up_Rect() const { return Up_Rect; }
  TRect Get_Down_Rect() const { return Down_Rect; }

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

private:
  void Layout();
  QPlainTextEdit* Memo_Control;
  TFont Memo_Font;
  TRect Up_Rect;
  TRect Down_Rect;
  bool Over_Up = false;
  bool Pressed_Up = false;
  bool Over_Down = false;
  bool Pressed_Down = false;
  bool Show_Border = true;
  bool Show_Buttons = false;
  bool Buttons_At_Bottom = false;
};
