// The default ruleset holds together: requirements name real areas and
// reachable levels, research can reach every item from where a new empire
// starts, and what the basic game needs is built somewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/ShippedData.h"
#include "foundation/Abilities.h"
#include "foundation/AbilityTypes.h"
#include "foundation/PlanetSizes.h"
#include "foundation/Rounding.h"

namespace {

// --- what the checks walk over ----------------------------------------------------

// A rule item that owns a requirement list.
struct TRequirement_Owner {
  std::string Label;  // "component Ion Thruster II"
  const TTech_Requirements* Requirements;
  bool Is_Tech_Area;
};

std::vector<TRequirement_Owner> Requirement_Owners() {
  std::vector<TRequirement_Owner> Owners;
  for (int32_t N = 1; N <= Tech_Area_Count(); ++N)
    Owners.push_back({"tech area " + Tech_Areas[N].Name, &Tech_Areas[N].Requirements, true});
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N)
    Owners.push_back({"component " + Ship_Components[N].Name, &Ship_Components[N].Requirements, false});
  for (int32_t N = 1; N <= Facility_Type_Count(); ++N)
    Owners.push_back({"facility " + Facility_Types[N].Name, &Facility_Types[N].Requirements, false});
  for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
    Owners.push_back({"hull " + Vehicle_Sizes[N].Name, &Vehicle_Sizes[N].Requirements, false});
  for (int32_t N = 1; N <= Component_Enhancement_Count(); ++N)
    Owners.push_back({"mount " + Component_Enhancements[N].Long_Name, &Component_Enhancements[N].Requirements, false});
  return Owners;
}

bool Is_Special_Area(int32_t Area) { return Tech_Areas[Area].Racial_Area != 0 || Tech_Areas[Area].Unique_Area != 0; }

bool Names_A_Special_Area(const TTech_Requirements& Requirements) {
  for (int32_t I = 1; I <= Requirements.Get_Count(); ++I) {
    const int32_t Area = Requirements.Get_Area(I);
    if (Area >= 1 && Area <= Tech_Area_Count() && Is_Special_Area(Area)) return true;
  }
  return false;
}

// --- research as an empire would do it ---------------------------------------------

// Level per tech area, [area] 1-based.
using TLevels = std::vector<int32_t>;

// Racial areas need a racial trait and unique areas a find of ruins: an
// ordinary empire has neither, a lucky one both.
enum class TSpecial_Areas { Closed, Open };

bool Is_Available(int32_t Area, TSpecial_Areas Specials) {
  return Specials == TSpecial_Areas::Open || !Is_Special_Area(Area);
}

// As the empire's research decides it: areas of 0 ask for nothing.
bool Meets(const TTech_Requirements& Requirements, const TLevels& Levels) {
  for (int32_t I = 1; I <= Requirements.Get_Count(); ++I) {
    const int32_t Area = Requirements.Get_Area(I);
    if (Area == 0) continue;
    if (Area > Tech_Area_Count() || Levels[Area] < Requirements.Get_Level(I)) return false;
  }
  return true;
}

// The levels a new empire is given with the lowest starting technology:
// every available area at its start level.
TLevels Starting_Levels(TSpecial_Areas Specials) {
  TLevels Levels(Tech_Area_Count() + 1, 0);
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (Is_Available(Area, Specials)) Levels[Area] = Tech_Areas[Area].Start_Level;
  return Levels;
}

// Research until nothing more can be learnt: an area whose requirements are
// met can be raised level by level up to its maximum.
TLevels Researched_Levels(TLevels Levels, TSpecial_Areas Specials) {
  for (bool Changed = true; Changed;) {
    Changed = false;
    for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
      const TTech_Area& A = Tech_Areas[Area];
      if (!Is_Available(Area, Specials) || Levels[Area] >= A.Maximum_Level || !Meets(A.Requirements, Levels)) continue;
      Levels[Area] = A.Maximum_Level;
      Changed = true;
    }
  }
  return Levels;
}

// The first required area of the last component with the ability and some
// requirement: the area a new empire gets level 1 in for its home surface.
int32_t Ability_Tech_Area(uint16_t Ability_Type) {
  int32_t Area = 0;
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
    const TShip_Component& C = Ship_Components[N];
    if (C.Abilities.Has_Ability(Ability_Type) && C.Requirements.Get_Count() > 0) Area = C.Requirements.Get_Area(1);
  }
  return Area;
}

uint16_t Colonise_Ability(int32_t Surface) {
  static const char* const Names[] = {"Colonize Planet - Rock", "Colonize Planet - Ice", "Colonize Planet - Gas"};
  return Ability_Type_From_Name(Names[Surface - 1]);
}

