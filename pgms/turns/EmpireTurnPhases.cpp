/*
 * Runs one empire's end of turn and start of turn as a fixed sequence of phases.
 * Run_Empire_End_Of_Turn goes from history, intelligence and research through income, treaties and
 * maintenance to planets, construction, repair, supply, training and ground combat. The order
 * matters, since later phases use what earlier ones leave: maintenance is paid from stores just
 * filled, and the storage cap reads the statistics that Collect_Income kept in a shared table.
 * Phases that walk the same objects share one list, which is taken again once objects may have
 * been removed. Start_Empire_Turn runs the ministers' orders and, in turn-based games, movement.
 */
#include "turns/EmpireTurnPhases.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireHappiness.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireResearch.h"
#include "empires/Fleets.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "empires/StoredAmounts.h"
#include "combat/CombatServices.h"
#include "foundation/Abilities.h"
#include "foundation/AbilityAggregators.h"
#include "foundation/AbilitySnapshot.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/IntelProjects.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "ai/Ministers.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/VictoryConditions.h"
#include "galaxy/UnitLaunching.h"
#include "turns/ConstructionQueueRun.h"
#include "turns/HistoryFiles.h"
#include "turns/IntelProjectExecution.h"
#include "turns/OrderExecution.h"

namespace {

// The statistics each empire's income was computed from, kept for the
// storage cap later in the same end of turn.
std::array<TColony_Statistics, Max_Empires + 1>& Turn_Statistics() {
  // Indexed by empire number, and kept between calls because it is a static local. Slot 0 answers
  // for player numbers out of range.
  static std::array<TColony_Statistics, Max_Empires + 1> Table{};
  return Table;
}

// Race trait effect that spares an empire riots.
constexpr int32_t Trait_Effect_No_Unrest = 33;

// A colonised planet's colony abilities, any other object's own.
const TAbilities_Base* Object_Abilities(TSpace_Object& Object) {
  // A colonised object without a colony record yields null, which the caller has to skip.
  if (Object.Is_Colonized()) {
    const TPlanet_Owner* Colony = Object.Get_Planet_Owner();
    return Colony ? Colony->Abilities.get() : nullptr;
  }
  return Object.Get_Abilities();
}

// The empire's objects in play, by id.
std::vector<TSpace_Object*> Empire_Objects(uint8_t Player) {
  std::vector<TSpace_Object*> Objects;
  Space_Object_List().Get_Empire_Objects(Player, Objects);
  // Unused objects are taken out here, so the phases that work from this list need not test for
  // them.
  std::erase_if(Objects, [](const TSpace_Object* Object) { return Object->Is_Unused(); });
  return Objects;
}

// A sector fits in one byte, so no two places share a key: system 3, sector 17 gives 3 * 256 + 17
// = 785.
uint32_t Place_Key(uint8_t System, uint8_t Sector) { return System * 256u + Sector; }

// The empire's objects at a sector, or in a system, in registry order as
// Empire_Objects lists them, from the registry's indexes by place.
std::vector<TSpace_Object*> Empire_Objects_At(uint8_t Player, uint8_t System, uint8_t Sector) {
  std::vector<TSpace_Object*> Found;
  for (TSpace_Object* Object : Space_Object_List().Objects_At(System, Sector))
    if (!Object->Is_Unused() && Object->Get_Owner() == Player) Found.push_back(Object);
  return Found;
}

std::vector<TSpace_Object*> Empire_Objects_In_System(uint8_t Player, uint8_t System) {
  TWordList Ids;
  Space_Object_List().Get_Objects_In_System(Ids, System);
  std::vector<TSpace_Object*> Found;
  for (TSpace_Object* Object : Space_Object_List().Objects(Ids))
    if (!Object->Is_Unused() && Object->Get_Owner() == Player) Found.push_back(Object);
  return Found;
}

// Training up to a limit: Amount, or what is left below the limit.
double Training_Gain(double Experience, int32_t Amount, int32_t Limit, bool Truncate) {
  // With experience 18.5, Amount 3 and Limit 20, the gain is the remaining 1.5. With Truncate the
  // room is measured from 18, which gives 2. The callers skip anything already at the limit; past
  // it the result would be negative.
  const double Base = Truncate ? static_cast<double>(static_cast<int64_t>(Experience)) : Experience;
  return Base + Amount > Limit ? Limit - Base : Amount;
}

void Train_Objects(const std::vector<TSpace_Object*>& Objects, int32_t Amount, int32_t Limit, bool Truncate,
                   const std::function<bool(const TSpace_Object&)>& Where) {
  if (Amount <= 0) return;
  for (TSpace_Object* Other : Objects) {
    // Objects at or above the limit are skipped, so training never lowers experience gained in
    // some other way. Mothballed objects do not train.
    if (Other->Is_Mothballed() || !Where(*Other) || Other->Get_Experience() >= Limit) continue;
    Other->Add_Experience(false, Training_Gain(Other->Get_Experience(), Amount, Limit, Truncate));
  }
}

void Train_Fleets(TEmpire& Empire, int32_t Amount, int32_t Limit, const std::function<bool(const TFleet&)>& Where) {
  if (Amount <= 0) return;
  // Fleet numbers start at 1 and may include inactive fleets, which are skipped. Fleet training
  // always measures from whole points of experience.
  for (int32_t F = 1; F <= Empire.Fleets->Get_Count(); ++F) {
    if (!Empire.Fleets->Is_Fleet_Active(F)) continue;
    TFleet* Fleet = Empire.Fleets->Get_Fleet(F);
    if (Fleet == nullptr || !Where(*Fleet) || Fleet->Experience >= Limit) continue;
    Fleet->Add_Experience(Training_Gain(Fleet->Experience, Amount, Limit, true));
  }
}

}  // namespace

