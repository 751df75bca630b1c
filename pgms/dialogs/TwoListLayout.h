#pragma once
// The side-by-side layout of the dialogs that move things between two
// lists (fleet transfer, cargo transfer, jettison): where the lists stand
// and their captions above and hints below.
#include <cstdint>
#include <string>

class TCanvas;
class QWidget;

namespace Two_Lists {
constexpr int32_t Left_X = 17, Right_X = 296, Top = 57, Height = 390;
constexpr int32_t Left_Width = 272, Right_Width = 278;

// Captions in the medium font at y 40, hints in the small font under the
// lists (the right one aligned to its list's right edge).
void Paint_Labels(TCanvas& Canvas, const std::string& Left_Caption, const std::string& Right_Caption,
                  const std::string& Left_Hint, const std::string& Right_Hint);
}  // namespace Two_Lists
