// The name a population entry shows in the cargo transfer dialog and the
// reports: the race name of the entry's empire as a player reads it.
#include <gtest/gtest.h>

#include <string>

#include "empires/Empire.h"
#include "empires/Population.h"
#include "foundation/Globals.h"

namespace {

TEST(PopulationEntryName, TheRaceNameShowsCapitalisedAsTheRaceReportShowsIt) {
  const int32_t Saved_Empire_Count = Empire_Count;
  Empire_Count = 3;
  // Race names are stored as their folder names, lower case.
  Empires().Create(1).Set_Race("aumrethi");
  Empires().Create(2).Set_Race("Ketari");
  Empires().Create(3).Set_Race("2nd wave");
  TPopulation Cargo;
  for (uint8_t Race : {1, 2, 3, 4}) Cargo.Add(Race, 10);
  EXPECT_EQ(Cargo.Get_Entry_Name(1), "Aumrethi Population");
  EXPECT_EQ(Cargo.Get_Entry_Name(2), "Ketari Population");
  EXPECT_EQ(Cargo.Get_Entry_Name(3), "2nd wave Population");
  EXPECT_EQ(Cargo.Get_Entry_Name(4), "Population");  // no empire of that number
  // The stored name itself is left as it is.
  EXPECT_EQ(Empires()[1]->Get_Race_Name(), "aumrethi");
  Reset_Empires();
  Empire_Count = Saved_Empire_Count;
}

}  // namespace
