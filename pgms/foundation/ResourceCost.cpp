/*
 * Holds three resource amounts and does slot-by-slot arithmetic on them. Sums and differences are
 * formed in 64 bits and then cut to 32 by Wrap, so overflow is well defined. Callers' kinds 1 to 3
 * become slots 0 to 2 in At, while the bulk methods walk the slots directly. Read_Cost_Fields
 * fills the amounts from a data record, and the stream methods save and restore them.
 */
#include "foundation/ResourceCost.h"

#include <cmath>

#include "foundation/DataFileLoader.h"
#include "foundation/Io.h"

namespace {

// Amounts wrap as 32-bit values; signed overflow would be undefined.
int32_t Wrap(int64_t Value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Value))); }

const char* const Cost_Keys[3] = {"Cost Minerals", "Cost Organics", "Cost Radioactives"};

}  // namespace

// Kind is not checked: 0 or 4 would index outside the array.
int32_t& TResource_Cost::At(int32_t Kind) { return Amounts_[static_cast<size_t>(Kind - 1)]; }
int32_t TResource_Cost::At(int32_t Kind) const { return Amounts_[static_cast<size_t>(Kind - 1)]; }

int32_t TResource_Cost::Get_Amount(int32_t Kind) const { return At(Kind); }
void TResource_Cost::Set_Amount(int32_t Kind, int32_t Value) { At(Kind) = Value; }

void TResource_Cost::Clear() { Amounts_ = {}; }

void TResource_Cost::Assign(const TResource_Cost& Other) { Amounts_ = Other.Amounts_; }

void TResource_Cost::Get_Amounts(TResource_Amounts& Amounts) const { Amounts = Amounts_; }

void TResource_Cost::Add(const TResource_Cost& Other) { Add_Amounts(Other.Amounts_); }

void TResource_Cost::Add_Amounts(const TResource_Amounts& Amounts) {
  // Adding 1 to 2147483647 gives -2147483648.
  for (size_t I = 0; I < 3; ++I) Amounts_[I] = Wrap(int64_t{Amounts_[I]} + Amounts[I]);
}

void TResource_Cost::Add_Amount_Record(const TResource_Point_Amounts& Amounts) {
  // Takes the first three of the five entries; research and intelligence points are ignored.
  for (size_t I = 0; I < 3; ++I) Amounts_[I] = Wrap(int64_t{Amounts_[I]} + Amounts[I]);
}

void TResource_Cost::Subtract_Amounts(const TResource_Amounts& Amounts) {
  for (size_t I = 0; I < 3; ++I) Amounts_[I] = Wrap(int64_t{Amounts_[I]} - Amounts[I]);
}

void TResource_Cost::Reduce_By_Percent(int32_t P) {
  if (P <= 0) return;
  for (int32_t& A : Amounts_) {
    // With P = 25 an amount of 10 loses trunc(2.5) = 2 and becomes 8. With P = 150 the loss of 15
    // exceeds the 10, so the result is 0.
    const int64_t R = static_cast<int64_t>(std::trunc(A * (P / 100.0)));
    A = R < A ? Wrap(int64_t{A} - R) : 0;
  }
}

bool TResource_Cost::Is_Covered_By(const TResource_Amounts& Amounts) const {
  // An equal amount is enough, but one kind falling short fails the whole cost.
  for (size_t I = 0; I < 3; ++I)
    if (Amounts[I] < Amounts_[I]) return false;
  return true;
}

bool TResource_Cost::All_Positive() const { return Amounts_[0] > 0 && Amounts_[1] > 0 && Amounts_[2] > 0; }

void TResource_Cost::Read_From_Stream(TStream_Reader& Reader) {
  for (int32_t& A : Amounts_) A = Read_Integer(Reader);
}

void TResource_Cost::Write_To_Stream(TStream_Writer& Writer) const {
  // Read_From_Stream expects this same order of three integers.
  for (int32_t A : Amounts_) Write_Integer(Writer, A);
}

void Read_Cost_Fields(TResource_Cost& Cost, const TField_Lookup& Lookup) {
  for (int32_t Kind = 1; Kind <= 3; ++Kind) {
    std::string Value;
    if (Lookup(Cost_Keys[Kind - 1], Value)) Cost.Set_Amount(Kind, Text_To_Integer(Value));
  }
}

void Read_Cost_Fields(TResource_Cost& Cost, TData_File_Loader& Loader) {
  Read_Cost_Fields(Cost, [&Loader](const std::string& Name, std::string& Value) { return Loader.Get_Field(Name, Value); });
}

int32_t Weighted_Resource_Sum(const TResource_Amounts& Amounts) {
  // Widened before multiplying, so the products cannot overflow: 10, 5 and 1 give 20 + 20 + 6 =
  // 46.
  return Wrap(2 * int64_t{Amounts[0]} + 4 * int64_t{Amounts[1]} + 6 * int64_t{Amounts[2]});
}
