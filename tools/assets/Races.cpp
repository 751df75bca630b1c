// Race picture sets: for each shipped race (the quick start styles), a few
// neutral sets and the generic fall-backs, the flag row, portraits, shields,
// big explosions and a small and a large picture per hull and group kind.
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>

#include "Art.h"
#include "AssetFiles.h"
#include "Families.h"

namespace {

const double Pi = 3.14159265358979323846;

// One look is passed down through all the drawing code. Set ends up in file names and in the
// explosion seed, while Colour and Style alone decide how shapes are drawn.
struct TRace_Look {
  std::string Set;  // folder and file prefix
  QColor Colour;
  int32_t Style = 0;  // hull and emblem shape family, 0..3
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string Text) {
  for (char& C : Text) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Text;
}

// Both sides are lowered, so the match ignores case, and it finds Word anywhere in Name, even
// inside a longer word.
bool Has(const std::string& Name, const char* Word) { return Lower(Name).find(Lower(Word)) != std::string::npos; }

// --- ships ------------------------------------------------------------------------

// Hull outline of a warship pointing up, for a unit square (-1..1).
QPolygonF Warship_Outline(int32_t Style) {
  QPolygonF Shape;
  switch (Style) {
    case 0:
      for (const QPointF& P : {QPointF(0, -1), QPointF(0.35, 0.2), QPointF(0.6, 0.8), QPointF(0.2, 0.6),
                               QPointF(0, 0.9), QPointF(-0.2, 0.6), QPointF(-0.6, 0.8), QPointF(-0.35, 0.2)})
        Shape << P;
      break;
    case 1:
      for (const QPointF& P : {QPointF(0, -1), QPointF(0.15, -0.3), QPointF(0.95, 0.4), QPointF(0.9, 0.6),
                               QPointF(0.2, 0.45), QPointF(0.15, 0.9), QPointF(-0.15, 0.9), QPointF(-0.2, 0.45),
                               QPointF(-0.9, 0.6), QPointF(-0.95, 0.4), QPointF(-0.15, -0.3)})
        Shape << P;
      break;
    case 2:
      // A round hull with a pointed nose: point 0 sits at radius 1 and the other fifteen at 0.6.
      // The shift of 0.2 down centres it, so y runs from -0.8 at the nose to 0.8 at the stern.
      for (int32_t I = 0; I < 16; ++I) {
        const double Angle = I * Pi / 8;
        Shape << QPointF(std::sin(Angle) * 0.6, -std::cos(Angle) * (I == 0 ? 1.0 : 0.6) + 0.2);
      }
      break;
    // Takes style 3 and also any value outside 0..3, so the outline is never empty.
    default:
      for (const QPointF& P : {QPointF(-0.25, -1), QPointF(0.25, -1), QPointF(0.4, -0.4), QPointF(0.7, -0.2),
                               QPointF(0.7, 0.7), QPointF(0.35, 0.9), QPointF(-0.35, 0.9), QPointF(-0.7, 0.7),
                               QPointF(-0.7, -0.2), QPointF(-0.4, -0.4)})
        Shape << P;
  }
  return Shape;
}

// Maps a unit shape onto the picture. The transform scales first and moves second, although the
// calls read the other way round: with Half 10 and Centre (18, 18), the point (0, -1) lands on
// (18, 8). The points are mapped here instead of setting the transform on the painter, so the pen
// width does not grow with Half.
void Fill_Unit_Shape(QPainter& Painter, const QPolygonF& Shape, QPointF Centre, double Half, const QColor& Colour) {
  QTransform Place;
  Place.translate(Centre.x(), Centre.y());
  Place.scale(Half, Half);
  Painter.setPen(Scaled(Colour, 1.35));
  Painter.setBrush(Scaled(Colour, 0.75));
  Painter.drawPolygon(Place.map(Shape));
}

enum TCraft { Warship, Fighter, Mine, Satellite, Drone, Troops, Base, Freighter, Carrier };

// The first match wins, so the order of the tests is part of the result: "Drone Carrier" is a
// Drone and "Carrier Station" a Base. Names with none of the words, such as "Dreadnought", become
// a Warship.
TCraft Craft_Of(const std::string& Name) {
  if (Has(Name, "Fighter")) return Fighter;
  if (Has(Name, "Mine")) return Mine;
  if (Has(Name, "Satellite") || Has(Name, "Platform")) return Satellite;
  if (Has(Name, "Drone")) return Drone;
  if (Has(Name, "Infantry") || Has(Name, "Legion")) return Troops;
  if (Has(Name, "Station") || Has(Name, "Outpost") || Has(Name, "Fortress") || Has(Name, "Citadel") ||
      Has(Name, "Starbase"))
    return Base;
  if (Has(Name, "Freighter") || Has(Name, "Hauler") || Has(Name, "Colony")) return Freighter;
  if (Has(Name, "Carrier")) return Carrier;
  return Warship;
}

// One craft centred at Centre within a square of half-size Half.
void Draw_Craft(QPainter& Painter, TCraft Craft, QPointF Centre, double Half, const TRace_Look& Race, double Scale) {
  const QColor Colour = Race.Colour;
  // The factors below shrink the smaller kinds further, so that a fighter stays smaller than a
  // warship drawn at the same Scale.
  const double H = Half * Scale;
  switch (Craft) {
    case Warship: Fill_Unit_Shape(Painter, Warship_Outline(Race.Style), Centre, H, Colour); break;
    case Fighter:
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(0, -1), QPointF(0.8, 0.8), QPointF(0, 0.4), QPointF(-0.8, 0.8)}),
                      Centre, H * 0.6, Colour);
      break;
    case Drone:
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(0, -1), QPointF(0.6, 0), QPointF(0, 1), QPointF(-0.6, 0)}), Centre,
                      H * 0.55, Colour);
      break;
    case Mine: {
      QPolygonF Star;
      for (int32_t I = 0; I < 16; ++I) {
        const double Angle = I * Pi / 8;
        // Even points lie on the outer radius and odd ones at half of it, which turns sixteen
        // points into a star with eight spikes.
        const double R = I % 2 == 0 ? 1.0 : 0.5;
        Star << QPointF(std::sin(Angle) * R, -std::cos(Angle) * R);
      }
      // Mines ignore the race colour and look the same in each set.
      Fill_Unit_Shape(Painter, Star, Centre, H * 0.5, QColor(230, 90, 70));
      break;
    }
    case Satellite:
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(-0.3, -0.3), QPointF(0.3, -0.3), QPointF(0.3, 0.3), QPointF(-0.3, 0.3)}),
                      Centre, H * 0.7, Colour);
      // The two side panels start at 0.35 while the body ends at 0.3, which leaves a narrow gap
      // between them.
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(-1, -0.15), QPointF(-0.35, -0.15), QPointF(-0.35, 0.15), QPointF(-1, 0.15)}),
                      Centre, H * 0.7, QColor(90, 140, 220));
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(1, -0.15), QPointF(0.35, -0.15), QPointF(0.35, 0.15), QPointF(1, 0.15)}),
                      Centre, H * 0.7, QColor(90, 140, 220));
      break;
    case Troops:
      // Three upright blocks side by side. Each is 0.21 H wide and their centres are 0.5 H apart,
      // so they do not touch.
      for (int32_t I = -1; I <= 1; ++I)
        Fill_Unit_Shape(Painter, QPolygonF({QPointF(-0.3, -0.6), QPointF(0.3, -0.6), QPointF(0.3, 0.6), QPointF(-0.3, 0.6)}),
                        Centre + QPointF(I * H * 0.5, 0), H * 0.35, Colour);
      break;
    case Base: {
      QPolygonF Octagon;
      for (int32_t I = 0; I < 8; ++I) {
        // The extra eighth of Pi turns the octagon so that a flat side, not a corner, faces up.
        const double Angle = I * Pi / 4 + Pi / 8;
        Octagon << QPointF(std::sin(Angle), -std::cos(Angle));
      }
      Fill_Unit_Shape(Painter, Octagon, Centre, H * 0.85, Colour);
      // The core reuses the same points at a smaller size and must come second, or the large
      // octagon would cover it.
      Fill_Unit_Shape(Painter, Octagon, Centre, H * 0.35, Scaled(Colour, 1.4));
      break;
    }
    case Freighter:
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(0, -1), QPointF(0.45, -0.6), QPointF(0.45, 0.9), QPointF(-0.45, 0.9),
                                          QPointF(-0.45, -0.6)}),
                      Centre, H, Colour);
      break;
    case Carrier:
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(-0.2, -1), QPointF(0.2, -1), QPointF(0.65, -0.3), QPointF(0.65, 0.9),
                                          QPointF(-0.65, 0.9), QPointF(-0.65, -0.3)}),
                      Centre, H, Colour);
      // The light deck strip goes on top of the hull, so it has to be drawn after it.
      Fill_Unit_Shape(Painter, QPolygonF({QPointF(-0.1, -0.4), QPointF(0.1, -0.4), QPointF(0.1, 0.8), QPointF(-0.1, 0.8)}),
                      Centre, H, QColor(220, 220, 220));
      break;
  }
}

