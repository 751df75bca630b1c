// The planet sort and the planets list over the main window's world: planets
// of our own sector types in two systems, colonies, an asteroid field and
// colony ships of empire 1.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/DlgPlanets.h"
#include "dialogs/DlgSelectMount.h"
#include "dialogs/PlanetSort.h"
#include "empires/EmpireOptions.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/SectorTypes.h"
#include "galaxy/Orders.h"
#include "dialogs/WholeRowsSupport.h"
#include "foundation/GameSettings.h"
#include "interface/MainWindowWorld.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/UiTestSupport.h"
#include "reports/PlanetReport.h"

namespace {

using namespace ship_test;
using Names = std::vector<std::string>;

// The values must match the order of the Add_Type calls in SetUp, because a type gets its number
// from its place in the list: the first one added is 1, the belt is 4.
enum : uint16_t { Rock_Small = 1, Rock_Large, Ice_Medium, Asteroid_Belt };
enum : uint16_t { Rock_Pod = 40, Twin_Pod };

class Planet_Lists : public main_window_test::Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    Systems(2);
    // Despite its name, this is true when the type table was empty and the fixture fills it.
    // TearDown then clears the table; types that were there before are left alone.
    Saved_Types = Sector_Type_Count() == 0;
    if (Saved_Types) {
      // surface 1 rock, 2 ice; atmosphere 2 methane, 3 oxygen, 5 carbon dioxide
      Add_Type("Small Rock", 1, 1, 1, 3);
      Add_Type("Large Rock", 1, 1, 3, 2);
      Add_Type("Ice Ball", 1, 2, 2, 5);
      Add_Type("Belt", 2, 1, 1, 1);
    }
    Component(Rock_Pod, "Rock Pod", 40, 0, {{97, 0, 0}});
    // The twin pod has two abilities where the rock pod has one. A ship carrying it is therefore
    // listed twice among the colony ships, and the tests find it able to settle ice as well.
    Component(Twin_Pod, "Twin Pod", 41, 0, {{97, 0, 0}, {98, 0, 0}});
  }
  void TearDown() override {
    if (Saved_Types) Clear_Sector_Types();
    Main_Window_World::TearDown();
  }

  static void Add_Type(const std::string& Name, uint8_t Physical, uint8_t Surface, int32_t Size, uint8_t Atmosphere) {
    auto Type = std::make_unique<TSector_Type>();
    Type->Physical_Type = Physical;
    Type->Description = Name;
    Type->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
    Type->Planet_Details->Planet_Size_Number = static_cast<uint8_t>(Size);
    Type->Planet_Details->Surface = Surface;
    Type->Planet_Details->Atmosphere = Atmosphere;
    // The number is the current count plus one, so types must be added one after another without
    // gaps. The list takes over ownership of the type.
    Sector_Types.Put_Last(Sector_Type_Count() + 1, std::move(Type));
  }

  static TPlanet& Planet(uint8_t System, uint8_t Sector, const std::string& Name, uint16_t Type, int32_t Value = 10,
                         double Conditions = 1.0) {
    // The planet is prepared in a local draft and then added. The returned reference comes from
    // the object list by id, because the draft is gone when the function ends. The systems are
    // updated so that the new planet is taken into account. Value is used for all three resource
    // values.
    TPlanet Draft;
    Draft.Set_Planet(Type, Name, {Value, Value, Value}, Conditions);
    Draft.Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Draft, true);
    System_List().Update_All_Systems();
    return static_cast<TPlanet&>(*Space_Object_List().Get_Object(Id));
  }

  // A colony of the owner (0 for none of the empires) on a new planet.
  static TPlanet& Colonised(uint8_t Owner, uint8_t System, uint8_t Sector, const std::string& Name, uint16_t Type) {
    TPlanet Draft;
    Draft.Set_Planet(Type, Name, {10, 10, 10}, 1.0);
    // The owner record is filled in and given to the draft before the draft is added, so the
    // planet enters the object list as a colony already.
    TPlanet_Owner Record(&Draft);
    Record.Set_Up_Colony(Owner, 10, "Colony", false);
    Draft.Create_Colony(Record);
    Draft.Set_Location(System, Sector);
    const uint16_t Id = Space_Object_List().Add_Object(Draft, true);
    System_List().Update_All_Systems();
    return static_cast<TPlanet&>(*Space_Object_List().Get_Object(Id));
  }

  // Names listed by the dialog opened in the view, sorted.
  Names Listed_In(int32_t View) {
    // The dialog takes its first view from this option while it is being built, so the option must
    // be written before.
    Empires()[1]->Options->Dialog_State[Dialog_State_Planets_Page] = View;
    TDlg_Planets Dialog(Main);
    Names Got = Names_Of(Dialog.Get_Item_Ids());
    // Sorted by bytes to make the result independent of the player's sort keys; the expected lists
    // are therefore alphabetical.
    std::sort(Got.begin(), Got.end());
    return Got;
  }

  // Builds a ship of empire 1 around the given pod. The static counter gives each ship a design
  // name of its own, so ships can be told apart by name, even across tests.
  static TShip& Colony_Ship(uint16_t Pod, uint8_t System, uint8_t Sector) {
    static int Number = 0;
    TShip& Ship = Build(Design("Settler " + std::to_string(++Number), Frigate_Hull,
                               {Engine, Engine, Engine, Bridge, Crew_Quarters, Life_Support, Fuel_Tank, Pod}),
                        1, System, Sector);
    // Makes the ship count as one that has not moved yet; tests that need a moved ship call
    // Clear_Movement afterwards.
    Ship.Restore_Movement();
    return Ship;
  }

  // Keeps order and repeats, so a ship listed twice gives its name twice.
  static Names Names_Of(const TWordList& Ids) {
    Names Out;
    for (int32_t N = 1; N <= Ids.Count(); ++N) Out.push_back(Space_Object_List().Get_Object(Ids.Get(N))->Get_Name());
    return Out;
  }
  static TWordList Ids_Of(std::initializer_list<const TSpace_Object*> Objects) {
    TWordList Ids;
    for (const TSpace_Object* Object : Objects) Ids.Add(Object->Id);
    return Ids;
  }
  // Turns each order into a short text of operation, system:sector, byte and word. An order to
  // sector 60 of system 1 with operation 1 reads "1 1:60 b0 w0".
  static std::vector<std::string> Orders_Of(TSpace_Object& Ship) {
    std::vector<std::string> Out;
    TOrders_List* Orders = Ship.Get_Orders();
    // A ship without an orders list gives an empty result; the pointer is tested before Count in
    // every round.
    for (int32_t N = 1; Orders && N <= Orders->Count(); ++N) {
      const TOrder& O = *Orders->Get_Order(static_cast<uint16_t>(N));
      Out.push_back(std::to_string(O.Op) + " " + std::to_string(O.Target_System) + ":" +
                    std::to_string(O.Target_Sector) + " b" + std::to_string(O.Param_Byte) + " w" +
                    std::to_string(O.Param_Word));
    }
    return Out;
  }

  bool Saved_Types = false;
};

