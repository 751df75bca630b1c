// The ground combat window offscreen: the troops it shows, "Begin" running
// every round, the victory line on either side and none on a stalemate, the
// random explosion's rolls with and without the planet picture, and a
// screenshot after "Begin" in both layouts.
//
// The world (as the ground combat tests'): empire 2 owns "Terra" in "Vega"
// with 100 people; empire 1 lands Troopers. The Squad hull's abilities
// decide whether the Troopers always or never hit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "combat/GroundCombat.h"
#include "combat/GroundCombatWorld.h"
#include "empires/ColonyWorld.h"
#include "empires/PlanetOwner.h"
#include "empires/Population.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/Cargo.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/SystemList.h"
#include "galaxy/UnitsWorld.h"
#include "interface/CombatGround.h"
#include "interface/CombatWindows.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"
#include "platform/Screen.h"
#include "reports/OrqFacilityGrid.h"

namespace {

// "Begin", row 13 of the button column, through the mouse.
void Click_Begin(TDlg_Ground_Combat_Strategic& W) {
  TOrqTextButtons& Buttons = W.Get_Buttons();
  const int32_t Y = 12 * Buttons.ButtonPixelHeight + Buttons.ButtonPixelHeight / 2;
  Ui_Test::Press(&Buttons, 10, Y);
  Ui_Test::Release(&Buttons, 10, Y);
}

enum : uint16_t { Offense_Plus = 35, Defense_Plus = 36, Offense_Minus = 141, Defense_Minus = 142 };

class Ground_Combat_Window : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Planet = Make_Ground_Combat_World();
    Squad().Clear();
  }
  void TearDown() override {
    Squad().Clear();
    Reset_Space_Object_List();
    Reset_System_List();
    Set_Screen_Size(1024, 768);
    TPicture_Test::TearDown();
  }
  static TAbilities_Inherent& Squad() { return Vehicle_Sizes[Squad_Hull].Abilities; }
  TPlanet_Owner& Colony() { return *Planet->Get_Planet_Owner(); }
  void Land(uint16_t Quantity) {
    TUnit_List Landed;
    Landed.Add_Units(Units.Trooper, Quantity);
    Colony().Add_Invading_Units(&Landed, 1, Colony().Population->Get_Defender_Count());
  }
  std::unique_ptr<TDlg_Ground_Combat_Strategic> Open(TPlanet_Combat& Combat) {
    auto W = std::make_unique<TDlg_Ground_Combat_Strategic>(nullptr);
    W->Set_Combat(&Combat);
    W->show();
    QApplication::processEvents();
    return W;
  }

  TColony_World Colonies;
  TUnits_World Units;
  TPlanet* Planet = nullptr;
};

TEST_F(Ground_Combat_Window, OnlyTroopsShowAndTheCounterStartsAtNothing) {
  Colony().Cargo->Get_Units_Created().Add_Units(Units.Wasp, 4);  // fighters in the hold
  Land(10);
  TPlanet_Combat Combat;
  Combat.Setup(Planet, false, Colony().Defender_Count);
  auto W = Open(Combat);
  // The hold holds the fighters and the militia; only the militia show.
  const TUnit_List& Shown = W->Get_Defenders_Grid().Get_Units();
  ASSERT_GE(Shown.Count(), 1);
  for (int32_t I = 1; I <= Shown.Count(); ++I) EXPECT_TRUE(Shown.Get_Unit(I)->Is_Militia()) << I;
  EXPECT_EQ(W->Get_Attackers_Grid().Get_Units().Count(), 1);
  EXPECT_FALSE(W->Get_Button_Disabled(13));
  EXPECT_TRUE(W->Get_Button_Disabled(14));
  // "0/30" before "Begin".
  EXPECT_EQ(Combat.Turn_Count, 0);
  EXPECT_EQ(Combat.Turn_Limit, 30);
  W->close();
  EXPECT_TRUE(W->isVisible()) << "not before the combat is over";
}

