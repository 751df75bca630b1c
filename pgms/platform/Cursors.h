#pragma once
// The game's mouse cursors by number, read from the game's own cursor
// files (".cur"). The files are read here, hot spot included: a cursor's
// hot spot is only in its file's directory entry.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Fonts.h"  // TPath_Resolver

// The first picture of a cursor file.
struct TCursor_Picture {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Hot_X = 0;
  int32_t Hot_Y = 0;
  std::vector<uint32_t> Pixels;  // 0xAARRGGBB, row by row from the top
};

// Reads a cursor file's bytes: its first picture (an uncompressed bitmap
// of 1, 4, 8, 24 or 32 bits per pixel with its mask, or a PNG). False for
// anything else, a count, size or offset beyond the bytes, or a picture
// larger than 256 x 256.
bool Read_Cursor_File(const std::string& Bytes, TCursor_Picture& Picture);

// The cursor numbers and files of the game.
struct TGame_Cursor_File {
  int32_t Number;
  const char* File;
};
const std::vector<TGame_Cursor_File>& Game_Cursor_Files();

// Loads every game cursor from Pictures_Folder (a game path ending in
// "\"). A missing or unreadable file is not reported: that number keeps the
// system's arrow. Gives how many were loaded.
int32_t Load_Game_Cursors(const std::string& Pictures_Folder, const TPath_Resolver& Resolve = nullptr);
bool Game_Cursor_Loaded(int32_t Number);
// The loaded picture of a number (null when there is none).
const TCursor_Picture* Game_Cursor_Picture(int32_t Number);
void Unload_Game_Cursors();
