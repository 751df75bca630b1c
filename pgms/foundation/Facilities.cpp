/*
 * Fills the global Facility_Types table from the facility data file and answers for one type its
 * picture, its scaled cost and its checksum. Load_Facilities hands a loader to Load_Data_File;
 * Read_Record then puts one TFacility at the end of the table and fills it field by field, leaving
 * cost, requirements and abilities to readers of their own that draw on the same record. The game
 * options add up the checksums of the loaded types to tell whether a saved game was made with the
 * same data, so they mean something only after loading.
 */
#include "foundation/Facilities.h"

#include <cstdio>

#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/ShipComponents.h"

TRule_Table<TFacility> Facility_Types;

std::string Get_Facility_Restriction_Name(int32_t Restriction) {
  switch (Restriction) {
    case Facility_Restriction_None:
      return "None";
    case Facility_Restriction_One_Per_Planet:
      return "One Per Planet";
    default:
      return "";
  }
}

// --- facility ----------------------------------------------------------------

TFacility::TFacility() : Abilities(this) {}

TFacility::~TFacility() = default;

std::string TFacility::Get_Picture_File_Name() const {
  char Number[16];
  std::snprintf(Number, sizeof Number, "%.3d", static_cast<int>(Pic_Num));
  return Path_Settings->Get_Facility_Pictures_Folder() + "Facil_" + Number + ".bmp";
}

void TFacility::Draw_Picture(TCanvas* Canvas, int32_t X, int32_t Y, bool Transparent) const {
  Draw_Facility_Picture(Canvas, X, Y, Transparent, Pic_Num);
  // Written after the picture so that the numeral lies on top; anchored at its bottom right, a
  // longer numeral grows to the left.
  if (Roman_Level != 0)
    Write_Picture_Text(Canvas, Roman_Numeral(Roman_Level), X + 35, Y + 36, TPicture_Text_Anchor::Bottom_Right);
}

// Kinds count from 1 and the array from 0. The product is taken in double, so a large cost times
// Percent cannot overflow 32 bits. A cost of 25 at 50 percent is 12.5 and becomes 12.
void TFacility::Get_Cost_Percent(int32_t Percent, TResource_Amounts& Amounts) const {
  for (int32_t Kind = 1; Kind <= 3; ++Kind)
    Amounts[static_cast<size_t>(Kind - 1)] =
        static_cast<int32_t>(Round_To_Int(static_cast<double>(Cost.Get_Amount(Kind)) * Percent / 100.0));
}

// Summed unsigned, so that overflow wraps instead of being undefined. Texts count by length alone.
// Adding or dropping a term changes the sums that saved games are compared with.
int32_t TFacility::Get_Checksum() const {
  TResource_Amounts Amounts;
  Cost.Get_Amounts(Amounts);
  uint32_t Sum = 0;
  Sum += Id;
  Sum += static_cast<uint32_t>(Name.size());
  Sum += static_cast<uint32_t>(Description.size());
  Sum += static_cast<uint32_t>(General_Group.size());
  Sum += Family;
  Sum += Roman_Level;
  Sum += Restriction;
  Sum += Pic_Num;
  Sum += static_cast<uint32_t>(Weighted_Resource_Sum(Amounts));
  Sum += static_cast<uint32_t>(Requirements.Get_Checksum());
  Sum += static_cast<uint32_t>(Abilities.Get_Checksum());
  return static_cast<int32_t>(Sum);
}

// --- loading -----------------------------------------------------------------

void TFacility_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto Record = std::make_unique<TFacility>();
  Record->Id = static_cast<uint16_t>(Record_Number);
  TFacility& Facility = *Record;
  // Facility refers to the heap object itself, so it stays usable after the pointer is moved away.
  Facility_Types.Put_Last(Record_Number, std::move(Record));
  std::string Value;
  if (Get_Field("Name", Value)) {
    Facility.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Description", Value)) Facility.Description = Value;
  if (Get_Field("Facility Group", Value)) Facility.General_Group = Value;
  if (Get_Field("Facility Family", Value)) Facility.Family = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Roman Numeral", Value)) Facility.Roman_Level = static_cast<uint8_t>(Text_To_Integer(Value));
  if (Get_Field("Restrictions", Value)) {
    // Compares the text exactly with the name of each restriction. Real restrictions start at 1,
    // so a 0 left afterwards means that none matched.
    for (uint8_t Restriction = Facility_Restriction_None; Restriction <= Facility_Restriction_One_Per_Planet;
         ++Restriction)
      if (Value == Get_Facility_Restriction_Name(Restriction)) Facility.Restriction = Restriction;
    if (Facility.Restriction == 0) Report_Unknown_Value(Value, "Restrictions");
  }
  if (Get_Field("Pic Num", Value)) Facility.Pic_Num = static_cast<uint16_t>(Text_To_Integer(Value));
  Read_Cost_Fields(Facility.Cost, *this);
  Facility.Requirements.Load(true, *this);
  Facility.Abilities.Load(*this);
}

bool Load_Facilities() {
  TFacility_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Facility_File, "Facility.txt"));
  return Load_Data_File(Loader, "Facility Data File Errors: ");
}

void Clear_Facilities() { Facility_Types.Clear(); }
