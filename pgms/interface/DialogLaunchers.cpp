/*
 * Opens the game's common dialogs and report panels along one path: build the window, load its
 * data, show it modally, read any answer while the window still exists, then let a unique_ptr or a
 * local variable destroy it. Helpers in the unnamed namespace do the shared work, so many
 * launchers only choose a class, a report kind or a file mode. Object panels can also be shown
 * without waiting, and then ownership leaves this code. The string pickers gather a list from a
 * text file, a folder, the machine options or a fixed table and pass it to Pick_From_List.
 * Install_Launcher_Hooks connects the launchers to the engine's hook table.
 */
#include "interface/DialogLaunchers.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>

#include "ai/AIComputerPlayers.h"
#include "dialogs/DlgEnding.h"
#include "dialogs/DlgLoadGame.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/CombatAnnounce.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/FrmTactical.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "platform/Files.h"
#include "platform/Forms.h"
#include "dialogs/DlgCargoTransfer.h"
#include "dialogs/DlgConstructionQueueSet.h"
#include "dialogs/DlgPopulation.h"
#include "dialogs/DlgUnitsTransfer.h"
#include "reports/CombatPieceReport.h"
#include "reports/DlgReportWeapons.h"
#include "dialogs/DlgTypeSelect.h"
#include "reports/FleetReport.h"
#include "reports/GeneralReport.h"
#include "reports/PlanetReport.h"
#include "reports/RaceReport.h"
#include "reports/RuleReports.h"
#include "reports/ShipReport.h"
#include "reports/SystemReports.h"
#include "reports/UnitGroupReports.h"
#include "setup/DlgScenarioDisplay.h"
#include "setup/TcpIpFunctions.h"

