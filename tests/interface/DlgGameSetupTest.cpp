// The full-screen setup base and the new-game setup screen, driven with
// clicks on their own controls over the shipped rule data.
#include "setup/DlgGameSetup.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <utility>
#include <vector>

#include "dialogs/FileDialogDriving.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/TechAreas.h"
#include "galaxy/StarSystem.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "interface/TextFitSupport.h"
#include "platform/Files.h"
#include "setup/FittingText.h"
#include "turns/GameFiles.h"

namespace {

using namespace Setup_Test;

// --- the base ------------------------------------------------------------------------------

class TTest_Menu : public TDlg_Base_Space_Menu {
public:
  // Finish_Setup is called from this body and not from the base constructor, because virtual calls
  // made while the base is being built would not reach the overrides below. By now Pages, Valid
  // and the recording vectors are initialised, so the overrides can use them; Shown already holds
  // page 1 when the constructor returns.
  TTest_Menu(int32_t Page_Count, bool Valid) : Pages(Page_Count), Valid(Valid) { Finish_Setup(); }
  std::string Get_Title() const override { return "Test Menu"; }
  // Draws nothing and only records the page, so the tests can see which pages were asked for and
  // how often.
  void Paint_Page(int32_t Page) override { Painted.push_back(Page); }
  int32_t Get_Page_Count() const override { return Pages; }
  int32_t Get_Start_Page() const override { return 1; }
  std::string Get_Page_Name(int32_t Page) const override { return "Page " + std::to_string(Page); }
  std::string Get_Accept_Caption() const override { return "Accept"; }
  std::string Get_Picture_File(int32_t) const override { return ""; }
  void Hide_Page_Controls() override {}
  void Show_Page_Controls(int32_t Page) override { Shown.push_back(Page); }
  // The answer is fixed by the constructor; the count shows that one press of Accept asks exactly
  // once.
  bool Validate() override {
    ++Validations;
    return Valid;
  }

  int32_t Pages;
  bool Valid;
  int32_t Validations = 0;
  std::vector<int32_t> Painted;
  std::vector<int32_t> Shown;
};

class SpaceMenuBase : public ::testing::Test {
protected:
  TSetup_Folder Folder;
};

// The layout is 800 x 600 and starts at half of what the screen has over: (1024 - 800) / 2 = 112
// and (768 - 600) / 2 = 84. On a smaller screen the origin goes negative, (640 - 800) / 2 = -80,
// so the layout is neither shrunk nor moved to the corner.
TEST_F(SpaceMenuBase, LayoutIsCentredOnTheScreen) {
  struct TCase {
    int32_t Width, Height, X, Y;
  };
  for (const TCase& Case : {TCase{800, 600, 0, 0}, TCase{1024, 768, 112, 84}, TCase{640, 480, -80, -60}}) {
    SCOPED_TRACE(std::to_string(Case.Width) + "x" + std::to_string(Case.Height));
    // The screen size is set before the menu is built, because the menu's size and origin are read
    // right after construction.
    TScreen_Size Screen(Case.Width, Case.Height);
    TTest_Menu Menu(3, true);
    EXPECT_EQ(Menu.Client_Width(), Case.Width);
    EXPECT_EQ(Menu.Client_Height(), Case.Height);
    EXPECT_EQ(Menu.Get_Origin_X(), Case.X);
    EXPECT_EQ(Menu.Get_Origin_Y(), Case.Y);
    EXPECT_EQ(Menu.Get_Page_Rect().Left, Case.X + 216);
    EXPECT_EQ(Menu.Get_Page_Rect().Top, Case.Y);
    EXPECT_EQ(Menu.Get_Page_Rect().Width(), 584);
    EXPECT_EQ(Menu.Get_Page_Rect().Height(), 550);
    EXPECT_EQ(Menu.Get_Accept_Buttons()->geometry(), QRect(Case.X + 494, Case.Y + 560, 306, 30));
    EXPECT_EQ(Menu.Get_Page_Tabs()->geometry(), QRect(Case.X, Case.Y + 20, 206, 90));
    EXPECT_EQ(Menu.Get_Accept_Buttons()->Get_Button_Caption(1, 1), "Accept");
    EXPECT_EQ(Menu.Get_Accept_Buttons()->Get_Button_Caption(2, 1), "Cancel");
    EXPECT_EQ(Menu.Get_Page_Tabs()->Get_Button_Caption(1, 3), "Page 3");
    EXPECT_FALSE(Menu.Accepted());
  }
}

// The refusing menu checks both halves of the rule: Accept leaves it open and unaccepted, and
// Cancel then closes it although its Validate would say no.
TEST_F(SpaceMenuBase, AcceptClosesOnlyAfterTheCheckAndCancelAlwaysClosesUnaccepted) {
  {
    TTest_Menu Refusing(2, false);
    Refusing.show();
    Click_Button(Refusing.Get_Accept_Buttons(), 1, 1);
    EXPECT_EQ(Refusing.Validations, 1);
    EXPECT_FALSE(Refusing.Accepted());
    EXPECT_TRUE(Refusing.isVisible());
    Click_Button(Refusing.Get_Accept_Buttons(), 2, 1);
    EXPECT_FALSE(Refusing.Accepted());
    EXPECT_FALSE(Refusing.isVisible());
  }
  TTest_Menu Accepting(2, true);
  Accepting.show();
  Click_Button(Accepting.Get_Accept_Buttons(), 1, 1);
  EXPECT_TRUE(Accepting.Accepted());
  EXPECT_FALSE(Accepting.isVisible());
}

TEST_F(SpaceMenuBase, TabsChangeThePageAndAScreenWithoutPagesPaintsPageOne) {
  TTest_Menu Menu(3, true);
  EXPECT_EQ(Menu.Shown, (std::vector<int32_t>{1}));
  Click_Button(Menu.Get_Page_Tabs(), 1, 3);
  EXPECT_EQ(Menu.Selected_Page(), 3);
  EXPECT_EQ(Menu.Shown.back(), 3);

  // With no pages there are no tabs, so the tab buttons get a height of 0, yet the start page is
  // still shown and painted.
  TTest_Menu Empty(0, true);
  EXPECT_EQ(Empty.Get_Page_Tabs()->GetPanelButtonHeight(), 0);
  // Paints made before this point are forgotten, so the single entry expected below comes from the
  // grab alone.
  Empty.Painted.clear();
  (void)Empty.grab();
  EXPECT_EQ(Empty.Painted, (std::vector<int32_t>{1}));
  EXPECT_EQ(Empty.Shown, (std::vector<int32_t>{1}));
}

TEST_F(SpaceMenuBase, BackgroundIsTiledAndAMissingOrEmptyOneLeavesTheScreenBlack) {
  // On this screen the layout covers x 112 to 911 and y 84 to 683, which leaves a margin on every
  // side where the background can be seen.
  TScreen_Size Screen(1024, 768);
  TTest_Menu Menu(1, true);
  // Outside the layout, where only the background shows.
  const auto Corner = [&Menu] { return Ui_Test::Pixel(Menu.grab().toImage(), 1020, 764); };
  EXPECT_EQ(Corner(), Colours::Black);
  // A bitmap without any size is set as the background and must act like none at all.
  TBitmap Empty;
  Menu.Set_Background(&Empty);
  EXPECT_EQ(Corner(), Colours::Black);
  TBitmap Tile(30, 40);
  Tile.Canvas().Brush = TBrush{0x405060, TBrush_Style::Solid};
  Tile.Canvas().Fill_Rect(TRect{0, 0, 30, 40});
  // One pixel of another colour marks the start of each tile, so the test can see where the tiles
  // repeat and not just that the area is filled.
  Tile.Canvas().Set_Pixel(0, 0, 0x0000FF);
  Menu.Set_Background(&Tile);
  const QImage Shot = Menu.grab().toImage();
  // Tiling starts at the screen's corner, not the layout's. 1020 is 34 x 30 and 764 is 19 x 40 +
  // 4, so this is pixel (0, 4) of a tile, plain background. The next check reads 990 = 33 x 30 and
  // 720 = 18 x 40, pixel (0, 0), the marked one.
  EXPECT_EQ(Ui_Test::Pixel(Shot, 1020, 764), 0x405060u);
  EXPECT_EQ(Ui_Test::Pixel(Shot, 990, 720), 0x0000FFu) << "the tile's corner repeats every 30 x 40";
  EXPECT_EQ(Ui_Test::Pixel(Shot, 112 + 300, 84 + 300), Colours::Black) << "the page area stays black";
}

// --- the game setup screen -------------------------------------------------------------------

class GameSetup : public ::testing::Test {
protected:
  void SetUp() override {
    Dialog = std::make_unique<TDlg_Game_Setup>();
    Dialog->show();
  }
  void TearDown() override { Dialog.reset(); }

