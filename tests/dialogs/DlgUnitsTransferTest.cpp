// The launch and recover units dialog over the main window's world: a
// carrier of empire 1 with fighters aboard, a colony, a frigate and a
// foreign carrier beside it; launching and recovering by tab, the rate
// lines, the refusals, the remembered tab; combat mode on a given vehicle
// with its allowance; and the two ways a player opens it (order 33 in the
// main window, Launch Units in the tactical combat window).
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "combat/CombatLaunches.h"
#include "dialogs/DiplomacyDialogsSupport.h"
#include "dialogs/DlgUnitsTransfer.h"
#include "empires/EmpireOptions.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "galaxy/Cargo.h"
#include "galaxy/UnitLaunching.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform_ui/CombatWindowFixture.h"

namespace units_transfer_test {

using namespace ship_test;
using Ids = std::vector<uint16_t>;
using main_window_test::Shots;

Ids Listed(const TWordList& List) {
  Ids Out;
  for (int32_t N = 1; N <= List.Count(); ++N) Out.push_back(List.Get(N));
  return Out;
}

int32_t Aboard(TSpace_Object& Vehicle) {
  const TUnit_List* Units = Vehicle.Get_Cargo() ? Vehicle.Get_Cargo()->Get_Units() : nullptr;
  return Units ? Units->Get_Unit_Count() : 0;
}

int32_t In_Group(uint16_t Id) {
  TSpace_Object* Group = Space_Object_List().Get_Object(Id);
  return Group && !Group->Is_Unused() && Group->Get_Units() ? Group->Get_Units()->Get_Unit_Count() : 0;
}

class Units_Transfer : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Clear_Launch_Records();
    Wasp = Design("Wasp", unit_test::Fighter_Hull, {Engine});
    Eye = Design("Eye", unit_test::Satellite_Hull, {});
    Carrier_Design = Design("Carrier", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank,
                                                      Cargo_Bay, Cargo_Bay, unit_test::Launch_Bay});
  }
  void TearDown() override {
    Clear_Launch_Records();
    if (Made_Planet_Kinds) {
      Planet_Sizes.Clear();
      Sector_Types.Clear();
    }
    Main_Window_World::TearDown();
  }
  // A planet kind with room for cargo, for colonies that launch.
  void Planet_Kind_With_Cargo_Room() {
    ASSERT_EQ(Planet_Sizes.Count() + Sector_Types.Count(), 0);
    Made_Planet_Kinds = true;
    auto Size = std::make_unique<TPlanet_Size>();
    Size->Id = 1;
    Size->Physical_Type = 1;
    Size->Max_Cargo_Spaces = 500;
    Size->Max_Cargo_Spaces_Domed = 500;
    Planet_Sizes.Put_Last(1, std::move(Size));
    auto Type = std::make_unique<TSector_Type>();
    Type->Physical_Type = 1;
    Type->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
    Type->Planet_Details->Planet_Size_Number = 1;
    Sector_Types.Put_Last(1, std::move(Type));
  }
  static TEmpire_Options& Options(uint8_t Player = 1) { return *Empires()[Player]->Options; }

  TShip& Carrier(uint8_t Owner, uint16_t Fighters, uint8_t Sector = 40) {
    TShip& Made = Build(Carrier_Design, Owner, 1, Sector);
    Made.Restore_Movement();
    if (Fighters > 0) Made.Cargo->Get_Units_Created().Add_Units(Wasp, Fighters);
    Made.Set_Name(Owner == 1 ? "Bastion" : "Raider");
    return Made;
  }

  std::unique_ptr<TDlg_Units_Transfer> Open(uint8_t Sector = 40, int32_t Tab = TDlg_Units_Transfer::Move_All_Id) {
    Options().Dialog_State[Dialog_State_Launch_Page] = Tab;
    auto Dialog = std::make_unique<TDlg_Units_Transfer>(Main);
    Dialog->Set_Object_List(&Space_Object_List());
    Dialog->Set_Location(1, Sector);
    return Dialog;
  }
  // The row of the first unit entry under the vehicle's heading.
  static int32_t Entry_Row(const TDlg_Units_Transfer& Dialog, uint16_t Vehicle) {
    const TOrqOptionItemList& List = Dialog.Get_Vehicles_List();
    for (int32_t R = 0; R < List.Get_Count(); ++R)
      if (Dialog.Get_Vehicle_Ids().Get(R + 1) == Vehicle && !List.Option_Bits.Get_Bit(R)) return R;
    return -1;
  }

  uint16_t Wasp = 0, Eye = 0, Carrier_Design = 0;
  bool Made_Planet_Kinds = false;
};

