/*
 * Draws the tactical combat window and passes mouse, wheel and key events on to its commands. The
 * constructor sizes the form, computes the layout, loads the pictures and then builds the cell
 * grid; the layout depends on the client size, and the controls on the layout. Cell_Grid maps each
 * board square to the piece on it. Draw_Cell reads that map and composes one square in Scratch,
 * which Draw_Board gathers in Board_Bitmap and Redraw_Cell puts straight on the form. First_Column
 * and First_Row fix the visible part of the board for both the drawing and the mini-map.
 * Select_Piece keeps the panel and the weapon grid in step with the selected piece.
 */
#include "interface/CombatTactical.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "combat/CmbtList.h"
#include "empires/Empire.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/CombatAnimations.h"
#include "interface/CombatBoardArt.h"
#include "interface/CombatWindows.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapButtonPanel.h"
#include "interface/OrqTextButtons.h"
#include "platform/EventLoop.h"
#include "platform/Screen.h"
#include "reports/TacticalWeaponGrid.h"
#include "source_music/GameMusic.h"

namespace {

// Like Shield_Blue these are in BGR order: 0xA2654F is blue A2, green 65, red 4F.
constexpr TColour Board_Frame_Colour = 0xA2654F;
constexpr TColour Board_Label_Colour = 0xFF9D7D;
constexpr TColour Board_Grid_Colour = 0x3B2015;
constexpr TColour Board_Ownerless_Colour = 0x808080;
constexpr TColour Shield_Blue = 0xFF0000;  // blue in the canvas's BGR order
constexpr TColour Structure_Red = 0x0000FF;
constexpr TColour Empty_Grey = 0x808080;

// Narrow screens get a shorter weapon grid and a shorter empires strip. Compute_Layout uses the
// same 1024 limit to drop the target panel, so the two tests have to change together.
bool Board_Narrow_Screen() { return Screen_Width() < 1024; }

// Falls back to an empty bitmap that lives as long as the program, so the returned reference stays
// valid when the game bitmaps are not loaded. Callers test Empty() before they draw from it.
const TBitmap& Selection_Sheet() {
  static const TBitmap None;
  return Game_Bitmaps ? Game_Bitmaps->Selection : None;
}

// Owner 0 means no empire and has no colour in the combat list, so it gets a fixed grey.
TColour Piece_Colour(const TCombat_List& List, uint8_t Owner) {
  return Owner == 0 ? Board_Ownerless_Colour : static_cast<TColour>(List.Get_Empire_Colour(Owner));
}

// A square of the large piece whose top-left square is (Column, Row) that
// carries its population pips, and their offset in it, by planet size.
void Pip_Square(uint8_t Size, int32_t& Column, int32_t& Row, int32_t& Offset_X, int32_t& Offset_Y) {
  // Column and Row come in as the piece's top-left square and leave as the square that carries the
  // pips. A size 3 planet at (10, 5) gives square (13, 5) with offset (16, 20), so the pips start
  // 124 pixels right of the planet's left edge and 20 below its top. The last branch also takes
  // size 0, the answer of Planet_Size_Of when no size is found.
  if (Size == 1 || Size == 2) {
    Column += 2;
    Row += 1;
    Offset_X = 28;
    Offset_Y = 8;
  } else if (Size == 3 || Size == 4) {
    Column += 3;
    Offset_X = 16;
    Offset_Y = 20;
  } else if (Size == 5) {
    Column += 3;
    Offset_X = 28;
    Offset_Y = 8;
  } else {
    Column += 3;
    Offset_X = 36;
    Offset_Y = 0;
  }
}

// Follows the chain from piece to space object, sector type, planet details and size table. A
// break anywhere in it, or a piece that is not a planet, yields 0 instead of a failure.
uint8_t Planet_Size_Of(const TCombat_Piece& Piece) {
  if (Piece.Kind != Piece_Planet || !Piece.Space_Object) return 0;
  const TSector_Type* Type = Get_Sector_Type(Piece.Space_Object->Get_Sector_Type_Index());
  if (!Type || !Type->Planet_Details) return 0;
  const TPlanet_Size* Size = Planet_Sizes.Find(Type->Planet_Details->Planet_Size_Number);
  return Size ? Size->Stellar_Size : 0;
}

}  // namespace

// --- the mini-map ------------------------------------------------------------------------------

void Draw_Combat_Mini_Map(TCanvas& Canvas, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                          bool Show_Rectangle, const TRect& View) {
  // Without a current combat the list of boxes stays empty and the map is still drawn, so callers
  // need no check of their own.
  std::vector<TMini_Map_Box> Boxes;
  if (const TCombat_List* List = Current_Combat_List())
    for (const auto& Piece : List->Pieces)
      Boxes.push_back(TMini_Map_Box{Piece->X, Piece->Y, Piece->Get_Width(), Piece->Get_Height(),
                                    Piece_Colour(*List, Piece->Owner), Piece->Is_Large()});
  Draw_Mini_Map_Boxes(Canvas, Left, Top, Width, Height, Show_Rectangle, View, Boxes);
}

// --- creation ----------------------------------------------------------------------------------

