// The generated pictures, sounds and music cover everything the interface
// and the shipped data name, in the sizes their cells need. The program
// folder is a temporary one whose data/ is the repository's and whose
// pictures/, sounds/ and music/ are the build's generated ones; every file is
// found the way the game finds it (path settings, case-insensitive names).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "foundation/DataFileLoader.h"
#include "platform/Files.h"

namespace {

struct TBmp_Header {
  bool Read = false;  // a picture file of the format the game loads
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t Bits = 0;
  uint32_t Compression = 0;
};

uint32_t Le32(const std::string& Bytes, size_t At) {
  return static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At])) |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 3])) << 24;
}
uint16_t Le16(const std::string& Bytes, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(Bytes[At]) | static_cast<uint8_t>(Bytes[At + 1]) << 8);
}

std::string Read_Bytes(const std::string& Game_Path) {
  std::ifstream In(Disk_Path(Game_Path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

TBmp_Header Read_Bmp_Header(const std::string& Game_Path) {
  const std::string Bytes = Read_Bytes(Game_Path);
  TBmp_Header Header;
  if (Bytes.size() < 54 || Bytes.compare(0, 2, "BM") != 0) return Header;
  Header.Width = static_cast<int32_t>(Le32(Bytes, 18));
  Header.Height = static_cast<int32_t>(Le32(Bytes, 22));
  Header.Bits = Le16(Bytes, 28);
  Header.Compression = Le32(Bytes, 30);
  const uint64_t Row = (static_cast<uint64_t>(std::max(Header.Width, 0)) * 3 + 3) / 4 * 4;
  Header.Read = Bytes.size() >= Le32(Bytes, 10) + Row * static_cast<uint64_t>(std::max(Header.Height, 0));
  return Header;
}

// Colour (0xRRGGBB) of a pixel of a 24-bit bottom-up picture.
uint32_t Pixel_Of(const std::string& Bytes, int32_t X, int32_t Y) {
  const uint32_t Width = Le32(Bytes, 18);
  const uint32_t Height = Le32(Bytes, 22);
  const size_t At = Le32(Bytes, 10) + (Height - 1 - static_cast<uint32_t>(Y)) * ((Width * 3 + 3) / 4 * 4) +
                    static_cast<size_t>(X) * 3;
  return static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(Bytes[At + 1])) << 8 | static_cast<uint8_t>(Bytes[At]);
}
uint32_t Bmp_Pixel(const std::string& Game_Path, int32_t X, int32_t Y) {
  return Pixel_Of(Read_Bytes(Game_Path), X, Y);
}

// The game's way to a file: resolved below the program folder, mod first.
std::string Found(std::string Path) {
  Path_Settings->Resolve_File(Path);
  return Path;
}

// The combat board lays a stem's tiles (stem + "1.bmp" .. "4.bmp") side by
// side in any order: every variant has the same outer ring of pixels, and a
// tile's content runs on from one edge to the opposite one, so no join shows
// a seam (a step between neighbouring pixels larger than the pictures' own).
void Expect_Seamless_Tiles(const std::string& Stem) {
  const auto Step = [](uint32_t A, uint32_t B) {
    int32_t Largest = 0;
    for (int32_t Shift : {0, 8, 16})
      Largest = std::max(Largest, std::abs(static_cast<int32_t>((A >> Shift) & 0xFF) -
                                           static_cast<int32_t>((B >> Shift) & 0xFF)));
    return Largest;
  };
  const std::string First = Read_Bytes(Found(Stem + "1.bmp"));
  for (int32_t Variant = 1; Variant <= 4; ++Variant) {
    const std::string File = Found(Stem + std::to_string(Variant) + ".bmp");
    ASSERT_TRUE(Read_Bmp_Header(File).Read) << File;
    const std::string Tile = Read_Bytes(File);
    int32_t Seam = 0;
    for (int32_t I = 0; I < 72; ++I) {
      for (const auto& [X, Y] : {std::pair{0, I}, std::pair{71, I}, std::pair{I, 0}, std::pair{I, 71}})
        EXPECT_EQ(Pixel_Of(Tile, X, Y), Pixel_Of(First, X, Y)) << File << " edge pixel " << X << "," << Y;
      Seam = std::max({Seam, Step(Pixel_Of(Tile, 71, I), Pixel_Of(Tile, 0, I)),
                       Step(Pixel_Of(Tile, I, 71), Pixel_Of(Tile, I, 0))});
    }
    EXPECT_LE(Seam, 24) << File << ": the content stops at the edge";
  }
}

// Every picture is a 24-bit uncompressed picture of at least the size given
// (exactly that size when Exact).
void Expect_Picture(const std::string& Path, int32_t Width, int32_t Height, bool Exact = false) {
  const std::string File = Found(Path);
  const TBmp_Header Header = Read_Bmp_Header(File);
  ASSERT_TRUE(Header.Read) << Path << " is missing or not a whole picture";
  EXPECT_EQ(Header.Bits, 24) << Path;
  EXPECT_EQ(Header.Compression, 0u) << Path;
  if (Exact) {
    EXPECT_EQ(Header.Width, Width) << Path;
    EXPECT_EQ(Header.Height, Height) << Path;
  } else {
    EXPECT_GE(Header.Width, Width) << Path;
    EXPECT_GE(Header.Height, Height) << Path;
  }
}

// A sheet of 36-pixel cells holding at least Cells of them.
void Expect_Cell_Sheet(const std::string& Path, int32_t Cells) {
  const TBmp_Header Header = Read_Bmp_Header(Found(Path));
  ASSERT_TRUE(Header.Read) << Path;
  EXPECT_EQ(Header.Width % 36, 0) << Path << ": width " << Header.Width;
  EXPECT_GE((Header.Width / 36) * (Header.Height / 36), Cells) << Path;
}

void Expect_Wave(const std::string& Path) {
  const std::string Bytes = Read_Bytes(Found(Path));
  ASSERT_GE(Bytes.size(), 44u) << Path << " is missing";
  EXPECT_EQ(Bytes.substr(0, 4), "RIFF") << Path;
  EXPECT_EQ(Bytes.substr(8, 8), "WAVEfmt ") << Path;
  EXPECT_EQ(Le16(Bytes, 20), 1) << Path << ": not PCM";
  EXPECT_EQ(Le16(Bytes, 34), 16) << Path << ": not 16-bit";
  EXPECT_GT(Le32(Bytes, 40), 0u) << Path << ": no samples";
}

// Keys of the data files that have no loader yet, read record by record.
class TKey_Reader : public TData_File_Loader {
public:
  TKey_Reader(const std::string& File, std::string Key) : TData_File_Loader(File), Key(std::move(Key)) {}
  std::vector<std::string> Values;

protected:
  void Read_Record(int32_t) override {
    std::string Value;
    if (Get_Optional_Field(Key, Value) && !Value.empty()) Values.push_back(Value);
  }

private:
  std::string Key;
};

std::vector<std::string> Key_Values(const std::string& File, const std::string& Key) {
  TKey_Reader Reader(Found(File), Key);
  Reader.Load();
  return Reader.Values;
}

// The shipped data over the generated folders, with the rule data loaded.
class Assets : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* Folder : {"pictures", "sounds", "music"})
      std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_ASSETS_DIR) / Folder,
                                                std::filesystem::path(Slash_Path(Program_Folder)) / Folder);
    ASSERT_TRUE(Folder.Load_All());
  }
  TShipped_Program_Folder Folder;
};

}  // namespace

