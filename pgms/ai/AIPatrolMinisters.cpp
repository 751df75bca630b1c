/*
 * Gives single warships their orders for three jobs: going out through border warp points, meeting
 * enemy sightings in defended systems, and watching a colony or star. Each run walks the
 * controlled vehicles in the shared working lists, tests a ship, finds it a target and adds the
 * orders. Those lists hold one player's data at a time, and the three runs do nothing when they
 * belong to somebody else. They also carry state from ship to ship: exploration uses up border
 * entries, and defence adds each ship's strength to its target. List positions count from 1.
 */
#include "ai/AIPatrolMinisters.h"

#include "ai/AIEnemyLocations.h"
#include "ai/AITables.h"
#include "ai/MinisterPasses.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/Fleets.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace {

// The centre sector of a system, where its star stands.
constexpr uint8_t Star_Sector = 84;
// Flag of the enemy capabilities: stars may be destroyed or altered.
constexpr int32_t Star_Alteration_Flag = 7;

// The ship belongs to Player and the computer commands it.
TSpace_Object* Commanded_Ship(uint8_t Player, uint16_t Id) {
  // A stale id, an empire out of play and a ship of another owner all give null, so callers need
  // one test before they use the ship.
  TSpace_Object* Ship = Field_Object(Id);
  const TEmpire* Empire = Field_Empire(Player);
  if (!Ship || !Empire || Ship->Get_Owner() != Player) return nullptr;
  // Where the computer does not run the whole empire, a ship must have been handed to the
  // ministers itself.
  return Empire->Computer_Controlled || Ship->Get_Minister_Control() ? Ship : nullptr;
}

// A carrier counts as a warship while more than half full of its craft.
bool Full_Carrier(uint16_t Type, uint16_t Id) {
  // Each carrier type is judged by its own kind of cargo, so the two tests cannot be swapped.
  return (Type == 8 && Cargo_Kind3_Over_Half(Id)) || (Type == 39 && Cargo_Kind6_Over_Half(Id));
}

// Looks at the first order alone. The range test leans on the numbering of the order constants: an
// operation numbered between the two ends counts as seeking.
bool Idle_Or_Seeking(TSpace_Object& Ship) {
  const TOrders_List* Orders = Ship.Get_Orders();
  if (!Orders || Orders->Count() == 0) return true;
  const uint8_t Op = Orders->Get_Order(1)->Op;
  return Op >= Order_Seek_To && Op <= Order_Minister_Seek_After;
}

// Word holds the warp point of a warp, or the id of an object to seek, whose name goes into Text.
// A ship without an order list is passed over silently.
void Give(TSpace_Object& Ship, uint8_t Op, uint8_t System, uint8_t Sector, uint16_t Word = 0,
          const std::string& Text = "") {
  if (TOrders_List* Orders = Ship.Get_Orders()) Orders->Add_Order(Op, System, Sector, 0, Word, Text);
}

// False as well when the empire has no ministers, which sends a patrol to a colony instead of a
// star.
bool Enemies_Alter_Stars(uint8_t Player) {
  const TEmpire* Empire = Field_Empire(Player);
  return Empire && Empire->Ministers && Empire->Ministers->Enemy_Capabilities[Star_Alteration_Flag];
}

bool Changes_Forbidden(uint8_t Player) {
  const TEmpire* Empire = Field_Empire(Player);
  return Empire && Empire->Ministers && Empire->Ministers->Changes_Forbidden();
}

// There is one shared set of lists, so the player is compared before use; otherwise a run could
// act on what was gathered for another empire.
TAI_Working_Lists* Lists_For(uint8_t Player) {
  TAI_Working_Lists* L = AI_Working_Lists();
  return L && L->Player == Player ? L : nullptr;
}

// The three border lists are parallel: position N in each describes the same warp point. They must
// grow and shrink together.
void Copy_Border_Entry(TAI_Working_Lists& L, uint8_t System, uint8_t Sector, uint16_t Warp_Point) {
  L.AI_Border_Systems.Add(System);
  L.AI_Border_Sectors.Add(Sector);
  L.AI_Border_Warp_Points.Add(Warp_Point);
}

}  // namespace

