// The map editor.
#include <cstdlib>
#include <iostream>

#include "OrqMapProgram.h"
#include "platform/Application.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
  Set_Program_Arguments(argc, argv);
  TApplication Application(argc, argv);
  // The try block covers only the editor itself: a std::exception from it becomes one stderr line
  // and exit status 1.
  Store_Primary_Screen_Size();
  try {
    return Map_Editor::Map_Editor_Main();
  } catch (const std::exception& E) {
    std::cerr << "orqmap: " << E.what() << std::endl;
    return 1;
  }
}
