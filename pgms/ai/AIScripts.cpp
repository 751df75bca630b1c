/*
 * Reads the AI settings and fleet settings from script files into one program-wide holder each,
 * answers questions from them, and loads or clears the default set of AI lists. A load empties the
 * holder, notes the file name and runs a loader, whose Read_Record puts a new object into the
 * holder before filling it. The fleet settings are also tied to the player they were read for,
 * because a strategy name is looked up in that player's list. Fleet sizing works on whatever the
 * last load left in the holder and has fallbacks for an empty one.
 */
#include "ai/AIScripts.h"

#include <algorithm>

#include "ai/AIConstructionScripts.h"
#include "ai/AIEmpireScripts.h"
#include "ai/AIPoliticsScripts.h"
#include "ai/AIResearchScripts.h"
#include "ai/AIScriptReading.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "foundation/Formations.h"
#include "foundation/GameOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/RuleTable.h"
#include "foundation/Stratagems.h"

namespace {

// A function-local static is built on the first call, so the holder is ready however early it is
// asked for.
TScript_Holder<TAI_Settings>& Settings_Holder() {
  static TScript_Holder<TAI_Settings> Holder;
  return Holder;
}

TScript_Holder<TAI_Fleet_Settings>& Fleets_Holder() {
  static TScript_Holder<TAI_Fleet_Settings> Holder;
  return Holder;
}

}  // namespace

// --- settings ------------------------------------------------------------------------------

int32_t TAI_Settings::Get_Attack_Wait_Turns() const {
  return Game_Options().Team_Mode ? 1 : Turns_To_Wait_Until_Next_Attack;
}

// Compares three resources and answers true as soon as one is over. Limit_Maintenance is read at R
// - 1 and Income at R, so the two indexes differ on purpose of layout and must stay apart. With
// Percent 80 and an income of 1000, a maintenance of 800 is within the limit and 801 is over. A
// player without an empire or without ministers is never over.
bool TAI_Settings::Over_Limit(uint8_t Player, int32_t Percent) const {
  const TEmpire* Empire = Empires().Get(Player);
  if (!Empire || !Empire->Ministers) return false;
  const TMinisters& M = *Empire->Ministers;
  // Divided as a double: in integers 80 / 100 is 0, and any maintenance above 0 would count as
  // over.
  const double Share = static_cast<double>(Percent) / 100;
  for (int32_t R = 1; R <= 3; ++R)
    if (M.Limit_Maintenance[static_cast<size_t>(R - 1)] > Share * M.Income[static_cast<size_t>(R)]) return true;
  return false;
}

bool TAI_Settings::Maintenance_Over_Limit(uint8_t Player) const {
  return Over_Limit(Player, Maximum_Maintenance_Percent);
}

bool TAI_Settings::Maintenance_Far_Over_Limit(uint8_t Player) const {
  // With the default of 80 this compares against the whole income.
  return Over_Limit(Player, Maximum_Maintenance_Percent + 20);
}