TEmpire* Field_Empire(uint8_t Player) { return Is_Empire_In_Play(Player) ? Empires().Get(Player) : nullptr; }

// An unused slot may still return an object, so being in use is tested as well as null.
TSpace_Object* Field_Object(uint16_t Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object && !Object->Is_Unused() ? Object : nullptr;
}

// --- exploration ------------------------------------------------------------------------------

void Run_Exploration_Minister(uint8_t Player) {
  TAI_Working_Lists* L = Lists_For(Player);
  const TEmpire* Empire = Field_Empire(Player);
  if (!L || !Empire || !Empire->Ministers) return;
  const int32_t Attack_Ships = Empire->Ministers->Vehicle_Type_Counts[0][AI_Design_Attack_Ship];
  // Plenty of attack ships: the whole frontier is explored, and each border
  // point may take two or three of them.
  if (L->AI_Border_Systems.Count() == 0 && 3 * L->AI_Frontier_Systems.Count() < Attack_Ships)
    for (int32_t I = 1; I <= L->AI_Frontier_Systems.Count(); ++I)
      Copy_Border_Entry(*L, L->AI_Frontier_Systems.Get(I), L->AI_Frontier_Sectors.Get(I),
                        L->AI_Frontier_Warp_Points.Get(I));
  // Repeated entries let several ships take the same point. With 2 points and 30 attack ships, the
  // first gets two copies (10 < 30, then 24 < 30) and the second one copy (20 < 30, but 40 is too
  // many), which makes 5 entries.
  if (5 * L->AI_Border_Systems.Count() < Attack_Ships) {
    // The count is fixed before the loop, so the copies added at the end are not copied again.
    const int32_t Present = L->AI_Border_Systems.Count();
    for (int32_t I = 1; I <= Present; ++I) {
      const uint8_t System = L->AI_Border_Systems.Get(I), Sector = L->AI_Border_Sectors.Get(I);
      const uint16_t Warp_Point = L->AI_Border_Warp_Points.Get(I);
      if (5 * L->AI_Border_Systems.Count() < Attack_Ships) Copy_Border_Entry(*L, System, Sector, Warp_Point);
      if (8 * L->AI_Border_Systems.Count() < Attack_Ships) Copy_Border_Entry(*L, System, Sector, Warp_Point);
    }
  }
  // Tested after the lists have grown, so the extra entries stay in the shared lists even when no
  // ship may be sent.
  if (L->AI_Controlled_Vehicles.Count() == 0 || L->AI_Border_Systems.Count() == 0 || Changes_Forbidden(Player)) return;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    // Is_Explorer also asks for a border entry that is still free, so once the last is taken the
    // remaining ships fail here. Its success proves that the object exists, which the dereference
    // below relies on.
    if (!Is_Explorer(Player, Id)) continue;
    TSpace_Object& Ship = *Field_Object(Id);
    uint8_t System = 0, Sector = 0;
    uint16_t Warp_Point = 0;
    int32_t Position = 0;
    const uint16_t Distance = Find_Exploration_Target(Player, System, Sector, Warp_Point, Ship.System, Ship.Sector,
                                                      Position);
    if (Distance == 0) continue;
    Give(Ship, Order_Minister_Seek_To, System, Sector);
    // Out of reach this turn: the warp is ordered once the ship is there.
    if (Ship.Get_Movement_Left() >= Distance) Give(Ship, Order_Warp, System, Sector, Warp_Point);
    // Takes the entry away so that the next ship goes elsewhere, unless a copy of the same point
    // is left.
    Remove_Border_Entry(Position);
  }
}

