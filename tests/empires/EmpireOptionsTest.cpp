/*
 * Checks how an empire's options are saved, loaded and copied across file versions. One table
 * lists the saved items in stream order with the version that introduced each, and the cases use
 * it both to write a stream by hand and to compare the options read from it. Reading depends on
 * the global file version, which the fixture saves and puts back. The remaining cases cover the
 * defaults, values that are not saved, a stream that ends early, and assignment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "empires/EmpireOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream

namespace {

using Bytes = std::vector<uint8_t>;
using O = TEmpire_Options;

// One saved item: the version that brought it, whether it is a byte, and
// how a test reaches the field.
struct TItem {
  const char* From;
  bool Is_Byte;
  // Both functions take the options as an argument, so one item can read the defaults, fill the
  // expected object and check the loaded one.
  std::function<int32_t(const O&)> Get;
  std::function<void(O&, int32_t)> Set;
};

// Values travel as int32_t so that flags and bytes fit the same table; any nonzero value sets a
// flag.
#define BOOL_ITEM(From, Field) \
  TItem { From, false, [](const O& X) { return int32_t{X.Field}; }, [](O& X, int32_t V) { X.Field = V != 0; } }
#define BYTE_ITEM(From, Field) \
  TItem { From, true, [](const O& X) { return int32_t{X.Field}; }, [](O& X, int32_t V) { X.Field = static_cast<uint8_t>(V); } }
// There is no cast to a byte here: a dialog state can hold more than a byte, and it is cut down
// only when saved.
#define STATE_ITEM(From, Index) \
  TItem { From, true, [](const O& X) { return X.Dialog_State[Index]; }, [](O& X, int32_t V) { X.Dialog_State[Index] = V; } }

// The saved order of the options, each item with the version it first
// appears in ("" for always).
std::vector<TItem> Saved_Items() {
  // The order of this table is the file format. An item moved or missing here would shift all that
  // follow it in the stream, so a new one belongs where the stream holds it, not at the end.
  std::vector<TItem> I = {
      BYTE_ITEM("", Spare_Byte_1),
      BYTE_ITEM("", Spare_Byte_2),
      BOOL_ITEM("", Show_Log_At_Turn_Start),
      BYTE_ITEM("", Movement_Pause),
      BOOL_ITEM("", Confirm_End_Turn),
      BOOL_ITEM("", Spare_Flag_1),
      BOOL_ITEM("", Confirm_Scrap),
      BOOL_ITEM("0.29", Confirm_Stellar_Manipulation),
      BOOL_ITEM("0.58", Confirm_Delete_Research),
      BOOL_ITEM("0.58", Confirm_Delete_Intel_Project),
      BOOL_ITEM("1.03", Confirm_Delete_First_Queue_Item),
      BOOL_ITEM("1.08", Note_Similar_Abilities),
      BOOL_ITEM("", Skip_Ships_Under_Construction),
      BOOL_ITEM("", Avoid_Minefields),
      BOOL_ITEM("", Avoid_Restricted_Systems),
      BOOL_ITEM("", Skip_Damaged_Ships),
      BOOL_ITEM("", Stop_Once_Per_Location),
      BOOL_ITEM("1.17", Skip_Fleet_Ships),
      BOOL_ITEM("", Clear_Orders_On_Enemy),
      BOOL_ITEM("", Clear_Orders_On_Other_Empire),
      BOOL_ITEM("", Spare_Flag_2),
      BOOL_ITEM("", Show_Warp_Point_Names),
      BOOL_ITEM("", Show_Planet_Names),
      BOOL_ITEM("", Show_Facility_Markers[1]),
      BOOL_ITEM("", Show_Colonizable_Planets),
      BOOL_ITEM("0.46", Show_Coordinates),
  };
  // Marker 1 is listed above among the items that were always saved; the others sit here, between
  // the coordinates and the grid lines. M is captured by value because the functions are used
  // after the loop has ended.
  for (int32_t M = 2; M <= Facility_Marker_Count; ++M)
    I.push_back(TItem{"1.78", false, [M](const O& X) { return int32_t{X.Show_Facility_Markers[M]}; },
                      [M](O& X, int32_t V) { X.Show_Facility_Markers[M] = V != 0; }});
  for (const TItem& Item : {
           BOOL_ITEM("", Show_Grid_Lines),
           BOOL_ITEM("", Show_Warp_Lines),
           BOOL_ITEM("", Latest_Items_Only),
           BOOL_ITEM("", Latest_Components_Only),
           BOOL_ITEM("", Designs_Show_Strategy),
           BOOL_ITEM("", Designs_Hide_Obsolete),
           BOOL_ITEM("", Ask_Colony_Type),
           BYTE_ITEM("", View_System),
           BYTE_ITEM("", View_Sector),
           BOOL_ITEM("0.26", Auto_Claim_Colonized_Systems),
           STATE_ITEM("0.38", 0),
           STATE_ITEM("0.38", 6),
           STATE_ITEM("0.38", 12),
           STATE_ITEM("0.38", 18),
           STATE_ITEM("0.38", 24),
           STATE_ITEM("0.38", 25),
           STATE_ITEM("0.45", 26),
           STATE_ITEM("0.47", 27),
           STATE_ITEM("0.49", 28),
           STATE_ITEM("0.49", 29),
           BOOL_ITEM("0.38", Ships_Show[1]),
           BOOL_ITEM("0.38", Ships_Show[2]),
           BOOL_ITEM("0.42", Ships_Show[3]),
           BOOL_ITEM("0.38", Queues_Show[1]),
           BOOL_ITEM("0.46", Queues_Show[2]),
           BOOL_ITEM("0.46", Queues_Show[3]),
           BOOL_ITEM("0.46", Queues_Show[4]),
           BOOL_ITEM("0.38", Design_Condensed_View),
           BOOL_ITEM("1.33", Design_To_Hit_Modifiers),
           BOOL_ITEM("0.42", Galaxy_Show_Names),
           BOOL_ITEM("0.42", Galaxy_Show_Distances),
           BOOL_ITEM("0.42", Planets_No_Avoided_Systems),
           BOOL_ITEM("0.43", Simulator_No_Obsolete),
           BOOL_ITEM("0.45", Show_System_Grid),
           BOOL_ITEM("1.12", Replay_Quick_Tactical),
           BOOL_ITEM("1.12", Replay_Animate_Movement),
           BOOL_ITEM("1.12", Replay_Show_Grid),
           BOOL_ITEM("1.12", Replay_Show_View_Rectangle),
       })
    I.push_back(Item);
  // The sort keys, interleaved by key number.
  for (int32_t K = 1; K <= 5; ++K)
    for (int32_t Page : {0, 6, 12, 18})
      I.push_back(TItem{"0.38", true, [K, Page](const O& X) { return X.Dialog_State[Page + K]; },
                        [K, Page](O& X, int32_t V) { X.Dialog_State[Page + K] = V; }});
  // The table ends with the sort keys in the order 1, 7, 13, 19, then 2, 8, 14, 20, and so on up
  // to 5, 11, 17, 23.
  return I;
}

// A value away from the default: the other truth value, or a byte of its own.
int32_t Other_Value(const TItem& Item, const O& Defaults, size_t Position) {
  // Movement_Pause at position 3 gets 103, so two bytes read in the wrong order show up as
  // different values. The sum has to stay below 256, since it is written as one byte.
  return Item.Is_Byte ? static_cast<int32_t>(100 + Position) : !Item.Get(Defaults);
}

class EmpireOptionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_File_Version = File_Version;
    File_Version = Current_File_Version;
  }
  void TearDown() override { File_Version = Saved_File_Version; }

  static Bytes Bytes_Of(const O& Options) {
    return Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(Options.Write_To_Stream(W)); });
  }

  std::string Saved_File_Version;
};

TEST_F(EmpireOptionsTest, EachFileVersionReadsItsItemsAndKeepsTheDefaultsOfTheRest) {
  const std::vector<TItem> Items = Saved_Items();
  // Several versions stand right at a change: 0.28 comes just before the item of 0.29, and 1.77
  // and 1.78 lie on either side of the additional facility markers.
  for (const std::string Version : {"0.25", "0.28", "0.37", "0.38", "0.44", "0.45", "0.52", "0.53", "1.11", "1.77",
                                    "1.78", Current_File_Version}) {
    SCOPED_TRACE(Version);
    File_Version = Version;
    const O Defaults(nullptr);
    // Starts from the defaults and is changed only for items this version writes, so a skipped
    // item is expected to keep its default.
    O Expected(nullptr);
    const Bytes Data = Write_Stream([&](TStream_Writer& W) {
      for (size_t P = 0; P < Items.size(); ++P) {
        const TItem& Item = Items[P];
        if (Compare_Version_Text(Version, Item.From) < 0) continue;
        const int32_t Value = Other_Value(Item, Defaults, P);
        Item.Set(Expected, Value);
        if (Item.Is_Byte)
          Write_Byte(W, static_cast<uint8_t>(Value));
        else
          Write_Boolean(W, Value != 0);
      }
      Write_Byte(W, 0xAB);  // what follows the options
    });
    // Older files do hold the two spare bytes, and they must be read to stay in step, but their
    // values are dropped: 100 and 101 are written above and 20 is expected for both.
    if (Compare_Version_Text(Version, "0.53") < 0) Expected.Spare_Byte_1 = Expected.Spare_Byte_2 = 20;

    O Read(nullptr);
    Read_Stream(Data, [&](TStream_Reader& R) {
      EXPECT_TRUE(Read.Read_From_Stream(R));
      // Finding the marker next shows that the reader took exactly the items of this version, no
      // more and no fewer.
      EXPECT_EQ(Read_Byte(R), 0xAB);
    });
    for (size_t P = 0; P < Items.size(); ++P)
      EXPECT_EQ(Items[P].Get(Read), Items[P].Get(Expected)) << "item " << P << " (from " << Items[P].From << ")";
  }
}

TEST_F(EmpireOptionsTest, RoundTripGivesTheSameBytesAndDialogStatesKeepTheirLowByte) {
  const std::vector<TItem> Items = Saved_Items();
  const O Defaults(nullptr);
  O Source(nullptr);
  for (size_t P = 0; P < Items.size(); ++P) Items[P].Set(Source, Other_Value(Items[P], Defaults, P));
  // Too large for the single byte it is saved in: 300 comes back as 44.
  Source.Dialog_State[Dialog_State_Designs_Page] = 300;
  Source.Dialog_State[Dialog_State_Log_Work_1] = 5;
  Source.Dialog_State[Dialog_State_Log_Work_2] = 6;

  const Bytes First = Bytes_Of(Source);
  O Copy(nullptr);
  // The two work states of the log are not saved. Reading sets them to 0, whatever the source held
  // (5 and 6) or the target held before (9).
  Copy.Dialog_State[Dialog_State_Log_Work_1] = 9;
  Read_Stream(First, [&](TStream_Reader& R) { EXPECT_TRUE(Copy.Read_From_Stream(R)); });
  EXPECT_EQ(Bytes_Of(Copy), First);
  EXPECT_EQ(Copy.Dialog_State[Dialog_State_Designs_Page], 300 % 256);
  EXPECT_EQ(Copy.Dialog_State[Dialog_State_Log_Work_1], 0);
  EXPECT_EQ(Copy.Dialog_State[Dialog_State_Log_Work_2], 0);
}

TEST_F(EmpireOptionsTest, DefaultsOfTheDialogPages) {
  const O Options(nullptr);
  // These are the positions outside the sort keys; they start at 1, while the sort key at position
  // 1 starts at 0.
  for (int32_t Page : {0, 6, 12, 18, 24, 25, 26, 27}) EXPECT_EQ(Options.Dialog_State[Page], 1) << Page;
  EXPECT_EQ(Options.Dialog_State[Dialog_State_Cargo_Transfer_Page], 3);
  EXPECT_EQ(Options.Dialog_State[Dialog_State_Launch_Page], 3);
  EXPECT_EQ(Options.Dialog_State[1], 0);
  EXPECT_EQ(Options.Dialog_State[Dialog_State_Log_Work_2], 0);
}

TEST_F(EmpireOptionsTest, AShortStreamLeavesTheOptionsAsTheyWere) {
  O Source(nullptr);
  Source.View_System = 7;
  Source.Confirm_Scrap = false;
  const Bytes Data = Bytes_Of(Source);
  O Target(nullptr);
  // Fifty items follow View_System in the stream, so a cut of 40 bytes falls behind it and behind
  // Confirm_Scrap. Both changed values have been read when the data runs out, and a reader that
  // wrote straight into the target would leave them there.
  TStream_Reader Reader(Data.data(), Data.size() - 40);
  Reset_Scramble_State();
  Read_Scramble_Header(Reader);
  EXPECT_THROW(Target.Read_From_Stream(Reader), EReadError);
  Reset_Scramble_State();
  // Equal to fresh defaults, so nothing of the partial read was kept.
  EXPECT_EQ(Bytes_Of(Target), Bytes_Of(O(nullptr)));
}

TEST_F(EmpireOptionsTest, AssignCopiesEverythingTheSavedViewIncluded) {
  O Source(nullptr);
  Source.View_System = 12;
  Source.View_Sector = 84;
  Source.Show_Facility_Markers[12] = true;
  Source.Dialog_State[Dialog_State_Log_Work_1] = 4;
  O Target(nullptr);
  Target.Assign(Source);
  EXPECT_EQ(Bytes_Of(Target), Bytes_Of(Source));
  EXPECT_EQ(Target.View_Sector, 84);
  // Checked directly, because this work state is not in the saved bytes and the comparison above
  // cannot see it. Assign copies it, unlike a load, which sets it to 0.
  EXPECT_EQ(Target.Dialog_State[Dialog_State_Log_Work_1], 4);
}

}  // namespace
