// The end-of-game window: its four texts, the picture lists, its size and
// the keys that close it.
#include "dialogs/DlgEnding.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "interface/GameBitmaps.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform/TempFolder.h"

namespace {

// Each test runs on its own program folder, path settings and game settings. The globals it
// replaces are held in the Saved members, so tests that run later in the same program find them as
// they were.
class Ending_Window : public ::testing::Test {
protected:
  // The two unique pointers are moved out rather than copied, which leaves the globals empty until
  // the fresh objects are assigned. Program_Folder points at the temporary folder before the
  // pictures are written there.
  void SetUp() override {
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Saved_Settings = std::move(Game_Settings);
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    Program_Folder = Folder.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Install_Picture_Hooks();
    Picture("wide.png", 400, 300);
    Picture("small.png", 200, 100);
    Picture("tall.png", 300, 400);
  }
  // The empires made by a test are dropped before Empire_Count gets its old value back, so the
  // restored count is the last word on it.
  void TearDown() override {
    Reset_Interface_Hooks();
    Reset_Empires();
    Current_Player = Saved_Player;
    Empire_Count = Saved_Count;
    Game_Settings = std::move(Saved_Settings);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
  }

  // Writes a one-colour PNG of W x H pixels, so that a test can tell from the size of the window
  // which picture was chosen. A failing ASSERT leaves only this helper: SetUp goes on after it.
  void Picture(const std::string& Name, int32_t W, int32_t H) {
    Folder.Write("pictures/game/finale/" + Name, "");
    TBitmap Bitmap(W, H);
    Bitmap.Canvas().Brush = TBrush{0x2060A0, TBrush_Style::Solid};
    Bitmap.Canvas().Fill_Rect(TRect{0, 0, W, H});
    ASSERT_TRUE(Bitmap.Save_To_Png(Folder.Path() + "pictures/game/finale/" + Name));
  }

