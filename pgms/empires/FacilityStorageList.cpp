/*
 * Keeps groups of identical facilities as entries of an id, a count and how many of that count are
 * damaged, and damages, upgrades, scraps and streams them. The entry setters and reader hold the
 * damaged number at or below the count, and the list methods lean on that. Positions start at 1,
 * and for damage the first facilities of an entry are the damaged ones. Ability queries go through
 * an adapter that walks the same entries, so it follows list changes without a refresh. Scrapping
 * looks up the type's cost, removes one facility and then credits the empire.
 */
#include "empires/FacilityStorageList.h"

#include <algorithm>

#include "empires/Empire.h"
#include "foundation/EntryTexts.h"
#include "foundation/Facilities.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/Lists.h"
#include "foundation/Rounding.h"

namespace {

// Ability type numbers looked up by Has_Spaceport, Has_Supply_Generation and the targeted branch
// of Damage_Facilities.
constexpr int32_t Spaceport_Ability = 17;
constexpr int32_t Supply_Generation_Ability = 19;
// Weapon damage types that hit only facilities of one ability.
constexpr uint8_t Only_Resupply_Depots = 13;
constexpr uint8_t Only_Spaceports = 14;

// Into the stored resources of the scrapping empire, held within 32 bits.
void Add_Refund(uint8_t Player, const TResource_Amounts& Refund) {
  // An empty empire slot drops the refund silently; Scrap_Facility has removed the facility by
  // then.
  TEmpire* Empire = Empires()[Player];
  if (Empire == nullptr) return;
  // Stored_Amounts is indexed from 1 and Refund from 0, hence the Kind - 1. The sum is made in 64
  // bits so that it can be clamped rather than overflow.
  for (size_t Kind = 1; Kind <= Refund.size(); ++Kind)
    Empire->Stored_Amounts[Kind] = Clamp_To_Int32(int64_t{Empire->Stored_Amounts[Kind]} + Refund[Kind - 1]);
}

}  // namespace

// --- TFacility_Storage ---------------------------------------------------------

TFacility_Storage::TFacility_Storage(uint16_t Facility_Id, uint8_t Count, uint8_t Damaged)
    : Facility_Id(Facility_Id), Count(Count), Damaged(std::min(Damaged, Count)) {}

// Damaged carries over to the new id, cut down to N if needed. A caller that wants another value
// must call Set_Damaged afterwards, as Upgrade_Facilities does.
void TFacility_Storage::Set(uint16_t New_Facility_Id, uint8_t N) {
  Facility_Id = New_Facility_Id;
  Set_Count(N);
}

// Lowering the count can lower the damage: 5 with 3 damaged set to 2 leaves 2 damaged. Raising it
// again does not bring the lost damage back.
void TFacility_Storage::Set_Count(uint8_t N) {
  Count = N;
  Damaged = std::min(Damaged, Count);
}

// Capped by the current count, so when both change the count has to be set first.
void TFacility_Storage::Set_Damaged(uint8_t N) { Damaged = std::min(Count, N); }

const TFacility* TFacility_Storage::Get_Facility() const { return Facility_Types.Find(Facility_Id); }

std::string TFacility_Storage::Get_Name() const {
  const TFacility* Facility = Get_Facility();
  return Facility ? Facility->Name : std::string();
}

std::string TFacility_Storage::Get_Text() const {
  if (Facility_Id == 0) return "";
  return std::to_string(Count) + " x " + Get_Name();
}

void TFacility_Storage::Assign(const TFacility_Storage& Other) {
  Facility_Id = Other.Facility_Id;
  Count = Other.Count;
  Damaged = Other.Damaged;
}

// Four bytes per entry: a word for the id, then one byte each for count and damaged. The list
// reader's size check depends on this length.
bool TFacility_Storage::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, Facility_Id);
  Write_Byte(Writer, Count);
  Write_Byte(Writer, Damaged);
  return true;
}