void TAI_Settings_Loader::Read_Record(int32_t) {
  auto Created = std::make_unique<TAI_Settings>();
  TAI_Settings& S = *Created;
  // The holder owns the object before the first field is read. S stays valid because moving a
  // unique_ptr does not move the object it points to. A further call would replace the object with
  // a new one.
  Settings_Holder().Contents = std::move(Created);
  Set_Record_Name("Settings");

  for (int32_t N = 1; N <= TAI_Settings::Tonnage_Cap_Count; ++N) {
    // N goes into the key and N - 1 into the array: "Max Ship Size Tonnage From Start 1 Amount"
    // fills Max_Tonnage_Amount[0].
    const std::string Prefix = "Max Ship Size Tonnage From Start " + std::to_string(N);
    S.Max_Tonnage_Amount[N - 1] = Field_Integer(*this, Prefix + " Amount", 0);
    S.Max_Tonnage_Num_Turns[N - 1] = Field_Integer(*this, Prefix + " Num Turns", 0);
  }
  // The defaults from here on equal the member initialisers in the class, so a missing key and a
  // fresh object agree. Change both together.
  S.Turns_To_Wait_Until_Next_Attack = Field_Integer(*this, "Turns to Wait until next attack", 0);
  S.Maximum_Maintenance_Percent = Field_Integer(*this, "Maximum Maintenance Percent of Revenue", 80);
  S.Maximum_Research_Point_Generation = Field_Integer(*this, "Maximum Research Point Generation", 300000);
  S.Maximum_Intelligence_Point_Generation = Field_Integer(*this, "Maximum Intelligence Point Generation", 300000);
  S.Maximum_Systems_To_Defend = Field_Integer(*this, "Maximum Systems to Defend at a Time", 3);
  S.Angry_Over_Allied_Colonizable_Planets = Field_Boolean(*this, "Get Angry Over Allied Colonizable Planets", true);
  S.Angry_Over_Enemy_Colonizable_Planets = Field_Boolean(*this, "Get Angry Over Enemy Colonizable Planets", false);
  S.Allied_Planets_Attack_Percent =
      Field_Integer(*this, "Percentage of Allied Planets to consider as Attack Locations for Anger", 5);
  S.Enemy_Planets_Attack_Percent =
      Field_Integer(*this, "Percentage of Enemy Planets to consider as Attack Locations for Anger", 5);
  S.Personality_Group = Field_Integer(*this, "Personality Group", 0);
  S.Ships_Avoid_Minefields = Field_Boolean(*this, "Ships don't move through minefields", false);
  S.Ships_Avoid_Restricted_Systems = Field_Boolean(*this, "Ships don't move through restricted systems", false);
  S.Clear_Orders_On_Enemy = Field_Boolean(*this, "Clear orders on encounter enemy", false);
  S.Clear_Orders_On_All = Field_Boolean(*this, "Clear orders on encounter all", false);
  S.Satellites_Kept_As_Cargo_Percent =
      Field_Integer(*this, "Percentage of total satellites to keep as planetary cargo", 40);
  S.Drones_Kept_As_Cargo_Percent = Field_Integer(*this, "Percentage of total drones to keep as planetary cargo", 40);
  S.Anti_Ship_Drones_Per_Target = Field_Integer(*this, "Number Of Anti-Ship Drones Per Target", 3);
  S.Anti_Planet_Drones_Per_Target = Field_Integer(*this, "Number Of Anti-Planet Drones Per Target", 3);
  S.Anti_Ship_Drone_Max_Distance = Field_Integer(*this, "Maximum Anti-Ship Drone Target System Distance", 5);
  S.Anti_Planet_Drone_Max_Distance = Field_Integer(*this, "Maximum Anti-Planet Drone Target System Distance", 5);
}

// --- fleet settings ------------------------------------------------------------------------

TAI_Fleet_Division& TAI_Fleet_Settings::Get_Division(int32_t N) {
  // N is checked before it becomes an unsigned index, where 0 - 1 would turn into a huge number.
  if (N < 1 || N > Max_Divisions) throw ERule_Table_Error(N);
  return Divisions[static_cast<size_t>(N - 1)];
}

const TAI_Fleet_Division& TAI_Fleet_Settings::Get_Division(int32_t N) const {
  // Borrows the range check of the other form, which only picks a reference and writes nothing;
  // the result is const again on the way out.
  return const_cast<TAI_Fleet_Settings*>(this)->Get_Division(N);
}

TAI_Fleet_Settings_Loader::TAI_Fleet_Settings_Loader(const std::string& File_Name, uint8_t Player)
    : TData_File_Loader(File_Name), Player(Player) {}

