/*
 * Runs the computer's choices for research, intelligence projects and colony facilities, each with
 * its own entry point that ends by filling a queue. Research and facilities follow scripts loaded
 * at the start of the work and filtered by the empire's current AI state, while intelligence picks
 * at random among the projects the empire qualifies for. The facility pass walks system by system
 * and colony by colony, giving an idle colony the first script entry that passes all tests. The
 * ministers' statistics supply empire-wide figures, whereas the per-system ones are gathered anew
 * for each colony.
 */
#include "ai/AIResearchMinisters.h"

#include <vector>

#include "ai/AIConstructionScripts.h"
#include "ai/AIResearchScripts.h"
#include "ai/AIScripts.h"
#include "ai/AITables.h"
#include "ai/Ministers.h"
#include "empires/ConstructionQueue.h"
#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/AbilityTypes.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/IntelProjects.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "turns/EffectExecutor.h"

namespace {

// Positions in Stored_Amounts, where 1 to 3 are the planet resources that Resource_Of_Ability
// returns.
constexpr int32_t Stored_Research = 4;
constexpr int32_t Stored_Intelligence = 5;
// Areas queued below which the research queue is topped up every turn.
constexpr int32_t Research_Queue_Low = 4;
// Bounds the random draws in one turn, whether or not a draw adds a project.
constexpr int32_t Intelligence_Tries = 10;
constexpr uint16_t Ability_Mine_Sweeping = 37;
constexpr uint16_t Ability_Spaceport = 17;
constexpr uint16_t Ability_Supply_Generation = 19;
constexpr uint16_t Ability_Space_Yard = 62;
constexpr uint16_t Ability_Change_Atmosphere = 128;

int32_t AI_State_Of(const TEmpire& Empire) { return Empire.Ministers->Mind.Get_Mode(); }

bool Is_Intelligence_Ability(uint16_t K) { return K == 16 || K == 74 || K == 76 || K == 82; }
bool Is_Research_Ability(uint16_t K) { return K == 15 || K == 73 || K == 75; }
// The planet resource (1 minerals, 2 organics, 3 radioactives) an ability
// draws on; 0 for none.
int32_t Resource_Of_Ability(uint16_t K) {
  if (K == 12 || K == 67) return 1;
  if (K == 13 || K == 68) return 2;
  if (K == 14 || K == 69) return 3;
  return 0;
}

// Queued facilities count like finished ones, so a second colony does not order what a first one
// is about to build.
bool System_Has(const TColony_Statistics& Statistics, uint16_t K) {
  return Statistics.Facility_Ability_Counts[K] > 0 || Statistics.Queued_Ability_Counts[K] > 0;
}

// The first rule of the current state that still asks for research in the
// area, at its current level.
const TAI_Research* Rule_Asking_For(uint16_t Area, uint16_t Level, int32_t State) {
  for (int32_t R = 1; R <= AI_Research_Count(); ++R) {
    const TAI_Research& Rule = AI_Research(R);
    // The level test is strict: a rule asking for level 3 is met at level 3 and no longer speaks
    // for the area.
    if (Rule.Matches_AI_State(State) && Rule.Tech_Area == Area && Rule.Tech_Level > Level) return &Rule;
  }
  return nullptr;
}

// Adds the first rule's area the empire may still research; false when none.
bool Add_Rule_Area(TEmpire_Research& Research, int32_t State) {
  for (int32_t R = 1; R <= AI_Research_Count(); ++R) {
    const TAI_Research& Rule = AI_Research(R);
    const uint16_t Area = Rule.Tech_Area;
    // The zero test stands before the lookup, so an area number of 0 never reaches
    // Is_Area_Researchable.
    if (!Rule.Matches_AI_State(State) || Area == 0 || !Research.Is_Area_Researchable(Area)) continue;
    if (Research.Is_Area_Maxed(Area) || Research.Get_Tech_Level(Area) >= Rule.Tech_Level) continue;
    // Passing over queued areas is what lets repeated calls work down the rules, adding one area
    // at a time.
    if (Research.Is_Queued(Area)) continue;
    Research.Add_To_Queue(Area);
    return true;
  }
  return false;
}

}  // namespace

// --- research ------------------------------------------------------------------------------

