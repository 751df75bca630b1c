/*
 * Loads AI empire definitions from general text files and checks the settings they produce, the
 * error lines shown and the rule that a loaded file is not read again. Names in a file are turned
 * into numbers by looking them up in global rule tables, so cultures and traits must be in place
 * before the load. The fixture empties those tables around each test and restores the racial
 * points option, which selects the set of characteristics and traits that the settings hand out.
 * The last test runs the shipped definitions against the shipped rule data.
 */
#include "ai/AIEmpireScripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIGeneralText.h"
#include "ai/AIScriptTestFolder.h"
#include "ai/AIScripts.h"
#include "foundation/Cultures.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/HappinessTypes.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/TechAreas.h"

namespace {

using ai_test::General_Text;
using ai_test::TFields;

// A null list and an empty one both give an empty vector, so a test that cares about the
// difference has to check the pointer itself. Word lists count from 1.
std::vector<uint16_t> Values(const TWordList* List) {
  std::vector<uint16_t> Result;
  if (List)
    for (int32_t I = 1; I <= List->Count(); ++I) Result.push_back(List->Get(I));
  return Result;
}

class AIEmpireScriptsTest : public TAI_Script_Test {
protected:
  void SetUp() override {
    TAI_Script_Test::SetUp();
    // The option is global and one test changes it, so TearDown writes this value back.
    Saved_Points = Game_Options().New_Player_Racial_Points;
    Free_Cultures();
    Free_Racial_Traits();
  }
  void TearDown() override {
    Free_Cultures();
    Free_Racial_Traits();
    Free_Happiness_Types();
    Clear_Tech_Areas();
    Game_Options().New_Player_Racial_Points = Saved_Points;
    TAI_Script_Test::TearDown();
  }
  // Cultures and traits named, numbered from 1 in this order.
  static void Make_Rule_Data() {
    // "Martial" stands at 1 and again at 3, so a lookup by name shows which of two equal names
    // wins.
    for (const char* Name : {"Martial", "Scholarly", "Martial"}) {
      auto Culture = std::make_unique<TCulture_Settings>();
      Culture->Name = Name;
      Cultures.Put_Last(Cultures.Count() + 1, std::move(Culture));
    }
    for (const char* Name : {"Hardy", "Swift", "Keen"}) {
      auto Trait = std::make_unique<TRacial_Trait>();
      Trait->Name = Name;
      Racial_Traits.Put_Last(Racial_Traits.Count() + 1, std::move(Trait));
    }
  }
  // The file is written with a lower-case name and forward slashes, while the returned name has
  // capitals and a backslash. Each load through it therefore also checks that the loader copes
  // with both.
  std::string Write(const std::string& Text) {
    Tree.Write("ai/velk/velk_AI_General.txt", Text);
    return Ai("Velk\\Velk_AI_General.txt");
  }

  uint8_t Saved_Points = 0;
};

}  // namespace

TEST_F(AIEmpireScriptsTest, ReadsEveryKeyAndGivesTheSetOfTheGamesRacialPoints) {
  Make_Rule_Data();
  ASSERT_TRUE(Load_AI_Empire_Settings(Write(General_Text())));
  EXPECT_TRUE(Shown().empty());
  const TAI_Empire_Settings& S = *AI_Empire_Settings();
  EXPECT_EQ(S.Name, "Velk");
  EXPECT_EQ(S.Empire_Name, "Velk Union");
  EXPECT_EQ(S.Emperor_Title, "Speaker");
  EXPECT_EQ(S.History_Description, "Hist");
  EXPECT_EQ(S.Happiness_Type, "Steadfast");
  EXPECT_EQ(S.Culture_Number, 3);  // the last culture of that name
  EXPECT_EQ(S.Planet_Type, 2);
  EXPECT_EQ(S.Atmosphere, 5);
  EXPECT_EQ(S.Design_Name_File, "Velk.txt");

  struct TCase {
    uint8_t Points;  // game option: 1 None, 2 Low, 3 Medium, 4 High
    bool Any;
    std::vector<uint16_t> Types, Amounts, Traits;
  };
  // The option is one ahead of the set: None has no set, Low uses set 1, Medium set 2 and High set
  // 3. Medium has lists that exist but hold no characteristics, so Any is true there while Types
  // is empty.
  const TCase Cases[] = {
      {1, false, {}, {}, {}},
      {2, true, {3}, {120}, {}},
      {3, true, {}, {}, {2}},
      {4, true, {15, 5}, {130, 90}, {1, 2}},
  };
  for (const TCase& C : Cases) {
    // The settings are loaded once and the option changes afterwards, so the getters must look at
    // it on every call.
    Game_Options().New_Player_Racial_Points = C.Points;
    EXPECT_EQ(S.Get_Characteristic_Types() != nullptr, C.Any) << int(C.Points);
    EXPECT_EQ(Values(S.Get_Characteristic_Types()), C.Types) << int(C.Points);
    EXPECT_EQ(Values(S.Get_Characteristic_Amounts()), C.Amounts) << int(C.Points);
    EXPECT_EQ(Values(S.Get_Advanced_Traits()), C.Traits) << int(C.Points);
  }
  // Set 4 lies past the last one. The points option goes up to 4 but the sets stop at 3, so
  // passing the option as a set number ends here.
  EXPECT_THROW(AI_Empire_Settings()->Add_Advanced_Trait(4, 1), ERule_Table_Error);
}