TEST_F(Planet_Lists, SortPlanetsOrdersByEachCriterion) {
  // Written in lower case on purpose: by bytes it would come after Beta and Cedar, but the name
  // criterion has to put it first.
  TPlanet& Alpha = Planet(1, 30, "alpha", Rock_Large, 5, 0.5);
  TPlanet& Beta = Planet(1, 20, "Beta", Ice_Medium, 20, 0.9);
  TPlanet& Cedar = Planet(2, 10, "Cedar", Rock_Small, 12, 0.7);
  TPlanet& Harbour = Own_Colony(40, "Harbour");
  TPlanet& Anchor = Own_Colony(41, "Anchor");
  struct TCase {
    TPlanet_Sort_Codes Codes;
    // With two or more planets, this order differs from the expected one, so a sort that did
    // nothing would fail.
    std::vector<const TSpace_Object*> In;
    Names Expected;
  } Cases[] = {
      {{Planet_Sort_Name, 0, 0, 0, 0}, {&Beta, &Cedar, &Alpha}, {"alpha", "Beta", "Cedar"}},
      {{Planet_Sort_Size, 0, 0, 0, 0}, {&Alpha, &Beta, &Cedar}, {"Cedar", "Beta", "alpha"}},
      // "Carbon Dioxide" < "Methane" < "Oxygen" byte-wise
      {{Planet_Sort_Atmosphere, 0, 0, 0, 0}, {&Cedar, &Alpha, &Beta}, {"Beta", "alpha", "Cedar"}},
      // one system by sector, the other ("Oskan" before "Veyra") by its name
      {{Planet_Sort_Location, 0, 0, 0, 0}, {&Alpha, &Beta, &Cedar}, {"Cedar", "Beta", "alpha"}},
      // the descending ones put the largest first
      {{Planet_Sort_Value_1, 0, 0, 0, 0}, {&Alpha, &Cedar, &Beta}, {"Beta", "Cedar", "alpha"}},
      {{Planet_Sort_Value_1 + 2, 0, 0, 0, 0}, {&Alpha, &Beta, &Cedar}, {"Beta", "Cedar", "alpha"}},
      {{Planet_Sort_Conditions, 0, 0, 0, 0}, {&Alpha, &Cedar, &Beta}, {"Beta", "Cedar", "alpha"}},
      // equal populations fall through to the name
      {{Planet_Sort_Population, Planet_Sort_Name, 0, 0, 0}, {&Harbour, &Anchor}, {"Anchor", "Harbour"}},
      // uncolonised planets have no queue: equal, the next code decides
      {{Planet_Sort_Queue_Item, Planet_Sort_Queue_Time, Planet_Sort_Name, 0, 0}, {&Cedar, &Alpha}, {"alpha", "Cedar"}},
      {{Planet_Sort_Name, 0, 0, 0, 0}, {&Cedar}, {"Cedar"}},
  };
  for (const TCase& Case : Cases) {
    TWordList Ids;
    for (const TSpace_Object* Object : Case.In) Ids.Add(Object->Id);
    // Sorts the list in place. The codes are tried from left to right, a later one counting only
    // where the earlier ones find two planets equal, and 0 is an unused place.
    Sort_Planets(Ids, Case.Codes);
    EXPECT_EQ(Names_Of(Ids), Case.Expected) << "first code " << Case.Codes[0];
  }
  // no criterion: every order is accepted and nothing is lost
  TWordList Ids = Ids_Of({&Alpha, &Beta, &Cedar, &Harbour});
  Sort_Planets(Ids, {0, 0, 0, 0, 0});
  Names Got = Names_Of(Ids);
  // Without a criterion the order is open, so both sides are compared sorted. This sort goes by
  // bytes, which puts the lower-case alpha last.
  std::sort(Got.begin(), Got.end());
  EXPECT_EQ(Got, (Names{"Beta", "Cedar", "Harbour", "alpha"}));
  EXPECT_EQ(Compare_Planet_Codes(Alpha.Id, Beta.Id, {0, 0, 0, 0, 0}), Planet_Compare_Equal);
  // The flag turns the question round: with true the pair alpha, Beta is in order, with false the
  // pair Beta, alpha is.
  EXPECT_TRUE(Compare_Planets(Alpha.Id, Beta.Id, true, {Planet_Sort_Name, 0, 0, 0, 0}));
  EXPECT_TRUE(Compare_Planets(Beta.Id, Alpha.Id, false, {Planet_Sort_Name, 0, 0, 0, 0}));
}