  // Puts an empire straight into the setup's own arrays without going through the player list, and
  // takes ownership of it. Count, Player number and design owner have to stay in step, as Begin
  // Game reads them together. The visible list is not refreshed; a test that looks at it calls
  // Refill_Player_List afterwards.
  void Add_Empire(std::unique_ptr<TEmpire> Empire) {
    TDlg_Game_Setup& D = *Dialog;
    // The count is raised first, because slots start at 1: the first empire gets slot 1 and Player
    // 1.
    const int32_t N = ++D.Setup_Empire_Count;
    Empire->Player = static_cast<uint8_t>(N);
    D.Setup_Empires[static_cast<size_t>(N)] = std::move(Empire);
    // Designs made during setup belong to this separate owner number, which is not the player
    // number; starting the game translates one into the other.
    D.Design_Owners[static_cast<size_t>(N)] = ++D.Next_Design_Owner;
  }
  // Presses "Begin Game": the title and text of the message it gave, empty
  // when it gave none.
  std::pair<std::string, std::string> Begin() {
    // The log is cleared before the press, so that a message left from an earlier press cannot be
    // taken for the answer to this one. A pair of empty strings therefore means that no check
    // objected.
    Headless_Interface_Log().Clear();
    Click_Button(Dialog->Get_Accept_Buttons(), 1, 1);
    const auto& Messages = Headless_Interface_Log().Messages;
    if (Messages.empty()) return {};
    return {Messages.back().Title, Messages.back().Text};
  }
  void Go_To_Page(int32_t Page) { Click_Button(Dialog->Get_Page_Tabs(), 1, Page); }

  // Declared before the dialog, so that it is built first and destroyed last.
  TSetup_Folder Folder;
  std::unique_ptr<TDlg_Game_Setup> Dialog;
};

TEST_F(GameSetup, OpensOnPlayersAndEachTabShowsExactlyItsPagesControls) {
  EXPECT_EQ(Dialog->Selected_Page(), 5);
  EXPECT_EQ(Dialog->Get_Page_Tabs()->Get_Button_Caption(1, 5), "Players");
  EXPECT_EQ(Dialog->Get_Accept_Buttons()->Get_Button_Caption(1, 1), "Begin Game");
  // Page 5 comes first because the screen opens on it, so it is checked without a click; the
  // others are then reached through their tabs, including steps backwards.
  for (int32_t Page : {5, 1, 2, 3, 4, 6, 7, 8}) {
    if (Page != 5) Go_To_Page(Page);
    SCOPED_TRACE(Dialog->Get_Page_Name(Page));
    EXPECT_EQ(Dialog->Selected_Page(), Page);
    // Every page's controls are checked on every page, so a control left visible from the page
    // before is caught as well as one that fails to appear.
    for (int32_t Other = 1; Other <= 8; ++Other)
      for (QWidget* Control : Dialog->Page_Controls(Other)) EXPECT_EQ(Control->isVisible(), Other == Page) << Other;
  }
  EXPECT_EQ(Dialog->Page_Controls(6).size(), 7u);
  EXPECT_TRUE(Dialog->Map_Pending());
  EXPECT_EQ(Current_System, 0);
  EXPECT_EQ(Current_Sector, 0);
}

// Several settings are wrong at the same time, and each step cures only the one just reported. The
// next message then shows which check comes next: human player, file name for different machines,
// save folder, file name for simultaneous movement, racial points, master password.
TEST_F(GameSetup, ValidateChecksInOrderAndWritesWhenAllPass) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(8);
  Click_Row(D.Play_Style_List, 2);
  Click_Row(D.Turn_Style_List, 2);
  D.Save_Folder_Edit->SetText("no such folder");
  Go_To_Page(4);
  Click_Row(D.Racial_Points_List, 1);  // None (0)
  EXPECT_EQ(Begin(), std::make_pair(std::string("Players"), std::string("There must be at least one human player.")));