TEST_F(Units_Transfer, MapModeListsOwnLaunchersWithTheirRatesLeft) {
  TShip& Bastion = Carrier(1, 10);
  Frigate(1, 1, 40);    // cannot launch anything
  Carrier(2, 5);        // not the player's
  Planet_Kind_With_Cargo_Room();
  TPlanet& Colony = Own_Colony(40);
  ASSERT_GT(Colony.Get_Cargo_Capacity(), 0);
  Colony.Get_Cargo()->Get_Units_Created().Add_Units(Wasp, 30);
  Add_Launched(Colony.Id, Vehicle_Type_Fighter, 25);

  auto Dialog = Open();
  EXPECT_EQ(Dialog->Get_Title(), "Launch / Recover Units");
  // Headings and their entries; the first vehicle is selected.
  Ids Expected{Bastion.Id, Bastion.Id, Colony.Id, Colony.Id};
  Ids Got = Listed(Dialog->Get_Vehicle_Ids());
  std::sort(Got.begin(), Got.end());
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(Got, Expected);
  EXPECT_NE(Dialog->Get_Vehicles_List().Get_Selected_Id(), 0);
  EXPECT_EQ(Dialog->Get_Vehicles_List().Grid()->RowHeights(0), 74);
  EXPECT_EQ(Dialog->Get_Vehicles_List().Grid()->RowHeights(1), 36);
  EXPECT_EQ(Dialog->Launch_Line(Bastion, 0), "4/4 Fighters");
  EXPECT_EQ(Dialog->Launch_Line(Bastion, 1), "0/0 Satellites");
  EXPECT_EQ(Dialog->Launch_Line(Bastion, 2), "0/0 Mines");
  EXPECT_EQ(Dialog->Launch_Line(Bastion, 3), "0/0 Drones");
  // A colony: a thousand of each kind a turn, less what it launched.
  EXPECT_EQ(Dialog->Launch_Line(Colony, 0), "975/1000 Fighters");
  EXPECT_EQ(Dialog->Launch_Line(Colony, 1), "1000/1000 Satellites");
  // Launched past the rate (a rate lowered since): nothing left of the larger.
  Add_Launched(Bastion.Id, Vehicle_Type_Fighter, 6);
  EXPECT_EQ(Dialog->Launch_Line(Bastion, 0), "0/6 Fighters");
}

TEST_F(Units_Transfer, LaunchAndRecoverByTheTabs) {
  TShip& Bastion = Carrier(1, 10);
  auto Dialog = Open(40, TDlg_Units_Transfer::Move_Ten_Id);
  ASSERT_EQ(Dialog->Get_Amount(), 10);
  // Ten asked, the launch rate lets four go: one group of four.
  Dialog->Vehicle_Item_Click(Entry_Row(*Dialog, Bastion.Id));
  EXPECT_EQ(Aboard(Bastion), 6);
  ASSERT_EQ(Listed(Dialog->Get_Group_Entries()), (Ids{1}));
  const uint16_t Group = Dialog->Get_Group_Ids().Get(1);
  EXPECT_EQ(In_Group(Group), 4);
  EXPECT_EQ(Dialog->Launch_Line(Bastion, 0), "0/4 Fighters");
  // The rate is used up: the next click launches nothing.
  Dialog->Vehicle_Item_Click(Entry_Row(*Dialog, Bastion.Id));
  EXPECT_EQ(Aboard(Bastion), 6);
  // A heading only selects; a right click, a row past the list do nothing.
  Dialog->Vehicle_Item_Click(0);
  Dialog->Unit_Click(0, TMouse_Button::Right);
  Dialog->Unit_Click(1, TMouse_Button::Left);
  EXPECT_EQ(In_Group(Group), 4);
  // "Move One" takes one back, "Move All" the rest and the group is gone.
  Dialog->Set_Selected_Tab(TDlg_Units_Transfer::Move_One_Id);
  Dialog->Unit_Click(0, TMouse_Button::Left);
  EXPECT_EQ(In_Group(Group), 3);
  EXPECT_EQ(Aboard(Bastion), 7);
  Dialog->Set_Selected_Tab(TDlg_Units_Transfer::Move_All_Id);
  Dialog->Unit_Click(0, TMouse_Button::Left);
  EXPECT_EQ(Aboard(Bastion), 10);
  EXPECT_EQ(In_Group(Group), 0);
  EXPECT_EQ(Dialog->Get_Group_Ids().Count(), 0);
}

