#pragma once
// The real main window's world with what the queue and scrapping dialogs
// need: a facility table of our own and helpers for colonies of empire 1
// that hold facilities, and yard ships and bases.
//
// facilities  1 Space Yard    space yard 1:30 2:20 3:10, 500 / 0 / 0
//             2 Sensor Net    sensor kind 1 level 3,     100 / 0 / 0
//             3 Veil Field    cloak kind 1 level 4,      200 / 40 / 0
//             4 Mine I        family 7 I,                100 / 20 / 0
//             5 Reclaimer     resource reclamation 80,   60 / 0 / 0
//             6 Mine II       family 7 II,               150 / 0 / 7
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "interface/MainWindowWorld.h"

namespace queue_dialogs_test {

enum : uint16_t { Space_Yard = 1, Sensor_Net, Veil_Field, Mine_I, Reclaimer, Mine_II };

class Queue_Dialogs_World : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Facility("Space Yard", 8, 0, {500, 0, 0}, {{62, 1, 30}, {62, 2, 20}, {62, 3, 10}});
    Facility("Sensor Net", 9, 0, {100, 0, 0}, {{45, 1, 3}});
    Facility("Veil Field", 10, 0, {200, 40, 0}, {{44, 1, 4}});
    Facility("Mine I", 7, 1, {100, 20, 0}, {});
    Facility("Reclaimer", 11, 0, {60, 0, 0}, {{90, 80, 0}});
    Facility("Mine II", 7, 2, {150, 0, 7}, {});
    Game_Settings->Scrap_Facility_Percent_Returned = 50;
  }
  void TearDown() override {
    Clear_Facilities();
    Main_Window_World::TearDown();
  }

  struct TAbility {
    int32_t Type, Value_1, Value_2;
  };
  static void Facility(const std::string& Name, uint16_t Family, uint8_t Roman, TResource_Amounts Cost,
                       std::initializer_list<TAbility> Abilities) {
    auto F = std::make_unique<TFacility>();
    F->Id = static_cast<uint16_t>(Facility_Types.Count() + 1);
    F->Name = Name;
    F->Family = Family;
    F->Roman_Level = Roman;
    F->Restriction = Facility_Restriction_None;
    F->Pic_Num = F->Id;
    for (int32_t Kind = 1; Kind <= 3; ++Kind) F->Cost.Set_Amount(Kind, Cost[static_cast<size_t>(Kind - 1)]);
    for (const TAbility& A : Abilities) F->Abilities.Add_Ability(A.Type, "D", A.Value_1, A.Value_2);
    const int32_t Id = F->Id;
    Facility_Types.Put_Last(Id, std::move(F));
  }

  // A colony of empire 1 at the sector holding the facilities; the
  // empire's queue list follows.
  static TPlanet& Colony(uint8_t Sector, const std::string& Name, std::initializer_list<uint16_t> Facilities) {
    TPlanet& Planet = Own_Colony(Sector, Name);
    for (const uint16_t Id : Facilities) Planet.Get_Planet_Owner()->Facilities->Add_Facilities(Id, 1);
    Planet.Update_Derived();
    Empires()[1]->Construction_Queues->Refresh();
    return Planet;
  }
  static TConstruction_Queue& Queue_Of(TSpace_Object& Object) { return *Object.Get_Construction_Queue(); }
};

}  // namespace queue_dialogs_test
