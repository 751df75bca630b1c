// The sign-in window: its rows, the login by button and by Enter, the boxes
// of a refused login, the players-only list, an empty game, and a resumed
// simultaneous game that asks for sign-in through the engine's hook.
#include "interface/DlgPlayerSignIn.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "interface/UiTestSupport.h"
#include "turns/EndTurn.h"
#include "turns/SignIn.h"

namespace {

constexpr int32_t Flag_Column_Left = 20;  // after the choice column

class DlgPlayerSignInTest : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Use_Minimum_Password_Hash_Limits();
    Reset_Empires();
    Reset_Game_Options();
    File_Version = Current_File_Version;
    Empire_Count = 3;
    const char* Names[] = {"Thessaly Concord", "Varnak Dominion", "Orisse League"};
    const char* Rulers[] = {"Aldric Maun", "Sefa Quorin", "Ibbet Tal"};
    for (uint8_t P = 1; P <= 3; ++P) {
      TEmpire& Empire = Empires().Create(P);
      Empire.Empire_Name = Names[P - 1];
      Empire.Emperor_Name = Rulers[P - 1];
    }
    Empires()[1]->Set_Email_And_Password("", "Amber");
    Empires()[2]->Set_Email_And_Password("", "");
    Empires()[3]->Set_Email_And_Password("", "Coal");
    Empires()[3]->Eliminated = true;
    Game_Options().Set_Master_Password("Quadle");
    Game_Options().Compute_Data_Checksums();
    // Each player's row of the flag sheet one colour of its own.
    Fill_Flags(Bitmaps().Empire_Flags);
    // Only the window's own messages count: creating the empires may have
    // said something about the rule data of whatever folder is set.
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Reset_Empires();
    Reset_Game_Options();
    Empire_Count = 0;
    Use_Interactive_Password_Hash_Limits();
    TPicture_Test::TearDown();
  }

  static TColour Flag_Colour(int32_t Player) { return 0x102030 + static_cast<TColour>(Player); }
  static void Fill_Flags(TBitmap& Sheet) {
    Sheet.Clear(40, 20 * 3);
    QImage& Image = Bitmap_Image(Sheet);
    for (int32_t Y = 0; Y < Image.height(); ++Y)
      for (int32_t X = 0; X < Image.width(); ++X) Image.setPixel(X, Y, To_QColor(Flag_Colour(Y / 20 + 1)).rgb());
  }
  static void Type(TDlg_Player_Sign_In& Dialog, const std::string& Text) {
    Dialog.Get_Password_Box()->SetText(Text);
  }
  static void Enter(TDlg_Player_Sign_In& Dialog) {
    Ui_Test::Key(Dialog.Get_Password_Box()->Edit(), Qt::Key_Return);
  }
  static std::vector<int32_t> Rows(const TDlg_Player_Sign_In& Dialog) {
    std::vector<int32_t> Ids;
    const TWordList& Row_Ids = Dialog.Get_List()->Row_Ids;
    for (int32_t N = 1; N <= Row_Ids.Count(); ++N) Ids.push_back(Row_Ids.Get(N));
    return Ids;
  }
  static size_t Boxes() { return Headless_Interface_Log().Messages.size(); }
  static const TRecorded_Message& Last_Box() { return Headless_Interface_Log().Messages.back(); }
};

// Text shows in the area: a bright pixel (the rows' own background is dark).
bool Lit_In(const QImage& Image, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  for (int32_t Y = Top; Y < std::min(Top + Height, Image.height()); ++Y)
    for (int32_t X = Left; X < std::min(Left + Width, Image.width()); ++X) {
      const QColor Pixel(Image.pixel(X, Y));
      if (std::max({Pixel.red(), Pixel.green(), Pixel.blue()}) > 0x80) return true;
    }
  return false;
}

// The player whose flag colour shows in the flag column of a row, 0 for none.
int32_t Flag_Player_In(const QImage& Image, int32_t Top) {
  for (int32_t Y = Top; Y < Top + TDlg_Player_Sign_In::Row_Height; ++Y)
    for (int32_t X = Flag_Column_Left; X < Flag_Column_Left + 38; ++X) {
      const TColour Colour = From_QRgb(Image.pixel(X, Y));
      if (Colour > 0x102030 && Colour <= 0x102033) return static_cast<int32_t>(Colour - 0x102030);
    }
  return 0;
}

}  // namespace

