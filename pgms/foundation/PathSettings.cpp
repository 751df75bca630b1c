/*
 * Builds the paths of the game's files and chooses between the program's own tree and an active
 * mod. Get_Folder decides for a whole folder, by whether the mod has it; Resolve_File then decides
 * for a single file and falls back to the program's copy. The mod is chosen while path.txt is
 * loaded or through Set_Mod_Folder, and is kept in Mod_Active and Mod_Folder, which Get_Folder and
 * Resolve_File read on each call. Program_Folder must be stored before any of this runs, because
 * the paths built here start with it.
 */
#include "foundation/PathSettings.h"

#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "platform/Files.h"

// Null until the start creates it; Play_Sound and Rule_Data_File_Path test for that before they
// use it.
std::unique_ptr<TPath_Settings> Path_Settings;

namespace {

bool Is_Separator(char C) { return C == '\\' || C == '/'; }

}  // namespace

// Judges the text alone and does not look at the disk, so a folder that does not exist can pass.
// The name is checked part by part: "mods\X\" gives "mods", "X" and an empty last part and passes,
// while "mods\..\X" is refused at its second part.
bool Is_Valid_Mod_Folder(const std::string& Folder) {
  if (Folder.empty() || Is_Separator(Folder[0])) return false;
  const bool Letter = (Folder[0] >= 'A' && Folder[0] <= 'Z') || (Folder[0] >= 'a' && Folder[0] <= 'z');
  // A drive is a letter with a colon right after it: "C" passes as a plain name, "C:" does not.
  if (Folder.size() >= 2 && Letter && Folder[1] == ':') return false;
  size_t Start = 0;
  bool Has_Name = false;
  // Start may equal the size after a trailing separator; substr then gives an empty part instead
  // of raising, and the next round ends the loop.
  while (Start <= Folder.size()) {
    size_t End = Start;
    while (End < Folder.size() && !Is_Separator(Folder[End])) {
      // char may be signed; without the cast, bytes from 0x80 up would be negative, fall below
      // 0x20 and be refused as control characters.
      const unsigned char C = static_cast<unsigned char>(Folder[End]);
      if (C < 0x20 || C == 0x7F) return false;
      ++End;
    }
    const std::string Part = Folder.substr(Start, End - Start);
    // Only a part that is exactly ".." is refused; "a..b" is an ordinary name.
    if (Part == "..") return false;
    if (!Part.empty()) Has_Name = true;
    Start = End + 1;
  }
  return Has_Name;
}

// With "C:\Game\" as program folder, "C:/Game/Data\Events.txt" becomes "C:/Game/data\events.txt":
// the prefix matches with either separator and keeps the spelling the caller gave it.
std::string Lower_Below_Program_Folder(const std::string& Path) {
  const size_t Length = Program_Folder.size();
  // The length test comes first, so the substr(Length) below can never start beyond the end of the
  // path, which would raise.
  if (Path.size() < Length || Slash_Path(Path.substr(0, Length)) != Slash_Path(Program_Folder)) return Path;
  return Path.substr(0, Length) + Lower_Case(Path.substr(Length));
}

// --- TPath_Settings ---------------------------------------------------------

TPath_Settings::TPath_Settings() {
  // Built straight from Program_Folder and not through Get_Folder: no mod is chosen yet, so these
  // are the program's own folders.
  for (const char* Folder : {"backup\\", "history\\", "maps\\", "savegame\\", "temp\\"}) {
    const std::string Path = Program_Folder + Folder;
    // Raising here means that no TPath_Settings comes to exist; folders created in earlier rounds
    // stay on the disk.
    if (!Create_Folder(Path)) throw Exception("Cannot create folder \"" + Shown_Path(Path) + "\"");
  }
}

bool TPath_Settings::Load_Path_File() {
  // The loader gets this object and, as a friend, sets Mod_Active and Mod_Folder directly in
  // Read_Record.
  TPath_File_Loader Loader(Lower_Below_Program_Folder(Program_Folder + "path.txt"), *this);
  return Load_Data_File(Loader, "Path Settings Data File Errors: ");
}

