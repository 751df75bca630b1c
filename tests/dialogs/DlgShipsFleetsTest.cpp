// The ships list, the create fleet dialog and the fleet transfer dialog
// over the main window's world: frigates of empire 1 in and out of fleets,
// a free fleet slot between two fleets, and the simulator's restriction to
// the given vehicles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "dialogs/DlgCreateFleet.h"
#include "dialogs/DlgFleetTransfer.h"
#include "dialogs/DlgJettisonCargo.h"
#include "galaxy/Cargo.h"
#include "dialogs/DlgShips.h"
#include "empires/EmpireOptions.h"
#include "empires/Fleets.h"
#include "galaxy/Orders.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/UiTestSupport.h"
#include "reports/ShipReport.h"

namespace {

using Ids = std::vector<uint16_t>;
using main_window_test::Listed;
using main_window_test::Shots;

// The ships list with its cell drawing in reach.
class TShips_Cells : public TDlg_Ships {
public:
  using TDlg_Ships::TDlg_Ships;
  using TDlg_Ships::Draw_Cell;
};

// Fixture on the inherited main window world: the tests build frigates by empire, system and
// sector, then drive the dialogs by calling their handlers or sending keys, and check the fleets,
// orders and options behind them. The helpers reach empire 1, the player whose stored options the
// ships list starts from.
class Ships_Dialogs : public main_window_test::Main_Window_World {
protected:
  static TEmpire& Player() { return *Empires()[1]; }
  static TEmpire_Options& Options() { return *Player().Options; }
  // Adds Count identical sentry orders. The row height test depends on how many orders a ship has,
  // not on what they do.
  static void Give_Orders(TShip& Ship, int32_t Count) {
    for (int32_t I = 0; I < Count; ++I) Ship.Orders->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  }
};

// --- ships list ------------------------------------------------------------------------------------

TEST_F(Ships_Dialogs, ShipsListViewsColumnsAndSortCriteria) {
  struct TView {
    int32_t View, Columns;
    std::vector<std::string> Captions;
  };
  // Captions are expected in column order. Header columns count from 1 and the vector from 0, so
  // column C is compared with entry C - 1.
  const std::vector<TView> Views = {
      {1, 7, {"Pic", "Name", "Size", "Type", "Move", "Dmg", "Supplies"}},
      {2, 4, {"Pic", "Name", "Class", "Orders"}},
      {3, 5, {"Pic", "Name", "Space", "Max", "Cargo List"}},
      {4, 4, {"Pic", "Name", "Experience", "Fleet"}},
      {5, 5, {"Pic", "Name", "Cost", "Cost", "Cost"}},
  };
  for (const TView& V : Views) {
    // A new dialog takes its starting view from this option, so it must be written before the
    // dialog is constructed, and each view gets a dialog of its own.
    Options().Dialog_State[Dialog_State_Ships_Page] = V.View;
    auto Dialog = std::make_unique<TDlg_Ships>(Main);
    EXPECT_EQ(Dialog->Get_View(), V.View);
    // This stops the test on a mismatch, because the loop below asks the header for exactly this
    // many captions.
    ASSERT_EQ(Dialog->Get_Header().GetPanelButtonWidth(), V.Columns) << "view " << V.View;
    for (int32_t C = 1; C <= V.Columns; ++C)
      EXPECT_EQ(Dialog->Get_Header().Get_Column_Caption(C), V.Captions[static_cast<size_t>(C - 1)]);
  }
  // The view tab is stored back when the dialog goes.
  Options().Dialog_State[Dialog_State_Ships_Page] = 1;
  {
    auto Dialog = std::make_unique<TDlg_Ships>(Main);
    // The handler is called directly instead of through a mouse press, so the selected tab is set
    // by a separate call. The enclosing block then destroys the dialog before the option is read.
    Dialog->Button_Column_Click(TDlg_Ships::Fleet_View);
    Dialog->Set_Selected_Tab(TDlg_Ships::Fleet_View);
  }
  EXPECT_EQ(Options().Dialog_State[Dialog_State_Ships_Page], TDlg_Ships::Fleet_View);
  // Column ids to criteria: name, size, fleet, the last maintenance, none.
  EXPECT_EQ(TDlg_Ships::Criterion_Of_Column(2), 3);
  // Name and size map crosswise, column 2 to criterion 3 and column 3 to criterion 2, so a column
  // id cannot serve as a criterion as it stands.
  EXPECT_EQ(TDlg_Ships::Criterion_Of_Column(3), 2);
  EXPECT_EQ(TDlg_Ships::Criterion_Of_Column(10), 14);
  EXPECT_EQ(TDlg_Ships::Criterion_Of_Column(17), 22);
  EXPECT_EQ(TDlg_Ships::Criterion_Of_Column(18), 0);
}

TEST_F(Ships_Dialogs, ShipsListFiltersFleetsAfterObjectsAndRowHeights) {
  // The creation order Zed, Ace, Mid differs from the name order, so a list left unsorted would
  // fail the check below.
  TShip& Zed = Frigate(1, 1, 40);
  TShip& Ace = Frigate(1, 1, 41);
  TShip& Mid = Frigate(1, 1, 42);
  Zed.Set_Name("Zed");
  Ace.Set_Name("Ace");
  Mid.Set_Name("Mid");
  // The three calls fill fleet slots 1, 2 and 3 in turn, which the slot numbers below rely on.
  Fleet_Of_Ships(1, {&Zed});
  Fleet_Of_Ships(1, {&Ace});
  Fleet_Of_Ships(1, {&Mid});
  // Each ship leaves its fleet before the slot is cleared, so no ship is left pointing at a
  // cleared slot. In the end fleet 1 holds Zed, slot 2 is free and slot 3 is set up again by hand.
  Mid.Set_Fleet(0, true, false);
  Player().Fleets->Clear_Slot(3);
  Ace.Set_Fleet(0, true, false);
  Player().Fleets->Clear_Slot(2);  // a free slot between fleets 1 and 3
  // This makes slot 3 active again with a name and a place but no ships; a fleet without members
  // is still expected in the list.
  Player().Fleets->Get_Fleet(3)->Set_Up("Third", 1, 42, false);
  Give_Orders(Zed, 5);
  Give_Orders(Ace, 2);
  Options().Dialog_State[Dialog_State_Ships_Page] = 2;
  Options().Dialog_State[Dialog_State_Ships_Page + 1] = 0;  // the name by default
  // The three true entries are the filters that the loop over rows 11 to 13 switches off; the
  // first entry is false from start to end.
  Options().Ships_Show = {false, true, true, true};

  auto Dialog = std::make_unique<TDlg_Ships>(Main);
  // Objects by name, then the fleets in number order; slot 2 is not listed.
  EXPECT_EQ(Listed(Dialog->Get_Item_Ids()), (Ids{Ace.Id, Mid.Id, Zed.Id, 60001, 60003}));
  // Grid rows count from 0 in the sorted order Ace, Mid, Zed. Row 2 is therefore Zed, whose five
  // orders stretch the row, and row 0 is Ace, whose two orders still fit the height of 36.
  EXPECT_EQ(Dialog->Get_Item_List().Grid()->RowHeights(2), 66);  // 5 orders
  EXPECT_EQ(Dialog->Get_Item_List().Grid()->RowHeights(0), 36);  // 2 orders
  // All three filters off: nothing.
  for (int32_t Row = 11; Row <= 13; ++Row) {
    // The button state is set first, as a press would leave it, and the handler then refills the
    // list by it.
    Dialog->Set_Button_Down(Row, false);
    Dialog->Button_Column_Click(Row);
  }
  EXPECT_TRUE(Listed(Dialog->Get_Item_Ids()).empty());
  Dialog.reset();
  EXPECT_EQ(Options().Ships_Show, (std::array<bool, 4>{false, false, false, false}));
}

TEST_F(Ships_Dialogs, ShipsListClicksAndViewOnly) {
  TShip& Ship = Frigate(1, 1, 40);
  Options().Ships_Show = {false, true, true, true};
  // Starting from no sector proves that the 40 found at the end comes from the click in the second
  // block.
  Current_Sector = No_Sector;
  {
    auto Dialog = std::make_unique<TDlg_Ships>(Main);
    Dialog->Set_View_Only(true);
    Dialog->show();
    // The point 5, 5 falls in the first row, and the only ship fills that row.
    Dialog->List_Mouse_Down(TMouse_Button::Left, TShiftState{}, 5, 5);
    EXPECT_TRUE(Dialog->isVisible()) << "a view-only list does not go anywhere";
    std::vector<uint16_t> Reported;
    // The callback has to be armed before the right click that opens the report. It notes the
    // object shown and closes the report again.
    Ui_Test::When_Showing<TFrm_Ship_Report>([&Reported](TFrm_Ship_Report* Report) {
      Reported.push_back(Report->Get_Shown_Object()->Id);
      Report->close();
    });
    Dialog->List_Mouse_Down(TMouse_Button::Right, TShiftState{}, 5, 5);
    EXPECT_EQ(Reported, std::vector<uint16_t>{Ship.Id}) << "the report still opens in view-only mode";
  }
  {
    auto Dialog = std::make_unique<TDlg_Ships>(Main);
    Dialog->show();
    ASSERT_EQ(Listed(Dialog->Get_Item_Ids()), (Ids{Ship.Id}));
    // The same click as in the first block, now without view-only: the list closes and the current
    // sector becomes the ship's, 40.
    Dialog->List_Mouse_Down(TMouse_Button::Left, TShiftState{}, 5, 5);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Current_Sector, 40);
  }
}

