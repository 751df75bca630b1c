// Pictures of the interface kit: cursors, the general icon sheet, dialog
// frame pieces, button sheets, the main screen skins and the title,
// finale, event and stellar-manipulation pictures.
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "Art.h"
#include "AssetFiles.h"
#include "Families.h"

namespace {


// --- cursors ------------------------------------------------------------------

QImage Cursor_Canvas() {
  // The alpha channel is needed because Write_Cur builds its mask from pixels with alpha 0. The
  // fill clears the undefined contents of a new image.
  QImage Picture(32, 32, QImage::Format_ARGB32);
  Picture.fill(Qt::transparent);
  return Picture;
}

// The painter ends when the function returns, so the caller can save the picture or draw on it
// again straight away.
void Fill_Polygon(QImage& Picture, const QPolygonF& Shape, const QColor& Fill, const QColor& Edge) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  Painter.setPen(QPen(Edge, 1));
  Painter.setBrush(Fill);
  Painter.drawPolygon(Shape);
}

// A block arrow pointing up from the centre, turned by Degrees clockwise;
// the hot spot is its tip.
void Write_Arrow_Cursor(const std::string& Name, double Degrees) {
  // The tip has to stay the first point, since the hot spot is read from it after the turn.
  QPolygonF Arrow;
  for (const QPointF& Point : {QPointF(16, 2), QPointF(27, 14), QPointF(20, 14), QPointF(20, 29), QPointF(12, 29),
                               QPointF(12, 14), QPointF(5, 14)})
    Arrow << Point;
  // The steps apply to a point in reverse order: move the centre (16, 16) to the origin, turn,
  // move back. With Y running downwards a positive angle turns clockwise, so at 90 degrees the tip
  // (16, 2) lands on (30, 16), pointing east.
  QTransform Turn;
  Turn.translate(16, 16);
  Turn.rotate(Degrees);
  Turn.translate(-16, -16);
  Arrow = Turn.map(Arrow);
  QImage Picture = Cursor_Canvas();
  Fill_Polygon(Picture, Arrow, QColor(110, 200, 120), QColor(255, 255, 255));
  const QPointF Tip = Arrow.first();
  // A diagonal turn gives fractions: at 45 degrees the tip is near (25.9, 6.1) and the hot spot
  // becomes (26, 6). The clamp keeps it on the 32 x 32 cursor.
  Write_Cur("pictures/game/" + Name + ".cur", Picture, std::clamp(static_cast<int32_t>(std::lround(Tip.x())), 0, 31),
            std::clamp(static_cast<int32_t>(std::lround(Tip.y())), 0, 31));
}

}  // namespace

void Generate_Cursors() {
  {
    QImage Picture = Cursor_Canvas();
    QPolygonF Pointer;
    for (const QPointF& Point : {QPointF(1, 1), QPointF(1, 22), QPointF(6, 17), QPointF(10, 26), QPointF(14, 24),
                                 QPointF(10, 16), QPointF(17, 16)})
      Pointer << Point;
    Fill_Polygon(Picture, Pointer, Button_Blue(), QColor(255, 255, 255));
    // The hot spot is the first point of the outline, the tip of the pointer; move both together.
    Write_Cur("pictures/game/normal.cur", Picture, 1, 1);
  }
  {
    QImage Picture = Cursor_Canvas();
    QPolygonF Glass;
    for (const QPointF& Point : {QPointF(8, 3), QPointF(24, 3), QPointF(24, 6), QPointF(17, 16), QPointF(24, 26),
                                 QPointF(24, 29), QPointF(8, 29), QPointF(8, 26), QPointF(15, 16), QPointF(8, 6)})
      Glass << Point;
    Fill_Polygon(Picture, Glass, QColor(220, 190, 90), QColor(255, 255, 255));
    Write_Cur("pictures/game/hourglass.cur", Picture, 16, 16);
  }
  {
    QImage Picture = Cursor_Canvas();
    QPainter Painter;
    Start_Painter(Painter, Picture);
    Painter.setPen(QPen(QColor(120, 230, 255), 2));
    // The low bit of Corner chooses left or right and the next one top or bottom, while Dx and Dy
    // lead inwards. Corner 3 starts at (28, 28) and runs to 21 both ways.
    for (int32_t Corner = 0; Corner < 4; ++Corner) {
      const int32_t X = Corner % 2 == 0 ? 3 : 28;
      const int32_t Y = Corner / 2 == 0 ? 3 : 28;
      const int32_t Dx = Corner % 2 == 0 ? 7 : -7;
      const int32_t Dy = Corner / 2 == 0 ? 7 : -7;
      Painter.drawLine(X, Y, X + Dx, Y);
      Painter.drawLine(X, Y, X, Y + Dy);
    }
    Painter.setPen(QPen(QColor(255, 255, 255), 1));
    Painter.drawLine(16, 12, 16, 20);
    Painter.drawLine(12, 16, 20, 16);
    // Painting has to be finished before the picture is read for saving.
    Painter.end();
    Write_Cur("pictures/game/select.cur", Picture, 16, 16);
  }
  {
    QImage Picture = Cursor_Canvas();
    QPainter Painter;
    Start_Painter(Painter, Picture);
    Painter.setPen(QPen(QColor(255, 70, 60), 2));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawEllipse(QPoint(16, 16), 11, 11);
    // The four lines cross the ring and stop short of the middle, which leaves the pixels around
    // the hot spot (16, 16) open.
    Painter.drawLine(16, 1, 16, 10);
    Painter.drawLine(16, 22, 16, 31);
    Painter.drawLine(1, 16, 10, 16);
    Painter.drawLine(22, 16, 31, 16);
    Painter.end();
    Write_Cur("pictures/game/target.cur", Picture, 16, 16);
  }
  // Degrees clockwise from north, as Write_Arrow_Cursor expects; the name becomes the file name.
  const std::pair<const char*, double> Arrows[] = {{"arrown", 0},    {"arrows", 180},  {"arrowe", 90},
                                                   {"arroww", 270},  {"arrowne", 45},  {"arrownw", 315},
                                                   {"arrowse", 135}, {"arrowsw", 225}};
  for (const auto& [Name, Degrees] : Arrows) Write_Arrow_Cursor(Name, Degrees);
}

