// The scrap facility dialog over a colony of the main window's world: its
// rows, its percent, its report, and order 49 that scraps what it returns.
#include <gtest/gtest.h>

#include <QApplication>

#include "dialogs/DlgScrapFacility.h"
#include "galaxy/Orders.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/ReportOverlay.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "QueueDialogsWorld.h"
#include "reports/GeneralReport.h"

namespace {

using namespace queue_dialogs_test;
using main_window_test::Shots;

// Adds two helpers to the colony world: one opens the dialog on a planet, the other reads back
// what a confirmed dialog would scrap.
class Scrap_Facility_Dialog : public Queue_Dialogs_World {
protected:
  // The main window is the parent, but the caller owns the dialog through the returned pointer and
  // destroys it at the end of its scope.
  std::unique_ptr<TDlg_Scrap_Facility> Open(TSpace_Object& Planet) {
    auto Dialog = std::make_unique<TDlg_Scrap_Facility>(Main);
    Dialog->Set_Planet(Planet.Id);
    return Dialog;
  }
  // Turns the dialog's list, which counts from 1, into a vector for comparison. The ids are
  // facility entries and not rows, so two rows of one entry give the same id twice.
  static std::vector<uint16_t> Checked(TDlg_Scrap_Facility& Dialog) {
    TWordList Ids;
    Dialog.Get_Checked_Ids(Ids);
    std::vector<uint16_t> Out;
    for (int32_t N = 1; N <= Ids.Count(); ++N) Out.push_back(Ids.Get(N));
    return Out;
  }
};

TEST_F(Scrap_Facility_Dialog, EachFacilityIsARowWithItsEntryAsId) {
  TPlanet& Planet = Colony(44, "Harbour", {Sensor_Net});
  // Three mines are stored as a single entry, the second of the colony. The list still gives each
  // mine its own row, so there are 1 + 3 = 4 rows with the ids 1, 2, 2, 2.
  Planet.Get_Planet_Owner()->Facilities->Add_Copy(TFacility_Storage(Mine_I, 3));
  auto Dialog = Open(Planet);
  EXPECT_EQ(Dialog->Get_Title(), "Select Facilities to Scrap");
  ASSERT_EQ(Dialog->Get_Item_Ids().Count(), 4);
  EXPECT_EQ(Dialog->Get_Item_Ids().Get(1), 1);
  for (int32_t Row = 2; Row <= 4; ++Row) EXPECT_EQ(Dialog->Get_Item_Ids().Get(Row), 2);
  // Click_List_Row counts from 0 while the id list counts from 1, so clicks 1 and 3 tick the
  // second and fourth rows, both mines of entry 2.
  Dialog_Test::Click_List_Row(Dialog->Get_Check_List(), 1);
  Dialog_Test::Click_List_Row(Dialog->Get_Check_List(), 3);
  Dialog->Button_Clicked(1);
  EXPECT_EQ(Checked(*Dialog), (std::vector<uint16_t>{2, 2}));

  TPlanet& Bare = Colony(45, "Bare", {});
  auto Empty = Open(Bare);
  EXPECT_EQ(Empty->Get_Item_Ids().Count(), 0);
  EXPECT_EQ(Empty->Get_Check_List().Get_Row_Count(), 0);
  // Confirming with no rows at all must work and give back an empty set.
  Empty->Button_Clicked(1);
  EXPECT_TRUE(Checked(*Empty).empty());
}

// Esc in the list cancels: the ticked facility is not handed back.
TEST_F(Scrap_Facility_Dialog, EscapeInTheListCancels) {
  TPlanet& Planet = Colony(44, "Harbour", {Mine_I, Sensor_Net});
  bool Closed = false;
  Ui_Test::When_Showing<TDlg_Scrap_Facility>([&Closed](TDlg_Scrap_Facility* Dialog) {
    Dialog_Test::Click_List_Row(Dialog->Get_Check_List(), 0);
    // The key goes to the grid inside the list, not to the dialog, so the test covers Escape while
    // the list has the focus.
    Ui_Test::Key(Dialog->Get_Check_List().Grid(), Qt::Key_Escape);
    Closed = !Dialog->isVisible();
    if (!Closed) Dialog->close();  // the test fails, not hangs
  });
  TWordList Positions;
  // The list goes in with an entry already there, so finding it empty afterwards shows that a
  // cancel clears it, not merely that nothing was added.
  Positions.Add(1);
  int32_t Percent = 0;
  Launch::Select_Facilities_To_Scrap(Main, Planet.Id, Positions, Percent);
  EXPECT_TRUE(Closed);
  EXPECT_EQ(Positions.Count(), 0);
}

TEST_F(Scrap_Facility_Dialog, TheOwnersReclamationInTheSectorRaisesThePercentInASystemOnly) {
  struct TCase {
    int32_t Setting;
    bool Reclaimer;
    bool In_System;
    int32_t Percent;
  };
  // Reclamation lifts 50 to 80 but does not lower a setting of 90, so the higher value wins. In
  // the last case the planet is in no system, and the reclaimer on it does not count.
  const TCase Cases[] = {{50, false, true, 50}, {50, true, true, 80}, {90, true, true, 90}, {50, true, false, 50}};
  // Each case builds its colony in a sector of its own, since a reclaimer left by an earlier case
  // would otherwise affect the next one in the same sector.
  uint8_t Sector = 20;
  for (const TCase& Case : Cases) {
    Game_Settings->Scrap_Facility_Percent_Returned = Case.Setting;
    TPlanet& Planet = Case.Reclaimer ? Colony(Sector, "Forge", {Mine_I, Reclaimer}) : Colony(Sector, "Forge", {Mine_I});
    ++Sector;
    // System 0 stands for no system; the sector is kept, so nothing else differs from the second
    // case.
    if (!Case.In_System) Planet.Place_At(0, Planet.Sector);
    auto Dialog = Open(Planet);
    EXPECT_EQ(Dialog->Get_Scrap_Limit(), Case.Percent) << Case.Setting << " " << Case.Reclaimer;
  }
}

TEST_F(Scrap_Facility_Dialog, ARightClickShowsTheRowsFacilityReport) {
  TPlanet& Planet = Colony(44, "Harbour", {Mine_I, Veil_Field});
  auto Dialog = Open(Planet);
  std::vector<int32_t> Reported;
  // Closes the report as it appears and notes its item, so the right click can return and the test
  // can check which facility was reported.
  Ui_Test::TClose_Showing<TDlg_General_Report> Closer([&](TDlg_General_Report& Report) {
    Reported.push_back(Report.Get_Item());
  });
  // This call counts rows from 1, unlike Click_List_Row, so 2 is the second facility.
  Dialog->Get_Check_List().On_Right_Click(2);
  EXPECT_EQ(Reported, (std::vector<int32_t>{Veil_Field}));
}

TEST_F(Scrap_Facility_Dialog, TheScrapFacilityOrderScrapsTheTickedRowAndRefundsTheValuesShown) {
  TPlanet& Planet = Colony(44, "Harbour", {Mine_I, Sensor_Net});
  Empires()[1]->Stored_Amounts[1] = 1000;
  Empires()[1]->Stored_Amounts[2] = 1000;
  // The order acts on the object selected in the main window. The current sector is set and its
  // objects refreshed before the planet's overlay can be shown, and all commands are then enabled
  // so that the order is not refused.
  Current_System = Planet.System;
  Current_Sector = Planet.Sector;
  Main->Refresh_Sector_Objects();
  ASSERT_TRUE(Show_Object_Overlay(Planet.Id));
  TOrder_Enables All{};
  All.fill(true);
  Main->Set_Command_Enables(All);
  int32_t Percent = 0;
  Ui_Test::When_Showing<TDlg_Scrap_Facility>([&](TDlg_Scrap_Facility* Dialog) {
    // The percent is taken from the dialog and used below to work out the expected refund, so the
    // test ties what is shown to what is paid.
    Percent = Dialog->Get_Scrap_Limit();
    Dialog_Test::Click_List_Row(Dialog->Get_Check_List(), 0);
    Dialog->repaint();
    EXPECT_TRUE(Dialog->grab().save(QString::fromStdString(Shots + "scrap_facility.png"), "PNG"));
    Dialog->Button_Clicked(1);
  });
  // Returns once the handler has confirmed the dialog, so the facility is gone and the refund
  // booked when the checks run.
  Main->Run_Tactical_Command(Order_Scrap_Facility, 0);
  EXPECT_EQ(Percent, 50);
  EXPECT_EQ(Planet.Get_Planet_Owner()->Facilities->Get_Text(), "1 x Sensor Net");
  TResource_Amounts Shown{};
  Facility_Types[Mine_I].Get_Cost_Percent(Percent, Shown);
  // The computed amounts count from 0 and the empire's stores from 1, so Shown[0] belongs to store
  // 1 and Shown[1] to store 2.
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], 1000 + Shown[0]);
  EXPECT_EQ(Empires()[1]->Stored_Amounts[2], 1000 + Shown[1]);
}

}  // namespace
