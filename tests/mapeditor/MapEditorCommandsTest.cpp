// The editor's main-window commands with scripted answers: which commands
// ask before losing changes, the generator dialog, the starting points,
// loading and saving, and the modified flag they leave.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <fstream>
#include <functional>

#include "DlgProgress.h"
#include "MapEditorTestSupport.h"
#include "foundation/GameOptions.h"
#include "foundation/Io.h"
#include "platform/Files.h"
#include "turns/GameFiles.h"

namespace {

using namespace Map_Editor_Test;

// Runs the main window's menu handlers directly against a freshly opened editor, with message
// boxes and file choices answered from a script. A test queues its answers and dialog callbacks
// first and then calls the command, which returns once its dialogs are closed. It then checks the
// global map lists, the selection, the modified flag and the boxes recorded in Boxes.Seen. That
// record keeps growing until it is cleared, so a test that counts boxes after earlier commands has
// to clear it first.
class Map_Editor_Commands : public ::testing::Test {
protected:
  void SetUp() override { World.Open(); }
  TFrm_Map_Main& Main() { return *World.Main; }

  // A small map of the seed's, as Generate makes it.
  void Small_Map(uint32_t Seed = 7) {
    // The random state is fixed before the generation, so a seed gives the same map again. The
    // regenerate test depends on this when it compares two digests.
    Random_State = Seed;
    Generate(Main(), 1);
    // Tests select system 2, so the map must hold at least that many. ASSERT_GT needs a helper
    // that returns void, and on failure it leaves the helper, not the calling test.
    ASSERT_GT(System_List().Count(), 2);
  }
  // Gives the titles in the order the boxes came up, so one comparison with a list also catches a
  // box too many or one out of turn.
  std::vector<std::string> Titles() const {
    std::vector<std::string> Result;
    for (const TStandard_Box& Box : Boxes.Seen) Result.push_back(Box.Title);
    return Result;
  }

  TEditor_World World;
  // Declared after World and therefore destroyed before it.
  TScripted_Boxes Boxes;
};

TEST_F(Map_Editor_Commands, CommandsThatLoseTheMapAskOnlyWhileItIsModified) {
  struct TCase {
    const char* Name;
    std::function<void(TFrm_Map_Main&)> Run;
    const char* Title;
    const char* Text;
  };
  // Exit has to stay the last entry: the check after the second loop looks at the window that the
  // last case left behind.
  const TCase Cases[] = {
      {"Load", [](TFrm_Map_Main& M) { M.Mnu_File_LoadClick(); }, "Load Map",
       "Are you sure you want to load a map and lose your changes?"},
      {"Clear", [](TFrm_Map_Main& M) { M.Mnu_File_ClearClick(); }, "Clear Map",
       "Are you sure you want to clear the map and lose your current one?"},
      {"Generate", [](TFrm_Map_Main& M) { M.Mnu_File_GenerateClick(); }, "Generate Map",
       "Are you sure you want to generate the map and lose your current one?"},
      {"Regenerate", [](TFrm_Map_Main& M) { M.Mnu_File_RegenerateClick(); }, "Regenerate Map",
       "Are you sure you want to regenerate the map and lose your current one?"},
      {"Exit", [](TFrm_Map_Main& M) { M.Mnu_File_ExitClick(); }, "Close Orq Map Editor",
       "Are you sure you want to close the Orq Map Editor and lose your map changes?"},
  };
  Small_Map();
  // Taken once for the whole loop. A refused command that changes the map therefore fails its own
  // case, and the later cases too unless the change is undone.
  const std::string Map = Map_Digest();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Modified, and No: asked once, the map and the flag stay.
    Main().Set_Modified();
    // Emptied for each case, so that exactly one entry can be expected and entry 0 belongs to the
    // command just run.
    Boxes.Seen.clear();
    Boxes.No();
    Case.Run(Main());
    ASSERT_EQ(Boxes.Seen.size(), 1u);
    EXPECT_EQ(Boxes.Seen[0].Kind, TStandard_Box_Kind::Question);
    EXPECT_EQ(Boxes.Seen[0].Title, Case.Title);
    EXPECT_EQ(Boxes.Seen[0].Text, Case.Text);
    EXPECT_EQ(Map_Digest(), Map);
    EXPECT_TRUE(Main().Is_Modified());
    EXPECT_TRUE(Main().isVisible());
  }

