#pragma once
// The editor's progress window: a standard dialog whose caption carries the
// message, over one progress bar (0-100). The galaxy generator reports
// through it.
#include <QDialog>

#include <string>

class QProgressBar;

namespace Map_Editor {

class TDlg_Progress : public QDialog {
public:
  explicit TDlg_Progress(QWidget* Owner = nullptr);

  void Set_Message(const std::string& Text);
  void Set_Progress(int Percent);

  QProgressBar* Bar() const { return pb_progress; }

private:
  QProgressBar* pb_progress = nullptr;
};

}  // namespace Map_Editor
