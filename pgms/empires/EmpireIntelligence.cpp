/*
 * Keeps an empire's queue of intelligence projects and runs it. Process_Projects shares out the
 * owner's stored intelligence points, pays them into the projects, and sets each finished one
 * against the defence projects in the target empire's own queue. A copy of the outcome goes to the
 * completed or the blocked list, and the finished project then leaves the queue or starts again.
 * Queue and result lists hold their projects in slots from 1 to Max_Projects, where null means an
 * empty place.
 */
#include "empires/EmpireIntelligence.h"

#include <algorithm>
#include <cmath>

#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/IntelProjects.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"
#include "turns/EffectExecutor.h"

namespace {

// Entry 5 of the stored amounts: the intelligence points of the turn.
constexpr size_t Intelligence_Points = 5;

const TIntel_Project* Find_Project_Type(uint16_t Index) { return Intel_Projects.Find(Index); }

// The largest sum of defence points one attack is measured against.
constexpr double Max_Defense_Points = 1000000000.0;

}  // namespace

// --- one queued project ----------------------------------------------------------------

TIntel_Proj_Specific::TIntel_Proj_Specific(TEmpire* Owner) : Owner(Owner) {}

// Copies all but the owner, so a copy belongs to the empire it was created for.
void TIntel_Proj_Specific::Assign(const TIntel_Proj_Specific& Source) {
  Project = Source.Project;
  Target_Player = Source.Target_Player;
  Spent = Source.Spent;
  Target = Source.Target;
}

// Leaves Spent alone, so a project given a new type or target keeps the points already paid in.
void TIntel_Proj_Specific::Set_Values(uint16_t Project_Type, uint8_t Player, int32_t Target_Value) {
  Project = Project_Type;
  Target_Player = Player;
  Target = Target_Value;
}

std::string TIntel_Proj_Specific::Get_Project_Name() const {
  const TIntel_Project* Type = Find_Project_Type(Project);
  return Type ? Type->Name : std::string();
}

uint8_t TIntel_Proj_Specific::Get_Project_Type() const {
  const TIntel_Project* Type = Find_Project_Type(Project);
  return Type ? Type->Effect_Type : 0;
}

// Looked up on each call, not stored with the project. A type that is not in the table costs 0 and
// so counts as complete once Spent is not negative.
int32_t TIntel_Proj_Specific::Get_Cost() const { return TEmpire_Intelligence::Get_Type_Cost(Project, 0); }

bool TIntel_Proj_Specific::Is_Complete() const { return Spent >= Get_Cost(); }

// Added in 64 bits and then held within 32, so a large payment cannot wrap round to a negative
// sum.
void TIntel_Proj_Specific::Add_Spent(int32_t N) { Spent = Clamp_To_Int32(static_cast<int64_t>(Spent) + N); }

int32_t TIntel_Proj_Specific::Get_Progress_Percent() const {
  const int32_t Cost = Get_Cost();
  // Nothing to pay for: done as soon as nothing is owed.
  if (Cost <= 0) return Spent >= Cost ? 100 : 0;
  const double Percent = static_cast<double>(Spent) / Cost * 100;
  // Truncated rather than rounded, so 100 appears only when the cost is fully paid: 199 of 200 is
  // 99.5 and shows as 99.
  return static_cast<int32_t>(std::clamp(std::trunc(Percent), 0.0, 100.0));
}

std::string TIntel_Proj_Specific::Get_Target_Text() const {
  const uint8_t Kind = Effect_Target_Kind(Get_Project_Type());
  // Tested before any lookup, because the marker shares the field with real object, technology and
  // empire numbers.
  if (Target == Intel_Any_Target) {
    switch (Kind) {
      case 2: return "Any Ship";
      case 3: return "Any Planet";
      case 4: return "Any Technology";
      case 6: return "Any Empire";
      default: return "";
    }
  }
  switch (Kind) {
    case 2:
    case 3: {
      // Checked before the cast to 16 bits, which would otherwise turn 65537 into object 1.
      if (Target < 0 || Target > 0xFFFF) return "";
      const TSpace_Object* Object = Space_Object_List().Get_Object(static_cast<uint16_t>(Target));
      return Object ? Object->Get_Name() : std::string();
    }
    case 4: {
      const TTech_Area* Area = Tech_Areas.Find(Target);
      return Area ? Area->Name : std::string();
    }
    case 6: {
      const TEmpire* Empire = Empires().Get(Target);
      return Empire ? Empire->Get_Name() : std::string();
    }
    default: return "";
  }
}