namespace {

// Directory entries the folder pickers look at.
constexpr size_t Max_Folder_Entries = 1000;

// The general report of the kind; for a component Level is the weapon
// mount, a tech area's report shows what its next level brings.
void General_Report(QWidget* Owner, TGeneral_Report_Kind Kind, int32_t Item, int32_t Level) {
  // The unique_ptr frees the dialog on return and also when loading or showing it throws.
  auto Dialog = std::make_unique<TDlg_General_Report>(Owner);
  switch (Kind) {
    case TGeneral_Report_Kind::Component:
      // The cast keeps only the low 8 bits of Level, so callers must stay within 0 to 255; 256
      // would arrive as 0.
      Dialog->Set_Component_Report(Item, static_cast<uint8_t>(Level));
      break;
    case TGeneral_Report_Kind::Tech_Area: Dialog->Set_Tech_Area_Report(Item, true); break;
    // The remaining kinds travel as their enum number, so those numbers are part of the contract
    // with Set_Report: formation 3 becomes Set_Report(7, 3).
    default: Dialog->Set_Report(static_cast<int32_t>(Kind), Item); break;
  }
  Dialog->Show_Modal();
}

// The file dialog in one of its modes (the plain dialog loads games).
std::string Choose_File(QWidget* Owner, void (TDlg_Load_Game::*Set_Mode)()) {
  TDlg_Load_Game Dialog(Owner);
  // The mode has to be set before the dialog is shown, because Show_Modal comes back only once the
  // user has finished. A null Set_Mode leaves the dialog in the mode it is constructed with.
  if (Set_Mode) (Dialog.*Set_Mode)();
  Dialog.Show_Modal();
  // The path is copied into the return value before the local Dialog is destroyed.
  return Dialog.Get_File_Path();
}

// Shows a loaded panel as the caller asked: not modal, a child of the
// owner at (Left, Top), handed back; modal, framed, shown and freed (also
// when it raises).
template <class TPanel>
TForm* Show_Panel(std::unique_ptr<TPanel> Panel, bool Modal, QWidget* Owner, int32_t Left, int32_t Top) {
  if (!Modal) {
    // Qt::Widget strips the window flags, so the panel is embedded in Owner instead of floating as
    // a window of its own. Qt also hides a widget and resets its position when its parent changes,
    // which is why move and show must come after this call.
    Panel->setParent(Owner, Qt::Widget);
    Panel->move(Left, Top);
    Panel->show();
    // Releasing comes last, so a throw in the steps above still frees the panel. From here a
    // non-null Owner deletes it as its Qt child, unless the caller deletes it first.
    return Panel.release();
  }
  Panel->Setup_As_Dialog();
  Panel->Show_Modal();
  // The panel is destroyed as this function returns, so a pointer to it would dangle; null tells
  // the caller that there is nothing to keep.
  return nullptr;
}

// A panel of an object: loaded with the no-commands flag when modal, its
// first page shown when one is asked for.
template <class TPanel>
TForm* Show_Object_Panel(QWidget* Owner, TSpace_Object& Object, bool Modal, int32_t Left, int32_t Top,
                         int32_t First_Page, bool Simulator) {
  // The owner is given at construction for the modal case; Show_Panel sets the parent again when
  // the panel is to be embedded.
  auto Panel = std::make_unique<TPanel>(Owner);
  Panel->Load_Object(Object, Modal, Simulator);
  // Only panels derived from TFrm_Indiv_Report_Base have page tabs. The compile-time test keeps
  // this block from being built for a panel class without them.
  if constexpr (std::is_base_of_v<TFrm_Indiv_Report_Base, TPanel>) {
    // Values outside 2 to 4 leave the panel on the page it opens with. The hooks below pass 0 for
    // that reason, while 3, for example, presses the third page's tab and turns to that page.
    if (First_Page >= 2 && First_Page <= 4) {
      // The page's tab shows pressed, as a click on it leaves it.
      Panel->Get_Page_Tabs()->PressedButton = Panel->Get_Page_Tabs()->Get_Button_Id(First_Page, 1);
      // Pressing the tab does not turn the page by itself, so the page is set and repainted
      // separately to keep the two in step.
      Panel->Set_Page(First_Page);
      Panel->Repaint_Pages();
    }
  }
  return Show_Panel(std::move(Panel), Modal, Owner, Left, Top);
}

// The counterpart of Show_Object_Panel for stars, warp points and storms, whose Load_Object takes
// no simulator flag and which get no first page.
template <class TPanel>
TForm* Show_Stellar_Panel(QWidget* Owner, TSpace_Object& Object, bool Modal, int32_t Left, int32_t Top) {
  auto Panel = std::make_unique<TPanel>(Owner);
  Panel->Load_Object(Object, Modal);
  return Show_Panel(std::move(Panel), Modal, Owner, Left, Top);
}

std::vector<std::string> Lines_Of(const std::string& File_Name) {
  std::vector<std::string> Lines;
  // A file that can't be read has already been reported to the user by this call. The result is
  // then empty, and the picker that asked for it still opens, with no entries.
  Launch::Load_Text_Lines(Lines, File_Name);
  return Lines;
}

// A file the mod lacks comes from the program's own data folder; one found
// nowhere keeps the name its getter gives.
std::string Path_Or_Empty(std::string (TPath_Settings::*Get)() const) {
  // Before the path settings exist there is no getter to call, so the path is empty.
  if (!Path_Settings) return std::string();
  const std::string Path = (Path_Settings.get()->*Get)();
  // Resolve_File works on its argument in place, so it gets a copy and the getter's own path stays
  // available for the case where nothing is found.
  std::string Resolved = Path;
  return Path_Settings->Resolve_File(Resolved) ? Resolved : Path;
}

// The non-empty entries 1..10 of a remembered list.
std::vector<std::string> Remembered(const std::array<std::string, 11>& Entries) {
  std::vector<std::string> Kept;
  // Slot 0 is passed over. Order is kept, gaps close up and duplicates stay: with only slots 1 and
  // 3 filled, the result has two entries, the first from slot 1 and the second from slot 3.
  for (size_t N = 1; N < Entries.size(); ++N)
    if (!Entries[N].empty()) Kept.push_back(Entries[N]);
  return Kept;
}

// Names lower-cased and put in order of name, as the folder listing of the
// system the game was first made for gave them.
std::vector<std::string> Lower_Sorted(std::vector<std::string> Names) {
  // Lower-casing has to come before the sort, because std::sort compares character codes: "Zeta"
  // would otherwise land ahead of "alpha". Callers get the lower-cased names back, not the
  // spelling on disk.
  for (std::string& Name : Names) Name = Lower_Case(Name);
  std::sort(Names.begin(), Names.end());
  return Names;
}

}  // namespace

