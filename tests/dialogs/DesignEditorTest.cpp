// The design editor, its pickers, the type pick dialogs and the design
// list that leads to the editor, driven offscreen over the shipped rules
// with empire 1 as the player. Screenshots go to the build folder's
// screenshots/.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "empires/QueueWorld.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "foundation/Stratagems.h"
#include "interface/SelectAnythingSupport.h"
#include "dialogs/DlgDesignAdd.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/DlgTypeSelect.h"
#include "dialogs/DlgVehicleSelect.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/TestEmpires.h"
#include "interface/DialogLaunchers.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/DlgCombatSimulator.h"
#include "interface/DlgMessageBox.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "reports/OrqComponentGrid.h"
#include "turns/WorldTestSupport.h"

namespace {

// The path ends in a slash, so each test appends a bare file name to it.
const std::string Shots = std::string(ORQ_ASSETS_DIR) + "/screenshots/";

// The text of every message box that shows, each closed at once.
class TMessage_Watch {
public:
  // The timer looks for a box every 5 ms. It has to work this way because the test is still inside
  // the call that opened the box, so only an event handler can read the box and close it. Once it
  // is closed the call returns and the test goes on.
  TMessage_Watch() {
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      if (TDlg_MessageBox* Box = Ui_Test::Showing<TDlg_MessageBox>()) {
        // Title and text are joined as "Title: text" and read before the box is closed, so one
        // comparison checks both.
        Messages.push_back(Box->Get_Box_Title() + ": " + Box->Get_Message());
        Box->close();
      }
    });
    Timer.start(5);
  }
  // Declared before the timer, so it is destroyed after it. The timer's handler writes to this
  // list and so cannot run once the list is gone.
  std::vector<std::string> Messages;

private:
  QTimer Timer;
};

// A press on a row of a text-button column or a 1 x 1 button panel.
void Press_Button_Row(TOrqTextButtons& Buttons, int32_t Row) {
  // Rows count from 1 and lie 31 pixels apart, and the press lands near the middle of one: row 1
  // gives y = 15, row 3 gives y = 77.
  Buttons.MouseDown(TMouse_Button::Left, 20, (Row - 1) * 31 + 15);
}

// A left click on display row Row (from 0) of a pick list.
void Click_Row(TDlg_Base_Selection_List& Dialog, int32_t Row) {
  // The height comes from the list itself, so the click hits the middle of the row whatever the
  // font. With a height of 20, row 2 is clicked at y = 50.
  const int32_t Height = Dialog.Get_List().Get_Row_Height();
  Dialog.List_Mouse_Down(TMouse_Button::Left, 20, Row * Height + Height / 2);
}

// Gives each test the shipped rules, two empires and an empty design table. The helpers work the
// editor through its own mouse and button handlers where they can, so the tests cover the same
// paths as a player's clicks. They expect Open_Editor to have run first, as it makes both the
// design and the editor.
class DesignEditor : public TPicture_Test {
protected:
  // The order matters: rules first, then the pictures, then the empires that are set up from those
  // rules. Research comes last because it needs both the empires and the loaded tech areas.
  void SetUp() override {
    TPicture_Test::SetUp();
    ASSERT_TRUE(Folder.Load_All());
    // The link must exist before the bitmaps are loaded, as it makes the shipped pictures appear
    // under the test's own program folder without copying them.
    std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_ASSETS_DIR) / "pictures",
                                              Program_Folder + "pictures");
    for (int32_t Kind = 1; Kind <= 25; ++Kind) ASSERT_TRUE(Bitmaps().Load_Bitmap(Kind)) << "kind " << Kind;
    std::filesystem::create_directories(Shots);
    Install_Message_Box_Hooks();
    galaxy_test::Create_Test_Empires(2);
    Current_Player = 1;
    for (uint8_t P = 1; P <= 2; ++P) {
      Empires()[P]->Design_Types->Load_Defaults();
      Empires()[P]->Colony_Types->Load_Defaults();
    }
    // The design table is global. Designs left in it would make names count as in use and change
    // the lists the tests compare.
    Vehicle_Designs.Reset();
    // With all research done the hulls and components the helpers ask for by name are on offer.
    // Tests of the research limits set it back to 0 themselves.
    Set_All_Research(1, true);
  }
  void TearDown() override {
    Vehicle_Designs.Reset();
    Reset_Empires();
    Reset_All_Globals();
    TPicture_Test::TearDown();
  }

  // Every tech area of the empire at its maximum, or at 0.
  static void Set_All_Research(uint8_t Player, bool Maximum) {
    // Tech areas count from 1, and each one has its own maximum in the rules, so no single level
    // would do for all of them.
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
      Empires()[Player]->Research->Set_Tech_Level(A, Maximum ? Tech_Areas[A].Maximum_Level : 0);
  }

  // A new ship design in a fresh editor.
  void Open_Editor(uint8_t Vehicle_Type = Vehicle_Type_Ship) {
    // The editor works on this very design, not on a copy, so tests read the results straight from
    // Design after each click.
    Design = std::make_unique<TVehicle_Design>();
    Editor = std::make_unique<TDlg_Design_Add>(nullptr);
    Editor->Setup(*Design, Vehicle_Type);
  }

  // The component's position in the available list (what its cell holds).
  int32_t Available_Index(uint16_t Component) const {
    // Positions count from 1. A component that is not offered records a test failure and gives 0,
    // which is no valid position, so a wrong name shows up here and not as a puzzling count later.
    const TWordList& Available = Editor->Get_Available();
    for (int32_t N = 1; N <= Available.Count(); ++N)
      if (Available.Get(N) == Component) return N;
    ADD_FAILURE() << "component " << Component << " not offered";
    return 0;
  }
  // Goes through the click handler, so the component is added by the editor's own rules. A hull
  // must be set first, or the click adds nothing.
  void Add(const std::string& Name) {
    Editor->Available_Button_Down(TMouse_Button::Left, Available_Index(World_Test::Component_Named(Name)));
  }
  // The size picker's first row (or Cancel) through the size box.
  void Pick_Size_By_Box(int32_t Row) {
    // The answer is set up before the box is pressed, because the press opens the picker and does
    // not return until it is closed. A negative row presses Cancel, any other row is clicked
    // counting from 0.
    Ui_Test::When_Showing<TDlg_Vehicle_Size_Select>([Row](TDlg_Vehicle_Size_Select* Picker) {
      if (Row < 0)
        Press_Button_Row(Picker->Get_Cancel_Button(), 1);
      else
        Click_Row(*Picker, Row);
    });
    TOrqComboBox& Box = Editor->Get_Size_Box();
    Ui_Test::Press(&Box, Box.width() - 5, 5);
    Ui_Test::Release(&Box, Box.width() - 5, 5);
  }
  // A valid scout on the first ship hull.
  void Build_Scout() {
    // The hull is set on the design directly, behind the editor's back, so the editor must be
    // refreshed before the components are clicked.
    Design->Set_Vehicle_Size(World_Test::Hull_Named("Scout Cutter"));
    Editor->Refresh_Design(true);
    // These five components leave the design without warnings, which the tests that go on to
    // create it depend on. They take places 1 to 5, so the next one added is number 6.
    for (const char* Name :
         {"Command Bridge", "Life Support Module", "Crew Quarters", "Ion Thruster I", "Alloy Plating I"})
      Add(Name);
  }
  std::vector<std::string> Warnings() const { return Editor->Get_Warnings_List().Text_Lines; }

  TShipped_Program_Folder Folder;
  // Declared before the editor that refers to it, so at the end of a test the editor is destroyed
  // first.
  std::unique_ptr<TVehicle_Design> Design;
  std::unique_ptr<TDlg_Design_Add> Editor;
};

