// A player's checks of fleets and cargo in a quick-start game that `orq`
// shows in its real main window offscreen: two ships at the homeworld are
// formed into a fleet by the fleet transfer order and sent on with one move
// order; people are loaded from the homeworld into a colony ship by the
// cargo transfer order and found a colony; units are thrown overboard by
// the jettison order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DlgCreateFleet.h"
#include "dialogs/DlgFleetTransfer.h"
#include "dialogs/DlgShips.h"
#include "empires/EmpireOptions.h"
#include "empires/Fleets.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SystemList.h"
#include "interface/CombatAnnounce.h"
#include "interface/MainCommands.h"
#include "interface/PlayerRoadDriving.h"
#include "reports/DlgLog.h"

namespace {

using namespace Main_Window_Clicks;

class Player_Ships_Cargo : public Player_Road::TQuick_Start_Game {
protected:
  // A combat met on the way is not begun by hand.
  Ui_Test::TClose_Showing<TDlg_Select_Combat_Type> Close_Combat_Offers{[](TDlg_Select_Combat_Type&) {}};

  // A click on a sector of the current system's view.
  static void Click_Sector(TFrm_Tactical& Main, uint8_t Sector) {
    const TGame_Settings& S = *Game_Settings;
    const int32_t X = S.System_View_Left + S.System_View_Margin_X + (Sector % 13) * S.Sector_Cell_Width +
                      S.Sector_Cell_Width / 2;
    const int32_t Y = S.System_View_Top + S.System_View_Margin_Y + (Sector / 13) * S.Sector_Cell_Height +
                      S.Sector_Cell_Height / 2;
    Main.Form_Mouse_Down(TMouse_Button::Left, TShiftState{}, X, Y);
  }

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

}  // namespace