namespace {

// --- general sheet ------------------------------------------------------------

void Draw_Status_Icon(QImage& Sheet, int32_t Left, int32_t Top, const std::string& Label, const QColor& Colour) {
  // Draws within a 20 x 20 place. An outline of size 17 covers 18 pixels, from 1 to 18, so
  // neighbouring icons keep a gap. The painter is ended before the label is written, as Draw_Text
  // sets pixels directly.
  QPainter Painter;
  Start_Painter(Painter, Sheet);
  Painter.setPen(Scaled(Colour, 1.2));
  Painter.setBrush(Scaled(Colour, 0.45));
  Painter.drawRect(Left + 1, Top + 1, 17, 17);
  Painter.end();
  Draw_Text_Centred(Sheet, Left + 10, Top + 10, Label, QColor(255, 255, 255));
}

}  // namespace

void Generate_General_Sheet() {
  // The blocks are packed by fixed coordinates: 17 small icons from x 177 end at 398, the tiny
  // icons start at x 234 behind the short second row of small ones, and the status rows at y 136
  // and 156 fill the sheet down to 176. A change of any cell size has to be checked against its
  // neighbours.
  QImage Sheet = New_Picture(400, 176);
  QPainter Painter;
  Start_Painter(Painter, Sheet);
  // Kind icons, 16 x 16, columns 1..5. Columns 3, 4 and 5 are the three
  // stores of the status bar (kinds 1, 2, 3): each in the colour its amount
  // is written in there.
  const QColor Kind_Colours[] = {QColor(240, 210, 80), QColor(200, 130, 230), QColor(70, 100, 204),
                                 QColor(0, 128, 0), QColor(255, 0, 0)};
  // C is the column counted from 0, so it picks the colour, the shape and the left edge 16 * C
  // together.
  for (int32_t C = 0; C < 5; ++C) {
    const int32_t X = 16 * C;
    Painter.setPen(Scaled(Kind_Colours[C], 1.2));
    Painter.setBrush(Kind_Colours[C]);
    switch (C) {
      case 0: Painter.drawEllipse(X + 2, 2, 11, 11); break;
      case 1: Painter.drawRect(X + 3, 3, 9, 9); break;
      case 2: Painter.drawPolygon(QPolygon({QPoint(X + 8, 1), QPoint(X + 14, 13), QPoint(X + 2, 13)})); break;
      case 3: Painter.drawPolygon(QPolygon({QPoint(X + 8, 1), QPoint(X + 14, 7), QPoint(X + 8, 14), QPoint(X + 2, 7)})); break;
      // The last column gets a five-pointed star, its outer and inner points listed in turn
      // clockwise from the top.
      default:
        Painter.drawPolygon(QPolygon({QPoint(X + 8, 1), QPoint(X + 10, 6), QPoint(X + 15, 6), QPoint(X + 11, 9),
                                      QPoint(X + 13, 14), QPoint(X + 8, 11), QPoint(X + 3, 14), QPoint(X + 5, 9),
                                      QPoint(X + 1, 6), QPoint(X + 6, 6)}));
    }
  }
  // Small icons, 13 x 13: 1 an empty box, 2 a tick, 3 a cross, 4 a grey tick,
  // then coloured marks; a second row of four below.
  auto Small_Icon = [&](int32_t X, int32_t Y, int32_t N) {
    // The painter keeps its brush from one icon to the next; without this reset the empty box
    // would be filled with the colour used before it.
    Painter.setBrush(Qt::NoBrush);
    if (N == 1) {
      Painter.setPen(Button_Blue());
      Painter.drawRect(X + 2, Y + 2, 8, 8);
    } else if (N == 2 || N == 4) {
      Painter.setPen(QPen(N == 2 ? QColor(120, 240, 120) : QColor(110, 110, 110), 2));
      Painter.drawLine(X + 2, Y + 7, X + 5, Y + 10);
      Painter.drawLine(X + 5, Y + 10, X + 11, Y + 2);
    } else if (N == 3) {
      Painter.setPen(QPen(QColor(240, 90, 80), 2));
      Painter.drawLine(X + 3, Y + 3, X + 10, Y + 10);
      Painter.drawLine(X + 10, Y + 3, X + 3, Y + 10);
    } else {
      // From 5 on the number sets the hue, and even numbers become circles while odd ones become
      // triangles, so neighbours differ in shape as well as colour.
      const QColor Colour = Hue_Colour(N, 17);
      Painter.setPen(Scaled(Colour, 1.2));
      Painter.setBrush(Colour);
      if (N % 2 == 0)
        Painter.drawEllipse(X + 2, Y + 2, 9, 9);
      else
        Painter.drawPolygon(QPolygon({QPoint(X + 6, Y + 1), QPoint(X + 11, Y + 11), QPoint(X + 1, Y + 11)}));
    }
  };
  for (int32_t N = 1; N <= 17; ++N) Small_Icon(177 + 13 * (N - 1), 0, N);
  // The second row passes N + 4, so it repeats marks 5 to 8 rather than the box and ticks.
  for (int32_t N = 1; N <= 4; ++N) Small_Icon(177 + 13 * (N - 1), 15, N + 4);
  // Tiny icons, 12 x 8: 1 breathable (green), 3 domed (amber), others coloured.
  for (int32_t N = 1; N <= 13; ++N) {
    const int32_t X = 234 + 12 * (N - 1);
    const QColor Colour = N == 1 ? QColor(90, 230, 90) : N == 3 ? QColor(240, 180, 60) : Hue_Colour(N, 13);
    Painter.setPen(Colour);
    Painter.setBrush(Scaled(Colour, 0.6));
    // Qt counts chord angles in sixteenths of a degree, starting at three o'clock and going
    // anticlockwise; 180 * 16 therefore gives the upper half of the ellipse, a dome.
    if (N == 3)
      Painter.drawChord(X + 1, 17, 9, 10, 0, 180 * 16);
    else
      Painter.drawEllipse(X + 2, 17, 6, 6);
  }
  // A picture can have one active painter at a time, and both the explosion frames and the status
  // icons open their own on this sheet.
  Painter.end();
  // Explosion strips: small at y 64, big at y 100.
  for (int32_t Frame = 0; Frame < 8; ++Frame) {
    // Eight frames of 36 pixels take 288 of the 400 pixels in width. The seed is the same along a
    // strip and differs between the two, so their sparks do not match.
    Draw_Explosion_Frame(Sheet, Frame * 36, 64, 36, Frame, 8, QColor(255, 150, 50), 7);
    Draw_Explosion_Frame(Sheet, Frame * 36, 100, 36, Frame, 8, QColor(255, 90, 40), 11);
  }
  // Status icons 1..39.
  struct TStatus {
    int32_t Number;
    const char* Label;
    QColor Colour;
  };
  // Numbers left out of this table keep the number itself as their label, on a grey-blue ground.
  const TStatus Known[] = {
      {1, "Y", QColor(90, 160, 255)},   {3, "RP", QColor(150, 150, 255)}, {4, "S", QColor(220, 220, 120)},
      {5, "LS", QColor(230, 190, 60)},  {6, "NS", QColor(240, 70, 60)},   {7, "MB", QColor(140, 140, 140)},
      {10, "C", QColor(100, 210, 230)}, {11, "AI", QColor(200, 120, 240)}, {12, "RC", QColor(120, 220, 120)},
      {13, "B", QColor(240, 150, 80)},  {16, "R", QColor(210, 180, 120)}, {17, "RR", QColor(100, 230, 150)},
      {18, "D", QColor(170, 200, 230)}, {19, "F", QColor(230, 130, 130)}, {20, "SA", QColor(150, 200, 250)},
      {21, "M", QColor(250, 110, 90)},  {23, "P", QColor(120, 240, 160)}, {26, "T", QColor(220, 170, 90)},
      {27, "WP", QColor(200, 160, 250)}, {31, "SP", QColor(250, 210, 110)}, {34, "DM", QColor(250, 80, 80)},
      {37, "RM", QColor(180, 220, 120)}, {38, "DR", QColor(240, 140, 200)}};
  for (int32_t N = 1; N <= 39; ++N) {
    std::string Label = std::to_string(N);
    QColor Colour = QColor(120, 130, 160);
    for (const TStatus& Status : Known)
      if (Status.Number == N) {
        Label = Status.Label;
        Colour = Status.Colour;
      }
    // The first row holds 19 icons and the second 20: number 19 sits at x 360, number 20 starts
    // again at x 0, and number 39 at x 380 ends on the right edge of the sheet.
    const int32_t X = N <= 19 ? 20 * (N - 1) : 20 * (N - 20);
    Draw_Status_Icon(Sheet, X, N <= 19 ? 136 : 156, Label, Colour);
  }
  Write_Bmp("pictures/game/general.bmp", Sheet);
}

