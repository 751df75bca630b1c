#include <gtest/gtest.h>

#include <vector>

#include "empires/DiplomacyWorld.h"
#include "empires/EmpireResearch.h"
#include "empires/SelectionCandidates.h"

using diplomacy_test::TDiplomacy_World;
using diplomacy_test::Words_Of;

TEST(SelectionCandidatesTest, EmpiresByNameAndOnlyThoseMet) {
  TDiplomacy_World World;
  Empires()[1]->Set_Empire_Name("Zarn", "");
  Empires()[3]->Set_Empire_Name("alpha", "");
  TWordList List;
  List.Add(99);  // emptied first
  List_All_Empires(List);
  EXPECT_EQ(Words_Of(List), (std::vector<int32_t>{3, 2, 1}));

  Empires()[1]->Politics->Set_Treaty(2, Treaty_Unknown, false);
  List.Clear();
  List.Add(99);  // appended to
  List_Known_Empires(List, 1, 0);
  EXPECT_EQ(Words_Of(List), (std::vector<int32_t>{99, 3}));
  List.Clear();
  List_Known_Empires(List, 1, 3);
  EXPECT_EQ(List.Count(), 0);
}

TEST(SelectionCandidatesTest, PlanetsShipsAndTechnologies) {
  TDiplomacy_World World;
  const uint16_t Zeta = World.Add_Colony(1, 3, 2, "Zeta");
  const uint16_t Beta = World.Add_Colony(2, 3, 2, "beta");
  World.Add_Colony(2, 5, 1, "Mine");
  const uint16_t Ship = World.Add_Vessel(1, 6, 2, "Hawk");
  System_List().Update_All_Systems();

  TWordList List;
  List_Seen_Planets(List, 1, 2, false);
  EXPECT_EQ(Words_Of(List), (std::vector<int32_t>{Beta, Zeta}));
  List.Clear();
  List_Seen_Planets(List, 1, 2, true);  // 1 sees none of them
  EXPECT_EQ(List.Count(), 0);
  System_List().Get_System(1)->Set_Explored_By(2, true);
  List_Seen_Ships(List, 2, 2, true);  // its own are seen
  EXPECT_EQ(Words_Of(List), (std::vector<int32_t>{Ship}));

  World.Empire(1).Research->Set_Tech_Level(2, 1);
  List.Clear();
  List_Technologies(List, 1, true);
  EXPECT_EQ(Words_Of(List), (std::vector<int32_t>{2}));
  List.Clear();
  List_Technologies(List, 1, false);
  EXPECT_EQ(List.Count(), Tech_Area_Count());
}
