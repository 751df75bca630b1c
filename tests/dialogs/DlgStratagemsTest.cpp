// The stratagems editor on a player with and without strategies, driven by
// the button column, the detail controls and the pick dialogs it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CombatStrategies.h"
#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgStratagems.h"
#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "foundation/Stratagems.h"
#include "interface/DlgSimpleInput.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/UiTestSupport.h"

namespace {

// Runs the strategies editor against a single empire, checking that a change made through a
// control reaches the strategy behind it and that the control shows the stored value. Strategies
// go straight into the empire's own list before Open builds the dialog on it. From there a test
// clicks a column row to reach a page, works a control or calls its handler, and reads both sides
// back. Dialogs that a click opens are answered by helpers set up before that click. The player,
// empire count and empire list are globals shared with other tests, so SetUp replaces them and
// TearDown puts them back.
class Stratagems_Dialog : public ::testing::Test {
protected:
  void SetUp() override {
    Machine_Options.Play_Sounds = false;
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    Reset_Empires();
    Empire_Count = 1;
    // Has to follow Reset_Empires; the pointer is good until TearDown resets the list again.
    Empire = &Empires().Create(1);
    Current_Player = 1;
  }
  void TearDown() override {
    // The dialog goes first, while the empire whose strategies it edits still exists.
    Dialog.reset();
    Reset_Empires();
    Empire_Count = Saved_Count;
    Current_Player = Saved_Player;
  }
  // Returns the entry held by the empire, not the local S, so a test can watch the dialog's edits
  // through the reference. Numbering starts at 1, which makes Count() the index of the one just
  // added. The launching test keeps its first reference across a second Add and so relies on
  // entries staying where they are.
  TStratagem& Add(const std::string& Name) {
    TStratagem S;
    S.Set_Name(Name);
    Empire->Stratagems->Add(S);
    return *Empire->Stratagems->Get(Empire->Stratagems->Count());
  }
  TDlg_Stratagems& Open() {
    Dialog = std::make_unique<TDlg_Stratagems>(nullptr);
    return *Dialog;
  }
  // Arrow 1 lowers the value and arrow 2 raises it. The press and release land in the middle of
  // the rectangle the box itself reports, so the click follows a change of layout.
  void Click_Arrow(int32_t Tag, int32_t Arrow) {
    TOrqArrowsBox& Box = Dialog->Get_Damage_Box(Tag);
    const TRect R = Box.Get_Arrow_Rect(Arrow);
    Ui_Test::Press(&Box, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    Ui_Test::Release(&Box, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  // Clicks ten pixels in from the right edge and ten down. Whatever is to answer the opened dialog
  // must be in place before the call.
  void Click_Box(TOrqComboBox& Box) {
    Ui_Test::Press(&Box, Box.width() - 10, 10);
    Ui_Test::Release(&Box, Box.width() - 10, 10);
  }

  // Not owned: it points into the global empire list.
  TEmpire* Empire = nullptr;
  std::unique_ptr<TDlg_Stratagems> Dialog;
  uint8_t Saved_Player = 0;
  uint8_t Saved_Count = 0;
};

TEST_F(Stratagems_Dialog, WithoutStrategiesTheListIsEmptyAndEditsDoNothing) {
  TDlg_Stratagems& D = Open();
  EXPECT_EQ(D.Get_Title(), "Strategies");
  EXPECT_EQ(D.Get_Item_Ids().Count(), 0);
  EXPECT_EQ(D.Get_Current_Item(), 0);
  EXPECT_TRUE(D.Get_Primary_Box().isVisibleTo(&D));
  {
    // The answer 3 is there only to be taken if a pick is offered; an empty Modes afterwards shows
    // that none was.
    Ui_Test::TPick_Answerer<> Answers({3});
    Click_Box(D.Get_Primary_Box());
    // Lets queued events run first, so a pick opened late would still be counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Answers.Modes.empty());  // no pick is even offered
  }
  // Row 3 is the damage page, as the next check confirms before its boxes are used.
  Dialog_Test::Click_Column_Row(*Dialog, 3);
  ASSERT_EQ(D.Get_Selected_Tab(), TDlg_Stratagems::Damage_Tab);
  // With a strategy behind it this arrow would take 100 down to 90; here the text must stay.
  Click_Arrow(1, 1);
  EXPECT_EQ(D.Get_Damage_Box(1).Get_Text(), "100");
  // the detail box is its frame alone: black inside
  const QImage Shot = D.Get_Detail_Box().grab().toImage();
  // Samples every seventh pixel and keeps three away from each edge, so the frame is left out.
  for (int32_t Y = 3; Y < Shot.height() - 3; Y += 7)
    for (int32_t X = 3; X < Shot.width() - 3; X += 7) ASSERT_EQ(Ui_Test::Pixel(Shot, X, Y), Colours::Black);
}

TEST_F(Stratagems_Dialog, AddGivesANamedStrategyWithTheDefaultsAndSelectsTheFirst) {
  Add("Old");
  TDlg_Stratagems& D = Open();
  // Armed before the click, because the click on row 13 is what brings up the name input.
  Ui_Test::When_Showing<TDlg_Simple_Input>([](TDlg_Simple_Input* Input) {
    Input->Get_Edit()->SetText("Screen");
    Input->FormKeyDown(Qt::Key_Return);
  });
  Dialog_Test::Click_Column_Row(*Dialog, 13);
  ASSERT_EQ(Empire->Stratagems->Count(), 2);
  EXPECT_EQ(D.Get_Item_Ids().Count(), 2);
  // The selection is the first strategy, not the new one, which has number 2.
  EXPECT_EQ(D.Get_Current_Item(), 1);
  const TStratagem& S = *Empire->Stratagems->Get(2);
  EXPECT_EQ(S.Get_Name(), "Screen");
  EXPECT_EQ(S.Get_Number(), 2);
  // A freshly built movement strategy supplies the expected values, so the test follows a change
  // of those defaults.
  const TMovement_Strategy Fresh;
  EXPECT_EQ(S.Get_Movement().Get_Primary(), Fresh.Get_Primary());
  EXPECT_EQ(S.Get_Movement().Get_Fallback(), Fresh.Get_Fallback());
  EXPECT_EQ(S.Get_Fighter_Group_Size(), 5);
  EXPECT_EQ(S.Get_Drones_Per_Target(), 3);
  EXPECT_EQ(S.Get_Damage_Percent_Per_Ship(), 80);
  EXPECT_EQ(S.Get_Damage_Percent_Per_Planet(), 100);
  EXPECT_EQ(S.Get_Damage_Percent_Per_Fighter_Group(), 100);
  EXPECT_EQ(S.Get_Damage_Percent_Per_Satellite_Group(), 100);
  EXPECT_FALSE(S.Get_Damage_Until_All_Weapons_Gone());
  // The first character is flag 1, so the expected text means that flags 3, 4, 5, 6, 8, 9, 12 and
  // 13 are set and the other six are not.
  std::string Flags;
  for (int32_t N = 1; N <= 14; ++N) Flags += S.Get_Flag(N) ? '1' : '0';
  EXPECT_EQ(Flags, "00111101100110");
  // a cancelled name adds nothing
  Ui_Test::When_Showing<TDlg_Simple_Input>([](TDlg_Simple_Input* Input) { Input->FormKeyDown(Qt::Key_Escape); });
  Dialog_Test::Click_Column_Row(*Dialog, 13);
  EXPECT_EQ(Empire->Stratagems->Count(), 2);
}

TEST_F(Stratagems_Dialog, EachTabShowsOnlyItsControls) {
  Add("One");
  TDlg_Stratagems& D = Open();
  struct TPage {
    int32_t Tab;
    std::vector<QWidget*> Controls;
  };
  const std::vector<TPage> Pages = {
      {TDlg_Stratagems::Movement_Tab, {&D.Get_Primary_Box(), &D.Get_Secondary_Box()}},
      {TDlg_Stratagems::Firing_Tab,
       {&D.Get_Criteria_Box(), &D.Get_Use_Types_Check(), &D.Get_Type_Order_Box(), &D.Get_Dont_Fire_List()}},
      {TDlg_Stratagems::Damage_Tab,
       {&D.Get_Damage_Box(1), &D.Get_Damage_Box(2), &D.Get_Damage_Box(3), &D.Get_Damage_Box(4),
        &D.Get_Damage_Options()}},
      {TDlg_Stratagems::Launching_Tab, {&D.Get_Fighter_Size_List(), &D.Get_Drones_List()}},
      {TDlg_Stratagems::Formation_Tab, {&D.Get_Break_List()}},
  };
  // Every page is checked against the controls of all pages, so one left over from the page before
  // is caught too. isVisibleTo asks whether a control would show if the dialog did, so the dialog
  // need not be on screen. A control added to the dialog is covered only once it is in this table.
  for (const TPage& Page : Pages) {
    SCOPED_TRACE(Page.Tab);
    Dialog_Test::Click_Column_Row(*Dialog, Page.Tab);
    EXPECT_EQ(D.Get_Selected_Tab(), Page.Tab);
    for (const TPage& Other : Pages)
      for (QWidget* Control : Other.Controls) EXPECT_EQ(Control->isVisibleTo(&D), Other.Tab == Page.Tab);
  }
}

TEST_F(Stratagems_Dialog, TargetingCriteriaAreStoredOnlyAfterFourPicks) {
  TStratagem& S = Add("One");
  const std::string Before = S.Get_Firing().Get_Order_Text();
  TDlg_Stratagems& D = Open();
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Stratagems::Firing_Tab);
  EXPECT_EQ(D.Get_Criteria_Box().Get_Text(), Before);
  {
    // The closing 0 abandons the fourth pick. All four were asked for, yet 2, 3 and 4 must not be
    // stored, because the order changes as a whole or not at all.
    Ui_Test::TPick_Answerer<> Answers({2, 3, 4, 0});
    Click_Box(D.Get_Criteria_Box());
    EXPECT_EQ(Answers.Modes.size(), 4u);
  }
  EXPECT_EQ(S.Get_Firing().Get_Order_Text(), Before);
  {
    Ui_Test::TPick_Answerer<> Answers({2, 3, 4, 6});
    Click_Box(D.Get_Criteria_Box());
  }
  // Priorities count from 1 and the vector from 0, hence P - 1.
  for (int32_t P = 1; P <= 4; ++P) EXPECT_EQ(S.Get_Firing().Get_Order(P), (std::vector<int32_t>{2, 3, 4, 6}[P - 1]));
  EXPECT_EQ(D.Get_Criteria_Box().Get_Text(), S.Get_Firing().Get_Order_Text());
  // a movement pick goes into the strategy and the box at once
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Stratagems::Movement_Tab);
  {
    Ui_Test::TPick_Answerer<> Answers({7});
    Click_Box(D.Get_Secondary_Box());
  }
  EXPECT_EQ(S.Get_Movement().Get_Fallback(), 7);
  EXPECT_EQ(D.Get_Secondary_Box().Get_Text(), Movement_Strategy_Name(7));
}

TEST_F(Stratagems_Dialog, FiringListsAndTheTypeOrderEditTheStrategyAtOnce) {
  TStratagem& S = Add("One");
  TDlg_Stratagems& D = Open();
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Stratagems::Firing_Tab);
  TOrqBoolList& Use = D.Get_Use_Types_Check();
  struct TCase {
    bool Ticked;
    const char* Caption;
  };
  for (const TCase& C : {TCase{true, "Use Type Before Targeting Priorities"}, TCase{false, "Do Not Use Type Priorities"}}) {
    // Sets the tick and then calls the handler directly in place of a mouse click. Both directions
    // are tried because the caption changes along with the stored value.
    Use.Set_Checked(1, C.Ticked);
    D.Use_Types_Toggled();
    EXPECT_EQ(S.Get_Firing().Get_Classes_First(), C.Ticked);
    EXPECT_EQ(Use.Get_Caption(1), C.Caption);
  }
  // Works from the current value and flips it, so the test does not depend on the default for
  // class 5.
  const bool Ignored = S.Get_Firing().Get_Ignore_Class(5);
  D.Get_Dont_Fire_List().Set_Checked(5, !Ignored);
  D.Dont_Fire_Toggled(5);
  EXPECT_EQ(S.Get_Firing().Get_Ignore_Class(5), !Ignored);

