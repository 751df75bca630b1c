// The tutorial as a newcomer plays it. Its starting game, as the build made
// it from the scenario's settings, is played through the engine for ten
// turns, doing what each page asks on the turn it comes up (the design it
// describes, the queue, the research, the Explore and Resupply orders), and
// each page's claims are checked against the game on its date: a ship
// built, a scout ready to explore, figures of supply, a neighbour met. A
// page's advice, date or figures changed in the scenario's text file are
// changed here with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/PlanetOwner.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "turns/EndTurn.h"
#include "turns/GameFiles.h"
#include "turns/OrderExecution.h"
#include "turns/RandomEvents.h"
#include "turns/WorldTestSupport.h"

namespace Tutorial_Play_Test {

namespace fs = std::filesystem;

constexpr int32_t Start_Date = 24000;
constexpr int32_t Turns = 10;
constexpr uint8_t Player = 1;
constexpr uint8_t Neighbour = 2;

// What the pages tell the newcomer to use, as the rule data names it.
constexpr const char* Scout_Hull = "Scout Cutter";
const std::vector<std::string> Scout_Components{"Command Bridge", "Life Support Module", "Crew Quarters",
                                                "Ion Thruster I", "Ion Thruster I",      "Survey Scanner I",
                                                "Fuel Bunker I"};
const std::vector<std::string> First_Research{"Propulsion", "Sensor Science", "Terrestrial Settlement"};

class Tutorial_Play : public ::testing::Test {
protected:
  void SetUp() override {
    // The program folder as the build lays it out, with the scenarios it made.
    const fs::path Built(ORQ_ASSETS_DIR);
    for (const char* Entry : {"data", "ai", "path.txt", "pictures", "dsgnname", "scenarios"})
      if (fs::exists(Built / Entry)) fs::create_symlink(Built / Entry, fs::path(Folder.Path()) / Entry);
    Folder.Make_Folder("savegame");
    Folder.Make_Folder("store");
    Saved_Program_Folder = Program_Folder;
    Saved_Store = Get_Settings_Store_Folder();
    Saved_Random = Random_State;
    Program_Folder = Folder.Path();
    Set_Settings_Store_Folder(Folder.Path() + "store");
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
    // The page window: the newcomer reads the page shown and every page
    // after it in its series (Next), then closes it on the first.
    Interface_Hooks().Show_Scenario_Display = [this](uint16_t Page) {
      const int32_t Series = Scenario_Texts[Page].Series;
      for (int32_t N = Page; N <= Scenario_Text_Count() && Scenario_Texts[N].Series == Series; ++N)
        Read.push_back({Game_Date, N});
      return Page;
    };
  }
  void TearDown() override {
    Reset_Scenario_State();
    Clear_Scenario();
    World_Test::Clear_World();
    TMinisters::Free_Working_Lists();
    Reset_Interface_Hooks();
    Set_Settings_Store_Folder(Saved_Store);
    Game_Settings.reset();
    Path_Settings.reset();
    Program_Folder = Saved_Program_Folder;
    Random_State = Saved_Random;
  }

  // The start menu's Tutorial without the menu: the scenario, its starting
  // game, the scenario's state, the game resumed and the page due shown.
  bool Start_Tutorial() {
    const std::string Name = Path_Settings->Get_Scenarios_Folder() + "Tutorial";
    if (!Load_Scenario(Name) || !Scenario_Settings) return false;
    const std::string Game = Path_Settings->Get_Scenarios_Folder() + Scenario_Settings->Starting_Game;
    if (!Load_Game(Game, true, false, true, true, false)) return false;
    Scenario_Active = true;
    Scenario_Is_Tutorial = true;
    Scenario_Name = Name;
    Load_Scenario(Name);
    const uint32_t Shown = Scenario_Text_Show_Count();
    Resume_Game(Loaded_Game_Was_Per_Player_Save(), Loaded_Game_Was_Autosave(), false, false, false);
    if (Scenario_Text_Show_Count() == Shown) Show_Scenario_Text_For_Date();
    return true;
  }