TDlg_Tactical_Combat::TDlg_Tactical_Combat(QWidget* Owner)
    : TCombat_Board_Form(Owner), Weapon_Grid(std::make_unique<TTactical_Report_Weapon_Grid>()) {
  Setup_Dialog_Form(this);
  setWindowTitle("Combat");
  // Qt reports mouse moves without a pressed button only when tracking is on; hovering over the
  // board would otherwise never reach mouseMoveEvent.
  setMouseTracking(true);
  // Must come before Compute_Layout, which places everything relative to the client width and
  // height.
  Set_Client_Size(Screen_Width(), Screen_Height());
  move(0, 0);
  Compute_Layout();
  Load_Pictures();

  // Two columns by two rows of 113 x 30 buttons fill the 226 x 60 rectangle exactly. Buttons are
  // addressed as (column, row), so (2, 1) is the right button of the upper row.
  Create_Text_Buttons(this, Command_Buttons, Command_Buttons_Rect.Width(), Command_Buttons_Rect.Height(), 2, 2, 113,
                      30, Command_Buttons_Rect.Left, Command_Buttons_Rect.Top);
  Command_Buttons->Set_Button_Id(1, 1, 1);
  Command_Buttons->Set_Button_Caption(1, 1, "Options");
  Command_Buttons->Set_Button_Id(2, 1, 2);
  Command_Buttons->Set_Button_Caption(2, 1, "Orders");
  Command_Buttons->Set_Button_Disabled(2, 1, true);
  Command_Buttons->Set_Button_Id(1, 2, 3);
  Command_Buttons->Set_Button_Caption(1, 2, "Auto");
  Command_Buttons->Set_Button_Check(1, 2, true);
  Command_Buttons->Set_Button_Down(1, 2, false);
  Command_Buttons->Set_Button_Id(2, 2, 4);
  Command_Buttons->Set_Button_Caption(2, 2, "Begin");
  Command_Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };

  const int32_t C = Client_Width();
  Create_Bitmap_Button_Panel(this, Close_Button, 20, 20, 1, 1, 20, 20, C - 34, 7);
  // The panel is given the address of the member sheet, not a copy, so the sheet has to live as
  // long as the panel does. Load_Pictures has already filled it here.
  Close_Button->SourceBitmap = &Close_Sheet;
  Close_Button->Set_Button_Id(1, 1, 1);
  Create_Bitmap_Button_Panel(this, Cycle_Buttons, 96, 24, 4, 1, 24, 24, C - 146, 5);
  Cycle_Buttons->SourceBitmap = &Next_Prev_Sheet;
  // Ids for the four buttons from left to right. They are not consecutive, so a button's place in
  // the row can't stand in for its id.
  const int32_t Cycle_Ids[] = {1, 2, 7, 8};
  for (int32_t I = 0; I < 4; ++I) Cycle_Buttons->Set_Button_Id(I + 1, 1, Cycle_Ids[I]);
  // The close button minimizes the window and leaves the combat running; the press is ignored
  // while Busy is set.
  Close_Button->OnMouseDown = [this](TMouse_Button, int32_t, int32_t) {
    if (!Busy && Close_Button->PressedButton == 1) showMinimized();
  };
  Cycle_Buttons->OnMouseDown = [this](TMouse_Button, int32_t, int32_t) {
    Cycle_Button_Click(Cycle_Buttons->PressedButton);
  };
  // Both sheets share one arrangement of button states, with the disabled look in row 0 and the
  // normal one in row 1.
  for (TOrqBitmapButtonPanel* Panel : {Close_Button, Cycle_Buttons}) {
    Panel->RowNormal = 1;
    Panel->RowOver = 2;
    Panel->RowClicked = 3;
    Panel->RowDisabled = 0;
  }
  Weapon_Grid->Place(this, Weapon_Grid_Rect);

  Build_Tile_Background();
  // Goes through List(), which throws when no combat is in progress, so the combat list has to
  // exist before the window is created.
  Load_Large_Piece_Pictures();
  // Draw_Cell composes each square in this bitmap, so it needs its 36 x 36 size before the first
  // square is drawn.
  Scratch.Clear(Square, Square);
  Build_Cell_Grid();
  Music::Play_Combat_Music(true);
}

TDlg_Tactical_Combat::~TDlg_Tactical_Combat() = default;

// For code that can't work without a combat: it throws instead of returning null. Places that can
// do without one, such as Build_Cell_Grid, ask Current_Combat_List themselves and test the
// pointer.
TCombat_List& TDlg_Tactical_Combat::List() const {
  TCombat_List* Current = Current_Combat_List();
  if (!Current) throw Exception("No combat is in progress");
  return *Current;
}

bool TDlg_Tactical_Combat::Fast() const { return Machine_Options.Fast_Tactical_Combat; }

// Takes ownership and destroys the previous grid. The new grid must not be null, as it is placed
// at once, and it takes over none of the old contents; Select_Piece with Force set fills it for a
// piece that is already selected.
void TDlg_Tactical_Combat::Set_Weapon_Grid(std::unique_ptr<TTactical_Weapon_Grid> Grid) {
  Weapon_Grid = std::move(Grid);
  Weapon_Grid->Place(this, Weapon_Grid_Rect);
}

void TDlg_Tactical_Combat::Compute_Layout() {
  const int32_t C = Client_Width();
  const int32_t R = Client_Height();
  Show_Target_Panel = Screen_Width() >= 1024;
  // With a 1024 x 768 client the board area is 768 x 724, which holds 21 columns (756 pixels) and
  // 20 rows (720 pixels). The margins then become (768 - 756) / 2 + 2 = 8 and (724 - 720) / 2 = 2.
  Board_Rect = Bounds(10, 38, C - 256, R - 44);
  Visible_Columns = std::max(0, Board_Rect.Width() / Square);
  Visible_Rows = std::max(0, Board_Rect.Height() / Square);
  Margin_X = (Board_Rect.Width() - Visible_Columns * Square) / 2 + 2;
  Margin_Y = (Board_Rect.Height() - Visible_Rows * Square) / 2;
  Command_Buttons_Rect = Bounds(C - 234, R - 266, 226, 60);
  Selected_Panel_Rect = Bounds(C - 232, 36, 216, 64);
  Weapon_Grid_Rect = Bounds(C - 232, 102, 216, Board_Narrow_Screen() ? 181 : 217);
  // The grid's scroll buttons (20 high) lie under it.
  Target_Panel_Rect = Bounds(C - 232, Weapon_Grid_Rect.Bottom + 20 + 20, 216, 100);
  // Lies inside the target panel, below the status bars that end at 62, so a redraw of that panel
  // also wipes the damage text.
  Damage_Line_Rect = Bounds(Target_Panel_Rect.Left, Target_Panel_Rect.Top + 66, 220, 20);
  // At 3 pixels per square the 72 x 63 board takes 216 x 189 pixels, which just fits in here.
  Mini_Map_Rect = Bounds(C - 230, R - 196, 218, 190);
  // Pulls the view back onto the board after a size change: with 21 visible columns the last valid
  // first column is 72 - 21 = 51. The inner max keeps the upper limit from going below 0 when the
  // view is larger than the board, since std::clamp needs ordered limits.
  First_Column = std::clamp(First_Column, 0, std::max(0, Combat_Board_Width - Visible_Columns));
  First_Row = std::clamp(First_Row, 0, std::max(0, Combat_Board_Height - Visible_Rows));
}

