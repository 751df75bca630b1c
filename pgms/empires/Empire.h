#pragma once
// One player's empire: names and race description, the player's settings
// and password, stored resources and points, race age, waypoints, tagged
// minefields and systems to avoid, and the owned sub-records (research,
// intelligence, politics, racial traits, design/colony/queue types,
// construction queues, event log, fleets, stratagems, happiness, ministers,
// options). The game keeps the empires in one array indexed by player
// number (Empires ()).
//
// The player's password is kept only as a salted hash of the text as
// sign-in compares it (see Hash_Password); it is never stored, written or
// logged in the clear.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Lists.h"

class TStream_Writer;
class TStream_Reader;
class TCanvas;
class TStratagem;
class TEmpire_Research;
class TEmpire_Intelligence;
class TEmpire_Politics;
class TEmpire_Race_Traits;
class TEmpire_Design_Types;
class TEmpire_Colony_Types;
class TEmpire_Queue_Types;
class TEmpire_Construction_Queues;
class TEmpire_Log_Entry_List;
class TEmpire_Fleet_List;
class TEmpire_Stratagem_List;
class TEmpire_Happiness;
class TMinisters;
class TEmpire_Options;

// Cap of every race-point adder.
inline constexpr int32_t Max_Race_Points = 500000000;
inline constexpr int32_t Waypoint_Count = 10;
// Stored amounts: 1 minerals, 2 organics, 3 radioactives, 4 research points,
// 5 intelligence points.
inline constexpr int32_t Stored_Amount_Count = 5;
inline constexpr int32_t Surface_Kind_Count = 3;
inline constexpr int32_t Atmosphere_Kind_Count = 5;

struct TWaypoint {
  std::string Name;
  uint8_t System = 0;  // 0: unset
  uint8_t Sector = 0;
};

class TEmpire {
public:
  // Creates the owned parts in their order (each with this empire as its
  // owner), gives every field its default and loads the repair priorities.
  TEmpire();
  ~TEmpire();
  TEmpire(const TEmpire&) = delete;
  TEmpire& operator=(const TEmpire&) = delete;

  // --- names and text ---
  std::string Get_Name() const;          // Empire_Name + " " + Empire_Type, trimmed
  const std::string& Get_Empire_Name() const { return Empire_Name; }
  std::string Get_Emperor_Name() const;  // Emperor_Title + " " + Emperor_Name, trimmed
  const std::string& Get_Race_Name() const { return Race_Name; }
  const std::string& Get_Race_Picture_Set() const { return Race_Picture_Set; }

  void Set_Empire_Name(const std::string& Name, const std::string& Type);
  void Set_Emperor_Name(const std::string& Name, const std::string& Title);
  // Race_Name and Race_Picture_Set both become Name.
  void Set_Race(const std::string& Name);
  void Set_Neutral_Picture_Set(const std::string& Set) { Neutral_Picture_Set = Set; }
  // The password is stored as its hash (an empty or blank text: no password).
  void Set_Email_And_Password(const std::string& New_Email, const std::string& New_Password);
  // Stores a password that is already a stored hash (or empty) as it is: a
  // computer empire takes a copy of the game's master password.
  void Set_Email_And_Password_Hash(const std::string& New_Email, const std::string& Password_Hash);
  void Set_Design_Name_File(const std::string& File) { Design_Name_File = File; }
  void Set_Color(uint32_t Value) { Color = Value; }
  void Set_AI_Difficulty(uint8_t Value) { AI_Difficulty = Value; }
  void Set_Computer_Controlled(bool Value) { Computer_Controlled = Value; }
  void Set_Race_Minister_Style(bool Value) { Race_Minister_Style = Value; }
  void Set_Neutral(bool Value) { Neutral = Value; }
  void Set_Start_Sector(uint8_t Sector) { Home_Sector = Sector; }
  void Set_Descriptions(const std::string& Biological, const std::string& Society, const std::string& History,
                        const std::string& Demeanor_Text, const std::string& Happiness);
  // Stores the system and claims it for this empire.
  void Set_Home_System(uint8_t System);
  void Set_Atmosphere(uint8_t Value);
  void Set_Planet_Surface(uint8_t Value);
  void Allow_Surface(uint8_t Surface_Kind);
  bool Can_Colonize(uint8_t Surface_Kind, uint8_t Atmosphere_Kind) const;
  bool Can_Breathe(uint8_t Atmosphere_Kind) const;