namespace Launch {

// --- reports and windows ---------------------------------------------------------

void Show_Component_Report(QWidget* Owner, int32_t Component, int32_t Level) {
  General_Report(Owner, TGeneral_Report_Kind::Component, Component, Level);
}
void Show_Facility_Report(QWidget* Owner, int32_t Facility) {
  General_Report(Owner, TGeneral_Report_Kind::Facility, Facility, 0);
}
void Show_Vehicle_Size_Report(QWidget* Owner, int32_t Vehicle_Size) {
  General_Report(Owner, TGeneral_Report_Kind::Vehicle_Size, Vehicle_Size, 0);
}
void Show_Tech_Area_Report(QWidget* Owner, int32_t Tech_Area, int32_t Level) {
  General_Report(Owner, TGeneral_Report_Kind::Tech_Area, Tech_Area, Level);
}
void Show_Intel_Project_Report(QWidget* Owner, int32_t Project) {
  General_Report(Owner, TGeneral_Report_Kind::Intel_Project, Project, 0);
}
void Show_Treaty_Report(QWidget* Owner, int32_t Treaty_Type) {
  General_Report(Owner, TGeneral_Report_Kind::Treaty, Treaty_Type, 0);
}
void Show_Formation_Report(QWidget* Owner, int32_t Formation) {
  General_Report(Owner, TGeneral_Report_Kind::Formation, Formation, 0);
}
void Show_Mount_Report(QWidget* Owner, int32_t Mount) { General_Report(Owner, TGeneral_Report_Kind::Mount, Mount, 0); }

void Show_Weapons_Report(QWidget* Owner, int32_t Vehicle_Type, int32_t Vehicle_Size) {
  // Freed on every way out, also when the dialog raises.
  std::unique_ptr<TDlg_Report_Weapons> Report(new TDlg_Report_Weapons(Owner));
  // Both casts cut off high bits, so the type must fit 8 bits and the size 16. They are set before
  // Show_Modal, which does not return until the report is closed.
  Report->Set_Vehicle_Type(static_cast<uint8_t>(Vehicle_Type));
  Report->Set_Vehicle_Size(static_cast<uint16_t>(Vehicle_Size));
  Report->Show_Modal();
}
void Show_Design_Report(QWidget* Owner, uint16_t Design_Id, uint8_t Empire) {
  auto Dialog = std::make_unique<TDlg_Design_Report>(Owner);
  Dialog->Set_Design(Design_Id, Empire);
  Dialog->Show_Modal();
}
void Show_System_Report(QWidget* Owner, uint8_t System) {
  auto Panel = std::make_unique<TFrm_System_Report>(Owner);
  Panel->Load_System(System, true);
  // The zeros are placeholders: Show_Panel uses Left and Top only for a panel that is not modal.
  Show_Panel(std::move(Panel), true, Owner, 0, 0);
}
void Show_Race_Report(QWidget* Owner, uint8_t Empire, uint8_t Viewer) {
  auto Panel = std::make_unique<TFrm_Race_Report>(Owner);
  Panel->Load_Empire(Empire, Viewer);
  Show_Panel(std::move(Panel), true, Owner, 0, 0);
}
void Show_Fleet_Report(QWidget* Owner, uint16_t Fleet, uint8_t Empire) {
  auto Panel = std::make_unique<TFrm_Fleet_Report>(Owner);
  // Load_Fleet takes the empire first, the reverse of this launcher's own order. Both are plain
  // integers, so a swap would compile and load the wrong fleet.
  Panel->Load_Fleet(Empire, Fleet, true);
  Show_Panel(std::move(Panel), true, Owner, 0, 0);
}
void Show_Combat_Piece_Report(QWidget* Owner, TCombat_Piece* Piece, TSpace_Object* Object) {
  // Only Piece is checked here; Object is handed on to Load_Piece just as the caller gave it.
  if (!Piece) return;
  auto Panel = std::make_unique<TFrm_Combat_Piece_Report>(Owner);
  Panel->Load_Piece(Piece, Object);
  Show_Panel(std::move(Panel), true, Owner, 0, 0);
}
void Show_Population(const TPopulation& Population) {
  // This launcher takes no owner, so the dialog is created without a parent. Population has to
  // stay alive only for the length of this call, since the dialog is gone when it returns.
  auto Dialog = std::make_unique<TDlg_Population>(nullptr);
  Dialog->Set_Population(Population);
  Dialog->Show_Modal();
}
void Show_Game_Ending(int32_t Kind) { Show_Ending_Window(Kind); }
void Show_Queue_Set(QWidget* Owner, TSpace_Object* Object) {
  // An object without a construction queue is treated like a missing one: no dialog opens. The
  // dialog is then given the object's Id instead of the pointer.
  if (!Object || !Object->Get_Construction_Queue()) return;
  auto Dialog = std::make_unique<TDlg_Construction_Queue_Set>(Owner);
  Dialog->Set_Queue_Object(Object->Id);
  Dialog->Show_Modal();
}
void Show_Units_Transfer(QWidget* Owner, uint8_t System, uint8_t Sector) {
  auto Dialog = std::make_unique<TDlg_Units_Transfer>(Owner);
  // The dialog works on the game's own registry, not on a copy, and here no vehicle list narrows
  // the choice as it does in the combat form below.
  Dialog->Set_Object_List(&Space_Object_List());
  Dialog->Set_Location(System, Sector);
  Dialog->Show_Modal();
}
void Show_Combat_Units_Transfer(QWidget* Owner, TSpace_Object* Object, TSpace_Object_List* Registry,
                                uint8_t System, uint8_t Sector, TLaunch_Record& Record) {
  // Without an object or a registry nothing opens and Record keeps the values it came with.
  if (!Object || !Registry) return;
  auto Dialog = std::make_unique<TDlg_Units_Transfer>(Owner);
  Dialog->Set_Object_List(Registry);
  // A list holding just this object's Id limits the dialog to the one piece.
  TWordList Vehicles;
  Vehicles.Add(Object->Id);
  Dialog->Set_Vehicles(Vehicles);
  Dialog->Set_Location(System, Sector);
  Dialog->Set_Launch_Record(Record);
  Dialog->Set_Combat_Mode(true);
  Dialog->Show_Modal();
  // Record goes in before the dialog is shown and is read back after it closes, so launches made
  // here add to the count the caller brings to the next call.
  Dialog->Get_Launch_Record(Record);
}

void Transfer_Cargo(QWidget* Owner, uint8_t System, uint8_t Sector, uint16_t Source) {
  auto Dialog = std::make_unique<TDlg_Cargo_Transfer>(Owner);
  Dialog->Set_Location(System, Sector, &Space_Object_List());
  // The source is set after the location, which also gives the dialog the registry that object
  // numbers refer to.
  Dialog->Set_Source(Source);
  Dialog->Show_Modal();
}

void Transfer_Simulator_Cargo(QWidget* Owner, uint8_t System, uint8_t Sector, TSpace_Object_List* Objects,
                              const TWordList& Vehicles, uint8_t Empire) {
  auto Dialog = std::make_unique<TDlg_Cargo_Transfer>(Owner);
  // Takes the caller's object list in place of the game's registry, so the vehicle numbers set
  // next must belong to Objects.
  Dialog->Set_Location(System, Sector, Objects);
  Dialog->Set_Vehicles(Vehicles, Empire);
  Dialog->Show_Modal();
}

// --- object report panels -------------------------------------------------------------

TForm* Show_Object_Report(QWidget* Owner, TSpace_Object& Object, bool Modal, int32_t Left, int32_t Top,
                          int32_t First_Page, bool Simulator) {
  // Null comes back both after a modal panel closes and for a type that has no panel, so a caller
  // can't tell the two apart by the result. Stars, warp points and storms go without First_Page
  // and Simulator.
  switch (Object.Get_Object_Type()) {
    case Object_Type_Star: return Show_Star_Report(Owner, Object, Modal, Left, Top);
    case Object_Type_Warp_Point: return Show_WarpPoint_Report(Owner, Object, Modal, Left, Top);
    case Object_Type_Storm: return Show_Storm_Report(Owner, Object, Modal, Left, Top);
    case Object_Type_Planet: return Show_Planet_Report(Owner, Object, Modal, Left, Top, First_Page, Simulator);
    case Object_Type_Ship: return Show_Ship_Report(Owner, Object, Modal, Left, Top, First_Page, Simulator);
    case Object_Type_Mine_Field:
      return Show_Minefield_Report(Owner, Object, Modal, Left, Top, First_Page, Simulator);
    case Object_Type_Satellite_Group:
      return Show_SatelliteGroup_Report(Owner, Object, Modal, Left, Top, First_Page, Simulator);
    case Object_Type_Fighter_Group:
      return Show_FighterGroup_Report(Owner, Object, Modal, Left, Top, First_Page, Simulator);
    case Object_Type_Drone_Group:
      return Show_DroneGroup_Report(Owner, Object, Modal, Left, Top, First_Page, Simulator);
    default: return nullptr;  // comets have no panel
  }
}

// The launchers for single panel types do not check the object's type. Show_Object_Report makes
// that choice, and a caller that comes here directly must make it as well.
TForm* Show_Star_Report(QWidget* Owner, TSpace_Object& Star, bool Modal, int32_t Left, int32_t Top) {
  return Show_Stellar_Panel<TFrm_Star_Report>(Owner, Star, Modal, Left, Top);
}
TForm* Show_WarpPoint_Report(QWidget* Owner, TSpace_Object& Warp_Point, bool Modal, int32_t Left, int32_t Top) {
  return Show_Stellar_Panel<TFrm_WarpPoint_Report>(Owner, Warp_Point, Modal, Left, Top);
}
TForm* Show_Storm_Report(QWidget* Owner, TSpace_Object& Storm, bool Modal, int32_t Left, int32_t Top) {
  return Show_Stellar_Panel<TFrm_Storm_Report>(Owner, Storm, Modal, Left, Top);
}
// This and the launchers below differ only in the panel class given to Show_Object_Panel, so a
// change to paging, loading or ownership belongs in the template.
TForm* Show_Planet_Report(QWidget* Owner, TSpace_Object& Planet, bool Modal, int32_t Left, int32_t Top,
                          int32_t First_Page, bool Simulator) {
  return Show_Object_Panel<TFrm_Planet_Report>(Owner, Planet, Modal, Left, Top, First_Page, Simulator);
}
TForm* Show_Ship_Report(QWidget* Owner, TSpace_Object& Ship, bool Modal, int32_t Left, int32_t Top,
                        int32_t First_Page, bool Simulator) {
  return Show_Object_Panel<TFrm_Ship_Report>(Owner, Ship, Modal, Left, Top, First_Page, Simulator);
}
TForm* Show_Minefield_Report(QWidget* Owner, TSpace_Object& Minefield, bool Modal, int32_t Left, int32_t Top,
                             int32_t First_Page, bool Simulator) {
  return Show_Object_Panel<TFrm_Minefield_Report>(Owner, Minefield, Modal, Left, Top, First_Page, Simulator);
}
TForm* Show_SatelliteGroup_Report(QWidget* Owner, TSpace_Object& Group, bool Modal, int32_t Left, int32_t Top,
                                  int32_t First_Page, bool Simulator) {
  return Show_Object_Panel<TFrm_SatelliteGroup_Report>(Owner, Group, Modal, Left, Top, First_Page, Simulator);
}
TForm* Show_FighterGroup_Report(QWidget* Owner, TSpace_Object& Group, bool Modal, int32_t Left, int32_t Top,
                                int32_t First_Page, bool Simulator) {
  return Show_Object_Panel<TFrm_FighterGroup_Report>(Owner, Group, Modal, Left, Top, First_Page, Simulator);
}
TForm* Show_DroneGroup_Report(QWidget* Owner, TSpace_Object& Group, bool Modal, int32_t Left, int32_t Top,
                              int32_t First_Page, bool Simulator) {
  return Show_Object_Panel<TFrm_DroneGroup_Report>(Owner, Group, Modal, Left, Top, First_Page, Simulator);
}

// --- file dialogs ---------------------------------------------------------------------

std::string Choose_Load_Game(QWidget* Owner) { return Choose_File(Owner, nullptr); }
// The mode is passed as a pointer to the member function that sets it, and Choose_File calls it on
// the dialog it has just built. A new mode needs only another line like this.
std::string Choose_Save_Game(QWidget* Owner) { return Choose_File(Owner, &TDlg_Load_Game::Set_Save_Game_Mode); }
std::string Choose_Delete_Game(QWidget* Owner) { return Choose_File(Owner, &TDlg_Load_Game::Set_Delete_Game_Mode); }
std::string Choose_Save_Map(QWidget* Owner) { return Choose_File(Owner, &TDlg_Load_Game::Set_Save_Map_Mode); }
std::string Choose_Load_Map(QWidget* Owner) { return Choose_File(Owner, &TDlg_Load_Game::Set_Load_Map_Mode); }
std::string Choose_Save_Empire(QWidget* Owner) { return Choose_File(Owner, &TDlg_Load_Game::Set_Save_Empire_Mode); }
std::string Choose_Load_Empire(QWidget* Owner) { return Choose_File(Owner, &TDlg_Load_Game::Set_Load_Empire_Mode); }
std::string Choose_Scenario(QWidget* Owner) { return Choose_File(Owner, &TDlg_Load_Game::Set_Load_Scenario_Mode); }

// --- combat announcement ----------------------------------------------------------------

bool Announce_Space_Combat() {
  TDlg_Select_Combat_Type Dialog(nullptr);
  Dialog.Setup_Space_Combat();
  Dialog.Show_Modal();
  // The button state lives in the dialog, so it is read after the dialog closes and before the
  // local object is destroyed.
  return Dialog.Get_Begin_Pressed();
}

bool Announce_Ground_Combat(uint8_t Empire_1, uint8_t Empire_2, uint8_t System) {
  TDlg_Select_Combat_Type Dialog(nullptr);
  // The two empires and the system have to be in place before the dialog is shown; the rest runs
  // as for space combat.
  Dialog.Setup_Ground_Combat(Empire_1, Empire_2, System);
  Dialog.Show_Modal();
  return Dialog.Get_Begin_Pressed();
}

// --- type pickers ---------------------------------------------------------------------

std::string Pick_Colony_Type(QWidget* Owner) {
  auto Dialog = std::make_unique<TDlg_Colony_Type_Select>(Owner);
  Dialog->Show_Modal();
  // The name is returned by value, so it outlives the dialog that is freed on return.
  return Dialog->Get_Selected_Name();
}

std::string Pick_Design_Type(QWidget* Owner) {
  auto Dialog = std::make_unique<TDlg_Vehicle_Design_Type_Select>(Owner);
  Dialog->Show_Modal();
  return Dialog->Get_Selected_Name();
}

// --- string pickers -------------------------------------------------------------------

std::string Pick_From_List(QWidget* Owner, const std::vector<std::string>& Strings, const std::string& Title,
                           const std::string& Column_Caption) {
  std::unique_ptr<TDlg_Select_List> Dialog(new TDlg_Select_List(Owner));
  // The strings, the window title and the column caption go in together before showing. An empty
  // list is not refused here, so the dialog opens without entries.
  Dialog->Set_Items(Strings, Title, Column_Caption);
  Dialog->Show_Modal();
  return Dialog->Get_Selected_Text();
}

// The chain runs from the inside out: the getter names the file, Path_Or_Empty resolves it,
// Lines_Of reads it and Pick_From_List shows it. The file is read again on each call, so an edited
// list shows the next time.
std::string Pick_Empire_Name(QWidget* Owner) {
  return Pick_From_List(Owner, Lines_Of(Path_Or_Empty(&TPath_Settings::Get_Empire_Names_File)),
                        "Select Empire Name", "Empire Names");
}
std::string Pick_Empire_Type(QWidget* Owner) {
  return Pick_From_List(Owner, Lines_Of(Path_Or_Empty(&TPath_Settings::Get_Empire_Types_File)),
                        "Select Empire Type", "Types");
}
std::string Pick_Emperor_Name(QWidget* Owner) {
  return Pick_From_List(Owner, Lines_Of(Path_Or_Empty(&TPath_Settings::Get_Emperor_Names_File)),
                        "Select Emperor Name", "Emperor Names");
}
std::string Pick_Emperor_Title(QWidget* Owner) {
  return Pick_From_List(Owner, Lines_Of(Path_Or_Empty(&TPath_Settings::Get_Emperor_Titles_File)),
                        "Select Emperor Title", "Titles");
}
// The entries are the files of a folder here, not the lines of a file. The unqualified call finds
// the Launch version of List_Design_Name_Files, which passes it on to the global one.
std::string Pick_Design_Name_File(QWidget* Owner) {
  return Pick_From_List(Owner, List_Design_Name_Files(Path_Or_Empty(&TPath_Settings::Get_Design_Names_Folder)),
                        "Select Design Name File", "Files");
}
std::string Pick_Minister_Style(QWidget* Owner) {
  return Pick_From_List(Owner, List_Minister_Styles(Path_Or_Empty(&TPath_Settings::Get_Ai_Folder)),
                        "Select Minister Style", "Styles");
}
std::string Pick_Amount(QWidget* Owner, bool One_Turn) {
  return Pick_From_List(Owner, Amount_Choices(One_Turn), "Select Amount to Add", "Amount");
}
std::string Pick_Source_Address(QWidget* Owner) {
  std::vector<std::string> Addresses;
  // The addresses are looked up each time the picker opens, so the list follows changes in the
  // machine's network.
  List_Local_IP_Addresses(Addresses);
  return Pick_From_List(Owner, Addresses, "Select Source Address", "IP Addresses");
}
std::string Pick_Host_Address(QWidget* Owner) {
  // Empty slots are dropped by Remembered, so the user never sees blank rows.
  return Pick_From_List(Owner, Remembered(Machine_Options.Host_Addresses), "Select Host Address", "IP Addresses");
}
std::string Pick_Player_Name(QWidget* Owner) {
  return Pick_From_List(Owner, Remembered(Machine_Options.Player_Names), "Select Player Name", "Player Names");
}

void Load_Text_Lines(std::vector<std::string>& Lines, const std::string& File_Name) {
  // Old content goes first, so lines from an earlier file can't mix with the new ones.
  Lines.clear();
  if (!Read_Text_Lines(File_Name, Lines)) {
    // A read that fails part way may already have added lines; clearing again keeps the promise
    // that a failure leaves Lines empty.
    Lines.clear();
    Show_Ok_Message("Load Error", "Unable to open " + Slash_Path(File_Name) + ".");
  }
}

std::vector<std::string> List_Design_Name_Files(const std::string& Folder) {
  // The leading :: is essential: without it the name would find this very function and the call
  // would recurse without end.
  return ::List_Design_Name_Files(Folder);
}

std::vector<std::string> List_Minister_Styles(const std::string& Folder) {
  // The limit applies while the folder is read, before sorting. In a folder with more entries,
  // what is left out depends on the order in which the system lists them.
  return Lower_Sorted(List_Sub_Folders(Folder, Max_Folder_Entries));
}

std::vector<std::string> Amount_Choices(bool One_Turn) {
  // Built from one table in a single pass: g++ 12 misreads a push_back of a
  // long literal that may grow the vector as a copy out of bounds.
  static const char* const Choices[] = {"One Turn's Worth", "1", "5", "10", "15", "20", "25", "30",
                                        "35", "40", "45", "50", "100", "150", "200"};
  // "One Turn's Worth" must stay first in the table, since skipping it is done by starting one
  // entry later: true gives all 15 strings, false gives 14 beginning with "1".
  return std::vector<std::string>(std::begin(Choices) + (One_Turn ? 0 : 1), std::end(Choices));
}

// --- the engine's hooks -----------------------------------------------------------------

void Install_Launcher_Hooks() {
  TInterface_Hooks& Hooks = Interface_Hooks();
  // This runs before the assignments below, so a hook set in both places would end up with the
  // launcher from here.
  Install_Report_Hooks();
  // The control the engine passes is ignored and the owner is null. The lambdas capture nothing,
  // so they stay valid for as long as the table holds them.
  Hooks.Show_Design_Report = [](TControl*, uint16_t Design_Id, uint8_t Viewing_Player) {
    Show_Design_Report(nullptr, Design_Id, Viewing_Player);
  };
  Hooks.Show_Facility_Report = [](TControl*, int32_t Facility) { Show_Facility_Report(nullptr, Facility); };
  Hooks.Show_Race_Report = [](TControl*, uint8_t Race, uint8_t Viewer) { Show_Race_Report(nullptr, Race, Viewer); };
  Hooks.Show_Game_Ending = [](int32_t Kind) { Show_Game_Ending(Kind); };
  // Unlike the other windows here, this one belongs to the tactical form, and its result goes back
  // to the engine.
  Hooks.Show_Scenario_Display = [](uint16_t Page) { return Show_Scenario_Display_Dialog(Frm_Tactical, Page); };
  Hooks.Show_System_Report = [](TControl*, uint8_t System) { Show_System_Report(nullptr, System); };
  // The engine passes a number, which is looked up when the hook is called; an unknown number
  // shows nothing. Modal is true, so the panel is freed inside the call and the ignored result
  // leaks nothing.
  Hooks.Show_Object_Report = [](TControl*, uint16_t Object_Id, uint8_t) {
    if (TSpace_Object* Object = Space_Object_List().Get_Object(Object_Id))
      Show_Object_Report(nullptr, *Object, true, 0, 0, 0);
  };
  Hooks.Show_Space_Object_Report = [](TControl*, TSpace_Object* Object) {
    // The Launch:: prefix switches off argument-dependent lookup, which would otherwise also
    // consider global functions of this name because TSpace_Object is a global class.
    if (Object) Launch::Show_Object_Report(nullptr, *Object, true, 0, 0, 0);
  };
  Hooks.Show_Combat_Piece_Report = [](TControl*, TCombat_Piece* Piece, TSpace_Object* Object) {
    Launch::Show_Combat_Piece_Report(nullptr, Piece, Object);
  };
  Hooks.Show_Tech_Area_Report = [](TControl*, int32_t Tech_Area, int32_t Level) {
    Show_Tech_Area_Report(nullptr, Tech_Area, Level);
  };
  Hooks.Show_Treaty_Report = [](TControl*, int32_t Treaty_Kind) { Show_Treaty_Report(nullptr, Treaty_Kind); };
  Hooks.Pick_Colony_Type = [](uint8_t, std::string& Name) {
    // Name is overwritten even when nothing is picked, so a caller that wants to keep its old
    // value must test the returned flag and hold its own copy.
    Name = Pick_Colony_Type(nullptr);
    return !Name.empty();
  };
}

}  // namespace Launch