void TDlg_Tactical_Combat::Load_Pictures() {
  const std::string Buttons = Path_Settings ? Path_Settings->Get_Button_Pictures_Folder() : std::string();
  const std::string Combat = Path_Settings ? Path_Settings->Get_Combat_Pictures_Folder() : std::string();
  Load_Combat_Picture(Next_Prev_Sheet, Buttons + "nextprev.bmp");
  Load_Combat_Picture(Close_Sheet, Buttons + "close.bmp");
  Load_Combat_Picture(Beams, Combat + "beams.bmp");
  Load_Combat_Picture(Torpedoes, Combat + "torps.bmp");
  Load_Combat_Picture(Explosions, Combat + "explosions.bmp");
  // One row of the shields and big-explosion strips per empire in the
  // combat, in the order of its empire list.
  Empire_Row.fill(-1);
  TbyteList Present;
  // The position in this list decides the strip row: with empires 3 and 7 present, Empire_Row[3]
  // is 0 and Empire_Row[7] is 1.
  if (const TCombat_List* Current = Current_Combat_List()) Current->Get_Empires(Present);
  for (int32_t I = 1; I <= Present.Count(); ++I) {
    const uint8_t Number = Present.Get(I);
    // The number is used directly as an index into Empire_Row, so anything outside the range is
    // skipped. The rows of later empires don't shift, because they come from the list position.
    if (Number < 1 || Number > Max_Empires) continue;
    Empire_Row[Number] = I - 1;
    const TEmpire* Empire = Empires().Get(Number);
    if (!Empire) continue;
    // Both strips use the same row number, so a single Empire_Row lookup serves the shields and
    // the big explosions.
    Append_Strip_Row(Shields, Empire->Get_Shields_Picture_File(), I - 1, 36);
    Append_Strip_Row(Big_Explosions, Empire->Get_Big_Explosion_Picture_File(), I - 1, 72);
  }
}

// A simulated combat hands over its own object registry; any other combat, or none at all, passes
// null.
void TDlg_Tactical_Combat::Build_Tile_Background() {
  const TCombat_List* Current = Current_Combat_List();
  Build_Combat_Tile_Background(Tile_Background, Current ? Current->Combat_System : 0,
                               Current ? Current->Combat_Sector : 0,
                               Current && Current->Simulation ? Current->Object_Registry : nullptr);
}

// Builds one picture per large piece, as big as its footprint, from which Draw_Piece_In_Cell later
// cuts 36 x 36 parts. The list is rebuilt from scratch, so pointers obtained from Large_Picture
// before the call are no longer valid.
void TDlg_Tactical_Combat::Load_Large_Piece_Pictures() {
  Large_Pictures.clear();
  for (const auto& Piece : List().Pieces) {
    if (!Piece->Is_Large()) continue;
    // Large pieces beyond the limit get no entry. Large_Picture then returns null, and their
    // squares show the sky, grid lines and marks without a picture.
    if (static_cast<int32_t>(Large_Pictures.size()) >= Max_Large_Pictures) break;
    const int32_t W = Piece->Get_Width() * Square;
    const int32_t H = Piece->Get_Height() * Square;
    // Black, so that each square draws its part over the board's own sky at
    // that square: a sky of its own would stand out as a darker block.
    auto Picture = std::make_unique<TBitmap>(W, H);
    TBitmap Loaded;
    const std::string File = Piece->Get_Picture_File();
    // The loaded picture is centred: 128 pixels on a footprint four squares wide (144) start at
    // (144 - 128) / 2 = 8. If nothing loads, the black picture is stored all the same.
    if (!File.empty() && Load_Combat_Picture(Loaded, File))
      Draw_Transparent(Picture->Canvas(), Loaded.Canvas(), (W - Loaded.Width()) / 2, (H - Loaded.Height()) / 2, 0,
                       0, Loaded.Width(), Loaded.Height());
    Large_Pictures.emplace_back(Piece->Piece_Id, std::move(Picture));
  }
}

// A plain search is enough for at most 30 entries. The bitmap stays owned by Large_Pictures.
const TBitmap* TDlg_Tactical_Combat::Large_Picture(uint16_t Piece_Id) const {
  for (const auto& [Id, Picture] : Large_Pictures)
    if (Id == Piece_Id) return Picture.get();
  return nullptr;
}

// --- geometry ----------------------------------------------------------------------------------

bool TDlg_Tactical_Combat::In_View(int32_t Column, int32_t Row) const {
  return Is_On_Board(Column, Row) && Column >= First_Column && Column < First_Column + Visible_Columns &&
         Row >= First_Row && Row < First_Row + Visible_Rows;
}

TRect TDlg_Tactical_Combat::Cell_Screen_Rect(int32_t Column, int32_t Row, bool Screen_Offset) const {
  // A square outside the view gives an empty rectangle, so a caller that needs a real position has
  // to make sure the square is visible first.
  if (!In_View(Column, Row)) return TRect{};
  // With First_Column 10, Margin_X 8 and the board's left edge at 10, column 12 starts at 8 + 2 *
  // 36 + 10 = 90 on the form, or at 80 on the board bitmap.
  const int32_t X = Margin_X + (Column - First_Column) * Square + (Screen_Offset ? Board_Rect.Left : 0);
  const int32_t Y = Margin_Y + (Row - First_Row) * Square + (Screen_Offset ? Board_Rect.Top : 0);
  return Bounds(X, Y, Square, Square);
}