  std::vector<std::string> Names;
  TWordList Classes;
  // Taken before any edit: the last name here is the one expected at the top later.
  S.Get_Firing().Fill_Class_List(Names, Classes);
  const std::string Order_Before = S.Get_Firing().Get_Class_Order_Text();
  // Moves the last type to the top and then cancels. The order text must be unchanged, so the move
  // reaches the strategy only through Ok.
  Ui_Test::When_Showing<TDlg_Base_Order_List>([](TDlg_Base_Order_List* Order) {
    EXPECT_EQ(Order->Get_Title(), "Target Type Order");
    // Rows count from 1, so the number of titles is the last row.
    Order->Get_Option_List()->Set_Selected(Order->Get_Option_List()->Titles.size());
    Order->Button_Click(TDlg_Base_Order_List::Top_Id);
    Order->Button_Click(TDlg_Base_Order_List::Cancel_Id);
  });
  Click_Box(D.Get_Type_Order_Box());
  EXPECT_EQ(S.Get_Firing().Get_Class_Order_Text(), Order_Before);
  Ui_Test::When_Showing<TDlg_Base_Order_List>([](TDlg_Base_Order_List* Order) {
    Order->Get_Option_List()->Set_Selected(Order->Get_Option_List()->Titles.size());
    Order->Button_Click(TDlg_Base_Order_List::Top_Id);
    Order->Button_Click(TDlg_Base_Order_List::Ok_Id);
  });
  Click_Box(D.Get_Type_Order_Box());
  std::vector<std::string> After;
  TWordList After_Classes;
  S.Get_Firing().Fill_Class_List(After, After_Classes);
  ASSERT_FALSE(After.empty());
  EXPECT_EQ(After.front(), Names.back());
  EXPECT_EQ(D.Get_Type_Order_Box().Get_Text(), S.Get_Firing().Get_Class_Order_Text());
}

TEST_F(Stratagems_Dialog, DamageArrowsStepByTenBetweenTenAndOneHundred) {
  TStratagem& S = Add("One");
  TDlg_Stratagems& D = Open();
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Stratagems::Damage_Tab);
  EXPECT_EQ(D.Get_Damage_Box(1).Get_Text(), "80");
  std::vector<std::string> Seen;
  // Starting at 80, the clicks give 90, 100 and again 100, the third showing the upper limit.
  for (int32_t I = 0; I < 3; ++I) {
    Click_Arrow(1, 2);
    Seen.push_back(D.Get_Damage_Box(1).Get_Text());
  }
  EXPECT_EQ(Seen, (std::vector<std::string>{"90", "100", "100"}));
  EXPECT_EQ(S.Get_Damage_Percent_Per_Ship(), 100);
  // Nine clicks bring 100 down to 10; the other three show that it stops there.
  for (int32_t I = 0; I < 12; ++I) Click_Arrow(4, 1);
  EXPECT_EQ(D.Get_Damage_Box(4).Get_Text(), "10");
  EXPECT_EQ(S.Get_Damage_Percent_Per_Satellite_Group(), 10);
  // Box 4 belongs to satellite groups, so the planet value must not have moved with it.
  EXPECT_EQ(S.Get_Damage_Percent_Per_Planet(), 100);
  D.Get_Damage_Options().Set_Checked(1, true);
  D.Damage_Option_Toggled();
  EXPECT_TRUE(S.Get_Damage_Until_All_Weapons_Gone());
}

