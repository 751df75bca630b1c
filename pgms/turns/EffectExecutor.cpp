/*
 * Carries out one numbered effect, such as damage, rebellion, plague or a destroyed star, on a
 * ship, planet, star, warp point, storm or empire. Execute_Effect clears the caller's result,
 * finds the target object and hands it to the ship, planet or stellar branch; whatever fits none
 * of these goes to Execute_Empire_Effect. A branch that finds nothing to do returns early and
 * leaves the result as cleared, but for the target's id, while one that acts records place and
 * success through Succeed_At. The tables give each effect type its name, bitmap and kind of
 * target, and that kind also steers the dispatch. The helpers in namespace effects look up systems
 * and empires and skip those they cannot find.
 */
#include "turns/EffectExecutor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/AIComputerPlayers.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/GameOptions.h"
#include "foundation/Rounding.h"
#include "galaxy/Cargo.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/EffectExecutorEmpire.h"
#include "turns/PhaseLog.h"
#include "turns/StellarManipulation.h"
#include "turns/StellarPlanets.h"

namespace {

// A row carries no number: its place in the table is the effect type, so a row put in the middle
// renumbers all rows after it and must be matched in Effect_Target_Kind. A table one row short
// still compiles, with null pointers in the last entry.
struct TEffect_Type_Entry {
  const char* Name;
  const char* Bitmap;
};

// Effect types 1..52 at [Type - 1].
constexpr TEffect_Type_Entry Effect_Types[Effect_Type_Count] = {
    {"Ship - Damage", "ShipDamaged.bmp"},
    {"Ship - Lose Movement", "ShipLoseMovement.bmp"},
    {"Ship - Lose Supply", "ShipLoseSupply.bmp"},
    {"Ship - Rebel", "ShipRebel.bmp"},
    {"Ship - Experience Change", "ShipExperienceChange.bmp"},
    {"Ship - Cargo Damage", "ShipCargoDamage.bmp"},
    {"Ship - Orders Change", "ShipOrdersChange.bmp"},
    {"Ship - Concentrations", "ShipConcentrations.bmp"},
    {"Ship - Construction Info", "ShipConstructionInfo.bmp"},
    {"Ship - Moved", "ShipMoved.bmp"},
    {"Ship Designs - Steal", "ShipDesignsSteal.bmp"},
    {"Planet - Conditions Change", "PlanetConditionsChange.bmp"},
    {"Planet - Value Change", "PlanetValueChange.bmp"},
    {"Planet - Population Change", "PlanetPopulationChange.bmp"},
    {"Planet - Population Anger Change", "PlanetPopulationAngerChange.bmp"},
    {"Planet - Population Riot", "PlanetRiots.bmp"},
    {"Planet - Population Rebel", "PlanetPopulationRebel.bmp"},
    {"Planet - Cargo Damage", "PlanetCargoDamage.bmp"},
    {"Planet - Facility Damage", "PlanetFacilityDamage.bmp"},
    {"Planet - Info", "PlanetInfo.bmp"},
    {"Planet - Locations", "PlanetLocations.bmp"},
    {"Points - Change", "PointsChange.bmp"},
    {"Points - Steal", "PointsSteal.bmp"},
    {"Research - Steal", "ResearchSteal.bmp"},
    {"Research - Delete Project", "ResearchDeleteProject.bmp"},
    {"Intel - Delete Project", "IntelDeleteProject.bmp"},
    {"Politics - Disrupt Trade", "PoliticsDisruptTrade.bmp"},
    {"Politics - Intercept Messages", "PoliticsInterceptMessages.bmp"},
    {"Politics - Fake Messages", "PoliticsFakeMessages.bmp"},
    {"Politics - Treaty Info", "PoliticsTreatyInfo.bmp"},
    {"Politics - Prevent Messages", "PoliticsPreventMessages.bmp"},
    {"System - Info", "SystemInfo.bmp"},
    {"Empire - Info", "EmpireInfo.bmp"},
    {"Unit Designs - Steal", "UnitDesignsSteal.bmp"},
    {"Log Reports - Steal", "LogReportsSteal.bmp"},
    {"Combat Logs - Steal", "CombatLogsSteal.bmp"},
    {"Planet - Created", "PlanetCreated.bmp"},
    {"Planet - Destroyed", "PlanetDestroyed.bmp"},
    {"Star - Created", "StarCreated.bmp"},
    {"Star - Destroyed", "StarDestroyed.bmp"},
    {"Warp Point - Closed", "WPClosed.bmp"},
    {"Warp Point - Opened", "WPOpened.bmp"},
    {"Storm - Created", "StormCreated.bmp"},
    {"Storm - Destroyed", "StormDestroyed.bmp"},
    {"Nebulae - Created", "NebulaeCreated.bmp"},
    {"Nebulae - Destroyed", "NebulaeDestroyed.bmp"},
    {"Black Hole - Created", "BlackHoleCreated.bmp"},
    {"Black Hole - Destroyed", "BlackHoleDestroyed.bmp"},
    {"Planet - Plague", "PlagueBreaksOut.bmp"},
    {"Planet - Plague Cured", "PlagueCured.bmp"},
    {"Tech Level - Info", "ResearchSteal.bmp"},
    {"Intelligence Defense", "IntelSabotageByUs.bmp"},
};

// Types count from 1 and the array from 0: type 52 is Effect_Types[51], while 0 and 53 give null.
const TEffect_Type_Entry* Entry_Of(int32_t Effect_Type) {
  if (Effect_Type < 1 || Effect_Type > Effect_Type_Count) return nullptr;
  return &Effect_Types[Effect_Type - 1];
}

}  // namespace

