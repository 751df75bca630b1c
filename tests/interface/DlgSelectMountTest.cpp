// The specific-object and weapon-mount pickers offscreen.
#include "dialogs/DlgSelectMount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "empires/SelectionWorld.h"
#include "reports/GeneralReport.h"
#include "interface/OrqHeader.h"
#include "interface/SelectAnythingSupport.h"
#include "interface/SkinnedDrawGrid.h"

namespace {

using diplomacy_test::Words_Of;
using selection_test::TSelection_World;
using TIds = std::vector<int32_t>;

// Drives two pickers without a person: one lists the weapon mounts that fit a vehicle, the other
// lists objects in the order the caller gives. Each test builds a new world, so mounts added in
// turn get ids from 1 up, with 0 kept for the normal mount. The mount dialog takes vehicle type,
// size and empire through separate setters, and the tests read its rows after all three.
class DlgSelectMountTest : public ::testing::Test {
protected:
  TSelection_World World;
};

TEST_F(DlgSelectMountTest, VehicleSizeZeroListsOnlyTheNormalMount) {
  World.Add_Mount("Heavy Mount", 100, "Larger and stronger.");
  TDlg_Select_Mount Dialog(nullptr);
  EXPECT_EQ(Dialog.Get_Title(), "Select Weapon Mount");
  EXPECT_EQ(Dialog.Client_Width(), 420);
  EXPECT_EQ(Dialog.Client_Height(), 520);
  EXPECT_EQ(Dialog.Get_Header().Get_Column_Caption(1), "Weapon Mounts");
  Dialog.Set_Vehicle_Type(Vehicle_Type_Ship);
  // With size 0 the heavy mount is left out, although the next test lists it for a frigate hull
  // with the same type and empire.
  Dialog.Set_Vehicle_Size(0);
  Dialog.Set_Empire(1);
  EXPECT_EQ(Words_Of(Dialog.Get_Items()), (TIds{0}));
  EXPECT_EQ(TDlg_Select_Mount::Mount_Name(0), "Normal Mount");
  EXPECT_EQ(TDlg_Select_Mount::Mount_Description(0), "Standard sized weapons mount.");
}

TEST_F(DlgSelectMountTest, TheNormalMountAndCancelBothGiveZero) {
  const uint16_t Heavy = World.Add_Mount("Heavy Mount", 100, "Larger and stronger.");
  // The normal mount's id is 0, a real row here, so -1 stands for Cancel. Both return 0, and a
  // caller cannot tell them apart.
  Ui_Test::TPick_Answerer<TDlg_Select_Mount> Picks({0, -1, Heavy});
  EXPECT_EQ(Launch::Select_Weapon_Mount(nullptr, Vehicle_Type_Ship, selection_test::Hull_Frigate, 1), 0);
  EXPECT_EQ(Launch::Select_Weapon_Mount(nullptr, Vehicle_Type_Ship, selection_test::Hull_Frigate, 1), 0);
  EXPECT_EQ(Launch::Select_Weapon_Mount(nullptr, Vehicle_Type_Ship, selection_test::Hull_Frigate, 1), Heavy);
  // Round brackets make three equal copies of the list, one for each call.
  EXPECT_EQ(Picks.Listed, (std::vector<TIds>(3, TIds{0, Heavy})));
}

TEST_F(DlgSelectMountTest, RowsAreAsTallAsTheirDescriptionAndRightClicksOpenTheMountReport) {
  const std::string Long =
      "A mount for the largest hulls only, that takes twice the room of a normal mount and gives the weapon "
      "a great deal more damage at every range it can reach, at a cost in minerals and radioactives.";
  World.Add_Mount("Short Mount", 100, "Short.");
  World.Add_Mount("Long Mount", 100, Long);
  World.Add_Mount("Bare Mount", 100, "");
  std::vector<int32_t> Reports;
  Ui_Test::TClose_Showing<TDlg_General_Report> Close([&](TDlg_General_Report& Report) {
    if (Report.Get_Kind() == 8) Reports.push_back(Report.Get_Item());
  });
  TDlg_Select_Mount Dialog(nullptr);
  Dialog.Set_Vehicle_Type(Vehicle_Type_Ship);
  Dialog.Set_Vehicle_Size(selection_test::Hull_Frigate);
  Dialog.Set_Empire(1);
  ASSERT_EQ(Words_Of(Dialog.Get_Items()), (TIds{0, 1, 2, 3}));
  const TSpecialDrawGrid& Grid = *Dialog.Get_List().Grid();
  EXPECT_EQ(Grid.RowHeights(0), Grid.RowHeights(1));  // one line each
  EXPECT_GT(Grid.RowHeights(2), Grid.RowHeights(1));  // wrapped over several
  EXPECT_GT(Grid.RowHeights(3), 32);                  // 32 plus an empty text's height
  EXPECT_LT(Grid.RowHeights(3), Grid.RowHeights(1));

  Dialog.show();
  Dialog.List_Mouse_Down(TMouse_Button::Right, 20, 5);  // the normal mount: nothing
  // Five pixels past the end of the first row falls inside the second, which is mount 1.
  Dialog.List_Mouse_Down(TMouse_Button::Right, 20, Grid.RowHeights(0) + 5);
  EXPECT_EQ(Reports, (TIds{1}));
  EXPECT_FALSE(Dialog.isHidden());
}

TEST_F(DlgSelectMountTest, SpecificObjectsKeepTheCallersOrderAndScrollToTheTopRow) {
  TWordList Ids;
  for (int32_t N = 0; N < 12; ++N) Ids.Add(World.Add_Colony(1, static_cast<uint8_t>(N + 1), 1, "P" + std::to_string(N)));
  const uint16_t Last = Ids.Get(12);
  // The last colony moves to the front, giving P11, P0, P1 and so on up to P10. It has to be
  // deleted first: after the insertion, position 12 would hold P10.
  Ids.Delete(12);
  Ids.Insert(1, Last);  // not in id or name order
  TDlg_Select_Specific_Objects Dialog(nullptr);
  // The last argument counts rows from 1 while Get_Top_Row counts from 0, so 5 gives 4. A 0, as
  // used further down, also starts at the top.
  Dialog.Setup(Ids, "Select Colony", "Planets", 5);
  EXPECT_EQ(Dialog.Get_Title(), "Select Colony");
  EXPECT_EQ(Dialog.Get_Header().Get_Column_Caption(1), "Planets");
  EXPECT_EQ(Dialog.Get_List().Get_Row_Height(), 36);
  EXPECT_EQ(Words_Of(Dialog.Get_Items()), Words_Of(Ids));
  EXPECT_EQ(Dialog.Get_List().Get_Top_Row(), 4);  // the fifth row first
  EXPECT_EQ(Dialog.Get_Selected_Id(), 0);         // nothing preselected
  TDlg_Select_Specific_Objects From_Top(nullptr);
  From_Top.Setup(Ids, "Select Colony", "Planets", 0);
  EXPECT_EQ(From_Top.Get_List().Get_Top_Row(), 0);

  // The first dialog picks the third id. The 7 waits for the second dialog, which lists nothing
  // and so returns 0.
  Ui_Test::TPick_Answerer<TDlg_Select_Specific_Objects> Picks({Ids.Get(3), 7});
  EXPECT_EQ(Launch::Select_Specific_Objects(nullptr, Ids, "Select Colony", "Planets", 0), Ids.Get(3));
  EXPECT_EQ(Launch::Select_Specific_Objects(nullptr, TWordList(), "Select Colony", "Planets", 0), 0);
  EXPECT_EQ(Picks.Listed.back(), TIds{});
}

}  // namespace
