/*
 * Drives the file dialog for saves, maps, empires and scenarios, and the folder chooser beside it,
 * against real files in a test program folder. The fixture writes the files first, because a
 * dialog reads its folder when it is built or its mode is set. Modal forms block their caller, so
 * a test queues a handler with When_Showing, opens the form, and lets the handler click or type
 * inside it. The result is read from the dialog after the modal call returns, with an empty path
 * standing for no choice. Sort keys and game options are shared between dialogs, which is why some
 * tests build a second dialog to see what carries over.
 */
#include "dialogs/DlgLoadGame.h"

#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgPathSelect.h"
#include "dialogs/FileDialogDriving.h"
#include "foundation/GameOptions.h"
#include "interface/DialogLaunchers.h"
#include "interface/DlgSimpleInput.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"

namespace {

using namespace File_Dialog_Test;
namespace fs = std::filesystem;

class File_Dialog : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    // The options are reached through a global function and outlast a single test, so changes left
    // by an earlier one are undone here.
    Reset_Game_Options();
    Folder.Tree.Make_Folder("savegame");
    Folder.Tree.Make_Folder("temp");
  }
  std::string Root() const { return Folder.Tree.Path(); }
  void Write(const std::string& Relative, const std::string& Content = "x") { Folder.Tree.Write(Relative, Content); }
  // Hours count backwards from the base time, so a larger number means an older file: 5 is older
  // than 1, and 0 is the newest.
  void Age(const std::string& Relative, int Hours) {
    // One fixed base time: files of the same age fall in the same second.
    static const fs::file_time_type Base = fs::file_time_type::clock::now();
    fs::last_write_time(Root() + Relative, Base - std::chrono::hours(Hours));
  }
  // Reads the names in the order shown, by row number from 1, so the result reflects filter and
  // sorting together.
  std::vector<std::string> Rows(const TDlg_Load_Game& Dialog) {
    std::vector<std::string> Names;
    for (int32_t Row = 1; Row <= Dialog.Get_Items().Count(); ++Row) Names.push_back(Dialog.Get_Row_Name(Row));
    return Names;
  }
  // Shows the dialog modally; Act runs on it once it shows.
  template <typename F>
  void Run(TDlg_Load_Game& Dialog, F Act) {
    // Queued before Show_Modal, which does not return until the dialog closes. Act is copied into
    // the handler; what it captured by reference stays alive because Run returns only after the
    // dialog is done.
    Ui_Test::When_Showing<TDlg_Load_Game>([Act](TDlg_Load_Game* Shown) { Act(*Shown); });
    Dialog.Show_Modal();
  }
  TProgram_Folder_Scope Folder;
};

TEST_F(File_Dialog, SavedGamesAreListedByTheirUpperCaseNameAndAClickGivesTheFolderAndName) {
  Write("savegame/turn12.gam");
  Write("savegame/old.gam.bak");
  Write("savegame/notes.txt");
  Folder.Tree.Make_Folder("savegame/x.gam");
  // Where the backslash is an ordinary character in file names, this makes a single file inside
  // savegame whose name reads like a path leading out of it.
  Write("savegame/..\\..\\escape.gam");
  TDlg_Load_Game Dialog(nullptr);
  EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"TURN12", "X"}))
      << "the .bak file is out, the folder is in, a name that would leave the folder is out";
  // Row 1 is the first name listed, TURN12; the click also closes the dialog, as nothing else here
  // does.
  Run(Dialog, [](TDlg_Load_Game& Shown) { Click_Row(Shown, 1); });
  const std::string Save_Folder = Game_Options().Get_Save_Game_Folder();
  // The path is put together from the upper-case row name and the extension, so it can differ in
  // case from the file on disk; Disk_Path leads from one to the other.
  EXPECT_EQ(Dialog.Get_File_Path(), Save_Folder + "TURN12.gam");
  EXPECT_EQ(Disk_Path(Dialog.Get_File_Path()), Root() + "savegame/turn12.gam") << "the disk's own name is found";

  // The settings file that goes with a scenario must not become a row of its own. For scenarios
  // the returned path also carries no extension.
  Write("scenarios/Alpha_Settings.txt");
  Write("scenarios/alpha.txt");
  TDlg_Load_Game Scenario(nullptr);
  Scenario.Set_Load_Scenario_Mode();
  EXPECT_EQ(Rows(Scenario), std::vector<std::string>{"ALPHA"});
  Run(Scenario, [](TDlg_Load_Game& Shown) { Click_Row(Shown, 1); });
  EXPECT_EQ(Scenario.Get_File_Path(), Path_Settings->Get_Scenarios_Folder() + "ALPHA");
}

