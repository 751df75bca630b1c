// The scrap dialog and the retrofit design pick over own ships at a space
// yard: which actions the ticked set allows and what it yields, the list's
// members and orders, the confirmations, and the orders given in
// turn-based and in simultaneous play.
#include "dialogs/DlgScrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DlgRetrofitSelection.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "reports/ReportDrawing.h"
#include "interface/TextFitSupport.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "turns/OrderExecution.h"

namespace main_window_test {
namespace {

using Names = std::vector<std::string>;

// Sets up a dock with a space yard in one sector and several designs to put beside it. Each design
// differs from the others in what decides an action: the self-destruct charge, the hull, or being
// obsolete.
class Scrap_Dialog : public Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Vehicle_Sizes[Frigate_Hull].Cost.Set_Amount(1, 400);
    Vehicle_Sizes[Frigate_Hull].Cost.Set_Amount(3, 100);
    Game_Settings->Scrap_Ship_Percent_Returned = 50;
    // Frigates carry a self-destruct charge; the dock's gun can fire on them.
    Component(Charge, "Charge", 30, 0, {{96, 0, 0}});
    Component(Gun, "Gun", 31, 0, {});
    Ship_Components[Gun].Weapon_Type = 1;
    Ship_Components[Gun].Weapon = std::make_unique<TWeapon_Properties>();
    // The charge is added to the standard frigate design only. Raiders have none, and that is how
    // a mixed selection loses the self-destruct action.
    Vehicle_Designs.Get_Design(Frigate_Design)->Add_Component(Charge, 0);
    Dock_Design = Design("Dock", Station_Hull, {Bridge, Crew_Quarters, Life_Support, Yard, Gun});
    Raider_Design = Design("Raider", Frigate_Hull, {Engine, Bridge, Crew_Quarters, Life_Support});
    Old_Design = Design("Old", Frigate_Hull, {Engine, Bridge});
    // Obsolete, so the retrofit list must leave it out although its hull matches.
    Vehicle_Designs.Get_Design(Old_Design)->Set_Obsolete(true);
    Ship_Components[Sensor_Array].Cost.Set_Amount(1, 30);
    Lancer_Design = Design("Lancer", Frigate_Hull, {Engine, Engine, Bridge, Crew_Quarters, Life_Support, Sensor_Array});
    // Comes after all changes to hull, component and design, because the costs kept in a design do
    // not follow such changes by themselves.
    for (int32_t D = 1; D <= Vehicle_Designs.Get_Count(); ++D)
      Vehicle_Designs.Get_Design(D)->Update_Cost_And_Speed();
    Dock = &Build(Dock_Design, 1, 1, Yard_Sector);
    Dock->Set_Name("Dock");
    // Off by default, so that clicks act at once; the confirmation test switches it on.
    Empires()[1]->Options->Confirm_Scrap = false;
  }

  // Builds a ship beside the dock. The reference points into the game's object list, so it must
  // not be used after the ship has been scrapped.
  TShip& Named(uint16_t Design_Id, const std::string& Name) {
    TShip& S = Build(Design_Id, 1, 1, Yard_Sector);
    S.Restore_Movement();
    S.Set_Name(Name);
    return S;
  }