void TAI_Fleet_Settings_Loader::Read_Record(int32_t) {
  auto Created = std::make_unique<TAI_Fleet_Settings>();
  TAI_Fleet_Settings& F = *Created;
  Fleets_Holder().Contents = std::move(Created);
  Set_Record_Name("Fleet Settings");

  // A negative count reads no division; more than ten read ten.
  F.Num_Divisions = static_cast<uint16_t>(
      std::clamp(Field_Integer(*this, "Fleets Num Divisions", 0), 0, static_cast<int32_t>(TAI_Fleet_Settings::Max_Divisions)));
  // The count is at most Max_Divisions by now, so Get_Division cannot throw. Divisions beyond the
  // count keep their zeros.
  for (int32_t N = 1; N <= F.Num_Divisions; ++N) {
    const std::string Prefix = "Fleets Div " + std::to_string(N);
    TAI_Fleet_Division& D = F.Get_Division(N);
    D.Max_Ships = Field_Integer(*this, Prefix + " Max Amount of Ships", 0);
    D.Max_Planets = Field_Integer(*this, Prefix + " Max Amount of Planets", 0);
    D.Num_Fleets = Field_Integer(*this, Prefix + " Num Fleets", 0);
  }
  F.Percentage_Of_Ships_For_Fleets = Field_Byte(*this, "Fleets Percentage of Ships For Fleets", 80);
  F.Dont_Use_For_Num_Turns = Field_Byte(*this, "Fleets Dont Use For Num Turns", 20);

  std::string Value;
  // With no formations there is nothing to look the name up in, so it is passed over without an
  // unknown-value report and Default_Formation keeps 1. Entries are numbered from 1, which leaves
  // 0 free to mean not found.
  if (Get_Field("Fleets Default Formation", Value) && Formation_Count() > 0) {
    const uint16_t Number = Last_Number_Named(Value, Formation_Count(), [](int32_t K) { return Formations[K].Name; });
    if (Number != 0)
      F.Default_Formation = Number;
    else
      Report_Unknown_Value(Value, "Fleets Default Formation");
  }
  // The same rule for stratagems: when this player has no list or an empty one, the name goes
  // unchecked and Default_Strategy keeps 1.
  if (Get_Field("Fleets Default Strategy", Value)) {
    const TEmpire_Stratagem_List* List = Empire_Stratagems(Player);
    if (List && List->Count() > 0) {
      const uint16_t Number =
          Last_Number_Named(Value, List->Count(), [List](int32_t K) { return List->Get(K)->Get_Name(); });
      if (Number != 0)
        F.Default_Strategy = Number;
      else
        Report_Unknown_Value(Value, "Fleets Default Strategy");
    }
  }
  F.Percentage_Of_Fleets_For_Defense = Field_Integer(*this, "Percentage of Fleets to use for defense", 70);
}

// --- holders and loaders -------------------------------------------------------------------

TAI_Settings* AI_Settings() { return Settings_Holder().Contents.get(); }
// The holder keeps ownership. The pointer dies with a clear, or with a load that reads again for
// another file or player, so it should not be kept across those calls.
TAI_Fleet_Settings* AI_Fleet_Settings() { return Fleets_Holder().Contents.get(); }
const std::string& Loaded_AI_Settings_File() { return Settings_Holder().File; }
const std::string& Loaded_AI_Fleet_Settings_File() { return Fleets_Holder().File; }
uint8_t Loaded_AI_Fleet_Settings_Player() { return Fleets_Holder().Player; }

// Nothing in these settings is looked up per player, so the file name alone decides whether to
// read again.
bool Load_AI_Settings(const std::string& Name) {
  return Load_Script_Once<TAI_Settings_Loader>(Settings_Holder(), Name, "Ai Settings Errors: ");
}

// Writes out the steps of Load_Script_Once, since here the loader takes the player too and the
// skip test has to compare it.
bool Load_AI_Fleet_Settings(const std::string& Name, uint8_t Player) {
  auto& Holder = Fleets_Holder();
  const std::string File = Lower_Below_Program_Folder(Name);
  // The default strategy is a number in the loading player's own list, so
  // the same file read for another player is read again.
  if (Holder.Contents && Holder.File == File && Holder.Player == Player) return true;
  // Clear also resets File and Player, so both are set after it.
  Holder.Clear();
  Holder.File = File;
  Holder.Player = Player;
  TAI_Fleet_Settings_Loader Loader(File, Player);
  return Run_Script_Loader(Loader, "Ai Fleet Settings Errors: ", Name);
}

void Clear_AI_Settings() { Settings_Holder().Clear(); }
void Clear_AI_Fleet_Settings() { Fleets_Holder().Clear(); }

