/*
 * Holds the game's process-wide state and the small routines built on it: number-to-name tables,
 * display texts, sector and screen geometry, random numbers, bit and history helpers, waiting, and
 * file sizes by name or pattern. The text functions look a number up in a private table and give
 * an empty string for one outside it. Randomize sets Random_State, and each call of Random or
 * Random_Range moves that shared state on, so the order of draws decides their results. Sector
 * texts build on a grid 13 sectors wide, and durations are printed from tenths of a year. Name
 * tests ignore the case of ASCII letters through one private helper.
 */
#include "foundation/Globals.h"
#include "foundation/RandomizeSeed.h"

#include "foundation/InterfaceHooks.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "foundation/Rounding.h"
#include "platform/Files.h"

// --- game globals ---------------------------------------------------------------

uint8_t Empire_Count = 0;
// Dates count tenths of a year: Years_To_Complete_Text passes multiples of Game_Date_Step to
// Tenths_Text, which would print this start value as 2400.0.
int32_t Game_Date = 24000;
int32_t Turn_Counter = 0;
std::string Program_Folder;
uint8_t Current_System = 1;
uint8_t Current_Sector = 0;
uint8_t Current_Player = 1;
int16_t Pending_Order_Object = 0;
uint8_t Pending_Order_Type = 0;
std::string Pending_Order_Prompt;
bool Location_Pick_Active = false;
int32_t Location_Pick_Kind = 0;
int32_t Location_Pick_Number = 0;
std::string Location_Pick_Prompt;
bool No_Dialogs = false;
int32_t Game_Random_Seed = 0;
bool Program_Closing = false;
bool World_Busy = false;
int32_t Screen_Colour_Depth = 0;
std::string File_Version;
uint8_t Marked_Sector = 0;

// The state behind Random. Until it is set, it starts from 0, so the same calls draw the same
// numbers in each run.
uint32_t Random_State = 0;


namespace {
// Owns the debug settings; the pointer is null until Create_Game_Debug_Settings runs and again
// after Free_Game_Debug_Settings.
std::unique_ptr<TGame_Debug_Settings> Debug_Settings;
}  // namespace

// The caller borrows this pointer and must test it for null. A later Create or Free call destroys
// the object it points to, so it should not be kept across them.
TGame_Debug_Settings* Game_Debug_Settings() { return Debug_Settings.get(); }
void Create_Game_Debug_Settings() { Debug_Settings = std::make_unique<TGame_Debug_Settings>(); }
void Free_Game_Debug_Settings() { Debug_Settings.reset(); }

// Resets a smaller set than Reset_All_Globals: the empire count, turn counter, current sector and
// pending prompt keep their values here. Random_State is not touched either, although
// Game_Random_Seed is.
void Reset_Game_Globals() {
  Current_System = 1;
  Current_Player = 1;
  Game_Random_Seed = 0;
  Game_Date = 24000;
  Pending_Order_Object = 0;
  Pending_Order_Type = 0;
  File_Version.clear();
  No_Dialogs = false;
  // Saved numbers and shown numbers use "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
}

// Starts with the smaller reset and then clears the remaining game, order and location-pick state.
// Program_Folder, Screen_Colour_Depth, Random_State and the debug settings survive it, so they
// outlast a change of world.
void Reset_All_Globals() {
  Reset_Game_Globals();
  Empire_Count = 0;
  Turn_Counter = 0;
  Current_Sector = 0;
  Pending_Order_Prompt.clear();
  Location_Pick_Active = false;
  Location_Pick_Kind = 0;
  Location_Pick_Number = 0;
  Location_Pick_Prompt.clear();
  Program_Closing = false;
  World_Busy = false;
  Marked_Sector = 0;
}

// --- enumeration texts -------------------------------------------------------------