  // Not modified: nothing is asked. Load goes on to its file choice
  // (cancelled), Generate to its dialog (cancelled), Exit closes.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Clear and Regenerate have no file choice or dialog after the question where a cancel could
    // stop them, so this pass leaves them out.
    if (std::string(Case.Name) == "Clear" || std::string(Case.Name) == "Regenerate") continue;
    // The first pass ended with the modified flag set. Reopening gives each remaining case an
    // editor without changes, and an open window for Exit to close.
    World.Close();
    World.Open();
    Boxes.Seen.clear();
    if (std::string(Case.Name) == "Generate")
      When_Generator_Shows([](TDlg_Generator& Dialog) { Click(Dialog.btn_cancel); });
    Case.Run(Main());
    // Load still records its file choice here, so the test looks for questions among the boxes and
    // does not expect an empty record.
    for (const TStandard_Box& Box : Boxes.Seen) EXPECT_NE(Box.Kind, TStandard_Box_Kind::Question);
  }
  EXPECT_FALSE(Main().isVisible()) << "Exit closes an unmodified editor at once";
}

TEST_F(Map_Editor_Commands, YesLosesTheMapAndCancellingTheLoadLeavesItUnmodified) {
  Small_Map();
  // Load: Yes, then the file choice is cancelled; the map stays and counts
  // as unmodified, since the changes were given up.
  Main().Set_Modified();
  // Just one answer is queued. The question takes the Yes, and the file choice that follows finds
  // no answer and counts as cancelled.
  Boxes.Yes();
  const std::string Map = Map_Digest();
  Main().Mnu_File_LoadClick();
  // The question is entry 0 and the file choice entry 1. The assertion guards the access to the
  // second entry below.
  ASSERT_EQ(Boxes.Seen.size(), 2u);
  const TStandard_Box& Choice = Boxes.Seen[1];
  EXPECT_EQ(Choice.Kind, TStandard_Box_Kind::Open_File);
  EXPECT_EQ(Choice.Title, "Load Map");
  EXPECT_EQ(Choice.Folder, Path_Settings->Get_Maps_Folder());
  EXPECT_EQ(Choice.Filter, "Map files (*.map)|*.MAP");
  EXPECT_EQ(Choice.Default_Extension, "map");
  EXPECT_EQ(Map_Digest(), Map);
  // The flag is dropped by the Yes itself, so it stays clear even though no file was loaded.
  EXPECT_FALSE(Main().Is_Modified());

  // Clear: Yes empties the map and the selection, and the views refresh.
  Main().Set_Modified();
  // A real system and sector are selected first, so that the 0 and No_Sector expected after Clear
  // can only come from the command.
  Selected_System = 2;
  Selected_Sector = 40;
  // The counters are read before the command and later compared with greater-than: a refresh has
  // to happen, but the number of redraws is left open.
  const int32_t Redraws = Main().Galaxy_Window()->Redraw_Count();
  const int32_t Refills = Main().Ship_List_Window()->Refresh_List_Count();
  Boxes.Yes();
  Main().Mnu_File_ClearClick();
  EXPECT_EQ(System_List().Count(), 0);
  EXPECT_EQ(Object_Count(), 0);
  EXPECT_EQ(Selected_System, 0);
  EXPECT_EQ(Selected_Sector, No_Sector);
  EXPECT_GT(Main().Galaxy_Window()->Redraw_Count(), Redraws);
  EXPECT_GT(Main().System_Window()->Redraw_Count(), 0);
  EXPECT_GT(Main().Ship_List_Window()->Refresh_List_Count(), Refills);

  // Exit: Yes closes.
  Main().Set_Modified();
  Boxes.Yes();
  Main().Mnu_File_ExitClick();
  EXPECT_FALSE(Main().isVisible());
}

// --- the generator dialog ------------------------------------------------------------------------

