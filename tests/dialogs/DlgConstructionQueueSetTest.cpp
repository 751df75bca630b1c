// The construction queue editor over the movement world's colony and
// designs, opened through the "Build Queue" launcher of the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgConstructionQueueSet.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireOptions.h"
#include "empires/FacilityStorageList.h"
#include "empires/QueueWorld.h"
#include "foundation/Facilities.h"
#include "foundation/DataFileLoader.h"
#include "foundation/GameOptions.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "interface/DialogLaunchers.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

namespace {

using main_window_test::Shots;
using namespace ship_test;

// The world's SetUp supplies the main window, the empire and its designs; this fixture adds ways
// to fill a queue directly and to open the editor over it. Tests change the queue or the options
// first, drive the dialog through its click methods, then read the queue back.
class Queue_Editor : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    // This has to follow the base SetUp, because Options() dereferences empire 1. The reordering
    // test switches it off again for itself.
    Options().Confirm_Delete_First_Queue_Item = true;
  }
  // Hands out the live options of empire 1, not a copy, so what a test writes here is what the
  // next editor opened starts from.
  static TEmpire_Options& Options() { return *Empires()[1]->Options; }
  // Three items told apart by their counts 1, 2, 3.
  static void Fill_Three(TConstruction_Queue& Queue, uint16_t Design) {
    // The three items share one design, so the quantity is the only thing that tells them apart:
    // counts of {3, 1, 2} mean that the item added last now stands first.
    for (uint16_t N = 1; N <= 3; ++N) Queue.Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Design, N));
  }
  // Queue positions run from 1 to Get_Count() inclusive, while the returned vector starts at 0.
  static std::vector<uint16_t> Counts(const TConstruction_Queue& Queue) {
    std::vector<uint16_t> Out;
    for (int32_t P = 1; P <= Queue.Get_Count(); ++P) Out.push_back(Queue.Get_Item(P)->Quantity);
    return Out;
  }
  // The dialog is built but not shown, and the caller owns it. Set_Queue_Object has to come before
  // any click, since it tells the editor by id whose queue to edit.
  std::unique_ptr<TDlg_Construction_Queue_Set> Open(TSpace_Object& Object) {
    auto Dialog = std::make_unique<TDlg_Construction_Queue_Set>(Main);
    Dialog->Set_Queue_Object(Object.Id);
    return Dialog;
  }
  static int32_t First_Item_Row(const TDlg_Construction_Queue_Set& Dialog) {
    for (int32_t R = 1; R <= Dialog.Get_Row_Ids().Count(); ++R)
      if (Dialog.Get_Row_Ids().Get(R) < TDlg_Construction_Queue_Set::Heading_Base) return R - 1;
    return -1;
  }
};

// The checks sit in a handler registered before the launch, because the result is read as soon as
// Show_Queue_Set returns. The handler therefore also closes the dialog itself.
TEST_F(Queue_Editor, TheBuildQueueLauncherOpensTheEditorOverTheColonysQueue) {
  TPlanet& Colony = Own_Colony(44);
  // Without this flag the test would pass even if no editor appeared and the expectations in the
  // handler never ran.
  bool Shown = false;
  Ui_Test::When_Showing<TDlg_Construction_Queue_Set>([&](TDlg_Construction_Queue_Set* Dialog) {
    Shown = true;
    EXPECT_EQ(Dialog->Get_Title(), "Set Construction Queue");
    EXPECT_EQ(Dialog->Shown_Queue(), Colony.Get_Construction_Queue());
    Dialog->repaint();
    EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Shots + "queue_editor.png"), "PNG"));
    Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  Launch::Show_Queue_Set(Main, &Colony);
  EXPECT_TRUE(Shown);
}

TEST_F(Queue_Editor, AColonyWithoutAYardStartsOnTheFirstTabItCanBuild) {
  TPlanet& Colony = Own_Colony(44);
  ASSERT_FALSE(Colony.Can_Queue_Ships());
  // Covers the three ways a remembered page can fare: 2, 3 and 4 are usable and kept, 1 is a real
  // tab but disabled without a yard, and 0 and 9 lie outside the tabs.
  for (const int32_t Remembered : {1, 2, 3, 4, 0, 9}) {
    // Written before Open, and again in each pass, because the editor picks its tab from this
    // option and also stores the tab it shows there.
    Options().Dialog_State[Dialog_State_Queue_Editor_Page] = Remembered;
    auto Dialog = Open(Colony);
    EXPECT_TRUE(Dialog->Get_Button_Disabled(1));
    // For example 4 stays 4, while 1 and 9 both become 2, the lowest tab this colony can use.
    const int32_t Expected = Remembered >= 2 && Remembered <= 4 ? Remembered : 2;
    EXPECT_EQ(Dialog->Get_Tab(), Expected) << Remembered;
    EXPECT_EQ(Dialog->Get_Selected_Tab(), Expected);
  }
  // the tab shown last is remembered
  {
    // The inner block destroys the dialog before the option is read, so the check holds whether
    // the tab is stored on the click or when the dialog goes.
    auto Dialog = Open(Colony);
    Dialog->Get_Buttons().OnButtonClicked(3);
  }
  EXPECT_EQ(Options().Dialog_State[Dialog_State_Queue_Editor_Page], 3);
}

