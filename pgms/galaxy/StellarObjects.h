#pragma once
// The fixed furniture of a star system: stars (type code 1), warp points
// (2), storms (3) and comets (6). They have no owner, take no orders and
// never move. Each keeps the number of its sector type (SectType.txt), which
// gives its look, kind name and sizes; its abilities are its inherent list,
// copied from the sector or system type when the galaxy is built.
//
// A sector-type number of 0 or past the table is no sector type: the kind
// name and picture file are empty, the sizes 0, and nothing is drawn.
//
// Also here: the name tables of planet surfaces (descriptions and the
// abilities and design types that go with them) and of system physical
// types. The atmosphere and surface names themselves are with the sector
// types (foundation/SectorTypes.h).
#include <cstdint>
#include <string>

#include "galaxy/SpaceObject.h"

// --- what the four share -------------------------------------------------------------------

class TStellar_Object : public TSpace_Object {
public:
  // The sector type's name; empty for no sector type.
  std::string Get_Kind_Name() const override;
  TAbilities_Base* Get_Abilities() override { return &Inherent_Abilities; }
  bool Is_Stellar_Object() const override { return true; }
  int32_t Get_Ability_Descriptions(std::vector<std::string>& Lines) override;
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t Direction, bool Use_Direction,
            uint8_t Viewer, bool Hide_Count) override;
  std::string Get_Picture_File() const override;

  // The same record in every stream (the flags are ignored): the record
  // head, the inherent abilities, Sector_Type (word), then the class's own
  // fields.
  bool Write_To_Stream(TStream_Writer& Writer, bool Map_Only, bool Player_Update) const override;
  // False when the stream fails (short, damaged, or a location no table
  // holds).
  bool Read_From_Stream(TStream_Reader& Reader, bool Player_Update) override;
  // Location and class fields back to 0 and empty.
  void Clear() override;

  uint16_t Sector_Type = 0;  // 0 = none

protected:
  // The fields a class adds after Sector_Type in its record.
  virtual void Write_Own_Fields(TStream_Writer&) const {}
  virtual void Read_Own_Fields(TStream_Reader&) {}
  // The id, location, inherent abilities and sector type of Other.
  void Assign_Stellar(const TStellar_Object& Other, uint16_t New_Id);
};

// --- stars -------------------------------------------------------------------------------

class TStar : public TStellar_Object {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Star; }
  std::string Get_Name() const override { return Name; }
  uint8_t Get_Star_Size() const override;
  uint8_t Get_Star_Age() const override;
  uint8_t Get_Star_Color() const override;
  uint8_t Get_Star_Brightness() const override;

  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TStar>(); }
  // The id, location, class fields and a copy of the inherent abilities.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Clear() override;
  // No name and no sector type.
  bool Is_Unused() const override { return Name.empty() && Sector_Type == 0; }

  bool Uses_Sector_Concealment() const override { return false; }
  uint16_t Get_Sector_Type_Index() const override { return Sector_Type; }

  void Set_Star(uint16_t New_Sector_Type, const std::string& New_Name) override;
  std::string Get_Star_Size_Text() const override;
  std::string Get_Star_Age_Text() const override;
  std::string Get_Star_Color_Text() const override;
  std::string Get_Star_Brightness_Text() const override;

  std::string Name;

protected:
  // Name (string).
  void Write_Own_Fields(TStream_Writer& Writer) const override;
  void Read_Own_Fields(TStream_Reader& Reader) override;
};

// --- warp points ---------------------------------------------------------------------------

class TWarp_Point : public TStellar_Object {
public:
  TWarp_Point() = default;
  ~TWarp_Point() override;
  TWarp_Point(const TWarp_Point&) = delete;
  TWarp_Point& operator=(const TWarp_Point&) = delete;
  uint8_t Get_Object_Type() const override { return Object_Type_Warp_Point; }
  // "Warp Point", and " to " with the destination's name once the current
  // player has explored it.
  std::string Get_Name() const override;
  uint8_t Get_Warp_Point_Size() const override;
  // No warp point is one-way, whatever its sector type says.
  bool Is_One_Way() const override { return false; }

  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TWarp_Point>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  void Clear() override;
  // No sector type and no destination.
  bool Is_Unused() const override { return Sector_Type == 0 && Destination_System == 0; }