TEST_F(AIEmpireScriptsTest, UnknownNamesAreBadValuesAndStoreNothing) {
  Make_Rule_Data();
  const std::string Name = Write(General_Text({{"Culture", "Pious"},
                                               {"Planet Type", "Lava"},
                                               {"Atmosphere", "oxygen"},
                                               {"Race Opt 3 Characteristic 1 Type", "Luck"},
                                               {"Race Opt 3 Adv Trait 2", "Slow"},
                                               {"Emperor Title", ""}}));
  // A failed load still leaves a settings object behind, holding whatever could be read, with 0
  // for the names that were not found.
  EXPECT_FALSE(Load_AI_Empire_Settings(Name));
  const TAI_Empire_Settings& S = *AI_Empire_Settings();
  EXPECT_EQ(S.Culture_Number, 0);
  EXPECT_EQ(S.Planet_Type, 0);
  EXPECT_EQ(S.Atmosphere, 0);  // names match exactly
  // The amount of an unknown type is still kept, so the pairs shift.
  EXPECT_EQ(Values(&S.Characteristic_Types_Of(3)), std::vector<uint16_t>{5});
  // The types were {15, 5} and lose the first, while the amounts stay {130, 90}. Read by position,
  // type 5 now stands beside 130 instead of its own 90.
  EXPECT_EQ(Values(&S.Characteristic_Amounts_Of(3)), (std::vector<uint16_t>{130, 90}));
  EXPECT_EQ(Values(&S.Advanced_Traits_Of(3)), std::vector<uint16_t>{1});
  ASSERT_EQ(Shown().size(), 1u);
  // This title carries the lower-cased name.
  EXPECT_EQ(Shown()[0].Title, "Ai General Settings Errors: " + Program_Folder + "ai\\velk\\velk_ai_general.txt");
  // Planet Type and Atmosphere have no line here: their unknown names become 0 without a message.
  // The missing field comes first, ahead of the unknown values.
  EXPECT_EQ(Shown()[0].Lines,
            (std::vector<std::string>{"Could not find field \"Emperor Title\" in record \"Velk\".",
                                      "Unknown value \"Pious\" for Culture in record \"Velk\".",
                                      "Unknown value \"Luck\" for Race Opt 3 Characteristic 1 Type in record \"Velk\".",
                                      "Unknown value \"Slow\" for Race Opt 3 Adv Trait 2 in record \"Velk\"."}));
}

TEST_F(AIEmpireScriptsTest, CultureIsNotLookedAtWithoutCulturesAndTheFileIsReadOnce) {
  // No cultures and no traits loaded: the culture is left 0 silently, while
  // a trait name has nothing to match.
  const std::string Name = Write(General_Text({{"Race Opt 2 Num Advanced Traits", "0"},
                                               {"Race Opt 3 Num Advanced Traits", "0"},
                                               {"Race Opt 3 Num Characteristics", "-4"}}));
  // This succeeds only because sets 2 and 3 ask for no traits, and set 1 names none. A single
  // trait name would fail against the empty table.
  ASSERT_TRUE(Load_AI_Empire_Settings(Name));
  EXPECT_EQ(AI_Empire_Settings()->Culture_Number, 0);
  // The count of -4 is taken as none; it neither fails the load nor reads any entry.
  EXPECT_EQ(AI_Empire_Settings()->Characteristic_Types_Of(3).Count(), 0);
  EXPECT_EQ(Loaded_AI_Empire_Settings_File(), Program_Folder + "ai\\velk\\velk_ai_general.txt");

  // The file now differs on disk, but the next load names the same path in other letter case. It
  // is recognised as already loaded, so it returns true and the old name stays.
  Write(General_Text({{"Name", "Changed"}}));
  EXPECT_TRUE(Load_AI_Empire_Settings(Program_Folder + "AI\\VELK\\velk_ai_general.TXT"));
  EXPECT_EQ(AI_Empire_Settings()->Name, "Velk");
  // Clearing also forgets the file name, which is what makes the next load read the disk again.
  Clear_AI_Empire_Settings();
  EXPECT_EQ(AI_Empire_Settings(), nullptr);
  EXPECT_EQ(Loaded_AI_Empire_Settings_File(), "");
  EXPECT_FALSE(Load_AI_Empire_Settings(Name));  // traits now named, none loaded
  EXPECT_EQ(AI_Empire_Settings()->Name, "Changed");
}

