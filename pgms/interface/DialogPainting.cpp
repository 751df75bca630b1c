/*
 * Draws the frames, text and small markers that the game's windows share, and gives Qt forms the
 * matching black look and medium font. Frames are put together from pieces of the Main_Parts
 * picture joined by plain lines; the piece drawing does nothing while that picture is not loaded,
 * and the lines are still drawn. The routines work on the caller's canvas and many leave its pen,
 * brush or font changed, so callers should set what they need before drawing on. The form routines
 * act on the children that exist at the time, so they belong after a form's controls are created
 * and sized.
 */
#include "interface/DialogPainting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "empires/PlanetOwner.h"
#include "foundation/GameSettings.h"
#include "galaxy/SpaceObjectList.h"
#include "interface/GalaxyMap.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "platform/Forms.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"

namespace {

// Side of a square corner tile in pixels; Draw_Frame_Rect also uses it as the gap its lines leave
// for the corners.
constexpr int32_t Tile = 25;

void Line(TCanvas& Canvas, TColour Colour, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Canvas.Pen.Colour = Colour;
  Canvas.Move_To(X1, Y1);
  Canvas.Line_To(X2, Y2);
}

// Pen style and width may be left over from earlier drawing, so frame routines call this before
// their first line. The colour is left to Line, which sets it each time.
void Solid_Pen(TCanvas& Canvas) {
  Canvas.Pen.Style = TPen_Style::Solid;
  Canvas.Pen.Width = 1;
}

// A piece of the Main_Parts skin at (X, Y).
void Draw_Piece(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Source_X, int32_t Source_Y, int32_t Width,
                int32_t Height) {
  if (!Game_Bitmaps || Game_Bitmaps->Main_Parts.Empty()) return;
  // Source and target have the same size, so pieces are copied pixel for pixel without scaling.
  Canvas.Copy_Rect(Bounds(X, Y, Width, Height), Game_Bitmaps->Main_Parts.Canvas(),
                   Bounds(Source_X, Source_Y, Width, Height));
}

void Black_Background(QWidget* Widget) {
  QPalette Palette = Widget->palette();
  // Qt takes the background of plain widgets from Window and that of text entry fields from Base,
  // so both roles are set. Without the auto-fill below, an ordinary child widget would not paint
  // the Window colour.
  Palette.setColor(QPalette::Window, Qt::black);
  Palette.setColor(QPalette::Base, Qt::black);
  Widget->setPalette(Palette);
  Widget->setAutoFillBackground(true);
}

QFont Medium_QFont() {
  TFont Font;
  Set_Medium_Font(Font);
  return To_QFont(Font);
}

int32_t Draw_Aligned(TCanvas& Canvas, const std::string& Text, const TRect& R, TText_Align Align) {
  return Canvas.Draw_Wrapped_Text(R, Text, Align);
}

}  // namespace

// --- frames -----------------------------------------------------------------

void Draw_Corner_Tile(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Tile_Number) {
  // The tiles lie four to a row in the skin. Tile 5 is column 1 of row 1, so it is copied from (93
  // + 25, 1 + 25) = (118, 26).
  Draw_Piece(Canvas, X, Y, 93 + Tile * (Tile_Number % 4), 1 + Tile * (Tile_Number / 4), Tile, Tile);
}

void Draw_Dialog_Frame(TCanvas& Canvas, int32_t Width, int32_t Height) {
  Draw_Frame_Rect(Canvas, TRect{0, 0, Width, Height});
}

void Draw_Frame_Rect(TCanvas& Canvas, const TRect& R) {
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  Draw_Corner_Tile(Canvas, L, T, 0);
  Draw_Corner_Tile(Canvas, Rt - Tile, T, 1);
  Draw_Corner_Tile(Canvas, L, B - Tile, 2);
  Draw_Corner_Tile(Canvas, Rt - Tile, B - Tile, 3);
  Solid_Pen(Canvas);
  // Without the skin (a message before the sheets are loaded) there are no
  // corner tiles: the lines meet in the corners instead of leaving them open.
  const bool Tiles = Game_Bitmaps && !Game_Bitmaps->Main_Parts.Empty();
  // Two rings, the light one on the outermost pixels and the dark one 2 pixels further in. Right
  // and Bottom lie just outside the rectangle: for 0 to 200 the right-hand lines are at x = 199
  // and 197, and with tiles the top lines run from 25 to 175.
  for (const auto& [Colour, In] : {std::pair{Frame_Colours::Light, 0}, std::pair{Frame_Colours::Dark, 2}}) {
    const int32_t Reach = Tiles ? Tile : In;
    Line(Canvas, Colour, L + Reach, T + In, Rt - Reach, T + In);
    Line(Canvas, Colour, Rt - 1 - In, T + Reach, Rt - 1 - In, B - Reach);
    Line(Canvas, Colour, L + Reach, B - 1 - In, Rt - Reach, B - 1 - In);
    Line(Canvas, Colour, L + In, T + Reach, L + In, B - Reach);
  }
}

