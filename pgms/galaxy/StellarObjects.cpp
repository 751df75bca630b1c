#include "galaxy/StellarObjects.h"

#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/SectorTypes.h"
#include "galaxy/GalaxyLinks.h"

namespace {

template <class T>
std::unique_ptr<TSpace_Object> Make() {
  return std::make_unique<T>();
}

// Details of a sector-type number; none for a number no record has or a
// record of another physical kind.
const TSector_Type_Star_Details* Star_Details_Of(uint16_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  return Type ? Type->Star_Details.get() : nullptr;
}

const TSector_Type_Warp_Point_Details* Warp_Point_Details_Of(uint16_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  return Type ? Type->Warp_Point_Details.get() : nullptr;
}

const TSector_Type_Storm_Details* Storm_Details_Of(uint16_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  return Type ? Type->Storm_Details.get() : nullptr;
}

const TSector_Type_Comet_Details* Comet_Details_Of(uint16_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  return Type ? Type->Comet_Details.get() : nullptr;
}

}  // namespace

void Register_Stellar_Object_Classes() {
  Register_Space_Object_Class(Object_Type_Star, &Make<TStar>);
  Register_Space_Object_Class(Object_Type_Warp_Point, &Make<TWarp_Point>);
  Register_Space_Object_Class(Object_Type_Storm, &Make<TStorm>);
  Register_Space_Object_Class(Object_Type_Comet, &Make<TComet>);
}

// --- TStar ----------------------------------------------------------------------------------

std::string TStar::Get_Kind_Name() const { return Sector_Type_Name(Sector_Type); }

uint8_t TStar::Get_Star_Size() const {
  const TSector_Type_Star_Details* Details = Star_Details_Of(Sector_Type);
  return Details ? Details->Size : 0;
}

uint8_t TStar::Get_Star_Age() const {
  const TSector_Type_Star_Details* Details = Star_Details_Of(Sector_Type);
  return Details ? Details->Age : 0;
}

uint8_t TStar::Get_Star_Color() const {
  const TSector_Type_Star_Details* Details = Star_Details_Of(Sector_Type);
  return Details ? Details->Color : 0;
}

uint8_t TStar::Get_Star_Brightness() const {
  const TSector_Type_Star_Details* Details = Star_Details_Of(Sector_Type);
  return Details ? Details->Luminosity : 0;
}

std::unique_ptr<TSpace_Object> TStar::New_Instance() const { return std::make_unique<TStar>(); }

bool TStar::Write_To_Stream(TStream_Writer& Writer, bool, bool) const {
  Write_Record_Head_And_Abilities(Writer);
  Write_Word(Writer, Sector_Type);
  Write_String(Writer, Name);
  return true;
}