TEST_F(Stratagems_Dialog, LaunchingAndFormationPages) {
  TStratagem& Odd = Add("Odd");
  Odd.Set_Fighter_Group_Size(7);
  TStratagem& Plain = Add("Plain");
  Plain.Set_Fighter_Group_Size(20);
  TDlg_Stratagems& D = Open();
  // Shows the strategy with 20 first, so that the list has a selection to keep when the one with 7
  // follows.
  D.Select_Item(2, 0);
  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Stratagems::Launching_Tab);
  EXPECT_EQ(D.Get_Fighter_Size_List().Get_Selected_Text(), "20");
  EXPECT_EQ(D.Get_Drones_List().Get_Selected_Text(), "3");
  // 7 is not offered: the selection stays on what was shown before
  D.Select_Item(1, 0);
  EXPECT_EQ(D.Get_Fighter_Size_List().Get_Selected_Text(), "20");
  // Merely showing a strategy must not write the list's 20 over its 7.
  EXPECT_EQ(Odd.Get_Fighter_Group_Size(), 7);
  // The sixth entry stands for 10 drones: the row is not the value.
  D.Get_Drones_List().Set_Selected(6);
  D.Drones_Changed();
  EXPECT_EQ(Odd.Get_Drones_Per_Target(), 10);

  Dialog_Test::Click_Column_Row(*Dialog, TDlg_Stratagems::Formation_Tab);
  const bool Before = Odd.Get_Flag(3);
  EXPECT_EQ(D.Get_Break_List().Get_Checked(3), Before);
  D.Get_Break_List().Set_Checked(3, !Before);
  D.Break_Toggled(3);
  EXPECT_EQ(Odd.Get_Flag(3), !Before);
}

}  // namespace
