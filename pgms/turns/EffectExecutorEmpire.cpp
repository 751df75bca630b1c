/*
 * Carries out the effects that act on an empire as a whole, writing what happened into a result
 * that arrives cleared and marked Failed. Execute_Empire_Effect resolves the empire numbers to
 * empires in play and passes them to one small worker per effect. The workers share a convention:
 * leaving early keeps Failed set, and clearing Failed is what declares success. Spying reports
 * only compose text, while theft, sabotage and politics change stores, designs, research, queues,
 * logs or treaty ages directly. Reports about places are limited to systems the target empire
 * itself has explored.
 */
#include "turns/EffectExecutorEmpire.h"

#include <algorithm>
#include <vector>

#include "empires/Empire.h"
#include "empires/EmpireIntelligence.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireQueueTypes.h"
#include "empires/EmpireResearch.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/IntelProjects.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemFigures.h"
#include "galaxy/SystemList.h"
#include "turns/EffectExecutor.h"

namespace {

using namespace effects;

constexpr uint8_t Treaty_Message_Declare_War = 7;
constexpr uint8_t Tone_Demanding = 3;
constexpr int32_t Most_Tech_Levels_Reported = 5;

// The text ends in a space because the callers go straight on with words such as "resources per
// turn"; 10, 20 and 30 give "10 Min. / 20 Org. / 30 Rad. ".
std::string Triple_Text(const TResource_Amounts& Amounts) {
  return std::to_string(Amounts[0]) + " Min. / " + std::to_string(Amounts[1]) + " Org. / " +
         std::to_string(Amounts[2]) + " Rad. ";
}

// The explored system of S holding most of what Count_In counts (ties keep
// the lower number); 0 when it counts nothing anywhere.
template <class Counter>
uint8_t Busiest_Explored_System(uint8_t S, int32_t& Most, Counter&& Count_In) {
  const int32_t Systems = System_List().Count();
  // One slot more than there are systems, so that a system number indexes its own count directly
  // and slot 0 stays unused.
  std::vector<int32_t> Counts(static_cast<size_t>(Systems) + 1, 0);
  Count_In(Counts);
  uint8_t Best = 0;
  Most = 0;
  // The strict comparison settles ties: counts of 4, 7 and 7 in systems 1 to 3 pick system 2. If S
  // has not explored system 2, it is passed over and system 3 wins. With nothing counted, 0 > 0
  // fails everywhere and 0 is returned, which the callers take as failure.
  for (int32_t System = 1; System <= Systems; ++System)
    if (Counts[static_cast<size_t>(System)] > Most && Is_Explored(static_cast<uint8_t>(System), S)) {
      Most = Counts[static_cast<size_t>(System)];
      Best = static_cast<uint8_t>(System);
    }
  return Best;
}

// Numbers outside the table, including 0, are dropped here, so the counting callbacks can pass an
// object's system unchecked.
void Count_At(std::vector<int32_t>& Counts, uint8_t System) {
  if (System >= 1 && System < Counts.size()) ++Counts[System];
}

// --- reports on S ---------------------------------------------------------------------

void Ship_Concentrations(uint8_t S, TGeneral_Event_Result& Result) {
  int32_t Most = 0;
  const uint8_t System = Busiest_Explored_System(S, Most, [S](std::vector<int32_t>& Counts) {
    for (TSpace_Object* Object : Space_Object_List().Objects())
      if (Object->Get_Owner() == S && !Object->Is_Unused() && Object->Counts_As_Ship()) Count_At(Counts, Object->System);
  });
  if (System == 0) return;
  Result.Report_Text = "There are " + std::to_string(Most) + " ships massed in the " + System_Of(System)->Name +
                       " system.";
  Result.Failed = false;
}

void Construction_Info(TEmpire& Empire, uint8_t S, TGeneral_Event_Result& Result) {
  // The queue list is read a few lines below, so it is refreshed first; the report should rest on
  // the holders as they are now.
  Empire.Construction_Queues->Refresh();
  int32_t Most = 0;
  const uint8_t System = Busiest_Explored_System(S, Most, [&Empire](std::vector<int32_t>& Counts) {
    for (TSpace_Object* Object : Space_Object_List().Objects(Empire.Construction_Queues->Get_Queue_Objects()))
      if (Object->Has_Space_Yard() && Object->Has_Construction_Queue()) Count_At(Counts, Object->System);
  });
  if (System == 0) return;
  Result.Report_Text = "There are " + std::to_string(Most) + " construction " + "queues operating in the " +
                       System_Of(System)->Name + " system.";
  Result.Failed = false;
}

void Planet_Locations(const TEmpire& Empire, uint8_t S, TGeneral_Event_Result& Result) {
  TColony_Statistics Figures;
  Get_Empire_Statistics(System_List(), S, false, Figures);
  Result.Report_Text = "The " + Empire.Get_Name() + " spans " + std::to_string(Figures.System_Count) +
                       " star systems and contains " + std::to_string(Figures.Colony_Count) +
                       " colonized worlds with a total population of " + Population_Text(Figures.Population) +
                       " people.";
  Result.Failed = false;
}

void Empire_Info(const TEmpire& Empire, uint8_t S, TGeneral_Event_Result& Result) {
  TColony_Statistics Figures;
  Get_Empire_Statistics(System_List(), S, false, Figures);
  // The statistics and construction totals count their kinds from 1, TResource_Amounts from 0, so
  // each entry moves down by one.
  const TResource_Amounts Production{Figures.Production[1], Figures.Production[2], Figures.Production[3]};
  TConstruction_Totals Totals;
  Get_Empire_Construction_Totals(S, Totals);
  const TResource_Amounts Spending{Totals.Spending[1], Totals.Spending[2], Totals.Spending[3]};
  TResource_Amounts Trade{0, 0, 0};
  TResource_Amounts Received{0, 0, 0};
  TResource_Amounts Paid{0, 0, 0};
  TResource_Amounts Maintenance{0, 0, 0};
  Empire.Politics->Get_Total_Trade_Income(Trade);
  Empire.Politics->Get_Total_Tribute_Received(Received);
  Empire.Politics->Get_Total_Tribute_Paid(Paid);
  Space_Object_List().Get_Empire_Maintenance(S, Maintenance);
  Result.Report_Text = "They currently generate " + Triple_Text(Production) +
                       "resources per turn from their colonies." + " They generate " + Triple_Text(Trade) +
                       "resources per turn from trade." + " They generate " + Triple_Text(Received) +
                       "resources per turn from tariffs." + " For expenses, they devote " + Triple_Text(Paid) +
                       "resources per turn to pay off tariffs." + " Their current maintenance cost per turn is " +
                       std::to_string(Maintenance[0]) + " Min. / " + std::to_string(Maintenance[1]) + " Org. / " +
                       std::to_string(Maintenance[2]) + " Rad." + " And a final " + Triple_Text(Spending) +
                       "is ear-marked for their construction yards.";
  Result.Failed = false;
}

void Tech_Level_Info(const TEmpire& Empire, TGeneral_Event_Result& Result) {
  TWordList Known;
  // Areas at level 0 are left out, so the draw below cannot land on one. An empire with no level
  // anywhere makes the effect fail.
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Empire.Research->Get_Tech_Level(Area) > 0) Known.Add(static_cast<uint16_t>(Area));
  if (Known.Count() == 0) return;
  std::string Listed;
  // Draws without repetition: each area drawn is deleted from the list before the next draw. With
  // three known areas the loop stops after three, because the list is empty; with twenty it stops
  // at the limit of five.
  for (int32_t N = 1; N <= Most_Tech_Levels_Reported && Known.Count() > 0; ++N) {
    const int32_t Position = Random_Range(1, Known.Count());
    const uint16_t Area = Known.Get(Position);
    Known.Delete(Position);
    if (!Listed.empty()) Listed += ", ";
    Listed += Tech_Areas[Area].Name + " (Level " + std::to_string(Empire.Research->Get_Tech_Level(Area)) + ")";
  }
  Result.Report_Text = "The stolen report shows they have achieved the  following tech levels: " + Listed + ".";
  Result.Failed = false;
}