// The starting levels of an ordinary race of a home surface (1 rock, 2 ice,
// 3 gas giant): level 1 in the area of its colony module besides.
TLevels Native_Starting_Levels(int32_t Surface) {
  TLevels Levels = Starting_Levels(TSpecial_Areas::Closed);
  const int32_t Area = Ability_Tech_Area(Colonise_Ability(Surface));
  if (Area != 0) Levels[Area] = std::max(Levels[Area], 1);
  return Levels;
}

std::string Joined(const std::vector<std::string>& Texts) {
  std::string Text;
  for (const std::string& T : Texts) Text += "\n  " + T;
  return Text;
}

uint16_t Ability(const char* Name) {
  const uint16_t Type = Ability_Type_From_Name(Name);
  EXPECT_NE(Type, 0) << Name;
  return Type;
}

// The tonnage a hull's own rules demand at these levels: the smallest part
// of each kind it must carry, and its shares. The kinds that cannot be
// fitted at all are added to Missing.
int32_t Demanded_Tonnage(const TVehicle_Size& H, const TLevels& Levels, std::vector<std::string>& Missing) {
  const TSize_Requirements& Rules = H.Size_Requirements;
  // The smallest component with any of the abilities that these levels can
  // put on this hull; 0 when there is none.
  auto Smallest = [&](std::initializer_list<const char*> Names) {
    int32_t Best = 0;
    for (int32_t C = 1; C <= Ship_Component_Count(); ++C) {
      const TShip_Component& Part = Ship_Components[C];
      if (!Part.Allowed_On_Vehicle_Type(H.Vehicle_Type) || !Meets(Part.Requirements, Levels)) continue;
      for (const char* Name : Names)
        if (Part.Abilities.Has_Ability(Ability(Name)) && (Best == 0 || Part.Tonnage_Space_Taken < Best))
          Best = std::max<int32_t>(Part.Tonnage_Space_Taken, 1);
    }
    return Best;
  };
  int32_t Needed = 0;
  auto Demand = [&](bool Asked, int32_t Count, std::initializer_list<const char*> Names, const char* What) {
    if (!Asked) return;
    const int32_t Size = Smallest(Names);
    if (Size == 0)
      Missing.push_back(What);
    else
      Needed += Count * Size;
  };
  Demand(Rules.Must_Have_Bridge, 1, {"Ship Bridge", "Master Computer"}, "bridge");
  Demand(Rules.Min_Life_Support > 0, Rules.Min_Life_Support, {"Ship Life Support"}, "life support");
  Demand(Rules.Min_Crew_Quarters > 0, Rules.Min_Crew_Quarters, {"Ship Crew Quarters"}, "crew quarters");
  Demand(Rules.Uses_Engines, 1, {"Standard Ship Movement"}, "engine");
  // Shares of the hull: the percent of its tonnage, rounded as the design
  // check rounds it.
  auto Share = [&](int32_t Percent, std::initializer_list<const char*> Names, const char* What) {
    if (Percent <= 0) return;
    if (Smallest(Names) == 0)
      Missing.push_back(What);
    else
      Needed += static_cast<int32_t>(Round_To_Int(H.Tonnage * Percent / 100.0));
  };
  Share(Rules.Pct_Fighter_Bays, {"Launch/Recover Fighters"}, "fighter bay");
  Share(Rules.Pct_Colony_Mods, {"Colonize Planet - Rock", "Colonize Planet - Ice", "Colonize Planet - Gas"},
        "colony module");
  Share(Rules.Pct_Cargo, {"Cargo Storage"}, "cargo hold");
  return Needed;
}

class RulesetIntegrity : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Folder.Load_All()); }

  TShipped_Program_Folder Folder;
};

}  // namespace