bool TFacility_Storage::Read_From_Stream(TStream_Reader& Reader) {
  Facility_Id = Read_Word(Reader);
  Count = Read_Byte(Reader);
  // Count has to be read before this, both for the stream order and because it caps the damaged
  // value.
  Damaged = std::min(Read_Byte(Reader), Count);
  return true;
}

// --- TFacility_List_Abilities ------------------------------------------------------

TFacility_List_Abilities::TFacility_List_Abilities(void* Owner_Object, const TFacility_Storage_List* List)
    : TAbilities_Base(Owner_Object), Facilities(List) {}

// Each facility counts separately: an entry of 2 facilities with 3 abilities each gives 6. Damaged
// facilities count too, and entries of an unknown type give nothing.
int32_t TFacility_List_Abilities::Get_Count() const {
  int32_t Total = 0;
  for (int32_t P = 1; P <= Facilities->Get_Count(); ++P) {
    const TFacility_Storage& Entry = *Facilities->Get_Item(P);
    if (const TFacility* Facility = Entry.Get_Facility())
      Total += Entry.Get_Count() * Facility->Abilities.Get_Count();
  }
  return Total;
}

// N runs through the same numbering that Get_Count totals, from 1. An N below 1 or past the end
// falls through to the exception.
void TFacility_List_Abilities::Get_Ability(int32_t N, TAbility_Record& Record) const {
  int32_t Before = 0;
  for (int32_t P = 1; P <= Facilities->Get_Count() && N > Before; ++P) {
    const TFacility_Storage& Entry = *Facilities->Get_Item(P);
    const TFacility* Facility = Entry.Get_Facility();
    if (Facility == nullptr) continue;
    const int32_t Per_Facility = Facility->Abilities.Get_Count();
    const int32_t In_Entry = Entry.Get_Count() * Per_Facility;
    if (N <= Before + In_Entry) {
      // The remainder maps N to one facility's own abilities. With 2 facilities of 3 abilities in
      // the first entry, N = 5 gives (5 - 0 - 1) % 3 + 1 = 2, the second facility's second
      // ability. A type without abilities cannot get here and divide by zero, because its In_Entry
      // is 0 and N is above Before.
      Facility->Abilities.Get_Ability((N - Before - 1) % Per_Facility + 1, Record);
      return;
    }
    Before += In_Entry;
  }
  throw EAbilities_Range_Error();
}

void TFacility_List_Abilities::Add_To_List(TAbilities_List_Rec& List, int32_t Copies, int32_t) const {
  for (int32_t P = 1; P <= Facilities->Get_Count(); ++P) {
    const TFacility_Storage& Entry = *Facilities->Get_Item(P);
    const TFacility* Facility = Entry.Get_Facility();
    if (Facility == nullptr) continue;
    // Added once per facility held, with the family of the type passed along in place of the
    // unnamed last parameter.
    for (int32_t I = 0; I < Entry.Get_Count(); ++I) Facility->Abilities.Add_To_List(List, Copies, Facility->Family);
  }
}

// --- TFacility_Storage_List ----------------------------------------------------------

TFacility_Storage_List::TFacility_Storage_List(void* Owner_Object) : Abilities(Owner_Object, this) {}

TFacility_Storage_List::~TFacility_Storage_List() = default;

// The list keeps ownership. Entries are held by pointer, so a returned entry stays valid while
// others are added or deleted, and ends when it is itself deleted or the list is cleared.
TFacility_Storage* TFacility_Storage_List::Get_Item(int32_t Position) const {
  if (Position < 1 || Position > Get_Count()) return nullptr;
  return Entries[static_cast<size_t>(Position - 1)].get();
}

void TFacility_Storage_List::Clear() { Entries.clear(); }

// Appends a separate entry even if the id is already present; Normalize merges such duplicates. A
// full list ignores the call.
void TFacility_Storage_List::Add_Copy(const TFacility_Storage& Entry) {
  if (Get_Count() >= Max_Entries) return;
  auto Copy = std::make_unique<TFacility_Storage>();
  Copy->Assign(Entry);
  Entries.push_back(std::move(Copy));
}

