#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "foundation/DataFileGroups.h"
#include "foundation/HappinessTypes.h"
#include "foundation/IntelProjects.h"
#include "platform/CursorBytes.h"
#include "platform/Cursors.h"
#include "platform/TempFolder.h"
#include "turns/RandomEvents.h"

namespace {

// The start menu's walk: groups 1, 2, ... until one fails. Gives the
// failing group, or 0 when all fifteen loaded.
int32_t Load_Groups_Until_Failure() {
  for (int32_t Group = 1; Group <= Data_File_Group_Count; ++Group)
    if (!Load_Data_File_Group(Group)) return Group;
  return 0;
}

// The table sizes the groups fill, in group order (groups 13 and 15 fill
// no table of their own yet).
std::vector<int32_t> Table_Counts() {
  return {Planet_Size_Count(),   Tech_Area_Count(),     Intel_Project_Count(),    Sector_Type_Count(),
          Component_Enhancement_Count(), Ship_Component_Count(), Facility_Type_Count(), Vehicle_Size_Count(),
          Racial_Trait_Count(),  Event_Type_Count(),    Cultures.Count(),         Formations.Count(),
          Happiness_Type_Count()};
}

}  // namespace

TEST(DataFileGroups, ShippedDataLoadsGroupByGroupCleanlyAndIsFreed) {
  TShipped_Program_Folder Folder;
  EXPECT_EQ(Load_Groups_Until_Failure(), 0);
  EXPECT_EQ(Shown_Error_Lines(), std::vector<std::string>{});
  for (int32_t Count : Table_Counts()) EXPECT_GT(Count, 0);
  // Numbers outside the groups load nothing and succeed.
  EXPECT_TRUE(Load_Data_File_Group(0));
  EXPECT_TRUE(Load_Data_File_Group(16));

  Free_All_Data_Files();
  for (int32_t Count : Table_Counts()) EXPECT_EQ(Count, 0);
}

// A broken file stops the walk at its group, after its error list was
// shown; the groups after it are never loaded.
TEST(DataFileGroups, FirstFailingGroupStopsTheLoad) {
  TShipped_Program_Folder Shipped;
  TTemp_Folder Tree;
  std::filesystem::create_directory(Tree.Path() + "data");
  for (const auto& Entry : std::filesystem::directory_iterator(std::string(ORQ_SOURCE_DIR) + "/data"))
    std::filesystem::copy(Entry.path(), Tree.Path() + "data/" + Entry.path().filename().string());
  Tree.Write("data/Events.txt", "events\n*BEGIN*\n\n\nType := Ship - Vanish\n*END*\n");
  const std::string Saved_Program_Folder = Program_Folder;
  Program_Folder = Tree.Path();
  Path_Settings = std::make_unique<TPath_Settings>();

  EXPECT_EQ(Load_Groups_Until_Failure(), 10);
  const auto& Windows = Headless_Interface_Log().Error_Lists;
  ASSERT_EQ(Windows.size(), 1u);
  EXPECT_EQ(Windows.front().Title, "Event Occurences Data File Errors: " + Program_Folder + "data/events.txt");
  EXPECT_EQ(Cultures.Count(), 0) << "group 11 was never reached";
  EXPECT_GT(Racial_Trait_Count(), 0);
  Free_All_Data_Files();
  Program_Folder = Saved_Program_Folder;
}

// Cursors come from the game pictures folder, each file from the mod when
// the mod has it, else from the program's own folder.
TEST(DataFileGroups, CursorsResolveAgainstTheModFolder) {
  TTemp_Folder Tree;
  TCursor_Bytes Program_Target = Cross_Cursor();
  Program_Target.Hot_Y = 1;
  TCursor_Bytes Mod_Target = Cross_Cursor();
  Mod_Target.Hot_Y = 6;
  Tree.Write("pictures/game/Normal.cur", Cross_Cursor().File());
  Tree.Write("pictures/game/target.cur", Program_Target.File());
  Tree.Write("MyMod/pictures/game/target.cur", Mod_Target.File());
  const std::string Saved_Program_Folder = Program_Folder;
  auto Saved_Path_Settings = std::move(Path_Settings);
  Program_Folder = Tree.Path();
  Path_Settings = std::make_unique<TPath_Settings>();
  Path_Settings->Set_Mod_Folder("MyMod\\");

  Load_Fonts_And_Cursors();
  EXPECT_TRUE(Game_Cursor_Loaded(998));
  ASSERT_NE(Game_Cursor_Picture(997), nullptr);
  EXPECT_EQ(Game_Cursor_Picture(997)->Hot_Y, 6);
  EXPECT_FALSE(Game_Cursor_Loaded(988));
  Unload_Fonts();  // without a display no font was installed; nothing to remove

  Unload_Game_Cursors();
  Path_Settings = std::move(Saved_Path_Settings);
  Program_Folder = Saved_Program_Folder;
}
