/*
 * Answers the small questions the ministers share: what kind of work a design is for, how far a
 * place lies from home, whether a ship needs repair, whether a purchase or a fight is acceptable.
 * The functions keep no state between calls apart from a fixed table of colony type names; they
 * read the empires, systems and settings afresh each time. Assign_Design_Type writes the type
 * number that the repair and purchase rules here, and the ministers' ship filters, later test, so
 * its numbers and their ranges must change together. Missing empires or objects give a neutral
 * answer instead of failing.
 */
#include "ai/AITables.h"

#include <array>

#include "ai/AIScripts.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/Fleets.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

namespace {

// The object under Id when it is in play.
TSpace_Object* Live_Object(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}


// An empire not in play counts as difficulty 2, which falls into the default branch of the
// switches below.
uint8_t Difficulty_Of(uint8_t Player) {
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire ? Empire->AI_Difficulty : 2;
}

// The ministers may change the object's cloak.
TSpace_Object* Cloak_Candidate(uint16_t Id) {
  TSpace_Object* Object = Live_Object(Id);
  if (!Object || Object->Get_Owner() == 0) return nullptr;
  const TEmpire* Owner = Empires().In_Play(Object->Get_Owner());
  if (!Owner) return nullptr;
  // A computer empire's objects always qualify. For other empires both the object's own minister
  // control and the empire's cloaking switch must be on.
  if (Owner->Computer_Controlled) return Object;
  const bool Cloaking_On = Owner->Ministers && Owner->Ministers->Switches[Minister_Ship_Cloaking];
  return Object->Get_Minister_Control() && Cloaking_On ? Object : nullptr;
}

// Nearer scores higher: a distance of 3 gives 9997, one of 40 gives 9960.
uint16_t Home_Score(int32_t Distance) { return static_cast<uint16_t>(10000 - static_cast<uint16_t>(Distance)); }

// A rounded share of a component count, as the repair thresholds use it.
int32_t Share_Of(int32_t Count, double Fraction) { return static_cast<int32_t>(Round_To_Int(Count * Fraction)); }

}  // namespace

// A number out of range leaves Text as the caller passed it.
void Get_Colony_Type_Name(int32_t Number, std::string& Text) {
  if (Number >= 1 && Number <= Colony_Type_Count) Text = Built_In_Colony_Type_Name(Number);
}

// Gives 0 for an unknown name. "Imperial Center" is accepted as type 1 whatever the built-in name
// of type 1 is.
int32_t Find_Colony_Type(const std::string& Name) {
  if (Name == "Imperial Center") return 1;
  // The built-in names never change; the colony figures ask this of every
  // colony many times a turn.
  static const std::array<std::string, Colony_Type_Count + 1> Names = [] {
    // Entry 0 stays empty, so the index equals the type number.
    std::array<std::string, Colony_Type_Count + 1> All;
    for (int32_t N = 1; N <= Colony_Type_Count; ++N) All[static_cast<size_t>(N)] = Built_In_Colony_Type_Name(N);
    return All;
  }();
  int32_t Found = 0;
  for (int32_t N = 1; N <= Colony_Type_Count; ++N)
    if (Name == Names[static_cast<size_t>(N)]) Found = N;
  return Found;
}

