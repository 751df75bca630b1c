/*
 * Checks that an exception thrown while a form handles a message is reported and does not stop the
 * messages behind it. One test collects the reports through a replacement reporter; the other lets
 * the default message box appear and closes it from a timer.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include <stdexcept>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Forms.h"

namespace {

class TThrowing_Form : public TForm {
public:
  int32_t Handled = 0;

protected:
  void Window_Message(TWindow_Message& Message) override {
    if (Message.WParam == 1) throw std::runtime_error("Unable to load \"x.bmp\"");
    // An int is no std::exception and carries no text, so it is reported as "Unknown error.".
    if (Message.WParam == 2) throw 42;
    ++Handled;
  }
};

}  // namespace

TEST(Application, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn) {
  std::vector<std::string> Reports;
  Set_Exception_Reporter([&](const std::string& Message) { Reports.push_back(Message); });
  TThrowing_Form Form;
  Post_Window_Message(&Form, 1, 1);
  Post_Window_Message(&Form, 1, 0);
  Post_Window_Message(&Form, 1, 2);
  Post_Window_Message(&Form, 1, 0);
  Pump_Messages();
  Set_Exception_Reporter(nullptr);
  EXPECT_EQ(Reports, (std::vector<std::string>{"Unable to load \"x.bmp\".", "Unknown error."}));
  EXPECT_EQ(Form.Handled, 2);  // the messages after each failure were handled
}

TEST(Application, TheReportIsAMessageBoxNamedAfterTheProgram) {
  std::string Title, Text;
  // Set up before the message is sent, because the modal box blocks the sender; the timer fires
  // inside the box's own event loop.
  QTimer::singleShot(0, [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Title = Box->windowTitle().toStdString();
    Text = Box->text().toStdString();
    Box->accept();
  });
  TThrowing_Form Form;
  Send_Window_Message(&Form, 1, 1);
  EXPECT_EQ(Title, "Korvane");
  EXPECT_EQ(Text, "Unable to load \"x.bmp\".");
}
