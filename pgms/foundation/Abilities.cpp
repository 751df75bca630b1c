/*
 * Answers questions about what an owner's abilities add up to, and holds, loads and saves the
 * ability records themselves. A query on TAbilities_Base has the owner's Add_To_List fill a flat
 * list, then counts, totals or picks the largest or smallest value of one ability type; the named
 * queries are mostly one such call with a fixed type number. TAbilities_Inherent has records of
 * its own and copies them into that list. Lists come from a per-thread pool used as a stack, so
 * nested queries do not disturb one another. Results are not cached.
 */
#include "foundation/Abilities.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"

namespace {

// Sums are kept in 64 bits so the cap, not a 32-bit wrap, decides what a
// large total becomes; the low end cannot be capped, only held in range.
int64_t Capped(int64_t Total) { return Total > Ability_Total_Cap ? Ability_Total_Cap : Total; }

// The type at the kind's position in the list (kind 1 the first), 0 for
// any other kind. No query type is 0, so 0 matches nothing.
int32_t Type_Of_Kind(int32_t Kind, std::initializer_list<int32_t> Types) {
  // With types 97, 98 and 99, kind 2 gives 98, while kinds 0 and 4 give 0, which callers treat as
  // having no such ability.
  if (Kind < 1 || Kind > static_cast<int32_t>(Types.size())) return 0;
  return Types.begin()[Kind - 1];
}

bool Is_Type(const TAbilities_List_Rec& List, int32_t I, int32_t Ability_Type) {
  return List.Ability_Types[I] == Ability_Type;
}

bool Has_Type(const TAbilities_List_Rec& List, int32_t Ability_Type) {
  // Lists are counted from 1; entry 0 is an unused placeholder, so loops run from 1 through Count.
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (Is_Type(List, I, Ability_Type)) return true;
  }
  return false;
}

int32_t Max_Of_Type(const TAbilities_List_Rec& List, int32_t Ability_Type, int32_t Selector) {
  // Starting at 0 keeps the answer from being negative: values of -5 and -2 give 0, just as an
  // owner without the type does.
  int32_t Result = 0;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (Is_Type(List, I, Ability_Type)) Result = std::max(Result, List.Value(I, Selector));
  }
  return Result;
}

int32_t Min_Of_Type(const TAbilities_List_Rec& List, int32_t Ability_Type, int32_t Selector) {
  constexpr int32_t Start = 99999;
  // The start value doubles as the mark for nothing found, which becomes 0 at the end. Unlike the
  // maximum, this can return a negative value.
  int32_t Result = Start;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (Is_Type(List, I, Ability_Type)) Result = std::min(Result, List.Value(I, Selector));
  }
  return Result == Start ? 0 : Result;
}

// A smallest value of 20 leaves 80 percent; 0, the answer when the ability is missing, leaves the
// full 100. The subtraction is widened because a very negative minimum would overflow 32 bits.
int32_t Maintenance_Percent_Of(int32_t Minimum) { return Clamp_To_Int32(100 - static_cast<int64_t>(Minimum)); }

const std::string Shield_Points_Token = "[%ShieldPointsGenerated]";

// A value text that is not a number gives no value and no error line.
bool Try_Text_To_Integer(const std::string& Text, int32_t& Value) {
  try {
    Value = Text_To_Integer(Text);
    return true;
  } catch (const EConvert_Error&) {
    return false;
  }
}

// Turns the two value texts of a data file record into numbers. Types 44 and 45 name a sensor kind
// in the first text, which becomes its position 1 to 5, or 0 when no name matches; the second text
// is converted either way. For other types both texts are numbers, and an empty one counts as 0.
void Convert_Value_Texts(uint16_t Ability_Type, const std::string& Text_1, const std::string& Text_2,
                         TAbility_Record& Record) {
  Record.Value_1 = 0;
  Record.Value_2 = 0;
  if (Ability_Type == 44 || Ability_Type == 45) {
    for (int32_t Kind = 1; Kind <= 5; ++Kind) {
      if (Text_1 == Sensor_Type_Name(Kind)) {
        Record.Value_1 = Kind;
        break;
      }
    }
  } else if (!Text_1.empty()) {
    int32_t Value = 0;
    if (!Try_Text_To_Integer(Text_1, Value)) return;  // stops: value 2 stays 0 too
    Record.Value_1 = Value;
  }
  if (!Text_2.empty()) {
    int32_t Value = 0;
    if (Try_Text_To_Integer(Text_2, Value)) Record.Value_2 = Value;
  }
}

// The flattened list of one query, built from the owner as it is now. Queries run by the thousand in a turn and
// nest (an aggregator asks other owners while it adds), so each nesting
// depth keeps its list's storage for the next query at that depth.
class TBuilt_List {
public:
  // Borrows the list for the current depth and has the owner fill it as one copy in stacking group
  // 0. Clear must come first, since the borrowed list still holds the entries of the last query at
  // this depth.
  explicit TBuilt_List(const TAbilities_Base& Owner) : List(Take()) {
    try {
      List.Clear();
      Owner.Add_To_List(List, 1, 0);
    } catch (...) {
      // A constructor that throws gets no destructor call, so the depth taken by Take has to be
      // given back here; otherwise later queries would keep running one level too deep.
      --Depth;
      throw;
    }
  }
  // Frees the level but not the list, whose storage waits in the pool. Levels must be released in
  // the reverse order of taking, as local variables do.
  ~TBuilt_List() { --Depth; }
  TBuilt_List(const TBuilt_List&) = delete;
  TBuilt_List& operator=(const TBuilt_List&) = delete;

