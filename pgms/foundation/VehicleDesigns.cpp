/*
 * Keeps the numbered list of vehicle designs and works out what a design costs, how it performs
 * and whether it may be built. A design holds a size number and two parallel lists of component
 * and mount numbers. Tonnage, damage and abilities are summed from the rule tables on demand,
 * while cost and speed are stored and need Update_Cost_And_Speed after the parts change. A
 * design's number is its slot index plus one, so slots are freed in place and reused, not erased.
 * Streams have a short form for player orders and a full form for whole lists, with older layouts
 * chosen by file version.
 */
#include "foundation/VehicleDesigns.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "combat/CombatStrategies.h"
#include "empires/Empire.h"
#include "empires/EmpireResearch.h"
#include "foundation/CompEnhancements.h"
#include "foundation/DataFileLoader.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"
#include "foundation/Stratagems.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObjectList.h"

// The one global list. Get_Retrofit_Cost looks its target design up here, so a target number means
// a slot of this list.
TVehicle_Design_List Vehicle_Designs;

namespace {

// Ability types the design rules read.
constexpr uint16_t Ability_Space_Yard = 62;

// Weapon types are compared for equality below, not tested as bits. A Weapon_Type of 0 means the
// component is no weapon.
constexpr uint8_t Weapon_Type_Direct_Fire = 1;
constexpr uint8_t Weapon_Type_Seeking = 2;
constexpr uint8_t Weapon_Type_Warhead = 4;

// Restrictions 2..11 allow restriction - 1 components of a family.
constexpr uint8_t First_Limiting_Restriction = 2;
constexpr uint8_t Last_Limiting_Restriction = 11;

// Warhead damage types that hurt a ship directly, counted in the warhead
// damage sums.
bool Is_Ship_Warhead_Damage_Type(uint8_t Type) {
  // Get_Warhead_Damage and Get_Warhead_Damage_Against both filter through this list, so a change
  // here moves both sums together. Get_Warhead_Damage_Details does not use it.
  switch (Type) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 18:
    case 22:
    case 23:
    case 28:
    case 29:
      return true;
    default:
      return false;
  }
}

// Null for a number the component table does not hold. Most sums below skip such an entry, but
// Is_Buildable refuses the design for it.
const TShip_Component* Component_Of(uint16_t Number) { return Ship_Components.Find(Number); }

// Amount x Percent / 100 in floating point, rounded halves to even, kept as
// a 32-bit amount.
int32_t Scale_Amount(int32_t Amount, int32_t Percent) {
  // The product is formed in double, so a large amount times a percent above 100 does not overflow
  // before the division. 5 at 50 percent is 2.5 and gives 2, while 7 at 50 percent is 3.5 and
  // gives 4.
  return static_cast<int32_t>(Round_To_Int(static_cast<double>(Amount) * Percent / 100.0));
}

// One fitted part: a component together with its mount. Equality needs both to match, so the same
// component under another mount counts as a different part when grouping or retrofitting.
struct TPair {
  uint16_t Component;
  uint8_t Mount;
  bool operator==(const TPair&) const = default;
};

// Takes a copy of the parts in list order, so the caller may change the design or cross pairs off
// while working through them.
std::vector<TPair> Pairs_Of(const TVehicle_Design& Design) {
  std::vector<TPair> Pairs;
  Pairs.reserve(static_cast<size_t>(Design.Get_Component_Count()));
  for (int32_t I = 1; I <= Design.Get_Component_Count(); ++I)
    Pairs.push_back({Design.Get_Component(I), Design.Get_Mount(I)});
  return Pairs;
}

// Adds the pair's mounted cost x Percent / 100, each amount rounded.
void Add_Share(const TPair& Pair, int32_t Percent, TResource_Amounts& Sums) {
  // A component the table does not hold adds nothing to the sums.
  const TShip_Component* Component = Component_Of(Pair.Component);
  if (!Component) return;
  TResource_Amounts Cost{};
  Component->Get_Cost(Pair.Mount, Cost);
  for (size_t K = 0; K < 3; ++K) Add_To(Sums[K], Scale_Amount(Cost[K], Percent));
}

// Areas and Levels run in parallel: the level at a position belongs to the area at the same
// position. An area already listed keeps the higher level, so level 2 followed by level 5 in one
// area leaves a single entry with 5. Nothing is cleared here, which lets callers gather over many
// items.
void Merge_Requirements(const TTech_Requirements& Requirements, TWordList& Areas, TWordList& Levels) {
  for (int32_t I = 1; I <= Requirements.Get_Count(); ++I) {
    const uint16_t Area = Requirements.Get_Area(I);
    const uint16_t Level = Requirements.Get_Level(I);
    const int32_t At = Areas.Index_Of(Area);
    if (At < 0) {
      Areas.Add(Area);
      Levels.Add(Level);
    } else if (Level > Levels.Get(At)) {
      Levels.Put(At, Level);
    }
  }
}

// The integer the last four characters of a name form (the whole name when
// shorter), 0 when they form none.
int32_t Serial_Of(const std::string& Name) {
  // "Scout 0012" gives the tail "0012" and so 12. A tail with letters in it, such as "cout", does
  // not convert and ends in the handler below.
  const std::string Tail = Name.size() > 4 ? Name.substr(Name.size() - 4) : Name;
  try {
    return Text_To_Integer(Tail);
  } catch (const EConvert_Error&) {
    return 0;
  }
}

}  // namespace

// --- TDesign_Component_Abilities --------------------------------------------------

TDesign_Component_Abilities::TDesign_Component_Abilities(const TVehicle_Design* Design)
    : TAbilities_Base(const_cast<TVehicle_Design*>(Design)), Design(Design) {}

// Abilities are numbered straight through the components in list order, and Get_Ability walks the
// same order. Both skip unknown components, which keeps the count and the valid numbers in step.
int32_t TDesign_Component_Abilities::Get_Count() const {
  int32_t Count = 0;
  for (int32_t I = 1; I <= Design->Get_Component_Count(); ++I) {
    if (const TShip_Component* Component = Component_Of(Design->Get_Component(I)))
      Count += Component->Abilities.Get_Count();
  }
  return Count;
}

// Before holds how many abilities the components passed so far own. With components owning 2 and 3
// abilities, N = 4 passes the first, leaves Before at 2 and takes ability 2 of the second. An N
// below 1 stops the loop at once, and an N past the end runs out of components; both reach the
// throw.
void TDesign_Component_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  int32_t Before = 0;
  for (int32_t I = 1; I <= Design->Get_Component_Count() && N > Before; ++I) {
    const TShip_Component* Component = Component_Of(Design->Get_Component(I));
    if (!Component) continue;
    const int32_t Count = Component->Abilities.Get_Count();
    if (N <= Before + Count) {
      Record = Component->Abilities.Record(N - Before);
      // The mount can change a shield ability's value, so the figure is adjusted in the caller's
      // record after the copy from the component.
      Component->Replace_Shield_Value(Design->Get_Mount(I), Record.Ability_Type, Record.Value_1);
      return;
    }
    Before += Count;
  }
  throw EAbilities_Range_Error();
}

