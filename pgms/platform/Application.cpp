/*
 * Turns exceptions that leave a Qt event handler into reports, sent through one replaceable
 * function slot that falls back to a modal box, and passes the primary screen's size on to the
 * screen settings.
 */
#include "platform/Application.h"

#include <QMessageBox>
#include <QScreen>

#include <exception>

#include "platform/QtBridge.h"
#include "platform/Screen.h"

namespace {

// Built at first use, so a reporter can be set before any TApplication exists.
TException_Reporter& Reporter() {
  static TException_Reporter The_Reporter;
  return The_Reporter;
}

// A report that fails in turn must not take the program down.
void Report_Quietly(const std::string& Message) {
  try {
    Report_Exception(Message);
  } catch (...) {
  }
}

}  // namespace

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& Error) {
    Report_Quietly(Error.what());
  } catch (...) {
    Report_Quietly("Unknown error");
  }
  return false;
}

void Report_Exception(const std::string& Message) {
  std::string Shown = Message;
  // The empty test comes first because back() on an empty string is undefined.
  if (!Shown.empty() && Shown.back() != '.') Shown += '.';
  if (Reporter()) {
    Reporter()(Shown);
    return;
  }
  QMessageBox Box(QMessageBox::Critical, QCoreApplication::applicationName(), To_QString(Shown), QMessageBox::Ok);
  Box.exec();
}

void Set_Exception_Reporter(TException_Reporter New_Reporter) { Reporter() = std::move(New_Reporter); }

void Store_Primary_Screen_Size() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  // Without a screen the stored size stays as it was.
  if (!Screen) return;
  Set_Screen_Size(Screen->size().width(), Screen->size().height());
}