// --- dialog pictures ----------------------------------------------------------

namespace {

enum TCorner { Top_Left, Top_Right, Bottom_Left, Bottom_Right };

// Three frame lines (dark, light, dark) along the two outer edges of a
// corner piece, as the frame painters continue them.
void Draw_Corner_Piece(QImage& Picture, const QRect& Piece, TCorner Corner) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  const bool Left = Corner == Top_Left || Corner == Bottom_Left;
  const bool Top = Corner == Top_Left || Corner == Top_Right;
  const QColor Colours[] = {Frame_Dark(), Frame_Light(), Frame_Dark()};
  for (int32_t Line = 0; Line < 3; ++Line) {
    // Offsets 1, 3 and 5 from the outer edge, leaving a pixel between the lines. For a piece 13
    // wide at x 0 with its corner at the left, the upright lines lie at x 1, 3 and 5; a right-hand
    // corner counts back from the last column.
    const int32_t Offset = 1 + 2 * Line;
    Painter.setPen(Colours[Line]);
    const int32_t Y = Top ? Piece.top() + Offset : Piece.bottom() - Offset;
    const int32_t X = Left ? Piece.left() + Offset : Piece.right() - Offset;
    // Both lines start where they cross and run to the inner side of the piece, so the corner is
    // square and no line sticks out past it.
    Painter.drawLine(Left ? X : Piece.left(), Y, Left ? Piece.right() : X, Y);
    Painter.drawLine(X, Top ? Y : Piece.top(), X, Top ? Piece.bottom() : Y);
  }
  // A small accent in the corner.
  const int32_t Ax = Left ? Piece.left() + 8 : Piece.right() - 10;
  const int32_t Ay = Top ? Piece.top() + 8 : Piece.bottom() - 10;
  // Narrow pieces have no room for the accent beside the three lines; of the pieces drawn below
  // just the two of 19 x 19 get it.
  if (Piece.width() >= 14 && Piece.height() >= 14) {
    Painter.setPen(Frame_Light());
    Painter.setBrush(Button_Over());
    Painter.drawRect(Ax, Ay, 2, 2);
  }
}

void Draw_Junction_Piece(QImage& Picture, const QRect& Piece, bool Horizontal) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  Painter.setPen(Frame_Light());
  Painter.setBrush(Frame_Outer_Dark());
  // An outlined rectangle covers one pixel more than its size in each direction, so it is made one
  // smaller to stay inside the piece.
  Painter.drawRect(Piece.adjusted(0, 0, -1, -1));
  Painter.setPen(Frame_Dark());
  if (Horizontal)
    Painter.drawLine(Piece.left() + 2, Piece.center().y(), Piece.right() - 2, Piece.center().y());
  else
    Painter.drawLine(Piece.center().x(), Piece.top() + 2, Piece.center().x(), Piece.bottom() - 2);
}

// Corner tile n of the frames: 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right; the frame lines leave it where Draw_Frame_Rect continues
// them (light on the edge, dark 2 pixels in).
void Draw_Corner_Tile(QImage& Picture, int32_t Left, int32_t Top, int32_t Tile) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  // Tiles 4 to 7 repeat the four corners of tiles 0 to 3 with a brighter stud.
  const int32_t Corner = Tile % 4;
  const bool Is_Left = Corner == 0 || Corner == 2;
  const bool Is_Top = Corner == 0 || Corner == 1;
  // A tile is 25 x 25, so its far edge lies at 24. In and Down carry the direction towards the
  // middle, which lets one set of drawing calls serve the four corners.
  const int32_t Edge_X = Is_Left ? Left : Left + 24;
  const int32_t Edge_Y = Is_Top ? Top : Top + 24;
  const int32_t In = Is_Left ? 2 : -2;
  const int32_t Down = Is_Top ? 2 : -2;
  Painter.setPen(Frame_Light());
  Painter.drawLine(Left, Edge_Y, Left + 24, Edge_Y);
  Painter.drawLine(Edge_X, Top, Edge_X, Top + 24);
  Painter.setPen(Frame_Dark());
  Painter.drawLine(Left, Edge_Y + Down, Left + 24, Edge_Y + Down);
  Painter.drawLine(Edge_X + In, Top, Edge_X + In, Top + 24);
  // A diamond stud near the corner.
  const int32_t Cx = Edge_X + In * 4;
  const int32_t Cy = Edge_Y + Down * 4;
  Painter.setPen(Frame_Light());
  Painter.setBrush(Tile < 4 ? Button_Blue() : Button_Pressed());
  Painter.drawPolygon(QPolygon({QPoint(Cx, Cy - 4), QPoint(Cx + 4, Cy), QPoint(Cx, Cy + 4), QPoint(Cx - 4, Cy)}));
}

}  // namespace

