/*
 * Creates and destroys planets and stars, and holds the system sweep and loss reports that the
 * nebula and black hole handlers share. Each handler runs its tests in a fixed order through one
 * TStellar_State and returns the code on failure; only after that does it change the galaxy. New
 * objects get a sector type drawn at random from lists filtered by kind and, for planets and
 * asteroids, mostly by size. Whatever the new object or the notices need from the old one is read
 * before its removal. Sweep losses are gathered per empire first and turned into log entries once
 * the system has its new shape.
 */
#include "turns/StellarPlanets.h"

#include "empires/Empire.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/MachineOptions.h"
#include "foundation/PlanetSizes.h"
#include "foundation/Rounding.h"
#include "foundation/SectorTypes.h"
#include "foundation/SystemTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "turns/StellarManipulation.h"

namespace {

// Types 50, 51, 92 and 93 belong to the acting ship and name the component whose supply is used;
// 115 and 116 are looked for on objects that guard a planet or a star.
enum : uint8_t {
  Ability_Create_Planet_Size = 50,
  Ability_Destroy_Planet_Size = 51,
  Ability_Destroy_Star = 92,
  Ability_Create_Star = 93,
  Ability_Stop_Planet_Destroyer = 115,
  Ability_Stop_Star_Destroyer = 116,
};

TSystem* System_Of(int32_t Number) { return System_List().Get_System(Number); }

// Only the counts are reset. Old type numbers stay in the arrays, so entries beyond Count must not
// be read.
void Clear_Lists(TStellar_Kind_Lists& Lists) {
  for (TNatural_Sector_List& List : Lists) List.Count = 0;
}

// Entries are numbered from 1: the first append to an empty list raises Count to 1 and writes
// Types[1], leaving slot 0 unused. A full list drops further types silently.
void Append_Type(TNatural_Sector_List& List, int32_t Type) {
  if (List.Count < TNatural_Sector_List::Max_Entries)
    List.Types[static_cast<size_t>(++List.Count)] = static_cast<uint16_t>(Type);
}

// A type drawn from the list; 0 (and no draw) when it is empty.
uint16_t Draw_Type(const TNatural_Sector_List& List) {
  if (List.Count == 0) return 0;
  // The draw starts at 1 to match Append_Type's numbering; with three entries it picks Types[1],
  // Types[2] or Types[3].
  return List.Types[static_cast<size_t>(Random_Range(1, List.Count))];
}

TResource_Amounts Resource_Values_Of(const TSpace_Object& Object) {
  return {Object.Get_Resource_Value(1), Object.Get_Resource_Value(2), Object.Get_Resource_Value(3)};
}

// A planet or asteroid field of the type at the place, added to the
// registry; its id (0 when nothing could be added).
uint16_t Add_Planet(uint16_t Type, uint8_t System, uint8_t Sector, const std::string& Name,
                    const TResource_Amounts& Values, double Conditions) {
  TPlanet Planet;
  Planet.Set_Location(System, Sector);
  Planet.Set_Planet(Type, Name, Values, Conditions);
  return Space_Object_List().Add_Object(Planet, true);
}

// Null when the table has no row for the planet's size number, so callers test the result.
const TPlanet_Size* Planet_Size_Of(const TSpace_Object& Planet) { return Planet_Sizes.Find(Planet.Get_Planet_Size()); }

}  // namespace

// --- sector-type lists ------------------------------------------------------------------------------

void List_Planet_Sector_Types(uint8_t Stellar_Size, TStellar_Kind_Lists& Lists, bool Natural_Only,
                              uint8_t Planet_Size_Number) {
  // Works in two ways. A nonzero Planet_Size_Number selects exactly that size and Stellar_Size is
  // ignored; with 0, a type matches when its size row has the given Stellar_Size. Only the planet
  // list is filled, and the others are left empty.
  Clear_Lists(Lists);
  // Sector types are numbered from 1, which leaves 0 free to mean "no type" in Draw_Type and its
  // callers.
  for (int32_t N = 1; N <= Sector_Type_Count(); ++N) {
    const TSector_Type& Type = Sector_Types[N];
    if (Type.Physical_Type != Stellar_Kind_Planet || !Type.Planet_Details) continue;
    const uint8_t Size_Number = Type.Planet_Details->Planet_Size_Number;
    // Size number 0 must go before the comparison below, because 0 in the parameter means that no
    // particular size is asked for.
    if (Size_Number == 0 || (Natural_Only && !Type.Is_Natural())) continue;
    bool Matches = false;
    if (Planet_Size_Number != 0)
      Matches = Size_Number == Planet_Size_Number;
    else if (const TPlanet_Size* Size = Planet_Sizes.Find(Size_Number))
      Matches = Size->Stellar_Size == Stellar_Size;
    if (Matches) Append_Type(Lists[Stellar_Kind_Planet], N);
  }
}

