// The combat simulator dialog and its way through the designs command, in
// the real main window offscreen: the items and vehicles lists, the owner
// list, "No Obsolete", the computer sides, a strategic run inside the
// dialog, a tactical run on the main window after which the designs dialog
// and the simulator come back with the same vehicles, "Cancel", and an
// error during a tactical run. Screenshots of the dialog in both layouts go
// to the build folder (screenshots/).
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTimer>

#include <string>
#include <vector>

#include "combat/CombatWindowStandIn.h"
#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatSimulation.h"
#include "combat/SectorCombat.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/DlgPlayers.h"
#include "dialogs/WholeRowsSupport.h"
#include "empires/SelectionCandidates.h"
#include "empires/EmpireOptions.h"
#include "foundation/Exception.h"
#include "foundation/MachineOptions.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/DlgCombatSimulator.h"
#include "interface/CombatStrategic.h"
#include "interface/CombatTactical.h"
#include "interface/CombatTacticalDialogs.h"
#include "interface/CombatWindows.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "reports/ShipReport.h"

namespace {

using main_window_test::Main_Window_World;
using namespace Ui_Test;

class Combat_Simulator : public Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Systems(1);
    Empires()[1]->Set_Home_System(1);
    Empires()[1]->Set_Start_Sector(84);
    Home_Planet = Space_Object_List().Get_Object(Planet_At(1, "Hearth", 84));
    Rock = Planet_At(0, "Cinder", 90);
    Enemy_Colony = Planet_At(2, "Watch", 70);
  }
  void TearDown() override {
    End_Combat_Simulation();
    Main_Window_World::TearDown();
  }

  // A planet of sector type 1 at the sector of system 1, a colony of the
  // owner (none: a bare planet); its id.
  static uint16_t Planet_At(uint8_t Owner, const std::string& Name, uint8_t Sector) {
    TPlanet Draft;
    Draft.Set_Planet(1, Name, {50, 50, 50}, 1.0);
    Draft.Set_Location(1, Sector);
    if (Owner != 0) {
      TPlanet_Owner Record(&Draft);
      Record.Set_Up_Colony(Owner, 400, "Colony", false);
      Draft.Create_Colony(Record);
    }
    return Space_Object_List().Add_Object(Draft, true);
  }

  // The row of the item list that holds the design or the object.
  static int32_t Item_Row(const TDlg_Combat_Simulator& Dialog, uint16_t Design, uint16_t Object) {
    for (int32_t I = 1; I <= Dialog.Get_Item_Designs().Count(); ++I)
      if (Dialog.Get_Item_Designs().Get(I) == Design && Dialog.Get_Item_Objects().Get(I) == Object) return I - 1;
    return -1;
  }
  static void Click_Row(TDlg_Combat_Simulator& Dialog, TOrqList& List, int32_t Row, bool Items,
                        TMouse_Button Button = TMouse_Button::Left) {
    const int32_t Y = (Row - List.Get_Top_Row()) * TDlg_Combat_Simulator::Row_Height + 5;
    if (Items)
      Dialog.Item_Mouse_Down(Button, 20, Y);
    else
      Dialog.Vehicle_Mouse_Down(Button, 20, Y);
  }
  static void Add_Item(TDlg_Combat_Simulator& Dialog, int32_t Side, uint16_t Design, uint16_t Object) {
    Dialog.Get_Owner_List().Set_Selected(Side);
    const int32_t Row = Item_Row(Dialog, Design, Object);
    ASSERT_GE(Row, 0) << Design << " " << Object;
    Click_Row(Dialog, Dialog.Get_Item_List(), Row, true);
  }
  // A press on the button column's row, as the mouse gives it.
  static void Press_Row(TDlg_Base_Main& Dialog, int32_t Row) {
    TOrqTextButtons& Buttons = Dialog.Get_Buttons();
    const int32_t Y = (Row - 1) * Buttons.ButtonPixelHeight + 5;
    Buttons.MouseDown(TMouse_Button::Left, 10, Y);
    Buttons.MouseUp(TMouse_Button::Left, 10, Y);
  }
  // The sides of the vehicles listed, in list order.
  static std::vector<int32_t> Sides(const TDlg_Combat_Simulator& Dialog) {
    std::vector<int32_t> Out;
    for (int32_t I = 1; I <= Dialog.Get_Vehicle_Ids().Count(); ++I)
      Out.push_back(Get_Simulation_Object(Dialog.Get_Vehicle_Ids().Get(I))->Get_Owner());
    return Out;
  }
  void Shot(QWidget& Window, const std::string& Name) {
    EXPECT_TRUE(Window.grab().save(QString::fromStdString(Screenshot_Path(Name))));
  }
  // Two frigates of side 1, one of side 2, the colony for side 3, the rock.
  void Fill(TDlg_Combat_Simulator& Dialog) {
    Add_Item(Dialog, 2, Frigate_Design, 0);
    Add_Item(Dialog, 1, Frigate_Design, 0);
    Add_Item(Dialog, 1, Frigate_Design, 0);
    Add_Item(Dialog, 3, 0, Home_Planet->Id);
    Add_Item(Dialog, 5, 0, Rock);
  }

  TSpace_Object* Home_Planet = nullptr;
  uint16_t Rock = 0;
  uint16_t Enemy_Colony = 0;
};

