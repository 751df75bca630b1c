/*
 * Turns a chosen home position into a playable start: technology, claims, treaties, colonised
 * planets with facilities, stored resources, default types and stratagems. Setup_Empire runs the
 * steps in order and keeps the empire number in Player for Setup_Home_Planets. Research comes
 * before the planets because the facilities built on them are the best ones the empire then knows.
 * Extra start planets are looked for around the home system and created when too few exist. The
 * free functions for choosing a planet type and adding a planet also serve the placement of home
 * planets.
 */
#include "turns/PlayerSetup.h"

#include <array>

#include "ai/Ministers.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/PlanetSizes.h"
#include "foundation/RacialTraits.h"
#include "foundation/Rounding.h"
#include "foundation/SectorTypes.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"

namespace {

// Ability types the setup reads.
enum : uint16_t {
  // Besides naming abilities to remove, these numbers index the table of best facilities.
  Ability_Resource_Minerals = 12,
  Ability_Resource_Organics = 13,
  Ability_Resource_Radioactives = 14,
  Ability_Research_Points = 15,
  Ability_Spaceport = 17,
  Ability_Supply_Generation = 19,
  Ability_Space_Yard = 62,
  Ability_Ancient_Ruins = 122,
  Ability_Ancient_Ruins_Unique = 123,
};

// Sector-type kind of a planet (SectType.txt).
constexpr uint8_t Sector_Kind_Planet = 1;

// The inner 11 x 11 sectors: never the outermost ring.
constexpr int32_t Inner_Sector_Count = 121;
// Draws of a free sector before the sectors are searched in order: far
// more than a system with any free room needs.
constexpr int32_t Max_Sector_Draws = 1000;
// Rounds of the minerals / research fill.
constexpr int32_t Max_Fill_Rounds = 500;

// Maps 0..120 onto a grid 13 sectors wide, leaving out the first and last row and column. R = 0
// gives 1 * 13 + 0 + 1 = 14, and R = 120 gives 11 * 13 + 10 + 1 = 154.
uint8_t Inner_Sector(int32_t R) { return static_cast<uint8_t>((R / 11 + 1) * 13 + R % 11 + 1); }

// Stricter than the placement's own test, which looks for planets only: here any object counted in
// the sector blocks it.
bool Is_Free_Sector(const TSystem& System, uint8_t Sector) {
  return System.Get_Planet_At(Sector) == nullptr && System.Count_Objects_In_Sector(Sector) == 0;
}

// A free inner sector of the system, drawn as the rules draw it; after
// Max_Sector_Draws misses the first free one in order; 170 when none is.
uint8_t Draw_Free_Inner_Sector(const TSystem& System) {
  for (int32_t Draw = 0; Draw < Max_Sector_Draws; ++Draw) {
    const uint8_t Sector = Inner_Sector(Random(Inner_Sector_Count));
    if (Is_Free_Sector(System, Sector)) return Sector;
  }
  for (int32_t R = 0; R < Inner_Sector_Count; ++R)
    if (Is_Free_Sector(System, Inner_Sector(R))) return Inner_Sector(R);
  // Beyond the last sector, which Create_Extra_Home_Planet takes as a failure.
  return 170;
}

// Whether (System, Sector) is the home planet of any empire in play.
bool Is_Any_Home_Planet(uint8_t System, uint8_t Sector) {
  // The player's own home counts too. It is already the first entry of the planet list and must
  // not be added again.
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    const TEmpire* Other = Empires()[P];
    if (Other != nullptr && Other->Home_System == System && Other->Home_Sector == Sector) return true;
  }
  return false;
}

// Whether System is the home system of an empire in play other than Player.
bool Is_Other_Home_System(uint8_t Player, uint8_t System) {
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    const TEmpire* Other = Empires()[P];
    if (P != Player && Other != nullptr && Other->Home_System == System) return true;
  }
  return false;
}

bool Has_Other_Colony_Owner(uint8_t Player, const TSystem& System) {
  // The flags are indexed from 0, so empire P is found at P - 1.
  TEmpire_Flags Owners{};
  System.Get_Colony_Owners(Owners);
  for (int32_t P = 1; P <= Max_Empires; ++P)
    if (P != Player && Owners[static_cast<size_t>(P - 1)]) return true;
  return false;
}