// --- taking from S for N ------------------------------------------------------------------

void Steal_Design(uint8_t Effect_Type, uint8_t S, uint8_t N, TGeneral_Event_Result& Result) {
  // Searches from the highest design number down and hands over one design per call. Marking it
  // known to N also takes it out of the next search, so a repeated theft moves on to the next
  // lower design that qualifies.
  for (int32_t Id = Vehicle_Designs.Get_Count(); Id >= 1; --Id) {
    TVehicle_Design* Design = Vehicle_Designs.Get_Design(Id);
    if (!Design) continue;
    const bool Right_Kind = Effect_Type == Effect_Unit_Designs_Steal ? Design->Is_Unit() : Design->Is_Ship_Or_Base();
    // A design qualifies if S owns it, it is in use and buildable, and N does not know it yet; a
    // known-since date of 0 stands for not known.
    if (!Right_Kind || Design->Get_Owner() != S || !Design->Get_Used() || Design->Get_Known_Since(N) != 0 ||
        !Design->Is_Buildable())
      continue;
    Design->Set_Known_Since(N, Game_Date);
    Result.Design_Id = Id;
    Result.Failed = false;
    return;
  }
}

void Steal_Points(TEmpire& Victim, TEmpire& Thief, TGeneral_Event_Result& Result, int32_t Amount) {
  static const char* const Names[] = {" minerals, ", " organics, ", " radioactives, "};
  std::string Text = "We have received ";
  for (int32_t Kind = 1; Kind <= 3; ++Kind) {
    int32_t& Held = Victim.Stored_Amounts[static_cast<size_t>(Kind)];
    // The taking is limited to what the victim holds and cannot be negative. With Amount 100 and
    // stores of 300, 0 and 50, the thief gets 100, 0 and 50, and the text reads "We have received
    // 100 minerals,  50 radioactives, sire.", with doubled spaces where the parts meet.
    const int32_t Taken = std::max(0, std::min(Amount, Held));
    Held -= Taken;
    int32_t& Gained = Thief.Stored_Amounts[static_cast<size_t>(Kind)];
    // Added in 64 bits and clamped afterwards, so a nearly full store stops at the limit of the
    // type instead of overflowing.
    Gained = Clamp_To_Int32(static_cast<int64_t>(Gained) + Taken);
    if (Taken > 0) Text += std::to_string(Taken) + Names[Kind - 1];
  }
  Result.Report_Text = Text + "sire.";
  Result.Amount_Text = Abs_Text(Amount);
  Result.Failed = false;
}