TEST_F(Map_Editor_Commands, TheGeneratorWarnsOfAMissingTypeOrSizeWithTheFocusOnItsList) {
  // The dialog is built and shown directly, not through the menu command. Because show() returns
  // at once, the test can press OK several times on the same dialog and look at it in between.
  TDlg_Generator Dialog(&Main());
  Dialog.show();
  EXPECT_EQ(Dialog.windowTitle(), "Map Generator");
  EXPECT_EQ(Dialog.size(), QSize(445, 231));
  ASSERT_GT(Dialog.cmb_type->count(), 0) << "the quadrant types of the rule data";
  EXPECT_EQ(Dialog.cmb_type->currentIndex(), 0);
  EXPECT_EQ(Dialog.cmb_size->currentText(), "Medium");
  EXPECT_TRUE(Dialog.Switches[0]->isChecked());
  // The first switch starts on and the rest off. The next test clicks each switch once and relies
  // on this pattern for the options it expects.
  for (size_t N = 1; N < Dialog.Switches.size(); ++N) EXPECT_FALSE(Dialog.Switches[N]->isChecked());

  struct TCase {
    QComboBox* Emptied;
    const char* Warning;
  };
  for (const TCase& Case : {TCase{Dialog.cmb_type, "Invalid quadrant type."},
                            TCase{Dialog.cmb_size, "Invalid quadrant size."}}) {
    SCOPED_TRACE(Case.Warning);
    // Both lists get a valid entry before one is emptied with index -1, Qt's value for no
    // selection. The warning can then come only from the list under test, and nothing is carried
    // over from the previous round.
    Dialog.cmb_type->setCurrentIndex(0);
    Dialog.cmb_size->setCurrentIndex(1);
    Case.Emptied->setCurrentIndex(-1);
    Boxes.Seen.clear();
    Click(Dialog.btn_ok);
    ASSERT_EQ(Boxes.Seen.size(), 1u);
    EXPECT_EQ(Boxes.Seen[0].Kind, TStandard_Box_Kind::Warning);
    EXPECT_EQ(Boxes.Seen[0].Title, "Validation Warning");
    EXPECT_EQ(Boxes.Seen[0].Text, Case.Warning);
    // QWidget::focusWidget tells which child of the dialog holds the focus or would get it, so the
    // check does not need the dialog to be the active window.
    EXPECT_EQ(Dialog.focusWidget(), Case.Emptied);
    EXPECT_TRUE(Dialog.isVisible()) << "the dialog stays open";
    EXPECT_EQ(System_List().Count(), 0);
    EXPECT_FALSE(Main().Is_Modified());
  }
}

TEST_F(Map_Editor_Commands, GeneratorOkWritesTheOptionsGeneratesWithProgressAndMarksTheMapModified) {
  // Progress is shown in the editor's own window, owned by the dialog.
  int32_t Last_Percent = -1;
  QWidget* Progress_Parent = nullptr;
  std::string Caption;
  TInterface_Hooks& Hooks = Interface_Hooks();
  // The installed hook is kept and called first by the replacement, so the progress window has
  // taken the new percentage before its bar is read.
  const auto Set_Progress = Hooks.Progress_Set_Progress;
  Hooks.Progress_Set_Progress = [&](int32_t Percent) {
    Set_Progress(Percent);
    // The progress window is gone once the generation ends, so its value, parent and title are
    // copied out while it shows.
    if (auto* Window = Ui_Test::Showing<TDlg_Progress>()) {
      Last_Percent = Window->Bar()->value();
      Progress_Parent = Window->parentWidget();
      Caption = Window->windowTitle().toStdString();
    }
  };
  // Kept after the dialog has closed just to compare addresses with the progress window's parent;
  // it must not be dereferenced then.
  QWidget* Generator = nullptr;
  // Far beyond the small map generated below, so the command has to bring the selection back to
  // system 1.
  Selected_System = 250;
  When_Generator_Shows([&](TDlg_Generator& Dialog) {
    Generator = &Dialog;
    Dialog.cmb_type->setCurrentIndex(Dialog.cmb_type->count() - 1);
    Dialog.cmb_size->setCurrentIndex(0);
    // Clicked near the left edge, where the box is drawn, at half height. Starting from on, off,
    // off, off, off, one click each gives off, on, on, on, on, which is what the options are
    // checked for below.
    for (QCheckBox* Switch : Dialog.Switches) Setup_Test::Click(Switch, 6, Switch->height() / 2);  // each turned over
    Click(Dialog.btn_ok);
  });
  Main().Mnu_File_GenerateClick();
  const TGame_Options& Options = Game_Options();
  // The lists count from 0 and the options from 1: size index 0 is stored as 1. The last type's
  // number depends on the rule data, so just the lower bound is checked.
  EXPECT_GE(Options.Quadrant_Type, 1);
  EXPECT_EQ(Options.Quadrant_Size, 1);
  EXPECT_FALSE(Options.All_Warp_Points_Connected);
  EXPECT_TRUE(Options.No_Warp_Points);
  EXPECT_TRUE(Options.Warp_Points_Anywhere);
  EXPECT_TRUE(Options.Finite_Resources);
  EXPECT_TRUE(Options.No_Ruins);
  EXPECT_GT(System_List().Count(), 0);
  EXPECT_TRUE(Main().Is_Modified());
  EXPECT_EQ(Selected_System, 1) << "a selection beyond the new map";
  // The variable started at -1, so 0 or more proves that the hook saw the progress window at least
  // once.
  EXPECT_GE(Last_Percent, 0);
  EXPECT_EQ(Progress_Parent, Generator);
  EXPECT_FALSE(Caption.empty());
  EXPECT_EQ(Ui_Test::Showing<TDlg_Progress>(), nullptr) << "closed after the generation";

  // Cancel changes nothing.
  const std::string Map = Map_Digest();
  When_Generator_Shows([](TDlg_Generator& Dialog) {
    Dialog.cmb_size->setCurrentIndex(2);
    Click(Dialog.btn_cancel);
  });
  // The generation above left the map modified, so the command asks first. The Yes is needed to
  // reach the dialog, which the callback then cancels.
  Boxes.Yes();
  Main().Mnu_File_GenerateClick();
  EXPECT_EQ(Map_Digest(), Map);
  // The cancelled dialog had size index 2 chosen, which would have been stored as 3.
  EXPECT_EQ(Game_Options().Quadrant_Size, 1);
}

