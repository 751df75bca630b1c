#pragma once
// The system map: the 13 x 13 sectors of one star system as the current
// player sees them, drawn into the main window's off-screen system view.
// Per sector the largest stellar object, the empires present and their
// ships, the annotations the player asked for; over the whole view the
// grid, names, waypoints, the selection marker, the system's name, the
// prompt of a pending order and the planned path of the selected object.
// Also here: single-sector redraws, the sector mark, placing a dialog
// beside a sector, and the three in-map animations (a move between
// sectors, a turn in place, an explosion).
//
// Geometry comes from the screen layout of the game settings (cell size and
// the grid's offset inside the view). Drawing reads the game globals
// Current_Player, Current_System and Current_Sector.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "galaxy/StarSystem.h"
#include "platform/Canvas.h"

class TForm;

// What the player sees in each sector of a system, gathered once per
// drawing. Object ids; 0 for none.
struct TSector_Display_Info {
  std::array<uint16_t, System_Sector_Count> Stellar_Object{};
  std::array<uint8_t, System_Sector_Count> Stellar_Count{};
  std::array<uint16_t, System_Sector_Count> Top_Object{};
  std::array<TEmpire_Flags, System_Sector_Count> Owner_Present{};  // entry e - 1: empire e
  std::array<uint8_t, System_Sector_Count> Owner_Count{};
  std::array<std::array<uint16_t, Max_Empires + 1>, System_Sector_Count> Owner_Object_Count{};  // [s][1..20]
};

// Fills the record for the system and the player: per sector the detected
// stellar object of largest stellar size (the first on ties) and their
// number; among the other visible objects the top object (a later object
// replaces a kept unit group that it is not, or is heavier) and per owner
// the number of objects.
void Fill_Sector_Display(const TSystem& System, uint8_t Player, TSector_Display_Info& Info);

// Top-left of a sector's cell in the view, and where a 36 x 36 picture sits
// centred in it.
TPoint Sector_Pos(int32_t Sector);
TPoint Sector_Picture_Pos(int32_t Sector);
// The cell of a sector in the view.
TRect Sector_Cell(int32_t Sector);

// The whole system (nothing for system 0 or beyond the last), or one
// sector with the same layers: grid and overlays with Overlays, names and
// annotations with Labels, the planned path with Path.
void Draw_System_Contents(TCanvas& Canvas, uint8_t System, bool Labels, bool Overlays, bool Path);
void Draw_Sector_Contents(TCanvas& Canvas, uint8_t System, uint8_t Sector, bool Labels, bool Overlays, bool Path);

// The turn a step of the planned path is reached in: 0 while the first
// turn's moves last (or without moves per turn), then one more every
// Moves_Per_Turn moves. Step is 1-based; step 1 is where the object stands.
int32_t Path_Step_Turn(int32_t Step, int32_t First_Turn_Moves, int32_t Moves_Per_Turn);

// --- the planned path (kept between draws) --------------------------------------------------
void Create_Path_Lists();
void Free_Path_Lists();
// Replaces the shown path (null lists: none) and redraws the system view
// when it changed. Nothing while "Show Ship Movement Lines" is off.
void Set_Shown_Path(const TWordList* Systems, const TWordList* Sectors, int32_t First_Turn_Moves,
                    int32_t Moves_Per_Turn);
void Draw_Shown_Path(TCanvas& Canvas, uint8_t System);

// --- on the main window ------------------------------------------------------------------------
// A frame-light rectangle around the sector's cell on the window.
void Mark_Sector(uint8_t Sector);
// The form's left edge at the cell's right edge, its top at the cell's top,
// moved up so that it ends above the window's bottom.
void Place_Near_Sector(uint8_t Sector, TForm* Form);

// The animations draw on the window and restore the objects' places on
// every path out, exceptions included. While one runs the map is busy: the
// objects it moves are off the map, so clicks, keys and the wheel are
// dropped application-wide, and the main window refuses commands that do
// not come from input until it ends.
bool Is_Map_Animation_Running();
// Objects (ids; the first stands for the group) slide from one sector's
// cell to another's. Only while "Animate Normal Movement" is on.
void Animate_Move(const TWordList& Objects, uint8_t System, uint8_t From_Sector, uint8_t To_Sector);
// The first object turns in its sector from one direction code to another
// in 5-degree steps along the shorter arc. Only while "Animate Normal
// Movement" is on.
void Animate_Turn(const TWordList& Objects, uint8_t Sector, int32_t From_Direction, int32_t To_Direction);
// The angles Animate_Turn shows, one per frame.
std::vector<int32_t> Turn_Angles(int32_t From_Direction, int32_t To_Direction);
// Eight explosion frames at the sector, a sound, and the sector redrawn.
void Animate_Explosion(bool Big, uint8_t Sector);

