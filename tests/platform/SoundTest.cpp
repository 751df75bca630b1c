/*
 * Checks which sound names are accepted, what reaches the wave player, and how long a wave file
 * lasts. A recording player stands in for real output, so requests can be compared as path and
 * waiting mode. The length tests build small RIFF files from chunks, which lets them leave out a
 * chunk or put an extra one in front.
 */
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
  // The recording player holds a pointer to this fixture, which is destroyed after each test, so
  // it must be removed here.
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
  // A name is refused when a whole part is "..", even where the path would end inside the folder,
  // as in "sub\..". Dots within a longer part are allowed, as in "..click.wav". A leading
  // separator, a drive letter or a control character also refuses it.
  for (const auto& [Name, Expected] : Cases) EXPECT_EQ(Is_Name_Below_Folder(Name), Expected) << Name;
}

TEST_F(Sound, PlayInFolderRefusesNamesThatLeaveIt) {
  Record();
  Play_Wave_File_In("prog\\sounds\\", "..\\..\\secret.wav", true);
  Play_Wave_File_In("prog\\sounds\\", "/abs.wav", false);
  // Refused names must not reach the player at all, not even in a changed form.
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

namespace {

// A RIFF wave file: the chunks given, in order.
std::string Wave(const std::vector<std::pair<std::string, std::string>>& Chunks) {
  // RIFF numbers are stored low byte first.
  auto Long = [](uint32_t V) {
    std::string B;
    for (int I = 0; I < 4; ++I) B += static_cast<char>((V >> (8 * I)) & 0xFF);
    return B;
  };
  std::string Body = "WAVE";
  for (const auto& [Id, Contents] : Chunks) {
    Body += Id + Long(static_cast<uint32_t>(Contents.size())) + Contents;
    // Chunks start at even offsets. The padding byte is not counted in the chunk's own size, but
    // it does count in the RIFF size, which is taken from the whole body.
    if (Contents.size() % 2) Body += '\0';
  }
  return "RIFF" + Long(static_cast<uint32_t>(Body.size())) + Body;
}

// Format chunk of plain samples: one channel of 8 bits at Rate per second.
std::string Format(uint32_t Rate) {
  std::string F = std::string("\x01\x00\x01\x00", 4);
  // The rate goes in twice, as samples and as bytes per second; with one 8-bit channel the two are
  // equal.
  for (uint32_t V : {Rate, Rate}) {
    for (int I = 0; I < 4; ++I) F += static_cast<char>((V >> (8 * I)) & 0xFF);
  }
  return F + std::string("\x01\x00\x08\x00", 4);
}

}  // namespace

TEST_F(Sound, WaveLengthComesFromTheHeader) {
  TTemp_Folder Temp;
  // Length is data bytes over bytes per second: 1000 bytes at 4000 give 250 ms. The three-byte
  // LIST chunk makes the reader step over a padding byte before it finds the format. Without a
  // format or data chunk the answer is -1.
  const std::vector<std::pair<std::string, std::pair<std::string, int32_t>>> Cases = {
      {"plain.wav", {Wave({{"fmt ", Format(8000)}, {"data", std::string(8000, '\x80')}}), 1000}},
      {"listed.wav", {Wave({{"LIST", "abc"}, {"fmt ", Format(4000)}, {"data", std::string(1000, '\x80')}}), 250}},
      {"no_format.wav", {Wave({{"data", std::string(100, '\x80')}}), -1}},
      {"no_data.wav", {Wave({{"fmt ", Format(8000)}}), -1}},
      {"not_a_wave.wav", {"RIFF\x04\x00\x00\x00AVI ", -1}},
      {"empty.wav", {"", -1}},
  };
  for (const auto& [Name, Case] : Cases) {
    Temp.Write(Name, Case.first);
    EXPECT_EQ(Wave_File_Milliseconds(Temp.Path() + Name), Case.second) << Name;
  }
  EXPECT_EQ(Wave_File_Milliseconds(Temp.Path() + "missing.wav"), -1);
}