TEST_F(File_Dialog, EachModeHasItsTitleCaptionButtonsPromptAndExtension) {
  struct TCase {
    // Null stands for a dialog whose mode was never set, which has to behave as Load Game.
    void (TDlg_Load_Game::*Set_Mode)();
    std::string Title, Caption;
    std::vector<std::string> Buttons;
    std::string Prompt, Extension, Folder;
  };
  const std::vector<std::string> Load_Buttons{"Change Directory", "Cancel"};
  const std::vector<TCase> Cases{
      {nullptr, "Load Game", "Save Game Name", Load_Buttons, "", "", "savegame"},
      {&TDlg_Load_Game::Set_Save_Game_Mode, "Save Game", "Save Game Name",
       {"New Save Game", "Change Directory", "Cancel"}, "New Save Game Name", ".gam", "savegame"},
      {&TDlg_Load_Game::Set_Delete_Game_Mode, "Delete Game", "Save Game Name", Load_Buttons, "", "", "savegame"},
      {&TDlg_Load_Game::Set_Save_Map_Mode, "Save Map", "Map Filename", {"New Map File", "Change Directory", "Cancel"},
       "Map Name", ".map", "maps"},
      {&TDlg_Load_Game::Set_Load_Map_Mode, "Load Map", "Map Filename", Load_Buttons, "", "", "maps"},
      {&TDlg_Load_Game::Set_Save_Empire_Mode, "Save Empire", "Empire Filename",
       {"New Empire File", "Change Directory", "Cancel"}, "Empire Name", ".emp", "empires"},
      {&TDlg_Load_Game::Set_Load_Empire_Mode, "Load Empire", "Empire Filename", Load_Buttons, "", "", "empires"},
      {&TDlg_Load_Game::Set_Load_Scenario_Mode, "Load Scenario", "Scenario Filename", Load_Buttons, "", "",
       "scenarios"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Title);
    TDlg_Load_Game Dialog(nullptr);
    if (Case.Set_Mode) (Dialog.*Case.Set_Mode)();
    EXPECT_EQ(Dialog.Get_Title(), Case.Title);
    EXPECT_EQ(Dialog.Get_Name_Caption(), Case.Caption);
    EXPECT_EQ(Disk_Path(Dialog.Get_Folder()), Root() + Case.Folder + "/");
    TOrqTextButtons& Panel = Dialog.Get_Cancel_Button();
    std::vector<std::string> Captions;
    // The panel is a single column here, and its height in buttons serves as the number of
    // captions to read.
    for (int32_t Row = 1; Row <= Panel.GetPanelButtonHeight(); ++Row) Captions.push_back(Panel.Get_Button_Caption(1, Row));
    EXPECT_EQ(Captions, Case.Buttons);
    // Buttons are 30 high: two make a panel of 60, three one of 90.
    EXPECT_EQ(Panel.height(), 30 * static_cast<int32_t>(Case.Buttons.size()));
    // The list made room for the buttons, and ends at its last whole row.
    const int32_t List_End = Dialog.Get_List().y() + Dialog.Get_List().height() + 10;
    EXPECT_LE(List_End, Panel.y()) << "the list made room";
    EXPECT_GT(List_End + Dialog.Get_List().Get_Row_Height(), Panel.y()) << "no room for another whole row is lost";
    // A case without a prompt has no New button, so the rest of the loop does not apply to it.
    if (Case.Prompt.empty()) {
      Dialog.Button_Click(TDlg_Load_Game::Id_New);  // no New button: nothing happens
      EXPECT_EQ(Dialog.Get_File_Path(), "");
      continue;
    }
    std::string Prompt;
    Run(Dialog, [&Prompt](TDlg_Load_Game& Shown) {
      // The click below opens the name prompt modally inside the already modal dialog, so the
      // prompt's handler must be waiting before it.
      Ui_Test::When_Showing<TDlg_Simple_Input>([&Prompt](TDlg_Simple_Input* Input) {
        Prompt = Input->Get_Prompt();
        Input->Get_Edit()->SetText("Fresh");
        Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
      });
      Shown.Button_Click(TDlg_Load_Game::Id_New);
    });
    EXPECT_EQ(Prompt, Case.Prompt);
    // No Cancel was sent, so the accepted name itself ended the modal call. Saving a map, for
    // example, gives the folder followed by Fresh.map.
    EXPECT_EQ(Dialog.Get_File_Path(), Dialog.Get_Folder() + "Fresh" + Case.Extension);
  }
}

