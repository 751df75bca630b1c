/*
 * Plays back a logged combat on a board of 36-pixel squares and holds the page that sets the
 * replay options. Show_Combat_Replay opens the log, finds the combat and runs the window; the
 * constructor plays up to turn 0, and Next or the space bar plays one turn more. Squares are drawn
 * from the occupancy table, which has to be rebuilt after a piece moves. Movement, shots and
 * explosions are drawn straight onto the window over the finished board, and Animated_Id keeps a
 * moving piece out of the squares beneath it.
 */
#include "interface/CombatReplay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "combat/CmbtList.h"
#include "combat/CombtLog.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "foundation/SectorTypes.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "interface/CombatAnimations.h"
#include "interface/CombatBoardArt.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/GameBitmaps.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqList.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/Files.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"
#include "reports/ReplayPieceGrids.h"
#include "source_music/GameMusic.h"

namespace fs = std::filesystem;

namespace {

// Much of the drawing below writes 36 and its half, 18, as plain numbers, so changing this
// constant alone would put the geometry and the painted squares out of step.
constexpr int32_t Cell_Size = 36;
constexpr TColour Replay_Grid_Colour = 0x3B2015;
constexpr TColour Replay_Label_Colour = 0xFF9F7D;
constexpr TColour Replay_Ownerless_Colour = 8421504;
constexpr int32_t Cursor_Busy = 988;
// Big pieces beyond this number get no cached picture, and Draw_Cell_At then shows just background
// and grid in their squares.
constexpr int32_t Max_Big_Piece_Pictures = 30;

bool Replay_Narrow_Screen() { return Screen_Width() < 1024; }

TColour Owner_Colour(uint8_t Owner) {
  const TEmpire* Empire = Empires().Get(Owner);
  return Empire ? Empire->Color : Replay_Ownerless_Colour;
}

bool Fast_Mode() { return Replay_Options().Replay_Quick_Tactical; }

void Replay_Copy_Area(TCanvas& Target, const TRect& To, const TCanvas& Source, const TRect& From) {
  Target.Copy_Rect(To, Source, From);
}

}  // namespace

TEmpire_Options& Replay_Options() {
  // Returns a reference to the current player's own options, so what the options page writes goes
  // to that empire. Without such an empire, one static set of defaults takes its place and keeps
  // changes until the program ends.
  if (TEmpire* Empire = Empires().Get(Current_Player); Empire && Empire->Options) return *Empire->Options;
  static TEmpire_Options Defaults(nullptr);
  return Defaults;
}

// --- creation --------------------------------------------------------------------------------

TDlg_Combat_Replay::TDlg_Combat_Replay(QWidget* Owner, TCombat_Log* Log)
    : TCombat_Board_Form(Owner), Grids(std::make_unique<TReplay_Report_Grids>()) {
  // Stays set until the constructor's last line, because turn 0 is played before the pictures and
  // Cell_Bitmap are ready.
  Replay_Loading = true;
  Setup_Dialog_Form(this);
  setWindowTitle("Combat");
  setMouseTracking(true);
  Set_Log(Log);
  Set_Client_Size(Screen_Width(), Screen_Height());
  move(0, 0);
  // Has to come after Set_Client_Size, whose result it measures, and before the buttons and grids,
  // which are placed in the rectangles it fills.
  Compute_Layout();

  Buttons = new TOrqTextButtons(this);
  Buttons->SetPanelButtonWidth(2);
  Buttons->SetPanelButtonHeight(1);
  Buttons->ButtonPixelWidth = 113;
  Buttons->ButtonPixelHeight = 30;
  Buttons->setGeometry(Buttons_Rect.Left, Buttons_Rect.Top, Buttons_Rect.Width(), Buttons_Rect.Height());
  Buttons->Set_Button_Id(1, 1, Options_Button_Id);
  Buttons->Set_Button_Caption(1, 1, "Options");
  Buttons->Set_Button_Id(2, 1, Next_Button_Id);
  Buttons->Set_Button_Caption(2, 1, "Next");
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  Grids->Place(this, Grid_Rect);

  Music::Play_Combat_Music(true);
  Play_To_Turn(0);
  Rebuild_Occupancy();
  // Reads Empire_List and so comes after the log has been set and turn 0 played.
  Load_Pictures();
  Cell_Bitmap.Clear(Cell_Size, Cell_Size);
  Replay_Loading = false;
}

TDlg_Combat_Replay::~TDlg_Combat_Replay() = default;

void TDlg_Combat_Replay::Set_Grids(std::unique_ptr<TReplay_Piece_Grids> New_Grids) {
  // Takes ownership and destroys the former grids. New_Grids must not be null, as it is used at
  // once.
  Grids = std::move(New_Grids);
  Grids->Place(this, Grid_Rect);
}

void TDlg_Combat_Replay::Compute_Layout() {
  const int32_t Width = Client_Width();
  const int32_t Height = Client_Height();
  Board_Rect = Bounds(10, 38, Width - 256, Height - 44);
  // Whole squares only, with the rest split as a margin. In a 1024 by 768 window the board is 768
  // by 724 pixels, which gives 21 columns and 20 rows; the offsets are (768 - 756) / 2 + 2 = 8 and
  // (724 - 720) / 2 = 2.
  View_Columns = std::max(0, Board_Rect.Width() / Cell_Size);
  View_Rows = std::max(0, Board_Rect.Height() / Cell_Size);
  View_X_Offset = (Board_Rect.Width() - View_Columns * Cell_Size) / 2 + 2;
  View_Y_Offset = (Board_Rect.Height() - View_Rows * Cell_Size) / 2;
  Overview_Rect = Bounds(Width - 230, Height - 196, 218, 190);
  Buttons_Rect = Bounds(Width - 234, Height - 236, 226, 30);
  Panel_Rect = Bounds(Width - 232, Board_Rect.Top - 2, 216, Replay_Narrow_Screen() ? 140 : 190);
  Grid_Rect = Bounds(Panel_Rect.Left, Panel_Rect.Bottom, 216, Replay_Narrow_Screen() ? 181 : 289);
  // Keeps the view on the board. When the view is larger than the board the upper limit is 0, so
  // the origin stays at the first column or row.
  Origin_X = std::clamp(Origin_X, 0, std::max(0, Replay_Board_Columns - View_Columns));
  Origin_Y = std::clamp(Origin_Y, 0, std::max(0, Replay_Board_Rows - View_Rows));
}