TEST_F(Combat_Simulator, ItemsAreTheUsableDesignsThenTheHomeSystemsColoniesAndOwnerlessObjects) {
  Vehicle_Designs.Get_Design(Frigate_Design)->Set_Obsolete(true);
  TDlg_Combat_Simulator Dialog(Main);
  EXPECT_TRUE(Simulation_Exists());
  EXPECT_EQ(Dialog.Get_Title(), "Combat Simulator");
  TWordList Designs;
  List_Simulator_Designs(Designs, 1, false);
  ASSERT_GE(Designs.Count(), 1);
  for (int32_t I = 1; I <= Designs.Count(); ++I) {
    EXPECT_EQ(Dialog.Get_Item_Designs().Get(I), Designs.Get(I));
    EXPECT_EQ(Dialog.Get_Item_Objects().Get(I), 0);
  }
  // Both colonies of the home system and the bare rock, but no ship.
  EXPECT_GE(Item_Row(Dialog, 0, Home_Planet->Id), Designs.Count());
  EXPECT_GE(Item_Row(Dialog, 0, Rock), Designs.Count());
  EXPECT_GE(Item_Row(Dialog, 0, Enemy_Colony), Designs.Count());
  const uint16_t Ship = Frigate(1, 1, 84).Id;
  Dialog.Fill_Items();
  EXPECT_LT(Item_Row(Dialog, 0, Ship), 0);

  // "No Obsolete" is the empire's option and drops its obsolete designs.
  ASSERT_GE(Item_Row(Dialog, Frigate_Design, 0), 0);
  Press_Row(Dialog, TDlg_Combat_Simulator::No_Obsolete_Id);
  EXPECT_TRUE(Empires()[1]->Options->Simulator_No_Obsolete);
  EXPECT_LT(Item_Row(Dialog, Frigate_Design, 0), 0);
  Press_Row(Dialog, TDlg_Combat_Simulator::No_Obsolete_Id);
  EXPECT_FALSE(Empires()[1]->Options->Simulator_No_Obsolete);
  EXPECT_GE(Item_Row(Dialog, Frigate_Design, 0), 0);

  // The owner list: ten races, the first chosen.
  EXPECT_EQ(Dialog.Get_Owner_List().Titles.size(), 10u);
  EXPECT_EQ(Dialog.Get_Owner_List().Titles.back(), "Race 10");
  EXPECT_EQ(Dialog.Get_Owner_List().Get_Selected(), 1);
}

