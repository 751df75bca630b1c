/*
 * Keeps one empire's technology levels and research queue, and turns its stored research points
 * into new levels each turn. Spend_Research_Points splits the points over the queue, adds them to
 * each project and hands the finished areas to Advance_Area, which raises the level and records
 * what became available; Log_Tech_Advances then reports that record. Nearly every list and test
 * rests on Meets_Requirements, which compares a requirement list with Levels. Levels and Queue
 * count from 1 with entry 0 unused, and the queue's occupied entries must stay together at the
 * front. Race traits and unique areas decide which levels may be set, so they have to be in place
 * first.
 */
#include "empires/EmpireResearch.h"

#include <algorithm>
#include <cmath>

#include "empires/Empire.h"
#include "empires/EmpireRaceTraits.h"
#include "empires/EmpireLog.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/CompEnhancements.h"
#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/IntelProjects.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/RacialTraits.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"
#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"

namespace {

// Racial trait type that opens a racial tech area (its value 1).
constexpr uint8_t Tech_Area_Trait_Type = 29;
// Index into the owner's Stored_Amounts. The race record numbers its resource kinds the same way,
// with research as 4.
constexpr int32_t Research_Points_Kind = 4;
// Files before "0.42" hold exactly this many levels and no count.
constexpr int32_t Old_Level_Count = 1000;
// Files before "0.27" hold exactly this many queue entries and no count.
constexpr int32_t Old_Queue_Count = 4;

// Area numbers run from 1 to the size of the loaded table; 0 stands for "no area" in queue entries
// and requirement lists, so it fails here.
bool Tech_Area_Exists(int32_t Area) { return Area >= 1 && Area <= Tech_Area_Count(); }

// The existence test comes first, so the game options are asked only about numbers the table
// holds.
bool Area_Allowed(int32_t Area) { return Tech_Area_Exists(Area) && Game_Options().Tech_Area_Allowed(Area); }

// --- the owner -----------------------------------------------------------
// A research without an owner (tests) has player 0, no points and no race
// traits.

int32_t Owner_Research_Points(const TEmpire* Owner) { return Owner ? Owner->Stored_Amounts[Research_Points_Kind] : 0; }

// Tests the owner, then its race record, before asking for the trait; either may be absent, and
// the answer is then false.
bool Owner_Has_Trait(const TEmpire* Owner, int32_t Trait) {
  return Owner && Owner->Race_Traits && Owner->Race_Traits->Has_Trait(Trait);
}

// --- rule items that need technology, by kind ------------------------------

// The count of items of a kind and the requirement list of item N.
int32_t Item_Count(uint8_t Kind) {
  // An unknown kind has no items, so loops from 1 to this count skip it without a separate test.
  switch (Kind) {
    case Research_Item_Component: return Ship_Component_Count();
    case Research_Item_Facility: return Facility_Type_Count();
    case Research_Item_Hull: return Vehicle_Size_Count();
    case Research_Item_Intel_Project: return Intel_Project_Count();
    default: return 0;
  }
}

// Gives a pointer into the rule tables, null for an unknown kind. N is not checked here: callers
// keep it within 1..Item_Count(Kind).
const TTech_Requirements* Item_Requirements(uint8_t Kind, int32_t N) {
  switch (Kind) {
    case Research_Item_Component: return &Ship_Components[N].Requirements;
    case Research_Item_Facility: return &Facility_Types[N].Requirements;
    case Research_Item_Hull: return &Vehicle_Sizes[N].Requirements;
    case Research_Item_Intel_Project: return &Intel_Projects[N].Requirements;
    default: return nullptr;
  }
}

// Like Item_Requirements, this indexes the table directly, so N must already be within
// 1..Item_Count(Kind).
std::string Item_Name(uint8_t Kind, int32_t N) {
  switch (Kind) {
    case Research_Item_Component: return Ship_Components[N].Name;
    case Research_Item_Facility: return Facility_Types[N].Name;
    case Research_Item_Hull: return Vehicle_Sizes[N].Name;
    case Research_Item_Intel_Project: return Intel_Projects[N].Name;
    default: return "";
  }
}

// The order is a contract: Advance_Area and both unlock lists pair this array by index with their
// own arrays. Adding or moving a kind means changing the Lists arrays in List_Next_Level_Unlocks
// and List_Items_Requiring_Level in the same way.
constexpr uint8_t Item_Kinds[] = {Research_Item_Component, Research_Item_Facility, Research_Item_Hull,
                                  Research_Item_Intel_Project};

// Name, with " [" + count + "]" when the list has more than one entry.
std::string Name_With_Requirement_Count(const std::string& Name, const TTech_Requirements& Requirements) {
  // The count tells the player that the named item needs more than the level being looked at: an
  // item with two requirements shows as "Name [2]".
  if (Requirements.Get_Count() > 1) return Name + " [" + std::to_string(Requirements.Get_Count()) + "]";
  return Name;
}

}  // namespace

// Lets code that has just a player number ask the question. Player 0, a number above Empire_Count,
// an empty empire slot or an empire without research all answer false, even for an empty
// requirement list.
bool Research_Meets_Requirements(uint8_t Player, const TTech_Requirements& Requirements) {
  if (Player == 0 || Player > Empire_Count) return false;
  const TEmpire* Empire = Empires()[Player];
  return Empire != nullptr && Empire->Research && Empire->Research->Meets_Requirements(Requirements);
}

// Clear_Levels sizes the level table from the technology areas loaded at this moment;
// Ensure_Levels enlarges it later if the table has grown.
TEmpire_Research::TEmpire_Research(TEmpire* Owner) : Owner(Owner) { Clear_Levels(); }

// --- levels and availability ------------------------------------------------

