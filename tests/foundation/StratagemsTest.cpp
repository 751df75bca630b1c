/*
 * Checks stratagems, the per-empire list that numbers them, their stream form, the lookups by
 * movement strategy and the loading of strategies from text files. The stream and default tests
 * work on a plain model: a form is set into a stratagem or written as the expected bytes of some
 * file version, and what comes back is read out as a form again and compared as text. The fixture
 * resets the state the tests share, namely the scramble grid, File_Version, the interface hooks
 * and log, and the empires. A stream has to be read from the same scramble position it was written
 * from, so the keys are restarted before writing and again before reading.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Stratagems.h"
#include "platform/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// The slash at the end is needed, because the tests append bare file names to this string.
const std::string Fixtures = std::string(ORQ_FIXTURES_DIR) + "/rules_strategy/";

// Every value a stratagem saves, as plain data, to describe what a stream
// should hold independently of the classes under test.
struct TForm {
  // These initial values double as the expected defaults of a new TStratagem. A change to a
  // default in the class has to be made here as well, or the tests for defaults, old files and
  // faulty files fail.
  uint16_t Number = 0;
  std::string Name;
  uint8_t Primary = 4, Fallback = 4;
  bool Classes_First = false;
  uint8_t Orders[4] = {5, 9, 1, 3};
  uint8_t Priority[14] = {2, 1, 5, 6, 12, 7, 14, 3, 9, 13, 4, 10, 11, 8};
  bool Ignore[14] = {false, false, false, true, false, false, false, true, false, true, true, false, true, false};
  uint16_t Fighters = 5, Drones = 3;
  bool Flags[14] = {false, false, true, true, true, true, false, true, true, false, false, true, true, false};
  // The order is ship, planet, fighter group, satellite group, the same in Form_Of, Set_Form and
  // Write_Form.
  uint8_t Damage[4] = {80, 100, 100, 100};
  bool Until_Gone = false;
};

// Unlike the defaults in every field.
TForm Unusual_Form(uint16_t Number, const std::string& Name) {
  // F starts out holding the defaults. That is why the loop below can negate Ignore and Flags to
  // get the opposite of each default.
  TForm F;
  F.Number = Number;
  F.Name = Name;
  F.Primary = 6;
  F.Fallback = 2;
  F.Classes_First = true;
  // Gives 2, 4, 6, 8 against the default 5, 9, 1, 3.
  for (int I = 0; I < 4; ++I) F.Orders[I] = static_cast<uint8_t>(2 * I + 2);
  for (int I = 0; I < 14; ++I) {
    F.Priority[I] = static_cast<uint8_t>(14 - I);
    F.Ignore[I] = !F.Ignore[I];
    F.Flags[I] = !F.Flags[I];
  }
  F.Fighters = 17;
  F.Drones = 4;
  F.Damage[0] = 11;
  F.Damage[1] = 22;
  F.Damage[2] = 33;
  F.Damage[3] = 255;
  F.Until_Gone = true;
  return F;
}

// The gate's own version counts as new enough: a file of version 1.51 already has what 1.51 added,
// a file of 1.50 does not.
bool At_Least(const std::string& Version, const std::string& Gate) { return Compare_Version_Text(Version, Gate) >= 0; }

// What a stratagem of this form holds after it was read from a file of that
// version: the fields the file lacks keep their defaults.
TForm Read_As(const TForm& Written, const std::string& Version) {
  // Works backwards from the full form, putting the default back wherever the version is too old.
  // The gates are tested separately, so an old version passes through several of them. Version
  // 1.22 loses class 14, the drones and the damage limits but keeps the fighters and the first
  // thirteen flags, while 0.50 loses all of these.
  TForm F = Written;
  const TForm Defaults;
  if (!At_Least(Version, "1.51")) {
    // Index 13 is class 14, which files before 1.51 do not hold.
    F.Priority[13] = Defaults.Priority[13];
    F.Ignore[13] = Defaults.Ignore[13];
    F.Flags[13] = Defaults.Flags[13];
  }
  if (!At_Least(Version, "0.64")) {
    F.Fighters = Defaults.Fighters;
    for (int I = 0; I < 14; ++I) F.Flags[I] = Defaults.Flags[I];
  }
  if (!At_Least(Version, "1.81")) F.Drones = Defaults.Drones;
  if (!At_Least(Version, "1.23")) {
    for (int I = 0; I < 4; ++I) F.Damage[I] = Defaults.Damage[I];
    F.Until_Gone = Defaults.Until_Gone;
  }
  return F;
}

// The stream form of a stratagem in a file of that version, field by field.
void Write_Form(TStream_Writer& W, const TForm& F, const std::string& Version) {
  // The class count governs two loops, the priority and ignore pairs and the later flags, so both
  // shrink to 13 together for a file before 1.51.
  const int Classes = At_Least(Version, "1.51") ? 14 : 13;
  Write_Word(W, F.Number);
  Write_String(W, F.Name);
  Write_Byte(W, F.Primary);
  Write_Byte(W, F.Fallback);
  Write_Boolean(W, F.Classes_First);
  for (uint8_t Order : F.Orders) Write_Byte(W, Order);
  for (int I = 0; I < Classes; ++I) {
    // Priority and ignore alternate class by class. They are not two runs of fourteen, unlike the
    // flags further down, which stand alone.
    Write_Byte(W, F.Priority[I]);
    Write_Boolean(W, F.Ignore[I]);
  }
  if (At_Least(Version, "0.64")) Write_Word(W, F.Fighters);
  // The drones sit between the fighters and the flags although they came with a later version.
  // This is why the 0.64 gate is asked twice, once on either side of them.
  if (At_Least(Version, "1.81")) Write_Word(W, F.Drones);
  if (At_Least(Version, "0.64"))
    for (int I = 0; I < Classes; ++I) Write_Boolean(W, F.Flags[I]);
  if (At_Least(Version, "1.23")) {
    for (uint8_t D : F.Damage) Write_Byte(W, D);
    Write_Boolean(W, F.Until_Gone);
  }
}

// Reads a stratagem back through its getters. Orders, classes and flags are numbered from 1 there
// and from 0 in the form, hence the I + 1.
TForm Form_Of(const TStratagem& S) {
  TForm F;
  F.Number = S.Get_Number();
  F.Name = S.Get_Name();
  F.Primary = S.Get_Movement().Get_Primary();
  F.Fallback = S.Get_Movement().Get_Fallback();
  const TFiring_Strategy& Firing = S.Get_Firing();
  F.Classes_First = Firing.Get_Classes_First();
  for (int I = 0; I < 4; ++I) F.Orders[I] = Firing.Get_Order(I + 1);
  for (int I = 0; I < 14; ++I) {
    F.Priority[I] = Firing.Get_Class_Priority(I + 1);
    F.Ignore[I] = Firing.Get_Ignore_Class(I + 1);
    F.Flags[I] = S.Get_Flag(I + 1);
  }
  F.Fighters = S.Get_Fighter_Group_Size();
  F.Drones = S.Get_Drones_Per_Target();
  F.Damage[0] = S.Get_Damage_Percent_Per_Ship();
  F.Damage[1] = S.Get_Damage_Percent_Per_Planet();
  F.Damage[2] = S.Get_Damage_Percent_Per_Fighter_Group();
  F.Damage[3] = S.Get_Damage_Percent_Per_Satellite_Group();
  F.Until_Gone = S.Get_Damage_Until_All_Weapons_Gone();
  return F;
}

// Leaves F.Number unused, since a stratagem gets its number from Assign or from the list it is
// added to. Callers therefore pass 0 to Unusual_Form here and expect the real number later.
void Set_Form(TStratagem& S, const TForm& F) {
  S.Set_Name(F.Name);
  S.Get_Movement().Set_Primary(F.Primary);
  S.Get_Movement().Set_Fallback(F.Fallback);
  TFiring_Strategy& Firing = S.Get_Firing();
  Firing.Set_Classes_First(F.Classes_First);
  for (int I = 0; I < 4; ++I) Firing.Set_Order(I + 1, F.Orders[I]);
  for (int I = 0; I < 14; ++I) {
    Firing.Set_Class_Priority(I + 1, F.Priority[I]);
    Firing.Set_Ignore_Class(I + 1, F.Ignore[I]);
    S.Set_Flag(I + 1, F.Flags[I]);
  }
  S.Set_Fighter_Group_Size(F.Fighters);
  S.Set_Drones_Per_Target(F.Drones);
  S.Set_Damage_Percent_Per_Ship(F.Damage[0]);
  S.Set_Damage_Percent_Per_Planet(F.Damage[1]);
  S.Set_Damage_Percent_Per_Fighter_Group(F.Damage[2]);
  S.Set_Damage_Percent_Per_Satellite_Group(F.Damage[3]);
  S.Set_Damage_Until_All_Weapons_Gone(F.Until_Gone);
}

// One line per field, so a mismatch names the field.
std::string Describe(const TForm& F) {
  std::ostringstream Out;
  // Takes the arrays by reference so that their length is kept and the loop covers every element,
  // whether there are 4 or 14.
  auto List = [&Out](const char* Label, auto& Values) {
    Out << Label << ":";
    // Without the cast a uint8_t would be printed as a character, and a value such as 10 would
    // break the line.
    for (auto V : Values) Out << " " << int(V);
    Out << "\n";
  };
  Out << "number " << F.Number << "\nname " << F.Name << "\nmovement " << int(F.Primary) << " " << int(F.Fallback)
      << "\nclasses first " << F.Classes_First << "\n";
  List("orders", F.Orders);
  List("priority", F.Priority);
  List("ignore", F.Ignore);
  Out << "fighters " << F.Fighters << "\ndrones " << F.Drones << "\n";
  List("break formation", F.Flags);
  List("damage", F.Damage);
  Out << "until gone " << F.Until_Gone << "\n";
  return Out.str();
}

// Reads in binary mode so that line ends are copied unchanged. A file that cannot be opened gives
// an empty string and no error, so a wrong path shows up only in the test that uses the text.
std::string Read_Text(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

class Stratagems : public ::testing::Test {
protected:
  // Starts from a reset scramble state and then selects a grid, because the streams in these tests
  // run through it. The log is cleared so that a later check for empty Error_Lists speaks of the
  // current test alone.
  void SetUp() override {
    Reset_Scramble_State();
    Select_Scramble_Grid(Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815));
    File_Version = Current_File_Version;
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    Reset_Empires();
  }
  // File_Version and the empires are globals that outlive the fixture, so they are emptied here
  // rather than left for whichever test runs next.
  void TearDown() override {
    Reset_Scramble_State();
    File_Version.clear();
    Reset_Empires();
  }
  // Every stream of a test starts at the table's first key.
  static void Restart_Keys() { Set_Scramble_Position(1, 3); }

  // Restarts the keys before writing, so that two lists with equal content give equal bytes. The
  // tests lean on this to compare whole lists by their streams.
  static Bytes Bytes_Of(const TEmpire_Stratagem_List& List) {
    Restart_Keys();
    TStream_Writer Writer;
    EXPECT_TRUE(List.Write_To_Stream(Writer));
    return Writer.Bytes();
  }
  // Reads under whatever File_Version is set at the time, so a test of an old file must set it
  // before the call.
  static void Read_List(TEmpire_Stratagem_List& List, const Bytes& Data) {
    Restart_Keys();
    TStream_Reader Reader(Data);
    EXPECT_TRUE(List.Read_From_Stream(Reader));
    // A byte left over would mean that the reader skipped a field the writer wrote, even if the
    // values it did read look right.
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  }
};

// A list of stratagems given only by their movement strategies.
void Fill_By_Movement(TEmpire_Stratagem_List& List, std::initializer_list<std::pair<uint8_t, uint8_t>> Movements) {
  // Replaces what the list held. The pairs are numbered from 1 in the order given, and all other
  // fields stay at their defaults.
  List.Clear();
  for (const auto& [Primary, Fallback] : Movements) {
    TStratagem S;
    S.Get_Movement().Set_Primary(Primary);
    S.Get_Movement().Set_Fallback(Fallback);
    List.Add(S);
  }
}

// Offers just the owner and the setter that Set_Default_Design_Strategy needs, so the tests can do
// without a real design. The members are filled by position, owner first: {1, 7} is a design of
// empire 1 with stratagem 7.
struct TFake_Design {
  uint8_t Owner = 0;
  uint16_t Stratagem = 1;
  uint8_t Get_Owner() const { return Owner; }
  void Set_Stratagem(uint16_t Number) { Stratagem = Number; }
};

}  // namespace

// --- the stratagem and its list ---------------------------------------------

TEST_F(Stratagems, NewStratagemHasTheDefaults) {
  TStratagem S;
  EXPECT_EQ(Describe(Form_Of(S)), Describe(TForm()));
  // Classes outside 1..14 have no flag to set.
  S.Set_Flag(0, true);
  S.Set_Flag(15, true);
  EXPECT_FALSE(S.Get_Flag(0));
  EXPECT_FALSE(S.Get_Flag(15));
  // Comparing the whole form once more shows that the two refused calls did not write into a
  // neighbouring field.
  EXPECT_EQ(Describe(Form_Of(S)), Describe(TForm()));
}

TEST_F(Stratagems, AssignCopiesEverythingAndTakesTheNumber) {
  TStratagem Source;
  Set_Form(Source, Unusual_Form(0, "Hold The Line"));
  TStratagem Copy;
  // The number comes from the second argument, so the source's own number plays no part in the
  // expected form.
  Copy.Assign(Source, 12);
  EXPECT_EQ(Describe(Form_Of(Copy)), Describe(Unusual_Form(12, "Hold The Line")));
  // The parts are copies, not shared.
  Copy.Get_Movement().Set_Primary(1);
  Copy.Get_Firing().Set_Order(1, 1);
  // 6 and 2 are the values from Unusual_Form. If the copy shared its movement or firing part with
  // the source, both would read 1 here.
  EXPECT_EQ(Source.Get_Movement().Get_Primary(), 6);
  EXPECT_EQ(Source.Get_Firing().Get_Order(1), 2);
}

TEST_F(Stratagems, ListNumbersItsStratagems) {
  TEmpire_Stratagem_List List;
  EXPECT_EQ(List.Count(), 0);
  TStratagem S;
  S.Set_Name("First");
  EXPECT_EQ(List.Add_Copy(S), 1);
  S.Set_Name("Second");
  EXPECT_EQ(List.Add(S), 2);
  // The list must hold its own copy, so renaming S afterwards may not reach the stored entry.
  S.Set_Name("changed after adding");
  ASSERT_EQ(List.Count(), 2);
  EXPECT_EQ(List.Get(1)->Get_Name(), "First");
  EXPECT_EQ(List.Get(2)->Get_Name(), "Second");
  EXPECT_EQ(List.Get(2)->Get_Number(), 2);
  // Valid numbers run from 1 to Count, here 2. The case 65536 is there because it would turn into
  // 0 if it were cut to 16 bits.
  for (int32_t Outside : {0, -1, 3, 65536}) EXPECT_EQ(List.Get(Outside), nullptr) << Outside;

  TEmpire_Stratagem_List Other;
  // Gives the target an entry of its own, so that the count of 2 below proves Assign replaces the
  // old content and does not append to it.
  Fill_By_Movement(Other, {{8, 8}});
  Other.Assign(List);
  ASSERT_EQ(Other.Count(), 2);
  EXPECT_EQ(Other.Get(1)->Get_Name(), "First");
  // Different addresses show that the entries were duplicated and each list owns its own.
  EXPECT_NE(Other.Get(1), List.Get(1));
  // Assigning a list to itself must not empty it, which would happen if the target were cleared
  // before the source was copied.
  Other.Assign(Other);
  EXPECT_EQ(Other.Count(), 2);
  Other.Reset();
  EXPECT_EQ(Other.Count(), 0);
  EXPECT_EQ(Other.Get(1), nullptr);
}

// --- stream ------------------------------------------------------------------

TEST_F(Stratagems, StreamRoundTripsByteForByte) {
  TEmpire_Stratagem_List List;
  TStratagem S;
  Set_Form(S, Unusual_Form(0, "Hold The Line"));
  List.Add(S);
  List.Add(TStratagem());
  Set_Form(S, Unusual_Form(0, std::string(300, 'x')));  // a long name takes the long text form
  List.Add(S);

  const Bytes First = Bytes_Of(List);
  TEmpire_Stratagem_List Read;
  Read_List(Read, First);
  ASSERT_EQ(Read.Count(), 3);
  // The form was added with number 0. The 1 expected here is its place in the list.
  EXPECT_EQ(Describe(Form_Of(*Read.Get(1))), Describe(Unusual_Form(1, "Hold The Line")));
  TForm Plain;
  Plain.Number = 2;
  EXPECT_EQ(Describe(Form_Of(*Read.Get(2))), Describe(Plain));
  EXPECT_EQ(Bytes_Of(Read), First);

  // The bytes are exactly the count and the fields in their order.
  Restart_Keys();
  // The model is written field by field without the list's own code. A round trip alone would miss
  // a mistake that the writer and the reader make in the same way, such as two fields swapped in
  // both.
  TStream_Writer Model;
  Write_Word(Model, 3);
  Write_Form(Model, Unusual_Form(1, "Hold The Line"), Current_File_Version);
  Write_Form(Model, Plain, Current_File_Version);
  Write_Form(Model, Unusual_Form(3, std::string(300, 'x')), Current_File_Version);
  EXPECT_EQ(Model.Bytes(), First);
}

TEST_F(Stratagems, OlderFilesKeepTheDefaultsOfLaterFieldsAndAreRenumbered) {
  // The list holds stratagems numbered 3 and 7; each version gate is tried
  // on its near side and far side. Nameless, they are as small as a
  // stratagem can be, so no count check may refuse them.
  const TForm Written[2] = {Unusual_Form(3, ""), Unusual_Form(7, "")};
  // The versions come in pairs around the gates: 0.50 and 0.64, 1.22 and 1.23, 1.50 and 1.51, 1.80
  // and 1.81. A new gate in the stream needs a pair here and a branch in both Read_As and
  // Write_Form.
  for (const char* Version : {"0.50", "0.64", "1.22", "1.23", "1.50", "1.51", "1.80", "1.81", Current_File_Version}) {
    SCOPED_TRACE(Version);
    Restart_Keys();
    TStream_Writer Old;
    Write_Word(Old, 2);
    for (const TForm& F : Written) Write_Form(Old, F, Version);

    // The stream itself carries no version, so the reader goes by this global. It has to match the
    // version Write_Form was given above.
    File_Version = Version;
    TEmpire_Stratagem_List List;
    Read_List(List, Old.Bytes());
    ASSERT_EQ(List.Count(), 2);
    TForm Expected[2] = {Read_As(Written[0], Version), Read_As(Written[1], Version)};
    // The saved numbers 3 and 7 are dropped in favour of the places in the list.
    Expected[0].Number = 1;
    Expected[1].Number = 2;
    EXPECT_EQ(Describe(Form_Of(*List.Get(1))), Describe(Expected[0]));
    EXPECT_EQ(Describe(Form_Of(*List.Get(2))), Describe(Expected[1]));

    // Saved again it takes the current form, which reads back unchanged.
    File_Version = Current_File_Version;
    Restart_Keys();
    TStream_Writer Current;
    Write_Word(Current, 2);
    for (const TForm& F : Expected) Write_Form(Current, F, Current_File_Version);
    const Bytes Saved = Bytes_Of(List);
    EXPECT_EQ(Saved, Current.Bytes());
    TEmpire_Stratagem_List Again;
    // Relies on File_Version being current again. Under the old version the reader would not
    // expect the later fields that have just been saved.
    Read_List(Again, Saved);
    EXPECT_EQ(Bytes_Of(Again), Saved);
  }
}

TEST_F(Stratagems, BadStreamsLeaveTheListAlone) {
  TEmpire_Stratagem_List Source;
  Fill_By_Movement(Source, {{1, 1}, {2, 2}});
  const Bytes Good = Bytes_Of(Source);

  TEmpire_Stratagem_List List;
  Fill_By_Movement(List, {{8, 8}});
  // Taken before the bad reads and compared after them, so one check covers the three cut streams
  // and the oversized count.
  const Bytes Before = Bytes_Of(List);

  // Cut anywhere inside the second stratagem, or inside the first.
  for (size_t Cut : {Good.size() - 1, Good.size() / 2, size_t{3}}) {
    // An attempt that throws stops somewhere in the middle of the keys, so each round begins by
    // putting them back to the start.
    Restart_Keys();
    TStream_Reader Reader(Good.data(), Cut);
    EXPECT_THROW(List.Read_From_Stream(Reader), EReadError) << Cut;
  }
  // A count the bytes left cannot hold is refused.
  Restart_Keys();
  TStream_Writer Huge;
  Write_Word(Huge, 65535);
  // Writing the count has moved the key position. Without this restart the reader would decode
  // some other number than 65535.
  Restart_Keys();
  TStream_Reader Reader(Huge.Bytes());
  EXPECT_THROW(List.Read_From_Stream(Reader), EReadError);
  EXPECT_EQ(Bytes_Of(List), Before);

  // An empty list is a count of 0 and nothing else.
  TEmpire_Stratagem_List Empty;
  // A good read replaces the old content, so a count of 0 removes the stratagem that survived the
  // failed reads.
  Read_List(List, Bytes_Of(Empty));
  EXPECT_EQ(List.Count(), 0);
}

// --- lookups -------------------------------------------------------------------

TEST_F(Stratagems, FindByMovement) {
  TEmpire_Stratagem_List List;
  Fill_By_Movement(List, {{4, 1}, {1, 1}, {4, 7}, {2, 1}, {7, 6}});
  struct Case {
    uint8_t Primary, Secondary;
    uint16_t Expected;
  };
  // A secondary of 0 accepts any fallback and the lowest number wins: {4, 0} finds entry 1
  // although entry 3 also has primary 4. Otherwise both must match, so {4, 7} finds entry 3 and
  // {4, 4} finds nothing. A primary of 0 is no such wildcard and gives 0.
  const Case Cases[] = {{4, 0, 1}, {4, 7, 3}, {4, 4, 0}, {1, 0, 2}, {1, 1, 2}, {7, 0, 5}, {8, 0, 0}, {0, 0, 0}};
  for (const Case& C : Cases)
    EXPECT_EQ(List.Find_By_Movement(C.Primary, C.Secondary), C.Expected) << int(C.Primary) << " " << int(C.Secondary);
  EXPECT_EQ(List.Find_Optimal_Range(), 1);
  EXPECT_EQ(List.Find_Dont_Get_Hurt(), 2);
  EXPECT_EQ(List.Find_Drop_Troops(), 4);
  EXPECT_EQ(List.Find_Board_Enemy(), 5);
  EXPECT_EQ(List.Find_Ram(), 0);

  // Ram prefers falling back to maximum range, else takes any ram.
  Fill_By_Movement(List, {{8, 1}, {8, 3}});
  // Entry 1 is also a ram and comes first, but the fallback 3 of entry 2 outweighs the order.
  EXPECT_EQ(List.Find_Ram(), 2);
  Fill_By_Movement(List, {{8, 1}});
  EXPECT_EQ(List.Find_Ram(), 1);
  List.Clear();
  // 0 stands for not found, which is unambiguous because the list numbers its entries from 1.
  for (uint16_t Found : {List.Find_Ram(), List.Find_Optimal_Range(), List.Find_Dont_Get_Hurt(),
                         List.Find_Drop_Troops(), List.Find_Board_Enemy()})
    EXPECT_EQ(Found, 0);
}

TEST_F(Stratagems, DefaultStratagemOfEachDesignType) {
  // 1 optimal range, 2 don't get hurt, 3 drop troops, 4 board, 5 ram (other
  // fallback), 6 ram falling back to maximum range.
  TEmpire_Stratagem_List List;
  Fill_By_Movement(List, {{4, 4}, {1, 1}, {2, 1}, {7, 1}, {8, 5}, {8, 3}});
  // The range covers both ends, so types that none of the conditions below names, such as 0 and
  // 40, are shown to fall back to the optimal range, entry 1.
  for (int32_t Type = 0; Type <= 40; ++Type) {
    uint16_t Expected = 1;
    if (Type == 6 || (Type >= 8 && Type <= 13) || (Type >= 15 && Type <= 23) || Type == 39) Expected = 2;
    if (Type == 7) Expected = 3;
    if (Type == 14) Expected = 4;
    if (Type == 37 || Type == 38) Expected = 6;
    EXPECT_EQ(Default_Design_Stratagem(Type, List), Expected) << Design_Type_Name(Type);
  }
  EXPECT_EQ(Default_Design_Stratagem(24, List), 1) << "a mine takes the optimal range";
}

TEST_F(Stratagems, DesignTakesItsOwnersDefaultOrKeepsItsStratagem) {
  // The optimal range stands second on purpose. The 2 expected for the attack ship then proves a
  // search by movement and not a plain choice of the first entry.
  Fill_By_Movement(*Empires().Create(1).Stratagems, {{1, 1}, {4, 4}});
  Fill_By_Movement(*Empires().Create(2).Stratagems, {{1, 1}});  // no optimal range

  // 7 is a number neither empire's list contains, so a design that was left alone can be told from
  // one that was given a stratagem.
  TFake_Design Design{1, 7};
  Set_Default_Design_Strategy(1, Design);  // attack ship
  EXPECT_EQ(Design.Stratagem, 2);
  Set_Default_Design_Strategy(6, Design);  // population transport
  EXPECT_EQ(Design.Stratagem, 1);

  TFake_Design Unmatched{2, 7};
  // Type 24 asks for the optimal range, which empire 2 lacks. The search finds nothing, and the
  // design keeps its 7 instead of being set to 0.
  Set_Default_Design_Strategy(24, Unmatched);
  EXPECT_EQ(Unmatched.Stratagem, 7);
  TFake_Design No_Owner{0, 7};
  Set_Default_Design_Strategy(6, No_Owner);
  EXPECT_EQ(No_Owner.Stratagem, 7);

  Reset_Empires();
  Set_Default_Design_Strategy(1, Design);
  // This 1 is left from the population transport call. With empire 1 gone there is no list to
  // search; had the old list still been used, type 1 would have given 2.
  EXPECT_EQ(Design.Stratagem, 1);
  EXPECT_EQ(Empire_Stratagems(1), nullptr);
}

// --- strategies files ------------------------------------------------------------

TEST_F(Stratagems, DefaultStrategiesFixtureLoadsWithoutErrors) {
  TEmpire_Stratagem_List List;
  // Seven entries against the six in the file: had the loader appended or overwritten in place,
  // the count would not be 6.
  Fill_By_Movement(List, {{8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}});
  EXPECT_EQ(List.Load_Strategies_File(Fixtures + "DefaultStrategies.txt"), Lines{});
  ASSERT_EQ(List.Count(), 6);

  TForm First;
  First.Number = 1;
  First.Name = "Optimal Range";
  // The name and the fallback are the only things to set, as the rest of this record agrees with
  // the defaults, including the primary 4.
  First.Fallback = 1;
  EXPECT_EQ(Describe(Form_Of(*List.Get(1))), Describe(First));

  TForm Second;
  Second.Number = 2;
  Second.Name = "Keep Away";
  Second.Primary = 1;
  Second.Fallback = 1;
  Second.Classes_First = true;
  const uint8_t Orders[4] = {1, 2, 4, 10};
  for (int I = 0; I < 4; ++I) Second.Orders[I] = Orders[I];
  for (int I = 0; I < 14; ++I) {
    Second.Priority[I] = static_cast<uint8_t>(14 - I);
    Second.Ignore[I] = false;
    if (I < 11) Second.Flags[I] = true;  // the file sets 1..11; seekers and drones keep theirs
  }
  Second.Fighters = 0;
  const uint8_t Damage[4] = {50, 60, 70, 90};
  for (int I = 0; I < 4; ++I) Second.Damage[I] = Damage[I];
  Second.Until_Gone = true;
  EXPECT_EQ(Describe(Form_Of(*List.Get(2))), Describe(Second));

  const char* const Names[6] = {"Optimal Range", "Keep Away", "Invade", "Ram Anything", "Ram Or Stand Off",
                                "Board Them"};
  for (int32_t I = 1; I <= 6; ++I) {
    EXPECT_EQ(List.Get(I)->Get_Name(), Names[I - 1]);
    EXPECT_EQ(List.Get(I)->Get_Drones_Per_Target(), 3) << "not in the file";
  }
  // 255 is the largest value a byte can hold, so the percentage has to be taken as it is and not
  // capped at 100.
  EXPECT_EQ(List.Get(4)->Get_Damage_Percent_Per_Ship(), 255);
  EXPECT_EQ(List.Get(3)->Get_Firing().Get_Order_Text(), "Does Not Have Weapons, Least Damaged, Fastest, Slowest");
  // Entry 4 is a ram too, but entry 5 has the preferred fallback.
  EXPECT_EQ(List.Find_Ram(), 5);
  EXPECT_EQ(List.Find_Drop_Troops(), 3);
  EXPECT_EQ(List.Find_Board_Enemy(), 6);
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}

TEST_F(Stratagems, FaultyStrategiesFileGivesTheLoadersErrorLinesUnshown) {
  TEmpire_Stratagem_List List;
  const Lines Errors = List.Load_Strategies_File(Fixtures + "Faulty.txt");
  // The lines come record by record. A record without a name is called by its number, which is why
  // record 2 also turns up as "2" in quotes in the message after it.
  EXPECT_EQ(Errors, (Lines{
                        "Unknown value \"optimal weapons range\" for Primary Movement Strategy in record \"Lower Case\".",
                        "Unknown value \"Toughest\" for Targeting Priority 2 in record \"Lower Case\".",
                        "Could not find field \"Dont Fire On Drones\" in record \"Lower Case\".",
                        "Could not find field \"Name\" in record 2.",
                        "Unknown value \"Sideways\" for Secondary Movement Strategy in record \"2\".",
                        "Could not find field \"Damage Percent Per Planet\" in record \"Last\".",
                    }));
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());

  // Every record gives a stratagem; what was wrong or missing stays default.
  ASSERT_EQ(List.Count(), 3);
  const TStratagem& Lower = *List.Get(1);
  // Values are matched with regard to case, so the lower case text was refused and the default 4
  // stays.
  EXPECT_EQ(Lower.Get_Movement().Get_Primary(), 4);
  // 6 is not the default, which shows that the loader went on to the next field after the bad one.
  EXPECT_EQ(Lower.Get_Movement().Get_Fallback(), 6);
  EXPECT_EQ(Lower.Get_Firing().Get_Order(2), 9);
  EXPECT_FALSE(Lower.Get_Firing().Get_Ignore_Class(14));
  EXPECT_EQ(Lower.Get_Fighter_Group_Size(), 7);
  const TStratagem& Nameless = *List.Get(2);
  EXPECT_EQ(Nameless.Get_Name(), "");
  EXPECT_EQ(Nameless.Get_Movement().Get_Primary(), 8);
  EXPECT_EQ(Nameless.Get_Movement().Get_Fallback(), 4);
  const TStratagem& Last = *List.Get(3);
  EXPECT_EQ(Last.Get_Damage_Percent_Per_Ship(), 10);
  // The missing field keeps its default of 100, while the ship and satellite percentages of the
  // same record are read from the file.
  EXPECT_EQ(Last.Get_Damage_Percent_Per_Planet(), 100);
  EXPECT_EQ(Last.Get_Damage_Percent_Per_Satellite_Group(), 40);
  EXPECT_TRUE(Last.Get_Firing().Get_Classes_First());
}

TEST_F(Stratagems, UnreadableStrategiesFileLeavesTheListEmpty) {
  TEmpire_Stratagem_List& List = *Empires().Create(1).Stratagems;
  Headless_Interface_Log().Clear();
  // The entry is there to be lost: the list ends up empty even though the file could not be
  // loaded, and its old content is not kept.
  Fill_By_Movement(List, {{4, 4}});
  const std::string Missing = Fixtures + "NoSuchFile.txt";
  EXPECT_EQ(List.Load_Strategies_File(Missing), Lines{"Unable to load data file: \"" + Missing + "\"."});
  EXPECT_EQ(List.Count(), 0);
  TFake_Design Design{1, 4};
  Set_Default_Design_Strategy(1, Design);
  // With the empire's list now empty no default can be found, so the design keeps the 4 it came
  // with.
  EXPECT_EQ(Design.Stratagem, 4);
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}

TEST_F(Stratagems, DefaultStrategiesAreFoundLikeEveryDataFile) {
  TTemp_Folder Tree;
  // The program folder and path settings of the process come back at the end.
  struct TRestore {
    std::string Folder = Program_Folder;
    // Moving takes the settings out of the global, so they are out of reach until the destructor
    // hands them back. Being a destructor, it also runs when an ASSERT leaves the test early.
    // Restore is declared after Tree and so is destroyed first, which puts the globals back before
    // the temporary folder goes.
    std::unique_ptr<TPath_Settings> Settings = std::move(Path_Settings);
    ~TRestore() {
      Program_Folder = Folder;
      Path_Settings = std::move(Settings);
    }
  } Restore;
  Program_Folder = Tree.Path() + "Game/";
  Tree.Write("Game/data/DefaultStrategies.txt", Read_Text(Fixtures + "DefaultStrategies.txt"));
  // The mod replaces some data files, but not the strategies.
  Tree.Write("Game/MyMod/data/Components.txt", "a mod's own components\n");
  Path_Settings = std::make_unique<TPath_Settings>();
  // The mod folder is given with a backslash while the files are written with forward slashes, so
  // the path lookup has to cope with both.
  Path_Settings->Set_Mod_Folder("MyMod\\");

  TEmpire_Stratagem_List List;
  EXPECT_EQ(List.Load_Default_Strategies(), Lines{});
  EXPECT_EQ(List.Count(), 6);

  // A mod with its own file uses it.
  Tree.Write("Game/MyMod/data/DefaultStrategies.txt",
             "the mod's strategies\n*BEGIN*\n\n\nName := Mod Only\n*END*\n");
  const Lines Errors = List.Load_Default_Strategies();
  // The single record replaces the six loaded before, so the two files are not merged.
  ASSERT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Get(1)->Get_Name(), "Mod Only");
  EXPECT_EQ(Errors.size(), 52u) << "every other key is missing";
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
}