TEST_F(Planet_Lists, ViewsListTheirPlanetsAndTheAvoidFlagIsKept) {
  Planet(1, 30, "Rockfall", Rock_Small);
  Planet(2, 31, "Frostbite", Ice_Medium);
  Planet(1, 32, "Rubble", Asteroid_Belt);
  Own_Colony(40, "Harbour");
  TPlanet& Target = Planet(2, 33, "Goal", Rock_Large);
  TShip& Bound = Colony_Ship(Rock_Pod, 1, 50);
  // The order carries the planet's id as well as its place, and it alone is what makes Goal a
  // planet with a ship on its way.
  Bound.Get_Orders()->Add_Order(Order_Colonize, 2, 33, 0, Target.Id, "");
  // The belt is missing here on purpose: asteroids have a view of their own, and the loop below
  // checks that no other view shows them.
  const Names Solid{"Frostbite", "Goal", "Harbour", "Rockfall"};
  EXPECT_EQ(Listed_In(TDlg_Planets::All_View), Solid);
  EXPECT_EQ(Listed_In(TDlg_Planets::All_Colonies_View), Names{"Harbour"});
  EXPECT_EQ(Listed_In(TDlg_Planets::Enroute_View), Names{"Goal"});
  EXPECT_EQ(Listed_In(TDlg_Planets::Asteroids_View), Names{"Rubble"});
  EXPECT_EQ(Listed_In(TDlg_Planets::Special_View), Names{});
  for (int32_t View = TDlg_Planets::All_View; View <= TDlg_Planets::Special_View; ++View) {
    if (View == TDlg_Planets::Asteroids_View) continue;
    const Names Got = Listed_In(View);
    EXPECT_EQ(std::count(Got.begin(), Got.end(), "Rubble"), 0) << "view " << View;
  }
  // the view it was closed in reopens; " No Sys To Avoid" drops system 2 and is remembered
  Empires()[1]->Add_System_To_Avoid(2);
  Empires()[1]->Options->Dialog_State[Dialog_State_Planets_Page] = TDlg_Planets::All_View;
  {
    TDlg_Planets Dialog(Main);
    EXPECT_EQ(Dialog.Get_Selected_Tab(), TDlg_Planets::All_View);
    // The button is put down first, so that the click handler finds it pressed.
    Dialog.Set_Button_Down(TDlg_Planets::No_Avoided_Id, true);
    Dialog.Button_Column_Click(TDlg_Planets::No_Avoided_Id);
    // Changes the tab without refilling the list. The view is stored when the dialog goes away at
    // the end of this block, which the next dialog then shows.
    Dialog.Set_Selected_Tab(TDlg_Planets::All_Colonies_View);
  }
  EXPECT_TRUE(Empires()[1]->Options->Planets_No_Avoided_Systems);
  TDlg_Planets Dialog(Main);
  EXPECT_EQ(Dialog.Get_Selected_Tab(), TDlg_Planets::All_Colonies_View);
  Dialog.Set_Selected_Tab(TDlg_Planets::All_View);
  // Selecting a tab is not enough to relist; the click does that. Frostbite and Goal lie in the
  // avoided system 2 and drop out, although this dialog never had its button pressed.
  Dialog.Button_Column_Click(TDlg_Planets::All_View);
  Names Got = Names_Of(Dialog.Get_Item_Ids());
  std::sort(Got.begin(), Got.end());
  EXPECT_EQ(Got, (Names{"Harbour", "Rockfall"}));
}

