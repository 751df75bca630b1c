#pragma once
// The rule constants a player may tune in data\settings.txt, the screen
// layout chosen from the screen size, the music and finale-picture lists,
// and the state of a network game in progress.
//
// One instance, Game_Settings, is created with the empty world when the main
// window starts; the start menu loads settings.txt into it with
// Load_Game_Settings. Every rule that depends on a tunable constant reads
// it here. The initialisers below are the values a new instance has: for
// the keys that settings.txt must hold until it is loaded, for the optional
// keys also whenever the file lacks them.
//
// File names taken from settings.txt (songs, finale pictures) are kept as
// written; whoever opens one checks it with Is_Name_Below_Folder
// (platform/Sound.h) and opens nothing for a name that leads out of its
// folder.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/Lists.h"

// A position of the screen layout.
struct TLayout_Point {
  uint16_t X = 0;
  uint16_t Y = 0;
};

// One entry of the population modifiers: up to (and including) Population_Amount
// the production and the space-yard rate are scaled by these percents.
struct TPopulation_Modifier {
  int32_t Population_Amount = 0;
  int32_t Production_Modifier_Percent = 0;
  int32_t SY_Rate_Modifier_Percent = 0;
};

// Limits of one racial characteristic (1..15, Racial_Characteristic_Name).
struct TCharacteristic_Limits {
  int32_t Max_Pct = 0;
  int32_t Min_Pct = 0;
  int32_t Pct_Cost = 0;
  int32_t Threshold = 0;
  int32_t Threshold_Pct_Cost_Pos = 0;  // cost percent above the threshold
  int32_t Threshold_Pct_Cost_Neg = 0;  // cost percent below it
};

// Largest count of a numbered key family in settings.txt (modifiers, styles,
// pictures, songs); a count outside 0..this is refused as an unknown value.
inline constexpr int32_t Max_Settings_Family_Count = 1000;

class TGame_Settings {
public:
  // The layout for the platform's screen size, the values below, empty lists.
  TGame_Settings();
  TGame_Settings(const TGame_Settings&) = delete;
  TGame_Settings& operator=(const TGame_Settings&) = delete;

  // Chooses the layout: the 800 x 600 set for a screen narrower than 801
  // pixels, else the 1024 x 768 set, centred when the screen is at least
  // 1025 pixels wide. The picture folders come from Path_Settings (empty
  // while there is none).
  void Set_Screen_Layout(int32_t Screen_Width, int32_t Screen_Height);

  // Production (space-yard rate) percent of the first population modifier,
  // in file order, whose amount is at least Population; 100 when none.
  int32_t Population_Production_Percent(int32_t Population) const;
  int32_t Population_SY_Rate_Percent(int32_t Population) const;
  // Adds the production and construction-rate lines of that modifier;
  // gives the number of lines added (0..2).
  int32_t Population_Modifier_Text(int32_t Population, std::vector<std::string>& Lines) const;
  // Adds the production line of a mood (1 Riot .. 6 Jubilant) whose
  // modifier is not 100; gives the number of lines added (0 or 1).
  int32_t Happiness_Modifier_Text(int32_t Mood, std::vector<std::string>& Lines) const;
  // Random_Range over the computer-player (Neutral: neutral-player) pair of
  // a level 1 low, 2 medium, 3 high; 0 for another level.
  int32_t Roll_Computer_Player_Value(int32_t Level, bool Neutral) const;

  void Reset_Player_Session();
  void Reset_Host_Session();

  // --- screen layout (set by the constructor, never saved) ----------------
  bool Large_Screen = false;  // the 1024 x 768 layout
  bool Small_Screen = false;  // the 800 x 600 layout
  std::string Screens_Folder;
  std::string Systems_Folder;
  uint16_t System_View_Width = 0;
  uint16_t System_View_Height = 0;
  uint16_t System_View_Left = 0;
  uint16_t System_View_Top = 0;
  uint16_t Galaxy_View_Width = 0;
  uint16_t Galaxy_View_Height = 0;
  uint16_t Galaxy_View_Left = 0;
  uint16_t Galaxy_View_Top = 0;
  uint16_t Object_Panel_Width = 0;
  uint16_t Object_Panel_Height = 0;
  uint16_t Object_Panel_Left = 0;
  uint16_t Object_Panel_Top = 0;
  uint16_t Command_Bar_Width = 0;
  uint16_t Command_Bar_Height = 0;
  uint16_t Command_Bar_Left = 0;
  uint16_t Command_Bar_Top = 0;
  uint16_t Status_Line_Width = 0;
  uint16_t Status_Line_Height = 0;
  uint16_t Status_Line_Left = 0;
  uint16_t Status_Line_Top = 0;
  // Where the main screen's frame pictures are drawn.
  TLayout_Point Frame_Top;
  TLayout_Point Frame_Left;
  TLayout_Point Frame_Right;
  TLayout_Point Frame_Bottom;
  TLayout_Point Frame_Middle;
  TLayout_Point Frame_Top_Gal;
  TLayout_Point Frame_Top_Sys;
  TLayout_Point Frame_Top_Title;
  TLayout_Point Frame_Right_Filler;
  uint8_t Sector_Cell_Width = 0;
  uint8_t Sector_Cell_Height = 0;
  uint8_t System_View_Margin_X = 0;  // the sector grid's offset inside the system view
  uint8_t System_View_Margin_Y = 0;
  uint16_t Galaxy_Map_Width = 0;  // drawing area inside the galaxy view
  uint16_t Galaxy_Map_Height = 0;
  uint16_t Galaxy_Map_Offset_X = 0;
  uint16_t Galaxy_Map_Offset_Y = 0;
  // x of the texts in the title bar of the combat and replay windows.
  uint16_t Combat_Header_Title_X = 0;
  uint16_t Combat_Header_Location_Label_X = 0;
  uint16_t Combat_Header_Location_X = 0;
  uint16_t Combat_Header_Turn_Label_X = 0;
  uint16_t Combat_Header_Turn_X = 0;
  uint16_t Combat_Header_Empires_Label_X = 0;
  uint16_t Combat_Header_Picture_X = 0;

