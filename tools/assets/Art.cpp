/*
 * Draws the basic marks that pictures are built from, partly by writing 32-bit pixels straight
 * into a QImage and partly through a QPainter. The helpers build on one another: centred text is
 * measured first and then handed to Draw_Text, which takes its shapes from a fixed glyph table,
 * and an explosion frame is put together from a blank picture and several glows. The one state
 * carried between calls is the TArt_Random a caller passes along, so the number and order of its
 * draws decide the picture. Pixel rows are read as QRgb, which fits the RGB32 images New_Picture
 * makes.
 */
#include "Art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {
const double Pi = 3.14159265358979323846;
}  // namespace

uint32_t TArt_Random::Next() {
  // xorshift32: a tiny generator whose output is the same everywhere.
  State ^= State << 13;
  State ^= State >> 17;
  State ^= State << 5;
  return State;
}

// High must not be below Low, or the divisor is zero or wraps. Range(70, 255) takes the remainder
// by 186, which is 0 to 185, and so gives 70 to 255.
int32_t TArt_Random::Range(int32_t Low, int32_t High) {
  return Low + static_cast<int32_t>(Next() % static_cast<uint32_t>(High - Low + 1));
}

// Dropping 8 bits leaves a 24-bit number, at most 16777215, so the quotient stays below 1 and a
// double holds it exactly.
double TArt_Random::Unit() { return (Next() >> 8) / 16777216.0; }

// FNV-1a hash over the lower-cased bytes, so names that differ only in case get the same seed and
// therefore the same picture. The result is never 0.
uint32_t Name_Seed(const std::string& Name) {
  uint32_t Hash = 2166136261u;
  for (unsigned char C : Name) {
    Hash ^= static_cast<uint32_t>(std::tolower(C));
    Hash *= 16777619u;
  }
  return Hash == 0 ? 1 : Hash;
}

// The interface writes its colours as $BBGGRR; these are the same colours.
QColor Frame_Light() { return QColor(0x64, 0x7E, 0xC7); }
QColor Frame_Dark() { return QColor(0x4F, 0x65, 0xA2); }
QColor Frame_Shadow() { return QColor(0x45, 0x57, 0x8A); }
QColor Frame_Outer_Dark() { return QColor(0x38, 0x48, 0x72); }
QColor Button_Blue() { return QColor(0x61, 0x7B, 0xC2); }
QColor Button_Over() { return QColor(0x6C, 0x8A, 0xDC); }
QColor Button_Pressed() { return QColor(0x7D, 0x9F, 0xFF); }
QColor Disabled_Grey() { return QColor(0x2D, 0x2D, 0x2D); }
// Dark enough to pass for black, yet not zero in any channel, so it is not taken for the
// transparent colour.
QColor Near_Black() { return QColor(4, 4, 10); }

QImage New_Picture(int32_t Width, int32_t Height, const QColor& Fill) {
  // Several helpers cast scan lines to QRgb, so the format must stay at 32 bits a pixel. A new
  // QImage holds undefined pixels until it is filled.
  QImage Picture(Width, Height, QImage::Format_RGB32);
  Picture.fill(Fill);
  return Picture;
}

// Expects a 32-bit picture. It belongs after the last drawing step, since anything drawn later
// could bring exact black back in.
void Make_Opaque(QImage& Picture) {
  const QRgb Replacement = Near_Black().rgb();
  for (int32_t Y = 0; Y < Picture.height(); ++Y) {
    QRgb* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
    // The mask leaves the top byte out of the comparison, so a black pixel matches whatever its
    // alpha byte holds.
    for (int32_t X = 0; X < Picture.width(); ++X)
      if ((Line[X] & 0xFFFFFF) == 0) Line[X] = Replacement;
  }
}

