/*
 * Runs the map editor's main window: loads the shared game data, builds the menu, toolbar and
 * splash panel, and carries out the commands on the map. Menu entries and tool buttons lead to the
 * same Mnu_ methods. Commands that replace the map ask first when Modified is set, then work on
 * the global system and object lists and finally have the child windows draw themselves again.
 * Selected_System and Selected_Sector are shared with those windows, so a selection that no longer
 * fits the map is corrected before the redraw. Add_Child_Windows must run before anything can be
 * arranged or redrawn.
 */
#include "FrmMapMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "DlgGenerator.h"
#include "DlgSelectPlayer.h"
#include "FrmMapGalaxy.h"
#include "FrmMapShipList.h"
#include "FrmMapSystem.h"
#include "MapEditorPictures.h"
#include "MapEditorHooks.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "interface/GameBitmaps.h"
#include "platform/Screen.h"
#include "platform/StandardDialogs.h"
#include "turns/GameFiles.h"
#include "turns/QuadrantCreator.h"

namespace Map_Editor {

// Number of the system the child windows show, counted from 1; 0 means none. It can outlive the
// map it was chosen in, so Keep_Selection_In_Map and Place_Selected compare it with the system
// count.
uint8_t Selected_System = 0;
// Sector inside Selected_System, counted from 0; No_Sector means nothing is selected.
uint8_t Selected_Sector = No_Sector;
// The way the child windows reach this window and, through it, each other. It is null while no
// main window exists, so they test it first.
TFrm_Map_Main* Frm_Map_Main = nullptr;

namespace {

// The toolbar: hint and left edge of each button, in order.
struct TTool {
  const char* Hint;
  int32_t Left;
};
// Entry N belongs to entry N of Commands in Build_Toolbar and to Tool_Glyph(N), so the three must
// change together. Buttons are 29 pixels wide: within a group the edges are 28 apart and
// neighbours share one pixel column (4 + 29 = 33 against 32), while the step from 60 to 96 leaves
// a gap of 7 pixels between groups.
constexpr TTool Tools[TFrm_Map_Main::Tool_Count] = {
    {"Load Map", 4},
    {"Save Map", 32},
    {"Clear Map", 60},
    {"Generate Map", 96},
    {"Regenerate Map", 124},
    {"Set Specific Starting Point", 160},
    {"Set Common Starting Point", 188},
    {"Remove Starting Point", 216},
    {"Arrange Windows", 252},
    {"About", 280},
};

// These labels stand at fixed places without a layout, so their size follows the text only through
// adjustSize. Whoever changes the text or font later must call it again.
QLabel* White_Label(QWidget* Parent, const QString& Text, int X, int Y, bool Bold = false) {
  auto* Label = new QLabel(Text, Parent);
  QFont Font = Label->font();
  Font.setBold(Bold);
  Label->setFont(Font);
  Label->setStyleSheet("color: white; background: transparent;");
  Label->move(X, Y);
  Label->adjustSize();
  return Label;
}

}  // namespace

void Show_Warning(const std::string& Text, const std::string& Title) {
  Show_Standard_Message(Box_Owner(), TStandard_Box_Kind::Warning, Title, Text);
}

bool Ask_Question(const std::string& Text, const std::string& Title) {
  return Ask_Standard_Question(Box_Owner(), Title, Text);
}

// --- creation -------------------------------------------------------------------------------

TFrm_Map_Main::TFrm_Map_Main(QWidget* Owner) : QMainWindow(Owner) {
  // Set before the rest is built, so whatever is called from here on already finds the window.
  Frm_Map_Main = this;
  setObjectName("Frm_Map_Main");
  setWindowTitle("Orq Map Editor");
  Load_Failed = false;
  Reset_Game_Options();
  Path_Settings = std::make_unique<TPath_Settings>();
  Path_Settings->Load_Path_File();

  Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
  // Kinds 4 and 6 are loaded whatever becomes of the settings; the full range 1 to 25 follows only
  // when these load.
  Game_Bitmaps->Load_Bitmap(4);
  Game_Bitmaps->Load_Bitmap(6);

  Game_Settings = std::make_unique<TGame_Settings>();
  // A failure leaves the map lists, planet sizes and sector types unloaded and is only recorded in
  // Load_Failed. The window is still built in full, so its creator learns of the failure from that
  // flag alone.
  if (Load_Game_Settings()) {
    for (int32_t Kind = 1; Kind <= 25; ++Kind) Game_Bitmaps->Load_Bitmap(Kind);
    Reset_System_List();
    Reset_Space_Object_List();
    Load_Planet_Sizes();
    Load_Sector_Types();
  } else {
    Load_Failed = true;
  }

  Client = new QWidget(this);
  Client->setObjectName("Client");
  auto* Layout = new QVBoxLayout(Client);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Tool_Panel = new QWidget(Client);
  Tool_Panel->setFixedHeight(Toolbar_Height);
  Layout->addWidget(Tool_Panel);
  Mdi = new QMdiArea(Client);
  // Stretch 1 gives the window area all the height that the fixed toolbar leaves.
  Layout->addWidget(Mdi, 1);
  setCentralWidget(Client);
  Build_Menu();
  Build_Toolbar();
  Build_Splash();

  // Build_Splash creates both version labels empty, so it has to run before these texts are set.
  lbl_version->setText(Editor_Version);
  lbl_version->adjustSize();
  lbl_map_versions->setText(Map_Versions);
  lbl_map_versions->adjustSize();
  Modified = false;
  Selected_System = 0;
  Selected_Sector = No_Sector;
  resize(Screen_Width(), Screen_Height());
  Centre_Splash();
}

// The map lists are emptied while the settings and bitmaps still exist, then these are released.
TFrm_Map_Main::~TFrm_Map_Main() {
  Reset_System_List();
  Reset_Space_Object_List();
  Reset_Game_Options();
  Game_Settings.reset();
  Game_Bitmaps.reset();
  Clear_Sector_Types();
  // A main window created later has taken the pointer over; it is cleared only if it still points
  // here.
  if (Frm_Map_Main == this) Frm_Map_Main = nullptr;
}

void TFrm_Map_Main::Build_Menu() {
  // Adds one entry that calls a parameterless method of this window. The member pointer is
  // captured by value because the parameters are gone when the entry is triggered.
  const auto Item = [this](QMenu* Menu, const char* Caption, void (TFrm_Map_Main::*Command)()) {
    QAction* Action = Menu->addAction(Caption);
    connect(Action, &QAction::triggered, this, [this, Command] { (this->*Command)(); });
  };
  QMenu* File = menuBar()->addMenu("&File");
  Item(File, "&Generate Map", &TFrm_Map_Main::Mnu_File_GenerateClick);
  Item(File, "&Regenerate Map", &TFrm_Map_Main::Mnu_File_RegenerateClick);
  File->addSeparator();
  Item(File, "&Clear", &TFrm_Map_Main::Mnu_File_ClearClick);
  Item(File, "&Load", &TFrm_Map_Main::Mnu_File_LoadClick);
  Item(File, "&Save", &TFrm_Map_Main::Mnu_File_SaveClick);
  File->addSeparator();
  Item(File, "E&xit", &TFrm_Map_Main::Mnu_File_ExitClick);
  QMenu* Starting = menuBar()->addMenu("&Starting Points");
  Item(Starting, "Set &Specific Starting Point", &TFrm_Map_Main::Mnu_File_Starting_Points_SpecificClick);
  Item(Starting, "Set &Common Starting Point", &TFrm_Map_Main::Mnu_File_Starting_Points_CommonClick);
  Item(Starting, "&Remove Starting Point", &TFrm_Map_Main::Mnu_File_Starting_Points_RemoveClick);
  QMenu* Windows = menuBar()->addMenu("&Windows");
  Item(Windows, "&Arrange", &TFrm_Map_Main::Mnu_Windows_ArrangeClick);
  QMenu* Help = menuBar()->addMenu("&Help");
  Item(Help, "&About", &TFrm_Map_Main::Mnu_Help_AboutClick);
}

void TFrm_Map_Main::Build_Toolbar() {
  using TCommand = void (TFrm_Map_Main::*)();
  constexpr TCommand Commands[Tool_Count] = {
      &TFrm_Map_Main::Mnu_File_LoadClick,
      &TFrm_Map_Main::Mnu_File_SaveClick,
      &TFrm_Map_Main::Mnu_File_ClearClick,
      &TFrm_Map_Main::Mnu_File_GenerateClick,
      &TFrm_Map_Main::Mnu_File_RegenerateClick,
      &TFrm_Map_Main::Mnu_File_Starting_Points_SpecificClick,
      &TFrm_Map_Main::Mnu_File_Starting_Points_CommonClick,
      &TFrm_Map_Main::Mnu_File_Starting_Points_RemoveClick,
      &TFrm_Map_Main::Mnu_Windows_ArrangeClick,
      &TFrm_Map_Main::Mnu_Help_AboutClick,
  };
  for (int32_t N = 0; N < Tool_Count; ++N) {
    auto* Button = new QToolButton(Tool_Panel);
    Button->setGeometry(Tools[N].Left, 4, 29, 25);
    Button->setToolTip(Tools[N].Hint);
    Button->setIcon(Tool_Glyph(N));
    Button->setIconSize(QSize(16, 16));
    Button->setAutoRaise(true);
    const TCommand Command = Commands[N];
    connect(Button, &QToolButton::clicked, this, [this, Command] { (this->*Command)(); });
    Tool_Buttons[static_cast<size_t>(N)] = Button;
  }
}

// The panel is a child of the window itself and not of Client, so it floats above the toolbar and
// the window area. Image1 is created first, which puts the labels made after it on top of the
// picture.
void TFrm_Map_Main::Build_Splash() {
  pnl_splash = new QFrame(this);
  pnl_splash->setObjectName("pnl_splash");
  pnl_splash->setFrameStyle(QFrame::Box | QFrame::Plain);
  pnl_splash->setLineWidth(1);
  pnl_splash->resize(Splash_Width, Splash_Height);
  Image1 = new QLabel(pnl_splash);
  Image1->setGeometry(1, 1, 600, 400);
  Image1->setPixmap(Map_Editor::Splash_Picture());
  // A QLabel has no click signal; clicks on the picture and the address arrive through
  // eventFilter.
  Image1->installEventFilter(this);
  White_Label(pnl_splash, Editor_Title, 24, 24, true);
  White_Label(pnl_splash, "Version: ", 24, 52);
  lbl_version = White_Label(pnl_splash, "", 140, 52);
  White_Label(pnl_splash, "Map Versions: ", 24, 72);
  lbl_map_versions = White_Label(pnl_splash, "", 140, 72);
  White_Label(pnl_splash, "Made by the Korvane project.", 24, 330);
  White_Label(pnl_splash, "Maps, news and help:", 24, 350);
  Label2 = White_Label(pnl_splash, Editor_Web_Address, 24, 368);
  QFont Font = Label2->font();
  Font.setUnderline(true);
  Label2->setFont(Font);
  Label2->adjustSize();
  Label2->setCursor(Qt::PointingHandCursor);
  Label2->installEventFilter(this);
  pnl_splash->raise();

  // Hides the panel after 5 seconds. The timer would repeat, so tmr_splashTimer stops it.
  tmr_splash = new QTimer(this);
  tmr_splash->setInterval(5000);
  connect(tmr_splash, &QTimer::timeout, this, [this] { tmr_splashTimer(); });
  tmr_splash->start();
}

void TFrm_Map_Main::Centre_Splash() {
  // Centred on the screen, placed inside this window's client area.
  const QPoint Screen_Centre((Screen_Width() - Splash_Width) / 2, (Screen_Height() - Splash_Height) / 2);
  // The centre is in screen coordinates but move counts from this window's own corner, so the
  // corner is subtracted: a screen position of (660, 340) with the window at (100, 50) gives (560,
  // 290).
  pnl_splash->move(Screen_Centre - geometry().topLeft());
}

// Wraps the three views in MDI frames and remembers both view and frame. Until this has run the
// pointers are null, and arranging and redrawing do nothing.
void TFrm_Map_Main::Add_Child_Windows(TFrm_Map_Galaxy* Galaxy_Window, TFrm_Map_System* System_Window,
                                      TFrm_Map_Ship_List* Ship_List_Window) {
  System = System_Window;
  Galaxy = Galaxy_Window;
  Ship_List = Ship_List_Window;
  System_Sub = Mdi->addSubWindow(System);
  Galaxy_Sub = Mdi->addSubWindow(Galaxy);
  Ship_List_Sub = Mdi->addSubWindow(Ship_List);
  for (QMdiSubWindow* Sub : {System_Sub, Galaxy_Sub, Ship_List_Sub}) {
    // The windows live as long as the program: closing one only hides it.
    Sub->setAttribute(Qt::WA_DeleteOnClose, false);
    Sub->show();
  }
  pnl_splash->raise();
}

// --- windows ----------------------------------------------------------------------------------

int32_t TFrm_Map_Main::Client_Width() const { return Client->width(); }
int32_t TFrm_Map_Main::Client_Height() const { return Client->height(); }

void TFrm_Map_Main::Arrange_Windows() {
  // The three frames are set together, so testing one is enough.
  if (!System_Sub) return;
  // A child's frame is what its window adds around the client area.
  const auto Frame = [](QMdiSubWindow* Sub) { return Sub->size() - Sub->widget()->size(); };
  const QSize System_Frame = Frame(System_Sub);
  // Sizes the frame so that the client area, not the whole window, becomes System_Client_Size
  // square. With a frame of 8 by 30 the window is 8 wider and 30 higher than the map.
  System_Sub->setGeometry(0, 0, System_Client_Size + System_Frame.width(),
                          System_Client_Size + System_Frame.height());
  // A frame is only known once the window laid out its client.
  const QSize Laid_Out = Frame(System_Sub);
  // The first size used the frame measured before the layout. If that measure changed, the size is
  // corrected before the other two windows are placed against it.
  if (Laid_Out != System_Frame)
    System_Sub->resize(System_Client_Size + Laid_Out.width(), System_Client_Size + Laid_Out.height());
  const QRect S = System_Sub->geometry();
  // The list fills the space below the system window and the galaxy the space to its right. Client
  // also contains the toolbar, so its height is taken off along with a margin of 5.
  Ship_List_Sub->setGeometry(0, S.height(), S.width(), Client_Height() - S.height() - Toolbar_Height - 5);
  Galaxy_Sub->setGeometry(S.width(), 0, Client_Width() - S.width() - 5, Client_Height() - Toolbar_Height - 5);
}

// Redraws the two map pictures only. It is enough for starting points, which do not change the
// objects in the list.
void TFrm_Map_Main::Redraw_Map_Windows() {
  if (Galaxy) Galaxy->Redraw();
  if (System) System->Redraw();
}

void TFrm_Map_Main::Refresh_Views() {
  Redraw_Map_Windows();
  if (Ship_List) Ship_List->Refresh_List();
}

// A new map may have fewer systems than the old one: with 40 selected and 25 present the selection
// falls back to 1. On an empty map it also becomes 1, which Place_Selected still rejects because
// the count is 0. A selection of 0 stays as it is.
void TFrm_Map_Main::Keep_Selection_In_Map() {
  if (Selected_System > System_List().Count()) Selected_System = 1;
}

// Guards the starting point commands: both a system present in the map and a sector must be
// selected, or nothing may be added or removed.
bool TFrm_Map_Main::Place_Selected() const {
  return Selected_System > 0 && Selected_System <= System_List().Count() && Selected_Sector < No_Sector;
}

// Serves both loading and saving, starting in the maps folder. Callers take an empty name as
// nothing chosen and stop.
std::string TFrm_Map_Main::Choose_Map_File(bool Saving) {
  return Choose_Standard_File(this, Saving ? TStandard_Box_Kind::Save_File : TStandard_Box_Kind::Open_File,
                              Saving ? "Save Map" : "Load Map", Path_Settings->Get_Maps_Folder(), Map_Filter,
                              "map");
}

// --- commands -------------------------------------------------------------------------------

void TFrm_Map_Main::Mnu_File_LoadClick() {
  if (Modified && !Ask_Question("Are you sure you want to load a map and lose your changes?", "Load Map")) return;
  // The player agreed to lose the changes: a cancelled or failed load
  // leaves nothing to keep.
  Modified = false;
  const std::string File = Choose_Map_File(false);
  if (File.empty()) return;
  Load_Map(File);
  // Must come before the refresh, since the views read Selected_System.
  Keep_Selection_In_Map();
  Refresh_Views();
}

void TFrm_Map_Main::Mnu_File_SaveClick() {
  const std::string File = Choose_Map_File(true);
  if (File.empty()) return;
  // A failed save keeps the changes marked, so closing still asks.
  if (Save_Map(File)) Modified = false;
}

void TFrm_Map_Main::Mnu_File_ClearClick() {
  if (Modified && !Ask_Question("Are you sure you want to clear the map and lose your current one?", "Clear Map"))
    return;
  Reset_System_List();
  Reset_Space_Object_List();
  // No system is left to show, so the selection goes back to none before the views are refreshed.
  Selected_System = 0;
  Selected_Sector = No_Sector;
  Refresh_Views();
}

void TFrm_Map_Main::Mnu_File_GenerateClick() {
  if (Modified &&
      !Ask_Question("Are you sure you want to generate the map and lose your current one?", "Generate Map"))
    return;
  {
    // The block ends the dialog's life before the views are redrawn.
    TDlg_Generator Dialog(this);
    Dialog.exec();
  }
  Keep_Selection_In_Map();
  Refresh_Views();
}

void TFrm_Map_Main::Mnu_File_RegenerateClick() {
  if (Modified &&
      !Ask_Question("Are you sure you want to regenerate the map and lose your current one?", "Regenerate Map"))
    return;
  Modified = false;
  {
    // Makes this window the progress owner just for the time Create_Galaxy runs.
    TScoped_Progress_Owner Owner(this);
    Create_Galaxy();
  }
  Keep_Selection_In_Map();
  Refresh_Views();
}

// Goes through closeEvent, so leaving by the menu asks the same question as closing the window.
void TFrm_Map_Main::Mnu_File_ExitClick() { close(); }

// Asks only when there are changes; without them closing is granted at once.
bool TFrm_Map_Main::FormCloseQuery() {
  return !Modified || Ask_Question("Are you sure you want to close the Orq Map Editor and lose your map changes?",
                                   "Close Orq Map Editor");
}

void TFrm_Map_Main::closeEvent(QCloseEvent* Event) {
  // Ignoring the event keeps the window open. On_Closed is therefore called only after the close
  // has been accepted.
  if (!FormCloseQuery()) {
    Event->ignore();
    return;
  }
  Event->accept();
  if (On_Closed) On_Closed();
}

// The player is asked for first and the place checked afterwards. Without a player above 0 or a
// valid place the map and Modified stay untouched.
void TFrm_Map_Main::Mnu_File_Starting_Points_SpecificClick() {
  int32_t Player = -1;
  {
    TDlg_Select_Player Dialog(this);
    Dialog.exec();
    Player = Dialog.Get_Player();
  }
  if (Player <= 0 || !Place_Selected()) return;
  TSystem_List& Systems = System_List();
  // System, sector and player of one starting point share the same index in three lists, so an
  // entry must be added to or deleted from all three.
  Systems.Player_Start_Systems.Add(Selected_System);
  Systems.Player_Start_Sectors.Add(Selected_Sector);
  Systems.Player_Start_Players.Add(static_cast<uint8_t>(Player));
  // Starting points are saved with the map: a change to keep.
  Modified = true;
  Redraw_Map_Windows();
}

// A common point belongs to no player, so it needs just the two Open_Start lists.
void TFrm_Map_Main::Mnu_File_Starting_Points_CommonClick() {
  if (!Place_Selected()) return;
  TSystem_List& Systems = System_List();
  Systems.Open_Start_Systems.Add(Selected_System);
  Systems.Open_Start_Sectors.Add(Selected_Sector);
  Modified = true;
  Redraw_Map_Windows();
}

// Removes at most one starting point of the selected place per call, looking through the common
// ones first. With two common points and one player point there, the first two calls take the
// common ones and the third takes the player's.
void TFrm_Map_Main::Mnu_File_Starting_Points_RemoveClick() {
  if (!Place_Selected()) return;
  TSystem_List& Systems = System_List();
  const auto At_Place = [](const TWordList& System_Numbers, const TWordList& Sectors, int32_t I) {
    return System_Numbers.Get(I) == Selected_System && Sectors.Get(I) == Selected_Sector;
  };
  // The lists count from 1. Going down from the end, the entry with the highest index goes first,
  // and the loop is left right after the deletion, so no shifted index is used.
  for (int32_t I = Systems.Open_Start_Systems.Count(); I >= 1; --I) {
    if (!At_Place(Systems.Open_Start_Systems, Systems.Open_Start_Sectors, I)) continue;
    Systems.Open_Start_Systems.Delete(I);
    Systems.Open_Start_Sectors.Delete(I);
    Modified = true;
    Redraw_Map_Windows();
    return;
  }
  for (int32_t I = Systems.Player_Start_Systems.Count(); I >= 1; --I) {
    if (!At_Place(Systems.Player_Start_Systems, Systems.Player_Start_Sectors, I)) continue;
    Systems.Player_Start_Systems.Delete(I);
    Systems.Player_Start_Sectors.Delete(I);
    // The player list has to lose the same index, or later entries would pair with the wrong
    // player.
    Systems.Player_Start_Players.Delete(I);
    Modified = true;
    break;
  }
  Redraw_Map_Windows();
}

void TFrm_Map_Main::Mnu_Windows_ArrangeClick() { Arrange_Windows(); }

// Shows the splash panel again, for 10 seconds this time. It is centred anew because the window
// may have moved since the last showing.
void TFrm_Map_Main::Mnu_Help_AboutClick() {
  tmr_splash->setInterval(10000);
  tmr_splash->start();
  Centre_Splash();
  pnl_splash->show();
  pnl_splash->raise();
}

void TFrm_Map_Main::tmr_splashTimer() {
  pnl_splash->hide();
  tmr_splash->stop();
}

// A click ends the display early by the same path as the timer, which also stops the pending tick.
void TFrm_Map_Main::Image1Click() { tmr_splashTimer(); }

void TFrm_Map_Main::Label2Click() { QDesktopServices::openUrl(QUrl(Editor_Web_Address)); }

bool TFrm_Map_Main::eventFilter(QObject* Watched, QEvent* Event) {
  // Reacting to the release, and returning true, consumes the click on the two watched labels.
  // Other events go on to the base class.
  if (Event->type() == QEvent::MouseButtonRelease) {
    if (Watched == Image1) {
      Image1Click();
      return true;
    }
    if (Watched == Label2) {
      Label2Click();
      return true;
    }
  }
  return QMainWindow::eventFilter(Watched, Event);
}

}  // namespace Map_Editor