void TDlg_Combat_Replay::Load_Pictures() {
  const std::string Folder = Path_Settings ? Path_Settings->Get_Combat_Pictures_Folder() : std::string();
  Load_Combat_Picture(Beams, Folder + "beams.bmp");
  Load_Combat_Picture(Torpedoes, Folder + "torps.bmp");
  Load_Combat_Picture(Explosions, Folder + "explosions.bmp");
  // One row per empire met, in the order of the empire list.
  for (int32_t I = 1; I <= Empire_List.Count(); ++I) {
    const TEmpire* Empire = Empires().Get(Empire_List.Get(static_cast<uint16_t>(I)));
    if (!Empire) continue;
    // The row number comes from the place in the list and not from a running count, so an id
    // without an empire does not change the numbers given to later ones.
    Append_Strip_Row(Shields, Empire->Get_Shields_Picture_File(), I - 1, 36);
    Append_Strip_Row(Big_Explosions, Empire->Get_Big_Explosion_Picture_File(), I - 1, 72);
  }
}

// --- location and background -----------------------------------------------------------------

void TDlg_Combat_Replay::Set_Location(uint8_t System, uint8_t Sector) {
  Location_System = System;
  Location_Sector = Sector;
  const std::string Systems = Path_Settings ? Path_Settings->Get_Systems_1024_Folder() : std::string();
  std::string Star_Map = Systems + "starmap.bmp";
  const bool Have_Star_Map = Path_Settings && Path_Settings->Resolve_File(Star_Map);
  // 432 pixels are twelve squares of 36, the span after which Draw_Cell_At repeats the background.
  if (!Have_Star_Map || !Load_Combat_Picture(Background, Star_Map)) Background.Clear(432, 432);

  const TSystem* The_System = System_List().Get_System(System);
  const std::string Pictures = Path_Settings ? Path_Settings->Get_System_Pictures_Folder() : std::string();
  bool Own_Picture = false;
  if (The_System && (The_System->Physical_Type == 2 || The_System->Physical_Type == 3) &&
      The_System->Background_Bitmap.size() > 4 && Have_Star_Map) {
    // Set before the tiles are looked up: a system of this kind whose first tile is missing keeps
    // the star map and does not go on to the sector's objects. Have_Star_Map also implies that
    // Path_Settings is not null, which the lines below depend on.
    Own_Picture = true;
    // Drops the four characters of the file ending, so "Cloud.bmp" gives "Cloud" and the first
    // tile sought is "CloudTile1.bmp". The length test above leaves at least one character.
    const std::string Base = The_System->Background_Bitmap.substr(0, The_System->Background_Bitmap.size() - 4);
    std::string First_Tile = Pictures + Base + "Tile1.bmp";
    if (Is_Plain_Name(Base) && Path_Settings->Resolve_File(First_Tile)) Build_Tiled_Background(Base + "Tile");
  }
  if (!Own_Picture && The_System) {
    TWordList Ids;
    The_System->Get_Objects_In_Sector(Sector, Ids);
    for (int32_t I = 1; I <= Ids.Count(); ++I) {
      const TSpace_Object* Object = Space_Object_List().Get_Object(Ids.Get(static_cast<uint16_t>(I)));
      if (!Object || !Object->Is_Asteroids_Or_Storm()) continue;
      const std::string Picture = File_Name_Part(Sector_Type_Picture_File_Name(Object->Get_Sector_Type_Index()));
      if (Picture.size() > 4) Build_Tiled_Background(Picture.substr(0, Picture.size() - 4) + "Tile");
      // The first asteroid field or storm in the sector decides the background, and later ones are
      // not looked at.
      break;
    }
  }
  // Comes last because the cached pictures contain a copy of the background; built earlier they
  // would show the former one.
  Cache_Big_Pieces();
  Needs_Full_Paint = true;
  update();
}

void TDlg_Combat_Replay::Build_Tiled_Background(const std::string& Base) { Tile_Combat_Background(Background, Base); }

void TDlg_Combat_Replay::Cache_Big_Pieces() {
  Big_Piece_Pictures.clear();
  for (const auto& Piece : Pieces) {
    if (!Piece->Is_Big()) continue;
    if (static_cast<int32_t>(Big_Piece_Pictures.size()) >= Max_Big_Piece_Pictures) break;
    auto Picture = std::make_unique<TBitmap>(144, 144);
    // The background under a portrait comes from the first four rows and columns of Background,
    // not from the squares where the piece stands, so the cached picture does not depend on the
    // piece's position.
    for (int32_t Row = 0; Row < 4; ++Row)
      for (int32_t Column = 0; Column < 4; ++Column)
        Replay_Copy_Area(Picture->Canvas(), Bounds(Column * 36, Row * 36, 36, 36), Background.Canvas(),
                  Bounds(Column * 36, Row * 36, 36, 36));
    const std::string File = Piece->Get_Portrait_File();
    TBitmap Portrait;
    if (!File.empty() && Load_Combat_Picture(Portrait, File))
      Draw_Transparent(Picture->Canvas(), Portrait.Canvas(), (144 - Portrait.Width()) / 2,
                       (144 - Portrait.Height()) / 2, 0, 0, Portrait.Width(), Portrait.Height());
    Big_Piece_Pictures[Piece->Piece_Id] = std::move(Picture);
  }
}

// --- geometry ----------------------------------------------------------------------------------

bool TDlg_Combat_Replay::In_View(int32_t Column, int32_t Row) const {
  return Column >= Origin_X && Column < Origin_X + View_Columns && Row >= Origin_Y && Row < Origin_Y + View_Rows &&
         Column < Replay_Board_Columns && Row < Replay_Board_Rows;
}

TRect TDlg_Combat_Replay::Cell_Rect(int32_t Column, int32_t Row) const {
  // An empty rectangle means the square is out of view. Callers check In_View first or test the
  // width, as Show_Hit does, since the zero position would otherwise be taken for the window's
  // corner.
  if (!In_View(Column, Row)) return TRect{};
  return Bounds(Board_Rect.Left + View_X_Offset + (Column - Origin_X) * Cell_Size,
                Board_Rect.Top + View_Y_Offset + (Row - Origin_Y) * Cell_Size, Cell_Size, Cell_Size);
}