uint8_t TEmpire_Research::Get_Player() const { return Owner ? Owner->Player : 0; }

// Grows the table and never shrinks it. The extra element is the unused entry 0, so Count 50 needs
// 51 elements; new entries start at level 0.
void TEmpire_Research::Ensure_Levels(int32_t Count) {
  if (static_cast<int32_t>(Levels.size()) < Count + 1) Levels.resize(static_cast<size_t>(Count) + 1, 0);
}

// Out-of-range areas read as level 0, which lets callers pass the area of an empty queue position.
// Availability is not tested, so a stored level still counts if its area is closed to the empire.
uint16_t TEmpire_Research::Get_Tech_Level(int32_t Area) const {
  if (Area < 1 || Area >= static_cast<int32_t>(Levels.size())) return 0;
  return Levels[static_cast<size_t>(Area)];
}

// The request is dropped without notice when the empire may not have the area, so traits and
// unique areas must be set before levels. The level is not held to the area's maximum here;
// Get_Total_Levels does that.
void TEmpire_Research::Set_Tech_Level(int32_t Area, uint16_t Level) {
  if (!Tech_Area_Exists(Area) || !Is_Area_Available(Area)) return;
  Ensure_Levels(Area);
  Levels[static_cast<size_t>(Area)] = Level;
  // A new level can make a colonizing component available, so the owner's surfaces are brought up
  // to date after each change.
  Update_Colonizable_Surfaces();
}

// Surfaces already allowed to the owner are left as they are; this resets numbers only.
void TEmpire_Research::Clear_Levels() {
  Ensure_Levels(Tech_Area_Count());
  std::fill(Levels.begin(), Levels.end(), 0);
}

// Fills in areas still at level 0, so levels gained earlier are kept and a second call changes
// nothing for them. Set_Tech_Level makes the racial and unique area checks.
void TEmpire_Research::Apply_Start_Levels() {
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
    const TTech_Area& Record = Tech_Areas[Area];
    if (Record.Start_Level != 0 && Get_Tech_Level(Area) == 0 && Area_Allowed(Area))
      Set_Tech_Level(Area, Record.Start_Level);
  }
}

// Requirements between areas are not consulted: each available area goes straight to its maximum,
// whatever the order in the table.
void TEmpire_Research::Research_All() {
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Area_Allowed(Area) && Is_Area_Available(Area)) Set_Tech_Level(Area, Tech_Areas[Area].Maximum_Level);
}

// Decides whether this empire may hold the area at all, apart from its requirements. The game
// options come first, then a racial area needs a matching trait, and otherwise a unique area must
// have been granted. A racial area's answer is final: its Unique_Area is not looked at.
bool TEmpire_Research::Is_Area_Available(int32_t Area) const {
  if (!Area_Allowed(Area)) return false;
  const TTech_Area& Record = Tech_Areas[Area];
  if (Record.Racial_Area != 0) {
    for (int32_t Trait = 1; Trait <= Racial_Trait_Count(); ++Trait) {
      const TRacial_Trait& Item = Racial_Traits[Trait];
      // Several traits may open the same racial area, so the search goes on until the empire has
      // one of them. With area value 3 and traits 5 and 9 both opening it, owning trait 9 alone is
      // enough.
      if (Item.Trait_Type == Tech_Area_Trait_Type && Item.Value_1 == Record.Racial_Area &&
          Owner_Has_Trait(Owner, Trait))
        return true;
    }
    return false;
  }
  if (Record.Unique_Area != 0) return Has_Unique_Area(Record.Unique_Area);
  return true;
}

// Available and with its requirements met. The existence test must stay first, because the next
// operand indexes the table.
bool TEmpire_Research::Is_Area_Researchable(int32_t Area) const {
  return Tech_Area_Exists(Area) && Meets_Requirements(Tech_Areas[Area].Requirements) && Is_Area_Available(Area);
}

// Uses >= because a stored level can lie above the maximum, for instance after loading a file
// written with other rules. An area outside the table is not maxed.
bool TEmpire_Research::Is_Area_Maxed(int32_t Area) const {
  return Tech_Area_Exists(Area) && Get_Tech_Level(Area) >= Tech_Areas[Area].Maximum_Level;
}

bool TEmpire_Research::Has_Unique_Area(uint16_t Value) const { return Unique_Areas.Index_Of(Value) > 0; }

void TEmpire_Research::Add_Unique_Area(uint16_t Value) {
  if (!Has_Unique_Area(Value)) Unique_Areas.Add(Value);
}

// Area 0 means no level is added, so this is the plain test against present levels.
bool TEmpire_Research::Meets_Requirements(const TTech_Requirements& Requirements) const {
  return Meets_Requirements_With_Next_Level(Requirements, 0);
}

// Answers whether the list would be met if Area were one level higher, without touching Levels. If
// an item needs level 3 in area 7 and the empire has 2, the plain test fails but passes with Area
// 7. All entries must hold; an empty list is met.
bool TEmpire_Research::Meets_Requirements_With_Next_Level(const TTech_Requirements& Requirements,
                                                          int32_t Area) const {
  for (int32_t I = 1; I <= Requirements.Get_Count(); ++I) {
    const uint16_t Required_Area = Requirements.Get_Area(I);
    // An entry with area 0 is an unused slot and asks for nothing.
    if (Required_Area == 0) continue;
    int32_t Level = Get_Tech_Level(Required_Area);
    if (Area != 0 && Required_Area == Area) ++Level;
    if (Level < Requirements.Get_Level(I)) return false;
  }
  return true;
}

