/*
 * Loads a scenario's settings and pages, keeps the state of the running scenario and decides which
 * page to show. A load finds the path, frees the old data, runs a loader that fills
 * Scenario_Settings or Scenario_Texts, and shows the error lines. A saved game carries only the
 * four state values, so Reload_Scenario has to follow Read_Scenario_State to bring the pages back.
 * The display functions choose a page from that state, the date and the player, and pass it to
 * Show_Scenario_Text.
 */
#include "foundation/Scenarios.h"

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"

TRule_Table<TScenario_Text> Scenario_Texts;
std::unique_ptr<TScenario_Settings> Scenario_Settings;

bool Scenario_Active = false;
bool Scenario_Is_Tutorial = false;
std::string Scenario_Name;
uint16_t Scenario_Page = 1;

// --- pages -------------------------------------------------------------------------------

std::string TScenario_Text::Get_Paragraph(int32_t K) const {
  // Slot 0 is unused, so a vector of size 4 holds paragraphs 1 to 3 and K must be below the size.
  if (K < 1 || static_cast<size_t>(K) >= Paragraphs.size()) return "";
  return Paragraphs[static_cast<size_t>(K)];
}

void TScenario_Text::Set_Paragraph(int32_t K, const std::string& Text) {
  if (K < 1) return;
  // One more than K because of the unused slot: storing paragraph 5 in a new page grows the vector
  // to 6 and leaves 1 to 4 empty.
  if (Paragraphs.size() <= static_cast<size_t>(K)) Paragraphs.resize(static_cast<size_t>(K) + 1);
  Paragraphs[static_cast<size_t>(K)] = Text;
}

namespace {

// A file name from a scenario file names a file in the scenarios folder.
void Check_Plain_Name(TData_File_Loader& Loader, std::string& Value, const std::string& Field_Name) {
  // An empty value counts as not given and passes. A refused name is reported first, while its
  // text is still there, and then emptied so that the caller stores no name.
  if (Value.empty() || Is_Plain_Name(Value)) return;
  Loader.Report_Unknown_Value(Value, Field_Name);
  Value.clear();
}

}  // namespace

void TScenario_Text_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TScenario_Text>();
  TScenario_Text& Page = *Created;
  Scenario_Texts.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("ID", Value)) {
    Set_Record_Name(Value);
    Page.ID = Text_To_Integer(Value);
  }
  if (Get_Field("Series", Value)) Page.Series = Text_To_Integer(Value);
  if (Get_Field("Segment", Value)) Page.Segment = Text_To_Integer(Value);
  if (Get_Field("Turn", Value)) Page.Turn = Text_To_Integer(Value);
  if (Get_Field("For Players", Value)) Page.For_Players = Value;
  if (Get_Field("Text Title", Value)) Page.Title = Value;
  Page.Paragraph_Count = 0;
  if (Get_Field("Text Number of Paragraphs", Value)) {
    Page.Paragraph_Count = Text_To_Integer(Value);
    // Capped before the loop below, which builds a key for each number: a count of 5000 is
    // reported and 1000 paragraphs are looked up. A negative count runs the loop zero times.
    if (Page.Paragraph_Count > Max_Scenario_Paragraphs) {
      Report_Unknown_Value(Value, "Text Number of Paragraphs");
      Page.Paragraph_Count = Max_Scenario_Paragraphs;
    }
  }
  for (int32_t K = 1; K <= Page.Paragraph_Count; ++K)
    if (Get_Field("Text Paragraph " + std::to_string(K), Value)) Page.Set_Paragraph(K, Value);
  if (Get_Field("Image", Value)) {
    // "None" stands for no picture, so it is not checked as a file name.
    if (!Same_Text(Value, "None")) Check_Plain_Name(*this, Value, "Image");
    Page.Image = Value;
  }
}

void TScenario_Settings_File_Loader::Read_Record(int32_t) {
  // The record number is ignored and each record starts fresh settings, so the last record of a
  // file is the one that stays.
  Scenario_Settings = std::make_unique<TScenario_Settings>();
  TScenario_Settings& Settings = *Scenario_Settings;
  Set_Record_Name("Settings");
  std::string Value;
  if (Get_Field("Name", Value)) Settings.Name = Value;
  if (Get_Field("Description", Value)) Settings.Description = Value;
  if (Get_Field("Starting Game", Value)) {
    Check_Plain_Name(*this, Value, "Starting Game");
    Settings.Starting_Game = Value;
  }
}

std::string Scenarios_Folder() {
  if (Path_Settings) return Path_Settings->Get_Scenarios_Folder();
  return Program_Folder + "scenarios\\";
}

std::string File_Name_Part(const std::string& Path) {
  const size_t Last = Path.find_last_of("\\/");
  // A path without a separator comes back whole, and one ending in a separator gives an empty
  // text.
  return Last == std::string::npos ? Path : Path.substr(Last + 1);
}

namespace {

std::string Scenario_File_Path(const std::string& File_Name) {
  std::string Path = Lower_Below_Program_Folder(File_Name);
  const bool Found = Path_Settings ? Path_Settings->Resolve_File(Path) : File_Exists(Path);
  // Only the file name survives the fallback: "old\Story_Text.txt" becomes Story_Text.txt in the
  // scenarios folder. Whether it exists there is not tested here.
  if (!Found) Path = Scenarios_Folder() + File_Name_Part(Path);
  return Path;
}

// Shows the loader's error lines under the name the caller gave.
bool Load_Scenario_File(TData_File_Loader& Loader, const std::string& Title) {
  Loader.Load();
  if (Loader.Get_Errors().empty()) return true;
  Show_Data_File_Errors(Loader.Get_Errors(), Title);
  return false;
}

}  // namespace

