/*
 * Carries people and units for a holder that supplies the capacity, and moves, trims, damages,
 * lists and saves them. The unit list is optional: a null Units means no units, and methods that
 * add units go through Get_Units_Created to make it. The item methods share one numbering, races
 * first and unit entries after them, which Locate_Item turns into a position in one part or the
 * other. Item numbers hold only until a race or unit entry is added or goes away.
 */
#include "galaxy/Cargo.h"

#include <algorithm>
#include <limits>

#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"

namespace {

const TGame_Settings& Settings() { return Current_Game_Settings(); }


// Smallest whole number of items of Each that cover Excess (Each > 0).
int64_t Items_To_Cover(int64_t Excess, int64_t Each) { return (Excess + Each - 1) / Each; }

}  // namespace

void TCargo::Assign(const TCargo& Other) {
  // Keeps the population and the unit list from being copied onto themselves.
  if (&Other == this) return;
  Population.Assign(Other.Population);
  if (Other.Units) Get_Units_Created().Assign(*Other.Units);
}

void TCargo::Clear() {
  Population.Clear();
  Units.reset();
}

// The reference is good only while the list lives: Clear, Drop_Empty_Units and a transfer that
// empties this cargo's units all free it.
TUnit_List& TCargo::Get_Units_Created() {
  if (!Units) Units = std::make_unique<TUnit_List>();
  return *Units;
}

void TCargo::Drop_Empty_Units() {
  if (Units && Units->Count() == 0) Units.reset();
}

int32_t TCargo::Get_Used_Space() const {
  // Added in 64 bits, because two large parts could overflow 32 bits before the clamp sees them.
  return Clamp_To_Int32(static_cast<int64_t>(Population.Get_Mass()) + (Units ? Units->Get_Total_Tonnage() : 0));
}

int32_t TCargo::Get_Amount_Of_Kind(int32_t Cargo_Kind) const {
  if (Cargo_Kind == Cargo_Kind_Population) return Population.Get_Total();
  return Units ? Units->Get_Quantity_Of_Kind(Cargo_Kind) : 0;
}

int32_t TCargo::Get_Unit_Quantity() const { return Units ? Units->Get_Total_Quantity() : 0; }

std::string TCargo::Get_Text() const {
  std::string Text;
  const int32_t Total = Population.Get_Total();
  if (Total > 0) Text = Population_Text(Total) + " People";
  if (Units && Units->Count() > 0) {
    if (!Text.empty()) Text += ", ";
    Text += Units->Get_Text();
  }
  return Text.empty() ? "None" : Text;
}

void TCargo::Add_Units(uint16_t Design_Id, uint16_t N) { Get_Units_Created().Add_Units(Design_Id, N); }

// An empty list adds nothing and does not make a unit list for this cargo.
void TCargo::Add_Units_From(const TUnit_List& List) {
  // Taken first: the list may be this cargo's own.
  std::vector<std::pair<uint16_t, uint16_t>> Adds;
  // Unit positions run from 1 to Count, here and in all the loops over entries.
  for (int32_t I = 1; I <= List.Count(); ++I) {
    const TUnit& Unit = *List.Get_Unit(I);
    Adds.emplace_back(Unit.Get_Design_Id(), Unit.Get_Quantity());
  }
  for (const auto& [Design_Id, Quantity] : Adds) Add_Units(Design_Id, Quantity);
}