  TAbilities_List_Rec& List;

private:
  static TAbilities_List_Rec& Take() {
    // The pool holds pointers, so growing it for a nested query moves no list that an outer query
    // still refers to.
    if (Depth == Pool.size()) Pool.push_back(std::make_unique<TAbilities_List_Rec>());
    return *Pool[Depth++];
  }
  // Per thread, so queries on different threads neither share lists nor need a lock.
  static thread_local std::vector<std::unique_ptr<TAbilities_List_Rec>> Pool;
  static thread_local size_t Depth;
};

thread_local std::vector<std::unique_ptr<TAbilities_List_Rec>> TBuilt_List::Pool;
thread_local size_t TBuilt_List::Depth = 0;

// Smallest bytes of one saved record: word, empty short text, two integers.
constexpr int64_t Min_Saved_Record_Size = 2 + 2 + 4 + 4;

}  // namespace

// --- TAbilities_List_Rec -------------------------------------------------------

void TAbilities_List_Rec::Clear() {
  // Leaves the four columns at one entry and Count at 0; from then on each column holds Count + 1
  // entries, and the adding methods keep the four in step.
  Count = 0;
  // Every query clears its list: cutting back to the unused first entry
  // keeps the storage and writes nothing past it.
  Ability_Types.resize(1);
  Values_1.resize(1);
  Values_2.resize(1);
  Stacking_Groups.resize(1);
  Ability_Types[0] = 0;
  Values_1[0] = 0;
  Values_2[0] = 0;
  Stacking_Groups[0] = 0;
}

void TAbilities_List_Rec::Reserve_More(int64_t N) {
  if (N <= 0) return;
  // Added in 64 bits so that a total beyond the 32-bit Count is noticed and refused before a
  // column changes.
  const int64_t Total = static_cast<int64_t>(Count) + N;
  if (Total > std::numeric_limits<int32_t>::max()) throw EAbilities_Range_Error();
  const size_t Size = static_cast<size_t>(Total) + 1;
  // Lists are built from many small parts: growing to the exact size each
  // time would move the whole list once per part.
  if (Ability_Types.capacity() >= Size) return;
  // With room for 100 entries and 102 needed, 200 are reserved, so a run of small additions causes
  // few moves. The first column's capacity stands for all four.
  const size_t Room = std::max(Size, 2 * Ability_Types.capacity());
  Ability_Types.reserve(Room);
  Values_1.reserve(Room);
  Values_2.reserve(Room);
  Stacking_Groups.reserve(Room);
}

void TAbilities_List_Rec::Add_Entry(uint16_t Ability_Type, int32_t Value_1, int32_t Value_2,
                                    int32_t Stacking_Group) {
  if (Count == std::numeric_limits<int32_t>::max()) throw EAbilities_Range_Error();
  Ability_Types.push_back(Ability_Type);
  Values_1.push_back(Value_1);
  Values_2.push_back(Value_2);
  Stacking_Groups.push_back(Stacking_Group);
  ++Count;
}

void TAbilities_List_Rec::Append(const TAbilities_List_Rec& Other) {
  if (Other.Count <= 0) return;
  Reserve_More(Other.Count);
  // Begins at the other list's entry 1, since its placeholder would otherwise land inside this
  // list and throw the numbering off.
  const auto Tail = [](auto& To, const auto& From) { To.insert(To.end(), From.begin() + 1, From.end()); };
  Tail(Ability_Types, Other.Ability_Types);
  Tail(Values_1, Other.Values_1);
  Tail(Values_2, Other.Values_2);
  Tail(Stacking_Groups, Other.Stacking_Groups);
  Count += Other.Count;
}

// A selector other than Select_Value_2 reads value 1. The index is not checked here: callers keep
// it within 1 to Count.
int32_t TAbilities_List_Rec::Value(int32_t I, int32_t Selector) const {
  return Selector == Select_Value_2 ? Values_2[I] : Values_1[I];
}

// --- TAbilities_Base: primitives -------------------------------------------------

bool TAbilities_Base::Has_Ability(int32_t Ability_Type) const {
  // Builds the whole list even for one yes or no, so code with several questions about one owner
  // does better to share a list, as Has_Any_Ability does.
  const TBuilt_List Built(*this);
  return Has_Type(Built.List, Ability_Type);
}

bool TAbilities_Base::Has_Any_Ability(std::initializer_list<int32_t> Ability_Types) const {
  const TBuilt_List Built(*this);
  for (const int32_t Type : Ability_Types)
    if (Has_Type(Built.List, Type)) return true;
  return false;
}

// Counts entries, whatever their values: a record added in three copies counts as three.
int32_t TAbilities_Base::Count_Ability(int32_t Ability_Type) const {
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  int32_t Result = 0;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (Is_Type(List, I, Ability_Type)) ++Result;
  }
  return Result;
}

int32_t TAbilities_Base::Get_Ability_Total(int32_t Ability_Type, int32_t Selector) const {
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  int64_t Total = 0;
  for (int32_t I = 1; I <= List.Count; ++I) {
    // The cap applies after each addition, not once at the end. When the total has reached it, a
    // later negative value is taken off the cap, so the order of entries can affect the result.
    if (Is_Type(List, I, Ability_Type)) Total = Capped(Total + List.Value(I, Selector));
  }
  return Clamp_To_Int32(Total);
}

// One value of an entry selects and another is summed: for the yard rates, Key_Selector reads the
// kind 1 to 3 in value 1 and Selector the rate in value 2.
int32_t TAbilities_Base::Get_Ability_Total_Matching(int32_t Ability_Type, int32_t Selector,
                                                    int32_t Key_Selector, int32_t Key) const {
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  int64_t Total = 0;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (Is_Type(List, I, Ability_Type) && List.Value(I, Key_Selector) == Key)
      Total = Capped(Total + List.Value(I, Selector));
  }
  return Clamp_To_Int32(Total);
}