// --- create fleet --------------------------------------------------------------------------------------

TEST_F(Ships_Dialogs, TheDamageColumnShowsDamagedOutOfDesignComponents) {
  TShip& Damaged = Frigate(1, 1, 40);
  TShip& Intact = Frigate(1, 1, 40);
  Damaged.Destroy_Component(1);
  TShips_Cells Dialog(Main);
  // Column 6 is "Dmg" only in the general view, so the cells drawn below mean nothing if another
  // view is active.
  ASSERT_EQ(Dialog.Get_View(), TDlg_Ships::General_View);
  const auto Cell = [&Dialog](const TShip& Ship) {
    // Each call draws on a fresh bitmap, so nothing remains from the other ship. The deep copy is
    // needed because the bitmap is destroyed when the lambda returns.
    TBitmap Row(600, 36);
    Dialog.Draw_Cell(Row, Ship.Id, 6, 0, false);
    return Bitmap_Image(Row).copy();
  };
  TBitmap Blank(600, 36);
  // A picture equal to the blank one would mean that nothing was drawn for the damaged ship.
  EXPECT_NE(Cell(Damaged), Bitmap_Image(Blank).copy()) << "no damage text";
  EXPECT_NE(Cell(Damaged), Cell(Intact)) << "1/n and 0/n look alike";
}