void Run_Research_Minister(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  // A minister that may not change anything leaves the queue as it is, including the two flags set
  // below.
  if (!Empire || !Empire->Ministers || Empire->Ministers->Changes_Forbidden()) return;
  TEmpire_Research& Research = *Empire->Research;
  Research.Repeat_Projects = false;
  Research.Divide_Points_Evenly = false;
  // Finished entries go first, because the low-water test below counts what remains in the queue.
  Research.Remove_Completed_From_Queue();
  const bool New_Level = Empire->Log->Count_Research_Completions() > 0;
  // A new level is reason to look again even with a longer queue, since it may open areas or
  // satisfy rules. With four or more areas queued and no new level the queue is left alone, as it
  // is when there are no research points or no free place.
  if ((New_Level || Research.Get_Queue_Count() < Research_Queue_Low) &&
      Empire->Stored_Amounts[Stored_Research] != 0 && Research.Get_Queue_Count() < Research.Get_Queue_Size())
    Fill_Research_Queue(Player);
}

void Fill_Research_Queue(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (!Empire) return;
  TEmpire_Research& Research = *Empire->Research;
  if (Load_AI_Research(Empire->Ministers->Get_Research_File()) && AI_Research_Count() > 0) {
    // Queued ahead of the script's areas, so it is not shut out when they fill the remaining
    // places.
    Queue_Mine_Sweeping_Research(Player);
    const int32_t State = AI_State_Of(*Empire);
    bool Added = true;
    // Three things end the loop: no rule has an area left to add, the queued areas claim 100
    // percent, or the queue is full. The Added test matters because the other two would stay
    // unchanged after a failed call.
    while (Added && Research_Queue_Needs_More(Player) && Research.Get_Queue_Count() < Research.Get_Queue_Size())
      Added = Add_Rule_Area(Research, State);
  }
  // The random pick is only for a queue that is still empty, so it never mixes with areas taken
  // from the rules.
  if (Research.Get_Queue_Count() > 0) return;
  // With no rule left, any area still open; nothing once all are done.
  std::vector<uint16_t> Open;
  for (int32_t Area = 1; Area <= Tech_Area_Count() && Area <= 65535; ++Area)
    if (Research.Is_Area_Researchable(Area) && !Research.Is_Area_Maxed(Area)) Open.push_back(static_cast<uint16_t>(Area));
  if (!Open.empty()) Research.Add_To_Queue(Open[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Open.size())) - 1)]);
}

bool Research_Queue_Needs_More(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (!Empire) return false;
  const TEmpire_Research& Research = *Empire->Research;
  // An empty queue needs more whatever the rules say, which gets the fill loop started.
  if (Research.Get_Queue_Count() == 0) return true;
  const int32_t State = AI_State_Of(*Empire);
  int64_t Sum = 0;
  for (int32_t P = 1; P <= Research.Get_Queue_Size(); ++P) {
    const uint16_t Area = Research.Get_Queue_Item(P);
    if (Area == 0) continue;
    // An area contributes only while a rule still asks for a higher level. Areas at 40 and 35 give
    // 75, so more is wanted; another at 30 makes 105 and the filling stops. Areas without such a
    // rule add nothing.
    if (const TAI_Research* Rule = Rule_Asking_For(Area, Research.Get_Tech_Level(Area), State)) Sum += Rule->Min_Percent;
  }
  return Sum < 100;
}

void Queue_Mine_Sweeping_Research(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  // Acts only on dates divisible by 5, and only while the empire has tagged minefield systems.
  if (!Empire || Game_Date % 5 != 0 || Empire->Tagged_Minefield_Systems.Count() == 0) return;
  for (int32_t C = 1; C <= Ship_Component_Count(); ++C) {
    const TShip_Component& Component = Ship_Components[C];
    if (!Component.Abilities.Has_Ability(Ability_Mine_Sweeping) || Component.Requirements.Get_Count() == 0) continue;
    TEmpire_Research& Research = *Empire->Research;
    // Only the first requirement is looked at, and its area is queued if the empire can research
    // it, is below the level and has not queued it yet.
    const uint16_t Area = Component.Requirements.Get_Area(1);
    if (Research.Is_Area_Researchable(Area) && Research.Get_Tech_Level(Area) < Component.Requirements.Get_Level(1) &&
        !Research.Is_Queued(Area))
      Research.Add_To_Queue(Area);
    // The first component with the ability and a requirement settles the matter, even if nothing
    // was queued for it; later components are not examined.
    return;
  }
}

