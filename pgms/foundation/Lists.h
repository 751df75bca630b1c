#pragma once
// Growable 1-based lists of fixed-width integers and a packed bit list.
//
// The three integer lists share one implementation but keep their own item,
// count and index widths, their own largest capacity and their own error
// class, each named EListError
// (TbyteList::EListError, TWordList::EListError, TLongintList::EListError are
// distinct classes, all derived from Exception, all saying "Invalid Index").
#include <cstdint>
#include <memory>

#include "foundation/Exception.h"

template <typename Item, typename Index, int32_t Largest_Capacity>
class TInteger_List_Base {
public:
  using Item_Type = Item;
  using Index_Type = Index;
  static constexpr int32_t Max_Capacity = Largest_Capacity;

  class EListError : public Exception {
  public:
    EListError() : Exception("Invalid Index") {}
  };

  TInteger_List_Base() = default;
  ~TInteger_List_Base() = default;
  TInteger_List_Base(const TInteger_List_Base&) = delete;
  TInteger_List_Base& operator=(const TInteger_List_Base&) = delete;
  // A moved-from list is empty.
  TInteger_List_Base(TInteger_List_Base&& other) noexcept;
  TInteger_List_Base& operator=(TInteger_List_Base&& other) noexcept;

  Index Count() const { return Items_Count; }
  Index Capacity() const { return Items_Capacity; }

  void Clear();
  void Assign(const TInteger_List_Base& other);
  // Returns the count before the call: the new item's 0-based position.
  Index Add(Item value);
  Item Get(Index i) const;
  void Put(Index i, Item value);
  void Delete(Index i);
  // 1-based position of the first equal item, -1 when there is none.
  int32_t Index_Of(Item value) const;
  void Set_Capacity(Index n);
  void Set_Count(Index n);

  [[noreturn]] void Error() const;
  void Grow();

protected:
  void Init_Zeros(Index n);
  void Insert(Index i, Item value);
  void Append(const TInteger_List_Base& other);

private:
  void Check_Index(Index i) const;
  // Wide argument so that growth past the limit is caught before any
  // narrowing to the index width.
  void Change_Capacity(int64_t n);

  std::unique_ptr<Item[]> Items;
  Index Items_Count = 0;
  Index Items_Capacity = 0;
};

// 8-bit items, 16-bit unsigned count and index, at most 65520 items (a
// block of at most 65520 bytes, as the 32-bit list below).
// Index 0 and the removal of an absent value raise EListError.
class TbyteList : public TInteger_List_Base<uint8_t, uint16_t, 65520> {
public:
  using TInteger_List_Base::Init_Zeros;
  using TInteger_List_Base::Insert;
  // Raises EListError when the value is absent.
  int32_t Remove(uint8_t value);
};

// 16-bit items, signed 32-bit count and index, at most 65536 items: a word
// list is the game's list of object ids, and a registry-wide list must hold
// every id the registry hands out (1..65535), which a 65520-byte block
// (32760 items) could not.
inline constexpr int32_t Word_List_Max_Capacity = 65536;
class TWordList : public TInteger_List_Base<uint16_t, int32_t, Word_List_Max_Capacity> {
public:
  using TInteger_List_Base::Append;
  using TInteger_List_Base::Init_Zeros;
  using TInteger_List_Base::Insert;
  // Returns -1 and leaves the list unchanged when the value is absent.
  int32_t Remove(uint16_t value);
};

// Signed 32-bit items and count, at most 16380 items.
class TLongintList : public TInteger_List_Base<int32_t, int32_t, 16380> {};

class EBitListError : public Exception {
public:
  EBitListError() : Exception("BitList Error") {}
};

// Packed bits with 0-based access; bit i lives in word i / 32 at bit
// position i % 32 counted from the least significant bit.
class TBitList {
public:
  TBitList() = default;
  ~TBitList();
  TBitList(const TBitList&) = delete;
  TBitList& operator=(const TBitList&) = delete;
  TBitList(TBitList&& other) noexcept;
  TBitList& operator=(TBitList&& other) noexcept;

  [[noreturn]] void Error() const;
  int32_t Get_Size() const { return Bit_Size; }
  void Set_Size(int32_t n);
  // Grows the list when i is at or past its size.
  void Set_Bit(int32_t i, bool on);
  bool Get_Bit(int32_t i) const;
  int32_t Word_Count() const;
  // Storage word n (0-based), for the stream form.
  uint32_t Get_Word(int32_t n) const;
  void Set_Word(int32_t n, uint32_t value);
  int32_t Count_Bits() const;

private:
  int32_t Bit_Size = 0;
  std::unique_ptr<uint32_t[]> Storage;
};

int32_t Min_Int(int32_t a, int32_t b);
