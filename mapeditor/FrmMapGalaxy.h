#pragma once
// The editor's child window that shows the whole galaxy, one cell per
// possible system position (68 columns by 47 rows): a cell is selected by a
// click or the arrow keys, and systems are added, edited and deleted there.
#include <cstdint>

#include "MapChildWindow.h"
#include "platform/Canvas.h"

class QCheckBox;
class QPushButton;

namespace Map_Editor {

class TFrm_Map_Galaxy : public TMap_Child_Window {
public:
  static constexpr int32_t Columns = 68;
  static constexpr int32_t Rows = 47;
  static constexpr int32_t Toolbar_Height = 33;

  explicit TFrm_Map_Galaxy(QWidget* Owner = nullptr);

  // Redraws the window from the map.
  void Redraw();
  // How often it was told to, for tests.
  int32_t Redraw_Count() const { return Redraw_Calls; }
  // The first system in list order at the selected cell; 0 when none.
  uint8_t System_At_Selection() const;

  int32_t Map_Left() const { return 2; }
  int32_t Map_Top() const { return Toolbar_Height + 2; }
  int32_t Map_Width() const { return width() - 2; }
  int32_t Map_Height() const { return height() - Map_Top(); }
  int32_t Selected_Column() const { return Column; }
  int32_t Selected_Row() const { return Row; }
  // The map as last drawn.
  const TBitmap& Map_Bitmap() const { return Map; }

  void FormMouseDown(int32_t X, int32_t Y);
  // False when the key is not one of the window's.
  bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  void btn_addClick();
  void btn_editClick();
  void btn_deleteClick();

  QPushButton* btn_add = nullptr;
  QPushButton* btn_edit = nullptr;
  QPushButton* btn_delete = nullptr;
  QCheckBox* chk_sys_names = nullptr;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void Draw_Galaxy(TCanvas& Canvas, int32_t Cell_Width, int32_t Cell_Height);
  void Draw_System_Name(TCanvas& Canvas, const TRect& Area, int32_t Left, int32_t Top, int32_t Cell_Width,
                        const std::string& Name);
  // The selection changed: the system there, no sector, the other windows.
  void Selection_Changed();

  int32_t Redraw_Calls = 0;
  int32_t Column = -1;
  int32_t Row = -1;
  TBitmap Map;
};

}  // namespace Map_Editor