TEST_F(RulesetIntegrity, EveryRequirementNamesAnAreaAndALevelWithinItsMaximum) {
  std::vector<std::string> Faults;
  for (const TRequirement_Owner& Owner : Requirement_Owners()) {
    for (int32_t I = 1; I <= Owner.Requirements->Get_Count(); ++I) {
      const int32_t Area = Owner.Requirements->Get_Area(I);
      const int32_t Level = Owner.Requirements->Get_Level(I);
      if (Area < 1 || Area > Tech_Area_Count()) {
        Faults.push_back(Owner.Label + ": requirement " + std::to_string(I) + " names no tech area");
        continue;
      }
      if (Level < 1 || Level > Tech_Areas[Area].Maximum_Level)
        Faults.push_back(Owner.Label + ": asks for " + Tech_Areas[Area].Name + " level " + std::to_string(Level) +
                         " of " + std::to_string(Tech_Areas[Area].Maximum_Level));
    }
  }
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
    const TTech_Area& A = Tech_Areas[Area];
    if (A.Maximum_Level < 1) Faults.push_back("tech area " + A.Name + ": no level to research");
    if (A.Start_Level > A.Maximum_Level || A.Raise_Level > A.Maximum_Level)
      Faults.push_back("tech area " + A.Name + ": start or raise level above the maximum");
    if (A.Level_Cost <= 0) Faults.push_back("tech area " + A.Name + ": levels cost nothing");
  }
  EXPECT_TRUE(Faults.empty()) << Joined(Faults);
}

TEST_F(RulesetIntegrity, NoTechAreaRequiresItselfThroughOthers) {
  enum { Unseen, On_Path, Done };
  std::vector<int> State(Tech_Area_Count() + 1, Unseen);
  std::vector<int32_t> Path;
  std::vector<std::string> Cycles;
  std::function<void(int32_t)> Visit = [&](int32_t Area) {
    State[Area] = On_Path;
    Path.push_back(Area);
    const TTech_Requirements& R = Tech_Areas[Area].Requirements;
    for (int32_t I = 1; I <= R.Get_Count(); ++I) {
      const int32_t Next = R.Get_Area(I);
      if (Next < 1 || Next > Tech_Area_Count()) continue;
      if (State[Next] == On_Path) {
        std::string Cycle;
        for (auto It = std::find(Path.begin(), Path.end(), Next); It != Path.end(); ++It)
          Cycle += Tech_Areas[*It].Name + " -> ";
        Cycles.push_back(Cycle + Tech_Areas[Next].Name);
      } else if (State[Next] == Unseen) {
        Visit(Next);
      }
    }
    Path.pop_back();
    State[Area] = Done;
  };
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area)
    if (State[Area] == Unseen) Visit(Area);
  EXPECT_TRUE(Cycles.empty()) << Joined(Cycles);
}

// Ordinary items must be reachable by every empire; items of a racial or
// unique area by an empire that has it.
TEST_F(RulesetIntegrity, EveryAreaAndItemIsReachableByResearchFromTheStartingLevels) {
  const TLevels Ordinary = Researched_Levels(Starting_Levels(TSpecial_Areas::Closed), TSpecial_Areas::Closed);
  const TLevels Lucky = Researched_Levels(Starting_Levels(TSpecial_Areas::Open), TSpecial_Areas::Open);
  std::vector<std::string> Faults;
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
    const TTech_Area& A = Tech_Areas[Area];
    const int32_t Reached = Is_Special_Area(Area) ? Lucky[Area] : Ordinary[Area];
    if (Reached < A.Maximum_Level)
      Faults.push_back("tech area " + A.Name + " stops at level " + std::to_string(Reached) + " of " +
                       std::to_string(A.Maximum_Level));
  }
  for (const TRequirement_Owner& Owner : Requirement_Owners()) {
    if (Owner.Is_Tech_Area) continue;
    const bool Special = Names_A_Special_Area(*Owner.Requirements);
    if (!Meets(*Owner.Requirements, Special ? Lucky : Ordinary))
      Faults.push_back(Owner.Label + " can never be researched" + (Special ? ", even with its special area" : ""));
  }
  EXPECT_TRUE(Faults.empty()) << Joined(Faults);

  // A racial area opens only to a race with a "Tech Area" trait of its number.
  for (int32_t Area = 1; Area <= Tech_Area_Count(); ++Area) {
    const int32_t Racial = Tech_Areas[Area].Racial_Area;
    if (Racial == 0) continue;
    bool Opened = false;
    for (int32_t T = 1; T <= Racial_Trait_Count(); ++T)
      Opened =
          Opened || (Trait_Type_Name(Racial_Traits[T].Trait_Type) == "Tech Area" && Racial_Traits[T].Value_1 == Racial);
    EXPECT_TRUE(Opened) << "no racial trait opens " << Tech_Areas[Area].Name;
  }
}