void Steal_Research(TEmpire& Victim, TEmpire& Thief, int32_t Area, TGeneral_Event_Result& Result) {
  // Set before the checks, so the area is named in the result even when the theft fails.
  Result.Tech_Area = Area;
  const TTech_Area* Found = Tech_Areas.Find(Area);
  // Racial and unique areas cannot be stolen; these, and an unknown area number, leave the result
  // Failed.
  if (!Found || Found->Racial_Area != 0 || Found->Unique_Area != 0) return;
  const uint16_t Theirs = Victim.Research->Get_Tech_Level(Area);
  // Having nothing to learn still counts as success, with a text that says why. At level 3 against
  // 3 we already have the technology; at 0 against 0 they have none. Only a higher level on the
  // victim's side leads to an advance.
  if (Thief.Research->Get_Tech_Level(Area) >= Theirs) {
    Result.Report_Text = Theirs > 0 ? "Unfortunately, we already posses this technology."
                                    : "Unfortunately, they posses no significant knowledge of this technology.";
  } else {
    TResearch_Advances Advances;
    Thief.Research->Advance_Area(Advances, static_cast<uint16_t>(Area));
    Thief.Research->Log_Tech_Advances(Advances, false);
  }
  Result.Failed = false;
}

void System_Info(uint8_t S, uint8_t N, TGeneral_Event_Result& Result) {
  // Hands over one system per call, the highest-numbered one that S has explored and N has not.
  // When no such system exists, the loop runs out and the effect stays Failed.
  for (int32_t System = System_List().Count(); System >= 1; --System) {
    const uint8_t Number = static_cast<uint8_t>(System);
    if (!Is_Explored(Number, S) || Is_Explored(Number, N)) continue;
    Mark_Explored(Number, N);
    Result.System = Number;
    Result.Failed = false;
    return;
  }
}

// --- changing S's state ---------------------------------------------------------------------

