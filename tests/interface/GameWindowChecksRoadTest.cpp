// A player's checks from `orq` itself, shown offscreen: a scenario chosen
// from the start menu opens its game with the page due at its date in the
// scenario text window, which pages through its series; the main window's
// scenario button shows the page left on again. The Help command of the
// main window shows the components the player can use. A colony's resource
// conversion given in its dialog is carried out at once in a game that is
// not simultaneous, and in a simultaneous one by the host's turn, which
// logs it for the player's next turn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/DlgConvertResources.h"
#include "dialogs/DlgHelp.h"
#include "dialogs/FileDialogDriving.h"
#include "dialogs/HandOverDriving.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameOptions.h"
#include "foundation/Scenarios.h"
#include "foundation/ShipComponents.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/MainCommands.h"
#include "interface/MainWindowClicks.h"
#include "interface/MainWindowTestSupport.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "interface/PlayerRoadDriving.h"
#include "interface/ProgramMain.h"
#include "interface/SelectAnythingSupport.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "reports/DlgLog.h"
#include "setup/DlgPickEmpire.h"
#include "setup/DlgScenarioDisplay.h"
#include "source_music/DSMixer.h"
#include "turns/GameFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace Setup_Test;
using namespace Main_Window_Clicks;

class Game_Window_Checks : public Player_Road::TQuick_Start_Game {
protected:
  void SetUp() override {
    TQuick_Start_Game::SetUp();
    Folder.Make_Folder("scenarios");
  }
  void TearDown() override {
    Reset_Scenario_State();
    Clear_Scenario();
    TQuick_Start_Game::TearDown();
  }

  // The shipped rule data but for the spaceport, which here also converts
  // resources at a loss of 50 (no shipped facility converts).
  void Use_Converting_Spaceports() {
    const fs::path Data = fs::path(Folder.Path()) / "data";
    fs::remove(Data);
    fs::create_directory(Data);
    for (const fs::directory_entry& Entry : fs::directory_iterator(fs::path(ORQ_ASSETS_DIR) / "data"))
      if (Entry.path().filename() != "Facility.txt") fs::create_symlink(Entry.path(), Data / Entry.path().filename());
    std::string Facilities;
    ASSERT_TRUE(Read_Text_File((fs::path(ORQ_ASSETS_DIR) / "data" / "Facility.txt").string(), Facilities));
    const size_t Spaceport = Facilities.find("Name                := Spaceport\n");
    ASSERT_NE(Spaceport, std::string::npos);
    const std::string Count = "Number of Abilities := 4\n", Last = "Ability 4 Val 2     := 0\n";
    const size_t Count_At = Facilities.find(Count, Spaceport);
    ASSERT_NE(Count_At, std::string::npos);
    Facilities.replace(Count_At, Count.size(), "Number of Abilities := 5\n");
    const size_t Last_At = Facilities.find(Last, Spaceport);
    ASSERT_NE(Last_At, std::string::npos);
    Facilities.insert(Last_At + Last.size(),
                      "Ability 5 Type      := Resource Conversion\nAbility 5 Descr     := Converts at a loss of 50%.\n"
                      "Ability 5 Val 1     := 50\nAbility 5 Val 2     := 0\n");
    Folder.Write("data/Facility.txt", Facilities);
  }

};

// What the scenario window showed on one page.
struct TShown_Page {
  int32_t Page;
  std::string Title, Count;
  bool Previous_Off, Next_Off;
  bool operator==(const TShown_Page&) const = default;
};

void PrintTo(const TShown_Page& P, std::ostream* Out) {
  *Out << "{" << P.Page << ", \"" << P.Title << "\", \"" << P.Count << "\", " << P.Previous_Off << ", " << P.Next_Off
       << "}";
}

TShown_Page Shown_Page(const TDlg_Scenario_Display& Display) {
  const TOrqTextButtons& Buttons = Display.Get_Page_Buttons();
  return {Display.Get_Page(), Display.Get_Page_Title(), Display.Get_Page_Count_Text(), Buttons.Get_Button_Disabled(1, 1),
          Buttons.Get_Button_Disabled(3, 1)};
}

