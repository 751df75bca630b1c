/*
 * Tests the four stellar object classes (star, warp point, storm and comet) through their base
 * class. Most tests take the objects from One_Of_Each, whose order they index into, and write them
 * through Record_Of and Stream_Of to compare bytes or feed them to Read_Record. The rest check
 * answers drawn from the sector type table, the rule for unused cells, copying and clearing, storm
 * visibility, and the small surface and system type tables. Registry, system list, sector types,
 * options and random state are globals, so the fixture sets them up before a test and resets them
 * after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/SectorTypes.h"
#include "galaxy/GalaxyTestWorld.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/StellarObjects.h"
#include "galaxy/SystemList.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Sector types of the tests: 1 star, 2 warp point, 3 storm, 4 comet, 5 planet.
enum : uint16_t { Star_Type = 1, Warp_Type = 2, Storm_Type = 3, Comet_Type = 4, Planet_Type = 5 };

// Gives a test ten named systems, five sector types and an empty registry. The static helpers work
// on the same globals, so they depend on SetUp having run.
class Stellar : public ::testing::Test {
protected:
  void SetUp() override {
    Reset_All_Globals();
    Reset_Scramble_State();
    Reset_Space_Object_List();
    Reset_Game_Options();
    File_Version = Current_File_Version;
    Reset_System_List();
    // Systems are numbered from 1, so 10 is the last valid number and 11 the first bad one. The
    // tests of damaged locations and of warp destinations rely on that limit, and the naming test
    // expects "System 7" for number 7.
    for (int32_t S = 1; S <= 10; ++S)
      System_List().Get_System(System_List().Append_System())->Set_Name("System " + std::to_string(S));
    // The makers belong to the process and not to the fixture. They are saved here and registered
    // again in TearDown, so a class registered during a test does not outlast it.
    for (uint8_t Code = 1; Code <= Object_Type_Last; ++Code) Saved_Makers[Code] = Get_Space_Object_Maker(Code);
    Build_Sector_Types();
  }

  void TearDown() override {
    for (uint8_t Code = 1; Code <= Object_Type_Last; ++Code) Register_Space_Object_Class(Code, Saved_Makers[Code]);
    Clear_Sector_Types();
    Reset_Space_Object_List();
    Reset_System_List();
    Reset_Game_Options();
    Reset_Scramble_State();
    Reset_All_Globals();
  }

  // Puts each entry at the index its enum constant names and fills in just the details block of
  // its own kind. Getters for another kind therefore find no details, which the tests use to check
  // that they answer 0.
  static void Build_Sector_Types() {
    auto Star = std::make_unique<TSector_Type>();
    Star->Physical_Type = 4;
    Star->Picture_Num = 7;
    Star->Description = "Yellow Star";
    // The getters read these four numbers back as size 3, age 2, color 5 and brightness 4. They
    // all differ, so a getter that took the wrong field would show.
    Star->Star_Details = std::make_unique<TSector_Type_Star_Details>();
    *Star->Star_Details = {3, 2, 5, 4};
    Sector_Types.Put_Last(Star_Type, std::move(Star));

    auto Warp = std::make_unique<TSector_Type>();
    Warp->Physical_Type = 5;
    Warp->Picture_Num = 20;
    Warp->Description = "Warp Point";
    // Size 2, with the one-way flag set on purpose: NamesKindNamesSizesAndTexts checks that a warp
    // point still answers that it is not one-way.
    Warp->Warp_Point_Details = std::make_unique<TSector_Type_Warp_Point_Details>();
    *Warp->Warp_Point_Details = {2, true, false};
    Sector_Types.Put_Last(Warp_Type, std::move(Warp));

    auto Storm = std::make_unique<TSector_Type>();
    Storm->Physical_Type = 3;
    Storm->Picture_Num = 30;
    Storm->Description = "Ion Storm";
    Storm->Storm_Details = std::make_unique<TSector_Type_Storm_Details>();
    Storm->Storm_Details->Size = 4;
    Sector_Types.Put_Last(Storm_Type, std::move(Storm));

    auto Comet = std::make_unique<TSector_Type>();
    Comet->Physical_Type = 7;
    Comet->Picture_Num = 40;
    Comet->Description = "Comet";
    Comet->Comet_Details = std::make_unique<TSector_Type_Comet_Details>();
    Comet->Comet_Details->Size = 1;
    Sector_Types.Put_Last(Comet_Type, std::move(Comet));

    auto Planet = std::make_unique<TSector_Type>();
    Planet->Physical_Type = 1;
    Planet->Picture_Num = 50;
    Planet->Description = "Rock Planet";
    Planet->Planet_Details = std::make_unique<TSector_Type_Planet_Details>();
    Sector_Types.Put_Last(Planet_Type, std::move(Planet));
  }

  // One object of each class, placed and with abilities.
  static std::vector<std::unique_ptr<TSpace_Object>> One_Of_Each() {
    // The order star, warp point, storm, comet is relied on: ClassAnswers pairs it with its table
    // row by row, and other tests take Objects[0] to Objects[3] by position.
    std::vector<std::unique_ptr<TSpace_Object>> Objects;
    Objects.push_back(std::make_unique<TStar>());
    Objects.back()->Set_Star(Star_Type, "Sol");
    Objects.push_back(std::make_unique<TWarp_Point>());
    Objects.back()->Set_Warp_Point(Warp_Type, 7, 168);
    Objects.push_back(std::make_unique<TStorm>());
    Objects.back()->Set_Storm(Storm_Type);
    Objects.push_back(std::make_unique<TComet>());
    Objects.back()->Set_Comet(Comet_Type);
    uint8_t Sector = 10;
    for (auto& Object : Objects) {
      Object->Id = 40;
      // The sector counts up from 10, so the objects land in sectors 10 to 13 of system 2, and a
      // record with the wrong object's sector cannot match by chance.
      Object->Set_Location(2, Sector++);
      Object->Inherent_Abilities.Add_Ability(27, "Sight obscuration", 3, 0);
      // Edge values for the ability record: an empty description, a negative first value, and
      // 70000, which does not fit in 16 bits and would come back changed if it were cut to a word.
      Object->Inherent_Abilities.Add_Ability(111, "", -4, 70000);
    }
    return Objects;
  }

  // Resetting the scramble state and fixing Random_State before every write makes equal content
  // give equal bytes. Without this, two streams of the same object could not be compared as a
  // whole.
  static Bytes Stream_Of(const std::function<void(TStream_Writer&)>& Body) {
    Reset_Scramble_State();
    Random_State = 2468;
    TStream_Writer Writer;
    Write_Scramble_Header(Writer);
    Body(Writer);
    End_Scramble_Write(Writer);
    return Writer.Bytes();
  }
  static bool Read_Stream(const Bytes& Data, const std::function<bool(TStream_Reader&)>& Body) {
    TStream_Reader Reader(Data.data(), Data.size());
    Read_Scramble_Header(Reader);
    // The result is kept until End_Scramble_Read has run, so the scramble is closed after a failed
    // read too and the next stream starts from an orderly state.
    const bool Result = Body(Reader);
    End_Scramble_Read(Reader);
    return Result;
  }
  static Bytes Record_Of(const TSpace_Object& Object, bool Map_Only = false, bool Player_Update = false) {
    return Stream_Of([&](TStream_Writer& W) { EXPECT_TRUE(Object.Write_To_Stream(W, Map_Only, Player_Update)); });
  }
  // The object of the record's type that the factory makes and reads it into.
  static std::unique_ptr<TSpace_Object> Read_Record(const Bytes& Data, uint8_t Type_Code, bool& Result) {
    // The caller names the class, since the object must exist before it can read. The stream still
    // begins with the type byte, and Read_From_Stream has to consume that byte itself.
    std::unique_ptr<TSpace_Object> Object = Create_Space_Object(Type_Code);
    Result = Read_Stream(Data, [&](TStream_Reader& R) { return Object->Read_From_Stream(R, false); });
    return Object;
  }

  // Indexed by type code. Codes start at 1, so slot 0 stays unused and the array needs one element
  // more than the last code.
  TSpace_Object_Maker Saved_Makers[Object_Type_Last + 1] = {};
};

// --- stream records ----------------------------------------------------------------------------

TEST_F(Stellar, RecordsAreHeadAbilitiesAndClassFields) {
  // Builds the expected record by hand, field by field, so a change of order or width in the
  // class's own writer shows up. A round trip alone would miss a change made to both writer and
  // reader.
  const auto Objects = One_Of_Each();
  for (const auto& Object : Objects) {
    const Bytes Expected = Stream_Of([&](TStream_Writer& W) {
      Write_Byte(W, Object->Get_Object_Type());
      Write_Word(W, 40);
      Write_Byte(W, 2);
      Write_Byte(W, Object->Sector);
      Object->Inherent_Abilities.Write_To_Stream(W);
      switch (Object->Get_Object_Type()) {
        case Object_Type_Star:
          Write_Word(W, Star_Type);
          Write_String(W, "Sol");
          break;
        case Object_Type_Warp_Point:
          Write_Word(W, Warp_Type);
          Write_Byte(W, 7);
          Write_Byte(W, 168);
          break;
        case Object_Type_Storm: Write_Word(W, Storm_Type); break;
        default: Write_Word(W, Comet_Type); break;
      }
    });
    // The same record in every stream: these objects have no owner.
    EXPECT_EQ(Record_Of(*Object), Expected) << int(Object->Get_Object_Type());
    EXPECT_EQ(Record_Of(*Object, true, false), Expected);
    EXPECT_EQ(Record_Of(*Object, false, true), Expected);
  }
}

TEST_F(Stellar, WriteReadWriteGivesTheSameBytes) {
  auto Objects = One_Of_Each();
  // This star has no name, sector type, abilities or location. Its record must still read back, so
  // values that were never set are not taken for damage.
  Objects.push_back(std::make_unique<TStar>());  // an empty one as well
  for (const auto& Object : Objects) {
    const Bytes First = Record_Of(*Object);
    bool Read_Ok = false;
    const auto Copy = Read_Record(First, Object->Get_Object_Type(), Read_Ok);
    ASSERT_TRUE(Read_Ok);
    // typeid reports the dynamic class when it is given a reference to a polymorphic object. The
    // two references make the comparison one of real classes and not of the declared base type.
    const TSpace_Object& Copied = *Copy;
    const TSpace_Object& Original = *Object;
    EXPECT_EQ(typeid(Copied), typeid(Original));
    EXPECT_EQ(Copy->Id, Object->Id);
    EXPECT_EQ(Copy->Get_Sector_Type_Index(), Object->Get_Sector_Type_Index());
    EXPECT_EQ(Copy->Get_Name(), Object->Get_Name());
    EXPECT_EQ(Copy->Inherent_Abilities.Get_Count(), Object->Inherent_Abilities.Get_Count());
    // Writing the copy again covers fields that the getters above do not show. A comet, for
    // example, answers 0 for its sector type index, so a lost type would be noticed only here.
    EXPECT_EQ(Record_Of(*Copy), First);
  }
}

// The fifth object is removed before writing, which leaves an empty cell at the end. The cell must
// survive the round trip, because objects are found by position and dropping cells would shift the
// ids.
TEST_F(Stellar, ARegistryOfStellarObjectsRoundTripsWithItsUnusedCells) {
  for (const auto& Object : One_Of_Each()) Space_Object_List().Append_Copy(*Object);
  TStorm Cleared;
  Cleared.Set_Storm(Storm_Type);
  Cleared.Set_Location(1, 1);
  Space_Object_List().Append_Copy(Cleared);
  Space_Object_List().Remove_Object(5);
  ASSERT_TRUE(Space_Object_List().Get_Object(5)->Is_Unused());
  const auto Write_Registry = [](TStream_Writer& W) {
    EXPECT_TRUE(Space_Object_List().Write_To_Stream(W, false, false));
  };
  const Bytes First = Stream_Of(Write_Registry);
  // Emptied first, so the checks below can pass only on what the stream brought back.
  Reset_Space_Object_List();
  ASSERT_TRUE(Read_Stream(First, [](TStream_Reader& R) {
    return Space_Object_List().Read_From_Stream(R, false, false);
  })) << Space_Object_List().Get_Read_Error();
  ASSERT_EQ(Space_Object_List().Count(), 5);
  // Every object from One_Of_Each carried Id 40. In the registry the id equals the cell number, 1
  // to 5.
  for (uint16_t Id = 1; Id <= 5; ++Id) EXPECT_EQ(Space_Object_List().Get_Object(Id)->Id, Id);
  EXPECT_EQ(Space_Object_List().Get_Object(1)->Get_Name(), "Sol");
  EXPECT_EQ(Space_Object_List().Get_Object(2)->Get_Destination_Sector(), 168);
  EXPECT_TRUE(Space_Object_List().Get_Object(5)->Is_Unused());
  EXPECT_EQ(Stream_Of(Write_Registry), First);
}

// A record may be whole and still name a place that does not exist. Each case changes one part of
// a valid location, so the refusal can be traced to that part: system 11 of ten, or sector 169 or
// 170 where 168 is still accepted.
TEST_F(Stellar, LocationsNoTableHoldsFailTheRead) {
  struct Case {
    const char* What;
    std::function<void(TSpace_Object&)> Damage;
  };
  const std::vector<Case> Cases = {
      {"system past the list", [](TSpace_Object& O) { O.Place_At(11, O.Sector); }},
      {"sector past the grid", [](TSpace_Object& O) { O.Place_At(O.System, 169); }},
      {"no sector", [](TSpace_Object& O) { O.Place_At(O.System, 170); }},
  };
  for (const Case& C : Cases)
    for (const auto& Object : One_Of_Each()) {
      C.Damage(*Object);
      // Starts as true so the check passes only if the read really reported failure.
      bool Read_Ok = true;
      Read_Record(Record_Of(*Object), Object->Get_Object_Type(), Read_Ok);
      EXPECT_FALSE(Read_Ok) << C.What << ", type " << int(Object->Get_Object_Type());
    }
  TWarp_Point Warp;
  // Here the object's own location was never set, which by itself does not fail a read, as the
  // empty star shows. The bad value is the destination sector 169, one past the 168 that
  // One_Of_Each uses.
  Warp.Set_Warp_Point(Warp_Type, 3, 169);
  bool Read_Ok = true;
  Read_Record(Record_Of(Warp), Object_Type_Warp_Point, Read_Ok);
  EXPECT_FALSE(Read_Ok) << "destination sector past the grid";
}

TEST_F(Stellar, ShortRecordsFailTheRead) {
  for (const auto& Object : One_Of_Each()) {
    const Bytes Whole = Record_Of(*Object);
    // One byte and three bytes cut into the end of the stream, while half the size cuts much
    // deeper. The read has to report the shortage at whichever field it runs out.
    for (size_t Cut : {size_t{1}, size_t{3}, Whole.size() / 2}) {
      const Bytes Short(Whole.begin(), Whole.end() - static_cast<std::ptrdiff_t>(Cut));
      bool Read_Ok = true;
      Read_Record(Short, Object->Get_Object_Type(), Read_Ok);
      EXPECT_FALSE(Read_Ok) << int(Object->Get_Object_Type()) << " cut " << Cut;
    }
  }
}

TEST_F(Stellar, AWarpDestinationPastTheSystemListLeadsNowhereButIsKept) {
  // Every empire has explored every system, so the missing destination name below can only come
  // from the number being past the list and not from an unexplored system.
  for (int32_t S = 1; S <= System_List().Count(); ++S)
    for (uint8_t E = 1; E <= Max_Empires; ++E) System_List().Get_System(S)->Set_Explored_By(E, true);
  TWarp_Point Warp;
  // Sector type 0 leaves the destination system as the one thing that makes this warp point count
  // as used.
  Warp.Set_Warp_Point(0, 200, 12);
  Warp.Set_Location(1, 5);
  const Bytes First = Record_Of(Warp);
  bool Read_Ok = false;
  const auto Copy = Read_Record(First, Object_Type_Warp_Point, Read_Ok);
  ASSERT_TRUE(Read_Ok);
  EXPECT_EQ(Copy->Get_Destination_System(), 0);
  EXPECT_EQ(Copy->Get_Name(), "Warp Point");
  EXPECT_EQ(Copy->Get_Destination_Name(), "");
  EXPECT_FALSE(Copy->Is_Unused());  // the stored number still counts
  // The getter answers 0 for a system past the list, while the field keeps 200. Writing uses the
  // field, so the bytes stay the same; storing the getter's answer would lose the number.
  EXPECT_EQ(dynamic_cast<TWarp_Point&>(*Copy).Destination_System, 200);
  EXPECT_EQ(Record_Of(*Copy), First);
  // The last system of the list is a destination like any other.
  Copy->Set_Destination(10, 0);
  EXPECT_EQ(Copy->Get_Destination_System(), 10);
}

// --- answers ------------------------------------------------------------------------------------

TEST_F(Stellar, ClassAnswers) {
  struct Expect {
    uint8_t Type;
    bool Sector_Concealment, Warp, Projects, Asteroids_Or_Storm;
    uint16_t Sector_Type_Index;
  };
  // Rows follow the order of One_Of_Each. The comet, type code 6, is the one that uses sector
  // concealment, and it answers 0 for its sector type index although it holds Comet_Type.
  const Expect Table[] = {{1, false, false, false, false, Star_Type},
                          {2, false, true, false, false, Warp_Type},
                          {3, false, false, true, true, Storm_Type},
                          {6, true, false, false, false, 0}};
  const auto Objects = One_Of_Each();
  for (size_t I = 0; I < Objects.size(); ++I) {
    TSpace_Object& O = *Objects[I];
    const Expect& E = Table[I];
    SCOPED_TRACE(int(E.Type));
    EXPECT_EQ(O.Get_Object_Type(), E.Type);
    EXPECT_TRUE(O.Is_Stellar_Object());
    EXPECT_EQ(O.Uses_Sector_Concealment(), E.Sector_Concealment);
    EXPECT_EQ(O.Is_Warp_Point(), E.Warp);
    EXPECT_EQ(O.Projects_Sector_Abilities(), E.Projects);
    EXPECT_EQ(O.Is_Asteroids_Or_Storm(), E.Asteroids_Or_Storm);
    EXPECT_EQ(O.Get_Sector_Type_Index(), E.Sector_Type_Index);
    EXPECT_EQ(O.Get_Owner(), 0);
    EXPECT_FALSE(O.Can_Take_Orders());
    EXPECT_EQ(O.Get_Abilities(), &O.Inherent_Abilities);
    // The list starts with an entry to show that descriptions are appended. The return value
    // counts just the two added, and the ability with the empty description still takes a line.
    std::vector<std::string> Lines{"kept"};
    EXPECT_EQ(O.Get_Ability_Descriptions(Lines), 2);
    EXPECT_EQ(Lines, (std::vector<std::string>{"kept", "Sight obscuration", ""}));
    EXPECT_EQ(Create_Space_Object(E.Type)->Get_Object_Type(), E.Type);
    const auto Instance = O.New_Instance();
    const TSpace_Object& New_One = *Instance;
    EXPECT_EQ(typeid(New_One), typeid(O));
  }
}

TEST_F(Stellar, NamesKindNamesSizesAndTexts) {
  const auto Objects = One_Of_Each();
  TSpace_Object& Star = *Objects[0];
  TSpace_Object& Warp = *Objects[1];
  TSpace_Object& Storm = *Objects[2];
  TSpace_Object& Comet = *Objects[3];
  EXPECT_EQ(Star.Get_Name(), "Sol");
  // Storms and comets both answer "Storm" as their name, so Get_Kind_Name, which takes the sector
  // type's description, is what tells them apart.
  EXPECT_EQ(Storm.Get_Name(), "Storm");
  EXPECT_EQ(Comet.Get_Name(), "Storm");
  EXPECT_EQ(Star.Get_Kind_Name(), "Yellow Star");
  EXPECT_EQ(Warp.Get_Kind_Name(), "Warp Point");
  EXPECT_EQ(Storm.Get_Kind_Name(), "Ion Storm");
  EXPECT_EQ(Comet.Get_Kind_Name(), "Comet");

  EXPECT_EQ(Star.Get_Star_Size(), 3);
  EXPECT_EQ(Star.Get_Star_Age(), 2);
  EXPECT_EQ(Star.Get_Star_Color(), 5);
  EXPECT_EQ(Star.Get_Star_Brightness(), 4);
  // The size texts share one scale: 3 is "Medium" for the star, 2 is "Small" for the warp point
  // and 4 is "Large" for the storm.
  EXPECT_EQ(Star.Get_Star_Size_Text(), "Medium");
  EXPECT_EQ(Star.Get_Star_Age_Text(), "Average");
  EXPECT_EQ(Star.Get_Star_Color_Text(), Star_Color_Name(5));
  EXPECT_EQ(Star.Get_Star_Brightness_Text(), Star_Luminosity_Name(4));
  EXPECT_EQ(Warp.Get_Warp_Point_Size(), 2);
  EXPECT_EQ(Warp.Get_Warp_Point_Size_Text(), "Small");
  EXPECT_EQ(Storm.Get_Storm_Size(), 4);
  EXPECT_EQ(Storm.Get_Storm_Size_Text(), "Large");
  EXPECT_EQ(Comet.Get_Comet_Size(), 1);
  // Each class reads only its own details.
  EXPECT_EQ(Warp.Get_Star_Size(), 0);
  EXPECT_EQ(Star.Get_Storm_Size(), 0);

  // The sector type says one-way; no warp point is.
  EXPECT_FALSE(Warp.Is_One_Way());
  EXPECT_EQ(Warp.Get_One_Way_Text(), "No");

  EXPECT_EQ(Star.Get_Picture_File(), Sector_Types[Star_Type].Get_Picture_File_Name());
  EXPECT_EQ(Comet.Get_Picture_File(), Sector_Types[Comet_Type].Get_Picture_File_Name());
}

TEST_F(Stellar, AWarpPointIsNamedAfterAnExploredDestination) {
  // The name depends on who is looking. It gives the destination away only once the current
  // player, here empire 2, has explored that system.
  Current_Player = 2;
  TWarp_Point Warp;
  Warp.Set_Warp_Point(Warp_Type, 7, 0);
  EXPECT_EQ(Warp.Get_Name(), "Warp Point");
  EXPECT_EQ(Warp.Get_Destination_Name(), "");
  System_List().Get_System(7)->Set_Explored_By(2, true);
  EXPECT_EQ(Warp.Get_Name(), "Warp Point to System 7");
  EXPECT_EQ(Warp.Get_Destination_Name(), "System 7");
  Warp.Set_Destination(0, 0);
  EXPECT_EQ(Warp.Get_Name(), "Warp Point");
  EXPECT_EQ(Warp.Get_Destination_System(), 0);
}

TEST_F(Stellar, SectorTypesNoTableHoldsGiveNothing) {
  std::vector<std::string> Drawn;
  // Declared after Drawn, so it is destroyed first, while the vector that the hook captures by
  // reference still exists.
  TScoped_Interface_Hooks Hooks;
  Interface_Hooks().Draw_Planet_Picture = [&](TCanvas*, int32_t Picture, int32_t X, int32_t Y, bool Transparent) {
    Drawn.push_back(std::to_string(Picture) + " " + std::to_string(X) + " " + std::to_string(Y) + " " +
                    std::to_string(Transparent));
  };
  const auto Objects = One_Of_Each();
  for (const auto& Object : Objects) Object->Draw(nullptr, 36, 72, true, 0, false, 1, false);
  // Each entry is picture number, x, y and the transparency flag as 1. The picture numbers 7, 20,
  // 30 and 40 come from the sector types and not from the objects.
  EXPECT_EQ(Drawn, (std::vector<std::string>{"7 36 72 1", "20 36 72 1", "30 36 72 1", "40 36 72 1"}));

  // Below the table, just past its five entries, and the largest value a word can hold. An index
  // outside the table must give empty texts, zero sizes and no drawing.
  for (uint16_t Bad : {uint16_t{0}, uint16_t{6}, uint16_t{65535}}) {
    Drawn.clear();
    TStar Star;
    Star.Set_Star(Bad, "Nameless");
    TWarp_Point Warp;
    Warp.Set_Warp_Point(Bad, 1, 1);
    TStorm Storm;
    Storm.Set_Storm(Bad);
    TComet Comet;
    Comet.Set_Comet(Bad);
    for (TSpace_Object* Object : std::initializer_list<TSpace_Object*>{&Star, &Warp, &Storm, &Comet}) {
      SCOPED_TRACE(std::to_string(Bad) + " type " + std::to_string(Object->Get_Object_Type()));
      EXPECT_EQ(Object->Get_Kind_Name(), "");
      EXPECT_EQ(Object->Get_Picture_File(), "");
      Object->Draw(nullptr, 0, 0, false, 0, false, 1, false);
    }
    EXPECT_EQ(Star.Get_Star_Size(), 0);
    EXPECT_EQ(Star.Get_Star_Size_Text(), Planet_Size_Name(0));
    EXPECT_EQ(Warp.Get_Warp_Point_Size(), 0);
    EXPECT_EQ(Storm.Get_Storm_Size(), 0);
    EXPECT_EQ(Comet.Get_Comet_Size(), 0);
    EXPECT_TRUE(Drawn.empty());
  }
  // A sector type of another kind has no details for these classes.
  TStar Planet_Star;
  // The index is valid but leads to a planet entry. The description is common to all kinds and is
  // still returned, while the star age is 0 because there are no star details.
  Planet_Star.Set_Star(Planet_Type, "Odd");
  EXPECT_EQ(Planet_Star.Get_Star_Age(), 0);
  EXPECT_EQ(Planet_Star.Get_Kind_Name(), "Rock Planet");
}

// A star counts as used through a name or a sector type, a warp point through a destination
// system, and a storm or comet through its sector type. The registry hands unused cells out again,
// so a wrong answer here would overwrite a live object.
TEST_F(Stellar, WhatCountsAsUnused) {
  struct Case {
    std::function<std::unique_ptr<TSpace_Object>()> Make;
    bool Unused;
    const char* What;
  };
  // The cases hold functions because an initializer list copies its elements and a unique_ptr
  // cannot be copied. Each object is made when its case runs.
  const std::vector<Case> Cases = {
      {[] { return std::make_unique<TStar>(); }, true, "empty star"},
      {[] {
         auto S = std::make_unique<TStar>();
         S->Set_Star(0, "Named");
         return S;
       },
       false, "star with a name only"},
      {[] {
         auto S = std::make_unique<TStar>();
         S->Set_Star(Star_Type, "");
         return S;
       },
       false, "star with a sector type only"},
      {[] {
         auto W = std::make_unique<TWarp_Point>();
         W->Set_Warp_Point(0, 3, 0);
         return W;
       },
       false, "warp point with a destination only"},
      {[] {
         auto W = std::make_unique<TWarp_Point>();
         // A destination sector of 44 without a system leads nowhere, so it does not keep the
         // object in use.
         W->Set_Warp_Point(0, 0, 44);
         return W;
       },
       true, "warp point with neither"},
      {[] { return std::make_unique<TStorm>(); }, true, "empty storm"},
      {[] {
         auto S = std::make_unique<TStorm>();
         S->Set_Storm(Storm_Type);
         return S;
       },
       false, "storm"},
      {[] { return std::make_unique<TComet>(); }, true, "empty comet"},
      {[] {
         auto C = std::make_unique<TComet>();
         C->Set_Comet(Comet_Type);
         return C;
       },
       false, "comet"},
  };
  for (const Case& C : Cases) {
    auto Object = C.Make();
    // The location does not decide it.
    Object->Set_Location(4, 4);
    EXPECT_EQ(Object->Is_Unused(), C.Unused) << C.What;
  }
}

TEST_F(Stellar, AnUnusedStarsCellIsReused) {
  TStar Star;
  Star.Set_Star(Star_Type, "Sol");
  Star.Set_Location(1, 84);
  ASSERT_EQ(Space_Object_List().Add_Object(Star, true), 1);
  // The second star fills cell 2, so removing the first leaves a gap before a live object and not
  // merely a shorter list.
  Space_Object_List().Add_Object(Star, true);
  Space_Object_List().Remove_Object(1);
  TSpace_Object& Cleared = *Space_Object_List().Get_Object(1);
  EXPECT_TRUE(Cleared.Is_Unused());
  EXPECT_EQ(Cleared.Get_Name(), "");
  EXPECT_EQ(Cleared.Get_Sector_Type_Index(), 0);
  EXPECT_TRUE(Cleared.Is_At(0, 0));
  TWarp_Point Warp;
  Warp.Set_Warp_Point(Warp_Type, 2, 3);
  Warp.Set_Location(1, 12);
  EXPECT_EQ(Space_Object_List().Add_Object(Warp, true), 1);
  // Fetched again because cell 1 now holds an object of another class. Cleared referred to the
  // star that was there and must not be used from here on.
  EXPECT_TRUE(Space_Object_List().Get_Object(1)->Is_Warp_Point());
}

// Assign takes its id from the argument and not from the source, and leaves Changed false even
// when the source has it set. Location, abilities and class fields come from the source.
TEST_F(Stellar, AssignTakesTheIdLocationClassFieldsAndAbilities) {
  const auto Objects = One_Of_Each();
  for (const auto& Source : Objects) {
    Source->Changed = true;
    auto Copy = Source->New_Instance();
    Copy->Assign(*Source, 9);
    SCOPED_TRACE(int(Source->Get_Object_Type()));
    EXPECT_EQ(Copy->Id, 9);
    EXPECT_TRUE(Copy->Is_At(Source->System, Source->Sector));
    EXPECT_FALSE(Copy->Changed);
    ASSERT_EQ(Copy->Inherent_Abilities.Get_Count(), 2);
    EXPECT_EQ(Copy->Inherent_Abilities.Record(2).Value_2, 70000);
    EXPECT_EQ(Copy->Get_Kind_Name(), Source->Get_Kind_Name());
    // The id is part of the record, so 9 against 40 would make the streams differ. With it
    // matched, the byte comparison covers the remaining fields at once.
    Copy->Id = Source->Id;
    Copy->Changed = Source->Changed;
    EXPECT_EQ(Record_Of(*Copy), Record_Of(*Source));
    // Another class is refused.
    const auto Other = Objects[Source->Get_Object_Type() == Object_Type_Star ? 1 : 0]->New_Instance();
    // A star is offered a warp point and the other three are offered a star, so source and target
    // never share a class.
    EXPECT_THROW(Copy->Assign(*Other, 1), Exception);
  }
}

TEST_F(Stellar, ClearEmptiesLocationAndClassFields) {
  for (const auto& Object : One_Of_Each()) {
    // Clear must leave the object unused, with location 0, 0. The destination getters are asked of
    // all four classes, and those without a destination answer 0 as well.
    Object->Clear();
    SCOPED_TRACE(int(Object->Get_Object_Type()));
    EXPECT_TRUE(Object->Is_Unused());
    EXPECT_EQ(Object->System, 0);
    EXPECT_EQ(Object->Sector, 0);
    EXPECT_EQ(Object->Get_Kind_Name(), "");
    EXPECT_EQ(Object->Get_Destination_System(), 0);
    EXPECT_EQ(Object->Get_Destination_Sector(), 0);
  }
}

// --- storm visibility -------------------------------------------------------------------------

TEST_F(Stellar, AStormIsSeenByExploringWithAnySensor) {
  System_List().Get_System(2)->Set_Explored_By(3, true);
  // Empire 3's sensors in system 2 (a sensor at all levels 0 senses
  // nothing), under a sight obscuration that would hide anything else.
  auto Sensors = [](uint8_t Kind, uint8_t Level) {
    Reset_Space_Object_List();
    galaxy_test::TSensor_Probe Eye;
    Eye.Owner = 3;
    if (Kind != 0) Eye.Levels[Kind] = Level;
    Eye.Set_Location(2, 61);
    Space_Object_List().Add_Object(Eye, true);
    galaxy_test::TSensor_Probe Cloud;
    Cloud.Set_Obscuration(9);
    Cloud.Set_Location(2, 60);
    Space_Object_List().Add_Object(Cloud, true);
    // The registry was just emptied and refilled, so the system has to refresh its own picture
    // before visibility is asked.
    System_List().Get_System(2)->Update();
  };
  TStorm Storm;
  Storm.Set_Storm(Storm_Type);
  Storm.Set_Location(2, 60);

  Sensors(0, 0);
  EXPECT_FALSE(Storm.Is_Visible_To(3));  // explored, but no sensor at all
  for (uint8_t Kind = 1; Kind <= 5; ++Kind) {
    Sensors(Kind, 1);
    EXPECT_TRUE(Storm.Is_Visible_To(3)) << int(Kind);
  }
  // The level 1 sensor of the last round is still in place, but it belongs to empire 3. Empire 4
  // has neither explored the system nor a sensor in it.
  EXPECT_FALSE(Storm.Is_Visible_To(4));  // not explored
  EXPECT_TRUE(Storm.Is_Visible_To(0));
  // With this option on, empire 4 sees the storm without exploring and without a working sensor.
  // It is switched off again before the next check, which expects a refusal.
  Game_Options().Omnipresent_View = true;
  Sensors(0, 0);
  EXPECT_TRUE(Storm.Is_Visible_To(4));
  Game_Options().Omnipresent_View = false;
  // A storm in system 0 is nowhere, so even a level 5 sensor does not show it.
  Storm.Set_Location(0, 60);
  Sensors(1, 5);
  EXPECT_FALSE(Storm.Is_Visible_To(3));
}

// --- surfaces and system physical types -----------------------------------------------------------

TEST_F(Stellar, SurfaceAndSystemTypeTables) {
  struct Row {
    int Code;
    const char* Description;
    int Ability;
    int Design_Type;
    const char* System_Type;
  };
  // One code column serves separate tables: the first three answers treat it as a surface, the
  // last as a system's physical type. Codes 4 and -1 lie on either side of the valid range and
  // must give empty texts and zeros.
  const Row Rows[] = {
      {0, "", 0, 0, ""},
      {1, "a Rock planet", 97, 9, "Normal"},
      {2, "an Ice planet", 98, 10, "Nebulae"},
      {3, "a Gas Giant planet", 99, 11, "Black Hole"},
      {4, "", 0, 0, ""},
      {-1, "", 0, 0, ""},
  };
  for (const Row& R : Rows) {
    EXPECT_EQ(Get_Surface_Description(R.Code), R.Description) << R.Code;
    EXPECT_EQ(Get_Colonize_Ability_For_Surface(R.Code), R.Ability) << R.Code;
    EXPECT_EQ(Get_Colony_Design_Type_For_Surface(R.Code), R.Design_Type) << R.Code;
    EXPECT_EQ(Get_System_Physical_Type_Name(R.Code), R.System_Type) << R.Code;
  }
  EXPECT_EQ(Design_Type_Name(Get_Colony_Design_Type_For_Surface(3)), "Colony (Gas)");
  // Of the 35 pairs just one is refused, atmosphere 1 on surface 3. Surface 0 and surface 4 are
  // accepted, so this function does not check that its codes are in range.
  for (int Atmosphere = 0; Atmosphere <= 6; ++Atmosphere)
    for (int Surface = 0; Surface <= 4; ++Surface)
      EXPECT_EQ(Is_Valid_Home_Planet_Type(Atmosphere, Surface), !(Atmosphere == 1 && Surface == 3))
          << Atmosphere << " " << Surface;
}

}  // namespace
