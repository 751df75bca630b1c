/*
 * Checks how a scenario is loaded, saved, reloaded and shown to the players. A scenario is a pair
 * of files, <name>_Settings.txt and <name>_Text.txt, which fill the globals Scenario_Settings and
 * Scenario_Texts; a separate set of globals holds the running state, such as the name and the
 * current page. The tests write both files into a temporary program folder, load them, and compare
 * the globals and the recorded error windows. Stream tests must also set the scramble position
 * before each write or read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "platform/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// A data file of the given lines between the markers the format needs.
std::string Data_Text(const Lines& Body) {
  // The two empty lines after "*BEGIN*" are skipped by the loader, so the body has to start after
  // them.
  std::string Text = "scenario\n*BEGIN*\n\n\n";
  for (const std::string& Line : Body) Text += Line + "\n";
  return Text + "*END*\n";
}

// Builds one complete page. Skip_Key leaves out a single paragraph line while the stated count
// stays the same, which gives a page with a gap.
Lines Page_Lines(int32_t Id, int32_t Turn, const std::string& Players, int32_t Paragraphs,
                 const std::string& Skip_Key = "") {
  Lines Page = {"ID := " + std::to_string(Id), "Series := 1", "Segment := " + std::to_string(Id),
                "Turn := " + std::to_string(Turn), "For Players := " + Players, "Text Title := Page " + std::to_string(Id),
                "Text Number of Paragraphs := " + std::to_string(Paragraphs)};
  for (int32_t K = 1; K <= Paragraphs; ++K) {
    const std::string Key = "Text Paragraph " + std::to_string(K);
    if (Key != Skip_Key) Page.push_back(Key + " := Words " + std::to_string(K));
  }
  // Has to stay the last line: FileNamesFromScenarioFilesArePlainNames replaces it through
  // Page.back().
  Page.push_back("Image := None");
  return Page;
}

// Puts a blank line between records, which is how the format tells them apart.
Lines Join(const std::vector<Lines>& Records) {
  Lines All;
  for (const Lines& Record : Records) {
    if (!All.empty()) All.push_back("");
    All.insert(All.end(), Record.begin(), Record.end());
  }
  return All;
}

class ScenariosTest : public ::testing::Test {
protected:
  // Moves the path settings aside and points the program at the temporary folder. Date 24000 is
  // turn 0 and player 1 is the viewer, which the page tests build on.
  void SetUp() override {
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Tree.Make_Folder("scenarios");
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    Reset_Scenario_State();
    Clear_Scenario();
    Game_Date = 24000;
    Current_Player = 1;
  }
  // Undoes SetUp, and also clears the file version and scramble state that the stream test
  // changes, as these globals would otherwise reach the next test.
  void TearDown() override {
    Clear_Scenario();
    Reset_Scenario_State();
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    File_Version.clear();
    Reset_Scramble_State();
    Game_Date = 24000;
    Current_Player = 0;
  }

  void Write_Scenario(const std::string& Name, const Lines& Settings, const Lines& Pages) const {
    Tree.Write("scenarios/" + Name + "_Settings.txt", Data_Text(Settings));
    Tree.Write("scenarios/" + Name + "_Text.txt", Data_Text(Pages));
  }
  static std::vector<TRecorded_Error_List> Windows() {
    const auto& Lists = Headless_Interface_Log().Error_Lists;
    return {Lists.begin(), Lists.end()};
  }
  // Uses a backslash at the end, unlike Write_Scenario, so the tests also cover the change of
  // separators on the way to the real file.
  std::string Folder() const { return Program_Folder + "scenarios\\"; }

  TTemp_Folder Tree;
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
};

const Lines Good_Settings = {"Name := First Contact", "Description := A short tale", "Starting Game := tale.gam"};

}  // namespace

TEST_F(ScenariosTest, LoadsBothFilesAndKeepsTheLastSettingsRecord) {
  Write_Scenario("Tale",
                 Join({Good_Settings, {"Name := Second", "Description := Later", "Starting Game := later.gam"}}),
                 Join({Page_Lines(1, 0, "1", 2), Page_Lines(2, 3, "1,2", 0)}));
  // The name is passed without a suffix; the load adds the two file endings itself.
  ASSERT_TRUE(Load_Scenario(Folder() + "Tale"));
  EXPECT_TRUE(Windows().empty());
  ASSERT_TRUE(Scenario_Settings);
  EXPECT_EQ(Scenario_Settings->Name, "Second");
  EXPECT_EQ(Scenario_Settings->Starting_Game, "later.gam");
  ASSERT_EQ(Scenario_Text_Count(), 2);
  const TScenario_Text& First = Scenario_Texts[1];
  EXPECT_EQ(First.ID, 1);
  EXPECT_EQ(First.Title, "Page 1");
  EXPECT_EQ(First.Paragraph_Count, 2);
  EXPECT_EQ(First.Get_Paragraph(2), "Words 2");
  // Paragraphs are numbered from 1, and asking past the last one gives an empty text.
  EXPECT_EQ(First.Get_Paragraph(3), "");
  EXPECT_EQ(First.Image, "None");
  EXPECT_EQ(Scenario_Texts[2].Turn, 3);
  EXPECT_EQ(Scenario_Texts[2].Paragraph_Count, 0);

  // A second load replaces the pages rather than adding to them.
  Write_Scenario("Short", Good_Settings, Page_Lines(7, 0, "1", 1));
  ASSERT_TRUE(Load_Scenario(Folder() + "Short"));
  ASSERT_EQ(Scenario_Text_Count(), 1);
  EXPECT_EQ(Scenario_Texts[1].ID, 7);
}

TEST_F(ScenariosTest, MissingParagraphGivesOneLineUnderTheNameGiven) {
  Write_Scenario("Tale", Good_Settings, Join({Page_Lines(1, 0, "1", 1), Page_Lines(12, 0, "1", 3, "Text Paragraph 2")}));
  EXPECT_FALSE(Load_Scenario_Text(Folder() + "Tale_Text.txt"));
  const auto Shown = Windows();
  ASSERT_EQ(Shown.size(), 1u);
  // The path was passed with a backslash and is shown with "/".
  EXPECT_EQ(Shown[0].Title, "Scenario Text Errors: " + Program_Folder + "scenarios/Tale_Text.txt");
  // The record is named by its ID, 12, and not by its place in the file, which is 2.
  EXPECT_EQ(Shown[0].Lines, Lines{"Could not find field \"Text Paragraph 2\" in record \"12\"."});
  ASSERT_EQ(Scenario_Text_Count(), 2);
  EXPECT_EQ(Scenario_Texts[2].Get_Paragraph(2), "");
  // The gap does not shift what follows: paragraph 3 stays at number 3.
  EXPECT_EQ(Scenario_Texts[2].Get_Paragraph(3), "Words 3");
}

TEST_F(ScenariosTest, NameNotFoundAsGivenIsLookedForInTheScenariosFolder) {
  Write_Scenario("Tale", Good_Settings, Page_Lines(1, 0, "1", 0));
  // No such folder exists, so only the last part, "Tale", is used to find the files.
  EXPECT_TRUE(Load_Scenario("elsewhere\\Tale"));
  EXPECT_EQ(Scenario_Text_Count(), 1);

  // Missing everywhere: the loader's own line under the scenario title.
  EXPECT_FALSE(Load_Scenario_Settings("Gone_Settings.txt"));
  const auto Shown = Windows();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Title, "Scenario Settings Errors: Gone_Settings.txt");
  ASSERT_EQ(Shown[0].Lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the line open.
  EXPECT_EQ(Shown[0].Lines[0].rfind("Unable to load data file: ", 0), 0u);
  // The settings loaded above are gone: a failed load leaves none behind.
  EXPECT_FALSE(Scenario_Settings);
}

TEST_F(ScenariosTest, FileNamesFromScenarioFilesArePlainNames) {
  Lines Page = Page_Lines(4, 0, "1", 0);
  // Both files carry a name with folder parts. Such a name is reported and stored as empty, while
  // the rest of its record is kept.
  Page.back() = "Image := ..\\..\\secret.bmp";
  Write_Scenario("Tale", {"Name := N", "Description := D", "Starting Game := ../other/game.gam"}, Page);
  EXPECT_FALSE(Load_Scenario(Folder() + "Tale"));
  ASSERT_TRUE(Scenario_Settings);
  EXPECT_EQ(Scenario_Settings->Starting_Game, "");
  ASSERT_EQ(Scenario_Text_Count(), 1);
  EXPECT_EQ(Scenario_Texts[1].Image, "");
  const auto Shown = Windows();
  // Errors in the settings do not stop the text file from being loaded, so there are two windows,
  // the settings first.
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0].Lines, Lines{"Unknown value \"../other/game.gam\" for Starting Game in record \"Settings\"."});
  EXPECT_EQ(Shown[1].Lines, Lines{"Unknown value \"..\\..\\secret.bmp\" for Image in record \"4\"."});
}

TEST_F(ScenariosTest, HugeParagraphCountIsBounded) {
  Write_Scenario("Tale", Good_Settings, {"ID := 1", "Series := 1", "Segment := 1", "Turn := 0", "For Players := 1",
                                         "Text Title := T", "Text Number of Paragraphs := 2000000000",
                                         "Text Paragraph 1 := only", "Image := None"});
  EXPECT_FALSE(Load_Scenario_Text(Folder() + "Tale_Text.txt"));
  ASSERT_EQ(Scenario_Text_Count(), 1);
  // The count is cut to the maximum before the paragraphs are read, so a huge number cannot drive
  // the reading loop.
  EXPECT_EQ(Scenario_Texts[1].Paragraph_Count, Max_Scenario_Paragraphs);
  EXPECT_EQ(Scenario_Texts[1].Get_Paragraph(1), "only");
  // Only the first line is compared, as the paragraphs missing below the maximum may add lines of
  // their own.
  EXPECT_EQ(Windows().at(0).Lines.at(0),
            "Unknown value \"2000000000\" for Text Number of Paragraphs in record \"1\".");
}

TEST_F(ScenariosTest, StateStreamFollowsTheFileVersion) {
  Reset_Scramble_State();
  Select_Scramble_Grid(Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815));
  Scenario_Active = true;
  Scenario_Is_Tutorial = true;
  Scenario_Name = "C:\\Games\\scenarios\\Tale";
  Scenario_Page = 7;
  Set_Scramble_Position(1, 3);  // every stream of the test starts at the first key
  TStream_Writer Writer;
  Write_Scenario_State(Writer);
  const std::vector<uint8_t> Full = Writer.Bytes();

  struct Case {
    const char* Version;
    bool Tutorial_Read;
  };
  for (const Case& C : {Case{"1.95", true}, Case{"0.49", true}}) {
    // The state is cleared first, so the values checked below can come only from the stream.
    Reset_Scenario_State();
    File_Version = C.Version;
    Set_Scramble_Position(1, 3);
    TStream_Reader Reader(Full);
    Read_Scenario_State(Reader);
    // Nothing left over shows that the reader took every field; skipping the tutorial flag would
    // leave bytes behind.
    EXPECT_EQ(Reader.Bytes_Left(), 0u) << C.Version;
    EXPECT_TRUE(Scenario_Active);
    EXPECT_EQ(Scenario_Is_Tutorial, C.Tutorial_Read);
    EXPECT_EQ(Scenario_Name, "C:\\Games\\scenarios\\Tale");
    EXPECT_EQ(Scenario_Page, 7);
  }

  // "0.45" has no tutorial flag: write the older form by hand.
  Set_Scramble_Position(1, 3);
  TStream_Writer Older;
  Write_Boolean(Older, true);
  Write_String(Older, "Old");
  Write_Word(Older, 3);
  Reset_Scenario_State();
  // Set by hand after the reset, so that a read which touched the flag in this older form would
  // show.
  Scenario_Is_Tutorial = true;
  File_Version = "0.45";
  {
    Set_Scramble_Position(1, 3);
    TStream_Reader Reader(Older.Bytes());
    Read_Scenario_State(Reader);
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  }
  EXPECT_TRUE(Scenario_Active);
  EXPECT_TRUE(Scenario_Is_Tutorial);
  EXPECT_EQ(Scenario_Name, "Old");
  EXPECT_EQ(Scenario_Page, 3);

  // "0.39" reads nothing and changes nothing.
  Reset_Scenario_State();
  File_Version = "0.39";
  {
    TStream_Reader Reader(Full);
    Read_Scenario_State(Reader);
    // No scramble position is set here because this version must not read a single byte.
    EXPECT_EQ(Reader.Bytes_Left(), Full.size());
  }
  EXPECT_FALSE(Scenario_Active);
  EXPECT_EQ(Scenario_Page, 1);

  // A cut stream raises and leaves the state as it was.
  File_Version = "1.95";
  // Dropping the last byte makes the read fail at its final field, when the earlier ones have
  // already been read. The globals must therefore change only once the whole state is in.
  std::vector<uint8_t> Cut(Full.begin(), Full.end() - 1);
  Set_Scramble_Position(1, 3);
  TStream_Reader Reader(Cut);
  EXPECT_THROW(Read_Scenario_State(Reader), EReadError);
  EXPECT_FALSE(Scenario_Active);
  EXPECT_EQ(Scenario_Name, "");
}

TEST_F(ScenariosTest, ReloadTakesOnlyTheNameAndUsesOurScenariosFolder) {
  Write_Scenario("Tale", Good_Settings, Page_Lines(1, 0, "1", 0));
  Scenario_Active = true;
  // The folders in the stored name need not exist here; only "Tale" is kept and joined to the
  // scenarios folder of this program.
  Scenario_Name = "D:\\far\\away\\..\\Tale";
  Reload_Scenario();
  EXPECT_EQ(Scenario_Name, Folder() + "Tale");
  EXPECT_EQ(Scenario_Text_Count(), 1);
  EXPECT_TRUE(Scenario_Settings);

  // Not running: the files go and the state is the start state.
  Scenario_Active = false;
  // Any page but 1 will do, as the reset has to bring it back to 1.
  Scenario_Page = 9;
  Reload_Scenario();
  EXPECT_EQ(Scenario_Text_Count(), 0);
  EXPECT_FALSE(Scenario_Settings);
  EXPECT_EQ(Scenario_Name, "");
  EXPECT_EQ(Scenario_Page, 1);
}

TEST_F(ScenariosTest, PlayerListsMatchWholeNumbers) {
  struct Case {
    const char* List;
    uint8_t Player;
    bool Holds;
  };
  // "11,12" must not match player 1 or 2, which a plain text search would find, and "1, 2" shows
  // that a space after the comma is ignored. The plus sign in the message prints the player as a
  // number instead of a character.
  for (const Case& C : {Case{"1,2,11", 1, true}, Case{"1,2,11", 2, true}, Case{"1,2,11", 11, true},
                        Case{"1,2,11", 3, false}, Case{"11,12", 1, false}, Case{"11,12", 2, false},
                        Case{"1, 2", 2, true}, Case{"21", 1, false}, Case{"", 1, false}, Case{"3", 3, true}})
    EXPECT_EQ(Scenario_Page_For_Player(C.List, C.Player), C.Holds) << C.List << " / " << +C.Player;
}

TEST_F(ScenariosTest, PagesComeUpByDateForTheirPlayers) {
  // All three pages belong to turn 5. Page 1 is for player 2 only, so player 1 should get page 2
  // first, although page 3 would fit as well.
  Write_Scenario("Tale", Good_Settings,
                 Join({Page_Lines(1, 5, "2", 0), Page_Lines(2, 5, "1,3", 0), Page_Lines(3, 5, "1", 0)}));
  ASSERT_TRUE(Load_Scenario(Folder() + "Tale"));
  std::vector<uint16_t> Shown;
  TScoped_Interface_Hooks Scope;
  // Stands in for the display: it notes the page asked for and returns the page the player ended
  // on. It holds Shown by reference, so it must not be called after this test ends.
  Interface_Hooks().Show_Scenario_Display = [&Shown](uint16_t Page) {
    Shown.push_back(Page);
    return static_cast<uint16_t>(Page + 1);  // the player paged on once
  };

  // The turn is the date less 24000, so this is turn 5.
  Game_Date = 24005;
  Show_Scenario_Text_For_Date();  // not running: nothing
  EXPECT_TRUE(Shown.empty());

  Scenario_Active = true;
  Show_Scenario_Text_For_Date();
  EXPECT_EQ(Shown, std::vector<uint16_t>{2});
  // One call shows one page, and the page returned by the display, 3, becomes the current one.
  EXPECT_EQ(Scenario_Page, 3);

  // Turn 4 has no page, so nothing is shown and the current page stays at 3.
  Game_Date = 24004;
  Show_Scenario_Text_For_Date();
  EXPECT_EQ(Shown.size(), 1u);

  // Shows the current page whatever the date: page 3 belongs to turn 5, but the date is still turn
  // 4.
  Show_Current_Scenario_Text();
  EXPECT_EQ(Shown, (std::vector<uint16_t>{2, 3}));
  // Pages run from 1 to 3, so these are the nearest numbers outside; neither opens the display nor
  // changes the current page.
  for (uint16_t Page : {uint16_t{0}, uint16_t{4}}) {
    Scenario_Page = Page;
    Show_Current_Scenario_Text();
    EXPECT_EQ(Shown.size(), 2u) << Page;
    EXPECT_EQ(Scenario_Page, Page);
  }
}
