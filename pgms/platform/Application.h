#pragma once
// The interface's application object (interface only).
//
// An exception that escapes an event handler ends up here: it is reported
// in a message box, the event counts as not handled, and the program goes
// on, as the class library's application always did.
#include <QApplication>

#include <functional>
#include <string>

class TApplication : public QApplication {
public:
  TApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
};

// Reports an error message to the player: the reporter set below, or a
// message box titled with the application's name. A full stop is added to
// a message that does not end in one.
void Report_Exception(const std::string& Message);
// Replaces the report (null: the message box). Tests use it to see what
// was reported.
using TException_Reporter = std::function<void(const std::string& Message)>;
void Set_Exception_Reporter(TException_Reporter Reporter);

// Stores the primary screen's size as the screen size (platform/Screen.h).
void Store_Primary_Screen_Size();
