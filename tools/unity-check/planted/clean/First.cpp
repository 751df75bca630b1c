// What a batch tolerates: a macro undone at the end, a directive inside a
// function, file-local names no later source calls.
#include "Effects.h"

#define CELL 16

namespace {
int Cells_Width(int Cells) { return Cells * CELL; }
}  // namespace

int Effect_Strength(long Raw) {
  using namespace effects;
  return Clamp(Raw) + Cells_Width(1);
}

#undef CELL
