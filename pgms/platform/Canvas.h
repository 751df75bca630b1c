#pragma once
// Bitmaps and the canvas the game draws on.
//
// Plain C++ on the outside (the engine passes canvases and bitmaps around
// without seeing how they are made); inside, each bitmap is a 24-bit image
// and every drawing call paints it directly.
//
// Conventions the drawing code relies on:
// - Colours are 24-bit values written $BBGGRR (red in the low byte). Bits
//   above the 24 (a palette-relative mark) are ignored when drawing.
// - A rectangle's right and bottom lie just outside it: (0, 0, 10, 5) covers
//   columns 0..9 and rows 0..4, for fills and outlines alike.
// - A line from a point to another leaves out its last point.
// - Texts are single bytes shown as Latin-1. A text's height is its font's
//   cell height (ascent plus descent) and its width its horizontal advance;
//   text drawn with a solid brush first fills its cell with the brush.
// - Drawing with a bitmap marked transparent leaves the target unchanged
//   wherever the bitmap is black.
// - Drawing outside the bitmap is clipped; reading a pixel outside it gives
//   Invalid_Colour.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TColour = uint32_t;

namespace Colours {
constexpr TColour Black = 0x000000;
constexpr TColour White = 0xFFFFFF;
constexpr TColour Red = 0x0000FF;
constexpr TColour Blue = 0xFF0000;
constexpr TColour Green = 0x008000;
constexpr TColour Lime = 0x00FF00;
constexpr TColour Yellow = 0x00FFFF;
constexpr TColour Purple = 0x800080;
constexpr TColour Cyan = 0xFFFF00;
constexpr TColour Maroon = 0x000080;
constexpr TColour Olive = 0x008080;
constexpr TColour Grey = 0x808080;
}  // namespace Colours

// What Get_Pixel gives outside the bitmap.
constexpr TColour Invalid_Colour = 0xFFFFFFFF;

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};

// Rectangle from its top-left corner and size.
inline TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  return TRect{Left, Top, Left + Width, Top + Height};
}

enum class TPen_Style { Solid, Dot, Clear };
enum class TBrush_Style { Solid, Clear };

struct TPen {
  TColour Colour = Colours::Black;
  int32_t Width = 1;
  TPen_Style Style = TPen_Style::Solid;
};

struct TBrush {
  TColour Colour = Colours::White;
  TBrush_Style Style = TBrush_Style::Solid;
};

// A font by face name. Size is in points on a 96-dpi screen; a Height above
// 0 asks for that cell height in pixels instead (the size is then ignored).
// Faces the game names are mapped to installed ones by platform/Fonts.h.
struct TFont {
  std::string Name = "Futurist Medium";
  int32_t Size = 10;
  int32_t Height = 0;
  TColour Colour = Colours::Black;
  bool Bold = false;
  // Sets a size in points and forgets any cell height.
  void Set_Size(int32_t Points) {
    Size = Points;
    Height = 0;
  }
};

enum class TText_Align { Left, Centre, Right };

class TBitmap;

class TCanvas {
public:
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint Pen_Pos;

  // Called with the changed area after each drawing call (a form uses it
  // to bring the change to the screen).
  std::function<void(const TRect& Changed)> On_Change;

  explicit TCanvas(TBitmap& Target) : Target(Target) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBitmap& Bitmap() const { return Target; }

