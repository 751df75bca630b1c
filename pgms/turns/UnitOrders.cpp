/*
 * Carries out colonize, load, drop, launch and recover orders for a group of space objects.
 * Colonizing is checked first, without changing anything, and then done in one run that creates
 * the colony, unloads the ship through the drop code, explores ruins and removes the ship. The
 * four cargo and unit orders run member by member through one shared loop, and the caller gets the
 * code of the last member handled. Results show up as return codes, as log entries and, while
 * order execution is shown, as redraws of the main window. Lists are counted from 1, and object id
 * 0 means no object.
 */
#include "turns/UnitOrders.h"

#include <algorithm>
#include <string>

#include "ai/AIColonizationMinister.h"
#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpireResearch.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/Abilities.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Lists.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObjectPointerList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitLaunching.h"
#include "galaxy/UnitList.h"
#include "turns/OrderExecution.h"
#include "turns/OrderHelpers.h"
#include "turns/PhaseLog.h"

namespace {

// These ability types are taken off a planet's inherent abilities once Discover_Ruins has paid out
// the matching kind of ruins.
constexpr uint16_t Ability_Ancient_Ruins = 122;
constexpr uint16_t Ability_Ancient_Ruins_Unique = 123;
// Loops over objects of a sector stop here whatever the lists hold.
constexpr int32_t Max_Passes = 5001;
// Random area draws for one ruins advance; only a find among the first
// Ruins_Usable_Draws counts.
constexpr int32_t Ruins_Max_Draws = 1001;
constexpr int32_t Ruins_Usable_Draws = 999;
constexpr uint8_t Happiness_Event_Colonized = 3;

// The log picture of a new colony by the planet's surface and atmosphere.
uint16_t Colony_Picture_Kind(int32_t Surface, int32_t Atmosphere) {
  // Rows follow the surface number and columns the atmosphere number, both counted from 1. Surface
  // 2 with atmosphere 3 reads Table[1][2], which is 1016.
  static constexpr uint16_t Table[3][5] = {
      {1005, 1000, 1004, 1003, 1001},  // rock
      {1017, 1012, 1016, 1015, 1013},  // ice
      {1011, 1006, 1010, 1009, 1007},  // gas giant
  };
  // Values outside the table fall back to the picture of surface 1 and atmosphere 1, so the lookup
  // below never leaves the array.
  if (Surface < 1 || Surface > 3 || Atmosphere < 1 || Atmosphere > 5) return 1005;
  return Table[Surface - 1][Atmosphere - 1];
}

// Turns an id into an object that may be worked on. Id 0, an unknown id and an object marked
// unused all give null, so callers need a single test.
TSpace_Object* Live_Object(uint16_t Id) {
  if (Id == 0) return nullptr;
  TSpace_Object* Object = Space_Object_List().Get_Object(Id);
  return Object != nullptr && !Object->Is_Unused() ? Object : nullptr;
}

// The member operation for every member in use, in group order; the last
// member's code, 0 when none was handled.
template <class Operation>
uint8_t For_Each_Member(TSpace_Object_Pointer_List& Group, Operation&& Run) {
  // Each handled member overwrites the code, so an earlier failure is hidden by a later success.
  // With results failed, done, done the order reports done.
  uint8_t Code = 0;
  // The count is read again on each pass because the operation may change the group while the loop
  // runs.
  for (int32_t N = 1; N <= Group.Count(); ++N) {
    TSpace_Object* Member = Group.Get_Object(N);
    if (Member == nullptr || Member->Is_Unused()) continue;
    Code = Run(*Member);
  }
  return Code;
}

// The planet the order names, or the failure text and code.
struct TColonize_Check {
  TSpace_Object* Planet = nullptr;
  TSpace_Object* Colonizer = nullptr;
  std::string Failure;
  uint8_t Code = Colonize_Done;
};

// Runs the tests in a fixed order, and the first one that fails decides the text and code. Planet
// is set only at the very end, so a non-null Planet means that all tests passed and that Colonizer
// is set too. Nothing in the game is changed here.
TColonize_Check Check_Colonize(TSpace_Object_Pointer_List& Group, TSpace_Object* First, uint16_t Planet_Id) {
  TColonize_Check Check;
  const uint8_t Owner = First != nullptr ? First->Get_Owner() : 0;
  TSpace_Object* Planet = Live_Object(Planet_Id);
  // The null tests must stay in front: the visibility and position tests dereference Planet and
  // First. Past this point both are known to exist.
  if (Planet == nullptr || First == nullptr || !Planet->Is_Visible_To(Owner) ||
      !Planet->Is_At(First->System, First->Sector)) {
    Check.Failure = "There is no planet here to colonize.";
    Check.Code = Colonize_No_Planet;
    return Check;
  }
  if (!Planet->Is_Solid_Planet()) {
    Check.Failure = "This planet cannot be colonized.";
    Check.Code = Colonize_No_Planet;
    return Check;
  }
  // This refusal leaves Failure empty, which makes Colonize_Order return the code without a
  // message or log entry.
  if (!Group.All_Can_Move()) {
    Check.Code = Colonize_No_Movement;
    return Check;
  }
  if (Planet->Is_Colonized()) {
    Check.Failure = "There is already a colony on this planet.";
    Check.Code = Colonize_Already_Colonized;
    return Check;
  }
  if (Group.All_Cloaked()) {
    Check.Failure = "A cloaked ship cannot colonize a planet.";
    Check.Code = Colonize_No_Colonizer;
    return Check;
  }
  const int32_t Surface = Planet->Get_Surface();
  const TEmpire* Empire = First->Get_Owner_Empire();
  // The two game options compare the planet with the empire's own surface and atmosphere. Neither
  // depends on the ship, so one mismatch rules out the whole group.
  const bool Wrong_Surface = Game_Options().Home_Type_Only && Empire != nullptr && Surface != Empire->Surface;
  const bool Wrong_Air =
      Game_Options().Breathable_Only && Empire != nullptr && Planet->Get_Atmosphere() != Empire->Atmosphere;
  // The loop does not stop at the first match, so the last suitable member is used up. If members
  // 1 and 3 can both colonize this surface, member 3 becomes the colonizer.
  for (int32_t N = 1; N <= Group.Count(); ++N) {
    TSpace_Object* Member = Group.Get_Object(N);
    if (Member == nullptr) continue;
    const TAbilities_Base* Abilities = Member->Get_Abilities();
    if (Abilities == nullptr || !Abilities->Can_Colonize(Surface) || Member->Is_Cloaked()) continue;
    Check.Colonizer = Wrong_Surface || Wrong_Air ? nullptr : Member;
  }
  // A group without a suitable ship and a planet barred by the game options both end here, with
  // the same text and code.
  if (Check.Colonizer == nullptr) {
    Check.Failure = "Unable to colonize " + Get_Surface_Description(Surface) + ".";
    Check.Code = Colonize_No_Colonizer;
    return Check;
  }
  Check.Planet = Planet;
  return Check;
}

// The player is asked only if his empire has the option on and order execution is being shown. In
// all other cases, including an owner without an empire, the AI chooser supplies the name.
std::string Pick_New_Colony_Type(uint8_t Owner, uint16_t Planet_Id) {
  const TEmpire* Empire = Empires().Get(Owner);
  if (Empire != nullptr && Empire->Options->Ask_Colony_Type && Show_Order_Execution()) {
    Main_Window::Select_Object_Message(Planet_Id);
    std::string Name;
    Pick_Colony_Type(Owner, Name);
    return Name;
  }
  std::string Name;
  Choose_AI_Colony_Type(Owner, Planet_Id, Name);
  return Name;
}

// Expects a planet and colonizer that passed Check_Colonize. The order of steps matters: the
// colony must exist before the cargo is dropped, and the ship must stay in the object list until
// its cargo, design and id have been used.
void Colonize(TSpace_Object_Pointer_List& Group, TSpace_Object& Planet, TSpace_Object& Colonizer) {
  const uint8_t Owner = Colonizer.Get_Owner();
  // The location is copied up front because the claim, the log entries, the ruins and the redraw
  // all need it, some of them after the ship is gone.
  const uint8_t System = Planet.System;
  const uint8_t Sector = Planet.Sector;
  TEmpire* Empire = Empires().Get(Owner);
  TSystem* Here = System_List().Get_System(System);

  {
    // The record is filled completely, colony type included, before Create_Colony receives it.
    // Asking for the type can therefore involve the player while the planet is still uncolonized.
    TPlanet_Owner Record(&Planet);
    Record.Set_Up_Colony(Owner, Current_Game_Settings().Automatic_Colonization_Population,
                         Pick_New_Colony_Type(Owner, Planet.Id), false);
    Planet.Create_Colony(Record);
  }
  if (Empire != nullptr) {
    Empire->Happiness->Add_Event(Happiness_Event_Colonized, 1, System, Sector);
    if (Empire->Options->Auto_Claim_Colonized_Systems && Here != nullptr) Here->Set_Claimed_By(Owner, true);
  }
  // Only simultaneous games write this phase entry, and only when a phase log exists.
  if (!Turn_Based_Play() && Phase_Log) Phase_Log->Write_Colonize(Colonizer.Id, Planet.Id);
  if (Empire != nullptr) Empire->Add_Hundred_Race_Points();
  const std::string System_Name = System_Name_Of(Planet);
  Log_Order_Entry(Owner, System, Sector, "New Colony in " + System_Name,
                  "Colonization Minister: A new colony has been created on planet " + Planet.Get_Name() + " in the " +
                      System_Name + " system, sire.",
                  Colony_Picture_Kind(Planet.Get_Surface(), Planet.Get_Atmosphere()), 2, 7);

  // The planet's id is passed as target, so nothing spills over to bases in the sector. Because
  // the colony now exists, colonists go into its population and not into a cargo hold. Cargo that
  // does not fit is still aboard when the ship is removed.
  Drop_Object_Cargo(Colonizer, Cargo_Kind_Population, Planet.Id);
  for (uint8_t Kind = Cargo_Kind_Population; Kind <= 7; ++Kind) Drop_Object_Cargo(Colonizer, Kind, Planet.Id);
  Discover_Ruins(Owner, Planet, System, Sector);

  // The id is kept for both removals: first from the group, so that it no longer lists the ship,
  // and later from the object list.
  const uint16_t Colonizer_Id = Colonizer.Id;
  Group.Remove_Object_Id(Colonizer_Id);
  if (TVehicle_Design* Design = Vehicle_Designs.Get_Design(Colonizer.Get_Design_Id()))
    Design->Get_Statistics().Add_Removed(1);
  const TEmpire* Planet_Owner = Planet.Get_Owner_Empire();
  if (Planet_Owner != nullptr && Planet_Owner->Ministers && Planet_Owner->Ministers->Auto_Minister_New_Vehicles)
    Planet.Set_Minister_Control(true);
  // Last use of the colonizer. Its reference must not be touched below this line, and the system
  // is updated only after the ship has left the list.
  Space_Object_List().Remove_Object(Colonizer_Id);
  if (Here != nullptr) Here->Update();

  if (Show_Order_Execution()) {
    Current_System = System;
    Current_Sector = Sector;
    Main_Window::Draw_System_View();
    Main_Window::Refresh_Sector_Objects();
  }
}

// The two kinds of game report differently. A turn-based game shows a message box, and only while
// orders are shown; a simultaneous game writes a log entry whether they are shown or not.
void Report_Colonize_Failure(TSpace_Object* First, uint8_t System, uint8_t Sector, const std::string& Failure) {
  if (Show_Order_Execution()) {
    Main_Window::Refresh_Report_Panel();
    if (Turn_Based_Play()) Show_Message_Box("Colonize", Failure, Message_Kind_Confirmation);
  }
  // First is null when the group was empty, and then there is no owner to log for.
  if (!Turn_Based_Play() && First != nullptr) {
    Log_Order_Entry(First->Get_Owner(), System, Sector, "Unable to Colonize",
                    "Colonization Minister: Our colonizer in system " + System_List().Get_System_Name(System) +
                        " failed because: " + Failure + ", sire.",
                    13, 2, 7);
  }
}

// One level for the player in an area chosen at random among those he can
// research and has not finished; nothing when the draws find none in time.
void Advance_Random_Area(TEmpire& Empire) {
  const int32_t Areas = Tech_Area_Count();
  // Without areas the random range below would run from 1 to 0.
  if (Areas < 1) return;
  // The draws are bounded because the player may have no area left that qualifies, in which case
  // an open loop would never end.
  for (int32_t Draw = 1; Draw <= Ruins_Max_Draws; ++Draw) {
    const int32_t Area = Random_Range(1, Areas);
    if (!Empire.Research->Is_Area_Researchable(Area) || Empire.Research->Is_Area_Maxed(Area)) continue;
    // A first match on draw 999 still advances the area, while one on draw 1000 or 1001 ends the
    // call with nothing gained.
    if (Draw <= Ruins_Usable_Draws) {
      TResearch_Advances Advances;
      Empire.Research->Advance_Area(Advances, static_cast<uint16_t>(Area));
      Empire.Research->Log_Tech_Advances(Advances, false);
    }
    return;
  }
}

// The view follows the object after any load or drop that is shown, even a successful one. The
// message box also needs a turn-based game and a lack of room.
void Show_Cargo_Problem(TSpace_Object& Object, bool No_Room, const std::string& Title, const std::string& Text) {
  if (!Show_Order_Execution()) return;
  Follow_Object_In_Main_Window(Object);
  if (Turn_Based_Play() && No_Room) Show_Ok_Message(Title, Text);
}

// The owner's bases in the object's sector, the object itself left out.
void Get_Own_Bases(const TSpace_Object& Object, TWordList& Ids) {
  // Cleared before the system lookup, so an unknown system yields an empty list and not the ids of
  // an earlier call.
  Ids.Clear();
  const TSystem* Here = System_List().Get_System(Object.System);
  if (Here == nullptr) return;
  Here->Get_Empire_Bases_In_Sector(Object.Sector, Object.Get_Owner(), false, Ids);
  // A base may itself be the object loading or dropping. Leaving it in would make it trade cargo
  // with its own hold. Index_Of counts from 1, so a result above 0 means it was found.
  const int32_t Self = Ids.Index_Of(Object.Id);
  if (Self > 0) Ids.Delete(Self);
}

// Every unit of the kind that fits from Stored into the object's hold.
void Load_Kind_From(TSpace_Object& Object, TCargo& Stored, uint8_t Cargo_Kind, bool& Loaded, bool& No_Room) {
  // Loaded and No_Room are only ever set here, never cleared, so the caller can pass the same two
  // flags for a whole series of sources.
  TCargo* Aboard = Object.Get_Cargo();
  const int32_t Space = Object.Get_Free_Cargo_Space();
  if (Space <= 0 || Aboard == nullptr) {
    No_Room = true;
  } else if (Aboard->Transfer_From(Stored, Cargo_Kind, 0, 0, Space)) {
    Loaded = true;
  }
}

// Counts whole units only and discards the remainder. A hold can thus have free space left and
// still give 0 here.
int32_t Free_Cargo_Units(TSpace_Object& Object) {
  int32_t Units = 0;
  int32_t Remainder = 0;
  Object.Get_Free_Cargo_Units(Units, Remainder);
  return Units;
}

}  // namespace

