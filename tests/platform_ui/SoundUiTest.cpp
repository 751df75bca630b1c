#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>

#include <chrono>

#include "platform/TempFolder.h"

// With the application running but no sound device, output stays off and
// a sound played to its end returns at once, however long the file says
// it lasts.
TEST(SoundOutput, WithoutADeviceSoundsReturnAtOnce) {
  if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this computer has a sound device";
  TTemp_Folder Temp;
  // 20 seconds of 8000 one-byte samples a second, by its header.
  auto Long = [](uint32_t V) {
    std::string B;
    for (int I = 0; I < 4; ++I) B += static_cast<char>((V >> (8 * I)) & 0xFF);
    return B;
  };
  const std::string Format = std::string("\x01\x00\x01\x00", 4) + Long(8000) + Long(8000) + std::string("\x01\x00\x08\x00", 4);
  const std::string Body = "WAVEfmt " + Long(16) + Format + "data" + Long(160000) + std::string(160000, '\x80');
  const std::string Wave = "RIFF" + Long(static_cast<uint32_t>(Body.size())) + Body;
  Temp.Write("sounds/long.wav", Wave);
  ASSERT_EQ(Wave_File_Milliseconds(Temp.Path() + "sounds/long.wav"), 20000);
  EXPECT_FALSE(Start_Sound_Output());
  const auto Start = std::chrono::steady_clock::now();
  Play_Wave_File(Temp.Path() + "sounds\\long.wav", false);
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
}