namespace {

// 5 x 7 glyphs, row by row, '#' set.
struct TGlyph {
  char Character;
  // Exactly 35 characters, five for each of seven rows from the top; Draw_Text reads up to index
  // 34 without checking the length.
  const char* Rows;
};

// Letters are listed in upper case because Glyph_Rows converts before it searches. The array size
// has to follow when a glyph is added.
constexpr std::array<TGlyph, 50> Glyphs = {{
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
    {'C', ".###.#...##....#....#....#...#.###."}, {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
    {'G', ".###.#...##....#.####...##...#.###."}, {'H', "#...##...##...#######...##...##...#"},
    {'I', ".###...#....#....#....#....#...###."}, {'J', "..###...#....#....#.#..#.#..#..##.."},
    {'K', "#...##..#.#.#..##...#.#..#..#.#...#"}, {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##.#.##...##...##...#"}, {'N', "#...##...###..##.#.##..###...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##.#.##.#.##.#.#.#.#."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "####.....#....#.###.....#....#####."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', ".###.#....#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#....#.###."},
    {'-', "...............#####..............."}, {'.', "..............................#...."},
    {'/', "....#...#....#...#...#....#...#...."}, {'+', "......#....#..#####..#....#........"},
    {'!', "..#....#....#....#....#.........#.."}, {'?', ".###.#...#....#...#...#.........#.."},
    {':', "......#...............#............"}, {'<', "...#...#...#...#.....#.....#.....#."},
    {'>', ".#.....#.....#.....#...#...#...#..."}, {'(', "...#...#...#....#....#.....#.....#."},
    {')', ".#.....#.....#....#....#...#...#..."}, {'_', "..............................#####"},
    {'\'', "..#....#...#......................."}, {'=', "..........#####.....#####.........."},
}};

const char* Glyph_Rows(char Character) {
  const char Upper = static_cast<char>(std::toupper(static_cast<unsigned char>(Character)));
  for (const TGlyph& Glyph : Glyphs)
    if (Glyph.Character == Upper) return Glyph.Rows;
  // A space ends up here too, which is how words are kept apart.
  return nullptr;
}

}  // namespace

int32_t Text_Width(const std::string& Text, int32_t Scale) {
  if (Text.empty()) return 0;
  // Each character takes a 6-pixel step, and the gap after the last one is taken off: three
  // letters at scale 2 give 3 * 6 * 2 - 2 = 34. Empty text returns early because the formula would
  // give a negative width. Bytes are counted, so a multi-byte UTF-8 character takes several
  // places.
  return static_cast<int32_t>(Text.size()) * 6 * Scale - Scale;
}

int32_t Text_Height(int32_t Scale) { return 7 * Scale; }

void Draw_Text(QImage& Picture, int32_t X, int32_t Y, const std::string& Text, const QColor& Colour,
               int32_t Scale) {
  const QRgb Pixel = Colour.rgb();
  for (size_t I = 0; I < Text.size(); ++I) {
    const char* Rows = Glyph_Rows(Text[I]);
    if (!Rows) continue;
    // The position comes from the index and not from a running pen, so a skipped character still
    // leaves its blank place.
    const int32_t Left = X + static_cast<int32_t>(I) * 6 * Scale;
    for (int32_t Row = 0; Row < 7; ++Row)
      for (int32_t Column = 0; Column < 5; ++Column) {
        if (Rows[Row * 5 + Column] != '#') continue;
        for (int32_t Dy = 0; Dy < Scale; ++Dy)
          for (int32_t Dx = 0; Dx < Scale; ++Dx) {
            const int32_t Px = Left + Column * Scale + Dx;
            const int32_t Py = Y + Row * Scale + Dy;
            // Clipping is done pixel by pixel, so text may hang over any edge and the part inside
            // is still drawn.
            if (Px >= 0 && Py >= 0 && Px < Picture.width() && Py < Picture.height()) Picture.setPixel(Px, Py, Pixel);
          }
      }
  }
}

void Draw_Text_Centred(QImage& Picture, int32_t Centre_X, int32_t Centre_Y, const std::string& Text,
                       const QColor& Colour, int32_t Scale) {
  Draw_Text(Picture, Centre_X - Text_Width(Text, Scale) / 2, Centre_Y - Text_Height(Scale) / 2, Text, Colour, Scale);
}

// Steps down until the text fits. Scale 1 is returned even when the text is still too wide, so the
// caller may get clipped or overlapping text.
int32_t Fitting_Scale(const std::string& Text, int32_t Width, int32_t Max_Scale) {
  int32_t Scale = Max_Scale;
  while (Scale > 1 && Text_Width(Text, Scale) > Width) --Scale;
  return Scale;
}

void Start_Painter(QPainter& Painter, QImage& Picture) {
  Painter.begin(&Picture);
  Painter.setRenderHint(QPainter::Antialiasing, false);
}

// The picture must be at least 1 x 1 for the Range calls. Each star takes four draws whatever
// comes out, so the sequence stays in step for whoever uses Random next.
void Draw_Stars(QImage& Picture, TArt_Random& Random, int32_t Count) {
  for (int32_t I = 0; I < Count; ++I) {
    const int32_t X = Random.Range(0, Picture.width() - 1);
    const int32_t Y = Random.Range(0, Picture.height() - 1);
    const int32_t Level = Random.Range(70, 255);
    const int32_t Tint = Random.Range(0, 2);
    // Tint 0 leans to red, 2 to blue and 1 stays slightly green: level 200 with tint 0 gives 200,
    // 180, 160.
    const QColor Star(Tint == 0 ? Level : Level * 8 / 10, Level * 9 / 10, Tint == 2 ? Level : Level * 8 / 10);
    Picture.setPixel(X, Y, Star.rgb());
    // The brightest stars spill half their light to the right and below, unless that would leave
    // the picture.
    if (Level > 235 && X + 1 < Picture.width() && Y + 1 < Picture.height()) {
      Picture.setPixel(X + 1, Y, Scaled(Star, 0.5).rgb());
      Picture.setPixel(X, Y + 1, Scaled(Star, 0.5).rgb());
    }
  }
}

void Clear_Dim_Rim(QImage& Picture, const QRect& Area, int32_t Dim) {
  // Without an overlap the rectangle is empty and its bottom lies above its top, so the loops
  // below do not run.
  const QRect Inside = Area.intersected(Picture.rect());
  for (int32_t Y = Inside.top(); Y <= Inside.bottom(); ++Y) {
    QRgb* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
    for (int32_t X = Inside.left(); X <= Inside.right(); ++X)
      if (std::max({qRed(Line[X]), qGreen(Line[X]), qBlue(Line[X])}) < Dim) Line[X] = qRgb(0, 0, 0);
  }
}

// Radius must be above 0, as distances are divided by it. The light is added to what is there and
// capped at 255, so glows laid over each other brighten towards white.
void Add_Glow(QImage& Picture, QPointF Centre, double Radius, const QColor& Colour, double Strength) {
  const int32_t X0 = std::max(0, static_cast<int32_t>(Centre.x() - Radius));
  const int32_t X1 = std::min(Picture.width() - 1, static_cast<int32_t>(Centre.x() + Radius));
  const int32_t Y0 = std::max(0, static_cast<int32_t>(Centre.y() - Radius));
  const int32_t Y1 = std::min(Picture.height() - 1, static_cast<int32_t>(Centre.y() + Radius));
  for (int32_t Y = Y0; Y <= Y1; ++Y) {
    QRgb* Line = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
    for (int32_t X = X0; X <= X1; ++X) {
      // Distances are taken from the middle of the pixel, which keeps a glow centred on a whole
      // coordinate symmetrical.
      const double Dx = X + 0.5 - Centre.x();
      const double Dy = Y + 0.5 - Centre.y();
      const double Distance = std::sqrt(Dx * Dx + Dy * Dy) / Radius;
      if (Distance >= 1.0) continue;
      // Falls off with the square: halfway out a quarter of Strength is left. A Strength above 1
      // gives a wider saturated core.
      const double Weight = (1.0 - Distance) * (1.0 - Distance) * Strength;
      const int32_t R = std::min(255, qRed(Line[X]) + static_cast<int32_t>(Colour.red() * Weight));
      const int32_t G = std::min(255, qGreen(Line[X]) + static_cast<int32_t>(Colour.green() * Weight));
      const int32_t B = std::min(255, qBlue(Line[X]) + static_cast<int32_t>(Colour.blue() * Weight));
      Line[X] = qRgb(R, G, B);
    }
  }
}

QColor Scaled(const QColor& Colour, double Factor) {
  // Fractions are cut off and the result is held in 0 to 255: 200 at factor 1.5 would be 300 and
  // becomes 255.
  auto Channel = [Factor](int32_t Value) { return std::clamp(static_cast<int32_t>(Value * Factor), 0, 255); };
  return QColor(Channel(Colour.red()), Channel(Colour.green()), Channel(Colour.blue()));
}

QColor Hue_Colour(int32_t I, int32_t N, int32_t Saturation, int32_t Value) {
  // Whole-number degrees: index 5 of 17 gives 1800 / 17 = 105. Index N wraps round to hue 0, and
  // an N of 0 counts as 1 to avoid dividing by zero.
  return QColor::fromHsv((I * 360 / std::max(1, N)) % 360, Saturation, Value);
}

void Draw_Explosion_Frame(QImage& Picture, int32_t Left, int32_t Top, int32_t Size, int32_t Frame, int32_t Frames,
                          const QColor& Tint, uint32_t Seed) {
  // Grows for the first half, then fades; black around it stays see-through.
  QImage Cell = New_Picture(Size, Size);
  // Mixing in the frame number gives each frame its own sparks, while the same seed and frame
  // repeat exactly.
  TArt_Random Random(Seed * 31 + static_cast<uint32_t>(Frame));
  // Frame counts from 0, so the last frame reaches exactly 1. With 8 frames and size 36, frame 0
  // has progress 0.125 and radius 18 * 0.3875, about 7; frame 7 has the full radius 18 and fade
  // 0.2.
  const double Progress = (Frame + 1.0) / Frames;
  const double Radius = Size * 0.5 * std::min(1.0, 0.25 + Progress * 1.1);
  const double Fade = Progress < 0.6 ? 1.0 : std::max(0.15, 1.0 - (Progress - 0.6) * 2.0);
  const QPointF Centre(Size / 2.0, Size / 2.0);
  Add_Glow(Cell, Centre, Radius, Scaled(Tint, Fade), 1.4);
  Add_Glow(Cell, Centre, Radius * 0.55, Scaled(QColor(255, 240, 180), Fade), 1.2);
  for (int32_t Spark = 0; Spark < 6 + Frame; ++Spark) {
    const double Angle = Random.Unit() * 2 * Pi;
    const double Distance = Random.Unit() * Radius;
    Add_Glow(Cell, Centre + QPointF(std::cos(Angle) * Distance, std::sin(Angle) * Distance), Size / 10.0 + 1,
             Scaled(Tint, Fade), 1.0);
  }
  // The frame was drawn in a picture of its own so that glows are cut at its edge and cannot reach
  // the neighbouring frame. The copy replaces the whole square, black included.
  QPainter Painter(&Picture);
  Painter.drawImage(Left, Top, Cell);
}