// --- the tables -----------------------------------------------------------------------

void Effect_Type_Name(int32_t Effect_Type, std::string& Name) { Name = Effect_Type_Name(Effect_Type); }

// A number outside the table gives an empty string, so callers need no range check of their own.
std::string Effect_Type_Name(int32_t Effect_Type) {
  const TEffect_Type_Entry* Entry = Entry_Of(Effect_Type);
  return Entry ? Entry->Name : "";
}

void Effect_Type_Bitmap(int32_t Effect_Type, std::string& File_Name) { File_Name = Effect_Type_Bitmap(Effect_Type); }

std::string Effect_Type_Bitmap(int32_t Effect_Type) {
  const TEffect_Type_Entry* Entry = Entry_Of(Effect_Type);
  return Entry ? Entry->Bitmap : "";
}

// The match is exact, with case and spaces: "Ship - Rebel" gives 4, "ship - rebel" gives 0. As
// types start at 1, 0 can stand for "no such effect".
uint8_t Find_Effect_Type(const std::string& Name) {
  for (int32_t T = 1; T <= Effect_Type_Count; ++T)
    if (Name == Effect_Types[T - 1].Name) return static_cast<uint8_t>(T);
  return 0;
}

// The numbers are places in Effect_Types. The ship and planet groups also decide where
// Execute_Effect sends a type, so moving a number changes how its Target_Id is read. Types 8, 9
// and 11 have ship names but fall to the default, and so reach Execute_Empire_Effect.
uint8_t Effect_Target_Kind(int32_t Effect_Type) {
  switch (Effect_Type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 10:
      return Effect_Target_Ship;
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 38: case 49: case 50:
      return Effect_Target_Planet;
    case 24:
      return Effect_Target_Tech_Area;
    case 27: case 28: case 29: case 30: case 31:
      return Effect_Target_Other_Empire;
    case 40:
      return Effect_Target_Star;
    case 41:
      return Effect_Target_Warp_Point;
    default:
      return Effect_Target_Empire;
  }
}

// Assigning a fresh value resets every field at once, so no id or text of a former event survives
// into the next one.
void Clear_Event_Result(TGeneral_Event_Result& Result) { Result = TGeneral_Event_Result(); }

// --- shared by both halves of the executor ------------------------------------------------------

