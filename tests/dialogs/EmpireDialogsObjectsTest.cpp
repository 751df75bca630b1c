// The empire's administration dialogs over the main window's world, where
// they reach real ships, colonies and fleets: the ministers' buttons that
// switch every object's own minister on or off, the waypoints dialog's
// vehicles and space yards (shot with them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/DlgEmpireMinisters.h"
#include "dialogs/DlgWaypoints.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/Fleets.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Orders.h"
#include "interface/DlgMessageBox.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqListVariants.h"
#include "interface/UiTestSupport.h"

namespace {

using Ids = std::vector<uint16_t>;
using main_window_test::Listed;

class Empire_Dialogs_Objects : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Install_Message_Box_Hooks();
  }
  static TEmpire& Player() { return *Empires()[1]; }
  // The confirmation box that shows next is answered with the key; the
  // question is kept.
  void Answer_Next_Box(int Key) {
    Ui_Test::When_Showing<TDlg_MessageBox>([this, Key](TDlg_MessageBox* Box) {
      Asked.push_back(Box->Get_Box_Title() + ": " + Box->Get_Message());
      Ui_Test::Key(Box, Key);
    });
  }
  std::vector<std::string> Asked;

private:
  TScoped_Interface_Hooks Hooks;
};

// --- ministers -----------------------------------------------------------------------------------

// The player's frigates (one in a fleet) and colony, the fleet, and a
// frigate of empire 2 that no button may touch.
TEST_F(Empire_Dialogs_Objects, MinisterButtonsSwitchEveryOwnObjectAndFleetOnlyWhenConfirmedOrForCompleteAI) {
  TShip& Loose = Frigate(1, 1, 40);
  TShip& Flying = Frigate(1, 1, 41);
  TFleet& Fleet = Fleet_Of_Ships(1, {&Flying});
  TPlanet& Colony = Own_Colony(42);
  TShip& Theirs = Frigate(2, 1, 43);
  const std::vector<TSpace_Object*> Mine{&Loose, &Flying, &Colony};
  for (TSpace_Object* Object : Mine) Object->Set_Minister_Control(false);
  Theirs.Set_Minister_Control(false);
  Fleet.Set_Minister_Control(false);
  const auto Expect_Mine = [&](bool On, const std::string& Step) {
    SCOPED_TRACE(Step);
    for (TSpace_Object* Object : Mine) EXPECT_EQ(Object->Get_Minister_Control(), On) << Object->Get_Name();
    EXPECT_EQ(Fleet.Minister_Control, On);
    EXPECT_FALSE(Theirs.Get_Minister_Control()) << "another empire's frigate";
  };

  TDlg_Empire_Ministers Dialog(Main);
  const std::string On_Question =
      "Confirm: Are you sure that you want to turn ON the individual ministers for all of your ships and planets?";
  Answer_Next_Box(Qt::Key_N);
  Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Individual_On);
  EXPECT_EQ(Asked, std::vector<std::string>{On_Question});
  Expect_Mine(false, "declined");

  Answer_Next_Box(Qt::Key_Y);
  Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Individual_On);
  Expect_Mine(true, "confirmed on");
  EXPECT_FALSE(Dialog.Get_List()->Get_Checked(2)) << "the minister switches stay as they were";

  Answer_Next_Box(Qt::Key_Y);
  Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Individual_Off);
  ASSERT_EQ(Asked.size(), 3u);
  EXPECT_EQ(Asked[2],
            "Confirm: Are you sure that you want to turn OFF the individual ministers for all of your ships and planets?");
  Expect_Mine(false, "confirmed off");

  // Complete AI asks nothing: a box that showed would stay unanswered.
  Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Complete_AI_On);
  Expect_Mine(true, "complete AI on");
  Dialog.Button_Column_Click(TDlg_Empire_Ministers::Id_Complete_AI_Off);
  Expect_Mine(false, "complete AI off");
  EXPECT_EQ(Asked.size(), 3u);
}

// --- waypoints ----------------------------------------------------------------------------------

// Waypoint 3 at system 2: one frigate goes there twice, another once and
// then to waypoint 4, empire 2's frigate also to its own waypoint 3; a
// space-yard ship sends what it builds to waypoint 3.
TEST_F(Empire_Dialogs_Objects, WaypointsListAVehicleOncePerMoveOrderAndTheYardsThatSendShipsThere) {
  Player().Set_Waypoint(3, "Muster", 2, 20);
  Player().Set_Waypoint(4, "Outpost", 1, 30);
  TShip& Twice = Frigate(1, 1, 40);
  TShip& Once = Frigate(1, 1, 41);
  TShip& Theirs = Frigate(2, 1, 42);
  TShip& Yard = Frigate(1, 1, 43);
  Twice.Set_Name("Twice");
  Once.Set_Name("Once");
  Yard.Set_Name("Yard");
  for (int32_t N = 0; N < 2; ++N) Twice.Orders->Add_Order(Order_Move_To_Waypoint, 0, 0, 0, 3, "");
  Once.Orders->Add_Order(Order_Move_To_Waypoint, 0, 0, 0, 3, "");
  Once.Orders->Add_Order(Order_Move_To_Waypoint, 0, 0, 0, 4, "");
  Theirs.Orders->Add_Order(Order_Move_To_Waypoint, 0, 0, 0, 3, "");
  Yard.Construction_Queue = std::make_unique<TConstruction_Queue>(&Yard);
  Yard.Can_Build = true;
  Yard.Construction_Queue->Move_To_Waypoint = 3;
  Player().Construction_Queues->Refresh();

  TDlg_Waypoints Dialog(Main);
  Dialog.Select_Waypoint(3);
  EXPECT_EQ(Dialog.Get_Shown_System(), 2);
  EXPECT_EQ(Listed(Dialog.Get_Vehicles()), (Ids{Twice.Id, Twice.Id, Once.Id}));
  EXPECT_EQ(Listed(Dialog.Get_Yards()), Ids{Yard.Id});
  Dialog.show();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("waypoints.png"))));

  Dialog.Select_Waypoint(4);
  EXPECT_EQ(Listed(Dialog.Get_Vehicles()), Ids{Once.Id});
  EXPECT_EQ(Listed(Dialog.Get_Yards()), Ids{});

  // Deleting waypoint 3 stops the yard's automatic move-to; the orders
  // stay, so the vehicles are still listed.
  Dialog.Select_Waypoint(3);
  Dialog.Button_Column_Click(TDlg_Waypoints::Id_Delete);
  EXPECT_EQ(Yard.Construction_Queue->Move_To_Waypoint, 0);
  EXPECT_EQ(Listed(Dialog.Get_Yards()), Ids{});
  EXPECT_EQ(Dialog.Get_Shown_System(), 0);
}

}  // namespace