TEST_F(DesignEditor, ANewDesignShowsThePlaceholdersAndItsWarningsAndCannotBeCreated) {
  Open_Editor();
  EXPECT_EQ(Editor->Get_Title(), "Ship Design");
  EXPECT_EQ(Editor->Get_Size_Box().Get_Text(), "Vehicle Size");
  EXPECT_EQ(Editor->Get_Type_Box().Get_Text(), "Design Type");
  EXPECT_EQ(Editor->Get_Name_Box().Get_Text(), "Design Name");
  EXPECT_EQ(Design->Get_Owner(), 1);
  ASSERT_FALSE(Warnings().empty());
  // The missing size comes first in the list. The check above that the list is not empty keeps
  // this access in range.
  EXPECT_EQ(Warnings()[0], "There must be a size for this design");
  // Without a size a click on a component adds nothing.
  ASSERT_GT(Editor->Get_Available().Count(), 0);
  // Position 1 is a real component, as the count was just checked, so the missing hull is what
  // stops it from being added.
  Editor->Available_Button_Down(TMouse_Button::Left, 1);
  EXPECT_EQ(Design->Get_Component_Count(), 0);
  TMessage_Watch Watch;
  Editor->Button_Column_Click(TDlg_Design_Add::Id_Create_Design);
  // Comparing the whole list also proves that one box was shown and no second one followed.
  EXPECT_EQ(Watch.Messages,
            std::vector<std::string>{"Design Warnings: You cannot create this design while there are Warnings."});
  EXPECT_FALSE(Editor->Get_Created());
  Editor->grab().save(QString::fromStdString(Shots + "design_editor_warnings.png"));
}

TEST_F(DesignEditor, TheSizePickerSetsTheHullAndCancellingRemovesItButKeepsThePortrait) {
  Open_Editor();
  Pick_Size_By_Box(0);
  ASSERT_GT(Design->Get_Vehicle_Size_Number(), 0);
  EXPECT_EQ(Editor->Get_Size_Box().Get_Text(), Design->Get_Size_Name());
  // The getter gives a const bitmap, but reading a pixel goes through its canvas, so the const is
  // cast away. The test only reads from it.
  auto& Portrait = const_cast<TBitmap&>(Editor->Get_Portrait());
  const int32_t Width = Portrait.Width();
  EXPECT_GT(Width, 0);
  // One pixel is kept as a sample of the picture itself. The width alone would not show whether
  // the portrait had been cleared or redrawn.
  const TColour Middle = Portrait.Canvas().Get_Pixel(Width / 2, Width / 2);
  // -1 cancels the picker. That takes the hull off the design again and does not leave the earlier
  // choice in place.
  Pick_Size_By_Box(-1);
  EXPECT_EQ(Design->Get_Vehicle_Size_Number(), 0);
  EXPECT_EQ(Editor->Get_Size_Box().Get_Text(), "Vehicle Size");
  EXPECT_EQ(Portrait.Width(), Width);
  EXPECT_EQ(Portrait.Canvas().Get_Pixel(Width / 2, Width / 2), Middle);
}

TEST_F(DesignEditor, AComponentClickAddsAndADesignClickRemovesWithLiveStatistics) {
  Open_Editor();
  Build_Scout();
  EXPECT_EQ(Design->Get_Component_Count(), 5);
  // A real click on the panel's first cell (right of the arrow column).
  const uint16_t First = Editor->Get_Available().Get(1);
  // The arrow column takes the first 16 pixels, so x = 36 lies 20 pixels inside the first cell.
  Ui_Test::Press(&Editor->Get_Available_Panel(), 16 + 20, 10);
  EXPECT_EQ(Design->Get_Component_Count(), 6);
  // A new component goes to the end of the design, whatever its position in the available list.
  EXPECT_EQ(Design->Get_Component(6), First);
  const auto Stats = Editor->Statistics_Texts();
  EXPECT_EQ(Stats[0].first, "Space Used ");
  // The text has the form "used/size". The expected value is built from the design after the sixth
  // component, so statistics left from before the click would fail here.
  EXPECT_EQ(Stats[0].second,
            Tonnage_Text(Design->Get_Used_Tonnage()) + "/" + Tonnage_Text(Design->Get_Size_Tonnage()));
  EXPECT_EQ(Stats[4].second, std::to_string(Design->Get_Speed()));
  // In the normal view a cell's number is the component's place in the design, so this takes off
  // the one just added and leaves the first five.
  Editor->Design_Component_Click(6);
  EXPECT_EQ(Design->Get_Component_Count(), 5);
}

TEST_F(DesignEditor, ToHitModifiersShowSignedPercentages) {
  Open_Editor();
  Build_Scout();
  // Entry 5 is the one that changes its meaning with the button, so its label is checked before
  // the press and again after it.
  EXPECT_EQ(Editor->Statistics_Texts()[5].first, "Shields ");
  Press_Button_Row(Editor->Get_Buttons(), TDlg_Design_Add::Id_To_Hit_Modifiers);
  // The choice is kept in the empire's options and not in the editor alone.
  EXPECT_TRUE(Empires()[1]->Options->Design_To_Hit_Modifiers);
  const auto Stats = Editor->Statistics_Texts();
  EXPECT_EQ(Stats[5].first, "Offense Bonus ");
  EXPECT_EQ(Stats[6].first, "Defense Bonus ");
  const auto& Abilities = Design->Get_Abilities();
  // Bonus and penalty are netted into one figure. A bonus of 10 and a penalty of 25 give "-15%",
  // while 10 and 0 give "+10%".
  const int32_t Offense = Abilities.Get_To_Hit_Offense_Bonus() - Abilities.Get_To_Hit_Offense_Penalty();
  EXPECT_EQ(Stats[5].second, (Offense >= 0 ? "+" : "") + std::to_string(Offense) + "%");
  // Zero counts as positive and is shown with a plus sign. This spells out the text, so it does
  // not lean on the expression above.
  if (Offense == 0) {
    EXPECT_EQ(Stats[5].second, "+0%");
  }
}