// Checks the order, reports a refusal that has a text, and otherwise hands over to Colonize. First
// is not used after a success, since it may be the very ship that was removed.
uint8_t Colonize_Order(TSpace_Object_Pointer_List& Group, uint16_t Planet_Id) {
  TSpace_Object* First = Group.Get_Object(1);
  const uint8_t System = First != nullptr ? First->System : 0;
  const uint8_t Sector = First != nullptr ? First->Sector : 0;
  const TColonize_Check Check = Check_Colonize(Group, First, Planet_Id);
  if (Check.Planet == nullptr) {
    if (!Check.Failure.empty()) Report_Colonize_Failure(First, System, Sector, Check.Failure);
    return Check.Code;
  }
  Colonize(Group, *Check.Planet, *Check.Colonizer);
  return Colonize_Done;
}

void Discover_Ruins(uint8_t Player, TSpace_Object& Planet, uint8_t System, uint8_t Sector) {
  const TAbilities_Base* Abilities = Planet.Get_Abilities();
  if (Abilities == nullptr) return;
  const int32_t Ruins = Abilities->Get_Ancient_Ruins();
  const int32_t Unique = Abilities->Get_Ancient_Ruins_Unique();
  // Planets without ruins leave here, before the log entry is written.
  if (Ruins <= 0 && Unique == 0) return;

  Log_Order_Entry(Player, System, Sector, "Ruins Discovered",
                  "Colonization Minister: Our new colony has discovered advanced technology from the ruins on "
                  "planet " +
                      Planet.Get_Name() + ", sire.",
                  100, 38, 7);
  TEmpire* Empire = Empires().Get(Player);
  // Ordinary ruins take precedence: a planet with both kinds pays out these and returns, leaving
  // the unique ability in place. A value of 3 gives three separate random draws, which may hit the
  // same area more than once.
  if (Ruins > 0) {
    if (Empire != nullptr)
      for (int32_t N = 1; N <= Ruins; ++N) Advance_Random_Area(*Empire);
    // The ruins are removed even when the player has no empire and nothing was gained.
    Planet.Get_Inherent_Abilities()->Remove_Ability_Type(Ability_Ancient_Ruins);
    return;
  }
  if (Empire != nullptr) {
    // The unique area is added to the empire's research before the areas that depend on it are
    // advanced.
    Empire->Research->Add_Unique_Area(static_cast<uint16_t>(Unique));
    for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
      const TTech_Area* Found = Tech_Areas.Find(Area);
      // Every area carrying this unique number gains one level, not just the first one found.
      // Numbers without an area and finished areas are passed over.
      if (Found == nullptr || Found->Unique_Area != Unique || Empire->Research->Is_Area_Maxed(Area)) continue;
      TResearch_Advances Advances;
      Empire->Research->Advance_Area(Advances, static_cast<uint16_t>(Area));
      Empire->Research->Log_Tech_Advances(Advances, false);
    }
  }
  Planet.Get_Inherent_Abilities()->Remove_Ability_Type(Ability_Ancient_Ruins_Unique);
}