// Looks from the end, so with duplicate ids the last entry grows. The added facilities are
// undamaged, as the entry's damaged number stays put. A new entry is made only while the list is
// below Max_Entries.
void TFacility_Storage_List::Add_Facilities(uint16_t Facility_Id, uint8_t N) {
  for (int32_t P = Get_Count(); P >= 1; --P) {
    TFacility_Storage& Entry = *Get_Item(P);
    if (Entry.Get_Facility_Id() != Facility_Id) continue;
    Entry.Set_Count(static_cast<uint8_t>(Entry.Get_Count() + N));
    return;
  }
  if (Get_Count() < Max_Entries) Entries.push_back(std::make_unique<TFacility_Storage>(Facility_Id, N, 0));
}

void TFacility_Storage_List::Delete_At(int32_t Position) {
  if (Get_Item(Position) != nullptr) Entries.erase(Entries.begin() + (Position - 1));
}

// Undamaged facilities go first: taking 1 from 5 with 2 damaged leaves 4 with 2 damaged. Damage
// falls only once the count drops below it.
void TFacility_Storage_List::Remove_Facility(int32_t Position, uint8_t N) {
  TFacility_Storage* Entry = Get_Item(Position);
  if (Entry == nullptr) return;
  // Taking all (or more than) an entry holds deletes it rather than letting
  // the byte count wrap around.
  if (Entry->Get_Count() <= N)
    Delete_At(Position);
  else
    Entry->Set_Count(static_cast<uint8_t>(Entry->Get_Count() - N));
}

void TFacility_Storage_List::Remove_Empty() {
  std::erase_if(Entries, [](const std::unique_ptr<TFacility_Storage>& Entry) { return Entry->Get_Count() == 0; });
}

// Drops empty entries and merges duplicates into the first entry of their id, which keeps its
// place in the list.
void TFacility_Storage_List::Normalize() {
  Remove_Empty();
  int32_t P = 2;
  while (P <= Get_Count()) {
    TFacility_Storage& Later = *Get_Item(P);
    int32_t Earlier = 0;
    for (int32_t Q = 1; Q < P && Earlier == 0; ++Q)
      if (Get_Item(Q)->Get_Facility_Id() == Later.Get_Facility_Id()) Earlier = Q;
    if (Earlier == 0) {
      ++P;
      continue;
    }
    TFacility_Storage& Into = *Get_Item(Earlier);
    // Summed before the counts change and applied after, since Set_Damaged is capped by the count.
    // 3 with 1 damaged and 2 with 2 damaged become 5 with 3 damaged.
    const int32_t Damaged = Into.Get_Damaged() + Later.Get_Damaged();
    Into.Set_Count(static_cast<uint8_t>(Into.Get_Count() + Later.Get_Count()));
    Into.Set_Damaged(static_cast<uint8_t>(std::min<int32_t>(Damaged, Into.Get_Count())));
    // P stays where it is, because the next entry has moved into this position.
    Delete_At(P);
  }
}

int32_t TFacility_Storage_List::Get_Total_Count() const {
  int32_t Total = 0;
  for (const auto& Entry : Entries) Total += Entry->Get_Count();
  return Total;
}

int32_t TFacility_Storage_List::Get_Damaged_Count() const {
  int32_t Total = 0;
  for (const auto& Entry : Entries) Total += Entry->Get_Damaged();
  return Total;
}

// N numbers single facilities across all entries: with entries of 3 and 4, N = 5 is in the second.
// Returns 0 when N is outside the total.
uint16_t TFacility_Storage_List::Get_Facility_At(int32_t N) const {
  if (N < 1) return 0;
  int32_t Running = 0;
  for (const auto& Entry : Entries) {
    Running += Entry->Get_Count();
    if (Running >= N) return Entry->Get_Facility_Id();
  }
  return 0;
}