const TColony_Statistics& Get_Turn_Statistics(uint8_t Player) {
  // The number is checked before it is used as an index, so at() does not throw for a number above
  // Max_Empires.
  return Turn_Statistics().at(Player <= Max_Empires ? Player : 0);
}

void Write_History_Files(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr || Empire->Computer_Controlled) return;
  Append_History_Stats(Player);
  Append_History_Events(Player);
  Append_History_Log(Player);
}

void Run_Intel_Projects(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr || !Game_Options().Allow_Intel_Projects) return;
  TEmpire_Intelligence& Intelligence = *Empire->Intelligence;
  // Projects against eliminated empires are dropped before processing, so they cannot complete
  // against an empire that is gone. An empire that knows no other has its intelligence reset
  // instead.
  if (Empire->Politics->Count_Known_Empires() > 0) {
    for (int32_t K = 1; K <= Max_Empires; ++K) {
      const TEmpire* Other = Empires().Get(K);
      if (Other != nullptr && Other->Eliminated) Intelligence.Remove_Projects_Against(static_cast<uint8_t>(K));
    }
  } else {
    Intelligence.Reset();
  }
  Intelligence.Process_Projects();

  // Taken now because both lists are emptied below. The closing log entry needs to know that
  // something ended this turn; an empty project list alone would repeat the message each turn.
  const bool Any_Finished = Intelligence.Get_Completed_Count() > 0 || Intelligence.Get_Blocked_Count() > 0;
  for (int32_t I = 1; I <= Intelligence.Get_Completed_Count(); ++I)
    if (const TIntel_Proj_Specific* Project = Intelligence.Get_Completed(I)) Execute_Intel_Project(Player, *Project);
  Intelligence.Clear_Completed();
  for (int32_t I = 1; I <= Intelligence.Get_Blocked_Count(); ++I) {
    const TIntel_Proj_Specific* Project = Intelligence.Get_Blocked(I);
    if (Project == nullptr) continue;
    const TIntel_Project* Type = Intel_Projects.Find(Project->Project);
    Intel_Project_Defeated_Message(Player, Type ? Type->Name : std::string(), Project->Project);
    // Target 0 means there is no empire to tell that its counter-intelligence succeeded.
    if (Project->Target_Player != 0) Counter_Intelligence_Message(Project->Target_Player, Player);
  }
  Intelligence.Clear_Blocked();
  // Counted after the projects have been carried out, so the minister asks for new ones only when
  // nothing is left to run.
  if (Any_Finished && Intelligence.Get_Project_Count() == 0)
    Empire->Log->Add_Entry(Player, 0, 0, "All Projects Completed",
                           "Intelligence Minister: We have completed all of our intelligence projects. "
                           "Please specify new ones, sire.",
                           Log_Link_None, 4, false, 0, 7, 3, 0, 0);
}

void Run_Research(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  // Finished entries leave the queue first, so the points are spent on what is still open.
  Empire->Research->Remove_Completed_From_Queue();
  TResearch_Advances Advances;
  Empire->Research->Spend_Research_Points(Advances);
  Empire->Research->Log_Tech_Advances(Advances, true);
}

