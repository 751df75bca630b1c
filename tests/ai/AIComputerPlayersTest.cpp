// Computer empires made from their race's definition, and rebel empires
// founded from a rebelling colony, over the shipped rule data.
#include "ai/AIComputerPlayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIEmpireScripts.h"
#include "ai/AIGeneralText.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/Population.h"
#include "foundation/GameSettings.h"
#include "foundation/RacialTraits.h"
#include "foundation/TechAreas.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "turns/SetupWorld.h"

using namespace setup_test;

namespace {

namespace fs = std::filesystem;

using ai_test::TFields;

std::string Characteristic(int32_t N) { return TEmpire_Race_Traits::Get_Characteristic_Name(N); }

// The test race's definition with the design-name file and the race
// options given; a set the options leave out is empty.
std::string Definition(const std::string& Design_Name_File, const TFields& Sets) {
  // Missing counts are written as 0 and placed before the caller's fields. A count that the caller
  // does give is left out of the defaults, so no key appears twice because of them.
  TFields Extra;
  for (int32_t Set = 1; Set <= 3; ++Set) {
    const std::string P = "Race Opt " + std::to_string(Set) + " ";
    for (const char* Count : {"Num Characteristics", "Num Advanced Traits"}) {
      bool Given = false;
      for (const auto& Field : Sets) Given = Given || Field.first == P + Count;
      if (!Given) Extra.push_back({P + Count, "0"});
    }
  }
  Extra.insert(Extra.end(), Sets.begin(), Sets.end());
  return ai_test::General_Text({{"Design Name File", Design_Name_File}}, Extra, false);
}

// Binary mode keeps line ends as written on any platform. The stream is a temporary, so the file
// is flushed and closed when the statement ends and can be read at once.
void Write_File(const fs::path& Path, const std::string& Text) {
  fs::create_directories(Path.parent_path());
  std::ofstream(Path, std::ios::binary) << Text;
}

// Each test writes a race definition into the program folder, creates computer empires from it and
// inspects the result. The definition loader, the empire table and the program folder are shared
// state, which is why both SetUp and TearDown clear them.
class Computer_Players : public Setup_World {
protected:
  void SetUp() override {
    Setup_World::SetUp();
    Reset_Empires();
    // The count is kept apart from the empire table, so resetting the table is paired with setting
    // the count to 0 here and in tests that loop.
    Empire_Count = 0;
    Folder_Path = fs::path(Slash_Path(Program_Folder));
    // Folders left by an earlier run would offer extra races or design-name files and change what
    // gets drawn.
    fs::remove_all(Folder_Path / "pictures");
    fs::remove_all(Folder_Path / "dsgnname");
    Clear_AI_Empire_Settings();
    Game_Options().New_Player_Racial_Points = 2;  // Low: 2000 points, set 1
  }
  void TearDown() override {
    Clear_AI_Empire_Settings();
    Clear_AI_Settings();
    // remove_all deletes a symbolic link without following it. The derived fixture depends on
    // this, as its pictures folder holds links into the source tree.
    fs::remove_all(Folder_Path / "pictures");
    fs::remove_all(Folder_Path / "dsgnname");
    Setup_World::TearDown();
  }

  // The one race of the race folder, with its definition.
  void Write_Race(const std::string& Design_Name_File, const TFields& Sets = {}) {
    // The folder name is the race's name and also the prefix of its definition file; the two must
    // agree.
    Write_File(Folder_Path / "pictures" / "races" / "velk" / "velk_AI_General.txt",
               Definition(Design_Name_File, Sets));
  }
  void Write_Design_Names(const std::vector<std::string>& Files) {
    for (const std::string& File : Files) Write_File(Folder_Path / "dsgnname" / File, "Arrow\nLance\n");
  }
  // Empires 1..N already in the game, each with a design-name file.
  static void Existing_Empires(int32_t N, const std::vector<std::string>& Design_Name_Files = {}) {
    // Names are "Empire 1", "Empire 2" and so on. The list of design-name files may be shorter
    // than N, and empires beyond its end keep the file they were created with.
    for (int32_t P = 1; P <= N; ++P) {
      TEmpire& Empire = Empires().Create(P);
      Empire.Set_Empire_Name("Empire " + std::to_string(P), "");
      if (static_cast<size_t>(P) <= Design_Name_Files.size())
        Empire.Set_Design_Name_File(Design_Name_Files[static_cast<size_t>(P - 1)]);
    }
    Empire_Count = static_cast<uint8_t>(N);
  }
  static std::vector<int32_t> Characteristics(const TEmpire& Empire) {
    std::vector<int32_t> Levels;
    for (int32_t N = 1; N <= Racial_Characteristic_Count; ++N)
      Levels.push_back(Empire.Race_Traits->Get_Characteristic(N));
    return Levels;
  }
  // The racial points characteristic N at Percent alone costs.
  static int32_t Cost_Of(int32_t N, int32_t Percent) {
    // A scratch empire with its other characteristics untouched isolates the price of this one.
    // Tests use it to check that the shipped costs still suit their budgets before relying on
    // them.
    TEmpire Scratch;
    Scratch.Race_Traits->Set_Characteristic(N, Percent);
    return Scratch.Race_Traits->Get_Points_Spent();
  }

