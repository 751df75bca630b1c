/*
 * Holds the catalogue of stellar object types, fills it from the data file and answers questions
 * about an entry by number. Load_Sector_Types runs the loader, whose Read_Record stores one
 * TSector_Type per record and creates the details object that fits its kind. The Has_ methods test
 * kind and details together, so a question put to the wrong kind gives false. Planets and
 * asteroids hold just a number into Planet_Sizes, so that table has to be filled before loading
 * starts. Once the records are in, Build_Smallest_Planet_Size_Table condenses the planets into a
 * lookup by atmosphere and surface.
 */
#include "foundation/SectorTypes.h"

#include <cstdio>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/PlanetSizes.h"
#include "foundation/TechAreas.h"

TRule_Table<TSector_Type> Sector_Types;
// Holds zeros until the first build; the 99 that marks an empty combination comes from
// Build_Smallest_Planet_Size_Table.
std::array<std::array<uint8_t, 4>, 6> Smallest_Planet_Size{};

namespace {

// The values are the codes under which Read_Named finds the text through Stellar_Object_Kind_Name,
// so the two have to stay in step.
enum : uint8_t {
  Kind_Planet = 1,
  Kind_Asteroids = 2,
  Kind_Storm = 3,
  Kind_Star = 4,
  Kind_Warp_Point = 5,
  Kind_Destroyed_Star = 6,
  Kind_Comet = 7,
};

bool Is_Planet_Kind(uint8_t Kind) { return Kind == Kind_Planet || Kind == Kind_Asteroids; }
bool Is_Star_Kind(uint8_t Kind) { return Kind == Kind_Star || Kind == Kind_Destroyed_Star; }

const char* const Atmosphere_Names[] = {"NA", "None", "Methane", "Oxygen", "Hydrogen", "Carbon Dioxide"};
// A last index, not a count. This and Surface_Last have to stay one below the dimensions 6 and 4
// of Smallest_Planet_Size, or the range test in the build would let an index run past the array.
constexpr int32_t Atmosphere_Last = 5;
const char* const Surface_Names[] = {"", "Rock", "Ice", "Gas Giant"};
constexpr int32_t Surface_Last = 3;

// The planet size a planet or asteroid sector type names, when it exists.
const TPlanet_Size* Planet_Size_Of(const TSector_Type& Type) {
  // A non-null result proves that Planet_Details exists, which Build_Smallest_Planet_Size_Table
  // relies on when it reads the details unchecked.
  if (!Is_Planet_Kind(Type.Physical_Type) || !Type.Planet_Details) return nullptr;
  return Planet_Sizes.Find(Type.Planet_Details->Planet_Size_Number);
}

}  // namespace

// --- sector type ---------------------------------------------------------------

std::string TSector_Type::Get_Picture_File_Name() const {
  char Number[16];
  // The precision pads to at least four digits and does not cut longer numbers: Picture_Num 12
  // gives "0013", and the largest, 65535, gives "65536".
  std::snprintf(Number, sizeof Number, "%.4d", static_cast<int>(Picture_Num) + 1);
  const std::string Folder = Path_Settings ? Path_Settings->Get_Planet_Pictures_Folder() : std::string();
  return Folder + "p" + Number + ".bmp";
}

void TSector_Type::Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const {
  // Passes the zero-based Picture_Num as it is, while the file name counts from 1.
  Draw_Planet_Picture(Canvas, Picture_Num, X, Y, Transparent);
}

bool TSector_Type::Has_Size(uint8_t Size) const {
  // Details whose size field was absent keep 0, so for kinds 3 to 7 a Size of 0 matches them. A
  // planet without a known planet size matches nothing, not even 0.
  switch (Physical_Type) {
    case Kind_Planet:
    case Kind_Asteroids: {
      const TPlanet_Size* Planet_Size = Planet_Size_Of(*this);
      return Planet_Size && Planet_Size->Stellar_Size == Size;
    }
    case Kind_Storm:
      return Storm_Details && Storm_Details->Size == Size;
    case Kind_Star:
    case Kind_Destroyed_Star:
      return Star_Details && Star_Details->Size == Size;
    case Kind_Warp_Point:
      return Warp_Point_Details && Warp_Point_Details->Size == Size;
    case Kind_Comet:
      return Comet_Details && Comet_Details->Size == Size;
    default:
      return false;
  }
}

