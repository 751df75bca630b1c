#pragma once
// Process-wide game globals, the display texts of the small enumerations, and
// the random, geometry and text routines shared by galaxy, combat and
// interface code.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// --- game globals ---------------------------------------------------------------
// One instance each for the whole process; the initialisers are the values
// the program starts with.

extern uint8_t Empire_Count;           // empires in the current game, at most Max_Empires
extern int32_t Game_Date;              // stardate in tenths of a year; a new game starts at 24000
extern int32_t Turn_Counter;
extern std::string Program_Folder;     // base of every file path, with a trailing "\"
extern uint8_t Current_System;         // system shown in the main window
extern uint8_t Current_Sector;         // 0..168; 170 means none
extern uint8_t Current_Player;         // empire whose turn is shown; 0 while nobody is signed in
extern int16_t Pending_Order_Object;   // object a targeted command applies to
extern uint8_t Pending_Order_Type;     // command waiting for a target on the map; 0 none
extern std::string Pending_Order_Prompt;
extern bool Location_Pick_Active;
extern int32_t Location_Pick_Kind;     // 1 waypoint, 2 add a tagged minefield, 3 remove one
extern int32_t Location_Pick_Number;   // waypoint being placed
extern std::string Location_Pick_Prompt;
extern bool No_Dialogs;                // command-line switch "nd": Show_Message shows nothing
extern int32_t Game_Random_Seed;
extern bool Program_Closing;
extern bool World_Busy;                // a file is read or written or the world rebuilt: views do not draw
extern int32_t Screen_Colour_Depth;    // bits per pixel of the screen
extern std::string File_Version;       // version text from the head of the file being loaded
extern uint8_t Marked_Sector;          // 170 means none

// Empires are numbered 1..Max_Empires; 0 means none.
inline constexpr uint8_t Max_Empires = 20;
// A valid empire number: 1..Max_Empires.
inline bool Is_Empire_Number(int32_t Player) { return Player >= 1 && Player <= Max_Empires; }
// An empire number of the current game: 1..Empire_Count.
inline bool Is_Empire_In_Play(int32_t Player) { return Is_Empire_Number(Player) && Player <= Empire_Count; }
// One game turn advances Game_Date by this many tenths of a year.
inline constexpr int32_t Game_Date_Step = 1;

// Start values of Current_System, Current_Player, Game_Random_Seed,
// Game_Date, Pending_Order_Object, Pending_Order_Type, File_Version and
// No_Dialogs; also makes "." the decimal separator of number formatting.
void Reset_Game_Globals();

// The run's debug switches: created at start-up with both off and freed at
// its end; nothing in the game switches them on.
struct TGame_Debug_Settings {
  bool Debug_Flag_1 = false;
  bool Debug_Flag_2 = false;
};
// Null outside Create_Game_Debug_Settings .. Free_Game_Debug_Settings.
TGame_Debug_Settings* Game_Debug_Settings();
void Create_Game_Debug_Settings();
void Free_Game_Debug_Settings();

// Every global above back to its start value, except Program_Folder and
// Screen_Colour_Depth which start-up stores. For tests that need a clean
// process state; the random state is left alone.
void Reset_All_Globals();

// --- enumeration texts -------------------------------------------------------------
// Values outside a table give an empty text.

std::string Resource_Type_Name(int32_t kind);
std::string Weapon_Type_Name(int32_t type);
std::string Cargo_Type_Name(int32_t kind);
std::string Damage_Type_Name(int32_t type);
std::string Design_Type_Name(int32_t type);
std::string Order_Type_Name(int32_t type);
std::string Racial_Characteristic_Name(int32_t characteristic);
std::string Sensor_Type_Name(int32_t kind);
std::string Stellar_Object_Kind_Name(int32_t kind);
std::string Planet_Size_Name(int32_t size);
std::string Star_Age_Name(int32_t age);
std::string Star_Color_Name(int32_t color);
std::string Star_Luminosity_Name(int32_t luminosity);
// The size 1..5 whose name equals the text exactly, else 0.
uint8_t Planet_Size_From_Name(const std::string& name);

// Left-over damage of these types carries on to the next target.
bool Is_Cumulative_Damage_Type(uint8_t type);
bool Damage_Type_Skips_Shields(uint8_t type, uint8_t shield_kind);
bool Is_Target_Moving_Damage_Type(uint8_t type);

// --- texts ---------------------------------------------------------------------------

