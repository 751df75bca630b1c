#include "ai/AIComputerPlayers.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ai/AIEmpireScripts.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/RacialTraits.h"
#include "foundation/Stratagems.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t Max_Design_Name_Entries = 1000;
// Draws of an empire's name before a made-up one is taken: a names file
// holding only names in use must not hang the turn or the game's set-up.
constexpr int32_t Max_Empire_Name_Draws = 1001;

bool Has_Txt_Extension(const std::string& Name) {
  const std::string Lower = Lower_Case(Name);
  return Lower.size() >= 4 && Lower.compare(Lower.size() - 4, 4, ".txt") == 0;
}

std::string Design_Names_Folder() { return Path_Settings ? Path_Settings->Get_Design_Names_Folder() : std::string(); }

// A definition's design-name file counts only as a plain name of a file in
// the design-names folder: it comes from a file anyone may edit.
bool Design_Name_File_Exists(const std::string& Name) {
  if (!Path_Settings || !Is_Plain_Name(Name)) return false;
  std::string Path = Path_Settings->Get_Design_Names_Folder() + Name;
  return Path_Settings->Resolve_File(Path);
}

void Switch_Off_Clear_Orders(TEmpire& Empire) {
  Empire.Options->Clear_Orders_On_Enemy = false;
  Empire.Options->Clear_Orders_On_Other_Empire = false;
}

// The characteristics of the chosen set, in order, while the points spent on
// them are below Points; one that overspends goes back to 100.
void Apply_Characteristics(TEmpire& Empire, const TAI_Empire_Settings& Definition, int32_t Points) {
  const TWordList* Types = Definition.Get_Characteristic_Types();
  const TWordList* Amounts = Definition.Get_Characteristic_Amounts();
  if (Types == nullptr || Amounts == nullptr) return;
  TEmpire_Race_Traits& Traits = *Empire.Race_Traits;
  for (int32_t I = 1; I <= Types->Count(); ++I) {
    if (Traits.Get_Points_Spent() >= Points) break;
    // A type whose amount a bad key dropped is passed over.
    if (I > Amounts->Count()) break;
    const int32_t Type = Types->Get(I);
    Traits.Set_Characteristic(Type, Amounts->Get(I));
    if (Traits.Get_Points_Spent() > Points) Traits.Set_Characteristic(Type, 100);
  }
}

void Apply_Advanced_Traits(TEmpire& Empire, const TAI_Empire_Settings& Definition, int32_t Points) {
  const TWordList* Traits = Definition.Get_Advanced_Traits();
  if (Traits == nullptr) return;
  int64_t Left = int64_t{Points} - Empire.Race_Traits->Get_Points_Spent();
  for (int32_t I = 1; I <= Traits->Count() && Left > 0; ++I) {
    const TRacial_Trait* Trait = Racial_Traits.Find(Traits->Get(I));
    if (Trait == nullptr || Left < Trait->Cost) continue;
    Empire.Race_Traits->Add_Trait(Traits->Get(I));
    Left -= Trait->Cost;
  }
}

// Another empire of the game already bears the name. The empires a call of
// Add_Computer_Players has made so far count before the empire count grows.
bool Empire_Name_Taken(const std::string& Name, uint8_t Self) {
  const int32_t Last = std::max<int32_t>(Empire_Count, Self - 1);
  for (int32_t P = 1; P <= Last; ++P) {
    const TEmpire* Other = Empires()[P];
    if (P != Self && Other != nullptr && Other->Get_Empire_Name() == Name) return true;
  }
  return false;
}

// First_Choice when free, else a name drawn from the empire names file while
// the draw is taken; a file that is missing or holds only names in use ends
// in First_Choice (or "Rebels") followed by the player number.
std::string Free_Empire_Name(const std::string& First_Choice, uint8_t Player) {
  std::string Name = First_Choice;
  for (int32_t Draws = 0; Name.empty() || Empire_Name_Taken(Name, Player); ++Draws) {
    if (Draws > 0 && Name.empty()) break;  // nothing left to draw from
    if (Draws == Max_Empire_Name_Draws) {
      Name.clear();
      break;
    }
    Name = Pick_Random_Empire_Name();
  }
  if (!Name.empty() && !Empire_Name_Taken(Name, Player)) return Name;
  return (First_Choice.empty() ? std::string("Rebels") : First_Choice) + " " + std::to_string(Player);
}