// Each component's abilities go in under its family as the group, so the group passed by the
// caller is left unnamed and unused.
void TDesign_Component_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t) const {
  for (int32_t I = 1; I <= Design->Get_Component_Count(); ++I) {
    const TShip_Component* Component = Component_Of(Design->Get_Component(I));
    if (!Component) continue;
    // Remembers where this component's entries begin. Only entries from First on belong to its
    // mount; starting at 1 would apply this mount to abilities added by earlier components.
    const int32_t First = List.Count + 1;
    Component->Abilities.Add_To_List(List, Copies, Component->Family);
    for (int32_t K = First; K <= List.Count; ++K) {
      const size_t At = static_cast<size_t>(K);
      Component->Replace_Shield_Value(Design->Get_Mount(I), List.Ability_Types[At], List.Values_1[At]);
    }
  }
}

// --- TDesign_Abilities ------------------------------------------------------------------

TDesign_Abilities::TDesign_Abilities(const TVehicle_Design* Design)
    : TAbilities_Base(const_cast<TVehicle_Design*>(Design)), Design(Design) {}

// Counts in the order size, inherent, components. Get_Ability subtracts the counts in that same
// order, so a new source has to be added to both and to Add_To_List.
int32_t TDesign_Abilities::Get_Count() const {
  int32_t Count = 0;
  if (const TVehicle_Size* Size = Design->Get_Vehicle_Size()) Count += Size->Abilities.Get_Count();
  Count += Design->Get_Inherent_Abilities().Get_Count();
  Count += TDesign_Component_Abilities(Design).Get_Count();
  return Count;
}

// N is reduced by the count of each source it passes. With 2 size abilities and 1 inherent one, N
// = 4 becomes 2, then 1, which is the first component ability. Without a size, the numbering
// starts at the inherent abilities.
void TDesign_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  if (const TVehicle_Size* Size = Design->Get_Vehicle_Size()) {
    const int32_t Count = Size->Abilities.Get_Count();
    if (N >= 1 && N <= Count) {
      Size->Abilities.Get_Ability(N, Record);
      return;
    }
    N -= Count;
  }
  const TAbilities_Inherent& Own = Design->Get_Inherent_Abilities();
  if (N >= 1 && N <= Own.Get_Count()) {
    Own.Get_Ability(N, Record);
    return;
  }
  N -= Own.Get_Count();
  // An N that was below 1 from the start is still below 1 here, since the subtractions can only
  // lower it.
  if (N < 1) throw EAbilities_Range_Error();
  TDesign_Component_Abilities(Design).Get_Ability(N, Record);
}

// Size and inherent abilities go in under group 0, while the component part replaces the group
// with each component's family.
void TDesign_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const {
  if (const TVehicle_Size* Size = Design->Get_Vehicle_Size()) Size->Abilities.Add_To_List(List, Copies, 0);
  Design->Get_Inherent_Abilities().Add_To_List(List, Copies, 0);
  TDesign_Component_Abilities(Design).Add_To_List(List, Copies, Group);
}

// --- TVehicle_Design_Statistics ---------------------------------------------------------

void TVehicle_Design_Statistics::Clear() { Built = Destroyed = Removed = Kills = 0; }

void TVehicle_Design_Statistics::Assign(const TVehicle_Design_Statistics& Source) {
  Built = Source.Built;
  Destroyed = Source.Destroyed;
  Removed = Source.Removed;
  Kills = Source.Kills;
}

// Counters are raised through Add_To, not a plain +=, so how a sum past 32 bits is handled is
// settled in one place.
void TVehicle_Design_Statistics::Add_Built(int32_t Amount) { Add_To(Built, Amount); }
void TVehicle_Design_Statistics::Add_Destroyed(int32_t Amount) { Add_To(Destroyed, Amount); }
void TVehicle_Design_Statistics::Add_Removed(int32_t Amount) { Add_To(Removed, Amount); }
void TVehicle_Design_Statistics::Add_Kills(int32_t Amount) { Add_To(Kills, Amount); }

// 10 built, 3 destroyed and 2 removed leave 5. The subtraction is unsigned because signed overflow
// is undefined in C++, while unsigned arithmetic wraps.
int32_t TVehicle_Design_Statistics::Get_In_Service() const {
  return static_cast<int32_t>(static_cast<uint32_t>(Built) - static_cast<uint32_t>(Destroyed) -
                              static_cast<uint32_t>(Removed));
}

// The order of these four values is the file layout and has to match Read_From_Stream.
void TVehicle_Design_Statistics::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Integer(Writer, Built);
  Write_Integer(Writer, Destroyed);
  Write_Integer(Writer, Removed);
  Write_Integer(Writer, Kills);
}

void TVehicle_Design_Statistics::Read_From_Stream(TStream_Reader& Reader) {
  Built = Read_Integer(Reader);
  Destroyed = Read_Integer(Reader);
  // Files before 1.14 hold no Removed value. Reading it anyway would take Kills in its place;
  // skipping it leaves the field as it was, which is 0 in a newly made design.
  if (File_Version_At_Least("1.14")) Removed = Read_Integer(Reader);
  Kills = Read_Integer(Reader);
}

// --- TVehicle_Design: life and fields -----------------------------------------------------

TVehicle_Design::TVehicle_Design() : Design_Abilities(this), Inherent_Abilities(this) {
  // Clear leaves Changed alone, so the constructor sets it separately. Both ability members are
  // given this design's address, which is why content moves between designs through Assign.
  Clear();
  Changed = false;
}

TVehicle_Design::~TVehicle_Design() = default;

// Drops the owner, size, AI type name and history. The name, the parts and the stored cost and
// speed are not touched.
void TVehicle_Design::Clear() {
  Owner = 0;
  Vehicle_Size_Number = 0;
  Known_Since.fill(0);
  Type_Id = 0;
  Obsolete = false;
  Used = false;
  Statistics.Clear();
  AI_Type_Name.clear();
}

// Resets the same history fields as Clear but keeps the owner, the size and the AI type name, so
// the design remains in use under its owner.
void TVehicle_Design::Clear_History() {
  Known_Since.fill(0);
  Type_Id = 0;
  Obsolete = false;
  Used = false;
  Statistics.Clear();
}

// A date of 0 stands for "not known", so a number that is no empire reads as not knowing the
// design. The check also keeps the array index in range.
int32_t TVehicle_Design::Get_Known_Since(int32_t Player) const {
  if (!Is_Empire_Number(Player)) return 0;
  return Known_Since[static_cast<size_t>(Player)];
}

void TVehicle_Design::Set_Known_Since(int32_t Player, int32_t Date) {
  if (!Is_Empire_Number(Player)) return;
  Known_Since[static_cast<size_t>(Player)] = Date;
}

// Cost and speed depend on the size and are refreshed here. When the number names no size the
// refresh returns early and the earlier cost and speed stay.
void TVehicle_Design::Set_Vehicle_Size(uint16_t Number) {
  Vehicle_Size_Number = Number;
  Update_Cost_And_Speed();
}