  // --- settings.txt: required keys, named as their keys --------------------
  int32_t Maximum_Number_Of_Systems = 100;
  int32_t Minimum_Empire_Minerals_Generation = 0;
  int32_t Minimum_Empire_Organics_Generation = 0;
  int32_t Minimum_Empire_Radioactives_Generation = 0;
  int32_t Minimum_Empire_Point_Storage = 0;
  int32_t Scrap_Facility_Percent_Returned = 0;
  int32_t Scrap_Unit_Percent_Returned = 0;
  int32_t Scrap_Ship_Percent_Returned = 0;
  int32_t UnMothball_Ship_Percent_Cost = 0;
  int32_t Maximum_Trade_Percentage = 0;
  int32_t Treaty_Subjugated_Resource_Percentage = 0;
  int32_t Treaty_Protectorate_Resource_Percentage = 0;
  uint16_t Planet_Value_Low_Percent = 0;
  uint16_t Planet_Value_High_Percent = 0;
  int32_t Planet_Value_Low_Resources = 0;
  int32_t Planet_Value_High_Resources = 0;
  uint16_t Asteroids_Value_Low_Percent = 0;
  uint16_t Asteroids_Value_High_Percent = 0;
  int32_t Asteroids_Value_Low_Resources = 0;
  int32_t Asteroids_Value_High_Resources = 0;
  uint16_t Plr_Planet_Value_Low_Percent = 0;
  uint16_t Plr_Planet_Value_Medium_Percent = 0;
  uint16_t Plr_Planet_Value_High_Percent = 0;
  int32_t Plr_Planet_Value_Low_Resources = 0;
  int32_t Plr_Planet_Value_Medium_Resources = 0;
  int32_t Plr_Planet_Value_High_Resources = 0;
  int32_t Upgrade_Facility_Cost_Percent = 0;
  uint8_t Event_Percent_Chance_Low = 0;
  uint8_t Event_Percent_Chance_Medium = 0;
  uint8_t Event_Percent_Chance_High = 0;
  int32_t Maintenance_Cost_Amt_Per_Dead = 50000;
  uint8_t Empire_Starting_Percent_Maint_Cost = 0;
  uint8_t Empire_Starting_Percent_Reproduction = 0;
  uint8_t Combat_Fighter_Group_Amount = 0;
  uint8_t Combat_Mine_Group_Amount = 0;
  uint8_t Combat_Satellite_Group_Amount = 0;
  int32_t Empire_Base_Planet_Mineral_Usage_Rate = 0;
  int32_t Empire_Base_Planet_Organic_Usage_Rate = 0;
  int32_t Empire_Base_Planet_Radioactive_Usage_Rate = 0;
  int32_t Defending_Units_Per_Population = 0;
  int32_t Population_Defender_Attack_Strength = 0;
  int32_t Population_Defender_Hit_Points = 0;
  int32_t Automatic_Colonization_Population = 0;
  int32_t Planet_Value_Percent_Loss_After_Owner_Death = 0;
  int32_t Retrofit_Cost_Percent_For_Comps = 100;
  int32_t Retrofit_Cost_Percent_For_Comp_Removal = 10;
  int32_t Retrofit_Max_Percent_Difference_In_Cost = 30;
  int32_t Maximum_Emergency_Build_Turns = 10;  // at most 200
  int32_t Construction_Queue_Emergency_Build_Rate_Percent = 200;
  int32_t Construction_Queue_Slow_Build_Rate_Percent = 50;
  int32_t Damage_Points_To_Kill_One_Population = 10;
  int32_t Population_Required_To_Operate_One_Facility = 100;
  int32_t Number_Of_Quick_Start_Styles = 0;
  int32_t Supply_Amount_For_Low_Supply_Warning = 1000;
  int32_t Combat_Base_To_Hit_Value = 100;
  int32_t Combat_To_Hit_Modifier_Per_Square_Distance = 10;
  int32_t Num_Finale_Lose_Pictures = 0;
  int32_t Num_Finale_Human_Dead_Pictures = 0;
  int32_t Num_Finale_Victory_Pictures = 0;
  int32_t Intelligence_Defense_Modifier_Percent = 120;
  int32_t Ground_Combat_Damage_Modifier_Percent = 10;
  int32_t Number_Of_Space_Combat_Turns = 30;
  int32_t Number_Of_Ground_Combat_Turns = 30;
  int32_t Ram_Ship_Source_Modifier_Percent = 60;
  int32_t Ram_Ship_Target_Modifier_Percent = 100;
  int32_t AI_Mega_Evil_Empire_Threshold_Score_Thousands = 500;
  int32_t AI_Human_Mega_Evil_Empire_Score_Percent = 200;
  int32_t AI_Computer_Mega_Evil_Empire_Score_Percent = 300;
  int32_t Home_System_Percentage_Value_With_No_Spaceport = 25;
  int32_t Captured_Ship_Additional_Reload_Combat_Turns = 5;
  int32_t Created_Storm_Maximum_Obscuration_Level = 2;
  int32_t Created_Storm_Maximum_Turbulence_Damage = 200;
  int32_t Created_Storm_Maximum_Shield_Disruption = 5000;
  int32_t Maximum_Mines_Per_Player_Per_Sector = 100;
  int32_t Maximum_Satellites_Per_Player_Per_Sector = 100;
  int32_t Default_Number_Of_Units_Per_Player = 2000;
  int32_t Default_Number_Of_Ships_Per_Player = 200;
  int32_t Maximum_Population_For_Abandon_Planet_Order = 50;
  int32_t System_Ship_Movement_Delay_Milliseconds = 0;
  int32_t Drone_Supply_Usage_Per_Turn = 200;
  int32_t Population_Mass = 5;
  int32_t Reproduction_Check_Frequency = 1;
  int32_t Fighter_Supply_Usage_Per_Turn = 10;
  int32_t Minimum_Computer_Player_Low_Setting = 1;
  int32_t Maximum_Computer_Player_Low_Setting = 3;
  int32_t Minimum_Computer_Player_Medium_Setting = 3;
  int32_t Maximum_Computer_Player_Medium_Setting = 7;
  int32_t Minimum_Computer_Player_High_Setting = 6;
  int32_t Maximum_Computer_Player_High_Setting = 10;
  int32_t Minimum_Neutral_Player_Low_Setting = 1;
  int32_t Maximum_Neutral_Player_Low_Setting = 3;
  int32_t Minimum_Neutral_Player_Medium_Setting = 3;
  int32_t Maximum_Neutral_Player_Medium_Setting = 7;
  int32_t Minimum_Neutral_Player_High_Setting = 6;
  int32_t Maximum_Neutral_Player_High_Setting = 10;

