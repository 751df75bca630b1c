#include "Effects.h"

// Alone, Clamp is the global Clamp(int); after First.cpp's using-declaration,
// effects::Clamp joins the overload set.
int Shield_Strength(long Raw) { return Clamp(Raw); }
