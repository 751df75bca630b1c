#pragma once
// A small game to fight real combats in: real ships, carriers, fighter and
// drone units and a colony, built from designs of components and hulls made
// in code, owned by up to three empires at war with each other. Every empire
// has its stratagems, as a new game's empires do: without one that keeps
// weapons range nobody chooses targets and nothing fires. Used by the combat
// tests and the combat benchmarks, so it needs nothing of the test framework.
//
// components  1 Engine       movement 1, supply 1, structure 5
//             2 Bridge       structure 5            9 Drone Bay    4 drones a turn
//             3 Crew Quarters structure 5          10 Beam         direct fire, 24 at 1..6, reload 1, all targets
//             4 Life Support structure 5           11 Missile      seeking, 40 at 1..10, reload 2, ships and
//             5 Fuel Tank    supply 500                               planets, speed 6, resistance 4
//             6 Armor        structure 40          12 Flak         point defence, 8 at 1..2, fighters, drones,
//             7 Cargo Bay    cargo 60                                 seekers
//             8 Launch Bay   5 fighters a turn     13 Fighter Gun  direct fire, 6 at 1..2, reload 1, ships,
//                                                                     planets, fighters, satellites, drones
//                                                  14 Warhead      warhead, 60, ships and planets
//                                                  15 Boarding Party boarding attack 30
// hulls       1 Frigate      ship, 1 engine per move, 300 kT
//             2 Fighter      fighter, 1 engine per move, 5 kT
//             3 Drone        drone, 1 engine per move, 5 kT
// designs     per empire e (Designs[e]): Lancer (3 engines, 2 armour, 2 beams), Archer (3 engines, armour,
//             2 missiles, flak), Carrier (2 engines, armour, 2 cargo bays, launch bay, drone bay, beam),
//             Wasp (fighter: 2 engines, fighter gun, armour), Gnat (anti-ship drone: 2 engines, warhead;
//             fights by stratagem 3),
//             Corsair (3 engines, armour, 2 boarding parties; fights by stratagem 2)
// stratagems  1 "Keep Range" (optimal weapons range), 2 "Board" (board the enemy), 3 "Ram" (the drones')
//
// The combat happens in sector 84 of system 1 "Veyra", the middle of the
// system. The game is simultaneous, on different machines, with replays on;
// replays and the turn's logs go to a temporary program folder, which also
// holds the repair priorities the ships mend by.
// Everything the fixture changes comes back at its end.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatServices.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitLaunching.h"
#include "galaxy/UnitList.h"

