#pragma once
// The owner-drawn grid inside every skinned list.
//
// It behaves as a plain draw grid (cells drawn by an event, fixed rows and
// columns, row and column sizes, a current cell with its anchor, keyboard
// navigation, a top-left cell) with the changes lists whose rows react to
// the mouse pointer need: the current cell follows the mouse, the row under
// the mouse (or under a dragged object) is tracked, a click never takes the
// focus and moving the current cell never scrolls. There is no cell editor,
// no moving of rows or columns and no auto-scroll while selecting; sizing
// with the mouse only enters its state, nothing applies a new size.
//
// The grid draws into its own backing image (Canvas); the paint event asks
// the owner to draw each visible cell there and copies the image to the
// screen.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Exception.h"
#include "platform/Canvas.h"
#include "platform/DragManager.h"

class EInvalidGridOperation : public Exception {
public:
  using Exception::Exception;
};

// What a cell is when it is drawn; there is no mouse-over flag: owners
// compare the row with CurrentRowOver.
struct TOrqListGridDrawState {
  bool Selected = false;
  bool Focused = false;
  bool Fixed = false;
};

using TGridOptions = uint32_t;
enum : TGridOptions {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goColSizing = 1u << 7,
  goRowMoving = 1u << 8,
  goColMoving = 1u << 9,
  goEditing = 1u << 10,
  goTabs = 1u << 11,
  goRowSelect = 1u << 12,
  goAlwaysShowEditor = 1u << 13,
  goThumbTracking = 1u << 14,
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

struct TShiftState {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
  bool Left = false;
  bool Right = false;
  bool Middle = false;
  bool Double = false;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TBorderStyle { bsNone, bsSingle };

struct TGridCoord {
  int32_t X = 0;
  int32_t Y = 0;
};

// A block of cells, corners included.
struct TGridRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TDrawCellEvent =
    std::function<void(QObject* Sender, int32_t Col, int32_t Row, const TRect& Rect, TOrqListGridDrawState State)>;
using TSelectCellEvent = std::function<void(QObject* Sender, int32_t Col, int32_t Row, bool& CanSelect)>;
using TMouseEvent =
    std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TDragOverEvent = std::function<void(QObject* Sender, QObject* Source, int32_t X, int32_t Y, bool& Accept)>;
using TDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int32_t X, int32_t Y)>;
// Key codes are Qt's.
using TKeyEvent = std::function<void(QObject* Sender, int32_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(QObject* Sender, char& Key)>;

class TSpecialCustomGrid : public QWidget, public TDrag_Target {
public:
  enum class TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing };

  explicit TSpecialCustomGrid(QWidget* Parent = nullptr);
  ~TSpecialCustomGrid() override;

  // --- drawn by the owner -------------------------------------------------
  virtual void DrawCell(int32_t Col, int32_t Row, const TRect& Rect, TOrqListGridDrawState State) = 0;
  virtual bool SelectCell(int32_t Col, int32_t Row);

  // --- size and look ------------------------------------------------------
  int32_t ColCount() const { return Col_Count; }
  void Set_ColCount(int32_t Value);
  int32_t RowCount() const { return Row_Count; }
  void Set_RowCount(int32_t Value);
  int32_t FixedCols() const { return Fixed_Cols; }
  void Set_FixedCols(int32_t Value);
  int32_t FixedRows() const { return Fixed_Rows; }
  void Set_FixedRows(int32_t Value);
  int32_t DefaultColWidth() const { return Default_Col_Width; }
  // Also gives every column that width.
  void Set_DefaultColWidth(int32_t Value);
  int32_t DefaultRowHeight() const { return Default_Row_Height; }
  // Also gives every row that height.
  void Set_DefaultRowHeight(int32_t Value);
  int32_t ColWidths(int32_t Col) const;
  void Set_ColWidths(int32_t Col, int32_t Width);
  int32_t RowHeights(int32_t Row) const;
  void Set_RowHeights(int32_t Row, int32_t Height);
  int32_t GridLineWidth() const { return Grid_Line_Width; }
  void Set_GridLineWidth(int32_t Value);
  TGridOptions Options() const { return Grid_Options; }
  void Set_Options(TGridOptions Value);
  TScrollStyle ScrollBars() const { return Scroll_Bars; }
  void Set_ScrollBars(TScrollStyle Value) { Scroll_Bars = Value; }
  TBorderStyle BorderStyle() const { return Border_Style; }
  void Set_BorderStyle(TBorderStyle Value);
  TColour Color() const { return Grid_Colour; }
  void Set_Color(TColour Value);
  TColour FixedColor() const { return Fixed_Colour; }
  void Set_FixedColor(TColour Value);
  bool DefaultDrawing() const { return Default_Drawing; }
  void Set_DefaultDrawing(bool Value) { Default_Drawing = Value; }
  bool TabStop() const { return Tab_Stop; }
  void Set_TabStop(bool Value);
  bool HighlightRowMouseOver() const { return Highlight_Row_Mouse_Over; }
  void Set_HighlightRowMouseOver(bool Value) { Highlight_Row_Mouse_Over = Value; }
  // Row under the mouse or under a dragged object; -1 none.
  int32_t CurrentRowOver() const { return Current_Row_Over; }
  // Row under the mouse when a button went down; -1 after the release.
  int32_t CurrentClickedRow() const { return Current_Clicked_Row; }

  // --- current cell, selection and view -----------------------------------
  int32_t Col() const { return Current.X; }
  void Set_Col(int32_t Value);
  int32_t Row() const { return Current.Y; }
  void Set_Row(int32_t Value);
  TGridRect Selection() const;
  int32_t TopRow() const { return Top_Left.Y; }
  void Set_TopRow(int32_t Value);
  int32_t LeftCol() const { return Top_Left.X; }
  void Set_LeftCol(int32_t Value);
  // Fully visible scrolling rows from the top row (at least 1).
  int32_t VisibleRowCount() const;
  int32_t VisibleColCount() const;
  TGridState GridState() const { return State; }

  // Column and row of a point; -1 for either outside the cells.
  void MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const;
  TGridCoord MouseCoord(int32_t X, int32_t Y) const;
  // Where a cell is drawn; empty when it is out of view.
  TRect CellRect(int32_t Col, int32_t Row) const;

  TCanvas& Canvas() { return Backing_Image.Canvas(); }
  TBitmap& Backing() { return Backing_Image; }
  void Repaint();
  void InvalidateRow(int32_t Row);
  void InvalidateCell(int32_t Col, int32_t Row);
  // Draws every visible cell into the backing image now.
  void Paint_Cells();

  // --- dragged objects (the drag manager's side) --------------------------
  bool Drag_Over(QWidget* Source, const QPoint& Pos) override;
  void Drag_Drop(QWidget* Source, const QPoint& Pos) override;
  void Drag_Leave(QWidget* Source) override;

protected:
  // What the published events hang on.
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void TopLeftChanged() {}
  virtual void Do_Mouse_Down(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void Do_Mouse_Move(TShiftState Shift, int32_t X, int32_t Y);
  virtual void Do_Mouse_Up(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual bool Do_Drag_Over(QObject* Source, int32_t X, int32_t Y);
  virtual void Do_Drag_Drop(QObject* Source, int32_t X, int32_t Y);
  virtual void Do_Key_Down(int32_t& Key, TShiftState Shift);
  virtual void Do_Key_Press(char& Key);
  virtual void Do_Key_Up(int32_t& Key, TShiftState Shift);
  virtual void Do_Enter() {}
  virtual void Do_Exit() {}

  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void Mouse_Down(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y, bool Double);
  void Track_Row_Over(int32_t X, int32_t Y);
  void Move_Current(int32_t ACol, int32_t ARow, bool Move_Anchor);
  void Move_Anchor(int32_t ACol, int32_t ARow);
  void Move_Top_Left(int32_t ALeft, int32_t ATop);
  void Clamp_After_Resize();
  void Invalidate_Selection(const TGridRect& Area);
  void Invalidate_Rect(const TRect& R);
  int32_t Border() const { return Border_Style == TBorderStyle::bsSingle ? 1 : 0; }
  int32_t Horz_Line() const;
  int32_t Vert_Line() const;
  // Offset of a row's top (or a column's left) in the client area; -1 when
  // out of view.
  int32_t Row_Offset(int32_t ARow) const;
  int32_t Col_Offset(int32_t ACol) const;
  int32_t Visible_Count(bool Rows) const;
  int32_t Axis_At(bool Rows, int32_t Pos) const;
  bool Sizing_Edge(int32_t X, int32_t Y, bool& Rows) const;
  static TShiftState Shift_Of(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

  int32_t Col_Count = 5;
  int32_t Row_Count = 5;
  int32_t Fixed_Cols = 1;
  int32_t Fixed_Rows = 1;
  int32_t Default_Col_Width = 64;
  int32_t Default_Row_Height = 24;
  std::vector<int32_t> Col_Widths;
  std::vector<int32_t> Row_Heights;
  int32_t Grid_Line_Width = 1;
  TGridOptions Grid_Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TScrollStyle Scroll_Bars = TScrollStyle::ssBoth;
  TBorderStyle Border_Style = TBorderStyle::bsSingle;
  TColour Grid_Colour = Colours::White;
  TColour Fixed_Colour = 0xC0C0C0;
  bool Default_Drawing = true;
  bool Tab_Stop = true;
  bool Highlight_Row_Mouse_Over = false;
  int32_t Current_Row_Over = -1;
  int32_t Current_Clicked_Row = -1;
  TGridCoord Current{1, 1};
  TGridCoord Anchor{1, 1};
  TGridCoord Top_Left{1, 1};
  TGridState State = TGridState::gsNormal;
  TBitmap Backing_Image;
  bool Painting = false;
};

// The grid with its events published.
class TSpecialDrawGrid : public TSpecialCustomGrid {
public:
  explicit TSpecialDrawGrid(QWidget* Parent = nullptr) : TSpecialCustomGrid(Parent) {}

  void DrawCell(int32_t Col, int32_t Row, const TRect& Rect, TOrqListGridDrawState State) override;
  bool SelectCell(int32_t Col, int32_t Row) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  void Click() override;
  void DblClick() override;
  void TopLeftChanged() override;
  void Do_Mouse_Down(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void Do_Mouse_Move(TShiftState Shift, int32_t X, int32_t Y) override;
  void Do_Mouse_Up(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  bool Do_Drag_Over(QObject* Source, int32_t X, int32_t Y) override;
  void Do_Drag_Drop(QObject* Source, int32_t X, int32_t Y) override;
  void Do_Key_Down(int32_t& Key, TShiftState Shift) override;
  void Do_Key_Press(char& Key) override;
  void Do_Key_Up(int32_t& Key, TShiftState Shift) override;
  void Do_Enter() override;
  void Do_Exit() override;
};