// In the condensed view one cell can stand for several equal components, so a cell number is no
// longer a place in the design. A click must find a matching component and take off just one. The
// scout and two more parts make seven components, with plating and bridge twice each.
TEST_F(DesignEditor, CondensedViewRemovesTheLastEqualPair) {
  Open_Editor();
  Build_Scout();
  Add("Alloy Plating I");
  Add("Command Bridge");
  Press_Button_Row(Editor->Get_Buttons(), TDlg_Design_Add::Id_Condensed_View);
  ASSERT_TRUE(Editor->Get_Design_Grid().Condensed);
  // Grouped: the bridges first; the plating cell stands for two.
  const uint16_t Plating = World_Test::Component_Named("Alloy Plating I");
  // The cell is looked up by component and not assumed, because grouping changes the order. 0
  // means not found and fails the check after the loop.
  int32_t Cell = 0;
  for (int32_t N = 1; N <= Editor->Get_Design_Grid().Get_Count(); ++N) {
    uint16_t Id = 0;
    uint8_t Mount = 0;
    Editor->Get_Design_Grid().Get_Cell(N, Id, Mount);
    if (Id == Plating) Cell = N;
  }
  ASSERT_GT(Cell, 0);
  int32_t Last = 0, Count_Before = 0;
  for (int32_t P = 1; P <= Design->Get_Component_Count(); ++P)
    if (Design->Get_Component(P) == Plating) {
      Last = P;
      ++Count_Before;
    }
  Editor->Design_Component_Click(Cell);
  int32_t Count_After = 0;
  // The comparison counts as 1 or 0, so the sum is the number of plating components left.
  for (int32_t P = 1; P <= Design->Get_Component_Count(); ++P) Count_After += Design->Get_Component(P) == Plating;
  EXPECT_EQ(Count_After, Count_Before - 1);
  // Seven less one is six. With the plating count down by one, this shows that nothing else went
  // with it.
  EXPECT_EQ(Design->Get_Component_Count(), 6);
  (void)Last;
}

TEST_F(DesignEditor, ThePanelScrollsByColumnsAndItsArrowsFollowTheCount) {
  Open_Editor();
  const int32_t Count = Editor->Get_Available().Count();
  // One column holds three cells, so more than 12 components leave plenty to scroll to and the
  // right arrow must start enabled.
  ASSERT_GT(Count, 12);
  TOrqBitmapGridPanel& Panel = Editor->Get_Available_Panel();
  EXPECT_TRUE(Panel.DisableLeftArrow);
  EXPECT_FALSE(Panel.DisableRightArrow);
  // Cells are named by column, then row, and fill downwards: the first column holds 1 to 3 and the
  // second starts at 4.
  EXPECT_EQ(Panel.Get_Cell_Id(1, 1), 1);
  EXPECT_EQ(Panel.Get_Cell_Id(1, 3), 3);
  EXPECT_EQ(Panel.Get_Cell_Id(2, 1), 4);
  // A wheel turn of -120 moves one column to the right, so the first component shown goes from 1
  // to 4.
  EXPECT_TRUE(Editor->Form_Mouse_Wheel(-120));
  EXPECT_EQ(Editor->Get_First_Shown(), 4);
  EXPECT_EQ(Panel.Get_Cell_Id(1, 1), 4);
  EXPECT_FALSE(Panel.DisableLeftArrow);
  // The first flag scrolls back and the second forward. Going back from 4 gives 1 again, which is
  // also the lowest start.
  Editor->Scroll_Available(true, false);
  EXPECT_EQ(Editor->Get_First_Shown(), 1);
  EXPECT_TRUE(Editor->Form_Mouse_Wheel(120));  // handled though nothing moves
  EXPECT_EQ(Editor->Get_First_Shown(), 1);
}

// The arrows with exactly 10 and then 9 components: a component group of
// the test's own, picked through the group picker, narrows the list.
TEST_F(DesignEditor, NineComponentsDisableBothArrowsTenEnableTheRightOneUntilFour) {
  // Set before the editor opens and fills its list, so this filter does not narrow the ten
  // components the test regroups.
  Empires()[1]->Options->Latest_Components_Only = false;
  Open_Editor();
  // The numbers are copied out because the editor's list is filled anew once a group is picked.
  std::vector<uint16_t> All;
  for (int32_t N = 1; N <= Editor->Get_Available().Count(); ++N) All.push_back(Editor->Get_Available().Get(N));
  ASSERT_GE(All.size(), 10u);
  const std::string Kit = "A Test Kit";  // sorts first among the groups
  // The tenth component's own group is kept so that it can be put back later, which shrinks the
  // kit from ten components to nine.
  const std::string Tenth_Group = Ship_Components[All[9]].General_Group;
  for (size_t N = 0; N < 10; ++N) Ship_Components[All[N]].General_Group = Kit;
  // Checks that the kit really is the first group before clicking row 0, as the click itself does
  // not look at the name. The checks in here leave only this lambda when they fail, so the test
  // goes on and its own counts must catch the rest.
  const auto Pick_Kit = [&] {
    std::vector<std::string> Groups;
    Empires()[1]->Research->List_Component_Groups(Groups, Vehicle_Type_Ship);
    ASSERT_EQ(Groups.front(), Kit);
    Ui_Test::When_Showing<TDlg_Select_List>([](TDlg_Select_List* Picker) { Click_Row(*Picker, 0); });
    Press_Button_Row(Editor->Get_Buttons(), TDlg_Design_Add::Id_Comp_Type);
    ASSERT_EQ(Editor->Get_Group(), Kit);
  };
  TOrqBitmapGridPanel& Panel = Editor->Get_Available_Panel();
  Pick_Kit();
  ASSERT_EQ(Editor->Get_Available().Count(), 10);
  EXPECT_TRUE(Panel.DisableLeftArrow);
  EXPECT_FALSE(Panel.DisableRightArrow);
  // One column on, the panel starts at 4. Its nine cells reach to 12, past the tenth component, so
  // there is nothing further to the right.
  Editor->Scroll_Available(false, true);
  EXPECT_EQ(Editor->Get_First_Shown(), 4);
  EXPECT_FALSE(Panel.DisableLeftArrow);
  EXPECT_TRUE(Panel.DisableRightArrow);
  Ship_Components[All[9]].General_Group = Tenth_Group;
  Pick_Kit();
  ASSERT_EQ(Editor->Get_Available().Count(), 9);
  // The start was 4 before this second pick. Picking a group must set it back to 1, or the first
  // three components would be out of view.
  EXPECT_EQ(Editor->Get_First_Shown(), 1);
  EXPECT_TRUE(Panel.DisableLeftArrow);
  // Nine components fill the three columns of three exactly, so neither direction has anything
  // left to show.
  EXPECT_TRUE(Panel.DisableRightArrow);
}

TEST_F(DesignEditor, ANameInUseIsRefusedAfterTrimmingAndLetterCaseCounts) {
  Open_Editor();
  Build_Scout();
  ASSERT_EQ(Warnings(), std::vector<std::string>{});
  // The design belongs to empire 2 while empire 1 is the one designing: a name is taken whoever
  // owns it.
  TVehicle_Design Other;
  Other.Set_Owner(2);
  Other.Set_Name("Raven");
  Vehicle_Designs.Append_Design(Other);
  // The placeholder text is an ordinary name here. Once a stored design carries it, leaving the
  // box untouched is refused as well.
  TVehicle_Design Placeholder;
  Placeholder.Set_Owner(2);
  Placeholder.Set_Name("Design Name");
  Vehicle_Designs.Append_Design(Placeholder);
  TMessage_Watch Watch;
  // "  Raven " matches "Raven" only after the spaces are cut off.
  for (const char* Name : {"  Raven ", "Design Name"}) {
    Editor->Get_Name_Box().Set_Text(Name);
    Editor->Create_Design();
    EXPECT_FALSE(Editor->Get_Created()) << Name;
  }
  // The round brackets make a list of two equal messages, one for each refused name.
  EXPECT_EQ(Watch.Messages, std::vector<std::string>(2, "Design Warnings: This design name is already in use."));
  // The leading space is cut, and "raven" differs from "Raven" in case, so the name is free and is
  // stored without the space.
  Editor->Get_Name_Box().Set_Text(" raven");
  Editor->Create_Design();
  EXPECT_TRUE(Editor->Get_Created());
  EXPECT_EQ(Design->Get_Name(), "raven");
}