// Each need is met by some item an ordinary empire can research.
TEST_F(RulesetIntegrity, EveryAbilityTheBasicGameNeedsIsProvided) {
  enum class TSource { Ship_Component, Ship_Component_Or_Hull, Facility };
  struct TNeed {
    const char* What;
    TSource Source;
    std::function<bool(const TAbilities_Base&)> Provides;
  };
  const std::vector<TNeed> Needs = {
      {"colonising rock planets", TSource::Ship_Component, [](const TAbilities_Base& A) { return A.Can_Colonize(1); }},
      {"colonising ice planets", TSource::Ship_Component, [](const TAbilities_Base& A) { return A.Can_Colonize(2); }},
      {"colonising gas giants", TSource::Ship_Component, [](const TAbilities_Base& A) { return A.Can_Colonize(3); }},
      {"standard movement", TSource::Ship_Component,
       [](const TAbilities_Base& A) { return A.Get_Standard_Movement() > 0; }},
      {"supply storage", TSource::Ship_Component_Or_Hull,
       [](const TAbilities_Base& A) { return A.Get_Supply_Storage() > 0; }},
      {"supply generation", TSource::Facility,
       [](const TAbilities_Base& A) { return A.Has_Ability(Ability("Supply Generation")); }},
      {"minerals", TSource::Facility, [](const TAbilities_Base& A) { return A.Get_Resource_Generation(1) > 0; }},
      {"organics", TSource::Facility, [](const TAbilities_Base& A) { return A.Get_Resource_Generation(2) > 0; }},
      {"radioactives", TSource::Facility, [](const TAbilities_Base& A) { return A.Get_Resource_Generation(3) > 0; }},
      {"research points", TSource::Facility, [](const TAbilities_Base& A) { return A.Get_Resource_Generation(4) > 0; }},
      {"intelligence points", TSource::Facility,
       [](const TAbilities_Base& A) { return A.Get_Resource_Generation(5) > 0; }},
      {"a space yard building with all three resources", TSource::Facility,
       [](const TAbilities_Base& A) {
         std::array<int32_t, 3> Rates{};
         A.Get_Space_Yard_Rates(Rates);
         return A.Has_Space_Yard() && Rates[0] > 0 && Rates[1] > 0 && Rates[2] > 0;
       }},
      {"a spaceport", TSource::Facility, [](const TAbilities_Base& A) { return A.Has_Ability(Ability("Spaceport")); }},
      {"ship sensors", TSource::Ship_Component,
       [](const TAbilities_Base& A) {
         for (int32_t Kind = 1; Kind <= 5; ++Kind)
           if (A.Get_Sensor_Level(Kind) > 0) return true;
         return false;
       }},
  };
  const TLevels Ordinary = Researched_Levels(Starting_Levels(TSpecial_Areas::Closed), TSpecial_Areas::Closed);
  std::vector<std::string> Missing;
  for (const TNeed& Need : Needs) {
    bool Met = false;
    if (Need.Source != TSource::Facility)
      for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
        const TShip_Component& C = Ship_Components[N];
        Met = Met || (C.Allowed_On_Vehicle_Type(Vehicle_Type_Ship) && Meets(C.Requirements, Ordinary) &&
                      Need.Provides(C.Abilities));
      }
    if (Need.Source == TSource::Ship_Component_Or_Hull)
      for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N) {
        const TVehicle_Size& H = Vehicle_Sizes[N];
        Met = Met ||
              (H.Vehicle_Type == Vehicle_Type_Ship && Meets(H.Requirements, Ordinary) && Need.Provides(H.Abilities));
      }
    if (Need.Source == TSource::Facility)
      for (int32_t N = 1; N <= Facility_Type_Count(); ++N)
        Met = Met || (Meets(Facility_Types[N].Requirements, Ordinary) && Need.Provides(Facility_Types[N].Abilities));
    if (!Met) Missing.push_back(Need.What);
  }
  EXPECT_TRUE(Missing.empty()) << "nothing an ordinary empire can research provides:" << Joined(Missing);
}

