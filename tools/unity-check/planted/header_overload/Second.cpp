#include "Coarse.h"

// Alone, this calls To_Pixels(float); after First.cpp, whose header declares
// To_Pixels(double), that overload is the exact match.
int Row_Pixels(double Height) { return To_Pixels(Height / 2); }
