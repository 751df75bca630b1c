// The progress window through the engine's hooks, and the hot-seat
// hand-over with its password check.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgNextPlayer.h"
#include "dialogs/DlgProgress.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "galaxy/TestEmpires.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "turns/PlayerPlacement.h"

namespace {

// --- progress ------------------------------------------------------------------------------------

TEST(Progress_Window, TheEnginesTextsAndPercentagesReachTheScreenThroughThePump) {
  // Puts the program's own hooks back when the test ends, so later tests do not open progress
  // windows.
  TScoped_Interface_Hooks Keep;
  Install_Progress_Hooks();
  Progress_Open();
  ASSERT_NE(Progress_Window(), nullptr);
  EXPECT_EQ(Progress_Window()->Client_Width(), 296);
  EXPECT_EQ(Progress_Window()->Client_Height(), 144);
  // Painting happens only while messages are pumped. The painted message is what the last paint
  // drew, not what was last set, which is why the text below appears one pump late.
  Process_Messages();
  EXPECT_EQ(Progress_Window()->Get_Painted_Message(), "") << "an empty message: a blank line, the gauge shows";
  Progress_Set_Message("Processing turn...");
  EXPECT_EQ(Progress_Window()->Get_Painted_Message(), "") << "drawn only at the next paint";
  Progress_Set_Progress(40);
  Process_Messages();
  EXPECT_EQ(Progress_Window()->Get_Painted_Message(), "Processing turn...");
  EXPECT_EQ(Progress_Window()->Get_Progress(), 40);
  const QImage Shot = Progress_Window()->grab().toImage();
  EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("progress_window.png"))));
  // The gauge (10, 40, 276 wide) is filled up to 40 %.
  EXPECT_NE(Shot.pixelColor(20, 80), QColor(Qt::black));
  // 40 % of 276 is about 110, so the fill ends near x = 120: x = 20 lies inside it and x = 250
  // well beyond.
  EXPECT_EQ(Shot.pixelColor(250, 80), QColor(Qt::black));
  Progress_Close();
  // Closing destroys the window, and the accessor gives null again.
  EXPECT_EQ(Progress_Window(), nullptr);
}

// Place_Players opens, feeds and closes the window itself, so the test listens in by wrapping the
// percentage hook.
TEST(Progress_Window, PlayerPlacementShowsItsTextAndClosesTheWindow) {
  TScoped_Interface_Hooks Keep;
  Install_Progress_Hooks();
  std::vector<std::string> Shown;
  std::vector<int32_t> Percentages;
  TInterface_Hooks& H = Interface_Hooks();
  // The installed hook is kept so that the wrapper can pass each call on; it must be read after
  // the install and before it is replaced.
  const auto Set_Progress = H.Progress_Set_Progress;
  H.Progress_Set_Progress = [&, Set_Progress](int32_t Percent) {
    Set_Progress(Percent);
    // Pumped at every step, so the painted text read next is up to date.
    Process_Messages();
    // A report that came while no window was open would be recorded as "(none)" and -1.
    Shown.push_back(Progress_Window() ? Progress_Window()->Get_Painted_Message() : "(none)");
    Percentages.push_back(Progress_Window() ? Progress_Window()->Get_Progress() : -1);
  };
  const uint8_t Saved_Count = Empire_Count;
  Reset_Empires();
  // With no empires and no systems there is nobody to place, yet the progress must still run from
  // 0 to 100 and the window must close.
  Empire_Count = 0;
  Reset_System_List();
  Place_Players();
  Empire_Count = Saved_Count;
  // At least two reports are needed for the first and last to be different ones; it also guards
  // front() and back() below.
  ASSERT_GE(Shown.size(), 2u);
  EXPECT_EQ(Shown.back(), "Player Placement in progress...");
  EXPECT_EQ(Percentages.front(), 0);
  EXPECT_EQ(Percentages.back(), 100);
  EXPECT_EQ(Progress_Window(), nullptr);
}

// --- hand-over -----------------------------------------------------------------------------------

class Hand_Over : public TPicture_Test {
protected:
  // The empires read their rule data below the program folder: the
  // build's, not whatever folder an earlier test left (a screenshot shows
  // no load error of its own).
  void SetUp() override {
    TPicture_Test::SetUp();
    Saved_Folder = Program_Folder;
    // Set before the empires are created, since they read their rule data from below this folder.
    Program_Folder = Executable_Folder();
    Saved_Count = Empire_Count;
    galaxy_test::Create_Test_Empires(2);
  }
  void TearDown() override {
    // The empires are dropped before the count and the folder they were made with are put back.
    Reset_Empires();
    Empire_Count = Saved_Count;
    Program_Folder = Saved_Folder;
    TPicture_Test::TearDown();
  }
  // Shows the window for empire 2; each entry is typed into the box (when
  // there is one) and sent with its key. Returns the answer.
  bool Run(const std::vector<std::pair<std::string, int>>& Entries, int32_t* Tries_Seen = nullptr,
           bool* Box_Seen = nullptr) {
    // A new dialog for every run, so wrong tries do not add up from one case to the next.
    TDlg_Next_Player Dialog(nullptr);
    Dialog.Setup(2);
    // Armed before Show_Modal, which blocks until the window closes.
    Ui_Test::When_Showing<TDlg_Next_Player>([&](TDlg_Next_Player* Shown) {
      if (Box_Seen) *Box_Seen = Shown->Password_Asked();
      for (const auto& [Text, Key] : Entries) {
        // An earlier entry may already have closed the window, by success or by too many tries;
        // the remaining ones are then dropped.
        if (!Shown->isVisible()) break;
        if (Shown->Password_Asked()) {
          Shown->Get_Password_Box()->SetText(Text);
          Ui_Test::Key(Shown->Get_Password_Box()->Edit(), Key);
        } else {
          Ui_Test::Key(Shown, Key);
        }
        if (Tries_Seen) *Tries_Seen = Shown->Get_Tries();
      }
      // If the entries left the window open, Show_Modal would wait forever, so it is closed here.
      if (Shown->isVisible()) Shown->close();
    });
    Dialog.Show_Modal();
    return Dialog.Get_Password_Ok();
  }
  uint8_t Saved_Count = 0;
  std::string Saved_Folder;
};

