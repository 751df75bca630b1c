/*
 * Implements stars, warp points, storms and comets as space objects that keep a sector type number
 * and look up their size, age, colour and brightness in that type's record when asked. The common
 * base draws them, copies the shared fields and frames the stream record, into which stars and
 * warp points put their extra fields through Write_Own_Fields and Read_Own_Fields. Warp point
 * names and storm sight are worked out per call from the global system list, so the answers follow
 * exploration and detection. The functions at the end translate planet surface and system type
 * codes into texts and numbers.
 */
#include "galaxy/StellarObjects.h"

#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/SectorTypes.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SystemList.h"

namespace {

// Details of a sector-type number; none for a number no record has or a
// record of another physical kind.
const TSector_Type_Star_Details* Star_Details_Of(uint16_t Number) {
  const TSector_Type* Type = Get_Sector_Type(Number);
  // The pointer is borrowed: the sector type record keeps ownership of its details, so callers
  // only read through it.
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

// --- TStellar_Object -------------------------------------------------------------------------

std::string TStellar_Object::Get_Kind_Name() const { return Sector_Type_Name(Sector_Type); }

int32_t TStellar_Object::Get_Ability_Descriptions(std::vector<std::string>& Lines) {
  return Inherent_Abilities.Get_Descriptions(Lines);
}

void TStellar_Object::Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t,
                           bool) {
  Draw_Sector_Type_Picture(Sector_Type, Canvas, Left, Top, Transparent);
}

std::string TStellar_Object::Get_Picture_File() const { return Sector_Type_Picture_File_Name(Sector_Type); }

// The order here is the file layout: head and abilities, sector type, then the subclass's fields.
// Read_From_Stream must take them in the same order. Both flags are ignored, so a record has the
// same form in a map as in a full save.
bool TStellar_Object::Write_To_Stream(TStream_Writer& Writer, bool, bool) const {
  Write_Record_Head_And_Abilities(Writer);
  Write_Word(Writer, Sector_Type);
  Write_Own_Fields(Writer);
  return true;
}

// A failed read becomes false instead of an exception. Fields read before the failure keep their
// new values, so after false the object is a mixture of old and new.
bool TStellar_Object::Read_From_Stream(TStream_Reader& Reader, bool) {
  try {
    Read_Record_Head_And_Abilities(Reader);
    Sector_Type = Read_Word(Reader);
    Read_Own_Fields(Reader);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

void TStellar_Object::Clear() {
  TSpace_Object::Clear();
  Sector_Type = 0;
}

// The shared part of each Assign below; the subclass then copies whatever fields it adds. New_Id
// is passed on separately because the copy is an object of its own.
void TStellar_Object::Assign_Stellar(const TStellar_Object& Other, uint16_t New_Id) {
  Assign_Place(Other, New_Id);
  Sector_Type = Other.Sector_Type;
}

// --- TStar ----------------------------------------------------------------------------------

uint8_t TStar::Get_Star_Size() const {
  // 0 stands for unknown: the number has no record, or the record describes something other than a
  // star. The other detail getters follow the same rule.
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

void TStar::Write_Own_Fields(TStream_Writer& Writer) const { Write_String(Writer, Name); }

void TStar::Read_Own_Fields(TStream_Reader& Reader) { Name = Read_String(Reader); }

void TStar::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TStar& Other = Same_Class<TStar>(Source);
  Assign_Stellar(Other, New_Id);
  Name = Other.Name;
}

void TStar::Clear() {
  TStellar_Object::Clear();
  Name.clear();
}

// Only type and name change; position and abilities stay as they were.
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
  // Goes through the checked getter, so the system list is never asked about a number it does not
  // hold. The name depends on Current_Player: two players can get different names for the same
  // warp point, and exploring the destination changes it.
  const uint8_t Destination = Get_Destination_System();
  if (Destination == 0 || !System_List().Is_Explored_By(Destination, Current_Player)) return "Warp Point";
  return "Warp Point to " + System_List().Get_System_Name(Destination);
}

uint8_t TWarp_Point::Get_Warp_Point_Size() const {
  const TSector_Type_Warp_Point_Details* Details = Warp_Point_Details_Of(Sector_Type);
  return Details ? Details->Size : 0;
}

// Writes the stored number, not the answer of Get_Destination_System, so a destination that names
// no system survives saving and loading unchanged.
void TWarp_Point::Write_Own_Fields(TStream_Writer& Writer) const {
  Write_Byte(Writer, Destination_System);
  Write_Byte(Writer, Destination_Sector);
}

void TWarp_Point::Read_Own_Fields(TStream_Reader& Reader) {
  // Kept as read even when it names no system; Get_Destination_System
  // answers such a number as none.
  Destination_System = Read_Byte(Reader);
  Destination_Sector = Read_Sector_Number(Reader);
  Note_Warp_Network_Change();
}

void TWarp_Point::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  const TWarp_Point& Other = Same_Class<TWarp_Point>(Source);
  Assign_Stellar(Other, New_Id);
  Destination_System = Other.Destination_System;
  Destination_Sector = Other.Destination_Sector;
  // A copy brings in another destination, so it counts as a change of the network just as setting
  // one does. The call comes after both fields hold their new values.
  Note_Warp_Network_Change();
}

void TWarp_Point::Clear() {
  TStellar_Object::Clear();
  Destination_System = 0;
  Destination_Sector = 0;
  Note_Warp_Network_Change();
}

void TWarp_Point::Set_Warp_Point(uint16_t New_Sector_Type, uint8_t New_Destination_System,
                                 uint8_t New_Destination_Sector) {
  Sector_Type = New_Sector_Type;
  Destination_System = New_Destination_System;
  Destination_Sector = New_Destination_Sector;
  Note_Warp_Network_Change();
}

// Redirects an existing warp point and keeps its sector type, and with it its size and picture.
void TWarp_Point::Set_Destination(uint8_t New_Destination_System, uint8_t New_Destination_Sector) {
  Destination_System = New_Destination_System;
  Destination_Sector = New_Destination_Sector;
  Note_Warp_Network_Change();
}

// Destroying a warp point takes its route away, so this has to be reported too.
TWarp_Point::~TWarp_Point() { Note_Warp_Network_Change(); }

uint8_t TWarp_Point::Get_Destination_System() const {
  // Systems are numbered from 1, so the count is also the highest valid number. With 100 systems,
  // 100 is returned as it is, 101 gives 0, and a stored 0 stays 0. Checking per call keeps the
  // answer right when the list changes size.
  return Destination_System <= System_List().Count() ? Destination_System : 0;
}

std::string TWarp_Point::Get_Destination_Name() const {
  const uint8_t Destination = Get_Destination_System();
  // Unlike Get_Name, an unknown destination gives an empty text here, with no generic wording.
  if (Destination == 0 || !System_List().Is_Explored_By(Destination, Current_Player)) return "";
  return System_List().Get_System_Name(Destination);
}

std::string TWarp_Point::Get_Warp_Point_Size_Text() const { return Planet_Size_Name(Get_Warp_Point_Size()); }

std::string TWarp_Point::Get_One_Way_Text() const { return Is_One_Way() ? "Yes" : "No"; }

// --- TStorm ---------------------------------------------------------------------------------------

uint8_t TStorm::Get_Storm_Size() const {
  const TSector_Type_Storm_Details* Details = Storm_Details_Of(Sector_Type);
  return Details ? Details->Size : 0;
}

void TStorm::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  // A storm adds no fields to copy beyond the stellar ones.
  Assign_Stellar(Same_Class<TStorm>(Source), New_Id);
}

