#pragma once
// Labels of the setup screens that must end short of the control beside
// them.
#include <cstdint>
#include <string>

class TCanvas;

// Draws Text at (X, Y) in the canvas's font when it is at most Width wide,
// else in the skin's small font in the same colour; a text too wide for
// that as well loses its end. The canvas's font is left as it was.
void Draw_Fitting_Text(TCanvas& Canvas, int32_t X, int32_t Y, const std::string& Text, int32_t Width);