// Id is not copied, so a design keeps the number of the slot it sits in whatever is assigned to
// it. Mode 0 takes the whole design; any other mode leaves the target's known dates, inherent
// abilities and statistics, as the merge of player orders needs.
void TVehicle_Design::Assign(const TVehicle_Design& Source, int32_t Mode) {
  if (&Source == this) return;
  Owner = Source.Owner;
  Vehicle_Size_Number = Source.Vehicle_Size_Number;
  Type_Name = Source.Type_Name;
  AI_Type_Name = Source.AI_Type_Name;
  Name = Source.Name;
  Speed = Source.Speed;
  Obsolete = Source.Obsolete;
  Used = Source.Used;
  Date_Created = Source.Date_Created;
  // The source's flag comes along too, so a caller that wants the copy marked as changed has to
  // set the flag after Assign, as Add_Design does.
  Changed = Source.Changed;
  Cost.Assign(Source.Cost);
  Component_List.Assign(Source.Component_List);
  Mount_List.Assign(Source.Mount_List);
  Stratagem_Id = Source.Stratagem_Id;
  Type_Id = Source.Type_Id;
  if (Mode == 0) {
    Known_Since = Source.Known_Since;
    Inherent_Abilities.Assign(Source.Inherent_Abilities);
    Statistics.Assign(Source.Statistics);
  }
}

// --- TVehicle_Design: the vehicle size ---------------------------------------------------

TVehicle_Size* TVehicle_Design::Get_Vehicle_Size() const { return Vehicle_Sizes.Find(Vehicle_Size_Number); }

std::string TVehicle_Design::Get_Size_Name() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size ? Size->Name : std::string();
}

std::string TVehicle_Design::Get_Size_Short_Name() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size ? Size->Short_Name : std::string();
}

// A design without a valid size has type none, so Is_Ship_Or_Base compares against that value
// without a null test of its own.
uint8_t TVehicle_Design::Get_Vehicle_Type() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size ? Size->Vehicle_Type : uint8_t{Vehicle_Type_None};
}

uint16_t TVehicle_Design::Get_Size_Tonnage() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size ? Size->Tonnage : 0;
}

bool TVehicle_Design::Is_Ship_Or_Base() const {
  const uint8_t Type = Get_Vehicle_Type();
  return Type == Vehicle_Type_Ship || Type == Vehicle_Type_Base;
}

// Tests a range, so it relies on the unit types being numbered without a gap from fighter to
// weapon platform. A type numbered in between counts as a unit.
bool TVehicle_Design::Is_Unit() const {
  const uint8_t Type = Get_Vehicle_Type();
  return Type >= Vehicle_Type_Fighter && Type <= Vehicle_Type_Weapon_Platform;
}

// --- TVehicle_Design: components -----------------------------------------------------------

void TVehicle_Design::Add_Component(uint16_t Component_Number, uint8_t Mount) {
  const TShip_Component* Component = Component_Of(Component_Number);
  if (!Get_Vehicle_Size() || !Component) return;
  // Both lists grow or neither does.
  if (Component_List.Count() >= TWordList::Max_Capacity) Component_List.Error();
  Component_List.Add(Component_Number);
  // A mount this component cannot have is stored as 0, meaning no mount. The component itself is
  // still added.
  Mount_List.Add(Component->Can_Have_Enhancement(Mount) ? Mount : 0);
  Update_Cost_And_Speed();
}

void TVehicle_Design::Remove_Component(int32_t Position) {
  // Positions start at 1, and one outside the list is ignored. The same position goes from both
  // lists, since a single deletion would shift later components onto their neighbours' mounts.
  if (Position < 1 || Position > Component_List.Count()) return;
  Component_List.Delete(Position);
  Mount_List.Delete(static_cast<uint16_t>(Position));
  Update_Cost_And_Speed();
}

// Brings equal parts together while keeping the groups in order of first appearance: A, B, A
// becomes A, A, B. The pairs are copied out before the lists are cleared. The set of parts stays
// the same, so the cost is not worked out again.
void TVehicle_Design::Group_Components() {
  std::vector<TPair> Grouped;
  for (const TPair& Pair : Pairs_Of(*this)) {
    const auto Equal = std::find(Grouped.begin(), Grouped.end(), Pair);
    Grouped.insert(Equal, Pair);  // before the first equal pair, else at the end
  }
  Component_List.Clear();
  Mount_List.Clear();
  for (const TPair& Pair : Grouped) {
    Component_List.Add(Pair.Component);
    Mount_List.Add(Pair.Mount);
  }
}

// Rebuilds the stored cost from the size's cost plus the mounted cost of each known component,
// then the speed. It starts from the size's cost every time, so repeated calls do not add up.
void TVehicle_Design::Update_Cost_And_Speed() {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  if (!Size) return;
  Cost.Assign(Size->Cost);
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component) continue;
    TResource_Amounts Amounts{};
    Component->Get_Cost(Get_Mount(I), Amounts);
    Cost.Add_Amounts(Amounts);
  }
  const uint8_t Movement = static_cast<uint8_t>(Design_Abilities.Get_Standard_Movement());
  // Whole division: 7 movement with 2 engines per move gives speed 3. A size with 0 engines per
  // move gets speed 0, which also avoids dividing by zero.
  Speed = Size->Engines_Per_Move == 0 ? 0 : static_cast<uint8_t>(Movement / Size->Engines_Per_Move);
  // Added in 64 bits so that two large values cannot overflow. A total of 1 to 99 raises the
  // speed; any other total is ignored. Speed 3 with a movement bonus of 2 and extra movement of 1
  // becomes 6.
  const int64_t Bonus = int64_t{Design_Abilities.Get_Movement_Bonus()} + Design_Abilities.Get_Extra_Movement();
  if (Bonus > 0 && Bonus < 100) Speed = static_cast<uint8_t>(Speed + Bonus);
}

// Summed in 32 bits on purpose, because Check compares the result with the size's 16-bit tonnage.
int32_t TVehicle_Design::Get_Used_Tonnage() const {
  int32_t Tonnage = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    if (const TShip_Component* Component = Component_Of(Component_List.Get(I)))
      Tonnage += Component->Get_Tonnage(Get_Mount(I));
  }
  return Tonnage;
}

int32_t TVehicle_Design::Get_Total_Structure() const {
  int32_t Structure = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    if (const TShip_Component* Component = Component_Of(Component_List.Get(I))) {
      Structure += Component->Get_Structure(Get_Mount(I));
    }
  }
  return Structure;
}

// Both results are reset first, so a group with no components reports 0 and 0 and not the caller's
// old values.
void TVehicle_Design::Get_Custom_Group_Tonnage(int32_t Group, int32_t& Tonnage, int32_t& Count) const {
  Tonnage = 0;
  Count = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component || Component->Custom_Group != Group) continue;
    Tonnage += Component->Get_Tonnage(Get_Mount(I));
    ++Count;
  }
}

// Tonnage is that of the whole mounted component. A component counts once however many abilities
// of this type it has, which is what the space yard test in Check relies on.
void TVehicle_Design::Get_Ability_Component_Tonnage(uint16_t Ability_Type, int32_t& Tonnage, int32_t& Count) const {
  Tonnage = 0;
  Count = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component || !Component->Abilities.Has_Ability(Ability_Type)) continue;
    Tonnage += Component->Get_Tonnage(Get_Mount(I));
    ++Count;
  }
}

// --- TVehicle_Design: costs -----------------------------------------------------------------

