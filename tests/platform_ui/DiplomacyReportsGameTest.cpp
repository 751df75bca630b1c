// A player's checks of the diplomacy report dialogs in a two-empire game of
// simultaneous turns whose empires have met and agreed Non-Aggression: the
// dialogs are opened directly on the game as each player sees it, and the
// turns are run by the host from the players' orders files.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/DlgBaseMap.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/SystemList.h"
#include "interface/GalaxyMap.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqListVariants.h"
#include "platform/TempFolder.h"
#include "reports/DlgBorders.h"
#include "reports/DlgComparisons.h"
#include "reports/DlgHistory.h"
#include "reports/DlgTreatyGrid.h"
#include "turns/EndTurn.h"
#include "turns/PlayerPlacement.h"
#include "turns/SetupWorld.h"
#include "turns/TestGameFileState.h"

using namespace setup_test;

namespace {

// The history's kinds of log entry: an accepted treaty message and a contact.
constexpr uint8_t Accept_Treaty_Message = 3;
constexpr uint8_t Contact_Established_Category = 34;

class DiplomacyReportsGame : public Setup_World {
protected:
  void SetUp() override {
    Setup_World::SetUp();
    Files.emplace(Temp.Path());
    Make_Systems(3);
    System_List().Get_System(1)->Set_Position(1, 10, 10);
    System_List().Get_System(2)->Set_Position(2, 40, 30);
    System_List().Get_System(3)->Set_Position(3, 60, 40);
    Link(1, 2);
    Link(2, 3);
    for (uint8_t S = 1; S <= 3; ++S)
      for (uint8_t P = 1; P <= 2; ++P) System_List().Get_System(S)->Set_Explored_By(P, true);
    Make_Empires(2);
    Place_Players();
    Empire(1).Set_Color(0x0000C0);
    Empire(2).Set_Color(0xC00000);
    Game_Date = 24000;
    Turn_Counter = 0;
    Game_Options().Simultaneous_Movement = true;
    Game_Options().Turn_Based_Movement = false;
    Game_Options().Play_Style = 1;
    Game_Options().Save_Folder = Temp.Path();
    Game_Options().Game_File_Name = "Pact";
    Clear_History();
    // They met and agreed Non-Aggression this turn; each log holds it.
    for (uint8_t P = 1; P <= 2; ++P) {
      const uint8_t Other = P == 1 ? 2 : 1;
      Empire(P).Politics->Set_Treaty(Other, Treaty_Non_Aggression, false);
      Empire(P).Log->Add_Entry(P, 0, 0, "Contact", "Contact", 0, 0, false, Other, Contact_Established_Category, 0, 0,
                               0);
    }
    // Empire 1 proposed; empire 2's acceptance reached empire 1's log.
    TPolitics_Message_Values Accept;
    Accept.Set_Header(Accept_Treaty_Message, 2, 1, 2);
    Accept.Set_Treaty(Treaty_Non_Aggression);
    Empire(1).Log->Add_Politics_Entry(1, 0, "Treaty", "Accepted", Accept);
  }
  void TearDown() override {
    Files.reset();
    Setup_World::TearDown();
  }

  // The players' orders files, then the host's turn.
  void Host_Turn() {
    std::string Name;
    ASSERT_TRUE(Save_Distribution_Game(Name, true));
    for (uint8_t Player = 1; Player <= 2; ++Player) {
      Current_Player = Player;
      ASSERT_TRUE(Save_Player_Changes(Name, true));
    }
    Current_Player = 0;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  }

