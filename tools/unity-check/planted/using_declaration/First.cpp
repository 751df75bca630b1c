/*
 * The file-scope using-declaration makes Clamp(long) the exact match and lasts until the unit
 * ends.
 */
#include "Effects.h"

using effects::Clamp;

int Effect_Strength(long Raw) { return Clamp(Raw); }
