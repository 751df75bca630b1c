#pragma once
// "Rounded" in the rules means to nearest with exact halves to the even
// neighbour; std::round would send halves away from zero.
#include <cmath>
#include <cstdint>

inline double Round_Half_Even(double value) { return std::nearbyint(value); }

inline int64_t Round_To_Int(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// Dropping the fraction toward zero.
inline int64_t Truncate_To_Int(double value) { return static_cast<int64_t>(std::trunc(value)); }