void Generate_Dialog_Pictures() {
  {
    // The tiles set the width: 93 + 4 * 25 = 193. The sheet is saved without Make_Opaque, so the
    // ground between the pieces stays exactly black and see-through.
    QImage Parts = New_Picture(193, 125);
    for (int32_t Tile = 0; Tile < 8; ++Tile)
      Draw_Corner_Tile(Parts, 93 + 25 * (Tile % 4), 1 + 25 * (Tile / 4), Tile);
    Draw_Corner_Piece(Parts, QRect(0, 0, 13, 125), Top_Left);      // dialog top-left
    Draw_Corner_Piece(Parts, QRect(15, 0, 12, 107), Top_Right);    // dialog top-right
    Draw_Corner_Piece(Parts, QRect(27, 0, 10, 41), Bottom_Right);  // dialog bottom-right
    Draw_Corner_Piece(Parts, QRect(27, 43, 10, 41), Bottom_Left);  // dialog bottom-left
    Draw_Junction_Piece(Parts, QRect(39, 1, 20, 19), false);       // column junction, top
    Draw_Junction_Piece(Parts, QRect(41, 24, 18, 15), false);      // column junction, bottom
    Draw_Corner_Piece(Parts, QRect(39, 41, 13, 43), Top_Left);     // screen top-left
    Draw_Corner_Piece(Parts, QRect(77, 0, 12, 107), Top_Right);    // screen top-right
    Draw_Corner_Piece(Parts, QRect(110, 79, 10, 41), Bottom_Right);
    Draw_Corner_Piece(Parts, QRect(93, 79, 10, 41), Bottom_Left);
    Draw_Junction_Piece(Parts, QRect(16, 108, 11, 17), false);  // panel junction, top
    Draw_Corner_Piece(Parts, QRect(94, 53, 19, 19), Bottom_Left);
    Draw_Corner_Piece(Parts, QRect(117, 53, 19, 19), Bottom_Right);
    Draw_Junction_Piece(Parts, QRect(30, 108, 11, 15), false);  // panel junction, bottom
    Write_Bmp("pictures/game/dialogs/MainParts.bmp", Parts);
  }
  {
    // The hover fill: a soft blue with fine scan lines; text is written over it.
    QImage Grid = New_Picture(1024, 768, QColor(26, 38, 80));
    // Each third row is replaced by a lighter blue, starting with the top one.
    for (int32_t Y = 0; Y < Grid.height(); Y += 3) {
      QRgb* Line = reinterpret_cast<QRgb*>(Grid.scanLine(Y));
      for (int32_t X = 0; X < Grid.width(); ++X) Line[X] = qRgb(34, 50, 104);
    }
    Write_Bmp("pictures/game/dialogs/RowGrid.bmp", Grid);
  }
  {
    // Selection marks: four 10 x 10 corner brackets on see-through black.
    QImage Marks = New_Picture(36, 36);
    QPainter Painter;
    Start_Painter(Painter, Marks);
    // The pen is shared by the eight strokes below, two for each bracket, which hug the outer edge
    // of the 36 x 36 picture and leave the middle free.
    Painter.setPen(QPen(QColor(255, 230, 90), 2));
    Painter.drawLine(1, 1, 8, 1);
    Painter.drawLine(1, 1, 1, 8);
    Painter.drawLine(27, 1, 34, 1);
    Painter.drawLine(34, 1, 34, 8);
    Painter.drawLine(1, 34, 8, 34);
    Painter.drawLine(1, 27, 1, 34);
    Painter.drawLine(27, 34, 34, 34);
    Painter.drawLine(34, 27, 34, 34);
    Painter.end();
    Write_Bmp("pictures/game/dialogs/Selection.bmp", Marks);
  }
  {
    QImage Menu = New_Picture(397, 530, QColor(8, 10, 24));
    // A fixed seed, so the star field is the same in each build.
    TArt_Random Random(397);
    Draw_Stars(Menu, Random, 500);
    // Two glows on one centre add up: a wide faint halo and a tighter, brighter core.
    Add_Glow(Menu, QPointF(300, 420), 160, QColor(60, 90, 170), 0.8);
    Add_Glow(Menu, QPointF(300, 420), 70, QColor(90, 150, 230), 0.9);
    QPainter Painter;
    Start_Painter(Painter, Menu);
    Painter.setPen(Frame_Light());
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(0, 0, 396, 529);
    Painter.setPen(Frame_Dark());
    Painter.drawRect(2, 2, 392, 525);
    Painter.end();
    // Seven letters at scale 5 are 205 pixels wide and start at x 96, well inside the frame of the
    // 397-pixel menu.
    Draw_Text_Centred(Menu, 198, 40, "KORVANE", QColor(230, 235, 255), 5);
    Make_Opaque(Menu);
    Write_Bmp("pictures/game/dialogs/StartMenu.bmp", Menu);
  }
}

// --- button sheets ------------------------------------------------------------

namespace {

// The cases number from 0 up, and -1 marks a button without an arrow.
enum TArrow { No_Arrow = -1, Arrow_Up, Arrow_Down, Arrow_Left, Arrow_Right };

// What a button shows. Draw_Button treats the two parts separately: either may be left out, and
// with both empty a blank button remains.
struct TGlyph_Art {
  std::string Text;
  TArrow Arrow = No_Arrow;
};

// Looks: 0 normal, 1 mouse over, 2 pressed, 3 disabled.
QColor Look_Fill(int32_t Look) {
  // Look indexes this table without a range check, as in the two functions below, so it must be 0
  // to 3.
  const QColor Fills[] = {QColor(14, 20, 44), QColor(30, 42, 90), QColor(48, 64, 130), QColor(22, 22, 22)};
  return Fills[Look];
}
QColor Look_Edge(int32_t Look) {
  const QColor Edges[] = {Button_Blue(), Button_Over(), Button_Pressed(), Disabled_Grey()};
  return Edges[Look];
}
QColor Look_Ink(int32_t Look) {
  const QColor Inks[] = {QColor(200, 210, 240), QColor(255, 255, 255), QColor(255, 240, 160), QColor(96, 96, 96)};
  return Inks[Look];
}

void Draw_Arrow_Glyph(QImage& Picture, const QRect& Cell, TArrow Arrow, const QColor& Ink, bool Filled_Only) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  Painter.setPen(Ink);
  Painter.setBrush(Ink);
  const QPointF C = QRectF(Cell).center();
  // H is the reach of the triangle, taken from the shorter side of the cell so that the arrow fits
  // both ways. Filled_Only changes nothing but this size: 0.3 of a 24-pixel button is 7.2, and
  // 0.42 of a 14-pixel strip is about 5.9.
  const double H = std::min(Cell.width(), Cell.height()) * (Filled_Only ? 0.42 : 0.3);
  QPolygonF Shape;
  switch (Arrow) {
    case Arrow_Up: Shape << QPointF(C.x(), C.y() - H) << QPointF(C.x() + H, C.y() + H * 0.6) << QPointF(C.x() - H, C.y() + H * 0.6); break;
    case Arrow_Down: Shape << QPointF(C.x(), C.y() + H) << QPointF(C.x() + H, C.y() - H * 0.6) << QPointF(C.x() - H, C.y() - H * 0.6); break;
    // The sideways arrows are flatter than the upright ones: 1.2 H from tip to base against 1.6 H,
    // with the same base of 2 H.
    case Arrow_Left: Shape << QPointF(C.x() - H * 0.6, C.y()) << QPointF(C.x() + H * 0.6, C.y() - H) << QPointF(C.x() + H * 0.6, C.y() + H); break;
    case Arrow_Right: Shape << QPointF(C.x() + H * 0.6, C.y()) << QPointF(C.x() - H * 0.6, C.y() - H) << QPointF(C.x() - H * 0.6, C.y() + H); break;
    // No_Arrow leaves the picture as it was.
    default: return;
  }
  Painter.drawPolygon(Shape);
}