  fs::path Folder_Path;
};

TEST_F(Computer_Players, AddedEmpiresFillTheFreeSlotsOnly) {
  Write_Race("velk.txt");
  Existing_Empires(18);
  // Five are asked for, but only slots 19 and 20 of the twenty are free, so two are made and the
  // rest of the request is dropped without disturbing empire 18.
  Add_Computer_Players(5, 1, false);
  EXPECT_EQ(Empire_Count, 20);
  for (uint8_t P = 19; P <= 20; ++P) {
    SCOPED_TRACE(P);
    const TEmpire& Empire = *Empires()[P];
    EXPECT_EQ(Empire.Player, P);
    EXPECT_TRUE(Empire.Computer_Controlled);
    EXPECT_EQ(Empire.AI_Difficulty, 1);
    EXPECT_EQ(Empire.Get_Race_Name(), "velk");
    EXPECT_EQ(Empire.Demeanor, "Calm");
    EXPECT_EQ(Empire.Atmosphere, 5);
    EXPECT_EQ(Empire.Surface, 2);
    EXPECT_FALSE(Empire.Options->Clear_Orders_On_Enemy);
    EXPECT_FALSE(Empire.Options->Clear_Orders_On_Other_Empire);
    for (int32_t M = 1; M <= Minister_Count; ++M) EXPECT_TRUE(Empire.Ministers->Switches[static_cast<size_t>(M)]);
    EXPECT_GT(Empire.Stratagems->Count(), 0);
  }
  EXPECT_EQ(Empires()[18]->Computer_Controlled, false);
  // The first empire of the race bears its names.
  EXPECT_EQ(Empires()[19]->Get_Name(), "Velk Union Union");
  EXPECT_EQ(Empires()[19]->Get_Emperor_Name(), "Speaker Orl");

  // Full: nothing more.
  Add_Computer_Players(3, 1, false);
  // A request made when no slot is free must leave the count at 20.
  EXPECT_EQ(Empire_Count, 20);
}

TEST_F(Computer_Players, ARaceDrawnAgainGivesItsEmpireNamesOfItsOwn) {
  // One race for four computer empires: the first bears the race's names,
  // the others draw theirs from the name files as a rebel does, each free.
  struct TCase {
    const char* Label;
    const char* Names;  // the empire names file; null: the shipped one
    std::vector<std::string> Expected;  // the empire names of players 2..5; empty: drawn
  };
  // In the exhausted case both names in the file are in use once empire 2 has taken the race's
  // own. The others then get that name with their player number added, as in "Velk Union 3".
  const std::vector<TCase> Cases = {
      {"shipped names", nullptr, {}},
      // A file holding only names in use ends in a made-up one, as a rebel's.
      {"exhausted", "Velk Union\nEmpire 1\n", {"Velk Union", "Velk Union 3", "Velk Union 4", "Velk Union 5"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    Reset_Empires();
    // The folder belongs to one pass of the loop and outlives the creation below, which reads its
    // files.
    TTemp_Folder Own_Folder;
    const std::string Saved = Program_Folder;
    if (Case.Names != nullptr) {
      // A program folder of its own: the shipped data folder is never written.
      const fs::path Own(Slash_Path(Own_Folder.Path()));
      Write_File(Own / "data" / "EmpireNames.txt", Case.Names);
      // One-line files make the draw certain, so "Drawn" proves that the type came from the file
      // and not from the race.
      for (const char* File : {"EmpireTypes.txt", "EmperorNames.txt", "EmperorTitles.txt"})
        Write_File(Own / "data" / File, "Drawn\n");
      Write_File(Own / "pictures" / "races" / "velk" / "velk_AI_General.txt", Definition("velk.txt", {}));
      Program_Folder = Own_Folder.Path();
    } else {
      Write_Race("velk.txt");
    }
    Existing_Empires(1);
    Add_Computer_Players(4, 1, false);
    // Program_Folder is restored before the first assertion that can leave the test, so a failure
    // does not leave it pointing at a deleted folder.
    Program_Folder = Saved;
    ASSERT_EQ(Empire_Count, 5);
    EXPECT_EQ(Empires()[2]->Get_Name(), "Velk Union Union");
    EXPECT_EQ(Empires()[2]->Get_Emperor_Name(), "Speaker Orl");
    // Names grows with each empire checked, so a new name is compared with the existing empire's
    // and with those of the computer empires before it.
    std::vector<std::string> Names = {"Empire 1"};
    for (uint8_t P = 2; P <= 5; ++P) {
      SCOPED_TRACE(P);
      const TEmpire& Empire = *Empires()[P];
      // The race stays, and so do its descriptions and pictures.
      EXPECT_EQ(Empire.Get_Race_Name(), "velk");
      EXPECT_EQ(Empire.Demeanor, "Calm");
      EXPECT_FALSE(Empire.Get_Empire_Name().empty());
      EXPECT_EQ(std::count(Names.begin(), Names.end(), Empire.Get_Empire_Name()), 0);
      Names.push_back(Empire.Get_Empire_Name());
      if (!Case.Expected.empty()) {
        EXPECT_EQ(Empire.Get_Empire_Name(), Case.Expected[P - 2u]);
      }
      // Player 2 is the first of the race and rightly keeps its emperor and title, so the
      // remaining checks apply from player 3 on.
      if (P == 2) continue;
      // Type, emperor and title are drawn too, never the race's own.
      if (Case.Names != nullptr) {
        EXPECT_EQ(Empire.Empire_Type, "Drawn");
      }
      EXPECT_FALSE(Empire.Empire_Type.empty());
      EXPECT_NE(Empire.Emperor_Name, "Orl");
      EXPECT_NE(Empire.Emperor_Title, "Speaker");
      EXPECT_FALSE(Empire.Emperor_Name.empty());
      EXPECT_FALSE(Empire.Emperor_Title.empty());
    }
  }
}

TEST_F(Computer_Players, StartTechIsApplied) {
  Write_Race("velk.txt");
  Add_Computer_Players(1, 2, false);
  const TEmpire& Empire = *Empires()[1];
  // Areas with a start level of 0 are not counted, as an empire without start technology would
  // match them too. At least one real start level must have been applied.
  int32_t Started = 0;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Tech_Areas[Area].Start_Level != 0 && Empire.Research->Get_Tech_Level(Area) == Tech_Areas[Area].Start_Level)
      ++Started;
  EXPECT_GT(Started, 0);
}

TEST_F(Computer_Players, RacialPointsChooseTheSetAndNoneAppliesNothing) {
  // These checks guard the test against changes in the rule data: characteristic 2 at 110 has to
  // cost something and still fit into 2000 points.
  const int32_t Cheap = Cost_Of(2, 110);
  ASSERT_GT(Cheap, 0);
  ASSERT_LE(Cheap, 2000);
  // Looks for the first trait with a price that fits beside characteristic 3 at 110 in a budget of
  // 5000. Zero means none was found and stops the test.
  int32_t Trait = 0;
  for (int32_t T = 1; T <= Racial_Trait_Count() && Trait == 0; ++T)
    if (Racial_Traits[T].Cost > 0 && Racial_Traits[T].Cost <= 5000 - Cost_Of(3, 110)) Trait = T;
  ASSERT_NE(Trait, 0);
  // Set 1 raises characteristic 2, and set 3 raises characteristic 3 and buys the trait. Set 2 is
  // not given, so Definition writes it with zero counts.
  Write_Race("velk.txt", {{"Race Opt 1 Num Characteristics", "1"},
                          {"Race Opt 1 Characteristic 1 Type", Characteristic(2)},
                          {"Race Opt 1 Characteristic 1 Amount", "110"},
                          {"Race Opt 3 Num Characteristics", "1"},
                          {"Race Opt 3 Characteristic 1 Type", Characteristic(3)},
                          {"Race Opt 3 Characteristic 1 Amount", "110"},
                          {"Race Opt 3 Num Advanced Traits", "1"},
                          {"Race Opt 3 Adv Trait 1", Racial_Traits[Trait].Name}});
  std::vector<int32_t> Plain(Racial_Characteristic_Count, 100);

  struct TCase {
    uint8_t Racial_Points;
    int32_t Raised;  // the characteristic at 110, 0 for none
    bool Has_Trait;
  };
  // The setting is one above the set it selects: 2 takes set 1, 3 takes the empty set 2 and 4
  // takes set 3. Setting 1 selects no set, so everything stays at 100.
  for (const TCase& Case : {TCase{1, 0, false}, TCase{2, 2, false}, TCase{3, 0, false}, TCase{4, 3, true}}) {
    SCOPED_TRACE(Case.Racial_Points);
    Reset_Empires();
    Empire_Count = 0;
    Game_Options().New_Player_Racial_Points = Case.Racial_Points;
    Add_Computer_Players(1, 1, false);
    const TEmpire& Empire = *Empires()[1];
    std::vector<int32_t> Expected = Plain;
    // Characteristics count from 1 and the vector from 0, hence the shift by one.
    if (Case.Raised != 0) Expected[static_cast<size_t>(Case.Raised - 1)] = 110;
    EXPECT_EQ(Characteristics(Empire), Expected);
    EXPECT_EQ(Empire.Race_Traits->Has_Trait(Trait), Case.Has_Trait);
    EXPECT_EQ(Empire.Race_Traits->Get_Traits_Cost(), Case.Has_Trait ? Racial_Traits[Trait].Cost : 0);
  }
}

TEST_F(Computer_Players, AnOverspendingEntryGoesBackTo100AndLaterOnesAreTried) {
  // Low: 2000 points. The first entry alone costs more; the second fits.
  int32_t Dear = 150;
  while (Dear < 1000 && Cost_Of(1, Dear) <= 2000) Dear += 10;
  // Dear was raised in steps of 10 until its price passed 2000. This check catches the case where
  // the search stopped at 1000 without getting there.
  ASSERT_GT(Cost_Of(1, Dear), 2000);
  ASSERT_LE(Cost_Of(4, 110), 2000);
  Write_Race("velk.txt", {{"Race Opt 1 Num Characteristics", "2"},
                          {"Race Opt 1 Characteristic 1 Type", Characteristic(1)},
                          {"Race Opt 1 Characteristic 1 Amount", std::to_string(Dear)},
                          {"Race Opt 1 Characteristic 2 Type", Characteristic(4)},
                          {"Race Opt 1 Characteristic 2 Amount", "110"}});
  Add_Computer_Players(1, 1, false);
  const TEmpire& Empire = *Empires()[1];
  // The entry that does not fit is undone completely, not lowered to what the points allow, and
  // the points it would have cost are free again for the second entry.
  EXPECT_EQ(Empire.Race_Traits->Get_Characteristic(1), 100);
  EXPECT_EQ(Empire.Race_Traits->Get_Characteristic(4), 110);
  EXPECT_LE(Empire.Race_Traits->Get_Points_Spent(), 2000);
}

TEST_F(Computer_Players, AdvancedTraitsAreBoughtWhileThePointsLast) {
  // Two traits whose costs together exceed what is left: the first is
  // bought, the second is passed over, a cheaper third still fits.
  std::vector<int32_t> By_Cost;
  // Only traits with a positive price under 2000 qualify, so any of them could be bought alone
  // from the full budget.
  for (int32_t T = 1; T <= Racial_Trait_Count(); ++T)
    if (Racial_Traits[T].Cost > 0 && Racial_Traits[T].Cost < 2000) By_Cost.push_back(T);
  std::sort(By_Cost.begin(), By_Cost.end(),
            [](int32_t A, int32_t B) { return Racial_Traits[A].Cost > Racial_Traits[B].Cost; });
  ASSERT_GE(By_Cost.size(), 2u);
  const int32_t Big = By_Cost.front();
  const int32_t Small = By_Cost.back();
  // Naming the dearest trait twice stands for a second purchase that no longer fits, since two of
  // them exceed 2000. The cheapest must still fit beside one of them.
  ASSERT_GT(Racial_Traits[Big].Cost * 2, 2000);
  ASSERT_LE(Racial_Traits[Big].Cost + Racial_Traits[Small].Cost, 2000);
  Write_Race("velk.txt", {{"Race Opt 1 Num Advanced Traits", "3"},
                          {"Race Opt 1 Adv Trait 1", Racial_Traits[Big].Name},
                          {"Race Opt 1 Adv Trait 2", Racial_Traits[Big].Name},
                          {"Race Opt 1 Adv Trait 3", Racial_Traits[Small].Name}});
  Add_Computer_Players(1, 1, false);
  const TEmpire& Empire = *Empires()[1];
  EXPECT_TRUE(Empire.Race_Traits->Has_Trait(Big));
  EXPECT_TRUE(Empire.Race_Traits->Has_Trait(Small));
  // The sum holds each trait once, so the repeated entry was neither bought nor charged.
  EXPECT_EQ(Empire.Race_Traits->Get_Traits_Cost(), Racial_Traits[Big].Cost + Racial_Traits[Small].Cost);
}

TEST_F(Computer_Players, AMissingDesignNameFileIsReplacedByOneNobodyUses) {
  // The listing must return lower-case names ending in .txt, whatever the case on disk, and leave
  // out both the other extension and the folder made below.
  Write_Design_Names({"Alpha.txt", "beta.TXT", "gamma.txt", "notes.dat"});
  fs::create_directories(Folder_Path / "dsgnname" / "old");
  EXPECT_EQ(List_Design_Name_Files(Program_Folder + "dsgnname\\"),
            (std::vector<std::string>{"alpha.txt", "beta.txt", "gamma.txt"}));

  struct TCase {
    std::string Named;                   // in the definition
    std::vector<std::string> Used;       // by the empires before
    std::vector<std::string> Allowed;    // what the new empire may get
  };
  // Used names are compared without regard to case, so "Beta.txt" blocks beta.txt and only
  // gamma.txt remains. When each file is taken the result is an empty name, not a shared file.
  const std::vector<TCase> Cases = {
      {"gamma.txt", {"gamma.txt"}, {"gamma.txt"}},  // present: taken as named, used or not
      {"velk.txt", {"alpha.txt", "Beta.txt"}, {"gamma.txt"}},
      {"velk.txt", {"alpha.txt", "beta.txt", "gamma.txt"}, {""}},
      // Names with a folder count as missing, present or not.
      {"old\\..\\gamma.txt", {"alpha.txt", "gamma.txt"}, {"beta.txt"}},
      {"../dsgnname/gamma.txt", {"alpha.txt", "gamma.txt"}, {"beta.txt"}},
      {"", {"beta.txt"}, {"alpha.txt", "gamma.txt"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Named);
    Reset_Empires();
    Clear_AI_Empire_Settings();  // the same file name is not read again
    Write_Race(Case.Named);
    Existing_Empires(static_cast<int32_t>(Case.Used.size()), Case.Used);
    Add_Computer_Players(1, 1, false);
    // The empire just added has the highest number, so Empire_Count is its index.
    const std::string Got = Empires()[Empire_Count]->Design_Name_File;
    EXPECT_NE(std::find(Case.Allowed.begin(), Case.Allowed.end(), Got), Case.Allowed.end()) << Got;
  }
}

TEST_F(Computer_Players, TheirPasswordIsTheMasterPasswordAsTheGameMasterTypesIt) {
  Write_Race("velk.txt");
  Game_Options().Set_Master_Password("  Quill Stone ");
  Add_Computer_Players(1, 1, false);
  const TEmpire& Empire = *Empires()[1];
  EXPECT_EQ(Empire.Get_Password(), Game_Options().Get_Master_Password());
  EXPECT_EQ(Empire.Get_Email(), "");
  // Typed variants are compared with what the master password check itself says, so the two checks
  // must agree on case and surrounding spaces, for wrong input as well.
  for (const char* Typed : {"quill stone", "QUILL STONE", " Quill Stone", "quill"})
    EXPECT_EQ(Empire.Check_Password(Typed), Game_Options().Check_Master_Password(Typed)) << Typed;
  // Without this line two checks that refuse everything would also agree with each other.
  EXPECT_TRUE(Empire.Check_Password("Quill Stone"));
}

TEST_F(Computer_Players, KeepingTheEmpireKeepsItsRaceAndNames) {
  Write_Race("velk.txt");
  Existing_Empires(1);
  // The reference is held across the call. The later address comparison shows that the empire was
  // changed in place and not replaced, which also keeps the reference valid.
  TEmpire& Empire = *Empires()[1];
  Empire.Set_Race("velk");
  Empire.Set_Design_Name_File("mine.txt");
  Empire.Race_Traits->Set_Characteristic(5, 90);
  // The third argument asks to keep the empire, and the race name is empty. Race, names,
  // design-name file and the characteristic at 90 must survive, while control, difficulty and home
  // type are set anew.
  Create_Computer_Player(1, 2, true, false, std::string());
  EXPECT_EQ(Empires()[1], &Empire);
  EXPECT_EQ(Empire.Get_Name(), "Empire 1");
  EXPECT_EQ(Empire.Design_Name_File, "mine.txt");
  EXPECT_EQ(Empire.Race_Traits->Get_Characteristic(5), 90);
  EXPECT_TRUE(Empire.Computer_Controlled);
  EXPECT_EQ(Empire.AI_Difficulty, 2);
  // The home planet type still comes from the definition.
  EXPECT_EQ(Empire.Atmosphere, 5);
  EXPECT_TRUE(Empire.Ministers->Any_Minister_On());
}

TEST_F(Computer_Players, ARandomRaceFillsThePersonalityGroupFurthestBelowItsShare) {
  // Two groups wanted half and half; the races of the empires before are
  // all of group 1, so the next computer empire takes the free race of
  // group 2, whatever the draw.
  const auto Race = [this](const std::string& Name, int32_t Group) {
    // Each race gets a definition and a settings file, since the personality group is read from
    // the settings.
    const fs::path Folder = Folder_Path / "pictures" / "races" / Name;
    Write_File(Folder / (Name + "_AI_General.txt"), Definition("", {}));
    Write_File(Folder / (Name + "_AI_Settings.txt"),
               "header\n*BEGIN*\n----\n\nPersonality Group := " + std::to_string(Group) + "\n\n*END*\n");
  };
  Race("arno", 1);
  Race("bexa", 1);
  Race("cyra", 1);
  Race("zeph", 2);
  TGame_Settings& Settings = *Game_Settings;
  // Game_Settings is shared by the tests, so the group count and percentages are saved here and
  // put back at the end.
  const int32_t Saved_Groups = Settings.Random_Player_Personality_Groups;
  const auto Saved_Percents = Settings.Random_Player_Personality_Group_Percent;
  Settings.Random_Player_Personality_Groups = 2;
  Settings.Random_Player_Personality_Group_Percent[1] = 50;
  Settings.Random_Player_Personality_Group_Percent[2] = 50;
  // Group 1 holds both existing empires against a wanted 50 percent and group 2 holds none. The
  // race cyra is also still free, so only the shares can explain why zeph comes out for eight
  // different seeds.
  for (uint32_t Seed = 1; Seed <= 8; ++Seed) {
    SCOPED_TRACE(Seed);
    Random_State = Seed;
    // Setting the count back to 2 makes the new empire player 3 in each pass.
    Existing_Empires(2);
    Empires()[1]->Set_Race("arno");
    Empires()[2]->Set_Race("bexa");
    Add_Computer_Players(1, 1, false);
    EXPECT_EQ(Empires()[3]->Get_Race_Name(), "zeph");
  }
  Settings.Random_Player_Personality_Groups = Saved_Groups;
  Settings.Random_Player_Personality_Group_Percent = Saved_Percents;
}

// --- rebel empires -----------------------------------------------------------------------------

class Rebel_Empires : public Computer_Players {
protected:
  // Builds the colony that will rebel: a planet in system 1, sector 40, owned by empire 2, with
  // 300 people from its founding and 50 of race 3. The system is updated last, once the colony
  // exists.
  void SetUp() override {
    Computer_Players::SetUp();
    Make_Systems(2);
    Link(1, 2);
    Make_Empires(3);
    Planet_Id = Add_Planet(1, 40, Home_Types.front(), "Tesh");
    TSpace_Object& Planet = Object(Planet_Id);
    {
      TPlanet_Owner Record(&Planet);
      Record.Set_Up_Colony(2, 300, "Mining Colony", false);
      Record.Population->Add(3, 50);
      Planet.Create_Colony(Record);
    }
    System_List().Get_System(1)->Update();
  }
  // Founds the rebel with a program folder of its own whose empire names
  // file holds Names (none at all for a null text): the shipped data folder
  // is the repository's own and is never written.
  uint8_t Rebel_With_Names(const char* Names) {
    TTemp_Folder Names_Folder;
    if (Names != nullptr) Write_File(fs::path(Slash_Path(Names_Folder.Path())) / "data" / "EmpireNames.txt", Names);
    // The program folder is swapped only around the creation and restored before returning. The
    // temporary folder is still alive at that point.
    const std::string Saved = Program_Folder;
    Program_Folder = Names_Folder.Path();
    const uint8_t N = Create_Rebel_Empire(Planet_Id);
    Program_Folder = Saved;
    return N;
  }
  uint16_t Planet_Id = 0;
};

TEST_F(Rebel_Empires, ARebelTakesThePlanetWithItsPeopleAndStoresFourTurnsOfIt) {
  // Two computer empires with difficulties 1 and 0 show that the rebel takes the highest value and
  // not the first or the last.
  Empire(1).Computer_Controlled = true;
  Empire(1).AI_Difficulty = 1;
  Empire(3).Computer_Controlled = true;
  Empire(3).AI_Difficulty = 0;
  // The old owner gets a log entry so that the empty log checked below proves the rebel does not
  // inherit it.
  Empire(2).Log->Add_Entry(2, 1, 40, "Old", "Old", 0, 10, false, 2, 59, 4, 0, 0);
  Empire(2).Politics->Set_Treaty(1, Treaty_None, false);

  const uint8_t N = Create_Rebel_Empire(Planet_Id);
  // With three empires playing, the rebel takes the next number, 4.
  ASSERT_EQ(N, 4);
  EXPECT_EQ(Empire_Count, 4);
  const TEmpire& Rebel = Empire(N);
  EXPECT_EQ(Rebel.Player, N);
  EXPECT_TRUE(Rebel.Computer_Controlled);
  EXPECT_EQ(Rebel.AI_Difficulty, 1);  // the highest of the computer empires
  EXPECT_FALSE(Rebel.Neutral);
  EXPECT_EQ(Rebel.Get_Empire_Name(), "Sys 1");
  EXPECT_EQ(Rebel.Home_System, 1);
  EXPECT_EQ(Rebel.Home_Sector, 40);
  EXPECT_EQ(Rebel.Atmosphere, Object(Planet_Id).Get_Atmosphere());
  EXPECT_EQ(Rebel.Get_Password(), Game_Options().Get_Master_Password());
  EXPECT_TRUE(Rebel.Ministers->Any_Minister_On());
  EXPECT_EQ(Rebel.Log->Get_Count(), 0);

  const TPlanet_Owner& Colony = *Object(Planet_Id).Get_Planet_Owner();
  EXPECT_EQ(Colony.Owner, N);
  EXPECT_EQ(Colony.Colony_Type, "Homeworld");
  // The 300 and 50 people are all kept, but the two races become one, so the total stays at 350
  // while the race count drops to 1.
  EXPECT_EQ(Colony.Population->Get_Total(), 350);
  EXPECT_EQ(Colony.Population->Get_Race_Count(), 1);
  for (int32_t I = 1; I <= Stored_Amount_Count; ++I)
    EXPECT_EQ(Rebel.Stored_Amounts[static_cast<size_t>(I)], 4 * Rebel.Get_Statistic(I)) << I;
  // The comparison in the loop would also hold if both sides were zero; this line makes sure that
  // the first resource really yields something.
  EXPECT_GT(Rebel.Stored_Amounts[1], 0);
}

TEST_F(Rebel_Empires, DifficultyIsTwoWhenEveryComputerEmpirePlaysAtZero) {
  for (const bool Any_Computer : {true, false}) {
    SCOPED_TRACE(Any_Computer);
    Empire(1).Computer_Controlled = Any_Computer;
    Empire(1).AI_Difficulty = 0;
    Empire(2).AI_Difficulty = 1;  // a human: not counted
    // The planet goes back to empire 2 in each pass, because the previous rebel took it over.
    Object(Planet_Id).Get_Planet_Owner()->Owner = 2;
    const uint8_t N = Create_Rebel_Empire(Planet_Id);
    ASSERT_NE(N, 0);
    EXPECT_EQ(Empire(N).AI_Difficulty, 2);
  }
}

TEST_F(Rebel_Empires, NoRebelWhenTwentyEmpiresPlay) {
  // Fills the slots up to Max_Empires. The creation then returns 0, and neither the count nor the
  // planet's owner may change.
  for (int32_t P = 4; P <= Max_Empires; ++P) Empires().Create(P);
  Empire_Count = Max_Empires;
  EXPECT_EQ(Create_Rebel_Empire(Planet_Id), 0);
  EXPECT_EQ(Empire_Count, Max_Empires);
  EXPECT_EQ(Object(Planet_Id).Get_Planet_Owner()->Owner, 2);
}

TEST_F(Rebel_Empires, TheNameIsDrawnWhileTheSystemNameIsTaken) {
  // Empire 1 already bears the system's name, which a rebel would otherwise take. The file offers
  // that same name and one more, so only "Orveth" can be the result.
  Empire(1).Set_Empire_Name("Sys 1", "");
  const uint8_t N = Rebel_With_Names("Sys 1\nOrveth\n");
  EXPECT_EQ(Empire(N).Get_Empire_Name(), "Orveth");
}

TEST_F(Rebel_Empires, AMissingOrExhaustedNamesFileEndsInAMadeUpName) {
  struct TCase {
    const char* Label;
    std::string System_Name;
    const char* Names;  // null: no file
    std::string Expected;
  };
  // The made-up name is the system's name followed by the rebel's player number, or "Rebels" and
  // the number when the system has no name. Three empires play, so the number is 4.
  const std::vector<TCase> Cases = {
      {"missing", "Sys 1", nullptr, "Sys 1 4"},
      {"empty", "Sys 1", "", "Sys 1 4"},
      {"exhausted", "Sys 1", "Sys 1\nEmpire 3\n", "Sys 1 4"},
      {"no system name", "", "Empire 3\n", "Rebels 4"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Label);
    // Making the empires again removes the rebel of the previous case, so that the next one is
    // number 4 once more.
    Make_Empires(3);
    Empire(1).Set_Empire_Name("Sys 1", "");
    System_List().Get_System(1)->Set_Name(Case.System_Name);
    Object(Planet_Id).Get_Planet_Owner()->Owner = 2;
    Headless_Interface_Log().Clear();
    EXPECT_EQ(Empire(Rebel_With_Names(Case.Names)).Get_Empire_Name(), Case.Expected);
    // A missing file is reported once, not once a draw.
    int32_t Name_Messages = 0;
    for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
      if (Message.Text.find("empire names") != std::string::npos) ++Name_Messages;
    // An empty or used-up file is no error and gives no message; only the case without a file
    // expects one.
    EXPECT_EQ(Name_Messages, Case.Names != nullptr ? 0 : 1);
  }
}

}  // namespace

// --- the shipped definitions -------------------------------------------------------------------

class Shipped_Computer_Players : public Computer_Players {
protected:
  void SetUp() override {
    // The base set-up must run first, as it deletes the folders in which the links are placed
    // afterwards.
    Computer_Players::SetUp();
    // The races' scripts lie beside their pictures, as the build lays them out.
    fs::create_directories(Folder_Path / "pictures");
    for (const char* Races : {"races", "RaceNeutral"})
      fs::create_directory_symlink(Source_Folder() / "race_ai" / Races, Folder_Path / "pictures" / Races);
    // The design-name files, once they ship.
    if (fs::exists(Source_Folder() / "dsgnname"))
      fs::create_directory_symlink(Source_Folder() / "dsgnname", Folder_Path / "dsgnname");
  }
  // The build passes the source folder in through ORQ_SOURCE_DIR.
  static fs::path Source_Folder() { return fs::path(ORQ_SOURCE_DIR); }
};

TEST_F(Shipped_Computer_Players, EveryRaceMakesAValidEmpireAtEveryRacialPointsSetting) {
  const bool Names_Ship = fs::exists(Source_Folder() / "dsgnname");
  int32_t Races = 0;
  // Neutral races lie in a folder of their own and are created with the neutral flag set, so both
  // folders are walked with the matching value.
  for (const bool Neutral : {false, true}) {
    for (const fs::directory_entry& Folder : fs::directory_iterator(Source_Folder() / "race_ai" /
                                                                    (Neutral ? "RaceNeutral" : "races"))) {
      const std::string Race = Folder.path().filename().string();
      ++Races;
      // Setting 1 is left out because it applies no race options; 2 to 4 cover the three sets.
      for (uint8_t Points = 2; Points <= 4; ++Points) {
        SCOPED_TRACE(Race + " at racial points " + std::to_string(Points));
        Reset_Empires();
        Empire_Count = 0;
        Headless_Interface_Log().Clear();
        Game_Options().New_Player_Racial_Points = Points;
        Create_Computer_Player(1, 2, false, Neutral, Race);
        Empire_Count = 1;
        const TEmpire& Empire = *Empires()[1];
        // The shared settings still hold the definition that the creation just loaded, so the
        // empire can be compared with its own source.
        const TAI_Empire_Settings& Definition = *AI_Empire_Settings();
        EXPECT_TRUE(Headless_Interface_Log().Error_Lists.empty());
        // The home pair is the definition's own, valid without a redraw.
        EXPECT_NE(Definition.Atmosphere, 0);
        EXPECT_NE(Definition.Planet_Type, 0);
        EXPECT_TRUE(Is_Valid_Home_Planet_Type(Definition.Atmosphere, Definition.Planet_Type));
        EXPECT_EQ(Empire.Atmosphere, Definition.Atmosphere);
        EXPECT_EQ(Empire.Surface, Definition.Planet_Type);
        // The set spends no more than its points: every entry is taken as
        // written, nothing went back to 100, every trait was bought.
        const int32_t Budget = Game_Options().Get_Racial_Points();
        const TWordList& Types = *Definition.Get_Characteristic_Types();
        const TWordList& Amounts = *Definition.Get_Characteristic_Amounts();
        // Types and amounts are parallel lists, and an entry in one without its partner would
        // break the loop below.
        ASSERT_EQ(Types.Count(), Amounts.Count());
        for (int32_t I = 1; I <= Types.Count(); ++I)
          EXPECT_EQ(Empire.Race_Traits->Get_Characteristic(Types.Get(I)), Amounts.Get(I)) << Characteristic(Types.Get(I));
        const TWordList& Traits = *Definition.Get_Advanced_Traits();
        for (int32_t I = 1; I <= Traits.Count(); ++I)
          EXPECT_TRUE(Empire.Race_Traits->Has_Trait(Traits.Get(I))) << Racial_Traits[Traits.Get(I)].Name;
        // Characteristics and traits draw on one budget, so their costs are added before the
        // comparison.
        EXPECT_LE(Empire.Race_Traits->Get_Points_Spent() + Empire.Race_Traits->Get_Traits_Cost(), Budget);
        // The definition's design-name file ships (with the design-name
        // files themselves).
        if (Names_Ship) {
          EXPECT_EQ(Lower_Case(Empire.Design_Name_File), Lower_Case(Definition.Design_Name_File));
        }
      }
    }
  }
  // If the race folders were empty, the loops would pass without testing anything; the minimum
  // rules that out.
  EXPECT_GE(Races, 10);
}
