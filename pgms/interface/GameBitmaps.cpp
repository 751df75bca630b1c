/*
 * Loads the interface's picture sheets into one shared holder and copies single cells of them onto
 * canvases. The fixed sheets come from a table of file names indexed by kind, while the per-empire
 * sheets and the picture cache are filled through callbacks that Install_Picture_Hooks hands to
 * the engine. A drawing routine turns a picture number or player into a source rectangle, then
 * passes it to a shared copy, sheet-cell or rotation routine. The holder has to exist before
 * pictures are loaded or drawn; until then the routines that read it return without drawing.
 * Load_Empire_Pictures clears and sizes the per-game sheets before the empires load into them, and
 * reads the flag colours last.
 */
#include "interface/GameBitmaps.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cmath>
#include <numbers>

#include "empires/Empire.h"
#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "interface/DialogPainting.h"
#include "interface/InterfaceFonts.h"
#include "platform/Files.h"
#include "platform/QtBridge.h"

// Null until the holder is made, so code here tests it before use instead of assuming start-up has
// finished.
std::unique_ptr<TGame_Bitmaps> Game_Bitmaps;

namespace {

// This name is taken for the cell size, so parameters that pick a cell are called Cell_Number in
// the definitions below; naming one Cell would hide the constant and change the arithmetic.
constexpr int32_t Cell = 36;            // pictures of the 36-pixel sheets and the cache
constexpr int32_t Cache_Columns = 20;   // cache slots to a row
constexpr int32_t Flag_Row_Width = 100;
constexpr int32_t Flag_Row_Height = 20;
constexpr int32_t Mini = 20;
constexpr int32_t Group_Columns = 5;

// Folder is a pointer to a getter, not a path, so the folder is asked of Path_Settings at the
// moment of loading rather than fixed when the table is built.
struct TSheet_File {
  const char* File;
  std::string (TPath_Settings::*Folder)() const;  // null: the screen-layout folder
};

// Kinds 1..25 (entry 0 unused).
const TSheet_File Sheet_Files[26] = {
    {"", nullptr},
    {"components.bmp", &TPath_Settings::Get_Component_Pictures_Folder},
    {"facility.bmp", &TPath_Settings::Get_Facility_Pictures_Folder},
    {"planets.bmp", &TPath_Settings::Get_Planet_Pictures_Folder},
    {"general.bmp", &TPath_Settings::Get_Game_Pictures_Folder},
    {"tabbtns.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"MainParts.bmp", &TPath_Settings::Get_Dialog_Pictures_Folder},
    {"arrows.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"RowGrid.bmp", &TPath_Settings::Get_Dialog_Pictures_Folder},
    {"detailup.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"Selection.bmp", &TPath_Settings::Get_Dialog_Pictures_Folder},
    {"top.bmp", nullptr},
    {"bottom.bmp", nullptr},
    {"left.bmp", nullptr},
    {"middle.bmp", nullptr},
    {"right.bmp", nullptr},
    {"topsys.bmp", nullptr},
    {"topgal.bmp", nullptr},
    {"toptitle.bmp", nullptr},
    {"orders.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"main.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"BigUpDownArrows.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"BigLeftRightArrows.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"SmallLeftRightArrows.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
    {"rightfiller.bmp", nullptr},
    {"close.bmp", &TPath_Settings::Get_Button_Pictures_Folder},
};

// Whole cells only: a sheet 370 pixels wide gives 10 columns and one narrower than 36 gives 0. The
// result has to fit in a byte, so a sheet may have at most 255 columns.
uint8_t Columns_Of(const TBitmap& Sheet) { return static_cast<uint8_t>(Sheet.Width() / Cell); }

// A part of a sheet at (X, Y), black left out or opaque.
void Draw_Part(TCanvas& Canvas, int32_t X, int32_t Y, const TBitmap& Sheet, int32_t Source_X, int32_t Source_Y,
               int32_t Width, int32_t Height, bool Transparent) {
  // A sheet that never loaded has no pixels to copy, so callers can pass it without a test of
  // their own.
  if (Sheet.Empty()) return;
  if (Transparent) {
    Draw_Transparent(Canvas, Sheet.Canvas(), X, Y, Source_X, Source_Y, Width, Height);
  } else {
    Canvas.Copy_Rect(Bounds(X, Y, Width, Height), Sheet.Canvas(), Bounds(Source_X, Source_Y, Width, Height));
  }
}

// The bitmap of an empire sheet and the size of one player's cell in it.
TBitmap* Empire_Sheet(TEmpire_Sheet Sheet) {
  // The pointer returned leads into the holder, which keeps ownership; it is valid only as long as
  // that holder lives.
  if (!Game_Bitmaps) return nullptr;
  switch (Sheet) {
    case TEmpire_Sheet::Main_Pictures:
      return &Game_Bitmaps->Empire_Flags;
    case TEmpire_Sheet::Portraits:
      return &Game_Bitmaps->Empire_Portraits;
    case TEmpire_Sheet::Small_Pictures:
      return &Game_Bitmaps->Empire_Minis;
    case TEmpire_Sheet::Group_Small_Pictures:
      return &Game_Bitmaps->Group_Pictures;
  }
  // Reached only by a value outside the four named sheets.
  return nullptr;
}

// Failure is an exception here, unlike Load_Bitmap, which catches it, shows a message and returns
// false. Callers that can go on without the picture have to catch it themselves.
void Load_Picture_File(TBitmap& Picture, const std::string& Path) {
  if (!Picture.Load_From_File(Path)) throw Exception("Unable to load \"" + Slash_Path(Path) + "\".");
}

// Loads a picture into cell Cell of the player's row of an empire sheet.
void Load_Empire_Picture_Into(TEmpire_Sheet Kind, uint8_t Player, int32_t Cell_Number, const std::string& Path) {
  TBitmap* Sheet = Empire_Sheet(Kind);
  // Player 0 has no row; it would give row -1, above the top of the sheet.
  if (!Sheet || Player < 1) return;
  TBitmap Picture;
  Load_Picture_File(Picture, Path);
  const int32_t Row = Player - 1;
  switch (Kind) {
    // The first three sheets take a fixed top-left part of the picture and ignore Cell_Number.
    // They are not enlarged here, so Load_Empire_Pictures must already have given them a row for
    // this player.
    case TEmpire_Sheet::Main_Pictures:
      Sheet->Canvas().Copy_Rect(Bounds(0, Row * Flag_Row_Height, Flag_Row_Width, Flag_Row_Height), Picture.Canvas(),
                                Bounds(0, 0, Flag_Row_Width, Flag_Row_Height));
      break;
    case TEmpire_Sheet::Portraits:
      Sheet->Canvas().Copy_Rect(Bounds(0, Row * Cell, Cell, Cell), Picture.Canvas(), Bounds(0, 0, Cell, Cell));
      break;
    case TEmpire_Sheet::Small_Pictures:
      Sheet->Canvas().Copy_Rect(Bounds(0, Row * Mini, Mini, Mini), Picture.Canvas(), Bounds(0, 0, Mini, Mini));
      break;
    case TEmpire_Sheet::Group_Small_Pictures:
      // The picture has been loaded by now, so an unreadable file throws even when the cell number
      // is outside 0..4.
      if (Cell_Number < 0 || Cell_Number >= Group_Columns) return;
      // This sheet grows on demand, because Load_Empire_Pictures does not size it. Player 3 needs
      // at least 180 x 108 pixels; taking the larger height keeps the rows of higher players when
      // a lower one is loaded later.
      if (Sheet->Width() < Group_Columns * Cell || Sheet->Height() < Cell * Player) {
        Sheet->Set_Size(Group_Columns * Cell, std::max(Sheet->Height(), Cell * Player));
      }
      // The source rectangle is the whole picture, whatever its size, while the target is one 36 x
      // 36 cell.
      Sheet->Canvas().Copy_Rect(Bounds(Cell_Number * Cell, Row * Cell, Cell, Cell), Picture.Canvas(),
                                Bounds(0, 0, Picture.Width(), Picture.Height()));
      break;
  }
}

// The font is set before the text is measured, since the extent depends on it. For Bottom_Right,
// (X, Y) is the corner where the text ends: text of 14 x 9 pixels anchored at (36, 36) starts at
// (22, 27). The small font and the clear brush stay set on the canvas afterwards.
void Write_Text_Over_Picture(TCanvas& Canvas, const std::string& Text, int32_t X, int32_t Y,
                             TPicture_Text_Anchor Anchor) {
  Set_Small_Font(Canvas.Font);
  Canvas.Brush.Style = TBrush_Style::Clear;
  if (Anchor == TPicture_Text_Anchor::Bottom_Right) {
    const TPoint Size = Canvas.Text_Extent(Text);
    X -= Size.X;
    Y -= Size.Y;
  }
  Canvas.Text_Out(X, Y, Text);
}

}  // namespace

// --- the holder -------------------------------------------------------------

TGame_Bitmaps::TGame_Bitmaps() = default;
TGame_Bitmaps::~TGame_Bitmaps() = default;

// The order of this list must match Sheet_Files entry by entry, because Load_Bitmap uses one kind
// to index both. A mismatch would put a file's picture into the wrong member without any error.
TBitmap* Game_Bitmap_Of_Kind(TGame_Bitmaps& B, int32_t Kind) {
  TBitmap* const Kinds[26] = {nullptr,
                              &B.Components,
                              &B.Facilities,
                              &B.Planets,
                              &B.General,
                              &B.Tab_Buttons,
                              &B.Main_Parts,
                              &B.Arrows,
                              &B.Row_Grid,
                              &B.Detail_Up,
                              &B.Selection,
                              &B.Top,
                              &B.Bottom,
                              &B.Left,
                              &B.Middle,
                              &B.Right,
                              &B.Top_Sys,
                              &B.Top_Gal,
                              &B.Top_Title,
                              &B.Orders,
                              &B.Main,
                              &B.Big_Up_Down_Arrows,
                              &B.Big_Left_Right_Arrows,
                              &B.Small_Left_Right_Arrows,
                              &B.Right_Filler,
                              &B.Close};
  // The range test comes before the indexing, so negative and too large kinds give null just as 0
  // does.
  return Kind >= 1 && Kind <= 25 ? Kinds[Kind] : nullptr;
}

bool TGame_Bitmaps::Load_Bitmap(int32_t Kind) {
  TBitmap* Target = Game_Bitmap_Of_Kind(*this, Kind);
  // An unknown kind counts as success, so a loop over kinds does not stop at it.
  if (!Target) return true;
  const TSheet_File& Entry = Sheet_Files[Kind];
  std::string Folder;
  if (Entry.Folder) {
    // With no settings the folder stays empty here, and the throw inside the try block below then
    // reports the failure. Folder and file name are joined without a separator, so the folder must
    // end with one.
    if (Path_Settings) Folder = ((*Path_Settings).*Entry.Folder)();
  } else if (Game_Settings) {
    Folder = Game_Settings->Screens_Folder;
  }
  const std::string Path = Folder + Entry.File;
  try {
    // Thrown inside the try block so that missing settings take the same path as an unreadable
    // file: one message, then false.
    if (!Path_Settings) throw Exception("no path settings");
    Path_Settings->Load_Graphic(Target, Path);
  } catch (const Exception&) {
    Show_Message("Unable to load \"" + Slash_Path(Path) + "\".", Message_Kind_Error);
    return false;
  }
  // Column counts are refreshed only after a successful load, so they keep matching the pixels the
  // sheet holds. The drawing routines use them to find a cell's row and column.
  if (Kind == 1) Component_Columns = Columns_Of(Components);
  if (Kind == 2) Facility_Columns = Columns_Of(Facilities);
  if (Kind == 3) Planet_Columns = Columns_Of(Planets);
  return true;
}

// Sheet, index and counter are reset together: an index entry left behind would point at a slot
// whose pixels are gone or belong to another picture.
void TGame_Bitmaps::Clear_Picture_Cache() {
  Picture_Cache.Clear(0, 0);
  Cache_Index.clear();
  Cache_Count = 0;
}

// Slots are handed out in order and never reused before the next clear, so caching a pair again
// leaves its old slot occupied.
void TGame_Bitmaps::Cache_Picture(int32_t Index, int32_t Group, const TBitmap& Picture) {
  if (Index < 1 || Group < 1) return;
  int32_t Width = Picture_Cache.Width();
  int32_t Height = Picture_Cache.Height();
  // A cleared cache is 0 x 0; it starts as one row of 20 cells, 720 x 36.
  if (Height == 0) Height = Cell;
  if (Width == 0) Width = Cache_Columns * Cell;
  int32_t X = 0;
  int32_t Y = 0;
  // The height grows by whole rows until it includes the slot's top line. Slot 20 lies at (0, 36),
  // so a height of 36 is below 37 and becomes 72. The sheet is resized only when a new row is
  // needed.
  Slot_To_Pos(Cache_Count, X, Y);
  while (Height < Y + 1) Height += Cell;
  if (Width != Picture_Cache.Width() || Height != Picture_Cache.Height()) Picture_Cache.Set_Size(Width, Height);

  // Both levels grow to fit the numbers used. Gaps in the inner level are filled with -1, since 0
  // is a real slot; caching index 5 first in a group leaves entries 0..4 at -1.
  if (static_cast<int32_t>(Cache_Index.size()) <= Group) Cache_Index.resize(static_cast<size_t>(Group) + 1);
  std::vector<int32_t>& Slots = Cache_Index[static_cast<size_t>(Group)];
  if (static_cast<int32_t>(Slots.size()) <= Index) Slots.resize(static_cast<size_t>(Index) + 1, -1);
  Slots[static_cast<size_t>(Index)] = Cache_Count;
  ++Cache_Count;

  Picture_Cache.Canvas().Copy_Rect(Bounds(X, Y, Cell, Cell), Picture.Canvas(), Bounds(0, 0, Cell, Cell));
}

// A group never used, an index past the end of its group and an entry of -1 all count as not
// cached. The bounds are tested before each indexing, so numbers of any size may be asked about.
bool TGame_Bitmaps::Is_Picture_Cached(int32_t Index, int32_t Group) const {
  if (Index < 1 || Group < 1 || Group >= static_cast<int32_t>(Cache_Index.size())) return false;
  const std::vector<int32_t>& Slots = Cache_Index[static_cast<size_t>(Group)];
  return Index < static_cast<int32_t>(Slots.size()) && Slots[static_cast<size_t>(Index)] >= 0;
}

// (0, 0) is also the position of slot 0, so the result alone cannot show whether the pair was
// cached; callers that need to know must ask Is_Picture_Cached.
void TGame_Bitmaps::Get_Cached_Picture_Pos(int32_t Index, int32_t Group, int32_t& X, int32_t& Y) const {
  X = 0;
  Y = 0;
  if (!Is_Picture_Cached(Index, Group)) return;
  Slot_To_Pos(Cache_Index[static_cast<size_t>(Group)][static_cast<size_t>(Index)], X, Y);
}

// Slots run left to right, then down: slot 45 is column 5 of row 2, at (180, 72).
void TGame_Bitmaps::Slot_To_Pos(int32_t Slot, int32_t& X, int32_t& Y) {
  X = (Slot % Cache_Columns) * Cell;
  Y = (Slot / Cache_Columns) * Cell;
}

// --- per-empire sheets ------------------------------------------------------

bool Load_Empire_Pictures() {
  if (!Game_Bitmaps) return true;
  TGame_Bitmaps& B = *Game_Bitmaps;
  // The cache is emptied even when there are no empires, so pictures of the previous game do not
  // stay behind.
  B.Clear_Picture_Cache();
  const int32_t Count = Empire_Count;
  if (Count <= 0) return true;
  // These three sheets must have their full height before the empires load, because copying a
  // picture into a row does not enlarge them.
  B.Empire_Flags.Clear(Flag_Row_Width, Flag_Row_Height * Count);
  B.Empire_Portraits.Clear(Cell, Cell * Count);
  B.Empire_Minis.Clear(Mini, Mini * Count);
  for (int32_t Player = 1; Player <= Count; ++Player) {
    if (TEmpire* Empire = Empires()[Player]) Empire->Load_Pictures(false);
  }
  // A second pass, because the flag colour is read from the pixels of Empire_Flags and exists only
  // once the flags are loaded. Player numbers without an empire are skipped and their rows stay as
  // cleared.
  for (int32_t Player = 1; Player <= Count; ++Player) {
    if (TEmpire* Empire = Empires()[Player]) Empire->Set_Color(Get_Empire_Flag_Colour(Player));
  }
  return true;
}

// The sampled pixel is 13 lines below the top of the player's row: y is 13 for player 1 and 33 for
// player 2. At x = 28 that is under the small flag, which covers x 26..39 but only the first 10
// lines, so the artwork must carry the empire's colour there.
TColour Get_Empire_Flag_Colour(int32_t Player) {
  constexpr TColour Palette_Relative = 0x2000000;
  if (!Game_Bitmaps) return Palette_Relative;
  const TColour Pixel = Game_Bitmaps->Empire_Flags.Canvas().Get_Pixel(28, 20 * Player - 7);
  // A player without a row reads as black rather than as an invalid colour.
  return (Pixel == Invalid_Colour ? Colours::Black : Pixel) + Palette_Relative;
}

// --- the engine's picture hooks ---------------------------------------------

void Install_Picture_Hooks() {
  // The callbacks capture nothing and look up Game_Bitmaps when called, so they may be installed
  // before the holder is made and go on working if it is replaced. A null canvas makes a drawing
  // callback do nothing.
  TInterface_Hooks& H = Interface_Hooks();
  H.Load_Picture = [](TBitmap* Picture, const std::string& Path) {
    if (Picture) Load_Picture_File(*Picture, Path);
  };
  H.Load_Empire_Bitmaps = [] { Load_Empire_Pictures(); };
  H.Get_Empire_Sheet = [](TEmpire_Sheet Sheet) { return Empire_Sheet(Sheet); };
  H.Is_Picture_Cached = [](int32_t Index, int32_t Group) {
    return Game_Bitmaps && Game_Bitmaps->Is_Picture_Cached(Index, Group);
  };
  H.Cache_Picture = [](int32_t Index, int32_t Group, TBitmap* Picture) {
    if (Game_Bitmaps && Picture) Game_Bitmaps->Cache_Picture(Index, Group, *Picture);
  };
  H.Load_Empire_Picture = [](TEmpire_Sheet Sheet, uint8_t Player, int32_t Cell_Number, const std::string& Path) {
    Load_Empire_Picture_Into(Sheet, Player, Cell_Number, Path);
  };
  H.Cache_Picture_File = [](int32_t Index, int32_t Group, const std::string& Path) {
    // The file is loaded before the holder is tested, so an unreadable path throws even when there
    // is nowhere to cache the picture.
    TBitmap Picture;
    Load_Picture_File(Picture, Path);
    if (Game_Bitmaps) Game_Bitmaps->Cache_Picture(Index, Group, Picture);
  };
  // The callback takes Transparent before Picture, while the routine takes the number first. Bool
  // and integer convert silently into each other, so a swapped pair would compile and draw the
  // wrong cell; the facility and empire picture callbacks differ in the same way.
  H.Draw_Component_Picture = [](TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture) {
    if (Canvas) Draw_Component_Picture(*Canvas, X, Y, Picture, Transparent);
  };
  H.Draw_Facility_Picture = [](TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Picture) {
    if (Canvas) Draw_Facility_Picture(*Canvas, X, Y, Picture, Transparent);
  };
  // Every hull, design, ship and unit picture: the empire's cached mini
  // picture of the hull (index = vehicle size, group = player), turned by
  // the frame the caller passes (a facing in degrees, 0 unturned). A hull
  // the empire has not cached draws nothing rather than another's slot.
  H.Draw_Hull_Picture = [](TCanvas* Canvas, int32_t X, int32_t Y, int32_t Frame, bool Transparent, int32_t Column,
                           int32_t Row) {
    // Column is the cache index and Row the group. The cache test takes the index first, the
    // drawing routine the group first.
    if (Canvas && Game_Bitmaps && Game_Bitmaps->Is_Picture_Cached(Column, Row))
      Draw_Cached_Picture(*Canvas, X, Y, Row, Column, Transparent, Frame);
  };
  H.Draw_Planet_Picture = [](TCanvas* Canvas, int32_t Picture, int32_t X, int32_t Y, bool Transparent) {
    if (Canvas) Draw_Planet_Picture(*Canvas, Picture, X, Y, Transparent);
  };
  H.Draw_Empire_Flag = [](TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Large) {
    if (Canvas) Draw_Empire_Flag(*Canvas, X, Y, Player, Large);
  };
  H.Draw_Group_Number = [](TCanvas* Canvas, int32_t X, int32_t Y, uint8_t N, bool Large) {
    if (Canvas) Draw_Group_Number(*Canvas, X, Y, N, Large);
  };
  H.Group_Colour = [](int32_t N) { return Get_Group_Colour(N); };
  H.Draw_Empire_Cell = [](TCanvas* Canvas, int32_t X, int32_t Y, uint8_t Player, bool Transparent, int32_t Cell_Number,
                         int32_t Angle, int32_t Count) {
    if (Canvas) Draw_Empire_Cell(*Canvas, X, Y, Player, Transparent, Cell_Number, Angle, Count);
  };
  H.Draw_Level_Pips = [](TCanvas* Canvas, int32_t Right_X, int32_t Y, uint32_t Colour, int32_t Value) {
    if (Canvas) Draw_Level_Pips(*Canvas, Right_X, Y, Colour, Value);
  };
  H.Draw_Colony_Marker = [](TCanvas* Canvas, int32_t X, int32_t Y, uint16_t Planet_Id) {
    if (Canvas) Draw_Population_Pips(*Canvas, X, Y, Planet_Id);
  };
  H.Draw_Empire_Picture = [](TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent, uint8_t Player) {
    if (Canvas) Draw_Empire_Picture(*Canvas, X, Y, Player, Transparent);
  };
  // The unnamed integer is accepted and ignored; Kind alone picks the column.
  H.Draw_Group_Picture = [](TCanvas* Canvas, int32_t Left, int32_t Top, int32_t Kind, int32_t, uint8_t Player,
                            bool Transparent) {
    if (Canvas) Draw_Group_Picture(*Canvas, Left, Top, Transparent, Player, Kind);
  };
  H.Write_Picture_Text = [](TCanvas* Canvas, const std::string& Text, int32_t X, int32_t Y,
                            TPicture_Text_Anchor Anchor) {
    if (Canvas) Write_Text_Over_Picture(*Canvas, Text, X, Y, Anchor);
  };
  H.Draw_Dialog_Frame = [](TCanvas* Canvas, int32_t Width, int32_t Height) {
    if (Canvas) Draw_Dialog_Frame(*Canvas, Width, Height);
  };
  H.Fit_Text = [](TCanvas* Canvas, const std::string& Text, int32_t Width) {
    // Without a canvas there is nothing to measure with, so the text comes back uncut.
    return Canvas ? Fit_Text(*Canvas, Text, Width) : Text;
  };
  H.Set_Medium_Font = [](TFont* Font) {
    if (Font) Set_Medium_Font(*Font);
  };
  H.Set_Small_Font = [](TFont* Font) {
    if (Font) Set_Small_Font(*Font);
  };
  H.Set_Tiny_Font = [](TFont* Font) {
    if (Font) Set_Tiny_Font(*Font);
  };
}

// --- drawing one cell -------------------------------------------------------

void Draw_Planet_Picture(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y, bool Transparent) {
  if (!Game_Bitmaps) return;
  Draw_Sheet_Cell(Canvas, X, Y, Game_Bitmaps->Planets, Cell, Cell, Game_Bitmaps->Planet_Columns, N, Transparent);
}

void Draw_Component_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t N, bool Transparent) {
  if (!Game_Bitmaps) return;
  // Component numbers start at 1 and sheet cells at 0, so component 1 is the first cell; planet
  // numbers already start at 0 and pass unchanged.
  Draw_Sheet_Cell(Canvas, X, Y, Game_Bitmaps->Components, Cell, Cell, Game_Bitmaps->Component_Columns, N - 1,
                  Transparent);
}

void Draw_Facility_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t N, bool Transparent) {
  if (!Game_Bitmaps) return;
  Draw_Sheet_Cell(Canvas, X, Y, Game_Bitmaps->Facilities, Cell, Cell, Game_Bitmaps->Facility_Columns, N - 1,
                  Transparent);
}

void Draw_Cached_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Group, int32_t Index, bool Transparent,
                         int32_t Angle) {
  if (!Game_Bitmaps) return;
  int32_t Source_X = 0;
  int32_t Source_Y = 0;
  // A pair that is not cached yields (0, 0) and so shows whatever slot 0 holds, which is why the
  // hull callback tests the cache before coming here.
  Game_Bitmaps->Get_Cached_Picture_Pos(Index, Group, Source_X, Source_Y);
  if (Angle != 0) {
    // Draw_Rotated does not test for an empty source, while Draw_Part in the other branch does.
    if (Game_Bitmaps->Picture_Cache.Empty()) return;
    Draw_Rotated(Game_Bitmaps->Picture_Cache, Source_X, Source_Y, Cell, Cell, Canvas, X, Y, Angle, Transparent);
  } else {
    Draw_Part(Canvas, X, Y, Game_Bitmaps->Picture_Cache, Source_X, Source_Y, Cell, Cell, Transparent);
  }
}

void Draw_Group_Picture(TCanvas& Canvas, int32_t X, int32_t Y, bool Transparent, int32_t Player, int32_t Kind) {
  if (!Game_Bitmaps) return;
  // Kind picks the column and the player the row: kind 3 of player 2 is at (108, 36).
  Draw_Part(Canvas, X, Y, Game_Bitmaps->Group_Pictures, Kind * Cell, (Player - 1) * Cell, Cell, Cell, Transparent);
}

void Draw_Status_Icon(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y, bool Transparent) {
  if (!Game_Bitmaps) return;
  // Two rows of 20-pixel icons: numbers 1..19 lie at y = 136 and numbers from 20 at y = 156, each
  // row starting at x = 0. Icon 3 is at (40, 136), icon 22 at (40, 156).
  const int32_t Source_X = N >= 20 ? 20 * (N - 20) : 20 * (N - 1);
  const int32_t Source_Y = N >= 20 ? 156 : 136;
  Draw_Part(Canvas, X, Y, Game_Bitmaps->General, Source_X, Source_Y, 20, 20, Transparent);
}

void Draw_Small_Icon(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y) {
  if (!Game_Bitmaps) return;
  // Icons are 13 pixels apart with no gap, starting at x = 177: icon 1 is at 177, icon 4 at 216.
  // Draw_Small_Icon_Lower uses the same columns 15 lines further down.
  Draw_Part(Canvas, X, Y, Game_Bitmaps->General, 177 + 13 * (N - 1), 0, 13, 13, true);
}

void Draw_Small_Icon_Lower(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y) {
  if (!Game_Bitmaps) return;
  Draw_Part(Canvas, X, Y, Game_Bitmaps->General, 177 + 13 * (N - 1), 15, 13, 13, true);
}

void Draw_Tiny_Icon(TCanvas& Canvas, int32_t N, int32_t X, int32_t Y) {
  if (!Game_Bitmaps) return;
  // These cells are 12 wide but only 8 high: icon 1 starts at x = 234, icon 3 at 258.
  Draw_Part(Canvas, X, Y, Game_Bitmaps->General, 234 + 12 * (N - 1), 16, 12, 8, true);
}

void Draw_Kind_Icon(TCanvas& Canvas, int32_t Kind, int32_t X, int32_t Y) {
  if (!Game_Bitmaps) return;
  // Kinds are not stored in number order, so the table maps kind to a column counted from 1. Kind
  // 1 is column 3, at x = 32, and kind 4 is column 1, at x = 0. Entry 0 only fills the place of
  // the missing kind 0.
  static const int32_t Icon_Column[6] = {0, 3, 4, 5, 1, 2};
  if (Kind < 1 || Kind > 5) return;
  Draw_Part(Canvas, X, Y, Game_Bitmaps->General, 16 * (Icon_Column[Kind] - 1), 0, 16, 16, true);
}

void Draw_Empire_Picture(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Transparent) {
  if (!Game_Bitmaps) return;
  Draw_Part(Canvas, X, Y, Game_Bitmaps->Empire_Portraits, 0, (Player - 1) * Cell, Cell, Cell, Transparent);
}

void Draw_Empire_Mini(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Transparent) {
  if (!Game_Bitmaps) return;
  Draw_Part(Canvas, X, Y, Game_Bitmaps->Empire_Minis, 0, (Player - 1) * Mini, Mini, Mini, Transparent);
}

void Draw_Empire_Flag(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Large) {
  if (!Game_Bitmaps) return;
  // A row is 20 lines high, but the large flag uses 26 x 18 of it and the small one 14 x 10 beside
  // it. Both are drawn opaque, so black parts of a flag stay visible.
  const int32_t Row_Y = (Player - 1) * Flag_Row_Height;
  if (Large) {
    Draw_Part(Canvas, X, Y, Game_Bitmaps->Empire_Flags, 0, Row_Y, 26, 18, false);
  } else {
    Draw_Part(Canvas, X, Y, Game_Bitmaps->Empire_Flags, 26, Row_Y, 14, 10, false);
  }
}

void Draw_Empire_Cell(TCanvas& Canvas, int32_t X, int32_t Y, int32_t Player, bool Transparent, int32_t Cell_Number,
                      int32_t Angle, int32_t Count) {
  if (!Game_Bitmaps) return;
  const TBitmap& Flags = Game_Bitmaps->Empire_Flags;
  // The cells follow the two flags, 26 + 14 = 40 pixels in. Cell 2 starts at x = 80 and ends the
  // 100-pixel row.
  const int32_t Source_X = 40 + 20 * Cell_Number;
  const int32_t Source_Y = (Player - 1) * Flag_Row_Height;
  if (Angle != 0) {
    if (!Flags.Empty()) Draw_Rotated(Flags, Source_X, Source_Y, Mini, Mini, Canvas, X, Y, Angle, Transparent);
  } else {
    Draw_Part(Canvas, X, Y, Flags, Source_X, Source_Y, Mini, Mini, Transparent);
  }
  // The count is written after the picture, so it lies on top and stays upright when the cell is
  // turned. The canvas is left with the medium font and a clear brush, whatever it had before; a
  // count of 1 or less leaves both untouched.
  if (Count > 1) {
    const std::string Text = std::to_string(Count);
    Set_Tiny_Font(Canvas.Font);
    Canvas.Brush.Style = TBrush_Style::Clear;
    const TPoint Size = Canvas.Text_Extent(Text);
    Canvas.Text_Out(X + Mini - Size.X, Y + Mini - Size.Y, Text);
    Set_Medium_Font(Canvas.Font);
  }
}

void Draw_Transparent(TCanvas& Target, const TCanvas& Source, int32_t X, int32_t Y, int32_t Source_X,
                      int32_t Source_Y, int32_t Width, int32_t Height) {
  Target.Copy_Transparent(X, Y, Source, Bounds(Source_X, Source_Y, Width, Height));
}

// Works backwards: for each target pixel it computes the source pixel that lands there, so the
// turned picture has no holes. The result is built in a scratch bitmap and then copied in one
// step, opaque or with black left out. Angles turn clockwise on the screen.
void Draw_Rotated(const TBitmap& Source, int32_t Source_X, int32_t Source_Y, int32_t Width, int32_t Height,
                  TCanvas& Target, int32_t X, int32_t Y, int32_t Angle, bool Transparent) {
  if (Width <= 0 || Height <= 0) return;
  TBitmap Scratch(Width, Height);
  const int32_t Cx = Width / 2;
  const int32_t Cy = Height / 2;
  // The angle is negated because the loop goes from target to source. At 90 degrees the top-left
  // target pixel of a 36-pixel cell takes the bottom-left source pixel, (0, 35).
  const double Theta = -static_cast<double>(Angle) * std::numbers::pi / 180.0;
  const double S = std::sin(Theta);
  const double C = std::cos(Theta);
  const QImage& From = Bitmap_Image(Source);
  QImage& To = Bitmap_Image(Scratch);
  for (int32_t Py = 0; Py < Height; ++Py) {
    // Pixels are written as 32-bit values, so the scratch bitmap's image must have a 32-bit
    // format.
    QRgb* Line = reinterpret_cast<QRgb*>(To.scanLine(Py));
    // Offsets are doubled and made odd so that they measure from pixel centres to the middle of
    // the cell, which in an even-sized cell lies between pixels. For width 36, column 0 gives -35
    // and column 35 gives 35; halving back gives columns 0 and 35 again when unturned.
    const int32_t Dy = 2 * (Py - Cy) + 1;
    for (int32_t Px = 0; Px < Width; ++Px) {
      const int32_t Dx = 2 * (Px - Cx) + 1;
      const int32_t U = static_cast<int32_t>(std::nearbyint(Dx * C - Dy * S));
      const int32_t V = static_cast<int32_t>(std::nearbyint(Dx * S + Dy * C));
      const int32_t Sx = Cx + (U - 1) / 2;
      const int32_t Sy = Cy + (V - 1) / 2;
      QRgb Pixel = qRgb(0, 0, 0);
      // The first tests keep the lookup inside the cell, so corners do not pick up neighbouring
      // pictures of the sheet. The last covers a cell that reaches past the edge of the sheet
      // itself.
      if (Sx >= 0 && Sx <= Width - 1 && Sy >= 0 && Sy <= Height - 1 && From.valid(Source_X + Sx, Source_Y + Sy)) {
        Pixel = From.pixel(Source_X + Sx, Source_Y + Sy);
      }
      // Alpha is forced to opaque; transparency here depends on black, not on the alpha channel.
      Line[Px] = Pixel | 0xFF000000u;
    }
  }
  if (Transparent) {
    Target.Copy_Transparent(X, Y, Scratch.Canvas(), Bounds(0, 0, Width, Height));
  } else {
    Target.Copy_Rect(Bounds(X, Y, Width, Height), Scratch.Canvas(), Bounds(0, 0, Width, Height));
  }
}

// --- colour depth -----------------------------------------------------------

int32_t Get_Colour_Depth() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  // With no screen to ask, 32 is assumed, so the depth check passes.
  return Screen ? Screen->depth() : 32;
}

bool Check_Colour_Depth(int32_t Bits_Per_Pixel) {
  // Here true means the start must stop, the reverse of Load_Bitmap's result. A depth of exactly
  // 16 is accepted.
  if (Bits_Per_Pixel >= 16) return false;
  Show_Message(
      "Korvane cannot be run in less than 16 bit color. You must reset your display to 16 bit color (or more) in "
      "your desktop's display settings.",
      Message_Kind_Error);
  return true;
}

bool Check_Colour_Depth() { return Check_Colour_Depth(Get_Colour_Depth()); }

// --- the shared work bitmap -------------------------------------------------

namespace {
std::unique_ptr<TBitmap> Work_Bitmap;
}  // namespace

// Calling this again destroys the earlier bitmap, so a pointer obtained from Palette_Bitmap before
// then must not be used afterwards.
void Init_Palette_Bitmap() { Work_Bitmap = std::make_unique<TBitmap>(36, 36); }

// Null until Init_Palette_Bitmap has run. Ownership stays here, so callers must not delete the
// bitmap.
TBitmap* Palette_Bitmap() { return Work_Bitmap.get(); }
