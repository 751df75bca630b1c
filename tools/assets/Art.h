#pragma once
// Drawing helpers shared by every asset family: a fixed random sequence,
// the kit colours, a small built-in pixel font (so labels never depend on
// the fonts of the machine) and a few shapes.
//
// Exact black is the transparent colour of the game's pictures: pictures
// drawn opaque use Near_Black for their darkest colour, sprites leave their
// background exactly black.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <cstdint>
#include <string>

// A fixed pseudo-random sequence: the same seed gives the same pictures.
class TArt_Random {
public:
  explicit TArt_Random(uint32_t Seed) : State(Seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next();
  int32_t Range(int32_t Low, int32_t High);  // Low..High inclusive
  double Unit();                             // 0 <= x < 1

private:
  uint32_t State;
};

// Stable seed from a name.
uint32_t Name_Seed(const std::string& Name);

// Kit colours (the frame and button colours of the interface).
QColor Frame_Light();
QColor Frame_Dark();
QColor Frame_Shadow();
QColor Frame_Outer_Dark();
QColor Button_Blue();
QColor Button_Over();
QColor Button_Pressed();
QColor Disabled_Grey();
QColor Near_Black();

// A picture of the given size filled with one colour.
QImage New_Picture(int32_t Width, int32_t Height, const QColor& Fill = QColor(0, 0, 0));

// Replaces exact black by Near_Black: for pictures the game copies opaque.
void Make_Opaque(QImage& Picture);

// Pixel-font text: 5 x 7 glyphs a Scale-sized pixel each, 1 pixel apart.
// Letters are drawn upper case; unknown characters as blanks.
int32_t Text_Width(const std::string& Text, int32_t Scale = 1);
int32_t Text_Height(int32_t Scale = 1);
void Draw_Text(QImage& Picture, int32_t X, int32_t Y, const std::string& Text, const QColor& Colour,
               int32_t Scale = 1);
// Centred on (Centre_X, Centre_Y).
void Draw_Text_Centred(QImage& Picture, int32_t Centre_X, int32_t Centre_Y, const std::string& Text,
                       const QColor& Colour, int32_t Scale = 1);
// The largest scale (at most Max_Scale, at least 1) at which Text fits Width.
int32_t Fitting_Scale(const std::string& Text, int32_t Width, int32_t Max_Scale);

// A painter with antialiasing off: edges stay crisp and never blend into
// a colour the picture did not ask for.
void Start_Painter(QPainter& Painter, QImage& Picture);

// Starfield: random stars of varying brightness on the current content.
void Draw_Stars(QImage& Picture, TArt_Random& Random, int32_t Count);

// Soft radial glow (colour fading to nothing) added onto the picture.
void Add_Glow(QImage& Picture, QPointF Centre, double Radius, const QColor& Colour, double Strength = 1.0);
// Sprites are drawn with black as the transparent colour: the faint rim of a
// glow (every channel below Dim) becomes pure black, so it fades into what
// lies below instead of leaving a dark halo on a light background.
void Clear_Dim_Rim(QImage& Picture, const QRect& Area, int32_t Dim = 24);

// One frame of an explosion of Frames, Size x Size at (Left, Top), tinted;
// the black around it stays see-through.
void Draw_Explosion_Frame(QImage& Picture, int32_t Left, int32_t Top, int32_t Size, int32_t Frame, int32_t Frames,
                          const QColor& Tint, uint32_t Seed);

// Colour with its brightness scaled (factor 1 keeps it).
QColor Scaled(const QColor& Colour, double Factor);
// A colour of the hue wheel for index I of N.
QColor Hue_Colour(int32_t I, int32_t N, int32_t Saturation = 200, int32_t Value = 230);