// The first matching test decides, so the order of the chain is the priority between abilities. A
// ship that launches fighters and has a space yard becomes 8, not 23, while a base with both
// becomes 5 because the base test comes earlier. Moving a line changes the type of every design
// that matches both tests.
void Assign_Design_Type(TVehicle_Design& Design) {
  const TDesign_Abilities& A = Design.Get_Abilities();
  const TVehicle_Size* Hull = Design.Get_Vehicle_Size();
  // Without a hull the kind matches none of the vehicle tests, leaving the abilities and finally
  // the cargo space to decide.
  const uint8_t Kind = Hull ? Hull->Vehicle_Type : uint8_t{Vehicle_Type_None};
  uint16_t Type = 0;
  if (A.Can_Colonize(1)) Type = 9;
  else if (A.Can_Colonize(2)) Type = 10;
  else if (A.Can_Colonize(3)) Type = 11;
  else if (Kind == Vehicle_Type_Base) Type = A.Has_Space_Yard() ? 5 : 4;
  else if (A.Can_Launch_Fighters()) Type = 8;
  else if (A.Can_Launch_Satellites()) Type = 33;
  else if (A.Can_Launch_Drones()) Type = 39;
  else if (A.Can_Lay_Mines()) Type = 12;
  else if (A.Get_Mine_Sweeping() > 0) Type = 13;
  else if (A.Get_Boarding_Attack() > 0) Type = 14;
  else if (A.Has_Space_Yard()) Type = 23;
  else if (A.Get_Open_Warp_Point_Distance() > 0) Type = 15;
  else if (A.Can_Close_Warp_Point()) Type = 16;
  else if (A.Get_Create_Planet_Size() > 0) Type = 17;
  else if (A.Get_Destroy_Planet_Size() > 0) Type = 18;
  else if (A.Can_Create_Star()) Type = 19;
  else if (A.Can_Destroy_Star()) Type = 20;
  else if (A.Can_Create_Storm()) Type = 21;
  else if (A.Can_Destroy_Storm()) Type = 22;
  else if (A.Can_Create_Black_Hole()) Type = 29;
  else if (A.Can_Destroy_Black_Hole()) Type = 30;
  else if (A.Can_Create_Nebulae()) Type = 31;
  else if (A.Can_Destroy_Nebulae()) Type = 32;
  else if (Kind == Vehicle_Type_Satellite) Type = A.Has_Sensors() ? 35 : 25;
  else if (Kind == Vehicle_Type_Drone) {
    TbyteList Masks;
    // Only the target masks are wanted; the other two results are not asked for.
    Design.Get_Warhead_Damage_Details(nullptr, nullptr, &Masks);
    bool Anti_Planet = false;
    // The planets flag of a weapon's target mask.
    for (int32_t I = 1; I <= Masks.Count(); ++I) Anti_Planet = Anti_Planet || (Masks.Get(I) & 2) != 0;
    // One weapon able to hit planets is enough: masks 5 and 2 give 37, because 2 & 2 is set
    // although 5 & 2 is not.
    Type = Anti_Planet ? 37 : 38;
  } else if (Kind == Vehicle_Type_Fighter) Type = 28;
  else if (Kind == Vehicle_Type_Mine) Type = 24;
  else if (Kind == Vehicle_Type_Troop) Type = 27;
  else if (Kind == Vehicle_Type_Weapon_Platform) Type = 26;
  else Type = A.Get_Cargo_Storage() > 0 ? AI_Design_Population_Transport : AI_Design_Attack_Ship;
  Design.Set_Type_Id(Type);
}

// The result is 1 whether or not the cloak changed, so callers cannot learn from it if anything
// happened.
int32_t Auto_Cloak_Object(uint16_t Id) {
  TSpace_Object* Object = Cloak_Candidate(Id);
  if (Object && Object->Can_Cloak()) Object->Cloak();
  return 1;
}

int32_t Auto_Uncloak_Object(uint16_t Id) {
  TSpace_Object* Object = Cloak_Candidate(Id);
  if (Object && Object->Is_Cloaked()) Object->Decloak();
  return 1;
}

bool AI_Level_Random_Chance(uint8_t Player) {
  // Drawn before the difficulty is looked at, so every call uses one random number. Of the values
  // 1 to 10, difficulty 0 passes with 5 to 10, difficulty 1 with 2 to 10, and higher ones always.
  const int32_t N = Random_Range(1, 10);
  switch (Difficulty_Of(Player)) {
    case 0: return N > 4;
    case 1: return N > 1;
    default: return true;
  }
}

