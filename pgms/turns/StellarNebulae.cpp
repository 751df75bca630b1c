/*
 * Turns a star into a nebula or a black hole, and turns either of these back into a standard
 * system. The four entry points only pick a constant table row and pass it to Change_Star or
 * Clear_System, so each pair shares one course of tests, codes and notices. Both courses collect
 * failures in a TStellar_State and touch the system only if the code is still 1 after the last
 * test. Change_Star then sweeps the system, sets the new kind and reports the losses; Clear_System
 * resets the kind and uses up the ship's component. An event skips every test but the one for the
 * target.
 */
#include "turns/StellarNebulae.h"

#include <string>

#include "foundation/Globals.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/StellarManipulation.h"
#include "turns/StellarPlanets.h"

namespace {

// Types 7, 9, 108 and 110 are given to the system itself; 111 to 114 are looked for on the acting
// ship; 117 and 118 are looked for on objects that guard the system.
enum : uint8_t {
  Ability_Sight_Obscuration = 7,
  Ability_Shield_Disruption = 9,
  Ability_Movement_Towards_Center = 108,
  Ability_Destructive_Center = 110,
  Ability_Destroy_Nebulae = 111,
  Ability_Create_Nebulae = 112,
  Ability_Destroy_Black_Hole = 113,
  Ability_Create_Black_Hole = 114,
  Ability_Stop_Nebulae_Creator = 117,
  Ability_Stop_Black_Hole_Creator = 118,
};

// What differs between making a nebula and making a black hole.
struct TSystem_Change {
  uint8_t Ability;
  uint8_t Stopped_By;
  const char* Thing;  // in the failure texts
  const char* Title;
  // Passed to the sweep, but also read by Change_Star as the mark of a nebula: turning it on for
  // the black hole row would give that row the nebula's kind and text too.
  bool Replace_Planets;
  uint8_t Effect_Kind;
};

const TSystem_Change Make_Nebulae = {
    Ability_Create_Nebulae, Ability_Stop_Nebulae_Creator, "a nebulae", "Nebulae", true, 40};
const TSystem_Change Make_Black_Hole = {
    Ability_Create_Black_Hole, Ability_Stop_Black_Hole_Creator, "a black hole", "Black Hole", false, 47};

// The new kind, description, background and abilities of the swept system.
void Set_New_Kind(TSystem& System, bool Nebulae) {
  // In both branches Clear comes after Set_Type and before the new entries, so no ability of the
  // earlier kind survives beside them.
  if (Nebulae) {
    System.Set_Type("A nebulae system.", System_Physical_Nebulae, false, true, false,
                    "storm" + std::to_string(Random_Range(1, 5)) + ".bmp");
    System.Inherent_Abilities.Clear();
    System.Inherent_Abilities.Add_Ability(Ability_Sight_Obscuration, "This storm is opaque to most scanners.", 3, 0);
  } else {
    System.Set_Type(
        "Black hole system. A black hole is a star which has collapsed in on itself until it has become "
        "so dense that even light cannot escape its gravitational pull.",
        System_Physical_Black_Hole, false, true, true, "blackhole.bmp");
    System.Inherent_Abilities.Clear();
    System.Inherent_Abilities.Add_Ability(Ability_Movement_Towards_Center,
                                          "All ships will be moved 2 sectors towards the center each turn.", 2, 0);
    System.Inherent_Abilities.Add_Ability(Ability_Destructive_Center,
                                          "The center of the blackhole will destroy any ships that enter it.", 5000, 0);
    System.Inherent_Abilities.Add_Ability(Ability_Shield_Disruption,
                                          "Heavy gravitation causes all shields to be useless.", 5000, 0);
  }
  // Set_Type read the obscuration before the abilities changed: read it again.
  System.Refresh_System_Obscuration();
}

// Shared course of both star changes. The order of the tests decides which code is returned when
// several things are wrong, for example 4 rather than 5 for a ship that lacks the component while
// enemies are present.
uint8_t Change_Star(const TSystem_Change& Change, TSpace_Object* Ship, uint16_t Star_Id, bool From_Event,
                    uint8_t System, uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TSystem* A = System_List().Get_System(Actor.Ship ? Actor.Ship->System : System);
  // A ship's own position takes precedence over the arguments; these count only when there is no
  // ship.
  const uint8_t Ship_System = Actor.Ship ? Actor.Ship->System : System;
  const uint8_t Ship_Sector = Actor.Ship ? Actor.Ship->Sector : Sector;
  TSpace_Object* Star = Stellar_Target_At(Star_Id, Object_Type_Star, Ship_System, Ship_Sector);
  const std::string Missing =
      "Ship " + Actor.Ship_Name + " cannot create " + Change.Thing + " because there is no star at these coordinates.";
  TStellar_State State;
  // This is the one test that also holds for an event, which then ends with code 3 and no message.
  if (!A || !Star) State.Fail(3, Missing);
  if (!Actor.From_Event) {
    // Replaces a missing star's code 3 by 2 when the ship cannot move. Either way the state stays
    // failed, so the tests below that read Star are never reached with a null pointer.
    Stellar_Test_Movement(Actor, State, true);
    // A star the owner cannot see gives the same code and text as no star at all, so the answer
    // does not reveal it.
    if (State.Ok() && !Star->Is_Visible_To(Actor.Owner)) State.Fail(3, Missing);
    if (State.Ok() && Stellar_Lacks_Ability(Actor, Change.Ability)) State.Fail(4, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(5, Stellar_Enemies_Text(Actor, "there are enemies present."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(6, Stellar_Cloaked_Text(Actor, false));
    // Short supply shares code 4 with the missing component, so a caller cannot tell the two apart
    // by the code.
    Stellar_Test_Supply(Actor, State, Change.Ability, 4);
    if (State.Ok() && Stellar_Protected(A, No_Sector, Change.Stopped_By))
      State.Fail(7, "Ship " + Actor.Ship_Name + " cannot create " + Change.Thing +
                        " in this system because it is protected against such attacks.");
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, std::string("Cannot Create ") + Change.Title);
    return State.Code;
  }

  // Copied now because the sweep removes the star, and the report below still needs its sector.
  const uint8_t Star_Sector = Star->Sector;
  TStellar_Sweep_Losses Losses;
  // The acting ship is swept along with the rest, so there is no Stellar_Use_Component here and
  // Actor.Ship must not be followed afterwards; the texts use copied values.
  Stellar_Sweep_System(*A, Star->Id, Change.Replace_Planets, Losses);
  const bool Nebulae = Change.Replace_Planets;
  Set_New_Kind(*A, Nebulae);
  A->Update();
  const std::string E = Stellar_Empire_Name(Actor.Owner);
  const std::string Opening =
      Nebulae ? "Planetary Minister: The " + E + " has exploded the star in the " + A->Name +
                    " system into a massive nebulae. The resulting shockwave has destroyed all planets and ships in "
                    "the system, sire."
              : "Planetary Minister: The " + E + " has collapsed the star in the " + A->Name +
                    " system into a massive black hole. The resulting gravitational singularity has destroyed all "
                    "planets and ships in the system, sire.";
  // Empires are told by what they lost, since their detecting objects here may have gone with the
  // sweep. One that lost nothing gets no entry.
  Stellar_Report_Losses(Losses, A->Index, Star_Sector, std::string(Change.Title) + " Created", Opening, Actor.Owner,
                        Change.Effect_Kind);
  Stellar_Shockwave_Feedback(Actor);
  return 1;
}

// What differs between clearing a nebula and clearing a black hole.
struct TSystem_Clearing {
  uint8_t Physical_Type;
  uint8_t Ability;
  const char* Title;
  const char* Missing;  // the failure text after the ship's name
  const char* Done;     // the notice after the empire's name
  uint8_t Effect_Kind;
};

const TSystem_Clearing Clear_Nebulae = {System_Physical_Nebulae,
                                        Ability_Destroy_Nebulae,
                                        "Nebulae",
                                        " cannot destroy the nebulae because there is none present in this system.",
                                        " has destroyed the nebulae that spanned the ",
                                        46};
const TSystem_Clearing Clear_Black_Hole = {
    System_Physical_Black_Hole,
    Ability_Destroy_Black_Hole,
    "Black Hole",
    " cannot destroy the black hole because there is none present at these coordinates.",
    " has collapsed the black hole in the ",
    48};

// Shared course of both clearings. Nothing is swept, so planets and ships stay, and no star is put
// back.
uint8_t Clear_System(const TSystem_Clearing& Clearing, TSpace_Object* Ship, bool From_Event, uint8_t System,
                     uint8_t Sector) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  TSystem* Here = System_List().Get_System(System);
  TStellar_State State;
  // Only the system's kind is compared; the ship may stand in any sector of it.
  if (!Here || Here->Physical_Type != Clearing.Physical_Type)
    State.Fail(3, "Ship " + Actor.Ship_Name + Clearing.Missing);
  if (!Actor.From_Event) {
    // Lack of movement overrides the missing target, so a ship with neither answers 2 and not 3.
    Stellar_Test_Movement(Actor, State, true);
    if (State.Ok() && Stellar_Lacks_Ability(Actor, Clearing.Ability)) State.Fail(4, Stellar_Component_Text(Actor));
    if (State.Ok() && Stellar_Enemies_Present(Actor))
      State.Fail(5, Stellar_Enemies_Text(Actor, "there are enemies present."));
    if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(6, Stellar_Cloaked_Text(Actor, false));
    Stellar_Test_Supply(Actor, State, Clearing.Ability, 4);
  }
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, std::string("Cannot Destroy ") + Clearing.Title);
    return State.Code;
  }

