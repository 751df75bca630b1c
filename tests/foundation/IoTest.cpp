/*
 * Checks the byte streams that game files are written to and read from, down to the exact bytes.
 * Many values are scrambled with keys from a table, at a position that moves on as values pass, so
 * a reader must make the same sequence of calls as the writer. Table, position and user count sit
 * in one global state; writing or reading a header takes a use of it and the matching End_Scramble
 * call gives it up. Tests either go through a header or select a table and set the position by
 * hand, when they need a known start. The last tests cover replacing files and finding them on
 * disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Io : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_Scramble_State();
    // Header tables are drawn from this state, so a fixed value makes each run use the same tables
    // and bytes.
    Random_State = 12345;
  }
  void TearDown() override {
    Reset_Scramble_State();
    // One test stores the version it reads in this global, which would otherwise carry over into
    // later tests.
    File_Version.clear();
  }
};

// Needs no table selected, because tagged integers are written unscrambled.
Bytes Tagged(int32_t Value) {
  TStream_Writer Writer;
  Write_Tagged_Integer(Writer, Value);
  return Writer.Bytes();
}

// What a key is, taken independently of the stream code: the product of the
// three key-row bytes at the position; the position then moves on by the
// first of them.
struct TKey_Model {
  const TEncryptionGrid* Grid;
  int Position = 1;
  uint32_t Next() {
    // Positions run from 1 to 1000, the columns from 0.
    const int C = Position - 1;
    const uint32_t First = Grid->Cells[31][C];
    // Three bytes multiply to at most 255 * 255 * 255 = 16581375, so the key fits in 32 bits.
    const uint32_t Key = First * Grid->Cells[97][C] * Grid->Cells[211][C];
    Position += static_cast<int>(First);
    // One subtraction is enough, as a step is at most 255. From position 900 a first byte of 200
    // leads to 1100, which wraps to 100.
    if (Position > 1000) Position -= 1000;
    return Key;
  }
  // Text moves the position before it looks up the mask, by one for each character, and uses a
  // single row. Numbers do it the other way round: key first, then a step of varying size.
  uint8_t Text_Mask() {
    if (++Position > 1000) Position -= 1000;
    return Grid->Cells[31][Position - 1];
  }
};

}  // namespace

TEST_F(Io, TaggedIntegersTakeTheSmallestTag) {
  struct Case {
    int32_t Value;
    Bytes Expected;
  };
  // Tag 2 holds one signed byte, tag 3 two bytes and tag 4 four, low byte first. 128 does not fit
  // in a signed byte and so takes tag 3; 300 is 0x012C and is stored as 2C 01.
  const Case Cases[] = {
      {0, {2, 0}},
      {7, {2, 7}},
      {127, {2, 0x7F}},
      {-128, {2, 0x80}},
      {128, {3, 0x80, 0x00}},
      {-129, {3, 0x7F, 0xFF}},
      {300, {3, 0x2C, 0x01}},
      {32767, {3, 0xFF, 0x7F}},
      {-32768, {3, 0x00, 0x80}},
      {32768, {4, 0x00, 0x80, 0x00, 0x00}},
      {-32769, {4, 0xFF, 0x7F, 0xFF, 0xFF}},
      {70000, {4, 0x70, 0x11, 0x01, 0x00}},
      {std::numeric_limits<int32_t>::max(), {4, 0xFF, 0xFF, 0xFF, 0x7F}},
      {std::numeric_limits<int32_t>::min(), {4, 0x00, 0x00, 0x00, 0x80}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Value);
    EXPECT_EQ(Tagged(C.Value), C.Expected);
    // Reading starts from the expected bytes, not from the writer's output, so a mistake shared by
    // both sides cannot hide.
    TStream_Reader Reader(C.Expected);
    EXPECT_EQ(Read_Tagged_Integer(Reader), C.Value);
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  }
  // Tag 5 belongs to reals, so an integer read refuses it.
  const Bytes Wrong = {5, 1, 2};
  TStream_Reader Reader(Wrong);
  EXPECT_THROW(Read_Tagged_Integer(Reader), EReadError);
}

TEST_F(Io, RealsAreEightyBitExtended) {
  struct Case {
    double Value;
    Bytes Expected;  // tag, 8 significand bytes, then sign and exponent
  };
  // The leading significand bit is stored, and the exponent has 16383 added. -2.5 is -1.25 * 2^1:
  // the significand starts with A0, the exponent is 0x4000, and the sign bit makes it 0xC000,
  // stored as 00 C0. For 2^-1074 the exponent is 16383 - 1074 = 15309, or 0x3BCD.
  const Case Cases[] = {
      {1.0, {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.5, {5, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
      {0.0, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-0.0, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {0.1, {5, 0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
      {std::numeric_limits<double>::infinity(), {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
      // The smallest subnormal double, 2^-1074, is a normal extended number.
      {std::numeric_limits<double>::denorm_min(), {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Value);
    TStream_Writer Writer;
    Write_Float(Writer, C.Value);
    EXPECT_EQ(Writer.Bytes(), C.Expected);
    TStream_Reader Reader(Writer.Bytes());
    const double Back = Read_Float(Reader);
    // Compares the bits, because == would take 0.0 and -0.0 for the same value.
    EXPECT_EQ(std::memcmp(&Back, &C.Value, sizeof(double)), 0);
  }
  // -1e-310 is a subnormal double, and max and min are the ends of the normal range.
  const double Round_Trips[] = {123456.789, -1e-310, std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(), 30.5, -7.0};
  for (double Value : Round_Trips) {
    TStream_Writer Writer;
    Write_Float(Writer, Value);
    TStream_Reader Reader(Writer.Bytes());
    EXPECT_EQ(Read_Float(Reader), Value);
  }
  TStream_Writer Writer;
  Write_Float(Writer, std::nan(""));
  TStream_Reader Reader(Writer.Bytes());
  // NaN is not equal even to itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(Read_Float(Reader)));
}

TEST_F(Io, ExtendedValuesBeyondDoubleAreRoundedOrSaturated) {
  // All 64 significand bits set at exponent 0: just below 2, rounds to 2.
  const uint8_t Near_Two[10] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F};
  EXPECT_EQ(Extended_To_Double(Near_Two), 2.0);
  // The exponent field 0x7FFE stands for 2^16383, while doubles end just below 2^1024, so the
  // result is infinity.
  const uint8_t Huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
  EXPECT_EQ(Extended_To_Double(Huge), std::numeric_limits<double>::infinity());
  // Here the value is -2^-16382, far below the smallest double, and it becomes zero.
  const uint8_t Tiny[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80};
  EXPECT_EQ(Extended_To_Double(Tiny), -0.0);
}

TEST_F(Io, ReadFloatTakesTaggedIntegersAsReals) {
  // The three values take one, two and four bytes, so the real reader meets each of the integer
  // tags 2, 3 and 4.
  for (int32_t Value : {3, -300, 70000}) {
    TStream_Writer Writer;
    Write_Tagged_Integer(Writer, Value);
    TStream_Reader Reader(Writer.Bytes());
    EXPECT_EQ(Read_Float(Reader), static_cast<double>(Value));
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  }
  // Tag 6 marks a text, which is no number.
  const Bytes Text = {6, 0};
  TStream_Reader Reader(Text);
  EXPECT_THROW(Read_Float(Reader), EReadError);
}

TEST_F(Io, ScrambledPrimitivesUseTheNextKey) {
  // A log-style table, selected with its position set, scrambles an
  // unheaded stream; the bytes are checked against the key model.
  auto Grid = Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815);
  auto Previous = Select_Scramble_Grid(Grid);
  // The position is 1, where the model starts as well; the second argument repeats the selector
  // the table was made with.
  Set_Scramble_Position(1, 3);
  TStream_Writer Writer;
  Write_Byte(Writer, 0xA5);
  Write_Word(Writer, 0xBEEF);
  Write_Integer(Writer, -2);
  Write_Cardinal(Writer, 0xDEADBEEF);
  Write_Boolean(Writer, true);
  Write_Boolean(Writer, false);
  Write_String(Writer, "abc");
  Write_Byte(Writer, 9);
  // Puts the earlier table back but leaves the position alone, so it can still be compared with
  // the model's at the end.
  Select_Scramble_Grid(Previous);

  TKey_Model Model{Grid.get()};
  Bytes Expected;
  // A value takes one key whatever its width: a byte uses the low 8 bits, a word the low 16.
  Expected.push_back(static_cast<uint8_t>(0xA5 ^ Model.Next()));
  const uint16_t W = static_cast<uint16_t>(0xBEEF ^ Model.Next());
  Expected.insert(Expected.end(), {static_cast<uint8_t>(W), static_cast<uint8_t>(W >> 8)});
  // The first value is -2 as an unsigned 32-bit number.
  for (uint32_t Value : {0xFFFFFFFEu, 0xDEADBEEFu}) {
    const uint32_t L = Value ^ Model.Next();
    for (int I = 0; I < 4; ++I) Expected.push_back(static_cast<uint8_t>(L >> (8 * I)));
  }
  for (bool Value : {true, false}) {
    // A boolean uses only whether its key is even: an even key flips the value. True is written as
    // 9 and false as 8, so true under an even key is stored as 8.
    if (Model.Next() % 2 == 0) Value = !Value;
    Expected.push_back(Value ? 9 : 8);
  }
  // Tag and length of a text stay plain; only its characters are masked.
  Expected.insert(Expected.end(), {6, 3});
  for (char Ch : std::string("abc")) Expected.push_back(static_cast<uint8_t>(Ch ^ Model.Text_Mask()));
  // This last byte comes out right only if the text moved the position by one for each character.
  Expected.push_back(static_cast<uint8_t>(9 ^ Model.Next()));
  EXPECT_EQ(Writer.Bytes(), Expected);
  EXPECT_EQ(Scramble_State().Position, Model.Position);
}

TEST_F(Io, ValuesReadBackInTheSameOrder) {
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  Write_String(Writer, Current_File_Version);
  Write_Byte(Writer, 200);
  Write_Word(Writer, 65535);
  Write_Integer(Writer, -123456);
  Write_Longint(Writer, std::numeric_limits<int32_t>::min());
  Write_Cardinal(Writer, 0xFFFFFFFFu);
  Write_Longword(Writer, 17);
  Write_Boolean(Writer, true);
  Write_Boolean(Writer, false);
  Write_String(Writer, "");
  // 300 characters are too many for the one-byte length, so this goes through the long form.
  Write_String(Writer, std::string(300, 'x'));
  Write_Float(Writer, 2.75);
  Write_Chars(Writer, "abcdef", 6);
  Write_String(Writer, "Orion");
  End_Scramble_Write(Writer);
  // The only user has finished, so the count is back at 0 and the table is let go.
  EXPECT_EQ(Scramble_State().User_Count, 0);
  EXPECT_EQ(Scramble_State().Active_Table, nullptr);

  // Clears what the writer left behind, so the reader has to rebuild the table from the header
  // alone.
  Reset_Scramble_State();
  TStream_Reader Reader(Writer.Bytes());
  Read_Scramble_Header(Reader);
  // From here on the reads must mirror the writes above one for one, since the position depends on
  // the values before it.
  File_Version = Read_String(Reader);
  EXPECT_EQ(File_Version, "1.95");
  EXPECT_EQ(Read_Byte(Reader), 200);
  EXPECT_EQ(Read_Word(Reader), 65535);
  EXPECT_EQ(Read_Integer(Reader), -123456);
  EXPECT_EQ(Read_Longint(Reader), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Read_Cardinal(Reader), 0xFFFFFFFFu);
  EXPECT_EQ(Read_Longword(Reader), 17u);
  EXPECT_TRUE(Read_Boolean(Reader));
  EXPECT_FALSE(Read_Boolean(Reader));
  EXPECT_EQ(Read_String(Reader), "");
  EXPECT_EQ(Read_String(Reader), std::string(300, 'x'));
  EXPECT_EQ(Read_Float(Reader), 2.75);
  EXPECT_EQ(Read_Chars(Reader, 6), "abcdef");
  EXPECT_EQ(Read_String(Reader), "Orion");
  End_Scramble_Read(Reader);
  EXPECT_EQ(Reader.Bytes_Left(), 0u);
  EXPECT_EQ(Scramble_State().Active_Table, nullptr);
}

TEST_F(Io, HeaderIsSixTaggedIntegersThatRebuildTheTable) {
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  const TScramble_State& State = Scramble_State();
  EXPECT_EQ(State.User_Count, 1);
  EXPECT_EQ(State.Position, 1);
  EXPECT_EQ(State.E, Scramble_Parameter(State.Selector));
  // The header can be read with plain integer reads, because it must be readable before there is a
  // table.
  TStream_Reader Plain(Writer.Bytes());
  const int32_t Expected[] = {State.Selector, State.A, State.B, State.C, State.D, State.E};
  for (int32_t Value : Expected) EXPECT_EQ(Read_Tagged_Integer(Plain), Value);
  EXPECT_EQ(Plain.Bytes_Left(), 0u);

  // A reader with no table active fills one equal to the writer's.
  const auto Written = Scramble_State().Active_Table;
  End_Scramble_Write(Writer);
  EXPECT_EQ(Scramble_State().Active_Table, nullptr);
  TStream_Reader Reader(Writer.Bytes());
  Read_Scramble_Header(Reader);
  ASSERT_NE(Scramble_State().Active_Table, nullptr);
  // A different table object with equal cells shows that the reader filled its own and did not
  // pick up the old one.
  EXPECT_NE(Scramble_State().Active_Table, Written);
  EXPECT_EQ(std::memcmp(Scramble_State().Active_Table->Cells, Written->Cells, sizeof(Written->Cells)), 0);
}

TEST_F(Io, TextsUseShortAndLongTags) {
  auto Grid = Create_Scramble_Grid(1, 2, 3, 1, 1, 0, 4);
  Select_Scramble_Grid(Grid);
  struct Case {
    size_t Length;
    Bytes Head;
  };
  // Tag 6 has a one-byte length and so ends at 255. From 256 on, tag 12 has a four-byte length,
  // low byte first: 256 is 00 01 00 00.
  const Case Cases[] = {
      {0, {6, 0}}, {1, {6, 1}}, {255, {6, 255}}, {256, {12, 0, 1, 0, 0}}, {70000, {12, 0x70, 0x11, 0x01, 0}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Length);
    const std::string Text(C.Length, 'q');
    // Writing and reading both start from position 1, otherwise the masks would not match.
    Set_Scramble_Position(1, 1);
    TStream_Writer Writer;
    Write_String(Writer, Text);
    ASSERT_EQ(Writer.Bytes().size(), C.Head.size() + C.Length);
    EXPECT_TRUE(std::equal(C.Head.begin(), C.Head.end(), Writer.Bytes().begin()));
    Set_Scramble_Position(1, 1);
    TStream_Reader Reader(Writer.Bytes());
    EXPECT_EQ(Read_String(Reader), Text);
  }
  // An empty text takes no key: the byte after it is scrambled as if the
  // text were not there.
  Set_Scramble_Position(1, 1);
  TStream_Writer With_Text;
  Write_String(With_Text, "");
  Write_Byte(With_Text, 42);
  Set_Scramble_Position(1, 1);
  TStream_Writer Without;
  Write_Byte(Without, 42);
  // Index 2 skips the tag and the zero length of the empty text.
  EXPECT_EQ(With_Text.Bytes()[2], Without.Bytes()[0]);
}

TEST_F(Io, CharsAreRawPaddedAndLimited) {
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  // The header's length depends on its values, as a tagged integer takes 2, 3 or 5 bytes, so it is
  // measured and not assumed.
  const size_t Head = Writer.Bytes().size();
  // Four characters in a field of 6 are filled up with two zero bytes, while "cut here" below
  // loses everything after its third.
  Write_Chars(Writer, "1.95", 6);
  Write_Chars(Writer, "Simultaneous ", 13);
  Write_Chars(Writer, "cut here", 3);
  Write_Chars(Writer, "", 0);
  Write_Chars(Writer, std::string(100, 'z'), 100);
  const Bytes Expected_Head = {'1', '.', '9', '5', 0, 0, 'S', 'i', 'm', 'u', 'l', 't', 'a', 'n', 'e', 'o',
                               'u', 's', ' ', 'c', 'u', 't'};
  EXPECT_TRUE(std::equal(Expected_Head.begin(), Expected_Head.end(), Writer.Bytes().begin() + static_cast<long>(Head)));
  EXPECT_EQ(Writer.Bytes().size(), Head + Expected_Head.size() + 100);
  const size_t Before = Writer.Bytes().size();
  // 100 is the most a field may have. Too long a field and a negative one are refused before any
  // byte goes out, so the size stays the same.
  EXPECT_THROW(Write_Chars(Writer, std::string(101, 'z'), 101), EWriteError);
  EXPECT_THROW(Write_Chars(Writer, "x", -1), EWriteError);
  EXPECT_EQ(Writer.Bytes().size(), Before);

  const Bytes Raw = {'a', 'b', 0, 'd'};
  TStream_Reader Reader(Raw);
  EXPECT_THROW(Read_Chars(Reader, 101), EReadError);
  // The refused read took nothing, so this one starts at 'a'. The expected text needs its length
  // given, as it ends in a zero byte that is kept.
  EXPECT_EQ(Read_Chars(Reader, 3), std::string("ab\0", 3));
  // Only 'd' is left, one byte short.
  EXPECT_THROW(Read_Chars(Reader, 2), EReadError);
}

TEST_F(Io, CharsAndFloatsTakeNoKey) {
  auto Grid = Create_Scramble_Grid(99, 0, 0, 1, 2, 0, 7);
  Select_Scramble_Grid(Grid);
  Set_Scramble_Position(1, 2);
  TStream_Writer With;
  Write_Chars(With, "abc", 3);
  Write_Float(With, 1.5);
  Write_Integer(With, 77);
  Set_Scramble_Position(1, 2);
  TStream_Writer Without;
  Write_Integer(Without, 77);
  const Bytes& All = With.Bytes();
  // The integer is the last four bytes. It matches the one written alone from the same position,
  // so the characters and the real before it used no key.
  EXPECT_EQ(Bytes(All.end() - 4, All.end()), Without.Bytes());
  EXPECT_EQ(Bytes(All.begin(), All.begin() + 3), (Bytes{'a', 'b', 'c'}));
}

TEST_F(Io, BooleanTagsOtherThanTrueReadAsFalse) {
  auto Grid = Create_Scramble_Grid(5, 0, 0, 1, 1, 0, 5);
  Select_Scramble_Grid(Grid);
  bool From_False = false;
  // 8 has to come first: its result is what the other tags are compared with. That result may be
  // true or false, since the key at position 1 can flip it.
  for (uint8_t Tag : {uint8_t{8}, uint8_t{0}, uint8_t{7}, uint8_t{255}}) {
    Set_Scramble_Position(1, 1);
    const Bytes Raw = {Tag};
    TStream_Reader Reader(Raw);
    const bool Value = Read_Boolean(Reader);
    if (Tag == 8) From_False = Value;
    EXPECT_EQ(Value, From_False) << int(Tag);
  }
  Set_Scramble_Position(1, 1);
  // The same key now works on the true tag, so the answer must be the opposite one.
  const Bytes True_Tag = {9};
  TStream_Reader Reader(True_Tag);
  EXPECT_NE(Read_Boolean(Reader), From_False);
}

TEST_F(Io, ReadingInAnotherOrderGarblesLaterValues) {
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  for (int32_t I = 1; I <= 20; ++I) Write_Integer(Writer, I * 1000);
  End_Scramble_Write(Writer);

  Reset_Scramble_State();
  TStream_Reader Reader(Writer.Bytes());
  Read_Scramble_Header(Reader);
  // Two words in place of the first integer: same bytes, one key too many.
  Read_Word(Reader);
  Read_Word(Reader);
  int Garbled = 0;
  for (int32_t I = 2; I <= 20; ++I)
    if (Read_Integer(Reader) != I * 1000) ++Garbled;
  // The bytes still line up, four for each integer, but the position is off, so integers 2 to 20
  // all come out wrong. The fixed Random_State keeps this result the same on each run.
  EXPECT_EQ(Garbled, 19);
}

TEST_F(Io, StreamsOpenTogetherKeepTheirOwnPlace) {
  auto Write_Values = [](TStream_Writer& Writer, int32_t Base) {
    Write_Integer(Writer, Base);
    Write_String(Writer, "name " + std::to_string(Base));
    // Even and odd bases give different booleans, so rounds that get swapped are noticed.
    Write_Boolean(Writer, Base % 2 == 0);
    Write_Word(Writer, static_cast<uint16_t>(Base + 1));
  };
  // One stream alone.
  Random_State = 777;
  TStream_Writer Alone;
  Write_Scramble_Header(Alone);
  Write_Values(Alone, 10);
  Write_Values(Alone, 11);
  End_Scramble_Write(Alone);

  // The same stream while a second one writes between its values, and a log
  // selects its own table in between.
  Reset_Scramble_State();
  // The same starting state gives this stream the same table as the one written alone; without it
  // the bytes could not be compared.
  Random_State = 777;
  TStream_Writer First;
  Write_Scramble_Header(First);
  Write_Values(First, 10);
  TStream_Writer Second;
  Write_Scramble_Header(Second);
  Write_Values(Second, 20);
  auto Log_Table = Create_Scramble_Grid(1, 1, 1, 1, 1, 1, 1);
  // The call returns the table in use so that it can be put back once the log has written.
  auto Previous = Select_Scramble_Grid(Log_Table);
  Set_Scramble_Position(1, 1);
  TStream_Writer Log;
  Write_Integer(Log, 5);
  Select_Scramble_Grid(Previous);
  // The log and the second stream have moved the global position since the last write here. The
  // stream must go on from its own place for the bytes to match those written alone.
  Write_Values(First, 11);
  Write_Values(Second, 21);
  End_Scramble_Write(First);
  End_Scramble_Write(Second);
  EXPECT_EQ(First.Bytes(), Alone.Bytes());

  // Two readers of files with different tables, read in turns.
  Reset_Scramble_State();
  Random_State = 4242;
  TStream_Writer Other;
  Write_Scramble_Header(Other);
  Write_Values(Other, 30);
  Write_Values(Other, 31);
  End_Scramble_Write(Other);

  Reset_Scramble_State();
  TStream_Reader Reader_1(Alone.Bytes());
  TStream_Reader Reader_2(Other.Bytes());
  TStream_Reader Reader_3(Second.Bytes());
  Read_Scramble_Header(Reader_1);
  Read_Scramble_Header(Reader_2);
  Read_Scramble_Header(Reader_3);
  EXPECT_EQ(Scramble_State().User_Count, 3);
  for (int Round = 0; Round < 2; ++Round) {
    // Round 0 expects bases 10, 30 and 20, round 1 expects 11, 31 and 21, as they were written
    // above.
    const std::pair<TStream_Reader*, int32_t> Streams[] = {
        {&Reader_1, 10 + Round}, {&Reader_2, 30 + Round}, {&Reader_3, 20 + Round}};
    for (auto [Reader, Base] : Streams) {
      EXPECT_EQ(Read_Integer(*Reader), Base);
      EXPECT_EQ(Read_String(*Reader), "name " + std::to_string(Base));
      EXPECT_EQ(Read_Boolean(*Reader), Base % 2 == 0);
      EXPECT_EQ(Read_Word(*Reader), Base + 1);
    }
  }
  End_Scramble_Read(Reader_1);
  End_Scramble_Read(Reader_2);
  // Two of three users are done; the table has to stay until the last one ends.
  EXPECT_NE(Scramble_State().Active_Table, nullptr);
  End_Scramble_Read(Reader_3);
  EXPECT_EQ(Scramble_State().Active_Table, nullptr);
}

TEST_F(Io, AStreamThatEndsWithoutEndScrambleGivesUpItsUse) {
  {
    TStream_Writer Writer;
    Write_Scramble_Header(Writer);
    EXPECT_EQ(Scramble_State().User_Count, 1);
  }
  // Destroying the writer gives up its use, so a stream dropped early does not keep the table
  // active.
  EXPECT_EQ(Scramble_State().User_Count, 0);
  EXPECT_EQ(Scramble_State().Active_Table, nullptr);
}

TEST_F(Io, LogTablesAreNotActiveUntilSelected) {
  auto Grid = Create_Scramble_Grid(11, 22, 33, 5, 2, 44, 55);
  EXPECT_EQ(Scramble_State().Active_Table, nullptr);
  // Creating a table already sets the position and parameters in the global state, though the
  // table itself is not in use yet.
  EXPECT_EQ(Scramble_State().Position, 5);
  EXPECT_EQ(Scramble_State().A, 11);
  EXPECT_EQ(Scramble_State().E, Scramble_Parameter(2));
  auto Previous = Select_Scramble_Grid(Grid);
  EXPECT_EQ(Previous, nullptr);
  // Selecting returns the table it replaces, here the one just selected.
  EXPECT_EQ(Select_Scramble_Grid(Previous), Grid);
  // The caller's pointer is cleared as well.
  Free_Scramble_Grid(Grid);
  EXPECT_EQ(Grid, nullptr);
  // Positions outside 1 to 1000 are refused, both when set and when a table is created.
  EXPECT_THROW(Set_Scramble_Position(1001, 1), Exception);
  EXPECT_THROW(Create_Scramble_Grid(1, 1, 1, 0, 1, 1, 1), Exception);

  // Scrambled values need a table.
  TStream_Writer Writer;
  EXPECT_THROW(Write_Integer(Writer, 1), EWriteError);
  const Bytes Raw = {1, 2, 3, 4};
  TStream_Reader Reader(Raw);
  EXPECT_THROW(Read_Integer(Reader), EReadError);
}

TEST_F(Io, ReadsStopAtTheEndAndAtWrongTags) {
  auto Grid = Create_Scramble_Grid(1, 2, 3, 1, 1, 0, 4);
  Select_Scramble_Grid(Grid);
  struct Case {
    const char* Name;
    Bytes Raw;
    void (*Read)(TStream_Reader&);
  };
  // Each entry breaks off early or has a tag its reader does not accept. The long text claims
  // 2147483647 characters with one byte present, the negative one has a length of -1, and the
  // header stops after the tag of its third integer.
  const Case Cases[] = {
      {"byte", {}, [](TStream_Reader& R) { Read_Byte(R); }},
      {"word", {1}, [](TStream_Reader& R) { Read_Word(R); }},
      {"integer", {1, 2, 3}, [](TStream_Reader& R) { Read_Integer(R); }},
      {"boolean", {}, [](TStream_Reader& R) { Read_Boolean(R); }},
      {"float", {5, 0, 0}, [](TStream_Reader& R) { Read_Float(R); }},
      {"string tag", {7, 0}, [](TStream_Reader& R) { Read_String(R); }},
      {"short text past the end", {6, 200, 'a', 'b'}, [](TStream_Reader& R) { Read_String(R); }},
      {"long text past the end", {12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](TStream_Reader& R) { Read_String(R); }},
      {"negative long text", {12, 0xFF, 0xFF, 0xFF, 0xFF}, [](TStream_Reader& R) { Read_String(R); }},
      {"header", {2, 1, 2, 2, 3}, [](TStream_Reader& R) { Read_Scramble_Header(R); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Set_Scramble_Position(1, 1);
    TStream_Reader Reader(C.Raw);
    EXPECT_THROW(C.Read(Reader), EReadError);
  }
}

TEST_F(Io, CountsAreBoundedByTheBytesLeft) {
  const Bytes Raw(10, 0);
  TStream_Reader Reader(Raw);
  // Ten bytes hold five items of two bytes but not six.
  EXPECT_NO_THROW(Reader.Check_Count(5, 2));
  EXPECT_THROW(Reader.Check_Count(6, 2), EReadError);
  EXPECT_THROW(Reader.Check_Count(-1, 1), EReadError);
  // Multiplying this count by 4 would overflow 64 bits, so the check must not rely on a plain
  // product.
  EXPECT_THROW(Reader.Check_Count(std::numeric_limits<int64_t>::max(), 4), EReadError);
}

TEST_F(Io, BitListsStoreTheirSizeAndWords) {
  auto Grid = Create_Scramble_Grid(3, 0, 0, 1, 4, 0, 9);
  Select_Scramble_Grid(Grid);
  for (int32_t Size : {0, 1, 41, 65535}) {
    SCOPED_TRACE(Size);
    TBitList List;
    if (Size > 0) List.Set_Size(Size);
    for (int32_t I = 0; I < Size; I += 3) List.Set_Bit(I, true);
    Set_Scramble_Position(1, 1);
    TStream_Writer Writer;
    Write_Bit_List(Writer, List);
    // Two bytes hold the size and four each word. An empty list writes no words and takes just the
    // two.
    EXPECT_EQ(Writer.Bytes().size(), 2u + (Size > 0 ? 4u * static_cast<size_t>(List.Word_Count()) : 0u));
    Set_Scramble_Position(1, 1);
    TStream_Reader Reader(Writer.Bytes());
    TBitList Back;
    // The target starts out larger than any list read here, so leftover size or bits would show in
    // the checks below.
    Back.Set_Bit(70000, true);
    Read_Bit_List(Reader, Back);
    ASSERT_EQ(Back.Get_Size(), Size);
    for (int32_t I = 0; I < Size; ++I) ASSERT_EQ(Back.Get_Bit(I), I % 3 == 0) << I;
  }
  // Its 16-bit size cannot hold more.
  TBitList Large;
  Large.Set_Size(65536);
  TStream_Writer Writer;
  EXPECT_THROW(Write_Bit_List(Writer, Large), EWriteError);
  // The size is checked before anything is written, so a refused list leaves no half record in the
  // stream.
  EXPECT_TRUE(Writer.Bytes().empty());

  // A size whose words are not all there is refused before the list changes.
  Set_Scramble_Position(1, 1);
  TStream_Writer Short;
  // A size of 65535 bits calls for 2048 words of 32 bits, and only one follows.
  Write_Word(Short, 65535);
  Write_Cardinal(Short, 1);
  Set_Scramble_Position(1, 1);
  TStream_Reader Reader(Short.Bytes());
  TBitList Target;
  // Setting bit 3 grows the list to 4 bits, the size it must still have after the failed read.
  Target.Set_Bit(3, true);
  EXPECT_THROW(Read_Bit_List(Reader, Target), EReadError);
  EXPECT_EQ(Target.Get_Size(), 4);
  EXPECT_TRUE(Target.Get_Bit(3));
}

TEST_F(Io, VersionTextsCompareByteByByte) {
  struct Case {
    const char* Left;
    const char* Right;
    int Sign;
  };
  // This is text order, not number order: "1.5" is above "1.42" because '5' is above '4', and
  // "1.4" is below "1.42" because it ends first. Bytes count as unsigned, so 0xFF is above '1'.
  const Case Cases[] = {
      {"1.95", "1.95", 0}, {"0.21", "1.95", -1}, {"1.42", "1.16", 1}, {"1.4", "1.42", -1},
      {"", "0.21", -1},    {"1.5", "1.42", 1},   {"\xFF", "1", 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Left) + " vs " + C.Right);
    const int Result = Compare_Version_Text(C.Left, C.Right);
    // Reduces the result to -1, 0 or 1, as only its sign matters.
    EXPECT_EQ((Result > 0) - (Result < 0), C.Sign);
  }
  File_Version = "1.16";
  EXPECT_TRUE(File_Version_At_Least("1.16"));
  EXPECT_TRUE(File_Version_At_Least("0.47"));
  EXPECT_FALSE(File_Version_At_Least("1.42"));
  File_Version.clear();
  // With no version read, the empty text sorts below any other, so the answer is no.
  EXPECT_FALSE(File_Version_At_Least("0.21"));
}

TEST_F(Io, FilesAreReplacedOnlyWhenComplete) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path Folder = fs::temp_directory_path() / ("orq_io_test_" + std::to_string(::getpid()));
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  const std::string Name = (Folder / "game.gam").string();
  {
    // The inner block closes the file, so its contents are on disk before they are read.
    std::ofstream Old(Name, std::ios::binary);
    Old << "old contents";
  }
  auto Contents = [&] { return TStream_Reader::Load_File(Name); };
  auto Entries = [&] { return std::distance(fs::directory_iterator(Folder), fs::directory_iterator()); };
  const Bytes Old_Bytes = Contents();

  {
    TStream_Writer Writer(Name);
    Write_Scramble_Header(Writer);
    Write_String(Writer, std::string(200000, 'n'));
    // Even after 200000 characters the name still leads to the old contents; the new ones take its
    // place at Close.
    EXPECT_EQ(Contents(), Old_Bytes);
    // Abandoned without Close: the old file stays, no temporary is left.
  }
  EXPECT_EQ(Contents(), Old_Bytes);
  // Counts the files in the folder, so a temporary left behind would make it 2.
  EXPECT_EQ(Entries(), 1);

  Bytes Memory;
  {
    TStream_Writer Writer(Name);
    // A writer without a file name gets the same calls, and its bytes are what the file must
    // contain.
    TStream_Writer In_Memory;
    Write_Chars(Writer, "head", 4);
    Write_Chars(In_Memory, "head", 4);
    Write_Float(Writer, 1.0);
    Write_Float(In_Memory, 1.0);
    Writer.Close();
    Memory = In_Memory.Bytes();
  }
  EXPECT_EQ(Contents(), Memory);
  EXPECT_EQ(Entries(), 1);

  {
    // The second argument asks to append, so the bytes already in the file stay in front of the
    // new ones.
    TStream_Writer Writer(Name, true);
    Write_Chars(Writer, "more", 4);
    Writer.Close();
  }
  Bytes Appended = Memory;
  Appended.insert(Appended.end(), {'m', 'o', 'r', 'e'});
  EXPECT_EQ(Contents(), Appended);

  // The folder is missing, so the constructor itself throws, before anything is written.
  EXPECT_THROW(TStream_Writer((Folder / "missing" / "x.gam").string()), EWriteError);
  EXPECT_THROW(TStream_Reader::Load_File((Folder / "absent.gam").string()), EReadError);
  fs::remove_all(Folder);
}

TEST_F(Io, FileNamesAreMappedToTheDiskLikeEveryGamePath) {
  // Game paths use "\" and lower-cased names; the file on disk keeps its own
  // case. A save must replace that file, not make one named with backslashes.
  namespace fs = std::filesystem;
  const fs::path Folder = fs::temp_directory_path() / ("orq_io_map_" + std::to_string(::getpid()));
  fs::remove_all(Folder);
  fs::create_directories(Folder / "SaveGame");
  {
    std::ofstream Old(Folder / "SaveGame" / "Empire.gam", std::ios::binary);
    Old << "old";
  }
  // Differs from the disk in the case of both names and in one separator.
  const std::string Game_Path = Folder.string() + "/savegame\\empire.gam";
  {
    TStream_Writer Writer(Game_Path);
    Write_Chars(Writer, "new", 3);
    Writer.Close();
  }
  // A second entry here would be a new folder "savegame" or a file with a backslash in its name.
  // The next line checks the same for the save itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder / "SaveGame"), fs::directory_iterator()), 1);
  // Both spellings must lead to the one file with the new contents.
  EXPECT_EQ(TStream_Reader::Load_File(Game_Path), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(TStream_Reader::Load_File((Folder / "SaveGame" / "Empire.gam").string()), (Bytes{'n', 'e', 'w'}));
  {
    // A new file keeps the name it was given, below the folder found on disk.
    TStream_Writer Writer(Folder.string() + "\\savegame\\new.gam");
    Write_Chars(Writer, "x", 1);
    Writer.Close();
  }
  EXPECT_TRUE(fs::is_regular_file(Folder / "SaveGame" / "new.gam"));
  fs::remove_all(Folder);
}
