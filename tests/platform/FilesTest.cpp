/*
 * Checks path lookup, text reading, folder creation and program parameters against real files in a
 * temporary folder. Lookup turns backslashes into slashes, then matches names on disk, taking an
 * exact spelling first and another case second. The reading and creating calls are tested with
 * wrongly cased paths as well, since they are expected to resolve names the same way. The trees
 * need a file system that tells upper from lower case.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/TempFolder.h"

TEST(Files, BackslashesBecomeSlashes) {
  EXPECT_EQ(Slash_Path("data\\Components.txt"), "data/Components.txt");
  EXPECT_EQ(Slash_Path("/opt/Korvane/mods\\X\\"), "/opt/Korvane/mods/X/");
}

TEST(Files, NamesBelowAFolderAreFoundWithoutRegardToCase) {
  TTemp_Folder Tree;
  Tree.Write("Mixed Case/Data/Components.txt", "x");
  const std::string Root = Tree.Path() + "Mixed Case/";

  EXPECT_EQ(Disk_Path(Root + "data\\components.txt"), Root + "Data/Components.txt");
  EXPECT_EQ(Disk_Path(Root + "DATA/"), Root + "Data/");
  EXPECT_TRUE(File_Exists(Root + "data\\COMPONENTS.TXT"));
  EXPECT_TRUE(Folder_Exists(Root + "data\\"));
  // A trailing separator asks for a folder, so an existing file does not match; without the
  // separator the same name does.
  EXPECT_FALSE(File_Exists(Root + "data\\"));
  EXPECT_FALSE(Folder_Exists(Root + "data\\components.txt"));
  // A name missing in every case keeps its spelling, and so does all after it.
  EXPECT_EQ(Disk_Path(Root + "data\\New\\File.txt"), Root + "Data/New/File.txt");
  EXPECT_FALSE(File_Exists(Root + "data\\New\\File.txt"));
}

// Three files differ only in case here, so a lookup that took the first match without regard to
// case could return the wrong one.
TEST(Files, AnExactNameWinsOverOneThatDiffersInCase) {
  TTemp_Folder Tree;
  Tree.Write("Korvane/data/a.txt", "lower");
  Tree.Write("korvane/data/a.txt", "other");
  Tree.Write("Korvane/data/A.txt", "upper");
  // The program folder is taken as written even though a sibling differs only in case.
  EXPECT_EQ(Disk_Path(Tree.Path() + "Korvane/data/a.txt"), Tree.Path() + "Korvane/data/a.txt");
  EXPECT_EQ(Disk_Path(Tree.Path() + "Korvane/data/A.txt"), Tree.Path() + "Korvane/data/A.txt");
  std::string Content;
  // DATA exists in no such spelling and falls back to data, while Korvane and A.txt match exactly.
  // The content proves which of the three files was opened.
  ASSERT_TRUE(Read_Text_File(Tree.Path() + "Korvane\\DATA\\A.txt", Content));
  EXPECT_EQ(Content, "upper");
}

TEST(Files, APathPresentAsWrittenComesBackAsWrittenSaveForEmptyNames) {
  TTemp_Folder Tree;
  Tree.Write("Data/Components.txt", "x");
  const std::string Root = Tree.Path();
  const std::pair<std::string, std::string> Cases[] = {
      {"Data/Components.txt", "Data/Components.txt"},
      {"Data//Components.txt", "Data/Components.txt"},
      {"Data/./Components.txt", "Data/./Components.txt"},
      {"Data/../Data/Components.txt", "Data/../Data/Components.txt"},
      {"Data/", "Data/"},
      {"Data/Components.txt/", "Data/Components.txt/"},
      {"data//components.txt", "Data/Components.txt"},
  };
  // Only empty names are dropped: a doubled slash shrinks to one, but "." and ".." stay as
  // written, and so does a slash after a file name.
  for (const auto& [Written, Found] : Cases) EXPECT_EQ(Disk_Path(Root + Written), Root + Found) << Written;
  EXPECT_TRUE(File_Exists(Root + "Data//Components.txt"));
  EXPECT_FALSE(File_Exists(Root + "Data/Components.txt/"));
}

TEST(Files, CreateFolderMakesParentsAndReusesAFolderInAnotherCase) {
  TTemp_Folder Tree;
  Tree.Make_Folder("SaveGame");
  EXPECT_TRUE(Create_Folder(Tree.Path() + "savegame\\"));
  // The standard library compares names exactly, so this shows that SaveGame was reused and no
  // second folder was made beside it.
  EXPECT_FALSE(std::filesystem::exists(Tree.Path() + "savegame"));
  EXPECT_TRUE(Create_Folder(Tree.Path() + "a\\b\\c\\"));
  EXPECT_TRUE(std::filesystem::is_directory(Tree.Path() + "a/b/c"));
  // A file in the way cannot become a folder.
  Tree.Write("temp", "x");
  EXPECT_FALSE(Create_Folder(Tree.Path() + "temp\\"));
}

TEST(Files, TextLinesEndAtLineFeeds) {
  struct Case {
    std::string Content;
    std::vector<std::string> Lines;
  };
  const Case Cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},  // a lone carriage return stays in the line
      {"a\r", {"a\r"}},
  };
  // A line feed ends a line rather than separating two, so "a\n" gives one line and not an empty
  // second one. A blank line in the middle is kept. A carriage return is dropped only directly
  // before a line feed.
  for (const Case& C : Cases) EXPECT_EQ(Split_Text_Lines(C.Content), C.Lines) << C.Content;

  TTemp_Folder Tree;
  Tree.Write("Lines.txt", "one\r\ntwo\n");
  std::vector<std::string> Lines;
  ASSERT_TRUE(Read_Text_Lines(Tree.Path() + "lines.txt", Lines));
  EXPECT_EQ(Lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(Read_Text_Lines(Tree.Path() + "missing.txt", Lines));
  // A failed read empties the list, so the two lines from the earlier read do not linger.
  EXPECT_TRUE(Lines.empty());
}

TEST(Files, ReadingRefusesFoldersAndOversizedFiles) {
  TTemp_Folder Tree;
  Tree.Write("big.txt", std::string(100, 'x'));
  Tree.Make_Folder("folder");
  std::string Content;
  EXPECT_FALSE(Read_Text_File(Tree.Path() + "folder", Content));
  // The limit is inclusive: 100 bytes are refused at 99 and accepted at 100.
  EXPECT_FALSE(Read_Text_File(Tree.Path() + "big.txt", Content, 99));
  EXPECT_TRUE(Read_Text_File(Tree.Path() + "big.txt", Content, 100));
  EXPECT_EQ(Content.size(), 100u);
}

TEST(Files, ProgramParameters) {
  Set_Program_Arguments({"orq", "game.gam", "secret"});
  // The program name is parameter 0 and is not counted, so three arguments give 2. An empty list
  // gives 0, not -1, and an index out of range gives an empty text.
  EXPECT_EQ(Param_Count(), 2);
  EXPECT_EQ(Param_Str(0), "orq");
  EXPECT_EQ(Param_Str(2), "secret");
  EXPECT_EQ(Param_Str(3), "");
  EXPECT_EQ(Param_Str(-1), "");
  Set_Program_Arguments({});
  EXPECT_EQ(Param_Count(), 0);
}

TEST(Files, ExecutableFolderEndsInASlash) {
  const std::string Folder = Executable_Folder();
  ASSERT_FALSE(Folder.empty());
  EXPECT_EQ(Folder.back(), '/');
  EXPECT_TRUE(Folder_Exists(Folder));
}
