// The movement lines of an order queue: the places its movement orders
// lead through, found with the same step and route rules the orders are
// carried out by.
#include <vector>

#include "empires/Empire.h"
#include "foundation/Globals.h"
#include "foundation/Lists.h"
#include "galaxy/Orders.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/MovementOrders.h"

// Follows the queue with a running place (S, C) that starts at the given place and moves to where
// each movement order ends, so the next order sets out from there. Orders of other kinds,
// seek-after included, add no places. Places gather in work lists and reach the caller's lists at
// the end.
void TOrders_List::Get_Route_Points(uint8_t Empire, uint8_t Start_System, uint8_t Start_Sector, TWordList& Systems,
                                    TWordList& Sectors, bool Route_Flag) const {
  TWordList Work_Systems;
  TWordList Work_Sectors;
  Work_Systems.Add(Start_System);
  Work_Sectors.Add(Start_Sector);
  uint8_t S = Start_System;
  uint8_t C = Start_Sector;
  const TEmpire* Owner = Empire >= 1 && Empire <= Max_Empires ? Empires()[Empire] : nullptr;

  const int32_t N = Count();
  for (int32_t I = 1; I <= N; ++I) {
    int32_t Position = I;
    // A repeating queue is followed from its current order and round to the one before it: with 4
    // orders and Current 3 the positions are 3, 4, 1, 2.
    if (Repeat) {
      Position = Current + I - 1;
      if (Position > N) Position -= N;
    }
    const TOrder* Order = Get_Order(static_cast<uint16_t>(Position));
    if (Order == nullptr) continue;
    const uint8_t Op = Order->Op;
    if (Op != Order_Move_To && Op != Order_Move_To_Waypoint && Op != Order_Seek_To && Op != Order_Minister_Seek_To)
      continue;
    uint8_t Target_System = Order->Target_System;
    uint8_t Target_Sector = Order->Target_Sector;
    // The running place is the default target, so a waypoint that is out of range or not set, or
    // an empire that is not found, leads nowhere and adds nothing.
    if (Op == Order_Move_To_Waypoint) {
      Target_System = S;
      Target_Sector = C;
      const int32_t Waypoint = Order->Param_Word;
      if (Owner != nullptr && Waypoint >= 1 && Waypoint <= Waypoint_Count && Owner->Has_Waypoint(Waypoint)) {
        std::string Name;
        Owner->Get_Waypoint(Waypoint, Name, Target_System, Target_Sector);
      }
    }

    if (Target_System == S) {
      // Stays 0 unless the system has a destructive center; only then does the pull toward the
      // center enter the step search.
      int32_t Radius = 0;
      if (const TSystem* Here = System_List().Get_System(S))
        if (Here->Inherent_Abilities.Get_Destructive_Center() > 0)
          Radius = Here->Inherent_Abilities.Get_Movement_Towards_Center();
      while (C != Target_Sector) {
        const uint8_t Next = Next_Sector_Toward(S, C, Target_Sector, Target_Sector, S, Empire, Radius);
        // A step that stays in place means no progress is possible; without this exit the loop
        // would never end.
        if (Next == C) break;
        Work_Systems.Add(S);
        Work_Sectors.Add(Next);
        C = Next;
      }
    } else {
      TWordList Route_Systems;
      TWordList Route_Sectors;
      const uint32_t Route = Find_Warp_Route(S, Target_System, C, Route_Flag, false, &Route_Systems, &Route_Sectors,
                                             Current_Player, true, Target_Sector);
      // When no route is found the running place stays put, and the next order is followed from
      // there.
      if (Route_Sector(Route) < Last_Sector + 1 && Route_Systems.Count() > 0) {
        for (int32_t R = 1; R <= Route_Systems.Count(); ++R) {
          Work_Systems.Add(Route_Systems.Get(R));
          Work_Sectors.Add(Route_Sectors.Get(R));
        }
        S = static_cast<uint8_t>(Route_Systems.Get(Route_Systems.Count()));
        C = static_cast<uint8_t>(Route_Sectors.Get(Route_Sectors.Count()));
      }
    }
  }

  uint16_t Last_System = 0;
  uint16_t Last_Sector_Added = 0;
  for (int32_t I = 1; I <= Work_Systems.Count(); ++I) {
    const uint16_t Sys = Work_Systems.Get(I);
    const uint16_t Sec = Work_Sectors.Get(I);
    // Only neighbouring repeats are dropped: A, A, B, A becomes A, B, A, so a line that returns to
    // a place is kept.
    if (Sys == Last_System && Sec == Last_Sector_Added) continue;
    Systems.Add(Sys);
    Sectors.Add(Sec);
    Last_System = Sys;
    Last_Sector_Added = Sec;
  }
}
