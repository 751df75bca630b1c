#pragma once
// An amount of each of the three resources (kinds 1 minerals, 2 organics,
// 3 radioactives): the cost of components, facilities, hulls and designs and
// the price and progress of queue items. Amounts are signed 32-bit and wrap
// as 32-bit values.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Globals.h"

class TStream_Writer;
class TStream_Reader;
class TData_File_Loader;

// Minerals, organics, radioactives, research points, intelligence points.
using TResource_Point_Amounts = std::array<int32_t, 5>;

// A data-file field lookup: true and the value when the record has the key.
using TField_Lookup = std::function<bool(const std::string& Name, std::string& Value)>;

class TResource_Cost {
public:
  TResource_Cost() = default;

  // Kind 1..3; callers pass nothing else.
  int32_t Get_Amount(int32_t Kind) const;
  void Set_Amount(int32_t Kind, int32_t Value);
  void Clear();
  void Assign(const TResource_Cost& Other);
  void Get_Amounts(TResource_Amounts& Amounts) const;
  void Add(const TResource_Cost& Other);
  void Add_Amounts(const TResource_Amounts& Amounts);
  void Add_Amount_Record(const TResource_Point_Amounts& Amounts);
  void Subtract_Amounts(const TResource_Amounts& Amounts);
  // Each amount loses trunc(amount * (P / 100)), never going past 0.
  void Reduce_By_Percent(int32_t P);
  bool Is_Covered_By(const TResource_Amounts& Amounts) const;
  bool All_Positive() const;

  void Read_From_Stream(TStream_Reader& Reader);
  void Write_To_Stream(TStream_Writer& Writer) const;

private:
  int32_t& At(int32_t Kind);
  int32_t At(int32_t Kind) const;
  TResource_Amounts Amounts_{};  // index 0 holds kind 1
};

// The keys "Cost Minerals", "Cost Organics", "Cost Radioactives": each key
// the lookup finds sets its amount (strict decimal, a bad number raises
// EConvert_Error); a missing key leaves the amount as it was.
void Read_Cost_Fields(TResource_Cost& Cost, const TField_Lookup& Lookup);
// The same with the loader's required lookup, so a missing key adds the
// loader's missing-field error line.
void Read_Cost_Fields(TResource_Cost& Cost, TData_File_Loader& Loader);

// 2 * minerals + 4 * organics + 6 * radioactives, wrapping at 32 bits.
int32_t Weighted_Resource_Sum(const TResource_Amounts& Amounts);