TEST_F(Assets, InterfaceSheetsHaveTheCellsTheirDrawingReads) {
  const TPath_Settings& P = *Path_Settings;
  struct TSheet {
    std::string Path;
    int32_t Width, Height;
    bool Exact;
  };
  const std::string Buttons = P.Get_Button_Pictures_Folder();
  const std::string Dialogs = P.Get_Dialog_Pictures_Folder();
  const TSheet Sheets[] = {
      // Icons up to status icon 39 of the second row; explosion strips of 8 x 36.
      {P.Get_Game_Pictures_Folder() + "general.bmp", 400, 176, false},
      {Dialogs + "MainParts.bmp", 193, 125, false},
      {Dialogs + "RowGrid.bmp", 1024, 768, false},
      {Dialogs + "Selection.bmp", 36, 36, true},
      {P.Get_Start_Menu_Picture(), 397, 530, false},
      // Button sheets: every id in a row, one row per look.
      {Buttons + "arrows.bmp", 4 * 24, 4 * 24, true},
      {Buttons + "close.bmp", 3 * 20, 3 * 20, true},  // the scenario button is id 3
      {Buttons + "nextprev.bmp", 8 * 24, 3 * 24, true},
      {Buttons + "main.bmp", 12 * 34, 4 * 34, true},  // the fourth look: disabled
      {Buttons + "orders.bmp", 24 * 34, 3 * 136, true},  // pictures 1..59 in bands of four looks
      {Buttons + "tabbtns.bmp", 8 * 72, 4 * 30, true},  // tab ids 1 to 8
      {Buttons + "detailup.bmp", 33, 4 * 21, true},
      {Buttons + "BigUpDownArrows.bmp", 2 * 64, 4 * 17, true},
      {Buttons + "BigLeftRightArrows.bmp", 2 * 14, 4 * 50, true},
      {Buttons + "SmallLeftRightArrows.bmp", 2 * 16, 4 * 38, true},
      {P.Get_Combat_Pictures_Folder() + "explosions.bmp", 8 * 36, 11 * 36, false},
      {P.Get_Systems_1024_Folder() + "starmap.bmp", 652, 652, true},
      {P.Get_Systems_800_Folder() + "starmap.bmp", 484, 484, true},
      {P.Get_Game_Pictures_Folder() + "Pbx.bmp", 1, 1, false},
      {P.Get_Game_Pictures_Folder() + "Ztlogo.bmp", 1, 1, false},
      {P.Get_Screens_1024_Folder() + "Intro.bmp", 1, 1, false},
      {P.Get_Screens_800_Folder() + "Intro.bmp", 1, 1, false},
  };
  for (const TSheet& Sheet : Sheets) Expect_Picture(Sheet.Path, Sheet.Width, Sheet.Height, Sheet.Exact);
  for (const char* Skin :
       {"top", "bottom", "left", "middle", "right", "topsys", "topgal", "toptitle", "rightfiller"}) {
    Expect_Picture(P.Get_Screens_1024_Folder() + Skin + ".bmp", 1, 1);
    Expect_Picture(P.Get_Screens_800_Folder() + Skin + ".bmp", 1, 1);
  }
  // Stellar manipulation plays 20 frames of 128 x 128 from one strip.
  for (const char* Strip : {"WPOpen", "WPClose", "StormCreate", "StormDestroy", "PlanetCreate", "PlanetDestroy",
                            "StarCreate", "StarDestroy", "NebulaeCreate", "NebulaeDestroy", "BlackHoleCreate",
                            "BlackHoleDestroy"})
    Expect_Picture(P.Get_Stellar_Pictures_Folder() + Strip + ".bmp", 20 * 128, 128);
}