  auto Spender = Human_Empire("Corvash");
  Spender->Race_Traits->Set_Characteristic(1, 150);
  const int32_t Spent = Spender->Race_Traits->Get_Points_Spent() + Spender->Race_Traits->Get_Traits_Cost();
  // The cost has to lie above 0 and at most 5000, so that the same empire is too expensive under
  // "None (0)" and allowed under "High (5000)". If the rule data moved the cost out of that range,
  // the later steps would prove nothing.
  ASSERT_GT(Spent, 0);
  ASSERT_LE(Spent, 5000);
  Add_Empire(std::move(Spender));
  EXPECT_EQ(Begin(), std::make_pair(std::string("Multiplayer Game Filename"),
                                    std::string("There must be Multiplayer Game Filename in a game played on "
                                                "different machines.")));
  Go_To_Page(8);
  // Leaving "different machines" switches off the file name check that comes before the folder
  // check. The name is still empty, so the later check for simultaneous games can be reached after
  // the folder is put right.
  Click_Row(D.Play_Style_List, 1);
  EXPECT_EQ(Begin(), std::make_pair(std::string("Save Game Directory"),
                                    std::string("You have entered an invalid path for the Save Game Directory Path.")));
  D.Save_Folder_Edit->SetText(Folder.Tree.Path() + "maps");
  EXPECT_EQ(Begin(), std::make_pair(std::string("Multiplayer Game Filename"),
                                    std::string("There must be Multiplayer Game Filename in a Simultaneous "
                                                "Movement game.")));
  D.Game_File_Edit->SetText("voyage");
  EXPECT_EQ(Begin(), std::make_pair(std::string("Racial Points"),
                                    std::string("Some of the empires selected have expended too many racial points.")));
  Go_To_Page(4);
  Click_Row(D.Racial_Points_List, 4);  // High (5000)
  Go_To_Page(8);
  // The password is asked for only when the game is simultaneous and also on different machines,
  // so the play style goes back to 2 here.
  Click_Row(D.Play_Style_List, 2);
  EXPECT_EQ(Begin(), std::make_pair(std::string("Master Password Required"),
                                    std::string("All multiplayer simultaneous games on different machines require "
                                                "that you specify a game master password.")));
  EXPECT_FALSE(D.Accepted());
  EXPECT_TRUE(D.isVisible());

  // The spaces around the word and its capital letter do not count: the check further down
  // succeeds with "keeper".
  D.Master_Password_Edit->SetText("  Keeper  ");
  EXPECT_EQ(Begin(), std::make_pair(std::string(), std::string()));
  EXPECT_TRUE(D.Accepted());
  EXPECT_FALSE(D.isVisible());
  const TGame_Options& Options = Game_Options();
  EXPECT_TRUE(Options.Check_Master_Password("keeper"));
  EXPECT_NE(Options.Get_Master_Password(), "Keeper") << "kept as its hash";
  EXPECT_EQ(Options.Game_File_Name, "voyage");
  EXPECT_EQ(Options.Play_Style, 2);
  EXPECT_TRUE(Options.Simultaneous_Movement);
  EXPECT_FALSE(Options.Turn_Based_Movement);
  EXPECT_EQ(Options.Connection, 1) << "the connection list was never chosen from";
  ASSERT_NE(Empires().Get(1), nullptr);
  EXPECT_EQ(Empires().Get(1)->Get_Empire_Name(), "Corvash");
}

// Connection 3 takes the game from a host. Begin Game therefore passes although no empire was
// added, no file name was given and no password was set, three things that would each stop another
// simultaneous game on different machines.
TEST_F(GameSetup, ATcpIpPlayerSkipsTheFileNamePasswordAndHumanChecks) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(8);
  Click_Row(D.Play_Style_List, 2);
  Click_Row(D.Turn_Style_List, 2);
  ASSERT_TRUE(D.Connection_List->Get_List_Enabled());
  Click_Row(D.Connection_List, 3);
  Go_To_Page(5);  // the choice holds whichever page shows
  // An empire is placed in the game's array beforehand, to show that starting the game neither
  // frees it nor resets the count.
  Empires().Create(1);
  Empire_Count = 1;
  EXPECT_EQ(Begin(), std::make_pair(std::string(), std::string()));
  EXPECT_TRUE(D.Accepted());
  EXPECT_EQ(Game_Options().Connection, 3);
  EXPECT_EQ(Empire_Count, 1) << "a network game's empires come from the host";
  EXPECT_NE(Empires().Get(1), nullptr);
}

TEST_F(GameSetup, ConnectionListServesOnlySimultaneousGamesOnDifferentMachines) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(8);
  struct TCase {
    int32_t Play_Style, Turn_Style;
    bool Enabled;
  };
  // Only the pair 2 and 2 enables the list. The last case repeats the third, to see the list go
  // from enabled back to disabled and not merely stay as it began.
  for (const TCase& Case : {TCase{1, 1, false}, TCase{2, 1, false}, TCase{1, 2, false}, TCase{2, 2, true},
                            TCase{1, 2, false}}) {
    Click_Row(D.Play_Style_List, Case.Play_Style);
    Click_Row(D.Turn_Style_List, Case.Turn_Style);
    EXPECT_EQ(D.Connection_List->Get_List_Enabled(), Case.Enabled) << Case.Play_Style << " " << Case.Turn_Style;
  }
  // Disabled, the list keeps a choice made while it was usable but writes 1.
  Click_Row(D.Play_Style_List, 2);
  Click_Row(D.Turn_Style_List, 2);
  Click_Row(D.Connection_List, 2);
  Click_Row(D.Turn_Style_List, 1);
  // A local options object receives the result, so the game's own options are not touched.
  TGame_Options Options;
  D.Write_Options(Options, true);
  EXPECT_EQ(Options.Connection, 1);
}

