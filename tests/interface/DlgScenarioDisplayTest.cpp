// The scenario text display: pages, pictures, the buttons that move within
// a series, and the page the player leaves on.
#include "setup/DlgScenarioDisplay.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "interface/DialogLaunchers.h"
#include "interface/GameBitmaps.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform/TempFolder.h"

namespace {

// Loads six scenario pages into the global Scenario_Texts and a real picture into a temporary
// folder, then drives the page dialog by direct calls, by mouse clicks and through its launchers.
// The tests read back the layout, the disabled buttons and the page the dialog was left on. SetUp
// swaps the program folder and path settings for its own, and TearDown puts the saved ones back.
class Scenario_Display : public ::testing::Test {
protected:
  void SetUp() override {
    // Both globals are saved before anything can fail, because TearDown also runs when the
    // assertion below stops SetUp.
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Program_Folder = Folder.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Install_Picture_Hooks();
    TBitmap Picture(120, 90);
    Folder.Write("scenarios/map.png", "");
    // Folder.Path() is joined without a separator, so it has to end in one. A failure here leaves
    // SetUp before a page is added, and the test body is skipped.
    ASSERT_TRUE(Picture.Save_To_Png(Folder.Path() + "scenarios/map.png"));
    // Series 7: three pages; series 9: one page; series 4: two pages.
    Page(1, 7, 1, "Arrival", "map.png", {"The fleet arrives.", "Scouts report in."});
    Page(2, 7, 2, "First Contact", "None", {"A signal."});
    Page(3, 7, 3, "Orders", "", {"Hold the line."});
    // Ids run on across the series: page 4 follows page 3 by id but stands alone in series 9, so
    // stepping by id alone would leave the series.
    Page(4, 9, 1, "Interlude", "None", {"Quiet."});
    Page(5, 4, 1, "Storm", "missing.png", {"A storm."});
    Page(6, 4, 2, "Aftermath", "None", {"Calm."});
  }
  void TearDown() override {
    Free_Scenario_Texts();
    Reset_Interface_Hooks();
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
  }
  // Builds one page and hands its ownership to Scenario_Texts under key N. Paragraphs are numbered
  // from 1, so two of them fill 1 and 2 and leave the count at 2.
  static void Page(int32_t N, int32_t Series, int32_t Segment, const std::string& Title, const std::string& Image,
                   std::initializer_list<std::string> Paragraphs) {
    auto Text = std::make_unique<TScenario_Text>();
    Text->ID = N;
    Text->Series = Series;
    Text->Segment = Segment;
    Text->Title = Title;
    Text->Image = Image;
    int32_t K = 0;
    for (const std::string& P : Paragraphs) Text->Set_Paragraph(++K, P);
    Text->Paragraph_Count = K;
    Scenario_Texts.Put_Last(N, std::move(Text));
  }
  // Buttons count from 1 across three equal widths. On the 396 pixel row W is 132, so button 3 is
  // hit at 2 * 132 + 66 = 330, its middle.
  static void Click(TDlg_Scenario_Display& Dialog, int Button) {
    const int W = Dialog.Get_Page_Buttons().width() / 3;
    Ui_Test::Press(&Dialog.Get_Page_Buttons(), (Button - 1) * W + W / 2, 15);
    Ui_Test::Release(&Dialog.Get_Page_Buttons(), (Button - 1) * W + W / 2, 15);
  }
  static bool Disabled(const TDlg_Scenario_Display& Dialog, int Button) {
    return Dialog.Get_Page_Buttons().Get_Button_Disabled(Button, 1);
  }

  TTemp_Folder Folder;
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
};

TEST_F(Scenario_Display, APageWithoutAPictureStartsItsTextAt36) {
  TDlg_Scenario_Display Dialog(nullptr);
  EXPECT_EQ(Dialog.Client_Width(), 416);
  EXPECT_EQ(Dialog.Client_Height(), 453);
  for (const int32_t N : {2, 3, 5}) {  // "None", empty, a picture that does not load
    SCOPED_TRACE(N);
    Dialog.Show_Page(N);
    EXPECT_EQ(Dialog.Get_Page_Picture(), nullptr);
    EXPECT_EQ(Dialog.Get_Text_Lines().geometry(), QRect(10, 36, 396, 367));
  }
  // Both text areas end at y 403 (36 + 367 and 110 + 293), so a picture moves only the top edge.
  Dialog.Show_Page(1);
  ASSERT_NE(Dialog.Get_Page_Picture(), nullptr);
  EXPECT_EQ(Dialog.Get_Text_Lines().geometry(), QRect(10, 110, 396, 293));
  EXPECT_EQ(Dialog.Get_Page_Title(), "Arrival");
  EXPECT_EQ(Dialog.Get_Text_Lines().Text_Lines, (std::vector<std::string>{"   The fleet arrives.", "   Scouts report in."}));
  // The buttons stay where they are.
  EXPECT_EQ(Dialog.Get_Page_Buttons().geometry(), QRect(10, 413, 396, 30));
}

TEST_F(Scenario_Display, TheButtonsMoveOnlyWithinTheSeries) {
  struct TCase {
    int32_t Page;
    bool Previous_Off, Next_Off;
    const char* Count;
  };
  TDlg_Scenario_Display Dialog(nullptr);
  for (const TCase& C : {TCase{1, true, false, "Page 1 of 3"}, TCase{2, false, false, "Page 2 of 3"},
                         TCase{3, false, true, "Page 3 of 3"}, TCase{4, true, true, "Page 1 of 1"},
                         TCase{5, true, false, "Page 1 of 2"}, TCase{6, false, true, "Page 2 of 2"}}) {
    SCOPED_TRACE(C.Page);
    Dialog.Show_Page(C.Page);
    EXPECT_EQ(Disabled(Dialog, 1), C.Previous_Off);
    EXPECT_EQ(Disabled(Dialog, 3), C.Next_Off);
    EXPECT_EQ(Dialog.Get_Page_Count_Text(), C.Count);
  }
}

TEST_F(Scenario_Display, ThePageLeftOnIsTheAnswer) {
  // The steps are set up first because the call that shows the dialog returns only after it
  // closes. From page 1 the clicks lead to 2, 3, 3 and back to 2.
  Ui_Test::When_Showing<TDlg_Scenario_Display>([](TDlg_Scenario_Display* Dialog) {
    Click(*Dialog, 3);  // Next
    Click(*Dialog, 3);
    Click(*Dialog, 3);  // disabled on the series' last page
    Click(*Dialog, 1);  // Previous
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(Show_Scenario_Display_Dialog(nullptr, 1), 2);
  // Through the engine, as a running scenario opens its pages.
  Launch::Install_Launcher_Hooks();
  Ui_Test::When_Showing<TDlg_Scenario_Display>([](TDlg_Scenario_Display* Dialog) {
    Click(*Dialog, 3);
    Click(*Dialog, 2);  // Close
  });
  Show_Scenario_Text(5);
  EXPECT_EQ(Scenario_Page, 6);
  // The answer went into the global Scenario_Page, which TearDown does not reset.
  Reset_Scenario_State();
}

TEST_F(Scenario_Display, Screenshot) {
  TDlg_Scenario_Display Dialog(nullptr);
  Dialog.Show_Page(1);
  Dialog.show();
  // Lets pending show and paint events run before the window is grabbed.
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("scenario_display.png")), "PNG"));
}

}  // namespace