// The "Plr Planet Value ..." setting the home-planet value option picks.
int32_t Starting_Planet_Value(bool Finite) {
  const TGame_Settings& S = Current_Game_Settings();
  // 1 is low and 3 is high; any other option value falls to medium.
  switch (Game_Options().Home_Planet_Value) {
    case 1: return Finite ? S.Plr_Planet_Value_Low_Resources : S.Plr_Planet_Value_Low_Percent;
    case 3: return Finite ? S.Plr_Planet_Value_High_Resources : S.Plr_Planet_Value_High_Percent;
    default: return Finite ? S.Plr_Planet_Value_Medium_Resources : S.Plr_Planet_Value_Medium_Percent;
  }
}

void Set_Starting_Resource_Values(TSpace_Object& Planet) {
  const bool Finite = Game_Options().Finite_Resources;
  const int32_t Base = Starting_Planet_Value(Finite);
  for (uint8_t Resource = 1; Resource <= 3; ++Resource) {
    // Finite resources take the setting exactly. Otherwise each resource gets its own draw from -4
    // to +5 around it, so a base of 100 gives 96 to 105.
    const int32_t Value = Finite ? Base : Random_Range(1, 10) - 5 + Base;
    Planet.Set_Resource_Value(Resource, Value, 0);
  }
}

// One facility for the ability, when the empire has one and the planet room.
void Add_Best_Facility(TSpace_Object& Planet, TPlanet_Owner& Colony, const TBest_Facilities& Best, uint16_t Ability) {
  // A table entry of 0 means the empire knows no facility with the ability. A full planet is
  // skipped silently, so the order of the calls decides what a small planet gets.
  if (Best[Ability] == 0 || Planet.Get_Max_Facilities() <= Colony.Get_Facility_Count()) return;
  Colony.Facilities->Add_Facilities(Best[Ability], 1);
}

}  // namespace

// --- home planet types -----------------------------------------------------------------------------

std::vector<uint16_t> Collect_Home_Planet_Types(uint8_t Atmosphere, uint8_t Surface, uint8_t Stellar_Size) {
  // Holds sector type numbers, which count from 1. The result is empty when the rule data has no
  // match, and callers must test for that before using a draw.
  std::vector<uint16_t> Types;
  for (int32_t N = 1; N <= Sector_Type_Count(); ++N) {
    const TSector_Type& Type = *Get_Sector_Type(N);
    if (Type.Physical_Type != Sector_Kind_Planet || !Type.Planet_Details || Type.Planet_Details->Planet_Size_Number == 0)
      continue;
    if (!Type.Is_Natural() || !Type.Has_Planet_Atmosphere(Atmosphere) || !Type.Has_Planet_Physical_Type(Surface))
      continue;
    // Size 0 accepts every size.
    if (Stellar_Size != 0 && !Type.Has_Size(Stellar_Size)) continue;
    Types.push_back(static_cast<uint16_t>(N));
  }
  return Types;
}

uint16_t Draw_Home_Planet_Type(uint8_t Atmosphere, uint8_t Surface, uint8_t Stellar_Size) {
  std::vector<uint16_t> Types = Collect_Home_Planet_Types(Atmosphere, Surface, Stellar_Size);
  // No type of the wanted size: the race still gets a planet it can live on.
  if (Types.empty() && Stellar_Size != 0) Types = Collect_Home_Planet_Types(Atmosphere, Surface, 0);
  // 0 is no valid type number, so callers can use it as the sign of failure.
  if (Types.empty()) return 0;
  return Types[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Types.size())) - 1)];
}

uint8_t Wanted_Home_Planet_Size(uint8_t Empire) {
  const TGame_Options& Options = Game_Options();
  const TEmpire* Owner = Empires()[Empire];
  // 0 leaves the size open for the type draw. A size is asked for only when all home planets must
  // be equal.
  if (!Options.Same_Size_Home_Planets || Owner == nullptr) return 0;
  return Options.Home_Planet_Value_Level(Owner->Atmosphere, Owner->Surface);
}

uint16_t Add_Created_Planet(uint8_t System, uint8_t Sector, uint16_t Sector_Type) {
  TSystem* Home = System_List().Get_System(System);
  TWordList Planets;
  // Counted before the new planet is added, so its numeral is one higher: a system with three
  // planets gets a fourth named with IV.
  if (Home != nullptr) Home->Get_Planets(Planets, true);
  const std::string Name =
      (Home != nullptr ? Home->Name : std::string()) + " " + Roman_Numeral(Planets.Count() + 1);
  const TGame_Settings& S = Current_Game_Settings();
  const bool Finite = Game_Options().Finite_Resources;
  const int32_t Low = Finite ? S.Planet_Value_Low_Resources : S.Planet_Value_Low_Percent;
  const int32_t High = Finite ? S.Planet_Value_High_Resources : S.Planet_Value_High_Percent;
  TResource_Amounts Values{0, 0, 0};
  // Each of the three resources is drawn separately within the general planet limits. Start
  // planets later get their values from Set_Starting_Resource_Values instead.
  for (auto& Value : Values) Value = Random_Range(Low, High);
  // Eleven equal steps from 0.5 to 1.5; a draw of 7 gives 1.2.
  const double Conditions = Random_Range(0, 10) / 10.0 + 0.5;
  TPlanet Planet;
  Planet.Set_Location(System, Sector);
  Planet.Set_Planet(Sector_Type, Name, Values, Conditions);
  const uint16_t Id = Space_Object_List().Add_Object(Planet, true);
  // The next draw of a free sector must see this planet.
  if (Home != nullptr) Home->Update();
  return Id;
}