bool Load_Scenario(const std::string& Name) {
  // Both results are stored before they are combined; joining the calls directly with && would
  // skip the text file whenever the settings had errors.
  const bool Settings_Loaded = Load_Scenario_Settings(Name + "_Settings.txt");
  const bool Text_Loaded = Load_Scenario_Text(Name + "_Text.txt");
  return Settings_Loaded && Text_Loaded;
}

bool Load_Scenario_Text(const std::string& File_Name) {
  const std::string Path = Scenario_File_Path(File_Name);
  // Freed before the load, so a file that cannot be read does not leave the pages of an earlier
  // scenario behind.
  Free_Scenario_Texts();
  TScenario_Text_File_Loader Loader(Path);
  return Load_Scenario_File(Loader, "Scenario Text Errors: " + Shown_Path(File_Name));
}

bool Load_Scenario_Settings(const std::string& File_Name) {
  const std::string Path = Scenario_File_Path(File_Name);
  // Scenario_Settings is null from here until a record is read, and stays null if none is, so
  // users must test it.
  Free_Scenario_Settings();
  TScenario_Settings_File_Loader Loader(Path);
  return Load_Scenario_File(Loader, "Scenario Settings Errors: " + Shown_Path(File_Name));
}

void Free_Scenario_Texts() { Scenario_Texts.Clear(); }

void Free_Scenario_Settings() { Scenario_Settings.reset(); }

void Clear_Scenario() {
  Free_Scenario_Settings();
  Free_Scenario_Texts();
}

// --- state --------------------------------------------------------------------------------

void Reset_Scenario_State() {
  Scenario_Active = false;
  Scenario_Is_Tutorial = false;
  Scenario_Name.clear();
  Scenario_Page = 1;
}

void Write_Scenario_State(TStream_Writer& Writer) {
  // Read_Scenario_State reads these values in the same order; a change here needs a version test
  // there.
  Write_Boolean(Writer, Scenario_Active);
  Write_Boolean(Writer, Scenario_Is_Tutorial);
  Write_String(Writer, Scenario_Name);
  Write_Word(Writer, Scenario_Page);
}

void Read_Scenario_State(TStream_Reader& Reader) {
  if (!File_Version_At_Least("0.40")) return;
  const bool Active = Read_Boolean(Reader);
  bool Tutorial = Scenario_Is_Tutorial;
  // Files from "0.40" up to "0.49" hold no tutorial flag. Reading one would take bytes that belong
  // to the name, so the present value is kept instead.
  if (File_Version_At_Least("0.49")) Tutorial = Read_Boolean(Reader);
  std::string Name = Read_String(Reader);
  const uint16_t Page = Read_Word(Reader);
  Scenario_Active = Active;
  Scenario_Is_Tutorial = Tutorial;
  Scenario_Name = std::move(Name);
  Scenario_Page = Page;
}

void Reload_Scenario() {
  if (Scenario_Active) {
    // The saved name is a path of the machine that saved the game: only its
    // name is kept, and the scenario always comes from our scenarios folder.
    Scenario_Name = Scenarios_Folder() + File_Name_Part(Scenario_Name);
    // The result is not used: the scenario stays active even if its files had errors, and the
    // display functions check the page count themselves.
    Load_Scenario(Scenario_Name);
    return;
  }
  Clear_Scenario();
  Reset_Scenario_State();
}

// --- showing pages ------------------------------------------------------------------------

namespace {
uint32_t Show_Count = 0;
}  // namespace

void Show_Scenario_Text(uint16_t N) {
  // Counted before the display opens, so the new count is already visible while the page is on
  // screen.
  ++Show_Count;
  Scenario_Page = Show_Scenario_Display(N);
}

uint32_t Scenario_Text_Show_Count() { return Show_Count; }

void Show_Current_Scenario_Text() {
  if (!Scenario_Active || Scenario_Text_Count() <= 0 || Scenario_Page == 0) return;
  // A saved page the loaded text file no longer has is not shown.
  if (Scenario_Page > Scenario_Text_Count()) return;
  Show_Scenario_Text(Scenario_Page);
}

bool Scenario_Page_For_Player(const std::string& For_Players, uint8_t Player) {
  // The comma added to both texts lets the last number in the list match like the others. An empty
  // list becomes "," and matches no player.
  const std::string P = std::to_string(Player) + ",";
  const std::string L = For_Players + ",";
  for (size_t At = L.find(P); At != std::string::npos; At = L.find(P, At + 1)) {
    if (At == 0) return true;
    // Guards against the tail of a longer number. For player 2 in "12,2", the first match follows
    // the digit 1 and is passed over; the second follows a comma and counts.
    const char Before = L[At - 1];
    if (Before < '0' || Before > '9') return true;
  }
  return false;
}

void Show_Scenario_Text_For_Date() {
  if (!Scenario_Active || Scenario_Text_Count() <= 0) return;
  for (int32_t I = 1; I <= Scenario_Text_Count(); ++I) {
    const TScenario_Text& Page = Scenario_Texts[I];
    // Widened to 64 bits because Turn comes from a file and adding 24000 could overflow 32 bits. A
    // page with Turn 5 is due at date 24005.
    if (static_cast<int64_t>(Game_Date) != static_cast<int64_t>(Page.Turn) + 24000) continue;
    if (!Scenario_Page_For_Player(Page.For_Players, Current_Player)) continue;
    Show_Scenario_Text(static_cast<uint16_t>(I));
    // Stops after one page, so a later page due for the same player on the same date does not open
    // by itself.
    return;
  }
}
