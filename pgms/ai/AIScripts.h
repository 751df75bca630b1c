#pragma once
// The computer players' script files: which loader reads which file, the
// shared holders of the loaded contents, the default set loaded at start-up,
// and the two small tuning files (settings and fleets).
//
// Each kind of content is one program-wide object: whichever empire loaded
// its file last owns what is there. A loader skips the read when the same
// file (case-blind) is loaded already; the fleet settings hold a stratagem
// number of the loading player, so they are kept per file and player.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ai/AIScriptReading.h"  // the loaders' shared steps, for every script unit
#include "foundation/DataFileLoader.h"
#include "foundation/Globals.h"

// --- settings ------------------------------------------------------------------------------
class TAI_Settings {
public:
  static constexpr int32_t Tonnage_Cap_Count = 3;

  TAI_Settings() = default;
  TAI_Settings(const TAI_Settings&) = delete;
  TAI_Settings& operator=(const TAI_Settings&) = delete;

  // The wait between attacks; one turn in Team Mode.
  int32_t Get_Attack_Wait_Turns() const;
  // True when one resource's limit maintenance of the player's ministers is
  // above the allowed share of its income (far: the share raised by 20).
  bool Maintenance_Over_Limit(uint8_t Player) const;
  bool Maintenance_Far_Over_Limit(uint8_t Player) const;

  // Cap N at [N - 1].
  std::array<int32_t, Tonnage_Cap_Count> Max_Tonnage_Amount{};
  std::array<int32_t, Tonnage_Cap_Count> Max_Tonnage_Num_Turns{};
  int32_t Turns_To_Wait_Until_Next_Attack = 0;
  int32_t Maximum_Maintenance_Percent = 80;
  int32_t Maximum_Research_Point_Generation = 300000;
  int32_t Maximum_Intelligence_Point_Generation = 300000;
  int32_t Maximum_Systems_To_Defend = 3;
  bool Angry_Over_Allied_Colonizable_Planets = true;
  bool Angry_Over_Enemy_Colonizable_Planets = false;
  int32_t Allied_Planets_Attack_Percent = 5;
  int32_t Enemy_Planets_Attack_Percent = 5;
  int32_t Personality_Group = 0;
  bool Ships_Avoid_Minefields = false;
  bool Ships_Avoid_Restricted_Systems = false;
  bool Clear_Orders_On_Enemy = false;
  bool Clear_Orders_On_All = false;
  int32_t Satellites_Kept_As_Cargo_Percent = 40;
  int32_t Drones_Kept_As_Cargo_Percent = 40;
  int32_t Anti_Ship_Drones_Per_Target = 3;
  int32_t Anti_Planet_Drones_Per_Target = 3;
  int32_t Anti_Ship_Drone_Max_Distance = 5;
  int32_t Anti_Planet_Drone_Max_Distance = 5;

private:
  bool Over_Limit(uint8_t Player, int32_t Percent) const;
};

class TAI_Settings_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// --- fleet settings ------------------------------------------------------------------------
struct TAI_Fleet_Division {
  int32_t Max_Ships = 0;    // 0 or less: the planet bound applies
  int32_t Max_Planets = 0;
  int32_t Num_Fleets = 0;
};

class TAI_Fleet_Settings {
public:
  static constexpr uint16_t Max_Divisions = 10;

  TAI_Fleet_Settings() = default;
  TAI_Fleet_Settings(const TAI_Fleet_Settings&) = delete;
  TAI_Fleet_Settings& operator=(const TAI_Fleet_Settings&) = delete;

  // Division N, 1..Max_Divisions; any other N raises ERule_Table_Error.
  TAI_Fleet_Division& Get_Division(int32_t N);
  const TAI_Fleet_Division& Get_Division(int32_t N) const;

  uint16_t Num_Divisions = 0;
  std::array<TAI_Fleet_Division, Max_Divisions> Divisions{};  // division N at [N - 1]
  uint8_t Percentage_Of_Ships_For_Fleets = 80;
  uint8_t Dont_Use_For_Num_Turns = 20;
  uint16_t Default_Formation = 1;  // number in the formation list
  uint16_t Default_Strategy = 1;   // number in the loading player's stratagem list
  int32_t Percentage_Of_Fleets_For_Defense = 70;
};

class TAI_Fleet_Settings_Loader : public TData_File_Loader {
public:
  TAI_Fleet_Settings_Loader(const std::string& File_Name, uint8_t Player);

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  uint8_t Player;
};

// --- holders and loaders -------------------------------------------------------------------
// The loaded contents; nullptr while none are loaded.
TAI_Settings* AI_Settings();
TAI_Fleet_Settings* AI_Fleet_Settings();
// The lower-cased name of the file loaded last (empty when none), and for
// the fleet settings the player they were loaded for.
const std::string& Loaded_AI_Settings_File();
const std::string& Loaded_AI_Fleet_Settings_File();
uint8_t Loaded_AI_Fleet_Settings_Player();

// True when the contents were loaded without an error line or were loaded
// already; errors are shown once per read and what was read stays loaded.
bool Load_AI_Settings(const std::string& Name);
bool Load_AI_Fleet_Settings(const std::string& Name, uint8_t Player);
void Clear_AI_Settings();
void Clear_AI_Fleet_Settings();

// Fleets to keep for an empire of this many ships and planets (loaded
// fleet settings; 0 when none are loaded).
int32_t Fleets_For_Empire_Size(int32_t Ships, int32_t Planets);
// Share: the ships one of Fleet_Count fleets should have out of
// Total_Ships; true when Fleet_Ships is below it. No fleets: a share of 0.
bool Fleet_Needs_More_Ships(int32_t Fleet_Ships, int32_t Fleet_Count, int32_t Total_Ships, int32_t& Share);

// Data-file group 13: the AI folder's "Default" scripts, each resolved
// through the mod folder. Always reports success.
bool Load_Default_AI_Lists();
void Clear_Default_AI_Lists();
