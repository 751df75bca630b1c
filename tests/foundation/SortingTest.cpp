#include "foundation/Sorting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Lists.h"
#include "foundation/TechAreas.h"
#include "galaxy/GalaxyTestWorld.h"

namespace {

using galaxy_test::TProbe;

std::vector<uint16_t> Items(const TWordList& List) {
  std::vector<uint16_t> Out;
  for (int32_t I = 1; I <= List.Count(); ++I) Out.push_back(List.Get(I));
  return Out;
}

void Fill(TWordList& List, const std::vector<uint16_t>& Values) {
  List.Clear();
  for (uint16_t V : Values) List.Add(V);
}

// Plain number order in the routine's two-question form.
bool Numbers(uint16_t Item, uint16_t Pivot, bool Before) { return Before ? Item < Pivot : Item > Pivot; }

TEST(Sorting, QuicksortOrdersAnyListByTheRoutine) {
  const std::vector<std::vector<uint16_t>> Cases = {
      {},
      {7},
      {2, 2},
      {1, 2, 3, 4, 5},
      {5, 4, 3, 2, 1},
      {3, 1, 3, 1, 3, 1, 2},
      {9, 0, 65535, 4, 4, 4, 8, 1, 0, 12, 5, 5},
  };
  for (const auto& Values : Cases) {
    TWordList List;
    Fill(List, Values);
    Sort_Word_List(List, Numbers);
    std::vector<uint16_t> Expected = Values;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Items(List), Expected) << Values.size();
  }
  // A range leaves the items outside it where they were.
  TWordList List;
  Fill(List, {9, 5, 4, 3, 0});
  Quick_Sort_Words(List, 2, 4, Numbers);
  EXPECT_EQ(Items(List), (std::vector<uint16_t>{9, 3, 4, 5, 0}));
}

// A probe with movement left and a stellar flag.
class TRanked_Probe : public TProbe {
public:
  uint8_t Movement = 0;
  bool Stellar = false;
  uint8_t Get_Movement_Left() const override { return Movement; }
  bool Is_Stellar_Object() const override { return Stellar; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TRanked_Probe>(); }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    TProbe::Assign(Source, New_Id);
    const auto& Other = Same_Class<TRanked_Probe>(Source);
    Movement = Other.Movement;
    Stellar = Other.Stellar;
  }
};

class Sorting_World : public galaxy_test::Galaxy_World {
protected:
  void TearDown() override {
    Tech_Areas.Clear();
    Galaxy_World::TearDown();
  }
  static void Name_Empires(const std::vector<std::string>& Names) {
    for (size_t P = 1; P <= Names.size(); ++P) Empires()[static_cast<int32_t>(P)]->Set_Empire_Name(Names[P - 1], "");
  }
  uint16_t Add_Named(const std::string& Name, uint8_t Owner = 0, uint8_t System = 1, uint8_t Sector = 0) {
    TProbe Probe;
    Probe.Name = Name;
    Probe.Owner = Owner;
    return Add(Probe, System, Sector);
  }
};

TEST_F(Sorting_World, NameSortsKeepExactlyTheGivenNumbers) {
  // Empires 1 and 3 share a name but for its case, 2 and 4 share it exactly.
  Name_Empires({"alpha", "Beta", "Alpha", "Beta"});
  struct TCase {
    std::vector<uint16_t> Given;
    std::vector<uint16_t> Sorted;
  };
  const TCase Cases[] = {
      {{3, 2, 1}, {1, 3, 2}},  // case-blind, equal names by number
      {{3}, {3}},              // the other "alpha" does not join
      {{2}, {2}},              // nor the other "Beta"
      {{4, 3}, {3, 4}},
      {{4, 2, 2}, {2, 2, 4}},  // a number given twice stays twice
  };
  for (const TCase& C : Cases) {
    TWordList List;
    Fill(List, C.Given);
    Sort_Empires_By_Name(List);
    EXPECT_EQ(Items(List), C.Sorted) << C.Given.size();
  }

  System_List().Get_System(1)->Set_Name("Vega");
  System_List().Get_System(2)->Set_Name("altair");
  System_List().Get_System(3)->Set_Name("ALTAIR");
  TWordList Systems;
  Fill(Systems, {1, 3, 2});
  Sort_Systems_By_Name(Systems);
  EXPECT_EQ(Items(Systems), (std::vector<uint16_t>{2, 3, 1}));

  int32_t Id = 0;
  for (const char* Name : {"Shields", "armor", "Armor", "Beams"}) {
    auto Area = std::make_unique<TTech_Area>();
    Area->Id = static_cast<uint16_t>(++Id);
    Area->Name = Name;
    Tech_Areas.Put_Last(Id, std::move(Area));
  }
  TWordList Areas;
  Fill(Areas, {1, 3, 4});
  Sort_Tech_Areas_By_Name(Areas);
  EXPECT_EQ(Items(Areas), (std::vector<uint16_t>{3, 4, 1}));
}