void Collect_Income(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr || Player > Max_Empires) return;
  TColony_Statistics& Statistics = Turn_Statistics()[Player];
  // The table still holds the last values collected for this empire, so the entry is emptied
  // before it is filled again.
  Statistics = TColony_Statistics{};
  Get_Empire_Statistics(System_List(), Player, Game_Options().Finite_Resources, Statistics);

  // With the remote mining, the points the empire's objects and colonies
  // generate each turn. The facilities' resource generation is not added
  // here: it is part of the colonies' production already.
  TResource_Amounts Remote{};
  TPoint_Amounts Generation{};
  Space_Object_List().Get_Empire_Mining_And_Points(Player, Game_Settings->Remote_Mining_Decreases_Asteroid_Value,
                                                   Remote, Generation);

  for (int32_t I = 1; I <= Stored_Amount_Count; ++I) {
    // Production and Generation count from 1 and cover each stored kind; Remote counts from 0 and
    // holds just the three resources, hence the shifted index and the zero above 3. The sum is
    // made in 64 bits.
    int64_t Amount = int64_t{Statistics.Production[I]} + (I <= 3 ? Remote[I - 1] : 0) + Generation[I];
    for (int32_t K = 1; K <= Max_Empires; ++K) {
      if (K == Player || Empires().Get(K) == nullptr) continue;
      const int32_t Treaty = Empire->Politics->Get_Treaty(K);
      // Tribute is owed only under these two treaties and only by the weaker side, so the dominant
      // party is skipped.
      if ((Treaty != Treaty_Subjugation && Treaty != Treaty_Protectorate) || Empire->Politics->Is_Dominant_Party(K))
        continue;
      const int32_t Percent = Treaty == Treaty_Subjugation ? Game_Settings->Treaty_Subjugated_Resource_Percentage
                                                           : Game_Settings->Treaty_Protectorate_Resource_Percentage;
      // Each tribute is taken from what the one before left. With 1000 produced and two overlords
      // at 20 percent, the lower-numbered one gets 200 and the next 20 percent of 800, which is
      // 160; 640 remain.
      int64_t Tribute = Round_To_Int(static_cast<double>(Amount) * Percent / 100);
      // Keeps a percentage above 100 from taking more than there is and leaving a negative income.
      if (Tribute > Amount) Tribute = Amount;
      Amount -= Tribute;
      if (I <= 3) Add_Stored_Amount(*Empires().Get(K), I, Tribute);
    }
    // The bonus comes after the tribute, so overlords share in the plain income only. With 800
    // left and a multiplier of 1.5, the computer player stores 1200.
    if (Empire->Computer_Controlled)
      Amount = Round_To_Int(static_cast<double>(Amount) * Game_Options().Get_Computer_Bonus_Multiplier());
    Add_Stored_Amount(*Empire, I, Amount);
  }
}

void Apply_Treaty_Benefits(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  TEmpire_Politics& Politics = *Empire->Politics;
  for (int32_t C = 1; C <= Max_Empires; ++C) {
    TEmpire* Other = Empires().Get(C);
    if (C == Player || Other == nullptr || Other->Eliminated) continue;
    int32_t Treaty = Politics.Get_Treaty(C);
    // A treaty only one side holds is no treaty.
    if (Other->Politics->Get_Treaty(Player) != Treaty) {
      Politics.Set_Treaty(C, Treaty_None, false);
      Other->Politics->Set_Treaty(Player, Treaty_None, false);
      Treaty = Treaty_None;
    }
    TColony_Statistics Partner{};
    // The partner's figures are computed afresh, because the kept table holds those of the
    // partner's own last income phase. Without a treaty in this range they stay zero and unread.
    if (Treaty >= Treaty_Subjugation && Treaty <= Treaty_Partnership)
      Get_Empire_Statistics(System_List(), static_cast<uint8_t>(C), false, Partner);

    // The dominant side learns every buildable design the subject owns, dated from the design's
    // creation. Designs already known keep their date.
    if (Treaty == Treaty_Subjugation && Politics.Is_Dominant_Party(C)) {
      for (int32_t D = 1; D <= Vehicle_Designs.Get_Count(); ++D) {
        TVehicle_Design* Design = Vehicle_Designs.Get_Design(D);
        if (Design != nullptr && Design->Get_Owner() == C && Design->Get_Known_Since(Player) == 0 &&
            Design->Is_Buildable())
          Design->Set_Known_Since(Player, Design->Get_Date_Created());
      }
    }
    // The benefits add up, because the tests compare treaty numbers with >=: a partnership also
    // brings the resources of a trade alliance and kind 4. Renumbering the treaties would change
    // who receives what.
    if (Treaty >= Treaty_Trade_Alliance) {
      for (int32_t I = 1; I <= 3; ++I)
        Add_Stored_Amount(*Empire, I, Politics.Get_Trade_Amount(C, Partner.Production[I]));
    }
    if (Treaty >= Treaty_Trade_And_Research)
      Add_Stored_Amount(*Empire, 4, Politics.Get_Trade_Amount(C, Partner.Production[4]));
    if (Treaty >= Treaty_Partnership) {
      Add_Stored_Amount(*Empire, 5, Politics.Get_Trade_Amount(C, Partner.Production[5]));
      // Remembers the lowest-numbered system newly learned. One log entry points there however
      // many maps arrived, and 0 means there is nothing to report.
      uint8_t First_New = 0;
      for (int32_t S = 1; S <= System_List().Count(); ++S) {
        TSystem* System = System_List().Get_System(S);
        if (System == nullptr || !System->Is_Explored_By(static_cast<uint8_t>(C)) || System->Is_Explored_By(Player))
          continue;
        System->Set_Explored_By(Player, true);
        if (First_New == 0) First_New = static_cast<uint8_t>(S);
      }
      if (First_New != 0)
        Empire->Log->Add_Entry(Player, First_New, 0, "New System Maps Available",
                               "Politics Minister: We have received new system maps from our partner the " +
                                   Other->Get_Name() + ", sire.",
                               Log_Link_None, 2, false, 0, 33, 5, 0, 0);
      for (int32_t D = 1; D <= Vehicle_Designs.Get_Count(); ++D) {
        TVehicle_Design* Design = Vehicle_Designs.Get_Design(D);
        if (Design == nullptr) continue;
        const int32_t Since = Design->Get_Known_Since(C);
        const int32_t Own = Design->Get_Known_Since(Player);
        // The earlier date wins: known to the partner since 120 and to us since 150 becomes 120.
        // An own date of 0 means unknown and takes the partner's. The reverse exchange happens
        // when the partner's own turn runs.
        if (Since > 0 && (Own == 0 || Own > Since)) Design->Set_Known_Since(Player, Since);
      }
    }
    // Raised last, after the trade amounts have been read, and for each living empire whether or
    // not a treaty exists.
    Politics.Increment_Treaty_Age(C);
  }
}