// Draws the picture of a hull or group kind filling a square.
void Draw_Craft_Picture(QImage& Picture, const std::string& Kind, double Scale, const TRace_Look& Race) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  // One pixel is kept free at the edge for the outline: a 36 pixel picture gives Half 17 around
  // the centre 18.
  const double Half = Picture.width() / 2.0 - 1;
  const QPointF Centre(Picture.width() / 2.0, Picture.height() / 2.0);
  // These comparisons are exact, unlike the case-blind search in Craft_Of. The group kinds use
  // fixed sizes and ignore Scale; the offsets are fractions of Half, chosen with those sizes so
  // that all three craft stay inside the square.
  if (Kind == "Fleet") {
    for (const QPointF& Offset : {QPointF(0, -0.4), QPointF(-0.45, 0.35), QPointF(0.45, 0.35)})
      Draw_Craft(Painter, Warship, Centre + Offset * Half, Half, Race, 0.45);
  } else if (Kind == "FighterGroup" || Kind == "MineGroup" || Kind == "SatelliteGroup") {
    const TCraft Craft = Kind == "FighterGroup" ? Fighter : Kind == "MineGroup" ? Mine : Satellite;
    for (const QPointF& Offset : {QPointF(0, -0.45), QPointF(-0.45, 0.4), QPointF(0.45, 0.4)})
      Draw_Craft(Painter, Craft, Centre + Offset * Half, Half, Race, 0.6);
  } else {
    Draw_Craft(Painter, Craft_Of(Kind), Centre, Half, Race, Scale);
  }
}

