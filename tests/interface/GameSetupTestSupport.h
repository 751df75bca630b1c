#pragma once
// The game setup screen's tests: a program folder of the test's own with
// the shipped rule data and the build's generated pictures, loaded as the
// start menu loads them, and the clicks that drive the screen's skinned
// controls. Message boxes stay headless: the tests read what they said
// from the headless log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/GameBitmaps.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"
#include "setup/DlgGameSetup.h"
#include "setup/DlgStartMenu.h"
#include "turns/RandomEvents.h"
#include "turns/WorldTestSupport.h"

namespace Setup_Test {

// The program folder `orq` runs over: the built one's data and pictures,
// and folders of its own for saved games and the settings store.
inline void Link_Program_Folder(const TTemp_Folder& Folder) {
  const std::filesystem::path Built(ORQ_ASSETS_DIR);
  for (const char* Entry : {"data", "ai", "path.txt", "pictures", "sounds", "music", "fonts", "dsgnname"})
    if (std::filesystem::exists(Built / Entry))
      std::filesystem::create_symlink(Built / Entry, std::filesystem::path(Folder.Path()) / Entry);
  Folder.Make_Folder("store");
}

// Key presses carrying the text, as a keyboard types it.
inline void Type_Keys(QLineEdit* Edit, const std::string& Text) {
  Edit->clear();
  for (char Ch : Text) {
    QKeyEvent Event(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(Ch)));
    QCoreApplication::sendEvent(Edit, &Event);
  }
}

// Every table and list a new game fills, back to empty.
using World_Test::Clear_World;

// A left (or right) press and release on a control at (X, Y).
inline void Click(QWidget* Target, int X, int Y, Qt::MouseButton Button = Qt::LeftButton) {
  Ui_Test::Mouse(Target, QEvent::MouseButtonPress, X, Y, Button);
  Ui_Test::Mouse(Target, QEvent::MouseButtonRelease, X, Y, Button);
}

// Row Row (from 1) of a skinned list.
inline void Click_Row(TOrqList* List, int32_t Row, Qt::MouseButton Button = Qt::LeftButton) {
  int32_t Y = 3;
  for (int32_t R = 0; R < Row - 1; ++R) Y += List->Grid()->RowHeights(R);
  Click(List->Grid(), 8, Y, Button);
}

inline void Click_Button(TOrqTextButtons* Buttons, int32_t Col, int32_t Row) {
  Click(Buttons, (Col - 1) * Buttons->ButtonPixelWidth + 5, (Row - 1) * Buttons->ButtonPixelHeight + 5);
}

// The left or right arrow of a value box.
inline void Click_Arrow(TOrqArrowsBox* Box, bool Left) {
  Click(Box, Left ? 5 : Box->width() - 5, Box->height() / 2);
}

// The program folder: the shipped rule data, the build's pictures, loaded
// as the start menu loads them; the screen size given.
class TSetup_Folder {
public:
  TSetup_Folder() {
    namespace fs = std::filesystem;
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Saved_Settings = std::move(Game_Settings);
    Saved_Bitmaps = std::move(Game_Bitmaps);
    const fs::path Source(ORQ_SOURCE_DIR), Built(ORQ_ASSETS_DIR);
    fs::create_directory_symlink(Source / "data", Tree.Path() + "data");
    fs::create_directory_symlink(Source / "ai", Tree.Path() + "ai");
    fs::create_symlink(Source / "path.txt", Tree.Path() + "path.txt");
    if (fs::exists(Built / "pictures")) fs::create_directory_symlink(Built / "pictures", Tree.Path() + "pictures");
    Tree.Make_Folder("maps");
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
    Reset_Interface_Hooks();
    Install_Picture_Hooks();
    Headless_Interface_Log().Clear();
    bool Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
    EXPECT_TRUE(Loaded) << "the shipped rule data did not load";
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Game_Bitmaps->Load_Bitmap(Kind);
    Headless_Interface_Log().Clear();
  }
  ~TSetup_Folder() {
    Clear_World();
    Reset_Interface_Hooks();
    Game_Bitmaps = std::move(Saved_Bitmaps);
    Game_Settings = std::move(Saved_Settings);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
  }
  TSetup_Folder(const TSetup_Folder&) = delete;
  TSetup_Folder& operator=(const TSetup_Folder&) = delete;

  TTemp_Folder Tree;

private:
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::unique_ptr<TGame_Bitmaps> Saved_Bitmaps;
};

// The screen size for a scope.
class TScreen_Size {
public:
  TScreen_Size(int32_t Width, int32_t Height) : Old_Width(Screen_Width()), Old_Height(Screen_Height()) {
    Set_Screen_Size(Width, Height);
  }
  ~TScreen_Size() { Set_Screen_Size(Old_Width, Old_Height); }

private:
  int32_t Old_Width, Old_Height;
};

// A human empire for the player list's fields.
inline std::unique_ptr<TEmpire> Human_Empire(const std::string& Name) {
  auto Empire = std::make_unique<TEmpire>();
  Empire->Set_Empire_Name(Name, "Empire");
  Empire->Set_Emperor_Name("Ashka Vel", "Emperor");
  Empire->Set_Race("Corvash");
  return Empire;
}

// Once the setup screen shows (the program's own start), Configure sets it
// up and "Begin Game" is pressed; without a human empire set up, one is
// put into the player list's fields first.
inline void Begin_When_Setup_Shows(std::function<void(TDlg_Game_Setup&)> Configure = {}) {
  Ui_Test::When_Showing<TDlg_Game_Setup>([Configure](TDlg_Game_Setup* Setup) {
    if (Configure) Configure(*Setup);
    if (Setup->Setup_Empire_Count == 0) {
      Setup->Setup_Empire_Count = 1;
      Setup->Setup_Empires[1] = Human_Empire("Corvash");
      Setup->Setup_Empires[1]->Player = 1;
      Setup->Design_Owners[1] = ++Setup->Next_Design_Owner;
    }
    Click_Button(Setup->Get_Accept_Buttons(), 1, 1);
  });
}

// The start menu, shown or hidden (the command line's), once it exists.
inline TDlg_Start_Menu* Start_Menu() {
  for (QWidget* Widget : QApplication::topLevelWidgets())
    if (auto* Menu = dynamic_cast<TDlg_Start_Menu*>(Widget)) return Menu;
  return nullptr;
}

// Once a start menu exists, Act runs on it (from the event loop).
inline void When_Start_Menu_Exists(std::function<void(TDlg_Start_Menu&)> Act) {
  Ui_Test::When_Found("When_Start_Menu_Exists", [] { return Start_Menu(); },
                      [Act](TDlg_Start_Menu* Menu) { Act(*Menu); });
}

// Once the start menu exists, a click skips its logos (the loading runs at
// once) and, unless 0, the menu button Id is pressed.
inline void Choose_In_Start_Menu(int32_t Id) {
  When_Start_Menu_Exists([Id](TDlg_Start_Menu& Menu) {
    Menu.FormMouseDown();
    if (Id != 0) Menu.Button_Click(Id);
  });
}

}  // namespace Setup_Test