// The order of the tests matters. The omnipresent option and viewer 0 see everything; then
// exploration is required, even of the storm's owner. After that, detection of any one kind above
// 0 in the system is enough: levels 0, 0, 1, 0, 0 show the storm. Its level is not compared with
// the sector's obscuration.
bool TStorm::Is_Visible_To(uint8_t Empire) const {
  if (Game_Options().Omnipresent_View || Empire == 0) return true;
  if (System == 0 || !System_List().Is_Explored_By(System, Empire)) return false;
  if (Get_Owner() == Empire && Has_Detection()) return true;
  TSensor_Levels Detection{};
  System_List().Get_System(System)->Get_Empire_Detection(Empire, Detection);  // explored, so it exists
  // Sensor kinds start at 1; entry 0 is not a kind and is skipped.
  for (uint8_t Kind = 1; Kind <= Sensor_Kind_Count; ++Kind)
    if (Detection[Kind] > 0) return true;
  return false;
}

std::string TStorm::Get_Storm_Size_Text() const { return Planet_Size_Name(Get_Storm_Size()); }

// --- TComet ---------------------------------------------------------------------------------------

uint8_t TComet::Get_Comet_Size() const {
  const TSector_Type_Comet_Details* Details = Comet_Details_Of(Sector_Type);
  return Details ? Details->Size : 0;
}

void TComet::Assign(const TSpace_Object& Source, uint16_t New_Id) {
  Assign_Stellar(Same_Class<TComet>(Source), New_Id);
}

// --- planet surfaces and system physical types ------------------------------------------------

std::string Get_Surface_Description(int32_t Surface) {
  switch (Surface) {
    case 1: return "a Rock planet";
    case 2: return "an Ice planet";
    case 3: return "a Gas Giant planet";
    default: return "";
  }
}

// Uses the surface codes of Get_Surface_Description: surface 2, ice, gives 98. Any other code
// gives 0, meaning no ability. A new surface needs a case here, in the description and in the
// design type below.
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

// Refuses a single pair, atmosphere 1 on a gas giant: (1, 3) is false, while (1, 1) and (2, 3) are
// true. Codes are not range-checked, so unknown ones pass as valid.
bool Is_Valid_Home_Planet_Type(int32_t Atmosphere, int32_t Surface) { return !(Atmosphere == 1 && Surface == 3); }

// The codes are those of TSystem's Physical_Type; its initial 0 gives an empty text.
std::string Get_System_Physical_Type_Name(int32_t Code) {
  switch (Code) {
    case 1: return "Normal";
    case 2: return "Nebulae";
    case 3: return "Black Hole";
    default: return "";
  }
}
