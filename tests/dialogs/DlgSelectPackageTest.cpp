// The package dialog, the trade dialog and the package report offscreen,
// driven by clicks on their tabs, lists and buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DlgSelectPackage.h"
#include "dialogs/DlgSelectTrade.h"
#include "dialogs/DiplomacyDialogsSupport.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/InterfaceHooks.h"
#include "interface/InterfaceTestSupport.h"

namespace {

using talks_test::Click_Column_Row;
using talks_test::Click_Group_Item;
using talks_test::Rows_Of;

// Hands message packages to the dialogs, clicks through them by row number and then reads the
// packages and lists back. The dialogs edit the caller's package in place, so a click shows up at
// once in the package that was handed over. A dialog opened by another dialog is answered by a
// handler that must be set up before the click that brings it up. List rows come back as kind
// headings in brackets and as item numbers counted from 1, and the tests lean on that numbering
// throughout. The fixture holds the world and one package, which starts empty.
class Package_Dialogs : public TPicture_Test {
protected:
  // Amounts of the package's items, in order.
  std::vector<int32_t> Amounts() const {
    std::vector<int32_t> Result;
    // Package items are numbered from 1 to the count, unlike the vector they are copied into.
    for (int32_t I = 1; I <= Package.Get_Count(); ++I) Result.push_back(Package.Get_Item_Amount(I));
    return Result;
  }

