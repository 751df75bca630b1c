#pragma once
// The five font presets every window of the game draws its texts with.
// Each sets face, size, style (always plain) and colour of a font, whether
// a canvas's font or the font a control paints with.
#include <cstdint>

#include "platform/Canvas.h"

// The blue of text-button captions.
constexpr TColour Text_Button_Blue = 0xC27B61;

void Set_Medium_Font(TFont& Font);       // "Futurist Medium", 10 pt, white
void Set_Small_Font(TFont& Font);        // "Futurist small", 8 pt, white
void Set_Tiny_Font(TFont& Font);         // "Small Fonts", 6 pt, white
void Set_Button_Font(TFont& Font);       // "Orq Text Button", 12 pt, white
void Set_Button_Font_Blue(TFont& Font);  // "Orq Text Button", 12 pt, text-button blue