// Looks for this exact level, not "at least": an item needing level 4 is found for level 4 and not
// for 3 or 5. The empire's own levels play no part.
bool TEmpire_Research::Requires_Area_Level(const TTech_Requirements& Requirements, int32_t Area, int32_t Level) {
  for (int32_t I = 1; I <= Requirements.Get_Count(); ++I)
    if (Requirements.Get_Area(I) == Area && Requirements.Get_Level(I) == Level) return true;
  return false;
}

// Sums maximum levels over the areas this empire may hold, so a race closed out of some areas can
// still reach the total that Is_All_Researched compares with.
uint16_t TEmpire_Research::Get_Max_Total_Levels() const {
  uint16_t Sum = 0;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Is_Area_Available(Area)) Sum = static_cast<uint16_t>(Sum + Tech_Areas[Area].Maximum_Level);
  return Sum;
}

// Holds each stored level to its area's maximum and writes the result back before summing, which
// is why the method is not const. A level of 12 in an area with maximum 10 becomes 10 for good and
// adds 10.
uint16_t TEmpire_Research::Get_Total_Levels() {
  for (int32_t Area = 1; Area <= Tech_Area_Count() && Area < static_cast<int32_t>(Levels.size()); ++Area)
    Levels[static_cast<size_t>(Area)] =
        std::min<uint16_t>(Levels[static_cast<size_t>(Area)], Tech_Areas[Area].Maximum_Level);
  uint16_t Sum = 0;
  for (size_t Area = 1; Area < Levels.size(); ++Area) Sum = static_cast<uint16_t>(Sum + Levels[Area]);
  return Sum;
}

// Not const either, since counting the levels may lower stored ones.
bool TEmpire_Research::Is_All_Researched() { return Get_Total_Levels() >= Get_Max_Total_Levels(); }

// Goes through all components whose requirements are met and allows the owner the surface types
// 1..3 they can colonize. It only adds permissions; lowering a level does not take one back here.
// Without an owner nothing changes.
void TEmpire_Research::Update_Colonizable_Surfaces() {
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& Component = Ship_Components[N];
    if (!Meets_Requirements(Component.Requirements)) continue;
    for (int32_t Surface = 1; Surface <= 3; ++Surface)
      if (Component.Abilities.Can_Colonize(Surface) && Owner) Owner->Allow_Surface(static_cast<uint8_t>(Surface));
  }
}

// --- queue ------------------------------------------------------------------

int32_t TEmpire_Research::Get_Queue_Count() const {
  // Counts occupied entries wherever they are. Spend_Research_Points and Write_To_Stream use the
  // result as the last occupied position, which holds as long as there are no gaps.
  int32_t Count = 0;
  for (int32_t P = 1; P <= Queue_Size; ++P)
    if (Queue[static_cast<size_t>(P)].Area != 0) ++Count;
  return Count;
}

uint16_t TEmpire_Research::Get_Queue_Item(int32_t Position) const {
  return Valid_Position(Position) ? Queue[static_cast<size_t>(Position)].Area : 0;
}

uint8_t TEmpire_Research::Get_Queue_Priority(int32_t Position) const {
  return Valid_Position(Position) ? Queue[static_cast<size_t>(Position)].Priority : 0;
}

void TEmpire_Research::Set_Queue_Priority(int32_t Position, uint8_t Priority) {
  if (Valid_Position(Position)) Queue[static_cast<size_t>(Position)].Priority = Priority;
}

int32_t TEmpire_Research::Get_Queue_Spent(int32_t Position) const {
  return Valid_Position(Position) ? Queue[static_cast<size_t>(Position)].Spent : 0;
}

// Takes the first free position with priority 2 (weight 5) and nothing spent. An area already
// queued keeps its entry and progress, and when the queue is full the request is dropped silently.
void TEmpire_Research::Add_To_Queue(uint16_t Area) {
  if (Is_Queued(Area)) return;
  for (int32_t P = 1; P <= Queue_Size; ++P) {
    TQueue_Entry& Entry = Queue[static_cast<size_t>(P)];
    if (Entry.Area != 0) continue;
    Entry = TQueue_Entry{Area, 2, 0};
    return;
  }
}

void TEmpire_Research::Remove_Queue_Item(int32_t Position) {
  if (!Valid_Position(Position)) return;
  // Later entries move up one place to keep the queue compact, so positions a caller remembers
  // from before the call no longer fit.
  for (int32_t P = Position; P < Queue_Size; ++P) Queue[static_cast<size_t>(P)] = Queue[static_cast<size_t>(P) + 1];
  Queue[Queue_Size] = TQueue_Entry{};
}

void TEmpire_Research::Swap_Queue_Items(int32_t A, int32_t B) {
  if (Valid_Position(A) && Valid_Position(B)) std::swap(Queue[static_cast<size_t>(A)], Queue[static_cast<size_t>(B)]);
}

void TEmpire_Research::Clear_Queue() { Queue.fill(TQueue_Entry{}); }

// Searches from the end, giving the last match and 0 for none. Area 0 matches free entries, so it
// gives the last free position.
int32_t TEmpire_Research::Find_Queue_Position(uint16_t Area) const {
  for (int32_t P = Queue_Size; P >= 1; --P)
    if (Queue[static_cast<size_t>(P)].Area == Area) return P;
  return 0;
}

void TEmpire_Research::Remove_Completed_From_Queue() {
  int32_t P = 1;
  while (P <= Queue_Size) {
    const uint16_t Area = Queue[static_cast<size_t>(P)].Area;
    // After a removal P stays put, because the next project has moved into this position and has
    // yet to be tested.
    if (Area != 0 && Is_Area_Maxed(Area))
      Remove_Queue_Item(P);
    else
      ++P;
  }
}

// Relative weights for dividing points evenly. An unknown priority weighs 0 and gets nothing.
int32_t TEmpire_Research::Get_Priority_Weight(uint8_t Priority) {
  switch (Priority) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 10;
    default: return 0;
  }
}

