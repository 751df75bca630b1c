// The main road of a player who designs, builds and researches, in a
// quick-start game of the shipped rules that `orq` shows in its real main
// window offscreen: F3's "Create" opens the design editor, where a ship
// is designed with clicks; the homeworld's "Build Queue" order opens the
// queue editor, where that ship and a facility are queued and reordered;
// F8's research dialog queues two areas; F12 ends turns until the ship
// stands at the homeworld and both areas have their new level; the game is
// saved and loaded again with the design and the ship.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/DlgBaseOrderList.h"
#include "dialogs/DlgConstructionQueueSet.h"
#include "dialogs/DlgDesignAdd.h"
#include "dialogs/DlgDesigns.h"
#include "dialogs/FileDialogDriving.h"
#include "dialogs/DlgEnding.h"
#include "dialogs/DlgPlayers.h"
#include "dialogs/DlgResearch.h"
#include "dialogs/DlgScrapFacility.h"
#include "dialogs/DlgTypeSelect.h"
#include "dialogs/DlgVehicleSelect.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/VictoryConditions.h"
#include "foundation/Facilities.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject_Ship.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/DlgMessageBox.h"
#include "interface/DlgPlayerSignIn.h"
#include "interface/DlgSimpleInput.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqListVariants.h"
#include "interface/PlayerRoadDriving.h"
#include "interface/ProgramMain.h"
#include "interface/ReportOverlay.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/TacticalCommands.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "reports/DlgLog.h"
#include "setup/DlgPickEmpire.h"
#include "source_music/DSMixer.h"