TEST_F(Units_Transfer, MoveFiveOnThreeMovesThreeAndTheEntryGoes) {
  TShip& Bastion = Carrier(1, 3);
  Bastion.Cargo->Get_Units_Created().Add_Units(Eye, 2);  // satellites stay: no satellite bay
  auto Dialog = Open(40, TDlg_Units_Transfer::Move_Five_Id);
  ASSERT_EQ(Dialog->Get_Vehicles_List().Get_Count(), 3);
  Dialog->Vehicle_Item_Click(Entry_Row(*Dialog, Bastion.Id));
  EXPECT_EQ(Aboard(Bastion), 2);
  EXPECT_EQ(Dialog->Get_Vehicles_List().Get_Count(), 2) << "the emptied entry left the list";
  EXPECT_EQ(Dialog->Get_Vehicles_List().Get_Selected_Id(), Bastion.Id);
  // The routines' own refusals reach the player.
  Headless_Interface_Log().Clear();
  Dialog->Vehicle_Item_Click(Entry_Row(*Dialog, Bastion.Id));
  EXPECT_EQ(Aboard(Bastion), 2);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Launch Warning");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Bastion cannot launch satellites into space.");
}

TEST_F(Units_Transfer, WithoutACarrierTheGroupsStayWhereTheyAre) {
  auto& Group = Add_Group<TFighter_Group>(Wasp, 6, 1, 1, 50);
  Add_Group<TFighter_Group>(Wasp, 2, 2, 1, 50);  // another empire's group is not listed
  System_List().Update_All_Systems();
  auto Dialog = Open(50);
  EXPECT_EQ(Dialog->Get_Vehicles_List().Get_Count(), 0);
  EXPECT_EQ(Listed(Dialog->Get_Group_Ids()), (Ids{Group.Id}));
  Dialog->Unit_Click(0, TMouse_Button::Left);
  EXPECT_EQ(In_Group(Group.Id), 6);
}

TEST_F(Units_Transfer, TheAmountTabIsRememberedPerPlayer) {
  struct TCase {
    int32_t Stored, Tab, Amount;
  };
  // 0 and a value without a tab leave none pressed: everything moves.
  for (const TCase& C : {TCase{1, 1, 1}, TCase{2, 2, 5}, TCase{3, 3, 10}, TCase{4, 4, 0}, TCase{0, 0, 0},
                         TCase{9, 0, 0}}) {
    auto Dialog = Open(40, C.Stored);
    EXPECT_EQ(Dialog->Get_Selected_Tab(), C.Tab) << C.Stored;
    EXPECT_EQ(Dialog->Get_Amount(), C.Amount) << C.Stored;
  }
  Options(1).Dialog_State[Dialog_State_Launch_Page] = 3;
  Options(2).Dialog_State[Dialog_State_Launch_Page] = 1;
  {
    TDlg_Units_Transfer Dialog(Main);
    Dialog.Button_Column_Click(TDlg_Units_Transfer::Move_Five_Id);
    Dialog.Set_Selected_Tab(TDlg_Units_Transfer::Move_Five_Id);
  }
  EXPECT_EQ(Options(1).Dialog_State[Dialog_State_Launch_Page], 2);
  Current_Player = 2;
  {
    TDlg_Units_Transfer Dialog(Main);
    EXPECT_EQ(Dialog.Get_Selected_Tab(), 1) << "player 2's own choice";
  }
  EXPECT_EQ(Options(2).Dialog_State[Dialog_State_Launch_Page], 1);
  Current_Player = 1;
}