// --- intelligence --------------------------------------------------------------------------

void Run_Intelligence_Minister(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (!Empire || !Empire->Ministers || Empire->Ministers->Changes_Forbidden() || !Game_Options().Allow_Intel_Projects)
    return;
  TEmpire_Intelligence& Intelligence = *Empire->Intelligence;
  const TEmpire_Politics& Politics = *Empire->Politics;
  // Projects against treaty partners are dropped before new ones are chosen, which also frees
  // their places for the loop below.
  if (Intelligence.Get_Project_Count() > 0)
    for (int32_t J = 1; J <= Empire_Count; ++J)
      if (J != Player && Politics.Has_Treaty(J)) Intelligence.Remove_Projects_Against(static_cast<uint8_t>(J));

  uint8_t Target = 0;
  // Starting from 0 with a strict comparison means that an enemy without anger is never the
  // target, and that equal anger keeps the lower empire number.
  int32_t Highest = 0;
  for (int32_t J = 1; J <= Empire_Count; ++J) {
    const TEmpire* Other = Empires().Get(static_cast<uint8_t>(J));
    if (J == Player || !Other || Other->Eliminated || !Politics.Is_Known_Empire(J) || !Politics.Is_Enemy(J)) continue;
    const int32_t Anger = Empire->Ministers->Anger[static_cast<size_t>(J)];
    if (Anger > Highest) {
      Highest = Anger;
      Target = static_cast<uint8_t>(J);
    }
  }
  const int32_t Points = Empire->Stored_Amounts[Stored_Intelligence];
  if (Target == 0 || Points <= 0) return;

  std::vector<uint16_t> Known;
  for (int32_t P = 1; P <= Intel_Project_Count() && P <= 65535; ++P)
    if (Empire->Research->Meets_Requirements(Intel_Projects[P].Requirements)) Known.push_back(static_cast<uint16_t>(P));
  int64_t Committed = 0;
  // The cost is checked before a project is added, not with it, so the last one may go over. With
  // 1000 points and projects of 600, the second is still added at 600 committed, and 1200 then
  // ends the loop.
  for (int32_t Tries = 0; Intelligence.Get_Project_Count() < Intelligence.Get_Max_Projects() && Points >= Committed &&
                          Tries < Intelligence_Tries;) {
    // Counted before the check for an empty list; otherwise an empire that qualifies for no
    // project would loop forever.
    ++Tries;
    if (Known.empty()) continue;
    // The same project type can be drawn more than once, as nothing is taken out of the list.
    const uint16_t Type = Known[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Known.size())) - 1)];
    const TIntel_Project& Project = Intel_Projects[Type];
    TIntel_Proj_Specific Queued(Empire);
    Queued.Set_Values(Type, Target, Effect_Target_Kind(Project.Effect_Type) != 1 ? Intel_Any_Target : 0);
    Intelligence.Add_Project(Queued);
    Committed += Project.Project_Cost;
  }
}

// --- facilities ----------------------------------------------------------------------------

void Set_Default_Colony_Type(uint16_t Planet_Id) {
  TSpace_Object* Planet = Space_Object_List().Get_Object(Planet_Id);
  TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
  // A type already set is kept, so a choice made elsewhere is not overwritten.
  if (!Colony || !Colony->Colony_Type.empty()) return;
  const TEmpire* Owner = Empires().Get(Colony->Owner);
  const int32_t Minerals = Planet->Get_Resource_Value(1);
  const int32_t Organics = Planet->Get_Resource_Value(2);
  const int32_t Radioactives = Planet->Get_Resource_Value(3);
  int32_t Type = 0;
  // A home system of 0 is ruled out first, so it cannot match a planet by accident. Otherwise one
  // resource must be strictly the highest: 120, 80, 80 gives type 2, but 100, 100, 50 is a tie and
  // leaves the type unset.
  if (Owner && Owner->Home_System != 0 && Planet->System == Owner->Home_System)
    Type = 1;
  else if (Minerals > Organics && Minerals > Radioactives)
    Type = 2;
  else if (Organics > Minerals && Organics > Radioactives)
    Type = 3;
  else if (Radioactives > Minerals && Radioactives > Organics)
    Type = 4;
  if (Type != 0) Get_Colony_Type_Name(Type, Colony->Colony_Type);
}