namespace combat_fixture {

enum : uint16_t {
  Engine = 1,
  Bridge,
  Crew_Quarters,
  Life_Support,
  Fuel_Tank,
  Armor,
  Cargo_Bay,
  Launch_Bay,
  Drone_Bay,
  Beam,
  Missile,
  Flak,
  Fighter_Gun,
  Warhead,
  Boarding_Party,
};

enum : uint16_t { Frigate_Hull = 1, Fighter_Hull, Drone_Hull };

inline constexpr uint8_t Combat_System = 1;
inline constexpr uint8_t Combat_Sector = 84;  // (6, 6), the middle of the system

// Ability types the components carry.
inline constexpr uint16_t Ability_Cargo_Storage = 30;
inline constexpr uint16_t Ability_Fighter_Launch = 32;
inline constexpr uint16_t Ability_Standard_Movement = 54;
inline constexpr uint16_t Ability_Bridge = 55;
inline constexpr uint16_t Ability_Life_Support = 57;
inline constexpr uint16_t Ability_Crew_Quarters = 58;
inline constexpr uint16_t Ability_Supply_Storage = 61;
inline constexpr uint16_t Ability_Drone_Launch = 143;
inline constexpr uint16_t Ability_Boarding_Attack = 52;

inline constexpr uint16_t Stratagem_Keep_Range = 1;
inline constexpr uint16_t Stratagem_Board = 2;
inline constexpr uint16_t Stratagem_Ram = 3;
inline constexpr uint8_t Move_Board_Enemy = 7;
inline constexpr uint8_t Move_Ram = 8;

inline constexpr uint16_t Design_Type_Ship = 1;
inline constexpr uint16_t Design_Type_Fighter = 28;
inline constexpr uint16_t Design_Type_Anti_Ship_Drone = 38;

// The design numbers of one empire.
struct TFixture_Designs {
  uint16_t Lancer = 0;
  uint16_t Archer = 0;
  uint16_t Carrier = 0;
  uint16_t Wasp = 0;
  uint16_t Gnat = 0;
  uint16_t Corsair = 0;
};

class TCombat_Fixture_Game {
public:
  // Empires 1..Players (2 or 3), every pair at war; none computer-run.
  explicit TCombat_Fixture_Game(int32_t Players = 3) {
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Saved_Options = std::make_unique<TGame_Options>();
    Saved_Options->Assign(Game_Options());
    Saved_Paths = std::move(Path_Settings);
    Path_Settings = std::make_unique<TPath_Settings>();
    Saved_Folder = Program_Folder;
    Saved_Empire_Count = Empire_Count;
    Saved_Current_Player = Current_Player;
    Saved_Random = Random_State;
    Saved_Date = Game_Date;
    Saved_Version = File_Version;

    std::random_device Device;
    Folder = std::filesystem::temp_directory_path() /
             ("orq_combat_game_" + std::to_string(Device()) + "_" + std::to_string(Device()));
    std::filesystem::create_directories(Folder / "history");
    std::filesystem::create_directories(Folder / "savegame");
    std::filesystem::create_directories(Folder / "data");
    {
      // The order ships mend their components in, as a game's data has it.
      std::ofstream Priorities(Folder / "data" / "RepairPriorities.txt");
      Priorities << "Control\nCrew\nEngines\nSupply\nArmor\nBeam Weapons\nSeekers\nHangars\nCargo\n";
    }
    Program_Folder = Folder.string() + "/";
    File_Version = Current_File_Version;
    Random_State = 20240;
    Game_Date = 24010;
    Current_Player = 1;

    Game_Options().Play_Style = 2;
    Game_Options().Turn_Based_Movement = false;
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Combat_Count = 0;
    Game_Options().Save_Folder = Folder.string() + "/savegame/";
    Game_Options().Game_File_Name = "Skirmish";
    Game_Settings->Number_Of_Space_Combat_Turns = 12;
    Game_Settings->Create_Combat_Replay = true;

    Reset_Space_Object_List();
    Reset_System_List();
    Vehicle_Designs.Reset();
    Clear_Components();
    Clear_Vehicle_Sizes();
    Clear_Sector_Types();
    Clear_Planet_Sizes();
    Reset_Combat_Services();
    Free_Launch_Records();
    Create_Launch_Records();
    Headless_Interface_Log().Clear();

    Make_Components();
    Make_Hulls();
    Make_Planet_Kinds();
    Make_Empires(Players);
    Make_Systems(Players);
    for (int32_t E = 1; E <= Players; ++E) Designs[static_cast<size_t>(E)] = Make_Designs(static_cast<uint8_t>(E));
  }

  ~TCombat_Fixture_Game() {
    Free_Turn_Combat_Log();
    Reset_Combat_Services();
    Free_Launch_Records();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Vehicle_Designs.Reset();
    Clear_Vehicle_Sizes();
    Clear_Components();
    Clear_Sector_Types();
    Clear_Planet_Sizes();
    Game_Options().Assign(*Saved_Options);
    Game_Settings = std::move(Saved_Settings);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
    Empire_Count = Saved_Empire_Count;
    Current_Player = Saved_Current_Player;
    Random_State = Saved_Random;
    Game_Date = Saved_Date;
    File_Version = Saved_Version;
    std::error_code Ignored;
    std::filesystem::remove_all(Folder, Ignored);
  }

  TCombat_Fixture_Game(const TCombat_Fixture_Game&) = delete;
  TCombat_Fixture_Game& operator=(const TCombat_Fixture_Game&) = delete;

  // A finished, fully supplied ship of the design, ready to move.
  static TShip& Build(uint16_t Design_Id, uint8_t Owner, uint8_t System = Combat_System,
                      uint8_t Sector = Combat_Sector) {
    TShip Draft;
    Draft.Set_Default_Name(Owner, Design_Id, System, Sector, 0.0, false, 0);
    Draft.Reset_Damage();
    Draft.Resupply();
    Draft.Restore_Movement();
    const uint16_t Id = Space_Object_List().Add_Object(Draft);
    if (TSystem* Here = System_List().Get_System(System)) Here->Update();
    return Ship(Id);
  }

