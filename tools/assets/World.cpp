// Pictures of the rule data and the map: component, facility and planet
// sheets with their single pictures, system backgrounds and tiles, and the
// combat shot and explosion sheets.
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "Art.h"
#include "AssetFiles.h"
#include "Families.h"

namespace {

const double Pi = 3.14159265358979323846;
constexpr int32_t Cell = 36;
constexpr int32_t Sheet_Columns = 20;
constexpr int32_t Destroyed_Mark = 287;  // component cells the damage display always uses
constexpr int32_t Damaged_Mark = 288;

std::string Numbered(const char* Format, int32_t Number) {
  char Text[32];
  std::snprintf(Text, sizeof Text, Format, Number);
  return Text;
}

QImage New_Sheet(int32_t Cells) {
  const int32_t Rows = std::max(1, (Cells + Sheet_Columns - 1) / Sheet_Columns);
  return New_Picture(Sheet_Columns * Cell, Rows * Cell);
}

QRect Sheet_Cell(int32_t Index) {  // counted from 0, row-major
  return QRect((Index % Sheet_Columns) * Cell, (Index / Sheet_Columns) * Cell, Cell, Cell);
}

// A picture drawn for a 36-pixel cell, repeated at 128 pixels for the
// single-picture files on a dark backdrop.
template <typename TDraw>
void Write_Single(const std::string& Path, const QColor& Tint, TDraw Draw) {
  QImage Picture = New_Picture(128, 128, QColor(10, 12, 26));
  Add_Glow(Picture, QPointF(64, 64), 70, Scaled(Tint, 0.35), 1.0);
  QImage Art = New_Picture(Cell, Cell);
  Draw(Art, QRect(0, 0, Cell, Cell));
  const QImage Big = Art.scaled(108, 108, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  for (int32_t Y = 0; Y < Big.height(); ++Y)
    for (int32_t X = 0; X < Big.width(); ++X)
      if ((Big.pixel(X, Y) & 0xFFFFFF) != 0) Picture.setPixel(X + 10, Y + 10, Big.pixel(X, Y));
  Make_Opaque(Picture);
  Write_Bmp(Path, Picture);
}

// --- components -----------------------------------------------------------------

enum TShape { Beam, Gun, Missile, Plate, Arc, Nozzle, Dish, Screen, Crate, Dome, Troops, Hangar, Cloak, Unknown };

struct TGroup_Look {
  const char* Group;
  TShape Shape;
  QColor Colour;
};

const TGroup_Look Component_Looks[] = {
    {"Beam Weapons", Beam, QColor(240, 80, 70)},     {"Kinetic Weapons", Gun, QColor(220, 160, 90)},
    {"Point-Defense", Gun, QColor(230, 210, 110)},   {"Fighter Weapons", Gun, QColor(240, 130, 130)},
    {"Seekers", Missile, QColor(250, 150, 60)},      {"Warheads", Missile, QColor(250, 90, 60)},
    {"Armor", Plate, QColor(160, 170, 180)},         {"Shields", Arc, QColor(90, 160, 255)},
    {"Engines", Nozzle, QColor(250, 170, 70)},       {"Sensors", Dish, QColor(110, 230, 140)},
    {"Cloaking", Cloak, QColor(190, 120, 240)},      {"Computers", Screen, QColor(120, 220, 230)},
    {"Control", Screen, QColor(150, 190, 250)},      {"Crew", Dome, QColor(200, 200, 140)},
    {"Cargo", Crate, QColor(200, 160, 110)},         {"Supply", Crate, QColor(140, 210, 120)},
    {"Colonization", Dome, QColor(110, 220, 170)},   {"Construction", Crate, QColor(230, 200, 90)},
    {"Troop Systems", Troops, QColor(200, 140, 90)}, {"Hangars", Hangar, QColor(170, 180, 220)},
    {"Stellar Manipulation", Arc, QColor(230, 120, 220)}};

void Draw_Shape(QImage& Picture, const QRect& Area, TShape Shape, const QColor& Colour) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  Painter.translate(Area.topLeft());
  const QColor Edge = Scaled(Colour, 1.3);
  const QColor Body = Scaled(Colour, 0.7);
  Painter.setPen(Edge);
  Painter.setBrush(Body);
  switch (Shape) {
    case Beam:
      Painter.drawRect(4, 14, 12, 8);
      Painter.setPen(QPen(Colour, 2));
      Painter.drawLine(17, 18, 32, 18);
      Painter.setPen(QPen(QColor(255, 230, 220), 1));
      Painter.drawLine(18, 18, 31, 18);
      break;
    case Gun:
      Painter.drawEllipse(4, 12, 14, 14);
      Painter.drawRect(16, 15, 16, 3);
      Painter.drawRect(16, 20, 16, 3);
      break;
    case Missile:
      Painter.drawPolygon(QPolygon({QPoint(6, 16), QPoint(26, 16), QPoint(32, 18), QPoint(26, 20), QPoint(6, 20)}));
      Painter.drawPolygon(QPolygon({QPoint(6, 16), QPoint(3, 11), QPoint(10, 16)}));
      Painter.drawPolygon(QPolygon({QPoint(6, 20), QPoint(3, 25), QPoint(10, 20)}));
      break;
    case Plate:
      Painter.drawPolygon(QPolygon({QPoint(18, 4), QPoint(31, 11), QPoint(31, 25), QPoint(18, 32), QPoint(5, 25),
                                    QPoint(5, 11)}));
      Painter.setPen(Edge);
      Painter.drawLine(18, 10, 18, 26);
      break;
    case Arc:
      Painter.setBrush(Qt::NoBrush);
      for (int32_t Ring = 0; Ring < 3; ++Ring) {
        Painter.setPen(QPen(Scaled(Colour, 1.0 - Ring * 0.25), 2));
        Painter.drawArc(6 + Ring * 4, 6 + Ring * 4, 24 - Ring * 8, 24 - Ring * 8, 30 * 16, 120 * 16);
      }
      Painter.setPen(Edge);
      Painter.setBrush(Body);
      Painter.drawRect(12, 24, 12, 6);
      break;
    case Nozzle:
      Painter.drawPolygon(QPolygon({QPoint(4, 12), QPoint(18, 12), QPoint(24, 8), QPoint(24, 28), QPoint(18, 24),
                                    QPoint(4, 24)}));
      Painter.setPen(QColor(255, 230, 120));
      Painter.setBrush(QColor(255, 140, 40));
      Painter.drawPolygon(QPolygon({QPoint(25, 11), QPoint(33, 18), QPoint(25, 25)}));
      break;
    case Dish:
      Painter.drawChord(6, 4, 24, 24, 200 * 16, 140 * 16);
      Painter.drawLine(18, 22, 18, 32);
      Painter.drawRect(12, 30, 12, 3);
      Painter.drawLine(18, 16, 24, 8);
      break;
    case Screen:
      Painter.drawRect(5, 7, 26, 18);
      Painter.setBrush(QColor(20, 60, 70));
      Painter.drawRect(8, 10, 20, 12);
      Painter.setPen(Colour);
      Painter.drawLine(10, 18, 14, 14);
      Painter.drawLine(14, 14, 18, 17);
      Painter.drawLine(18, 17, 25, 12);
      Painter.setPen(Edge);
      Painter.setBrush(Body);
      Painter.drawRect(14, 26, 8, 4);
      break;
    case Crate:
      Painter.drawRect(6, 9, 24, 20);
      Painter.drawLine(6, 9, 30, 29);
      Painter.drawLine(30, 9, 6, 29);
      break;
    case Dome:
      Painter.drawChord(6, 8, 24, 36, 0, 180 * 16);
      Painter.drawRect(4, 26, 28, 4);
      break;
    case Troops:
      for (int32_t I = 0; I < 3; ++I) {
        Painter.drawEllipse(5 + I * 10, 9, 6, 6);
        Painter.drawRect(5 + I * 10, 16, 6, 11);
      }
      break;
    case Hangar:
      Painter.drawRect(4, 10, 28, 18);
      Painter.setBrush(QColor(10, 14, 30));
      Painter.drawRect(9, 16, 18, 12);
      Painter.setPen(Colour);
      Painter.drawLine(13, 22, 23, 22);
      break;
    case Cloak:
      Painter.setBrush(Qt::NoBrush);
      Painter.setPen(QPen(Colour, 2, Qt::DashLine));
      Painter.drawEllipse(6, 6, 24, 24);
      Painter.setPen(Edge);
      Painter.drawEllipse(14, 14, 8, 8);
      break;
    default:
      Painter.setPen(QColor(110, 110, 120));
      Painter.setBrush(QColor(40, 40, 50));
      Painter.drawRect(8, 8, 20, 20);
      Painter.end();
      Draw_Text_Centred(Picture, Area.center().x() + 1, Area.center().y() + 1, "?", QColor(150, 150, 160));
      return;
  }
}

TGroup_Look Look_Of(const std::string& Group) {
  for (const TGroup_Look& Look : Component_Looks)
    if (Group == Look.Group) return Look;
  return {"", Unknown, QColor(150, 150, 160)};
}

void Draw_Damage_Mark(QImage& Picture, const QRect& Area, bool Destroyed) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  Painter.translate(Area.topLeft());
  if (Destroyed) {
    Painter.setPen(QPen(QColor(240, 50, 40), 4));
    Painter.drawLine(6, 6, 29, 29);
    Painter.drawLine(29, 6, 6, 29);
  } else {
    Painter.setPen(QPen(QColor(250, 210, 60), 2));
    Painter.drawPolyline(QPolygon({QPoint(20, 3), QPoint(12, 15), QPoint(22, 19), QPoint(13, 33)}));
  }
}

