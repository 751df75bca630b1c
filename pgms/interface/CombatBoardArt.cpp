/*
 * Loads and composes the pictures of the combat windows and decides when those windows repaint.
 * Build_Combat_Tile_Background lays down the star map, then picks a tile name from the system or
 * from an object in the sector and passes it to Tile_Combat_Background, which covers the map only
 * if matching files exist. The mini-map is composed off-screen, whereas the beam is drawn straight
 * on the canvas and undone from a saved copy. The two window classes each use a flag to keep
 * painting from repeating itself.
 */
#include "interface/CombatBoardArt.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/Globals.h"
#include "interface/GameBitmaps.h"
#include "foundation/PathSettings.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StarSystem.h"
#include "galaxy/SystemList.h"
#include "foundation/InterfaceHooks.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// Counts every folder entry looked at, not just the matching ones.
constexpr int32_t Max_Tile_Folder_Entries = 100;
constexpr TColour Silver = 0xC0C0C0;

// Strips only a dot followed by three characters: "Rock.bmp" becomes "Rock", while "Rock.jpeg" and
// a bare ".bmp" stay whole.
std::string Without_Extension(const std::string& Name) {
  return Name.size() > 4 && Name[Name.size() - 4] == '.' ? Name.substr(0, Name.size() - 4) : Name;
}

// The combat tile name of an asteroid field's or storm's sector type.
std::string Combat_Tile_Of(const TSpace_Object& Object) {
  const TSector_Type* Type = Get_Sector_Type(Object.Get_Sector_Type_Index());
  if (!Type) return std::string();
  if (Type->Planet_Details) return Type->Planet_Details->Combat_Tile;
  if (Type->Storm_Details) return Type->Storm_Details->Combat_Tile;
  return std::string();
}

}  // namespace

// A standard exception from the loader ends in the same message and empty bitmap as a plain false.
bool Load_Combat_Picture(TBitmap& Picture, const std::string& File) {
  try {
    if (Path_Settings && Path_Settings->Load_Graphic(&Picture, File)) return true;
  } catch (const std::exception&) {
  }
  Picture.Clear(0, 0);
  Show_Ok_Message("Load Error", "Unable to load \"" + File + "\".");
  return false;
}

void Append_Strip_Row(TBitmap& Strip, const std::string& File, int32_t Row, int32_t Row_Height) {
  TBitmap Picture;
  if (!Load_Combat_Picture(Picture, File)) return;
  // Row counts from 0 and the strip never shrinks. A strip 40 high given Row 2 with Row_Height 40
  // grows to 120, leaving row 1 blank until it is filled.
  TBitmap Grown(std::max(Strip.Width(), Picture.Width()), std::max(Strip.Height(), (Row + 1) * Row_Height));
  Grown.Canvas().Draw(0, 0, Strip);
  Grown.Canvas().Draw(0, Row * Row_Height, Picture);
  Strip.Assign(Grown);
}

bool Tile_Combat_Background(TBitmap& Background, const std::string& Stem) {
  const std::string Folder = Path_Settings ? Path_Settings->Get_System_Pictures_Folder() : std::string();
  if (!Is_Plain_Name(Stem)) return false;
  const std::string Prefix = Lower_Case(Stem);
  std::vector<std::string> Files;
  std::error_code Ec;
  // Errors go to Ec instead of being thrown, so an unreadable folder simply yields no files and
  // the function returns false.
  fs::directory_iterator It(Disk_Path(Folder), Ec);
  int32_t Looked_At = 0;
  for (; !Ec && It != fs::directory_iterator() && Looked_At < Max_Tile_Folder_Entries; It.increment(Ec)) {
    ++Looked_At;
    const std::string Name = Lower_Case(It->path().filename().string());
    if (Name.rfind(Prefix, 0) == 0) Files.push_back(Name);
  }
  // No tile of that name: what the background holds stays.
  if (Files.empty()) return false;
  // Directory order is unspecified; sorting makes a given random number pick the same file for the
  // same set of names.
  std::sort(Files.begin(), Files.end());
  Background.Clear(432, 432);
  for (int32_t Row = 0; Row < 6; ++Row)
    for (int32_t Column = 0; Column < 6; ++Column) {
      TBitmap Tile;
      const std::string& File = Files[static_cast<size_t>(Random_Range(1, static_cast<int32_t>(Files.size())) - 1)];
      // A tile that fails to load leaves its own 72 x 72 square as cleared, and the others are
      // still drawn.
      if (Load_Combat_Picture(Tile, Folder + File)) Background.Canvas().Draw(Column * 72, Row * 72, Tile);
    }
  return true;
}

void Build_Combat_Tile_Background(TBitmap& Background, uint8_t System, uint8_t Sector,
                                  const TSpace_Object_List* Registry) {
  const std::string Systems = Path_Settings ? Path_Settings->Get_Systems_1024_Folder() : std::string();
  std::string Star_Map = Systems + "starmap.bmp";
  const bool Have_Star_Map = Path_Settings && Path_Settings->Resolve_File(Star_Map);
  // Checking Have_Star_Map first means a map that cannot be resolved gives a cleared background
  // without the load message.
  if (!Have_Star_Map || !Load_Combat_Picture(Background, Star_Map)) Background.Clear(432, 432);

  const TSystem* The_System = System_List().Get_System(System);
  if (!The_System) return;
  const std::string Pictures = Path_Settings ? Path_Settings->Get_System_Pictures_Folder() : std::string();
  const std::string Stem = Without_Extension(The_System->Background_Bitmap);
  std::string First_Tile = Pictures + Stem + "Tile1.bmp";
  // The system's own tiles need the star map resolved as well as a first tile; otherwise the
  // sector's objects are tried.
  if (The_System->Mask_Background_Objs && Have_Star_Map && !Stem.empty() && Is_Plain_Name(Stem) &&
      Path_Settings->Resolve_File(First_Tile)) {
    Tile_Combat_Background(Background, Stem + "Tile");
    return;
  }
  const TSpace_Object_List& Objects = Registry ? *Registry : Space_Object_List();
  TWordList Ids;
  The_System->Get_Objects_In_Sector(Sector, Ids);
  for (int32_t I = 1; I <= Ids.Count(); ++I) {
    const TSpace_Object* Object = Objects.Get_Object(Ids.Get(I));
    // The first asteroid field or storm found decides the tiles; later ones are not tried, even if
    // it has no tile name.
    if (!Object || !Object->Is_Asteroids_Or_Storm()) continue;
    const std::string Tile = Without_Extension(Combat_Tile_Of(*Object));
    if (!Tile.empty()) Tile_Combat_Background(Background, Tile + "Tile");
    return;
  }
}