// Unlike the planet list, this one takes natural types only, without a switch, and always selects
// by Stellar_Size. A type whose size number has no row is passed over.
void List_Asteroid_Sector_Types(uint8_t Stellar_Size, TStellar_Kind_Lists& Lists) {
  Clear_Lists(Lists);
  for (int32_t N = 1; N <= Sector_Type_Count(); ++N) {
    const TSector_Type& Type = Sector_Types[N];
    if (Type.Physical_Type != Stellar_Kind_Asteroids || !Type.Planet_Details || !Type.Is_Natural()) continue;
    const TPlanet_Size* Size = Planet_Sizes.Find(Type.Planet_Details->Planet_Size_Number);
    if (Size && Size->Stellar_Size == Stellar_Size) Append_Type(Lists[Stellar_Kind_Asteroids], N);
  }
}

// --- the sweep ----------------------------------------------------------------------------------------

void Stellar_Sweep_System(TSystem& System, uint16_t Star_Id, bool Replace, TStellar_Sweep_Losses& Losses) {
  // Results of an earlier use of the same structure must not add to this sweep's counts.
  Losses = TStellar_Sweep_Losses();
  // Handles, not ids: a replacement asteroid field may take the cell of an
  // object swept earlier, and must not be swept in its turn.
  const TSpace_Object_Handle Star = Space_Object_List().Get_Handle(Star_Id);
  TWordList Ids;
  // The object list is copied before anything is removed or added, because the loop below changes
  // what the system holds.
  System.Get_Object_Ids(Ids);
  std::vector<TSpace_Object_Handle> Handles;
  for (int32_t N = 1; N <= Ids.Count(); ++N) Handles.push_back(Space_Object_List().Get_Handle(Ids.Get(N)));
  const TSystem_Creator Creator;
  const TNatural_Sector_List& Asteroids = Creator.Get_Natural_Sector_List(Stellar_Kind_Asteroids);

  for (const TSpace_Object_Handle& Handle : Handles) {
    TSpace_Object* Object = Space_Object_List().Get_Object(Handle);
    // A handle whose object has gone since the list was taken yields null and is skipped.
    if (!Object || Object->Is_Unused()) continue;
    switch (Object->Get_Object_Type()) {
      case Object_Type_Planet: {
        // A colony counts under Colonies and Population and not under Objects, so its owner does
        // not see it reported as a lost ship as well. A colony without population data adds 0
        // people.
        if (const TPlanet_Owner* Colony = Object->Get_Planet_Owner(); Colony && Is_Empire_Number(Colony->Owner)) {
          ++Losses.Colonies[Colony->Owner];
          Losses.Population[Colony->Owner] += Colony->Population ? Colony->Population->Get_Total() : 0;
        }
        if (Replace) {
          // The field is drawn from all natural asteroid types, whatever the planet's size, and
          // inherits name, resource values and conditions. It is added while the planet still
          // exists, both to read these and so that the removal by id below cannot hit the new
          // field.
          if (const uint16_t Type = Draw_Type(Asteroids); Type != 0)
            Add_Planet(Type, Object->System, Object->Sector, Object->Get_Name(), Resource_Values_Of(*Object),
                       Object->Get_Conditions());
        }
        Space_Object_List().Remove_Object(Handle.Id);
        break;
      }
      // Warp points are the one kind of object that outlasts a sweep, so the system stays
      // connected.
      case Object_Type_Warp_Point:
        break;
      // Ships, storms, the star and other objects end here. The acting ship is among them, so
      // callers must not use its pointer after the sweep. Objects without an empire as owner are
      // removed but not counted.
      default: {
        const uint8_t Owner = Object->Get_Owner();
        if (Is_Empire_Number(Owner)) ++Losses.Objects[Owner];
        Space_Object_List().Remove_Object(Handle.Id);
        break;
      }
    }
  }
  // Normally the loop has already removed the star and the handle finds nothing. Asking by handle
  // keeps a replacement field that took over the star's cell from being removed in its place.
  if (Space_Object_List().Get_Object(Star)) Space_Object_List().Remove_Object(Star.Id);
}