// Apply_Order is static, so the permutations are tried on the bare queue first; the second half
// then reaches the same result through the order dialog.
TEST_F(Queue_Editor, ReorderingAppliesThePermutationBySwapsAndClearsProgressWhenTheFirstMoves) {
  TPlanet& Colony = Own_Colony(44);
  TConstruction_Queue& Queue = *Colony.Get_Construction_Queue();
  // entry i names the old position of the item wanted at i
  const std::vector<std::vector<int32_t>> Orders = {{3, 1, 2}, {2, 3, 1}, {3, 2, 1}, {1, 3, 2}, {2, 1, 3}, {1, 2, 3}};
  for (const auto& Order : Orders) {
    // Emptied in every pass, since Fill_Three appends and the previous order's items would
    // otherwise remain in front.
    Queue.Clear();
    Fill_Three(Queue, Frigate_Design);
    TDlg_Construction_Queue_Set::Apply_Order(Queue, Order);
    // Item N carries the count N, so the expected counts equal the order itself: {2, 3, 1} brings
    // the old second item, with count 2, to the front.
    EXPECT_EQ(Counts(Queue), std::vector<uint16_t>(Order.begin(), Order.end()));
  }
  // through the dialog: [A, B, C] into [C, A, B], the progress goes
  Queue.Clear();
  Fill_Three(Queue, Frigate_Design);
  Queue.Fill_Progress();
  // Guards the last check of the test: a progress of 0 proves nothing unless there was some before
  // the reorder.
  ASSERT_GT(Queue.Get_Progress_Total(), 0);
  Options().Confirm_Delete_First_Queue_Item = false;
  auto Dialog = Open(Colony);
  // Registered before the click on button 13 that opens the list. Titles counts from 0, so
  // Titles[1] is the second item, while Set_Selected counts from 1, so 3 picks the last one.
  Ui_Test::When_Showing<TDlg_Base_Order_List>([](TDlg_Base_Order_List* Order) {
    EXPECT_EQ(Order->Get_Title(), "Construction Queue Order");
    EXPECT_EQ(Order->Get_Option_List()->Titles[1], "Frigate x 2");
    Order->Get_Option_List()->Set_Selected(3);
    Order->Button_Click(TDlg_Base_Order_List::Top_Id);
    Order->Button_Click(TDlg_Base_Order_List::Ok_Id);
  });
  Dialog->Get_Buttons().OnButtonClicked(13);
  // Moving the third item to the top pushes the other two down one place, and since another item
  // is now first, the progress made on the old first one is dropped.
  EXPECT_EQ(Counts(Queue), (std::vector<uint16_t>{3, 1, 2}));
  EXPECT_EQ(Queue.Get_Progress_Total(), 0);
}

TEST_F(Queue_Editor, WithMessageBoxesOffTheConfirmationsAnswerNoAndNothingGoes) {
  TPlanet& Colony = Own_Colony(44);
  TConstruction_Queue& Queue = *Colony.Get_Construction_Queue();
  auto Dialog = Open(Colony);
  // clearing an empty queue never asks
  Dialog->Get_Buttons().OnButtonClicked(12);
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());
  Fill_Three(Queue, Frigate_Design);
  Dialog->Get_Buttons().OnButtonClicked(12);
  // Rows count from 0 here, so this asks to remove the first item. Both this and the clearing
  // before it are answered No, which leaves all three items in place.
  Dialog->Queue_Mouse_Down(0, false);
  EXPECT_EQ(Counts(Queue), (std::vector<uint16_t>{1, 2, 3}));
  // An ASSERT, because the next lines index both entries and would read past the end of a shorter
  // log.
  ASSERT_EQ(Headless_Interface_Log().Questions.size(), 2u);
  EXPECT_EQ(Headless_Interface_Log().Questions[0].Title, "Remove All Queue Items");
  EXPECT_EQ(Headless_Interface_Log().Questions[1].Title, "Remove First Queue Item");
  // a later item goes without a question
  Dialog->Queue_Mouse_Down(1, false);
  // Row 1 held the item with count 2, so 1 and 3 remain. The number of questions stays at two,
  // which shows that the removal did not ask.
  EXPECT_EQ(Counts(Queue), (std::vector<uint16_t>{1, 3}));
  EXPECT_EQ(Headless_Interface_Log().Questions.size(), 2u);
}

