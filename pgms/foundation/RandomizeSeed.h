#pragma once
// A seed Randomize takes in place of the clock (none: the clock again), so
// that a test playing a game generated from the start menu gets one galaxy
// every run.
#include <cstdint>
#include <optional>

void Set_Randomize_Seed(std::optional<uint32_t> Seed);