int32_t TAbilities_Base::Get_Ability_Max_Matching(int32_t Ability_Type, int32_t Selector,
                                                  int32_t Key_Selector, int32_t Key) const {
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  int32_t Result = 0;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (Is_Type(List, I, Ability_Type) && List.Value(I, Key_Selector) == Key)
      Result = std::max(Result, List.Value(I, Selector));
  }
  return Result;
}

int32_t TAbilities_Base::Get_Ability_Max(int32_t Ability_Type, int32_t Selector) const {
  const TBuilt_List Built(*this);
  return Max_Of_Type(Built.List, Ability_Type, Selector);
}

int32_t TAbilities_Base::Get_Ability_Min(int32_t Ability_Type, int32_t Selector) const {
  const TBuilt_List Built(*this);
  return Min_Of_Type(Built.List, Ability_Type, Selector);
}

// Adds values outright when their stacking group is 0 or less, but takes just the largest value
// from each positive group. Values 10 and 15 in group 3 and 5 in group 0 give 15 + 5 = 20. Groups
// and Largest run in parallel, one entry per group met so far.
int32_t TAbilities_Base::Get_Ability_Total_Stacked(int32_t Ability_Type, int32_t Selector) const {
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  int64_t Total = 0;
  std::vector<int32_t> Groups;
  std::vector<int32_t> Largest;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (!Is_Type(List, I, Ability_Type)) continue;
    const int32_t V = List.Value(I, Selector);
    const int32_t G = List.Stacking_Groups[I];
    if (G <= 0) {
      Total += V;
    } else {
      const auto Found = std::find(Groups.begin(), Groups.end(), G);
      if (Found == Groups.end()) {
        Total += V;
        Groups.push_back(G);
        Largest.push_back(V);
      } else {
        int32_t& M = Largest[static_cast<size_t>(Found - Groups.begin())];
        if (M < V) {
          Total = Total - M + V;
          M = V;
        }
      }
    }
    Total = Capped(Total);
  }
  return Clamp_To_Int32(Total);
}

// For each distinct key the largest amount counts once, and those are summed. Amounts 2 and 3
// under key 1 and 1 under key 2 give 3 + 1 = 4. The running cap of the other totals is not
// applied; the sum is just held in the 32-bit range.
int32_t TAbilities_Base::Get_Ability_Total_Best_Per_Key(int32_t Ability_Type, int32_t Amount_Selector,
                                                        int32_t Key_Selector) const {
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  std::vector<uint16_t> Keys;
  std::vector<int32_t> Best;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (!Is_Type(List, I, Ability_Type)) continue;
    const int32_t Amount = List.Value(I, Amount_Selector);
    // Keys are compared in 16 bits, so values 65536 apart fall under one key.
    const uint16_t Key = static_cast<uint16_t>(List.Value(I, Key_Selector));
    const auto Found = std::find(Keys.begin(), Keys.end(), Key);
    if (Found == Keys.end()) {
      Keys.push_back(Key);
      Best.push_back(Amount);
    } else {
      int32_t& Stored = Best[static_cast<size_t>(Found - Keys.begin())];
      if (Amount > Stored) Stored = Amount;
    }
  }
  int64_t Sum = 0;
  for (const int32_t Amount : Best) Sum += Amount;
  return Clamp_To_Int32(Sum);
}

void TAbilities_Base::Get_Ability_Types(TWordList& Types) const {
  Types.Clear();
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  for (int32_t I = 1; I <= List.Count; ++I) Types.Add(List.Ability_Types[I]);
}

// --- TAbilities_Base: the indexed sequence ---------------------------------------

int32_t TAbilities_Base::Get_Descriptions(std::vector<std::string>& Descriptions) const {
  // Works on the numbered records through Get_Count and Get_Ability, without a flattened list.
  // Descriptions is added to, not cleared; records of type 0 are skipped, so the returned count
  // can be lower than Get_Count.
  int32_t Added = 0;
  const int32_t Count = Get_Count();
  TAbility_Record Record;
  for (int32_t N = 1; N <= Count; ++N) {
    Get_Ability(N, Record);
    if (Record.Ability_Type != 0) {
      Descriptions.push_back(Record.Description);
      ++Added;
    }
  }
  return Added;
}

bool TAbilities_Base::Has_Emergency_Ability() const {
  const int32_t Count = Get_Count();
  TAbility_Record Record;
  for (int32_t N = 1; N <= Count; ++N) {
    Get_Ability(N, Record);
    if (Record.Ability_Type == 46 || Record.Ability_Type == 47) return true;
  }
  return false;
}

std::string TAbilities_Base::Get_Description_With_Shield_Points(int32_t N, int32_t Number) const {
  TAbility_Record Record;
  Get_Ability(N, Record);
  std::string Text = Record.Description;
  const std::string Digits = std::to_string(Number);
  // The search starts over after each replacement and still ends, because the token contains no
  // digits and so cannot form again. With Number 300 the token in the text becomes 300.
  for (size_t At = Text.find(Shield_Points_Token); At != std::string::npos; At = Text.find(Shield_Points_Token))
    Text.replace(At, Shield_Points_Token.size(), Digits);
  return Text;
}

// --- TAbilities_Base: type classes -------------------------------------------------

bool TAbilities_Base::Is_Value_Rated_Ability(int32_t Ability_Type) {
  // Tests the number against fixed ranges, without looking at an owner. Types 44 and 45, whose
  // value 1 is a sensor kind and not an amount, fall outside, as do 9, 11, 17 and 18.
  const int32_t T = Ability_Type;
  return T == 7 || T == 8 || T == 10 || (T >= 12 && T <= 16) || (T >= 19 && T <= 43) || (T >= 46 && T <= 54) ||
         T == 61 || (T >= 63 && T <= 90) || (T >= 125 && T <= 127) || T == 133 || T == 134 ||
         (T >= 136 && T <= 143);
}

