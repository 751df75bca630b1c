#pragma once
// The pieces of a space combat and the list that holds them: the board
// geometry (72 x 63 squares, distance is the larger of the two coordinate
// differences), piece kinds and sizes, weapon mounts, occupancy, hostility
// between empires and the values a piece takes from its space object.
//
// A piece refers to its space object without owning it. The list owns its
// pieces in order of addition; that order is the order of every loop of the
// engine, and a piece's 1-based place in it is its index. Piece ids are
// unique among the pieces present and never renumbered.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Lists.h"

class TCanvas;
class TControl;
class TSpace_Object;
class TSpace_Object_List;
class TShip_Component;
class TVehicle_Size;
class TCombat_Message_Values;
class TCombat_List;
class TEmpire;
class TStratagem;
class TFiring_Strategy;
struct TFiring_Results;

inline constexpr int32_t Combat_Board_Width = 72;   // columns 0..71
inline constexpr int32_t Combat_Board_Height = 63;  // rows 0..62

// Piece kinds.
inline constexpr uint8_t Piece_Ship = 1;
inline constexpr uint8_t Piece_Planet = 2;
inline constexpr uint8_t Piece_Fighters = 3;
inline constexpr uint8_t Piece_Mines = 4;
inline constexpr uint8_t Piece_Satellites = 5;
inline constexpr uint8_t Piece_Drones = 6;
inline constexpr uint8_t Piece_Seekers = 7;
inline constexpr uint8_t Piece_Ownerless = 8;

// Weapon types of a component's weapon part.
inline constexpr uint8_t Weapon_Type_Point_Defense = 3;
inline constexpr uint8_t Weapon_Type_Warhead = 4;

inline constexpr int32_t Max_Reload_Turns = 250;
inline constexpr int32_t Max_Carried_Damage = 50000;
inline constexpr int32_t Max_Armor_Repair_Pool = 10000;

// One flag per square, [x][y]; filled by TCombat_List::Build_Occupancy.
using TOccupancy_Grid = std::array<std::array<bool, Combat_Board_Height>, Combat_Board_Width>;

inline bool Is_On_Board(int32_t X, int32_t Y) {
  return X >= 0 && X < Combat_Board_Width && Y >= 0 && Y < Combat_Board_Height;
}

// Exchanged with the launch routines: launched this turn and capacity this
// turn of fighters, satellites, mines and drones.
struct TLaunch_Record {
  uint8_t Flag = 1;
  uint16_t Fighters_Launched = 0, Fighters_Capacity = 0;
  uint16_t Satellites_Launched = 0, Satellites_Capacity = 0;
  uint16_t Mines_Launched = 0, Mines_Capacity = 0;
  uint16_t Drones_Launched = 0, Drones_Capacity = 0;
};

class TCombat_Piece {
public:
  // Owner is the list whose modifiers and empires the piece fights with;
  // null for a free-standing piece (no modifiers).
  explicit TCombat_Piece(TCombat_List* Owner_List = nullptr) : List(Owner_List) {}
  TCombat_Piece(const TCombat_Piece&) = delete;
  TCombat_Piece& operator=(const TCombat_Piece&) = delete;

  void Init(uint8_t New_Kind, uint8_t New_Owner, TSpace_Object* Object, uint8_t From_System, uint8_t From_Sector,
            bool Cloaked);
  // Copies every field and the five lists (not the list it belongs to).
  void Assign(const TCombat_Piece& Other);
  void Set_List(TCombat_List* Owner_List) { List = Owner_List; }
  TCombat_List* Get_List() const { return List; }

  void Set_Owner(uint8_t New_Owner) { Owner = New_Owner; }
  uint8_t Get_Owner() const { return Owner; }
  TSpace_Object* Get_Object() const { return Space_Object; }
  uint16_t Get_Object_Id() const;
  void Clear_Object() { Space_Object = nullptr; }