  // --- password ---
  // The stored form: a salted hash, or empty for no password.
  const std::string& Get_Password() const { return Password; }
  bool Has_Password() const { return !Password.empty(); }
  // Whether Text is this empire's password (as sign-in compares it).
  bool Check_Password(const std::string& Text) const;
  const std::string& Get_Email() const { return Email; }

  // --- computed figures ---
  int32_t Get_Maintenance_Percent() const;
  int32_t Get_Reproduction_Percent() const;
  void Get_Base_Usage_Rates(int32_t& Minerals, int32_t& Organics, int32_t& Radioactives) const;
  int32_t Get_Statistic(int32_t Kind) const;
  TStratagem* Get_Default_Stratagem() const;
  void Draw_Flag(TCanvas* Canvas, int32_t X, int32_t Y, bool Large) const;

  // --- race age ---
  void Add_Race_Points(int32_t N);
  void Add_Race_Points_Tenth(int32_t N);
  void Add_Hundred_Race_Points() { Add_Race_Points(100); }
  std::string Get_Race_Age_Text() const;

  // --- waypoints 1..10 (other indexes raise EListError) ---
  void Set_Waypoint(int32_t Index, const std::string& Name, uint8_t System, uint8_t Sector);
  void Get_Waypoint(int32_t Index, std::string& Name, uint8_t& System, uint8_t& Sector) const;
  void Clear_Waypoint(int32_t Index);
  bool Has_Waypoint(int32_t Index) const;
  bool Has_Any_Waypoint() const;

  // --- tagged minefields and systems to avoid ---
  void Add_Tagged_Minefield(uint8_t System, uint8_t Sector);
  bool Remove_Tagged_Minefield(uint8_t System, uint8_t Sector);
  bool Is_Minefield_Tagged(uint8_t System, uint8_t Sector) const;
  void Add_System_To_Avoid(uint8_t System);
  void Remove_System_To_Avoid(uint8_t System);
  bool Is_System_To_Avoid(uint8_t System) const;

  // --- empire-wide routines ---
  void Eliminate();
  bool Is_Defeated() const;
  bool Can_Purge_Design(uint16_t Design_Id) const;
  void Reset_For_Empire_File();
  // With a non-empty text: it becomes the password and the player's log
  // says so (without the text). With an empty one: a new password is drawn
  // from the secure generator and returned in Generated, not stored.
  void Reset_Password(const std::string& New_Password, std::string& Generated);
  // Clears the repair priorities and reads them from the data folder's file.
  void Load_Repair_Priorities();

  // --- copy and stream ---
  void Assign(const TEmpire& Source);
  // Game file: Partial false, Empire_File false; empire file: false, true;
  // player-orders file: true, false.
  bool Write_To_Stream(TStream_Writer& Writer, bool Partial, bool Empire_File) const;
  bool Read_From_Stream(TStream_Reader& Reader, bool Partial, bool Empire_File);

  // --- pictures (EmpirePictures.cpp) ---
  // The race pictures folder, or the neutral race pictures folder for a
  // neutral empire.
  std::string Get_Race_Folder() const;
  // Pictures folder + Race_Picture_Set + "\" + Race_Picture_Set.
  std::string Get_Race_Picture_Prefix() const;
  // The race's portrait: the picture prefix + "_Race_Portrait.bmp".
  std::string Get_Race_Portrait_File() const;
  void Load_Pictures(bool Skip_Small_Pictures);
  void Load_Hull_Mini_Pictures();
  void Load_Group_Mini_Pictures();
  std::string Get_Shields_Picture_File() const;
  std::string Get_Big_Explosion_Picture_File() const;
  // A race folder name for this empire (lower case); empty when the folder
  // holds no race folders at all.
  std::string Pick_Random_Race(bool Only_Earlier, bool Neutral_Races) const;