  TTemp_Folder Folder;
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::unique_ptr<TGame_Settings> Saved_Settings;
  uint8_t Saved_Player = 0;
  int32_t Saved_Count = 0;
};

TEST_F(Ending_Window, EachKindHasItsText) {
  Empire_Count = 1;
  Current_Player = 1;
  TEmpire& Empire = Empires().Create(1);
  Empire.Set_Empire_Name("Velhari", "Concord");
  Empire.Set_Emperor_Name("Asha Ren", "Speaker");
  EXPECT_EQ(TDlg_Ending::Ending_Text_Of(0),
            "All human players have been eliminated from the galaxy. This game is over. Thank you for playing.");
  EXPECT_EQ(TDlg_Ending::Ending_Text_Of(1),
            "Your empire has been destroyed. This will be your last turn before your memory begins to fade...");
  // The expected text is built from the empire's own getters. The two searches below make sure
  // that the names given above really appear in it, which the comparison alone would not show if
  // both getters came back empty.
  EXPECT_EQ(TDlg_Ending::Ending_Text_Of(2),
            "The " + Empire.Get_Name() + " has conquered the galaxy! Let the future revere the name of " +
                Empire.Get_Emperor_Name() + " for untold generations. Hurrah! Hurrah!");
  EXPECT_NE(TDlg_Ending::Ending_Text_Of(2).find("Velhari"), std::string::npos);
  EXPECT_NE(TDlg_Ending::Ending_Text_Of(2).find("Asha Ren"), std::string::npos);
  EXPECT_EQ(TDlg_Ending::Ending_Text_Of(3),
            "The Victory Conditions established for this game have been met. This will be the last turn. See the "
            "Scores screen for details on who won!");
}

// The client area is the picture plus 20 in width and 170 in height: small.png at 200 x 100 gives
// 220 x 270, and tall.png at 300 x 400 gives 320 x 570. Kinds 2 and 3 both draw from the victory
// list.
TEST_F(Ending_Window, KindsPickFromTheirListsAndThePictureSizesTheWindow) {
  Game_Settings->Finale_Human_Dead_Pictures = {"small.png"};
  Game_Settings->Finale_Lose_Pictures = {"tall.png"};
  Game_Settings->Finale_Victory_Pictures = {"wide.png"};
  struct TCase {
    int32_t Kind;
    int32_t Width, Height;
  };
  for (const TCase& C : {TCase{0, 220, 270}, TCase{1, 320, 570}, TCase{2, 420, 470}, TCase{3, 420, 470}}) {
    SCOPED_TRACE(C.Kind);
    TDlg_Ending Dialog(nullptr);
    Dialog.Setup(C.Kind);
    EXPECT_EQ(Dialog.Client_Width(), C.Width);
    EXPECT_EQ(Dialog.Client_Height(), C.Height);
    // The buttons follow the window: at 420 x 470 their corner is at (420 / 2 - 76, 470 - 40),
    // that is (134, 430).
    EXPECT_EQ(Dialog.Get_Buttons().geometry().topLeft(), QPoint(C.Width / 2 - 76, C.Height - 40));
  }
  // One draw from a list of two.
  Game_Settings->Finale_Victory_Pictures = {"wide.png", "tall.png"};
  // The draw is predicted by making it here first. The seed is then set again, so that Setup
  // starts from the same state and must land on the same index.
  Random_State = 12345;
  const int32_t Expected = Random_Range(0, 1);
  Random_State = 12345;
  TDlg_Ending Dialog(nullptr);
  Dialog.Setup(3);
  EXPECT_EQ(Dialog.Get_Picture().Width(), Expected == 0 ? 400 : 300);
}

TEST_F(Ending_Window, WithoutAPictureTheTextShowsAloneAndAnEmptyListDrawsNothing) {
  Game_Settings->Finale_Lose_Pictures = {"missing.png"};
  Random_State = 777;
  for (const int32_t Kind : {0, 1}) {  // an empty list, a picture that does not load
    SCOPED_TRACE(Kind);
    const uint32_t Before = Random_State;
    TDlg_Ending Dialog(nullptr);
    Dialog.Setup(Kind);
    EXPECT_TRUE(Dialog.Get_Picture().Empty());
    // Without a picture the window has the same size as one with a 400 x 300 picture.
    EXPECT_EQ(Dialog.Client_Width(), 420);
    EXPECT_EQ(Dialog.Client_Height(), 470);
    // Kind 0 has no entry to choose from and must leave the random state untouched; kind 1 draws
    // its single entry before the load fails.
    EXPECT_EQ(Random_State != Before, Kind == 1);
  }
}

TEST_F(Ending_Window, EscEnterAndOkClose) {
  Game_Settings->Finale_Victory_Pictures = {"wide.png"};
  for (const int Way : {0, 1, 2}) {
    TDlg_Ending Dialog(nullptr);
    Dialog.Setup(3);
    Dialog.show();
    if (Way == 0) Ui_Test::Key(&Dialog, Qt::Key_Escape);
    if (Way == 1) Ui_Test::Key(&Dialog, Qt::Key_Return);
    if (Way == 2) {
      Ui_Test::Press(&Dialog.Get_Buttons(), 70, 15);
      Ui_Test::Release(&Dialog.Get_Buttons(), 70, 15);
    }
    EXPECT_FALSE(Dialog.isVisible()) << Way;
  }
}

}  // namespace

namespace {

TEST_F(Ending_Window, Screenshot) {
  // The picture comes from the real assets here, not from the temporary folder; TearDown puts the
  // folder name back.
  Program_Folder = std::string(ORQ_ASSETS_DIR) + "/";
  Game_Settings->Finale_Victory_Pictures = {"finale_victory_1.bmp"};
  TDlg_Ending Dialog(nullptr);
  Dialog.Setup(3);
  // A picture that fails to load would still give a window with text, so the test stops here
  // rather than save a screenshot without it.
  ASSERT_FALSE(Dialog.Get_Picture().Empty());
  Dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("game_ending.png")), "PNG"));
}

}  // namespace