TEST_F(Sorting_World, SpaceObjectsSortByTheirKeysInOrder) {
  // Objects: 1 "beta" of empire 2, 2 "Alpha" of empire 2, 3 "gamma" of
  // empire 1, 4 "alpha" of empire 1 (names differ in case only from 2).
  const uint16_t Beta = Add_Named("beta", 2, 1, 5);
  const uint16_t Alpha = Add_Named("Alpha", 2, 2, 0);
  const uint16_t Gamma = Add_Named("gamma", 1, 1, 3);
  const uint16_t Small_Alpha = Add_Named("alpha", 1, 3, 0);
  System_List().Get_System(1)->Set_Name("Zeta");
  System_List().Get_System(2)->Set_Name("Alcor");
  System_List().Get_System(3)->Set_Name("Mira");
  auto Sorted = [&](const TSort_Keys& Keys) {
    TWordList List;
    Fill(List, {Beta, Alpha, Gamma, Small_Alpha});
    Sort_Space_Objects(List, Keys);
    return Items(List);
  };
  EXPECT_EQ(Sorted({12, 3, 0, 0, 0}), (std::vector<uint16_t>{Small_Alpha, Gamma, Alpha, Beta}));
  // Codes outside the table are no key.
  EXPECT_EQ(Sorted({8, 99, -1, 12, 3}), (std::vector<uint16_t>{Small_Alpha, Gamma, Alpha, Beta}));
  // Location: sector order inside one system, else the systems' names.
  EXPECT_EQ(Sorted({5, 0, 0, 0, 0}), (std::vector<uint16_t>{Alpha, Small_Alpha, Gamma, Beta}));

  // A list of one item is left as it is.
  TWordList One;
  One.Add(Beta);
  Sort_Space_Objects(One, {3, 0, 0, 0, 0});
  EXPECT_EQ(Items(One), (std::vector<uint16_t>{Beta}));
}