uint16_t Choose_Facility_For_Colony(TSpace_Object& Planet, const TColony_Statistics& Statistics,
                                    const TBest_Facilities& Best) {
  TPlanet_Owner* Colony = Planet.Get_Planet_Owner();
  TEmpire* Empire = Colony ? Empires().Get(Colony->Owner) : nullptr;
  if (!Empire) return 0;
  // What the colony has: its facilities counted per ability.
  TFacility_Ability_Counts Has{};
  if (Colony->Facilities) Colony->Facilities->Count_By_Ability(Has);
  // Must happen before the lookup below, which reads Colony_Type.
  if (Colony->Colony_Type.empty()) Set_Default_Colony_Type(Planet.Id);

  int32_t Type = Find_Colony_Type(Colony->Colony_Type);
  // A type name that is not found is treated as type 1, so the colony still gets a record if the
  // script has one for that type.
  if (Type == 0) Type = 1;
  const int32_t State = AI_State_Of(*Empire);
  const TAI_Construction_Facilities* Record = nullptr;
  for (int32_t R = 1; R <= AI_Construction_Facilities_Count(); ++R) {
    const TAI_Construction_Facilities* Candidate = AI_Construction_Facilities(R);
    // The loop does not stop at a match, so the last fitting record is the one used.
    if (Candidate->Matches_AI_State(State) && Candidate->Queue_Colony_Type == Type) Record = Candidate;
  }
  if (!Record) return 0;

  const TAI_Settings* Settings = AI_Settings();
  const int32_t Max_Research = Settings ? Settings->Maximum_Research_Point_Generation : 300000;
  const int32_t Max_Intelligence = Settings ? Settings->Maximum_Intelligence_Point_Generation : 300000;
  // Two sets of figures are in play: these are for the whole empire and serve the caps and storage
  // limits, while Statistics covers the colony's system and serves the once-per-system tests.
  const TColony_Statistics& Empire_Figures = Empire->Ministers->Statistics;
  for (int32_t I = 1; I <= Record->Entry_Count; ++I) {
    // An entry whose ability or amount key is missing is passed over.
    if (I > Record->Entry_Abilities.Count() || I > Record->Entry_Amounts.Count()) continue;
    const uint16_t K = Record->Entry_Abilities.Get(I);
    const int32_t M = Record->Entry_Amounts.Get(static_cast<uint16_t>(I));
    // An ability without a best facility, or an entry with amount 0, gives nothing to build. The
    // range test has to come first, as K indexes Best.
    if (K < 1 || K > Max_Ability_Type || Best[K] == 0 || M == 0) continue;
    if (K == Ability_Spaceport && (System_Has(Statistics, K) || !Empire->Race_Traits->Needs_Spaceports())) continue;
    if (K == Ability_Supply_Generation && System_Has(Statistics, K)) continue;
    // Looks at this colony alone, so each colony may have its own yard, unlike the two abilities
    // above, which are tested per system.
    if (K == Ability_Space_Yard && Has[K] > 0) continue;
    // Reaching the cap exactly already blocks the entry: with a limit of 300000, production of
    // 300000 skips it. The research test below works the same way.
    if (Is_Intelligence_Ability(K) &&
        (!Game_Options().Allow_Intel_Projects || Max_Intelligence <= Empire_Figures.Production[5]))
      continue;
    if (Is_Research_Ability(K) &&
        (Empire->Research->Is_All_Researched() || Max_Research <= Empire_Figures.Production[4]))
      continue;
    if (K == Ability_Change_Atmosphere) {
      const uint8_t Race = Colony->Population ? Colony->Population->Get_Majority_Race() : 0;
      const TEmpire* Race_Empire = Race != 0 ? Empires().Get(Race) : nullptr;
      // Needs living population. The entry is also skipped once the planet already has the
      // atmosphere of the empire whose race is in the majority; if no such empire is found, the
      // entry goes on to the later tests.
      if (!Colony->Population || Colony->Population->Get_Total() <= 0) continue;
      if (Race_Empire && Planet.Get_Atmosphere() == Race_Empire->Atmosphere) continue;
    }
    if (Is_Once_Per_System_Ability_Type(K) && System_Has(Statistics, K)) continue;
    const int32_t Resource = Resource_Of_Ability(K);
    // With finite resources a deposit at 0 yields nothing to extract, so an entry drawing on it is
    // passed over.
    if (Game_Options().Finite_Resources && Resource != 0 &&
        Planet.Get_Resource_Value(static_cast<uint8_t>(Resource)) == 0)
      continue;
    // A resource the empire holds at its storage limit is not spent as fast
    // as it comes: more of it would be lost, so the slot goes to the next entry.
    if (Resource != 0 && Empire_Figures.Storage[static_cast<size_t>(Resource)] > 0 &&
        Empire->Stored_Amounts[static_cast<size_t>(Resource)] >= Empire_Figures.Storage[static_cast<size_t>(Resource)])
      continue;
    // The amount is a target per colony: with M at 3 and two facilities of that ability present, a
    // third is ordered. Built facilities suffice for the count because the caller comes here only
    // when the colony's queue is empty.
    if (Has[K] >= M) continue;
    return Best[K];
  }
  return 0;
}

