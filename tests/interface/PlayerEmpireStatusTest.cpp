// A player's checks of the game file dialog and the Empire Status command
// in a quick-start game reached through the real start menu: the game is
// saved as a new save through the file dialog and loaded back from its
// row; from Empire Status the player ticks a minister, marks a system to
// avoid on the map, reorders the repair priorities and places a waypoint,
// which a ship's move order then reaches around the avoided system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "dialogs/DlgBaseMap.h"
#include "dialogs/DlgEmpireMinisters.h"
#include "dialogs/DlgEmpireStatus.h"
#include "dialogs/DlgRepairPriorities.h"
#include "dialogs/DlgSystemsToAvoid.h"
#include "dialogs/DlgWaypoints.h"
#include "dialogs/FileDialogDriving.h"
#include "dialogs/HandOverDriving.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireOptions.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "interface/CombatAnnounce.h"
#include "interface/CombatStrategic.h"
#include "interface/MainCommands.h"
#include "interface/PlayerRoadDriving.h"
#include "interface/SelectAnythingSupport.h"
#include "platform/Files.h"
#include "reports/DlgLog.h"
#include "turns/MovementOrders.h"

namespace {

using namespace Main_Window_Clicks;

class Player_Empire_Status : public Player_Road::TQuick_Start_Game {
protected:
  // The log that opens by itself at the start of each turn is closed.
  Ui_Test::TClose_Showing<TDlg_Log> Close_Logs{[](TDlg_Log&) {}};
  // A combat met on the way is left to the computer (its window does not
  // close before the combat's end).
  Player_Road::TCombat_Answerer Combats;
};

TEST_F(Player_Empire_Status, SaveGameWritesANewSaveThatLoadGameListsAndRestores) {
  TMessage_Closer Messages;
  Hand_Over_Test::TPass_Hand_Overs Hand_Overs;
  bool Restored = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    Empires().Get(1)->Options->Confirm_End_Turn = false;
    const uint16_t Saved_Date = Game_Date;

    // Save Game: "New Save Game", "Turn12" typed at the prompt.
    std::string Save_Title;
    Ui_Test::When_Showing<TDlg_Load_Game>([&](TDlg_Load_Game* Dialog) {
      Save_Title = Dialog->Get_Title();
      Ui_Test::When_Showing<TDlg_Simple_Input>([](TDlg_Simple_Input* Input) {
        EXPECT_EQ(Input->Get_Prompt(), "New Save Game Name");
        Setup_Test::Type_Keys(Input->Get_Edit()->Edit(), "Turn12");
        Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
      });
      Setup_Test::Click_Button(&Dialog->Get_Cancel_Button(), 1, 1);  // "New Save Game"
      if (Dialog->isVisible()) Dialog->Button_Click(TDlg_Load_Game::Id_Cancel);  // the test fails, not hangs
    });
    Main.Do_Command(Cmd_Save_Game, false);
    EXPECT_EQ(Save_Title, "Save Game");
    const std::string Saved = File_Dialog_Test::File_In(Folder.Path() + "savegame", "turn12.gam");
    ASSERT_FALSE(Saved.empty()) << "no saved game in the game's save folder";

    Main.Key_To_Hotkey(VK_F1 + 11, 0);
    ASSERT_EQ(Game_Date, Saved_Date + 1);

    // Load Game lists it by its upper-case name; a click on its row loads it.
    std::vector<std::string> Listed;
    Ui_Test::When_Showing<TDlg_Load_Game>([&](TDlg_Load_Game* Dialog) {
      EXPECT_EQ(Dialog->Get_Title(), "Load Game");
      for (int32_t Row = 1; Row <= Dialog->Get_Items().Count(); ++Row) Listed.push_back(Dialog->Get_Row_Name(Row));
      if (const int32_t Row = File_Dialog_Test::Row_Of(*Dialog, "TURN12"))
        File_Dialog_Test::Click_Row(*Dialog, Row);
      else
        Dialog->Button_Click(TDlg_Load_Game::Id_Cancel);
    });
    Main.Do_Command(Cmd_Load_Game, false);
    EXPECT_NE(std::find(Listed.begin(), Listed.end(), "TURN12"), Listed.end());
    EXPECT_EQ(Game_Date, Saved_Date) << "the game of the save is back";
    EXPECT_EQ(Current_Player, 1);
    Restored = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Restored);
}

