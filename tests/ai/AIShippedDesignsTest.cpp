// The shipped design-creation script and design-name files against the
// shipped rules and purchase scripts: whatever the computer players buy
// has a design type to build, every name file a race names is there, and
// every race starting out gets a sound design of each type its technology
// allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ai/AIConstructionScripts.h"
#include "ai/AIDesignCreation.h"
#include "ai/AISpendingWorld.h"
#include "ai/AIScriptReading.h"
#include "foundation/VehicleSizes.h"
#include "platform/Files.h"

using namespace spending_world;

namespace {

namespace fs = std::filesystem;

// The value of a key in a script file, trimmed; empty when absent.
std::string Script_Value(const fs::path& File, const std::string& Key) {
  std::ifstream In(File, std::ios::binary);
  for (std::string Line; std::getline(In, Line);) {
    // A line without the ":=" mark is passed over, and the first line whose name matches decides
    // the value. Only trailing blanks are cut from the name, so an indented key does not match.
    const size_t Mark = Line.find(":=");
    if (Mark == std::string::npos) continue;
    std::string Name = Line.substr(0, Mark);
    // For a name of blanks alone the search gives npos, and adding 1 wraps to 0, so the whole
    // string is erased instead of the call throwing.
    Name.erase(Name.find_last_not_of(" \t") + 1);
    if (Name != Key) continue;
    std::string Value = Line.substr(Mark + 2);
    Value.erase(0, Value.find_first_not_of(" \t"));
    // The file is opened in binary, so a CRLF line still ends in a carriage return here; left in
    // place, it would become part of the file name the callers build or compare.
    Value.erase(Value.find_last_not_of(" \t\r") + 1);
    return Value;
  }
  return "";
}

// Every "_AI_General.txt" the game ships: the default and the races' own.
std::vector<fs::path> General_Files() {
  const fs::path Source(ORQ_SOURCE_DIR);
  std::vector<fs::path> Files{Source / "ai" / "Default_AI_General.txt"};
  for (const auto& Entry : fs::recursive_directory_iterator(Source / "race_ai")) {
    const std::string Name = Entry.path().filename().string();
    // The suffix itself is 15 characters long, so the size test demands at least one character of
    // prefix.
    if (Name.size() > 15 && Name.ends_with("_AI_General.txt")) Files.push_back(Entry.path());
  }
  // Directory iteration has no fixed order; sorting keeps the order of checks and failures the
  // same from run to run.
  std::sort(Files.begin(), Files.end());
  return Files;
}

class AIShippedDesignsTest : public AI_Spending_World {
protected:
  // Design types of the shipped design-creation script.
  std::set<int32_t> Scripted_Types() {
    // The loaded records stay in the shared table after this returns, and the purchase test goes
    // on to read their names. Records are numbered from 1.
    EXPECT_TRUE(Load_AI_Design_Creation(Program_Folder + "ai\\Default_AI_DesignCreation.txt", 1));
    std::set<int32_t> Types;
    for (int32_t R = 1; R <= AI_Design_Creation_Count(); ++R) Types.insert(AI_Design_Creation(R).Design_Type);
    return Types;
  }
};

}  // namespace

TEST_F(AIShippedDesignsTest, EveryTypeThePurchaseScriptsBuyHasADesignRecord) {
  const std::set<int32_t> Types = Scripted_Types();
  ASSERT_TRUE(Load_AI_Construction_Vehicles(Program_Folder + "ai\\Default_AI_Construction_Vehicles.txt"));
  for (int32_t R = 1; R <= AI_Construction_Vehicles_Count(); ++R) {
    const TAI_Construction_Vehicles& Record = *AI_Construction_Vehicles(R);
    for (int32_t I = 1; I <= Record.Entry_Types.Count(); ++I) {
      const uint16_t Type = Record.Entry_Types.Get(I);
      if (Type == 0) {
        // An entry may name a design record instead of a design type.
        const std::string& Name = Record.Entry_Names[static_cast<size_t>(I - 1)];
        bool Named = false;
        for (int32_t D = 1; D <= AI_Design_Creation_Count(); ++D) Named = Named || AI_Design_Creation(D).Name == Name;
        EXPECT_TRUE(Named) << Name << " is bought but never designed";
        continue;
      }
      // A colonizer is a colony ship of any of the three surfaces.
      const std::vector<int32_t> Wanted = Type == AI_Colonizer_Entry_Type ? std::vector<int32_t>{9, 10, 11}
                                                                           : std::vector<int32_t>{Type};
      // Each wanted type has to be present, so a colonizer entry passes only if 9, 10 and 11 are
      // all scripted.
      for (int32_t T : Wanted) EXPECT_TRUE(Types.count(T)) << Design_Type_Name(T) << " is bought but never designed";
    }
  }
  ASSERT_TRUE(Load_AI_Construction_Units(Program_Folder + "ai\\Default_AI_Construction_Units.txt"));
  for (int32_t R = 1; R <= AI_Construction_Units_Count(); ++R)
    for (const std::string& Name : AI_Construction_Units(R)->Entry_Names) {
      // Unit entries are checked by name: the name is matched against the design type names to
      // recover its number, and 0 means no type bears it.
      const int32_t Type = Last_Number_Named(Name, 39, [](int32_t K) { return Design_Type_Name(K); });
      ASSERT_NE(Type, 0) << Name;
      EXPECT_TRUE(Types.count(Type)) << Name << " is bought but never designed";
    }
  Clear_AI_Construction_Vehicles();
  Clear_AI_Construction_Units();
}

