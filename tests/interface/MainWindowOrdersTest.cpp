// The order dispatcher in the real main window, offscreen: every kind of
// order through its branch (a dialog, a direct order, a target prompt and
// the click that completes it), the checks and texts of each, the order
// grid's paging, and screenshots of the grid and of a prompt.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "dialogs/DlgCargoTransfer.h"
#include "dialogs/DlgConvertResources.h"
#include "dialogs/DlgFleetTransfer.h"
#include "dialogs/DlgOrdersList.h"
#include "dialogs/DlgScrap.h"
#include "dialogs/DlgStellarManipulation.h"
#include "dialogs/DlgUnitsTransfer.h"
#include "foundation/Formations.h"
#include "foundation/Globals.h"
#include "foundation/Stratagems.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject_Planet.h"
#include "interface/DlgSimpleInput.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "interface/CommandDialogsTestSupport.h"

namespace {

using main_window_test::Main_Window_Layouts;
using main_window_test::Main_Window_World;
using namespace ship_test;
using Lines = std::vector<std::string>;

class Main_Window_Orders : public Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    // Orders stay in their queues unless a test plays turn-based.
    Game_Options().Simultaneous_Movement = true;
  }
  // Shows the object's report as a click on its sector would, with every
  // order the real report panels may offer.
  void Show(TSpace_Object& Object) {
    Current_System = Object.System;
    Current_Sector = Object.Sector;
    Main->Refresh_Sector_Objects();
    if (Get_Overlay_Object_Id() != Object.Id) {
      ASSERT_TRUE(Show_Object_Overlay(Object.Id));
    }
    Enable_All();
  }
  void Enable_All() {
    TOrder_Enables All{};
    All.fill(true);
    Main->Set_Command_Enables(All);
  }
  // The order as its button gives it, offered as the real panels may.
  void Order(uint8_t Type, int32_t Value = 0) {
    Enable_All();
    Main->Run_Tactical_Command(Type, Value);
  }

  uint16_t Plain_Planet(uint8_t Sector) {
    TPlanet Planet;
    Planet.Set_Planet(1, "Rock", {10, 10, 10}, 1.0);
    Planet.Set_Location(1, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Planet, true);
    System_List().Update_All_Systems();
    return Id;
  }
};