TEST_F(Planet_Lists, EachViewListsThePlanetsByOwnerAndByWhatThePlayerCanSettle) {
  // Empire 1 settles rock and breathes oxygen; empire 2 is met at war,
  // empire 3 under a non-aggression treaty; owner 0 is non-aligned.
  Empires().Create(3).Set_Empire_Name("Empire 3", "");
  Empire_Count = 3;
  // The treaties sort the foreign colonies: war makes Raider an enemy, non-aggression makes Friend
  // an ally. Nomad has no empire behind it and is listed with the enemies.
  Empires()[1]->Politics->Set_Treaty(2, Treaty_War, false);
  Empires()[1]->Politics->Set_Treaty(3, Treaty_Non_Aggression, false);
  Empires()[1]->Set_Planet_Surface(1);
  Empires()[1]->Set_Atmosphere(3);
  Planet(1, 30, "Breeze", Rock_Small);  // oxygen
  TPlanet& Dust = Planet(2, 31, "Dust", Rock_Large);  // methane
  Planet(2, 32, "Frost", Ice_Medium);
  Planet(1, 33, "Rubble", Asteroid_Belt);
  // An ice planet like Frost, but with an ability of its own, which alone brings it into the
  // special view.
  Planet(1, 34, "Relic", Ice_Medium).Inherent_Abilities.Add_Ability(122, "Ruins", 1, 0);
  Own_Colony(40, "Harbour");
  Colonised(2, 1, 41, "Raider", Rock_Large);
  Colonised(3, 1, 42, "Friend", Rock_Large);
  Colonised(0, 1, 43, "Nomad", Ice_Medium);
  // detected but not seen (nothing of empire 1 looks into system 2): not a colony to it
  Colonised(2, 2, 44, "Ghost", Rock_Small);
  System_List().Append_System();  // never explored by empire 1
  // Must appear in no view at all: it would fit several of them, being small and oxygen-rich rock,
  // but its system is unexplored.
  Planet(3, 10, "Beyond", Rock_Small);
  System_List().Update_All_Systems();
  Colony_Ship(Rock_Pod, 1, 50).Get_Orders()->Add_Order(Order_Colonize, 2, 31, 0, Dust.Id, "");
  // The settling views follow the surface: ice planets are missing from the colonizable ones,
  // whoever owns them. The empty view also drops the colonies the player can see, leaving Breeze,
  // Dust and the unseen Ghost. Dust breathes methane and so is not among the breathable ones.
  const struct {
    int32_t View;
    Names Expected;
  } Cases[] = {
      {TDlg_Planets::All_View, {"Breeze", "Dust", "Friend", "Frost", "Ghost", "Harbour", "Nomad", "Raider", "Relic"}},
      {TDlg_Planets::Colonizable_View, {"Breeze", "Dust", "Friend", "Ghost", "Harbour", "Raider"}},
      {TDlg_Planets::All_Colonies_View, {"Friend", "Harbour", "Nomad", "Raider"}},
      {TDlg_Planets::Enemy_Colonies_View, {"Nomad", "Raider"}},
      {TDlg_Planets::Ally_Colonies_View, {"Friend"}},
      {TDlg_Planets::Empty_View, {"Breeze", "Dust", "Ghost"}},
      {TDlg_Planets::Breathable_View, {"Breeze", "Ghost"}},
      {TDlg_Planets::Enroute_View, {"Dust"}},
      {TDlg_Planets::Asteroids_View, {"Rubble"}},
      {TDlg_Planets::Special_View, {"Relic"}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(Listed_In(Case.View), Case.Expected) << "view " << Case.View;
}

// A colony of another empire that hides under a cloak stronger than the
// player's sensors in a system he has explored is no planet he knows: no
// view lists it until his sensors match the cloak or the veil is lifted.
TEST_F(Planet_Lists, APlanetHiddenByACloakedColonyInAnExploredSystemIsNotListed) {
  // The facilities below get their numbers from the count, and the guard after this clears the
  // whole table, so it must start out empty.
  ASSERT_EQ(Facility_Types.Count(), 0);
  // Clears the table in its destructor, because a failed ASSERT returns from the test early and
  // would skip a call at the end.
  struct TFacility_Types_Cleared {
    ~TFacility_Types_Cleared() { Clear_Facilities(); }
  } Cleared;
  const auto Facility = [](const std::string& Name, int32_t Ability, int32_t Level) {
    auto Kind = std::make_unique<TFacility>();
    Kind->Id = static_cast<uint16_t>(Facility_Types.Count() + 1);
    Kind->Name = Name;
    Kind->Abilities.Add_Ability(Ability, Name, 1, Level);  // sensor kind 1
    // Copied before the facility is moved into the list; afterwards Kind is null and could not be
    // asked for its number.
    const uint16_t Id = Kind->Id;
    Facility_Types.Put_Last(Id, std::move(Kind));
    return Id;
  };
  // Cloak and sensors both have level 4, so the test covers the border case: equal sensors are
  // enough to see through.
  const uint16_t Veil = Facility("Veil", 44, 4);
  const uint16_t Sensors = Facility("Deep Sensors", 45, 4);
  Empires()[1]->Politics->Set_Treaty(2, Treaty_War, false);
  TPlanet& Harbour = Own_Colony(40, "Harbour");
  // An uncloaked colony with the same owner, type and system. It stays listed throughout, which
  // shows that the cloak and nothing else hides the other one.
  Colonised(2, 1, 41, "Raider", Rock_Large);
  TPlanet& Veiled = Colonised(2, 1, 42, "Veiled", Rock_Large);
  Veiled.Get_Planet_Owner()->Facilities->Add_Facilities(Veil, 1);
  // The new facility takes effect through the derived values, so they are refreshed before the
  // planet is told to cloak.
  Veiled.Update_Derived();
  Veiled.Cloak();
  // These two conditions are asserted because without them the planet could be missing from the
  // lists for another reason, or not be hidden at all.
  ASSERT_TRUE(Veiled.Is_Cloaked());
  ASSERT_TRUE(System_List().Is_Explored_By(1, 1));
  const struct {
    int32_t View;
    Names Expected;
  } Hidden[] = {
      {TDlg_Planets::All_View, {"Harbour", "Raider"}},
      {TDlg_Planets::All_Colonies_View, {"Harbour", "Raider"}},
      {TDlg_Planets::Enemy_Colonies_View, {"Raider"}},
  };
  for (const auto& Case : Hidden) EXPECT_EQ(Listed_In(Case.View), Case.Expected) << "view " << Case.View;
  for (int32_t View = TDlg_Planets::All_View; View <= TDlg_Planets::Special_View; ++View) {
    const Names Got = Listed_In(View);
    EXPECT_EQ(std::count(Got.begin(), Got.end(), "Veiled"), 0) << "view " << View;
  }
  // sensors of the cloak's level see through it
  Harbour.Get_Planet_Owner()->Facilities->Add_Facilities(Sensors, 1);
  // First the planet's derived values, then the systems, so that the second step works with the
  // new sensor level.
  Harbour.Update_Derived();
  System_List().Update_All_Systems();
  EXPECT_EQ(Listed_In(TDlg_Planets::Enemy_Colonies_View), (Names{"Raider", "Veiled"}));
  // without them, the lifted veil shows the colony again
  Harbour.Get_Planet_Owner()->Facilities->Clear();
  Harbour.Update_Derived();
  System_List().Update_All_Systems();
  // Proves that the colony is hidden again; otherwise the last check would pass without Decloak
  // doing anything.
  ASSERT_EQ(Listed_In(TDlg_Planets::Enemy_Colonies_View), Names{"Raider"});
  Veiled.Decloak();
  EXPECT_EQ(Listed_In(TDlg_Planets::Enemy_Colonies_View), (Names{"Raider", "Veiled"}));
}

TEST_F(Planet_Lists, ShipEnrouteSortsBySizeAndAClickGoesToThePlanet) {
  Planet(1, 30, "Large", Rock_Large);
  Planet(1, 31, "Small", Rock_Small);
  Planet(1, 32, "Medium", Ice_Medium);
  // The five sort keys lie directly behind the stored page in the same array, so the pointer to
  // the next entry serves as their start.
  int32_t* Keys = &Empires()[1]->Options->Dialog_State[Dialog_State_Planets_Page + 1];
  for (int32_t N = 0; N < 5; ++N) Keys[N] = 0;
  // The only key in use. Under it the list comes by size, smallest first, which differs from the
  // order in which the planets were made.
  Keys[0] = 7;
  TDlg_Planets Dialog(Main);
  Dialog.show();
  EXPECT_EQ(Names_Of(Dialog.Get_Item_Ids()), (Names{"Small", "Medium", "Large"}));
  // With rows 36 high, y 41 is the second row. The dialog was shown before, so its being invisible
  // now means that the click closed it.
  Dialog.List_Mouse_Down(TMouse_Button::Left, TShiftState{}, 5, 36 + 5);
  EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(Planet_Lists, SendColonyShipGivesTheNearestIdleShipItsOrders) {
  TPlanet& Ice = Planet(1, 60, "Frostbite", Ice_Medium);
  TPlanet& Rock = Planet(1, 70, "Rockfall", Rock_Small);
  {
    TDlg_Planets Dialog(Main);
    // Without an idle colony ship there is nothing to send, and the button has to say so.
    EXPECT_TRUE(Dialog.Get_Button_Disabled(TDlg_Planets::Send_Ship_Id));
    EXPECT_EQ(Dialog.Get_Idle_Ships().Count(), 0);
  }
  TShip& Far = Colony_Ship(Rock_Pod, 1, 0);
  TShip& Near = Colony_Ship(Rock_Pod, 1, 72);
  TShip& Twin = Colony_Ship(Twin_Pod, 1, 168);
  TShip& Sleeper = Colony_Ship(Rock_Pod, 1, 71);
  // Set before the dialog is built, since that is when the ship lists are collected. Parked right
  // beside the rock planet, this ship would be the natural choice if it counted.
  Sleeper.Status = Ship_Status_Mothballed;
  // With both options off, a ship without movement left is not sent, which the last part of this
  // test relies on. The same dialog also goes on to be used after sending a ship.
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Simultaneous_Movement = false;
  TDlg_Planets Dialog(Main);
  // the twin-pod ship counts twice among the colonising ships, once among
  // the idle; a mothballed ship takes no orders and is neither
  EXPECT_EQ(Names_Of(Dialog.Get_Colony_Ships()), (Names{Far.Get_Name(), Near.Get_Name(), Twin.Get_Name(), Twin.Get_Name()}));
  EXPECT_EQ(Dialog.Get_Idle_Ships().Count(), 3);
  EXPECT_FALSE(Dialog.Get_Button_Disabled(TDlg_Planets::Send_Ship_Id));
  // cancelled: nothing is sent
  {
    // Answers the planet chooser that the click opens, where 0 means no choice. It must exist
    // before the click and gets a block of its own so that it is gone before the next one.
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({0});
    Dialog.Button_Column_Click(TDlg_Planets::Send_Ship_Id);
  }
  EXPECT_EQ(Dialog.Get_Colonize_Target(), 0);
  // the ice planet: only the twin-pod ship can settle it, far as it is
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Ice.Id});
    Dialog.Button_Column_Click(TDlg_Planets::Send_Ship_Id);
  }
  EXPECT_EQ(Dialog.Get_Colonize_Target(), Twin.Id);
  const std::string Ice_Word = " w" + std::to_string(Ice.Id);
  // Three orders come out of one click. The last two both point to sector 60 of system 1, and the
  // final one also carries the planet's id in its word.
  EXPECT_EQ(Orders_Of(Twin), (std::vector<std::string>{"6 0:0 b1 w0", "1 1:60 b0 w0", "4 1:60 b0" + Ice_Word}));
  EXPECT_TRUE(Twin.Changed);
  // The idle list is kept up to date in the open dialog: three before, two after, so the ship
  // cannot be sent a second time.
  EXPECT_EQ(Dialog.Get_Idle_Ships().Count(), 2);
  EXPECT_EQ(Dialog.Get_Enroute_Ship(Ice.Id), Twin.Id);
  // the rock: the nearest idle ship goes; one that has moved is passed over under turn-based movement
  Near.Clear_Movement();
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Rock.Id});
    Dialog.Button_Column_Click(TDlg_Planets::Send_Ship_Id);
  }
  // Near has moved, Twin has its orders and Sleeper is mothballed, which leaves the ship in sector
  // 0.
  EXPECT_EQ(Dialog.Get_Colonize_Target(), Far.Id);
  EXPECT_TRUE(Orders_Of(Near).empty());
  EXPECT_TRUE(Orders_Of(Sleeper).empty());
}