// --- faces, flags, shields --------------------------------------------------------

void Draw_Face(QImage& Picture, const TRace_Look& Race) {
  // All positions are fractions of the width, so the same code serves the 20, 36 and 128 pixel
  // faces. The picture is expected to be square.
  const double S = Picture.width();
  QPainter Painter;
  Start_Painter(Painter, Picture);
  const QColor Skin = Scaled(Race.Colour, 0.9);
  Painter.setPen(Scaled(Skin, 1.3));
  Painter.setBrush(Skin);
  // This is a radius, not a full width: it goes from 0.28 of the picture for style 0 to 0.40 for
  // style 3.
  const double Width = S * (0.28 + 0.04 * Race.Style);
  Painter.drawEllipse(QPointF(S / 2, S * 0.5), Width, S * 0.38);
  // Styles 1 and 3 get the crest. It uses the skin pen and brush set above, so it must be drawn
  // before they change for the eyes.
  if (Race.Style % 2 == 1) {  // crest
    Painter.drawPolygon(QPolygonF({QPointF(S * 0.4, S * 0.2), QPointF(S * 0.5, S * 0.02), QPointF(S * 0.6, S * 0.2)}));
  }
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(250, 250, 200));
  const double Eye = std::max(1.0, S * 0.07);
  const double Eye_Y = S * (0.42 + 0.02 * Race.Style);
  Painter.drawEllipse(QPointF(S * 0.4, Eye_Y), Eye * 1.2, Eye);
  Painter.drawEllipse(QPointF(S * 0.6, Eye_Y), Eye * 1.2, Eye);
  Painter.setBrush(QColor(20, 10, 10));
  Painter.drawEllipse(QPointF(S * 0.4, Eye_Y), Eye * 0.5, Eye * 0.5);
  Painter.drawEllipse(QPointF(S * 0.6, Eye_Y), Eye * 0.5, Eye * 0.5);
  // The mouth line grows with the picture but never drops below one pixel: 128 gives 3.2, while 36
  // would give 0.9 and is raised to 1.
  Painter.setPen(QPen(Scaled(Skin, 0.5), std::max(1.0, S / 40)));
  Painter.drawLine(QPointF(S * 0.42, S * 0.68), QPointF(S * 0.58, S * 0.68));
}