// The corner buttons take the cell of their id: the minimise button (1)
// shows a "_" (its ink in one row near the bottom), id 2 is unused and
// blank, the scenario button (3) shows its "?".
TEST_F(Assets, CornerButtonsShowTheGlyphOfTheirId) {
  const std::string Sheet = Found(Path_Settings->Get_Button_Pictures_Folder() + "close.bmp");
  constexpr uint32_t Ink = 0xC8D2F0;  // the normal look's
  for (int32_t Id = 1; Id <= 3; ++Id) {
    SCOPED_TRACE(Id);
    std::vector<int32_t> Ink_Rows;
    for (int32_t Y = 0; Y < 20; ++Y)
      for (int32_t X = 0; X < 20; ++X)
        if (Bmp_Pixel(Sheet, (Id - 1) * 20 + X, Y) == Ink) {
          Ink_Rows.push_back(Y);
          break;
        }
    if (Id == 1) {
      ASSERT_EQ(Ink_Rows.size(), 1u);
      EXPECT_GT(Ink_Rows[0], 10);
    } else if (Id == 2) {
      EXPECT_TRUE(Ink_Rows.empty());
    } else {
      EXPECT_GE(Ink_Rows.size(), 5u);
    }
  }
}

// The start-up dialog's documents: our own readme, history and extras page,
// the HTML manual, and a PDF printed from the same text.
TEST_F(Assets, TheProgramFolderHoldsItsDocuments) {
  for (const char* Name : {"readme.txt", "history.txt", "extras.txt", "manual\\Orq Manual.htm"}) {
    const std::string Text = Read_Bytes(std::string(ORQ_ASSETS_DIR) + "/" + Name);
    EXPECT_GT(Text.size(), 500u) << Name;
    EXPECT_NE(Text.find("Korvane"), std::string::npos) << Name;
  }
  const std::string Pdf = Read_Bytes(std::string(ORQ_ASSETS_DIR) + "/Orq Manual.pdf");
  EXPECT_EQ(Pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(Pdf.find("%%EOF"), std::string::npos);
  EXPECT_GT(Pdf.size(), 5000u);
}

// Flags of the races are told apart (two races of one game never get two
// greens), the three store icons of the status bar wear their amounts'
// colours, and glows (stars, storms, comets) fade to pure black, the
// transparent colour, not to a near-black rim.
TEST_F(Assets, GeneratedColoursAreToldApart) {
  std::vector<uint32_t> Flags;
  const std::filesystem::path Races = std::filesystem::path(ORQ_ASSETS_DIR) / "pictures" / "races";
  for (const auto& Entry : std::filesystem::directory_iterator(Races)) {
    const std::string Set = Entry.path().filename().string();
    Flags.push_back(Bmp_Pixel((Entry.path() / (Set + "_Main.bmp")).string(), 28, 13));
  }
  ASSERT_GE(Flags.size(), 8u);
  auto Channel = [](uint32_t Colour, int Shift) { return static_cast<int32_t>(Colour >> Shift & 0xFF); };
  for (size_t A = 0; A < Flags.size(); ++A)
    for (size_t B = A + 1; B < Flags.size(); ++B) {
      int32_t Distance = 0;
      for (int Shift : {0, 8, 16}) Distance += std::abs(Channel(Flags[A], Shift) - Channel(Flags[B], Shift));
      EXPECT_GE(Distance, 120) << std::hex << Flags[A] << " and " << Flags[B];
    }

  // Kinds 1, 2, 3 draw icon columns 3, 4, 5; the amounts are $CC6446 (read
  // as blue-green-red), green and red.
  const std::string General = Found(Path_Settings->Get_Game_Pictures_Folder() + "general.bmp");
  EXPECT_EQ(Bmp_Pixel(General, 2 * 16 + 8, 9), 0x4664CCu);
  EXPECT_EQ(Bmp_Pixel(General, 3 * 16 + 8, 7), 0x008000u);
  EXPECT_EQ(Bmp_Pixel(General, 4 * 16 + 8, 8), 0xFF0000u);

  const std::filesystem::path Planets = std::filesystem::path(ORQ_ASSETS_DIR) / "pictures" / "planets";
  int32_t Pictures = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Planets)) {
    const std::string Name = Entry.path().filename().string();
    if (Name.rfind("p0", 0) != 0) continue;
    ++Pictures;
    const std::string Bytes = Read_Bytes(Entry.path().string());
    const uint32_t Width = Le32(Bytes, 18), Height = Le32(Bytes, 22), Start = Le32(Bytes, 10);
    const uint32_t Row = (Width * 3 + 3) / 4 * 4;
    int32_t Rim = 0;
    for (uint32_t Y = 0; Y < Height; ++Y)
      for (uint32_t X = 0; X < Width; ++X) {
        const size_t At = Start + Y * Row + X * 3;
        const int32_t Brightest = std::max({static_cast<uint8_t>(Bytes[At]), static_cast<uint8_t>(Bytes[At + 1]),
                                            static_cast<uint8_t>(Bytes[At + 2])});
        Rim += Brightest > 0 && Brightest < 12;
      }
    EXPECT_EQ(Rim, 0) << Name;
  }
  EXPECT_GT(Pictures, 20);
}

