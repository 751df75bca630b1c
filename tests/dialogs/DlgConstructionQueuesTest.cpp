// The construction queues dialog over an empire of the main window's world
// with two colonies (one with a space yard, a sensor and a veil), a yard
// base and plain ships: listing, filters, sorting, cells, marks and
// Multi-Add, facility scrapping and upgrades, and the cheat word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <numeric>

#include "dialogs/DlgConstructionQueueSet.h"
#include "dialogs/DlgConstructionQueues.h"
#include "dialogs/DlgScrapFacility.h"
#include "dialogs/DlgSelectMount.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/OrqHeader.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "reports/PlanetReport.h"
#include "QueueDialogsWorld.h"
#include "turns/ConstructionQueueRun.h"

namespace {

using namespace queue_dialogs_test;
using namespace ship_test;
using main_window_test::Shots;
using Ids = std::vector<uint16_t>;

// Amber, Basalt and Dock each stand for a different class of queue holder: a colony with a yard, a
// colony without one, and a base with a yard. Their names sort in the order they are made, so a
// list by name reads Amber, Basalt, Dock.
class Queues_Dialog : public Queue_Dialogs_World {
protected:
  void SetUp() override {
    Queue_Dialogs_World::SetUp();
    Amber = &Colony(44, "Amber", {Space_Yard, Sensor_Net, Veil_Field});
    Basalt = &Colony(45, "Basalt", {Mine_I});
    Dock = &Build(Design("Dock", Station_Hull, {Yard}), 1, 1, 46);
    // Called once all three exist, so that the empire's collection of queues takes them in before
    // a dialog is opened.
    Empires()[1]->Construction_Queues->Refresh();
    // A fatal failure in SetUp keeps the test body from running, so a world lacking these two
    // yards does not lead to misleading failures later.
    ASSERT_TRUE(Amber->Has_Space_Yard());
    ASSERT_TRUE(Dock->Has_Construction_Queue());
  }
  static TEmpire_Options& Options() { return *Empires()[1]->Options; }
  // Every call builds a new dialog that takes its view, filters and sorting from the empire's
  // options, so those must be set before calling it.
  std::unique_ptr<TDlg_Construction_Queues> Open() { return std::make_unique<TDlg_Construction_Queues>(Main); }
  static Ids Listed(const TDlg_Construction_Queues& Dialog) {
    Ids Out;
    for (int32_t N = 1; N <= Dialog.Get_Item_Ids().Count(); ++N) Out.push_back(Dialog.Get_Item_Ids().Get(N));
    return Out;
  }
  static Ids Marked(const TDlg_Construction_Queues& Dialog) {
    Ids Out;
    for (int32_t N = 1; N <= Dialog.Get_Multi_Add_Selection().Count(); ++N)
      Out.push_back(Dialog.Get_Multi_Add_Selection().Get(N));
    return Out;
  }
  // A mouse press on row Row (from 0) of the list.
  static void Press_Row(TDlg_Construction_Queues& Dialog, int32_t Row, bool Shift = false,
                        TMouse_Button Button = TMouse_Button::Left) {
    // Rows are 36 pixels high and the press lands 5 pixels into one: row 2 gives 77, within 72 to
    // 107. Shift decides between marking a row and editing its queue.
    TShiftState State;
    State.Shift = Shift;
    Dialog.List_Mouse_Down(Button, State, 5, Row * 36 + 5);
  }
  static int32_t Row_Of(const TDlg_Construction_Queues& Dialog, const TSpace_Object& Object) {
    // Turns the list's count from 1 into a row from 0, and an object that is not listed into -1.
    return Dialog.Get_Item_Ids().Index_Of(Object.Id) - 1;
  }
  static void Ctrl_Keys(QWidget* Target, const std::string& Letters) {
    for (const char L : Letters) {
      // Relies on Qt numbering the letter keys in sequence and on lower-case input: 'z' is 25 past
      // 'a' and gives Key_Z.
      QKeyEvent Event(QEvent::KeyPress, Qt::Key_A + (L - 'a'), Qt::ControlModifier);
      QCoreApplication::sendEvent(Target, &Event);
    }
  }
  static void Add(TSpace_Object& Object, uint8_t Kind, uint16_t Id, uint16_t Count = 1) {
    // Writes to the object's queue directly, with no dialog involved, so it does not check whether
    // the object could build the item.
    Object.Get_Construction_Queue()->Add_Copy(TConstruction_Queue_Item(Kind, Id, Count));
  }