// The default definition and every shipped race's own one load with no
// error line against the shipped rule data; each race has one, with its
// happiness type among the shipped ones and something in every set. The
// empire is called by its name and type together, so the name repeats no
// word of the type ("Drift" with "Drift" read "... Drift Drift").
TEST_F(AIEmpireScriptsTest, ShippedDefinitionsLoadCleanly) {
  const std::filesystem::path Source(ORQ_SOURCE_DIR);
  // The rule data is linked into the test folder so that the loaders below find the shipped tables
  // there.
  std::filesystem::create_directory_symlink(Source / "data", Tree.Path() + "data");
  Load_Tech_Areas();
  ASSERT_TRUE(Load_Cultures());
  ASSERT_TRUE(Load_Racial_Traits());
  ASSERT_TRUE(Load_Happiness_Types());
  // Drops anything the rule tables reported, so the lists gathered at the end come from the
  // definitions alone.
  Headless_Interface_Log().Clear();

  std::vector<std::filesystem::path> Files = {Source / "ai" / "Default_AI_General.txt"};
  int32_t Race_Sets = 0;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Source / "race_ai")) {
    // Skips plain files and the directories directly under race_ai, which only group the sets. A
    // directory below those counts as one race set, and its name is the prefix of its definition
    // file.
    if (!Entry.is_directory() || Entry.path().parent_path().filename() == "race_ai") continue;
    ++Race_Sets;
    const std::string Set = Entry.path().filename().string();
    Files.push_back(Entry.path() / (Set + "_AI_General.txt"));
  }
  EXPECT_EQ(Race_Sets, 10);
  for (const auto& File : Files) {
    // Each definition is copied to the same general.txt. Without this call the loader would take
    // the second one as already loaded and keep the first one's settings.
    Clear_AI_Empire_Settings();
    Tree.Write("general.txt", "");
    std::filesystem::copy_file(File, Tree.Path() + "general.txt", std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(Load_AI_Empire_Settings(Tree.Path() + "general.txt")) << File;
    const TAI_Empire_Settings* S = AI_Empire_Settings();
    ASSERT_NE(S, nullptr) << File;
    EXPECT_NE(S->Culture_Number, 0) << File;
    EXPECT_NE(S->Planet_Type, 0) << File;
    EXPECT_NE(S->Atmosphere, 0) << File;
    bool Known_Happiness = false;
    // The happiness type is kept as text, and the load does not turn it into a number, so it is
    // matched against the table here.
    for (int32_t I = 1; I <= Happiness_Type_Count(); ++I)
      Known_Happiness = Known_Happiness || Happiness_Types[I].Name == S->Happiness_Type;
    EXPECT_TRUE(Known_Happiness) << File;
    std::istringstream Name_Words(S->Empire_Name);
    // Compares each word of the name with each word of the type, split at spaces and with letter
    // case counting.
    for (std::string Word; Name_Words >> Word;) {
      std::istringstream Type_Words(S->Empire_Type);
      for (std::string Type_Word; Type_Words >> Type_Word;)
        EXPECT_NE(Word, Type_Word) << File << ": \"" << S->Empire_Name << "\" with \"" << S->Empire_Type << "\"";
    }
    for (int32_t Set = 1; Set <= TAI_Empire_Settings::Race_Option_Set_Count; ++Set) {
      EXPECT_GT(S->Characteristic_Types_Of(Set).Count(), 0) << File;
      // Types and amounts belong together by position, so unequal counts would mean that some pair
      // is broken.
      EXPECT_EQ(S->Characteristic_Types_Of(Set).Count(), S->Characteristic_Amounts_Of(Set).Count()) << File;
      EXPECT_GT(S->Advanced_Traits_Of(Set).Count(), 0) << File;
    }
  }
  // Each error list becomes a failure with its title and lines, so the test output names the
  // definition and the field at once.
  for (const TRecorded_Error_List& List : Shown()) {
    std::string Text = List.Title;
    for (const std::string& Line : List.Lines) Text += "\n  " + Line;
    ADD_FAILURE() << Text;
  }
}
