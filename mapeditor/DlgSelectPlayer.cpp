/*
 * Offers twenty player numbers in a modal list and keeps the choice for the caller to read after
 * the dialog closes.
 */
#include "DlgSelectPlayer.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/Screen.h"

namespace Map_Editor {

TDlg_Select_Player::TDlg_Select_Player(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Select_Player");
  setWindowTitle("Select Player");
  setFixedSize(214, 375);
  move((Screen_Width() - width()) / 2, (Screen_Height() - height()) / 2);
  lst_players = new QListWidget(this);
  lst_players->setGeometry(8, 8, 198, 326);
  lst_players->setStyleSheet("QListWidget { background: black; color: white; }");
  for (int N = 1; N <= 20; ++N) lst_players->addItem(QString::number(N));
  // Preselected so that pressing OK at once gives player 1.
  lst_players->setCurrentRow(0);
  btn_ok = new QPushButton("&OK", this);
  btn_ok->setGeometry(24, 342, 75, 25);
  btn_ok->setDefault(true);
  btn_cancel = new QPushButton("Cancel", this);
  btn_cancel->setGeometry(115, 342, 75, 25);
  connect(btn_ok, &QPushButton::clicked, this, [this] {
    // Rows count from 0, so row 19 is player 20. Cancel skips this and leaves Player at -1.
    Player = lst_players->currentRow() + 1;
    accept();
  });
  connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace Map_Editor
