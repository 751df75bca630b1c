#pragma once
// Scenarios: a prepared game with a story. A settings file names the saved
// game the scenario starts from; a text file holds the pages shown to the
// players at given stardates or on request. A saved game carries the small
// scenario state (running or not, under which name, the page last read).
//
// A scenario named N in the scenarios folder is the pair of files
// N + "_Settings.txt" and N + "_Text.txt".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

class TStream_Writer;
class TStream_Reader;

// Paragraph counts above this are refused with an error line: a record
// cannot hold that many keys, and the count sizes the page's table.
inline constexpr int32_t Max_Scenario_Paragraphs = 1000;

class TScenario_Text {
public:
  TScenario_Text() = default;
  TScenario_Text(const TScenario_Text&) = delete;
  TScenario_Text& operator=(const TScenario_Text&) = delete;

  // Paragraph K (1-based); empty for one never stored.
  std::string Get_Paragraph(int32_t K) const;
  // Grows the paragraphs so that K exists (never shrinks); K below 1 is ignored.
  void Set_Paragraph(int32_t K, const std::string& Text);

  int32_t ID = 0;
  int32_t Series = 0;
  int32_t Segment = 0;
  int32_t Turn = 0;  // shown by itself when Game_Date = Turn + 24000
  std::string For_Players;  // player numbers separated by commas
  std::string Title;
  int32_t Paragraph_Count = 0;
  std::vector<std::string> Paragraphs{1};  // [1..]; index 0 unused
  std::string Image;  // picture in the scenarios folder; empty or "None": none
};

class TScenario_Settings {
public:
  TScenario_Settings() = default;
  TScenario_Settings(const TScenario_Settings&) = delete;
  TScenario_Settings& operator=(const TScenario_Settings&) = delete;

  std::string Name;
  std::string Description;
  std::string Starting_Game;  // saved game in the scenarios folder
};

// --- tables and state ------------------------------------------------------------------

extern TRule_Table<TScenario_Text> Scenario_Texts;  // pages in file order
inline int32_t Scenario_Text_Count() { return Scenario_Texts.Count(); }
extern std::unique_ptr<TScenario_Settings> Scenario_Settings;  // none until loaded

extern bool Scenario_Active;
extern bool Scenario_Is_Tutorial;  // the views offer a button to the current page
extern std::string Scenario_Name;  // scenarios folder + name, without the file endings
extern uint16_t Scenario_Page;     // page the player last had open

// --- files and pages ------------------------------------------------------------------

class TScenario_Text_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

class TScenario_Settings_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;
};

// The scenarios folder (with its trailing "\"); without path settings the
// program folder's own.
std::string Scenarios_Folder();
// The part of a path after its last "\" or "/".
std::string File_Name_Part(const std::string& Path);

// Both files are always loaded; true when both loaded cleanly.
bool Load_Scenario(const std::string& Name);
// A name not found as given is looked for in the scenarios folder. Error
// lines are shown titled "Scenario Text Errors: " + File_Name and give
// false; pages read before a problem stay loaded.
bool Load_Scenario_Text(const std::string& File_Name);
// As Load_Scenario_Text, titled "Scenario Settings Errors: ".
bool Load_Scenario_Settings(const std::string& File_Name);
void Free_Scenario_Texts();
void Free_Scenario_Settings();
void Clear_Scenario();

// --- state ------------------------------------------------------------------------------

// Not running, no name, page 1.
void Reset_Scenario_State();
void Write_Scenario_State(TStream_Writer& Writer);
// Version gated on File_Version; before "0.40" nothing is read. The state
// changes only when every value was read.
void Read_Scenario_State(TStream_Reader& Reader);
// After a game file was read: loads the scenario it runs (from the
// scenarios folder, under the file-name part of the saved name), else
// clears the scenario and its state.
void Reload_Scenario();

// --- showing pages ----------------------------------------------------------------------

// Shows page N in the interface's scenario display (InterfaceHooks.h);
// Scenario_Page becomes the page the player left it on.
void Show_Scenario_Text(uint16_t N);
// Page Scenario_Page of a running scenario; nothing for page 0 or a page the
// loaded text file does not have.
void Show_Current_Scenario_Text();
// The first page due at Game_Date and meant for Current_Player.
void Show_Scenario_Text_For_Date();
// How many times a page was shown since the program started: a caller that
// may have had a page shown by work it ran tells from it whether one was.
uint32_t Scenario_Text_Show_Count();
// Whether the comma-separated list of player numbers names the player.
bool Scenario_Page_For_Player(const std::string& For_Players, uint8_t Player);