void Draw_Mini_Map_Boxes(TCanvas& Canvas, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                         bool Show_Rectangle, const TRect& View, const std::vector<TMini_Map_Box>& Boxes) {
  TBitmap Map(Width, Height);
  TCanvas& M = Map.Canvas();
  if (Show_Rectangle) {
    M.Pen = TPen{Silver, 1, TPen_Style::Dot};
    M.Brush.Style = TBrush_Style::Clear;
    // Squares become pixels by a factor of 3: a view at 10 and 20 wide starts at pixel 30 and
    // spans 60.
    M.Rectangle(Bounds(View.Left * 3, View.Top * 3, View.Width() * 3, View.Height() * 3));
  }
  for (const TMini_Map_Box& Box : Boxes) {
    const TRect R = Bounds(Box.X * 3, Box.Y * 3, Box.Width * 3, Box.Height * 3);
    M.Pen = TPen{Box.Colour, 1, TPen_Style::Solid};
    if (Box.Large) {
      M.Brush.Style = TBrush_Style::Clear;
      M.Rectangle(R);
    } else {
      M.Brush = TBrush{Box.Colour, TBrush_Style::Solid};
      M.Fill_Rect(R);
    }
  }
  Canvas.Draw(Left, Top, Map);
}

int32_t Animate_Beam(TCanvas& Canvas, const TBitmap& Beams, TPoint Start, TPoint End, int32_t Picture,
                     int32_t Heading, bool Fast, const std::function<void(int32_t X, int32_t Y)>& Each_Step) {
  const int32_t Dx = End.X - Start.X;
  const int32_t Dy = End.Y - Start.Y;
  const int32_t Steps = std::max(std::abs(Dx), std::abs(Dy)) / 6;
  // Ends under 6 pixels apart give 0 steps, and leaving here avoids dividing by zero below. With
  // Dx 60 and Dy -24 there are 10 steps of 6 and -2.4.
  if (Steps <= 0 || Beams.Empty()) return Steps;
  // The margin of 36 holds the whole 10 x 10 sprite at both ends, so the second pass finds all it
  // must restore in Saved.
  const TRect Area{std::min(Start.X, End.X) - 36, std::min(Start.Y, End.Y) - 36, std::max(Start.X, End.X) + 36,
                   std::max(Start.Y, End.Y) + 36};
  TBitmap Saved(Area.Width(), Area.Height());
  Saved.Canvas().Copy_Rect(Bounds(0, 0, Area.Width(), Area.Height()), Canvas, Area);
  const int32_t Per_Row = std::max(1, Beams.Width() / 20);
  const int32_t Cell = std::max(1, Picture) - 1;
  // With Beams 100 wide a row holds 5 cells, so Picture 7 is cell 6, in column 1 of row 1, and its
  // middle starts at (25, 25).
  const int32_t Sprite_X = (Cell % Per_Row) * 20 + 5;
  const int32_t Sprite_Y = (Cell / Per_Row) * 20 + 5;
  const double Step_X = double(Dx) / Steps;
  const double Step_Y = double(Dy) / Steps;
  for (int32_t Pass = 1; Pass <= 2; ++Pass) {
    // Both passes start afresh from the same point and truncate alike, so the second restores
    // exactly the squares the first drew on.
    double X = Start.X - 5;
    double Y = Start.Y - 5;
    for (int32_t I = 0; I < Steps; ++I) {
      X += Step_X;
      Y += Step_Y;
      const int32_t Px = static_cast<int32_t>(X);
      const int32_t Py = static_cast<int32_t>(Y);
      if (Pass == 1)
        Draw_Rotated(Beams, Sprite_X, Sprite_Y, 10, 10, Canvas, Px, Py, Heading, true);
      else
        Canvas.Copy_Rect(Bounds(Px, Py, 10, 10), Saved.Canvas(), Bounds(Px - Area.Left, Py - Area.Top, 10, 10));
      if (Each_Step) Each_Step(Px, Py);
      if (!Fast) Delay_Seconds(Pass == 1 ? 0.00001 : 0.00005);
    }
  }
  return Steps;
}

void TCombat_Board_Form::Paint() {
  if (!Needs_Full_Paint) return;
  // Cleared before drawing, so a resize during Paint_Window can still ask for another full paint.
  Needs_Full_Paint = false;
  Paint_Window();
}

void TCombat_Board_Form::resizeEvent(QResizeEvent* Event) {
  TForm::resizeEvent(Event);
  Needs_Full_Paint = true;
}

void TCombat_Dialog::Paint_Contents() {
  In_Paint = true;
  Paint_Parts();
  In_Paint = false;
}

void TCombat_Dialog::Show_Area(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  // An update requested while painting would schedule the next paint, which would request another,
  // without end.
  if (!In_Paint) update(X, Y, Width, Height);
}
