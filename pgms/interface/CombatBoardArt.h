#pragma once
// Pictures and drawing that the combat windows share: loading a picture
// with the "Load Error" message, the per-empire rows of the shields and
// big-explosion strips, the tiled background of the board and the mini-map.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "interface/DlgBaseMain.h"
#include "platform/Forms.h"

class TSpace_Object_List;

// Loads a picture; a failure says so and leaves the bitmap empty.
bool Load_Combat_Picture(TBitmap& Picture, const std::string& File);

// Puts the picture in row Row (rows Row_Height high) of Strip, growing it.
void Append_Strip_Row(TBitmap& Strip, const std::string& File, int32_t Row, int32_t Row_Height);

// Fills the 432 x 432 background with 6 x 6 tiles of 72 x 72, each a random
// pick among the system pictures named Stem + "*"; false, and the
// background untouched, when no picture has that name.
bool Tile_Combat_Background(TBitmap& Background, const std::string& Stem);

// The background of a combat in the sector: the star map, tiled with the
// system's own tiles when its type masks background objects, else with the
// combat tiles of an asteroid field or storm in the sector. Registry: where
// a simulation keeps its objects (none: the game's).
void Build_Combat_Tile_Background(TBitmap& Background, uint8_t System, uint8_t Sector,
                                  const TSpace_Object_List* Registry);

// One piece on a mini-map, in squares.
struct TMini_Map_Box {
  int32_t X = 0, Y = 0, Width = 1, Height = 1;
  TColour Colour = 0;
  bool Large = false;  // an outline, not a filled box
};

// A black map Width x Height at (Left, Top) of Canvas, 3 pixels a square:
// the view (in squares) as a dotted silver rectangle when Show_Rectangle,
// then the boxes in order.
void Draw_Mini_Map_Boxes(TCanvas& Canvas, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                         bool Show_Rectangle, const TRect& View, const std::vector<TMini_Map_Box>& Boxes);

// A beam from Start to End on Canvas: sprite Picture (1-based, 20 x 20 cells
// of Beams, the 10 x 10 middle drawn) turned to Heading, stepped 6 pixels at
// a time from (Start - 5) in two passes, the first drawing the sprites, the
// second putting back what lay under them. After each step Each_Step runs
// with the sprite's corner (the caller's glow or flash, its repaint), then
// a short pause unless Fast. Gives the number of steps (0: nothing drawn,
// also without a beam picture).
int32_t Animate_Beam(TCanvas& Canvas, const TBitmap& Beams, TPoint Start, TPoint End, int32_t Picture,
                     int32_t Heading, bool Fast, const std::function<void(int32_t X, int32_t Y)>& Each_Step);

// The combat windows' form: the whole window is drawn once after it was
// shown or resized (Paint_Window); later changes draw only their parts.
class TCombat_Board_Form : public TForm {
public:
  explicit TCombat_Board_Form(QWidget* Owner) : TForm(Owner) {}
  virtual void Paint_Window() = 0;

protected:
  void Paint() override;
  void resizeEvent(QResizeEvent* Event) override;

  bool Needs_Full_Paint = true;
};

// The strategic and ground windows: a part drawn again on its own asks for
// its area to be shown; drawn within the window's paint it asks nothing.
class TCombat_Dialog : public TDlg_Base_Main {
public:
  explicit TCombat_Dialog(QWidget* Owner) : TDlg_Base_Main(Owner) {}

protected:
  void Paint_Contents() final;
  virtual void Paint_Parts() = 0;
  void Show_Area(int32_t X, int32_t Y, int32_t Width, int32_t Height);

private:
  bool In_Paint = false;
};