// Population and units are moved by different rules. People are refused outright when the other
// cargo holds fewer than a positive Amount, while for units the decision is left to the list's
// Transfer_Units.
bool TCargo::Transfer_From(TCargo& Other, int32_t Cargo_Kind, uint16_t F, int32_t Amount, int32_t Space) {
  if (&Other == this) return false;
  if (Cargo_Kind == Cargo_Kind_Population) {
    const int32_t Total = Other.Population.Get_Total();
    if (Amount > 0 && Total < Amount) return false;
    int32_t M = Amount == 0 ? Total : std::min(Amount, Total);
    // People of no mass take no room.
    const int32_t Mass = Settings().Population_Mass;
    // Space can still cut the number down. With 50 people aboard, Amount 40, Space 100 and a mass
    // of 5, 100 / 5 leaves 20 to move, and the call goes ahead with those.
    if (Mass > 0) M = std::min(M, Space / Mass);
    return Population.Transfer_From(Other.Population, M, M, 0, false);
  }
  if (!Other.Units) return false;
  // The receiving list is made before it is known whether anything moves, so it may stay behind
  // empty. Drop_Empty_Units frees such a list; on the giving side that is done below.
  const int32_t Moved = Get_Units_Created().Transfer_Units(*Other.Units, Cargo_Kind, F, Amount, Space);
  if (Other.Units->Count() == 0) Other.Units.reset();
  return Moved > 0;
}

void TCargo::Fit_To_Capacity(int32_t Capacity) {
  if (Get_Used_Space() <= Capacity) return;
  // One person at a time while too full, taken here as many at once as the
  // excess needs: the same people go.
  const int32_t Mass = Settings().Population_Mass;
  // The space is measured again after each removal, so the result rests on the real load and not
  // on the estimate.
  while (Get_Used_Space() > Capacity && Population.Get_Total() > 0) {
    const int64_t Total = Population.Get_Total();
    int64_t Take = Total;
    // An excess of 12 at a mass of 5 gives (12 + 4) / 5 = 3 people. With a mass of 0 or less there
    // is nothing to divide by, and Take stays at the whole population.
    if (Mass > 0) Take = std::min(Total, Items_To_Cover(static_cast<int64_t>(Get_Used_Space()) - Capacity, Mass));
    // At least one person goes in each pass, so the loop must come to an end.
    Population.Remove_Amount(static_cast<int32_t>(std::max<int64_t>(Take, 1)));
  }
  // Then one unit at a time from the first entry.
  while (Units && Units->Count() > 0 && Get_Used_Space() > Capacity) {
    // Fetched anew in each pass, since the removal below can take the entry away and bring the
    // next one to position 1.
    const TUnit& First = *Units->Get_Unit(1);
    const int32_t Each = First.Get_Unit_Tonnage();
    int64_t Take = First.Get_Quantity();
    // An excess of 25 with units of 10 tons gives 34 / 10 = 3 units. Units without tonnage go as a
    // whole entry, as removing some of them would free no room.
    if (Each > 0) Take = std::min(Take, Items_To_Cover(static_cast<int64_t>(Get_Used_Space()) - Capacity, Each));
    Units->Remove_Units(1, static_cast<int32_t>(std::max<int64_t>(Take, 1)));
  }
  Drop_Empty_Units();
}

bool TCargo::Take_Damage(uint8_t Damage_Type, int32_t Amount, int32_t& Carried, bool Simulation) {
  // Set first, so that the caller gets 0 on the paths where the units are not reached.
  Carried = 0;
  int64_t Left = Amount;
  // A setting of 0 or less means no amount of damage kills anyone.
  const int32_t Per_Person = Settings().Damage_Points_To_Kill_One_Population;
  if (Left > 0 && Population.Get_Total() > 0 && Per_Person > 0) {
    // Whole people only. At 30 points each, 100 points kill 3; if just 2 are aboard they use up
    // 60, and 40 go on to the units.
    const int64_t Killed = Left / Per_Person;
    const int64_t Total = Population.Get_Total();
    if (Total < Killed) {
      Population.Clear();
      Left -= Total * Per_Person;
    } else {
      Population.Remove_Amount(static_cast<int32_t>(Killed));
      // A population that is not outnumbered by the kills soaks up the whole hit, including the
      // remainder. Even a hit too small to kill one person stops here and does not reach the
      // units.
      Left = 0;
    }
  }
  if (Left > 0 && Units) return Units->Take_Damage(Damage_Type, Clamp_To_Int32(Left), 0, false, Carried, Simulation);
  return false;
}

