// The interface tests' harness: a handler armed to act on a window and
// still waiting when its test ends fails that test and is removed, so it
// can act on no later test's window; the settings start afresh for each
// test here too.
#include <gtest/gtest.h>

#include <QDialog>

#include <string>

#include "foundation/MachineOptions.h"
#include "interface/UiTestSupport.h"
#include "platform/ChildTestRun.h"

namespace {

class TNever_Shown : public QDialog {};
class TShown : public QDialog {};

int32_t Acted = 0;  // by the handler left armed

// Run in a child process, in this order, by the tests below.
TEST(Ui_Test_Harness_Child, DISABLED_ASpentHandlerPasses) {
  bool Seen = false;
  Ui_Test::When_Showing<TShown>([&Seen](TShown* Dialog) {
    Seen = true;
    Dialog->close();
  });
  TShown Dialog;
  Dialog.show();
  EXPECT_TRUE(Ui_Test::Wait_Until([&Seen] { return Seen; }));
}

TEST(Ui_Test_Harness_Child, DISABLED_LeavesAHandlerArmed) {
  Ui_Test::When_Showing<TShown>([](TShown*) { ++Acted; });
  Ui_Test::When_Showing<TNever_Shown>([](TNever_Shown*) { ++Acted; });
  Machine_Options.Music_Volume = 37;
  Save_Machine_Options();
}

TEST(Ui_Test_Harness_Child, DISABLED_ALaterWindowMeetsNoHandlerOfAnEndedTest) {
  EXPECT_TRUE(Ui_Test::Armed_Handlers().children().isEmpty());
  // A handler armed now would come after any left from before.
  bool Seen = false;
  Ui_Test::When_Showing<TShown>([&Seen](TShown* Dialog) {
    Seen = true;
    Dialog->close();
  });
  TShown Dialog;
  Dialog.show();
  EXPECT_TRUE(Ui_Test::Wait_Until([&Seen] { return Seen; }));
  EXPECT_EQ(Acted, 0);
  EXPECT_EQ(Machine_Options, TMachine_Options());
  Load_Machine_Options();
  EXPECT_EQ(Machine_Options.Music_Volume, 100);
}

TEST(Ui_Test_Harness, AHandlerLeftArmedFailsItsTestAndActsOnNoLaterWindow) {
  const TChild_Test_Run Run = Run_Child_Tests("Ui_Test_Harness_Child.*");
  const auto Has = [&Run](const std::string& Text) { return Run.Output.find(Text) != std::string::npos; };
  EXPECT_NE(Run.Exit_Code, 0) << Run.Output;
  EXPECT_TRUE(Has("[       OK ] Ui_Test_Harness_Child.DISABLED_ASpentHandlerPasses")) << Run.Output;
  EXPECT_TRUE(Has("[  FAILED  ] Ui_Test_Harness_Child.DISABLED_LeavesAHandlerArmed")) << Run.Output;
  // Both handlers are named.
  EXPECT_TRUE(Has("When_Showing<(anonymous namespace)::TShown>")) << Run.Output;
  EXPECT_TRUE(Has("When_Showing<(anonymous namespace)::TNever_Shown>")) << Run.Output;
  EXPECT_TRUE(Has("[       OK ] Ui_Test_Harness_Child.DISABLED_ALaterWindowMeetsNoHandlerOfAnEndedTest"))
      << Run.Output;
}

}  // namespace