  talks_test::TTalks_World World;
  TMessage_Package Package;
};

// Wanting is tried before giving, over the same package. The wanting pass adds one item for each
// kind with an Any text, which makes six; the giving pass must add none, so the count is still six
// at the end.
TEST_F(Package_Dialogs, OnlyAWantedPackageOffersAnyEntriesAndOnlyOfSixKinds) {
  // A colony and a vessel of empire 2 stand in the world before the dialog lists planets and
  // ships.
  World.Add_Colony(1, 3, 2, "Bounty");
  World.Add_Vessel(1, 4, 2, "Drifter");
  // Kind (tab row), heading, the Any text when wanting (empty: none).
  struct TCase {
    int32_t Tab;
    const char* Heading;
    const char* Any;
  };
  const std::vector<TCase> Cases = {
      {1, "System", ""},          {2, "Planet", "Any Planet"},       {3, "Resource", ""},
      {4, "Technology", "Any Tech Area"}, {5, "Ship", "Any Ship"},   {6, "Unit", "Any Unit Transport"},
      {7, "Star Chart", "Any Starchart"}, {8, "Treaty", ""},         {9, "Comm Channel", "Any Comm Channel"},
  };
  for (bool Giving : {false, true}) {
    TDlg_Select_Package Dialog(nullptr);
    Dialog.Setup(Package, Giving ? "Gift" : "Get", Giving, 2);
    EXPECT_EQ(Dialog.Get_Title(), "Select Package");
    for (const TCase& Case : Cases) {
      Click_Column_Row(Dialog, Case.Tab);
      ASSERT_EQ(Dialog.Get_Selected_Tab(), Case.Tab);
      const TOrqGroupList& List = *Dialog.Get_Item_List();
      ASSERT_GE(List.Row_Ids.Count(), 1);
      EXPECT_EQ(Rows_Of(List)[0], std::string("[") + Case.Heading + "]");
      // The count is tested first so that an empty candidate list is never asked for its first
      // entry. Candidates count from 1, and an Any entry can only be the first.
      const bool Has_Any = Dialog.Get_Candidates().Count() > 0 && Dialog.Get_Candidates().Get(1) == Any_Item_Candidate;
      EXPECT_EQ(Has_Any, !Giving && *Case.Any != 0) << Case.Heading << (Giving ? " giving" : " wanting");
      // A kind without an Any entry has nothing more to check, and skipping it keeps the package
      // free of ordinary items.
      if (!Has_Any) continue;
      // The Any entry goes in as an Any item of one.
      Click_Group_Item(*Dialog.Get_Item_List(), 1);
      // The newest item is the last one, so its number equals the count.
      EXPECT_EQ(Package.Get_Item_Text(Package.Get_Count()), std::string(Case.Any) + " - 1");
    }
  }
  EXPECT_EQ(Package.Get_Count(), 6);
  EXPECT_TRUE(Package.Has_Any_Items());
}

// Amounts are held in thousands, and the multiplier buttons sit in the same column as the tabs, so
// their ids serve as row numbers for the clicks.
TEST_F(Package_Dialogs, ResourceAmountsFollowTheMultipliersAndShiftAndMergeUpTo250) {
  TDlg_Select_Package Dialog(nullptr);
  Dialog.Setup(Package, "Gift", true, 2);
  // The dialog does not open on the Resources tab, so the multipliers start out disabled.
  EXPECT_TRUE(Dialog.Get_Button_Disabled(TDlg_Select_Package::Times_Ten_Id));
  Click_Column_Row(Dialog, TDlg_Select_Package::Resources_Id);
  ASSERT_FALSE(Dialog.Get_Button_Disabled(TDlg_Select_Package::Times_Ten_Id));
  // The reference is taken once and used for the clicks that follow, while the multipliers change
  // beside it.
  TOrqGroupList& Items = *Dialog.Get_Item_List();
  ASSERT_EQ(Rows_Of(Items), (std::vector<std::string>{"[Resource]", "1", "2", "3"}));

  Click_Group_Item(Items, 1);                                          // 1 thousand minerals
  Click_Group_Item(Items, 1, Qt::LeftButton, Qt::ShiftModifier);       // 10 with Shift
  EXPECT_EQ(Amounts(), (std::vector<int32_t>{11}));
  // From 11, three clicks of 100 make 311 in all: 111, then 211, then 250 with 61 left over for a
  // second item of minerals.
  Click_Column_Row(Dialog, TDlg_Select_Package::Times_Hundred_Id);
  Click_Group_Item(Items, 1);
  Click_Group_Item(Items, 1);
  Click_Group_Item(Items, 1);
  // The merged item stops at 250; the rest starts a second one.
  EXPECT_EQ(Amounts(), (std::vector<int32_t>{250, 61}));
  EXPECT_EQ(Package.Get_Item_Text(1), "Minerals - 250000");
  // One multiplier at a time.
  Click_Column_Row(Dialog, TDlg_Select_Package::Times_Ten_Id);
  EXPECT_TRUE(Dialog.Get_Button_Down(TDlg_Select_Package::Times_Ten_Id));
  EXPECT_FALSE(Dialog.Get_Button_Down(TDlg_Select_Package::Times_Hundred_Id));
  // Radioactives do not merge with minerals, so they become item 3 behind the two mineral items.
  Click_Group_Item(Items, 3);  // 10 thousand radioactives

  // Removing on the Resources tab takes the multiplier's amount.
  TOrqGroupList& Held = *Dialog.Get_Package_List();
  // The numbers here are places in the package, so both mineral items have their own row and can
  // be reduced separately.
  ASSERT_EQ(Rows_Of(Held), (std::vector<std::string>{"[Resource]", "1", "2", "3"}));
  // The multiplier of ten is still down, so item 1 goes from 250 to 240 and item 2 keeps its 61.
  Click_Group_Item(Held, 1);
  EXPECT_EQ(Amounts(), (std::vector<int32_t>{240, 61, 10}));
  // On another tab the multipliers are disabled but stay down, and a click
  // takes one unit off.
  Click_Column_Row(Dialog, 1);
  EXPECT_TRUE(Dialog.Get_Button_Disabled(TDlg_Select_Package::Times_Ten_Id));
  EXPECT_TRUE(Dialog.Get_Button_Down(TDlg_Select_Package::Times_Ten_Id));
  Click_Group_Item(Held, 2);
  EXPECT_EQ(Amounts(), (std::vector<int32_t>{240, 60, 10}));
  // Back on Resources the multiplier acts again; an item that would go
  // below nothing is removed.
  Click_Column_Row(Dialog, TDlg_Select_Package::Resources_Id);
  // Item 3 holds 10 and the multiplier takes 10, which leaves nothing, so the item goes and the
  // two mineral items remain.
  Click_Group_Item(Held, 3);
  EXPECT_EQ(Amounts(), (std::vector<int32_t>{240, 60}));

  Click_Column_Row(Dialog, TDlg_Select_Package::Clear_Id);
  EXPECT_EQ(Package.Get_Count(), 0);
  EXPECT_EQ(Held.Row_Ids.Count(), 0);
}

// The two dialogs are built one after the other because the second must be set up after the option
// has changed.
TEST_F(Package_Dialogs, SingleItemsGoInOnceAndTheTechnologyTabNeedsTechTrades) {
  {
    TDlg_Select_Package Dialog(nullptr);
    Dialog.Setup(Package, "Get", false, 2);
    Click_Column_Row(Dialog, TDlg_Select_Package::Technology_Id);
    ASSERT_EQ(Dialog.Get_Selected_Tab(), TDlg_Select_Package::Technology_Id);
    // Physics is candidate 2 after the Any entry (areas by name: Armor, Physics).
    ASSERT_EQ(Dialog.Get_Candidates().Count(), 3);
    Click_Group_Item(*Dialog.Get_Item_List(), 3);
    ASSERT_EQ(Package.Get_Count(), 1);
    EXPECT_EQ(Package.Get_Item_Kind(1), Item_Technology);
    EXPECT_EQ(Package.Get_Item_Text(1), "Physics");
    // A right click on a package item opens its report and changes nothing.
    Headless_Interface_Log().Clear();
    Click_Group_Item(*Dialog.Get_Package_List(), 1, Qt::RightButton);
    EXPECT_EQ(Package.Get_Count(), 1);
    EXPECT_EQ(Headless_Interface_Log().Calls.back(), "Show_Tech_Area_Report 1 0");
  }
  Game_Options().Allow_Tech_Trades = false;
  TDlg_Select_Package Dialog(nullptr);
  Dialog.Setup(Package, "Get", false, 2);
  EXPECT_TRUE(Dialog.Get_Button_Disabled(TDlg_Select_Package::Technology_Id));
  // Clicking the disabled tab must leave the dialog on its first tab, with that tab's list still
  // showing.
  Click_Column_Row(Dialog, TDlg_Select_Package::Technology_Id);
  EXPECT_EQ(Dialog.Get_Selected_Tab(), 1);
  EXPECT_EQ(Rows_Of(*Dialog.Get_Item_List())[0], "[System]");
}

// Headings sort by name while the numbers under them keep package order. Minerals and Organics
// were added first and third, so Resource lists 1 and 3, and an Any planet falls under the plain
// Planet heading.
TEST_F(Package_Dialogs, PackagesAreListedUnderSortedKindHeadingsInPackageOrder) {
  TDlg_Package_Report Report(nullptr);
  Report.Set_Package(Package);
  EXPECT_EQ(Report.Get_List()->Row_Ids.Count(), 0);  // empty: not even a heading

  Package.Add_Item("Minerals", Item_Resource, 1, 5);
  Package.Add_Item("Sol", Item_System, 1, 0);
  Package.Add_Item("Organics", Item_Resource, 2, 7);
  Package.Add_Item("Any Planet", Item_Any_Planet, 1, 1);
  // The package is handed over again after the items were added, and the report then lists all
  // four.
  Report.Set_Package(Package);
  const std::vector<std::string> Grouped = {"[Planet]", "4", "[Resource]", "1", "3", "[System]", "2"};
  EXPECT_EQ(Rows_Of(*Report.Get_List()), Grouped);
  TMessage_Package Empty;
  TDlg_Select_Trade Trade(nullptr);
  // The wanted package comes first and the given one second, so the filled package must appear on
  // the give side only.
  Trade.Setup(Empty, Package, 2, false);
  EXPECT_EQ(Rows_Of(*Trade.Get_Give_List()), Grouped);
  EXPECT_EQ(Trade.Get_Want_List()->Row_Ids.Count(), 0);
}

TEST_F(Package_Dialogs, AnItemWhoseThingIsGoneReadsUnavailableAndSaysSo) {
  const uint16_t Planet = World.Add_Colony(1, 3, 2, "Bounty");
  const uint16_t Ship = World.Add_Vessel(1, 4, 2, "Drifter");
  // Each item bears a name its thing no longer has.
  struct TCase {
    uint8_t Kind;
    uint16_t Id;
    const char* Text;
  };
  const std::vector<TCase> Cases = {
      {Item_System, 1, "(Unavailable System)"},
      {Item_Planet, Planet, "(Unavailable Planet)"},
      {Item_Ship, Ship, "(Unavailable Ship)"},
      {Item_Technology, 2, "(Unavailable Technology Area)"},
  };
  for (const TCase& Case : Cases) Package.Add_Item("Gone", Case.Kind, Case.Id, 1);
  TDlg_Package_Report Report(nullptr);
  Report.Set_Package(Package);
  for (int32_t I = 1; I <= Package.Get_Count(); ++I) {
    const TCase& Case = Cases[static_cast<size_t>(I - 1)];
    EXPECT_EQ(Package.Get_Item_Text(I), Case.Text);
    // Clearing for each item lets the size check prove that this one click raised exactly one
    // message.
    Headless_Interface_Log().Clear();
    Click_Group_Item(*Report.Get_List(), I, Qt::RightButton);
    ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1U) << Case.Text;
    EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "This item has been rendered unavailable.");
  }
}

