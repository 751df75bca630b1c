// The game.
#include "interface/ProgramMain.h"
#include "platform/Application.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
  Set_Program_Arguments(argc, argv);
  TApplication Application(argc, argv);
  Store_Primary_Screen_Size();
  return Program_Main();
}