  // --- fields ---
  uint8_t Player = 0;
  std::unique_ptr<TEmpire_Research> Research;
  std::unique_ptr<TEmpire_Intelligence> Intelligence;
  std::unique_ptr<TEmpire_Politics> Politics;
  std::unique_ptr<TEmpire_Race_Traits> Race_Traits;
  std::unique_ptr<TEmpire_Design_Types> Design_Types;
  std::unique_ptr<TEmpire_Colony_Types> Colony_Types;
  std::unique_ptr<TEmpire_Queue_Types> Queue_Types;
  std::unique_ptr<TEmpire_Construction_Queues> Construction_Queues;
  std::unique_ptr<TEmpire_Log_Entry_List> Log;
  std::unique_ptr<TEmpire_Fleet_List> Fleets;
  std::unique_ptr<TEmpire_Stratagem_List> Stratagems;
  std::unique_ptr<TEmpire_Happiness> Happiness;
  std::unique_ptr<TMinisters> Ministers;
  std::unique_ptr<TEmpire_Options> Options;
  std::string Emperor_Name;
  std::string Emperor_Title;
  std::string Empire_Name;
  std::string Empire_Type;
  std::string Race_Name;
  std::string Race_Picture_Set;
  std::string Neutral_Picture_Set;
  std::string Design_Name_File;

private:
  std::string Password;  // salted hash, or empty for no password
  std::string Email;

public:
  uint32_t Color = 0;
  bool Computer_Controlled = false;
  uint8_t AI_Difficulty = 2;
  bool Race_Minister_Style = false;
  uint8_t Home_System = 0;
  uint8_t Home_Sector = 0;
  uint8_t Atmosphere = 3;
  uint8_t Surface = 1;
  std::string Biological_Description;
  std::string Society_Description;
  std::string General_History;
  std::string Demeanor;
  std::string Happiness_Type;
  int32_t Race_Points = 0;
  std::array<bool, Surface_Kind_Count + 1> Colonizable_Surfaces{};       // [1..3]
  std::array<bool, Atmosphere_Kind_Count + 1> Breathable_Atmospheres{};  // [1..5]
  TbyteList Avoid_Systems;
  std::vector<std::string> Repair_Priorities;
  std::array<TWaypoint, Waypoint_Count + 1> Waypoints{};  // [1..10]
  uint16_t Default_Formation = 1;
  uint16_t Default_Fleet_Strategy = 1;
  uint16_t Default_Stratagem = 1;
  uint32_t Spare_Value_1 = 0;
  uint8_t Maintenance_Percent = 0;
  uint8_t Reproduction_Percent = 0;
  bool Neutral = false;
  bool Eliminated = false;
  std::string Network_Player_Name;
  uint8_t Spare_Value_2 = 100;
  std::array<int32_t, Stored_Amount_Count + 1> Stored_Amounts{};  // [1..5]
  TbyteList Tagged_Minefield_Systems;
  TbyteList Tagged_Minefield_Sectors;  // parallel to the systems
  uint8_t Spare_Value_3 = 4;

private:
  void Check_Waypoint_Index(int32_t Index) const;
  bool Read_Body(TStream_Reader& Reader, bool Partial);
};

// --- the empire array ---------------------------------------------------------

// Slots 1..Max_Empires; the empire in slot p has Player p.
class TEmpire_Array {
public:
  TEmpire_Array() = default;
  TEmpire_Array(const TEmpire_Array&) = delete;
  TEmpire_Array& operator=(const TEmpire_Array&) = delete;

  // The empire in the slot; null for an empty slot or a number outside
  // 1..Max_Empires.
  TEmpire* operator[](int32_t Player) const { return Get(Player); }
  TEmpire* Get(int32_t Player) const;
  // The empire of a player of the current game (1..Empire_Count); null for
  // an empty slot or any other number.
  TEmpire* In_Play(int32_t Player) const { return Is_Empire_In_Play(Player) ? Get(Player) : nullptr; }
  // Puts Empire into the slot (freeing what was there) and sets its Player;
  // raises Exception for a number outside 1..Max_Empires.
  TEmpire& Set(int32_t Player, std::unique_ptr<TEmpire> Empire);
  // A new empire in the slot.
  TEmpire& Create(int32_t Player);
  void Free(int32_t Player);
  void Free_All();

private:
  std::array<std::unique_ptr<TEmpire>, Max_Empires + 1> Slots;
};

TEmpire_Array& Empires();
// Frees every empire (new games, loading, tests).
void Reset_Empires();

// The number of slots 1..Empire_Count whose empire is not computer-controlled
// (eliminated empires count).
int32_t Count_Human_Players();

// --- random names (EmpirePictures.cpp) ---------------------------------------------
// A random line of the data folder's names file; empty when it has none. A
// file that cannot be read is reported in a "Load Error" box.
std::string Pick_Random_Empire_Name();
std::string Pick_Random_Emperor_Name();
std::string Pick_Random_Empire_Type();
std::string Pick_Random_Emperor_Title();