// The result is in form coordinates. An even side has its middle on the line between two squares,
// an odd one in the middle of a square: width 4 gives 2 * 36 = 72, width 3 gives 36 + 18 = 54.
TPoint TDlg_Tactical_Combat::Footprint_Centre(const TCombat_Piece& Piece) const {
  const TRect Cell = Cell_Screen_Rect(Piece.X, Piece.Y);
  if (!Piece.Is_Large()) return TPoint{Cell.Left + 18, Cell.Top + 18};
  const int32_t W = Piece.Get_Width();
  const int32_t H = Piece.Get_Height();
  return TPoint{Cell.Left + (W / 2) * Square + (W % 2 ? 18 : 0), Cell.Top + (H / 2) * Square + (H % 2 ? 18 : 0)};
}

// --- the board ---------------------------------------------------------------------------------

void TDlg_Tactical_Combat::Build_Cell_Grid() {
  // Rebuilds the whole map from the piece list. Drawing trusts this map, so it has to be rebuilt
  // or adjusted after pieces move, appear or vanish, before their squares are redrawn.
  for (auto& Column : Cell_Grid) Column.fill(0);
  const TCombat_List* Current = Current_Combat_List();
  if (!Current) return;
  for (const auto& Piece : Current->Pieces)
    for (int32_t J = 0; J < Piece->Get_Height(); ++J)
      for (int32_t I = 0; I < Piece->Get_Width(); ++I) {
        const int32_t X = Piece->X + I;
        const int32_t Y = Piece->Y + J;
        // A footprint may reach past the board's edge; those squares have no place in the array.
        if (!Is_On_Board(X, Y)) continue;
        uint16_t& Cell = Cell_Grid[static_cast<size_t>(X)][static_cast<size_t>(Y)];
        // The first piece on a square leaves its id, a second turns it into Cell_Shared, and
        // further ones leave it so: 0, then 5, then 9999. Hence 0 and 9999 can't serve as piece
        // ids in this map.
        Cell = Cell == 0 ? Piece->Piece_Id : Cell_Shared;
      }
}

// Each square draws just its left and top edge, as its right and bottom neighbours supply the
// other two.
void TDlg_Tactical_Combat::Draw_Grid_Lines(TCanvas& Target, int32_t Column, int32_t Row, int32_t X,
                                           int32_t Y) const {
  if (!Machine_Options.Combat_Tactical_Show_Grid_Lines) return;
  Target.Pen = TPen{Board_Grid_Colour, 1, TPen_Style::Solid};
  Target.Move_To(X, Y + Square);
  Target.Line_To(X, Y - 1);
  Target.Move_To(X, Y);
  Target.Line_To(X + Square, Y);
  // The last visible column and row have no neighbour to close them, so they draw their outer edge
  // themselves. This ties a square's look to the scroll position.
  if (Column == First_Column + Visible_Columns - 1) {
    Target.Move_To(X + Square - 1, Y);
    Target.Line_To(X + Square - 1, Y + Square);
  }
  if (Row == First_Row + Visible_Rows - 1) {
    Target.Move_To(X, Y + Square - 1);
    Target.Line_To(X + Square, Y + Square - 1);
  }
}

void TDlg_Tactical_Combat::Draw_Group_Badge(TCanvas& Target, const TCombat_Piece& Piece, int32_t X,
                                            int32_t Y) const {
  // Formation number 0 stands for a piece that is in no group.
  if (Piece.Formation_Number == 0) return;
  Set_Small_Font(Target.Font);
  Target.Font.Colour = Colours::Yellow;
  Target.Brush.Style = TBrush_Style::Clear;
  Target.Text_Out(X + 1, Y + 1, std::to_string(Piece.Formation_Number));
}

void TDlg_Tactical_Combat::Draw_Piece_In_Cell(const TCombat_Piece& Piece, int32_t Column, int32_t Row,
                                              TCanvas& Target, int32_t X, int32_t Y, bool Badges) {
  // A large piece is drawn one square at a time: the offset of this square within the footprint
  // picks the part of the picture. Square (12, 6) of a piece at (10, 5) takes the 36 x 36 part at
  // (72, 36).
  if (Piece.Is_Large()) {
    if (const TBitmap* Picture = Large_Picture(Piece.Piece_Id))
      Draw_Transparent(Target, Picture->Canvas(), X, Y, (Column - Piece.X) * Square, (Row - Piece.Y) * Square,
                       Square, Square);
    // The picture has just covered the lines Draw_Cell drew on the sky, so they are drawn once
    // more on top.
    Draw_Grid_Lines(Target, Column, Row, X, Y);
    if (Piece.Kind == Piece_Planet && Piece.Space_Object && Piece.Space_Object->Is_Colonized() &&
        Piece.Get_Count() > 0) {
      int32_t Pip_Column = Piece.X, Pip_Row = Piece.Y, Offset_X = 0, Offset_Y = 0;
      Pip_Square(Planet_Size_Of(Piece), Pip_Column, Pip_Row, Offset_X, Offset_Y);
      // This method runs for each square of the planet, but the pips belong to a single one;
      // without the test they would be repeated across the footprint.
      if (Column == Pip_Column && Row == Pip_Row)
        Draw_Level_Pips(Target, X + Offset_X, Y + Offset_Y, Piece_Colour(List(), Piece.Owner), Piece.Get_Count());
    }
    if (Piece.Piece_Id == Selected_Piece && !Selection_Sheet().Empty()) {
      // The selection's corners on the footprint's corner squares.
      const int32_t Right = Piece.X + Piece.Get_Width() - 1;
      // Right and Bottom are the last squares of the footprint, not one past it: a piece at row 5
      // with height 4 ends at row 8.
      const int32_t Bottom = Piece.Y + Piece.Get_Height() - 1;
      const int32_t Sheet_W = Selection_Sheet().Width();
      const int32_t Sheet_H = Selection_Sheet().Height();
      const TCanvas& Sheet = Selection_Sheet().Canvas();
      // Each corner square takes the matching 10 x 10 corner of the selection sheet, so the frame
      // spans the whole footprint and the squares between stay unmarked.
      if (Column == Piece.X && Row == Piece.Y) Draw_Transparent(Target, Sheet, X, Y, 0, 0, 10, 10);
      if (Column == Right && Row == Piece.Y) Draw_Transparent(Target, Sheet, X + Square - 10, Y, Sheet_W - 10, 0, 10, 10);
      if (Column == Piece.X && Row == Bottom) Draw_Transparent(Target, Sheet, X, Y + Square - 10, 0, Sheet_H - 10, 10, 10);
      if (Column == Right && Row == Bottom)
        Draw_Transparent(Target, Sheet, X + Square - 10, Y + Square - 10, Sheet_W - 10, Sheet_H - 10, 10, 10);
    }
    return;
  }
  Piece.Draw(&Target, X, Y, 1, true, 0, false);
  // Draw_Cell turns the badges off for shared squares, where the numbers of several pieces would
  // be printed over one another.
  if (Badges && Machine_Options.Combat_Tactical_Show_Group_Id) Draw_Group_Badge(Target, Piece, X, Y);
  if (Piece.Piece_Id == Selected_Piece && !Selection_Sheet().Empty())
    Draw_Transparent(Target, Selection_Sheet().Canvas(), X, Y, 0, 0, Selection_Sheet().Width(),
                     Selection_Sheet().Height());
}