// The trade dialog is first used to change both packages and then opened over them again for
// viewing only, so the second half starts with one item on each side.
TEST_F(Package_Dialogs, TheTradeDialogChangesEitherSideUnlessItOnlyShowsIt) {
  TMessage_Package Want;
  TMessage_Package Give;
  {
    TDlg_Select_Trade Trade(nullptr);
    Trade.Setup(Want, Give, 2, false);
    EXPECT_EQ(Trade.Get_Title(), "Select Trade");
    // "Change Give": the package dialog over our own star charts.
    Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Dialog) {
      EXPECT_EQ(Dialog->Get_Caption(), "Give");
      Click_Column_Row(*Dialog, 7);
      Click_Group_Item(*Dialog->Get_Item_List(), 1);
      Dialog->close();
    });
    // The package dialog opens and closes within this click, so afterwards Give already holds the
    // chart and the give list has been refreshed.
    Click_Column_Row(Trade, 1);
    ASSERT_EQ(Give.Get_Count(), 1);
    EXPECT_EQ(Give.Get_Item_Kind(1), Item_Star_Chart);
    EXPECT_EQ(Rows_Of(*Trade.Get_Give_List()), (std::vector<std::string>{"[Star Chart]", "1"}));
    // "Change Want": wanted items, the Any entries first.
    Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Dialog) {
      EXPECT_EQ(Dialog->Get_Caption(), "Get");
      Click_Column_Row(*Dialog, 2);
      EXPECT_EQ(Dialog->Get_Candidates().Get(1), Any_Item_Candidate);
      Click_Group_Item(*Dialog->Get_Item_List(), 1);
      Dialog->close();
    });
    Click_Column_Row(Trade, 2);
    EXPECT_EQ(Rows_Of(*Trade.Get_Want_List()), (std::vector<std::string>{"[Planet]", "1"}));
  }
  TDlg_Select_Trade View(nullptr);
  View.Setup(Want, Give, 2, true);
  EXPECT_EQ(View.Get_Title(), "View Trade");
  EXPECT_TRUE(View.Get_Button_Disabled(1));
  EXPECT_TRUE(View.Get_Button_Disabled(2));
  // No handler is set up for these two clicks, since disabled buttons must open nothing and leave
  // both counts at one.
  Click_Column_Row(View, 1);
  Click_Column_Row(View, 2);
  EXPECT_EQ(Give.Get_Count(), 1);
  EXPECT_EQ(Want.Get_Count(), 1);
}