double Score_Advantage_Factor(uint8_t Player, uint8_t Other) {
  const TEmpire* Empire = Empires().In_Play(Player);
  // Checked before Scores is read: Other is an index into it, and 0 stands for no empire.
  if (Other == 0 || Other > Max_Empires || !Empire || !Empire->Ministers) return 1.0;
  const auto& Scores = Empire->Ministers->Scores;
  // Strictly more than one and a half times: 160 against 100 gives 1.5, 150 against 100 still
  // gives 1.0.
  return Scores[Player] > 1.5 * Scores[Other] ? 1.5 : 1.0;
}

double AI_Difficulty_Factor(uint8_t Player) {
  switch (Difficulty_Of(Player)) {
    case 0: return 1.0;
    case 1: return 1.3;
    default: return 1.5;
  }
}

bool AI_May_Target_Object(uint8_t Player, uint8_t Owner, uint16_t Id) {
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!Empire) return false;
  const TSpace_Object* Object = Live_Object(Id);
  // An object whose surface and atmosphere the empire can colonize is allowed whatever the treaty
  // with its owner; the treaty is only asked for the rest.
  if (Object && Empire->Can_Colonize(static_cast<uint8_t>(Object->Get_Surface()),
                                     static_cast<uint8_t>(Object->Get_Atmosphere())))
    return true;
  return Empire->Politics && Empire->Politics->Get_Treaty(Owner) < 4;
}

// Tests exploration, not presence: true for a system the player has not explored, and for one that
// does not exist.
bool System_Lacks_Player(uint8_t Player, uint8_t System) {
  TSystem* S = System_List().Get_System(System);
  return !S || !S->Is_Explored_By(Player);
}

int32_t Object_Home_Distance_Score(uint8_t Player, uint16_t Id) {
  const TSpace_Object* Object = Live_Object(Id);
  return Object ? System_Home_Distance_Score(Player, Object->System) : 0;
}

// Measured in warp jumps from the home system, whereas Location_Path_Score measures the travel
// distance between sectors, which separates places within one system.
int32_t System_Home_Distance_Score(uint8_t Player, uint8_t System) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const uint8_t Home = Empire ? Empire->Home_System : 0;
  return Home_Score(System_List().Get_Jump_Count(System, Home));
}

int32_t Object_Path_Score(uint8_t Player, uint16_t Id) {
  const TSpace_Object* Object = Live_Object(Id);
  return Object ? Location_Path_Score(Player, Object->System, Object->Sector) : 0;
}

int32_t Location_Path_Score(uint8_t Player, uint8_t System, uint8_t Sector) {
  const TEmpire* Empire = Empires().In_Play(Player);
  const uint8_t Home = Empire ? Empire->Home_System : 0;
  const uint8_t Home_Sector = Empire ? Empire->Home_Sector : 0;
  return Home_Score(System_List().Get_Travel_Distance(Home, Home_Sector, System, Sector, false, Player));
}

// Only colonies count, on both sides: enemy ships alone give 0, and a single colony of the
// player's own gives 0 however many enemies have settled there.
int32_t Enemy_Present_Without_Us(uint8_t Player, uint8_t System) {
  const TSystem* S = System_List().Get_System(System);
  const TEmpire* Empire = Empires().In_Play(Player);
  if (!S || !Empire || S->Has_Colony_Of(Player)) return 0;
  for (int32_t Other = 1; Other <= Empire_Count; ++Other) {
    if (Other == Player) continue;
    const TEmpire* E = Empires().Get(Other);
    if (!E || E->Eliminated) continue;
    if (Empire->Politics && Empire->Politics->Is_Enemy(Other) && S->Has_Colony_Of(static_cast<uint8_t>(Other)))
      return 1;
  }
  return 0;
}