void Change_Points(TEmpire& Empire, TGeneral_Event_Result& Result, int32_t Amount) {
  for (int32_t Kind = 1; Kind <= 3; ++Kind) {
    int32_t& Held = Empire.Stored_Amounts[static_cast<size_t>(Kind)];
    // Amount may be negative. The sum is made in 64 bits and kept between 0 and the top of the
    // type: 200 held with a change of -500 leaves 0, not -300.
    Held = Clamp_To_Int32(std::max<int64_t>(0, static_cast<int64_t>(Held) + Amount));
  }
  Result.Amount_Text = Abs_Text(Amount);
  Result.Failed = false;
}

// One queue entry 1..Count drawn and removed; nothing to draw from an empty queue.
template <class Remover>
void Remove_Random_Entry(TGeneral_Event_Result& Result, int32_t Count, Remover&& Remove) {
  // The check must come before the draw, since 1..0 is no range to draw from. The effect then
  // stays Failed.
  if (Count <= 0) return;
  Remove(Random_Range(1, Count));
  Result.Failed = false;
}

// --- politics between S and O ----------------------------------------------------------------

void Intercept_Message(TEmpire& Spied, TEmpire& Other, uint8_t S, uint8_t O, TGeneral_Event_Result& Result) {
  // What S received from O, else what O received from S.
  const TPolitics_Message_Values* Message = Spied.Log->Find_Politics_Message(O, false, false);
  std::string Text;
  if (Message) {
    // Asks with the same empire and flag as the search above, so that the text belongs to the
    // message found.
    Spied.Log->Get_Politics_Message_Text(O, false, Text);
  } else {
    Message = Other.Log->Find_Politics_Message(S, false, false);
    if (!Message) return;
    Other.Log->Get_Politics_Message_Text(S, false, Text);
  }
  // Sender and receiver are read from the message itself, because either direction may have been
  // found. An empire no longer in play leaves its name blank in the report.
  const TEmpire* Sender = Empires().In_Play(Message->Sender);
  const TEmpire* Receiver = Empires().In_Play(Message->Receiver);
  Result.Report_Text = "The following message was intercepted being sent from  the " +
                       (Sender ? Sender->Get_Name() : std::string()) + " to the " +
                       (Receiver ? Receiver->Get_Name() : std::string()) + ". It reads \"" + Text + "\"";
  Result.Failed = false;
}

// The message names S and O as its parties and goes out through the ordinary sending routine. The
// empire running the project is not passed in, so it does not appear in the message.
void Fake_Message(uint8_t S, uint8_t O, TGeneral_Event_Result& Result) {
  const std::string Text = "We declare war!";
  TPolitics_Message_Values Message;
  Message.Set_Header(Treaty_Message_Declare_War, S, O, Tone_Demanding);
  Send_Politics_Message(Message, Text);
  Result.Report_Text = "We have sent the following message: \"" + Text + "\"";
  Result.Failed = false;
}

// --- defence -------------------------------------------------------------------------------------

void Intelligence_Defense(uint8_t N, TGeneral_Event_Result& Result, int32_t Amount) {
  // Each empire goes in at a random place of the order built so far (the
  // first one at the front).
  std::vector<uint8_t> Order;
  for (int32_t P = 1; P <= Empire_Count; ++P) {
    const TEmpire* Empire = Empires().In_Play(static_cast<uint8_t>(P));
    if (!Empire || Empire->Eliminated || P == N) continue;
    // While the order is still empty the draw is asked for 1..0; the clamp turns whatever comes
    // back into place 1, the only valid one.
    const int32_t Place = std::clamp(Random_Range(1, static_cast<int32_t>(Order.size())), 1,
                                     static_cast<int32_t>(Order.size()) + 1);
    Order.insert(Order.begin() + (Place - 1), static_cast<uint8_t>(P));
  }
  for (const uint8_t Owner : Order) {
    TEmpire_Intelligence& Queue = *Empires().In_Play(Owner)->Intelligence;
    // Positions may be empty, hence the null check. The first project aimed at N whose total
    // requirement level is within Amount is stopped: with Amount 5, one of level 6 is passed over
    // and one of level 5 is removed. One empire's whole queue is searched before the next, and a
    // single removal ends the effect.
    for (int32_t Position = 1; Position <= Queue.Get_Max_Projects(); ++Position) {
      const TIntel_Proj_Specific* Project = Queue.Get_Project(Position);
      if (!Project || Project->Target_Player != N) continue;
      const TIntel_Project* Type = Intel_Projects.Find(Project->Project);
      if (!Type || Amount < Type->Requirements.Get_Total_Level()) continue;
      Queue.Remove_Project(Position);
      Result.Defended_Empire = Owner;
      Result.Failed = false;
      return;
    }
  }
}

}  // namespace

