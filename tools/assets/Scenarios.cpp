// The scenarios of the program folder: each scenario of the source folder
// (a pair N_Settings.txt and N_Text.txt, and any pictures its pages name)
// is copied into scenarios/, and its starting game is made there by the
// game's own creation over the program folder's rule data, so it always
// matches the rules it is played with.
//
// Besides the keys the game reads ("Name", "Description", "Starting Game"),
// a settings file says how its starting game is made; the game passes over
// these keys:
//   Game Seed              the galaxy and the empires (any whole number)
//   Player Race            the race style of the player's empire (a folder
//                          of pictures\races); empty or missing: a random one
//   Computer Empires       rivals played by the computer (0 to 19)
//   Computer Difficulty    1 Low, 2 Medium, 3 High
//   Quadrant Type          number of the quadrant type (QuadrantTypes.txt)
//   Quadrant Size          1 Small, 2 Medium, 3 Large
//   Victory Tech Percent   the first empire to know that share of all
//                          technology wins; 0 or missing: no such goal
#include "AssetFiles.h"
#include "Families.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/AIComputerPlayers.h"
#include "ai/QuickStartEmpire.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/DataFileLoader.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/HistoryFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"

namespace fs = std::filesystem;

namespace {

struct TScenario_Recipe {
  std::string Starting_Game;
  uint32_t Seed = 1;
  std::string Player_Race;
  int32_t Computer_Empires = 1;
  uint8_t Difficulty = 2;
  uint16_t Quadrant_Type = 1;
  uint8_t Quadrant_Size = 1;
  uint16_t Victory_Tech_Percent = 0;
};

class TRecipe_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;
  TScenario_Recipe Recipe;

protected:
  void Read_Record(int32_t) override {
    Set_Record_Name("Settings");
    std::string Value;
    // The game file must stay a file of the scenarios folder.
    if (Get_Field("Starting Game", Value)) {
      if (Is_Plain_Name(Value)) Recipe.Starting_Game = Value;
      else Report_Unknown_Value(Value, "Starting Game");
    }
    if (Get_Field("Game Seed", Value)) Recipe.Seed = static_cast<uint32_t>(Text_To_Integer(Value));
    if (Get_Optional_Field("Player Race", Value)) Recipe.Player_Race = Value;
    if (Get_Optional_Field("Computer Empires", Value))
      Recipe.Computer_Empires = std::clamp(Text_To_Integer(Value), 0, Max_Empires - 1);
    if (Get_Optional_Field("Computer Difficulty", Value))
      Recipe.Difficulty = static_cast<uint8_t>(std::clamp(Text_To_Integer(Value), 1, 3));
    if (Get_Optional_Field("Quadrant Type", Value))
      Recipe.Quadrant_Type = static_cast<uint16_t>(std::clamp(Text_To_Integer(Value), 1, 1000));
    if (Get_Optional_Field("Quadrant Size", Value))
      Recipe.Quadrant_Size = static_cast<uint8_t>(std::clamp(Text_To_Integer(Value), 1, 3));
    if (Get_Optional_Field("Victory Tech Percent", Value))
      Recipe.Victory_Tech_Percent = static_cast<uint16_t>(std::clamp(Text_To_Integer(Value), 0, 100));
  }
};

void Fail_On_Reported_Errors(const std::string& What) {
  THeadless_Interface_Log& Log = Headless_Interface_Log();
  if (Log.Error_Lists.empty()) return;
  std::string Text = What + ":";
  for (const TRecorded_Error_List& List : Log.Error_Lists) {
    Text += "\n  " + List.Title;
    for (const std::string& Line : List.Lines) Text += "\n    " + Line;
  }
  throw std::runtime_error(Text);
}

// A new game as the start menu's Quick Start makes one, with the recipe's
// galaxy and rivals in place of the player's options, saved at the player's
// first turn.
void Make_Starting_Game(const TScenario_Recipe& Recipe, const std::string& Path) {
  Start_Fresh_World(Recipe.Seed);
  Game_Random_Seed = static_cast<int32_t>(Recipe.Seed % 10000);
  TGame_Options& Options = Game_Options();
  Options.Quadrant_Type = Recipe.Quadrant_Type;
  Options.Quadrant_Size = Recipe.Quadrant_Size;
  Options.Computer_Difficulty = Recipe.Difficulty;
  Options.Random_Computer_Empires = false;
  Options.Random_Neutral_Empires = false;
  Create_Quick_Start_Player(Recipe.Difficulty, Recipe.Player_Race);
  if (Recipe.Computer_Empires > 0) Add_Computer_Players(Recipe.Computer_Empires, Recipe.Difficulty, false);
  TVictory_Conditions& Victory = Victory_Conditions();
  Victory.Tech_On = Recipe.Victory_Tech_Percent > 0;
  if (Victory.Tech_On) Victory.Tech_Percent = Recipe.Victory_Tech_Percent;
  Options.Compute_Data_Checksums();

  Current_Player = 0;
  Game_Date = 24000;
  Turn_Counter = 367;
  Create_Galaxy();
  Clear_History();
  Place_Players();
  End_Turn(true);
  std::string Name = Path;
  if (!Save_Game(false, false, Name, false)) throw std::runtime_error("unable to save " + Path);
  Fail_On_Reported_Errors("making " + Path);
}

}  // namespace

void Generate_Scenarios(const std::string& Source_Folder, const std::string& Root) {
  const fs::path Target = fs::path(Root) / "scenarios";
  fs::remove_all(Target);
  fs::create_directories(Target);
  // Saving a game notes it in the machine's settings: those of the build,
  // not of the person building.
  const fs::path Store = fs::path(Root) / "scenarios_build_store";
  Set_Settings_Store_Folder(Store.string());

  Program_Folder = (fs::path(Root) / "").string();
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  Reset_Interface_Hooks();
  bool Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
  for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
  Fail_On_Reported_Errors("the rule data");
  if (!Loaded) throw std::runtime_error("the rule data did not load");

  std::vector<fs::path> Files;
  for (const fs::directory_entry& Entry : fs::directory_iterator(Source_Folder))
    if (Entry.is_regular_file()) Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  for (const fs::path& File : Files) {
    const std::string Name = File.filename().string();
    if (Name == "README.md") continue;
    fs::copy_file(File, Target / Name, fs::copy_options::overwrite_existing);
    const std::string Ending = "_Settings.txt";
    if (Name.size() <= Ending.size() || Name.compare(Name.size() - Ending.size(), Ending.size(), Ending) != 0) continue;
    TRecipe_Loader Loader(File.string());
    Loader.Load();
    if (!Loader.Get_Errors().empty()) {
      std::string Text = Name + ":";
      for (const std::string& Line : Loader.Get_Errors()) Text += "\n  " + Line;
      throw std::runtime_error(Text);
    }
    Make_Starting_Game(Loader.Recipe, (Target / Loader.Recipe.Starting_Game).string());
  }
  Remove_Run_History_Folder();
  std::error_code Ignored;
  fs::remove_all(Store, Ignored);
}