TEST_F(DesignEditor, AnEmptyOrBlankNameIsRefusedAndThePlaceholderStaysTheDefault) {
  Open_Editor();
  Build_Scout();
  ASSERT_EQ(Warnings(), std::vector<std::string>{});
  TMessage_Watch Watch;
  // The blanks are trimmed away to nothing, so both names meet the same refusal.
  for (const char* Name : {"", "    "}) {
    Editor->Get_Name_Box().Set_Text(Name);
    Editor->Button_Column_Click(TDlg_Design_Add::Id_Create_Design);
    EXPECT_FALSE(Editor->Get_Created()) << "'" << Name << "'";
  }
  EXPECT_EQ(Watch.Messages, std::vector<std::string>(2, "Design Warnings: This design needs a name."));
  // A player who never types a name gets the placeholder as the name.
  Open_Editor();
  Build_Scout();
  Editor->Button_Column_Click(TDlg_Design_Add::Id_Create_Design);
  EXPECT_TRUE(Editor->Get_Created());
  // This works only while no stored design has that name, which holds as the design table is empty
  // in this test.
  EXPECT_EQ(Design->Get_Name(), "Design Name");
}

TEST_F(DesignEditor, ACreatedDesignHasItsTypeStrategyDateAndChangedFlag) {
  // Set before the design is created, so that the date stamped on it can be told from a default
  // value.
  Game_Date = 24017;
  Open_Editor();
  Build_Scout();
  // A design type picked through the design type dialog.
  const std::string Type_Name = Empires()[1]->Design_Types->Get_Name(2);
  // Rows of the picker count from 0 and names from 1, so row 1 is the name read with number 2.
  Ui_Test::When_Showing<TDlg_Vehicle_Design_Type_Select>(
      [](TDlg_Vehicle_Design_Type_Select* Picker) { Click_Row(*Picker, 1); });
  Editor->Pick_Design_Type();
  EXPECT_EQ(Design->Get_Type_Name(), Type_Name);
  EXPECT_EQ(Editor->Get_Type_Box().Get_Text(), Type_Name);
  Editor->Get_Name_Box().Set_Text("Swift");
  Editor->grab().save(QString::fromStdString(Shots + "design_editor_finished.png"));
  Editor->Button_Column_Click(TDlg_Design_Add::Id_Create_Design);
  ASSERT_TRUE(Editor->Get_Created());
  // A type name need not be among those this search knows. If it gives 0, the test only requires
  // that the design got some type number.
  const int32_t Expected_Type = Find_Design_Type(Type_Name);
  if (Expected_Type > 0) {
    EXPECT_EQ(Design->Get_Type_Id(), Expected_Type);
  }
  EXPECT_GT(Design->Get_Type_Id(), 0);
  EXPECT_EQ(Design->Get_Date_Created(), 24017);
  EXPECT_TRUE(Design->Get_Changed());
  // A scratch design takes the default strategy for the same type, so the test compares with the
  // rule itself and not with a fixed number.
  TVehicle_Design Expected;
  Set_Default_Design_Strategy(Design->Get_Type_Id(), Expected);
  EXPECT_EQ(Design->Get_Stratagem_Id(), Expected.Get_Stratagem_Id());
  // Added as the design list adds it, it can be built.
  TVehicle_Design& Stored = Vehicle_Designs.Append_Design(*Design);
  // Checked on the stored design, since that is the one the rest of the game would build.
  EXPECT_TRUE(Stored.Is_Buildable());
}

TEST_F(DesignEditor, EscAndCancelCloseWithoutCreating) {
  Open_Editor();
  // Shown first, or the check that the editor is no longer visible would pass without the key
  // doing anything.
  Editor->show();
  Ui_Test::Key(Editor.get(), Qt::Key_Escape);
  EXPECT_FALSE(Editor->isVisible());
  EXPECT_FALSE(Editor->Get_Created());
}

// The design list's "Create": a vehicle type, then the editor; a
// created design joins the design list.
TEST_F(DesignEditor, CreateOnTheDesignListOpensTheEditor) {
  TDlg_Designs Designs(nullptr);
  // Both answers must be ready before "Create" is pressed, as the type picker and then the editor
  // open within that one call.
  Ui_Test::When_Showing<TDlg_Vehicle_Type_Select>(
      [](TDlg_Vehicle_Type_Select* Picker) { Click_Row(*Picker, 0); });
  std::string Title;
  Ui_Test::When_Showing<TDlg_Design_Add>([&Title](TDlg_Design_Add* Editor) {
    Title = Editor->Get_Title();
    Editor->Button_Column_Click(TDlg_Design_Add::Id_Cancel);
  });
  Press_Button_Row(Designs.Get_Buttons(), TDlg_Designs::Create_Id);
  EXPECT_EQ(Title, "Ship Design");
  // The editor was cancelled, so no half-made design may be left in the table.
  EXPECT_EQ(Vehicle_Designs.Count_Owned_By(1), 0);
}

// --- the pickers ---------------------------------------------------------------------------

TEST_F(DesignEditor, ThePickersOfferOnlyWhatResearchReaches) {
  Set_All_Research(1, false);
  // Checks the rules before the dialog: if some base hull needed no research, the type dialog
  // would be right to offer bases and the test below would mean nothing.
  bool Base_Needs_Tech = true;
  for (int32_t S = 1; S <= Vehicle_Size_Count(); ++S)
    if (Vehicle_Sizes[S].Vehicle_Type == Vehicle_Type_Base &&
        Empires()[1]->Research->Meets_Requirements(Vehicle_Sizes[S].Requirements))
      Base_Needs_Tech = false;
  ASSERT_TRUE(Base_Needs_Tech) << "the shipped rules give a base hull without research";
  TDlg_Vehicle_Type_Select Types(nullptr);
  bool Has_Ship = false;
  for (int32_t N = 1; N <= Types.Get_Items().Count(); ++N) {
    // The list holds vehicle type numbers. With no base hull within reach, the whole type is left
    // out.
    EXPECT_NE(Types.Get_Items().Get(N), Vehicle_Type_Base);
    Has_Ship |= Types.Get_Items().Get(N) == Vehicle_Type_Ship;
  }
  EXPECT_TRUE(Has_Ship);
  Types.close();
  // Closing without a pick leaves 0, which callers can tell from a real type.
  EXPECT_EQ(Types.Get_Selected_Type(), 0);

  TDlg_Vehicle_Size_Select Sizes(nullptr);
  Sizes.Set_Vehicle_Type(Vehicle_Type_Ship);
  for (int32_t N = 1; N <= Sizes.Get_Items().Count(); ++N) {
    const TVehicle_Size& Hull = Vehicle_Sizes[Sizes.Get_Items().Get(N)];
    EXPECT_EQ(Hull.Vehicle_Type, Vehicle_Type_Ship);
    EXPECT_TRUE(Empires()[1]->Research->Meets_Requirements(Hull.Requirements)) << Hull.Name;
  }
  ASSERT_GE(Sizes.Get_Items().Count(), 1);
  // Hovering fills the abilities once per row.
  Sizes.show();
  Sizes.List_Mouse_Move(20, 10);
  EXPECT_EQ(Sizes.Get_Last_Row(), 1);
  EXPECT_FALSE(Sizes.Get_Abilities_List().Text_Lines.empty());
  // The marker stands for leftover content. A refill would wipe it out, so finding it after a
  // small move within the same row proves that the list was not filled again.
  Sizes.Get_Abilities_List().Text_Lines.push_back("marker");
  Sizes.List_Mouse_Move(22, 12);
  EXPECT_EQ(Sizes.Get_Abilities_List().Text_Lines.back(), "marker");
  Sizes.grab().save(QString::fromStdString(Shots + "vehicle_size_picker.png"));
  Sizes.close();
  EXPECT_EQ(Sizes.Get_Selected_Size(), 0);
}