void Draw_Emblem(QImage& Picture, const QRect& Area, const TRace_Look& Race) {
  QPainter Painter;
  Start_Painter(Painter, Picture);
  Painter.setPen(QColor(255, 255, 255));
  Painter.setBrush(Scaled(Race.Colour, 0.45));
  // An outlined rectangle covers one pixel more than its size, so it is cut by one to stay within
  // Area. Otherwise the large flag would run into the small one beside it.
  Painter.drawRect(Area.adjusted(0, 0, -1, -1));
  // QRect would round its centre to whole pixels. For the small flag at (26, 0), sized 14 by 10,
  // QRectF gives the true centre (33, 5) instead of (32, 4).
  const QPointF C = QRectF(Area).center();
  // The shorter side sets the emblem size, which gives 5.76 for the large flag and 3.2 for the
  // small one.
  const double R = std::min(Area.width(), Area.height()) * 0.32;
  Painter.setBrush(Scaled(Race.Colour, 1.3));
  Painter.setPen(Qt::NoPen);
  switch (Race.Style) {
    case 0: Painter.drawEllipse(C, R, R); break;
    case 1: Painter.drawPolygon(QPolygonF({C + QPointF(0, -R), C + QPointF(R, R), C + QPointF(-R, R)})); break;
    case 2: Painter.drawRect(QRectF(C.x() - R, C.y() - R, 2 * R, 2 * R)); break;
    default: Painter.drawPolygon(QPolygonF({C + QPointF(0, -R), C + QPointF(R, 0), C + QPointF(0, R), C + QPointF(-R, 0)}));
  }
}

// The layout is fixed: flags and colour patch fill the first 40 columns, and the three 20 pixel
// cells the remaining 60. Moving a part means changing whatever reads this picture too.
QImage Main_Picture(const TRace_Look& Race) {
  QImage Main = New_Picture(100, 20);
  Draw_Emblem(Main, QRect(0, 0, 26, 18), Race);   // large flag
  Draw_Emblem(Main, QRect(26, 0, 14, 10), Race);  // small flag
  // The empire colour is read from (28, 13).
  {
    // The block closes this painter before the loop below opens another on Main, since Qt allows
    // one active painter per image.
    QPainter Painter;
    Start_Painter(Painter, Main);
    Painter.fillRect(26, 11, 14, 9, Race.Colour);
  }
  // Three seeker cells: the race's missile at three sizes.
  for (int32_t Cell = 0; Cell < 3; ++Cell) {
    QImage Seeker = New_Picture(20, 20);
    QPainter Painter;
    Start_Painter(Painter, Seeker);
    // The half-sizes are 5, 7 and 9, so even the largest missile keeps clear of the cell's edge.
    Fill_Unit_Shape(Painter, QPolygonF({QPointF(0, -1), QPointF(0.35, 0.3), QPointF(0.2, 0.9), QPointF(-0.2, 0.9),
                                        QPointF(-0.35, 0.3)}),
                    QPointF(10, 10), 5 + Cell * 2, Scaled(Race.Colour, 1.1));
    // Drawing has to be finished before Seeker is copied into Main.
    Painter.end();
    QPainter Copy(&Main);
    Copy.drawImage(40 + Cell * 20, 0, Seeker);
  }
  return Main;
}