// --- the Empire Status command ----------------------------------------------------------------

// The systems the player's route passes through, the start left out.
std::vector<uint8_t> Route_Systems(uint8_t From, uint8_t Sector, uint8_t To, uint8_t To_Sector) {
  return Main_Window_Clicks::Route_Systems(From, Sector, To, To_Sector, Current_Player);
}

bool Passes(const std::vector<uint8_t>& Route, uint8_t System) {
  return std::find(Route.begin(), Route.end(), System) != Route.end();
}

// No warp point the route crosses shakes ships and no other empire holds
// anything in its systems: a turbulent warp point damages a ship alone,
// a meeting may fight.
bool Calm(uint8_t Start, const std::vector<uint8_t>& Route) {
  std::vector<std::pair<uint8_t, uint8_t>> Crossings;
  uint8_t From = Start;
  for (const uint8_t System : Route) {
    if (System != From) Crossings.push_back({From, System});
    From = System;
  }
  for (TSpace_Object* X : Space_Object_List().Objects()) {
    if (X->Is_Unused()) continue;
    if (X->Get_Owner() != 0 && X->Get_Owner() != Current_Player && Passes(Route, X->System)) return false;
    if (!X->Is_Warp_Point()) continue;
    const std::pair<uint8_t, uint8_t> Link{X->System, X->Get_Destination_System()};
    if (std::find(Crossings.begin(), Crossings.end(), Link) == Crossings.end()) continue;
    const TAbilities_Base* Abilities = X->Get_Abilities();
    if (Abilities == nullptr) Abilities = X->Get_Inherent_Abilities();
    if (Abilities != nullptr && Abilities->Get_Warp_Point_Turbulence() > 0) return false;
  }
  return true;
}

// A target and a system on the way there that another route goes around:
// the shortest such detour, a calm one if there is.
struct TDetour {
  uint8_t Target = 0, Target_Sector = 0, Avoided = 0;
  bool Calm = false;
  size_t Length = 0;
};

TDetour Find_Detour(TEmpire& Player, const TSpace_Object& Ship) {
  TDetour Best;
  for (int32_t T = 1; T <= System_List().Count(); ++T) {
    TSystem& Target = *System_List().Get_System(T);
    if (T == Ship.System || Target.Get_Warp_Point_Count() == 0) continue;
    const uint8_t Sector = Target.Get_Warp_Point_Sector(1);
    const std::vector<uint8_t> Route = Route_Systems(Ship.System, Ship.Sector, static_cast<uint8_t>(T), Sector);
    for (const uint8_t Via : Route) {
      if (Via == T) continue;
      Player.Add_System_To_Avoid(Via);
      const std::vector<uint8_t> Around = Route_Systems(Ship.System, Ship.Sector, static_cast<uint8_t>(T), Sector);
      Player.Remove_System_To_Avoid(Via);
      if (Around.empty() || Passes(Around, Via)) continue;
      const TDetour Found{static_cast<uint8_t>(T), Sector, Via, Calm(Ship.System, Around), Around.size()};
      if (Best.Target == 0 || (Found.Calm && !Best.Calm) || (Found.Calm == Best.Calm && Found.Length < Best.Length))
        Best = Found;
    }
  }
  return Best;
}

// A ship of the player that moves, at its home system.
TSpace_Object* Moving_Ship(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  for (TSpace_Object* X : Space_Object_List().Objects())
    if (!X->Is_Unused() && X->Is_Ship() && X->Get_Owner() == Player && X->System == Empire->Home_System &&
        X->Has_Movement_Left() && X->Get_Orders() != nullptr)
      return X;
  return nullptr;
}

// The player's buildable ship design of the fewest tons that has engines.
uint16_t Smallest_Moving_Design(uint8_t Player) {
  const TVehicle_Design* Best = nullptr;
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
    if (Design == nullptr || Design->Get_Owner() != Player || Design->Get_Vehicle_Type() != Vehicle_Type_Ship ||
        !Design->Is_Buildable())
      continue;
    int32_t Tonnage = 0, Engines = 0;
    Design->Get_Ability_Component_Tonnage(54, Tonnage, Engines);
    if (Engines > 0 && (Best == nullptr || Design->Get_Size_Tonnage() < Best->Get_Size_Tonnage())) Best = Design;
  }
  return Best != nullptr ? Best->Get_Id() : 0;
}