  // Gives the names in the order of the rows, so one comparison covers both who is listed and how
  // the list is sorted.
  static Names Listed(const TDlg_Scrap& Dialog) {
    Names Result;
    for (int32_t N = 1; N <= Dialog.Get_Vehicle_Ids().Count(); ++N)
      Result.push_back(Space_Object_List().Get_Object(Dialog.Get_Vehicle_Ids().Get(N))->Get_Name());
    return Result;
  }
  static int32_t Row_Of(const TDlg_Scrap& Dialog, const TSpace_Object& Ship) {
    return Dialog.Get_Vehicle_Ids().Index_Of(Ship.Id);
  }
  // A click toggles, so a ship that is already ticked would be unticked here. Index_Of counts from
  // 1 and Click_List_Row from 0, hence the minus 1.
  static void Tick(TDlg_Scrap& Dialog, const std::vector<const TSpace_Object*>& Ships) {
    for (const TSpace_Object* S : Ships) Dialog_Test::Click_List_Row(Dialog.Get_Vehicle_List(), Row_Of(Dialog, *S) - 1);
  }
  // Enabled actions among rows 4..10, as their captions' initials.
  static std::string Enabled(const TDlg_Scrap& Dialog) {
    std::string Result;
    // The letter for a row is at Row - 4: row 4 gives S, row 6 gives R, row 10 gives F.
    // Self-destruct is D because S is already scrap.
    const char Marks[] = "SARMUDF";
    for (int32_t Row = 4; Row <= 10; ++Row)
      if (!Dialog.Get_Button_Disabled(Row)) Result += Marks[Row - 4];
    return Result;
  }

  static constexpr uint8_t Yard_Sector = 40;
  static constexpr uint16_t Charge = 30, Gun = 31;
  uint16_t Dock_Design = 0, Raider_Design = 0, Old_Design = 0, Lancer_Design = 0;
  TShip* Dock = nullptr;
};

// The statistics panel's second note is wrapped at the panel's width.
TEST_F(Scrap_Dialog, TheSecondNoteIsDrawnWholeInsideThePanel) {
  TDlg_Scrap Dialog(Main);
  Dialog.Set_Location(1, Yard_Sector);
  // The wording, rectangle, colour and font are repeated in this test, so a change to the note in
  // the dialog has to be made here as well.
  const std::string Note =
      "(Note: Ships in a fleet must be separated from the fleet before any of these actions can be performed.)";
  Text_Fit::Expect_Whole_Text(
      Dialog.grab().toImage(), Bounds(320, 75 + 306, 250, 44), Note, Report_Colours::Label,
      [](TCanvas& C) { Set_Small_Font(C.Font); },
      [&Note](TCanvas& C, const TRect& R) { Draw_Wrapped_Text(C, Note, R); });
}

TEST_F(Scrap_Dialog, TheTickedSetDecidesTheActionsAndTheStatistics) {
  TShip& A = Named(Frigate_Design, "Able");
  TShip& B = Named(Frigate_Design, "Baker");
  TShip& C = Named(Raider_Design, "Charlie");
  TShip& M = Named(Frigate_Design, "Mote");
  M.Set_Mothballed(true);
  const TResource_Amounts One = A.Get_Scrap_Value();
  // A scrap value of 0 would let the comparisons below hold even if nothing were added up.
  ASSERT_GT(One[0], 0);
  struct TCase {
    std::vector<const TSpace_Object*> Ticked;
    std::string Actions;  // Scrap Analyze Retrofit Mothball Unmothball self-Destruct Fire on
    int32_t Minerals;
    std::string Research;
    std::string Self_Destruct;
  };
  // An action is offered when the whole ticked set can take it. Able and Charlie have different
  // designs, so R goes, and Charlie has no charge, so D goes. The mothballed Mote swaps M for U
  // and cannot self-destruct.
  const TCase Cases[] = {
      {{}, "", 0, "None", "No"},
      {{&A, &B}, "SARMDF", 2 * One[0], A.Get_Research_Potential_Text(), "Yes"},
      {{&A, &C}, "SAMF", One[0] + C.Get_Scrap_Value()[0], C.Get_Research_Potential_Text(), "No"},
      {{&M}, "SARUF", One[0], M.Get_Research_Potential_Text(), "No"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Actions);
    // A new dialog for each case starts with nothing ticked, so no selection carries over.
    TDlg_Scrap Dialog(Main);
    Dialog.Set_Location(1, Yard_Sector);
    Tick(Dialog, Case.Ticked);
    const TDlg_Scrap::TStatistics& S = Dialog.Get_Statistics();
    EXPECT_EQ(Enabled(Dialog), Case.Actions);
    EXPECT_EQ(S.Scrap_Value[0], Case.Minerals);
    EXPECT_EQ(S.Research_Potential, Case.Research);
    EXPECT_EQ(S.Can_Self_Destruct, Case.Self_Destruct);
    EXPECT_EQ(S.Space_Yard_In_Sector, "Yes");
    // The size is tested first, because the first case has no ticked ship to look at.
    const bool Mothballed_Only = Case.Ticked.size() == 1 && Case.Ticked[0] == &M;
    const TResource_Amounts No_Cost{0, 0, 0};
    EXPECT_EQ(S.Unmothball_Cost, Mothballed_Only ? M.Get_Unmothball_Cost() : No_Cost);
    // When retrofit is offered, the statistics hold the design shared by the ticked ships,
    // otherwise 0. The first case has no R, so its empty list is not indexed.
    EXPECT_EQ(S.Retrofit_Design, Case.Actions.find('R') != std::string::npos ? Case.Ticked[0]->Get_Design()->Get_Id() : 0);
  }

  // Once the yard has gone, nothing ticked can be scrapped and its value is 0.
  TDlg_Scrap Dialog(Main);
  Dialog.Set_Location(1, Yard_Sector);
  Tick(Dialog, {&A});
  // Moving the dock one sector on takes the yard away while the ship stays ticked. The system is
  // updated first, and the toggle call then makes the dialog work out its actions again.
  Dock->Set_Location(1, Yard_Sector + 1);
  System_List().Get_System(1)->Update();
  Dialog.Item_Toggled(1);
  EXPECT_TRUE(Dialog.Get_Button_Disabled(TDlg_Scrap::Id_Scrap));
  EXPECT_EQ(Dialog.Get_Statistics().Scrap_Value, (TResource_Amounts{0, 0, 0}));
}