TEST_F(Planet_Lists, OfTwoEquallyNearIdleShipsTheFirstGoesAndARightClickReportsThePlanet) {
  TPlanet& Rock = Planet(1, 70, "Rockfall", Rock_Small);
  TPlanet& Ice = Planet(1, 71, "Frostbite", Ice_Medium);
  TShip& First = Colony_Ship(Rock_Pod, 1, 72);
  TShip& Second = Colony_Ship(Rock_Pod, 1, 72);
  Game_Options().Turn_Based_Movement = false;
  TDlg_Planets Dialog(Main);
  // Asserted because the rest depends on it: with both ships in sector 72 the distance cannot
  // decide, and the place in this list does.
  ASSERT_EQ(Names_Of(Dialog.Get_Idle_Ships()), (Names{First.Get_Name(), Second.Get_Name()}));
  // no idle ship can settle ice: nothing is sent
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Ice.Id});
    Dialog.Button_Column_Click(TDlg_Planets::Send_Ship_Id);
  }
  // Both ships carry rock pods. Being next to the planet does not help when the pod does not suit
  // its surface.
  EXPECT_EQ(Dialog.Get_Colonize_Target(), 0);
  EXPECT_TRUE(Orders_Of(First).empty());
  {
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Rock.Id});
    Dialog.Button_Column_Click(TDlg_Planets::Send_Ship_Id);
  }
  EXPECT_EQ(Dialog.Get_Colonize_Target(), First.Id);
  EXPECT_TRUE(Orders_Of(Second).empty());
  std::vector<uint16_t> Reported;
  // Queued before the right click that opens the report. The handler notes the object and closes
  // the form, or the click would not return.
  Ui_Test::When_Showing<TFrm_Planet_Report>([&Reported](TFrm_Planet_Report* Report) {
    Reported.push_back(Report->Get_Shown_Object()->Id);
    Report->close();
  });
  Dialog.List_Mouse_Down(TMouse_Button::Right, TShiftState{}, 5, 36 + 5);  // sorted by name: the second row
  EXPECT_EQ(Reported, std::vector<uint16_t>{Rock.Id});
}

