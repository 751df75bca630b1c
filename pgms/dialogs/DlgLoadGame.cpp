/*
 * Reads one folder into the parallel vectors File_Names and File_Dates and turns a clicked row or
 * a typed name into Result_Path. Items holds positions in those vectors in display order, so
 * sorting rearranges Items alone. The constructor lists saved games; a Set_..._Mode call then
 * changes captions and, for other kinds of file, the flag that Get_Folder and Extension read
 * before the list is loaded again. A folder picked by the player overrides the kind's own folder
 * from then on.
 */
#include "dialogs/DlgLoadGame.h"

#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "dialogs/DlgPathSelect.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Sorting.h"
#include "interface/DialogPainting.h"
#include "interface/DlgSimpleInput.h"
#include "interface/OrqHeader.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"

namespace {

// Shared by every dialog of the run: a new dialog shifts the name key in
// first, so it always opens in name order.
TValue_History Sort_Keys{};

// The date text of a file and its way back; any fixed format serves, as long
// as it converts back.
const QString Date_Format = QStringLiteral("yyyy-MM-dd HH:mm:ss");

std::string Date_Text(const std::filesystem::file_time_type& Time) {
  // The file clock's starting point depends on the library, so the time is converted to the system
  // clock before its seconds are handed to Qt, which formats them as local time.
  const auto System_Time = std::chrono::file_clock::to_sys(Time);
  const int64_t Seconds = std::chrono::duration_cast<std::chrono::seconds>(System_Time.time_since_epoch()).count();
  return QDateTime::fromSecsSinceEpoch(Seconds).toString(Date_Format).toStdString();
}

// Year, month, day, hour, minute and second, four digits each: the texts
// then sort as the times do.
std::string Date_Key(const std::string& Text) {
  const QDateTime Time = QDateTime::fromString(QString::fromStdString(Text), Date_Format);
  // A file whose time could not be read has an empty date text, which does not convert. It gets a
  // key of the usual 24 characters, all zeros, and so counts as the oldest.
  if (!Time.isValid()) return std::string(24, '0');
  char Key[64];
  // The leading zeros make text order equal number order: hour 9 becomes 0009 and hour 14 becomes
  // 0014, while plain "9" would sort after "14".
  std::snprintf(Key, sizeof Key, "%.4d%.4d%.4d%.4d%.4d%.4d", Time.date().year(), Time.date().month(),
                Time.date().day(), Time.time().hour(), Time.time().minute(), Time.time().second());
  return Key;
}

bool Ends_With(const std::string& Text, const std::string& Tail) {
  // The length test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the tail.
  return Text.size() >= Tail.size() && Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) == 0;
}

// Takes the getter as a member pointer, so the fallback to the program folder while no path
// settings exist is written once for all kinds.
std::string Kind_Folder(std::string (TPath_Settings::*Get)() const) {
  return Path_Settings ? (Path_Settings.get()->*Get)() : Program_Folder;
}

// Result codes of the comparison.
enum : int32_t { Compare_Equal = 1, Compare_Before = 2, Compare_After = 3 };

}  // namespace

std::array<int32_t, 5> File_Dialog_Sort_Keys() { return Sort_Keys; }

TDlg_Load_Game::TDlg_Load_Game(QWidget* Owner) : TDlg_Base_Selection_List(Owner) {
  Shift_In_Value(Sort_Keys, Key_Name);
  Set_Title("Load Game");
  Create_Dialog();
  setWindowTitle("Load Game");
  Cancel_Button->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  // Makes room for a second button; Cancel sits in row 2 below Change Directory.
  Add_Button_Row();
  Cancel_Button->Set_Button_Id(1, 1, Id_Change_Directory);
  Cancel_Button->Set_Button_Caption(1, 1, "Change Directory");
  Cancel_Button->Set_Button_Id(1, 2, Id_Cancel);
  Cancel_Button->Set_Button_Caption(1, 2, "Cancel");
  Center_On_Screen(this);
  Load_Items();
}

TDlg_Load_Game::~TDlg_Load_Game() = default;

void TDlg_Load_Game::Get_Dialog_Size(int32_t& Width, int32_t& Height) {
  Width = 420;
  Height = 520;
}