// "Items to choose" and the vehicles list end at a whole row within their
// room, when built and when refilled.
TEST_F(Combat_Simulator, TheListsShowWholeRowsOnly) {
  TDlg_Combat_Simulator Dialog(Main);
  Dialog.show();
  Whole_Rows::Expect_Whole_Rows(Dialog.Get_Item_List(), 230);
  Whole_Rows::Expect_Whole_Rows(Dialog.Get_Vehicle_List(), 370);
  Dialog.Get_Item_List().resize(Dialog.Get_Item_List().width(), 200);
  Dialog.Fill_Items();
  Whole_Rows::Expect_Whole_Rows(Dialog.Get_Item_List(), 200);
}

TEST_F(Combat_Simulator, ClickingItemsAddsThemForTheOwnerAndClickingVehiclesRemovesThem) {
  TDlg_Combat_Simulator Dialog(Main);
  Fill(Dialog);
  // Side by side, the ownerless rock last.
  EXPECT_EQ(Sides(Dialog), (std::vector<int32_t>{1, 1, 2, 3, 0}));
  EXPECT_EQ(Get_Simulation_Object(Dialog.Get_Vehicle_Ids().Get(1))->Get_Name(), "Frigate 0001");
  EXPECT_EQ(Get_Simulation_Object(Dialog.Get_Vehicle_Ids().Get(2))->Get_Name(), "Frigate 0002");
  EXPECT_EQ(Get_Simulation_Object(Dialog.Get_Vehicle_Ids().Get(3))->Get_Name(), "Frigate 0001");
  // Nothing is added without an owner chosen.
  Dialog.Get_Owner_List().Set_Selected(0);
  Click_Row(Dialog, Dialog.Get_Item_List(), Item_Row(Dialog, Frigate_Design, 0), true);
  EXPECT_EQ(Simulation_Object_Count(), 5);
  // A right click shows the vehicle's report and changes nothing.
  bool Reported = false;
  When_Showing<TFrm_Ship_Report>([&Reported](TFrm_Ship_Report* Report) {
    Reported = true;
    Report->close();
  });
  Click_Row(Dialog, Dialog.Get_Vehicle_List(), 0, false, TMouse_Button::Right);
  EXPECT_TRUE(Reported);
  EXPECT_EQ(Simulation_Object_Count(), 5);
  Click_Row(Dialog, Dialog.Get_Vehicle_List(), 2, false);
  EXPECT_EQ(Sides(Dialog), (std::vector<int32_t>{1, 1, 3, 0}));
  // The game's objects never change.
  EXPECT_EQ(Home_Planet->Get_Owner(), 1);
}