void TCargo::Apply_Losses() {
  // The population has nothing to settle here: Take_Damage removes the dead at once.
  if (Units) Units->Apply_Losses();
}

int32_t TCargo::Get_Item_Count() const { return Get_Race_Count() + Get_Unit_Entry_Count(); }

int32_t TCargo::Get_Live_Item_Count() const { return Get_Race_Count() + Get_Live_Unit_Entry_Count(); }

int32_t TCargo::Get_Unit_Entry_Count() const { return Units ? Units->Count() : 0; }

int32_t TCargo::Get_Live_Unit_Entry_Count() const { return Units ? Units->Count_Live_Entries() : 0; }

// With 2 races and 3 unit entries, item 2 is race 2, item 4 is unit entry 2 and item 6 gives 0.
// Is_Unit is set only when the unit list exists, so the item methods below use Units without a
// null check once they see that flag.
int32_t TCargo::Locate_Item(int32_t N, bool& Is_Population, bool& Is_Unit) const {
  Is_Population = false;
  Is_Unit = false;
  const int32_t Races = Get_Race_Count();
  if (N < 1) return 0;
  if (N <= Races) {
    Is_Population = true;
    return N;
  }
  if (N - Races <= Get_Unit_Entry_Count()) {
    Is_Unit = true;
    return N - Races;
  }
  return 0;
}

// N counts live items, but the result is an ordinary item number. With 2 races and a first unit
// entry that is not live, N = 3 asks for live entry 1, finds it at position 2 and gives item 4.
int32_t TCargo::Find_Live_Item(int32_t N) const {
  if (N < 1) return 0;
  const int32_t Races = Get_Race_Count();
  if (N <= Races) return N;
  if (!Units) return 0;
  // The entry's position among the unit entries, made an item number.
  const int32_t Position = Units->Find_Live_Entry(N - Races);
  return Position > 0 ? Races + Position : 0;
}

std::string TCargo::Get_Item_Name(int32_t N) const {
  bool Is_Population, Is_Unit;
  const int32_t Index = Locate_Item(N, Is_Population, Is_Unit);
  if (Is_Population) return "Population";
  if (Is_Unit) return Units->Get_Unit(Index)->Get_Name();
  return "";
}

int32_t TCargo::Get_Item_Amount(int32_t N) const {
  bool Is_Population, Is_Unit;
  const int32_t Index = Locate_Item(N, Is_Population, Is_Unit);
  if (Is_Population) return Population.Get_Total();
  if (Is_Unit) return Units->Get_Unit(Index)->Get_Quantity();
  return 0;
}

int32_t TCargo::Get_Item_Kind(int32_t N) const {
  bool Is_Population, Is_Unit;
  const int32_t Index = Locate_Item(N, Is_Population, Is_Unit);
  if (Is_Population) return Cargo_Kind_Population;
  if (Is_Unit) return Vehicle_Type_To_Cargo_Kind(Units->Get_Unit(Index)->Get_Vehicle_Type());
  return 0;
}

// Here a race item answers for its own race, unlike Get_Item_Amount, so the tonnages of the race
// items can differ.
int32_t TCargo::Get_Item_Tonnage(int32_t N) const {
  bool Is_Population, Is_Unit;
  const int32_t Index = Locate_Item(N, Is_Population, Is_Unit);
  if (Is_Population) return Population.Get_Entry_Mass(Index);
  if (Is_Unit) return Units->Get_Unit(Index)->Get_Tonnage();
  return 0;
}

std::string TCargo::Get_Item_Tonnage_Text(int32_t N) const { return Tonnage_Text(Get_Item_Tonnage(N)); }

// Population items give 0, the same answer as a number past the items.
uint16_t TCargo::Get_Item_Design_Id(int32_t N) const {
  bool Is_Population, Is_Unit;
  const int32_t Index = Locate_Item(N, Is_Population, Is_Unit);
  return Is_Unit ? Units->Get_Unit(Index)->Get_Design_Id() : 0;
}

