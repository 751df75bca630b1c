/*
 * Puts Clamp(long) in effects beside a global Clamp(int), which unqualified calls find by default.
 */
#pragma once
namespace effects {
int Clamp(long Value);
}
int Clamp(int Value);