void Run_Facility_Construction_Minister(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (!Empire || !Empire->Ministers) return;
  TMinisters& Ministers = *Empire->Ministers;
  Load_AI_Construction_Facilities(Ministers.Get_Construction_Facilities_File());
  TBest_Facilities Best{};
  // Best maps an ability to the facility to build for it, with 0 for none. It is fetched once and
  // serves all colonies of the run.
  Empire->Research->Get_Best_Facilities(Best);
  // On dates divisible by 5, upgrades may use up to half of what is spendable: 3000 of a resource
  // gives a budget of 1500. They are queued before the colonies are visited, so a colony given one
  // here is then seen as busy.
  if (Game_Date % 5 == 0) {
    const TResource_Amounts Budget{Ministers.Spendable[1] / 2, Ministers.Spendable[2] / 2, Ministers.Spendable[3] / 2};
    Empire->Construction_Queues->Queue_Facility_Upgrades(Budget);
  }
  TWordList Colonies;
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    TSystem& System = *System_List().Get_System(S);
    if (!System.Is_Explored_By(Player)) continue;
    System.Get_Empire_Colonies(Player, Colonies);
    for (int32_t I = 1; I <= Colonies.Count(); ++I) {
      TSpace_Object* Planet = Space_Object_List().Get_Object(Colonies.Get(I));
      TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
      if (!Colony || !Planet->Is_Colonized() || !Planet->Has_Construction_Queue()) continue;
      // Colonies of an empire not run by the computer are touched only where the player has handed
      // them to the minister.
      if (!Empire->Computer_Controlled && !Planet->Get_Minister_Control()) continue;
      TConstruction_Queue* Queue = Planet->Get_Construction_Queue();
      if (!Queue || Colony->Get_Free_Facility_Slots() < 1) continue;
      // Taken per colony: a facility queued on one colony counts for the next.
      TColony_Statistics Statistics;
      if (Queue->Get_Count() > 0) {
        // A system that lost its spaceport, with every colony busy, sends
        // nothing home until one of them is free: the spaceport goes behind
        // what this colony builds.
        if (Best[Ability_Spaceport] == 0 || !Empire->Race_Traits->Needs_Spaceports() || System.Has_Spaceport(Player))
          continue;
        Get_Colony_Statistics(System, Player, false, Statistics);
        // A spaceport already waiting in some queue of the system is enough. Without this test
        // each busy colony in the system would queue one of its own.
        if (System_Has(Statistics, Ability_Spaceport)) continue;
        std::string Message;
        Queue->Add_Item(Queue_Item_Facility, Best[Ability_Spaceport], 1, Message);
        continue;
      }
      Get_Colony_Statistics(System, Player, false, Statistics);
      const uint16_t Facility = Choose_Facility_For_Colony(*Planet, Statistics, Best);
      // No entry passed, so the slot stays free and the colony is considered again on the next
      // run.
      if (Facility == 0) continue;
      std::string Message;
      Queue->Add_Item(Queue_Item_Facility, Facility, 1, Message);
    }
  }
}

void Run_Expenses_Minister(uint8_t) {}
void Run_Production_Output_Minister(uint8_t) {}