  TEmpire& Me() const { return *Empires()[Player]; }
  TSpace_Object& Homeworld() const {
    TSpace_Object* Planet = System_List().Get_Planet_At(Me().Home_System, Me().Home_Sector);
    EXPECT_NE(Planet, nullptr);
    return *Planet;
  }
  int32_t Turn() const { return Game_Date - Start_Date; }

  // The player's ships of the scout design, in registry order.
  std::vector<TSpace_Object*> Scouts() const {
    std::vector<TSpace_Object*> Found;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (Scout_Design != 0 && X->Get_Owner() == Player && X->Is_Ship() && X->Get_Design_Id() == Scout_Design)
        Found.push_back(X);
    return Found;
  }

  // The page being checked says Text (its advice is what this test does).
  void Says(const std::string& Text) const {
    std::string Whole;
    for (int32_t K = 1; K <= Page->Paragraph_Count; ++K) Whole += Page->Get_Paragraph(K) + "\n";
    EXPECT_NE(Whole.find(Text), std::string::npos) << "\"" << Page->Title << "\" does not say \"" << Text << "\"";
  }

  // --- the pages: what each claims on its date, then what it asks for ----------------------

  struct TPage_Play {
    std::string Title;
    std::function<void()> Check;   // its claims, on its date, before its advice is followed
    std::function<void()> Follow;  // its advice; standing advice holds from then on
  };

