/*
 * Holds the table of component mounts, scales a component's figures by a mount's percentages,
 * tests what a mount may be used with, and fills the table from a data file.
 * Load_Component_Enhancements runs the loader, whose Read_Record puts one mount per accepted
 * record into the table and then sets its fields. The scaling and limit methods only read those
 * fields, so loading has to come first. Percentages all pass through Scale_By_Percent and so share
 * one rounding rule; range is shifted by subtraction instead.
 */
#include "foundation/CompEnhancements.h"

#include <limits>

#include "empires/EmpireResearch.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "foundation/Rounding.h"
#include "foundation/VehicleSizes.h"

TRule_Table<TComponent_Enhancement> Component_Enhancements;

namespace {

// Value x (Percent / 100), rounded half to even, held within 32 bits.
int32_t Scale_By_Percent(int64_t Value, int32_t Percent) {
  // A half goes to the even neighbour: 25 at 150 percent is 37.5 and gives 38, while 5 at 50
  // percent is 2.5 and gives 2.
  const double Scaled = Round_Half_Even(static_cast<double>(Value) * (static_cast<double>(Percent) / 100.0));
  // The limits are tested on the double, because casting a value outside the int32_t range is
  // undefined behaviour.
  if (Scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (Scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(Scaled);
}


// A family number: leading spaces allowed, then a strict whole number.
int32_t Family_Number(const std::string& Piece) {
  size_t First = 0;
  while (First < Piece.size() && Piece[First] == ' ') ++First;
  return Text_To_Integer(Piece.substr(First));
}

}  // namespace

// --- scaling ------------------------------------------------------------------

void TComponent_Enhancement::Apply_Cost(const TResource_Amounts& Amounts, TResource_Amounts& Result) const {
  // Each amount is read before its own slot is written, so Amounts and Result may be the same
  // object.
  for (size_t I = 0; I < Amounts.size(); ++I) Result[I] = Scale_By_Percent(Amounts[I], Cost_Percent);
}

int32_t TComponent_Enhancement::Apply_Tonnage(uint16_t Tonnage) const {
  return Scale_By_Percent(Tonnage, Tonnage_Percent);
}

int32_t TComponent_Enhancement::Apply_Structure(uint16_t Structure) const {
  return Scale_By_Percent(Structure, Tonnage_Structure_Percent);
}

int32_t TComponent_Enhancement::Apply_Damage(uint16_t Damage) const { return Scale_By_Percent(Damage, Damage_Percent); }

int32_t TComponent_Enhancement::Apply_Shields(int32_t Points) const { return Scale_By_Percent(Points, Shield_Percent); }

int32_t TComponent_Enhancement::Apply_Supply(int32_t Amount) const { return Scale_By_Percent(Amount, Supply_Percent); }

int32_t TComponent_Enhancement::Apply_Range(int32_t Range) const {
  // The modifier is subtracted, so a negative one lengthens the range: 6 with -2 gives 8, and 6
  // with 2 gives 4. The 64-bit type keeps the subtraction from overflowing, and the result is then
  // held to 1..20.
  const int64_t Shifted = int64_t{Range} - Range_Modifier;
  if (Shifted <= 0) return 1;
  if (Shifted > 20) return 20;
  return static_cast<int32_t>(Shifted);
}

// --- limits -------------------------------------------------------------------

bool TComponent_Enhancement::Allows_Weapon_Type(uint8_t Weapon_Type) const {
  // Requirement 5 accepts any weapon type but 0. Every other requirement needs an exact match, so
  // requirement 0 accepts only type 0.
  if (Weapon_Type_Requirement == 5) return Weapon_Type != 0;
  return Weapon_Type == Weapon_Type_Requirement;
}

bool TComponent_Enhancement::Allows_Family(uint16_t Family) const {
  // An empty list means no restriction, which is also what Parse_Family_Requirements leaves after
  // a bad number.
  return Family_Requirements.Count() == 0 || Family_Requirements.Index_Of(Family) > 0;
}

bool TComponent_Enhancement::Allows_Vehicle_Tonnage(uint16_t Tonnage) const {
  // Both limits are inclusive, and a maximum of 0 means no upper limit.
  return Tonnage >= Vehicle_Size_Minimum && (Vehicle_Size_Maximum == 0 || Tonnage <= Vehicle_Size_Maximum);
}

bool TComponent_Enhancement::Allows_Vehicle_Type(uint8_t Vehicle_Type) const {
  // The mount's "Vehicle Type" text is searched for the type's name.
  if (Vehicle_Type <= 8 && Vehicle_Types.find(Get_Vehicle_Type_Name(Vehicle_Type)) != std::string::npos) return true;
  // The word must be the whole text apart from surrounding blanks and case. A type number above 8
  // can pass only this way.
  return Lower_Case(Trim_Blanks(Vehicle_Types)) == "any";
}

bool TComponent_Enhancement::Is_Known_By(uint8_t Player) const {
  return Research_Meets_Requirements(Player, Requirements);
}

int32_t TComponent_Enhancement::Get_Checksum() const {
  // The sum is unsigned so that it wraps on overflow, which would be undefined for signed numbers;
  // negative values add modulo 2^32.
  uint32_t Sum = Id;
  for (int32_t Value : {Cost_Percent, Tonnage_Percent, Tonnage_Structure_Percent, Damage_Percent, Supply_Percent,
                        Range_Modifier, Weapon_To_Hit_Modifier})
    Sum += static_cast<uint32_t>(Value);
  Sum += Vehicle_Size_Minimum;
  Sum += Weapon_Type_Requirement;
  return static_cast<int32_t>(Sum);
}

// --- loading ----------------------------------------------------------------------

void Parse_Family_Requirements(const std::string& Text, TWordList& List) {
  List.Clear();
  try {
    std::string Rest = Trim_Blanks(Text);
    // Cuts one number off the front per turn: "3, 7,12" adds 3, then 7 with its space skipped, and
    // leaves "12" for the step below. A trailing comma leaves nothing and adds nothing.
    for (size_t Comma = Rest.find(','); Comma != std::string::npos; Comma = Rest.find(',')) {
      List.Add(static_cast<uint16_t>(Family_Number(Rest.substr(0, Comma))));
      Rest.erase(0, Comma + 1);
    }
    if (!Rest.empty()) {
      const int32_t Last = Family_Number(Rest);
      // A lone "0" is not added, so the list stays empty and every family is allowed.
      if (Last > 0) List.Add(static_cast<uint16_t>(Last));
    }
  } catch (const EConvert_Error&) {
    // A bad number allows every family; the file says nothing about it.
    List.Clear();
  }
}

void TComponent_Enhancements_File_Loader::Read_Record(int32_t Record_Number) {
  // A design keeps a mount number in a byte: a record it cannot name is
  // refused once rather than wrapped onto mount 0 or 1.
  if (Record_Number > TComponent_Enhancement::Max_Records) {
    // Only the first record past the limit reports the error; later ones return silently.
    if (Record_Number == TComponent_Enhancement::Max_Records + 1)
      Add_Error("Too many records: record " + std::to_string(Record_Number) + " and later are not loaded (at most " +
                std::to_string(TComponent_Enhancement::Max_Records) + ").");
    return;
  }
  auto New_Mount = std::make_unique<TComponent_Enhancement>();
  TComponent_Enhancement& Mount = *New_Mount;
  Mount.Id = static_cast<uint8_t>(Record_Number);
  // Mount was bound before this move, because New_Mount is null afterwards. The fields below are
  // set on the object the table now owns.
  Component_Enhancements.Put_Last(Record_Number, std::move(New_Mount));

  std::string Value;
  if (Get_Field("Long Name", Value)) {
    Mount.Long_Name = Value;
    Set_Record_Name(Value);
  }
  if (Get_Field("Short Name", Value)) Mount.Short_Name = Value;
  if (Get_Field("Description", Value)) Mount.Description = Value;
  if (Get_Field("Code", Value)) Mount.Code = Value;
  if (Get_Field("Cost Percent", Value)) Mount.Cost_Percent = Text_To_Integer(Value);
  if (Get_Field("Tonnage Percent", Value)) Mount.Tonnage_Percent = Text_To_Integer(Value);
  if (Get_Field("Tonnage Structure Percent", Value)) Mount.Tonnage_Structure_Percent = Text_To_Integer(Value);
  if (Get_Field("Damage Percent", Value)) Mount.Damage_Percent = Text_To_Integer(Value);
  if (Get_Optional_Field("Shield Percent", Value)) Mount.Shield_Percent = Text_To_Integer(Value);
  if (Get_Field("Supply Percent", Value)) Mount.Supply_Percent = Text_To_Integer(Value);
  if (Get_Field("Range Modifier", Value)) Mount.Range_Modifier = Text_To_Integer(Value);
  if (Get_Field("Weapon To Hit Modifier", Value)) Mount.Weapon_To_Hit_Modifier = Text_To_Integer(Value);
  if (Get_Field("Vehicle Size Minimum", Value))
    Mount.Vehicle_Size_Minimum = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Optional_Field("Vehicle Size Maximum", Value))
    Mount.Vehicle_Size_Maximum = static_cast<uint16_t>(Text_To_Integer(Value));
  if (Get_Field("Weapon Type Requirement", Value)) {
    const std::string Wanted = Lower_Case(Trim_Blanks(Value));
    // "none" counts as found at once, so the loop is skipped and the requirement keeps its initial
    // value.
    bool Found = Wanted == "none";
    for (int32_t Type = 1; Type <= 5 && !Found; ++Type)
      if (Lower_Case(Weapon_Type_Name(Type)) == Wanted) {
        Mount.Weapon_Type_Requirement = static_cast<uint8_t>(Type);
        Found = true;
      }
    // An unknown word is reported, the requirement keeps its initial value, and the rest of the
    // record is still read.
    if (!Found) Report_Unknown_Value(Wanted, "Weapon Type Requirement");
  }
  if (Get_Field("Vehicle Type", Value)) Mount.Vehicle_Types = Value;
  if (Get_Optional_Field("Comp Family Requirement", Value)) Parse_Family_Requirements(Value, Mount.Family_Requirements);
  Mount.Requirements.Load(true, *this, TLookup_Kind::Optional);
}

bool Load_Component_Enhancements() {
  TComponent_Enhancements_File_Loader Loader(
      Rule_Data_File_Path(&TPath_Settings::Get_Comp_Enhancement_File, "CompEnhancement.txt"));
  return Load_Data_File(Loader, "Components Enhancements File Errors: ");
}

void Clear_Component_Enhancements() { Component_Enhancements.Clear(); }