void TDlg_Tactical_Combat::Draw_Cell(int32_t Column, int32_t Row, TCanvas& Target, int32_t X, int32_t Y) {
  // All squares are composed in the one Scratch bitmap, so a nested call would spoil the square in
  // progress; the flag makes such a call return at once.
  if (Drawing_Cell || !Is_On_Board(Column, Row)) return;
  Drawing_Cell = true;
  // The sky repeats every 12 squares in both directions and is chosen by board position, so it
  // scrolls along with the board. Column 30 takes the tile at 30 % 12 = 6, which is 216 pixels in.
  Scratch.Canvas().Copy_Rect(Bounds(0, 0, Square, Square), Tile_Background.Canvas(),
                             Bounds((Column % 12) * Square, (Row % 12) * Square, Square, Square));
  Draw_Grid_Lines(Scratch.Canvas(), Column, Row, 0, 0);
  const uint16_t Cell = Cell_Grid[static_cast<size_t>(Column)][static_cast<size_t>(Row)];
  if (Cell == Cell_Shared) {
    // The map can't say which pieces share the square, so the piece list is searched. Later pieces
    // in the list are drawn over earlier ones, and Hidden_Piece is left out.
    for (const auto& Piece : List().Pieces)
      if (Piece->Piece_Id != Hidden_Piece && Piece->Occupies_Cell(Column, Row))
        Draw_Piece_In_Cell(*Piece, Column, Row, Scratch.Canvas(), 0, 0, false);
  } else if (Cell != 0 && Cell != Hidden_Piece) {
    // If the map still names a piece that is gone from the list, the square shows just the sky and
    // grid lines.
    if (const TCombat_Piece* Piece = List().Find_Piece(Cell))
      Draw_Piece_In_Cell(*Piece, Column, Row, Scratch.Canvas(), 0, 0, true);
  }
  // The finished square is copied in one step, so the target never shows a half-drawn one.
  Target.Copy_Rect(Bounds(X, Y, Square, Square), Scratch.Canvas(), Bounds(0, 0, Square, Square));
  Drawing_Cell = false;
}

void TDlg_Tactical_Combat::Draw_Board() {
  // The flag stops a redraw started from within a redraw, and Redraw_Cell tests it too. An area
  // without size has nothing to draw.
  if (Drawing_Board || Board_Rect.Width() <= 0 || Board_Rect.Height() <= 0) return;
  Drawing_Board = true;
  if (Board_Bitmap.Width() != Board_Rect.Width() || Board_Bitmap.Height() != Board_Rect.Height())
    Board_Bitmap.Clear(Board_Rect.Width(), Board_Rect.Height());
  TCanvas& B = Board_Bitmap.Canvas();
  // Blackens the margins around the squares, which no square covers.
  B.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  B.Fill_Rect(Bounds(0, 0, Board_Rect.Width(), Board_Rect.Height()));
  // Scroll_To stores its arguments unchecked, so the loops are limited to the board on both ends:
  // here at its size, below at 0.
  const int32_t Last_Row = std::min(First_Row + Visible_Rows, Combat_Board_Height);
  const int32_t Last_Column = std::min(First_Column + Visible_Columns, Combat_Board_Width);
  for (int32_t Row = std::max(0, First_Row); Row < Last_Row; ++Row)
    for (int32_t Column = std::max(0, First_Column); Column < Last_Column; ++Column)
      Draw_Cell(Column, Row, B, Margin_X + (Column - First_Column) * Square, Margin_Y + (Row - First_Row) * Square);
  Canvas().Draw(Board_Rect.Left, Board_Rect.Top, Board_Bitmap);
  update();
  Drawing_Board = false;
}

void TDlg_Tactical_Combat::Redraw_Cell(int32_t Column, int32_t Row) {
  // Squares out of view are skipped here, so callers may pass any square. During a full redraw the
  // call does nothing.
  if (Drawing_Board || !In_View(Column, Row)) return;
  const TRect R = Cell_Screen_Rect(Column, Row);
  // Draws directly on the form and leaves Board_Bitmap as it was; the next Draw_Board composes
  // that bitmap anew.
  Draw_Cell(Column, Row, Canvas(), R.Left, R.Top);
  update(R.Left, R.Top, Square, Square);
}

void TDlg_Tactical_Combat::Redraw_Area(int32_t Column, int32_t Row, int32_t Width, int32_t Height) {
  for (int32_t J = 0; J < Height; ++J)
    for (int32_t I = 0; I < Width; ++I) Redraw_Cell(Column + I, Row + J);
}

// Covers the squares where the piece stands now. After a move the squares it left need their own
// Redraw_Area, and Cell_Grid has to be up to date first.
void TDlg_Tactical_Combat::Redraw_Piece(uint16_t Piece_Id) {
  if (const TCombat_Piece* Piece = List().Find_Piece(Piece_Id))
    Redraw_Area(Piece->X, Piece->Y, Piece->Get_Width(), Piece->Get_Height());
}

// --- scrolling ---------------------------------------------------------------------------------