  bool Allow_CD_Music = true;
  bool Use_Old_Log_Political_Message_Display = false;
  bool Remote_Mining_Decreases_Asteroid_Value = true;
  bool Simultaneous_Games_Show_Strategic_Combat = false;
  bool Allow_Export_Of_Weapon_And_Component_Data = false;
  bool Create_Log_Text_Files_For_Players = false;
  bool Create_Log_Text_File_For_Game = false;
  bool AI_Uses_Mega_Evil_Empire = true;
  bool Create_Combat_Replay = true;
  bool Drones_Can_Be_Hit_By_Mines = true;
  bool Fighters_Can_Be_Hit_By_Mines = true;

  // --- settings.txt: optional keys ---------------------------------------------
  uint16_t Maximum_Planet_Percent_Value = 250;
  uint16_t Minimum_Planet_Percent_Value = 0;
  int32_t Maximum_Planet_Resource_Value = 999000000;
  int32_t Minimum_Planet_Resource_Value = 0;
  bool Bases_Can_Join_Fleets = false;
  bool No_Retrofit_Adding_Of_Spaceyards = true;
  bool No_Retrofit_Adding_Of_Colony_Module = true;
  int32_t Seeker_Combat_Defense_Modifier = 40;
  int32_t Planet_Combat_Offense_Modifier = 30;
  int32_t Planet_Combat_Defense_Modifier = -200;

  // --- population modifiers: 1..Number_Of_Population_Modifiers (entry 0 unused)
  int32_t Number_Of_Population_Modifiers = 0;
  std::vector<TPopulation_Modifier> Population_Modifiers = std::vector<TPopulation_Modifier>(1);

