/*
 * Checks the cost type that holds one amount for each of three resource kinds, and the functions
 * that read it from a data file or a stream. Two helpers turn three numbers into a cost and a cost
 * back into an array, so that a test can compare all amounts at once. Kinds are numbered from 1,
 * while the arrays start at 0. Amounts may be negative and wrap at 32 bits.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "foundation/DataFileLoader.h"
#include "foundation/Io.h"
#include "foundation/ResourceCost.h"

namespace {

// Kinds 1, 2 and 3 are minerals, organics and radioactives, the order in which the data file test
// finds them.
TResource_Cost Cost_Of(int32_t M, int32_t O, int32_t R) {
  TResource_Cost Cost;
  Cost.Set_Amount(1, M);
  Cost.Set_Amount(2, O);
  Cost.Set_Amount(3, R);
  return Cost;
}

TResource_Amounts Amounts_Of(const TResource_Cost& Cost) {
  TResource_Amounts Amounts;
  Cost.Get_Amounts(Amounts);
  return Amounts;
}

// A loader whose records each carry a cost.
class TCost_Loader : public TData_File_Loader {
public:
  TCost_Loader() : TData_File_Loader("data\\costs.txt") {}
  std::vector<TResource_Amounts> Costs;

protected:
  void Read_Record(int32_t) override {
    // Starts at -1 so that a field the file leaves out can be told from one that was read as 0.
    TResource_Cost Cost = Cost_Of(-1, -1, -1);
    Read_Cost_Fields(Cost, *this);
    Costs.push_back(Amounts_Of(Cost));
  }
};

}  // namespace

TEST(ResourceCost, AmountsByKindAndArithmetic) {
  TResource_Cost Cost;
  EXPECT_EQ(Amounts_Of(Cost), (TResource_Amounts{0, 0, 0}));
  Cost = Cost_Of(10, 20, 30);
  EXPECT_EQ(Cost.Get_Amount(2), 20);
  Cost.Add(Cost_Of(1, 2, 3));
  Cost.Add_Amounts({100, 200, 300});
  // Only the first three entries of the longer record count: 10 + 1 + 100 + 1000 is 1111, and 55
  // and 66 go nowhere.
  Cost.Add_Amount_Record({1000, 1000, 1000, 55, 66});
  EXPECT_EQ(Amounts_Of(Cost), (TResource_Amounts{1111, 1222, 1333}));
  // Subtracting does not stop at zero: 1111 - 2000 gives -889.
  Cost.Subtract_Amounts({2000, 0, 1333});
  EXPECT_EQ(Amounts_Of(Cost), (TResource_Amounts{-889, 1222, 0}));
  TResource_Cost Copy;
  Copy.Assign(Cost);
  EXPECT_EQ(Amounts_Of(Copy), Amounts_Of(Cost));
  Copy.Clear();
  EXPECT_EQ(Amounts_Of(Copy), (TResource_Amounts{0, 0, 0}));
  // Amounts wrap as 32-bit values.
  TResource_Cost Big = Cost_Of(std::numeric_limits<int32_t>::max(), 0, 0);
  Big.Add_Amounts({1, 0, 0});
  EXPECT_EQ(Big.Get_Amount(1), std::numeric_limits<int32_t>::min());
}

TEST(ResourceCost, ReduceByPercent) {
  struct Case {
    int32_t P;
    TResource_Amounts Before, After;
  };
  // The cut is the truncated percentage, and an amount not above its cut becomes 0. For 33
  // percent, 1000 loses 330, 3 loses trunc(0.99) = 0 and 99 loses 32. A negative percentage
  // changes nothing instead of raising the amounts.
  const Case Cases[] = {
      {10, {100, 5, 0}, {90, 5, 0}},  // trunc(5 * 0.1) is 0
      {100, {7, 7, 7}, {0, 0, 0}},
      {150, {7, 7, 7}, {0, 0, 0}},  // never negative
      {0, {7, 7, 7}, {7, 7, 7}},
      {-20, {7, 7, 7}, {7, 7, 7}},
      {33, {1000, 3, 99}, {670, 3, 67}},
      {50, {-10, 1, 2}, {0, 1, 1}},  // r = -5 is not below -10
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.P);
    TResource_Cost Cost = Cost_Of(C.Before[0], C.Before[1], C.Before[2]);
    Cost.Reduce_By_Percent(C.P);
    EXPECT_EQ(Amounts_Of(Cost), C.After);
  }
}

TEST(ResourceCost, CoverageAndPositiveAmounts) {
  const TResource_Cost Cost = Cost_Of(10, 20, 30);
  EXPECT_TRUE(Cost.Is_Covered_By({10, 20, 30}));
  EXPECT_TRUE(Cost.Is_Covered_By({11, 99, 30}));
  // A surplus in one kind cannot make up for a shortfall in another, while an equal amount is
  // enough.
  EXPECT_FALSE(Cost.Is_Covered_By({10, 19, 30}));
  EXPECT_FALSE(Cost.Is_Covered_By({10, 20, 29}));
  EXPECT_TRUE(Cost_Of(1, 1, 1).All_Positive());
  EXPECT_FALSE(Cost_Of(1, 1, 0).All_Positive());
  EXPECT_FALSE(Cost_Of(-1, 5, 5).All_Positive());
}

TEST(ResourceCost, WeightedSum) {
  // The inputs put each weight in its own digit: 2 * 100 + 4 * 10 + 6 * 1 is 246.
  EXPECT_EQ(Weighted_Resource_Sum({100, 10, 1}), 246);
  EXPECT_EQ(Weighted_Resource_Sum({0, 0, 0}), 0);
  // Wraps like the checksums it feeds.
  EXPECT_EQ(Weighted_Resource_Sum({std::numeric_limits<int32_t>::max(), 0, 0}), -2);
}

TEST(ResourceCost, StreamFormIsThreeIntegers) {
  Reset_Scramble_State();
  auto Grid = Create_Scramble_Grid(8, 0, 0, 1, 1, 0, 3);
  Select_Scramble_Grid(Grid);
  TStream_Writer Writer;
  Cost_Of(-5, 70000, 0).Write_To_Stream(Writer);
  // Writing moves the scramble position, so it is set back before the second writer and again
  // before the reader; otherwise neither would match the first stream.
  Set_Scramble_Position(1, 1);
  TStream_Writer Same;
  for (int32_t V : {-5, 70000, 0}) Write_Integer(Same, V);
  EXPECT_EQ(Writer.Bytes(), Same.Bytes());
  Set_Scramble_Position(1, 1);
  TStream_Reader Reader(Writer.Bytes());
  TResource_Cost Back;
  Back.Read_From_Stream(Reader);
  EXPECT_EQ(Amounts_Of(Back), (TResource_Amounts{-5, 70000, 0}));
  Reset_Scramble_State();
}

TEST(ResourceCost, CostFieldsOfADataFile) {
  TCost_Loader Loader;
  Loader.Load_From_Text(
      "header\n*BEGIN*\n\n\n"
      "Name := A\nCost Minerals := 100\nCost Organics := -20\nCost Radioactives := 3\n\n"
      "Name := B\ncost minerals := 7\n*END*\n");
  ASSERT_EQ(Loader.Costs.size(), 2u);
  // Record 1 is complete; record 2 spells its key in lower case and is still matched.
  EXPECT_EQ(Loader.Costs[0], (TResource_Amounts{100, -20, 3}));
  // Missing keys keep their amounts and add the missing-field lines.
  EXPECT_EQ(Loader.Costs[1], (TResource_Amounts{7, -1, -1}));
  ASSERT_EQ(Loader.Get_Errors().size(), 2u);
  EXPECT_EQ(Loader.Get_Errors()[0], "Could not find field \"Cost Organics\" in record 2.");

  TCost_Loader Bad;
  Bad.Load_From_Text("*BEGIN*\n\n\nCost Minerals := abc\n*END*\n");
  // An unreadable number replaces the field messages with one line for the whole file, with the
  // path shown using "/".
  EXPECT_EQ(Bad.Get_Errors(), std::vector<std::string>{"Unable to load data file: \"data/costs.txt\"."});

  // An optional lookup adds no error line.
  TResource_Cost Cost = Cost_Of(1, 2, 3);
  // The lookup returns false for a field it does not have, and that amount stays as it was.
  Read_Cost_Fields(Cost, [](const std::string& Name, std::string& Value) {
    if (Name != "Cost Radioactives") return false;
    Value = "42";
    return true;
  });
  EXPECT_EQ(Amounts_Of(Cost), (TResource_Amounts{1, 2, 42}));
}