  bool Is_Warp_Point() const override { return true; }
  bool Uses_Sector_Concealment() const override { return false; }
  uint16_t Get_Sector_Type_Index() const override { return Sector_Type; }

  void Set_Warp_Point(uint16_t New_Sector_Type, uint8_t New_Destination_System,
                      uint8_t New_Destination_Sector) override;
  void Set_Destination(uint8_t New_Destination_System, uint8_t New_Destination_Sector) override;
  // The destination system, 0 when there is none or the stored number names
  // no system of the list (a damaged file): such a warp point leads nowhere.
  uint8_t Get_Destination_System() const override;
  uint8_t Get_Destination_Sector() const override { return Destination_Sector; }
  // The destination's name once the current player has explored it, else empty.
  std::string Get_Destination_Name() const override;
  std::string Get_Warp_Point_Size_Text() const override;
  // "Yes" when one-way, else "No".
  std::string Get_One_Way_Text() const override;

  uint8_t Destination_System = 0;  // 0 = none
  uint8_t Destination_Sector = 0;

protected:
  // Destination_System and Destination_Sector (bytes). A destination sector
  // past the grid fails the read; a destination system past the system list
  // is kept as read and answered as none.
  void Write_Own_Fields(TStream_Writer& Writer) const override;
  void Read_Own_Fields(TStream_Reader& Reader) override;
};

// --- storms ----------------------------------------------------------------------------------

class TStorm : public TStellar_Object {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Storm; }
  std::string Get_Name() const override { return "Storm"; }
  uint8_t Get_Storm_Size() const override;

  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TStorm>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  bool Is_Unused() const override { return Sector_Type == 0; }

  bool Uses_Sector_Concealment() const override { return false; }
  // Its sight obscuration counts for its sector.
  bool Projects_Sector_Abilities() const override { return true; }
  bool Is_Asteroids_Or_Storm() const override { return true; }
  // A storm is seen by exploring its system with any sensor there, not by
  // beating a concealment.
  bool Is_Visible_To(uint8_t Empire) const override;
  bool Has_Own_Sight_Rule() const override { return true; }
  uint16_t Get_Sector_Type_Index() const override { return Sector_Type; }

  void Set_Storm(uint16_t New_Sector_Type) override { Sector_Type = New_Sector_Type; }
  std::string Get_Storm_Size_Text() const override;
};

// --- comets ----------------------------------------------------------------------------------
// Never built by the game itself; they come only from saved games and maps.

class TComet : public TStellar_Object {
public:
  uint8_t Get_Object_Type() const override { return Object_Type_Comet; }
  // Comets go by the storm's name.
  std::string Get_Name() const override { return "Storm"; }
  uint8_t Get_Comet_Size() const override;

  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TComet>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override;
  bool Is_Unused() const override { return Sector_Type == 0; }

  void Set_Comet(uint16_t New_Sector_Type) override { Sector_Type = New_Sector_Type; }
};

// --- planet surfaces and system physical types ----------------------------------------------

// 1 "a Rock planet", 2 "an Ice planet", 3 "a Gas Giant planet"; else empty.
std::string Get_Surface_Description(int32_t Surface);
// The colonize ability of a surface: 1 gives 97 (rock), 2 gives 98 (ice),
// 3 gives 99 (gas giant); 0 otherwise.
int32_t Get_Colonize_Ability_For_Surface(int32_t Surface);
// The colony-ship design type of a surface: 1 gives 9 "Colony (Rock)", 2
// gives 10 "Colony (Ice)", 3 gives 11 "Colony (Gas)"; 0 otherwise.
int32_t Get_Colony_Design_Type_For_Surface(int32_t Surface);
// Every pair but a gas giant without atmosphere (atmosphere 1, surface 3).
bool Is_Valid_Home_Planet_Type(int32_t Atmosphere, int32_t Surface);
// 1 "Normal", 2 "Nebulae", 3 "Black Hole"; else empty.
std::string Get_System_Physical_Type_Name(int32_t Code);