TEST_F(Combat_Simulator, ComputerControlSetsTheTickedSidesAndStrategicFightsInsideTheDialog) {
  TScoped_Interface_Hooks Display;
  int32_t Strategic = 0, Tactical = 0;
  size_t Pieces = 0;
  Interface_Hooks().Show_Strategic_Combat = Window_Stand_In([&] {
    ++Strategic;
    TCombat_List& List = *Current_Combat_List();
    Pieces = List.Pieces.size();
    EXPECT_TRUE(List.Simulation);
    EXPECT_TRUE(List.Is_Computer_Controlled(1));
    EXPECT_FALSE(List.Is_Computer_Controlled(2));
    Run_Auto_Combat();
  });
  Interface_Hooks().Show_Tactical_Combat = Window_Stand_In([&] { ++Tactical; });

  auto Dialog = std::make_unique<TDlg_Combat_Simulator>(Main);
  Fill(*Dialog);
  for (uint8_t Side = 1; Side <= 10; ++Side) Set_Simulation_Side_Computer(Side, Side == 2);
  const auto Computer_Sides = [] {
    std::vector<int32_t> Out;
    for (uint8_t Side = 1; Side <= 10; ++Side)
      if (Simulation_Side_Is_Computer(Side)) Out.push_back(Side);
    return Out;
  };
  // The real players list in simulator mode: ten races, ticked as the
  // sides stand; Cancel keeps the sides as they were.
  std::vector<int32_t> Rows_Ticked;
  When_Showing<TDlg_Players>([&](TDlg_Players* Players) {
    for (int32_t Row = 1; Row <= Players->Get_Check_List().Get_Count(); ++Row)
      if (Players->Get_Check_List().Get_Checked(Row)) Rows_Ticked.push_back(Row);
    Dialog_Test::Click_List_Row(Players->Get_Check_List(), 0);
    Ui_Test::Press(&Players->Get_Buttons(), 220, 15);  // "Cancel"
    Ui_Test::Release(&Players->Get_Buttons(), 220, 15);
  });
  Press_Row(*Dialog, TDlg_Combat_Simulator::Computer_Control_Id);
  EXPECT_EQ(Rows_Ticked, (std::vector<int32_t>{2}));
  EXPECT_EQ(Computer_Sides(), (std::vector<int32_t>{2}));
  // Ticking races 1 and 4, unticking 2 and OK: the computer plays 1 and 4.
  When_Showing<TDlg_Players>([](TDlg_Players* Players) {
    for (const int Row : {0, 3, 1}) Dialog_Test::Click_List_Row(Players->Get_Check_List(), Row);
    Ui_Test::Press(&Players->Get_Buttons(), 20, 15);
    Ui_Test::Release(&Players->Get_Buttons(), 20, 15);
  });
  Press_Row(*Dialog, TDlg_Combat_Simulator::Computer_Control_Id);
  EXPECT_EQ(Computer_Sides(), (std::vector<int32_t>{1, 4}));

  Press_Row(*Dialog, TDlg_Combat_Simulator::Strategic_Id);
  Press_Row(*Dialog, TDlg_Combat_Simulator::Begin_Id);
  EXPECT_EQ(Strategic, 1);
  EXPECT_EQ(Tactical, 0);
  EXPECT_EQ(Pieces, 5u);
  EXPECT_FALSE(Dialog->Get_Closed());
  EXPECT_EQ(Simulation_Object_Count(), 5) << "a run leaves the set-up";
  // Closed any way but for a tactical run, the simulation ends.
  Dialog.reset();
  EXPECT_FALSE(Simulation_Exists());
  EXPECT_FALSE(Space_Object_List().Has_Owner_Lookup());
}

// F3, the simulator, Begin with "Tactical": the tactical combat runs on the
// main window, then the designs dialog and the simulator come back with the
// same vehicles; "Cancel" ends it and the next simulator starts empty.
TEST_F(Combat_Simulator, ATacticalRunGoesThroughTheDesignsCommandAndComesBack) {
  TScoped_Interface_Hooks Display;
  std::vector<std::string> Steps;
  std::vector<int32_t> Vehicles_Back;
  Interface_Hooks().Show_Tactical_Combat = Window_Stand_In([&] {
    Steps.push_back("tactical");
    EXPECT_EQ(Showing<TDlg_Combat_Simulator>(), nullptr);
    EXPECT_EQ(Showing<TDlg_Designs>(), nullptr);
    EXPECT_TRUE(Current_Combat_List()->Simulation);
    Run_Auto_Combat();
    // The reopened designs dialog shows the simulator at once.
    When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Simulator) {
      Steps.push_back("simulator again");
      Vehicles_Back = Sides(*Simulator);
      TDlg_Designs* Designs = Showing<TDlg_Designs>();
      Press_Row(*Simulator, TDlg_Combat_Simulator::Cancel_Id);
      if (Designs) QTimer::singleShot(0, Designs, [Designs] { Designs->close(); });
    });
  });
  When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
    Steps.push_back("designs");
    When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Simulator) {
      Steps.push_back("simulator");
      Fill(*Simulator);
      Shot(*Simulator, "combat_simulator_large.png");
      Press_Row(*Simulator, TDlg_Combat_Simulator::Begin_Id);  // "Tactical" is chosen
    });
    Press_Row(*Designs, TDlg_Designs::Simulator_Id);
  });
  // The simulation is fought at the home planet's sector; the player was
  // looking at another one.
  Select(1, 40);
  ASSERT_EQ(Current_Sector, 40);
  Main->Do_Command(Cmd_Designs, false);
  EXPECT_EQ(Steps, (std::vector<std::string>{"designs", "simulator", "tactical", "simulator again"}));
  // The views and the side panel show the place shown before.
  EXPECT_EQ(Current_System, 1);
  EXPECT_EQ(Current_Sector, 40);
  EXPECT_EQ(Main->List_System, 1);
  EXPECT_EQ(Main->List_Sector, 40);
  EXPECT_EQ(Vehicles_Back, (std::vector<int32_t>{1, 1, 2, 3, 0}));
  EXPECT_FALSE(Simulation_Exists());
  EXPECT_FALSE(Space_Object_List().Has_Owner_Lookup());

  TDlg_Combat_Simulator Next(Main);
  EXPECT_EQ(Next.Get_Vehicle_Ids().Count(), 0);
}