TEST_F(Main_Window_Orders, DialogOrdersOpenTheirDialogAtTheSubjectsPlace) {
  TShip& Ship = Frigate(1, 1, 40);
  Fleet_Of_Ships(1, {&Ship});
  Lines Opened;
  Ui_Test::When_Showing<TDlg_Scrap>([&](TDlg_Scrap* Dialog) {
    Opened.push_back("scrap " + std::to_string(Dialog->Get_Vehicle_Ids().Count()));
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Ui_Test::When_Showing<TDlg_Fleet_Transfer>([&](TDlg_Fleet_Transfer* Dialog) {
    Opened.push_back("fleet transfer " + std::to_string(Dialog->Get_System()) + ":" +
                     std::to_string(Dialog->Get_Sector()) + " e" + std::to_string(Dialog->Get_Empire() == Empires()[1] ? 1 : 0));
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Ui_Test::When_Showing<TDlg_Cargo_Transfer>([&](TDlg_Cargo_Transfer* Dialog) {
    Opened.push_back("cargo " + std::to_string(Dialog->Get_System()) + ":" + std::to_string(Dialog->Get_Sector()));
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Ui_Test::When_Showing<TDlg_Units_Transfer>([&](TDlg_Units_Transfer* Dialog) {
    Opened.push_back("units");
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  // View Orders shows the fleet's queue (its leader's).
  Empires()[1]->Fleets->Get_Fleet(Ship.Get_Fleet_Id())->Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Ui_Test::When_Showing<TDlg_Orders_List>([&](TDlg_Orders_List* Dialog) {
    Opened.push_back("orders " + Dialog->Get_Row_Text(0));
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Ui_Test::When_Showing<TDlg_Stellar_Manipulation>([&](TDlg_Stellar_Manipulation* Dialog) {
    Opened.push_back("stellar " + std::to_string(Dialog->Get_Ship() == &Ship));
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  // The pickers: formation 3, the empire's strategy 2 and the fuel tank,
  // the frigate's seventh component, made usable in an emergency.
  for (const char* Name : {"Line", "Wedge", "Box"}) {
    auto Formation = std::make_unique<TFormation>();
    Formation->Name = Name;
    Formations.Put_Last(Formations.Count() + 1, std::move(Formation));
  }
  while (Empires()[1]->Stratagems->Count() < 2) Empires()[1]->Stratagems->Add(TStratagem());
  Ship_Components[Fuel_Tank].Abilities.Add_Ability(46, "Emergency Resupply", 0, 0);
  Ui_Test::TPick_Answerer<> Picks({3, 2, 7});
  Show(Ship);
  ASSERT_EQ(Get_Overlay_Kind(), Report_Fleet);
  for (const uint8_t Type : {9, 26, 32, 33, 36, 40, 41, 58}) {
    Enable_All();
    Order(Type);
  }
  Free_Formations();
  // Launch / Recover Units opens nothing in a simultaneous game.
  EXPECT_EQ(Opened, (Lines{"scrap 0", "fleet transfer 1:40 e1", "cargo 1:40", "orders Sentry", "stellar 1"}));
  EXPECT_EQ(Picks.Modes, (std::vector<int32_t>{Select_Mode_Formation, Select_Mode_Strategy, Select_Mode_Component}));
  EXPECT_EQ(Picks.Listed.back(), (std::vector<int32_t>{7}));  // positions, not component ids
  const TFleet& Fleet = *Empires()[1]->Fleets->Get_Fleet(Ship.Get_Fleet_Id());
  EXPECT_EQ(Fleet.Formation, 3);
  EXPECT_EQ(Fleet.Strategy, 2);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"25 0:0 b0 w0", "58 0:0 b0 w7"}));
  // Turn-based, it opens; a disabled order does nothing.
  Game_Options().Simultaneous_Movement = false;
  Opened.clear();
  Enable_All();
  Order(33);
  Main->Set_Command_Enables(TOrder_Enables{});
  Main->Run_Tactical_Command(9, 0);
  EXPECT_EQ(Opened, (Lines{"units"}));
}

TEST_F(Main_Window_Orders, DirectOrdersAreAddedAtOnce) {
  TShip& Ship = Frigate(1, 1, 40);
  const uint16_t Out = Warp(1, 60, 2, 0);
  System_List().Get_System(2)->Set_Explored_By(1, false);
  System_List().Update_All_Systems();
  Show(Ship);
  Order(5);  // Explore: to the nearest warp point into the unknown, and through it
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:60 b0 w0", "3 1:60 b0 w" + std::to_string(Out)}));
  Order(30);
  EXPECT_TRUE(Orders_Of(Ship).empty());
  Order(25);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"25 0:0 b0 w0"}));
  Order(25);  // a second Sentry ends it
  EXPECT_TRUE(Orders_Of(Ship).empty());
  Order(39);
  EXPECT_TRUE(Ship.Orders->Repeat);
  Order(39);
  EXPECT_FALSE(Ship.Orders->Repeat);
  Order(57);
  EXPECT_TRUE(Ship.Get_Minister_Control());
  // Move To Waypoint: the picker's waypoint, or the one the key gave.
  Empires()[1]->Set_Waypoint(4, "Gate", 1, 10);
  {
    Ui_Test::TPick_Answerer<> Picks({4});
    Order(2);
    Order(2, 6);
    EXPECT_EQ(Picks.Modes, (std::vector<int32_t>{Select_Mode_Waypoint}));
  }
  EXPECT_EQ(Orders_Of(Ship), (Lines{"2 0:0 b0 w4", "2 0:0 b0 w6"}));
  // Delete with five marked ships clears all five.
  std::vector<TShip*> Five;
  for (int32_t I = 0; I < 5; ++I) {
    Five.push_back(&Frigate(1, 1, 120));
    Five.back()->Orders->Add_Order(Order_Move_To, 1, 1, 0, 0, "");
  }
  Current_Sector = 120;
  Main->Refresh_Sector_Objects();
  Main->Mark_All_Own();
  Order(30);
  for (TShip* S : Five) EXPECT_TRUE(Orders_Of(*S).empty());
  // Nothing selected: nothing happens.
  Current_Sector = No_Sector;
  Main->Refresh_Sector_Objects();
  Order(30);
  EXPECT_EQ(Orders_Of(Ship).size(), 2u);
}

TEST_F(Main_Window_Orders, TargetPromptsCompleteOnAClickAndFailWithoutTheirTarget) {
  TShip& Ship = Frigate(1, 1, 40);
  const uint16_t Gate = Warp(1, 45, 2, 0);
  System_List().Update_All_Systems();
  Show(Ship);
  Order(1);
  EXPECT_EQ(Pending_Order_Type, 1);
  EXPECT_EQ(Pending_Order_Prompt, "Please select target for 'Move To' order...");
  Click_Sector(90);
  EXPECT_EQ(Pending_Order_Type, 0);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:90 b0 w0"}));
  Order(30);

  // Warp: only onto a warp point; a sector without one fails and closes.
  Show(Ship);
  Order(3);
  Click_Sector(91);
  EXPECT_EQ(Pending_Order_Type, 0);
  EXPECT_TRUE(Orders_Of(Ship).empty());
  Order(3);
  Click_Sector(45);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:45 b0 w0", "3 1:45 b0 w" + std::to_string(Gate)}));
  Order(30);

  // Load Cargo asks the kind; none picked fails.
  Ui_Test::TPick_Answerer<> Picks({0, 2});
  Order(6);
  Click_Sector(91);
  EXPECT_TRUE(Orders_Of(Ship).empty());
  Order(6);
  Click_Sector(40);  // where it stands, without orders: no move
  EXPECT_EQ(Orders_Of(Ship), (Lines{"6 1:40 b2 w0"}));
  EXPECT_EQ(Picks.Modes, (std::vector<int32_t>{Select_Mode_Cargo_Type, Select_Mode_Cargo_Type}));
  Order(30);

  // Attack in a simultaneous game aims at an object: an empty sector gives nothing.
  Order(8);
  Click_Sector(92);
  EXPECT_TRUE(Orders_Of(Ship).empty());
  TShip& Enemy = Frigate(2, 1, 93);
  Enemy.Name = "Raider";
  Ship.Restore_Movement();
  Order(8);
  Click_Sector(93);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"11 1:93 b0 w" + std::to_string(Enemy.Id)}));
  EXPECT_EQ(Ship.Orders->Get_Order(1)->Text, "Raider");
  Order(30);
  // Turn-based: Move To and Attack at the empty sector (no movement left, so
  // they stay queued).
  Game_Options().Simultaneous_Movement = false;
  Ship.Clear_Movement();
  Enable_All();
  Order(8);
  Click_Sector(92);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:92 b0 w0", "8 1:92 b0 w0"}));
}

TEST_F(Main_Window_Orders, TheOtherOrdersTakeTheirBranch) {
  const uint16_t Cloaker = Design("Shade", Frigate_Hull, {Engine, Engine, Bridge, Crew_Quarters, Life_Support,
                                                         Fuel_Tank, Cloak_Device});
  TShip& Ship = Build(Cloaker, 1, 1, 40);
  Ship.Restore_Movement();
  TShip& Tender = Frigate(1, 1, 44);
  Show(Ship);
  // Cloak and decloak.
  ASSERT_TRUE(Ship.Can_Cloak());
  Order(50);
  EXPECT_TRUE(Ship.Is_Cloaked());
  Order(51);
  EXPECT_FALSE(Ship.Is_Cloaked());
  // Sweep Mines asks a target and then has none to take: nothing is given.
  Order(15);
  EXPECT_EQ(Pending_Order_Prompt, "Please select target for 'Sweep Mines' order...");
  Click_Sector(44);
  EXPECT_EQ(Pending_Order_Type, 0);
  EXPECT_TRUE(Orders_Of(Ship).empty());
  // Drop Cargo: the kind and an own object there.
  Ui_Test::TPick_Answerer<> Picks({2, 3, 5, 3});
  Order(7);
  Click_Sector(44);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:44 b0 w0", "7 1:44 b2 w" + std::to_string(Tender.Id)}));
  Order(30);
  // Launch Units Remotely from a ship asks a target sector.
  Order(34);
  EXPECT_EQ(Pending_Order_Type, 34);
  Click_Sector(41);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:41 b0 w0", "34 1:41 b3 w0"}));
  // Use Facility: a ship has no facilities to pick, so none is used.
  Order(59);
  EXPECT_EQ(Orders_Of(Ship).back(), "34 1:41 b3 w0");
  EXPECT_EQ(Picks.Modes, (std::vector<int32_t>{Select_Mode_Cargo_Type, Select_Mode_Unit_Type, Select_Mode_Facility}));
  EXPECT_TRUE(Picks.Listed.back().empty());

  // A colony launches at once, without a target.
  TPlanet& Planet = Own_Colony(50);
  Show(Planet);
  Order(34);
  EXPECT_EQ(Pending_Order_Type, 0);
  EXPECT_EQ(Orders_Of(Planet), (Lines{"34 1:50 b3 w0"}));
  // Abandon: only after Yes, and never over the population limit.
  Order(64);
  EXPECT_EQ(Orders_Of(Planet).size(), 1u);
  Interface_Hooks().Ask_Yes_No = [](const std::string& Title, const std::string&) { return Title == "Abandon Planet"; };
  Order(64);
  EXPECT_EQ(Orders_Of(Planet).back(), "64 0:0 b0 w0");
  Planet.Get_Planet_Owner()->Population->Add(1, 100);
  Headless_Interface_Log().Clear();
  Order(64);
  EXPECT_EQ(Orders_Of(Planet).size(), 2u);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text,
            "You cannot abandon a planet which has over 50M people on it.");
}

TEST_F(Main_Window_Orders, SetPatrolTakesMovesUntilTheOwnSector) {
  TShip& Ship = Frigate(1, 1, 40);
  Show(Ship);
  Order(38);
  EXPECT_EQ(Pending_Order_Prompt, "Select " + Ordinal_Text(1) + " Patrol location (select ship to end)...");
  Click_Sector(10);
  EXPECT_EQ(Pending_Order_Prompt, "Select " + Ordinal_Text(2) + " Patrol location (select ship to end)...");
  Click_Sector(20);
  Click_Sector(30);
  EXPECT_EQ(Pending_Order_Type, 38);
  Click_Sector(40);
  EXPECT_EQ(Pending_Order_Type, 0);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:10 b0 w0", "1 1:20 b0 w0", "1 1:30 b0 w0", "1 1:40 b0 w0"}));
  EXPECT_TRUE(Ship.Orders->Repeat);
  Order(30);
  // The own sector first: one move to where it stands, cleared.
  Order(38);
  Click_Sector(40);
  EXPECT_TRUE(Orders_Of(Ship).empty());
  EXPECT_EQ(Pending_Order_Type, 0);
}

TEST_F(Main_Window_Orders, LocationPromptsPlaceWaypointsAndTaggedMinefields) {
  Start_Location_Prompt(1, 3);
  EXPECT_EQ(Location_Pick_Prompt, "Please select location for waypoint...");
  Click_Sector(33);
  EXPECT_FALSE(Location_Pick_Active);
  std::string Name;
  uint8_t System = 0, Sector = 0;
  Empires()[1]->Get_Waypoint(3, Name, System, Sector);
  EXPECT_EQ(Name, "Waypoint 3");
  EXPECT_EQ(System, 1);
  EXPECT_EQ(Sector, 33);
  // A named waypoint keeps its name.
  Empires()[1]->Set_Waypoint(4, "Anchorage", 2, 2);
  Start_Location_Prompt(1, 4);
  Click_Sector(35);
  Empires()[1]->Get_Waypoint(4, Name, System, Sector);
  EXPECT_EQ(Name, "Anchorage");
  EXPECT_EQ(Sector, 35);
  Start_Location_Prompt(2, 0);
  EXPECT_EQ(Location_Pick_Prompt, "Please select location to add Tagged Minefield...");
  Click_Sector(36);
  EXPECT_EQ(Empires()[1]->Tagged_Minefield_Sectors.Count(), 1);
  Start_Location_Prompt(3, 0);
  Click_Sector(36);
  EXPECT_EQ(Empires()[1]->Tagged_Minefield_Sectors.Count(), 0);
}

TEST_F(Main_Window_Orders, AColonyShipWithoutPeopleLoadsThemFirst) {
  const uint16_t Colony_Design = Design("Colonist", Frigate_Hull,
                                        {Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cargo_Bay});
  TShip& Ship = Build(Colony_Design, 1, 1, 40);
  const uint16_t World = Plain_Planet(70);
  Show(Ship);
  Order(4);
  Click_Sector(71);  // no planet there
  EXPECT_TRUE(Orders_Of(Ship).empty());
  Order(4);
  Click_Sector(70);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"6 1:40 b1 w0", "1 1:70 b0 w0", "4 1:70 b0 w" + std::to_string(World)}));
}

