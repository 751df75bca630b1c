/*
 * Builds the names of a game's files by joining strings, and recognises some of them again,
 * without opening a file. Names start either from the part before the first point or from the
 * whole file-name part, so the two kinds react differently to a game name with several points. The
 * short overloads fill in the current game's folder and name and pass them to the full ones. The
 * tests for turn files and autosaves call the same builders with an empty folder, so a changed
 * name stays recognised.
 */
#include "turns/GameFileNames.h"

#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"

namespace {

std::string Save_Folder() { return Game_Options().Get_Save_Game_Folder(); }

// The file-name part cut before its first ".", its case kept.
std::string Before_First_Point(const std::string& Game_File_Name) {
  // The folder is removed before the search, so a point in a folder name cannot cut the result
  // short. A name without a point is kept whole.
  std::string Name = File_Name_Part(Game_File_Name);
  const size_t Point = Name.find('.');
  if (Point != std::string::npos) Name.erase(Point);
  return Name;
}

std::string Four_Digits(uint8_t Player) {
  const std::string Text = std::to_string(Player);
  // Pads to at least four characters: 3 gives "0003" and 255 gives "0255". The size test keeps the
  // unsigned subtraction from wrapping should the number ever be longer.
  return std::string(Text.size() < 4 ? 4 - Text.size() : 0, '0') + Text;
}

}  // namespace

std::string Game_Base_Name(const std::string& Game_File_Name) {
  return Lower_Case(Before_First_Point(Game_File_Name));
}
std::string Game_Base_Name() { return Game_Base_Name(Game_Options().Game_File_Name); }

std::string Turn_Game_File(const std::string& Folder, const std::string& Game_File_Name) {
  return Folder + Game_Base_Name(Game_File_Name) + ".gam";
}
std::string Turn_Game_File() { return Turn_Game_File(Save_Folder(), Game_Options().Game_File_Name); }
bool Is_Turn_Game_File(const std::string& File_Name, const std::string& Game_File_Name) {
  // With an empty folder the built name is entirely lower case, so only File_Name needs lowering.
  // "campaign.old.gam" keeps its middle part and does not match "campaign.gam".
  return Lower_Case(File_Name_Part(File_Name)) == Turn_Game_File(std::string(), Game_File_Name);
}

std::string Orders_File_Name(const std::string& Game_File_Name, uint8_t Player) {
  return Game_Base_Name(Game_File_Name) + "_" + Four_Digits(Player) + ".plr";
}
std::string Orders_File(const std::string& Folder, const std::string& Game_File_Name, uint8_t Player) {
  return Folder + Orders_File_Name(Game_File_Name, Player);
}
std::string Orders_File(uint8_t Player) { return Orders_File(Save_Folder(), Game_Options().Game_File_Name, Player); }

std::string Last_Turn_File(const std::string& Temp_Folder, const std::string& Game_File_Name) {
  return Temp_Folder + Game_Base_Name(Game_File_Name) + "_lastturn.gam";
}

std::string Per_Player_Save_Name(const std::string& Folder, const std::string& Game_File_Name, uint8_t Player,
                                 int32_t Date) {
  return Folder + Before_First_Point(Game_File_Name) + "_" + std::to_string(Player) + "_" + std::to_string(Date) +
         ".gam";
}
std::string Per_Player_Save_Name(const std::string& Game_File_Name, uint8_t Player, int32_t Date) {
  return Per_Player_Save_Name(Path_Settings->Get_Savegame_Folder(), Game_File_Name, Player, Date);
}

std::string Autosave_Name(const std::string& Folder, int32_t Date) {
  // Only the file name is upper-cased; the folder keeps its case. Dates 24017 and 24027 both end
  // in 7 and so share one name.
  return Folder + Upper_Case("AutoSav" + std::to_string(Date % 10) + ".gam");
}
std::string Autosave_Name(int32_t Date) { return Autosave_Name(Save_Folder(), Date); }
bool Is_Autosave_Name(const std::string& File_Name) {
  const std::string Name = Upper_Case(File_Name_Part(File_Name));
  // The dates 0 to 9 yield all ten names, so "AUTOSAV12.GAM" is not taken for an autosave.
  for (int32_t Date = 0; Date < 10; ++Date)
    if (Name == Autosave_Name(std::string(), Date)) return true;
  return false;
}

std::string Movement_Log_File(const std::string& Folder, const std::string& Game_File_Name) {
  return Folder + File_Name_Part(Game_File_Name) + "_Log.trn";
}
std::string Movement_Log_File() { return Movement_Log_File(Save_Folder(), Game_Options().Game_File_Name); }

std::string Turn_Combat_File(const std::string& Folder, const std::string& Game_File_Name) {
  return Folder + File_Name_Part(Game_File_Name) + "_Combat.cmb";
}
std::string Turn_Combat_File() { return Turn_Combat_File(Save_Folder(), Game_Options().Game_File_Name); }

std::string Pending_Turn_File(const std::string& Name) { return Name + ".next"; }

std::string Game_Lock_File(const std::string& Folder, const std::string& Game_File_Name) {
  return Folder + Game_Base_Name(Game_File_Name) + ".lock";
}

std::string Save_Copy_Folder(const std::string& Save_Name) {
  const size_t Last = Save_Name.find_last_of("\\/");
  // The separator is kept, because callers append the file name directly.
  if (Last != std::string::npos) return Save_Name.substr(0, Last + 1);
  return Save_Folder();
}

std::string Save_Copy_Base(const std::string& Save_Name) {
  const std::string Name = Lower_Case(File_Name_Part(Save_Name));
  // Cuts four characters whatever they are, not at the first point: "campaign.old.gam" gives
  // "campaign.old", where Game_Base_Name gives "campaign". The size test also keeps the
  // subtraction from wrapping.
  return Name.size() > 4 ? Name.substr(0, Name.size() - 4) : std::string();
}

std::string Save_Copy_File(const std::string& Save_Name, const std::string& File) {
  return Save_Copy_Folder(Save_Name) + Save_Copy_Base(Save_Name) + "_" + File;
}

// Undoes Save_Copy_File for a bare name: with the save "campaign.gam", "campaign_plr_1_stats.txt"
// gives "plr_1_stats.txt". Copy_Name must come without its folder, since the prefix is compared
// from the first character. The part returned keeps its own case.
std::string Save_Copy_Of(const std::string& Save_Name, const std::string& Copy_Name) {
  const std::string Prefix = Save_Copy_Base(Save_Name) + "_";
  // Only this game's copies: another game's name may end in this one's.
  if (Copy_Name.size() <= Prefix.size() || Lower_Case(Copy_Name.substr(0, Prefix.size())) != Prefix) return {};
  return Copy_Name.substr(Prefix.size());
}

std::string History_File_Name(uint8_t Player, THistory_File Kind) {
  // Any kind other than Stats and Events ends up as the log, so a new kind needs its own case
  // here.
  const char* Ending = Kind == THistory_File::Stats ? "_stats.txt" : Kind == THistory_File::Events ? "_events.txt"
                                                                                                   : "_log.txt";
  return "plr_" + std::to_string(Player) + Ending;
}

std::string Combat_Replay_File_Name() { return "Current_Replay_Combat.cmb"; }