  std::vector<TPage_Play> Plays() {
    return {
        {"Welcome, Ruler", [] {}, [] {}},
        {"Your Homeworld",
         [this] {
           TWordList Colonies;
           System_List().Get_Empire_Colonies(Player, Colonies);
           ASSERT_EQ(Colonies.Count(), 1) << "one world";
           EXPECT_EQ(Colonies.Get(1), Homeworld().Id);
           EXPECT_EQ(Current_System, Me().Home_System) << "the large view is the home system";
           // A click on the homeworld selects it at once: its sector shows
           // nothing else, so no list comes up to pick from.
           Says("selected at once");
           TWordList Shown;
           System_List().Get_System(Me().Home_System)->Get_Visible_Objects_In_Sector(Me().Home_Sector, Player, true,
                                                                                    Shown);
           ASSERT_EQ(Shown.Count(), 1) << "the homeworld alone in its sector";
           EXPECT_EQ(Shown.Get(1), Homeworld().Id);
           // Every other system is an unexplored grey square, and no warp
           // line joins two explored systems yet.
           Says("small grey square is a system you have not explored yet");
           for (int32_t S = 1; S <= System_List().Count(); ++S)
             EXPECT_EQ(System_List().Get_System(S)->Is_Explored_By(Player), S == Me().Home_System) << "system " << S;
         },
         [] {}},
        {"Designing a Ship",
         [this] {
           Says(Scout_Hull);
           Says("100 kT");
           Says("Attack Ship");
           EXPECT_EQ(Vehicle_Sizes[World_Test::Hull_Named(Scout_Hull)].Tonnage, 100);
           for (const char* Name : {"Command Bridge", "Life Support Module", "Crew Quarters", "two Ion Thrusters",
                                    "4 sectors a turn", "Survey Scanner", "Fuel Bunker", "adds 400", "the 200"})
             Says(Name);
         },
         [this] {
           // The design as the editor's Create Design makes it.
           TVehicle_Design Design;
           Design.Set_Owner(Player);
           Design.Set_Vehicle_Size(World_Test::Hull_Named(Scout_Hull));
           const int32_t Hull_Supply = Design.Get_Abilities().Get_Supply_Storage();
           for (const std::string& Name : Scout_Components) Design.Add_Component(World_Test::Component_Named(Name), 0);
           Design.Set_Name("Pathfinder");
           Design.Set_Type_Name("Attack Ship");
           std::vector<std::string> Warnings;
           Design.Check(Warnings, true);
           EXPECT_TRUE(Warnings.empty()) << Warnings.front();
           EXPECT_EQ(Design.Get_Used_Tonnage(), 100) << "fills the hull exactly";
           EXPECT_EQ(Design.Get_Speed(), 4);
           EXPECT_EQ(Hull_Supply, 200);
           EXPECT_EQ(Design.Get_Abilities().Get_Supply_Storage(), 600) << "the bunker adds 400";
           Design.Set_Type_Id(static_cast<uint16_t>(Find_Design_Type(Design.Get_Type_Name())));
           Design.Set_Turn_Created(Game_Date);
           Design.Set_Changed(true);
           Scout_Design = static_cast<uint16_t>(Vehicle_Designs.Add_Design(Design));
           ASSERT_NE(Scout_Design, 0);
         }},
        {"Building Your Ship",
         [this] {
           Says("twice");
           Says("builds a scout in one turn");
         },
         [this] {
           TConstruction_Queue* Queue = Homeworld().Get_Construction_Queue();
           ASSERT_NE(Queue, nullptr) << "the homeworld has a yard";
           for (int32_t Copy = 1; Copy <= 2; ++Copy) {
             std::string Refusal;
             Queue->Add_Item(Queue_Item_Vehicle, Scout_Design, 1, Refusal);
             EXPECT_EQ(Refusal, "");
           }
           ASSERT_EQ(Queue->Get_Count(), 2);
           EXPECT_EQ(Queue->Get_Item_Turns(*Queue->Get_Item(1), true), 1) << "the queue shows one turn";
         }},
        {"Choosing Research",
         [this] {
           for (const std::string& Area : First_Research) Says(Area);
           Says("lost at the end of the turn");
         },
         [this] { Choose_Research(); }},
        {"Ending the Turn", [] {}, [] {}},
        {"The Log",
         [this] {
           Says("first scout has been built");
           Says("finished all three projects");
           // The first scout, at home with nothing to do, and the second next.
           ASSERT_EQ(Scouts().size(), 1u) << "one scout built in the first turn";
           TSpace_Object& Scout = *Scouts()[0];
           EXPECT_EQ(Scout.System, Me().Home_System);
           EXPECT_EQ(Scout.Sector, Me().Home_Sector) << "in orbit of the homeworld";
           EXPECT_EQ(Scout.Get_Orders()->Count(), 0);
           TConstruction_Queue* Queue = Homeworld().Get_Construction_Queue();
           ASSERT_TRUE(Queue && Queue->Get_Count() >= 1);
           EXPECT_EQ(Queue->Get_Item(1)->Item_Id, Scout_Design) << "the second is next";
           EXPECT_TRUE(Logged(Scout.Get_Design_Name() + " constructed"));
           // Every project done, a level up each, the window empty.
           EXPECT_EQ(Me().Research->Get_Queue_Count(), 0);
           for (const std::string& Area : First_Research)
             EXPECT_EQ(Me().Research->Get_Tech_Level(Find_Tech_Area(Area)), Levels_At_Start[Area] + 1) << Area;
         },
         [this] { Choose_Research(); }},
        {"Exploring",
         [this] {
           Says("knows only its home system");
           Says("Explore order (E)");
           for (int32_t S = 1; S <= System_List().Count(); ++S)
             EXPECT_EQ(System_List().Is_Explored_By(S, Player), S == Me().Home_System) << "system " << S;
           uint8_t System = 0, Sector = 0;
           uint16_t Warp = 0;
           EXPECT_TRUE(System_List().Find_Nearest_Unexplored_Warp_Point(Player, Me().Home_System, Me().Home_Sector,
                                                                       System, Sector, Warp, false));
         },
         [this] { Explore_From = Game_Date; }},
        {"Supply",
         [this] {
           for (const char* Figure : {"hold 600", "burn 10 for every sector", "40 in a turn", "less than 250",
                                      "with its 200", "Resupply order (S)", "half", "300 for your scouts"})
             Says(Figure);
           EXPECT_EQ(Game_Settings->Supply_Amount_For_Low_Supply_Warning, 250);
           ASSERT_EQ(Scouts().size(), 2u);
           Check_Homeworld_Depot();
           for (TSpace_Object* Scout : Scouts()) {
             EXPECT_FALSE(Scout->System == Me().Home_System && Scout->Sector == Me().Home_Sector)
                 << Scout->Get_Name() << " is out exploring";
             EXPECT_EQ(Scout->Get_Max_Supply(), 600);
             EXPECT_EQ(Scout->Get_Supply_Use_Per_Turn(), 10);
             EXPECT_EQ(Scout->Get_Speed(), 4);
             EXPECT_GT(Scout->Get_Supply(), 0) << Scout->Get_Name() << " ran dry before supply was explained";
             // The nearest place to refill is the homeworld.
             uint8_t System = 0, Sector = 0;
             ASSERT_TRUE(System_List().Find_Nearest_Resupply(Player, Scout->System, Scout->Sector, System, Sector,
                                                             false, false));
             EXPECT_EQ(System, Me().Home_System);
             EXPECT_EQ(Sector, Me().Home_Sector);
           }
         },
         [this] { Resupply_From = Game_Date; }},
        {"Worlds to Settle",
         [this] {
           Says("Colony Transport");
           bool Colony_Design = false;
           for (int32_t D = 1; D <= Vehicle_Designs.Get_Count(); ++D) {
             const TVehicle_Design* Design = Vehicle_Designs.Get_Design(D);
             if (Design && Design->Get_Owner() == Player && Design->Get_Size_Name() == "Colony Transport")
               Colony_Design = true;
           }
           EXPECT_TRUE(Colony_Design);
         },
         [] {}},
        {"Meeting a Neighbour",
         [this] {
           Says("you have met it");
           EXPECT_TRUE(Me().Politics->Is_Known_Empire(Neighbour)) << "the neighbour is met by now";
           Says("one warp jump");
           EXPECT_EQ(System_List().Get_Jump_Count(Me().Home_System, Empires()[Neighbour]->Home_System), 1 + 2);
           EXPECT_TRUE(Me().Options->Clear_Orders_On_Other_Empire) << "ships stop their orders";
           EXPECT_EQ(Me().Politics->Get_Treaty(Neighbour), Treaty_None) << "no treaty yet";
         },
         [] {}},
        {"Your Empire",
         [this] {
           EXPECT_EQ(Scouts().size(), 2u) << "both scouts still out";
           for (TSpace_Object* Scout : Scouts()) EXPECT_GT(Scout->Get_Supply(), 0) << Scout->Get_Name();
         },
         [] {}},
    };
  }