void Draw_Base_Dialog_Frame(TCanvas& Canvas, bool Tall) {
  using namespace Frame_Colours;
  // B is the top of the bottom corner pieces, which are 41 pixels high. The normal frame therefore
  // ends at 432 + 41 = 473; on a screen 768 pixels high the tall one has B = 625 and ends at 666.
  const int32_t B = Tall ? Screen_Height() - 143 : 432;
  Draw_Piece(Canvas, 0, 0, 0, 0, 13, 125);
  Draw_Piece(Canvas, 766, 1, 15, 0, 12, 107);
  Draw_Piece(Canvas, 768, B, 27, 0, 10, 41);
  Draw_Piece(Canvas, 0, B, 27, 43, 10, 41);
  Draw_Piece(Canvas, 564, 29, 39, 1, 20, 19);
  Draw_Piece(Canvas, 566, B + 22, 41, 24, 18, 15);
  Solid_Pen(Canvas);
  // Top edge.
  Line(Canvas, Dark, 13, 1, 767, 1);
  Line(Canvas, Dark, 13, 5, 767, 5);
  Line(Canvas, Light, 13, 3, 767, 3);
  // Title line.
  for (int32_t Y : {29, 31}) {
    // The gap from 564 to 584 is filled by the 20 pixel wide piece that joins the title line to
    // the column separator.
    Line(Canvas, Dark, 13, Y, 564, Y);
    Line(Canvas, Dark, 584, Y, 766, Y);
  }
  // Left and right edges.
  Line(Canvas, Dark, 1, 123, 1, B);
  Line(Canvas, Dark, 5, 123, 5, B);
  Line(Canvas, Light, 3, 123, 3, B);
  // The right edge starts higher than the left because its corner piece ends at row 107, while the
  // left one reaches row 124. Moving a piece means moving the ends of its lines too.
  Line(Canvas, Dark, 772, 108, 772, B);
  Line(Canvas, Dark, 776, 108, 776, B);
  Line(Canvas, Light, 774, 108, 774, B);
  // Bottom edge.
  Line(Canvas, Dark, 10, B + 36, 769, B + 36);
  Line(Canvas, Dark, 10, B + 40, 769, B + 40);
  Line(Canvas, Light, 10, B + 38, 769, B + 38);
  // Column separator.
  Line(Canvas, Dark, 580, 47, 580, B + 22);
  Line(Canvas, Dark, 582, 47, 582, B + 22);
}

void Draw_Screen_Frame(TCanvas& Canvas) {
  using namespace Frame_Colours;
  // Positions on the right and at the bottom are measured from W and H, so the frame follows the
  // screen size while its pieces keep theirs.
  const int32_t W = Screen_Width();
  const int32_t H = Screen_Height();
  Draw_Piece(Canvas, 0, 0, 39, 41, 13, 43);
  Draw_Piece(Canvas, W - 13, 1, 77, 0, 12, 107);
  Draw_Piece(Canvas, W - 10, H - 41, 110, 79, 10, 41);
  Draw_Piece(Canvas, 0, H - 41, 93, 79, 10, 41);
  Solid_Pen(Canvas);
  // Top with the title box.
  Line(Canvas, Light, 10, 1, W - 10, 1);
  Line(Canvas, Shadow, 10, 2, W - 10, 2);
  const TBrush_Style Old_Style = Canvas.Brush.Style;
  Canvas.Pen.Colour = Dark;
  // Rectangle also fills its inside with the brush, so a clear brush is needed to draw only the
  // outline of the title box.
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Rectangle(11, 4, W - 10, 30);
  Canvas.Brush.Style = Old_Style;
  Line(Canvas, Text_Button_Blue, 12, 31, W - 12, 31);
  Line(Canvas, Dark, 11, 33, W - 11, 33);
  // Sides.
  for (const auto& [Colour, In] : {std::pair{Outer_Dark, 2}, std::pair{Light, 4}, std::pair{Dark, 6}}) {
    Line(Canvas, Colour, In, 42, In, H - 41);
    Line(Canvas, Colour, W - In, 42, W - In, H - 41);
  }
  // Bottom.
  Line(Canvas, Light, 10, H - 1, W - 10, H - 1);
  Line(Canvas, Shadow, 10, H - 2, W - 10, H - 2);
  Line(Canvas, Shadow, 10, H - 4, W - 10, H - 4);
  // Right panel separator and its pieces.
  Line(Canvas, Light, W - 238, 31, W - 238, H - 15);
  Line(Canvas, Dark, W - 240, 45, W - 240, H - 15);
  Line(Canvas, Dark, W - 236, 45, W - 236, H - 15);
  // This piece is 11 pixels wide and starts at W - 243, so its middle column falls on the light
  // separator line at W - 238. The piece at H - 15 closes the same lines at the bottom.
  Draw_Piece(Canvas, W - 243, 29, 16, 108, 11, 17);
  Draw_Piece(Canvas, W - 240, H - 205, 94, 53, 19, 19);
  Draw_Piece(Canvas, W - 20, H - 205, 117, 53, 19, 19);
  Draw_Piece(Canvas, W - 243, H - 15, 30, 108, 11, 15);
  // Panel divider.
  Line(Canvas, Light, W - 221, H - 203, W - 20, H - 203);
  // The divider lines run between the two 19 pixel pieces drawn above: the left one covers W - 240
  // to W - 222, so the lines start at W - 221.
  Line(Canvas, Dark, W - 221, H - 205, W - 20, H - 205);
  Line(Canvas, Dark, W - 221, H - 201, W - 20, H - 201);
}