TEST_F(Assets, RuleDataPicturesExistAndSheetsHoldEveryNumber) {
  int32_t Component_Cells = 288;  // the destroyed and damaged marks, whatever the data uses
  int32_t Display_Cells = 0;
  for (int32_t I = 1; I <= Ship_Component_Count(); ++I) {
    const TShip_Component& Component = Ship_Components[I];
    Component_Cells = std::max<int32_t>(Component_Cells, Component.Pic_Num);
    Expect_Picture(Component.Get_Picture_File_Name(), 1, 1);
    if (Component.Weapon) Display_Cells = std::max<int32_t>(Display_Cells, Component.Weapon->Display_Number);
  }
  Expect_Cell_Sheet(Path_Settings->Get_Component_Pictures_Folder() + "components.bmp", Component_Cells);

  int32_t Facility_Cells = 0;
  for (int32_t I = 1; I <= Facility_Type_Count(); ++I) {
    Facility_Cells = std::max<int32_t>(Facility_Cells, Facility_Types[I].Pic_Num);
    Expect_Picture(Facility_Types[I].Get_Picture_File_Name(), 1, 1);
  }
  Expect_Cell_Sheet(Path_Settings->Get_Facility_Pictures_Folder() + "facility.bmp", Facility_Cells);

  // Planet pictures are counted from 0; combat tiles are 72 x 72 in the
  // systems folder, named after the sector type's tile.
  int32_t Planet_Cells = 0;
  std::set<std::string> Tiles;
  for (int32_t I = 1; I <= Sector_Type_Count(); ++I) {
    const TSector_Type& Sector = *Get_Sector_Type(I);
    Planet_Cells = std::max<int32_t>(Planet_Cells, Sector.Picture_Num + 1);
    Expect_Picture(Sector.Get_Picture_File_Name(), 36, 36);
    if (Sector.Planet_Details && !Sector.Planet_Details->Combat_Tile.empty())
      Tiles.insert(Sector.Planet_Details->Combat_Tile);
    if (Sector.Storm_Details && !Sector.Storm_Details->Combat_Tile.empty())
      Tiles.insert(Sector.Storm_Details->Combat_Tile);
  }
  Expect_Cell_Sheet(Path_Settings->Get_Planet_Pictures_Folder() + "planets.bmp", Planet_Cells);
  EXPECT_FALSE(Tiles.empty()) << "the shipped asteroid and storm types name no combat tile";

  // Systems: each type's background in both layouts; masked ones and the
  // combat tiles have their first tile.
  for (const std::string& Background : Key_Values(Path_Settings->Get_System_Types_File(), "Background Bitmap")) {
    Expect_Picture(Path_Settings->Get_Systems_1024_Folder() + Background, 652, 652);
    Expect_Picture(Path_Settings->Get_Systems_800_Folder() + Background, 484, 484);
    Tiles.insert(Background.substr(0, Background.size() - 4));
  }
  for (const std::string Nebula : {"storm1", "storm2", "storm3", "storm4", "storm5", "blackhole"}) {
    Expect_Picture(Path_Settings->Get_Systems_1024_Folder() + Nebula + ".bmp", 652, 652);
    Tiles.insert(Nebula);
  }
  for (const std::string& Tile : Tiles)
    if (Tile != "starmap") Expect_Picture(Path_Settings->Get_System_Pictures_Folder() + Tile + "Tile1.bmp", 72, 72, true);
  for (const std::string& Tile : Tiles)
    if (Tile != "starmap") Expect_Seamless_Tiles(Path_Settings->Get_System_Pictures_Folder() + Tile + "Tile");

  // Shots: 20 x 20 cells, one per weapon display number.
  for (const char* Sheet : {"beams.bmp", "torps.bmp"}) {
    const TBmp_Header Header = Read_Bmp_Header(Found(Path_Settings->Get_Combat_Pictures_Folder() + Sheet));
    ASSERT_TRUE(Header.Read) << Sheet;
    EXPECT_GE((Header.Width / 20) * (Header.Height / 20), Display_Cells) << Sheet;
  }

  for (const std::string& Picture : Key_Values(Path_Settings->Get_Events_File(), "Picture"))
    Expect_Picture(Path_Settings->Get_Folder("pictures\\events\\") + Picture + ".bmp", 1, 1);
  for (const auto* List : {&Game_Settings->Finale_Lose_Pictures, &Game_Settings->Finale_Human_Dead_Pictures,
                           &Game_Settings->Finale_Victory_Pictures})
    for (const std::string& Picture : *List) Expect_Picture(Path_Settings->Get_Finale_Pictures_Folder() + Picture, 1, 1);
}

