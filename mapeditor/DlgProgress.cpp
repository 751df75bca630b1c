/*
 * Shows a fixed-size, centred progress window whose message is its title and whose single bar is
 * moved by the caller.
 */
#include "DlgProgress.h"

#include <QProgressBar>

#include "platform/QtBridge.h"
#include "platform/Screen.h"

namespace Map_Editor {

TDlg_Progress::TDlg_Progress(QWidget* Owner) : QDialog(Owner) {
  setObjectName("Dlg_Progress");
  setWindowTitle("Progress");
  setFixedSize(389, 69);
  pb_progress = new QProgressBar(this);
  pb_progress->setGeometry(8, 8, 373, 53);
  pb_progress->setRange(0, 100);
  pb_progress->setValue(0);
  move((Screen_Width() - width()) / 2, (Screen_Height() - height()) / 2);
}

void TDlg_Progress::Set_Message(const std::string& Text) { setWindowTitle(To_QString(Text)); }

// QProgressBar ignores a value outside its 0 to 100 range and keeps the old one.
void TDlg_Progress::Set_Progress(int Percent) { pb_progress->setValue(Percent); }

}  // namespace Map_Editor