// --- costs and progress -------------------------------------------------------

int32_t TEmpire_Research::Get_Level_Cost(int32_t Area, int32_t Level) {
  // The sums are done in 64 bits and capped before narrowing, since cost times squared level can
  // exceed 32 bits.
  const int64_t Cap = Level_Cost_Cap;
  const int64_t C = Tech_Area_Exists(Area) ? Tech_Areas[Area].Level_Cost : 0;
  const int64_t Square_Level = Round_To_Int(std::pow(static_cast<double>(Level), 2.0));
  const int64_t Linear = std::min(C * Level, Cap);
  const int64_t Square_Product = C * Square_Level;
  const int64_t Half_Square = Square_Product / 2 > Cap ? Cap : std::max(Square_Product / 2, Linear);
  const int64_t Square = Square_Product > Cap ? Cap : std::max(Square_Product, Half_Square);
  switch (Game_Options().Technology_Cost) {
    case 1: return Clamp_To_Int32(Linear);
    case 3: return Clamp_To_Int32(Square);
    default: return Clamp_To_Int32(Half_Square);
  }
}

// An empty position has area 0 and so costs 0.
int32_t TEmpire_Research::Get_Next_Level_Cost(int32_t Position) const {
  const uint16_t Area = Get_Queue_Item(Position);
  return Get_Level_Cost(Area, Get_Tech_Level(Area) + 1);
}

int32_t TEmpire_Research::Research_Points() const { return Owner_Research_Points(Owner); }

// Percentage of Points that goes to a position, by one of two methods. Points is passed in because
// the queue-order method compares actual amounts with costs; the even method uses weights alone.
double TEmpire_Research::Share_Of(int32_t Position, int32_t Points) const {
  if (Get_Queue_Item(Position) == 0) return 0;
  if (Divide_Points_Evenly) {
    int32_t Weights = 0;
    for (int32_t P = 1; P <= Queue_Size; ++P)
      if (Queue[static_cast<size_t>(P)].Area != 0) Weights += Get_Priority_Weight(Queue[static_cast<size_t>(P)].Priority);
    if (Weights == 0) return 0;
    // With priorities 3, 2 and 1 queued the weights are 10, 5 and 1, sum 16, so the shares are
    // 62.5, 31.25 and 6.25 percent: 1000, 500 and 100 of 1600 points.
    return static_cast<double>(Get_Priority_Weight(Get_Queue_Priority(Position))) * 100 / Weights;
  }
  // Queue order: each project takes what finishes its next level and the
  // rest flows on to the next one.
  double Taken = 0;
  double Share = 0;
  // The positions ahead must be worked out first, as each reduces what is left. With 500 points
  // and projects lacking 200 and 400, the first takes 40 percent, the second the remaining 60 (300
  // points), and a third gets 0.
  for (int32_t P = 1; P <= Position; ++P) {
    if (Get_Queue_Item(P) == 0) continue;
    Share = 100 - Taken;
    const double Needed = std::max<int64_t>(0, int64_t{Get_Next_Level_Cost(P)} - Get_Queue_Spent(P));
    // The division is reached only with Points above 0: with no points the left side is 0 and
    // cannot exceed Needed. The first project then shows 100 percent of nothing.
    if (Share > 0 && Share / 100 * Points > Needed) Share = Needed / Points * 100;
    Taken += Share;
  }
  return Share;
}

double TEmpire_Research::Get_Point_Percent(int32_t Position) const { return Share_Of(Position, Research_Points()); }

// Rounding undoes the trip through percentages: 100 points needed out of 300 become 33.33...
// percent and come back as 100, where truncating could give 99 and leave the level unfinished.
int32_t TEmpire_Research::Get_Points_For_Position(int32_t Position) const {
  const int32_t Points = Research_Points();
  return Clamp_To_Int32(Round_To_Int(static_cast<double>(Points) * Share_Of(Position, Points) / 100));
}

int32_t TEmpire_Research::Get_Progress_Percent(int32_t Position) const {
  const int32_t Cost = Get_Next_Level_Cost(Position);
  if (Cost <= 0) return 100;  // nothing left to pay for
  const double Percent = static_cast<double>(Get_Queue_Spent(Position)) / Cost * 100;
  // Truncated, so 99.9 percent shows as 99 and 100 appears only once the cost is covered. The
  // clamp handles projects that have more spent than the level costs.
  return static_cast<int32_t>(std::clamp<int64_t>(Truncate_To_Int(Percent), 0, 100));
}

std::string TEmpire_Research::Get_Time_To_Complete_Text(int32_t Position) const {
  // The cost is widened first so the subtraction is done in 64 bits.
  return Years_To_Complete_Text(
      static_cast<double>(int64_t{Get_Next_Level_Cost(Position)} - Get_Queue_Spent(Position)),
      Get_Points_For_Position(Position));
}

// --- turn processing ------------------------------------------------------------

