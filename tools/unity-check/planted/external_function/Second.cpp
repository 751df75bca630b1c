#include "Rounding.h"

// Alone, this calls the header's Round_Up(float); after First.cpp its
// Round_Up(double) is the better match.
int Rows_For(double Height) { return Round_Up(Height / 20); }
