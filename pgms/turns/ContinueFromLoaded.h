#pragma once
// Which file a game goes on from after a load. A game whose turns are saved
// in its turn file (<game>.gam: simultaneous play, on one machine or with a
// network host) goes on from the file the player loaded only as that turn
// file: the turn is processed from it, the players are sent it and every
// reload of the turn reads it. A load of the turn file itself, or of a copy
// of its very turn, needs nothing; any other turn becomes the turn file
// only when the player says so, the former turn file kept aside with the
// files of its turn, never lost.
#include <cstdint>
#include <string>

#include "turns/GameFiles.h"

// The titles of the question and of the box that says where a file was kept.
inline constexpr const char* Loaded_Turn_Title = "Continue From Loaded Game";
inline constexpr const char* Kept_Title = "Game File Kept";

// Whether the game just loaded from Loaded is another turn than the turn
// file's: Loaded is not the turn file, and the turn file is missing,
// unreadable, or holds another date, game or turn.
bool Loaded_Game_Needs_Question(const std::string& Loaded);
// Asks the player whether the game goes on from Loaded, saying which turn
// each file holds.
bool Ask_Continue_From_Loaded(const std::string& Loaded);
// The game loaded from Loaded becomes the turn file. Its history is the
// game's up to the turn loaded and nothing past it: the copies Loaded
// carries, else the turn file's when it holds this game (cut back to the
// turn loaded), never another game's; it is saved beside the turn file,
// also for a copy of the turn file's very turn, where nothing else is
// written. For another turn, the former turn file is kept first with the
// files of its turn (Keep_Turn) and the player told where; with no turn
// file, the files of a turn left beside its name are kept, save a
// movement log and combat file of the very turn loaded, which stay. The
// game is then saved as the turn file, and the movement log and combat
// file Loaded carries (a kept turn loaded again) become the turn file's.
// False when a file could not be kept or written (the turn file is then
// as it was; a box said so).
bool Go_On_From_Loaded(const std::string& Loaded);
// The three in turn: the game loaded from Loaded becomes the game's turn
// file, asked first when it is another turn. False when the game does not
// go on: declined, or a file could not be kept or written.
bool Loaded_Game_Becomes_Game_File(const std::string& Loaded);

// Keeps the game file Game_File with the files of its turn in the backup
// folder, under the game's base name and Date's digits, with a count when
// that name, or a file of a turn beside it, is taken ("rift_24004.gam",
// "rift_24004_2.gam"). Kept receives
// the kept game file's name. False when any copy failed: nothing of
// Game_File's turn was changed.
bool Keep_Turn(const std::string& Game_File, int32_t Date, std::string& Kept);

// Before a game's turn file is written: a file under its name that holds
// another game (a name used again, by a new game) or cannot be read is
// kept with the files of its turn (Keep_Turn), those files leave the save
// folder (every reload of the turn reads the copies beside the turn file,
// and the main window replays its movement log), and the player is told
// where it went. A game without an id (saved before games had one) cannot
// tell its own file from another's: it writes over it as before. False
// when the file could not be kept: nothing was changed, and the caller
// writes nothing.
bool Keep_Other_Games_Turn_File();

// "the turn of 2400.2", said of Turn beside the turn Of (another turn of the
// same date, another game's turn), so the two are never read as one.
std::string Turn_Text(const TTurn_Ids& Turn, const TTurn_Ids& Of);
// The name of File as the disk has it, in double quotes.
std::string Quoted_Disk_Name(const std::string& File);