TEST_F(Queue_Editor, TheCheatWordPaysTheCurrentItemOnlyWhileCheatsAreAllowed) {
  TPlanet& Colony = Own_Colony(44);
  TConstruction_Queue& Queue = *Colony.Get_Construction_Queue();
  Fill_Three(Queue, Frigate_Design);
  // The forbidden case runs first, on a queue whose progress has just been cleared, so any
  // progress in the second pass can come only from the cheat.
  for (const bool Allowed : {false, true}) {
    Queue.Clear_Progress();
    Game_Options().Cheat_Codes_Allowed = Allowed;
    auto Dialog = Open(Colony);
    for (const int Key : {Qt::Key_Z, Qt::Key_O, Qt::Key_R, Qt::Key_P}) {
      QKeyEvent Event(QEvent::KeyPress, Key, Qt::ControlModifier);
      // sendEvent delivers the key before it returns, so the letters arrive in order and the
      // progress can be read straight after the loop.
      QCoreApplication::sendEvent(Dialog.get(), &Event);
    }
    EXPECT_EQ(Queue.Get_Progress_Total() > 0, Allowed);
  }
}

TEST_F(Queue_Editor, MultiAddEnablesUnitsOnlyWhenEveryQueueBuildsThemAndAddsToEveryQueue) {
  TPlanet& First = Own_Colony(44, "First");
  TPlanet& Second = Own_Colony(45, "Second");
  TWordList Ids;
  Ids.Add(First.Id);
  Ids.Add(Second.Id);
  auto Dialog = std::make_unique<TDlg_Construction_Queue_Set>(Main);
  // Used in place of Set_Queue_Object: the editor then works on a temporary queue of its own, and
  // Shown_Queue() returns that one.
  Dialog->Set_Multi_Add_Objects(Ids);
  EXPECT_TRUE(Dialog->Get_Button_Disabled(1));   // no yard
  EXPECT_TRUE(Dialog->Get_Button_Disabled(2));   // facilities never
  EXPECT_FALSE(Dialog->Get_Button_Disabled(3));  // both build units
  EXPECT_TRUE(Dialog->Get_Button_Disabled(4));   // upgrades never
  // This range includes 12 and 13, which clear and reorder a single colony's queue in the tests
  // above.
  for (int32_t Row = 6; Row <= 13; ++Row) EXPECT_TRUE(Dialog->Get_Button_Disabled(Row)) << Row;
  // With 1, 2 and 4 disabled, the units tab is the one left to start on.
  EXPECT_EQ(Dialog->Get_Tab(), 3);
  Dialog->repaint();
  EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Shots + "queue_editor_multi_add.png"), "PNG"));
  // the temporary queue takes the items; nothing reaches the colonies until applied
  // a ship the colonies refuse, then satellites they build: the refusal is passed over
  // 30 minerals a satellite at 100 a turn: three a turn.
  Vehicle_Sizes[unit_test::Satellite_Hull].Cost.Set_Amount(1, 30);
  Game_Settings->Empire_Base_Planet_Mineral_Usage_Rate = 100;
  Game_Settings->Empire_Base_Planet_Organic_Usage_Rate = 100;
  Game_Settings->Empire_Base_Planet_Radioactive_Usage_Rate = 100;
  const uint16_t Satellite = Design("Sat", unit_test::Satellite_Hull, {});
  // The refused ship stands ahead of the satellites; placed behind them, it would not reveal an
  // Apply_Multi_Add that stops at the first refusal.
  Dialog->Shown_Queue()->Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Frigate_Design, 1));
  Dialog->Shown_Queue()->Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Satellite, 2));
  EXPECT_EQ(First.Get_Construction_Queue()->Get_Count(), 0);
  Dialog->Apply_Multi_Add();
  for (TPlanet* Colony : {&First, &Second}) {
    const TConstruction_Queue& Queue = *Colony->Get_Construction_Queue();
    // One item out of two: the frigate was dropped and the satellites kept. The ASSERT also
    // protects the Get_Item(1) calls below.
    ASSERT_EQ(Queue.Get_Count(), 1) << Colony->Name;
    EXPECT_EQ(Queue.Get_Item(1)->Item_Id, Satellite);
    EXPECT_EQ(Queue.Get_Item(1)->Quantity, 2);
  }
  // an empty list disables the first three tabs
  Dialog = std::make_unique<TDlg_Construction_Queue_Set>(Main);
  Dialog->Set_Multi_Add_Objects(TWordList());
  // With no queues at all, "every queue builds units" would hold trivially, so the empty list
  // needs its own answer for tab 3. Row 4 can join the loop because upgrades are off in any
  // multi-add.
  for (int32_t Row = 1; Row <= 4; ++Row) EXPECT_TRUE(Dialog->Get_Button_Disabled(Row)) << Row;
}

