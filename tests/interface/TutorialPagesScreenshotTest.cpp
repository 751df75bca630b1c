// The tutorial's pages as a newcomer meets them: `orq` from its start menu's
// "Tutorial", played for ten turns doing what each page asks (the scout
// design, two in the queue, the research, Explore, Resupply), every turn
// ended with End Turn in the main window. Each page must come up by itself
// on its date, owned by the main window while it shows the game, whole on
// the screen.
// With ORQ_SHOTS_DIR set, each page is saved there as the screen shows it
// (the main window with the page and any window over it), named by turn and
// page, for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "empires/ConstructionQueue.h"
#include "empires/EmpireQueueTypes.h"
#include "foundation/MachineOptions.h"
#include "foundation/Scenarios.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Orders.h"
#include "galaxy/SystemList.h"
#include "interface/PlayerRoadDriving.h"
#include "platform/Screen.h"
#include "setup/DlgScenarioDisplay.h"
#include "setup/DlgStartMenu.h"
#include "turns/OrderExecution.h"

namespace Tutorial_Pages_Screenshot_Test {

namespace fs = std::filesystem;

constexpr int32_t Start_Date = 24000;
constexpr int32_t Turns = 10;
constexpr uint8_t Player = 1;

const std::vector<std::string> Scout_Components{"Command Bridge", "Life Support Module", "Crew Quarters",
                                                "Ion Thruster I", "Ion Thruster I",      "Survey Scanner I",
                                                "Fuel Bunker I"};
const std::vector<std::string> First_Research{"Propulsion", "Sensor Science", "Terrestrial Settlement"};

// A page as it came up: its title, date and what the screen showed with it.
struct TShown_Page {
  std::string Title;
  int32_t Date = 0;
  bool Over_Game = false;     // owned by the main window, which shows a game
  bool Whole = false;         // inside the screen and the main window
  std::vector<std::string> Also_Shown;  // other windows on the screen with it, by type
};

class Tutorial_Pages_Screens : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
    Setup_Test::Link_Program_Folder(Folder);
    fs::create_directory_symlink(fs::path(ORQ_ASSETS_DIR) / "scenarios", fs::path(Folder.Path()) / "scenarios");
    Folder.Make_Folder("savegame");
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Path() + "store");
    Set_Screen_Size(1024, 768);
    Saved_Machine = Machine_Options;
    if (const char* Dir = std::getenv("ORQ_SHOTS_DIR"); Dir && *Dir) {
      Shots_Dir = Dir;
      fs::create_directories(Shots_Dir);
    }
  }
  void TearDown() override {
    Reset_Scenario_State();
    Clear_Scenario();
    Machine_Options = Saved_Machine;
    TDSMixer::Set_Device_Opener(nullptr);
    Set_Settings_Store_Folder(Saved_Store);
    Set_Program_Arguments(std::vector<std::string>{"orq_ui_tests"});
    Set_Screen_Size(1024, 768);
    Reset_Interface_Hooks();
    Setup_Test::Clear_World();
    Path_Settings.reset();
    Game_Settings.reset();
  }

  // --- the windows that come up while the game runs ----------------------------------------

  // The newcomer reads the page shown and each page after it in its series
  // (Next), then presses Close; the log, which the game opens at a turn's
  // start, is read and closed; any other window that asks is closed.
  void Answer() {
    TDlg_Scenario_Display* Page = Ui_Test::Showing<TDlg_Scenario_Display>();
    if (TDlg_Log* Log = Ui_Test::Showing<TDlg_Log>()) {
      if (Page) {
        Over_Pages.push_back("the log over \"" + Page->Get_Page_Title() + "\"");
        if (!Shots_Dir.empty() && Frm_Tactical) Photograph(*Page, "_under_the_log");
      }
      Log->close();
    } else if (Page) {
      if (Reading) return;  // the page's own loop runs while it is read
      Reading = true;
      // Let what the start of the turn posted come up first.
      QApplication::processEvents();
      if (Page->isVisible()) Read_Series(*Page);
      Reading = false;
    } else if (QWidget* Other = QApplication::activeModalWidget(); Other && Playing) {
      if (dynamic_cast<TDlg_Select_Combat_Type*>(Other) || dynamic_cast<TDlg_Strategic_Combat*>(Other) ||
          dynamic_cast<TDlg_Ground_Combat_Strategic*>(Other))
        return;  // fought by the computer
      Others.push_back(typeid(*Other).name());
      Other->close();
    }
  }

  void Read_Series(TDlg_Scenario_Display& Page) {
    while (true) {
      Page.repaint();
      TShown_Page Shown;
      Shown.Title = Page.Get_Page_Title();
      Shown.Date = Game_Date;
      Shown.Over_Game = Frm_Tactical && Page.parentWidget() == Frm_Tactical && Frm_Tactical->isVisible() &&
                        Frm_Tactical->Has_Game();
      const QRect Screen(0, 0, Screen_Width(), Screen_Height());
      Shown.Whole = Screen.contains(Page.frameGeometry()) && Frm_Tactical &&
                    Frm_Tactical->frameGeometry().contains(Page.frameGeometry());
      for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible() && W != Frm_Tactical && W != &Page) Shown.Also_Shown.push_back(typeid(*W).name());
      Pages.push_back(Shown);
      if (!Shots_Dir.empty() && Frm_Tactical) Photograph(Page);
      if (Page.Get_Page_Buttons().Get_Button_Disabled(3, 1)) break;
      Page.Button_Click(TDlg_Scenario_Display::Id_Next);
    }
    Page.Button_Click(TDlg_Scenario_Display::Id_Close);
  }

  // The main window with each window over it where it stands on the screen,
  // the one that has the keyboard on top.
  void Photograph(TDlg_Scenario_Display& Page, const std::string& Suffix = "") const {
    QImage Screen = Frm_Tactical->grab().toImage();
    QPainter Painter(&Screen);
    QWidget* Top = QApplication::activeModalWidget();
    const auto Lay = [&Painter](QWidget* W) { Painter.drawImage(W->pos() - Frm_Tactical->pos(), W->grab().toImage()); };
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && W != Frm_Tactical && W != Top) Lay(W);
    if (Top && Top != Frm_Tactical) Lay(Top);
    Painter.end();
    std::string Slug;
    for (char Ch : Page.Get_Page_Title())
      Slug += std::isalnum(static_cast<unsigned char>(Ch)) ? static_cast<char>(std::tolower(Ch)) : '_';
    const int32_t Turn = Game_Date - Start_Date;
    const std::string Name = std::string("turn") + (Turn < 10 ? "0" : "") + std::to_string(Turn) + "_page" +
                             std::to_string(Scenario_Texts[Page.Get_Page()].Segment) + "_" + Slug + Suffix + ".png";
    EXPECT_TRUE(Screen.save(QString::fromStdString((fs::path(Shots_Dir) / Name).string()), "PNG")) << Name;
  }

  // --- the pages' advice ----------------------------------------------------------------------

  static uint16_t Component_Named(const std::string& Name) {
    for (int32_t N = 1; N <= Ship_Component_Count(); ++N)
      if (Ship_Components[N].Name == Name) return static_cast<uint16_t>(N);
    ADD_FAILURE() << "no component " << Name;
    return 0;
  }
  static uint16_t Hull_Named(const std::string& Name) {
    for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
      if (Vehicle_Sizes[N].Name == Name) return static_cast<uint16_t>(N);
    ADD_FAILURE() << "no hull " << Name;
    return 0;
  }
  TSpace_Object* Homeworld() const {
    const TEmpire& Me = *Empires()[Player];
    return System_List().Get_Planet_At(Me.Home_System, Me.Home_Sector);
  }
  std::vector<TSpace_Object*> Scouts() const {
    std::vector<TSpace_Object*> Found;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (Scout_Design != 0 && X->Get_Owner() == Player && X->Is_Ship() && X->Get_Design_Id() == Scout_Design)
        Found.push_back(X);
    return Found;
  }

  void Follow(const std::string& Title) {
    if (Title == "Designing a Ship") {
      TVehicle_Design Design;
      Design.Set_Owner(Player);
      Design.Set_Vehicle_Size(Hull_Named("Scout Cutter"));
      for (const std::string& Name : Scout_Components) Design.Add_Component(Component_Named(Name), 0);
      Design.Set_Name("Pathfinder");
      Design.Set_Type_Name("Attack Ship");
      Design.Set_Type_Id(static_cast<uint16_t>(Find_Design_Type(Design.Get_Type_Name())));
      Design.Set_Turn_Created(Game_Date);
      Design.Set_Changed(true);
      Scout_Design = static_cast<uint16_t>(Vehicle_Designs.Add_Design(Design));
    } else if (Title == "Building Your Ship") {
      TConstruction_Queue* Queue = Homeworld() ? Homeworld()->Get_Construction_Queue() : nullptr;
      ASSERT_NE(Queue, nullptr);
      for (int32_t Copy = 1; Copy <= 2; ++Copy) {
        std::string Refusal;
        Queue->Add_Item(Queue_Item_Vehicle, Scout_Design, 1, Refusal);
        EXPECT_EQ(Refusal, "");
      }
    } else if (Title == "Choosing Research" || Title == "The Log") {
      for (const std::string& Area : First_Research) Empires()[Player]->Research->Add_To_Queue(Find_Tech_Area(Area));
    } else if (Title == "Exploring") {
      Exploring = true;
    } else if (Title == "Supply") {
      Resupplying = true;
    }
  }

  // Scouts with no orders explore on; once supply is explained, a scout with
  // half its supply spent goes home to refill.
  void Keep_Standing_Advice() {
    for (TSpace_Object* Scout : Scouts()) {
      TOrders_List& Orders = *Scout->Get_Orders();
      uint8_t System = 0, Sector = 0;
      uint16_t Warp = 0;
      if (Resupplying && Scout->Get_Supply() * 2 <= Scout->Get_Max_Supply()) {
        if (Orders.Count() > 0 && !Orders.Has_Order_Op(Order_Warp)) continue;  // on its way home
        Orders.Clear_Orders();
        if (!System_List().Find_Nearest_Resupply(Player, Scout->System, Scout->Sector, System, Sector, false, false))
          continue;
        Orders.Add_Order(Order_Move_To, System, Sector, 0, 0, "");
      } else if (Exploring && Orders.Count() == 0) {
        if (!System_List().Find_Nearest_Unexplored_Warp_Point(Player, Scout->System, Scout->Sector, System, Sector,
                                                              Warp, false))
          continue;
        Orders.Add_Order(Order_Move_To, System, Sector, 0, 0, "");
        Orders.Add_Order(Order_Warp, System, Sector, 0, Warp, "");
      } else {
        continue;
      }
      Execute_Ship_Orders(Scout->Id);
    }
  }

  std::vector<TShown_Page> Pages;
  std::vector<std::string> Others;   // other windows that asked something, by type
  std::vector<std::string> Over_Pages;  // windows that came up over a page
  bool Reading = false;
  bool Playing = false;  // from the game's first look to its last turn
  uint16_t Scout_Design = 0;
  bool Exploring = false, Resupplying = false;
  std::string Shots_Dir;

  TScoped_Interface_Hooks Saved_Hooks;
  TScoped_Start_Up_Links Saved_Start_Up;
  TTemp_Folder Folder;
  std::string Saved_Store;
  TMachine_Options Saved_Machine;
};