void Press_Page_Button(TDlg_Scenario_Display& Display, int Button) {
  TOrqTextButtons& Buttons = Display.Get_Page_Buttons();
  const int W = Buttons.width() / 3;
  Ui_Test::Press(&Buttons, (Button - 1) * W + W / 2, 15);
  Ui_Test::Release(&Buttons, (Button - 1) * W + W / 2, 15);
}

// A scenario file of the given records in the data-file format.
std::string Data_Text(const std::vector<std::vector<std::string>>& Records) {
  std::string Text = "scenario\n*BEGIN*\n\n\n";
  for (size_t R = 0; R < Records.size(); ++R) {
    if (R > 0) Text += "\n";
    for (const std::string& Line : Records[R]) Text += Line + "\n";
  }
  return Text + "*END*\n";
}

std::vector<std::string> Page_Record(int32_t Id, int32_t Series, int32_t Segment, int32_t Turn,
                                     const std::string& Title, const std::string& Words) {
  return {"ID := " + std::to_string(Id),
          "Series := " + std::to_string(Series),
          "Segment := " + std::to_string(Segment),
          "Turn := " + std::to_string(Turn),
          "For Players := 1",
          "Text Title := " + Title,
          "Text Number of Paragraphs := 1",
          "Text Paragraph 1 := " + Words,
          "Image := None"};
}

// While it lives, every scenario window that shows is read; the first is
// paged through with Next to the end of its series (the last press finds
// Next disabled), Previous once, and Close; later ones close on Esc.
class TPage_Through {
public:
  TPage_Through() : Poll(std::make_unique<QTimer>()) {
    QObject::connect(Poll.get(), &QTimer::timeout, [this] {
      TDlg_Scenario_Display* Display = Ui_Test::Showing<TDlg_Scenario_Display>();
      if (Display == nullptr || !Display->Showing_Modal()) return;
      std::vector<TShown_Page>& Pages = Shown.emplace_back();
      Pages.push_back(Shown_Page(*Display));
      if (Shown.size() > 1) {
        Ui_Test::Key(Display, Qt::Key_Escape);
        return;
      }
      for (int Next = 1; Next <= 3; ++Next) {
        Press_Page_Button(*Display, 3);
        Pages.push_back(Shown_Page(*Display));
      }
      Press_Page_Button(*Display, 1);  // Previous
      Pages.push_back(Shown_Page(*Display));
      Press_Page_Button(*Display, 2);  // Close
    });
    Poll->start(5);
  }
  std::vector<std::vector<TShown_Page>> Shown;  // per window shown

private:
  std::unique_ptr<QTimer> Poll;
};

