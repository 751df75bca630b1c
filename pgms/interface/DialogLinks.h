#pragma once
// What the dialog bases and the dialog launchers ask of windows that later
// work builds: the report dialogs and panels, the population, ending,
// queue and type-picker dialogs, the machine's own
// addresses, and the scenario state with its page display.
//
// Each member stands for one class or routine, named in the comment beside
// it. A member that stands for a dialog does the dialog's whole life: it
// creates it with the owner, hands it the data, shows it modally, reads the
// answer and frees it (also when the dialog raises). Until the owning unit
// fills it, and in tests, the defaults are quiet: nothing is shown, pickers
// answer "nothing chosen", there are no addresses and no scenario runs.
// A test installs its own entries for a scope with TScoped_Dialog_Links.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class TForm;
class TSpace_Object;
class TPopulation;
class TCombat_Piece;

// Kinds of the general report dialog.
enum class TGeneral_Report_Kind : int32_t {
  Component = 1,
  Facility = 2,
  Vehicle_Size = 3,
  Tech_Area = 4,
  Intel_Project = 5,
  Treaty = 6,
  Formation = 7,
  Mount = 8,
};

// A panel factory: creates the object's report panel with the owner and
// loads the object into it (Load_Object with the modal flag and, for the
// panels that take one, the first page); null when it cannot.
using TReport_Panel_Factory =
    std::function<TForm*(QWidget* Owner, TSpace_Object& Object, bool Modal, int32_t First_Page)>;

struct TDialog_Links {
  // --- report dialogs (modal, nothing returned) ---
  // TDlg_General_Report: Set_Report (kind, item), Set_Component_Report
  // (item, level) or Set_Tech_Area_Report (item, level); items are 1-based
  // numbers in their rule tables.
  std::function<void(QWidget* Owner, TGeneral_Report_Kind Kind, int32_t Item, int32_t Level)> General_Report;
  // TDlg_Report_Weapons: Set_Vehicle_Type, then Set_Vehicle_Size.
  std::function<void(QWidget* Owner, int32_t Vehicle_Type, int32_t Vehicle_Size)> Weapons_Report;
  std::function<void(QWidget* Owner, uint16_t Design_Id, uint8_t Empire)> Design_Report;  // TDlg_Design_Report
  // TFrm_System_Report.Load_System (system, on), Setup_As_Dialog.
  std::function<void(QWidget* Owner, uint8_t System)> System_Report;
  // TFrm_Race_Report.Load_Empire, Setup_As_Dialog.
  std::function<void(QWidget* Owner, uint8_t Empire, bool Flag)> Race_Report;
  // TFrm_Fleet_Report.Load_Fleet (empire, fleet, on), its Setup_As_Dialog.
  std::function<void(QWidget* Owner, uint16_t Fleet, uint8_t Empire)> Fleet_Report;
  // TFrm_Combat_Piece_Report.Load_Piece, Setup_As_Dialog.
  std::function<void(QWidget* Owner, TCombat_Piece* Piece, TSpace_Object* Object)> Combat_Piece_Report;

  // --- object report panels (created and loaded; the launcher shows them) ---
  TReport_Panel_Factory Star_Report;            // TFrm_Star_Report
  TReport_Panel_Factory WarpPoint_Report;       // TFrm_WarpPoint_Report
  TReport_Panel_Factory Storm_Report;           // TFrm_Storm_Report
  TReport_Panel_Factory Planet_Report;          // TFrm_Planet_Report
  TReport_Panel_Factory Ship_Report;            // TFrm_Ship_Report
  TReport_Panel_Factory Minefield_Report;       // TFrm_Minefield_Report
  TReport_Panel_Factory SatelliteGroup_Report;  // TFrm_SatelliteGroup_Report
  TReport_Panel_Factory FighterGroup_Report;    // TFrm_FighterGroup_Report
  TReport_Panel_Factory DroneGroup_Report;      // TFrm_DroneGroup_Report
  // TFrm_Indiv_Report_Base.Setup_As_Dialog (Group: the group panels'
  // TFrm_Indiv_Report_Group_Base.Setup_As_Dialog).
  std::function<void(TForm& Panel, bool Group)> Setup_Report_As_Dialog;

  // --- windows of the management dialogs ---
  std::function<void(const TPopulation& Population)> Population;  // TDlg_Population.Set_Population
  std::function<void(int32_t Kind)> Game_Ending;                   // TDlg_Ending.Setup
  // TDlg_Construction_Queue_Set.Set_Queue_Object.
  std::function<void(QWidget* Owner, uint16_t Object_Id)> Queue_Set;
  // TDlg_Empire_Options and TDlg_Stratagems of the current player (modal).
  std::function<void(QWidget* Owner)> Empire_Options;
  std::function<void(QWidget* Owner)> Stratagems;
  // TDlg_Colony_Type_Select.Get_Selected_Name, empty when none.
  std::function<std::string(QWidget* Owner)> Colony_Type_Select;
  // TDlg_Vehicle_Design_Type_Select.Get_Selected_Name, empty when none.
  std::function<std::string(QWidget* Owner)> Design_Type_Select;

  // --- network play ---
  std::function<std::vector<std::string>()> List_Local_IP_Addresses;  // List_Local_IP_Addresses
};

// The one link table.
TDialog_Links& Dialog_Links();
// Every entry back to its quiet default.
void Reset_Dialog_Links();

// Installs other entries for a scope and puts the previous table back at its end.
class TScoped_Dialog_Links {
public:
  TScoped_Dialog_Links();
  ~TScoped_Dialog_Links();
  TScoped_Dialog_Links(const TScoped_Dialog_Links&) = delete;
  TScoped_Dialog_Links& operator=(const TScoped_Dialog_Links&) = delete;

private:
  TDialog_Links Saved;
};

