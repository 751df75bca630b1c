// The interface-side tests run inside one Qt application on the offscreen
// platform, as the interface would without a display, with settings stores
// of their own.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/Application.h"
#include "platform/SettingsStoreEnvironment.h"

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&Argc, Argv);
  ::testing::AddGlobalTestEnvironment(new TSettings_Store_Environment);
  TApplication Application(Argc, Argv);
  Application.setApplicationName("Korvane");
  return RUN_ALL_TESTS();
}