void TDlg_Tactical_Combat::Scroll_To(int32_t Column, int32_t Row) {
  // Takes the position as given and leaves the mini-map alone. Center_View_On brings the position
  // into range beforehand and redraws the map afterwards.
  First_Column = Column;
  First_Row = Row;
  Draw_Board();
}

void TDlg_Tactical_Combat::Center_View_On(int32_t Column, int32_t Row) {
  // Puts the square in the middle as far as the board's edges allow. With 21 visible columns,
  // column 40 gives 40 - 10 = 30, column 5 gives 0, and column 70 gives 60, which is cut to 51.
  const int32_t New_Column =
      std::min(std::max(0, Column - Visible_Columns / 2), std::max(0, Combat_Board_Width - Visible_Columns));
  const int32_t New_Row =
      std::min(std::max(0, Row - Visible_Rows / 2), std::max(0, Combat_Board_Height - Visible_Rows));
  Scroll_To(New_Column, New_Row);
  ::Pump_Messages();
  // The view rectangle on the mini-map depends on the scroll position, so it is drawn after the
  // scroll.
  Draw_Mini_Map();
}

void TDlg_Tactical_Combat::Keep_In_View(uint16_t Piece_Id) {
  const TCombat_Piece* Piece = List().Find_Piece(Piece_Id);
  // Just the top-left square is tested, so a large piece that is partly cut off on the right or
  // below doesn't move the view.
  if (Piece && !In_View(Piece->X, Piece->Y)) Center_View_On(Piece->X, Piece->Y);
}

void TDlg_Tactical_Combat::Mini_Map_Click(int32_t X, int32_t Y) {
  if (Busy) return;
  // Three map pixels are one square, so a click 100 pixels from the map's left edge means column
  // 33. Center_View_On limits whatever falls beyond the board.
  Center_View_On((X - Mini_Map_Rect.Left) / 3, (Y - Mini_Map_Rect.Top) / 3);
}

void TDlg_Tactical_Combat::Mouse_Wheel(int32_t Delta) {
  // The wheel pages the weapon grid: up one page back, down one forward.
  if (Delta == 0 || Weapon_Grid->Components.Count() == 0) return;
  // Only the sign of Delta counts: each wheel event turns one page, however far the wheel moved.
  Weapon_Grid->Page(Delta > 0);
}

// --- panels ------------------------------------------------------------------------------------

int32_t TDlg_Tactical_Combat::Status_Blocks(int32_t Value) {
  // Rounds up, so that any value above 0 shows at least one block: 1 and 30 give 1, 31 gives 2.
  const int32_t Blocks = Value <= 0 ? 0 : (Value + 29) / 30;
  // Fifty blocks fill the frame up to pixel 201. Past that the row is held at 43 blocks, ending at
  // pixel 173, which leaves room for the number that Draw_Status_Bars writes at the right end.
  return Blocks > 50 ? 43 : Blocks;
}

std::string TDlg_Tactical_Combat::Status_Value_Text(int32_t Value) {
  // Thousands are cut off, not rounded: 1000 stays "1000", 1001 becomes "1K" and 2999 becomes
  // "2K".
  return Value <= 1000 ? std::to_string(Value) : std::to_string(Value / 1000) + "K";
}

void TDlg_Tactical_Combat::Draw_Status_Bars(TCanvas& Target, int32_t X, int32_t Y, uint16_t Piece_Id) {
  // The bars are composed off screen and copied even when the piece isn't found, so the bars of an
  // earlier piece don't stay behind.
  TBitmap Bars(220, 20);
  TCanvas& B = Bars.Canvas();
  const TCombat_Piece* Piece = List().Find_Piece(Piece_Id);
  if (Piece) {
    B.Pen = TPen{Board_Frame_Colour, 1, TPen_Style::Solid};
    B.Brush.Style = TBrush_Style::Clear;
    B.Rectangle(TRect{0, 0, 203, 20});
    // The maximum sets how many blocks the row has and the current value how many of them are
    // coloured; the rest are grey. A maximum of 300 with 100 left gives 10 blocks, 4 of them
    // coloured.
    const auto Row = [&](int32_t Top, int32_t Maximum, int32_t Current, TColour Colour) {
      const int32_t Blocks = Status_Blocks(Maximum);
      const int32_t Full = Status_Blocks(Current);
      for (int32_t I = 0; I < Blocks; ++I) {
        B.Brush = TBrush{I < Full ? Colour : Empty_Grey, TBrush_Style::Solid};
        B.Fill_Rect(Bounds(2 + 4 * I, Top, 3, 7));
      }
      // Integer division makes the number appear from 1530 on (1530 / 30 = 51). It is set flush
      // right against pixel 202.
      if (Current / 30 > 50) {
        Set_Small_Font(B.Font);
        B.Font.Colour = Colour;
        B.Brush.Style = TBrush_Style::Clear;
        const std::string Text = Status_Value_Text(Current);
        B.Text_Out(202 - B.Text_Width(Text), Top - 2, Text);
      }
    };
    Row(2, Piece->Max_Shields, Piece->Shields, Shield_Blue);
    Row(11, Piece->Max_Structure, Piece->Structure, Structure_Red);
  }
  Target.Draw(X, Y, Bars);
}

// Serves both panels. For the target it shows the distance to the selected piece in place of the
// movement and leaves out the group badge.
void TDlg_Tactical_Combat::Draw_Piece_Panel(TCanvas& P, const TCombat_Piece& Piece, bool Target_Panel) {
  P.Pen = TPen{Board_Frame_Colour, 1, TPen_Style::Solid};
  P.Brush.Style = TBrush_Style::Clear;
  P.Rectangle(TRect{2, 2, 40, 40});
  Piece.Draw(&P, 3, 3, 1, false, 0, false);
  List().Draw_Owner_Flag(&P, 190, 1, Piece.Owner, true);
  if (!Target_Panel) Draw_Group_Badge(P, Piece, 194, 23);
  Set_Medium_Font(P.Font);
  P.Brush.Style = TBrush_Style::Clear;
  P.Text_Out(42, 0, Piece.Get_Name());
  Set_Small_Font(P.Font);
  P.Font.Colour = Board_Label_Colour;
  P.Text_Out(48, 17, "Size");
  P.Text_Out(48, 28, Target_Panel ? "Dist" : "Move");
  P.Font.Colour = Colours::White;
  P.Text_Out(91, 17, Piece.Get_Hull_Name());
  std::string Second = Piece.Get_Movement_Text();
  if (Target_Panel) {
    // The distance needs a selected piece to measure from; without one the field stays blank.
    const TCombat_Piece* Selected = List().Find_Piece(Selected_Piece);
    Second = Selected ? std::to_string(Piece.Distance_To_Piece(Selected)) : std::string();
  }
  P.Text_Out(91, 28, Second);
  Draw_Status_Bars(P, 2, 42, Piece.Piece_Id);
}

