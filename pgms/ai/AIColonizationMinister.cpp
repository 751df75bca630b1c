/*
 * Sends idle colony ships to planets and picks the type of a new colony. Run_Colonization_Minister
 * gathers the ships that Is_Idle_Colony_Ship lets through, then walks the empire's colonisation
 * list in order and gives each suitable planet the ship with the fewest jumps to go.
 * Choose_AI_Colony_Type is a separate entry that loads the settings it needs itself: pressing
 * resource needs decide first, then the first fitting rule of the planet types file. The ship run
 * depends on working lists already built for the same player.
 */
#include "ai/AIColonizationMinister.h"

#include <array>
#include <vector>

#include "ai/AIConstructionScripts.h"
#include "ai/AIPatrolMinisters.h"
#include "ai/AIScripts.h"
#include "ai/AITables.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/Abilities.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitList.h"
#include "empires/Population.h"

namespace {

bool Is_Colony_Ship_Type(uint16_t Type) { return Type >= 9 && Type <= 11; }

// Colony types by number.
enum : int32_t { Mining_Colony = 2, Farming_Colony = 3, Refining_Colony = 4, Research_Compound = 6,
                 Intelligence_Compound = 7 };

// Above this a resource need (or the stored minerals' lack) decides the type.
constexpr int32_t Need_Threshold = 2000;

// What the rule's resource keys ask of the planet: a key above 100 is a
// minimum, scaled to the planet values of the game under finite resources.
bool Below_Value_Key(const TSpace_Object& Planet, int32_t Resource, int32_t Key) {
  // A key of 100 or less sets no minimum, so the planet always passes it.
  if (Key <= 100) return false;
  const int32_t Value = Planet.Get_Resource_Value(static_cast<uint8_t>(Resource));
  if (!Game_Options().Finite_Resources) return Value < Key;
  const TGame_Settings& S = Current_Game_Settings();
  // Under finite resources the key is a percentage of the middle planet value. With a low of 1000
  // and a high of 5000 the middle is 3000, so a key of 120 asks for at least 3600.
  const int32_t Middle = S.Planet_Value_Low_Resources + (S.Planet_Value_High_Resources - S.Planet_Value_Low_Resources) / 2;
  return Value < static_cast<double>(Key) / 100 * Middle;
}

}  // namespace

bool Is_Idle_Colony_Ship(uint8_t Player, uint16_t Id) {
  TSpace_Object* Ship = Field_Object(Id);
  const TEmpire* Empire = Field_Empire(Player);
  if (!Ship || !Empire || Ship->Get_Owner() != Player) return false;
  // A computer empire's ships are all open to the minister; a human player's ship only when it was
  // put under minister control.
  if (!Empire->Computer_Controlled && !Ship->Get_Minister_Control()) return false;
  if (!Is_Colony_Ship_Type(Ship->Get_Design_Type_Id()) || Ship->Get_Status() != 0 || !Ship->Has_Movement_Left())
    return false;
  const TOrders_List* Orders = Ship->Get_Orders();
  if (!Orders) return false;
  if (Orders->Count() == 0) return true;
  // A single order means the ship is busy with something else; only the pair of move and colonize
  // is looked into further.
  if (Orders->Count() < 2) return false;
  const TOrder* First = Orders->Get_Order(1);
  const TOrder* Second = Orders->Get_Order(2);
  // A ship that still has its load order in front fails this test too, so it keeps its orders
  // until it has loaded.
  if (!First || !Second || First->Op != Order_Move_To || Second->Op != Order_Colonize) return false;
  // A target another empire took first keeps the ship on its way: its
  // orders fail and run out by themselves.
  TSpace_Object* Target = Field_Object(Second->Param_Word);
  // If the target has meanwhile become our own colony the trip is pointless, and the ship counts
  // as idle and may be given new orders.
  return Target && Target->Is_Colonized() && Target->Get_Owner() == Player;
}

