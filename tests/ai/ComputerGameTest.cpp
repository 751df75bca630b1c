// A whole game of computer players, from the command line: a new game made
// in code (a small galaxy from a fixed seed, eight computer empires, their
// placement and a Game Master password) is played for 150 host turns
// through the host path of "orq GAME PASSWORD". Every 25th turn is played
// twice from the same saved game, here and by a separate orq process, and
// the two saves must be the same bytes. The event logs of the first 20 turns
// are compared with a checked-in result: a rule change that moves them
// updates the result on purpose (ORQ_UPDATE_EXPECTED=1 writes it anew).
// The same game also watches how the empires use what they own: spaceports
// in the systems they settle, resources left at the storage limit, and a
// second colony early on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIComputerPlayers.h"
#include "ai/AIScripts.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "empires/VictoryConditions.h"
#include "foundation/DataFileGroups.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"
#include "platform/SettingsStore.h"
#include "platform/TempFolder.h"
#include "turns/CommandLineTurn.h"
#include "turns/EndTurn.h"
#include "turns/PlayerPlacement.h"
#include "turns/QuadrantCreator.h"
#include "turns/RandomEvents.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t Computer_Empires = 8;
constexpr int32_t Turns = 150;
constexpr int32_t Check_Every = 25;
constexpr int32_t Logged_Turns = 20;
constexpr const char* Game_Name = "orrery";
constexpr const char* Master_Password = "Warden";

// The games' seeds, each with its checked-in event log: wars may beat an
// empire back to its first colony late in a game, never early.
struct TGame_Seed {
  uint32_t Seed;
  const char* Expected_Log;
};
const TGame_Seed Game_Seeds[] = {{20284972, "event_log.txt"}, {424242, "event_log_424242.txt"}};

// The growth the ministers bring. Summed research levels rise at every
// check; summed colonies at every check up to turn 100. Later, wars take
// more than the empires settle in some stretches, so colonies and ships are
// held to rise from the first check to the last, and every survivor to end
// with more colonies than it began with.
constexpr int32_t Colonies_Grow_Until = 100;
constexpr bool Check_Final_Growth = true;     // every survivor has more colonies at the end
constexpr bool Check_Own_Designs = true;      // every survivor has built vehicles on designs of its own
constexpr bool Check_Wars_And_Treaties = true;    // combats, a war and a treaty in the logs

// What the empires make of their holdings, over the first 100 turns.
constexpr int32_t Economy_Turns = 100;
constexpr int32_t Spaceport_After_Turns = 10;  // a system held this long has a spaceport, built or queued
constexpr int32_t Second_Colony_By = 40;       // with a free planet it can settle within three jumps of home
constexpr int32_t Near_Home_Jumps = 3;
// The share of empire-turns that end with some resource at the storage
// limit, in percent: at most half of what it was before the empires built
// spaceports and yards beyond their home systems and stopped adding mines
// and farms to a full store (16% and 20% in the two seeds; 3.5% since).
constexpr double Most_Limit_Percent = 8.0;

const fs::path Source_Folder(ORQ_SOURCE_DIR);
const fs::path Build_Folder(ORQ_ASSETS_DIR);

// A program folder of its own: the repository's rule data and scripts, the
// build's generated pictures, design-name files of the test fixtures, and a
// copy of the program (which takes the folder it runs from as its own).
class TGame_Folder {
public:
  TGame_Folder() {
    Root = fs::path(Slash_Path(Tree.Path()));
    for (const char* Linked : {"data", "ai"}) fs::create_directory_symlink(Source_Folder / Linked, Root / Linked);
    fs::create_symlink(Source_Folder / "path.txt", Root / "path.txt");
    for (const char* Generated : {"pictures", "sounds", "music"})
      if (fs::exists(Build_Folder / Generated)) fs::create_directory_symlink(Build_Folder / Generated, Root / Generated);
    fs::create_directory_symlink(Source_Folder / "tests" / "fixtures" / "dsgnname", Root / "dsgnname");
    fs::create_directories(Root / "savegame");
    fs::create_directories(Root / "store");
#ifdef ORQ_HAS_PROGRAM
    Program = Root / "orq";
    std::error_code Linked;
    fs::create_hard_link(Build_Folder / "orq", Program, Linked);
    if (Linked) fs::copy_file(Build_Folder / "orq", Program);
#endif
  }
  fs::path Root;
  fs::path Program;  // empty where the build has no program (the sanitizer build)

private:
  TTemp_Folder Tree;
};