void Execute_Empire_Effect(uint8_t Effect_Type, uint8_t N, uint8_t S, TGeneral_Event_Result& Result,
                           int32_t Target_Id, int32_t Amount, uint8_t O) {
  // Handled before S is looked up, because this effect searches the queues of other empires and
  // needs only N to be in play.
  if (Effect_Type == Effect_Intelligence_Defense) {
    if (Empires().In_Play(N)) Intelligence_Defense(N, Result, Amount);
    return;
  }
  TEmpire* Spied = Empires().In_Play(S);
  if (!Spied) return;
  // Theft needs someone to credit and politics someone on the other side;
  // without them (random events) the effect fails.
  TEmpire* Source = Empires().In_Play(N);
  TEmpire* Other = Empires().In_Play(O);
  switch (Effect_Type) {
    case Effect_Ship_Concentrations: Ship_Concentrations(S, Result); return;
    case Effect_Ship_Construction_Info: Construction_Info(*Spied, S, Result); return;
    case Effect_Planet_Locations: Planet_Locations(*Spied, S, Result); return;
    case Effect_Empire_Info: Empire_Info(*Spied, S, Result); return;
    case Effect_Tech_Level_Info: Tech_Level_Info(*Spied, Result); return;
    case Effect_Ship_Designs_Steal:
    case Effect_Unit_Designs_Steal:
      if (Source) Steal_Design(Effect_Type, S, N, Result);
      return;
    case Effect_Points_Steal:
      if (Source) Steal_Points(*Spied, *Source, Result, Amount);
      return;
    case Effect_Research_Steal:
      if (Source) Steal_Research(*Spied, *Source, Target_Id, Result);
      return;
    case Effect_System_Info:
      if (Source) System_Info(S, N, Result);
      return;
    case Effect_Points_Change: Change_Points(*Spied, Result, Amount); return;
    case Effect_Research_Delete_Project:
      // The count comes from the same queue the callback removes from, so the position drawn
      // exists when it is removed.
      Remove_Random_Entry(Result, Spied->Research->Get_Queue_Count(),
                          [Spied](int32_t Position) { Spied->Research->Remove_Queue_Item(Position); });
      return;
    case Effect_Intel_Delete_Project:
      Remove_Random_Entry(Result, Spied->Intelligence->Get_Project_Count(),
                          [Spied](int32_t Position) { Spied->Intelligence->Remove_Project(Position); });
      return;
    default:
      break;
  }
  // Reached only by effect types the first switch does not handle. The politics cases below use
  // Other without checking it, so this test has to stay ahead of them.
  if (!Other) return;
  switch (Effect_Type) {
    case Effect_Politics_Disrupt_Trade:
      // The 1000 is a trial amount: if the treaty would yield nothing even from that, there is no
      // trade to disrupt. A treaty age of 0 likewise leaves nothing to reset, and the effect
      // fails.
      if (Spied->Politics->Get_Treaty_Age(O) > 0 && Spied->Politics->Get_Trade_Amount(O, 1000) > 0) {
        Spied->Politics->Reset_Treaty_Age(O);
        Result.Failed = false;
      }
      return;
    case Effect_Politics_Intercept_Messages: Intercept_Message(*Spied, *Other, S, O, Result); return;
    case Effect_Politics_Fake_Messages: Fake_Message(S, O, Result); return;
    case Effect_Politics_Treaty_Info:
      Result.Treaty = Spied->Politics->Get_Treaty(O);
      Result.Failed = false;
      return;
    case Effect_Politics_Prevent_Messages:
      // Both logs are cleared, each of the messages from the other side, so the disruption works
      // in both directions. It succeeds even if there was nothing to delete.
      Spied->Log->Delete_Politics_Messages_From(O);
      Other->Log->Delete_Politics_Messages_From(S);
      Result.Failed = false;
      return;
    default:
      return;
  }
}