// Moves the panel's top up by 30 while its bottom edge stays, and takes the same 30 from the list
// so the two do not overlap. The effect adds up: a save dialog runs this twice and its list ends
// up 60 shorter.
void TDlg_Load_Game::Add_Button_Row() {
  TOrqTextButtons& Panel = *Cancel_Button;
  const int32_t Rows = Panel.GetPanelButtonHeight() + 1;
  Panel.setGeometry(Panel.x(), Panel.y() - 30, Panel.width(), Panel.height() + 30);
  Panel.SetPanelButtonWidth(1);
  Panel.SetPanelButtonHeight(Rows);
  List->setGeometry(List->x(), List->y(), List->width(), List->height() - 30);
  Panel.update();
}

// Meant to be called once per dialog, since each call adds a row. Ids are rewritten along with
// captions because a click reports the id and not the place, and Save_Flag is what makes
// Button_Click accept Id_New.
void TDlg_Load_Game::Set_Save_Buttons(const std::string& New_Caption) {
  Save_Flag = 1;
  Add_Button_Row();
  Cancel_Button->Set_Button_Id(1, 1, Id_New);
  Cancel_Button->Set_Button_Caption(1, 1, New_Caption);
  Cancel_Button->Set_Button_Id(1, 2, Id_Change_Directory);
  Cancel_Button->Set_Button_Caption(1, 2, "Change Directory");
  Cancel_Button->Set_Button_Id(1, 3, Id_Cancel);
  Cancel_Button->Set_Button_Caption(1, 3, "Cancel");
}

void TDlg_Load_Game::Set_Name_Caption(const std::string& Caption) {
  Name_Caption = Caption;
  // The header takes the caption only when the columns are set up, so they are set again.
  Setup_Columns();
}

// Does not load again: no kind flag changes, and the constructor has already listed the saved
// games.
void TDlg_Load_Game::Set_Save_Game_Mode() {
  Set_Title("Save Game");
  setWindowTitle("Save Game");
  Set_Save_Buttons("New Save Game");
}

void TDlg_Load_Game::Set_Save_Map_Mode() {
  // Has to be set before Load_Items, which finds folder and extension through it; the same holds
  // for the flags in the other modes.
  Map_Flag = 1;
  Set_Title("Save Map");
  setWindowTitle("Save Map");
  Set_Save_Buttons("New Map File");
  Set_Name_Caption("Map Filename");
  Load_Items();
}

void TDlg_Load_Game::Set_Load_Map_Mode() {
  Map_Flag = 1;
  Set_Title("Load Map");
  setWindowTitle("Load Map");
  Set_Name_Caption("Map Filename");
  Load_Items();
}

void TDlg_Load_Game::Set_Delete_Game_Mode() {
  Set_Title("Delete Game");
  setWindowTitle("Delete Game");
  Load_Items();
}

void TDlg_Load_Game::Set_Save_Empire_Mode() {
  Empire_Flag = 1;
  Set_Title("Save Empire");
  setWindowTitle("Save Empire");
  Set_Save_Buttons("New Empire File");
  Set_Name_Caption("Empire Filename");
  Load_Items();
}

void TDlg_Load_Game::Set_Load_Empire_Mode() {
  Empire_Flag = 1;
  Set_Title("Load Empire");
  setWindowTitle("Load Empire");
  Set_Name_Caption("Empire Filename");
  Load_Items();
}

void TDlg_Load_Game::Set_Load_Scenario_Mode() {
  Scenario_Flag = 1;
  Set_Title("Load Scenario");
  setWindowTitle("Load Scenario");
  Set_Name_Caption("Scenario Filename");
  Load_Items();
}

// File names are appended to the result without anything in between, so it has to end with a
// separator; Button_Click adds one to a picked folder.
std::string TDlg_Load_Game::Get_Folder() const {
  if (!Folder_Override.empty()) return Folder_Override;
  if (Map_Flag) return Kind_Folder(&TPath_Settings::Get_Maps_Folder);
  if (Empire_Flag) return Kind_Folder(&TPath_Settings::Get_Empires_Folder);
  if (Scenario_Flag) return Kind_Folder(&TPath_Settings::Get_Scenarios_Folder);
  return Game_Options().Get_Save_Game_Folder();
}

