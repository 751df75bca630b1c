/*
 * Builds the Formations table from the formation file and gives range-checked access to the places
 * of a formation. Read_Record adds the formation to the table first and fills it afterwards,
 * passing every grid coordinate through Read_Coordinate, so that a bad number is reported while
 * the rest of the record is still read. The place count has to be known before the places, since
 * it decides how many are looked for.
 */
#include "foundation/Formations.h"

#include <algorithm>

#include "foundation/PathSettings.h"
#include "foundation/TechAreas.h"

TRule_Table<TFormation> Formations;

// K is checked before the cast: 0 would otherwise turn into a huge unsigned index. Place 1 is
// element 0 and place 100 element 99.
TFormation_Position& TFormation::Get_Position(int32_t K) {
  if (K < 1 || K > Max_Positions) throw ERule_Table_Error(K);
  return Positions[static_cast<size_t>(K - 1)];
}

const TFormation_Position& TFormation::Get_Position(int32_t K) const {
  if (K < 1 || K > Max_Positions) throw ERule_Table_Error(K);
  return Positions[static_cast<size_t>(K - 1)];
}

// A missing key is no error here and leaves Field at its earlier value, 0 for a new formation.
void TFormation_Data_File_Loader::Read_Coordinate(const std::string& Key, uint8_t& Field) {
  std::string Value;
  if (!Get_Field(Key, Value)) return;
  const int32_t Number = Text_To_Integer(Value);
  // A byte cannot hold it; wrapping would put the ship somewhere else.
  if (Number < 0 || Number > 255)
    Report_Unknown_Value(Value, Key);
  else
    Field = static_cast<uint8_t>(Number);
}

void TFormation_Data_File_Loader::Read_Record(int32_t Record_Number) {
  auto Created = std::make_unique<TFormation>();
  TFormation& Formation = *Created;
  Formation.Number = Record_Number;
  Formations.Put_Last(Record_Number, std::move(Created));

  std::string Value;
  if (Get_Field("Name", Value)) {
    Formation.Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Description", Value)) Formation.Description = Value;
  Read_Coordinate("Leader Position Xpos", Formation.Leader_Position.Xpos);
  Read_Coordinate("Leader Position Ypos", Formation.Leader_Position.Ypos);
  if (Get_Field("Leader Design Type", Value)) Formation.Leader_Position.Design_Type = Value;
  if (Get_Field("Number Of Positions", Value)) {
    // Clamped before narrowing: 300 places are the 100 a formation holds,
    // not the 44 the low byte would give.
    const int32_t Count = std::clamp(Text_To_Integer(Value), 0, TFormation::Max_Positions);
    Formation.Position_Count = static_cast<uint8_t>(Count);
  }
  // Keys are built from the number, as in "Position 3 Xpos". Places in the file beyond
  // Position_Count are not read.
  for (int32_t K = 1; K <= Formation.Position_Count; ++K) {
    const std::string Prefix = "Position " + std::to_string(K);
    TFormation_Position& Place = Formation.Get_Position(K);
    Read_Coordinate(Prefix + " Xpos", Place.Xpos);
    Read_Coordinate(Prefix + " Ypos", Place.Ypos);
    if (Get_Field(Prefix + " Type", Value)) Place.Design_Type = Value;
  }
}

bool Load_Formations() {
  TFormation_Data_File_Loader Loader(Rule_Data_File_Path(&TPath_Settings::Get_Formations_File, "Formations.txt"));
  return Load_Data_File(Loader, "Formation Data File Errors: ");
}

void Free_Formations() { Formations.Clear(); }