TEST_F(Planet_Lists, UnderSimultaneousMovementAMovedShipIsSentAndTurnBasedPlayClosesOnIt) {
  TPlanet& Rock = Planet(1, 70, "Rockfall", Rock_Small);
  TShip& Moved = Colony_Ship(Rock_Pod, 1, 72);
  // No movement left: in the test of the nearest ship this is reason enough to be passed over, but
  // not under simultaneous movement.
  Moved.Clear_Movement();
  Game_Options().Turn_Based_Movement = false;
  Game_Options().Simultaneous_Movement = true;
  {
    TDlg_Planets Dialog(Main);
    Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Rock.Id});
    Dialog.Button_Column_Click(TDlg_Planets::Send_Ship_Id);
    EXPECT_EQ(Dialog.Get_Colonize_Target(), Moved.Id);
  }
  // Needed because the first ship now has orders and is no longer idle.
  TShip& Fresh = Colony_Ship(Rock_Pod, 1, 73);
  Game_Options().Turn_Based_Movement = true;
  Game_Options().Simultaneous_Movement = false;
  // A new dialog, built after the options have changed and the second ship exists.
  TDlg_Planets Dialog(Main);
  Dialog.show();
  Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picker({Rock.Id});
  Dialog.Button_Column_Click(TDlg_Planets::Send_Ship_Id);
  EXPECT_EQ(Dialog.Get_Colonize_Target(), Fresh.Id);
  // Under turn-based movement the dialog makes way once a ship is sent; it was shown above so that
  // this can be seen.
  EXPECT_FALSE(Dialog.isVisible());
}

