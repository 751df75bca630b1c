// A player's checks of the design list, the combat piece panel and the
// intelligence dialog, in a quick-start game of the shipped rules that
// `orq` shows in its real main window offscreen after its start menu: F3's
// list creates a ship design through the editor, sends it to the combat
// simulator and is back after the run; the design, queued, can no longer be
// edited, and once built loses its "Prototype" mark; that ship moved onto
// an enemy raider starts a tactical combat where a right click on a piece
// opens its panel; an intelligence project queued against a known empire
// and opened from the diplomacy hub spends its slot's points in the next
// host turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/CmbtList.h"
#include "combat/CombatEngine.h"
#include "combat/CombatSimulation.h"
#include "dialogs/DlgConstructionQueueSet.h"
#include "dialogs/DlgDesignAdd.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/DlgIntelligence.h"
#include "dialogs/ProjectDialogClicks.h"
#include "dialogs/DlgVehicleSelect.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireResearch.h"
#include "foundation/IntelProjects.h"
#include "foundation/TechAreas.h"
#include "foundation/MachineOptions.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject_Ship.h"
#include "galaxy/SystemList.h"
#include "interface/CombatStrategic.h"
#include "interface/CombatTactical.h"
#include "interface/CombatTacticalDialogs.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/DlgCombatSimulator.h"
#include "interface/FrmTactical.h"
#include "interface/OrqListVariants.h"
#include "interface/PlayerRoadDriving.h"
#include "interface/TacticalCommands.h"
#include "interface/SelectAnythingSupport.h"
#include "reports/CombatPieceReport.h"
#include "reports/DlgPolitics.h"
#include "turns/EffectExecutor.h"
#include "turns/IntelProjectExecution.h"

namespace {

using namespace Player_Road;

constexpr const char* New_Design = "Lodestar";

class Player_Designs_Road : public TQuick_Start_Game {
protected:
  // The intelligence dialog as the player opens it, from the diplomacy
  // hub (F9's "Empires"), handed to Look and closed with the hub.
  static void Open_Intelligence(TFrm_Tactical& Main, const std::function<void(TDlg_Intelligence&)>& Look) {
    bool Shown = false;
    Ui_Test::When_Showing<TDlg_Politics>([&](TDlg_Politics* Hub) {
      Ui_Test::When_Showing<TDlg_Intelligence>([&](TDlg_Intelligence* Dialog) {
        Shown = true;
        Look(*Dialog);
        Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
      });
      Press_Column_Row(*Hub, TDlg_Politics::Intelligence_Id);
      Hub->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 8, 0);
    EXPECT_TRUE(Shown);
  }
};

// The window as shown, kept among the build's screenshots.
void Keep_Screenshot(QWidget& Window, const std::string& Name) {
  QApplication::processEvents();
  EXPECT_TRUE(Window.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path(Name))));
}

// Whether the design's row of the list shows the "Prototype" mark: light
// text where the mark is drawn, under the size name.
bool Shows_Prototype(TDlg_Designs& Designs, int32_t Design_Id) {
  TOrqGroupList& List = Designs.Get_List();
  TBitmap Row;
  Row.Clear(List.width(), List.Item_Height);
  List.On_Draw_Item(Row, Design_Id, false);
  const int32_t Left = List.Get_Indent() + 50;
  for (int32_t Y = 25; Y < List.Item_Height; ++Y)
    for (int32_t X = Left; X < Left + 50; ++X)
      if ((Row.Canvas().Get_Pixel(X, Y) & 0xFF) > 0x80) return true;
  return false;
}

// The heading the design's row stands under, empty when it is not listed.
std::string Heading_Of(TDlg_Designs& Designs, int32_t Design_Id) {
  const TOrqGroupList& List = Designs.Get_List();
  std::string Heading;
  for (int32_t R = 1; R <= List.Row_Ids.Count(); ++R) {
    const int32_t Id = List.Row_Ids.Get(R);
    if (Id >= Group_Heading_Base) Heading = List.Headings[static_cast<size_t>(Id - Group_Heading_Base - 1)];
    if (Id == Design_Id) return Heading;
  }
  return "";
}

