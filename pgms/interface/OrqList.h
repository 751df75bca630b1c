#pragma once
// The skinned list: a framed box holding a one-column owner-drawn grid for
// the rows and, to its right, a skinned scroll bar of two arrow buttons and
// a painted track. The list draws no row and keeps no item: its owner draws
// each row through the grid's cell event, keeps the items and tells the
// list how many there are. Rows are the grid's 0-based row indexes.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "interface/SkinnedDrawGrid.h"
#include "platform/Canvas.h"
#include "platform/EventLoop.h"

// Where a push button's sound names are looked up.
enum class TSoundType { stAppResource, stDLLResource, stFile };

enum TTimeBtnState : uint32_t { tbFocusRect = 1u << 0, tbAllowTimer = 1u << 1 };

// A push button whose four looks (normal, mouse over, pushed, disabled) are
// cells of one picture sheet; with tbAllowTimer a held button repeats its
// mouse-down.
class TSpecialButton : public QWidget {
public:
  explicit TSpecialButton(QWidget* Parent = nullptr);
  ~TSpecialButton() override;

  const TBitmap* SourceBitmap = nullptr;  // not owned
  int32_t SourceBitmapPictureWidth = 0;   // pictures per row of the sheet
  int32_t SourceBitmapPicPixelWidth = 0;
  int32_t SourceBitmapPicPixelHeight = 0;
  int32_t PicNormal = -1;
  int32_t PicHiLight = -1;
  int32_t PicPushed = -1;
  int32_t PicDisabled = -1;
  std::string SndOver;
  std::string SndPush;
  TSoundType SoundType = TSoundType::stAppResource;
  int32_t DLLInst = 0;
  uint32_t TimeBtnState = 0;
  uint32_t InitialRepeatPause = 100;
  uint32_t RepeatPause = 100;

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnClick;

  // The picture index the button shows now.
  int32_t Current_Picture() const;
  bool Over() const { return Is_Over; }
  bool Pushed() const { return Is_Pushed; }
  // Null until the first press.
  const TTimer* Repeat_Timer() const { return Timer.get(); }

  // Plays a sound asynchronously; an empty name plays nothing.
  void Play_Button_Sound(const std::string& Name);

  // What a press and the timer do (also reached from the Qt events).
  void Mouse_Down(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y);
  void Mouse_Up(TMouse_Button Button, TShiftState Shift, int32_t X, int32_t Y);
  void Timer_Expired();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

private:
  bool Is_Over = false;
  bool Is_Pushed = false;
  bool Holding_Mouse = false;  // a button went down here and is not yet up
  std::unique_ptr<TTimer> Timer;
};

// The object a list drags: always the "select.cur" cursor.
class TOrqDragObject {
public:
  int32_t GetDragCursor(bool Accepted, int32_t X, int32_t Y) const;
};

// The cursors the lists show.
constexpr int32_t Cursor_Normal = 998;
constexpr int32_t Cursor_Drag = 999;

// A plain painted area with its own backing image.
class TOrqPaintBox : public QWidget {
public:
  explicit TOrqPaintBox(QWidget* Parent = nullptr);
  TCanvas& Canvas() { return Backing_Image.Canvas(); }
  TBitmap& Backing() { return Backing_Image; }
  // What is drawn on the canvas asks for its own paint, except while the box
  // paints: a paint asked for from within a paint would follow it for as
  // long as the box shows.
  bool Is_Painting() const { return Painting; }
  TNotifyEvent OnPaint;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;

private:
  TBitmap Backing_Image;
  bool Painting = false;
};

using TOrqDropEvent = std::function<void(int32_t Row)>;
using TMouseWheelEvent =
    std::function<void(QObject* Sender, TShiftState Shift, int32_t WheelDelta, TPoint MousePos, bool& Handled)>;

class TOrqList : public QWidget {
public:
  explicit TOrqList(QWidget* Owner = nullptr);
  ~TOrqList() override;

  virtual void Arrange_Parts(int32_t Width, int32_t Height);