  // --- size and geometry ---
  int32_t Get_Width() const { return Is_Large() ? 4 : 1; }
  int32_t Get_Height() const { return Is_Large() ? 4 : 1; }
  bool Is_Large() const { return Kind == Piece_Planet || Kind == Piece_Ownerless; }
  void Get_Centre(int32_t& CX, int32_t& CY) const;
  // Each coordinate is taken only when it lies on the board.
  void Set_Position(int32_t New_X, int32_t New_Y);
  int32_t Distance_To_Cell(int32_t CX, int32_t CY) const;
  int32_t Distance_To_Piece(const TCombat_Piece* Other) const;
  bool Occupies_Cell(int32_t CX, int32_t CY) const;
  bool Is_Adjacent_To_Cell(int32_t CX, int32_t CY) const;
  bool Is_Adjacent_To_Piece(const TCombat_Piece* Other) const;
  // The square beside the other piece on this piece's side; nothing is
  // written when it is absent.
  void Cell_Beside_Piece(uint16_t Other_Id, int32_t& CX, int32_t& CY) const;
  void Find_Free_Cell_Near(int32_t CX, int32_t CY, int32_t& Out_X, int32_t& Out_Y, const TOccupancy_Grid& Grid) const;
  void Nearest_Free_Cell_Beside(uint16_t Other_Id, int32_t& Out_X, int32_t& Out_Y) const;

  // --- weapon mounts (kinds 1 to 6) ---
  int32_t Get_Mount_Count() const { return Weapon_Targets.Count(); }
  const TShip_Component* Get_Weapon_Component(int32_t N) const;
  uint16_t Get_Weapon_Enhancement(int32_t N) const;
  bool Is_Weapon_Destroyed(int32_t N) const;
  bool Is_Weapon_Ready(int32_t N) const;
  uint8_t Get_Reload_Left(int32_t N) const;
  uint8_t Get_Reload_Rate(int32_t N) const;
  uint16_t Get_Weapon_Target(int32_t N) const;
  void Get_Weapon_Lists(TWordList& Components, TWordList& Enhancements, std::vector<bool>& Destroyed) const;
  void Get_Reload_List(TbyteList& Reloads) const;
  int32_t Count_Usable_Weapons(bool Skip_Point_Defense, bool Skip_Warheads) const;
  int32_t Count_Ready_Weapons() const;
  int32_t Get_Max_Range() const;
  int32_t Get_Max_Ready_Range() const;
  int32_t Get_Point_Defense_Range() const;
  int32_t Get_Mount_Damage_At_Range(int32_t Range, int32_t N) const;
  uint16_t Get_First_Weapon_Target(bool Skip_Point_Defense) const;
  bool Set_Weapon_Target(int32_t N, uint16_t Target, bool Force);
  void Set_Mount_Targets(const TWordList& Mounts, uint16_t Target);
  void Set_All_Weapon_Targets(uint16_t Target);
  void Clear_Destroyed_Weapon_Targets();
  void Add_Reload_Turns(int32_t N);
  void Advance_Reload();
  void Clear_Fired_At() { Fired_At.Clear(); }
  // Mounts aimed at the piece lose their target; a seeker group flying at
  // it is taken out of the list.
  void Forget_Piece(uint16_t Id);

  // --- firing and hits (combat/CombatFire.cpp) ---
  // The first mount that may fire now at a hostile target it can reach; 0
  // when none.
  int32_t Next_Weapon_To_Fire(bool Point_Defense_Only) const;
  // Fires the mount (a fighter group fires all its identical mounts with
  // it) and rolls the hit; the damage is applied by the caller.
  void Fire_Weapon(int32_t Mount, TFiring_Results& Results);
  void Fire_Next_Weapon(bool Point_Defense_Only, TFiring_Results& Results);
  // The intact mounts with the mount's component and enhancement.
  void Get_Identical_Mounts(int32_t Mount, TWordList& Mounts) const;
  // 1..99, or 100 when the piece's weapons always hit.
  int32_t Get_To_Hit_Chance(const TCombat_Piece* Target, int32_t Weapon_Modifier) const;
  // Per mount the chance against the target for the window; 0 where the
  // mount cannot hurt it.
  void Get_To_Hit_Chances(const TCombat_Piece* Target, TbyteList& Chances) const;
  // True when the piece was destroyed: it has then been removed from its
  // list and freed, and neither it nor any piece of the list may be used
  // through pointers taken before the call.
  bool Take_Hit(TCombat_Piece* Attacker, TCombat_Piece* Credited, uint8_t Damage_Type, int32_t Damage,
                uint8_t Target_Mask, bool& Planet_Hit);
  // Push, pull or random move of a hit of types 15..17.
  void Apply_Movement_Damage(const TCombat_Piece* Attacker, uint8_t Damage_Type, int32_t Damage);
  bool Can_Be_Moved_By(const TCombat_Piece* Attacker, bool Random) const;
  // Whether a hit of the damage type can do anything to this piece.
  bool Damage_Type_Affects(uint8_t Damage_Type) const;

