// The system window, the object list and the stellar object dialogs,
// driven by clicks and keys: sectors and what they show, the kind and
// picture choices, each dialog's checks and what it stores, deleting.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "MapEditorWindowsSupport.h"
#include "interface/UiTestSupport.h"
#include "foundation/PlanetSizes.h"
#include "galaxy/SpaceObject_Planet.h"
#include "galaxy/StellarObjects.h"

namespace {

using namespace Map_Editor_Test;

// Each test starts in an open editor with Vega as system 1, Rigel as system 2, Vega selected and
// no sector chosen. Dialogs hold up the click that opens them, so a test registers its handler
// with When or Add_Object first, does its work on the dialog inside that handler, and looks at the
// stored objects and the message boxes after the click returns.
class Map_Editor_Objects : public ::testing::Test {
protected:
  // Systems are numbered in the order they are added, so the tests can use 1 and 2 as literals.
  // Vega's cell is clicked last because the sector clicks act on the selected system.
  void SetUp() override {
    World.Open();
    Current_Player = 1;
    Add_System(10, 10, "Vega");
    Add_System(20, 10, "Rigel");
    Click_Cell(10, 10);
    ASSERT_EQ(Selected_System, 1);
  }
  // Current_Player is a global that outlives the fixture, so it goes back to 0 or the next test in
  // the process would inherit player 1.
  void TearDown() override { Current_Player = 0; }

  // Gives pointers to the listed objects themselves, in list order and without unused entries. The
  // result is a snapshot: an object moved or deleted afterwards does not leave it, so tests call
  // this again after each change.
  static std::vector<TSpace_Object*> In_Sector(uint8_t System, uint8_t Sector) {
    std::vector<TSpace_Object*> Result;
    for (TSpace_Object* X : Space_Object_List().Objects())
      if (!X->Is_Unused() && X->System == System && X->Sector == Sector) Result.push_back(X);
    return Result;
  }
  // White pixels in the sector's 36 x 36 square of the drawn window.
  static int32_t Count_Colour(int32_t Sector, TColour Colour, int32_t Top_Skip = 0) {
    const TPoint O = TFrm_Map_System::Sector_Origin(Sector);
    int32_t Count = 0;
    // Counting starts one pixel inside the square and ends before offset 35, so 34 x 34 pixels are
    // looked at and the outer edge stays out. Top_Skip moves the first row alone: -1 takes in the
    // edge row at O.Y, which the test of the selection frame uses.
    for (int32_t Y = O.Y + 1 + Top_Skip; Y < O.Y + 35; ++Y)
      for (int32_t X = O.X + 1; X < O.X + 35; ++X) Count += System_Window().Picture().Canvas().Get_Pixel(X, Y) == Colour;
    return Count;
  }

