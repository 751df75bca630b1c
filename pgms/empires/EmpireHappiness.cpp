/*
 * Turns what happened to an empire into a change of anger for each of its colonies, with log
 * entries for riots and large swings. Add_Event fills four parallel lists joined by index, and
 * Update_Colony_Moods goes through them twice: once for a sum that all colonies share, then once
 * per colony for the events in its system. Event values, ship and troop effects and drift are
 * added up in tenths of a point and become whole points only at the end. The run empties the lists
 * when it finishes, so no event is carried into the next one.
 */
#include "empires/EmpireHappiness.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/PlanetOwner.h"
#include "foundation/GameOptions.h"
#include "foundation/HappinessTypes.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"

namespace {

// Per-kind sums, entries 1..38; 64 bits since a recorded amount is up to
// 65535 occurrences of a 32-bit value.
using TKind_Sums = std::array<int64_t, Happiness_Event_Count + 1>;

// Sums of tenths become whole anger points; a figure beyond 32 bits is held
// at the edge, so no sum wraps into the opposite mood.
int32_t Whole_Points(int64_t Tenths) {
  // Division drops the fraction toward zero on both sides: 209 tenths give 20 points and -209 give
  // -20.
  const int64_t Points = Tenths / 10;
  if (Points > INT32_MAX) return INT32_MAX;
  if (Points < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(Points);
}

// Uses the same bounds as Report_Mood_Change after the same truncation, so the two agree: 209
// tenths (20 points) stay silent, 210 (21 points) are reported.
bool Is_Reported(int64_t Tenths) {
  const int64_t Points = Tenths / 10;
  return Points > 20 || Points < -20;
}

// The type whose name the empire gives (the last of several); the first
// type when none matches. With no types at all every value is 0.
const THappiness_Type& Type_Of(const TEmpire& Empire) {
  // Static, because the function returns a reference that must outlive the call.
  static const THappiness_Type No_Type;
  const THappiness_Type* Found = nullptr;
  for (int32_t I = 1; I <= Happiness_Type_Count(); ++I)
    if (Happiness_Types[I].Name == Empire.Happiness_Type) Found = &Happiness_Types[I];
  if (!Found) Found = Happiness_Types.Find(1);
  return Found ? *Found : No_Type;
}

// Ships standing in systems, friendly or hostile to one empire, by system
// and by sector.
class TShip_Counts {
public:
  void Add(bool Friendly, uint8_t System, uint8_t Sector) {
    Side& Counts = Friendly ? Friends : Hostiles;
    ++Counts.By_System[System];
    ++Counts.By_Sector[Key(System, Sector)];
  }
  int32_t In_System(bool Friendly, uint8_t System) const {
    const Side& Counts = Friendly ? Friends : Hostiles;
    return Counts.By_System[System];
  }
  int32_t In_Sector(bool Friendly, uint8_t System, uint8_t Sector) const {
    const Side& Counts = Friendly ? Friends : Hostiles;
    // Looked up with find, since a sector without ships has no entry and must read as 0.
    const auto Found = Counts.By_Sector.find(Key(System, Sector));
    return Found == Counts.By_Sector.end() ? 0 : Found->second;
  }

private:
  // Sectors sparse: a few systems hold ships that matter.
  struct Side {
    std::array<int32_t, 256> By_System{};
    std::unordered_map<uint32_t, int32_t> By_Sector;
  };
  // A sector is below 256, so no two places share a key: system 3, sector 7 gives 775.
  static uint32_t Key(uint8_t System, uint8_t Sector) { return uint32_t{System} * 256u + Sector; }
  Side Friends;
  Side Hostiles;
};

}  // namespace

uint8_t TEmpire_Happiness::Get_Player() const { return Empire ? Empire->Player : 0; }

// All four lists must grow together, because one index joins them. The kind is not checked here; a
// number outside 1..38 adds nothing when the moods are updated.
void TEmpire_Happiness::Add_Event(uint8_t Kind, uint16_t Amount, uint8_t System, uint8_t Sector) {
  Event_Kinds.Add(Kind);
  Event_Amounts.Add(Amount);
  Event_Systems.Add(System);
  Event_Sectors.Add(Sector);
}

void TEmpire_Happiness::Clear() {
  Event_Kinds.Clear();
  Event_Amounts.Clear();
  Event_Systems.Clear();
  Event_Sectors.Clear();
}

// Copies the events only; the owning empire stays as it was.
void TEmpire_Happiness::Assign(const TEmpire_Happiness& Other) {
  Event_Kinds.Assign(Other.Event_Kinds);
  Event_Amounts.Assign(Other.Event_Amounts);
  Event_Systems.Assign(Other.Event_Systems);
  Event_Sectors.Assign(Other.Event_Sectors);
}

std::string Mood_Change_Reason(int32_t Kind) {
  static const char* const Reasons[] = {
      "",
      "the loss of our homeworld",
      "our recent planet losses",
      "the planets we've colonized",
      "our planets which have been captured",
      "the planets we have captured",
      "our recent ship losses",
      "our increased ship construction",
      "our recent wars",
      "our non-intercourse treaty",
      "our lack of treaties",
      "our non-aggression treaty",
      "our subjugation",
      "our protectorate status",
      "our subjugation of other races",
      "our protectorate of other races",
      "our trade alliance",
      "our trade and research treaty",
      "our military alliance",
      "our partnership treaty",
      "our recent battle victories",
      "our recent battle losses",
      "our recent stalemated battles",
      "our recent battle victories",
      "our recent battle losses",
      "our recent stalemated battles",
      "the enemy ships near our colonies",
      "the enemy ships near our colonies",
      "the military protection provided to our colonies",
      "the military protection provided to our colonies",
      "the enemy troops on our planets",
      "our defensive troops on our planets",
      "the many people who have been killed",
      "our recent ship losses",
      "our increased ship construction",
      "our increased facility construction",
      "our population being ravaged by plagues",
      "our natural happiness",
  };
  // Keeps the index inside the table, whose entries run from 0 (a placeholder) to 37. A reason
  // added to the table needs this bound raised with it.
  if (Kind < 1 || Kind > 37) return "";
  return Reasons[Kind];
}

void TEmpire_Happiness::Report_Mood_Change(uint8_t System, uint8_t Kind, int32_t Value) {
  const std::string Reason = Mood_Change_Reason(Kind);
  if (Reason.empty() || (Value >= -20 && Value <= 20) || !Empire) return;
  std::string Subject = "Our general population";
  if (System != 0) {
    const TSystem* In = System_List().Get_System(System);
    Subject = "The population of system " + (In ? In->Name : std::string());
  }
  // Positive values mean more anger. The check above has already dropped -20..20, so whatever is
  // not above 20 here is below -20.
  const bool Unhappy = Value > 20;
  const std::string Title = Unhappy ? "Population Growing Unhappy" : "Population Growing Happier";
  const std::string Text = "Planetary Minister: " + Subject +
                           (Unhappy ? " is growing unhappy because of " : " has grown happier because of ") + Reason +
                           ", sire.";
  Empire->Log->Add_Entry(Get_Player(), System, 0, Title, Text, Log_Link_Map, Unhappy ? 201 : 200, false, 0,
                         Unhappy ? 49 : 48, Log_Group_Politics, 0, 0);
}

// Counts the ships, sums the empire-wide events, then works out each colony, and reports by system
// last. Without an owning empire it returns at once and the events stay in their lists.
void TEmpire_Happiness::Update_Colony_Moods() {
  if (!Empire) return;
  TEmpire& E = *Empire;
  const uint8_t P = E.Player;
  const THappiness_Type& T = Type_Of(E);
  // Returns 64 bits so that an amount times a value is also multiplied in 64 bits and cannot
  // overflow.
  auto V = [&T](int32_t Event) -> int64_t { return T.Get_Event_Value(Event); };

  TWordList Colonies;
  System_List().Get_Empire_Colonies(P, Colonies);

  // Ships that stand in a system and can be seen there. Only the colonies'
  // systems are asked about, so only their objects are counted.
  TShip_Counts Ships;
  std::array<bool, 256> Counted{};
  TWordList In_System;
  for (const TSpace_Object* Planet : Space_Object_List().Objects(Colonies)) {
    // Several colonies may share a system; without this mark its ships would be counted once for
    // each of them.
    if (Planet->System == 0 || Counted[Planet->System]) continue;
    Counted[Planet->System] = true;
    Space_Object_List().Get_Objects_In_System(In_System, Planet->System);
    for (TSpace_Object* X : Space_Object_List().Objects(In_System)) {
      if (X->Is_Unused() || X->Get_Owner() == 0 || !X->Counts_As_Ship() || X->System == 0) continue;
      if (X->Is_Cloaked() || X->Is_Mothballed()) continue;
      const uint8_t Owner = X->Get_Owner();
      // Ships of a treaty partner count as friendly, those of any other foreign owner as hostile.
      const bool Friendly = Owner == P || E.Politics->Has_Treaty(Owner);
      Ships.Add(Friendly, X->System, X->Sector);
    }
  }

  // The empire-wide sum and its parts by kind.
  const int32_t Count = Event_Kinds.Count();
  TKind_Sums Empire_Sums{};
  int64_t S = 0;
  for (int32_t I = 1; I <= Count; ++I) {
    const uint8_t K = Event_Kinds.Get(static_cast<uint16_t>(I));
    const int64_t N = Event_Amounts.Get(I);
    int64_t Value = 0;
    // Kinds 1..5 and 8..19 weigh on the whole empire wherever they happened, the latter counting
    // nothing in team mode. A ship lost or built counts here at its "any ship" value and can count
    // again below for colonies near the place.
    if (K >= 1 && K <= 5)
      Value = N * V(K);
    else if (K >= 8 && K <= 19)
      Value = Game_Options().Team_Mode ? 0 : N * V(K);
    else if (K == Happiness_Ship_Lost_In_System)
      Value = N * V(Happiness_Any_Ship_Lost);
    else if (K == Happiness_Ship_Constructed)
      Value = N * V(Happiness_Any_Ship_Constructed);
    S += Value;
    // The kind is a byte and could run past the table. The value is filed under the recorded kind,
    // which later picks the reason in the log.
    if (K >= 1 && K <= Happiness_Event_Count) Empire_Sums[K] += Value;
  }
  for (int32_t K = 1; K <= Happiness_Event_Count; ++K)
    if (Is_Reported(Empire_Sums[static_cast<size_t>(K)]))
      Report_Mood_Change(0, static_cast<uint8_t>(K), Whole_Points(Empire_Sums[static_cast<size_t>(K)]));

  // The racial trait shifts every colony alike, with 100 as the neutral point: 120 percent takes
  // off (120 - 100) / 5 = 4 tenths of a point.
  const int64_t Base = S - (E.Race_Traits->Get_Happiness_Percent() - 100) / 5;
  std::map<uint8_t, TKind_Sums> System_Sums;  // by system, in system order
  std::vector<bool> Marked(256, false);

  for (TSpace_Object* Planet : Space_Object_List().Objects(Colonies)) {
    TPlanet_Owner* Colony = Planet->Get_Planet_Owner();
    if (!Colony) continue;
    const uint8_t Sys = Planet->System;
    const uint8_t Sec = Planet->Sector;
    // Shared by all colonies of the system, so the report below uses their total: two colonies
    // with 110 tenths each for one kind give 22 points, which is reported.
    TKind_Sums& Sums = System_Sums[Sys];
    int64_t A = Base;
    // Changes made through Add can appear in the system's report. Drift and the shared base go
    // straight into A and so are never given there as a reason.
    auto Add = [&A, &Sums](uint8_t Kind, int64_t Value) {
      A += Value;
      Sums[Kind] += Value;
    };

    // Drift toward indifference; other races drift whatever their mood.
    const int32_t Total = Colony->Population->Get_Total();
    // Half is rounded down: of a total of 5, an own-race amount of 2 is not below 2, so the colony
    // drifts by its mood.
    if (Colony->Population->Get_Race_Amount(P) < Total / 2) {
      A += V(Happiness_Natural_Decrease_Other_Races);
    } else {
      // The same value is added on the angry side and subtracted on the happy side; a mood in
      // neither group does not drift.
      const uint8_t Mood = Colony->Get_Mood();
      if (Mood == Mood_Rioting || Mood == Mood_Angry || Mood == Mood_Unhappy)
        A += V(Happiness_Natural_Decrease);
      else if (Mood == Mood_Happy || Mood == Mood_Jubilant)
        A -= V(Happiness_Natural_Decrease);
    }

    for (int32_t I = 1; I <= Count; ++I) {
      if (Event_Systems.Get(static_cast<uint16_t>(I)) != Sys) continue;
      const uint8_t K = Event_Kinds.Get(static_cast<uint16_t>(I));
      const int64_t N = Event_Amounts.Get(I);
      // In the colony's own sector.
      if (Event_Sectors.Get(static_cast<uint16_t>(I)) == Sec) {
        // A battle in the colony's own sector counts twice: here at the value three kinds further
        // on, and below at its system value. Both parts are filed under the system kind.
        if (K >= Happiness_Battle_In_System_Win && K <= Happiness_Battle_In_System_Stalemate)
          Add(K, N * V(K + 3));
        else if (K == Happiness_Population_Killed || K == Happiness_Ship_Constructed ||
                 K == Happiness_Facility_Constructed || K == Happiness_Planet_Plagued)
          Add(K, N * V(K));
      }
      // Anywhere in its system, its own sector included.
      if ((K >= Happiness_Battle_In_System_Win && K <= Happiness_Battle_In_System_Stalemate) ||
          K == Happiness_Ship_Lost_In_System)
        Add(K, N * V(K));
    }

    // Ships in the colony's own sector take precedence: with 2 hostile ships there and 5 elsewhere
    // in the system, only the 2 count, at the sector value. Friendly ships are weighed separately
    // in the same way, so both sides can apply.
    if (const int32_t Hostile = Ships.In_Sector(false, Sys, Sec); Hostile > 0)
      Add(Happiness_Enemy_Ship_In_Sector, V(Happiness_Enemy_Ship_In_Sector) * Hostile);
    else if (const int32_t In_System = Ships.In_System(false, Sys); In_System > 0)
      Add(Happiness_Enemy_Ship_In_System, V(Happiness_Enemy_Ship_In_System) * In_System);
    if (const int32_t Friendly = Ships.In_Sector(true, Sys, Sec); Friendly > 0)
      Add(Happiness_Our_Ship_In_Sector, V(Happiness_Our_Ship_In_Sector) * Friendly);
    else if (const int32_t In_System = Ships.In_System(true, Sys); In_System > 0)
      Add(Happiness_Our_Ship_In_System, V(Happiness_Our_Ship_In_System) * In_System);
    // An invasion weighs once, whatever its size, while the colony's own troops below weigh by
    // their number.
    if (Colony->Invading_Player != 0) Add(Happiness_Enemy_Troops_On_Planet, V(Happiness_Enemy_Troops_On_Planet));
    if (Colony->Cargo) {
      const int32_t Troops = Colony->Cargo->Get_Amount_Of_Kind(2);
      if (Troops > 0) Add(Happiness_Our_Troops_On_Planet, V(Happiness_Our_Troops_On_Planet) * Troops);
    }
    if (Colony->Plague_Level > 0) Add(Happiness_Planet_Plagued, V(Happiness_Planet_Plagued));

    // Tenths become whole points here and the remainder is lost: -19 gives -1, and 9 gives 0. The
    // change from the colony's abilities is already in whole points, so it joins after the
    // division.
    int64_t D = A / 10 + (Colony->Abilities ? Colony->Abilities->Get_Happiness_Change() : 0);
    const int64_t Lowest = T.Max_Negative_Anger_Change / 10;
    const int64_t Highest = T.Max_Positive_Anger_Change / 10;
    // Each limit binds only changes of its own sign: with a stored limit of -50 the lowest change
    // is -5, so -8 becomes -5.
    if (D < 0 && D < Lowest) D = Lowest;
    if (D > 0 && D > Highest) D = Highest;
    const int32_t Delta = static_cast<int32_t>(std::clamp<int64_t>(D, INT32_MIN, INT32_MAX));

    const uint8_t Anger_Before = Colony->Anger;
    Colony->Change_Anger(Delta);
    // Compares the stored anger rather than Delta, so a system is marked only when a colony's
    // anger really moved.
    if (Colony->Anger != Anger_Before) Marked[Sys] = true;

    // Tested after the change and without regard to the earlier mood, so a lasting riot is logged
    // again on every run.
    if (Colony->Get_Mood() == Mood_Rioting && Colony->Population->Get_Total() > 0)
      E.Log->Add_Entry(P, Sys, Sec, "Planet Rioting",
                       "Planetary Minister: The population of planet " + Planet->Get_Name() + " is rioting, sire.",
                       Log_Link_Map, 0, true, 0, 22, Log_Group_Misc, 16, 0);
  }

  for (const auto& Entry : System_Sums) {
    if (!Marked[Entry.first]) continue;
    for (int32_t K = 1; K <= Happiness_Event_Count; ++K)
      if (Is_Reported(Entry.second[static_cast<size_t>(K)]))
        Report_Mood_Change(Entry.first, static_cast<uint8_t>(K), Whole_Points(Entry.second[static_cast<size_t>(K)]));
  }

  // Must come last, since both passes read the events; left in place, they would be weighed again
  // in the next run.
  Clear();
}