struct TProcess_Result {
  int32_t Exit_Code = -1;
  std::string Error_Output;
};

std::string Read_Whole(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// Runs the program with its parameters in the folder, headless, with a
// settings folder of its own; gives its exit code and standard error.
TProcess_Result Run_Program(const fs::path& Program, const std::vector<std::string>& Parameters,
                            const fs::path& Folder) {
  TProcess_Result Result;
  const fs::path Error_File = Folder / "stderr.txt";
  const fs::path Output_File = Folder / "stdout.txt";
  const std::string Home = (Folder / "store").string();
  const std::string Runtime = (Folder / "runtime").string();
  fs::create_directories(Runtime);
  fs::permissions(Runtime, fs::perms::owner_all, fs::perm_options::replace);
  const pid_t Child = fork();
  if (Child == 0) {
    const int Error = open(Error_File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int Output = open(Output_File.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (Error < 0 || Output < 0 || dup2(Error, 2) < 0 || dup2(Output, 1) < 0) _exit(126);
    if (chdir(Folder.c_str()) != 0) _exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", Home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", Runtime.c_str(), 1);
    std::vector<std::string> Arguments{Program.string()};
    Arguments.insert(Arguments.end(), Parameters.begin(), Parameters.end());
    std::vector<char*> Argv;
    for (std::string& Argument : Arguments) Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    execv(Program.c_str(), Argv.data());
    _exit(127);
  }
  if (Child < 0) return Result;
  int Status = 0;
  if (waitpid(Child, &Status, 0) == Child && WIFEXITED(Status)) Result.Exit_Code = WEXITSTATUS(Status);
  Result.Error_Output = Read_Whole(Error_File);
  return Result;
}

// The saved games and their companion files, copied aside or put back.
void Copy_Folder(const fs::path& From, const fs::path& To) {
  fs::remove_all(To);
  fs::create_directories(To);
  fs::copy(From, To, fs::copy_options::recursive);
}

struct TEmpire_Figures {
  int32_t Colonies = 0;
  int32_t Ships = 0;
  int32_t Levels = 0;
  int32_t Designs = 0;        // designs of its own
  int32_t Built_Designs = 0;  // of those, designs it has built a vehicle on
  int32_t Combats = 0;        // combat entries of its logs so far
  int32_t Treaties = 0;       // empires it has a treaty with (Non-Aggression or better)
  int32_t Wars = 0;           // empires it is at war with
};

std::string Figures_Line(uint8_t Player, const TEmpire_Figures& F) {
  std::ostringstream Line;
  Line << "  empire " << int32_t{Player} << ": colonies " << F.Colonies << ", designs " << F.Designs << " (built "
       << F.Built_Designs << "), ships " << F.Ships << ", levels " << F.Levels << ", combats " << F.Combats
       << ", treaties " << F.Treaties << ", wars " << F.Wars;
  return Line.str();
}

// How one empire uses what it owns, followed turn by turn.
struct TEconomy_Figures {
  int32_t Counted = 0, Produced = 0;                    // minerals, organics, radioactives this turn
  int32_t Research_Counted = 0, Research_Produced = 0;  // research points this turn
  int32_t Limit_Turns = 0;      // watched turns that ended with a resource at its storage limit
  int32_t Watched_Turns = 0;    // watched turns it held a colony
  std::array<int32_t, 4> Limit_Turns_Of{};  // all turns, by resource [1..3]
  int32_t Most_Colonies_Early = 0;  // most colonies held by the second-colony turn
  bool Settles_Near_Home = false;   // a free planet it can settle lay within three jumps of home at the start
  int32_t Held_Systems = 0, Spaceport_Systems = 0;  // systems with its colonies; of those, with a spaceport
  std::map<uint8_t, int32_t> Held_Since;            // system -> first turn of its unbroken hold
  std::set<int32_t> Told;                           // holds already found without a spaceport
};

class TEconomy_Watch {
public:
  // Where each empire could settle at the start of the game.
  void Start() {
    Figures.assign(static_cast<size_t>(Empire_Count) + 1, TEconomy_Figures{});
    TWordList Planets;
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      const TEmpire& Empire = *Empires()[P];
      for (int32_t S = 1; S <= System_List().Count(); ++S) {
        if (System_List().Get_Jump_Count(Empire.Home_System, static_cast<uint8_t>(S)) - 2 > Near_Home_Jumps) continue;
        System_List().Get_System(S)->Get_Planets(Planets, true);
        for (int32_t I = 1; I <= Planets.Count(); ++I) {
          const TSpace_Object* Planet = Space_Object_List().Get_Object(Planets.Get(I));
          if (Planet && !Planet->Is_Colonized() &&
              Empire.Can_Colonize(static_cast<uint8_t>(Planet->Get_Surface()),
                                  static_cast<uint8_t>(Planet->Get_Atmosphere())))
            Figures[P].Settles_Near_Home = true;
        }
      }
    }
  }

  // After a host turn: the figures of the turn, and the faults of the
  // economy checks while the turn is within the watched ones.
  void After_Turn(int32_t Turn) {
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      const TEmpire& Empire = *Empires()[P];
      TEconomy_Figures& F = Figures[P];
      TColony_Statistics Sum;
      Get_Empire_Statistics(System_List(), P, false, Sum);
      F.Counted = Sum.Production[1] + Sum.Production[2] + Sum.Production[3];
      F.Research_Counted = Sum.Production[4];
      F.Produced = F.Research_Produced = F.Held_Systems = F.Spaceport_Systems = 0;
      std::map<uint8_t, int32_t> Held;
      for (int32_t S = 1; S <= System_List().Count(); ++S) {
        TColony_Statistics R;
        Get_Colony_Statistics(*System_List().Get_System(S), P, false, R);
        if (R.Colony_Count == 0) continue;
        const uint8_t System = static_cast<uint8_t>(S);
        F.Produced += R.Production[1] + R.Production[2] + R.Production[3];
        F.Research_Produced += R.Production[4];
        ++F.Held_Systems;
        const bool Spaceport =
            R.Facility_Ability_Counts[Spaceport_Ability] + R.Queued_Ability_Counts[Spaceport_Ability] > 0;
        if (Spaceport) ++F.Spaceport_Systems;
        const auto Was = F.Held_Since.find(System);
        Held[System] = Was != F.Held_Since.end() ? Was->second : Turn;
        // Told once for each hold that reaches the mark without one.
        if (Turn <= Economy_Turns && !Spaceport && Empire.Race_Traits->Needs_Spaceports() &&
            Turn - Held[System] >= Spaceport_After_Turns && F.Told.insert(System * 1000 + Held[System]).second)
          Faults.push_back("turn " + std::to_string(Turn) + ": empire " + std::to_string(P) +
                           " has no spaceport in system " + std::to_string(S) + ", held since turn " +
                           std::to_string(Held[System]) + Colonies_Of(*System_List().Get_System(S), P));
      }
      F.Held_Since = Held;
      if (Held.empty()) continue;
      if (Turn <= Second_Colony_By)
        F.Most_Colonies_Early = std::max<int32_t>(F.Most_Colonies_Early, Sum.Colony_Count);
      bool At_Limit = false;
      for (size_t K = 1; K <= 3; ++K)
        if (Empire.Stored_Amounts[K] >= Sum.Storage[K]) {
          At_Limit = true;
          ++F.Limit_Turns_Of[K];
        }
      if (Turn <= Economy_Turns) {
        ++F.Watched_Turns;
        if (At_Limit) ++F.Limit_Turns;
      }
    }
  }

  // The colonies of a system, what each could build, for a fault's text.
  static std::string Colonies_Of(TSystem& System, uint8_t Player) {
    std::string Text;
    TWordList Ids;
    System.Get_Empire_Colonies(Player, Ids);
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      TSpace_Object* Planet = Space_Object_List().Get_Object(Ids.Get(I));
      const TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
      if (!Colony) continue;
      const TConstruction_Queue* Queue = Planet->Get_Construction_Queue();
      Text += "; " + Planet->Get_Name() + " (" + Colony->Colony_Type + "): free slots " +
              std::to_string(Colony->Get_Free_Facility_Slots()) + ", queued " +
              std::to_string(Queue ? Queue->Get_Count() : -1) + ", population " +
              std::to_string(Colony->Population ? Colony->Population->Get_Total() : 0);
    }
    return Text;
  }

  double Limit_Percent() const {
    int32_t Limit = 0, Watched = 0;
    for (const TEconomy_Figures& F : Figures) {
      Limit += F.Limit_Turns;
      Watched += F.Watched_Turns;
    }
    return Watched == 0 ? 0.0 : 100.0 * Limit / Watched;
  }

  std::vector<TEconomy_Figures> Figures;  // [player]
  std::vector<std::string> Faults;