void TDlg_Tactical_Combat::Draw_Selected_Panel() {
  // A new bitmap replaces the whole panel, so nothing of the previous piece remains when none is
  // selected.
  TBitmap Panel(216, 64);
  if (const TCombat_Piece* Piece = List().Find_Piece(Selected_Piece)) Draw_Piece_Panel(Panel.Canvas(), *Piece, false);
  Canvas().Draw(Selected_Panel_Rect.Left, Selected_Panel_Rect.Top, Panel);
  update(Selected_Panel_Rect.Left, Selected_Panel_Rect.Top, 216, 64);
}

void TDlg_Tactical_Combat::Draw_Target_Panel() {
  if (!Show_Target_Panel) return;
  TBitmap Panel(216, 100);
  if (const TCombat_Piece* Piece = List().Find_Piece(Target_Piece)) Draw_Piece_Panel(Panel.Canvas(), *Piece, true);
  Canvas().Draw(Target_Panel_Rect.Left, Target_Panel_Rect.Top, Panel);
  update(Target_Panel_Rect.Left, Target_Panel_Rect.Top, 216, 100);
}

void TDlg_Tactical_Combat::Draw_Damage_Line(int32_t Shield_Damage, int32_t Structure_Damage) {
  // The text belongs to the target's panel, so without a panel or a target there is nowhere to
  // show it.
  if (!Show_Target_Panel || Target_Piece == 0) return;
  TBitmap Line(220, 20);
  TCanvas& L = Line.Canvas();
  Set_Small_Font(L.Font);
  L.Brush.Style = TBrush_Style::Clear;
  int32_t X = 4;
  // Each part starts where the one before ended, as X grows by the width of the text just drawn.
  // That lets one line such as "Damage: 45/12" change colour on the way.
  const auto Part = [&](const std::string& Text, TColour Colour) {
    L.Font.Colour = Colour;
    L.Text_Out(X, 0, Text);
    X += L.Text_Width(Text);
  };
  Part("Damage: ", Colours::White);
  Part(std::to_string(Shield_Damage), Shield_Blue);
  Part("/", Colours::White);
  Part(std::to_string(Structure_Damage), Structure_Red);
  Canvas().Draw(Damage_Line_Rect.Left, Damage_Line_Rect.Top, Line);
  update(Damage_Line_Rect.Left, Damage_Line_Rect.Top, 220, 20);
}

void TDlg_Tactical_Combat::Draw_Empires_Strip() {
  const TGame_Settings& Layout = Current_Game_Settings();
  // Each flag takes 28 pixels, so the strip has room for 10 flags, or for 6 on a narrow screen.
  TBitmap Strip(Board_Narrow_Screen() ? 168 : 280, 20);
  TbyteList Present;
  List().Get_Empires(Present);
  for (int32_t K = 0; K < Present.Count(); ++K) {
    // K counts from 0 for the position while the list counts from 1, hence K + 1.
    List().Draw_Owner_Flag(&Strip.Canvas(), 28 * K + 1, 1, Present.Get(K + 1), true);
    if (Present.Get(K + 1) == Current_Empire) {
      Strip.Canvas().Pen = TPen{Colours::Yellow, 1, TPen_Style::Solid};
      Strip.Canvas().Brush.Style = TBrush_Style::Clear;
      Strip.Canvas().Rectangle(TRect{28 * K, 0, 28 * K + 28, 19});
    }
  }
  Canvas().Draw(Layout.Combat_Header_Picture_X, 7, Strip);
}

void TDlg_Tactical_Combat::Draw_Turn_Number() {
  const TGame_Settings& Layout = Current_Game_Settings();
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Font.Colour = Board_Label_Colour;
  C.Text_Out(Layout.Combat_Header_Turn_Label_X, 9, "Turn");
  // The number gets a small bitmap of its own, so that drawing a new turn covers the old digits;
  // text drawn straight on the form would pile up.
  TBitmap Box(20, 20);
  Set_Medium_Font(Box.Canvas().Font);
  Box.Canvas().Brush.Style = TBrush_Style::Clear;
  const std::string Text = std::to_string(List().Combat_Turn);
  Box.Canvas().Text_Out((20 - Box.Canvas().Text_Width(Text)) / 2, 2, Text);
  C.Draw(Layout.Combat_Header_Turn_X, 9, Box);
}

void TDlg_Tactical_Combat::Draw_Mini_Map() {
  Draw_Combat_Mini_Map(Canvas(), Mini_Map_Rect.Left, Mini_Map_Rect.Top, Mini_Map_Rect.Width(),
                       Mini_Map_Rect.Height(), Machine_Options.Combat_Tactical_Show_Viewing_Rectangle,
                       Bounds(First_Column, First_Row, Visible_Columns, Visible_Rows));
  update(Mini_Map_Rect.Left, Mini_Map_Rect.Top, Mini_Map_Rect.Width(), Mini_Map_Rect.Height());
}

