// The player reads and commands his objects: the real main window over
// the movement world shows each selected object's panel embedded in its
// side panel and offers exactly the commands of that panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/DlgPopulation.h"
#include "foundation/GameOptions.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/UiTestSupport.h"
#include "reports/CommandEnables.h"
#include "reports/FleetReport.h"
#include "reports/PlanetReport.h"
#include "reports/ShipReport.h"

namespace {

using main_window_test::Main_Window_World;
using namespace ship_test;

std::vector<int32_t> On(const TCommand_Enables& Flags) {
  std::vector<int32_t> List;
  for (int32_t K = 1; K <= Command_Enable_Count; ++K)
    if (Command_Enabled(Flags, K)) List.push_back(K);
  return List;
}

// The window's command table without the movement-log commands (they follow the movement mode).
std::vector<int32_t> Window_Commands() {
  std::vector<int32_t> List;
  for (int32_t K = 1; K <= Command_Enable_Count; ++K)
    if ((K < 53 || K > 56) && Is_Order_Enabled(K)) List.push_back(K);
  return List;
}

class Side_Panel_Main_Road : public Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    // Orders stay in their queues.
    Game_Options().Simultaneous_Movement = true;
  }
  void TearDown() override {
    Game_Options().Simultaneous_Movement = false;
    Main_Window_World::TearDown();
  }

  // The embedded panel of type T: a child of the window in its side panel.
  template <class T>
  T* Embedded() {
    auto* Panel = dynamic_cast<T*>(Get_Overlay_Form());
    if (!Panel) return nullptr;
    const TGame_Settings& S = *Game_Settings;
    EXPECT_EQ(Panel->parentWidget(), Main);
    EXPECT_FALSE(Panel->isWindow());
    EXPECT_EQ(Panel->pos(), QPoint(S.Object_Panel_Left, S.Object_Panel_Top));
    EXPECT_EQ(Panel->size(), QSize(290, 361));
    EXPECT_TRUE(Panel->isVisible());
    return Panel;
  }
};

TEST_F(Side_Panel_Main_Road, ThePlayerReadsAndCommandsHisPlanetShipAndFleet) {
  TPlanet& Colony = Own_Colony(44);
  TShip& Ship = Frigate(1, 1, 40);
  TShip& A = Frigate(1, 1, 60);
  TShip& B = Frigate(1, 1, 60);
  TFleet& Fleet = Fleet_Of_Ships(1, {&A, &B});

  Select(1, 44);
  auto* Planet_Panel = Embedded<TFrm_Planet_Report>();
  ASSERT_NE(Planet_Panel, nullptr);
  EXPECT_EQ(Planet_Panel->Get_Shown_Object(), &Colony);
  EXPECT_FALSE(Planet_Panel->Get_Page_Tabs()->isHidden());
  EXPECT_EQ(Window_Commands(), On(Planet_Command_Enables(Colony)));
  Keep_Screenshot("side_panel_planet_in_window.png");

  Select(1, 60);
  auto* Fleet_Panel = Embedded<TFrm_Fleet_Report>();
  ASSERT_NE(Fleet_Panel, nullptr);
  EXPECT_EQ(Fleet_Panel->Get_Fleet(), &Fleet);
  EXPECT_EQ(Fleet_Panel->Get_Ship_Ids().Count(), 2);
  EXPECT_EQ(Window_Commands(), On(Fleet_Command_Enables(&Fleet)));

  Select(1, 40);
  auto* Ship_Panel = Embedded<TFrm_Ship_Report>();
  ASSERT_NE(Ship_Panel, nullptr);
  EXPECT_EQ(Ship_Panel->Get_Shown_Object(), &Ship);
  const std::vector<int32_t> Before = Window_Commands();
  EXPECT_EQ(Before, On(Ship_Command_Enables(Ship, false)));
  EXPECT_EQ(std::count(Before.begin(), Before.end(), 30), 0);  // no orders yet

  // "Move To" is the order grid's first cell: offered, pressed, then the target.
  TOrqBitmapGridPanel& Grid = *Main->Get_Order_Buttons();
  ASSERT_FALSE(Grid.Get_Cell_Disabled(1, 1));
  Grid.MouseDown(TMouse_Button::Left, 16 + 10, 10);
  Grid.MouseUp(TMouse_Button::Left, 16 + 10, 10);
  ASSERT_EQ(Pending_Order_Type, 1);
  Click_Sector(46);
  QApplication::processEvents();
  EXPECT_EQ(Orders_Of(Ship), (std::vector<std::string>{"1 1:46 b0 w0"}));
  // The panel follows the order: its orders now offer Clear, View and Repeat.
  EXPECT_EQ(Get_Overlay_Form(), Ship_Panel);
  const std::vector<int32_t> After = Window_Commands();
  for (const int32_t K : {30, 36, 39}) EXPECT_EQ(std::count(After.begin(), After.end(), K), 1) << K;
  EXPECT_FALSE(Ship.Get_Orders_Text().empty());
  Keep_Screenshot("side_panel_ship_in_window.png");
}

TEST_F(Side_Panel_Main_Road, AForeignColonyShowsOnlyWhatThePlayerMaySee) {
  TPlanet& Theirs = Own_Colony(44, "Far Shore");
  Theirs.Get_Planet_Owner()->Set_Owner(2);
  Select(1, 44);
  auto* Panel = Embedded<TFrm_Planet_Report>();
  ASSERT_NE(Panel, nullptr);
  EXPECT_TRUE(Panel->Get_Page_Tabs()->isHidden());
  EXPECT_EQ(Window_Commands(), std::vector<int32_t>{});
  // A right click on where an own colony's races stand opens nothing.
  bool Opened = false;
  QTimer Watch;
  QObject::connect(&Watch, &QTimer::timeout, [&Opened] {
    if (auto* Window = Ui_Test::Showing<TDlg_Population>()) {
      Opened = true;
      Window->close();
    }
  });
  Watch.start(5);
  Panel->Page_Mouse_Down(1, TMouse_Button::Right, 240, 200);
  QApplication::processEvents();
  EXPECT_FALSE(Opened);
}

}  // namespace
