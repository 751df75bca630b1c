/*
 * Runs forms, nested modal loops, window messages and timers on a live Qt event loop. A small form
 * subclass counts its paints and closes, keeps the messages it receives and can refuse to close;
 * the tests drive it and then read those records. Show_Modal returns only when its form has
 * closed, so whatever should happen meanwhile is queued on a timer beforehand.
 */
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <vector>

#include "platform/EventLoop.h"
#include "platform/QtBridge.h"
#include "platform/TempFolder.h"
#include "interface/UiTestSupport.h"

namespace {

using Ui_Test::Wait_Until;

class TPainted_Form : public TForm {
public:
  using TForm::TForm;
  int32_t Paints = 0;
  std::vector<TWindow_Message> Messages;
  bool Refuse_Close = false;
  int32_t Closes = 0;

protected:
  void Paint() override {
    ++Paints;
    // Only the frame is repainted; what was drawn inside stays.
    Canvas().Brush.Style = TBrush_Style::Clear;
    // With the clear brush set above, the rectangle draws only its outline; a solid one would wipe
    // out what the test drew inside.
    Canvas().Pen.Colour = Colours::White;
    Canvas().Rectangle(0, 0, Client_Width(), Client_Height());
  }
  void Window_Message(TWindow_Message& Message) override {
    Messages.push_back(Message);
    // The sum proves that both parameters arrived and that the result travels back: 40 and 2 give
    // 42.
    Message.Result = Message.WParam + Message.LParam;
  }
  // Asked before each close; Form_Close is counted only when this agrees.
  bool Close_Query() override { return !Refuse_Close; }
  void Form_Close() override { ++Closes; }
};

}  // namespace

TEST(Forms, DrawingGoesToTheBackingImageAndReachesTheScreen) {
  TPainted_Form Form;
  Form.Set_Client_Size(64, 48);
  EXPECT_EQ(Form.Backing().Width(), 64);
  EXPECT_EQ(Form.Backing().Height(), 48);
  // Drawn before the form shows, and again while it shows.
  Form.Canvas().Brush.Colour = Colours::Red;
  Form.Canvas().Fill_Rect(TRect{10, 10, 20, 20});
  Form.show();
  ASSERT_TRUE(Wait_Until([&] { return Form.isVisible(); }));
  Form.Canvas().Brush.Colour = Colours::Lime;
  Form.Canvas().Fill_Rect(TRect{30, 10, 40, 20});

  TTemp_Folder Temp;
  const QString File = QString::fromStdString(Temp.Path() + "form.png");
  ASSERT_TRUE(Form.grab().save(File, "PNG"));
  // Read back from the file, so the colours checked are those that were really rendered. (15, 15)
  // lies in the red square, (35, 15) in the lime one and (50, 30) in neither.
  const QImage Shot(File);
  ASSERT_EQ(Shot.size(), QSize(64, 48));
  EXPECT_EQ(From_QRgb(Shot.pixel(15, 15)), Colours::Red);
  EXPECT_EQ(From_QRgb(Shot.pixel(35, 15)), Colours::Lime);
  EXPECT_EQ(From_QRgb(Shot.pixel(50, 30)), Colours::Black);  // a black form
  EXPECT_EQ(From_QRgb(Shot.pixel(0, 0)), Colours::White);    // the frame its Paint drew
  EXPECT_EQ(From_QRgb(Shot.pixel(63, 47)), Colours::White);
  EXPECT_GE(Form.Paints, 1);
  EXPECT_TRUE(Form.windowFlags() & Qt::FramelessWindowHint);
}

TEST(Forms, ModalFormsNestAndGiveTheirResults) {
  TPainted_Form Outer;
  std::vector<std::string> Steps;
  int32_t Inner_Result = -1;
  // A timer of zero fires as soon as a loop runs, which here is the one inside Outer.Show_Modal
  // below.
  QTimer::singleShot(0, [&] {
    Steps.push_back("outer showing");
    EXPECT_TRUE(Outer.Showing_Modal());
    // Lives on the stack of this handler, so it is gone before its parent Outer is.
    TPainted_Form Inner(&Outer);
    QTimer::singleShot(0, [&] {
      Steps.push_back("inner showing");
      EXPECT_EQ(QApplication::activeModalWidget(), &Inner);
      Inner.Set_Modal_Result(7);
    });
    // Blocks inside the outer form's loop, so "inner closed" can be noted only after the inner
    // handler has set its result.
    Inner_Result = Inner.Show_Modal();
    Steps.push_back("inner closed");
    EXPECT_EQ(Inner.Closes, 1);
    Outer.close();  // a plain close
  });
  // A plain close sets no result of its own, and the caller gets Cancel.
  EXPECT_EQ(Outer.Show_Modal(), Modal_Result_Cancel);
  EXPECT_EQ(Inner_Result, 7);
  EXPECT_EQ(Steps, (std::vector<std::string>{"outer showing", "inner showing", "inner closed"}));
  EXPECT_FALSE(Outer.isVisible());
  EXPECT_FALSE(Outer.Showing_Modal());
}

TEST(Forms, ACloseTheFormRefusesKeepsItShowing) {
  TPainted_Form Form;
  int32_t Tries = 0;
  QTimer Knock;
  QObject::connect(&Knock, &QTimer::timeout, [&] {
    ++Tries;
    // Must be set before the result, which starts the attempt to close. Tries 1 and 2 are refused,
    // try 3 goes through, so Form_Close runs once.
    Form.Refuse_Close = Tries < 3;
    Form.Set_Modal_Result(Modal_Result_Ok);
  });
  Knock.start(1);
  EXPECT_EQ(Form.Show_Modal(), Modal_Result_Ok);
  EXPECT_EQ(Tries, 3);
  EXPECT_EQ(Form.Closes, 1);
}

TEST(Forms, WindowMessagesAreSentOrPosted) {
  TPainted_Form Form;
  EXPECT_EQ(Send_Window_Message(&Form, 0xA6F2, 40, 2), 42);
  ASSERT_EQ(Form.Messages.size(), 1u);
  EXPECT_EQ(Form.Messages[0].Message, 0xA6F2u);
  Post_Window_Message(&Form, 0xA6EF);
  EXPECT_EQ(Form.Messages.size(), 1u);  // not before the loop runs
  Pump_Messages();
  ASSERT_EQ(Form.Messages.size(), 2u);
  EXPECT_EQ(Form.Messages[1].Message, 0xA6EFu);
  // Without a form to receive it, the message gives 0.
  EXPECT_EQ(Send_Window_Message(nullptr, 0xA6EF), 0);
}

TEST(Forms, TimersFireWhileEnabled) {
  TTimer Timer;
  EXPECT_TRUE(Timer.Enabled());
  // Running needs three things at once: enabled, a handler and an interval above 0. The test takes
  // away the handler, the enabling and the interval in turn.
  EXPECT_FALSE(Timer.Running());  // no handler yet
  int32_t Ticks = 0;
  Timer.Set_Interval(1);
  Timer.Set_On_Timer([&] {
    // The timer switches itself off from its own handler, and no fourth tick may follow.
    if (++Ticks == 3) Timer.Set_Enabled(false);
  });
  EXPECT_TRUE(Timer.Running());
  ASSERT_TRUE(Wait_Until([&] { return !Timer.Enabled(); }));
  EXPECT_EQ(Ticks, 3);
  EXPECT_FALSE(Timer.Running());
  Timer.Set_Enabled(true);
  Timer.Set_Interval(0);
  EXPECT_FALSE(Timer.Running());
}
