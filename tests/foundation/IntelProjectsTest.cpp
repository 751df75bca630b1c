/*
 * Loads intelligence project records from text held in memory, then checks the table they fill and
 * the errors they raise. The fixture first puts a tech area in the global table, because the
 * records built here name it as a requirement, and empties both global tables afterwards. Record
 * builds the key lines of one project, Load runs such lines through the loader and returns its
 * error list, and the tests then read Intel_Projects, which counts from 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/IntelProjects.h"
#include "foundation/RulesWorldFolder.h"
#include "foundation/TechAreas.h"

namespace {

using Lines = std::vector<std::string>;

class IntelProjectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto Area = std::make_unique<TTech_Area>();
    Area->Id = 1;
    Area->Name = "Covert Operations";
    // Record names this area in its requirement, and the first test expects it back as area 1.
    Tech_Areas.Put_Last(1, std::move(Area));
  }
  void TearDown() override {
    // Both tables are global and outlive the fixture, so entries left here would carry over into
    // the next test.
    Clear_Intel_Projects();
    Clear_Tech_Areas();
  }

  static Lines Load(const Lines& Records) {
    TIntel_Proj_Data_File_Loader Loader("intelprojects.txt");
    // The text goes to the loader directly. The file name given above still matters, because it
    // appears in the failure line that the last test checks.
    Loader.Load_From_Text(Rules_World_Text(Records));
    return Loader.Get_Errors();
  }
};

// Every key of one record, with the message counts given.
Lines Record(const std::string& Name, const std::string& Type, const Lines& Messages) {
  Lines Text = {"Name := " + Name, "Description := d", "Group := Espionage", "Cost := 400", "Type := " + Type};
  // The caller's message lines, counts included, go between the type and the pictures.
  Text.insert(Text.end(), Messages.begin(), Messages.end());
  Text.insert(Text.end(), {"Source Picture := Src", "Target Picture := Tgt", "Effect Amount := 25",
                           "Number of Tech Req := 1", "Tech Area Req 1 := Covert Operations",
                           "Tech Level Req 1 := 3"});
  return Text;
}

}  // namespace

TEST_F(IntelProjectsTest, RecordsFillTheTableInFileOrder) {
  Lines Text = Record("Stolen Charts", "System - Info",
                      {"Num Source Messages := 1", "Source Message 1 := We copied charts.", "Num Target Messages := 2",
                       "Target Message Title 1 := Charts Stolen", "Target Message 1 := Someone copied our charts.",
                       "Target Message Title 2 := Spies", "Target Message 2 := Spies were here."});
  // A blank line separates the two records.
  Text.push_back("");
  const Lines Second = Record("Watchers", "Intelligence Defense", {"Num Source Messages := 0", "Num Target Messages := 0"});
  Text.insert(Text.end(), Second.begin(), Second.end());
  // These two checks stop the test on failure, since the lines below index the table.
  ASSERT_EQ(Load(Text), Lines{});
  ASSERT_EQ(Intel_Project_Count(), 2);

  const TIntel_Project& Charts = Intel_Projects[1];
  EXPECT_EQ(Charts.Id, 1);
  EXPECT_EQ(Charts.Name, "Stolen Charts");
  EXPECT_EQ(Charts.Group, "Espionage");
  EXPECT_EQ(Charts.Project_Cost, 400);
  // The type text is turned into a number: "System - Info" gives 32, and "Intelligence Defense" in
  // the second record gives 52.
  EXPECT_EQ(Charts.Effect_Type, 32);
  EXPECT_EQ(Charts.Effect_Amount, 25);
  EXPECT_EQ(Charts.Source_Messages, Lines{"We copied charts."});
  EXPECT_EQ(Charts.Target_Message_Titles, (Lines{"Charts Stolen", "Spies"}));
  EXPECT_EQ(Charts.Target_Messages, (Lines{"Someone copied our charts.", "Spies were here."}));
  EXPECT_EQ(Charts.Source_Picture, "Src");
  EXPECT_EQ(Charts.Target_Picture, "Tgt");
  ASSERT_EQ(Charts.Requirements.Get_Count(), 1);
  EXPECT_EQ(Charts.Requirements.Get_Area(1), 1);
  EXPECT_EQ(Charts.Requirements.Get_Total_Level(), 3);
  EXPECT_EQ(Intel_Projects[2].Effect_Type, 52);
  EXPECT_TRUE(Intel_Projects[2].Source_Messages.empty());
}

// Error lines name the record by its number, never by the project's name.
TEST_F(IntelProjectsTest, MissingMessagesAndUnknownTypesAreReportedByRecordNumber) {
  const Lines Errors = Load(Record("Mole", "Ship - Sink",
                                   {"Num Source Messages := 2", "Source Message 2 := Second.",
                                    "Num Target Messages := 1", "Target Message 1 := Text only."}));
  // Errors come in the order of type, source messages, target messages. Two source messages are
  // announced but only number 2 is there, so number 1 is reported; the target message has its text
  // but no title.
  EXPECT_EQ(Errors, (Lines{"Unknown value \"Ship - Sink\" for Type in record \"1\".",
                           "Could not find field \"Source Message 1\" in record 1.",
                           "Could not find field \"Target Message Title 1\" in record 1."}));
  ASSERT_EQ(Intel_Project_Count(), 1);
  // An unknown type does not drop the record: it stays in the table with effect type 0.
  EXPECT_EQ(Intel_Projects[1].Effect_Type, 0);
  // The present texts move up.
  EXPECT_EQ(Intel_Projects[1].Source_Messages, Lines{"Second."});
  // Titles and texts are gathered separately, so after an error their lists can differ in length,
  // here 0 and 1, and an index no longer pairs them.
  EXPECT_TRUE(Intel_Projects[1].Target_Message_Titles.empty());
  EXPECT_EQ(Intel_Projects[1].Target_Messages, Lines{"Text only."});
}

// A message count far beyond any file is cut with one line instead of
// looking up (and reporting) billions of keys.
TEST_F(IntelProjectsTest, HugeMessageCountsAreBounded) {
  const Lines Errors = Load(Record("Flood", "Empire - Info",
                                   {"Num Source Messages := 2000000000", "Num Target Messages := 0"}));
  ASSERT_GE(Errors.size(), 1u);
  EXPECT_EQ(Errors.front(),
            "Num Source Messages of 2000000000 in record 1 is above the most (1000): only 1000 are read.");
  // One line tells of the cut, and each of the 1000 messages still looked up is missing and adds
  // its own: 1001 lines.
  EXPECT_EQ(Errors.size(), 1u + TIntel_Proj_Data_File_Loader::Max_Messages);
}

TEST_F(IntelProjectsTest, ABadNumberEndsTheLoad) {
  // Unlike a missing message, a count that is not a number gives up the load, and the failure line
  // comes last.
  EXPECT_EQ(Load(Record("Odd", "Empire - Info", {"Num Source Messages := many"})).back(),
            "Unable to load data file: \"intelprojects.txt\".");
}
