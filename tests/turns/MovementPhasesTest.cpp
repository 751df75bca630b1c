#include "turns/MovementPhases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/CombatServices.h"
#include "combat/CombtLog.h"
#include "foundation/Exception.h"
#include "empires/EmpireLog.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "galaxy/SystemList.h"
#include "platform/TempFolder.h"
#include "turns/MovementWorld.h"
#include "turns/PhaseLog.h"

namespace {

using movement_test::Movement_World;

uint8_t At(int32_t X, int32_t Y) { return static_cast<uint8_t>(X + 13 * Y); }

class MovementPhasesTest : public Movement_World {
protected:
  void SetUp() override {
    Movement_World::SetUp();
    Game_Options().Turn_Based_Movement = false;
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Save_Folder = Folder.Path();
    Game_Options().Game_File_Name = "Phases";
    Clear_Combat_Memory();
  }
  void TearDown() override {
    Clear_Combat_Memory();
    Movement_World::TearDown();
  }

  // A ship whose speed is its number of engines.
  TShip& Ship_Of_Speed(int32_t Engines, uint8_t Owner = 1, uint8_t Sector = At(1, 1)) {
    std::initializer_list<uint16_t> Crew{ship_test::Bridge, ship_test::Crew_Quarters, ship_test::Life_Support,
                                         ship_test::Big_Tank};
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name("Speed " + std::to_string(Engines));
    Draft.Set_Vehicle_Size(ship_test::Frigate_Hull);
    for (int32_t E = 0; E < Engines; ++E) Draft.Add_Component(ship_test::Engine, 0);
    for (uint16_t C : Crew) Draft.Add_Component(C, 0);
    const uint16_t Id = Vehicle_Designs.Append_Design(Draft).Get_Id();
    TShip& Ship = Build(Id, Owner, 1, Sector);
    Ship.Restore_Movement();
    return Ship;
  }

  TTemp_Folder Folder;
};

TEST_F(MovementPhasesTest, DayTextNamesTheDay) {
  EXPECT_EQ(Day_Text(1), "Day 1");
  EXPECT_EQ(Day_Text(30), "Day 30");
}

// Speed 15 adds 0.5 a day: due on day 1 (two additions), then every second
// day. Speed 30 is due every day with 2.0, and keeps 1.0 after acting.
TEST_F(MovementPhasesTest, TheAccumulatorDecidesTheDaysAnObjectIsDue) {
  TShip& Half = Ship_Of_Speed(15);
  TShip& Full = Ship_Of_Speed(30);
  ASSERT_EQ(Half.Get_Speed(), 15);
  ASSERT_EQ(Full.Get_Speed(), 30);
  Space_Object_List().Clear_All_Movement_Fractions();
  Add_Day_Movement();
  for (uint8_t Day = 1; Day <= 30; ++Day) {
    Add_Day_Movement();
    EXPECT_EQ(Half.Can_Move(Day), Day % 2 == 1) << "day " << int(Day);
    EXPECT_EQ(Full.Movement_Fraction, 2.0) << "day " << int(Day);
    Run_Movement_Day(Day);
    EXPECT_EQ(Half.Movement_Fraction, Day % 2 == 1 ? 0.0 : 0.5) << "day " << int(Day);
    EXPECT_EQ(Full.Movement_Fraction, 1.0);
    // The one-step limit of the day is lifted again.
    EXPECT_EQ(Half.Get_Movement_Left(), 15);
  }
}

TEST_F(MovementPhasesTest, ABaseWithOrdersIsDueOnDayOneOnly) {
  TShip& Base = Build(Design("Station", ship_test::Station_Hull, {ship_test::Bridge}), 1, 1, At(2, 2));
  ASSERT_EQ(Base.Get_Speed(), 0);
  EXPECT_FALSE(Base.Can_Move(1));
  Base.Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  EXPECT_TRUE(Base.Can_Move(1));
  for (uint8_t Day = 2; Day <= 30; ++Day) EXPECT_FALSE(Base.Can_Move(Day));
}

class CombatMemoryTest : public MovementPhasesTest {
protected:
  void SetUp() override {
    MovementPhasesTest::SetUp();
    Combat_Services().Run_Sector_Combat = [this](uint8_t, uint8_t Sector, TCombat_Message_Values* Report) {
      ++Fought;
      TWordList Ids;
      System_List().Get_System(1)->Get_Objects_In_Sector(Sector, Ids);
      for (TSpace_Object* X : Space_Object_List().Objects(Ids)) {
        Report->Add_Piece(X->Get_Owner(), X->Get_Name(), "", 0);
        Report->Add_Survivor(X->Get_Owner(), X->Get_Name(), Damage);
      }
    };
  }
  TScoped_Combat_Services Saved;
  int32_t Fought = 0;
  uint8_t Damage = 0;
};

TEST_F(CombatMemoryTest, TheSameUnhurtPiecesDoNotFightTwiceAtOneLocation) {
  Frigate(1, 1, At(5, 5));
  Frigate(2, 1, At(5, 5));
  ASSERT_TRUE(System_List().Get_System(1)->Combat_Possible_At(At(5, 5)));
  Check_Location_Combat(1, At(5, 5));
  EXPECT_EQ(Fought, 1);
  Check_Location_Combat(1, At(5, 5));
  EXPECT_EQ(Fought, 1);
  // A third ship arrives: a new combat.
  TShip& Third = Frigate(2, 1, At(5, 5));
  Third.Set_Name("Latecomer");
  Check_Location_Combat(1, At(5, 5));
  EXPECT_EQ(Fought, 2);
  // Elsewhere nothing is remembered.
  Check_Location_Combat(1, At(6, 6));
  Check_Location_Combat(0, At(5, 5));
  Check_Location_Combat(1, No_Sector);
  EXPECT_EQ(Fought, 2);
  // The older entry of the place was voided, the newer kept.
  EXPECT_EQ(Combat_Memory_Count(), 2);
}

TEST_F(CombatMemoryTest, ACombatThatDamagedASurvivorIsFoughtAgain) {
  Frigate(1, 1, At(5, 5));
  Frigate(2, 1, At(5, 5));
  Damage = 1;
  Check_Sector_Combat(1, At(5, 5));
  Check_Sector_Combat(1, At(5, 5));
  Check_Sector_Combat(1, At(5, 5));
  EXPECT_EQ(Fought, 3);
}

TEST_F(MovementPhasesTest, ThePhasesWriteTheMovementLogAndLeaveNothingOpen) {
  Game_Settings->Create_Combat_Replay = true;
  TShip& Ship = Frigate(1, 1, At(1, 1));
  Ship.Get_Orders()->Add_Order(Order_Minister_Seek_To, 1, At(9, 9), 0, 0, "");
  double Position = 0.0;
  Run_Movement_Phases(Position, 0.5);
  EXPECT_DOUBLE_EQ(Position, 15.0);
  EXPECT_EQ(Phase_Log, nullptr);
  EXPECT_EQ(Turn_Combat_Log(), nullptr);
  EXPECT_EQ(Combat_Memory_Count(), 0);
  // Written beside the old ones, put in place once the game is saved.
  for (const char* Name : {"Phases_Log.trn", "Phases_Combat.cmb"}) {
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() + Name + ".next")) << Name;
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + Name)) << Name;
  }
  Commit_Turn_Files();
  for (const char* Name : {"Phases_Log.trn", "Phases_Combat.cmb"}) {
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + Name + ".next")) << Name;
    EXPECT_TRUE(std::filesystem::exists(Folder.Path() + Name)) << Name;
  }
  // Minister seek orders end with the turn; movement is full again.
  EXPECT_EQ(Ship.Get_Orders()->Count(), 0);
  EXPECT_EQ(Ship.Get_Movement_Left(), Ship.Get_Speed());
}

