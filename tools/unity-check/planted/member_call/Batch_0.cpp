// Generated: a batch of planted sources, compiled as one unit.
#include "First.cpp"
#include "Second.cpp"
