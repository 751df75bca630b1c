/*
 * Sets up a small global rule set from text for as long as a TResearch_World object lives. The
 * constructor empties the tables, saves two globals and loads tech areas, then facilities, then
 * components, because the later records name tech areas as requirements. Two helper functions
 * write the repetitive records, with the parts that matter to a test passed in. The destructor
 * empties the tables and restores the globals.
 */
#pragma once
// A small rule set for the research and facility tests, loaded from text:
//
// tech areas  1 Physics (max 5, cost 100)    2 Lasers (max 3, needs Physics 2)
//             3 Psionics (racial area 7)     4 Ruins (unique area 9)
//             5 Banned (removable, not in play)
// facilities  1 Miner I  (family 11, I,  needs Physics 1, minerals 800)
//             2 Miner II (family 11, II, needs Physics 2, minerals 1000)
//             3 Port     (family 3, no needs, spaceport)
//             4 Depot    (family 4, no needs, supply generation)
//             5 Miner III (family 11, III, needs Physics 4 and Lasers 1)
// components  1 Colony Pod (needs Physics 2, colonises rock and gas)
#include <gtest/gtest.h>

#include <string>

#include "foundation/Facilities.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/ShipComponents.h"
#include "foundation/TechAreas.h"

// Extra holds the racial and unique area lines and must end with a line break, because "Can Be
// Removed" follows directly. The same goes for Requirements, which carries its own count line.
// Left at the defaults, an area cannot be removed and has no needs.
inline std::string Research_Tech_Area(const std::string& Name, int32_t Maximum, int32_t Cost,
                                      const std::string& Extra, const std::string& Removable = "FALSE",
                                      const std::string& Requirements = "Number of Tech Req := 0\n") {
  return "Name := " + Name + "\nGroup := G\nDescription := D\nMaximum Level := " + std::to_string(Maximum) +
         "\nLevel Cost := " + std::to_string(Cost) + "\nStart Level := 0\nRaise Level := 0\n" + Extra +
         "Can Be Removed := " + Removable + "\n" + Requirements + "\n";
}

// Every facility costs the same, so tests can rely on the amounts. The radioactives cost of
// 2000000000 is just below the 32-bit limit of 2147483647, so even two of them exceed it. The
// record has exactly one ability, whose first value is the parameter and whose second is 0.
inline std::string Research_Facility(const std::string& Name, int32_t Family, int32_t Roman,
                                     const std::string& Requirements, const std::string& Ability, int32_t Value) {
  return "Name := " + Name + "\nDescription := D\nFacility Group := G\nFacility Family := " + std::to_string(Family) +
         "\nRoman Numeral := " + std::to_string(Roman) +
         "\nRestrictions := None\nPic Num := 1\nCost Minerals := 1000\nCost Organics := 301\nCost Radioactives := "
         "2000000000\n" +
         Requirements + "Number of Abilities := 1\nAbility 1 Type := " + Ability +
         "\nAbility 1 Descr := A\nAbility 1 Val 1 := " + std::to_string(Value) + "\nAbility 1 Val 2 := 0\n\n";
}