// Paints the box first and the glyph over it. The box has a painter in a scope of its own, which
// must be closed before the arrow opens another on the same sheet and before text pixels are set.
void Draw_Button(QImage& Sheet, const QRect& Cell, int32_t Look, const TGlyph_Art& Glyph) {
  {
    QPainter Painter;
    Start_Painter(Painter, Sheet);
    Painter.setPen(Look_Edge(Look));
    Painter.setBrush(Look_Fill(Look));
    Painter.drawRect(Cell.adjusted(0, 0, -1, -1));
    // A lighter line under the top edge, for the normal look and for cells with room for it.
    if (Look == 0 && Cell.width() > 6 && Cell.height() > 6) {
      Painter.setPen(Scaled(Look_Fill(1), 1.2));
      Painter.drawLine(Cell.left() + 1, Cell.top() + 1, Cell.right() - 1, Cell.top() + 1);
    }
  }
  // A pressed button moves its glyph one pixel right and down while the box stays in place, which
  // makes it look pushed in.
  const QRect Inner = Look == 2 ? Cell.translated(1, 1) : Cell;
  if (Glyph.Arrow != No_Arrow) Draw_Arrow_Glyph(Sheet, Inner, Glyph.Arrow, Look_Ink(Look), false);
  if (!Glyph.Text.empty()) {
    // Two pixels are kept free at each side, and double size is tried from a height of 24. In a 72
    // x 30 tab \"MAIN\" needs 46 of 68 pixels and stays at 2, while \"FACIL.\" would need 70 and
    // drops to 1.
    const int32_t Scale = Fitting_Scale(Glyph.Text, Cell.width() - 4, Cell.height() >= 24 ? 2 : 1);
    // QRect rounds its centre down for even sizes: a 34-pixel cell gives 16, and the added 1 puts
    // the text around 17.
    Draw_Text_Centred(Sheet, Inner.center().x() + 1, Inner.center().y() + 1, Glyph.Text, Look_Ink(Look), Scale);
  }
}

// Every id in one row, one row per look (normal, over, pressed, disabled).
void Write_Row_Sheet(const std::string& Name, int32_t Cell_Width, int32_t Cell_Height, int32_t Looks,
                     const std::vector<TGlyph_Art>& Glyphs) {
  // The number of glyphs sets the width of the sheet: twelve glyphs of 34 pixels with four looks
  // make 408 x 136. Looks may be at most 4, the size of the colour tables.
  const int32_t Ids = static_cast<int32_t>(Glyphs.size());
  QImage Sheet = New_Picture(Cell_Width * Ids, Cell_Height * Looks);
  for (int32_t Look = 0; Look < Looks; ++Look)
    for (int32_t Id = 0; Id < Ids; ++Id)
      Draw_Button(Sheet, QRect(Id * Cell_Width, Look * Cell_Height, Cell_Width, Cell_Height), Look,
                  Glyphs[static_cast<size_t>(Id)]);
  Write_Bmp("pictures/game/buttons/" + Name, Sheet);
}

// Label of each picture of the order sheet, by picture id.
std::string Order_Label(int32_t Id) {
  const std::pair<int32_t, const char*> Labels[] = {
      {1, "MOV"},  {2, "WPT"},  {3, "COL"},  {4, "EXP"},  {5, "ATK"},  {6, "WRP"},  {7, "FLT"},  {9, "SUP"},
      {10, "REP"}, {11, "CLR"}, {12, "BLD"}, {13, "SEN"}, {14, "PAT"}, {15, "RPT"}, {16, "LRU"}, {17, "RRU"},
      {19, "SCR"}, {20, "LD"},  {21, "DRP"}, {23, "MIN"}, {25, "FRM"}, {28, "ABN"}, {30, "STL"}, {36, "SWP"},
      {37, "USE"}, {38, "UFC"}, {42, "JET"}, {43, "SFC"}, {46, "CLK"}, {47, "DCL"}, {49, "NAM"}, {50, "VEW"},
      {51, "CNV"}, {53, "PLY"}, {54, "ALL"}, {55, "STP"}, {56, "RWD"}, {57, "--"},  {58, "LCH"}, {59, "CGO"}};
  for (const auto& [Number, Label] : Labels)
    if (Number == Id) return Label;
  // An id without a label shows its number, so a button such as 8 can still be told from the
  // others.
  return std::to_string(Id);
}

}  // namespace