TEST_F(GameSetup, WriteOptionsOnTheDefaults) {
  TGame_Options Options;
  // Both flags start as true, against their defaults, so that a field which is written can be told
  // from one that is left alone: the cheat flag must come back false and the spare flag must stay
  // true.
  Options.Spare_Flag_1 = true;
  Options.Cheat_Codes_Allowed = true;
  EXPECT_TRUE(Dialog->Write_Options(Options, true));
  EXPECT_EQ(Options.Quadrant_Type, 1);
  EXPECT_EQ(Options.Quadrant_Size, 2);
  EXPECT_TRUE(Options.All_Warp_Points_Connected);
  EXPECT_FALSE(Options.No_Warp_Points || Options.Warp_Points_Anywhere || Options.All_Systems_Seen ||
               Options.Omnipresent_View || Options.Finite_Resources);
  EXPECT_TRUE(Options.Same_Size_Home_Planets);
  EXPECT_EQ(Options.Event_Frequency, 2);
  EXPECT_EQ(Options.Max_Event_Severity, 4);
  EXPECT_EQ(Options.Technology_Cost, 2);
  std::vector<std::string> Removable;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Tech_Areas[Area].Can_Be_Removed) Removable.push_back(Tech_Areas[Area].Name);
  // The sets compare which names are present without regard to order; the order is then checked on
  // its own by is_sorted.
  EXPECT_EQ(std::set<std::string>(Options.Allowed_Tech_Areas.begin(), Options.Allowed_Tech_Areas.end()),
            std::set<std::string>(Removable.begin(), Removable.end()));
  EXPECT_TRUE(std::is_sorted(Options.Allowed_Tech_Areas.begin(), Options.Allowed_Tech_Areas.end()));
  EXPECT_EQ(Options.Starting_Resources, 2);
  EXPECT_EQ(Options.Home_Planet_Value, 2);
  EXPECT_EQ(Options.Starting_Planets, 1);
  EXPECT_FALSE(Options.Start_In_Same_System);
  EXPECT_TRUE(Options.Evenly_Distributed);
  EXPECT_EQ(Options.Score_Display, 2);
  EXPECT_EQ(Options.New_Player_Tech_Level, 1);
  EXPECT_EQ(Options.New_Player_Racial_Points, 2);
  EXPECT_TRUE(Options.Random_Computer_Empires);
  EXPECT_TRUE(Options.Random_Neutral_Empires);
  EXPECT_EQ(Options.Computer_Player_Count, 2);
  EXPECT_EQ(Options.Computer_Difficulty, 2);
  EXPECT_EQ(Options.Computer_Bonus, 1);
  EXPECT_FALSE(Options.Has_Master_Password());
  const TGame_Settings& Settings = Current_Game_Settings();
  // The rule data's default is brought into the range 100 to 20000, so a setting of 50 would be
  // written as 100.
  EXPECT_EQ(Options.Max_Units_Per_Player, std::clamp(Settings.Default_Number_Of_Units_Per_Player, 100, 20000));
  EXPECT_EQ(Options.Max_Ships_Per_Player, std::clamp(Settings.Default_Number_Of_Ships_Per_Player, 100, 20000));
  EXPECT_FALSE(Options.Cheat_Codes_Allowed || Options.Team_Mode || Options.No_Tactical_Combat ||
               Options.Complete_Tech_Tree || Options.No_Ruins || Options.Breathable_Only || Options.Home_Type_Only ||
               Options.Save_Map_In_Game);
  EXPECT_TRUE(Options.Allow_Gifts && Options.Allow_Tech_Trades && Options.Allow_Surrender &&
              Options.Allow_Intel_Projects);
  EXPECT_TRUE(Options.Spare_Flag_1) << "the spare flags are left as they are";
  EXPECT_EQ(Options.Play_Style, 1);
  EXPECT_EQ(Options.Game_File_Name, "");
  EXPECT_EQ(Options.Save_Folder, "");
  EXPECT_EQ(Options.Autosave_Turns, 0);
  EXPECT_EQ(Options.Connection, 1);
  EXPECT_TRUE(Options.Turn_Based_Movement);
  EXPECT_FALSE(Options.Simultaneous_Movement);
  EXPECT_NE(Options.Components_Checksum, 0) << "the checksums of the rule data in use";
}

TEST_F(GameSetup, AutosaveSelectionsGiveTheirTurnCounts) {
  Go_To_Page(8);
  const int32_t Expected[] = {0, 1, 2, 3, 5, 10};
  // Row 1 is the default, so the loop runs from the last row up: each click, the one on row 1
  // included, then has to change the selection. Rows count from 1 and the table from 0, so row 6
  // is Expected[5], 10 turns.
  for (int32_t Row = 6; Row >= 1; --Row) {
    Click_Row(Dialog->Autosave_List, Row);
    TGame_Options Options;
    Dialog->Write_Options(Options, true);
    EXPECT_EQ(Options.Autosave_Turns, Expected[Row - 1]) << Row;
  }
}

// Each victory condition has a row in the list that switches it on and a box that holds its value.
// The box can be used only while its row is checked, but the value is written to the conditions
// either way.
TEST_F(GameSetup, VictoryValuesStepWithinTheirBoundsAndAreStoredAsWritten) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(6);
  const char* Initial[] = {"5000000", "10.0", "300%", "50%", "1.0", "5.0"};
  for (int32_t Row = 1; Row <= 6; ++Row) {
    // Victory_Values is indexed from 1 like the rows of the list, while the array of texts starts
    // at 0.
    EXPECT_EQ(D.Victory_Values[static_cast<size_t>(Row)]->Get_Text(), Initial[Row - 1]) << Row;
    EXPECT_FALSE(D.Victory_Values[static_cast<size_t>(Row)]->isEnabled()) << Row;
  }
  TOrqArrowsBox* Peace = D.Victory_Values[5];
  Click_Row(D.Victory_List, 5);
  ASSERT_TRUE(Peace->isEnabled());
  // Each arrow moves the value by 0.2, and the fifth press has no effect because 0.2 is the lowest
  // value. Six presses up then give 0.2 + 6 x 0.2 = 1.4.
  const char* Down[] = {"0.8", "0.6", "0.4", "0.2", "0.2"};
  for (const char* Text : Down) {
    Click_Arrow(Peace, true);
    EXPECT_EQ(Peace->Get_Text(), Text);
  }
  for (int32_t I = 0; I < 6; ++I) Click_Arrow(Peace, false);
  EXPECT_EQ(Peace->Get_Text(), "1.4");
  Click_Row(D.Victory_List, 3);
  Click_Arrow(D.Victory_Values[3], false);
  EXPECT_EQ(D.Victory_Values[3]->Get_Text(), "320%");
  Click_Row(D.Victory_List, 3);  // off again: the box is disabled, the value stays
  EXPECT_FALSE(D.Victory_Values[3]->isEnabled());
  Click_Row(D.Victory_List, 2);
  for (int32_t I = 0; I < 10; ++I) Click_Arrow(D.Victory_Values[2], true);
  EXPECT_EQ(D.Victory_Values[2]->Get_Text(), "3.0") << "held at the minimum of three years";

  Add_Empire(Human_Empire("Corvash"));
  ASSERT_EQ(Begin(), std::make_pair(std::string(), std::string()));
  const TVictory_Conditions& Victory = Victory_Conditions();
  // The score row was never checked, so it is off, but its value is stored all the same. The ratio
  // below likewise keeps its 320 after being switched on and off again.
  EXPECT_FALSE(Victory.Score_On);
  EXPECT_EQ(Victory.Score_Value, 5000000);
  EXPECT_TRUE(Victory.Date_On);
  // Years are stored as tenths: the text "3.0" becomes 30, and the untouched "5.0" of the last row
  // becomes 50.
  EXPECT_EQ(Victory.Date_Value, 30);
  EXPECT_FALSE(Victory.Ratio_On);
  EXPECT_EQ(Victory.Ratio_Percent, 320u);
  EXPECT_EQ(Victory.Tech_Percent, 50);
  EXPECT_TRUE(Victory.Peace_On);
  EXPECT_EQ(Victory.Peace_Turns, 14) << "\"1.4\" is 14 tenths";
  EXPECT_FALSE(Victory.Delay_On);
  EXPECT_EQ(Victory.Delay_Turns, 50);
}