TEST_F(Tutorial_Pages_Screens, EachPageComesUpOnItsDateOverTheGameAsTheTutorialIsPlayed) {
  QTimer Answers;
  QObject::connect(&Answers, &QTimer::timeout, [this] { Answer(); });
  Answers.start(5);
  Player_Road::TCombat_Answerer Combats;
  Set_Program_Arguments(std::vector<std::string>{"orq"});
  Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
  Setup_Test::Choose_In_Start_Menu(TDlg_Start_Menu::Btn_Tutorial);
  int32_t Exit_Code = -1, Last_Date = 0;
  size_t Scouts_Built = 0;
  std::vector<std::pair<std::string, int32_t>> Expected;  // each page's title and date
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&](TFrm_Tactical& Main) {
        Playing = true;
        // Ships step across the view without a pause: the pictures are the same.
        Machine_Options.Animate_Normal_Movement = false;
        size_t Followed = 0;
        for (int32_t T = 0; T <= Turns; ++T) {
          if (T > 0) {
            Empires()[Player]->Options->Confirm_End_Turn = false;
            Main.Key_To_Hotkey(VK_F1 + 11, 0);  // End Turn
            if (Game_Date != Start_Date + T) break;
          }
          for (; Followed < Pages.size(); ++Followed) Follow(Pages[Followed].Title);
          Keep_Standing_Advice();
        }
        Last_Date = Game_Date;
        Scouts_Built = Scouts().size();
        Playing = false;
        for (int32_t N = 1; N <= Scenario_Text_Count(); ++N)
          Expected.push_back({Scenario_Texts[N].Title, Start_Date + Scenario_Texts[N].Turn});
      },
      Exit_Code);
  ASSERT_TRUE(Looked);
  EXPECT_EQ(Exit_Code, 0);
  EXPECT_EQ(Last_Date, Start_Date + Turns) << "every turn ended";
  EXPECT_EQ(Scouts_Built, 2u) << "the pages' advice was followed";
  EXPECT_EQ(Others, std::vector<std::string>{}) << "no other window asked anything";
  EXPECT_EQ(Over_Pages, std::vector<std::string>{});
  // Each page once, on its own date, over the game, whole, uncovered.
  ASSERT_EQ(Pages.size(), Expected.size());
  for (size_t N = 0; N < Pages.size(); ++N) {
    const TShown_Page& Shown = Pages[N];
    SCOPED_TRACE("page " + std::to_string(N + 1) + " \"" + Shown.Title + "\"");
    EXPECT_EQ(Shown.Title, Expected[N].first);
    EXPECT_EQ(Shown.Date, Expected[N].second);
    EXPECT_TRUE(Shown.Over_Game);
    EXPECT_TRUE(Shown.Whole);
    EXPECT_EQ(Shown.Also_Shown, std::vector<std::string>{}) << "the page alone over the game";
  }
}

}  // namespace Tutorial_Pages_Screenshot_Test
