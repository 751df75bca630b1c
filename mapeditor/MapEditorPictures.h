#pragma once
// The editor's own pictures, drawn when first asked for: the 600 x 400
// splash picture and the ten 16 x 16 toolbar glyphs.
#include <QIcon>
#include <QPixmap>

namespace Map_Editor {

QPixmap Splash_Picture();
// Glyph N (0..9) of the toolbar buttons, in their order.
QIcon Tool_Glyph(int N);

}  // namespace Map_Editor