namespace {

// N is taken from the array itself, so a table can grow without a separate count to maintain. The
// argument first is the number of the table's first entry: with first 1, value 3 reads table[2].
template <size_t N>
std::string Table_Text(const char* const (&table)[N], int32_t first, int32_t value) {
  // Widened before subtracting, so that even the lowest int32 value gives a plain negative index
  // and is refused below instead of overflowing.
  const int64_t k = int64_t{value} - first;
  if (k < 0 || k >= static_cast<int64_t>(N)) return {};
  return table[k];
}

// In this and the following tables the position is the number the name functions look up, so an
// entry inserted in the middle would rename those after it. Whether counting starts at 0 or 1 is
// set in the name function, not here.
const char* const Resource_Names[] = {"Minerals", "Organics", "Radioactives", "Research", "Intelligence"};

const char* const Weapon_Type_Names[] = {"None", "Direct Fire", "Seeking", "Point-Defense", "Warhead", "Any"};

const char* const Cargo_Names[] = {"Population", "Troops",  "Fighters",        "Mines",
                                   "Satellites", "Drones", "Weapon Platforms"};

// Counted from 1, so Normal is 1 and Quarter Damage To Shields is 32. The damage type tests
// further down use these same numbers as bare case labels and must be changed along with any
// reordering.
const char* const Damage_Names[] = {
    "Normal",                  "Shields Only",           "Skips Normal Shields",     "Only Engines",
    "Only Weapons",            "Plague Level 1",         "Plague Level 2",           "Plague Level 3",
    "Plague Level 4",          "Plague Level 5",         "Only Planet Population",   "Only Planet Conditions",
    "Only Resupply Depots",    "Only Spaceports",        "Pushes Target",            "Pulls Target",
    "Random Target Movement",  "Only Shield Generators", "Only Boarding Parties",    "Only Security Stations",
    "Only Planet Destroyers",  "Skips Armor",            "Skips Shields And Armor",  "Quad Damage To Shields",
    "Increase Reload Time",    "Disrupt Reload Time",    "Crew Conversion",          "Skips All Shields",
    "Only Master Computers",   "Double Damage To Shields", "Half Damage To Shields", "Quarter Damage To Shields"};

const char* const Design_Names[] = {
    "Attack Ship",        "Defense Ship",      "Attack Base",        "Defense Base",
    "Base Space Yard",    "Population Transport", "Troop Transport", "Carrier",
    "Colony (Rock)",      "Colony (Ice)",      "Colony (Gas)",       "Mine Layer",
    "Mine Sweeper",       "Boarding Ship",     "Open Warp Point",    "Close Warp Point",
    "Create Planet",      "Destroy Planet",    "Create Star",        "Destroy Star",
    "Create Storm",       "Destroy Storm",     "Space Yard Ship",    "Mine",
    "Satellite",          "Weapon Platform",   "Troop",              "Fighter",
    "Create Black Hole",  "Destroy Black Hole", "Create Nebulae",    "Destroy Nebulae",
    "Satellite Layer",    "Kamikaze Attack Ship", "Recon Satellite", "Cargo Transport",
    "Anti-Planet Drone",  "Anti-Ship Drone",   "Drone Carrier"};

// Counted from 1. The repeated Seek entries hold numbers 10 to 13 and the blank one holds 14;
// removing any of them would shift Sweep Mines away from 15 and rename the orders behind it.
const char* const Order_Names[] = {
    "Move To",
    "Move To Waypoint",
    "Warp",
    "Colonize",
    "Explore",
    "Load Cargo",
    "Drop Cargo",
    "Attack",
    "Scrap / Analyze / Mothball",
    "Seek",
    "Seek",
    "Seek",
    "Seek",
    "",
    "Sweep Mines",
    "Render Medical Aid",
    "Open Warp Point",
    "Close Warp Point",
    "Create Storm",
    "Destroy Storm",
    "Create Planet",
    "Destroy Planet",
    "Create Star",
    "Destroy Star",
    "Sentry",
    "Fleet Transfer",
    "Remove from Fleet",
    "Resupply at Nearest",
    "Repair at Nearest",
    "Clear Orders",
    "Build Queue",
    "Cargo Transfer",
    "Launch/Recover Units",
    "Launch Units Remotely",
    "Recover Units Remotely",
    "View Orders",
    "Change Name",
    "Set Patrol",
    "Repeat Orders",
    "Stellar Manipulation",
    "Change Formation\\Strategy",
    "Deconstruct & Analyze",
    "Mothball",
    "Unmothball",
    "Self-Destruct",
    "Fire On And Destroy",
    "Join Fleet",
    "Jettison Cargo",
    "Scrap Facility",
    "Cloak",
    "Decloak",
    "Retrofit",
    "Play Movement Log",
    "Play Movement Log Stepped",
    "Play Movement Log For All Ships",
    "Rewind Movement Log",
    "Toggle Minister Control",
    "Use Component",
    "Use Facility",
    "Create Nebulae",
    "Destroy Nebulae",
    "Create Black Hole",
    "Destroy Black Hole",
    "Abandon Planet",
    "Convert Resources",
    "Stellar Construction"};

const char* const Racial_Names[] = {"Physical Strength",     "Intelligence",         "Cunning",
                                    "Environmental Resistance", "Reproduction",      "Happiness",
                                    "Aggressiveness",        "Defensiveness",        "Political Savvy",
                                    "Mining Aptitude",       "Farming Aptitude",     "Refining Aptitude",
                                    "Construction Aptitude", "Repair Aptitude",      "Maintenance Aptitude"};

const char* const Sensor_Names[] = {"EM Active", "EM Passive", "Psychic", "Gravitic", "Temporal"};

// This table and the ones for planet size and star age, colour and luminosity are read from 0,
// with NA in that place, so the real names begin at 1.
const char* const Stellar_Kind_Names[] = {"NA",         "Planet",         "Asteroids", "Storm",
                                          "Star",       "Warp Point",     "Destroyed Star", "Comet"};

const char* const Planet_Size_Names[] = {"NA", "Tiny", "Small", "Medium", "Large", "Huge"};

const char* const Star_Age_Names[] = {"NA", "Young", "Average", "Old", "Ancient"};

const char* const Star_Color_Names[] = {"NA", "Yellow", "Red", "Purple", "Green", "Blue", "White", "Orange"};

const char* const Star_Luminosity_Names[] = {"NA", "Dim", "Average", "Bright", "Super Bright"};

}  // namespace