// Each stellar manipulation the ship orders know has a component an
// ordinary empire can research and fit, with a hull's own needs, on a ship
// hull it can research: a player can design, build and use it.
TEST_F(RulesetIntegrity, EveryStellarManipulationHasAShipComponentToResearchAndBuild) {
  struct TManipulation {
    std::string What;
    std::function<bool(const TAbilities_Base&)> Gives;
  };
  std::vector<TManipulation> Manipulations = {
      {"Open Warp Point", [](const TAbilities_Base& A) { return A.Get_Open_Warp_Point_Distance() > 0; }},
      {"Close Warp Point", [](const TAbilities_Base& A) { return A.Can_Close_Warp_Point(); }},
      {"Create Planet", [](const TAbilities_Base& A) { return A.Get_Create_Planet_Size() > 0; }},
      {"Destroy Planet", [](const TAbilities_Base& A) { return A.Get_Destroy_Planet_Size() > 0; }},
      {"Create Star", [](const TAbilities_Base& A) { return A.Can_Create_Star(); }},
      {"Destroy Star", [](const TAbilities_Base& A) { return A.Can_Destroy_Star(); }},
      {"Create Storm", [](const TAbilities_Base& A) { return A.Can_Create_Storm(); }},
      {"Destroy Storm", [](const TAbilities_Base& A) { return A.Can_Destroy_Storm(); }},
      {"Create Nebulae", [](const TAbilities_Base& A) { return A.Can_Create_Nebulae(); }},
      {"Destroy Nebulae", [](const TAbilities_Base& A) { return A.Can_Destroy_Nebulae(); }},
      {"Create Black Hole", [](const TAbilities_Base& A) { return A.Can_Create_Black_Hole(); }},
      {"Destroy Black Hole", [](const TAbilities_Base& A) { return A.Can_Destroy_Black_Hole(); }},
  };
  // "Construct" builds each constructed planet size with its own value.
  int32_t Constructed_Sizes = 0;
  for (int32_t N = 1; N <= Planet_Size_Count(); ++N) {
    if (!Planet_Sizes[N].Constructed) continue;
    ++Constructed_Sizes;
    const int32_t Id = Planet_Sizes[N].Special_Ability_Id;
    Manipulations.push_back({"Construct " + Planet_Sizes[N].Name, [Id](const TAbilities_Base& A) {
                               return Id > 0 && A.Get_Create_Constructed_Planet() == Id;
                             }});
  }
  EXPECT_GT(Constructed_Sizes, 0);

  const TLevels Ordinary = Researched_Levels(Starting_Levels(TSpecial_Areas::Closed), TSpecial_Areas::Closed);
  std::vector<std::string> Missing;
  for (const TManipulation& M : Manipulations) {
    bool Buildable = false;
    for (int32_t C = 1; C <= Ship_Component_Count() && !Buildable; ++C) {
      const TShip_Component& Part = Ship_Components[C];
      // The main window's command lights for what gives any manipulation.
      if (!M.Gives(Part.Abilities) || !Part.Abilities.Has_Stellar_Manipulation()) continue;
      if (!Part.Allowed_On_Vehicle_Type(Vehicle_Type_Ship) || !Meets(Part.Requirements, Ordinary)) continue;
      for (int32_t N = 1; N <= Vehicle_Size_Count() && !Buildable; ++N) {
        const TVehicle_Size& H = Vehicle_Sizes[N];
        if (H.Vehicle_Type != Vehicle_Type_Ship || !Meets(H.Requirements, Ordinary)) continue;
        std::vector<std::string> Cannot_Fit;
        const int32_t Needed = Demanded_Tonnage(H, Ordinary, Cannot_Fit) + Part.Tonnage_Space_Taken;
        Buildable = Cannot_Fit.empty() && Needed <= H.Tonnage && H.Size_Requirements.Uses_Engines;
      }
    }
    if (!Buildable) Missing.push_back(M.What);
  }
  EXPECT_TRUE(Missing.empty()) << "no ship an ordinary empire can research and build can:" << Joined(Missing);
}

// Starting planets are built with the best researched facility of each of
// these abilities; with the lowest starting technology only the start
// levels are known.
TEST_F(RulesetIntegrity, StartingPlanetsFindEveryFacilityTheyAreBuiltWith) {
  const TLevels Start = Starting_Levels(TSpecial_Areas::Closed);
  for (const char* Name :
       {"Spaceport", "Space Yard", "Supply Generation", "Resource Generation - Minerals",
        "Resource Generation - Radioactives", "Resource Generation - Organics", "Point Generation - Research"}) {
    bool Found = false;
    for (int32_t N = 1; N <= Facility_Type_Count(); ++N)
      Found = Found ||
              (Meets(Facility_Types[N].Requirements, Start) && Facility_Types[N].Abilities.Has_Ability(Ability(Name)));
    EXPECT_TRUE(Found) << "no facility with " << Name << " at the starting levels";
  }
}