// --- facilities -----------------------------------------------------------------

QColor Resource_Colour(const std::string& Name) {
  if (Name.find("Mineral") != std::string::npos) return QColor(150, 170, 220);
  if (Name.find("Organic") != std::string::npos) return QColor(110, 220, 110);
  if (Name.find("Radioactive") != std::string::npos) return QColor(230, 220, 70);
  return QColor(200, 170, 120);
}

void Draw_Facility(QImage& Picture, const QRect& Area, const TFacility_Art& Facility) {
  const std::string& Group = Facility.Group;
  if (Group == "Research") return Draw_Shape(Picture, Area, Screen, QColor(110, 220, 240));
  if (Group == "Intelligence") return Draw_Shape(Picture, Area, Cloak, QColor(190, 140, 240));
  if (Group == "Planetary Defense") return Draw_Shape(Picture, Area, Gun, QColor(230, 100, 90));
  if (Group == "Population" || Group == "Happiness") return Draw_Shape(Picture, Area, Dome, QColor(120, 220, 170));
  if (Group == "Storage" || Group == "Supply") return Draw_Shape(Picture, Area, Crate, QColor(200, 170, 110));
  if (Group == "Training") return Draw_Shape(Picture, Area, Troops, QColor(220, 160, 100));
  if (Group == "Construction") return Draw_Shape(Picture, Area, Hangar, QColor(230, 200, 90));
  if (Group == "Resource Extraction") {
    // A drill tower in the colour of its resource.
    const QColor Colour = Resource_Colour(Facility.Name);
    QPainter Painter;
    Start_Painter(Painter, Picture);
    Painter.translate(Area.topLeft());
    Painter.setPen(Scaled(Colour, 1.3));
    Painter.setBrush(Scaled(Colour, 0.7));
    Painter.drawPolygon(QPolygon({QPoint(18, 3), QPoint(27, 28), QPoint(9, 28)}));
    Painter.drawRect(4, 28, 28, 5);
    Painter.setPen(QColor(20, 20, 30));
    Painter.drawLine(18, 8, 18, 26);
    return;
  }
  Draw_Shape(Picture, Area, Unknown, QColor(150, 150, 160));
}

