/*
 * Keeps the lasting state of one empire's ministers: switches, style, anger and counters, with
 * copying, saving and loading. Copy_Values, Write_To_Stream and Read_From_Stream cover the same
 * set of fields and must be changed together. The style, or else the race, leads to the script
 * files that the passes load, with default files as the last resort. The score methods at the end
 * compare the empire with its rivals, either from a fresh walk over the registry or from a tally
 * that a pass has already filled.
 */
#include "ai/Ministers.h"

#include "ai/MinisterPasses.h"

#include <algorithm>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "galaxy/SpaceObjectList.h"
#include "platform/Files.h"

namespace {

// Position is meaning: the name of switch number N stands at N - 1, so the order must match the
// minister numbers. Number 1 is Design and 25 is Troops.
const char* const Minister_Names[Minister_Count] = {
    "Design",         "Ship Construction",       "Expenses",   "Production Output",     "Research",
    "Intelligence",   "Politics",                "Repair",     "Resupply",              "Scrap",
    "Retrofit",       "Facility Construction",   "Transports", "Carriers",              "Colonization",
    "Attack",         "Defense",                 "Exploration", "Patrol",               "Mines\\Satellites\\Drones",
    "Fleets",         "Stellar Manipulation",    "Ship Cloaking", "Space Yard Ships",   "Troops"};

constexpr uint8_t Start_Anger = 50;
constexpr uint16_t Start_Turns_Since_War = 999;
// Entry 0 goes to slot 1 of Reserved_Bytes, so slots 4, 5 and 6 start at 1 and the others at 0.
constexpr uint8_t Start_Reserved_Bytes[Reserved_Byte_Count] = {0, 0, 0, 1, 1, 1, 0};

// Callers append a name directly, so the result has to end in a backslash. Without path settings
// the folder below the program folder is used.
std::string Ai_Folder() { return Path_Settings ? Path_Settings->Get_Ai_Folder() : Program_Folder + "ai\\"; }

// May rewrite Path, so after a success callers must go on with the changed text and not the one
// they passed in.
bool Resolve(std::string& Path) {
  if (Path_Settings) return Path_Settings->Resolve_File(Path);
  Path = Lower_Below_Program_Folder(Path);
  return File_Exists(Path);
}

// Attitude words by tens of anger (0..100).
const char* Attitude_Word(int32_t Anger) {
  if (Anger < 10) return "Brotherly";
  if (Anger < 20) return "Amiable";
  if (Anger < 30) return "Receptive";
  if (Anger < 40) return "Warm";
  if (Anger < 60) return "Moderate";
  if (Anger < 70) return "Cool";
  if (Anger < 80) return "Displeased";
  if (Anger < 90) return "Angry";
  return "Murderous";
}

}  // namespace

// A number outside 1 to Minister_Count gives an empty text.
std::string Get_Minister_Name(int32_t Number) {
  if (Number < 1 || Number > Minister_Count) return "";
  return Minister_Names[Number - 1];
}

// Player numbers start at 1, so slot 0 of both tables is set back to 0 after the fill.
TMinisters::TMinisters(TEmpire* Owner) : Mind(Owner), Owner(Owner) {
  for (int32_t I = 1; I <= Reserved_Byte_Count; ++I) Reserved_Bytes[I] = Start_Reserved_Bytes[I - 1];
  Anger.fill(Start_Anger);
  Anger[0] = 0;
  Turns_Since_War.fill(Start_Turns_Since_War);
  Turns_Since_War[0] = 0;
}

// The working lists are shared by all empires, so they are freed just when this object built them;
// otherwise their Builder pointer would dangle. Other instances, such as the temporary one in
// Read_From_Stream, leave the lists alone when they go.
TMinisters::~TMinisters() {
  const TAI_Working_Lists* Lists = AI_Working_Lists();
  if (Lists && Lists->Builder == this) Free_Working_Lists();
}

uint8_t TMinisters::Get_Player_Number() const { return Owner ? Owner->Player : 0; }

void TMinisters::Assign(const TMinisters& Source) { Copy_Values(Source); }

// Copies the lasting settings but not Owner, the takeover flag or the figures a pass computes.
// Read_From_Stream hands its result over through here, so a saved field missing from this list
// would be read and then lost.
void TMinisters::Copy_Values(const TMinisters& Source) {
  Mind.Assign(Source.Mind);
  Style = Source.Style;
  Switches = Source.Switches;
  Auto_Minister_New_Vehicles = Source.Auto_Minister_New_Vehicles;
  No_AI_Changes_When_Absent = Source.No_AI_Changes_When_Absent;
  Anger = Source.Anger;
  Turns_Since_War = Source.Turns_Since_War;
  Reserved_Bytes = Source.Reserved_Bytes;
  Design_Name_Counter = Source.Design_Name_Counter;
  Enemy_Capabilities = Source.Enemy_Capabilities;
  Drone_Group_Counter = Source.Drone_Group_Counter;
}

