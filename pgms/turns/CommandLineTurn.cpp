#include "turns/CommandLineTurn.h"

#include <algorithm>
#include <iostream>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/SignIn.h"

namespace {

bool Is_Switch(const std::string& Parameter, const char* Name) {
  return Parameter.size() >= 2 && Parameter[0] == '-' && Lower_Case(Parameter.substr(1)) == Name;
}

// 0 for a missing text, one that is not a number, or one out of range.
int32_t Player_Number(const std::string& Text) {
  const std::string Digits = Trim_Blanks(Text);
  if (Digits.empty() || Digits.size() > 3) return 0;
  int32_t Number = 0;
  for (const char C : Digits) {
    if (C < '0' || C > '9') return 0;
    Number = Number * 10 + (C - '0');
  }
  return Number;
}

void Tell(const std::string& Title, const std::string& Text) {
  Show_Ok_Message(Title, Text);
}

}  // namespace

std::string Command_Line_Help_Text() {
  return "Usage: orq GAME PASSWORD [PLAYER [MODFOLDER]] [-nd]\n"
         "  GAME       the saved game, a file name in the savegame folder\n"
         "  PASSWORD   the Game Master's password (host) or the player's password\n"
         "  PLAYER     the player number; 0, missing or not a number: the host processes the turn\n"
         "  MODFOLDER  a mod folder below the program folder\n"
         "  -nd        no message boxes; questions take their default answer; data-file\n"
         "             errors go to standard error instead of their window\n"
         "Exit codes:\n"
         "  0  turn processed (host), or no such game file\n"
         "  1  wrong Game Master password\n"
         "  2  wrong player password, or the data files differ from the game's\n"
         "  3  the game file cannot be loaded, or has no such player\n"
         "  4  the mod folder is not a folder below the program folder\n"
         "  5  the turn could not be processed or the next game not saved\n";
}

bool Run_Command_Line(const std::vector<std::string>& Parameters, int32_t& Exit_Code) {
  Exit_Code = Exit_Done;
  std::vector<std::string> Positional;
  for (const std::string& Parameter : Parameters) {
    if (Is_Switch(Parameter, "nd")) {
      No_Dialogs = true;
    } else if (Parameter == "--help") {
      std::cout << Command_Line_Help_Text() << std::flush;
      return false;
    } else {
      Positional.push_back(Parameter);
    }
  }
  Positional.resize(std::max<size_t>(Positional.size(), 4));
  const std::string& Game_File = Positional[0];
  const std::string& Password = Positional[1];
  const int32_t Player = Player_Number(Positional[2]);
  const std::string& Mod_Folder = Positional[3];

  if (!Mod_Folder.empty()) {
    if (!Is_Valid_Mod_Folder(Mod_Folder)) {
      Tell("Invalid Mod Folder", "The mod folder \"" + Mod_Folder +
                                     "\" is not a folder below the program folder. The game was not started.");
      Exit_Code = Exit_Bad_Mod_Folder;
      return false;
    }
    Path_Settings->Set_Mod_Folder(Mod_Folder + "\\");
  }

  // The game is a saved game of this machine: a bare name in its savegame folder.
  if (!Is_Plain_Name(Game_File)) {
    Tell(Load_Error_Title, "Unable to load game \"" + Game_File + "\".");
    Exit_Code = Exit_Game_Not_Loaded;
    return false;
  }
  std::string Path = Path_Settings->Get_Savegame_Folder() + Game_File;
  if (!Path_Settings->Resolve_File(Path)) return false;

  // Nothing is copied or written before the password was checked.
  if (!Load_Game(Path, false, true, false, true, false)) {
    Exit_Code = Exit_Game_Not_Loaded;
    return false;
  }

  if (Player < 1) {
    if (!Game_Options().Check_Master_Password(Password)) {
      Exit_Code = Exit_Wrong_Host_Password;
      return false;
    }
    Copy_Game_History(Path);
    Current_Player = 0;
    Current_System = 1;
    Current_Sector = 1;
    std::string File_Name = Path;
    if (!Process_Simultaneous_Turn(File_Name, true)) Exit_Code = Exit_Turn_Not_Saved;
    return false;
  }

  if (!Is_Empire_In_Play(Player) || Empires()[Player] == nullptr) {
    Tell(Load_Error_Title, "The game \"" + Game_File + "\" has no player " + std::to_string(Player) + ".");
    Exit_Code = Exit_Game_Not_Loaded;
    return false;
  }
  switch (Check_Sign_In(static_cast<uint8_t>(Player), Password)) {
    case TSign_In_Check::Accepted:
      break;
    case TSign_In_Check::Data_Files_Differ:
      Show_Ok_Message(Invalid_Data_Files_Title, Invalid_Data_Files_Text);
      Exit_Code = Exit_Player_Refused;
      return false;
    case TSign_In_Check::Wrong_Password:
    case TSign_In_Check::Nothing_Selected:
      Exit_Code = Exit_Player_Refused;
      return false;
  }
  Copy_Game_History(Path);
  const TEmpire& Empire = *Empires()[Player];
  Current_Player = static_cast<uint8_t>(Player);
  Current_System = Empire.Home_System;
  Current_Sector = Empire.Home_Sector;
  Pending_Order_Type = 0;
  Pending_Order_Object = 0;
  Pending_Order_Prompt.clear();
  Main_Window::Setup_Corner_Buttons();
  Play_Background_Music_Now();
  Main_Window::Set_Map_Hidden(false);
  Show_Current_Player(false);
  return true;
}

bool Run_Command_Line(int32_t& Exit_Code) {
  std::vector<std::string> Parameters;
  for (int32_t I = 1; I <= Param_Count(); ++I) Parameters.push_back(Param_Str(I));
  return Run_Command_Line(Parameters, Exit_Code);
}