QImage Shields_Strip(const TRace_Look& Race) {
  QImage Strip = New_Picture(288, 36);
  for (int32_t Frame = 0; Frame < 8; ++Frame) {
    // One full sine wave spans the eight frames: 0.5 at frame 0, 1 at frame 2 and 0 at frame 6.
    // Frame 7 therefore leads back to frame 0 without a jump.
    const double Pulse = 0.5 + 0.5 * std::sin(Frame * Pi / 4);
    QPainter Painter;
    Start_Painter(Painter, Strip);
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Scaled(Race.Colour, 0.7 + 0.6 * Pulse), 2));
    // Radius 16 plus half of the 2 pixel pen reaches 17 of the 18 pixels available, so a ring does
    // not bleed into the next frame.
    Painter.drawEllipse(QPointF(Frame * 36 + 18, 18), 16, 16);
    Painter.setPen(QPen(Scaled(Race.Colour, 0.4 + 0.4 * Pulse), 1));
    Painter.drawEllipse(QPointF(Frame * 36 + 18, 18), 13, 13);
  }
  return Strip;
}

QImage Big_Explosion_Strip(const TRace_Look& Race) {
  QImage Strip = New_Picture(576, 72);
  // Averages the race colour with a fiery orange, so blasts stay warm but differ by race. The
  // generic colour (170, 175, 185) becomes (212, 157, 122).
  const QColor Tint((Race.Colour.red() + 255) / 2, (Race.Colour.green() + 140) / 2, (Race.Colour.blue() + 60) / 2);
  // Each frame gets the same seed, made from the set's name, so the frames belong to one
  // explosion.
  for (int32_t Frame = 0; Frame < 8; ++Frame)
    Draw_Explosion_Frame(Strip, Frame * 72, 0, 72, Frame, 8, Tint, Name_Seed(Race.Set));
  return Strip;
}

// --- one set ------------------------------------------------------------------------

struct TKind {
  // Chooses the shape to draw and also appears in the file name and the portrait caption.
  std::string Name;
  double Scale;
};

// Folder must end with a slash, because the file names are joined straight onto it.
void Write_Race_Set(const std::string& Folder, const TRace_Look& Race, const std::vector<TKind>& Kinds) {
  const std::string Prefix = Folder + Race.Set + "_";
  Write_Bmp(Prefix + "Main.bmp", Main_Picture(Race));
  for (const auto& [Suffix, Size] : {std::pair<const char*, int32_t>{"Pop_Portrait", 36}, {"Pop_Mini", 20},
                                     {"Race_Portrait", 128}}) {
    QImage Face = New_Picture(Size, Size);
    Draw_Face(Face, Race);
    Write_Bmp(Prefix + Suffix + ".bmp", Face);
  }
  Write_Bmp(Prefix + "Shields.bmp", Shields_Strip(Race));
  Write_Bmp(Prefix + "BigExplosion.bmp", Big_Explosion_Strip(Race));
  for (const TKind& Kind : Kinds) {
    QImage Mini = New_Picture(36, 36);
    Draw_Craft_Picture(Mini, Kind.Name, Kind.Scale, Race);
    Write_Bmp(Prefix + "Mini_" + Kind.Name + ".bmp", Mini);
    QImage Portrait = New_Picture(128, 128);
    // The smaller scale makes room for the caption. At full scale a hull reaching 0.9 down ends
    // near y 112 instead of 121, above the text placed at 120.
    Draw_Craft_Picture(Portrait, Kind.Name, Kind.Scale * 0.85, Race);
    Draw_Text_Centred(Portrait, 64, 120, Kind.Name, QColor(220, 225, 240), Fitting_Scale(Kind.Name, 124, 1));
    Write_Bmp(Prefix + "Portrait_" + Kind.Name + ".bmp", Portrait);
  }
}

