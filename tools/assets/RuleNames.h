#pragma once
// What the shipped rule data asks of the pictures and sounds: picture
// numbers, hull picture names, backgrounds, tiles, weapon sounds, songs and
// race picture folders. Read with the game's own data-file loader, taking
// only the keys that name a file.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// One record: upper-cased key -> value, for the keys asked for.
using TRule_Record = std::map<std::string, std::string>;

// Every record of a data file, keeping only the named keys (any case).
// A file that cannot be read gives no records.
std::vector<TRule_Record> Read_Rule_Records(const std::string& File, const std::vector<std::string>& Keys);

// The value of a key of a record (any case), or the fallback.
std::string Record_Value(const TRule_Record& Record, const std::string& Key, const std::string& Fallback = "");
int32_t Record_Number(const TRule_Record& Record, const std::string& Key, int32_t Fallback = 0);

struct TComponent_Art {
  int32_t Pic_Num = 0;
  std::string Name;
  std::string Group;  // "General Group"
  std::string Weapon_Sound;
  std::string Display_Type;
  int32_t Display_Number = 0;
};

struct TFacility_Art {
  int32_t Pic_Num = 0;
  std::string Name;
  std::string Group;
};

struct TSector_Art {
  int32_t Picture_Num = 0;
  std::string Physical_Type;  // Planet, Asteroids, Storm, Star, Warp Point, ...
  std::string Planet_Size;
  std::string Surface;
  std::string Atmosphere;
  std::string Star_Colour;
  std::string Star_Size;
  std::string Combat_Tile;
};

struct THull_Art {
  std::string Name;
  std::string Primary;
  std::string Alternate;
  std::string Vehicle_Type;
  int32_t Tonnage = 0;
};

struct TSystem_Art {
  std::string Background;
  bool Mask_Background = false;
};

struct TRule_Names {
  std::vector<TComponent_Art> Components;
  std::vector<TFacility_Art> Facilities;
  std::vector<TSector_Art> Sectors;
  std::vector<THull_Art> Hulls;
  std::vector<TSystem_Art> Systems;
  std::vector<std::string> Event_Pictures;  // without ".bmp"
  std::vector<std::string> Race_Styles;     // quick start styles: the shipped races
  // Song file names below the music folder, by playlist.
  std::vector<std::string> Intro_Songs;
  std::vector<std::string> Background_Songs;
  std::vector<std::string> Combat_Songs;
  std::vector<std::string> Finale_Pictures;
};

// Reads the data folder (Data_Folder ends in "/").
TRule_Names Read_Rule_Names(const std::string& Data_Folder);
