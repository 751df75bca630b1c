#pragma once
// The one way the game opens its common dialogs: each launcher creates the
// dialog with the given owner (null: the application), hands it its data,
// shows it modally, reads the answer, frees it (also when the dialog
// raises) and returns the answer. Message boxes, the text input and the
// error list are in the message-box unit.
//
// Rule items are given by their 1-based number in their rule table. The
// launchers live in namespace Launch: the engine's own forwarding calls of
// the same names (foundation/InterfaceHooks.h) reach them through the hook
// table that Install_Launcher_Hooks fills.
#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TForm;
class TSpace_Object;
class TSpace_Object_List;
class TWordList;
class TPopulation;
class TCombat_Piece;
struct TLaunch_Record;

namespace Launch {

// --- reports and windows (modal, nothing returned) ---
// The rule-item reports open the general report window (for a component
// Level is the weapon mount), Show_Design_Report the design report of the
// design as the empire sees it: its own designs show costs and values.
void Show_Component_Report(QWidget* Owner, int32_t Component, int32_t Level);
void Show_Facility_Report(QWidget* Owner, int32_t Facility);
void Show_Vehicle_Size_Report(QWidget* Owner, int32_t Vehicle_Size);
void Show_Tech_Area_Report(QWidget* Owner, int32_t Tech_Area, int32_t Level);
void Show_Intel_Project_Report(QWidget* Owner, int32_t Project);
void Show_Treaty_Report(QWidget* Owner, int32_t Treaty_Type);
void Show_Formation_Report(QWidget* Owner, int32_t Formation);
void Show_Mount_Report(QWidget* Owner, int32_t Mount);
void Show_Weapons_Report(QWidget* Owner, int32_t Vehicle_Type, int32_t Vehicle_Size);
void Show_Design_Report(QWidget* Owner, uint16_t Design_Id, uint8_t Empire);
void Show_System_Report(QWidget* Owner, uint8_t System);
// The race of the empire as the viewer knows it.
void Show_Race_Report(QWidget* Owner, uint8_t Empire, uint8_t Viewer);
void Show_Fleet_Report(QWidget* Owner, uint16_t Fleet, uint8_t Empire);
void Show_Combat_Piece_Report(QWidget* Owner, TCombat_Piece* Piece, TSpace_Object* Object);
void Show_Population(const TPopulation& Population);
void Show_Game_Ending(int32_t Kind);
// Nothing without an object.
void Show_Queue_Set(QWidget* Owner, TSpace_Object* Object);
// The cargo transfer dialog at the place, from the source object; in the
// simulator's form on its vehicles, with a storehouse of the empire.
void Transfer_Cargo(QWidget* Owner, uint8_t System, uint8_t Sector, uint16_t Source);
void Transfer_Simulator_Cargo(QWidget* Owner, uint8_t System, uint8_t Sector, TSpace_Object_List* Objects,
                              const TWordList& Vehicles, uint8_t Empire);
// Launch / Recover Units at the place, over the game's registry.
void Show_Units_Transfer(QWidget* Owner, uint8_t System, uint8_t Sector);
// The same in tactical combat: the piece's object alone, whoever owns it,
// on the combat's registry and place; launches count against Record, which
// comes back with them.
void Show_Combat_Units_Transfer(QWidget* Owner, TSpace_Object* Object, TSpace_Object_List* Registry,
                                uint8_t System, uint8_t Sector, TLaunch_Record& Record);

// --- object report panels ---
// The object's panel by its type: stars, warp points, storms, planets,
// ships, mine fields and the three unit groups have one; comets and other
// types give nothing. Modal: the panel is framed, shown modally and freed;
// null comes back. Not modal: the panel becomes a child of the owner at
// (Left, Top), is shown without waiting and comes back owned by the
// caller. The first page reaches the panels of planets, ships, mine fields
// and unit groups only.
// Simulator: the object belongs to a combat simulation, whose side numbers
// are no empires of the game (no flag, race or racial effects of theirs).
TForm* Show_Object_Report(QWidget* Owner, TSpace_Object& Object, bool Modal, int32_t Left, int32_t Top,
                          int32_t First_Page, bool Simulator = false);
TForm* Show_Star_Report(QWidget* Owner, TSpace_Object& Star, bool Modal, int32_t Left, int32_t Top);
TForm* Show_WarpPoint_Report(QWidget* Owner, TSpace_Object& Warp_Point, bool Modal, int32_t Left, int32_t Top);
TForm* Show_Storm_Report(QWidget* Owner, TSpace_Object& Storm, bool Modal, int32_t Left, int32_t Top);
TForm* Show_Planet_Report(QWidget* Owner, TSpace_Object& Planet, bool Modal, int32_t Left, int32_t Top,
                          int32_t First_Page, bool Simulator = false);
TForm* Show_Ship_Report(QWidget* Owner, TSpace_Object& Ship, bool Modal, int32_t Left, int32_t Top,
                        int32_t First_Page, bool Simulator = false);
TForm* Show_Minefield_Report(QWidget* Owner, TSpace_Object& Minefield, bool Modal, int32_t Left, int32_t Top,
                             int32_t First_Page, bool Simulator = false);
TForm* Show_SatelliteGroup_Report(QWidget* Owner, TSpace_Object& Group, bool Modal, int32_t Left, int32_t Top,
                                  int32_t First_Page, bool Simulator = false);
TForm* Show_FighterGroup_Report(QWidget* Owner, TSpace_Object& Group, bool Modal, int32_t Left, int32_t Top,
                                int32_t First_Page, bool Simulator = false);
TForm* Show_DroneGroup_Report(QWidget* Owner, TSpace_Object& Group, bool Modal, int32_t Left, int32_t Top,
                              int32_t First_Page, bool Simulator = false);

// --- file dialogs: the chosen full path, empty when cancelled ---
std::string Choose_Load_Game(QWidget* Owner);
std::string Choose_Save_Game(QWidget* Owner);
std::string Choose_Delete_Game(QWidget* Owner);
std::string Choose_Save_Map(QWidget* Owner);
std::string Choose_Load_Map(QWidget* Owner);
std::string Choose_Save_Empire(QWidget* Owner);
std::string Choose_Load_Empire(QWidget* Owner);
std::string Choose_Scenario(QWidget* Owner);

// --- combat announcement: true when Begin was pressed ---
bool Announce_Space_Combat();
bool Announce_Ground_Combat(uint8_t Empire_1, uint8_t Empire_2, uint8_t System);

// --- type pickers: the picked name, empty when none ---
std::string Pick_Colony_Type(QWidget* Owner);
std::string Pick_Design_Type(QWidget* Owner);

// --- string pickers: the picked string, empty when none ---
std::string Pick_Empire_Name(QWidget* Owner);
std::string Pick_Empire_Type(QWidget* Owner);
std::string Pick_Emperor_Name(QWidget* Owner);
std::string Pick_Emperor_Title(QWidget* Owner);
std::string Pick_Design_Name_File(QWidget* Owner);
std::string Pick_Minister_Style(QWidget* Owner);
// With One_Turn, "One Turn's Worth" comes before the amounts.
std::string Pick_Amount(QWidget* Owner, bool One_Turn);
std::string Pick_Source_Address(QWidget* Owner);
std::string Pick_Host_Address(QWidget* Owner);
std::string Pick_Player_Name(QWidget* Owner);

// Shows a TDlg_Select_List of the strings and gives the picked one.
std::string Pick_From_List(QWidget* Owner, const std::vector<std::string>& Strings, const std::string& Title,
                           const std::string& Column_Caption);

// Empties Lines and adds every line of the text file. When it cannot be
// opened or read: "Load Error", "Unable to open " + file + "." (an OK
// message), and Lines stays empty.
void Load_Text_Lines(std::vector<std::string>& Lines, const std::string& File_Name);

// The entries the two folder pickers offer, lower-cased, by name; at most
// 1000 directory entries are looked at. Design-name files: the "*.txt"
// entries of the folder. Minister styles: its sub-folders.
std::vector<std::string> List_Design_Name_Files(const std::string& Folder);
std::vector<std::string> List_Minister_Styles(const std::string& Folder);

// The strings Pick_Amount offers.
std::vector<std::string> Amount_Choices(bool One_Turn);

// Fills the report, ending and colony-type hooks of the engine's hook table
// with the launchers above (owner: the application), and its report-drawing
// hooks with the rule-item reports.
void Install_Launcher_Hooks();

}  // namespace Launch
