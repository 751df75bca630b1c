/*
 * Checks an empire's record through its public calls: the stream forms, passwords, names,
 * waypoints and tagged places, elimination and defeat, then the race pictures and the files that
 * names and repair priorities come from. The tests work on process-wide state, so the fixture
 * resets the empires, the options and the scramble state before and after each one. A stream can
 * be read only from the scramble position it was written from, which is why the Write and Read
 * helpers both set that position first. The picture tests add a temporary program folder to this
 * and fill it with the files each case needs. What would be shown to a player is read back from
 * the headless interface log or caught by a hook.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIScripts.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "galaxy/GalaxyTestWorld.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "platform/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

class EmpireTest : public ::testing::Test {
protected:
  // The scramble grid is selected before any stream is touched, since Write and Read only move the
  // position within it. Empire_Count is 3 by default; a test that needs another number sets it
  // after this.
  void SetUp() override {
    Reset_Scramble_State();
    Select_Scramble_Grid(Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815));
    File_Version = Current_File_Version;
    Use_Minimum_Password_Hash_Limits();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    Reset_Empires();
    Reset_Game_Options();
    Empire_Count = 3;
  }
  void TearDown() override {
    Reset_Empires();
    Reset_Game_Options();
    Empire_Count = 0;
    File_Version.clear();
    Reset_Scramble_State();
  }

  // Starting from one fixed position makes two writes of the same state give the same bytes, so
  // tests can compare whole streams.
  static Bytes Write(const TEmpire& Empire, bool Partial, bool Empire_File) {
    Set_Scramble_Position(1, 3);  // every stream starts at the table's first key
    TStream_Writer Writer;
    EXPECT_TRUE(Empire.Write_To_Stream(Writer, Partial, Empire_File));
    return Writer.Bytes();
  }
  static void Read(TEmpire& Empire, const Bytes& Data, bool Partial, bool Empire_File) {
    Set_Scramble_Position(1, 3);
    TStream_Reader Reader(Data);
    EXPECT_TRUE(Empire.Read_From_Stream(Reader, Partial, Empire_File));
    // Bytes left over would mean that the reader took a shorter form than the writer produced,
    // even if it returned true.
    EXPECT_EQ(Reader.Bytes_Left(), 0u);
  }

  // An empire with something in every plain field and list.
  static TEmpire& Filled(int32_t Player) {
    // The record is created in the global Empires(), so tests reach the same empire through
    // Empires()[Player] and through the returned reference.
    TEmpire& E = Empires().Create(Player);
    E.Set_Empire_Name("Vorn", "Hegemony");
    E.Set_Emperor_Name("Tal", "Overlord");
    E.Set_Race("Vornish");
    E.Set_Neutral_Picture_Set("Drifters");
    // The blanks and the capital letter are deliberate: password checks elsewhere expect the
    // trimmed, lower-cased "secret" to match.
    E.Set_Email_And_Password("tal@vorn", " Secret ");
    E.Set_Descriptions("bio", "soc", "hist", "calm", "Peaceful");
    E.Set_Atmosphere(2);
    E.Set_Planet_Surface(3);
    // Surface 1 is allowed besides the home surface 3, which lets a test tell a form that carries
    // the flags from one that rebuilds them.
    E.Allow_Surface(1);
    E.Race_Points = 123456;
    E.Default_Formation = 2;
    E.Default_Stratagem = 0;
    // Wider than 16 bits, so that the cut to 0x2345 on reading shows.
    E.Spare_Value_1 = 0x12345;
    E.Stored_Amounts = {0, 10, 20, 30, 40, 50};
    E.Set_Waypoint(4, "Gate", 7, 100);
    E.Add_Tagged_Minefield(3, 14);
    E.Add_System_To_Avoid(9);
    E.Network_Player_Name = "tal";
    TFleet Fleet(&E);
    Fleet.Set_Up("First", 2, 5, true);
    E.Fleets->Add_Fleet(Fleet);
    E.Happiness_Type = "Peaceful";
    return E;
  }
};

TEST_F(EmpireTest, EachStreamFormRoundTripsByteForByte) {
  TEmpire& Source = Filled(2);
  // The pairs are the game file, the empire file and the orders form, traced as "00", "01" and
  // "10". Partial and Empire_File are not tried together.
  for (const auto& [Partial, Empire_File] : {std::pair{false, false}, {false, true}, {true, false}}) {
    SCOPED_TRACE(std::to_string(Partial) + std::to_string(Empire_File));
    const Bytes First = Write(Source, Partial, Empire_File);
    TEmpire Copy;
    // This record is not created through Empires(), so its player number is set by hand to match
    // the source.
    Copy.Player = 2;
    Read(Copy, First, Partial, Empire_File);
    // Writing the copy again covers every value the form carries without listing fields, but says
    // nothing about values the form leaves out.
    EXPECT_EQ(Write(Copy, Partial, Empire_File), First);
  }
}

TEST_F(EmpireTest, WhatAReadRebuildsInsteadOfKeeping) {
  TEmpire& Source = Filled(1);
  // An empire file holds no surface or atmosphere flags: the reader sets
  // exactly those of the home surface and atmosphere.
  TEmpire From_File;
  Read(From_File, Write(Source, false, true), false, true);
  // Filled set home surface 3 and atmosphere 2, so those two indexes alone are true; surface 1,
  // allowed on the source, is gone.
  EXPECT_EQ(From_File.Colonizable_Surfaces, (std::array<bool, 4>{false, false, false, true}));
  EXPECT_EQ(From_File.Breathable_Atmospheres, (std::array<bool, 6>{false, false, true, false, false, false}));
  // The game file keeps the surfaces research allowed.
  TEmpire From_Game;
  Read(From_Game, Write(Source, false, false), false, false);
  EXPECT_TRUE(From_Game.Colonizable_Surfaces[1]);
  // Only the low 16 bits of the first spare value are carried.
  EXPECT_EQ(From_Game.Spare_Value_1, 0x2345u);
}

TEST_F(EmpireTest, OrdersFormBeginsWithThePasswordHashNeverTheText) {
  TEmpire& Source = Filled(1);
  const Bytes Data = Write(Source, true, false);
  // The Read helper would consume the whole record, so the position is set here by hand and only
  // the first two texts are read. They must be read in stream order, since a text that is not
  // empty uses up keys.
  Set_Scramble_Position(1, 3);
  TStream_Reader Reader(Data);
  const std::string Stored = Read_String(Reader);
  EXPECT_TRUE(Is_Password_Hash(Stored));
  EXPECT_EQ(Read_String(Reader), "tal@vorn");
  // Sign-in compares the trimmed, lower-cased text.
  EXPECT_TRUE(Source.Check_Password("secret"));
  EXPECT_FALSE(Source.Check_Password("other"));
}

TEST_F(EmpireTest, NamesAndRaceAge) {
  TEmpire& E = Empires().Create(1);
  // An empty second part must not leave a trailing blank; with both parts set the name reads "Vorn
  // Hegemony".
  E.Set_Empire_Name("Vorn", "");
  EXPECT_EQ(E.Get_Name(), "Vorn");
  E.Set_Emperor_Name("Tal", "");
  EXPECT_EQ(E.Get_Emperor_Name(), "Tal");
  // The first two rows fix the upper limit of a band as inclusive: 5000 is still "Newborn" and
  // 5001 is "Infantile". The later rows each take the first value of their band.
  const std::pair<int32_t, const char*> Ages[] = {
      {5000, "Newborn"},          {5001, "Infantile"},   {10001, "Young"},    {50001, "Moderate"},
      {200001, "Old"},            {1000001, "Ancient"},  {10000001, "God-like"}, {100000001, "Stellar Ancients"},
      {400000001, "First Ones"}};
  for (const auto& [Points, Word] : Ages) {
    E.Race_Points = Points;
    EXPECT_EQ(E.Get_Race_Age_Text(), Word) << Points;
  }
  // Adding 100 when 10 are left must stop at the maximum rather than pass it or wrap.
  E.Race_Points = Max_Race_Points - 10;
  E.Add_Race_Points(100);
  EXPECT_EQ(E.Race_Points, Max_Race_Points);
  E.Race_Points = 1000;
  // The argument counts tenths: -25 is -2.5 points, and 1000 - 2.5 = 997.5 has to end at 998.
  E.Add_Race_Points_Tenth(-25);
  EXPECT_EQ(E.Race_Points, 998);
}

TEST_F(EmpireTest, SurfacesAtmospheresWaypointsAndTaggedPlaces) {
  TEmpire& E = Empires().Create(1);
  E.Set_Planet_Surface(1);
  E.Set_Atmosphere(3);
  E.Allow_Surface(2);
  EXPECT_FALSE(E.Can_Colonize(0, 3));
  // There are four surface flags, indexes 0 to 3, so 4 lies outside the array and must be answered
  // with false instead of being looked up.
  EXPECT_FALSE(E.Can_Colonize(4, 3));
  // Surface 2 was allowed above and atmosphere 5 is not the home atmosphere 3, yet with both
  // options off the surface alone decides.
  EXPECT_TRUE(E.Can_Colonize(2, 5));
  Game_Options().Home_Type_Only = true;
  // With Home_Type_Only on, the allowed surface 2 no longer counts, because the home surface is 1;
  // the matching atmosphere 3 does not help.
  EXPECT_FALSE(E.Can_Colonize(2, 3));
  Game_Options().Breathable_Only = true;
  EXPECT_FALSE(E.Can_Breathe(4));
  EXPECT_TRUE(E.Can_Breathe(3));

  EXPECT_FALSE(E.Has_Any_Waypoint());
  // A last argument of 0 is still a real waypoint and must not make the entry look unset. Number
  // 10 is accepted, while 11 throws below.
  E.Set_Waypoint(10, "Far", 4, 0);
  EXPECT_TRUE(E.Has_Waypoint(10));
  E.Clear_Waypoint(10);
  EXPECT_FALSE(E.Has_Any_Waypoint());
  EXPECT_THROW(E.Set_Waypoint(11, "x", 1, 1), Exception);

  E.Add_Tagged_Minefield(2, 7);
  // A repeated pair is ignored, so three calls leave two entries, and one removal is enough to
  // untag it. The second removal returns false because nothing is left to take out.
  E.Add_Tagged_Minefield(2, 7);
  E.Add_Tagged_Minefield(2, 8);
  EXPECT_EQ(E.Tagged_Minefield_Systems.Count(), 2);
  EXPECT_TRUE(E.Remove_Tagged_Minefield(2, 7));
  EXPECT_FALSE(E.Remove_Tagged_Minefield(2, 7));
  EXPECT_TRUE(E.Is_Minefield_Tagged(2, 8));
  E.Add_System_To_Avoid(5);
  E.Add_System_To_Avoid(5);
  EXPECT_EQ(E.Avoid_Systems.Count(), 1);
  E.Remove_System_To_Avoid(5);
  EXPECT_FALSE(E.Is_System_To_Avoid(5));
}

TEST_F(EmpireTest, ResetPasswordNeverShowsTheValueInTheLog) {
  TEmpire& E = Filled(1);
  const int32_t Entries = E.Log->Get_Count();
  std::string Generated;
  // An empty text asks for a generated password, which comes back through the second argument
  // only: the old one stays in force and no log entry is made.
  E.Reset_Password("", Generated);
  EXPECT_GE(Generated.size(), 8u);
  // Lower-case letters and digits come through the trimming and lower-casing at sign-in unchanged.
  EXPECT_EQ(Generated.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
  EXPECT_TRUE(E.Check_Password("secret")) << "a generated password is not stored";
  EXPECT_EQ(E.Log->Get_Count(), Entries);

  E.Reset_Password("NewOne", Generated);
  // Generated still held the text from the first call, so finding it empty shows that the call
  // cleared it.
  EXPECT_TRUE(Generated.empty());
  EXPECT_TRUE(E.Check_Password("newone"));
  // This stops the test if the entry is missing, since the next line dereferences it. Log entries
  // are numbered from 1, so the newest is at the old count plus one.
  ASSERT_EQ(E.Log->Get_Count(), Entries + 1);
  EXPECT_EQ(E.Log->Get_Entry(Entries + 1)->Text, "Host: Your password has been reset.");
}

TEST_F(EmpireTest, EliminationAndHumanCount) {
  for (int32_t P = 1; P <= 3; ++P) Empires().Create(P).Set_Empire_Name("E" + std::to_string(P), "");
  Empires()[2]->Computer_Controlled = true;
  EXPECT_EQ(Count_Human_Players(), 2);
  // Empire 1 has met 3 only.
  Empires()[3]->Politics->Set_Treaty(1, 4, false);
  Empires()[1]->Eliminate();
  EXPECT_TRUE(Empires()[1]->Eliminated);
  // The news goes to empire 3, which has a treaty with empire 1, and not to empire 2, which was
  // given none.
  EXPECT_EQ(Empires()[2]->Log->Get_Count(), 0);
  ASSERT_EQ(Empires()[3]->Log->Get_Count(), 1);
  EXPECT_EQ(Empires()[3]->Log->Get_Entry(1)->Title, "E1 destroyed");
  EXPECT_EQ(Empires()[3]->Politics->Get_Treaty(1), Treaty_Unknown);
  EXPECT_EQ(Count_Human_Players(), 2) << "eliminated empires count";
  EXPECT_TRUE(Empires()[1]->Is_Defeated());
}

TEST_F(EmpireTest, AClearTextPasswordOfAnOldStreamIsReadAsAHashThatVerifies) {
  TEmpire& Source = Filled(1);
  // Clearing the password makes the stored hash an empty text, which takes exactly two bytes in
  // the stream.
  Source.Set_Email_And_Password("tal@vorn", "");
  // The orders form with a clear text in place of the (empty) stored hash.
  // An empty text takes no keys, so dropping its two bytes (tag, length)
  // leaves the rest of the body readable after the text written before it.
  Set_Scramble_Position(1, 3);
  TStream_Writer Writer;
  Write_String(Writer, " OldPass ");
  // Cut is the offset where the clear text ends and the empire's own output begins, so the empty
  // hash occupies Cut and Cut + 1.
  const size_t Cut = Writer.Position();
  ASSERT_TRUE(Source.Write_To_Stream(Writer, true, false));
  Bytes Data = Writer.Bytes();
  // If the length were not 0, the erase below would cut into a real hash and shift the rest of the
  // body.
  ASSERT_EQ(Data[Cut + 1], 0) << "the empty password's length";
  Data.erase(Data.begin() + static_cast<std::ptrdiff_t>(Cut), Data.begin() + static_cast<std::ptrdiff_t>(Cut) + 2);

  TEmpire Copy;
  Copy.Player = 1;
  Read(Copy, Data, true, false);
  // The conversion happens during the read: the copy already holds a hash, made from the trimmed,
  // lower-cased text, so "oldpass" verifies.
  EXPECT_TRUE(Is_Password_Hash(Copy.Get_Password()));
  EXPECT_TRUE(Copy.Check_Password("oldpass"));
  EXPECT_FALSE(Copy.Check_Password("other"));
  EXPECT_EQ(Copy.Get_Email(), "tal@vorn");
  // Written again, the stream holds the hash, never the text.
  const Bytes Again = Write(Copy, true, false);
  EXPECT_EQ(std::string(Again.begin(), Again.end()).find("OldPass"), std::string::npos);
}

TEST_F(EmpireTest, DefeatNeedsNoPopulatedColonyAndNoObjectThatTakesOrders) {
  // The space objects and systems are global lists that the fixture does not reset, so this test
  // empties them here and again at its end.
  Reset_Space_Object_List();
  Empire_Count = 2;
  TEmpire& E = Empires().Create(1);
  Empires().Create(2);
  // A colony of empire 1 in an explored system, its population switched by the test.
  TPlanet_Owner Colony_Record(nullptr);
  Colony_Record.Set_Owner(1);
  galaxy_test::TProbe Colony(4);
  Colony.Colonized = true;
  // The colony points to the local record, so population added to that record later counts in the
  // defeat check without adding the colony again.
  Colony.Colony = &Colony_Record;
  Colony.Set_Location(3, 9);
  Space_Object_List().Add_Object(Colony, true);
  System_List().Create_Systems(3);
  System_List().Get_System(3)->Set_Explored_By(1, true);
  // The systems are updated once the colony is in the object list and its system is marked as
  // explored.
  System_List().Update_All_Systems();
  galaxy_test::TProbe Idle;  // owned, but takes no orders
  Idle.Owner = 1;
  Idle.Set_Location(1, 5);
  Space_Object_List().Add_Object(Idle, true);
  galaxy_test::TProbe Foreign;  // takes orders, but for empire 2
  Foreign.Owner = 2;
  Foreign.Takes_Orders = true;
  Foreign.Set_Location(1, 6);
  Space_Object_List().Add_Object(Foreign, true);
  // Three objects exist, yet none counts for empire 1: its colony has no population, its own probe
  // takes no orders, and the probe that does belongs to empire 2.
  EXPECT_TRUE(E.Is_Defeated());

  Colony_Record.Population->Add(1, 10);
  EXPECT_FALSE(E.Is_Defeated()) << "a live colony alone";
  // The colony is emptied again so that the ship is the only thing keeping the empire alive.
  Colony_Record.Population->Clear();
  galaxy_test::TProbe Ship;
  Ship.Owner = 1;
  Ship.Takes_Orders = true;
  Ship.Set_Location(2, 7);
  Space_Object_List().Add_Object(Ship, true);
  EXPECT_FALSE(E.Is_Defeated()) << "a ship that takes orders alone";
  Reset_Space_Object_List();
  Reset_System_List();
}

TEST_F(EmpireTest, EmpireFileResetClearsThePlayState) {
  TEmpire& E = Filled(1);
  E.Computer_Controlled = true;
  E.Eliminated = true;
  // The reset drops what play has built up, such as fleets, waypoints and the 30 that Filled
  // stored at index 3, but keeps the empire's identity, so the name is unchanged.
  E.Reset_For_Empire_File();
  EXPECT_FALSE(E.Computer_Controlled || E.Neutral || E.Eliminated);
  EXPECT_FALSE(E.Has_Any_Waypoint());
  EXPECT_EQ(E.Tagged_Minefield_Systems.Count(), 0);
  EXPECT_EQ(E.Avoid_Systems.Count(), 0);
  EXPECT_EQ(E.Stored_Amounts[3], 0);
  EXPECT_EQ(E.Fleets->Get_Count(), 0);
  EXPECT_EQ(E.Get_Name(), "Vorn Hegemony");
}

// --- pictures and names -----------------------------------------------------------

class EmpirePicturesTest : public EmpireTest {
protected:
  // The order matters: the program folder is saved and replaced before the path settings are made,
  // so that they are created with the temporary folder in place.
  void SetUp() override {
    EmpireTest::SetUp();
    Saved_Folder = Program_Folder;
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
  }
  // Undoes SetUp in reverse, so the path settings are gone before the program folder changes back.
  void TearDown() override {
    Path_Settings.reset();
    Program_Folder = Saved_Folder;
    EmpireTest::TearDown();
  }
  // GoogleTest makes a new fixture object for each test, so every test starts with its own tree
  // and sees no files of another.
  TTemp_Folder Tree;
  std::string Saved_Folder;
};

TEST_F(EmpirePicturesTest, RandomRaceAvoidsTakenFoldersAndNeverIndexesAnEmptyList) {
  TEmpire& E = Empires().Create(3);
  EXPECT_EQ(E.Pick_Random_Race(false, false), "") << "no race folders at all";
  // A race exists as a folder, so one empty file in each is enough to make it available.
  for (const char* Race : {"Alpha", "Beta", "Gamma"}) Tree.Write(std::string("pictures/races/") + Race + "/x.txt", "");
  // The folder is "Alpha" but the race is set as "alpha": a taken race is recognised whatever its
  // case, and picks come back in lower case.
  Empires().Create(1).Set_Race("alpha");
  Empires().Create(2).Set_Race("Gamma");
  // The pick is random, so it is repeated; with alpha and gamma taken, beta is the only free race.
  for (int I = 0; I < 10; ++I) EXPECT_EQ(E.Pick_Random_Race(false, false), "beta");
  E.Set_Race("beta");
  // Every folder taken: any of them.
  const std::string Any = E.Pick_Random_Race(false, false);
  EXPECT_TRUE(Any == "alpha" || Any == "beta" || Any == "gamma") << Any;
}

// "Random Player Personality Group": a random race is taken from the group
// furthest below its share, the groups read from each race's computer-player
// settings.
TEST_F(EmpirePicturesTest, RandomRaceFillsThePersonalityGroupBelowItsShare) {
  // The shipped default script serves as the template, so each race gets a complete settings file
  // that differs only in its group.
  std::ifstream In(std::string(ORQ_SOURCE_DIR) + "/ai/Default_AI_Settings.txt");
  const std::string Script((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  const size_t Key = Script.find("Personality Group ");
  ASSERT_NE(Key, std::string::npos);
  const size_t Value = Script.find(":= 1", Key);
  ASSERT_NE(Value, std::string::npos);
  for (const auto& [Race, Group] : std::vector<std::pair<std::string, std::string>>{
           {"Alpha", "1"}, {"Beta", "2"}, {"Gamma", "2"}, {"Delta", "2"}}) {
    std::string Own = Script;
    // Replaces the four characters ":= 1" with the race's group: Beta gets ":= 2", while Alpha's
    // text stays as it was.
    Own.replace(Value, 4, ":= " + Group);
    Tree.Write("pictures/races/" + Race + "/" + Race + "_AI_Settings.txt", Own);
  }
  // The fixture does not save the game settings, so the test moves them aside and puts them back
  // at its end.
  auto Saved_Settings = std::move(Game_Settings);
  Game_Settings = std::make_unique<TGame_Settings>();
  Game_Settings->Random_Player_Personality_Groups = 2;
  Game_Settings->Random_Player_Personality_Group_Percent[1] = 50;
  Game_Settings->Random_Player_Personality_Group_Percent[2] = 50;
  Empires().Create(1).Set_Race("Beta");
  Empires().Create(2).Set_Race("Gamma");
  TEmpire& E = Empires().Create(3);
  // Group 1 has none of three, group 2 two: Alpha, not Delta.
  for (int I = 0; I < 10; ++I) EXPECT_EQ(E.Pick_Random_Race(false, false), "alpha");
  Game_Settings = std::move(Saved_Settings);
  // Drops the settings read from the temporary race folders, so that later tests do not find them
  // loaded.
  Clear_AI_Settings();
}

TEST_F(EmpirePicturesTest, MissingMainPictureTakesAFreeRaceAndBadNamesCountAsMissing) {
  Tree.Write("pictures/races/Beta/Beta_Main.bmp", "");
  Tree.Write("pictures/races/Beta/Beta_Pop_Portrait.bmp", "");
  TEmpire& E = Empires().Create(1);
  // ".." would lead out of the race folder, so it is treated like a race without pictures, and the
  // load moves on to Beta, the only race with a main picture.
  E.Set_Race("..");
  E.Load_Pictures(true);
  EXPECT_EQ(E.Race_Picture_Set, "beta");
  const auto& Calls = Headless_Interface_Log().Calls;
  // Beta has a main picture and a population portrait here, hence two calls; the assertion also
  // protects the two indexed reads below.
  ASSERT_EQ(Calls.size(), 2u) << "the small picture is missing and left as it was";
  EXPECT_NE(Calls[0].find("beta_main.bmp"), std::string::npos) << Calls[0];
  EXPECT_NE(Calls[1].find("beta_pop_portrait.bmp"), std::string::npos) << Calls[1];
  E.Set_Race("../Beta");
  EXPECT_EQ(E.Get_Race_Picture_Prefix(), "");
  // With no usable prefix the shields picture falls back to the generic file instead of a path
  // built from the bad name.
  EXPECT_NE(E.Get_Shields_Picture_File().find("generic_shields.bmp"), std::string::npos);
}

TEST_F(EmpirePicturesTest, RacePortraitIsThePicturePrefixWithItsEndingAndNothingForABadSet) {
  TEmpire& E = Empires().Create(1);
  E.Set_Race("Beta");
  EXPECT_EQ(E.Get_Race_Portrait_File(), E.Get_Race_Picture_Prefix() + "_Race_Portrait.bmp");
  // If the prefix were empty, the comparison above would still hold, so this shows that a real
  // path came back. No picture was written, so the name does not depend on the file being there.
  EXPECT_NE(E.Get_Race_Portrait_File().find("races"), std::string::npos) << E.Get_Race_Portrait_File();
  E.Set_Race("../Beta");
  EXPECT_EQ(E.Get_Race_Portrait_File(), "");
}

TEST_F(EmpirePicturesTest, RepairPrioritiesKeepEveryNonBlankLineAsWritten) {
  // The file must be there before Create, which reads it. The list drops the empty line and the
  // one of blanks, keeps the blanks around "  Bases First  " and takes the last line although no
  // line break ends it.
  Tree.Write("data/RepairPriorities.txt", "Damaged Ships\n   \n\n  Bases First  \nFighters");
  TEmpire& E = Empires().Create(1);
  EXPECT_EQ(E.Repair_Priorities, (std::vector<std::string>{"Damaged Ships", "  Bases First  ", "Fighters"}));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST_F(EmpirePicturesTest, AMissingRepairPrioritiesFileIsReportedAndCreationGoesOn) {
  TScoped_Interface_Hooks Saved_Hooks;
  std::vector<std::pair<std::string, std::string>> Shown;
  // The hook refers to the local Shown, so it must not stay installed beyond this test.
  Interface_Hooks().Show_Ok_Message = [&](const std::string& Title, const std::string& Text) {
    Shown.emplace_back(Title, Text);
  };
  TEmpire& E = Empires().Create(2);
  EXPECT_TRUE(E.Repair_Priorities.empty());
  EXPECT_EQ(E.Player, 2);
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].first, "Load Error");
  EXPECT_EQ(Shown[0].second, "Unable to open Repair Prioirities file \"" + Tree.Path() + "data/repairpriorities.txt\".");
}

TEST_F(EmpirePicturesTest, RandomNamesComeFromTheNameFiles) {
  // An empty file and a missing one differ: this one gives an empty name silently, while the
  // absent titles file below also gives an empty text but reports a load error.
  Tree.Write("data/EmpireNames.txt", "");
  EXPECT_EQ(Pick_Random_Empire_Name(), "");
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Pick_Random_Emperor_Title(), "");
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages[0].Title, "Load Error");
  EXPECT_NE(Headless_Interface_Log().Messages[0].Text.find("Unable to open Emperor Titles file \""), std::string::npos);
  Tree.Write("data/EmpireTypes.txt", "League\nDominion\n");
  const std::string Type = Pick_Random_Empire_Type();
  EXPECT_TRUE(Type == "League" || Type == "Dominion") << Type;
}

}  // namespace
