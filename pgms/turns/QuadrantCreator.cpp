/*
 * Builds a galaxy in a fixed chain: read the rule tables, take the quadrant type, draw a system
 * count, place the systems, link them and fill them. Target_Count ties the steps together: the
 * count draw sets it, placement may lower it, and linking and filling loop up to it, so the order
 * matters. Links sit in tables indexed by system number and go to TSystem_Creator one system at a
 * time. Linking first tries near neighbours under an angle limit, then, if the game option asks,
 * joins the groups left apart.
 */
#include "turns/QuadrantCreator.h"

#include <algorithm>

#include "empires/Empire.h"
#include "empires/VictoryConditions.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/SystemTypes.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "turns/RandomEvents.h"
#include "turns/SystemCreator.h"

namespace {

// Draws allowed for one system. When they run out, placement ends for the whole galaxy, not just
// for that system.
constexpr int32_t Placement_Tries = 1001;
// Candidate links are sought up to the wider side of the map display grid.
constexpr int32_t Candidate_Distance_Limit = 68;
// The longest rounded distance on the placement grid (from (1, 1) to
// (67, 46) is 79.9): the last link search of Connect_All reaches every
// placed system.
constexpr int32_t Grid_Diagonal = 80;

// States of the walk over the links: not found yet, found but its own links not followed, and
// found with its links followed. Link_To_Nearest_Reached accepts only the last as a partner.
enum : uint8_t { Unreached = 0, Frontier = 1, Reached = 2 };

// Draws can fall outside the grid: Random(67) gives 0 to 66, so 0 is moved to column 1.
int32_t Clamp_Column(int32_t Column) {
  return Column < 1 ? 1 : Column > TQuadrant_Creator::Grid_Columns ? TQuadrant_Creator::Grid_Columns : Column;
}

int32_t Clamp_Row(int32_t Row) {
  return Row < 1 ? 1 : Row > TQuadrant_Creator::Grid_Rows ? TQuadrant_Creator::Grid_Rows : Row;
}

}  // namespace

void Create_Galaxy() {
  TQuadrant_Creator Creator;
  Creator.Create_Quadrant();
}

void Start_Fresh_World(uint32_t Seed) {
  Reset_All_Globals();
  Reset_Game_Options();
  Reset_Space_Object_List();
  Reset_System_List();
  Reset_Empires();
  Reset_External_Events();
  Reset_Victory_Conditions();
  Vehicle_Designs.Reset();
  // The seed is set last, so nothing the resets do can shift the random sequence that follows.
  Random_State = Seed;
}

TQuadrant_Creator::TQuadrant_Creator() { Size_Link_Tables(); }

TQuadrant_Creator::~TQuadrant_Creator() {
  Clear_System_Types();
  Clear_Quadrant_Types();
}

// Runs in the constructor and again once the count is drawn. Both tables come out zeroed, so a
// system has no links until Add_Link writes some.
void TQuadrant_Creator::Size_Link_Tables() {
  // One entry per system number the galaxy may have, 0 included.
  const int32_t Size =
      std::clamp(std::max(Current_Game_Settings().Maximum_Number_Of_Systems, Target_Count), 0, Max_Systems) + 1;
  Link_Table.assign(static_cast<size_t>(Size), {});
  Link_Counts.assign(static_cast<size_t>(Size), 0);
}

// Null when the table lacks the type. Callers then fall back on random placement, no minimum
// distance, five warp points, 45 degrees and system type 1.
const TQuadrant_Type* TQuadrant_Creator::Quadrant() const { return Quadrant_Types.Find(Quadrant_Type_Number); }

// An unknown number counts as having no links, which keeps the loops over links from running.
int32_t TQuadrant_Creator::Get_Link_Count(int32_t System) const {
  if (System < 0 || System >= static_cast<int32_t>(Link_Counts.size())) return 0;
  return Link_Counts[static_cast<size_t>(System)];
}

uint8_t TQuadrant_Creator::Get_Link(int32_t System, int32_t K) const {
  if (System < 0 || System >= static_cast<int32_t>(Link_Table.size()) || K < 1 || K > Max_Links_Per_System) return 0;
  return Link_Table[static_cast<size_t>(System)][static_cast<size_t>(K)];
}