// "Scenario" in the start menu: the file dialog's choice loads the
// scenario's starting game, and its page due at the game's date opens once,
// pages through its series and leaves the game on the page closed on, which
// the main window's scenario button opens again. The starting game may be
// a plain save or a turn's autosave that carries the scenario's own state
// (saved while it ran): the autosave resumes with the hand-over and its
// turn's start, which shows the page due; the menu then shows it no second
// time.
TEST_F(Game_Window_Checks, AScenarioFromTheStartMenuShowsItsPagesAndTheMainWindowReopensThePageLeftOn) {
  for (const bool Autosave : {false, true}) {
    SCOPED_TRACE(Autosave);
    // The starting game: a quick-start game saved into the scenarios folder.
    int32_t Start_Date = 0;
    const std::string Game_File = Folder.Path() + "scenarios/landing.gam";
    fs::remove(Game_File);
    ASSERT_TRUE(Play_Quick_Start([&](TFrm_Tactical&) {
      Start_Date = Game_Date;
      std::string Name = Game_File;
      if (!Autosave) {
        ASSERT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
        return;
      }
      Scenario_Active = true;
      Scenario_Name = "Landing";
      Scenario_Page = 1;
      ASSERT_TRUE(Save_Game(false, true, Name, false)) << Last_Game_File_Error();
      fs::copy_file(Folder.Path() + "savegame/" + File_Name_Part(Autosave_Name(Game_Date)), Game_File);
    }));
    const int32_t Turn = Start_Date - 24000;
    // Page 1 is of a later date; pages 2 to 4 are the series due at the
    // start, page 5 begins another series.
    Folder.Write("scenarios/Landing_Settings.txt",
                 Data_Text({{"Name := Landing", "Description := Three pages at the start",
                             "Starting Game := landing.gam"}}));
    Folder.Write("scenarios/Landing_Text.txt",
                 Data_Text({Page_Record(1, 3, 1, Turn + 7, "Later On", "Not yet."),
                            Page_Record(2, 1, 1, Turn, "Landfall", "The colony ship is down."),
                            Page_Record(3, 1, 2, Turn + 1, "Scouts", "Send the scouts out."),
                            Page_Record(4, 1, 3, Turn + 2, "Orders", "Hold the home system."),
                            Page_Record(5, 2, 1, Turn + 3, "Visitors", "Someone is coming.")}));

    Reset_Scenario_State();
    Clear_Scenario();
    Clear_World();
    Path_Settings.reset();
    Game_Settings.reset();
    File_Dialog_Test::TFile_Dialog_Answers Answers(Folder.Path() + "scenarios/Landing_Settings.txt");
    Hand_Over_Test::TPass_Hand_Overs Hand_Overs;
    TPage_Through Pages;
    Set_Program_Arguments(std::vector<std::string>{"orq"});
    Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
    Choose_In_Start_Menu(TDlg_Start_Menu::Btn_Scenario);
    bool Scenario_Button = false, Dialog_Button = false;
    int32_t Exit_Code = -1;
    const bool Looked = Ui_Test::Look_When_Game_Shows(
        [this] { return Program_Main(Folder.Path()); },
        [&](TFrm_Tactical& Main) {
          EXPECT_EQ(Game_Date, Start_Date);
          EXPECT_TRUE(Scenario_Active);
          EXPECT_FALSE(Scenario_Is_Tutorial);
          EXPECT_EQ(Scenario_Page, 3);
          // The corner button of a scenario game shows the current page.
          Scenario_Button = Main.Get_Corner_Buttons()->Get_Button_Id(1, 1) == Corner_Scenario_Text;
          Ui_Test::Press(Main.Get_Corner_Buttons(), 10, 10);
          Ui_Test::Release(Main.Get_Corner_Buttons(), 10, 10);
          EXPECT_EQ(Scenario_Page, 3);
          // So does the scenario button of a dialog (here the help browser).
          Ui_Test::When_Showing<TDlg_Help>([&Dialog_Button](TDlg_Help* Help) {
            Dialog_Button = Help->Get_Scenario_Button().isVisible();
            Ui_Test::Press(&Help->Get_Scenario_Button(), 10, 10);
            Ui_Test::Release(&Help->Get_Scenario_Button(), 10, 10);
            Help->close();
          });
          Ui_Test::Key(&Main, Qt::Key_F1);
        },
        Exit_Code);
    EXPECT_TRUE(Looked);
    EXPECT_EQ(Exit_Code, 0);
    EXPECT_EQ(Answers.Titles, (std::vector<std::string>{"Load Scenario"}));
    EXPECT_EQ(Hand_Overs.Shown, Autosave ? 1 : 0);
    EXPECT_TRUE(Scenario_Button);
    EXPECT_TRUE(Dialog_Button);
    using TPages = std::vector<TShown_Page>;
    EXPECT_EQ(Pages.Shown, (std::vector<TPages>{TPages{{2, "Landfall", "Page 1 of 3", true, false},
                                                       {3, "Scouts", "Page 2 of 3", false, false},
                                                       {4, "Orders", "Page 3 of 3", false, true},
                                                       {4, "Orders", "Page 3 of 3", false, true},
                                                       {3, "Scouts", "Page 2 of 3", false, false}},
                                                TPages{{3, "Scouts", "Page 2 of 3", false, false}},
                                                TPages{{3, "Scouts", "Page 2 of 3", false, false}}}));
    Reset_Scenario_State();
    Clear_Scenario();
    Clear_World();
    Path_Settings.reset();
    Game_Settings.reset();
  }
}