void TDlg_Tactical_Combat::Paint_Window() {
  const TGame_Settings& Layout = Current_Game_Settings();
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  // Clears the whole form, so this has to come before everything else in the method.
  C.Fill_Rect(Bounds(0, 0, Client_Width(), Client_Height()));
  Draw_Screen_Frame(C);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  C.Text_Out(Layout.Combat_Header_Title_X, 11, "Tactical Combat");
  Set_Medium_Font(C.Font);
  C.Font.Colour = Board_Label_Colour;
  C.Text_Out(Layout.Combat_Header_Location_Label_X, 9, "Location");
  C.Font.Colour = Colours::White;
  // The system may not be found; the location then shows an empty name followed by the sector
  // position.
  const TSystem* System = System_List().Get_System(List().Combat_System);
  C.Text_Out(Layout.Combat_Header_Location_X, 9,
             (System ? System->Name : std::string()) + " - " + Sector_Position_Text(List().Combat_Sector));
  Draw_Turn_Number();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(Layout.Combat_Header_Empires_Label_X, 9, "Empires");
  Draw_Empires_Strip();
  Draw_Selected_Panel();
  Draw_Target_Panel();
  Draw_Mini_Map();
  // Ends with an update of the whole form, which also brings up the header parts, whose drawing
  // requests no update of its own.
  Draw_Board();
}

void TDlg_Tactical_Combat::Select_Piece(uint16_t Id, bool Force, bool Redraw_Board, bool List_Mode,
                                        const TWordList* Weapon_List) {
  // Force reloads the weapon grid even if the piece stays the same. List_Mode is the lighter
  // refresh: for an unchanged piece it leaves the panel alone and, given a weapon list, updates
  // just the reload marks.
  const uint16_t Old = Selected_Piece;
  const bool Changed = Id != Old;
  Selected_Piece = Id;
  // Selected_Piece already holds the new id, so this redraw removes the selection marks from the
  // old piece. It is skipped when that piece is no longer in the list.
  if (Changed && List().Find_Piece(Old)) Redraw_Piece(Old);
  if (Machine_Options.Combat_Tactical_Center_On_Current_Ship && Id != 0) Keep_In_View(Id);
  if (Redraw_Board) Draw_Board();
  if (!(List_Mode && !Changed)) Draw_Selected_Panel();
  const TCombat_Piece* Piece = List().Find_Piece(Id);
  // An id without a piece, such as 0, empties the weapon grid, so no mounts of an earlier piece
  // stay on show.
  if (!Piece) {
    Weapon_Grid->Clear();
    Weapon_Grid->Redraw();
    return;
  }
  // Loading the grid again would reset the mounts the player has chosen, so an unchanged piece
  // keeps its grid unless Force is set.
  if (!Changed && !Force) return;
  if (!Changed && List_Mode && Weapon_List && Weapon_List->Count() > 0) {
    // All listed mounts get the reload of the first one, and the choice of mounts is kept because
    // the grid is not loaded again.
    Weapon_Grid->Set_Mark_Counts(*Weapon_List, Piece->Get_Reload_Left(Weapon_List->Get(1)));
    return;
  }
  TWordList Components, Enhancements;
  std::vector<bool> Destroyed;
  TbyteList Reloads;
  Piece->Get_Weapon_Lists(Components, Enhancements, Destroyed);
  Piece->Get_Reload_List(Reloads);
  Weapon_Grid->Load(Components, Enhancements, Destroyed, Reloads);
  for (int32_t Mount = 1; Mount <= Components.Count(); ++Mount) {
    // Missing entries are read differently: a mount beyond the end of Destroyed counts as intact,
    // one beyond the end of Reloads as not ready. With reloads 0, 2, 0 and the third mount
    // destroyed, just mount 1 is chosen to fire.
    const bool Intact = static_cast<size_t>(Mount - 1) >= Destroyed.size() || !Destroyed[static_cast<size_t>(Mount - 1)];
    const bool Ready = Mount <= Reloads.Count() && Reloads.Get(Mount) == 0;
    Weapon_Grid->Select(Mount, Intact && Ready);
  }
  Weapon_Grid->Redraw();
  ::Pump_Messages();
}

void TDlg_Tactical_Combat::Set_Target_Piece(uint16_t Id) {
  // The same target is not drawn again, so after a change in its distance or damage the caller has
  // to use Draw_Target_Panel.
  if (Id == Target_Piece) return;
  Target_Piece = Id;
  Draw_Target_Panel();
}

// --- input -------------------------------------------------------------------------------------

void TDlg_Tactical_Combat::keyPressEvent(QKeyEvent* Event) {
  const Qt::KeyboardModifiers M = Event->modifiers();
  Key_Down(Event->key(), M.testFlag(Qt::AltModifier), M.testFlag(Qt::ControlModifier), M.testFlag(Qt::ShiftModifier));
}

void TDlg_Tactical_Combat::mousePressEvent(QMouseEvent* Event) {
  const int32_t X = static_cast<int32_t>(Event->position().x());
  const int32_t Y = static_cast<int32_t>(Event->position().y());
  // The right and bottom edges are outside, so adjoining rectangles never both claim a point.
  const auto Inside = [X, Y](const TRect& R) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; };
  // Only the left button moves the view; other buttons on the map go on to the tests below.
  if (Event->button() == Qt::LeftButton && Inside(Mini_Map_Rect)) {
    Mini_Map_Click(X, Y);
    return;
  }
  // Any button opens the report of the selected piece, and the click ends here even if no piece is
  // selected.
  if (Inside(Selected_Panel_Rect)) {
    if (TCombat_Piece* Piece = List().Find_Piece(Selected_Piece)) Piece->Show_Report(As_Owner(this));
    return;
  }
  int32_t Column = 0, Row = 0;
  // Every button other than the left one reaches Board_Click as false.
  if (Square_At(X, Y, Column, Row)) Board_Click(Event->button() == Qt::LeftButton, Column, Row);
}

void TDlg_Tactical_Combat::mouseMoveEvent(QMouseEvent* Event) {
  // The result of Square_At is not tested: moves off the board are passed on as well, so that
  // Board_Mouse_Move can react when the pointer leaves it.
  int32_t Column = -1, Row = -1;
  Square_At(static_cast<int32_t>(Event->position().x()), static_cast<int32_t>(Event->position().y()), Column, Row);
  Board_Mouse_Move(Column, Row);
}

// Qt gives a positive vertical angle when the wheel turns away from the user, which Mouse_Wheel
// takes as up.
void TDlg_Tactical_Combat::wheelEvent(QWheelEvent* Event) { Mouse_Wheel(Event->angleDelta().y()); }