void TPath_Settings::Set_Mod_Folder(const std::string& Folder) {
  // Checked before anything is assigned, so a refused folder leaves the earlier mod choice as it
  // was.
  if (!Is_Valid_Mod_Folder(Folder)) throw Exception("Invalid mod folder \"" + Shown_Path(Folder) + "\"");
  // Stored as given. Get_Folder joins it directly with the relative folder, so without its
  // trailing "\" the name "MyMod" and "data\" would become "MyModdata\".
  Mod_Folder = Folder;
  Mod_Active = true;
}

std::string TPath_Settings::Get_Folder(const std::string& Relative_Folder) const {
  if (Mod_Active) {
    const std::string In_Mod = Program_Folder + Mod_Folder + Relative_Folder;
    // The test is for the folder only. If the mod's "data\" holds nothing but Components.txt, the
    // path for Events.txt points into the mod as well, and Resolve_File has to bring it back to
    // the program's copy.
    if (Folder_Exists(In_Mod)) return In_Mod;
  }
  return Program_Folder + Relative_Folder;
}

bool TPath_Settings::Resolve_File(std::string& Path) const {
  // Must come before the search below, which compares with a lower-cased mod folder. The caller's
  // path stays lower-cased even when the result is false.
  Path = Lower_Below_Program_Folder(Path);
  if (!File_Exists(Path) && Mod_Active) {
    // Separators may be written either way; the mapping keeps positions.
    const std::string Mod_Root = Slash_Path(Program_Folder + Lower_Case(Mod_Folder));
    const size_t At = Slash_Path(Path).find(Mod_Root);
    if (At != std::string::npos) {
      // Cuts the mod folder out of the path. With "C:\Game\" and the mod "MyMod\",
      // "C:\Game\mymod\data\events.txt" becomes "C:\Game\data\events.txt".
      const std::string Candidate = Program_Folder + Lower_Case(Path.substr(At + Mod_Root.size()));
      // Replaced only when the program's copy exists; when neither file does, the path still names
      // the mod's.
      if (Candidate != Path && File_Exists(Candidate)) Path = Candidate;
    }
  }
  return File_Exists(Path);
}

bool TPath_Settings::Load_Graphic(TBitmap* Graphic, std::string Path) const {
  // The result is not needed, since a missing file is left for Load_Picture to raise on. Path is a
  // copy, so the caller's string keeps its spelling.
  Resolve_File(Path);
  Load_Picture(Graphic, Path);
  return true;
}

// Picks the folder, not the file: the path may name a file which the mod's data folder lacks, and
// Rule_Data_File_Path settles that afterwards.
std::string TPath_Settings::Data_File(const char* Name) const { return Get_Folder("data\\") + Name; }