TEST_F(GameSetup, UnitAndShipBoxesStayWithinOneHundredAndTwentyThousand) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(7);
  for (TOrqArrowsBox* Box : {D.Max_Units_Box, D.Max_Ships_Box}) {
    // The text is set directly to a bound, so that a single press shows whether the step of 100 is
    // held there; the press the other way shows that the box still moves. Each box leaves the loop
    // at 200.
    Box->Set_Text("20000");
    Click_Arrow(Box, false);
    EXPECT_EQ(Box->Get_Text(), "20000");
    Click_Arrow(Box, true);
    EXPECT_EQ(Box->Get_Text(), "19900");
    Box->Set_Text("100");
    Click_Arrow(Box, true);
    EXPECT_EQ(Box->Get_Text(), "100");
    Click_Arrow(Box, false);
    EXPECT_EQ(Box->Get_Text(), "200");
  }
  // Each handler steps its own box whatever box reports the arrow.
  D.Units_Arrow(D.Max_Ships_Box, false, true);
  // The call above named the ships box as the sender and asked for a step up, yet the units box
  // went from 200 to 300 and the ships box stayed at 200.
  EXPECT_EQ(D.Max_Units_Box->Get_Text(), "300");
  EXPECT_EQ(D.Max_Ships_Box->Get_Text(), "200");
  TGame_Options Options;
  D.Write_Options(Options, true);
  EXPECT_EQ(Options.Max_Units_Per_Player, 300);
  EXPECT_EQ(Options.Max_Ships_Per_Player, 200);
}

TEST_F(GameSetup, BeginGameFillsTheEmpireArrayAndHandsDesignsToTheirPlayers) {
  Add_Empire(Human_Empire("Corvash"));
  Add_Empire(Human_Empire("Ildovan"));
  TVehicle_Design Scout;
  // The design belongs to the setup's owner number of the second empire. After Begin Game the same
  // design must belong to player 2, or it would be lost to the empire it was made for.
  Scout.Set_Owner(static_cast<uint8_t>(Dialog->Design_Owners[2]));
  Scout.Set_Name("Scout");
  const uint16_t Id = Vehicle_Designs.Add_Design(Scout);
  Empires().Create(7);  // a slot of the game before: freed
  ASSERT_EQ(Begin(), std::make_pair(std::string(), std::string()));
  // The count may go above the two empires added, since random computer empires are switched on by
  // default.
  EXPECT_GE(Empire_Count, 2);
  EXPECT_LE(Empire_Count, Max_Empires);
  EXPECT_EQ(Empires().Get(1)->Get_Empire_Name(), "Corvash");
  EXPECT_EQ(Empires().Get(2)->Get_Empire_Name(), "Ildovan");
  EXPECT_EQ(Empires().Get(2)->Player, 2);
  EXPECT_NE(Empires().Get(2), Dialog->Setup_Empires[2].get()) << "a copy";
  EXPECT_EQ(Vehicle_Designs.Get_Design(Id)->Get_Owner(), 2);
  // The slots from 1 to the count must all be filled, because code that walks the players by
  // number expects no gaps.
  for (int32_t Player = 1; Player <= Empire_Count; ++Player) EXPECT_NE(Empires().Get(Player), nullptr) << Player;
  // Slot 7 is looked at only when the game has fewer than seven empires; otherwise a newly added
  // computer empire may rightly hold it.
  if (Empire_Count < 7) {
    EXPECT_EQ(Empires().Get(7), nullptr);
  }
}

TEST_F(GameSetup, RandomComputerEmpiresNeverTakeTheArrayPastTwenty) {
  // Nineteen empires leave one slot of the twenty free, so whatever number of computer empires the
  // third row asks for, at most one more can be placed.
  for (int32_t N = 1; N <= 19; ++N) Add_Empire(Human_Empire("Empire " + std::to_string(N)));
  Go_To_Page(5);
  Click_Row(Dialog->Computer_Count_List, 3);
  ASSERT_EQ(Begin(), std::make_pair(std::string(), std::string()));
  EXPECT_GE(Empire_Count, 19);
  EXPECT_LE(Empire_Count, Max_Empires);
  for (int32_t Player = 1; Player <= Empire_Count; ++Player) EXPECT_NE(Empires().Get(Player), nullptr) << Player;
}