// A new empire gets level 1 in the area behind its home surface's colony
// module; with it, and a hull of the start, it can send out colonists.
TEST_F(RulesetIntegrity, ANewEmpireCanColoniseItsNativeSurface) {
  for (int32_t Surface = 1; Surface <= 3; ++Surface) {
    SCOPED_TRACE(Get_Surface_Name(Surface));
    const uint16_t Colonise = Colonise_Ability(Surface);
    const int32_t Area = Ability_Tech_Area(Colonise);
    ASSERT_NE(Area, 0) << "no tech area gives the colony module";
    const TLevels Start = Native_Starting_Levels(Surface);
    bool Module = false;
    for (int32_t N = 1; N <= Ship_Component_Count(); ++N) {
      const TShip_Component& C = Ship_Components[N];
      Module = Module || (C.Abilities.Has_Ability(Colonise) && C.Allowed_On_Vehicle_Type(Vehicle_Type_Ship) &&
                          Meets(C.Requirements, Start));
    }
    EXPECT_TRUE(Module) << "level 1 of " << Tech_Areas[Area].Name << " opens no colony module";
    bool Hull = false;
    for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
      Hull = Hull ||
             (Vehicle_Sizes[N].Vehicle_Type == Vehicle_Type_Ship &&
              Vehicle_Sizes[N].Size_Requirements.Pct_Colony_Mods > 0 && Meets(Vehicle_Sizes[N].Requirements, Start));
    EXPECT_TRUE(Hull) << "no colony ship hull at the start";
  }
}

// What a hull's rules demand exists for its vehicle type and fits into it:
// for every hull once all is researched, and for the hulls of the start with
// what the start offers a race of each home surface.
TEST_F(RulesetIntegrity, EveryHullCanBeBuiltToItsOwnRules) {
  struct TStage {
    std::string Name;
    TLevels Levels;
  };
  std::vector<TStage> Stages;
  for (int32_t Surface = 1; Surface <= 3; ++Surface)
    Stages.push_back({"at the start on " + Get_Surface_Name(Surface), Native_Starting_Levels(Surface)});
  Stages.push_back(
      {"fully researched", Researched_Levels(Starting_Levels(TSpecial_Areas::Open), TSpecial_Areas::Open)});
  std::vector<std::string> Faults;
  for (const TStage& Stage : Stages) {
    for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N) {
      const TVehicle_Size& H = Vehicle_Sizes[N];
      if (!Meets(H.Requirements, Stage.Levels)) continue;
      const std::string Label = H.Name + " " + Stage.Name;
      std::vector<std::string> Missing;
      const int32_t Needed = Demanded_Tonnage(H, Stage.Levels, Missing);
      for (const std::string& What : Missing) Faults.push_back(Label + ": no " + What + " can be fitted");
      if (Needed > H.Tonnage)
        Faults.push_back(Label + ": its required parts take " + std::to_string(Needed) + " of " +
                         std::to_string(H.Tonnage) + " kT");
      if (H.Size_Requirements.Uses_Engines && H.Engines_Per_Move < 1)
        Faults.push_back(Label + ": no engines per move");
    }
  }
  EXPECT_TRUE(Faults.empty()) << Joined(Faults);
}

// A component fits some hull; a mount some component on some hull.
TEST_F(RulesetIntegrity, EveryComponentAndMountHasAHullToGoOn) {
  auto Hull_Of_Type = [](uint8_t Type, const TComponent_Enhancement* Mount) {
    for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N)
      if (Vehicle_Sizes[N].Vehicle_Type == Type &&
          (Mount == nullptr || Mount->Allows_Vehicle_Tonnage(Vehicle_Sizes[N].Tonnage)))
        return true;
    return false;
  };
  std::vector<std::string> Faults;
  for (int32_t C = 1; C <= Ship_Component_Count(); ++C) {
    bool Fits = false;
    for (uint8_t Type = Vehicle_Type_Ship; Type <= Vehicle_Type_Weapon_Platform; ++Type)
      Fits = Fits || (Ship_Components[C].Allowed_On_Vehicle_Type(Type) && Hull_Of_Type(Type, nullptr));
    if (!Fits) Faults.push_back("component " + Ship_Components[C].Name);
  }
  for (int32_t M = 1; M <= Component_Enhancement_Count(); ++M) {
    const TComponent_Enhancement& Mount = Component_Enhancements[M];
    bool Fits = false;
    for (int32_t C = 1; C <= Ship_Component_Count(); ++C) {
      const TShip_Component& Part = Ship_Components[C];
      if (!Mount.Allows_Weapon_Type(Part.Weapon_Type) || !Mount.Allows_Family(Part.Family)) continue;
      for (uint8_t Type = Vehicle_Type_Ship; Type <= Vehicle_Type_Weapon_Platform; ++Type)
        Fits = Fits ||
               (Mount.Allows_Vehicle_Type(Type) && Part.Allowed_On_Vehicle_Type(Type) && Hull_Of_Type(Type, &Mount));
    }
    if (!Fits) Faults.push_back("mount " + Mount.Long_Name);
  }
  EXPECT_TRUE(Faults.empty()) << "fits on no hull:" << Joined(Faults);
}