  // Cleared before Set_Type, which reads the obscuration from the abilities. In this order it sees
  // none left, and no separate refresh is needed as in Set_New_Kind.
  Here->Inherent_Abilities.Clear();
  Here->Set_Type("Standard solar system.", System_Physical_Normal, true, false, false, "starmap.bmp");
  // The ship survives a clearing, so its supply and component are charged here, after the last
  // test has passed.
  Stellar_Use_Component(Actor, Clearing.Ability);
  Here->Update();
  Stellar_Notify(
      Here->Index, System, Sector, std::string(Clearing.Title) + " Destroyed",
      "Planetary Minister: The " + Stellar_Empire_Name(Actor.Owner) + Clearing.Done + Here->Name + " system, sire.",
      Actor.Owner, Clearing.Effect_Kind);
  Stellar_Feedback(Actor, "deststrm.wav", false, Stellar_Redraw_System | Stellar_Redraw_Sector_Objects);
  return 1;
}

}  // namespace

uint8_t Stellar_Create_Nebulae(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System, uint8_t Sector) {
  return Change_Star(Make_Nebulae, Ship, Star_Id, From_Event, System, Sector);
}

uint8_t Stellar_Create_Black_Hole(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System,
                                  uint8_t Sector) {
  return Change_Star(Make_Black_Hole, Ship, Star_Id, From_Event, System, Sector);
}

uint8_t Stellar_Destroy_Nebulae(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector) {
  return Clear_System(Clear_Nebulae, Ship, From_Event, System, Sector);
}

uint8_t Stellar_Destroy_Black_Hole(TSpace_Object* Ship, bool From_Event, uint8_t System, uint8_t Sector) {
  return Clear_System(Clear_Black_Hole, Ship, From_Event, System, Sector);
}
