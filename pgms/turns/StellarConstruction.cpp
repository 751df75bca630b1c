/*
 * Replaces a star by a constructed planet at the order of a ship standing on it.
 * Stellar_Construction runs its checks into a TStellar_State and reports and leaves on a failure
 * before anything has changed. Then it adds the planet, removes the owner's material ships and the
 * star, refreshes the system and writes to the logs of the empires present. The group list read
 * from the ship's abilities serves twice: for the tonnage check and for picking the ships to use
 * up.
 */
#include "turns/StellarConstruction.h"

#include <string>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "foundation/SystemTypes.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "turns/StellarManipulation.h"
#include "turns/StellarPlanets.h"

namespace {

enum : uint8_t { Ability_Create_Constructed_Planet = 130 };

// The candidate whose surface and atmosphere the owner's race lives in (the
// last such), else a drawn one; 0 when there are none.
uint16_t Construction_Type(const TNatural_Sector_List& Candidates, uint8_t Owner) {
  // Without an empire no candidate can match, and the draw at the end decides.
  const TEmpire* Empire = Is_Empire_Number(Owner) ? Empires()[Owner] : nullptr;
  uint16_t Found = 0;
  // The search runs on after a match: with matches at positions 2 and 5 the type at 5 is returned.
  // Positions start at 1.
  for (int32_t N = 1; N <= Candidates.Count; ++N) {
    const uint16_t Number = Candidates.Types[static_cast<size_t>(N)];
    const TSector_Type* Type = Get_Sector_Type(Number);
    if (Empire && Type && Type->Planet_Details && Type->Planet_Details->Surface == Empire->Surface &&
        Type->Planet_Details->Atmosphere == Empire->Atmosphere)
      Found = Number;
  }
  // An empty list leaves here with 0, so the draw below has at least one candidate.
  if (Found != 0 || Candidates.Count == 0) return Found;
  return Candidates.Types[static_cast<size_t>(Random_Range(1, Candidates.Count))];
}

// The object brings materials for the construction: it builds one itself or
// its design holds a component of a required group.
bool Is_Material(TSpace_Object& Object, const TWordList& Groups) {
  // This also catches the ordering ship when its ability value is above 0, whatever the groups
  // are.
  if (const TAbilities_Base* Abilities = Object.Get_Abilities();
      Abilities && Abilities->Get_Create_Constructed_Planet() > 0)
    return true;
  const TVehicle_Design* Design = Object.Get_Design();
  if (!Design) return false;
  // One component of one group is enough. Only the count decides; the tonnage is not looked at
  // here.
  for (int32_t N = 1; N <= Groups.Count(); ++N) {
    int32_t Tonnage = 0;
    int32_t Count = 0;
    Design->Get_Custom_Group_Tonnage(Groups.Get(N), Tonnage, Count);
    if (Count > 0) return true;
  }
  return false;
}

}  // namespace