// An empire without names of its own (a rebel, or a second empire of a race
// whose names another empire bears) takes them from the random name files.
void Name_From_Random_Lists(TEmpire& Empire, const std::string& First_Choice) {
  const std::string Name = Free_Empire_Name(First_Choice, Empire.Player);
  const std::string Type = Pick_Random_Empire_Type();
  const std::string Emperor = Pick_Random_Emperor_Name();
  const std::string Title = Pick_Random_Emperor_Title();
  Empire.Set_Empire_Name(Name, Type);
  Empire.Set_Emperor_Name(Emperor, Title);
}

}  // namespace

std::vector<std::string> List_Design_Name_Files(const std::string& Folder) {
  std::vector<std::string> Names;
  std::error_code Ec;
  fs::directory_iterator It(Disk_Path(Folder), Ec);
  if (Ec) return Names;
  size_t Looked_At = 0;
  for (const fs::directory_entry& Entry : It) {
    if (++Looked_At > Max_Design_Name_Entries) break;
    const std::string Name = Entry.path().filename().string();
    if (Has_Txt_Extension(Name)) Names.push_back(Lower_Case(Name));
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

void Add_Computer_Players(int32_t Count, uint8_t Difficulty, bool Neutral) {
  if (Empire_Count + Count > Max_Empires) Count = Max_Empires - Empire_Count;
  if (Count <= 0) return;
  for (int32_t P = Empire_Count + 1; P <= Empire_Count + Count; ++P)
    Create_Computer_Player(static_cast<uint8_t>(P), Difficulty, false, Neutral, std::string());
  Empire_Count = static_cast<uint8_t>(Empire_Count + Count);
}

void Create_Computer_Player(uint8_t Player, uint8_t Difficulty, bool Keep_Empire, bool Neutral,
                            const std::string& Race_Folder) {
  if (!Is_Empire_Number(Player)) return;
  if (!Keep_Empire || Empires()[Player] == nullptr) Empires().Create(Player);
  TEmpire& Empire = *Empires()[Player];

  Empire.Player = Player;
  Empire.Set_Computer_Controlled(true);
  Empire.Set_AI_Difficulty(Difficulty);
  Empire.Set_Email_And_Password_Hash(std::string(), Game_Options().Get_Master_Password());
  Empire.Set_Neutral(Neutral);

  if (!Race_Folder.empty()) {
    Empire.Set_Race(Race_Folder);
    Empire.Ministers->Set_Style(std::string());
  } else if (!Keep_Empire) {
    Empire.Set_Race(Empire.Pick_Random_Race(true, Neutral));
    Empire.Ministers->Set_Style(std::string());
  }

  Load_AI_Empire_Settings(Empire.Ministers->Get_General_File());
  Empire.Stratagems->Clear();
  Empire.Stratagems->Load_Strategies_File(Empire.Ministers->Get_Strategies_File());
  // A file that could not be found at all leaves nothing loaded: an empty
  // definition stands in.
  const TAI_Empire_Settings Nothing_Loaded;
  const TAI_Empire_Settings& Definition = AI_Empire_Settings() ? *AI_Empire_Settings() : Nothing_Loaded;

  Switch_Off_Clear_Orders(Empire);

  Empire.Set_Atmosphere(Definition.Atmosphere);
  Empire.Set_Planet_Surface(Definition.Planet_Type);
  while (!Is_Valid_Home_Planet_Type(Empire.Atmosphere, Empire.Surface)) {
    const auto Atmosphere = static_cast<uint8_t>(Random_Range(1, Atmosphere_Kind_Count));
    const auto Surface = static_cast<uint8_t>(Random_Range(1, Surface_Kind_Count));
    Empire.Set_Atmosphere(Atmosphere);
    Empire.Set_Planet_Surface(Surface);
  }

  if (!Keep_Empire) {
    // More computer empires than races: a race drawn again must not bring a
    // second empire of the same name and leader. Only such an empire draws,
    // so games without one keep their random sequence.
    if (!Definition.Empire_Name.empty() && Empire_Name_Taken(Definition.Empire_Name, Player)) {
      Name_From_Random_Lists(Empire, Definition.Empire_Name);
    } else {
      Empire.Set_Empire_Name(Definition.Empire_Name, Definition.Empire_Type);
      Empire.Set_Emperor_Name(Definition.Emperor_Name, Definition.Emperor_Title);
    }
    Empire.Set_Descriptions(Definition.Biological_Description, Definition.Society_Description,
                            Definition.History_Description, Definition.Demeanor, Definition.Happiness_Type);
    if (Definition.Culture_Number != 0) Empire.Race_Traits->Set_Culture(Definition.Culture_Number);
    const int32_t Points = Game_Options().Get_Racial_Points();
    Apply_Characteristics(Empire, Definition, Points);
    Apply_Advanced_Traits(Empire, Definition, Points);
    Apply_Start_Tech(Player);
  }

  Empire.Ministers->Switch_All_On();

  if (!Keep_Empire) {
    std::string File = Definition.Design_Name_File;
    if (!Design_Name_File_Exists(File)) Choose_Design_Name_File(Player, File);
    Empire.Set_Design_Name_File(File);
  }
}

void Choose_Design_Name_File(uint8_t Player, std::string& Name) {
  std::vector<std::string> Files = List_Design_Name_Files(Design_Names_Folder());
  for (int32_t P = 1; P < Player; ++P) {
    const TEmpire* Earlier = Empires()[P];
    if (Earlier == nullptr) continue;
    const std::string Used = Lower_Case(Earlier->Design_Name_File);
    Files.erase(std::remove(Files.begin(), Files.end(), Used), Files.end());
  }
  Name = Files.empty() ? std::string() : Files[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Files.size())) - 1)];
}

