#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/ShippedData.h"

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

// A file added to the data folder is either read by a load above or waits
// for its loader by name: none is forgotten.
TEST(ShippedData, EveryDataFileIsLoadedOrAwaitsItsLoader) {
  std::vector<std::string> Known;
  for (const TShipped_Load& Load : Shipped_Data_Loads()) Known.push_back(Load.File);
  Known.insert(Known.end(), Files_Awaiting_A_Loader().begin(), Files_Awaiting_A_Loader().end());
  Known.push_back("README.md");
  for (const auto& Entry : std::filesystem::directory_iterator(std::string(ORQ_SOURCE_DIR) + "/data")) {
    const std::string Name = Entry.path().filename().string();
    EXPECT_NE(std::find(Known.begin(), Known.end(), Name), Known.end()) << Name << " is neither loaded nor listed";
  }
  for (const std::string& Name : Files_Awaiting_A_Loader())
    EXPECT_TRUE(std::filesystem::exists(std::string(ORQ_SOURCE_DIR) + "/data/" + Name)) << Name << " is missing";
}
