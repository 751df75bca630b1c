/*
 * Keeps a mixed population as two parallel lists, one of races and one of amounts, where the same
 * 1-based position in both describes one entry. Code that adds or drops an entry must therefore
 * change both lists together. Sums and products are worked out in 64 bits and clamped when they go
 * back to 32. Remove_Amount and Transfer_From first lower amounts in place, so positions hold
 * still during their loops, and Remove_Empty drops the zeros afterwards. Reading from a stream
 * fills a separate population and takes over its lists only at the end.
 */
#include "empires/Population.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/Rounding.h"

namespace {

// Races are player numbers; a file naming a race past the last empire slot
// is damaged.
constexpr uint8_t Last_Race = 20;


int32_t Population_Mass() { return Current_Game_Settings().Population_Mass; }

// The empire whose race an entry is; none outside 1..Empire_Count.
const TEmpire* Race_Empire(uint8_t Race) { return Race >= 1 && Race <= Empire_Count ? Empires()[Race] : nullptr; }

}  // namespace

// Several entries near the 32-bit top would overflow a 32-bit sum, so callers that compare or
// multiply the total use this form and clamp later.
int64_t TPopulation::Get_Wide_Total() const {
  int64_t Sum = 0;
  for (int32_t I = 1; I <= Amounts.Count(); ++I) Sum += Amounts.Get(I);
  return Sum;
}

int32_t TPopulation::Get_Total() const { return Clamp_To_Int32(Get_Wide_Total()); }

int32_t TPopulation::Get_Race_Amount(uint8_t Race) const {
  int64_t Sum = 0;
  for (int32_t I = 1; I <= Get_Race_Count(); ++I)
    if (Get_Race(I) == Race) Sum += Get_Amount(I);
  return Clamp_To_Int32(Sum);
}

uint8_t TPopulation::Get_Majority_Race() const {
  uint8_t Race = 0;
  int32_t Largest = 0;
  for (int32_t I = 1; I <= Get_Race_Count(); ++I) {
    // Skipping equal amounts lets the earlier entry win a tie: amounts 5, 9, 9 give the race at
    // position 2.
    if (Get_Amount(I) <= Largest) continue;
    Largest = Get_Amount(I);
    Race = Get_Race(I);
  }
  return Race;
}

// The product is taken in 64 bits so a large population cannot wrap.
int32_t TPopulation::Get_Mass() const { return Clamp_To_Int32(Get_Wide_Total() * Population_Mass()); }

int32_t TPopulation::Get_Entry_Mass(int32_t Position) const {
  return Clamp_To_Int32(static_cast<int64_t>(Get_Amount(Position)) * Population_Mass());
}

std::string TPopulation::Get_Entry_Mass_Text(int32_t Position) const { return Tonnage_Text(Get_Entry_Mass(Position)); }

std::string TPopulation::Get_Entry_Name(int32_t Position) const {
  const TEmpire* Empire = Race_Empire(Get_Race(Position));
  return Empire ? Capitalised(Empire->Get_Race_Name()) + " Population" : "Population";
}

uint16_t TPopulation::Get_Defender_Count() const {
  const int32_t Per_Defender = Current_Game_Settings().Defending_Units_Per_Population;
  // Leaving here also keeps the division below from dividing by zero.
  if (Per_Defender <= 0) return 0;
  int64_t Sum = 0;
  // The division is done per entry, so remainders of different races do not add up: with 10 per
  // defender, entries of 15 and 15 give 1 + 1 = 2, not 3.
  for (int32_t I = 1; I <= Get_Race_Count(); ++I) Sum += Get_Amount(I) / Per_Defender;
  // Held at the word's top rather than wrapped to a few defenders.
  return static_cast<uint16_t>(std::clamp<int64_t>(Sum, 0, std::numeric_limits<uint16_t>::max()));
}

bool TPopulation::Can_All_Breathe(uint8_t Atmosphere) const {
  if (Get_Race_Count() == 0) return false;
  for (int32_t I = 1; I <= Get_Race_Count(); ++I) {
    const TEmpire* Empire = Race_Empire(Get_Race(I));
    // An entry whose race has no empire cannot be asked and does not block the answer.
    if (Empire && !Empire->Can_Breathe(Atmosphere)) return false;
  }
  return true;
}

// Only the presence of an entry counts here; its amount is not looked at.
bool TPopulation::Shares_Race_With(const TPopulation& Other) const {
  for (int32_t I = 1; I <= Get_Race_Count(); ++I)
    if (Other.Races.Index_Of(Get_Race(I)) > 0) return true;
  return false;
}