// --- planets and other sector objects ----------------------------------------------

QColor Surface_Colour(const TSector_Art& Sector) {
  QColor Base = Sector.Surface == "Ice" ? QColor(190, 225, 240)
                : Sector.Surface == "Gas Giant" ? QColor(220, 160, 100)
                                               : QColor(160, 120, 90);
  const std::string& Air = Sector.Atmosphere;
  QColor Tint = Air == "Oxygen" ? QColor(80, 160, 230)
                : Air == "Methane" ? QColor(230, 140, 60)
                : Air == "Hydrogen" ? QColor(230, 230, 250)
                : Air == "Carbon Dioxide" ? QColor(220, 200, 110)
                                          : QColor(150, 150, 150);
  return QColor((Base.red() * 2 + Tint.red()) / 3, (Base.green() * 2 + Tint.green()) / 3,
                (Base.blue() * 2 + Tint.blue()) / 3);
}

QColor Star_Colour(const std::string& Name) {
  const std::pair<const char*, QColor> Colours[] = {
      {"Yellow", QColor(255, 230, 110)}, {"Red", QColor(255, 100, 70)},    {"Orange", QColor(255, 160, 70)},
      {"Blue", QColor(120, 170, 255)},   {"White", QColor(240, 240, 255)}, {"Green", QColor(120, 240, 140)},
      {"Purple", QColor(200, 110, 250)}};
  for (const auto& [Key, Colour] : Colours)
    if (Name == Key) return Colour;
  return QColor(255, 220, 150);
}

double Size_Factor(const std::string& Size) {
  const std::pair<const char*, double> Sizes[] = {{"Tiny", 0.5}, {"Small", 0.62}, {"Medium", 0.75}, {"Large", 0.87},
                                                  {"Huge", 1.0}, {"Girdle World", 1.0}, {"Lattice Sphere", 1.0}};
  for (const auto& [Key, Factor] : Sizes)
    if (Size == Key) return Factor;
  return 0.75;
}