// Three rules by design type, all needing at least one destroyed component. Without a design the
// component count is 0, so that one component already exceeds the share.
bool Ship_Needs_Repair(uint8_t Player, uint16_t Id) {
  const TSpace_Object* Ship = Live_Object(Id);
  if (!Ship || Ship->Get_Owner() != Player) return false;
  const int32_t Destroyed = Ship->Get_Damaged_Component_Count();
  if (Destroyed < 1) return false;
  const TVehicle_Design* Design = Ship->Get_Design();
  const int32_t Components = Design ? Design->Get_Component_Count() : 0;
  const uint16_t Type = Design ? Design->Get_Type_Id() : 0;
  if (Type == AI_Design_Attack_Ship || Type == AI_Design_Defense_Ship) {
    // With 10 components the share is 3, so the fourth loss sends an attack or defence ship to
    // repair.
    if (Ship->Get_Combat_Strength() == 0.0 || Destroyed > Share_Of(Components, 0.3) || Ship->Is_Crippled())
      return true;
    const TEmpire* Empire = Empires().In_Play(Player);
    const uint16_t Fleet_Number = Ship->Get_Fleet_Id();
    if (!Empire || !Empire->Fleets || Fleet_Number == 0 || !Empire->Fleets->Is_Fleet_Active(Fleet_Number))
      return false;
    if (Ship->Get_Speed() >= 6) return false;
    // Below that share a ship goes only if it slows its fleet: with a fleet maximum of 6, speed 4
    // is under 5 and needs repair, speed 5 does not. Ships of speed 6 or more never go for this
    // reason.
    return Ship->Get_Speed() < Empire->Fleets->Get_Fleet(Fleet_Number)->Get_Max_Speed() - 1;
  }
  // These types mostly depend on one special ability, so any destroyed component is enough.
  if (Type == 6 || (Type >= 12 && Type <= 23) || (Type >= 29 && Type <= 32) || Type == AI_Design_Cargo_Transport)
    return true;
  // For the rest more than a quarter must be gone: of 20 components, the sixth.
  return Destroyed > Share_Of(Components, 0.25) || Ship->Is_Crippled();
}

bool AI_Design_Purchase_Allowed(uint8_t Player, uint16_t Design_Type) {
  constexpr uint16_t Open_Warp_Point = 15;
  const bool Colony_Ship = Design_Type >= 9 && Design_Type <= 11;
  bool Allowed = true;
  if (const TAI_Settings* Settings = AI_Settings()) {
    // The stricter limit is asked first; in the other order an empire far over its limit would
    // still be allowed colony ships.
    if (Settings->Maintenance_Far_Over_Limit(Player)) Allowed = Design_Type == Open_Warp_Point;
    else if (Settings->Maintenance_Over_Limit(Player)) Allowed = Colony_Ship || Design_Type == Open_Warp_Point;
  }
  const TEmpire* Empire = Empires().In_Play(Player);
  // A neutral empire buys colony ships only while there is something on the colonisation list.
  if (Allowed && Colony_Ship && Empire && Empire->Neutral) {
    const TAI_Working_Lists* Lists = AI_Working_Lists();
    if (!Lists || Lists->AI_Colonisation_List.Count() == 0) Allowed = false;
  }
  return Allowed;
}

bool Empire_Over_Maintenance(uint8_t Player) {
  const TAI_Settings* Settings = AI_Settings();
  return Settings && Settings->Maintenance_Over_Limit(Player);
}

bool AI_Strength_Ratio_Acceptable(uint8_t Player, bool Forced, bool Careful, double Ratio) {
  double Threshold = Careful ? 1.0 : 0.8;
  // Difficulty 0 overrides Careful: a ratio of 0.7 is accepted there, but falls short of both 0.8
  // and 1.0 at other difficulties.
  if (Difficulty_Of(Player) == 0) Threshold = 0.6;
  if (Ratio >= Threshold || Forced) return true;
  const TEmpire* Empire = Empires().In_Play(Player);
  // Below the threshold the fight is still accepted while this production figure is under 500,
  // however poor the ratio.
  return Empire && Empire->Ministers && Empire->Ministers->Statistics.Production[1] < 500;
}