private:
  static constexpr int32_t Spaceport_Ability = 17;
};

std::string Economy_Line(uint8_t Player, const TEconomy_Figures& F) {
  std::ostringstream Line;
  Line << "  empire " << int32_t{Player} << ": resources " << F.Counted << " of " << F.Produced << ", research "
       << F.Research_Counted << " of " << F.Research_Produced << ", turns at a storage limit " << F.Limit_Turns
       << " of " << F.Watched_Turns << " (in all turns: minerals " << F.Limit_Turns_Of[1] << ", organics "
       << F.Limit_Turns_Of[2] << ", radioactives " << F.Limit_Turns_Of[3] << "), systems with a spaceport "
       << F.Spaceport_Systems << " of " << F.Held_Systems;
  return Line.str();
}

class Computer_Game : public ::testing::TestWithParam<TGame_Seed> {
protected:
  void SetUp() override {
    Folder = std::make_unique<TGame_Folder>();
    Saved_Program_Folder = Program_Folder;
    Saved_Store = Get_Settings_Store_Folder();
    Saved_Random = Random_State;
    Saved_Path_Settings = std::move(Path_Settings);
    Saved_Game_Settings = std::move(Game_Settings);
    Program_Folder = Folder->Root.string() + "/";
    Set_Settings_Store_Folder((Folder->Root / "store").string());
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    // The Game Master's password is checked every turn, here and in the
    // other program: a hash made with the least work keeps the game quick.
    Use_Minimum_Password_Hash_Limits();
    // What the program loads before it reads its command line.
    Loaded = Path_Settings->Load_Path_File() && Load_Game_Settings();
    for (int32_t Group = 1; Loaded && Group <= Data_File_Group_Count; ++Group) Loaded = Load_Data_File_Group(Group);
  }
  void TearDown() override {
    Free_All_Data_Files();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Empires();
    Reset_All_Globals();
    Reset_Game_Options();
    Vehicle_Designs.Reset();
    TMinisters::Free_Working_Lists();
    Reset_Interface_Hooks();
    Use_Interactive_Password_Hash_Limits();
    No_Dialogs = false;
    Set_Settings_Store_Folder(Saved_Store);
    Game_Settings = std::move(Saved_Game_Settings);
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
    Random_State = Saved_Random;
    Folder.reset();
  }

