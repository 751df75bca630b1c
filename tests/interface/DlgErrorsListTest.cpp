/*
 * Checks the window that lists data file errors, reached in three ways: by the call that takes a
 * parent, by the engine's call through the installed hook, and built directly for a screenshot. In
 * the first two a callback is registered before the call that opens the window; it inspects the
 * window and closes it. The Seen flag then proves that the callback ran, since its checks would
 * otherwise be skipped unnoticed.
 */
#include "interface/DlgErrorsList.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "foundation/InterfaceHooks.h"
#include "interface/DlgMessageBox.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

using namespace Ui_Test;

// An empty list must still open the window, with no rows; two lines give two rows.
TEST(ErrorsList, ShowsTitleAndOneRowPerLineEvenWhenEmpty) {
  for (const std::vector<std::string>& Lines :
       {std::vector<std::string>{}, std::vector<std::string>{"Record 3: bad value", "Record 9: missing name"}}) {
    SCOPED_TRACE(Lines.size());
    bool Seen = false;
    When_Showing<TDlg_Errors_List>([&](TDlg_Errors_List* Dialog) {
      Seen = true;
      EXPECT_EQ(Dialog->lbl_window_title->text().toStdString(), "Game Settings Data File Errors: data\\settings.txt");
      EXPECT_EQ(Dialog->lbl_window_title->geometry(), QRect(10, 10, 391, 35));
      EXPECT_EQ(Dialog->Get_Lines()->geometry(), QRect(10, 55, 391, 392));
      EXPECT_EQ(Dialog->Get_Buttons()->geometry(), QRect(129, 457, 153, 30));
      EXPECT_EQ(Dialog->Get_Lines()->Text_Lines.size(), Lines.size());
      Press(Dialog->Get_Buttons(), 76, 15);
    });
    Show_Data_File_Errors(nullptr, Lines, "Game Settings Data File Errors: data\\settings.txt");
    EXPECT_TRUE(Seen);
  }
}

TEST(ErrorsList, EngineErrorListReachesTheWindowThroughTheHook) {
  // Declared before the hooks are installed, so that its scope covers them.
  TScoped_Interface_Hooks Restore;
  Install_Message_Box_Hooks();
  bool Seen = false;
  When_Showing<TDlg_Errors_List>([&](TDlg_Errors_List* Dialog) {
    Seen = true;
    EXPECT_EQ(Dialog->lbl_window_title->text().toStdString(), "Racial Trait Data File Errors: x");
    Dialog->close();
  });
  Show_Data_File_Errors(std::vector<std::string>{"line"}, "Racial Trait Data File Errors: x");
  EXPECT_TRUE(Seen);
}

TEST(ErrorsList, Screenshot) {
  TDlg_Errors_List Errors;
  Errors.Set_Errors("Game Settings Data File Errors: data\\settings.txt", {"Record 3: bad value", "Record 9: missing name"});
  Errors.show();
  const QImage Shot = Errors.grab().toImage();
  ASSERT_TRUE(Shot.save(QString::fromStdString(Screenshot_Path("errors_list.png")), "PNG"));
  // The title shows: white text on black.
  bool Title_Drawn = false;
  // One pure white pixel within the title's rectangle, x 10 to 400 and y 10 to 44, is enough; both
  // loops stop at the first.
  for (int X = 10; X < 401 && !Title_Drawn; ++X) {
    for (int Y = 10; Y < 45 && !Title_Drawn; ++Y) Title_Drawn = Pixel(Shot, X, Y) == Colours::White;
  }
  EXPECT_TRUE(Title_Drawn);
}
