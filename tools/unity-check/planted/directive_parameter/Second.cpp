#include "Effects.h"

// A parameter of the called name in another function hides nothing at the
// call below: after First.cpp, effects::Clamp joins its overload set.
int Doubled(int Clamp) { return Clamp * 2; }

int Shield_Strength(long Raw) { return Clamp(Raw); }