TPoint TDlg_Combat_Replay::Piece_Centre(const TReplay_Combat_Piece& Piece) const {
  const TRect Cell = Cell_Rect(Piece.X, Piece.Y);
  if (!Piece.Is_Big()) return TPoint{Cell.Left + 18, Cell.Top + 18};
  const int32_t W = Piece.Width_In_Cells();
  const int32_t H = Piece.Height_In_Cells();
  // Whole squares up to the middle, plus half a square for an odd size: a width of 3 gives 36 + 18
  // = 54, half of 108, and a width of 4 gives 72. The piece's top left square must be in view,
  // because Cell_Rect supplies the start.
  return TPoint{Cell.Left + (W / 2) * 36 + (W % 2 ? 18 : 0), Cell.Top + (H / 2) * 36 + (H % 2 ? 18 : 0)};
}

// --- drawing -----------------------------------------------------------------------------------

void TDlg_Combat_Replay::Paint_Window() {
  TCanvas& C = Canvas();
  C.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  C.Fill_Rect(Bounds(0, 0, Client_Width(), Client_Height()));
  Draw_Screen_Frame(C);
  C.Brush.Style = TBrush_Style::Clear;
  Set_Button_Font(C.Font);
  C.Text_Out(20, 11, "Combat Replay");
  Set_Medium_Font(C.Font);
  const int32_t Strip_Width = Replay_Narrow_Screen() ? 168 : 280;
  // The header is laid out from the right edge inwards, strip first, then the two labels.
  // Draw_Turn_Number repeats these sums and must change along with them.
  const int32_t Strip_X = Client_Width() - 24 - Strip_Width;
  const int32_t Empires_X = Strip_X - 70;
  const int32_t Turn_X = Empires_X - 90;
  const int32_t Location_X = Replay_Narrow_Screen() ? 150 : 190;
  C.Font.Colour = Replay_Label_Colour;
  C.Text_Out(Location_X, 9, "Location");
  C.Text_Out(Turn_X, 9, "Turn");
  C.Text_Out(Empires_X, 9, "Empires");
  C.Font.Colour = Colours::White;
  const TSystem* System = System_List().Get_System(Location_System);
  std::string Place = (System ? System->Name : std::string()) + " - " + Sector_Position_Text(Location_Sector);
  C.Text_Out(Location_X + C.Text_Width("Location") + 8, 9, Place);
  Draw_Turn_Number();
  TBitmap Strip(Strip_Width, 20);
  // Flags stand 28 pixels apart, so the wide strip of 280 has room for ten and the narrow one of
  // 168 for six.
  for (int32_t I = 1; I <= Empire_List.Count(); ++I)
    if (const TEmpire* Empire = Empires().Get(Empire_List.Get(static_cast<uint16_t>(I))))
      Empire->Draw_Flag(&Strip.Canvas(), 1 + (I - 1) * 28, 0, false);
  C.Draw(Strip_X, 7, Strip);
  Draw_Piece_Panel();
  Draw_Overview_Map();
  Draw_Board();
}

void TDlg_Combat_Replay::Draw_Turn_Number() {
  TCanvas& C = Canvas();
  const int32_t Strip_Width = Replay_Narrow_Screen() ? 168 : 280;
  // The same distances as in Paint_Window, plus 40 to get past the "Turn" label. At a width of
  // 1024 with the wide strip, the label is at 560 and the box at 600.
  const int32_t Box_X = Client_Width() - 24 - Strip_Width - 70 - 90 + 40;
  // The number is drawn in a box of its own, so copying the box to the window replaces the
  // previous number without repainting the header.
  TBitmap Box(20, 20);
  Set_Medium_Font(Box.Canvas().Font);
  Box.Canvas().Font.Colour = Colours::White;
  Box.Canvas().Brush.Style = TBrush_Style::Clear;
  const std::string Text = std::to_string(Replay_Turn);
  Box.Canvas().Text_Out((20 - Box.Canvas().Text_Width(Text)) / 2, 2, Text);
  C.Draw(Box_X, 7, Box);
}

void TDlg_Combat_Replay::Draw_Cell_At(TCanvas& Target, int32_t Column, int32_t Row, int32_t X, int32_t Y) {
  // Lays down the background, then the grid, then the pieces. X and Y are pixels in Target, while
  // Column and Row pick the content, so the same code serves the whole board and single squares.
  // The background repeats every twelve squares: column 14 uses the strip starting at 2 * 36 = 72.
  Replay_Copy_Area(Target, Bounds(X, Y, 36, 36), Background.Canvas(),
            Bounds((Column % 12) * 36, (Row % 12) * 36, 36, 36));
  const bool Show_Grid = Replay_Options().Replay_Show_Grid;
  const auto Grid_Lines = [&] {
    if (!Show_Grid) return;
    Target.Pen = TPen{Replay_Grid_Colour, 1, TPen_Style::Solid};
    Target.Move_To(X, Y + 36);
    Target.Line_To(X, Y - 1);
    Target.Move_To(X, Y);
    Target.Line_To(X + 36, Y);
    // Each square draws just its left and top lines, so the last column and row in view need a
    // closing line inside their far edge.
    if (Column == Origin_X + View_Columns - 1) {
      Target.Move_To(X + 35, Y);
      Target.Line_To(X + 35, Y + 36);
    }
    if (Row == Origin_Y + View_Rows - 1) {
      Target.Move_To(X, Y + 35);
      Target.Line_To(X + 36, Y + 35);
    }
  };
  Grid_Lines();
  // The entry is 0 for an empty square, a piece's id, or Replay_Cell_Shared when several pieces
  // stand there and the list has to be searched.
  const uint16_t Cell = Get_Occupancy(Column, Row);
  if (Cell == 0) return;
  const auto Draw_One = [&](const TReplay_Combat_Piece& Piece) {
    // Leaves out the piece being animated, so that the square can be painted as the ground it
    // moves over.
    if (Piece.Piece_Id == Animated_Id) return;
    if (Piece.Is_Big()) {
      const auto Found = Big_Piece_Pictures.find(Piece.Piece_Id);
      if (Found != Big_Piece_Pictures.end())
        Replay_Copy_Area(Target, Bounds(X, Y, 36, 36), Found->second->Canvas(),
                  Bounds((Column - Piece.X) * 36, (Row - Piece.Y) * 36, 36, 36));
      // The copied slice covers the lines drawn before, so they are drawn again on top.
      Grid_Lines();
    } else {
      Piece.Draw(&Target, X, Y, false, 0, true, true);
    }
    // A colony's population sits in one cell of its picture.
    if (Piece.Piece_Kind == Piece_Planet && Piece.Owner != 0 && Piece.Amount >= 1) {
      const uint8_t Size = Piece.Get_Planet_Size();
      int32_t Pip_Column = Piece.X + 3, Pip_Row = Piece.Y, Right_Gap = 8, Top_Gap = 8;
      if (Size < 3) {
        Pip_Column = Piece.X + 2;
        Pip_Row = Piece.Y + 1;
      } else if (Size <= 4) {
        Right_Gap = 20;
        Top_Gap = 20;
      }
      // One square of the planet's picture matches, so the pips appear once although Draw_One runs
      // for every square the planet covers. For size 3 that is the square three columns right of
      // the piece's corner, with the pips at X + 16, Y + 20.
      if (Column == Pip_Column && Row == Pip_Row)
        Draw_Level_Pips(&Target, X + 36 - Right_Gap, Y + Top_Gap, Owner_Colour(Piece.Owner), Piece.Amount);
    }
  };
  if (Cell != Replay_Cell_Shared) {
    if (const TReplay_Combat_Piece* Piece = Find_Piece(Cell)) Draw_One(*Piece);
    return;
  }
  // Pieces sharing the square are drawn in list order, so later ones cover earlier ones.
  for (const auto& Piece : Pieces)
    if (Piece->Occupies(Column, Row)) Draw_One(*Piece);
}

