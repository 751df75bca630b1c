// Screenshots of a dialog of each base, drawn with the generated skin
// pictures of the build's program folder, written under build/screenshots/
// for a person to look at. The checks are what the pictures must show.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "interface/DialogPainting.h"
#include "interface/DlgBaseMain.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/InterfaceFonts.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/QtBridge.h"

namespace {

// The build's skin pictures in a program folder of the test's own.
class DlgBaseScreenshotTest : public TSkin_Picture_Test {};

// A management dialog in miniature: a few named rows and a painted content area.
class TSample_Dialog : public TDlg_Base_Main {
public:
  explicit TSample_Dialog(QWidget* Owner) : TDlg_Base_Main(Owner) {
    Set_Title("Sample Management");
    Set_Button(1, 1, "Overview", false, true, false, true);
    Set_Button(2, 2, "Details", false, true, false, false);
    Set_Button(4, 4, "Show Obsolete", false, false, true, true);
    Set_Button(6, 6, "Disabled", true, false, false, false);
  }

protected:
  void Paint_Contents() override {
    TCanvas& C = Canvas();
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    Draw_Line_Rect(C, Bounds(15, 56, 560, 400));
    C.Text_Out(25, 66, "Contents of the dialog");
  }
};

TEST_F(DlgBaseScreenshotTest, FullSizeDialogNormalAndTall) {
  {
    TSample_Dialog Dialog(nullptr);
    const QImage Shot = Dialog.grab().toImage();
    ASSERT_EQ(Shot.size(), QSize(780, 475));
    EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("dlg_base_main.png"))));
    // The title line, the column separator and the bottom band of the frame.
    EXPECT_EQ(Ui_Test::Pixel(Shot, 300, 29), Frame_Colours::Dark);
    EXPECT_EQ(Ui_Test::Pixel(Shot, 580, 200), Frame_Colours::Dark);
    EXPECT_EQ(Ui_Test::Pixel(Shot, 300, 470), Frame_Colours::Light);
  }
  TSample_Dialog Tall(nullptr);
  Tall.Set_Tall();
  const QImage Shot = Tall.grab().toImage();
  ASSERT_EQ(Shot.size(), QSize(780, 668));
  EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("dlg_base_main_tall.png"))));
  for (int32_t Y : {661, 665}) EXPECT_EQ(Ui_Test::Pixel(Shot, 300, Y), Frame_Colours::Dark) << Y;
  EXPECT_EQ(Ui_Test::Pixel(Shot, 300, 663), Frame_Colours::Light);
}

TEST_F(DlgBaseScreenshotTest, SelectionListDialog) {
  TDlg_Select_List Dialog(nullptr);
  Dialog.Set_Items({"Terran Alliance", "Vexari Dominion", "Ollen Combine", "Free Traders"}, "Select Empire Name",
                   "Empire Names");
  const QImage Shot = Dialog.grab().toImage();
  ASSERT_EQ(Shot.size(), QSize(340, 370));
  EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("dlg_select_list.png"))));
  // Corner tiles of the frame sit at the four corners; the list rows hold text.
  bool Text_In_First_Row = false;
  for (int32_t X = 14; X < 200 && !Text_In_First_Row; ++X)
    for (int32_t Y = 58; Y < 56 + 17; ++Y)
      if (Ui_Test::Pixel(Shot, X, Y) != Colours::Black) Text_In_First_Row = true;
  EXPECT_TRUE(Text_In_First_Row);
}

}  // namespace