TEST_F(Main_Window_Orders, ConversionsAreCutIntoOrdersOfAtMost65000) {
  TPlanet& Planet = Own_Colony(50);
  Show(Planet);
  ASSERT_EQ(Get_Overlay_Kind(), Report_Planet);
  // Organics 65000 and 1000 into radioactives, 150000 radioactives into minerals.
  Ui_Test::When_Showing<TDlg_Convert_Resources>([](TDlg_Convert_Resources* Dialog) {
    Dialog_Test::Click_Column_Row(*Dialog, 11);  // x 100000
    Dialog_Test::Click_List_Row(Dialog->Get_Source_List(), 2);
    Dialog_Test::Click_Column_Row(*Dialog, 10);  // x 10000, which releases x 100000
    for (int I = 0; I < 5; ++I) Dialog_Test::Click_List_Row(Dialog->Get_Source_List(), 2);
    Dialog_Test::Click_Column_Row(*Dialog, 3);   // the Radioactives tab
    for (int I = 0; I < 6; ++I) Dialog_Test::Click_List_Row(Dialog->Get_Source_List(), 1);
    Dialog_Test::Click_Column_Row(*Dialog, 10);  // back to steps of 1000
    for (int I = 0; I < 5; ++I) Dialog_Test::Click_List_Row(Dialog->Get_Source_List(), 1);
    Dialog_Test::Click_Column_Row(*Dialog, 13);  // OK
  });
  Order(65);
  EXPECT_EQ(Orders_Of(Planet), (Lines{"65 1:0 b3 w65000", "65 1:0 b3 w65000", "65 1:0 b3 w20000",
                                      "65 3:0 b2 w65000"}));
}

