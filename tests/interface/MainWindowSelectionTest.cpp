// The main window's mouse and side panel in the real window, offscreen, in
// both layouts: points to sectors, the coordinate read-out, the galaxy
// view's hover and clicks, the three states of the side panel, marks and
// the order enables they give; object cycling and the report overlay.
#include <gtest/gtest.h>

#include "dialogs/DlgGalaxy.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

#include <QApplication>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "empires/EmpireOptions.h"
#include "foundation/Globals.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_UnitGroup.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqList.h"
#include "reports/ShipReport.h"
#include "platform/Canvas.h"

namespace {

using main_window_test::Main_Window_Layouts;
using main_window_test::Main_Window_World;
using namespace ship_test;

TEST_P(Main_Window_Layouts, PointsOfTheSystemViewFallOnTheirSectors) {
  const TGame_Settings& S = *Game_Settings;
  const int32_t L = S.System_View_Left, T = S.System_View_Top;
  const int32_t MX = S.System_View_Margin_X, MY = S.System_View_Margin_Y;
  const int32_t W = S.Sector_Cell_Width, H = S.Sector_Cell_Height;
  struct TCase {
    const char* What;
    int32_t X, Y;
    uint8_t Sector;
  };
  const TCase Cases[] = {
      {"3 pixels left of the grid", L + MX - 3, T + MY + 5, static_cast<uint8_t>(MX >= 3 ? 0 : No_Sector)},
      {"first cell", L + MX, T + MY, 0},
      {"row 5, column 3", L + MX + 3 * W + 2, T + MY + 5 * H + 2, 68},
      {"last cell", L + MX + 12 * W + 1, T + MY + 12 * H + 1, 168},
      {"past column 12", L + MX + 13 * W + 1, T + MY + 1, No_Sector},
      {"right edge of the view", L + S.System_View_Width, T + MY + 1, No_Sector},
      {"below row 12", L + MX + 1, T + MY + 13 * H + 1, No_Sector},
      {"left of the view", L - 1, T + MY + 1, No_Sector},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    EXPECT_EQ(Main->Sector_At(Case.X, Case.Y), Case.Sector);
    Current_Sector = No_Sector;
    Click(QPoint(Case.X, Case.Y));
    EXPECT_EQ(Current_Sector, Case.Sector);
  }
  // The small layout's grid starts 8 pixels in: 3 pixels before it is column 0.
  if (!Large()) {
    EXPECT_EQ(Main->Sector_At(L + 5, T + 20), 0);
  }
}

TEST_P(Main_Window_Layouts, UnexploredSystemsSelectNothingButShowTheReadOut) {
  Empires()[1]->Options->Show_Coordinates = true;
  System_List().Get_System(2)->Set_Explored_By(1, false);
  Current_System = 2;
  Main->Draw_System_View();
  Click_Sector(40);
  EXPECT_EQ(Current_Sector, No_Sector);
  const QPoint P = Sector_Point(40);
  Main->Form_Mouse_Move(TShiftState{}, P.x(), P.y());
  EXPECT_EQ(Main->Hint_Text, "Coordinates " + Sector_Position_Text(40));

  // The range only with a marker drawn (on an object) in the system the
  // panel lists.
  Frigate(1, 1, 84);
  Current_System = 1;
  Main->Draw_System_View();
  Click_Sector(84);
  ASSERT_EQ(Current_Sector, 84);
  ASSERT_EQ(Marked_Sector, 84);
  const QPoint Q = Sector_Point(88);
  Main->Form_Mouse_Move(TShiftState{}, Q.x(), Q.y());
  EXPECT_EQ(Main->Hint_Text, "Coordinates " + Sector_Position_Text(88) + "   Range: 4");
  Current_System = 2;  // another system shown than the listed one
  Main->Form_Mouse_Move(TShiftState{}, Q.x(), Q.y());
  EXPECT_EQ(Main->Hint_Text, "Coordinates " + Sector_Position_Text(88));
}

TEST_P(Main_Window_Layouts, TheGalaxyViewRedrawsOnlyForANewSystemAndItsRightClickOpensTheGalaxy) {
  const TGame_Settings& S = *Game_Settings;
  // Two systems far apart on the galaxy grid.
  System_List().Get_System(1)->Set_Position(1, 5, 5);
  System_List().Get_System(2)->Set_Position(2, 60, 40);
  const int32_t CW = S.Galaxy_Map_Width / 68, CH = S.Galaxy_Map_Height / 47;
  const auto Cell_Point = [&](int32_t C, int32_t R) {
    return QPoint(S.Galaxy_View_Left + S.Galaxy_Map_Offset_X + C * CW + CW / 2,
                  S.Galaxy_View_Top + S.Galaxy_Map_Offset_Y + R * CH + CH / 2);
  };
  const TPoint Dot{S.Galaxy_View_Left + 1, S.Galaxy_View_Top + S.Galaxy_View_Height - 2};
  const auto Marked = [&] { return Main->Backing().Canvas().Get_Pixel(Dot.X, Dot.Y) == 0x00FF00u; };
  const auto Hover = [&](QPoint P) { Main->Form_Mouse_Move(TShiftState{}, P.x(), P.y()); };

  Hover(Cell_Point(5, 5));
  EXPECT_EQ(Main->Get_Hovered_System(), 1);
  Main->Backing().Canvas().Set_Pixel(Dot.X, Dot.Y, 0x00FF00);
  Hover(Cell_Point(6, 6));  // still nearest to system 1
  EXPECT_TRUE(Marked());
  Hover(Cell_Point(58, 40));
  EXPECT_EQ(Main->Get_Hovered_System(), 2);
  EXPECT_FALSE(Marked());

  // The view keeps the last hovered system over the system view.
  Hover(Sector_Point(10));
  EXPECT_EQ(Main->Get_Hovered_System(), 2);
  Click(Cell_Point(58, 40));
  EXPECT_EQ(Current_System, 2);
  EXPECT_EQ(Current_Sector, No_Sector);

  int32_t Galaxy_Dialogs = 0;
  Ui_Test::When_Showing<TDlg_Galaxy>([&Galaxy_Dialogs](TDlg_Galaxy* Dialog) {
    EXPECT_EQ(Dialog->parentWidget(), Frm_Tactical);
    ++Galaxy_Dialogs;
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Click(Cell_Point(58, 40), TMouse_Button::Right);
  EXPECT_EQ(Galaxy_Dialogs, 1);
  // Elsewhere in the window the hovered system is let go.
  Hover(QPoint(2, 2));
  EXPECT_EQ(Main->Get_Hovered_System(), 0);
}

TEST_F(Main_Window_World, ClicksDuringEndTurnACommandOrAHiddenMapDoNothing) {
  for (const char* Busy : {"turn", "command", "hidden"}) {
    SCOPED_TRACE(Busy);
    Current_Sector = No_Sector;
    Main->Turn_Running = std::string(Busy) == "turn";
    Main->Command_Running = std::string(Busy) == "command";
    Main->Set_Map_Hidden(std::string(Busy) == "hidden");
    Click_Sector(30);
    EXPECT_EQ(Current_Sector, No_Sector);
  }
  Main->Turn_Running = Main->Command_Running = false;
  Main->Set_Map_Hidden(false);
  Click_Sector(30);
  EXPECT_EQ(Current_Sector, 30);
}

TEST_F(Main_Window_World, TheSidePanelIsEmptyOneReportOrTheSortedList) {
  TShip& Lone = Frigate(1, 1, 20);
  TShip& Mine_A = Frigate(1, 1, 84);
  Mine_A.Name = "Zeta";
  TShip& Mine_B = Frigate(1, 1, 84);
  Mine_B.Name = "alpha";
  TShip& Theirs = Frigate(2, 1, 84);
  Theirs.Name = "Intruder";
  const uint16_t Warp_Point = Warp(1, 84, 2, 0);
  System_List().Update_All_Systems();

  // No sector: empty.
  Main->Refresh_Sector_Objects();
  EXPECT_EQ(Get_Overlay_Form(), nullptr);
  EXPECT_EQ(Main->Get_Sector_List()->Item_Count(), 0);
  // An empty sector: the system's report.
  Select(1, 100);
  EXPECT_EQ(Get_Overlay_Kind(), Report_System);
  // One object: its report, no list.
  Select(1, 20);
  EXPECT_EQ(Get_Overlay_Kind(), Report_Ship);
  EXPECT_EQ(Get_Overlay_Object_Id(), Lone.Id);
  EXPECT_EQ(Main->Get_Sector_List()->Item_Count(), 0);
  // Several: the list, stellar objects first, then by fleet, owner, size
  // and name (case ignored).
  Select(1, 84);
  EXPECT_EQ(Get_Overlay_Form(), nullptr);
  const TWordList& Ids = Main->Get_Sector_Object_Ids();
  ASSERT_EQ(Ids.Count(), 4);
  EXPECT_EQ(Ids.Get(1), Warp_Point);
  EXPECT_EQ(Ids.Get(2), Mine_B.Id);
  EXPECT_EQ(Ids.Get(3), Mine_A.Id);
  EXPECT_EQ(Ids.Get(4), Theirs.Id);
  EXPECT_EQ(Main->Get_Sector_List()->Item_Count(), 4);
  // A click on a row shows that object's report with the goto button.
  Main->Sector_List_Mouse_Down(TMouse_Button::Left, TShiftState{});  // no row under the mouse: nothing
  EXPECT_EQ(Get_Overlay_Form(), nullptr);
  EXPECT_TRUE(Show_Object_Overlay(Theirs.Id));
  auto* Report = dynamic_cast<TFrm_Ship_Report*>(Get_Overlay_Form());
  ASSERT_NE(Report, nullptr);
  EXPECT_FALSE(Report->Get_Goto_Button()->isHidden());
  // The goto button brings the list back.
  Report->Goto_Object();
  QApplication::processEvents();
  EXPECT_EQ(Main->Get_Sector_Object_Ids().Count(), 4);
}

// A selection still queued when the main window closes opens no panel on
// the dying window, and no later window trips over the one it had.
TEST_F(Main_Window_World, ASelectionQueuedAsTheWindowClosesLeavesNoPanelBehind) {
  TShip& Lone = Frigate(1, 1, 20);
  System_List().Update_All_Systems();
  Select(1, 20);
  ASSERT_NE(Get_Overlay_Form(), nullptr);
  Post_Window_Message(Main, Msg_Select_Object, Lone.Id);
  delete Main;
  Main = nullptr;
  EXPECT_EQ(Get_Overlay_Form(), nullptr);
  // A window made and closed after it closes whatever panel it finds.
  Main = new TFrm_Tactical();
  delete Main;
  Main = nullptr;
}

TEST_F(Main_Window_World, MarksCoverWholeFleetsAndGiveTheirEnables) {
  TShip& A = Frigate(1, 1, 84);
  TShip& B = Frigate(1, 1, 84);
  TShip& Loner = Frigate(1, 1, 84);
  TShip& Foreign = Frigate(2, 1, 84);
  Fleet_Of_Ships(1, {&A, &B});
  Select(1, 84);
  // Own fleet members are listed once: the fleet and the loner, and the foreign ship.
  ASSERT_EQ(Main->Get_Sector_Object_Ids().Count(), 3);

  Main->Mark_Object(B.Id);
  EXPECT_TRUE(Main->Is_Marked(A.Id));
  EXPECT_TRUE(Main->Is_Marked(B.Id));
  Main->Mark_Object(Foreign.Id);
  EXPECT_FALSE(Main->Is_Marked(Foreign.Id));
  const int32_t Expected_On[] = {1, 3, 5, 8, 9, 28, 29, 30, 38, 57};
  for (int32_t Type = 1; Type <= Order_Enable_Count; ++Type) {
    const bool On = std::find(std::begin(Expected_On), std::end(Expected_On), Type) != std::end(Expected_On);
    EXPECT_EQ(Is_Order_Enabled(Type), On) << "order " << Type;
  }
  Main->Unmark_Object(A.Id);
  EXPECT_FALSE(Main->Has_Marked_Objects());

  Main->Mark_All_Own();
  EXPECT_EQ(Main->Get_Marked_Objects().Count(), 3);
  // Order execution reads the marks through the engine's hook.
  EXPECT_EQ(Main_Window::Selected_Objects().size(), 3u);
  EXPECT_FALSE(Main->Is_Marked(Foreign.Id));
  EXPECT_TRUE(Main->Is_Marked(Loner.Id));
  Main->Clear_Marks();
  EXPECT_FALSE(Main->Has_Marked_Objects());
  EXPECT_FALSE(Is_Order_Enabled(1));

  // With a waypoint, Move To Waypoint too.
  Empires()[1]->Set_Waypoint(2, "Home", 1, 10);
  Main->Mark_Object(Loner.Id);
  EXPECT_TRUE(Is_Order_Enabled(2));
}

TEST_F(Main_Window_World, AMarkedDroneGroupFirstEnablesOnlyAttackAndMinisterControl) {
  const uint16_t Drone_Design = Design("Drone", unit_test::Drone_Hull, {Engine});
  auto& Drones = Add_Group<TDrone_Group>(Drone_Design, 3, 1, 1, 84);
  TShip& Ship = Frigate(1, 1, 84);
  Select(1, 84);
  Main->Mark_Object(Drones.Id);
  Main->Mark_Object(Ship.Id);
  for (int32_t Type = 1; Type <= Order_Enable_Count; ++Type)
    EXPECT_EQ(Is_Order_Enabled(Type), Type == 8 || Type == 57) << "order " << Type;
  // A cloaked drone group also offers Decloak.
  Drones.Cloak();
  Main->Set_Enables_For_Marked();
  EXPECT_EQ(Drones.Is_Cloaked() ? Is_Order_Enabled(51) : false, Drones.Is_Cloaked());
}

TEST_F(Main_Window_World, ShiftClickInTheListMarksAndThePanelReportsReuseTheirForm) {
  TShip& A = Frigate(1, 1, 84);
  Frigate(2, 1, 84);
  Select(1, 84);
  ASSERT_EQ(Main->Get_Sector_Object_Ids().Count(), 2);
  // By owner: the own ship first.
  EXPECT_EQ(Main->Get_Sector_Object_Ids().Get(1), A.Id);
  // The list row under a press in the list (rows of 40 pixels).
  TOrqList* List = Main->Get_Sector_List();
  const auto Press_Row = [&](int32_t Row, bool Shift) {
    QWidget* Grid = List->Grid();
    const QPointF Local(10, Row * 40 + 10);
    QMouseEvent Press(QEvent::MouseButtonPress, Local, Grid->mapToGlobal(Local), Qt::LeftButton, Qt::LeftButton,
                      Shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(Grid, &Press);
    QMouseEvent Release(QEvent::MouseButtonRelease, Local, Grid->mapToGlobal(Local), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(Grid, &Release);
  };
  Press_Row(0, true);
  EXPECT_TRUE(Main->Is_Marked(A.Id));
  Press_Row(0, true);
  EXPECT_FALSE(Main->Is_Marked(A.Id));
  Press_Row(0, false);
  EXPECT_EQ(Get_Overlay_Object_Id(), A.Id);

  // Same kind: the form is reused; another kind replaces it.
  TShip& Other = Frigate(1, 1, 20);
  TForm* First = Get_Overlay_Form();
  ASSERT_TRUE(Show_Object_Overlay(Other.Id));
  EXPECT_EQ(Get_Overlay_Form(), First);
  // Alone in its sector: no goto button.
  EXPECT_TRUE(dynamic_cast<TFrm_Ship_Report*>(Get_Overlay_Form())->Get_Goto_Button()->isHidden());
  Select(1, 100);
  EXPECT_NE(Get_Overlay_Form(), First);
  EXPECT_EQ(Get_Overlay_Kind(), Report_System);
}

// --- cycling ----------------------------------------------------------------------------------------------

TEST_F(Main_Window_World, SpaceVisitsEachOwnShipWithoutOrdersOnceAndWraps) {
  Game_Options().Simultaneous_Movement = true;
  TShip& A = Frigate(1, 1, 10);
  TShip& Busy = Frigate(1, 1, 11);
  TShip& B = Frigate(1, 2, 12);
  Frigate(2, 1, 13);
  TShip& C = Frigate(1, 1, 14);
  Busy.Orders->Add_Order(Order_Move_To, 1, 1, 0, 0, "");
  std::vector<uint16_t> Visited;
  for (int32_t I = 0; I < 4; ++I) {
    Cycle_Ships_Needing_Orders(true);
    Visited.push_back(Get_Overlay_Object_Id());
  }
  EXPECT_EQ(Visited, (std::vector<uint16_t>{A.Id, B.Id, C.Id, A.Id}));
  EXPECT_EQ(Current_System, 1);
  EXPECT_EQ(Current_Sector, 10);
  // Backwards: the visited places are forgotten and it goes the other way.
  Cycle_Ships_Needing_Orders(false);
  EXPECT_EQ(Get_Overlay_Object_Id(), C.Id);

  // Only once per location: two ships in one sector give one stop per pass.
  Cycling_State() = TCycling_State{};
  Empires()[1]->Options->Stop_Once_Per_Location = true;
  C.Place_At(1, 10);
  System_List().Update_All_Systems();
  Visited.clear();
  for (int32_t I = 0; I < 3; ++I) {
    Cycle_Ships_Needing_Orders(true);
    Visited.push_back(Get_Overlay_Object_Id());
  }
  // A, B, then after the wrap A's place again.
  EXPECT_EQ(Visited[0], A.Id);
  EXPECT_EQ(Visited[1], B.Id);
  EXPECT_EQ(Current_Sector, 10);
}

TEST_F(Main_Window_World, FleetsWithoutMovementAreSkippedAndColoniesGoByCharacterCodes) {
  TShip& A = Frigate(1, 1, 10);
  TShip& B = Frigate(1, 1, 30);
  TShip& C = Frigate(1, 1, 50);
  Fleet_Of_Ships(1, {&A});
  Fleet_Of_Ships(1, {&B});
  Fleet_Of_Ships(1, {&C});
  B.Clear_Movement();
  Cycle_Fleets(true);
  EXPECT_EQ(Current_Sector, 10);
  Cycle_Fleets(true);
  EXPECT_EQ(Current_Sector, 50);
  EXPECT_EQ(Get_Overlay_Kind(), Report_Fleet);
  Cycle_Fleets(true);
  EXPECT_EQ(Current_Sector, 10);

  Own_Colony(60, "alpha");
  Own_Colony(70, "Zulu");
  Own_Colony(80, "Beta");
  std::vector<int32_t> Sectors;
  for (int32_t I = 0; I < 4; ++I) {
    Cycle_Colonies(true);
    Sectors.push_back(Current_Sector);
  }
  EXPECT_EQ(Sectors, (std::vector<int32_t>{80, 70, 60, 80}));
  Cycle_Colonies(false);
  EXPECT_EQ(Current_Sector, 60);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Main_Window_Layouts, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Large" : "Small"; });

// The side panel shows what the selected sector holds, or the ship when the
// selection follows it, and is never left empty: after an order takes the
// selected ship out of its sector, after the galaxy map's "Goto System",
// and after the selected ship is lost.
class Main_Window_Side_Panel : public Main_Window_World {
protected:
  bool Panel_Empty() { return Get_Overlay_Form() == nullptr && Main->Get_Sector_List()->Item_Count() == 0; }
};

TEST_F(Main_Window_Side_Panel, AnOrderThatTakesTheSelectedShipAwayLeavesTheSectorShown) {
  Game_Options().Simultaneous_Movement = false;  // orders are carried out at once
  const uint16_t Home = Own_Colony(40, "Home").Id;
  TShip& Ship = Frigate(1, 1, 40);
  Ship.Restore_Movement();
  Warp(1, 44, 2, 0);
  System_List().Get_System(2)->Set_Explored_By(1, false);
  System_List().Update_All_Systems();
  Current_System = 1;
  Main->Key_To_Hotkey(' ', 0);  // Space: the next ship needing orders
  QApplication::processEvents();
  ASSERT_EQ(Get_Overlay_Object_Id(), Ship.Id);
  Main->Key_To_Hotkey('E', 0);  // Explore
  QApplication::processEvents();
  ASSERT_NE(Ship.Sector, 40) << "the ship did not leave";
  EXPECT_FALSE(Panel_Empty());
  const uint16_t Shown = Get_Overlay_Object_Id();
  EXPECT_TRUE(Current_Sector == Ship.Sector ? Shown == Ship.Id : Current_Sector == 40 && Shown == Home)
      << "sector " << int(Current_Sector) << " shown " << Shown << " form " << (Get_Overlay_Form() != nullptr)
      << " ship at " << int(Ship.System) << ":" << int(Ship.Sector) << " list " << Main->Get_Sector_List()->Item_Count();
}

TEST_F(Main_Window_Side_Panel, GotoSystemShowsTheNewSystemNotTheOldOnesObjects) {
  Systems(2);
  System_List().Get_System(1)->Name = "Alpha";
  System_List().Get_System(2)->Name = "Beta";
  const TPlanet& Home = Own_Colony(40, "Home");
  Select(1, 40);
  ASSERT_EQ(Get_Overlay_Object_Id(), Home.Id);
  TDlg_Galaxy Galaxy(Main);
  Galaxy.show();
  {
    Ui_Test::TPick_Answerer<TDlg_Select_List> Beta({2});  // "Beta" sorts second
    TOrqTextButtons& B = Galaxy.Get_Buttons();
    const int32_t H = B.height() / TDlg_Base_Main::Column_Rows;
    const int32_t Y = (TDlg_Galaxy::Id_Goto_System - 1) * H + H / 2;
    Ui_Test::Press(&B, B.width() / 2, Y);
    Ui_Test::Release(&B, B.width() / 2, Y);
  }
  QApplication::processEvents();
  ASSERT_EQ(Current_System, 2);
  EXPECT_FALSE(Panel_Empty());
  EXPECT_EQ(Get_Overlay_Kind(), Report_System) << "the panel still shows the last system's colony";
  EXPECT_EQ(Main->Get_Sector_List()->Item_Count(), 0);
}

}  // namespace