void TDlg_Combat_Replay::Draw_Board() {
  // Drawing_Board turns away a nested call here and in Draw_Cell while Board_Bitmap is being
  // filled. The bitmap reaches the window in one copy, so half-drawn rows are not seen.
  if (Drawing_Board || Board_Rect.Width() <= 0 || Board_Rect.Height() <= 0) return;
  Drawing_Board = true;
  if (Board_Bitmap.Width() != Board_Rect.Width() || Board_Bitmap.Height() != Board_Rect.Height())
    Board_Bitmap.Clear(Board_Rect.Width(), Board_Rect.Height());
  TCanvas& B = Board_Bitmap.Canvas();
  B.Brush = TBrush{Colours::Black, TBrush_Style::Solid};
  B.Fill_Rect(Bounds(0, 0, Board_Rect.Width(), Board_Rect.Height()));
  for (int32_t Row = Origin_Y; Row < Origin_Y + View_Rows && Row < Replay_Board_Rows; ++Row)
    for (int32_t Column = Origin_X; Column < Origin_X + View_Columns && Column < Replay_Board_Columns; ++Column)
      Draw_Cell_At(B, Column, Row, View_X_Offset + (Column - Origin_X) * 36, View_Y_Offset + (Row - Origin_Y) * 36);
  Canvas().Draw(Board_Rect.Left, Board_Rect.Top, Board_Bitmap);
  Drawing_Board = false;
}

void TDlg_Combat_Replay::Draw_Cell(int32_t Column, int32_t Row) {
  if (Drawing_Board || !In_View(Column, Row)) return;
  const TRect R = Cell_Rect(Column, Row);
  Draw_Cell_At(Cell_Bitmap.Canvas(), Column, Row, 0, 0);
  Canvas().Draw(R.Left, R.Top, Cell_Bitmap);
}

void TDlg_Combat_Replay::Redraw_Area(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  // Squares outside the view may be passed in, as Draw_Cell ignores them.
  for (int32_t Row = Y; Row < Y + Height; ++Row)
    for (int32_t Column = X; Column < X + Width; ++Column) Draw_Cell(Column, Row);
}

void TDlg_Combat_Replay::Draw_Overview_Map() {
  std::vector<TMini_Map_Box> Boxes;
  for (const auto& Piece : Pieces)
    Boxes.push_back(TMini_Map_Box{Piece->X, Piece->Y, Piece->Width_In_Cells(), Piece->Height_In_Cells(),
                                  Owner_Colour(Piece->Owner), Piece->Is_Big()});
  Draw_Mini_Map_Boxes(Canvas(), Overview_Rect.Left, Overview_Rect.Top, 218, 190,
                      Replay_Options().Replay_Show_View_Rectangle,
                      Bounds(Origin_X, Origin_Y, View_Columns, View_Rows), Boxes);
}

void TDlg_Combat_Replay::Draw_Piece_Panel() {
  const bool Narrow = Replay_Narrow_Screen();
  TBitmap Panel(Panel_Rect.Width(), Panel_Rect.Height());
  TCanvas& P = Panel.Canvas();
  P.Brush.Style = TBrush_Style::Clear;
  // Works from the Shown_ fields that Hover_Cell copied and not from the piece, so the panel can
  // be redrawn after the piece has gone. With no portrait, the name and class are left out too and
  // the panel is blank.
  if (!Shown_Portrait.Empty()) {
    P.Draw(Narrow ? 3 : (Panel.Width() - Shown_Portrait.Width()) / 2, 3, Shown_Portrait);
    if (const TEmpire* Empire = Empires().Get(Shown_Owner)) Empire->Draw_Flag(&P, 3, 3, false);
    Set_Button_Font(P.Font);
    int32_t Y = 3 + Shown_Portrait.Height() + 2;
    if (Narrow)
      P.Text_Out(Panel.Width() - 3 - P.Text_Width(Shown_Name), 3, Shown_Name);
    else
      P.Text_Out((Panel.Width() - P.Text_Width(Shown_Name)) / 2, Y, Shown_Name);
    Y += P.Text_Height("Ag") + 2;
    const TVehicle_Design* Design =
        Shown_Design_Id >= 1 && Shown_Design_Id <= Vehicle_Designs.Get_Count() ? Vehicle_Designs.Get_Design(Shown_Design_Id)
                                                                               : nullptr;
    if (Design) {
      Set_Medium_Font(P.Font);
      const std::string Lines[] = {Design->Get_Name() + " Class", Design->Get_Size_Short_Name() + " (" +
                                                                      Tonnage_Text(Design->Get_Size_Tonnage()) + ")"};
      // On a narrow screen the text stands to the right of the portrait, so these lines start just
      // under the name and not below the picture.
      if (Narrow) Y = 3 + P.Text_Height("Ag") + 4;
      for (const std::string& Line : Lines) {
        P.Text_Out(Narrow ? Panel.Width() - 3 - P.Text_Width(Line) : (Panel.Width() - P.Text_Width(Line)) / 2, Y,
                   Line);
        Y += P.Text_Height(Line);
      }
    }
  }
  Canvas().Draw(Panel_Rect.Left, Panel_Rect.Top, Panel);
}