  // The new game, saved as the host's game file.
  void New_Game() {
    Start_Fresh_World(GetParam().Seed);
    TGame_Options& Options = Game_Options();
    Options.Quadrant_Size = 1;
    Options.Turn_Based_Movement = false;
    Options.Simultaneous_Movement = true;
    Options.Play_Style = 2;
    Options.Game_File_Name = Game_Name;
    Options.Set_Master_Password(Master_Password);
    Empire_Count = 0;
    Add_Computer_Players(Computer_Empires, 2, false);
    ASSERT_EQ(Empire_Count, Computer_Empires);
    Create_Galaxy();
    Place_Players();
    Game_Date = 24000;
    Turn_Counter = 0;
    Current_Player = 0;
    Options.Compute_Data_Checksums();
    std::string Name;
    ASSERT_TRUE(Save_Distribution_Game(Name, true));
    ASSERT_TRUE(fs::exists(Game_File()));
  }

  fs::path Save_Folder() const { return Folder->Root / "savegame"; }
  fs::path Game_File() const { return Save_Folder() / (std::string(Game_Name) + ".gam"); }

  // One host turn of the saved game in this process, as orq runs it.
  bool Host_Turn_Here() {
    int32_t Exit_Code = -1;
    const bool Goes_On = Run_Command_Line({std::string(Game_Name) + ".gam", Master_Password}, Exit_Code);
    EXPECT_FALSE(Goes_On);
    EXPECT_EQ(Exit_Code, Exit_Done);
    return !Goes_On && Exit_Code == Exit_Done;
  }

