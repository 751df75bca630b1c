// The cargo transfer dialog over the main window's world: freighters of
// empire 1 in and out of a fleet, colonies with room for cargo and people
// (a planet size of their own), one of them plagued, and the simulator's
// storehouse on a registry of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatSimulation.h"
#include "dialogs/DlgCargoTransfer.h"
#include "empires/EmpireOptions.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/UnitGroupWorld.h"
#include "interface/DlgCombatSimulator.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqListVariants.h"
#include "interface/UiTestSupport.h"

namespace {

using Ids = std::vector<uint16_t>;
using main_window_test::Shots;
using namespace ship_test;

Ids Listed(const TWordList& List) {
  Ids Out;
  for (int32_t N = 1; N <= List.Count(); ++N) Out.push_back(List.Get(N));
  return Out;
}
Ids Sorted(Ids List) {
  std::sort(List.begin(), List.end());
  return List;
}

class Cargo_Transfer : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    // Colonies need a size for their room: people 1000, cargo 50.
    Own_Types = Sector_Type_Count() == 0;
    if (Own_Types) {
      auto Type = std::make_unique<TSector_Type>();
      Type->Physical_Type = 1;
      Type->Description = "Rock";
      Type->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
      Type->Planet_Details->Planet_Size_Number = 1;
      Sector_Types.Put_Last(1, std::move(Type));
    }
    Own_Sizes = Planet_Sizes.Count() == 0;
    if (Own_Sizes) {
      auto Size = std::make_unique<TPlanet_Size>();
      Size->Id = 1;
      Size->Physical_Type = 1;
      Size->Name = "Medium";
      Size->Max_Facilities = 10;
      Size->Max_Population = 1000;
      Size->Max_Cargo_Spaces = 50;
      Size->Max_Population_Domed = 1000;
      Size->Max_Cargo_Spaces_Domed = 50;
      Planet_Sizes.Put_Last(1, std::move(Size));
    }
    Freighter_Design = Design("Freighter", Frigate_Hull,
                              {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cargo_Bay});
    Fighter_Design = Design("Wasp", unit_test::Fighter_Hull, {Engine});
  }
  void TearDown() override {
    if (Own_Sizes) Clear_Planet_Sizes();
    if (Own_Types) Clear_Sector_Types();
    Main_Window_World::TearDown();
  }

  // Cargo 50 kT: ten people (5 kT each) or ten fighters.
  TShip& Freighter(uint8_t Owner = 1, uint8_t Sector = 40) {
    TShip& Ship = Build(Freighter_Design, Owner, 1, Sector);
    Ship.Restore_Movement();
    return Ship;
  }
  static TPopulation& People(TSpace_Object& Colony) { return *Colony.Get_Planet_Owner()->Population; }
  static TPopulation& Carried(TSpace_Object& Object) { return Object.Get_Cargo()->Get_Population(); }
  static TEmpire_Options& Options(uint8_t Player) { return *Empires()[Player]->Options; }

  // The row (from 0) of a side showing item Item of the object.
  static int32_t Row_Of(const TDlg_Cargo_Transfer& Dialog, bool From_Side, uint16_t Object, int32_t Item) {
    const TOrqOptionItemList& List = From_Side ? Dialog.Get_From_List() : Dialog.Get_To_List();
    const TWordList& Rows = From_Side ? Dialog.Get_From_Row_Objects() : Dialog.Get_To_Row_Objects();
    for (int32_t R = 0; R < List.Get_Count(); ++R)
      if (Rows.Get(R + 1) == Object && !List.Option_Bits.Get_Bit(R) && List.Ids.Get(R + 1) == Item) return R;
    return -1;
  }
  static int32_t Heading_Row(const TDlg_Cargo_Transfer& Dialog, bool From_Side, uint16_t Object) {
    const TOrqOptionItemList& List = From_Side ? Dialog.Get_From_List() : Dialog.Get_To_List();
    for (int32_t R = 0; R < List.Get_Count(); ++R)
      if (List.Option_Bits.Get_Bit(R) && List.Ids.Get(R + 1) == Object) return R;
    return -1;
  }
  // Selects the destination's heading on its side, then clicks the item
  // of the source on the other side.
  static void Move(TDlg_Cargo_Transfer& Dialog, bool From_Side, uint16_t Source, int32_t Item, uint16_t Destination,
                   int32_t Tab) {
    Dialog.Set_Selected_Tab(Tab);
    const int32_t Target = Heading_Row(Dialog, !From_Side, Destination);
    ASSERT_GE(Target, 0) << "destination listed";
    Dialog.Row_Click(!From_Side, Target);
    const int32_t Row = Row_Of(Dialog, From_Side, Source, Item);
    ASSERT_GE(Row, 0) << "item " << Item << " listed";
    Dialog.Row_Click(From_Side, Row);
  }

  // The simulator's form of the dialog on a registry of its own holding a
  // copy of the vehicle.
  static void Open_On_Copy(TDlg_Cargo_Transfer& Dialog, TSpace_Object_List& Registry, TWordList& Vehicles,
                           const TSpace_Object& Vehicle) {
    Vehicles.Clear();
    Vehicles.Add(Registry.Add_Object(Vehicle, true));
    Dialog.Set_Location(1, 40, &Registry);
    Dialog.Set_Vehicles(Vehicles, 1);
  }
  static void Shoot(QWidget& Dialog, const std::string& Name) {
    Dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Shots + Name), "PNG"));
  }

  uint16_t Freighter_Design = 0;
  uint16_t Fighter_Design = 0;