// Items clicked in the editor over a colony with three Mine I: the upgrade
// to Mine II counts them, an unbuildable design adds nothing and says
// nothing, units ask for an amount.
class Queue_Editor_Items : public Queue_Editor {
protected:
  // The facility records must be loaded before Add_Facilities refers to Mine_I, so the colony is
  // made and filled last.
  void SetUp() override {
    Queue_Editor::SetUp();
    using queue_test::Ability_Lines;
    using queue_test::Facility_Record;
    const std::string None = "Number of Tech Req := 0\n";
    const std::string Mining = "Number of Abilities := 1\n" + Ability_Lines(1, "Resource Generation - Minerals", 5, 0);
    TFacility_Data_File_Loader Loader("data\\Facility.txt");
    Loader.Load_From_Text("F\n*BEGIN*\n----\n\n" + Facility_Record("Mine I", 7, 1, 100, 20, 0, None, Mining) +
                          Facility_Record("Mine II", 7, 2, 150, 0, 7, None, Mining) + "*END*\n");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty error list.
    ASSERT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors().front();
    Colony = &Own_Colony(44);
    Colony->Get_Facilities()->Add_Facilities(Mine_I, 3);
  }
  void TearDown() override {
    // The facility and tech area tables outlive the fixture object, so they are emptied here to
    // keep these records out of the tests that follow.
    Clear_Facilities();
    Clear_Tech_Areas();
    Queue_Editor::TearDown();
  }
  // The values follow the order of the records in the text SetUp loads, so moving a record there
  // means changing them here.
  enum : uint16_t { Mine_I = 1, Mine_II = 2 };

  // A unit design on a hull of its own that needs Physics 1, which the
  // player has not researched.
  uint16_t Unbuildable_Design() {
    // The area goes in first because the hull's requirement, read further down, refers to Physics
    // by name.
    TGame_Tech_Data_File_Loader Areas("data\\TechArea.txt");
    Areas.Load_From_Text(
        "T\n*BEGIN*\n----\n\nName := Physics\nGroup := G\nDescription := D\nMaximum Level := 5\n"
        "Level Cost := 100\nStart Level := 0\nRaise Level := 0\nRacial Area := 0\nUnique Area := 0\n"
        "Can Be Removed := FALSE\nNumber of Tech Req := 0\n\n*END*\n");
    EXPECT_TRUE(Areas.Get_Errors().empty());
    // One past the present count, so the new hull replaces none of the existing ones, among them
    // the satellite hull the same test gives a cost.
    const uint16_t Hull_Number = static_cast<uint16_t>(Vehicle_Size_Count() + 1);
    Hull(Hull_Number, "Prototype Hull", Vehicle_Type_Satellite, 0, 5, {});
    // The hull's requirement, read as the rules file gives it.
    class TRequirement_Reader : public TData_File_Loader {
    public:
      // Keeps a reference into Vehicle_Sizes, so the hull has to be added before the reader is
      // bound to its entry.
      explicit TRequirement_Reader(TTech_Requirements& Target) : TData_File_Loader("data\\Test.txt"), Target(Target) {}

    protected:
      void Read_Record(int32_t) override { Target.Load(false, *this); }

    private:
      TTech_Requirements& Target;
    } Reader(Vehicle_Sizes[Hull_Number].Requirements);
    Reader.Load_From_Text(
        "X\n*BEGIN*\n----\n\nNumber of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := 1\n\n*END*\n");
    return Design("Prototype Sat", Hull_Number, {});
  }
  // A click on the item's row of the current tab.
  static void Click_Item(TDlg_Construction_Queue_Set& Dialog, uint16_t Id) {
    // Index_Of counts from 1 and Item_Mouse_Down from 0, hence Row - 1. The ASSERT leaves just
    // this helper, so the calling test still runs on after an unlisted item.
    const int32_t Row = Dialog.Get_Row_Ids().Index_Of(Id);
    ASSERT_GT(Row, 0) << "item " << Id << " not listed";
    Dialog.Item_Mouse_Down(Row - 1, false);
  }
  TConstruction_Queue& Queue() const { return *Colony->Get_Construction_Queue(); }

