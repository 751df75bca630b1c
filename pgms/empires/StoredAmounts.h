#pragma once
// Additions to an empire's stored amounts. Every addition (gifts, trades,
// tributes, surrender, the turn's income) saturates at one cap instead of
// wrapping past the 32-bit range.
#include <cstdint>

class TEmpire;

// The largest amount any stored kind may hold.
inline constexpr int32_t Stored_Amount_Cap = 2000000000;

// Stored + Amount held at Stored_Amount_Cap (and at the 32-bit floor).
int32_t Capped_Stored_Sum(int32_t Stored, int64_t Amount);
// Adds Amount to the empire's stored amount of Kind 1..5 with the cap; a
// kind outside 1..5 changes nothing.
void Add_Stored_Amount(TEmpire& Empire, int32_t Kind, int64_t Amount);
