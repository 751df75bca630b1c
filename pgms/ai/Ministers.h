#pragma once
// The automation record of one empire: which of its 25 ministers are on,
// the minister style (which set of AI script files it uses), its anger
// toward every other empire, a few running counters and its strategic mind.
// A computer-controlled empire is one whose ministers are all on and whose
// empire is marked computer-controlled; a human player may switch on any
// subset, which then act on the vehicles and planets he hands to them.
//
// The two passes of a turn and the working lists they build are in
// ai/MinisterPasses.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ai/AIMind.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SystemFigures.h"

class TScore_Vehicle_Tally;

class TEmpire;
class TStream_Writer;
class TStream_Reader;

inline constexpr int32_t Minister_Count = 25;
inline constexpr int32_t Reserved_Byte_Count = 7;
inline constexpr int32_t Enemy_Capability_Count = 8;
inline constexpr int32_t Political_List_Count = 6;
inline constexpr int32_t Max_Anger = 100;

// The ministers by switch number.
enum : int32_t {
  Minister_Design = 1,
  Minister_Ship_Construction = 2,
  Minister_Expenses = 3,
  Minister_Production_Output = 4,
  Minister_Research = 5,
  Minister_Intelligence = 6,
  Minister_Politics = 7,
  Minister_Repair = 8,
  Minister_Resupply = 9,
  Minister_Scrap = 10,
  Minister_Retrofit = 11,
  Minister_Facility_Construction = 12,
  Minister_Transports = 13,
  Minister_Carriers = 14,
  Minister_Colonization = 15,
  Minister_Attack = 16,
  Minister_Defense = 17,
  Minister_Exploration = 18,
  Minister_Patrol = 19,
  Minister_Mines_Satellites_Drones = 20,
  Minister_Fleets = 21,
  Minister_Stellar_Manipulation = 22,
  Minister_Ship_Cloaking = 23,
  Minister_Space_Yard_Ships = 24,
  Minister_Troops = 25,
};

// "Design" ... "Troops" for 1..25; other numbers give "".
std::string Get_Minister_Name(int32_t Number);

// The suffixes of the AI script files.
inline constexpr const char* AI_Settings_Suffix = "_AI_Settings.txt";
inline constexpr const char* AI_Fleets_Suffix = "_AI_Fleets.txt";
inline constexpr const char* AI_General_Suffix = "_AI_General.txt";
inline constexpr const char* AI_Strategies_Suffix = "_AI_Strategies.txt";
inline constexpr const char* AI_Construction_Vehicles_Suffix = "_AI_Construction_Vehicles.txt";
inline constexpr const char* AI_Construction_Units_Suffix = "_AI_Construction_Units.txt";
inline constexpr const char* AI_Construction_Facilities_Suffix = "_AI_Construction_Facilities.txt";
inline constexpr const char* AI_Planet_Types_Suffix = "_AI_Planet_Types.txt";
inline constexpr const char* AI_Politics_Suffix = "_AI_Politics.txt";
inline constexpr const char* AI_Anger_Suffix = "_AI_Anger.txt";
inline constexpr const char* AI_Speech_Suffix = "_AI_Speech.txt";
inline constexpr const char* AI_Research_Suffix = "_AI_Research.txt";
inline constexpr const char* AI_Design_Creation_Suffix = "_AI_DesignCreation.txt";

class TMinisters {
public:
  // All switches and options off, anger 50 and 999 turns since war toward
  // every player, reserved bytes 0, 0, 0, 1, 1, 1, 0, counters 0, a new mind
  // and six empty political lists.
  explicit TMinisters(TEmpire* Owner);
  // Frees the working lists when this object built them.
  ~TMinisters();
  TMinisters(const TMinisters&) = delete;
  TMinisters& operator=(const TMinisters&) = delete;

  // The mind, the style, the switches, both options, anger and turns since
  // war, the reserved bytes, the counters and the capability flags. Not the
  // takeover flag, the scores or the political lists.
  void Assign(const TMinisters& Source);
  // Always the current form; the takeover flag is written as off.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  // The parts File_Version holds; files before "0.46" hold as many anger
  // pairs as the game has empires. The takeover flag is read and dropped.
  // A short or bad stream raises EReadError and leaves the record as it was.
  bool Read_From_Stream(TStream_Reader& Reader);

  TEmpire* Get_Owner() const { return Owner; }
  uint8_t Get_Player_Number() const;

  void Switch_All_On();
  void Switch_All_Off();
  bool Any_Minister_On() const;
  // Both the no-changes option and the takeover flag are set.
  bool Changes_Forbidden() const;

  // Anger + Delta, kept within 0..100. Nothing for player 0 or a player
  // beyond the game's empires.
  void Add_Anger(uint8_t Player, int32_t Delta);
  // Anger raised to at least Minimum, at most 100; the same guard.
  void Raise_Anger(uint8_t Player, int32_t Minimum);
  // The attitude word of the anger toward Player (1..20); Text is left as it
  // was for anger above 100.
  void Get_Attitude_Name(uint8_t Player, std::string& Text) const;

