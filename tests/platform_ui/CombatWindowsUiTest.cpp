// The combat windows' commands offscreen: the special menu and the combat
// options, the tactical window's turn cycle, keys and board clicks (a combat
// fought by hand), the commands' edge cases and the owner rule, and the
// strategic window's counts and closing rule. Screenshots go to the build
// folder (screenshots/).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatPlacement.h"
#include "combat/SectorCombat.h"
#include "dialogs/DlgUnitsTransfer.h"
#include "empires/EmpireLog.h"
#include "foundation/Formations.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "interface/CombatStrategic.h"
#include "interface/CombatTactical.h"
#include "interface/CombatTacticalDialogs.h"
#include "interface/CombatWindows.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/TacticalCommands.h"
#include "platform_ui/CombatWindowFixture.h"

namespace {

using namespace combat_window_test;

// Clicks the text button with the id (rows of a one-column panel).
void Click_Row(TOrqTextButtons& Buttons, int32_t Row) {
  const int32_t Y = (Row - 1) * Buttons.ButtonPixelHeight + Buttons.ButtonPixelHeight / 2;
  Ui_Test::Press(&Buttons, 10, Y);
  Ui_Test::Release(&Buttons, 10, Y);
}

void Click_Cell(TOrqTextButtons& Buttons, int32_t Column, int32_t Row) {
  const int32_t X = (Column - 1) * Buttons.ButtonPixelWidth + Buttons.ButtonPixelWidth / 2;
  const int32_t Y = (Row - 1) * Buttons.ButtonPixelHeight + Buttons.ButtonPixelHeight / 2;
  Ui_Test::Press(&Buttons, X, Y);
  Ui_Test::Release(&Buttons, X, Y);
}

class Combat_Commands : public Tactical_Combat_Window {
protected:
  void SetUp() override {
    Tactical_Combat_Window::SetUp();
    Headless_Interface_Log().Clear();
    // Empire 1 is the player; 2 and 3 are computer players.
    Empires()[1]->Computer_Controlled = false;
    Empires()[2]->Computer_Controlled = true;
    Empires()[3]->Computer_Controlled = true;
    for (uint8_t E = 1; E <= 3; ++E) List.Set_Computer_Control(E, Empires()[E]->Computer_Controlled);
  }
  // The window point of a square's middle.
  TPoint Square_Point(int32_t Column, int32_t Row) const {
    const TRect R = Window->Cell_Screen_Rect(Column, Row);
    return TPoint{R.Left + 18, R.Top + 18};
  }
  void Click_Square(int32_t Column, int32_t Row) {
    const TPoint P = Square_Point(Column, Row);
    Ui_Test::Press(Window.get(), P.X, P.Y);
  }
  void Key(int Key_Code, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QKeyEvent Event(QEvent::KeyPress, Key_Code, Modifiers);
    QCoreApplication::sendEvent(Window.get(), &Event);
  }
  // "Begin" (or "End Turn") through its button.
  void End_Turn() { Click_Cell(Window->Get_Command_Buttons(), 2, 2); }
  bool Said(const std::string& Title, const std::string& Text) const {
    for (const TRecorded_Message& M : Headless_Interface_Log().Messages)
      if (M.Title == Title && M.Text == Text) return true;
    return false;
  }
};

// --- the special menu and the options ----------------------------------------------------------

TEST_F(Combat_Commands, EachMenuChoiceReachesItsCommandAndCancelNone) {
  {
    TDlg_Combat_Special_Menu Menu(nullptr);
    EXPECT_EQ(Menu.Client_Width(), 326);
    EXPECT_EQ(Menu.Get_Buttons().y(), 350 - 340);
    for (int32_t Id = 1; Id <= 11; ++Id) EXPECT_EQ(Menu.Get_Buttons().Get_Button_Id(1, Id), Id);
    Menu.Button_Click(11);
    EXPECT_EQ(Menu.Get_Choice(), 11);
    const bool Queries[] = {Menu.Launch_Units_Chosen(),   Menu.Launch_Fighters_Chosen(), Menu.Drop_Troops_Chosen(),
                            Menu.Ram_Chosen(),            Menu.Capture_Chosen(),         Menu.Resolve_Chosen(),
                            Menu.Group_Leader_Chosen(),   Menu.Group_Member_Chosen(),    Menu.Clear_Group_Chosen(),
                            Menu.Clear_All_Groups_Chosen()};
    for (bool Q : Queries) EXPECT_FALSE(Q);
  }
  Skirmish();
  TDlg_Tactical_Combat& W = Open();
  End_Turn();  // Begin: empire 1's part
  ASSERT_EQ(W.Current_Empire, 1);
  W.Select_Piece(Lancer_1, true, false, false, nullptr);
  Piece(Lancer_1).Formation_Leader_Number = 4;
  // What each choice reached.
  std::vector<std::string> Reached;
  Ui_Test::When_Showing<TDlg_Units_Transfer>([&](TDlg_Units_Transfer* Dialog) {
    Reached.push_back("units transfer");
    Dialog->close();
  });
  // The group picker (choices 7 and 8) is answered with "Cancel".
  Ui_Test::TPick_Answerer<> Groups(std::vector<int32_t>(2, 0));
  struct TCase {
    int32_t Choice;
    std::string Expected;
  };
  for (const TCase& C : {TCase{1, "units transfer"}, TCase{2, "fighters list"}, TCase{3, "drop troops"},
                         TCase{4, "ram"}, TCase{5, "capture"}, TCase{6, "resolve"}, TCase{7, "group picker"},
                         TCase{8, "group picker"}, TCase{9, "group left"}, TCase{10, "groups cleared"},
                         TCase{11, ""}}) {
    Reached.clear();
    const size_t Groups_Before = Groups.Modes.size();
    Headless_Interface_Log().Clear();
    W.Pending_Command = 0;
    Piece(Lancer_1).Formation_Leader_Number = 4;
    if (C.Choice == 2)
      Ui_Test::When_Showing<TDlg_Select_List>([&](TDlg_Select_List* Box) {
        Reached.push_back("fighters list");
        Box->close();
      });
    // The menu opens from "Orders" and the choice is clicked in it.
    Ui_Test::When_Showing<TDlg_Combat_Special_Menu>(
        [&](TDlg_Combat_Special_Menu* Menu) { Click_Row(Menu->Get_Buttons(), C.Choice); });
    Click_Cell(W.Get_Command_Buttons(), 2, 1);
    if (Said("Drop Troops", "There is no planet nearby to drop troops on.")) Reached.push_back("drop troops");
    if (Groups.Modes.size() > Groups_Before && Groups.Modes.back() == 23) Reached.push_back("group picker");
    if (W.Pending_Command == 1) Reached.push_back("ram");
    if (W.Pending_Command == 2) Reached.push_back("capture");
    for (const TRecorded_Message& Q : Headless_Interface_Log().Questions)
      if (Q.Title == "Resolve Combat") Reached.push_back("resolve");
    if (C.Choice >= 9 && Piece(Lancer_1).Formation_Leader_Number == 0)
      Reached.push_back(C.Choice == 9 ? "group left" : "groups cleared");
    EXPECT_EQ(Reached, C.Expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{C.Expected})
        << C.Choice;
  }
}

TEST_F(Combat_Commands, OptionsAreSavedHoweverTheDialogClosesAndStopOnlyInSimulations) {
  Machine_Options.Play_Sounds = true;
  Machine_Options.Combat_Tactical_Show_Grid_Lines = false;
  {
    TDlg_Combat_Options Options(nullptr, false);
    EXPECT_EQ(Options.Get_Buttons().Get_Button_Caption(1, 1), "");  // no "Stop Combat"
    TOrqBoolList& L = Options.Get_Options_List();
    ASSERT_EQ(L.Get_Count(), 12);
    EXPECT_EQ(L.Get_Caption(12), "Show Grid");
    L.Set_Checked(4, false);
    L.Set_Checked(12, true);
    Options.show();
    Ui_Test::Key(&Options, Qt::Key_Escape);  // closed without a button
  }
  EXPECT_FALSE(Machine_Options.Play_Sounds);
  EXPECT_TRUE(Machine_Options.Combat_Tactical_Show_Grid_Lines);
  // "Music On" is ticked only when the game allows music too.
  Machine_Options.Play_CD_Music = true;
  Game_Settings->Allow_CD_Music = false;
  {
    TDlg_Combat_Options Options(nullptr, true);
    EXPECT_FALSE(Options.Get_Options_List().Get_Checked(5));
    EXPECT_EQ(Options.Get_Buttons().Get_Button_Caption(1, 1), "Stop Combat");
    EXPECT_FALSE(Options.Stop_Requested());
    Click_Row(Options.Get_Buttons(), 1);
    EXPECT_TRUE(Options.Stop_Requested());
  }
  Game_Settings->Allow_CD_Music = true;
  EXPECT_FALSE(Machine_Options.Play_CD_Music);
  // In a simulated combat "Stop Combat" closes the tactical window unfinished.
  Skirmish();
  List.Simulation = true;
  TDlg_Tactical_Combat& W = Open();
  Ui_Test::When_Showing<TDlg_Combat_Options>(
      [](TDlg_Combat_Options* Options) { Click_Row(Options->Get_Buttons(), 1); });
  Click_Cell(W.Get_Command_Buttons(), 1, 1);
  EXPECT_TRUE(W.Stop_Requested);
  EXPECT_FALSE(W.isVisible());
}

// --- the turn cycle and the commands -----------------------------------------------------------

TEST_F(Combat_Commands, AHandFoughtCombatReachesTheObjects) {
  Skirmish();
  Game_Settings->Number_Of_Space_Combat_Turns = 6;
  TDlg_Tactical_Combat& W = Open();
  // Before "Begin": a click only selects, "Orders" is disabled.
  EXPECT_TRUE(W.Get_Command_Buttons().Get_Button_Disabled(2, 1));
  Click_Square(8, 3);
  EXPECT_EQ(W.Selected_Piece, Lancer_2);
  End_Turn();
  EXPECT_EQ(W.Get_Command_Buttons().Get_Button_Caption(2, 2), "End Turn");
  EXPECT_FALSE(W.Get_Command_Buttons().Get_Button_Disabled(2, 1));
  ASSERT_EQ(W.Current_Empire, 1);
  EXPECT_EQ(W.Selected_Piece, Lancer_1) << "the player's next piece with movement";
  // Move one square right: the Lancer is ordered there.
  const int32_t Movement = Piece(Lancer_1).Movement_Left;
  Ui_Test::Move(&W, Square_Point(4, 3).X, Square_Point(4, 3).Y);
  EXPECT_EQ(W.Cursor_Id, 991);
  Click_Square(4, 3);
  EXPECT_EQ(Piece(Lancer_1).X, 4);
  EXPECT_EQ(Piece(Lancer_1).Movement_Left, Movement - 1);
  // Fire both ready beams at the Lancer of empire 2.
  Ui_Test::Move(&W, Square_Point(8, 3).X, Square_Point(8, 3).Y);
  EXPECT_EQ(W.Cursor_Id, Combat_Cursor_Attack);
  const int32_t Before = Piece(Lancer_2).Shields + Piece(Lancer_2).Structure;
  Key(Qt::Key_A, Qt::ShiftModifier);
  Click_Square(8, 3);
  EXPECT_GT(Piece(Lancer_1).Get_Reload_Left(1), 0) << "the beam fired";
  EXPECT_LE(Piece(Lancer_2).Shields + Piece(Lancer_2).Structure, Before);
  // A group: Alt+3 makes the Lancer lead group 3 (the formation picker
  // chooses formation 1), Ctrl+3 is refused for a leader.
  Free_Formations();
  auto Formation = std::make_unique<TFormation>();
  Formation->Get_Leader_Position() = {5, 5, ""};
  Formations.Put_Last(1, std::move(Formation));
  Ui_Test::TPick_Answerer<> Pickers({1});
  Key(Qt::Key_3, Qt::AltModifier);
  EXPECT_EQ(Piece(Lancer_1).Formation_Leader_Number, 3);
  EXPECT_EQ(Piece(Lancer_1).Formation_Id, 1);
  Key(Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(Piece(Lancer_1).Formation_Number, 0);
  // "Auto": the computer plays the player's pieces, yet every "End Turn"
  // stops at the player's part.
  Click_Cell(W.Get_Command_Buttons(), 1, 2);
  EXPECT_TRUE(List.All_Computer_Controlled());
  int32_t Clicks = 0;
  while (W.isVisible() && Clicks < 20) {
    End_Turn();
    ++Clicks;
    if (W.isVisible()) {
      EXPECT_EQ(W.Current_Empire, 1) << "click " << Clicks;
    }
  }
  EXPECT_FALSE(W.isVisible()) << "the window closed at the end";
  EXPECT_TRUE(Said("Combat Complete", "Combat has ended"));
  EXPECT_TRUE(Combat_Is_Over(List));
  // Finish_Combat wrote the results back: the report knows every side.
  EXPECT_TRUE(List.Report->Get_Took_Part(1));
  Free_Formations();
}

TEST_F(Combat_Commands, CyclingWalksBackwardFromTheEndAndFindsAPlanetOnTheThirdPass) {
  Skirmish();
  const uint16_t Second = Ship_Piece(Game->Designs[1].Archer, 1, 3, 6);
  TDlg_Tactical_Combat& W = Open();
  End_Turn();
  ASSERT_EQ(W.Current_Empire, 1);
  W.Select_Piece(0, true, false, false, nullptr);
  Key(Qt::Key_Space);
  EXPECT_EQ(W.Selected_Piece, Second) << "the last of the player's pieces in the list";
  Key(Qt::Key_Space);
  EXPECT_EQ(W.Selected_Piece, Lancer_1);
  // A player with only a planet left that moves nothing: found on pass 2.
  W.Current_Empire = 2;
  Piece(Lancer_2).Movement_Left = 0;
  W.Cycle_Piece(TDlg_Tactical_Combat::TCycle_Mode::Movement, true);
  EXPECT_EQ(W.Selected_Piece, Planet);
  // Weapons mode never accepts a piece without ready weapons.
  W.Select_Piece(0, true, false, false, nullptr);
  W.Cycle_Piece(TDlg_Tactical_Combat::TCycle_Mode::Weapons, true);
  EXPECT_EQ(W.Selected_Piece, Lancer_2);
  // The wheel pages the weapon grid, and only a grid with cells.
  W.Mouse_Wheel(-120);
  W.Mouse_Wheel(-120);
  W.Mouse_Wheel(120);
  EXPECT_EQ(W.Get_Weapon_Grid().Pages, 1);
  W.Select_Piece(0, true, false, false, nullptr);
  W.Mouse_Wheel(-120);
  EXPECT_EQ(W.Get_Weapon_Grid().Pages, 1);
}

TEST_F(Combat_Commands, AnOwnDroneGroupIsAnAllyAndClosingWaitsForTheEnd) {
  Skirmish();
  TCombat_Piece Drones(&List);
  Drones.Init(Piece_Drones, 1, nullptr, Combat_System, Combat_Sector, false);
  Drones.Set_Position(5, 5);
  const uint16_t Drone_Id = List.Add_Launched_Piece(Drones);
  TDlg_Tactical_Combat& W = Open();
  End_Turn();
  W.Select_Piece(Lancer_1, true, false, false, nullptr);
  Click_Square(5, 5);
  EXPECT_TRUE(Said("Cannot Fire Weapons", "You cannot fire on your allies."));
  EXPECT_EQ(W.Selected_Piece, Lancer_1);
  EXPECT_NE(List.Find_Piece(Drone_Id), nullptr);
  W.close();
  EXPECT_TRUE(W.isVisible()) << "closing is refused while the combat runs";
}

TEST_F(Combat_Commands, ResolveCombatRunsToTheEndInOneCall) {
  Skirmish();
  Game_Settings->Number_Of_Space_Combat_Turns = 5;
  TDlg_Tactical_Combat& W = Open();
  End_Turn();
  TScoped_Interface_Hooks Yes;
  Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  int32_t Depth = 0, Deepest = 0;
  Interface_Hooks().Show_Ok_Message = [&](const std::string& Title, const std::string&) {
    if (Title == "Combat Complete") ++Depth;
    Deepest = std::max(Deepest, Depth);
  };
  W.Resolve_Combat();
  EXPECT_TRUE(Combat_Is_Over(List));
  EXPECT_EQ(Deepest, 1) << "the combat ended once";
  EXPECT_FALSE(W.isVisible());
  for (int32_t R = 1; R <= 2; ++R)
    for (int32_t C = 1; C <= 2; ++C) EXPECT_TRUE(W.Get_Command_Buttons().Get_Button_Disabled(C, R));
}

TEST_F(Combat_Commands, AForeignPieceSelectedBeforeBeginFiresRamsAndLaunchesNothing) {
  Skirmish();
  const uint16_t Carrier = TCombat_Fixture_Game::Add_Piece(List, Game->Carrier(2, 10, 0), 9, 3);
  TDlg_Tactical_Combat& W = Open();
  Click_Square(9, 3);  // before "Begin": any piece can be selected
  ASSERT_EQ(W.Selected_Piece, Carrier);
  const size_t Pieces = List.Pieces.size();
  Key(Qt::Key_R);
  Click_Square(3, 3);  // the pending ram at the Lancer of empire 1
  Key(Qt::Key_L);
  Ui_Test::When_Showing<TDlg_Select_List>([](TDlg_Select_List* Box) {
    Box->List_Mouse_Down(TMouse_Button::Left, 20, 2);
  });
  W.Launch_Fighter_Groups();
  W.Fire_At(Lancer_1);
  EXPECT_EQ(List.Pieces.size(), Pieces) << "nothing launched";
  EXPECT_EQ(Piece(Lancer_1).Structure, Piece(Lancer_1).Max_Structure) << "nothing rammed or fired";
  // After "Begin" it is empire 1's part: empire 2's carrier still does
  // nothing, though it can still be selected and looked at.
  End_Turn();
  W.Select_Piece(Carrier, true, false, false, nullptr);
  W.Fire_At(Archer);
  W.Ram_Target(Lancer_1);
  W.Launch_Units();
  EXPECT_EQ(List.Pieces.size(), Pieces);
  EXPECT_EQ(Piece(Carrier).Get_Reload_Left(1), 0);
  EXPECT_EQ(Piece(Lancer_1).Structure, Piece(Lancer_1).Max_Structure);
}

TEST_F(Combat_Commands, FightersLaunchInGroupsOfTheChosenSize) {
  Skirmish();
  const uint16_t Carrier = TCombat_Fixture_Game::Add_Piece(List, Game->Carrier(1, 10, 0), 3, 8);
  TDlg_Tactical_Combat& W = Open();
  End_Turn();
  W.Select_Piece(Carrier, true, false, false, nullptr);
  const size_t Pieces = List.Pieces.size();
  // "5" is the first row of the list.
  Ui_Test::When_Showing<TDlg_Select_List>([](TDlg_Select_List* Box) {
    Box->List_Mouse_Down(TMouse_Button::Left, 20, 2);
  });
  W.Launch_Fighter_Groups();
  EXPECT_EQ(List.Pieces.size(), Pieces + 1) << "five fighters a turn: one group of 5";
  EXPECT_EQ(List.Pieces.back()->Kind, Piece_Fighters);
  EXPECT_EQ(List.Pieces.back()->Owner, 1);
  EXPECT_EQ(W.Cell_Grid[List.Pieces.back()->X][List.Pieces.back()->Y], List.Pieces.back()->Piece_Id);
}

TEST_F(Combat_Commands, ScreenshotsOfAPlayersPartInBothLayoutsAndTheSpecialMenu) {
  Skirmish();
  for (const int32_t Width : {1024, 800}) {
    Set_Screen_Size(Width, Width == 1024 ? 768 : 600);
    TDlg_Tactical_Combat& W = Open();
    End_Turn();
    ASSERT_EQ(W.Current_Empire, 1);
    W.update();
    QApplication::processEvents();
    Shot("combat_tactical_player_" + std::to_string(Width) + ".png");
    if (Width == 1024) {
      bool Shown = false;
      Ui_Test::When_Showing<TDlg_Combat_Special_Menu>([&](TDlg_Combat_Special_Menu* Menu) {
        QApplication::processEvents();
        Shown = Menu->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("combat_special_menu.png")));
        Click_Row(Menu->Get_Buttons(), 11);
      });
      Click_Cell(W.Get_Command_Buttons(), 2, 1);
      EXPECT_TRUE(Shown);
    }
    Window.reset();
  }
}

