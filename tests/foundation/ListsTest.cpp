/*
 * Exercises three typed lists and a bit list through their public calls. List positions start at
 * 1, while bit and word numbers start at 0. Many checks push an object to a limit or pass a bad
 * argument, expect its own error class, and then confirm that count, capacity or items are as
 * before. One helper reads a whole list back for comparison, the other runs a single bad call and
 * inspects the error.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "foundation/Lists.h"

namespace {

// Widens the items to int64_t, so one vector type can hold the byte, word and longint values used
// here. An empty list gives an empty vector.
template <typename List>
std::vector<int64_t> Items_Of(const List& list) {
  std::vector<int64_t> out;
  for (int32_t i = 1; i <= list.Count(); ++i) out.push_back(list.Get(static_cast<typename List::Index_Type>(i)));
  return out;
}

// Needs the action to raise the list's own EListError with the exact text. The action is a plain
// function pointer, so a lambda passed here must capture nothing and gets the list as its
// argument.
template <typename List>
void Expect_Invalid_Index(List& list, void (*action)(List&)) {
  try {
    action(list);
    FAIL() << "no error raised";
  } catch (const typename List::EListError& e) {
    EXPECT_EQ(e.Message(), "Invalid Index");
  }
}

}  // namespace

TEST(Lists, ErrorClassesAreDistinctAndDeriveFromException) {
  static_assert(!std::is_same_v<TbyteList::EListError, TWordList::EListError>);
  static_assert(!std::is_same_v<TWordList::EListError, TLongintList::EListError>);
  static_assert(std::is_base_of_v<Exception, TbyteList::EListError>);
  static_assert(std::is_base_of_v<Exception, TWordList::EListError>);
  static_assert(std::is_base_of_v<Exception, TLongintList::EListError>);
  static_assert(std::is_base_of_v<Exception, EBitListError>);
  TWordList list;
  // A word-list error is not caught as a byte-list error.
  bool caught_as_word = false;
  try {
    try {
      list.Get(1);
    } catch (const TbyteList::EListError&) {
      FAIL() << "caught by the wrong class";
    }
  } catch (const TWordList::EListError&) {
    caught_as_word = true;
  }
  EXPECT_TRUE(caught_as_word);
}

TEST(Lists, GrowthSteps) {
  TWordList list;
  EXPECT_EQ(list.Capacity(), 0);
  std::vector<int32_t> capacities;
  for (int n = 1; n <= 50; ++n) {
    // Add returns the count before the call, a position from 0, whereas Get, Index_Of and Remove
    // work with positions from 1.
    EXPECT_EQ(list.Add(static_cast<uint16_t>(n)), n - 1);
    // Records a capacity only when it changes: 4 at first, 8 at the fifth item, 16 at the ninth,
    // 32 at the seventeenth, then steps of 16, so 48 at the 33rd and 64 at the 49th.
    if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 8, 16, 32, 48, 64}));

  TbyteList bytes;
  for (int n = 0; n < 4; ++n) bytes.Add(1);
  EXPECT_EQ(bytes.Capacity(), 4);
  bytes.Add(1);  // the fifth grows 4 -> 8
  EXPECT_EQ(bytes.Capacity(), 8);
  for (int n = 0; n < 3; ++n) bytes.Add(1);
  EXPECT_EQ(bytes.Capacity(), 8);
  bytes.Add(1);  // the ninth grows 8 -> 16
  EXPECT_EQ(bytes.Capacity(), 16);
}

TEST(Lists, LargestCapacities) {
  TWordList words;
  // A word list holds every 16-bit value once: growth reaches 65536 exactly.
  for (int n = 0; n < 65536; ++n) words.Add(static_cast<uint16_t>(n));
  EXPECT_EQ(words.Count(), 65536);
  EXPECT_EQ(words.Capacity(), 65536);
  EXPECT_THROW(words.Add(1), TWordList::EListError);
  EXPECT_EQ(words.Count(), 65536);
  EXPECT_EQ(words.Get(65536), 65535);
  EXPECT_THROW(words.Set_Capacity(65537), TWordList::EListError);
  EXPECT_THROW(words.Set_Count(65537), TWordList::EListError);

  TbyteList bytes;
  // 65520 is 16 * 4095, so growth in steps of 16 lands exactly on the limit.
  for (int n = 0; n < 65520; ++n) bytes.Add(static_cast<uint8_t>(n));
  EXPECT_EQ(bytes.Capacity(), 65520);
  // 65520 + 16 does not fit 16 bits: must still be refused, not wrapped.
  EXPECT_THROW(bytes.Add(1), TbyteList::EListError);
  EXPECT_EQ(bytes.Count(), 65520);
  EXPECT_THROW(bytes.Set_Capacity(65521), TbyteList::EListError);
  EXPECT_THROW(bytes.Set_Count(65535), TbyteList::EListError);

  TLongintList longs;
  longs.Set_Capacity(16380);
  EXPECT_THROW(longs.Set_Capacity(16381), TLongintList::EListError);
  for (int n = 0; n < 16380; ++n) longs.Add(n);  // the capacity was set beforehand
  EXPECT_THROW(longs.Add(1), TLongintList::EListError);
  EXPECT_EQ(longs.Get(16380), 16379);
}

TEST(Lists, IndexRulesOfTheWordList) {
  TWordList list;
  EXPECT_EQ(list.Index_Of(7), -1);
  for (uint16_t v : {10, 20, 30}) list.Add(v);
  using Action = void (*)(TWordList&);
  // With three items, 4 is already outside for Get, Put and Delete, while Insert accepts 4 and
  // refuses 5. A capacity of 2 would cut off the third item, so it is refused too.
  const Action bad[] = {
      [](TWordList& l) { l.Get(0); },       [](TWordList& l) { l.Get(4); },
      [](TWordList& l) { l.Get(-1); },      [](TWordList& l) { l.Put(0, 1); },
      [](TWordList& l) { l.Put(4, 1); },    [](TWordList& l) { l.Delete(0); },
      [](TWordList& l) { l.Delete(4); },    [](TWordList& l) { l.Insert(0, 1); },
      [](TWordList& l) { l.Insert(5, 1); }, [](TWordList& l) { l.Set_Capacity(2); },
      [](TWordList& l) { l.Set_Count(-1); },
  };
  for (Action a : bad) Expect_Invalid_Index(list, a);
  // After an error the list is unchanged.
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{10, 20, 30}));
  EXPECT_EQ(list.Capacity(), 4);

  list.Insert(4, 40);  // count + 1 appends
  list.Insert(1, 5);
  list.Insert(3, 15);
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{5, 10, 15, 20, 30, 40}));
  list.Put(2, 11);
  list.Delete(1);
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{11, 15, 20, 30, 40}));
  EXPECT_EQ(list.Index_Of(30), 4);
}

TEST(Lists, RemoveOfAbsentValueDiffersBetweenWordAndByteLists) {
  TWordList words;
  words.Add(3);
  words.Add(4);
  words.Add(3);
  EXPECT_EQ(words.Remove(9), -1);
  EXPECT_EQ(words.Count(), 3);
  EXPECT_EQ(words.Remove(3), 1);
  EXPECT_EQ(Items_Of(words), (std::vector<int64_t>{4, 3}));

  TbyteList bytes;
  bytes.Add(3);
  bytes.Add(4);
  // An absent value is an error here, not the -1 a word list returns, so code moved from one list
  // type to the other must handle it.
  EXPECT_THROW(bytes.Remove(9), TbyteList::EListError);
  EXPECT_EQ(Items_Of(bytes), (std::vector<int64_t>{3, 4}));
  EXPECT_EQ(bytes.Remove(4), 2);
  EXPECT_EQ(Items_Of(bytes), (std::vector<int64_t>{3}));
}

TEST(Lists, ByteListIndexZeroIsRefused) {
  TbyteList bytes;
  bytes.Add(1);
  using Action = void (*)(TbyteList&);
  const Action bad[] = {
      [](TbyteList& l) { l.Get(0); },
      [](TbyteList& l) { l.Put(0, 2); },
      [](TbyteList& l) { l.Delete(0); },
      [](TbyteList& l) { l.Insert(0, 2); },
  };
  for (Action a : bad) Expect_Invalid_Index(bytes, a);
  EXPECT_EQ(Items_Of(bytes), (std::vector<int64_t>{1}));
}

TEST(Lists, CountCapacityAndCopies) {
  TWordList list;
  list.Init_Zeros(5);
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(list.Capacity(), 5);
  // Puts a 9 in the last place so that a stale value would show when the count is raised again.
  list.Put(5, 9);
  list.Set_Count(2);  // lowering keeps the capacity
  EXPECT_EQ(list.Capacity(), 5);
  list.Set_Count(7);  // new items are 0, including the one that held 9
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(list.Capacity(), 7);
  EXPECT_THROW(list.Init_Zeros(65537), TWordList::EListError);
  EXPECT_EQ(list.Count(), 7);

  TWordList other;
  other.Add(1);
  other.Add(2);
  list.Assign(other);
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{1, 2}));
  // The capacity follows the source's count of 2, not its capacity of 4.
  EXPECT_EQ(list.Capacity(), 2);
  list.Assign(list);
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{1, 2}));
  list.Append(other);
  // The list is both source and target, so the number of items to copy, 4, has to be fixed before
  // the first one is added.
  list.Append(list);
  EXPECT_EQ(Items_Of(list), (std::vector<int64_t>{1, 2, 1, 2, 1, 2, 1, 2}));

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);

  TLongintList longs;
  longs.Add(-5);
  longs.Add(2147483647);
  TLongintList copy;
  copy.Assign(longs);
  EXPECT_EQ(Items_Of(copy), (std::vector<int64_t>{-5, 2147483647}));
  TLongintList moved(std::move(copy));
  EXPECT_EQ(moved.Count(), 2);
  EXPECT_EQ(copy.Count(), 0);  // NOLINT(bugprone-use-after-move)
}

TEST(BitList, GrowsWhenSetPastItsSize) {
  TBitList bits;
  EXPECT_EQ(bits.Get_Size(), 0);
  EXPECT_EQ(bits.Word_Count(), 0);
  bits.Set_Bit(40, true);
  // Setting bit 40 makes the size 40 + 1. Bit 40 lies in word 40 / 32 = 1 at place 40 - 32 = 8,
  // hence two words and the value 1u << 8 below.
  EXPECT_EQ(bits.Get_Size(), 41);
  EXPECT_EQ(bits.Word_Count(), 2);
  EXPECT_TRUE(bits.Get_Bit(40));
  EXPECT_FALSE(bits.Get_Bit(39));
  EXPECT_EQ(bits.Get_Word(1), 1u << 8);
  try {
    // Bit 41 has room in the second word but is past the size, and reading does not grow the list.
    bits.Get_Bit(41);
    FAIL();
  } catch (const EBitListError& e) {
    EXPECT_EQ(e.Message(), "BitList Error");
  }
  EXPECT_THROW(bits.Get_Bit(-1), EBitListError);
  EXPECT_THROW(bits.Set_Size(-1), EBitListError);
  // A negative index never reaches memory.
  EXPECT_THROW(bits.Set_Bit(-1, true), EBitListError);
  // The new size would be 2147483648, which int32_t cannot hold, so the call must raise and leave
  // the size at 41.
  EXPECT_THROW(bits.Set_Bit(2147483647, true), EBitListError);
  EXPECT_EQ(bits.Get_Size(), 41);
  bits.Set_Bit(40, false);
  EXPECT_FALSE(bits.Get_Bit(40));
}

TEST(BitList, ResizingKeepsOrDropsWords) {
  TBitList bits;
  bits.Set_Bit(0, true);
  bits.Set_Bit(5, true);
  bits.Set_Bit(33, true);
  EXPECT_EQ(bits.Count_Bits(), 3);
  // Same word count: the block stays and bit 5 survives past the size.
  bits.Set_Size(40);
  // Three bits need one word, so bit 33 goes with the second word, while bit 5 stays in the first,
  // not counted by Count_Bits until the size covers it again.
  bits.Set_Size(3);
  EXPECT_EQ(bits.Word_Count(), 1);
  EXPECT_EQ(bits.Count_Bits(), 1);
  bits.Set_Size(6);
  EXPECT_TRUE(bits.Get_Bit(5));
  // Growing to a new word count copies the old words and zero-fills the rest.
  bits.Set_Size(70);
  EXPECT_EQ(bits.Word_Count(), 3);
  EXPECT_TRUE(bits.Get_Bit(0));
  EXPECT_FALSE(bits.Get_Bit(33));
  EXPECT_EQ(bits.Get_Word(2), 0u);

  bits.Set_Word(2, 0xFFFFFFFFu);  // only bits 64..69 are inside the size
  // Bits 0 and 5 from before plus bits 64 to 69 give 8; the other 26 set bits of the last word are
  // not counted.
  EXPECT_EQ(bits.Count_Bits(), 2 + 6);
  EXPECT_THROW(bits.Get_Word(3), EBitListError);
  EXPECT_THROW(bits.Set_Word(-1, 0), EBitListError);

  bits.Set_Size(0);
  EXPECT_EQ(bits.Word_Count(), 0);
  EXPECT_EQ(bits.Count_Bits(), 0);
}

TEST(BitList, MinInt) {
  EXPECT_EQ(Min_Int(3, -4), -4);
  EXPECT_EQ(Min_Int(-4, 3), -4);
  EXPECT_EQ(Min_Int(7, 7), 7);
}