// The order and width of these writes are the file format; Read_From_Stream must follow them step
// by step.
bool TMinisters::Write_To_Stream(TStream_Writer& Writer) const {
  Mind.Write_To_Stream(Writer);
  Write_String(Writer, Style);
  for (int32_t I = 1; I <= Minister_Count; ++I) Write_Boolean(Writer, Switches[I]);
  Write_Boolean(Writer, Auto_Minister_New_Vehicles);
  Write_Boolean(Writer, No_AI_Changes_When_Absent);
  for (int32_t P = 1; P <= Max_Empires; ++P) {
    Write_Byte(Writer, Anger[P]);
    Write_Word(Writer, Turns_Since_War[P]);
  }
  // The takeover lasts one turn only: a file never carries it.
  Write_Byte(Writer, 0);
  for (int32_t I = 1; I <= Reserved_Byte_Count; ++I) Write_Byte(Writer, Reserved_Bytes[I]);
  Write_Word(Writer, Design_Name_Counter);
  for (int32_t I = 1; I <= Enemy_Capability_Count; ++I) Write_Boolean(Writer, Enemy_Capabilities[I]);
  Write_Word(Writer, Drone_Group_Counter);
  return true;
}

bool TMinisters::Read_From_Stream(TStream_Reader& Reader) {
  // Read over a copy so that a stream that breaks off changes nothing.
  TMinisters R(Owner);
  R.Copy_Values(*this);
  R.Mind.Read_From_Stream(Reader);
  R.Style = Read_String(Reader);
  for (int32_t I = 1; I <= Minister_Count; ++I) R.Switches[I] = Read_Boolean(Reader);
  // A field that an older file lacks is not read, and keeps the value copied from this object
  // above. Reading it anyway would shift everything that follows.
  if (File_Version_At_Least("0.29")) R.Auto_Minister_New_Vehicles = Read_Boolean(Reader);
  if (File_Version_At_Least("0.61")) R.No_AI_Changes_When_Absent = Read_Boolean(Reader);
  // Files before 0.46 hold one pair per empire in the game, later ones a full table. An old game
  // with 8 empires has 8 pairs, so Empire_Count must already be known here. The remaining slots
  // keep their values.
  const int32_t Pairs = File_Version_At_Least("0.46") ? Max_Empires : std::min<int32_t>(Empire_Count, Max_Empires);
  for (int32_t P = 1; P <= Pairs; ++P) {
    R.Anger[P] = Read_Byte(Reader);
    if (File_Version_At_Least("0.26")) R.Turns_Since_War[P] = Read_Word(Reader);
  }
  Read_Byte(Reader);  // the takeover flag, always off in a file
  for (int32_t I = 1; I <= Reserved_Byte_Count; ++I) R.Reserved_Bytes[I] = Read_Byte(Reader);
  R.Design_Name_Counter = Read_Word(Reader);
  for (int32_t I = 1; I <= Enemy_Capability_Count; ++I) R.Enemy_Capabilities[I] = Read_Boolean(Reader);
  if (File_Version_At_Least("1.51")) R.Drone_Group_Counter = Read_Word(Reader);
  // Reached when all reads are done; until then this object is unchanged.
  Copy_Values(R);
  return true;
}

// Switches are numbered from 1. Slot 0 stays off so that it can't pass for a minister.
void TMinisters::Switch_All_On() {
  Switches.fill(true);
  Switches[0] = false;
}

void TMinisters::Switch_All_Off() { Switches.fill(false); }

bool TMinisters::Any_Minister_On() const {
  return std::any_of(Switches.begin() + 1, Switches.end(), [](bool On) { return On; });
}

// Both must hold: the owner has forbidden changes, and the AI is acting for the empire this turn.
bool TMinisters::Changes_Forbidden() const { return No_AI_Changes_When_Absent && AI_Takes_Over; }

// Adds in 64 bits, so an extreme Delta can't overflow before the clamp. With a maximum of 100, 95
// plus 20 gives 100, and 5 minus 20 gives 0. Empires not in play are ignored.
void TMinisters::Add_Anger(uint8_t Player, int32_t Delta) {
  if (!Is_Empire_In_Play(Player)) return;
  const int64_t Value = static_cast<int64_t>(Anger[Player]) + Delta;
  Anger[Player] = static_cast<uint8_t>(std::clamp<int64_t>(Value, 0, Max_Anger));
}

// Sets a floor, not a sum: with a minimum of 60, anger 30 becomes 60 and anger 70 stays 70.
void TMinisters::Raise_Anger(uint8_t Player, int32_t Minimum) {
  if (!Is_Empire_In_Play(Player)) return;
  const int32_t Value = std::max<int32_t>(Anger[Player], Minimum);
  Anger[Player] = static_cast<uint8_t>(std::min(Value, Max_Anger));
}