void TVehicle_Design::Get_Maintenance_Cost(TResource_Amounts& Amounts) const {
  if (Is_Unit() || !Is_Empire_In_Play(Owner)) {
    // A free slot or a design of no empire costs nothing to keep.
    Amounts.fill(0);
    return;
  }
  const TEmpire* Empire = Empires()[Owner];
  // With no empire object behind the number, the empire's share falls back to 100 percent, leaving
  // the design's own percentage to apply.
  const int32_t Empire_Percent = Empire ? Empire->Get_Maintenance_Percent() : 100;
  const int32_t Design_Percent = Design_Abilities.Get_Maintenance_Percent();
  for (int32_t Kind = 1; Kind <= 3; ++Kind) {
    // Rounding happens after each of the two percentages, so the steps cannot be merged into one.
    // A cost of 13 at 50 percent is 6.5 and becomes 6, and 200 percent of that is 12, not 13.
    const int32_t C1 = Scale_Amount(Cost.Get_Amount(Kind), Empire_Percent);
    Amounts[static_cast<size_t>(Kind - 1)] = Scale_Amount(C1, Design_Percent);
  }
}

void TVehicle_Design::Get_Cost_Percent(int32_t Percent, TResource_Amounts& Amounts) const {
  for (int32_t Kind = 1; Kind <= 3; ++Kind) {
    Amounts[static_cast<size_t>(Kind - 1)] = Scale_Amount(Cost.Get_Amount(Kind), Percent);
  }
}

void TVehicle_Design::Get_Cost_Setting_Percent(TResource_Amounts& Amounts) const {
  Get_Cost_Percent(Current_Game_Settings().UnMothball_Ship_Percent_Cost, Amounts);
}

// Charges for the differences between this design and the target. Going from A, A, B to A, C keeps
// one A, charges C at the build percentage, and charges the other A and B at the removal
// percentage. The cost of the hull plays no part.
void TVehicle_Design::Get_Retrofit_Cost(uint16_t Target_Design, TResource_Amounts& Amounts) const {
  const int32_t Build_Percent = Current_Game_Settings().Retrofit_Cost_Percent_For_Comps;
  const int32_t Removal_Percent = Current_Game_Settings().Retrofit_Cost_Percent_For_Comp_Removal;
  Amounts.fill(0);
  std::vector<TPair> Work = Pairs_Of(*this);
  // With no design under the target number nothing is matched, and the whole parts list is charged
  // as removal.
  if (const TVehicle_Design* Target = Vehicle_Designs.Get_Design(Target_Design)) {
    for (const TPair& Pair : Pairs_Of(*Target)) {
      const auto Kept = std::find(Work.begin(), Work.end(), Pair);
      if (Kept != Work.end()) {
        // A matched part is crossed off, so one fitted part can cover just one part of the target.
        // A target with two equal parts pays for the second unless this design also has two.
        Work.erase(Kept);
      } else {
        Add_Share(Pair, Build_Percent, Amounts);
      }
    }
  }
  for (const TPair& Pair : Work) Add_Share(Pair, Removal_Percent, Amounts);
}

// --- TVehicle_Design: the owner -----------------------------------------------------------

TStratagem* TVehicle_Design::Get_Stratagem() const {
  // A Stratagem_Id of 0 means none is set. The list belongs to the owner, so the owner is tested
  // before the lookup.
  if (!Is_Empire_In_Play(Owner) || Stratagem_Id == 0) return nullptr;
  const TEmpire_Stratagem_List* List = Empire_Stratagems(Owner);
  return List ? List->Get(Stratagem_Id) : nullptr;
}

std::string TVehicle_Design::Get_Stratagem_Name() const {
  const TStratagem* Stratagem = Get_Stratagem();
  return Stratagem ? Stratagem->Get_Name() : std::string();
}

int32_t TVehicle_Design::Count_Vehicles() const { return Space_Object_List().Count_Objects_Of_Design(Id); }

// Object names "Scout 0007" and "Scout 0012" give 12. Names without a number count as 0, as does
// having no objects at all.
int32_t TVehicle_Design::Get_Last_Serial() const {
  std::vector<std::string> Names;
  Space_Object_List().Get_Object_Names_Of_Design(Id, Names);
  int32_t Last = 0;
  for (const std::string& Object_Name : Names) Last = std::max(Last, Serial_Of(Object_Name));
  return Last;
}

// The owner must have researched the size, each listed component and each mount. This looks at
// technology alone; space and count limits are tested in Check.
bool TVehicle_Design::Is_Buildable() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  if (!Is_Empire_In_Play(Owner) || !Size) return false;
  if (!Research_Meets_Requirements(Owner, Size->Requirements)) return false;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const uint16_t Number = Component_List.Get(I);
    if (Number == 0) continue;
    // A component or mount the tables do not hold cannot be built.
    const TShip_Component* Component = Component_Of(Number);
    if (!Component || !Research_Meets_Requirements(Owner, Component->Requirements)) return false;
  }
  for (int32_t I = 1; I <= Mount_List.Count(); ++I) {
    const uint8_t Mount_Number = Get_Mount(I);
    if (Mount_Number == 0) continue;
    const TComponent_Enhancement* Mount = Component_Enhancements.Find(Mount_Number);
    if (!Mount || !Research_Meets_Requirements(Owner, Mount->Requirements)) return false;
  }
  return true;
}

// Runs the complete check and counts its messages, so 0 means the design passes.
int32_t TVehicle_Design::Count_Problems(bool Tech_Test) const {
  std::vector<std::string> Messages;
  Check(Messages, Tech_Test);
  return static_cast<int32_t>(Messages.size());
}

// Messages is emptied first, so one list can serve several designs in a row, as the stream readers
// do. An empty list afterwards means the design is accepted. Without a size the check ends after
// one message, since the later tests read the size.
void TVehicle_Design::Check(std::vector<std::string>& Messages, bool Tech_Test) const {
  Messages.clear();
  const TVehicle_Size* Size = Get_Vehicle_Size();
  if (!Size) {
    Messages.push_back("There must be a size for this design");
    return;
  }
  // Turning Tech_Test off skips this test alone. The mounts are still tested against the owner's
  // technology further down, so Owner has to be set before Check is called.
  if (Tech_Test && !Is_Buildable()) {
    Messages.push_back("You have used technology that our empire does not understand.");
  }
  // Compared in 32 bits: a design whose components add up past 65535 is
  // over the limit, not wrapped below it.
  if (Get_Used_Tonnage() > int32_t{Size->Tonnage}) {
    Messages.push_back("The total space limit for this size has been exceeded.");
  }
  int32_t Yard_Tonnage = 0;
  int32_t Yards = 0;
  Get_Ability_Component_Tonnage(Ability_Space_Yard, Yard_Tonnage, Yards);
  if (Yards > 1) Messages.push_back("There can only be one space yard per vehicle.");

  // The mounts are gathered into two flags so that many bad mounts yield one message. A mount
  // refused by the vehicle's size is reported ahead of one that is unknown.
  bool Refused = false;
  bool Unknown = false;
  for (int32_t I = 1; I <= Mount_List.Count(); ++I) {
    const uint8_t Mount_Number = Get_Mount(I);
    if (Mount_Number == 0) continue;
    const TComponent_Enhancement* Mount = Component_Enhancements.Find(Mount_Number);
    if (!Mount) {
      Unknown = true;  // a mount the table does not hold is beyond anyone's technology
    } else if (!Mount->Allows_Vehicle_Tonnage(Size->Tonnage)) {
      Refused = true;
    } else if (!Mount->Is_Known_By(Owner)) {
      Unknown = true;
    }
  }
  if (Refused) {
    Messages.push_back("The weapon mounts used are not allowed on this vehicle size.");
  } else if (Unknown) {
    Messages.push_back("The weapon mounts used are beyond your empire's technology.");
  }

  const int32_t Count = Component_List.Count();
  for (int32_t I = 1; I <= Count; ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component) continue;
    const uint8_t Restriction = Component->Restriction;
    // A restriction outside 2 to 11 sets no limit on the number of components here.
    if (Restriction < First_Limiting_Restriction || Restriction > Last_Limiting_Restriction) continue;
    // Restriction 3 allows 2 of a family. With three fitted, each one sees 2 others, 2 >= 2 holds
    // and the design is refused; with two fitted, each sees 1 other and passes.
    const int32_t Allowed = Restriction - 1;
    int32_t Others = 0;
    for (int32_t J = 1; J <= Count; ++J) {
      if (J == I) continue;
      const TShip_Component* Other = Component_Of(Component_List.Get(J));
      // Components are matched by family, so different levels of the same kind count together
      // against the limit.
      if (Other && Other->Family == Component->Family) ++Others;
    }
    if (Others >= Allowed) {
      Messages.push_back("Only " + std::to_string(Allowed) + " component of type " + Component->Name +
                         " is allowed per vehicle.");
      // The other members of the family would fail in the same way, so the search ends at the
      // first message.
      break;
    }
  }
  Size->Check_Design(*this, Messages);
}