void TEmpire_Research::Spend_Research_Points(TResearch_Advances& Advances) {
  const int32_t Count = Get_Queue_Count();
  std::array<int32_t, Queue_Size + 1> Allotments{};
  // All shares are computed before any is added. In queue order a share depends on what earlier
  // projects still lack, so adding to position 1 first would change the share of position 2.
  for (int32_t P = 1; P <= Count; ++P) Allotments[static_cast<size_t>(P)] = Get_Points_For_Position(P);

  std::vector<int32_t> Completed;  // positions
  for (int32_t P = 1; P <= Count; ++P) {
    TQueue_Entry& Entry = Queue[static_cast<size_t>(P)];
    Entry.Spent = Clamp_To_Int32(int64_t{Entry.Spent} + Allotments[static_cast<size_t>(P)]);
    // The cost is read before any level rises; afterwards the same call would give the price of
    // the following level.
    if (Entry.Spent >= Get_Next_Level_Cost(P)) Completed.push_back(P);
  }

  std::vector<uint16_t> Completed_Areas;
  // Positions become areas here because removals shift the queue: taking out position 1 moves the
  // project at 2 into its place.
  for (const int32_t P : Completed) Completed_Areas.push_back(Queue[static_cast<size_t>(P)].Area);
  for (const uint16_t Area : Completed_Areas) Advance_Area(Advances, Area);

  std::vector<uint16_t> Requeued;
  // With repeating on, finished areas that can still rise are noted now and queued again after the
  // removal. Add_To_Queue ignores areas still queued, so the order matters. They come back behind
  // the remaining projects with priority 2 and nothing spent.
  if (Repeat_Projects)
    for (const uint16_t Area : Completed_Areas)
      if (!Is_Area_Maxed(Area)) Requeued.push_back(Area);

  for (const uint16_t Area : Completed_Areas)
    for (int32_t P = Find_Queue_Position(Area); P > 0; P = Find_Queue_Position(Area)) Remove_Queue_Item(P);
  for (const uint16_t Area : Requeued) Add_To_Queue(Area);

  // The whole stock is used up each turn, including points no project took, so nothing is saved
  // for the next one.
  if (Owner) Owner->Stored_Amounts[Research_Points_Kind] = 0;
}

// Raises one area by a level and finds what that opened by comparing the state before and after.
// An area the empire may not have is skipped and not recorded as raised.
void TEmpire_Research::Advance_Area(TResearch_Advances& Advances, uint16_t Area) {
  if (!Is_Area_Available(Area)) return;
  Advances.Raised.Add(Area);

  std::vector<bool> Researchable_Before(static_cast<size_t>(Tech_Area_Count()) + 1, false);
  // Both snapshots must be taken before Set_Tech_Level, or the comparison below would find no
  // difference.
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A) Researchable_Before[static_cast<size_t>(A)] = Is_Area_Researchable(A);
  std::vector<std::vector<bool>> Met_Before;
  // One row of flags per kind, in Item_Kinds order; the second loop reads them by the same index
  // K.
  for (const uint8_t Kind : Item_Kinds) {
    std::vector<bool> Met(static_cast<size_t>(Item_Count(Kind)) + 1, false);
    for (int32_t N = 1; N <= Item_Count(Kind); ++N) {
      const TTech_Requirements* Requirements = Item_Requirements(Kind, N);
      Met[static_cast<size_t>(N)] = Requirements != nullptr && Meets_Requirements(*Requirements);
    }
    Met_Before.push_back(std::move(Met));
  }

  Set_Tech_Level(Area, static_cast<uint16_t>(Get_Tech_Level(Area) + 1));

  for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
    if (Is_Area_Researchable(A) && !Researchable_Before[static_cast<size_t>(A)])
      Advances.New_Researchable.Add(static_cast<uint16_t>(A));
  for (size_t K = 0; K < std::size(Item_Kinds); ++K) {
    const uint8_t Kind = Item_Kinds[K];
    // Stays within the row recorded before the level rose.
    const int32_t Count = std::min<int32_t>(Item_Count(Kind), static_cast<int32_t>(Met_Before[K].size()) - 1);
    for (int32_t N = 1; N <= Count; ++N) {
      const TTech_Requirements* Requirements = Item_Requirements(Kind, N);
      const bool Met = Requirements != nullptr && Meets_Requirements(*Requirements);
      if (Met == Met_Before[K][static_cast<size_t>(N)]) continue;
      Advances.Item_Kinds.Add(Kind);
      Advances.Item_Ids.Add(static_cast<uint16_t>(N));
    }
  }
}

// Turns the collected advances into messages in the owner's log, and does nothing without an owner
// or log. Call it after the levels are raised: the text reads the present level, not one stored
// with the advance.
void TEmpire_Research::Log_Tech_Advances(const TResearch_Advances& Advances, bool All_Done) {
  if (Owner == nullptr || !Owner->Log) return;
  const uint8_t Player = Get_Player();
  TEmpire_Log_Entry_List& Entries = *Owner->Log;
  // Fills in the arguments all these messages share, so each call below gives just what differs.
  const auto Log = [Player, &Entries](const std::string& Title, const std::string& Text, uint16_t Subject,
                                      uint8_t Category, uint16_t Extra) {
    Entries.Add_Entry(Player, 0, 0, Title, Text, 3, Subject, false, 0, Category, 2, 0, Extra);
  };
  const auto Area_Name = [](uint16_t Area) { return Tech_Area_Exists(Area) ? Tech_Areas[Area].Name : std::string(); };

  if (Advances.Raised.Count() > 0) Owner->Load_Hull_Mini_Pictures();
  for (int32_t I = 1; I <= Advances.Raised.Count(); ++I) {
    const uint16_t Area = Advances.Raised.Get(I);
    Log("New Tech Level",
        "Technology Minister: We have achieved Tech Level " + std::to_string(Get_Tech_Level(Area)) + " in " +
            Area_Name(Area) + ", sire.",
        3, 7, Area);
  }
  for (int32_t I = 1; I <= Advances.Item_Kinds.Count() && I <= Advances.Item_Ids.Count(); ++I) {
    const uint8_t Kind = Advances.Item_Kinds.Get(static_cast<uint16_t>(I));
    const uint16_t Id = Advances.Item_Ids.Get(I);
    // Guards Item_Name, which indexes the rule table without a check.
    if (Id < 1 || Id > Item_Count(Kind)) continue;
    const std::string Name = Item_Name(Kind, Id);
    switch (Kind) {
      case Research_Item_Component: Log(Name + " discovered", "", Id, 29, 0); break;
      case Research_Item_Facility: Log(Name + " discovered", "", Id, 30, 0); break;
      case Research_Item_Hull: Log(Name + " discovered", "", Id, 31, 0); break;
      case Research_Item_Intel_Project: Log("Intelligence Project - " + Name + " developed", "", Id, 37, 0); break;
      default: break;
    }
  }
  for (int32_t I = 1; I <= Advances.New_Researchable.Count(); ++I) {
    const uint16_t Area = Advances.New_Researchable.Get(I);
    Log("New Tech Area Discovered",
        "Technology Minister: Our recent advances have uncovered the technology area of " + Area_Name(Area) +
            ", sire.",
        4, 7, Area);
  }
  // Needs at least one level gained, the caller's All_Done and an empty queue. A project put back
  // by repeating keeps the queue filled and so holds this message back.
  if (Advances.Raised.Count() > 0 && All_Done && Get_Queue_Count() == 0)
    Log("All Projects Completed",
        "Technology Minister: We have completed all of our research projects. Please specify new ones, sire.", 4, 7,
        0);
}