TEST_F(Ships_Dialogs, CreateFleetProposesFreeNamesAndCreatesOnEnterOnly) {
  TDlg_Create_Fleet First(Main);
  First.Setup(1, 40, &Player());
  EXPECT_EQ(First.Get_Edit()->GetText(), "Alpha Fleet");
  Ui_Test::Key(&First, Qt::Key_Escape);
  // Fleet id 0 means that no fleet was made. Esc leaves the fleet count at 0 as well, so proposing
  // a name does not take up a slot.
  EXPECT_EQ(First.Get_Fleet_Id(), 0);
  EXPECT_EQ(Player().Fleets->Count_Active_Fleets(), 0);

  TDlg_Create_Fleet Typed(Main);
  Typed.Setup(1, 40, &Player());
  // The name is still free because the first dialog was cancelled, so the typed text is accepted
  // unchanged.
  Typed.Get_Edit()->SetText("Alpha Fleet");
  Ui_Test::Key(&Typed, Qt::Key_Return);
  // The id must be checked before the fleet is looked up and dereferenced below.
  ASSERT_NE(Typed.Get_Fleet_Id(), 0);
  const TFleet& Made = *Player().Fleets->Get_Fleet(Typed.Get_Fleet_Id());
  EXPECT_EQ(Made.Name, "Alpha Fleet");
  EXPECT_EQ(Made.System, 1);
  EXPECT_EQ(Made.Sector, 40);

  // Alpha exists: Beta; an emptied box takes the proposal.
  Player().Ministers->Auto_Minister_New_Vehicles = true;
  TDlg_Create_Fleet Second(Main);
  Second.Setup(1, 41, &Player());
  EXPECT_EQ(Second.Get_Edit()->GetText(), "Beta Fleet");
  Second.Get_Edit()->SetText("");
  // Button 1 confirms as the Return key did above. At this point the box is empty, so the fleet
  // gets the proposed Beta name.
  Second.Button_Click(1);
  ASSERT_NE(Second.Get_Fleet_Id(), 0);
  EXPECT_EQ(Player().Fleets->Get_Fleet(Second.Get_Fleet_Id())->Name, "Beta Fleet");
  // The new fleet takes over the empire's setting for new vehicles, which was switched on before
  // this dialog was made.
  EXPECT_TRUE(Player().Fleets->Get_Fleet(Second.Get_Fleet_Id())->Minister_Control);

  // Names are built from Greek letters: number 10 is the single word Kappa, 12 already takes two
  // words and 101 takes three.
  EXPECT_EQ(TDlg_Create_Fleet::Numbered_Name(10), "Kappa Fleet");
  EXPECT_EQ(TDlg_Create_Fleet::Numbered_Name(12), "Alpha Beta Fleet");
  EXPECT_EQ(TDlg_Create_Fleet::Numbered_Name(101), "Alpha Alpha Alpha Fleet");
}