void TVehicle_Design::Upgrade_Components() {
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component) continue;
    // Searches from the end of the table, so the last known entry of the family wins. The choice
    // goes by table position, while Has_Upgradable_Components compares Roman_Level. If the owner
    // knows none of the family, the component stays. The mount list is left unchanged.
    for (int32_t K = Ship_Component_Count(); K >= 1; --K) {
      const TShip_Component& Candidate = Ship_Components[K];
      if (Candidate.Family == Component->Family && Research_Meets_Requirements(Owner, Candidate.Requirements)) {
        Component_List.Put(I, static_cast<uint16_t>(K));
        break;
      }
    }
  }
  // The new components have their own costs and abilities, so the stored figures are refreshed
  // once after the whole loop.
  Update_Cost_And_Speed();
}

bool TVehicle_Design::Has_Upgradable_Components() const {
  // Owner 0 is no empire and has no research to test against.
  if (Owner == 0) return false;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component) continue;
    for (int32_t K = 1; K <= Ship_Component_Count(); ++K) {
      const TShip_Component& Candidate = Ship_Components[K];
      // The two cheap comparisons come first, so research is looked up just for a higher level of
      // the same family.
      if (Candidate.Family == Component->Family && Candidate.Roman_Level > Component->Roman_Level &&
          Research_Meets_Requirements(Owner, Candidate.Requirements)) {
        return true;
      }
    }
  }
  return false;
}

// --- TVehicle_Design: weapons ------------------------------------------------------------------

int32_t TVehicle_Design::Count_Weapons() const {
  int32_t Count = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (Component && Component->Weapon_Type != 0) ++Count;
  }
  return Count;
}

// Counts two weapon types and leaves out warheads and the like, so the result can be lower than
// Count_Weapons.
int32_t TVehicle_Design::Count_Direct_And_Seeking_Weapons() const {
  int32_t Count = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (Component &&
        (Component->Weapon_Type == Weapon_Type_Direct_Fire || Component->Weapon_Type == Weapon_Type_Seeking)) {
      ++Count;
    }
  }
  return Count;
}

uint16_t TVehicle_Design::Get_Weapon_Component(int32_t N) const {
  int32_t Seen = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    // ++Seen stands last in the condition, so it runs for weapons alone and N counts weapons, not
    // list positions. With an engine, a weapon and a weapon, N = 2 gives the component at position
    // 3. An N below 1 or above the weapon count gives 0.
    if (Component && Component->Weapon_Type != 0 && ++Seen == N) return Component_List.Get(I);
  }
  return 0;
}

// Counts with the same test as Get_Weapon_Component, so the same N gives the mount of that very
// weapon. A change to one test has to be made in both. The result 0 can mean an unmounted weapon
// or no such weapon.
uint8_t TVehicle_Design::Get_Weapon_Enhancement(int32_t N) const {
  int32_t Seen = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (Component && Component->Weapon_Type != 0 && ++Seen == N) return Get_Mount(I);
  }
  return 0;
}

// Summed in 64 bits so that the two getters below share one exact total, one clamping it to 32
// bits and the other returning it as a double.
int64_t TVehicle_Design::Sum_Weapon_Damage() const {
  int64_t Total = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (Component && Component->Weapon_Type != 0) Total += Component->Get_Max_Damage(Get_Mount(I));
  }
  return Total;
}

int32_t TVehicle_Design::Get_Weapon_Damage_Total() const { return Clamp_To_Int32(Sum_Weapon_Damage()); }

double TVehicle_Design::Get_Weapon_Damage_Total_Real() const { return static_cast<double>(Sum_Weapon_Damage()); }

int32_t TVehicle_Design::Get_Engine_Supply_Usage() const {
  int32_t Total = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component) continue;
    const TAbilities_Inherent& Own = Component->Abilities;
    // An engine is recognised by its abilities: one movement ability above 0 is enough, and a
    // component with several is still counted once.
    if (Own.Get_Standard_Movement() > 0 || Own.Get_Movement_Bonus() > 0 || Own.Get_Extra_Movement() > 0) {
      Add_To(Total, Component->Get_Supply_Usage(Get_Mount(I)));
    }
  }
  return Total;
}

// Either list may be null when the caller does not want it. The lists receive each warhead, but
// the returned sum takes in just the damage types that hurt ships, so the sum can be lower than
// the listed damages together.
int32_t TVehicle_Design::Get_Warhead_Damage(TbyteList* Damage_Types, TWordList* Damages) const {
  if (Damage_Types) Damage_Types->Clear();
  if (Damages) Damages->Clear();
  int32_t Total = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    // The Weapon pointer is tested along with the type, because the lines below read through it.
    if (!Component || Component->Weapon_Type != Weapon_Type_Warhead || !Component->Weapon) continue;
    const uint8_t Type = Component->Weapon->Damage_Type;
    const uint16_t Damage = Component->Get_Max_Damage(Get_Mount(I));
    if (Damage_Types) Damage_Types->Add(Type);
    if (Damages) Damages->Add(Damage);
    if (Is_Ship_Warhead_Damage_Type(Type)) Total += Damage;
  }
  return Total;
}

// A warhead counts when its damage type hurts ships and its target mask also allows this kind of
// target.
int32_t TVehicle_Design::Get_Warhead_Damage_Against(uint8_t Target_Kind) const {
  int32_t Total = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component || Component->Weapon_Type != Weapon_Type_Warhead || !Component->Weapon) continue;
    if (!Is_Ship_Warhead_Damage_Type(Component->Weapon->Damage_Type)) continue;
    if (!Target_Mask_Allows_Kind(Component->Weapon->Get_Target_Mask(), Target_Kind)) continue;
    Total += Component->Get_Max_Damage(Get_Mount(I));
  }
  return Total;
}

