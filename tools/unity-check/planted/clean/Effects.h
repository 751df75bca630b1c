/*
 * Declares Clamp(int) globally and Clamp(long) in effects, so unqualified calls depend on visible
 * names.
 */
#pragma once
namespace effects {
int Clamp(long Value);
struct TLimits {
  int Low = 0;
  int High = 0;
};
}  // namespace effects
int Clamp(int Value);