// The dialogs are not built here but come up through Show_Message_Package, which picks one by
// message type: 8 brings the trade dialog, 12 the package report.
TEST_F(Package_Dialogs, AReceivedTradeShowsInTheTradeDialogAndAGiftInThePackageReport) {
  Launch::Install_Package_Dialog_Hooks();
  TPolitics_Message_Values Trade;
  Trade.Set_Header(8, 2, 1, 2);
  Trade.Offered.Add_Item("Minerals", Item_Resource, 1, 5);
  Trade.Requested.Add_Item("Sol", Item_Star_Chart, 1, 0);
  std::vector<std::string> Seen;
  // The handler records into Seen by reference, because the dialog is gone by the time the call
  // returns.
  Ui_Test::When_Showing<TDlg_Select_Trade>([&](TDlg_Select_Trade* Dialog) {
    Seen.push_back(Dialog->Get_Title());
    Seen.push_back(Rows_Of(*Dialog->Get_Give_List())[0]);  // what they give
    Seen.push_back(Rows_Of(*Dialog->Get_Want_List())[0]);  // what they want
    Dialog->close();
  });
  Show_Message_Package(nullptr, 2, &Trade);
  EXPECT_EQ(Seen, (std::vector<std::string>{"View Trade", "[Resource]", "[Star Chart]"}));

  TPolitics_Message_Values Gift;
  Gift.Set_Header(12, 2, 1, 2);
  Gift.Offered.Add_Item("Organics", Item_Resource, 2, 9);
  Ui_Test::When_Showing<TDlg_Package_Report>([&](TDlg_Package_Report* Report) {
    Seen.push_back(Rows_Of(*Report->Get_List())[0]);
    Report->Get_Buttons()->OnButtonClicked(TDlg_Package_Report::Close_Id);
  });
  Show_Message_Package(nullptr, 2, &Gift);
  // The entry before this one is "[Star Chart]", so the check fails if the gift report never came
  // up.
  EXPECT_EQ(Seen.back(), "[Resource]");
}

}  // namespace