  TPlanet* Amber = nullptr;
  TPlanet* Basalt = nullptr;
  TShip* Dock = nullptr;
};

// What the queues dialog added shows in the side panel once it closes, as
// after the queue key's own dialog.
TEST_F(Queues_Dialog, ClosingTheDialogFromTheMainWindowRefreshesTheSidePanel) {
  Select(1, 44);
  // The cast gives null if some other form is in the side panel, which the next line catches
  // before Report is used.
  auto* Report = dynamic_cast<TFrm_Planet_Report*>(Get_Overlay_Form());
  ASSERT_NE(Report, nullptr);
  ASSERT_EQ(Report->Get_Shown_Object(), Amber);
  // What the page shows now, without asking it to paint afresh (a window
  // uncovered on the player's screen is not always painted again).
  const auto Shown = [Report] { return Bitmap_Image(Report->Get_Page(1)->Shown_Picture()).copy(); };
  // Lets paints still waiting finish first; otherwise the picture could change later for reasons
  // that have nothing to do with the queue.
  QApplication::processEvents();
  // Shown copies the pixels, so Before keeps the old picture even if the page later paints into
  // the same bitmap.
  const QImage Before = Shown();
  Ui_Test::When_Showing<TDlg_Construction_Queues>([this](TDlg_Construction_Queues* Dialog) {
    // The item is added behind the panel's back while the dialog is open, so a changed picture
    // shows that the panel was brought up to date afterwards.
    Add(*Amber, Queue_Item_Facility, Mine_I);
    Dialog->close();
  });
  Main->Do_Command(Cmd_Construction_Queues, false);
  ASSERT_EQ(Amber->Get_Construction_Queue()->Get_Count(), 1);
  EXPECT_NE(Shown(), Before) << "the planet report still shows its empty queue";
}

TEST_F(Queues_Dialog, ANewEmpiresFirstOpenListsEveryQueueByName) {
  auto Dialog = Open();
  EXPECT_EQ(Dialog->Get_Title(), "Construction Queues");
  EXPECT_EQ(Dialog->Get_View(), 1);
  EXPECT_EQ(Dialog->Get_Selected_Tab(), 1);
  EXPECT_EQ(Dialog->Get_Header().Get_Column_Caption(2), "Rate");
  // The slots from Dialog_State_Queues_Page + 1 on hold the sort keys, most important first; key 1
  // is the name.
  EXPECT_EQ(Options().Dialog_State[Dialog_State_Queues_Page + 1], 1);
  // These are the four class filters. With all of them down, no queue holder is left out.
  for (int32_t Row = 7; Row <= 10; ++Row) EXPECT_TRUE(Dialog->Get_Button_Down(Row));
  EXPECT_EQ(Listed(*Dialog), (Ids{Amber->Id, Basalt->Id, Dock->Id}));
}

TEST_F(Queues_Dialog, EachFilterKeepsItsClassOfQueueHolders) {
  TShip& Frigate = Build(Frigate_Design, 1, 1, 47);
  // The class numbers are the rows of the filter buttons, 7 to 10, in the order used by Down
  // below.
  EXPECT_EQ(TDlg_Construction_Queues::Filter_Class(Frigate), 7);
  EXPECT_EQ(TDlg_Construction_Queues::Filter_Class(*Basalt), 8);
  EXPECT_EQ(TDlg_Construction_Queues::Filter_Class(*Dock), 9);
  EXPECT_EQ(TDlg_Construction_Queues::Filter_Class(*Amber), 10);
  struct TCase {
    std::array<bool, 4> Down;  // Ships, Planets, Ship SY, Planet SY
    Ids Expected;
  };
  // Tries no filter, each one alone, and a mixture. The frigate is the one object here of class 7
  // and it is not listed, so Ships alone gives an empty list.
  const std::vector<TCase> Cases = {
      {{false, false, false, false}, {}},
      {{false, false, false, true}, {Amber->Id}},
      {{false, true, false, false}, {Basalt->Id}},
      {{false, false, true, false}, {Dock->Id}},
      {{true, false, false, false}, {}},
      {{true, true, true, false}, {Basalt->Id, Dock->Id}},
  };
  for (const TCase& Case : Cases) {
    // Queues_Show counts from 1, so F = 0, the ships, goes to entry 1, which belongs to button 7.
    for (size_t F = 0; F < 4; ++F) Options().Queues_Show[F + 1] = Case.Down[F];
    auto Dialog = Open();
    EXPECT_EQ(Listed(*Dialog), Case.Expected);
  }
  // a filter pressed in the dialog refills the list
  auto Dialog = Open();
  // The last case left 7, 8 and 9 down. The click below does not flip a button, it acts on the
  // states as they are, so they are set by hand first.
  Dialog->Set_Button_Down(7, false);
  Dialog->Set_Button_Down(8, true);
  Dialog->Button_Column_Click(8);
  EXPECT_EQ(Listed(*Dialog), (Ids{Basalt->Id, Dock->Id}));
}

TEST_F(Queues_Dialog, ValueColumnsPutTheLargestFirstAndTiesFallThroughToTheNextKey) {
  TDlg_Base_Map_List::TSort_Keys Keys{};
  // The list starts in the reverse of name order, so a sort that did nothing would be noticed. Key
  // entries of 0 are unused.
  const auto Sorted = [&](int32_t First, int32_t Second) {
    TWordList List;
    for (const uint16_t Id : {Dock->Id, Basalt->Id, Amber->Id}) List.Add(Id);
    Keys = {First, Second, 0, 0, 0};
    TDlg_Construction_Queues::Sort_Queue_Objects(List, Keys);
    Ids Out;
    for (int32_t N = 1; N <= List.Count(); ++N) Out.push_back(List.Get(N));
    return Out;
  };
  EXPECT_EQ(Sorted(1, 0), (Ids{Amber->Id, Basalt->Id, Dock->Id}));
  EXPECT_EQ(Sorted(5, 1), (Ids{Amber->Id, Basalt->Id, Dock->Id}));  // 3, 1, 0 facilities
  // both colonies' planets are worth the same: the names decide, the base is worth nothing
  Basalt->Get_Planet_Owner()->Cargo->Fit_To_Capacity(0);
  EXPECT_EQ(Sorted(4, 1), (Ids{Amber->Id, Basalt->Id, Dock->Id}));
  for (const int32_t Value_Key : {2, 3}) {
    Add(*Amber, Queue_Item_Facility, Mine_I);
    Add(*Dock, Queue_Item_Vehicle, Frigate_Design);
    // The expected order is not written out for these keys; the loop below only requires that the
    // values never rise from one queue to the next, which also permits ties.
    const Ids Order = Sorted(Value_Key, 1);
    // The largest possible value lets the first queue pass whatever it is worth.
    int64_t Last = INT64_MAX;
    for (const uint16_t Id : Order) {
      TConstruction_Queue& Queue = Queue_Of(*Space_Object_List().Get_Object(Id));
      const TResource_Amounts A = Value_Key == 2 ? Queue.Get_Build_Rate() : Queue.Get_Spending_This_Turn();
      // The first amount is widened before adding, so the sum of the three is done in 64 bits and
      // cannot overflow.
      const int64_t Value = static_cast<int64_t>(A[0]) + A[1] + A[2];
      EXPECT_LE(Value, Last) << Value_Key;
      Last = Value;
    }
  }
}

TEST_F(Queues_Dialog, TheThirdColumnSortsByTheFirstItemAndTheStateSurvivesClosingAndASave) {
  Add(*Amber, Queue_Item_Facility, Mine_I);
  Add(*Basalt, Queue_Item_Facility, Sensor_Net);
  Add(*Dock, Queue_Item_Vehicle, Frigate_Design);
  {
    auto Dialog = Open();
    // Header_Clicked reads which column was pressed from this field, so it has to be set first.
    Dialog->Get_Header().PressedButton = 3;
    Dialog->Header_Clicked();
    // The names of the first items decide, not those of their holders, which is why Dock comes
    // first here.
    EXPECT_EQ(Listed(*Dialog), (Ids{Dock->Id, Amber->Id, Basalt->Id}));  // Frigate, Mine I, Sensor Net
    Dialog->Set_Selected_Tab(4);
    Dialog->Button_Column_Click(4);
    EXPECT_EQ(Dialog->Get_Header().Get_Column_Caption(2), "Number of Facilities");
    // No click follows, so this list is not refilled; the filter is stored with the rest of the
    // state when the block ends and the dialog goes.
    Dialog->Set_Button_Down(9, false);
  }
  const auto Bytes = Write_Stream([](TStream_Writer& W) { EXPECT_TRUE(Options().Write_To_Stream(W)); });
  // A fresh object, so whatever it holds after reading can have come only from the stream. Assign
  // then makes it the empire's options for the reopened dialog.
  TEmpire_Options Fresh(Empires()[1]);
  Read_Stream(Bytes, [&](TStream_Reader& R) { EXPECT_TRUE(Fresh.Read_From_Stream(R)); });
  Options().Assign(Fresh);
  auto Dialog = Open();
  EXPECT_EQ(Dialog->Get_View(), 4);
  EXPECT_EQ(Dialog->Get_Selected_Tab(), 4);
  EXPECT_EQ(Dialog->Get_Header().Get_Column_Caption(2), "Number of Facilities");
  EXPECT_FALSE(Dialog->Get_Button_Down(9));
  EXPECT_EQ(Listed(*Dialog), (Ids{Amber->Id, Basalt->Id}));
  EXPECT_EQ(Options().Dialog_State[Dialog_State_Queues_Page + 1], 3);
  // Pressing column 3 put it in front and moved the former first key, the name, to second place,
  // where it breaks ties.
  EXPECT_EQ(Options().Dialog_State[Dialog_State_Queues_Page + 2], 1);
}

// Pixels of the given colour in a part of a row of the list's grid.
int32_t Count_Colour(const QImage& Grid, int32_t Row, int32_t X0, int32_t X1, int32_t Y0, int32_t Y1, TColour Colour) {
  int32_t N = 0;
  for (int32_t Y = Row * 36 + Y0; Y < Row * 36 + Y1; ++Y)
    for (int32_t X = X0; X < X1 && X < Grid.width(); ++X)
      if (Ui_Test::Pixel(Grid, X, Y) == Colour) ++N;
  return N;
}

TEST_F(Queues_Dialog, CellsShowTheQueueStateInItsColours) {
  // Each colony shows one state: Cobalt a slow upgrade, Dune an ordinary ship with nothing special
  // set, and Empty no item at all. Dune is the one the coloured cells are compared with.
  TPlanet& Cobalt = Colony(50, "Cobalt", {Space_Yard});
  TPlanet& Dune = Colony(51, "Dune", {Space_Yard});
  TPlanet& Empty = Colony(52, "Empty", {});
  Add(*Amber, Queue_Item_Facility, Mine_I, 3);
  Queue_Of(*Amber).On_Hold = true;
  Add(*Basalt, Queue_Item_Facility, Sensor_Net);
  Queue_Of(*Basalt).Repeat_Build = true;
  Add(Cobalt, Queue_Item_Upgrade, Mine_II);
  Queue_Of(Cobalt).Build_Mode_Turns = 30;  // slow
  Add(Dune, Queue_Item_Vehicle, Frigate_Design);
  EXPECT_EQ(Queue_Of(Cobalt).Get_Item(1)->Get_Short_Name(), "Upg. Mine II");
  // Needed again because three colonies were added after the Refresh in SetUp.
  Empires()[1]->Construction_Queues->Refresh();
  auto Dialog = Open();
  Dialog->resize(Dialog->width(), Dialog->height());
  Dialog->show();
  // The layout and first paint happen here; a picture grabbed earlier might not have its final
  // width, from which the columns are measured.
  QApplication::processEvents();
  const QImage Grid = Dialog->Get_Item_List().Grid()->grab().toImage();
  const int32_t Right = Grid.width();
  // Looks each row up in the sorted list, so the checks do not depend on where a colony ends up.
  const auto Row = [&](TSpace_Object& O) { return Row_Of(*Dialog, O); };
  // the time: yellow while on hold or never done, else white; the repeat mark white below it
  EXPECT_GT(Count_Colour(Grid, Row(*Amber), Right - 80, Right, 0, 12, Colours::Yellow), 0);
  EXPECT_GT(Count_Colour(Grid, Row(*Basalt), Right - 80, Right, 0, 12, Colours::Yellow), 0);
  // An item that is neither held nor endless has no yellow in its time, only the white the next
  // line looks for.
  EXPECT_EQ(Count_Colour(Grid, Row(Dune), Right - 80, Right, 0, 12, Colours::Yellow), 0);
  EXPECT_GT(Count_Colour(Grid, Row(Dune), Right - 80, Right, 0, 12, Colours::White), 0);
  EXPECT_GT(Count_Colour(Grid, Row(*Basalt), Right - 80, Right, 12, 24, Colours::White), 0);
  // Amber's queue does not repeat, so the place of the mark stays free of white.
  EXPECT_EQ(Count_Colour(Grid, Row(*Amber), Right - 80, Right, 12, 24, Colours::White), 0);
  // the slow build mode in the value column
  EXPECT_GT(Count_Colour(Grid, Row(Cobalt), 170, 320, 15, 34, Colours::Yellow), 0);
  EXPECT_EQ(Count_Colour(Grid, Row(Dune), 170, 320, 15, 34, Colours::Yellow), 0);
  // an empty queue: nothing but the bottom line in its column (the rate's
  // last icon reaches a little into it)
  int32_t Lit = 0;
  for (int32_t Y = Row(Empty) * 36; Y < Row(Empty) * 36 + 35; ++Y)
    for (int32_t X = 340; X < Right; ++X)
      if (Ui_Test::Pixel(Grid, X, Y) != Colours::Black) ++Lit;
  EXPECT_EQ(Lit, 0);
  EXPECT_GT(Count_Colour(Grid, Row(Empty), 340, Right, 35, 36, 0xC77E64), 150);
  Dialog->close();
}

TEST_F(Queues_Dialog, TheHoveredQueuesWaypointSystemIsMarkedInYellow) {
  Empires()[1]->Set_Waypoint(2, "Rally", 2, 60);
  // The queue holds a waypoint number, not a system: Basalt's leads to system 2 through the
  // waypoint set above, while Amber's number 3 leads nowhere.
  Queue_Of(*Basalt).Move_To_Waypoint = 2;
  Queue_Of(*Amber).Move_To_Waypoint = 3;  // not set
  auto Dialog = Open();
  Dialog->List_Mouse_Move(5, Row_Of(*Dialog, *Basalt) * 36 + 5);
  EXPECT_EQ(Dialog->Get_Last_Marker_System(), 2);
  Dialog->List_Mouse_Move(5, Row_Of(*Dialog, *Amber) * 36 + 5);
  // Basalt's system was marked just before, so 0 also shows that an old marker is removed when the
  // new queue has no valid waypoint.
  EXPECT_EQ(Dialog->Get_Last_Marker_System(), 0);
}

TEST_F(Queues_Dialog, ShiftClicksMarkRowsForMultiAddAndAPlainClickEditsOneQueue) {
  auto Dialog = Open();
  // Multi-Add without marks: the hint, no editor
  bool Editor_Shown = false;
  // Closes any editor that appears for as long as it exists, so the same object serves both the
  // case where none may open and the plain click further down.
  Ui_Test::TClose_Showing<TDlg_Construction_Queue_Set> Closer([&](TDlg_Construction_Queue_Set&) { Editor_Shown = true; });
  Dialog->Button_Column_Click(11);
  QApplication::processEvents();
  EXPECT_FALSE(Editor_Shown);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Multi-Add Construction Items");

  Press_Row(*Dialog, Row_Of(*Dialog, *Amber), true);
  Press_Row(*Dialog, Row_Of(*Dialog, *Basalt), true);
  Press_Row(*Dialog, Row_Of(*Dialog, *Dock), true);
  // A second shift click on Basalt takes its mark away again, leaving Amber and Dock.
  Press_Row(*Dialog, Row_Of(*Dialog, *Basalt), true);
  EXPECT_EQ(Marked(*Dialog), (Ids{Amber->Id, Dock->Id}));
  Press_Row(*Dialog, Row_Of(*Dialog, *Basalt));
  EXPECT_TRUE(Editor_Shown);
  // Editing a single queue leaves the marks as they were.
  EXPECT_EQ(Marked(*Dialog), (Ids{Amber->Id, Dock->Id}));
  // Screenshots of two views with the marks, the hovered yard's system
  // circled and its queue's waypoint system marked.
  System_List().Get_System(1)->Set_Position(1, 12, 10);
  System_List().Get_System(2)->Set_Position(2, 50, 35);
  // Waypoint 1 lies in system 2, so the expected marker of 2 below can only be the system, not the
  // waypoint's number.
  Empires()[1]->Set_Waypoint(1, "Rally", 2, 60);
  Queue_Of(*Dock).Move_To_Waypoint = 1;
  Add(*Dock, Queue_Item_Vehicle, Frigate_Design, 3);
  Add(*Amber, Queue_Item_Facility, Mine_I);
  Dialog->show();
  for (const int32_t View : {2, 4}) {
    Dialog->Set_Selected_Tab(View);
    Dialog->Button_Column_Click(View);
    // Forgets the hovered row, so that in the second view the move onto Dock counts as a new one
    // and marks the system again.
    Dialog->Mouse_Leave();
    Dialog->List_Mouse_Move(5, Row_Of(*Dialog, *Dock) * 36 + 5);
    EXPECT_EQ(Dialog->Get_Last_Marker_System(), 2);
    QApplication::processEvents();
    Dialog->repaint();
    EXPECT_TRUE(Dialog->grab().save(
        QString::fromStdString(Shots + "construction_queues_view_" + std::to_string(View) + ".png"), "PNG"));
  }
}

TEST_F(Queues_Dialog, MultiAddGivesEveryMarkedQueueTheItemsAndClearsTheMarks) {
  auto Dialog = Open();
  Press_Row(*Dialog, Row_Of(*Dialog, *Amber), true);
  Press_Row(*Dialog, Row_Of(*Dialog, *Dock), true);
  // The items go into the editor's temporary queue, and closing it with the Close button is what
  // passes them on. The handler is registered first because the click on button 11 opens the
  // editor.
  Ui_Test::When_Showing<TDlg_Construction_Queue_Set>([this](TDlg_Construction_Queue_Set* Editor) {
    Editor->Shown_Queue()->Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Frigate_Design, 2));
    Editor->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  Dialog->Button_Column_Click(11);
  // Both pointers are cast to the common base because the braced list needs elements of one type.
  for (TSpace_Object* Object : {static_cast<TSpace_Object*>(Amber), static_cast<TSpace_Object*>(Dock)}) {
    ASSERT_EQ(Queue_Of(*Object).Get_Count(), 1) << Object->Get_Name();
    EXPECT_EQ(Queue_Of(*Object).Get_Item(1)->Item_Id, Frigate_Design);
    EXPECT_EQ(Queue_Of(*Object).Get_Item(1)->Quantity, 2);
  }
  // Basalt was listed but not marked, so it must get nothing.
  EXPECT_EQ(Queue_Of(*Basalt).Get_Count(), 0);
  EXPECT_TRUE(Marked(*Dialog).empty());
}

TEST_F(Queues_Dialog, ScrapFacilitiesOffersTheColoniesAndLeavesNothingTheScrappedOnesGave) {
  // The frigate depends on the space yard and the mine does not, so scrapping the yard should take
  // one item and leave the other.
  Add(*Amber, Queue_Item_Vehicle, Frigate_Design);
  Add(*Amber, Queue_Item_Facility, Mine_I);
  Amber->Cloak();
  // Shows that the veil does cloak the colony while it stands, without which the final check for
  // no cloak would prove nothing.
  ASSERT_TRUE(Amber->Get_Planet_Owner()->Is_Cloaked());
  Amber->Decloak();
  ASSERT_EQ(Amber->Get_Planet_Owner()->Get_Detection_Level(1), 3);
  auto Dialog = Open();
  // picking nothing scraps nothing
  {
    // An id of 0 picks nothing, while Listed records what was offered: both colonies but not Dock,
    // which is a ship. The answerer lives only in this block so that the next one can give a
    // different answer.
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({0});
    Dialog->Button_Column_Click(12);
    EXPECT_EQ(Picker.Listed, (std::vector<std::vector<int32_t>>{{Amber->Id, Basalt->Id}}));
  }
  EXPECT_EQ(Amber->Get_Planet_Owner()->Facilities->Get_Total_Count(), 3);
  // the sensor and the yard go: the detection falls back and the ships leave the queue
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Amber->Id});
    // Two windows open in turn on one click: the answerer picks the colony, then this handler
    // ticks the first two facilities and confirms with button 1.
    Ui_Test::When_Showing<TDlg_Scrap_Facility>([](TDlg_Scrap_Facility* Scrap) {
      Dialog_Test::Click_List_Row(Scrap->Get_Check_List(), 0);
      Dialog_Test::Click_List_Row(Scrap->Get_Check_List(), 1);
      Scrap->Button_Clicked(1);
    });
    Dialog->Button_Column_Click(12);
  }
  EXPECT_EQ(Amber->Get_Planet_Owner()->Facilities->Get_Text(), "1 x Veil Field");
  EXPECT_EQ(Amber->Get_Planet_Owner()->Get_Detection_Level(1), 1);
  ASSERT_EQ(Queue_Of(*Amber).Get_Count(), 1);
  // What remains is Mine I; the frigate went with the yard.
  EXPECT_EQ(Queue_Of(*Amber).Get_Item(1)->Kind, Queue_Item_Facility);
  EXPECT_NE(Row_Of(*Dialog, *Amber), -1);  // listed until the next refill
  // the veil goes while the colony is cloaked: it is cloaked no more
  Amber->Cloak();
  ASSERT_TRUE(Amber->Get_Planet_Owner()->Is_Cloaked());
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Amber->Id});
    Ui_Test::When_Showing<TDlg_Scrap_Facility>([](TDlg_Scrap_Facility* Scrap) {
      // The veil is the last facility left, so it is now in row 0.
      Dialog_Test::Click_List_Row(Scrap->Get_Check_List(), 0);
      Scrap->Button_Clicked(1);
    });
    Dialog->Button_Column_Click(12);
  }
  EXPECT_EQ(Amber->Get_Planet_Owner()->Facilities->Get_Total_Count(), 0);
  EXPECT_FALSE(Amber->Get_Planet_Owner()->Is_Cloaked());
}

