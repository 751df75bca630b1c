// Fields the game and orders files gained over their versions: a file of
// an older version is read without them, and what follows them is read
// from the right place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "turns/GameFiles.h"

namespace {

constexpr int32_t Sentinel = 13579;

// The summary at the head of a game file of one empire, as the game writes it.
void Write_Summary(TStream_Writer& Writer) {
  std::string Text = "  1.95 24005  1Simultaneous Same Machine        ";
  Text.resize(6 + 6 + 3 + 13 + 20 + 3, ' ');
  Text += std::string(129, 'x');
  for (size_t At = 0; At < Text.size(); At += 100)
    Write_Chars(Writer, Text.substr(At, 100), static_cast<int32_t>(std::min<size_t>(100, Text.size() - At)));
}

class Game_File_Versions : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Version = File_Version;
    Saved_Count = Empire_Count;
    Saved_Date = Game_Date;
    Saved_Turn = Turn_Counter;
  }
  void TearDown() override {
    Reset_Scramble_State();
    File_Version = Saved_Version;
    Empire_Count = Saved_Count;
    Game_Date = Saved_Date;
    Turn_Counter = Saved_Turn;
  }

  // Reads Bytes as a file of the version; Body reads, then the sentinel
  // must follow.
  template <class TBody>
  static void Read_As(const std::string& Version, const std::vector<uint8_t>& Bytes, TBody Body) {
    File_Version = Version;
    TStream_Reader Reader(Bytes.data(), Bytes.size());
    Read_Scramble_Header(Reader);
    Body(Reader);
    EXPECT_EQ(Read_Longint(Reader), Sentinel) << "read from the wrong place";
    End_Scramble_Read(Reader);
  }
  // A stream as the files are: scrambled from a header on.
  static void Start(TStream_Writer& Writer) {
    Reset_Scramble_State();
    Write_Scramble_Header(Writer);
  }

private:
  std::string Saved_Version;
  uint8_t Saved_Count = 0;
  int32_t Saved_Date = 0;
  int32_t Saved_Turn = 0;
};

TEST_F(Game_File_Versions, TheSummaryLeadsGameFilesFromVersion047) {
  for (const char* Version : {"0.46", "0.47", "1.95"}) {
    SCOPED_TRACE(Version);
    const bool Summary = std::string(Version) != "0.46";
    TStream_Writer Writer;
    Start(Writer);
    if (Summary) Write_Summary(Writer);
    Write_Boolean(Writer, false);
    Write_Boolean(Writer, false);
    Write_Boolean(Writer, true);  // an autosave
    Write_Byte(Writer, 1);
    Write_Byte(Writer, 0);
    Write_Longint(Writer, 24005);
    Write_String(Writer, Version);
    Write_Boolean(Writer, true);  // saved for one player
    for (const char* Name : {"Realm", "Emperor", "Race"}) Write_String(Writer, Name);
    Write_Longint(Writer, Sentinel);
    End_Scramble_Write(Writer);
    Read_As(Version, Writer.Bytes(), [](TStream_Reader& Reader) {
      const TGame_File_Head Head = Read_Game_File_Head(Reader);
      EXPECT_TRUE(Head.Autosave);
      EXPECT_EQ(Head.Empire_Count, 1);
      EXPECT_EQ(Head.Date, 24005);
      EXPECT_TRUE(Head.Per_Player);
    });
  }
}

TEST_F(Game_File_Versions, TheTurnCounterIsReadFromVersion052AndKeptBefore) {
  for (const char* Version : {"0.51", "0.52", "1.95"}) {
    SCOPED_TRACE(Version);
    const bool Counted = std::string(Version) != "0.51";
    TStream_Writer Writer;
    Start(Writer);
    Write_Byte(Writer, 3);
    Write_Longint(Writer, 24012);
    if (Counted) Write_Integer(Writer, 12);
    Write_String(Writer, Version);
    Write_Longint(Writer, Sentinel);
    End_Scramble_Write(Writer);
    Turn_Counter = 77;
    Read_As(Version, Writer.Bytes(), Read_Game_State_Head);
    EXPECT_EQ(Empire_Count, 3);
    EXPECT_EQ(Game_Date, 24012);
    EXPECT_EQ(Turn_Counter, Counted ? 12 : 77);
  }
}

// The date came with version 0.47, the game and turn ids and the player
// with 1.72: an older orders file is for the game's date, any game and
// turn, and names no player.
TEST_F(Game_File_Versions, OrdersFilesCarryTheirDateFrom047AndTheirIdsFrom172) {
  Game_Date = 24030;
  struct TCase {
    const char* Version;
    bool Dated, Ids;
  };
  for (const TCase& C : {TCase{"0.46", false, false}, TCase{"0.47", true, false}, TCase{"1.71", true, false},
                         TCase{"1.72", true, true}, TCase{"1.95", true, true}}) {
    SCOPED_TRACE(C.Version);
    TStream_Writer Writer;
    Start(Writer);
    if (C.Dated) Write_Longint(Writer, 24029);
    if (C.Ids)
      for (const int32_t Value : {1, 55, 66, 2, 4, 3}) Write_Integer(Writer, Value);
    Write_Longint(Writer, Sentinel);
    End_Scramble_Write(Writer);
    TPlayer_Changes_Header Header;
    Read_As(C.Version, Writer.Bytes(),
            [&Header](TStream_Reader& Reader) { Header = Read_Player_Changes_Header(Reader); });
    EXPECT_EQ(Header.Date, C.Dated ? 24029 : 24030);
    EXPECT_EQ(Header.Game_Id, C.Ids ? 55 : 0);
    EXPECT_EQ(Header.Turn_Id, C.Ids ? 66 : 0);
    EXPECT_EQ(Header.Player, C.Ids ? 4 : 0);
  }
}

}  // namespace