// With the program's own combat windows: "Stop Combat" in the combat
// options of the real tactical window ends the run unfinished, the main
// window shows again, and the designs dialog and the simulator come back
// with the same vehicles.
TEST_F(Combat_Simulator, StopCombatEndsATacticalRunInTheRealWindow) {
  TScoped_Interface_Hooks Display;
  Install_Combat_Window_Hooks();
  bool Main_Hidden = false, Stopped = false, Over = true;
  std::vector<int32_t> Vehicles_Back;
  When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
    When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Simulator) {
      Fill(*Simulator);
      When_Showing<TDlg_Tactical_Combat>([&](TDlg_Tactical_Combat* Window) {
        Main_Hidden = !Main->isVisible();
        ASSERT_NE(Current_Combat_List(), nullptr);
        ASSERT_TRUE(Current_Combat_List()->Simulation);
        // After the window: the designs dialog opens the simulator again.
        When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Again) {
          Vehicles_Back = Sides(*Again);
          TDlg_Designs* Reopened = Showing<TDlg_Designs>();
          Press_Row(*Again, TDlg_Combat_Simulator::Cancel_Id);
          if (Reopened) QTimer::singleShot(0, Reopened, [Reopened] { Reopened->close(); });
        });
        When_Showing<TDlg_Combat_Options>([](TDlg_Combat_Options* Options) { Press_Row(*Options, 1); });
        TOrqTextButtons& Commands = Window->Get_Command_Buttons();
        const int32_t X = Commands.ButtonPixelWidth / 2, Y = Commands.ButtonPixelHeight / 2;
        Commands.MouseDown(TMouse_Button::Left, X, Y);  // "Options", the first command
        Commands.MouseUp(TMouse_Button::Left, X, Y);
        Stopped = Window->Stop_Requested;
        Over = Combat_Is_Over(*Current_Combat_List());
      });
      Press_Row(*Simulator, TDlg_Combat_Simulator::Begin_Id);  // "Tactical" is chosen
    });
    Press_Row(*Designs, TDlg_Designs::Simulator_Id);
  });
  Main->Do_Command(Cmd_Designs, false);
  EXPECT_TRUE(Main_Hidden);
  EXPECT_TRUE(Stopped);
  EXPECT_FALSE(Over) << "stopped before its end";
  EXPECT_TRUE(Main->isVisible());
  EXPECT_EQ(Vehicles_Back, (std::vector<int32_t>{1, 1, 2, 3, 0}));
  EXPECT_FALSE(Simulation_Exists());
  EXPECT_FALSE(Space_Object_List().Has_Owner_Lookup());
  EXPECT_EQ(Home_Planet->Get_Owner(), 1);
}

// What the player's own settings file (where the game keeps its machine
// options when no test folder is set) holds: its bytes, or "absent".
QByteArray Player_Settings_File_Bytes() {
  const QSettings Player(QSettings::NativeFormat, QSettings::UserScope, Machine_Options_Organisation,
                         Machine_Options_Application);
  QFile File(Player.fileName());
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("absent");
}