// A game name with a folder in it does not lead the files out of the save
// folder: only its file-name part counts, as for every other path.
TEST_F(MovementPhasesTest, TheLogAndCombatFileLieInTheSaveFolderWhateverTheGameName) {
  Game_Options().Game_File_Name = "elsewhere/campaign.gam";
  EXPECT_EQ(Movement_Log_File(), Game_Options().Get_Save_Game_Folder() + "campaign.gam_Log.trn");
  EXPECT_EQ(Turn_Combat_File(), Game_Options().Get_Save_Game_Folder() + "campaign.gam_Combat.cmb");
}

TEST_F(MovementPhasesTest, AnErrorDuringTheDaysStillFreesTheLogs) {
  Game_Settings->Create_Combat_Replay = false;
  Frigate(1, 1, At(5, 5));
  Frigate(2, 1, At(5, 5)).Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  Frigate(1, 1, At(5, 5)).Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  TScoped_Combat_Services Saved;
  Combat_Services().Run_Sector_Combat = [](uint8_t, uint8_t, TCombat_Message_Values*) {
    throw Exception("combat failed");
  };
  double Position = 0.0;
  EXPECT_THROW(Run_Movement_Phases(Position, 1.0), Exception);
  EXPECT_EQ(Phase_Log, nullptr);
  EXPECT_EQ(Combat_Memory_Count(), 0);
}

// Computer ships with the same first order in one sector act as one group;
// the ones that went along do not act again that day.
TEST_F(MovementPhasesTest, AGroupThatActedTogetherIsSkippedForTheRestOfTheDay) {
  Empires()[1]->Set_Computer_Controlled(true);
  TShip& A = Ship_Of_Speed(30, 1, At(0, 0));
  TShip& B = Ship_Of_Speed(30, 1, At(0, 0));
  for (TShip* S : {&A, &B}) S->Get_Orders()->Add_Order(Order_Move_To, 1, At(12, 0), 0, 0, "");
  Space_Object_List().Clear_All_Movement_Fractions();
  Add_Day_Movement();
  Space_Object_List().Set_All_Orders_Done(false);
  Add_Day_Movement();
  Run_Movement_Day(1);
  EXPECT_EQ(A.Sector, At(1, 0));
  EXPECT_EQ(B.Sector, At(1, 0));
  EXPECT_EQ(A.Get_Movement_Left(), 30);
}

}  // namespace
