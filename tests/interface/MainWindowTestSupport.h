#pragma once
// Helpers of the tests that start the whole program: how much of a screen
// area is drawn, and a watch that looks at the main window once it shows a
// game and then closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "interface/FrmTactical.h"
#include "platform/Canvas.h"
#include "setup/DlgStartMenu.h"

namespace Ui_Test {

// Pixels of a rectangle of the image that are not black (every second
// pixel of every second row).
inline int32_t Lit_Pixels(const TBitmap& Image, const TRect& R) {
  int32_t Lit = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; Y += 2)
    for (int32_t X = R.Left; X < R.Right; X += 2)
      if (Image.Canvas().Get_Pixel(X, Y) != Colours::Black) ++Lit;
  return Lit;
}

// Runs Run (which starts the program and gives its exit code) while a
// timer waits for the main window to show a game; then Look sees the
// window and the window is closed, which ends the program's message loop.
// A start that never shows a game fails the test after three minutes;
// from then on every window that waits for an answer is closed until the
// program ends, instead of leaving its loop running. True when Look ran.
inline bool Look_When_Game_Shows(const std::function<int32_t()>& Run,
                                 const std::function<void(TFrm_Tactical& Main)>& Look, int32_t& Exit_Code) {
  bool Looked = false;
  bool Gave_Up = false;
  QTimer Watch;
  QElapsedTimer Waited;
  Waited.start();
  QObject::connect(&Watch, &QTimer::timeout, [&] {
    if (Looked) return;
    if (!Gave_Up && Waited.elapsed() > 180000) {
      Gave_Up = true;
      ADD_FAILURE() << "no game was shown within three minutes";
    }
    if (Gave_Up) {
      // Closing one window may lead to the next (the start menu again).
      if (QWidget* Modal = QApplication::activeModalWidget()) {
        Modal->close();
      } else if (Frm_Tactical && Frm_Tactical->isVisible()) {
        Frm_Tactical->Close_Without_Asking();
      } else {
        QCoreApplication::quit();
      }
      return;
    }
    if (!Frm_Tactical || !Frm_Tactical->isVisible() || !Frm_Tactical->Has_Game()) return;
    // The program pumps messages while it opens a game: look only from its
    // own message loop, not from a pump inside the work or a window's loop.
    if (QThread::currentThread()->loopLevel() == 0 || QApplication::activeModalWidget()) return;
    // The start menu's loop is not the program's own either: while it
    // opens a game (between a window it closes and the next it shows)
    // no window is modal, yet the menu's work is not done.
    const QWidgetList Widgets = QApplication::allWidgets();
    if (std::any_of(Widgets.begin(), Widgets.end(),
                    [](QWidget* W) { return dynamic_cast<TDlg_Start_Menu*>(W) != nullptr; }))
      return;
    Looked = true;
    Frm_Tactical->repaint();
    Look(*Frm_Tactical);
    Frm_Tactical->Close_Without_Asking();
  });
  Watch.start(20);
  Exit_Code = Run();
  return Looked;
}

}  // namespace Ui_Test