void Stellar_Report_Losses(const TStellar_Sweep_Losses& Losses, uint8_t System, uint8_t Sector,
                           const std::string& Title, const std::string& Opening, uint8_t Other_Player,
                           uint8_t Effect_Kind) {
  // The loss tables are indexed by empire number, so the loop starts at 1. An empire with 2
  // colonies and no objects lost gets the opening and the colony sentence only; one with no losses
  // gets no entry.
  for (int32_t E = 1; E <= Empire_Count; ++E) {
    const int32_t Colonies = Losses.Colonies[static_cast<size_t>(E)];
    const int32_t Objects = Losses.Objects[static_cast<size_t>(E)];
    if (Colonies <= 0 && Objects <= 0) continue;
    std::string Text = Opening;
    if (Colonies > 0)
      Text += " We had " + std::to_string(Colonies) + " colonies in the system with a total population of " +
              Population_Text(Clamp_To_Int32(Losses.Population[static_cast<size_t>(E)])) + " people.";
    if (Objects > 0)
      Text += " We lost " + std::to_string(Objects) + " ship" + Plural_Suffix(Objects) + " to the shockwave. ";
    // Written to the empire directly, not through Stellar_Notify: after the sweep a victim may
    // have no object left in the system to detect anything with.
    Stellar_Notify_Empire(static_cast<uint8_t>(E), System, Sector, Title, Text, Other_Player, Effect_Kind);
  }
}

void Stellar_Shockwave_Feedback(const TStellar_Actor& Actor) {
  if (!Actor.Interactive) return;
  Play_Sound("destsun.wav", false);
  Play_Sound("boom3.wav", true);
  Delay_Seconds(1);
  // The sound name is empty because the sounds were already played above; this call only asks for
  // the redraws.
  Stellar_Feedback(Actor, "", false, Stellar_Redraw_All);
}

// --- planets --------------------------------------------------------------------------------------------