TEST_F(GameSetup, GenerateMapBuildsANewGalaxyEachTimeAndLoadMapShowsTheFileInThePreview) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(1);
  Click_Row(D.Quadrant_Size_List, 1);
  // The cells of all systems in list order serve as the fingerprint of a galaxy: two maps count as
  // equal when every system has the same column and row.
  const auto Positions = [] {
    std::vector<std::pair<int32_t, int32_t>> Cells;
    for (int32_t S = 1; S <= System_List().Count(); ++S)
      Cells.emplace_back(System_List().Get_System(S)->Column, System_List().Get_System(S)->Row);
    return Cells;
  };
  // Pixels of the preview that are neither black, grid nor frame: systems.
  // Reads the dialog shown now: the test makes a new one after Save Map.
  const auto System_Pixels = [this] {
    const QImage Shot = Dialog->Map_Preview->grab().toImage();
    int32_t Count = 0;
    // The outermost pixel on each side is skipped, as the frame lies there.
    for (int Y = 1; Y < Shot.height() - 1; ++Y)
      for (int X = 1; X < Shot.width() - 1; ++X) {
        const TColour C = Ui_Test::Pixel(Shot, X, Y);
        if (C != Colours::Black && C != 0x3B2015u) ++Count;
      }
    return Count;
  };
  // The preview is empty before a map is made, which also shows that the two excluded colours
  // cover all that is drawn without systems.
  EXPECT_EQ(System_Pixels(), 0);
  const int32_t Types = static_cast<int32_t>(D.Quadrant_Type_List->Titles.size());

  Click_Button(D.Map_Buttons, 1, 1);
  const auto First = Positions();
  ASSERT_FALSE(First.empty());
  EXPECT_FALSE(D.Map_Pending());
  EXPECT_TRUE(D.Is_Preview_Shown());
  EXPECT_GT(System_Pixels(), 0);
  // Making a map already writes the choices on the screen to the game's options, before Begin Game
  // is pressed.
  EXPECT_EQ(Game_Options().Quadrant_Size, 1);
  EXPECT_EQ(static_cast<int32_t>(D.Quadrant_Type_List->Titles.size()), Types) << "the screen's list of quadrant types is back";
  Click_Button(D.Map_Buttons, 1, 1);
  EXPECT_NE(Positions(), First) << "a new galaxy";
  EXPECT_FALSE(D.Map_Pending());

  // Saved through the scripted file choice, then loaded into a fresh screen.
  const std::string Map_File = Folder.Tree.Path() + "maps/trial.map";
  // The prepared answer has to be in place before the click, as it stands in for the player's
  // choice in the file dialog. It remains in force for the load further down, so both use the same
  // path.
  auto Answers = std::make_unique<File_Dialog_Test::TFile_Dialog_Answers>(Map_File);
  Click_Button(D.Map_Buttons, 3, 1);
  EXPECT_EQ(Answers->Titles.back(), "Save Map");
  ASSERT_TRUE(File_Exists(Map_File));
  const auto Saved = Positions();
  // The dialog is closed and the system list emptied before the new screen is made. The positions
  // compared after loading can then come only from the file.
  Dialog.reset();
  Reset_System_List();
  Dialog = std::make_unique<TDlg_Game_Setup>();
  Dialog->show();
  Go_To_Page(1);
  EXPECT_TRUE(Dialog->Map_Pending());
  Click_Button(Dialog->Map_Buttons, 2, 1);
  EXPECT_EQ(Answers->Titles.back(), "Load Map");
  EXPECT_EQ(Positions(), Saved);
  EXPECT_FALSE(Dialog->Map_Pending());
  EXPECT_GT(System_Pixels(), 0);

  // A cancelled choice changes nothing.
  Answers.reset();
  // The old answers were released on the line above because a plain assignment would build the new
  // object while the old one still lived. An empty path stands for a cancelled choice.
  Answers = std::make_unique<File_Dialog_Test::TFile_Dialog_Answers>(std::string());
  Dialog.reset();
  Dialog = std::make_unique<TDlg_Game_Setup>();
  Dialog->show();
  Go_To_Page(1);
  Click_Button(Dialog->Map_Buttons, 2, 1);
  EXPECT_TRUE(Dialog->Map_Pending());
}

// The preview paints when its map changes, not over and over while the
// screen waits for the player.
TEST_F(GameSetup, ThePreviewStopsPaintingWhileNothingChanges) {
  Go_To_Page(1);
  Click_Row(Dialog->Quadrant_Size_List, 1);
  // A map is made first, so that the preview has something to paint when the check begins.
  Click_Button(Dialog->Map_Buttons, 1, 1);
  EXPECT_FALSE(Ui_Test::Keeps_Painting(Dialog->Map_Preview));
}

// The preview draws the warp lines of the galaxy made here, as the game's
// and the editor's galaxy views do: the middle of a link lies on its line.
TEST_F(GameSetup, ThePreviewDrawsTheWarpLinesOfTheGeneratedMap) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(1);
  Click_Row(D.Quadrant_Size_List, 1);
  Click_Button(D.Map_Buttons, 1, 1);
  const QImage Shot = D.Map_Preview->grab().toImage();
  Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("setup_map_preview.png")));
  constexpr TColour Warp_Line = 0xB3B0A5;
  // Cells of the 272 x 190 area at (2, 2): 4 x 4 pixels.
  const auto Centre = [](int32_t Cell) { return 2 + Cell * 4 + 2; };
  int32_t Links = 0, On_Line = 0;
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    const TSystem* From = System_List().Get_System(S);
    for (int32_t K = 1; K <= From->Get_Warp_Point_Count(); ++K) {
      const uint8_t D_Index = From->Get_Warp_Destination(K);
      // A link is listed at both of its systems. Counting it only from the lower number takes it
      // once: a link between 3 and 5 is counted at system 3 and skipped at system 5.
      if (D_Index <= S) continue;
      const TSystem* To = System_List().Get_System(D_Index);
      ++Links;
      // The middle is taken between the two cell centres. Columns 10 and 13 have their centres at
      // 2 + 40 + 2 = 44 and 2 + 52 + 2 = 56, so the pixel to look at is x = 50.
      const int32_t X = (Centre(From->Column) + Centre(To->Column)) / 2, Y = (Centre(From->Row) + Centre(To->Row)) / 2;
      // A line drawn between two pixel centres may pass a pixel beside the midpoint.
      bool Found = false;
      for (int32_t Dy = -1; Dy <= 1 && !Found; ++Dy)
        for (int32_t Dx = -1; Dx <= 1 && !Found; ++Dx) Found = Ui_Test::Pixel(Shot, X + Dx, Y + Dy) == Warp_Line;
      if (Found) ++On_Line;
    }
  }
  // A galaxy without links would make the comparison below fail for a misleading reason, so this
  // is settled first.
  ASSERT_GT(Links, 0);
  // A system drawn over the middle of a link may hide it; most links show.
  EXPECT_GT(On_Line * 2, Links) << On_Line << " of " << Links << " links drawn";
}

// Labels end short of the control beside them: page 4's "Starting
// Resources for Player" before "Home Planet Value", page 7's limits before
// their value boxes.
TEST_F(GameSetup, LabelsEndShortOfTheControlsBesideThem) {
  TDlg_Game_Setup& D = *Dialog;
  struct TCase {
    int32_t Page;
    int32_t Top;        // of the label's row
    const QWidget* Next;  // what stands right of the label
  };
  // On page 4 the label stands above its list, so its row starts 19 pixels higher than the list;
  // on page 7 the label is level with the box it belongs to. Next is the control that the text
  // might run into.
  const TCase Cases[] = {
      {4, D.Starting_Resources_List->y() - 19, D.Home_Value_List},
      {4, D.Home_Value_List->y() - 19, D.Starting_Planets_List},
      {7, D.Max_Units_Box->y(), D.Max_Units_Box},
      {7, D.Max_Ships_Box->y(), D.Max_Ships_Box},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Top);
    Go_To_Page(Case.Page);
    const QImage Shot = D.grab().toImage();
    // Counts the pixels that are not black in a strip 3 wide and 14 high just left of the next
    // control. Text that reaches the control, or is cut off at its edge, leaves some of them lit.
    int32_t Lit = 0;
    for (int Y = Case.Top; Y < Case.Top + 14; ++Y)
      for (int X = Case.Next->x() - 3; X < Case.Next->x(); ++X) Lit += Ui_Test::Pixel(Shot, X, Y) != Colours::Black;
    EXPECT_EQ(Lit, 0);
  }
}