// --- input -------------------------------------------------------------------------------------

void TDlg_Combat_Replay::Record_Played() {
  Draw_Overview_Map();
  Draw_Turn_Number();
}

void TDlg_Combat_Replay::Replay_Has_Ended() {
  if (Buttons) Buttons->Set_Button_Disabled(2, 1, true);
}

void TDlg_Combat_Replay::Next_Turn() {
  // Keeps a second Next or space from starting another turn inside the one being played.
  if (Replay_Ended || Replay_Turn_Playing) return;
  Replay_Turn_Playing = true;
  ++Replay_Turn;
  try {
    Play_To_Turn(Replay_Turn);
  } catch (...) {
    // Without this reset an exception would leave the flag set, and Next, the options page and
    // hovering over pieces would be refused from then on.
    Replay_Turn_Playing = false;
    throw;
  }
  Replay_Turn_Playing = false;
}

void TDlg_Combat_Replay::Button_Click(int32_t Id) {
  // Overview_Click handles pending messages while it moves the view, and a click arriving then
  // must not start a turn or open the options.
  if (Moving_View) return;
  if (Id == Options_Button_Id) Show_Options();
  if (Id == Next_Button_Id) Next_Turn();
}

void TDlg_Combat_Replay::Show_Options() {
  if (Replay_Turn_Playing) return;
  bool Stop = false;
  {
    // The page writes its check boxes back in its destructor, so it has to go out of scope before
    // the repaint below uses the options. Was_Stopped is copied out while the page still exists.
    TDlg_Combat_Replay_Options Options(this);
    Options.Show_Modal();
    Stop = Options.Was_Stopped();
  }
  Needs_Full_Paint = true;
  update();
  if (Stop) {
    Was_Stopped = true;
    close();
  }
}

void TDlg_Combat_Replay::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Space) {
    Next_Turn();
    return;
  }
  if (Event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  TForm::keyPressEvent(Event);
}

void TDlg_Combat_Replay::mousePressEvent(QMouseEvent* Event) {
  const int32_t X = static_cast<int32_t>(Event->position().x());
  const int32_t Y = static_cast<int32_t>(Event->position().y());
  if (X >= Overview_Rect.Left && X < Overview_Rect.Right && Y >= Overview_Rect.Top && Y < Overview_Rect.Bottom)
    Overview_Click(X, Y);
}

void TDlg_Combat_Replay::Overview_Click(int32_t X, int32_t Y) {
  Moving_View = true;
  // The map shows a square as 3 pixels. A click 90 pixels from its left edge means column 30, and
  // with 21 columns in view the origin becomes 30 - 10 = 20, which centres the clicked column.
  const int32_t Column = (X - Overview_Rect.Left) / 3;
  const int32_t Row = (Y - Overview_Rect.Top) / 3;
  Origin_X = std::clamp(Column - View_Columns / 2, 0, std::max(0, Replay_Board_Columns - View_Columns));
  Origin_Y = std::clamp(Row - View_Rows / 2, 0, std::max(0, Replay_Board_Rows - View_Rows));
  Draw_Board();
  Pump_Messages();
  Draw_Overview_Map();
  Moving_View = false;
}

void TDlg_Combat_Replay::mouseMoveEvent(QMouseEvent* Event) {
  setCursor(Game_Cursor(Cursor_Normal));
  if (Replay_Turn_Playing) return;
  const int32_t X = static_cast<int32_t>(Event->position().x());
  const int32_t Y = static_cast<int32_t>(Event->position().y());
  const int32_t View_Left = Board_Rect.Left + View_X_Offset;
  const int32_t View_Top = Board_Rect.Top + View_Y_Offset;
  // Rejects the margins before dividing, because integer division rounds towards zero: a point 10
  // pixels left of the view would give -10 / 36 = 0 and count as the first column.
  if (X < View_Left || Y < View_Top || X >= View_Left + View_Columns * 36 || Y >= View_Top + View_Rows * 36) return;
  Hover_Cell(Origin_X + (X - View_Left) / 36, Origin_Y + (Y - View_Top) / 36);
}

void TDlg_Combat_Replay::Hover_Cell(int32_t Column, int32_t Row) {
  if (Column < 0 || Row < 0 || Column >= Replay_Board_Columns || Row >= Replay_Board_Rows) return;
  TReplay_Combat_Piece* Piece = Piece_At(Column, Row);
  // Empty squares and seekers leave the last shown piece in the panel.
  if (!Piece || Piece->Piece_Kind == Piece_Seekers) return;
  // Mouse moves arrive in numbers, so the portrait is loaded again only when the piece under the
  // pointer changes.
  if (Piece->Piece_Id == Shown_Piece_Id) return;
  Shown_Piece_Id = Piece->Piece_Id;
  Shown_Name = Piece->Name;
  Shown_Owner = Piece->Owner;
  Shown_Design_Id = Piece->Get_Design() ? Piece->Get_Design_Id() : 0;
  Shown_Portrait.Clear(0, 0);
  const std::string File = Piece->Get_Portrait_File();
  if (!File.empty()) Load_Combat_Picture(Shown_Portrait, File);
  if (Piece->Shows_Components())
    Grids->Show_Components(Shown_Design_Id);
  else if (Piece->Shows_Units())
    Grids->Show_Units(*Piece->Units);
  else
    Grids->Show_Nothing();
  Draw_Piece_Panel();
}

// --- effects -----------------------------------------------------------------------------------

