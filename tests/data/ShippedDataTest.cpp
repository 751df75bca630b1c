#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "empires/Empire.h"
#include "platform/Files.h"

// Every loader reads its shipped file without a single error line, in the
// order the start menu loads them, and fills its table.
TEST(ShippedData, EveryLoaderReadsTheShippedFileWithoutAnErrorLine) {
  TShipped_Program_Folder Folder;
  for (const TShipped_Load& Load : Shipped_Data_Loads()) {
    SCOPED_TRACE(Load.File);
    const std::vector<std::string> Lines = Load.Run();
    std::string Text;
    for (const std::string& Line : Lines) Text += "\n  " + Line;
    EXPECT_TRUE(Lines.empty()) << Load.File << " gave error lines:" << Text;
    if (Load.Count) {
      EXPECT_GT(Load.Count(), 0) << Load.File << " filled no record";
      EXPECT_EQ(Load.Count(), Count_Key_Lines(Load.File, Load.Record_Key))
          << Load.File << ": records read and records in the file differ";
    }
  }
  EXPECT_FALSE(Path_Settings->Get_Mod_Active()) << "the shipped path.txt plays a mod";
}

// A mod holding one data file of its own reads every other from the
// program's own data folder, whichever loader reads it.
TEST(ShippedData, AModHoldingOneFileLeavesEveryOtherToTheProgramsOwn) {
  TShipped_Program_Folder Folder;
  const std::filesystem::path Mod_Data = std::filesystem::path(Slash_Path(Program_Folder)) / "stellarmod" / "data";
  std::filesystem::create_directories(Mod_Data);
  std::filesystem::copy_file(std::string(ORQ_SOURCE_DIR) + "/data/Components.txt", Mod_Data / "Components.txt");
  const auto Play_The_Mod = [] { Path_Settings->Set_Mod_Folder("stellarmod\\"); };
  for (const TShipped_Load& Load : Shipped_Data_Loads()) {
    SCOPED_TRACE(Load.File);
    const std::vector<std::string> Lines = Load.Run();
    // path.txt names no mod: the mod is switched on after it.
    if (std::string(Load.File) == "path.txt") Play_The_Mod();
    std::string Text;
    for (const std::string& Line : Lines) Text += "\n  " + Line;
    EXPECT_TRUE(Lines.empty()) << Load.File << " gave error lines:" << Text;
    if (Load.Count) {
      EXPECT_EQ(Load.Count(), Count_Key_Lines(Load.File, Load.Record_Key))
          << Load.File << ": records read and records in the file differ";
    }
  }
  EXPECT_NE(Rule_Data_File_Path(&TPath_Settings::Get_Components_File, "Components.txt").find("stellarmod"),
            std::string::npos);
  // The files read line by line come from the program's folder too.
  Headless_Interface_Log().Clear();
  for (const auto Pick : {&Pick_Random_Empire_Name, &Pick_Random_Emperor_Name, &Pick_Random_Empire_Type,
                          &Pick_Random_Emperor_Title})
    EXPECT_FALSE(Pick().empty());
  EXPECT_TRUE(Shown_Error_Lines().empty());
}

// A file added to the data folder is either read by a load above or waits
// for its loader by name: none is forgotten.
TEST(ShippedData, EveryDataFileIsLoadedOrAwaitsItsLoader) {
  std::vector<std::string> Known;
  for (const TShipped_Load& Load : Shipped_Data_Loads()) Known.push_back(Load.File);
  Known.insert(Known.end(), Files_Awaiting_A_Loader().begin(), Files_Awaiting_A_Loader().end());
  Known.push_back("README.md");
  // Read by people: the map editor's ability dialog shows it as text.
  Known.push_back("abilities.txt");
  for (const auto& Entry : std::filesystem::directory_iterator(std::string(ORQ_SOURCE_DIR) + "/data")) {
    const std::string Name = Entry.path().filename().string();
    EXPECT_NE(std::find(Known.begin(), Known.end(), Name), Known.end()) << Name << " is neither loaded nor listed";
  }
  for (const std::string& Name : Files_Awaiting_A_Loader())
    EXPECT_TRUE(std::filesystem::exists(std::string(ORQ_SOURCE_DIR) + "/data/" + Name)) << Name << " is missing";
}