int32_t TVehicle_Design::Get_Warhead_Damage_Details(TbyteList* Damage_Types, TWordList* Damages,
                                                    TbyteList* Target_Masks) const {
  if (Damage_Types) Damage_Types->Clear();
  if (Damages) Damages->Clear();
  if (Target_Masks) Target_Masks->Clear();
  int32_t Total = 0;
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    const TShip_Component* Component = Component_Of(Component_List.Get(I));
    if (!Component || Component->Weapon_Type != Weapon_Type_Warhead || !Component->Weapon) continue;
    const uint16_t Damage = Component->Get_Max_Damage(Get_Mount(I));
    if (Damage_Types) Damage_Types->Add(Component->Weapon->Damage_Type);
    if (Damages) Damages->Add(Damage);
    if (Target_Masks) Target_Masks->Add(Component->Weapon->Get_Target_Mask());
    Total += Damage;
  }
  return Total;
}

// Adds to the lists without clearing them, so that Get_Known_Design_Techs can gather over many
// designs. A caller wanting one design's needs has to pass empty lists. Mount requirements are not
// included.
void TVehicle_Design::Get_Tech_Requirements(TWordList& Areas, TWordList& Levels) const {
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    if (const TShip_Component* Component = Component_Of(Component_List.Get(I))) {
      Merge_Requirements(Component->Requirements, Areas, Levels);
    }
  }
  if (const TVehicle_Size* Size = Get_Vehicle_Size()) Merge_Requirements(Size->Requirements, Areas, Levels);
}

// --- TVehicle_Design: pictures -------------------------------------------------------------------

void TVehicle_Design::Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Animation, bool Transparent) const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  // The hull pictures of an empire are kept by (vehicle size, player).
  if (Size && Is_Empire_In_Play(Owner)) Size->Draw_Picture(Canvas, X, Y, Animation, Transparent, Owner);
}

std::string TVehicle_Design::Get_Portrait_File_Name() const {
  const TVehicle_Size* Size = Get_Vehicle_Size();
  return Size ? Size->Get_Portrait_File_Name(Owner) : std::string();
}

// --- TVehicle_Design: stream -------------------------------------------------------------------

bool TVehicle_Design::Write_To_Stream(TStream_Writer& Writer, bool Short_Form) const {
  // The order of these writes is the file layout, and Read_From_Stream has to follow it. A new
  // field needs a version test on the reading side so that older files still load.
  Write_Word(Writer, Id);
  Write_Byte(Writer, Owner);
  Write_Word(Writer, Vehicle_Size_Number);
  Write_String(Writer, Type_Name);
  Write_String(Writer, AI_Type_Name);
  Write_String(Writer, Name);
  Write_Integer(Writer, Date_Created);
  Write_Boolean(Writer, Obsolete);
  Write_Boolean(Writer, Used);
  Write_Byte(Writer, Speed);
  Cost.Write_To_Stream(Writer);
  // Component and mount are written alternately after one shared count, so a pair takes 3 bytes: a
  // word and a byte.
  Write_Word(Writer, static_cast<uint16_t>(Component_List.Count()));
  for (int32_t I = 1; I <= Component_List.Count(); ++I) {
    Write_Word(Writer, Component_List.Get(I));
    Write_Byte(Writer, Get_Mount(I));
  }
  Write_Word(Writer, Stratagem_Id);
  Write_Word(Writer, Type_Id);
  // The short form ends here. Known dates, inherent abilities, statistics and the changed flag are
  // left out of what a player sends.
  if (Short_Form) return true;
  for (int32_t Player = 1; Player <= Max_Empires; ++Player) Write_Integer(Writer, Get_Known_Since(Player));
  Inherent_Abilities.Write_To_Stream(Writer);
  Statistics.Write_To_Stream(Writer);
  Write_Boolean(Writer, Changed);
  return true;
}

bool TVehicle_Design::Read_From_Stream(TStream_Reader& Reader, bool Short_Form) {
  Id = Read_Word(Reader);
  Owner = Read_Byte(Reader);
  Vehicle_Size_Number = Read_Word(Reader);
  Type_Name = Read_String(Reader);
  // A field missing from an older file keeps the value the object already had, which is why the
  // list reads into newly made designs.
  if (File_Version_At_Least("1.62")) AI_Type_Name = Read_String(Reader);
  Name = Read_String(Reader);
  Date_Created = Read_Integer(Reader);
  Obsolete = Read_Boolean(Reader);
  Used = Read_Boolean(Reader);
  Speed = Read_Byte(Reader);
  Cost.Read_From_Stream(Reader);

  const bool Has_Mounts = File_Version_At_Least("0.26");
  const uint16_t Count = Read_Word(Reader);
  // The count is checked against the bytes each entry takes, 3 with a mount and 2 without, before
  // space is set aside for it.
  Reader.Check_Count(Count, Has_Mounts ? 3 : 2);
  TWordList Components;
  TbyteList Mounts;
  Components.Set_Capacity(Count);
  Mounts.Set_Capacity(Count);
  for (uint16_t I = 0; I < Count; ++I) {
    Components.Add(Read_Word(Reader));
    // Files before 0.26 have no mounts. A 0 is added all the same so that both lists end up
    // equally long.
    Mounts.Add(Has_Mounts ? Read_Byte(Reader) : 0);
  }
  // Both lists are replaced together after the last pair has been read, so a failure inside the
  // loop leaves the old pair of lists matching.
  Component_List = std::move(Components);
  Mount_List = std::move(Mounts);

  Stratagem_Id = Read_Word(Reader);
  // Before 0.33 Type_Id came after the known dates, in the full part. It is read at one of the two
  // places, and in such an old file the short form leaves it unchanged.
  const bool Type_Id_In_Short_Part = File_Version_At_Least("0.33");
  if (Type_Id_In_Short_Part) Type_Id = Read_Word(Reader);
  if (Short_Form) return true;

  // Files before 0.39 hold 10 dates. Reading any other number would shift everything that follows;
  // the players beyond 10 keep the value they had.
  const int32_t Dates = File_Version_At_Least("0.39") ? Max_Empires : 10;
  for (int32_t Player = 1; Player <= Dates; ++Player) Set_Known_Since(Player, Read_Integer(Reader));
  if (!Type_Id_In_Short_Part) Type_Id = Read_Word(Reader);
  Inherent_Abilities.Read_From_Stream(Reader);
  Statistics.Read_From_Stream(Reader);
  if (File_Version_At_Least("1.03")) Changed = Read_Boolean(Reader);
  return true;
}

// --- TVehicle_Design_List ---------------------------------------------------------------------------

TVehicle_Design_List::~TVehicle_Design_List() = default;

// Destroys the designs, so pointers obtained from Get_Design are no longer valid afterwards.
void TVehicle_Design_List::Reset() { Design_Slots.clear(); }

void TVehicle_Design_List::Clear() { Design_Slots.clear(); }

// Design numbers start at 1 and the vector at 0. A number outside the list, 0 included, gives
// null, but a freed slot is still returned, so callers who care test Is_Free.
TVehicle_Design* TVehicle_Design_List::Get_Design(int32_t N) const {
  if (N < 1 || N > Get_Count()) return nullptr;
  return Design_Slots[static_cast<size_t>(N - 1)].get();
}

// The first free slot is reused before the list grows, and it keeps its own number because Assign
// does not copy Id. Changed is set after Assign, which would overwrite it with the source's flag.
// With no free slot and a full list, Append_Design throws.
uint16_t TVehicle_Design_List::Add_Design(const TVehicle_Design& Design) {
  for (const auto& Slot : Design_Slots) {
    if (!Slot->Is_Free()) continue;
    Slot->Assign(Design, 0);
    Slot->Changed = true;
    return Slot->Id;
  }
  TVehicle_Design& Added = Append_Design(Design);
  Added.Changed = true;
  return Added.Id;
}

