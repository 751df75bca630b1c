#pragma once
// The map editor's tests: a program folder of the test's own (the shipped
// rule data, the build's pictures, an empty maps folder), the editor's main
// window made over it as the program makes it, scripted answers to its
// standard boxes, and a digest of the map that two programs must agree on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DlgGenerator.h"
#include "DlgSelectPlayer.h"
#include "FrmMapGalaxy.h"
#include "FrmMapMain.h"
#include "FrmMapShipList.h"
#include "FrmMapSystem.h"
#include "MapEditorHooks.h"
#include "OrqMapProgram.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/GameBitmaps.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/StandardDialogs.h"
#include "platform/TempFolder.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "source_music/DSMixer.h"

namespace Map_Editor_Test {

namespace fs = std::filesystem;
using namespace Map_Editor;

// The program folder: the shipped rule data and the build's pictures and
// fonts, and an empty maps folder.
inline void Link_Program_Folder(const TTemp_Folder& Folder, bool With_Data = true) {
  const fs::path Source(ORQ_SOURCE_DIR), Built(ORQ_ASSETS_DIR);
  if (With_Data) fs::create_directory_symlink(Source / "data", Folder.Path() + "data");
  fs::create_directory_symlink(Source / "ai", Folder.Path() + "ai");
  fs::create_symlink(Source / "path.txt", Folder.Path() + "path.txt");
  for (const char* Entry : {"pictures", "fonts", "sounds", "music", "dsgnname"})
    if (fs::exists(Built / Entry)) fs::create_symlink(Built / Entry, fs::path(Folder.Path()) / Entry);
  Folder.Make_Folder("maps");
}

// Answers the standard boxes from a script: each box takes the next answer
// (none left: No, and a cancelled file choice). Every box is kept.
class TScripted_Boxes {
public:
  TScripted_Boxes() {
    Set_Standard_Answerer([this](QWidget*, const TStandard_Box& Box) {
      Seen.push_back(Box);
      if (Answers.empty()) return TStandard_Answer{};
      TStandard_Answer Answer = Answers.front();
      Answers.pop_front();
      return Answer;
    });
  }
  ~TScripted_Boxes() { Set_Standard_Answerer(nullptr); }
  TScripted_Boxes(const TScripted_Boxes&) = delete;
  TScripted_Boxes& operator=(const TScripted_Boxes&) = delete;

  void Yes() { Answers.push_back({true, ""}); }
  void No() { Answers.push_back({false, ""}); }
  void File(const std::string& Path) { Answers.push_back({false, Path}); }

  std::vector<TStandard_Box> Seen;
  std::deque<TStandard_Answer> Answers;
};

// The editor's state as the program leaves it, and the world emptied again
// at the end.
class TEditor_World {
public:
  explicit TEditor_World(bool With_Data = true) {
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Saved_Settings = std::move(Game_Settings);
    Saved_Bitmaps = std::move(Game_Bitmaps);
    Link_Program_Folder(Tree, With_Data);
    Program_Folder = Tree.Path();
    Reset_Interface_Hooks();
    Install_Map_Editor_Hooks();
  }
  ~TEditor_World() {
    Close();
    Setup_Test::Clear_World();
    Reset_Interface_Hooks();
    Game_Bitmaps = std::move(Saved_Bitmaps);
    Game_Settings = std::move(Saved_Settings);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
  }
  TEditor_World(const TEditor_World&) = delete;
  TEditor_World& operator=(const TEditor_World&) = delete;

  // The main window and its three children, shown and arranged.
  TFrm_Map_Main& Open() {
    Main = std::make_unique<TFrm_Map_Main>();
    Main->Add_Child_Windows(new TFrm_Map_Galaxy(), new TFrm_Map_System(), new TFrm_Map_Ship_List());
    Main->show();
    Main->Arrange_Windows();
    return *Main;
  }
  void Close() { Main.reset(); }

  std::string Map_Path(const std::string& Name) const { return Tree.Path() + "maps/" + Name; }