  void Check_Homeworld_Depot() const {
    const TPlanet_Owner* Colony = Homeworld().Get_Planet_Owner();
    ASSERT_NE(Colony, nullptr);
    EXPECT_TRUE(Colony->Has_Supply_Generation()) << "the homeworld has a Supply Depot";
  }

  void Choose_Research() {
    for (const std::string& Area : First_Research) {
      const uint16_t Number = Find_Tech_Area(Area);
      ASSERT_NE(Number, 0) << Area;
      Levels_At_Start[Area] = Me().Research->Get_Tech_Level(Number);
      Me().Research->Add_To_Queue(Number);
    }
  }

  bool Logged(const std::string& Title) const {
    for (int32_t I = 1; I <= Me().Log->Get_Count(); ++I)
      if (Me().Log->Get_Entry(I)->Title == Title) return true;
    return false;
  }

  // --- standing advice ------------------------------------------------------------------------

  // An order as the main window gives it in turn-based play: appended, then
  // carried out at once.
  static void Give(TSpace_Object& Ship, uint8_t Op, uint8_t System, uint8_t Sector, uint16_t Word) {
    Ship.Get_Orders()->Add_Order(Op, System, Sector, 0, Word, "");
  }

  // Scouts with no orders left explore on (the Explore order: the nearest
  // unexplored warp point, and through it); from the supply page on, a scout
  // with half its supply spent goes to refill instead.
  void Keep_Standing_Advice() {
    for (TSpace_Object* Scout : Scouts()) {
      TOrders_List& Orders = *Scout->Get_Orders();
      const bool Half_Spent = Scout->Get_Supply() * 2 <= Scout->Get_Max_Supply();
      if (Resupply_From != 0 && Half_Spent) {
        if (Orders.Count() > 0 && !Orders.Has_Order_Op(Order_Warp)) continue;  // on its way home
        Orders.Clear_Orders();
        uint8_t System = 0, Sector = 0;
        if (!System_List().Find_Nearest_Resupply(Player, Scout->System, Scout->Sector, System, Sector, false, false))
          continue;
        Give(*Scout, Order_Move_To, System, Sector, 0);
      } else if (Explore_From != 0 && Orders.Count() == 0) {
        uint8_t System = 0, Sector = 0;
        uint16_t Warp = 0;
        if (!System_List().Find_Nearest_Unexplored_Warp_Point(Player, Scout->System, Scout->Sector, System, Sector,
                                                              Warp, false))
          continue;
        Give(*Scout, Order_Move_To, System, Sector, 0);
        Give(*Scout, Order_Warp, System, Sector, Warp);
      } else {
        continue;
      }
      Execute_Ship_Orders(Scout->Id);
    }
  }