private:
  bool Own_Types = false;
  bool Own_Sizes = false;
};

constexpr int32_t Race_1 = TDlg_Cargo_Transfer::Race_Item_Base + 1;

TEST_F(Cargo_Transfer, SidesForASourceInAndOutOfAFleet) {
  TPlanet& Colony = Own_Colony(40);
  TShip& A = Freighter();
  TShip& B = Freighter();
  TShip& C = Freighter();
  TShip& No_Hold = Frigate(1, 1, 40);  // no cargo space: never listed
  Freighter(2);                        // not the player's
  Fleet_Of_Ships(1, {&A, &B});
  {
    TDlg_Cargo_Transfer Dialog(Main);
    Dialog.Set_Location(1, 40, &Space_Object_List());
    Dialog.Set_Source(A.Id);
    EXPECT_EQ(Sorted(Listed(Dialog.Get_From_Objects())), Sorted({A.Id, B.Id}));
    EXPECT_EQ(Sorted(Listed(Dialog.Get_To_Objects())), Sorted({C.Id, Colony.Id}));
    // The colony's heading is followed by its race.
    const int32_t Heading = Heading_Row(Dialog, false, Colony.Id);
    ASSERT_GE(Heading, 0);
    EXPECT_EQ(Dialog.Get_To_List().Ids.Get(Heading + 2), Race_1);
    EXPECT_EQ(Dialog.Get_From_List().Get_Selected(), 1) << "the first heading is selected";
  }
  {
    TDlg_Cargo_Transfer Dialog(Main);
    Dialog.Set_Location(1, 40, &Space_Object_List());
    Dialog.Set_Source(C.Id);
    EXPECT_EQ(Listed(Dialog.Get_From_Objects()), (Ids{C.Id}));
    EXPECT_EQ(Sorted(Listed(Dialog.Get_To_Objects())), Sorted({A.Id, B.Id, Colony.Id}));
  }
  // Alone in its sector: itself on the left, nothing on the right, and a
  // click on its cargo goes nowhere.
  TShip& Loner = Freighter(1, 60);
  Loner.Get_Cargo()->Add_Units(Fighter_Design, 4);
  TDlg_Cargo_Transfer Dialog(Main);
  Dialog.Set_Location(1, 60, &Space_Object_List());
  Dialog.Set_Source(Loner.Id);
  EXPECT_EQ(Listed(Dialog.Get_From_Objects()), (Ids{Loner.Id}));
  EXPECT_TRUE(Listed(Dialog.Get_To_Objects()).empty());
  EXPECT_EQ(Dialog.Get_To_List().Get_Count(), 0);
  Dialog.Row_Click(true, 1);
  EXPECT_EQ(Loner.Get_Cargo()->Get_Unit_Quantity(), 4);
  EXPECT_EQ(Heading_Row(Dialog, true, No_Hold.Id), -1);
}