  // World is declared before Boxes and so is destroyed after it.
  TEditor_World World;
  // Seen gathers the title and text of each box and keeps growing through a test, so it is cleared
  // wherever a later count must start from zero.
  TScripted_Boxes Boxes;
};

TEST_F(Map_Editor_Objects, SectorsAreSelectedByClicksAndArrows) {
  // The system map is 13 x 13 sectors of 36 pixels, and 13 * 36 = 468. Sector numbers run row by
  // row, x + 13 * y, from 0 to 168.
  EXPECT_EQ(System_Window().width(), 468);
  EXPECT_EQ(System_Window().height(), 468);
  // Arrows with no sector do nothing.
  Key_With(&System_Window(), Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(Selected_Sector, No_Sector);
  Click_Sector(14);
  EXPECT_EQ(Selected_Sector, 14);
  // The count is taken before the key press, so a higher count right after it shows that the list
  // was refilled during the key's own handling.
  const int32_t Refills = Object_List().Refresh_List_Count();
  Key_With(&System_Window(), Qt::Key_Right, Qt::NoModifier);
  EXPECT_EQ(Selected_Sector, 15);
  EXPECT_GT(Object_List().Refresh_List_Count(), Refills) << "the list follows at once";
  // Up takes one row off: 15 - 13 = 2. From sector 2 another step would give -11, so the next key
  // press must leave the selection alone.
  Key_With(&System_Window(), Qt::Key_8, Qt::KeypadModifier);
  EXPECT_EQ(Selected_Sector, 2);
  Key_With(&System_Window(), Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(Selected_Sector, 2);
  // The last pixel each way: 467 / 36 = 12, and 12 + 13 * 12 = 168, the bottom right sector. Right
  // and Down have nowhere to go from there.
  Setup_Test::Click(&System_Window(), 467, 467);
  EXPECT_EQ(Selected_Sector, 168);
  Key_With(&System_Window(), Qt::Key_Right, Qt::NoModifier);
  Key_With(&System_Window(), Qt::Key_Down, Qt::NoModifier);
  EXPECT_EQ(Selected_Sector, 168);
  // The handler is called directly, since x = 468 lies just outside the window. Column 468 / 36 =
  // 13 does not exist; without a range check it would count as sector 13, the first of the second
  // row.
  System_Window().FormMouseDown(468, 10);
  EXPECT_EQ(Selected_Sector, No_Sector);
}

TEST_F(Map_Editor_Objects, AddingNeedsASectorAndTheKindChoiceCanBeCancelled) {
  // No dialog handler is registered here: with no sector selected the warning must come instead of
  // the kind choice.
  Click(Object_List().btn_add);
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Title, "System Warning");
  EXPECT_EQ(Boxes.Seen[0].Text, "You must select a section of the system map to add the space object to.");
  Click_Sector(0);
  int32_t Kind = 0;
  std::vector<std::string> Names;
  When<TDlg_Map_Type>([&](TDlg_Map_Type& Dialog) {
    for (int I = 0; I < Dialog.lst_types->count(); ++I) Names.push_back(Dialog.lst_types->item(I)->text().toStdString());
    EXPECT_EQ(Dialog.lst_types->currentRow(), 0);
    Click(Dialog.btn_cancel);
    // The answer is read inside the handler, while the dialog still exists. Kind starts at 0, so
    // the -1 expected below also proves that the handler ran.
    Kind = Dialog.Get_Kind();
  });
  Click(Object_List().btn_add);
  EXPECT_EQ(Kind, -1);
  // The order matters: the kinds 1 to 6 that the other tests pass to Add_Object follow these rows,
  // Planet being 1 and Destroyed Star 6.
  EXPECT_EQ(Names, (std::vector<std::string>{"Planet", "Asteroids", "Storm", "Star", "Warp Point", "Destroyed Star"}));
  EXPECT_EQ(Object_Count(), 0);
}

TEST_F(Map_Editor_Objects, ThePictureListFiltersByKindAndPlanetDetails) {
  // The dialog is never shown; Fill alone builds the list that Listed reads back.
  TDlg_Map_Picture Dialog;
  const auto Listed = [&] {
    std::vector<int32_t> Numbers;
    for (int I = 0; I < Dialog.lst_pictures->count(); ++I) Numbers.push_back(Dialog.lst_pictures->item(I)->text().toInt());
    return Numbers;
  };
  for (int32_t Kind = 1; Kind <= 6; ++Kind) {
    // With all three planet details 0 the list must still have entries for each of the six kinds,
    // planets included.
    Dialog.Fill(Kind, 0, 0, 0);
    const std::vector<int32_t> Numbers = Listed();
    EXPECT_FALSE(Numbers.empty()) << "kind " << Kind;
    for (size_t I = 0; I < Numbers.size(); ++I) {
      EXPECT_EQ(Get_Sector_Type(Numbers[I])->Physical_Type, Kind);
      if (I > 0) {
        // Strictly rising numbers rule out duplicates as well as disorder.
        EXPECT_LT(Numbers[I - 1], Numbers[I]);
      }
    }
  }
  // Each filter narrows to exactly the planets that match it.
  int32_t Some_Planet = 0;
  // Sector types are numbered from 1. The first planet type found lends its own details to the
  // filter, so at least one match must exist.
  for (int32_t N = 1; N <= Sector_Type_Count() && Some_Planet == 0; ++N)
    if (Get_Sector_Type(N)->Physical_Type == 1) Some_Planet = N;
  const TSector_Type_Planet_Details& D = *Get_Sector_Type(Some_Planet)->Planet_Details;
  Dialog.Fill(1, D.Surface, D.Planet_Size_Number, D.Atmosphere);
  for (int32_t N : Listed()) {
    const TSector_Type_Planet_Details& Its = *Get_Sector_Type(N)->Planet_Details;
    EXPECT_EQ(Its.Surface, D.Surface);
    EXPECT_EQ(Its.Atmosphere, D.Atmosphere);
    EXPECT_EQ(Its.Planet_Size_Number, D.Planet_Size_Number);
  }
  // The loop above would also pass on an empty list, so the planet that lent its details must be
  // found in it.
  const std::vector<int32_t> Matching = Listed();
  EXPECT_NE(std::find(Matching.begin(), Matching.end(), Some_Planet), Matching.end());
  // No sector type has a planet of a size that is no planet size at all.
  Dialog.Fill(1, 1, 250, 1);
  EXPECT_TRUE(Listed().empty());
  Click(Dialog.btn_ok);
  // OK with nothing to choose gives -1, the same answer as no picture.
  EXPECT_EQ(Dialog.Get_Picture(), -1);
}

TEST_F(Map_Editor_Objects, ThePlanetDialogChecksStoresAndMovesThePlanet) {
  // Sector 30 is 4 + 13 * 2, which is why the dialog must open with position 4, 2.
  Click_Sector(30);
  // A picture-less planet: "Invalid picture." until one is chosen.
  struct TCase {
    // Run after the dialog has filled in its defaults and just before OK, so a case spoils one
    // field of an otherwise untouched form.
    std::function<void(TDlg_Map_Planet&)> Spoil;
    const char* Warning;
  };
  // Each of these planets also lacks a picture, yet a spoiled field must give its own warning and
  // no second one. So these fields are checked before the picture, and the first failure ends the
  // checks.
  const TCase Cases[] = {
      {[](TDlg_Map_Planet& D) { D.edt_name->clear(); }, "Invalid planet name."},
      {[](TDlg_Map_Planet& D) { D.cmb_planet_type->setCurrentIndex(-1); }, "Invalid planet type."},
      {[](TDlg_Map_Planet& D) { D.cmb_atmosphere->setCurrentIndex(-1); }, "Invalid atmosphere."},
      {[](TDlg_Map_Planet& D) { D.cmb_size->setCurrentIndex(-1); }, "Invalid planet size."},
      {[](TDlg_Map_Planet&) {}, "Invalid picture."},
  };
  for (const TCase& Case : Cases) {
    Boxes.Seen.clear();
    Add_Object<TDlg_Map_Planet>(1, [&Case](TDlg_Map_Planet& Dialog) {
      EXPECT_EQ(Dialog.edt_name->text(), "Vega I");
      EXPECT_EQ(Dialog.edt_xpos->text(), "4");
      EXPECT_EQ(Dialog.edt_ypos->text(), "2");
      Case.Spoil(Dialog);
      Click(Dialog.btn_ok);
    });
    ASSERT_EQ(Boxes.Seen.size(), 1u);
    EXPECT_EQ(Boxes.Seen[0].Text, Case.Warning);
    EXPECT_EQ(Boxes.Seen[0].Title, "Validation Warning");
  }
  // These cases have a picture, so the checks get past it. Position 13 is one beyond the last row,
  // 12.
  const TCase With_Picture[] = {
      {[](TDlg_Map_Planet& D) { D.edt_conditions->clear(); }, "Invalid conditions."},
      {[](TDlg_Map_Planet& D) { D.edt_min_value->clear(); }, "Invalid mineral value."},
      {[](TDlg_Map_Planet& D) { D.edt_org_value->clear(); }, "Invalid organic value."},
      {[](TDlg_Map_Planet& D) { D.edt_rad_value->clear(); }, "Invalid radioactive value."},
      {[](TDlg_Map_Planet& D) { D.edt_ypos->setText("13"); }, "Invalid position value."},
  };
  for (const TCase& Case : With_Picture) {
    Boxes.Seen.clear();
    Add_Planet([&Case](TDlg_Map_Planet& Dialog) { Case.Spoil(Dialog); });
    ASSERT_EQ(Boxes.Seen.size(), 1u);
    EXPECT_EQ(Boxes.Seen[0].Text, Case.Warning);
  }
  // None of the ten refused attempts may have left an object behind.
  EXPECT_EQ(Object_Count(), 0);

  // Stored: "abc" conditions 1.0, non-numbers 100.
  Add_Planet([](TDlg_Map_Planet& Dialog) {
    // An empty field is refused, as the cases above show, but text that is no number is accepted
    // and replaced by a default: "abc" gives conditions 1.0 and "x" gives a mineral value of 100.
    Dialog.edt_conditions->setText("abc");
    Dialog.edt_min_value->setText("x");
    Dialog.edt_org_value->setText("250");
  });
  ASSERT_EQ(In_Sector(1, 30).size(), 1u);
  TSpace_Object& Planet = *In_Sector(1, 30)[0];
  EXPECT_EQ(Planet.Get_Name(), "Vega I");
  EXPECT_DOUBLE_EQ(Planet.Get_Conditions(), 1.0);
  EXPECT_EQ(Planet.Get_Resource_Value(1), 100);
  EXPECT_EQ(Planet.Get_Resource_Value(2), 250);
  EXPECT_EQ(Get_Sector_Type(Planet.Get_Sector_Type_Index())->Physical_Type, 1);
  EXPECT_TRUE(Frm_Map_Main->Is_Modified());
  ASSERT_EQ(Object_List().lst_ships->count(), 1);

  // Edited: "2.0" stays 2.0, and a move selects the new sector.
  When<TDlg_Map_Planet>([](TDlg_Map_Planet& Dialog) {
    EXPECT_EQ(Dialog.edt_name->text(), "Vega I");
    EXPECT_EQ(Dialog.edt_org_value->text(), "250");
    EXPECT_GT(Dialog.Get_Picture(), 0);
    Dialog.edt_conditions->setText("2.0");
    Dialog.edt_xpos->setText("6");
    Dialog.edt_ypos->setText("7");
    Click(Dialog.btn_ok);
  });
  Click(Object_List().btn_edit);
  // The selection follows the planet: 6 + 13 * 7 = 97. The old sector must then be empty, which
  // shows a move and not a copy.
  EXPECT_EQ(Selected_Sector, 6 + 13 * 7);
  ASSERT_EQ(In_Sector(1, 97).size(), 1u);
  EXPECT_DOUBLE_EQ(In_Sector(1, 97)[0]->Get_Conditions(), 2.0);
  EXPECT_TRUE(In_Sector(1, 30).empty());
  // The next planet is numbered on.
  Add_Object<TDlg_Map_Planet>(1, [](TDlg_Map_Planet& Dialog) { EXPECT_EQ(Dialog.edt_name->text(), "Vega II"); });
  // Cancelling the picture choice leaves none.
  Add_Planet([](TDlg_Map_Planet& Dialog) {
    // The picture dialog opens from within the planet dialog, so its handler is registered inside
    // the outer one, before the button is clicked. The planet already had a picture, and
    // cancelling must drop it.
    When<TDlg_Map_Picture>([](TDlg_Map_Picture& Pictures) { Click(Pictures.btn_cancel); });
    Click(Dialog.btn_select_pic);
    EXPECT_EQ(Dialog.Get_Picture(), -1);
  });
  // Seen still holds the last warning of the table above, so the newest entry is the one compared.
  EXPECT_EQ(Texts(Boxes).back(), "Invalid picture.");
}

TEST_F(Map_Editor_Objects, StarsStormsAndAsteroidsAreNamedAndStored) {
  Click_Sector(84);
  Add_Object<TDlg_Map_Star>(4, [](TDlg_Map_Star& Dialog) {
    EXPECT_EQ(Dialog.edt_name->text(), "Vega Star");
    Click(Dialog.btn_ok);
  });
  EXPECT_EQ(Texts(Boxes), (std::vector<std::string>{"Invalid picture."}));
  Add_Star();
  Add_Star();  // a second star in the sector is accepted
  EXPECT_EQ(In_Sector(1, 84).size(), 2u);
  EXPECT_EQ(In_Sector(1, 84)[0]->Get_Name(), "Vega Star");
  // Destroyed stars choose among destroyed-star pictures.
  int32_t Destroyed = 0;
  // Kinds 4 and 6 share one dialog class, so the kind passed in must decide which pictures it
  // offers.
  Add_Object<TDlg_Map_Star>(6, [&Destroyed](TDlg_Map_Star& Dialog) {
    Take_First_Picture();
    Click(Dialog.btn_select_pic);
    Destroyed = Dialog.Get_Picture();
    Click(Dialog.btn_ok);
  });
  ASSERT_GT(Destroyed, 0);
  EXPECT_EQ(Get_Sector_Type(Destroyed)->Physical_Type, 6);
  Click_Sector(85);
  Boxes.Seen.clear();
  Add_Object<TDlg_Map_Storm>(3, [](TDlg_Map_Storm& Dialog) {
    Take_First_Picture();
    Click(Dialog.btn_select_pic);
    // A refused OK leaves the dialog open, so the same dialog is corrected and confirmed again.
    // Sector 85 is 7 + 13 * 6; with x read as 0 and y still 6 the storm lands in sector 78. One
    // warning in all shows that the second OK passed.
    Dialog.edt_xpos->setText("-1");
    Click(Dialog.btn_ok);
    Dialog.edt_xpos->setText("abc");  // counts as 0
    Click(Dialog.btn_ok);
  });
  EXPECT_EQ(Texts(Boxes), (std::vector<std::string>{"Invalid position value."}));
  ASSERT_EQ(In_Sector(1, Sector_Index(0, 6)).size(), 1u);
  EXPECT_EQ(In_Sector(1, Sector_Index(0, 6))[0]->Get_Object_Type(), Object_Type_Storm);
  Click_Sector(86);
  Add_Object<TDlg_Map_Asteroids>(2, [](TDlg_Map_Asteroids& Dialog) {
    EXPECT_EQ(Dialog.edt_name->text(), "Vega Asteroid Belt I");
    for (int I = 0; I < Dialog.cmb_size->count(); ++I)
      EXPECT_NE(Find_Planet_Size(Dialog.cmb_size->itemText(I).toStdString(), 2), 0);
  });
}

TEST_F(Map_Editor_Objects, WarpPointsNameTheirDestinationByPlaceAndAlwaysNote) {
  // Two systems of one name: the second is the one chosen.
  Add_System(30, 10, "Rigel");
  // Adding the second Rigel must not leave it as the target: Vega is selected again so that the
  // warp points go into system 1.
  Click_Cell(10, 10);
  Click_Sector(20);
  Boxes.Seen.clear();
  struct TCase {
    std::function<void(TDlg_Map_WarpPoint&)> Spoil;
    const char* Warning;
  };
  // Empty destination fields and one out of range differ by a letter in their warnings:
  // "coordinates" for the first, "coordinate" for the second.
  const TCase Cases[] = {
      {[](TDlg_Map_WarpPoint& D) { D.cmb_dest_sys->setCurrentIndex(-1); }, "Invalid destination system."},
      {[](TDlg_Map_WarpPoint& D) { D.edt_dest_coord_x->clear(); }, "Invalid destination coordinates."},
      {[](TDlg_Map_WarpPoint& D) { D.edt_dest_coord_y->clear(); }, "Invalid destination coordinates."},
      {[](TDlg_Map_WarpPoint& D) { D.edt_xpos->setText("13"); }, "Invalid position value."},
      {[](TDlg_Map_WarpPoint& D) { D.edt_dest_coord_y->setText("13"); }, "Invalid destination coordinate."},
  };
  for (const TCase& Case : Cases) {
    Boxes.Seen.clear();
    Add_Object<TDlg_Map_WarpPoint>(5, [&Case](TDlg_Map_WarpPoint& Dialog) {
      Take_First_Picture();
      Click(Dialog.btn_select_pic);
      // The entries count from 0 and the systems from 1, so index 2 is system 3, the second Rigel.
      // The form is made valid first and then spoiled in one place.
      Dialog.cmb_dest_sys->setCurrentIndex(2);
      Dialog.edt_dest_coord_x->setText("1");
      Dialog.edt_dest_coord_y->setText("1");
      Case.Spoil(Dialog);
      Click(Dialog.btn_ok);
    });
    // Comparing the whole list also shows that a refused warp point brings no note.
    EXPECT_EQ(Texts(Boxes), (std::vector<std::string>{Case.Warning}));
  }
  Boxes.Seen.clear();
  Add_Warp_Point(3, 5, 6);
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Title, "Note");
  EXPECT_EQ(Boxes.Seen[0].Text, "You must create a reciprocal warp point to this one in the destination system.");
  ASSERT_EQ(In_Sector(1, 20).size(), 1u);
  EXPECT_EQ(In_Sector(1, 20)[0]->Get_Destination_System(), 3);
  EXPECT_EQ(In_Sector(1, 20)[0]->Get_Destination_Sector(), Sector_Index(5, 6));
  // Editing selects the entry by number; OK notes again, and makes no
  // reciprocal warp point.
  When<TDlg_Map_WarpPoint>([](TDlg_Map_WarpPoint& Dialog) {
    // A search by name would stop at the first Rigel, index 1; index 2 shows that the stored
    // system number picks the entry.
    EXPECT_EQ(Dialog.cmb_dest_sys->currentIndex(), 2);
    EXPECT_EQ(Dialog.edt_dest_coord_x->text(), "5");
    Click(Dialog.btn_ok);
  });
  Click(Object_List().btn_edit);
  // Seen was not cleared after the first note, so two means that the edit added one more.
  EXPECT_EQ(Boxes.Seen.size(), 2u);
  EXPECT_EQ(In_Sector(1, 20)[0]->Get_Destination_System(), 3);
  EXPECT_EQ(Object_Count(), 1);
}

// A warp point added through the object list is a new link: the galaxy
// window shows it at once, and loses it again when the point is deleted.
TEST_F(Map_Editor_Objects, TheGalaxyWindowShowsAWarpPointAddedOrDeletedInTheList) {
  Frm_Map_Main->show();
  Galaxy().Redraw();
  // Size of one galaxy cell in pixels, rounded down. Adding half a cell below gives its centre:
  // with cells 10 wide, column 15 has its centre at 15 * 10 + 5 = 155.
  const int32_t Cw = Galaxy().Map_Width() / TFrm_Map_Galaxy::Columns;
  const int32_t Ch = Galaxy().Map_Height() / TFrm_Map_Galaxy::Rows;
  ASSERT_GT(Cw, 1);
  // Halfway between Vega (10, 10) and Rigel (20, 10), on the centre row.
  const auto Link_Shown = [&] {
    // Reads the bitmap as it stands, without a redraw, so a change in the answer means that the
    // editor redrew the map by itself.
    return Galaxy().Map_Bitmap().Canvas().Get_Pixel(15 * Cw + Cw / 2, 10 * Ch + Ch / 2) == TColour{0xB3B0A5};
  };
  // Checked before a link exists, so that the pixel is known not to have the line's colour anyway.
  EXPECT_FALSE(Link_Shown());
  Click_Sector(20);
  Add_Warp_Point(2, 5, 6);
  ASSERT_EQ(In_Sector(1, 20).size(), 1u);
  EXPECT_TRUE(Link_Shown());
  Galaxy().grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("mapeditor_galaxy_warp_added.png")));
  Click(Object_List().btn_delete);
  EXPECT_FALSE(Link_Shown());
}

