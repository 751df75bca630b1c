// The empire's pictures (main picture, portraits, hull and group pictures,
// combat pictures) with their fallbacks to a random race and to the generic
// pictures, the choice of a random race folder, and the random-name pickers.
#include <algorithm>
#include <array>

#include "empires/EmpirePictures.h"

#include "ai/AIScripts.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/GameSettings.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "platform/Files.h"

namespace {

// Try_Load and the two mini-picture loaders test this flag, while the choice of a picture set does
// not, so a run without drawing still draws the same random numbers for its sets.
bool Pictures_Drawn = true;

// Directory entries a race folder listing looks at.
constexpr size_t Max_Race_Folder_Entries = 5000;
// Also sizes the tally in Pick_Random_Race, which has one slot more so that group 0 (no valid
// group) can be counted too.
constexpr int32_t Max_Personality_Groups = 10;

// Names read from files must stay inside their folder; a bad one counts as a
// missing picture so the usual fallbacks apply.
bool Present(const std::string& Set, std::string Path) {
  // Path is taken by value because Resolve_File may rewrite its argument; the caller's string
  // stays as built, and the caller runs it through Resolved before loading. Without path settings
  // nothing counts as present.
  return Is_Plain_Name(Set) && Path_Settings && Path_Settings->Resolve_File(Path);
}

// Folder + Set + "\" + Set + Suffix.
std::string Set_File(const std::string& Folder, const std::string& Set, const std::string& Suffix) {
  // Folder must already end in its separator. With Set "Abc" and Suffix "_Main.bmp" the result is
  // Folder followed by Abc\Abc_Main.bmp; an empty Suffix gives the common prefix that
  // Get_Race_Picture_Prefix returns.
  return Folder + Set + "\\" + Set + Suffix;
}

std::string Generic_Folder() { return Path_Settings ? Path_Settings->Get_Race_Generic_Pictures_Folder() : ""; }
std::string Neutral_Folder() { return Path_Settings ? Path_Settings->Get_Race_Neutral_Pictures_Folder() : ""; }

std::string Resolved(std::string Path) {
  // The result is ignored on purpose of use: a file that is not found keeps whatever path is left
  // here, and the loader that opens it reports the failure.
  if (Path_Settings) Path_Settings->Resolve_File(Path);
  return Path;
}

// Loads a picture into the sheet; a missing or unreadable file leaves the
// cell as it was.
bool Try_Load(TEmpire_Sheet Sheet, uint8_t Player, int32_t Cell, const std::string& Path) {
  // Gives the same answer as a failed load; the callers ignore the result, so the cell simply
  // keeps its content.
  if (!Pictures_Drawn) return false;
  try {
    Load_Empire_Picture(Sheet, Player, Cell, Resolved(Path));
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// Unlike Try_Load this does not test Pictures_Drawn; its caller, Load_Hull_Mini_Pictures, has
// returned before this point when drawing is off.
bool Try_Cache(int32_t Index, int32_t Group, const std::string& Path) {
  try {
    Cache_Picture_File(Index, Group, Resolved(Path));
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// The personality group 1..10 a race's computer-player settings name, else 0.
int32_t Personality_Group_Of(const std::string& Folder, const std::string& Set) {
  const std::string File = Set_File(Folder, Set, "_AI_Settings.txt");
  if (!Present(Set, File)) return 0;
  // The settings are read and the ones loaded before put back.
  const std::string Before = Loaded_AI_Settings_File();
  int32_t Group = 0;
  // A script with an error line still gives what it read.
  Load_AI_Settings(Resolved(File));
  // Without loaded settings Group stays 0, which means no group.
  if (const TAI_Settings* Settings = AI_Settings()) Group = Settings->Personality_Group;
  // The loaded settings are shared by the whole program, so whatever was active must be active
  // again on return. An empty name means nothing was loaded before, and then they are cleared
  // rather than reloaded.
  if (Before.empty())
    Clear_AI_Settings();
  else
    Load_AI_Settings(Before);
  // Pick_Random_Race uses the result as an array index, so a number outside 1..10 from a script
  // must become 0 here.
  return Group >= 1 && Group <= Max_Personality_Groups ? Group : 0;
}

// The list must not be empty, since the random number is used directly as an index. The callers
// test for that first.
const std::string& Random_Entry(const std::vector<std::string>& List) {
  return List[static_cast<size_t>(Random(static_cast<int32_t>(List.size())))];
}

bool Owns_Design_On_Size(uint8_t Player, uint16_t Size) {
  // Designs are numbered from 1, and a number may have no design behind it, hence the null test.
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
    if (Design && Design->Get_Owner() == Player && Design->Get_Vehicle_Size_Number() == Size) return true;
  }
  return false;
}

// Getter chooses which path setting names the file, so the four name pickers below share this one
// body.
std::string Pick_Random_Line(std::string (TPath_Settings::*Getter)() const, const char* File_Name,
                             const std::string& What) {
  const std::string File = Rule_Data_File_Path(Getter, File_Name);
  std::vector<std::string> Lines;
  // The message does not end the function: an unreadable file goes on to the empty test below and
  // yields an empty string. A readable file without lines yields the same, but silently.
  if (!Read_Text_Lines(File, Lines)) Show_Ok_Message("Load Error", "Unable to open " + What + " file \"" + Shown_Path(File) + "\".");
  if (Lines.empty()) return std::string();
  return Random_Entry(Lines);
}

}  // namespace

void Set_Empire_Pictures_Drawn(bool Drawn) { Pictures_Drawn = Drawn; }
bool Empire_Pictures_Drawn() { return Pictures_Drawn; }

// --- files ------------------------------------------------------------------------------------

std::string TEmpire::Get_Race_Folder() const {
  if (!Path_Settings) return std::string();
  return Neutral ? Path_Settings->Get_Race_Neutral_Pictures_Folder() : Path_Settings->Get_Race_Pictures_Folder();
}

std::string TEmpire::Get_Race_Picture_Prefix() const {
  // An empty prefix tells callers that the empire has no usable set of its own. It keeps an
  // unsuitable name from being joined into a path.
  if (!Is_Plain_Name(Race_Picture_Set)) return std::string();
  return Set_File(Get_Race_Folder(), Race_Picture_Set, "");
}

std::string TEmpire::Get_Race_Portrait_File() const {
  const std::string Prefix = Get_Race_Picture_Prefix();
  return Prefix.empty() ? std::string() : Prefix + "_Race_Portrait.bmp";
}

std::string TEmpire::Get_Shields_Picture_File() const {
  // With an unsuitable set name the prefix is empty and this is only "_Shields.bmp"; Present then
  // refuses it by the same name test, so the generic picture is used.
  const std::string File = Get_Race_Picture_Prefix() + "_Shields.bmp";
  if (Present(Race_Picture_Set, File)) return Resolved(File);
  return Resolved(Generic_Folder() + "Generic_Shields.bmp");
}

std::string TEmpire::Get_Big_Explosion_Picture_File() const {
  const std::string File = Get_Race_Picture_Prefix() + "_BigExplosion.bmp";
  if (Present(Race_Picture_Set, File)) return Resolved(File);
  return Resolved(Generic_Folder() + "Generic_BigExplosion.bmp");
}

// --- pictures ------------------------------------------------------------------------------------

void TEmpire::Load_Pictures(bool Skip_Small_Pictures) {
  const std::string Folder = Get_Race_Folder();
  std::string Set = Race_Name;
  // This pick lists the same folder as Folder above, so the name it returns can be joined to it.
  // It may be empty when there are no race folders.
  if (!Present(Set, Set_File(Folder, Set, "_Main.bmp"))) Set = Pick_Random_Race(false, false);
  // Stored before any second pick below, because Pick_Random_Race strikes out the sets that
  // empires hold, including this one's when it is in the empire table.
  Race_Picture_Set = Set;

  const std::string& Neutral_Set = Neutral_Picture_Set;
  bool Replaced = false;
  std::string File = Neutral_Set.empty() ? Set_File(Folder, Set, "_Main.bmp")
                                         : Set_File(Neutral_Folder(), Neutral_Set, "_Main.bmp");
  if (!Present(Neutral_Set.empty() ? Set : Neutral_Set, File)) {
    // Reached when the neutral set lacks a main picture, or when the set picked above does. The
    // new pick is not tested again; if it has no main picture either, Try_Load leaves the cell
    // alone.
    Replaced = true;
    Set = Pick_Random_Race(false, false);
    Race_Picture_Set = Set;
    File = Set_File(Folder, Set, "_Main.bmp");
  }
  Try_Load(TEmpire_Sheet::Main_Pictures, Player, 0, File);

  // The portrait and the small picture follow the neutral set unless the
  // main picture had to leave it.
  const bool Use_Neutral = !Neutral_Set.empty() && !Replaced;
  const std::pair<TEmpire_Sheet, const char*> Smaller[] = {{TEmpire_Sheet::Portraits, "_Pop_Portrait.bmp"},
                                                            {TEmpire_Sheet::Small_Pictures, "_Pop_Mini.bmp"}};
  for (const auto& [Sheet, Suffix] : Smaller) {
    File = Use_Neutral ? Set_File(Neutral_Folder(), Neutral_Set, Suffix) : Set_File(Folder, Set, Suffix);
    // The fallback works file by file: a neutral set with a portrait but no small picture gives
    // its portrait, and the small picture then comes from the empire's own set.
    if (!Present(Use_Neutral ? Neutral_Set : Set, File)) File = Set_File(Folder, Set, Suffix);
    Try_Load(Sheet, Player, 0, File);
  }

  if (!Skip_Small_Pictures && Pictures_Drawn) {
    Load_Hull_Mini_Pictures();
    Load_Group_Mini_Pictures();
  }
}

void TEmpire::Load_Hull_Mini_Pictures() {
  if (!Pictures_Drawn) return;
  const std::string Prefix = Get_Race_Picture_Prefix();
  const std::string Generic = Generic_Folder() + "Generic";
  for (int32_t I = 1; I <= Vehicle_Size_Count(); ++I) {
    const TVehicle_Size& Size = Vehicle_Sizes[I];
    const bool Meets = Research->Meets_Requirements(Size.Requirements);
    // A size needs a picture if research allows it or the empire already owns a design on it,
    // which covers designs whose requirements are not met. Sizes already cached for this player
    // are skipped, so the method can be called again as research advances.
    if (!(Meets || Owns_Design_On_Size(Player, static_cast<uint16_t>(I))) || Is_Picture_Cached(I, Player)) continue;
    bool Loaded = false;
    if (!Prefix.empty()) {
      // The primary name goes before the alternate. The first file that exists ends the search
      // even if it fails to load, and Loaded then stays false so that the generic picture is
      // tried.
      for (const std::string* Name : {&Size.Primary_Bitmap_Name, &Size.Alternate_Bitmap_Name}) {
        const std::string File = Prefix + "_Mini_" + *Name + ".bmp";
        if (Present(Race_Picture_Set, File)) {
          Loaded = Try_Cache(I, Player, File);
          break;
        }
      }
    }
    if (!Loaded) {
      std::string File = Generic + "_Mini_" + Size.Primary_Bitmap_Name + ".bmp";
      // The generic alternate is not tested for presence; if it is missing too, Try_Cache fails
      // and nothing is cached for this size.
      if (!Present("Generic", File)) File = Generic + "_Mini_" + Size.Alternate_Bitmap_Name + ".bmp";
      Try_Cache(I, Player, File);
    }
  }
}

void TEmpire::Load_Group_Mini_Pictures() {
  if (!Pictures_Drawn) return;
  // The position in this list is the cell number in the sheet, from Fleet at 0 to SatelliteGroup
  // at 3, so reordering it would swap pictures.
  static const std::array<const char*, 4> Kinds = {"Fleet", "FighterGroup", "MineGroup", "SatelliteGroup"};
  const std::string Prefix = Get_Race_Picture_Prefix();
  for (int32_t K = 0; K < static_cast<int32_t>(Kinds.size()); ++K) {
    const std::string Own = Prefix + "_Mini_" + Kinds[static_cast<size_t>(K)] + ".bmp";
    const std::string File = !Prefix.empty() && Present(Race_Picture_Set, Own)
                                 ? Own
                                 : Generic_Folder() + "Generic_Mini_" + Kinds[static_cast<size_t>(K)] + ".bmp";
    Try_Load(TEmpire_Sheet::Group_Small_Pictures, Player, K, File);
  }
}

// --- random race ---------------------------------------------------------------------------------------

std::string TEmpire::Pick_Random_Race(bool Only_Earlier, bool Neutral_Races) const {
  const std::string Folder = Neutral_Races ? Neutral_Folder() : Get_Race_Folder();
  std::vector<std::string> All;
  for (const std::string& Name : List_Sub_Folders(Folder, Max_Race_Folder_Entries))
    if (Is_Plain_Name(Name)) All.push_back(Lower_Case(Name));
  // Sorting the lower-case names makes the draw independent of the order in which the system lists
  // folders: the same random number gives the same race.
  std::sort(All.begin(), All.end());
  // No race folders at all: no race, and the generic pictures serve.
  if (All.empty()) return std::string();
  // All stays complete for the case in which every race is taken.
  std::vector<std::string> Free = All;

  std::array<int32_t, Max_Personality_Groups + 1> Count{};
  // For player 4, Only_Earlier looks at empires 1..3; otherwise all empires count, this one
  // included.
  const int32_t Last = Only_Earlier ? Player - 1 : Empire_Count;
  for (int32_t K = 1; K <= Last; ++K) {
    const TEmpire* Other = Empires()[K];
    if (!Other) continue;
    // Both names are struck out because they differ once an empire has fallen back to another set.
    for (const std::string* Taken : {&Other->Race_Name, &Other->Race_Picture_Set}) {
      const auto It = std::find_if(Free.begin(), Free.end(), [&](const std::string& N) { return Same_Text(N, *Taken); });
      if (It != Free.end()) Free.erase(It);
    }
    if (!Neutral_Races) ++Count[static_cast<size_t>(Personality_Group_Of(Folder, Other->Race_Picture_Set))];
  }
  // With more empires than races, a repeated race is better than none.
  if (Free.empty()) return Random_Entry(All);

  // Player is the divisor below, so the test for a positive number is also needed for the
  // arithmetic.
  if (!Neutral_Races && Player > 0) {
    const TGame_Settings& Settings = Current_Game_Settings();
    const int32_t Groups = std::min(Settings.Random_Player_Personality_Groups, Max_Personality_Groups);
    int32_t Wanted = 0;
    int64_t Lowest = 0;
    for (int32_t D = 1; D <= Groups; ++D) {
      // The group's share in percent of Player: with Player 4 and one race in the group it is 1 /
      // 4 * 100 = 25.
      const int64_t Share = Round_To_Int(static_cast<double>(Count[static_cast<size_t>(D)]) / Player * 100);
      // Picks the group with the lowest share among those under their own limit; a tie keeps the
      // lower number. Shares 25, 0, 0 with limits of 30 choose group 2.
      if (Share < Settings.Random_Player_Personality_Group_Percent[static_cast<size_t>(D)] &&
          (Wanted == 0 || Share < Lowest)) {
        Wanted = D;
        Lowest = Share;
      }
    }
    if (Wanted != 0) {
      std::vector<std::string> In_Group;
      for (const std::string& Name : Free)
        if (Personality_Group_Of(Folder, Name) == Wanted) In_Group.push_back(Name);
      // If no free race belongs to the wanted group, the choice falls through to any free race.
      // Random_Range counts from 1 here, hence the subtraction for the index.
      if (!In_Group.empty())
        return In_Group[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(In_Group.size())) - 1)];
    }
  }
  return Random_Entry(Free);
}

// --- random names ----------------------------------------------------------------------------------------

std::string Pick_Random_Empire_Name() {
  // An empty result means that no name could be read, so callers must be ready for it.
  return Pick_Random_Line(&TPath_Settings::Get_Empire_Names_File, "EmpireNames.txt", "empire names");
}

std::string Pick_Random_Emperor_Name() {
  return Pick_Random_Line(&TPath_Settings::Get_Emperor_Names_File, "EmperorNames.txt", "Emperor Names");
}

std::string Pick_Random_Empire_Type() {
  return Pick_Random_Line(&TPath_Settings::Get_Empire_Types_File, "EmpireTypes.txt", "Empire Types");
}

std::string Pick_Random_Emperor_Title() {
  return Pick_Random_Line(&TPath_Settings::Get_Emperor_Titles_File, "EmperorTitles.txt", "Emperor Titles");
}
