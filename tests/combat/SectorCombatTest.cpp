/*
 * Fights whole space combats in one sector through Fight_Sector_Combat and checks what they leave
 * behind. The fixture puts two hostile frigates in the sector and points the replay folder to a
 * temporary one. Interface hooks take the place of the combat windows: they note their call and
 * run the automatic combat themselves. The results are then read from the empire logs, the message
 * report, the replay file and the ships. Options, paths, date and program folder are global, so
 * they are saved before a test and put back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatServices.h"
#include "combat/CombtLog.h"
#include "combat/SectorCombat.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "galaxy/Orders.h"
#include "galaxy/ShipWorld.h"
#include "platform/TempFolder.h"

using namespace ship_test;

namespace {

// Two real empires at war (2 a computer player) and frigates of both in
// sector 84 of system 1; no weapons (and no stratagems), so nobody is a
// target and every combat is a stalemate fought to the turn limit. Combats
// that fire are in SectorCombatTurnTest.cpp. Replays go to a folder of the
// test's own.
class Sector_Combat : public Ship_World {
protected:
  void SetUp() override {
    Ship_World::SetUp();
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Saved_Folder = Program_Folder;
    Saved_Date = Game_Date;
    // Moved, not copied: the global pointer is empty during the test, and TearDown hands the same
    // object back.
    Saved_Paths = std::move(Path_Settings);
    Program_Folder = Folder.Path();
    // The replay file is written into this folder; the test of the failing file replaces it with
    // something unusable.
    std::filesystem::create_directories(Folder.Path() + "history");
    Game_Options().Play_Style = 1;
    Game_Options().Turn_Based_Movement = true;
    Game_Options().Simultaneous_Movement = false;
    // A known starting number: a recorded combat becomes number 5, an unrecorded one leaves 4.
    Game_Options().Combat_Count = 4;
    Game_Settings->Number_Of_Space_Combat_Turns = 3;
    galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_War);
    // Empire 1 stays human, so tests choose between a mixed fight and one of two computers by
    // changing empire 1 alone.
    Empires()[2]->Computer_Controlled = true;
    System_List().Get_System(1)->Set_Name("Veyra");
    const uint16_t Frigate = Standard_Frigate();
    Mine = Build(Frigate, 1, 1, 84).Id;
    Theirs = Build(Frigate, 2, 1, 84).Id;
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    // A log still open would hold a file in the temporary folder, so it is closed before the paths
    // change and the folder goes.
    Free_Turn_Combat_Log();
    Game_Options().Assign(*Saved_Options);
    Program_Folder = Saved_Folder;
    Game_Date = Saved_Date;
    Path_Settings = std::move(Saved_Paths);
    Ship_World::TearDown();
  }

  static const TLog_Entry* Last_Entry(uint8_t Empire) {
    // Entries count from 1, so the count is also the index of the newest. An empty log gives null.
    const TEmpire_Log_Entry_List& Log = *Empires()[Empire]->Log;
    return Log.Get_Count() ? Log.Get_Entry(Log.Get_Count()) : nullptr;
  }
  std::string Replay_File() const { return Folder.Path() + "history/Current_Replay_Combat.cmb"; }

  TTemp_Folder Folder;
  uint16_t Mine = 0;
  uint16_t Theirs = 0;

private:
  std::unique_ptr<TGame_Options> Saved_Options;
  std::string Saved_Folder;
  int32_t Saved_Date = 0;
  std::unique_ptr<TPath_Settings> Saved_Paths;
};

TEST_F(Sector_Combat, DisplayFollowsPlayStyleMovementAndPlayers) {
  Game_Settings->Create_Combat_Replay = false;
  struct Case {
    const char* Name;
    uint8_t Play_Style;
    bool Turn_Based;
    bool Show_Strategic_Setting;
    uint8_t Current;
    bool Both_Computer;
    bool Choose_Tactical;
    std::vector<std::string> Expected;
  };
  // Expected lists the windows in the order they open. In hotseat play the offer comes first,
  // preceded by an announcement when the current player is a computer; without a human on either
  // side nothing opens. With simultaneous movement the setting alone decides.
  const Case Cases[] = {
      {"hotseat, human current", 1, true, false, 1, false, false, {"offer"}},
      {"hotseat, computer current", 1, true, false, 2, false, false, {"announce", "offer"}},
      {"hotseat, tactical chosen", 1, true, false, 1, false, true, {"offer", "tactical"}},
      {"hotseat, no human fights", 1, true, false, 1, true, false, {}},
      {"machines, human current", 2, true, false, 1, false, false, {"strategic all computer"}},
      {"machines, computer current", 2, true, false, 2, false, false, {}},
      {"simultaneous, shown", 1, false, true, 1, true, false, {"strategic all computer"}},
      {"simultaneous, not shown", 1, false, false, 1, false, false, {}},
  };
  for (const Case& C : Cases) {
    Game_Options().Play_Style = C.Play_Style;
    Game_Options().Turn_Based_Movement = C.Turn_Based;
    Game_Options().Simultaneous_Movement = !C.Turn_Based;
    Game_Settings->Simultaneous_Games_Show_Strategic_Combat = C.Show_Strategic_Setting;
    Current_Player = C.Current;
    Empires()[1]->Computer_Controlled = C.Both_Computer;
    std::vector<std::string> Calls;
    {
      TScoped_Interface_Hooks Scope;
      TInterface_Hooks& Display = Interface_Hooks();
      Display.Announce_Space_Combat = [&] { Calls.push_back("announce"); };
      Display.Offer_Combat_Type = [&] {
        Calls.push_back("offer");
        // The combat may be fought once only: if the tactical window was chosen, the fight is left
        // to that hook.
        if (!C.Choose_Tactical) Run_Auto_Combat();
        return C.Choose_Tactical ? TCombat_Window_Answer::Tactical_Chosen : TCombat_Window_Answer::Fought;
      };
      Display.Show_Tactical_Combat = [&] {
        Calls.push_back("tactical");
        Run_Auto_Combat();
        return TCombat_Window_Answer::Fought;
      };
      Display.Show_Strategic_Combat = [&] {
        // Shows how the list is marked when the window opens. In the case "machines, human
        // current" empire 1 is human, yet the list must count as all computer controlled.
        Calls.push_back(Current_Combat_List()->All_Computer_Controlled() ? "strategic all computer" : "strategic");
        Run_Auto_Combat();
        return TCombat_Window_Answer::Fought;
      };
      Fight_Sector_Combat(1, 84, nullptr);
    }
    EXPECT_EQ(Calls, C.Expected) << C.Name;
    EXPECT_EQ(Current_Combat_List(), nullptr) << C.Name;
    // Headless no window is filled: every case is fought automatically.
    TCombat_Message_Values Report;
    // The hooks of the case are gone by now, so this second fight runs without them and must still
    // fill the report.
    Fight_Sector_Combat(1, 84, &Report);
    EXPECT_TRUE(Report.Get_Took_Part(1) && Report.Get_Took_Part(2)) << C.Name;
    EXPECT_EQ(Current_Combat_List(), nullptr) << C.Name;
  }
}

TEST_F(Sector_Combat, UnrecordedCombatLogsEveryEmpireAndFillsTheReport) {
  Game_Settings->Create_Combat_Replay = false;
  TCombat_Message_Values Report;
  Fight_Sector_Combat(1, 84, &Report);
  EXPECT_EQ(Game_Options().Combat_Count, 4);  // nothing recorded, number unchanged
  EXPECT_FALSE(std::filesystem::exists(Replay_File()));
  EXPECT_TRUE(Report.Get_Took_Part(1));
  EXPECT_TRUE(Report.Get_Took_Part(2));
  for (uint8_t Empire : {1, 2}) {
    const TLog_Entry* Entry = Last_Entry(Empire);
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->Title, "Combat in Veyra");
    EXPECT_EQ(Entry->Text, "");
    EXPECT_EQ(Entry->Sector, 84);
    ASSERT_NE(Entry->Get_Combat_Report(), nullptr);
    // The report carries the unchanged number 4, as no replay was recorded.
    EXPECT_EQ(Entry->Get_Combat_Report()->Combat_Number, 4);
  }
}

TEST_F(Sector_Combat, ShipsDropSentryOrdersAndDesignsBecomeKnown) {
  Game_Settings->Create_Combat_Replay = false;
  Game_Date = 24017;
  // Two orders here and one for the other ship: with a single one the test could not tell removing
  // the first from clearing the list.
  Ship(Mine).Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "Sentry");
  Ship(Mine).Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "Sentry");
  Ship(Theirs).Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "Sentry");
  Fight_Sector_Combat(1, 84, nullptr);
  EXPECT_EQ(Ship(Mine).Get_Orders()->Count(), 1);  // only the leading one goes
  EXPECT_EQ(Ship(Theirs).Get_Orders()->Count(), 0);
  const TVehicle_Design* Frigate = Vehicle_Designs.Get_Design(Ship(Mine).Get_Design_Id());
  ASSERT_NE(Frigate, nullptr);
  // The date of the combat is stored as the day empire 2 came to know the design.
  EXPECT_EQ(Frigate->Get_Known_Since(2), 24017);
}

TEST_F(Sector_Combat, CloakedShipFightsInTheOpenAndCloaksAgain) {
  Game_Settings->Create_Combat_Replay = false;
  const uint16_t Hidden_Design =
      Design("Shade", Frigate_Hull, {Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cloak_Device});
  TShip& Hidden = Build(Hidden_Design, 1, 1, 84);
  Hidden.Cloak();
  ASSERT_TRUE(Hidden.Is_Cloaked());
  bool Seen_Open = false;
  TScoped_Interface_Hooks Scope;
  Interface_Hooks().Offer_Combat_Type = [&] {
    // Looked at from inside the combat, the only moment when the ship is in the open; before and
    // after it is cloaked.
    Seen_Open = !Hidden.Is_Cloaked();
    Run_Auto_Combat();
    return TCombat_Window_Answer::Fought;
  };
  Current_Player = 1;
  Fight_Sector_Combat(1, 84, nullptr);
  EXPECT_TRUE(Seen_Open);
  EXPECT_TRUE(Hidden.Is_Cloaked());
  // Cloaks go back only to ships that had them: the plain frigate must not come out cloaked.
  EXPECT_FALSE(Ship(Mine).Is_Cloaked());
}

TEST_F(Sector_Combat, FailedCombatStillRestoresCloaksAndFreesTheList) {
  Game_Settings->Create_Combat_Replay = false;
  const uint16_t Hidden_Design =
      Design("Shade", Frigate_Hull, {Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Cloak_Device});
  TShip& Hidden = Build(Hidden_Design, 1, 1, 84);
  Hidden.Cloak();
  TScoped_Interface_Hooks Scope;
  // The return type has to be spelled out, since a body that only throws would otherwise give a
  // lambda returning nothing, which does not fit the hook.
  Interface_Hooks().Offer_Combat_Type = []() -> TCombat_Window_Answer { throw Exception("window failed"); };
  Current_Player = 1;
  // The exception reaches the caller, but only after the cloak is restored and the combat list
  // freed.
  EXPECT_THROW(Fight_Sector_Combat(1, 84, nullptr), Exception);
  EXPECT_TRUE(Hidden.Is_Cloaked());
  EXPECT_EQ(Current_Combat_List(), nullptr);
}

TEST_F(Sector_Combat, RecordedTurnBasedCombatIsAppendedToTheReplayFile) {
  Game_Settings->Create_Combat_Replay = true;
  Fight_Sector_Combat(1, 84, nullptr);
  EXPECT_EQ(Game_Options().Combat_Count, 5);
  EXPECT_EQ(Turn_Combat_Log(), nullptr);  // closed after the combat
  EXPECT_EQ(Last_Entry(1)->Get_Combat_Report()->Combat_Number, 5);

  Fight_Sector_Combat(1, 84, nullptr);  // appended as the next combat
  EXPECT_EQ(Game_Options().Combat_Count, 6);

  TCombat_Log Log;
  Log.Open_For_Reading(Replay_File());
  TCombat_Record Record;
  std::vector<std::string> Kinds;
  while (Log.Read_Record(Record)) {
    if (Record.Record_Type == Combat_Record_Move_Piece) continue;  // where the ships went is not the point here
    // Each record becomes "type:combat", with place, turn or ship name added where the type has
    // one, so that whole combats compare as lists of text.
    std::string Text = std::to_string(Record.Record_Type) + ":" + std::to_string(Record.Combat_Number);
    if (Record.Record_Type == Combat_Record_Start)
      Text += " at " + std::to_string(Record.System) + "/" + std::to_string(Record.Sector);
    if (Record.Record_Type == Combat_Record_Turn) Text += " turn " + std::to_string(Record.Combat_Turn);
    if (Record.Record_Type == Combat_Record_Add_Piece) Text += " " + Record.Name;
    Kinds.push_back(Text);
  }
  const std::string A = Ship(Mine).Get_Name();
  const std::string B = Ship(Theirs).Get_Name();
  // The limit of 3 turns fights turns 1 and 2.
  const std::vector<std::string> One_Combat = {"1:5 at 1/84", "10:5 turn 0", "2:5 " + A, "2:5 " + B,
                                               "10:5 turn 1", "10:5 turn 2", "10:5 turn 3", "7:5"};
  // Checked first because the lines below take the first eight records and the ninth, which must
  // exist.
  ASSERT_EQ(Kinds.size(), 2 * One_Combat.size());
  EXPECT_EQ(std::vector<std::string>(Kinds.begin(), Kinds.begin() + 8), One_Combat);
  EXPECT_EQ(Kinds[8], "1:6 at 1/84");
}

TEST_F(Sector_Combat, ReplayFileThatCannotBeOpenedIsReportedAndTheCombatFoughtUnrecorded) {
  Game_Settings->Create_Combat_Replay = true;
  // With a plain file under the folder's name, neither the folder nor a replay inside it can be
  // created.
  std::filesystem::remove_all(Folder.Path() + "history");
  { std::ofstream Blocker(Folder.Path() + "history"); }  // a file where the folder should be
  TCombat_Message_Values Report;
  Fight_Sector_Combat(1, 84, &Report);
  // The number must not be used up by a recording that failed, so it stays 4 while the combat
  // itself is still fought and logged.
  EXPECT_EQ(Game_Options().Combat_Count, 4);
  EXPECT_EQ(Turn_Combat_Log(), nullptr);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Combat Log Error");
  EXPECT_TRUE(Report.Get_Took_Part(2));
  EXPECT_EQ(Last_Entry(2)->Title, "Combat in Veyra");
}

TEST_F(Sector_Combat, CombatServicesFightThroughTheDriver) {
  Game_Settings->Create_Combat_Replay = false;
  // Puts the services back to their defaults, so the call below has to reach the real combat; the
  // filled report proves that it did.
  Reset_Combat_Services();
  TCombat_Message_Values Report;
  Run_Sector_Combat(1, 84, &Report);
  EXPECT_TRUE(Report.Get_Took_Part(1));
  Run_Ground_Combat(nullptr);  // nothing to fight on no planet
}

}  // namespace
