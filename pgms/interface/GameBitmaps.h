#pragma once
// The one holder of every skin picture and picture sheet the interface
// draws from, the picture cache, the per-empire sheets, and the routines
// that copy one cell of a sheet onto a canvas.
//
// Sheets load once at start-up (Load_Bitmap for kinds 1..25); the cache and
// the per-empire sheets are rebuilt by Load_Empire_Pictures whenever a game
// is loaded or set up. Drawing never reads a file: a sheet that failed to
// load, or is narrower than one cell, draws nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"

class TGame_Bitmaps {
public:
  TGame_Bitmaps();
  ~TGame_Bitmaps();
  TGame_Bitmaps(const TGame_Bitmaps&) = delete;
  TGame_Bitmaps& operator=(const TGame_Bitmaps&) = delete;

  // Loads the sheet of a kind (1..25) from its file; true when it loaded.
  // Kinds outside 1..25 do nothing and give true. On failure shows "Unable
  // to load "<path>"." and gives false; the sheet stays as it was.
  bool Load_Bitmap(int32_t Kind);

  // The cache sheet to 0 x 0, the index emptied, no slot used.
  void Clear_Picture_Cache();
  // Stores the top-left 36 x 36 pixels of Picture in the next slot under
  // (Index, Group), both from 1; caching the same pair again takes a new
  // slot and the index points to the newest.
  void Cache_Picture(int32_t Index, int32_t Group, const TBitmap& Picture);
  bool Is_Picture_Cached(int32_t Index, int32_t Group) const;
  // Pixel position of the cached picture; (0, 0) for anything not cached.
  void Get_Cached_Picture_Pos(int32_t Index, int32_t Group, int32_t& X, int32_t& Y) const;
  static void Slot_To_Pos(int32_t Slot, int32_t& X, int32_t& Y);

  // Skin pictures and sheets (kind in brackets).
  TBitmap Planets;                  // (3) 36 x 36 cells
  TBitmap Components;               // (1) 36 x 36 cells
  TBitmap General;                  // (4) icons, explosion strips
  TBitmap Facilities;               // (2) 36 x 36 cells
  TBitmap Main_Parts;               // (6) dialog frame pieces and corner tiles
  TBitmap Tab_Buttons;              // (5)
  TBitmap Big_Up_Down_Arrows;       // (21)
  TBitmap Big_Left_Right_Arrows;    // (22)
  TBitmap Small_Left_Right_Arrows;  // (23)
  TBitmap Arrows;                   // (7)
  TBitmap Row_Grid;                 // (8) fill of hovered and pressed rows and buttons
  TBitmap Detail_Up;                // (9)
  TBitmap Selection;                // (10)
  TBitmap Orders;                   // (19)
  TBitmap Main;                     // (20)
  TBitmap Close;                    // (25) three 20 x 20 cells: normal, over, pressed
  TBitmap Top, Bottom, Left, Middle, Right, Top_Sys, Top_Gal, Top_Title;  // (11..18)
  TBitmap Right_Filler;             // (24)

  // 36-pixel columns of the Planets, Components and Facilities sheets.
  uint8_t Planet_Columns = 0;
  uint8_t Component_Columns = 0;
  uint8_t Facility_Columns = 0;

  // The picture cache: 20 cells of 36 pixels a row, growing downward.
  TBitmap Picture_Cache;
  // Per-empire sheets, one row per empire (row = player - 1).
  TBitmap Empire_Flags;      // 100 x 20: large flag, small flag, three 20 x 20 cells
  TBitmap Empire_Portraits;  // 36 x 36
  TBitmap Empire_Minis;      // 20 x 20
  TBitmap Group_Pictures;    // 180 x 36: fleet, fighter, mine, satellite, drone group

  // Cache_Index[Group][Index] is the slot of (Index, Group); entry 0 of
  // each level unused.
  std::vector<std::vector<int32_t>> Cache_Index;
  int32_t Cache_Count = 0;  // slots used; the next slot
};

// The one holder; made while the main window is made (tests make their own).
extern std::unique_ptr<TGame_Bitmaps> Game_Bitmaps;

// The bitmap of a kind 1..25; null for another kind.
TBitmap* Game_Bitmap_Of_Kind(TGame_Bitmaps& Bitmaps, int32_t Kind);

// Rebuilds the picture cache and the per-empire sheets from the empires of
// the current game (each loads its own pictures), then gives every empire
// its flag colour. True.
bool Load_Empire_Pictures();
// The pixel at (28, 20 x player - 7) of Empire_Flags plus $2000000 (a
// palette-relative colour).
TColour Get_Empire_Flag_Colour(int32_t Player);

// Fills the engine's picture hooks (loading pictures into the sheets and the
// cache, drawing cells, fonts, frames, text fitting) with the routines here.
void Install_Picture_Hooks();

// --- drawing one cell -----------------------------------------------------
// "Transparent" draws with black as the transparent colour, else opaque.
// N of planets counts from 0, of components and facilities from 1.
void Draw_Planet_Picture(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y, bool Transparent);
void Draw_Component_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t N, bool Transparent);
void Draw_Facility_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t N, bool Transparent);
// Angle in degrees; 0 draws unrotated.
void Draw_Cached_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Group, int32_t Index, bool Transparent,
                         int32_t Angle);
// Kind 0 fleet, 1 fighter group, 2 mine field, 3 satellite group, 4 drone group.
void Draw_Group_Picture(TCanvas& Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Player, int32_t Kind);
void Draw_Status_Icon(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y, bool Transparent);
void Draw_Small_Icon(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y);
void Draw_Small_Icon_Lower(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y);
void Draw_Tiny_Icon(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y);
// Kind 1..5 shows icon column 3, 4, 5, 1, 2 of the general sheet.
void Draw_Kind_Icon(TCanvas& Canvas, int32_t Kind, int32_t X, int32_t Y);
void Draw_Empire_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Transparent);
void Draw_Empire_Mini(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Transparent);
void Draw_Empire_Flag(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Large);
// Cell 0..2 of the player's flag row; Count > 1 is written in the tiny font
// in the cell's bottom-right corner.
void Draw_Empire_Cell(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Transparent, int32_t Cell,
                      int32_t Angle, int32_t Count);

// Source rectangle (Source_X, Source_Y, Width, Height) at (X, Y) of Target,
// black left out.
void Draw_Transparent(TCanvas& Target, const TCanvas& Source, int32_t X, int32_t Y, int32_t Source_X,
                      int32_t Source_Y, int32_t Width, int32_t Height);
// A copy of the source rectangle turned by Angle degrees about its centre,
// at (X, Y) of Target; what falls outside the source is black.
void Draw_Rotated(const TBitmap& Source, int32_t Source_X, int32_t Source_Y, int32_t Width, int32_t Height,
                  TCanvas& Target, int32_t X, int32_t Y, int32_t Angle, bool Transparent);

// --- colour depth ---------------------------------------------------------
// Bits per pixel of the display.
int32_t Get_Colour_Depth();
// Below 16 bits per pixel: says the game cannot run and gives true (the
// start then stops).
bool Check_Colour_Depth();
// The test itself, for a given depth.
bool Check_Colour_Depth(int32_t Bits_Per_Pixel);

// --- the shared work bitmap -------------------------------------------------
// The 36 x 36 bitmap cell pictures are composed in; pictures here carry no
// palette of their own, so it is plain. Made anew by Init_Palette_Bitmap.
void Init_Palette_Bitmap();
TBitmap* Palette_Bitmap();