// Draws the object filling Area (a square); black around it stays see-through.
void Draw_Sector_Object(QImage& Picture, const QRect& Area, const TSector_Art& Sector) {
  const double S = Area.width();
  const QPointF Centre = QRectF(Area).center();
  TArt_Random Random(static_cast<uint32_t>(Sector.Picture_Num) * 97 + 13);
  const std::string& Kind = Sector.Physical_Type;
  QPainter Painter;
  Start_Painter(Painter, Picture);
  if (Kind == "Planet") {
    const double R = S * 0.45 * Size_Factor(Sector.Planet_Size);
    const QColor Colour = Surface_Colour(Sector);
    Painter.setPen(Scaled(Colour, 1.2));
    Painter.setBrush(Scaled(Colour, 0.8));
    Painter.drawEllipse(Centre, R, R);
    // Surface detail: bands for gas giants, spots for the rest.
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Scaled(Colour, Sector.Surface == "Gas Giant" ? 1.15 : 0.6));
    const int32_t Marks = 3 + static_cast<int32_t>(Random.Range(0, 3));
    for (int32_t I = 0; I < Marks; ++I) {
      if (Sector.Surface == "Gas Giant") {
        const double Y = Centre.y() - R * 0.7 + R * 1.4 * (I + 0.5) / Marks;
        const double Half = std::sqrt(std::max(0.0, R * R - (Y - Centre.y()) * (Y - Centre.y()))) * 0.95;
        Painter.drawRect(QRectF(Centre.x() - Half, Y, Half * 2, std::max(1.0, R * 0.12)));
      } else {
        const double Angle = Random.Unit() * 2 * Pi;
        const double Distance = Random.Unit() * R * 0.6;
        const double Spot = std::max(1.0, R * (0.1 + Random.Unit() * 0.15));
        Painter.drawEllipse(Centre + QPointF(std::cos(Angle) * Distance, std::sin(Angle) * Distance), Spot, Spot);
      }
    }
    Painter.setBrush(Qt::NoBrush);
    if (Sector.Planet_Size == "Girdle World") {
      Painter.setPen(QPen(QColor(200, 200, 220), std::max(1.0, S / 30)));
      Painter.drawEllipse(Centre, R * 1.0, R * 0.35);
    } else if (Sector.Planet_Size == "Lattice Sphere") {
      Painter.setPen(QPen(QColor(210, 210, 230), 1));
      for (int32_t I = 1; I < 4; ++I) {
        Painter.drawEllipse(Centre, R * I / 4.0, R);
        Painter.drawEllipse(Centre, R, R * I / 4.0);
      }
    }
    return;
  }
  if (Kind == "Asteroids") {
    const int32_t Rocks = static_cast<int32_t>(8 + 14 * Size_Factor(Sector.Planet_Size));
    Painter.setPen(QColor(150, 140, 130));
    Painter.setBrush(QColor(110, 100, 90));
    for (int32_t I = 0; I < Rocks; ++I) {
      const double Angle = Random.Unit() * 2 * Pi;
      const double Distance = Random.Unit() * S * 0.42;
      const double Rock = std::max(1.0, S * (0.02 + Random.Unit() * 0.04));
      Painter.drawEllipse(Centre + QPointF(std::cos(Angle) * Distance, std::sin(Angle) * Distance * 0.7), Rock, Rock);
    }
    return;
  }
  Painter.end();
  if (Kind == "Star") {
    const double R = S * 0.5 * (0.55 + 0.45 * Size_Factor(Sector.Star_Size));
    const QColor Colour = Star_Colour(Sector.Star_Colour);
    Add_Glow(Picture, Centre, R, Colour, 1.3);
    Add_Glow(Picture, Centre, R * 0.45, QColor(255, 255, 240), 1.5);
  } else if (Kind == "Destroyed Star") {
    Add_Glow(Picture, Centre, S * 0.3, QColor(150, 80, 60), 0.9);
    Start_Painter(Painter, Picture);
    Painter.setPen(QColor(200, 120, 90));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawEllipse(Centre, S * 0.42, S * 0.42);
  } else if (Kind == "Storm") {
    const QColor Colour = Hue_Colour(Sector.Picture_Num * 5, 17, 150, 200);
    for (int32_t I = 0; I < 7; ++I)
      Add_Glow(Picture, Centre + QPointF((Random.Unit() - 0.5) * S * 0.5, (Random.Unit() - 0.5) * S * 0.5),
               S * 0.3, Colour, 0.6);
  } else if (Kind == "Warp Point") {
    Add_Glow(Picture, Centre, S * 0.45, QColor(60, 120, 230), 1.0);
    Start_Painter(Painter, Picture);
    Painter.setBrush(Qt::NoBrush);
    for (int32_t Ring = 1; Ring <= 3; ++Ring) {
      Painter.setPen(QPen(QColor(140, 200, 255), 1));
      Painter.drawEllipse(Centre, S * 0.14 * Ring, S * 0.1 * Ring);
    }
  } else if (Kind == "Comet") {
    Add_Glow(Picture, Centre + QPointF(-S * 0.15, -S * 0.15), S * 0.45, QColor(90, 140, 200), 0.6);
    Add_Glow(Picture, Centre + QPointF(S * 0.15, S * 0.15), S * 0.15, QColor(230, 240, 255), 1.4);
  } else {
    Start_Painter(Painter, Picture);
    Painter.setPen(QColor(150, 150, 150));
    Painter.setBrush(QColor(90, 90, 90));
    Painter.drawEllipse(Centre, S * 0.3, S * 0.3);
  }
  if (Painter.isActive()) Painter.end();
  // Stars, storms (nebulae among them), comets and warp points are glows.
  Clear_Dim_Rim(Picture, Area);
}

int32_t Single_Size(const TSector_Art& Sector) {
  const std::string& Kind = Sector.Physical_Type;
  if (Kind == "Planet") return 36 + static_cast<int32_t>(std::lround(108 * Size_Factor(Sector.Planet_Size)));
  if (Kind == "Star" || Kind == "Storm") return 144;
  return 108;
}

// --- system backgrounds ---------------------------------------------------------

// The setup screens tile the starmap over the whole screen and the combat
// board repeats its top-left 432 x 432 (12 squares of 36): no glow of the
// starmap crosses a line where one copy meets the next.
constexpr int32_t Board_Repeat = 432;

// A glow that runs on across the picture's edges: drawn again one picture
// further in every direction, so that copies of the picture laid side by
// side join without a seam.
void Add_Wrapped_Glow(QImage& Picture, QPointF Centre, double Radius, const QColor& Colour, double Strength) {
  for (int32_t Dx = -1; Dx <= 1; ++Dx)
    for (int32_t Dy = -1; Dy <= 1; ++Dy)
      Add_Glow(Picture, Centre + QPointF(Dx * Picture.width(), Dy * Picture.height()), Radius, Colour, Strength);
}

