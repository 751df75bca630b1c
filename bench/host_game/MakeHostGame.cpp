// Makes the game the host-turn figures play: Empires computer empires on a
// galaxy of Quadrant_Size 2, all of them played by the host, saved as
// savegame/<name> of the program folder with the Game Master's password
// "gate". The same seed makes the same game.
//
// Usage: orq_make_host_game PROGRAM_FOLDER GAME_NAME [EMPIRES [SEED]]
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "ai/AIComputerPlayers.h"
#include "empires/Empire.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "turns/GameFiles.h"
#include "turns/HistoryFiles.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: orq_make_host_game PROGRAM_FOLDER GAME_NAME [EMPIRES [SEED]]\n";
    return 2;
  }
  const int32_t Count = argc > 3 ? std::atoi(argv[3]) : 8;
  const uint32_t Seed = argc > 4 ? static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)) : 1234;
  if (Count < 2 || Count > Max_Empires) {
    std::cerr << "orq_make_host_game: 2 to " << Max_Empires << " empires\n";
    return 2;
  }
  Program_Folder = std::string(argv[1]) + "/";
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  bool Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
  for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
  if (!Loaded) {
    std::cerr << "orq_make_host_game: the rule data of " << argv[1] << " did not load\n";
    return 1;
  }
  Start_Fresh_World(Seed);
  TGame_Options& Options = Game_Options();
  Options.Quadrant_Size = 2;
  Options.Turn_Based_Movement = false;
  Options.Simultaneous_Movement = true;
  Options.Play_Style = 2;
  Options.Game_File_Name = argv[2];
  Options.Set_Master_Password("gate");
  for (int32_t P = 1; P <= Count; ++P) Create_Computer_Player(static_cast<uint8_t>(P), 2, false, false, std::string());
  Empire_Count = static_cast<uint8_t>(Count);
  Create_Galaxy();
  Place_Players();
  Game_Date = 24000;
  Turn_Counter = 0;
  Options.Compute_Data_Checksums();
  std::string Path = Program_Folder + "savegame/" + argv[2];
  const bool Saved = Save_Game(false, false, Path, true);
  Remove_Run_History_Folder();
  if (!Saved) {
    std::cerr << "orq_make_host_game: " << Last_Game_File_Error() << "\n";
    return 1;
  }
  std::cout << Path << "\n";
  return 0;
}