void Abandon_Unmaintained_Units(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  // The costs and the candidates come from one walk over the empire's
  // objects: the candidates are read only when the stores fall short, and
  // paying changes no object.
  std::vector<uint16_t> Candidates;
  std::vector<uint16_t> Order_Takers;
  TEmpire_Maintenance_Sum Sum(Player);
  {
    const TShip_Ability_Memo Ship_Abilities;
    std::vector<TSpace_Object*> Own;
    Space_Object_List().Get_Empire_Objects(Player, Own);
    for (TSpace_Object* Object : Own) {
      const TResource_Amounts Cost = Sum.Add(*Object);
      if (!Object->Can_Take_Orders()) continue;
      Order_Takers.push_back(Object->Id);
      // Objects that cost upkeep and have run out of supply are the first to go; the full list of
      // order takers is kept in case there are none.
      if (Object->Get_Supply() == 0 && (Cost[0] != 0 || Cost[1] != 0 || Cost[2] != 0))
        Candidates.push_back(Object->Id);
    }
  }
  const TResource_Amounts& Costs = Sum.All;
  int64_t Shortfall = 0;
  for (int32_t I = 1; I <= 3; ++I) {
    // Each resource pays its own share, and a surplus of one does not cover another. With 100
    // stored against a cost of 250, the store goes to 0 and 150 joins the shortfall.
    int32_t& Stored = Empire->Stored_Amounts[I];
    if (Stored >= Costs[I - 1]) {
      Stored -= Costs[I - 1];
    } else {
      Shortfall += int64_t{Costs[I - 1]} - Stored;
      Stored = 0;
    }
  }
  if (Shortfall <= 0) return;
  // Replaces an empty list only. If there are fewer candidates than losses due, the losses are cut
  // to the candidates instead of reaching into the other objects.
  if (Candidates.empty()) Candidates = Order_Takers;

  // A setting of 0 would divide by zero: every shortfall then costs one object.
  const int32_t Per_Dead = Game_Settings->Maintenance_Cost_Amt_Per_Dead;
  // The added 1 means that any shortfall, however small, costs an object: 150 at 100 per object
  // gives 1 + 1 = 2. The cap below also brings the count to 0 when the empire has nothing to lose.
  int64_t Count = (Per_Dead > 0 ? Shortfall / Per_Dead : 0) + 1;
  if (Count > static_cast<int64_t>(Candidates.size())) Count = static_cast<int64_t>(Candidates.size());

  // Each removal refreshes the empire's queue holders and would update its
  // system, and nothing reads either before the next removal: each system is
  // updated once, and the holders are refreshed once, as the last removal
  // found them (every system updated but the last one's).
  std::vector<uint8_t> Updates;
  uint8_t Last_System = 0;
  {
    const TQueue_Refresh_Hold Hold(*Empire->Construction_Queues);
    for (int64_t N = 0; N < Count; ++N) {
      // The pick is an index into the candidates, which are erased as they are drawn, so the same
      // object is not drawn twice.
      const int32_t Pick = Random(static_cast<int32_t>(Candidates.size()));
      const uint16_t Id = Candidates[static_cast<size_t>(Pick)];
      Candidates.erase(Candidates.begin() + Pick);
      TSpace_Object* Object = Space_Object_List().Get_Object(Id);
      if (Object == nullptr) continue;
      // The place and its text are copied before Remove_Object, after which the object can no
      // longer be asked.
      const uint8_t System = Object->System;
      const uint8_t Sector = Object->Sector;
      const std::string Where =
          Sector_Coordinates_Text(Sector) + " of the " + System_List().Get_System_Name(System) + " system";
      if (Object->Is_Unit_Group()) {
        Empire->Log->Add_Entry(Player, System, Sector, "Unit Group Abandoned",
                               "Maintenance Minister: Because of our lack of funding for ship maintenance, the " +
                                   Object->Get_Name() + " at " + Where + " has fallen into disrepair. The group has" +
                                   " been demolished for spare parts, sire.",
                               Log_Link_None, 12, false, 0, 24, 7, 0, 0);
      } else {
        Empire->Log->Add_Entry(Player, System, Sector, "Ship Abandoned",
                               "Maintenance Minister: Because of our lack of funding for ship maintenance, the ship " +
                                   Object->Get_Name() + " at " + Where + " has fallen into disrepair. The crew has had" +
                                   " to abandon it and destroy its rotting hulk, sire.",
                               Log_Link_None, 12, false, 0, 24, 7, 0, 0);
      }
      Space_Object_List().Remove_Object(Id);
      // A system joins the list only when a further removal follows, and only once. Removals in
      // systems 4, 7 and 4 leave 4 and 7 in the list and 4 as the last one; 4 is then updated once
      // inside the hold and once after it.
      if (Last_System != 0 && std::find(Updates.begin(), Updates.end(), Last_System) == Updates.end())
        Updates.push_back(Last_System);
      Last_System = System_List().Get_System(System) != nullptr ? System : 0;
    }
    // Must stay inside the block: the hold ends at the closing brace, and the queue holders should
    // be refreshed with these systems already updated.
    for (const uint8_t S : Updates) System_List().Get_System(S)->Update();
  }
  if (Last_System != 0) System_List().Get_System(Last_System)->Update();
}