std::string Population_Text(int32_t n);
std::string Tonnage_Text(int32_t n);
std::string Fleet_Experience_Text(double x);
std::string Ship_Experience_Text(double x);
std::string Roman_Numeral(int32_t n);
std::string Greek_Letter_Name(int32_t n);
std::string Ordinal_Text(int32_t n);
std::string Plural_Suffix(int32_t n);
std::string Tenths_Text(int32_t n);
// "<years> years" for the turns that Left points need at Points a turn (at
// least one turn, at most 65000; one turn when nothing is paid a turn).
std::string Years_To_Complete_Text(double Left, int32_t Points);
// Draws Random (9).
std::string Random_Insult_Adjective();
std::string Sector_Coordinates_Text(int32_t sector);
std::string Sector_Position_Text(int32_t sector);
// Blanks and control characters (every byte up to " ") at both ends removed.
std::string Trim_Blanks(const std::string& text);
// The same as a view into text, for a caller that copies it into storage
// of its own.
std::string_view Trim_Blanks_View(std::string_view text);
// ASCII letters lower-cased, other bytes unchanged.
std::string Lower_Case(const std::string& text);
// ASCII letters upper-cased, other bytes unchanged.
std::string Upper_Case(const std::string& text);
// The first byte upper-cased if it is an ASCII letter (a race name as a
// player reads it), the rest unchanged.
std::string Capitalised(std::string text);
// Equal texts when ASCII letter case is ignored.
bool Same_Text(const std::string& a, const std::string& b);

// --- sectors and geometry -------------------------------------------------------------
// A system is a 13 x 13 grid, sector = x + 13 * y. Headings are whole
// degrees 0..359, 0 pointing up (smaller y), growing clockwise.

int32_t Sector_X(int32_t sector);
int32_t Sector_Y(int32_t sector);
int32_t Sector_Index(int32_t x, int32_t y);

double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t Heading_Angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t Angle_Difference(int32_t a, int32_t b);
// Direction codes: 0 up, 4 up-right, 1 right, 6 down-right, 2 down,
// 7 down-left, 3 left, 5 up-left.
int32_t Direction_To_Angle(int32_t code);
int32_t Angle_To_Direction(int32_t heading);
// The point at a distance from the first point toward the second; with two
// equal points, the first point itself.
void Point_Toward(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double distance, int32_t& x, int32_t& y);
// A point on the border of the box (0, 0)..(2 cx - 1, 2 cy - 1) in the
// direction of the heading from the centre (cx, cy).
void Edge_Point_At_Angle(int32_t heading, int32_t& x, int32_t& y, double cx, double cy);

// --- random numbers --------------------------------------------------------------------
// One 32-bit state for the whole process. Every draw changes every game after
// it, so callers draw exactly as the rules say.

extern uint32_t Random_State;
// Seeds the state from the time of day in milliseconds.
void Randomize();
// A whole number 0..n - 1 (0 for n = 0).
int32_t Random(int32_t n);
// A whole number from a to b, both included.
int32_t Random_Range(int32_t a, int32_t b);

// --- other routines ----------------------------------------------------------------------

// Kind 0 warning, 1 error, 2 information, 3 confirmation, 4 plain; nothing
// while No_Dialogs is set. Goes through the interface's message box hook.
void Show_Message(const std::string& text, int32_t kind);

// When both lists exist, the target becomes a copy of the source.
void Copy_Strings(const std::vector<std::string>* source, std::vector<std::string>* target);
// Bit n of the byte, 1-based from the least significant bit.
bool Bit_Is_Set(uint8_t value, int32_t n);
uint8_t Flag_Set(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6);
void Add_To(int32_t& variable, int32_t n);

// Three plain resource amounts in kind order: minerals, organics, radioactives.
using TResource_Amounts = std::array<int32_t, 3>;
TResource_Amounts& Clear_Resource_Amounts(TResource_Amounts& amounts);

// Five 32-bit entries, newest first.
using TValue_History = std::array<int32_t, 5>;
TValue_History& Shift_In_Value(TValue_History& history, int32_t n);

// Milliseconds of a monotonic clock, wrapping at 2^32.
uint32_t Get_Tick_Count();
// Processes pending messages once, then waits s seconds of the tick count.
void Delay_Seconds(double s);
// Size in bytes of the first file matching the path ("*" and "?" allowed in
// the last part), 0 when there is none.
int64_t Get_File_Size(const std::string& path);
