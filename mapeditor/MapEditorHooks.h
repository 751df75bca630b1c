#pragma once
// What the engine asks of the editor: its message boxes, questions and the
// data-file error list become the desktop's standard boxes (through the
// platform layer), its progress reports go to the editor's progress
// window, and pictures are drawn by the interface's picture routines.
class QWidget;

namespace Map_Editor {

void Install_Map_Editor_Hooks();

// The owner of a message box: the modal dialog showing, else the main window.
QWidget* Box_Owner();

// The window that owns the progress window while a galaxy is made (the
// generator dialog, or the main window for Regenerate); the previous owner
// comes back at the end of the scope.
class TScoped_Progress_Owner {
public:
  explicit TScoped_Progress_Owner(QWidget* Owner);
  ~TScoped_Progress_Owner();
  TScoped_Progress_Owner(const TScoped_Progress_Owner&) = delete;
  TScoped_Progress_Owner& operator=(const TScoped_Progress_Owner&) = delete;

private:
  QWidget* Saved;
};

}  // namespace Map_Editor