void Update_Planets(uint8_t Player) {
  // A frequency of 0 would divide by zero: growth then never comes due.
  const int32_t Frequency = Game_Settings->Reproduction_Check_Frequency;
  // With a frequency of 10, colonies grow on dates divisible by 10 and not in between.
  const bool Grows = Frequency > 0 && Game_Date % Frequency == 0;
  // The planets as each system lists them (TSystem::Get_Planets); no ship
  // is a planet, so the ships are passed over unread.
  TWordList Listed;
  std::vector<TSpace_Object*> Candidates;
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    TSystem* System = System_List().Get_System(S);
    if (System == nullptr) continue;
    System->Get_Object_Ids(Listed);
    Space_Object_List().Get_Empire_Candidates(Listed, Player, false, Candidates);
    // The ids are gathered before anything changes, and each planet is looked up and checked again
    // when its turn comes. A planet that has lost its colony or owner by then is skipped.
    TWordList Planets;
    for (const TSpace_Object* X : Candidates)
      if (X->Get_Object_Type() == Object_Type_Planet && !X->Is_Unused()) Planets.Add(X->Id);
    for (int32_t I = 1; I <= Planets.Count(); ++I) {
      TSpace_Object* Planet = Space_Object_List().Get_Object(Planets.Get(I));
      if (Planet == nullptr || !Planet->Is_Colonized() || Planet->Get_Owner() != Player) continue;
      TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
      if (Colony == nullptr) continue;
      if (Colony->Facilities) Colony->Facilities->Normalize();
      // Growth comes before the periodic changes and the plague, so the plague acts on the
      // population as it has just grown.
      if (Grows) Colony->Grow_Population();
      Planet->Apply_Periodic_Changes();
      Planet->Apply_Plague();
    }
  }
}

void Run_Planet_Unrest(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  // Empires with this trait skip the mood update as a whole, not just the riots.
  if (Empire == nullptr || Empire->Race_Traits->Has_Trait_Effect(Trait_Effect_No_Unrest)) return;
  Empire->Happiness->Update_Colony_Moods();
}