// Read_From_Stream must take the fields in this same order and width. The owner is not written;
// the reader sets it when it creates the project.
bool TIntel_Proj_Specific::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, Project);
  Write_Byte(Writer, Target_Player);
  Write_Integer(Writer, Spent);
  Write_Integer(Writer, Target);
  return true;
}

bool TIntel_Proj_Specific::Read_From_Stream(TStream_Reader& Reader) {
  Project = Read_Word(Reader);
  Target_Player = Read_Byte(Reader);
  Spent = Read_Integer(Reader);
  Target = Read_Integer(Reader);
  return true;
}

// --- the queue -------------------------------------------------------------------------

TEmpire_Intelligence::TEmpire_Intelligence(TEmpire* Owner) : Owner(Owner) {}

TEmpire_Intelligence::~TEmpire_Intelligence() = default;

int32_t TEmpire_Intelligence::Count_Slots(const TSlots& Slots) {
  return static_cast<int32_t>(std::count_if(Slots.begin() + 1, Slots.end(), [](const auto& P) { return P != nullptr; }));
}

TIntel_Proj_Specific* TEmpire_Intelligence::Slot(const TSlots& Slots, int32_t Position) {
  if (Position < 1 || Position > Max_Projects) return nullptr;
  return Slots[static_cast<size_t>(Position)].get();
}

// Fills the first empty place, which is the end of the list as long as there are no gaps. When
// every place is taken, nothing is added and the caller is not told.
void TEmpire_Intelligence::Append_Copy(TSlots& Slots, const TIntel_Proj_Specific& Project) {
  for (int32_t P = 1; P <= Max_Projects; ++P) {
    auto& Place = Slots[static_cast<size_t>(P)];
    if (Place) continue;
    Place = std::make_unique<TIntel_Proj_Specific>(Owner);
    Place->Assign(Project);
    return;
  }
}

// The projects are copied through Add_Project, so they get this object's owner and close up any
// gaps. The completed and blocked lists are not copied.
void TEmpire_Intelligence::Assign(const TEmpire_Intelligence& Source) {
  Clear_Queue();
  for (int32_t P = 1; P <= Max_Projects; ++P)
    if (const TIntel_Proj_Specific* Project = Source.Get_Project(P)) Add_Project(*Project);
  Repeat_Projects = Source.Repeat_Projects;
  Divide_Points_Evenly = Source.Divide_Points_Evenly;
}

bool TEmpire_Intelligence::Write_To_Stream(TStream_Writer& Writer) const {
  // The count must equal the number of projects that follow, because the reader relies on it;
  // empty places are left out of both.
  Write_Word(Writer, static_cast<uint16_t>(Get_Project_Count()));
  for (int32_t P = 1; P <= Max_Projects; ++P)
    if (const TIntel_Proj_Specific* Project = Get_Project(P)) Project->Write_To_Stream(Writer);
  Write_Boolean(Writer, Repeat_Projects);
  Write_Boolean(Writer, Divide_Points_Evenly);
  return true;
}

bool TEmpire_Intelligence::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  // Checked before the loop, which would otherwise write past the last slot.
  if (Count > Max_Projects)
    throw EReadError("Intelligence queue of " + std::to_string(Count) + " projects (at most " +
                     std::to_string(Max_Projects) + ")");
  TSlots Read_Projects;
  for (int32_t P = 1; P <= Count; ++P) {
    auto Project = std::make_unique<TIntel_Proj_Specific>(Owner);
    Project->Read_From_Stream(Reader);
    Read_Projects[static_cast<size_t>(P)] = std::move(Project);
  }
  const bool Repeat = Read_Boolean(Reader);
  // Files before 0.35 do not hold this flag, so nothing may be read for it; they get even
  // division.
  const bool Divide = File_Version_At_Least("0.35") ? Read_Boolean(Reader) : true;
  // The members change only after the last read, so a read that throws leaves the present queue
  // whole.
  Projects = std::move(Read_Projects);
  Repeat_Projects = Repeat;
  Divide_Points_Evenly = Divide;
  return true;
}

int32_t TEmpire_Intelligence::Get_Project_Count() const { return Count_Slots(Projects); }

TIntel_Proj_Specific* TEmpire_Intelligence::Get_Project(int32_t Position) const { return Slot(Projects, Position); }

void TEmpire_Intelligence::Add_Project(const TIntel_Proj_Specific& Project) { Append_Copy(Projects, Project); }

