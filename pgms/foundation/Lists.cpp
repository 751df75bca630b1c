/*
 * Holds the bodies of a growable integer list template and of a packed bit list. Integer lists
 * take 1-based positions and store them at slot position - 1; allocation, growth and shrinking all
 * pass through Change_Capacity, which enforces the capacity limit, so Items_Count stays at or
 * below Items_Capacity. Slots between count and capacity may hold stale values, and growing the
 * count therefore zeroes them first. The bit list sizes its block in whole 32-bit words and
 * replaces it only when the word count changes. Bad positions and sizes raise the list's own error
 * class.
 */
#include "foundation/Lists.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <utility>

namespace {
// The byte list's count type is unsigned and cannot go below zero.
template <typename Index>
bool Is_Negative(Index n) {
  if constexpr (std::is_signed_v<Index>) {
    return n < 0;
  } else {
    return false;
  }
}
}  // namespace

// --- integer lists -----------------------------------------------------------

template <typename Item, typename Index, int32_t Largest_Capacity>
TInteger_List_Base<Item, Index, Largest_Capacity>::TInteger_List_Base(TInteger_List_Base&& other) noexcept
    : Items(std::move(other.Items)), Items_Count(other.Items_Count), Items_Capacity(other.Items_Capacity) {
  // The moved unique_ptr is null now, so count and capacity must drop to 0 too; otherwise the
  // source would still accept positions into a missing block.
  other.Items_Count = 0;
  other.Items_Capacity = 0;
}