TEST_F(Queues_Dialog, UpgradeFacilitiesQueuesTheBetterVersionWhereThereIsOne) {
  auto Dialog = Open();
  Dialog->Button_Column_Click(13);
  ASSERT_EQ(Queue_Of(*Basalt).Get_Count(), 1);
  EXPECT_EQ(Queue_Of(*Basalt).Get_Item(1)->Kind, Queue_Item_Upgrade);
  EXPECT_EQ(Queue_Of(*Basalt).Get_Item(1)->Item_Id, Mine_II);
  EXPECT_EQ(Queue_Of(*Amber).Get_Count(), 0);
}

TEST_F(Queues_Dialog, TheCheatWordPaysTheCurrentItemsOnlyWhileCheatsAreAllowed) {
  Add(*Amber, Queue_Item_Facility, Mine_I);
  Add(*Basalt, Queue_Item_Facility, Sensor_Net);
  // Progress is not cleared between the passes, so the forbidden case has to come first.
  for (const bool Allowed : {false, true}) {
    Game_Options().Cheat_Codes_Allowed = Allowed;
    auto Dialog = Open();
    // The letter x in front is not part of the word, so this also shows that a stray key before it
    // does no harm.
    Ctrl_Keys(Dialog.get(), "xzorp");
    EXPECT_EQ(Queue_Of(*Amber).Get_Progress_Total() > 0, Allowed);
    EXPECT_EQ(Queue_Of(*Basalt).Get_Progress_Total() > 0, Allowed);
    // Dock's queue has no item, yet progress is expected there as well once cheats are allowed.
    EXPECT_EQ(Queue_Of(*Dock).Get_Progress_Total() > 0, Allowed);
  }
}