void TDlg_Combat_Replay::Turn_Piece(TReplay_Combat_Piece& Piece, int32_t Old_X, int32_t Old_Y, uint8_t Old_Facing,
                                    uint8_t New_Facing) {
  if (!Replay_Options().Replay_Animate_Movement || !In_View(Old_X, Old_Y)) return;
  const bool Fast = Fast_Mode();
  // Must be set before Draw_Cell_At fills Under, or the old picture of the piece would show behind
  // the turning one.
  Animated_Id = Piece.Piece_Id;
  int32_t Angle = Direction_To_Angle(Old_Facing);
  const int32_t Target = Direction_To_Angle(New_Facing);
  // The distances going down and up in degrees choose the shorter way. From 0 to 315, Down is 45
  // and Up is 315, so the step is -5 and nine frames are drawn. An even split of 180 each goes up.
  const int32_t Down = (Angle - Target + 360) % 360;
  const int32_t Up = (Target - Angle + 360) % 360;
  const int32_t Step = Down < Up ? -5 : 5;
  const TRect Cell = Cell_Rect(Old_X, Old_Y);
  // The square under the piece without the piece.
  TBitmap Under(36, 36);
  Draw_Cell_At(Under.Canvas(), Old_X, Old_Y, 0, 0);
  TBitmap Frame(36, 36);
  // The loop stops on an exact match, so the two angles must differ by a multiple of 5 and Target
  // must lie within 0 to 359. The double remainder keeps Angle in that range: 0 - 5 becomes 355.
  while (Angle != Target) {
    Angle = ((Angle + Step) % 360 + 360) % 360;
    Frame.Canvas().Draw(0, 0, Under);
    Piece.Draw(&Frame.Canvas(), 0, 0, true, Angle, true, true);
    Canvas().Draw(Cell.Left, Cell.Top, Frame);
    if (!Fast) Delay_Seconds(0.01);
  }
  Animated_Id = 0;
}

void TDlg_Combat_Replay::Move_Piece(TReplay_Combat_Piece& Piece, int32_t Old_X, int32_t Old_Y, int32_t New_X,
                                    int32_t New_Y) {
  const bool Fast = Fast_Mode();
  const bool Animate = Replay_Options().Replay_Animate_Movement;
  if (Animate && In_View(Old_X, Old_Y) && In_View(New_X, New_Y)) {
    Rebuild_Occupancy();
    Animated_Id = Piece.Piece_Id;
    const TRect From = Cell_Rect(Old_X, Old_Y);
    const TRect To = Cell_Rect(New_X, New_Y);
    // The smallest rectangle holding both squares, so the sprite never leaves the background saved
    // for it.
    const TRect Area{std::min(From.Left, To.Left), std::min(From.Top, To.Top), std::max(From.Right, To.Right),
                     std::max(From.Bottom, To.Bottom)};
    // Clears the piece from its old square before Set_Background is given the canvas; otherwise a
    // copy of the piece would stay behind during the move.
    Draw_Cell(Old_X, Old_Y);
    TAnimate_Movement Move;
    Move.Set_Background(Area, Canvas());
    Move.Set_Start(From);
    Piece.Draw(&Move.Get_Sprite_Canvas(), 0, 0, false, 0, true, true);
    Move.Set_End(To);
    Move.Play(1, Fast);
    Animated_Id = 0;
    Rebuild_Occupancy();
    Draw_Overview_Map();
    return;
  }
  Rebuild_Occupancy();
  Draw_Cell(Old_X, Old_Y);
  Draw_Cell(New_X, New_Y);
  Draw_Overview_Map();
  // The short wait takes the place of the animation when that is switched off. A move skipped
  // because it is out of view gets no wait.
  if (!Animate && !Fast) Delay_Seconds(0.1);
}

void TDlg_Combat_Replay::Show_Shot(const TCombat_Record& Record) {
  Trace.Beam_Steps = 0;
  const TReplay_Combat_Piece* Shooter = Find_Piece(Record.Piece_Id);
  const TReplay_Combat_Piece* Target = Find_Piece(Record.Target_Id);
  if (!Shooter || !Target || !In_View(Shooter->X, Shooter->Y) || !In_View(Target->X, Target->Y)) return;
  const TPoint Source = Piece_Centre(*Shooter);
  TPoint Aim;
  const TRect Target_Cell = Cell_Rect(Target->X, Target->Y);
  if (!Target->Is_Big()) {
    Aim = TPoint{Target_Cell.Left + 18, Target_Cell.Top + 18};
  } else {
    // A random square near the middle of a big target.
    const int32_t Left = Target_Cell.Left + (Target->Width_In_Cells() * 36) / 2 - 18 + Random_Range(1, 72) - 36;
    const int32_t Top = Target_Cell.Top + (Target->Height_In_Cells() * 36) / 2 - 18 + Random_Range(1, 72) - 36;
    Shot_Square = Bounds(Left, Top, 36, 36);
    Aim = TPoint{Left + 18, Top + 18};
  }
  if (!Record.Hit) {
    // A miss is moved half a square both across and down, which puts it on a corner of the aimed
    // square.
    Aim.X += Random(2) == 0 ? -18 : 18;
    Aim.Y += Random(2) == 0 ? -18 : 18;
  } else if (Record.Shields_Hit) {
    Start_Shield_Flash(Record.Target_Id);
    // The shot stops at the shield, 17 pixels short of the target.
    const int32_t Dx = Aim.X - Source.X;
    const int32_t Dy = Aim.Y - Source.Y;
    // D is the shortened length, so D + 17 is the full one. For a target 100 pixels to the right,
    // D is 83 and the shot ends at Source.X + 100 * 83 / 100 = Source.X + 83. At 17 pixels or less
    // nothing remains, and the shot ends where it starts.
    const int32_t D = static_cast<int32_t>(std::nearbyint(std::sqrt(double(Dx) * Dx + double(Dy) * Dy))) - 17;
    if (D >= 1)
      Aim = TPoint{Source.X + static_cast<int32_t>(std::nearbyint(double(Dx) * D / (D + 17))),
                   Source.Y + static_cast<int32_t>(std::nearbyint(double(Dy) * D / (D + 17)))};
    else
      Aim = Source;
  }
  Canvas().Pen.Colour = Owner_Colour(Shooter->Owner);
  if (Machine_Options.Play_Sounds && !Record.Sound_File.empty()) Play_Sound(Record.Sound_File, true);
  if (Record.Display_Type == 2) {
    Draw_Beam(Source, Aim, Record.Weapon_Picture, Heading_Angle(Source.X, Source.Y, Aim.X, Aim.Y));
    // Redraws the whole board to remove the beam from the window.
    Draw_Board();
  } else if (Record.Display_Type == 3) {
    Fly_Torpedo(Source, Aim, Record.Weapon_Picture);
  }
  // Also ends the flash for records that are neither beam nor torpedo, where no other call would.
  End_Shield_Flash();
}

void TDlg_Combat_Replay::Draw_Beam(TPoint Source, TPoint Target, int32_t Sprite, int32_t Heading) {
  Trace.Beam_Steps = Animate_Beam(Canvas(), Beams, Source, Target, Sprite, Heading, Fast_Mode(),
                                  [this](int32_t, int32_t) { Step_Shield_Flash(); });
  End_Shield_Flash();
}

