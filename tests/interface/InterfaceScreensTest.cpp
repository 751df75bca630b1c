// The interface's pieces over the generated pictures: every sheet loads,
// and a dialog, a full-screen frame and the main screen are put together
// and written under the build folder (screenshots/) for a person to look at.
#include <gtest/gtest.h>

#include <QPixmap>

#include <filesystem>

#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqHeader.h"
#include "interface/OrqTextButtons.h"
#include "platform/Forms.h"

namespace {

// Loads sheets 1 to 25 into a fresh bitmap holder, then draws with them offscreen and saves the
// results as PNGs. SetUp prepares the holder and links the pictures into a temporary program
// folder before loading, so both tests start with the sheets in place. One test grabs a sample
// dialog whose constructor arranges the controls and whose Paint draws the rest; the other paints
// straight onto bitmaps. A few pixels are checked, and the overall look is left to the eye.
class InterfaceScreens : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_ASSETS_DIR) / "pictures",
                                              Folder.Tree.Path() + "pictures");
    // A sheet that fails to load ends SetUp here, and gtest then skips the test body.
    for (int32_t Kind = 1; Kind <= 25; ++Kind) ASSERT_TRUE(Bitmaps().Load_Bitmap(Kind)) << "kind " << Kind;
    std::filesystem::create_directories(Shots);
  }

  // Lies outside the temporary folder, so the pictures can still be opened after the run.
  const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";
  // Built with the fixture, so Program_Folder already names the temporary tree when SetUp runs;
  // its destructor puts the old folder and settings back after TearDown.
  TProgram_Folder_Scope Folder;
};

class TSample_Dialog : public TForm {
public:
  TSample_Dialog() {
    Set_Client_Size(420, 300);
    Setup_Dialog_Form(this);
    Buttons = new TOrqTextButtons(this);
    Buttons->setGeometry(20, 40, 150, 160);
    Buttons->SetPanelButtonWidth(1);
    Buttons->SetPanelButtonHeight(5);
    Buttons->ButtonPixelWidth = 150;
    // Five rows of 32 fill the 160 pixels of height given above.
    Buttons->ButtonPixelHeight = 32;
    Buttons->BottomGap = 1;
    const char* Captions[] = {"Orders", "Cargo", "Disabled", "Sounds", "Tab"};
    // Ids equal row numbers, so the settings below give each row its own state: 1 plain, 2
    // highlighted, 3 disabled, 4 checked and down, 5 the selected tab.
    for (int32_t Row = 1; Row <= 5; ++Row) {
      Buttons->Set_Button_Id(1, Row, Row);
      Buttons->Set_Button_Caption(1, Row, Captions[Row - 1]);
    }
    Buttons->Set_Button_Disabled(1, 3, true);
    Buttons->Set_Button_Check(1, 4, true);
    Buttons->Set_Button_Down(1, 4, true);
    Buttons->Set_Button_Tab(1, 5, true);
    Buttons->SelectedTab = 5;
    Buttons->HighlightedButton = 2;

    Header = new TOrqHeader(this);
    Header->setGeometry(190, 40, 210, 20);
    Header->ShowBottomBorder = false;
    Header->SetPanelButtonWidth(2);
    Header->Set_Column(1, 1, "Name", 130, 1);
    // The widths 130 and 80 add up to the header's 210.
    Header->Set_Column(2, 2, "Size", 80, 0);
    Header->HighlightedButton = 2;

    Grid = new TOrqBitmapGridPanel(this);
    Grid->setGeometry(190, 80, 32 + 4 * 36, 36);
    Grid->ButtonPixelWidth = Grid->ButtonPixelHeight = 36;
    Grid->SetPanelButtonWidth(4);
    Grid->SetPanelButtonHeight(1);
    Grid->ShowArrowsSmall = true;
    // The ids 1 to 4 double as the component picture numbers that OnPaintItem draws.
    for (int32_t Col = 1; Col <= 4; ++Col) Grid->Set_Cell_Id(Col, 1, Col);
    Grid->HighlightedButton = 2;
    Grid->OnPaintItem = [](TCanvas& C, int32_t, int32_t, const TRect& R, int32_t, int32_t Id, bool Masked) {
      Draw_Component_Picture(C, R.Left, R.Top, Id, Masked);
    };
  }

protected:
  void Paint() override {
    TCanvas& C = Canvas();
    C.Brush.Colour = Colours::Black;
    C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
    Draw_Dialog_Frame(C, Client_Width(), Client_Height());
    Set_Medium_Font(C.Font);
    C.Brush.Style = TBrush_Style::Clear;
    Draw_Wrapped_Text_Centred(C, "A dialog of the game, with its frame and controls.", TRect{30, 8, 390, 30});
    // Row 140 is clear of the grid, which ends at 80 + 36 = 116, and of the box that starts at
    // 180.
    Draw_Level_Pips(C, 230, 140, Colours::Lime, 500);
    Draw_Number_Badge(C, 240, 140, 7, true);
    Draw_Group_Number(C, 260, 140, 3, true);
    Draw_Line_Rect(C, TRect{190, 180, 400, 260});
    // Five pixels inside the box on each side.
    Draw_Wrapped_Text(C, "Wrapped text stays inside its frame line by line.", TRect{195, 185, 395, 255});
  }

public:
  TOrqTextButtons* Buttons;
  TOrqHeader* Header;
  TOrqBitmapGridPanel* Grid;
};

}  // namespace

TEST_F(InterfaceScreens, EverySheetLoadsAndADialogIsPutTogether) {
  // The base SetUp cleared this log before the sheets were loaded, so a message here comes from
  // loading them.
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  EXPECT_GT(Bitmaps().Component_Columns, 0);
  EXPECT_GT(Bitmaps().Facility_Columns, 0);
  EXPECT_GT(Bitmaps().Planet_Columns, 0);

  TSample_Dialog Dialog;
  // grab renders the form and its child widgets without showing a window.
  const QImage Shot = Dialog.grab().toImage();
  ASSERT_FALSE(Shot.isNull());
  EXPECT_TRUE(Shot.save(QString::fromStdString(Shots + "ui-base-dialog.png")));
  // The frame's light line runs across the top.
  EXPECT_EQ(From_QRgb(Shot.pixel(200, 0)), Frame_Colours::Light);
}

TEST_F(InterfaceScreens, FullScreenFrameAndMainScreenPictures) {
  TBitmap Screen(1024, 768);
  Draw_Screen_Frame(Screen.Canvas());
  EXPECT_TRUE(Screen.Save_To_Png(Shots + "ui-base-screen-frame.png"));
  EXPECT_EQ(Screen.Canvas().Get_Pixel(500, 1), Frame_Colours::Light);

  // A new bitmap, so that nothing left from the frame can satisfy the pixel check below.
  TBitmap Main(1024, 768);
  Draw_Main_Screen_Parts(Main.Canvas());
  EXPECT_TRUE(Main.Save_To_Png(Shots + "ui-base-main-screen.png"));
  EXPECT_NE(Main.Canvas().Get_Pixel(500, 5), Colours::Black);
}