  TPlanet* Colony = nullptr;
};

TEST_F(Queue_Editor_Items, AnUpgradeCountsTheOlderFacilitiesOrSaysThereAreNone) {
  auto Dialog = Open(*Colony);
  Dialog->Get_Buttons().OnButtonClicked(TDlg_Construction_Queue_Set::Upgrades_Tab);
  // Click_Item searches the rows of the current tab, so a failed switch must end the test here.
  ASSERT_EQ(Dialog->Get_Tab(), TDlg_Construction_Queue_Set::Upgrades_Tab);
  Click_Item(*Dialog, Mine_II);
  ASSERT_EQ(Queue().Get_Count(), 1);
  EXPECT_EQ(Queue().Get_Item(1)->Kind, Queue_Item_Upgrade);
  EXPECT_EQ(Queue().Get_Item(1)->Quantity, 3);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  // The mines gone while the list still offers the upgrade (scrapped meanwhile).
  Colony->Get_Facilities()->Clear();
  Click_Item(*Dialog, Mine_II);
  // Still the one entry from the first click. The facilities are counted again at the second
  // click, find none, and give a warning in place of an upgrade of 0.
  EXPECT_EQ(Queue().Get_Count(), 1);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Warning");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text, "There are no facilities of this type to upgrade.");
}

TEST_F(Queue_Editor_Items, UnitsAskForAnAmountAndAnUnbuildableDesignAddsNothingSilently) {
  // 30 minerals a satellite at 100 a turn: three a turn.
  Vehicle_Sizes[unit_test::Satellite_Hull].Cost.Set_Amount(1, 30);
  Game_Settings->Empire_Base_Planet_Mineral_Usage_Rate = 100;
  Game_Settings->Empire_Base_Planet_Organic_Usage_Rate = 100;
  Game_Settings->Empire_Base_Planet_Radioactive_Usage_Rate = 100;
  const uint16_t Satellite = Design("Sat", unit_test::Satellite_Hull, {});
  const uint16_t Broken = Unbuildable_Design();
  // The rest of the test rests on this: if the design could be built, the silence checked below
  // would mean nothing.
  ASSERT_FALSE(Vehicle_Designs.Get_Design(Broken)->Is_Buildable());
  auto Dialog = Open(*Colony);
  Dialog->Get_Buttons().OnButtonClicked(TDlg_Construction_Queue_Set::Units_Tab);
  bool Asked = false;
  Ui_Test::When_Showing<TDlg_Select_List>([&Asked](TDlg_Select_List*) { Asked = true; });
  Click_Item(*Dialog, Broken);
  // Gives a picker that opens late the chance to run the handler before Asked is read.
  QApplication::processEvents();
  EXPECT_FALSE(Asked);
  EXPECT_EQ(Queue().Get_Count(), 0);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  EXPECT_TRUE(Headless_Interface_Log().Questions.empty());

  // "One Turn's Worth" adds what the colony completes in one turn; the
  // picker closed without a choice adds nothing.
  // The amount picker's first row, "One Turn's Worth", or its Cancel.
  const auto Answer = [](bool One_Turn) {
    // Has to be set up before the click that opens the picker, as the answer is given while that
    // click is still being handled.
    Ui_Test::When_Showing<TDlg_Select_List>([One_Turn](TDlg_Select_List* Picker) {
      if (One_Turn) {
        const int32_t Height = Picker->Get_List().Get_Row_Height();
        // Scrolled to the top so that half a row height down is sure to hit the first row.
        Picker->Get_List().Set_Top_Row(0);
        Picker->List_Mouse_Down(TMouse_Button::Left, 20, Height / 2);
      } else {
        Picker->Get_Cancel_Button().OnButtonClicked(TDlg_Base_Selection_List::Cancel_Button_Id);
      }
    });
  };
  // Three satellites take 90 of the 100 minerals and a fourth would need 120, so one turn
  // completes three.
  const int32_t One_Turn = 3;
  Answer(true);
  Click_Item(*Dialog, Satellite);
  ASSERT_EQ(Queue().Get_Count(), 1);
  EXPECT_EQ(Queue().Get_Item(1)->Item_Id, Satellite);
  EXPECT_EQ(Queue().Get_Item(1)->Quantity, One_Turn);
  Answer(false);
  Click_Item(*Dialog, Satellite);
  EXPECT_EQ(Queue().Get_Count(), 1);
  // Unchanged after the cancelled picker; had the second click been merged into the same item,
  // this would read 6.
  EXPECT_EQ(Queue().Get_Item(1)->Quantity, One_Turn);
}

}  // namespace