  // --- racial characteristic limits: 1..15 (entry 0 unused) -----------------
  std::array<TCharacteristic_Limits, 16> Characteristic_Limits{};

  // --- mood modifiers: 1 Riot .. 6 Jubilant (entry 0 unused) ----------------
  std::array<int32_t, 7> Mood_Modifiers{};

  // --- lists -----------------------------------------------------------------
  std::vector<std::string> Quick_Start_Styles;
  std::vector<std::string> Intro_Songs;  // file names below the music folder
  std::vector<std::string> Background_Songs;
  std::vector<std::string> Combat_Songs;
  std::vector<std::string> Finale_Lose_Pictures;  // file names below the finale pictures folder
  std::vector<std::string> Finale_Human_Dead_Pictures;
  std::vector<std::string> Finale_Victory_Pictures;

  // --- personality groups: 1..Random_Player_Personality_Groups (at most 10) -
  int32_t Random_Player_Personality_Groups = 0;
  std::array<int32_t, 11> Random_Player_Personality_Group_Percent{};

  // --- network game, player side ---------------------------------------------
  int32_t Player_State = 0;   // the player window's state 0..10
  int32_t Player_Number = 0;  // the player's number in the network game
  std::string Player_Source_Address;
  std::string Player_Host_Address;
  std::string Player_Name;
  // The name the host seated on the player's last connect it answered: the
  // empire his turns open, whatever the name box holds since.
  std::string Player_Seated_Name;
  std::vector<std::string> Player_Chat;
  bool Player_In_Game = false;

  // --- network game, host side: one row per player (row i is player i + 1) -
  int32_t Host_State = 0;  // the host window's state 0..9
  std::vector<std::string> Session_Empire_Names;
  std::vector<std::string> Session_Player_Names;
  std::vector<std::string> Session_Addresses;
  std::vector<std::string> Session_Statuses;
  std::string Session_Game_File;
  // The turn out to the players, kept as it goes out: the date and ids
  // orders must carry, whatever game is loaded meanwhile (a replay loads
  // last turn's). Known is false until a turn is out in this session.
  bool Session_Turn_Known = false;
  int32_t Session_Turn_Date = 0;
  int32_t Session_Turn_Game_Id = 0;
  int32_t Session_Turn_Id = 0;
  bool Host_Receives_Orders = false;
  bool Host_Relays_Chat = false;
  bool Resume_Host_Session = false;
  std::vector<std::string> Host_Chat;
  // Pending password resets: player numbers and their new passwords, parallel.
  TWordList Password_Reset_Players;
  std::vector<std::string> Password_Reset_Texts;

private:
  const TPopulation_Modifier* Find_Population_Modifier(int32_t Population, int32_t& Number) const;
};

// The loader of settings.txt: one record.
class TGame_Settings_Loader : public TData_File_Loader {
public:
  TGame_Settings_Loader(const std::string& File_Name, TGame_Settings& Settings);

protected:
  // Sets the optional keys to their values and empties the lists that the
  // file fills, so a second load never doubles them.
  void Begin_Load() override;
  void Read_Record(int32_t Record_Number) override;

private:
  // A number or a flag into its field when the key is there (a missing
  // required key gives the loader's line). The narrow fields keep the low
  // bits of the number, as they always have.
  template <class T>
  void Read_Value(const std::string& Key, T& Field, bool Optional);
  template <class T>
  void Read_Integer(const std::string& Key, T& Field) { Read_Value(Key, Field, false); }
  void Read_Flag(const std::string& Key, bool& Field) { Read_Value(Key, Field, false); }
  template <class T>
  void Read_Optional_Integer(const std::string& Key, T& Field) { Read_Value(Key, Field, true); }
  void Read_Optional_Flag(const std::string& Key, bool& Field) { Read_Value(Key, Field, true); }
  // The count of a numbered family: 0 when the key is missing; a count
  // outside 0..Max_Settings_Family_Count gives an unknown-value line and 0.
  int32_t Read_Family_Count(const std::string& Key, bool Optional);
  void Read_Text_Family(const std::string& Count_Key, int32_t& Count, const std::string& Entry_Key,
                        std::vector<std::string>& List);
  void Read_Song_Family(const std::string& Count_Key, const std::string& Entry_Key, std::vector<std::string>& List);

  TGame_Settings& Settings;
};

// The one instance; created with the empty world.
extern std::unique_ptr<TGame_Settings> Game_Settings;
// Game_Settings, or the start values while no settings exist (tests, tools).
const TGame_Settings& Current_Game_Settings();

// Loads Get_Settings_File (lower-cased, resolved) into Game_Settings and
// shows its error lines titled "Game Settings Data File Errors: " + path;
// false when there were any. Needs Path_Settings and Game_Settings.
bool Load_Game_Settings();
