#pragma once
// Where every file of the game lies: below the program folder, or below an
// active mod folder that may replace any subset of the program's files.
//
// Paths are built as the game writes them, Program_Folder + "data\" +
// "Components.txt"; the platform layer (platform/Files.h) maps them to the
// disk. Lower-casing only ever touches the part below Program_Folder: the
// program folder itself is taken as it is.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/DataFileLoader.h"

class TBitmap;

// A mod folder must stay below the program folder: a relative name such as
// "MyMod" or "mods\X" (with or without a trailing separator). Refused: an
// empty name, a root ("\x", "/x"), a drive ("C:..."), any ".." part and
// control characters. The command-line mode calls this before
// TPath_Settings::Set_Mod_Folder and fails the start when it is false.
bool Is_Valid_Mod_Folder(const std::string& Folder);

// Path with the part after Program_Folder lower-cased; a path that does not
// start with Program_Folder comes back unchanged.
std::string Lower_Below_Program_Folder(const std::string& Path);

class TPath_Settings {
public:
  // Mod off, folder empty; creates "backup\", "history\", "maps\",
  // "savegame\" and "temp\" below Program_Folder when missing, raising
  // Exception when one cannot be created.
  TPath_Settings();
  TPath_Settings(const TPath_Settings&) = delete;
  TPath_Settings& operator=(const TPath_Settings&) = delete;

  // Reads Program_Folder + "path.txt"; shows its error lines and gives
  // false when there are any.
  bool Load_Path_File();
  // Folder with its trailing "\" already appended; mod on. Raises Exception
  // for a folder that Is_Valid_Mod_Folder refuses.
  void Set_Mod_Folder(const std::string& Folder);

  bool Get_Mod_Active() const { return Mod_Active; }
  const std::string& Get_Mod_Folder() const { return Mod_Folder; }

  // Program_Folder + Relative_Folder, or the mod's copy of that folder when
  // a mod is on and the folder exists there.
  std::string Get_Folder(const std::string& Relative_Folder) const;
  // Lower-cases the path below the program folder and, when the file is
  // missing from the mod, falls back to the program's own copy. True when
  // the final path exists.
  bool Resolve_File(std::string& Path) const;
  // Resolve_File, then loads the picture (raising when it cannot); true.
  bool Load_Graphic(TBitmap* Graphic, std::string Path) const;

  std::string Get_System_Names_File() const;
  std::string Get_Empire_Names_File() const;
  std::string Get_Empire_Types_File() const;
  std::string Get_Emperor_Names_File() const;
  std::string Get_Emperor_Titles_File() const;
  std::string Get_Settings_File() const;
  std::string Get_Demeanors_File() const;
  std::string Get_Repair_Priorities_File() const;
  std::string Get_Sector_Types_File() const;
  std::string Get_Planet_Size_File() const;
  std::string Get_Vehicle_Size_File() const;
  std::string Get_Tech_Area_File() const;
  std::string Get_Intel_Projects_File() const;
  std::string Get_Events_File() const;
  std::string Get_Facility_File() const;
  std::string Get_Components_File() const;
  std::string Get_Comp_Enhancement_File() const;
  std::string Get_Racial_Traits_File() const;
  std::string Get_System_Types_File() const;
  std::string Get_Quadrant_Types_File() const;
  std::string Get_Stellar_Ability_Types_File() const;
  std::string Get_Default_Design_Types_File() const;
  std::string Get_Default_Colony_Types_File() const;
  std::string Get_Cultures_File() const;
  std::string Get_Formations_File() const;
  std::string Get_Default_Strategies_File() const;
  std::string Get_Happiness_File() const;
  std::string Get_Game_Setup_File() const;
  std::string Get_Current_Empire_File() const;

  // Each ends in "\".
  std::string Get_Design_Names_Folder() const;
  std::string Get_Maps_Folder() const;
  std::string Get_Empires_Folder() const;
  std::string Get_Sounds_Folder() const;
  std::string Get_New_Sounds_Folder() const;
  std::string Get_Music_Folder() const;
  std::string Get_Ai_Folder() const;
  std::string Get_Scenarios_Folder() const;
  std::string Get_Savegame_Folder() const;
  std::string Get_Temp_Folder() const;
  std::string Get_History_Folder() const;
  std::string Get_Backup_Folder() const;
  std::string Get_Fonts_Folder() const;
  std::string Get_Race_Pictures_Folder() const;
  std::string Get_Game_Pictures_Folder() const;
  std::string Get_Planet_Pictures_Folder() const;
  std::string Get_Event_Pictures_Folder() const;
  std::string Get_Component_Pictures_Folder() const;
  std::string Get_Facility_Pictures_Folder() const;
  std::string Get_Race_Generic_Pictures_Folder() const;
  std::string Get_Race_Neutral_Pictures_Folder() const;
  std::string Get_Stellar_Pictures_Folder() const;
  std::string Get_Finale_Pictures_Folder() const;
  std::string Get_Dialog_Pictures_Folder() const;
  std::string Get_Button_Pictures_Folder() const;
  std::string Get_Combat_Pictures_Folder() const;
  std::string Get_Screens_1024_Folder() const;
  std::string Get_Screens_800_Folder() const;
  std::string Get_Systems_1024_Folder() const;
  std::string Get_Systems_800_Folder() const;
  std::string Get_System_Pictures_Folder() const;

  // The start menu's picture, resolved.
  std::string Get_Start_Menu_Picture() const;

private:
  friend class TPath_File_Loader;
  std::string Data_File(const char* Name) const;

  bool Mod_Active = false;
  std::string Mod_Folder;  // relative to the program folder, with a trailing "\"
};

// The loader of path.txt: one record with the required key
// "Using Mod Directory".
class TPath_File_Loader : public TData_File_Loader {
public:
  TPath_File_Loader(const std::string& File_Name, TPath_Settings& Settings);

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  TPath_Settings& Settings;
};

// The one instance for the run: created at start after Program_Folder is
// stored, freed at the end.
extern std::unique_ptr<TPath_Settings> Path_Settings;

// The path a rule-data loader reads: the path settings' getter (mod first),
// lower-cased below the program folder and resolved against the mod (a
// file the mod lacks comes from the program's own data folder). Without
// path settings, Program_Folder + "data\" + File_Name, lower-cased.
std::string Rule_Data_File_Path(std::string (TPath_Settings::*Getter)() const, const std::string& File_Name);
