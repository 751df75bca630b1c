/*
 * Fills the table of planet sizes from its rule file and answers lookups and checksums over it.
 * Load_Planet_Sizes finds the path and runs the loader, whose Read_Record turns each accepted
 * record into one entry; the lookup and the total then walk the table from 1 to its count. The
 * number 0 is kept free to mean "not found".
 */
#include "foundation/PlanetSizes.h"

#include <memory>

#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/TechAreas.h"

TRule_Table<TPlanet_Size> Planet_Sizes;

int32_t TPlanet_Size::Get_Checksum() const {
  // Summed unsigned so that overflow wraps instead of being undefined; a field of -1 adds
  // 4294967295, which lowers the sum by 1.
  uint32_t Sum = Id;
  Sum += Physical_Type;
  Sum += Stellar_Size;
  Sum += static_cast<uint32_t>(Max_Facilities);
  Sum += static_cast<uint32_t>(Max_Population);
  Sum += static_cast<uint32_t>(Max_Cargo_Spaces);
  Sum += static_cast<uint32_t>(Max_Facilities_Domed);
  Sum += static_cast<uint32_t>(Max_Cargo_Spaces_Domed);
  Sum += static_cast<uint32_t>(Special_Ability_Id);
  return static_cast<int32_t>(Sum);
}

uint8_t Find_Planet_Size(const std::string& Name, uint8_t Physical_Type) {
  // Runs from the end, so of two entries with the same name and physical type the later one wins.
  // The index fits the byte returned because the loader stops at 255.
  for (int32_t I = Planet_Size_Count(); I >= 1; --I) {
    const TPlanet_Size& Size = Planet_Sizes[I];
    if (Size.Name == Name && Size.Physical_Type == Physical_Type) return static_cast<uint8_t>(I);
  }
  return 0;
}

int32_t Total_Planet_Size_Checksum() {
  uint32_t Sum = 0;
  for (int32_t I = 1; I <= Planet_Size_Count(); ++I) Sum += static_cast<uint32_t>(Planet_Sizes[I].Get_Checksum());
  return static_cast<int32_t>(Sum);
}

uint8_t Stellar_Object_Kind_From_Name(const std::string& Text) {
  // The comparison is exact, including case; text that matches none of the seven names gives 0,
  // which Read_Record reports.
  for (int32_t Kind = 1; Kind <= 7; ++Kind)
    if (Text == Stellar_Object_Kind_Name(Kind)) return static_cast<uint8_t>(Kind);
  return 0;
}

void TPlanet_Size_Data_File_Loader::Read_Record(int32_t Record_Number) {
  if (Record_Number > TPlanet_Size::Max_Sizes) {
    // A planet size number is a byte: record 256 would become size 0.
    if (Record_Number == TPlanet_Size::Max_Sizes + 1)
      Add_Error("More than 255 planet sizes: record " + std::to_string(Record_Number) +
                " and the records after it were not loaded.");
    return;
  }
  auto Created = std::make_unique<TPlanet_Size>();
  TPlanet_Size& Size = *Created;
  Size.Id = static_cast<uint8_t>(Record_Number);
  // The entry joins the table before its fields are read, so a record with errors still keeps its
  // number. Created is empty after the move; Size still refers to the entry.
  Planet_Sizes.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Size.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Physical Type", Value)) {
    Size.Physical_Type = Stellar_Object_Kind_From_Name(Value);
    // The entry stays in the table with type 0, so Find_Planet_Size does not find it under any of
    // the kinds 1 to 7.
    if (Size.Physical_Type == 0) Report_Unknown_Value(Value, "Physical Type");
  }
  // Here and below, a field that Get_Field does not deliver keeps the value a new TPlanet_Size
  // starts with.
  if (Get_Field("Stellar Size", Value)) Size.Stellar_Size = Planet_Size_From_Name(Value);
  if (Get_Field("Max Facilities", Value)) Size.Max_Facilities = Text_To_Integer(Value);
  if (Get_Field("Max Population", Value)) Size.Max_Population = Text_To_Integer(Value);
  if (Get_Field("Max Cargo Spaces", Value)) Size.Max_Cargo_Spaces = Text_To_Integer(Value);
  if (Get_Field("Max Facilities Domed", Value)) Size.Max_Facilities_Domed = Text_To_Integer(Value);
  if (Get_Field("Max Population Domed", Value)) Size.Max_Population_Domed = Text_To_Integer(Value);
  if (Get_Field("Max Cargo Spaces Domed", Value)) Size.Max_Cargo_Spaces_Domed = Text_To_Integer(Value);
  if (Get_Field("Constructed", Value)) Size.Constructed = Text_To_Boolean(Value);
  if (Get_Field("Special Ability ID", Value)) Size.Special_Ability_Id = Text_To_Integer(Value);
}

bool Load_Planet_Sizes() {
  TPlanet_Size_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Planet_Size_File, "PlanetSize.txt"));
  return Load_Data_File(Loader, "Planet Size Data File Errors: ");
}

void Clear_Planet_Sizes() { Planet_Sizes.Clear(); }
