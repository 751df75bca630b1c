/*
 * Exercises TGame_Settings and its loader: start values, screen layout, reading of settings text,
 * and the rules that work on loaded values. Most loading tests take the fixture text, change
 * single lines of it in memory with Edited or With_Value, pass it to Load_Text, and compare the
 * returned error lines before looking at fields. Reusing one settings object for several loads is
 * deliberate where a test asks what survives a reload. Tests that need Program_Folder,
 * Path_Settings or Game_Settings set these globals up in that order and put them back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Binary mode keeps the line ends as they are in the file, so the edits below work on the same
// bytes the loader gets. A file that can't be opened gives an empty string, which then shows up as
// a failed key search in Edited or as error lines from the load.
std::string Fixture_Text() {
  std::ifstream In(std::string(ORQ_FIXTURES_DIR) + "/settings/data/settings.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// The fixture with the line of Key replaced by Replacement (no line when
// empty); Key must be there.
std::string Edited(std::string Text, const std::string& Key, const std::string& Replacement) {
  // The leading newline ties the match to the start of a line and the " :=" to the end of the key,
  // so a key that is only part of a longer one is not hit. It also means that a key on the very
  // first line of the text is not found.
  const size_t At = Text.find("\n" + Key + " :=");
  EXPECT_NE(At, std::string::npos) << Key;
  if (At == std::string::npos) return Text;
  const size_t End = Text.find('\n', At + 1);
  // At is the newline before the key, so the End - At characters from At + 1 run through the
  // line's own newline. In "a\nK := 1\r\nb", At is 1 and End is 9: the eight characters 2 to 9 go,
  // and "b" follows directly. On a last line without a newline End is npos and replace stops at
  // the end of the text. Replacement may itself hold several lines, which is how tests insert new
  // keys.
  Text.replace(At + 1, End - At, Replacement.empty() ? std::string() : Replacement + "\r\n");
  return Text;
}

// Goes through Edited, so it can change a key that is present but can't add one.
std::string With_Value(const std::string& Text, const std::string& Key, const std::string& Value) {
  return Edited(Text, Key, Key + " := " + Value);
}

// Loads a text into Settings; the error lines.
Lines Load_Text(TGame_Settings& Settings, const std::string& Text) {
  // The name is what error lines quote; the content comes from the text passed in. Each call makes
  // a new loader, so the returned lines belong to this load alone, while Settings keeps whatever
  // earlier loads left in it.
  TGame_Settings_Loader Loader("settings.txt", Settings);
  Loader.Load_From_Text(Text);
  return Loader.Get_Errors();
}

}  // namespace

// These numbers matter beyond a new object: a required key missing from the file leaves its field
// as it was, so on a first load the start value stays in force.
TEST(GameSettings, NewSettingsHoldTheStartValues) {
  const TGame_Settings S;
  EXPECT_EQ(S.Maximum_Number_Of_Systems, 100);
  EXPECT_EQ(S.Maintenance_Cost_Amt_Per_Dead, 50000);
  EXPECT_EQ(S.Retrofit_Cost_Percent_For_Comps, 100);
  EXPECT_EQ(S.Retrofit_Cost_Percent_For_Comp_Removal, 10);
  EXPECT_EQ(S.Retrofit_Max_Percent_Difference_In_Cost, 30);
  EXPECT_EQ(S.Maximum_Emergency_Build_Turns, 10);
  EXPECT_EQ(S.Construction_Queue_Emergency_Build_Rate_Percent, 200);
  EXPECT_EQ(S.Supply_Amount_For_Low_Supply_Warning, 1000);
  EXPECT_EQ(S.Intelligence_Defense_Modifier_Percent, 120);
  EXPECT_EQ(S.AI_Computer_Mega_Evil_Empire_Score_Percent, 300);
  EXPECT_EQ(S.Created_Storm_Maximum_Shield_Disruption, 5000);
  EXPECT_EQ(S.Default_Number_Of_Units_Per_Player, 2000);
  EXPECT_EQ(S.Population_Mass, 5);
  EXPECT_EQ(S.Maximum_Computer_Player_High_Setting, 10);
  EXPECT_EQ(S.Minimum_Neutral_Player_High_Setting, 6);
  EXPECT_EQ(S.Planet_Value_Low_Percent, 0);
  EXPECT_EQ(S.Event_Percent_Chance_High, 0);
  EXPECT_TRUE(S.Allow_CD_Music);
  EXPECT_FALSE(S.Use_Old_Log_Political_Message_Display);
  EXPECT_TRUE(S.Remote_Mining_Decreases_Asteroid_Value);
  EXPECT_TRUE(S.AI_Uses_Mega_Evil_Empire);
  EXPECT_TRUE(S.Create_Combat_Replay);
  EXPECT_TRUE(S.Fighters_Can_Be_Hit_By_Mines);
  EXPECT_EQ(S.Maximum_Planet_Percent_Value, 250);
  EXPECT_EQ(S.Maximum_Planet_Resource_Value, 999000000);
  EXPECT_TRUE(S.No_Retrofit_Adding_Of_Colony_Module);
  EXPECT_EQ(S.Planet_Combat_Defense_Modifier, -200);
  EXPECT_EQ(S.Number_Of_Population_Modifiers, 0);
  EXPECT_EQ(S.Random_Player_Personality_Groups, 0);
  // The mood and characteristic tables are indexed from 1, so these two look at the first mood and
  // the last of the 15 characteristics.
  EXPECT_EQ(S.Mood_Modifiers[1], 0);
  EXPECT_EQ(S.Characteristic_Limits[15].Max_Pct, 0);
  EXPECT_TRUE(S.Quick_Start_Styles.empty() && S.Intro_Songs.empty() && S.Finale_Victory_Pictures.empty());
  EXPECT_TRUE(S.Session_Player_Names.empty() && S.Host_Chat.empty() && S.Player_Chat.empty());
  EXPECT_EQ(S.Password_Reset_Players.Count(), 0);
  // Nothing defined yet gives the neutral answers.
  EXPECT_EQ(S.Population_Production_Percent(50), 100);
  EXPECT_EQ(S.Population_SY_Rate_Percent(50), 100);
}

// --- screen layouts ---------------------------------------------------------

TEST(GameSettings, LayoutFollowsTheScreenSize) {
  // Dx and Dy are the expected centring offsets: half of what the screen has beyond 1024 x 768,
  // rounded down and not below 0. For 1920 x 1080 that is 896 / 2 = 448 and 312 / 2 = 156; for
  // 1025 x 769 the single spare pixel gives 0. The width picks the layout in these cases: 800 is
  // still small, 801 is large even at a height of 600.
  struct TCase {
    int32_t Width, Height;
    bool Large;
    int32_t Dx, Dy;
  };
  const TCase Cases[] = {
      {640, 480, false, 0, 0}, {800, 600, false, 0, 0}, {801, 600, true, 0, 0},       {1024, 768, true, 0, 0},
      {1025, 769, true, 0, 0}, {1026, 770, true, 1, 1}, {1280, 1024, true, 128, 128}, {1920, 1080, true, 448, 156},
      // Lower than the layout: no negative (wrapped) offset.
      {1280, 720, true, 128, 0},  {1366, 600, true, 171, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Width) + " x " + std::to_string(C.Height));
    TGame_Settings S;
    S.Set_Screen_Layout(C.Width, C.Height);
    EXPECT_EQ(S.Large_Screen, C.Large);
    EXPECT_EQ(S.Small_Screen, !C.Large);
    // The small layout has fixed positions: 640 x 480 gets the same numbers as 800 x 600, with no
    // offset. The continue keeps these cases away from the large-layout checks below.
    if (!C.Large) {
      EXPECT_EQ(S.System_View_Left, 8);
      EXPECT_EQ(S.System_View_Top, 113);
      EXPECT_EQ(S.System_View_Width, 484);
      EXPECT_EQ(S.Galaxy_View_Left, 503);
      EXPECT_EQ(S.Galaxy_View_Top, 404);
      EXPECT_EQ(S.Galaxy_View_Width, 285);
      EXPECT_EQ(S.Galaxy_View_Height, 190);
      EXPECT_EQ(S.Object_Panel_Left, 499);
      EXPECT_EQ(S.Object_Panel_Top, 34);
      EXPECT_EQ(S.Command_Bar_Width, 485);
      EXPECT_EQ(S.Status_Line_Width, 778);
      EXPECT_EQ(S.Frame_Right.X, 788);
      EXPECT_EQ(S.Frame_Bottom.Y, 594);
      EXPECT_EQ(S.Frame_Middle.X, 490);
      EXPECT_EQ(S.Frame_Middle.Y, 29);
      EXPECT_EQ(S.Frame_Top_Gal.X, 494);
      EXPECT_EQ(S.Frame_Top_Gal.Y, 395);
      EXPECT_EQ(S.Sector_Cell_Width, 36);
      EXPECT_EQ(S.System_View_Margin_X, 8);
      EXPECT_EQ(S.Galaxy_Map_Width, 272);
      EXPECT_EQ(S.Galaxy_Map_Offset_X, 7);
      EXPECT_EQ(S.Galaxy_Map_Offset_Y, 0);
      EXPECT_EQ(S.Combat_Header_Location_Label_X, 180);
      EXPECT_EQ(S.Combat_Header_Picture_X, 485);
      continue;
    }
    // Sizes stay the same on every large screen and only positions take the offset. At 1920 x 1080
    // the system view is still 652 wide but starts at 448 + 8 = 456 and 156 + 113 = 269.
    EXPECT_EQ(S.System_View_Width, 652);
    EXPECT_EQ(S.System_View_Height, 652);
    EXPECT_EQ(S.System_View_Left, C.Dx + 8);
    EXPECT_EQ(S.System_View_Top, C.Dy + 113);
    EXPECT_EQ(S.Galaxy_View_Width, 342);
    EXPECT_EQ(S.Galaxy_View_Height, 284);
    EXPECT_EQ(S.Galaxy_View_Left, C.Dx + 671);
    EXPECT_EQ(S.Galaxy_View_Top, C.Dy + 479);
    EXPECT_EQ(S.Object_Panel_Width, 290);
    EXPECT_EQ(S.Object_Panel_Left, C.Dx + 667);
    EXPECT_EQ(S.Object_Panel_Top, C.Dy + 109);
    EXPECT_EQ(S.Command_Bar_Width, 1002);
    EXPECT_EQ(S.Command_Bar_Left, C.Dx + 11);
    EXPECT_EQ(S.Command_Bar_Top, C.Dy + 34);
    EXPECT_EQ(S.Status_Line_Width, 1002);
    EXPECT_EQ(S.Status_Line_Left, C.Dx + 11);
    EXPECT_EQ(S.Status_Line_Top, C.Dy + 5);
    EXPECT_EQ(S.Frame_Top.X, C.Dx);
    EXPECT_EQ(S.Frame_Left.Y, C.Dy);
    EXPECT_EQ(S.Frame_Right.X, C.Dx + 957);
    EXPECT_EQ(S.Frame_Bottom.Y, C.Dy + 760);
    EXPECT_EQ(S.Frame_Middle.X, C.Dx + 655);
    EXPECT_EQ(S.Frame_Middle.Y, C.Dy + 106);
    EXPECT_EQ(S.Frame_Right_Filler.X, C.Dx + 958);
    EXPECT_EQ(S.Frame_Right_Filler.Y, C.Dy + 107);
    EXPECT_EQ(S.Sector_Cell_Height, 50);
    EXPECT_EQ(S.System_View_Margin_Y, 1);
    EXPECT_EQ(S.Galaxy_Map_Height, 235);
    EXPECT_EQ(S.Galaxy_Map_Offset_Y, 20);
    // The combat header does not move with the centring.
    EXPECT_EQ(S.Combat_Header_Title_X, 17);
    EXPECT_EQ(S.Combat_Header_Empires_Label_X, 500);
    EXPECT_EQ(S.Combat_Header_Picture_X, 555);
  }
}

// Here the layout is not set by hand: the constructor has to pick up the platform's screen size,
// so each settings object is made after Set_Screen_Size. Program_Folder must point at the
// temporary folder first, since the expected picture folders start with it.
TEST(GameSettings, NewSettingsTakeThePlatformScreenAndPictureFolders) {
  TTemp_Folder Temp;
  const std::string Saved_Program_Folder = Program_Folder;
  Program_Folder = Temp.Path();
  Path_Settings = std::make_unique<TPath_Settings>();
  Set_Screen_Size(800, 600);
  {
    const TGame_Settings Small;
    EXPECT_TRUE(Small.Small_Screen);
    EXPECT_EQ(Small.Screens_Folder, Temp.Path() + "pictures\\game\\screens\\800x600\\");
    EXPECT_EQ(Small.Systems_Folder, Temp.Path() + "pictures\\systems\\800x600\\");
  }
  Set_Screen_Size(1280, 1024);
  {
    const TGame_Settings Large;
    EXPECT_TRUE(Large.Large_Screen);
    // 136 is the margin of 8 plus the offset (1280 - 1024) / 2 = 128. The picture folders carry
    // the layout's size, 1024x768, and not the size of the screen.
    EXPECT_EQ(Large.System_View_Left, 136);
    EXPECT_EQ(Large.Screens_Folder, Temp.Path() + "pictures\\game\\screens\\1024x768\\");
    EXPECT_EQ(Large.Systems_Folder, Temp.Path() + "pictures\\systems\\1024x768\\");
  }
  // Screen size, path settings and program folder are globals that outlive this test, so they are
  // set back for the tests that run after it.
  Set_Screen_Size(1024, 768);
  Path_Settings.reset();
  Program_Folder = Saved_Program_Folder;
}

// --- loading settings.txt ---------------------------------------------------

TEST(GameSettings, TheFixtureLoadsEveryKey) {
  TGame_Settings S;
  // Comparing with an empty list prints the offending lines when a key fails, and ASSERT stops
  // there because field checks after a failed load would only add noise. Values such as 120
  // systems against the start value of 100, or 40 against 30 for the retrofit difference, show
  // that the key was really read.
  ASSERT_EQ(Load_Text(S, Fixture_Text()), Lines());
  EXPECT_EQ(S.Maximum_Number_Of_Systems, 120);
  EXPECT_EQ(S.Minimum_Empire_Point_Storage, 50000);
  EXPECT_EQ(S.UnMothball_Ship_Percent_Cost, 25);
  EXPECT_EQ(S.Planet_Value_High_Percent, 140);
  EXPECT_EQ(S.Asteroids_Value_High_Resources, 2000);
  EXPECT_EQ(S.Plr_Planet_Value_Medium_Percent, 100);
  EXPECT_EQ(S.Plr_Planet_Value_High_Resources, 1200);
  EXPECT_EQ(S.Event_Percent_Chance_Medium, 10);
  EXPECT_EQ(S.Empire_Starting_Percent_Reproduction, 8);
  EXPECT_EQ(S.Combat_Satellite_Group_Amount, 5);
  EXPECT_EQ(S.Empire_Base_Planet_Radioactive_Usage_Rate, 3);
  EXPECT_EQ(S.Population_Defender_Hit_Points, 9);
  EXPECT_EQ(S.Retrofit_Max_Percent_Difference_In_Cost, 40);
  EXPECT_EQ(S.Maximum_Emergency_Build_Turns, 12);
  EXPECT_EQ(S.Population_Required_To_Operate_One_Facility, 150);
  EXPECT_EQ(S.Combat_To_Hit_Modifier_Per_Square_Distance, 8);
  EXPECT_EQ(S.Home_System_Percentage_Value_With_No_Spaceport, 20);
  EXPECT_EQ(S.Created_Storm_Maximum_Turbulence_Damage, 150);
  EXPECT_EQ(S.System_Ship_Movement_Delay_Milliseconds, 15);
  EXPECT_EQ(S.Fighter_Supply_Usage_Per_Turn, 11);
  EXPECT_EQ(S.Maximum_Computer_Player_High_Setting, 12);
  EXPECT_EQ(S.Minimum_Neutral_Player_Low_Setting, 0);
  EXPECT_FALSE(S.Allow_CD_Music);
  EXPECT_TRUE(S.Use_Old_Log_Political_Message_Display);
  EXPECT_TRUE(S.Allow_Export_Of_Weapon_And_Component_Data);
  EXPECT_TRUE(S.Create_Log_Text_File_For_Game);
  EXPECT_FALSE(S.Drones_Can_Be_Hit_By_Mines);
  EXPECT_FALSE(S.Fighters_Can_Be_Hit_By_Mines);
  EXPECT_EQ(S.Maximum_Planet_Percent_Value, 300);
  EXPECT_EQ(S.Minimum_Planet_Resource_Value, 100);
  EXPECT_TRUE(S.Bases_Can_Join_Fleets);
  EXPECT_FALSE(S.No_Retrofit_Adding_Of_Spaceyards);
  EXPECT_EQ(S.Seeker_Combat_Defense_Modifier, 45);
  EXPECT_EQ(S.Planet_Combat_Defense_Modifier, -150);

  // Stops the test before slot 2 is indexed if fewer modifiers were loaded. The modifiers sit in
  // slots 1 and 2.
  ASSERT_EQ(S.Number_Of_Population_Modifiers, 2);
  EXPECT_EQ(S.Population_Modifiers[2].Population_Amount, 1000);
  EXPECT_EQ(S.Population_Modifiers[2].SY_Rate_Modifier_Percent, 120);
  // The fixture derives each value from the characteristic's number, so a mixed-up row or column
  // shows. Number 15 has 215, 35, 15, 165, 30 and 45.
  for (int C = 1; C <= 15; ++C) {
    const TCharacteristic_Limits& L = S.Characteristic_Limits[static_cast<size_t>(C)];
    EXPECT_EQ(L.Max_Pct, 200 + C);
    EXPECT_EQ(L.Min_Pct, 50 - C);
    EXPECT_EQ(L.Pct_Cost, C);
    EXPECT_EQ(L.Threshold, 150 + C);
    EXPECT_EQ(L.Threshold_Pct_Cost_Pos, 2 * C);
    EXPECT_EQ(L.Threshold_Pct_Cost_Neg, 3 * C);
  }
  // Slot 0 is not a mood and stays 0; the six moods fill slots 1 to 6. The string lists below have
  // no such spare slot and start at index 0.
  EXPECT_EQ(S.Mood_Modifiers, (std::array<int32_t, 7>{0, 50, 75, 95, 100, 105, 120}));
  EXPECT_EQ(S.Quick_Start_Styles, (Lines{"Balanced", "Aggressive"}));
  EXPECT_EQ(S.Number_Of_Quick_Start_Styles, 2);
  EXPECT_EQ(S.Finale_Lose_Pictures, (Lines{"lose1.jpg"}));
  EXPECT_EQ(S.Finale_Human_Dead_Pictures, (Lines{"dead1.jpg", "dead2.jpg"}));
  EXPECT_EQ(S.Finale_Victory_Pictures, (Lines{"victory1.jpg"}));
  EXPECT_EQ(S.Random_Player_Personality_Groups, 3);
  EXPECT_EQ(S.Random_Player_Personality_Group_Percent[3], 20);
  // A track number T names the file of track T - 1; names from the file are
  // kept as written (whoever opens one refuses a name that leaves its folder).
  EXPECT_EQ(S.Intro_Songs, (Lines{"intro.ogg", "Korvane - Track 02.mp3"}));
  EXPECT_EQ(S.Background_Songs, (Lines{"Korvane - Track 00.mp3", "calm\\nebula.ogg", "..\\outside.ogg"}));
  EXPECT_EQ(S.Combat_Songs, (Lines{"Korvane - Track 11.mp3"}));
}

// Uses Load, which reads the file from disk, instead of Load_From_Text. Only relations are
// checked, not single values, so changing a number in the shipped file does not break this test as
// long as the file still loads.
TEST(GameSettings, TheShippedSettingsLoadWithoutAnErrorLine) {
  TGame_Settings S;
  TGame_Settings_Loader Loader(std::string(ORQ_SOURCE_DIR) + "/data/settings.txt", S);
  Loader.Load();
  EXPECT_EQ(Loader.Get_Errors(), Lines());
  EXPECT_GT(S.Number_Of_Population_Modifiers, 0);
  EXPECT_EQ(S.Quick_Start_Styles.size(), static_cast<size_t>(S.Number_Of_Quick_Start_Styles));
}

// The loader has to replace lists and not append to them: with appending, the second load would
// give four quick start styles instead of two.
TEST(GameSettings, LoadingTwiceDoesNotDoubleTheLists) {
  TGame_Settings S;
  ASSERT_EQ(Load_Text(S, Fixture_Text()), Lines());
  ASSERT_EQ(Load_Text(S, Fixture_Text()), Lines());
  EXPECT_EQ(S.Quick_Start_Styles.size(), 2u);
  EXPECT_EQ(S.Intro_Songs.size(), 2u);
  EXPECT_EQ(S.Background_Songs.size(), 3u);
  EXPECT_EQ(S.Combat_Songs.size(), 1u);
  EXPECT_EQ(S.Finale_Lose_Pictures.size(), 1u);
  EXPECT_EQ(S.Finale_Human_Dead_Pictures.size(), 2u);
  EXPECT_EQ(S.Finale_Victory_Pictures.size(), 1u);
  // Songs missing from a later file leave no songs behind.
  const std::string No_Songs = Edited(Edited(Fixture_Text(), "Num Intro Songs", ""), "Num Combat Songs", "");
  // Leaving out a song count is no error and counts as no songs, even though the numbered song
  // lines are still in the text. Background songs keep their count and so are filled again.
  ASSERT_EQ(Load_Text(S, No_Songs), Lines());
  EXPECT_TRUE(S.Intro_Songs.empty());
  EXPECT_TRUE(S.Combat_Songs.empty());
  EXPECT_EQ(S.Background_Songs.size(), 3u);
}

// The first load puts in values other than the defaults, for example 45. The second must then
// bring back 40, so an optional key is reset on every load, unlike a required one, whose field
// keeps its old content.
TEST(GameSettings, AMissingOptionalKeyTakesItsValueOnEveryLoad) {
  TGame_Settings S;
  ASSERT_EQ(Load_Text(S, Fixture_Text()), Lines());
  ASSERT_EQ(S.Seeker_Combat_Defense_Modifier, 45);
  std::string Text = Fixture_Text();
  for (const char* Key : {"Seeker Combat Defense Modifier", "Planet Combat Defense Modifier",
                          "Maximum Planet Percent Value", "Bases Can Join Fleets", "No Retrofit Adding Of Spaceyards"})
    Text = Edited(Text, Key, "");
  ASSERT_EQ(Load_Text(S, Text), Lines());
  EXPECT_EQ(S.Seeker_Combat_Defense_Modifier, 40);
  EXPECT_EQ(S.Planet_Combat_Defense_Modifier, -200);
  EXPECT_EQ(S.Maximum_Planet_Percent_Value, 250);
  EXPECT_FALSE(S.Bases_Can_Join_Fleets);
  EXPECT_TRUE(S.No_Retrofit_Adding_Of_Spaceyards);
  EXPECT_EQ(S.Planet_Combat_Offense_Modifier, 35);  // still in the file
}

TEST(GameSettings, MissingRequiredKeysEachGiveTheirLine) {
  TGame_Settings S;
  std::string Text = Fixture_Text();
  for (const char* Key :
       {"Population Mass", "Create Combat Replay", "Quick Start Style 2", "Pop Modifier 1 SY Rate Modifier Percent",
        "Characteristic Repair Aptitude Threshhold Pct Cost Neg", "Random Player Personality Group 2 Percent"})
    Text = Edited(Text, Key, "");
  // The lines come in the order in which the loader asks for the keys, not in the order of removal
  // above: population modifiers, characteristics, quick start styles, personality groups, then
  // plain numbers and switches. Moving a block in the loader changes this list.
  const Lines Expected = {
      "Could not find field \"Pop Modifier 1 SY Rate Modifier Percent\" in record 1.",
      "Could not find field \"Characteristic Repair Aptitude Threshhold Pct Cost Neg\" in record 1.",
      "Could not find field \"Quick Start Style 2\" in record 1.",
      "Could not find field \"Random Player Personality Group 2 Percent\" in record 1.",
      "Could not find field \"Population Mass\" in record 1.",
      "Could not find field \"Create Combat Replay\" in record 1.",
  };
  EXPECT_EQ(Load_Text(S, Text), Expected);
  // The rest of the record is still read; a missing value keeps what it had.
  EXPECT_EQ(S.Population_Mass, 5);
  EXPECT_TRUE(S.Create_Combat_Replay);
  EXPECT_EQ(S.Fighter_Supply_Usage_Per_Turn, 11);
  // The list keeps the length its count asks for, and the missing entry is an empty string in its
  // place.
  EXPECT_EQ(S.Quick_Start_Styles, (Lines{"Balanced", ""}));
}

// Two values are cut down without a message: build turns to 200 and personality groups to 10.
TEST(GameSettings, TheClampsOfTheFileAreNotErrors) {
  TGame_Settings S;
  std::string Text = With_Value(Fixture_Text(), "Maximum Emergency Build Turns", "500");
  Text = With_Value(Text, "Random Player Personality Groups", "12");
  // Only groups 1..10 are read: 11 and 12 may be missing.
  std::string Groups;
  // The fixture defines groups 1 to 3, so 4 to 10 have to be added for a load without error lines.
  // They go in ahead of group 3 by replacing its line with all of them, which works because the
  // loader finds keys by name and not by position.
  for (int N = 4; N <= 10; ++N)
    Groups += "Random Player Personality Group " + std::to_string(N) + " Percent := " + std::to_string(N) + "\r\n";
  Text = Edited(Text, "Random Player Personality Group 3 Percent",
                Groups + "Random Player Personality Group 3 Percent := 3");
  ASSERT_EQ(Load_Text(S, Text), Lines());
  EXPECT_EQ(S.Maximum_Emergency_Build_Turns, 200);
  EXPECT_EQ(S.Random_Player_Personality_Groups, 10);
  EXPECT_EQ(S.Random_Player_Personality_Group_Percent[10], 10);

  // 200 itself passes unchanged, and there is no lower limit: -3 is stored as it stands.
  ASSERT_EQ(Load_Text(S, With_Value(Fixture_Text(), "Maximum Emergency Build Turns", "200")), Lines());
  EXPECT_EQ(S.Maximum_Emergency_Build_Turns, 200);
  ASSERT_EQ(Load_Text(S, With_Value(Fixture_Text(), "Maximum Emergency Build Turns", "-3")), Lines());
  EXPECT_EQ(S.Maximum_Emergency_Build_Turns, -3);
}

// A count that sizes a table must be 0..1000: anything else is refused with
// the loader's unknown-value line, and its family stays empty.
TEST(GameSettings, CountsOutsideTheirRangeAreUnknownValues) {
  using TSize = size_t (*)(const TGame_Settings&);
  // Adds up the table's length without its spare slot 0 and the stored count, so one number covers
  // both. An untouched table gives 1 - 1 + 0 = 0.
  const TSize Modifiers = [](const TGame_Settings& S) {
    return S.Population_Modifiers.size() - 1 + static_cast<size_t>(S.Number_Of_Population_Modifiers);
  };
  const TSize Styles = [](const TGame_Settings& S) { return S.Quick_Start_Styles.size(); };
  struct TCase {
    const char* Key;
    const char* Value;
    TSize Family_Size;
  };
  const TCase Cases[] = {
      {"Number Of Population Modifiers", "1001", Modifiers},
      {"Number Of Population Modifiers", "-1", Modifiers},
      {"Number Of Quick Start Styles", "2147483647", Styles},
      {"Num Finale Lose Pictures", "-2147483648",
       [](const TGame_Settings& S) { return S.Finale_Lose_Pictures.size(); }},
      {"Num Finale Human Dead Pictures", "5000",
       [](const TGame_Settings& S) { return S.Finale_Human_Dead_Pictures.size(); }},
      {"Num Finale Victory Pictures", "-3", [](const TGame_Settings& S) { return S.Finale_Victory_Pictures.size(); }},
      {"Num Intro Songs", "1001", [](const TGame_Settings& S) { return S.Intro_Songs.size(); }},
      {"Num Background Songs", "-1", [](const TGame_Settings& S) { return S.Background_Songs.size(); }},
      {"Num Combat Songs", "99999", [](const TGame_Settings& S) { return S.Combat_Songs.size(); }},
      {"Random Player Personality Groups", "-1",
       [](const TGame_Settings& S) { return static_cast<size_t>(S.Random_Player_Personality_Groups); }},
  };
  // Each case starts from new settings and spoils one count. Exactly one error line is expected: a
  // refused count must not lead to further lines about missing numbered entries. The message
  // quotes the value as written in the file.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Key) + " " + C.Value);
    TGame_Settings S;
    const Lines Errors = Load_Text(S, With_Value(Fixture_Text(), C.Key, C.Value));
    EXPECT_EQ(Errors, Lines{"Unknown value \"" + std::string(C.Value) + "\" for " + C.Key + " in record \"1\"."});
    EXPECT_EQ(S.Maximum_Neutral_Player_High_Setting, 9);  // the rest is read
    EXPECT_EQ(C.Family_Size(S), 0u);
  }
  // The bounds themselves are counts.
  TGame_Settings S;
  const Lines Errors = Load_Text(S, With_Value(Fixture_Text(), "Num Finale Lose Pictures", "1000"));
  // The fixture has one lose picture, so a count of 1000 leaves numbers 2 to 1000 missing, which
  // is 999 lines. The list still gets all 1000 places, and the next load with a count of 0 empties
  // it again.
  ASSERT_EQ(Errors.size(), 999u);
  EXPECT_EQ(Errors.back(), "Could not find field \"Finale Lose Picture 1000\" in record 1.");
  EXPECT_EQ(S.Finale_Lose_Pictures.size(), 1000u);
  EXPECT_EQ(Load_Text(S, With_Value(Fixture_Text(), "Num Finale Lose Pictures", "0")), Lines());
  EXPECT_TRUE(S.Finale_Lose_Pictures.empty());
}

// Text that is no whole number is treated more strictly than a count out of range: the load ends
// with one line about the file as a whole, naming neither key nor value. This holds for an
// optional song track too.
TEST(GameSettings, ValuesThatAreNotNumbersEndTheLoad) {
  TGame_Settings S;
  const Lines Errors = Load_Text(S, With_Value(Fixture_Text(), "Population Mass", "5.5"));
  EXPECT_EQ(Errors, Lines{"Unable to load data file: \"settings.txt\"."});
  EXPECT_EQ(Load_Text(S, With_Value(Fixture_Text(), "Intro Song 2 Track", "three")),
            Lines{"Unable to load data file: \"settings.txt\"."});
}

// Values too large for their field are stored without an error line, cut to the field's width: 300
// - 256 = 44 and -1 becomes 255 in eight bits, 65537 - 65536 = 1 in sixteen. Widening one of these
// fields would change the results for such files.
TEST(GameSettings, NarrowValuesKeepTheirLowBits) {
  TGame_Settings S;
  std::string Text = With_Value(Fixture_Text(), "Event Percent Chance Low", "300");
  Text = With_Value(Text, "Planet Value High Percent", "65537");
  Text = With_Value(Text, "Combat Mine Group Amount", "-1");
  ASSERT_EQ(Load_Text(S, Text), Lines());
  EXPECT_EQ(S.Event_Percent_Chance_Low, 44);
  EXPECT_EQ(S.Planet_Value_High_Percent, 1);
  EXPECT_EQ(S.Combat_Mine_Group_Amount, 255);
}

TEST(GameSettings, SongTracksAreNumberedFromZero) {
  struct TCase {
    const char* Track;
    const char* File;
  };
  // The number is padded to at least two digits, with a minus sign in front of the padding: track
  // 0 gives -01. The last case is the lowest 32-bit value, so taking 1 away has to happen in a
  // wider type to give -2147483649 without overflow.
  const TCase Cases[] = {{"1", "Korvane - Track 00.mp3"},
                         {"11", "Korvane - Track 10.mp3"},
                         {"101", "Korvane - Track 100.mp3"},
                         {"0", "Korvane - Track -01.mp3"},
                         {"-2147483648", "Korvane - Track -2147483649.mp3"}};
  for (const TCase& C : Cases) {
    TGame_Settings S;
    ASSERT_EQ(Load_Text(S, With_Value(Fixture_Text(), "Combat Song 1 Track", C.Track)), Lines());
    EXPECT_EQ(S.Combat_Songs, Lines{C.File}) << C.Track;
  }
  // A filename wins over a track; an entry with neither adds nothing.
  TGame_Settings S;
  // Entry 1 gets both keys by replacing its track line with two lines; track 4 alone would have
  // given "Korvane - Track 03.mp3". The count of 3 asks for entries 2 and 3, which have neither
  // key, so the list ends up shorter than its count and no error line appears.
  std::string Text =
      Edited(Fixture_Text(), "Combat Song 1 Track", "Combat Song 1 Track := 4\r\nCombat Song 1 Filename := war.ogg");
  Text = With_Value(Text, "Num Combat Songs", "3");
  ASSERT_EQ(Load_Text(S, Text), Lines());
  EXPECT_EQ(S.Combat_Songs, Lines{"war.ogg"});
}

// Load_Game_Settings works on the global objects, so the path settings and Game_Settings must
// exist before the call. The recorded interface log is cleared first because the checks below
// count its entries.
TEST(GameSettings, LoadGameSettingsShowsItsErrorsUnderItsTitle) {
  TTemp_Folder Temp;
  const std::string Saved_Program_Folder = Program_Folder;
  Program_Folder = Temp.Path();
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  Reset_Interface_Hooks();
  Headless_Interface_Log().Clear();

  // The file is written as Settings.txt while the messages name settings.txt, so on a
  // case-sensitive file system the load must find it in spite of the different letter case.
  Temp.Write("data/Settings.txt", Fixture_Text());
  EXPECT_TRUE(Load_Game_Settings());
  EXPECT_EQ(Game_Settings->Maximum_Number_Of_Systems, 120);
  EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());

  Temp.Write("data/Settings.txt", Edited(Fixture_Text(), "Population Mass", ""));
  EXPECT_FALSE(Load_Game_Settings());
  ASSERT_EQ(Headless_Interface_Log().Error_Lists.size(), 1u);
  // This reference is used only until the next load, which records another list; after that the
  // last entry is fetched again.
  const TRecorded_Error_List& Shown = Headless_Interface_Log().Error_Lists.back();
  EXPECT_EQ(Shown.Title, "Game Settings Data File Errors: " + Temp.Path() + "data/settings.txt");
  EXPECT_EQ(Shown.Lines, Lines{"Could not find field \"Population Mass\" in record 1."});

  // A file that is not there is reported in the same way as one that can't be read as numbers: a
  // single line, here with the full path.
  std::filesystem::remove(Temp.Path() + "data/Settings.txt");
  EXPECT_FALSE(Load_Game_Settings());
  EXPECT_EQ(Headless_Interface_Log().Error_Lists.back().Lines,
            Lines{"Unable to load data file: \"" + Temp.Path() + "data/settings.txt\"."});

  Game_Settings.reset();
  Path_Settings.reset();
  Program_Folder = Saved_Program_Folder;
}

// --- rules that read the settings -------------------------------------------

TEST(GameSettings, PopulationModifiersApplyUpToTheirAmount) {
  TGame_Settings S;
  ASSERT_EQ(Load_Text(S, Fixture_Text()), Lines());  // (100, 90, 100) and (1000, 110, 120)
  // The first modifier whose amount is at least the population applies, so each amount is an
  // inclusive upper bound: 100 still takes 90 percent, 101 takes 110. Negative populations fall
  // under the first modifier. Above the last amount, as with 5000, the result is the neutral 100.
  const std::pair<int32_t, int32_t> Production[] = {{-5, 90},   {50, 90},    {100, 90},
                                                    {101, 110}, {1000, 110}, {5000, 100}};
  for (const auto& [Population, Percent] : Production)
    EXPECT_EQ(S.Population_Production_Percent(Population), Percent) << Population;
  EXPECT_EQ(S.Population_SY_Rate_Percent(100), 100);
  EXPECT_EQ(S.Population_SY_Rate_Percent(101), 120);
  EXPECT_EQ(S.Population_SY_Rate_Percent(1001), 100);

  Lines Text;
  // The call appends to Text and returns how many lines it added. At 50 only production differs
  // from 100 percent, so there is one line; at 500 both rates do; at 5000 no modifier applies. The
  // level shown is the lower end of the range: 0 for the first modifier, otherwise the previous
  // amount plus one, here 101.
  EXPECT_EQ(S.Population_Modifier_Text(50, Text), 1);
  EXPECT_EQ(S.Population_Modifier_Text(500, Text), 2);
  EXPECT_EQ(S.Population_Modifier_Text(5000, Text), 0);
  const Lines Expected = {
      " -10% to production for population level of 0M.",
      "+10% to production for population level of 101M.",
      "+20% to construction rate for population level of 101M.",
  };
  EXPECT_EQ(Text, Expected);
}

TEST(GameSettings, HappinessModifierLines) {
  TGame_Settings S;
  ASSERT_EQ(Load_Text(S, Fixture_Text()), Lines());  // moods 50, 75, 95, 100, 105, 120
  Lines Text;
  // The line shows the distance from 100: mood 3 has 95 and gives -5, mood 6 has 120 and gives
  // +20, and mood 4 is exactly 100 and gives none. Moods 0 and 7 lie outside 1 to 6 and add
  // nothing; reading the spare slot 0 would have shown -100%.
  EXPECT_EQ(S.Happiness_Modifier_Text(3, Text), 1);
  EXPECT_EQ(S.Happiness_Modifier_Text(4, Text), 0);
  EXPECT_EQ(S.Happiness_Modifier_Text(6, Text), 1);
  EXPECT_EQ(S.Happiness_Modifier_Text(0, Text), 0);
  EXPECT_EQ(S.Happiness_Modifier_Text(7, Text), 0);
  const Lines Expected = {" -5% to production from population happiness.",
                          "+20% to production from population happiness."};
  EXPECT_EQ(Text, Expected);
}

TEST(GameSettings, ComputerPlayerCountsAreRolledInTheirRange) {
  TGame_Settings S;
  // Equal minimum and maximum leave one possible result, so these checks don't depend on the
  // random numbers. Level 2 is the medium setting, and the flag chooses neutral players.
  S.Minimum_Computer_Player_Medium_Setting = 4;
  S.Maximum_Computer_Player_Medium_Setting = 4;
  S.Minimum_Neutral_Player_Medium_Setting = 9;
  S.Maximum_Neutral_Player_Medium_Setting = 9;
  EXPECT_EQ(S.Roll_Computer_Player_Value(2, false), 4);
  EXPECT_EQ(S.Roll_Computer_Player_Value(2, true), 9);
  // No file was loaded, so the start values apply: 1 to 3 for low computer players and 6 to 10 for
  // high neutral players, both ends included. Fifty rolls make a result outside the range likely
  // to show.
  for (int I = 0; I < 50; ++I) {
    const int32_t Low = S.Roll_Computer_Player_Value(1, false);
    EXPECT_TRUE(Low >= 1 && Low <= 3) << Low;
    const int32_t High = S.Roll_Computer_Player_Value(3, true);
    EXPECT_TRUE(High >= 6 && High <= 10) << High;
  }
  // Another level draws nothing.
  const uint32_t State = Random_State;
  EXPECT_EQ(S.Roll_Computer_Player_Value(0, false), 0);
  EXPECT_EQ(S.Roll_Computer_Player_Value(4, true), 0);
  EXPECT_EQ(Random_State, State);
}

// Both sides are filled before the first reset, so a reset that reaches too far is noticed. The
// host state is checked between the two calls, because after the second one it is 0 anyway.
TEST(GameSettings, SessionResetsClearTheirOwnSide) {
  TGame_Settings S;
  S.Player_State = 9;
  S.Player_Number = 3;
  S.Player_Source_Address = "127.0.0.2";
  S.Player_Host_Address = "127.0.0.1";
  S.Player_Name = "Ann";
  S.Player_Seated_Name = "Ann";
  S.Player_Chat = {"hi"};
  S.Player_In_Game = true;
  S.Host_State = 7;
  S.Session_Empire_Names = {"E"};
  S.Session_Player_Names = {"Ann"};
  S.Session_Addresses = {"127.0.0.2"};
  S.Session_Statuses = {"Connected"};
  S.Session_Game_File = "savegame\\g.gam";
  S.Host_Receives_Orders = S.Host_Relays_Chat = S.Resume_Host_Session = true;
  S.Host_Chat = {"Host - hello"};
  S.Password_Reset_Players.Add(2);
  S.Password_Reset_Texts = {"new"};

  S.Reset_Player_Session();
  EXPECT_EQ(S.Player_State, 0);
  EXPECT_EQ(S.Player_Number, 0);
  EXPECT_TRUE(S.Player_Source_Address.empty() && S.Player_Host_Address.empty() && S.Player_Name.empty());
  EXPECT_TRUE(S.Player_Seated_Name.empty());
  EXPECT_TRUE(S.Player_Chat.empty());
  EXPECT_FALSE(S.Player_In_Game);
  EXPECT_EQ(S.Host_State, 7);  // the host side is untouched

  S.Reset_Host_Session();
  EXPECT_EQ(S.Host_State, 0);
  EXPECT_TRUE(S.Session_Empire_Names.empty() && S.Session_Player_Names.empty() && S.Session_Addresses.empty() &&
              S.Session_Statuses.empty());
  EXPECT_TRUE(S.Session_Game_File.empty() && S.Host_Chat.empty());
  EXPECT_FALSE(S.Host_Receives_Orders || S.Host_Relays_Chat || S.Resume_Host_Session);
  // Pending password resets belong to the host's turn processing.
  EXPECT_EQ(S.Password_Reset_Players.Count(), 1);
  EXPECT_EQ(S.Password_Reset_Texts.size(), 1u);
}

TEST(GameSettings, TheDefaultMasterPasswordIsASetting) {
  TGame_Settings S;
  const std::string Text = Fixture_Text();
  // Edited can only replace a line, so the new key is attached to an existing one, which keeps its
  // fixture value of 45.
  const std::string With_Key = Edited(Text, "Seeker Combat Defense Modifier",
                                      "Seeker Combat Defense Modifier := 45\r\nDefault Master Password := Moonrise Gate");
  ASSERT_EQ(Load_Text(S, With_Key), Lines());
  EXPECT_EQ(Get_Default_Master_Password(), "Moonrise Gate");
  // The password is read through a function that takes no settings object, so the value of the
  // first load would last if the second did not reset it. This load also leaves the default in
  // place for later tests.
  ASSERT_EQ(Load_Text(S, Text), Lines());  // without the key: the setting's own value
  EXPECT_EQ(Get_Default_Master_Password(), Default_Master_Password_Text);
}