// In the lists below the place of an entry is its column in the sheet. Inserting or removing one
// moves the later pictures away from the ids that select them, so an unused place is kept as an
// empty entry.
void Generate_Button_Sheets() {
  // Arrows: 24 x 24, four pictures a row (down, up, left, right), one row per look.
  Write_Row_Sheet("arrows.bmp", 24, 24, 4, {{"", Arrow_Down}, {"", Arrow_Up}, {"", Arrow_Left}, {"", Arrow_Right}});
  // Corner buttons by id: 1 minimise, 2 unused, 3 scenario text.
  Write_Row_Sheet("close.bmp", 20, 20, 3, {{"_"}, {""}, {"?"}});
  // Cycle buttons: previous/next ship, fleet, colony, then two plain ones.
  Write_Row_Sheet("nextprev.bmp", 24, 24, 3,
                  {{"<S"}, {"S>"}, {"<F"}, {"F>"}, {"<C"}, {"C>"}, {"", Arrow_Left}, {"", Arrow_Right}});
  // The command buttons' fourth row is the grey look of a disabled command.
  Write_Row_Sheet("main.bmp", 34, 34, 4,
                  {{"MENU"}, {"COL"}, {"PLN"}, {"SHIP"}, {"DSGN"}, {"STAT"}, {"RES"}, {"EMP"}, {"LOG"}, {"QUE"},
                   {"?"}, {"END"}});
  // Page tabs by id: the side panels' four pages, the facility page (5) and
  // the race report's description, traits and technology pages (6 to 8).
  Write_Row_Sheet("tabbtns.bmp", 72, 30, 4,
                  {{"MAIN"}, {"ITEMS"}, {"CARGO"}, {"NOTES"}, {"FACIL."}, {"HISTORY"}, {"TRAITS"}, {"TECH"}});
  // A sheet with a single picture in its four looks, 33 x 84 in all.
  Write_Row_Sheet("detailup.bmp", 33, 21, 4, {{"", Arrow_Up}});
  Write_Row_Sheet("BigUpDownArrows.bmp", 64, 17, 4, {{"", Arrow_Up}, {"", Arrow_Down}});
  Write_Row_Sheet("SmallLeftRightArrows.bmp", 16, 38, 4, {{"", Arrow_Left}, {"", Arrow_Right}});
  {
    // Big arrows are drawn black-transparent over the highlight: only the arrow.
    QImage Sheet = New_Picture(28, 200);
    // Two arrows of 14 x 50 side by side and four looks below each other fill the 28 x 200 sheet.
    // The edge colours are used instead of the ink colours, as no button box is drawn around the
    // arrow.
    for (int32_t Look = 0; Look < 4; ++Look)
      for (int32_t Side = 0; Side < 2; ++Side)
        Draw_Arrow_Glyph(Sheet, QRect(Side * 14, Look * 50, 14, 50), Side == 0 ? Arrow_Left : Arrow_Right,
                         Look_Edge(Look), true);
    Write_Bmp("pictures/game/buttons/BigLeftRightArrows.bmp", Sheet);
  }
  {
    // Orders: 24 pictures of 34 x 34 a row; each row of pictures is a band
    // of 136 pixels holding the four looks one under the other.
    QImage Sheet = New_Picture(816, 408);
    // P counts from 0 and the ids from 1. Picture 30 with look 2 is in column 6 of the second
    // band: x = 6 * 34 = 204 and y = 136 + 2 * 34 = 204. Three bands of 136 make up the height of
    // 408.
    for (int32_t P = 0; P < 72; ++P)
      for (int32_t Look = 0; Look < 4; ++Look)
        Draw_Button(Sheet, QRect((P % 24) * 34, (P / 24) * 136 + Look * 34, 34, 34), Look, {Order_Label(P + 1)});
    Write_Bmp("pictures/game/buttons/orders.bmp", Sheet);
  }
}

// --- main screen skins ----------------------------------------------------------

namespace {

// Makes one border strip, with less decoration the thinner it is: plain colour below 4 pixels, one
// outline from 4 up, and a second one where both sides are above 6.
void Write_Skin(const std::string& Folder, const std::string& Name, int32_t Width, int32_t Height) {
  QImage Skin = New_Picture(Width, Height, QColor(16, 20, 38));
  if (Width >= 4 && Height >= 4) {
    QPainter Painter;
    Start_Painter(Painter, Skin);
    Painter.setPen(Frame_Outer_Dark());
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(0, 0, Width - 1, Height - 1);
    Painter.setPen(Frame_Shadow());
    // Starting at 2 with 5 taken off the size leaves a gap of one pixel to the outer line on all
    // four sides.
    if (Width > 6 && Height > 6) Painter.drawRect(2, 2, Width - 5, Height - 5);
    // Rivets every 40 pixels along the long side.
    Painter.setPen(Frame_Light());
    // The rivets follow the longer side along its middle. A strip of 1024 x 34 has them at x 20,
    // 60 and so on to 980, at y 17.
    if (Width >= Height) {
      for (int32_t X = 20; X < Width - 4; X += 40) Painter.drawPoint(X, Height / 2);
    } else {
      for (int32_t Y = 20; Y < Height - 4; Y += 40) Painter.drawPoint(Width / 2, Y);
    }
  }
  Make_Opaque(Skin);
  Write_Bmp("pictures/game/screens/" + Folder + "/" + Name + ".bmp", Skin);
}

}  // namespace

void Generate_Screen_Pictures() {
  // Each covers the screen outside the areas the main window draws itself
  // (status bar, command area, system view, side panel, galaxy view).
  struct TSkin {
    const char* Name;
    int32_t Width, Height;
  };
  const TSkin Large[] = {{"top", 1024, 34},    {"left", 8, 768},    {"right", 67, 768},
                         {"bottom", 1024, 8},  {"middle", 12, 654}, {"topgal", 295, 9},
                         {"topsys", 667, 7},   {"toptitle", 1024, 5}, {"rightfiller", 66, 372}};
  const TSkin Small[] = {{"top", 800, 5},     {"left", 8, 600},     {"right", 12, 600},
                         {"bottom", 800, 6},  {"middle", 9, 565},   {"topgal", 294, 9},
                         {"topsys", 490, 7},  {"toptitle", 490, 5}, {"rightfiller", 1, 1}};
  // The folder is named after the screen size the strips belong to, and both sets use the same
  // file names.
  for (const TSkin& Skin : Large) Write_Skin("1024x768", Skin.Name, Skin.Width, Skin.Height);
  for (const TSkin& Skin : Small) Write_Skin("800x600", Skin.Name, Skin.Width, Skin.Height);
}

// --- title, finale, event and stellar pictures ---------------------------------