TEST_F(Scrap_Dialog, FleetMembersAndCloakedShipsAreLeftOutAndBothOrdersSort) {
  Named(Raider_Design, "alpha");
  Named(Frigate_Design, "Zulu");
  Named(Frigate_Design, "Bravo");
  TShip& In_Fleet = Named(Frigate_Design, "Fleet Ship");
  // Being in a fleet is what keeps this ship off the list; its design is the same as Bravo's and
  // Zulu's.
  Fleet_Of_Ships(1, {&In_Fleet});
  const uint16_t Shade_Design = Design("Shade", Frigate_Hull, {Engine, Bridge, Cloak_Device, Fuel_Tank});
  TShip& Shade = Named(Shade_Design, "Shade");
  // The ship is given supply before it cloaks. The check two lines below stops the test if the
  // cloak did not take, since the ship would then be listed rightly.
  Shade.Set_Supply(100);
  Shade.Cloak();
  ASSERT_TRUE(Shade.Is_Cloaked());
  System_List().Get_System(1)->Update();

  TDlg_Scrap Dialog(Main);
  Dialog.Set_Location(1, Yard_Sector);
  // Sorting ignores case: by character code the small "alpha" would come after "Zulu".
  EXPECT_EQ(Listed(Dialog), (Names{"alpha", "Bravo", "Dock", "Zulu"}));
  Dialog_Test::Click_Column_Row(Dialog, TDlg_Scrap::Id_Order_By_Class);
  // Ships of one design now stand together, and within a design they keep the order of their
  // names: Bravo before Zulu.
  EXPECT_EQ(Listed(Dialog), (Names{"Dock", "Bravo", "Zulu", "alpha"}));
}