void Draw_Main_Screen_Parts(TCanvas& Canvas) {
  if (!Game_Bitmaps || !Game_Settings) return;
  TGame_Bitmaps& B = *Game_Bitmaps;
  const TGame_Settings& S = *Game_Settings;
  // Pointers are stored so that no picture is copied. The table order is the painting order, so a
  // later part covers an earlier one where they overlap.
  const std::pair<const TBitmap*, TLayout_Point> Parts[] = {
      {&B.Top, S.Frame_Top},         {&B.Left, S.Frame_Left},       {&B.Right, S.Frame_Right},
      {&B.Bottom, S.Frame_Bottom},   {&B.Middle, S.Frame_Middle},   {&B.Top_Gal, S.Frame_Top_Gal},
      {&B.Top_Sys, S.Frame_Top_Sys}, {&B.Top_Title, S.Frame_Top_Title}};
  for (const auto& [Picture, At] : Parts) {
    if (!Picture->Empty()) Canvas.Draw(At.X, At.Y, *Picture);
  }
  // The filler is left out when it is less than 2 pixels wide, a stricter test than the one for
  // the other parts.
  if (B.Right_Filler.Width() >= 2) Canvas.Draw(S.Frame_Right_Filler.X, S.Frame_Right_Filler.Y, B.Right_Filler);
}

// --- forms ------------------------------------------------------------------

void Setup_Dialog_Form(QWidget* Form) {
  if (!Form) return;
  Form->setCursor(Game_Cursor(998));
  // Changing a window flag makes Qt hide the widget, so this setup belongs before the form is
  // shown.
  Form->setWindowFlag(Qt::FramelessWindowHint, true);
  Black_Background(Form);
  // Centring uses the form's current size, so the size must be final by now.
  Center_On_Screen(Form);
  Style_Child_Controls(Form);
  Black_Background(Form);
  Form->setFont(Medium_QFont());
  // A TForm draws text through its own canvas, which the widget font set above does not reach.
  if (TForm* Game_Form = dynamic_cast<TForm*>(Form)) Set_Medium_Font(Game_Form->Canvas().Font);
}

void Center_On_Screen(QWidget* Control) {
  if (!Control) return;
  // Each half is rounded down on its own: a 401 pixel wide control on a 1024 pixel screen goes to
  // 512 - 200 = 312. A control larger than the screen gets a negative position.
  Control->move(Screen_Width() / 2 - Control->width() / 2, Screen_Height() / 2 - Control->height() / 2);
}

void Style_Child_Controls(QWidget* Form) {
  if (!Form) return;
  Black_Background(Form);
  Form->setFont(Medium_QFont());
  // children() lists direct children only, so controls nested in a panel are not visited. It also
  // holds objects that are not widgets, such as layouts, which the cast filters out.
  for (QObject* Child : Form->children()) {
    QWidget* Widget = qobject_cast<QWidget*>(Child);
    if (!Widget) continue;
    if (qobject_cast<QLabel*>(Widget) || qobject_cast<QLineEdit*>(Widget) || qobject_cast<QPlainTextEdit*>(Widget) ||
        qobject_cast<QTextEdit*>(Widget)) {
      Black_Background(Widget);
      Widget->setFont(Medium_QFont());
    }
  }
}