TEST_F(Ground_Combat_Window, BeginFightsEveryRoundAndNamesTheVictor) {
  struct TCase {
    const char* Name;
    uint16_t Troops;
    int32_t Turns;
    bool Troops_Hit;
    int32_t Victor;  // 1 attacker, 2 defender, 0 none
  };
  for (const TCase& C : {TCase{"repelled", 3, 30, false, 2}, TCase{"stalemate", 40, 1, false, 0},
                         TCase{"conquered", 40, 30, true, 1}}) {
    Squad().Clear();
    if (C.Troops_Hit) {
      Squad().Add_Ability(Offense_Plus, "", 200, 0);
      Squad().Add_Ability(Defense_Plus, "", 200, 0);
    } else {
      Squad().Add_Ability(Offense_Minus, "", 200, 0);
      Squad().Add_Ability(Defense_Minus, "", 200, 0);
    }
    Game_Settings->Number_Of_Ground_Combat_Turns = C.Turns;
    Colony().Owner = 2;
    Colony().Add_Invading_Units(nullptr, 0, 0);
    Land(C.Troops);
    TPlanet_Combat Combat;
    Combat.Setup(Planet, false, Colony().Defender_Count);
    auto W = Open(Combat);
    Click_Begin(*W);
    EXPECT_TRUE(Combat.Is_Over()) << C.Name;
    EXPECT_EQ(W->Victor_Shown, C.Victor) << C.Name;
    EXPECT_FALSE(W->Get_Button_Disabled(14)) << C.Name;
    EXPECT_TRUE(W->Get_Button_Disabled(13)) << C.Name;
    W->close();
    EXPECT_FALSE(W->isVisible()) << C.Name;
    Combat.Conquer_Planet();
  }
}

TEST_F(Ground_Combat_Window, AMissingPlanetPictureGivesTheSameRolls) {
  Land(10);
  TPlanet_Combat Combat;
  Combat.Setup(Planet, false, Colony().Defender_Count);
  auto W = Open(Combat);
  ASSERT_TRUE(W->Planet_Picture.Empty());
  bool Told = false;
  for (const TRecorded_Message& M : Headless_Interface_Log().Messages)
    Told = Told || M.Text.find("Unable to load file ") == 0;
  EXPECT_TRUE(Told);
  Random_State = 99;
  W->Show_Random_Explosion();
  const uint32_t After_Missing = Random_State;
  EXPECT_EQ(W->Last_Explosion.Left, 12);
  EXPECT_EQ(W->Last_Explosion.Top, 40);
  W->Planet_Picture.Clear(140, 140);
  Random_State = 99;
  W->Show_Random_Explosion();
  EXPECT_EQ(Random_State, After_Missing);
  EXPECT_GE(W->Last_Explosion.Left, 12);
  EXPECT_LE(W->Last_Explosion.Left, 140 - 24);
  EXPECT_LE(W->Last_Explosion.Top, 140 + 4);
  while (!Combat.Is_Over()) Combat.Run_Turn();
}

TEST_F(Ground_Combat_Window, ScreenshotsAfterBeginInBothLayouts) {
  for (const int32_t Width : {1024, 800}) {
    Set_Screen_Size(Width, Width == 1024 ? 768 : 600);
    Colony().Owner = 2;
    Colony().Add_Invading_Units(nullptr, 0, 0);
    Land(12);
    TPlanet_Combat Combat;
    Combat.Setup(Planet, false, Colony().Defender_Count);
    auto W = Open(Combat);
    Click_Begin(*W);
    W->update();
    QApplication::processEvents();
    EXPECT_TRUE(W->grab().save(QString::fromStdString(
        Ui_Test::Screenshot_Path("combat_ground_" + std::to_string(Width) + ".png"))));
    W->close();
    Combat.Conquer_Planet();
  }
}