// Versions of one family follow each other, lowest first: upgrades and the
// "latest only" lists take the later of neighbouring records.
TEST_F(RulesetIntegrity, FamiliesAreKeptTogetherLowestVersionFirst) {
  struct TVersion {
    std::string Name;
    int32_t Family;
    int32_t Level;
  };
  auto Check = [](const char* Kind, const std::vector<TVersion>& Items) {
    std::set<int32_t> Closed;
    for (size_t I = 0; I < Items.size(); ++I) {
      const bool Continues = I > 0 && Items[I - 1].Family == Items[I].Family;
      if (!Continues) {
        EXPECT_TRUE(Closed.insert(Items[I].Family).second)
            << Kind << " " << Items[I].Name << " is apart from the rest of family " << Items[I].Family;
      } else {
        EXPECT_GT(Items[I].Level, Items[I - 1].Level) << Kind << " " << Items[I].Name << " follows a later version";
      }
    }
  };
  std::vector<TVersion> Components;
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N)
    Components.push_back({Ship_Components[N].Name, Ship_Components[N].Family, Ship_Components[N].Roman_Level});
  Check("component", Components);
  std::vector<TVersion> Facilities;
  for (int32_t N = 1; N <= Facility_Type_Count(); ++N)
    Facilities.push_back({Facility_Types[N].Name, Facility_Types[N].Family, Facility_Types[N].Roman_Level});
  Check("facility", Facilities);
}

TEST_F(RulesetIntegrity, NamesAreUniqueWithinEachTable) {
  auto Check = [](const char* Kind, int32_t Count, const std::function<std::string(int32_t)>& Name) {
    std::set<std::string> Seen;
    for (int32_t N = 1; N <= Count; ++N) EXPECT_TRUE(Seen.insert(Name(N)).second) << Kind << " " << Name(N) << " twice";
  };
  Check("tech area", Tech_Area_Count(), [](int32_t N) { return Tech_Areas[N].Name; });
  Check("component", Ship_Component_Count(), [](int32_t N) { return Ship_Components[N].Name; });
  Check("facility", Facility_Type_Count(), [](int32_t N) { return Facility_Types[N].Name; });
  Check("hull", Vehicle_Size_Count(), [](int32_t N) { return Vehicle_Sizes[N].Name; });
  Check("mount", Component_Enhancement_Count(), [](int32_t N) { return Component_Enhancements[N].Long_Name; });
  Check("racial trait", Racial_Trait_Count(), [](int32_t N) { return Racial_Traits[N].Name; });
}

// Every home a race may choose (any atmosphere and surface but a gas giant
// without air) has natural planets of every size, for the home planet
// options and the generator; so do asteroid fields.
TEST_F(RulesetIntegrity, EveryHomeARaceMayChooseHasNaturalPlanets) {
  for (uint8_t Atmosphere = 1; Atmosphere <= 5; ++Atmosphere)
    for (uint8_t Surface = 1; Surface <= 3; ++Surface) {
      if (Get_Atmosphere_Name(Atmosphere) == "None" && Get_Surface_Name(Surface) == "Gas Giant") continue;
      for (uint8_t Size = 1; Size <= 5; ++Size) {
        bool Found = false;
        for (int32_t N = 1; N <= Sector_Type_Count(); ++N) {
          const TSector_Type& T = Sector_Types[N];
          Found = Found || (T.Physical_Type == 1 && T.Is_Natural() && T.Has_Planet_Atmosphere(Atmosphere) &&
                            T.Has_Planet_Physical_Type(Surface) && T.Has_Size(Size));
        }
        EXPECT_TRUE(Found) << Get_Atmosphere_Name(Atmosphere) << " " << Get_Surface_Name(Surface) << " of size "
                           << int(Size);
      }
    }
  for (uint8_t Size = 1; Size <= 5; ++Size) {
    bool Found = false;
    for (int32_t N = 1; N <= Sector_Type_Count(); ++N)
      Found = Found ||
              (Sector_Types[N].Physical_Type == 2 && Sector_Types[N].Is_Natural() && Sector_Types[N].Has_Size(Size));
    EXPECT_TRUE(Found) << "no natural asteroid field of size " << int(Size);
  }
}