// The distance from a coordinate to the nearest line where copies of the
// starmap meet (its edges, and the board's repeat when the picture is
// larger than that).
double Room_To_Joins(double At, int32_t Size) {
  double Room = std::min(At, Size - At);
  if (Size > Board_Repeat) Room = std::min(Room, std::abs(At - Board_Repeat));
  return Room;
}

QImage Space_Background(int32_t Size, uint32_t Seed, bool Starmap) {
  QImage Picture = New_Picture(Size, Size, QColor(5, 6, 16));
  TArt_Random Random(Seed);
  for (int32_t I = 0; I < 4; ++I) {
    const QPointF Centre(Random.Unit() * Size, Random.Unit() * Size);
    double Radius = Size * (0.2 + Random.Unit() * 0.2);
    const QColor Colour = Hue_Colour(Random.Range(0, 11), 12, 120, 40);
    if (!Starmap) {
      Add_Wrapped_Glow(Picture, Centre, Radius, Colour, 1.0);
      continue;
    }
    // A glow fades to nothing at its radius: kept within the joins, it never
    // ends in a straight line where the next copy starts.
    Radius = std::min({Radius, Room_To_Joins(Centre.x(), Size), Room_To_Joins(Centre.y(), Size)});
    if (Radius >= 12) Add_Glow(Picture, Centre, Radius, Colour, 1.0);
  }
  Draw_Stars(Picture, Random, Size * Size / 700);
  return Picture;
}

QImage Named_Background(const std::string& Name, int32_t Size) {
  const bool Starmap = Name.rfind("starmap", 0) == 0;
  QImage Picture = Space_Background(Size, Name_Seed(Name), Starmap);
  TArt_Random Random(Name_Seed(Name) + 1);
  const QPointF Centre(Size / 2.0, Size / 2.0);
  if (Name.rfind("blackhole", 0) == 0) {
    Add_Glow(Picture, Centre, Size * 0.35, QColor(120, 60, 160), 1.0);
    Add_Glow(Picture, Centre, Size * 0.18, QColor(255, 170, 90), 1.2);
    QPainter Painter;
    Start_Painter(Painter, Picture);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(3, 2, 6));
    Painter.drawEllipse(Centre, Size * 0.07, Size * 0.07);
  } else if (!Starmap) {
    // A nebula: clouds in the name's colour.
    const QColor Colour = Hue_Colour(static_cast<int32_t>(Name_Seed(Name) % 12), 12, 160, 150);
    for (int32_t I = 0; I < 14; ++I)
      Add_Wrapped_Glow(Picture, QPointF(Random.Unit() * Size, Random.Unit() * Size),
                       Size * (0.15 + Random.Unit() * 0.2), Colour, 0.5);
  }
  Make_Opaque(Picture);
  return Picture;
}

// --- combat tiles -----------------------------------------------------------------

constexpr int32_t Tile_Size = 72;
// Width of the band along a tile's edges where it blends from the shared sky
// into its own: narrow, so that the part every tile has in common is a thin
// line the clouds run through rather than a band that repeats.
constexpr double Tile_Blend = 4;

bool Rocky_Stem(const std::string& Stem) {
  return Stem.find("asteroid") != std::string::npos || Stem.find("ice") != std::string::npos;
}

// The clouds of variant Variant of a stem (0: the clouds all four share):
// wrapped glows in shades of the stem's colour, so that they run on from one
// edge to the opposite one.
QImage Tile_Clouds(const std::string& Stem, int32_t Variant) {
  QImage Clouds = New_Picture(Tile_Size, Tile_Size, QColor(6, 7, 18));
  TArt_Random Random(Name_Seed(Stem) * 7 + static_cast<uint32_t>(Variant) * 977);
  const int32_t Hue = static_cast<int32_t>(Name_Seed(Stem) % 12);
  const double Strength = Rocky_Stem(Stem) ? 0.25 : 0.45;
  for (int32_t I = 0; I < 70; ++I) {
    const QPointF Centre(Random.Unit() * Tile_Size, Random.Unit() * Tile_Size);
    const double Radius = 2 + Random.Unit() * 5;
    const QColor Colour = Hue_Colour(36 + Hue * 3 + Random.Range(-1, 1), 36, 150 + Random.Range(0, 40),
                                     90 + Random.Range(0, 60));
    Add_Wrapped_Glow(Clouds, Centre, Radius, Colour, Strength * (0.5 + Random.Unit() * 0.7));
  }
  return Clouds;
}

// A tile's sky as numbers, channel by channel, so that levels can be matched
// and layers blended before anything is rounded or clipped.
struct TTile_Sky {
  std::array<std::vector<double>, 3> Channel;
  double At(int32_t C, int32_t X, int32_t Y) const {
    return Channel[static_cast<size_t>(C)][static_cast<size_t>(Y * Tile_Size + X)];
  }
  double& At(int32_t C, int32_t X, int32_t Y) {
    return Channel[static_cast<size_t>(C)][static_cast<size_t>(Y * Tile_Size + X)];
  }
};