TEST_F(DlgPlayerSignInTest, RowsShowEachEmpireWithItsFlagTheDeadAndTheGameMaster) {
  TPlayer_Sign_In Model;
  TDlg_Player_Sign_In Dialog(Model);
  EXPECT_EQ(Dialog.Client_Width(), 400);
  EXPECT_EQ(Dialog.Client_Height(), 500);
  EXPECT_EQ(Rows(Dialog), (std::vector<int32_t>{1, 2, 3, Game_Master_Entry}));
  EXPECT_EQ(Dialog.Get_List()->Selected_Item, 1);
  EXPECT_EQ(Dialog.Get_List()->geometry(), QRect(10, 50, 380, 350));
  EXPECT_EQ(Dialog.Get_Password_Box()->geometry(), QRect(10, 426, 380, 20));
  EXPECT_TRUE(Dialog.Get_Password_Box()->GetText().empty());

  Dialog.show();
  const QImage List = Dialog.Get_List()->Grid()->grab().toImage();
  constexpr int32_t H = TDlg_Player_Sign_In::Row_Height;
  // Flags: each empire's own, the dead one's too, none for the Game Master.
  for (int32_t Player = 1; Player <= 3; ++Player) EXPECT_EQ(Flag_Player_In(List, (Player - 1) * H), Player);
  EXPECT_EQ(Flag_Player_In(List, 3 * H), 0);
  // Names: every row writes its third column; the dead row's fourth is empty,
  // the Game Master's is "(Host)".
  for (int32_t Row = 0; Row < 4; ++Row) EXPECT_TRUE(Lit_In(List, 62, Row * H, 136, H)) << "row " << Row;
  EXPECT_TRUE(Lit_In(List, 202, 0, 170, H));
  EXPECT_FALSE(Lit_In(List, 202, 2 * H, 170, H));
  EXPECT_TRUE(Lit_In(List, 202, 3 * H, 170, H));
  EXPECT_FALSE(Lit_In(List, 0, 4 * H, List.width(), H));
}

TEST_F(DlgPlayerSignInTest, LoginByButtonOrEnterAndAWrongPasswordKeepsTheWindowOpen) {
  TPlayer_Sign_In Model;
  TDlg_Player_Sign_In Dialog(Model);
  Dialog.show();
  Type(Dialog, "coal");
  Dialog.Button_Click(1);
  EXPECT_TRUE(Dialog.isVisible());
  EXPECT_FALSE(Dialog.Signed_In());
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(Last_Box().Title, "Login");
  EXPECT_EQ(Last_Box().Text, "Invalid password.");

  // Another row chosen by a click, the password typed in other letters.
  Ui_Test::Press(Dialog.Get_List()->Grid(), 100, 2 * TDlg_Player_Sign_In::Row_Height + 5);
  EXPECT_EQ(Dialog.Get_List()->Selected_Item, 3);
  Type(Dialog, "  COAL ");
  Enter(Dialog);
  EXPECT_TRUE(Dialog.Signed_In());
  EXPECT_EQ(Dialog.Get_Selected_Player(), 3);  // a dead empire signs in too
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Boxes(), 1u);
}

TEST_F(DlgPlayerSignInTest, OtherDataFilesRefuseAPlayerButNotTheGameMasterAndCancelSignsNobodyIn) {
  Game_Options().Components_Checksum += 1;
  TPlayer_Sign_In Model;
  TDlg_Player_Sign_In Dialog(Model);
  Dialog.show();
  Type(Dialog, "amber");
  Enter(Dialog);
  EXPECT_FALSE(Dialog.Signed_In());
  EXPECT_TRUE(Dialog.isVisible());
  EXPECT_EQ(Last_Box().Title, "Invalid Data Files");
  EXPECT_EQ(Last_Box().Text, Invalid_Data_Files_Text);

  Ui_Test::Press(Dialog.Get_List()->Grid(), 100, 3 * TDlg_Player_Sign_In::Row_Height + 5);
  Type(Dialog, "quadle");
  Dialog.Button_Click(1);
  EXPECT_TRUE(Dialog.Signed_In());
  EXPECT_EQ(Dialog.Get_Selected_Player(), 0);

  TPlayer_Sign_In Other;
  TDlg_Player_Sign_In Cancelled(Other);
  Cancelled.show();
  Type(Cancelled, "amber");
  Cancelled.Button_Click(2);
  EXPECT_FALSE(Cancelled.isVisible());
  EXPECT_FALSE(Cancelled.Signed_In());
}

