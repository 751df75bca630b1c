#pragma once
// Sound effects by file name.
//
// Sound output is off until the interface starts it, after its Qt
// application exists; while it is off (tests, the command-line host, a
// computer without a sound device) every request plays nothing and returns
// at once. A missing or unreadable file plays nothing either: sounds never
// stop or fail the game.
#include <cstdint>
#include <functional>
#include <string>

// A name read from a data file, to be joined to the folder it belongs in:
// true when it stays below that folder. Sub-folders are fine, written with
// "\" or "/"; refused are an empty name, a root ("\x", "/x"), a drive
// ("C:x"), any ".." part and control characters.
bool Is_Name_Below_Folder(const std::string& Name);

// Plays the wave file (a game path, "\" allowed; its case is found on disk).
// Asynchronous: returns at once; else returns when the sound has ended, or
// a little after its length has passed, but never after more than ten
// seconds.
void Play_Wave_File(const std::string& Path, bool Asynchronous);

// How long a wave file plays, from its header (the data's size over its
// bytes per second); -1 when the file is missing or not a wave file.
int32_t Wave_File_Milliseconds(const std::string& Path);

// Plays Folder + Name; a Name that Is_Name_Below_Folder refuses plays
// nothing.
void Play_Wave_File_In(const std::string& Folder, const std::string& Name, bool Asynchronous);

// Starts sound output: needs the running Qt application and a sound device.
// True when output is on afterwards.
bool Start_Sound_Output();
// Stops and frees every sound; before the Qt application ends.
void Stop_Sound_Output();
bool Sound_Output_Started();

// Replaces the player of Play_Wave_File (null: the sound output above).
// Tests use it to see which files would be played.
using TWave_Player = std::function<void(const std::string& Path, bool Asynchronous)>;
void Set_Wave_Player(TWave_Player Player);