void TDlg_Combat_Replay::Fly_Torpedo(TPoint Source, TPoint Target, int32_t Sprite) {
  const bool Fast = Fast_Mode();
  Trace.Torpedo_Step = Fast ? 6 : 4;
  if ((Source.X == Target.X && Source.Y == Target.Y) || Torpedoes.Empty()) return;
  // The margin of 20 is half the 40-pixel sprite square, so the sprite fits at both ends of its
  // flight.
  const TRect Area{std::min(Source.X, Target.X) - 20, std::min(Source.Y, Target.Y) - 20,
                   std::max(Source.X, Target.X) + 20, std::max(Source.Y, Target.Y) + 20};
  const int32_t Per_Row = std::max(1, Torpedoes.Width() / 20);
  // Sprites count from 1, and 0 is treated as 1. On a sheet 200 pixels wide there are ten to a
  // row, so sprite 13 is cell 12, found at column 2, row 1, or pixel 40, 20.
  const int32_t Cell = std::max(1, Sprite) - 1;
  TAnimate_Movement Fly;
  Fly.Set_Background(Area, Canvas());
  Fly.Set_Start(Bounds(Source.X - 20, Source.Y - 20, 40, 40));
  // The 20-pixel torpedo sits in the middle of a 40-pixel square, which leaves room for its
  // corners when it is turned, as its diagonal is about 28.
  Draw_Rotated(Torpedoes, (Cell % Per_Row) * 20, (Cell / Per_Row) * 20, 20, 20, Fly.Get_Sprite_Canvas(), 10, 10,
               Heading_Angle(Source.X, Source.Y, Target.X, Target.Y), true);
  Fly.Set_End(Bounds(Target.X - 20, Target.Y - 20, 40, 40));
  Fly.Play(Trace.Torpedo_Step, Fast, [this] {
    if (Flash_On) Step_Shield_Flash();
  });
  End_Shield_Flash();
}

void TDlg_Combat_Replay::Start_Shield_Flash(uint16_t Target_Id) {
  const TReplay_Combat_Piece* Target = Find_Piece(Target_Id);
  Trace.Shield_Flash_Frames = 0;
  if (!Target || Target->Is_Big() || !In_View(Target->X, Target->Y)) return;
  const TRect Cell = Cell_Rect(Target->X, Target->Y);
  Flash_On = true;
  // An owner that is not in the empire list uses the first row.
  Flash_Row = std::max(0, Empire_Row(Target->Owner));
  Flash_Frame = 0;
  Flash_Step = 0;
  Flash_Position = TPoint{Cell.Left, Cell.Top};
  Flash_Background.Clear(36, 36);
  // Saves the target's square as it looks now, so this has to run before the shot is drawn.
  Replay_Copy_Area(Flash_Background.Canvas(), Bounds(0, 0, 36, 36), Canvas(), Cell);
}

void TDlg_Combat_Replay::Step_Shield_Flash() {
  if (!Flash_On) return;
  // Draws on the first call and then on every eighth, so the eight frames take 64 calls to come
  // round. The flash thus keeps pace with the beam or torpedo that calls it.
  const bool Draw_Now = Flash_Step == 0;
  Flash_Step = (Flash_Step + 1) % 8;
  if (!Draw_Now) return;
  TBitmap Frame(36, 36);
  // Starts each frame from the saved square, so the transparent shield pictures do not pile up.
  Frame.Canvas().Draw(0, 0, Flash_Background);
  if (!Shields.Empty())
    Draw_Transparent(Frame.Canvas(), Shields.Canvas(), 0, 0, Flash_Frame * 36, Flash_Row * 36, 36, 36);
  Canvas().Draw(Flash_Position.X, Flash_Position.Y, Frame);
  Flash_Frame = (Flash_Frame + 1) % 8;
  ++Trace.Shield_Flash_Frames;
}

void TDlg_Combat_Replay::End_Shield_Flash() { Flash_On = false; }

void TDlg_Combat_Replay::Draw_Shield(TPoint Cell_Position, int32_t Owner_Row) {
  if (Shields.Empty()) return;
  Draw_Transparent(Canvas(), Shields.Canvas(), Cell_Position.X, Cell_Position.Y, 0, std::max(0, Owner_Row) * 36, 36,
                   36);
}

