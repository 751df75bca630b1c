/*
 * Checks random events from the text records that define them to their effects, messages and saved
 * form. A test loads event types, puts ships or planets into a small two-empire world and then
 * either queues pending events, runs a turn or calls one step directly; results are read from the
 * ships and the empires' logs. An event takes effect at once or waits in a slot until the game
 * date reaches its completion date. Event types, pending slots, options and the date are global,
 * and the fixture clears the types and slots around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/RulesWorldFolder.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "turns/EffectExecutor.h"
#include "turns/EventsWorld.h"
#include "turns/RandomEvents.h"
#include "turns/TestMovementLog.h"

using events_test::TEvents_World;
using events_test::TShip_Probe;

namespace {

using Lines = std::vector<std::string>;

// One record of Events.txt.
Lines Event_Record(const std::string& Type, const std::string& Severity, int32_t Delay, int32_t Messages = 1,
                   int32_t Start_Messages = 0, const std::string& Message_To = "Owner") {
  Lines Record = {"Type := " + Type, "Severity := " + Severity, "Effect Amount := 15", "Message To := " + Message_To,
                  "Num Messages := " + std::to_string(Messages)};
  for (int32_t N = 1; N <= Messages; ++N) {
    Record.push_back("Message Title " + std::to_string(N) + " := Title " + std::to_string(N));
    Record.push_back("Message " + std::to_string(N) + " := The [%VehicleName] took [%ActualAmount] at [%SystemName].");
  }
  Record.push_back("Picture := Blast");
  Record.push_back("Time Till Completion := " + std::to_string(Delay));
  Record.push_back("Num Start Messages := " + std::to_string(Start_Messages));
  for (int32_t N = 1; N <= Start_Messages; ++N) {
    Record.push_back("Start Message Title " + std::to_string(N) + " := Warning");
    Record.push_back("Start Message " + std::to_string(N) + " := Trouble brews for the [%VehicleName].");
  }
  return Record;
}

class RandomEventsTest : public ::testing::Test {
protected:
  // World is a member and so is built before this body dereferences Game_Settings. Chances of 100
  // make the draw certain at the three frequencies that use them, so a test need not repeat turns
  // in the hope of an event.
  RandomEventsTest() {
    Reset_External_Events();
    Clear_Event_Types();
    Game_Date = 24100;
    Game_Settings->Event_Percent_Chance_Low = 100;
    Game_Settings->Event_Percent_Chance_Medium = 100;
    Game_Settings->Event_Percent_Chance_High = 100;
  }
  // This body runs before World is destroyed, so events are cleared while the world still exists.
  // The scramble state is reset too, as a test may have left a read unfinished.
  ~RandomEventsTest() override {
    Reset_Scramble_State();
    Clear_Event_Types();
    Reset_External_Events();
  }

  // Loads the records (separated by blank lines); gives the error lines.
  static Lines Load(const std::vector<Lines>& Records) {
    // Joins the records with one blank line between them and none at the start. An empty result
    // from Load means that no errors were found. Tests load several times and look at record 1
    // each time, so a load has to replace the earlier table.
    Lines All;
    for (const Lines& Record : Records) {
      if (!All.empty()) All.push_back("");
      All.insert(All.end(), Record.begin(), Record.end());
    }
    TEvent_Occurences_File_Loader Loader("events.txt");
    Loader.Load_From_Text(Rules_World_Text(All));
    return Loader.Get_Errors();
  }

  static TExternal_Events_Execution& Events() { return External_Events(); }

  // A whole stream: scramble header, what Body writes, end.
  static std::vector<uint8_t> Stream_Of(const std::function<void(TStream_Writer&)>& Body) {
    // Starts from a clean scramble state, so a stream does not depend on one written or broken off
    // before it. The header must come before the body and the end mark after it, and Read_Stream
    // follows the same order.
    Reset_Scramble_State();
    TStream_Writer Writer;
    Write_Scramble_Header(Writer);
    Body(Writer);
    End_Scramble_Write(Writer);
    return Writer.Bytes();
  }
  // The pending events read from a stream made by Stream_Of.
  static bool Read_Stream(const std::vector<uint8_t>& Bytes) {
    TStream_Reader Reader(Bytes.data(), Bytes.size());
    Read_Scramble_Header(Reader);
    // If this throws, End_Scramble_Read is not reached; the reset at the start of Stream_Of and in
    // the destructor clears what is left over.
    const bool Read = Events().Read_From_Stream(Reader);
    End_Scramble_Read(Reader);
    return Read;
  }

  static int32_t Structure(uint16_t Ship) { return TEvents_World::Ship(Ship).Structure; }

  TEvents_World World;
};

}  // namespace

TEST_F(RandomEventsTest, RecordsReadEveryField) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "High", 3, 2, 1, "System")}), Lines{});
  ASSERT_EQ(Event_Type_Count(), 1);
  const TEvent_Occurence& Event = Event_Occurences[1];
  EXPECT_EQ(Event.Number, 1);
  // Names in the record become numbers: "Ship - Damage" is 1, "High" is 3 and "System" is 3 among
  // the recipients.
  EXPECT_EQ(Event.Effect_Type, 1);
  EXPECT_EQ(Event.Severity, 3);
  EXPECT_EQ(Event.Effect_Amount, 15);
  EXPECT_EQ(Event.Message_To, 3);
  EXPECT_EQ(Event.Message_Titles, (Lines{"Title 1", "Title 2"}));
  ASSERT_EQ(Event.Messages.size(), 2u);
  EXPECT_EQ(Event.Picture, "Blast");
  EXPECT_EQ(Event.Time_Till_Completion, 3);
  EXPECT_EQ(Event.Start_Message_Titles, Lines{"Warning"});
  EXPECT_EQ(Event.Start_Messages, Lines{"Trouble brews for the [%VehicleName]."});
  EXPECT_EQ(Event_Severity_Name(4), "Catastrophic");
  // Past the last name the result is an empty string, so a bad number does not read outside the
  // table.
  EXPECT_EQ(Event_Severity_Name(5), "");
  EXPECT_EQ(Message_To_Name(0), "None");
  EXPECT_EQ(Message_To_Name(4), "All");
}

TEST_F(RandomEventsTest, BadNamesAndCountsGiveAnErrorLineEach) {
  struct TCase {
    Lines Record;
    std::string Error;
  };
  // Made with 0 messages, so the count is the only thing wrong with the record and just one error
  // line results.
  Lines Too_Many = Event_Record("Ship - Damage", "Low", 0, 0);
  Too_Many[4] = "Num Messages := 101";
  Lines Negative = Event_Record("Ship - Damage", "Low", 0);
  // A record without start messages ends with their count, so the last line is the one to replace.
  Negative.back() = "Num Start Messages := -1";
  const TCase Cases[] = {
      {Event_Record("Ship - Explode", "Low", 0), "Unknown value \"Ship - Explode\" for Type in record \"1\"."},
      {Event_Record("Ship - Damage", "Dire", 0), "Unknown value \"Dire\" for Severity in record \"1\"."},
      {Event_Record("Ship - Damage", "Low", 0, 1, 0, "Everyone"),
       "Unknown value \"Everyone\" for Message To in record \"1\"."},
      {Too_Many, "Unknown value \"101\" for Num Messages in record \"1\"."},
      {Negative, "Unknown value \"-1\" for Num Start Messages in record \"1\"."},
  };
  for (const TCase& Case : Cases) {
    // Comparing with a list of one line also proves that a bad value does not set off further
    // errors.
    EXPECT_EQ(Load({Case.Record}), Lines{Case.Error});
    // A bad count sizes nothing.
    EXPECT_LE(Event_Occurences[1].Messages.size(), 1u);
  }
  // A message the count promises must be there.
  Lines Missing = Event_Record("Ship - Damage", "Low", 0, 2);
  Missing.erase(Missing.begin() + 8);  // "Message 2"
  EXPECT_EQ(Load({Missing}), Lines{"Could not find field \"Message 2\" in record 1."});
}

TEST_F(RandomEventsTest, PendingEventsRoundTripThroughTheStream) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "Low", 3)}), Lines{});
  // The arguments are type, date, owner, target, sector and system, as the fields read back below
  // show: 78 is the target, 41 the sector and the last 2 the system. Owner and system differ
  // within each event, so swapping them would be noticed.
  ASSERT_TRUE(Events().Add_Pending_Event(1, 24103, 2, 77, 40, 1));
  ASSERT_TRUE(Events().Add_Pending_Event(1, 24105, 1, 78, 41, 2));
  const std::vector<uint8_t> Bytes = Stream_Of([](TStream_Writer& Writer) { Events().Write_To_Stream(Writer); });

  // Empties the slots first, so what is found afterwards can only come from the stream.
  Reset_External_Events();
  EXPECT_TRUE(Read_Stream(Bytes));
  ASSERT_EQ(Events().Get_Slot_Count(), 2);
  const TPending_Event& Second = Events().Get_Slot(2);
  EXPECT_EQ(Second.Event_Type, 1);
  EXPECT_EQ(Second.Completion_Date, 24105);
  EXPECT_EQ(Second.System, 2);
  EXPECT_EQ(Second.Sector, 41);
  EXPECT_EQ(Second.Target_Id, 78);
  EXPECT_EQ(Second.Target_Owner, 1);

  // More slots than can ever be pending, or a short stream: refused, and
  // the slots stay.
  EXPECT_THROW(Read_Stream(Stream_Of([](TStream_Writer& Writer) { Write_Byte(Writer, 6); })), EReadError);
  // Claims one slot and then ends after a single word of it, so the read runs out of data midway.
  const std::vector<uint8_t> Short = Stream_Of([](TStream_Writer& Writer) {
    Write_Byte(Writer, 1);
    Write_Word(Writer, 1);
  });
  EXPECT_THROW(Read_Stream(Short), EReadError);
  // The two slots are those of the earlier good read. A refused stream must leave them alone, so
  // the new slots may only take over once reading has succeeded.
  EXPECT_EQ(Events().Get_Slot_Count(), 2);
}

TEST_F(RandomEventsTest, SixthPendingEventIsDroppedWithoutAStartMessage) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "Low", 3, 1, 1)}), Lines{});
  const uint16_t Ship = World.Add_Ship(1, 1, 10, "Wanderer");
  // Each accepted event sends its start message at once, so five events give five log entries.
  for (int32_t N = 1; N <= Max_Pending_Events; ++N) ASSERT_TRUE(Events().Add_Pending_Event(1, 24103, 1, Ship, 10, 1));
  EXPECT_EQ(TEvents_World::Log_Of(1).size(), 5u);
  EXPECT_EQ(TEvents_World::Log_Of(1)[0], "Warning|Trouble brews for the Wanderer.");
  // The refusal comes before the message is sent: an empire must not be warned of an event that
  // will not happen.
  EXPECT_FALSE(Events().Add_Pending_Event(1, 24103, 1, Ship, 10, 1));
  EXPECT_EQ(TEvents_World::Log_Of(1).size(), 5u);
  EXPECT_EQ(Events().Get_Slot_Count(), 5);

  // Completed slots are freed and reused; the slot count never shrinks.
  Game_Date = 24103;
  Events().Complete_Pending_Events();
  EXPECT_EQ(Events().Count_Busy_Slots(), 0);
  // The first free slot is taken, so the new event lands in slot 1 and the count of slots stays at
  // 5.
  EXPECT_TRUE(Events().Add_Pending_Event(1, 24110, 1, Ship, 10, 1));
  EXPECT_EQ(Events().Get_Slot_Count(), 5);
  EXPECT_EQ(Events().Get_Slot(1).Completion_Date, 24110);
}

TEST_F(RandomEventsTest, CompletionActsOnlyOnTargetsStillInPlay) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "Low", 3)}), Lines{});
  const uint16_t Doomed = World.Add_Ship(1, 1, 10, "Doomed");
  const uint16_t Lucky = World.Add_Ship(2, 2, 20, "Lucky");
  Events().Add_Pending_Event(1, 24103, 1, Doomed, 10, 1);
  Events().Add_Pending_Event(1, 24103, 2, Lucky, 20, 2);
  // Stored for empire 1, which does not own the ship: the effect fails.
  Events().Add_Pending_Event(1, 24104, 1, Lucky, 20, 2);
  // The ship is removed after its event was queued, so the target id stored in the slot no longer
  // leads to a ship.
  Space_Object_List().Remove_Object(Doomed);

  Game_Date = 24103;
  Events().Complete_Pending_Events();
  // 100 - 15 = 85: the Effect Amount of the record, taken once.
  EXPECT_EQ(Structure(Lucky), 85);
  EXPECT_EQ(TEvents_World::Log_Of(2), Lines{"Title 1|The Lucky took 15 at Beta."});
  EXPECT_EQ(TEvents_World::Log_Of(1), Lines{}) << "the destroyed ship's event does nothing";
  EXPECT_EQ(Events().Count_Busy_Slots(), 1) << "both due slots are freed, the later one waits";

  // The completion message goes out whether or not the effect worked.
  Game_Date = 24104;
  Events().Complete_Pending_Events();
  EXPECT_EQ(Structure(Lucky), 85);
  // The failed effect leaves the amount token empty, which gives the two spaces after "took". The
  // structure stays at 85.
  EXPECT_EQ(TEvents_World::Log_Of(1), Lines{"Title 1|The Lucky took  at Beta."});
  EXPECT_EQ(Events().Count_Busy_Slots(), 0);
}

TEST_F(RandomEventsTest, SavedEventOfATypeNoLongerInTheTableIsFreedQuietly) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "Low", 3, 0)}), Lines{});
  const uint16_t Ship = World.Add_Ship(1, 1, 10);
  Events().Add_Pending_Event(1, 24103, 1, Ship, 10, 1);  // a type without messages
  // The table holds one type and 9 lies beyond it. Adding does not look the type up, so completion
  // has to cope with it, as it may also come from a saved game.
  Events().Add_Pending_Event(9, 24103, 1, Ship, 10, 1);  // a type past the table
  Game_Date = 24103;
  Events().Complete_Pending_Events();
  EXPECT_EQ(Structure(Ship), 85) << "only the known type acts";
  EXPECT_EQ(TEvents_World::Log_Of(1), Lines{});
  EXPECT_EQ(Events().Count_Busy_Slots(), 0);
}

TEST_F(RandomEventsTest, NoNewEventWhenSwitchedOffOrTooEarlyButPendingOnesComplete) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "Low", 0), Event_Record("Ship - Damage", "Low", 2)}), Lines{});
  const uint16_t Ship = World.Add_Ship(1, 1, 10, "Wanderer");
  struct TCase {
    uint8_t Frequency;
    int32_t Date;
  };
  // Frequency 1 switches events off. The second case uses the highest frequency but a date one
  // step before 24020, so only the date can hold events back.
  for (const TCase& Case : {TCase{1, 24100}, TCase{4, 24019}}) {
    Reset_External_Events();
    TEvents_World::Ship(Ship).Structure = 100;
    Game_Options().Event_Frequency = Case.Frequency;
    Game_Date = Case.Date;
    // Type 2 has a delay of 2, but the date is given directly and is already due, so this turn
    // completes it.
    Events().Add_Pending_Event(2, Case.Date, 1, Ship, 10, 1);
    Events().Run_Turn();
    // One hit gives 85. A newly drawn immediate event on the only ship would take another 15 and
    // give 70.
    EXPECT_EQ(Structure(Ship), 85) << "only the pending event, frequency " << int{Case.Frequency};
    EXPECT_EQ(Events().Count_Busy_Slots(), 0);
  }
  // From 24020 with a sure chance an event happens: at once or announced.
  Game_Options().Event_Frequency = 2;
  Game_Date = 24020;
  TEvents_World::Ship(Ship).Structure = 100;
  Events().Run_Turn();
  // Type 1 has no delay and damages the ship now; type 2 waits and fills a slot. Whichever is
  // drawn, exactly one of the two terms is 1.
  EXPECT_EQ((Structure(Ship) == 85 ? 1 : 0) + Events().Count_Busy_Slots(), 1);
}

TEST_F(RandomEventsTest, ImmediateEventTellsTheOwnerWithTokensFilled) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "Low", 0)}), Lines{});
  const uint16_t Ship = World.Add_Ship(2, 2, 30, "Wanderer");
  Game_Options().Event_Frequency = 3;
  // The ship is the only object added, so the random choice of a target can only fall on it and
  // the log text is known in advance.
  Events().Run_Turn();
  EXPECT_EQ(Structure(Ship), 85);
  ASSERT_EQ(TEvents_World::Log_Of(2), Lines{"Title 1|The Wanderer took 15 at Beta."});
  const TLog_Entry& Entry = *Empires()[2]->Log->Get_Entry(1);
  EXPECT_EQ(Entry.System, 2);
  EXPECT_EQ(Entry.Sector, 30);
  EXPECT_EQ(Entry.Subject_Id, 1);
  EXPECT_EQ(Entry.Category, 22);
  EXPECT_EQ(Entry.Group, Log_Group_Events);
  EXPECT_EQ(Entry.Effect_Kind, 1);

  // A failed effect sends nothing: the probe has no movement to lose.
  ASSERT_EQ(Load({Event_Record("Ship - Lose Movement", "Low", 0)}), Lines{});
  Events().Run_Turn();
  // The one entry is the message of the first event; the second turn must add nothing.
  EXPECT_EQ(TEvents_World::Log_Of(2).size(), 1u);
}

TEST_F(RandomEventsTest, EffectsOnTheWholeEmpireAreNeverDrawn) {
  ASSERT_EQ(Load({Event_Record("Points - Change", "Low", 0), Event_Record("Ship - Damage", "High", 0)}), Lines{});
  const uint16_t Ship = World.Add_Ship(1, 1, 10);
  const int32_t Points = Empires()[1]->Stored_Amounts[4];
  Game_Options().Event_Frequency = 4;
  // The points event is of low severity and passes this limit, so in the first 20 turns only its
  // kind of effect can keep it from being drawn.
  Game_Options().Max_Event_Severity = 2;  // the ship event is too severe
  for (int32_t Turn = 0; Turn < 20; ++Turn) Events().Run_Turn();
  EXPECT_EQ(Structure(Ship), 100);
  EXPECT_EQ(TEvents_World::Log_Of(1), Lines{});
  Game_Options().Max_Event_Severity = 3;
  // At most five hits of 15 take 75 of the ship's 100, so it is still there when its structure is
  // read. The number of hits is left open, hence the check for less than 100.
  for (int32_t Turn = 0; Turn < 5; ++Turn) Events().Run_Turn();
  EXPECT_LT(Structure(Ship), 100);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[4], Points);
}

TEST_F(RandomEventsTest, SevereEventsSpareHomePlanets) {
  Empires()[1]->Home_System = 1;
  Empires()[1]->Home_Sector = 60;
  auto Home = TColony_World::Make_Planet(Rock_Oxygen, 0, 0, "Home");
  Home->Set_Location(1, 60);
  const uint16_t Home_Id = Space_Object_List().Add_Object(*Home, true);
  auto Away = TColony_World::Make_Planet(Rock_Oxygen, 0, 0, "Away");
  Away->Set_Location(1, 61);
  const uint16_t Away_Id = Space_Object_List().Add_Object(*Away, true);
  System_List().Update_All_Systems();
  // The first argument is the severity: 3 and 4 are refused for the home planet and 2 is let
  // through. The home is known by the empire's stored system and sector, so a like planet one
  // sector further on is fair game.
  EXPECT_FALSE(Events().Check_Event_Target(3, 3, Home_Id));
  EXPECT_FALSE(Events().Check_Event_Target(4, 3, Home_Id));
  EXPECT_TRUE(Events().Check_Event_Target(2, 3, Home_Id));
  EXPECT_TRUE(Events().Check_Event_Target(3, 3, Away_Id));
}

TEST_F(RandomEventsTest, SystemAbilityTurnsEventsAway) {
  TShip_Probe Star;
  Star.Type = Object_Type_Star;
  Star.Ship = false;
  Star.Takes_Orders = false;
  Star.Set_Location(1, 84);
  const uint16_t Star_Id = Space_Object_List().Add_Object(Star, true);
  System_List().Get_System(1)->Inherent_Abilities.Add_Ability(81, "Change Bad Event Chance - System", 101, 0);
  // Repeated because the check may involve a random draw: one refusal could be luck, twenty in a
  // row show that the value 101 turns the event away.
  for (int32_t Try = 0; Try < 20; ++Try) EXPECT_FALSE(Events().Check_Event_Target(1, 8, Star_Id));
  // 100 means no change.
  System_List().Get_System(1)->Inherent_Abilities.Clear();
  // The old ability is cleared first; left in place, it would still turn events away beside the
  // new one.
  System_List().Get_System(1)->Inherent_Abilities.Add_Ability(81, "Change Bad Event Chance - System", 100, 0);
  for (int32_t Try = 0; Try < 20; ++Try) EXPECT_TRUE(Events().Check_Event_Target(1, 8, Star_Id));
}

TEST_F(RandomEventsTest, NotifyTellsTheRecipientsTheEventNames) {
  ASSERT_EQ(Load({Event_Record("Ship - Damage", "Low", 0)}), Lines{});
  // Puts a ship of empire 2 into the system of the event, so that being present there is not by
  // itself enough to be told.
  events_test::TEvents_World::Ship(World.Add_Ship(2, 1, 5)).Takes_Orders = true;
  struct TCase {
    uint8_t Recipients;
    size_t Told_1;
    size_t Told_2;
  };
  // Empire 2's probe has no detection, so "Sector" and "System" tell nobody here.
  const TCase Cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 1}};
  for (const TCase& Case : Cases) {
    // Logs keep their entries between rounds, so both are emptied to count only the messages of
    // the current case.
    Empires()[1]->Log->Clear();
    Empires()[2]->Log->Clear();
    Events().Notify_Event(Case.Recipients, 1, 1, 1, "T", "M", 5, 1);
    EXPECT_EQ(TEvents_World::Log_Of(1).size(), Case.Told_1) << int{Case.Recipients};
    EXPECT_EQ(TEvents_World::Log_Of(2).size(), Case.Told_2) << int{Case.Recipients};
  }
}

TEST_F(RandomEventsTest, DestructiveCentreDamagesShipsThereEveryTurn) {
  System_List().Get_System(1)->Inherent_Abilities.Add_Ability(110, "System - Destructive Center", 10, 0);
  const uint16_t Centre = World.Add_Ship(1, 1, 84, "Moth");
  const uint16_t Edge = World.Add_Ship(1, 1, 83, "Edge");
  const uint16_t Elsewhere = World.Add_Ship(1, 2, 84, "Far");
  // With 10 damage a turn, 25 goes to 15, then 5, and the third turn destroys the ship.
  TEvents_World::Ship(Centre).Structure = 25;
  // Sector 84 is row 6, column 6, the middle of a 13 by 13 system. The ship at 83 shows that the
  // next sector is spared, and the one in system 2 that the ability stays within its own system.
  Events().Damage_Ships_By_Natural_Events();
  EXPECT_EQ(TEvents_World::Ship(Centre).Structure, 15);
  EXPECT_EQ(TEvents_World::Ship(Edge).Structure, 100);
  EXPECT_EQ(TEvents_World::Ship(Elsewhere).Structure, 100);
  EXPECT_EQ(TEvents_World::Log_Of(1), Lines{}) << "a damaged ship is not reported";
  Events().Damage_Ships_By_Natural_Events();
  Events().Damage_Ships_By_Natural_Events();
  EXPECT_EQ(TEvents_World::Log_Of(1),
            Lines{"Ship Destroyed|Ship Minister: The Moth has been destroyed by natural events in the Alpha system, "
                  "sire."});
  EXPECT_EQ(Empires()[1]->Log->Get_Entry(1)->Sector, 84);
  EXPECT_EQ(Empires()[1]->Log->Get_Entry(1)->Subject_Id, 12);
}

TEST_F(RandomEventsTest, DriftMovesOrderTakersAndLogsTheirMoves) {
  System_List().Get_System(1)->Inherent_Abilities.Add_Ability(108, "System - Movement Towards Center", 2, 0);
  // Created before any ship moves, so it can collect whatever the drift records.
  TTest_Movement_Log Movement_Log;
  const uint16_t Ship = World.Add_Ship(1, 1, 80);
  const uint16_t Still = World.Add_Ship(1, 1, 70);
  // An object that takes no orders must stay where it is, although it lies in the same system as
  // the ability.
  TEvents_World::Ship(Still).Takes_Orders = false;
  Events().Damage_Ships_By_Natural_Events();
  // Sector 80 is row 6, column 2. Two steps towards column 6 lead to 82, and the next call goes on
  // to 84, the centre.
  EXPECT_EQ(Space_Object_List().Get_Object(Ship)->Sector, 82);
  EXPECT_EQ(Space_Object_List().Get_Object(Still)->Sector, 70);
  Game_Options().Simultaneous_Movement = true;  // before, moves are not logged
  Events().Damage_Ships_By_Natural_Events();
  EXPECT_EQ(Space_Object_List().Get_Object(Ship)->Sector, 84);
  const auto Records = Movement_Log.Records();
  ASSERT_EQ(Records.size(), 2u);
  for (size_t I = 0; I < 2; ++I) {
    EXPECT_EQ(Records[I].Record_Type, Phase_Log_Move);
    EXPECT_EQ(Records[I].Object_Id, Ship);
    EXPECT_EQ(Records[I].System, 1);
    // Each step is logged on its own, so the second move gives 83 and then 84. A single record for
    // the whole move would give only 84.
    EXPECT_EQ(Records[I].Sector, 83 + I);
  }
}

// Many turns of the shipped events over a small galaxy: every message that
// reaches a log has its tokens filled, and no slot outlives its date.
TEST_F(RandomEventsTest, ShippedEventsFillEveryTokenTheyUse) {
  TShipped_Program_Folder Shipped;
  ASSERT_TRUE(Load_Event_Types());
  Game_Settings->Event_Percent_Chance_High = 100;
  Game_Options().Event_Frequency = 4;
  Game_Options().Max_Event_Severity = 4;
  // Each empire gets a ship and a colony, and a star and a warp point follow, so that events of
  // different kinds find a target.
  for (uint8_t Owner : {1, 2}) {
    World.Add_Ship(Owner, Owner, 30, "Ship " + std::to_string(Owner));
    World.Add_Colony(Owner, 40, 35, 500, 0, Owner, "Colony " + std::to_string(Owner));
  }
  for (uint8_t Type : {Object_Type_Star, Object_Type_Warp_Point}) {
    TShip_Probe Stellar;
    Stellar.Type = Type;
    Stellar.Ship = false;
    Stellar.Takes_Orders = false;
    Stellar.Name = Type == Object_Type_Star ? "Sun" : "Gate";
    Stellar.Set_Location(1, Type == Object_Type_Star ? 84 : 12);
    Space_Object_List().Add_Object(Stellar, true);
  }
  System_List().Update_All_Systems();

  int32_t Entries = 0;
  for (int32_t Turn = 0; Turn < 300; ++Turn) {
    ++Game_Date;
    Events().Run_Turn();
    for (int32_t Slot = 1; Slot <= Events().Get_Slot_Count(); ++Slot)
      if (Events().Get_Slot(Slot).Event_Type != 0) {
        // An event due today is completed in the same turn and an immediate one takes no slot, so
        // whatever still waits must lie in the future.
        EXPECT_GT(Events().Get_Slot(Slot).Completion_Date, Game_Date);
      }
  }
  for (uint8_t P : {1, 2})
    for (const std::string& Line : TEvents_World::Log_Of(P)) {
      ++Entries;
      // Tokens start with "[%", so any that are left in a log line were not replaced.
      EXPECT_EQ(Line.find("[%"), std::string::npos) << Line;
    }
  // Without this, a run in which no message was ever sent would pass the token check with nothing
  // examined.
  EXPECT_GT(Entries, 0);
}
