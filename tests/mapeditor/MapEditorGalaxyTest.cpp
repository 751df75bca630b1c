// The galaxy window and the system dialog, driven by clicks and keys:
// cells and the selection, the drawing, adding, editing and deleting
// systems, and what a deletion renumbers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "MapEditorWindowsSupport.h"
#include "galaxy/StellarObjects.h"

namespace {

using namespace Map_Editor_Test;

// Drives the galaxy window with mouse clicks and keys, and its dialogs through callbacks
// registered before the click or key that opens them. The results are read from the global system
// list, the selection and the pixels of the drawn map. The grid has 68 columns and 47 rows counted
// from 0, with -1 for no cell, while systems count from 1, with 0 for none selected. The pixel
// helpers work out cell sizes from the current size of the map, so they stay right after a resize.
class Map_Editor_Galaxy : public ::testing::Test {
protected:
  void SetUp() override {
    World.Open();
    // A global that outlives the fixture. TearDown sets it back to 0 so that the value does not
    // reach later tests in the same process.
    Current_Player = 1;
  }
  void TearDown() override { Current_Player = 0; }

  // Pixels of the colour inside the rectangle of the drawn map.
  static int32_t Count_Colour(TColour Colour, const TRect& R) {
    int32_t Count = 0;
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
      for (int32_t X = R.Left; X < R.Right; ++X) Count += Galaxy().Map_Bitmap().Canvas().Get_Pixel(X, Y) == Colour;
    return Count;
  }
  // Whole-number division: a map 700 pixels wide gives cells of 10 and leaves 20 pixels right of
  // the last column. Below 68 pixels the result is 0.
  static int32_t Cw() { return Galaxy().Map_Width() / 68; }
  static int32_t Ch() { return Galaxy().Map_Height() / 47; }
  static TRect Cell(int32_t Column, int32_t Row) {
    // The extra pixel takes in the line shared with the next cell. With cells 10 wide, column 5
    // runs from 50 up to but not including 61, so pixels 50 to 60 are looked at.
    return TRect{Cw() * Column, Ch() * Row, Cw() * (Column + 1) + 1, Ch() * (Row + 1) + 1};
  }

