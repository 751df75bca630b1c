#pragma once
// The rule data is loaded once a run, group by group in a fixed order
// (each group's loader resolves names against the groups before it), while
// the start menu moves its gauge; it is freed when the main window shuts
// its views down. The game's fonts and mouse cursors are installed at the
// program's start and removed at its end.
#include <cstdint>

// Groups 1..15:
//  1 planet sizes          6 components        11 cultures
//  2 tech areas            7 facilities        12 formations
//  3 intelligence projects 8 vehicle sizes     13 computer players' default lists
//  4 sector types          9 racial traits     14 happiness types
//  5 component mounts     10 event types       15 the launch-record lists
inline constexpr int32_t Data_File_Group_Count = 15;

// Runs the load of one group; true when it loaded without an error line
// (the load shows its own errors). Any other number loads nothing: true.
bool Load_Data_File_Group(int32_t Group);
// Frees the data of all fifteen groups, in group order.
void Free_All_Data_Files();

// Installs the four game fonts from the fonts folder and the twelve game
// cursors from the game pictures folder (each path resolved against the
// mod folder). A missing file is not reported.
void Load_Fonts_And_Cursors();
// Removes the fonts Load_Fonts_And_Cursors installed.
void Unload_Fonts();