uint8_t Stellar_Construction(TSpace_Object* Ship, uint16_t Star_Id, bool From_Event, uint8_t System, uint8_t Sector,
                             uint8_t Planet_Size_Number) {
  const TStellar_Actor Actor = Make_Stellar_Actor(Ship, From_Event, System, Sector);
  const TPlanet_Size* Size = Planet_Size_Number != 0 ? Planet_Sizes.Find(Planet_Size_Number) : nullptr;
  const std::string P = Size ? Size->Name : "";
  TStellar_State State;
  // Make_Stellar_Actor sets From_Event for a null ship too, so past this return Actor.Ship can be
  // used without a test.
  if (Actor.From_Event) {
    State.Fail(2);  // built by a ship only
    return State.Code;
  }
  TSystem* A = System_List().Get_System(Actor.Ship->System);
  TSpace_Object* Star = Stellar_Target_At(Star_Id, Object_Type_Star, Actor.Ship->System, Actor.Ship->Sector);
  const std::string No_Star =
      "Ship " + Actor.Ship_Name + " cannot construct because there is no star at these coordinates.";
  if (!A || !Star) State.Fail(2, No_Star);
  // State.Ok() shields the pointer here: a null Star has already failed above.
  if (State.Ok() && !Star->Is_Visible_To(Actor.Owner)) State.Fail(2, No_Star);
  const TAbilities_Base* Abilities = Actor.Ship->Get_Abilities();
  // The ability value must equal the size's id, so a builder of another size is refused. An
  // unknown size number ends here as well.
  if (State.Ok() && (!Size || !Abilities || Abilities->Get_Create_Constructed_Planet() != Size->Special_Ability_Id))
    State.Fail(3, Stellar_Component_Text(Actor));
  if (State.Ok() && Stellar_Enemies_Present(Actor))
    State.Fail(4, "Ship " + Actor.Ship_Name + " cannot construct because there are enemies present.");
  if (State.Ok() && Stellar_Is_Cloaked(Actor)) State.Fail(5, Stellar_Cloaked_Text(Actor, false));
  Stellar_Test_Supply(Actor, State, Ability_Create_Constructed_Planet, 3);
  TWordList Groups;
  TWordList Tonnages;
  if (Abilities) Abilities->Get_Constructed_Planet_Requirements(Groups, Tonnages);
  // Groups and Tonnages run in parallel. With 500 required, 499 in the sector fails and 500
  // passes; the first shortage ends the loop.
  for (int32_t N = 1; State.Ok() && N <= Groups.Count(); ++N)
    if (Get_Custom_Group_Tonnage_At(*A, Actor.Ship->Sector, Groups.Get(N)) < Tonnages.Get(N))
      State.Fail(6, "A " + P + " cannot be constructed here because the required materials are not present.");
  if (!State.Ok()) {
    Stellar_Report_Failure(Actor, State, "Cannot Construct");
    return State.Code;
  }

  // Copied because the material loop below can remove the ordering ship; from there on only this
  // copy and the actor's own fields are used.
  const uint8_t Here_Sector = Actor.Ship->Sector;
  TStellar_Kind_Lists Lists;
  List_Planet_Sector_Types(0, Lists, false, Planet_Size_Number);
  const uint16_t Type = Construction_Type(Lists[Stellar_Kind_Planet], Actor.Owner);
  // One setting, chosen by the finite resources option, fills all three values of the new planet.
  const int32_t Value = Game_Options().Finite_Resources ? Game_Settings->Planet_Value_High_Resources
                                                        : Game_Settings->Planet_Value_High_Percent;
  const std::string Name = A->Name + " " + Roman_Numeral(A->Get_Next_Planet_Numeral());
  uint16_t Planet_Id = 0;
  if (Type != 0) {
    TPlanet Planet;
    Planet.Set_Location(A->Index, Here_Sector);
    Planet.Set_Planet(Type, Name, {Value, Value, Value}, 1.5);
    Planet_Id = Space_Object_List().Add_Object(Planet, true);
  }

  TWordList Ids;
  A->Get_Objects_In_Sector(Here_Sector, Ids);
  for (TSpace_Object* Object : Space_Object_List().Objects(Ids)) {
    // Mothballed vehicles and those of other owners stay, even when they carry a required
    // component.
    if (Object->Is_Unused() || Object->Get_Owner() != Actor.Owner || Object->Is_Mothballed()) continue;
    if (Is_Material(*Object, Groups)) Space_Object_List().Remove_Object(Object->Id);
  }
  Space_Object_List().Remove_Object(Star->Id);
  // Called after the planet, the ships and the star have been dealt with, so the system is
  // refreshed with its final contents.
  A->Update();

  const std::string Text = "Planetary Minister: The " + Stellar_Empire_Name(Actor.Owner) + " has created a " + P +
                           " at " + Sector_Coordinates_Text(Here_Sector) + " of the " + A->Name + " system, sire.";
  for (int32_t E = 1; E <= Empire_Count; ++E) {
    if (!A->Has_Empire_Object(static_cast<uint8_t>(E), true)) continue;
    if (TEmpire* Empire = Empires()[E])
      Empire->Log->Add_Entry(static_cast<uint8_t>(E), A->Index, Here_Sector, "New Stellar Construction Created", Text,
                             1, Planet_Id, true, Actor.Owner, 51, 4, 0, 0);
  }
  Stellar_Feedback(Actor, "crteplnt.wav", false, Stellar_Redraw_All);
  return 1;
}
