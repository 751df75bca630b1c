#pragma once
// The game's fonts by face name.
//
// The drawing code asks for four faces: "Futurist Medium", "Futurist small",
// "Small Fonts" and "Orq Text Button". Each is mapped to an installed face
// when the fonts are loaded, before any text is measured: a font file of
// the game's own under the face's file name in the fonts folder when there
// is one that loads, else the replacement face below. Sizes are taken as
// pixels of a 96-dpi screen, and text is drawn without antialiasing (see
// platform/Canvas.h for heights and widths).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The file the replacement face is read from (Debian's fonts-dejavu-extra).
std::string Replacement_Font_File();

// Maps a game path to the path to read (the mod folder's copy or the
// program's own); null takes paths as they are.
using TPath_Resolver = std::function<std::string(const std::string& Path)>;

// Loads the game's font files from Fonts_Folder (a game path ending in
// "\") and maps the four faces. Needs the interface's Qt application;
// without one nothing happens and the result is false. A missing or
// unreadable file is not reported: its face takes the replacement.
bool Load_Game_Fonts(const std::string& Fonts_Folder, const TPath_Resolver& Resolve = nullptr);
// Removes what Load_Game_Fonts installed and mapped.
void Unload_Game_Fonts();

// The installed face a game face stands for ("" before loading, or for a
// face the game does not name).
std::string Mapped_Font_Face(const std::string& Face);

// Pixels of a size in points on a 96-dpi screen, to the nearest pixel
// (10 -> 13, 8 -> 11, 6 -> 8, 12 -> 16); at least 1.
int32_t Font_Pixel_Size(int32_t Points);
