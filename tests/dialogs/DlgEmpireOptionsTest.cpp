// The player's options dialog: its 47 rows against a new empire's options,
// and the writing back when it is destroyed, however it was closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DlgEmpireOptions.h"
#include "dialogs/DlgMachineOptions.h"
#include "dialogs/WholeRowsSupport.h"
#include "empires/Empire.h"
#include "empires/EmpireOptions.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "interface/OrqListVariants.h"
#include "interface/UiTestSupport.h"

namespace {

// Drives the player's options dialog against one newly created empire that the fixture makes the
// current player. A dialog takes its rows from that empire's options when it is built and stores
// them again only when it goes out of scope, so the tests change rows in an inner block and read
// the options after it. The fixture swaps global state (the empires, their count and the current
// player) and puts the count and player back afterwards.
class Empire_Options_Dialog : public ::testing::Test {
protected:
  void SetUp() override {
    Saved_Player = Current_Player;
    Saved_Count = Empire_Count;
    Reset_Empires();
    Empire_Count = 1;
    // Points into the empire list, so it holds only until TearDown resets the list.
    Empire = &Empires().Create(1);
    Current_Player = 1;
  }
  void TearDown() override {
    Reset_Empires();
    Empire_Count = Saved_Count;
    Current_Player = Saved_Player;
  }
  TEmpire* Empire = nullptr;
  uint8_t Saved_Player = 0;
  uint8_t Saved_Count = 0;
};

// H a heading, 1 an option on for a new empire, 0 one off.
constexpr const char* Row_Kinds = "H111111111H0000H11H10H10101000000000000H11H00H1";

TEST_F(Empire_Options_Dialog, TheRowsShowHeadingsAndANewEmpiresOptions) {
  // Row_Kinds is indexed with Row - 1 below, so a length mismatch has to stop the test before the
  // loop reads past its end.
  ASSERT_EQ(std::string(Row_Kinds).size(), size_t(TDlg_Empire_Options::Row_Count));
  TDlg_Empire_Options Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Title(), "Options");
  TOrqBoolList& List = Dialog.Get_List();
  ASSERT_EQ(List.Get_Count(), TDlg_Empire_Options::Row_Count);
  EXPECT_EQ(List.geometry(), QRect(15, 56, 560, 400));
  for (int32_t Row = 1; Row <= TDlg_Empire_Options::Row_Count; ++Row) {
    SCOPED_TRACE(Row);
    const char Kind = Row_Kinds[Row - 1];
    // Both sides are booleans: the option pointer must be null exactly on heading rows. Row 11 is
    // 'H' and gives null; row 12 is '0', so it gives an option, which must show unchecked.
    EXPECT_EQ(TDlg_Empire_Options::Option_Of_Row(*Empire->Options, Row) == nullptr, Kind == 'H');
    if (Kind != 'H') {
      EXPECT_EQ(List.Get_Checked(Row), Kind == '1');
    }
  }
  struct TCaption {
    int32_t Row;
    const char* Text;
  };
  const TCaption Captions[] = {
      {2, "Show log at start of turn"},
      {4, "Display confirmation dialog when scrapping items"},
      {10, "Display note when similiar system-wide abilities exist"},
      {21, "Ships should clear their orders upon entering a system containing any other empire"},
      {28, "Show Resupply Depots (R), Spaceports (S), and planetary Space Yards(Y)"},
      {39, "Show System Long Range Scanner (Slr) facilities"},
      {45, "Only show latest components for designs"},
      {47, "Automatically claim any system colonized"},
  };
  for (const TCaption& C : Captions) EXPECT_EQ(List.Get_Caption(C.Row), C.Text) << C.Row;
  // One caption for each H in Row_Kinds, which stand at rows 1, 11, 16, 19, 22, 40, 43 and 46.
  EXPECT_EQ(List.Header_Captions,
            (std::vector<std::string>{"General Options", "Next/Previous", "Ship Movement", "Ship Orders",
                                      "System Display", "Galaxy Display", "Latest Items", "Politics"}));
}