TEST_F(Ships_Dialogs, TypingInTheFleetNameBoxReplacesTheProposedName) {
  TDlg_Create_Fleet Dialog(Main);
  Dialog.Setup(1, 40, &Player());
  // The callback is armed first because Show_Modal does not return until the dialog closes; the
  // typing happens inside that call.
  Ui_Test::When_Showing<TDlg_Create_Fleet>([](TDlg_Create_Fleet* Shown) {
    QLineEdit* Box = Shown->Get_Edit()->Edit();
    // The box has the keyboard as the window opens.
    EXPECT_EQ(QApplication::focusWidget(), Box);
    for (const char Letter : std::string("Home Guard")) {
      // The key code is 0 because the line edit inserts the event's text. The first letter
      // replaces the proposal only if that is selected when the window opens; otherwise the result
      // would contain both names.
      QKeyEvent Press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(Letter)));
      QCoreApplication::sendEvent(Box, &Press);
    }
    // Return goes to the box, not to the dialog, as it would from a real keyboard, and must still
    // confirm and end the modal loop.
    Ui_Test::Key(Box, Qt::Key_Return);
  });
  Dialog.Show_Modal();
  ASSERT_NE(Dialog.Get_Fleet_Id(), 0);
  EXPECT_EQ(Player().Fleets->Get_Fleet(Dialog.Get_Fleet_Id())->Name, "Home Guard");
}

// --- fleet transfer ----------------------------------------------------------------------------------