void TDlg_Combat_Replay::Show_Hit(const TCombat_Record& Record, bool From_Shot) {
  Trace.Explosion_Row = 0;
  Trace.Shield_Frame_Drawn = false;
  const TReplay_Combat_Piece* Target = Find_Piece(Record.Target_Id);
  if (!Target || !In_View(Target->X, Target->Y)) return;
  const bool Fast = Fast_Mode();
  // The explosion: 0 none, -1 the owner's big explosion, else a row of
  // "explosions.bmp".
  int32_t Row = 0;
  if (Record.Destroyed) {
    // Row 11 also serves seekers, ownerless pieces and owners missing from the list, since
    // Big_Explosions is addressed by the owner's row and a negative one would point above the
    // sheet.
    Row = Target->Piece_Kind == Piece_Seekers || Target->Owner == 0 || Empire_Row(Target->Owner) < 0 ? 11 : -1;
  } else if (!Record.Shields_Hit) {
    const int32_t D = Record.Damage;
    // Bands of 15 points: damage 15 gives row 1, 16 gives row 2 and 40 gives row 3. Anything above
    // 75 or below 0 gives row 11.
    Row = D >= 0 && D <= 15 ? 1 : D <= 30 && D > 15 ? 2 : D <= 45 && D > 30 ? 3 : D <= 60 && D > 45 ? 4
        : D <= 75 && D > 60 ? 5 : 11;
  }
  const TRect Cell = Cell_Rect(Target->X, Target->Y);
  TRect Area;
  if (!Target->Is_Big())
    Area = Row == -1 ? Bounds(Cell.Left - 18, Cell.Top - 18, 72, 72) : Cell;
  else
    Area = From_Shot ? Shot_Square : Cell;
  if (Row == -1 && Target->Is_Big()) {
    const int32_t Size = Target->Width_In_Cells() * 36;
    // Centres the big explosion on the whole piece: at four squares wide, (144 - 72) / 2 = 36
    // pixels in from its corner.
    Area = Bounds(Cell.Left + (Size - 72) / 2, Cell.Top + (Size - 72) / 2, 72, 72);
  }
  // Repaints the squares that Area touches before the animation takes its background from the
  // window. The loop reaches beyond the piece because a big explosion spreads 18 pixels into the
  // neighbouring squares.
  for (int32_t R = Target->Y - 1; R <= Target->Y + Target->Height_In_Cells() + 1; ++R)
    for (int32_t C = Target->X - 1; C <= Target->X + Target->Width_In_Cells() + 1; ++C) {
      if (C < 0 || R < 0 || C >= Replay_Board_Columns || R >= Replay_Board_Rows) continue;
      const TRect Square = Cell_Rect(C, R);
      if (Square.Width() == 0) continue;
      if (Square.Left < Area.Right && Area.Left < Square.Right && Square.Top < Area.Bottom && Area.Top < Square.Bottom)
        Draw_Cell(C, R);
    }
  if (Row != 0) {
    if (Machine_Options.Play_Sounds)
      Play_Sound(Record.Destroyed ? "boom3.wav" : Record.Damage < 4 ? "boom1.wav" : "boom2.wav", true);
    Trace.Explosion_Row = Row;
    Trace.Explosion_Delay = Fast ? 0.02 : 0.1;
    const TBitmap& Sheet = Row == -1 ? Big_Explosions : Explosions;
    const int32_t Size = Row == -1 ? 72 : 36;
    const int32_t Top = Row == -1 ? Empire_Row(Target->Owner) * 72 : (Row - 1) * 36;
    // A sheet that is missing or lacks the row means no animation, though the sound has been
    // started and Trace already holds the row.
    if (Sheet.Empty() || Top + Size > Sheet.Height()) return;
    TAnimate_In_Place Explosion;
    Explosion.Set_Background(Area, Canvas());
    // The frame count follows from the sheet's width: 288 pixels at size 36 make eight frames.
    Explosion.Set_Frames(Sheet, 0, Top, Size, Size, Sheet.Width() / Size);
    Explosion.Set_Delay(Trace.Explosion_Delay);
    // The frame delay is the speed: the fast one is a delay too.
    Explosion.Play(false);
    return;
  }
  // Row is 0 here, which means the shields took the hit and the target survived. A small target
  // then gets a single shield picture, which fast mode leaves out.
  if (!Fast && !Target->Is_Big()) {
    Draw_Shield(TPoint{Cell.Left, Cell.Top}, Empire_Row(Target->Owner));
    Trace.Shield_Frame_Drawn = true;
  }
}

// --- options page ------------------------------------------------------------------------------

TDlg_Combat_Replay_Options::TDlg_Combat_Replay_Options(QWidget* Owner) : TDlg_Base_Main(Owner) {
  Set_Title("Combat Replay Options");
  Set_Button(1, Stop_Button_Id, "Stop Replay", false, false, false, false);
  Options_List = new TOrqBoolList(this);
  Options_List->setGeometry(15, 56, 560, 400);
  const TEmpire_Options& Options = Replay_Options();
  Options_List->Add_Group_Header("Animation");
  Options_List->Add_Item("Animate ship movement in combat replay", Options.Replay_Animate_Movement);
  Options_List->Add_Group_Header("Tactical Combat");
  Options_List->Add_Item("Fast Tactical Combat", Options.Replay_Quick_Tactical);
  Options_List->Add_Item("Show Viewing Rectangle on Map", Options.Replay_Show_View_Rectangle);
  Options_List->Add_Item("Show Grid", Options.Replay_Show_Grid);
  Options_List->Update_List();
}

TDlg_Combat_Replay_Options::~TDlg_Combat_Replay_Options() {
  // Saving in the destructor keeps the choices however the page was closed, Stop Replay included.
  TEmpire_Options& Options = Replay_Options();
  // The numbers are list rows and count the group headers, which take rows 1 and 3. Adding or
  // moving a row in the constructor means changing them here.
  Options.Replay_Animate_Movement = Options_List->Get_Checked(2);
  Options.Replay_Quick_Tactical = Options_List->Get_Checked(4);
  Options.Replay_Show_View_Rectangle = Options_List->Get_Checked(5);
  Options.Replay_Show_Grid = Options_List->Get_Checked(6);
  Save_Machine_Options();
}

void TDlg_Combat_Replay_Options::Button_Clicked(int32_t Id) {
  if (Id != Stop_Button_Id) return;
  // Only notes the request and closes this page; Show_Options reads it through Was_Stopped and
  // then closes the replay itself.
  Stopped = true;
  close();
}

void TDlg_Combat_Replay_Options::Paint_Contents() {
  TCanvas& C = Canvas();
  Set_Medium_Font(C.Font);
  C.Font.Colour = Replay_Label_Colour;
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out(15, 38, "Options In Use");
}

// --- the entry ---------------------------------------------------------------------------------

void Show_Combat_Replay(uint16_t Combat_Number, QWidget* Owner) {
  QApplication::setOverrideCursor(Game_Cursor(Cursor_Busy));
  bool Cursor_Set = true;
  const auto Normal_Cursor = [&Cursor_Set] {
    // Qt keeps override cursors on a stack, so the one set above must be removed exactly once.
    // Cursor_Set lets every way out call this without removing a cursor set by someone else.
    if (Cursor_Set) QApplication::restoreOverrideCursor();
    Cursor_Set = false;
  };
  // The log lives only while the replay runs, whatever happens.
  auto Log = std::make_unique<TCombat_Log>();
  try {
    Log->Open_For_Reading(Combat_Replay_Source_File());
    uint8_t System = 0, Sector = 0;
    if (Log->Seek_Combat(Combat_Number, System, Sector)) {
      {
        // The window uses the log through a plain pointer, so it must be destroyed before Log is.
        // The inner block ensures that and also ends the window before the background music
        // returns.
        TDlg_Combat_Replay Replay(Owner, Log.get());
        // Follows construction because it caches pictures of the big pieces, which are there once
        // turn 0 has been played.
        Replay.Set_Location(System, Sector);
        // Show_Modal lasts as long as the window is open, so the busy cursor has to go before it.
        Normal_Cursor();
        Replay.Show_Modal();
      }
      Play_Background_Music_Now();
    } else {
      Normal_Cursor();
      Show_Ok_Message("Combat Replay Error", "Unable to display the combat replay for this combat.");
    }
  } catch (...) {
    Normal_Cursor();
    throw;
  }
  Normal_Cursor();
}