// The main window's Help (F1) opens the rule reference; its Components tab
// lists exactly the components the player's research allows, by name, and
// draws the first one's report; a click on another row draws that one.
TEST_F(Game_Window_Checks, TheHelpCommandShowsThePlayersComponents) {
  std::vector<int32_t> Listed, Usable;
  std::vector<std::string> Names;
  int32_t Locked = 0, First_Selected = 0, Second_Selected = 0, Lit_Detail = 0;
  bool Opened = false;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    for (int32_t Id = 1; Id <= Ship_Component_Count(); ++Id) {
      if (Research_Meets_Requirements(Current_Player, Ship_Components[Id].Requirements)) Usable.push_back(Id);
      else if (Locked == 0) Locked = Id;
    }
    Ui_Test::When_Showing<TDlg_Help>([&](TDlg_Help* Help) {
      Opened = true;
      Dialog_Test::Click_Column_Row(*Help, TDlg_Help::Tab_Components);
      for (int32_t N = 1; N <= Help->Get_Item_Ids().Count(); ++N) {
        Listed.push_back(Help->Get_Item_Ids().Get(N));
        Names.push_back(Lower_Case(Help->Get_Name_Of(Help->Get_Item_Ids().Get(N))));
      }
      First_Selected = Help->Get_Current_Item();
      QApplication::processEvents();
      const QImage Detail = Help->Get_Detail_Box().grab().toImage();
      for (int Y = 0; Y < Detail.height(); Y += 2)
        for (int X = 0; X < Detail.width(); X += 2)
          if (qGray(Detail.pixel(X, Y)) > 96) ++Lit_Detail;
      if (Help->Get_Item_Ids().Count() >= 2) {
        Dialog_Test::Click_List_Row(Help->Get_Item_List(), 1);
        Second_Selected = Help->Get_Current_Item();
      }
      Dialog_Test::Click_Column_Row(*Help, 14);  // Close
    });
    Ui_Test::Key(&Main, Qt::Key_F1);
  });
  ASSERT_TRUE(Looked);
  ASSERT_TRUE(Opened);
  ASSERT_GE(Listed.size(), 2u);
  EXPECT_NE(Locked, 0) << "the shipped rules have components a new empire cannot use yet";
  std::vector<int32_t> Sorted_Listed = Listed;
  std::sort(Sorted_Listed.begin(), Sorted_Listed.end());
  EXPECT_EQ(Sorted_Listed, Usable);
  EXPECT_TRUE(std::is_sorted(Names.begin(), Names.end()));
  EXPECT_EQ(First_Selected, Listed[0]);
  EXPECT_GT(Lit_Detail, 0) << "the first component's report is drawn";
  EXPECT_EQ(Second_Selected, Listed[1]);
}

// The homeworld selected, its "Convert Resources" order pressed, and in the
// dialog three clicks on Organics under the Minerals tab and OK; Line is the
// dialog's conversion list as it closed.
void Order_The_Conversion(TFrm_Tactical& Main, std::vector<std::string>& Line) {
  TSpace_Object* Home = Homeworld(1);
  ASSERT_NE(Home, nullptr);
  Select_Object(Main, *Home);
  Ui_Test::When_Showing<TDlg_Convert_Resources>([&Line](TDlg_Convert_Resources* Dialog) {
    Dialog_Test::Click_Column_Row(*Dialog, 1);  // "Minerals"
    for (int32_t I = 0; I < 3; ++I) Dialog_Test::Click_List_Row(Dialog->Get_Source_List(), 1);  // "Organics"
    Line = Dialog->Get_Conversion_List().Text_Lines;
    Dialog_Test::Click_Column_Row(*Dialog, TDlg_Convert_Resources::Id_Ok);
  });
  Press_Order(Main, Order_Convert_Resources);
}

// With the converting spaceport at the homeworld, the dialog's order in a
// game that is not simultaneous is carried out at once: the store changes
// by the line's two amounts in front of the player (only a host's turn logs
// them), and no order is left waiting for the turn.
TEST_F(Game_Window_Checks, AConversionOfTheDialogIsCarriedOutAtOnceOutsideASimultaneousGame) {
  Use_Converting_Spaceports();
  TMessage_Closer Messages;
  std::vector<std::string> Line;
  std::array<int32_t, 2> Organics{}, Minerals{};
  std::string Orders_Left = "-";
  int32_t Logged = -1;
  const bool Looked = Play_Quick_Start([&](TFrm_Tactical& Main) {
    ASSERT_FALSE(Game_Options().Simultaneous_Movement);
    TEmpire& Mine = *Empires().Get(1);
    Mine.Stored_Amounts[2] = std::max(Mine.Stored_Amounts[2], 5000);
    Organics[0] = Mine.Stored_Amounts[2];
    Minerals[0] = Mine.Stored_Amounts[1];
    Order_The_Conversion(Main, Line);
    Organics[1] = Mine.Stored_Amounts[2];
    Minerals[1] = Mine.Stored_Amounts[1];
    Orders_Left = Homeworld(1)->Get_Orders_Text();
    Logged = 0;
    for (int32_t N = 1; N <= Mine.Log->Get_Count(); ++N)
      if (Mine.Log->Get_Entry(N)->Title == "Resources Converted") ++Logged;
  });
  ASSERT_TRUE(Looked);
  EXPECT_EQ(Line, std::vector<std::string>{"Organics(3000) -> Minerals(1500)"});
  EXPECT_EQ(Organics[1], Organics[0] - 3000);
  EXPECT_EQ(Minerals[1], Minerals[0] + 1500);
  EXPECT_EQ(Orders_Left, "");
  EXPECT_EQ(Logged, 0);
}