TEST_F(File_Dialog, EveryOpeningSortsByNameAndDateTwiceKeepsNewestFirstWithNamesBreakingTies) {
  Write("savegame/bravo.gam");
  Write("savegame/alpha.gam");
  Write("savegame/delta.gam");
  Write("savegame/charlie.gam");
  // Bravo and delta get the same age on purpose: only the names can decide between them.
  Age("savegame/bravo.gam", 1);
  Age("savegame/delta.gam", 1);
  Age("savegame/alpha.gam", 5);
  Age("savegame/charlie.gam", 0);
  {
    TDlg_Load_Game Dialog(nullptr);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"}));
    // The date becomes the first key and the name moves behind it: charlie at 0 hours, bravo and
    // delta tied at 1 and put in name order, alpha at 5.
    Dialog.Header_Click(TDlg_Load_Game::Key_Date);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"CHARLIE", "BRAVO", "DELTA", "ALPHA"}));
    // A repeated click does not reverse the order; it puts the date in twice, and the name still
    // settles the tie.
    Dialog.Header_Click(TDlg_Load_Game::Key_Date);
    EXPECT_EQ(Rows(Dialog), (std::vector<std::string>{"CHARLIE", "BRAVO", "DELTA", "ALPHA"}));
    Dialog.Header_Click(TDlg_Load_Game::Key_Name);
    EXPECT_EQ(Rows(Dialog).front(), "ALPHA");
    // Leaves the shared keys with the date in front, so that the next dialog has something to
    // reset.
    Dialog.Header_Click(TDlg_Load_Game::Key_Date);
  }
  TDlg_Load_Game Next(nullptr);
  EXPECT_EQ(File_Dialog_Sort_Keys()[0], TDlg_Load_Game::Key_Name);
  EXPECT_EQ(Rows(Next), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARLIE", "DELTA"})) << "a new dialog opens by name";
}

TEST_F(File_Dialog, InvalidNewNamesAreRefusedAndAskedAgainAndACancelledPromptLeavesTheDialogOpen) {
  // The bad name that climbs out and back in points at this save, whose content is compared at the
  // end to show that it was not overwritten.
  Write("savegame/mine.gam", "my game");
  Write("temp/keep.gam", "kept");
  for (const std::string& Bad : {std::string(), std::string("a:b"), std::string("..\\savegame\\mine"),
                                 std::string("a/b"), std::string("..")}) {
    SCOPED_TRACE(Bad);
    // Emptied for each bad name, since the checks expect exactly one message per round.
    Headless_Interface_Log().Clear();
    TDlg_Load_Game Dialog(nullptr);
    Dialog.Set_Save_Game_Mode();
    int32_t Prompts = 0;
    bool Open_After = false;
    Run(Dialog, [&](TDlg_Load_Game& Shown) {
      // The bad name, then a cancelled prompt.
      std::function<void(TDlg_Simple_Input*)> Answer;
      // Held in a std::function so that it can queue itself again, which a plain lambda cannot do
      // by name. It is captured by reference and lives until the click on New returns, after both
      // prompts.
      Answer = [&](TDlg_Simple_Input* Input) {
        ++Prompts;
        if (Prompts == 1) {
          Input->Get_Edit()->SetText(Bad);
          // Queued before Return is pressed, because refusing the name opens the second prompt at
          // once.
          Ui_Test::When_Showing<TDlg_Simple_Input>(Answer);
          Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
        } else {
          EXPECT_EQ(Input->Get_Edit()->GetText(), Bad) << "the previous entry comes back";
          Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Escape);
        }
      };
      Ui_Test::When_Showing<TDlg_Simple_Input>(Answer);
      Shown.Button_Click(TDlg_Load_Game::Id_New);
      // Taken between the cancelled prompt and the dialog's own Cancel; later the dialog would be
      // closed in either case.
      Open_After = Shown.isVisible();
      Shown.Button_Click(TDlg_Load_Game::Id_Cancel);
    });
    EXPECT_EQ(Prompts, 2);
    EXPECT_TRUE(Open_After);
    EXPECT_EQ(Dialog.Get_File_Path(), "");
    // One message for two prompts: the bad name is reported, the cancelled prompt is not.
    ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
    EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Error");
    EXPECT_EQ(Headless_Interface_Log().Messages[0].Text, "Invalid File Name.");
  }
  std::string Content;
  ASSERT_TRUE(Read_Text_File(Root() + "savegame/mine.gam", Content));
  EXPECT_EQ(Content, "my game");

  // A name is tried out in the temp folder. If a file of that name is there already, the name
  // still counts as valid and the file keeps its content.
  EXPECT_TRUE(TDlg_Load_Game::Is_Valid_File_Name("keep"));
  ASSERT_TRUE(Read_Text_File(Root() + "temp/keep.gam", Content));
  EXPECT_EQ(Content, "kept") << "a test file already there stays untouched";
  EXPECT_TRUE(TDlg_Load_Game::Is_Valid_File_Name("Turn 12"));
  EXPECT_FALSE(File_Exists(Root() + "temp/Turn 12.gam")) << "the test file is removed";
}

