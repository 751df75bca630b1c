#pragma once
// Painting of the game's windows: the frames of small dialogs, of the
// full-size dialog base and of full-screen windows, the main screen's
// pictures, the set-up every dialog form runs, and the small canvas
// routines used across all dialogs (wrapped text, outlines, number badges,
// level pips).
//
// Rectangles follow the canvas rule: right and bottom lie just outside.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "interface/InterfaceFonts.h"
#include "platform/Canvas.h"

class QLabel;
class QWidget;

// Line colours of frames ($BBGGRR).
namespace Frame_Colours {
constexpr TColour Light = 0xC77E64;
constexpr TColour Dark = 0xA2654F;
constexpr TColour Shadow = 0x8A5745;
constexpr TColour Outer_Dark = 0x724838;
}  // namespace Frame_Colours

// --- frames ---------------------------------------------------------------
// One 25 x 25 corner tile of the Main_Parts skin.
void Draw_Corner_Tile(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Tile);
// Draw_Frame_Rect of (0, 0, Width, Height).
void Draw_Dialog_Frame(TCanvas& Canvas, int32_t Width, int32_t Height);
// Corner tiles and a light and a dark frame line around R.
void Draw_Frame_Rect(TCanvas& Canvas, const TRect& R);
// The frame of the full-size dialog; Tall reaches to 143 pixels above the
// screen's bottom.
void Draw_Base_Dialog_Frame(TCanvas& Canvas, bool Tall);
// The frame of full-screen windows (screen size from the platform).
void Draw_Screen_Frame(TCanvas& Canvas);
// The main screen pictures at the positions of the screen layout.
void Draw_Main_Screen_Parts(TCanvas& Canvas);

// --- forms ----------------------------------------------------------------
// Cursor 998, no border, black, centred on the screen, children styled,
// the medium font.
void Setup_Dialog_Form(QWidget* Form);
void Center_On_Screen(QWidget* Control);
// The form and its direct child labels and edit controls: black background,
// medium font.
void Style_Child_Controls(QWidget* Form);
// A label's font and text colour from a game font.
void Set_Label_Font(QLabel* Label, const TFont& Font);

// --- canvas routines ------------------------------------------------------
// Font, brush and pen black, brush and pen solid.
void Reset_Canvas(TCanvas& Canvas);
// Height of the text wrapped at Width, plus 2.
int32_t Get_Wrapped_Text_Height(TCanvas& Canvas, const std::string& Text, int32_t Width);
// Wrapped text in R; each gives the height drawn.
int32_t Draw_Wrapped_Text(TCanvas& Canvas, const std::string& Text, const TRect& R);
int32_t Draw_Wrapped_Text_Centred(TCanvas& Canvas, const std::string& Text, const TRect& R);
int32_t Draw_Wrapped_Text_Right(TCanvas& Canvas, const std::string& Text, const TRect& R);
// Sets the first of Fonts (largest first) in which Text, wrapped at Width,
// is no taller than Height, the last one when none is; the colour stays.
void Set_Fitting_Font(TCanvas& Canvas, const std::string& Text, int32_t Width, int32_t Height,
                      std::initializer_list<void (*)(TFont&)> Fonts);
// True when an edge of one lies within the other's extent in both
// directions (bounds inclusive), either way round.
bool Rects_Overlap(const TRect& A, const TRect& B);
// True when B lies wholly inside A.
bool Rect_Contains(const TRect& A, const TRect& B);
// 1-pixel outline in frame light (Draw_Line_Rect) or a colour, clear inside.
void Draw_Line_Rect(TCanvas& Canvas, const TRect& R);
void Draw_Colour_Rect(TCanvas& Canvas, const TRect& R, TColour Colour);
// The longest leading part of Text no wider than Width.
std::string Fit_Text(TCanvas& Canvas, const std::string& Text, int32_t Width);

// Colours of group and formation numbers 1..10 (black for any other).
TColour Get_Group_Colour(int32_t N);
TColour Get_Group_Text_Colour(int32_t N);
// The number on a box of its group colour (26 x 18 large, else 14 x 10).
void Draw_Group_Number(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t N, bool Large);
// The number in white on a 14 x 12 box, blue or red.
void Draw_Number_Badge(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t N, bool Blue);
// A box of 0 to 3 pips ending at Right_X: none for 0, one up to 200, two
// below 1000, three from 1000.
void Draw_Level_Pips(TCanvas& Canvas, int32_t Right_X, int32_t Y, TColour Colour, int32_t Value);
// The level pips of a colonised planet's population in its owner's colour,
// at X + 36; nothing for anything else.
void Draw_Population_Pips(TCanvas& Canvas, int32_t X, int32_t Y, uint16_t Object_Id);
