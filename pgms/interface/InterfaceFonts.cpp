/*
 * Fills a caller's font with a fixed face, point size and colour through one shared helper. The
 * two button presets differ in colour alone, so switching between them keeps a caption's size.
 */
#include "interface/InterfaceFonts.h"

namespace {
void Set_Font(TFont& Font, const char* Face, int32_t Points, TColour Colour) {
  Font.Name = Face;
  Font.Set_Size(Points);
  Font.Colour = Colour;
}
}  // namespace

void Set_Medium_Font(TFont& Font) { Set_Font(Font, "Futurist Medium", 10, Colours::White); }
void Set_Small_Font(TFont& Font) { Set_Font(Font, "Futurist small", 8, Colours::White); }
void Set_Tiny_Font(TFont& Font) { Set_Font(Font, "Small Fonts", 6, Colours::White); }
void Set_Button_Font(TFont& Font) { Set_Font(Font, "Orq Text Button", 12, Colours::White); }
void Set_Button_Font_Blue(TFont& Font) { Set_Font(Font, "Orq Text Button", 12, Text_Button_Blue); }