namespace {

void Repair_Objects(uint8_t Player, const std::vector<TSpace_Object*>& Objects) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  std::vector<TSpace_Object*> Work;
  // Only damaged objects that can take orders reach the grouping, so undamaged ones neither use
  // points nor affect the order of the places.
  for (TSpace_Object* Object : Objects)
    if (Object->Can_Take_Orders() && Object->Get_Damaged_Component_Count() > 0) Work.push_back(Object);
  // The priority lines, then the empty text that repairs anything.
  std::vector<std::string> Lines = Empire->Repair_Priorities;
  Lines.emplace_back();
  // The ships of one place are repaired together, the places in the order
  // their first ship stands in the work list.
  std::vector<std::vector<TSpace_Object*>> Groups;
  std::unordered_map<uint32_t, size_t> Group_Of;
  for (TSpace_Object* Object : Work) {
    // try_emplace stores the index the new group is about to get, and the group is added right
    // after. For a known place it changes nothing and returns the index stored earlier.
    const auto Found = Group_Of.try_emplace(Place_Key(Object->System, Object->Sector), Groups.size());
    if (Found.second) Groups.emplace_back();
    Groups[Found.first->second].push_back(Object);
  }
  for (const std::vector<TSpace_Object*>& Group : Groups) {
    const uint8_t System_Number = Group.front()->System;
    const uint8_t Sector = Group.front()->Sector;
    TSystem* System = System_List().Get_System(System_Number);
    if (System == nullptr) continue;
    // The race's repair percentage scales the capacity of the place, and the fraction is dropped:
    // 55 at 110 percent is 60.5, so 60 points.
    int64_t Points = static_cast<int64_t>(Empire->Race_Traits->Get_Repair_Percent() / 100.0 *
                                          Get_Repair_Capacity_At(*System, Player, Sector));
    const bool Space_Yard = System->Has_Space_Yard_At(Player, Sector);
    // Without priority lines nothing is repaired, whatever the capacity.
    if (Empire->Repair_Priorities.empty()) continue;
    // The points of a place are shared in list order. Each object goes through all priority lines
    // before the next one is looked at, and each successful repair costs a point. With 3 points
    // and a first ship taking 2, one is left for those behind it.
    for (TSpace_Object* Object : Group) {
      for (const std::string& Line : Lines) {
        while (Points > 0 && Object->Repair_Component_Of_Group(Line, Space_Yard)) --Points;
      }
      if (Points <= 0) break;
    }
  }
}

void Update_Supply_Of(uint8_t Player, const std::vector<TSpace_Object*>& Objects) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  for (TSpace_Object* Object : Objects) {
    // Cloaks draw their supply before the object is resupplied, so a ship at a supply source can
    // make up the loss in the same turn. Fleets pool what is left after that.
    Object->Use_Cloak_Supply();
    Object->Resupply_At_Sector();
  }
  Empire->Fleets->Pool_Supply_All();
  // Comes last, so drones have had their chance to be resupplied. It removes objects, which leaves
  // the caller's list unfit for further use.
  Space_Object_List().Destroy_Empire_Drones_Out_Of_Supply(Player);
}

}  // namespace

void Repair_Ships(uint8_t Player) { Repair_Objects(Player, Empire_Objects(Player)); }

void Update_Supply(uint8_t Player) { Update_Supply_Of(Player, Empire_Objects(Player)); }

void Cap_Stored_Resources(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  // Needs Collect_Income to have run for this empire: the limits come from the statistics it kept.
  // An entry never filled has zeros, which would empty the stores.
  const TColony_Statistics& Statistics = Get_Turn_Statistics(Player);
  for (int32_t I = 1; I <= 3; ++I)
    if (Empire->Stored_Amounts[I] > Statistics.Storage[I]) Empire->Stored_Amounts[I] = Statistics.Storage[I];
}

namespace {

void Remember_Positions_Of(const std::vector<TSpace_Object*>& Objects) {
  for (TSpace_Object* Object : Objects) Object->Set_Previous_Location(Object->System, Object->Sector);
}

}  // namespace

void Remember_Positions(uint8_t Player) { Remember_Positions_Of(Empire_Objects(Player)); }

void Run_Ground_Combats(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  TWordList Colonies;
  System_List().Get_Empire_Colonies(Player, Colonies);
  for (int32_t I = 1; I <= Colonies.Count(); ++I) {
    TSpace_Object* Planet = Space_Object_List().Get_Object(Colonies.Get(I));
    TPlanet_Owner* Colony = Planet ? Planet->Get_Planet_Owner() : nullptr;
    // Invading player 0 means that no troops have landed, so the planet is left alone.
    if (Colony == nullptr || Colony->Invading_Player == 0) continue;
    const uint8_t Invader = Colony->Invading_Player;
    if (Invader == Player || Empire->Politics->Has_Treaty(Invader)) {
      // Friendly troops that landed join the garrison.
      if (Colony->Invading_Units && Colony->Cargo) Colony->Cargo->Add_Units_From(*Colony->Invading_Units);
      // The landed units are cleared only after they have been copied into the cargo, and also
      // when the colony has no cargo to take them. Clearing ends the landing, so it is not handled
      // again next turn.
      Colony->Clear_Units();
    } else if (auto* Target = dynamic_cast<TPlanet*>(Planet)) {
      Run_Ground_Combat(Target);
    }
  }
}