void TPopulation::Add(uint8_t Race, int32_t Amount) {
  if (Amount <= 0) return;
  for (int32_t I = Races.Count(); I >= 1; --I) {
    if (Races.Get(static_cast<uint16_t>(I)) != Race) continue;
    const int64_t Sum = static_cast<int64_t>(Amounts.Get(I)) + Amount;
    // The cap applies to the merged sum: 59990 + 20 is stored as 60000.
    Amounts.Put(I, static_cast<int32_t>(std::min<int64_t>(Sum, Max_Merged_Population)));
    return;
  }
  // Both lists grow in the same step, which keeps their positions paired.
  Races.Add(Race);
  Amounts.Add(Amount);
}

void TPopulation::Clear() {
  Races.Clear();
  Amounts.Clear();
}

// Expects a valid position. Later entries move down by one in both lists, so a caller's loop must
// allow for the shift.
void TPopulation::Delete_Entry(int32_t Position) {
  Races.Delete(static_cast<uint16_t>(Position));
  // The long-integer list has no Delete of its own: rebuild without it.
  TLongintList Kept;
  for (int32_t I = 1; I <= Amounts.Count(); ++I)
    if (I != Position) Kept.Add(Amounts.Get(I));
  Amounts = std::move(Kept);
}

void TPopulation::Remove_Empty() {
  // Runs from the end because Delete_Entry shifts later entries down; going upwards would skip the
  // entry after a deleted one.
  for (int32_t I = Amounts.Count(); I >= 1; --I)
    if (Amounts.Get(I) == 0) Delete_Entry(I);
}

void TPopulation::Remove_At(int32_t Position, int32_t Amount) {
  if (Position < 1 || Position > Get_Race_Count()) return;
  const int32_t Held = Amounts.Get(Position);
  // Taking exactly what is held goes to the other branch, so no entry of 0 is left behind.
  if (Amount < Held) {
    Amounts.Put(Position, Held - Amount);
  } else {
    Delete_Entry(Position);
  }
}

// With entries 5 and 8 and an amount of 7, the first drops to 0, 2 are left to take, and the
// second becomes 6. An amount above the total empties the population.
void TPopulation::Remove_Amount(int32_t Amount) {
  int32_t Left = Amount;
  for (int32_t I = 1; I <= Amounts.Count() && Left > 0; ++I) {
    const int32_t Held = Amounts.Get(I);
    if (Held <= 0) continue;
    if (Held < Left) {
      Amounts.Put(I, 0);
      Left -= Held;
    } else {
      Amounts.Put(I, Held - Left);
      Left = 0;
    }
  }
  Remove_Empty();
}

// With Room 12, Rate 0.5 and entries 10 and 20, the first grows by 5 and the second by 7 instead
// of 10. Earlier entries are served first, so their order decides who goes short.
void TPopulation::Grow(int32_t Room, double Rate) {
  int64_t Left = Room;
  for (int32_t I = 1; I <= Get_Race_Count(); ++I) {
    int64_t G = Round_To_Int(static_cast<double>(Get_Amount(I)) * Rate);
    if (Rate > 0 && G == 0) G = 1;
    G = std::min(G, Left);
    Amounts.Put(I, Clamp_To_Int32(int64_t{Get_Amount(I)} + G));
    Left -= G;
  }
}

void TPopulation::Add_To_Race(int32_t Amount, int32_t Limit, uint8_t Race) {
  if (Get_Race_Count() == 0 || Race == 0) return;
  const int64_t Total = Get_Wide_Total();
  if (Total >= Limit) return;
  int64_t Added = Amount;
  // Cuts the addition to the space left: total 95, Limit 100 and Amount 20 add 5.
  if (Total + Added > Limit) Added = Limit - Total;
  if (Added <= 0) return;
  for (int32_t I = 1; I <= Get_Race_Count(); ++I)
    if (Get_Race(I) == Race) Amounts.Put(I, Clamp_To_Int32(int64_t{Get_Amount(I)} + Added));
}

void TPopulation::Add_Proportionally(int32_t Amount, int32_t Limit) {
  // The total is fixed before the loop, so shares do not shift as people are added. Amount 8 over
  // entries 30 and 10 gives 6 and 2. With Limit 45 the first gets only 5 and the second nothing,
  // since Add_To_Race measures the current total each time.
  const int64_t Start_Total = Get_Wide_Total();
  if (Start_Total <= 0) return;  // no people to share by
  for (int32_t I = 1; I <= Get_Race_Count(); ++I) {
    if (Get_Race(I) == 0) continue;
    const double Part = static_cast<double>(Get_Amount(I)) / static_cast<double>(Start_Total);
    Add_To_Race(Clamp_To_Int32(Round_To_Int(Amount * Part)), Limit, Get_Race(I));
  }
}