// Returns the fleet count of the first division that fits, so smaller bounds must come before
// larger ones in the file. With divisions of 20 ships for 2 fleets and 50 ships for 4, an empire
// of 30 ships gets 4, and one of 60 fits neither and gets 0.
int32_t Fleets_For_Empire_Size(int32_t Ships, int32_t Planets) {
  const TAI_Fleet_Settings* F = AI_Fleet_Settings();
  if (!F) return 0;
  // With the default of 20 turns, every date below 24020 gives 0.
  if (Game_Date < 24000 + static_cast<int32_t>(F->Dont_Use_For_Num_Turns)) return 0;
  for (int32_t N = 1; N <= F->Num_Divisions; ++N) {
    const TAI_Fleet_Division& D = F->Get_Division(N);
    // The planet bound counts only when the ship bound is 0 or less, and both bounds include their
    // own value. A division that fits but names 0 fleets is passed over, so a later one can still
    // answer.
    const bool Fits = D.Max_Ships > 0 ? D.Max_Ships >= Ships : D.Max_Planets >= Planets;
    if (Fits && D.Num_Fleets != 0) return D.Num_Fleets;
  }
  return 0;
}

// With 80 percent, 4 fleets and 50 ships the share is 80 / 4 / 100 * 50 = 10: a fleet of 9 needs
// more ships, one of 10 does not. Fractions are cut off, so 52 ships also give 10. Without loaded
// fleet settings 80 percent is used.
bool Fleet_Needs_More_Ships(int32_t Fleet_Ships, int32_t Fleet_Count, int32_t Total_Ships, int32_t& Share) {
  const TAI_Fleet_Settings* F = AI_Fleet_Settings();
  const double Percent = F ? F->Percentage_Of_Ships_For_Fleets : 80;
  if (Fleet_Count == 0) {
    Share = 0;
  } else {
    const double Value = (Percent / Fleet_Count) / 100 * Total_Ships;
    // Clamped while still a double, because converting a value outside the int32_t range is
    // undefined.
    Share = static_cast<int32_t>(std::clamp(Value, -2147483648.0, 2147483647.0));
  }
  return Fleet_Ships < Share;
}

// --- default lists -------------------------------------------------------------------------

namespace {

// "_AI_Settings.txt" becomes "Default_AI_Settings.txt" in the AI folder. With path settings the
// folder comes from them and the name goes through Resolve_File; without them the folder is "ai\"
// below Program_Folder.
std::string Default_Script(const char* Suffix) {
  std::string Name = (Path_Settings ? Path_Settings->Get_Ai_Folder() : Program_Folder + "ai\\") + "Default" + Suffix;
  if (Path_Settings)
    Path_Settings->Resolve_File(Name);
  else
    Name = Lower_Below_Program_Folder(Name);
  return Name;
}

}  // namespace

// The loaders' results are dropped, so a list with errors does not keep the later ones from
// loading.
bool Load_Default_AI_Lists() {
  Load_AI_Anger(Default_Script("_AI_Anger.txt"));
  Load_AI_Construction_Facilities(Default_Script("_AI_Construction_Facilities.txt"));
  Load_AI_Construction_Vehicles(Default_Script("_AI_Construction_Vehicles.txt"));
  Load_AI_Politics(Default_Script("_AI_Politics.txt"));
  Load_AI_Research(Default_Script("_AI_Research.txt"));
  Load_AI_Speech(Default_Script("_AI_Speech.txt"));
  Load_AI_Planet_Types(Default_Script("_AI_Planet_Types.txt"));
  Load_AI_Settings(Default_Script("_AI_Settings.txt"));
  return true;
}

// Clears more than Load_Default_AI_Lists loads: design creation, empire settings and fleet
// settings go as well. Pointers taken earlier from AI_Settings or AI_Fleet_Settings are dead
// afterwards.
void Clear_Default_AI_Lists() {
  Clear_AI_Anger();
  Clear_AI_Construction_Facilities();
  Clear_AI_Construction_Vehicles();
  Clear_AI_Politics();
  Clear_AI_Research();
  Clear_AI_Speech();
  Clear_AI_Planet_Types();
  Clear_AI_Settings();
  Clear_AI_Design_Creation();
  Clear_AI_Empire_Settings();
  Clear_AI_Fleet_Settings();
}
