#pragma once
// "Rounded" in the rules means to nearest with exact halves to the even
// neighbour; std::round would send halves away from zero.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>

inline double Round_Half_Even(double value) { return std::nearbyint(value); }

inline int64_t Round_To_Int(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// Dropping the fraction toward zero.
inline int64_t Truncate_To_Int(double value) { return static_cast<int64_t>(std::trunc(value)); }

// A wide sum held in the 32-bit range instead of wrapping.
inline int32_t Clamp_To_Int32(int64_t Value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