void Set_Label_Font(QLabel* Label, const TFont& Font) {
  if (!Label) return;
  Label->setFont(To_QFont(Font));
  // A QFont carries no colour, so the font's colour has to go into the palette as the label's text
  // colour.
  QPalette Colours = Label->palette();
  Colours.setColor(QPalette::WindowText, To_QColor(Font.Colour));
  Label->setPalette(Colours);
}

// --- canvas routines --------------------------------------------------------

void Reset_Canvas(TCanvas& Canvas) { Canvas.Reset(); }

int32_t Get_Wrapped_Text_Height(TCanvas& Canvas, const std::string& Text, int32_t Width) {
  // The rectangle has no height because the text is only being measured. The result depends on the
  // canvas's current font and includes 2 extra pixels, which Set_Fitting_Font takes off again.
  return Canvas.Draw_Wrapped_Text(TRect{0, 0, Width, 0}, Text, TText_Align::Left, true) + 2;
}

int32_t Draw_Wrapped_Text(TCanvas& Canvas, const std::string& Text, const TRect& R) {
  return Draw_Aligned(Canvas, Text, R, TText_Align::Left);
}

int32_t Draw_Wrapped_Text_Centred(TCanvas& Canvas, const std::string& Text, const TRect& R) {
  return Draw_Aligned(Canvas, Text, R, TText_Align::Centre);
}

int32_t Draw_Wrapped_Text_Right(TCanvas& Canvas, const std::string& Text, const TRect& R) {
  return Draw_Aligned(Canvas, Text, R, TText_Align::Right);
}

void Set_Fitting_Font(TCanvas& Canvas, const std::string& Text, int32_t Width, int32_t Height,
                      std::initializer_list<void (*)(TFont&)> Fonts) {
  // The font setters may replace the colour as well, so it is put back after each one. Fonts are
  // tried in the order given, so list the largest first; if none fits, the last one stays set.
  const TColour Colour = Canvas.Font.Colour;
  for (auto Set_Font : Fonts) {
    Set_Font(Canvas.Font);
    Canvas.Font.Colour = Colour;
    if (Get_Wrapped_Text_Height(Canvas, Text, Width) - 2 <= Height) return;
  }
}

bool Rects_Overlap(const TRect& A, const TRect& B) {
  // Both ends count as inside, so rectangles that merely touch, such as 0 to 10 and 10 to 20, are
  // taken as overlapping.
  const auto Within = [](int32_t V, int32_t Low, int32_t High) { return V >= Low && V <= High; };
  const auto Edges_In = [&](const TRect& P, const TRect& Q) {
    return (Within(P.Left, Q.Left, Q.Right) || Within(P.Right, Q.Left, Q.Right)) &&
           (Within(P.Top, Q.Top, Q.Bottom) || Within(P.Bottom, Q.Top, Q.Bottom));
  };
  // Both directions are tested because, when one rectangle lies wholly inside the other, only the
  // inner one has its edges within the other's range.
  return Edges_In(A, B) || Edges_In(B, A);
}

bool Rect_Contains(const TRect& A, const TRect& B) {
  return B.Left >= A.Left && B.Right <= A.Right && B.Top >= A.Top && B.Bottom <= A.Bottom;
}

void Draw_Line_Rect(TCanvas& Canvas, const TRect& R) { Draw_Colour_Rect(Canvas, R, Frame_Colours::Light); }

void Draw_Colour_Rect(TCanvas& Canvas, const TRect& R, TColour Colour) {
  Solid_Pen(Canvas);
  Canvas.Pen.Colour = Colour;
  // The inside stays unpainted. Pen and brush are not put back, so a caller that fills something
  // afterwards must choose a solid brush again.
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Rectangle(R);
}

std::string Fit_Text(TCanvas& Canvas, const std::string& Text, int32_t Width) {
  std::string Fitted;
  for (char C : Text) {
    Fitted.push_back(C);
    // The whole prefix is measured each time instead of adding up single widths. With letters 5
    // pixels wide and Width 12, the third is taken off again and two remain; if even the first is
    // too wide, the result is empty.
    if (Canvas.Text_Width(Fitted) > Width) {
      Fitted.pop_back();
      break;
    }
  }
  return Fitted;
}