namespace {

using namespace Player_Road;

class Player_Main_Road : public TQuick_Start_Game {
protected:
  // The log that opens by itself at the start of each turn is read and closed.
  Ui_Test::TClose_Showing<TDlg_Log> Read_Logs{[this](TDlg_Log&) { ++Logs_Read; }};
  int32_t Logs_Read = 0;
};

TEST_F(Player_Main_Road, AShipIsDesignedQueuedWithAFacilityAndBuiltWhileTwoAreasAreResearched) {
  const std::string Game_File = Folder.Path() + "savegame/road.gam";
  File_Dialog_Test::TFile_Dialog_Answers Answers(Game_File);
  TMessage_Closer Messages;
  bool Reloaded = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    constexpr uint8_t Player = 1;
    ASSERT_EQ(Current_Player, Player);
    TEmpire& Mine = *Empires().Get(Player);
    Mine.Options->Confirm_End_Turn = false;
    TSpace_Object* Home = Homeworld(Player);
    ASSERT_NE(Home, nullptr);

    // F3, "Create", a ship: the editor.
    std::vector<std::string> Warnings_Left{"the editor did not show"};
    bool Editor_Created = false;
    Ui_Test::When_Showing<TDlg_Designs>([&](TDlg_Designs* Designs) {
      Ui_Test::When_Showing<TDlg_Vehicle_Type_Select>([](TDlg_Vehicle_Type_Select* Picker) {
        const int32_t Row = Picker->Get_Items().Index_Of(Vehicle_Type_Ship);
        ASSERT_GT(Row, 0);
        Pick_Row(*Picker, Row - 1);
      });
      Ui_Test::When_Showing<TDlg_Design_Add>([&](TDlg_Design_Add* Editor) {
        EXPECT_EQ(Editor->Get_Title(), "Ship Design");
        Design_Ship(*Editor, Warnings_Left);
        Editor_Created = Editor->Get_Created();
      });
      Press_Column_Row(*Designs, TDlg_Designs::Create_Id);
      Designs->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 2, 0);
    EXPECT_EQ(Warnings_Left, std::vector<std::string>{});
    ASSERT_TRUE(Editor_Created);
    const TVehicle_Design* Design = Design_Named(Player, Design_Name);
    ASSERT_NE(Design, nullptr) << "the design list holds the new design";
    EXPECT_TRUE(Design->Is_Buildable());
    const uint16_t Design_Id = Design->Get_Id();

    // The homeworld starts with all the facilities it can hold: "Scrap
    // Facility" makes room, one that is not its space yard ticked.
    Select_Object(Main, *Home);
    TFacility_Storage_List& Present = *Home->Get_Facilities();
    const int32_t Entries_Before = Present.Get_Count();
    int32_t Scrapped = 0;
    for (int32_t P = Present.Get_Count(); P >= 1 && Scrapped == 0; --P) {
      const TFacility* Kind = Facility_Types.Find(Present.Get_Item(P)->Get_Facility_Id());
      if (Kind && !Kind->Abilities.Has_Space_Yard()) Scrapped = P;
    }
    ASSERT_GT(Scrapped, 0);
    const int32_t Count_Before = Present.Get_Item(Scrapped)->Get_Count();
    Ui_Test::When_Showing<TDlg_Scrap_Facility>([Scrapped](TDlg_Scrap_Facility* Dialog) {
      const int32_t Row = Dialog->Get_Item_Ids().Index_Of(static_cast<uint16_t>(Scrapped));
      ASSERT_GT(Row, 0);
      Dialog_Test::Click_List_Row(Dialog->Get_Check_List(), Row - 1);
      Ui_Test::Press(&Dialog->Get_Buttons(), 20, 15);  // "OK"
      Ui_Test::Release(&Dialog->Get_Buttons(), 20, 15);
    });
    Press_Order(Main, Order_Scrap_Facility);
    ASSERT_TRUE(Present.Get_Count() < Entries_Before ||
                Present.Get_Item(Scrapped)->Get_Count() < Count_Before) << "nothing was scrapped";

    // "Build Queue": the ship, the cheapest facility, then the facility
    // moved to the top.
    uint16_t Facility = 0;
    bool Queue_Shown = false;
    Ui_Test::When_Showing<TDlg_Construction_Queue_Set>([&](TDlg_Construction_Queue_Set* Editor) {
      Queue_Shown = true;
      const auto Click_Item = [Editor](uint16_t Id) {
        const int32_t Row = Editor->Get_Row_Ids().Index_Of(Id);
        ASSERT_GT(Row, 0) << "item " << Id << " not listed";
        Dialog_Test::Click_List_Row(*Editor->Get_Items_List(), Row - 1);
      };
      Press_Column_Row(*Editor, TDlg_Construction_Queue_Set::Ships_Tab);
      Click_Item(Design_Id);
      Press_Column_Row(*Editor, TDlg_Construction_Queue_Set::Facilities_Tab);
      for (int32_t R = 1; R <= Editor->Get_Row_Ids().Count(); ++R) {
        const TFacility* Listed = Facility_Types.Find(Editor->Get_Row_Ids().Get(R));
        if (Listed && !Listed->Abilities.Has_Space_Yard() &&
            Editor->Get_Row_Ids().Get(R) < TDlg_Construction_Queue_Set::Heading_Base &&
            (Facility == 0 || Cost_Of(*Listed) < Cost_Of(*Facility_Types.Find(Facility))))
          Facility = Listed->Id;
      }
      ASSERT_NE(Facility, 0);
      Click_Item(Facility);
      Ui_Test::When_Showing<TDlg_Base_Order_List>([](TDlg_Base_Order_List* Order) {
        Order->Get_Option_List()->Set_Selected(static_cast<int32_t>(Order->Get_Option_List()->Titles.size()));
        Order->Button_Click(TDlg_Base_Order_List::Top_Id);
        Order->Button_Click(TDlg_Base_Order_List::Ok_Id);
      });
      Press_Column_Row(*Editor, TDlg_Construction_Queue_Set::Reorder_Id);
      Editor->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Press_Order(Main, Order_Build_Queue);
    ASSERT_TRUE(Queue_Shown);
    const TConstruction_Queue& Queue = *Home->Get_Construction_Queue();
    ASSERT_GE(Queue.Get_Count(), 2);
    EXPECT_EQ(Queue.Get_Item(1)->Item_Id, Facility);
    EXPECT_EQ(Queue.Get_Item(1)->Kind, Queue_Item_Facility);
    EXPECT_EQ(Queue.Get_Item(2)->Item_Id, Design_Id);
    EXPECT_EQ(Queue.Get_Item(2)->Kind, Queue_Item_Vehicle);

    // F8: the two areas whose next level costs least, queued by clicks.
    TEmpire_Research& Research = *Mine.Research;
    std::vector<std::pair<int32_t, uint16_t>> Targets;  // area, level wanted
    Ui_Test::When_Showing<TDlg_Research>([&](TDlg_Research* Dialog) {
      TOrqGroupList* List = Dialog->Get_Area_List();
      std::vector<std::pair<int32_t, int32_t>> By_Cost;
      for (int32_t R = 1; R <= List->Row_Ids.Count(); ++R) {
        const int32_t Area = List->Row_Ids.Get(R);
        if (Area < 1 || Area > Tech_Area_Count()) continue;
        By_Cost.push_back({TEmpire_Research::Get_Level_Cost(Area, Research.Get_Tech_Level(Area) + 1), Area});
      }
      std::sort(By_Cost.begin(), By_Cost.end());
      ASSERT_GE(By_Cost.size(), 2u);
      for (int32_t N = 0; N < 2; ++N) {
        const int32_t Area = By_Cost[N].second;
        Targets.push_back({Area, static_cast<uint16_t>(Research.Get_Tech_Level(Area) + 1)});
        const int32_t Row = List->Row_Ids.Index_Of(static_cast<uint16_t>(Area)) - 1;
        List->Set_Top_Row(std::max(0, Row - 2));
        for (int32_t Y = 0; Y < List->Grid()->height(); ++Y)
          if (List->Row_At(20, Y) == Row) {
            Ui_Test::Press(List->Grid(), 20, Y + 2);
            Ui_Test::Release(List->Grid(), 20, Y + 2);
            break;
          }
      }
      Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 7, 0);
    ASSERT_EQ(Targets.size(), 2u);
    ASSERT_EQ(Research.Get_Queue_Count(), 2);
    const auto Researched = [&] {
      return Research.Get_Tech_Level(Targets[0].first) >= Targets[0].second &&
             Research.Get_Tech_Level(Targets[1].first) >= Targets[1].second;
    };

    // F12 until the ship stands at the homeworld and both levels are reached.
    const uint16_t Start = Game_Date;
    for (int32_t Turn = 0; Turn < 60 && (Ships_At(*Home, Design_Id).empty() || !Researched()); ++Turn) {
      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      ASSERT_EQ(Game_Date, Start + Turn + 1) << "the turn did not end";
      ASSERT_EQ(Current_Player, Player);
    }
    const std::vector<uint16_t> Built = Ships_At(*Home, Design_Id);
    ASSERT_FALSE(Built.empty()) << "no " << Design_Name << " was built by " << Game_Date;
    ASSERT_TRUE(Researched()) << "the areas were not researched by " << Game_Date;
    // The side panel lists the ship beside the homeworld; the research
    // dialog shows no project left.
    Select_Object(Main, *Home);
    EXPECT_GT(Main.Get_Sector_Object_Ids().Index_Of(Built[0]), 0);
    int32_t Projects_Shown = -1;
    Ui_Test::When_Showing<TDlg_Research>([&](TDlg_Research* Dialog) {
      Projects_Shown = Research.Get_Queue_Count();
      Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
    });
    Main.Key_To_Hotkey(VK_F1 + 7, 0);
    EXPECT_EQ(Projects_Shown, 0);

    // Saved, one more turn, loaded: the design and the ship are back.
    const uint16_t Ship_Id = Built[0];
    Main.Do_Command(Cmd_Save_Game, false);
    ASSERT_TRUE(File_Exists(Game_File));
    const uint16_t Saved_Date = Game_Date;
    Main.Key_To_Hotkey(VK_F1 + 11, 0);
    Main.Do_Command(Cmd_Load_Game, false);
    EXPECT_EQ(Game_Date, Saved_Date);
    const TVehicle_Design* Loaded = Design_Named(Player, Design_Name);
    ASSERT_NE(Loaded, nullptr);
    EXPECT_TRUE(Loaded->Is_Buildable());
    const TSpace_Object* Ship = Space_Object_List().Get_Object(Ship_Id);
    ASSERT_NE(Ship, nullptr);
    EXPECT_TRUE(Ship->Is_Ship());
    EXPECT_EQ(Ship->Get_Design_Id(), Loaded->Get_Id());
    EXPECT_EQ(Ship->Get_Owner(), Player);
    Reloaded = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Reloaded);
}

// --- a player's checks ------------------------------------------------------------------------

// The victory date reached, F12 ends the turn with the ending window.
TEST_F(Player_Main_Road, AGameWhoseVictoryConditionIsMetEndsWithTheEndingWindow) {
  TMessage_Closer Messages;
  std::vector<std::string> Endings;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    Empires().Get(1)->Options->Confirm_End_Turn = false;
    Victory_Conditions().Date_On = true;
    Victory_Conditions().Date_Value = Game_Date - 24000 + 1;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&Endings] {
      if (TDlg_Ending* Window = Ui_Test::Showing<TDlg_Ending>()) {
        Endings.push_back(Window->Get_Ending_Text());
        Ui_Test::Key(Window, Qt::Key_Return);
      }
    });
    Watch.start(5);
    EXPECT_FALSE(Victory_Conditions().Game_Over);
    Main.Key_To_Hotkey(VK_F1 + 11, 0);
    EXPECT_TRUE(Victory_Conditions().Game_Over);
  });
  EXPECT_TRUE(Looked);
  ASSERT_FALSE(Endings.empty());
  EXPECT_EQ(Endings.front(), TDlg_Ending::Ending_Text_Of(3));
}