TEST_F(Cargo_Transfer, MovesByTabWithinTheRoomLeavingOnePersonBehind) {
  TPlanet& Home = Own_Colony(40, "Home");
  TPlanet& Second = Own_Colony(40, "Second");
  TShip& A = Freighter();
  TShip& B = Freighter();
  People(Home).Clear();
  People(Home).Add(1, 30);
  People(Second).Clear();
  People(Second).Add(1, 990);  // room for 10
  auto Dialog = std::make_unique<TDlg_Cargo_Transfer>(Main);
  Dialog->Set_Location(1, 40, &Space_Object_List());
  Dialog->Set_Source(A.Id);

  using T = TDlg_Cargo_Transfer;
  // A race of a colony into a ship's hold: 1, then 5; then 100 but only
  // the hold's 10 people fit.
  Move(*Dialog, false, Home.Id, Race_1, A.Id, T::Move_One_Id);
  Move(*Dialog, false, Home.Id, Race_1, A.Id, T::Move_Five_Id);
  EXPECT_EQ(Carried(A).Get_Total(), 6);
  EXPECT_EQ(People(Home).Get_Total(), 24);
  Move(*Dialog, false, Home.Id, Race_1, A.Id, T::Move_Hundred_Id);
  EXPECT_EQ(Carried(A).Get_Total(), 10) << "the hold holds ten";
  EXPECT_EQ(People(Home).Get_Total(), 20);
  EXPECT_TRUE(A.Changed);
  EXPECT_TRUE(Home.Changed);

  // Carried people into a colony: "Move All" stops at its room of 10, the
  // rest stays aboard; then into another hold, ten at a time.
  Move(*Dialog, true, A.Id, 1, Second.Id, T::Move_All_Id);
  EXPECT_EQ(People(Second).Get_Total(), 1000);
  EXPECT_EQ(Carried(A).Get_Total(), 0);
  Carried(A).Add(1, 8);
  Dialog->Set_Source(A.Id);  // the lists show what changed outside them
  Move(*Dialog, true, A.Id, 1, B.Id, T::Move_Ten_Id);
  EXPECT_EQ(Carried(B).Get_Total(), 8);
  EXPECT_EQ(Carried(A).Get_Race_Count(), 0) << "nobody is kept back aboard";

  // A race of a colony into another colony, started from that one:
  // everything but one.
  People(Second).Clear();
  People(Second).Add(1, 100);
  Dialog->Set_Source(Second.Id);
  Move(*Dialog, false, Home.Id, Race_1, Second.Id, T::Move_All_Id);
  EXPECT_EQ(People(Home).Get_Total(), 1);
  EXPECT_EQ(People(Second).Get_Total(), 119);
  Move(*Dialog, false, Home.Id, Race_1, Second.Id, T::Move_All_Id);
  EXPECT_EQ(People(Home).Get_Total(), 1) << "the last person stays";

  // Units between holds by tab; All takes what fits (10 of 12: 50 kT).
  Carried(B).Clear();
  A.Get_Cargo()->Add_Units(Fighter_Design, 12);
  Dialog->Set_Source(A.Id);
  Move(*Dialog, true, A.Id, 1, B.Id, T::Move_Five_Id);
  EXPECT_EQ(B.Get_Cargo()->Get_Unit_Quantity(), 5);
  Move(*Dialog, true, A.Id, 1, B.Id, T::Move_All_Id);
  EXPECT_EQ(B.Get_Cargo()->Get_Unit_Quantity(), 10);
  EXPECT_EQ(A.Get_Cargo()->Get_Unit_Quantity(), 2);
  // A full hold takes nothing and nothing is said.
  Headless_Interface_Log().Clear();
  Move(*Dialog, true, A.Id, 1, B.Id, T::Move_All_Id);
  EXPECT_EQ(A.Get_Cargo()->Get_Unit_Quantity(), 2);
  Carried(A).Add(1, 1);
  Dialog->Set_Source(A.Id);
  const int32_t Aboard = Carried(A).Get_Total();
  Move(*Dialog, true, A.Id, 1, B.Id, T::Move_All_Id);
  EXPECT_EQ(Carried(A).Get_Total(), Aboard) << "no room is no room, not no limit";
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST_F(Cargo_Transfer, APlaguedColonyGivesNothingButTakesCargo) {
  TPlanet& Sick = Own_Colony(40, "Mire");
  TShip& A = Freighter();
  Sick.Get_Planet_Owner()->Plague_Level = 2;
  Carried(A).Add(1, 4);
  const int32_t Before = People(Sick).Get_Total();
  TDlg_Cargo_Transfer Dialog(Main);
  Dialog.Set_Location(1, 40, &Space_Object_List());
  Dialog.Set_Source(A.Id);
  Headless_Interface_Log().Clear();
  Move(Dialog, false, Sick.Id, Race_1, A.Id, TDlg_Cargo_Transfer::Move_All_Id);
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Cargo Transfer");
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Text,
            "No cargo can be loaded from Mire because it is quarantined with plague.");
  EXPECT_EQ(People(Sick).Get_Total(), Before);
  EXPECT_EQ(Carried(A).Get_Total(), 4);
  Move(Dialog, true, A.Id, 1, Sick.Id, TDlg_Cargo_Transfer::Move_All_Id);
  EXPECT_EQ(People(Sick).Get_Total(), Before + 4);
  EXPECT_EQ(Headless_Interface_Log().Messages.size(), 1u);
}