// Selection marks (yellow) on the window inside Area.
int32_t Selection_Mark_Pixels(QWidget& Window, const TRect& Area) {
  const QImage Image = Window.grab().toImage();
  int32_t Count = 0;
  for (int32_t Y = Area.Top; Y < Area.Bottom; ++Y)
    for (int32_t X = Area.Left; X < Area.Right; ++X) {
      const QColor C = Image.pixelColor(X, Y);
      if (C.red() > 180 && C.green() > 150 && C.blue() < 100) ++Count;
    }
  return Count;
}

// The real tactical window: once "Begin" hands the turn to the player, the
// board shows the ship the selected-piece panel shows, framed by the
// selection marks, and not the board's empty top-left corner. The window
// keeps it in view while "Center Map on Current Ship" is on; the tests turn
// that option off (and the combat options dialog saves the options as it
// closes), so what they save stays in their own settings store: the
// player's own settings, which the game reads when it starts, are untouched.
TEST_F(Combat_Simulator, TheTacticalBoardOpensWithTheSelectedShipInView) {
  TScoped_Interface_Hooks Display;
  Install_Combat_Window_Hooks();
  ASSERT_TRUE(Machine_Options.Combat_Tactical_Center_On_Current_Ship);
  const QByteArray Player_Before = Player_Settings_File_Bytes();
  // A value no earlier run saved, so that a save into the player's
  // settings would show.
  Machine_Options.Last_Saved_Game_Name =
      "probe " + std::to_string(QDateTime::currentMSecsSinceEpoch()) + ".gam";
  bool Checked = false;
  When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
    When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Simulator) {
      Fill(*Simulator);
      When_Showing<TDlg_Tactical_Combat>([&](TDlg_Tactical_Combat* Window) {
        TOrqTextButtons& Commands = Window->Get_Command_Buttons();
        const auto Press = [&Commands](int32_t Column, int32_t Row) {
          const int32_t X = (Column - 1) * Commands.ButtonPixelWidth + Commands.ButtonPixelWidth / 2;
          const int32_t Y = (Row - 1) * Commands.ButtonPixelHeight + Commands.ButtonPixelHeight / 2;
          Commands.MouseDown(TMouse_Button::Left, X, Y);
          Commands.MouseUp(TMouse_Button::Left, X, Y);
        };
        Press(2, 2);  // "Begin"
        QApplication::processEvents();
        const TCombat_Piece* Selected = Current_Combat_List()->Find_Piece(Window->Selected_Piece);
        ASSERT_NE(Selected, nullptr);
        EXPECT_EQ(Selected->Owner, 1);
        EXPECT_TRUE(Window->In_View(Selected->X, Selected->Y))
            << Selected->X << "," << Selected->Y << " beyond the view from " << Window->First_Column << ","
            << Window->First_Row;
        EXPECT_GT(Selection_Mark_Pixels(*Window, Window->Cell_Screen_Rect(Selected->X, Selected->Y)), 20);
        Shot(*Window, "tactical_board_start.png");
        Checked = true;
        When_Showing<TDlg_Combat_Simulator>([](TDlg_Combat_Simulator* Again) {
          TDlg_Designs* Reopened = Showing<TDlg_Designs>();
          Press_Row(*Again, TDlg_Combat_Simulator::Cancel_Id);
          if (Reopened) QTimer::singleShot(0, Reopened, [Reopened] { Reopened->close(); });
        });
        // As the other tests do: centring off, then "Stop Combat"; the
        // dialog saves the options as it closes.
        When_Showing<TDlg_Combat_Options>([](TDlg_Combat_Options* Options) {
          TOrqBoolList& List = Options->Get_Options_List();
          ASSERT_EQ(List.Get_Caption(10), "Center Map on Current Ship");
          List.Set_Checked(10, false);
          Press_Row(*Options, 1);
        });
        Press(1, 1);  // "Options"
      });
      Press_Row(*Simulator, TDlg_Combat_Simulator::Begin_Id);  // "Tactical" is chosen
    });
    Press_Row(*Designs, TDlg_Designs::Simulator_Id);
  });
  Main->Do_Command(Cmd_Designs, false);
  EXPECT_TRUE(Checked);
  EXPECT_FALSE(Machine_Options.Combat_Tactical_Center_On_Current_Ship);
  EXPECT_TRUE(Player_Settings_File_Bytes() == Player_Before) << "a test saved into the player's own settings";
}

