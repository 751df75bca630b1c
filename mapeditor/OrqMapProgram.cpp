/*
 * Starts the editor, runs its message loop and clears up afterwards. Paths, globals, hooks and
 * fonts are set up before the windows are made, and the clean-up runs in the reverse order.
 */
#include "OrqMapProgram.h"

#include <QApplication>
#include <QEventLoop>

#include "FrmMapGalaxy.h"
#include "FrmMapMain.h"
#include "FrmMapShipList.h"
#include "FrmMapSystem.h"
#include "MapEditorHooks.h"
#include "MapEditorPictures.h"
#include "foundation/DataFileGroups.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "interface/GameBitmaps.h"
#include "platform/Files.h"

namespace Map_Editor {

int32_t Map_Editor_Main() { return Map_Editor_Main(Executable_Folder()); }

int32_t Map_Editor_Main(const std::string& Folder) {
  // The folder as it is on disk: its own case is kept.
  Program_Folder = Folder;
  Path_Settings = std::make_unique<TPath_Settings>();
  Path_Settings->Load_Path_File();
  Create_Game_Debug_Settings();
  Reset_Game_Globals();
  Current_Player = 1;
  Install_Map_Editor_Hooks();
  Load_Fonts_And_Cursors();
  qApp->setApplicationName(Editor_Title);
  QApplication::setWindowIcon(Tool_Glyph(3));

  auto* Main = new TFrm_Map_Main();
  auto* System = new TFrm_Map_System();
  auto* Galaxy = new TFrm_Map_Galaxy();
  auto* Ship_List = new TFrm_Map_Ship_List();
  Main->Add_Child_Windows(Galaxy, System, Ship_List);

  Screen_Colour_Depth = Get_Colour_Depth();
  // Too few colours are only warned of: the editor runs on.
  if (Screen_Colour_Depth < 16) Check_Colour_Depth(Screen_Colour_Depth);
  Reset_Scramble_State();

  // If the main window could not load its data, no window is shown and the clean-up follows
  // directly.
  if (Main->Data_Loaded()) {
    QEventLoop Loop;
    // The window may close before the loop starts, when quit() has no effect; without this flag
    // exec() would then wait forever.
    bool Closed = false;
    Main->On_Closed = [&] {
      Closed = true;
      Loop.quit();
    };
    Main->showMaximized();
    Main->Arrange_Windows();
    Main->Centre_Splash();
    if (!Closed) Loop.exec();
    // The callback refers to Loop and Closed, which end with this block.
    Main->On_Closed = nullptr;
  }
  // The main window goes before the fonts and settings are released.
  delete Main;

  Unload_Fonts();
  Free_Game_Debug_Settings();
  Path_Settings.reset();
  return 0;
}

}  // namespace Map_Editor