TEST_F(Scrap_Dialog, ConfirmationsAskOnlyForTheFourDestructiveActionsWhenTheOptionIsOn) {
  std::vector<std::string> Asked;
  bool Answer = false;
  // Replaces the headless answer with one the test controls, and records each question so that the
  // number and the wording can be checked.
  Interface_Hooks().Ask_Yes_No = [&](const std::string& Title, const std::string& Text) {
    EXPECT_EQ(Title, "Confirm Action");
    Asked.push_back(Text);
    return Answer;
  };
  // In simultaneous play an action becomes an order and the ship stays, so one ship can take all
  // five actions in turn.
  Game_Options().Turn_Based_Movement = false;
  TShip& A = Named(Frigate_Design, "Able");
  TDlg_Scrap Dialog(Main);
  Dialog.Set_Location(1, Yard_Sector);
  const auto Press = [&](int32_t Row) {
    // An action may leave the ship unticked. It is ticked again only if needed, because a click on
    // a ticked row would clear it.
    if (!Dialog.Get_Vehicle_List().Get_Checked(Row_Of(Dialog, A))) Tick(Dialog, {&A});
    Dialog_Test::Click_Column_Row(Dialog, Row);
  };
  for (const bool Confirm : {true, false}) {
    for (const bool Yes : {true, false}) {
      SCOPED_TRACE(std::to_string(Confirm) + std::to_string(Yes));
      Empires()[1]->Options->Confirm_Scrap = Confirm;
      Answer = Yes;
      Asked.clear();
      A.Get_Orders()->Clear_Orders();
      // Scrap, analyze, mothball, self-destruct and fire on, in that order. Retrofit is left out
      // because it opens a dialog of its own, and unmothball because the ship is not mothballed.
      for (const int32_t Row : {4, 5, 7, 9, 10}) Press(Row);
      // Five actions but four questions, since mothballing does not ask.
      EXPECT_EQ(Asked.size(), Confirm ? 4u : 0u);
      // The last action given is what stays in the queue.
      EXPECT_EQ(Orders_Of(A), (!Confirm || Yes) ? Names{"46 0:0 b0 w0"} : Names{"43 0:0 b0 w0"});
    }
  }
  EXPECT_TRUE(Dialog.Get_Changed());
  Empires()[1]->Options->Confirm_Scrap = true;
  Answer = false;
  Asked.clear();
  Press(4);
  EXPECT_EQ(Asked, (Names{"Are you sure you want to scrap these vehicles for their raw materials?"}));
}

TEST_F(Scrap_Dialog, TurnBasedPlayScrapsAtOnceAndSimultaneousPlayLeavesOnlyTheNewOrder) {
  TShip& A = Named(Frigate_Design, "Able");
  TShip& B = Named(Frigate_Design, "Baker");
  TShip& C = Named(Frigate_Design, "Charlie");
  const int32_t Minerals_Before = Empires()[1]->Stored_Amounts[1];
  // Worked out before the click, as the ships are gone afterwards. All three share a design, so
  // one value times three is the total.
  const int32_t Value = A.Get_Scrap_Value()[0] * 3;
  {
    TDlg_Scrap Dialog(Main);
    Dialog.Set_Location(1, Yard_Sector);
    Tick(Dialog, {&A, &B, &C});
    Dialog_Test::Click_Column_Row(Dialog, TDlg_Scrap::Id_Scrap);
    EXPECT_EQ(Listed(Dialog), (Names{"Dock"}));
    // Row 1 was Able and is now the dock; the tick must not pass to whichever ship moves up into
    // the row.
    EXPECT_FALSE(Dialog.Get_Vehicle_List().Get_Checked(1));
    // Scrapping at once does not mark the dialog as changed, whereas giving orders does, as the
    // confirmation test checks.
    EXPECT_FALSE(Dialog.Get_Changed());
  }
  EXPECT_EQ(Empires()[1]->Stored_Amounts[1], Minerals_Before + Value);

  Game_Options().Turn_Based_Movement = false;
  TShip& D = Named(Frigate_Design, "Delta");
  TShip& E = Named(Frigate_Design, "Echo");
  // Delta already has an order and Echo has none; both must end with the retrofit alone.
  D.Get_Orders()->Add_Order(Order_Sentry, 0, 0, 0, 0, "");
  // Cleared after the order is added, so that the flag found set later comes from the dialog.
  D.Changed = false;
  TDlg_Scrap Dialog(Main);
  Dialog.Set_Location(1, Yard_Sector);
  Tick(Dialog, {&D, &E});
  Ui_Test::When_Showing<TDlg_Retrofit_Selection>([&](TDlg_Retrofit_Selection* Pick) {
    // Row 1 counts from 0, so this is the second design offered, the Lancer. Clicking the row is
    // the whole choice; no button follows.
    Dialog_Test::Click_List_Row(Pick->Get_List(), 1);
  });
  Dialog_Test::Click_Column_Row(Dialog, TDlg_Scrap::Id_Retrofit);
  // The number after w in the order's text carries the id of the chosen design.
  const std::string Retrofit = "52 0:0 b0 w" + std::to_string(Lancer_Design);
  EXPECT_EQ(Orders_Of(D), Names{Retrofit});
  EXPECT_EQ(Orders_Of(E), Names{Retrofit});
  EXPECT_TRUE(D.Changed);
  // The ships stay listed, since nothing has happened to them yet, but their ticks in rows 1 and 3
  // are cleared.
  EXPECT_EQ(Listed(Dialog), (Names{"Delta", "Dock", "Echo"}));
  EXPECT_FALSE(Dialog.Get_Vehicle_List().Get_Checked(1) || Dialog.Get_Vehicle_List().Get_Checked(3));
  // When the empire's orders are carried out the ships have the new design.
  for (int32_t Kind = 1; Kind <= 3; ++Kind) Empires()[1]->Stored_Amounts[static_cast<size_t>(Kind)] = 10000;
  // The stores were filled beforehand, so a lack of resources cannot hold up the two retrofits.
  Execute_Empire_Orders(1);
  EXPECT_EQ(D.Get_Design()->Get_Id(), Lancer_Design);
  EXPECT_EQ(E.Get_Design()->Get_Id(), Lancer_Design);
}