namespace {

void Apply_Turn_Abilities_Of(uint8_t Player, const std::vector<TSpace_Object*>& Objects) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  // Training, supply and colonies change no design.
  const TShip_Ability_Memo Ship_Abilities;
  // Each run of questions reads one list of the abilities, taken again once
  // training handed anything out. Nothing moves meanwhile: training reaches
  // the objects of a place through the registry's indexes.
  TAbilities_Snapshot Taken;
  for (TSpace_Object* Object : Objects) {
    const TAbilities_Base* Abilities = Object_Abilities(*Object);
    if (Abilities == nullptr) continue;
    const uint8_t System = Object->System;
    const uint8_t Sector = Object->Sector;
    Taken.Take(*Abilities);
    const int32_t Ship_Amount = Taken.Get_Ship_Training_Amount();
    // Training at a sector measures the room below the limit exactly, fractions included, unlike
    // training across a system further down.
    if (Ship_Amount > 0)
      Train_Objects(Empire_Objects_At(Player, System, Sector), Ship_Amount, Taken.Get_Ship_Training_Limit(), false,
                    [&](const TSpace_Object& X) { return X.Is_At(System, Sector); });
    if (Ship_Amount > 0) Taken.Take(*Abilities);
    const int32_t Fleet_Amount = Taken.Get_Fleet_Training_Amount();
    Train_Fleets(*Empire, Fleet_Amount, Taken.Get_Fleet_Training_Limit(),
                 [&](const TFleet& F) { return F.System == System && F.Sector == Sector; });
    if (Fleet_Amount > 0) Taken.Take(*Abilities);
    const int32_t Solar = Taken.Get_Solar_Supply_Generation();
    if (Solar > 0) {
      const TSystem* Home = System_List().Get_System(System);
      // Solar supply is counted per star: 50 in a system with two stars adds 100, and a place
      // without a known system adds none.
      Object->Add_Supply(Solar * (Home ? Home->Count_Stars() : 0));
    }
  }

  // A system where the empire has no object has no colony of it and gives
  // it no ability: every change there would be nothing.
  std::vector<bool> Present(static_cast<size_t>(System_List().Count()) + 1, false);
  for (const TSpace_Object* Object : Objects)
    if (Object->System < Present.size()) Present[Object->System] = true;
  for (int32_t S = 1; S <= System_List().Count(); ++S) {
    TSystem* System = System_List().Get_System(S);
    if (System == nullptr || !System->Is_Explored_By(Player) || !Present[static_cast<size_t>(S)]) continue;
    TSystem_Abilities Abilities(System);
    // Names the empire the system's abilities are gathered for, before any of them is read.
    Abilities.Set_Empire(Player);
    TWordList Colony_Ids;
    System->Get_Empire_Colonies(Player, Colony_Ids);
    std::vector<TSpace_Object*> Planets;
    for (int32_t I = 1; I <= Colony_Ids.Count(); ++I) {
      TSpace_Object* Planet = Space_Object_List().Get_Object(Colony_Ids.Get(I));
      if (Planet != nullptr && Planet->Get_Planet_Owner() != nullptr) Planets.push_back(Planet);
    }
    if (!Planets.empty()) {
      Taken.Take(Abilities);
      const int32_t Happiness = Taken.Get_System_Happiness_Change();
      const int32_t Population = Taken.Get_System_Population_Change();
      const int32_t Prevention = Taken.Get_System_Plague_Prevention();
      for (TSpace_Object* Planet : Planets) {
        TPlanet_Owner& Colony = *Planet->Get_Planet_Owner();
        // Happiness and anger run opposite ways, so a happiness change of 5 lowers anger by 5.
        Colony.Change_Anger(-Happiness);
        if (Population < 0) {
          Colony.Population->Remove_Amount(-Population);
        } else if (Population >= 1) {
          Colony.Population->Add_Proportionally(Population, Colony.Get_Max_Population());
        }
        // Prevention works up to its own level: level 3 cures plagues of level 1 to 3 and leaves
        // one of level 4. Level 0 means there is no plague to cure.
        if (Colony.Plague_Level >= 1 && Colony.Plague_Level <= Prevention) Colony.Cure_Plague(Player, true);
      }
      // Value and conditions change only on dates divisible by 10. The abilities are read again
      // because the planets have just been altered.
      if (Game_Date % 10 == 0) {
        Taken.Take(Abilities);
        const int32_t Value = Taken.Get_System_Value_Change();
        const int32_t Conditions = Taken.Get_System_Conditions_Change();
        // The change is passed as a percentage around 100: 3 becomes 103, -5 becomes 95, and no
        // change is 100.
        for (TSpace_Object* Planet : Planets) Planet->Deplete_Resources(Value + 100, false);
        for (TSpace_Object* Planet : Planets) Planet->Scale_Conditions(Conditions + 100, false);
      }
    }
    const uint8_t Here = static_cast<uint8_t>(S);
    // Read again because the planets' changes above may have altered what the system offers.
    Taken.Take(Abilities);
    const int32_t Ship_Amount = Taken.Get_System_Ship_Training_Amount();
    if (Ship_Amount > 0)
      Train_Objects(Empire_Objects_In_System(Player, Here), Ship_Amount, Taken.Get_System_Ship_Training_Limit(), true,
                    [&](const TSpace_Object& X) { return X.Is_In_System(Here); });
    if (Ship_Amount > 0) Taken.Take(Abilities);
    Train_Fleets(*Empire, Taken.Get_System_Fleet_Training_Amount(), Taken.Get_System_Fleet_Training_Limit(),
                 [&](const TFleet& F) { return F.System == Here; });
  }
}

}  // namespace

