// The reorder dialog driven by clicks on its own buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DlgBaseOrderList.h"
#include "foundation/MachineOptions.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

namespace {

// Drives the reorder dialog through mouse presses on its button panel and checks the order,
// selection and scrolling that result. The fixture makes a new dialog for each test, and a test
// fills it with numbered items before moving them. Names and ids travel as parallel lists, so
// reading the order back also checks that both moved together and that the visible list agrees.
class Order_List : public ::testing::Test {
protected:
  void SetUp() override {
    Machine_Options.Play_Sounds = false;
    Dialog = std::make_unique<TDlg_Base_Order_List>(nullptr);
  }
  void Fill(int32_t Count) {
    std::vector<std::string> Names;
    TWordList Ids;
    for (int32_t I = 1; I <= Count; ++I) {
      Names.push_back("Item " + std::to_string(I));
      Ids.Add(static_cast<uint16_t>(I * 10));
    }
    Dialog->Set_Items(Names, Ids, "Test Order");
  }
  // Presses the button in column Col and row Row of the button panel.
  void Click(int32_t Col, int32_t Row) {
    TOrqTextButtons* B = Dialog->Get_Buttons();
    // The panel is two columns wide with rows 30 pixels high, and the press lands mid-button: row
    // 3 is hit at y = 2 * 30 + 15 = 75.
    const int32_t W = B->width() / 2;
    Ui_Test::Press(B, (Col - 1) * W + W / 2, (Row - 1) * 30 + 15);
    Ui_Test::Release(B, (Col - 1) * W + W / 2, (Row - 1) * 30 + 15);
  }
  // Returns the ids in their present order. A move that shifted ids without their names, or left
  // the shown titles behind, fails here in whichever test called it.
  std::vector<uint16_t> Ids() const {
    std::vector<std::string> Names;
    TWordList List;
    Dialog->Get_Items(Names, List);
    std::vector<uint16_t> Out;
    for (int32_t I = 1; I <= List.Count(); ++I) {
      Out.push_back(List.Get(I));
      EXPECT_EQ(Names[static_cast<size_t>(I - 1)], "Item " + std::to_string(List.Get(I) / 10));
      EXPECT_EQ(Dialog->Get_Option_List()->Titles[static_cast<size_t>(I - 1)], Names[static_cast<size_t>(I - 1)]);
    }
    return Out;
  }
  std::unique_ptr<TDlg_Base_Order_List> Dialog;
};

TEST_F(Order_List, TheButtonsAndTheirCaptions) {
  TOrqTextButtons* B = Dialog->Get_Buttons();
  EXPECT_EQ(Dialog->Client_Width(), 340);
  EXPECT_EQ(Dialog->Client_Height(), 370);
  EXPECT_EQ(B->Get_Button_Caption(1, 1), "Move Up");
  EXPECT_EQ(B->Get_Button_Caption(2, 2), "Move To Bottom");
  EXPECT_EQ(B->Get_Button_Id(2, 3), TDlg_Base_Order_List::Cancel_Id);
  EXPECT_EQ(Dialog->Get_Title(), "Order List");
  Fill(3);
  EXPECT_EQ(Dialog->Get_Title(), "Test Order");
  EXPECT_EQ(Dialog->Get_Option_List()->Get_Selected(), 1);
}

TEST_F(Order_List, EveryMoveFromWhereTheItemStands) {
  // selected option, button (column, row), expected ids
  struct TCase {
    int32_t Selected, Col, Row;
    std::vector<uint16_t> Expected;
    int32_t Selected_After;
  };
  const TCase Cases[] = {
      {1, 1, 1, {10, 20, 30, 40}, 1},  // up at the top
      {4, 2, 1, {10, 20, 30, 40}, 4},  // down at the bottom
      {1, 1, 2, {10, 20, 30, 40}, 1},  // to top at the top
      {4, 2, 2, {10, 20, 30, 40}, 4},  // to bottom at the bottom
      {0, 1, 1, {10, 20, 30, 40}, 0},  // nothing selected
      {0, 2, 1, {10, 20, 30, 40}, 0},
      {0, 1, 2, {10, 20, 30, 40}, 0},
      {0, 2, 2, {10, 20, 30, 40}, 0},
      {3, 1, 1, {10, 30, 20, 40}, 2},
      {2, 2, 1, {10, 30, 20, 40}, 3},
      {3, 1, 2, {30, 10, 20, 40}, 1},
      {2, 2, 2, {10, 30, 40, 20}, 4},
  };
  for (const TCase& C : Cases) {
    // Each case starts from 10, 20, 30, 40 again, because the previous click may have reordered
    // the same dialog.
    Fill(4);
    Dialog->Get_Option_List()->Set_Selected(C.Selected);
    Click(C.Col, C.Row);
    EXPECT_EQ(Ids(), C.Expected) << C.Selected << " " << C.Col << "," << C.Row;
    EXPECT_EQ(Dialog->Get_Option_List()->Get_Selected(), C.Selected_After);
    EXPECT_FALSE(Dialog->Ok_Pressed);
  }
}

TEST_F(Order_List, MoveToBottomKeepsTheItemInSight) {
  Fill(40);
  TOrqOptionList* List = Dialog->Get_Option_List();
  ASSERT_LT(List->Get_Visible_Rows(), 40);
  // Filling selected the first item, so this sends id 10 to the end.
  Click(2, 2);
  EXPECT_EQ(List->Get_Selected(), 40);
  EXPECT_EQ(Ids().back(), 10);
  // Selection counts from 1 but rows count from 0, so item 40 is row 39 and must lie between the
  // top row and the last visible one.
  EXPECT_LE(List->Get_Top_Row(), 39);
  EXPECT_GT(List->Get_Top_Row() + List->Get_Visible_Rows(), 39);
  Click(1, 2);
  EXPECT_EQ(List->Get_Selected(), 1);
  EXPECT_EQ(List->Get_Top_Row(), 0);
}

TEST_F(Order_List, CancelLeavesOkClearAndOkSetsIt) {
  for (const bool Ok : {false, true}) {
    Fill(3);
    Dialog->Ok_Pressed = false;
    // The clicks are set up beforehand because the modal call returns only once the dialog closes.
    Ui_Test::When_Showing<TDlg_Base_Order_List>([this, Ok](TDlg_Base_Order_List*) {
      Click(2, 1);
      Click(Ok ? 1 : 2, 3);
    });
    Dialog->Show_Modal();
    EXPECT_EQ(Dialog->Ok_Pressed, Ok);
    // The dialog's own lists changed either way; the caller decides.
    EXPECT_EQ(Ids(), (std::vector<uint16_t>{20, 10, 30}));
  }
}

}  // namespace
