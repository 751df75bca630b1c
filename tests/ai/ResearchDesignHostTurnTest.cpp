// Two computer empires played by their ministers over thirty host turns of
// a seeded game on the shipped rules and scripts: they research, design
// their ships from their own name files, build facilities on their
// colonies and buy from their own designs, and no error list is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "turns/EndTurn.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"
#include "ai/MinisterGameWorld.h"

using namespace setup_test;

namespace {

class Research_Design_Host_Turn : public Minister_Game_World {
protected:
  void SetUp() override {
    Minister_Game_World::SetUp();
    Make_Systems(4);
    Link(1, 2);
    Link(2, 3);
    Link(3, 4);
    Make_Empires(2);
    const char* Races[] = {"Aumrethi", "Zhelkor"};
    for (uint8_t P = 1; P <= 2; ++P) {
      Empire(P).Set_Race(Races[P - 1]);
      Empire(P).Design_Name_File = std::string(Races[P - 1]) + ".txt";
      Empire(P).Computer_Controlled = true;
      Empire(P).Ministers->Switch_All_On();
    }
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A) Game_Options().Allowed_Tech_Areas.push_back(Tech_Areas[A].Name);
    Place_Players();
    // A young colony beside each homeworld, with room for facilities.
    for (uint8_t P = 1; P <= 2; ++P) {
      TPlanet Draft;
      Draft.Set_Location(Empire(P).Home_System, 100);
      Draft.Set_Planet(Home_Types.front(), "Outpost " + std::to_string(P), {120, 40, 30}, 1.0);
      TPlanet_Owner Record(&Draft);
      Record.Set_Up_Colony(P, 50, "Mining Colony", false);
      Draft.Create_Colony(Record);
      Space_Object_List().Add_Object(Draft, true);
      System_List().Get_System(Empire(P).Home_System)->Update();
      Empire(P).Construction_Queues->Refresh();
    }
    Start_Hosted_Game("Drafting");
    Random_State = 306;
  }
  void TearDown() override {
    Clear_Default_AI_Lists();
    Minister_Game_World::TearDown();
  }

  // Lines of the empire's design-name file.
  static std::set<std::string> Name_File(uint8_t P) {
    std::vector<std::string> Lines;
    EXPECT_TRUE(Read_Text_Lines(std::string(ORQ_SOURCE_DIR) + "/dsgnname/" + Empire(P).Design_Name_File, Lines));
    return {Lines.begin(), Lines.end()};
  }

};

TEST_F(Research_Design_Host_Turn, TwoComputerEmpiresResearchDesignBuildAndBuyOverThirtyTurns) {
  std::array<uint32_t, 3> Start_Levels{};
  for (uint8_t P = 1; P <= 2; ++P) Start_Levels[P] = Empire(P).Research->Get_Total_Levels();
  // Facilities of each empire: queued by its minister, built by the turns.
  const auto Facilities_Of = [](uint8_t P) {
    int32_t Count = 0;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (X->Is_Colonized() && X->Get_Planet_Owner()->Owner == P) Count += X->Get_Planet_Owner()->Get_Facility_Count();
    return Count;
  };
  std::array<int32_t, 3> Start_Facilities{0, Facilities_Of(1), Facilities_Of(2)};
  std::string Foreign;
  // Vehicles queued or built of the designs the empire's minister made.
  std::array<bool, 3> Bought{};
  for (int32_t Turn = 1; Turn <= 30; ++Turn) {
    std::string Name;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true)) << Turn;
    // Vehicles the queues hold after the empires' construction passes.
    for (TSpace_Object* X : Space_Object_List().Objects()) {
      if (!X->Has_Construction_Queue()) continue;
      const uint8_t Owner = X->Get_Owner();
      if (Owner < 1 || Owner > 2) continue;
      const TConstruction_Queue& Queue = *X->Get_Construction_Queue();
      for (int32_t I = 1; I <= Queue.Get_Count(); ++I) {
        const TConstruction_Queue_Item& Item = *Queue.Get_Item(I);
        if (Item.Kind != Queue_Item_Vehicle) continue;
        const TVehicle_Design* D = Vehicle_Designs.Get_Design(Item.Item_Id);
        if (!D || D->Get_Owner() != Owner) Foreign.append(" ").append(std::to_string(Item.Item_Id));
        if (D && D->Get_Owner() == Owner && !D->Get_AI_Type_Name().empty()) Bought[Owner] = true;
      }
    }
  }
  for (TSpace_Object* X : Space_Object_List().Objects()) {
    const uint8_t Owner = X->Get_Owner();
    const TVehicle_Design* D = Vehicle_Designs.Get_Design(X->Get_Design_Id());
    if (Owner >= 1 && Owner <= 2 && D && D->Get_Owner() == Owner && !D->Get_AI_Type_Name().empty())
      Bought[Owner] = true;
  }
  for (uint8_t P = 1; P <= 2; ++P) {
    SCOPED_TRACE(Empire(P).Get_Race_Name());
    EXPECT_TRUE(Bought[P]) << "a vehicle of the empire's own designs";
    EXPECT_GT(Empire(P).Research->Get_Total_Levels(), Start_Levels[P]) << "research raised levels";
    EXPECT_GT(Empire(P).Research->Get_Queue_Count(), 0);
    // Designs named from the race's own file, a current one per type made.
    const std::set<std::string> Names = Name_File(P);
    int32_t Current = 0;
    for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
      const TVehicle_Design* D = Vehicle_Designs.Get_Design(N);
      if (!D || D->Get_Owner() != P || D->Get_AI_Type_Name().empty()) continue;
      EXPECT_TRUE(Names.count(D->Get_Name())) << D->Get_Name();
      if (!D->Get_Obsolete()) ++Current;
    }
    EXPECT_GE(Current, 4);
    // Old designs nobody flies are purged: the counter counts them all.
    EXPECT_GE(Empire(P).Ministers->Design_Name_Counter, Vehicle_Designs.Count_Owned_By(P));
    EXPECT_GT(Facilities_Of(P), Start_Facilities[P]);
  }
  EXPECT_EQ(Foreign, "") << "vehicles of designs not the buyer's own";
  std::string Shown;
  for (const TRecorded_Error_List& List : Headless_Interface_Log().Error_Lists) Shown.append("\n").append(List.Title);
  for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
    if (Message.Title.find("Error") != std::string::npos)
      Shown.append("\n").append(Message.Title).append(": ").append(Message.Text);
  EXPECT_EQ(Shown, "");
}

}  // namespace