uint8_t Load_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind) {
  return For_Each_Member(Group, [Cargo_Kind](TSpace_Object& M) { return Load_Object_Cargo(M, Cargo_Kind); });
}

// Takes cargo from the owner's colonies first and then from his other bases in the sector, until
// the hold is full or the sources run out. The result prefers success: one transfer that moved
// something gives Load_Done, even if a later source met a lack of room.
uint8_t Load_Object_Cargo(TSpace_Object& Object, uint8_t Cargo_Kind) {
  TWordList Planets;
  TWordList Bases;
  if (const TSystem* Here = System_List().Get_System(Object.System))
    Here->Get_Colonies_In_Sector(Object.Sector, Planets);
  Get_Own_Bases(Object, Bases);
  TCargo* Aboard = Object.Get_Cargo();
  const uint8_t Owner = Object.Get_Owner();
  bool Loaded = false;
  bool No_Room = false;

  // Something loaded from one planet stays loaded when a later one gives
  // nothing: the mark records any transfer that moved something.
  for (int32_t N = 1; N <= Planets.Count() && N <= Max_Passes; ++N) {
    TSpace_Object* Planet = Live_Object(Planets.Get(N));
    TPlanet_Owner* Colony = Planet != nullptr ? Planet->Get_Planet_Owner() : nullptr;
    // The sector list can hold colonies of other empires, so ownership is tested here. The base
    // list was already fetched for this owner alone.
    if (Colony == nullptr || Colony->Owner != Owner) continue;
    if (Cargo_Kind == Cargo_Kind_Population) {
      // Empty colonies are skipped before the room test, so a full ship beside an empty colony
      // does not count as having no room.
      if (!Colony->Population || Colony->Population->Get_Total() == 0) continue;
      // Population moves in whole units. Space too small for one more unit sets No_Room although
      // the hold is not completely full.
      const int32_t Units = Free_Cargo_Units(Object);
      if (Units <= 0 || Aboard == nullptr) {
        No_Room = true;
      } else if (Aboard->Get_Population().Transfer_From(*Colony->Population, 0, Units, 0, true)) {
        Loaded = true;
      }
    } else {
      TCargo* Stored = Planet->Get_Cargo();
      if (Stored == nullptr || Stored->Get_Used_Space() == 0) continue;
      Load_Kind_From(Object, *Stored, Cargo_Kind, Loaded, No_Room);
    }
    if (Object.Get_Free_Cargo_Space() <= 0) break;
  }

  // Bases are tried only with space left over from the colonies, and the search ends as soon as
  // the hold is full.
  if (Object.Get_Free_Cargo_Space() > 0) {
    for (int32_t N = 1; N <= Bases.Count() && N <= Max_Passes; ++N) {
      TSpace_Object* Base = Live_Object(Bases.Get(N));
      TCargo* Stored = Base != nullptr ? Base->Get_Cargo() : nullptr;
      if (Stored == nullptr || Stored->Get_Amount_Of_Kind(Cargo_Kind) == 0) continue;
      Load_Kind_From(Object, *Stored, Cargo_Kind, Loaded, No_Room);
      if (Object.Get_Free_Cargo_Space() <= 0) break;
    }
  }

  Show_Cargo_Problem(Object, No_Room, "Load Cargo",
                     "No cargo was loaded by ship " + Object.Get_Name() + " because it cannot contain any more cargo" +
                         ".");
  if (Loaded) return Load_Done;
  return No_Room ? Load_No_Room : Load_Nothing;
}