void Apply_Turn_Abilities(uint8_t Player) { Apply_Turn_Abilities_Of(Player, Empire_Objects(Player)); }

void Run_Empire_End_Of_Turn(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr || Empire->Eliminated || Victory_Conditions().Game_Over) return;
  // The construction pass reads the queues, so they are refreshed before the ministers begin.
  Empire->Construction_Queues->Refresh();
  Empire->Ministers->Run_Construction_Pass();

  // Written before the phases below change anything, so the history shows the empire as the turn
  // left it.
  Write_History_Files(Player);
  Run_Intel_Projects(Player);
  Run_Research(Player);
  Process_Messages();

  // Income and treaty benefits arrive before upkeep is taken, so they help to pay for it. The
  // storage cap follows only after construction, which lets income above the limit still be spent
  // this turn.
  Collect_Income(Player);
  Apply_Treaty_Benefits(Player);
  Abandon_Unmaintained_Units(Player);
  Process_Messages();

  Update_Planets(Player);
  Run_Planet_Unrest(Player);
  Run_Construction_Queues(Player);
  Process_Messages();

  // Each group of phases reads one list of the empire's objects: none of
  // them adds an object or changes an owner, and the supply phase's removals
  // come last in its group.
  std::vector<TSpace_Object*> Objects = Empire_Objects(Player);
  Repair_Objects(Player, Objects);
  Vehicle_Designs.Forget_Old_Designs(Player);
  Update_Supply_Of(Player, Objects);
  Process_Messages();

  Cap_Stored_Resources(Player);
  // Taken again because the supply phase may have destroyed drones, whose pointers in the old list
  // must not be used.
  Objects = Empire_Objects(Player);
  Apply_Turn_Abilities_Of(Player, Objects);
  Remember_Positions_Of(Objects);
  Process_Messages();

  Run_Ground_Combats(Player);
  // Trimmed at the very end, once the phases have written their entries.
  Empire->Log->Trim();
}

void Trim_Combat_Replay_File() {
  // Without path settings the history folder below the program folder is used.
  const std::string Folder = Path_Settings ? Path_Settings->Get_History_Folder() : Program_Folder + "history\\";
  TCombat_Log Log;
  Log.Prune_Old_Combats(Folder + "Current_Replay_Combat.cmb");
  // Beyond the replay file, this also clears the launch records and drops orders whose targets no
  // longer exist.
  Clear_Launch_Records();
  Space_Object_List().Remove_Invalid_Target_Orders();
}

void Show_Log_If_Entries(uint8_t Player) {
  const TEmpire* Empire = Empires().Get(Player);
  // The log opens only for a human player who has asked for it and has entries not yet read.
  if (Empire == nullptr || Empire->Computer_Controlled || !Empire->Options->Show_Log_At_Turn_Start ||
      !Empire->Log->Has_Unread_Entries())
    return;
  Main_Window::Open_Empire_Log();
}

void Start_Empire_Turn(uint8_t Player) {
  TEmpire* Empire = Empires().Get(Player);
  if (Empire == nullptr) return;
  const bool Turn_Based = Game_Options().Turn_Based_Movement;
  if (!Victory_Conditions().Game_Over) {
    Empire->Ministers->Run_Orders_Pass();
    if (Turn_Based) {
      // Movement is restored before the orders run, since they would otherwise start with whatever
      // was left from the last turn.
      for (TSpace_Object* Object : Empire_Objects(Player)) Object->Restore_Movement();
      Execute_Empire_Orders(Player);
    }
  }
  // Shown after the orders have run, so entries they caused are already in the log.
  if (Turn_Based) Show_Log_If_Entries(Player);
  if (!Empire->Computer_Controlled) Show_Scenario_Text_For_Date();
  // Refreshed last and even when the game is over, so the player starts with queues that match
  // what the orders changed.
  Empire->Construction_Queues->Refresh();
}