TEST_F(Cargo_Transfer, TheSelectedHeadingStaysOnItsObjectAndTheTabIsThePlayers) {
  TPlanet& Colony = Own_Colony(40);
  TShip& A = Freighter();
  TShip& B = Freighter();
  Fleet_Of_Ships(1, {&A, &B});
  A.Get_Cargo()->Add_Units(Fighter_Design, 3);
  Options(1).Dialog_State[Dialog_State_Cargo_Transfer_Page] = TDlg_Cargo_Transfer::Move_Hundred_Id;
  {
    TDlg_Cargo_Transfer Dialog(Main);
    EXPECT_EQ(Dialog.Get_Selected_Tab(), TDlg_Cargo_Transfer::Move_Hundred_Id);
    Dialog.Set_Location(1, 40, &Space_Object_List());
    Dialog.Set_Source(A.Id);
    ASSERT_EQ(Listed(Dialog.Get_From_Objects()), (Ids{A.Id, B.Id}));
    // B's heading, below A's unit row; the unit leaves, B stays selected.
    Dialog.Row_Click(true, Heading_Row(Dialog, true, B.Id));
    ASSERT_EQ(Dialog.Selected_Object(true), B.Id);
    Move(Dialog, true, A.Id, 1, Colony.Id, TDlg_Cargo_Transfer::Move_Five_Id);
    EXPECT_EQ(Colony.Get_Cargo()->Get_Unit_Quantity(), 3);
    EXPECT_EQ(Row_Of(Dialog, true, A.Id, 1), -1);
    EXPECT_EQ(Dialog.Selected_Object(true), B.Id);
    EXPECT_EQ(Dialog.Selected_Object(false), Colony.Id);
  }
  EXPECT_EQ(Options(1).Dialog_State[Dialog_State_Cargo_Transfer_Page], TDlg_Cargo_Transfer::Move_Five_Id);
  // Another player's dialog opens on his own tab.
  Current_Player = 2;
  Options(2).Dialog_State[Dialog_State_Cargo_Transfer_Page] = TDlg_Cargo_Transfer::Move_One_Id;
  {
    TDlg_Cargo_Transfer Dialog(Main);
    EXPECT_EQ(Dialog.Get_Selected_Tab(), TDlg_Cargo_Transfer::Move_One_Id);
  }
  Current_Player = 1;
  EXPECT_EQ(Options(1).Dialog_State[Dialog_State_Cargo_Transfer_Page], TDlg_Cargo_Transfer::Move_Five_Id);
}