bool TFacility_Storage_List::Is_Damaged_At(int32_t N) const {
  if (N < 1) return false;
  int32_t Before = 0;
  for (const auto& Entry : Entries) {
    // With entries of 3 and then 4 with 2 damaged, N = 5 is the second facility of the second
    // entry, and 2 <= 2 makes it damaged.
    if (Before + Entry->Get_Count() >= N) return N - Before <= Entry->Get_Damaged();
    Before += Entry->Get_Count();
  }
  return false;
}

std::string TFacility_Storage_List::Get_Text() const { return Join_Entry_Texts(Entries); }

int32_t TFacility_Storage_List::Get_Generation(int32_t Kind) const { return Abilities.Get_Resource_Generation(Kind); }

int32_t TFacility_Storage_List::Get_Solar_Generation(int32_t Kind) const {
  return Abilities.Get_Solar_Resource_Generation(Kind);
}

bool TFacility_Storage_List::Has_Supply_Generation() const { return Abilities.Has_Ability(Supply_Generation_Ability); }

bool TFacility_Storage_List::Has_Spaceport() const { return Abilities.Has_Ability(Spaceport_Ability); }

// Adds to what Counts already holds, so several lists can be summed; clearing it is up to the
// caller. A facility with several ability types counts under each of them.
void TFacility_Storage_List::Count_By_Ability(TFacility_Ability_Counts& Counts) const {
  for (const auto& Entry : Entries) {
    const TFacility* Facility = Entry->Get_Facility();
    if (Facility == nullptr) continue;
    for (int32_t A = 1; A <= Facility->Abilities.Record_Count(); ++A) {
      const uint16_t Type = Facility->Abilities.Record(A).Ability_Type;
      if (Type >= 1 && Type <= Facility_Ability_Type_Count) Counts[Type] += Entry->Get_Count();
    }
  }
}

// Upgradable means the same family and a lower Roman_Level than the target, the same test
// Upgrade_Facilities applies. Damaged facilities are included.
int32_t TFacility_Storage_List::Count_Upgradable(uint16_t Facility_Id) const {
  const TFacility* Target = Facility_Types.Find(Facility_Id);
  if (Target == nullptr) return 0;
  int32_t Total = 0;
  for (const auto& Entry : Entries) {
    const TFacility* Facility = Entry->Get_Facility();
    if (Facility != nullptr && Facility->Family == Target->Family && Facility->Roman_Level < Target->Roman_Level)
      Total += Entry->Get_Count();
  }
  return Total;
}

// Upgrades up to N facilities in list order. Changed entries reach the target's level and so no
// longer match, and damage is carried along, not repaired.
void TFacility_Storage_List::Upgrade_Facilities(uint16_t Facility_Id, int32_t N) {
  const TFacility* Target = Facility_Types.Find(Facility_Id);
  if (Target == nullptr) return;
  for (int32_t P = 1; P <= Get_Count() && N > 0; ++P) {
    TFacility_Storage& Entry = *Get_Item(P);
    const TFacility* Facility = Entry.Get_Facility();
    if (Facility == nullptr || Facility->Family != Target->Family || Facility->Roman_Level >= Target->Roman_Level)
      continue;
    const uint16_t Old_Id = Entry.Get_Facility_Id();
    const int32_t C = Entry.Get_Count();
    const int32_t K = std::min(N, C);
    N -= K;
    // The damaged facilities are an entry's first ones, so the upgraded
    // part takes them first.
    const int32_t Damaged = Entry.Get_Damaged();
    const int32_t Damaged_Upgraded = std::min(Damaged, K);
    // The entry itself becomes the upgraded part and the remainder is added back under the old id.
    // For 5 with 3 damaged and N = 2, this gives 2 upgraded, both damaged, and 3 old ones with 1
    // damaged.
    Entry.Set(Facility_Id, static_cast<uint8_t>(K));
    Entry.Set_Damaged(static_cast<uint8_t>(Damaged_Upgraded));
    // A remainder exists only when N ran out within this entry, so the outer loop ends after it is
    // stored.
    if (C - K <= 0) continue;
    Add_Facilities(Old_Id, static_cast<uint8_t>(C - K));
    // Searches from the end like Add_Facilities, so it finds the very entry that took the
    // remainder and adds the damage left over.
    for (int32_t Q = Get_Count(); Q >= 1; --Q) {
      TFacility_Storage& Rest = *Get_Item(Q);
      if (Rest.Get_Facility_Id() != Old_Id) continue;
      Rest.Set_Damaged(static_cast<uint8_t>(std::min(255, Rest.Get_Damaged() + Damaged - Damaged_Upgraded)));
      break;
    }
  }
}

