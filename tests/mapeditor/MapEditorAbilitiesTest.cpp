// Ability editing in the editor's dialogs: the types each owner is
// offered, the ability dialog's checks and values, the list's Add, Edit
// and Delete, the bound of 20, and the viewer of the description file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "MapEditorWindowsSupport.h"

namespace {

using namespace Map_Editor_Test;

// Fills the type box of a fresh dialog and turns each name it shows back into its number, so the
// result keeps the box's order. A comparison with it therefore checks the order of the types as
// well as which ones are there.
std::vector<int32_t> Offered(int32_t Owner_Kind, bool System) {
  TDlg_Map_Abilities Dialog;
  Dialog.Fill_Kinds(Owner_Kind, System);
  std::vector<int32_t> Types;
  for (int I = 0; I < Dialog.cmb_type->count(); ++I)
    Types.push_back(Ability_Type_From_Name(Dialog.cmb_type->itemText(I).toStdString()));
  return Types;
}

// Both ends of a pair are included and the pairs are joined in the order given: {{7, 10}, {108,
// 110}} gives 7, 8, 9, 10, 108, 109, 110, and {30, 30} gives just 30.
std::vector<int32_t> Range(std::initializer_list<std::pair<int32_t, int32_t>> Ranges) {
  std::vector<int32_t> Types;
  for (const auto& [First, Last] : Ranges)
    for (int32_t T = First; T <= Last; ++T) Types.push_back(T);
  return Types;
}

class Map_Editor_Abilities : public ::testing::Test {
protected:
  void SetUp() override { World.Open(); }

  // A planet dialog over a scratch list of its own, its group driven.
  TEditor_World World;
  // Collects the message boxes raised during a test in Seen, oldest first. Each test gets its own
  // fixture, so indexes into Seen start at 0 in each one.
  TScripted_Boxes Boxes;
};

TEST_F(Map_Editor_Abilities, EachOwnerIsOfferedItsTypes) {
  // The four ranges hold 4 + 3 + 3 + 2 types, the 12 counted on the next line.
  EXPECT_EQ(Offered(0, true), Range({{7, 10}, {108, 110}, {133, 135}, {139, 140}}));
  EXPECT_EQ(Offered(0, true).size(), 12u);
  EXPECT_EQ(Offered(Ability_Owner_Star, false), Range({{6, 10}}));
  EXPECT_EQ(Offered(Ability_Owner_Warp_Point, false), Range({{2, 5}, {7, 10}}));
  EXPECT_EQ(Offered(Ability_Owner_Storm, false), Range({{7, 10}}));
  EXPECT_EQ(Offered(Ability_Owner_Planet, false),
            Range({{7, 10}, {12, 19}, {25, 26}, {30, 30}, {35, 36}, {42, 42}, {44, 45}, {64, 78}, {81, 88}, {115, 118},
                   {122, 123}, {129, 129}, {132, 132}, {141, 142}}));
  // An owner kind without types of its own gets an empty list, not a default set.
  EXPECT_TRUE(Offered(7, false).empty());
}

// One dialog takes three presses of OK: the first fails on the type, the second on the value, the
// third stores. The handler is armed before the edit call because it has to act while that call
// has the dialog open.
TEST_F(Map_Editor_Abilities, TheDialogChecksTheTypeAndTheValues) {
  TAbilities_Inherent List;
  QListWidget Rows;
  // A planet ability of a type not offered: no selection, OK refused.
  List.Add_Ability(1, "Ruined", 4, 5);
  Fill_Ability_List(List, &Rows);
  Rows.setCurrentRow(0);
  When<TDlg_Map_Abilities>([&](TDlg_Map_Abilities& Dialog) {
    EXPECT_EQ(Dialog.cmb_type->currentIndex(), -1);
    EXPECT_EQ(Dialog.edt_description->text(), "Ruined");
    EXPECT_EQ(Dialog.edt_value2->text(), "5");
    Click(Dialog.btn_ok);
    EXPECT_TRUE(Dialog.isVisible());
    // Empty values store 0 and 0; "abc" is refused and the dialog stays.
    Dialog.cmb_type->setCurrentIndex(Dialog.cmb_type->findText("Spaceport"));
    Dialog.edt_value1->setText("abc");
    Click(Dialog.btn_ok);
    EXPECT_TRUE(Dialog.isVisible());
    // A lone space counts as empty, just as the cleared second field does.
    Dialog.edt_value1->setText(" ");
    Dialog.edt_value2->clear();
    Click(Dialog.btn_ok);
  });
  Edit_Ability_By_Dialog(List, &Rows, nullptr, false, Ability_Owner_Planet);
  // Two boxes for three presses: the last OK was accepted without a message.
  ASSERT_EQ(Boxes.Seen.size(), 2u);
  EXPECT_EQ(Boxes.Seen[0].Title, "Validation Warning");
  EXPECT_EQ(Boxes.Seen[0].Text, "Invalid ability type.");
  EXPECT_EQ(Boxes.Seen[1].Kind, TStandard_Box_Kind::Error);
  EXPECT_EQ(Boxes.Seen[1].Text, "'abc' is not a valid integer value.");
  ASSERT_EQ(List.Record_Count(), 1);
  // Records count from 1 and rows from 0, so row 0 is record 1. The type became 17 and the old
  // values 4 and 5 gave way to zeros, while the untouched description stayed.
  EXPECT_EQ(List.Record(1), (TAbility_Record{17, "Ruined", 0, 0}));
  EXPECT_EQ(Rows.item(0)->text(), "Spaceport: Ruined");
}

TEST_F(Map_Editor_Abilities, AddEditAndDeleteWorkOnTheSelectedRowAndStopAtTwenty) {
  TAbilities_Inherent List;
  QListWidget Rows;
  for (int32_t N = 1; N <= 3; ++N) {
    When<TDlg_Map_Abilities>([N](TDlg_Map_Abilities& Dialog) {
      // A storm is offered types 7 to 10, so index N - 1 picks type 6 + N: the three abilities get
      // types 7, 8 and 9.
      Dialog.cmb_type->setCurrentIndex(N - 1);
      Dialog.edt_description->setText(QString("A%1").arg(N));
      Dialog.edt_value1->setText(QString::number(N));
      Click(Dialog.btn_ok);
    });
    Add_Ability_By_Dialog(List, &Rows, nullptr, false, Ability_Owner_Storm);
  }
  ASSERT_EQ(List.Record_Count(), 3);
  EXPECT_EQ(Rows.count(), 3);
  // Without a row Edit and Delete do nothing (no dialog shows).
  Rows.setCurrentRow(-1);
  Edit_Ability_By_Dialog(List, &Rows, nullptr, false, Ability_Owner_Storm);
  Delete_Selected_Ability(List, &Rows, nullptr);
  EXPECT_EQ(List.Record_Count(), 3);
  // Delete moves the later ones up.
  Rows.setCurrentRow(0);
  Delete_Selected_Ability(List, &Rows, nullptr);
  ASSERT_EQ(List.Record_Count(), 2);
  EXPECT_EQ(List.Record(1).Description, "A2");
  EXPECT_EQ(List.Record(2).Description, "A3");
  // The row's text must follow the list: A2 was added with type 8 and now stands in row 0.
  EXPECT_EQ(Rows.item(0)->text().toStdString(), Get_Ability_Type_Name(8) + ": A2");
  // Edit overwrites the row's ability.
  Rows.setCurrentRow(1);
  When<TDlg_Map_Abilities>([](TDlg_Map_Abilities& Dialog) {
    // Row 1 is record 2, which is A3 since the deletion, so the dialog opens with its value 3.
    EXPECT_EQ(Dialog.edt_value1->text(), "3");
    Dialog.edt_value1->setText("33");
    Click(Dialog.btn_ok);
  });
  Edit_Ability_By_Dialog(List, &Rows, nullptr, false, Ability_Owner_Storm);
  EXPECT_EQ(List.Record(2).Value_1, 33);
  // Cancel stores nothing.
  When<TDlg_Map_Abilities>([](TDlg_Map_Abilities& Dialog) {
    Dialog.cmb_type->setCurrentIndex(0);
    Click(Dialog.btn_cancel);
  });
  Add_Ability_By_Dialog(List, &Rows, nullptr, false, Ability_Owner_Storm);
  EXPECT_EQ(List.Record_Count(), 2);
  // The 21st is refused before any dialog.
  while (List.Record_Count() < 20) List.Add_Ability(7, "", 0, 0);
  // Emptied so that the count below covers only the refusal.
  Boxes.Seen.clear();
  Add_Ability_By_Dialog(List, &Rows, nullptr, false, Ability_Owner_Storm);
  EXPECT_EQ(List.Record_Count(), 20);
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Title, "Validation Warning");
  EXPECT_EQ(Boxes.Seen[0].Text, "An object can hold at most 20 abilities.");
}

