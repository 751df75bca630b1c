#pragma once
// The fixture of the politics minister and bargaining tests: five systems in
// a chain over the shipped rules, three placed empires that all know each
// other with no treaty (1 and 2 computer players, 3 a human), scores alike,
// the default anger, politics, speech and settings scripts loaded for
// empire 1, and helpers that write what a turn leaves in a log.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ai/AIPoliticsScripts.h"
#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Ship.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"

namespace politics_test {

// A ship of the player's own design at the place, without orders. The test
// resets the design list.
inline uint16_t Park_Ship(uint8_t Player, uint8_t System, uint8_t Sector) {
  TShip Ship;
  Ship.Owner = Player;
  Ship.Status = Ship_Status_Normal;
  TVehicle_Design Design;
  Design.Set_Owner(Player);
  Ship.Design_Id = Vehicle_Designs.Append_Design(Design).Get_Id();
  Ship.Set_Location(System, Sector);
  return Space_Object_List().Add_Object(Ship);
}

class Politics_World : public setup_test::Setup_World {
protected:
  void SetUp() override {
    Setup_World::SetUp();
    Make_Systems(5);
    for (uint8_t S = 1; S < 5; ++S) Link(S, static_cast<uint8_t>(S + 1));
    Make_Empires(3);
    for (uint8_t P = 1; P <= 2; ++P) {
      Empire(P).Computer_Controlled = true;
      Empire(P).Ministers->Switch_All_On();
    }
    Place_Players();
    Game_Date = 24100;
    Current_Player = 0;
    for (uint8_t P = 1; P <= 3; ++P) {
      Empire(P).Log->Clear();
      TMinisters& M = *Empire(P).Ministers;
      for (uint8_t Q = 1; Q <= 3; ++Q) {
        M.Scores[Q] = 1000;
        M.Score_Ratios[Q] = 100;
        if (P != Q) Empire(P).Politics->Set_Treaty(Q, Treaty_None, false);
      }
    }
    Load_Scripts(1);
  }
  void TearDown() override {
    TMinisters::Free_Working_Lists();
    Clear_AI_Anger();
    Clear_AI_Politics();
    Clear_AI_Speech();
    Clear_AI_Settings();
    Setup_World::TearDown();
  }

  // The scripts the minister of Player reads, as its orders pass loads them.
  static void Load_Scripts(uint8_t Player) {
    const TMinisters& M = *Empire(Player).Ministers;
    ASSERT_TRUE(Load_AI_Anger(M.Get_Anger_File()));
    ASSERT_TRUE(Load_AI_Politics(M.Get_Politics_File()));
    ASSERT_TRUE(Load_AI_Speech(M.Get_Speech_File()));
    ASSERT_TRUE(Load_AI_Settings(M.Get_Settings_File()));
  }
  static TAI_Anger& Anger_Script() { return *AI_Anger(); }
  static TAI_Political_Decisions& Decisions() { return *AI_Political_Decisions(); }
  static TAI_Script& Speech() { return *AI_Script(); }
  static TMinisters& Ministers(uint8_t P) { return *Empire(P).Ministers; }
  static TEmpire_Politics& Politics(uint8_t P) { return *Empire(P).Politics; }
  static void Treaty_Both_Ways(uint8_t A, uint8_t B, uint8_t Kind) {
    Politics(A).Set_Treaty(B, Kind, false);
    Politics(B).Set_Treaty(A, Kind, false);
  }

  // A message from From received by To, dated Date (today by default).
  static TLog_Entry& Receive(uint8_t To, uint8_t From, uint8_t Type, uint8_t Treaty = 0, int32_t Date = 0) {
    TPolitics_Message_Values Message;
    Message.Set_Header(Type, From, To, 2);
    Message.Set_Treaty(Treaty);
    Empire(To).Log->Add_Politics_Entry(To, 0, "Message", "words", Message);
    TLog_Entry& Entry = *Empire(To).Log->Get_Entry(Empire(To).Log->Get_Count());
    if (Date != 0) Entry.Date = Date;
    return Entry;
  }
  // A plain entry of the category naming Other.
  static TLog_Entry& Note(uint8_t To, uint8_t Category, uint8_t Other, uint8_t Effect = 0) {
    Empire(To).Log->Add_Entry(To, 0, 170, "Event", "text", 0, 0, false, Other, Category, 4, Effect, 0);
    return *Empire(To).Log->Get_Entry(Empire(To).Log->Get_Count());
  }
  // A combat entry of the category in which the listed empires took part.
  static TLog_Entry& Combat(uint8_t To, uint8_t Category, std::initializer_list<uint8_t> Parties, uint8_t System = 1) {
    TCombat_Message_Values Report;
    for (uint8_t P : Parties) {
      Report.Add_Piece(P, "Ship", "", 0);
      Report.Took_Part[P] = true;
    }
    TLog_Entry Entry;
    Entry.Player = To;
    Entry.Category = Category;
    Entry.System = System;
    Entry.Date = Game_Date;
    Entry.Set_Combat_Report(&Report);
    Empire(To).Log->Add(Entry);
    return *Empire(To).Log->Get_Entry(Empire(To).Log->Get_Count());
  }
  // The messages To received, oldest first.
  static std::vector<const TLog_Entry*> Messages_To(uint8_t To) {
    std::vector<const TLog_Entry*> Found;
    const TEmpire_Log_Entry_List& Log = *Empire(To).Log;
    for (int32_t I = 1; I <= Log.Get_Count(); ++I)
      if (Log.Get_Entry(I)->Get_Politics_Message()) Found.push_back(Log.Get_Entry(I));
    return Found;
  }
};

}  // namespace politics_test