TColour Get_Group_Colour(int32_t N) {
  static const TColour Group_Colours[11] = {Colours::Black,  Colours::Red,    Colours::Blue,  Colours::Green,
                                            Colours::Yellow, Colours::Purple, Colours::White, Colours::Cyan,
                                            Colours::Lime,   Colours::Maroon, Colours::Olive};
  // Slot 0 only fills the table so that N can index it directly; numbers outside 1 to 10 give
  // black.
  return N >= 1 && N <= 10 ? Group_Colours[N] : Colours::Black;
}

TColour Get_Group_Text_Colour(int32_t N) {
  // White is used on the darker fills of Group_Colours and black on yellow, white, cyan and lime,
  // so a change to that table needs a matching change here.
  switch (N) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 9:
    case 10:
      return Colours::White;
    default:
      return Colours::Black;
  }
}

namespace {
// A filled box with the number centred on it; the brush comes back as it was.
void Draw_Number_Box(TCanvas& Canvas, const TRect& Box, TColour Fill, TColour Text_Colour, uint8_t N) {
  const TBrush Old = Canvas.Brush;
  Canvas.Brush.Style = TBrush_Style::Solid;
  Canvas.Brush.Colour = Fill;
  Canvas.Fill_Rect(Box);
  // N is promoted to int, so 7 gives the digit "7" and not the character with code 7.
  const std::string Text = std::to_string(N);
  Canvas.Font.Colour = Text_Colour;
  // A clear brush keeps the text from painting its own background over the filled box. The brush
  // is restored at the end, but the font keeps the new colour.
  Canvas.Brush.Style = TBrush_Style::Clear;
  const TPoint Size = Canvas.Text_Extent(Text);
  // In a 26 pixel box at X = 100, text 8 pixels wide starts at 100 + 13 - 4 = 109.
  Canvas.Text_Out(Box.Left + Box.Width() / 2 - Size.X / 2, Box.Top + Box.Height() / 2 - Size.Y / 2, Text);
  Canvas.Brush = Old;
}
}  // namespace

void Draw_Group_Number(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t N, bool Large) {
  const TRect Box = Large ? Bounds(X, Y, 26, 18) : Bounds(X, Y, 14, 10);
  Draw_Number_Box(Canvas, Box, Get_Group_Colour(N), Get_Group_Text_Colour(N), N);
}

void Draw_Number_Badge(TCanvas& Canvas, int32_t X, int32_t Y, uint8_t N, bool Blue) {
  Draw_Number_Box(Canvas, Bounds(X, Y, 14, 12), Blue ? Colours::Blue : Colours::Red, Colours::White, N);
}

void Draw_Level_Pips(TCanvas& Canvas, int32_t Right_X, int32_t Y, TColour Colour, int32_t Value) {
  const TColour Old_Pen = Canvas.Pen.Colour;
  const TBrush Old_Brush = Canvas.Brush;
  Canvas.Pen.Colour = Colour;
  Canvas.Brush.Style = TBrush_Style::Clear;
  Canvas.Rectangle(Right_X - 16, Y + 1, Right_X - 1, Y + 11);
  // 0 or less gives no pip, 1 to 200 one, 201 to 999 two, and 1000 or more three.
  const int32_t Pips = Value <= 0 ? 0 : Value <= 200 ? 1 : Value < 1000 ? 2 : 3;
  Canvas.Brush.Style = TBrush_Style::Solid;
  Canvas.Brush.Colour = Colour;
  for (int32_t I = 0; I < Pips; ++I) {
    // Pips fill from the right in steps of 4 pixels. With Right_X = 36 the box spans 20 to 35 and
    // the pips start at 30, 26 and 22, so a fourth would not fit.
    const int32_t P = Right_X - 6 - 4 * I;
    Canvas.Rectangle(P, Y + 3, P + 3, Y + 9);
  }
  Canvas.Pen.Colour = Old_Pen;
  Canvas.Brush = Old_Brush;
}

void Draw_Population_Pips(TCanvas& Canvas, int32_t X, int32_t Y, uint16_t Object_Id) {
  TSpace_Object* Object = Space_Object_List().Get_Object(Object_Id);
  const TPlanet_Owner* Colony = Object ? Object->Get_Planet_Owner() : nullptr;
  // Covers both an unknown object number and an object without a planet owner; neither draws
  // anything, not even the empty box.
  if (!Colony) return;
  Draw_Level_Pips(Canvas, X + 36, Y, Empire_Map_Colour(Colony->Owner), Colony->Population->Get_Total());
}