// --- the strategic window ----------------------------------------------------------------------

TEST_F(Combat_Commands, TheStrategicWindowCountsFivePlanetsAndLaunchedFighters) {
  Skirmish();
  for (int32_t N = 0; N < 6; ++N)
    TCombat_Fixture_Game::Add_Piece(List, TCombat_Fixture_Game::Colony(3, 100, "World " + std::to_string(N)),
                                    20 + 5 * N, 30);
  TDlg_Strategic_Combat W(nullptr);
  EXPECT_EQ(W.Planet_Names[3].size(), 5u);
  EXPECT_EQ(W.Planet_Names[3][4], "World 4");
  EXPECT_EQ(W.Planet_Names[2].size(), 1u);
  // Rows: per empire its header, its sizes, its planets.
  int32_t Rows_Of_3 = 0;
  for (int32_t I = 1; I <= W.Row_Empire.Count(); ++I) Rows_Of_3 += W.Row_Empire.Get(I) == 3;
  EXPECT_EQ(Rows_Of_3, 1 + 1 + 5);
  EXPECT_EQ(W.Initial(1, Frigate_Hull), 1);
  // Fighters launched later count from then on: never more lost than launched.
  List.Remove_Piece(Lancer_1);
  W.Count_Forces(false);
  EXPECT_EQ(W.Lost(1, Frigate_Hull), 1);
  Ship_Piece(Game->Designs[1].Lancer, 1, 40, 40);
  Ship_Piece(Game->Designs[1].Lancer, 1, 41, 40);
  W.Count_Forces(false);
  EXPECT_EQ(W.Initial(1, Frigate_Hull), 2);
  EXPECT_EQ(W.Lost(1, Frigate_Hull), 0);
}