  // The first date a ship of the player's had no supply left.
  void Watch_Supply() {
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (First_Dry == 0 && X->Get_Owner() == Player && X->Is_Ship() && X->Get_Supply() == 0) {
        First_Dry = Game_Date;
        Dry_Ship = X->Get_Name();
      }
  }

  struct TRead_Page {
    int32_t Date;
    int32_t Page;
  };
  std::vector<TRead_Page> Read;
  const TScenario_Text* Page = nullptr;  // the page being checked
  uint16_t Scout_Design = 0;
  std::map<std::string, uint16_t> Levels_At_Start;  // of the areas last chosen
  int32_t Explore_From = 0, Resupply_From = 0;
  int32_t First_Dry = 0;
  std::string Dry_Ship;

  TTemp_Folder Folder;
  bool Loaded = false;
  std::string Saved_Program_Folder, Saved_Store;
  uint32_t Saved_Random = 0;
};

TEST_F(Tutorial_Play, EachPageHoldsOnItsDateWhenTheEarlierPagesAreFollowed) {
  ASSERT_TRUE(Loaded);
  ASSERT_TRUE(Start_Tutorial());
  ASSERT_EQ(Game_Date, Start_Date);
  ASSERT_EQ(Current_Player, Player);
  ASSERT_TRUE(Empires()[Neighbour] != nullptr && Empires()[Neighbour]->Computer_Controlled);
  const std::vector<TPage_Play> Pages = Plays();
  size_t Done = 0;
  for (int32_t T = 0; T <= Turns; ++T) {
    if (T > 0) {
      Empires()[Player]->Options->Confirm_End_Turn = false;
      End_Turn(false);
      ASSERT_EQ(Game_Date, Start_Date + T);
      ASSERT_EQ(Current_Player, Player);
    }
    Watch_Supply();
    // The pages that came up at the turn's start, in the order read.
    for (; Done < Read.size(); ++Done) {
      Page = &Scenario_Texts[Read[Done].Page];
      SCOPED_TRACE("turn " + std::to_string(Turn()) + ", page \"" + Page->Title + "\"");
      const auto Play = std::find_if(Pages.begin(), Pages.end(), [this](const TPage_Play& P) { return P.Title == Page->Title; });
      if (Play == Pages.end()) {
        ADD_FAILURE() << "a page this test does not play";
        continue;
      }
      Play->Check();
      Play->Follow();
    }
    Page = nullptr;
    Keep_Standing_Advice();
    Watch_Supply();
  }

  // Every page came up once, on its own date.
  std::vector<std::pair<int32_t, int32_t>> Dates, Expected;
  for (const TRead_Page& R : Read) Dates.push_back({R.Page, R.Date});
  for (int32_t N = 1; N <= Scenario_Text_Count(); ++N) Expected.push_back({N, Start_Date + Scenario_Texts[N].Turn});
  EXPECT_EQ(Dates, Expected);
  // Nobody was stranded: not before supply was explained, nor after when its advice was kept.
  EXPECT_NE(Resupply_From, 0) << "supply is explained";
  EXPECT_EQ(First_Dry, 0) << Dry_Ship << " ran out of supply in turn " << First_Dry - Start_Date
                          << (Resupply_From == 0 || First_Dry < Resupply_From ? ", before supply was explained" : "");
}

}  // namespace Tutorial_Play_Test