TEST_F(Map_Editor_Commands, RegenerateReusesTheLastOptionsWithoutTheDialog) {
  Small_Map(41);
  const std::string First = Map_Digest();
  Main().Set_Modified();
  // The galaxy is made with the main window owning the progress window, no
  // generator dialog showing.
  QWidget* Progress_Parent = nullptr;
  bool Generator_Showing = false;
  TInterface_Hooks& Hooks = Interface_Hooks();
  const auto Set_Progress = Hooks.Progress_Set_Progress;
  Hooks.Progress_Set_Progress = [&](int32_t Percent) {
    Set_Progress(Percent);
    if (auto* Window = Ui_Test::Showing<TDlg_Progress>()) Progress_Parent = Window->parentWidget();
    // Joined with the earlier value, so a generator dialog seen at any one progress step is
    // remembered to the end.
    Generator_Showing = Generator_Showing || Ui_Test::Showing<TDlg_Generator>() != nullptr;
  };
  Boxes.Yes();
  // Set back to the seed of the first map. Otherwise the second generation would start from
  // wherever the first left the random state, and the digests could not be expected to match.
  Random_State = 41;
  Main().Mnu_File_RegenerateClick();
  EXPECT_EQ(Map_Digest(), First) << "the same seed and options give the same map";
  // Regenerate clears the flag, unlike Generate, whose OK leaves the map marked as modified.
  EXPECT_FALSE(Main().Is_Modified());
  EXPECT_EQ(Titles(), std::vector<std::string>{"Regenerate Map"});
  EXPECT_EQ(Progress_Parent, &Main());
  EXPECT_FALSE(Generator_Showing);
}

// --- starting points ------------------------------------------------------------------------------