bool TAbilities_Base::Is_System_Wide_Ability(int32_t Ability_Type) {
  const int32_t T = Ability_Type;
  return (T >= 70 && T <= 72) || (T >= 75 && T <= 78) || (T >= 81 && T <= 83) || (T >= 86 && T <= 88) ||
         (T >= 133 && T <= 135) || T == 139 || T == 140;
}

bool TAbilities_Base::Is_Cloak_Ability(int32_t Ability_Type) { return Ability_Type == 44; }

// Sums value 2 over the entries of all sensor kinds, whereas Get_Cloak_Level takes the largest for
// one kind. Types other than 44 return 0 without building a list.
int32_t TAbilities_Base::Get_Cloak_Rating(int32_t Ability_Type) const {
  return Ability_Type == 44 ? Get_Ability_Total(44, Select_Value_2) : 0;
}

// An owner with ability 62 is a plain source of nothing but 62, and one with 44 of nothing but 44.
// An owner with both is a plain source of neither: asked about 62 it fails on 44, and the other
// way round. Whether the owner has the asked type at all is not tested.
bool TAbilities_Base::Is_Plain_Ability_Source(int32_t Ability_Type) const {
  if (Ability_Type != 62 && Has_Ability(62)) return false;
  if (Ability_Type != 44 && Has_Ability(44)) return false;
  return true;
}

// --- TAbilities_Base: named queries ----------------------------------------------------