// The picture softened by a 3 x 3 mean, taken round its edges so that it
// still runs on from one edge to the opposite one.
TTile_Sky Softened_Sky(const QImage& Picture) {
  TTile_Sky Sky;
  for (auto& Channel : Sky.Channel) Channel.assign(static_cast<size_t>(Tile_Size * Tile_Size), 0.0);
  for (int32_t Y = 0; Y < Tile_Size; ++Y)
    for (int32_t X = 0; X < Tile_Size; ++X)
      for (int32_t Dy = -1; Dy <= 1; ++Dy)
        for (int32_t Dx = -1; Dx <= 1; ++Dx) {
          const QRgb P = Picture.pixel((X + Dx + Tile_Size) % Tile_Size, (Y + Dy + Tile_Size) % Tile_Size);
          Sky.At(0, X, Y) += qRed(P) / 9.0;
          Sky.At(1, X, Y) += qGreen(P) / 9.0;
          Sky.At(2, X, Y) += qBlue(P) / 9.0;
        }
  return Sky;
}

// The same once more, on a sky already read.
TTile_Sky Softened_Again(const TTile_Sky& Sky) {
  TTile_Sky Soft = Sky;
  for (int32_t C = 0; C < 3; ++C)
    for (int32_t Y = 0; Y < Tile_Size; ++Y)
      for (int32_t X = 0; X < Tile_Size; ++X) {
        double Sum = 0;
        for (int32_t Dy = -1; Dy <= 1; ++Dy)
          for (int32_t Dx = -1; Dx <= 1; ++Dx)
            Sum += Sky.At(C, (X + Dx + Tile_Size) % Tile_Size, (Y + Dy + Tile_Size) % Tile_Size);
        Soft.At(C, X, Y) = Sum / 9;
      }
  return Soft;
}

// How far (X, Y) lies from the nearest edge of the tile, in pixels.
int32_t Edge_Distance(int32_t X, int32_t Y) { return std::min({X, Tile_Size - 1 - X, Y, Tile_Size - 1 - Y}); }

// How much of a tile's own sky shows at (X, Y): none on its outer ring of
// pixels, all of it from Tile_Blend inwards, a smooth rise between.
double Own_Share(int32_t X, int32_t Y) {
  const double T = std::clamp(Edge_Distance(X, Y) / Tile_Blend, 0.0, 1.0);
  return T * T * (3 - 2 * T);
}

// Mean and spread of one channel over the pixels where Weight is above 0,
// each counted by its weight.
void Sky_Level(const TTile_Sky& Sky, int32_t C, const std::function<double(int32_t, int32_t)>& Weight,
               double& Mean, double& Spread) {
  double Sum = 0, Squares = 0, Total = 0;
  for (int32_t Y = 0; Y < Tile_Size; ++Y)
    for (int32_t X = 0; X < Tile_Size; ++X) {
      const double W = Weight(X, Y);
      Sum += W * Sky.At(C, X, Y);
      Squares += W * Sky.At(C, X, Y) * Sky.At(C, X, Y);
      Total += W;
    }
  Mean = Sum / Total;
  Spread = std::sqrt(std::max(Squares / Total - Mean * Mean, 1e-6));
}