// Looking at A's side is enough because Add_Link records each link at both ends.
bool TQuadrant_Creator::Are_Linked(int32_t A, int32_t B) const {
  for (int32_t K = 1; K <= Get_Link_Count(A); ++K)
    if (Get_Link(A, K) == B) return true;
  return false;
}

// --- the whole creation ----------------------------------------------------------------------

void TQuadrant_Creator::Create_Quadrant() {
  Progress_Open();
  Progress_Set_Message("Galaxy creation in progress...");
  Progress_Set_Progress(0);
  Process_Messages();
  double Progress = 0;
  double Step = 7;
  // Step is captured by reference, so its later change takes effect here. Six steps of 7 bring the
  // gauge to 42, and the two passes over the systems add 50 more. The sum stays a double because a
  // step can be below 1: 100 systems give 0.25 each.
  auto Advance = [&Progress, &Step]() {
    Progress += Step;
    Progress_Set_Progress(static_cast<int32_t>(Progress));
  };

  Reset_System_List();
  Space_Object_List().Clear();
  // Load errors are shown; creation goes on with what was read.
  Load_System_Types();
  Advance();
  Load_Quadrant_Types();
  Advance();
  Set_Quadrant_Type();
  Advance();
  Choose_System_Count();
  Advance();
  Place_Systems();
  Advance();
  Create_Warp_Links();
  Advance();
  Step = Target_Count > 0 ? 50.0 / Target_Count / 2 : 0;
  Create_Systems(Advance);
  Progress_Set_Progress(100);
  Progress_Close();
  Process_Messages();
}

void TQuadrant_Creator::Create_Systems(const std::function<void()>& Each_System) {
  // Warp points are made from the lower-numbered end first; the second end
  // copies its look, and the second pass points each at its partner.
  TSystem_Creator Creator;
  for (int32_t I = 1; I <= Target_Count; ++I) {
    Creator.Set_System(static_cast<uint8_t>(I));
    Creator.Set_Link_Count(Get_Link_Count(I));
    for (int32_t K = 1; K <= Get_Link_Count(I); ++K) Creator.Set_Link(K, Get_Link(I, K));
    Creator.Create_System(Choose_System_Type());
    if (Each_System) Each_System();
  }
  // Needs a pass of its own: a warp point's partner in a higher-numbered system exists only after
  // the first pass is through.
  for (int32_t I = 1; I <= Target_Count; ++I) {
    Creator.Set_System(static_cast<uint8_t>(I));
    Creator.Finish_System();
    System_List().Get_System(I)->Update();
    if (Each_System) Each_System();
  }
}

void TQuadrant_Creator::Set_Quadrant_Type() { Quadrant_Type_Number = Game_Options().Quadrant_Type; }

int32_t TQuadrant_Creator::Choose_System_Type() const {
  const TQuadrant_Type* Type = Quadrant();
  return Type ? Pick_System_Type(*Type) : 1;
}

// --- how many and where ------------------------------------------------------------------------

void TQuadrant_Creator::Choose_System_Count() {
  // The setting is split into fifths. With a maximum of 100, F is 20 and the three sizes give 20
  // to 39, 40 to 79 and 80 to 99 systems.
  const int32_t F = std::max(Current_Game_Settings().Maximum_Number_Of_Systems, 0) / 5;
  int32_t Count;
  switch (Game_Options().Quadrant_Size) {
    case 1: Count = F + Random(F); break;
    case 2: Count = 2 * F + Random(2 * F); break;
    case 3: Count = 4 * F + Random(F); break;
    default: Count = 0; break;
  }
  // System numbers are bytes: a larger setting still gives at most 255.
  Target_Count = std::clamp(Count, 0, Max_Systems);
  Size_Link_Tables();
  System_List().Create_Systems(static_cast<uint8_t>(Target_Count));
}

// Tests a square, not a circle: with D = 1 a system at (10, 10) blocks columns 9 to 11 and rows 9
// to 11. Only systems 1 to Last are compared, as the later ones have no position yet.
bool TQuadrant_Creator::Too_Close(int32_t Column, int32_t Row, int32_t Last) const {
  const TQuadrant_Type* Type = Quadrant();
  // Below 0 two systems could share a grid point.
  const int32_t D = std::max((Type ? Type->Min_Distance_Between_Systems : 0) + Extra_Distance, 0);
  for (int32_t N = 1; N <= Last; ++N) {
    const TSystem* System = System_List().Get_System(N);
    if (System && std::abs(Column - System->Column) <= D && std::abs(Row - System->Row) <= D) return true;
  }
  return false;
}