TEST_F(Sorting_World, DescendingKeysAndKeysThatNeedBothSides) {
  TOrders_List Plain, Repeating;
  Repeating.Set_Repeat(true);  // "REPEAT ORDERS" after "None"
  TCargo Empty_Hold;
  TProbe A, B, C;
  A.Name = "Zed";
  A.Orders = &Repeating;
  A.Fleet = 2;
  A.Damaged = 1;
  A.Maintenance = {5, 1, 9};
  B.Name = "Abe";  // no orders, no cargo
  B.Fleet = 9;
  B.Damaged = 4;
  B.Maintenance = {5, 7, 0};
  C.Name = "Max";
  C.Orders = &Plain;
  C.Cargo = &Empty_Hold;
  C.Fleet = 2;
  C.Maintenance = {1, 1, 1};
  const uint16_t Id_A = Add(A, 1, 1);
  const uint16_t Id_B = Add(B, 1, 2);
  const uint16_t Id_C = Add(C, 1, 3);
  TRanked_Probe Fast, Slow, Star;
  Fast.Name = "Fast";
  Fast.Movement = 6;
  Slow.Name = "Slow";
  Slow.Movement = 2;
  Star.Name = "Star";
  Star.Stellar = true;
  const uint16_t Id_Fast = Add(Fast, 1, 4);
  const uint16_t Id_Slow = Add(Slow, 1, 5);
  const uint16_t Id_Star = Add(Star, 1, 6);
  struct TCase {
    TSort_Keys Keys;
    std::vector<uint16_t> Sorted;
  };
  const TCase Cases[] = {
      {{7, 3, 0, 0, 0}, {Id_B, Id_A, Id_C}},
      {{14, 3, 0, 0, 0}, {Id_B, Id_C, Id_A}},
      {{20, 21, 0, 0, 0}, {Id_B, Id_A, Id_C}},
      {{22, 0, 0, 0, 0}, {Id_A, Id_C, Id_B}},
      {{10, 3, 0, 0, 0}, {Id_B, Id_C, Id_A}},  // one has cargo: equal, the name decides
  };
  for (const TCase& Case : Cases) {
    TWordList List;
    Fill(List, {Id_C, Id_A, Id_B});
    Sort_Space_Objects(List, Case.Keys);
    EXPECT_EQ(Items(List), Case.Sorted) << Case.Keys[0];
  }
  // Most movement left first; stellar objects before the rest.
  for (const TCase& Case : {TCase{{6, 3, 0, 0, 0}, {Id_Fast, Id_Slow, Id_Star}},
                            TCase{{15, 3, 0, 0, 0}, {Id_Star, Id_Fast, Id_Slow}}}) {
    TWordList List;
    Fill(List, {Id_Slow, Id_Star, Id_Fast});
    Sort_Space_Objects(List, Case.Keys);
    EXPECT_EQ(Items(List), Case.Sorted) << Case.Keys[0];
  }
  // Orders compare only when both objects have them: with orders on both
  // sides the texts decide, against an object without orders the next key.
  const TSort_Keys Orders_Then_Name{9, 3, 0, 0, 0};
  EXPECT_TRUE(Compare_Space_Objects(Id_C, Id_A, true, Orders_Then_Name));   // "None" < "REPEAT ORDERS"
  EXPECT_TRUE(Compare_Space_Objects(Id_A, Id_C, false, Orders_Then_Name));
  EXPECT_TRUE(Compare_Space_Objects(Id_B, Id_A, true, Orders_Then_Name));   // by name: "ABE" < "ZED"
  EXPECT_FALSE(Compare_Space_Objects(Id_A, Id_B, true, Orders_Then_Name));
  // Equal under every key, or not in the registry: false both ways.
  for (bool Before : {true, false}) {
    EXPECT_FALSE(Compare_Space_Objects(Id_A, Id_A, Before, Orders_Then_Name));
    EXPECT_FALSE(Compare_Space_Objects(Id_A, 999, Before, Orders_Then_Name));
  }
}

// Key 9 is no strict order (an object without orders equals both sides of
// two that differ), yet the sort stays inside the list and loses nothing.
TEST_F(Sorting_World, APartialKeyNeverRunsOffTheList) {
  TOrders_List Plain, Repeating;
  Repeating.Set_Repeat(true);
  std::vector<uint16_t> Ids;
  for (int32_t N = 0; N < 40; ++N) {
    TProbe P;
    P.Name = std::to_string(N);
    P.Orders = N % 3 == 0 ? nullptr : (N % 3 == 1 ? &Plain : &Repeating);
    Ids.push_back(Add(P, 1, static_cast<uint8_t>(N)));
  }
  uint32_t Seed = 12345;
  for (int32_t Round = 0; Round < 20; ++Round) {
    std::vector<uint16_t> Shuffled = Ids;
    for (size_t K = Shuffled.size() - 1; K > 0; --K) {
      Seed = Seed * 1103515245u + 12345u;
      std::swap(Shuffled[K], Shuffled[(Seed >> 16) % (K + 1)]);
    }
    TWordList List;
    Fill(List, Shuffled);
    ASSERT_NO_THROW(Sort_Space_Objects(List, {9, 0, 0, 0, 0}));
    std::vector<uint16_t> Sorted = Items(List);
    std::sort(Sorted.begin(), Sorted.end());
    EXPECT_EQ(Sorted, Ids);
  }
}

}  // namespace