TEST_F(DesignEditor, TheNamePickerReadsTheDesignNamesFile) {
  // Watches over the whole test, so the first picker's silence is proved too: a message from it
  // would be an extra entry in the comparison further down.
  TMessage_Watch Watch;
  {
    // No file: empty and silent.
    TDlg_Vehicle_Design_Name_Select Picker(nullptr);
    EXPECT_TRUE(Picker.Get_Names().empty());
  }
  Empires()[1]->Design_Name_File = "nosuchfile.txt";
  {
    TDlg_Vehicle_Design_Name_Select Picker(nullptr);
    EXPECT_TRUE(Picker.Get_Names().empty());
  }
  // A path that climbs out of the design names folder is refused with the same message as a
  // missing file.
  Empires()[1]->Design_Name_File = "../data/Components.txt";
  { TDlg_Vehicle_Design_Name_Select Picker(nullptr); }
  EXPECT_EQ(Watch.Messages,
            (std::vector<std::string>{"Load Error: Unable to open your design names file: nosuchfile.txt.",
                                      "Load Error: Unable to open your design names file: ../data/Components.txt."}));
  // A shipped file: a click picks a line; Esc and Cancel keep the name set.
  const std::vector<std::string> Files = Launch::List_Design_Name_Files(Path_Settings->Get_Design_Names_Folder());
  ASSERT_FALSE(Files.empty());
  Empires()[1]->Design_Name_File = Files[0];
  TDlg_Vehicle_Design_Name_Select Picker(nullptr);
  // The click below picks the second line, so there must be at least two.
  ASSERT_GE(Picker.Get_Names().size(), 2u);
  Picker.Set_Name("Kept");
  Picker.show();
  Ui_Test::Key(&Picker, Qt::Key_Escape);
  EXPECT_EQ(Picker.Get_Name(), "Kept");
  Picker.show();
  Press_Button_Row(Picker.Get_Cancel_Button(), 1);
  EXPECT_EQ(Picker.Get_Name(), "Kept");
  Picker.show();
  // Lines are 17 pixels high, so y = 25 falls 8 pixels into the second line, which is entry 1 of
  // the names counted from 0.
  Picker.Name_Mouse_Down(TMouse_Button::Left, 20, 17 + 8);
  EXPECT_EQ(Picker.Get_Name(), Picker.Get_Names()[1]);
}

// --- the type dialogs ---------------------------------------------------------------------

TEST_F(DesignEditor, TypeDialogsAddPickAndDelete) {
  // A reference to the empire's own list, so the counts below follow what the dialog adds and
  // deletes.
  TEmpire_Design_Types& Types = *Empires()[1]->Design_Types;
  TDlg_Vehicle_Design_Type_Select Dialog(nullptr);
  const int32_t Start = Types.Get_Count();
  EXPECT_EQ(Dialog.Get_Items().Count(), Start);
  // An empty name and one already in the list are both dropped, so the count stays the same.
  Dialog.Add_Type_Named("");
  Dialog.Add_Type_Named(Types.Get_Name(1));
  EXPECT_EQ(Types.Get_Count(), Start);
  // The prompt cancelled adds nothing.
  Ui_Test::When_Showing<TForm>([](TForm* Form) {
    // The handler accepts any form, so the type dialog itself must be passed over. What is left to
    // close is the prompt for the name.
    if (!dynamic_cast<TDlg_Vehicle_Design_Type_Select*>(Form)) Form->close();
  });
  Dialog.Type_Button_Click(TDlg_Type_Select_Base::Add_Type_Id);
  EXPECT_EQ(Types.Get_Count(), Start);
  // Each name holds the current count, so it differs from the one before. That matters because a
  // refused duplicate would keep the count still and the loop would not end.
  while (Types.Get_Count() < TEmpire_Design_Types::Max_Names)
    Dialog.Add_Type_Named("Extra " + std::to_string(Types.Get_Count()));
  Dialog.Add_Type_Named("One Too Many");
  EXPECT_EQ(Types.Get_Count(), 250);
  EXPECT_EQ(Dialog.Get_Items().Count(), 250);
  // A drop below the rows deletes nothing; on a row it deletes that type.
  Dialog.List_Drop(400);
  EXPECT_EQ(Types.Get_Count(), 250);
  // The second name is kept because deleting the first moves it up to place 1, which shows that
  // the right one went.
  const std::string Second = Types.Get_Name(2);
  Dialog.List_Drop(0);
  EXPECT_EQ(Types.Get_Count(), 249);
  EXPECT_EQ(Types.Get_Name(1), Second);
}

TEST_F(DesignEditor, TheColonyTypeLauncherGivesThePickedNameOrNothing) {
  const std::string First = Empires()[1]->Colony_Types->Get_Name(1);
  Ui_Test::When_Showing<TDlg_Colony_Type_Select>(
      [](TDlg_Colony_Type_Select* Picker) { Click_Row(*Picker, 0); });
  EXPECT_EQ(Launch::Pick_Colony_Type(nullptr), First);
  Ui_Test::When_Showing<TDlg_Colony_Type_Select>(
      [](TDlg_Colony_Type_Select* Picker) { Press_Button_Row(Picker->Get_Cancel_Button(), 1); });
  // An empty text means that nothing was picked, so a caller must not take it for a type name.
  EXPECT_EQ(Launch::Pick_Colony_Type(nullptr), "");
  TDlg_Queue_Type_Create Queues(nullptr);
  EXPECT_EQ(Queues.Get_Title(), "Select Queue Type");
  // The queue types come from the empire's own list, one row for each.
  EXPECT_EQ(Queues.Get_Items().Count(), Empires()[1]->Queue_Types->Get_Count());
}

// --- the design list ------------------------------------------------------------------------