bool TPopulation::Transfer_From(TPopulation& Source, int32_t Limit, int32_t Amount, int32_t Position, bool Keep_One) {
  // A transfer to itself would add to and take from the same entries, so it is refused.
  if (&Source == this) return false;
  int32_t N = Amount;
  if (Limit != 0 && Amount >= Limit) N = Limit;
  const int32_t Source_Total = Source.Get_Total();
  // Applied after the Limit cap: 10 of 10 becomes 9, and a source of one person gives nothing.
  if (Keep_One && N >= Source_Total && Source_Total > 0) N = Source_Total - 1;
  bool Moved = false;
  if (Source.Get_Race_Count() > 0) {
    if (Position > 0) {
      if (Position <= Source.Get_Race_Count()) {
        const int32_t C = std::min(N, Source.Get_Amount(Position));
        if (C > 0) {
          Add(Source.Get_Race(Position), C);
          Source.Amounts.Put(Position, Source.Get_Amount(Position) - C);
          Moved = true;
        }
      }
    } else {
      for (int32_t I = 1; I <= Source.Get_Race_Count() && N > 0; ++I) {
        const int32_t C = std::min(N, Source.Get_Amount(I));
        if (C <= 0) continue;
        Add(Source.Get_Race(I), C);
        Source.Amounts.Put(I, Source.Get_Amount(I) - C);
        N -= C;
        Moved = true;
      }
    }
  }
  Source.Remove_Empty();
  return Moved;
}

// Copies without Add, so its merging and cap do not alter the entries. The self check must come
// first, because Clear would wipe the source.
void TPopulation::Assign(const TPopulation& Other) {
  if (&Other == this) return;
  Clear();
  for (int32_t I = 1; I <= Other.Get_Race_Count(); ++I) {
    Races.Add(Other.Get_Race(I));
    Amounts.Add(Other.Get_Amount(I));
  }
}

void TPopulation::Draw_Race(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Position,
                            bool Show_Amount) const {
  // A bad position draws nothing, where Get_Race would raise the list's error.
  if (Position < 1 || Position > Get_Race_Count()) return;
  Draw_Empire_Picture(Canvas, X, Y, Transparent, Get_Race(Position));
  if (Show_Amount)
    Write_Picture_Text(Canvas, Population_Text(Get_Amount(Position)), X + 36, Y + 36,
                       TPicture_Text_Anchor::Bottom_Right);
}

// The leading :: in the call picks the free function; without it the name would find this method.
void TPopulation::Show_Race_Report(TControl* Owner_Control, int32_t Position) const {
  if (Position < 1 || Position > Get_Race_Count()) return;
  ::Show_Race_Report(Owner_Control, Get_Race(Position), Current_Player);
}

// Field order and sizes must match what Read_From_Stream expects for current files.
bool TPopulation::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, static_cast<uint16_t>(Get_Race_Count()));
  for (int32_t I = 1; I <= Get_Race_Count(); ++I) {
    Write_Byte(Writer, Get_Race(I));
    Write_Integer(Writer, Get_Amount(I));
  }
  return true;
}

bool TPopulation::Read_From_Stream(TStream_Reader& Reader) {
  const bool Word_Amounts = !File_Version_At_Least("0.65");
  const uint16_t Count = Read_Word(Reader);
  // The second argument is the size of one entry in bytes: 1 for the race plus 2 for a word amount
  // or 4 for an integer.
  Reader.Check_Count(Count, Word_Amounts ? 3 : 5);
  TPopulation Read;
  for (uint16_t I = 0; I < Count; ++I) {
    const uint8_t Race = Read_Byte(Reader);
    const int32_t Amount = Word_Amounts ? Read_Word(Reader) : Read_Integer(Reader);
    if (Race > Last_Race) throw EReadError("Population of race " + std::to_string(Race) + " has no empire");
    Read.Add(Race, Amount);
  }
  Read.Remove_Empty();
  // The lists are moved one by one because the class has no assignment operator. Nothing before
  // this point touches the members, so an exception leaves them as they were.
  Races = std::move(Read.Races);
  Amounts = std::move(Read.Amounts);
  return true;
}