// --- setup -----------------------------------------------------------------------------------------------

void TPlayer_Setup::Setup_Empire(uint8_t Empire, uint8_t Home_System, uint8_t Start_Sector) {
  // Setup_Home_Planets works on this member, so it must be set before that call.
  Player = Empire;
  TEmpire* Owner = Empires()[Empire];
  if (Owner == nullptr) return;
  TEmpire_Research& Research = *Owner->Research;
  const TGame_Options& Options = Game_Options();

  Owner->Set_Home_System(Home_System);
  Owner->Set_Start_Sector(Start_Sector);

  Research.Apply_Start_Levels();
  // Level 2 lifts each allowed area to its own raise level and never lowers one that is already
  // higher. Level 3 researches everything, and other values keep the start levels.
  if (Options.New_Player_Tech_Level == 2) {
    for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
      const uint16_t Raise = Tech_Areas[Area].Raise_Level;
      if (Options.Tech_Area_Allowed(Area) && Research.Get_Tech_Level(Area) < Raise) Research.Set_Tech_Level(Area, Raise);
    }
  } else if (Options.New_Player_Tech_Level == 3) {
    Research.Research_All();
  }

  Apply_Galaxy_Seen_Trait(Empire);
  TSystem* Home = System_List().Get_System(Home_System);
  if (Home != nullptr) Home->Set_Claimed_By(Empire, true);
  if (Owner->Computer_Controlled) Owner->Ministers->Switch_All_On();

  // The race can colonise its own kind of planet from the start; a level the
  // start options already gave stays.
  const uint16_t Colonize_Area = Research.Find_Ability_Tech_Area(Get_Colonize_Ability_For_Surface(Owner->Surface));
  // An area of 0 means that no technology gives the ability, and there is nothing to raise.
  if (Colonize_Area != 0 && Research.Get_Tech_Level(Colonize_Area) < 1) Research.Set_Tech_Level(Colonize_Area, 1);

  if (Options.All_Systems_Seen) System_List().Reveal_Systems(0, Empire);

  if (Home != nullptr) {
    // Covers the empires present in the home system at this moment. Flags are indexed from 0,
    // treaties by empire number from 1.
    TEmpire_Flags Present{};
    Home->Get_Present_Empires(Present, true);
    for (int32_t P = 1; P <= Max_Empires; ++P)
      if (P != Empire && Present[static_cast<size_t>(P - 1)]) Owner->Politics->Set_Treaty(P, Treaty_None, false);
  }

  // Must follow the research steps above, because the best facilities are looked up from the
  // levels reached by now.
  Setup_Home_Planets();

  const int32_t Starting = Options.Get_Starting_Resources();
  // The sum is made in 64 bits and then clamped, so a large start option plus a large statistic
  // cannot wrap round to a negative stock.
  for (int32_t I = 1; I <= Stored_Amount_Count; ++I)
    Owner->Stored_Amounts[static_cast<size_t>(I)] = Clamp_To_Int32(int64_t{Starting} + Owner->Get_Statistic(I));
  // Has to stay after the loop, which writes the start amount to the entries without exception.
  Owner->Stored_Amounts[5] = 0;

  Owner->Design_Types->Load_Defaults();
  Owner->Colony_Types->Load_Defaults();

  if (Owner->Computer_Controlled) {
    Owner->Stratagems->Clear();
    Owner->Stratagems->Load_Strategies_File(Owner->Ministers->Get_Strategies_File());
  }
  // Serves human players with an empty list as well as computer players whose strategies file
  // brought nothing. A list that already has entries is kept.
  if (Owner->Stratagems->Count() == 0) Owner->Stratagems->Load_Default_Strategies();
}