// The host's turn logs what the converting spaceport did with the order of
// the dialog. The quick-start game becomes a simultaneous game on different machines and
// is saved for the host; the player gives the order through the dialog and
// F12 sends it; the host processes the turn from the command line; the
// player's next turn finds the log entry of the line's two amounts.
TEST_F(Game_Window_Checks, TheHostsTurnLogsTheConversionOfTheDialogsLine) {
  Use_Converting_Spaceports();
  const std::string Game_File = "voyage.gam", Master_Password = "Keeper of Charts", Password = "amber road";
  TMessage_Closer Messages;
  std::vector<std::string> Line;
  int32_t Organics_Before = 0, Organics_Waiting = 0;
  ASSERT_TRUE(Play_Quick_Start([&](TFrm_Tactical& Main) {
    TGame_Options& Options = Game_Options();
    Options.Simultaneous_Movement = true;
    Options.Turn_Based_Movement = false;
    Options.Play_Style = 2;
    Options.Game_File_Name = Game_File;
    Options.Set_Master_Password(Master_Password);
    TEmpire& Mine = *Empires().Get(1);
    Mine.Set_Email_And_Password("", Password);
    Mine.Options->Confirm_End_Turn = false;
    Mine.Stored_Amounts[2] = std::max(Mine.Stored_Amounts[2], 5000);  // organics
    Organics_Before = Mine.Stored_Amounts[2];
    std::string Name = Path_Settings->Get_Savegame_Folder() + Game_File;
    ASSERT_TRUE(Save_Game(false, false, Name, false)) << Last_Game_File_Error();
    Order_The_Conversion(Main, Line);
    Organics_Waiting = Mine.Stored_Amounts[2];
    Main.Key_To_Hotkey(VK_F1 + 11, 0);  // F12 sends the orders file
  }));
  EXPECT_EQ(Line, std::vector<std::string>{"Organics(3000) -> Minerals(1500)"});
  EXPECT_EQ(Organics_Waiting, Organics_Before) << "the order waits for the host";
  EXPECT_TRUE(fs::exists(Folder.Path() + "savegame/voyage_0001.plr"));

  // The host's turn, from the command line.
  Clear_World();
  Path_Settings.reset();
  Game_Settings.reset();
  Set_Program_Arguments(std::vector<std::string>{"orq", Game_File, Master_Password, "0", "", "-nd"});
  EXPECT_EQ(Program_Main(Folder.Path()), 0);

  // The player's next turn.
  Clear_World();
  Path_Settings.reset();
  Game_Settings.reset();
  std::vector<std::string> Converted;
  Set_Program_Arguments(std::vector<std::string>{"orq", Game_File, Password, "1"});
  int32_t Exit_Code = -1;
  const bool Looked = Ui_Test::Look_When_Game_Shows(
      [this] { return Program_Main(Folder.Path()); },
      [&Converted](TFrm_Tactical&) {
        const TEmpire_Log_Entry_List& Log = *Empires().Get(1)->Log;
        for (int32_t N = 1; N <= Log.Get_Count(); ++N)
          if (Log.Get_Entry(N)->Title == "Resources Converted") Converted.push_back(Log.Get_Entry(N)->Text);
      },
      Exit_Code);
  EXPECT_TRUE(Looked);
  ASSERT_EQ(Converted.size(), 1u) << ::testing::PrintToString(Messages.Said);
  EXPECT_NE(Converted[0].find("has converted 3000 Organics to 1500 Minerals."), std::string::npos) << Converted[0];
}

}  // namespace