bool Is_Explorer(uint8_t Player, uint16_t Ship_Id) {
  TSpace_Object* Ship = Commanded_Ship(Player, Ship_Id);
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!Ship || !L) return false;
  const uint16_t Type = Ship->Get_Design_Type_Id();
  if (Type != 1 && Type != 3 && !Full_Carrier(Type, Ship_Id)) return false;
  // Stricter than the other two candidate tests: more than three damaged components or a lack of
  // supply keeps a ship at home.
  return Ship->Get_Status() == 0 && Ship->Get_Damaged_Component_Count() <= 3 && !Ship->Is_Out_Of_Supply() &&
         L->AI_Border_Systems.Count() > 0 && Ship->Get_Fleet_Id() == 0 && Idle_Or_Seeking(*Ship);
}

uint16_t Find_Exploration_Target(uint8_t Player, uint8_t& System, uint8_t& Sector, uint16_t& Warp_Point_Id,
                                 uint8_t Ship_System, uint8_t Ship_Sector, int32_t& Position) {
  const TAI_Working_Lists* L = Lists_For(Player);
  Position = 0;
  if (!L) return 0;
  // Starting from the unreachable distance means that a point which cannot be reached is never
  // chosen, and Position then stays 0.
  uint16_t Best = Unreachable_Distance;
  for (int32_t I = 1; I <= L->AI_Border_Systems.Count(); ++I) {
    const uint16_t Distance = System_List().Get_Travel_Distance(L->AI_Border_Systems.Get(I), L->AI_Border_Sectors.Get(I),
                                                                Ship_System, Ship_Sector, true, Player);
    // With equal distances the earlier entry wins.
    if (Distance < Best) {
      Best = Distance;
      Position = I;
    }
  }
  if (Position == 0) return 0;
  System = L->AI_Border_Systems.Get(Position);
  Sector = L->AI_Border_Sectors.Get(Position);
  Warp_Point_Id = L->AI_Border_Warp_Points.Get(Position);
  return Best;
}

void Remove_Border_Entry(int32_t Position) {
  TAI_Working_Lists* L = AI_Working_Lists();
  // A position outside the list is ignored, so a failed search that left Position at 0 removes
  // nothing.
  if (!L || Position < 1 || Position > L->AI_Border_Systems.Count()) return;
  L->AI_Border_Systems.Delete(Position);
  L->AI_Border_Sectors.Delete(Position);
  L->AI_Border_Warp_Points.Delete(Position);
}

// --- defence ----------------------------------------------------------------------------------

void Run_Defense_Minister(uint8_t Player) {
  const TAI_Working_Lists* L = Lists_For(Player);
  const TEmpire* Empire = Field_Empire(Player);
  if (!L || !Empire || L->AI_Controlled_Vehicles.Count() == 0 || L->AI_Enemy_Sightings.Count() == 0 ||
      Changes_Forbidden(Player))
    return;
  // Fleets take the defence then; their leaders ask for it themselves.
  if (Empire->Fleets && Empire->Fleets->Count_Active_Fleets() > 0) return;
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    // Each order raises the strength committed to its target, so the ships earlier in the list
    // influence where later ones go.
    if (Is_Defense_Candidate(Player, Id)) Order_Ship_For_Defense(Id);
  }
}

// Wider than the explorer test: types 2 and 34 may defend too, and neither damage nor supply is
// looked at.
bool Is_Defense_Candidate(uint8_t Player, uint16_t Ship_Id) {
  TSpace_Object* Ship = Commanded_Ship(Player, Ship_Id);
  if (!Ship) return false;
  const uint16_t Type = Ship->Get_Design_Type_Id();
  if (Type != 1 && Type != 2 && Type != 3 && Type != 34 && !Full_Carrier(Type, Ship_Id)) return false;
  return Ship->Get_Status() == 0 && Ship->Get_Fleet_Id() == 0 && Idle_Or_Seeking(*Ship);
}