TEST_F(Map_Editor_Commands, StartingPointsAreSetAtTheSelectionAndRemovedCommonFirst) {
  Small_Map();
  // A specific point is spread over three lists, system, sector and player, and entry N of each
  // belongs to the same point. Get counts from 1.
  TSystem_List& Systems = System_List();
  // Just registers the callback; the dialog opens in the command called afterwards. Row is
  // captured by value because this call has returned by then. It counts from 1 and the list from
  // 0, so 4 picks row 3 and is stored as player 4.
  const auto Choose_Player = [](int32_t Row) {
    Ui_Test::When_Showing<TDlg_Select_Player>([Row](TDlg_Select_Player* Dialog) {
      EXPECT_EQ(Dialog->lst_players->count(), 20);
      EXPECT_EQ(Dialog->lst_players->currentRow(), 0);
      Dialog->lst_players->setCurrentRow(Row - 1);
      Click(Dialog->btn_ok);
    });
  };

  // Saving clears the modified flag. The steps below use it as a reset, so that a flag found set
  // afterwards must come from the next command.
  const auto Saved_To = [&](const std::string& Name) {
    Boxes.File(World.Map_Path(Name));
    Main().Mnu_File_SaveClick();
  };
  Saved_To("points");
  EXPECT_FALSE(Main().Is_Modified());
  EXPECT_TRUE(File_Exists(World.Map_Path("points.map"))) << "the default extension";
  Boxes.Seen.clear();

  // No sector selected: nothing, and nothing said.
  Selected_System = 2;
  Selected_Sector = No_Sector;
  Choose_Player(4);
  Main().Mnu_File_Starting_Points_SpecificClick();
  Main().Mnu_File_Starting_Points_CommonClick();
  Main().Mnu_File_Starting_Points_RemoveClick();
  EXPECT_EQ(Systems.Player_Start_Systems.Count(), 0);
  EXPECT_EQ(Systems.Open_Start_Systems.Count(), 0);
  EXPECT_TRUE(Boxes.Seen.empty());
  EXPECT_FALSE(Main().Is_Modified());

  // A cancelled player choice sets nothing.
  Selected_Sector = 84;
  Ui_Test::When_Showing<TDlg_Select_Player>([](TDlg_Select_Player* Dialog) { Click(Dialog->btn_cancel); });
  Main().Mnu_File_Starting_Points_SpecificClick();
  EXPECT_EQ(Systems.Player_Start_Systems.Count(), 0);
  EXPECT_FALSE(Main().Is_Modified());

  // Both kinds at one place; each marks the map modified.
  const int32_t Redraws = Main().System_Window()->Redraw_Count();
  Choose_Player(4);
  Main().Mnu_File_Starting_Points_SpecificClick();
  ASSERT_EQ(Systems.Player_Start_Systems.Count(), 1);
  EXPECT_EQ(Systems.Player_Start_Systems.Get(1), 2);
  EXPECT_EQ(Systems.Player_Start_Sectors.Get(1), 84);
  EXPECT_EQ(Systems.Player_Start_Players.Get(1), 4);
  EXPECT_TRUE(Main().Is_Modified());
  EXPECT_GT(Main().System_Window()->Redraw_Count(), Redraws);
  // No file answer is queued, so the choice counts as cancelled and nothing is saved.
  Main().Mnu_File_SaveClick();  // cancelled: the flag stays
  EXPECT_TRUE(Main().Is_Modified());
  Saved_To("points.map");
  EXPECT_FALSE(Main().Is_Modified());
  Main().Mnu_File_Starting_Points_CommonClick();
  // The second identical point gives the removal below two entries at one place, which shows that
  // a call takes away one point and not the whole place.
  Main().Mnu_File_Starting_Points_CommonClick();  // no check for duplicates
  EXPECT_EQ(Systems.Open_Start_Systems.Count(), 2);
  EXPECT_TRUE(Main().Is_Modified());

  // Remove: the common points first, the last one first, then the specific.
  Saved_To("points.map");
  // The counts go from 2 common and 1 specific to 1 and 1, then 0 and 1, then 0 and 0. The saves
  // in between show that removing either kind marks the map modified.
  Main().Mnu_File_Starting_Points_RemoveClick();
  EXPECT_EQ(Systems.Open_Start_Systems.Count(), 1);
  EXPECT_EQ(Systems.Player_Start_Systems.Count(), 1);
  EXPECT_TRUE(Main().Is_Modified());
  Main().Mnu_File_Starting_Points_RemoveClick();
  EXPECT_EQ(Systems.Open_Start_Systems.Count(), 0);
  EXPECT_EQ(Systems.Player_Start_Systems.Count(), 1);
  Saved_To("points.map");
  Main().Mnu_File_Starting_Points_RemoveClick();
  EXPECT_EQ(Systems.Player_Start_Systems.Count(), 0);
  // The player list has to shrink together with the system list, or later entries would pair a
  // place with the wrong player.
  EXPECT_EQ(Systems.Player_Start_Players.Count(), 0);
  EXPECT_TRUE(Main().Is_Modified());
  // Nothing left at the place: nothing happens.
  Saved_To("points.map");
  Main().Mnu_File_Starting_Points_RemoveClick();
  EXPECT_FALSE(Main().Is_Modified());
}