// Each row reaches the option named for it; the dialog shows the stored
// values, not the defaults.
TEST_F(Empire_Options_Dialog, RowsStandForTheirOwnOptions) {
  // The table below keeps pointers into this live object, the same one the dialog reads and
  // writes.
  TEmpire_Options& O = *Empire->Options;
  struct TCase {
    int32_t Row;
    bool* Field;
  };
  const TCase Cases[] = {
      {2, &O.Show_Log_At_Turn_Start},       {4, &O.Confirm_Scrap},
      {6, &O.Confirm_Delete_Research},      {8, &O.Confirm_Delete_First_Queue_Item},
      {9, &O.Ask_Colony_Type},              {15, &O.Skip_Fleet_Ships},
      {18, &O.Avoid_Restricted_Systems},    {26, &O.Show_System_Grid},
      {28, &O.Show_Facility_Markers[1]},    {39, &O.Show_Facility_Markers[12]},
      {44, &O.Latest_Items_Only},           {45, &O.Latest_Components_Only},
      {47, &O.Auto_Claim_Colonized_Systems},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Row);
    // Flipping the stored value first makes it differ from a new empire's default, so a dialog
    // that showed defaults would fail. Row 26 starts off: it is stored as on, shown checked,
    // unchecked in the list, and off again once the dialog is gone.
    const bool Before = *C.Field;
    *C.Field = !Before;
    {
      TDlg_Empire_Options Dialog(nullptr);
      EXPECT_EQ(Dialog.Get_List().Get_Checked(C.Row), !Before);
      Dialog.Get_List().Set_Checked(C.Row, Before);
      EXPECT_EQ(*C.Field, !Before);  // nothing is written while it is open
    }
    // Checked outside the block because the write happens in the dialog's destruction. It also
    // leaves the field as it began for the next case.
    EXPECT_EQ(*C.Field, Before);
  }
}

// Close, Esc and Enter store every row alike.
TEST_F(Empire_Options_Dialog, EveryWayOfClosingStoresEveryRow) {
  // 0 is no key here; it selects the Close button in the handler below.
  const int Keys[] = {0, Qt::Key_Escape, Qt::Key_Return};
  for (const int Key : Keys) {
    SCOPED_TRACE(Key);
    // Each round has to start from the defaults. Otherwise the second round would flip the first
    // round's values back and the comparison at the end would fail.
    Empires().Get(1)->Options->Assign(TEmpire_Options(nullptr));
    Ui_Test::When_Showing<TDlg_Empire_Options>([Key](TDlg_Empire_Options* Dialog) {
      // Heading rows are flipped too; the check after closing skips them because they have no
      // option.
      for (int32_t Row = 1; Row <= TDlg_Empire_Options::Row_Count; ++Row)
        Dialog->Get_List().Set_Checked(Row, !Dialog->Get_List().Get_Checked(Row));
      if (Key == 0) Dialog->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
      else Ui_Test::Key(Dialog, Key);
    });
    Show_Empire_Options(nullptr);
    TEmpire_Options Defaults(nullptr);
    for (int32_t Row = 1; Row <= TDlg_Empire_Options::Row_Count; ++Row)
      if (const bool* Now = TDlg_Empire_Options::Option_Of_Row(*Empire->Options, Row)) {
        // With booleans, differing from the default means holding the flipped value, so a row that
        // was not stored shows up by number.
        EXPECT_NE(*Now, *TDlg_Empire_Options::Option_Of_Row(Defaults, Row)) << Row;
      }
  }
}

// Both options lists, the player's and the game's, show whole rows only:
// their headings and options differ in height, so a row the list's bottom
// would cut shows blank until scrolled into view.
TEST_F(Empire_Options_Dialog, BothOptionsListsShowWholeRowsOnly) {
  const TMachine_Options Saved_Machine = Machine_Options;
  const int32_t Saved_Autosave = Game_Options().Autosave_Turns;
  Machine_Options.Play_Sounds = false;
  {
    TDlg_Empire_Options Dialog(nullptr);
    Dialog.show();
    SCOPED_TRACE("the player's options");
    Whole_Rows::Expect_Whole_Rows(Dialog.Get_List(), 400);
  }
  {
    TDlg_Machine_Options Dialog(nullptr);
    Dialog.show();
    SCOPED_TRACE("the game's options");
    Whole_Rows::Expect_Whole_Rows(Dialog.Get_List(), 400);
  }
  // Put back only after both dialogs are destroyed, so nothing stored as they close can outlast
  // the test.
  Machine_Options = Saved_Machine;
  Game_Options().Autosave_Turns = Saved_Autosave;
}

}  // namespace