// Text is left as it was for a player number beyond the table or an anger above the maximum, so
// callers should set it beforehand.
void TMinisters::Get_Attitude_Name(uint8_t Player, std::string& Text) const {
  if (Player >= Anger.size()) return;
  const int32_t Value = Anger[Player];
  if (Value <= Max_Anger) Text = Attitude_Word(Value);
}

// Tries one source and then the default: a style whose file is missing goes straight to Default,
// not to the race's file. A style Foo gives Foo\Foo plus the suffix below the AI folder. The
// default name is returned without a check that the file exists.
void TMinisters::Get_AI_File_Name(const std::string& Suffix, std::string& Name) const {
  bool Found = false;
  // A style names one folder below the AI folder; one that is not a plain
  // name (read from a saved empire, say) counts as no style at all.
  if (!Style.empty() && Is_Plain_Name(Style)) {
    Name = Ai_Folder() + Style + "\\" + Style + Suffix;
    Found = Resolve(Name);
  } else if (Owner) {
    Name = Owner->Get_Race_Picture_Prefix() + Suffix;
    Found = Resolve(Name);
  }
  if (!Found) Name = Ai_Folder() + "Default" + Suffix;
}

namespace {
std::string AI_File(const TMinisters& Ministers, const char* Suffix) {
  std::string Name;
  Ministers.Get_AI_File_Name(Suffix, Name);
  return Name;
}
}  // namespace

// These getters differ just in their suffix. The name is worked out again on each call, so a
// changed style takes effect at the next one.
std::string TMinisters::Get_Settings_File() const { return AI_File(*this, AI_Settings_Suffix); }
std::string TMinisters::Get_Fleets_File() const { return AI_File(*this, AI_Fleets_Suffix); }
std::string TMinisters::Get_General_File() const { return AI_File(*this, AI_General_Suffix); }
std::string TMinisters::Get_Strategies_File() const { return AI_File(*this, AI_Strategies_Suffix); }
std::string TMinisters::Get_Construction_Vehicles_File() const {
  return AI_File(*this, AI_Construction_Vehicles_Suffix);
}
std::string TMinisters::Get_Construction_Units_File() const { return AI_File(*this, AI_Construction_Units_Suffix); }
std::string TMinisters::Get_Construction_Facilities_File() const {
  return AI_File(*this, AI_Construction_Facilities_Suffix);
}
std::string TMinisters::Get_Planet_Types_File() const { return AI_File(*this, AI_Planet_Types_Suffix); }
std::string TMinisters::Get_Politics_File() const { return AI_File(*this, AI_Politics_Suffix); }
std::string TMinisters::Get_Anger_File() const { return AI_File(*this, AI_Anger_Suffix); }
std::string TMinisters::Get_Speech_File() const { return AI_File(*this, AI_Speech_Suffix); }
std::string TMinisters::Get_Research_File() const { return AI_File(*this, AI_Research_Suffix); }
std::string TMinisters::Get_Design_Creation_File() const { return AI_File(*this, AI_Design_Creation_Suffix); }

// Indexed by player number; slot 0 and numbers beyond Empire_Count stay false.
std::array<bool, Max_Empires + 1> TMinisters::Living_Empires() {
  std::array<bool, Max_Empires + 1> Living{};
  for (uint8_t P = 1; P <= Empire_Count && P <= Max_Empires; ++P) {
    const TEmpire* Empire = Empires().Get(P);
    Living[P] = Empire && !Empire->Eliminated;
  }
  return Living;
}

// For callers without a ready tally; it walks all objects itself, while the orders pass hands in
// the one filled during its list build.
void TMinisters::Compute_Score_Ratios() {
  TScore_Vehicle_Tally Tally(Living_Empires());
  for (TSpace_Object* Each : Space_Object_List().Objects()) Tally.Add(*Each);
  Compute_Score_Ratios(Tally);
}

// Ratios are percentages of this empire's own score: 3000 against an own 2000 gives 150, and the
// empire itself gets 100. Empires not wanted by the tally keep a score of 0.
void TMinisters::Compute_Score_Ratios(const TScore_Vehicle_Tally& Tally) {
  Scores.fill(0);
  Score_Ratios.fill(0);
  std::array<Score_Record, Max_Empires + 1> Records;
  Compute_Empire_Scores(Tally, Records);
  for (uint8_t P = 1; P <= Max_Empires; ++P)
    if (Tally.Wanted[P]) Scores[P] = Records[P].Score;
  const uint8_t Own = Get_Player_Number();
  const int32_t Own_Score = Is_Empire_Number(Own) ? Scores[Own] : 0;
  // Avoids a division by zero; with an own score of 0 or less the ratios all stay at 0, while
  // Scores is already filled.
  if (Own_Score <= 0) return;
  for (uint8_t P = 1; P <= Empire_Count && P <= Max_Empires; ++P)
    Score_Ratios[P] = Clamp_To_Int32(Truncate_To_Int(static_cast<double>(Scores[P]) / Own_Score * 100));
}