void Run_Colonization_Minister(uint8_t Player) {
  const TAI_Working_Lists* L = AI_Working_Lists();
  const TEmpire* Empire = Field_Empire(Player);
  // The lists are shared between empires, so a run with another player's lists does nothing.
  if (!L || L->Player != Player || !Empire) return;
  std::vector<TSpace_Object*> Ships;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    // The idle test has already shown that the object and its order list exist, which is why both
    // are used below without a null check.
    if (Is_Idle_Colony_Ship(Player, Id)) Ships.push_back(Field_Object(Id));
  }
  for (int32_t I = 1; I <= L->AI_Colonisation_List.Count() && !Ships.empty(); ++I) {
    TSpace_Object* Planet = Field_Object(L->AI_Colonisation_List.Get(I));
    if (!Planet) continue;
    const int32_t Surface = Planet->Get_Surface();
    // The empire must be able to live with both surface and atmosphere; the single ship is then
    // tested for the surface only.
    if (!Empire->Can_Colonize(static_cast<uint8_t>(Surface), static_cast<uint8_t>(Planet->Get_Atmosphere()))) continue;
    // A ship without a route (the jump count of an unreached system) is
    // still taken when no other can go.
    int32_t Best_Jumps = 999999;
    // An index equal to the number of ships means none was found. The strict comparison below
    // gives a tie to the ship listed first.
    size_t Best = Ships.size();
    for (size_t S = 0; S < Ships.size(); ++S) {
      const TAbilities_Base* Abilities = Ships[S]->Get_Abilities();
      if (!Abilities || !Abilities->Can_Colonize(Surface)) continue;
      const int32_t Jumps = System_List().Get_Jump_Count(Ships[S]->System, Planet->System);
      if (Jumps < Best_Jumps) {
        Best_Jumps = Jumps;
        Best = S;
      }
    }
    if (Best == Ships.size()) continue;
    TSpace_Object& Ship = *Ships[Best];
    TOrders_List& Orders = *Ship.Get_Orders();
    Orders.Clear();
    const TCargo* Cargo = Ship.Get_Cargo();
    // Loading has to come before the move, and is ordered only for a ship that has cargo room but
    // no population aboard.
    if (Cargo && Ship.Get_Cargo_Capacity() > 0 && Cargo->Get_Population().Get_Total() == 0)
      Orders.Add_Order(Order_Load, 0, 0, Cargo_Kind_Population, 0, "");
    Orders.Add_Order(Order_Move_To, Planet->System, Planet->Sector, 0, 0, "");
    Orders.Add_Order(Order_Colonize, Planet->System, Planet->Sector, 0, Planet->Id, "");
    // The ship leaves the pool so that one ship serves one planet; this shifts the indexes, so
    // Best must not be used after it.
    Ships.erase(Ships.begin() + static_cast<std::ptrdiff_t>(Best));
  }
}