void TPlayer_Setup::Setup_Home_Planets() {
  TEmpire* Owner = Empires()[Player];
  if (Owner == nullptr) return;
  const TGame_Options& Options = Game_Options();
  TSystem_List& Systems = System_List();

  // A neutral empire gets its home planet only, whatever the option says.
  const int32_t Wanted = Owner->Neutral ? 1 : Options.Get_Starting_Planet_Count();
  TBest_Facilities Best{};
  Owner->Research->Get_Best_Facilities(Best);

  // Two parallel lists, one entry per start planet. The home comes first, so it counts towards
  // Wanted and is set up before the others.
  TWordList Planet_Systems;
  TWordList Planet_Sectors;
  Planet_Systems.Add(Owner->Home_System);
  Planet_Sectors.Add(Owner->Home_Sector);

  if (Wanted > 1) {
    TWordList Candidates;
    Candidates.Add(Owner->Home_System);
    // Larger galaxies are searched two jumps out, smaller ones a single jump. With a maximum of
    // 100 systems, 70 systems give depth 2 and 50 give depth 1.
    const int32_t Depth = Systems.Count() > 0.6 * Current_Game_Settings().Maximum_Number_Of_Systems ? 2 : 1;
    Expand_Systems_By_Jumps(Candidates, Depth);
    // Entry 1, the home system, is never tested or removed, so the list cannot become empty. Going
    // backwards keeps the remaining indexes valid while entries are deleted.
    for (int32_t I = Candidates.Count(); I >= 2; --I) {
      const uint8_t Number = static_cast<uint8_t>(Candidates.Get(I));
      const TSystem* Candidate = Systems.Get_System(Number);
      // When empires may share systems, neither foreign colonies nor foreign homes rule a system
      // out.
      const bool Taken = !Options.Start_In_Same_System &&
                         (Candidate == nullptr || Has_Other_Colony_Owner(Player, *Candidate) ||
                          Is_Other_Home_System(Player, Number));
      if (Candidate == nullptr || !Candidate->Empires_Can_Start_In || Taken) Candidates.Delete(I);
    }
    for (int32_t I = 1; I <= Candidates.Count(); ++I) Systems.Reveal_Systems(static_cast<uint8_t>(Candidates.Get(I)), Player);

    const uint8_t Size = Options.Home_Planet_Value_Level(Owner->Atmosphere, Owner->Surface);
    // Candidates are in order of jumps from home, so the nearest suitable planets are taken first,
    // by rising sector within a system. Both loops stop as soon as Wanted is reached.
    for (int32_t I = 1; I <= Candidates.Count() && Planet_Systems.Count() < Wanted; ++I) {
      const uint8_t Number = static_cast<uint8_t>(Candidates.Get(I));
      const TSystem* Candidate = Systems.Get_System(Number);
      for (int32_t Sector = 0; Sector < System_Sector_Count && Planet_Systems.Count() < Wanted; ++Sector) {
        const auto At = static_cast<uint8_t>(Sector);
        if (!Candidate->Has_Planet_At(At)) continue;
        const TSpace_Object* Planet = Candidate->Get_Planet_At(At);
        // A planet must match the race in atmosphere and surface and be without a colony, which
        // also protects the planets of empires set up earlier.
        if (Planet->Is_Colonized() || Planet->Get_Atmosphere() != Owner->Atmosphere ||
            Planet->Get_Surface() != Owner->Surface)
          continue;
        if (Options.Same_Size_Home_Planets && Planet->Get_Stellar_Size() != Size) continue;
        if (Is_Any_Home_Planet(Number, At)) continue;
        Planet_Systems.Add(Number);
        Planet_Sectors.Add(At);
      }
    }

    // Missing is worked out once, so each lacking planet gets one attempt. Wanting 5 with 3 found
    // makes two tries; a try that fails is not repeated, and the empire starts with fewer.
    for (int32_t Missing = Wanted - Planet_Systems.Count(); Missing > 0; --Missing) {
      const uint8_t Number = static_cast<uint8_t>(Candidates.Get(Random_Range(1, Candidates.Count())));
      const uint16_t Id = Create_Extra_Home_Planet(Player, Number);
      const TSpace_Object* Created = Id != 0 ? Space_Object_List().Get_Object(Id) : nullptr;
      if (Created == nullptr) continue;
      Planet_Systems.Add(Number);
      Planet_Sectors.Add(Created->Sector);
    }
  }

  const bool Needs_Spaceports = Owner->Race_Traits->Needs_Spaceports();
  for (int32_t I = 1; I <= Planet_Systems.Count(); ++I) {
    const uint8_t Number = static_cast<uint8_t>(Planet_Systems.Get(I));
    TSpace_Object* Planet = Systems.Get_Planet_At(Number, static_cast<uint8_t>(Planet_Sectors.Get(I)));
    // Happens for a home system that had no room for a planet; the empire then gets no colony from
    // this entry.
    if (Planet == nullptr) continue;
    Systems.Reveal_Systems(Number, Player);
    Planet->Inherent_Abilities.Remove_Ability_Type(Ability_Ancient_Ruins);
    Planet->Inherent_Abilities.Remove_Ability_Type(Ability_Ancient_Ruins_Unique);
    // Replaces the resource values of every start planet, including one that came from a map or
    // was just created.
    Set_Starting_Resource_Values(*Planet);

    // A colony already on the planet is cleared first, so the new one starts from a fresh record.
    if (Planet->Is_Colonized()) Planet->Remove_Colony();
    {
      TPlanet_Owner Record(Planet);
      Record.Set_Up_Colony(Player, Planet->Get_Max_Population(), Built_In_Colony_Type_Name(1), true);
      Planet->Create_Colony(Record);
    }
    // Facilities must go to the colony the planet now holds, so it is fetched again; the record
    // above ends with its block.
    TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
    if (Colony != nullptr) {
      // The order is the priority when slots are short: spaceport if the race needs one, then
      // space yard, supply, minerals, radioactives, organics, and research last.
      if (Needs_Spaceports) Add_Best_Facility(*Planet, *Colony, Best, Ability_Spaceport);
      for (uint16_t Ability : {Ability_Space_Yard, Ability_Supply_Generation, Ability_Resource_Minerals,
                               Ability_Resource_Radioactives, Ability_Resource_Organics})
        Add_Best_Facility(*Planet, *Colony, Best, Ability);
      // No research facility is built when there are no levels left to gain.
      if (Owner->Research->Get_Total_Levels() < Owner->Research->Get_Max_Total_Levels())
        Add_Best_Facility(*Planet, *Colony, Best, Ability_Research_Points);

      const bool All_Researched = Owner->Research->Is_All_Researched();
      // Fills the remaining slots by turns: 5 free slots get minerals, research, minerals,
      // research, minerals. With everything researched, only minerals are added. The round limit
      // ends the loop when the empire knows no facility to add and the slots would never fill.
      for (int32_t Round = 0; Round < Max_Fill_Rounds && Colony->Get_Free_Facility_Slots() > 0; ++Round) {
        const uint16_t Ability = All_Researched || Round % 2 == 0 ? Ability_Resource_Minerals : Ability_Research_Points;
        if (Best[Ability] != 0) Colony->Facilities->Add_Facilities(Best[Ability], 1);
      }
    }
    if (TSystem* Home = Systems.Get_System(Number)) {
      Home->Set_Claimed_By(Player, true);
      // Refreshes the system before the next planet is handled, so later lookups there see the new
      // colony.
      Home->Update();
    }
  }
}