TEST_F(Ships_Dialogs, FleetTransferJoinsLeavesAndDissolvesEmptyFleets) {
  TShip& A = Frigate(1, 1, 40);
  TShip& B = Frigate(1, 1, 40);
  TShip& C = Frigate(1, 1, 40);
  Frigate(2, 1, 40);  // not the player's

  // No fleet: a click does nothing; a ship of an inactive fleet is freed.
  A.Set_Fleet(7, false, false);
  auto Dialog = std::make_unique<TDlg_Fleet_Transfer>(Main);
  // Setup lists the empire's free ships in this sector. A carries the number 7 of a fleet that is
  // not active, so it is reset to 0 and listed as free, while the frigate of empire 2 is left out.
  Dialog->Setup(1, 40, &Space_Object_List(), &Player());
  EXPECT_EQ(Listed(Dialog->Get_Vehicle_Ids()), (Ids{A.Id, B.Id, C.Id}));
  EXPECT_EQ(A.Get_Fleet_Id(), 0);
  Dialog->Vehicle_Click(0, TMouse_Button::Left);
  EXPECT_EQ(A.Get_Fleet_Id(), 0);

  // Create Fleet: listed and selected.
  Ui_Test::When_Showing<TDlg_Create_Fleet>([](TDlg_Create_Fleet* Create) { Ui_Test::Key(Create, Qt::Key_Return); });
  // The create dialog opens inside this call and is answered by the callback armed above. The new
  // fleet becomes the selection, which is the target of the joins below.
  Dialog->Button_Column_Click(TDlg_Fleet_Transfer::Create_Fleet_Id);
  const int32_t Alpha = Dialog->Get_Selected_Fleet();
  ASSERT_NE(Alpha, 0);
  EXPECT_EQ(Player().Fleets->Get_Fleet(Alpha)->Name, "Alpha Fleet");

  // A click joins, Add All joins the rest, each marked changed.
  B.Changed = false;
  // Vehicle_Click takes a row counted from 0, so row 1 is B. Its Changed flag was cleared just
  // before, so the click must be what sets it.
  Dialog->Vehicle_Click(1, TMouse_Button::Left);
  EXPECT_EQ(B.Get_Fleet_Id(), Alpha);
  EXPECT_TRUE(B.Changed);
  Dialog->Button_Column_Click(TDlg_Fleet_Transfer::Add_All_Id);
  EXPECT_TRUE(Listed(Dialog->Get_Vehicle_Ids()).empty());
  // The fleet list mixes two kinds of number: the fleet's own number first, then the ids of its
  // ships.
  EXPECT_EQ(Listed(Dialog->Get_Fleet_List().Ids), (Ids{static_cast<uint16_t>(Alpha), A.Id, B.Id, C.Id}));

  // A click on a ship under the fleet takes it out; Remove All the rest,
  // and the emptied fleet stays listed until the dialog closes.
  Dialog->Fleet_Item_Click(A.Id);
  // Unlike Vehicle_Click, Fleet_Item_Click was given an id, not a row.
  EXPECT_EQ(A.Get_Fleet_Id(), 0);
  Dialog->Button_Column_Click(TDlg_Fleet_Transfer::Remove_All_Id);
  EXPECT_EQ(Listed(Dialog->Get_Vehicle_Ids()), (Ids{A.Id, B.Id, C.Id}));
  EXPECT_EQ(Listed(Dialog->Get_Fleet_List().Ids), (Ids{static_cast<uint16_t>(Alpha)}));
  // Nothing is in the fleet now, yet its slot stays in use while the dialog is open. The clean-up
  // belongs to closing, and the Esc below has to trigger it too.
  EXPECT_FALSE(Player().Fleets->Get_Fleet(Alpha)->Is_Unused());
  Dialog->show();
  Ui_Test::Key(Dialog.get(), Qt::Key_Escape);
  EXPECT_TRUE(Player().Fleets->Get_Fleet(Alpha)->Is_Unused()) << "Esc clears the empty fleet too";
}

TEST_F(Ships_Dialogs, FleetTransferKeepsSelectionWhenAFleetAboveChanges) {
  TShip& A = Frigate(1, 1, 40);
  TShip& B = Frigate(1, 1, 40);
  TShip& C = Frigate(1, 1, 40);
  const TFleet& First = Fleet_Of_Ships(1, {&A, &B});
  const TFleet& Second = Fleet_Of_Ships(1, {&C});
  auto Dialog = std::make_unique<TDlg_Fleet_Transfer>(Main);
  Dialog->Setup(1, 40, &Space_Object_List(), &Player());
  // The selection is a row, so the fleet number is first turned into its position in the list.
  Dialog->Get_Fleet_List().Set_Selected(Dialog->Get_Fleet_List().Ids.Index_Of(Second.Fleet_Number));
  ASSERT_EQ(Dialog->Get_Selected_Fleet(), Second.Fleet_Number);
  // The list goes from First, A, B, Second, C to First, B, Second, C. A selection kept by row
  // would now stand on C, so it has to follow the fleet instead.
  Dialog->Fleet_Item_Click(A.Id);
  EXPECT_EQ(Dialog->Get_Selected_Fleet(), Second.Fleet_Number);
  EXPECT_EQ(B.Get_Fleet_Id(), First.Fleet_Number);
}