uint8_t Drop_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind, uint16_t Target_Id) {
  return For_Each_Member(
      Group, [Cargo_Kind, Target_Id](TSpace_Object& M) { return Drop_Object_Cargo(M, Cargo_Kind, Target_Id); });
}

// With a living target, cargo goes there or nowhere. Without one, as with id 0, it goes to the
// owner's colony in the sector and what remains to his bases. Flags collect the reasons for
// failure along the way, and the returns at the end rank them.
uint8_t Drop_Object_Cargo(TSpace_Object& Object, uint8_t Cargo_Kind, uint16_t Target_Id) {
  TCargo* Aboard = Object.Get_Cargo();
  // When this is false, Aboard is not null, which the transfers in the block below rely on.
  const bool Nothing_Aboard = Aboard == nullptr || Aboard->Get_Amount_Of_Kind(Cargo_Kind) == 0;
  const bool Population = Cargo_Kind == Cargo_Kind_Population;
  bool Dropped = false;
  bool Elsewhere = false;
  bool No_Room = false;

  if (!Nothing_Aboard) {
    // The dropping object may itself be a colonized planet. Its people then come from the colony's
    // population and not from the cargo hold.
    TPlanet_Owner* Own_Colony = Object.Get_Planet_Owner();
    if (TSpace_Object* Target = Live_Object(Target_Id)) {
      TPlanet_Owner* Colony = Target->Get_Planet_Owner();
      // A target in another sector is refused outright, with no attempt on the planet or bases
      // nearby.
      if (!Target->Is_At(Object.System, Object.Sector)) {
        Elsewhere = true;
      } else if (Population && Colony != nullptr) {
        const int32_t Room = Colony->Get_Free_Population_Room();
        if (Room <= 0) {
          No_Room = true;
        } else if (Own_Colony != nullptr) {
          Dropped = Colony->Population->Transfer_From(*Own_Colony->Population, 0, Room, 0, true);
        } else {
          Dropped = Colony->Population->Transfer_From(Aboard->Get_Population(), 0, Room, 0, false);
        }
      } else if (Population && Own_Colony != nullptr) {
        const int32_t Units = Free_Cargo_Units(*Target);
        TCargo* Hold = Target->Get_Cargo();
        if (Units <= 0 || Hold == nullptr) {
          No_Room = true;
        } else {
          Dropped = Hold->Get_Population().Transfer_From(*Own_Colony->Population, 0, Units, 0, true);
        }
      } else if (TCargo* Hold = Target->Get_Cargo()) {
        const int32_t Space = Target->Get_Free_Cargo_Space();
        if (Space <= 0) {
          No_Room = true;
        } else {
          Dropped = Hold->Transfer_From(*Aboard, Cargo_Kind, 0, 0, Space);
        }
      }
    } else {
      const TSystem* Here = System_List().Get_System(Object.System);
      if (Here != nullptr && Here->Has_Planet_At(Object.Sector)) {
        // Assumed until the planet proves to be the owner's colony. A foreign or empty planet
        // keeps the flag, but a base that accepts the cargo still turns the result into Drop_Done.
        Elsewhere = true;
        TSpace_Object* Planet = System_List().Get_Planet_At(Object.System, Object.Sector);
        TPlanet_Owner* Colony = Planet != nullptr ? Planet->Get_Planet_Owner() : nullptr;
        if (Colony != nullptr && Colony->Owner == Object.Get_Owner()) {
          Elsewhere = false;
          if (Population) {
            const int32_t Room = Colony->Get_Free_Population_Room();
            if (Room <= 0) {
              No_Room = true;
            } else {
              Dropped = Colony->Population->Transfer_From(Aboard->Get_Population(), 0, Room, 0, false);
            }
          } else if (Colony->Cargo) {
            const int32_t Space = Planet->Get_Free_Cargo_Space();
            if (Space <= 0) {
              No_Room = true;
            } else {
              Dropped = Colony->Cargo->Transfer_From(*Aboard, Cargo_Kind, 0, 0, Space);
            }
          }
        }
      }
      // Only what the colony did not take is offered to the bases.
      if (Aboard->Get_Amount_Of_Kind(Cargo_Kind) != 0) {
        TWordList Bases;
        Get_Own_Bases(Object, Bases);
        // No_Room ends the search. If the colony was already full, no base is tried, and the first
        // full base stops the loop for those after it.
        for (int32_t N = 1; N <= Bases.Count() && N <= Max_Passes && !No_Room; ++N) {
          TSpace_Object* Base = Live_Object(Bases.Get(N));
          TCargo* Hold = Base != nullptr ? Base->Get_Cargo() : nullptr;
          if (Hold == nullptr) continue;
          if (Population) {
            int32_t Units = 0;
            int32_t Remainder = 0;
            TSpace_Object::Split_Free_Cargo_Units(Base->Get_Free_Cargo_Space(), Units, Remainder);
            if (Units <= 0) {
              No_Room = true;
            } else {
              // The request is limited to the people present: 5 free units with 3 aboard moves 3.
              const int32_t Moving = std::min(Units, Aboard->Get_Population().Get_Total());
              if (Hold->Get_Population().Transfer_From(Aboard->Get_Population(), 0, Moving, 0, false)) Dropped = true;
            }
          } else {
            const int32_t Space = Base->Get_Free_Cargo_Space();
            if (Space <= 0) {
              No_Room = true;
            } else if (Hold->Transfer_From(*Aboard, Cargo_Kind, 0, 0, Space)) {
              Dropped = true;
            }
          }
          // Stopping once the hold is empty keeps a later full base from setting No_Room after
          // everything has been placed.
          if (Aboard->Get_Amount_Of_Kind(Cargo_Kind) == 0) break;
        }
      }
    }
  }

  Show_Cargo_Problem(Object, No_Room, "Drop Cargo",
                     "No cargo was dropped by ship " + Object.Get_Name() + " because the location cannot hold " +
                         "anymore cargo" + ".");
  // Any success outranks the failures, and an empty hold outranks the reasons tied to the place.
  // With 10 aboard and a base that takes 4, the result is Drop_Done.
  if (Dropped) return Drop_Done;
  if (Nothing_Aboard) return Drop_Nothing_Aboard;
  if (Elsewhere) return Drop_Elsewhere;
  if (No_Room) return Drop_No_Room;
  // Reached when no flag was set, for example in a sector with neither a planet nor an own base.
  return Drop_Elsewhere;
}