namespace effects {

// Can give null; the users here test the pointer before they follow it.
TSystem* System_Of(uint8_t System) { return System_List().Get_System(System); }

void Refresh_System(uint8_t System) {
  if (TSystem* Found = System_Of(System)) Found->Update();
}

// Player may be an object's owner passed on as it is, so it is checked to be an empire's number
// before it reaches the system.
void Mark_Explored(uint8_t System, uint8_t Player) {
  if (TSystem* Found = System_Of(System); Found && Is_Empire_Number(Player)) Found->Set_Explored_By(Player, true);
}

bool Is_Explored(uint8_t System, uint8_t Player) {
  TSystem* Found = System_Of(System);
  return Found && Is_Empire_Number(Player) && Found->Is_Explored_By(Player);
}

// Gives the size without the direction: -15 and 15 both read "15". The 64-bit parameter lets the
// lowest 32-bit value be negated without overflow.
std::string Abs_Text(int64_t Amount) { return std::to_string(Amount < 0 ? -Amount : Amount); }

// Called with the new owner's number after a ship or colony has changed hands and its own queue
// was cleared.
void Refresh_Queue_Holders(uint8_t Player) {
  if (TEmpire* Empire = Empires().In_Play(Player)) Empire->Construction_Queues->Refresh();
}

}  // namespace effects

