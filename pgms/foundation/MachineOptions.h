#pragma once
// Preferences of this computer rather than of a game: sound and music
// switches, display and combat-animation choices, default unit limits, the
// last saved game and the remembered network peers. They live in the
// user's settings store of "Quorvath" / "Korvane" (platform/SettingsStore.h),
// one value per field under the names below; and the sound effects of the
// game are played by file name through Play_Sound.
#include <array>
#include <cstdint>
#include <string>

struct TMachine_Options {
  bool Use_Palette = false;                                 // "Use Palette"
  bool Play_Sounds = true;                                  // "Play Sounds"
  bool Play_CD_Music = true;                                // "Play CD Music"
  bool Complete_Strategic_Details = true;                   // "Complete Strategic Details"
  bool Fast_Tactical_Combat = false;                        // "Fast Tactical Combat"
  int32_t Music_Volume = 100;                               // "Music Volume"
  int32_t Max_Ships_Per_Player = 500;                       // "Max Ships Per Player"
  int32_t Max_Mines_Per_Player = 500;                       // "Max Mines Per Player"
  std::string Last_Saved_Game_Name;                         // "Last Saved Game Name"
  bool Animate_Normal_Movement = true;                      // "Animate Normal Movement"
  bool Animate_Combat_Movement = true;                      // "Animate Combat Movement"
  bool Combat_Tactical_Show_Group_Id = false;               // "Combat Tactical Show Group ID"
  bool Combat_Tactical_Show_Viewing_Rectangle = true;       // "Combat Tactical Show Viewing Rectangle"
  bool Combat_Tactical_Center_On_Current_Ship = true;       // "Combat Tactical Center On Current Ship"
  bool Combat_Tactical_Show_Weapon_To_Hit_Chances = false;  // "Combat Tactical Show Weapon To Hit Chances"
  bool Combat_Tactical_Show_Grid_Lines = false;             // "Combat Tactical Show Grid Lines"
  bool Show_Ship_Movement_Lines = false;                    // "Show Ship Movement Lines"
  bool Use_Classic_Sound_Effects = false;                   // "Use Classic Sound Effects"
  // 1..10 (entry 0 unused): "TCPIP Player Host IP Address " + N and
  // "TCPIP Player Player Names " + N.
  std::array<std::string, 11> Host_Addresses;
  std::array<std::string, 11> Player_Names;

  bool operator==(const TMachine_Options&) const = default;
};

// The one record of the run; starts with the defaults.
extern TMachine_Options Machine_Options;

// Organisation and application of the settings store.
inline constexpr const char* Machine_Options_Organisation = "Quorvath";
inline constexpr const char* Machine_Options_Application = "Korvane";

// Every field to its default.
void Reset_Machine_Options();

// Reads every value, in field order (for N = 1..10 the host address N, then
// the player name N). All or nothing: when the store is missing, has no
// "Use Palette", or any value is missing or of the wrong kind, every field
// takes its default (also those already read).
void Load_Machine_Options();

// Writes every value in the same order, creating the store when missing;
// when it cannot be created or written, nothing is written and nothing is
// said.
void Save_Machine_Options();

// When "Play Sounds" is on, plays the wave file Get_Sounds_Folder + name
// ("Use Classic Sound Effects" on) or Get_New_Sounds_Folder + name. With
// Asynchronous it returns at once, else when the sound has ended. A missing
// file plays nothing; a name that leads out of its folder (Is_Name_Below_
// Folder of platform/Sound.h) is not played; nothing plays before
// Path_Settings exists.
void Play_Sound(const std::string& File_Name, bool Asynchronous);