void Apply_Start_Tech(uint8_t Player) {
  if (TEmpire* Empire = Empires()[Player]) Empire->Research->Apply_Start_Levels();
}

uint8_t Create_Rebel_Empire(uint16_t Planet_Id) {
  uint8_t Difficulty = 0;
  for (int32_t P = 1; P <= Empire_Count; ++P)
    if (const TEmpire* Empire = Empires()[P]; Empire != nullptr && Empire->Computer_Controlled)
      Difficulty = std::max(Difficulty, Empire->AI_Difficulty);
  if (Difficulty == 0) Difficulty = 2;

  if (Empire_Count >= Max_Empires) return 0;
  TSpace_Object* Planet = Space_Object_List().Get_Object(Planet_Id);
  TPlanet_Owner* Colony = Planet != nullptr ? Planet->Get_Planet_Owner() : nullptr;
  const TEmpire* Former = Colony != nullptr ? Empires()[Colony->Owner] : nullptr;
  if (Former == nullptr) return 0;

  Empire_Count = static_cast<uint8_t>(Empire_Count + 1);
  const uint8_t N = Empire_Count;
  auto Created = std::make_unique<TEmpire>();
  Created->Assign(*Former);
  TEmpire& Rebel = Empires().Set(N, std::move(Created));
  Rebel.Player = N;

  TSystem* System = System_List().Get_System(Planet->System);
  Name_From_Random_Lists(Rebel, System != nullptr ? System->Name : std::string());

  Rebel.Set_Computer_Controlled(true);
  Rebel.Set_AI_Difficulty(Difficulty);
  Rebel.Set_Email_And_Password_Hash(std::string(), Game_Options().Get_Master_Password());
  Rebel.Set_Neutral(false);
  Switch_Off_Clear_Orders(Rebel);

  Rebel.Set_Home_System(Planet->System);
  Rebel.Set_Start_Sector(Planet->Sector);
  Rebel.Set_Atmosphere(static_cast<uint8_t>(Planet->Get_Atmosphere()));
  Rebel.Set_Planet_Surface(static_cast<uint8_t>(Planet->Get_Surface()));

  Rebel.Ministers->Switch_All_On();

  System_List().Reveal_Systems(Game_Options().All_Systems_Seen ? 0 : Planet->System, N);

  const int32_t Population = Colony->Population->Get_Total();
  Colony->Population->Clear();
  Colony->Set_Up_Colony(N, Population, Built_In_Colony_Type_Name(1), true);
  if (System != nullptr) System->Update();

  for (int32_t I = 1; I <= Stored_Amount_Count; ++I)
    Rebel.Stored_Amounts[static_cast<size_t>(I)] = Clamp_To_Int32(int64_t{4} * Rebel.Get_Statistic(I));

  Rebel.Set_Neutral_Picture_Set(Rebel.Pick_Random_Race(false, true));
  // Sizes the picture sheets for the new count, loads every empire's
  // pictures and gives each its colour.
  Load_Empire_Bitmaps();

  Rebel.Politics->Reset();
  if (System != nullptr) System->Check_First_Contact();
  Rebel.Log->Clear();
  return N;
}