TEST_F(Player_Empire_Status, EmpireStatusOpensMinistersAvoidedSystemsRepairPrioritiesAndAWaypointAMoveUses) {
  TMessage_Closer Messages;
  bool Arrived = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    ASSERT_EQ(Current_Player, 1);
    TEmpire& Mine = *Empires().Get(1);
    Mine.Options->Confirm_End_Turn = false;
    ASSERT_TRUE(Mine.Options->Avoid_Restricted_Systems);
    // The game starts without ships: the smallest design that moves is
    // queued alone at the homeworld and F12 ends turns until it is built.
    TSpace_Object* Home = Homeworld(1);
    ASSERT_NE(Home, nullptr);
    const uint16_t Design = Smallest_Moving_Design(1);
    ASSERT_NE(Design, 0) << "no ship design with engines";
    std::string Refused;
    Home->Get_Construction_Queue()->Clear();
    Home->Get_Construction_Queue()->Add_Item(Queue_Item_Vehicle, Design, 1, Refused);
    ASSERT_EQ(Refused, "");
    for (int32_t Turn = 0; Turn < 60 && Moving_Ship(1) == nullptr; ++Turn) Main.Key_To_Hotkey(VK_F1 + 11, 0);
    TSpace_Object* Ship = Moving_Ship(1);
    ASSERT_NE(Ship, nullptr) << "no ship was built by " << Game_Date;
    // The player's ships route through explored systems only: the whole
    // galaxy is charted, so that a detour exists.
    for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
    const TDetour Detour = Find_Detour(Mine, *Ship);
    ASSERT_NE(Detour.Target, 0) << "no route with a way around one of its systems";
    EXPECT_TRUE(Passes(Route_Systems(Ship->System, Ship->Sector, Detour.Target, Detour.Target_Sector), Detour.Avoided));

    // Empire Status, then each of its dialogs in turn from its button.
    const auto From_Status = [&Main](int32_t Button_Row, const std::function<void()>& Arm) {
      bool Shown = false;
      Ui_Test::When_Showing<TDlg_Empire_Status>([&](TDlg_Empire_Status* Status) {
        Shown = true;
        Arm();
        Dialog_Test::Click_Column_Row(*Status, Button_Row);
        if (Status->isVisible()) Status->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
      });
      Main.Do_Command(Cmd_Empire_Status, false);
      EXPECT_TRUE(Shown) << "Empire Status did not show";
    };

    // Ministers: a click on "Design" flips its switch, stored when the dialog closes.
    const bool Design_Was = Mine.Ministers->Switches[1];
    From_Status(2, [] {
      Ui_Test::When_Showing<TDlg_Empire_Ministers>([](TDlg_Empire_Ministers* Ministers) {
        Dialog_Test::Click_List_Row(*Ministers->Get_List(), 1);
        Ministers->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
      });
    });
    EXPECT_NE(Mine.Ministers->Switches[1], Design_Was);

    // Systems to avoid: a click on the system's place of the map.
    const TSystem& Avoided = *System_List().Get_System(Detour.Avoided);
    From_Status(3, [&Avoided] {
      Ui_Test::When_Showing<TDlg_Systems_To_Avoid>([&Avoided](TDlg_Systems_To_Avoid* Avoid) {
        const int32_t Cell = TDlg_Systems_To_Avoid::Cell_Size;
        Ui_Test::Press(&Avoid->Get_Map(), Avoided.Column * Cell + Cell / 2, Avoided.Row * Cell + Cell / 2);
        EXPECT_TRUE(
            Avoid->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("systems_to_avoid.png"))));
        Avoid->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
      });
    });
    EXPECT_TRUE(Mine.Is_System_To_Avoid(Detour.Avoided));
    EXPECT_FALSE(Passes(Route_Systems(Ship->System, Ship->Sector, Detour.Target, Detour.Target_Sector), Detour.Avoided));

    // Repair priorities: the first three go back to the left, then one of
    // them is clicked back in, at the end.
    const std::vector<std::string> Priorities = Mine.Repair_Priorities;
    ASSERT_GE(Priorities.size(), 4u);
    std::string Added;
    From_Status(6, [&Added] {
      Ui_Test::When_Showing<TDlg_Repair_Priorities>([&Added](TDlg_Repair_Priorities* Repair) {
        for (int32_t N = 0; N < 3; ++N) Dialog_Test::Click_List_Row(*Repair->Get_Right_List(), 0);
        if (!Repair->Get_Left_List()->Text_Lines.empty()) {
          Added = Repair->Get_Left_List()->Text_Lines.front();
          Dialog_Test::Click_List_Row(*Repair->Get_Left_List(), 0);
        }
        EXPECT_TRUE(
            Repair->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("repair_priorities.png"))));
        Repair->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
      });
    });
    ASSERT_FALSE(Added.empty()) << "no group offered on the left";
    std::vector<std::string> Expected(Priorities.begin() + 3, Priorities.end());
    Expected.push_back(Added);
    EXPECT_EQ(Mine.Repair_Priorities, Expected);

    // Waypoints: waypoint 1's "Set" closes both dialogs and the main window
    // asks where; a click on the target's sector places it.
    From_Status(4, [] {
      Ui_Test::When_Showing<TDlg_Waypoints>([](TDlg_Waypoints* Waypoints) {
        Dialog_Test::Click_List_Row(*Waypoints->Get_Waypoint_List(), 0);
        Dialog_Test::Click_Column_Row(*Waypoints, 1);  // "Set"
        if (Waypoints->isVisible()) Waypoints->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
      });
    });
    EXPECT_TRUE(Location_Pick_Active);
    EXPECT_EQ(Location_Pick_Prompt, "Please select location for waypoint...");
    Current_System = Detour.Target;
    Main.Draw_System_View();
    Click_Sector(Main, Detour.Target_Sector);
    EXPECT_FALSE(Location_Pick_Active);
    std::string Name;
    uint8_t Waypoint_System = 0, Waypoint_Sector = 0;
    Mine.Get_Waypoint(1, Name, Waypoint_System, Waypoint_Sector);
    ASSERT_EQ(Waypoint_System, Detour.Target);
    ASSERT_EQ(Waypoint_Sector, Detour.Target_Sector);

    // The ship's "Move To Waypoint" order picks waypoint 1; F12 until it is
    // there, never in the avoided system. A move that stops on the way (a
    // first contact ends it) is ordered again, as the player would.
    const uint16_t Ship_Id = Ship->Id;
    std::vector<std::vector<int32_t>> Offered;
    const auto Order_Move = [&Main, &Offered, Ship_Id] {
      Select_Object(Main, *Space_Object_List().Get_Object(Ship_Id));
      Ui_Test::TPick_Answerer<> Pick({1});
      Press_Order(Main, Order_Move_To_Waypoint);
      Offered = Pick.Listed;
    };
    Order_Move();
    ASSERT_GE(Ship->Get_Orders()->Count(), 1)
        << "picker shown " << Offered.size() << " times, first offering " << (Offered.empty() ? 0 : Offered[0].size())
        << "; fleet " << Ship->Get_Fleet_Id() << ", selected " << Get_Overlay_Object_Id() << " of ship " << Ship->Id;
    EXPECT_EQ(Ship->Get_Orders()->Get_Order(1)->Op, Order_Move_To_Waypoint);
    EXPECT_EQ(Ship->Get_Orders()->Get_Order(1)->Param_Word, 1);
    std::vector<uint8_t> Seen;
    int32_t Stops = 0;
    for (int32_t Turn = 0; Turn < 60 && Stops <= 5; ++Turn) {
      TSpace_Object* Moving = Space_Object_List().Get_Object(Ship_Id);
      ASSERT_NE(Moving, nullptr) << "the ship was lost on turn " << Turn;
      Seen.push_back(Moving->System);
      if (Moving->System == Detour.Target && Moving->Sector == Detour.Target_Sector) break;
      if (Moving->Get_Orders()->Count() == 0) {
        ++Stops;
        Order_Move();
      }
      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      ASSERT_EQ(Current_Player, 1);
    }
    EXPECT_FALSE(Passes(Seen, Detour.Avoided)) << "the ship stood in the avoided system";
    Arrived = Seen.back() == Detour.Target;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Arrived) << "the ship did not reach the waypoint";
}

}  // namespace