TEST_F(Combat_Commands, TheStrategicWindowOffersTacticalUnlessForbiddenAndClosesOnlyAtTheEnd) {
  Skirmish();
  Game_Settings->Number_Of_Space_Combat_Turns = 4;
  for (const bool Forbidden : {false, true}) {
    Game_Options().No_Tactical_Combat = Forbidden;
    TDlg_Strategic_Combat W(nullptr);
    W.Offer_Combat_Type();
    EXPECT_EQ(W.Get_Title(), Forbidden ? "Strategic Combat" : "Select Combat Type");
    EXPECT_EQ(W.Get_Buttons().Get_Button_Caption(1, 14), Forbidden ? "Close" : "Tactical");
  }
  Game_Options().No_Tactical_Combat = false;
  {
    TDlg_Strategic_Combat W(nullptr);
    W.Offer_Combat_Type();
    W.show();
    W.close();
    EXPECT_TRUE(W.isVisible()) << "not before the combat is over";
    W.Click(4);
    EXPECT_TRUE(W.Tactical_Chosen());
    EXPECT_FALSE(W.isVisible());
    EXPECT_FALSE(Combat_Is_Over(List)) << "nothing was fought";
  }
  TDlg_Strategic_Combat W(nullptr);
  W.Offer_Combat_Type();
  W.show();
  W.Click(3);  // "Strategic" fights every turn in the window
  EXPECT_TRUE(Combat_Is_Over(List));
  EXPECT_FALSE(W.Get_Button_Disabled(14));
  EXPECT_EQ(W.Get_Buttons().Get_Button_Caption(1, 14), "Close");
  // The rows as the screen shows them, with no paint asked for.
  TSpecialDrawGrid& Rows = *W.Get_Forces_List().Grid();
  EXPECT_EQ(Ui_Test::On_Screen(Rows), Ui_Test::Drawn_Afresh(Rows));
  EXPECT_TRUE(W.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("combat_strategic_end.png"))));
  W.close();
  EXPECT_FALSE(W.isVisible());
}

