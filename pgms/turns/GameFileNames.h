#pragma once
// The name of every file that belongs to a game, one routine per kind of
// file. Every reader and writer of a kind asks here, so a file written under
// a name is found again under it. The names are those games in progress
// already have on disk: change none of them.
//
// Arguments:
//   Game_File_Name  the game's name as TGame_Options::Game_File_Name holds it
//                   ("campaign.gam"), or the name of a game file; any folder
//                   in it is ignored.
//   Folder          a folder path ending in a separator ("\" or "/"); the
//                   result is Folder followed by the file's name, a path of
//                   the game (Disk_Path maps it to the disk).
// The overloads without these use the current game's: its save folder
// (TGame_Options::Get_Save_Game_Folder) and its Game_File_Name.
//
// For the game "campaign.gam" in the save folder S:
//   turn file            S "campaign.gam"             Turn_Game_File
//   orders file          S "campaign_0003.plr"        Orders_File (player 3)
//   player's last turn   T "campaign_lastturn.gam"    Last_Turn_File (T: temp folder)
//   per-player save      G "campaign_3_24005.gam"     Per_Player_Save_Name (G: savegame folder)
//   autosave             S "AUTOSAV7.GAM"             Autosave_Name (date 24017)
//   movement log         S "campaign.gam_Log.trn"     Movement_Log_File
//   turn's combat file   S "campaign.gam_Combat.cmb"  Turn_Combat_File
//   either, being written  ... + ".next"              Pending_Turn_File
//   host's lock          S "campaign.lock"            Game_Lock_File
//   history copies       S "campaign_plr_1_stats.txt" Save_Copy_File (Save_Name, History_File_Name (1, ...))
//   combat replay copy   S "campaign_current_replay_combat.cmb"
//                                                     Save_Copy_File (Save_Name, lower-cased replay name)
#include <cstdint>
#include <string>

// "Orion.Test.gam" -> "orion": the file-name part, lower-cased, cut before
// its first ".". The hand-off files of a game (turn file, orders files, the
// last-turn copy, the lock) are named after it.
std::string Game_Base_Name(const std::string& Game_File_Name);
std::string Game_Base_Name();

// The game file the host saves each turn and the players load: base + ".gam".
std::string Turn_Game_File(const std::string& Folder, const std::string& Game_File_Name);
std::string Turn_Game_File();
// Whether a file (its folder and letter case aside) is the game's turn file:
// the file a host's turn replaces. Any other file holding the game is a
// renamed copy ("campaign.old.gam", "campaign.bak") or an autosave.
bool Is_Turn_Game_File(const std::string& File_Name, const std::string& Game_File_Name);

// A player's orders for a simultaneous turn: base + "_" + the player number
// in four digits + ".plr". The name alone (the host's backup folder keeps
// copies under it), and in Folder.
std::string Orders_File_Name(const std::string& Game_File_Name, uint8_t Player);
std::string Orders_File(const std::string& Folder, const std::string& Game_File_Name, uint8_t Player);
std::string Orders_File(uint8_t Player);

// The copy of the turn a player keeps for the movement replay, in the temp
// folder: base + "_lastturn.gam".
std::string Last_Turn_File(const std::string& Temp_Folder, const std::string& Game_File_Name);

// A per-player save (turn-based play on different machines): the file-name
// part cut before its first "." (its case kept) + "_" + player + "_" + date +
// ".gam", in decimal: "Orion.Test.gam", 3, 24005 -> "Orion_3_24005.gam".
std::string Per_Player_Save_Name(const std::string& Folder, const std::string& Game_File_Name, uint8_t Player,
                                 int32_t Date);
// In this machine's savegame folder (TPath_Settings::Get_Savegame_Folder),
// whatever folder the game's name holds: the name travels inside game files
// made elsewhere.
std::string Per_Player_Save_Name(const std::string& Game_File_Name, uint8_t Player, int32_t Date);

// The autosave of a date, ten in turn: "AUTOSAV" + (date mod 10) + ".GAM".
std::string Autosave_Name(const std::string& Folder, int32_t Date);
std::string Autosave_Name(int32_t Date);
// Whether a file (its folder and letter case aside) is named as an autosave.
bool Is_Autosave_Name(const std::string& File_Name);

// The movement log and the combat file of the last turn: the game's
// file-name part as it is + "_Log.trn" / "_Combat.cmb".
std::string Movement_Log_File(const std::string& Folder, const std::string& Game_File_Name);
std::string Movement_Log_File();
std::string Turn_Combat_File(const std::string& Folder, const std::string& Game_File_Name);
std::string Turn_Combat_File();
// Either of them while a turn writes it, until the turn's game is saved:
// Name + ".next".
std::string Pending_Turn_File(const std::string& Name);

// The lock a host run holds on the game while it processes a turn: base +
// ".lock", beside the game.
std::string Game_Lock_File(const std::string& Folder, const std::string& Game_File_Name);

// --- copies beside a save ---------------------------------------------------------------------
// Saving a game copies the history files and the combat replays beside it,
// each under Save_Copy_Base + "_" + its own name; loading copies back the
// files so named.

// The folder the copies lie in: the save name's own folder, else the save
// folder of the current game.
std::string Save_Copy_Folder(const std::string& Save_Name);
// The save's file-name part, lower-cased, without its last four characters
// (".gam"): "campaign.gam" -> "campaign". Empty for a name of four
// characters or fewer.
std::string Save_Copy_Base(const std::string& Save_Name);
// Save_Copy_Folder + Save_Copy_Base + "_" + File (a name without folder).
std::string Save_Copy_File(const std::string& Save_Name, const std::string& File);
// File when Copy_Name is a copy of it beside the save (its name, in any
// case, is Save_Copy_Base + "_" + File); else empty.
std::string Save_Copy_Of(const std::string& Save_Name, const std::string& Copy_Name);

// --- the running files of the history folder --------------------------------------------------

enum class THistory_File : uint8_t { Stats, Events, Log };
// "plr_" + player + "_stats.txt", "_events.txt" or "_log.txt".
std::string History_File_Name(uint8_t Player, THistory_File Kind);
// The turn-based game's combat replay: "Current_Replay_Combat.cmb".
std::string Combat_Replay_File_Name();