// Scenarios are handled by Load_Items and Item_Click before they would ask for this.
std::string TDlg_Load_Game::Extension() const {
  if (Map_Flag) return ".map";
  if (Empire_Flag) return ".emp";
  return ".gam";
}

// Goes from display row to file position to name; a row or position out of range gives an empty
// name.
std::string TDlg_Load_Game::Get_Row_Name(int32_t Row) const {
  if (Row < 1 || Row > Items.Count()) return std::string();
  const size_t Position = Items.Get(Row);
  return Position < File_Names.size() ? File_Names[Position] : std::string();
}

void TDlg_Load_Game::Load_Items() {
  File_Names.clear();
  File_Dates.clear();
  Items.Clear();
  namespace fs = std::filesystem;
  std::error_code Error;
  // Every entry, folders too: only the name test below sorts them out.
  fs::directory_iterator Entries(Disk_Path(Get_Folder()), Error);
  const fs::directory_iterator End;
  // An unreadable folder gives an empty list, and an error on the way ends the loop but keeps the
  // files found so far. The loop also stops when Items is full.
  for (; !Error && Entries != End && Items.Count() < TWordList::Max_Capacity; Entries.increment(Error)) {
    const std::string Name = Entries->path().filename().string();
    // The chosen path must stay a file of this folder: a name with a
    // separator ("..\x.gam" is one name on this system) is not offered.
    if (!Is_Plain_Name(Name)) continue;
    // Used for the tests only, so that an upper-case extension matches too.
    const std::string Lower = Lower_Case(Name);
    std::string Shown;
    if (Scenario_Flag) {
      if (!Ends_With(Lower, ".txt") || Lower.find("_settings.txt") == std::string::npos) continue;
      // Cuts the 13 characters of "_settings.txt": "Alpha_Settings.txt" is shown as ALPHA.
      Shown = Upper_Case(Name.substr(0, Name.size() - 13));
    } else {
      if (!Ends_With(Lower, Extension())) continue;
      // Each of the extensions is 4 characters long with its dot, so "Duel.gam" is shown as DUEL.
      Shown = Upper_Case(Name.substr(0, Name.size() - 4));
    }
    // Kept apart from Error, so one file with an unreadable time is listed without a date instead
    // of ending the loop.
    std::error_code Time_Error;
    const auto Time = Entries->last_write_time(Time_Error);
    // The size before the push is the new file's position, so this line has to come before the two
    // below.
    Items.Add(static_cast<uint16_t>(File_Names.size()));
    File_Names.push_back(Shown);
    File_Dates.push_back(Time_Error ? std::string() : Date_Text(Time));
  }
  Refresh_List();
}

void TDlg_Load_Game::Create_Extra_Controls() { Shift_In_Value(Sort_Keys, Key_Name); }

void TDlg_Load_Game::Setup_Columns() {
  Header->CanBeClicked = true;
  Header->Set_Column(1, 1, Name_Caption, 200, 0);
  Header->Set_Column(2, 2, "Date", 1000, 0);
  Header->update();
}

// The column ids 1 and 2 are also the codes Key_Name and Key_Date, so the id can go into the key
// history unchanged. The column sorted by before stays behind it and settles ties.
void TDlg_Load_Game::Sort_By_Column(int32_t Column_Id) { Shift_In_Value(Sort_Keys, Column_Id); }