std::string Resource_Type_Name(int32_t kind) { return Table_Text(Resource_Names, 1, kind); }
std::string Weapon_Type_Name(int32_t type) { return Table_Text(Weapon_Type_Names, 0, type); }
std::string Cargo_Type_Name(int32_t kind) { return Table_Text(Cargo_Names, 1, kind); }
std::string Damage_Type_Name(int32_t type) { return Table_Text(Damage_Names, 1, type); }
std::string Design_Type_Name(int32_t type) { return Table_Text(Design_Names, 1, type); }
std::string Order_Type_Name(int32_t type) { return Table_Text(Order_Names, 1, type); }
std::string Racial_Characteristic_Name(int32_t characteristic) {
  return Table_Text(Racial_Names, 1, characteristic);
}
std::string Sensor_Type_Name(int32_t kind) { return Table_Text(Sensor_Names, 1, kind); }
std::string Stellar_Object_Kind_Name(int32_t kind) { return Table_Text(Stellar_Kind_Names, 0, kind); }
std::string Planet_Size_Name(int32_t size) { return Table_Text(Planet_Size_Names, 0, size); }
std::string Star_Age_Name(int32_t age) { return Table_Text(Star_Age_Names, 0, age); }
std::string Star_Color_Name(int32_t color) { return Table_Text(Star_Color_Names, 0, color); }
std::string Star_Luminosity_Name(int32_t luminosity) { return Table_Text(Star_Luminosity_Names, 0, luminosity); }