  // The empire's carrier holding the fighters and drones.
  TShip& Carrier(uint8_t Owner, uint16_t Fighters, uint16_t Drones, uint8_t Sector = Combat_Sector) {
    const TFixture_Designs& Own = Designs[Owner];
    TShip& Made = Build(Own.Carrier, Owner, Combat_System, Sector);
    if (Fighters > 0) Made.Cargo->Get_Units_Created().Add_Units(Own.Wasp, Fighters);
    if (Drones > 0) Made.Cargo->Get_Units_Created().Add_Units(Own.Gnat, Drones);
    return Made;
  }

  // A colony of the owner on a planet of its own in the sector.
  static TPlanet& Colony(uint8_t Owner, int32_t Population, const std::string& Name,
                         uint8_t Sector = Combat_Sector) {
    TPlanet Draft;
    Draft.Set_Planet(1, Name, {100, 100, 100}, 1.0);
    TPlanet_Owner Record(&Draft);
    Record.Set_Up_Colony(Owner, Population, "Colony", false);
    Draft.Create_Colony(Record);
    Draft.Set_Location(Combat_System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Draft, true);
    if (TSystem* Here = System_List().Get_System(Combat_System)) Here->Update();
    return static_cast<TPlanet&>(*Space_Object_List().Get_Object(Id));
  }

  // The object as a piece of the combat at (X, Y), of the kind the sector
  // combat gives it; its piece id.
  static uint16_t Add_Piece(TCombat_List& List, TSpace_Object& Object, int32_t X, int32_t Y) {
    uint8_t Kind = Piece_Ownerless;
    if (Object.Is_Colonized())
      Kind = Piece_Planet;
    else if (Object.Get_Object_Type() == Object_Type_Ship)
      Kind = Piece_Ship;
    else if (Object.Get_Object_Type() == Object_Type_Fighter_Group)
      Kind = Piece_Fighters;
    else if (Object.Get_Object_Type() == Object_Type_Drone_Group)
      Kind = Piece_Drones;
    else if (Object.Get_Object_Type() == Object_Type_Satellite_Group)
      Kind = Piece_Satellites;
    TCombat_Piece Piece;
    Piece.Init(Kind, Kind == Piece_Ownerless ? 0 : Object.Get_Owner(), &Object, Object.System, Object.Sector, false);
    Piece.Set_Position(X, Y);
    return List.Add_Piece(Piece);
  }
  // An empty combat at the fixture's combat sector over the game's objects.
  static void Open_Combat(TCombat_List& List) {
    List.Set_Object_Registry(&Space_Object_List());
    List.Set_Location(Combat_System, Combat_Sector);
  }

  static TShip& Ship(uint16_t Id) { return static_cast<TShip&>(*Space_Object_List().Get_Object(Id)); }
  // Whether the registry still holds the object as it was made.
  static bool Alive(const TSpace_Object_Handle& Handle) { return Space_Object_List().Is_Current(Handle); }

  // The replay file of a simultaneous turn, as the movement leaves it (under
  // its pending name until the game is saved).
  std::string Turn_Replay_File() const { return Game_Options().Save_Folder + "Skirmish_Combat.cmb.next"; }
  const std::filesystem::path& Program_Path() const { return Folder; }

  std::vector<TFixture_Designs> Designs = std::vector<TFixture_Designs>(Max_Empires + 1);