TEST_F(Scrap_Dialog, RetrofitOffersOwnBuildableCurrentDesignsOfTheSameHullInListOrder) {
  // Another empire's design of the hull is never offered.
  TVehicle_Design Foreign;
  Foreign.Set_Owner(2);
  Foreign.Set_Name("Foreign");
  Foreign.Set_Vehicle_Size(Frigate_Hull);
  Vehicle_Designs.Append_Design(Foreign);
  TDlg_Retrofit_Selection Pick(Main);
  Pick.Setup(Frigate_Hull, Frigate_Design);
  std::vector<uint16_t> Offered;
  for (int32_t N = 1; N <= Pick.Get_Items().Count(); ++N) Offered.push_back(Pick.Get_Items().Get(N));
  // Left out are the frigate design itself, being the current one, the obsolete Old, the Dock with
  // its other hull, and the foreign design of empire 2.
  EXPECT_EQ(Offered, (std::vector<uint16_t>{Raider_Design, Lancer_Design}));
  EXPECT_FALSE(Pick.Get_Header().CanBeClicked);
  // The header is not clickable, and even a direct click call must leave the order as it is. The
  // selected design is still 0, meaning nothing picked.
  Pick.Header_Click(2);
  EXPECT_EQ(Pick.Get_Items().Get(1), Raider_Design);
  EXPECT_EQ(Pick.Get_Selected_Design(), 0);
  // Setup is called again on the same dialog and must drop the earlier offers, as the empty list
  // shows.
  Pick.Setup(Station_Hull, Dock_Design);  // the only design of its hull
  EXPECT_EQ(Pick.Get_Items().Count(), 0);
}

TEST_F(Scrap_Dialog, Screenshot) {
  TShip& A = Named(Frigate_Design, "Able");
  TShip& B = Named(Frigate_Design, "Baker");
  Named(Raider_Design, "Charlie").Set_Mothballed(true);
  TDlg_Scrap Dialog(Main);
  Dialog.Set_Location(1, Yard_Sector);
  Tick(Dialog, {&A, &B});
  Dialog.show();
  // Lets the pending show and paint events run before the picture is taken.
  QApplication::processEvents();
  EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Shots + "scrap_dialog.png"), "PNG"));
}

}  // namespace
}  // namespace main_window_test
