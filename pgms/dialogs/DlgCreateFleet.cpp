#include "dialogs/DlgCreateFleet.h"

#include <vector>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"

TDlg_Create_Fleet::TDlg_Create_Fleet(QWidget* Owner) : TDlg_Simple_Input(Owner) {}

void TDlg_Create_Fleet::Setup(uint8_t System, uint8_t Sector, TEmpire* Empire) {
  Fleet_System = System;
  Fleet_Sector = Sector;
  Fleet_Empire = Empire;
  Proposed = Empire ? Propose_Name(*Empire) : std::string();
  Set_Prompt("Create Fleet", Proposed);
  Select_Text_On_Focus();
}

std::string TDlg_Create_Fleet::Numbered_Name(int32_t N) {
  std::vector<int32_t> Parts;
  if (N <= 10) Parts = {N};
  else if (N <= 100) Parts = {N / 10, N - 10};
  else if (N <= 1000) Parts = {N / 100, N / 10 - 9, N - 100};
  else Parts = {N / 1000, N / 100 - 9, N / 10 - 99, N};
  std::string Name;
  for (size_t I = 0; I < Parts.size(); ++I) {
    if (I > 0) Name += " ";
    Name += Greek_Letter_Name(Parts[I]);
  }
  return Name + " Fleet";
}

std::string TDlg_Create_Fleet::Propose_Name(const TEmpire& Empire) {
  int32_t N = Empire.Fleets ? Empire.Fleets->Get_Fleets_Created() + 1 : 1;
  std::string Name = Numbered_Name(N);
  // The names repeat above 10; a bound keeps a list that holds all of them
  // from looping for ever (the player may type any name anyway).
  for (int32_t Tries = 0; Empire.Fleets && Empire.Fleets->Name_Exists(Name) && Tries < 100000; ++Tries)
    Name = Numbered_Name(++N);
  return Name;
}

void TDlg_Create_Fleet::Form_Close() {
  TDlg_Simple_Input::Form_Close();
  if (!Get_Accepted() || Fleet_Id != 0 || !Fleet_Empire || !Fleet_Empire->Fleets) return;
  // A fleet without a name could not be told from others in any list: an
  // emptied box takes the proposal.
  const std::string Name = Get_Text().empty() ? Proposed : Get_Text();
  TFleet Fleet(Fleet_Empire);
  Fleet.Set_Up(Name, Fleet_System, Fleet_Sector,
               Fleet_Empire->Ministers && Fleet_Empire->Ministers->Auto_Minister_New_Vehicles);
  Fleet_Id = Fleet_Empire->Fleets->Add_Fleet(Fleet);
}
