// A turn's movement brings three empires at war into one sector of the
// fixture game; the combat is fought headless through the combat services
// and everything it did is written back: losses, damage, experience, the
// fighters returned to their carrier, the empires' log entries and the
// turn's replay log.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/CombatFixtureGame.h"
#include "combat/CombtLog.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireLog.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Orders.h"
#include "turns/MovementPhases.h"

using namespace combat_fixture;

namespace {

class Sector_Combat_Turn : public ::testing::Test {
protected:
  struct TTracked {
    TSpace_Object_Handle Handle;
    uint8_t Owner;
    int32_t Structure;
  };

  TShip& Track(TShip& Ship) {
    Tracked.push_back({Space_Object_List().Get_Handle(Ship.Id), Ship.Get_Owner(), Ship.Get_Structure()});
    return Ship;
  }
  TShip& Arriving(uint16_t Design, uint8_t Owner, uint8_t From_Sector) {
    TShip& Ship = Track(TCombat_Fixture_Game::Build(Design, Owner, Combat_System, From_Sector));
    Ship.Get_Orders()->Add_Order(Order_Move_To, Combat_System, Combat_Sector, 0, 0, "");
    return Ship;
  }
  static const TLog_Entry* Combat_Entry(uint8_t Empire) {
    const TEmpire_Log_Entry_List& Log = *Empires()[Empire]->Log;
    for (int32_t I = 1; I <= Log.Get_Count(); ++I)
      if (Log.Get_Entry(I)->Get_Combat_Report()) return Log.Get_Entry(I);
    return nullptr;
  }

