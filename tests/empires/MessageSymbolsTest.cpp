/*
 * Checks how the bracketed tokens in message texts are filled in from the galaxy, the empires and
 * the values passed along.
 */
#include <gtest/gtest.h>

#include <string>

#include "empires/DiplomacyWorld.h"
#include "empires/MessageSymbols.h"
#include "foundation/Globals.h"

using diplomacy_test::TDiplomacy_World;

namespace {

// Fixes the other arguments, so a test varies just text and place. Empires 1, 2 and 3 come out as
// our own, the target and the other one.
std::string Replace(const std::string& Text, int32_t System, int32_t Sector, int32_t Planet = 0) {
  return Replace_Message_Symbols(Text, System, Sector, 1, 2, 3, 0, 0, Planet, 1, Treaty_War, Treaty_Partnership, 0, 0,
                                 0, "1,500");
}

}  // namespace

TEST(MessageSymbolsTest, TokensAreReplacedInAnyCaseAndMissingValuesVanish) {
  TDiplomacy_World World;
  Empires()[1]->Set_Emperor_Name("Zoltan", "Overlord");
  const uint16_t Planet = World.Add_Colony(2, 14, 2, "Eden");
  // System 2 is found as Vega, and sector 0 is written out as coordinates. The token names differ
  // in case from those used further down.
  EXPECT_EQ(Replace("Storm over [%systemname] at [%SectorName].", 2, 0), "Storm over Vega at coordinates (0, 0).");
  EXPECT_EQ(Replace("[%OurEmperorTitle] [%OurEmperorName] of the [%OurEmpireName] ([%SourceEmperorName]) warns "
                    "the [%TargetEmpireName] and the [%OtherEmpireName].",
                    0, 170),
            "Overlord Zoltan of the Empire 1 (Overlord Zoltan) warns the Empire 2 and the Empire 3.");
  EXPECT_EQ(Replace("[%TreatyName] instead of [%ProposedTreatyName]; [%TechName] lost [%ActualAmount].", 0, 0),
            "War instead of Partnership; Physics lost 1,500.");
  EXPECT_EQ(Replace("Planet [%PlanetName] rebels.", 2, 14, Planet), "Planet Eden rebels.");
  // No planet given: the token goes, the words around it stay.
  EXPECT_EQ(Replace("Planet [%PlanetName] rebels.", 2, 14), "Planet  rebels.");
  // There is no system 9 to name, so the token vanishes as it does for a missing planet.
  EXPECT_EQ(Replace("In [%SystemName].", 9, 0), "In .");
  // Without "[%" nothing is touched, not even a token's rest.
  EXPECT_EQ(Replace("No PlanetName] here [%", 1, 0), "No PlanetName] here [%");
  EXPECT_EQ(Replace("SystemName] only", 1, 0), "SystemName] only");
}