// Damages N facilities one at a time and returns whether the whole list is now damaged, which is
// also true for an empty list. Total can be taken once, since damage leaves the counts alone.
bool TFacility_Storage_List::Damage_Facilities(uint8_t Target_Kind, int32_t N) {
  const int32_t Total = Get_Total_Count();
  while (N > 0 && Get_Damaged_Count() < Total) {
    TFacility_Storage* Hit = nullptr;
    if (Target_Kind == Only_Resupply_Depots || Target_Kind == Only_Spaceports) {
      const int32_t Ability = Target_Kind == Only_Resupply_Depots ? Supply_Generation_Ability : Spaceport_Ability;
      for (const auto& Entry : Entries) {
        const TFacility* Facility = Entry->Get_Facility();
        if (Entry->Get_Damaged() < Entry->Get_Count() && Facility != nullptr && Facility->Abilities.Has_Ability(Ability)) {
          Hit = Entry.get();
          break;
        }
      }
      // No undamaged facility with the wanted ability is left, so the remaining hits are lost.
      if (Hit == nullptr) break;
    } else {
      // Drawing a facility number rather than an entry weights the choice by count: an entry of 3
      // out of 4 facilities is hit three times in four.
      const int32_t Draw = Random_Range(1, Total);
      int32_t Running = 0;
      for (const auto& Entry : Entries) {
        Running += Entry->Get_Count();
        if (Running >= Draw) {
          Hit = Entry.get();
          break;
        }
      }
    }
    // A draw that lands on a fully damaged entry uses up no hit and is drawn again. The loop
    // condition guarantees that some entry still has an undamaged facility.
    if (Hit != nullptr && Hit->Get_Damaged() < Hit->Get_Count()) {
      Hit->Set_Damaged(static_cast<uint8_t>(Hit->Get_Damaged() + 1));
      --N;
    }
  }
  return Get_Damaged_Count() >= Total;
}

void TFacility_Storage_List::Remove_Damaged() {
  int32_t P = 1;
  while (P <= Get_Count()) {
    TFacility_Storage& Entry = *Get_Item(P);
    // Deletes wholly damaged entries, and empty ones as well since 0 >= 0. P is not advanced
    // because the next entry moves up.
    if (Entry.Get_Damaged() >= Entry.Get_Count()) {
      Delete_At(P);
      continue;
    }
    Entry.Set_Count(static_cast<uint8_t>(Entry.Get_Count() - Entry.Get_Damaged()));
    Entry.Set_Damaged(0);
    ++P;
  }
}

// --- scrapping -----------------------------------------------------------------------

void TFacility_Storage_List::Scrap_Facility(int32_t Position, uint8_t Player, int32_t Percent) {
  // One facility is scrapped per call. A bad position or an unknown type returns before anything
  // changes, which Scrap_All detects by comparing totals.
  const TFacility_Storage* Entry = Get_Item(Position);
  if (Entry == nullptr) return;
  const TFacility* Facility = Entry->Get_Facility();
  if (Facility == nullptr) return;
  TResource_Amounts Refund{};
  for (int32_t Kind = 1; Kind <= 3; ++Kind)
    Refund[static_cast<size_t>(Kind - 1)] =
        Clamp_To_Int32(Round_To_Int(static_cast<double>(Facility->Cost.Get_Amount(Kind)) * Percent / 100.0));
  // The refund is worked out first because this may delete the entry. A cost of 250 at 30 percent
  // gives 75.
  Remove_Facility(Position, 1);
  Add_Refund(Player, Refund);
}