bool TAbilities_Base::Can_Colonize(int32_t Planet_Kind) const {
  const int32_t T = Type_Of_Kind(Planet_Kind, {97, 98, 99});
  return T != 0 && Has_Ability(T);
}
bool TAbilities_Base::Can_Colonize_Any() const { return Has_Any_Ability({97, 98, 99}); }
int32_t TAbilities_Base::Get_Standard_Movement() const { return Get_Ability_Total(54, Select_Value_1); }
// Takes the smallest bonus present, not the sum, so 2 and 1 give 1; without the ability it is 0.
int32_t TAbilities_Base::Get_Movement_Bonus() const { return Get_Ability_Min(40, Select_Value_1); }
int32_t TAbilities_Base::Get_Extra_Movement() const {
  // Value 2 is the key: of amounts with the same key the largest counts, and those under different
  // keys add up.
  return Get_Ability_Total_Best_Per_Key(127, Select_Value_1, Select_Value_2);
}
bool TAbilities_Base::Has_Bridge() const { return Has_Ability(55); }
bool TAbilities_Base::Has_Auxiliary_Control() const { return Has_Ability(56); }
int32_t TAbilities_Base::Count_Life_Support() const { return Count_Ability(57); }
int32_t TAbilities_Base::Count_Crew_Quarters() const { return Count_Ability(58); }
bool TAbilities_Base::Has_Master_Computer() const { return Has_Ability(43); }
// Adds types 27, 28 and 26, the normal, phased and planet shields. The parts are clamped one by
// one, hence the 64-bit sum before the final clamp.
int32_t TAbilities_Base::Get_Shield_Total() const {
  const int64_t Sum = static_cast<int64_t>(Get_Ability_Total(27, Select_Value_1)) +
                      Get_Ability_Total(28, Select_Value_1) + Get_Ability_Total(26, Select_Value_1);
  return Clamp_To_Int32(Sum);
}
int32_t TAbilities_Base::Get_Shield_Regeneration() const { return Get_Ability_Total(42, Select_Value_1); }
int32_t TAbilities_Base::Get_Armor_Regeneration() const { return Get_Ability_Total(106, Select_Value_1); }
int32_t TAbilities_Base::Get_Normal_Shields() const { return Get_Ability_Total(27, Select_Value_1); }
int32_t TAbilities_Base::Get_Phased_Shields() const { return Get_Ability_Total(28, Select_Value_1); }
// Normal shields take precedence: an owner with both kinds reports 1. The answer 0 means that
// neither total is above 0.
int32_t TAbilities_Base::Get_Shield_Kind() const {
  if (Get_Normal_Shields() > 0) return 1;
  if (Get_Phased_Shields() > 0) return 2;
  return 0;
}
int32_t TAbilities_Base::Get_Supply_Storage() const { return Get_Ability_Total(61, Select_Value_1); }
bool TAbilities_Base::Has_Quantum_Reactor() const { return Has_Ability(60); }
int32_t TAbilities_Base::Get_Cargo_Storage() const { return Get_Ability_Total(30, Select_Value_1); }
bool TAbilities_Base::Has_Armor() const { return Has_Ability(101); }
int32_t TAbilities_Base::Get_Emissive_Armor() const { return Get_Ability_Max(41, Select_Value_1); }
// Tests presence alone, so it can be true while both launch figures are 0. One entry carries the
// two figures, combat launch in value 1 and launch rate in value 2; drones, mines and satellites
// below follow the same layout.
bool TAbilities_Base::Can_Launch_Fighters() const { return Has_Ability(32); }
int32_t TAbilities_Base::Get_Fighter_Combat_Launch() const { return Get_Ability_Total(32, Select_Value_1); }
int32_t TAbilities_Base::Get_Fighter_Launch_Rate() const { return Get_Ability_Total(32, Select_Value_2); }
bool TAbilities_Base::Can_Launch_Drones() const { return Has_Ability(143); }
int32_t TAbilities_Base::Get_Drone_Combat_Launch() const { return Get_Ability_Total(143, Select_Value_1); }
int32_t TAbilities_Base::Get_Drone_Launch_Rate() const { return Get_Ability_Total(143, Select_Value_2); }
int32_t TAbilities_Base::Get_Mine_Sweeping() const { return Get_Ability_Total(37, Select_Value_1); }
bool TAbilities_Base::Can_Lay_Mines() const { return Has_Ability(33); }
int32_t TAbilities_Base::Get_Mine_Combat_Launch() const { return Get_Ability_Total(33, Select_Value_1); }
int32_t TAbilities_Base::Get_Mine_Launch_Rate() const { return Get_Ability_Total(33, Select_Value_2); }
bool TAbilities_Base::Can_Launch_Satellites() const { return Has_Ability(102); }
int32_t TAbilities_Base::Get_Satellite_Combat_Launch() const { return Get_Ability_Total(102, Select_Value_1); }
int32_t TAbilities_Base::Get_Satellite_Launch_Rate() const { return Get_Ability_Total(102, Select_Value_2); }
// To-hit bonuses obey stacking groups, so of several in one positive group the best alone counts.
// The penalties of types 141 and 142 follow the same rule and are returned separately, not
// subtracted here.
int32_t TAbilities_Base::Get_To_Hit_Offense_Bonus() const { return Get_Ability_Total_Stacked(35, Select_Value_1); }
int32_t TAbilities_Base::Get_To_Hit_Defense_Bonus() const { return Get_Ability_Total_Stacked(36, Select_Value_1); }
int32_t TAbilities_Base::Get_To_Hit_Offense_Penalty() const {
  return Get_Ability_Total_Stacked(141, Select_Value_1);
}
int32_t TAbilities_Base::Get_To_Hit_Defense_Penalty() const {
  return Get_Ability_Total_Stacked(142, Select_Value_1);
}
int32_t TAbilities_Base::Get_Multiplex_Tracking() const { return Get_Ability_Max(34, Select_Value_1); }
bool TAbilities_Base::Has_Best_Experience() const { return Has_Ability(124); }
int32_t TAbilities_Base::Get_Boarding_Attack() const { return Get_Ability_Total(52, Select_Value_1); }
int32_t TAbilities_Base::Get_Boarding_Defense() const { return Get_Ability_Total(53, Select_Value_1); }
// Value 1 holds the sensor kind that Convert_Value_Texts stored and value 2 the level. The best
// entry for the kind wins; levels are not added together.
int32_t TAbilities_Base::Get_Cloak_Level(int32_t Sensor_Kind) const {
  return Get_Ability_Max_Matching(44, Select_Value_2, Select_Value_1, Sensor_Kind);
}
int32_t TAbilities_Base::Get_Sensor_Level(int32_t Sensor_Kind) const {
  return Get_Ability_Max_Matching(45, Select_Value_2, Select_Value_1, Sensor_Kind);
}
bool TAbilities_Base::Has_Sensors() const { return Has_Ability(45); }
int32_t TAbilities_Base::Get_Emergency_Energy() const { return Get_Ability_Total(47, Select_Value_1); }
int32_t TAbilities_Base::Get_Emergency_Resupply() const { return Get_Ability_Total(46, Select_Value_1); }
int32_t TAbilities_Base::Get_Long_Range_Scanner() const { return Get_Ability_Max(48, Select_Value_1); }
bool TAbilities_Base::Has_Scanner_Jammer() const { return Has_Ability(59); }
int32_t TAbilities_Base::Get_Component_Repair() const { return Get_Ability_Total(29, Select_Value_1); }
int32_t TAbilities_Base::Get_Medical_Bay() const { return Get_Ability_Max(38, Select_Value_1); }
// Slot 0 holds the rate for kind 1. Entries (1, 500), (1, 200) and (3, 100) give 700, 0 and 100;
// all three slots are overwritten.
void TAbilities_Base::Get_Space_Yard_Rates(std::array<int32_t, 3>& Rates) const {
  for (int32_t R = 1; R <= 3; ++R)
    Rates[static_cast<size_t>(R - 1)] = Get_Ability_Total_Matching(62, Select_Value_2, Select_Value_1, R);
}
bool TAbilities_Base::Has_Space_Yard() const { return Has_Ability(62); }
int32_t TAbilities_Base::Get_Happiness_Change() const { return Get_Ability_Total(24, Select_Value_1); }
int32_t TAbilities_Base::Get_Resource_Generation(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {12, 13, 14, 15, 16});
  return T == 0 ? 0 : Get_Ability_Total(T, Select_Value_1);
}
// The kinds map to types that are not in one run: 3 is 69 but 4 is 73. The largest modifier
// counts, whereas the generation above is summed.
int32_t TAbilities_Base::Get_Planet_Generation_Modifier(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {67, 68, 69, 73, 74});
  return T == 0 ? 0 : Get_Ability_Max(T, Select_Value_1);
}
int32_t TAbilities_Base::Get_System_Generation_Modifier(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {70, 71, 72, 75, 76});
  return T == 0 ? 0 : Get_Ability_Max(T, Select_Value_1);
}
int32_t TAbilities_Base::Get_Planet_Shields() const { return Get_Ability_Total(26, Select_Value_1); }
int32_t TAbilities_Base::Get_Planet_Value_Change(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {20, 21, 22});
  return T == 0 ? 0 : Get_Ability_Total(T, Select_Value_1);
}
int32_t TAbilities_Base::Get_Conditions_Change() const { return Get_Ability_Total(23, Select_Value_1); }
int32_t TAbilities_Base::Get_Ground_Defense_Change() const { return Get_Ability_Total(25, Select_Value_1); }
int32_t TAbilities_Base::Get_Atmosphere_Change() const { return Get_Ability_Max(128, Select_Value_1); }
int32_t TAbilities_Base::Get_Resource_Storage(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {64, 65, 66});
  return T == 0 ? 0 : Get_Ability_Total(T, Select_Value_1);
}
int32_t TAbilities_Base::Get_System_Combat_Modifier() const { return Get_Ability_Max(77, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Damage_Modifier() const { return Get_Ability_Max(78, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Shield_Modifier() const { return Get_Ability_Max(140, Select_Value_1); }
int32_t TAbilities_Base::Get_Combat_Movement() const { return Get_Ability_Max(125, Select_Value_1); }
// Types 49 to 51 and 130 must have a value above 0, while the types in the second loop count by
// being present. An owner with none of them costs thirteen list builds, one per test.
bool TAbilities_Base::Has_Stellar_Manipulation() const {
  for (const int32_t T : {49, 50, 51}) {
    if (Get_Ability_Max(T, Select_Value_1) > 0) return true;
  }
  for (const int32_t T : {91, 93, 92, 95, 94, 112, 111, 114, 113}) {
    if (Has_Ability(T)) return true;
  }
  return Get_Ability_Max(130, Select_Value_1) >= 1;
}
int32_t TAbilities_Base::Get_Open_Warp_Point_Distance() const { return Get_Ability_Max(49, Select_Value_1); }
bool TAbilities_Base::Can_Close_Warp_Point() const { return Has_Ability(91); }
int32_t TAbilities_Base::Get_Create_Planet_Size() const { return Get_Ability_Max(50, Select_Value_1); }
int32_t TAbilities_Base::Get_Destroy_Planet_Size() const { return Get_Ability_Max(51, Select_Value_1); }
bool TAbilities_Base::Can_Create_Star() const { return Has_Ability(93); }
bool TAbilities_Base::Can_Destroy_Star() const { return Has_Ability(92); }
bool TAbilities_Base::Can_Create_Storm() const { return Has_Ability(95); }
bool TAbilities_Base::Can_Destroy_Storm() const { return Has_Ability(94); }
bool TAbilities_Base::Can_Create_Nebulae() const { return Has_Ability(112); }
bool TAbilities_Base::Can_Destroy_Nebulae() const { return Has_Ability(111); }
bool TAbilities_Base::Can_Create_Black_Hole() const { return Has_Ability(114); }
bool TAbilities_Base::Can_Destroy_Black_Hole() const { return Has_Ability(113); }
bool TAbilities_Base::Stops_Planet_Destroyer() const { return Has_Ability(115); }
bool TAbilities_Base::Stops_Star_Destroyer() const { return Has_Ability(116); }
bool TAbilities_Base::Stops_Nebulae_Creator() const { return Has_Ability(117); }
bool TAbilities_Base::Stops_Black_Hole_Creator() const { return Has_Ability(118); }
bool TAbilities_Base::Stops_Open_Warp_Point() const { return Has_Ability(119); }
bool TAbilities_Base::Stops_Close_Warp_Point() const { return Has_Ability(120); }
bool TAbilities_Base::Can_Self_Destruct() const { return Has_Ability(96); }
int32_t TAbilities_Base::Get_Sight_Obscuration() const { return Get_Ability_Max(7, Select_Value_1); }
int32_t TAbilities_Base::Get_Sensor_Interference() const { return Get_Ability_Total(8, Select_Value_1); }
int32_t TAbilities_Base::Get_Shield_Disruption() const { return Get_Ability_Total(9, Select_Value_1); }
int32_t TAbilities_Base::Get_Sector_Damage() const { return Get_Ability_Total(10, Select_Value_1); }
int32_t TAbilities_Base::Get_Warp_Point_Turbulence() const { return Get_Ability_Total(3, Select_Value_1); }
int32_t TAbilities_Base::Get_Movement_Towards_Center() const { return Get_Ability_Total(108, Select_Value_1); }
int32_t TAbilities_Base::Get_Random_Movement() const { return Get_Ability_Total(109, Select_Value_1); }
int32_t TAbilities_Base::Get_Destructive_Center() const { return Get_Ability_Total(110, Select_Value_1); }
// Amount and limit are each the largest on their own and may come from different entries: (3, 20)
// and (5, 10) give amount 5 and limit 20. The fleet and system-wide pairs work alike.
int32_t TAbilities_Base::Get_Ship_Training_Amount() const { return Get_Ability_Max(84, Select_Value_1); }
int32_t TAbilities_Base::Get_Ship_Training_Limit() const { return Get_Ability_Max(84, Select_Value_2); }
int32_t TAbilities_Base::Get_Fleet_Training_Amount() const { return Get_Ability_Max(85, Select_Value_1); }
int32_t TAbilities_Base::Get_Fleet_Training_Limit() const { return Get_Ability_Max(85, Select_Value_2); }
bool TAbilities_Base::Has_Remote_Resource_Generation() const { return Has_Any_Ability({103, 104, 105}); }
int32_t TAbilities_Base::Get_Remote_Resource_Generation(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {103, 104, 105});
  return T == 0 ? 0 : Get_Ability_Total(T, Select_Value_1);
}
bool TAbilities_Base::Has_Generate_Points() const { return Has_Any_Ability({164, 165, 166, 167, 168}); }
int32_t TAbilities_Base::Get_Generate_Points(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {164, 165, 166, 167, 168});
  return T == 0 ? 0 : Get_Ability_Total(T, Select_Value_1);
}
bool TAbilities_Base::Is_Destroyed_On_Use() const { return Has_Ability(121); }
int32_t TAbilities_Base::Get_System_Value_Change() const { return Get_Ability_Max(79, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Conditions_Change() const { return Get_Ability_Max(80, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Bad_Event_Change() const { return Get_Ability_Max(81, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Bad_Intel_Change() const { return Get_Ability_Max(82, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Happiness_Change() const { return Get_Ability_Max(83, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Reproduction_Modifier() const { return Get_Ability_Max(86, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Population_Change() const { return Get_Ability_Max(87, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Plague_Prevention() const { return Get_Ability_Max(88, Select_Value_1); }
int32_t TAbilities_Base::Get_Resource_Conversion() const { return Get_Ability_Max(89, Select_Value_1); }
int32_t TAbilities_Base::Get_Resource_Reclamation() const { return Get_Ability_Max(90, Select_Value_1); }
int32_t TAbilities_Base::Get_Ancient_Ruins() const { return Get_Ability_Max(122, Select_Value_1); }
int32_t TAbilities_Base::Get_Ancient_Ruins_Unique() const { return Get_Ability_Max(123, Select_Value_1); }
int32_t TAbilities_Base::Get_Solar_Supply_Generation() const { return Get_Ability_Total(126, Select_Value_1); }
int32_t TAbilities_Base::Get_Shield_From_Damage() const { return Get_Ability_Total(107, Select_Value_1); }
bool TAbilities_Base::Has_Weapons_Always_Hit() const { return Has_Ability(129); }
int32_t TAbilities_Base::Get_Create_Constructed_Planet() const { return Get_Ability_Max(130, Select_Value_1); }
// Appends one item to each list per entry of type 131, so the two pair up by position if they had
// equal length on entry. Neither is cleared, and values are cut to 16 bits. False means that
// nothing was added.
bool TAbilities_Base::Get_Constructed_Planet_Requirements(TWordList& Groups, TWordList& Tonnages) const {
  const TBuilt_List Built(*this);
  const TAbilities_List_Rec& List = Built.List;
  bool Found = false;
  for (int32_t I = 1; I <= List.Count; ++I) {
    if (!Is_Type(List, I, 131)) continue;
    Found = true;
    Groups.Add(static_cast<uint16_t>(List.Values_1[I]));
    Tonnages.Add(static_cast<uint16_t>(List.Values_2[I]));
  }
  return Found;
}
// The total is added to 100, so -25 gives 75 percent; the system-wide figure below goes the other
// way and subtracts its value from 100.
int32_t TAbilities_Base::Get_Maintenance_Percent() const {
  return Clamp_To_Int32(100 + static_cast<int64_t>(Get_Ability_Total(132, Select_Value_1)));
}
int32_t TAbilities_Base::Get_System_Ship_Training_Amount() const { return Get_Ability_Max(133, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Ship_Training_Limit() const { return Get_Ability_Max(133, Select_Value_2); }
int32_t TAbilities_Base::Get_System_Fleet_Training_Amount() const { return Get_Ability_Max(134, Select_Value_1); }
int32_t TAbilities_Base::Get_System_Fleet_Training_Limit() const { return Get_Ability_Max(134, Select_Value_2); }
bool TAbilities_Base::Has_System_Long_Range_Scanner() const { return Has_Ability(135); }
int32_t TAbilities_Base::Get_Solar_Resource_Generation(int32_t Kind) const {
  const int32_t T = Type_Of_Kind(Kind, {136, 137, 138});
  return T == 0 ? 0 : Get_Ability_Total(T, Select_Value_1);
}
int32_t TAbilities_Base::Get_System_Maintenance_Percent() const {
  return Maintenance_Percent_Of(Get_Ability_Min(139, Select_Value_1));
}
// Gives the answers of Get_Sight_Obscuration, Get_System_Maintenance_Percent and
// Has_System_Long_Range_Scanner from one list instead of three. Type numbers and the largest or
// smallest rule must stay the same as in those methods.
void TAbilities_Base::Get_System_Table_Figures(int32_t& Sight_Obscuration, int32_t& Maintenance_Percent,
                                               bool& Long_Range_Scanner) const {
  const TBuilt_List Built(*this);
  Sight_Obscuration = Max_Of_Type(Built.List, 7, Select_Value_1);
  Maintenance_Percent = Maintenance_Percent_Of(Min_Of_Type(Built.List, 139, Select_Value_1));
  Long_Range_Scanner = Has_Type(Built.List, 135);
}

// --- TAbilities_Inherent ---------------------------------------------------------------

const TAbility_Record& TAbilities_Inherent::Record(int32_t N) const {
  // Records are numbered from 1 for callers and from 0 in the vector; 0 and numbers past the end
  // throw.
  if (N < 1 || N > Record_Count()) throw EAbilities_Range_Error();
  return Records[static_cast<size_t>(N - 1)];
}

void TAbilities_Inherent::Get_Ability(int32_t N, TAbility_Record& Result) const { Result = Record(N); }

// Adds the owner's records Copies times, all under the one stacking group. Copies of a record
// stand side by side: two records in 3 copies give three entries of the first, then three of the
// second.
void TAbilities_Inherent::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t Group) const {
  if (Records.empty() || Copies <= 0) return;
  // The product is taken in 64 bits, so Reserve_More can refuse a list that is too long before the
  // resizing starts. Once it returns, the amount fits in Count's 32 bits.
  const int64_t Added = static_cast<int64_t>(Copies) * Record_Count();
  List.Reserve_More(Added);
  // Every query of a ship lands here once per component: the entries are
  // written in place rather than pushed one by one.
  size_t At = List.Ability_Types.size();
  const size_t Size = At + static_cast<size_t>(Added);
  List.Ability_Types.resize(Size);
  List.Values_1.resize(Size);
  List.Values_2.resize(Size);
  List.Stacking_Groups.resize(Size);
  for (const TAbility_Record& R : Records) {
    for (int32_t C = 0; C < Copies; ++C, ++At) {
      List.Ability_Types[At] = R.Ability_Type;
      List.Values_1[At] = R.Value_1;
      List.Values_2[At] = R.Value_2;
      List.Stacking_Groups[At] = Group;
    }
  }
  List.Count += static_cast<int32_t>(Added);
}

void TAbilities_Inherent::Set_Count(int32_t N) {
  // A smaller count cuts records off the end; a larger one keeps what is there and adds blank
  // records behind.
  if (N < 0 || N > Max_Ability_Records) throw EAbilities_Range_Error();
  Records.resize(static_cast<size_t>(N));
}

void TAbilities_Inherent::Clear() { Records.clear(); }

void TAbilities_Inherent::Assign(const TAbilities_Base& Source) {
  const int32_t Count = Source.Get_Count();
  if (Count < 0 || Count > Max_Ability_Records) throw EAbilities_Range_Error();
  // Filled apart and swapped in at the end, so an exception on the way leaves the old records in
  // place, and a Source that is this same object works too.
  std::vector<TAbility_Record> Copy(static_cast<size_t>(Count));
  for (int32_t I = 1; I <= Count; ++I) Source.Get_Ability(I, Copy[static_cast<size_t>(I - 1)]);
  Records.swap(Copy);
}

bool TAbilities_Inherent::Add_Ability(uint16_t Ability_Type, const std::string& Description, int32_t Value_1,
                                      int32_t Value_2) {
  // Being full is reported as false, unlike bad numbers and counts elsewhere in the class, which
  // throw.
  if (Record_Count() >= Max_Ability_Records) return false;
  Records.push_back(TAbility_Record{Ability_Type, Description, Value_1, Value_2});
  return true;
}

void TAbilities_Inherent::Set_Ability(int32_t N, uint16_t Ability_Type, const std::string& Description,
                                      int32_t Value_1, int32_t Value_2) {
  if (N < 1 || N > Record_Count()) throw EAbilities_Range_Error();
  Records[static_cast<size_t>(N - 1)] = TAbility_Record{Ability_Type, Description, Value_1, Value_2};
}

void TAbilities_Inherent::Delete_Ability(int32_t N) {
  if (N < 1 || N > Record_Count()) throw EAbilities_Range_Error();
  // Later records move down by one, so a loop that deletes as it goes should run from the last
  // number to the first.
  Records.erase(Records.begin() + (N - 1));
}

void TAbilities_Inherent::Remove_Ability_Type(uint16_t Ability_Type) {
  std::erase_if(Records, [Ability_Type](const TAbility_Record& R) { return R.Ability_Type == Ability_Type; });
}

// Reads up to 20 records from numbered fields such as "Ability 3 Type" and "Ability 3 Descr". The
// old records go first, so data without a count field leaves none.
void TAbilities_Inherent::Load(TData_File_Loader& Loader) {
  constexpr int32_t Most_Read = 20;
  Clear();
  std::string Value;
  int32_t Count = 0;
  if (Loader.Get_Field("Number of Abilities", Value)) Count = Text_To_Integer(Value);
  // A count of 25 is cut to 20 and the rest ignored; a negative one passes through and makes
  // Set_Count throw.
  if (Count > Most_Read) Count = Most_Read;
  Set_Count(Count);
  for (int32_t N = 1; N <= Count; ++N) {
    TAbility_Record& R = Records[static_cast<size_t>(N - 1)];
    const std::string Prefix = "Ability " + std::to_string(N) + " ";
    if (Loader.Get_Field(Prefix + "Type", Value)) {
      R.Ability_Type = Ability_Type_From_Name(Value);
      // An unknown type is reported and the record stays in its place with type 0: record numbers
      // go on matching the field numbers, and Get_Descriptions passes over it.
      if (R.Ability_Type == 0) Loader.Report_Unknown_Value(Value, Prefix + "Type");
    }
    if (R.Ability_Type == 0) continue;
    if (Loader.Get_Field(Prefix + "Descr", Value)) R.Description = Value;
    std::string Text_1;
    Loader.Get_Field(Prefix + "Val 1", Text_1);
    std::string Text_2;
    // Conversion depends on the Val 2 field being there; Text_1 by itself sets neither value.
    if (Loader.Get_Field(Prefix + "Val 2", Text_2)) Convert_Value_Texts(R.Ability_Type, Text_1, Text_2, R);
  }
}

// Adds up types, values and description lengths, not the description text, and the order of the
// records makes no difference. The sum is unsigned, so it wraps in a defined way. A record of type
// 54 with a description of 10 bytes and values 3 and 0 adds 67.
int32_t TAbilities_Inherent::Get_Checksum() const {
  uint32_t Sum = 0;
  for (const TAbility_Record& R : Records) {
    Sum += R.Ability_Type;
    Sum += static_cast<uint32_t>(R.Description.size());
    Sum += static_cast<uint32_t>(R.Value_1);
    Sum += static_cast<uint32_t>(R.Value_2);
  }
  return static_cast<int32_t>(Sum);
}

bool TAbilities_Inherent::Write_To_Stream(TStream_Writer& Writer) const {
  // Tested before the first write, so a refused list leaves nothing in the stream. The field order
  // below must stay the one Read_From_Stream expects.
  if (Record_Count() > Max_Ability_Records)
    throw EWriteError("Too many abilities to save: " + std::to_string(Record_Count()));
  Write_Byte(Writer, static_cast<uint8_t>(Record_Count()));
  for (const TAbility_Record& R : Records) {
    Write_Word(Writer, R.Ability_Type);
    Write_String(Writer, R.Description);
    Write_Integer(Writer, R.Value_1);
    Write_Integer(Writer, R.Value_2);
  }
  return true;
}

bool TAbilities_Inherent::Read_From_Stream(TStream_Reader& Reader) {
  const uint8_t Count = Read_Byte(Reader);
  // Hands over the count with the 12 bytes a record takes at least, so 10 records stand for 120
  // bytes or more, before the vector is sized from it.
  Reader.Check_Count(Count, Min_Saved_Record_Size);
  std::vector<TAbility_Record> Read(Count);
  for (TAbility_Record& R : Read) {
    R.Ability_Type = Read_Word(Reader);
    R.Description = Read_String(Reader);
    R.Value_1 = Read_Integer(Reader);
    R.Value_2 = Read_Integer(Reader);
  }
  // Swapped in after the last read, so an exception halfway leaves the records as they were.
  Records.swap(Read);
  return true;
}