TEST_F(AIShippedDesignsTest, EveryDesignNameFileARaceNamesHoldsSixtyCleanNamesOfItsOwn) {
  const std::vector<fs::path> Generals = General_Files();
  // At least ten race files besides the default; a search that found too few would otherwise let
  // the loop pass with little checked.
  ASSERT_GE(Generals.size(), 11u);
  std::set<std::string> Named;
  for (const fs::path& General : Generals) {
    const std::string File = Script_Value(General, "Design Name File");
    SCOPED_TRACE(General.filename().string() + " names " + File);
    ASSERT_TRUE(Is_Plain_Name(File));
    // A set, so races sharing a name file count once.
    Named.insert(File);
  }
  // The named files and the spare ones alike.
  std::set<std::string> All_Names;
  size_t Files = 0;
  for (const auto& Entry : fs::directory_iterator(fs::path(ORQ_SOURCE_DIR) / "dsgnname")) {
    const std::string File = Entry.path().filename().string();
    SCOPED_TRACE(File);
    ++Files;
    // Each file found is struck off; whatever is left after the loop was named by a race but has
    // no file.
    Named.erase(File);
    std::vector<std::string> Lines;
    ASSERT_TRUE(Read_Text_Lines(Entry.path().string(), Lines));
    EXPECT_GE(Lines.size(), 60u);
    std::set<std::string> Own;
    for (const std::string& Line : Lines) {
      // This has to stop the test, because front() and back() below are undefined on an empty
      // string.
      ASSERT_FALSE(Line.empty());
      EXPECT_EQ(Line.find_first_of("\t\r"), std::string::npos) << Line;
      EXPECT_NE(Line.front(), ' ') << Line;
      EXPECT_NE(Line.back(), ' ') << Line;
      EXPECT_TRUE(Own.insert(Line).second) << Line << " twice";
      // The set spans all files, so a name repeated within one file fails here as well as in the
      // check above.
      EXPECT_TRUE(All_Names.insert(Line).second) << Line << " is in another file too";
    }
  }
  EXPECT_GT(Files, 11u) << "a few spare files besides the named ones";
  for (const std::string& Missing : Named) ADD_FAILURE() << Missing << " is named but not shipped";

  // The game finds them where its path settings look.
  Empire(1).Design_Name_File = "Default.txt";
  std::string Name;
  Get_Next_Design_Name(1, Name);
  EXPECT_EQ(Name, "Vanguard One");
}

TEST_F(AIShippedDesignsTest, EveryRaceStartingOutGetsASoundDesignOfEachTypeItsTechnologyAllows) {
  for (const auto& Entry : fs::directory_iterator(fs::path(ORQ_SOURCE_DIR) / "race_ai" / "races")) {
    const std::string Race_Name = Entry.path().filename().string();
    SCOPED_TRACE(Race_Name);
    // All races play in turn as empire 1, so designs, name counter and research levels are reset
    // each time; otherwise a design left by the previous race could satisfy the checks for this
    // one.
    Vehicle_Designs.Reset();
    TEmpire& E = Empire(1);
    E.Set_Race(Race_Name);
    E.Design_Name_File = Script_Value(Entry.path() / (Race_Name + "_AI_General.txt"), "Design Name File");
    E.Ministers->Design_Name_Counter = 0;
    E.Research->Clear_Levels();
    E.Research->Apply_Start_Levels();
    Game_Date = 24000;
    // Emptied just before the run, so that anything logged belongs to this race.
    Headless_Interface_Log().Clear();
    Run_Design_Minister(1);
    EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
    EXPECT_TRUE(Headless_Interface_Log().Messages.empty());

    int32_t Allowed = 0;
    for (int32_t R = 1; R <= AI_Design_Creation_Count(); ++R) {
      const TAI_Design_Type_Creation& Record = AI_Design_Creation(R);
      SCOPED_TRACE(Record.Name);
      // A type is allowed when each required ability has a best component. Ability 0 is an unused
      // slot, the weapon ability is looked up under Best_Majority_Weapon, and a best component of
      // 0 means there is none.
      bool Parts = true;
      for (uint16_t Ability : Record.Must_Have_Abilities)
        if (Ability != 0)
          Parts = Parts && (Ability == AI_Weapon_Ability ? Record.Best_Components[Best_Majority_Weapon]
                                                          : Record.Best_Components[Ability]) != 0;
      if (Record.Candidate_Hulls.Count() == 0 || !Parts) continue;
      ++Allowed;
      const TVehicle_Design* Made = nullptr;
      for (TVehicle_Design* D : Designs_Of(1))
        if (D->Get_Type_Name() == Record.Name && !D->Get_Obsolete()) Made = D;
      // Made is dereferenced below, so a missing design ends the whole test, later races included.
      ASSERT_NE(Made, nullptr);
      EXPECT_TRUE(Made->Is_Buildable());
      EXPECT_EQ(Made->Get_Type_Id(), Record.Design_Type);
      std::vector<std::string> Problems;
      Made->Check(Problems, true);
      for (const std::string& Problem : Problems) ADD_FAILURE() << Problem;
      // Searching backwards from position 0 tests only the prefix: "Design 7" gives 0 and fails,
      // while "Vanguard One" gives npos and passes.
      EXPECT_NE(Made->Get_Name().rfind("Design ", 0), 0u) << "named from the race's file: " << Made->Get_Name();
    }
    // Types that are not allowed are skipped silently, so this minimum keeps a race with nearly
    // everything skipped from passing.
    EXPECT_GE(Allowed, 4) << "a race starts out with the basic ships";
  }
}