TEST_F(DlgPlayerSignInTest, PlayersOnlyAndAGameWithoutEmpires) {
  TPlayer_Sign_In Model;
  TDlg_Player_Sign_In Dialog(Model);
  Dialog.Players_Only();
  EXPECT_EQ(Rows(Dialog), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Dialog.Get_List()->Selected_Item, 1);

  Empire_Count = 0;
  TPlayer_Sign_In Empty;
  TDlg_Player_Sign_In Nobody(Empty);
  Nobody.show();
  EXPECT_EQ(Rows(Nobody), (std::vector<int32_t>{Game_Master_Entry}));
  EXPECT_EQ(Nobody.Get_List()->Selected_Item, 0);
  Type(Nobody, "quadle");
  Nobody.Button_Click(1);
  EXPECT_FALSE(Nobody.Signed_In());
  EXPECT_TRUE(Nobody.isVisible());
  EXPECT_EQ(Boxes(), 0u);
}

// Resuming a simultaneous game on screen shows the window through the hook
// the start-up fills; who signs in plays, and a cancelled window closes the
// main window.
TEST_F(DlgPlayerSignInTest, AResumedSimultaneousGameAsksForSignIn) {
  Install_Sign_In_Hook();
  Game_Options().Simultaneous_Movement = true;
  Game_Options().Play_Style = 2;
  TScoped_Links<TEnd_Turn_Display> Display;
  int32_t Closed = 0;
  End_Turn_Display().Close_Main_Window = [&] { ++Closed; };

  const auto When_Shown = [](std::function<void(TDlg_Player_Sign_In&)> Act) {
    QTimer::singleShot(0, [Act] {
      ASSERT_TRUE(Ui_Test::Wait_Until([] { return Ui_Test::Showing<TDlg_Player_Sign_In>() != nullptr; }));
      Act(*Ui_Test::Showing<TDlg_Player_Sign_In>());
    });
  };
  When_Shown([](TDlg_Player_Sign_In& Dialog) {
    Dialog.Get_Password_Box()->SetText("amber");
    Ui_Test::Key(Dialog.Get_Password_Box()->Edit(), Qt::Key_Return);
  });
  EXPECT_TRUE(Resume_Game(false, false, false, false, false));
  EXPECT_EQ(Current_Player, 1);
  EXPECT_EQ(Closed, 0);

  When_Shown([](TDlg_Player_Sign_In& Dialog) { Dialog.Button_Click(2); });
  EXPECT_FALSE(Resume_Game(false, false, false, false, false));
  EXPECT_EQ(Closed, 1);
}

// A picture for a person to look at, drawn with the build's skin.
TEST_F(DlgPlayerSignInTest, Screenshot) {
  TProgram_Folder_Scope Folder;
  std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_ASSETS_DIR) / "pictures",
                                            Folder.Tree.Path() + "pictures");
  for (int32_t Kind : {4, 6, 7, 8, 24, 25}) ASSERT_TRUE(Bitmaps().Load_Bitmap(Kind)) << "kind " << Kind;
  Fill_Flags(Bitmaps().Empire_Flags);
  TPlayer_Sign_In Model;
  TDlg_Player_Sign_In Dialog(Model);
  Dialog.show();
  Dialog.Get_Password_Box()->SetText("amber");
  const QImage Shot = Dialog.grab().toImage();
  const std::string Folder_Name = std::string(ORQ_ASSETS_DIR) + "/screenshots/";
  std::filesystem::create_directories(Folder_Name);
  ASSERT_TRUE(Shot.save(QString::fromStdString(Folder_Name + "player_sign_in.png")));
  EXPECT_EQ(Shot.width(), 400);
  EXPECT_EQ(Shot.height(), 500);
}
