#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "platform/Sound.h"
#include "platform/TempFolder.h"

namespace {

struct TRequest {
  std::string Path;
  bool Asynchronous;
};

class Sound : public ::testing::Test {
protected:
  void TearDown() override { Set_Wave_Player(nullptr); }
  void Record() {
    Set_Wave_Player([this](const std::string& Path, bool Asynchronous) { Requests.push_back({Path, Asynchronous}); });
  }
  std::vector<TRequest> Requests;
};

}  // namespace

TEST_F(Sound, NamesMustStayBelowTheirFolder) {
  const std::vector<std::pair<std::string, bool>> Cases = {
      {"click.wav", true},
      {"new\\click.wav", true},
      {"a/b/c.wav", true},
      {"..click.wav", true},
      {"click..wav", true},
      {"./click.wav", true},
      {"", false},
      {"..", false},
      {"..\\click.wav", false},
      {"sub/../../x.wav", false},
      {"sub\\..", false},
      {"\\click.wav", false},
      {"/etc/passwd", false},
      {"C:click.wav", false},
      {"c:\\click.wav", false},
      {"a\tb.wav", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& [Name, Expected] : Cases) EXPECT_EQ(Is_Name_Below_Folder(Name), Expected) << Name;
}

TEST_F(Sound, PlayInFolderRefusesNamesThatLeaveIt) {
  Record();
  Play_Wave_File_In("prog\\sounds\\", "..\\..\\secret.wav", true);
  Play_Wave_File_In("prog\\sounds\\", "/abs.wav", false);
  EXPECT_TRUE(Requests.empty());
  Play_Wave_File_In("prog\\sounds\\", "ui\\click.wav", false);
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].Path, "prog\\sounds\\ui\\click.wav");
  EXPECT_FALSE(Requests[0].Asynchronous);
}

// Tests and the command-line host have no Qt application: output cannot be
// started, and playing, even to the end, returns at once and silently.
TEST_F(Sound, WithoutOutputPlayingIsSilentAndDoesNotWait) {
  TTemp_Folder Temp;
  Temp.Write("sounds/click.wav", "RIFF not really a wave");
  EXPECT_FALSE(Start_Sound_Output());
  EXPECT_FALSE(Sound_Output_Started());
  const auto Start = std::chrono::steady_clock::now();
  Play_Wave_File(Temp.Path() + "sounds\\click.wav", false);
  Play_Wave_File(Temp.Path() + "sounds\\missing.wav", false);
  Play_Wave_File(Temp.Path() + "sounds\\CLICK.WAV", true);
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(1));
  Stop_Sound_Output();
  EXPECT_FALSE(Sound_Output_Started());
}
