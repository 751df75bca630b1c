/*
 * Builds the surroundings a TConstruction_Queue needs, so a test can set a condition and look at
 * the queue's answer. TQueue_World adds tech areas, facilities, empires and a fixed scramble grid
 * to the unit world, loading the tech areas before the facilities that refer to them. The queue
 * under test points at a TQueue_Holder, whose virtual methods mostly return public fields that a
 * test may change at will. The destructor empties the global tables again.
 */
#pragma once
// A small world for the construction-queue tests: the unit world's hulls and
// designs (all of empire 1), two empires, fixed queue settings, a handful of
// facilities and one tech area, and a queue holder whose answers a test sets.
//
// facilities  1 Mine I   (family 7, I,  100 / 20 / 0, resource generation)
//             2 Yard     (family 8, space yard 1:30 2:20 3:10, 500 / 0 / 0)
//             3 Lab      (family 9, needs Physics 1, 50 / 0 / 0)
//             4 Mine II  (family 7, II, 150 / 0 / 7)
// tech areas  1 Physics
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/ConstructionQueue.h"
#include "empires/FacilityStorageList.h"
#include "empires/PlanetOwner.h"
#include "foundation/Facilities.h"
#include "foundation/Io.h"
#include "foundation/TechAreas.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/TestEmpires.h"
#include "galaxy/UnitsWorld.h"

namespace queue_test {

// The values are the positions of the records in the facility text loaded by TQueue_World. Adding
// or moving a record there means changing them here.
enum : uint16_t { Mine_I = 1, Yard = 2, Lab = 3, Mine_II = 4 };

// Requirements and Abilities are finished blocks of lines, each with its own count line and a line
// break at the end, since they are joined without a separator. The last line break leaves a blank
// line between records.
inline std::string Facility_Record(const std::string& Name, int32_t Family, int32_t Roman, int32_t Minerals,
                                   int32_t Organics, int32_t Radioactives, const std::string& Requirements,
                                   const std::string& Abilities) {
  return "Name := " + Name + "\nDescription := About " + Name + "\nFacility Group := G\nFacility Family := " +
         std::to_string(Family) + "\nRoman Numeral := " + std::to_string(Roman) +
         "\nRestrictions := None\nPic Num := 1\nCost Minerals := " + std::to_string(Minerals) +
         "\nCost Organics := " + std::to_string(Organics) + "\nCost Radioactives := " + std::to_string(Radioactives) +
         "\n" + Requirements + Abilities + "\n";
}

// N counts from 1 within a record and has to agree with the "Number of Abilities" line that the
// caller writes. For example 2, "Space Yard", 2, 20 gives "Ability 2 Type := Space Yard" with Val
// 1 as 2 and Val 2 as 20.
inline std::string Ability_Lines(int32_t N, const std::string& Type, int32_t Value_1, int32_t Value_2) {
  const std::string A = "Ability " + std::to_string(N);
  return A + " Type := " + Type + "\n" + A + " Descr := D\n" + A + " Val 1 := " + std::to_string(Value_1) + "\n" + A +
         " Val 2 := " + std::to_string(Value_2) + "\n";
}

// A planet or ship as the queue sees it.
class TQueue_Holder : public TSpace_Object {
public:
  uint8_t Owner = 1;
  bool Facility_List = true;
  // Bound to this holder on construction, which is why Assign copies the contents into the
  // existing list.
  TFacility_Storage_List Facilities{this};
  int32_t Max_Facilities = 10;
  bool Space_Yard = false;
  std::unique_ptr<TPlanet_Owner> Colony;
  TResource_Amounts Rates{30, 30, 30};
  bool Ships = true, Units = true, Facility_Items = true, Upgrades = true;
  // A queue of its own, for holders kept in the registry.
  std::unique_ptr<TConstruction_Queue> Own_Queue;

  // The queue is given this holder's address, so the holder must stay where it is while the queue
  // lives. Calling it again replaces the earlier queue with an empty one; the returned reference
  // allows chaining.
  TQueue_Holder& With_Queue() {
    Own_Queue = std::make_unique<TConstruction_Queue>(this);
    return *this;
  }
  // Null until With_Queue has run, in step with Has_Construction_Queue.
  TConstruction_Queue* Get_Construction_Queue() override { return Own_Queue.get(); }
  bool Has_Construction_Queue() const override { return Own_Queue != nullptr; }