// A click on the simulator's item of the design, for the side.
void Add_To_Simulation(TDlg_Combat_Simulator& Simulator, int32_t Side, uint16_t Design) {
  Simulator.Get_Owner_List().Set_Selected(Side);
  int32_t Row = -1;
  for (int32_t I = 1; I <= Simulator.Get_Item_Designs().Count(); ++I)
    if (Simulator.Get_Item_Designs().Get(I) == Design && Simulator.Get_Item_Objects().Get(I) == 0) Row = I - 1;
  ASSERT_GE(Row, 0) << "design " << Design << " not offered";
  TOrqList& List = Simulator.Get_Item_List();
  List.Set_Top_Row(Row);
  Simulator.Item_Mouse_Down(TMouse_Button::Left, 20, (Row - List.Get_Top_Row()) * TDlg_Combat_Simulator::Row_Height + 5);
}

// A click on the tactical window's command button at (Col, Row).
void Press_Command(TDlg_Tactical_Combat& Window, int32_t Col, int32_t Row) {
  TOrqTextButtons& Commands = Window.Get_Command_Buttons();
  const int32_t X = (Col - 1) * Commands.ButtonPixelWidth + Commands.ButtonPixelWidth / 2;
  const int32_t Y = (Row - 1) * Commands.ButtonPixelHeight + Commands.ButtonPixelHeight / 2;
  Commands.MouseDown(TMouse_Button::Left, X, Y);
  Commands.MouseUp(TMouse_Button::Left, X, Y);
}

// "Orders", "Resolve Combat", answered Yes by the message closer: the rest
// of the combat is fought on auto and the window closes at its end.
void Resolve_Combat(TDlg_Tactical_Combat& Window) {
  Ui_Test::When_Showing<TDlg_Combat_Special_Menu>([](TDlg_Combat_Special_Menu* Menu) {
    TOrqTextButtons& Buttons = Menu->Get_Buttons();
    const int32_t Y = 5 * Buttons.ButtonPixelHeight + Buttons.ButtonPixelHeight / 2;  // "Resolve Combat"
    Ui_Test::Press(&Buttons, 20, Y);
    Ui_Test::Release(&Buttons, 20, Y);
  });
  Press_Command(Window, 2, 1);
}

// The piece of the panel a right click on the piece's square of the board
// opens (kept as the screenshot named, if any); null when none showed.
TCombat_Piece* Right_Click_Piece(TDlg_Tactical_Combat& Window, const TCombat_Piece& Piece,
                                 const std::string& Screenshot) {
  Window.Center_View_On(Piece.X, Piece.Y);
  const TRect Square = Window.Cell_Screen_Rect(Piece.X, Piece.Y);
  TCombat_Piece* Shown = nullptr;
  Ui_Test::When_Showing<TFrm_Combat_Piece_Report>([&Shown, &Screenshot](TFrm_Combat_Piece_Report* Panel) {
    Shown = Panel->Get_Piece();
    if (!Screenshot.empty()) Keep_Screenshot(*Panel, Screenshot);
    Panel->close();
  });
  Ui_Test::Mouse(&Window, QEvent::MouseButtonPress, Square.Left + 10, Square.Top + 10, Qt::RightButton);
  Ui_Test::Mouse(&Window, QEvent::MouseButtonRelease, Square.Left + 10, Square.Top + 10, Qt::RightButton);
  return Shown;
}