// The score choice "...of all allied players" shows its last word: its row
// differs from one that ends at "allied".
TEST_F(GameSetup, TheScoreChoicesShowTheirWholeTitles) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(4);
  TOrqOptionList& List = *D.Score_Display_List;
  const std::string Whole = List.Titles[1];
  // The list is repainted before the grab, so that a title changed just before is in the picture.
  const auto Shot = [&List] {
    List.Repaint_List();
    return List.grab().toImage();
  };
  const QImage With_Whole = Shot();
  // The option number counts from 1, so 2 here is the title read from Titles[1] above. The whole
  // title is put back afterwards, because the rows are measured next.
  List.Set_Option_Text("Player can view scores of all allied", 2);
  const QImage Cut = Shot();
  List.Set_Option_Text(Whole, 2);
  EXPECT_NE(With_Whole, Cut);

  // Each choice is one line, whole, and all three rows lie in the list.
  const QImage Grid = List.Grid()->grab().toImage();
  int32_t Top = 0;
  for (int32_t Row = 0; Row < 3; ++Row) {
    const std::string& Title = List.Titles[static_cast<size_t>(Row)];
    const int32_t Height = List.Grid()->RowHeights(Row);
    const TRect Area = Bounds(20, Top, List.Get_Grid_Width() - 24, Height);
    // The reference is drawn on a bitmap 40 pixels taller than the row. A title that wrapped onto
    // a second line would keep its ink here but lose it in the list, and the two would differ.
    TBitmap Alone(Area.Width(), Height + 40);
    Alone.Canvas().Brush = TBrush{Colours::Black, TBrush_Style::Solid};
    Alone.Canvas().Fill_Rect(Bounds(0, 0, Alone.Width(), Alone.Height()));
    Set_Medium_Font(Alone.Canvas().Font);
    Alone.Canvas().Font.Colour = Colours::White;
    Alone.Canvas().Brush.Style = TBrush_Style::Clear;
    Draw_Fitting_Text(Alone.Canvas(), 0, 0, Title, Area.Width());
    EXPECT_EQ(Text_Fit::Ink(Grid, Area, Colours::White),
              Text_Fit::Ink(Bitmap_Image(Alone), Bounds(0, 0, Alone.Width(), Alone.Height()), Colours::White))
        << Title;
    // The row heights add up to the top of the next row and, after the last one, to the height all
    // three need, which must not exceed the grid's.
    Top += Height;
  }
  EXPECT_LE(Top, List.Grid()->height());
}

TEST_F(GameSetup, ReadOptionsShowsTheStoredGameAndLeavesOnlyThePlayerListUsable) {
  TGame_Options& Options = Game_Options();
  Options.Quadrant_Size = 3;
  Options.No_Warp_Points = true;
  Options.Event_Frequency = 4;
  Options.Technology_Cost = 3;
  Options.Allowed_Tech_Areas.clear();
  std::vector<std::string> Removable;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Tech_Areas[Area].Can_Be_Removed) Removable.push_back(Tech_Areas[Area].Name);
  std::sort(Removable.begin(), Removable.end());
  ASSERT_GE(Removable.size(), 2u);
  // One name is stored in lower case to show that the stored names are matched to the list without
  // regard to case. Only the first and the last removable area are allowed, so all the rows
  // between must come out unchecked.
  Options.Allowed_Tech_Areas = {Lower_Case(Removable[0]), Removable.back()};
  Options.Max_Units_Per_Player = 1234;
  Options.Max_Ships_Per_Player = 321;
  Options.Allow_Surrender = false;
  Options.Play_Style = 2;
  Options.Turn_Based_Movement = false;
  Options.Simultaneous_Movement = true;
  Options.Game_File_Name = "voyage";
  // Five turns are the fifth entry of the autosave list (0, 1, 2, 3, 5, 10), so the row selected
  // below is 5 as well.
  Options.Autosave_Turns = 5;
  Options.Connection = 2;
  Options.Set_Master_Password("Keeper");
  TVictory_Conditions& Victory = Victory_Conditions();
  Victory.Date_On = true;
  Victory.Date_Value = 125;
  Victory.Ratio_On = true;
  Victory.Ratio_Percent = 440;
  // The peace condition itself is not switched on here; its value must be shown all the same, 6
  // tenths as "0.6". The date works the same way, 125 becoming "12.5".
  Victory.Peace_Turns = 6;

  TDlg_Game_Setup& D = *Dialog;
  D.Read_Options(true);
  EXPECT_TRUE(D.Is_Read_Only());
  EXPECT_EQ(D.Quadrant_Size_List->Get_Selected(), 3);
  EXPECT_TRUE(D.Map_Options_List->Get_Checked(2));
  EXPECT_EQ(D.Event_Frequency_List->Get_Selected(), 4);
  EXPECT_EQ(D.Tech_Cost_List->Get_Selected(), 3);
  for (int32_t Row = 1; Row <= D.Tech_Areas_List->Get_Count(); ++Row) {
    const std::string Name = D.Tech_Areas_List->Get_Caption(Row);
    EXPECT_EQ(D.Tech_Areas_List->Get_Checked(Row), Name == Removable[0] || Name == Removable.back()) << Name;
  }
  EXPECT_EQ(D.Max_Units_Box->Get_Text(), "1234");
  EXPECT_EQ(D.Max_Ships_Box->Get_Text(), "321");
  EXPECT_FALSE(D.General_Options_List->Get_Checked(7));
  EXPECT_EQ(D.Play_Style_List->Get_Selected(), 2);
  EXPECT_EQ(D.Turn_Style_List->Get_Selected(), 2);
  EXPECT_EQ(D.Game_File_Edit->GetText(), "voyage");
  EXPECT_EQ(D.Autosave_List->Get_Selected(), 5);
  EXPECT_EQ(D.Connection_List->Get_Selected(), 2);
  EXPECT_EQ(D.Master_Password_Edit->GetText(), "") << "only the password's hash is kept";
  EXPECT_TRUE(D.Victory_List->Get_Checked(2));
  EXPECT_EQ(D.Victory_Values[2]->Get_Text(), "12.5");
  EXPECT_EQ(D.Victory_Values[3]->Get_Text(), "440%");
  EXPECT_EQ(D.Victory_Values[5]->Get_Text(), "0.6");

  for (int32_t Page = 1; Page <= 8; ++Page)
    for (QWidget* Control : D.Page_Controls(Page)) {
      // The player list, its header and its buttons are the only controls that stay usable, since
      // a player joining a stored game still has to add an empire.
      const bool Player_List = Control == D.Players_List || Control == static_cast<QWidget*>(D.Players_Header) ||
                               Control == static_cast<QWidget*>(D.Player_Buttons);
      // Lists carry an enabled state of their own, so they are asked through Get_List_Enabled;
      // other controls are asked through the widget's isEnabled.
      const auto* List = dynamic_cast<TOrqList*>(Control);
      const bool Enabled = List ? List->Get_List_Enabled() : Control->isEnabled();
      EXPECT_EQ(Enabled, Player_List) << "page " << Page;
    }
  for (int32_t Col = 1; Col <= 3; ++Col) EXPECT_TRUE(D.Map_Buttons->Get_Button_Disabled(Col, 1));
  // A click on a disabled list changes nothing.
  Go_To_Page(2);
  Click_Row(D.Event_Frequency_List, 1);
  EXPECT_EQ(D.Event_Frequency_List->Get_Selected(), 4);
}