  uint8_t Get_Object_Type() const override { return Object_Type_Planet; }
  std::string Get_Kind_Name() const override { return "Holder"; }
  uint8_t Get_Owner() const override { return Owner; }
  bool Has_Facility_List() const override { return Facility_List; }
  TFacility_Storage_List* Get_Facilities() override { return Facility_List ? &Facilities : nullptr; }
  int32_t Get_Max_Facilities() override { return Max_Facilities; }
  bool Has_Space_Yard() const override { return Space_Yard; }
  TPlanet_Owner* Get_Planet_Owner() override { return Colony.get(); }
  TResource_Amounts Get_Construction_Rate() override { return Rates; }
  bool Can_Queue_Ships() const override { return Ships; }
  bool Can_Queue_Units() const override { return Units; }
  bool Can_Queue_Facilities() const override { return Facility_Items; }
  bool Can_Queue_Facility_Upgrades() const override { return Upgrades; }

  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TQueue_Holder>(); }
  // The holder puts no bytes of its own into a stream and reports success, and reading takes none,
  // so the two stay matched.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  // Same_Class gives access to the source as a TQueue_Holder, and Assign_Place takes over the
  // inherited part together with the new id before the fields follow.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const TQueue_Holder& Other = Same_Class<TQueue_Holder>(Source);
    Assign_Place(Other, New_Id);
    Owner = Other.Owner;
    Facility_List = Other.Facility_List;
    Facilities.Assign(Other.Facilities);
    Max_Facilities = Other.Max_Facilities;
    Space_Yard = Other.Space_Yard;
    Rates = Other.Rates;
    // The old queue goes first, so a source without one leaves this holder without one too.
    // Otherwise a new queue is built on this holder and then filled; taking over the source's
    // queue object would leave it tied to the source.
    Own_Queue.reset();
    if (Other.Own_Queue) With_Queue().Own_Queue->Assign(*Other.Own_Queue);
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

// Create one per test, since it fills global tables. The base constructor has already run when
// this one starts, so Game_Settings can be written to here.
class TQueue_World : public TUnits_World {
public:
  TQueue_World() {
    // Fixed percentages and turns let tests state exact costs and rates, independent of the
    // defaults.
    Game_Settings->Upgrade_Facility_Cost_Percent = 45;
    Game_Settings->Maximum_Emergency_Build_Turns = 5;
    Game_Settings->Construction_Queue_Emergency_Build_Rate_Percent = 150;
    Game_Settings->Construction_Queue_Slow_Build_Rate_Percent = 50;
    {
      // The path is just handed to the loader; the data comes from the text below. Physics must be
      // in place before the Lab record asks for it by name.
      TGame_Tech_Data_File_Loader Loader("data\\TechArea.txt");
      Loader.Load_From_Text(
          "T\n*BEGIN*\n----\n\nName := Physics\nGroup := G\nDescription := D\nMaximum Level := 5\n"
          "Level Cost := 100\nStart Level := 0\nRaise Level := 0\nRacial Area := 0\nUnique Area := 0\n"
          "Can Be Removed := FALSE\nNumber of Tech Req := 0\n\n*END*\n");
      // GoogleTest evaluates the streamed message on failure alone, so front() is reached when
      // there is at least one error.
      EXPECT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors().front();
    }
    {
      const std::string None = "Number of Tech Req := 0\n";
      TFacility_Data_File_Loader Loader("data\\Facility.txt");
      Loader.Load_From_Text(
          "F\n*BEGIN*\n----\n\n" +
          Facility_Record("Mine I", 7, 1, 100, 20, 0, None,
                          "Number of Abilities := 1\n" + Ability_Lines(1, "Resource Generation - Minerals", 5, 0)) +
          Facility_Record("Yard", 8, 0, 500, 0, 0, None,
                          "Number of Abilities := 3\n" + Ability_Lines(1, "Space Yard", 1, 30) +
                              Ability_Lines(2, "Space Yard", 2, 20) + Ability_Lines(3, "Space Yard", 3, 10)) +
          Facility_Record("Lab", 9, 0, 50, 0, 0,
                          "Number of Tech Req := 1\nTech Area Req 1 := Physics\nTech Level Req 1 := 1\n",
                          "Number of Abilities := 0\n") +
          Facility_Record("Mine II", 7, 2, 150, 0, 7, None,
                          "Number of Abilities := 1\n" + Ability_Lines(1, "Resource Generation - Minerals", 9, 0)) +
          "*END*\n");
      EXPECT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors().front();
    }
    galaxy_test::Create_Test_Empires(2);
    Reset_Scramble_State();
    // The grid is built from constant arguments after the earlier state is reset, so a stream does
    // not depend on what ran before.
    Select_Scramble_Grid(Create_Scramble_Grid(4711, 2, 3, 1, 3, 0, 815));
  }
  // This body runs before Queue and Holder are destroyed and before the base class cleans up, so
  // empires and facilities are already gone at that point.
  ~TQueue_World() {
    Reset_Scramble_State();
    Reset_Empires();
    Clear_Facilities();
    Clear_Tech_Areas();
  }

  // Every stream of a test starts at the table's first key.
  static void Rewind() { Set_Scramble_Position(1, 3); }

  TQueue_Holder Holder;
  // Declared after Holder because it takes its address. Holder itself still reports no queue, as
  // this one is not its Own_Queue.
  TConstruction_Queue Queue{&Holder};
};

}  // namespace queue_test