  TTemp_Folder Temp;
  std::optional<TTest_Game_File_State> Files;
};

TEST_F(DiplomacyReportsGame, PlayersSeeTheirPactItsHistoryChartsAndClaims) {
  for (uint8_t P = 1; P <= 2; ++P) {
    Current_Player = P;
    TDlg_Treaty_Grid Grid(nullptr);
    ASSERT_EQ(Grid.Get_Empires().Count(), 2);
    EXPECT_EQ(Grid.Get_Cell_Text(2, 1), "NA") << int(P);
    EXPECT_EQ(Grid.Get_Cell_Text(1, 2), "NA") << int(P);
  }

  // Player 1 claims system 3 in Borders during the first turn; its orders
  // file carries the claim to the host, whose own copy is without it.
  for (uint8_t P = 1; P <= 2; ++P) ASSERT_FALSE(System_List().Get_System(3)->Is_Claimed_By(P));
  const uint8_t Column = System_List().Get_System(3)->Column;
  const uint8_t Row = System_List().Get_System(3)->Row;
  {
    std::string Name;
    ASSERT_TRUE(Save_Distribution_Game(Name, true));
    for (uint8_t Player = 1; Player <= 2; ++Player) {
      Current_Player = Player;
      TSystem& System = *System_List().Get_System(3);
      if (Player == 1) {
        TDlg_Borders Borders(nullptr);
        Borders.Get_Map().Mouse_Down(Column * TDlg_Borders::Cell_Size + 3, Row * TDlg_Borders::Cell_Size + 3);
        ASSERT_TRUE(System.Is_Claimed_By(1));
        EXPECT_TRUE(System.Changed);
      }
      ASSERT_TRUE(Save_Player_Changes(Name, true));
      System.Set_Claimed_By(1, false);
      System.Changed = false;
    }
    Current_Player = 0;
    ASSERT_TRUE(Process_Simultaneous_Turn(Name, true));
  }
  Host_Turn();
  Host_Turn();
  EXPECT_EQ(Game_Date, 24003);
  EXPECT_TRUE(System_List().Get_System(3)->Is_Claimed_By(1));

  Current_Player = 1;
  {
    TDlg_History History(nullptr);
    ASSERT_EQ(History.Get_Item_Ids().Count(), 1);
    EXPECT_EQ(History.Get_Current_Item(), 2);
    const TOrqGroupList& Events = History.Get_Events_List();
    ASSERT_EQ(Events.Row_Ids.Count(), 3);
    EXPECT_EQ(Events.Headings[0], "2400 - 2409");
    std::vector<std::string> Texts;
    for (int32_t I = 2; I <= 3; ++I) Texts.push_back(History.Get_Events().Texts[Events.Row_Ids.Get(I) - 1]);
    EXPECT_EQ(Texts, (std::vector<std::string>{"Contact established.", "Non-Aggression established."}));
  }
  {
    TDlg_Comparisons Comparisons(nullptr);
    ASSERT_EQ(Comparisons.Get_Turn_Count(), 3);
    EXPECT_EQ(Comparisons.Get_Data_Empires().Count(), 2);
    Comparisons.Draw_Chart();
    // Three points per empire at x 50, 250 and 450, each line in its colour.
    const TCanvas& Chart = Comparisons.Get_Chart().Canvas();
    for (uint8_t P = 1; P <= 2; ++P) {
      bool Drawn = false;
      for (int32_t Y2 = 20; Y2 <= 358 && !Drawn; ++Y2)
        Drawn = Chart.Get_Pixel(150, Y2) == Empire_Map_Colour(P) || Chart.Get_Pixel(350, Y2) == Empire_Map_Colour(P);
      EXPECT_TRUE(Drawn) << int(P);
    }
  }
  Current_Player = 2;
  TDlg_Borders Borders(nullptr);
  Borders.Button_Column_Click(TDlg_Borders::Id_Select_All);
  EXPECT_TRUE(Borders.Get_Ticked()[0]);
  Borders.Draw_Map();
  bool Shown = false;
  for (int32_t DY = 0; DY < 7; ++DY)
    for (int32_t DX = 0; DX < 7; ++DX)
      Shown = Shown || Borders.Get_Map().Canvas().Get_Pixel(Column * 7 + DX, Row * 7 + DY) ==
                           Empire_Map_Colour(1);
  EXPECT_TRUE(Shown) << "empire 2 sees empire 1's claim";
}

}  // namespace
