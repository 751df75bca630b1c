/*
 * Calls bind the same after First.cpp: both Clamp calls are qualified, and TPanel's own
 * Cells_Width hides the file-local one.
 */
#include "Effects.h"

namespace {
int Rows_Height(int Rows) { return Rows * 20; }
}  // namespace

class TPanel {
 public:
  int Cells_Width(int Cells) const { return Cells * 8; }
  int Width() const { return Cells_Width(4); }
};

int Shield_Strength(short Raw) { return ::Clamp(Raw) + Rows_Height(1) + effects::Clamp(1L); }
// The parameter can be named CELL after First.cpp only because that file undefines the macro.
int CELL_Count(int CELL) { return CELL; }
