// The game.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "interface/ProgramMain.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "turns/CommandLineTurn.h"
#include "turns/HistoryFiles.h"

namespace {

bool Set(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value != nullptr && *Value != '\0';
}

// A platform named by the caller (offscreen, say) is taken as it is.
bool Display_Available() { return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Arguments(argv, argv + argc);
  const TCommand_Line_Kind Kind = Command_Line_Kind({Arguments.begin() + 1, Arguments.end()});
  // Help needs no toolkit at all.
  if (Kind == TCommand_Line_Kind::Help) {
    std::cout << Command_Line_Help_Text() << std::flush;
    return Exit_Done;
  }
  if (!Display_Available()) {
    if (Kind == TCommand_Line_Kind::Game || Kind == TCommand_Line_Kind::Player_Turn) {
      std::cerr << "orq: " << (Kind == TCommand_Line_Kind::Game ? "the game" : "a player's turn")
                << " needs a display and there is none (DISPLAY is not set); the host needs none." << std::endl;
      return Exit_No_Display;
    }
    // A server hosts turns as they are: drawn nowhere, and with nobody to
    // click a box, every message goes to standard error.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!Has_No_Dialogs_Switch(Arguments)) Arguments.push_back("-nd");
  }
  Set_Program_Arguments(Arguments);
  TApplication Application(argc, argv);
  Store_Primary_Screen_Size();
  int Exit_Code = Exit_Turn_Not_Saved;
  try {
    Exit_Code = Program_Main();
  } catch (const std::exception& E) {
    // Start-up could not lay out the program folder (a folder that cannot be
    // made, say): said in one line, not an abort.
    std::cerr << "orq: " << E.what() << std::endl;
  }
  Remove_Run_History_Folder();
  return Exit_Code;
}