bool TSector_Type::Has_Planet_Atmosphere(uint8_t Atmosphere) const {
  return Is_Planet_Kind(Physical_Type) && Planet_Details && Planet_Details->Atmosphere == Atmosphere;
}

bool TSector_Type::Has_Planet_Physical_Type(uint8_t Surface) const {
  return Is_Planet_Kind(Physical_Type) && Planet_Details && Planet_Details->Surface == Surface;
}

bool TSector_Type::Has_Star_Age(uint8_t Age) const {
  return Is_Star_Kind(Physical_Type) && Star_Details && Star_Details->Age == Age;
}

bool TSector_Type::Has_Star_Color(uint8_t Color) const {
  return Is_Star_Kind(Physical_Type) && Star_Details && Star_Details->Color == Color;
}

bool TSector_Type::Has_Star_Luminosity(uint8_t Luminosity) const {
  return Is_Star_Kind(Physical_Type) && Star_Details && Star_Details->Luminosity == Luminosity;
}

bool TSector_Type::Is_Natural() const {
  const TPlanet_Size* Planet_Size = Planet_Size_Of(*this);
  // A missing planet size counts as natural, which also covers stars, storms and the other kinds
  // that have none.
  return !(Planet_Size && Planet_Size->Constructed);
}

// --- by number -------------------------------------------------------------------

TSector_Type* Get_Sector_Type(int32_t Number) { return Sector_Types.Find(Number); }

std::string Sector_Type_Name(int32_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  return Type ? Type->Description : std::string();
}

std::string Sector_Type_Picture_File_Name(int32_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  return Type ? Type->Get_Picture_File_Name() : std::string();
}

void Draw_Sector_Type_Picture(int32_t Number, TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) {
  if (const TSector_Type* Type = Get_Sector_Type(Number)) Type->Draw_Picture(Canvas, X, Y, Transparent);
}

// --- loading -----------------------------------------------------------------------

uint8_t TSector_Type_Data_File_Loader::Read_Named(const std::string& Key, std::string (*Name_Of)(int32_t),
                                                  int32_t Last) {
  std::string Value;
  if (!Get_Field(Key, Value)) return 0;
  for (int32_t Code = 1; Code <= Last; ++Code)
    if (Value == Name_Of(Code)) return static_cast<uint8_t>(Code);
  Report_Unknown_Value(Value, Key);
  return 0;
}

uint8_t TSector_Type_Data_File_Loader::Read_Size(const std::string& Key) {
  std::string Value;
  return Get_Field(Key, Value) ? Planet_Size_From_Name(Value) : 0;
}

void TSector_Type_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TSector_Type>();
  TSector_Type& Type = *Created;
  // The entry goes into the table before its fields are read, so if a conversion below throws, it
  // is already stored, with defaults in the fields not reached. Type is bound first because
  // Created is empty after the move.
  Sector_Types.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Picture Num", Value)) {
    Set_Record_Name("Picture Num " + Value);
    Type.Picture_Num = static_cast<uint16_t>(Text_To_Integer(Value));
  }
  if (Get_Field("Description", Value)) Type.Description = Value;
  Type.Physical_Type = Read_Named("Physical Type", Stellar_Object_Kind_Name, 7);

  // Has to follow the read of Physical Type. The details object is created before its fields are
  // read, so it exists even when they are absent.
  switch (Type.Physical_Type) {
    case Kind_Planet:
    case Kind_Asteroids: {
      Type.Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
      TSector_Type_Planet_Details& Details = *Type.Planet_Details;
      if (Get_Field("Planet Size", Value)) Details.Planet_Size_Number = Find_Planet_Size(Value, Type.Physical_Type);
      Details.Surface = Read_Named("Planet Physical Type", Get_Surface_Name, Surface_Last);
      Details.Atmosphere = Read_Named("Planet Atmosphere", Get_Atmosphere_Name, Atmosphere_Last);
      // The kind is tested first, so a planet's record is not asked for this field.
      if (Type.Physical_Type == Kind_Asteroids && Get_Field("Combat Tile", Value)) Details.Combat_Tile = Value;
      break;
    }
    case Kind_Star:
    case Kind_Destroyed_Star: {
      Type.Star_Details = std::make_unique<TSector_Type_Star_Details>();
      TSector_Type_Star_Details& Details = *Type.Star_Details;
      Details.Size = Read_Size("Star Size");
      Details.Age = Read_Named("Star Age", Star_Age_Name, 4);
      Details.Color = Read_Named("Star Color", Star_Color_Name, 7);
      Details.Luminosity = Read_Named("Star Luminosity", Star_Luminosity_Name, 4);
      break;
    }
    case Kind_Warp_Point: {
      Type.Warp_Point_Details = std::make_unique<TSector_Type_Warp_Point_Details>();
      TSector_Type_Warp_Point_Details& Details = *Type.Warp_Point_Details;
      Details.Size = Read_Size("Warp Point Size");
      if (Get_Field("Warp Point One-Way", Value)) Details.One_Way = Text_To_Boolean(Value);
      if (Get_Field("Unusual", Value)) Details.Unusual = Text_To_Boolean(Value);
      break;
    }
    case Kind_Storm: {
      Type.Storm_Details = std::make_unique<TSector_Type_Storm_Details>();
      TSector_Type_Storm_Details& Details = *Type.Storm_Details;
      Details.Size = Read_Size("Storm Size");
      if (Get_Field("Combat Tile", Value)) Details.Combat_Tile = Value;
      break;
    }
    case Kind_Comet:
      Type.Comet_Details = std::make_unique<TSector_Type_Comet_Details>();
      Type.Comet_Details->Size = Read_Size("Comet Size");
      break;
    default:
      break;
  }
}