// --- lists ------------------------------------------------------------------------

void TEmpire_Research::Get_Best_Facilities(TBest_Facilities& Best) const {
  Best.fill(0);
  std::array<int64_t, Research_Ability_Type_Count + 1> Ratings{};
  for (int32_t F = 1; F <= Facility_Type_Count(); ++F) {
    const TFacility& Facility = Facility_Types[F];
    if (!Meets_Requirements(Facility.Requirements)) continue;
    for (int32_t A = 1; A <= Facility.Abilities.Record_Count(); ++A) {
      const TAbility_Record& Ability = Facility.Abilities.Record(A);
      if (Ability.Ability_Type < 1 || Ability.Ability_Type > Research_Ability_Type_Count) continue;
      const int64_t Rating = TAbilities_Base::Is_Value_Rated_Ability(Ability.Ability_Type)
                                 ? Ability.Value_1
                                 : Facility.Requirements.Get_Total_Level();
      const size_t Type = Ability.Ability_Type;
      // Testing for 0 lets the first facility in whatever its rating. On equal ratings the later
      // one wins: if facilities 4 and 9 both rate 20, 9 is kept.
      if (Best[Type] == 0 || Rating >= Ratings[Type]) {
        Best[Type] = static_cast<uint16_t>(F);
        Ratings[Type] = Rating;
      }
    }
  }
}

// Gives the first required area of the last component with the ability, or 0 for none. The whole
// table is searched, researched or not, so this points to where the ability comes from rather than
// whether the empire has it.
uint16_t TEmpire_Research::Find_Ability_Tech_Area(int32_t Ability_Type) const {
  uint16_t Found = 0;
  // A table built record by record may hold numbers nothing was read for.
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component* Component = Ship_Components.Find(N);
    if (Component && Component->Requirements.Get_Count() > 0 && Component->Abilities.Has_Ability(Ability_Type))
      Found = Component->Requirements.Get_Area(1);
  }
  return Found;
}

// Finds the highest researched level of the same family above the given facility, 0 for none or an
// unknown number. From level II, with III and IV researched and V not, the answer is IV.
uint16_t TEmpire_Research::Get_Facility_Upgrade(uint16_t Facility_Id) const {
  const TFacility* Given = Facility_Types.Find(Facility_Id);
  if (Given == nullptr) return 0;
  uint16_t Found = 0;
  int32_t Found_Level = Given->Roman_Level;
  for (int32_t F = 1; F <= Facility_Type_Count(); ++F) {
    const TFacility& Facility = Facility_Types[F];
    // The bar rises with each find, so a lower or equal level later in the table cannot replace a
    // higher one.
    if (Facility.Family != Given->Family || Facility.Roman_Level <= Found_Level) continue;
    if (!Meets_Requirements(Facility.Requirements)) continue;
    Found = static_cast<uint16_t>(F);
    Found_Level = Facility.Roman_Level;
  }
  return Found;
}

void TEmpire_Research::List_Facility_Upgrades(TWordList& Upgrades, uint16_t Planet_Id) const {
  Upgrades.Clear();
  TSpace_Object* Planet = Space_Object_List().Get_Object(Planet_Id);
  TPlanet_Owner* Colony = Planet != nullptr ? Planet->Get_Planet_Owner() : nullptr;
  // The list is already empty here, so an unknown object, one without a colony or a colony without
  // facilities gives no upgrades.
  if (Colony == nullptr || !Colony->Facilities) return;
  const TFacility_Storage_List* Facilities = Colony->Facilities.get();
  for (int32_t P = 1; P <= Facilities->Get_Count(); ++P) {
    const uint16_t Upgrade = Get_Facility_Upgrade(Facilities->Get_Item(P)->Get_Facility_Id());
    if (Upgrade != 0 && Facilities->Count_Upgradable(Upgrade) > 0 && Upgrades.Index_Of(Upgrade) < 0)
      Upgrades.Add(Upgrade);
  }
}

void TEmpire_Research::List_Researched_Facilities(TWordList& Facilities, bool Latest_Only) const {
  Facilities.Clear();
  uint16_t Last_Family = 0;
  for (int32_t F = 1; F <= Facility_Type_Count(); ++F) {
    const TFacility& Facility = Facility_Types[F];
    if (!Meets_Requirements(Facility.Requirements)) continue;
    // Replaces the last entry while the family stays the same, leaving its last researched member.
    // This relies on the table keeping a family together in rising order: families A, A, B, A at
    // 1..4 give 2, 3, 4. Skipped facilities do not touch Last_Family.
    if (Latest_Only && Facilities.Count() > 0 && Last_Family == Facility.Family)
      Facilities.Put(Facilities.Count(), static_cast<uint16_t>(F));
    else
      Facilities.Add(static_cast<uint16_t>(F));
    Last_Family = Facility.Family;
  }
}