uint8_t Stellar_Create_Planet(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TSystem* Here = System_Of(System);
  TSpace_Object* Field = nullptr;
  if (Here) {
    TWordList Ids;
    Here->Get_Objects_In_Sector(Sector, Ids);
    // There is no break, so when several objects fit, the last one in the sector's list is used. A
    // field can only be found when Here exists, so every path past the tests with a field also has
    // a system.
    for (TSpace_Object* Object : Space_Object_List().Objects(Ids))
      if (!Object->Is_Unused() && Object->Is_Uncolonized() && !Object->Is_Solid_Planet()) Field = Object;
  }
  // A ship without abilities gets size 0, which the test below reports as a missing component.
  const int32_t Size =
      Actor.Ship && Actor.Ship->Get_Abilities() ? Actor.Ship->Get_Abilities()->Get_Create_Planet_Size() : 0;
  TStellar_State State;
  if (!Actor.From_Event) {
    // Being the first test, it has no earlier failure to replace, hence false. A ship that cannot
    // move answers 2 whether or not a field is present.
    Stellar_Test_Movement(Actor, State, false);
    // An unseen field is reported like a missing one, so the message does not give it away.
    if (State.Ok() && (!Field || !Field->Is_Visible_To(Actor.Owner)))
      State.Fail(
          3, "Ship " + Actor.Ship_Name + " cannot create a planet unless there are asteroids at those coordinates.");
    if (State.Ok() && Size == 0) State.Fail(4, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(5, Stellar_Enemies_Text(Actor, "there are enemies present at those coordinates."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(7, Stellar_Cloaked_Text(Actor, true));
    if (State.Ok() && !(Here && Here->Has_Star()))
      State.Fail(
          6, "Ship " + Actor.Ship_Name + " cannot create a new planet because there is no star in this solar system.");
    Stellar_Test_Supply(Actor, State, Ability_Create_Planet_Size, 4);
  } else if (!Field) {
    State.Fail(3);  // the order's handler: nothing to do without a ship
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Create Planet");
    return State.Code;
  }

  // The smaller size wins: ability 5 on a field of size 3 lists planets of size 3, and ability 2
  // on a field of size 4 lists size 2.
  const int32_t Stellar_Size = std::min<int32_t>(Size, Field->Get_Stellar_Size());
  TStellar_Kind_Lists Lists;
  // The lower bound of 0 matters for the cast: a negative size such as -1 would otherwise become
  // 255.
  List_Planet_Sector_Types(static_cast<uint8_t>(std::max(Stellar_Size, 0)), Lists, true, 0);
  const uint16_t Type = Draw_Type(Lists[Stellar_Kind_Planet]);
  // Gives 0.5 to 1.5 in steps of 0.1; a draw of 7 makes 1.2. Dividing by 10.0 and not 10 keeps the
  // fraction.
  const double Conditions = Random_Range(0, 10) / 10.0 + 0.5;
  // The numeral is asked for before the new planet is added, so the planet does not count itself.
  // A system named Alpha whose next numeral is 4 gets "Alpha IV".
  const std::string Name = Here->Name + " " + Roman_Numeral(Here->Get_Next_Planet_Numeral());
  // Takes over the resource values of the field, which therefore has to be removed after this line
  // and not before.
  if (Type != 0) Add_Planet(Type, System, Sector, Name, Resource_Values_Of(*Field), Conditions);
  Space_Object_List().Remove_Object(Field->Id);
  Stellar_Use_Component(Actor, Ability_Create_Planet_Size);
  Here->Update();

  Stellar_Notify(System, System, Sector, "New Planet Created",
                 "Planetary Minister: The " + Stellar_Empire_Name(Actor.Owner) + " has created a new planet at " +
                     Sector_Coordinates_Text(Sector) + " of the " + Here->Name + " system, sire.",
                 Actor.Owner, 37);
  Stellar_Feedback(Actor, "crteplnt.wav", false, Stellar_Redraw_All);
  return 1;
}

// Replaces the planet by an asteroid field of the same stellar size when such a type exists,
// otherwise leaves the place empty. Enemies in the sector do not stop this order, unlike the other
// handlers here.
uint8_t Stellar_Destroy_Planet(TSpace_Object* Ship, uint16_t Planet_Id, bool From_Event, uint8_t System,
                               uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TStellar_State State;
  const std::string Missing =
      "Ship " + Actor.Ship_Name + " cannot destroy the planet because there is no planet present.";
  TSpace_Object* Planet = Stellar_Target_At(Planet_Id, Object_Type_Planet, System, Sector);
  if (!Planet) State.Fail(3, Missing);
  if (!Actor.From_Event) {
    // A ship that cannot move answers 2 even when the planet is missing. The state is then still
    // failed, so Planet is not read below while null.
    Stellar_Test_Movement(Actor, State, true);
    // The ship may be read directly here because this branch runs only on the order path.
    const int32_t Power = Actor.Ship->Get_Abilities() ? Actor.Ship->Get_Abilities()->Get_Destroy_Planet_Size() : 0;
    if (State.Ok() && !Planet->Is_Visible_To(Actor.Owner)) State.Fail(3, Missing);
    if (State.Ok() && Power <= 0) State.Fail(4, Stellar_Component_Text(Actor));
    // Compares with the planet's size number, the one Planet_Sizes.Find takes, and not with its
    // Stellar_Size. Equal is enough: power 4 destroys size 4 but not size 5.
    if (State.Ok() && Power < Planet->Get_Planet_Size())
      State.Fail(5, "Ship " + Actor.Ship_Name +
                        " cannot destroy the specified planet because its size exceeds the destroy planet "
                        "capabilities of the ship.");
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(8, Stellar_Cloaked_Text(Actor, false));
    Stellar_Test_Supply(Actor, State, Ability_Destroy_Planet_Size, 4);
    // Only a guard in the planet's own sector counts; for a star, one anywhere in the system does.
    if (State.Ok() && Stellar_Protected(System_Of(Planet->System), Planet->Sector, Ability_Stop_Planet_Destroyer))
      State.Fail(7, "Ship " + Actor.Ship_Name +
                        " cannot destroy the specified planet because it is protected against planet destroying "
                        "weapons.");
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Destroy Planet");
    return State.Code;
  }

  TStellar_Kind_Lists Lists;
  List_Asteroid_Sector_Types(Planet->Get_Stellar_Size(), Lists);
  const uint16_t Type = Draw_Type(Lists[Stellar_Kind_Asteroids]);
  // Owner and population are copied here because the colony goes with the planet, while the
  // notices are written after the removal.
  uint8_t Colony_Owner = 0;
  int32_t Colony_Population = 0;
  if (const TPlanet_Owner* Colony = Planet->Get_Planet_Owner()) {
    Colony_Owner = Colony->Owner;
    Colony_Population = Colony->Population ? Colony->Population->Get_Total() : 0;
  }
  // A copy, since both the replacement field and the notices need the name and the latter are
  // built when the planet is gone.
  const std::string Name = Planet->Get_Name();
  if (Type != 0) Add_Planet(Type, System, Sector, Name, Resource_Values_Of(*Planet), Planet->Get_Conditions());
  Space_Object_List().Remove_Object(Planet->Id);
  TSystem* Here = System_Of(System);
  if (Here) Here->Update();

  const std::string S = Here ? Here->Name : "";
  // An event has owner 0 and so no empire to name; its text gives only the planet and the system.
  const std::string Text = Actor.From_Event ? "Planetary Minister: Planet " + Name + " which resided in the " + S +
                                                  " system has been utterly destroyed, sire."
                                            : "Planetary Minister: The " + Stellar_Empire_Name(Actor.Owner) +
                                                  " has destroyed the planet " + Name + " which resided at " +
                                                  Sector_Coordinates_Text(Sector) + " of the " + S + " system, sire.";
  for (int32_t E = 1; E <= Empire_Count; ++E) {
    // The colony's owner is told even when the colony was all it had here.
    const bool Owner_Of_Colony = E == Colony_Owner;
    // Has_Empire_Object is asked after the removal and so sees only what is left in the system.
    // The colony's owner has to be let through separately.
    if (!Owner_Of_Colony && !(Here && Here->Has_Empire_Object(static_cast<uint8_t>(E), true))) continue;
    Stellar_Notify_Empire(
        static_cast<uint8_t>(E), System, Sector, "Planet Destroyed",
        Owner_Of_Colony ? Text + " We had a colony of " + std::to_string(Colony_Population) + "M on the planet." : Text,
        Actor.Owner, 38);
  }
  // The ship outlives the planet, so the cost is taken from it here; on the event path this does
  // nothing.
  Stellar_Use_Component(Actor, Ability_Destroy_Planet_Size);
  Stellar_Feedback(Actor, "destplnt.wav", true, Stellar_Redraw_All);
  return 1;
}

// --- stars -------------------------------------------------------------------------------------------------

uint8_t Stellar_Create_Star(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TSystem* Here = System_Of(System);
  TStellar_State State;
  const std::string Opening = "Ship " + Actor.Ship_Name + " cannot create a star if there is ";
  if (!Here || Actor.From_Event) {
    State.Fail(3);  // made only by a ship standing in a system
  } else {
    Stellar_Test_Movement(Actor, State, false);
    if (State.Ok() && Here->Physical_Type == System_Physical_Nebulae)
      State.Fail(9, Opening + "a nebulae in the system.");
    if (State.Ok() && Here->Physical_Type == System_Physical_Black_Hole)
      State.Fail(10, Opening + "a black hole in the system.");
    if (State.Ok()) {
      // Found holds the failure code itself, with 1 for nothing in the way. A later object
      // overwrites an earlier finding: a star listed before a constructed planet ends as 8, the
      // reverse order as 3. Both refuse the order.
      uint8_t Found = 1;
      TWordList Ids;
      Here->Get_Object_Ids(Ids);
      for (TSpace_Object* Object : Space_Object_List().Objects(Ids)) {
        if (Object->Is_Unused()) continue;
        if (Object->Get_Object_Type() == Object_Type_Star) Found = 3;
        // Only planets are looked up in the size table; for other objects, or an unknown size,
        // Size is null and the test below is skipped.
        const TPlanet_Size* Size = Object->Get_Object_Type() == Object_Type_Planet ? Planet_Size_Of(*Object) : nullptr;
        if (Size && Size->Constructed) Found = 8;
      }
      if (Found == 3) State.Fail(3, Opening + "already one in the system.");
      if (Found == 8) State.Fail(8, Opening + "a construction around a star already present.");
    }
    if (State.Ok() && Stellar_Lacks_Ability(Actor, Ability_Create_Star)) State.Fail(5, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(6, Stellar_Enemies_Text(Actor, "there are enemies present at those coordinates."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(7, Stellar_Cloaked_Text(Actor, true));
    Stellar_Test_Supply(Actor, State, Ability_Create_Star, 5);
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Create Star");
    return State.Code;
  }

  const TSystem_Creator Creator;
  if (const uint16_t Type = Draw_Type(Creator.Get_Natural_Sector_List(Stellar_Kind_Star)); Type != 0) {
    TStar Star;
    Star.Set_Location(System, Sector);
    Star.Set_Star(Type, Here->Name + " Star");
    Space_Object_List().Add_Object(Star);
  }
  Stellar_Use_Component(Actor, Ability_Create_Star);
  Here->Update();
  Stellar_Notify(System, System, Sector, "Star Created",
                 "Planetary Minister: The " + Stellar_Empire_Name(Actor.Owner) + " has created a new star at " +
                     Sector_Coordinates_Text(Sector) + " of the " + Here->Name + " system, sire.",
                 Actor.Owner, 39);
  Stellar_Feedback(Actor, "crtesun.wav", false, Stellar_Redraw_System | Stellar_Redraw_Sector_Objects);
  return 1;
}

// Sweeps the whole system and leaves asteroid fields in place of its planets. The system's
// physical kind is not changed, which sets it apart from making a nebula or a black hole.
uint8_t Stellar_Destroy_Star(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System, uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TStellar_State State;
  TSpace_Object* Star = Stellar_Target_At(Star_Id, Object_Type_Star, System, Sector);
  TSystem* Here = System_Of(System);
  if (!Star || !Here)
    State.Fail(3,
               "Ship " + Actor.Ship_Name + " cannot destroy the star because there is no star at these coordinates.");
  if (!Actor.From_Event) {
    // Overrides a missing star with code 2. As in Stellar_Destroy_Planet, the failed state keeps
    // the following tests from reading a null Star.
    Stellar_Test_Movement(Actor, State, true);
    if (State.Ok() && !Star->Is_Visible_To(Actor.Owner))
      State.Fail(3,
                 "Ship " + Actor.Ship_Name + " cannot destroy the star because there is no star at these coordinates.");
    if (State.Ok() && Stellar_Lacks_Ability(Actor, Ability_Destroy_Star)) State.Fail(4, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(5, Stellar_Enemies_Text(Actor, "there are enemies present."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(6, Stellar_Cloaked_Text(Actor, false));
    Stellar_Test_Supply(Actor, State, Ability_Destroy_Star, 4);
    // No_Sector widens the search to the whole system, because the shockwave strikes all of it and
    // not just the star's sector.
    if (State.Ok() && Stellar_Protected(Here, No_Sector, Ability_Stop_Star_Destroyer))
      State.Fail(7, "Ship " + Actor.Ship_Name +
                        " cannot destroy the specified star because it is protected against such attacks.");
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Destroy Star");
    return State.Code;
  }

  // Saved for the loss report, because the star itself is removed by the sweep.
  const uint8_t Star_Sector = Star->Sector;
  TStellar_Sweep_Losses Losses;
  // The acting ship is destroyed here too, so no component is charged afterwards and only the
  // values copied into Actor may be used.
  Stellar_Sweep_System(*Here, Star->Id, true, Losses);
  Here->Update();
  const std::string Opening =
      (Actor.From_Event ? "Planetary Minister: The star in the " + Here->Name + " system has exploded."
                        : "Planetary Minister: The " + Stellar_Empire_Name(Actor.Owner) +
                              " has destroyed the star in the " + Here->Name + " system.") +
      " The resulting shockwave has destroyed all planets and ships in the system, sire.";
  // Runs after the sweep and reaches only empires that still have a detecting object in the
  // system. Those whose objects were destroyed learn of it from the loss report that follows.
  Stellar_Notify(Here->Index, System, Sector, "Star Destroyed", Opening, Actor.Owner, 40);
  Stellar_Report_Losses(Losses, Here->Index, Star_Sector, "Star Destroyed", Opening, Actor.Owner, 40);
  Stellar_Shockwave_Feedback(Actor);
  return 1;
}