  // --- target choice (combat/CombatTargeting.cpp) ---
  bool Class_Not_Ignored(const TFiring_Strategy* Strategy) const;
  bool Is_Friendly_Invaded_Planet(uint8_t Empire) const;

  // --- movement, facing, targets ---
  void Use_Movement() {
    if (Movement_Left > 0) --Movement_Left;
  }
  void Restore_Movement() { Movement_Left = Max_Movement; }
  void Set_Movement_Left(uint8_t N) { Movement_Left = N; }
  void Set_Facing(uint8_t Code) { Facing = Code; }
  void Face_From(int32_t FX, int32_t FY);
  void Set_Target_Id(uint16_t Id) { Target_Id = Id; }
  void Set_Launcher_Id(uint16_t Id) { Launcher_Id = Id; }
  void Set_Done_Firing(bool Done) { Done_Firing = Done; }
  bool Is_Fighter_Group() const { return Kind == Piece_Fighters; }
  bool Can_Be_Hit_By_Mask(uint8_t Mask) const;

  // --- values taken from the object ---
  // Start-of-combat state; run on every piece entering a list.
  void Reset();
  // Re-derives the values from the object (after every survived hit).
  void Recalculate();
  void Calc_To_Hit_Offense();
  void Calc_To_Hit_Defense();
  void Calc_Targets_Per_Turn() { Update_Targets_Per_Turn(); }
  void Update_Targets_Per_Turn();
  void Calc_Max_Shields();
  void Calc_Structure();
  void Calc_Max_Structure();
  void Calc_Shield_Kind();
  void Calc_Max_Movement();
  uint8_t Calc_Target_Class() const;
  double Calc_Strength() const;
  int32_t Get_To_Hit_Offense() const;
  int32_t Get_To_Hit_Defense() const { return To_Hit_Defense; }
  uint16_t Get_Targets_Per_Turn() const { return Targets_Per_Turn; }

  void Regenerate();
  void Repair_Armor_At_End();

  uint8_t Get_Damage_Percent() const;
  uint8_t Get_Combat_Damage_Percent() const;
  int32_t Get_Size_Value() const;
  bool Damage_Exceeds(int32_t Amount, double Factor) const;
  bool Is_Doomed(double Factor) const { return Damage_Exceeds(Planned_Damage, Factor); }
  bool Is_Doomed_By_Seekers(double Factor) const { return Damage_Exceeds(Planned_Seeker_Damage, Factor); }

  void Clear_Launch_Counts();
  int32_t Get_Fighter_Launch_Capacity() const;
  int32_t Get_Satellite_Launch_Capacity() const;
  int32_t Get_Mine_Launch_Capacity() const;
  int32_t Get_Drone_Launch_Capacity() const;
  void Get_Launch_Record(TLaunch_Record& Record) const;
  void Set_Launch_Record(const TLaunch_Record& Record);

  // The stratagem the piece fights by: planets their owner's planet
  // stratagem, units and ships their object's (the fleet's when the piece
  // leads or belongs to a formation); seekers and kind 8 none.
  const TStratagem* Get_Stratagem() const;

  // --- display data ---
  std::string Get_Name() const;
  std::string Get_Hull_Code() const;
  std::string Get_Hull_Name() const;
  uint16_t Get_Hull_Id() const;
  uint16_t Get_Design_Id() const;
  std::string Get_Movement_Text() const;
  int32_t Get_Count() const;
  uint16_t Get_Picture_Id() const;
  std::string Get_Picture_File() const;

  // --- drawing and reports (combat/CombatPieceDraw.cpp) ---
  // Draws the piece with its top-left at (Pixel_X, Pixel_Y) as the current
  // player sees it; Options non-zero draws transparent (black left out).
  // The picture is turned to Angle when Angle_Given, else to the piece's
  // facing; not at all when Rotate is off, nor for planets and kind 8.
  void Draw(TCanvas* Canvas, int32_t Pixel_X, int32_t Pixel_Y, uint8_t Options, bool Rotate, int32_t Angle,
            bool Angle_Given) const;
  // Kind 8 opens its object's report, every other piece the combat-piece
  // report.
  void Show_Report(TControl* Window);