// The list ends at its last whole row, in the room the dialog gives it,
// when built and after each refill (a new view or sort).
TEST_F(Planet_Lists, TheListShowsWholeRowsOnly) {
  // Nine rows of 36 need 324, more than the small screen's room of 210, so there the list has to
  // cut off somewhere.
  for (int32_t N = 0; N < 9; ++N) Planet(1, 30 + N, "Rock " + std::to_string(N), Rock_Small);
  TDlg_Planets Dialog(Main);
  Dialog.show();
  TOrqList& List = Dialog.Get_Item_List();
  const int32_t Room = Current_Game_Settings().Large_Screen ? Dialog.Client_Height() - 265 : 210;
  Whole_Rows::Expect_Whole_Rows(List, Room);
  // Shrinks the room by hand to a height that is no whole number of rows: 170 on the small screen
  // holds four rows of 36, or 144.
  List.resize(List.width(), Room - 40);
  // No asteroids exist in this test, so this view empties the list and the way back fills it
  // again; the height must be right after both.
  Dialog.Set_Selected_Tab(TDlg_Planets::Asteroids_View);
  Dialog.Button_Column_Click(TDlg_Planets::Asteroids_View);
  Dialog.Set_Selected_Tab(TDlg_Planets::All_View);
  Dialog.Button_Column_Click(TDlg_Planets::All_View);
  Whole_Rows::Expect_Whole_Rows(List, Room - 40);
}

TEST_F(Planet_Lists, ScreenshotsOfTwoViews) {
  Planet(1, 30, "Rockfall", Rock_Small, 40);
  Planet(2, 31, "Frostbite", Ice_Medium, 25);
  Planet(1, 32, "Rubble", Asteroid_Belt);
  Own_Colony(40, "Harbour");
  Colony_Ship(Rock_Pod, 1, 50);
  TDlg_Planets Dialog(Main);
  Dialog.show();
  for (const int32_t View : {TDlg_Planets::All_View, TDlg_Planets::Asteroids_View}) {
    Dialog.Set_Selected_Tab(View);
    Dialog.Button_Column_Click(View);
    // Handles waiting events and then draws at once, so that the picture shows the view just
    // chosen and not the one before.
    QApplication::processEvents();
    Dialog.repaint();
    EXPECT_TRUE(Dialog.grab().save(
        QString::fromStdString(main_window_test::Shots + "planets_view_" + std::to_string(View) + ".png"), "PNG"));
  }
}

}  // namespace