TEST_F(File_Dialog, ChangeDirectoryListsAnotherFolderAndCancelStillReturnsNothing) {
  Write("savegame/home.gam");
  Write("elsewhere/away.gam");
  TDlg_Load_Game Dialog(nullptr);
  std::vector<std::string> Listed;
  Run(Dialog, [&](TDlg_Load_Game& Shown) {
    Change_Directory(Shown, Root() + "elsewhere");
    // Collected while the dialog is showing the new folder; the file in savegame must be gone from
    // the rows.
    Listed = Rows(Shown);
    Shown.Button_Click(TDlg_Load_Game::Id_Cancel);
  });
  EXPECT_EQ(Listed, std::vector<std::string>{"AWAY"});
  EXPECT_EQ(Dialog.Get_File_Path(), "");
  EXPECT_EQ(Disk_Path(Dialog.Get_Folder()), Root() + "elsewhere/") << "the override stays for the dialog's life";
}

TEST_F(File_Dialog, TheFolderChooserShowsTheParentButNeverItselfAndGoesUpAndDown) {
  Folder.Tree.Make_Folder("game/maps/old");
  Folder.Tree.Make_Folder("game/saves");
  TDlg_Path_Select Chooser(nullptr);
  Chooser.Set_Path(Root() + "game/maps");
  EXPECT_EQ(Chooser.Get_Rows(), (std::vector<std::string>{"..", "old"}));
  // Takes a row number from 0, where 0 is the parent entry: from game/maps it leads to game.
  // There, row 2 of "..", "maps", "saves" is saves, and -1 leaves the path as it is.
  Chooser.Open_Directory(0);
  EXPECT_EQ(Chooser.Get_Path(), Root() + "game");
  EXPECT_EQ(Chooser.Get_Rows(), (std::vector<std::string>{"..", "maps", "saves"}));
  Chooser.Open_Directory(2);
  EXPECT_EQ(Chooser.Get_Path(), Root() + "game/saves");
  Chooser.Open_Directory(-1);
  EXPECT_EQ(Chooser.Get_Path(), Root() + "game/saves");

  // The root has no parent to go to, so the parent entry must be missing.
  Chooser.Set_Path("/");
  EXPECT_EQ(Chooser.Get_Path(), "/");
  for (const std::string& Row : Chooser.Get_Rows()) {
    EXPECT_NE(Row, "..");
    EXPECT_NE(Row, ".");
  }

  // A missing folder: the program folder.
  Chooser.Set_Path(Root() + "nowhere");
  // The chooser's path has no slash at its end while Root() has one, hence the added slash.
  EXPECT_EQ(Chooser.Get_Path() + "/", Root());

  // Enter: the current folder, no row clicked.
  TDlg_Path_Select Shown(nullptr);
  Shown.Set_Path(Root() + "game");
  Ui_Test::When_Showing<TDlg_Path_Select>([](TDlg_Path_Select* Form) { Ui_Test::Key(Form, Qt::Key_Return); });
  Shown.Show_Modal();
  EXPECT_TRUE(Shown.Get_Ok());
  EXPECT_EQ(Shown.Get_Path(), Root() + "game");
  TDlg_Path_Select Cancelled(nullptr);
  Ui_Test::When_Showing<TDlg_Path_Select>([](TDlg_Path_Select* Form) { Ui_Test::Key(Form, Qt::Key_Escape); });
  // Escape ends the modal call as Enter does, so Get_Ok is what a caller must ask before using the
  // path.
  Cancelled.Show_Modal();
  EXPECT_FALSE(Cancelled.Get_Ok());
}

TEST_F(File_Dialog, Screenshots) {
  Write("savegame/turn12.gam");
  Write("savegame/voyage.gam");
  // Rows are 32 high for a name wrapped on two lines: a short name leaves
  // its second line blank.
  Write("savegame/the long campaign of the northern reach.gam");
  Write("maps/spiral.map");
  TDlg_Load_Game Load(nullptr);
  Load.show();
  Load.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("file_dialog_load_game.png")));
  TDlg_Load_Game Save(nullptr);
  // The mode is set before the picture is taken, so it shows the three buttons of the saving
  // modes.
  Save.Set_Save_Map_Mode();
  Save.show();
  Save.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("file_dialog_save_map.png")));
  Folder.Tree.Make_Folder("game/maps");
  TDlg_Path_Select Chooser(nullptr);
  Chooser.Set_Path(Root() + "game");
  Chooser.show();
  Chooser.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("folder_chooser.png")));
  EXPECT_EQ(Load.Get_Items().Count(), 3);
}

}  // namespace
