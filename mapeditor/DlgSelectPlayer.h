#pragma once
// The player choice of a specific starting point: players 1 to 20.
#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;

namespace Map_Editor {

class TDlg_Select_Player : public QDialog {
public:
  explicit TDlg_Select_Player(QWidget* Owner = nullptr);

  // The chosen player 1..20; -1 when none was chosen.
  int32_t Get_Player() const { return Player; }

  QListWidget* lst_players = nullptr;
  QPushButton* btn_ok = nullptr;
  QPushButton* btn_cancel = nullptr;

private:
  int32_t Player = -1;
};

}  // namespace Map_Editor