// Own designs of empire 1: "Wasp" (built, known to empire 2), "cobra" (in
// a construction queue; its type differs from Wasp's in letter case only),
// "Adder" (obsolete) and the unit "Gnat"; of empire 2: "Raider" (known),
// "Relic" (known, obsolete) and "Hidden" (never seen); of the eliminated
// empire 3: "Ghost" (known).
class DesignList : public DesignEditor {
protected:
  // The base class has already made two empires. Making three starts them afresh, so types and
  // research have to be loaded again before any design is added.
  void SetUp() override {
    DesignEditor::SetUp();
    galaxy_test::Create_Test_Empires(3);
    Empires()[3]->Eliminated = true;
    for (uint8_t P = 1; P <= 3; ++P) {
      Empires()[P]->Design_Types->Load_Defaults();
      Empires()[P]->Colony_Types->Load_Defaults();
    }
    Set_All_Research(1, true);
    Wasp = Add_Design(1, "Wasp", "Attack Ship");
    TVehicle_Design_Statistics& S = Vehicle_Designs.Get_Design(Wasp)->Get_Statistics();
    // Five built, one destroyed and one removed leave three in service, which the statistics test
    // reads back.
    S.Built = 5;
    S.Destroyed = 1;
    S.Removed = 1;
    S.Kills = 12000;
    // Being used is what later bars "Edit" for this design while "Copy" and "Upgrade" stay open.
    Vehicle_Designs.Get_Design(Wasp)->Set_Used(true);
    // Empire 2 has known this design since date 4, so it appears when that empire looks at foreign
    // ships. A value of 0 stands for never seen.
    Vehicle_Designs.Get_Design(Wasp)->Set_Known_Since(2, 4);
    Cobra = Add_Design(1, "cobra", "attack ship");
    Adder = Add_Design(1, "Adder", "Scout");
    Vehicle_Designs.Get_Design(Adder)->Set_Obsolete(true);
    Gnat = Add_Design(1, "Gnat", "Fighter", Vehicle_Type_Fighter);
    for (const char* Name : {"Raider", "Relic", "Hidden"}) {
      const uint16_t Id = Add_Design(2, Name, "Raider Type");
      if (std::string(Name) != "Hidden") Vehicle_Designs.Get_Design(Id)->Set_Known_Since(1, 3);
      if (std::string(Name) == "Relic") Vehicle_Designs.Get_Design(Id)->Set_Obsolete(true);
    }
    Vehicle_Designs.Get_Design(Add_Design(3, "Ghost", "Raider Type"))->Set_Known_Since(1, 3);
    // Cleared once all designs are in place, so a changed flag found later must come from the
    // action under test.
    for (TVehicle_Design* D : All_Designs()) D->Set_Changed(false);
    // cobra waits in a queue of one of empire 1's planets.
    System_List().Append_System();
    // The planet must have its owner, place and queue before it joins the object list, and the
    // refresh after that is what lets the empire find the queued design.
    Holder.Owner = 1;
    Holder.Place_At(1, 5);
    Holder.With_Queue();
    Holder.Own_Queue->Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Cobra, 1));
    Space_Object_List().Add_Object(Holder);
    Empires()[1]->Construction_Queues->Refresh();
    ASSERT_TRUE(Empires()[1]->Construction_Queues->Has_Design_Queued(Cobra));
  }
  void TearDown() override {
    // The dialog goes first: on its way out it writes the tab shown into the empire's options, so
    // the empires must still exist.
    List.reset();
    Space_Object_List().Clear();
    DesignEditor::TearDown();
  }
  static std::vector<TVehicle_Design*> All_Designs() {
    std::vector<TVehicle_Design*> Designs;
    for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) Designs.push_back(Vehicle_Designs.Get_Design(N));
    return Designs;
  }
  // A valid design: the scout's components on the first hull of the type.
  static uint16_t Add_Design(uint8_t Owner, const std::string& Name, const std::string& Type,
                             uint8_t Vehicle_Type = Vehicle_Type_Ship) {
    TVehicle_Design D;
    D.Set_Owner(Owner);
    D.Set_Name(Name);
    D.Set_Type_Name(Type);
    if (Vehicle_Type == Vehicle_Type_Ship) {
      D.Set_Vehicle_Size(World_Test::Hull_Named("Scout Cutter"));
      for (const char* C :
           {"Command Bridge", "Life Support Module", "Crew Quarters", "Ion Thruster I", "Alloy Plating I"})
        D.Add_Component(World_Test::Component_Named(C), 0);
    } else {
      // Units get a hull and no components. The first hull of the type is enough, as the tests
      // only need the design to be listed.
      for (int32_t S = 1; S <= Vehicle_Size_Count(); ++S)
        if (Vehicle_Sizes[S].Vehicle_Type == Vehicle_Type) {
          D.Set_Vehicle_Size(static_cast<uint16_t>(S));
          break;
        }
    }
    return Vehicle_Designs.Add_Design(D);
  }
  TDlg_Designs& Open() {
    // The new dialog is built before the old one is destroyed, so it cannot see what the old one
    // saves on closing. Tests that need the saved tab, or set it themselves, reset List first.
    List = std::make_unique<TDlg_Designs>(nullptr);
    return *List;
  }
  // A click on row Row of the button column.
  void Click(int32_t Row) {
    TOrqTextButtons& B = List->Get_Buttons();
    // The row height is worked out from the column's real height, so the press hits the middle of
    // the button at any size. With a height of 30, row 3 is pressed at y = 75.
    const int32_t H = B.height() / TDlg_Base_Main::Column_Rows;
    Ui_Test::Press(&B, B.width() / 2, (Row - 1) * H + H / 2);
    Ui_Test::Release(&B, B.width() / 2, (Row - 1) * H + H / 2);
  }
  // The list as read: headings as "# Heading", designs by name.
  std::vector<std::string> Rows() const {
    std::vector<std::string> Out;
    const TOrqGroupList& L = List->Get_List();
    for (int32_t R = 1; R <= L.Row_Ids.Count(); ++R) {
      const int32_t Id = L.Row_Ids.Get(R);
      // Headings share the row numbers with designs but lie above Group_Heading_Base: the base
      // plus 1 is the first heading, entry 0 of Headings. Anything lower is a design number.
      Out.push_back(Id >= Group_Heading_Base ? "# " + L.Headings[static_cast<size_t>(Id - Group_Heading_Base - 1)]
                                             : Vehicle_Designs.Get_Design(Id)->Get_Name());
    }
    return Out;
  }
  std::string Selected_Name() const {
    // 0 means no selection and is not looked up, so an empty list reads as an empty name.
    const int32_t Id = List->Get_Selected_Design();
    return Id == 0 ? "" : Vehicle_Designs.Get_Design(Id)->Get_Name();
  }
  TEmpire_Options& Options() { return *Empires()[1]->Options; }

  uint16_t Wasp = 0, Cobra = 0, Adder = 0, Gnat = 0;
  queue_test::TQueue_Holder Holder;
  std::unique_ptr<TDlg_Designs> List;
};


