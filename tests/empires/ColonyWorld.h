#pragma once
// A small world for the planet and colony tests: the facilities of the
// research world, one planet size, four sector types, two racial traits,
// settings with neutral mood and population modifiers, and two empires
// breathing Oxygen (atmosphere 3). Everything it changes comes back at the end.
//
// sector types  1 Rock (None)     planet, size 1, rock, atmosphere 1
//               2 Rock (Oxygen)   planet, size 1, rock, atmosphere 3
//               3 Asteroids       asteroid field, size 1
//               4 Ice (Methane)   planet, size 1, ice, atmosphere 4
// planet size   1 Medium: stellar size 3; facilities 10 (domed 4),
//               population 1000 (domed 200), cargo 50 (domed 20)
// racial traits 1 Hardy (no plagues), 2 Stoic (population emotionless)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PlanetOwner.h"
#include "empires/ResearchWorld.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/TestEmpires.h"

enum : uint16_t { Rock_None = 1, Rock_Oxygen = 2, Asteroid_Field = 3, Ice_Methane = 4 };
enum : int32_t { Trait_Hardy = 1, Trait_Stoic = 2 };

class TColony_World {
public:
  TColony_World() {
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Settings->Mood_Modifiers.fill(100);
    Game_Settings->Planet_Value_Percent_Loss_After_Owner_Death = 30;
    Saved_Date = Game_Date;
    Saved_Random = Random_State;
    Random_State = 4242;
    Reset_Space_Object_List();

    auto Size = std::make_unique<TPlanet_Size>();
    Size->Id = 1;
    Size->Physical_Type = 1;
    Size->Name = "Medium";
    Size->Stellar_Size = 3;
    Size->Max_Facilities = 10;
    Size->Max_Population = 1000;
    Size->Max_Cargo_Spaces = 50;
    Size->Max_Facilities_Domed = 4;
    Size->Max_Population_Domed = 200;
    Size->Max_Cargo_Spaces_Domed = 20;
    Planet_Sizes.Put_Last(1, std::move(Size));
    Add_Sector_Type("Rock (None)", 1, 1, 1);
    Add_Sector_Type("Rock (Oxygen)", 1, 1, 3);
    Add_Sector_Type("Asteroids", 2, 1, 1);
    Add_Sector_Type("Ice (Methane)", 1, 2, 4);

    Add_Trait("Hardy", 10);
    Add_Trait("Stoic", 33);
    galaxy_test::Create_Test_Empires(2);
    for (int32_t P = 1; P <= 2; ++P) {
      Empires()[P]->Set_Atmosphere(3);
    }
  }

  ~TColony_World() {
    Reset_Space_Object_List();
    Reset_Empires();
    Free_Racial_Traits();
    Clear_Sector_Types();
    Clear_Planet_Sizes();
    Game_Settings = std::move(Saved_Settings);
    Game_Date = Saved_Date;
    Random_State = Saved_Random;
  }
  TColony_World(const TColony_World&) = delete;
  TColony_World& operator=(const TColony_World&) = delete;

  // A planet of the sector type with a colony of Owner holding Population
  // people (no colony for owner 0).
  static std::unique_ptr<TPlanet> Make_Planet(uint16_t Sector_Type, uint8_t Owner, int32_t Population,
                                              const std::string& Name = "Terra") {
    auto Planet = std::make_unique<TPlanet>();
    Planet->Set_Planet(Sector_Type, Name, {100, 100, 100}, 1.0);
    if (Owner != 0) {
      TPlanet_Owner Record(Planet.get());
      Record.Set_Up_Colony(Owner, Population, "Colony", false);
      Planet->Create_Colony(Record);
    }
    return Planet;
  }

  static TPlanet_Owner& Colony_Of(TPlanet& Planet) { return *Planet.Get_Planet_Owner(); }

  // The entries empire P's log received, as "title|text".
  static std::vector<std::string> Log_Of(uint8_t P) {
    std::vector<std::string> Lines;
    const TEmpire* Empire = Empires()[P];
    for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I)
      Lines.push_back(Empire->Log->Get_Entry(I)->Title + "|" + Empire->Log->Get_Entry(I)->Text);
    return Lines;
  }

private:
  static void Add_Sector_Type(const std::string& Description, uint8_t Physical_Type, uint8_t Surface,
                              uint8_t Atmosphere) {
    auto Type = std::make_unique<TSector_Type>();
    Type->Physical_Type = Physical_Type;
    Type->Description = Description;
    Type->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
    Type->Planet_Details->Planet_Size_Number = 1;
    Type->Planet_Details->Surface = Surface;
    Type->Planet_Details->Atmosphere = Atmosphere;
    Sector_Types.Put_Last(Sector_Type_Count() + 1, std::move(Type));
  }

  static void Add_Trait(const std::string& Name, uint8_t Effect_Kind) {
    auto Trait = std::make_unique<TRacial_Trait>();
    const int32_t Number = Racial_Trait_Count() + 1;
    Trait->Number = static_cast<uint8_t>(Number);
    Trait->Name = Name;
    Trait->Trait_Type = Effect_Kind;
    Racial_Traits.Put_Last(Number, std::move(Trait));
  }

  TResearch_World Research;
  std::unique_ptr<TGame_Settings> Saved_Settings;
  int32_t Saved_Date = 0;
  uint32_t Saved_Random = 0;
};