  static TEmpire_Figures Figures_Of(uint8_t Player, const std::vector<int32_t>& Combats) {
    TEmpire_Figures F;
    const TEmpire& Empire = *Empires()[Player];
    for (TSpace_Object* X : Space_Object_List().Objects()) {
      if (X->Get_Owner() != Player) continue;
      if (X->Is_Colonized()) ++F.Colonies;
      if (X->Get_Object_Type() == Object_Type_Ship) ++F.Ships;
    }
    for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
      const TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
      if (Design == nullptr || Design->Get_Owner() != Player) continue;
      ++F.Designs;
      // Built at some time, whether or not the vehicles still stand.
      if (Design->Get_Statistics().Built > 0) ++F.Built_Designs;
    }
    F.Levels = Empire.Research->Get_Total_Levels();
    F.Combats = Combats[Player];
    for (uint8_t Other = 1; Other <= Empire_Count; ++Other) {
      if (Other == Player) continue;
      const uint8_t Treaty = Empire.Politics->Get_Treaty(Other);
      if (Treaty == 1) ++F.Wars;
      if (Treaty >= 5) ++F.Treaties;
    }
    return F;
  }

  // Each empire's stores and the entries its log holds after a turn, one
  // line each.
  static void Log_Turn(std::ostringstream& Log, int32_t Turn) {
    Log << "turn " << Turn << " date " << Game_Date << "\n";
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      const TEmpire* Empire = Empires()[P];
      if (Empire == nullptr) continue;
      // Where the empire stands, so that a change of the rules shows even
      // in a quiet turn.
      Log << " empire " << int32_t{P} << " stores";
      for (int32_t I = 1; I <= Stored_Amount_Count; ++I) Log << " " << Empire->Stored_Amounts[static_cast<size_t>(I)];
      Log << "\n";
      for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I) {
        const TLog_Entry& Entry = *Empire->Log->Get_Entry(I);
        Log << "  " << int32_t{P} << " " << Entry.Date << " " << int32_t{Entry.Category} << " " << Entry.Title
            << " | " << Entry.Text << "\n";
      }
    }
  }

  std::unique_ptr<TGame_Folder> Folder;
  bool Loaded = false;

private:
  std::string Saved_Program_Folder;
  std::string Saved_Store;
  uint32_t Saved_Random = 0;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
  std::unique_ptr<TGame_Settings> Saved_Game_Settings;
};