void TCargo::Draw_Item(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t N) const {
  bool Is_Population, Is_Unit;
  const int32_t Index = Locate_Item(N, Is_Population, Is_Unit);
  if (Is_Population) Population.Draw_Race(Canvas, X, Y, Transparent, Index, true);
  if (Is_Unit) Units->Get_Unit(Index)->Draw(Canvas, X, Y, Transparent);
}

void TCargo::Show_Item_In_Control(TControl* Control, int32_t N) const {
  bool Is_Population, Is_Unit;
  const int32_t Index = Locate_Item(N, Is_Population, Is_Unit);
  if (Is_Population) Population.Show_Race_Report(Control, Index);
  if (Is_Unit) Units->Get_Unit(Index)->Show_Report(Control);
}

bool TCargo::Has_Design(uint16_t Design_Id) const { return Units && Units->Has_Design(Design_Id); }

bool TCargo::Has_Design_Type(uint16_t Type_Id) const { return Units && Units->Has_Design_Type(Type_Id); }

int32_t TCargo::Get_Tonnage_Of_Design_Type(uint16_t Type_Id) const {
  return Units ? Units->Get_Tonnage_Of_Design_Type(Type_Id) : 0;
}

// Works on a copy of the positions, because they are renumbered as items vanish and the caller's
// list must stay as it was. When the lists differ in length, the surplus of the longer one is
// ignored.
void TCargo::Jettison(const TWordList& Positions, const TWordList& Amounts) {
  TWordList Items;
  Items.Assign(Positions);
  const int32_t Count = std::min(Items.Count(), Amounts.Count());
  for (int32_t I = 1; I <= Count; ++I) {
    const uint16_t Item = Items.Get(I);
    const uint16_t Amount = Amounts.Get(I);
    bool Is_Population, Is_Unit;
    const int32_t Index = Locate_Item(Item, Is_Population, Is_Unit);
    bool Item_Gone = false;
    if (Is_Population) {
      const int32_t Before = Population.Get_Race_Count();
      Population.Remove_At(Index, Amount);
      Item_Gone = Population.Get_Race_Count() < Before;
    } else if (Is_Unit) {
      // Noted before the removal, which may take the entry itself away.
      Units->Get_Unit(Index)->Add_Destroyed(Amount);
      const int32_t Before = Units->Count();
      Units->Remove_Units(Index, Amount);
      Item_Gone = Units->Count() < Before;
    }
    // Only an item that went entirely moves the items behind it.
    if (!Item_Gone) continue;
    // If item 2 goes entirely, a later position 4 becomes 3 and a later position 1 stays.
    // Positions already handled are left alone.
    for (int32_t J = I + 1; J <= Items.Count(); ++J)
      if (Items.Get(J) > Item) Items.Put(J, static_cast<uint16_t>(Items.Get(J) - 1));
  }
}

bool TCargo::Write_To_Stream(TStream_Writer& Writer) const {
  Population.Write_To_Stream(Writer);
  // Tells the reader whether a unit list follows. It depends on the list existing, so an empty
  // list is written too.
  Write_Boolean(Writer, Units != nullptr);
  return Units ? Units->Write_To_Stream(Writer) : true;
}

bool TCargo::Read_From_Stream(TStream_Reader& Reader) {
  // Read into a local object and assigned last: should a read throw, the present population is
  // still whole.
  TPopulation Read_Population;
  Read_Population.Read_From_Stream(Reader);
  const bool With_Units = Read_Boolean(Reader);
  if (With_Units) {
    if (Units) {
      // Replaces the entries only when the whole list was read.
      Units->Read_From_Stream(Reader);
    } else {
      auto Read_Units = std::make_unique<TUnit_List>();
      Read_Units->Read_From_Stream(Reader);
      Units = std::move(Read_Units);
    }
  } else if (Units) {
    // Emptied and not freed, so a pointer from Get_Units stays valid across a load.
    Units->Clear();
  }
  Population.Assign(Read_Population);
  return true;
}