  TTemp_Folder Tree;
  std::unique_ptr<TFrm_Map_Main> Main;

private:
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::unique_ptr<TGame_Bitmaps> Saved_Bitmaps;
};

// Runs Act on the generator dialog once it shows.
template <typename F>
void When_Generator_Shows(F Act) {
  Ui_Test::When_Showing<TDlg_Generator>([Act](TDlg_Generator* Dialog) { Act(*Dialog); });
}

// A left click in the middle of a control.
inline void Click(QWidget* Control) {
  Setup_Test::Click(Control, Control->width() / 2, Control->height() / 2);
}

// Generate from the menu: the dialog gets the quadrant size (1..3) and OK.
inline void Generate(TFrm_Map_Main& Main, int32_t Size) {
  When_Generator_Shows([Size](TDlg_Generator& Dialog) {
    Dialog.cmb_size->setCurrentIndex(Size - 1);
    Click(Dialog.btn_ok);
  });
  Main.Mnu_File_GenerateClick();
}

// Runs the program over the folder; Look sees the main window once it
// shows, and the window is closed after it. False when it never showed.
inline bool Run_And_Look(const std::string& Folder, const std::function<void(TFrm_Map_Main&)>& Look, int32_t& Exit_Code) {
  bool Looked = false;
  QTimer Watch;
  QElapsedTimer Waited;
  Waited.start();
  QObject::connect(&Watch, &QTimer::timeout, [&] {
    if (Looked || !Frm_Map_Main || !Frm_Map_Main->isVisible()) {
      if (!Looked && Waited.elapsed() > 60000 && Frm_Map_Main) Frm_Map_Main->close();
      return;
    }
    Looked = true;
    Look(*Frm_Map_Main);
    Frm_Map_Main->close();
  });
  Watch.start(10);
  // The program names the application and gives it its icon: both back for
  // the tests after it.
  const QString Name = QApplication::applicationName();
  const QIcon Icon = QApplication::windowIcon();
  Exit_Code = Map_Editor_Main(Folder);
  QApplication::setApplicationName(Name);
  QApplication::setWindowIcon(Icon);
  return Looked;
}

inline std::string Read_File(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Out;
  Out << In.rdbuf();
  return Out.str();
}

// Runs the disabled test Suite.DISABLED_Test of this program in a fresh
// process, the folder handed over in the environment variable; gives its
// exit code (-1 when it crashed) and what it printed.
inline int Run_Child(const std::string& Suite, const std::string& Test, const char* Variable,
                     const std::string& Folder, std::string& Output) {
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  // The child runs its one test whole, not a shard of it.
  Environment.remove("GTEST_TOTAL_SHARDS");
  Environment.remove("GTEST_SHARD_INDEX");
  Environment.remove("GTEST_OUTPUT");
  Environment.insert(Variable, QString::fromStdString(Folder));
  Environment.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess Child;
  Child.setProcessEnvironment(Environment);
  Child.setProcessChannelMode(QProcess::MergedChannels);
  Child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests",
               QString::fromStdString("--gtest_filter=" + Suite + ".DISABLED_" + Test)});
  if (!Child.waitForFinished(600000)) Child.kill();
  Output = Child.readAll().toStdString();
  return Child.exitStatus() == QProcess::NormalExit ? Child.exitCode() : -1;
}

// The folder a parent handed over; empty outside a child run.
inline std::string Child_Folder(const char* Variable) {
  const char* Folder = std::getenv(Variable);
  return Folder ? Folder : "";
}

// A game child process over the folder: silent, "orq" as its program, its
// settings stored in the folder.
inline void Quiet_Game_Process(const std::string& Folder) {
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  std::filesystem::create_directories(Folder + "store");
  Set_Settings_Store_Folder(Folder + "store");
}

inline int32_t Object_Count() {
  int32_t Count = 0;
  for (TSpace_Object* Object : Space_Object_List().Objects()) Count += Object != nullptr;
  return Count;
}

// Everything a map carries that a game plays: systems, their places,
// their objects (links included) and the starting points.
inline std::string Map_Digest() {
  std::ostringstream Out;
  const TSystem_List& Systems = System_List();
  Out << "systems " << Systems.Count() << "\n";
  for (int32_t N = 1; N <= Systems.Count(); ++N) {
    const TSystem* S = Systems.Get_System(N);
    Out << N << " " << S->Name << " " << int(S->Column) << "," << int(S->Row) << " type " << int(S->Physical_Type)
        << " start " << S->Empires_Can_Start_In << " " << S->Background_Bitmap << "\n";
  }
  int32_t Objects = 0;
  for (TSpace_Object* Object : Space_Object_List().Objects()) {
    ++Objects;
    Out << "object " << Object->Id << " kind " << int(Object->Get_Object_Type()) << " at " << int(Object->System)
        << ":" << int(Object->Sector) << " " << Object->Get_Name() << " sector type "
        << Object->Get_Sector_Type_Index();
    if (Object->Get_Object_Type() == Object_Type_Warp_Point)
      Out << " to " << int(Object->Get_Destination_System()) << ":" << int(Object->Get_Destination_Sector());
    Out << "\n";
  }
  Out << "objects " << Objects << "\n";
  for (int32_t I = 1; I <= Systems.Player_Start_Systems.Count(); ++I)
    Out << "specific " << Systems.Player_Start_Systems.Get(I) << ":" << Systems.Player_Start_Sectors.Get(I)
        << " player " << int(Systems.Player_Start_Players.Get(I)) << "\n";
  for (int32_t I = 1; I <= Systems.Open_Start_Systems.Count(); ++I)
    Out << "common " << Systems.Open_Start_Systems.Get(I) << ":" << Systems.Open_Start_Sectors.Get(I) << "\n";
  return Out.str();
}

}  // namespace Map_Editor_Test