TEST_F(Assets, EveryRaceSetHasItsPicturesAndFallBacks) {
  ASSERT_FALSE(Game_Settings->Quick_Start_Styles.empty());
  // Hull pictures by primary and alternate name, and the group kinds: the
  // drone group fills the fifth column of the group sheet.
  std::set<std::string> Crafts = {"Fleet", "FighterGroup", "MineGroup", "SatelliteGroup", "Drone"};
  for (int32_t I = 1; I <= Vehicle_Size_Count(); ++I) {
    Crafts.insert(Vehicle_Sizes[I].Primary_Bitmap_Name);
    Crafts.insert(Vehicle_Sizes[I].Alternate_Bitmap_Name);
  }
  auto Expect_Set = [&](const std::string& Prefix, bool Own_Set) {
    Expect_Picture(Prefix + "_Shields.bmp", 8 * 36, 36);
    Expect_Picture(Prefix + "_BigExplosion.bmp", 8 * 72, 72);
    for (const std::string& Craft : Crafts) {
      Expect_Picture(Prefix + "_Mini_" + Craft + ".bmp", 36, 36);
      Expect_Picture(Prefix + "_Portrait_" + Craft + ".bmp", 36, 36);
    }
    if (!Own_Set) return;
    Expect_Picture(Prefix + "_Main.bmp", 100, 20);
    Expect_Picture(Prefix + "_Pop_Portrait.bmp", 36, 36);
    Expect_Picture(Prefix + "_Pop_Mini.bmp", 20, 20);
    Expect_Picture(Prefix + "_Race_Portrait.bmp", 36, 36);
    // The empire colour comes from this pixel and must not read as "none".
    EXPECT_NE(Bmp_Pixel(Found(Prefix + "_Main.bmp"), 28, 13), 0u) << Prefix;
  };
  std::set<uint32_t> Colours;
  for (const std::string& Race : Game_Settings->Quick_Start_Styles) {
    Expect_Set(Path_Settings->Get_Race_Pictures_Folder() + Race + "\\" + Race, true);
    Colours.insert(Bmp_Pixel(Found(Path_Settings->Get_Race_Pictures_Folder() + Race + "\\" + Race + "_Main.bmp"), 28, 13));
  }
  EXPECT_EQ(Colours.size(), Game_Settings->Quick_Start_Styles.size()) << "two races share an empire colour";
  Expect_Set(Path_Settings->Get_Race_Generic_Pictures_Folder() + "Generic", false);
  int32_t Neutral_Sets = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Disk_Path(Path_Settings->Get_Race_Neutral_Pictures_Folder()))) {
    const std::string Set = Entry.path().filename().string();
    Expect_Set(Path_Settings->Get_Race_Neutral_Pictures_Folder() + Set + "\\" + Set, true);
    ++Neutral_Sets;
  }
  EXPECT_GT(Neutral_Sets, 0) << "neutral empires have no picture set to draw";
}