// The Players command puts empire 2, a second human of the hot seat, under
// computer control: F12 then plays its turn without asking it to sign in,
// and its ministers fill the construction queues emptied before.
TEST_F(Player_Main_Road, AnEmpirePutUnderComputerControlPlaysItsNextTurnAlone) {
  TMessage_Closer Messages;
  bool Signed_In = false, Ticked = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    ASSERT_GE(Empire_Count, 2);
    ASSERT_FALSE(Game_Options().Simultaneous_Movement);
    TEmpire& Second = *Empires().Get(2);
    Empires().Get(1)->Options->Confirm_End_Turn = false;
    Game_Options().Play_Style = 1;  // the hot seat
    Second.Set_Computer_Controlled(false);
    Second.Ministers->Switch_All_Off();
    const auto Queued_Items = [] {
      int32_t Items = 0;
      for (TSpace_Object* X : Space_Object_List().Objects())
        if (!X->Is_Unused() && X->Get_Owner() == 2 && X->Has_Construction_Queue())
          Items += X->Get_Construction_Queue()->Get_Count();
      return Items;
    };
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (!X->Is_Unused() && X->Get_Owner() == 2 && X->Has_Construction_Queue()) X->Get_Construction_Queue()->Clear();
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&Signed_In] {
      if (TDlg_Player_Sign_In* Sign_In = Ui_Test::Showing<TDlg_Player_Sign_In>()) {
        Signed_In = true;
        Sign_In->close();
      }
    });
    Watch.start(5);
    // The host's master password is asked first.
    Game_Options().Set_Master_Password("Keeper of Charts");
    bool Asked = false;
    Ui_Test::When_Showing<TDlg_Simple_Input>([&Asked](TDlg_Simple_Input* Input) {
      Asked = true;
      Type_Keys(Input->Get_Edit()->Edit(), "Keeper of Charts");
      Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
    });
    Ui_Test::When_Showing<TDlg_Players>([&Ticked](TDlg_Players* Players) {
      Ticked = !Players->Get_Check_List().Get_Checked(2);
      Dialog_Test::Click_List_Row(Players->Get_Check_List(), 1);  // empire 2
      Ui_Test::Press(&Players->Get_Buttons(), 20, 15);               // "OK"
      Ui_Test::Release(&Players->Get_Buttons(), 20, 15);
    });
    Main.Do_Command(Cmd_Players, false);
    EXPECT_TRUE(Asked);
    EXPECT_TRUE(Second.Computer_Controlled);
    EXPECT_TRUE(Second.Ministers->Any_Minister_On());
    ASSERT_EQ(Queued_Items(), 0);
    const uint16_t Start = Game_Date;
    Main.Key_To_Hotkey(VK_F1 + 11, 0);
    EXPECT_EQ(Game_Date, Start + 1);
    EXPECT_EQ(Current_Player, 1);
    EXPECT_GT(Queued_Items(), 0) << "its ministers filled its construction queues";
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Ticked) << "empire 2 was listed as a human";
  EXPECT_FALSE(Signed_In);
}

}  // namespace