namespace {

// The seed fixes the stars and Glow sets the mood of the scene. Callers add their text on top and
// then call Make_Opaque themselves.
QImage Space_Scene(int32_t Width, int32_t Height, uint32_t Seed, const QColor& Glow) {
  QImage Scene = New_Picture(Width, Height, QColor(6, 8, 20));
  TArt_Random Random(Seed);
  // One star for each 900 pixels keeps the density alike at different sizes: 873 stars at 1024 x
  // 768 and 341 at 640 x 480.
  Draw_Stars(Scene, Random, Width * Height / 900);
  // A wide halo at half brightness lies under a small bright core. Both are placed and sized as
  // fractions of the picture, so the scene keeps its layout at each resolution.
  Add_Glow(Scene, QPointF(Width * 0.7, Height * 0.65), Height * 0.45, Scaled(Glow, 0.5), 0.9);
  Add_Glow(Scene, QPointF(Width * 0.7, Height * 0.65), Height * 0.18, Glow, 1.0);
  return Scene;
}

// "ShipLoseSupply" -> "SHIP LOSE SUPPLY" in lines that fit the width.
std::vector<std::string> Words_Of(const std::string& Name) {
  std::vector<std::string> Words;
  std::string Word;
  for (size_t I = 0; I < Name.size(); ++I) {
    const char C = Name[I];
    // A word starts at a capital that follows something other than a capital, so a run of capitals
    // holds together: \"WPClosed\" stays one word, while \"AtMaxShips\" gives three.
    const bool Starts = std::isupper(static_cast<unsigned char>(C)) && I > 0 &&
                        !std::isupper(static_cast<unsigned char>(Name[I - 1]));
    // The test for an empty word keeps separators in a row, or one at the start, from adding empty
    // lines to the caption.
    if ((Starts || C == '_' || C == ' ') && !Word.empty()) {
      Words.push_back(Word);
      Word.clear();
    }
    // Separators end a word and are dropped. Letter case is kept, since Draw_Text turns it into
    // capitals anyway.
    if (C != '_' && C != ' ') Word.push_back(C);
  }
  // The last word has no boundary after it and must be added here.
  if (!Word.empty()) Words.push_back(Word);
  return Words;
}

// Writes one word to a line. Top is the centre of the first line and not its upper edge, as the
// text is centred on Y.
void Draw_Caption(QImage& Picture, const std::string& Name, int32_t Top, const QColor& Ink) {
  int32_t Y = Top;
  for (const std::string& Word : Words_Of(Name)) {
    // Each word finds its own scale: in a 128-pixel picture there are 120 to use, so
    // \"POPULATION\" with 118 stays at 2, while \"CONCENTRATIONS\" would need 166 and drops to 1.
    Draw_Text_Centred(Picture, Picture.width() / 2, Y, Word, Ink, Fitting_Scale(Word, Picture.width() - 8, 2));
    // A line at scale 2 is 14 pixels high, which leaves 4 pixels between lines.
    Y += 18;
  }
}

// The beginning of the name decides, so events of one family share a colour: \"PlanetRiots\" and
// \"PlanetInfo\" are both green. The comparison is case-sensitive and the first match wins.
QColor Event_Colour(const std::string& Name) {
  const std::pair<const char*, QColor> Families[] = {
      {"Ship", QColor(60, 110, 210)},    {"Planet", QColor(60, 160, 90)},  {"Plague", QColor(150, 170, 40)},
      {"Politics", QColor(150, 80, 190)}, {"Combat", QColor(200, 70, 60)}, {"Colony", QColor(70, 170, 150)},
      {"Star", QColor(230, 170, 60)},    {"Storm", QColor(120, 120, 200)}, {"Nebulae", QColor(190, 90, 160)},
      {"BlackHole", QColor(110, 60, 140)}, {"WP", QColor(90, 190, 220)},   {"Research", QColor(80, 200, 220)},
      {"Intel", QColor(130, 130, 130)},  {"Gift", QColor(220, 190, 80)}};
  for (const auto& [Prefix, Colour] : Families)
    if (Name.rfind(Prefix, 0) == 0) return Colour;
  // Names outside the families get one of twelve hues from their hash, so the colour depends on
  // the name alone and not on its place in a list. A remainder of 5 gives hue 150.
  return Hue_Colour(static_cast<int32_t>(Name_Seed(Name) % 12), 12, 140, 200);
}

}  // namespace

void Generate_Title_Pictures(const TRule_Names& Names) {
  {
    QImage Logo = New_Picture(480, 240, QColor(8, 10, 26));
    Add_Glow(Logo, QPointF(240, 90), 70, QColor(90, 140, 255), 1.0);
    Draw_Text_Centred(Logo, 240, 190, "QUORVATH", QColor(220, 230, 255), 4);
    // Comes after the last drawing call, so that no exact black is left to be seen through.
    Make_Opaque(Logo);
    Write_Bmp("pictures/game/Pbx.bmp", Logo);
  }
  {
    QImage Logo = New_Picture(480, 240, QColor(20, 8, 12));
    Add_Glow(Logo, QPointF(240, 90), 70, QColor(255, 120, 60), 1.0);
    Draw_Text_Centred(Logo, 240, 180, "A KORVANE", QColor(255, 220, 200), 3);
    Draw_Text_Centred(Logo, 240, 210, "PRODUCTION", QColor(255, 220, 200), 3);
    Make_Opaque(Logo);
    Write_Bmp("pictures/game/Ztlogo.bmp", Logo);
  }
  const std::pair<const char*, QSize> Layouts[] = {{"1024x768", QSize(1024, 768)}, {"800x600", QSize(800, 600)}};
  for (const auto& [Folder, Size] : Layouts) {
    QImage Intro = Space_Scene(Size.width(), Size.height(), 1024, QColor(80, 130, 230));
    // The title is 410 pixels wide at scale 10 and 328 at scale 8, so it takes a similar share of
    // both screens.
    Draw_Text_Centred(Intro, Size.width() / 2, Size.height() / 4, "KORVANE", QColor(235, 240, 255),
                      Size.width() >= 1024 ? 10 : 8);
    Make_Opaque(Intro);
    Write_Bmp(std::string("pictures/game/screens/") + Folder + "/Intro.bmp", Intro);
  }
  for (const std::string& Name : Names.Finale_Pictures) {
    // The kind of ending is read from the file name, in lower case. A name with \"victory\" counts
    // as a victory even if it also holds one of the other words, and a name with none of them
    // becomes a defeat.
    const bool Victory = Name.find("victory") != std::string::npos;
    const bool Fallen = Name.find("fallen") != std::string::npos || Name.find("dead") != std::string::npos;
    // Seeding from the name gives differently named endings their own stars, even when they share
    // a caption and a colour.
    QImage Finale = Space_Scene(640, 480, Name_Seed(Name),
                                Victory ? QColor(240, 200, 90) : Fallen ? QColor(150, 150, 170) : QColor(220, 70, 50));
    Draw_Text_Centred(Finale, 320, 90, Victory ? "VICTORY" : Fallen ? "FALLEN" : "DEFEAT", QColor(255, 255, 255), 6);
    Make_Opaque(Finale);
    // The name is used as it stands, with no extension added, unlike the event pictures.
    Write_Bmp("pictures/game/finale/" + Name, Finale);
  }
}