  TCombat_Fixture_Game Game{3};
  std::vector<TTracked> Tracked;
};

TEST_F(Sector_Combat_Turn, MovementFightsTheCombatAndWritesItsResultsBack) {
  Empires()[2]->Set_Computer_Controlled(true);
  Empires()[3]->Set_Computer_Controlled(true);
  // Empire 1 holds the sector with two frigates, a carrier and a colony.
  Track(TCombat_Fixture_Game::Build(Game.Designs[1].Lancer, 1));
  Track(TCombat_Fixture_Game::Build(Game.Designs[1].Lancer, 1));
  TShip& Carrier = Track(Game.Carrier(1, 6, 0));
  TCombat_Fixture_Game::Colony(1, 300, "Haven");
  // Empires 2 and 3 come in from the west and the east.
  Arriving(Game.Designs[2].Lancer, 2, Combat_Sector - 1);
  Arriving(Game.Designs[2].Lancer, 2, Combat_Sector - 1);
  Arriving(Game.Designs[2].Archer, 2, Combat_Sector - 1);
  Arriving(Game.Designs[3].Lancer, 3, Combat_Sector + 1);
  Arriving(Game.Designs[3].Archer, 3, Combat_Sector + 1);
  const TSpace_Object_Handle Carrier_Handle = Space_Object_List().Get_Handle(Carrier.Id);

  double Progress = 0.0;
  Run_Movement_Phases(Progress, 1.0);

  // Losses and damage reached the ships; the victors learnt from it.
  int32_t Lost = 0, Damaged = 0;
  double Experience = 0.0;
  for (const TTracked& T : Tracked) {
    if (!TCombat_Fixture_Game::Alive(T.Handle)) {
      ++Lost;
      continue;
    }
    const TSpace_Object& Ship = *Space_Object_List().Get_Object(T.Handle);
    if (Ship.Get_Structure() < T.Structure) ++Damaged;
    Experience += Ship.Get_Experience();
  }
  EXPECT_GE(Lost, 1);
  EXPECT_GE(Damaged, 1);
  EXPECT_GT(Experience, 0.0);

  // Every empire that fought has its "Combat in" entry with the report.
  for (uint8_t Empire : {1, 2, 3}) {
    const TLog_Entry* Entry = Combat_Entry(Empire);
    ASSERT_NE(Entry, nullptr) << Empire;
    EXPECT_EQ(Entry->Title, "Combat in Veyra");
    EXPECT_EQ(Entry->Sector, Combat_Sector);
    EXPECT_TRUE(Entry->Get_Combat_Report()->Get_Took_Part(Empire));
    EXPECT_GE(Entry->Get_Combat_Report()->Combat_Number, 1);
    // ... and the battle (won, lost or a stalemate) moves its people.
    const TEmpire_Happiness& Mood = *Empires()[Empire]->Happiness;
    int32_t Battles = 0;
    for (int32_t I = 1; I <= Mood.Get_Event_Count(); ++I)
      if (Mood.Event_Kinds.Get(I) >= 20 && Mood.Event_Kinds.Get(I) <= 22 && Mood.Event_Sectors.Get(I) == Combat_Sector)
        ++Battles;
    EXPECT_GE(Battles, 1) << int{Empire};
    if (Empire == 1) {
      EXPECT_EQ(Battles, Game_Options().Combat_Count);  // the holder fought every time
    }
  }
  // Damaged survivors meet again whenever something moves there: one
  // record per combat fought.
  const int32_t Fought = Game_Options().Combat_Count;
  EXPECT_GE(Fought, 1);

  // The replay log of the turn holds the combat: its pieces, shots, seeker
  // impacts, losses and the fighters the carrier launched.
  TCombat_Log Log;
  Log.Open_For_Reading(Game.Turn_Replay_File());
  TCombat_Record Record;
  std::map<uint8_t, int32_t> Records;
  int32_t Hits = 0, Fighters_Launched = 0, Last_Turn = 0;
  while (Log.Read_Record(Record)) {
    ++Records[Record.Record_Type];
    if (Record.Record_Type == Combat_Record_Start) {
      EXPECT_EQ(Record.System, Combat_System);
      EXPECT_EQ(Record.Sector, Combat_Sector);
    }
    if (Record.Record_Type == Combat_Record_Fire && Record.Hit) ++Hits;
    if (Record.Record_Type == Combat_Record_Add_Piece && Record.Piece_Kind == Piece_Fighters) ++Fighters_Launched;
    if (Record.Record_Type == Combat_Record_Turn) Last_Turn = Record.Combat_Turn;
  }
  EXPECT_EQ(Records[Combat_Record_Start], Fought);
  EXPECT_EQ(Records[Combat_Record_End], Fought);
  EXPECT_GE(Records[Combat_Record_Fire], 1);
  EXPECT_GE(Hits, 1);
  EXPECT_GE(Records[Combat_Record_Impact], 1);  // the archers' missiles flew and struck
  EXPECT_GE(Records[Combat_Record_Remove_Piece], Lost);
  EXPECT_GE(Fighters_Launched, 1);
  EXPECT_LE(Last_Turn, 12);  // the limit of 12 fights at most 11 turns

  // The fighters that survived are back in the hold; none stays in space.
  // The carrier sends them out five at a time, so more than one aboard
  // means the launched ones came back.
  EXPECT_EQ(Space_Object_List().Count_Units_At(1, Combat_System, Combat_Sector, Object_Type_Fighter_Group), 0);
  ASSERT_TRUE(TCombat_Fixture_Game::Alive(Carrier_Handle));
  const TUnit_List* Hold = Carrier.Get_Cargo()->Get_Units();
  ASSERT_NE(Hold, nullptr);
  EXPECT_GT(Hold->Get_Quantity_Of_Kind(3), 1);
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

// A boarding party takes an immobile depot over; after the combat the ship
// belongs to the boarder's empire and the log recorded the change of owner.
TEST_F(Sector_Combat_Turn, BoardingCapturesAShipForTheBoardersEmpire) {
  Game_Settings->Number_Of_Space_Combat_Turns = 30;
  Empires()[2]->Set_Computer_Controlled(true);
  const uint16_t Depot = TCombat_Fixture_Game::Design(
      1, "Depot", Frigate_Hull, {Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cargo_Bay}, Design_Type_Ship);
  TShip& Target = Track(TCombat_Fixture_Game::Build(Depot, 1));
  TShip& Boarder = Arriving(Game.Designs[2].Corsair, 2, Combat_Sector - 1);
  const int32_t Boarder_Structure = Boarder.Get_Structure();

  double Progress = 0.0;
  Run_Movement_Phases(Progress, 1.0);

  ASSERT_TRUE(TCombat_Fixture_Game::Alive(Tracked[0].Handle));
  EXPECT_EQ(Target.Get_Owner(), 2);
  EXPECT_EQ(Target.Get_Fleet_Id(), 0);
  EXPECT_LT(Boarder.Get_Structure(), Boarder_Structure);  // the boarding parties went across
  EXPECT_EQ(Boarder.Get_Owner(), 2);
  TCombat_Log Log;
  Log.Open_For_Reading(Game.Turn_Replay_File());
  TCombat_Record Record;
  int32_t Owner_Changes = 0;
  while (Log.Read_Record(Record))
    if (Record.Record_Type == Combat_Record_Owner_Change) {
      ++Owner_Changes;
      EXPECT_EQ(Record.Owner, 2);
    }
  EXPECT_EQ(Owner_Changes, 1);
  ASSERT_NE(Combat_Entry(1), nullptr);
  ASSERT_NE(Combat_Entry(2), nullptr);
}

}  // namespace