// A sector combat with the combat windows, "Strategic" chosen: a lone
// Lancer of empire 1 against four of empire 2 dies, and after every combat
// turn the rows on the screen are the rows the list draws.
TEST_F(Tactical_Combat_Window, TheStrategicWindowShowsEachTurnsLossesOnTheScreen) {
  Set_Current_Combat_List(nullptr);
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Simultaneous_Movement = false;
  Game_Options().No_Tactical_Combat = false;
  Game_Settings->Create_Combat_Replay = false;
  Random_State = 4711;
  const TSpace_Object_Handle Doomed =
      Space_Object_List().Get_Handle(TCombat_Fixture_Game::Build(Game->Designs[1].Lancer, 1).Id);
  for (int32_t N = 0; N < 4; ++N) TCombat_Fixture_Game::Build(Game->Designs[2].Lancer, 2);
  Install_Combat_Window_Hooks();
  Interface_Hooks().Announce_Space_Combat = [] {};
  int32_t Turns_Seen = 0, Turns_Matching = 0, Lost_Shown = -1;
  bool Shown = false;
  Ui_Test::When_Showing<TDlg_Strategic_Combat>([&](TDlg_Strategic_Combat* W) {
    Shown = true;
    TSpecialDrawGrid& Rows = *W->Get_Forces_List().Grid();
    // The window lets the events run after each combat turn: the screen
    // is looked at then, once per turn.
    QTimer Watch;
    int32_t Last_Turn = -1;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
      const TCombat_List* Fought = Current_Combat_List();
      if (!W->Running || !Fought || Fought->Combat_Turn == Last_Turn) return;
      Last_Turn = Fought->Combat_Turn;
      ++Turns_Seen;
      if (Ui_Test::On_Screen(Rows) == Ui_Test::Drawn_Afresh(Rows)) ++Turns_Matching;
    });
    Watch.start(0);
    W->Click(3);  // "Strategic"
    Watch.stop();
    Lost_Shown = W->Lost(1, Frigate_Hull);
    EXPECT_EQ(Ui_Test::On_Screen(Rows), Ui_Test::Drawn_Afresh(Rows)) << "the rows at the end";
    W->close();
  });
  Fight_Sector_Combat(Combat_System, Combat_Sector, nullptr);
  ASSERT_TRUE(Shown);
  EXPECT_FALSE(TCombat_Fixture_Game::Alive(Doomed));
  EXPECT_EQ(Lost_Shown, 1);
  EXPECT_GT(Turns_Seen, 1);
  EXPECT_EQ(Turns_Matching, Turns_Seen);
}

}  // namespace
