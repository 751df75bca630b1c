// A player's checks of fleets and cargo in a quick-start game that `orq`
// shows in its real main window offscreen: two ships at the homeworld are
// formed into a fleet by the fleet transfer order and sent on with one move
// order; people are loaded from the homeworld into a colony ship by the
// cargo transfer order and found a colony; units are thrown overboard by
// the jettison order.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/DlgCargoTransfer.h"
#include "dialogs/DlgCreateFleet.h"
#include "dialogs/DlgFleetTransfer.h"
#include "dialogs/DlgJettisonCargo.h"
#include "dialogs/DlgShips.h"
#include "dialogs/DlgTypeSelect.h"
#include "empires/EmpireOptions.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SystemList.h"
#include "interface/CombatAnnounce.h"
#include "interface/CombatStrategic.h"
#include "interface/MainCommands.h"
#include "interface/OrqListVariants.h"
#include "interface/PlayerRoadDriving.h"
#include "reports/DlgLog.h"
#include "turns/MovementOrders.h"

namespace {

using namespace Main_Window_Clicks;

class Player_Ships_Cargo : public Player_Road::TQuick_Start_Game {
protected:
  // A combat met on the way is left to the computer.
  Player_Road::TCombat_Answerer Combats;

  // A ship of the design put beside the object as its space yard leaves
  // it: the road is about what comes after the yard.
  static TSpace_Object& Launch_Ship(uint16_t Design_Id, const TSpace_Object& Yard) {
    TShip Ship;
    Ship.Set_Default_Name(Yard.Get_Owner(), Design_Id, Yard.System, Yard.Sector, 0.0, false, 0);
    Ship.Reset_Damage();
    Vehicle_Designs.Get_Design(Design_Id)->Get_Statistics().Add_Built(1);
    const uint16_t Id = Space_Object_List().Add_Object(Ship);
    TSpace_Object& Placed = *Space_Object_List().Get_Object(Id);
    Placed.Restore_Movement();
    return Placed;
  }
};

// The player's buildable ship design of the type.
uint16_t Design_Of_Type(uint8_t Player, const std::string& Type) {
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
    if (Design != nullptr && Design->Get_Owner() == Player && Design->Get_Type_Name() == Type &&
        Design->Is_Buildable())
      return Design->Get_Id();
  }
  return 0;
}

// An empty sector of the object's system as near to Distance king's moves
// from it as there is, not nearer.
uint8_t Empty_Sector_Away(const TSpace_Object& Object, int32_t Distance) {
  uint8_t Best = No_Sector;
  for (int32_t Sector = 0; Sector < 169; ++Sector) {
    const int32_t Away = TSystem_List::Get_Sector_Distance(Object.Sector, static_cast<uint8_t>(Sector));
    if (Away < Distance || (Best != No_Sector && Away >= TSystem_List::Get_Sector_Distance(Object.Sector, Best)))
      continue;
    bool Empty = true;
    for (const TSpace_Object* X : Space_Object_List().Objects())
      if (!X->Is_Unused() && X->System == Object.System && X->Sector == Sector) Empty = false;
    if (Empty) Best = static_cast<uint8_t>(Sector);
  }
  return Best;
}

// A design of the player on a copy of his colony ship: its armour gives
// way to cargo holds, and its colony module too unless Colonizer; on the
// hull named Hull. The galaxy's own designs carry no cargo.
uint16_t Design_With_Holds(uint8_t Player, const std::string& Name, const std::string& Hull, bool Colonizer) {
  const uint16_t Base = Design_Of_Type(Player, "Colony Ship Rock");
  if (Base == 0) return 0;
  TVehicle_Design Design;
  Design.Assign(*Vehicle_Designs.Get_Design(Base), 1);
  Design.Set_Name(Name);
  for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
    if (Vehicle_Sizes[N].Name == Hull) Design.Set_Vehicle_Size(static_cast<uint16_t>(N));
  for (int32_t P = Design.Get_Component_Count(); P >= 1; --P) {
    const std::string& Group = Ship_Components[Design.Get_Component(P)].General_Group;
    if (Group == "Armor" || (!Colonizer && Group == "Colonization")) Design.Remove_Component(P);
  }
  uint16_t Hold = 0;
  for (int32_t N = 1; N <= Ship_Component_Count() && Hold == 0; ++N)
    if (Ship_Components[N].General_Group == "Cargo") Hold = static_cast<uint16_t>(N);
  if (Hold == 0) return 0;
  while (Design.Get_Used_Tonnage() + Ship_Components[Hold].Get_Tonnage(0) <= Design.Get_Size_Tonnage())
    Design.Add_Component(Hold, 0);
  return Vehicle_Designs.Add_Design(Design);
}