template <typename Item, typename Index, int32_t Largest_Capacity>
auto TInteger_List_Base<Item, Index, Largest_Capacity>::operator=(TInteger_List_Base&& other) noexcept
    -> TInteger_List_Base& {
  // Without this test a self-move would set its own count and capacity to 0 and lose the contents.
  if (this != &other) {
    Items = std::move(other.Items);
    Items_Count = other.Items_Count;
    Items_Capacity = other.Items_Capacity;
    other.Items_Count = 0;
    other.Items_Capacity = 0;
  }
  return *this;
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Error() const {
  throw EListError();
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Check_Index(Index i) const {
  // For the byte list's unsigned index, 0 lands here too.
  if (i < 1 || i > Items_Count) Error();
}

// Moves the items to a block of exactly n slots, or to no block for 0. A size below the present
// count is refused, so callers that want to drop items must lower the count first.
template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Change_Capacity(int64_t n) {
  if (n < Items_Count || n > Largest_Capacity) Error();
  if (n == Items_Capacity) return;
  // The new block is filled before the old one is released, so a failed allocation leaves the list
  // as it was.
  std::unique_ptr<Item[]> block;
  if (n > 0) {
    block.reset(new Item[static_cast<size_t>(n)]());
    std::copy_n(Items.get(), Items_Count, block.get());
  }
  Items = std::move(block);
  Items_Capacity = static_cast<Index>(n);
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Set_Capacity(Index n) {
  Change_Capacity(n);
}

// Shrinking keeps the block and just hides the tail; growing past the capacity allocates exactly n
// slots, without the spare room Grow gives.
template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Set_Count(Index n) {
  if (Is_Negative(n) || n > Largest_Capacity) Error();
  if (n > Items_Capacity) Change_Capacity(n);
  // Slots past the count can still hold items left by Delete or an earlier shrink, so they are
  // zeroed before they become visible.
  for (Index k = Items_Count; k < n; ++k) Items[k] = 0;
  Items_Count = n;
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Clear() {
  // The count has to reach 0 first, because Change_Capacity refuses a capacity below the count.
  Set_Count(0);
  Set_Capacity(0);
}

// Small lists grow in small steps: from empty the capacity runs 4, 8, 16, 32, 48 and then on by
// 16.
template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Grow() {
  int64_t step = 16;
  if (Items_Capacity <= 4) {
    step = 4;
  } else if (Items_Capacity <= 8) {
    step = 8;
  }
  Change_Capacity(int64_t{Items_Capacity} + step);
}

// The result is one less than the position Get expects: adding to a list of two items returns 2,
// and the new item is read with Get(3).
template <typename Item, typename Index, int32_t Largest_Capacity>
Index TInteger_List_Base<Item, Index, Largest_Capacity>::Add(Item value) {
  if (Items_Count == Items_Capacity) Grow();
  Index before = Items_Count;
  Items[before] = value;
  Items_Count = static_cast<Index>(before + 1);
  return before;
}

template <typename Item, typename Index, int32_t Largest_Capacity>
Item TInteger_List_Base<Item, Index, Largest_Capacity>::Get(Index i) const {
  Check_Index(i);
  return Items[i - 1];
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Put(Index i, Item value) {
  Check_Index(i);
  Items[i - 1] = value;
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Delete(Index i) {
  Check_Index(i);
  // Position i is also the 0-based slot of the following item. Delete(2) on 5, 6, 7 copies the 7
  // over the 6 and leaves a count of 2; the capacity does not change.
  std::copy(Items.get() + i, Items.get() + Items_Count, Items.get() + (i - 1));
  Items_Count = static_cast<Index>(Items_Count - 1);
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Insert(Index i, Item value) {
  // Count + 1 is allowed and appends; on an empty list that is position 1.
  if (i < 1 || int64_t{i} > int64_t{Items_Count} + 1) Error();
  if (Items_Count == Items_Capacity) Grow();
  // Source and target overlap with the target one slot higher, so the copy must run from the end
  // or it would overwrite items not yet moved.
  std::copy_backward(Items.get() + (i - 1), Items.get() + Items_Count, Items.get() + Items_Count + 1);
  Items[i - 1] = value;
  Items_Count = static_cast<Index>(Items_Count + 1);
}

template <typename Item, typename Index, int32_t Largest_Capacity>
int32_t TInteger_List_Base<Item, Index, Largest_Capacity>::Index_Of(Item value) const {
  for (Index k = 0; k < Items_Count; ++k) {
    if (Items[k] == value) return static_cast<int32_t>(k) + 1;
  }
  return -1;
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Init_Zeros(Index n) {
  // Checked before clearing so that a refused size leaves the list as it was.
  if (Is_Negative(n) || n > Largest_Capacity) Error();
  Clear();
  // Reserving the exact size up front means the Add calls below never trigger Grow.
  Set_Capacity(n);
  for (Index k = 0; k < n; ++k) Add(0);
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Assign(const TInteger_List_Base& other) {
  // Assigning a list to itself must not empty it.
  if (&other == this) return;
  Clear();
  if (other.Items_Count > 0) {
    Set_Capacity(other.Items_Count);
    for (Index k = 0; k < other.Items_Count; ++k) Add(other.Items[k]);
  }
}

template <typename Item, typename Index, int32_t Largest_Capacity>
void TInteger_List_Base<Item, Index, Largest_Capacity>::Append(const TInteger_List_Base& other) {
  // The count is taken before the loop because other may be this same list, whose count rises with
  // each Add.
  const Index added = other.Items_Count;
  if (added > 0) {
    // Room for the whole result is made first, so a total above the limit raises before an item is
    // added.
    Change_Capacity(int64_t{Items_Count} + added);
    for (Index k = 0; k < added; ++k) Add(other.Items[k]);
  }
}

// The template bodies are visible only in this unit, so each list type used elsewhere needs its
// instantiation here.
template class TInteger_List_Base<uint8_t, uint16_t, 65520>;
template class TInteger_List_Base<uint16_t, int32_t, Word_List_Max_Capacity>;
template class TInteger_List_Base<int32_t, int32_t, 16380>;

int32_t TbyteList::Remove(uint8_t value) {
  int32_t i = Index_Of(value);
  // An absent value reaches Delete as an out-of-range index.
  if (i == -1) Error();
  Delete(static_cast<uint16_t>(i));
  return i;
}

// Returns the 1-based position the value had; only the first match is removed.
int32_t TWordList::Remove(uint16_t value) {
  int32_t i = Index_Of(value);
  if (i != -1) Delete(i);
  return i;
}

// --- bit list ------------------------------------------------------------------

TBitList::~TBitList() { Set_Size(0); }

TBitList::TBitList(TBitList&& other) noexcept : Bit_Size(other.Bit_Size), Storage(std::move(other.Storage)) {
  other.Bit_Size = 0;
}

TBitList& TBitList::operator=(TBitList&& other) noexcept {
  if (this != &other) {
    Bit_Size = other.Bit_Size;
    Storage = std::move(other.Storage);
    other.Bit_Size = 0;
  }
  return *this;
}

void TBitList::Error() const { throw EBitListError(); }

namespace {
// Rounds up to whole words: 0 bits need 0 words, 32 need 1, 33 need 2. The sum is 64-bit because
// adding 31 to a size near the int32_t maximum would overflow.
int32_t Words_For(int32_t bits) { return static_cast<int32_t>((int64_t{bits} + 31) / 32); }
}  // namespace

int32_t TBitList::Word_Count() const { return Words_For(Bit_Size); }

void TBitList::Set_Size(int32_t n) {
  if (n == Bit_Size) return;
  if (n < 0) Error();
  const int32_t old_words = Word_Count();
  const int32_t new_words = Words_For(n);
  if (new_words != old_words) {
    std::unique_ptr<uint32_t[]> block;
    if (new_words > 0) {
      // The block starts zeroed, so bits in newly added words read as off.
      block.reset(new uint32_t[static_cast<size_t>(new_words)]());
      std::copy_n(Storage.get(), Min_Int(old_words, new_words), block.get());
    }
    Storage = std::move(block);
  }
  // With an unchanged word count the bits past the new size keep their values.
  Bit_Size = n;
}

// Clearing a bit past the end also grows the list. Set_Bit(40, true) on an empty list gives size
// 41 in two words and sets bit 8 of word 1.
void TBitList::Set_Bit(int32_t i, bool on) {
  // A negative index would address memory before the block.
  if (i < 0) Error();
  if (i >= Bit_Size) {
    // i + 1 wraps to a negative size for the largest index, which Set_Size refuses.
    Set_Size(static_cast<int32_t>(static_cast<uint32_t>(i) + 1u));
  }
  const uint32_t mask = uint32_t{1} << (i % 32);
  if (on) {
    Storage[i / 32] |= mask;
  } else {
    Storage[i / 32] &= ~mask;
  }
}

bool TBitList::Get_Bit(int32_t i) const {
  if (i < 0 || i >= Bit_Size) Error();
  return (Storage[i / 32] >> (i % 32)) & 1u;
}

uint32_t TBitList::Get_Word(int32_t n) const {
  // The stream form only reaches words 0..Word_Count-1; anything else would
  // read outside the block.
  if (n < 0 || n >= Word_Count()) Error();
  return Storage[n];
}

void TBitList::Set_Word(int32_t n, uint32_t value) {
  if (n < 0 || n >= Word_Count()) Error();
  Storage[n] = value;
}

// Bits stored past the size must not be counted, so the last partial word is masked: with size 40,
// word 0 counts in full and word 1 through the mask 0xFF.
int32_t TBitList::Count_Bits() const {
  int32_t total = 0;
  const int32_t full_words = Bit_Size / 32;
  for (int32_t w = 0; w < full_words; ++w) total += std::popcount(Storage[w]);
  const int32_t rest = Bit_Size % 32;
  // With no partial word, Storage[full_words] would lie past the block, hence the test on rest.
  if (rest > 0) total += std::popcount(Storage[full_words] & ((uint32_t{1} << rest) - 1u));
  return total;
}

int32_t Min_Int(int32_t a, int32_t b) { return a < b ? a : b; }
