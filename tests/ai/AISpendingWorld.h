#pragma once
// A small world over the shipped rules for the ministers that spend an
// empire's points and build its designs: two systems joined by a warp
// point, two computer empires of a test race at their starting technology
// with the default stratagems, and scripts of the race's own written
// beside its pictures, as the build lays the races' scripts out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIConstructionScripts.h"
#include "ai/AIResearchScripts.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject_Planet.h"
#include "turns/SetupWorld.h"

namespace spending_world {

using TFields = std::vector<std::pair<std::string, std::string>>;

// A script file of the given records.
inline std::string Script_Text(const std::vector<TFields>& Records) {
  std::string Text = "header\n*BEGIN*\n----\n\n";
  for (const TFields& Fields : Records) {
    for (const auto& Field : Fields) Text += Field.first + " := " + Field.second + "\n";
    Text += "\n";
  }
  return Text + "*END*\n";
}

class AI_Spending_World : public setup_test::Setup_World {
protected:
  static constexpr const char* Race = "Testers";

  void SetUp() override {
    Setup_World::SetUp();
    Clear_Scripts();
    std::filesystem::remove_all(Race_Folder());
    std::filesystem::create_directories(Race_Folder());
    Make_Systems(2);
    Link(1, 2);
    Make_Empires(2);
    // Every area the rules may leave out of a game is in this one.
    for (int32_t A = 1; A <= Tech_Area_Count(); ++A) Game_Options().Allowed_Tech_Areas.push_back(Tech_Areas[A].Name);
    for (uint8_t P = 1; P <= 2; ++P) {
      TEmpire& E = Empire(P);
      E.Set_Race(Race);
      E.Computer_Controlled = true;
      E.Ministers->Switch_All_On();
      E.Research->Apply_Start_Levels();
      E.Stratagems->Load_Default_Strategies();
      E.Home_System = P;
      for (uint8_t S = 1; S <= 2; ++S) System_List().Get_System(S)->Set_Explored_By(P, true);
    }
    Game_Date = 24001;
  }
  void TearDown() override {
    Vehicle_Designs.Reset();
    Clear_Scripts();
    Setup_World::TearDown();
  }
  static void Clear_Scripts() {
    Clear_AI_Research();
    Clear_AI_Design_Creation();
    Clear_AI_Construction_Facilities();
    Clear_AI_Settings();
  }

  static std::string Race_Folder() { return Program_Folder + "pictures/races/" + Race + "/"; }
  // The race's own script with that suffix ("_AI_Research.txt" ...).
  static void Write_Script(const std::string& Suffix, const std::string& Text) {
    std::ofstream(Race_Folder() + Race + Suffix, std::ios::binary) << Text;
  }

  static TMinisters& Ministers(uint8_t P) { return *Empire(P).Ministers; }
  static TEmpire_Research& Research(uint8_t P) { return *Empire(P).Research; }
  static uint16_t Area(const std::string& Name) {
    const uint16_t A = Find_Tech_Area(Name);
    EXPECT_NE(A, 0) << Name;
    return A;
  }

  // A colony of the player on a planet of the race's kind.
  TPlanet& Colony(uint8_t System, uint8_t Sector, uint8_t Owner, const std::string& Type = "",
                  TResource_Amounts Values = {100, 50, 50}, int32_t Population = 100) {
    TPlanet Draft;
    Draft.Set_Location(System, Sector);
    Draft.Set_Planet(Home_Types.front(), "World " + std::to_string(System) + "." + std::to_string(Sector), Values, 1.0);
    TPlanet_Owner Record(&Draft);
    Record.Set_Up_Colony(Owner, Population, Type, false);
    Draft.Create_Colony(Record);
    const uint16_t Id = Space_Object_List().Add_Object(Draft, true);
    System_List().Get_System(System)->Update();
    return static_cast<TPlanet&>(Object(Id));
  }

  // The player's designs in list order.
  static std::vector<TVehicle_Design*> Designs_Of(uint8_t Player) {
    std::vector<TVehicle_Design*> Result;
    for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N)
      if (TVehicle_Design* D = Vehicle_Designs.Get_Design(N); D && D->Get_Owner() == Player) Result.push_back(D);
    return Result;
  }
};

}  // namespace spending_world