bool TStar::Read_From_Stream(TStream_Reader& Reader, bool) {
  try {
    Read_Record_Head_And_Abilities(Reader);
    Sector_Type = Read_Word(Reader);
    Name = Read_String(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TStar::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TStar& Other = Same_Class<TStar>(Source);
  Assign_Place(Other, New_Id);
  Sector_Type = Other.Sector_Type;
  Name = Other.Name;
}

void TStar::Clear() {
  TSpace_Object::Clear();
  Sector_Type = 0;
  Name.clear();
}

bool TStar::Is_Unused() const { return Name.empty() && Sector_Type == 0; }

int32_t TStar::Get_Ability_Descriptions(std::vector<std::string>& Lines) {
  return Inherent_Abilities.Get_Descriptions(Lines);
}

void TStar::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t, bool) {
  Draw_Sector_Type_Picture(Sector_Type, Canvas, Left, Top, Transparent);
}

std::string TStar::Get_Picture_File() const { return Sector_Type_Picture_File_Name(Sector_Type); }

void TStar::Set_Star(uint16_t New_Sector_Type, const std::string& New_Name) {
  Sector_Type = New_Sector_Type;
  Name = New_Name;
}

std::string TStar::Get_Star_Size_Text() const { return Planet_Size_Name(Get_Star_Size()); }
std::string TStar::Get_Star_Age_Text() const { return Star_Age_Name(Get_Star_Age()); }
std::string TStar::Get_Star_Color_Text() const { return Star_Color_Name(Get_Star_Color()); }
std::string TStar::Get_Star_Brightness_Text() const { return Star_Luminosity_Name(Get_Star_Brightness()); }

// --- TWarp_Point -----------------------------------------------------------------------------

std::string TWarp_Point::Get_Name() const {
  const uint8_t Destination = Get_Destination_System();
  if (Destination == 0 || !Galaxy::Is_Explored_By(Destination, Current_Player)) return "Warp Point";
  return "Warp Point to " + Galaxy::Get_System_Name(Destination);
}

std::string TWarp_Point::Get_Kind_Name() const { return Sector_Type_Name(Sector_Type); }

uint8_t TWarp_Point::Get_Warp_Point_Size() const {
  const TSector_Type_Warp_Point_Details* Details = Warp_Point_Details_Of(Sector_Type);
  return Details ? Details->Size : 0;
}

std::unique_ptr<TSpace_Object> TWarp_Point::New_Instance() const { return std::make_unique<TWarp_Point>(); }

bool TWarp_Point::Write_To_Stream(TStream_Writer& Writer, bool, bool) const {
  Write_Record_Head_And_Abilities(Writer);
  Write_Word(Writer, Sector_Type);
  Write_Byte(Writer, Destination_System);
  Write_Byte(Writer, Destination_Sector);
  return true;
}

bool TWarp_Point::Read_From_Stream(TStream_Reader& Reader, bool) {
  try {
    Read_Record_Head_And_Abilities(Reader);
    Sector_Type = Read_Word(Reader);
    // Kept as read even when it names no system; Get_Destination_System
    // answers such a number as none.
    Destination_System = Read_Byte(Reader);
    Destination_Sector = Read_Sector_Number(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TWarp_Point::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TWarp_Point& Other = Same_Class<TWarp_Point>(Source);
  Assign_Place(Other, New_Id);
  Sector_Type = Other.Sector_Type;
  Destination_System = Other.Destination_System;
  Destination_Sector = Other.Destination_Sector;
}

void TWarp_Point::Clear() {
  TSpace_Object::Clear();
  Sector_Type = 0;
  Destination_System = 0;
  Destination_Sector = 0;
}

bool TWarp_Point::Is_Unused() const { return Sector_Type == 0 && Destination_System == 0; }

int32_t TWarp_Point::Get_Ability_Descriptions(std::vector<std::string>& Lines) {
  return Inherent_Abilities.Get_Descriptions(Lines);
}

void TWarp_Point::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t, bool) {
  Draw_Sector_Type_Picture(Sector_Type, Canvas, Left, Top, Transparent);
}

std::string TWarp_Point::Get_Picture_File() const { return Sector_Type_Picture_File_Name(Sector_Type); }

void TWarp_Point::Set_Warp_Point(uint16_t New_Sector_Type, uint8_t New_Destination_System,
                                 uint8_t New_Destination_Sector) {
  Sector_Type = New_Sector_Type;
  Destination_System = New_Destination_System;
  Destination_Sector = New_Destination_Sector;
}

void TWarp_Point::Set_Destination(uint8_t New_Destination_System, uint8_t New_Destination_Sector) {
  Destination_System = New_Destination_System;
  Destination_Sector = New_Destination_Sector;
}

uint8_t TWarp_Point::Get_Destination_System() const {
  return Destination_System <= Galaxy::System_Count() ? Destination_System : 0;
}

std::string TWarp_Point::Get_Destination_Name() const {
  const uint8_t Destination = Get_Destination_System();
  if (Destination == 0 || !Galaxy::Is_Explored_By(Destination, Current_Player)) return "";
  return Galaxy::Get_System_Name(Destination);
}

std::string TWarp_Point::Get_Warp_Point_Size_Text() const { return Planet_Size_Name(Get_Warp_Point_Size()); }

std::string TWarp_Point::Get_One_Way_Text() const { return Is_One_Way() ? "Yes" : "No"; }

// --- TStorm ---------------------------------------------------------------------------------------

std::string TStorm::Get_Kind_Name() const { return Sector_Type_Name(Sector_Type); }

uint8_t TStorm::Get_Storm_Size() const {
  const TSector_Type_Storm_Details* Details = Storm_Details_Of(Sector_Type);
  return Details ? Details->Size : 0;
}

std::unique_ptr<TSpace_Object> TStorm::New_Instance() const { return std::make_unique<TStorm>(); }

bool TStorm::Write_To_Stream(TStream_Writer& Writer, bool, bool) const {
  Write_Record_Head_And_Abilities(Writer);
  Write_Word(Writer, Sector_Type);
  return true;
}

bool TStorm::Read_From_Stream(TStream_Reader& Reader, bool) {
  try {
    Read_Record_Head_And_Abilities(Reader);
    Sector_Type = Read_Word(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TStorm::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TStorm& Other = Same_Class<TStorm>(Source);
  Assign_Place(Other, New_Id);
  Sector_Type = Other.Sector_Type;
}

void TStorm::Clear() {
  TSpace_Object::Clear();
  Sector_Type = 0;
}

bool TStorm::Is_Visible_To(uint8_t Empire) const {
  if (Galaxy::Omnipresent_View() || Empire == 0) return true;
  if (System == 0 || !Galaxy::Is_Explored_By(System, Empire)) return false;
  if (Get_Owner() == Empire && Has_Detection()) return true;
  TSensor_Levels Detection{};
  Galaxy::Get_Empire_Detection(System, Empire, Detection);
  for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind)
    if (Detection[Kind] > 0) return true;
  return false;
}

int32_t TStorm::Get_Ability_Descriptions(std::vector<std::string>& Lines) {
  return Inherent_Abilities.Get_Descriptions(Lines);
}

void TStorm::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t, bool) {
  Draw_Sector_Type_Picture(Sector_Type, Canvas, Left, Top, Transparent);
}

std::string TStorm::Get_Picture_File() const { return Sector_Type_Picture_File_Name(Sector_Type); }

std::string TStorm::Get_Storm_Size_Text() const { return Planet_Size_Name(Get_Storm_Size()); }

// --- TComet ---------------------------------------------------------------------------------------

std::string TComet::Get_Kind_Name() const { return Sector_Type_Name(Sector_Type); }

uint8_t TComet::Get_Comet_Size() const {
  const TSector_Type_Comet_Details* Details = Comet_Details_Of(Sector_Type);
  return Details ? Details->Size : 0;
}

std::unique_ptr<TSpace_Object> TComet::New_Instance() const { return std::make_unique<TComet>(); }

bool TComet::Write_To_Stream(TStream_Writer& Writer, bool, bool) const {
  Write_Record_Head_And_Abilities(Writer);
  Write_Word(Writer, Sector_Type);
  return true;
}

bool TComet::Read_From_Stream(TStream_Reader& Reader, bool) {
  try {
    Read_Record_Head_And_Abilities(Reader);
    Sector_Type = Read_Word(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TComet::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TComet& Other = Same_Class<TComet>(Source);
  Assign_Place(Other, New_Id);
  Sector_Type = Other.Sector_Type;
}

void TComet::Clear() {
  TSpace_Object::Clear();
  Sector_Type = 0;
}

int32_t TComet::Get_Ability_Descriptions(std::vector<std::string>& Lines) {
  return Inherent_Abilities.Get_Descriptions(Lines);
}

void TComet::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t, bool) {
  Draw_Sector_Type_Picture(Sector_Type, Canvas, Left, Top, Transparent);
}

std::string TComet::Get_Picture_File() const { return Sector_Type_Picture_File_Name(Sector_Type); }

// --- planet surfaces and system physical types ------------------------------------------------

std::string Get_Surface_Description(int32_t Surface) {
  switch (Surface) {
    case 1: return "a Rock planet";
    case 2: return "an Ice planet";
    case 3: return "a Gas Giant planet";
    default: return "";
  }
}

int32_t Get_Colonize_Ability_For_Surface(int32_t Surface) {
  switch (Surface) {
    case 1: return 97;
    case 2: return 98;
    case 3: return 99;
    default: return 0;
  }
}

int32_t Get_Colony_Design_Type_For_Surface(int32_t Surface) {
  switch (Surface) {
    case 1: return 9;
    case 2: return 10;
    case 3: return 11;
    default: return 0;
  }
}

bool Is_Valid_Home_Planet_Type(int32_t Atmosphere, int32_t Surface) { return !(Atmosphere == 1 && Surface == 3); }

std::string Get_System_Physical_Type_Name(int32_t Code) {
  switch (Code) {
    case 1: return "Normal";
    case 2: return "Nebulae";
    case 3: return "Black Hole";
    default: return "";
  }
}