// The reverse of Planet_Size_Name for sizes 1 to 5. The comparison is exact, including case, and 0
// is the answer both for NA and for a name that is not in the table.
uint8_t Planet_Size_From_Name(const std::string& name) {
  for (uint8_t size = 1; size <= 5; ++size) {
    if (name == Planet_Size_Names[size]) return size;
  }
  return 0;
}

bool Is_Cumulative_Damage_Type(uint8_t type) {
  switch (type) {
    case 1: case 3: case 22: case 23: case 24: case 28: case 30: case 31: case 32:
      return true;
    default:
      return false;
  }
}

// The type is numbered as in Damage_Names. Type 3, Skips Normal Shields, is the one case that
// depends on shield_kind: kind 2 still stops it, while the other listed types pass whatever the
// kind is.
bool Damage_Type_Skips_Shields(uint8_t type, uint8_t shield_kind) {
  switch (type) {
    case 3:
      return shield_kind != 2;
    case 5: case 18: case 23: case 28: case 29:
      return true;
    default:
      return false;
  }
}

bool Is_Target_Moving_Damage_Type(uint8_t type) { return type == 15 || type == 16 || type == 17; }

// --- texts ---------------------------------------------------------------------------

namespace {

// Above 9999 the amount is shown in thousands, taken upward.
std::string Amount_Text(int32_t n, const char* small_unit, const char* large_unit) {
  if (n > 9999) {
    // Adding 0.999 before truncating rounds a started thousand up: 10500 gives 11.499 and so 11,
    // while exactly 10000 gives 10.999 and stays 10. An amount of 9999 is still printed in full
    // with the small unit.
    const int64_t q = Truncate_To_Int(n / 1000.0 + 0.999);
    return std::to_string(q) + large_unit;
  }
  return std::to_string(n) + small_unit;
}

// The upper bound of each rank belongs to that rank, so 5 is still Novice. The word is chosen from
// the exact value but the percentage is truncated, so 5.5 reads "Experienced (+5%)".
std::string Experience_Text(double x) {
  const char* word = "Legendary";
  if (x <= 5) {
    word = "Novice";
  } else if (x <= 10) {
    word = "Experienced";
  } else if (x <= 20) {
    word = "Veteran";
  } else if (x <= 30) {
    word = "Elite";
  }
  return std::string(word) + " (+" + std::to_string(Truncate_To_Int(x)) + "%)";
}

}  // namespace

std::string Population_Text(int32_t n) { return Amount_Text(n, "M", "B"); }
std::string Tonnage_Text(int32_t n) { return Amount_Text(n, "kT", "mT"); }
std::string Fleet_Experience_Text(double x) { return Experience_Text(x); }
std::string Ship_Experience_Text(double x) { return Experience_Text(x); }

std::string Roman_Numeral(int32_t n) {
  static const char* const Numerals[] = {"I",     "II",    "III",    "IV",    "V",     "VI",     "VII",   "VIII",
                                         "IX",    "X",     "XI",     "XII",   "XIII",  "XIV",    "XV",    "XVI",
                                         "XVII",  "XVIII", "XIX",    "XX",    "XXI",   "XXII",   "XXIII", "XXIV",
                                         "XXV",   "XXVI",  "XXVII",  "XXVIII", "XXIX", "XXX"};
  // Zero gives a single blank, not an empty string. Negative numbers and those above 30 fall
  // through to ordinary digits.
  if (n == 0) return " ";
  if (n >= 1 && n <= 30) return Numerals[n - 1];
  return std::to_string(n);
}

std::string Greek_Letter_Name(int32_t n) {
  static const char* const Letters[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon",
                                        "Zeta",  "Eta",  "Theta", "Iota",  "Kappa"};
  return Table_Text(Letters, 1, n);
}

std::string Ordinal_Text(int32_t n) {
  switch (n) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return std::to_string(n) + "th";
  }
}

std::string Plural_Suffix(int32_t n) { return n > 1 ? "s" : ""; }