TEST_F(Hand_Over, PasswordsAreCheckedAsSignInDoes) {
  struct TCase {
    std::string Password;  // empty: none
    std::vector<std::pair<std::string, int>> Entries;
    // Box tells whether a password is asked for at all, Passed whether the player gets in.
    bool Box, Passed;
  };
  std::string Master = Get_Default_Master_Password();
  // The cast is needed because toupper takes no negative values, which a plain char may have.
  for (char& C : Master) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  // The table shows that no box appears without a password or with the default master one in other
  // letter case. Blanks around the entry and its letter case do not count, and Return, Enter and
  // Esc all send it. Two wrong entries followed by the right one still pass; four wrong ones fail.
  const std::vector<TCase> Cases{
      {"", {{"", Qt::Key_Return}}, false, true},
      {"", {{"", Qt::Key_Escape}}, false, true},
      {Master, {{"", Qt::Key_Return}}, false, true},
      {"Amber", {{"  Amber  ", Qt::Key_Return}}, true, true},
      {"Amber", {{"AMBER", Qt::Key_Escape}}, true, true},
      {"Amber", {{"x", Qt::Key_Return}, {"y", Qt::Key_Escape}, {"Amber", Qt::Key_Enter}}, true, true},
      {"Amber", {{"x", Qt::Key_Return}, {"y", Qt::Key_Return}, {"z", Qt::Key_Return}, {"w", Qt::Key_Return}},
       true, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Password + " / " + std::to_string(Case.Entries.size()));
    Empires()[2]->Set_Email_And_Password("", Case.Password);
    bool Box = false;
    EXPECT_EQ(Run(Case.Entries, nullptr, &Box), Case.Passed);
    EXPECT_EQ(Box, Case.Box);
  }
}

// Calls Check_Password directly on a window shown without a modal loop, so its state can be looked
// at after each single try.
TEST_F(Hand_Over, ThreeWrongEntriesKeepTheWindowOpenAndTheFourthClosesIt) {
  Empires()[2]->Set_Email_And_Password("", "Amber");
  TDlg_Next_Player Dialog(nullptr);
  Dialog.Setup(2);
  Dialog.show();
  for (int32_t Try = 1; Try <= 3; ++Try) {
    Dialog.Get_Password_Box()->SetText("wrong");
    Dialog.Check_Password();
    EXPECT_TRUE(Dialog.isVisible()) << Try;
    EXPECT_EQ(Dialog.Get_Password_Box()->GetText(), "wrong") << "the box keeps its text";
  }
  EXPECT_EQ(Dialog.Get_Password_Box()->GetPasswordChar(), '*');
  // The fourth try needs no typing, because the box still holds "wrong" from the third.
  Dialog.Check_Password();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_FALSE(Dialog.Get_Password_Ok());
}

// The shot shows what a player sees: a race of the shipped pictures, its
// portrait and flag, the ruler's title and name.
TEST_F(Hand_Over, Screenshot) {
  // The shared path settings are moved aside and fresh ones loaded from the path file, since the
  // pictures are found through them; the old ones return at the end.
  std::unique_ptr<TPath_Settings> Saved_Paths = std::move(Path_Settings);
  Path_Settings = std::make_unique<TPath_Settings>();
  Path_Settings->Load_Path_File();
  TEmpire& Next = *Empires()[2];
  Next.Set_Race("Corvash");
  Next.Set_Emperor_Name("Ysolde Varn", "High Regent");
  Next.Set_Email_And_Password("", "Amber");
  Load_Empire_Pictures();
  {
    // The block destroys the dialog before the old path settings come back.
    TDlg_Next_Player Dialog(nullptr);
    Dialog.Setup(2);
    Dialog.show();
    Dialog.Get_Password_Box()->SetText("wrong");
    // One wrong entry brings up the invalid password state that the shot is meant to show.
    Dialog.Check_Password();
    EXPECT_TRUE(Headless_Interface_Log().Messages.empty()) << "the portrait loads";
    EXPECT_TRUE(
        Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("hand_over_invalid_password.png"))));
  }
  Path_Settings = std::move(Saved_Paths);
}

// Here the test empire keeps the race it was created with, whose portrait is not found, so Setup
// alone must report the file by name.
TEST_F(Hand_Over, AMissingPortraitIsReported) {
  // Cleared so that the message checked below comes from this Setup.
  Headless_Interface_Log().Clear();
  TDlg_Next_Player Dialog(nullptr);
  Dialog.Setup(2);
  const std::string File = Empires()[2]->Get_Race_Portrait_File();
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Load Error");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Unable to load portrait picture " + File + ".");
}

}  // namespace