// The loaders drop some numbers without a line (an ability value that is not
// a number, a damage list with a double space, a bad family list): read the
// texts themselves and insist on what the loaded numbers cannot show.
namespace {

bool Is_Integer(const std::string& Text) {
  try {
    Text_To_Integer(Text);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

class TRaw_Text_Check : public TData_File_Loader {
public:
  TRaw_Text_Check(const std::string& File_Name, std::vector<std::string>& Faults)
      : TData_File_Loader(File_Name), Faults(Faults) {}

protected:
  void Read_Record(int32_t Record_Number) override {
    std::string Name = "record " + std::to_string(Record_Number);
    std::string Value;
    if (Get_Optional_Field("Name", Value) || Get_Optional_Field("Long Name", Value)) Name = Value;
    const std::string Label = Get_File_Name().substr(Get_File_Name().find_last_of("/\\") + 1) + " " + Name;

    int32_t Abilities = 0;
    if (Get_Optional_Field("Number of Abilities", Value) && Is_Integer(Value))
      Abilities = std::min(Text_To_Integer(Value), 20);
    for (int32_t N = 1; N <= Abilities; ++N) {
      const std::string Key = "Ability " + std::to_string(N);
      std::string Type;
      Get_Optional_Field(Key + " Type", Type);
      const bool Sensor_Kind = Type == "Cloak Level" || Type == "Sensor Level";
      for (const char* Which : {" Val 1", " Val 2"}) {
        if (!Get_Optional_Field(Key + Which, Value) || Value.empty()) continue;
        if (Sensor_Kind && std::string(Which) == " Val 1") continue;  // a sensor name, checked once loaded
        if (!Is_Integer(Value)) Faults.push_back(Label + ": " + Key + Which + " \"" + Value + "\" is no number");
      }
    }
    if (Get_Optional_Field("Weapon Damage At Rng", Value)) {
      int32_t Count = 0;
      size_t Start = 0;
      for (;;) {
        const size_t End = Value.find(' ', Start);
        const std::string Piece = Value.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
        if (!Is_Integer(Piece)) {
          Faults.push_back(Label + ": damage list stops at \"" + Piece + "\"");
          break;
        }
        ++Count;
        if (End == std::string::npos) break;
        Start = End + 1;
      }
      if (Count > TWeapon_Properties::Max_Range) Faults.push_back(Label + ": damage past range 20");
    }
    if (Get_Optional_Field("Comp Family Requirement", Value) && Value != "None" && !Value.empty()) {
      size_t Start = 0;
      for (;;) {
        const size_t End = Value.find(',', Start);
        std::string Piece = Value.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
        Piece.erase(0, Piece.find_first_not_of(' '));
        if (!Is_Integer(Piece)) Faults.push_back(Label + ": family list piece \"" + Piece + "\" is no number");
        if (End == std::string::npos) break;
        Start = End + 1;
      }
    }
  }

private:
  std::vector<std::string>& Faults;
};

}  // namespace

TEST_F(RulesetIntegrity, NoNumberIsSilentlyDropped) {
  std::vector<std::string> Faults;
  for (const char* File : {"Components.txt", "Facility.txt", "VehicleSize.txt", "CompEnhancement.txt"}) {
    TRaw_Text_Check Check(std::string(ORQ_SOURCE_DIR) + "/data/" + File, Faults);
    Check.Load();
    EXPECT_EQ(Check.Get_Errors(), std::vector<std::string>()) << File;
  }
  // Sensor and cloak abilities name their sensor kind.
  auto Check_Kinds = [&](const std::string& Label, const TAbilities_Inherent& Abilities) {
    for (int32_t N = 1; N <= Abilities.Record_Count(); ++N) {
      const TAbility_Record& R = Abilities.Record(N);
      if ((R.Ability_Type == Ability("Sensor Level") || R.Ability_Type == Ability("Cloak Level")) &&
          (R.Value_1 < 1 || R.Value_1 > 5 || R.Value_2 < 1))
        Faults.push_back(Label + ": ability " + std::to_string(N) + " names no sensor kind or level");
    }
  };
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N)
    Check_Kinds(Ship_Components[N].Name, Ship_Components[N].Abilities);
  for (int32_t N = 1; N <= Facility_Type_Count(); ++N) Check_Kinds(Facility_Types[N].Name, Facility_Types[N].Abilities);
  for (int32_t N = 1; N <= Vehicle_Size_Count(); ++N) Check_Kinds(Vehicle_Sizes[N].Name, Vehicle_Sizes[N].Abilities);
  // Every weapon does some damage somewhere.
  for (int32_t N = 1; N <= Ship_Component_Count(); ++N)
    if (Ship_Components[N].Weapon_Type != 0 && Ship_Components[N].Get_Max_Damage(0) == 0)
      Faults.push_back(Ship_Components[N].Name + ": a weapon without damage");
  EXPECT_TRUE(Faults.empty()) << Joined(Faults);
}