TEST_F(Cargo_Transfer, TheSimulatorStorehouseIsFullAndGoesOnEveryClose) {
  TShip& A = Freighter();
  // Empire 2's units: one known to empire 1, one not.
  const uint16_t Known = Design("Hornet", unit_test::Fighter_Hull, {Engine});
  const uint16_t Unknown = Design("Gnat", unit_test::Fighter_Hull, {Engine});
  Vehicle_Designs.Get_Design(Known)->Set_Owner(2);
  Vehicle_Designs.Get_Design(Known)->Set_Known_Since(1, 1);
  Vehicle_Designs.Get_Design(Unknown)->Set_Owner(2);

  TSpace_Object_List Registry;
  TWordList Vehicles;
  {
    // Without a colony of the player there is no storehouse.
    TDlg_Cargo_Transfer Dialog(Main);
    Open_On_Copy(Dialog, Registry, Vehicles, A);
    EXPECT_EQ(Dialog.Get_Storehouse(), 0);
    EXPECT_TRUE(Listed(Dialog.Get_To_Objects()).empty());
    EXPECT_EQ(Listed(Dialog.Get_From_Objects()), Listed(Vehicles));
  }
  // The colony copied is plagued; the storehouse is not.
  TPlanet& Colony = Own_Colony(50, "Harbour");
  Colony.Get_Planet_Owner()->Plague_Level = 3;
  const int32_t Colony_Units = Colony.Get_Cargo()->Get_Unit_Quantity();
  for (const int Close_By : {0, int{Qt::Key_Escape}, int{Qt::Key_Return}}) {
    TDlg_Cargo_Transfer Dialog(Main);
    Open_On_Copy(Dialog, Registry, Vehicles, A);
    const uint16_t Store = Dialog.Get_Storehouse();
    ASSERT_NE(Store, 0);
    EXPECT_EQ(Listed(Dialog.Get_To_Objects()), (Ids{Store}));
    TSpace_Object& House = *Registry.Get_Object(Store);
    EXPECT_EQ(House.Get_Name(), "Storehouse");
    EXPECT_EQ(House.Get_Owner(), 1);
    const TCargo& Stock = *House.Get_Cargo();
    EXPECT_EQ(Stock.Get_Amount_Of_Kind(Cargo_Kind_Population), 10000);
    EXPECT_TRUE(Stock.Has_Design(Fighter_Design));
    EXPECT_TRUE(Stock.Has_Design(Known));
    EXPECT_FALSE(Stock.Has_Design(Unknown));
    EXPECT_EQ(Stock.Get_Unit_Quantity(), 2 * 1000);
    // Units loaded from it stay with the vehicle; the real colony is untouched.
    Move(Dialog, false, Store, Stock.Get_Race_Count() + 1, Vehicles.Get(1), TDlg_Cargo_Transfer::Move_Ten_Id);
    EXPECT_EQ(Registry.Get_Object(Vehicles.Get(1))->Get_Cargo()->Get_Unit_Quantity(), 10);
    EXPECT_EQ(Colony.Get_Planet_Owner()->Plague_Level, 3);
    EXPECT_EQ(Colony.Get_Cargo()->Get_Unit_Quantity(), Colony_Units);
    Dialog.show();
    if (Close_By == 0)
      Dialog.Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    else
      Ui_Test::Key(&Dialog, Close_By);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_TRUE(Registry.Get_Object(Store)->Is_Unused()) << "closed by " << Close_By;
    EXPECT_EQ(Dialog.Get_Storehouse(), 0);
  }
}