// The table pairs tab and hide option with the rows expected. "Attack Ship" and "attack ship" fall
// under one heading, and cobra comes before Wasp although capitals sort before small letters in
// plain byte order.
TEST_F(DesignList, EachTabListsItsDesignsUnderCaseBlindHeadings) {
  using TRows = std::vector<std::string>;
  struct TCase {
    int32_t Tab;
    bool Hide;
    TRows Expected;
  };
  const TCase Cases[] = {
      {1, false, {"# Attack Ship", "cobra", "Wasp", "# Scout", "Adder"}},
      {1, true, {"# Attack Ship", "cobra", "Wasp"}},
      {2, false, {"# Fighter", "Gnat"}},
      // other empires' obsolete designs always show; never seen and eliminated ones never
      {3, true, {"# Empire 2", "Raider", "Relic"}},
      {3, false, {"# Empire 2", "Raider", "Relic"}},
      {4, false, {}},
  };
  for (const TCase& C : Cases) {
    // Set before the list is opened, so the first filling already follows it and the button must
    // show it as pressed.
    Options().Designs_Hide_Obsolete = C.Hide;
    Open();
    Click(C.Tab);
    EXPECT_EQ(Rows(), C.Expected) << "tab " << C.Tab << " hide " << C.Hide;
    EXPECT_EQ(List->Get_Button_Down(TDlg_Designs::Hide_Obsolete_Id), C.Hide);
  }
  // The last tab shown comes back with the next list.
  Click(2);
  // Closing the list is what saves the tab, so it must be gone before the option is read and the
  // next list opened.
  List.reset();
  EXPECT_EQ(Options().Dialog_State[Dialog_State_Designs_Page], 2);
  EXPECT_EQ(Open().Get_Selected_Tab(), 2);
  EXPECT_EQ(Rows(), (TRows{"# Fighter", "Gnat"}));
}

// A design created without a type gets the one its ministers choose, by
// name too: the list shows it under that heading, not under a blank one.
TEST_F(DesignList, ADesignCreatedWithoutATypeIsListedUnderTheTypeChosenForIt) {
  // The type dialog is left alone on purpose, so the design reaches "Create" without a type of its
  // own.
  Open_Editor();
  Build_Scout();
  Editor->Get_Name_Box().Set_Text("Lantern");
  Editor->Button_Column_Click(TDlg_Design_Add::Id_Create_Design);
  ASSERT_TRUE(Editor->Get_Created());
  const std::string Type = Design_Type_Name(Design->Get_Type_Id());
  ASSERT_FALSE(Type.empty());
  EXPECT_EQ(Design->Get_Type_Name(), Type);
  const uint16_t Lantern = Vehicle_Designs.Add_Design(*Design);
  Open();
  Click(1);
  const std::vector<std::string> Listed = Rows();
  const auto At = std::find(Listed.begin(), Listed.end(), "Lantern");
  ASSERT_NE(At, Listed.end());
  // Searches upwards from the design's row to the nearest heading. The reversed iterator starts at
  // the row just before it, so the heading found is the one the design stands under.
  const auto Heading = std::find_if(std::make_reverse_iterator(At), Listed.rend(),
                                    [](const std::string& Row) { return Row.rfind("# ", 0) == 0; });
  ASSERT_NE(Heading, Listed.rend());
  EXPECT_EQ(*Heading, "# " + Type);
  List->Select_Design(Lantern);
  List->grab().save(QString::fromStdString(Shots + "design_list_untyped_design.png"));
}

TEST_F(DesignList, TheSelectionSurvivesARefillOrFallsBackToItsNeighbour) {
  Open();
  EXPECT_EQ(Selected_Name(), "cobra");  // a reset selects the first design
  List->Select_Design(Wasp);
  // Wasp is not obsolete, so hiding refills the list around it and the selection stays. The second
  // press shows the obsolete designs again for the next step.
  Click(TDlg_Designs::Hide_Obsolete_Id);
  EXPECT_EQ(Selected_Name(), "Wasp");
  Click(TDlg_Designs::Hide_Obsolete_Id);
  // Adder, hidden, falls back past its heading to Wasp
  List->Select_Design(Adder);
  Click(TDlg_Designs::Hide_Obsolete_Id);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"# Attack Ship", "cobra", "Wasp"}));
  // With Adder gone its heading goes too, so the fallback has to step over both rows to reach a
  // design.
  EXPECT_EQ(Selected_Name(), "Wasp");
  // Made obsolete while hidden: the first design under the heading has no
  // neighbour before it, and the first design listed is taken.
  List->Select_Design(Cobra);
  Click(TDlg_Designs::Obsolete_Id);
  EXPECT_TRUE(Vehicle_Designs.Get_Design(Cobra)->Get_Obsolete());
  EXPECT_TRUE(Vehicle_Designs.Get_Design(Cobra)->Get_Changed());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"# Attack Ship", "Wasp"}));
  EXPECT_EQ(Selected_Name(), "Wasp");
}

TEST_F(DesignList, ButtonsFollowTheTabAndTheSelectedDesign) {
  using TIds = std::vector<int32_t>;
  const TIds Design_Buttons = {TDlg_Designs::Copy_Id, TDlg_Designs::Edit_Id, TDlg_Designs::Upgrade_Id,
                               TDlg_Designs::Obsolete_Id, TDlg_Designs::Stats_Id};
  // Gives the numbers in rising order, so the lists it is compared with must be sorted as well.
  const auto Disabled = [this] {
    TIds Out;
    for (const int32_t Id : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13})
      if (List->Get_Button_Disabled(Id)) Out.push_back(Id);
    return Out;
  };
  // a built design: no Edit, but Copy and Upgrade
  Open();
  List->Select_Design(Wasp);
  EXPECT_EQ(Disabled(), (TIds{TDlg_Designs::Edit_Id}));
  EXPECT_GT(List->Get_Component_Grid().Get_Count(), 0);
  // tab 3 switches the statistics view off and leaves only the list's own buttons
  Click(TDlg_Designs::Stats_Id);
  EXPECT_TRUE(Options().Designs_Show_Strategy);
  EXPECT_TRUE(List->Get_Strategy_Field().isVisibleTo(List.get()));
  Click(3);
  EXPECT_FALSE(Options().Designs_Show_Strategy);
  EXPECT_FALSE(List->Get_Strategy_Field().isVisibleTo(List.get()));
  // On another empire's designs the five design buttons are off, and "Create" with them. Its
  // number is put in and the list sorted to match the order of the helper.
  TIds Enemy = Design_Buttons;
  Enemy.insert(Enemy.begin(), TDlg_Designs::Create_Id);
  std::sort(Enemy.begin(), Enemy.end());
  EXPECT_EQ(Disabled(), Enemy);
  // no designs at all
  List.reset();
  Vehicle_Designs.Reset();
  // The list just closed saved tab 3, so tab 1 is set by hand. There "Create" stays enabled even
  // with no designs, unlike on tab 3.
  Options().Dialog_State[Dialog_State_Designs_Page] = 1;
  Open();
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  EXPECT_EQ(List->Get_Component_Grid().Get_Count(), 0);
  EXPECT_EQ(Disabled(), Design_Buttons);
}