TEST_F(Player_Designs_Road, ANewDesignGoesThroughTheSimulatorIsBuiltAndFightsWhereAPieceShowsItsPanel) {
  TMessage_Closer Messages;
  const TMachine_Options Saved_Options = Machine_Options;
  bool Fought = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    constexpr uint8_t Player = 1;
    TEmpire& Mine = *Empires().Get(Player);
    Mine.Options->Confirm_End_Turn = false;
    // The player's combat options: fast tactical combat without animated movement.
    Machine_Options.Fast_Tactical_Combat = true;
    Machine_Options.Animate_Combat_Movement = false;
    TSpace_Object* Home = Homeworld(Player);
    ASSERT_NE(Home, nullptr);

    // F3, "Ship Designs", "Create": the editor's design is listed under its
    // type's heading, selected, a prototype that can still be edited.
    std::vector<std::string> Warnings_Left{"the editor did not show"};
    uint16_t Design_Id = 0;
    std::string Type_Name, Heading;
    bool Prototype = false, Editable = false;
    Ui_Test::When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
      Press_Column_Row(*Designs, TDlg_Designs::Ship_Tab_Id);
      Ui_Test::When_Showing<TDlg_Vehicle_Type_Select>([](TDlg_Vehicle_Type_Select* Picker) {
        const int32_t Row = Picker->Get_Items().Index_Of(Vehicle_Type_Ship);
        ASSERT_GT(Row, 0);
        Pick_Row(*Picker, Row - 1);
      });
      Ui_Test::When_Showing<TDlg_Design_Add>(
          [&](TDlg_Design_Add* Editor) { Design_Ship(*Editor, Warnings_Left, New_Design); });
      Press_Column_Row(*Designs, TDlg_Designs::Create_Id);
      if (const TVehicle_Design* Made = Design_Named(Player, New_Design)) {
        Design_Id = Made->Get_Id();
        Type_Name = Made->Get_Type_Name();
        Heading = Heading_Of(*Designs, Design_Id);
        Designs->Select_Design(Design_Id);
        Prototype = Shows_Prototype(*Designs, Design_Id);
        Editable = !Designs->Get_Button_Disabled(TDlg_Designs::Edit_Id);
        Keep_Screenshot(*Designs, "road_design_list_prototype.png");
      }
      Designs->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 2, 0);
    EXPECT_EQ(Warnings_Left, std::vector<std::string>{});
    ASSERT_NE(Design_Id, 0) << "the editor's design is not in the list";
    EXPECT_EQ(Heading, Type_Name);
    EXPECT_TRUE(Prototype);
    EXPECT_TRUE(Editable);

    // F3, "Simulator": the design for two sides, "Begin" with "Tactical";
    // the real tactical window fights it out, then the list and the
    // simulator are back with the same two ships; "Cancel" leaves the list.
    std::vector<std::string> Steps;
    int32_t Ships_Back = -1;
    Ui_Test::When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
      Steps.push_back("designs");
      Ui_Test::When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Simulator) {
        Steps.push_back("simulator");
        Add_To_Simulation(*Simulator, 1, Design_Id);
        Add_To_Simulation(*Simulator, 2, Design_Id);
        Ui_Test::When_Showing<TDlg_Tactical_Combat>([&](TDlg_Tactical_Combat* Window) {
          Steps.push_back("tactical");
          ASSERT_NE(Current_Combat_List(), nullptr);
          EXPECT_TRUE(Current_Combat_List()->Simulation);
          Ui_Test::When_Showing<TDlg_Combat_Simulator>([&](TDlg_Combat_Simulator* Again) {
            Steps.push_back("simulator again");
            Ships_Back = Again->Get_Vehicle_Ids().Count();
            TDlg_Designs* List = Ui_Test::Showing<TDlg_Designs>();
            Press_Column_Row(*Again, TDlg_Combat_Simulator::Cancel_Id);
            if (List)
              QTimer::singleShot(0, List, [List, &Steps] {
                Steps.push_back("designs again");
                List->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
              });
          });
          Press_Command(*Window, 2, 2);  // "Begin"
          Resolve_Combat(*Window);
          if (Window->isVisible()) Window->close();  // the test fails, not hangs
        });
        Press_Column_Row(*Simulator, TDlg_Combat_Simulator::Begin_Id);
      });
      Press_Column_Row(*Designs, TDlg_Designs::Simulator_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 2, 0);
    EXPECT_EQ(Steps, (std::vector<std::string>{"designs", "simulator", "tactical", "simulator again", "designs again"}));
    EXPECT_EQ(Ships_Back, 2);
    EXPECT_FALSE(Simulation_Exists());
    EXPECT_EQ(Vehicle_Designs.Get_Design(Design_Id)->Get_Statistics().Built, 0) << "a simulation builds nothing";
    EXPECT_FALSE(Vehicle_Designs.Get_Design(Design_Id)->Get_Used());

    // "Build Queue" at the homeworld: the design queued.
    Select_Object(Main, *Home);
    Ui_Test::When_Showing<TDlg_Construction_Queue_Set>([&](TDlg_Construction_Queue_Set* Editor) {
      Press_Column_Row(*Editor, TDlg_Construction_Queue_Set::Ships_Tab);
      const int32_t Row = Editor->Get_Row_Ids().Index_Of(Design_Id);
      ASSERT_GT(Row, 0);
      Dialog_Test::Click_List_Row(*Editor->Get_Items_List(), Row - 1);
      Editor->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Press_Order(Main, Order_Build_Queue);
    ASSERT_TRUE(Mine.Construction_Queues->Has_Design_Queued(Design_Id));

    // Queued, "Edit" is refused and the design stays as it was.
    Messages.Said.clear();
    Ui_Test::When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
      Designs->Select_Design(Design_Id);
      Press_Column_Row(*Designs, TDlg_Designs::Edit_Id);
      Designs->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 2, 0);
    EXPECT_EQ(Messages.Said, (std::vector<std::string>{
                                 "Cannot Edit Design: You cannot edit a design once it has been added to a "
                                 "construction queue."}));
    EXPECT_EQ(Vehicle_Designs.Get_Design(Design_Id)->Get_Name(), New_Design);

    // F12 until the ship is built: the mark is gone, "Edit" is off and the
    // statistics view counts one constructed.
    const uint16_t Start = Game_Date;
    for (int32_t Turn = 0; Turn < 60 && Ships_At(*Home, Design_Id).empty(); ++Turn) {
      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      ASSERT_EQ(Game_Date, Start + Turn + 1) << "the turn did not end";
    }
    const std::vector<uint16_t> Built = Ships_At(*Home, Design_Id);
    ASSERT_FALSE(Built.empty()) << "no " << New_Design << " was built by " << Game_Date;
    bool Still_Prototype = true, Edit_Off = false, Stats_On = false;
    Ui_Test::When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
      Designs->Select_Design(Design_Id);
      Still_Prototype = Shows_Prototype(*Designs, Design_Id);
      Edit_Off = Designs->Get_Button_Disabled(TDlg_Designs::Edit_Id);
      if (!Mine.Options->Designs_Show_Strategy) Press_Column_Row(*Designs, TDlg_Designs::Stats_Id);
      Stats_On = Mine.Options->Designs_Show_Strategy && Designs->Get_Strategy_Field().isVisible();
      Keep_Screenshot(*Designs, "road_design_list_built.png");
      Designs->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 2, 0);
    EXPECT_FALSE(Still_Prototype);
    EXPECT_TRUE(Edit_Off);
    EXPECT_TRUE(Stats_On);
    EXPECT_EQ(Vehicle_Designs.Get_Design(Design_Id)->Get_Statistics().Built, 1);
    EXPECT_EQ(Vehicle_Designs.Get_Design(Design_Id)->Get_Statistics().Get_In_Service(), 1);

    // The fixture: a raider of empire 2 (whom the player has never met, so
    // an enemy) waits in the next sector. The player orders his new ship
    // there; in this turn-based game it moves at once and the combat is
    // offered: "Tactical".
    TVehicle_Design Raider_Design;
    Raider_Design.Assign(*Vehicle_Designs.Get_Design(Design_Id), 0);
    Raider_Design.Set_Owner(2);
    Raider_Design.Set_Name("Raider");
    const uint16_t Raider_Design_Id = Vehicle_Designs.Add_Design(Raider_Design);
    const uint8_t Target_Sector = static_cast<uint8_t>(Home->Sector % 13 < 12 ? Home->Sector + 1 : Home->Sector - 1);
    TShip Draft;
    Draft.Set_Default_Name(2, Raider_Design_Id, Home->System, Target_Sector, 0.0, false, 0);
    Draft.Reset_Damage();
    const uint16_t Raider = Space_Object_List().Add_Object(Draft);
    System_List().Update_System(Home->System);
    const uint16_t Ship_Id = Built[0];
    TSpace_Object& Ship = *Space_Object_List().Get_Object(Ship_Id);
    Ship.Restore_Movement();

    std::vector<uint16_t> Panels;  // the objects of the panels shown
    bool Offered = false;
    Ui_Test::When_Showing<TDlg_Strategic_Combat>([&](TDlg_Strategic_Combat* Offer) {
      Offered = true;
      Ui_Test::When_Showing<TDlg_Tactical_Combat>([&](TDlg_Tactical_Combat* Window) {
        TCombat_List& List = *Current_Combat_List();
        EXPECT_FALSE(List.Simulation);
        for (const auto& Piece : List.Pieces) {
          if (!Piece->Space_Object || (Piece->Space_Object->Id != Ship_Id && Piece->Space_Object->Id != Raider))
            continue;
          const bool Own = Piece->Space_Object->Id == Ship_Id;
          if (Own) Keep_Screenshot(*Window, "road_tactical_combat.png");
          TCombat_Piece* Shown =
              Right_Click_Piece(*Window, *Piece, Own ? "road_combat_piece_ship.png" : "road_combat_piece_raider.png");
          Panels.push_back(Shown && Shown->Space_Object ? Shown->Space_Object->Id : 0);
        }
        Press_Command(*Window, 2, 2);  // "Begin"
        Resolve_Combat(*Window);
        Fought = Combat_Is_Over(List);
        if (Window->isVisible()) Window->close();
      });
      Press_Column_Row(*Offer, 14);  // "Tactical"
    });
    Select_Object(Main, Ship);
    Press_Order(Main, Order_Move_To);
    Click_Sector(Main, Target_Sector);
    EXPECT_TRUE(Offered);
    std::sort(Panels.begin(), Panels.end());
    EXPECT_EQ(Panels, (std::vector<uint16_t>{std::min(Ship_Id, Raider), std::max(Ship_Id, Raider)}));

    // The list's statistics count the fight: a lost ship leaves service,
    // a destroyed raider is tonnage destroyed.
    const auto Alive = [](uint16_t Id) {
      const TSpace_Object* X = Space_Object_List().Get_Object(Id);
      return X && !X->Is_Unused() && X->Is_Ship();
    };
    const TVehicle_Design_Statistics& Stats = Vehicle_Designs.Get_Design(Design_Id)->Get_Statistics();
    EXPECT_EQ(Stats.Destroyed, Alive(Ship_Id) ? 0 : 1);
    EXPECT_EQ(Stats.Get_In_Service(), Alive(Ship_Id) ? 1 : 0);
    EXPECT_EQ(Stats.Kills > 0, !Alive(Raider));
    // The raider's design, seen in the fight, is listed under its
    // empire's name in "Enemy Ship Dsgn".
    bool Shown = false;
    std::string Enemy_Heading;
    Ui_Test::When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
      Shown = Designs->Get_Strategy_Field().isVisible();
      Designs->Select_Design(Design_Id);
      Keep_Screenshot(*Designs, "road_design_list_after_combat.png");
      Press_Column_Row(*Designs, TDlg_Designs::Enemy_Ship_Tab_Id);
      Enemy_Heading = Heading_Of(*Designs, Raider_Design_Id);
      Designs->Select_Design(Raider_Design_Id);
      Keep_Screenshot(*Designs, "road_design_list_enemy_ships.png");
      Press_Column_Row(*Designs, TDlg_Designs::Ship_Tab_Id);
      Designs->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 2, 0);
    EXPECT_TRUE(Shown) << "the list opens in the statistics view it was left in";
    EXPECT_EQ(Enemy_Heading, Empires().Get(2)->Get_Name());
  });
  Machine_Options = Saved_Options;
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Fought);
}