TEST_P(Computer_Game, EightComputerEmpiresPlay150HostTurnsFromTheCommandLine) {
  ASSERT_TRUE(Loaded);
  ASSERT_TRUE(Headless_Interface_Log().Messages.empty() && Headless_Interface_Log().Error_Lists.empty());
  New_Game();
  TEconomy_Watch Economy;
  Economy.Start();
  const auto Started = std::chrono::steady_clock::now();

  std::vector<int32_t> Combats(Max_Empires + 1);
  std::ostringstream Event_Log;
  std::map<int32_t, std::vector<TEmpire_Figures>> Figures;  // by turn, [player - 1]
  TEmpire_Figures First_Sum, Last_Sum;
  bool Any_War = false, Any_Treaty = false;
  double Child_Seconds = 0;

  for (int32_t Turn = 1; Turn <= Turns; ++Turn) {
    SCOPED_TRACE("turn " + std::to_string(Turn));
    const bool Checked = Turn % Check_Every == 0;
    const fs::path Before = Folder->Root / "before";
    if (Checked && !Folder->Program.empty()) Copy_Folder(Save_Folder(), Before);

    if (!Host_Turn_Here()) return;
    Economy.After_Turn(Turn);
    if (Turn == Economy_Turns) {
      std::cout << "Turn " << Turn << " storage limit: " << Economy.Limit_Percent() << "% of empire-turns\n";
      for (uint8_t P = 1; P <= Empire_Count; ++P)
        std::cout << Economy_Line(P, Economy.Figures[P]) << "\n";
    }

    for (uint8_t P = 1; P <= Empire_Count; ++P)
      if (const TEmpire* Empire = Empires()[P])
        for (int32_t I = 1; I <= Empire->Log->Get_Count(); ++I)
          if (Empire->Log->Get_Entry(I)->Is_Combat_Entry()) ++Combats[P];
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      const TEmpire_Figures F = Figures_Of(P, Combats);
      Any_War = Any_War || F.Wars > 0;
      Any_Treaty = Any_Treaty || F.Treaties > 0;
    }
    if (Turn <= Logged_Turns) Log_Turn(Event_Log, Turn);
    if (Turn == 1 || Checked) {
      std::vector<TEmpire_Figures>& Now = Figures[Turn];
      for (uint8_t P = 1; P <= Empire_Count; ++P) Now.push_back(Figures_Of(P, Combats));
    }
    if (!Checked) continue;

    // No message box and no error list since the last check.
    for (const TRecorded_Message& Message : Headless_Interface_Log().Messages)
      ADD_FAILURE() << "message shown: " << Message.Title << ": " << Message.Text;
    for (const TRecorded_Error_List& List : Headless_Interface_Log().Error_Lists)
      ADD_FAILURE() << "error list shown: " << List.Title;
    Headless_Interface_Log().Clear();

    TEmpire_Figures Sum;
    for (const TEmpire_Figures& F : Figures[Turn]) {
      Sum.Colonies += F.Colonies;
      Sum.Ships += F.Ships;
      Sum.Levels += F.Levels;
    }
    if (Turn > Check_Every) {
      EXPECT_GT(Sum.Levels, Last_Sum.Levels) << "research levels since the last check";
      if (Turn <= Colonies_Grow_Until) {
        EXPECT_GT(Sum.Colonies, Last_Sum.Colonies) << "colonies since the last check";
      }
    }
    if (Turn == Check_Every) First_Sum = Sum;
    if (Turn == Turns) {
      EXPECT_GT(Sum.Colonies, First_Sum.Colonies) << "colonies from the first check to the last";
      EXPECT_GT(Sum.Ships, First_Sum.Ships) << "ships from the first check to the last";
    }
    Last_Sum = Sum;
    std::cout << "Turn " << Turn << " sums: colonies " << Sum.Colonies << ", ships " << Sum.Ships << ", levels "
              << Sum.Levels << "\n";

    // The same turn from the same file in a process of its own.
    if (!Folder->Program.empty()) {
      const fs::path Here = Folder->Root / "here";
      Copy_Folder(Save_Folder(), Here);
      Copy_Folder(Before, Save_Folder());
      const auto Child_Started = std::chrono::steady_clock::now();
      const TProcess_Result Child =
          Run_Program(Folder->Program, {std::string(Game_Name) + ".gam", Master_Password, "-nd"}, Folder->Root);
      Child_Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - Child_Started).count();
      EXPECT_EQ(Child.Exit_Code, 0);
      EXPECT_EQ(Child.Error_Output, "");
      const std::string Theirs = Read_Whole(Game_File());
      const std::string Ours = Read_Whole(Here / Game_File().filename());
      EXPECT_FALSE(Ours.empty());
      EXPECT_TRUE(Theirs == Ours) << "the saves differ (" << Theirs.size() << " and " << Ours.size() << " bytes)";
      // The game goes on from this process's turn.
      Copy_Folder(Here, Save_Folder());
      if (Theirs != Ours) return;
    }
  }
  const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();

  std::cout << "Whole game: " << Seconds << " s (" << Child_Seconds << " s in the separate processes)\n";
  for (const int32_t Turn : {1, 50, 100, 150}) {
    std::cout << "Turn " << Turn << ":\n";
    for (size_t I = 0; I < Figures[Turn].size(); ++I)
      std::cout << Figures_Line(static_cast<uint8_t>(I + 1), Figures[Turn][I]) << "\n";
  }
  std::cout << "Turn " << Turns << ":\n";
  for (uint8_t P = 1; P <= Empire_Count; ++P) std::cout << Economy_Line(P, Economy.Figures[P]) << "\n";

  // What the empires made of their holdings in the watched turns.
  for (const std::string& Fault : Economy.Faults) ADD_FAILURE() << Fault;
  EXPECT_LE(Economy.Limit_Percent(), Most_Limit_Percent) << "empire-turns at a storage limit, in percent";
  for (uint8_t P = 1; P <= Empire_Count; ++P)
    if (Economy.Figures[P].Settles_Near_Home) {
      EXPECT_GE(Economy.Figures[P].Most_Colonies_Early, 2) << "empire " << int32_t{P} << " by turn " << Second_Colony_By;
    }

  if (Check_Own_Designs || Check_Final_Growth) {
    for (uint8_t P = 1; P <= Empire_Count; ++P) {
      if (Empires()[P]->Eliminated) continue;
      SCOPED_TRACE("empire " + std::to_string(P));
      const TEmpire_Figures& First = Figures[1][static_cast<size_t>(P - 1)];
      const TEmpire_Figures& Last = Figures[Turns][static_cast<size_t>(P - 1)];
      if (Check_Final_Growth) {
        EXPECT_GT(Last.Colonies, First.Colonies);
      }
      if (Check_Own_Designs) {
        EXPECT_GT(Last.Built_Designs, 0);
      }
    }
  }
  if (Check_Wars_And_Treaties) {
    int32_t All_Combats = 0;
    for (const int32_t N : Combats) All_Combats += N;
    EXPECT_GT(All_Combats, 0);
    EXPECT_TRUE(Any_War);
    EXPECT_TRUE(Any_Treaty);
  }

  const fs::path Expected_File = Source_Folder / "tests" / "fixtures" / "computer_game" / GetParam().Expected_Log;
  const char* Update = std::getenv("ORQ_UPDATE_EXPECTED");
  if (Update != nullptr && std::string(Update) == "1") {
    fs::create_directories(Expected_File.parent_path());
    std::ofstream(Expected_File, std::ios::binary) << Event_Log.str();
  }
  EXPECT_EQ(Event_Log.str(), Read_Whole(Expected_File));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Computer_Game, ::testing::ValuesIn(Game_Seeds),
                         [](const ::testing::TestParamInfo<TGame_Seed>& Info) {
                           return "Seed" + std::to_string(Info.param.Seed);
                         });

}  // namespace
