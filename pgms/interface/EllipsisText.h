#pragma once
// Texts that must end short of what stands beside them: a text too wide
// loses its end to "...", so that the reader sees it was cut.
#include <cstdint>
#include <string>

class TCanvas;

inline constexpr const char* Ellipsis = "...";

// Text when it is at most Width wide in the canvas's font; else its longest
// start that, followed by "...", is (or just "..." when none is).
std::string Ellipsis_Text(TCanvas& Canvas, const std::string& Text, int32_t Width);

// Draws Text at (X, Y) in the canvas's font when it is at most Width wide,
// else in the skin's small font in the same colour, cut with "..." when it
// is too wide for that as well. The canvas's font is left as it was. True
// when the whole text was drawn.
bool Draw_Text_Within(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text, int32_t Width);