void TFacility_Storage_List::Scrap_Kinds(const TWordList& Facility_Ids, uint8_t Player, int32_t Percent) {
  // Scans afresh after every single scrapping, as a deleted entry shifts the positions behind it.
  // Each round removes one facility, so the loop ends.
  for (;;) {
    int32_t Found = 0;
    for (int32_t P = 1; P <= Get_Count() && Found == 0; ++P) {
      const TFacility_Storage& Entry = *Get_Item(P);
      // Only what can be scrapped: an unknown facility would be met forever.
      if (Entry.Get_Count() > 0 && Entry.Get_Facility() != nullptr && Facility_Ids.Index_Of(Entry.Get_Facility_Id()) > 0)
        Found = P;
    }
    if (Found == 0) return;
    Scrap_Facility(Found, Player, Percent);
  }
}

// Scraps one facility for each listed position. The positions refer to the list as it was at the
// start, so they are copied and adjusted along the way.
void TFacility_Storage_List::Scrap_Facilities(const TWordList& Positions, uint8_t Player, int32_t Percent) {
  std::vector<int32_t> Left;
  for (int32_t I = 1; I <= Positions.Count(); ++I) Left.push_back(Positions.Get(I));
  for (size_t I = 0; I < Left.size(); ++I) {
    const int32_t Position = Left[I];
    const int32_t Before = Get_Count();
    Scrap_Facility(Position, Player, Percent);
    // Nothing shifts unless the entry was deleted. If positions 2 and 5 are listed and entry 2
    // held a single facility, the 5 becomes 4.
    if (Get_Count() == Before) continue;
    for (size_t J = I + 1; J < Left.size(); ++J)
      if (Left[J] > Position) --Left[J];
  }
}

void TFacility_Storage_List::Scrap_All(uint8_t Player, int32_t Percent) {
  while (Get_Count() > 0) {
    // Facilities plus entries drops by 1 when an entry shrinks and by 2 when its last facility
    // goes, so an unchanged sum means nothing was scrapped.
    const int32_t Before = Get_Total_Count() + Get_Count();
    Scrap_Facility(1, Player, Percent);
    // An entry that cannot be scrapped (unknown facility) still leaves.
    if (Get_Total_Count() + Get_Count() == Before) Delete_At(1);
  }
}

// --- copy and stream ---------------------------------------------------------------------

void TFacility_Storage_List::Assign(const TFacility_Storage_List& Other) {
  // Without this, Clear would empty the source before it is copied.
  if (&Other == this) return;
  Clear();
  for (const auto& Entry : Other.Entries) Add_Copy(*Entry);
}

bool TFacility_Storage_List::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Word(Writer, static_cast<uint16_t>(Get_Count()));
  for (const auto& Entry : Entries) Entry->Write_To_Stream(Writer);
  return true;
}

bool TFacility_Storage_List::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t Count = Read_Word(Reader);
  if (Count > Max_Entries)
    throw EReadError("Facility list of " + std::to_string(Count) + " entries holds more than " +
                     std::to_string(Max_Entries));
  // The 4 is the number of bytes one entry takes in the stream.
  Reader.Check_Count(Count, 4);
  // Entries are read into a local list and moved in at the end, so an exception part way leaves
  // the current contents untouched.
  std::vector<std::unique_ptr<TFacility_Storage>> Read;
  for (uint16_t I = 0; I < Count; ++I) {
    auto Entry = std::make_unique<TFacility_Storage>();
    Entry->Read_From_Stream(Reader);
    Read.push_back(std::move(Entry));
  }
  Entries = std::move(Read);
  return true;
}