// The long labels of the system and planet dialogs show their whole text:
// the lines fit the label, and the text ends short of every control of the
// dialog ("Physical Type" beside its combo box, the planet's range note).
TEST_F(Map_Editor_Objects, TheSystemAndPlanetDialogsShowTheirLabelsWhole) {
  const auto Check = [](QDialog& Dialog) {
    // Direct children have their geometry in the dialog's own coordinates, as the comparisons
    // below need. A label inside a group box would be measured from that box.
    const QList<QLabel*> Labels = Dialog.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(Labels.empty());
    for (const QLabel* Label : Labels) {
      if (Label->text() != "Physical Type" && Label->text() != "(Value from 0.0 - 1.5)") continue;
      SCOPED_TRACE(Label->text().toStdString());
      const int Flags = Label->wordWrap() ? Qt::TextWordWrap : 0;
      // The width is the label's own and the height is generous, so wrapped text shows its full
      // height. Without the wrap flag a wrapping label would be measured as one long line.
      const QRect Need = Label->fontMetrics().boundingRect(QRect(0, 0, Label->width(), 1000), Flags, Label->text());
      EXPECT_LE(Need.width(), Label->width());
      EXPECT_LE(Need.height(), Label->height());
      // Where the text stands: at the label's left, centred in its height.
      const QRect Text(Label->x(), Label->y() + (Label->height() - Need.height()) / 2, Need.width(), Need.height());
      EXPECT_LE(Text.right(), Dialog.width());
      for (const QWidget* Control : Dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The dialog is never shown, so isVisible would be false for every control; isVisibleTo
        // tells whether a control would appear together with the dialog.
        if (qobject_cast<const QLabel*>(Control) != nullptr || !Control->isVisibleTo(&Dialog)) continue;
        EXPECT_FALSE(Text.intersects(Control->geometry()))
            << Control->metaObject()->className() << " at " << Control->x() << ", " << Control->y();
      }
    }
  };
  TDlg_Map_System System_Dialog;
  Check(System_Dialog);
  TDlg_Map_Planet Planet_Dialog;
  Check(Planet_Dialog);
}