// Draws one position in the quadrant type's style. The result may lie off the grid or too near
// another system; Place_Systems handles both.
void TQuadrant_Creator::Pick_Position(int32_t System, int32_t& Column, int32_t& Row) {
  const TQuadrant_Type* Type = Quadrant();
  switch (Type ? Type->System_Placement : Placement_Random) {
    case Placement_Diffuse:
      // Widens the distance that Too_Close demands, from the first draw on: a minimum of 1 becomes
      // 3.
      Extra_Distance = 2;
      Column = Random(67);
      Row = Random(46);
      break;
    case Placement_Grid:
      // Columns 2 to 62 and rows 2 to 42 in steps of 5 make 13 * 9 = 117 points, so this style
      // holds at most 117 systems.
      Column = Random(13) * 5 + 2;
      Row = Random(9) * 5 + 2;
      break;
    case Placement_Clusters: {
      // Size and Gap add up to 15 in each case, so the grid has 4 by 3 cells whatever the count.
      // More systems only spread each cluster wider within its cell.
      int32_t Size = 7;
      int32_t Gap = 8;
      if (Target_Count > 150) {
        Size = 12;
        Gap = 3;
      } else if (Target_Count > 80) {
        Size = 10;
        Gap = 5;
      }
      const int32_t Cell = Size + Gap;
      const int32_t Cell_Columns = Grid_Columns / Cell;
      const int32_t Cell_Rows = Grid_Rows / Cell;
      // The added 1 keeps the cluster number below the cell count. For 100 systems it is 100 / 12
      // + 1 = 9: systems 1 to 8 go to cluster 0, 9 to 17 to cluster 1, and system 100 to cluster
      // 11, which is cell column 3, row 2.
      const int32_t Per_Cluster = Target_Count / (Cell_Columns * Cell_Rows) + 1;
      const int32_t Cluster = System / Per_Cluster;
      const int32_t Cell_Column = Cluster % Cell_Columns;
      const int32_t Cell_Row = Cluster / Cell_Columns;
      Column = Random(Size) + Gap / 2 + Cell * Cell_Column + 4;
      Row = Random(Size) + Gap / 2 + Cell * Cell_Row + 1;
      break;
    }
    case Placement_Spiral: {
      const int32_t Heading = Random(360) + 1;
      // The ring grows by 3 with every ten systems: Half is 6 for systems 1 to 9 and 12 for system
      // 25. High numbers can overshoot the grid and are clamped to its edge.
      const int32_t Half = (System / 10) * 3 + 6;
      int32_t X = 0;
      int32_t Y = 0;
      Edge_Point_At_Angle(Heading, X, Y, Half, Half);
      Column = 34 - Half + X;
      Row = 23 - Half + Y;
      break;
    }
    default:
      Column = Random(67);
      Row = Random(46);
      break;
  }
}

void TQuadrant_Creator::Place_Systems() {
  Placed_Count = 0;
  for (int32_t I = 1; I <= Target_Count; ++I) {
    Placing_System = static_cast<uint8_t>(I);
    bool Accepted = false;
    int32_t Column = 0;
    int32_t Row = 0;
    for (Try_Counter = 1; Try_Counter <= Placement_Tries; ++Try_Counter) {
      Pick_Position(I, Column, Row);
      // Clamping comes before the distance test, so the test sees the final position. Otherwise
      // two draws could be moved onto the same edge point.
      Column = Clamp_Column(Column);
      Row = Clamp_Row(Row);
      if (!Too_Close(Column, Row, I - 1)) {
        Accepted = true;
        break;
      }
    }
    if (!Accepted) {
      // The galaxy keeps the systems placed before the first failure.
      System_List().Delete_Systems_From(Placed_Count);
      // The later steps then work with the smaller count. The link tables keep their larger size,
      // which does no harm.
      Target_Count = Placed_Count;
      return;
    }
    ++Placed_Count;
    System_List().Get_System(I)->Set_Position(static_cast<uint8_t>(I), static_cast<uint8_t>(Column),
                                              static_cast<uint8_t>(Row));
  }
}

// --- warp links -------------------------------------------------------------------------------------