std::string Tenths_Text(int32_t n) {
  // Widened first, because the lowest int32 value has no positive counterpart in 32 bits.
  int64_t magnitude = n < 0 ? -int64_t{n} : int64_t{n};
  // Five significant digits: from 10000.0 on the tenth is rounded into the
  // whole number (halves away from zero, as decimal rounding does).
  if (magnitude >= 100000) magnitude = (magnitude + 5) / 10 * 10;
  // The sign is written separately, since the whole part of a small negative number is 0 and would
  // lose it: -5 must read -0.5.
  std::string text = n < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  text += '.';
  text += std::to_string(magnitude % 10);
  return text;
}

std::string Years_To_Complete_Text(double Left, int32_t Points) {
  int64_t Turns = 0;
  // Counts turns, rounding a started one up: 250 left at 100 a turn gives 3.49999, so 3. Work with
  // nothing left still shows one turn because of the lower clamp, and the upper clamp bounds the
  // count when the rate is tiny. Without any points the division is skipped and the text shows
  // zero years.
  if (Points > 0) Turns = std::clamp<int64_t>(Truncate_To_Int(std::max(0.0, Left) / Points + 0.99999), 1, 65000);
  return Tenths_Text(static_cast<int32_t>(Turns * Game_Date_Step)) + " years";
}

std::string Random_Insult_Adjective() {
  static const char* const Words[] = {"terrible", "horrible",   "horrendous", "vicious",     "heinous",
                                      "dispicable", "deplorable", "unthinkable", "unforgivable"};
  // The argument must equal the number of words in the table; a larger one could read past its
  // end. The draw also advances Random_State, so building this text changes the random numbers
  // that follow.
  return Words[Random(9)];
}

std::string Sector_Coordinates_Text(int32_t sector) {
  std::string text = "coordinates ";
  text += Sector_Position_Text(sector);
  return text;
}

std::string Sector_Position_Text(int32_t sector) {
  std::string text = "(";
  text += std::to_string(Sector_X(sector));
  text += ", ";
  text += std::to_string(Sector_Y(sector));
  text += ')';
  return text;
}

namespace {
// Treats control characters, including a zero byte, as blanks too. The cast matters where char is
// signed: bytes from 128 up would be negative there and accented or UTF-8 text would be trimmed
// away.
bool Is_Trim_Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }
// Changes A to Z alone and ignores the locale, so comparisons give the same answer on every
// machine; bytes outside ASCII pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