// Hands out positions and not entries, so Targets is good only while the sightings list keeps its
// order and length.
void Defended_Sightings(const TEmpire& Empire, TWordList& Targets) {
  Targets.Clear();
  const TAI_Working_Lists* L = Lists_For(Empire.Player);
  if (!L || !Empire.Ministers) return;
  const TAI_Mind& Mind = Empire.Ministers->Mind;
  if (Mind.Mode != AI_Mode_Defend_Short_Term && Mind.Mode != AI_Mode_Defend_Long_Term) return;
  for (int32_t I = 1; I <= L->AI_Enemy_Sightings.Count(); ++I)
    if (Mind.Defend_Systems.Index_Of(L->AI_Enemy_Sightings.Get_Entry(I)->System) >= 1)
      Targets.Add(static_cast<uint16_t>(I));
}

void Order_Ship_For_Defense(uint16_t Ship_Id) {
  TSpace_Object* Ship = Field_Object(Ship_Id);
  const uint8_t Player = Ship ? Ship->Get_Owner() : 0;
  const TEmpire* Empire = Field_Empire(Player);
  TAI_Working_Lists* L = Lists_For(Player);
  if (!Ship || !Empire || !Empire->Ministers || !L) return;
  TWordList Targets;
  Defended_Sightings(*Empire, Targets);
  if (Targets.Count() == 0) return;
  // The last argument tells the sort whether the ship sails in a fleet; the order it leaves
  // decides which target is tried first.
  Sort_Enemy_Locations_By(Player, L->AI_Enemy_Sightings, Targets, Ship->Get_Fleet_Id() != 0);
  const double Factor = AI_Difficulty_Factor(Player);
  TAI_Enemy_Location_Entry* Target = nullptr;
  // Takes the first target whose scaled value is not yet exceeded. With a value of 100 and a
  // factor of 1.5 the limit is 150: at 120 committed, a ship of strength 60 is still accepted and
  // brings it to 180, so the next ship passes on.
  for (int32_t I = 1; I <= Targets.Count() && !Target; ++I) {
    TAI_Enemy_Location_Entry* E = L->AI_Enemy_Sightings.Get_Entry(Targets.Get(I));
    if (static_cast<double>(Round_To_Int(E->Value * Factor)) >= E->Committed) Target = E;
  }
  if (!Target) return;
  // A ship already in the target's sector attacks; the others are sent there first, after the
  // object itself when movement is simultaneous.
  if (Ship->Is_At(Target->System, Target->Sector)) {
    Give(*Ship, Order_Attack, Target->System, Target->Sector);
  } else if (Game_Options().Simultaneous_Movement) {
    // Only an object that still exists can be sought after.
    if (TSpace_Object* Enemy = Field_Object(Target->Object_Id))
      Give(*Ship, Order_Minister_Seek_After, Target->System, Target->Sector, Enemy->Id, Enemy->Get_Name());
  } else {
    Give(*Ship, Order_Minister_Seek_To, Target->System, Target->Sector);
  }
  // Kept in the shared sightings, where the search for the next ship reads it.
  Target->Committed += Ship->Get_Combat_Strength();
}

// --- patrol -----------------------------------------------------------------------------------

void Run_Patrol_Minister(uint8_t Player) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L || L->AI_Controlled_Vehicles.Count() == 0) return;
  // Gathered once for the whole run and passed along, so that the colonies are not summed again
  // for each ship.
  TPatrol_Values Values;
  Gather_Patrol_Values(Player, Values);
  for (int32_t I = 1; I <= L->AI_Controlled_Vehicles.Count(); ++I) {
    const uint16_t Id = L->AI_Controlled_Vehicles.Get(I);
    if (!Is_Patrol_Candidate(Player, Id)) continue;
    TSpace_Object& Ship = *Field_Object(Id);
    uint8_t System = 0, Sector = 0;
    // The target does not depend on the ship, so candidates head for the same place. A distance of
    // 0 gives no order.
    if (Find_Patrol_Target(Player, System, Sector, Ship.System, Ship.Sector, &Values) > 0)
      Give(Ship, Order_Minister_Seek_To, System, Sector);
  }
}