  // A design of the owner; its number.
  static uint16_t Design(uint8_t Owner, const std::string& Name, uint16_t Hull, std::initializer_list<uint16_t> Parts,
                         uint16_t Type_Id, uint16_t Stratagem = Stratagem_Keep_Range) {
    TVehicle_Design Draft;
    Draft.Set_Owner(Owner);
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(Hull);
    for (uint16_t Part : Parts) Draft.Add_Component(Part, 0);
    Draft.Set_Type_Id(Type_Id);
    Draft.Set_Stratagem(Stratagem);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

private:
  struct TAbility {
    uint16_t Type;
    int32_t Value_1;
    int32_t Value_2;
  };
  struct TWeapon {
    uint8_t Type;
    std::vector<uint16_t> Damage;
    uint8_t Reload;
    std::vector<int32_t> Targets;
    uint8_t Seeker_Speed;
    uint16_t Seeker_Resistance;
  };

  static void Component(uint16_t Id, const std::string& Name, int32_t Supply, uint16_t Structure,
                        std::initializer_list<TAbility> Abilities, const TWeapon* Weapon = nullptr) {
    auto Item = std::make_unique<TShip_Component>();
    Item->Id = Id;
    Item->Name = Name;
    Item->Family = Id;
    Item->Supply_Amount_Used = Supply;
    Item->Tonnage_Space_Taken = 10;
    Item->Tonnage_Structure = Structure;
    for (const TAbility& A : Abilities) Item->Abilities.Add_Ability(A.Type, Name, A.Value_1, A.Value_2);
    if (Weapon) {
      Item->Weapon_Type = Weapon->Type;
      Item->Weapon = std::make_unique<TWeapon_Properties>();
      size_t Range = 1;
      for (uint16_t D : Weapon->Damage) Item->Weapon->Damage_At_Range[Range++] = D;
      Item->Weapon->Damage_Type = 1;
      Item->Weapon->Reload_Rate = Weapon->Reload;
      Item->Weapon->Display_Type = 1;
      Item->Weapon->Display_Number = static_cast<uint8_t>(Id);
      Item->Weapon->Sound = Name + ".wav";
      Item->Weapon->Seeker_Speed = Weapon->Seeker_Speed;
      Item->Weapon->Seeker_Damage_Resistance = Weapon->Seeker_Resistance;
      for (int32_t Flag : Weapon->Targets) Item->Weapon->Set_Target_Allowed(Flag);
    }
    Ship_Components.Put_Last(Id, std::move(Item));
  }

  static void Make_Components() {
    Component(Engine, "Engine", 1, 5, {{Ability_Standard_Movement, 1, 0}});
    Component(Bridge, "Bridge", 0, 5, {{Ability_Bridge, 0, 0}});
    Component(Crew_Quarters, "Crew Quarters", 0, 5, {{Ability_Crew_Quarters, 0, 0}});
    Component(Life_Support, "Life Support", 0, 5, {{Ability_Life_Support, 0, 0}});
    Component(Fuel_Tank, "Fuel Tank", 0, 5, {{Ability_Supply_Storage, 500, 0}});
    Component(Armor, "Armor", 0, 40, {});
    Component(Cargo_Bay, "Cargo Bay", 0, 5, {{Ability_Cargo_Storage, 60, 0}});
    Component(Launch_Bay, "Launch Bay", 0, 5, {{Ability_Fighter_Launch, 5, 4}});
    Component(Drone_Bay, "Drone Bay", 0, 5, {{Ability_Drone_Launch, 4, 2}});
    const TWeapon Beam_Weapon{1, {24, 24, 24, 24, 24, 24}, 1, {1, 2, 3, 4, 5, 6}, 0, 0};
    const TWeapon Missile_Weapon{2, {40, 40, 40, 40, 40, 40, 40, 40, 40, 40}, 2, {1, 2}, 6, 4};
    const TWeapon Flak_Weapon{3, {8, 8}, 1, {3, 4, 6}, 0, 0};
    const TWeapon Gun_Weapon{1, {6, 6}, 1, {1, 2, 4, 5, 6}, 0, 0};
    const TWeapon Warhead_Weapon{4, {60}, 1, {1, 2}, 0, 0};
    Component(Beam, "Beam", 1, 10, {}, &Beam_Weapon);
    Component(Missile, "Missile", 1, 10, {}, &Missile_Weapon);
    Component(Flak, "Flak", 1, 10, {}, &Flak_Weapon);
    Component(Fighter_Gun, "Fighter Gun", 0, 2, {}, &Gun_Weapon);
    Component(Warhead, "Warhead", 0, 2, {}, &Warhead_Weapon);
    Component(Boarding_Party, "Boarding Party", 0, 5, {{Ability_Boarding_Attack, 30, 0}});
  }

  static void Hull(uint16_t Id, const std::string& Name, uint8_t Vehicle_Type, uint16_t Tonnage) {
    auto Item = std::make_unique<TVehicle_Size>();
    Item->Id = Id;
    Item->Name = Name;
    Item->Vehicle_Type = Vehicle_Type;
    Item->Engines_Per_Move = 1;
    Item->Tonnage = Tonnage;
    Vehicle_Sizes.Put_Last(Id, std::move(Item));
  }

  static void Make_Hulls() {
    Hull(Frigate_Hull, "Frigate", Vehicle_Type_Ship, 300);
    Hull(Fighter_Hull, "Fighter", Vehicle_Type_Fighter, 5);
    Hull(Drone_Hull, "Drone", Vehicle_Type_Drone, 5);
  }

  // One planet size and one sector type, a rock world with oxygen.
  static void Make_Planet_Kinds() {
    auto Size = std::make_unique<TPlanet_Size>();
    Size->Id = 1;
    Size->Physical_Type = 1;
    Size->Name = "Medium";
    Size->Stellar_Size = 3;
    Size->Max_Facilities = 10;
    Size->Max_Population = 1000;
    Size->Max_Cargo_Spaces = 50;
    Planet_Sizes.Put_Last(1, std::move(Size));
    auto Type = std::make_unique<TSector_Type>();
    Type->Physical_Type = 1;
    Type->Description = "Rock (Oxygen)";
    Type->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
    Type->Planet_Details->Planet_Size_Number = 1;
    Type->Planet_Details->Surface = 1;
    Type->Planet_Details->Atmosphere = 3;
    Sector_Types.Put_Last(1, std::move(Type));
  }

  static void Make_Empires(int32_t Players) {
    Reset_Empires();
    for (int32_t P = 1; P <= Players; ++P) {
      TEmpire& Made = Empires().Create(P);
      Made.Set_Empire_Name("Empire " + std::to_string(P), "");
      Made.Set_Atmosphere(3);
      TStratagem Keep_Range;
      Keep_Range.Set_Name("Keep Range");
      Made.Stratagems->Add(Keep_Range);
      TStratagem Board;
      Board.Set_Name("Board");
      Board.Get_Movement().Set_Primary(Move_Board_Enemy);
      Made.Stratagems->Add(Board);
      TStratagem Ram;
      Ram.Set_Name("Ram");
      Ram.Get_Movement().Set_Primary(Move_Ram);
      Made.Stratagems->Add(Ram);
    }
    Empire_Count = static_cast<uint8_t>(Players);
    for (int32_t A = 1; A <= Players; ++A)
      for (int32_t B = 1; B <= Players; ++B)
        if (A != B) Empires()[A]->Politics->Set_Treaty(static_cast<uint8_t>(B), Treaty_War, false);
  }

  static void Make_Systems(int32_t Players) {
    const int32_t N = System_List().Append_System();
    TSystem* Veyra = System_List().Get_System(N);
    Veyra->Set_Position(static_cast<uint8_t>(N), 0, 0);
    Veyra->Set_Name("Veyra");
    for (int32_t E = 1; E <= Players; ++E) Veyra->Set_Explored_By(static_cast<uint8_t>(E), true);
  }

  static TFixture_Designs Make_Designs(uint8_t Owner) {
    TFixture_Designs Made;
    Made.Lancer = Design(Owner, "Lancer", Frigate_Hull,
                         {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Armor, Armor, Beam,
                          Beam},
                         Design_Type_Ship);
    Made.Archer = Design(Owner, "Archer", Frigate_Hull,
                         {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Armor, Missile,
                          Missile, Flak},
                         Design_Type_Ship);
    Made.Carrier = Design(Owner, "Carrier", Frigate_Hull,
                          {Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Armor, Cargo_Bay, Cargo_Bay,
                           Launch_Bay, Drone_Bay, Beam},
                          Design_Type_Ship);
    Made.Wasp = Design(Owner, "Wasp", Fighter_Hull, {Engine, Engine, Fighter_Gun, Armor}, Design_Type_Fighter);
    Made.Gnat =
        Design(Owner, "Gnat", Drone_Hull, {Engine, Engine, Warhead}, Design_Type_Anti_Ship_Drone, Stratagem_Ram);
    Made.Corsair = Design(Owner, "Corsair", Frigate_Hull,
                          {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Armor,
                           Boarding_Party, Boarding_Party},
                          Design_Type_Ship, Stratagem_Board);
    return Made;
  }

  std::filesystem::path Folder;
  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::unique_ptr<TGame_Options> Saved_Options;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::string Saved_Folder;
  uint8_t Saved_Empire_Count = 0;
  uint8_t Saved_Current_Player = 0;
  uint32_t Saved_Random = 0;
  int32_t Saved_Date = 0;
  std::string Saved_Version;
};

}  // namespace combat_fixture