TVehicle_Design& TVehicle_Design_List::Append_Design(const TVehicle_Design& Design) {
  if (Get_Count() >= Max_Design_Count) throw Exception("The design list is full");
  auto Copy = std::make_unique<TVehicle_Design>();
  Copy->Assign(Design, 0);
  // The number is taken before the push, so with 4 designs present the new one gets 5 and lands at
  // index 4. This keeps Id equal to index plus one, which Get_Design depends on.
  Copy->Id = static_cast<uint16_t>(Get_Count() + 1);
  Design_Slots.push_back(std::move(Copy));
  // The reference stays valid when the list grows later, since the vector moves pointers and not
  // the designs themselves.
  return *Design_Slots.back();
}

// True exactly when Add_Design can succeed: either the list may still grow or a freed slot is
// waiting.
bool TVehicle_Design_List::Has_Room() const {
  if (Get_Count() < Max_Design_Count) return true;
  return std::any_of(Design_Slots.begin(), Design_Slots.end(), [](const auto& Slot) { return Slot->Is_Free(); });
}

// The slot stays in the list, because erasing it would change the numbers of the designs after it.
// Size and parts remain until the slot is used again.
void TVehicle_Design_List::Free_Design(int32_t N) {
  TVehicle_Design* Design = Get_Design(N);
  if (!Design) return;
  Design->Owner = 0;
  Design->Name.clear();
  Design->Known_Since.fill(0);
  Design->Type_Id = 0;
}

int32_t TVehicle_Design_List::Count_Owned_By(uint8_t Player) const {
  int32_t Count = 0;
  for (const auto& Design : Design_Slots) {
    if (Design->Owner == Player) ++Count;
  }
  return Count;
}

// The search runs to the end, so among equal names the last design wins. Names are compared
// exactly, and 0 means none was found.
uint16_t TVehicle_Design_List::Find_By_Name(const std::string& Name) const {
  uint16_t Found = 0;
  for (const auto& Design : Design_Slots) {
    if (Design->Name == Name) Found = Design->Id;
  }
  return Found;
}

void TVehicle_Design_List::Change_Owner(uint8_t From, uint8_t To) {
  for (const auto& Design : Design_Slots) {
    if (Design->Owner == From) Design->Owner = To;
  }
}

uint16_t TVehicle_Design_List::Find_Newest_Of_Type(uint8_t Player, uint16_t Type_Id) const {
  uint16_t Found = 0;
  int32_t Newest = 0;
  for (const auto& Design : Design_Slots) {
    if (Design->Owner != Player || Design->Type_Id != Type_Id) continue;
    // Newest starts at 0, so a design dated 0 or earlier is not chosen, and of two equal dates the
    // first in the list stays. Dates 5, 9, 9 give the second design if it can be built. The date
    // is compared first because Is_Buildable walks the whole parts list.
    if (Design->Date_Created > Newest && Design->Is_Buildable()) {
      Newest = Design->Date_Created;
      Found = Design->Id;
    }
  }
  return Found;
}

uint16_t TVehicle_Design_List::Find_Newest_Of_AI_Type(uint8_t Player, const std::string& AI_Type_Name) const {
  uint16_t Found = 0;
  int32_t Newest = 0;
  for (const auto& Design : Design_Slots) {
    // Follows the same date rules as Find_Newest_Of_Type, but matches the AI type name through
    // Same_Text.
    if (Design->Owner != Player || !Same_Text(Design->AI_Type_Name, AI_Type_Name)) continue;
    if (Design->Date_Created > Newest && Design->Is_Buildable()) {
      Newest = Design->Date_Created;
      Found = Design->Id;
    }
  }
  return Found;
}

void TVehicle_Design_List::Free_Empire_Designs(uint8_t Player) {
  for (const auto& Design : Design_Slots) {
    // Free_Design finds the slot by number, which works because Id matches the position. It erases
    // nothing, so the loop over the slots stays valid.
    if (Design->Owner == Player) Free_Design(Design->Id);
  }
}

void TVehicle_Design_List::Forget_Old_Designs(uint8_t Player) {
  if (!Is_Empire_Number(Player)) return;
  for (const auto& Design : Design_Slots) {
    if (Design->Owner == Player) continue;
    const int32_t Since = Design->Get_Known_Since(Player);
    // A design known since turn 100 is kept up to and including turn 100 + Design_Forget_Turns and
    // forgotten one turn later. The sum is formed in 64 bits so that a late date cannot overflow.
    // The player's own designs are passed over above.
    if (Since > 0 && int64_t{Since} + Design_Forget_Turns < int64_t{Game_Date}) Design->Set_Known_Since(Player, 0);
  }
}

void TVehicle_Design_List::Purge_Designs() {
  for (const auto& Design : Design_Slots) {
    // A design whose owner is not in play is kept, since there is no empire to ask.
    const TEmpire* Owner = Is_Empire_In_Play(Design->Owner) ? Empires()[Design->Owner] : nullptr;
    if (Owner && Owner->Can_Purge_Design(Design->Id)) {
      Free_Design(Design->Id);
    }
  }
}

// The lists are cleared once here and then collect the highest level per area over all matching
// designs. An empire viewing its own designs sees them all; another viewer sees those with a known
// date above 0.
void TVehicle_Design_List::Get_Known_Design_Techs(uint8_t Owner, uint8_t Viewer, TWordList& Areas,
                                                  TWordList& Levels) const {
  Areas.Clear();
  Levels.Clear();
  for (const auto& Design : Design_Slots) {
    if (Design->Owner != Owner) continue;
    if (Viewer == Owner || Design->Get_Known_Since(Viewer) > 0) Design->Get_Tech_Requirements(Areas, Levels);
  }
}

// Player_Mode output writes changed designs only, so clearing the flags decides what the next such
// file contains.
void TVehicle_Design_List::Clear_Changed_Flags() {
  for (const auto& Design : Design_Slots) Design->Changed = false;
}

// --- TVehicle_Design_List: streams -------------------------------------------------------------

void TVehicle_Design_List::Write_To_Stream(TStream_Writer& Writer, bool Player_Mode) const {
  // The whole list goes out in slot order, freed slots included, because the reader takes the
  // numbers from the positions.
  if (!Player_Mode) {
    Write_Word(Writer, static_cast<uint16_t>(Get_Count()));
    for (const auto& Design : Design_Slots) Design->Write_To_Stream(Writer, false);
    return;
  }
  const uint8_t Player = Current_Player;
  uint16_t Own = 0;
  uint16_t Foreign = 0;
  // Each count stands in the stream ahead of its entries, so the designs are counted first. The
  // tests here and in the two writing loops have to agree, or the reader would lose its place.
  for (const auto& Design : Design_Slots) {
    if (!Design->Changed) continue;
    if (Design->Owner == Player) {
      ++Own;
    } else {
      ++Foreign;
    }
  }
  Write_Word(Writer, Own);
  for (const auto& Design : Design_Slots) {
    if (!Design->Changed || Design->Owner != Player) continue;
    Write_Word(Writer, Design->Id);
    Design->Write_To_Stream(Writer, true);
  }
  // For designs of others just the player's knowledge is sent: number, date and player, 2 + 4 + 2
  // = 8 bytes, the size the merge checks for.
  Write_Word(Writer, Foreign);
  for (const auto& Design : Design_Slots) {
    if (!Design->Changed || Design->Owner == Player) continue;
    Write_Word(Writer, Design->Id);
    Write_Integer(Writer, Design->Get_Known_Since(Player));
    Write_Word(Writer, Player);
  }
}