// Lists researched components that pass the filters. Vehicle type 0 and an empty group or "All"
// mean no restriction. Weapon_Type and Enhancement count only with Weapons_Only set, and 0
// switches each off.
void TEmpire_Research::Get_Available_Components(TWordList& Components, const std::string& Group,
                                                uint8_t Vehicle_Type, bool Weapons_Only, uint8_t Weapon_Type,
                                                uint16_t Enhancement, bool Latest_Only) const {
  Components.Clear();
  uint16_t Last_Family = 0;
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& Component = Ship_Components[N];
    if (Vehicle_Type != 0 && !Component.Allowed_On_Vehicle_Type(Vehicle_Type)) continue;
    if (!Group.empty() && Group != "All" && Component.General_Group != Group) continue;
    if (!Meets_Requirements(Component.Requirements)) continue;
    if (Weapons_Only) {
      if (Component.Weapon_Type == 0) continue;
      if (Weapon_Type != 0 && Component.Weapon_Type != Weapon_Type) continue;
      if (Enhancement != 0 && !Component.Can_Have_Enhancement(static_cast<uint8_t>(Enhancement))) continue;
    }
    // Same replacement as in List_Researched_Facilities, applied after filtering, so a newer
    // component that fails a filter does not push out an older one that passes.
    if (Latest_Only && Components.Count() > 0 && Last_Family == Component.Family)
      Components.Put(Components.Count(), static_cast<uint16_t>(N));
    else
      Components.Add(static_cast<uint16_t>(N));
    Last_Family = Component.Family;
  }
}

void TEmpire_Research::List_Component_Groups(std::vector<std::string>& Groups, uint8_t Vehicle_Type) const {
  Groups.clear();
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& Component = Ship_Components[N];
    if (Vehicle_Type != 0 && !Component.Allowed_On_Vehicle_Type(Vehicle_Type)) continue;
    if (Meets_Requirements(Component.Requirements)) Groups.push_back(Component.General_Group);
  }
  // Sorting must come first, since std::unique drops only neighbouring duplicates.
  std::sort(Groups.begin(), Groups.end());
  Groups.erase(std::unique(Groups.begin(), Groups.end()), Groups.end());
}

// Lists this player's designs of the requested sorts. The two flags add up: both give ships, bases
// and units, neither gives an empty list.
void TEmpire_Research::List_Designs(TWordList& Designs, bool Ships_And_Bases, bool Without_Obsolete,
                                    bool Units) const {
  Designs.Clear();
  const uint8_t Player = Get_Player();
  for (int32_t N = 1; N <= Vehicle_Designs.Get_Count(); ++N) {
    const TVehicle_Design* Design = Vehicle_Designs.Get_Design(N);
    if (Design == nullptr || Design->Get_Owner() != Player || Design->Is_Free()) continue;
    if (Without_Obsolete && Design->Get_Obsolete()) continue;
    if ((Ships_And_Bases && Design->Is_Ship_Or_Base()) || (Units && Design->Is_Unit()))
      Designs.Add(static_cast<uint16_t>(N));
  }
}

// Names what the next level in Area would open. The parameter Intel_Projects hides the rule table
// of that name, so items are reached through the helper functions above.
void TEmpire_Research::List_Next_Level_Unlocks(int32_t Area, std::vector<std::string>& Tech_Areas_Out,
                                               std::vector<std::string>& Enhancements,
                                               std::vector<std::string>& Intel_Projects,
                                               std::vector<std::string>& Facilities,
                                               std::vector<std::string>& Components,
                                               std::vector<std::string>& Hulls) const {
  const auto Unlocked = [this, Area](const TTech_Requirements& Requirements) {
    // Both halves are needed: the first leaves out what is already available, the second what
    // would still lack another area or more than one level.
    return !Meets_Requirements(Requirements) && Meets_Requirements_With_Next_Level(Requirements, Area);
  };
  Tech_Areas_Out.clear();
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A)
    if (Area_Allowed(A) && Unlocked(Tech_Areas[A].Requirements)) Tech_Areas_Out.push_back(Tech_Areas[A].Name);
  // Must follow the order of Item_Kinds, or names would land in the wrong list.
  std::vector<std::string>* Lists[] = {&Components, &Facilities, &Hulls, &Intel_Projects};
  for (size_t K = 0; K < std::size(Item_Kinds); ++K) {
    Lists[K]->clear();
    for (int32_t N = 1; N <= Item_Count(Item_Kinds[K]); ++N) {
      const TTech_Requirements* Requirements = Item_Requirements(Item_Kinds[K], N);
      if (Requirements != nullptr && Unlocked(*Requirements)) Lists[K]->push_back(Item_Name(Item_Kinds[K], N));
    }
  }
  Enhancements.clear();
  for (int32_t N = 1; N <= Component_Enhancement_Count(); ++N)
    if (Unlocked(Component_Enhancements[N].Requirements)) Enhancements.push_back(Component_Enhancements[N].Long_Name);
}