// After every ground combat turn the grids on the screen are what they
// draw: the troops standing and the colony's facilities.
TEST_F(Ground_Combat_Window, TheScreenShowsEachTurnsTroops) {
  Colony().Owner = 2;
  Land(12);
  TPlanet_Combat Combat;
  Combat.Setup(Planet, false, Colony().Defender_Count);
  auto W = Open(Combat);
  QWidget* const Grids[] = {&W->Get_Facilities_Grid(), &W->Get_Defenders_Grid(), &W->Get_Attackers_Grid()};
  const auto Screen_Matches = [&] {
    bool Same = true;
    for (QWidget* Grid : Grids) Same = Same && Ui_Test::On_Screen(*Grid) == Ui_Test::Drawn_Afresh(*Grid);
    return Same;
  };
  int32_t Turns_Seen = 0, Turns_Matching = 0, Last_Turn = 0;
  QTimer Watch;
  QObject::connect(&Watch, &QTimer::timeout, [&] {
    if (Combat.Turn_Count == Last_Turn || Combat.Is_Over()) return;
    Last_Turn = Combat.Turn_Count;
    ++Turns_Seen;
    if (Screen_Matches()) ++Turns_Matching;
  });
  Watch.start(0);
  Click_Begin(*W);
  Watch.stop();
  EXPECT_GT(Turns_Seen, 1);
  EXPECT_EQ(Turns_Matching, Turns_Seen);
  EXPECT_TRUE(Screen_Matches()) << "at the end";
  W->close();
  Combat.Conquer_Planet();
}

// The colony's five troopers fell to a ship's fire in the space combat
// that goes on around the planet; they stay in the colony's units until
// that combat ends. The window lists none of them, and every count it
// shows, before and after each turn, is of troops standing.
TEST_F(Ground_Combat_Window, TroopsLostInTheSpaceCombatAreNotListed) {
  Colony().Owner = 2;
  TUnit_List& Garrison = Colony().Cargo->Get_Units_Created();
  Garrison.Add_Units(Units.Trooper, 5);
  // A ship's hit on the planet lands on its units, as the space combat's fire does.
  int32_t Carried = 0;
  Garrison.Take_Damage(1, 5 * Garrison.Get_Unit(1)->Get_Unit_Structure(), 0, false, Carried, false);
  ASSERT_EQ(Garrison.Get_Unit(1)->Get_Quantity(), 5);
  ASSERT_EQ(Garrison.Get_Unit(1)->Get_Remaining(), 0);
  Land(12);
  TPlanet_Combat Combat;
  Combat.Setup(Planet, false, Colony().Defender_Count);
  auto W = Open(Combat);
  std::vector<std::string> Faults;
  const auto Check = [&](const std::string& When) {
    for (const TOrqCargoGrid* Grid : {&W->Get_Defenders_Grid(), &W->Get_Attackers_Grid()}) {
      const TUnit_List& Shown = Grid->Get_Units();
      for (int32_t I = 1; I <= Shown.Count(); ++I) {
        const TUnit& Unit = *Shown.Get_Unit(I);
        if (Unit.Get_Design_Id() == Units.Trooper && Grid == &W->Get_Defenders_Grid())
          Faults.push_back(When + ": the fallen troopers are listed");
        if (Unit.Get_Quantity() - Unit.Get_Destroyed() < 1) Faults.push_back(When + ": an entry shows no troops");
      }
    }
  };
  Check("before Begin");
  int32_t Last_Turn = 0;
  QTimer Watch;
  QObject::connect(&Watch, &QTimer::timeout, [&] {
    if (Combat.Turn_Count == Last_Turn) return;
    Last_Turn = Combat.Turn_Count;
    Check("turn " + std::to_string(Last_Turn));
  });
  Watch.start(0);
  Click_Begin(*W);
  Watch.stop();
  Check("at the end");
  EXPECT_GT(Last_Turn, 1);
  EXPECT_EQ(Faults, std::vector<std::string>{});
  W->close();
  Combat.Conquer_Planet();
}

}  // namespace
