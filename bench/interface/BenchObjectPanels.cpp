// What the side panels cost: each is loaded again on every selection and
// after every order, so loading and painting the planet, ship and fleet
// panels for large objects should stay well inside a frame. Offscreen,
// over the shipped rule data and the build's pictures: a colony holding a
// facility of every type and six races in its cargo, a ship of the design
// with the most components (a third destroyed) and a fleet of 60 such ships.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchGroups.h"
#include "empires/Empire.h"
#include "empires/FacilityStorageList.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/DataFileGroups.h"
#include "foundation/Facilities.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/GameBitmaps.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "BenchUiFolder.h"
#include "reports/FleetReport.h"
#include "reports/PlanetReport.h"
#include "reports/ShipReport.h"

namespace bench_object_panels {

constexpr int32_t Fleet_Size = 60;

uint16_t Planet_Id = 0;
uint16_t Ship_Id = 0;
uint16_t Fleet_Number = 0;

// The design of the largest hull, filled with copies of the first components.
uint16_t Largest_Design() {
  int32_t Hull = 1;
  for (int32_t N = 2; N <= Vehicle_Size_Count(); ++N)
    if (Vehicle_Sizes[N].Tonnage > Vehicle_Sizes[Hull].Tonnage) Hull = N;
  TVehicle_Design Draft;
  Draft.Set_Owner(1);
  Draft.Set_Name("Leviathan");
  Draft.Set_Vehicle_Size(static_cast<uint16_t>(Hull));
  for (int32_t C = 0; C < 60; ++C) Draft.Add_Component(static_cast<uint16_t>(C % 20 + 1), 0);
  return Vehicle_Designs.Append_Design(Draft).Get_Id();
}

uint16_t Add_Ship(uint16_t Design, uint8_t Sector) {
  TShip Draft;
  Draft.Set_Default_Name(1, Design, 1, Sector, 0.0, false, 0);
  Draft.Reset_Damage();
  Draft.Status = Ship_Status_Normal;
  for (int32_t C = 1; C <= Draft.Get_Component_Count(); C += 3) Draft.Destroy_Component(static_cast<uint16_t>(C));
  return Space_Object_List().Add_Object(Draft);
}

bool Build_World() {
  Empire_Count = 6;
  Current_Player = 1;
  for (int32_t E = 1; E <= Empire_Count; ++E) Empires().Create(E).Set_Race("Corvash");
  System_List().Append_System();
  System_List().Get_System(1)->Set_Explored_By(1, true);
  // The colony: every facility type and six races.
  TPlanet Planet;
  Planet.Set_Planet(1, "Harbour", {40, 40, 40}, 1.0);
  TPlanet_Owner Record(&Planet);
  Record.Set_Up_Colony(1, 2000, "Colony", true);
  Planet.Create_Colony(Record);
  Planet.Set_Location(1, 40);
  Planet_Id = Space_Object_List().Add_Object(Planet, true);
  TPlanet_Owner& Colony = *Space_Object_List().Get_Object(Planet_Id)->Get_Planet_Owner();
  for (int32_t F = 1; F <= Facility_Type_Count(); ++F)
    Colony.Facilities->Add_Copy(TFacility_Storage(static_cast<uint16_t>(F), 2, 0));
  for (uint8_t Race = 1; Race <= 6; ++Race) Colony.Population->Add(Race, 500);
  const uint16_t Design = Largest_Design();
  Ship_Id = Add_Ship(Design, 41);
  TEmpire& Empire = *Empires()[1];
  TFleet Draft(&Empire);
  Draft.Set_Up("Armada", 1, 42, false);
  Fleet_Number = Empire.Fleets->Add_Fleet(Draft);
  for (int32_t S = 0; S < Fleet_Size; ++S) {
    auto& Ship = static_cast<TShip&>(*Space_Object_List().Get_Object(Add_Ship(Design, 42)));
    Ship.Set_Fleet(Fleet_Number, true, false);
  }
  System_List().Update_All_Systems();
  return true;
}

void Planet_Panel(benchmark::State& State) {
  TFrm_Planet_Report Panel(nullptr);
  Panel.show();
  TSpace_Object& Planet = *Space_Object_List().Get_Object(Planet_Id);
  for (auto _ : State) {
    Panel.Load_Object(Planet, false, false);
    QApplication::processEvents();
  }
}

void Ship_Panel(benchmark::State& State) {
  TFrm_Ship_Report Panel(nullptr);
  Panel.show();
  TSpace_Object& Ship = *Space_Object_List().Get_Object(Ship_Id);
  for (auto _ : State) {
    Panel.Load_Object(Ship, false, false);
    QApplication::processEvents();
  }
}

void Fleet_Panel(benchmark::State& State) {
  TFrm_Fleet_Report Panel(nullptr);
  Panel.show();
  for (auto _ : State) {
    Panel.Load_Fleet(1, Fleet_Number, false);
    QApplication::processEvents();
  }
  if (Panel.Get_Ship_Ids().Count() != Fleet_Size) State.SkipWithError("the fleet lost ships");
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  const TBench_Ui_Folder Folder("orq_bench_panels");
  bool Loaded = Folder.Settings_Loaded;
  for (int32_t Group = 1; Group <= Data_File_Group_Count && Loaded; ++Group) Loaded = Load_Data_File_Group(Group);
  int32_t Result = 1;
  if (Loaded && Build_World()) {
    Run_Benchmarks();
    Result = 0;
  }
  Reset_Space_Object_List();
  return Result;
}

void Register_Group() {
  benchmark::RegisterBenchmark("Planet_Panel", Planet_Panel)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Ship_Panel", Ship_Panel)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Fleet_Panel", Fleet_Panel)->Unit(benchmark::kMillisecond);
}

const TBench_Group_Entry Group_Entry("ObjectPanels", Register_Group, Run_Group);

}  // namespace bench_object_panels
