// Ids the registry hands out, and registry-wide id lists that hold them all.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Lists.h"
#include "galaxy/SpaceObjectList.h"

namespace {

// The least object that takes orders: a place and an owner.
class TToken : public TSpace_Object {
public:
  uint8_t Owner = 1;
  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return "Token"; }
  uint8_t Get_Owner() const override { return Owner; }
  bool Can_Take_Orders() const override { return true; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TToken>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    Assign_Place(Source, New_Id);
    Owner = Same_Class<TToken>(Source).Owner;
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

// The id the registry's rule gives the next addition: the first cell whose
// object is unused, else a new cell.
uint16_t First_Unused(const TSpace_Object_List& Registry) {
  for (int32_t I = 1; I <= Registry.Count(); ++I)
    if (Registry.Get_Object(static_cast<uint16_t>(I))->Is_Unused()) return static_cast<uint16_t>(I);
  return static_cast<uint16_t>(Registry.Count() + 1);
}

TEST(RegistryIds, AdditionsTakeTheFirstUnusedCellWhateverHappenedBefore) {
  TSpace_Object_List Registry;
  TToken Placed;
  Placed.Set_Location(1, 5);
  TToken Unplaced;  // an unused object: its cell stays the first free one
  uint32_t Seed = 12345;
  auto Next = [&Seed](uint32_t Range) {
    Seed = Seed * 1103515245u + 12345u;
    return (Seed >> 8) % Range;
  };
  for (int Step = 0; Step < 4000; ++Step) {
    const uint32_t Roll = Next(10);
    if (Roll < 3 && Registry.Count() > 0) {
      Registry.Remove_Object(static_cast<uint16_t>(1 + Next(static_cast<uint32_t>(Registry.Count()))));
    } else if (Roll == 3 && Registry.Count() > 0) {
      // A removed or unplaced object put back on the map by hand is in use again.
      Registry.Get_Object(static_cast<uint16_t>(1 + Next(static_cast<uint32_t>(Registry.Count()))))
          ->Set_Location(2, 7);
    } else {
      const uint16_t Expected = First_Unused(Registry);
      ASSERT_EQ(Registry.Add_Object(Roll == 4 ? Unplaced : Placed, true), Expected) << "step " << Step;
    }
  }
  // After a clear the ids start at 1 again.
  Registry.Clear();
  EXPECT_EQ(Registry.Add_Object(Placed, true), 1);
}

TEST(RegistryIds, AFullRegistryRefusesAndRegistryWideListsHoldEveryId) {
  TSpace_Object_List Registry;
  TToken Placed;
  Placed.Set_Location(1, 5);
  for (int32_t N = 1; N <= Max_Space_Objects; ++N) ASSERT_EQ(Registry.Add_Object(Placed, true), N);
  EXPECT_EQ(Registry.Add_Object(Placed, true), 0);
  EXPECT_EQ(Registry.Count(), Max_Space_Objects);

  TWordList Ids;
  Registry.Get_Owned_Order_Takers(Ids);
  ASSERT_EQ(Ids.Count(), Max_Space_Objects);
  EXPECT_EQ(Ids.Get(Max_Space_Objects), 65535);

  // The freed middle cell is the next one taken, then the registry is full again.
  Registry.Remove_Object(40000);
  EXPECT_EQ(Registry.Add_Object(Placed, true), 40000);
  EXPECT_EQ(Registry.Add_Object(Placed, true), 0);
}

}  // namespace