// The program's own strategic window: "Begin" fights every turn for every
// side to the combat's end inside the simulator, which stays open with
// its set-up; the game's objects are untouched.
TEST_F(Combat_Simulator, TheRealStrategicWindowFightsToItsEndInsideTheSimulator) {
  TScoped_Interface_Hooks Display;
  Install_Combat_Window_Hooks();
  auto Dialog = std::make_unique<TDlg_Combat_Simulator>(Main);
  Fill(*Dialog);
  bool Over = false, Simulated = false;
  int32_t Frigates_Before = 0;
  When_Showing<TDlg_Strategic_Combat>([&](TDlg_Strategic_Combat* Window) {
    EXPECT_EQ(Window->Get_Title(), "Strategic Combat");
    const TVehicle_Design& Design = *Vehicle_Designs.Get_Design(Frigate_Design);
    Frigates_Before = Window->Initial(1, Design.Get_Vehicle_Size_Number());
    Press_Row(*Window, 13);  // "Begin"
    Simulated = Current_Combat_List()->Simulation;
    Over = Combat_Is_Over(*Current_Combat_List());
    Press_Row(*Window, 14);  // "Close"
  });
  Press_Row(*Dialog, TDlg_Combat_Simulator::Strategic_Id);
  Press_Row(*Dialog, TDlg_Combat_Simulator::Begin_Id);
  EXPECT_TRUE(Simulated);
  EXPECT_TRUE(Over);
  EXPECT_EQ(Frigates_Before, 2) << "side 1's two frigates";
  EXPECT_EQ(Showing<TDlg_Strategic_Combat>(), nullptr);
  EXPECT_FALSE(Dialog->Get_Closed());
  EXPECT_EQ(Simulation_Object_Count(), 5) << "a run leaves the set-up";
  EXPECT_EQ(Home_Planet->Get_Owner(), 1);
  EXPECT_EQ(Home_Planet->Get_Planet_Owner()->Population->Get_Total(), 400);
}

TEST_F(Combat_Simulator, AnErrorInATacticalRunLeavesNoOwnerLookup) {
  TScoped_Interface_Hooks Display;
  Interface_Hooks().Show_Tactical_Combat = Window_Stand_In([] { throw Exception("window failed"); });
  When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
    When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Simulator) {
      Fill(*Simulator);
      Press_Row(*Simulator, TDlg_Combat_Simulator::Begin_Id);
    });
    Press_Row(*Designs, TDlg_Designs::Simulator_Id);
  });
  EXPECT_THROW(Main->Designs_Command(), Exception);
  EXPECT_FALSE(Simulation_Exists());
  EXPECT_FALSE(Space_Object_List().Has_Owner_Lookup());
  EXPECT_EQ(Home_Planet->Get_Owner_Empire(), Empires()[1]);
  EXPECT_EQ(Current_Combat_List(), nullptr);
}

class Combat_Simulator_Small : public Combat_Simulator {
protected:
  bool Large() const override { return false; }
};

TEST_F(Combat_Simulator_Small, TheFilledDialogInTheSmallLayout) {
  TDlg_Combat_Simulator Dialog(Main);
  Fill(Dialog);
  Dialog.show();
  QApplication::processEvents();
  Shot(Dialog, "combat_simulator_small.png");
  EXPECT_EQ(Dialog.width(), 780);
}

}  // namespace