void TPlayer_Setup::Expand_Systems_By_Jumps(TWordList& Systems, int32_t Depth) {
  for (int32_t Step = 0; Step < Depth; ++Step) {
    // The count is fixed before the walk, so systems added in this step are expanded only in the
    // next one. With A linked to B and B to C, depth 1 gives A and B, and depth 2 adds C.
    const int32_t Listed = Systems.Count();
    for (int32_t I = 1; I <= Listed; ++I) {
      const TSystem* From = System_List().Get_System(Systems.Get(I));
      if (From == nullptr) continue;
      for (int32_t W = 1; W <= From->Get_Warp_Point_Count(); ++W) {
        const uint8_t To = From->Get_Warp_Destination(W);
        // Skips warp points without a destination and systems already listed, so loops in the warp
        // network add no duplicates and the list stays in order of distance.
        if (To != 0 && Systems.Index_Of(To) < 0) Systems.Add(To);
      }
    }
  }
}

// Returns 0 when the system has no free inner sector or the rules offer no planet type; nothing
// has been added to the game in either case.
uint16_t TPlayer_Setup::Create_Extra_Home_Planet(uint8_t Empire, uint8_t System) {
  const TEmpire* Owner = Empires()[Empire];
  const TSystem* Home = System_List().Get_System(System);
  if (Owner == nullptr || Home == nullptr) return 0;
  const uint8_t Sector = Draw_Free_Inner_Sector(*Home);
  if (Sector >= System_Sector_Count) return 0;
  const uint16_t Type = Draw_Home_Planet_Type(Owner->Atmosphere, Owner->Surface, Wanted_Home_Planet_Size(Empire));
  if (Type == 0) return 0;
  return Add_Created_Planet(System, Sector, Type);
}
