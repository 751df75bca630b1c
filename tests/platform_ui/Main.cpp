// The interface-side tests run inside one Qt application on the offscreen
// platform, as the interface would without a display, each test with a
// settings store of its own. A handler a test armed to act on a window and
// left waiting would act on a later test's window: it is removed when the
// test ends, and fails that test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <string>

#include "interface/UiTestSupport.h"
#include "platform/Application.h"
#include "platform/SettingsStoreEnvironment.h"

namespace {

class TArmed_Handler_Check : public ::testing::EmptyTestEventListener {
  // Runs before the result is printed: listeners hear of a test's end in
  // the reverse order of their adding, and the printer came first.
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const std::string& What : Ui_Test::Disarm_Handlers())
      ADD_FAILURE() << "a handler was still armed when the test ended: " << What;
  }
};

}  // namespace

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&Argc, Argv);
  ::testing::AddGlobalTestEnvironment(new TSettings_Store_Environment);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TArmed_Handler_Check);
  TApplication Application(Argc, Argv);
  Application.setApplicationName("Korvane");
  const int Result = RUN_ALL_TESTS();
  Ui_Test::Disarm_Handlers();
  return Result;
}