TEST_F(Map_Editor_Abilities, TheViewerShowsTheFileAndCentresClose) {
  std::string Shown;
  int32_t Centred = -1, Width = 0;
  When<TDlg_Map_Abilities>([&](TDlg_Map_Abilities& Dialog) {
    // Armed inside the outer handler and before the click on View, so that it is waiting when the
    // viewer opens over the ability dialog.
    When<TDlg_Map_View_File>([&](TDlg_Map_View_File& Viewer) {
      Shown = Viewer.Memo->toPlainText().toStdString();
      Viewer.resize(800, 500);
      // Lets the resize take effect before the button's position is read.
      QCoreApplication::processEvents();
      Centred = Viewer.btn_close->x();
      Width = Viewer.width();
      EXPECT_TRUE(Viewer.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_abilities_viewer.png"))));
      Click(Viewer.btn_close);
    });
    Click(Dialog.btn_view);
    Dialog.cmb_type->setCurrentIndex(3);
    EXPECT_TRUE(Dialog.grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("orqmap_ability_dialog.png"))));
  });
  TAbilities_Inherent List;
  QListWidget Rows;
  Add_Ability_By_Dialog(List, &Rows, nullptr, true, 0);
  EXPECT_NE(Shown.find("Sector - Sight Obscuration"), std::string::npos);
  // Integer division drops the half pixel: at a width of 800 the button stands at 349.
  EXPECT_EQ(Centred, (Width - 101) / 2);
}

TEST(Map_Editor_Abilities_Viewer, AnUnreadableFileGivesAnEmptyTextAfterItsErrorBox) {
  TEditor_World World(false);  // no data folder
  // Must exist before the viewer, whose construction alone reads the file and raises the error
  // box.
  TScripted_Boxes Boxes;
  TDlg_Map_View_File Viewer;
  EXPECT_TRUE(Viewer.Memo->toPlainText().isEmpty());
  // Stops the test here if no box came up, since back() on an empty vector is undefined.
  ASSERT_FALSE(Boxes.Seen.empty());
  EXPECT_EQ(Boxes.Seen.back().Kind, TStandard_Box_Kind::Error);
  EXPECT_NE(Boxes.Seen.back().Text.find("abilities.txt"), std::string::npos);
}

}  // namespace
