/*
 * Checks the common data file loader: where records begin and end, how field lines are split and
 * looked up, which error lines arise, and when the begin and end hooks run. Most tests build a
 * text in memory and pass it to a small subclass that asks for a set list of keys and stores the
 * answers. The conversion functions for booleans and integers are checked on their own, and the
 * last test covers the wrapper that shows a loader's errors.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/DataFileLoader.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "platform/TempFolder.h"

namespace {

// Reads the keys it is told to and keeps what each record gave.
class TTest_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

  std::vector<std::string> Required{"Name"};  // "Name" also becomes the record name
  std::vector<std::string> Optional;
  std::vector<std::string> Numbers;  // optional, converted strictly
  std::vector<std::map<std::string, std::string>> Records;
  std::vector<int32_t> Record_Numbers;
  // Counted because the hooks depend on how a load ends: a missing *BEGIN* still runs both, an
  // exception skips the end hook, and a file that cannot be read runs neither.
  int Begins = 0;
  int Ends = 0;

protected:
  void Begin_Load() override { ++Begins; }
  void End_Load() override { ++Ends; }
  // Required keys come first, then optional ones, then numbers. A missing required key is reported
  // by Get_Field and the record is stored without it.
  void Read_Record(int32_t Record_Number) override {
    std::map<std::string, std::string> Fields;
    std::string Value;
    for (const std::string& Key : Required)
      if (Get_Field(Key, Value)) {
        Fields[Key] = Value;
        // Set as soon as it is read, so errors for later keys of this same record already carry
        // the name.
        if (Key == "Name") Set_Record_Name(Value);
      }
    for (const std::string& Key : Optional)
      if (Get_Optional_Field(Key, Value)) Fields[Key] = Value;
    Records.push_back(Fields);  // kept before a bad number can end the load
    // Text_To_Integer throws on bad text. The exception leaves this method and ends the whole
    // load.
    for (const std::string& Key : Numbers)
      if (Get_Optional_Field(Key, Value)) Records.back()[Key] = std::to_string(Text_To_Integer(Value));
    // Reached last, so a record broken off by a bad number appears in Records but not here.
    Record_Numbers.push_back(Record_Number);
  }
};

// A header, the "*BEGIN*" line and the two lines after it that are skipped,
// then the given lines, each ended by a line feed.
std::string Data_File(std::initializer_list<std::string> Lines) {
  std::string Text = "Korvane data file\nheader text\n*BEGIN*\nskipped one\nskipped two\n";
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text;
}

// A record without a name gives "-", which keeps the list as long as the number of records.
std::vector<std::string> Names_Of(const TTest_Loader& Loader) {
  std::vector<std::string> Names;
  for (const auto& Record : Loader.Records) Names.push_back(Record.count("Name") ? Record.at("Name") : "-");
  return Names;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(DataFileLoader, RecordsSeparatedBySingleBlankLinesAllLoad) {
  TTest_Loader Loader("test.txt");
  Loader.Optional = {"Cost"};
  Loader.Load_From_Text(Data_File({"Name := Alpha", "Cost := 10", "", "Name := Beta", "", "Name := Gamma", "*END*"}));
  EXPECT_TRUE(Loader.Get_Errors().empty());
  EXPECT_EQ(Names_Of(Loader), (Lines{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(Loader.Records[0].at("Cost"), "10");
  // Record numbers start at 1 and count records, not lines.
  EXPECT_EQ(Loader.Record_Numbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Loader.Begins, 1);
  EXPECT_EQ(Loader.Ends, 1);
}

TEST(DataFileLoader, WhatEndsTheData) {
  struct Case {
    const char* What;
    std::string Text;
    Lines Names;
  };
  // A line with nothing before its := counts as a blank line: one ends the record, two in a row
  // end the data. Ctrl-Z cuts the text off where it stands. In "Name := B" followed directly by
  // Ctrl-Z, that line becomes the last one and is not parsed, so B is lost; with "Cost := 1" after
  // it, Cost is the last line and B survives.
  const Case Cases[] = {
      {"two blank lines", Data_File({"Name := A", "", "", "Name := B", "*END*"}), {"A"}},
      {"a comment after the separator", Data_File({"Name := A", "", "comment", "Name := B", "*END*"}), {"A"}},
      {"no field line after the skipped lines", Data_File({"", "Name := A", "*END*"}), {}},
      {"*END* mid-record keeps the record", Data_File({"Name := A", "", "Name := B", "*END*", "Name := C"}),
       {"A", "B"}},
      {"*END* anywhere in a line", Data_File({"Name := A", "", "Name := B", "Cost := 1 *END*", "", "Name := C"}),
       {"A", "B"}},
      {"the last line is never parsed", Data_File({"Name := A", "", "Name := B"}), {"A"}},
      {"nor without a final line feed", Data_File({"Name := A", ""}) + "Name := B", {"A"}},
      {"Ctrl-Z", Data_File({"Name := A", "", "Name := B", "Cost := 1", "\x1A", "Name := C", "*END*"}), {"A", "B"}},
      {"Ctrl-Z within a line", Data_File({"Name := A", "", "Name := B\x1A", "Name := C", "*END*"}), {"A"}},
      {"blanks before := end the record", Data_File({"Name := A", "   := 5", "Name := B", "*END*"}), {"A", "B"}},
      {"blanks before := twice end the data", Data_File({"Name := A", " := 5", ":= 6", "Name := B", "*END*"}), {"A"}},
  };
  for (const Case& C : Cases) {
    TTest_Loader Loader("test.txt");
    Loader.Load_From_Text(C.Text);
    EXPECT_EQ(Names_Of(Loader), C.Names) << C.What;
    EXPECT_TRUE(Loader.Get_Errors().empty()) << C.What;
    // All these endings are normal ones: no error line, and the end hook runs once.
    EXPECT_EQ(Loader.Ends, 1) << C.What;
  }
}

// The line holding *END* closes the record without being parsed, and the "Cost := 2" after it is
// past the end of the data, so the record has no Cost at all.
TEST(DataFileLoader, TheLineEndingTheRecordIsNotAField) {
  TTest_Loader Loader("test.txt");
  Loader.Optional = {"Cost"};
  Loader.Load_From_Text(Data_File({"Name := A", "Cost := 1 *END*", "Cost := 2"}));
  ASSERT_EQ(Loader.Records.size(), 1u);
  EXPECT_EQ(Loader.Records[0].count("Cost"), 0u);
}

TEST(DataFileLoader, FieldLinesAreCutAtTheFirstMarkAndTrimmed) {
  TTest_Loader Loader("test.txt");
  Loader.Optional = {"Cost", "Formula", "Tabbed", "Empty"};
  // The mark needs no blanks around it, and a second := belongs to the value. Tabs and a trailing
  // carriage return are trimmed like blanks. A key with nothing after the mark is present with an
  // empty value, which differs from a missing key.
  Loader.Load_From_Text(Data_File({"Name := A", "Cost:=12", "Formula := a := b", "\tTabbed\t:=\t x y \t\r",
                                   "Empty :=", "*END*"}));
  ASSERT_EQ(Loader.Records.size(), 1u);
  const auto& R = Loader.Records[0];
  EXPECT_EQ(R.at("Cost"), "12");
  EXPECT_EQ(R.at("Formula"), "a := b");
  EXPECT_EQ(R.at("Tabbed"), "x y");
  EXPECT_EQ(R.at("Empty"), "");
}

TEST(DataFileLoader, LookupsIgnoreCaseAndTheLastRepeatWins) {
  TTest_Loader Loader("test.txt");
  // Name is asked for only as the optional "NAME", so the answer must come from a lookup that
  // ignores case.
  Loader.Required = {};
  Loader.Optional = {"NAME"};
  Loader.Load_From_Text(Data_File({"Name := A", "name := B", "*END*"}));
  ASSERT_EQ(Loader.Records.size(), 1u);
  EXPECT_EQ(Loader.Records[0].at("NAME"), "B");
}

// The names of one record are kept for the next, rewritten: each record
// answers with its own fields only, whatever the case or order.
TEST(DataFileLoader, EachRecordAnswersWithItsOwnFieldsOnly) {
  TTest_Loader Loader("test.txt");
  Loader.Optional = {"Cost", "COLOR", "a longer field name than most", "Mass"};
  // The records differ in which keys they have, in their order and in their case. If a value
  // leaked from one record to the next, B would show a Cost of 1 or C a Mass of 9.
  Loader.Load_From_Text(Data_File({"Name := A", "Cost := 1", "a LONGER field name than most := x", "color := red",
                                   "", "mass := 9", "Name := B", "", "Name := C", "COST := 3", "cost := 4",
                                   "A longer field name than MOST := y", "*END*"}));
  ASSERT_EQ(Loader.Records.size(), 3u);
  using Fields = std::map<std::string, std::string>;
  // The map keys are spelled as the test asked for them, not as the text wrote them.
  EXPECT_EQ(Loader.Records[0], (Fields{{"Name", "A"}, {"Cost", "1"}, {"COLOR", "red"},
                                       {"a longer field name than most", "x"}}));
  EXPECT_EQ(Loader.Records[1], (Fields{{"Name", "B"}, {"Mass", "9"}}));
  EXPECT_EQ(Loader.Records[2], (Fields{{"Name", "C"}, {"Cost", "4"}, {"a longer field name than most", "y"}}));
}

TEST(DataFileLoader, WindowsLineEndings) {
  TTest_Loader Loader("test.txt");
  // The two skipped lines and the separator hold nothing but a carriage return, and must still
  // count as blank lines.
  Loader.Load_From_Text("head\r\n*BEGIN*\r\n\r\n\r\nName := A\r\n\r\nName := B\r\n*END*\r\n");
  EXPECT_EQ(Names_Of(Loader), (Lines{"A", "B"}));
}

TEST(DataFileLoader, ErrorLines) {
  struct Case {
    const char* What;
    std::string Text;
    std::vector<std::string> Required;
    Lines Errors;
  };
  // In the second case record 1 sets the name Alpha and then lacks Size. Record 2 lacks both keys,
  // and since it has no name of its own, both of its lines still say Alpha. An *END* in the header
  // stops the search for *BEGIN*, so that case fails like an empty file.
  const Case Cases[] = {
      {"missing field, no record name yet", Data_File({"Cost := 1", "*END*"}), {"Name"},
       {"Could not find field \"Name\" in record 1."}},
      {"missing field after a record name was set", Data_File({"Name := Alpha", "", "Cost := 1", "*END*"}),
       {"Name", "Size"},
       {"Could not find field \"Size\" in record \"Alpha\".", "Could not find field \"Name\" in record \"Alpha\".",
        "Could not find field \"Size\" in record \"Alpha\"."}},
      {"no *BEGIN*", "just a header\nName := A\n\nName := B\n", {"Name"}, {"Cannot find *BEGIN*"}},
      {"*END* before *BEGIN*", "header *END*\n*BEGIN*\n\n\nName := A\n*END*\n", {"Name"}, {"Cannot find *BEGIN*"}},
      {"empty file", "", {"Name"}, {"Cannot find *BEGIN*"}},
  };
  for (const Case& C : Cases) {
    TTest_Loader Loader("test.txt");
    Loader.Required = C.Required;
    Loader.Load_From_Text(C.Text);
    EXPECT_EQ(Loader.Get_Errors(), C.Errors) << C.What;
    // A missing *BEGIN* is an error but not an exception, so both hooks still run.
    EXPECT_EQ(Loader.Begins, 1) << C.What;
    EXPECT_EQ(Loader.Ends, 1) << C.What;
  }
}

TEST(DataFileLoader, RecordNameCarriesOverToALaterRecordWithoutOne) {
  TTest_Loader Loader("test.txt");
  Loader.Load_From_Text(Data_File({"Name := One", "", "Name := Two", "", "Name := Three", "", "Name := Four", "",
                                   "Cost := 5", "*END*"}));
  // The name is replaced by each record that has one, so the fifth record is reported under Four,
  // the latest name and not the first.
  EXPECT_EQ(Loader.Get_Errors(), (Lines{"Could not find field \"Name\" in record \"Four\"."}));
  EXPECT_EQ(Loader.Records.size(), 5u);  // the subclass goes on with the record
}

TEST(DataFileLoader, UnknownValueLines) {
  class TKind_Loader : public TData_File_Loader {
  public:
    using TData_File_Loader::TData_File_Loader;

  protected:
    void Read_Record(int32_t) override {
      std::string Value;
      if (Get_Optional_Field("Name", Value)) Set_Record_Name(Value);
      // Without a record name this message puts the record number in quotes, unlike the one for a
      // missing field, which writes it bare.
      if (Get_Field("Kind", Value) && Value != "Good") Report_Unknown_Value(Value, "Kind");
    }
  };
  TKind_Loader Loader("test.txt");
  Loader.Load_From_Text(Data_File({"Kind := Bad", "", "Name := Alpha", "Kind := Worse", "", "Kind := Good", "*END*"}));
  EXPECT_EQ(Loader.Get_Errors(),
            (Lines{"Unknown value \"Bad\" for Kind in record \"1\".", "Unknown value \"Worse\" for Kind in record \"Alpha\"."}));
}

TEST(DataFileLoader, AnExceptionEndsTheLoadAndKeepsWhatWasStored) {
  // The path is given with a backslash but appears with a forward slash in the error line.
  TTest_Loader Loader("data\\bad.txt");
  Loader.Numbers = {"Cost"};
  // "12x" throws in record B. B was stored before its number was converted, so it stays, while C
  // is never reached.
  Loader.Load_From_Text(Data_File({"Name := A", "Cost := 1", "", "Name := B", "Cost := 12x", "", "Name := C", "*END*"}));
  EXPECT_EQ(Loader.Get_Errors(), (Lines{"Unable to load data file: \"data/bad.txt\"."}));
  EXPECT_EQ(Names_Of(Loader), (Lines{"A", "B"}));
  EXPECT_EQ(Loader.Records[0].at("Cost"), "1");
  // The exception skips the end hook, so a subclass cannot rely on End_Load to tidy up after a
  // failed load.
  EXPECT_EQ(Loader.Ends, 0);
}

TEST(DataFileLoader, FromDisk) {
  // The fixture is "Basic.txt" on disk; the game asks for it in lower case.
  TTest_Loader Loader(std::string(ORQ_FIXTURES_DIR) + "/data_files/basic.txt");
  Loader.Optional = {"Cost"};
  Loader.Load();
  EXPECT_TRUE(Loader.Get_Errors().empty());
  EXPECT_EQ(Names_Of(Loader), (Lines{"Scout Hull", "Long Range Scanner"}));
  EXPECT_EQ(Loader.Records[1].at("Cost"), "25");

  // Loading again starts with an empty error list.
  TTest_Loader Missing(std::string(ORQ_FIXTURES_DIR) + "/data_files/missing.txt");
  Missing.Load();
  Missing.Load();
  EXPECT_EQ(Missing.Get_Errors(), (Lines{"Unable to load data file: \"" + std::string(ORQ_FIXTURES_DIR) +
                                         "/data_files/missing.txt\"."}));
  // Reading the file comes before the begin hook, so neither hook runs when there is no file.
  EXPECT_EQ(Missing.Begins, 0);
  EXPECT_EQ(Missing.Ends, 0);
}

// Two words count as true, yes and true, in any case. Everything else is false without an error,
// and a leading blank is enough to spoil the match.
TEST(DataFileLoader, TextToBoolean) {
  for (const char* Yes : {"yes", "True", "TRUE", "YeS"}) EXPECT_TRUE(Text_To_Boolean(Yes)) << Yes;
  for (const char* No : {"1", "On", "", "false", " yes", "Y"}) EXPECT_FALSE(Text_To_Boolean(No)) << No;
}

// The whole text has to be a number: an optional sign and decimal digits, with no blanks around
// them. One step past either end of the 32-bit range throws and does not wrap, and so do a lone
// sign and an empty text.
TEST(DataFileLoader, TextToIntegerIsStrictDecimal) {
  EXPECT_EQ(Text_To_Integer("12"), 12);
  EXPECT_EQ(Text_To_Integer("-5"), -5);
  EXPECT_EQ(Text_To_Integer("+7"), 7);
  EXPECT_EQ(Text_To_Integer("007"), 7);
  EXPECT_EQ(Text_To_Integer("2147483647"), 2147483647);
  EXPECT_EQ(Text_To_Integer("-2147483648"), INT32_MIN);
  for (const char* Bad : {"", "-", "+", "12a", " 12", "12 ", "2147483648", "-2147483649", "0x10", "$10", "1.5",
                          "99999999999999999999"})
    EXPECT_THROW(Text_To_Integer(Bad), EConvert_Error) << Bad;
}

TEST(DataFileLoader, LoadDataFileShowsTheErrorsTitledWithThePath) {
  // Puts the default hooks back, so that error lists are recorded in the headless log that the
  // test reads.
  Reset_Interface_Hooks();
  Headless_Interface_Log().Clear();
  const std::string Path = std::string(ORQ_FIXTURES_DIR) + "/data_files/nobegin.txt";
  TTest_Loader Loader(Path);
  EXPECT_FALSE(Load_Data_File(Loader, "Components Data File Errors: "));
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Error_Lists[0].Title, "Components Data File Errors: " + Path);
  EXPECT_EQ(Headless_Interface_Log().Error_Lists[0].Lines, (Lines{"Cannot find *BEGIN*"}));

  // With No_Dialogs the loader still fails, but the list goes to standard
  // error instead of the window.
  No_Dialogs = true;
  // A clean load in this mode still succeeds; it runs before the capture starts, so the captured
  // text is from the failing load alone.
  TTest_Loader Clean(std::string(ORQ_FIXTURES_DIR) + "/data_files/Basic.txt");
  EXPECT_TRUE(Load_Data_File(Clean, "Components Data File Errors: "));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Load_Data_File(Loader, "Components Data File Errors: "));
  const std::string Logged = testing::internal::GetCapturedStderr();
  // Switched back before the checks, as later tests share this global and expect recorded windows.
  No_Dialogs = false;
  // The title stands on its own line and the error line follows, indented by two blanks.
  EXPECT_EQ(Logged, "Components Data File Errors: " + Path + "\n  Cannot find *BEGIN*\n");
  // Still the one list from the first call: the second failure must not open a window.
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
}