TEST_F(Main_Window_Orders, ACancelledConversionGivesNoOrder) {
  TPlanet& Planet = Own_Colony(50);
  Show(Planet);
  Ui_Test::When_Showing<TDlg_Convert_Resources>([](TDlg_Convert_Resources* Dialog) {
    Dialog_Test::Click_List_Row(Dialog->Get_Source_List(), 0);
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Order(65);
  EXPECT_TRUE(Orders_Of(Planet).empty());
}

TEST_F(Main_Window_Orders, TheMovementLogOrdersFollowTheMovementMode) {
  for (const bool Simultaneous : {true, false}) {
    Game_Options().Simultaneous_Movement = Simultaneous;
    Main->Set_Command_Enables(TOrder_Enables{});
    for (int32_t Type = 53; Type <= 56; ++Type) EXPECT_EQ(Is_Order_Enabled(Type), Simultaneous) << Type;
    TOrder_Enables All{};
    All.fill(true);
    Main->Set_Command_Enables(All);
    for (int32_t Type = 53; Type <= 56; ++Type) EXPECT_EQ(Is_Order_Enabled(Type), Simultaneous) << Type;
  }
  // The order runs the replay: without last turn's game it is unavailable.
  Headless_Interface_Log().Clear();
  Order(53);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Replay Unavailable");
}

TEST_F(Main_Window_Orders, ChangeNameRefusesANameInUse) {
  TShip& Ship = Frigate(1, 1, 40);
  Ship.Name = "Lantern";
  TShip& Other = Frigate(1, 1, 41);
  Other.Name = "Beacon";
  Show(Ship);
  std::vector<std::string> Answers{"Beacon", "Wayfarer"};
  std::vector<std::string> Offered;
  std::function<void()> Answer_Next = [&] {
    Ui_Test::When_Showing<TDlg_Simple_Input>([&](TDlg_Simple_Input* Dialog) {
      Offered.push_back(Dialog->Get_Edit()->GetText());
      Dialog->Get_Edit()->SetText(Answers.front());
      Answers.erase(Answers.begin());
      if (!Answers.empty()) Answer_Next();
      Dialog->Button_Click(1);
    });
  };
  Answer_Next();
  Order(37);
  EXPECT_EQ(Ship.Name, "Wayfarer");
  EXPECT_EQ(Offered, (Lines{"Lantern", "Beacon"}));
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Invalid Name");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "That name is already in use.");
}

TEST_F(Main_Window_Orders, APromptWhoseSubjectsIdWasGivenToANewObjectDoesNothing) {
  TShip& Ship = Frigate(1, 1, 40);
  const uint16_t Id = Ship.Id;
  Show(Ship);
  Order(1);
  // Between the prompt and the click the ship goes and its id is reused.
  Space_Object_List().Remove_Object(Id);
  TShip& Newcomer = Frigate(1, 1, 41);
  ASSERT_EQ(Newcomer.Id, Id);
  Click_Sector(90);
  EXPECT_TRUE(Orders_Of(Newcomer).empty());
  EXPECT_EQ(Pending_Order_Type, 1);  // the prompt stays
}

class Small_Window_Orders : public Main_Window_Orders {
protected:
  bool Large() const override { return false; }
};

TEST_F(Small_Window_Orders, TheLeftArrowOnTheFirstPageShowsTheLastTen) {
  TOrqBitmapGridPanel& Grid = *Main->Get_Order_Buttons();
  EXPECT_EQ(Grid.GetPanelButtonWidth(), 5);
  EXPECT_EQ(Grid.width(), 5 * 34 + 32);
  EXPECT_EQ(Grid.Get_Cell_Id(1, 1), Order_Button_Picture(1));
  EXPECT_EQ(Grid.Get_Cell_Id(1, 2), Order_Button_Picture(2));
  Main->Order_Arrow_Down(true, false);
  EXPECT_EQ(Main->Order_First_Position, 31);
  for (int32_t P = 31; P <= 40; ++P)
    EXPECT_EQ(Grid.Get_Cell_Id((P - 31) / 2 + 1, (P - 31) % 2 + 1), Order_Button_Picture(P)) << P;
  Main->Order_Arrow_Down(false, true);
  EXPECT_EQ(Main->Order_First_Position, 1);
}

// --- the grid in the window and screenshots ---------------------------------------------------------------

class Order_Grid_Layouts : public Main_Window_Layouts {};

TEST_P(Order_Grid_Layouts, TheOrderGridFollowsTheSelectedShipAndItsPrompt) {
  Game_Options().Simultaneous_Movement = true;
  const std::string Layout = Large() ? "1024x768" : "800x600";
  TShip& Ship = Frigate(1, 1, 58);
  Ship.Name = "Kestrel";
  Select(1, 58);
  ASSERT_EQ(Get_Overlay_Object_Id(), Ship.Id);
  TOrqBitmapGridPanel& Grid = *Main->Get_Order_Buttons();
  // "Move To" (picture 1, cell (1, 1)) is offered; "Colonize" (picture 3) is not.
  EXPECT_FALSE(Grid.Get_Cell_Disabled(1, 1));
  EXPECT_TRUE(Grid.Get_Cell_Disabled(2, 2));
  Keep_Screenshot("order_grid_" + Layout + ".png");
  // The button opens the prompt, which the system view shows.
  Grid.MouseDown(TMouse_Button::Left, 16 + 10, 10);
  Grid.MouseUp(TMouse_Button::Left, 16 + 10, 10);
  EXPECT_EQ(Pending_Order_Type, 1);
  Keep_Screenshot("order_prompt_" + Layout + ".png");
  Click_Sector(60);
  EXPECT_EQ(Orders_Of(Ship), (Lines{"1 1:60 b0 w0"}));

  // A crowded sector with marks.
  std::vector<TShip*> Crowd;
  for (int32_t I = 0; I < 9; ++I) {
    Crowd.push_back(&Frigate(I % 3 == 2 ? 2 : 1, 1, 110));
    Crowd.back()->Name = "Lancer " + std::to_string(I + 1);
  }
  Fleet_Of_Ships(1, {Crowd[0], Crowd[1]});
  Select(1, 110);
  Main->Mark_Object(Crowd[3]->Id);
  Main->Mark_Object(Crowd[0]->Id);
  EXPECT_GT(Main->Get_Sector_Object_Ids().Count(), 5);
  Keep_Screenshot("sector_list_marks_" + Layout + ".png");
}

INSTANTIATE_TEST_SUITE_P(Layouts, Order_Grid_Layouts, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& Info) { return Info.param ? "Large" : "Small"; });

}  // namespace
