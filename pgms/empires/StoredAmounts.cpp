/*
 * Adds signed amounts to empire stocks in 64 bits before capping: 1999999999 plus 5 stores
 * 2000000000, and a negative Amount can take a stock below zero.
 */
#include "empires/StoredAmounts.h"

#include <algorithm>

#include "empires/Empire.h"
#include "foundation/Rounding.h"

int32_t Capped_Stored_Sum(int32_t Stored, int64_t Amount) {
  return std::min(Clamp_To_Int32(static_cast<int64_t>(Stored) + Amount), Stored_Amount_Cap);
}

void Add_Stored_Amount(TEmpire& Empire, int32_t Kind, int64_t Amount) {
  if (Kind < 1 || Kind > Stored_Amount_Count) return;
  int32_t& Stored = Empire.Stored_Amounts[static_cast<size_t>(Kind)];
  Stored = Capped_Stored_Sum(Stored, Amount);
}