TEST_F(Queues_Dialog, ThePlayerOpensItFromTheMainWindowAndMultiAddsToBothColonies) {
  TPlanet& Cobalt = Colony(50, "Cobalt", {Space_Yard});
  bool Shown = false;
  Ui_Test::When_Showing<TDlg_Construction_Queues>([&, this](TDlg_Construction_Queues* Dialog) {
    Shown = true;
    // Registered from within the outer handler, since the editor opens while the queues dialog is
    // still up, and it must be in place before the click on button 11.
    Ui_Test::When_Showing<TDlg_Construction_Queue_Set>([this](TDlg_Construction_Queue_Set* Editor) {
      Editor->Shown_Queue()->Add_Copy(TConstruction_Queue_Item(Queue_Item_Vehicle, Frigate_Design, 1));
      Editor->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Press_Row(*Dialog, Row_Of(*Dialog, *Amber), true);
    Press_Row(*Dialog, Row_Of(*Dialog, Cobalt), true);
    Dialog->Button_Column_Click(11);
    // Without this the dialog would stay open and Do_Command would not return to the checks below.
    Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  Main->Do_Command(Cmd_Construction_Queues, false);
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Queue_Of(*Amber).Get_Count(), 1);
  EXPECT_EQ(Queue_Of(Cobalt).Get_Count(), 1);
  EXPECT_EQ(Queue_Of(*Basalt).Get_Count(), 0);
  // the turns that build it: a frigate at each of the two colonies
  Empires()[1]->Stored_Amounts.fill(1000000);
  const auto Frigates_At = [this](const TSpace_Object& Planet) {
    int32_t N = 0;
    // Entries can be null or unused, so these are tested first, and the type is checked before the
    // cast to TShip.
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (X && !X->Is_Unused() && X->Get_Object_Type() == Object_Type_Ship && X->Get_Owner() == 1 &&
          X->Is_At(Planet.System, Planet.Sector) && static_cast<TShip*>(X)->Get_Design_Id() == Frigate_Design)
        ++N;
    return N;
  };
  // Ends as soon as both queues are empty; the limit of 50 turns makes a build that never finishes
  // fail the counts below instead of looping forever.
  for (int32_t Turn = 1; Turn <= 50 && (Queue_Of(*Amber).Get_Count() > 0 || Queue_Of(Cobalt).Get_Count() > 0); ++Turn)
    Run_Construction_Queues(1);
  EXPECT_EQ(Frigates_At(*Amber), 1);
  EXPECT_EQ(Frigates_At(Cobalt), 1);
}

}  // namespace
