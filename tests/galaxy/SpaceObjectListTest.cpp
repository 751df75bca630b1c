/*
 * Checks the registry that keeps space objects in numbered cells: how ids are handed out and
 * reused, when handles go stale, what the full, map and player update streams hold, and what the
 * queries, bulk actions and location indexes answer. Tests put probes into the global list, then
 * compare its answers, the systems' listings, or the calls the stored copies recorded. The
 * fixtures build on one another: a base with the list accessor, one with stream helpers, and one
 * with hulls, unit designs and a colony. The last test makes random changes and compares the
 * indexes with plain walks over the cells.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "foundation/VehicleDesigns.h"
#include "foundation/VehicleSizes.h"
#include "galaxy/GalaxyTestWorld.h"
#include "galaxy/Orders.h"
#include "galaxy/StellarObjects.h"

using namespace galaxy_test;

namespace {

// The accessor asks for the global list on each use, so no test keeps a reference to it across
// Reset_Space_Object_List. The helpers are static or work on that list, which is why the derived
// fixtures need no state for it.
class Registry : public Galaxy_World {
protected:
  static TSpace_Object_List& R() { return Space_Object_List(); }
  // Word lists count from 1, so the loop runs from 1 through Count. The ids keep their list order,
  // which makes the comparisons in the tests check order and duplicates as well as membership.
  static std::vector<uint16_t> Ids_Of(const TWordList& List) {
    std::vector<uint16_t> Ids;
    for (int32_t I = 1; I <= List.Count(); ++I) Ids.push_back(List.Get(I));
    return Ids;
  }
  // Three ships of empire 2 in cells 1-3, cleared ones in 3-5 (all unused).
  void Five_Cells_Three_To_Five_Unused() {
    // Five additions to an empty registry get ids 1 to 5. Removing 3, 4 and 5 clears those cells
    // without shrinking the list, so the count stays at 5 and the next addition should land in 3.
    for (int I = 0; I < 5; ++I) {
      TProbe P;
      P.Owner = 2;
      Add(P, 1, static_cast<uint8_t>(I + 1));
    }
    for (uint16_t Id : {3, 4, 5}) R().Remove_Object(Id);
  }
};

// --- storage and ids ----------------------------------------------------------------------------------

TEST_F(Registry, AddingTakesTheFirstUnusedCellAndStoresACopy) {
  Five_Cells_Three_To_Five_Unused();
  TPlanet Planet;
  Planet.Set_Location(4, 12);
  // Cells 3, 4 and 5 are free, and the lowest one is taken. The count of 5 that follows shows a
  // cell was reused and the list did not grow.
  EXPECT_EQ(R().Add_Object(Planet), 3);
  EXPECT_EQ(R().Count(), 5);
  TSpace_Object* Stored = R().Get_Object(3);
  ASSERT_NE(Stored, nullptr);
  EXPECT_NE(Stored, &Planet);
  EXPECT_EQ(Stored->Id, 3);
  EXPECT_EQ(Stored->Get_Object_Type(), Object_Type_Planet);
  EXPECT_EQ(Planet.Id, 0);  // the caller's object is left alone
  EXPECT_EQ(Listed(4, 12), 1);  // its system was refreshed

  TProbe Probe;
  EXPECT_EQ(Add(Probe, 2, 2), 4);  // no refresh asked
  // The probes record calls in an object that the stored copy shares, so a call made on the copy
  // can be read from the local probe. Derived data is updated once even when no system refresh is
  // asked for.
  EXPECT_EQ(Probe.Calls->Update_Derived, 1);
  EXPECT_EQ(Listed(2, 2), 0);
  TProbe Unplaced;
  Unplaced.Place_At(Unplaced.System, 9);
  EXPECT_EQ(R().Add_Object(Unplaced), 5);  // system 0: nothing to refresh
  TProbe Appended;
  // By now 3, 4 and 5 are filled again, so there is no free cell and the list grows to 6. Ids 0
  // and 7 lie just outside the valid range of 1 to 6 and give null.
  EXPECT_EQ(Add(Appended, 1, 1), 6);
  EXPECT_EQ(Appended.Calls->Update_Derived, 1);
  EXPECT_EQ(R().Get_Object(0), nullptr);
  EXPECT_EQ(R().Get_Object(7), nullptr);
}

TEST_F(Registry, RemovingLeavesTheFleetClearsAndRefreshesTheOwnersQueues) {
  Make_Systems(2);
  TConstruction_Queue Queue{nullptr};
  TProbe Yard;
  Yard.Owner = 3;
  Yard.Queue = &Queue;
  const uint16_t Yard_Id = Add(Yard, 2, 1);
  TProbe Ship;
  Ship.Owner = 3;
  Ship.Fleet = 4;
  const uint16_t Id = Add(Ship, 2, 9);
  System_List().Update_All_Systems();
  // Nobody has rebuilt empire 3's queue list yet, so it is empty although the yard has a queue.
  // That makes the yard's appearance after the removal proof that Remove_Object refreshed the
  // owner's queues.
  ASSERT_TRUE(Queue_Holders(3).empty());
  R().Remove_Object(Id);
  // The order matters here: the object leaves its fleet first, while its owner and fleet number
  // still stand, and is cleared afterwards.
  EXPECT_EQ(Ship.Calls->Log, (std::vector<std::string>{"Set_Fleet 0 1 1", "Clear"}));
  EXPECT_TRUE(R().Get_Object(Id)->Is_Unused());
  EXPECT_EQ(R().Count(), 2);
  EXPECT_EQ(Queue_Holders(3), (std::vector<uint16_t>{Yard_Id}));
  // Id 0 and id 3, one past the count of 2, must be ignored. The ship's log staying at two entries
  // shows that neither call reached it.
  R().Remove_Object(0);
  R().Remove_Object(3);
  EXPECT_EQ(Ship.Calls->Log.size(), 2u);
}

// Follows one cell through removal, refill and a clear of the whole list. An id alone cannot tell
// these states apart, since B gets the same id A had; a handle must stop being current as soon as
// the cell's object changes.
TEST_F(Registry, HandlesTellWhenTheCellNowHoldsAnotherObject) {
  TProbe A, B;
  A.Name = "A";
  B.Name = "B";
  const uint16_t Id = Add(A, 1, 1);
  const TSpace_Object_Handle Handle = R().Get_Handle(Id);
  EXPECT_FALSE(Handle.Is_Null());
  EXPECT_EQ(R().Get_Object(Handle), R().Get_Object(Id));
  EXPECT_EQ(R().Get_Handle(Id), Handle);
  R().Remove_Object(Id);
  EXPECT_FALSE(R().Is_Current(Handle));
  // A handle can be taken of a cleared cell too. It becomes stale when B moves in, so filling a
  // cell counts as a change just as emptying it does.
  const TSpace_Object_Handle Cleared = R().Get_Handle(Id);
  EXPECT_EQ(Add(B, 1, 2), Id);  // the id is reused
  EXPECT_FALSE(R().Is_Current(Handle));
  EXPECT_FALSE(R().Is_Current(Cleared));
  const TSpace_Object_Handle Refilled = R().Get_Handle(Id);
  EXPECT_EQ(R().Get_Object(Refilled)->Get_Name(), "B");
  R().Clear();
  EXPECT_EQ(R().Get_Object(Refilled), nullptr);
  TProbe C;
  Add(C, 1, 1);
  EXPECT_FALSE(R().Is_Current(Refilled));  // a new cell 1 after a clear is another object
  // After the clear the list holds one cell, so id 5 is out of range. Both it and id 0 give a null
  // handle, and a null handle leads to no object.
  EXPECT_TRUE(R().Get_Handle(0).Is_Null());
  EXPECT_TRUE(R().Get_Handle(5).Is_Null());
  EXPECT_EQ(R().Get_Object(TSpace_Object_Handle{}), nullptr);
}

TEST_F(Registry, AllIdsTakenRefusesTheAddition) {
  TMine_Field Mines;
  Mines.Owner = 1;
  Mines.Set_Location(1, 1);
  // Append_Copy returns a position counted from 0, while Add_Object returns an id counted from 1.
  // Their failure values differ accordingly: -1 from the first and 0 from the second, as position
  // 0 is a valid result but id 0 is not.
  for (int32_t I = 1; I <= Max_Space_Objects; ++I) ASSERT_EQ(R().Append_Copy(Mines), I - 1);
  EXPECT_EQ(R().Append_Copy(Mines), -1);
  // This needs the stored mine fields to count as in use. Were one of them unused, the addition
  // would take its cell and return that id instead of 0.
  EXPECT_EQ(R().Add_Object(Mines), 0);
  EXPECT_EQ(R().Count(), Max_Space_Objects);
  EXPECT_EQ(R().Get_Object(65535)->Id, 65535);
  EXPECT_EQ(Listed(1, 1), 0);  // nothing added, nothing refreshed
  // A full list still accepts an addition once a cell is freed, and the search has to find that
  // single free cell among all the used ones.
  R().Remove_Object(40000);
  EXPECT_EQ(R().Add_Object(Mines, true), 40000);
}

// --- streams -------------------------------------------------------------------------------------------------

class Registry_Streams : public Registry {
protected:
  // The design table is global and Build_World fills it, so it is emptied here before the base
  // fixture takes the rest down. Otherwise designs would carry over into the next test.
  void TearDown() override {
    Vehicle_Designs.Reset();
    Registry::TearDown();
  }
  // Expect is the result the writer should report, not a switch for the writing. The bytes come
  // back in either case, so a test that expects a failure can simply ignore them.
  std::vector<uint8_t> Write(bool Map_Only, bool Player_Update, bool Expect = true) {
    return Stream_Of([&](TStream_Writer& W) { EXPECT_EQ(R().Write_To_Stream(W, Map_Only, Player_Update), Expect); });
  }
  bool Read(const std::vector<uint8_t>& Bytes, bool Player_Update) {
    return Read_Stream(Bytes, [&](TStream_Reader& Reader) { return R().Read_From_Stream(Reader, false, Player_Update); });
  }
  // A star, a ship, a planet, an unused fighter group, a drone group and a
  // changed probe of empire 1.
  void Build_World() {
    // The cells come out as 1 star, 2 ship, 3 planet, 4 unused fighter group, 5 drones and 6 warp
    // point. Later checks rely on these ids, for example cell 4 being unused and cell 2 carrying
    // one ability.
    TProbe Star(Object_Type_Star);
    Star.Name = "Sol";
    Add(Star, 1, 84);
    // A ship is in use with an owner and a design.
    Vehicle_Designs.Reset();
    TVehicle_Design Scout;
    Scout.Set_Owner(1);
    Vehicle_Designs.Append_Design(Scout);
    // The design must be in the table and the owner set before the ship is added. An unused ship
    // would lose its cell to the planet added next, and the ids after it would shift.
    TShip Ship;
    Ship.Owner = 1;
    Ship.Design_Id = 1;
    Ship.Set_Location(1, 85);
    Ship.Inherent_Abilities.Add_Ability(45, "Scanner", 1, 2);
    R().Add_Object(Ship, true);
    TPlanet Planet;
    Planet.Set_Location(2, 0);
    Planet.Changed = true;
    R().Add_Object(Planet, true);
    TFighter_Group Unused;
    // Append_Copy places the object at the end even when it is unused, so the stream gets an empty
    // cell in the middle of the used ones.
    R().Append_Copy(Unused);
    TDrone_Group Drones;  // appended: an addition would take the unused cell
    Drones.Set_Location(3, 168);
    R().Append_Copy(Drones);
    TProbe Mine(Object_Type_Warp_Point);
    Mine.Owner = 1;
    Mine.Name = "Gate";
    Mine.Changed = true;
    Mine.Set_Location(9, 9);
    R().Append_Copy(Mine);
  }
  // Gives one line of id, type, place, name and changed flag per cell, so whole worlds can be
  // compared at once. Orders, owners and abilities are not in the text and need checks of their
  // own.
  std::vector<std::string> Describe() const {
    std::vector<std::string> Lines;
    for (int32_t Id = 1; Id <= R().Count(); ++Id) {
      const TSpace_Object& O = *R().Get_Object(static_cast<uint16_t>(Id));
      Lines.push_back(std::to_string(O.Id) + ":" + std::to_string(O.Get_Object_Type()) + "@" +
                      std::to_string(O.System) + "/" + std::to_string(O.Sector) + " " + O.Get_Name() +
                      (O.Changed ? " changed" : ""));
    }
    return Lines;
  }
};

TEST_F(Registry_Streams, FullFormRoundTripsByteForByteAndKeepsUnusedCells) {
  Build_World();
  const auto Before = Describe();
  const auto First = Write(false, false);
  Reset_Space_Object_List();
  // Marking the systems stale empties what they list, so an object listed after the read can only
  // come from a refresh the read made.
  Make_Systems_Stale();
  ASSERT_TRUE(Read(First, false)) << R().Get_Read_Error();
  EXPECT_EQ(Listed(1, 84), 1);  // every system refreshed from what was read
  EXPECT_EQ(Describe(), Before);
  EXPECT_TRUE(R().Get_Object(4)->Is_Unused());
  // Describe does not print abilities, so the scanner given to the ship in Build_World is checked
  // separately.
  EXPECT_EQ(R().Get_Object(2)->Inherent_Abilities.Get_Count(), 1);
  // Writing the world that was read back must give the same bytes. This also covers the fields
  // that Describe leaves out, as far as they are streamed.
  EXPECT_EQ(Write(false, false), First);
  EXPECT_TRUE(R().Get_Read_Error().empty());
}

TEST_F(Registry_Streams, FullFormLayoutIsCountThenTypeAndRecordPerCell) {
  TProbe Star(Object_Type_Star);
  Star.Name = "Vega";
  Add(Star, 2, 3);
  TMine_Field Mines;
  R().Append_Copy(Mines);
  const auto Expected = Stream_Of([](TStream_Writer& W) {
    // The stream opens with the number of cells. Each cell then has a type byte from the registry,
    // which picks the class to create, followed by the object's own record, which starts with the
    // type again. That is why the type appears twice in a row, here for the star and further down
    // for the mine field.
    Write_Word(W, 2);
    Write_Byte(W, 1);
    Write_Byte(W, 1);  // the star's own record
    // The record goes on with the id and the place: id 1, system 2, sector 3, as the star was
    // added above.
    Write_Word(W, 1);
    Write_Byte(W, 2);
    Write_Byte(W, 3);
    Write_Byte(W, 0);
    Write_Boolean(W, false);
    Write_String(W, "Vega");
    Write_Byte(W, 7);
    Write_Byte(W, 7);  // the mine field's own record
    // The second cell has id 2 and was given no place, so system and sector are both 0.
    Write_Word(W, 2);
    Write_Byte(W, 0);
    Write_Byte(W, 0);
    Write_Byte(W, 0);  // owner
    Write_Boolean(W, false);
    Write_Word(W, 0);  // units
    TOrders_List().Write_To_Stream(W);
    Write_Boolean(W, false);  // minister control
    Write_Boolean(W, false);  // cloaked
  });
  EXPECT_EQ(Write(false, false), Expected);
}

TEST_F(Registry_Streams, MapOnlyKeepsMapFeaturesInOrderAndRenumbersThem) {
  TProbe Star(Object_Type_Star);
  Add(Star, 1, 1);
  TShip Ship;
  Ship.Set_Location(1, 2);
  R().Add_Object(Ship, true);
  TPlanet Planet;
  Planet.Set_Location(1, 3);
  R().Add_Object(Planet, true);
  // The map form leaves the ship out, and the reader numbers objects by their position in the
  // stream. The planet therefore comes back as id 2, directly after the star, with its place kept.
  const auto Map = Write(true, false);
  Reset_Space_Object_List();
  ASSERT_TRUE(Read(Map, false)) << R().Get_Read_Error();
  ASSERT_EQ(R().Count(), 2);
  EXPECT_EQ(R().Get_Object(1)->Get_Object_Type(), Object_Type_Star);
  EXPECT_EQ(R().Get_Object(2)->Get_Object_Type(), Object_Type_Planet);
  EXPECT_EQ(R().Get_Object(2)->Id, 2);  // was 3
  EXPECT_TRUE(R().Get_Object(2)->Is_At(1, 3));
}

TEST_F(Registry_Streams, ABadRecordFailsTheWholeReadAndLeavesTheRegistryAlone) {
  Build_World();
  const auto Good = Write(false, false);
  // Replace the world by another and try streams that go wrong at the end.
  struct Case {
    const char* Name;
    std::function<void(TStream_Writer&)> Body;
    const char* Error;
  };
  const Case Cases[] = {
      {"unknown type byte",
       [](TStream_Writer& W) {
         // Two objects are announced and the first is complete. The failure thus comes after one
         // object has been read well, which is the case where a partly replaced registry would
         // show.
         Write_Word(W, 2);
         Write_Byte(W, 8);
         Write_Byte(W, 8);  // a whole satellite group
         Write_Word(W, 1);
         Write_Byte(W, 1);
         Write_Byte(W, 1);
         Write_Byte(W, 1);
         Write_Boolean(W, false);
         Write_Word(W, 0);
         TOrders_List().Write_To_Stream(W);
         Write_Boolean(W, false);
         Write_Boolean(W, false);
         Write_Byte(W, 14);
         Write_Chars(W, "", 12);  // what follows cannot be read as anything
       },
       "object 2: unknown type 14"},
      {"a record that does not read",
       [](TStream_Writer& W) {
         Write_Word(W, 1);
         Write_Byte(W, 1);
         Write_Byte(W, 1);
         Write_Word(W, 1);
         Write_Byte(W, 1);
         Write_Byte(W, 1);
         Write_Byte(W, 0);
         Write_Boolean(W, false);
         // The record has the same shape as the Vega star in the layout test and a valid place, so
         // the name is what makes the probe refuse it.
         Write_String(W, "unreadable");
       },
       "object 1 of type 1 could not be read"},
      {"a sector outside the grid",
       [](TStream_Writer& W) {
         Write_Word(W, 1);
         Write_Byte(W, 8);
         Write_Byte(W, 8);
         Write_Word(W, 1);
         Write_Byte(W, 1);
         // Sector 168 is the highest one these tests place anything in; 200 lies beyond the grid.
         // The error names the object and its type, here 8, and not the field that was refused.
         Write_Byte(W, 200);
         Write_Boolean(W, false);
       },
       "object 1 of type 8 could not be read"},
      {"an owner outside the empires",
       [](TStream_Writer& W) {
         Write_Word(W, 1);
         Write_Byte(W, 2);
         Write_Byte(W, 2);
         Write_Word(W, 1);
         Write_Byte(W, 1);
         Write_Byte(W, 1);
         Write_Byte(W, 21);
         Write_Boolean(W, false);
         Write_String(W, "x");
       },
       "object 1 of type 2 could not be read"},
      {"a stream cut short", [](TStream_Writer& W) { Write_Word(W, 3); }, nullptr},
  };
  // This read makes the objects that the bad streams must leave alone. The description and the
  // handle are taken after it, because a good read replaces the objects and would make an earlier
  // handle stale.
  ASSERT_TRUE(Read(Good, false));
  const auto Before = Describe();
  const TSpace_Object_Handle Handle = R().Get_Handle(1);
  for (const Case& C : Cases) {
    Make_Systems_Stale();
    EXPECT_FALSE(Read(Stream_Of(C.Body), false)) << C.Name;
    if (C.Error) {
      EXPECT_EQ(R().Get_Read_Error(), C.Error) << C.Name;
    }
    EXPECT_FALSE(R().Get_Read_Error().empty()) << C.Name;
    // A failed read must be all or nothing. The same description, the still current handle and the
    // empty system listings together show that no object was replaced and no system was refreshed
    // along the way.
    EXPECT_EQ(Describe(), Before) << C.Name;
    EXPECT_TRUE(R().Is_Current(Handle)) << C.Name;
    EXPECT_EQ(Listed_Objects(), 0) << C.Name;  // no system refreshed
  }
  // A good read gives new objects: old handles no longer lead anywhere.
  ASSERT_TRUE(Read(Good, false));
  EXPECT_FALSE(R().Is_Current(Handle));
}

TEST_F(Registry_Streams, PlayerUpdateCarriesTheCurrentPlayersChangedObjects) {
  // The reader creates objects through the class registered for the type byte. With type 5 making
  // probes, it can parse the short records that probes write.
  Register_Space_Object_Class(Object_Type_Ship, &Make_Probe<5>);
  TProbe Mine, Unchanged, Theirs;
  Mine.Owner = 2;
  Mine.Name = "Mine";
  Mine.Changed = true;
  Unchanged.Owner = 2;
  Theirs.Owner = 3;
  Theirs.Name = "Theirs";
  Theirs.Changed = true;
  Add(Unchanged, 1, 1);
  const uint16_t Mine_Id = Add(Mine, 1, 2);
  Add(Theirs, 1, 3);
  Current_Player = 2;
  const auto Update = Write(false, true);
  // An update is a count followed by an id word, a type byte and a record for each object sent.
  // Mine has both the current player as owner and the changed flag; the other two fail one
  // condition each, so the count is 1.
  const auto Expected = Stream_Of([](TStream_Writer& W) {
    Write_Word(W, 1);
    Write_Word(W, 2);
    Write_Byte(W, 5);
    Write_String(W, "Mine");
  });
  EXPECT_EQ(Update, Expected);

  // The host applies it to its own copy of the world.
  Probe_At(Mine_Id).Name = "Old";
  const TSpace_Object* Live = R().Get_Object(Mine_Id);
  const TSpace_Object_Handle Handle = R().Get_Handle(Mine_Id);
  Make_Systems_Stale();
  ASSERT_TRUE(Read(Update, true)) << R().Get_Read_Error();
  EXPECT_EQ(Probe_At(Mine_Id).Name, "Mine");
  // Unlike the full form, an update keeps the object at its address, and handles taken before it
  // remain current.
  EXPECT_EQ(R().Get_Object(Mine_Id), Live);  // read into the live object
  EXPECT_TRUE(R().Is_Current(Handle));
  EXPECT_EQ(Listed_Objects(), 3);  // every system refreshed
}

TEST_F(Registry_Streams, PlayerUpdateRecordsOfOtherObjectsAreReadAndDropped) {
  TProbe Theirs(Object_Type_Warp_Point);
  Theirs.Owner = 3;
  Theirs.Name = "Theirs";
  Add(Theirs, 1, 1);
  TProbe Mine(Object_Type_Star);
  Mine.Owner = 2;
  Mine.Name = "Mine";
  Add(Mine, 1, 2);
  Current_Player = 2;
  const auto Update = Stream_Of([](TStream_Writer& W) {
    Write_Word(W, 3);
    // The registry may apply an entry only to an object of the current player. Entries for object
    // 1 of empire 3 and for the missing id 999 still have to be read to their end, or the third
    // entry would start at the wrong byte. The type byte tells how to parse them even where no
    // object exists.
    Write_Word(W, 1);  // another empire's object
    Write_Byte(W, 2);
    Write_String(W, "Forged");
    Write_Word(W, 999);  // no such object
    Write_Byte(W, 3);
    Write_String(W, "Ghost");
    Write_Word(W, 2);
    Write_Byte(W, 1);
    Write_String(W, "Renamed");
  });
  ASSERT_TRUE(Read(Update, true)) << R().Get_Read_Error();
  EXPECT_EQ(Probe_At(1).Name, "Theirs");
  EXPECT_EQ(Probe_At(2).Name, "Renamed");
  // The entry for id 999 must not create an object either, so the count stays at 2.
  EXPECT_EQ(R().Count(), 2);
}

// In three of the four cases a valid first entry would rename object 1 to "First" before the
// trouble comes. Object 1 still being "Mine" afterwards shows that entries take effect only once
// the whole update has been read.
TEST_F(Registry_Streams, PlayerUpdateFailuresChangeNothing) {
  TProbe Mine(Object_Type_Star), Second(Object_Type_Star);
  Mine.Owner = 2;
  Mine.Name = "Mine";
  Second.Owner = 2;
  Second.Name = "Second";
  Add(Mine, 1, 1);
  Add(Second, 1, 2);
  Current_Player = 2;
  struct Case {
    const char* Name;
    std::function<void(TStream_Writer&)> Body;
    std::string Error;
  };
  const Case Cases[] = {
      {"type byte of another class",
       [](TStream_Writer& W) {
         Write_Word(W, 2);
         Write_Word(W, 1);
         Write_Byte(W, 1);
         Write_String(W, "First");
         Write_Word(W, 2);
         // Object 2 is a star, type 1, so type byte 5 does not fit it. For an object the player
         // owns, the byte has to match the class in the registry.
         Write_Byte(W, 5);
         Write_String(W, "Wrong");
       },
       "entry 2: object 2 is not of type 5"},
      {"unknown type of a dropped record",
       [](TStream_Writer& W) {
         Write_Word(W, 1);
         // Object 7 does not exist, so its record would be dropped, but with type 0 there is no
         // class to read it with. The reader cannot find where the next entry starts, and the
         // whole update fails.
         Write_Word(W, 7);
         Write_Byte(W, 0);
       },
       "entry 1: unknown type 0"},
      {"a record that does not read",
       [](TStream_Writer& W) {
         Write_Word(W, 2);
         Write_Word(W, 1);
         Write_Byte(W, 1);
         Write_String(W, "First");
         Write_Word(W, 2);
         Write_Byte(W, 1);
         Write_String(W, "unreadable");
       },
       "entry 2: object 2 could not be read"},
      {"a stream cut short",
       [](TStream_Writer& W) {
         Write_Word(W, 2);
         Write_Word(W, 1);
         Write_Byte(W, 1);
         Write_String(W, "First");
       },
       ""},
  };
  for (const Case& C : Cases) {
    Make_Systems_Stale();
    EXPECT_FALSE(Read(Stream_Of(C.Body), true)) << C.Name;
    if (!C.Error.empty()) {
      EXPECT_EQ(R().Get_Read_Error(), C.Error) << C.Name;
    }
    EXPECT_EQ(Probe_At(1).Name, "Mine") << C.Name;
    EXPECT_EQ(Probe_At(2).Name, "Second") << C.Name;
    EXPECT_EQ(Listed_Objects(), 0) << C.Name;
  }
}

TEST_F(Registry_Streams, PlayerUpdatesBeforeVersion041CarryNoTypeBytes) {
  TProbe Theirs(Object_Type_Warp_Point);
  Theirs.Owner = 3;
  Theirs.Name = "Theirs";
  Add(Theirs, 1, 1);
  TProbe Mine(Object_Type_Star);
  Mine.Owner = 2;
  Add(Mine, 1, 2);
  Current_Player = 2;
  // The version text selects the entry format, and it has to be set before the stream is read. In
  // this older form the record follows the id directly.
  File_Version = "0.40";
  const auto Old = Stream_Of([](TStream_Writer& W) {
    Write_Word(W, 2);
    Write_Word(W, 1);  // consumed through a throw-away object of the registry's type
    Write_String(W, "Forged");
    Write_Word(W, 2);
    Write_String(W, "Renamed");
  });
  ASSERT_TRUE(Read(Old, true)) << R().Get_Read_Error();
  EXPECT_EQ(Probe_At(1).Name, "Theirs");
  EXPECT_EQ(Probe_At(2).Name, "Renamed");
  // Without a type byte a record for an id that names nothing cannot be read.
  const auto Unknown = Stream_Of([](TStream_Writer& W) {
    Write_Word(W, 1);
    // Compare the missing id 999 in the newer form, which is read and dropped. Here the class can
    // only be learned from the object in the registry, and there is no object 3 to ask.
    Write_Word(W, 3);
    Write_String(W, "Ghost");
  });
  EXPECT_FALSE(Read(Unknown, true));
  EXPECT_EQ(R().Get_Read_Error(), "entry 1: object 3 does not exist");
}

TEST_F(Registry_Streams, WritersResultIsFalseWhenARecordFailed) {
  TProbe Failing;
  Failing.Owner = 1;
  Add(Failing, 1, 1);
  class TRefusing : public TMine_Field {
  public:
    bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return false; }
    // The registry stores a copy, and the copy must be of this class for the override to take
    // effect. A stored plain mine field would write itself without failing.
    std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TRefusing>(); }
  };
  TRefusing Refusing;
  R().Append_Copy(Refusing);
  // One refusing record is enough to make the result false for the full form. The map form does
  // not ask the group to write, so its result stays true with the same registry.
  Write(false, false, false);
  Write(true, false, true);  // a map leaves the group out
}

// --- queries ---------------------------------------------------------------------------------------------------

class Registry_Queries : public Registry {
protected:
  void SetUp() override {
    Registry::SetUp();
    // Hulls 1 frigate, 2 colony ship, 3 station.
    for (int32_t N = 1; N <= 3; ++N) {
      // Hull 3 is a base and hull 2 gets a share of colony modules, which is what makes the
      // registry treat it as a colony ship. Hull 1 keeps the defaults as the plain ship to compare
      // with.
      auto Size = std::make_unique<TVehicle_Size>();
      Size->Id = static_cast<uint16_t>(N);
      Size->Vehicle_Type = N == 3 ? Vehicle_Type_Base : Vehicle_Type_Ship;
      if (N == 2) Size->Size_Requirements.Pct_Colony_Mods = 50;
      Vehicle_Sizes.Put_Last(N, std::move(Size));
    }
    // Unit designs on hulls 4..8: fighters, mines, drones, two kinds of troops.
    Fighter = Unit_Design(Vehicle_Type_Fighter, 28);
    Mine = Unit_Design(Vehicle_Type_Mine, 24);
    Drone = Unit_Design(Vehicle_Type_Drone, 38);
    Trooper = Unit_Design(Vehicle_Type_Troop, 30);
    Invader = Unit_Design(Vehicle_Type_Troop, 30);
    // The totals here explain the counts further down: 3 fighters and 2 mines make 5 units in
    // group A, group B has 4 drones, and the cargo holds 5 troops.
    Units_A.Add_Units(Fighter, 3);
    Units_A.Add_Units(Mine, 2);
    Units_B.Add_Units(Drone, 4);
    Cargo.Add_Units(Trooper, 5);
    TUnit_List Landed;
    Landed.Add_Units(Invader, 1);
    Colony.Add_Invading_Units(&Landed, 2, 0);
    // Colony facility 1 repairs components; facility 2 yields research points.
    Load_Test_Facilities({{29, 5}, {167, 6}});
    Colony.Facilities->Add_Facilities(1, 1);
  }
  static const TVehicle_Size* Hull(int32_t N) { return &Vehicle_Sizes[N]; }
  uint16_t Fighter = 0, Mine = 0, Drone = 0, Trooper = 0, Invader = 0;
  // Probes hold pointers to these members, and so do the copies in the registry. A bulk action on
  // a stored object therefore shows up directly in the list here, and the members must outlive the
  // test body, which fixture members do.
  TUnit_List Units_A, Units_B;
  TCargo Cargo;
  TOrders_List Orders_1, Orders_2;
  TPlanet_Owner Colony{nullptr};
  // This refers to the colony's own order list, so it has to be declared after Colony: members are
  // initialized in the order of their declaration.
  TOrders_List& Colony_Orders = *Colony.Orders;
  TConstruction_Queue Queue{nullptr};
};

TEST_F(Registry_Queries, EmpireQueriesOnASmallWorld) {
  // 1: star; 2: empire 1 ship with orders, cargo and a frigate hull;
  // 3: empire 1 colony; 4: empire 1 fighter group; 5: empire 2 ship;
  // 6: empire 1 base (cannot take orders); 7: empire 1 drone group.
  TProbe Star(Object_Type_Star);
  Star.Name = "Sol";
  Add(Star, 1, 0);
  TProbe Ship;
  Ship.Owner = 1;
  Ship.Name = "Frigate 0001";
  Ship.Takes_Orders = Ship.Ship_Count = Ship.Construction = Ship.Ship_Or_Colony = true;
  Ship.Orders = &Orders_1;
  Ship.Cargo = &Cargo;
  Ship.Hull = Hull(1);
  Ship.Design = 11;
  Ship.Design_Type = 2;
  Ship.Damaged = 1;
  Ship.Maintenance = {10, 20, 30};
  Ship.Has_Own_Abilities = true;
  Ship.Abilities.Add_Ability(62, "Space Yard", 1, 10);
  Ship.Queue = &Queue;
  Ship.Cloaked = true;
  Add(Ship, 1, 5);
  TProbe Planet(Object_Type_Planet);
  Planet.Owner = 1;
  Planet.Name = "Terra";
  Planet.Colonized = Planet.Ship_Or_Colony = true;
  Planet.Colony = &Colony;
  Planet.Maintenance = {1, 1, 1};
  Add(Planet, 1, 6);
  TProbe Fighters(Object_Type_Fighter_Group);
  Fighters.Owner = 1;
  Fighters.Unit_Group = Fighters.Takes_Orders = true;
  Fighters.Units = &Units_A;
  Fighters.Design_Type = 28;
  Fighters.Orders = &Orders_2;
  Add(Fighters, 1, 5);
  TProbe Enemy;
  Enemy.Owner = 2;
  Enemy.Takes_Orders = Enemy.Ship_Count = true;
  Enemy.Design = 11;
  Add(Enemy, 1, 5);
  TProbe Base;
  Base.Owner = 1;
  Base.Ship_Count = Base.Construction = true;
  Base.Hull = Hull(3);
  Base.Maintenance = {100, 100, 100};
  Base.Design_Type = 5;
  Add(Base, 1, 5);
  TProbe Drones(Object_Type_Drone_Group);
  Drones.Owner = 1;
  Drones.Unit_Group = Drones.Takes_Orders = true;
  Drones.Units = &Units_B;
  Drones.Design_Type = 38;
  Drones.Mothballed = true;  // left out of the vehicle count
  Add(Drones, 2, 7);
  TProbe Colony_Ship;
  // This one becomes id 8. It stands alone in system 3, and its upkeep of 1000 is easy to spot in
  // the sums.
  Colony_Ship.Owner = 1;
  Colony_Ship.Takes_Orders = Colony_Ship.Ship_Count = true;
  Colony_Ship.Hull = Hull(2);
  Colony_Ship.Maintenance = {1000, 0, 0};
  Add(Colony_Ship, 3, 3);

  TWordList Ids;
  // The 77 is there to be lost. The queries that follow reuse this list, and each must empty it
  // before filling it.
  Ids.Add(77);
  EXPECT_TRUE(R().Name_Exists("Terra"));
  EXPECT_FALSE(R().Name_Exists("terra"));
  R().Get_Objects_In_System(Ids, 1);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
  R().Get_Empire_Order_Holders(1, Ids);
  // The colony, id 3, holds orders but does not take them itself, so it is here and missing from
  // the order takers below. Base 6 is in neither list.
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{2, 3, 4, 7, 8}));
  R().Get_Empire_Order_Takers(1, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{2, 4, 7, 8}));
  R().Get_Empire_Order_Takers_With_Ability(1, Ids, 62);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{2}));
  EXPECT_EQ(R().Find_Empire_Object_Of_Type(1, Object_Type_Planet), 3);
  EXPECT_EQ(R().Find_Empire_Object_Of_Type(2, Object_Type_Planet), 0);
  // Owner 0 stands for objects that belong to no empire, so the star is found under it.
  EXPECT_EQ(R().Find_Empire_Object_Of_Type(0, Object_Type_Star), 1);
  R().Get_Empire_Repair_Objects(1, Ids);
  // Colony 3 qualifies through its facility 1, which repairs components. The ship's own ability is
  // a different one and does not bring it in.
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{3}));
  R().Get_Empire_Cloaked_Queue_Holders(1, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{2}));
  R().Get_Owned_Order_Takers(Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{2, 4, 5, 7, 8}));
  R().Get_Owned_Colonies(Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{3}));
  R().Get_Stars(Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{1}));
  R().Get_Warp_Points(Ids);
  EXPECT_TRUE(Ids_Of(Ids).empty());
  R().Get_Empire_Damaged_Order_Takers(1, Ids);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{2}));

  TResource_Amounts Cost{9, 9, 9};
  R().Get_Empire_Maintenance(1, Cost);
  // The sum for empire 1 covers ship, colony, base and colony ship: 10 + 1 + 100 + 1000 = 1111,
  // then 20 + 1 + 100 = 121 and 30 + 1 + 100 = 131. The old 9s are overwritten, not added to.
  EXPECT_EQ(Cost, (TResource_Amounts{1111, 121, 131}));
  R().Get_Empire_Maintenance_Without_Colony_Ships(1, Cost);
  // Without the hull 2 ship the first amount falls by 1000 to 111. The other two stay, as that
  // ship costs nothing there.
  EXPECT_EQ(Cost, (TResource_Amounts{111, 121, 131}));
  TResource_Amounts All{7, 7, 7};
  R().Get_Empire_Maintenance_Both(1, All, Cost);
  EXPECT_EQ(All, (TResource_Amounts{1111, 121, 131}));
  EXPECT_EQ(Cost, (TResource_Amounts{111, 121, 131}));
  // These are ships 2 and 8. Base 6 has its Ship_Count flag set as well but is not included.
  EXPECT_EQ(R().Count_Empire_Ships(1), 2);
  // The 9 is 5 units in the fighter group plus 4 in the drone group. The mothballed drones count
  // here, while the troops in cargo are not in space.
  EXPECT_EQ(R().Count_Empire_Units_In_Space(1), 9);
  EXPECT_EQ(R().Count_Bases_At(1, 1, 5, true), 1);
  EXPECT_EQ(R().Count_Bases_At(1, 1, 5, false), 0);
  EXPECT_EQ(R().Count_Bases_At(2, 1, 5, true), 0);
  // The type given is that of the group, not of the units in it, so the 2 mines travelling in the
  // fighter group are counted along with the 3 fighters.
  EXPECT_EQ(R().Count_Units_At(1, 1, 5, Object_Type_Fighter_Group), 5);
  EXPECT_EQ(R().Count_Units_At(1, 1, 5, Object_Type_Drone_Group), 0);
  // Ship 2 of empire 1 and ship 5 of empire 2 share design 11; this count does not look at owners.
  EXPECT_EQ(R().Count_Objects_Of_Design(11), 2);
  EXPECT_TRUE(R().Empire_Has_Order_Taker(2));
  EXPECT_FALSE(R().Empire_Has_Order_Taker(3));

  TDesign_Type_Counts Types;
  R().Count_Empire_Design_Types(1, false, Types);
  TDesign_Type_Counts Expected{};
  Expected[2] = 1;   // the ship
  Expected[5] = 1;   // the base
  Expected[28] = 3;  // fighters in space
  Expected[24] = 2;  // mines among them
  Expected[38] = 4;  // drones in space
  // The one troop that landed on the colony is not part of this figure, which would otherwise be
  // 6.
  Expected[30] = 5;  // troops in the ship's cargo
  EXPECT_EQ(Types, Expected);
  R().Count_Empire_Design_Types(1, true, Types);
  TDesign_Type_Counts Cargo_Only{};
  Cargo_Only[30] = 5;
  EXPECT_EQ(Types, Cargo_Only);

  TVehicle_Type_Counts Vehicles;
  TWordList Sizes;
  R().Count_Empire_Vehicles(1, Vehicles, Sizes);
  // The 3 are fighters, the 2 mines and the 5 troops. The 4 drones are absent because their group
  // is mothballed, although the count of units in space above includes them.
  EXPECT_EQ(Vehicles, (TVehicle_Type_Counts{0, 0, 0, 3, 0, 2, 5, 0, 0}));
  // Frigate, colony hull, station, the unit hulls, then colonies and other objects.
  EXPECT_EQ(Ids_Of(Sizes), (std::vector<uint16_t>{1, 1, 0, 0, 0, 0, 0, 0, 2}));

  // In a group in space, in cargo, landed on a colony; not a design no unit has.
  for (uint16_t Design : {Fighter, Drone, Trooper, Invader})
    EXPECT_TRUE(R().Is_Design_In_Use_By_Units(Design)) << Design;
  // This design is created on the spot, so no group, cargo or colony can have a unit of it yet.
  EXPECT_FALSE(R().Is_Design_In_Use_By_Units(Unit_Design(Vehicle_Type_Satellite, 25)));
}

TEST_F(Registry_Queries, HullQuestionsReadTheHullTable) {
  // The table is refilled with the roles of hulls 2 and 3 swapped against SetUp: now 2 is the base
  // and 3 the colony ship. Answers that went by hull number instead of the table entry would come
  // out wrong.
  Vehicle_Sizes.Clear();
  for (int32_t N = 1; N <= 3; ++N) {
    auto Size = std::make_unique<TVehicle_Size>();
    Size->Id = static_cast<uint16_t>(N);
    Size->Vehicle_Type = N == 2 ? Vehicle_Type_Base : Vehicle_Type_Ship;
    if (N == 3) Size->Size_Requirements.Pct_Colony_Mods = 50;  // a colony ship hull
    Vehicle_Sizes.Put_Last(N, std::move(Size));
  }
  // Powers of ten let the sum show which hulls went into it. The expected 110 is 10 + 100, so the
  // base is included and the colony ship on hull 3 is not.
  const int32_t Costs[3] = {10, 100, 1000};
  for (int32_t N = 1; N <= 3; ++N) {
    TProbe P;
    P.Owner = 1;
    P.Takes_Orders = P.Ship_Count = true;
    P.Hull = &Vehicle_Sizes[N];
    P.Maintenance = {Costs[N - 1], 0, 0};
    Add(P, 1, 5);
  }

  EXPECT_EQ(R().Count_Bases_At(1, 1, 5, true), 1);
  TResource_Amounts Cost{};
  R().Get_Empire_Maintenance_Without_Colony_Ships(1, Cost);
  EXPECT_EQ(Cost, (TResource_Amounts{110, 0, 0}));
  TVehicle_Type_Counts Vehicles;
  TWordList Sizes;
  EXPECT_NO_THROW(R().Count_Empire_Vehicles(1, Vehicles, Sizes));
  EXPECT_EQ(Ids_Of(Sizes), (std::vector<uint16_t>{1, 1, 1, 0}));
  Vehicle_Sizes.Clear();
}

TEST_F(Registry_Queries, MovableObjectsAndFindingOrders) {
  TProbe A, B, C;
  A.Owner = B.Owner = 1;
  C.Owner = 2;
  A.Takes_Orders = B.Takes_Orders = C.Takes_Orders = true;
  A.Move_Day = 3;
  // A query matches the operation, the place and the target, given as the first, second, third and
  // fifth numbers. Three of these orders share operation and place and differ in target; the last
  // differs in operation alone. C uses the same list but belongs to empire 2, so id 3 must not
  // turn up.
  Set_Orders(Orders_1, {{3, 4, 20, 0, 77}, {3, 4, 20, 0, 78}, {3, 4, 20, 0, 77}, {1, 4, 20, 0, 77}});
  Set_Orders(Orders_2, {{3, 4, 21, 0, 77}});
  A.Orders = &Orders_1;
  B.Orders = &Orders_2;
  C.Orders = &Orders_1;
  Add(A, 1, 1);
  Add(B, 1, 2);
  Add(C, 1, 3);
  TWordList Ids;
  R().Get_Movable_Objects(Ids, 3);
  EXPECT_EQ(Ids_Of(Ids), (std::vector<uint16_t>{1}));
  R().Get_Movable_Objects(Ids, 4);
  EXPECT_TRUE(Ids_Of(Ids).empty());

  struct Case {
    uint8_t Op, System, Sector;
    uint16_t Target;
    std::vector<uint16_t> Found;
  } Cases[] = {
      {3, 0, 0, 0, {1, 1, 1, 2}},  // any place, any target: once per order
      {3, 4, 20, 0, {1, 1, 1}},
      {3, 4, 20, 77, {1, 1}},
      {3, 0, 0, 78, {1}},
      {1, 0, 0, 0, {1}},
      {9, 0, 0, 0, {}},
  };
  for (const Case& K : Cases) {
    TWordList Found;
    Found.Add(500);  // the list is not emptied first
    R().Find_Objects_With_Order(Found, 1, K.Op, K.System, K.Sector, K.Target);
    std::vector<uint16_t> Expected{500};
    Expected.insert(Expected.end(), K.Found.begin(), K.Found.end());
    EXPECT_EQ(Ids_Of(Found), Expected) << int(K.Op) << " " << int(K.Sector) << " " << K.Target;
  }
}

TEST_F(Registry_Queries, RemoteMiningCountsOneMinerPerLocation) {
  auto Miner = [](TProbe& M) {
    M.Type = Object_Type_Drone_Group;
    M.Owner = 1;
    M.Has_Own_Abilities = true;
    M.Abilities.Add_Ability(104, "Remote organics", 10, 0);
    // Resource indexes start at 1, so index 2 is the second of the three amounts in the expected
    // yield.
    M.Remote_Generation[2] = 10;
  };
  TProbe Rock(Object_Type_Planet);
  Rock.Uncolonized = true;
  Rock.Resource_Values[2] = 40;
  const uint16_t Rock_Id = Add(Rock, 2, 2);
  TProbe First, Second, Other_Empire;
  Miner(First);
  Miner(Second);
  Miner(Other_Empire);
  Other_Empire.Owner = 2;
  Add(First, 2, 2);
  Add(Second, 2, 2);
  Add(Other_Empire, 2, 2);
  System_List().Update_All_Systems();  // mining reads the systems' tables
  TResource_Amounts Yield;
  R().Get_Empire_Remote_Mining(1, true, Yield);
  // One miner yields 4, which fits 10 units at a value of 40 percent. A result of 8 would mean
  // both of the empire's miners had been counted at this location.
  EXPECT_EQ(Yield, (TResource_Amounts{0, 4, 0}));
  // With true as the second argument, mining wears the planet down by one, from 40 to 39. The
  // miner that did the work uses supply and the second one uses none.
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[2], 39);
  EXPECT_EQ(First.Calls->Supply_Used, (std::vector<int32_t>{1040}));
  EXPECT_TRUE(Second.Calls->Supply_Used.empty());
}

TEST_F(Registry_Queries, GeneratedPointsAddTheColonysAbilities) {
  TProbe Lab;
  Lab.Owner = 1;
  Lab.Has_Own_Abilities = true;
  Lab.Abilities.Add_Ability(167, "Research points", 4, 0);
  Add(Lab, 1, 1);
  TProbe Planet(Object_Type_Planet);
  Planet.Owner = 1;
  Planet.Colonized = true;
  Planet.Colony = &Colony;
  Planet.Has_Own_Abilities = true;
  Planet.Abilities.Add_Ability(164, "Mineral points", 7, 0);
  Colony.Facilities->Add_Facilities(2, 1);
  Add(Planet, 1, 2);
  TProbe Theirs;
  Theirs.Owner = 2;
  Theirs.Has_Own_Abilities = true;
  Theirs.Abilities.Add_Ability(168, "Intelligence points", 50, 0);
  Add(Theirs, 1, 3);
  TPoint_Amounts Points;
  R().Get_Empire_Generated_Points(1, Points);
  // The lab gives 4 research points and colony facility 2 gives 6, so that slot holds 10. The 7
  // comes from the planet object's own ability, and the 50 points of empire 2 are left out.
  EXPECT_EQ(Points, (TPoint_Amounts{0, 7, 0, 0, 10, 0}));
}

// Income's one walk gives what the two sums give one after the other, and
// mines each location once.
TEST_F(Registry_Queries, MiningAndPointsFromOneWalkMatchTheTwoSums) {
  TProbe Rock(Object_Type_Planet);
  Rock.Uncolonized = true;
  Rock.Resource_Values[2] = 40;
  const uint16_t Rock_Id = Add(Rock, 2, 2);
  TProbe Miner, Second, Lab;
  for (TProbe* M : {&Miner, &Second}) {
    M->Type = Object_Type_Drone_Group;
    M->Owner = 1;
    M->Has_Own_Abilities = true;
    M->Abilities.Add_Ability(104, "Remote organics", 10, 0);
    M->Abilities.Add_Ability(165, "Organic points", 3, 0);
    M->Remote_Generation[2] = 10;
  }
  Lab.Owner = 1;
  Lab.Has_Own_Abilities = true;
  Lab.Abilities.Add_Ability(167, "Research points", 4, 0);
  Add(Miner, 2, 2);
  Add(Lab, 1, 1);
  Add(Second, 2, 2);
  System_List().Update_All_Systems();
  TResource_Amounts Yield{}, Both_Yield{};
  TPoint_Amounts Points{}, Both_Points{};
  // The sums with false must not touch the planet's value. If they did, the last call with true
  // would not start from 40 and leave 39.
  R().Get_Empire_Remote_Mining(1, false, Yield);
  R().Get_Empire_Generated_Points(1, Points);
  R().Get_Empire_Mining_And_Points(1, false, Both_Yield, Both_Points);
  EXPECT_EQ(Both_Yield, Yield);
  EXPECT_EQ(Both_Points, Points);
  // Both miners count for points, 3 + 3 = 6, although just one of them mines the location. The
  // limit of one per place applies to the resources alone.
  EXPECT_EQ(Both_Points, (TPoint_Amounts{0, 0, 6, 0, 4, 0}));
  R().Get_Empire_Mining_And_Points(1, true, Both_Yield, Both_Points);
  EXPECT_EQ(Both_Yield, (TResource_Amounts{0, 4, 0}));
  EXPECT_EQ(Probe_At(Rock_Id).Resource_Values[2], 39);
}

// --- bulk actions ---------------------------------------------------------------------------------------------------

TEST_F(Registry_Queries, BulkActionsReachTheRightObjects) {
  TProbe A, B, Enemy, Gone;
  A.Name = "A";
  B.Name = "B";
  Enemy.Name = "Enemy";
  Gone.Name = "Gone";
  A.Owner = B.Owner = Gone.Owner = 1;
  Enemy.Owner = 2;
  A.Fleet = B.Fleet = 7;
  A.Takes_Orders = Enemy.Takes_Orders = true;
  Gone.Takes_Orders = true;
  A.Orders = &Orders_1;
  Enemy.Orders = &Orders_2;
  Set_Orders(Orders_1, {{12, 0, 0, 0, 0}, {12, 0, 0, 0, 0}});
  Set_Orders(Orders_2, {{1, 0, 0, 0, 0}, {13, 0, 0, 0, 0}});
  TProbe Drones(Object_Type_Drone_Group);
  Drones.Owner = 2;
  Drones.Takes_Orders = true;
  TOrders_List Drone_Orders;
  Drones.Orders = &Drone_Orders;
  TProbe Planet(Object_Type_Planet);
  Planet.Owner = 1;
  Planet.Colony = &Colony;
  const uint16_t A_Id = Add(A, 1, 1);
  const uint16_t B_Id = Add(B, 1, 2);
  const uint16_t Enemy_Id = Add(Enemy, 1, 3);
  const uint16_t Gone_Id = Add(Gone, 1, 4);
  Add(Drones, 1, 5);
  Add(Planet, 1, 6);
  R().Remove_Object(Gone_Id);
  // Adding and removing the object may already have recorded calls, so the test compares with the
  // number from before the bulk call rather than with 0.
  const int Gone_Before = Gone.Calls->Try_Move_Step;

  R().Restore_Empire_Movement(1);
  EXPECT_EQ(A.Calls->Restore_Movement, 1);
  EXPECT_EQ(Enemy.Calls->Restore_Movement, 0);
  R().Restore_All_Movement();
  EXPECT_EQ(Enemy.Calls->Restore_Movement, 1);
  R().Try_Move_Step_All(30);
  EXPECT_EQ(A.Calls->Try_Move_Step, 1);
  EXPECT_EQ(Gone.Calls->Try_Move_Step, Gone_Before);  // unused objects do not move
  R().Clear_All_Movement_Fractions();
  // The removed object is reached this time: clearing the fractions covers unused cells, whereas
  // the move step above skips them.
  EXPECT_EQ(Gone.Calls->Clear_Movement_Fraction, 1);

  R().Drop_Leading_Seek_Orders();
  // Orders_1 started with two seek orders and keeps the second. Orders_2 begins with a different
  // operation, so it is left as it was.
  EXPECT_EQ(Orders_1.Count(), 1);  // only the leading seek order goes
  EXPECT_EQ(Orders_2.Count(), 2);
  // Each queue is checked as its holder's: the ship keeps a target of its
  // own empire, the drones drop theirs, and a removed target goes.
  Orders_1.Add_Order(Order_Seek_After, 0, 0, 0, B_Id, "B");
  Orders_1.Add_Order(Order_Seek_After, 0, 0, 0, Gone_Id, "Gone");
  Drone_Orders.Add_Order(Order_Seek_After, 0, 0, 0, Enemy_Id, "Enemy");
  Drone_Orders.Add_Order(Order_Seek_After, 0, 0, 0, A_Id, "A");
  R().Remove_Invalid_Target_Orders();
  // The list held three orders: the seek order left over from above, the one for B and the one for
  // the removed object. The last goes, which leaves B as order 2.
  ASSERT_EQ(Orders_1.Count(), 2);
  EXPECT_EQ(Orders_1.Get_Order(2)->Param_Word, B_Id);
  ASSERT_EQ(Drone_Orders.Count(), 1);
  EXPECT_EQ(Drone_Orders.Get_Order(1)->Param_Word, A_Id);
  R().Set_All_Orders_Done(true);
  EXPECT_TRUE(Orders_1.Done);
  EXPECT_TRUE(Colony_Orders.Done);  // the planet takes no orders: its colony's list

  R().Resupply_Empire_At_Sectors(1);
  R().Use_Empire_Cloak_Supply(2);
  EXPECT_EQ(A.Calls->Resupply_At_Sector, 1);
  EXPECT_EQ(Enemy.Calls->Resupply_At_Sector, 0);
  EXPECT_EQ(Enemy.Calls->Use_Cloak_Supply, 1);

  R().Release_Fleet_Members(1, 7, true, false);
  // Both members of fleet 7 are released to fleet 0, and the two flags of the call, true and
  // false, are passed on as the 1 and 0 in the log.
  EXPECT_EQ(A.Calls->Log.back(), "Set_Fleet 0 1 0");
  EXPECT_EQ(B.Calls->Log.back(), "Set_Fleet 0 1 0");
  R().Set_Empire_Minister_Control(2, true);
  EXPECT_EQ(Enemy.Calls->Log.back(), "Minister 1");
  R().Store_Empire_Previous_Locations(1);
  EXPECT_EQ(B.Calls->Log.back(), "Previous 1 2");

  Probe_At(1).Changed = Probe_At(3).Changed = true;
  R().Clear_All_Changed();
  EXPECT_FALSE(Probe_At(1).Changed);
  EXPECT_FALSE(Probe_At(3).Changed);
}

TEST_F(Registry_Queries, OutOfSupplyDronesAreLoggedAndRemoved) {
  TProbe Drone(Object_Type_Drone_Group), Fed(Object_Type_Drone_Group);
  Drone.Owner = Fed.Owner = 2;
  Drone.Name = "Drone 0007";
  Drone.Drone_Out = true;
  Fed.Name = "Drone 0008";
  const uint16_t Id = Add(Drone, 4, 27);
  Add(Fed, 4, 28);
  R().Destroy_Empire_Drones_Out_Of_Supply(2);
  ASSERT_EQ(Log_Entries().size(), 1u);
  EXPECT_EQ(Log_Entries()[0], "2|4|27|Drone 0007 Destroyed|Supply Minister: Drone 0007 at " +
                                Sector_Coordinates_Text(27) +
                                " of the System 4 has run out of supply and has been destroyed, sire. "
                                "|1|12|0|0|24|7|0|0");
  // Just the object that reports being out of supply goes; the second drone group of the same
  // empire stays.
  EXPECT_TRUE(R().Get_Object(Id)->Is_Unused());
  EXPECT_FALSE(R().Get_Object(2)->Is_Unused());

  // An owner beyond the empires in play gets no log entry.
  TProbe Stray(Object_Type_Drone_Group);
  Stray.Owner = 6;
  Stray.Drone_Out = true;
  const uint16_t Stray_Id = Add(Stray, 4, 27);
  // Without a valid empire there is nobody to report to, but the object must be removed all the
  // same. The log keeping its single entry shows that the two steps are independent.
  R().Destroy_Empire_Drones_Out_Of_Supply(6);
  EXPECT_EQ(Log_Entries().size(), 1u);
  EXPECT_TRUE(R().Get_Object(Stray_Id)->Is_Unused());
}

TEST_F(Registry_Queries, RemovingAnEmpiresObjectsRefreshesTheirSystems) {
  Make_Systems(4);
  TConstruction_Queue Queue{nullptr};
  TProbe A, B, C, D;
  A.Owner = C.Owner = 3;
  A.Queue = &Queue;
  B.Owner = D.Owner = 1;
  // The ids are A 1, B 2, D 3 and C 4. D shares system 2 with A and stays there, so it can show
  // whether that system was refreshed after A left.
  Add(A, 2, 1);
  Add(B, 4, 1);
  Add(D, 2, 7);
  C.Place_At(C.System, 5);  // not placed in a system
  R().Add_Object(C, true);
  System_List().Update_All_Systems();
  // The queue list is built once with A in it. The removal then has something to take out, and an
  // empty list afterwards proves a rebuild.
  Empires()[3]->Construction_Queues->Refresh();
  ASSERT_EQ(Queue_Holders(3), (std::vector<uint16_t>{1}));
  Make_Systems_Stale();
  R().Remove_Empire_Objects(3);
  EXPECT_TRUE(R().Get_Object(1)->Is_Unused());
  EXPECT_FALSE(R().Get_Object(2)->Is_Unused());
  EXPECT_TRUE(R().Get_Object(4)->Is_Unused());
  // Only the system something left was refreshed.
  EXPECT_EQ(Listed(2, 7), 1);
  EXPECT_EQ(Listed(4, 1), 0);
  // The queue list was rebuilt after the removals.
  EXPECT_TRUE(Queue_Holders(3).empty());
}

TEST_F(Registry_Queries, RetrofitOrdersFollowTheNewDesigns) {
  // The ship has orders of its own, so its colony's list is not used; the
  // second object's own list is empty, so its colony's list is.
  TProbe Ship, Colony_Holder;
  Ship.Orders = &Orders_1;
  Ship.Colony = &Colony;
  Set_Orders(Orders_1, {{52, 0, 0, 0, 10}, {52, 0, 0, 0, 11}, {52, 0, 0, 0, 11}, {1, 0, 0, 0, 10}, {52, 0, 0, 0, 12}});
  Set_Orders(Colony_Orders, {{52, 0, 0, 0, 12}, {52, 0, 0, 0, 11}});
  Add(Ship, 1, 1);
  // The lists run in parallel: design 10 becomes 20, 12 becomes 22, and 11 is paired with 0, which
  // means its retrofit orders are dropped.
  TWordList Old_Ids, New_Ids;
  for (uint16_t Id : {10, 11, 12}) Old_Ids.Add(Id);
  for (uint16_t Id : {20, 0, 22}) New_Ids.Add(Id);
  R().Remap_Retrofit_Designs(Old_Ids, New_Ids);
  ASSERT_EQ(Orders_1.Count(), 3);  // both retrofits to 11 are gone, the order after them examined
  EXPECT_EQ(Orders_1.Get_Order(1)->Param_Word, 20);
  EXPECT_EQ(Orders_1.Get_Order(2)->Param_Word, 10);  // not a retrofit order
  EXPECT_EQ(Orders_1.Get_Order(3)->Param_Word, 22);
  // The ship's colony also had retrofits to 12 and 11. They are untouched, since the ship's own
  // list was not empty.
  EXPECT_EQ(Colony_Orders.Get_Order(1)->Param_Word, 12);

  Colony_Holder.Orders = &Orders_2;
  Colony_Holder.Colony = &Colony;
  Add(Colony_Holder, 1, 2);
  // The ship's orders now name 20 and 22, which are not among the old ids, so the second pass
  // leaves them alone. The new object has an empty list, so its colony's orders are used: 12
  // becomes 22 and 11 goes.
  R().Remap_Retrofit_Designs(Old_Ids, New_Ids);
  ASSERT_EQ(Colony_Orders.Count(), 1);
  EXPECT_EQ(Colony_Orders.Get_Order(1)->Param_Word, 22);
  EXPECT_EQ(Orders_2.Count(), 0);
}

// The per-system and per-sector indexes behind Get_Objects_In_System and
// Get_Objects_At must give exactly what a walk over every cell gives,
// whatever moved objects between systems and sectors.
TEST_F(Registry_Streams, ObjectsInSystemMatchAWalkOverEveryCell) {
  // The fixed seed repeats the same run on every call with one standard library. Another library
  // may draw other numbers, since the standard does not fix how uniform_int_distribution maps
  // them.
  std::mt19937 Draw(2468);
  const auto Pick = [&](int32_t Low, int32_t High) {
    return std::uniform_int_distribution<int32_t>(Low, High)(Draw);
  };
  // The walks visit the cells in registry order and unused ones are not skipped. An index
  // therefore has to return the same order and also cover cleared cells.
  const auto Walked = [](uint8_t System) {
    std::vector<uint16_t> Ids;
    for (TSpace_Object* Object : R().Objects())
      if (Object->Is_In_System(System)) Ids.push_back(Object->Id);
    return Ids;
  };
  const auto Walked_At = [](uint8_t System, uint8_t Sector) {
    std::vector<uint16_t> Ids;
    for (TSpace_Object* Object : R().Objects())
      if (Object->Is_At(System, Sector)) Ids.push_back(Object->Id);
    return Ids;
  };
  // The objects that do not report their sight changes have indexes of
  // their own (ships report, planets do not), by sector, but warp points by
  // system.
  const auto Walked_Others_At = [](uint8_t System, uint8_t Sector) {
    std::vector<uint16_t> Ids;
    for (TSpace_Object* Object : R().Objects())
      if (Object->Is_At(System, Sector) && !Object->Reports_Sight_Changes() && !Object->Is_Warp_Point())
        Ids.push_back(Object->Id);
    return Ids;
  };
  const auto Walked_Warp_Points = [](uint8_t System) {
    std::vector<uint16_t> Ids;
    for (TSpace_Object* Object : R().Objects())
      if (Object->Is_In_System(System) && Object->Is_Warp_Point()) Ids.push_back(Object->Id);
    return Ids;
  };
  Vehicle_Designs.Reset();
  TVehicle_Design Scout;
  Scout.Set_Owner(1);
  Vehicle_Designs.Append_Design(Scout);
  int32_t Like_Minded = 0;
  int32_t Alone = 0;
  // The assertions in here leave just this lambda when they fail. The loop below asks
  // HasFatalFailure after each call to stop the test itself.
  const auto Check = [&](const std::string& Step) {
    TWordList Ids;
    // The steps place objects in systems 0 to 5, so system 6 tests an index that has nothing in
    // it. The five sectors are those the steps choose from.
    for (uint8_t System = 0; System <= 6; ++System) {
      R().Get_Objects_In_System(Ids, System);
      ASSERT_EQ(Ids_Of(Ids), Walked(System)) << Step << ", system " << int(System);
      ASSERT_EQ(R().Warp_Point_Cells_In(System), Walked_Warp_Points(System)) << Step << ", system " << int(System);
      for (uint8_t Sector : {0, 3, 7, 9, 168}) {
        R().Get_Objects_At(Ids, System, Sector);
        ASSERT_EQ(Ids_Of(Ids), Walked_At(System, Sector)) << Step << ", system " << int(System) << " sector "
                                                          << int(Sector);
        ASSERT_EQ(R().Other_Cells_At(System, Sector), Walked_Others_At(System, Sector))
            << Step << ", system " << int(System) << " sector " << int(Sector);
      }
    }
    // Whether reporting objects do sector damage is counted by place.
    for (uint8_t System = 0; System <= 6; ++System)
      for (uint8_t Sector : {0, 3, 7, 9, 168}) {
        bool Damaging = false;
        for (TSpace_Object* Object : R().Objects_At(System, Sector))
          if (Object->Reports_Sight_Changes() && Object->Get_Own_Sector_Damage() != 0) Damaging = true;
        ASSERT_EQ(R().Has_Reported_Sector_Damage_At(System, Sector), Damaging)
            << Step << ", system " << int(System) << " sector " << int(Sector);
      }
    // Where another object of the owner with the same first order stands
    // with a ship, the registry must not rule like-minded ships out.
    for (int32_t Cell = 1; Cell <= R().Count(); ++Cell) {
      TSpace_Object& Object = *R().Get_Object(static_cast<uint16_t>(Cell));
      const TOrders_List* Orders = Object.Get_Orders();
      const uint8_t Owner = Object.Get_Owner();
      // Without an owner or a first order there is nothing to be like-minded about, so these cells
      // count towards neither total.
      if (Orders == nullptr || Orders->Count() == 0 || Owner == 0) continue;
      const TOrder& First = *Orders->Get_Order(1);
      bool Walked = false;
      for (TSpace_Object* Other : R().Objects_At(Object.System, Object.Sector))
        if (Other != &Object && Other->Get_Owner() == Owner && Other->Can_Take_Orders() &&
            Other->Get_Orders()->First_Order_Equals(First))
          Walked = true;
      const bool May = R().May_Have_Like_Minded(static_cast<uint16_t>(Cell), Owner, TOrders_List::Head_Of(First));
      // The check goes one way. The registry may say yes where no such object exists, which costs
      // a needless search, but a no where one exists would make callers miss it.
      ASSERT_TRUE(May || !Walked) << Step << ", cell " << Cell;
      ++(Walked ? Like_Minded : Alone);
    }
    // Reporting objects' owners and sight are kept by cell as they stand;
    // the others are asked.
    for (int32_t Cell = 1; Cell <= R().Count(); ++Cell) {
      const TSpace_Object& Object = *R().Get_Object(static_cast<uint16_t>(Cell));
      ASSERT_EQ(R().Get_Reported_Owner(static_cast<uint16_t>(Cell)),
                Object.Reports_Sight_Changes() ? Object.Get_Owner() : TSpace_Object_List::Unknown_Owner)
          << Step << ", cell " << Cell;
      using TSight = TSpace_Object_List::TReported_Sight;
      // Reporting objects have a kept record that must equal one computed afresh. For the others
      // there is no record, and the owner query answers Unknown_Owner.
      const TSight* Kept = R().Get_Reported_Sight(static_cast<uint16_t>(Cell));
      ASSERT_EQ(Kept != nullptr, Object.Reports_Sight_Changes()) << Step << ", cell " << Cell;
      if (Kept == nullptr) continue;
      ASSERT_TRUE(*Kept == TSight::Of(Object)) << Step << ", cell " << Cell;
    }
  };
  const auto Some_Sector = [&]() { return static_cast<uint8_t>(std::array<int, 5>{0, 3, 7, 9, 168}[Pick(0, 4)]); };
  const auto Any = [&]() { return static_cast<uint16_t>(Pick(1, R().Count())); };
  for (int32_t Step = 1; Step <= 600; ++Step) {
    // An empty registry forces an addition, since the other kinds need an existing id and Any
    // would have no range to draw from.
    const int32_t Kind = R().Count() == 0 ? 0 : Pick(0, 8);
    std::string What;
    // Kind 6 has a branch of its own just for half of its draws after step 400. Before that it
    // falls through to the last branch, the stream read.
    if (Kind == 6 && Step > 400 && Pick(0, 1) == 0) {
      // Warp points take freed cells of ships and planets, and theirs are
      // taken in turn.
      TWarp_Point Warp;
      Warp.Set_Warp_Point(0, static_cast<uint8_t>(Pick(1, 5)), 0);
      Warp.Set_Location(static_cast<uint8_t>(Pick(0, 5)), Some_Sector());
      R().Add_Object(Warp, true);
      What = "add warp point";
    } else if (Kind == 0 && Pick(0, 1) == 0) {
      TPlanet Planet;
      Planet.Set_Planet(1, "P" + std::to_string(Step), {1, 1, 1}, 50.0);
      Planet.Set_Location(static_cast<uint8_t>(Pick(0, 5)), Some_Sector());
      R().Add_Object(Planet, true);
      What = "add";
    } else if (Kind == 8) {
      auto* Ship = dynamic_cast<TShip*>(R().Get_Object(Any()));
      if (Ship == nullptr) continue;
      if (Pick(0, 1) == 0) {
        // The kept figure changes with the report that follows it; a new
        // owner counts as a change of sight (counts of detection by owner
        // taken before it do not hold).
        Ship->Own_Sector_Damage = Pick(0, 1) * 5;
        const uint8_t Old_Owner = Ship->Owner;
        const uint64_t Changes = R().Get_Sight_Changes();
        Ship->Set_Owner(static_cast<uint8_t>(Pick(0, 3)));
        // The sight count must move exactly when the owner differs. Setting the same owner again
        // leaves it alone, even if the damage figure was changed just before.
        ASSERT_EQ(R().Get_Sight_Changes() != Changes, Ship->Owner != Old_Owner) << "step " << Step;
        What = "owner";
      } else {
        // Few first orders, so ships often share one.
        TOrders_List& Orders = *Ship->Orders;
        if (Pick(0, 2) != 0)
          Orders.Add_Order(static_cast<uint8_t>(Pick(1, 2)), 1, static_cast<uint8_t>(Pick(0, 1)), 0, 0, "");
        else
          Orders.Delete_Order(1);
        What = "orders";
      }
    } else if (Kind == 0 || Kind == 7) {
      // A ship may take the cell a planet left, and the other way round.
      TShip Ship;
      Ship.Owner = 1;
      Ship.Design_Id = 1;  // in use, so no later addition takes its cell
      Ship.Set_Location(static_cast<uint8_t>(Pick(0, 5)), Some_Sector());
      // The order is given before the ship is added, so the registry must pick up the first order
      // from the copy it stores and not wait for a later report.
      if (Pick(0, 2) != 0) Ship.Orders->Add_Order(static_cast<uint8_t>(Pick(1, 2)), 1, 0, 0, 0, "");
      R().Add_Object(Ship, true);
      What = "add ship";
    } else if (Kind == 1) {
      R().Remove_Object(Any());
      What = "remove";
    } else if (Kind == 2) {
      R().Get_Object(Any())->Set_Location(static_cast<uint8_t>(Pick(0, 5)), Some_Sector());
      What = "set location";
    } else if (Kind == 3) {
      TSpace_Object* Object = R().Get_Object(Any());
      if (Pick(0, 1) == 0)
        Object->Place_At(static_cast<uint8_t>(Pick(0, 5)), Object->Sector);
      else
        Object->Place_At(Object->System, Some_Sector());
      What = "place";
    } else if (Kind == 4) {
      const uint16_t Into = Any();
      const TSpace_Object& From = *R().Get_Object(Any());
      // Assigning between different classes is skipped. Both draws may give the same id, so
      // assigning an object to itself is covered too.
      if (From.Get_Object_Type() != R().Get_Object(Into)->Get_Object_Type()) continue;
      R().Get_Object(Into)->Assign(From, Into);
      What = "assign";
    } else if (Kind == 5) {
      TPlanet Appended;
      Appended.Set_Planet(2, "A" + std::to_string(Step), {1, 1, 1}, 50.0);
      Appended.Set_Location(static_cast<uint8_t>(Pick(1, 5)), 3);
      // This grows the list even when there are free cells, unlike the additions above, so the
      // indexes must also cope with new cells at the end.
      R().Append_Copy(Appended);
      What = "append";
    } else {
      // This fixture streams ships and planets only: no reads once warp
      // points came (the last third of the steps).
      if (Pick(0, 9) != 0 || Step > 400) continue;
      ASSERT_TRUE(Read(Write(false, false), false)) << R().Get_Read_Error();
      What = "stream read";
    }
    // Skipped steps do not come here, so the step number in a message is that of the last change
    // actually made.
    Check("step " + std::to_string(Step) + " (" + What + ")");
    if (HasFatalFailure()) return;
  }
  // Both answers came up, so the like-minded check meant something.
  EXPECT_GT(Like_Minded, 100);
  EXPECT_GT(Alone, 100);
  // A failed read keeps the registry and its index as they were.
  const auto Before = Walked(3);
  EXPECT_FALSE(Read(Stream_Of([](TStream_Writer& W) { Write_Word(W, 3); }), false));
  Check("failed read");
  TWordList Ids;
  R().Get_Objects_In_System(Ids, 3);
  EXPECT_EQ(Ids_Of(Ids), Before);
  Reset_Space_Object_List();
  // A reset has to clear the indexes as well; otherwise this would return ids of cells that no
  // longer exist.
  R().Get_Objects_In_System(Ids, 3);
  EXPECT_EQ(Ids.Count(), 0);
}

}  // namespace
