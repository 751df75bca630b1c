#pragma once
// The galaxy map: a grid of 68 x 47 cells, one star system per cell, the
// warp connections between them and each system coloured by what the
// viewing player knows. One painter serves every window that shows the
// galaxy, at any size; the overlays below add claims, avoided systems,
// colony markers and distances in the same geometry. Callers draw into an
// off-screen bitmap and copy it to the screen in one step.
//
// Systems are numbered 1..count (0: none). Player 0 sees everything.
#include <cstdint>

#include "foundation/LinkTable.h"
#include "galaxy/StarSystem.h"
#include "platform/Canvas.h"

inline constexpr int32_t Galaxy_Columns = 68;
inline constexpr int32_t Galaxy_Rows = 47;

namespace Galaxy_Map_Colours {
constexpr TColour Grid = 0x3B2015;
constexpr TColour Warp_Line = 0xB3B0A5;
constexpr TColour Known = 0xEEEEEE;
constexpr TColour Unexplored = 0x7E7E7E;
constexpr TColour Highlight = 0xFFFF00;  // aqua
}  // namespace Galaxy_Map_Colours

// Cell geometry of a drawing area.
struct TGalaxy_Cells {
  int32_t Width = 0;   // area width div 68
  int32_t Height = 0;  // area height div 47
  int32_t X0 = 0;
  int32_t Y0 = 0;
};
TGalaxy_Cells Galaxy_Cells(int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0);

// The player is 0 or has explored a system 1..count.
bool Is_System_Shown(uint8_t System, uint8_t Player);

// The colour of an empire's map marks (its flag colour); black for no empire.
TColour Empire_Map_Colour(int32_t Player);

// Show_Names is accepted for the callers' sake and draws nothing.
void Draw_Galaxy_Map(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                     const TRect& Clip, bool Show_Grid, bool Show_Names, bool Show_Warp_Lines, bool Plain,
                     uint8_t Highlighted, uint8_t Current, uint8_t Marked, TColour Mark_Colour, bool Name_All,
                     uint8_t Player);

// One system's mark at its cell (X, Y).
void Draw_Galaxy_System(TCanvas& Canvas, const TGalaxy_Cells& Cells, const TRect& Clip, uint8_t System, int32_t X,
                        int32_t Y, bool Plain, uint8_t Current, uint8_t Player);
void Draw_System_Dot(TCanvas& Canvas, const TGalaxy_Cells& Cells, const TRect& Clip, int32_t X, int32_t Y,
                     TColour Colour);
void Draw_Contested_Mark(TCanvas& Canvas, const TGalaxy_Cells& Cells, int32_t X, int32_t Y, TColour Colour);
void Draw_System_Ring(TCanvas& Canvas, const TGalaxy_Cells& Cells, uint8_t System, int32_t X, int32_t Y,
                      TColour Colour);
void Draw_System_Name(TCanvas& Canvas, const TGalaxy_Cells& Cells, const TRect& Clip, uint8_t System, int32_t X,
                      int32_t Y, TColour Colour);

// --- overlays ------------------------------------------------------------------------------
// Claims by the flagged empires: none white, one its colour, several a
// yellow disc with a yellow ring.
void Draw_Galaxy_Markers(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                         const TRect& Clip, uint8_t Player, const TEmpire_Flags& Empires);
void Draw_Avoided_Systems(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                          const TRect& Clip, uint8_t Player);
// Systems with a colony of the player: green when the colony figure
// numbered Entry is above 0 there, else yellow.
void Draw_Colony_Statistic_Markers(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                                   const TRect& Clip, uint8_t Player, int32_t Entry);
// Every system's scaled distance from From_System (nothing for 0).
void Draw_Galaxy_Distances(TCanvas& Canvas, int32_t Area_Width, int32_t Area_Height, int32_t X0, int32_t Y0,
                           const TRect& Clip, uint8_t From_System);

// The cell under a point of the main window's galaxy view (area and offset
// of the screen layout); a cell size of 0 gives 0.
void Galaxy_Point_To_Cell(int32_t X, int32_t Y, int32_t& Column, int32_t& Row);

// --- what the map asks of parts built later --------------------------------------------------
struct TGalaxy_Map_Links {
  // TSystem.Get_Colony_Statistics (Player, 0).Counters [Entry]: the
  // player's colony figure numbered Entry in the system. Quiet: 0.
  std::function<int32_t(TSystem& System, uint8_t Player, int32_t Entry)> Get_Colony_Statistic;

  static TGalaxy_Map_Links Quiet();
};
inline TGalaxy_Map_Links& Galaxy_Map_Links() { return Links_Of<TGalaxy_Map_Links>(); }
using TScoped_Galaxy_Map_Links = TScoped_Links<TGalaxy_Map_Links>;