int32_t TQuadrant_Creator::Distance_Between(int32_t A, int32_t B) const {
  // The table is stored row by row with Target_Count + 1 entries a row: with three systems, (2, 1)
  // is entry 2 * 4 + 1 = 9. Target_Count must not change between filling and reading.
  return Distances[static_cast<size_t>(A) * static_cast<size_t>(Target_Count + 1) + static_cast<size_t>(B)];
}

// Checks no limit itself: callers must make sure both systems have fewer than ten links. The count
// is raised before use, so slot 0 stays empty.
void TQuadrant_Creator::Add_Link(int32_t A, int32_t B) {
  Link_Table[static_cast<size_t>(A)][static_cast<size_t>(++Link_Counts[static_cast<size_t>(A)])] =
      static_cast<uint8_t>(B);
  Link_Table[static_cast<size_t>(B)][static_cast<size_t>(++Link_Counts[static_cast<size_t>(B)])] =
      static_cast<uint8_t>(A);
}

void TQuadrant_Creator::Create_Warp_Links() {
  // The tables are still zeroed from sizing, so every system ends up without links, even if the
  // option to connect all is set.
  if (Game_Options().No_Warp_Points) return;
  for (auto& Slots : Link_Table) Slots.fill(0);
  std::fill(Link_Counts.begin(), Link_Counts.end(), 0);

  const int32_t N = Target_Count;
  Distances.assign(static_cast<size_t>(N + 1) * static_cast<size_t>(N + 1), 0);
  for (int32_t A = 1; A <= N; ++A)
    for (int32_t B = 1; B <= N; ++B)
      Distances[static_cast<size_t>(A) * static_cast<size_t>(N + 1) + static_cast<size_t>(B)] =
          System_List().Get_System(A)->Get_Distance_To(static_cast<uint8_t>(B));

  const TQuadrant_Type* Type = Quadrant();
  // Limits how many neighbours J looks for, not how many links it ends with, since other systems
  // can link to J too. Without full connection it is halved: 5 becomes 2, and 1 stays 1.
  int32_t Quota = Type ? Type->Max_Warp_Points_Per_System : 5;
  if (!Game_Options().All_Warp_Points_Connected) Quota = std::max(1, Quota / 2);

  std::vector<int32_t> Candidates;
  std::vector<bool> Listed(static_cast<size_t>(N) + 1);
  for (int32_t J = 1; J <= N; ++J) {
    Candidates.clear();
    std::fill(Listed.begin(), Listed.end(), false);
    // Gathers neighbours from the nearest outward, a whole distance at a time. With a quota of 2,
    // one system at distance 3 and three at distance 4 give four candidates.
    for (int32_t L = 1; L <= Candidate_Distance_Limit; ++L) {
      for (int32_t M = 1; M <= N; ++M)
        if (M != J && !Listed[static_cast<size_t>(M)] && Distance_Between(J, M) == L) {
          Listed[static_cast<size_t>(M)] = true;
          Candidates.push_back(M);
        }
      if (static_cast<int32_t>(Candidates.size()) >= Quota) break;
    }
    Try_Links(J, Candidates);
  }
  if (Game_Options().All_Warp_Points_Connected) Connect_All();
}

// Links J to each candidate in turn, nearest first, if the new link keeps the minimum angle to the
// existing links at both ends. With 45 degrees and a link at heading 90, heading 120 is refused
// and 135 accepted. Earlier links thus decide which later ones fit.
void TQuadrant_Creator::Try_Links(int32_t J, const std::vector<int32_t>& Candidates) {
  if (Get_Link_Count(J) >= Max_Links_Per_System || Candidates.empty()) return;
  const TQuadrant_Type* Type = Quadrant();
  const int32_t Min_Angle = Type ? Type->Min_Angle_Between_Warp_Points : 45;
  const TSystem& From = *System_List().Get_System(J);
  for (const int32_t M : Candidates) {
    if (Are_Linked(J, M)) continue;
    if (Get_Link_Count(M) >= Max_Links_Per_System || Get_Link_Count(J) >= Max_Links_Per_System) continue;
    const TSystem& To = *System_List().Get_System(M);
    const int32_t A = From.Get_Heading_To(static_cast<uint8_t>(M));
    const int32_t B = To.Get_Heading_To(static_cast<uint8_t>(J));
    bool Wide_Enough = true;
    for (int32_t K = 1; K <= Get_Link_Count(J) && Wide_Enough; ++K)
      if (Angle_Difference(From.Get_Heading_To(Get_Link(J, K)), A) < Min_Angle) Wide_Enough = false;
    for (int32_t K = 1; K <= Get_Link_Count(M) && Wide_Enough; ++K)
      if (Angle_Difference(To.Get_Heading_To(Get_Link(M, K)), B) < Min_Angle) Wide_Enough = false;
    if (Wide_Enough) Add_Link(J, M);
  }
}