void Generate_Event_Pictures(const TRule_Names& Names) {
  // The log and event pictures: every name the log kinds and effect types
  // use, plus those the events data names.
  std::set<std::string> All = {
      "GiftGiven", "GiftReceived", "NewTechLevel", "NewTechArea", "AtMaxShips", "CombatStalemate", "CombatWin",
      "CombatLose", "MineExplosion", "DetectProblem", "PlayerDied", "ShipDamaged", "OrdersNotCompleted",
      "NotEnoughCargoSpace", "AtMaxUnits", "Ruins", "Derelict", "PopulationHappy", "PopulationAngry", "PlanetRiots",
      "PlanetConditionsAtMax", "PlanetValueAtMax", "PlanetValueWorse", "PlagueCured", "IntelSabotageByUs",
      "ShipLoseMovement", "ShipLoseSupply", "ShipRebel", "ShipExperienceChange", "ShipCargoDamage",
      "ShipOrdersChange", "ShipConcentrations", "ShipConstructionInfo", "ShipMoved", "ShipDesignsSteal",
      "PlanetConditionsChange", "PlanetValueChange", "PlanetPopulationChange", "PlanetPopulationAngerChange",
      "PlanetPopulationRebel", "PlanetCargoDamage", "PlanetFacilityDamage", "PlanetInfo", "PlanetLocations",
      "PointsChange", "PointsSteal", "ResearchSteal", "ResearchDeleteProject", "IntelDeleteProject",
      "PoliticsDisruptTrade", "PoliticsInterceptMessages", "PoliticsFakeMessages", "PoliticsTreatyInfo",
      "PoliticsPreventMessages", "SystemInfo", "EmpireInfo", "UnitDesignsSteal", "LogReportsSteal",
      "CombatLogsSteal", "PlanetCreated", "PlanetDestroyed", "StarCreated", "StarDestroyed", "WPClosed", "WPOpened",
      "StormCreated", "StormDestroyed", "NebulaeCreated", "NebulaeDestroyed", "BlackHoleCreated",
      "BlackHoleDestroyed", "PlagueBreaksOut"};
  // Joins each of three surfaces with each of six atmospheres into 18 names such as
  // \"ColonyRockMethane\".
  for (const char* Surface : {"Rock", "Gas", "Ice"})
    for (const char* Air : {"Methane", "CarbDiox", "Argon", "Hydrogen", "Oxygen", "None"})
      All.insert(std::string("Colony") + Surface + Air);
  // The set drops names that are already there, so a picture named both here and in the data is
  // drawn and written once.
  All.insert(Names.Event_Pictures.begin(), Names.Event_Pictures.end());
  for (const std::string& Name : All) {
    const QColor Colour = Event_Colour(Name);
    QImage Picture = New_Picture(128, 128, Scaled(Colour, 0.18));
    // The seed comes from the name and not from a shared sequence, so adding an event leaves the
    // stars of the other pictures unchanged.
    TArt_Random Random(Name_Seed(Name));
    Draw_Stars(Picture, Random, 40);
    Add_Glow(Picture, QPointF(64, 44), 40, Colour, 1.0);
    QPainter Painter;
    Start_Painter(Painter, Picture);
    Painter.setPen(Scaled(Colour, 1.5));
    Painter.setBrush(Qt::NoBrush);
    // A size of 127 puts the outline on the outermost pixels of the 128 x 128 picture.
    Painter.drawRect(0, 0, 127, 127);
    Painter.end();
    // Starts below the middle of the glow at y 44; three words are centred on 80, 98 and 116.
    Draw_Caption(Picture, Name, 80, QColor(255, 255, 255));
    Make_Opaque(Picture);
    Write_Bmp("pictures/events/" + Name + ".bmp", Picture);
  }
}

void Generate_Stellar_Strips() {
  // Twenty 128 x 128 frames side by side, played over the system picture
  // with black as the see-through colour, so the frames start from black.
  const std::pair<const char*, QColor> Strips[] = {
      {"WPOpen", QColor(90, 200, 255)},        {"WPClose", QColor(60, 120, 220)},
      {"StormCreate", QColor(150, 130, 230)},  {"StormDestroy", QColor(110, 100, 180)},
      {"PlanetCreate", QColor(90, 210, 120)},  {"PlanetDestroy", QColor(240, 120, 60)},
      {"StarCreate", QColor(255, 220, 120)},   {"StarDestroy", QColor(255, 110, 50)},
      {"NebulaeCreate", QColor(220, 110, 200)}, {"NebulaeDestroy", QColor(170, 90, 160)},
      {"BlackHoleCreate", QColor(150, 90, 220)}, {"BlackHoleDestroy", QColor(120, 80, 170)}};
  for (const auto& [Name, Colour] : Strips) {
    QImage Strip = New_Picture(20 * 128, 128, QColor(0, 0, 0));
    // The name decides the direction: strips with \"Create\" or \"Open\" build up, the rest die
    // down. A new strip has to follow this naming.
    const bool Grows = std::string(Name).find("Create") != std::string::npos ||
                       std::string(Name).find("Open") != std::string::npos;
    for (int32_t Frame = 0; Frame < 20; ++Frame) {
      // Growing strips run from 0.05 to 1, the others from 1 down to 0.05, so the glow does not
      // vanish completely in any frame.
      const double Phase = Grows ? (Frame + 1) / 20.0 : 1.0 - Frame / 20.0;
      // The radius is at most 60 and the centre lies 64 pixels from the frame's edges, so the
      // light cannot spill into the next frame.
      Add_Glow(Strip, QPointF(Frame * 128 + 64, 64), 10 + 50 * Phase, Colour, 0.5 + Phase);
      QPainter Painter;
      Start_Painter(Painter, Strip);
      Painter.setPen(Scaled(Colour, 1.3));
      Painter.setBrush(Qt::NoBrush);
      // The ring widens in both kinds of strip. When growing it goes from 8 to 60 along with the
      // glow; otherwise it goes from 6 to 57 while the glow shrinks inside it.
      const int32_t Ring = static_cast<int32_t>(6 + 54 * (Grows ? Phase : 1.0 - Phase));
      Painter.drawEllipse(QPoint(Frame * 128 + 64, 64), Ring, Ring);
    }
    Make_Opaque(Strip);
    Write_Bmp(std::string("pictures/Stellar/") + Name + ".bmp", Strip);
  }
}