// The rows (from 0) of a side of the cargo transfer: an object's heading,
// and an item under it.
int32_t Heading_Row(const TDlg_Cargo_Transfer& Dialog, bool From_Side, uint16_t Object) {
  const TOrqOptionItemList& List = From_Side ? Dialog.Get_From_List() : Dialog.Get_To_List();
  for (int32_t R = 0; R < List.Get_Count(); ++R)
    if (List.Option_Bits.Get_Bit(R) && List.Ids.Get(R + 1) == Object) return R;
  return -1;
}
int32_t Item_Row(const TDlg_Cargo_Transfer& Dialog, bool From_Side, uint16_t Object, int32_t Item) {
  const TOrqOptionItemList& List = From_Side ? Dialog.Get_From_List() : Dialog.Get_To_List();
  const TWordList& Rows = From_Side ? Dialog.Get_From_Row_Objects() : Dialog.Get_To_Row_Objects();
  for (int32_t R = 0; R < List.Get_Count(); ++R)
    if (Rows.Get(R + 1) == Object && !List.Option_Bits.Get_Bit(R) && List.Ids.Get(R + 1) == Item) return R;
  return -1;
}

// No object of another empire stands in any of the systems: a meeting may
// fight, and the colony ship is no warship.
bool Calm(const std::vector<uint8_t>& Systems, uint8_t Player) {
  for (const TSpace_Object* X : Space_Object_List().Objects())
    if (!X->Is_Unused() && X->Get_Owner() != 0 && X->Get_Owner() != Player &&
        std::find(Systems.begin(), Systems.end(), X->System) != Systems.end())
      return false;
  return true;
}

int32_t Solid_Planets_In(uint8_t System, uint8_t Sector) {
  int32_t Count = 0;
  for (const TSpace_Object* X : Space_Object_List().Objects())
    if (!X->Is_Unused() && X->Is_Solid_Planet() && X->System == System && X->Sector == Sector) ++Count;
  return Count;
}

// The free planet of the surface the object reaches by the shortest calm
// route, else by the shortest route.
TSpace_Object* Nearest_Free_Planet(const TSpace_Object& From, int32_t Surface) {
  TSpace_Object* Best = nullptr;
  bool Best_Calm = false;
  size_t Best_Length = 0;
  for (TSpace_Object* X : Space_Object_List().Objects()) {
    if (X->Is_Unused() || !X->Is_Solid_Planet() || !X->Is_Uncolonized() || X->Get_Surface() != Surface) continue;
    if (Solid_Planets_In(X->System, X->Sector) > 1) continue;  // the order would ask which
    std::vector<uint8_t> Route = Route_Systems(From.System, From.Sector, X->System, X->Sector, From.Get_Owner());
    if (Route.empty()) continue;
    if (X->System == From.System) Route.clear();  // no system crossed
    Route.push_back(From.System);
    const bool Is_Calm = Calm(Route, From.Get_Owner());
    if (Best == nullptr || (Is_Calm && !Best_Calm) || (Is_Calm == Best_Calm && Route.size() < Best_Length)) {
      Best = X;
      Best_Calm = Is_Calm;
      Best_Length = Route.size();
    }
  }
  return Best;
}

// What the message boxes said, for a failure's text.
std::string Said_Text(const TMessage_Closer& Messages) {
  std::string Text;
  for (const std::string& Line : Messages.Said) Text += "\n  " + Line;
  return Text;
}