// Works on global tables, so one object at a time may exist; a second would empty the first one's
// data.
class TResearch_World {
public:
  TResearch_World() {
    // Tables left by an earlier test would mix with the records below, so everything is emptied
    // before loading.
    Clear_All();
    Reset_Game_Options();
    // The constructor does not change the empire count itself. It is saved so that a test can set
    // it and have it restored by the destructor.
    Saved_Empire_Count = Empire_Count;
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
    {
      // Ids follow the order of the records. Lasers asks for Physics by name and stands after it.
      // Psionics and Ruins carry a racial and a unique area number, and Banned is the one area
      // marked as removable.
      TGame_Tech_Data_File_Loader Loader("data\\TechArea.txt");
      Loader.Load_From_Text(
          "T\n*BEGIN*\n----\n\n" + Research_Tech_Area("Physics", 5, 100, "Racial Area := 0\nUnique Area := 0\n") +
          Research_Tech_Area("Lasers", 3, 100, "Racial Area := 0\nUnique Area := 0\n", "FALSE",
                             "Number of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := 2\n") +
          Research_Tech_Area("Psionics", 2, 100, "Racial Area := 7\nUnique Area := 0\n") +
          Research_Tech_Area("Ruins", 2, 100, "Racial Area := 0\nUnique Area := 9\n") +
          Research_Tech_Area("Banned", 2, 100, "Racial Area := 0\nUnique Area := 0\n", "TRUE") + "*END*\n");
      // The message picks the first error if there is one and an empty text otherwise, so it never
      // indexes an empty list.
      EXPECT_EQ(Loader.Get_Errors().size(), 0u) << (Loader.Get_Errors().empty() ? "" : Loader.Get_Errors()[0]);
    }
    {
      // The count in the first line must match the numbered pairs that follow: one pair here, two
      // in Needs_Two.
      const std::string Needs_Physics_1 = "Number of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := 1\n";
      const std::string Needs_Physics_2 = "Number of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := 2\n";
      const std::string Needs_Two =
          "Number of Tech Req := 2\nTech Area Req 1 := Physics\nTech Level Req 1 := 4\n"
          "Tech Area Req 2 := Lasers\nTech Level Req 2 := 1\n";
      const std::string None = "Number of Tech Req := 0\n";
      TFacility_Data_File_Loader Loader("data\\Facility.txt");
      // Miner III stands after Port and Depot, so family 11 has the ids 1, 2 and 5. Code that
      // expected the members of a family side by side would miss the third level.
      Loader.Load_From_Text("F\n*BEGIN*\n----\n\n" +
                            Research_Facility("Miner I", 11, 1, Needs_Physics_1, "Resource Generation - Minerals", 800) +
                            Research_Facility("Miner II", 11, 2, Needs_Physics_2, "Resource Generation - Minerals",
                                              1000) +
                            Research_Facility("Port", 3, 0, None, "Spaceport", 0) +
                            Research_Facility("Depot", 4, 0, None, "Supply Generation", 5) +
                            Research_Facility("Miner III", 11, 3, Needs_Two, "Resource Generation - Minerals", 1200) +
                            "*END*\n");
      EXPECT_EQ(Loader.Get_Errors().size(), 0u) << (Loader.Get_Errors().empty() ? "" : Loader.Get_Errors()[0]);
    }
    {
      TComponent_Data_File_Loader Loader("data\\Components.txt");
      // The pod needs Physics 2, the same level as Miner II, so reaching that level opens a
      // facility and a component together. It covers rock and gas and no other planet type.
      Loader.Load_From_Text(
          "C\n*BEGIN*\n----\n\nName := Colony Pod\nDescription := D\nPic Num := 1\nTonnage Space Taken := 10\n"
          "Tonnage Structure := 10\nVehicle Type := Ship\nSupply Amount Used := 0\nRestrictions := None\n"
          "General Group := Colonization\nFamily := 5\nRoman Numeral := 1\nCustom Group := 0\nWeapon Type := None\n"
          "Cost Minerals := 10\nCost Organics := 0\nCost Radioactives := 0\nNumber of Tech Req := 1\n"
          "Tech Area Req 1 := Physics\nTech Level Req 1 := 2\nNumber of Abilities := 2\n"
          "Ability 1 Type := Colonize Planet - Rock\nAbility 1 Descr := R\nAbility 1 Val 1 := 0\nAbility 1 Val 2 := 0\n"
          "Ability 2 Type := Colonize Planet - Gas\nAbility 2 Descr := G\nAbility 2 Val 1 := 0\nAbility 2 Val 2 := 0\n"
          "*END*\n");
      EXPECT_EQ(Loader.Get_Errors().size(), 0u) << (Loader.Get_Errors().empty() ? "" : Loader.Get_Errors()[0]);
    }
  }
  // Tests may change options, empire count and file version without cleaning up, since all of them
  // are reset or restored here.
  ~TResearch_World() {
    Clear_All();
    Reset_Game_Options();
    Empire_Count = Saved_Empire_Count;
    File_Version = Saved_Version;
  }
  // A copy would empty the tables and restore the globals a second time when destroyed, while the
  // first object was still in use.
  TResearch_World(const TResearch_World&) = delete;
  TResearch_World& operator=(const TResearch_World&) = delete;

private:
  // Goes in the reverse order of loading: components and facilities refer to tech areas and are
  // removed before them.
  static void Clear_All() {
    Clear_Components();
    Clear_Facilities();
    Clear_Tech_Areas();
  }
  uint8_t Saved_Empire_Count = 0;
  std::string Saved_Version;
};
