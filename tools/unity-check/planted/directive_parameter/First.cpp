/*
 * The using-directive reaches file scope even from inside the unnamed namespace, so Clamp(long)
 * matches exactly.
 */
#include "Effects.h"

namespace {
using namespace effects;
}  // namespace

int Effect_Strength(long Raw) { return Clamp(Raw); }
