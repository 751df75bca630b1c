/*
 * Draws shapes, text and image copies into in-memory pictures through Qt, with smoothing off so
 * that pixels stay exact. A bitmap owns the picture; its canvas reaches it through Target and
 * draws with the current Font, Pen, Brush and Pen_Pos. A null QImage stands for an empty bitmap,
 * and drawing on one leaves no pixels. After drawing, the touched rectangle goes through Changed
 * to On_Change. Rectangles are half-open: Right and Bottom lie just outside the area, hence the
 * ones added and subtracted below.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

#include "platform/Files.h"
#include "platform/QtBridge.h"

struct TBitmap::TImpl {
  QImage Image;
};

namespace {

// A size of zero or less gives a null image, so callers must allow for one. The fill is needed
// because QImage leaves new pixels uninitialised.
QImage Black_Image(int32_t Width, int32_t Height) {
  if (Width <= 0 || Height <= 0) return QImage();
  QImage Image(Width, Height, QImage::Format_RGB32);
  Image.fill(Qt::black);
  return Image;
}

QRect To_QRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// The mask drops the alpha byte, so 0xFF000000 and 0x00000000 both count as black.
bool Is_Black(QRgb Pixel) { return (Pixel & 0xFFFFFFu) == 0; }

// A painter over a bitmap's picture with the game's settings: no
// antialiasing of shapes or text. Inactive for an empty bitmap.
class TImage_Painter {
public:
  // Callers must test Active() before drawing. The QPainter member ends painting when this object
  // is destroyed, so the image has to outlive it.
  explicit TImage_Painter(QImage& Image) {
    if (Image.isNull()) return;
    Painter.begin(&Image);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setRenderHint(QPainter::TextAntialiasing, false);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  bool Active() const { return Painter.isActive(); }
  QPainter* operator->() { return &Painter; }
  QPainter& operator*() { return Painter; }

private:
  QPainter Painter;
};

QPen Qt_Pen(const TPen& Pen) {
  if (Pen.Style == TPen_Style::Clear) return QPen(Qt::NoPen);
  QPen Result(To_QColor(Pen.Colour));
  Result.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);  // 0: one pixel at any scale
  // Dash lengths count in pen widths: one on, one off.
  if (Pen.Style == TPen_Style::Dot) Result.setDashPattern({1, 1});
  return Result;
}

QBrush Qt_Brush(const TBrush& Brush) {
  if (Brush.Style == TBrush_Style::Clear) return QBrush(Qt::NoBrush);
  return QBrush(To_QColor(Brush.Colour));
}

// Gives an empty rectangle no special treatment: one at the origin would stretch the result to the
// origin. Polygon therefore starts its area from the first point's own pixel.
TRect Union(const TRect& A, const TRect& B) {
  return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom)};
}

}  // namespace

// --- Qt side ------------------------------------------------------------------

QString To_QString(const std::string& Text) {
  // Each byte becomes one character, so lengths match on both sides. Passing the size keeps
  // embedded null bytes from ending the text.
  return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::string From_QString(const QString& Text) { return Text.toLatin1().toStdString(); }

// A TColour holds red in the low byte, the reverse of Qt's QRgb: 0x0080FF gives red 255, green
// 128, blue 0. From_QRgb is the inverse.
QColor To_QColor(TColour Colour) {
  return QColor(static_cast<int>(Colour & 0xFF), static_cast<int>((Colour >> 8) & 0xFF),
                static_cast<int>((Colour >> 16) & 0xFF));
}

TColour From_QRgb(QRgb Rgb) {
  return static_cast<TColour>(qRed(Rgb)) | (static_cast<TColour>(qGreen(Rgb)) << 8) |
         (static_cast<TColour>(qBlue(Rgb)) << 16);
}

QImage& Bitmap_Image(TBitmap& Bitmap) { return Bitmap.Impl().Image; }
const QImage& Bitmap_Image(const TBitmap& Bitmap) { return Bitmap.Impl().Image; }

// --- TBitmap --------------------------------------------------------------------

TBitmap::TBitmap() : Data(std::make_unique<TImpl>()), The_Canvas(*this) {}

TBitmap::TBitmap(int32_t Width, int32_t Height) : TBitmap() { Clear(Width, Height); }

// Defined here, where TImpl is a complete type, because the unique_ptr needs that to delete it.
TBitmap::~TBitmap() = default;

int32_t TBitmap::Width() const { return Data->Image.width(); }
int32_t TBitmap::Height() const { return Data->Image.height(); }

// Keeps the old picture at the top left, cut off or padded with black, whereas Clear drops it.
// Growing 10x10 to 20x10 leaves columns 10 to 19 black. An unchanged size returns early and costs
// no copy.
void TBitmap::Set_Size(int32_t Width, int32_t Height) {
  if (Width == this->Width() && Height == this->Height()) return;
  QImage Resized = Black_Image(Width, Height);
  if (!Resized.isNull() && !Data->Image.isNull()) {
    QPainter Painter(&Resized);
    Painter.drawImage(0, 0, Data->Image);
  }
  Data->Image = Resized;
}

void TBitmap::Clear(int32_t Width, int32_t Height) { Data->Image = Black_Image(Width, Height); }

void TBitmap::Assign(const TBitmap& Source) {
  if (&Source == this) return;
  // copy() makes a deep copy at once, so the two bitmaps share no pixels afterwards.
  Data->Image = Source.Data->Image.copy();
  Transparent = Source.Transparent;
}

// Loads into a separate image first, so a missing or unreadable file leaves the present picture
// untouched.
bool TBitmap::Load_From_File(const std::string& Path) {
  if (!File_Exists(Path)) return false;
  QImage Loaded;
  if (!Loaded.load(QString::fromLocal8Bit(Disk_Path(Path).c_str()))) return false;
  // Copy_Transparent reads scan lines as 32-bit pixels, so a palette or 24-bit picture must be
  // converted here.
  Data->Image = Loaded.convertToFormat(QImage::Format_RGB32);
  return true;
}

bool TBitmap::Save_To_Png(const std::string& Path) const {
  if (Data->Image.isNull()) return false;
  return Data->Image.save(QString::fromLocal8Bit(Disk_Path(Path).c_str()), "PNG");
}

void Reset_Bitmap(TBitmap* Bitmap, int32_t Width, int32_t Height) {
  if (Bitmap) Bitmap->Clear(Width, Height);
}

void Draw_Sheet_Cell(TCanvas& Target, int32_t X, int32_t Y, const TBitmap& Sheet, int32_t Cell_Width,
                     int32_t Cell_Height, int32_t Columns, int32_t N, bool Transparent) {
  if (Sheet.Empty() || Columns <= 0 || N < 0 || Cell_Width <= 0 || Cell_Height <= 0) return;
  // Cells count from 0, row by row. With 3 columns of 20x20 cells, N = 7 is column 1, row 2, so
  // the cell starts at (20, 40).
  const TRect Cell = Bounds(N % Columns * Cell_Width, N / Columns * Cell_Height, Cell_Width, Cell_Height);
  if (Transparent)
    Target.Copy_Transparent(X, Y, Sheet.Canvas(), Cell);
  else
    Target.Copy_Rect(Bounds(X, Y, Cell_Width, Cell_Height), Sheet.Canvas(), Cell);
}

// --- TCanvas --------------------------------------------------------------------

void TCanvas::Changed(const TRect& R) {
  // Empty areas are not reported. The rectangle is passed on unclipped, so it may reach beyond the
  // bitmap.
  if (On_Change && R.Width() > 0 && R.Height() > 0) On_Change(R);
}

void TCanvas::Fill_Rect(const TRect& R) {
  if (Brush.Style == TBrush_Style::Clear || R.Width() <= 0 || R.Height() <= 0) return;
  TImage_Painter Painter(Bitmap_Image(Target));
  if (!Painter.Active()) return;
  Painter->fillRect(To_QRect(R), To_QColor(Brush.Colour));
  Changed(R);
}

void TCanvas::Rectangle(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  TImage_Painter Painter(Bitmap_Image(Target));
  if (!Painter.Active()) return;
  if (Brush.Style == TBrush_Style::Solid) Painter->fillRect(To_QRect(R), To_QColor(Brush.Colour));
  if (Pen.Style != TPen_Style::Clear) {
    Painter->setPen(Qt_Pen(Pen));
    Painter->setBrush(Qt::NoBrush);
    // Qt's outline covers one pixel more than the QRect's width and height. With Left 5 and width
    // 10, the QRect is 9 wide and a one-pixel outline touches columns 5 to 14, staying inside R.
    Painter->drawRect(QRect(R.Left, R.Top, R.Width() - 1, R.Height() - 1));
  }
  Changed(R);
}

void TCanvas::Ellipse(const TRect& R) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  TImage_Painter Painter(Bitmap_Image(Target));
  if (!Painter.Active()) return;
  Painter->setPen(Qt_Pen(Pen));
  Painter->setBrush(Qt_Brush(Brush));
  Painter->drawEllipse(QRect(R.Left, R.Top, R.Width() - 1, R.Height() - 1));
  Changed(R);
}

void TCanvas::Line_To(int32_t X, int32_t Y) {
  const TPoint From = Pen_Pos;
  // The position moves before any early return, so a clear pen or an empty bitmap still leaves the
  // next line starting at the right place.
  Pen_Pos = TPoint{X, Y};
  if (Pen.Style == TPen_Style::Clear) return;
  QImage& Image = Bitmap_Image(Target);
  if (Image.isNull()) return;
  // Widened by the pen width on each side to cover a thick line's edges; the extra 1 makes the
  // right and bottom edges exclusive.
  const TRect Area{std::min(From.X, X) - Pen.Width, std::min(From.Y, Y) - Pen.Width, std::max(From.X, X) + Pen.Width + 1,
                   std::max(From.Y, Y) + Pen.Width + 1};
  if (Pen.Width > 1) {
    TImage_Painter Painter(Image);
    QPen Wide = Qt_Pen(Pen);
    // Qt's default square cap would run half a pen width past both ends.
    Wide.setCapStyle(Qt::FlatCap);
    Painter->setPen(Wide);
    Painter->drawLine(From.X, From.Y, X, Y);
    Changed(Area);
    return;
  }
  // One-pixel lines step by step, so the last point is left out exactly and
  // dots fall on every other pixel from the start.
  const QRgb Colour = To_QColor(Pen.Colour).rgb();
  // Bresenham's algorithm for all directions: Dy is kept negative, and Error tells which axis is
  // due to step. From (0,0) to (3,1), Dx = 3, Dy = -1 and Error starts at 2; the pixels lit are
  // (0,0), (1,0) and (2,1).
  const int32_t Dx = std::abs(X - From.X), Dy = -std::abs(Y - From.Y);
  const int32_t Step_X = From.X < X ? 1 : -1, Step_Y = From.Y < Y ? 1 : -1;
  int32_t Error = Dx + Dy;
  int32_t Px = From.X, Py = From.Y;
  // Stops on reaching the end point without drawing it, so a line to its own start lights nothing.
  // Index also counts pixels outside the picture, so clipping does not shift the dots.
  for (int32_t Index = 0; Px != X || Py != Y; ++Index) {
    const bool Lit = Pen.Style == TPen_Style::Solid || Index % 2 == 0;
    if (Lit && Px >= 0 && Py >= 0 && Px < Image.width() && Py < Image.height()) Image.setPixel(Px, Py, Colour);
    const int32_t Twice = 2 * Error;
    if (Twice >= Dy) {
      Error += Dy;
      Px += Step_X;
    }
    if (Twice <= Dx) {
      Error += Dx;
      Py += Step_Y;
    }
  }
  Changed(Area);
}

// Each segment's missing last pixel is the next one's first, so a solid one-pixel line lacks only
// the final point. A dotted pen restarts its pattern at each corner. Pen_Pos is restored at the
// end.
void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  if (Points.empty()) return;
  const TPoint Saved = Pen_Pos;
  Move_To(Points[0].X, Points[0].Y);
  for (size_t I = 1; I < Points.size(); ++I) Line_To(Points[I].X, Points[I].Y);
  Pen_Pos = Saved;
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  if (Points.size() < 2) return;
  TImage_Painter Painter(Bitmap_Image(Target));
  if (!Painter.Active()) return;
  QPolygon Shape;
  TRect Area{Points[0].X, Points[0].Y, Points[0].X + 1, Points[0].Y + 1};
  for (const TPoint& P : Points) {
    Shape << QPoint(P.X, P.Y);
    Area = Union(Area, TRect{P.X, P.Y, P.X + 1, P.Y + 1});
  }
  Painter->setPen(Qt_Pen(Pen));
  Painter->setBrush(Qt_Brush(Brush));
  Painter->drawPolygon(Shape);
  Changed(TRect{Area.Left - Pen.Width, Area.Top - Pen.Width, Area.Right + Pen.Width, Area.Bottom + Pen.Width});
}

void TCanvas::Set_Pixel(int32_t X, int32_t Y, TColour Colour) {
  QImage& Image = Bitmap_Image(Target);
  if (X < 0 || Y < 0 || X >= Image.width() || Y >= Image.height()) return;
  Image.setPixel(X, Y, To_QColor(Colour).rgb());
  Changed(TRect{X, Y, X + 1, Y + 1});
}

TColour TCanvas::Get_Pixel(int32_t X, int32_t Y) const {
  const QImage& Image = Bitmap_Image(Target);
  // Outside the picture, or on an empty bitmap, the answer is Invalid_Colour rather than a real
  // colour.
  if (X < 0 || Y < 0 || X >= Image.width() || Y >= Image.height()) return Invalid_Colour;
  return From_QRgb(Image.pixel(X, Y));
}

void TCanvas::Text_Out(int32_t X, int32_t Y, const std::string& Text) { Draw_Text(nullptr, X, Y, Text); }

void TCanvas::Text_Rect(const TRect& R, int32_t X, int32_t Y, const std::string& Text) { Draw_Text(&R, X, Y, Text); }

// Without a clip rectangle a solid brush fills the text's cell only.
void TCanvas::Draw_Text(const TRect* Clip, int32_t X, int32_t Y, const std::string& Text) {
  const bool Clipped = Clip != nullptr;
  const TRect R = Clipped ? *Clip : TRect{};
  const QFont Face = To_QFont(Font);
  const QFontMetrics Metrics(Face);
  const QString Shown = To_QString(Text);
  const int32_t Width = Metrics.horizontalAdvance(Shown);
  const TRect Cell = Bounds(X, Y, Width, Metrics.height());
  // Moves to the end of the text even when nothing gets drawn, so that a following position-based
  // call does not depend on clipping.
  Pen_Pos = TPoint{X + Width, Y};
  if (Clipped && (R.Width() <= 0 || R.Height() <= 0)) return;
  TImage_Painter Painter(Bitmap_Image(Target));
  if (!Painter.Active()) return;
  if (Clipped) Painter->setClipRect(To_QRect(R));
  // With a clip rectangle a solid brush fills all of it, not just the text's cell.
  // Draw_Wrapped_Text has to work around this.
  if (Brush.Style == TBrush_Style::Solid) Painter->fillRect(To_QRect(Clipped ? R : Cell), To_QColor(Brush.Colour));
  Painter->setFont(Face);
  Painter->setPen(To_QColor(Font.Colour));
  // Y is the top of the text, but Qt wants the baseline, hence the ascent.
  Painter->drawText(X, Y + Metrics.ascent(), Shown);
  // Glyphs may reach a little beyond their advance.
  const TRect Inked{Cell.Left - 2, Cell.Top, Cell.Right + 2, Cell.Bottom};
  Changed(Clipped ? R : Inked);
}

int32_t TCanvas::Text_Width(const std::string& Text) const {
  return QFontMetrics(To_QFont(Font)).horizontalAdvance(To_QString(Text));
}

// The height comes from the font alone, so empty text has the same height as any other.
int32_t TCanvas::Text_Height(const std::string&) const { return QFontMetrics(To_QFont(Font)).height(); }

TPoint TCanvas::Text_Extent(const std::string& Text) const { return TPoint{Text_Width(Text), Text_Height(Text)}; }

// Splits the text at line feeds, then fills each line with as many words as fit. Empty text gives
// no lines, but an empty paragraph gives one empty line: "a\n\nb" becomes "a", "" and "b". Widths
// are measured with the current Font, so drawing must use the same one.
std::vector<std::string> TCanvas::Wrap_Text(const std::string& Text, int32_t Width) const {
  std::vector<std::string> Lines;
  if (Text.empty()) return Lines;
  const QFontMetrics Metrics(To_QFont(Font));
  auto Fits = [&](const std::string& Line) { return Metrics.horizontalAdvance(To_QString(Line)) <= Width; };
  size_t Start = 0;
  while (Start <= Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos) End = Text.size();
    std::string Paragraph = Text.substr(Start, End - Start);
    // A carriage return before the line feed would otherwise be measured and drawn as a character.
    if (!Paragraph.empty() && Paragraph.back() == '\r') Paragraph.pop_back();
    // Words are what lies between single spaces, so joining them again
    // gives back the spaces as they were.
    std::string Line;
    // A flag rather than a test for an empty Line, since a paragraph may begin with a space and
    // its first word is then empty.
    bool Line_Started = false;
    // A word wider than a whole line (a long path) is broken where it must,
    // after its last separator that fits or else after its last character
    // that fits, instead of running past the edge; what is left starts the
    // next line.
    auto Start_Line = [&](std::string Word) {
      // A width of zero or less skips the cutting, and a single character is kept even if too
      // wide. Cut is at least 1, so each pass shortens Word and the loop ends.
      while (Width > 0 && Word.size() > 1 && !Fits(Word)) {
        size_t Cut = 1;
        for (size_t N = 2; N < Word.size(); ++N) {
          if ((static_cast<unsigned char>(Word[N]) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
          if (!Fits(Word.substr(0, N))) break;
          Cut = N;
        }
        const size_t Separator = Word.find_last_of("/\\", Cut - 1);
        // The separator stays at the end of the line it closes. One at position 0 is ignored, as
        // it would leave a line holding only the slash: "/home/long" with Cut = 7 breaks after
        // "/home/".
        if (Separator != std::string::npos && Separator > 0) Cut = Separator + 1;
        Lines.push_back(Word.substr(0, Cut));
        Word.erase(0, Cut);
      }
      Line = Word;
    };
    size_t Word_Start = 0;
    // Using <= lets an empty paragraph, or a trailing space, yield one last empty word. "a  b"
    // splits into "a", "" and "b", and joins again with both spaces.
    while (Word_Start <= Paragraph.size()) {
      size_t Word_End = Paragraph.find(' ', Word_Start);
      if (Word_End == std::string::npos) Word_End = Paragraph.size();
      const std::string Word = Paragraph.substr(Word_Start, Word_End - Word_Start);
      if (!Line_Started) {
        Start_Line(Word);
        Line_Started = true;
      } else if (Fits(Line + " " + Word)) {
        Line += " " + Word;
      } else {
        Lines.push_back(Line);
        // The line just finished must be stored first, because Start_Line may add pieces of its
        // own and then overwrites Line.
        Start_Line(Word);
      }
      Word_Start = Word_End + 1;
    }
    Lines.push_back(Line);
    if (End == Text.size()) break;
    Start = End + 1;
    if (Start == Text.size()) break;  // a closing line feed adds no empty line
  }
  return Lines;
}

// Returns the height of all lines, including those that do not fit in R, so a caller can measure
// first and size the area afterwards.
int32_t TCanvas::Draw_Wrapped_Text(const TRect& R, const std::string& Text, TText_Align Align, bool Measure_Only) {
  const std::vector<std::string> Lines = Wrap_Text(Text, R.Width());
  const int32_t Line_Height = Text_Height(Text);
  const int32_t Height = static_cast<int32_t>(Lines.size()) * Line_Height;
  if (Measure_Only || R.Width() <= 0 || R.Height() <= 0) return Height;
  const TPoint Saved = Pen_Pos;
  int32_t Y = R.Top;
  for (const std::string& Line : Lines) {
    // A line that starts above the bottom edge is still drawn, and the clip in Text_Rect cuts it
    // off.
    if (Y >= R.Bottom) break;
    int32_t X = R.Left;
    if (Align != TText_Align::Left) {
      // With R 100 wide and a line of 60, Free is 40: centred text moves right by 20,
      // right-aligned text by 40. Free can be negative for a character too wide to break, hence
      // the limits on the fill below.
      const int32_t Free = R.Width() - Text_Width(Line);
      X += Align == TText_Align::Centre ? Free / 2 : Free;
    }
    const TBrush Saved_Brush = Brush;
    // A solid brush fills the cells of the text only, not all of R.
    if (Brush.Style == TBrush_Style::Solid) {
      Fill_Rect(TRect{std::max(X, R.Left), Y, std::min(X + Text_Width(Line), R.Right), std::min(Y + Line_Height, R.Bottom)});
      // Text_Rect with a solid brush would fill all of R and wipe out the lines above, so it gets
      // a clear brush; the caller's brush comes back after each line.
      Brush.Style = TBrush_Style::Clear;
    }
    Text_Rect(R, X, Y, Line);
    Brush = Saved_Brush;
    Y += Line_Height;
  }
  Pen_Pos = Saved;
  return Height;
}

// Scales when the two rectangles differ in size, without smoothing. Black pixels are copied like
// others, unlike in Copy_Transparent.
void TCanvas::Copy_Rect(const TRect& Dest, const TCanvas& Source, const TRect& Source_Rect) {
  if (Dest.Width() <= 0 || Dest.Height() <= 0 || Source_Rect.Width() <= 0 || Source_Rect.Height() <= 0) return;
  const QImage& From = Bitmap_Image(Source.Target);
  if (From.isNull()) return;
  // Painting an image onto itself is not allowed: copy the part first.
  const bool Same = &Source.Target == &Target;
  const QImage Part = Same ? From.copy(To_QRect(Source_Rect)) : QImage();
  TImage_Painter Painter(Bitmap_Image(Target));
  if (!Painter.Active()) return;
  if (Same)
    Painter->drawImage(To_QRect(Dest), Part, Part.rect());
  else
    Painter->drawImage(To_QRect(Dest), From, To_QRect(Source_Rect));
  Changed(Dest);
}

void TCanvas::Draw(int32_t X, int32_t Y, const TBitmap& Source) {
  const TRect All = Bounds(0, 0, Source.Width(), Source.Height());
  if (Source.Transparent)
    Copy_Transparent(X, Y, Source.Canvas(), All);
  else
    Copy_Rect(Bounds(X, Y, All.Width(), All.Height()), Source.Canvas(), All);
}

// Copies pixel by pixel at the original size, skipping black ones so the target shows through.
// Both sides are bounds-checked, so cells partly outside either picture are simply cut off.
void TCanvas::Copy_Transparent(int32_t X, int32_t Y, const TCanvas& Source, const TRect& Source_Rect) {
  const bool Same = &Source.Target == &Target;
  const QImage& Original = Bitmap_Image(Source.Target);
  // Within one bitmap the source must be a real copy, or overlapping areas would read pixels
  // already written.
  const QImage From = Same ? Original.copy() : Original;  // shares the data unless copied
  QImage& Into = Bitmap_Image(Target);
  if (From.isNull() || Into.isNull()) return;
  for (int32_t Row = 0; Row < Source_Rect.Height(); ++Row) {
    const int32_t Sy = Source_Rect.Top + Row, Ty = Y + Row;
    if (Sy < 0 || Sy >= From.height() || Ty < 0 || Ty >= Into.height()) continue;
    const QRgb* Source_Line = reinterpret_cast<const QRgb*>(From.constScanLine(Sy));
    QRgb* Target_Line = reinterpret_cast<QRgb*>(Into.scanLine(Ty));
    for (int32_t Column = 0; Column < Source_Rect.Width(); ++Column) {
      const int32_t Sx = Source_Rect.Left + Column, Tx = X + Column;
      if (Sx < 0 || Sx >= From.width() || Tx < 0 || Tx >= Into.width()) continue;
      // Sets the unused alpha byte to full, as RGB32 pixels are expected to have it.
      if (!Is_Black(Source_Line[Sx])) Target_Line[Tx] = Source_Line[Sx] | 0xFF000000u;
    }
  }
  Changed(Bounds(X, Y, Source_Rect.Width(), Source_Rect.Height()));
}

// Leaves the pen width, the pen position and the font apart from its colour as they were.
void TCanvas::Reset() {
  Font.Colour = Colours::Black;
  Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  Pen.Colour = Colours::Black;
  Pen.Style = TPen_Style::Solid;
}