// Every hull picture name the vehicle sizes use, the group kinds, and the
// ship kinds the setup screens show; scaled by the largest hull using them.
std::vector<TKind> Craft_Kinds(const TRule_Names& Names) {
  // Keyed by the lowered name, so spellings that differ only in case give one picture instead of
  // files that would clash where file names ignore case. The result comes out sorted by that key.
  std::map<std::string, TKind> By_Lower;
  auto Add = [&By_Lower](const std::string& Name, double Scale) {
    // An empty name would otherwise produce a picture without a kind in its file name.
    if (Name.empty()) return;
    // A new entry starts with an empty Name and Scale 0, which the next two lines rely on: the
    // first spelling is kept and the largest scale wins.
    TKind& Kind = By_Lower[Lower(Name)];
    if (Kind.Name.empty()) Kind.Name = Name;
    Kind.Scale = std::max(Kind.Scale, Scale);
  };
  for (const THull_Art& Hull : Names.Hulls) {
    // Tonnage 0 gives 0.45, 520 gives 0.65, and 1430 or more reaches the limit of 1.0, which keeps
    // the craft inside its picture.
    const double Scale = std::clamp(0.45 + Hull.Tonnage / 2600.0, 0.45, 1.0);
    Add(Hull.Primary, Scale);
    Add(Hull.Alternate, Scale);
  }
  // Of these, only Drone is affected by the scale, as the groups are drawn at fixed sizes.
  for (const char* Group : {"Fleet", "FighterGroup", "MineGroup", "SatelliteGroup", "Drone"}) Add(Group, 0.6);
  // Here 0.9 is a lower bound: a hull of more than 1170 tons with the same picture name keeps its
  // larger scale.
  for (const char* Setup : {"Starbase", "Dreadnought", "Battleship", "Battlecruiser", "FighterLarge", "Satellite"})
    Add(Setup, 0.9);
  std::vector<TKind> Kinds;
  for (auto& [Key, Kind] : By_Lower) Kinds.push_back(Kind);
  return Kinds;
}

// The colour of race set I of Count. Even hue steps look alike in the
// greens and apart in the reds, so the first sets take colours picked to be
// told apart on the maps; sets beyond them fall back to hue steps at a
// darker shade.
QColor Race_Colour(int32_t I, int32_t Count) {
  static const QColor Distinct[] = {
      QColor(225, 55, 45),   QColor(60, 110, 240), QColor(70, 200, 60),  QColor(240, 210, 50),
      QColor(170, 80, 235),  QColor(250, 130, 0),  QColor(50, 215, 220), QColor(235, 90, 185),
      QColor(235, 235, 235), QColor(150, 100, 55), QColor(30, 130, 110), QColor(250, 175, 180),
  };
  // Taken from the table itself, so colours can be added or removed without touching the code
  // below.
  constexpr int32_t Shown = static_cast<int32_t>(std::size(Distinct));
  if (I < Shown) return Distinct[I];
  // Hue steps are counted from the first set beyond the table: with 15 sets, numbers 12 to 14
  // become steps 0 to 2 of 3. The lower bound of 1 keeps the step count positive.
  return Hue_Colour(I - Shown, std::max(1, Count - Shown), 200, 170);
}

}  // namespace

void Generate_Race_Pictures(const TRule_Names& Names) {
  // Built once and shared, so each set, including the neutral and generic ones, offers the same
  // picture names.
  const std::vector<TKind> Kinds = Craft_Kinds(Names);
  // The shipped races are the quick start styles; without any, a small set
  // of our own so computer players still find pictures.
  std::vector<std::string> Sets = Names.Race_Styles;
  if (Sets.empty()) Sets = {"Vexari", "Oruun", "Talsendi", "Myrkal"};
  const int32_t Count = static_cast<int32_t>(Sets.size());
  for (int32_t I = 0; I < Count; ++I) {
    // Shapes repeat after four sets while the picked colours do not, so sets 0 and 4 share a hull
    // but differ in colour. The order of Sets decides both, so reordering the styles changes their
    // looks.
    const TRace_Look Race{Sets[static_cast<size_t>(I)], Race_Colour(I, Count), I % 4};
    Write_Race_Set("pictures/races/" + Race.Set + "/", Race, Kinds);
  }
  const std::string Neutral[] = {"Ossuvi", "Pelvaran"};
  for (int32_t I = 0; I < 2; ++I) {
    // Gives (150, 150, 120) with style 2 and (180, 150, 160) with style 3, both muted next to the
    // picked race colours.
    const TRace_Look Race{Neutral[I], QColor(150 + I * 30, 150, 120 + I * 40), (I + 2) % 4};
    Write_Race_Set("pictures/RaceNeutral/" + Race.Set + "/", Race, Kinds);
  }
  // Unlike the others, this set lies directly in its folder without a subfolder of its own, as in
  // pictures/RaceGeneric/Generic_Main.bmp.
  Write_Race_Set("pictures/RaceGeneric/", TRace_Look{"Generic", QColor(170, 175, 185), 0}, Kinds);
}
