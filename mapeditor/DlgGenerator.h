#pragma once
// The generator dialog: the quadrant type and size and five map switches;
// OK writes them into the game options and builds a new galaxy into the
// global lists.
#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace Map_Editor {

class TDlg_Generator : public QDialog {
public:
  explicit TDlg_Generator(QWidget* Owner = nullptr);

  void btn_okClick();

  QComboBox* cmb_type = nullptr;
  QComboBox* cmb_size = nullptr;
  // All Warp Points Connected, No Warp Points, Warp Points Allowed
  // Anywhere, Finite Resources, No Ruins.
  std::array<QCheckBox*, 5> Switches{};
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;
};

}  // namespace Map_Editor