TEST_F(Ships_Dialogs, FleetTransferInSimulatorModeTouchesOnlyTheGivenVehicles) {
  TShip& A = Frigate(1, 1, 40);
  TShip& B = Frigate(1, 1, 40);
  TShip& Outside = Frigate(1, 1, 40);
  const TFleet& Fleet = Fleet_Of_Ships(1, {&A, &Outside});
  // The number is copied because the fleet's slot is cleared before the last checks use it.
  const uint16_t Number = Fleet.Fleet_Number;
  // Outside has the same owner and sector as the others, so only its absence from this list can
  // keep it out.
  TWordList Given;
  Given.Add(A.Id);
  Given.Add(B.Id);
  auto Dialog = std::make_unique<TDlg_Fleet_Transfer>(Main);
  Dialog->Setup_Vehicles(Given, 1, 40, &Space_Object_List(), &Player());
  EXPECT_EQ(Listed(Dialog->Get_Vehicle_Ids()), (Ids{B.Id}));
  // A is shown under the fleet but Outside, a member too, is not.
  EXPECT_EQ(Listed(Dialog->Get_Fleet_List().Ids), (Ids{Number, A.Id}));
  // Reports of the simulation's vehicles, free or in a fleet, say so: their
  // owners are sides, not the game's empires.
  std::vector<int32_t> Flags;
  // Arms a callback for one report, so it is called again before each right click.
  const auto Report_Flag = [&Flags] {
    Ui_Test::When_Showing<TFrm_Ship_Report>([&Flags](TFrm_Ship_Report* Report) {
      Flags.push_back(Report->Get_Simulator_Flag());
      Report->close();
    });
  };
  Report_Flag();
  // Row 0 is B, the free ship; the second right click names A, which is in the fleet.
  Dialog->Vehicle_Click(0, TMouse_Button::Right);
  Report_Flag();
  Dialog->Fleet_Right_Click(A.Id, false);
  EXPECT_EQ(Flags, (std::vector<int32_t>{1, 1}));
  Dialog->Fleet_Item_Click(Outside.Id);  // not given: ignored
  Dialog->Button_Column_Click(TDlg_Fleet_Transfer::Remove_All_Id);
  EXPECT_EQ(A.Get_Fleet_Id(), 0);
  EXPECT_EQ(Outside.Get_Fleet_Id(), Number);
  // No given vehicle is left in it: its slot goes, the outsider is untouched.
  EXPECT_TRUE(Player().Fleets->Get_Fleet(Number)->Is_Unused());
  EXPECT_EQ(Outside.Get_Fleet_Id(), Number);
  Dialog->Fleet_Right_Click(Number, true);  // nothing opens in simulator mode
}

// --- jettison --------------------------------------------------------------------------------------------

