/*
 * Tests the game options: their defaults, their saved stream across file versions, the master
 * password, the amounts derived from choices, and the checksums over the loaded rule data. A plain
 * struct, TForm, models the saved values, with its own writer and its own account of what reading
 * an old version should give, so the class is compared with something that does not share its
 * code. The usual path is form to bytes, bytes into options, options back to a form, and both
 * forms compared as text. Much of the state is global (File_Version, the scramble position, the
 * default password, the rule tables), so File_Version must be set before a read and the fixture
 * puts the globals back. The checksum tests at the end add a private copy of the data folder.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "platform/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every value the options save, as plain data with the setup screen's
// defaults, to describe a stream independently of the class under test.
struct TForm {
  // These initial values have to equal those of a fresh TGame_Options, which the first test
  // checks. A new saved option needs a field here and a line in Form_Of, Apply, Write_Form and
  // Describe, and in Read_As too if older files lack it.
  uint16_t Quadrant_Type = 1;
  uint8_t Quadrant_Size = 2;
  bool All_Warp_Points_Connected = true, No_Warp_Points = false, Warp_Points_Anywhere = false;
  bool All_Systems_Seen = false, Omnipresent_View = false, Finite_Resources = false;
  bool Same_Size_Home_Planets = true;
  uint8_t Event_Frequency = 2, Max_Event_Severity = 2, Technology_Cost = 2;
  std::vector<std::string> Allowed_Tech_Areas;
  uint8_t Starting_Resources = 2, Home_Planet_Value = 2, Starting_Planets = 1;
  bool Start_In_Same_System = false, Evenly_Distributed = true;
  uint8_t Score_Display = 2, New_Player_Tech_Level = 1, New_Player_Racial_Points = 2;
  bool Random_Computer_Empires = true, Random_Neutral_Empires = true;
  uint8_t Computer_Player_Count = 2, Computer_Difficulty = 2, Computer_Bonus = 1;
  std::string Master_Password;  // as stored: a hash or empty
  uint16_t Max_Units_Per_Player = 2000, Max_Ships_Per_Player = 200;
  bool Cheat_Codes_Allowed = true, Team_Mode = false, No_Tactical_Combat = false;
  bool Spare_Flag_1 = false, Spare_Flag_2 = false, Complete_Tech_Tree = false;
  bool Allow_Gifts = true, Allow_Tech_Trades = true, Allow_Surrender = true, Allow_Intel_Projects = true;
  bool No_Ruins = false, Breathable_Only = false, Home_Type_Only = false, Save_Map_In_Game = false;
  uint8_t Play_Style = 1;
  std::string Game_File_Name, Save_Folder;
  uint8_t Connection = 1, Autosave_Turns = 0;
  bool Turn_Based_Movement = true, Simultaneous_Movement = false;
  int32_t Combat_Count = 0, Game_Id = 0, Turn_Id = 0;
  uint32_t Reserved_Value = 0;
  // Indexed in the order of Checksum_Fields, which is also the order in the stream.
  int32_t Checksums[7] = {0, 0, 0, 0, 0, 0, 0};
};

// Unlike the defaults in every field.
TForm Unusual_Form() {
  // A field that is lost, swapped or left at its default somewhere on the way then shows up in the
  // comparison. The password stays empty here, and the tests that need one fill in a hash.
  TForm F;
  // Too large for one byte, so a type written or read as a byte would not survive.
  F.Quadrant_Type = 300;
  F.Quadrant_Size = 3;
  F.All_Warp_Points_Connected = false;
  F.No_Warp_Points = F.Warp_Points_Anywhere = F.All_Systems_Seen = F.Omnipresent_View = F.Finite_Resources = true;
  F.Same_Size_Home_Planets = false;
  F.Event_Frequency = 4;
  F.Max_Event_Severity = 3;
  F.Technology_Cost = 1;
  // An empty name between others must keep its place, and 300 letters are more than a one-byte
  // length could count.
  F.Allowed_Tech_Areas = {"Weapons", "", std::string(300, 'w')};
  F.Starting_Resources = 3;
  F.Home_Planet_Value = 1;
  F.Starting_Planets = 4;
  F.Start_In_Same_System = true;
  F.Evenly_Distributed = false;
  F.Score_Display = 3;
  F.New_Player_Tech_Level = 3;
  F.New_Player_Racial_Points = 4;
  F.Random_Computer_Empires = F.Random_Neutral_Empires = false;
  F.Computer_Player_Count = 3;
  F.Computer_Difficulty = 1;
  F.Computer_Bonus = 4;
  F.Max_Units_Per_Player = 40;
  // The largest value a word can hold, so it must not be taken as negative on the way.
  F.Max_Ships_Per_Player = 65535;
  F.Cheat_Codes_Allowed = false;
  F.Team_Mode = F.No_Tactical_Combat = F.Spare_Flag_1 = F.Spare_Flag_2 = F.Complete_Tech_Tree = true;
  F.Allow_Gifts = F.Allow_Tech_Trades = F.Allow_Surrender = F.Allow_Intel_Projects = false;
  F.No_Ruins = F.Breathable_Only = F.Home_Type_Only = F.Save_Map_In_Game = true;
  F.Play_Style = 2;
  F.Game_File_Name = "Galaxy One";
  F.Save_Folder = "c:\\games\\saves";
  F.Connection = 3;
  F.Autosave_Turns = 5;
  F.Turn_Based_Movement = false;
  F.Simultaneous_Movement = true;
  F.Combat_Count = -7;
  F.Game_Id = 999999999;
  F.Turn_Id = 123456;
  F.Reserved_Value = 0xDEADBEEF;
  // Gives seven different negative sums, from -100003 to -700021, so two swapped checksums or a
  // lost sign are noticed.
  for (int I = 0; I < 7; ++I) F.Checksums[I] = (I + 1) * -100003;
  return F;
}

int32_t* Checksum_Fields(TGame_Options& O, int I) {
  int32_t* const Fields[7] = {&O.Components_Checksum,  &O.Facilities_Checksum, &O.Vehicle_Sizes_Checksum,
                              &O.Planet_Sizes_Checksum, &O.Tech_Areas_Checksum, &O.Comp_Enhancements_Checksum,
                              &O.Racial_Traits_Checksum};
  return Fields[I];
}

TForm Form_Of(const TGame_Options& C) {
  // Checksum_Fields hands out writable pointers and so wants options that are not const; here they
  // are used for reading.
  TGame_Options& O = const_cast<TGame_Options&>(C);
  TForm F;
  F.Quadrant_Type = O.Quadrant_Type;
  F.Quadrant_Size = O.Quadrant_Size;
  F.All_Warp_Points_Connected = O.All_Warp_Points_Connected;
  F.No_Warp_Points = O.No_Warp_Points;
  F.Warp_Points_Anywhere = O.Warp_Points_Anywhere;
  F.All_Systems_Seen = O.All_Systems_Seen;
  F.Omnipresent_View = O.Omnipresent_View;
  F.Finite_Resources = O.Finite_Resources;
  F.Same_Size_Home_Planets = O.Same_Size_Home_Planets;
  F.Event_Frequency = O.Event_Frequency;
  F.Max_Event_Severity = O.Max_Event_Severity;
  F.Technology_Cost = O.Technology_Cost;
  F.Allowed_Tech_Areas = O.Allowed_Tech_Areas;
  F.Starting_Resources = O.Starting_Resources;
  F.Home_Planet_Value = O.Home_Planet_Value;
  F.Starting_Planets = O.Starting_Planets;
  F.Start_In_Same_System = O.Start_In_Same_System;
  F.Evenly_Distributed = O.Evenly_Distributed;
  F.Score_Display = O.Score_Display;
  F.New_Player_Tech_Level = O.New_Player_Tech_Level;
  F.New_Player_Racial_Points = O.New_Player_Racial_Points;
  F.Random_Computer_Empires = O.Random_Computer_Empires;
  F.Random_Neutral_Empires = O.Random_Neutral_Empires;
  F.Computer_Player_Count = O.Computer_Player_Count;
  F.Computer_Difficulty = O.Computer_Difficulty;
  F.Computer_Bonus = O.Computer_Bonus;
  // Fresh options make their hash when it is first asked for, so taking a form of them is also
  // what brings the hash into being. Tests of the state before that must not call Form_Of first.
  F.Master_Password = O.Get_Master_Password();
  F.Max_Units_Per_Player = O.Max_Units_Per_Player;
  F.Max_Ships_Per_Player = O.Max_Ships_Per_Player;
  F.Cheat_Codes_Allowed = O.Cheat_Codes_Allowed;
  F.Team_Mode = O.Team_Mode;
  F.No_Tactical_Combat = O.No_Tactical_Combat;
  F.Spare_Flag_1 = O.Spare_Flag_1;
  F.Spare_Flag_2 = O.Spare_Flag_2;
  F.Complete_Tech_Tree = O.Complete_Tech_Tree;
  F.Allow_Gifts = O.Allow_Gifts;
  F.Allow_Tech_Trades = O.Allow_Tech_Trades;
  F.Allow_Surrender = O.Allow_Surrender;
  F.Allow_Intel_Projects = O.Allow_Intel_Projects;
  F.No_Ruins = O.No_Ruins;
  F.Breathable_Only = O.Breathable_Only;
  F.Home_Type_Only = O.Home_Type_Only;
  F.Save_Map_In_Game = O.Save_Map_In_Game;
  F.Play_Style = O.Play_Style;
  F.Game_File_Name = O.Game_File_Name;
  F.Save_Folder = O.Save_Folder;
  F.Connection = O.Connection;
  F.Autosave_Turns = O.Autosave_Turns;
  F.Turn_Based_Movement = O.Turn_Based_Movement;
  F.Simultaneous_Movement = O.Simultaneous_Movement;
  F.Combat_Count = O.Combat_Count;
  F.Game_Id = O.Game_Id;
  F.Turn_Id = O.Turn_Id;
  F.Reserved_Value = O.Reserved_Value;
  for (int I = 0; I < 7; ++I) F.Checksums[I] = *Checksum_Fields(O, I);
  return F;
}

// Everything but the master password, which only a hash can set.
void Apply(const TForm& F, TGame_Options& O) {
  // The mirror image of Form_Of; an option missing here would keep its default and make the round
  // trip test fail.
  O.Quadrant_Type = F.Quadrant_Type;
  O.Quadrant_Size = F.Quadrant_Size;
  O.All_Warp_Points_Connected = F.All_Warp_Points_Connected;
  O.No_Warp_Points = F.No_Warp_Points;
  O.Warp_Points_Anywhere = F.Warp_Points_Anywhere;
  O.All_Systems_Seen = F.All_Systems_Seen;
  O.Omnipresent_View = F.Omnipresent_View;
  O.Finite_Resources = F.Finite_Resources;
  O.Same_Size_Home_Planets = F.Same_Size_Home_Planets;
  O.Event_Frequency = F.Event_Frequency;
  O.Max_Event_Severity = F.Max_Event_Severity;
  O.Technology_Cost = F.Technology_Cost;
  O.Allowed_Tech_Areas = F.Allowed_Tech_Areas;
  O.Starting_Resources = F.Starting_Resources;
  O.Home_Planet_Value = F.Home_Planet_Value;
  O.Starting_Planets = F.Starting_Planets;
  O.Start_In_Same_System = F.Start_In_Same_System;
  O.Evenly_Distributed = F.Evenly_Distributed;
  O.Score_Display = F.Score_Display;
  O.New_Player_Tech_Level = F.New_Player_Tech_Level;
  O.New_Player_Racial_Points = F.New_Player_Racial_Points;
  O.Random_Computer_Empires = F.Random_Computer_Empires;
  O.Random_Neutral_Empires = F.Random_Neutral_Empires;
  O.Computer_Player_Count = F.Computer_Player_Count;
  O.Computer_Difficulty = F.Computer_Difficulty;
  O.Computer_Bonus = F.Computer_Bonus;
  O.Max_Units_Per_Player = F.Max_Units_Per_Player;
  O.Max_Ships_Per_Player = F.Max_Ships_Per_Player;
  O.Cheat_Codes_Allowed = F.Cheat_Codes_Allowed;
  O.Team_Mode = F.Team_Mode;
  O.No_Tactical_Combat = F.No_Tactical_Combat;
  O.Spare_Flag_1 = F.Spare_Flag_1;
  O.Spare_Flag_2 = F.Spare_Flag_2;
  O.Complete_Tech_Tree = F.Complete_Tech_Tree;
  O.Allow_Gifts = F.Allow_Gifts;
  O.Allow_Tech_Trades = F.Allow_Tech_Trades;
  O.Allow_Surrender = F.Allow_Surrender;
  O.Allow_Intel_Projects = F.Allow_Intel_Projects;
  O.No_Ruins = F.No_Ruins;
  O.Breathable_Only = F.Breathable_Only;
  O.Home_Type_Only = F.Home_Type_Only;
  O.Save_Map_In_Game = F.Save_Map_In_Game;
  O.Play_Style = F.Play_Style;
  O.Game_File_Name = F.Game_File_Name;
  O.Save_Folder = F.Save_Folder;
  O.Connection = F.Connection;
  O.Autosave_Turns = F.Autosave_Turns;
  O.Turn_Based_Movement = F.Turn_Based_Movement;
  O.Simultaneous_Movement = F.Simultaneous_Movement;
  O.Combat_Count = F.Combat_Count;
  O.Game_Id = F.Game_Id;
  O.Turn_Id = F.Turn_Id;
  O.Reserved_Value = F.Reserved_Value;
  for (int I = 0; I < 7; ++I) *Checksum_Fields(O, I) = F.Checksums[I];
}

// The gate version itself counts as new enough: 1.08 has the field gated at 1.08, 1.07 does not.
bool At_Least(const std::string& Version, const std::string& Gate) { return Compare_Version_Text(Version, Gate) >= 0; }

// The stream of a form as a writer of that version put it down; a lying
// writer may give another count of allowed tech areas than it writes.
void Write_Form(TStream_Writer& W, const TForm& F, const std::string& Version, int32_t Area_Count = -1) {
  // The order and width of these writes are the file format. The values carry no names, so moving
  // one line or changing Byte to Word shifts whatever follows it.
  Write_Word(W, F.Quadrant_Type);
  Write_Byte(W, F.Quadrant_Size);
  for (bool B : {F.All_Warp_Points_Connected, F.No_Warp_Points, F.Warp_Points_Anywhere, F.All_Systems_Seen,
                 F.Omnipresent_View, F.Finite_Resources})
    Write_Boolean(W, B);
  // A gated field sits in the middle of the stream, not at its end, so a reader that asks for it
  // in an older file would take the next field's byte instead.
  if (At_Least(Version, "1.08")) Write_Boolean(W, F.Same_Size_Home_Planets);
  Write_Byte(W, F.Event_Frequency);
  Write_Byte(W, F.Max_Event_Severity);
  Write_Byte(W, F.Technology_Cost);
  // A negative Area_Count means the true number of names. With a count given, the names written
  // below stay the same, so the two can disagree on purpose.
  Write_Word(W, static_cast<uint16_t>(Area_Count >= 0 ? Area_Count : F.Allowed_Tech_Areas.size()));
  for (const std::string& Name : F.Allowed_Tech_Areas) Write_String(W, Name);
  Write_Byte(W, F.Starting_Resources);
  Write_Byte(W, F.Home_Planet_Value);
  Write_Byte(W, F.Starting_Planets);
  Write_Boolean(W, F.Start_In_Same_System);
  Write_Boolean(W, F.Evenly_Distributed);
  Write_Byte(W, F.Score_Display);
  Write_Byte(W, F.New_Player_Tech_Level);
  Write_Byte(W, F.New_Player_Racial_Points);
  Write_Boolean(W, F.Random_Computer_Empires);
  Write_Boolean(W, F.Random_Neutral_Empires);
  Write_Byte(W, F.Computer_Player_Count);
  Write_Byte(W, F.Computer_Difficulty);
  Write_Byte(W, F.Computer_Bonus);
  // Written exactly as the form holds it, be it a hash, clear text or a damaged hash. That lets
  // tests make files which the options class would not write itself.
  Write_String(W, F.Master_Password);
  Write_Word(W, F.Max_Units_Per_Player);
  Write_Word(W, F.Max_Ships_Per_Player);
  for (bool B : {F.Cheat_Codes_Allowed, F.Team_Mode, F.No_Tactical_Combat, F.Spare_Flag_1, F.Spare_Flag_2,
                 F.Complete_Tech_Tree})
    Write_Boolean(W, B);
  if (At_Least(Version, "0.29")) {
    Write_Boolean(W, F.Allow_Gifts);
    Write_Boolean(W, F.Allow_Tech_Trades);
  }
  // The gates follow the place of the field in the stream and not the age of the version, which is
  // why 1.39 comes before 1.13 here. Sorting them by version would break the format.
  if (At_Least(Version, "1.39")) Write_Boolean(W, F.Allow_Surrender);
  if (At_Least(Version, "1.13")) Write_Boolean(W, F.Allow_Intel_Projects);
  if (At_Least(Version, "1.25")) {
    Write_Boolean(W, F.No_Ruins);
    Write_Boolean(W, F.Breathable_Only);
    Write_Boolean(W, F.Home_Type_Only);
  }
  if (At_Least(Version, "1.31")) Write_Boolean(W, F.Save_Map_In_Game);
  Write_Byte(W, F.Play_Style);
  Write_String(W, F.Game_File_Name);
  if (At_Least(Version, "1.10")) Write_String(W, F.Save_Folder);
  if (At_Least(Version, "1.43")) Write_Byte(W, F.Connection);
  Write_Byte(W, F.Autosave_Turns);
  Write_Boolean(W, F.Turn_Based_Movement);
  Write_Boolean(W, F.Simultaneous_Movement);
  if (At_Least(Version, "1.12")) Write_Integer(W, F.Combat_Count);
  if (At_Least(Version, "1.72")) {
    Write_Integer(W, F.Game_Id);
    Write_Integer(W, F.Turn_Id);
    Write_Longword(W, F.Reserved_Value);
  }
  // The checksums are older than the ids gated at 1.72 but come after them, so a 1.42 stream goes
  // from Combat_Count straight to the checksums.
  if (At_Least(Version, "1.42"))
    for (int32_t Sum : F.Checksums) Write_Integer(W, Sum);
}

// What options holding Before hold after reading Written from a file of
// that version (the password kept verbatim: Written holds a hash).
TForm Read_As(const TForm& Written, const TForm& Before, const std::string& Version) {
  // Starts from what was written and corrects the fields that version did not hold. A missing
  // field either keeps the value from Before or gets a fixed one, and the unit limit is converted.
  // The tech areas that files before 1.08 gain from the loaded table are not modelled here, so
  // callers must leave that table empty.
  TForm F = Written;
  if (!At_Least(Version, "1.08")) F.Same_Size_Home_Planets = true;
  // The bound keeps the product inside 16 bits: the largest converted limit is 999 * 50 = 49950.
  if (!At_Least(Version, "1.22") && F.Max_Units_Per_Player < 1000)
    F.Max_Units_Per_Player = static_cast<uint16_t>(F.Max_Units_Per_Player * 50);
  if (!At_Least(Version, "0.29")) {
    // Kept from before the read, unlike Allow_Intel_Projects below, which is set to true when the
    // file lacks it.
    F.Allow_Gifts = Before.Allow_Gifts;
    F.Allow_Tech_Trades = Before.Allow_Tech_Trades;
  }
  if (!At_Least(Version, "1.39")) F.Allow_Surrender = Before.Allow_Surrender;
  if (!At_Least(Version, "1.13")) F.Allow_Intel_Projects = true;
  if (!At_Least(Version, "1.25")) F.No_Ruins = F.Breathable_Only = F.Home_Type_Only = false;
  if (!At_Least(Version, "1.31")) F.Save_Map_In_Game = false;
  if (!At_Least(Version, "1.10")) F.Save_Folder.clear();
  if (!At_Least(Version, "1.43")) F.Connection = Before.Connection;
  if (!At_Least(Version, "1.12")) F.Combat_Count = 0;
  if (!At_Least(Version, "1.72")) F.Game_Id = F.Turn_Id = 0, F.Reserved_Value = 0;
  if (!At_Least(Version, "1.42"))
    for (int I = 0; I < 7; ++I) F.Checksums[I] = Before.Checksums[I];
  return F;
}

std::string Describe(const TForm& F) {
  std::ostringstream S;
  // The unary plus makes a uint8_t print as a number; without it the stream would print the
  // character with that code.
  S << F.Quadrant_Type << ' ' << +F.Quadrant_Size << ' ' << F.All_Warp_Points_Connected << F.No_Warp_Points
    << F.Warp_Points_Anywhere << F.All_Systems_Seen << F.Omnipresent_View << F.Finite_Resources
    << F.Same_Size_Home_Planets << ' ' << +F.Event_Frequency << +F.Max_Event_Severity << +F.Technology_Cost
    << " areas[";
  // The mark after each name keeps empty names visible: "Weapons" and "" give "Weapons;;", which
  // differs from "Weapons;" alone.
  for (const std::string& Name : F.Allowed_Tech_Areas) S << Name << ';';
  S << "] " << +F.Starting_Resources << +F.Home_Planet_Value << +F.Starting_Planets << F.Start_In_Same_System
    << F.Evenly_Distributed << ' ' << +F.Score_Display << +F.New_Player_Tech_Level << +F.New_Player_Racial_Points
    << F.Random_Computer_Empires << F.Random_Neutral_Empires << ' ' << +F.Computer_Player_Count
    << +F.Computer_Difficulty << +F.Computer_Bonus << " pw[" << F.Master_Password << "] units "
    << F.Max_Units_Per_Player << " ships " << F.Max_Ships_Per_Player << ' ' << F.Cheat_Codes_Allowed << F.Team_Mode
    << F.No_Tactical_Combat << F.Spare_Flag_1 << F.Spare_Flag_2 << F.Complete_Tech_Tree << " gifts "
    << F.Allow_Gifts << F.Allow_Tech_Trades << F.Allow_Surrender << F.Allow_Intel_Projects << " ruins "
    << F.No_Ruins << F.Breathable_Only << F.Home_Type_Only << F.Save_Map_In_Game << " style " << +F.Play_Style
    << " [" << F.Game_File_Name << "][" << F.Save_Folder << "] conn " << +F.Connection << " auto "
    << +F.Autosave_Turns << ' ' << F.Turn_Based_Movement << F.Simultaneous_Movement << " combats "
    << F.Combat_Count << " ids " << F.Game_Id << ' ' << F.Turn_Id << ' ' << F.Reserved_Value << " sums";
  for (int32_t Sum : F.Checksums) S << ' ' << Sum;
  return S.str();
}

class GameOptions : public ::testing::Test {
protected:
  void SetUp() override {
    Use_Minimum_Password_Hash_Limits();
    // Has to be set before a test makes options, since they take the default password that holds
    // at their making.
    Set_Default_Master_Password("quadle");
    Reset_Scramble_State();
    // Fixed arguments give each test the same grid, so its bytes do not depend on which tests ran
    // before.
    Select_Scramble_Grid(Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815));
    // The stream does not carry its version. The reader and Data_Files_Match go by this global, so
    // a test that works with an older version has to set it itself.
    File_Version = Current_File_Version;
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
  }
  void TearDown() override {
    Reset_Scramble_State();
    File_Version.clear();
    // The autosave test moves the date, so it is put back here.
    Game_Date = 24000;
    // Comes before Reset_Game_Options below, because options take up the default password when
    // they are reset; in the other order the shared instance could keep the password of the last
    // test.
    Set_Default_Master_Password("quadle");
    Clear_Components();
    Clear_Facilities();
    Clear_Vehicle_Sizes();
    Clear_Component_Enhancements();
    Clear_Planet_Sizes();
    Free_Racial_Traits();
    Clear_Tech_Areas();
    Reset_Game_Options();
  }
  // Every stream of a test starts at the table's first key.
  static void Restart_Keys() { Set_Scramble_Position(1, 3); }

  // The key position moves on as a stream is written. Without the restart the same options would
  // give different bytes the second time, and the byte comparisons would fail.
  static Bytes Bytes_Of(const TGame_Options& Options) {
    Restart_Keys();
    TStream_Writer Writer;
    Options.Write_To_Stream(Writer);
    return Writer.Bytes();
  }
  // The same for a form, through Write_Form instead of the class, so that both results can be
  // compared byte for byte.
  static Bytes Bytes_Of(const TForm& Form, const std::string& Version) {
    Restart_Keys();
    TStream_Writer Writer;
    Write_Form(Writer, Form, Version);
    return Writer.Bytes();
  }
  // File_Version must already match the version the data was written for.
  static void Read(TGame_Options& Options, const Bytes& Data) {
    Restart_Keys();
    TStream_Reader Reader(Data);
    Options.Read_From_Stream(Reader);
    // Catches a reader that stops early, for example by skipping a gated field near the end, even
    // when the values it did read look right.
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  }

  static void Add_Tech_Area(const std::string& Name, bool Can_Be_Removed, uint16_t Start, uint16_t Raise,
                            uint16_t Maximum) {
    // Ids follow the place in the table and start at 1, so the first area added gets 1 and the
    // next one 2.
    const uint16_t Id = static_cast<uint16_t>(Tech_Area_Count() + 1);
    auto Area = std::make_unique<TTech_Area>();
    Area->Id = Id;
    Area->Name = Name;
    Area->Can_Be_Removed = Can_Be_Removed;
    Area->Start_Level = Start;
    Area->Raise_Level = Raise;
    Area->Maximum_Level = Maximum;
    Tech_Areas.Put_Last(Id, std::move(Area));
  }
};

// --- defaults, stream ----------------------------------------------------------------

TEST_F(GameOptions, FreshOptionsHoldTheSetupScreenDefaults) {
  TGame_Options Options;
  TForm Expected;
  Expected.Master_Password = Options.Get_Master_Password();  // salted: checked below
  EXPECT_EQ(Describe(Form_Of(Options)), Describe(Expected));
  // Compares the class's writer with Write_Form, which fixes the order, width and gates of the
  // fields and not just their values.
  EXPECT_EQ(Bytes_Of(Options), Bytes_Of(Expected, Current_File_Version));

  // The built-in default password, but only ever as a hash.
  EXPECT_TRUE(Is_Password_Hash(Options.Get_Master_Password()));
  EXPECT_EQ(Options.Get_Master_Password().find("quadle"), std::string::npos);
  EXPECT_TRUE(Options.Has_Master_Password());
  EXPECT_TRUE(Options.Check_Master_Password("quadle"));
  EXPECT_FALSE(Options.Check_Master_Password(""));

  // Reset goes back to the defaults from anything.
  Apply(Unusual_Form(), Options);
  // The password is removed first, so that Reset has to bring it back and cannot pass by leaving
  // it alone.
  Options.Set_Master_Password("");
  Options.Reset();
  // The text includes the hash. This asks for the very same hash as before, not another salted one
  // of the same password.
  EXPECT_EQ(Describe(Form_Of(Options)), Describe(Expected));
}

TEST_F(GameOptions, StreamRoundTripsByteForByteInTheOrderOfTheFields) {
  TGame_Options Options;
  const TForm Unusual = Unusual_Form();
  Apply(Unusual, Options);
  Options.Set_Master_Password("Swordfish");
  TForm Written = Unusual;
  Written.Master_Password = Options.Get_Master_Password();

  const Bytes First = Bytes_Of(Options);
  // Unusual values in the fields make this stronger than the same check on the defaults, where two
  // swapped fields with equal values would go unseen.
  EXPECT_EQ(First, Bytes_Of(Written, Current_File_Version));

  TGame_Options Read_Back;
  Read(Read_Back, First);
  EXPECT_EQ(Describe(Form_Of(Read_Back)), Describe(Written));
  // Writing what was read must give the first bytes again, so saving a loaded game loses nothing.
  EXPECT_EQ(Bytes_Of(Read_Back), First);
  EXPECT_TRUE(Read_Back.Check_Master_Password("swordfish"));

  // Assign copies every field.
  TGame_Options Copy;
  Copy.Assign(Read_Back);
  EXPECT_EQ(Describe(Form_Of(Copy)), Describe(Written));
  // Assigning options to themselves must not empty the strings or the list while copying.
  Copy.Assign(Copy);
  EXPECT_EQ(Describe(Form_Of(Copy)), Describe(Written));
}

TEST_F(GameOptions, OlderFilesGiveTheirDefaultsOrKeepWhatTheOptionsHeld) {
  // Each version gate on its near and far side. Before the read the options
  // hold values unlike both the file and the defaults, so a kept field shows.
  TForm Written = Unusual_Form();
  // Has to stay below 1000, so that the conversion shows: versions before 1.22 read 40 as 2000,
  // later ones as 40.
  Written.Max_Units_Per_Player = 40;
  // A hash is kept as it stands, as Read_As expects. Clear text would be hashed with a new salt on
  // reading, and the result could not be predicted.
  Written.Master_Password = Hash_Password("Swordfish");
  TForm Before;
  // True here and false in the file, so a kept value can be told from a read one: gifts stay true
  // for 0.28 and become false from 0.29 on.
  Before.Allow_Gifts = Before.Allow_Tech_Trades = Before.Allow_Surrender = true;
  Before.Connection = 2;
  for (int I = 0; I < 7; ++I) Before.Checksums[I] = 11 * (I + 1);
  // Must be gone after any of these reads, because the list in the stream replaces the one held
  // before.
  Before.Allowed_Tech_Areas = {"Left Over"};
  Before.No_Ruins = Before.Breathable_Only = Before.Home_Type_Only = Before.Save_Map_In_Game = true;
  Before.Combat_Count = 5;
  Before.Game_Id = Before.Turn_Id = 9;
  Before.Reserved_Value = 9;
  Before.Save_Folder = "kept?";
  Before.Allow_Intel_Projects = false;
  Before.Same_Size_Home_Planets = false;

  // Mostly pairs around a gate, such as 1.07 and 1.08; 1.12 also serves as the near side of 1.13,
  // and 1.42 as that of 1.43. A new gate in the format needs its two versions here.
  for (const char* Version : {"0.28", "0.29", "1.07", "1.08", "1.09", "1.10", "1.11", "1.12", "1.21", "1.22",
                              "1.24", "1.25", "1.30", "1.31", "1.38", "1.39", "1.41", "1.42", "1.43", "1.71",
                              "1.72", Current_File_Version}) {
    SCOPED_TRACE(Version);
    TGame_Options Options;
    Apply(Before, Options);
    // Set before the read below, which chooses its gates by it.
    File_Version = Version;
    Read(Options, Bytes_Of(Written, Version));
    EXPECT_EQ(Describe(Form_Of(Options)), Describe(Read_As(Written, Before, Version)));
  }
}

TEST_F(GameOptions, UnitLimitsOfOldFilesCountedGroupsOfFifty) {
  struct Case {
    const char* Version;
    uint16_t Written, Read;
  } const Cases[] = {
      {"1.21", 40, 2000}, {"1.21", 999, 49950}, {"1.21", 1000, 1000}, {"1.21", 0, 0},
      {"1.22", 40, 40},   {"1.95", 999, 999},
  };
  // The cases sit on the edges of the rule. 999 is the last limit converted, giving 49950; 1000 is
  // taken as a number of units and stays; 0 stays 0; and from 1.22 on even small limits are left
  // alone.
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Version) + " " + std::to_string(C.Written));
    TForm Written;
    Written.Max_Units_Per_Player = C.Written;
    File_Version = C.Version;
    TGame_Options Options;
    Read(Options, Bytes_Of(Written, C.Version));
    EXPECT_EQ(Options.Max_Units_Per_Player, C.Read);
  }
}

TEST_F(GameOptions, FilesBeforeTheTechChoiceAllowEveryAreaOfTheLoadedData) {
  Add_Tech_Area("Construction", false, 1, 3, 10);
  Add_Tech_Area("Weapons", true, 2, 5, 20);
  TForm Written;
  Written.Allowed_Tech_Areas = {"Listed"};
  for (const char* Version : {"1.07", "1.08"}) {
    SCOPED_TRACE(Version);
    File_Version = Version;
    TGame_Options Options;
    // Something to be replaced: neither version may keep this name.
    Options.Allowed_Tech_Areas = {"Before"};
    Read(Options, Bytes_Of(Written, Version));
    // Before 1.08 the loaded areas are added after the ones the file lists, including
    // Construction, which cannot be removed. From 1.08 on the file's list stands alone, even with
    // names the loaded data does not have.
    const std::vector<std::string> Expected =
        std::string(Version) == "1.07" ? std::vector<std::string>{"Listed", "Construction", "Weapons"}
                                       : std::vector<std::string>{"Listed"};
    EXPECT_EQ(Options.Allowed_Tech_Areas, Expected);
  }
}

TEST_F(GameOptions, ABadStreamIsRefusedAndChangesNothing) {
  TGame_Options Source;
  Apply(Unusual_Form(), Source);
  const Bytes Good = Bytes_Of(Source);

  TGame_Options Options;
  // Sets these options apart from both the defaults and the source, so a stray reset would show as
  // clearly as a partial read.
  Options.Set_Master_Password("Kept");
  const std::string Before = Describe(Form_Of(Options));

  // Cut short anywhere: a read error, nothing changed.
  for (size_t Cut : {size_t(0), size_t(1), Good.size() / 2, Good.size() - 1}) {
    // The cuts leave nothing, half of the first word, half of the stream, and all but the last
    // byte. The last one is the hardest: nearly everything reads well, and still none of it may
    // reach the options.
    SCOPED_TRACE(Cut);
    const Bytes Short(Good.begin(), Good.begin() + static_cast<std::ptrdiff_t>(Cut));
    Restart_Keys();
    TStream_Reader Reader(Short);
    EXPECT_THROW(Options.Read_From_Stream(Reader), EReadError);
    EXPECT_EQ(Describe(Form_Of(Options)), Before);
  }

  // A count of allowed tech areas that the bytes left cannot hold is
  // refused before anything is made.
  Restart_Keys();
  TStream_Writer Lying;
  // The form has no areas at all, but the stream claims 65535 of them.
  Write_Form(Lying, TForm(), Current_File_Version, 65535);
  Restart_Keys();
  TStream_Reader Reader(Lying.Bytes());
  EXPECT_THROW(Options.Read_From_Stream(Reader), EReadError);
  EXPECT_EQ(Describe(Form_Of(Options)), Before);
}

// --- the master password ----------------------------------------------------------------

TEST_F(GameOptions, MasterPasswordIsAHashOfTheTextAsSignInComparesIt) {
  TGame_Options Options;
  Options.Set_Master_Password("  Swordfish ");
  const std::string Stored = Options.Get_Master_Password();
  EXPECT_TRUE(Is_Password_Hash(Stored));
  EXPECT_TRUE(Is_Acceptable_Password_Hash(Stored));
  // Searched without its first letter, so the text would be found whether it was stored with a
  // capital S or a small one.
  EXPECT_EQ(Stored.find("wordfish"), std::string::npos);

  struct Case {
    const char* Typed;
    bool Matches;
  } const Cases[] = {{"swordfish", true}, {"SWORDFISH", true}, {"\tSwordFish  ", true},
                     {"swordfis", false}, {"sword fish", false}, {"", false}, {"   ", false}};
  // Case and blanks at the ends do not count, but a blank inside does, so "sword fish" fails.
  // Blank input does not match once a password is set.
  for (const Case& C : Cases) EXPECT_EQ(Options.Check_Master_Password(C.Typed), C.Matches) << C.Typed;

  // Salted: the same password hashes differently each time, both verify.
  TGame_Options Other;
  Other.Set_Master_Password("swordfish");
  EXPECT_NE(Other.Get_Master_Password(), Stored);
  EXPECT_TRUE(Other.Check_Master_Password("Swordfish"));

  // Empty and blank texts are no password; the empty text matches them.
  for (const char* None : {"", "   ", "\t"}) {
    Options.Set_Master_Password(None);
    EXPECT_FALSE(Options.Has_Master_Password());
    EXPECT_EQ(Options.Get_Master_Password(), "");
    // With no password the check is not simply passed: blank text matches, while any real word,
    // such as the default below, is refused.
    EXPECT_TRUE(Options.Check_Master_Password(""));
    EXPECT_TRUE(Options.Check_Master_Password("  "));
    EXPECT_FALSE(Options.Check_Master_Password("quadle"));
  }
}

// Fresh options stand for the default password as it was when they were made,
// checked and saved as its hash would be, though they hash it only when the
// hash itself is asked for.
TEST_F(GameOptions, FreshOptionsKeepTheDefaultPasswordOfTheirMaking) {
  struct Case {
    const char* Default;
    const char* Typed;
    bool Matches;
  } const Cases[] = {{"quadle", " QUADLE\t", true}, {"quadle", "quadl", false}, {"quadle", "", false},
                     {"  ", "", true},               {"  ", " ", true},         {"  ", "quadle", false}};
  for (const Case& C : Cases) {
    Set_Default_Master_Password(C.Default);
    TGame_Options Options;
    // Changed after the options were made, so a check that looked up the current default would
    // give wrong answers below.
    Set_Default_Master_Password("changed later");
    EXPECT_EQ(Options.Has_Master_Password(), !Trim_Blanks(C.Default).empty()) << C.Default;
    // Asked before Get_Master_Password, so this covers the state in which no hash has been made
    // yet. The same check is repeated below once the hash exists, and both must agree.
    EXPECT_EQ(Options.Check_Master_Password(C.Typed), C.Matches) << C.Default << " / " << C.Typed;
    // A copy made before the hash stands for the same text.
    TGame_Options Copy;
    Copy.Assign(Options);
    // For the blank default the copy's hash is empty, and Verify_Password has to match that with
    // blank text alone.
    EXPECT_EQ(Verify_Password(Copy.Get_Master_Password(), C.Typed), C.Matches) << C.Default << " / " << C.Typed;
    // The hash once made is what the options check and save.
    const std::string Hash = Options.Get_Master_Password();
    // A default made of blanks is no password, so it gives an empty text and not a hash of
    // nothing.
    EXPECT_EQ(Hash.empty(), Trim_Blanks(C.Default).empty());
    EXPECT_EQ(Options.Check_Master_Password(C.Typed), C.Matches);
    TGame_Options Read_Back;
    Read(Read_Back, Bytes_Of(Options));
    // Reading must take the saved hash over as it is; hashing it again would lock out the real
    // password.
    EXPECT_EQ(Read_Back.Get_Master_Password(), Hash);
  }
}


TEST_F(GameOptions, AClearTextPasswordFromAnOlderFileIsHashedOnRead) {
  struct Case {
    const char* In_File;
    const char* Typed;
    bool Has_Password;
  } const Cases[] = {{" Quadle ", "QUADLE", true}, {"", "", false}, {"  ", "", false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.In_File);
    TForm Written;
    Written.Master_Password = C.In_File;
    TGame_Options Options;
    // The form writes the password as clear text, which the class would not do, so the reader has
    // to notice that it is no hash and turn it into one.
    Read(Options, Bytes_Of(Written, Current_File_Version));
    EXPECT_EQ(Options.Has_Master_Password(), C.Has_Password);
    EXPECT_TRUE(Options.Check_Master_Password(C.Typed));
    // Holds for the blank passwords too: having none does not mean that anything typed is
    // accepted.
    EXPECT_FALSE(Options.Check_Master_Password("wrong"));
    if (C.Has_Password) {
      EXPECT_TRUE(Is_Password_Hash(Options.Get_Master_Password()));
      // Written again, the file holds the hash, which reads back unchanged.
      TGame_Options Again;
      Read(Again, Bytes_Of(Options));
      EXPECT_EQ(Again.Get_Master_Password(), Options.Get_Master_Password());
    }
  }
}

TEST_F(GameOptions, AHashThatIsMalformedOrTooCostlyIsARefusedRead) {
  const std::string Good = Hash_Password("Swordfish");
  ASSERT_TRUE(Is_Acceptable_Password_Hash(Good));
  // Same salt and digest, but asking for 1 GiB or 100 passes.
  const size_t M = Good.find("$m=");
  // The hash text carries its costs as "$m=...,t=...,p=...". Cutting at these three marks lets the
  // lines below swap one number and leave the salt and digest alone.
  const size_t T = Good.find(",t=");
  const size_t P = Good.find(",p=");
  ASSERT_TRUE(M != std::string::npos && T != std::string::npos && P != std::string::npos);
  // The memory figure counts KiB, and 1048576 KiB make 1 GiB.
  const std::string Costly_Memory = Good.substr(0, M) + "$m=1048576" + Good.substr(T);
  const std::string Costly_Time = Good.substr(0, T) + ",t=100" + Good.substr(P);
  // A result of -1 would mean that libsodium cannot read the text at all. Anything else shows that
  // the altered hash is well formed, so it is refused below for its cost and not its shape.
  ASSERT_NE(crypto_pwhash_str_needs_rehash(Costly_Memory.c_str(), crypto_pwhash_OPSLIMIT_MIN,
                                           crypto_pwhash_MEMLIMIT_MIN),
            -1);

  // In turn: the bare prefix, the prefix with junk, a hash whose memory mark is renamed, and the
  // two costly ones. Text that starts with the prefix counts as a hash, so a bad one fails the
  // read and is not hashed as if it were a clear password.
  for (const std::string& Bad : {std::string(crypto_pwhash_STRPREFIX), std::string(crypto_pwhash_STRPREFIX) + "junk",
                                 Good.substr(0, M) + "$q=" + Good.substr(M + 3), Costly_Memory, Costly_Time}) {
    SCOPED_TRACE(Bad);
    EXPECT_FALSE(Is_Acceptable_Password_Hash(Bad));
    // The password typed is the right one, so the refusal comes from the limits or the form of the
    // hash.
    EXPECT_FALSE(Verify_Password(Bad, "Swordfish"));
    TForm Written;
    Written.Master_Password = Bad;
    TGame_Options Options;
    const std::string Before = Describe(Form_Of(Options));
    Restart_Keys();
    const Bytes Data = Bytes_Of(Written, Current_File_Version);
    Restart_Keys();
    TStream_Reader Reader(Data);
    EXPECT_THROW(Options.Read_From_Stream(Reader), EReadError);
    EXPECT_EQ(Describe(Form_Of(Options)), Before);
  }
}

TEST_F(GameOptions, TheDefaultMasterPasswordIsASetting) {
  Set_Default_Master_Password("Castle");
  EXPECT_EQ(Get_Default_Master_Password(), "Castle");
  TGame_Options Options;
  EXPECT_TRUE(Options.Check_Master_Password("castle"));
  EXPECT_FALSE(Options.Check_Master_Password("quadle"));

  Set_Default_Master_Password("");
  // Options already made do not follow a changed default by themselves; they take it up at the
  // reset.
  Options.Reset();
  EXPECT_FALSE(Options.Has_Master_Password());
  EXPECT_TRUE(Options.Check_Master_Password(""));
}

// --- queries ---------------------------------------------------------------------------

TEST_F(GameOptions, ChoicesGiveTheirAmounts) {
  TGame_Options Options;
  struct Case {
    uint8_t Code;
    uint16_t Racial_Points;
    int32_t Planets, Resources;
    double Multiplier, Rate;
  } const Cases[] = {
      {0, 0, 0, 0, 0, 0},          {1, 0, 1, 5000, 1, 1},   {2, 2000, 3, 20000, 2, 1.5},
      {3, 3000, 5, 100000, 3, 2},  {4, 5000, 10, 0, 5, 3},  {5, 0, 0, 0, 0, 0},
      {255, 0, 0, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(+C.Code);
    // One code goes into four options at once, which works because they share the range 1 to 4.
    // Codes outside it, here 0, 5 and 255, give 0 throughout, while code 4 still has no starting
    // resources of its own and gives 0 there.
    Options.New_Player_Racial_Points = Options.Starting_Planets = Options.Starting_Resources =
        Options.Computer_Bonus = C.Code;
    EXPECT_EQ(Options.Get_Racial_Points(), C.Racial_Points);
    EXPECT_EQ(Options.Get_Starting_Planet_Count(), C.Planets);
    EXPECT_EQ(Options.Get_Starting_Resources(), C.Resources);
    EXPECT_EQ(Options.Get_Computer_Bonus_Multiplier(), C.Multiplier);
    EXPECT_EQ(Options.Get_Computer_Bonus_Rate(), C.Rate);
  }
  for (uint8_t Connection : {0, 1, 2, 3, 4}) {
    Options.Connection = Connection;
    // Connections 2 and 3 are the TCP/IP ones; the loop also tries the values next to them.
    EXPECT_EQ(Options.Is_Tcp_Ip_Game(), Connection == 2 || Connection == 3) << +Connection;
  }
}

TEST_F(GameOptions, AllowedTechAreasAndTheStartingTechTotal) {
  Add_Tech_Area("Construction", false, 1, 3, 10);
  Add_Tech_Area("Weapons", true, 2, 5, 20);
  Add_Tech_Area("Temporal Physics", true, 4, 6, 7);
  TGame_Options Options;
  // "WEAPONS" allows the area Weapons despite its case, but "Temporal" is just the start of
  // "Temporal Physics" and does not allow it.
  Options.Allowed_Tech_Areas = {"WEAPONS", "Temporal"};
  // An area that cannot be removed is always allowed; names compare without
  // regard to case but whole.
  EXPECT_TRUE(Options.Tech_Area_Allowed(1));
  EXPECT_TRUE(Options.Tech_Area_Allowed(2));
  EXPECT_FALSE(Options.Tech_Area_Allowed(3));
  // Ids run from 1 to the number of areas, so 4 and 0 throw and do not count as forbidden areas.
  EXPECT_THROW(Options.Tech_Area_Allowed(4), ERule_Table_Error);
  EXPECT_THROW(Options.Tech_Area_Allowed(0), ERule_Table_Error);

  // Indexed by the tech level choice. Choice 1 adds up the start levels of the allowed areas, 2
  // the raise levels and 3 the maximum levels, giving 3, 8 and 30. Temporal Physics is not
  // allowed, so its 4, 6 and 7 stay out, and the choices 0 and 4 give 0.
  const int32_t Totals[] = {0, 1 + 2, 3 + 5, 10 + 20, 0};
  for (uint8_t Level = 0; Level <= 4; ++Level) {
    Options.New_Player_Tech_Level = Level;
    EXPECT_EQ(Options.Get_Starting_Tech_Total(), Totals[Level]) << +Level;
  }
}

TEST_F(GameOptions, AutosaveTurns) {
  TGame_Options Options;
  struct Case {
    uint8_t Every;
    int32_t Date;
    bool Asked, Expected;
  } const Cases[] = {
      {5, 24005, true, true}, {5, 24006, true, false}, {5, 24005, false, false},
      {0, 24000, true, false}, {1, 24001, true, true}, {10, 24010, true, true},
  };
  // With a step of 5, date 24005 saves and 24006 does not. A step of 0 means no autosave, even on
  // a round date, and must not end up as a divisor. Without Asked the answer is no, whatever the
  // date.
  for (const Case& C : Cases) {
    Options.Autosave_Turns = C.Every;
    Game_Date = C.Date;
    EXPECT_EQ(Options.Is_Autosave_Turn(C.Asked), C.Expected) << +C.Every << " " << C.Date << " " << C.Asked;
  }
}

TEST_F(GameOptions, HomePlanetLevelIsTheLargerOfTheChoiceAndTheSmallestSizeOffered) {
  // 99 is larger than any level a choice gives, so a result taken from a cell not set below stands
  // out.
  for (auto& Row : Smallest_Planet_Size) Row.fill(99);
  Smallest_Planet_Size[3][1] = 2;  // oxygen rock: small
  Smallest_Planet_Size[2][3] = 5;  // methane gas giant: huge
  TGame_Options Options;
  struct Case {
    uint8_t Value, Atmosphere, Surface, Expected;
  } const Cases[] = {
      {1, 3, 1, 2}, {2, 3, 1, 3}, {3, 3, 1, 4}, {0, 3, 1, 2}, {7, 3, 1, 2},
      {1, 2, 3, 5}, {3, 2, 3, 5}, {2, 1, 1, 99}, {2, 0, 1, 99}, {2, 6, 1, 99}, {2, 3, 4, 99},
  };
  // Choices 1 to 3 ask for at least levels 2, 3 and 4. Choice 2 against a table entry of 2 gives
  // 3, while choice 3 against an entry of 5 gives 5. The choices 0 and 7 add nothing and leave the
  // table's value.
  for (const Case& C : Cases) {
    Options.Home_Planet_Value = C.Value;
    EXPECT_EQ(Options.Home_Planet_Value_Level(C.Atmosphere, C.Surface), C.Expected)
        << +C.Value << " " << +C.Atmosphere << " " << +C.Surface;
  }
  // The table is global, so the 99s are taken out again for the tests that follow.
  for (auto& Row : Smallest_Planet_Size) Row.fill(0);
}

TEST_F(GameOptions, SaveGameFolder) {
  TTemp_Folder Tree;
  // Both globals are set aside here and put back by the last lines of the test. The checks in
  // between are EXPECTs, since a failing ASSERT would return before the globals are restored.
  const std::string Saved_Program_Folder = Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings = std::move(Path_Settings);
  Program_Folder = Tree.Path();
  // Made after Program_Folder has been pointed at the temporary tree, and the expected fallback
  // folder is then asked of this same object.
  Path_Settings = std::make_unique<TPath_Settings>();
  Tree.Make_Folder("mysaves");

  TGame_Options Options;
  const std::string Savegame = Path_Settings->Get_Savegame_Folder();
  EXPECT_EQ(Options.Get_Save_Game_Folder(), Savegame);
  Options.Save_Folder = Tree.Path() + "mysaves";
  // The folder comes back with one closing backslash, whether or not the option was given with it.
  EXPECT_EQ(Options.Get_Save_Game_Folder(), Tree.Path() + "mysaves\\");
  Options.Save_Folder = Tree.Path() + "mysaves\\";
  EXPECT_EQ(Options.Get_Save_Game_Folder(), Tree.Path() + "mysaves\\");
  Options.Save_Folder = Tree.Path() + "missing";
  // A folder that does not exist is not used or reported here; the answer is the ordinary savegame
  // folder again.
  EXPECT_EQ(Options.Get_Save_Game_Folder(), Savegame);

  Path_Settings = std::move(Saved_Path_Settings);
  Program_Folder = Saved_Program_Folder;
}

TEST_F(GameOptions, TheOneInstanceKeepsTheAllowedListOfTheLoadedTechAreas) {
  TTemp_Folder Tree;
  const std::string Saved_Program_Folder = Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings = std::move(Path_Settings);
  // The fixtures are copied, so nothing the test does can alter the originals.
  std::filesystem::copy(std::string(ORQ_FIXTURES_DIR) + "/rules_options", Tree.Path(),
                        std::filesystem::copy_options::recursive);
  Program_Folder = Tree.Path();
  Path_Settings = std::make_unique<TPath_Settings>();

  // Goes in through the shared instance, because loading the tech areas updates that one and not
  // options a test makes for itself.
  Game_Options().Allowed_Tech_Areas = {"Old"};
  Game_Options().Quadrant_Size = 3;
  EXPECT_TRUE(Load_Tech_Areas());
  // The names come sorted and not in file order: the checksum test shows Weapons with id 2 and
  // Temporal Physics with id 3 in the same data, yet Temporal Physics stands first. "Old" is gone.
  EXPECT_EQ(Game_Options().Allowed_Tech_Areas,
            (std::vector<std::string>{"Construction", "Temporal Physics", "Weapons"}));
  Reset_Game_Options();
  EXPECT_EQ(Game_Options().Quadrant_Size, 2);
  // The reset empties the list although the tech areas are still loaded; it is filled again by a
  // load, not by a reset.
  EXPECT_TRUE(Game_Options().Allowed_Tech_Areas.empty());

  Path_Settings = std::move(Saved_Path_Settings);
  Program_Folder = Saved_Program_Folder;
}

// --- data checksums ------------------------------------------------------------------------

class GameOptionsData : public GameOptions {
protected:
  void SetUp() override {
    // The base fixture runs first, so that the interface log is empty when Load_All checks it for
    // errors.
    GameOptions::SetUp();
    Saved_Program_Folder = Program_Folder;
    Saved_Path_Settings = std::move(Path_Settings);
    std::filesystem::copy(std::string(ORQ_FIXTURES_DIR) + "/rules_options", Tree.Path(),
                          std::filesystem::copy_options::recursive);
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    // Comes last, after the folder and the settings point at the copy. An ASSERT that fails in
    // there leaves just Load_All, but GoogleTest then skips the test body, so no test runs on
    // half-loaded tables.
    Load_All();
  }
  void TearDown() override {
    // GoogleTest calls this even after a failed ASSERT, so tests of this fixture may stop early
    // and the two globals are still restored.
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
    GameOptions::TearDown();
  }

  static void Load_All() {
    ASSERT_TRUE(Load_Tech_Areas());
    ASSERT_TRUE(Load_Components());
    ASSERT_TRUE(Load_Facilities());
    ASSERT_TRUE(Load_Vehicle_Sizes());
    ASSERT_TRUE(Load_Component_Enhancements());
    ASSERT_TRUE(Load_Planet_Sizes());
    ASSERT_TRUE(Load_Racial_Traits());
    // Looks at the error lists as well as the return values, so faults in the fixture data stop
    // the test before any checksum is taken.
    ASSERT_TRUE(Headless_Interface_Log().Error_Lists.empty());
  }

  // Replaces one line's text in a data file of the copied folder.
  void Change(const std::string& File, const std::string& From, const std::string& To) const {
    const std::string Path = Tree.Path() + "data/" + File;
    // Read in binary, so line ends stay as they are and the replaced text is the one difference in
    // the file.
    std::ifstream In(Path, std::ios::binary);
    std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // Takes the first match alone, so From has to be exact, with its run of blanks, and must first
    // occur in the record that is meant.
    const size_t At = Text.find(From);
    // A misspelt From fails here with its text; otherwise the file would stay unchanged and the
    // test would blame the checksums.
    ASSERT_NE(At, std::string::npos) << From;
    Text.replace(At, From.size(), To);
    Tree.Write("data/" + File, Text);
  }

  // GoogleTest makes a new fixture object for each test, so each one changes a fresh copy of the
  // data.
  TTemp_Folder Tree;
  std::string Saved_Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
};

TEST_F(GameOptionsData, ChecksumsSumTheRecordsOfEachTable) {
  TGame_Options Options;
  Options.Compute_Data_Checksums();
  // Worked by hand from the fixture records.
  // Planet size: id 1, planet 1, small 2, 10 + 1000 + 20, domed 4 + 8, special 0.
  EXPECT_EQ(Options.Planet_Sizes_Checksum, 1 + 1 + 2 + 10 + 1000 + 20 + 4 + 8 + 0);
  // Racial trait: number 1, picture 5, advantage 1, cost 100, production 24, values 10 and 0.
  EXPECT_EQ(Options.Racial_Traits_Checksum, 1 + 5 + 1 + 100 + 24 + 10 + 0);
  // Tech areas: ids, name, description and group lengths, levels, costs, requirements.
  EXPECT_EQ(Options.Tech_Areas_Checksum, (1 + 12 + 16 + 10 + 500 + 1 + 3 + 0 + 7 + 0 + 0) +
                                             (2 + 7 + 5 + 20 + 1000 + 2 + 5 + (1 * 4 + 2 * 7) + 8 + 0 + 0) +
                                             (3 + 16 + 12 + 7 + 4000 + 0 + 1 + 0 + 7 + 0 + 0));
  // A checksum starts at 0, so a table left out of the computation would show up here, including
  // the four whose sums are not worked out above.
  for (int I = 0; I < 7; ++I) EXPECT_NE(*Checksum_Fields(Options, I), 0) << I;
  File_Version = Current_File_Version;
  EXPECT_TRUE(Options.Data_Files_Match());
}

TEST_F(GameOptionsData, AChangedRecordNoLongerMatchesTheGame) {
  struct Case {
    const char* File;
    const char* From;
    const char* To;
    // An index into Checksum_Fields, so the cases have to follow that order.
    int Checksum;  // which one changes
    // Clears the table before loading it again, since the records of the first load are still
    // there.
    std::function<bool()> Reload;
  } const Cases[] = {
      {"Components.txt", "Cost Minerals                 := 30", "Cost Minerals                 := 31", 0,
       [] { Clear_Components(); return Load_Components(); }},
      {"Facility.txt", "Cost Minerals := 600", "Cost Minerals := 601", 1,
       [] { Clear_Facilities(); return Load_Facilities(); }},
      {"VehicleSize.txt", "Tonnage := 150", "Tonnage := 151", 2,
       [] { Clear_Vehicle_Sizes(); return Load_Vehicle_Sizes(); }},
      {"PlanetSize.txt", "Max Population         := 1000", "Max Population         := 1001", 3,
       [] { Clear_Planet_Sizes(); return Load_Planet_Sizes(); }},
      {"TechArea.txt", "Level Cost         := 4000", "Level Cost         := 4001", 4,
       [] { Clear_Tech_Areas(); return Load_Tech_Areas(); }},
      {"CompEnhancement.txt", "Cost Percent              := 150", "Cost Percent              := 151", 5,
       [] { Clear_Component_Enhancements(); return Load_Component_Enhancements(); }},
      {"RacialTraits.txt", "Cost               := 100", "Cost               := 101", 6,
       [] { Free_Racial_Traits(); return Load_Racial_Traits(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.File);
    TGame_Options Game;
    // Taken while the original data is loaded; these sums stand for the saved game in the
    // comparisons below.
    Game.Compute_Data_Checksums();
    Change(C.File, C.From, C.To);
    // The checksums come from the tables in memory, so changing the file has no effect until it is
    // loaded again.
    ASSERT_TRUE(C.Reload());

    File_Version = Current_File_Version;
    EXPECT_FALSE(Game.Data_Files_Match());
    // The first version that saves checksums, so here they already have to agree.
    File_Version = "1.42";
    EXPECT_FALSE(Game.Data_Files_Match());
    // Files from before the checksums were saved match whatever is loaded.
    File_Version = "1.41";
    EXPECT_TRUE(Game.Data_Files_Match());

    // Only the changed table's checksum moved.
    TGame_Options Now;
    Now.Compute_Data_Checksums();
    // Checks both directions: the sum of the changed table must differ, and the other six must be
    // the same as before.
    for (int I = 0; I < 7; ++I)
      EXPECT_EQ(*Checksum_Fields(Now, I) != *Checksum_Fields(Game, I), I == C.Checksum) << I;

    // The change undone, the game matches again.
    Change(C.File, C.To, C.From);
    ASSERT_TRUE(C.Reload());
    File_Version = Current_File_Version;
    EXPECT_TRUE(Game.Data_Files_Match());
  }
}

TEST_F(GameOptionsData, ChecksumsTravelWithTheGame) {
  TGame_Options Host;
  Host.Compute_Data_Checksums();
  // Saved before the data changes, so the stream carries the sums of the original tables.
  const Bytes Saved = Bytes_Of(Host);

  Change("Components.txt", "Tonnage Structure             := 10", "Tonnage Structure             := 11");
  Clear_Components();
  ASSERT_TRUE(Load_Components());
  TGame_Options Player;
  // The player does not compute any sums; the ones it holds come from the host's stream.
  Read(Player, Saved);
  // Compares the host's sums with the tables loaded here, where one component now has a tonnage of
  // 11 in place of 10.
  EXPECT_FALSE(Player.Data_Files_Match());
}

}  // namespace