TEST_F(Units_Transfer, CombatModeShowsTheGivenVehicleAndCountsTheAllowance) {
  TShip& Raider = Carrier(2, 10);  // whoever owns it
  Carrier(1, 10);                  // not given: not listed
  TLaunch_Record Record;
  Record.Fighters_Capacity = 3;
  Record.Satellites_Capacity = 2;
  Record.Satellites_Launched = 1;
  auto Dialog = std::make_unique<TDlg_Units_Transfer>(Main);
  TWordList Given;
  Given.Add(Raider.Id);
  Dialog->Set_Object_List(&Space_Object_List());
  Dialog->Set_Vehicles(Given);
  Dialog->Set_Location(1, 40);
  Dialog->Set_Launch_Record(Record);
  Dialog->Set_Combat_Mode(true);
  Dialog->Set_Selected_Tab(TDlg_Units_Transfer::Move_All_Id);
  EXPECT_EQ(Listed(Dialog->Get_Vehicle_Ids()), (Ids{Raider.Id, Raider.Id}));
  EXPECT_EQ(Dialog->Launch_Line(Raider, 0), "3 Fighters");
  EXPECT_EQ(Dialog->Launch_Line(Raider, 1), "1 Satellites");
  // Only what launched while the dialog is open is on the right.
  EXPECT_EQ(Dialog->Get_Group_Ids().Count(), 0);
  Dialog->Vehicle_Item_Click(1);
  EXPECT_EQ(Aboard(Raider), 7);
  EXPECT_EQ(Dialog->Launch_Line(Raider, 0), "0 Fighters");
  ASSERT_EQ(Dialog->Get_Location_Groups().Count(), 1);
  EXPECT_EQ(Dialog->Get_Group_Ids().Count(), 1);
  EXPECT_EQ(Get_Launched(Raider.Id, Vehicle_Type_Fighter), 0) << "combat launches leave the turn's rate alone";
  TLaunch_Record Back;
  Dialog->Get_Launch_Record(Back);
  EXPECT_EQ(Back.Fighters_Launched, 3);
  EXPECT_EQ(Back.Satellites_Launched, 1);
  // Recovered into the only vehicle; the group leaves the list.
  Dialog->Unit_Click(0, TMouse_Button::Left);
  EXPECT_EQ(Aboard(Raider), 10);
  EXPECT_EQ(Dialog->Get_Location_Groups().Count(), 0);
}

// The player's road in a turn-based game: order 33 on the carrier, a click
// on its fighters launches them into a group of the sector; order 33 again
// and a click on the group brings them home.
TEST_F(Units_Transfer, OrderThirtyThreeLaunchesFightersAndRecoversThemAgain) {
  ASSERT_TRUE(Game_Options().Turn_Based_Movement);
  ASSERT_FALSE(Game_Options().Simultaneous_Movement);
  TShip& Bastion = Carrier(1, 8);
  Current_System = 1;
  Current_Sector = 40;
  Main->Refresh_Sector_Objects();
  ASSERT_TRUE(Show_Object_Overlay(Bastion.Id));
  const auto Order_33 = [this] {
    TOrder_Enables All{};
    All.fill(true);
    Main->Set_Command_Enables(All);
    Main->Run_Tactical_Command(33, 0);
  };
  Options().Dialog_State[Dialog_State_Launch_Page] = TDlg_Units_Transfer::Move_All_Id;
  std::vector<std::string> Seen;
  Ui_Test::When_Showing<TDlg_Units_Transfer>([&](TDlg_Units_Transfer* Dialog) {
    Seen.push_back(Dialog->Get_Combat_Mode() ? "combat" : "map");
    Seen.push_back(std::to_string(Dialog->Get_Vehicle_Ids().Count()));
    talks_test::Click_List_Row(Dialog->Get_Vehicles_List(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Shots + "launch_units_map.png"), "PNG"));
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Order_33();
  EXPECT_EQ(Seen, (std::vector<std::string>{"map", "2"}));
  EXPECT_EQ(Aboard(Bastion), 4) << "the launch rate let four go";
  EXPECT_EQ(Space_Object_List().Count_Units_At(1, 1, 40, Object_Type_Fighter_Group), 4);
  // The sector's objects changed and were listed again: the player picks
  // the carrier once more.
  ASSERT_TRUE(Show_Object_Overlay(Bastion.Id));

  Ui_Test::When_Showing<TDlg_Units_Transfer>([&](TDlg_Units_Transfer* Dialog) {
    Seen.push_back(std::to_string(Dialog->Get_Group_Ids().Count()));
    talks_test::Click_List_Row(Dialog->Get_Units_List(), 0);
    Ui_Test::Key(Dialog, Qt::Key_Return);
  });
  Order_33();
  EXPECT_EQ(Seen.back(), "1");
  EXPECT_EQ(Aboard(Bastion), 8);
  EXPECT_EQ(Space_Object_List().Count_Units_At(1, 1, 40, Object_Type_Fighter_Group), 0);
}

}  // namespace units_transfer_test

