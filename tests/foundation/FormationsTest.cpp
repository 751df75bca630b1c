/*
 * These tests load formation records into the global Formations table and check what is stored and
 * which faults are reported. Some go through Load_Formations with a named test folder, whose
 * helper object also hands back the error windows; others build a record as text lines and feed it
 * straight to a TFormation_Data_File_Loader, which keeps its own error list. Both ways fill the
 * same table, so the fixture frees it after each test. Records and places are numbered from 1.
 */
#include <gtest/gtest.h>

#include "foundation/Formations.h"
#include "foundation/RulesWorldFolder.h"

namespace {

using Lines = std::vector<std::string>;

class FormationsTest : public ::testing::Test {
protected:
  // The table is global and would otherwise carry its records into the next test.
  void TearDown() override { Free_Formations(); }
};

// A formation record with the given count and place keys 1..Places.
Lines Formation_Record(const std::string& Name, const std::string& Count, int32_t Places) {
  // The order of these lines matters: CoordinatesMustFitAByte replaces the leader's Xpos by its
  // index, 2.
  Lines Record = {"Name := " + Name, "Description := d", "Leader Position Xpos := 1", "Leader Position Ypos := 1",
                  "Leader Design Type := Scout", "Number Of Positions := " + Count};
  for (int32_t K = 1; K <= Places; ++K) {
    const std::string P = "Position " + std::to_string(K);
    // Keeps Xpos within 1 to 13 however many places are asked for: place 1 gets 2, place 13 gets 1
    // and place 100 gets 10.
    Record.push_back(P + " Xpos := " + std::to_string(K % 13 + 1));
    Record.push_back(P + " Ypos := 2");
    Record.push_back(P + " Type := Escort");
  }
  return Record;
}

}  // namespace

TEST_F(FormationsTest, GoodFileLoads) {
  TRules_World_Folder Folder("good");
  ASSERT_TRUE(Load_Formations());
  EXPECT_TRUE(Folder.Error_Windows().empty());
  // An ASSERT, because the lines below index the table and must not run when records are missing.
  ASSERT_EQ(Formation_Count(), 2);

  const TFormation& Wedge = Formations[1];
  EXPECT_EQ(Wedge.Number, 1);
  EXPECT_EQ(Wedge.Name, "Wedge");
  EXPECT_EQ(Wedge.Description, "Escorts behind the leader on both sides.");
  EXPECT_EQ(Wedge.Get_Leader_Position().Xpos, 3);
  EXPECT_EQ(Wedge.Get_Leader_Position().Ypos, 1);
  EXPECT_EQ(Wedge.Get_Leader_Position().Design_Type, "Attack Ship");
  EXPECT_EQ(Wedge.Position_Count, 2);
  EXPECT_EQ(Wedge.Get_Position(1).Xpos, 2);
  EXPECT_EQ(Wedge.Get_Position(1).Ypos, 2);
  EXPECT_EQ(Wedge.Get_Position(1).Design_Type, "Escort");
  EXPECT_EQ(Wedge.Get_Position(2).Xpos, 4);
  // Places past the count exist and stay empty.
  EXPECT_EQ(Wedge.Get_Position(100).Xpos, 0);
  EXPECT_EQ(Wedge.Get_Position(3).Design_Type, "");
  // Places run from 1 to 100 whatever Position_Count says, so 0 and 101 are the nearest numbers
  // outside.
  EXPECT_THROW(Wedge.Get_Position(0), ERule_Table_Error);
  EXPECT_THROW(Wedge.Get_Position(101), ERule_Table_Error);

  EXPECT_EQ(Formations[2].Number, 2);
  EXPECT_EQ(Formations[2].Position_Count, 0);
}