void TEmpire_Intelligence::Remove_Project(int32_t Position) {
  if (!Get_Project(Position)) return;
  for (int32_t P = Position; P < Max_Projects; ++P)
    Projects[static_cast<size_t>(P)] = std::move(Projects[static_cast<size_t>(P + 1)]);
  // Needed when the last place itself is removed, since the loop above then does not run.
  Projects[Max_Projects].reset();
}

// Either place may be empty, in which case the project simply moves there.
void TEmpire_Intelligence::Swap_Projects(int32_t A, int32_t B) {
  if (A < 1 || A > Max_Projects || B < 1 || B > Max_Projects) return;
  std::swap(Projects[static_cast<size_t>(A)], Projects[static_cast<size_t>(B)]);
}

void TEmpire_Intelligence::Remove_Projects_Against(uint8_t Player) {
  int32_t P = 1;
  // Ends because each turn of the loop either removes a project or moves on; empty places are
  // stepped over.
  while (P <= Max_Projects) {
    const TIntel_Proj_Specific* Project = Get_Project(P);
    if (Project && Project->Target_Player == Player) {
      Remove_Project(P);  // the next project moved into this position
    } else {
      ++P;
    }
  }
}

void TEmpire_Intelligence::Clear_Queue() {
  for (auto& Place : Projects) Place.reset();
}

// Fallback is the answer for a type that is not in the table.
int32_t TEmpire_Intelligence::Get_Type_Cost(uint16_t Project_Type, int32_t Fallback) {
  const TIntel_Project* Type = Find_Project_Type(Project_Type);
  return Type ? Type->Project_Cost : Fallback;
}

int32_t TEmpire_Intelligence::Stored_Points() const {
  return Owner ? Owner->Stored_Amounts[Intelligence_Points] : 0;
}

void TEmpire_Intelligence::Clear_Stored_Points() {
  if (Owner) Owner->Stored_Amounts[Intelligence_Points] = 0;
}

// The share of the stored points, in percent, that goes to one project. In queue order, with 200
// points, a first project needing 50 gets 25 percent; a second needing 500 gets the other 75
// percent, or 150 points, and any later one gets 0.
double TEmpire_Intelligence::Get_Point_Percent(int32_t Position) const {
  const TIntel_Proj_Specific* Project = Get_Project(Position);
  if (!Project) return 0;
  // The project at Position exists, so the count is at least 1. What a project does not need is
  // not passed on in this mode.
  if (Divide_Points_Evenly) return 100.0 / Get_Project_Count();
  // Queue order: each project takes what it still needs, the rest flows on.
  double Earlier = 0;
  for (int32_t P = 1; P < Position; ++P)
    if (Get_Project(P)) Earlier += Get_Point_Percent(P);
  const double Rest = 100 - Earlier;
  const double Points = Stored_Points();
  const double Needed = std::max(0.0, static_cast<double>(Project->Get_Cost()) - Project->Spent);
  // Needed is never negative, so this holds only when Points is above 0, which also keeps the
  // division from dividing by zero.
  if (Rest > 0 && Rest / 100 * Points > Needed) return Needed / Points * 100;
  return Rest;
}

// Each share is rounded on its own, so they need not add up to the stored points: 100 points
// divided evenly among three projects give 33 each, 99 in all.
int32_t TEmpire_Intelligence::Get_Points_For_Position(int32_t Position) const {
  return Clamp_To_Int32(Round_To_Int(Stored_Points() * Get_Point_Percent(Position) / 100));
}

std::string TEmpire_Intelligence::Get_Time_To_Complete_Text(int32_t Position) const {
  const TIntel_Proj_Specific* Project = Get_Project(Position);
  if (!Project) return Years_To_Complete_Text(0, 0);
  // Subtracted as doubles, so extreme values cannot overflow. The estimate takes the project's
  // present share as its rate.
  return Years_To_Complete_Text(static_cast<double>(Project->Get_Cost()) - Project->Spent,
                                Get_Points_For_Position(Position));
}