  // --- fields ---
  TSpace_Object* Space_Object = nullptr;  // not owned; none for seeker groups
  uint16_t Launcher_Id = 0;
  uint16_t Target_Id = 0;
  uint16_t Seeker_Component = 0;
  int32_t Seeker_Distance = 0;
  int32_t Seeker_Count = 0;
  uint16_t Piece_Id = 0;
  uint8_t Owner = 0;
  uint8_t X = 0;
  uint8_t Y = 0;
  uint8_t Kind = 0;
  uint8_t Movement_Left = 0;
  uint8_t Max_Movement = 0;
  int32_t Shields = 0;
  uint8_t Facing = 0;
  uint8_t Origin_System = 0;
  uint8_t Origin_Sector = 0;
  double Strength = 0.0;
  int32_t Start_Structure = 0;
  int32_t Structure = 0;
  int32_t Max_Structure = 0;
  int32_t Max_Shields = 0;
  uint8_t Shield_Kind = 0;
  bool Was_Cloaked = false;
  uint16_t Targets_Per_Turn = 0;
  int32_t To_Hit_Offense = 0;
  int32_t To_Hit_Defense = 0;
  int32_t Carried_Damage = 0;
  uint8_t Formation_Leader_Number = 0;
  uint8_t Formation_Number = 0;
  uint16_t Formation_Position = 0;
  uint16_t Formation_Id = 0;
  TWordList Weapon_Targets;
  TbyteList Weapon_Reload;
  TWordList Weapon_Components;
  TWordList Weapon_Enhancements;
  TWordList Fired_At;
  uint16_t Launched_Fighters = 0;
  uint16_t Launched_Satellites = 0;
  uint16_t Launched_Mines = 0;
  uint16_t Launched_Drones = 0;
  bool Done_Firing = false;
  int32_t Planned_Damage = 0;
  int32_t Planned_Seeker_Damage = 0;
  uint8_t Target_Class = 0;
  uint16_t Emissive_Armor = 0;
  uint16_t Shield_Regeneration = 0;
  uint16_t Armor_Regeneration = 0;
  int32_t Armor_Repair_Pool = 0;
  uint16_t Shield_From_Damage = 0;

private:
  bool Has_Mount(int32_t N) const { return N >= 1 && N <= Get_Mount_Count(); }
  bool Has_Weapon_Mounts() const { return Kind >= Piece_Ship && Kind <= Piece_Drones; }
  bool Is_Mothballed_Ship() const;
  const TShip_Component* Seeker_Weapon() const;
  // The design's hull of a ship piece whose object is a ship; else none.
  const TVehicle_Size* Ship_Hull() const;
  // Longest range with damage over the intact mounts that pass the test.
  template <typename Test> int32_t Longest_Range(Test Mount_Counts) const;

  TCombat_List* List = nullptr;
};

class TCombat_List {
public:
  TCombat_List();
  ~TCombat_List();
  TCombat_List(const TCombat_List&) = delete;
  TCombat_List& operator=(const TCombat_List&) = delete;

  void Clear();
  void Set_Simulation(bool On) { Simulation = On; }
  void Set_Object_Registry(TSpace_Object_List* Registry) { Object_Registry = Registry; }
  void Set_Location(uint8_t System, uint8_t Sector);

  // A copy of the piece with the next id (largest present + 1), reset and
  // appended; the caller keeps its own piece.
  uint16_t Insert_Copy(const TCombat_Piece& Piece);
  // Start of combat: also enters an owned piece in the report.
  uint16_t Add_Piece(const TCombat_Piece& Piece);
  // Seekers and launched groups: no report entry.
  uint16_t Add_Launched_Piece(const TCombat_Piece& Piece) { return Insert_Copy(Piece); }
  // Inline, as Distance below: the planning and targeting loops call them
  // for every piece and square.
  TCombat_Piece* Get_Piece(int32_t Index) const {
    if (Index < 1 || Index > Count()) return nullptr;
    return Pieces[static_cast<size_t>(Index - 1)].get();
  }
  int32_t Count() const { return static_cast<int32_t>(Pieces.size()); }
  TCombat_Piece* Find_Piece(uint16_t Id) const;
  void Remove_Piece(uint16_t Id);
  void Forget_Piece(uint16_t Id);
  uint16_t Piece_At(int32_t CX, int32_t CY) const;
  void Clear_Planned_Seeker_Damage();