  TEditor_World World;
  TScripted_Boxes Boxes;
};

TEST_F(Map_Editor_Galaxy, ClicksAndKeysSelectCellsAndTheSystemThere) {
  ASSERT_GE(Cw(), 1);
  EXPECT_EQ(Galaxy().Selected_Column(), -1);
  Add_System(5, 7, "Alpha");
  ASSERT_EQ(System_List().Count(), 1);
  // Adding a system leaves its cell and the system itself selected; the steps below start from
  // there.
  EXPECT_EQ(Galaxy().Selected_Column(), 5);
  EXPECT_EQ(Galaxy().Selected_Row(), 7);
  EXPECT_EQ(Selected_System, 1);

  // A sector is set by hand so that the click on an empty cell can be seen to clear it along with
  // the system.
  Selected_Sector = 40;
  Click_Cell(6, 7);
  EXPECT_EQ(Selected_System, 0);
  EXPECT_EQ(Selected_Sector, No_Sector);
  Key_With(&Galaxy(), Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(Selected_System, 1) << "back on Alpha's cell";
  Key_With(&Galaxy(), Qt::Key_8, Qt::KeypadModifier);
  EXPECT_EQ(Galaxy().Selected_Row(), 6);
  // Keypad 2 and the Down arrow do the same. From row 6 the two presses end on row 8.
  Key_With(&Galaxy(), Qt::Key_2, Qt::KeypadModifier);
  Key_With(&Galaxy(), Qt::Key_Down, Qt::NoModifier);
  EXPECT_EQ(Galaxy().Selected_Row(), 8);

  // Outside the map: -1 and -1, shown as such; then Right from none gives column 0.
  Setup_Test::Click(&Galaxy(), 1, Galaxy().height() - 1);
  EXPECT_EQ(Galaxy().Selected_Column(), -1);
  EXPECT_EQ(Galaxy().Selected_Row(), -1);
  // The step starts from -1, so Right gives column 0 while the row is still -1. The Down that
  // follows brings the row to 0.
  Key_With(&Galaxy(), Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(Galaxy().Selected_Column(), 0);
  Key_With(&Galaxy(), Qt::Key_Down, Qt::NoModifier);
  EXPECT_EQ(Galaxy().Selected_Row(), 0);
  // At the edges the keys stay.
  Key_With(&Galaxy(), Qt::Key_Up, Qt::NoModifier);
  Key_With(&Galaxy(), Qt::Key_Left, Qt::NoModifier);
  EXPECT_EQ(Galaxy().Selected_Column(), 0);
  EXPECT_EQ(Galaxy().Selected_Row(), 0);
}

TEST_F(Map_Editor_Galaxy, AddWithoutACellWarnsAndCtrlKeysAddAndEdit) {
  Click(Galaxy().btn_add);
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Title, "System Warning");
  EXPECT_EQ(Boxes.Seen[0].Text, "You must select a section of the quadrant map to add the system to.");
  Click_Cell(3, 3);
  // Registered before the key press, because the dialog opens and closes while the key is being
  // handled.
  When<TDlg_Map_System>([](TDlg_Map_System& Dialog) {
    EXPECT_EQ(Dialog.edt_xpos->text(), "3");
    Dialog.cmb_name->setEditText("Ctrl");
    Click(Dialog.btn_ok);
  });
  Key_With(&Galaxy(), Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(System_List().Count(), 1);
  EXPECT_TRUE(Frm_Map_Main->Is_Modified());
  // Starts as false, so the test also fails when Ctrl+E opens no dialog at all.
  bool Edited = false;
  When<TDlg_Map_System>([&Edited](TDlg_Map_System& Dialog) {
    Edited = Dialog.cmb_name->currentText() == "Ctrl";
  });
  Key_With(&Galaxy(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(Edited);
}

// Every system type of the shipped rule data masks the objects of its
// background: a system added in the editor starts so too, whatever physical
// type is chosen, and is stored so.
TEST_F(Map_Editor_Galaxy, AddModeStartsWithTheMaskOfTheChosenSystemType) {
  Click_Cell(5, 5);
  std::vector<bool> Masked;
  When<TDlg_Map_System>([&Masked](TDlg_Map_System& Dialog) {
    for (int Type = 0; Type < Dialog.cmb_physical_type->count(); ++Type) {
      Dialog.cmb_physical_type->setCurrentIndex(Type);
      Masked.push_back(Dialog.chk_mask_background_objects->isChecked());
    }
    Dialog.cmb_physical_type->setCurrentIndex(0);
    Dialog.cmb_name->setEditText("Masked");
    Click(Dialog.btn_ok);
  });
  Click(Galaxy().btn_add);
  // Comparing the whole vector also fixes the number of physical types at three, and it fails if
  // the dialog never opened.
  EXPECT_EQ(Masked, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(System_List().Count(), 1);
  EXPECT_TRUE(System_List().Get_System(1)->Mask_Background_Objs);
  // Editing shows the system's own flag, not the type's.
  System_List().Get_System(1)->Mask_Background_Objs = false;
  bool Shown = true;
  When<TDlg_Map_System>([&Shown](TDlg_Map_System& Dialog) {
    // Choosing another type, which sets the box in add mode, must leave it alone when a system is
    // being edited.
    Dialog.cmb_physical_type->setCurrentIndex(2);
    Shown = Dialog.chk_mask_background_objects->isChecked();
  });
  Click(Galaxy().btn_edit);
  EXPECT_FALSE(Shown);
}

TEST_F(Map_Editor_Galaxy, TheTwoHundredFiftySixthSystemIsRefusedWithAWarning) {
  while (System_List().Count() < Max_Systems) System_List().Append_System();
  // The list was filled directly, without the dialog, so the modified flag is still clear and can
  // show below that the refused system changed nothing.
  Click_Cell(40, 40);
  bool Stayed = false;
  When<TDlg_Map_System>([&Stayed](TDlg_Map_System& Dialog) {
    Dialog.cmb_name->setEditText("One Too Many");
    Click(Dialog.btn_ok);
    // Read inside the callback, straight after OK, because the dialog no longer shows once the
    // command has returned.
    Stayed = Dialog.isVisible();
  });
  Click(Galaxy().btn_add);
  EXPECT_TRUE(Stayed);
  EXPECT_EQ(System_List().Count(), Max_Systems);
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Title, "Validation Warning");
  EXPECT_FALSE(Frm_Map_Main->Is_Modified());
}

TEST_F(Map_Editor_Galaxy, ANarrowMapIgnoresClicks) {
  Frm_Map_Main->Galaxy_Sub_Window()->resize(60, 300);
  // With fewer than 68 pixels the cell width comes out as 0, and no column can be worked out from
  // a click. The window then has to leave the selection at -1.
  ASSERT_LT(Galaxy().Map_Width(), 68);
  Setup_Test::Click(&Galaxy(), 10, 50);
  EXPECT_EQ(Galaxy().Selected_Column(), -1);
}

TEST_F(Map_Editor_Galaxy, TheSystemDialogValidatesInOrderAndStoresTheSystem) {
  // Used names are left out of the list in any letter case.
  Add_System(1, 1, "SOL");
  Click_Cell(2, 2);
  struct TCase {
    const char* Name;
    int Type;
    const char* Background;
    const char* X;
    const char* Y;
    const char* Warning;  // none: accepted
  };
  // Each row has one wrong field, so the warning names that field alone. 68 and 47 are the first
  // values past the grid, whose columns run from 0 to 67 and rows from 0 to 46; -1 lies just below
  // it.
  const TCase Cases[] = {
      {"", 0, "a.bmp", "0", "0", "Invalid system name."},
      {"N", -1, "a.bmp", "0", "0", "Invalid physical type."},
      {"N", 0, "", "0", "0", "Invalid background bitmap name."},
      {"N", 0, "a.bmp", "68", "0", "Invalid position value."},
      {"N", 0, "a.bmp", "0", "47", "Invalid position value."},
      {"N", 0, "a.bmp", "-1", "0", "Invalid position value."},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Warning);
    Boxes.Seen.clear();
    QWidget* Focus = nullptr;
    QWidget* Expected = nullptr;
    When<TDlg_Map_System>([&](TDlg_Map_System& Dialog) {
      bool Has_Sol = false;
      for (int I = 0; I < Dialog.cmb_name->count(); ++I)
        Has_Sol = Has_Sol || Dialog.cmb_name->itemText(I).compare("sol", Qt::CaseInsensitive) == 0;
      EXPECT_FALSE(Has_Sol);
      Dialog.cmb_name->setEditText(Case.Name);
      Dialog.cmb_physical_type->setCurrentIndex(Case.Type);
      Dialog.edt_background_bitmap->setText(Case.Background);
      Dialog.edt_xpos->setText(Case.X);
      Dialog.edt_ypos->setText(Case.Y);
      Dialog.activateWindow();
      Click(Dialog.btn_ok);
      EXPECT_TRUE(Dialog.isVisible()) << "the dialog stays";
      Focus = Dialog.focusWidget();
      const std::string W = Case.Warning;
      // The casts give the branches one common pointer type, since a combo box and a line edit
      // have none of their own. A bad position puts the focus on the X field even when Y is wrong,
      // as in the case with 0 and 47.
      Expected = W == "Invalid system name."       ? static_cast<QWidget*>(Dialog.cmb_name)
                 : W == "Invalid physical type."   ? static_cast<QWidget*>(Dialog.cmb_physical_type)
                 : W == "Invalid position value."  ? static_cast<QWidget*>(Dialog.edt_xpos)
                                                   : static_cast<QWidget*>(Dialog.edt_background_bitmap);
    });
    Click(Galaxy().btn_add);
    ASSERT_EQ(Boxes.Seen.size(), 1u);
    EXPECT_EQ(Boxes.Seen[0].Title, "Validation Warning");
    EXPECT_EQ(Boxes.Seen[0].Text, Case.Warning);
    // An editable combo box can hand the focus to the line edit inside it, so a focused child of
    // the expected widget counts as well.
    EXPECT_TRUE(Focus == Expected || (Focus && Focus->parentWidget() == Expected)) << "focus";
  }
  EXPECT_EQ(System_List().Count(), 1) << "Cancel after the warnings adds nothing";

  // "abc" counts as 0; add mode appends system count + 1 with every field.
  When<TDlg_Map_System>([](TDlg_Map_System& Dialog) {
    Dialog.cmb_name->setEditText("sol");  // a used name can still be typed
    Dialog.edt_description->setText("Dust");
    Dialog.cmb_physical_type->setCurrentIndex(2);
    Dialog.chk_mask_background_objects->setChecked(true);
    Dialog.chk_empire_can_start_in->setChecked(true);
    Dialog.edt_background_bitmap->setText("nebula1.bmp");
    Dialog.edt_xpos->setText("abc");
    Dialog.edt_ypos->setText("9");
    // Registered from inside the outer callback, because the abilities dialog opens on top of this
    // one when the add button is clicked below.
    When<TDlg_Map_Abilities>([](TDlg_Map_Abilities& Abilities) {
      Abilities.cmb_type->setCurrentIndex(0);
      Abilities.edt_value1->setText("3");
      Click(Abilities.btn_ok);
    });
    Click(Dialog.Abilities_Group->btn_ability_add);
    Click(Dialog.btn_ok);
  });
  Click(Galaxy().btn_add);
  ASSERT_EQ(System_List().Count(), 2);
  const TSystem& S = *System_List().Get_System(2);
  EXPECT_EQ(S.Index, 2);
  EXPECT_EQ(S.Name, "sol");
  EXPECT_EQ(S.Description, "Dust");
  // Types are stored counting from 1: list index 2 becomes 3.
  EXPECT_EQ(S.Physical_Type, 3);
  EXPECT_TRUE(S.Mask_Background_Objs);
  EXPECT_FALSE(S.Non_Tiled_Center_Pic);
  EXPECT_TRUE(S.Empires_Can_Start_In);
  EXPECT_EQ(S.Background_Bitmap, "nebula1.bmp");
  // The text "abc" was typed for X, and it passes the check as column 0.
  EXPECT_EQ(S.Column, 0);
  EXPECT_EQ(S.Row, 9);
  ASSERT_EQ(S.Inherent_Abilities.Record_Count(), 1);
  // The first entry of the list is stored as ability 7, so list positions and ability numbers must
  // not be mixed up.
  EXPECT_EQ(S.Inherent_Abilities.Record(1).Ability_Type, 7);
  EXPECT_EQ(S.Inherent_Abilities.Record(1).Value_1, 3);

  // Edit mode shows the system; Cancel in add mode changes nothing.
  Click_Cell(0, 9);
  When<TDlg_Map_System>([](TDlg_Map_System& Dialog) {
    EXPECT_EQ(Dialog.cmb_name->currentText(), "sol");
    EXPECT_EQ(Dialog.edt_description->text(), "Dust");
    EXPECT_EQ(Dialog.cmb_physical_type->currentIndex(), 2);
    EXPECT_TRUE(Dialog.chk_mask_background_objects->isChecked());
    EXPECT_EQ(Dialog.edt_background_bitmap->text(), "nebula1.bmp");
    EXPECT_EQ(Dialog.Abilities_Group->lst_abilities->count(), 1);
    EXPECT_EQ(Dialog.Abilities_Group->lst_abilities->item(0)->text(), "Sector - Sight Obscuration: ");
  });
  Click(Galaxy().btn_edit);
  // Taken after the edit dialog has closed, so the comparison covers just the add that is
  // cancelled next.
  const std::string Before = Map_Digest();
  Click_Cell(30, 30);
  When<TDlg_Map_System>([](TDlg_Map_System& Dialog) {
    Dialog.cmb_name->setEditText("Nope");
    Click(Dialog.btn_cancel);
  });
  Click(Galaxy().btn_add);
  EXPECT_EQ(Map_Digest(), Before);
}

TEST_F(Map_Editor_Galaxy, TheMapShowsGridLinksStartsSelectionAndNames) {
  // Columns and rows of S1 to S7. Systems 3 and 7 share row 10, so their link is a level line; S5
  // sits in the top right corner, where its name has no room to the right; S4 has free space
  // around it.
  const int32_t Places[7][2] = {{10, 20}, {12, 20}, {20, 10}, {25, 30}, {67, 0}, {40, 40}, {30, 10}};
  for (int32_t N = 0; N < 7; ++N) Add_System(Places[N][0], Places[N][1], "S" + std::to_string(N + 1));
  ASSERT_EQ(System_List().Count(), 7);
  // Warp points both ways between systems 3 and 7.
  for (const auto& [From, To] : {std::pair{3, 7}, std::pair{7, 3}}) {
    Click_Cell(Places[From - 1][0], Places[From - 1][1]);
    Click_Sector(20);
    Add_Warp_Point(To, 1, 1);
  }
  // The three lists are filled together, as entry N of each describes one point: system 2, sector
  // 5, player 1.
  System_List().Player_Start_Systems.Add(2);
  System_List().Player_Start_Sectors.Add(5);
  System_List().Player_Start_Players.Add(1);
  Click_Cell(10, 20);
  Galaxy().chk_sys_names->click();

  // The reference is used again after the resize and the last click, so it relies on the window
  // drawing into the same canvas throughout.
  const TCanvas& Map = Galaxy().Map_Bitmap().Canvas();
  // The grid, in an empty place.
  EXPECT_EQ(Map.Get_Pixel(Cw() * 50, Ch() * 45 + Ch() / 2), 0x3B2015u);
  // The link between 3 (20, 10) and 7 (30, 10), halfway.
  EXPECT_EQ(Map.Get_Pixel(Cw() * 25 + Cw() / 2, Ch() * 10 + Ch() / 2), 0xB3B0A5u);
  EXPECT_GT(Count_Colour(Colours::Red, Cell(10, 20)), 0) << "the selected system";
  EXPECT_GT(Count_Colour(Colours::Yellow, Cell(12, 20)), 0) << "a starting system";
  // S4 is neither selected nor a starting place, so it must show white and no yellow. This makes
  // sure the yellow found at S2 comes from its starting point.
  EXPECT_EQ(Count_Colour(Colours::Yellow, Cell(25, 30)), 0);
  EXPECT_GT(Count_Colour(Colours::White, Cell(25, 30)), 0);
  // Names: with no room right of the grid, S5 at the top right corner moves left and below the cell's top;
  // S4 in the open stands up and right.
  Galaxy().resize(68 * Cw() + 2, Galaxy().height());
  // The area covers columns 60 to 65, left of S5 in column 67, and starts 4 pixels below the top
  // edge.
  EXPECT_GT(Count_Colour(Colours::Cyan, TRect{Cw() * 60, Ch() * 0 + 4, Cw() * 66, Ch() * 3}), 0);
  // Columns 26 to 39 and rows 27 to 29 lie to the right of and above S4 at column 25, row 30.
  EXPECT_GT(Count_Colour(Colours::Cyan, TRect{Cw() * 26, Ch() * 27, Cw() * 40, Ch() * 30}), 0);
  // The selection text at the bottom right.
  EXPECT_GT(Count_Colour(Colours::White, TRect{Galaxy().Map_Width() - 80, Galaxy().Map_Height() - 20,
                                               Galaxy().Map_Width(), Galaxy().Map_Height()}),
            0);
  // An empty cell selected: a red frame.
  Click_Cell(50, 5);
  // The middle of the cell's top edge, away from the corners, where the vertical lines of the grid
  // pass.
  EXPECT_EQ(Map.Get_Pixel(Cw() * 50 + Cw() / 2, Ch() * 5), Colours::Red);
  EXPECT_TRUE(Galaxy().Map_Bitmap().Save_To_Png(Ui_Test::Screenshot_Path("orqmap_galaxy_window.png")));
}

TEST_F(Map_Editor_Galaxy, DeletingASystemRenumbersItsFollowersAndTheirStartingPoints) {
  // System N stands in column N * 5 of row 5, so the clicks below can work out the cell from the
  // number.
  for (int32_t N = 1; N <= 4; ++N) Add_System(N * 5, 5, "D" + std::to_string(N));
  // System 2 holds a star; 1 has warp points to 2 and 3, 3 one to 1 and 4.
  const auto In = [](int32_t System, int32_t Sector) {
    Click_Cell(System * 5, 5);
    Click_Sector(Sector);
  };
  In(2, 10);
  Add_Star();
  In(1, 11);
  Add_Warp_Point(2, 0, 0);
  In(1, 12);
  // The last two arguments are a column and a row of the target system. Sectors count across rows
  // of 13, so 2 and 2 give 2 * 13 + 2 = 28, and 4 and 4 below give 56, the numbers expected in the
  // list of objects.
  Add_Warp_Point(3, 2, 2);
  In(3, 13);
  Add_Warp_Point(1, 4, 4);
  In(4, 14);
  Add_Star();
  TSystem_List& Systems = System_List();
  // Of these, the point in system 2 must go, the one in 3 move to 2 and the one in 1 stay. The
  // order is mixed on purpose of the check: the survivors must keep their order and their own
  // players.
  for (const auto& [System, Sector, Player] : {std::tuple{2, 10, 1}, std::tuple{3, 20, 2}, std::tuple{1, 30, 3}}) {
    Systems.Player_Start_Systems.Add(static_cast<uint16_t>(System));
    Systems.Player_Start_Sectors.Add(static_cast<uint16_t>(Sector));
    Systems.Player_Start_Players.Add(static_cast<uint8_t>(Player));
  }
  Systems.Open_Start_Systems.Add(4);
  Systems.Open_Start_Sectors.Add(40);
  Systems.Open_Start_Systems.Add(2);
  Systems.Open_Start_Sectors.Add(41);
  // Saving clears the modified flag, so that the check after the deletion shows that the deletion
  // set it.
  Boxes.File(World.Map_Path("before.map"));
  Frm_Map_Main->Mnu_File_SaveClick();
  ASSERT_FALSE(Frm_Map_Main->Is_Modified());
  Boxes.Seen.clear();
  // Leftover answers are dropped as well, or the question about the deletion might take one of
  // them before the No queued below.
  Boxes.Answers.clear();

  // No: nothing happens.
  Click_Cell(10, 5);
  Boxes.No();
  Click(Galaxy().btn_delete);
  ASSERT_EQ(Systems.Count(), 4);
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Title, "Delete System");
  EXPECT_EQ(Boxes.Seen[0].Text, "Are you sure you want to delete the selected system?");

  Boxes.Yes();
  // Clicked without selecting the cell again, so this also relies on the refusal having kept the
  // selection.
  Click(Galaxy().btn_delete);
  ASSERT_EQ(Systems.Count(), 3);
  EXPECT_TRUE(Frm_Map_Main->Is_Modified()) << "the deletion is a change to keep";
  EXPECT_EQ(Systems.Get_System(2)->Name, "D3");
  // The number kept in the system has to follow its new place in the list: D4 was 4 and is now 3.
  EXPECT_EQ(Systems.Get_System(3)->Index, 3);
  EXPECT_EQ(Selected_System, 0);
  std::vector<std::string> Objects;
  for (TSpace_Object* X : Space_Object_List().Objects()) {
    // The object list can hold entries that are not in use; they are no part of the map and would
    // spoil the comparison.
    if (X->Is_Unused()) continue;
    // An object is written as system:sector, and a warp point adds its target after a > sign. The
    // strings stay in list order, so the comparison checks that order too.
    std::string Line = std::to_string(X->System) + ":" + std::to_string(X->Sector);
    if (X->Is_Warp_Point())
      Line += ">" + std::to_string(X->Get_Destination_System()) + ":" + std::to_string(X->Get_Destination_Sector());
    Objects.push_back(Line);
  }
  // The star of 2 went with it, and 1's warp point into 2; 1 -> old 3 now
  // 2, 3 (now 2) -> 1, the star of 4 now in 3.
  EXPECT_EQ(Objects, (std::vector<std::string>{"1:12>2:28", "2:13>1:56", "3:14"}));
  // System 1 had two warp points and keeps the one to the old system 3.
  EXPECT_EQ(Systems.Get_System(1)->Get_Warp_Point_Count(), 1);
  // Starting points of 2 went; later ones dropped by one.
  ASSERT_EQ(Systems.Player_Start_Systems.Count(), 2);
  // The entry for system 3 moves up to first place with its number lowered to 2, and its player 2
  // moves with it. The entry for system 1 comes before the deleted system and keeps its number.
  EXPECT_EQ(Systems.Player_Start_Systems.Get(1), 2);
  EXPECT_EQ(Systems.Player_Start_Players.Get(1), 2);
  EXPECT_EQ(Systems.Player_Start_Systems.Get(2), 1);
  EXPECT_EQ(Systems.Player_Start_Players.Get(2), 3);
  ASSERT_EQ(Systems.Open_Start_Systems.Count(), 1);
  // The common point in system 4 now names system 3. Its sector, 40, is not touched by the
  // renumbering.
  EXPECT_EQ(Systems.Open_Start_Systems.Get(1), 3);
  EXPECT_EQ(Systems.Open_Start_Sectors.Get(1), 40);
}

}  // namespace