  // Fills with the brush; nothing with a clear brush.
  void Fill_Rect(const TRect& R);
  // Outlined with the pen and filled with the brush (either may be clear).
  void Rectangle(const TRect& R);
  void Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) { Rectangle(TRect{Left, Top, Right, Bottom}); }
  void Ellipse(const TRect& R);
  // Pen only, each segment without its last point.
  void Move_To(int32_t X, int32_t Y) { Pen_Pos = TPoint{X, Y}; }
  void Line_To(int32_t X, int32_t Y);
  void Polyline(const std::vector<TPoint>& Points);
  // Closed outline with the pen, filled with the brush (triangles and the like).
  void Polygon(const std::vector<TPoint>& Points);

  void Set_Pixel(int32_t X, int32_t Y, TColour Colour);
  TColour Get_Pixel(int32_t X, int32_t Y) const;

  // Text with its top-left corner at (X, Y); the pen moves to its right end.
  void Text_Out(int32_t X, int32_t Y, const std::string& Text);
  // Text_Out clipped to R; a solid brush fills all of R first.
  void Text_Rect(const TRect& R, int32_t X, int32_t Y, const std::string& Text);
  int32_t Text_Width(const std::string& Text) const;
  int32_t Text_Height(const std::string& Text) const;
  TPoint Text_Extent(const std::string& Text) const;  // width, height

  // Text broken into lines at spaces to fit R's width (a line feed always
  // breaks; a word wider than R keeps a line of its own), each line aligned
  // in R, clipped to R. Gives the height of the lines; Measure_Only draws
  // nothing.
  int32_t Draw_Wrapped_Text(const TRect& R, const std::string& Text, TText_Align Align, bool Measure_Only = false);
  // The lines Draw_Wrapped_Text makes of Text at that width.
  std::vector<std::string> Wrap_Text(const std::string& Text, int32_t Width) const;

  // Copies Source_Rect of Source into Dest, stretched when their sizes
  // differ. Source may be this canvas.
  void Copy_Rect(const TRect& Dest, const TCanvas& Source, const TRect& Source_Rect);
  // The whole bitmap at (X, Y), keeping the target where it is black when
  // the bitmap is marked transparent.
  void Draw(int32_t X, int32_t Y, const TBitmap& Source);
  // Source_Rect of Source at (X, Y), keeping the target where the source is
  // black.
  void Copy_Transparent(int32_t X, int32_t Y, const TCanvas& Source, const TRect& Source_Rect);

  // Black brush, pen and font, solid brush and pen (what dialogs start from).
  void Reset();

private:
  void Changed(const TRect& R);
  void Draw_Text(const TRect* Clip, int32_t X, int32_t Y, const std::string& Text);
  TBitmap& Target;
};

class TBitmap {
public:
  TBitmap();
  TBitmap(int32_t Width, int32_t Height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const;
  int32_t Height() const;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  // Keeps the picture where the sizes overlap; new area black.
  void Set_Size(int32_t Width, int32_t Height);
  // Drops the picture: the new size, all black.
  void Clear(int32_t Width, int32_t Height);
  void Assign(const TBitmap& Source);

  // Loads a picture file (a game path; ".bmp" and the other formats Qt
  // reads). False, and the bitmap unchanged, when it cannot be read.
  bool Load_From_File(const std::string& Path);
  // Writes a PNG (tests and screenshots). False when it cannot.
  bool Save_To_Png(const std::string& Path) const;

  bool Transparent = false;  // drawn with black as the transparent colour

  TCanvas& Canvas() { return The_Canvas; }
  const TCanvas& Canvas() const { return The_Canvas; }

  struct TImpl;
  TImpl& Impl() const { return *Data; }

private:
  std::unique_ptr<TImpl> Data;
  TCanvas The_Canvas;
};

// Sets the bitmap's size and drops its old picture (the device pixel
// format is the bitmap's only format).
void Reset_Bitmap(TBitmap* Bitmap, int32_t Width, int32_t Height);

// Draws cell N (counted from 0, row by row) of a picture sheet of
// Cell_Width x Cell_Height cells, Columns to a row, at (X, Y); transparent
// or opaque. A sheet with no whole cell in a row (Columns 0) or one that
// failed to load draws nothing.
void Draw_Sheet_Cell(TCanvas& Target, int32_t X, int32_t Y, const TBitmap& Sheet, int32_t Cell_Width,
                     int32_t Cell_Height, int32_t Columns, int32_t N, bool Transparent);