bool Load_Sector_Types() {
  TSector_Type_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Sector_Types_File, "SectType.txt"));
  // The result is held back so that the rebuild runs either way; it comes after the load because
  // it walks the finished Sector_Types.
  const bool Result = Load_Data_File(Loader, "Sector Type Data File Errors: ");
  Build_Smallest_Planet_Size_Table();
  return Result;
}

void Clear_Sector_Types() { Sector_Types.Clear(); }

// --- atmospheres and surfaces ---------------------------------------------------------

std::string Get_Atmosphere_Name(int32_t Code) {
  // Code 0 is accepted here and gives "NA", whereas Get_Surface_Name starts at 1.
  if (Code < 0 || Code > Atmosphere_Last) return "";
  return Atmosphere_Names[Code];
}

uint8_t Atmosphere_From_Name(const std::string& Text) {
  for (int32_t Code = 1; Code <= Atmosphere_Last; ++Code)
    if (Text == Atmosphere_Names[Code]) return static_cast<uint8_t>(Code);
  return 0;
}

std::string Get_Surface_Name(int32_t Code) {
  if (Code < 1 || Code > Surface_Last) return "";
  return Surface_Names[Code];
}

uint8_t Surface_From_Name(const std::string& Text) {
  for (int32_t Code = 1; Code <= Surface_Last; ++Code)
    if (Text == Surface_Names[Code]) return static_cast<uint8_t>(Code);
  return 0;
}

void Build_Smallest_Planet_Size_Table() {
  // Starting from 99 lets a smaller size replace the mark: sizes 4, 2 and 3 for one combination
  // take the entry from 99 to 4, then to 2, and 3 changes nothing. Refilling also drops the
  // results of an earlier load.
  for (auto& Row : Smallest_Planet_Size) Row.fill(99);
  for (int32_t I = 1; I <= Sector_Type_Count(); ++I) {
    const TSector_Type& Type = Sector_Types[I];
    // Asteroids have the same details but must not count as planets here.
    if (Type.Physical_Type != Kind_Planet) continue;
    const TPlanet_Size* Planet_Size = Planet_Size_Of(Type);
    if (!Planet_Size) continue;
    const uint8_t Atmosphere = Type.Planet_Details->Atmosphere;
    const uint8_t Surface = Type.Planet_Details->Surface;
    // A name the loader did not know left 0, which has no entry.
    if (Atmosphere < 1 || Atmosphere > Atmosphere_Last || Surface < 1 || Surface > Surface_Last) continue;
    uint8_t& Entry = Smallest_Planet_Size[Atmosphere][Surface];
    if (Planet_Size->Stellar_Size < Entry) Entry = Planet_Size->Stellar_Size;
  }
}