TEST_F(Map_Editor_Objects, DeleteAsksNothingAndACometOpensNothing) {
  Click_Sector(50);
  Add_Star();
  Add_Planet();
  ASSERT_EQ(Object_List().lst_ships->count(), 2);
  // A comet: its sector type is of kind 7.
  int32_t Comet_Type = 0;
  for (int32_t N = 1; N <= Sector_Type_Count() && Comet_Type == 0; ++N)
    if (Get_Sector_Type(N)->Physical_Type == 7) Comet_Type = N;
  ASSERT_GT(Comet_Type, 0);
  // The kind choice offers no comets, so this one goes into the object list directly. Its sector
  // is clicked after that, and the list must then show it.
  TComet Comet;
  Comet.Set_Location(1, 51);
  Comet.Set_Comet(static_cast<uint16_t>(Comet_Type));
  Space_Object_List().Add_Object(Comet);
  Click_Sector(51);
  ASSERT_EQ(Object_List().lst_ships->count(), 1);
  Click(Object_List().btn_edit);  // no dialog shows: the test would hang otherwise
  EXPECT_TRUE(Boxes.Seen.empty());

  Click_Sector(50);
  Boxes.Seen.clear();
  // Ctrl+D in the system window must do the same as the list's delete button. Each takes one
  // object: 2, then 1, then 0.
  Key_With(&System_Window(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(Boxes.Seen.empty()) << "no question";
  EXPECT_EQ(Object_List().lst_ships->count(), 1);
  Click(Object_List().btn_delete);
  EXPECT_EQ(Object_List().lst_ships->count(), 0);
  EXPECT_TRUE(In_Sector(1, 50).empty());
}

TEST_F(Map_Editor_Objects, TheSystemWindowShowsCountsNamesAndStartingPoints) {
  Click_Sector(40);
  Add_Star();
  Add_Planet();
  // Two warp points of one sector lead to explored systems.
  Click_Sector(60);
  Add_Warp_Point(2, 0, 0);
  Add_Warp_Point(2, 1, 0);
  // Explored by player 1, the Current_Player set by the fixture.
  System_List().Get_System(2)->Set_Explored_By(1, true);
  TSystem_List& Systems = System_List();
  // The three player lists run in parallel: the entries at one position together make one starting
  // point, here player 3 in system 1, sector 80. The common starting point shares that sector.
  Systems.Player_Start_Systems.Add(1);
  Systems.Player_Start_Sectors.Add(80);
  Systems.Player_Start_Players.Add(3);
  Systems.Open_Start_Systems.Add(1);
  Systems.Open_Start_Sectors.Add(80);
  Click_Sector(100);
  // The count "2" in white at the star's sector, the planet's name below it.
  EXPECT_GT(Count_Colour(40, Colours::White), 0);
  // Warp names stack: white reaches below the sector's bottom.
  const TPoint W = TFrm_Map_System::Sector_Origin(60 + 13);
  // Sector 73 lies right below 60. The strip reaches 20 pixels past the square on both sides,
  // because a name can be wider than its sector.
  int32_t Below = 0;
  for (int32_t Y = W.Y + 1; Y < W.Y + 20; ++Y)
    for (int32_t X = W.X - 20; X < W.X + 56; ++X) Below += System_Window().Picture().Canvas().Get_Pixel(X, Y) == Colours::White;
  EXPECT_GT(Below, 0);
  EXPECT_GT(Count_Colour(80, Colours::Yellow), 0);
  EXPECT_GT(Count_Colour(100, Colours::Red, -1), 0) << "the selected sector's frame";
  EXPECT_TRUE(System_Window().Picture().Save_To_Png(Ui_Test::Screenshot_Path("orqmap_system_window.png")));
}

TEST_F(Map_Editor_Objects, ABackgroundThatDoesNotLoadIsReportedOncePerName) {
  System_List().Get_System(1)->Background_Bitmap = "nowhere";
  Boxes.Seen.clear();
  System_Window().Redraw();
  // The second redraw meets the same missing bitmap and must stay silent, or each repaint would
  // bring up another box.
  System_Window().Redraw();
  ASSERT_EQ(Boxes.Seen.size(), 1u);
  EXPECT_EQ(Boxes.Seen[0].Title, "Load Error");
  EXPECT_NE(Boxes.Seen[0].Text.find("Unable to load bitmap "), std::string::npos);
  EXPECT_NE(Boxes.Seen[0].Text.find("nowhere.bmp."), std::string::npos);
}

}  // namespace
