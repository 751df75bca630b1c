// From editor to game: a map built in the editor's windows by clicks and
// keys (systems, stars, planets with pictures, warp points both ways, a
// planet's ability, a specific and a common starting point, a spare
// system deleted at the end) and saved; a fresh game process loads it with
// the setup's "Load Map", its two empires stand at the editor's starting
// points, the planet has its ability, and a ship sent through the editor's
// warp point reaches the other system; a fresh editor shows it as saved.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QToolButton>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MapEditorWindowsSupport.h"
#include "dialogs/FileDialogDriving.h"
#include "empires/Empire.h"
#include "foundation/ShipComponents.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject_Ship.h"
#include "interface/FrmTactical.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqListVariants.h"
#include "interface/ProgramMain.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "source_music/DSMixer.h"
#include "turns/EndTurn.h"

namespace {

using namespace Map_Editor_Test;

constexpr const char* Folder_Variable = "ORQMAP_CHECK_FOLDER";
// Sectors of every system: star, planet, warp points out, starting points.
constexpr uint8_t Star_Sector = 84;
constexpr uint8_t Planet_Sector = 30;
constexpr uint8_t Home_Sector = 100;
constexpr uint8_t Common_Sector = 110;
// System N's warp point to system M lies at sector Warp_Base + M, N and M
// as numbered while the spare system still stood first.
constexpr uint8_t Warp_Base = 60;
constexpr uint16_t Ability_Type = 12;  // Resource Generation - Minerals

int Run_Child(const std::string& Test, const std::string& Folder, std::string& Output) {
  return Map_Editor_Test::Run_Child("Map_Editor_Players_Check_Child", Test, Folder_Variable, Folder, Output);
}

std::string Check_Folder() { return Child_Folder(Folder_Variable); }

template <class Table>
uint16_t Numbered(const Table& Rows, const std::string& Wanted) {
  for (int32_t N = 1; N <= Rows.Count(); ++N)
    if (Rows[N].Name == Wanted) return static_cast<uint16_t>(N);
  ADD_FAILURE() << Wanted;
  return 0;
}

// A frigate of the shipped parts, with engines, finished at the player's home.
TSpace_Object& Home_Frigate(uint8_t Player) {
  TVehicle_Design Draft;
  Draft.Set_Owner(Player);
  Draft.Set_Name("Pathfinder");
  Draft.Set_Turn_Created(Game_Date);
  Draft.Set_Vehicle_Size(Numbered(Vehicle_Sizes, "Frigate"));
  for (const char* Part : {"Command Bridge", "Life Support Module", "Crew Quarters", "Ion Thruster I", "Ion Thruster I"})
    Draft.Add_Component(Numbered(Ship_Components, Part), 0);
  Draft.Update_Cost_And_Speed();
  const uint16_t Design = Vehicle_Designs.Append_Design(Draft).Get_Id();
  const TEmpire& Empire = *Empires().Get(Player);
  TShip Ship;
  Ship.Set_Default_Name(Player, Design, Empire.Home_System, Empire.Home_Sector, 0.0, false, 0);
  Ship.Reset_Damage();
  Ship.Resupply();
  Ship.Restore_Movement();
  const uint16_t Id = Space_Object_List().Add_Object(Ship);
  System_List().Get_System(Empire.Home_System)->Update();
  return *Space_Object_List().Get_Object(Id);
}

// System N (as numbered while the spare one still stands first) at its cell.
constexpr int32_t Cells[4][2] = {{2, 2}, {10, 10}, {20, 10}, {15, 20}};
void Select(int32_t System, uint8_t Sector) {
  Click_Cell(Cells[System - 1][0], Cells[System - 1][1]);
  Click_Sector(Sector);
}

TEST(Map_Editor_Players_Check, AMapMadeInTheEditorIsPlayedByTheGame) {
  TEditor_World World;
  TScripted_Boxes Boxes;
  TFrm_Map_Main& Main = World.Open();
  Current_Player = 1;
  const char* Names[4] = {"Spare", "Aster", "Brill", "Corra"};
  for (int32_t N = 0; N < 4; ++N) Add_System(Cells[N][0], Cells[N][1], Names[N]);
  ASSERT_EQ(System_List().Count(), 4);
  for (int32_t N = 2; N <= 4; ++N) {
    Select(N, Star_Sector);
    Add_Star();
    Select(N, Planet_Sector);
    if (N == 2) {
      // The planet of the first system gets an ability.
      Add_Planet([](TDlg_Map_Planet& Dialog) {
        When<TDlg_Map_Abilities>([](TDlg_Map_Abilities& Abilities) {
          Abilities.cmb_type->setCurrentIndex(
              Abilities.cmb_type->findText(QString::fromStdString(Get_Ability_Type_Name(Ability_Type))));
          Abilities.edt_description->setText("Rich veins");
          Abilities.edt_value1->setText("25");
          Click(Abilities.btn_ok);
        });
        Click(Dialog.Abilities_Group->btn_ability_add);
      });
    } else {
      Add_Planet();
    }
  }
  // Warp points both ways: 2 <-> 3 and 3 <-> 4, each arriving at the
  // other's warp point.
  for (const auto& [From, To] : {std::pair{2, 3}, std::pair{3, 2}, std::pair{3, 4}, std::pair{4, 3}}) {
    Select(From, static_cast<uint8_t>(Warp_Base + To));
    const uint8_t Arrival = static_cast<uint8_t>(Warp_Base + From);
    Add_Warp_Point(To, Sector_X(Arrival), Sector_Y(Arrival));
  }
  // A specific starting point for player 1 in Aster, a common one in Brill.
  Select(2, Home_Sector);
  When<TDlg_Select_Player>([](TDlg_Select_Player& Dialog) {
    Dialog.lst_players->setCurrentRow(0);
    Click(Dialog.btn_ok);
  });
  Click(Main.Tool_Button(5));
  Select(3, Common_Sector);
  Click(Main.Tool_Button(6));
  // The spare system goes: the others move down one number.
  Click_Cell(Cells[0][0], Cells[0][1]);
  Boxes.Yes();
  Click(Galaxy().btn_delete);
  ASSERT_EQ(System_List().Count(), 3);
  EXPECT_EQ(System_List().Get_System(1)->Name, "Aster");
  ASSERT_EQ(System_List().Player_Start_Systems.Count(), 1);
  EXPECT_EQ(System_List().Player_Start_Systems.Get(1), 1);
  EXPECT_EQ(System_List().Open_Start_Systems.Get(1), 2);
  EXPECT_TRUE(System_List().Get_System(1)->Has_Warp_Point_To(2));
  EXPECT_TRUE(System_List().Get_System(3)->Has_Warp_Point_To(2));

  // Screenshots of the editor with its three windows filled (Aster, once
  // system 2, selected).
  Select(2, Planet_Sector);
  Galaxy().chk_sys_names->click();
  Main.tmr_splashTimer();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Main.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_editor_filled.png"))));
  int32_t Shots = 0;
  When<TDlg_Map_Planet>([&Shots](TDlg_Map_Planet& Dialog) {
    ++Shots;
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_planet_dialog.png"))));
    When<TDlg_Map_Picture>([](TDlg_Map_Picture& Pictures) {
      Pictures.lst_pictures->setCurrentRow(0);
      EXPECT_TRUE(Pictures.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_picture_dialog.png"))));
      Click(Pictures.btn_ok);
    });
    Click(Dialog.btn_select_pic);
    Click(Dialog.btn_cancel);
  });
  Click(Object_List().btn_edit);
  Select(2, Warp_Base + 3);
  When<TDlg_Map_WarpPoint>([&Shots](TDlg_Map_WarpPoint& Dialog) {
    ++Shots;
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_warp_point_dialog.png"))));
    Click(Dialog.btn_cancel);
  });
  Click(Object_List().btn_edit);
  When<TDlg_Map_System>([&Shots](TDlg_Map_System& Dialog) {
    ++Shots;
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_system_dialog.png"))));
    Click(Dialog.btn_cancel);
  });
  Click(Galaxy().btn_edit);
  ASSERT_EQ(Shots, 3) << "each dialog showed";

  Boxes.Seen.clear();
  Boxes.File(World.Map_Path("check.map"));
  Click(Main.Tool_Button(1));
  ASSERT_FALSE(Main.Is_Modified());
  const std::string Digest = Map_Digest();
  std::ofstream(World.Tree.Path() + "check.digest", std::ios::binary) << Digest;

  std::string Output;
  EXPECT_EQ(Run_Child("Game_Plays_The_Editors_Map", World.Tree.Path(), Output), 0) << Output;
  EXPECT_EQ(Run_Child("Fresh_Editor_Shows_It_As_Saved", World.Tree.Path(), Output), 0) << Output;
}

// --- the fresh processes -------------------------------------------------------------------------

TEST(Map_Editor_Players_Check_Child, DISABLED_Game_Plays_The_Editors_Map) {
  const std::string Folder = Check_Folder();
  ASSERT_FALSE(Folder.empty());
  Quiet_Game_Process(Folder);
  File_Dialog_Test::TFile_Dialog_Answers Answers([&Folder](const std::string& Title) {
    return Title == "Load Map" ? Folder + "maps/check.map" : std::string();
  });
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Setup_Test::Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
  std::string Loaded;
  Setup_Test::Begin_When_Setup_Shows([&](TDlg_Game_Setup& Setup) {
    Setup_Test::Click_Button(Setup.Get_Page_Tabs(), 1, 1);
    Setup_Test::Click_Button(Setup.Map_Buttons, 2, 1);  // Load Map
    Loaded = Map_Digest();
    // Two empires: the human player 1 and one computer player.
    Setup.Random_Empires_List->Set_Checked(1, false);
    Setup.Random_Empires_List->Set_Checked(2, false);
    for (int32_t Player = 1; Player <= 2; ++Player) {
      Setup.Setup_Empires[Player] = Setup_Test::Human_Empire(Player == 1 ? "Corvash" : "Drevani");
      Setup.Setup_Empires[Player]->Player = static_cast<uint8_t>(Player);
      Setup.Setup_Empires[Player]->Computer_Controlled = Player == 2;
      Setup.Design_Owners[Player] = ++Setup.Next_Design_Owner;
    }
    Setup.Setup_Empire_Count = 2;
  });
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [&Folder] { return Program_Main(Folder); },
      [](TFrm_Tactical&) {
        ASSERT_EQ(Empire_Count, 2);
        // Player 1 at its specific point, player 2 at the common one.
        EXPECT_EQ(Empires().Get(1)->Home_System, 1);
        EXPECT_EQ(Empires().Get(2)->Home_System, 2);
        const TSpace_Object* Home_1 = System_List().Get_Planet_At(1, Home_Sector);
        const TSpace_Object* Home_2 = System_List().Get_Planet_At(2, Common_Sector);
        ASSERT_NE(Home_1, nullptr);
        ASSERT_NE(Home_2, nullptr);
        EXPECT_EQ(Home_1->Get_Owner(), 1);
        EXPECT_EQ(Home_2->Get_Owner(), 2);
        // The editor's planet keeps its ability.
        TSpace_Object* Planet = System_List().Get_Planet_At(1, Planet_Sector);
        ASSERT_NE(Planet, nullptr);
        ASSERT_EQ(Planet->Inherent_Abilities.Record_Count(), 1);
        EXPECT_EQ(Planet->Inherent_Abilities.Record(1), (TAbility_Record{Ability_Type, "Rich veins", 25, 0}));
        // A ship of player 1 goes to the warp point into Brill and through it.
        TSpace_Object* Ship = &Home_Frigate(1);
        const uint8_t Warp_Sector = Warp_Base + 3;  // Aster's to Brill, once 2 to 3
        const uint16_t Warp = System_List().Get_System(1)->Find_Warp_Point_To(2, Warp_Sector);
        ASSERT_NE(Warp, 0);
        Ship->Get_Orders()->Add_Order(Order_Move_To, 1, Warp_Sector, 0, 0, "");
        Ship->Get_Orders()->Add_Order(Order_Warp, 1, Warp_Sector, 0, Warp, "");
        const uint16_t Id = Ship->Id;
        for (int32_t Turn = 0; Turn < 12 && Space_Object_List().Get_Object(Id)->System != 2; ++Turn)
          EXPECT_FALSE(End_Turn(false));
        EXPECT_EQ(Space_Object_List().Get_Object(Id)->System, 2) << "through the editor's warp point";
        EXPECT_EQ(Space_Object_List().Get_Object(Id)->Sector, Warp_Base + 2) << "at the reciprocal warp point";
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_EQ(Loaded, Read_File(Folder + "check.digest"));
  TDSMixer::Set_Device_Opener(nullptr);
}

TEST(Map_Editor_Players_Check_Child, DISABLED_Fresh_Editor_Shows_It_As_Saved) {
  const std::string Folder = Check_Folder();
  ASSERT_FALSE(Folder.empty());
  TScripted_Boxes Boxes;
  std::string Loaded;
  std::string Ability;
  int32_t Exit_Code = -1;
  EXPECT_TRUE(Run_And_Look(
      Folder,
      [&](TFrm_Map_Main& Main) {
        Boxes.File(Folder + "maps/check.map");
        Click(Main.Tool_Button(0));
        Loaded = Map_Digest();
        const TSpace_Object* Planet = System_List().Get_Planet_At(1, Planet_Sector);
        if (Planet && Planet->Inherent_Abilities.Record_Count() == 1)
          Ability = Planet->Inherent_Abilities.Record(1).Description;
      },
      Exit_Code));
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_EQ(Loaded, Read_File(Folder + "check.digest"));
  EXPECT_EQ(Ability, "Rich veins");
}

}  // namespace
