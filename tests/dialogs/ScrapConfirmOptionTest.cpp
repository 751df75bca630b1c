// A player's check of the scrapping confirmation: the row ticked or
// unticked in the options dialog decides whether the scrap dialog, opened
// by the main window's scrap order, asks before it scraps.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/DlgEmpireOptions.h"
#include "dialogs/DlgScrap.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqListVariants.h"
#include "interface/ReportOverlay.h"
#include "interface/UiTestSupport.h"

namespace main_window_test {
namespace {

class Scrap_Confirm_Option : public Main_Window_World {
protected:
  static constexpr uint8_t Yard_Sector = 40;
  static constexpr int32_t Confirm_Scrap_Row = 4;

  void SetUp() override {
    Main_Window_World::SetUp();
    Game_Options().Turn_Based_Movement = true;
    const uint16_t Dock_Design = Design("Dock", Station_Hull, {Bridge, Crew_Quarters, Life_Support, Yard});
    Build(Dock_Design, 1, 1, Yard_Sector).Set_Name("Dock");
  }

  // The option as the player sets it in the options dialog, closed by Enter.
  void Set_Option(bool Ticked) {
    bool Shown = false;
    Ui_Test::When_Showing<TDlg_Empire_Options>([&](TDlg_Empire_Options* Options) {
      Shown = true;
      Options->Get_List().Set_Checked(Confirm_Scrap_Row, Ticked);
      Ui_Test::Key(Options, Qt::Key_Return);
    });
    Show_Empire_Options(Main);
    ASSERT_TRUE(Shown);
    ASSERT_EQ(Empires()[1]->Options->Confirm_Scrap, Ticked);
  }
};

// Ticked, scrapping asks (and a "No" keeps the ship); unticked, it scraps
// without a question.
TEST_F(Scrap_Confirm_Option, TheOptionsRowDecidesWhetherScrappingAsks) {
  for (const bool Ticked : {true, false}) {
    SCOPED_TRACE(Ticked);
    TShip& Ship = Build(Frigate_Design, 1, 1, Yard_Sector);
    Ship.Set_Name("Old Hulk");
    const uint16_t Id = Ship.Id;
    Set_Option(Ticked);
    Headless_Interface_Log().Clear();
    // The ship shown in the side panel, as a click on it in the sector list does.
    Current_System = 1;
    Current_Sector = Yard_Sector;
    Main->Refresh_Sector_Objects();
    ASSERT_TRUE(Show_Object_Overlay(Id));
    ASSERT_TRUE(Is_Order_Enabled(Order_Scrap));
    bool Shown = false;
    Ui_Test::When_Showing<TDlg_Scrap>([&](TDlg_Scrap* Dialog) {
      Shown = true;
      const int32_t Row = Dialog->Get_Vehicle_Ids().Index_Of(Id);
      ASSERT_GT(Row, 0);
      Dialog_Test::Click_List_Row(Dialog->Get_Vehicle_List(), Row - 1);
      Dialog_Test::Click_Column_Row(*Dialog, TDlg_Scrap::Id_Scrap);
      Dialog->close();
    });
    Main->Run_Tactical_Command(Order_Scrap, 0);
    ASSERT_TRUE(Shown);
    const TSpace_Object* Left = Space_Object_List().Get_Object(Id);
    const bool Scrapped = Left == nullptr || Left->Is_Unused();
    const auto& Asked = Headless_Interface_Log().Questions;
    if (Ticked) {
      ASSERT_EQ(Asked.size(), 1u);
      EXPECT_EQ(Asked[0].Title, "Confirm Action");
      EXPECT_EQ(Asked[0].Text, "Are you sure you want to scrap these vehicles for their raw materials?");
      EXPECT_FALSE(Scrapped);  // answered "No"
      Space_Object_List().Remove_Object(Id);
    } else {
      EXPECT_TRUE(Asked.empty());
      EXPECT_TRUE(Scrapped);
    }
  }
}

}  // namespace
}  // namespace main_window_test