  void Set_Style(const std::string& Name) { Style = Name; }

  // The AI script file with this suffix: the style's own file, or the race's
  // when there is no style, resolved through the mod folder; the "Default"
  // file of the AI folder when that file does not exist. A style that is not
  // a plain folder name counts as missing.
  void Get_AI_File_Name(const std::string& Suffix, std::string& Name) const;
  std::string Get_Settings_File() const;
  std::string Get_Fleets_File() const;
  std::string Get_General_File() const;
  std::string Get_Strategies_File() const;
  std::string Get_Construction_Vehicles_File() const;
  std::string Get_Construction_Units_File() const;
  std::string Get_Construction_Facilities_File() const;
  std::string Get_Planet_Types_File() const;
  std::string Get_Politics_File() const;
  std::string Get_Anger_File() const;
  std::string Get_Speech_File() const;
  std::string Get_Research_File() const;
  std::string Get_Design_Creation_File() const;

  // Scores of every player 1..Empire_Count (0 for an eliminated one) and
  // each as a whole percentage of this empire's (all 0 when its own is 0).
  void Compute_Score_Ratios();
  // The same from a tally of every object for the living empires.
  void Compute_Score_Ratios(const TScore_Vehicle_Tally& Tally);
  // The empires a score is computed for: 1..Empire_Count not eliminated.
  static std::array<bool, Max_Empires + 1> Living_Empires();

  // The minister passes of the empire's turn (construction at the start of
  // its end-of-turn phases, orders at the start of its turn). Nothing at
  // all while every minister is off.
  void Run_Construction_Pass();
  void Run_Orders_Pass();

  // Builds the program-wide working lists for this empire, replacing any set,
  // and counts its vehicles by design type (Vehicle_Type_Counts) on the way.
  void Build_Working_Lists();
  // The same walk also sums the empire's maintenance (Maintenance and
  // Limit_Maintenance) when asked, and counts every object into Tally when
  // one is given.
  void Build_Working_Lists(bool Sum_Maintenance, TScore_Vehicle_Tally* Tally);
  // Frees the working lists, whoever they were built for.
  static void Free_Working_Lists();
  void Compute_Trade_Gains();
  void Age_Contact_Counters();
  uint8_t Find_Mega_Evil_Empire() const;
  void Assign_Missing_Design_Types();
  // Every system for an ordinary empire; only its home system for a neutral one.
  bool Is_System_In_Scope(uint8_t System) const;
  // Player claims System, or one within Jumps warp jumps of it.
  static bool Claimed_Within_Jumps(uint8_t Player, uint8_t System, int32_t Jumps);

  TAI_Mind Mind;
  std::string Style;  // AI folder sub-folder of the script files; empty: the race's own
  std::array<bool, Minister_Count + 1> Switches{};  // 1..25
  bool Auto_Minister_New_Vehicles = false;
  bool No_AI_Changes_When_Absent = false;
  // Set for one turn while the computer plays an absent player; never saved.
  bool AI_Takes_Over = false;
  std::array<uint8_t, Reserved_Byte_Count + 1> Reserved_Bytes{};  // 1..7
  std::array<uint8_t, Max_Empires + 1> Anger{};                              // per player 1..20
  std::array<uint16_t, Max_Empires + 1> Turns_Since_War{};                   // per player 1..20
  uint16_t Design_Name_Counter = 0;
  std::array<bool, Enemy_Capability_Count + 1> Enemy_Capabilities{};  // 1..8
  // Number of the last drone group named "Drone nnnn".
  uint16_t Drone_Group_Counter = 0;

  // Work area of the passes, never saved.
  int32_t Threat_Count = 0;
  TColony_Statistics Statistics;
  std::array<std::array<uint16_t, Design_Type_Count + 1>, 2> Vehicle_Type_Counts{};  // [mode][type 1..39]
  TResource_Amounts Maintenance{};
  TResource_Amounts Limit_Maintenance{};
  TConstruction_Totals Construction_Totals;
  TResource_Amounts Queue_Spending{};
  std::array<int32_t, 4> Income{};     // per resource 1..3
  std::array<int32_t, 4> Spendable{};  // per resource 1..3
  std::array<std::array<int32_t, 4>, Max_Empires + 1> Trade_Gains{};  // [player][resource 1..3]
  uint8_t Mega_Evil_Empire = 0;
  int32_t AI_Colonisable_Count = 0;
  int32_t Own_Colony_Count = 0;
  std::array<int32_t, Max_Empires + 1> Scores{};        // per player 1..20
  std::array<int32_t, Max_Empires + 1> Score_Ratios{};  // per player 1..20
  std::array<TbyteList, Political_List_Count + 1> Political_Lists;  // 1..6, player numbers

private:
  void Copy_Values(const TMinisters& Source);

  TEmpire* const Owner;
};