TEST_F(GameSetup, ReadOnlyScreenAddsOneEmpireAndRefusesAFullGame) {
  TDlg_Game_Setup& D = *Dialog;
  // The argument changes how the screen speaks of a second empire, as the messages below show:
  // with false only one may be added to the game, with true only one at a time. Both modes refuse
  // to begin with two.
  D.Read_Options(false);
  EXPECT_EQ(Begin(),
            std::make_pair(std::string("Players"), std::string("You must add or create your empire for this game.")));
  Add_Empire(Human_Empire("Corvash"));
  Add_Empire(Human_Empire("Ildovan"));
  EXPECT_EQ(Begin(), std::make_pair(std::string("Players"), std::string("You can only add one empire to this game.")));
  D.Read_Options(true);
  EXPECT_EQ(Begin(), std::make_pair(std::string("Players"),
                                    std::string("You can only add one empire at a time in this window.")));
  // The slot and the count are taken back together, so that the setup holds exactly one empire and
  // the check for a full game can be reached.
  D.Setup_Empires[2].reset();
  D.Setup_Empire_Count = 1;

  const TVictory_Conditions& Victory = Victory_Conditions();
  // Remembered to show at the end that joining a game leaves its victory conditions alone.
  const int32_t Date_Before = Victory.Date_Value;
  for (int32_t Player = 1; Player <= 20; ++Player) Empires().Create(Player);
  Empire_Count = 20;
  EXPECT_EQ(Begin(), std::make_pair(std::string("Players"), std::string("This game already has 20 empires.")));
  EXPECT_TRUE(D.isVisible());
  EXPECT_EQ(Empire_Count, 20);
  // Writing is called directly here, past the check that has just refused, to show that it keeps
  // to the limit by itself.
  D.Write_Options(Game_Options(), false);
  EXPECT_EQ(Empire_Count, 20) << "no slot past the twentieth";

  // Slot and count again go together. With 19 empires left, the one from the setup must be placed
  // in slot 20 and renumbered from Player 1 to Player 20.
  Empires().Free(20);
  Empire_Count = 19;
  EXPECT_EQ(Begin(), std::make_pair(std::string(), std::string()));
  EXPECT_TRUE(D.Accepted());
  EXPECT_EQ(Empire_Count, 20);
  ASSERT_NE(Empires().Get(20), nullptr);
  EXPECT_EQ(Empires().Get(20)->Get_Empire_Name(), "Corvash");
  EXPECT_EQ(Empires().Get(20)->Player, 20);
  EXPECT_EQ(Victory.Date_Value, Date_Before) << "the options and victory conditions stay";
}

// A name too long for the player list's column ends in "..." and the
// row's hint reads it whole; a name that fits has no hint.
TEST_F(GameSetup, ALongEmpireNameIsReadWholeInItsRowsHint) {
  TDlg_Game_Setup& D = *Dialog;
  auto Long = Human_Empire("Tester");
  Long->Set_Empire_Name("Tester Dominion", "Hegemony");
  Add_Empire(std::move(Long));
  Add_Empire(Human_Empire("Corvash"));
  // Add_Empire goes past the visible list, so its rows have to be built again before the mouse can
  // find them.
  D.Refill_Player_List();
  Go_To_Page(5);
  // If the font or the column changed so that this name fitted, no hint would be due and the
  // checks below would have nothing to show.
  ASSERT_TRUE(TDlg_Game_Setup::Empire_Name_Cut("Tester Dominion Hegemony")) << "the case shows nothing";
  QWidget* Grid = D.Players_List->Grid();
  // A height of 10 lies in the first row and 30 in the second. Moving on to the short name must
  // also clear the hint left by the long one.
  Ui_Test::Move(Grid, 60, 10);
  EXPECT_EQ(Grid->toolTip().toStdString(), "Tester Dominion Hegemony");
  Ui_Test::Move(Grid, 60, 30);
  EXPECT_EQ(Grid->toolTip().toStdString(), "");
  Ui_Test::Move(Grid, 60, 10);
  D.Players_List->Repaint_List();
  EXPECT_TRUE(D.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("game_setup_long_empire_name.png"))));
}

// Both switches under the player list are read whole: each on one line,
// both rows within the list.
TEST_F(GameSetup, TheRandomEmpireSwitchesShowTheirWholeCaptions) {
  TDlg_Game_Setup& D = *Dialog;
  Go_To_Page(5);
  TOrqBoolList& List = *D.Random_Empires_List;
  // The bitmap is only there to measure the font, so a single pixel is enough.
  TBitmap Scratch(1, 1);
  Set_Medium_Font(Scratch.Canvas().Font);
  const int32_t Line = Scratch.Canvas().Text_Height("M");
  int32_t Rows_Height = 0;
  for (int32_t Row = 0; Row < 2; ++Row) {
    // A row lower than two lines of text cannot hold a wrapped caption. Grid rows count from 0 and
    // captions from 1, hence Row + 1 in the message.
    EXPECT_LT(List.Grid()->RowHeights(Row), 2 * Line) << List.Get_Caption(Row + 1);
    Rows_Height += List.Grid()->RowHeights(Row);
  }
  EXPECT_LE(Rows_Height, List.Grid()->height());
}

}  // namespace