namespace {

using namespace effects;

// Also guards the pointer: Phase_Log can be null, and the writes to it here are made only after
// this returned true.
bool Movement_Logged() {
  return Game_Options().Simultaneous_Movement && Phase_Log;
}

// The target object: in use and, when a target empire is named, its own.
TSpace_Object* Find_Target(int32_t Target_Id, uint8_t Target, bool Owner_Test) {
  // The range is tested on the 32-bit id, before the cast below: 65537 cut to 16 bits would be 1,
  // another object.
  if (Target_Id < 1 || Target_Id > Max_Space_Objects) return nullptr;
  TSpace_Object* Object = Space_Object_List().Get_Object(static_cast<uint16_t>(Target_Id));
  if (!Object || Object->Is_Unused()) return nullptr;
  // Target 0 accepts any owner. Otherwise an object that belongs to someone else is treated as not
  // found.
  if (Owner_Test && Target != 0 && Object->Get_Owner() != Target) return nullptr;
  return Object;
}

// Copies the object's place as it is at the moment of the call. Call it before an effect that may
// destroy the object, and after one that moves it, so that the result names the arrival place.
void Succeed_At(TGeneral_Event_Result& Result, const TSpace_Object& Object) {
  Result.System = Object.System;
  Result.Sector = Object.Sector;
  Result.Failed = false;
}

// A random place anywhere in the galaxy; false when there are no systems.
bool Draw_Random_Place(uint8_t& System, uint8_t& Sector) {
  // Systems are numbered from 1 and sectors from 0. When there are no systems, both outputs are
  // left untouched.
  const int32_t Count = System_List().Count();
  if (Count < 1) return false;
  System = static_cast<uint8_t>(Random_Range(1, Count));
  Sector = static_cast<uint8_t>(Random_Range(0, Last_Sector));
  return true;
}

// --- ships ------------------------------------------------------------------------------------

void Ship_Effect(uint8_t Effect_Type, uint8_t Source, TSpace_Object& Ship, TGeneral_Event_Result& Result,
                 int32_t Amount) {
  // Kept apart from the ship because the log line for a destroyed ship is written after the damage
  // and losses have been applied.
  const uint16_t Id = Ship.Id;
  switch (Effect_Type) {
    case Effect_Ship_Damage: {
      // The place is taken before the damage, since the ship may not outlast it; the refresh below
      // uses Result.System for the same reason.
      Succeed_At(Result, Ship);
      int32_t Carried = 0;
      const bool Destroyed = Ship.Take_Damage(1, Amount, &Space_Object_List(), false, Carried, 0, 0);
      Ship.Apply_Combat_Losses();
      Result.Destroyed = Destroyed;
      Refresh_System(Result.System);
      if (Destroyed && Movement_Logged()) Phase_Log->Write_Destroyed(Id);
      Result.Amount_Text = Abs_Text(Amount);
      return;
    }
    case Effect_Ship_Lose_Movement:
      // A ship that has no movement left is not affected, and the result reports no success.
      if (!Ship.Has_Movement_Left()) return;
      // Each point used is one less left: past the last there is nothing to take.
      for (int32_t N = 1; N <= Amount && Ship.Has_Movement_Left(); ++N) Ship.Use_Movement_Point();
      Succeed_At(Result, Ship);
      Result.Amount_Text = Abs_Text(Amount);
      return;
    case Effect_Ship_Lose_Supply: {
      if (Ship.Has_Endless_Supply()) return;
      // Takes no more than the ship has, and reports what was taken: an amount of 500 against a
      // supply of 120 takes 120 and says "120". An empty supply, or an amount below 1, ends
      // without success.
      const int32_t Taken = std::min(Amount, Ship.Get_Supply());
      if (Taken < 1) return;
      Ship.Use_Supply(Taken);
      Succeed_At(Result, Ship);
      Result.Amount_Text = std::to_string(Taken);
      return;
    }
    case Effect_Ship_Rebel: {
      TEmpire* New_Owner = Empires().In_Play(Source);
      // A ship cannot rebel to the empire that already owns it, and a mothballed ship does not
      // rebel at all.
      if (!New_Owner || Ship.Get_Owner() == Source || Ship.Is_Mothballed()) return;
      Ship.Set_Owner(Source);
      if (New_Owner->Ministers && New_Owner->Ministers->Auto_Minister_New_Vehicles) Ship.Set_Minister_Control(true);
      Mark_Explored(Ship.System, Source);
      // Whatever the former owner had queued is dropped before the new owner's list of queues is
      // refreshed.
      if (TConstruction_Queue* Queue = Ship.Get_Construction_Queue()) {
        Queue->Clear();
        Refresh_Queue_Holders(Source);
      }
      Refresh_System(Ship.System);
      Succeed_At(Result, Ship);
      return;
    }
    case Effect_Ship_Experience_Change:
      // The sign picks the direction. A loss is turned into a positive amount after the cast to
      // double, so even the lowest integer can be negated; a ship with no experience has nothing
      // to lose.
      if (Amount >= 0) {
        Ship.Add_Experience(false, Amount);
      } else {
        if (Ship.Get_Experience() <= 0) return;
        Ship.Reduce_Experience(-static_cast<double>(Amount));
      }
      Succeed_At(Result, Ship);
      Result.Amount_Text = Abs_Text(Amount);
      return;
    case Effect_Ship_Cargo_Damage: {
      // The whole cargo goes, whatever the Amount; only a ship with used cargo space counts as
      // hit.
      TCargo* Cargo = Ship.Get_Cargo();
      if (!Cargo || Cargo->Get_Used_Space() <= 0) return;
      Cargo->Clear();
      Succeed_At(Result, Ship);
      return;
    }
    case Effect_Ship_Orders_Change: {
      // The count of systems is tested here, before anything changes, so the draw further down
      // cannot fail and its answer need not be checked.
      if (Ship.Is_Mothballed() || !Ship.Get_Orders() || System_List().Count() < 1) return;
      Ship.Set_Fleet(0, true, false);
      // The list is fetched only after the ship has left its fleet, so no pointer from before that
      // change is used. It is then emptied, which leaves the order to the drawn place as the only
      // one.
      TOrders_List* Orders = Ship.Get_Orders();
      if (!Orders) return;
      Orders->Clear();
      uint8_t System = 0;
      uint8_t Sector = 0;
      Draw_Random_Place(System, Sector);
      Orders->Add_Order(1, System, Sector, 0, 0, "");
      Succeed_At(Result, Ship);
      return;
    }
    case Effect_Ship_Moved: {
      uint8_t System = 0;
      uint8_t Sector = 0;
      if (!Draw_Random_Place(System, Sector)) return;
      // Set_Location overwrites the ship's system, so the old one is saved to refresh both ends of
      // the move. The second refresh is skipped when the draw lands in the same system.
      const uint8_t Old_System = Ship.System;
      Ship.Set_Location(System, Sector);
      Ship.Set_Fleet(0, true, false);
      Mark_Explored(System, Ship.Get_Owner());
      Refresh_System(Old_System);
      if (System != Old_System) Refresh_System(System);
      if (Movement_Logged()) Phase_Log->Write_Move(Id, System, Sector);
      Succeed_At(Result, Ship);
      return;
    }
    default:
      return;
  }
}

// --- planets ------------------------------------------------------------------------------------

bool Race_Is_Emotionless(uint8_t Player) {
  // False also when the empire is not in play or has no traits, so the anger effects go ahead in
  // that case.
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire && Empire->Race_Traits && Empire->Race_Traits->Is_Emotionless();
}

// False also when the empire is not in play or has no traits: a plague is then refused, and Rebel
// cures the colony.
bool Race_Can_Get_Plague(uint8_t Player) {
  const TEmpire* Empire = Empires().In_Play(Player);
  return Empire && Empire->Race_Traits && Empire->Race_Traits->Can_Get_Plague();
}

// Varies the amount by up to a fifth either way. For -50, Spread is 10, the draw of 0 to 20 less
// 10 gives -10 to 10, and Change lies between -60 and -40. Below a size of 5 Spread is 0 and the
// amount is exact. The sign never flips.
void Change_Population(TSpace_Object& Planet, TPlanet_Owner& Colony, TGeneral_Event_Result& Result, int32_t Amount) {
  const int64_t Size = std::llabs(static_cast<int64_t>(Amount));
  const int32_t Spread = static_cast<int32_t>(std::trunc(static_cast<double>(Size) * 0.2));
  const int64_t Change = static_cast<int64_t>(Amount) + (Random_Range(0, 2 * Spread) - Spread);
  // A loss for a colony with no people, or a change of 0, falls through to the last branch and
  // reports nothing.
  if (Change < 0 && Colony.Population->Get_Total() > 0) {
    Colony.Population->Remove_Amount(Clamp_To_Int32(-Change));
  } else if (Change > 0) {
    Colony.Population->Add_To_Race(Clamp_To_Int32(Change), Colony.Get_Max_Population(), Colony.Owner);
  } else {
    return;
  }
  Succeed_At(Result, Planet);
  // Reports the amount after the random variation, not the one asked for.
  Result.Amount_Text = Abs_Text(Change);
}

void Rebel(uint8_t Source, TSpace_Object& Planet, TPlanet_Owner& Colony, TGeneral_Event_Result& Result) {
  // Both names are read first, while the colony still belongs to its former owner; the report
  // needs them afterwards.
  const std::string Planet_Name = Planet.Get_Name();
  const TEmpire* Former = Empires().In_Play(Colony.Owner);
  const std::string Former_Name = Former ? Former->Get_Name() : std::string();
  uint8_t New_Owner = 0;
  // With no source the colony always tries to form a new empire. With one, the chance of that is 1
  // in 4, then 1 in 4 of the rest (3 in 16 overall) that it joins the source, and 9 in 16 that
  // nothing happens. When the first branch is taken but no empire can be added, the source gets no
  // second draw.
  if (Source == 0 || Random_Range(1, 4) == 1) {
    if (Empire_Count < Max_Empires) {
      New_Owner = Create_Rebel_Empire(Planet.Id);
      if (New_Owner != 0) {
        // Only a new empire sets the flag and the two texts; a colony that goes over to the source
        // leaves them as cleared.
        Result.Rebellion = 1;
        Result.Report_Text = "We have incited the people of " + Planet_Name + " to break away from the " +
                             Former_Name + " and form their own government, sire!";
        Result.Target_Text =
            "The people of planet " + Planet_Name + " have rebelled and formed their own government, sire!";
      }
    }
  } else if (Random_Range(1, 4) == 1) {
    New_Owner = Source;
  }
  if (New_Owner == 0) return;
  // The owner changes before all that follows: the queue refresh, the explored mark, the system's
  // update and the first contact check are to work with the new owner in place.
  Colony.Set_Owner(New_Owner);
  if (TConstruction_Queue* Queue = Planet.Get_Construction_Queue()) Queue->Clear();
  Refresh_Queue_Holders(New_Owner);
  Mark_Explored(Planet.System, New_Owner);
  Refresh_System(Planet.System);
  if (TSystem* System = System_Of(Planet.System)) System->Check_First_Contact();
  // A race that cannot get the plague must not take one over with the colony.
  if (!Race_Can_Get_Plague(New_Owner)) Colony.Cure_Plague(New_Owner, false);
  Succeed_At(Result, Planet);
}

std::string Planet_Info(TSpace_Object& Planet, TPlanet_Owner& Colony) {
  std::string Text = "Planet " + Planet.Get_Name() + " contains ";
  if (Colony.Facilities->Get_Total_Count() > 0)
    Text += "the facilities " + Colony.Facilities->Get_Text() + ",";
  else
    Text += "no facilities,";
  // Units are counted as well as used space, so cargo that shows up in only one of the two is
  // still listed.
  const bool Has_Cargo = Colony.Cargo->Get_Used_Space() > 0 || Colony.Cargo->Get_Unit_Quantity() > 0;
  if (Has_Cargo)
    Text += " and has cargo " + Colony.Cargo->Get_Text() + ".";
  else
    Text += " and no cargo.";
  return Text;
}

void Planet_Effect(uint8_t Effect_Type, uint8_t Source, TSpace_Object& Planet, TGeneral_Event_Result& Result,
                   int32_t Amount) {
  // Null when the planet has no colony. The first switch holds the effects that work on the planet
  // itself, and cargo damage, which tests for a colony on its own; the second switch may rely on
  // one.
  TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  switch (Effect_Type) {
    case Effect_Planet_Conditions_Change:
      // Amount is in tenths: 25 adds 2.5. Dividing by 10.0 keeps the fraction, which whole-number
      // division would drop.
      Planet.Set_Conditions(false, Planet.Get_Conditions() + Amount / 10.0);
      Succeed_At(Result, Planet);
      Result.Amount_Text = Abs_Text(Amount);
      return;
    case Effect_Planet_Value_Change: {
      int64_t Change = Amount;
      // With finite resources the change is multiplied by 1000 as long as the product stays inside
      // the bounds: 20 becomes 20000, but 500 would give exactly 500000 and stays 500. The result
      // text shows the change after this step.
      if (Game_Options().Finite_Resources) {
        const int64_t Scaled = Change * 1000;
        if (Scaled > -500000 && Scaled < 500000) Change = Scaled;
      }
      for (uint8_t Resource = 1; Resource <= 3; ++Resource)
        Planet.Set_Resource_Value(Resource, Clamp_To_Int32(Planet.Get_Resource_Value(Resource) + Change), 0);
      Succeed_At(Result, Planet);
      Result.Amount_Text = Abs_Text(Change);
      return;
    }
    case Effect_Planet_Cargo_Damage: {
      if (!Colony) return;
      if (Colony->Cargo->Get_Used_Space() <= 0 && Colony->Cargo->Get_Unit_Quantity() <= 0) return;
      int32_t Carried = 0;
      Colony->Cargo->Take_Damage(1, Amount, Carried, false);
      Planet.Apply_Combat_Losses();
      Succeed_At(Result, Planet);
      Result.Amount_Text = Abs_Text(Amount);
      return;
    }
    case Effect_Planet_Destroyed:
      Succeed_At(Result, Planet);
      // The place was recorded above, while the planet still existed. The destroying call has the
      // last word on success: any answer but 1 sets Failed again.
      Result.Failed = Stellar_Destroy_Planet(nullptr, Planet.Id, true, Planet.System, Planet.Sector) != 1;
      return;
    default:
      break;
  }
  // The rest act on the colony.
  if (!Colony) return;
  switch (Effect_Type) {
    case Effect_Planet_Population_Change:
      Change_Population(Planet, *Colony, Result, Amount);
      return;
    case Effect_Planet_Anger_Change:
      // An emotionless race has no anger to change, so the effect ends without success, as it does
      // for a riot.
      if (Race_Is_Emotionless(Colony->Owner)) return;
      Colony->Change_Anger(Amount);
      Succeed_At(Result, Planet);
      Result.Amount_Text = Abs_Text(Amount);
      return;
    case Effect_Planet_Riot:
      if (Race_Is_Emotionless(Colony->Owner)) return;
      Colony->Set_Maximum_Anger();
      Succeed_At(Result, Planet);
      return;
    case Effect_Planet_Rebel:
      Rebel(Source, Planet, *Colony, Result);
      return;
    case Effect_Planet_Facility_Damage: {
      // Never more than the colony has: an amount of 5 on 3 facilities damages 3 and reports "3".
      const int32_t Count = std::min(Amount, Colony->Facilities->Get_Total_Count());
      if (Count <= 0) return;
      Colony->Facilities->Damage_Facilities(1, Count);
      Planet.Apply_Combat_Losses();
      Succeed_At(Result, Planet);
      Result.Amount_Text = std::to_string(Count);
      return;
    }
    case Effect_Planet_Info:
      Result.Report_Text = Planet_Info(Planet, *Colony);
      Succeed_At(Result, Planet);
      return;
    case Effect_Planet_Plague:
      // Needs an owner whose race can catch the plague; an unowned colony is passed over.
      if (Colony->Owner == 0 || !Race_Can_Get_Plague(Colony->Owner)) return;
      // The level is a byte: a larger amount is the highest level, not a wrapped one.
      Colony->Raise_Plague_Level(static_cast<uint8_t>(std::clamp(Amount, 0, 255)));
      Succeed_At(Result, Planet);
      Result.Amount_Text = Abs_Text(Amount);
      return;
    case Effect_Planet_Plague_Cured:
      Colony->Cure_Plague(0, false);
      Succeed_At(Result, Planet);
      return;
    default:
      return;
  }
}

// --- stars, warp points and storms -------------------------------------------------------------

void Stellar_Effect(uint8_t Effect_Type, TSpace_Object& Object, TGeneral_Event_Result& Result) {
  // Place and id are copied out before the object is removed. Execute_Effect lets only three types
  // in here, which is why the default branch can stand for the storm.
  Succeed_At(Result, Object);
  const uint16_t Id = Object.Id;
  const uint8_t System = Object.System;
  const uint8_t Sector = Object.Sector;
  switch (Effect_Type) {
    case Effect_Star_Destroyed:
      Result.Star_Id = Id;
      Result.Failed = Stellar_Destroy_Star(nullptr, Id, true, System, Sector) != 1;
      return;
    case Effect_Warp_Point_Closed:
      Result.Warp_Point_Id = Id;
      Result.Failed = Stellar_Close_Warp_Point(nullptr, Id, true, System, Sector) != 1;
      return;
    default:  // Effect_Storm_Destroyed
      // A storm's id is reported in Vehicle_Id, the same field that holds the ship's id for ship
      // effects.
      Result.Vehicle_Id = Id;
      Result.Failed = Stellar_Destroy_Storm(nullptr, Id, true, System, Sector) != 1;
      return;
  }
}

// Asks the kind table instead of listing types again, so the dispatch and the target kind cannot
// disagree.
bool Is_Ship_Effect(uint8_t Effect_Type) {
  return Effect_Target_Kind(Effect_Type) == Effect_Target_Ship;
}

bool Is_Planet_Effect(uint8_t Effect_Type) {
  return Effect_Target_Kind(Effect_Type) == Effect_Target_Planet;
}

}  // namespace

