// The shipped anger, politics and speech scripts: the default set and every
// race's own load with no error line, every message type has words, and
// every token in the words is one the token replacement fills in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ai/AIPoliticsScripts.h"
#include "ai/AIScriptTestFolder.h"
#include "empires/MessageSymbols.h"

namespace {

// Each test lists the files of one suffix with Shipped, clears the global script before each file
// and loads it through Expect_Loads. The checks that follow then read what that one file produced.
class AIShippedPoliticsScriptsTest : public TAI_Script_Test {
protected:
  // The shipped files of this suffix: the default one, then the races'.
  static std::vector<std::filesystem::path> Shipped(const std::string& Suffix) {
    const std::filesystem::path Source(ORQ_SOURCE_DIR);
    // The default file is listed without looking for it on disk, so if it is absent copy_file
    // throws in Expect_Loads and the test fails.
    std::vector<std::filesystem::path> Files{Source / "ai" / ("Default" + Suffix)};
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Source / "race_ai")) {
      const std::string Name = Entry.path().filename().string();
      // The name must be longer than the suffix, which keeps the subtraction from wrapping below
      // zero. With the 13 characters of "_AI_Anger.txt", a 16-character name is compared from
      // position 3.
      if (Entry.is_regular_file() && Name.size() > Suffix.size() &&
          Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
        Files.push_back(Entry.path());
    }
    return Files;
  }
  // A copy in the test folder, loaded by the loader given.
  template <class Load>
  void Expect_Loads(const std::filesystem::path& File, Load Loader) {
    SCOPED_TRACE(File.string());
    Headless_Interface_Log().Clear();
    // Every file is copied to the same name, so without overwrite_existing the second copy would
    // throw.
    std::filesystem::copy_file(File, Tree.Path() + "script.txt", std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(Loader(Tree.Path() + "script.txt"));
    // Error lines fail the test even when the loader returned true, each as a failure of its own.
    for (const TRecorded_Error_List& List : Shown())
      for (const std::string& Line : List.Lines) ADD_FAILURE() << List.Title << ": " << Line;
  }
};

TEST_F(AIShippedPoliticsScriptsTest, EveryShippedAngerAndPoliticsFileLoadsCleanly) {
  const auto Anger = Shipped("_AI_Anger.txt");
  for (const auto& File : Anger) {
    Clear_AI_Anger();
    Expect_Loads(File, Load_AI_Anger);
    // An ASSERT, because the next line dereferences the pointer; a null here ends the whole test
    // and leaves the later files unchecked.
    ASSERT_NE(AI_Anger(), nullptr);
    EXPECT_LT(AI_Anger()->Get_Value(6), 0) << "a regular decrease lowers anger: " << File;
  }
  const auto Politics = Shipped("_AI_Politics.txt");
  // Three means the default file and at least two from the race folders.
  EXPECT_GE(Politics.size(), 3u) << "at least two races have a politics file of their own";
  for (const auto& File : Politics) {
    Clear_AI_Politics();
    Expect_Loads(File, Load_AI_Politics);
    ASSERT_NE(AI_Political_Decisions(), nullptr);
    const TAI_Political_Decisions& D = *AI_Political_Decisions();
    EXPECT_LT(D.Demanding_Tone_Percent, D.Pleading_Tone_Percent) << "a neutral tone between: " << File;
  }
}

TEST_F(AIShippedPoliticsScriptsTest, EveryShippedSpeechFileWordsEveryMessageWithTokensThatAreReplaced) {
  const auto Speech = Shipped("_AI_Speech.txt");
  EXPECT_GE(Speech.size(), 3u) << "at least two races speak in a voice of their own";
  for (const auto& File : Speech) {
    Clear_AI_Speech();
    Expect_Loads(File, Load_AI_Speech);
    ASSERT_NE(AI_Script(), nullptr);
    const TAI_Script& S = *AI_Script();
    // Message types count from 1, so slot 0 is not checked. Sides and answers below count from 0,
    // while kinds again count from 1.
    for (int32_t Type = 1; Type <= 38; ++Type)
      EXPECT_FALSE(S.Send[static_cast<size_t>(Type)].empty()) << File << " " << Type;
    for (int32_t Side = 0; Side < AI_Side_Count; ++Side) {
      for (int32_t Kind = 1; Kind <= Reply_Kind_Count; ++Kind)
        EXPECT_FALSE(S.Responses[static_cast<size_t>(Side)][static_cast<size_t>(Kind)].empty()) << File << " " << Kind;
      for (int32_t Answer = 0; Answer < 2; ++Answer)
        for (int32_t Kind = 1; Kind <= Demand_Kind_Count; ++Kind)
          EXPECT_FALSE(
              S.Demand_Responses[static_cast<size_t>(Side)][static_cast<size_t>(Answer)][static_cast<size_t>(Kind)]
                  .empty())
              << File << " " << Kind;
    }
    EXPECT_FALSE(S.Mega_Evil_Declarations.empty()) << File;

    // With no values at all every known token disappears.
    std::ifstream In(File);
    std::string Line;
    int32_t Phrases = 0;
    while (std::getline(In, Line)) {
      // Only lines holding ":= " carry words, and the "Number of " lines are counts. In "A :=
      // Hello" the mark is found at 2 and the words start at 5.
      const size_t Value = Line.find(":= ");
      if (Value == std::string::npos || Line.rfind("Number of ", 0) == 0) continue;
      ++Phrases;
      const std::string Words = Line.substr(Value + 3);
      const std::string Bare = Replace_Message_Symbols(Words, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
      EXPECT_EQ(Bare.find("[%"), std::string::npos) << File << ": " << Words;
    }
    // Also catches a file that could not be opened: the loop would then read no line and check
    // nothing, leaving Phrases at 0.
    EXPECT_GT(Phrases, 120) << File;
  }
}

}  // namespace
