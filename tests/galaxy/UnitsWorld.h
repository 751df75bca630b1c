#pragma once
// A small hand-built world for the unit and cargo tests: the components and
// hulls of tests/fixtures/galaxy_units, a handful of unit designs owned by
// empire 1, fixed game settings, a fixed random seed and a picture-text
// recorder. Everything it changes comes back at the end.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "platform/TempFolder.h"

// Component numbers of the fixture.
enum : uint16_t {
  Pulse_Gun = 1,     // direct fire, 12 damage, no structure
  Plating = 2,       // 20 structure
  Deflector = 3,     // 6 normal shield points
  Phase_Veil = 4,    // 4 phased shield points
  Thruster = 5,      // standard movement 1, supply 3, structure 2
  Blast_Charge = 6,  // warhead 40 "Normal", structure 1
  Spore_Charge = 7,  // warhead 25 "Only Planet Population", structure 1
  Rifle = 8,         // direct fire, 7 damage, structure 3
};

// Hull numbers of the fixture.
enum : uint16_t {
  Dart_Hull = 1,     // fighter, 10 kT, one ability (movement bonus)
  Squad_Hull = 2,    // troop, 20 kT
  Pod_Hull = 3,      // mine, 10 kT
  Buoy_Hull = 4,     // satellite, 50 kT
  Wisp_Hull = 5,     // drone, 30 kT
  Bastion_Hull = 6,  // weapon platform, 100 kT
  Cutter_Hull = 7,   // ship, 200 kT
};

class TUnits_World {
public:
  TUnits_World() {
    Saved_Program_Folder = Program_Folder;
    Saved_Path_Settings = std::move(Path_Settings);
    Saved_Game_Settings = std::move(Game_Settings);
    Saved_Empire_Count = Empire_Count;
    Saved_Current_Player = Current_Player;
    Saved_Random_State = Random_State;
    Saved_File_Version = File_Version;

    std::filesystem::copy(std::string(ORQ_FIXTURES_DIR) + "/galaxy_units", Tree.Path(),
                          std::filesystem::copy_options::recursive);
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    EXPECT_TRUE(Load_Components());
    EXPECT_TRUE(Load_Vehicle_Sizes());

    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Settings->Population_Mass = 5;
    Game_Settings->Damage_Points_To_Kill_One_Population = 10;
    Game_Settings->Population_Defender_Hit_Points = 15;
    Game_Settings->Population_Defender_Attack_Strength = 4;

    Empire_Count = 2;
    Current_Player = 1;
    Random_State = 12345;
    File_Version = Current_File_Version;
    Interface_Hooks().Write_Picture_Text = [this](TCanvas*, const std::string& Text, int32_t X, int32_t Y,
                                                  TPicture_Text_Anchor Anchor) {
      Texts.push_back(Text + " @" + std::to_string(X) + "," + std::to_string(Y) +
                      (Anchor == TPicture_Text_Anchor::Bottom_Right ? " br" : " tl"));
    };
    Vehicle_Designs.Reset();

    Wasp = Design("Wasp", Dart_Hull, {Pulse_Gun, Plating}, 28);
    Hornet = Design("Hornet", Dart_Hull, {Pulse_Gun, Pulse_Gun, Plating, Deflector}, 28);
    Trooper = Design("Trooper", Squad_Hull, {Rifle, Plating}, 27);
    Limpet = Design("Limpet", Pod_Hull, {Blast_Charge, Spore_Charge}, 24);
    Sentinel = Design("Sentinel", Buoy_Hull, {Pulse_Gun, Phase_Veil, Plating}, 25);
    Gnat = Design("Gnat", Wisp_Hull, {Thruster, Blast_Charge}, 38);
    Bulwark = Design("Bulwark", Bastion_Hull, {Pulse_Gun, Pulse_Gun, Pulse_Gun, Plating, Deflector}, 26);
    Bare_Dart = Design("Bare Dart", Dart_Hull, {}, 0);
    Corvette = Design("Corvette", Cutter_Hull, {Plating}, 1);
  }

  ~TUnits_World() {
    Vehicle_Designs.Reset();
    Clear_Vehicle_Sizes();
    Clear_Components();
    Reset_Interface_Hooks();
    File_Version = Saved_File_Version;
    Random_State = Saved_Random_State;
    Current_Player = Saved_Current_Player;
    Empire_Count = Saved_Empire_Count;
    Game_Settings = std::move(Saved_Game_Settings);
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
  }

  TUnits_World(const TUnits_World&) = delete;
  TUnits_World& operator=(const TUnits_World&) = delete;

  // A design of empire 1 appended to the design list; its number.
  static uint16_t Design(const std::string& Name, uint16_t Hull, std::initializer_list<uint16_t> Components,
                         uint16_t Type_Id) {
    TVehicle_Design Draft;
    Draft.Set_Owner(1);
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(Hull);
    for (uint16_t Component : Components) Draft.Add_Component(Component, 0);
    Draft.Set_Type_Id(Type_Id);
    return Vehicle_Designs.Append_Design(Draft).Get_Id();
  }

  static const TVehicle_Design_Statistics& Statistics(uint16_t Design_Id) {
    return Vehicle_Designs.Get_Design(Design_Id)->Get_Statistics();
  }

  // What Write_Picture_Text was asked to write: "text @x,y br|tl".
  std::vector<std::string> Texts;

  uint16_t Wasp = 0, Hornet = 0, Trooper = 0, Limpet = 0, Sentinel = 0, Gnat = 0, Bulwark = 0, Bare_Dart = 0,
           Corvette = 0;

private:
  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
  std::unique_ptr<TGame_Settings> Saved_Game_Settings;
  uint8_t Saved_Empire_Count = 0;
  uint8_t Saved_Current_Player = 0;
  uint32_t Saved_Random_State = 0;
  std::string Saved_File_Version;
};

// Writes with a scramble header made from a fixed seed, so two writes of
// the same values give the same bytes.
template <class Body>
std::vector<uint8_t> Write_Stream(Body&& Write_Body) {
  Reset_Scramble_State();
  Random_State = 777;
  TStream_Writer Writer;
  Write_Scramble_Header(Writer);
  Write_Body(Writer);
  End_Scramble_Write(Writer);
  Reset_Scramble_State();
  return Writer.Bytes();
}

// Reads what Write_Stream wrote. Raises what the body raises.
template <class Body>
void Read_Stream(const std::vector<uint8_t>& Bytes, Body&& Read_Body) {
  Reset_Scramble_State();
  TStream_Reader Reader(Bytes);
  try {
    Read_Scramble_Header(Reader);
    Read_Body(Reader);
    End_Scramble_Read(Reader);
  } catch (...) {
    Reset_Scramble_State();
    throw;
  }
  Reset_Scramble_State();
}