// Ignores the keys handed in and sorts by the shared history. The date keys are built once for
// each file, not at every comparison.
void TDlg_Load_Game::Sort_Items(TWordList& Sorted, int32_t, int32_t, int32_t, int32_t, int32_t) {
  std::vector<std::string> Date_Keys;
  Date_Keys.reserve(File_Dates.size());
  for (const std::string& Date : File_Dates) Date_Keys.push_back(Date_Key(Date));
  const TValue_History Keys = Sort_Keys;
  const auto Compare_Files = [&](uint16_t A, uint16_t B) {
    int32_t Result = Compare_Equal;
    // Takes the keys in turn until one separates the files. After a click on Date, two files of
    // the same second fall through to the name; a code that is neither key decides nothing.
    for (int32_t Key : Keys) {
      if (Result != Compare_Equal) break;
      if (Key == Key_Name) {
        const int32_t Order = File_Names[A].compare(File_Names[B]);
        if (Order != 0) Result = Order < 0 ? Compare_Before : Compare_After;
      } else if (Key == Key_Date) {
        const int32_t Order = Date_Keys[A].compare(Date_Keys[B]);
        // The opposite of the name test: the greater date counts as before, which puts the newest
        // file on top.
        if (Order != 0) Result = Order > 0 ? Compare_Before : Compare_After;
      }
    }
    return Result;
  };
  // Equal files answer false in both directions.
  Sort_Word_List(Sorted, [&](uint16_t Item, uint16_t Pivot, bool Before) {
    return Compare_Files(Item, Pivot) == (Before ? Compare_Before : Compare_After);
  });
}

void TDlg_Load_Game::Draw_Item_Column(TBitmap& Row_Bitmap, int32_t Row, int32_t Column_Id, int32_t X, bool) {
  const size_t Position = Items.Get(Row);
  if (Position >= File_Names.size()) return;
  TCanvas& C = Row_Bitmap.Canvas();
  if (Column_Id == 1) {
    Draw_Wrapped_Text(C, File_Names[Position], TRect{X, 0, X + 200, 32});
  } else if (Column_Id == 2) {
    C.Text_Out(X, 0, File_Dates[Position]);
  }
}

void TDlg_Load_Game::Item_Click(int32_t Row) {
  const std::string Name = Get_Row_Name(Row);
  // A scenario's path is folder and shown name only; the tail cut off in Load_Items is not put
  // back.
  Result_Path = Get_Folder() + Name + (Scenario_Flag ? std::string() : Extension());
  close();
}

void TDlg_Load_Game::Button_Click(int32_t Id) {
  if (Id == Id_Cancel) {
    close();
  } else if (Id == Id_New && Save_Flag) {
    const std::string Prompt = Map_Flag ? "Map Name" : Empire_Flag ? "Empire Name" : "New Save Game Name";
    std::string Name;
    for (;;) {
      // Name goes in as well as out, so a refused name is offered again for correction. Leaving
      // the prompt returns to the open dialog with no path set.
      if (!Input_Text(this, Prompt, Name, Name)) return;
      if (Is_Valid_File_Name(Name)) break;
      Show_Ok_Message("Error", "Invalid File Name.");
    }
    Result_Path = Get_Folder() + Name + Extension();
    close();
  } else if (Id == Id_Change_Directory) {
    TDlg_Path_Select Chooser(this);
    Chooser.Set_Path(Get_Folder());
    Chooser.Show_Modal();
    // Without OK the folder and the list stay as they are.
    if (!Chooser.Get_Ok()) return;
    Folder_Override = Chooser.Get_Path() + "\\";
    Load_Items();
  }
}

// Tries the name out by creating a small file in the temp folder, always with the .gam extension
// whatever the kind. If that folder cannot be made, the name is refused.
bool TDlg_Load_Game::Is_Valid_File_Name(const std::string& Name) {
  // A plain name only: a separator or ".." would let the name reach files
  // outside the folder, and the test file below must never hit one of them.
  if (!Is_Plain_Name(Name)) return false;
  const std::string Temp = Path_Settings ? Path_Settings->Get_Temp_Folder() : Program_Folder + "temp\\";
  if (!Create_Folder(Temp)) return false;
  const std::string Test_File = Disk_Path(Temp + Name + ".gam");
  // A file already lying there proves the name and stays as it is.
  if (File_Exists(Test_File)) return true;
  // The x makes the open fail if the file has appeared since the test above, so an existing file
  // is never emptied.
  std::FILE* File = std::fopen(Test_File.c_str(), "wx");
  if (File == nullptr) return false;
  std::fclose(File);
  std::error_code Error;
  // A failed removal is ignored: the name has been proved by then.
  std::filesystem::remove(Test_File, Error);
  return true;
}