// Follows links from each Frontier system until none is left, marking all that can be got to as
// Reached.
void TQuadrant_Creator::Spread_Reached(std::vector<uint8_t>& State) const {
  const int32_t N = Target_Count;
  for (int32_t I = 1; I <= N; ++I) {
    if (State[static_cast<size_t>(I)] != Frontier) continue;
    int32_t Restart = 0;
    for (int32_t K = 1; K <= Get_Link_Count(I); ++K) {
      const int32_t Linked = Get_Link(I, K);
      if (State[static_cast<size_t>(Linked)] != Unreached) continue;
      State[static_cast<size_t>(Linked)] = Frontier;
      if (Linked < I && (Restart == 0 || Linked < Restart)) Restart = Linked;
    }
    State[static_cast<size_t>(I)] = Reached;
    // A newly found system with a lower number was already passed, so the scan goes back to it;
    // the loop's own increment makes up for the minus 1. If system 7 finds 3 and 9, the scan
    // resumes at 3 and meets 9 later.
    if (Restart != 0) I = Restart - 1;
  }
}

// Searches outward for a reached system with room. Among equally near ones the highest number
// wins, as later matches overwrite Found. System itself must have room.
bool TQuadrant_Creator::Link_To_Nearest_Reached(int32_t System, const std::vector<uint8_t>& State) {
  for (int32_t D = 1; D <= Grid_Diagonal; ++D) {
    int32_t Found = 0;
    for (int32_t M = 1; M <= Target_Count; ++M)
      if (M != System && State[static_cast<size_t>(M)] == Reached && Get_Link_Count(M) < Max_Links_Per_System &&
          Distance_Between(System, M) == D)
        Found = M;
    if (Found != 0) {
      Add_Link(System, Found);
      return true;
    }
  }
  return false;
}

// Joins separate groups into one network, starting from a random system. Links made here skip the
// angle test, so connection takes precedence over spacing.
void TQuadrant_Creator::Connect_All() {
  const int32_t N = Target_Count;
  if (N == 0) return;
  std::vector<uint8_t> State(static_cast<size_t>(N) + 1, Unreached);
  State[static_cast<size_t>(Random(N) + 1)] = Frontier;
  Spread_Reached(State);
  bool Changed = true;
  while (Changed) {
    Changed = false;
    for (int32_t I = 1; I <= N; ++I) {
      if (State[static_cast<size_t>(I)] != Unreached) continue;
      Changed = true;
      // The link to the reached part starts from I, or, when I is full,
      // from the first member of I's group that has room: a full system
      // must not be counted as reached without a link.
      int32_t From = 0;
      if (Get_Link_Count(I) < Max_Links_Per_System) {
        From = I;
      } else {
        std::vector<int32_t> Group{I};
        std::vector<bool> In_Group(static_cast<size_t>(N) + 1, false);
        In_Group[static_cast<size_t>(I)] = true;
        // Indexed on purpose: Group grows inside the loop, which could invalidate iterators.
        for (size_t G = 0; G < Group.size(); ++G)
          for (int32_t K = 1; K <= Get_Link_Count(Group[G]); ++K) {
            const int32_t Linked = Get_Link(Group[G], K);
            if (!In_Group[static_cast<size_t>(Linked)]) {
              In_Group[static_cast<size_t>(Linked)] = true;
              Group.push_back(Linked);
            }
          }
        for (int32_t M = 1; M <= N && From == 0; ++M)
          if (In_Group[static_cast<size_t>(M)] && Get_Link_Count(M) < Max_Links_Per_System) From = M;
      }
      State[static_cast<size_t>(I)] = Frontier;
      // When no link can be made within ten per system the group stays
      // apart; it is still marked so the passes end.
      if (From != 0) Link_To_Nearest_Reached(From, State);
      Spread_Reached(State);
    }
  }
}