uint8_t Launch_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind) {
  return For_Each_Member(Group, [Cargo_Kind](TSpace_Object& M) { return Launch_Object_Units(M, Cargo_Kind); });
}

uint8_t Launch_Object_Units(TSpace_Object& Object, uint8_t Cargo_Kind) {
  if (Object.Get_Cargo() == nullptr) return Units_Failed;
  // A new budget for every call, so members of a group do not share one.
  Launch_Budget Budget;
  const bool Show = Show_Order_Execution();
  const int32_t Launched = Launch_All_Cargo_Units(Object.Id, Space_Object_List(), nullptr, Object.System,
                                                  Object.Sector, Cargo_Kind, Show, Budget, false);
  // One launched unit is enough for success; the display is refreshed only after that.
  if (Launched < 1) return Units_Failed;
  if (Show) {
    Main_Window::Draw_System_View();
    Main_Window::Refresh_Report_Panel();
  }
  return Units_Done;
}

uint8_t Recover_Order(TSpace_Object_Pointer_List& Group, uint8_t Cargo_Kind) {
  return For_Each_Member(Group, [Cargo_Kind](TSpace_Object& M) { return Recover_Object_Units(M, Cargo_Kind); });
}

// Brings groups of the wanted type and the same owner aboard one after another. A sector without
// such a group counts as done, because only a failed recovery clears the flag.
uint8_t Recover_Object_Units(TSpace_Object& Carrier, uint8_t Cargo_Kind) {
  TWordList Ids;
  // The ids are gathered before any recovery starts. Each is looked up again in the loop, so an
  // object that has gone in the meantime is skipped.
  if (const TSystem* Here = System_List().Get_System(Carrier.System)) Here->Get_Objects_In_Sector(Carrier.Sector, Ids);
  const uint8_t Wanted = Get_Object_Type_For_Vehicle_Type(Cargo_Kind_To_Vehicle_Type(Cargo_Kind));
  const bool Show = Show_Order_Execution();
  bool Going_On = true;
  for (int32_t N = 1; N <= Ids.Count() && Going_On; ++N) {
    const TSpace_Object* Group = Live_Object(Ids.Get(N));
    if (Group == nullptr || Group->Get_Object_Type() != Wanted || Group->Get_Owner() != Carrier.Get_Owner()) continue;
    // The first group that yields no unit ends the loop and makes the order fail, even after
    // earlier successes. Groups yielding 4 and then 0 give Units_Failed, with the 4 already
    // recovered.
    Going_On = Recover_All_Group_Units(Ids.Get(N), Carrier.Id, Space_Object_List(), nullptr, Carrier.System,
                                       Carrier.Sector, Cargo_Kind, Show, false) >= 1;
  }
  if (!Going_On) return Units_Failed;
  if (Show) {
    Main_Window::Draw_System_View();
    Main_Window::Refresh_Report_Panel();
  }
  return Units_Done;
}