// The fixture: empire 2 has met the player (both sides' first contact), the
// player has intelligence points stored and the first level of the area his
// spies need. In the intelligence dialog a
// project aimed at an empire alone is queued against empire 2, the only
// empire the picker offers; the next host turn spends on it the points its
// slot showed, and the reopened dialog shows its progress.
TEST_F(Player_Designs_Road, AnIntelligenceProjectQueuedAgainstAKnownEmpireSpendsItsSlotsPointsInTheNextTurn) {
  TMessage_Closer Messages;
  bool Checked = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    constexpr uint8_t Player = 1;
    TEmpire& Mine = *Empires().Get(Player);
    Mine.Options->Confirm_End_Turn = false;
    ASSERT_GE(Empire_Count, 2);
    Mine.Politics->Set_Treaty(2, Treaty_None, false);
    Empires().Get(2)->Politics->Set_Treaty(Player, Treaty_None, false);
    Mine.Stored_Amounts[5] = 450;  // intelligence points
    const uint16_t Covert = Find_Tech_Area("Covert Operations");
    ASSERT_NE(Covert, 0);
    Mine.Research->Set_Tech_Level(Covert, 1);
    TEmpire_Intelligence& Intelligence = *Mine.Intelligence;
    ASSERT_EQ(Intelligence.Get_Project_Count(), 0);

    int32_t Type = 0, Slot_Points = -1;
    std::vector<std::vector<int32_t>> Offered;
    TBitmap Cell_Before;
    Open_Intelligence(Main, [&](TDlg_Intelligence& Dialog) {
      TOrqGroupList& List = *Dialog.Get_Project_List();
      for (int32_t R = 1; R <= List.Row_Ids.Count() && Type == 0; ++R) {
        const int32_t Id = List.Row_Ids.Get(R);
        if (Id < Group_Heading_Base && Intel_Project_Needs_Target(static_cast<uint16_t>(Id)) &&
            Effect_Target_Kind(Intel_Projects[Id].Effect_Type) == Effect_Target_Empire)
          Type = Id;
      }
      ASSERT_NE(Type, 0) << "no project aimed at an empire alone is offered";
      {
        Ui_Test::TPick_Answerer<> Picks({2});
        Ui_Test::Click_Group_Item(List, Type);
        Offered = Picks.Listed;
      }
      ASSERT_EQ(Intelligence.Get_Project_Count(), 1);
      Slot_Points = Intelligence.Get_Points_For_Position(1);
      Cell_Before.Clear(140, 130);
      Dialog.Draw_Project_Cell(Cell_Before, 1, false);
    });
    ASSERT_EQ(Offered, (std::vector<std::vector<int32_t>>{{2}})) << "the picker offers the one known empire";
    const TIntel_Proj_Specific& Project = *Intelligence.Get_Project(1);
    EXPECT_EQ(Project.Project, Type);
    EXPECT_EQ(Project.Target_Player, 2);
    EXPECT_EQ(Project.Spent, 0);
    ASSERT_GT(Project.Get_Cost(), 450) << "the project outlasts the turn";
    EXPECT_EQ(Slot_Points, 450) << "a lone project takes every point it can use";

    const uint16_t Start = Game_Date;
    Main.Key_To_Hotkey(VK_F1 + 11, 0);
    ASSERT_EQ(Game_Date, Start + 1);
    ASSERT_EQ(Intelligence.Get_Project_Count(), 1);
    const TIntel_Proj_Specific& After = *Intelligence.Get_Project(1);
    EXPECT_EQ(After.Spent, Slot_Points);
    EXPECT_EQ(After.Get_Progress_Percent(), Slot_Points * 100 / After.Get_Cost());
    bool Cell_Changed = false;
    Open_Intelligence(Main, [&](TDlg_Intelligence& Dialog) {
      Keep_Screenshot(Dialog, "road_intelligence_dialog.png");
      TBitmap Cell_After(140, 130);
      Dialog.Draw_Project_Cell(Cell_After, 1, false);
      for (int32_t Y = 0; Y < 130 && !Cell_Changed; ++Y)
        for (int32_t X = 0; X < 140 && !Cell_Changed; ++X)
          Cell_Changed = Cell_After.Canvas().Get_Pixel(X, Y) != Cell_Before.Canvas().Get_Pixel(X, Y);
    });
    EXPECT_TRUE(Cell_Changed) << "the cell shows the progress";
    Checked = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Checked);
}

}  // namespace