TEST_F(FormationsTest, BadFileReportsEachFaultAndKeepsTheRest) {
  TRules_World_Folder Folder("bad");
  EXPECT_FALSE(Load_Formations());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows[0].Title, "Formation Data File Errors: " + Folder.Data_Path("formations.txt"));
  // Four faults from three records arrive in one window in the order of the file. A fault costs
  // its own field and the load goes on, though Load_Formations returns false.
  EXPECT_EQ(Windows[0].Lines, (Lines{
                                  "Could not find field \"Position 2 Type\" in record \"Column\".",
                                  "Unknown value \"300\" for Leader Position Xpos in record \"Far\".",
                                  "Unknown value \"-1\" for Position 1 Ypos in record \"Far\".",
                                  // The record name stays from the record before.
                                  "Could not find field \"Name\" in record \"Far\".",
                              }));
  // The record without a name still takes its slot, as the third one.
  ASSERT_EQ(Formation_Count(), 3);
  const TFormation& Column = Formations[1];
  EXPECT_EQ(Column.Position_Count, 3);
  EXPECT_EQ(Column.Get_Position(2).Ypos, 3);
  EXPECT_EQ(Column.Get_Position(2).Design_Type, "");
  EXPECT_EQ(Column.Get_Position(3).Design_Type, "Carrier");
  // A coordinate a byte cannot hold is not stored, nor wrapped.
  const TFormation& Far = Formations[2];
  // Narrowed to a byte, 300 would turn into 44 and the -1 of the place's Ypos into 255; the
  // expected 0 shows that neither was stored.
  EXPECT_EQ(Far.Get_Leader_Position().Xpos, 0);
  EXPECT_EQ(Far.Get_Leader_Position().Ypos, 1);
  EXPECT_EQ(Far.Get_Position(1).Xpos, 2);
  EXPECT_EQ(Far.Get_Position(1).Ypos, 0);
  EXPECT_EQ(Formations[3].Name, "");
}

TEST_F(FormationsTest, ANumberThatIsNotANumberEndsTheLoad) {
  TRules_World_Folder Folder("broken");
  EXPECT_FALSE(Load_Formations());
  const auto Windows = Folder.Error_Windows();
  ASSERT_EQ(Windows.size(), 1u);
  // Unlike a value out of range, text that is no number stops the load, and the window holds this
  // single line.
  EXPECT_EQ(Windows[0].Lines, Lines{"Unable to load data file: \"" + Folder.Data_Path("formations.txt") + "\"."});
  // What was read before stays; the record after is never reached.
  ASSERT_EQ(Formation_Count(), 2);
  EXPECT_EQ(Formations[1].Name, "Wedge");
  EXPECT_EQ(Formations[2].Name, "Smudge");
}

TEST_F(FormationsTest, PositionCountIsClampedBeforeNarrowing) {
  struct Case {
    const char* Count;
    int32_t Places_Given;
    int32_t Expected;
  };
  // The count is limited to 0..100 while still wide. Narrowed to a byte first, 256 would become 0,
  // 300 would become 44 and -5 would become 251.
  for (const Case& C : {Case{"150", 100, 100}, Case{"300", 100, 100}, Case{"256", 100, 100}, Case{"100", 100, 100},
                        Case{"3", 3, 3}, Case{"0", 0, 0}, Case{"-5", 0, 0}}) {
    Lines Record = Formation_Record("F", C.Count, C.Places_Given);
    // Keys past the clamped count are never looked at.
    Record.push_back("Position 101 Xpos := not a number");
    TFormation_Data_File_Loader Loader("formations.txt");
    Loader.Load_From_Text(Rules_World_Text(Record));
    // Limiting the count is silent, whereas a coordinate out of range is reported.
    EXPECT_EQ(Loader.Get_Errors(), Lines{}) << C.Count;
    ASSERT_EQ(Formation_Count(), 1);
    EXPECT_EQ(Formations[1].Position_Count, C.Expected) << C.Count;
    if (C.Expected == 100) {
      EXPECT_EQ(Formations[1].Get_Position(100).Design_Type, "Escort");
    }
  }
}

TEST_F(FormationsTest, CoordinatesMustFitAByte) {
  for (const char* Good : {"0", "255"}) {
    TFormation_Data_File_Loader Loader("formations.txt");
    Lines Record = Formation_Record("F", "1", 1);
    Record[2] = std::string("Leader Position Xpos := ") + Good;
    Loader.Load_From_Text(Rules_World_Text(Record));
    EXPECT_TRUE(Loader.Get_Errors().empty()) << Good;
    EXPECT_EQ(Formations[1].Get_Leader_Position().Xpos, std::stoi(Good));
  }
  TFormation_Data_File_Loader Loader("formations.txt");
  Lines Record = Formation_Record("F", "1", 1);
  Record.push_back("Position 1 Xpos := 256");  // the last of a repeated key counts
  Loader.Load_From_Text(Rules_World_Text(Record));
  EXPECT_EQ(Loader.Get_Errors(), Lines{"Unknown value \"256\" for Position 1 Xpos in record \"F\"."});
  // The refused 256 does not fall back to the earlier line for the same key, which gave 2; the
  // field stays 0.
  EXPECT_EQ(Formations[1].Get_Position(1).Xpos, 0);
}
