/*
 * Serves constant tables of key and action texts as numbered help lines and as short captions for
 * buttons. A category number selects a table entry, a line number selects a pair in it, and the
 * pair is joined into one padded string. The drawing routine takes that string apart again so that
 * key and action can stand at fixed x positions. Numbers from callers count from 1 and are checked
 * before they index a table; one outside the range gives an empty text or a count of 0.
 */
#include "reports/HotkeyHelp.h"

#include <array>
#include <span>

#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"

namespace {

// One help line. Key must not contain "-", because Split_Hotkey_Line cuts at the first one it
// finds; combinations are therefore written "Shift + A" or "Ctrl N".
struct THotkey_Line {
  const char* Key;
  const char* Action;
};

constexpr THotkey_Line Commands[] = {
    {"F1", "Help"},       {"F2", "Game Menu"}, {"F3", "Designs"},      {"F4", "Planets"},
    {"F5", "Colonies"},   {"F6", "Ships \\ Units"}, {"F7", "Construction Queues"}, {"F8", "Research"},
    {"F9", "Empires"},    {"F10", "Log"},      {"F11", "Empire Status"}, {"F12", "End Turn"},
};

// The orders are spread over two tables of 20 lines, each shown as its own category, which keeps
// the height of a single report down.
constexpr THotkey_Line Orders_1[] = {
    {"M", "MoveTo"},
    {"W", "Warp"},
    {"Alt 0 to 9", "Set Waypoint # in sector"},
    {"Ctrl 0 to 9", "Move to Waypoint #"},
    {"C", "Colonize"},
    {"A", "Attack"},
    {"F", "Fleet Transfer"},
    {"S", "Resupply"},
    {"R", "Repair"},
    {"Backspace", "Clear Orders"},
    {"Del", "Clear Orders"},
    {"Q", "Set Build Queue"},
    {"T", "Cargo Transfer"},
    {"U", "Launch / Recover Units"},
    {"L", "Load Cargo"},
    {"D", "Drop Cargo"},
    {"I", "Launch Units Remotely"},
    {"O", "Recover Units Remotely"},
    {"Y", "Sentry"},
    {"E", "Explore"},
};

constexpr THotkey_Line Orders_2[] = {
    {"P", "Set Patrol"},
    {"K", "Repeat Orders"},
    {"B", "Stellar Manipulations"},
    {"V", "View Orders"},
    {"G", "Scrap / Analyze / Mothball"},
    {"H", "Change Formation / Strategy"},
    {"N", "Change Name"},
    {"J", "Jettison Cargo"},
    {"Z", "Cloak"},
    {"X", "Decloak"},
    {"Ctrl M", "Sweep Mines"},
    {"Ctrl T", "Add Tagged Minefield"},
    {"Ctrl R", "Remove Tagged Minefield"},
    {"Ctrl A", "Abandon Planet"},
    {"Ctrl V", "Convert Resources"},
    {"Ctrl W", "Move To Waypoint"},
    {"Ctrl Y", "Toggle Minister"},
    {"Ctrl Z", "Use Component"},
    {"Ctrl J", "Use Facility"},
    {"Ctrl K", "Scrap Facility"},
};

constexpr THotkey_Line Selection[] = {
    {"Spacebar", "Next Ship"},
    {"Ctrl N", "Next Ship"},
    {"Ctrl B", "Previous Ship"},
    {"Ctrl F", "Next Fleet"},
    {"Ctrl D", "Previous Fleet"},
    {"Ctrl C", "Next Colony"},
    {"Ctrl X", "Previous Colony"},
    {"Ctrl P", "Move Log Replay Full"},
    {"Ctrl O", "Move Log Replay Rewind"},
    {"Ctrl I", "Move Log Replay Single Step"},
    {"Ctrl U", "Move Log Replay Follow Ship"},
    {"Ctrl L", "Toggle: Movement Lines"},
    {"Ctrl S", "Toggle: Sound"},
    {"Ctrl H", "Show the Tutorial Window"},
    {"Shift + Click", "Select Multiples in Ship List"},
    {"Shift + A", "Select All Ships in Ship List"},
    {"Shift + C", "Clear All Selected Ships"},
};

constexpr THotkey_Line Tactical[] = {
    {"Alt 0 to 9", "Set Group # Leader"},
    {"Ctrl 0 to 9", "Set Group # Member"},
    {"L", "Launch Units"},
    {"T", "Drop Troops"},
    {"R", "Ram Ship"},
    {"C", "Capture Ship"},
    {"E", "End Combat Turn"},
    {"Space", "Next Ship with Movement"},
    {"Ctrl N", "Next Ship with Movement"},
    {"Ctrl B", "Previous Ship with Movement"},
    {"Ctrl F", "Next Ship which can Fire"},
    {"Ctrl D", "Previous Ship which can Fire"},
    {"Shift + A", "Select All Available Weapons"},
    {"Shift + C", "Clear All Selected Weapons"},
};

constexpr THotkey_Line All_Windows[] = {
    {"Escape", "Close Window, Cancel Window"},
    {"Return", "Close Window"},
    {"Y", "Yes"},
    {"N", "No"},
};

// Ties a category's title to its table. Lines only refers to the table, so the table must outlive
// it, as the constant arrays above do.
struct TCategory {
  const char* Name;
  std::span<const THotkey_Line> Lines;
  // Should be at least the length of the longest key, since padding does not shorten a key. In the
  // tactical table "Ctrl 0 to 9" has 11 characters and gets two blanks to reach 13.
  size_t Column;  // where "- " starts
};

// The position here is the category number less one, so reordering the entries renumbers the
// categories for callers. Category_Of holds the count 6 as a literal and must change together with
// this array.
const std::array<TCategory, 6> Categories{{
    {"Main Window - Commands", Commands, 19},
    {"Main Window - Orders 1", Orders_1, 19},
    {"Main Window - Orders 2", Orders_2, 19},
    {"Main Window - Selection", Selection, 19},
    {"Tactical Combat", Tactical, 13},
    {"All Windows", All_Windows, 7},
}};

// By command button id 1..12.
constexpr const char* Command_Captions[] = {"Key F2", "Key F5", "Key F4", "Key F6",  "Key F3",  "Key F11",
                                            "Key F8", "Key F9", "Key F10", "Key F7", "Key F1", "Key F12"};

// By order button 1..59; null: no key.
constexpr const char* Order_Captions[] = {
    "Key M",  "Ctrl W", "Key C",   "Key E",  "Key A",  "Key W",  "Key F",  nullptr,  // 1-8
    "Key S",  "Key R",  "Key Del", "Key Q",  "Key Y",  "Key P",  "Key K",  "Key I",   // 9-16
    "Key O",  nullptr,  "Key G",   "Key L",  "Key D",  nullptr,  "Ctrl Y", nullptr,   // 17-24
    "Key H",  nullptr,  nullptr,   "Ctrl A", nullptr,  "Key B",  nullptr,  nullptr,   // 25-32
    nullptr,  nullptr,  nullptr,   "Ctrl M", "Ctrl Z", "Ctrl J", nullptr,  nullptr,   // 33-40
    nullptr,  "Key J",  "Ctrl K",  nullptr,  nullptr,  "Key Z",  "Key X",  nullptr,   // 41-48
    "Key N",  "Key V",  "Ctrl V",  nullptr,  "Ctrl P", "Ctrl U", "Ctrl I", "Ctrl O",  // 49-56
    nullptr,  "Key U",  "Key T",                                                       // 57-59
};
// Captions are found by position, so a dropped or added entry would shift the ones after it to the
// wrong buttons. The check catches a changed count but not two swapped entries.
static_assert(std::size(Order_Captions) == 59);

// Gives null outside 1 to 6. The range is tested before the cast, because 0 less one would become
// a huge unsigned index.
const TCategory* Category_Of(int32_t Category) {
  return Category >= 1 && Category <= 6 ? &Categories[static_cast<size_t>(Category - 1)] : nullptr;
}

// Strips blanks only, not tabs. A text of nothing but blanks is answered early, since there is no
// first character to cut from.
std::string Trim(const std::string& Text) {
  const size_t First = Text.find_first_not_of(' ');
  if (First == std::string::npos) return std::string();
  return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

}  // namespace

int32_t Get_Hotkey_Category_Count() { return static_cast<int32_t>(Categories.size()); }

std::string Get_Hotkey_Category_Name(int32_t Category) {
  const TCategory* C = Category_Of(Category);
  return C ? C->Name : "";
}

int32_t Get_Hotkey_Line_Count(int32_t Category) {
  const TCategory* C = Category_Of(Category);
  return C ? static_cast<int32_t>(C->Lines.size()) : 0;
}

std::string Get_Hotkey_Line(int32_t Category, int32_t Line) {
  const TCategory* C = Category_Of(Category);
  if (!C || Line < 1 || Line > static_cast<int32_t>(C->Lines.size())) return std::string();
  const THotkey_Line& L = C->Lines[static_cast<size_t>(Line - 1)];
  std::string Text = L.Key;
  if (Text.size() < C->Column) Text.resize(C->Column, ' ');
  return Text.append("- ").append(L.Action);
}

// The table follows button ids, not the order of the function keys: button 1 gives "Key F2" and
// button 11 gives "Key F1".
std::string Get_Command_Key_Caption(int32_t Button) {
  if (Button < 1 || Button > static_cast<int32_t>(std::size(Command_Captions))) return std::string();
  return Command_Captions[Button - 1];
}

std::string Get_Order_Key_Caption(int32_t Button) {
  if (Button < 1 || Button > static_cast<int32_t>(std::size(Order_Captions))) return std::string();
  const char* Caption = Order_Captions[Button - 1];
  // A button without a key has a null entry, and building a std::string from null is undefined, so
  // it becomes an empty text here.
  return Caption ? Caption : "";
}

// Key and Action are left untouched when the result is false. A later "-" stays in the action,
// because only the first one divides the line.
bool Split_Hotkey_Line(const std::string& Line, std::string& Key, std::string& Action) {
  const size_t Dash = Line.find('-');
  if (Dash == std::string::npos) return false;
  Key = Trim(Line.substr(0, Dash));
  Action = Trim(Line.substr(Dash + 1));
  return true;
}

// Both modes change the canvas's brush and font and leave the medium font set. A category outside
// the range has no lines and gives 25.
int32_t Draw_Hotkey_Report(TCanvas& Canvas, const TRect& R, int32_t Category, int32_t Mode) {
  const int32_t Count = Get_Hotkey_Line_Count(Category);
  const bool Drawing = Mode == 0;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(Canvas.Font);
  const TRect Title = Bounds(R.Left + 4, R.Top, R.Width() - 8, 25);
  if (Drawing) Draw_Wrapped_Text(Canvas, Get_Hotkey_Category_Name(Category), Title);
  else (void)Get_Wrapped_Text_Height(Canvas, Get_Hotkey_Category_Name(Category), Title.Width());
  Set_Medium_Font(Canvas.Font);
  // The lines start at 25 from the canvas's top, whatever R.Top is.
  int32_t Y = 25;
  for (int32_t N = 1; N <= Count; ++N) {
    // The step comes before the drawing, so the first line stands at y 39 and the second at 53.
    Y += 14;
    if (!Drawing) continue;
    std::string Key, Action;
    if (!Split_Hotkey_Line(Get_Hotkey_Line(Category, N), Key, Action)) continue;
    Canvas.Text_Out(R.Left + 4, Y, Key);
    Canvas.Text_Out(R.Left + 84, Y, Action);
  }
  return 25 + 14 * Count;
}
