#pragma once
// The owned, 1-based global tables of rule records (tech areas, components,
// mounts, hulls ...). A record's number is its position; index 0 is never
// used. The table owns its records and frees them when cleared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"

// A record number outside 1..Count.
class ERule_Table_Error : public Exception {
public:
  explicit ERule_Table_Error(int32_t Index)
      : Exception("List index out of bounds (" + std::to_string(Index) + ")") {}
};

template <typename T>
class TRule_Table {
public:
  TRule_Table() = default;
  TRule_Table(const TRule_Table&) = delete;
  TRule_Table& operator=(const TRule_Table&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }

  // Record Index; raises ERule_Table_Error outside 1..Count.
  T& operator[](int32_t Index) const {
    T* Item = Find(Index);
    if (!Item) throw ERule_Table_Error(Index);
    return *Item;
  }
  // Record Index, or null outside 1..Count.
  T* Find(int32_t Index) const {
    if (Index < 1 || Index > Count()) return nullptr;
    return Items[static_cast<size_t>(Index - 1)].get();
  }

  // A loader's step for record Index: the table is cut or grown to Index
  // entries and Item becomes the last one (the record it replaces is freed).
  void Put_Last(int32_t Index, std::unique_ptr<T> Item) {
    if (Index < 1) throw ERule_Table_Error(Index);
    Items.resize(static_cast<size_t>(Index));
    Items.back() = std::move(Item);
  }

  void Clear() { Items.clear(); }

private:
  std::vector<std::unique_ptr<T>> Items;
};