TEST_F(Assets, SoundsAndMusicArePcmWaves) {
  std::vector<std::string> Sounds = {"button",   "close",    "cmdbtn",   "ordbtn",   "endturn", "boom1",   "boom2",
                                     "boom3",    "cloakon",  "cloakoff", "openwp",   "closewp", "crteplnt", "crtestrm",
                                     "crtesun",  "destplnt", "deststrm", "destsun"};
  for (std::string& Sound : Sounds) Sound += ".wav";
  for (int32_t I = 1; I <= Ship_Component_Count(); ++I)
    if (Ship_Components[I].Weapon && !Ship_Components[I].Weapon->Sound.empty())
      Sounds.push_back(Ship_Components[I].Weapon->Sound);
  // The machine options choose the classic folder or the new one.
  for (const std::string& Sound : Sounds) {
    Expect_Wave(Path_Settings->Get_New_Sounds_Folder() + Sound);
    Expect_Wave(Path_Settings->Get_Sounds_Folder() + Sound);
  }
  size_t Songs = 0;
  for (const auto* List : {&Game_Settings->Intro_Songs, &Game_Settings->Background_Songs, &Game_Settings->Combat_Songs})
    for (const std::string& Song : *List) {
      Expect_Wave(Path_Settings->Get_Music_Folder() + Song);
      ++Songs;
    }
  EXPECT_GT(Songs, 0u);
}

