#include "turns/EndTurn.h"

bool& Keep_Playing_Alone() {
  static bool Flag = false;
  return Flag;
}

bool End_Turn(bool) { return false; }
bool End_Turn_Turn_Based() { return false; }
bool End_Turn_Same_Machine() { return false; }
bool Next_Simultaneous_Player() { return false; }
bool End_Turn_Different_Machines(bool, bool) { return false; }
bool Save_Distribution_Game(std::string&, bool) { return false; }
bool Save_Player_Changes(std::string&, bool) { return false; }
bool Process_Simultaneous_Turn(std::string&, bool) { return false; }
bool Run_Host_Turn(std::string& File_Name, bool Quiet) { return Process_Simultaneous_Turn(File_Name, Quiet); }
void Show_Current_Player(bool) {}
bool Resume_Game(bool, bool, bool, bool, bool) { return false; }
void Refresh_Main_Views() {}