// The four name files the empire draws random names from give clean names:
// each line a name with no blanks around it, and a draw shows no message.
TEST(ShippedData, NameFilesGiveCleanNames) {
  TShipped_Program_Folder Folder;
  struct TName_File {
    std::string (TPath_Settings::*Getter)() const;
    const char* File;
    std::string (*Pick)();
  };
  const TName_File Files[] = {
      {&TPath_Settings::Get_Empire_Names_File, "EmpireNames.txt", &Pick_Random_Empire_Name},
      {&TPath_Settings::Get_Emperor_Names_File, "EmperorNames.txt", &Pick_Random_Emperor_Name},
      {&TPath_Settings::Get_Empire_Types_File, "EmpireTypes.txt", &Pick_Random_Empire_Type},
      {&TPath_Settings::Get_Emperor_Titles_File, "EmperorTitles.txt", &Pick_Random_Emperor_Title},
  };
  for (const TName_File& Names : Files) {
    SCOPED_TRACE(Names.File);
    std::vector<std::string> Lines;
    ASSERT_TRUE(Read_Text_Lines(Rule_Data_File_Path(Names.Getter, Names.File), Lines));
    EXPECT_FALSE(Lines.empty()) << "an empty file gives only empty names";
    for (const std::string& Line : Lines) {
      EXPECT_FALSE(Line.empty()) << "an empty line gives an empty name";
      if (Line.empty()) continue;
      EXPECT_NE(Line.front(), ' ') << Line;
      EXPECT_NE(Line.back(), ' ') << Line;
      EXPECT_EQ(Line.find_first_of("\t\r"), std::string::npos) << Line;
    }
    Headless_Interface_Log().Clear();
    const std::string Name = Names.Pick();
    EXPECT_NE(std::find(Lines.begin(), Lines.end(), Name), Lines.end()) << Name;
    EXPECT_TRUE(Shown_Error_Lines().empty());
  }
}

// The empire setup's demeanor list: clean lines, none twice, and "Neutral"
// among them, the one a new empire starts with.
TEST(ShippedData, DemeanorFileGivesCleanLinesWithNeutral) {
  TShipped_Program_Folder Folder;
  std::vector<std::string> Lines;
  ASSERT_TRUE(Read_Text_Lines(Rule_Data_File_Path(&TPath_Settings::Get_Demeanors_File, "demeanors.txt"), Lines));
  EXPECT_GE(Lines.size(), 2u);
  for (const std::string& Line : Lines) {
    EXPECT_FALSE(Line.empty());
    if (Line.empty()) continue;
    EXPECT_NE(Line.front(), ' ') << Line;
    EXPECT_NE(Line.back(), ' ') << Line;
    EXPECT_EQ(Line.find_first_of("\t\r"), std::string::npos) << Line;
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), Line), 1) << Line;
  }
  EXPECT_NE(std::find(Lines.begin(), Lines.end(), "Neutral"), Lines.end());
}

// What an empire's race refers to resolves in the shipped rules: every
// trait names an effect the race rules know, and every trait that opens a
// racial tech area opens one that exists.
TEST(ShippedData, RaceTraitsReferToExistingEffectsAndTechAreas) {
  TShipped_Program_Folder Folder;
  ASSERT_TRUE(Folder.Load_All());
  constexpr uint8_t Tech_Area_Trait = 29;
  for (int32_t T = 1; T <= Racial_Trait_Count(); ++T) {
    const TRacial_Trait& Trait = Racial_Traits[T];
    EXPECT_FALSE(Trait_Type_Name(Trait.Trait_Type).empty()) << Trait.Name;
    if (Trait.Trait_Type != Tech_Area_Trait) continue;
    bool Opens_An_Area = false;
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
      if (Tech_Areas[A].Racial_Area != 0 && Tech_Areas[A].Racial_Area == Trait.Value_1) Opens_An_Area = true;
    EXPECT_TRUE(Opens_An_Area) << Trait.Name << " opens racial area " << Trait.Value_1 << ", which no tech area is";
  }
}