// Result is cleared even when no target is found, so callers must not keep anything in it across
// the call.
void Execute_Effect(uint8_t Effect_Type, uint8_t Source, uint8_t Target, TGeneral_Event_Result& Result,
                    int32_t Target_Id, int32_t Amount, uint8_t Other) {
  Clear_Event_Result(Result);
  if (Is_Ship_Effect(Effect_Type)) {
    TSpace_Object* Ship = Find_Target(Target_Id, Target, true);
    if (!Ship) return;
    // Set before the effect is tried, so the result names the ship even when the effect then does
    // nothing.
    Result.Vehicle_Id = Target_Id;
    Ship_Effect(Effect_Type, Source, *Ship, Result, Amount);
    return;
  }
  if (Is_Planet_Effect(Effect_Type)) {
    // A planet can be destroyed whoever owns it.
    TSpace_Object* Planet = Find_Target(Target_Id, Target, Effect_Type != Effect_Planet_Destroyed);
    if (!Planet) return;
    Result.Planet_Id = Target_Id;
    Planet_Effect(Effect_Type, Source, *Planet, Result, Amount);
    return;
  }
  // These are told apart by type, not by target kind, and found without the owner test, so Target
  // does not limit them.
  if (Effect_Type == Effect_Star_Destroyed || Effect_Type == Effect_Warp_Point_Closed ||
      Effect_Type == Effect_Storm_Destroyed) {
    if (TSpace_Object* Object = Find_Target(Target_Id, Target, false)) Stellar_Effect(Effect_Type, *Object, Result);
    return;
  }
  // Also takes type numbers outside the table, since their target kind is the default one.
  Execute_Empire_Effect(Effect_Type, Source, Target, Result, Target_Id, Amount, Other);
}