// Needs an empty order list, not merely a seeking ship, so one that another minister has just
// ordered is left alone.
bool Is_Patrol_Candidate(uint8_t Player, uint16_t Ship_Id) {
  TSpace_Object* Ship = Commanded_Ship(Player, Ship_Id);
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!Ship || !L) return false;
  const uint16_t Type = Ship->Get_Design_Type_Id();
  if (Type != 1 && Type != 2 && Type != 3 && !Full_Carrier(Type, Ship_Id)) return false;
  const TOrders_List* Orders = Ship->Get_Orders();
  return Ship->Get_Status() == 0 && L->AI_Own_Colonies.Count() > 0 && (!Orders || Orders->Count() == 0) &&
         Ship->Get_Fleet_Id() == 0;
}

void Gather_Patrol_Values(uint8_t Player, TPatrol_Values& Values) {
  // Sized and zeroed before the early return, so callers get a usable table even when nothing is
  // gathered. Slot 0 is unused, which lets the system number be the index.
  Values.assign(static_cast<size_t>(System_List().Count()) + 1, 0);
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L || !Enemies_Alter_Stars(Player)) return;
  for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Colony = Field_Object(L->AI_Own_Colonies.Get(I));
    const TPlanet_Owner* Owner = Colony ? Colony->Get_Planet_Owner() : nullptr;
    // Skips lost colonies, and systems beyond the table, which would write past its end.
    if (!Owner || Colony->Get_Owner() != Player || Colony->System >= Values.size()) continue;
    Values[Colony->System] += Owner->Get_Production(1, false) + Owner->Get_Production(4, false);
  }
}

uint16_t Find_Patrol_Target(uint8_t Player, uint8_t& System, uint8_t& Sector, uint8_t Ship_System, uint8_t Ship_Sector,
                            const TPatrol_Values* Values) {
  bool Found = false;
  if (Enemies_Alter_Stars(Player)) {
    // Declared outside the inner block because Values may point at it until the star has been
    // chosen.
    TPatrol_Values Own;
    if (!Values) {
      Gather_Patrol_Values(Player, Own);
      Values = &Own;
    }
    Found = Choose_Patrol_Star(*Values, System, Sector);
  } else {
    Found = Choose_Patrol_Colony(Player, System, Sector);
  }
  if (!Found) return 0;
  return System_List().Get_Travel_Distance(System, Sector, Ship_System, Ship_Sector, true, Player);
}

// Picks the colony with the fewest people; on a tie the first in the list stays.
bool Choose_Patrol_Colony(uint8_t Player, uint8_t& System, uint8_t& Sector) {
  const TAI_Working_Lists* L = Lists_For(Player);
  if (!L) return false;
  const TSpace_Object* Best = nullptr;
  int32_t Fewest = 0;
  for (int32_t I = 1; I <= L->AI_Own_Colonies.Count(); ++I) {
    TSpace_Object* Colony = Field_Object(L->AI_Own_Colonies.Get(I));
    if (!Colony || Colony->Get_Owner() != Player) continue;
    const TPlanet_Owner* Owner = Colony->Get_Planet_Owner();
    // A colony without a population record counts as 0 people and so beats any populated one.
    const int32_t People = Owner && Owner->Population ? Owner->Population->Get_Total() : 0;
    if (!Best || People < Fewest) {
      Best = Colony;
      Fewest = People;
    }
  }
  if (!Best) return false;
  System = Best->System;
  Sector = Best->Sector;
  return true;
}

bool Choose_Patrol_Star(const TPatrol_Values& Values, uint8_t& System, uint8_t& Sector) {
  // Starting at 0 rules out systems without worth. When all are 0 there is no target, and on a tie
  // the lower system number wins.
  int64_t Most = 0;
  size_t Best = 0;
  for (size_t S = 1; S < Values.size(); ++S)
    if (Values[S] > Most) {
      Most = Values[S];
      Best = S;
    }
  if (Best == 0) return false;
  System = static_cast<uint8_t>(Best);
  Sector = Star_Sector;
  return true;
}