std::string TPath_Settings::Get_System_Names_File() const { return Data_File("SystemNames.txt"); }
std::string TPath_Settings::Get_Empire_Names_File() const { return Data_File("EmpireNames.txt"); }
std::string TPath_Settings::Get_Empire_Types_File() const { return Data_File("EmpireTypes.txt"); }
std::string TPath_Settings::Get_Emperor_Names_File() const { return Data_File("EmperorNames.txt"); }
std::string TPath_Settings::Get_Emperor_Titles_File() const { return Data_File("EmperorTitles.txt"); }
std::string TPath_Settings::Get_Settings_File() const { return Data_File("settings.txt"); }
std::string TPath_Settings::Get_Demeanors_File() const { return Data_File("demeanors.txt"); }
std::string TPath_Settings::Get_Repair_Priorities_File() const { return Data_File("RepairPriorities.txt"); }
std::string TPath_Settings::Get_Sector_Types_File() const { return Data_File("SectType.txt"); }
std::string TPath_Settings::Get_Planet_Size_File() const { return Data_File("PlanetSize.txt"); }
std::string TPath_Settings::Get_Vehicle_Size_File() const { return Data_File("VehicleSize.txt"); }
std::string TPath_Settings::Get_Tech_Area_File() const { return Data_File("TechArea.txt"); }
std::string TPath_Settings::Get_Intel_Projects_File() const { return Data_File("IntelProjects.txt"); }
std::string TPath_Settings::Get_Events_File() const { return Data_File("Events.txt"); }
std::string TPath_Settings::Get_Facility_File() const { return Data_File("Facility.txt"); }
std::string TPath_Settings::Get_Components_File() const { return Data_File("Components.txt"); }
std::string TPath_Settings::Get_Comp_Enhancement_File() const { return Data_File("CompEnhancement.txt"); }
std::string TPath_Settings::Get_Racial_Traits_File() const { return Data_File("RacialTraits.txt"); }
std::string TPath_Settings::Get_System_Types_File() const { return Data_File("SystemTypes.txt"); }
std::string TPath_Settings::Get_Quadrant_Types_File() const { return Data_File("QuadrantTypes.txt"); }
std::string TPath_Settings::Get_Stellar_Ability_Types_File() const { return Data_File("StellarAbilityTypes.txt"); }
std::string TPath_Settings::Get_Default_Design_Types_File() const { return Data_File("DefaultDesignTypes.txt"); }
std::string TPath_Settings::Get_Default_Colony_Types_File() const { return Data_File("DefaultColonyTypes.txt"); }
std::string TPath_Settings::Get_Cultures_File() const { return Data_File("Cultures.txt"); }
std::string TPath_Settings::Get_Formations_File() const { return Data_File("Formations.txt"); }
std::string TPath_Settings::Get_Default_Strategies_File() const { return Data_File("DefaultStrategies.txt"); }
std::string TPath_Settings::Get_Happiness_File() const { return Data_File("Happiness.txt"); }
// This file and the next lie in "temp\" instead of "data\", and a mod that has a "temp\" of its
// own takes them over.
std::string TPath_Settings::Get_Game_Setup_File() const { return Get_Folder("temp\\") + "GameSetup.dat"; }
std::string TPath_Settings::Get_Current_Empire_File() const { return Get_Folder("temp\\") + "CurrEmp.dat"; }

std::string TPath_Settings::Get_Design_Names_Folder() const { return Get_Folder("dsgnname\\"); }
std::string TPath_Settings::Get_Maps_Folder() const { return Get_Folder("maps\\"); }
std::string TPath_Settings::Get_Empires_Folder() const { return Get_Folder("empires\\"); }
std::string TPath_Settings::Get_Sounds_Folder() const { return Get_Folder("sounds\\"); }
// Tested apart from "sounds\": a mod that has "sounds\" but no "sounds\new\" gives its own folder
// above and the program's here.
std::string TPath_Settings::Get_New_Sounds_Folder() const { return Get_Folder("sounds\\new\\"); }
std::string TPath_Settings::Get_Music_Folder() const { return Get_Folder("music\\"); }
std::string TPath_Settings::Get_Ai_Folder() const { return Get_Folder("ai\\"); }
std::string TPath_Settings::Get_Scenarios_Folder() const { return Get_Folder("scenarios\\"); }
std::string TPath_Settings::Get_Savegame_Folder() const { return Get_Folder("savegame\\"); }
std::string TPath_Settings::Get_Temp_Folder() const { return Get_Folder("temp\\"); }
std::string TPath_Settings::Get_History_Folder() const { return Get_Folder("history\\"); }
std::string TPath_Settings::Get_Backup_Folder() const { return Get_Folder("backup\\"); }
std::string TPath_Settings::Get_Fonts_Folder() const { return Get_Folder("fonts\\"); }
std::string TPath_Settings::Get_Race_Pictures_Folder() const { return Get_Folder("pictures\\races\\"); }
std::string TPath_Settings::Get_Game_Pictures_Folder() const { return Get_Folder("pictures\\game\\"); }
std::string TPath_Settings::Get_Planet_Pictures_Folder() const { return Get_Folder("pictures\\planets\\"); }
std::string TPath_Settings::Get_Event_Pictures_Folder() const { return Get_Folder("pictures\\events\\"); }
std::string TPath_Settings::Get_Component_Pictures_Folder() const { return Get_Folder("pictures\\components\\"); }
std::string TPath_Settings::Get_Facility_Pictures_Folder() const { return Get_Folder("pictures\\facilities\\"); }
std::string TPath_Settings::Get_Race_Generic_Pictures_Folder() const { return Get_Folder("pictures\\RaceGeneric\\"); }
std::string TPath_Settings::Get_Race_Neutral_Pictures_Folder() const { return Get_Folder("pictures\\RaceNeutral\\"); }
std::string TPath_Settings::Get_Stellar_Pictures_Folder() const { return Get_Folder("pictures\\Stellar\\"); }
std::string TPath_Settings::Get_Finale_Pictures_Folder() const { return Get_Folder("pictures\\game\\finale\\"); }
std::string TPath_Settings::Get_Dialog_Pictures_Folder() const { return Get_Folder("pictures\\game\\dialogs\\"); }
std::string TPath_Settings::Get_Button_Pictures_Folder() const { return Get_Folder("pictures\\game\\buttons\\"); }
std::string TPath_Settings::Get_Combat_Pictures_Folder() const { return Get_Folder("pictures\\combat\\"); }
std::string TPath_Settings::Get_Screens_1024_Folder() const {
  return Get_Folder("pictures\\game\\screens\\1024x768\\");
}
std::string TPath_Settings::Get_Screens_800_Folder() const { return Get_Folder("pictures\\game\\screens\\800x600\\"); }
std::string TPath_Settings::Get_Systems_1024_Folder() const { return Get_Folder("pictures\\systems\\1024x768\\"); }
std::string TPath_Settings::Get_Systems_800_Folder() const { return Get_Folder("pictures\\systems\\800x600\\"); }
std::string TPath_Settings::Get_System_Pictures_Folder() const { return Get_Folder("pictures\\systems\\"); }