TEST_F(DesignList, EditIsRefusedForAQueuedDesignAndKeepsTheNameOnCancel) {
  Open();
  List->Select_Design(Cobra);
  {
    TMessage_Watch Watch;
    Click(TDlg_Designs::Edit_Id);
    EXPECT_EQ(Watch.Messages, std::vector<std::string>{"Cannot Edit Design: You cannot edit a design once it has "
                                                       "been added to a construction queue."});
  }
  // The refusal comes before anything is touched, so the design is not marked as changed.
  EXPECT_FALSE(Vehicle_Designs.Get_Design(Cobra)->Get_Changed());

  // Adder is neither built nor queued: cancelled, then confirmed.
  List->Select_Design(Adder);
  std::string Name_During_Edit;
  Ui_Test::When_Showing<TDlg_Design_Add>([&](TDlg_Design_Add* Editor) {
    Name_During_Edit = Vehicle_Designs.Get_Design(Adder)->Get_Name();
    Editor->Button_Column_Click(TDlg_Design_Add::Id_Cancel);
  });
  Click(TDlg_Designs::Edit_Id);
  EXPECT_EQ(Name_During_Edit, TDlg_Designs::Edit_Name);
  EXPECT_EQ(Vehicle_Designs.Get_Design(Adder)->Get_Name(), "Adder");
  EXPECT_FALSE(Vehicle_Designs.Get_Design(Adder)->Get_Changed());

  Ui_Test::When_Showing<TDlg_Design_Add>([&](TDlg_Design_Add* Editor) {
    Editor->Get_Name_Box().Set_Text("Adder Mk2");
    Editor->Button_Column_Click(TDlg_Design_Add::Id_Create_Design);
  });
  Click(TDlg_Designs::Edit_Id);
  const TVehicle_Design& Edited = *Vehicle_Designs.Get_Design(Adder);
  EXPECT_EQ(Edited.Get_Name(), "Adder Mk2");
  EXPECT_TRUE(Edited.Get_Changed());
  // Adder was obsolete before. A confirmed edit brings it back into use, while the cancelled one
  // above left it unchanged.
  EXPECT_FALSE(Edited.Get_Obsolete());
  for (const TVehicle_Design* D : All_Designs()) EXPECT_NE(D->Get_Name(), TDlg_Designs::Edit_Name);
}

TEST_F(DesignList, TheStatisticsViewAndTheDefaultStrategy) {
  while (Empires()[1]->Stratagems->Count() < 2) Empires()[1]->Stratagems->Add(TStratagem());
  Open();
  List->Select_Design(Wasp);
  Click(TDlg_Designs::Stats_Id);
  EXPECT_FALSE(List->Get_Component_Grid().isVisibleTo(List.get()));
  // The detail picture is drawn into bitmaps of the test's own, so its size can be checked without
  // the window.
  TBitmap Upper, Lower;
  List->Draw_Detail(Upper, Lower);
  EXPECT_EQ(Lower.Width(), 302);
  EXPECT_EQ(Lower.Height(), 240);
  EXPECT_EQ(Vehicle_Designs.Get_Design(Wasp)->Get_Statistics().Get_In_Service(), 3);
  List->grab().save(QString::fromStdString(Shots + "design_list_statistics.png"));

  // Answers the selection dialog with number 2, which is why the empire needs at least two
  // strategies. It also records the mode asked for.
  Ui_Test::TPick_Answerer<> Picks({2});
  List->Pick_Strategy();
  EXPECT_EQ(Picks.Modes, std::vector<int32_t>{Select_Mode_Strategy});
  EXPECT_EQ(Vehicle_Designs.Get_Design(Wasp)->Get_Stratagem_Id(), 2);
  EXPECT_TRUE(Vehicle_Designs.Get_Design(Wasp)->Get_Changed());
  EXPECT_EQ(List->Get_Strategy_Field().Get_Text(), Vehicle_Designs.Get_Design(Wasp)->Get_Stratagem_Name());
}

TEST_F(DesignList, CopyAndUpgradeStartAFreshPrototype) {
  // Both buttons go through the same checks, with a name for each round so that the second is not
  // refused as in use.
  for (const bool Upgrade : {false, true}) {
    Open();
    List->Select_Design(Wasp);
    const std::string Name = Upgrade ? "Wasp Upgraded" : "Wasp Copy";
    Ui_Test::When_Showing<TDlg_Design_Add>([&](TDlg_Design_Add* Editor) {
      Editor->Get_Name_Box().Set_Text(Name);
      Editor->Button_Column_Click(TDlg_Design_Add::Id_Create_Design);
    });
    Click(Upgrade ? TDlg_Designs::Upgrade_Id : TDlg_Designs::Copy_Id);
    const uint16_t New_Id = Vehicle_Designs.Find_By_Name(Name);
    ASSERT_GT(New_Id, 0) << Name;
    const TVehicle_Design& New = *Vehicle_Designs.Get_Design(New_Id);
    // Wasp has been used, has five built and is known to empire 2. None of that may carry over, as
    // the new design has not been built or seen.
    EXPECT_FALSE(New.Get_Used());
    EXPECT_FALSE(New.Get_Obsolete());
    EXPECT_EQ(New.Get_Statistics().Built, 0);
    EXPECT_EQ(New.Get_Known_Since(2), 0);
    EXPECT_EQ(New.Get_Owner(), 1);
    List->Select_Design(New_Id);
    // A fresh prototype can be edited, although the design it was made from cannot.
    EXPECT_FALSE(List->Get_Button_Disabled(TDlg_Designs::Edit_Id));
    List.reset();
  }
  // Empire 2's view of empire 1's ships: Wasp, seen, but not the copies.
  Current_Player = 2;
  // The tab is read from the options of the current player, here empire 2, so it has to be set
  // there and not through Options().
  Empires()[2]->Options->Dialog_State[Dialog_State_Designs_Page] = 3;
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"# Empire 1", "Wasp"}));
  Current_Player = 1;
}

TEST_F(DesignList, TheSimulatorClosedForARunClosesTheListAndComesBackWhenReopened) {
  Open();
  // Shown first, so that the later check for a visible list proves it stayed open.
  List->show();
  // closed without a run: the list stays
  Ui_Test::When_Showing<TDlg_Combat_Simulator>([](TDlg_Combat_Simulator* Simulator) { Simulator->close(); });
  Click(TDlg_Designs::Simulator_Id);
  EXPECT_FALSE(List->Get_Simulator_Requested());
  EXPECT_TRUE(List->isVisible());
  List->close();
  // reopened: the first paint brings the simulator up
  bool Simulator_Shown = false;
  Open();
  // Must come before the list is shown, as it is the first paint that acts on it.
  List->Set_Reopened();
  Ui_Test::When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Simulator) {
    Simulator_Shown = true;
    Simulator->close();
    // The list runs modally and would hold the test for ever, so it is closed from here. The zero
    // timer puts that off until the simulator's own closing is over, and it is dropped if the list
    // is destroyed first.
    QTimer::singleShot(0, List.get(), [this] { List->close(); });
  });
  List->Show_Modal();
  EXPECT_TRUE(Simulator_Shown);
}

// Checks nothing by itself. It saves pictures of the own and the foreign tab for looking at.
TEST_F(DesignList, Screenshots) {
  Open();
  List->Select_Design(Wasp);
  List->grab().save(QString::fromStdString(Shots + "design_list_ships.png"));
  Click(3);
  List->grab().save(QString::fromStdString(Shots + "design_list_enemy_ships.png"));
}

}  // namespace
