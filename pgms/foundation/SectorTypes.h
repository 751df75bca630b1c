#pragma once
// Sector types (SectType.txt): the catalogue of stellar objects the galaxy
// is made of. Each has a picture, a physical kind (1 planet, 2 asteroids,
// 3 storm, 4 star, 5 warp point, 6 destroyed star, 7 comet) and the details
// of that kind. Space objects keep their sector type's number for their
// picture and data.
//
// Also here: the names of planet atmospheres and surfaces, which the loader
// reads, and the table of smallest planet sizes per atmosphere and surface
// that is rebuilt after every load.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/DataFileLoader.h"
#include "foundation/RuleTable.h"

class TCanvas;

// Kinds 1 and 2.
class TSector_Type_Planet_Details {
public:
  uint8_t Planet_Size_Number = 0;  // in Planet_Sizes, 0 = none
  uint8_t Surface = 0;             // 1 Rock, 2 Ice, 3 Gas Giant
  uint8_t Atmosphere = 0;          // 1 None .. 5 Carbon Dioxide
  std::string Combat_Tile;         // read for asteroids only
};

// Kinds 4 and 6.
class TSector_Type_Star_Details {
public:
  uint8_t Size = 0;        // 1 Tiny .. 5 Huge
  uint8_t Age = 0;         // 1 Young .. 4 Ancient
  uint8_t Color = 0;       // 1..7
  uint8_t Luminosity = 0;  // 1 Dim .. 4 Super Bright
};

// Kind 5.
class TSector_Type_Warp_Point_Details {
public:
  uint8_t Size = 0;
  bool One_Way = false;
  bool Unusual = false;
};

// Kind 3.
class TSector_Type_Storm_Details {
public:
  uint8_t Size = 0;
  std::string Combat_Tile;
};

// Kind 7.
class TSector_Type_Comet_Details {
public:
  uint8_t Size = 0;
};

class TSector_Type {
public:
  TSector_Type() = default;
  TSector_Type(const TSector_Type&) = delete;
  TSector_Type& operator=(const TSector_Type&) = delete;

  // The planet pictures folder + "p" + (Picture_Num + 1) in four digits +
  // ".bmp": picture 0 is "p0001.bmp".
  std::string Get_Picture_File_Name() const;
  // Picture Picture_Num of the planet sheet.
  void Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const;

  // Kinds 1 and 2: the Stellar_Size of the planet size (false without one);
  // kinds 3..7: the details' size; kind 0: false.
  bool Has_Size(uint8_t Size) const;
  // Kinds 1 and 2 with that detail value.
  bool Has_Planet_Atmosphere(uint8_t Atmosphere) const;
  bool Has_Planet_Physical_Type(uint8_t Surface) const;
  // Kinds 4 and 6 with that detail value.
  bool Has_Star_Age(uint8_t Age) const;
  bool Has_Star_Color(uint8_t Color) const;
  bool Has_Star_Luminosity(uint8_t Luminosity) const;
  // False only for a planet or asteroid field whose planet size exists and
  // is Constructed.
  bool Is_Natural() const;

  uint8_t Physical_Type = 0;  // 1..7, 0 when the text matched none
  uint16_t Picture_Num = 0;
  std::string Description;
  // Exactly the one that fits Physical_Type exists (none for kind 0).
  std::unique_ptr<TSector_Type_Planet_Details> Planet_Details;
  std::unique_ptr<TSector_Type_Star_Details> Star_Details;
  std::unique_ptr<TSector_Type_Warp_Point_Details> Warp_Point_Details;
  std::unique_ptr<TSector_Type_Storm_Details> Storm_Details;
  std::unique_ptr<TSector_Type_Comet_Details> Comet_Details;
};

extern TRule_Table<TSector_Type> Sector_Types;
inline int32_t Sector_Type_Count() { return Sector_Types.Count(); }

// Looked up by number for the space objects that keep one: a number of 0
// or past the table is no sector type, with an empty name and picture file
// and nothing drawn.
TSector_Type* Get_Sector_Type(int32_t Number);
std::string Sector_Type_Name(int32_t Number);  // its Description
std::string Sector_Type_Picture_File_Name(int32_t Number);
void Draw_Sector_Type_Picture(int32_t Number, TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent);

class TSector_Type_Data_File_Loader : public TData_File_Loader {
public:
  using TData_File_Loader::TData_File_Loader;

protected:
  void Read_Record(int32_t Record_Number) override;

private:
  // The number 1..Last whose name Name_Of gives equals the text of Key; an
  // unknown text adds an "Unknown value" line and gives 0.
  uint8_t Read_Named(const std::string& Key, std::string (*Name_Of)(int32_t), int32_t Last);
  uint8_t Read_Size(const std::string& Key);
};

// Loads data\SectType.txt (mod first); shows the error lines titled "Sector
// Type Data File Errors: " and the path; then, with or without errors,
// rebuilds Smallest_Planet_Size. False when there were error lines.
bool Load_Sector_Types();
void Clear_Sector_Types();

// --- atmospheres and surfaces ---------------------------------------------------

// 0 "NA", 1 "None", 2 "Methane", 3 "Oxygen", 4 "Hydrogen", 5 "Carbon
// Dioxide"; other codes give an empty text.
std::string Get_Atmosphere_Name(int32_t Code);
// The code 1..5 whose name equals the text exactly; 0 when none ("NA" never
// matches).
uint8_t Atmosphere_From_Name(const std::string& Text);
// 1 "Rock", 2 "Ice", 3 "Gas Giant"; other codes give an empty text.
std::string Get_Surface_Name(int32_t Code);
uint8_t Surface_From_Name(const std::string& Text);

// Smallest_Planet_Size[atmosphere 1..5][surface 1..3]: the smallest stellar
// size among the planet sector types (kind 1) of that atmosphere and
// surface whose planet size exists; 99 when there is none. Row and column 0
// are unused.
extern std::array<std::array<uint8_t, 4>, 6> Smallest_Planet_Size;
void Build_Smallest_Planet_Size_Table();