// The result points into the caller's text and is valid only as long as that text is. Text made up
// of blanks gives an empty view, because the second loop stops where the first one ended.
std::string_view Trim_Blanks_View(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && Is_Trim_Blank(text[first])) ++first;
  while (last > first && Is_Trim_Blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Trim_Blanks(const std::string& text) { return std::string(Trim_Blanks_View(text)); }

std::string Lower_Case(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = Lower(c);
  return result;
}

std::string Upper_Case(const std::string& text) {
  std::string result = text;
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

bool Same_Text(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// --- sectors and geometry -------------------------------------------------------------

int32_t Sector_X(int32_t sector) { return sector % 13; }
int32_t Sector_Y(int32_t sector) { return sector / 13; }
// The inverse of Sector_X and Sector_Y: sector 30 lies at x 4, y 2, and 4 + 13 * 2 is 30 again.
// Nothing checks the range, so an x of 13 silently becomes the first column of the next row.
int32_t Sector_Index(int32_t x, int32_t y) { return x + 13 * y; }

double Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

// Gives whole degrees from 0 to 359, clockwise from straight up, with y growing downward as on the
// screen. The arctangent yields the acute angle from the vertical, and the comparisons after it
// move that angle into the right quadrant. From (0, 0) to (1, 1) it is 45 and becomes 135, down
// and to the right.
int32_t Heading_Angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Degrees per radian as the game has always used it; 180 / pi differs in
  // the seventh digit and would move some headings by one degree.
  constexpr double Degrees_Per_Radian = 57.295773195318425;
  const int64_t adx = std::abs(int64_t{x2} - x1);
  const int64_t ady = std::abs(int64_t{y2} - y1);
  int32_t angle = 0;
  // A level line would divide by zero, so it gets its angle directly; equal points keep 0. None of
  // the quadrant corrections below applies then, as each needs the two y values to differ.
  if (ady > 0) {
    const double h = static_cast<double>(adx) / static_cast<double>(ady);
    angle = static_cast<int32_t>(Round_To_Int(std::atan(h) * Degrees_Per_Radian));
  } else if (x2 > x1) {
    angle = 90;
  } else if (x2 < x1) {
    angle = 270;
  }
  if (x1 <= x2 && y1 < y2) {
    angle = 180 - angle;
  } else if (x1 > x2 && y1 < y2) {
    angle = angle + 180;
  } else if (x1 > x2 && y1 > y2) {
    angle = 360 - angle;
  }
  // A point slightly left of straight up can round to 0 degrees and leave 360 after the correction
  // above; it must read 0 to stay in range.
  if (angle == 360) angle = 0;
  return angle;
}

int32_t Angle_Difference(int32_t a, int32_t b) {
  if (a > 270 && b < 90) return 360 - a + b;
  if (b > 270 && a < 90) return 360 - b + a;
  return a > b ? a - b : b - a;
}

// The eight direction codes are not in compass order, hence the table. Code 0 is straight up and
// shares its answer with unknown codes.
int32_t Direction_To_Angle(int32_t code) {
  switch (code) {
    case 4: return 45;
    case 1: return 90;
    case 6: return 135;
    case 2: return 180;
    case 7: return 225;
    case 3: return 270;
    case 5: return 315;
    default: return 0;
  }
}

// Undoes Direction_To_Angle with tolerance: each code takes the 45 degrees centred on its angle,
// so 100 gives code 1, whose angle is 90. The range around straight up is split, 338 to 359 and 0
// to 22, and therefore falls to the last return.
int32_t Angle_To_Direction(int32_t heading) {
  if (heading >= 23 && heading <= 67) return 4;
  if (heading >= 68 && heading <= 112) return 1;
  if (heading >= 113 && heading <= 157) return 6;
  if (heading >= 158 && heading <= 202) return 2;
  if (heading >= 203 && heading <= 247) return 7;
  if (heading >= 248 && heading <= 292) return 3;
  if (heading >= 293 && heading <= 337) return 5;
  return 0;
}

void Point_Toward(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double distance, int32_t& x, int32_t& y) {
  // The length is cut to a whole number, so points less than one unit apart count as equal and for
  // short lines the step comes out somewhat longer than asked.
  const int64_t len = Truncate_To_Int(Distance(x1, y1, x2, y2));
  // Equal points give no direction (and a zero length to divide by).
  if (len == 0) {
    x = x1;
    y = y1;
    return;
  }
  const double adx = std::abs(static_cast<double>(x2) - x1);
  const double ady = std::abs(static_cast<double>(y2) - y1);
  // Scales each side by the share of the length to travel: from (0, 0) to (30, 40) the length is
  // 50, and a distance of 25 gives (15, 20). Nothing limits the share, so a distance beyond the
  // length goes past the second point.
  const int32_t ox = static_cast<int32_t>(Truncate_To_Int(distance / static_cast<double>(len) * adx));
  const int32_t oy = static_cast<int32_t>(Truncate_To_Int(distance / static_cast<double>(len) * ady));
  x = x2 > x1 ? x1 + ox : x1 - ox;
  y = y2 > y1 ? y1 + oy : y1 - oy;
}

// Finds the place on the border of a box with centre (cx, cy) and size 2 * cx by 2 * cy. The
// heading is in degrees clockwise from the top, 0 to 359. Each 45 degree slice fixes the
// coordinate of the edge it meets and shifts the other from the centre: with cx 100 and cy 50,
// heading 0 gives (100, 0) and heading 90 gives (199, 50).
void Edge_Point_At_Angle(int32_t heading, int32_t& x, int32_t& y, double cx, double cy) {
  constexpr double Pi = 3.141592653589793238462643383279502884;
  // The arctangent of the angle in radians, as the placement has always used it.
  auto t = [](int32_t degrees) { return std::atan(degrees * (Pi / 180)); };
  auto r = [](double value) { return static_cast<int32_t>(Round_To_Int(value)); };
  const int32_t a = heading;
  if (a < 45) {
    x = r(cx + cy * t(a));
    y = 0;
  } else if (a < 90) {
    x = r(2 * cx - 1);
    y = r(cy - cx * t(90 - a));
  } else if (a < 135) {
    x = r(2 * cx - 1);
    y = r(cy + cx * t(a - 90));
  } else if (a < 180) {
    x = r(cx + cy * t(180 - a));
    y = r(2 * cy - 1);
  } else if (a < 225) {
    x = r(cx - cy * t(a - 180));
    y = r(2 * cy - 1);
  } else if (a < 270) {
    x = 0;
    y = r(cy + cx * t(270 - a));
  } else if (a < 315) {
    x = 0;
    y = r(cy - cx * t(a - 270));
  } else {
    x = r(cx - cy * t(360 - a));
    y = 0;
  }
}

// --- random numbers --------------------------------------------------------------------

namespace {
// While this holds a value, Randomize starts from it instead of the clock, which makes runs
// repeatable; an empty optional brings the clock back.
std::optional<uint32_t> Fixed_Randomize_Seed;
}

void Set_Randomize_Seed(std::optional<uint32_t> Seed) { Fixed_Randomize_Seed = Seed; }

// The time of day in milliseconds, unless a seed is fixed.
void Randomize() {
  if (Fixed_Randomize_Seed) {
    Random_State = *Fixed_Randomize_Seed;
    return;
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto since_epoch = now.time_since_epoch();
  const int64_t milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000;
  Random_State = static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                                       milliseconds);
}

int32_t Random(int32_t n) {
  // Relies on unsigned arithmetic wrapping at 32 bits. Changing the type or either constant
  // changes the sequence that follows from a given seed.
  Random_State = Random_State * 134775813u + 1u;
  // Takes the high half of the 64-bit product, which scales the state to 0..n - 1: a state of
  // 2147483648 with n 10 gives 5. For n 0 the result is 0, yet the state has still moved on.
  return static_cast<int32_t>(static_cast<uint32_t>((uint64_t{Random_State} * static_cast<uint32_t>(n)) >> 32));
}

int32_t Random_Range(int32_t a, int32_t b) {
  // Both ends are included: 3 and 7 give a span of 5, a draw of 0 to 4 and a result of 3 to 7. The
  // unsigned arithmetic lets a range wider than int32 through without signed overflow. The ends
  // are expected in ascending order.
  const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
  const int32_t draw = Random(static_cast<int32_t>(span));
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(draw));
}

// --- other routines ----------------------------------------------------------------------

void Show_Message(const std::string& text, int32_t kind) {
  Show_Message_Box("", text, kind);
}

void Copy_Strings(const std::vector<std::string>* source, std::vector<std::string>* target) {
  if (source == nullptr || target == nullptr) return;
  // A vector may not be assigned from iterators into itself, so copying a list onto itself has to
  // stop here.
  if (source == target) return;
  target->assign(source->begin(), source->end());
}

bool Bit_Is_Set(uint8_t value, int32_t n) {
  // Bits are numbered 1 to 8 from the lowest, so value 4 has bit 3 set; a number outside that
  // range counts as not set.
  if (n < 1 || n > 8) return false;
  return ((value >> (n - 1)) & 1u) != 0;
}

// Packs f1 into the lowest bit, in the numbering Bit_Is_Set reads: with f1 and f3 true the result
// is 5, and bits 1 and 3 answer true.
uint8_t Flag_Set(bool f1, bool f2, bool f3, bool f4, bool f5, bool f6) {
  return static_cast<uint8_t>((f1 ? 1u : 0u) | (f2 ? 2u : 0u) | (f3 ? 4u : 0u) | (f4 ? 8u : 0u) |
                              (f5 ? 16u : 0u) | (f6 ? 32u : 0u));
}

void Add_To(int32_t& variable, int32_t n) {
  // Added as unsigned so that an overflow wraps round instead of being undefined: 2147483647 plus
  // 1 becomes -2147483648.
  variable = static_cast<int32_t>(static_cast<uint32_t>(variable) + static_cast<uint32_t>(n));
}

TResource_Amounts& Clear_Resource_Amounts(TResource_Amounts& amounts) {
  amounts.fill(0);
  return amounts;
}

TValue_History& Shift_In_Value(TValue_History& history, int32_t n) {
  // Runs from the oldest entry down to the newest; the other direction would copy the newest value
  // over the whole history. The oldest value drops out and index 0 is left for the new one.
  for (size_t k = history.size() - 1; k > 0; --k) history[k] = history[k - 1];
  history[0] = n;
  return history;
}

uint32_t Get_Tick_Count() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  // Cut to 32 bits, the count returns to 0 after about 49.7 days and has no relation to the time
  // of day, so it is of use for differences.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Messages are processed once before the wait and not during it, so the calling thread is blocked
// for the whole time. With zero or a negative number of seconds the loop is never entered.
void Delay_Seconds(double s) {
  Process_Messages();
  const double wait_ms = s * 1000;
  const uint32_t start = Get_Tick_Count();
  // The difference is taken as unsigned, so it stays right when the tick count wraps during the
  // wait: from 4294967290 to 4 is 10 milliseconds.
  while (static_cast<double>(static_cast<uint32_t>(Get_Tick_Count() - start)) < wait_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

namespace {

// "*" any run, "?" one character; letters compare without case.
bool Name_Matches(const std::string& pattern, const std::string& name) {
  // Here star is the position of the last "*" seen and resume is where the name continues after
  // the run it currently covers.
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      // On a mismatch the last "*" takes in one more character and matching restarts behind it.
      // With "*.gam" and "a.b.gam" the first dot matches but g fails on b, so the run grows until
      // it covers "a.b". Going back to an earlier "*" is never needed, as the last one can take up
      // any extra characters.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

// Gives 0 for a missing file, for a failed query and for an empty file alike, so the result cannot
// tell these apart.
int64_t Get_File_Size(const std::string& path) {
  namespace fs = std::filesystem;
  // Folders are found on disk as for every game path (either separator, any
  // case); the name itself may be a pattern, matched below.
  std::error_code error;
  const fs::path full(Disk_Path(path));
  // An exact name wins before any pattern matching, which spares reading the folder in the usual
  // case.
  if (fs::is_regular_file(full, error)) {
    const auto size = fs::file_size(full, error);
    return error ? 0 : static_cast<int64_t>(size);
  }
  const std::string pattern = full.filename().string();
  fs::path folder = full.parent_path();
  // A bare file name has no parent path, and an empty path cannot be opened as a folder, so the
  // current one is named explicitly.
  if (folder.empty()) folder = ".";
  std::vector<fs::path> candidates;
  // The error_code forms are used for opening and stepping so that an unreadable folder ends the
  // search instead of throwing.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && Name_Matches(pattern, it->path().filename().string())) {
      candidates.push_back(it->path());
    }
  }
  if (candidates.empty()) return 0;
  // A folder is listed in no particular order; sorting makes a pattern with several matches pick
  // the same file each time.
  std::sort(candidates.begin(), candidates.end());
  const auto size = fs::file_size(candidates.front(), error);
  return error ? 0 : static_cast<int64_t>(size);
}