// Shows what depends on one exact level of an area, whatever the empire has researched, while
// List_Next_Level_Unlocks looks at what it would gain.
void TEmpire_Research::List_Items_Requiring_Level(int32_t Area, int32_t Level,
                                                  std::vector<std::string>& Intel_Projects,
                                                  std::vector<std::string>& Facilities,
                                                  std::vector<std::string>& Components,
                                                  std::vector<std::string>& Hulls,
                                                  std::vector<std::string>& Tech_Areas_Out) const {
  // Same order as Item_Kinds, since K indexes both.
  std::vector<std::string>* Lists[] = {&Components, &Facilities, &Hulls, &Intel_Projects};
  for (size_t K = 0; K < std::size(Item_Kinds); ++K) {
    Lists[K]->clear();
    for (int32_t N = 1; N <= Item_Count(Item_Kinds[K]); ++N) {
      const TTech_Requirements* Requirements = Item_Requirements(Item_Kinds[K], N);
      if (Requirements != nullptr && Requires_Area_Level(*Requirements, Area, Level))
        Lists[K]->push_back(Name_With_Requirement_Count(Item_Name(Item_Kinds[K], N), *Requirements));
    }
  }
  Tech_Areas_Out.clear();
  for (int32_t A = 1; A <= Tech_Area_Count(); ++A) {
    const TTech_Area& Record = Tech_Areas[A];
    if (Area_Allowed(A) && Requires_Area_Level(Record.Requirements, Area, Level))
      Tech_Areas_Out.push_back(Name_With_Requirement_Count(Record.Name, Record.Requirements));
  }
}

// --- copy and stream ----------------------------------------------------------------

void TEmpire_Research::Assign(const TEmpire_Research& Source) {
  if (&Source == this) return;
  Repeat_Projects = Source.Repeat_Projects;
  Divide_Points_Evenly = Source.Divide_Points_Evenly;
  Unique_Areas.Assign(Source.Unique_Areas);
  Levels = Source.Levels;
  Queue = Source.Queue;
}

void TEmpire_Research::Reset() {
  Repeat_Projects = false;
  Divide_Points_Evenly = true;
  Unique_Areas.Clear();
  Clear_Levels();
  Clear_Queue();
}

// The order and widths must match Read_From_Stream field by field, as the stream carries no field
// names.
bool TEmpire_Research::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Boolean(Writer, Repeat_Projects);
  Write_Boolean(Writer, Divide_Points_Evenly);
  Write_Word(Writer, static_cast<uint16_t>(Unique_Areas.Count()));
  for (int32_t I = 1; I <= Unique_Areas.Count(); ++I) Write_Word(Writer, Unique_Areas.Get(I));
  const int32_t Count = Tech_Area_Count();
  Write_Word(Writer, static_cast<uint16_t>(Count));
  // Get_Tech_Level gives 0 for areas beyond the level table, so the number written matches the
  // count even if the table is shorter.
  for (int32_t Area = 1; Area <= Count; ++Area) Write_Word(Writer, Get_Tech_Level(Area));
  const int32_t Queued = Get_Queue_Count();
  Write_Word(Writer, static_cast<uint16_t>(Queued));
  // Writes the first Queued positions, so a gap would lose the projects at the end.
  for (int32_t P = 1; P <= Queued; ++P) {
    const TQueue_Entry& Entry = Queue[static_cast<size_t>(P)];
    Write_Word(Writer, Entry.Area);
    Write_Byte(Writer, Entry.Priority);
    Write_Integer(Writer, Entry.Spent);
  }
  return true;
}

// Everything is read into locals and stored only at the end, so an exception midway leaves this
// object as it was. Fields missing from older files get defaults: points divided evenly and no
// unique areas.
bool TEmpire_Research::Read_From_Stream(TStream_Reader& Reader) {
  const bool Repeat = Read_Boolean(Reader);
  bool Divide = true;
  if (File_Version_At_Least("0.35")) Divide = Read_Boolean(Reader);

  TWordList Unique;
  if (File_Version_At_Least("0.36")) {
    const uint16_t Count = Read_Word(Reader);
    Reader.Check_Count(Count, 2);
    for (uint16_t I = 0; I < Count; ++I) Unique.Add(Read_Word(Reader));
  }

  int32_t Level_Count = Old_Level_Count;
  if (File_Version_At_Least("0.42")) Level_Count = Read_Word(Reader);
  // The 2 is the size of one level word, as for the unique areas above.
  Reader.Check_Count(Level_Count, 2);
  // Sized for the larger of file and loaded table. With 40 levels in the file and 50 areas loaded,
  // areas 41..50 start at 0; extra levels from the file are kept.
  std::vector<uint16_t> Read_Levels(static_cast<size_t>(std::max(Level_Count, Tech_Area_Count())) + 1, 0);
  for (int32_t Area = 1; Area <= Level_Count; ++Area) Read_Levels[static_cast<size_t>(Area)] = Read_Word(Reader);

  int32_t Queued = Old_Queue_Count;
  if (File_Version_At_Least("0.27")) Queued = Read_Word(Reader);
  // Has to come before the loop, which fills an array of fixed size.
  if (Queued > Queue_Size)
    throw EReadError("Research queue of " + std::to_string(Queued) + " projects holds more than " +
                     std::to_string(Queue_Size));
  // One entry takes 7 bytes: area 2, priority 1, spent 4.
  Reader.Check_Count(Queued, 7);
  // Free positions read from the file are closed up, so the queue stays
  // compact and writing it keeps every project.
  std::array<TQueue_Entry, Queue_Size + 1> Read_Queue{};
  int32_t Filled = 0;
  for (int32_t P = 1; P <= Queued; ++P) {
    TQueue_Entry Entry;
    Entry.Area = Read_Word(Reader);
    Entry.Priority = Read_Byte(Reader);
    Entry.Spent = Read_Integer(Reader);
    if (Entry.Area != 0) Read_Queue[static_cast<size_t>(++Filled)] = Entry;
  }

  Repeat_Projects = Repeat;
  Divide_Points_Evenly = Divide;
  Unique_Areas = std::move(Unique);
  // Stored directly rather than through Set_Tech_Level, so loading does not depend on the race
  // traits being read already and does not update the owner's surfaces.
  Levels = std::move(Read_Levels);
  Queue = Read_Queue;
  return true;
}