  void Set_On_Draw_Cell(TDrawCellEvent Event);
  void Set_On_Click(TNotifyEvent Event);
  void Set_On_Mouse_Down(TMouseEvent Event);
  void Set_On_Mouse_Move(TMouseMoveEvent Event);
  void Set_On_Drop(TOrqDropEvent Event) { On_Drop = std::move(Event); }
  TCanvas& Get_Canvas();
  void Set_Row_Height(int32_t Height);
  int32_t Get_Row_Height() const;
  void Set_Row_Height_At(int32_t Row, int32_t Height);
  // The owner's item count; the grid gets as many rows.
  void Set_Count(int32_t N);
  void Set_Count_Reset(int32_t N);  // and back to the top, repainted
  void Set_Count_Keep(int32_t N);   // repainted, the top row kept
  int32_t Get_Row_Count() const;
  int32_t Get_Top_Row() const;
  void Set_Top_Row(int32_t Row);
  int32_t Get_Visible_Rows() const;
  // The one whole-row rule of the lists: trims the list's bottom to a whole
  // number of default-height rows within the room its owner gave it, so that
  // its last visible row is not cut; its top and width stay. Owners call it
  // when the list is built and again at each refresh; a list resized since
  // the last fit is fitted within its new height.
  void Fit_To_Whole_Rows();
  // Whether row Row (from 0) shows whole: in a fitted list, rows of their
  // own height may end below the list, and the one cut there is left blank
  // and takes no click. The top row counts as whole even when it is taller
  // than the list; in a list never fitted every row does.
  bool Row_Shown_Whole(int32_t Row) const;
  int32_t Get_Selected_Row() const;
  int32_t Get_Row_Over() const;
  // Row under a point of the grid; -1 none.
  int32_t Row_At(int32_t X, int32_t Y) const;
  int32_t Get_Grid_Width() const;
  void Scroll_To_Top();
  void Scroll_To_Bottom();
  void Repaint_List();
  void Track_Changed();
  void Set_No_Scroll_Bar(bool Value);
  void Set_No_Border(bool Value);
  bool Get_List_Enabled() const { return List_Enabled; }
  void Set_List_Enabled(bool Value);
  // Drags from this list at once, with the drag object's cursor.
  void Start_Drag();
  // One row per wheel message; also called by owners to forward a step.
  void Mouse_Wheel(QObject* Sender, TShiftState Shift, int32_t WheelDelta, TPoint MousePos, bool& Handled);

  TSpecialDrawGrid* Grid() const { return The_Grid; }
  TSpecialButton* Up_Arrow() const { return Up; }
  TSpecialButton* Down_Arrow() const { return Down; }
  TOrqPaintBox* Track() const { return The_Track; }
  int32_t Item_Count() const { return Items; }
  bool No_Scroll_Bar() const { return Without_Scroll_Bar; }
  bool No_Border() const { return Without_Border; }

  TColour Frame_Colour = 0xC77E64;
  TOrqDropEvent On_Drop;
  // Called with the list when the mouse leaves it.
  TNotifyEvent On_Mouse_Leave;
  TMouseWheelEvent OnMouseWheel;

  // Draws the frame into the list's own image and the track.
  void Paint();
  void Paint_Track();
  TBitmap& Backing() { return Backing_Image; }

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;

private:
  void Grid_Top_Left_Changed(QObject* Sender);
  void Grid_Drag_Over(QObject* Sender, QObject* Source, int32_t X, int32_t Y, bool& Accept);
  void Grid_Drag_Drop(QObject* Sender, QObject* Source, int32_t X, int32_t Y);
  void Up_Arrow_Click();
  void Down_Arrow_Click();
  void Scroll_To_Track_Pos(int32_t Y);
  // Possible top rows beyond the first: rows less the visible ones.
  int32_t Last_Top_Row() const;
  // The grid's width in a list Width wide.
  int32_t Grid_Width_For(int32_t Width) const;

  TSpecialDrawGrid* The_Grid = nullptr;
  TSpecialButton* Up = nullptr;
  TSpecialButton* Down = nullptr;
  TOrqPaintBox* The_Track = nullptr;
  bool Without_Scroll_Bar = false;
  bool Without_Border = false;
  int32_t Items = 50;
  bool List_Enabled = true;
  // The height the owner gave the list, and the height the last fit left
  // (-1: never fitted); a list whose height differs from the latter was
  // resized since.
  int32_t List_Room = 0;
  int32_t Fitted_Height = -1;
  std::unique_ptr<TOrqDragObject> Drag_Object;
  TBitmap Backing_Image;
  bool Painting = false;
};