TEST_F(Map_Editor_Commands, AStaleSelectionNeverPutsAStartingPointOutsideTheMap) {
  Small_Map(3);
  const int32_t Count = System_List().Count();
  // Held across Load and Regenerate below, so the test relies on both refilling the same list
  // object.
  TSystem_List& Systems = System_List();
  // A system the map does not have (selected in a larger map before).
  Selected_System = static_cast<uint8_t>(Count + 1);
  Selected_Sector = 10;
  Ui_Test::When_Showing<TDlg_Select_Player>([](TDlg_Select_Player* Dialog) { Click(Dialog->btn_ok); });
  Main().Mnu_File_Starting_Points_SpecificClick();
  Main().Mnu_File_Starting_Points_CommonClick();
  EXPECT_EQ(Systems.Player_Start_Systems.Count(), 0);
  EXPECT_EQ(Systems.Open_Start_Systems.Count(), 0);

  // Load and Regenerate bring the selection back into the map.
  Boxes.File(World.Map_Path("small.map"));
  Main().Mnu_File_SaveClick();
  Selected_System = 250;
  // The map is not modified at this point, so Load asks no question and the queued path goes
  // straight to its file choice.
  Boxes.File(World.Map_Path("small.map"));
  Main().Mnu_File_LoadClick();
  EXPECT_EQ(System_List().Count(), Count);
  EXPECT_EQ(Selected_System, 1);
  Selected_System = 250;
  Main().Mnu_File_RegenerateClick();
  EXPECT_EQ(Selected_System, 1);

  // The point set now saves in a map the game and the editor load.
  Main().Mnu_File_Starting_Points_CommonClick();
  ASSERT_EQ(Systems.Open_Start_Systems.Count(), 1);
  EXPECT_EQ(Systems.Open_Start_Systems.Get(1), 1);
  Boxes.File(World.Map_Path("small.map"));
  Main().Mnu_File_SaveClick();
  const std::string Saved = Map_Digest();
  // Both lists are emptied before the file is read, so a matching digest can only come from what
  // was saved.
  Reset_System_List();
  Reset_Space_Object_List();
  EXPECT_TRUE(Load_Map(World.Map_Path("small.map"))) << Last_Game_File_Error();
  EXPECT_EQ(Map_Digest(), Saved);
}

// --- loading and saving ------------------------------------------------------------------------------

TEST_F(Map_Editor_Commands, AFailedLoadKeepsTheMapAndAFailedSaveKeepsItModified) {
  Small_Map();
  const std::string Map = Map_Digest();
  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before the command opens it.
  std::ofstream(World.Map_Path("broken.map"), std::ios::binary) << "not a map at all";
  Main().Set_Modified();
  Boxes.Yes();
  // Answers are used in the order they are queued: the Yes for the question, then this path for
  // the file choice.
  Boxes.File(World.Map_Path("broken.map"));
  const int32_t Refills = Main().Ship_List_Window()->Refresh_List_Count();
  Main().Mnu_File_LoadClick();
  EXPECT_EQ(Map_Digest(), Map);
  EXPECT_FALSE(Main().Is_Modified()) << "the changes were given up";
  EXPECT_GT(Main().Ship_List_Window()->Refresh_List_Count(), Refills) << "refreshed anyway";
  // The question, the file choice and then the failure message, which is why the message is looked
  // up at index 2.
  ASSERT_EQ(Boxes.Seen.size(), 3u);
  EXPECT_NE(Boxes.Seen[2].Kind, TStandard_Box_Kind::Question);
  EXPECT_NE(Boxes.Seen[2].Text.find("Unable to load"), std::string::npos) << Boxes.Seen[2].Text;

  // A save into a folder that does not exist fails: the flag stays, and
  // Exit asks.
  Main().Set_Modified();
  Boxes.Seen.clear();
  Boxes.File(World.Tree.Path() + "no such folder/lost.map");
  Main().Mnu_File_SaveClick();
  EXPECT_TRUE(Main().Is_Modified());
  // Saving asks no question, so the file choice is entry 0 and the failure message entry 1.
  ASSERT_EQ(Boxes.Seen.size(), 2u);
  EXPECT_EQ(Boxes.Seen[0].Kind, TStandard_Box_Kind::Save_File);
  EXPECT_EQ(Boxes.Seen[0].Title, "Save Map");
  EXPECT_NE(Boxes.Seen[1].Text.find("Unable to save"), std::string::npos) << Boxes.Seen[1].Text;
  Boxes.No();
  Main().Mnu_File_ExitClick();
  EXPECT_TRUE(Main().isVisible());
  // The record still holds the two boxes of the failed save, so the question is taken from its
  // end.
  EXPECT_EQ(Boxes.Seen.back().Title, "Close Orq Map Editor");
}

}  // namespace