// The T key of the main window over a selected freighter opens the real
// dialog there, and what it moves stays moved.
TEST_F(Cargo_Transfer, OrderThirtyTwoFromTheMainWindowOpensTheDialog) {
  TPlanet& Colony = Own_Colony(40);
  TShip& A = Freighter();
  A.Get_Cargo()->Add_Units(Fighter_Design, 6);
  Select(1, 40);
  ASSERT_TRUE(Show_Object_Overlay(A.Id));
  Ids From, To;
  Ui_Test::When_Showing<TDlg_Cargo_Transfer>([&](TDlg_Cargo_Transfer* Dialog) {
    From = Listed(Dialog->Get_From_Objects());
    To = Listed(Dialog->Get_To_Objects());
    // A press on the wasps' row (under the heading) with the colony, the
    // first heading on the right, selected.
    Dialog->Set_Selected_Tab(TDlg_Cargo_Transfer::Move_All_Id);
    Ui_Test::Press(Dialog->Get_From_List().Grid(), 60, 36 + 10);
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  QKeyEvent Press(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t");
  QCoreApplication::sendEvent(Main, &Press);
  EXPECT_EQ(From, (Ids{A.Id}));
  EXPECT_EQ(To, (Ids{Colony.Id}));
  EXPECT_EQ(Colony.Get_Cargo()->Get_Unit_Quantity(), 6);
  EXPECT_EQ(A.Get_Cargo()->Get_Unit_Quantity(), 0);
}

// The simulator's "Change Cargo" opens the real dialog on the simulation's
// vehicles with a storehouse in the simulation's registry, gone after Esc.
TEST_F(Cargo_Transfer, TheSimulatorsCargoButtonOpensTheDialogOnItsVehicles) {
  Own_Colony(50, "Harbour");
  const int32_t Galaxy_Objects = Space_Object_List().Count();
  Empires()[1]->Set_Home_System(1);  // where the simulation stands
  Empires()[1]->Set_Start_Sector(84);
  Start_Combat_Simulation();
  Add_Simulation_Design(Freighter_Design, 1);
  Add_Simulation_Design(Freighter_Design, 2);
  TDlg_Combat_Simulator Simulator(Main);
  ASSERT_EQ(Simulator.Get_Vehicle_Ids().Count(), 2);
  Ids From, To;
  uint16_t Store = 0;
  Ui_Test::When_Showing<TDlg_Cargo_Transfer>([&](TDlg_Cargo_Transfer* Dialog) {
    From = Listed(Dialog->Get_From_Objects());
    To = Listed(Dialog->Get_To_Objects());
    Store = Dialog->Get_Storehouse();
    // Item 1: the storehouse's people.
    Move(*Dialog, false, Store, 1, Simulator.Get_Vehicle_Ids().Get(1), TDlg_Cargo_Transfer::Move_Ten_Id);
    Ui_Test::Key(Dialog, Qt::Key_Escape);
  });
  Simulator.Button_Column_Click(TDlg_Combat_Simulator::Cargo_Id);
  EXPECT_EQ(From, Listed(Simulator.Get_Vehicle_Ids()));
  ASSERT_NE(Store, 0);
  EXPECT_EQ(To, (Ids{Store}));
  EXPECT_EQ(Get_Simulation_Object(Store), nullptr) << "the storehouse is gone";
  EXPECT_EQ(Get_Simulation_Object(Simulator.Get_Vehicle_Ids().Get(1))->Get_Cargo()->Get_Amount_Of_Kind(Cargo_Kind_Population), 10);
  EXPECT_EQ(Space_Object_List().Count(), Galaxy_Objects) << "the galaxy's registry is not touched";
  End_Combat_Simulation();
}

TEST_F(Cargo_Transfer, Screenshots) {
  TPlanet& Colony = Own_Colony(40, "Harbour");
  People(Colony).Add(2, 5);
  TShip& A = Freighter();
  TShip& B = Freighter();
  A.Set_Name("Anvil");
  B.Set_Name("Brand");
  Fleet_Of_Ships(1, {&A, &B});
  A.Get_Cargo()->Add_Units(Fighter_Design, 4);
  Carried(B).Add(1, 3);
  {
    TDlg_Cargo_Transfer Dialog(Main);
    Dialog.Set_Location(1, 40, &Space_Object_List());
    Dialog.Set_Source(A.Id);
    Shoot(Dialog, "cargo_transfer.png");
  }
  TSpace_Object_List Registry;
  TWordList Vehicles;
  TDlg_Cargo_Transfer Dialog(Main);
  Open_On_Copy(Dialog, Registry, Vehicles, A);
  Shoot(Dialog, "cargo_transfer_simulator.png");
}

}  // namespace