  // --- empires ---
  bool Are_Hostile(uint8_t A, uint8_t B) const;
  void Get_Empires(TbyteList& Out) const;
  void Set_Empire_Order();
  void Set_Computer_Control(uint8_t Empire, bool On);
  void Set_Computer_Control_All(bool On);
  bool Is_Computer_Controlled(uint8_t Empire) const;
  bool Is_Computer_Or_None(uint8_t Empire) const;
  bool All_Computer_Controlled() const;
  int32_t Get_To_Hit_Modifier(uint8_t Empire) const;
  int32_t Get_Damage_Modifier(uint8_t Empire) const;
  int32_t Get_Shield_Modifier(uint8_t Empire) const;
  // A simulation fights for the current player: its empire answers for
  // every side, and sides are named by number.
  TEmpire* Get_Empire(uint8_t Empire) const;
  std::string Get_Empire_Name(uint8_t Empire) const;
  // A simulated side's group colour, else the empire's colour (0 for none).
  uint32_t Get_Empire_Colour(uint8_t Empire) const;
  // A simulated side's numbered box, else the empire's flag.
  void Draw_Owner_Flag(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Empire, bool Large) const;
  uint8_t Get_Display_Player(uint8_t Empire) const;
  // The last empire in acting order not run by the computer; 0 when none.
  uint8_t Get_Human_Participant() const;
  bool Play_Sounds() const;
  // The stratagem the empire's planets fight by; none when it has none.
  const TStratagem* Get_Planet_Stratagem(uint8_t Empire) const;
  // The highest experience, rounded, of the empire's pieces in the combat.
  int32_t Get_Best_Experience(uint8_t Empire) const;

  // Sensor interference and shield disruption of the combat sector; unless
  // simulating, each empire's combat, damage and shield modifiers there.
  void Load_System_Modifiers();

  // --- geometry and occupancy ---
  static int32_t Distance(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    return std::max(std::abs(X1 - X2), std::abs(Y1 - Y2));
  }
  static int32_t Clamp_X(int32_t Value);
  static int32_t Clamp_Y(int32_t Value);
  void Build_Occupancy(TOccupancy_Grid& Grid) const;
  static void Mark_Occupied(TOccupancy_Grid& Grid, const TCombat_Piece& Piece);
  static bool Is_Area_Occupied(int32_t AX, int32_t AY, int32_t Width, int32_t Height, const TOccupancy_Grid& Grid);
  bool Is_Area_Occupied_Now(int32_t AX, int32_t AY, int32_t Width, int32_t Height) const;
  static bool Is_Area_Surrounded(int32_t AX, int32_t AY, int32_t Width, int32_t Height, const TOccupancy_Grid& Grid);

  // --- fields ---
  std::vector<std::unique_ptr<TCombat_Piece>> Pieces;
  uint8_t Combat_System = 0;
  uint8_t Combat_Sector = 0;
  uint8_t Combat_Turn = 1;
  bool Simulation = false;
  TSpace_Object_List* Object_Registry = nullptr;
  std::array<bool, Max_Empires + 1> Computer_Control{};  // [empire], 1..20
  int32_t Sensor_Interference = 0;
  int32_t Shield_Disruption = 0;
  std::array<int32_t, Max_Empires + 1> To_Hit_Modifier{};
  std::array<int32_t, Max_Empires + 1> Damage_Modifier{};
  std::array<int32_t, Max_Empires + 1> Shield_Modifier{};
  std::unique_ptr<TCombat_Message_Values> Report;
  TbyteList Empire_Order;
};

inline int32_t TCombat_Piece::Distance_To_Cell(int32_t CX, int32_t CY) const {
  return TCombat_List::Distance(X, Y, CX, CY);
}

// The combat in progress (none between combats): the driver or the
// simulator creates it and frees it.
TCombat_List* Current_Combat_List();
void Set_Current_Combat_List(TCombat_List* List);

// The mark of a side in a combat window: the numbered box of side Empire in a
// simulation, else that empire's flag.
void Draw_Combat_Side_Flag(TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Empire, bool Large, bool Simulation);
