// The generated skies that the game lays side by side: the starmap, which the
// setup screens tile over the whole screen and whose top-left 432 x 432 the
// combat board repeats, the nebula backgrounds, and the combat tiles, four
// variants per stem that the board lays in any order. Copies must join with
// no seam, and the four variants of a stem must differ enough that a board
// of them shows no rows of copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sky_pictures_test {
namespace {

const std::string Systems = std::string(ORQ_ASSETS_DIR) + "/pictures/systems/";

// A 24-bit picture as the generator writes it; each pixel's brightness is
// the sum of its three channels.
struct TPicture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<int32_t> Light;
  int32_t At(int32_t X, int32_t Y) const {
    return Light[static_cast<size_t>(((Y % Height + Height) % Height) * Width + (X % Width + Width) % Width)];
  }
};

uint32_t Le32(const std::string& B, size_t At) {
  return static_cast<uint32_t>(static_cast<uint8_t>(B[At])) | static_cast<uint32_t>(static_cast<uint8_t>(B[At + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(B[At + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(B[At + 3])) << 24;
}

TPicture Read_Picture(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  const std::string B((std::istreambuf_iterator<char>(In)), {});
  TPicture P;
  if (B.size() < 54 || B.compare(0, 2, "BM") != 0) return P;
  P.Width = static_cast<int32_t>(Le32(B, 18));
  P.Height = static_cast<int32_t>(Le32(B, 22));
  const size_t Row = (static_cast<size_t>(P.Width) * 3 + 3) / 4 * 4;
  const size_t Start = Le32(B, 10);
  if (P.Width <= 0 || P.Height <= 0 || B.size() < Start + Row * static_cast<size_t>(P.Height)) return TPicture{};
  P.Light.resize(static_cast<size_t>(P.Width) * static_cast<size_t>(P.Height));
  for (int32_t Y = 0; Y < P.Height; ++Y)
    for (int32_t X = 0; X < P.Width; ++X) {
      const size_t Pixel = Start + static_cast<size_t>(P.Height - 1 - Y) * Row + static_cast<size_t>(X) * 3;
      P.Light[static_cast<size_t>(Y * P.Width + X)] =
          static_cast<uint8_t>(B[Pixel]) + static_cast<uint8_t>(B[Pixel + 1]) + static_cast<uint8_t>(B[Pixel + 2]);
    }
  return P;
}

// Pictures laid side by side: column X of the whole shows Parts[X / width].
TPicture Side_By_Side(const std::vector<const TPicture*>& Parts) {
  TPicture All;
  All.Width = Parts[0]->Width * static_cast<int32_t>(Parts.size());
  All.Height = Parts[0]->Height;
  All.Light.resize(static_cast<size_t>(All.Width) * static_cast<size_t>(All.Height));
  for (int32_t Y = 0; Y < All.Height; ++Y)
    for (int32_t X = 0; X < All.Width; ++X)
      All.Light[static_cast<size_t>(Y * All.Width + X)] = Parts[static_cast<size_t>(X / Parts[0]->Width)]->At(X % Parts[0]->Width, Y);
  return All;
}

// The step between the three columns left of column X and the three from X
// on, averaged down the picture (which repeats round its edges): smooth
// clouds give small steps, a cloud cut off in a straight line a large one.
// Lone stars weigh little in the average.
double Column_Step(const TPicture& P, int32_t X, int32_t From_Y = 0, int32_t To_Y = -1) {
  if (To_Y < 0) To_Y = P.Height;
  double Sum = 0;
  for (int32_t Y = From_Y; Y < To_Y; ++Y) {
    int32_t Left = 0, Right = 0;
    for (int32_t D = 1; D <= 3; ++D) {
      Left += P.At(X - D, Y);
      Right += P.At(X + D - 1, Y);
    }
    Sum += std::abs(Left - Right) / 3.0;
  }
  return Sum / (To_Y - From_Y);
}

// The picture turned a quarter, so rows can be measured as columns.
TPicture Turned(const TPicture& P) {
  TPicture T;
  T.Width = P.Height;
  T.Height = P.Width;
  T.Light.resize(P.Light.size());
  for (int32_t Y = 0; Y < T.Height; ++Y)
    for (int32_t X = 0; X < T.Width; ++X) T.Light[static_cast<size_t>(Y * T.Width + X)] = P.At(Y, X);
  return T;
}

// The largest column step inside a picture, away from its joins (every Join
// columns): what its own content gives.
double Largest_Inner_Step(const TPicture& P, int32_t Join) {
  double Largest = 0;
  for (int32_t X = 0; X < P.Width; ++X)
    if (std::abs((X + Join / 2) % Join - Join / 2) > 4) Largest = std::max(Largest, Column_Step(P, X));
  return Largest;
}

std::vector<std::string> Stems_With_Tiles() {
  std::vector<std::string> Stems;
  for (const auto& Entry : std::filesystem::directory_iterator(Systems)) {
    const std::string Name = Entry.path().filename().string();
    const size_t At = Name.rfind("Tile1.bmp");
    if (At != std::string::npos && At + 9 == Name.size()) Stems.push_back(Name.substr(0, At));
  }
  std::sort(Stems.begin(), Stems.end());
  return Stems;
}

TEST(Sky_Pictures, StarmapsAndNebulaeJoinTheirCopiesWithoutASeam) {
  struct TCase {
    std::string File;
    std::vector<int32_t> Joins;  // columns (and rows) where copies meet
  };
  std::vector<TCase> Cases = {{"800x600/starmap.bmp", {0}}, {"1024x768/starmap.bmp", {0, 432}}};
  for (int32_t N = 1; N <= 5; ++N) Cases.push_back({"storm" + std::to_string(N) + ".bmp", {0}});
  for (const TCase& Case : Cases) {
    const TPicture Picture = Read_Picture(Systems + Case.File);
    ASSERT_GT(Picture.Width, 432) << Case.File;
    for (const TPicture& P : {Picture, Turned(Picture)}) {
      double Inner = 0;
      for (int32_t X = 0; X < P.Width; ++X) {
        bool Near_Join = false;
        for (int32_t Join : Case.Joins) Near_Join = Near_Join || std::abs(X - Join) <= 4 || P.Width - X <= 4;
        if (!Near_Join) Inner = std::max(Inner, Column_Step(P, X));
      }
      for (int32_t Join : Case.Joins) {
        if (Join == 432) {
          // The board repeats the top-left 432 x 432 only: its column 431
          // meets its column 0.
          TPicture Crop;
          Crop.Width = Crop.Height = 432;
          for (int32_t Y = 0; Y < 432; ++Y)
            for (int32_t X = 0; X < 432; ++X) Crop.Light.push_back(P.At(X, Y));
          EXPECT_LE(Column_Step(Crop, 0), Inner) << Case.File << ": the board's repeat shows a seam";
        } else {
          EXPECT_LE(Column_Step(P, Join), Inner) << Case.File << ": copies meet in a seam";
        }
      }
    }
  }
}

TEST(Sky_Pictures, CombatTilesJoinInAnyOrderAndTheirVariantsDiffer) {
  const std::vector<std::string> Stems = Stems_With_Tiles();
  ASSERT_GE(Stems.size(), 5u);
  for (const std::string& Stem : Stems) {
    SCOPED_TRACE(Stem);
    std::vector<TPicture> Tiles, Turned_Tiles;
    for (int32_t Variant = 1; Variant <= 4; ++Variant) {
      Tiles.push_back(Read_Picture(Systems + Stem + "Tile" + std::to_string(Variant) + ".bmp"));
      ASSERT_EQ(Tiles.back().Width, 72);
      ASSERT_EQ(Tiles.back().Height, 72);
      Turned_Tiles.push_back(Turned(Tiles.back()));
    }
    // Every tile beside every other, across and down: the join steps no more
    // than the tiles' own content does.
    for (const std::vector<TPicture>* Set : {&Tiles, &Turned_Tiles})
      for (const TPicture& A : *Set)
        for (const TPicture& B : *Set) {
          const TPicture Pair = Side_By_Side({&A, &B});
          EXPECT_LE(Column_Step(Pair, 72), std::max(Largest_Inner_Step(Pair, 72), 6.0))
              << (Set == &Tiles ? "across" : "down");
        }
    // How much of the tiles' light is the variants' own rather than common to
    // all four: with clouds shared by every variant a board repeats them in
    // rows (a third of the light or less is their own then); four wholly
    // unrelated skies would give three quarters, the shared ring a little less.
    double Mean = 0;
    for (const TPicture& T : Tiles)
      for (int32_t Light : T.Light) Mean += Light;
    Mean /= 4.0 * 72 * 72;
    double Total = 0, Own = 0;
    for (int32_t Y = 0; Y < 72; ++Y)
      for (int32_t X = 0; X < 72; ++X) {
        // Brightness over 3 x 3 pixels, so a lone star does not count as a sky.
        double Smooth[4];
        double Common = 0;
        for (size_t K = 0; K < 4; ++K) {
          Smooth[K] = 0;
          for (int32_t Dy = -1; Dy <= 1; ++Dy)
            for (int32_t Dx = -1; Dx <= 1; ++Dx) Smooth[K] += Tiles[K].At(X + Dx, Y + Dy) / 9.0;
          Common += Smooth[K] / 4;
        }
        for (double S : Smooth) {
          Total += (S - Mean) * (S - Mean);
          Own += (S - Common) * (S - Common);
        }
      }
    EXPECT_GE(Own / Total, 0.45) << "the variants share most of their clouds";
  }
}

// The board lays a tile on every square, so whatever a tile's edges show
// that its inside does not runs across the board as a lattice every 72
// pixels. Along its edges, where every variant shows the same shared sky, a
// tile is as bright and as cloudy as inside. The rocks of the rocky stems lie
// inside only, and are no sky: those stems are left to the joins above.
TEST(Sky_Pictures, CombatTileEdgesAreAsBrightAndAsCloudyAsTheirInsides) {
  for (const std::string& Stem : Stems_With_Tiles()) {
    if (Stem.find("asteroid") != std::string::npos || Stem.find("ice") != std::string::npos) continue;
    SCOPED_TRACE(Stem);
    // Brightness over 3 x 3 pixels of the four variants, on the outer three
    // rings of pixels and from 8 pixels inwards.
    std::vector<double> Edge, Inside;
    for (int32_t Variant = 1; Variant <= 4; ++Variant) {
      const TPicture Tile = Read_Picture(Systems + Stem + "Tile" + std::to_string(Variant) + ".bmp");
      ASSERT_EQ(Tile.Width, 72);
      for (int32_t Y = 0; Y < 72; ++Y)
        for (int32_t X = 0; X < 72; ++X) {
          double Smooth = 0;
          for (int32_t Dy = -1; Dy <= 1; ++Dy)
            for (int32_t Dx = -1; Dx <= 1; ++Dx) Smooth += Tile.At(X + Dx, Y + Dy) / 9.0;
          const int32_t Distance = std::min({X, Y, 71 - X, 71 - Y});
          if (Distance <= 2) Edge.push_back(Smooth);
          if (Distance >= 8) Inside.push_back(Smooth);
        }
    }
    const auto Mean = [](const std::vector<double>& V) {
      double Sum = 0;
      for (double X : V) Sum += X;
      return Sum / static_cast<double>(V.size());
    };
    const auto Spread = [&Mean](const std::vector<double>& V) {
      const double M = Mean(V);
      double Sum = 0;
      for (double X : V) Sum += (X - M) * (X - M);
      return std::sqrt(Sum / static_cast<double>(V.size()));
    };
    EXPECT_LE(std::abs(Mean(Edge) - Mean(Inside)), 0.075 * Mean(Inside))
        << "edges " << Mean(Edge) << " against the inside's " << Mean(Inside);
    const double Ratio = Spread(Edge) / Spread(Inside);
    EXPECT_GE(Ratio, 0.7) << "calmer along the edges";
    EXPECT_LE(Ratio, 1.4) << "cloudier along the edges";
  }
}

}  // namespace
}  // namespace sky_pictures_test
