#pragma once
// The size of the screen the game runs on, in pixels. The interface stores
// the primary screen's size at start-up; until then (tests, the
// command-line host) it is 1024 x 768. Tests set other sizes to see the
// layouts that depend on it.
#include <cstdint>

int32_t Screen_Width();
int32_t Screen_Height();
void Set_Screen_Size(int32_t Width, int32_t Height);