// The combat board lays the four tiles of a stem side by side in any order,
// so every variant has the same outer ring of pixels: there each shows the
// stem's shared clouds, which run on from one edge to the opposite one. A
// few pixels inwards each variant has blended into clouds, stars and rocks
// of its own. Every layer is brought to one mean colour and one spread of
// light, and the shared clouds also along the ring where they show, so that
// the edges are as bright and as cloudy as the insides: a board of the
// tiles reads as one sky, with no band or line every tile's width.
QImage Tile_Picture(const std::string& Stem, int32_t Variant) {
  // Softened once more: along the edges each tile meets its neighbour's
  // far edge, and no pixel there should step sharply from the next.
  TTile_Sky Shared = Softened_Again(Softened_Sky(Tile_Clouds(Stem, 0)));
  TTile_Sky Own = Softened_Sky(Tile_Clouds(Stem, Variant));
  TArt_Random Random(Name_Seed(Stem) * 11 + static_cast<uint32_t>(Variant));
  // The level every layer takes: that of the four variants' clouds together.
  const auto Everywhere = [](int32_t, int32_t) { return 1.0; };
  std::array<double, 3> Mean{}, Spread{};
  for (int32_t V = 1; V <= 4; ++V) {
    const TTile_Sky Layer = Softened_Sky(Tile_Clouds(Stem, V));
    for (int32_t C = 0; C < 3; ++C) {
      double M = 0, S = 0;
      Sky_Level(Layer, C, Everywhere, M, S);
      Mean[static_cast<size_t>(C)] += M / 4;
      Spread[static_cast<size_t>(C)] += S / 4;
    }
  }
  const auto Match = [&](TTile_Sky& Layer, const std::function<double(int32_t, int32_t)>& Weight) {
    for (int32_t C = 0; C < 3; ++C) {
      double M = 0, S = 0;
      Sky_Level(Layer, C, Weight, M, S);
      for (double& Value : Layer.Channel[static_cast<size_t>(C)])
        Value = Mean[static_cast<size_t>(C)] + (Value - M) * Spread[static_cast<size_t>(C)] / S;
    }
  };
  Match(Own, Everywhere);
  // The shared clouds are matched where they show, weighted as they show.
  Match(Shared, [](int32_t X, int32_t Y) { return 1 - Own_Share(X, Y); });
  // Stars of the variant's own, fading out where the shared ring shows.
  QImage Stars = New_Picture(Tile_Size, Tile_Size, QColor(0, 0, 0));
  Draw_Stars(Stars, Random, 14);
  QImage Tile = New_Picture(Tile_Size, Tile_Size);
  for (int32_t Y = 0; Y < Tile_Size; ++Y)
    for (int32_t X = 0; X < Tile_Size; ++X) {
      // Two unrelated skies of one spread, mixed, have less: each one's
      // departure from the mean is weighted so that the mix keeps it.
      const double W = Own_Share(X, Y);
      const double Keep = std::sqrt((1 - W) * (1 - W) + W * W);
      int32_t Value[3];
      for (int32_t C = 0; C < 3; ++C) {
        const double M = Mean[static_cast<size_t>(C)];
        const double Mixed = M + ((Shared.At(C, X, Y) - M) * (1 - W) + (Own.At(C, X, Y) - M) * W) / Keep;
        // Never below the darker of the two skies there: the weighting must
        // not dig a dark line where the layers meet.
        const double Floor = std::min(Shared.At(C, X, Y), Own.At(C, X, Y));
        Value[C] = std::clamp(static_cast<int32_t>(std::lround(std::max(Mixed, Floor))), 0, 255);
      }
      const QRgb Star = Stars.pixel(X, Y);
      const int32_t Star_Light[3] = {qRed(Star), qGreen(Star), qBlue(Star)};
      for (int32_t C = 0; C < 3; ++C)
        Value[C] = std::max(Value[C], static_cast<int32_t>(std::lround(Star_Light[C] * W)));
      Tile.setPixel(X, Y, qRgb(Value[0], Value[1], Value[2]));
    }
  if (Rocky_Stem(Stem)) {
    // Rocks go onto the blended tile, clear of its outer ring only, so they
    // lie anywhere on the board rather than in the middle of each tile.
    const QColor Rock = Stem.find("ice") != std::string::npos ? QColor(170, 200, 220) : QColor(120, 105, 90);
    QPainter Painter;
    Start_Painter(Painter, Tile);
    Painter.setPen(Scaled(Rock, 1.2));
    Painter.setBrush(Scaled(Rock, 0.7));
    for (int32_t I = 0; I < 5; ++I) {
      const double R = 2 + Random.Unit() * 5;
      const double Margin = R + 2;
      const double X = Margin + Random.Unit() * (Tile_Size - 2 * Margin);
      const double Y = Margin + Random.Unit() * (Tile_Size - 2 * Margin);
      Painter.drawEllipse(QPointF(X, Y), R, R * 0.8);
    }
  }
  Make_Opaque(Tile);
  return Tile;
}

std::string Stem_Of(const std::string& File) {
  const size_t Dot = File.rfind('.');
  return Dot == std::string::npos ? File : File.substr(0, Dot);
}

}  // namespace

void Generate_Component_Pictures(const TRule_Names& Names) {
  int32_t Cells = Damaged_Mark;
  for (const TComponent_Art& Component : Names.Components) Cells = std::max(Cells, Component.Pic_Num);
  QImage Sheet = New_Sheet(Cells);
  std::set<int32_t> Drawn;
  for (const TComponent_Art& Component : Names.Components) {
    if (Component.Pic_Num < 1 || !Drawn.insert(Component.Pic_Num).second) continue;
    const TGroup_Look Look = Look_Of(Component.Group);
    const QColor Colour = Scaled(Look.Colour, 0.85 + 0.05 * (Component.Pic_Num % 4));
    Draw_Shape(Sheet, Sheet_Cell(Component.Pic_Num - 1), Look.Shape, Colour);
    Write_Single("pictures/components/" + Numbered("Comp_%.3d.bmp", Component.Pic_Num), Look.Colour,
                 [&](QImage& Art, const QRect& Area) { Draw_Shape(Art, Area, Look.Shape, Colour); });
  }
  for (int32_t Number = 1; Number <= Cells; ++Number)
    if (!Drawn.count(Number) && Number != Destroyed_Mark && Number != Damaged_Mark)
      Draw_Shape(Sheet, Sheet_Cell(Number - 1), Unknown, QColor());
  Draw_Damage_Mark(Sheet, Sheet_Cell(Destroyed_Mark - 1), true);
  Draw_Damage_Mark(Sheet, Sheet_Cell(Damaged_Mark - 1), false);
  Write_Bmp("pictures/components/components.bmp", Sheet);
}

void Generate_Facility_Pictures(const TRule_Names& Names) {
  int32_t Cells = 1;
  for (const TFacility_Art& Facility : Names.Facilities) Cells = std::max(Cells, Facility.Pic_Num);
  QImage Sheet = New_Sheet(Cells);
  std::set<int32_t> Drawn;
  for (const TFacility_Art& Facility : Names.Facilities) {
    if (Facility.Pic_Num < 1 || !Drawn.insert(Facility.Pic_Num).second) continue;
    Draw_Facility(Sheet, Sheet_Cell(Facility.Pic_Num - 1), Facility);
    Write_Single("pictures/facilities/" + Numbered("Facil_%.3d.bmp", Facility.Pic_Num), QColor(90, 120, 160),
                 [&](QImage& Art, const QRect& Area) { Draw_Facility(Art, Area, Facility); });
  }
  for (int32_t Number = 1; Number <= Cells; ++Number)
    if (!Drawn.count(Number)) Draw_Shape(Sheet, Sheet_Cell(Number - 1), Unknown, QColor());
  Write_Bmp("pictures/facilities/facility.bmp", Sheet);
}