// Fleet transfer's "Create Fleet" proposes "Alpha Fleet", "Add All" puts
// both ships in; one move order given to the fleet takes both to the
// target in the host turn, and the ships list lists the fleet, whose row
// takes the map there.
TEST_F(Player_Ships_Cargo, TwoShipsFormedIntoAlphaFleetMoveTogetherAndTheShipsListShowsTheFleet) {
  TMessage_Closer Messages;
  bool Checked = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    ASSERT_EQ(Current_Player, 1);
    TEmpire& Mine = *Empires().Get(1);
    Mine.Options->Confirm_End_Turn = false;
    ASSERT_FALSE(Game_Options().Simultaneous_Movement);
    TSpace_Object* Home = Homeworld(1);
    ASSERT_NE(Home, nullptr);
    const uint16_t Design = Design_Of_Type(1, "Attack Ship");
    ASSERT_NE(Design, 0);
    const uint16_t First = Launch_Ship(Design, *Home).Id;
    const uint16_t Second = Launch_Ship(Design, *Home).Id;
    // Beyond one turn's move, within two.
    const int32_t Speed = Vehicle_Designs.Get_Design(Design)->Get_Speed();
    ASSERT_GT(Speed, 0);
    const uint8_t Target = Empty_Sector_Away(*Home, Speed + 1);
    ASSERT_NE(Target, No_Sector);
    ASSERT_LE(TSystem_List::Get_Sector_Distance(Home->Sector, Target), 2 * Speed);

    // Fleet transfer from the first ship.
    std::string Proposed;
    std::vector<uint16_t> Listed_Free;
    Select_Object(Main, *Space_Object_List().Get_Object(First));
    Ui_Test::When_Showing<TDlg_Fleet_Transfer>([&](TDlg_Fleet_Transfer* Dialog) {
      for (int32_t N = 1; N <= Dialog->Get_Vehicle_Ids().Count(); ++N)
        Listed_Free.push_back(Dialog->Get_Vehicle_Ids().Get(N));
      Ui_Test::When_Showing<TDlg_Create_Fleet>([&Proposed](TDlg_Create_Fleet* Create) {
        Proposed = Create->Get_Edit()->GetText();
        Ui_Test::Key(Create, Qt::Key_Return);
      });
      Dialog_Test::Click_Column_Row(*Dialog, TDlg_Fleet_Transfer::Create_Fleet_Id);
      Dialog_Test::Click_Column_Row(*Dialog, TDlg_Fleet_Transfer::Add_All_Id);
      Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Press_Order(Main, Order_Fleet_Transfer);
    EXPECT_EQ(Listed_Free, (std::vector<uint16_t>{First, Second}));
    EXPECT_EQ(Proposed, "Alpha Fleet");
    const uint16_t Fleet_Number = Space_Object_List().Get_Object(First)->Get_Fleet_Id();
    ASSERT_NE(Fleet_Number, 0) << "the first ship joined no fleet";
    EXPECT_EQ(Space_Object_List().Get_Object(Second)->Get_Fleet_Id(), Fleet_Number);
    const TFleet& Fleet = *Mine.Fleets->Get_Fleet(Fleet_Number);
    EXPECT_EQ(Fleet.Name, "Alpha Fleet");
    EXPECT_EQ(Fleet.Get_Ship_Count(), 2);

    // One move order, given to the fleet by a click on the target.
    Select_Object(Main, *Space_Object_List().Get_Object(First));
    EXPECT_EQ(Get_Overlay_Kind(), Report_Fleet);
    Press_Order(Main, Order_Move_To);
    Click_Sector(Main, Target);
    // Turn-based, the fleet sets off at once and stops where its move ends.
    ASSERT_EQ(Fleet.Get_Order_Count(), 1);
    EXPECT_EQ(Fleet.Get_Orders()->Get_Order(1)->Op, Order_Move_To);
    TSpace_Object& Lead = *Space_Object_List().Get_Object(First);
    TSpace_Object& Other = *Space_Object_List().Get_Object(Second);
    EXPECT_NE(Lead.Sector, Target);
    EXPECT_EQ(Other.Sector, Lead.Sector) << "the fleet moves as one";

    const uint16_t Start = Game_Date;
    Main.Key_To_Hotkey(VK_F1 + 11, 0);
    ASSERT_EQ(Game_Date, Start + 1) << "the turn did not end";
    ASSERT_EQ(Current_Player, 1);
    for (const uint16_t Id : {First, Second}) {
      const TSpace_Object* Ship = Space_Object_List().Get_Object(Id);
      ASSERT_NE(Ship, nullptr);
      EXPECT_EQ(Ship->System, Home->System);
      EXPECT_EQ(Ship->Sector, Target) << "ship " << Id << " did not arrive";
      EXPECT_EQ(Ship->Get_Fleet_Id(), Fleet_Number);
    }
    EXPECT_EQ(Fleet.System, Home->System);
    EXPECT_EQ(Fleet.Sector, Target);

    // The ships list: the fleet is listed; a click on its row goes there.
    std::vector<uint16_t> Rows;
    bool Closed = false;
    Current_Sector = Home->Sector;
    Ui_Test::When_Showing<TDlg_Ships>([&](TDlg_Ships* Ships) {
      for (int32_t N = 1; N <= Ships->Get_Item_Ids().Count(); ++N) Rows.push_back(Ships->Get_Item_Ids().Get(N));
      const int32_t Row = Ships->Get_Item_Ids().Index_Of(static_cast<uint16_t>(TDlg_Ships::Fleet_Row_Base + Fleet_Number));
      if (Row > 0) Dialog_Test::Click_List_Row(Ships->Get_Item_List(), Row - 1);
      Closed = !Ships->isVisible();
      if (Ships->isVisible()) Ships->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Do_Command(Cmd_Ships, false);
    EXPECT_EQ(Rows, (std::vector<uint16_t>{First, Second, static_cast<uint16_t>(TDlg_Ships::Fleet_Row_Base + Fleet_Number)}));
    EXPECT_TRUE(Closed) << "a click on the fleet closes the list";
    EXPECT_EQ(Current_System, Home->System);
    EXPECT_EQ(Current_Sector, Target);
    Checked = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Checked);
}



// Cargo transfer from a colony ship at the homeworld: "Move All" and a
// click on the homeworld's people fill its holds. Its colonize order,
// given by a click on the nearest free rock planet, founds there a colony
// of that race with the people carried.
TEST_F(Player_Ships_Cargo, PeopleLoadedFromTheHomeworldIntoAColonyShipFoundAColonyOfTheirRace) {
  TMessage_Closer Messages;
  // Founding at once in the player's turn asks the colony's type.
  Ui_Test::TClose_Showing<TDlg_Colony_Type_Select> Colony_Types{
      [](TDlg_Colony_Type_Select& Picker) { Player_Road::Pick_Row(Picker, 0); }};
  bool Founded = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    ASSERT_EQ(Current_Player, 1);
    TEmpire& Mine = *Empires().Get(1);
    Mine.Options->Confirm_End_Turn = false;
    TSpace_Object* Home = Homeworld(1);
    ASSERT_NE(Home, nullptr);
    // The player's ships route through explored systems only.
    for (int32_t S = 1; S <= System_List().Count(); ++S) System_List().Get_System(S)->Set_Explored_By(1, true);
    const uint16_t Design = Design_With_Holds(1, "Hold Colonist", "Colony Transport", true);
    ASSERT_NE(Design, 0);
    const uint16_t Ship_Id = Launch_Ship(Design, *Home).Id;
    TSpace_Object& Ship = *Space_Object_List().Get_Object(Ship_Id);
    ASSERT_GT(Ship.Get_Free_Cargo_Space(), 0);
    TPopulation& Home_People = *Home->Get_Planet_Owner()->Population;
    const uint8_t Race = Home_People.Get_Majority_Race();
    const int32_t People_Before = Home_People.Get_Total();

    // Cargo transfer: the ship is the left side's only heading, the
    // homeworld's race an item under its heading on the right.
    std::vector<uint16_t> From, To;
    Select_Object(Main, Ship);
    Ui_Test::When_Showing<TDlg_Cargo_Transfer>([&](TDlg_Cargo_Transfer* Dialog) {
      for (int32_t N = 1; N <= Dialog->Get_From_Objects().Count(); ++N) From.push_back(Dialog->Get_From_Objects().Get(N));
      for (int32_t N = 1; N <= Dialog->Get_To_Objects().Count(); ++N) To.push_back(Dialog->Get_To_Objects().Get(N));
      Dialog_Test::Click_Column_Row(*Dialog, TDlg_Cargo_Transfer::Move_All_Id);
      const int32_t Heading = Heading_Row(*Dialog, true, Ship_Id);
      const int32_t Row = Item_Row(*Dialog, false, Home->Id, TDlg_Cargo_Transfer::Race_Item_Base + 1);
      if (Heading >= 0 && Row >= 0) {
        Dialog_Test::Click_List_Row(Dialog->Get_From_List(), Heading);
        Dialog_Test::Click_List_Row(Dialog->Get_To_List(), Row);
      }
      Ui_Test::Key(Dialog, Qt::Key_Escape);
    });
    Press_Order(Main, Order_Cargo_Transfer);
    EXPECT_EQ(From, std::vector<uint16_t>{Ship_Id});
    EXPECT_NE(std::find(To.begin(), To.end(), Home->Id), To.end()) << "the homeworld is on the right";
    const int32_t Loaded = Ship.Get_Cargo()->Get_Population().Get_Race_Amount(Race);
    ASSERT_GT(Loaded, 0) << "nobody boarded";
    EXPECT_EQ(Home_People.Get_Total(), People_Before - Loaded);
    EXPECT_LT(Ship.Get_Free_Cargo_Space(), Current_Game_Settings().Population_Mass) << "Move All fills the holds";

    // Colonize: a click on the planet's sector in its system.
    uint16_t Planet_Id = 0;
    const auto Order_Colonizing = [&Main, &Planet_Id, Ship_Id] {
      TSpace_Object& Colonist = *Space_Object_List().Get_Object(Ship_Id);
      const TSpace_Object* Planet = Nearest_Free_Planet(Colonist, 1);
      ASSERT_NE(Planet, nullptr) << "no free rock planet within reach";
      Planet_Id = Planet->Id;
      const uint8_t System = Planet->System, Sector = Planet->Sector;
      Select_Object(Main, Colonist);
      Press_Order(Main, Order_Colonize);
      Current_System = System;
      Main.Draw_System_View();
      Click_Sector(Main, Sector);
    };
    const auto Colonized_By = [&Planet_Id] {
      const TSpace_Object* Target = Space_Object_List().Get_Object(Planet_Id);
      return Target != nullptr && Target->Is_Colonized() ? Target->Get_Owner() : uint8_t{0};
    };
    Order_Colonizing();
    // F12 until it is founded. As the player would, the order is given
    // again when the move stopped on the way (a first contact ends it),
    // and for another planet when an empire settled this one first.
    int32_t Orders_Given = 1;
    for (int32_t Turn = 0; Turn < 40 && Colonized_By() != 1 && Orders_Given <= 6; ++Turn) {
      TSpace_Object* Moving = Space_Object_List().Get_Object(Ship_Id);
      ASSERT_TRUE(Moving != nullptr && !Moving->Is_Unused() && Moving->Get_Design_Id() == Design)
          << "the colony ship was lost on turn " << Turn << Said_Text(Messages);
      if (Colonized_By() != 0 || Moving->Get_Orders()->Count() == 0) {
        ++Orders_Given;
        Order_Colonizing();
        if (Colonized_By() == 1) break;
      }
      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      ASSERT_EQ(Current_Player, 1);
    }
    ASSERT_EQ(Colonized_By(), 1) << "no colony by " << Game_Date << Said_Text(Messages);
    TSpace_Object& Colony = *Space_Object_List().Get_Object(Planet_Id);
    EXPECT_EQ(Colony.Get_Owner(), 1);
    const TPopulation& Settlers = *Colony.Get_Planet_Owner()->Population;
    ASSERT_EQ(Settlers.Get_Race_Count(), 1);
    EXPECT_EQ(Settlers.Get_Race(1), Race);
    // The settlers the colonizing leaves plus the people carried, as many
    // as the planet holds.
    EXPECT_GE(Settlers.Get_Total(),
              std::min(Current_Game_Settings().Automatic_Colonization_Population + Loaded, Colony.Get_Max_Population()))
        << "the people carried live there";
    const TSpace_Object* Spent = Space_Object_List().Get_Object(Ship_Id);
    EXPECT_TRUE(Spent == nullptr || Spent->Is_Unused() || Spent->Get_Design_Id() != Design) << "the ship is spent";
    Founded = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Founded);
}

// Satellites made at the homeworld go into a freighter by the cargo
// transfer order; the jettison order throws five of them overboard ("Move
// Five", then OK): they are gone from its hold and their design counts
// them destroyed.
TEST_F(Player_Ships_Cargo, FiveJettisonedUnitsAreGoneAndCountedDestroyedInTheirDesignsStatistics) {
  TMessage_Closer Messages;
  bool Thrown = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    ASSERT_EQ(Current_Player, 1);
    TSpace_Object* Home = Homeworld(1);
    ASSERT_NE(Home, nullptr);
    const uint16_t Satellite = Design_Of_Type(1, "Satellite");
    ASSERT_NE(Satellite, 0);
    const uint16_t Freighter = Design_With_Holds(1, "Hold Freighter", "Freighter", false);
    ASSERT_NE(Freighter, 0);
    // Seven satellites stored at the homeworld as its yard stores the
    // units it makes.
    TVehicle_Design_Statistics& Statistics = Vehicle_Designs.Get_Design(Satellite)->Get_Statistics();
    ASSERT_NE(Home->Get_Cargo(), nullptr);
    Home->Get_Cargo()->Add_Units(Satellite, 7);
    Statistics.Add_Built(7);
    const uint16_t Ship_Id = Launch_Ship(Freighter, *Home).Id;
    TSpace_Object& Ship = *Space_Object_List().Get_Object(Ship_Id);

    // Cargo transfer: "Move All" on the homeworld's satellites.
    Select_Object(Main, Ship);
    Ui_Test::When_Showing<TDlg_Cargo_Transfer>([&](TDlg_Cargo_Transfer* Dialog) {
      Dialog_Test::Click_Column_Row(*Dialog, TDlg_Cargo_Transfer::Move_All_Id);
      const int32_t Heading = Heading_Row(*Dialog, true, Ship_Id);
      const int32_t Row = Item_Row(*Dialog, false, Home->Id, 1);
      if (Heading >= 0 && Row >= 0) {
        Dialog_Test::Click_List_Row(Dialog->Get_From_List(), Heading);
        Dialog_Test::Click_List_Row(Dialog->Get_To_List(), Row);
      }
      EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("road_cargo_transfer.png"))));
      Ui_Test::Key(Dialog, Qt::Key_Escape);
    });
    Press_Order(Main, Order_Cargo_Transfer);
    const int32_t Aboard = Ship.Get_Cargo()->Get_Unit_Quantity();
    ASSERT_GT(Aboard, 5) << "the freighter took too few satellites";
    EXPECT_EQ(Home->Get_Cargo()->Get_Unit_Quantity(), 7 - Aboard);
    const int32_t Destroyed = Statistics.Destroyed;
    const int32_t In_Service = Statistics.Get_In_Service();

    // Jettison: "Move Five" and a click on the satellites, then OK.
    std::vector<std::string> Chosen;
    Select_Object(Main, Ship);
    Ui_Test::When_Showing<TDlg_Jettison_Cargo>([&](TDlg_Jettison_Cargo* Dialog) {
      Dialog_Test::Click_Column_Row(*Dialog, TDlg_Jettison_Cargo::Move_Five_Id);
      Dialog_Test::Click_List_Row(Dialog->Get_Present_List(), 0);
      Chosen = Dialog->Get_Jettison_List().Text_Lines;
      EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("road_jettison_cargo.png"))));
      Dialog_Test::Click_Column_Row(*Dialog, 13);  // "OK"
      if (Dialog->isVisible()) Dialog->close();  // the test fails, not hangs
    });
    Press_Order(Main, Order_Jettison_Cargo);
    EXPECT_EQ(Chosen.size(), 1u) << "one entry chosen";
    EXPECT_EQ(Ship.Get_Cargo()->Get_Unit_Quantity(), Aboard - 5);
    EXPECT_EQ(Statistics.Destroyed, Destroyed + 5);
    EXPECT_EQ(Statistics.Get_In_Service(), In_Service - 5);
    Thrown = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Thrown);
}

}  // namespace