void Choose_AI_Colony_Type(uint8_t Player, uint16_t Planet_Id, std::string& Name) {
  // Set before any check, so each early exit and a search without a match still give a usable
  // name.
  Name = "Mining Colony";
  TEmpire* Empire = Field_Empire(Player);
  TSpace_Object* Planet = Field_Object(Planet_Id);
  if (!Empire || !Empire->Ministers || !Planet) return;
  const TMinisters& M = *Empire->Ministers;
  Load_AI_Planet_Types(M.Get_Planet_Types_File());
  // Order execution runs outside the empire's passes: whatever another
  // empire loaded last is replaced by this empire's own settings (the
  // loader skips the read when they are loaded already).
  Load_AI_Settings(M.Get_Settings_File());
  const TAI_Settings* Settings = AI_Settings();

  TColony_Statistics Whole;
  Get_Empire_Statistics(System_List(), Player, false, Whole);
  TColony_Statistics Here;
  // If the system is not found, Here keeps its initial counts for the per-system limit.
  if (TSystem* System = System_List().Get_System(Planet->System)) Get_Colony_Statistics(*System, Player, false, Here);
  const uint8_t State = M.Mind.Get_Mode();
  std::array<int64_t, 4> Need{};
  for (int32_t R = 1; R <= 3; ++R) {
    int64_t Treaty_Income = 0;
    for (int32_t P = 1; P <= Max_Empires; ++P) Treaty_Income += M.Trade_Gains[P][R];
    // Maintenance counts resources from 0, the other tables from 1. With maintenance 3000,
    // spending 4000, treaty income 500 and production 4000 the need is 2500, which is above the
    // threshold.
    Need[R] = int64_t{M.Maintenance[R - 1]} + M.Construction_Totals.Spending[R] - Treaty_Income - Whole.Production[R];
  }

  int32_t Type = 0;
  // The order sets the priority: low stored minerals on a planet valued above 80 come first, then
  // the shortfalls of resources 2, 1 and 3. A match here skips the rules entirely.
  if (Empire->Stored_Amounts[1] <= Need_Threshold && Planet->Get_Resource_Value(1) > 80)
    Type = Mining_Colony;
  else if (Need[2] > Need_Threshold && Planet->Get_Resource_Value(2) >= 50)
    Type = Farming_Colony;
  else if (Need[1] > Need_Threshold && Planet->Get_Resource_Value(1) >= 50)
    Type = Mining_Colony;
  else if (Need[3] > Need_Threshold && Planet->Get_Resource_Value(3) >= 50)
    Type = Refining_Colony;

  for (int32_t I = 1; I <= AI_Planet_Types_Count() && Type == 0; ++I) {
    const TAI_Planet_Types* Rule = AI_Planet_Types(I);
    // The range check also protects the count tables below, which are indexed by colony type.
    if (!Rule || Rule->Colony_Type <= 0 || Rule->Colony_Type > Colony_Type_Count || !Rule->Matches_AI_State(State))
      continue;
    const int32_t T = Rule->Colony_Type;
    bool Dropped = false;
    // Without loaded settings the output caps are ignored, but finished research still rules the
    // type out.
    if (T == Research_Compound)
      Dropped = (Empire->Research && Empire->Research->Is_All_Researched()) ||
                (Settings && Settings->Maximum_Research_Point_Generation <= Whole.Production[4]);
    if (T == Intelligence_Compound)
      Dropped = (Settings && Settings->Maximum_Intelligence_Point_Generation <= Whole.Production[5]) ||
                !Game_Options().Allow_Intel_Projects;
    const int32_t Have = Whole.Colony_Type_Counts[static_cast<size_t>(T)];
    // A limit of 0 means no limit. Reaching the maximum is enough to drop the type, as the new
    // colony would be one too many.
    if (Rule->Max_Total_In_Empire > 0 && Have >= Rule->Max_Total_In_Empire) Dropped = true;
    if (Rule->Max_Per_System > 0 && Here.Colony_Type_Counts[static_cast<size_t>(T)] >= Rule->Max_Per_System)
      Dropped = true;
    // Here equality still passes: with 20 colonies and 25 percent the mark is 5, so having 5
    // allows another and having 6 does not.
    if (Rule->Percent_Of_Colonies > 0 &&
        Have > static_cast<double>(Whole.Colony_Count) * Rule->Percent_Of_Colonies / 100)
      Dropped = true;
    if (Planet->Get_Stellar_Size() < Rule->Min_Planet_Size) Dropped = true;
    if (Below_Value_Key(*Planet, 1, Rule->Mineral_Value) || Below_Value_Key(*Planet, 2, Rule->Organics_Value) ||
        Below_Value_Key(*Planet, 3, Rule->Radioactives_Value))
      Dropped = true;
    // The first rule that survives ends the loop, so the order of rules in the file is their
    // priority.
    if (!Dropped) Type = T;
  }
  if (Type > 0) Get_Colony_Type_Name(Type, Name);
}