void Generate_Planet_Pictures(const TRule_Names& Names) {
  int32_t Cells = 1;
  for (const TSector_Art& Sector : Names.Sectors) Cells = std::max(Cells, Sector.Picture_Num + 1);
  QImage Sheet = New_Sheet(Cells);
  std::set<int32_t> Drawn;
  for (const TSector_Art& Sector : Names.Sectors) {
    if (Sector.Picture_Num < 0 || !Drawn.insert(Sector.Picture_Num).second) continue;
    Draw_Sector_Object(Sheet, Sheet_Cell(Sector.Picture_Num), Sector);
    const int32_t Size = Single_Size(Sector);
    QImage Single = New_Picture(Size, Size);
    Draw_Sector_Object(Single, QRect(0, 0, Size, Size), Sector);
    Write_Bmp("pictures/planets/" + Numbered("p%.4d.bmp", Sector.Picture_Num + 1), Single);
  }
  for (int32_t Number = 0; Number < Cells; ++Number)
    if (!Drawn.count(Number)) Draw_Shape(Sheet, Sheet_Cell(Number), Unknown, QColor());
  Write_Bmp("pictures/planets/planets.bmp", Sheet);
}

void Generate_System_Pictures(const TRule_Names& Names) {
  // Backgrounds: what the system types name, plus what stellar manipulation
  // turns a system into (a black hole, a nebula "storm1".."storm5").
  std::set<std::string> Backgrounds = {"starmap.bmp", "blackhole.bmp"};
  std::set<std::string> Tiled = {"blackhole"};
  for (int32_t N = 1; N <= 5; ++N) {
    Backgrounds.insert("storm" + std::to_string(N) + ".bmp");
    Tiled.insert("storm" + std::to_string(N));
  }
  for (const TSystem_Art& System : Names.Systems) {
    if (System.Background.empty()) continue;
    Backgrounds.insert(System.Background);
    if (System.Mask_Background) Tiled.insert(Stem_Of(System.Background));
  }
  for (const TSector_Art& Sector : Names.Sectors)
    if (!Sector.Combat_Tile.empty()) Tiled.insert(Sector.Combat_Tile);
  const std::pair<const char*, int32_t> Folders[] = {
      {"pictures/systems/", 652}, {"pictures/systems/1024x768/", 652}, {"pictures/systems/800x600/", 484}};
  for (const auto& [Folder, Size] : Folders) {
    for (const std::string& Name : Backgrounds) Write_Bmp(Folder + Name, Named_Background(Stem_Of(Name), Size));
    for (const std::string& Stem : Tiled)
      for (int32_t Variant = 1; Variant <= 4; ++Variant)
        Write_Bmp(Folder + Stem + "Tile" + std::to_string(Variant) + ".bmp", Tile_Picture(Stem, Variant));
  }
}

void Generate_Combat_Pictures(const TRule_Names& Names) {
  int32_t Cells = 20;
  for (const TComponent_Art& Component : Names.Components) Cells = std::max(Cells, Component.Display_Number);
  const int32_t Per_Row = 10;
  const int32_t Rows = (Cells + Per_Row - 1) / Per_Row;
  QImage Beams = New_Picture(Per_Row * 20, Rows * 20);
  QImage Torps = New_Picture(Per_Row * 20, Rows * 20);
  for (int32_t N = 1; N <= Cells; ++N) {
    const int32_t X = ((N - 1) % Per_Row) * 20;
    const int32_t Y = ((N - 1) / Per_Row) * 20;
    const QColor Colour = Hue_Colour(N * 7, Cells, 170, 255);
    // The beam piece is the middle 10 x 10 of the cell.
    Add_Glow(Beams, QPointF(X + 10, Y + 10), 5, Colour, 1.6);
    Add_Glow(Beams, QPointF(X + 10, Y + 10), 2.5, QColor(255, 255, 255), 1.2);
    Add_Glow(Torps, QPointF(X + 10, Y + 10), 9, Colour, 1.3);
    Add_Glow(Torps, QPointF(X + 10, Y + 10), 4, QColor(255, 255, 230), 1.5);
  }
  Write_Bmp("pictures/combat/beams.bmp", Beams);
  Write_Bmp("pictures/combat/torps.bmp", Torps);
  // Eleven rows of eight 36 x 36 frames, growing with the damage they stand for.
  QImage Explosions = New_Picture(288, 396);
  for (int32_t Row = 0; Row < 11; ++Row)
    for (int32_t Frame = 0; Frame < 8; ++Frame) {
      const QColor Tint = Row == 10 ? QColor(255, 80, 40) : Scaled(QColor(255, 170, 70), 0.55 + Row * 0.05);
      Draw_Explosion_Frame(Explosions, Frame * 36, Row * 36, 36, Frame, 8, Tint, 100 + static_cast<uint32_t>(Row));
    }
  Write_Bmp("pictures/combat/explosions.bmp", Explosions);
}
