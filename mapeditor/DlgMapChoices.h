#pragma once
// The two choices the object list asks for: the kind of stellar object to
// add, and an object's picture (a sector type) among those of its kind.
#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;

namespace Map_Editor {

class TDlg_Map_Type : public QDialog {
public:
  explicit TDlg_Map_Type(QWidget* Owner = nullptr);
  // 1 Planet, 2 Asteroids, 3 Storm, 4 Star, 5 Warp Point, 6 Destroyed
  // Star; -1 when none was chosen.
  int32_t Get_Kind() const { return Kind; }

  QListWidget* lst_types = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;

private:
  int32_t Kind = -1;
};

class TDlg_Map_Picture : public QDialog {
public:
  explicit TDlg_Map_Picture(QWidget* Owner = nullptr);
  // Every sector type of the kind whose planet details pass each filter
  // that is set (surface and atmosphere and size above 0).
  void Fill(int32_t Kind, int32_t Surface, int32_t Size, int32_t Atmosphere);
  // The chosen sector type; -1 when none.
  int32_t Get_Picture() const { return Picture; }

  QListWidget* lst_pictures = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;

private:
  int32_t Picture = -1;
};

}  // namespace Map_Editor