// --- tactical combat -----------------------------------------------------------------------------

namespace units_transfer_combat_test {

using namespace combat_window_test;

class Combat_Launch : public Tactical_Combat_Window {
protected:
  void SetUp() override {
    Tactical_Combat_Window::SetUp();
    Headless_Interface_Log().Clear();
    Empires()[1]->Computer_Controlled = false;
    for (uint8_t E = 2; E <= 3; ++E) Empires()[E]->Computer_Controlled = true;
    for (uint8_t E = 1; E <= 3; ++E) List.Set_Computer_Control(E, Empires()[E]->Computer_Controlled);
  }
  // "Begin" through its button: empire 1's part of the turn.
  void Begin() {
    TOrqTextButtons& Buttons = Window->Get_Command_Buttons();
    const int32_t X = Buttons.ButtonPixelWidth + Buttons.ButtonPixelWidth / 2;
    const int32_t Y = Buttons.ButtonPixelHeight + Buttons.ButtonPixelHeight / 2;
    Ui_Test::Press(&Buttons, X, Y);
    Ui_Test::Release(&Buttons, X, Y);
  }
};

TEST_F(Combat_Launch, LaunchUnitsOpensTheDialogInCombatModeOnThePiece) {
  TShip& Carrier = Game->Carrier(1, 6, 0);
  const uint16_t Launcher = TCombat_Fixture_Game::Add_Piece(List, Carrier, 4, 4);
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  Begin();
  ASSERT_EQ(W.Current_Empire, 1);
  W.Select_Piece(Launcher, true, false, false, nullptr);
  TLaunch_Record Before;
  Piece(Launcher).Get_Launch_Record(Before);
  const int32_t Pieces = List.Count();
  std::vector<std::string> Seen;
  Ui_Test::When_Showing<TDlg_Units_Transfer>([&](TDlg_Units_Transfer* Dialog) {
    Seen.push_back(Dialog->Get_Combat_Mode() ? "combat" : "map");
    Seen.push_back(Dialog->Launch_Line(Carrier, 0));
    Dialog->Set_Selected_Tab(TDlg_Units_Transfer::Move_All_Id);
    Dialog->Vehicle_Item_Click(1);
    Seen.push_back(Dialog->Launch_Line(Carrier, 0));
    QApplication::processEvents();
    EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("launch_units_combat.png"))));
    Dialog->close();
  });
  W.Launch_Units();
  const int32_t Allowance = Before.Fighters_Capacity - Before.Fighters_Launched;
  ASSERT_GT(Allowance, 0);
  const int32_t Launched = std::min(Allowance, 6);
  EXPECT_EQ(Seen, (std::vector<std::string>{"combat", std::to_string(Allowance) + " Fighters",
                                            std::to_string(Allowance - Launched) + " Fighters"}));
  TLaunch_Record After;
  Piece(Launcher).Get_Launch_Record(After);
  EXPECT_EQ(After.Fighters_Launched, Before.Fighters_Launched + Launched);
  EXPECT_EQ(List.Count(), Pieces + 1) << "the new group joins the combat";
}

}  // namespace units_transfer_combat_test