namespace {

// A word count, then that many designs in their full form, into fresh
// objects.
std::vector<std::unique_ptr<TVehicle_Design>> Read_Full_Designs(TStream_Reader& Reader) {
  // Designs differ in length, so the count is checked against a bare minimum of 1 byte each. If a
  // read throws, the designs made so far are destroyed with the vector.
  const uint16_t Count = Read_Word(Reader);
  Reader.Check_Count(Count, 1);
  std::vector<std::unique_ptr<TVehicle_Design>> Read;
  Read.reserve(Count);
  for (uint16_t I = 0; I < Count; ++I) {
    auto Design = std::make_unique<TVehicle_Design>();
    Design->Read_From_Stream(Reader, false);
    Read.push_back(std::move(Design));
  }
  return Read;
}

}  // namespace

void TVehicle_Design_List::Read_From_Stream(TStream_Reader& Reader, bool Merge_Mode, TWordList* File_Numbers,
                                            TWordList* New_Numbers) {
  // Everything is read into fresh designs first: a bad stream leaves the
  // list as it was.
  if (!Merge_Mode) {
    std::vector<std::unique_ptr<TVehicle_Design>> Read = Read_Full_Designs(Reader);
    // Numbers are the positions in the file.
    for (size_t I = 0; I < Read.size(); ++I) Read[I]->Id = static_cast<uint16_t>(I + 1);
    Design_Slots = std::move(Read);
    return;
  }

  // Merge: the designs of Current_Player's orders file.
  const int32_t Count_Before = Get_Count();
  const uint8_t Player = Current_Player;
  // The number mapping is recorded when both lists are supplied; one alone would be of no use.
  const bool Map_Numbers = File_Numbers && New_Numbers;

  // An order file entry: the number the player's side used for the design, then the design in
  // short form.
  struct TIncoming {
    uint16_t File_Number;
    std::unique_ptr<TVehicle_Design> Design;
  };
  const uint16_t Design_Count = Read_Word(Reader);
  // A word count always fits the number lists (they hold 65536 entries).
  Reader.Check_Count(Design_Count, 2);
  std::vector<TIncoming> Incoming;
  Incoming.reserve(Design_Count);
  for (uint16_t I = 0; I < Design_Count; ++I) {
    TIncoming Entry{Read_Word(Reader), std::make_unique<TVehicle_Design>()};
    Entry.Design->Read_From_Stream(Reader, true);
    Incoming.push_back(std::move(Entry));
  }

  struct TKnown {
    uint16_t Design_Number;
    int32_t Date;
    uint16_t Player;
  };
  std::vector<TKnown> Known;
  // Files before 1.87 have no section of known dates, so nothing is read and the loop at the end
  // finds an empty list.
  if (File_Version_At_Least("1.87")) {
    const uint16_t Known_Count = Read_Word(Reader);
    Reader.Check_Count(Known_Count, 8);
    Known.reserve(Known_Count);
    for (uint16_t I = 0; I < Known_Count; ++I) {
      TKnown Entry{};
      Entry.Design_Number = Read_Word(Reader);
      Entry.Date = Read_Integer(Reader);
      Entry.Player = Read_Word(Reader);
      Known.push_back(Entry);
    }
  }

  std::vector<std::string> Problems;
  for (TIncoming& Entry : Incoming) {
    TVehicle_Design& Design = *Entry.Design;
    const uint16_t F = Entry.File_Number;
    // A player sends only designs of his own, priced by the host's tables.
    bool Accepted = Design.Owner == Player && Is_Empire_In_Play(Player);
    if (Accepted) {
      // Replaces the cost and speed that came with the file by figures from the local tables. This
      // precedes Check and both ways of storing the design, so the sent figures are not kept.
      Design.Update_Cost_And_Speed();
      Design.Check(Problems, true);
      Accepted = Problems.empty();
    }
    TVehicle_Design* Slot = Get_Design(F);
    // An existing design is overwritten when its number was there before the merge and the owner
    // matches. Count_Before keeps out slots appended during this loop: with 10 designs before,
    // file number 11 is a new design even if slot 11 has just been filled.
    if (Accepted && Slot && F <= Count_Before && !Slot->Is_Free() && Slot->Owner == Design.Owner) {
      // Mode 1 keeps the known dates, inherent abilities and statistics held here, which the short
      // form does not carry. The number stays the same, so no mapping entry is needed.
      Slot->Assign(Design, 1);
      continue;
    }
    uint16_t New_Number = 0;
    // New designs go at the end and do not reuse freed slots. New_Number stays 0 when the design
    // was refused or the list is full.
    if (Accepted && Get_Count() < Max_Design_Count) New_Number = Append_Design(Design).Id;
    if (Map_Numbers) {
      // The lists run in parallel, file number against new number. Refused designs are entered
      // too, with 0, so other orders naming them can be recognised.
      File_Numbers->Add(F);
      New_Numbers->Add(New_Number);
    }
  }

  for (const TKnown& Entry : Known) {
    // Only what the player knows himself.
    if (Entry.Player != Player || !Is_Empire_In_Play(Entry.Player)) continue;
    // A number outside the list is ignored. This runs after the designs are merged, so dates can
    // also reach slots added above.
    if (TVehicle_Design* Design = Get_Design(Entry.Design_Number)) Design->Set_Known_Since(Entry.Player, Entry.Date);
  }
}

void TVehicle_Design_List::Write_Empire_Designs(TStream_Writer& Writer, uint8_t Player) const {
  // The count uses the same owner test as the loop below, so it matches the number of designs
  // written.
  Write_Word(Writer, static_cast<uint16_t>(Count_Owned_By(Player)));
  for (const auto& Design : Design_Slots) {
    if (Design->Owner != Player) continue;
    // Works on a copy so that the flags and known dates of the listed design stay as they are. The
    // statistics and inherent abilities go out with the copy.
    TVehicle_Design Copy;
    Copy.Assign(*Design, 0);
    Copy.Used = false;
    Copy.Obsolete = false;
    Copy.Known_Since.fill(0);
    Copy.Changed = false;
    Copy.Write_To_Stream(Writer, false);
  }
}

void TVehicle_Design_List::Read_Empire_Designs(TStream_Reader& Reader, uint8_t Player) {
  // Older files hold no such section, so nothing is read and the player's present designs stay.
  if (!File_Version_At_Least("0.61")) return;
  // All designs are read before the old ones are freed, so a read that throws leaves the player's
  // designs in place.
  const std::vector<std::unique_ptr<TVehicle_Design>> Read = Read_Full_Designs(Reader);
  Free_Empire_Designs(Player);
  std::vector<std::string> Problems;
  for (const auto& Design : Read) {
    // The owner is set before the check, because the mount test in Check asks what that owner
    // knows.
    Design->Owner = Player;
    Design->Update_Cost_And_Speed();
    // The research test is off here, so a design may call for components the player has yet to
    // research.
    Design->Check(Problems, false);
    // Designs with problems are dropped. Testing Has_Room first means a full list skips the
    // design, where Add_Design alone would throw and end the loop.
    if (Problems.empty() && Has_Room()) Add_Design(*Design);
  }
}