void TEmpire_Intelligence::Process_Projects() {
  const double Modifier = Current_Game_Settings().Intelligence_Defense_Modifier_Percent;
  // All shares are fixed before anything is paid. In queue order a share depends on what earlier
  // projects still need, so paying while sharing would change the later shares.
  std::array<int32_t, Max_Projects + 1> Points{};
  for (int32_t P = 1; P <= Max_Projects; ++P) {
    TIntel_Proj_Specific* Project = Get_Project(P);
    if (!Project) continue;
    if (Project->Spent < 0) Project->Spent = 0;
    Points[static_cast<size_t>(P)] = Get_Points_For_Position(P);
  }
  for (int32_t P = 1; P <= Max_Projects; ++P) {
    TIntel_Proj_Specific* Attack = Get_Project(P);
    if (!Attack) continue;
    Attack->Add_Spent(Points[static_cast<size_t>(P)]);
    if (!Attack->Is_Complete()) continue;
    bool Is_Blocked = false;
    TEmpire* Target_Empire = Empires().Get(Attack->Target_Player);
    // A target empire that is missing or eliminated has no defence, so the attack goes through.
    TEmpire_Intelligence* Defense =
        Target_Empire && !Target_Empire->Eliminated ? Target_Empire->Intelligence.get() : nullptr;
    if (Defense && Defense->Get_Project_Count() > 0) {
      // Starts again for each attack, but points taken from the guards stay taken, so one attack
      // weakens the defence against the next.
      double Total = 0;
      // The defence projects queued last stand first.
      for (int32_t Q = Max_Projects; Q >= 1 && !Is_Blocked; --Q) {
        TIntel_Proj_Specific* Guard = Defense->Get_Project(Q);
        if (!Guard) continue;
        const TIntel_Project* Facts = Find_Project_Type(Guard->Project);
        if (!Facts || Facts->Effect_Type != Intel_Defense_Effect_Type) continue;
        const int32_t Former = Guard->Spent;
        // Spent points times the project's effect, scaled by the setting: effect 2, 300 spent and
        // a modifier of 50 percent give 300 defence points.
        const double Points_Of_Guard =
            std::trunc(std::clamp(static_cast<double>(Facts->Effect_Amount) * Former * Modifier / 100,
                                  -Max_Defense_Points, Max_Defense_Points));
        Total = std::min(Total + Points_Of_Guard, Max_Defense_Points);
        // A guard that is drawn on loses all its points, even if the attack gets through, but its
        // project stays in the queue.
        Guard->Spent = 0;
        // The defence must match everything paid into the attack, not just its cost; a tie blocks
        // it.
        if (Total >= Attack->Spent) {
          Is_Blocked = true;
          // Defence points the attack did not need go back to the guard.
          double Excess = Total - Attack->Spent;
          // Turns surplus defence back into spent points by undoing the formula above. With effect
          // 2, 50 percent and 300 spent against an attack of 200, the surplus of 100 becomes 100 /
          // 2 / 0.5 = 100 points returned.
          if (Facts->Effect_Amount > 0 && Modifier > 0) Excess = std::trunc(Excess / Facts->Effect_Amount / (Modifier / 100));
          Guard->Spent = static_cast<int32_t>(std::min(Excess, static_cast<double>(Former)));
        }
      }
    }
    // Copied now, while the project still holds its points; the pass below clears or removes it.
    Append_Copy(Is_Blocked ? Blocked : Completed, *Attack);
  }
  for (int32_t P = 1; P <= Max_Projects; ++P) {
    auto& Place = Projects[static_cast<size_t>(P)];
    // Blocked projects are finished too, so they also lose their points, and without repeat they
    // leave the queue.
    if (!Place || !Place->Is_Complete()) continue;
    if (Repeat_Projects) {
      Place->Clear_Spent();
    } else {
      Place.reset();
    }
  }
  Close_Up();
  // Points that no project took are lost as well; nothing is saved for the next run.
  Clear_Stored_Points();
}

// Moves the remaining projects up in their order; Next advances only when one is kept.
void TEmpire_Intelligence::Close_Up() {
  TSlots Kept;
  int32_t Next = 1;
  for (int32_t P = 1; P <= Max_Projects; ++P)
    if (Projects[static_cast<size_t>(P)]) Kept[static_cast<size_t>(Next++)] = std::move(Projects[static_cast<size_t>(P)]);
  Projects = std::move(Kept);
}

int32_t TEmpire_Intelligence::Get_Completed_Count() const { return Count_Slots(Completed); }
TIntel_Proj_Specific* TEmpire_Intelligence::Get_Completed(int32_t Position) const { return Slot(Completed, Position); }
// Process_Projects only adds to this list, so results pile up until it is cleared, and once it is
// full further ones are not recorded.
void TEmpire_Intelligence::Clear_Completed() {
  for (auto& Place : Completed) Place.reset();
}
int32_t TEmpire_Intelligence::Get_Blocked_Count() const { return Count_Slots(Blocked); }
TIntel_Proj_Specific* TEmpire_Intelligence::Get_Blocked(int32_t Position) const { return Slot(Blocked, Position); }
// The blocked list fills up in the same way and has to be cleared separately.
void TEmpire_Intelligence::Clear_Blocked() {
  for (auto& Place : Blocked) Place.reset();
}