std::string TPath_Settings::Get_Start_Menu_Picture() const {
  std::string Path = Get_Folder("pictures\\game\\dialogs\\") + "StartMenu.bmp";
  // Needed because a mod may have the dialogs folder without this picture. The result is dropped,
  // so the path returned can still name a missing file.
  Resolve_File(Path);
  return Path;
}

// --- path.txt ---------------------------------------------------------------

TPath_File_Loader::TPath_File_Loader(const std::string& File_Name, TPath_Settings& Settings)
    : TData_File_Loader(File_Name), Settings(Settings) {}

void TPath_File_Loader::Read_Record(int32_t) {
  // Starts from no mod, so an empty value, "none" in any case or a refused folder leaves it off
  // unless the command line names one.
  Settings.Mod_Active = false;
  Settings.Mod_Folder.clear();
  std::string Value;
  Get_Field("Using Mod Directory", Value);
  if (!Value.empty() && Lower_Case(Value) != "none") {
    // A folder that would lead out of the program folder is refused.
    if (Is_Valid_Mod_Folder(Value)) {
      Settings.Mod_Folder = Value + "\\";
      Settings.Mod_Active = true;
    } else {
      // A bad name becomes an error line here, not the exception Set_Mod_Folder would raise, and
      // the rest of the method still runs.
      Report_Unknown_Value(Value, "Using Mod Directory");
    }
  }
  // A mod named on the command line wins. A name the command-line mode will
  // refuse anyway is ignored here, so no error window stops an unattended
  // host before that mode reports it.
  if (Param_Count() >= 4 && Is_Valid_Mod_Folder(Param_Str(4))) {
    // Overrides the choice from path.txt but not an error already reported: with "..\X" in the
    // file and "MyMod" as parameter 4, the mod becomes "MyMod\" and the error line for "..\X"
    // remains.
    Settings.Mod_Folder = Param_Str(4) + "\\";
    Settings.Mod_Active = true;
  }
}

std::string Rule_Data_File_Path(std::string (TPath_Settings::*Getter)() const, const std::string& File_Name) {
  // File_Name counts only in this case; otherwise the getter supplies the name. Callers should
  // therefore pass two that agree, as Load_Planet_Sizes does.
  if (!Path_Settings) return Lower_Below_Program_Folder(Program_Folder + "data\\" + File_Name);
  std::string Path = Lower_Below_Program_Folder(((*Path_Settings).*Getter)());
  // The path is returned whether or not the file was found, which leaves a missing file to the
  // loader that opens it.
  Path_Settings->Resolve_File(Path);
  return Path;
}
