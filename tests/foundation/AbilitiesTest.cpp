/*
 * Checks the abilities that game objects carry: the names and classes of ability types, loading
 * from data text, editing, the stream form, and the queries that turn a container into one answer.
 * Most query tests fill a small container whose entries have stacking groups of their own, then
 * compare answers worked out by hand. The loading tests wrap field lines in a one-record data file
 * and look at both the list and the error lines. Positions count from 1 throughout, and a single
 * record is fetched through Rec.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Abilities.h"
#include "foundation/AbilityTypes.h"
#include "foundation/DataFileLoader.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"

namespace {

// An aggregator stand-in: entries with stacking groups of their own, shown
// the same way through the sequence and the flattened list.
class TFake_Abilities : public TAbilities_Base {
public:
  // Group reaches only the flattened list; the record that Get_Ability fills has no place for it.
  struct TEntry {
    uint16_t Type;
    int32_t Value_1;
    int32_t Value_2;
    int32_t Group;
    std::string Description;
  };
  TFake_Abilities() : TAbilities_Base(nullptr) {}
  // Returns the container itself, so a test can chain its entries in one statement.
  TFake_Abilities& Add(uint16_t Type, int32_t Value_1, int32_t Value_2 = 0, int32_t Group = 0,
                       const std::string& Description = "") {
    Entries.push_back({Type, Value_1, Value_2, Group, Description});
    return *this;
  }
  int32_t Get_Count() const override { return static_cast<int32_t>(Entries.size()); }
  // N counts from 1. at() throws for a position past the end, and for 0 as well, since -1 turns
  // into a huge index.
  void Get_Ability(int32_t N, TAbility_Record& Record) const override {
    const TEntry& E = Entries.at(static_cast<size_t>(N - 1));
    Record = {E.Type, E.Description, E.Value_1, E.Value_2};
  }
  // Ignores the group that the caller hands down, because each entry brings its own. Copies of one
  // entry stand side by side, and zero copies add nothing.
  void Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t) const override {
    for (const TEntry& E : Entries)
      for (int32_t C = 0; C < Copies; ++C) List.Add_Entry(E.Type, E.Value_1, E.Value_2, E.Group);
  }
  std::vector<TEntry> Entries;
};

// A data file of one record kind: a name, then the abilities.
class TAbility_Test_Loader : public TData_File_Loader {
public:
  TAbility_Test_Loader() : TData_File_Loader("test_abilities.txt") {}
  // One list for each record read. They are held by pointer, so that Load_Record can move one out
  // before the loader goes.
  std::vector<std::unique_ptr<TAbilities_Inherent>> Lists;

protected:
  // The name is set before Load runs because the error lines quote it. The list is stored before
  // it is loaded, so it exists even when Load reports errors.
  void Read_Record(int32_t) override {
    std::string Value;
    if (Get_Field("Name", Value)) Set_Record_Name(Value);
    Lists.push_back(std::make_unique<TAbilities_Inherent>());
    Lists.back()->Load(*this);
  }
};

// One record made of the given field lines, wrapped in a data file.
std::string Data_File(const std::vector<std::string>& Lines) {
  // The record is named Alpha, the name that the expected error texts contain. Each given line
  // gets its own line end.
  std::string Text = "Test data\n*BEGIN*\n\n\nName := Alpha\n";
  for (const std::string& Line : Lines) Text += Line + "\n";
  return Text + "\n*END*\n";
}

// List is null when Read_Record never ran; otherwise it holds the first record's abilities,
// whether or not there were errors.
struct TLoaded {
  std::vector<std::string> Errors;
  std::unique_ptr<TAbilities_Inherent> List;
};

// Errors and list are both taken out of the loader, which ends with this function.
TLoaded Load_Record(const std::vector<std::string>& Lines) {
  TAbility_Test_Loader Loader;
  Loader.Load_From_Text(Data_File(Lines));
  TLoaded Result{Loader.Get_Errors(), nullptr};
  if (!Loader.Lists.empty()) Result.List = std::move(Loader.Lists.front());
  return Result;
}

// The error line for an absent field, which must match to the letter.
std::string Missing(const std::string& Field) {
  return "Could not find field \"" + Field + "\" in record \"Alpha\".";
}

// Goes through the virtual Get_Ability, so it serves loaded lists and the fake container alike,
// and passes on the exception for a bad position.
TAbility_Record Rec(const TAbilities_Base& A, int32_t N) {
  TAbility_Record R;
  A.Get_Ability(N, R);
  return R;
}

}  // namespace

// --- ability types ----------------------------------------------------------------

TEST(Ability_Types, NamesAndTheirExactLookup) {
  // Type 0 is called None and 168 is the last one with a name. A number on either side of that
  // range gives an empty text and does not fail.
  EXPECT_EQ(Get_Ability_Type_Name(0), "None");
  EXPECT_EQ(Get_Ability_Type_Name(44), "Cloak Level");
  EXPECT_EQ(Get_Ability_Type_Name(100), "Point-Defense");
  EXPECT_EQ(Get_Ability_Type_Name(168), "Generate Points Intelligence");
  EXPECT_EQ(Get_Ability_Type_Name(169), "");
  EXPECT_EQ(Get_Ability_Type_Name(-1), "");
  // Every name leads back to its own number.
  for (uint16_t Type = 1; Type <= Max_Ability_Type; ++Type)
    EXPECT_EQ(Ability_Type_From_Name(Get_Ability_Type_Name(Type)), Type) << Type;
  // Lookup wants the exact text: another letter case or a trailing blank gives 0. None gives 0
  // too, so the result cannot tell it from an unknown name.
  EXPECT_EQ(Ability_Type_From_Name("cloak level"), 0);
  EXPECT_EQ(Ability_Type_From_Name("Cloak Level "), 0);
  EXPECT_EQ(Ability_Type_From_Name("None"), 0);
}

TEST(Ability_Types, TypeClasses) {
  // Superseding runs one way. Always hitting (129) replaces the to-hit offense bonus (35); a
  // quantum reactor (60) replaces supply storage (61) and emergency resupply (46), but not
  // emergency energy (47).
  EXPECT_TRUE(Ability_Type_Superseded_By(35, 129));
  EXPECT_TRUE(Ability_Type_Superseded_By(46, 60));
  EXPECT_TRUE(Ability_Type_Superseded_By(61, 60));
  EXPECT_FALSE(Ability_Type_Superseded_By(129, 35));
  EXPECT_FALSE(Ability_Type_Superseded_By(47, 60));
  EXPECT_FALSE(Ability_Type_Superseded_By(35, 60));

  std::vector<int32_t> Emergency, Once, Rated, System_Wide;
  // Runs from -1 to 170, past both ends of the named types, so a number outside the range that
  // slips into a class shows up in its list.
  for (int32_t T = -1; T <= 170; ++T) {
    if (Is_Emergency_Ability_Type(T)) Emergency.push_back(T);
    if (Is_Once_Per_System_Ability_Type(T)) Once.push_back(T);
    if (TAbilities_Base::Is_Value_Rated_Ability(T)) Rated.push_back(T);
    if (TAbilities_Base::Is_System_Wide_Ability(T)) System_Wide.push_back(T);
  }
  // Both ends of a span belong to it: {17, 19} gives 17, 18 and 19.
  auto Ranges = [](std::vector<std::pair<int32_t, int32_t>> Spans) {
    std::vector<int32_t> Out;
    for (auto [From, To] : Spans)
      for (int32_t T = From; T <= To; ++T) Out.push_back(T);
    return Out;
  };
  EXPECT_EQ(Emergency, (std::vector<int32_t>{46, 47}));
  EXPECT_EQ(Once, Ranges({{17, 19}, {70, 72}, {75, 89}, {116, 120}, {133, 135}, {139, 140}}));
  EXPECT_EQ(Rated, Ranges({{7, 8}, {10, 10}, {12, 16}, {19, 43}, {46, 54}, {61, 61}, {63, 90}, {125, 127},
                           {133, 134}, {136, 143}}));
  // Each of these is also a once-per-system type, but the reverse does not hold: 79 and 80 are in
  // that list and absent here.
  EXPECT_EQ(System_Wide, Ranges({{70, 72}, {75, 78}, {81, 83}, {86, 88}, {133, 135}, {139, 140}}));
  EXPECT_TRUE(TAbilities_Base::Is_Cloak_Ability(44));
  EXPECT_FALSE(TAbilities_Base::Is_Cloak_Ability(45));
}

// --- loading from a data record ----------------------------------------------------------

TEST(Ability_Load, ReadsEveryKeyOfEachAbility) {
  // The placeholder in the description must be stored as written. It is replaced later, when
  // Get_Description_With_Shield_Points builds the text. The type names are stored as numbers, 30
  // and 62.
  const TLoaded L = Load_Record({"Number of Abilities := 2", "Ability 1 Type := Cargo Storage",
                                 "Ability 1 Descr := Holds [%ShieldPointsGenerated] kT.", "Ability 1 Val 1 := 50",
                                 "Ability 1 Val 2 := -3", "Ability 2 Type := Space Yard",
                                 "Ability 2 Descr := Builds.", "Ability 2 Val 1 := 2", "Ability 2 Val 2 := 800"});
  EXPECT_TRUE(L.Errors.empty());
  ASSERT_EQ(L.List->Get_Count(), 2);
  EXPECT_EQ(Rec(*L.List, 1), (TAbility_Record{30, "Holds [%ShieldPointsGenerated] kT.", 50, -3}));
  EXPECT_EQ(Rec(*L.List, 2), (TAbility_Record{62, "Builds.", 2, 800}));
}

// A count above 20 is cut down without an error line, so the 20 complete abilities load as if the
// file had asked for just those.
TEST(Ability_Load, CountIsCutToTwentyAndLaterKeysAreNotRead) {
  std::vector<std::string> Lines{"Number of Abilities := 25"};
  for (int N = 1; N <= 20; ++N) {
    const std::string P = "Ability " + std::to_string(N) + " ";
    Lines.insert(Lines.end(), {P + "Type := Armor", P + "Descr := Plate " + std::to_string(N), P + "Val 1 := " +
                               std::to_string(N), P + "Val 2 := 0"});
  }
  // Abilities 21 and 22 would add error lines if they were read.
  Lines.insert(Lines.end(), {"Ability 21 Type := Bogus", "Ability 22 Type := Armor"});
  const TLoaded L = Load_Record(Lines);
  // front() would be wrong on an empty vector, but the message is only built when the check fails,
  // and then there is an error to show.
  EXPECT_TRUE(L.Errors.empty()) << L.Errors.front();
  ASSERT_EQ(L.List->Get_Count(), 20);
  EXPECT_EQ(Rec(*L.List, 20), (TAbility_Record{101, "Plate 20", 20, 0}));
}

TEST(Ability_Load, UnknownNameLeavesAZeroRecordAndOneErrorLine) {
  // Other letter case matches nothing; the record's other keys are not read,
  // so their absence adds nothing.
  const TLoaded L = Load_Record({"Number of Abilities := 2", "Ability 1 Type := cloak level",
                                 "Ability 2 Type := Armor", "Ability 2 Descr := Hull.", "Ability 2 Val 1 := 4",
                                 "Ability 2 Val 2 := 0"});
  EXPECT_EQ(L.Errors,
            (std::vector<std::string>{"Unknown value \"cloak level\" for Ability 1 Type in record \"Alpha\"."}));
  ASSERT_EQ(L.List->Get_Count(), 2);
  // The bad ability keeps its place as a zero record, so the good one stays at position 2, where
  // the file put it.
  EXPECT_EQ(Rec(*L.List, 1), TAbility_Record{});
  EXPECT_EQ(Rec(*L.List, 2), (TAbility_Record{101, "Hull.", 4, 0}));
  // Type 0 records have no description to show.
  std::vector<std::string> Descriptions;
  // The result is the number of texts appended, here 1, not the number of records.
  EXPECT_EQ(L.List->Get_Descriptions(Descriptions), 1);
  EXPECT_EQ(Descriptions, (std::vector<std::string>{"Hull."}));
}

TEST(Ability_Load, ValueTextsConvertSilently) {
  // One row: the type name, the value lines, the two values expected in the record, and the error
  // lines expected from loading.
  struct TCase {
    std::string Type;
    std::vector<std::string> Value_Lines;
    int32_t Value_1, Value_2;
    std::vector<std::string> Errors;
  };
  // Sensor and cloak levels take Val 1 as a name: EM Passive gives 2, Temporal gives 5, and a
  // digit or another letter case gives 0. Armor takes numbers, with a sign if wanted; 5x or a
  // number past 32 bits gives 0. None of these conversions adds an error line; an absent field
  // does. For Armor, a Val 1 such as 5x also leaves Val 2 at 0, and an absent Val 2 leaves both at
  // 0.
  const std::vector<TCase> Cases = {
      {"Sensor Level", {"Ability 1 Val 1 := EM Passive", "Ability 1 Val 2 := 3"}, 2, 3, {}},
      {"Sensor Level", {"Ability 1 Val 1 := 2", "Ability 1 Val 2 := 3"}, 0, 3, {}},
      {"Cloak Level", {"Ability 1 Val 1 := Temporal", "Ability 1 Val 2 := x"}, 5, 0, {}},
      {"Cloak Level", {"Ability 1 Val 1 := em passive", "Ability 1 Val 2 := 7"}, 0, 7, {}},
      {"Armor", {"Ability 1 Val 1 := 5"}, 0, 0, {Missing("Ability 1 Val 2")}},
      {"Armor", {"Ability 1 Val 2 := 6"}, 0, 6, {Missing("Ability 1 Val 1")}},
      {"Armor", {"Ability 1 Val 1 := 5x", "Ability 1 Val 2 := 1"}, 0, 0, {}},
      {"Armor", {"Ability 1 Val 1 := 5", "Ability 1 Val 2 := x"}, 5, 0, {}},
      {"Armor", {"Ability 1 Val 1 := -12", "Ability 1 Val 2 := +4"}, -12, 4, {}},
      {"Armor", {"Ability 1 Val 1 := 99999999999", "Ability 1 Val 2 := 1"}, 0, 0, {}},
      {"Armor", {"Ability 1 Val 1 :=", "Ability 1 Val 2 := 8"}, 0, 8, {}},
  };
  for (const TCase& C : Cases) {
    std::vector<std::string> Lines{"Number of Abilities := 1", "Ability 1 Type := " + C.Type,
                                   "Ability 1 Descr := D"};
    // The description is supplied above, so the errors of a row come from its value lines alone.
    Lines.insert(Lines.end(), C.Value_Lines.begin(), C.Value_Lines.end());
    const TLoaded L = Load_Record(Lines);
    // All rows share one test, so each message names its type and first value line.
    const std::string Where = C.Type + " / " + C.Value_Lines.front();
    EXPECT_EQ(L.Errors, C.Errors) << Where;
    ASSERT_EQ(L.List->Get_Count(), 1) << Where;
    EXPECT_EQ(Rec(*L.List, 1).Value_1, C.Value_1) << Where;
    EXPECT_EQ(Rec(*L.List, 1).Value_2, C.Value_2) << Where;
  }
}

TEST(Ability_Load, MissingAndBadCounts) {
  // Without a count there is one error line and an empty list.
  TLoaded L = Load_Record({"Cost := 1"});
  EXPECT_EQ(L.Errors, (std::vector<std::string>{Missing("Number of Abilities")}));
  EXPECT_EQ(L.List->Get_Count(), 0);

  // The count is honoured even though the ability has no type: one zero record stands in the list,
  // and the absent description and values are not reported.
  L = Load_Record({"Number of Abilities := 1"});
  EXPECT_EQ(L.Errors, (std::vector<std::string>{Missing("Ability 1 Type")}));
  EXPECT_EQ(L.List->Get_Count(), 1);
  EXPECT_EQ(Rec(*L.List, 1), TAbility_Record{});

  // A count that is not a number, or is negative, ends the whole file.
  for (const std::string Count : {"two", "-1"}) {
    // Here the only error line is the one for the whole file, with no word on the field that
    // caused it.
    L = Load_Record({"Number of Abilities := " + Count});
    EXPECT_EQ(L.Errors, (std::vector<std::string>{"Unable to load data file: \"test_abilities.txt\"."})) << Count;
  }
}

// --- the inherent list ---------------------------------------------------------------------

TEST(Ability_Inherent, EditingOperations) {
  TAbilities_Inherent List;
  // Growing the list fills the new places with zero records, which is why the second one compares
  // equal to a fresh record.
  List.Set_Count(2);
  EXPECT_EQ(List.Get_Count(), 2);
  EXPECT_EQ(Rec(List, 2), TAbility_Record{});
  // A negative count throws, and so do positions 0 and 3 in a list of two.
  EXPECT_THROW(List.Set_Count(-1), EAbilities_Range_Error);
  EXPECT_THROW(Rec(List, 0), EAbilities_Range_Error);
  EXPECT_THROW(Rec(List, 3), EAbilities_Range_Error);
  List.Set_Count(0);
  EXPECT_EQ(List.Get_Count(), 0);

  List.Add_Ability(101, "A", 1, 0);
  List.Add_Ability(30, "B", 2, 0);
  List.Add_Ability(101, "C", 3, 0);
  List.Add_Ability(29, "D", 4, 0);
  // Takes out both records of type 101, the first and the third, and closes the gaps; B and D keep
  // their order.
  List.Remove_Ability_Type(101);
  ASSERT_EQ(List.Get_Count(), 2);
  EXPECT_EQ(Rec(List, 1).Description, "B");
  EXPECT_EQ(Rec(List, 2).Description, "D");

  TAbilities_Inherent Single;
  Single.Add_Ability(122, "Ruins", 1, 0);
  // Removing the only record must leave an empty list that still works, so the next ability added
  // is the sole one and its cargo value counts.
  Single.Remove_Ability_Type(122);
  EXPECT_EQ(Single.Get_Count(), 0);
  Single.Add_Ability(30, "Hold", 5, 0);
  EXPECT_EQ(Single.Get_Count(), 1);
  EXPECT_EQ(Single.Get_Cargo_Storage(), 5);

  // Assign flattens any container through its sequence.
  TFake_Abilities Source;
  // Assign replaces B and D. The group 7 is lost on the way, because the sequence hands over
  // records without groups.
  Source.Add(27, 40, 0, 7, "Shield").Add(45, 2, 3, 0, "Eyes");
  List.Assign(Source);
  ASSERT_EQ(List.Get_Count(), 2);
  EXPECT_EQ(Rec(List, 1), (TAbility_Record{27, "Shield", 40, 0}));
  EXPECT_EQ(Rec(List, 2), (TAbility_Record{45, "Eyes", 2, 3}));
  List.Clear();
  EXPECT_EQ(List.Get_Count(), 0);
}

TEST(Ability_Inherent, AListHoldsAtMost255Abilities) {
  TAbilities_Inherent List;
  // The stream form stores the count in one byte, so 255 is the largest list it can carry.
  // Add_Ability refuses the next one by returning false, while Set_Count and Assign throw.
  for (int32_t I = 1; I <= 255; ++I) ASSERT_TRUE(List.Add_Ability(30, "", I, 0));
  EXPECT_FALSE(List.Add_Ability(30, "one too many", 256, 0));
  EXPECT_EQ(List.Get_Count(), 255);
  EXPECT_EQ(Rec(List, 255).Value_1, 255);

  TAbilities_Inherent Other;
  EXPECT_THROW(Other.Set_Count(256), EAbilities_Range_Error);
  Other.Set_Count(255);
  EXPECT_EQ(Other.Get_Count(), 255);

  // A bigger source cannot be copied in; the list stays as it was.
  TFake_Abilities Big;
  // With 256 entries the source is one too long. The size has to be refused before the target is
  // changed, or the record called Kept would be gone.
  for (int32_t I = 0; I < 256; ++I) Big.Add(101, I);
  TAbilities_Inherent Target;
  Target.Add_Ability(30, "Kept", 1, 0);
  EXPECT_THROW(Target.Assign(Big), EAbilities_Range_Error);
  ASSERT_EQ(Target.Get_Count(), 1);
  EXPECT_EQ(Rec(Target, 1).Description, "Kept");
}

TEST(Ability_Inherent, AddToListRepeatsEachRecordInPlace) {
  TAbilities_Inherent List;
  List.Add_Ability(35, "A", 10, 1);
  List.Add_Ability(36, "B", 20, 2);
  TAbilities_List_Rec Flat;
  // An entry that is already there shows that adding appends. Three copies of two records then
  // make 1 + 3 * 2 = 7 entries.
  Flat.Add_Entry(7, 1, 1, 0);
  List.Add_To_List(Flat, 3, 42);
  ASSERT_EQ(Flat.Count, 7);
  // The arrays keep slot 0 unused, so entry N sits at index N and the size is one more than Count.
  const std::vector<uint16_t> Types(Flat.Ability_Types.begin() + 1, Flat.Ability_Types.end());
  EXPECT_EQ(Types, (std::vector<uint16_t>{7, 35, 35, 35, 36, 36, 36}));
  // Entries 2 to 4 are the copies of A, so index 4 is the last of them and index 5 the first copy
  // of B. The group 42 comes from the caller, as these records have none.
  EXPECT_EQ(Flat.Values_1[4], 10);
  EXPECT_EQ(Flat.Values_2[5], 2);
  EXPECT_EQ(Flat.Stacking_Groups[7], 42);
  List.Add_To_List(Flat, 0, 0);
  EXPECT_EQ(Flat.Count, 7);
  EXPECT_EQ(Flat.Ability_Types.size(), 8u);
}

TEST(Ability_Inherent, ChecksumSumsInThirtyTwoBits) {
  TAbilities_Inherent List;
  EXPECT_EQ(List.Get_Checksum(), 0);
  List.Add_Ability(30, "abc", 10, -4);
  List.Add_Ability(0, "", 0, 0);
  // Type, length of the description and both values are added up: 30 + 3 + 10 - 4 = 39. The empty
  // record of type 0 adds nothing.
  EXPECT_EQ(List.Get_Checksum(), 30 + 3 + 10 - 4);
  List.Add_Ability(1, "", 2147483647, 0);  // wraps past the top
  // 39 + 1 + 2147483647 is 2147483687, which becomes -2147483609 as a signed number. The sum is
  // written unsigned because signed overflow is undefined in C++.
  EXPECT_EQ(List.Get_Checksum(), static_cast<int32_t>(39u + 1u + 2147483647u));
}

// --- stream form ----------------------------------------------------------------------------

class Ability_Stream : public ::testing::Test {
protected:
  // The scramble state is global, so a stream left half read or half written by one test must not
  // reach the next.
  void SetUp() override { Reset_Scramble_State(); }
  void TearDown() override { Reset_Scramble_State(); }

  // The bytes of a whole stream: header, what Body writes, end.
  static std::vector<uint8_t> Stream_Of(const std::function<void(TStream_Writer&)>& Body) {
    Reset_Scramble_State();
    // A fixed value before each header makes two calls with equal bodies give equal bytes, which
    // LayoutIsCountThenFourFieldsPerRecord depends on.
    Random_State = 4321;
    TStream_Writer Writer;
    Write_Scramble_Header(Writer);
    Body(Writer);
    End_Scramble_Write(Writer);
    return Writer.Bytes();
  }
  // Reads in the same order as Stream_Of writes: header, list, end. If the list throws, the end is
  // not reached, and TearDown clears the state.
  static void Read_Back(const std::vector<uint8_t>& Bytes, TAbilities_Inherent& List) {
    TStream_Reader Reader(Bytes.data(), Bytes.size());
    Read_Scramble_Header(Reader);
    List.Read_From_Stream(Reader);
    End_Scramble_Read(Reader);
  }
};

TEST_F(Ability_Stream, LayoutIsCountThenFourFieldsPerRecord) {
  TAbilities_Inherent List;
  List.Add_Ability(44, "Cloak", 2, 7);
  // Type 300 and a text of 300 characters each need more than one byte for the number or the
  // length, so a field written too narrow would change the bytes.
  List.Add_Ability(300, std::string(300, 'x'), -1, 2000000000);
  const auto Written = Stream_Of([&](TStream_Writer& W) { EXPECT_TRUE(List.Write_To_Stream(W)); });
  // The same stream put together by hand: the count as a byte, then for each record the type as a
  // word, the description and both values.
  const auto Expected = Stream_Of([](TStream_Writer& W) {
    Write_Byte(W, 2);
    Write_Word(W, 44);
    Write_String(W, "Cloak");
    Write_Integer(W, 2);
    Write_Integer(W, 7);
    Write_Word(W, 300);
    Write_String(W, std::string(300, 'x'));
    Write_Integer(W, -1);
    Write_Integer(W, 2000000000);
  });
  EXPECT_EQ(Written, Expected);
}

TEST_F(Ability_Stream, ReadBackEqualsRecordByRecord) {
  TAbilities_Inherent Full;
  // The types run through 0 to 168 and start again; record 169 has type 0, which must survive like
  // the others. The values cover negative and positive numbers.
  for (int32_t I = 1; I <= 255; ++I)
    Full.Add_Ability(static_cast<uint16_t>(I % 169), "Ability #" + std::to_string(I), -I, I * 1000);
  TAbilities_Inherent Empty;
  for (const TAbilities_Inherent* Source : {&Full, &Empty}) {
    const auto Bytes = Stream_Of([&](TStream_Writer& W) { Source->Write_To_Stream(W); });
    TAbilities_Inherent Copy;
    // A record that is there beforehand shows that reading replaces the list; for the empty source
    // the count must drop to 0.
    Copy.Add_Ability(1, "replaced", 1, 1);
    Read_Back(Bytes, Copy);
    ASSERT_EQ(Copy.Get_Count(), Source->Get_Count());
    for (int32_t N = 1; N <= Copy.Get_Count(); ++N) EXPECT_EQ(Rec(Copy, N), Rec(*Source, N)) << N;
  }
}

TEST_F(Ability_Stream, ShortStreamFailsAndLeavesTheListAlone) {
  TAbilities_Inherent List;
  List.Add_Ability(30, "Hold", 5, 0);
  List.Add_Ability(101, "Plate", 9, 0);
  const auto Bytes = Stream_Of([&](TStream_Writer& W) { List.Write_To_Stream(W); });
  // One byte, five bytes and half of the stream are cut off. Even with a single byte missing the
  // target must not change, so a list may be replaced only after the whole of it has been read.
  for (size_t Cut : {size_t{1}, size_t{5}, Bytes.size() / 2}) {
    const std::vector<uint8_t> Short(Bytes.begin(), Bytes.end() - static_cast<std::ptrdiff_t>(Cut));
    TAbilities_Inherent Target;
    Target.Add_Ability(62, "Yard", 1, 10);
    EXPECT_THROW(Read_Back(Short, Target), EReadError) << Cut;
    ASSERT_EQ(Target.Get_Count(), 1);
    EXPECT_EQ(Rec(Target, 1).Description, "Yard");
  }
}

// --- primitives of the container ---------------------------------------------------------------

TEST(Ability_Queries, NoAbilitiesGiveZeroAndFalse) {
  TAbilities_Inherent None;
  // Selector 1 asks for value 1 of a record and selector 2 for value 2.
  for (int32_t Selector : {1, 2}) {
    EXPECT_EQ(None.Get_Ability_Total(30, Selector), 0);
    EXPECT_EQ(None.Get_Ability_Max(30, Selector), 0);
    EXPECT_EQ(None.Get_Ability_Min(30, Selector), 0);
    EXPECT_EQ(None.Get_Ability_Total_Stacked(30, Selector), 0);
  }
  EXPECT_FALSE(None.Has_Ability(30));
  EXPECT_EQ(None.Count_Ability(30), 0);
  EXPECT_EQ(None.Get_Extra_Movement(), 0);
  // The maintenance queries answer in percent of the normal cost, so no ability means 100 and not
  // 0.
  EXPECT_EQ(None.Get_Maintenance_Percent(), 100);
  EXPECT_EQ(None.Get_System_Maintenance_Percent(), 100);
  EXPECT_EQ(None.Get_Shield_Kind(), 0);
  EXPECT_FALSE(None.Has_Stellar_Manipulation());
  EXPECT_FALSE(None.Has_Emergency_Ability());
}

TEST(Ability_Queries, StackingGroups) {
  // Both orders are tried, since the larger value of a group must win whether it comes first or
  // last.
  for (bool Larger_First : {false, true}) {
    TFake_Abilities Same_Group;
    Same_Group.Add(35, Larger_First ? 15 : 10, 0, 4).Add(35, Larger_First ? 10 : 15, 0, 4);
    EXPECT_EQ(Same_Group.Get_To_Hit_Offense_Bonus(), 15);
    EXPECT_EQ(Same_Group.Get_Ability_Total(35, 1), 25);  // plain totals ignore groups
  }
  TFake_Abilities Group_Zero;
  Group_Zero.Add(35, 10).Add(35, 15);
  EXPECT_EQ(Group_Zero.Get_To_Hit_Offense_Bonus(), 25);
  // Groups apart add up; a negative group stacks like group 0.
  TFake_Abilities Mixed;
  // Group 1 gives its best, 12, and group 2 gives 20. The two entries of group -3 both count, 5
  // each, which makes 42.
  Mixed.Add(36, 10, 0, 1).Add(36, 20, 0, 2).Add(36, 12, 0, 1).Add(36, 5, 0, -3).Add(36, 5, 0, -3).Add(36, 3, 0, 2);
  EXPECT_EQ(Mixed.Get_To_Hit_Defense_Bonus(), 12 + 20 + 5 + 5);
  // By value 2, and held at the cap after every entry.
  TFake_Abilities Big;
  // The first two reach the cap, and the -100 is then taken from it. Capping only the final sum of
  // 2999999900 would lose the -100.
  Big.Add(141, 0, 1500000000, 1).Add(141, 0, 1500000000, 2).Add(141, 0, -100, 0);
  EXPECT_EQ(Big.Get_Ability_Total_Stacked(141, 2), Ability_Total_Cap - 100);
}

TEST(Ability_Queries, TotalsAreCappedAndMayBeNegative) {
  TFake_Abilities A;
  // 1500000000 + 600000000 is 2100000000, which fits in 32 bits but lies above the cap of
  // 2000000000.
  A.Add(30, 1500000000).Add(30, 600000000);
  EXPECT_EQ(A.Get_Cargo_Storage(), 2000000000);
  TFake_Abilities B;  // far past 32 bits: the cap holds, no wrap to a negative
  B.Add(30, 2147483647).Add(30, 2147483647).Add(30, -5);
  EXPECT_EQ(B.Get_Cargo_Storage(), 2000000000 - 5);
  TFake_Abilities C;
  // -30 + 5 + 10 = -15, with group 9 making no difference to a plain total. Maintenance is 100
  // plus that sum, hence 85.
  C.Add(132, -30).Add(132, 5).Add(132, 10, 0, 9);
  EXPECT_EQ(C.Get_Ability_Total(132, 1), -15);
  EXPECT_EQ(C.Get_Maintenance_Percent(), 85);
  TFake_Abilities Low;  // below the 32-bit floor it is held there
  // The lowest 32-bit number is written as a subtraction because 2147483648 on its own does not
  // fit an int.
  Low.Add(30, -2147483647 - 1).Add(30, -2147483647 - 1);
  EXPECT_EQ(Low.Get_Cargo_Storage(), -2147483647 - 1);
}

TEST(Ability_Queries, MinimumAndMaximumRules) {
  struct TCase {
    std::vector<int32_t> Values;
    int32_t Min, Max;
  };
  // A minimum of 99999 or more counts as none found and gives 0, so 99998 is the largest that can
  // be returned, while {120000, 7} gives 7. The maximum never falls below 0, so a lone -5 gives 0.
  const std::vector<TCase> Cases = {
      {{5, 3}, 3, 5}, {{120000}, 0, 120000}, {{-5}, -5, 0}, {{99999}, 0, 99999},
      {{99998}, 99998, 99998}, {{120000, 7}, 7, 120000}, {{}, 0, 0},
  };
  for (const TCase& C : Cases) {
    TFake_Abilities A;
    // Value 2 is the opposite of value 1, so a query that read the wrong one would show.
    for (int32_t V : C.Values) A.Add(40, V, -V);
    EXPECT_EQ(A.Get_Ability_Min(40, 1), C.Min) << C.Values.size();
    EXPECT_EQ(A.Get_Movement_Bonus(), C.Min);
    EXPECT_EQ(A.Get_Ability_Max(40, 1), C.Max);
  }
  TFake_Abilities Yard;
  // Takes the smallest value off 100: 100 - 10 = 90. The 25 plays no part.
  Yard.Add(139, 10).Add(139, 25);
  EXPECT_EQ(Yard.Get_System_Maintenance_Percent(), 90);
}

TEST(Ability_Queries, BestPerKeyAndMatchingValues) {
  TFake_Abilities Engines;
  // Value 2 is a key. The best value 1 of each key counts and these are added: 5 for key 1 and 2
  // for key 2 make 7.
  Engines.Add(127, 3, 1).Add(127, 5, 1).Add(127, 2, 2);
  EXPECT_EQ(Engines.Get_Extra_Movement(), 7);
  Engines.Add(127, 4, 65537);  // keys compare as 16 bits: same key as 1
  EXPECT_EQ(Engines.Get_Extra_Movement(), 7);
  // 65537 is 65536 + 1, so this entry also falls under key 1. Its 6 beats the 5, and 6 + 2 = 8.
  Engines.Add(127, 6, 65537);
  EXPECT_EQ(Engines.Get_Extra_Movement(), 8);

  TFake_Abilities Cloaks;
  // Value 1 says which kind of cloak or sensor it is and value 2 how strong. A level looks for one
  // kind and is 0 when that is absent; the cloak rating adds the strengths, 9 + 4 = 13, and is 0
  // for the sensor type.
  Cloaks.Add(44, 1, 9).Add(44, 2, 4).Add(45, 2, 6);
  EXPECT_EQ(Cloaks.Get_Cloak_Level(2), 4);
  EXPECT_EQ(Cloaks.Get_Cloak_Level(1), 9);
  EXPECT_EQ(Cloaks.Get_Cloak_Level(3), 0);
  EXPECT_EQ(Cloaks.Get_Sensor_Level(2), 6);
  EXPECT_EQ(Cloaks.Get_Cloak_Rating(44), 13);
  EXPECT_EQ(Cloaks.Get_Cloak_Rating(45), 0);

  TFake_Abilities Yards;
  // Value 1 picks the rate and value 2 is the amount. The two entries for 1 add up to 150, the one
  // for 4 lies outside the three rates, and type 30 is no yard.
  Yards.Add(62, 1, 100).Add(62, 3, 40).Add(62, 1, 50).Add(62, 4, 999).Add(30, 2, 77);
  // Starting from -1 shows that the query sets all three places, including the second, for which
  // there is no entry.
  std::array<int32_t, 3> Rates{-1, -1, -1};
  Yards.Get_Space_Yard_Rates(Rates);
  EXPECT_EQ(Rates, (std::array<int32_t, 3>{150, 0, 40}));
}

TEST(Ability_Queries, ShieldsDescriptionsAndSources) {
  TFake_Abilities Both;
  // Normal shields decide the kind when both sorts are present. The total takes in type 26 as
  // well: 10 + 20 + 5 = 35.
  Both.Add(27, 10).Add(28, 20).Add(26, 5);
  EXPECT_EQ(Both.Get_Shield_Kind(), 1);
  EXPECT_EQ(Both.Get_Shield_Total(), 35);
  TFake_Abilities Phased;
  // A normal shield of 0 points does not count, so the kind is 2, for phased shields.
  Phased.Add(28, 20).Add(27, 0);
  EXPECT_EQ(Phased.Get_Shield_Kind(), 2);
  TFake_Abilities Huge;  // three separately capped totals
  // Each total stays at 2000000000, but together they pass the 32-bit range, so the sum is held at
  // its top, 2147483647.
  Huge.Add(27, 2000000000).Add(28, 2000000000);
  EXPECT_EQ(Huge.Get_Shield_Total(), 2147483647);

  TFake_Abilities Text;
  // Each complete placeholder in a text is replaced. The one without its closing bracket stays as
  // it is, and the entry of type 0 is left out of the descriptions.
  Text.Add(27, 1, 0, 0, "[%ShieldPointsGenerated] now, [%ShieldPointsGenerated] later")
      .Add(0, 0, 0, 0, "hidden")
      .Add(47, 1, 0, 0, "[%ShieldPointsGenerated");
  EXPECT_EQ(Text.Get_Description_With_Shield_Points(1, -12), "-12 now, -12 later");
  EXPECT_EQ(Text.Get_Description_With_Shield_Points(3, 5), "[%ShieldPointsGenerated");
  std::vector<std::string> Descriptions{"kept"};
  EXPECT_EQ(Text.Get_Descriptions(Descriptions), 2);
  EXPECT_EQ(Descriptions.size(), 3u);
  EXPECT_TRUE(Text.Has_Emergency_Ability());

  TFake_Abilities Yard;
  // The answer is not simply whether the type is there: 30 is present and gives false, and an
  // empty container gives true.
  Yard.Add(62, 1, 10).Add(30, 5);
  EXPECT_TRUE(Yard.Is_Plain_Ability_Source(62));
  EXPECT_FALSE(Yard.Is_Plain_Ability_Source(30));
  TFake_Abilities Cloak;
  Cloak.Add(44, 1, 2);
  EXPECT_TRUE(Cloak.Is_Plain_Ability_Source(44));
  EXPECT_FALSE(Cloak.Is_Plain_Ability_Source(45));
  EXPECT_TRUE(TFake_Abilities{}.Is_Plain_Ability_Source(45));

  TFake_Abilities Planets;
  // Group and tonnage are cut to 16 bits: 65539 becomes 3 and 70000 becomes 4464. A group named
  // twice is listed twice.
  Planets.Add(131, 3, 500).Add(30, 1).Add(131, 65539, 70000);
  TWordList Groups, Tonnages;
  // The query appends, so the 9 stays at position 1 and the two groups follow it. Tonnages starts
  // empty, so its second entry belongs to the third group.
  Groups.Add(9);
  EXPECT_TRUE(Planets.Get_Constructed_Planet_Requirements(Groups, Tonnages));
  ASSERT_EQ(Groups.Count(), 3);
  EXPECT_EQ(Groups.Get(2), 3);
  EXPECT_EQ(Groups.Get(3), 3);
  EXPECT_EQ(Tonnages.Get(2), static_cast<uint16_t>(70000));
  EXPECT_FALSE(TFake_Abilities{}.Get_Constructed_Planet_Requirements(Groups, Tonnages));

  TWordList Types;
  // Two types join the 1 that is already there: 131 is listed once although two entries have it,
  // and 30 comes before it.
  Types.Add(1);
  Planets.Get_Ability_Types(Types);
  ASSERT_EQ(Types.Count(), 3);
  EXPECT_EQ(Types.Get(2), 30);
}

TEST(Ability_Queries, StellarManipulation) {
  struct TCase {
    uint16_t Type;
    int32_t Value_1;
    bool Expected;
  };
  // Types 49, 50, 51 and 130 count only with a value 1 above 0. Types 91 to 95 and 111 to 114
  // count by being there, even with 0. Types 115 and 96 do not count whatever their value.
  const std::vector<TCase> Cases = {
      {49, 1, true},  {49, 0, false}, {50, 2, true},   {51, 1, true},  {51, -1, false},
      {91, 0, true},  {93, 0, true},  {92, 0, true},   {95, 0, true},  {94, 0, true},
      {112, 0, true}, {111, 0, true}, {114, 0, true},  {113, 0, true}, {130, 1, true},
      {130, 0, false}, {115, 1, false}, {96, 1, false},
  };
  for (const TCase& C : Cases) {
    TFake_Abilities A;
    A.Add(C.Type, C.Value_1);
    EXPECT_EQ(A.Has_Stellar_Manipulation(), C.Expected) << C.Type << " " << C.Value_1;
  }
}

// Each named query reads its own type by its own rule. Two entries of the
// type in one positive group, (7, 100) and (5, 200), tell every rule apart;
// entries of every other type must not count.
TEST(Ability_Queries, EveryNamedQueryReadsItsTypeByItsRule) {
  // Has asks whether the type is there and Count how many entries have it. The digit in the other
  // names says which value is read.
  enum TRule { Has, Count, Total_1, Total_2, Max_1, Max_2, Min_1, Stacked_1, Maintenance, System_Maintenance };
  using TAsk = std::function<int64_t(const TAbilities_Base&)>;
  // One row of the table: the text of the call for messages, the call itself, the types it reads
  // and the rule it reads them by.
  struct TQuery {
    const char* Name;
    TAsk Ask;
    std::vector<uint16_t> Types;  // any one of them answers
    TRule Rule;
  };
// #Call turns the call into its own name for the messages. The lambda widens bool and integer
// answers to one type, so true compares as 1.
#define Q(Call, Types, Rule) TQuery{#Call, [](const TAbilities_Base& A) -> int64_t { return A.Call; }, Types, Rule}
// Commas inside braces would split a macro argument, while those inside the parentheses of T do
// not, so type lists are written with it.
#define T(...) std::vector<uint16_t>{__VA_ARGS__}
  const std::vector<TQuery> Queries = {
      Q(Can_Colonize(1), T(97), Has), Q(Can_Colonize(2), T(98), Has), Q(Can_Colonize(3), T(99), Has),
      Q(Can_Colonize_Any(), T(97, 98, 99), Has), Q(Get_Standard_Movement(), T(54), Total_1),
      Q(Get_Movement_Bonus(), T(40), Min_1), Q(Has_Bridge(), T(55), Has), Q(Has_Auxiliary_Control(), T(56), Has),
      Q(Count_Life_Support(), T(57), Count), Q(Count_Crew_Quarters(), T(58), Count),
      Q(Has_Master_Computer(), T(43), Has), Q(Get_Shield_Total(), T(27, 28, 26), Total_1),
      Q(Get_Shield_Regeneration(), T(42), Total_1), Q(Get_Armor_Regeneration(), T(106), Total_1),
      Q(Get_Normal_Shields(), T(27), Total_1), Q(Get_Phased_Shields(), T(28), Total_1),
      Q(Get_Supply_Storage(), T(61), Total_1), Q(Has_Quantum_Reactor(), T(60), Has),
      Q(Get_Cargo_Storage(), T(30), Total_1), Q(Has_Armor(), T(101), Has), Q(Get_Emissive_Armor(), T(41), Max_1),
      Q(Can_Launch_Fighters(), T(32), Has), Q(Get_Fighter_Combat_Launch(), T(32), Total_1),
      Q(Get_Fighter_Launch_Rate(), T(32), Total_2), Q(Can_Launch_Drones(), T(143), Has),
      Q(Get_Drone_Combat_Launch(), T(143), Total_1), Q(Get_Drone_Launch_Rate(), T(143), Total_2),
      Q(Get_Mine_Sweeping(), T(37), Total_1), Q(Can_Lay_Mines(), T(33), Has),
      Q(Get_Mine_Combat_Launch(), T(33), Total_1), Q(Get_Mine_Launch_Rate(), T(33), Total_2),
      Q(Can_Launch_Satellites(), T(102), Has), Q(Get_Satellite_Combat_Launch(), T(102), Total_1),
      Q(Get_Satellite_Launch_Rate(), T(102), Total_2), Q(Get_To_Hit_Offense_Bonus(), T(35), Stacked_1),
      Q(Get_To_Hit_Defense_Bonus(), T(36), Stacked_1), Q(Get_To_Hit_Offense_Penalty(), T(141), Stacked_1),
      Q(Get_To_Hit_Defense_Penalty(), T(142), Stacked_1), Q(Get_Multiplex_Tracking(), T(34), Max_1),
      Q(Has_Best_Experience(), T(124), Has), Q(Get_Boarding_Attack(), T(52), Total_1),
      Q(Get_Boarding_Defense(), T(53), Total_1), Q(Has_Sensors(), T(45), Has),
      Q(Get_Emergency_Energy(), T(47), Total_1), Q(Get_Emergency_Resupply(), T(46), Total_1),
      Q(Get_Long_Range_Scanner(), T(48), Max_1), Q(Has_Scanner_Jammer(), T(59), Has),
      Q(Get_Component_Repair(), T(29), Total_1), Q(Get_Medical_Bay(), T(38), Max_1),
      Q(Has_Space_Yard(), T(62), Has), Q(Get_Happiness_Change(), T(24), Total_1),
      Q(Get_Resource_Generation(1), T(12), Total_1), Q(Get_Resource_Generation(2), T(13), Total_1),
      Q(Get_Resource_Generation(3), T(14), Total_1), Q(Get_Resource_Generation(4), T(15), Total_1),
      Q(Get_Resource_Generation(5), T(16), Total_1), Q(Get_Planet_Generation_Modifier(1), T(67), Max_1),
      Q(Get_Planet_Generation_Modifier(2), T(68), Max_1), Q(Get_Planet_Generation_Modifier(3), T(69), Max_1),
      Q(Get_Planet_Generation_Modifier(4), T(73), Max_1), Q(Get_Planet_Generation_Modifier(5), T(74), Max_1),
      Q(Get_System_Generation_Modifier(1), T(70), Max_1), Q(Get_System_Generation_Modifier(2), T(71), Max_1),
      Q(Get_System_Generation_Modifier(3), T(72), Max_1), Q(Get_System_Generation_Modifier(4), T(75), Max_1),
      Q(Get_System_Generation_Modifier(5), T(76), Max_1), Q(Get_Planet_Shields(), T(26), Total_1),
      Q(Get_Planet_Value_Change(1), T(20), Total_1), Q(Get_Planet_Value_Change(2), T(21), Total_1),
      Q(Get_Planet_Value_Change(3), T(22), Total_1), Q(Get_Conditions_Change(), T(23), Total_1),
      Q(Get_Ground_Defense_Change(), T(25), Total_1), Q(Get_Atmosphere_Change(), T(128), Max_1),
      Q(Get_Resource_Storage(1), T(64), Total_1), Q(Get_Resource_Storage(2), T(65), Total_1),
      Q(Get_Resource_Storage(3), T(66), Total_1), Q(Get_System_Combat_Modifier(), T(77), Max_1),
      Q(Get_System_Damage_Modifier(), T(78), Max_1), Q(Get_System_Shield_Modifier(), T(140), Max_1),
      Q(Get_Combat_Movement(), T(125), Max_1), Q(Get_Open_Warp_Point_Distance(), T(49), Max_1),
      Q(Can_Close_Warp_Point(), T(91), Has), Q(Get_Create_Planet_Size(), T(50), Max_1),
      Q(Get_Destroy_Planet_Size(), T(51), Max_1), Q(Can_Create_Star(), T(93), Has),
      Q(Can_Destroy_Star(), T(92), Has), Q(Can_Create_Storm(), T(95), Has), Q(Can_Destroy_Storm(), T(94), Has),
      Q(Can_Create_Nebulae(), T(112), Has), Q(Can_Destroy_Nebulae(), T(111), Has),
      Q(Can_Create_Black_Hole(), T(114), Has), Q(Can_Destroy_Black_Hole(), T(113), Has),
      Q(Stops_Planet_Destroyer(), T(115), Has), Q(Stops_Star_Destroyer(), T(116), Has),
      Q(Stops_Nebulae_Creator(), T(117), Has), Q(Stops_Black_Hole_Creator(), T(118), Has),
      Q(Stops_Open_Warp_Point(), T(119), Has), Q(Stops_Close_Warp_Point(), T(120), Has),
      Q(Can_Self_Destruct(), T(96), Has), Q(Get_Sight_Obscuration(), T(7), Max_1),
      Q(Get_Sensor_Interference(), T(8), Total_1), Q(Get_Shield_Disruption(), T(9), Total_1),
      Q(Get_Sector_Damage(), T(10), Total_1), Q(Get_Warp_Point_Turbulence(), T(3), Total_1),
      Q(Get_Movement_Towards_Center(), T(108), Total_1), Q(Get_Random_Movement(), T(109), Total_1),
      Q(Get_Destructive_Center(), T(110), Total_1), Q(Get_Ship_Training_Amount(), T(84), Max_1),
      Q(Get_Ship_Training_Limit(), T(84), Max_2), Q(Get_Fleet_Training_Amount(), T(85), Max_1),
      Q(Get_Fleet_Training_Limit(), T(85), Max_2), Q(Has_Remote_Resource_Generation(), T(103, 104, 105), Has),
      Q(Get_Remote_Resource_Generation(1), T(103), Total_1), Q(Get_Remote_Resource_Generation(2), T(104), Total_1),
      Q(Get_Remote_Resource_Generation(3), T(105), Total_1),
      Q(Has_Generate_Points(), T(164, 165, 166, 167, 168), Has), Q(Get_Generate_Points(1), T(164), Total_1),
      Q(Get_Generate_Points(2), T(165), Total_1), Q(Get_Generate_Points(3), T(166), Total_1),
      Q(Get_Generate_Points(4), T(167), Total_1), Q(Get_Generate_Points(5), T(168), Total_1),
      Q(Is_Destroyed_On_Use(), T(121), Has), Q(Get_System_Value_Change(), T(79), Max_1),
      Q(Get_System_Conditions_Change(), T(80), Max_1), Q(Get_System_Bad_Event_Change(), T(81), Max_1),
      Q(Get_System_Bad_Intel_Change(), T(82), Max_1), Q(Get_System_Happiness_Change(), T(83), Max_1),
      Q(Get_System_Reproduction_Modifier(), T(86), Max_1), Q(Get_System_Population_Change(), T(87), Max_1),
      Q(Get_System_Plague_Prevention(), T(88), Max_1), Q(Get_Resource_Conversion(), T(89), Max_1),
      Q(Get_Resource_Reclamation(), T(90), Max_1), Q(Get_Ancient_Ruins(), T(122), Max_1),
      Q(Get_Ancient_Ruins_Unique(), T(123), Max_1), Q(Get_Solar_Supply_Generation(), T(126), Total_1),
      Q(Get_Shield_From_Damage(), T(107), Total_1), Q(Has_Weapons_Always_Hit(), T(129), Has),
      Q(Get_Create_Constructed_Planet(), T(130), Max_1), Q(Get_Maintenance_Percent(), T(132), Maintenance),
      Q(Get_System_Ship_Training_Amount(), T(133), Max_1), Q(Get_System_Ship_Training_Limit(), T(133), Max_2),
      Q(Get_System_Fleet_Training_Amount(), T(134), Max_1), Q(Get_System_Fleet_Training_Limit(), T(134), Max_2),
      Q(Has_System_Long_Range_Scanner(), T(135), Has), Q(Get_Solar_Resource_Generation(1), T(136), Total_1),
      Q(Get_Solar_Resource_Generation(2), T(137), Total_1), Q(Get_Solar_Resource_Generation(3), T(138), Total_1),
      Q(Get_System_Maintenance_Percent(), T(139), System_Maintenance),
  };
#undef Q
#undef T
  // What the entries (7, 100) and (5, 200) give: 7 + 5 = 12, 100 + 200 = 300, the larger 7 and
  // 200, the smaller 5. Both are in group 3, so stacking keeps 7. Maintenance adds the total to
  // 100, and system maintenance takes the minimum off 100.
  auto Present = [](TRule Rule) -> int64_t {
    switch (Rule) {
      case Has: return 1;
      case Count: return 2;
      case Total_1: return 12;
      case Total_2: return 300;
      case Max_1: return 7;
      case Max_2: return 200;
      case Min_1: return 5;
      case Stacked_1: return 7;
      case Maintenance: return 112;
      case System_Maintenance: return 95;
    }
    // Not reached by a rule of the table; -1 is no answer that a query is expected to give.
    return -1;
  };
  auto Absent = [](TRule Rule) -> int64_t { return Rule == Maintenance || Rule == System_Maintenance ? 100 : 0; };

  for (const TQuery& Query : Queries) {
    // Holds two entries of each type the query should not read, so one that looks at a wrong type
    // answers something other than its neutral value.
    TFake_Abilities Others;
    for (uint16_t Type = 1; Type <= Max_Ability_Type; ++Type) {
      if (std::find(Query.Types.begin(), Query.Types.end(), Type) == Query.Types.end())
        Others.Add(Type, 7, 100, 3).Add(Type, 5, 200, 3);
    }
    EXPECT_EQ(Query.Ask(Others), Absent(Query.Rule)) << Query.Name << " answers for other types";
    // Each type stands alone in its container, so a query over several types, such as
    // Can_Colonize_Any, must answer for each one by itself.
    for (uint16_t Type : Query.Types) {
      TFake_Abilities Own;
      Own.Add(Type, 7, 100, 3).Add(Type, 5, 200, 3);
      EXPECT_EQ(Query.Ask(Own), Present(Query.Rule)) << Query.Name << " on type " << Type;
    }
  }

  // Kinds outside a query's list answer 0 or false whatever is there.
  TFake_Abilities All;
  for (uint16_t Type = 0; Type <= Max_Ability_Type; ++Type) All.Add(Type, 7, 100);
  // 0 and -1 lie below the valid kinds and 6 is the first above five. Queries with only three
  // kinds get 4 in its place, the first number above theirs.
  for (int32_t Kind : {0, -1, 6}) {
    EXPECT_FALSE(All.Can_Colonize(Kind == 6 ? 4 : Kind));
    EXPECT_EQ(All.Get_Resource_Generation(Kind), 0);
    EXPECT_EQ(All.Get_Planet_Generation_Modifier(Kind), 0);
    EXPECT_EQ(All.Get_System_Generation_Modifier(Kind), 0);
    EXPECT_EQ(All.Get_Planet_Value_Change(Kind == 6 ? 4 : Kind), 0);
    EXPECT_EQ(All.Get_Resource_Storage(Kind == 6 ? 4 : Kind), 0);
    EXPECT_EQ(All.Get_Remote_Resource_Generation(Kind == 6 ? 4 : Kind), 0);
    EXPECT_EQ(All.Get_Generate_Points(Kind), 0);
    EXPECT_EQ(All.Get_Solar_Resource_Generation(Kind == 6 ? 4 : Kind), 0);
  }
}

namespace {

// An aggregator that asks another owner while it adds its own entries, and
// can be made to fail half-way: queries nest inside list building.
class TAsking_Abilities : public TAbilities_Base {
public:
  TAsking_Abilities(const TAbilities_Base& Other, bool Fail) : TAbilities_Base(nullptr), Other(Other), Fail(Fail) {}
  // The sequence is empty on purpose: the answers in the test below can only come from the
  // flattened list.
  int32_t Get_Count() const override { return 0; }
  void Get_Ability(int32_t, TAbility_Record&) const override {}
  // Adds one entry, asks the other owner, then adds a second that depends on the answer. If both
  // queries built their lists in the same place, the inner one would spoil the entry already made.
  void Add_To_List(TAbilities_List_Rec& List, int32_t, int32_t) const override {
    List.Add_Entry(40, 7, 0, 0);
    const int32_t Asked = Other.Get_Ability_Max(40, 1);
    if (Fail) throw EAbilities_Range_Error();
    List.Add_Entry(40, Asked + 1, 0, 0);
  }
  // Only a reference, so the owner asked must outlive this object.
  const TAbilities_Base& Other;
  bool Fail;
};

}  // namespace

TEST(Ability_Queries, NestedAndFailedQueriesKeepTheirOwnLists) {
  TFake_Abilities Inner;
  // The type 41 entry and the two of type 40 belong to the inner owner alone and must not turn up
  // in the outer answers.
  Inner.Add(40, 50).Add(40, 3).Add(41, 99);
  const TAsking_Abilities Outer(Inner, false);
  // The outer list holds 7 and 50 + 1 = 51. That gives the maximum and the minimum, and a count of
  // 2, where mixed lists would give more.
  EXPECT_EQ(Outer.Get_Ability_Max(40, 1), 51);
  EXPECT_EQ(Outer.Get_Ability_Min(40, 1), 7);
  EXPECT_EQ(Outer.Count_Ability(40), 2);
  const TAsking_Abilities Failing(Inner, true);
  // The exception comes after one entry has been added and the nested query has finished, so a
  // half-built list is dropped.
  EXPECT_THROW(Failing.Get_Ability_Max(40, 1), EAbilities_Range_Error);
  // A failed build leaves nothing behind for the next query.
  EXPECT_EQ(Inner.Count_Ability(40), 2);
  EXPECT_EQ(Outer.Get_Ability_Total(40, 1), 58);
  TAbilities_Inherent None;
  EXPECT_EQ(None.Count_Ability(40), 0);
}

TEST(Ability_Queries, SystemTableFiguresAgreeWithTheSeparateQueries) {
  // Each pair is a type and its value 1. The lists cover no entries, negative values, 99999, which
  // counts as no minimum, and both ends of the 32-bit range.
  const std::vector<std::vector<std::array<int32_t, 2>>> Lists = {
      {},
      {{7, 4}, {7, 9}, {139, 10}, {139, 25}, {135, 0}},
      {{139, -20}, {7, -3}},
      {{135, 1}, {30, 5}, {139, 99999}},
      {{139, 2147483647}, {139, -2147483647 - 1}},
  };
  for (size_t N = 0; N < Lists.size(); ++N) {
    TFake_Abilities A;
    for (const auto& Entry : Lists[N]) A.Add(static_cast<uint16_t>(Entry[0]), Entry[1]);
    int32_t Sight = -1, Percent = -1;
    // The results start out wrong on purpose, the flag as the opposite of the right answer, so a
    // figure that the call does not set fails the comparison.
    bool Scanner = !A.Has_System_Long_Range_Scanner();
    A.Get_System_Table_Figures(Sight, Percent, Scanner);
    EXPECT_EQ(Sight, A.Get_Sight_Obscuration()) << N;
    EXPECT_EQ(Percent, A.Get_System_Maintenance_Percent()) << N;
    EXPECT_EQ(Scanner, A.Has_System_Long_Range_Scanner()) << N;
  }
}
