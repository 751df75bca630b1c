#pragma once
// What the dialog bases and the dialog launchers ask of windows that later
// work builds: the file dialog, the machine's own addresses, and the
// scenario state with its page display.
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

// The eight modes of the file dialog.
enum class TFile_Dialog_Mode : int32_t {
  Load_Game,  // the dialog's default
  Save_Game,
  Delete_Game,
  Save_Map,
  Load_Map,
  Save_Empire,
  Load_Empire,
  Load_Scenario,
};

struct TDialog_Links {
  // --- windows of the management dialogs ---
  // TDlg_Load_Game in a mode: Get_File_Path, empty when cancelled.
  std::function<std::string(QWidget* Owner, TFile_Dialog_Mode Mode)> Load_Game;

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