TEST_F(Ships_Dialogs, JettisonMovesByTabWithoutDoublingAndOnlyOkKeeps) {
  TShip& Ship = Frigate(1, 1, 40);
  ASSERT_NE(Ship.Get_Cargo(), nullptr);
  // The amounts below all follow from these 12 units.
  Ship.Get_Cargo()->Add_Units(Frigate_Design, 12);
  const auto Entries = [](const TDlg_Jettison_Cargo& Dialog) {
    TWordList Items, Amounts;
    Dialog.Get_Jettison(Items, Amounts);
    return std::make_pair(Listed(Items), Listed(Amounts));
  };
  using TPair = std::pair<Ids, Ids>;
  {
    // "Move Five" twice on 12: 2 stay, one entry of 10; back and forth
    // never makes a second entry on a side.
    TDlg_Jettison_Cargo Dialog(Main);
    Dialog.Set_Object(Ship.Id);
    Dialog.Button_Column_Click(TDlg_Jettison_Cargo::Move_Five_Id);
    Dialog.Set_Selected_Tab(TDlg_Jettison_Cargo::Move_Five_Id);
    Dialog.Move_Item(true, 0);
    Dialog.Move_Item(true, 0);
    EXPECT_EQ(Listed(Dialog.Get_Present_Amounts()), (Ids{2}));
    EXPECT_EQ(Entries(Dialog), (TPair{{1}, {10}}));
    // False moves units back: five of the ten return, so the ship's side goes from 2 to 7. The
    // next move takes them over again and the entry is back at 10.
    Dialog.Move_Item(false, 0);
    EXPECT_EQ(Listed(Dialog.Get_Present_Amounts()), (Ids{7}));
    Dialog.Move_Item(true, 0);
    EXPECT_EQ(Entries(Dialog), (TPair{{1}, {10}}));
    // "Move Ten" on 2 moves both and empties the left side.
    Dialog.Set_Selected_Tab(TDlg_Jettison_Cargo::Move_Ten_Id);
    // The move is limited to what is there: ten are asked for, 2 are left, so the entry grows from
    // 10 to 12 and the empty row disappears.
    Dialog.Move_Item(true, 0);
    EXPECT_TRUE(Listed(Dialog.Get_Present_Amounts()).empty());
    EXPECT_EQ(Entries(Dialog), (TPair{{1}, {12}}));
    Dialog.Button_Column_Click(TDlg_Jettison_Cargo::Ok_Id);
    EXPECT_EQ(Entries(Dialog), (TPair{{1}, {12}}));
  }
  for (const bool By_Key : {false, true}) {
    TDlg_Jettison_Cargo Dialog(Main);
    // The ship still offers all 12 units after the Ok above, so the dialog only collects what to
    // jettison and leaves the cargo itself alone.
    Dialog.Set_Object(Ship.Id);
    Dialog.Move_Item(true, 0);  // "Move All" at creation
    EXPECT_EQ(Entries(Dialog), (TPair{{1}, {12}}));
    Dialog.show();
    if (By_Key)
      Ui_Test::Key(&Dialog, Qt::Key_Escape);
    else
      Dialog.Button_Column_Click(TDlg_Jettison_Cargo::Cancel_Id);
    // Both ways out must empty the lists, because the caller learns of a cancel only through them.
    EXPECT_EQ(Entries(Dialog), (TPair{{}, {}})) << (By_Key ? "Esc" : "Cancel");
  }
}

TEST_F(Ships_Dialogs, Screenshots) {
  TShip& A = Frigate(1, 1, 40);
  TShip& B = Frigate(1, 1, 40);
  TShip& C = Frigate(1, 1, 40);
  // Loner stays outside the fleets, so the transfer picture has a free ship beside two fleets.
  Frigate(1, 1, 40).Set_Name("Loner");
  A.Set_Name("Anvil");
  B.Set_Name("Brand");
  C.Set_Name("Cinder");
  Fleet_Of_Ships(1, {&A, &B}).Set_Name("Alpha Fleet");
  Fleet_Of_Ships(1, {&C}).Set_Name("Beta Fleet");
  Give_Orders(A, 3);
  Options().Ships_Show = {false, true, true, true};
  for (const int32_t View : {1, 2}) {
    Options().Dialog_State[Dialog_State_Ships_Page] = View;
    auto Dialog = std::make_unique<TDlg_Ships>(Main);
    Dialog->show();
    // Pending events are handled so that the window is laid out and painted before it is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Shots + "ships_list_view_" + std::to_string(View) + ".png"),
                                    "PNG"));
  }
  A.Get_Cargo()->Add_Units(Frigate_Design, 12);
  {
    TDlg_Jettison_Cargo Jettison(Main);
    Jettison.Set_Object(A.Id);
    Jettison.Set_Selected_Tab(TDlg_Jettison_Cargo::Move_Five_Id);
    Jettison.Move_Item(true, 0);
    Jettison.show();
    QApplication::processEvents();
    EXPECT_TRUE(Jettison.grab().save(QString::fromStdString(Shots + "jettison_cargo.png"), "PNG"));
  }
  auto Transfer = std::make_unique<TDlg_Fleet_Transfer>(Main);
  Transfer->Setup(1, 40, &Space_Object_List(), &Player());
  Transfer->show();
  QApplication::processEvents();
  EXPECT_TRUE(Transfer->grab().save(QString::fromStdString(Shots + "fleet_transfer.png"), "PNG"));
}

}  // namespace