TEST_F(Assets, CursorsCarryTheirHotSpots) {
  // Hot spot where the pointer points: the arrows' tips lie on their side.
  struct TCursor {
    const char* Name;
    int32_t Min_X, Max_X, Min_Y, Max_Y;
  };
  const TCursor Cursors[] = {
      {"normal", 0, 3, 0, 3},       {"hourglass", 8, 24, 8, 24},  {"select", 8, 24, 8, 24},
      {"target", 8, 24, 8, 24},     {"arrown", 8, 24, 0, 7},     {"arrows", 8, 24, 24, 31},
      {"arrowe", 24, 31, 8, 24},    {"arroww", 0, 7, 8, 24},     {"arrowne", 20, 31, 0, 11},
      {"arrownw", 0, 11, 0, 11},    {"arrowse", 20, 31, 20, 31}, {"arrowsw", 0, 11, 20, 31}};
  for (const TCursor& Cursor : Cursors) {
    const std::string Bytes = Read_Bytes(Found(Path_Settings->Get_Game_Pictures_Folder() + Cursor.Name + ".cur"));
    ASSERT_GE(Bytes.size(), 22u + 40u) << Cursor.Name << " is missing";
    EXPECT_EQ(Le16(Bytes, 2), 2) << Cursor.Name << ": not a cursor file";
    ASSERT_GE(Le16(Bytes, 4), 1) << Cursor.Name;
    EXPECT_EQ(static_cast<uint8_t>(Bytes[6]), 32) << Cursor.Name;
    EXPECT_EQ(static_cast<uint8_t>(Bytes[7]), 32) << Cursor.Name;
    const int32_t Hot_X = Le16(Bytes, 10);
    const int32_t Hot_Y = Le16(Bytes, 12);
    EXPECT_TRUE(Hot_X >= Cursor.Min_X && Hot_X <= Cursor.Max_X && Hot_Y >= Cursor.Min_Y && Hot_Y <= Cursor.Max_Y)
        << Cursor.Name << " hot spot (" << Hot_X << ", " << Hot_Y << ")";
    const uint32_t Image = Le32(Bytes, 18);
    ASSERT_LE(static_cast<size_t>(Image) + 40 + 32 * 32 * 4, Bytes.size()) << Cursor.Name;
    EXPECT_EQ(Le32(Bytes, Image + 4), 32u) << Cursor.Name;
    EXPECT_EQ(Le32(Bytes, Image + 8), 64u) << Cursor.Name << ": colour and mask halves";
  }
}
