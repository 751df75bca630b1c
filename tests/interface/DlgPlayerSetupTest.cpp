// The empire setup screen, the culture table and the game setup's player
// list, driven with clicks, arrows and typed text over the shipped rules.
#include "setup/DlgPlayerSetup.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "dialogs/FileDialogDriving.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/Cultures.h"
#include "foundation/RacialTraits.h"
#include "foundation/SectorTypes.h"
#include "foundation/VehicleSizes.h"
#include "interface/DlgBaseSelectionList.h"
#include "interface/DlgSimpleInput.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqBitmapGridPanel.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "platform/Files.h"
#include "platform/QtBridge.h"
#include "setup/DlgCultureCompare.h"
#include "turns/GameFiles.h"

namespace {

using namespace Setup_Test;

// Key presses carrying the text, as a keyboard types it.
void Type(QLineEdit* Edit, const std::string& Text) {
  // The box is emptied first, so the text replaces what it held. An empty Text therefore just
  // clears the box, which the password cases rely on.
  Edit->clear();
  for (char Ch : Text) {
    // The key code is 0, so the event's text alone says what was typed. One char becomes one
    // QChar, which means the texts must stay plain ASCII. sendEvent returns after delivery, so the
    // event on the stack lives long enough and the characters arrive in order.
    QKeyEvent Event(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(Ch)));
    QCoreApplication::sendEvent(Edit, &Event);
  }
}
void Type(TOrqComboBox* Box, const std::string& Text) { Type(Box->Edit_Box()->Edit(), Text); }
void Type(TOrqEditBox* Box, const std::string& Text) { Type(Box->Edit(), Text); }

// The title of the last message shown, empty for none.
std::string Last_Message() {
  // The log keeps older messages too, so a test has to clear it before the action it asks about.
  // Otherwise a message from an earlier step would be taken for the answer.
  const auto& Messages = Headless_Interface_Log().Messages;
  return Messages.empty() ? std::string() : Messages.back().Title;
}

// The first racial trait that costs points.
int32_t Costly_Trait() {
  // Traits are numbered from 1, which leaves 0 free to mean that none costs anything.
  for (int32_t Trait = 1; Trait <= Racial_Trait_Count(); ++Trait)
    if (Racial_Traits[Trait].Cost > 0) return Trait;
  return 0;
}

// A design of the owner that passes the checks an empire file's designs
// must pass to load: the first hull that needs no components.
uint16_t Sound_Design(int32_t Owner, const std::string& Name) {
  // Every hull is tried with a fresh draft and a fresh list of problems, so one hull's complaints
  // can't count against the next. The first draft with no problems is added, and its id is
  // returned.
  for (int32_t Hull = 1; Hull <= Vehicle_Size_Count(); ++Hull) {
    TVehicle_Design Draft;
    Draft.Set_Owner(static_cast<uint8_t>(Owner));
    Draft.Set_Name(Name);
    Draft.Set_Vehicle_Size(static_cast<uint16_t>(Hull));
    std::vector<std::string> Problems;
    Draft.Check(Problems, false);
    if (Problems.empty()) return Vehicle_Designs.Add_Design(Draft);
  }
  // ADD_FAILURE marks the test as failed but lets it run on, so a value must still be returned.
  // Ids of real designs are not 0; the tests below read 0 from Find_By_Name as "no such design".
  ADD_FAILURE() << "no hull stands without components";
  return 0;
}

// Gives each test one setup screen over one empire. A test may call Open again to get a new screen
// on the same empire, which is how it checks that a stored value is shown again or that a setting
// of the old screen is gone.
class EmpireSetup : public ::testing::Test {
protected:
  void SetUp() override { Open(); }
  void Open() {
    // The new screen is built before the assignment destroys the old one, so any pointer a test
    // took from the old screen or its controls is dead after Open.
    Screen = std::make_unique<TDlg_Player_Setup>();
    Screen->Load_Empire(Empire.get());
    Screen->Set_Racial_Points(2000);
    Screen->show();
    // Cleared last, so that nothing logged while the screen was being opened is taken for the
    // result of a test's own click.
    Headless_Interface_Log().Clear();
  }
  void Page(int32_t N) { Click_Button(Screen->Get_Page_Tabs(), 1, N); }
  // "Create Empire": the title of the message it gave, empty when it closed.
  std::string Create() {
    // The log is cleared just before the click, so an empty result means that this click gave no
    // message, whatever earlier tries gave.
    Headless_Interface_Log().Clear();
    Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
    return Last_Message();
  }

  // Members are destroyed last to first: the screen goes before the empire whose raw pointer it
  // was given, and the folder outlives both. Keep this order.
  TSetup_Folder Folder;
  std::unique_ptr<TEmpire> Empire = Human_Empire("Corvash");
  std::unique_ptr<TDlg_Player_Setup> Screen;
};

TEST_F(EmpireSetup, OpensOnGeneralDetailsWithTheEmpireShownAndAnEmptyPasswordBox) {
  TDlg_Player_Setup& S = *Screen;
  EXPECT_EQ(S.Selected_Page(), 1);
  EXPECT_EQ(S.Get_Accept_Buttons()->Get_Button_Caption(1, 1), "Create Empire");
  const char* Pages[] = {"General Details", "Environment", "Culture", "Characteristics", "Advanced Traits", "Description"};
  // Tabs count from 1 and the array from 0, hence P - 1.
  for (int32_t P = 1; P <= 6; ++P) EXPECT_EQ(S.Get_Page_Tabs()->Get_Button_Caption(1, P), Pages[P - 1]);
  EXPECT_EQ(S.Empire_Name_Box->Get_Text(), "Corvash");
  EXPECT_EQ(S.Emperor_Name_Box->Get_Text(), "Ashka Vel");
  EXPECT_EQ(S.Password_Edit->GetText(), "");
  EXPECT_EQ(S.Demeanor_List->Get_Selected_Text(), "Neutral");
  EXPECT_EQ(S.Control_Switches->Get_Caption(1), "Controlled by Player");
  EXPECT_EQ(S.Control_Switches->Get_Caption(2), "Using Selected Style");
  // All 36 pairs of open page and control page are checked. This catches a control left over from
  // the page before as well as one that fails to appear on its own page.
  for (int32_t P = 1; P <= 6; ++P) {
    Page(P);
    for (int32_t Other = 1; Other <= 6; ++Other)
      for (QWidget* Control : S.Page_Controls(Other)) EXPECT_EQ(Control->isVisible(), Other == P) << P << "/" << Other;
  }
}

TEST_F(EmpireSetup, RaceStyleIsFoundWhateverItsCaseAndAnUnknownRaceKeepsStyleOne) {
  // Two styles are the least this test can work with: further down it steps from style 1 to style
  // 2 and reads element 1 of the list.
  ASSERT_GE(Screen->Get_Race_Styles().size(), 2u) << "the build's race pictures";
  // The style index counts from 1 and the list from 0, so style 1 is element 0.
  EXPECT_EQ(Screen->Get_Race_Styles()[static_cast<size_t>(Screen->Get_Style_Index() - 1)], "corvash");
  // The place of this race among the pictures is not assumed. The left arrow must be off exactly
  // when the race happens to be the first.
  EXPECT_TRUE(Screen->Style_Panel->DisableLeftArrow == (Screen->Get_Style_Index() == 1));

  Empire->Set_Race("ZHELKOR");
  Open();
  EXPECT_EQ(Screen->Get_Race_Styles()[static_cast<size_t>(Screen->Get_Style_Index() - 1)], "zhelkor");

  Empire->Set_Race("Nowhere");
  Open();
  // A race that has no picture falls back to style 1, where there is nothing to the left, so the
  // left arrow is off.
  EXPECT_EQ(Screen->Get_Style_Index(), 1);
  EXPECT_TRUE(Screen->Style_Panel->DisableLeftArrow);
  // The right arrow steps to style 2 and "Create Empire" stores it.
  Click(Screen->Style_Panel, Screen->Style_Panel->width() - 5, 60);
  EXPECT_EQ(Screen->Get_Style_Index(), 2);
  EXPECT_FALSE(Screen->Style_Panel->DisableLeftArrow);
  EXPECT_EQ(Create(), "");
  EXPECT_EQ(Empire->Race_Name, Screen->Get_Race_Styles()[1]);
}

TEST_F(EmpireSetup, OnlyNoAtmosphereOnAGasGiantIsRefused) {
  for (int32_t Atmosphere = 1; Atmosphere <= Atmosphere_Kind_Count; ++Atmosphere)
    for (int32_t Surface = 1; Surface <= Surface_Kind_Count; ++Surface) {
      // Each pair gets a new screen, so Accepted() speaks of this pair alone. The empire is shared
      // by all passes and carries the values of the last accepted pair into the next screen.
      Open();
      Page(2);
      Click_Row(Screen->Atmosphere_List, Atmosphere);
      Click_Row(Screen->Surface_List, Surface);
      // The refused pair is found by name, so this loop doesn't depend on where the two kinds
      // stand in their tables. TheFiveChecksComeInOrder does: it clicks rows 1 and 3 for the same
      // pair.
      const bool Refused = Get_Atmosphere_Name(Atmosphere) == "None" && Get_Surface_Name(Surface) == "Gas Giant";
      EXPECT_EQ(Create(), Refused ? "Planet Type" : "") << Atmosphere << "/" << Surface;
      EXPECT_EQ(Screen->Accepted(), !Refused);
      // After a refusal the empire still holds an earlier pair, so its values say nothing about
      // this one and are not compared.
      if (!Refused) {
        EXPECT_EQ(Empire->Atmosphere, Atmosphere);
        EXPECT_EQ(Empire->Surface, Surface);
      }
    }
}

TEST_F(EmpireSetup, RaceMinisterStyleGreysTheStyleBoxAndStoresAnEmptyStyle) {
  TDlg_Player_Setup& S = *Screen;
  // Filled in before the switch goes on, so that the empty style stored later must come from the
  // switch and not from a box that was empty anyway.
  S.Minister_Style_Box->Set_Text("cautious");
  EXPECT_TRUE(S.Minister_Style_Box->isEnabled());
  Click_Row(S.Control_Switches, 2);
  EXPECT_TRUE(S.Control_Switches->Get_Checked(2));
  EXPECT_EQ(S.Control_Switches->Get_Caption(2), "Using Style from Race");
  EXPECT_FALSE(S.Minister_Style_Box->isEnabled());
  EXPECT_EQ(Create(), "");
  EXPECT_TRUE(Empire->Race_Minister_Style);
  EXPECT_EQ(Empire->Ministers->Style, "");

  // Off again: the box's style is stored.
  Open();
  EXPECT_FALSE(Screen->Minister_Style_Box->isEnabled()) << "the empire's flag is shown";
  // The screen was loaded from an empire with the flag set, so the switch starts on and this click
  // turns it off. The style is set after that, once the box is enabled again.
  Click_Row(Screen->Control_Switches, 2);
  EXPECT_TRUE(Screen->Minister_Style_Box->isEnabled());
  Screen->Minister_Style_Box->Set_Text("cautious");
  EXPECT_EQ(Create(), "");
  EXPECT_EQ(Empire->Ministers->Style, "cautious");
}

TEST_F(EmpireSetup, FixedControlKeepsTheComputerSwitchAsItIs) {
  // Must come before the click. The row can still be clicked; what is tested is that the click
  // changes neither the switch nor the stored empire.
  Screen->Set_Fixed_Control();
  Click_Row(Screen->Control_Switches, 1);
  EXPECT_FALSE(Screen->Control_Switches->Get_Checked(1));
  EXPECT_EQ(Create(), "");
  EXPECT_FALSE(Empire->Computer_Controlled);
  // Without it the switch changes.
  Open();
  Click_Row(Screen->Control_Switches, 1);
  EXPECT_EQ(Screen->Control_Switches->Get_Caption(1), "Controlled by Computer");
  EXPECT_EQ(Create(), "");
  EXPECT_TRUE(Empire->Computer_Controlled);
}

TEST_F(EmpireSetup, TypedNamesAreTrimmedAndTheEmailKeptAsTyped) {
  TDlg_Player_Setup& S = *Screen;
  // The spaces stand at both ends, at the front or at the back, so trimming just one side would
  // fail one of these names.
  Type(S.Empire_Name_Box, "  Thessaly ");
  Type(S.Empire_Type_Box, " Union  ");
  Type(S.Emperor_Title_Box, " Warden");
  Type(S.Emperor_Name_Box, "Iro Venn  ");
  Type(S.Email_Edit, " iro@example.org ");
  Type(S.Password_Edit, "Quartz");
  EXPECT_EQ(Create(), "");
  EXPECT_EQ(Empire->Empire_Name, "Thessaly");
  EXPECT_EQ(Empire->Empire_Type, "Union");
  EXPECT_EQ(Empire->Emperor_Title, "Warden");
  EXPECT_EQ(Empire->Emperor_Name, "Iro Venn");
  // The same kind of outer spaces as in the names, yet they must survive here.
  EXPECT_EQ(Empire->Get_Email(), " iro@example.org ");
  EXPECT_TRUE(Empire->Check_Password("Quartz"));
}

TEST_F(EmpireSetup, AnEmptyPasswordBoxKeepsThePasswordAndATypedOneReplacesIt) {
  Empire->Set_Email_And_Password("", "amber");
  // The stored form is remembered and compared later. A password that still works would not by
  // itself show that the stored value was left untouched.
  const std::string Hash = Empire->Get_Password();
  Open();
  EXPECT_EQ(Screen->Password_Edit->GetText(), "") << "never the stored hash";
  EXPECT_EQ(Create(), "");
  EXPECT_EQ(Empire->Get_Password(), Hash);
  EXPECT_TRUE(Empire->Check_Password("amber"));
  Open();
  Type(Screen->Password_Edit, "basalt");
  EXPECT_EQ(Create(), "");
  // Both are asked: the new password must work and the old one must have stopped working.
  EXPECT_FALSE(Empire->Check_Password("amber"));
  EXPECT_TRUE(Empire->Check_Password("basalt"));
}

// All five faults are put in at once and then mended one by one. Each try must name the first
// fault still left, which pins the order: points, empire name, emperor name, planet type, culture.
TEST_F(EmpireSetup, TheFiveChecksComeInOrder) {
  TDlg_Player_Setup& S = *Screen;
  const int32_t Trait = Costly_Trait();
  ASSERT_GT(Trait, 0);
  // With a budget of 0, one trait that costs anything is already too much. Later the budget is
  // raised and the trait stays picked, so the end of the test can also check that it was stored.
  S.Set_Racial_Points(0);
  Page(5);
  Click_Row(S.Traits_List, Trait);
  // Spaces alone must count as no name at all, because names are trimmed.
  Type(S.Empire_Name_Box, "  ");
  Type(S.Emperor_Name_Box, " ");
  Page(2);
  Click_Row(S.Atmosphere_List, 1);  // None
  Click_Row(S.Surface_List, 3);     // Gas Giant
  // Rows count from 1, so 0 leaves no culture selected.
  S.Culture_List->Set_Selected(0);
  EXPECT_EQ(Create(), "Racial Points");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "You have expended too many racial points.");
  S.Set_Racial_Points(5000);
  EXPECT_EQ(Create(), "Empire Name");
  Type(S.Empire_Name_Box, "Thessaly");
  EXPECT_EQ(Create(), "Emperor Name");
  Type(S.Emperor_Name_Box, "Iro");
  EXPECT_EQ(Create(), "Planet Type");
  // Row 1 of both lists is accepted: no atmosphere is refused on a gas giant and not on this
  // surface.
  Click_Row(S.Surface_List, 1);
  EXPECT_EQ(Create(), "Culture");
  EXPECT_FALSE(S.Accepted());
  // The box has held "Thessaly" through several refused tries while the empire keeps its old name.
  // Storing must wait until all checks have passed.
  EXPECT_EQ(Empire->Empire_Name, "Corvash") << "nothing stored before the checks pass";
  Page(3);
  Click_Row(S.Culture_List, 2);
  EXPECT_EQ(Create(), "");
  EXPECT_TRUE(S.Accepted());
  EXPECT_EQ(Empire->Race_Traits->Get_Culture(), 2);
  EXPECT_TRUE(Empire->Race_Traits->Has_Trait(Trait));
}

TEST_F(EmpireSetup, CharacteristicsStopAtTheirLimitsAndChangeTheEmpireAtOnce) {
  TDlg_Player_Setup& S = *Screen;
  Page(4);
  const TCharacteristic_Limits& Limits = Current_Game_Settings().Characteristic_Limits[1];
  TOrqArrowsBox* Box = S.Characteristic_Boxes[1];
  EXPECT_EQ(Box->Get_Text(), "100%");
  // The second argument picks the arrow: false goes up, as from 100% to 101% here, and true goes
  // down.
  Click_Arrow(Box, false);
  EXPECT_EQ(Box->Get_Text(), "101%");
  EXPECT_EQ(Empire->Race_Traits->Get_Characteristic(1), 101);
  // Set on the empire directly, past the screen. The next click has to start from this value and
  // not from the 101% of the last click, so it stays at the limit and the box's text follows.
  Empire->Race_Traits->Set_Characteristic(1, Limits.Max_Pct);
  Click_Arrow(Box, false);
  EXPECT_EQ(Empire->Race_Traits->Get_Characteristic(1), Limits.Max_Pct);
  EXPECT_EQ(Box->Get_Text(), std::to_string(Limits.Max_Pct) + "%");
  Empire->Race_Traits->Set_Characteristic(1, Limits.Min_Pct);
  Click_Arrow(Box, true);
  EXPECT_EQ(Empire->Race_Traits->Get_Characteristic(1), Limits.Min_Pct);
  // A box of the second group, 30 pixels lower.
  EXPECT_EQ(S.Characteristic_Boxes[10]->y() - S.Characteristic_Boxes[9]->y(), 60);
}

TEST_F(EmpireSetup, WithNoBudgetAnyCostMakesThePointsNegativeAndBothPagesShowTheSameFigure) {
  TDlg_Player_Setup& S = *Screen;
  S.Set_Racial_Points(0);
  EXPECT_EQ(S.Racial_Points_Left(), 0);
  Page(4);
  // Up a characteristic until it costs.
  for (int32_t Step = 0; Step < 60 && S.Racial_Points_Left() >= 0; ++Step) Click_Arrow(S.Characteristic_Boxes[2], false);
  // The loop above stops when the points go below 0, or after 60 clicks. Should the characteristic
  // never cost enough, the test fails here and doesn't loop for ever.
  EXPECT_LT(S.Racial_Points_Left(), 0);
  // Remembered before the trait is picked, so that its cost is taken off a figure that is already
  // negative. With -20 left, a trait of 500 must give -520, not stop at 0.
  const int32_t After_Step = S.Racial_Points_Left();
  Page(5);
  const int32_t Trait = Costly_Trait();
  Click_Row(S.Traits_List, Trait);
  EXPECT_EQ(S.Racial_Points_Left(), After_Step - Racial_Traits[Trait].Cost);

  // The figure's place, from the page's points label to the list's right.
  const QRect Area(S.Get_Page_Rect().Left + 356, S.Get_Page_Rect().Top + 16,
                   S.Traits_List->x() + S.Traits_List->width() - (S.Get_Page_Rect().Left + 356), 16);
  // Taken after the trait was picked. Going back to page 4 changes no points, so the same area
  // must look the same there, pixel for pixel.
  const QImage On_5 = S.grab(Area).toImage();
  Page(4);
  const QImage On_4 = S.grab(Area).toImage();
  EXPECT_EQ(On_4, On_5);
  // Two blank areas would be equal as well. Counting the pixels that are not black shows that
  // there is a figure to compare.
  int32_t Lit = 0;
  for (int Y = 0; Y < On_4.height(); ++Y)
    for (int X = 0; X < On_4.width(); ++X) Lit += Ui_Test::Pixel(On_4, X, Y) != Colours::Black;
  EXPECT_GT(Lit, 0) << "the figure is drawn";
}

// No characteristic name runs into its value box: a name too long for the
// 150 pixels before the box ("Environmental Resistance") is drawn smaller.
TEST_F(EmpireSetup, CharacteristicNamesEndShortOfTheirBoxes) {
  TDlg_Player_Setup& S = *Screen;
  Page(4);
  const QImage Shot = S.grab().toImage();
  Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path("setup_characteristics.png")));
  for (int32_t I = 1; I <= Racial_Characteristic_Count; ++I) {
    const TOrqArrowsBox* Box = S.Characteristic_Boxes[static_cast<size_t>(I)];
    // Looks at the strip of 3 by 16 pixels just left of the box. A name that reaches the box would
    // light some of them, so all 48 must be black.
    int32_t Lit = 0;
    for (int Y = Box->y(); Y < Box->y() + 16; ++Y)
      for (int X = Box->x() - 3; X < Box->x(); ++X) Lit += Ui_Test::Pixel(Shot, X, Y) != Colours::Black;
    EXPECT_EQ(Lit, 0) << TEmpire_Race_Traits::Get_Characteristic_Name(I);
  }
}

// The four name pickers of the general page show only whole rows: the
// list ends at the bottom of its last visible row, under a header and above
// a Cancel button that keep their places.
TEST_F(EmpireSetup, NamePickersShowOnlyWholeRows) {
  TDlg_Player_Setup& S = *Screen;
  for (TOrqComboBox* Box : {S.Empire_Name_Box, S.Empire_Type_Box, S.Emperor_Title_Box, S.Emperor_Name_Box}) {
    // The four boxes run the same checks, so a failure names the box by its height on the page.
    SCOPED_TRACE(Box->y());
    const std::string Before = Box->Get_Text();
    bool Shown = false;
    // The callback has to be in place before the click that opens the picker. It ends by clicking
    // Cancel, which closes the picker so that the next box can have its turn.
    Ui_Test::When_Showing<TDlg_Select_List>([&Shown](TDlg_Select_List* Picker) {
      Shown = true;
      const TOrqList& List = Picker->Get_List();
      const int32_t Row_Height = List.Get_Row_Height();
      EXPECT_EQ(Row_Height, 17);
      // Without more names than fit, a list that is cut off in the middle of a row might never
      // show it.
      EXPECT_GT(List.Get_Row_Count(), List.Get_Visible_Rows()) << "more names than the list shows at once";
      EXPECT_EQ(List.Grid()->height() % Row_Height, 0) << List.Grid()->height();
      EXPECT_EQ(List.Grid()->height() / Row_Height, List.Get_Visible_Rows());
      // The list is 4 pixels higher than its rows. With 15 rows, for example, it is 4 + 15 * 17 =
      // 259 high and ends at 56 + 259 = 315, above the Cancel button at 330.
      EXPECT_EQ(List.geometry(), QRect(10, 56, 320, 4 + List.Get_Visible_Rows() * Row_Height));
      EXPECT_EQ(Picker->Get_Header().geometry(), QRect(10, 36, 320, 20));
      EXPECT_EQ(Picker->Get_Cancel_Button().geometry(), QRect(10, 330, 320, 30));
      Picker->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path("setup_name_picker.png")));
      Click_Button(&Picker->Get_Cancel_Button(), 1, 1);
    });
    const TRect Button = Box->Get_Button_Rect();
    Click(Box, Button.Left + 5, Button.Top + 5);
    // The checks inside the callback run only if a picker appears. Without this line a button that
    // opens nothing would pass.
    EXPECT_TRUE(Shown);
    EXPECT_EQ(Box->Get_Text(), Before) << "Cancel keeps the name";
  }
}

TEST_F(EmpireSetup, CompareCultureModifiersOpensTheTableUntilClose) {
  Page(3);
  bool Shown = false;
  Ui_Test::When_Showing<TDlg_Culture_Compare>([&Shown](TDlg_Culture_Compare* Table) {
    Shown = true;
    EXPECT_EQ(Table->Culture_Table->Get_Row_Count(), Culture_Count());
    // Closes the table through its button handler with the id of Close, not with a mouse click.
    Table->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  Click_Button(Screen->Compare_Button, 1, 1);
  EXPECT_TRUE(Shown);
  // The table must be gone while the setup screen under it stays open.
  EXPECT_EQ(Ui_Test::Showing<TDlg_Culture_Compare>(), nullptr);
  EXPECT_TRUE(Screen->isVisible());
}

// --- the culture table -------------------------------------------------------------------------

class CultureTable : public ::testing::Test {
protected:
  TSetup_Folder Folder;
};

TEST_F(CultureTable, TotalsCarryTheirSignsAndACultureWithoutModifiersShowsOnlyItsName) {
  auto Plain = std::make_unique<TCulture_Settings>();
  Plain->Name = "Stillwater";
  auto Mixed = std::make_unique<TCulture_Settings>();
  Mixed->Name = "Tidewise";
  // Kinds and percents are two lists in step: the first kind goes with the first percent, the
  // second with the second. Adding to one without the other would pair them wrongly.
  Mixed->Modifier_Kinds.Add(24);
  Mixed->Modifier_Percents.Add(15);
  Mixed->Modifier_Kinds.Add(28);
  Mixed->Modifier_Percents.Add(-10);
  // The new cultures go behind the shipped ones, which keep their numbers. They are put in
  // ascending order, First and then First + 1.
  const int32_t First = Culture_Count() + 1;
  Cultures.Put_Last(First, std::move(Plain));
  Cultures.Put_Last(First + 1, std::move(Mixed));
  EXPECT_EQ(TDlg_Culture_Compare::Cell_Text(First, 1), "Stillwater");
  // Columns 2 to 11 hold the modifiers. Where a culture has none, the cell must be empty and not
  // show a zero.
  for (int32_t Column = 2; Column <= 11; ++Column) EXPECT_EQ(TDlg_Culture_Compare::Cell_Text(First, Column), "");
  EXPECT_EQ(TDlg_Culture_Compare::Cell_Text(First + 1, 2), "+15%");
  EXPECT_EQ(TDlg_Culture_Compare::Cell_Text(First + 1, 11), "-10%");
  EXPECT_EQ(TDlg_Culture_Compare::Cell_Text(First + 1, 3), "");
}

TEST_F(CultureTable, MoreCulturesThanFitScroll) {
  // Culture_Count() is read once, before the loop adds anything, so the table is filled up to 30
  // however many cultures are shipped, as long as those are no more than 30.
  for (int32_t N = Culture_Count() + 1; N <= 30; ++N) {
    auto Culture = std::make_unique<TCulture_Settings>();
    Culture->Name = "Culture " + std::to_string(N);
    Cultures.Put_Last(N, std::move(Culture));
  }
  TDlg_Culture_Compare Dialog;
  Dialog.show();
  EXPECT_EQ(Dialog.Get_Title(), "Culture Modifiers Comparison");
  EXPECT_EQ(Dialog.Culture_Table->Get_Row_Count(), 30);
  EXPECT_LT(Dialog.Culture_Table->Get_Visible_Rows(), 30);
  Dialog.Culture_Table->Scroll_To_Bottom();
  EXPECT_GT(Dialog.Culture_Table->Get_Top_Row(), 0);
  EXPECT_EQ(Dialog.Culture_Header->Get_Column_Width(11), 2000);
}

// --- the player list ------------------------------------------------------------------------------

class PlayerList : public ::testing::Test {
protected:
  void SetUp() override {
    Dialog = std::make_unique<TDlg_Game_Setup>();
    Dialog->show();
    Headless_Interface_Log().Clear();
  }
  // A test may have reset the dialog already; a second reset does nothing.
  void TearDown() override { Dialog.reset(); }
  // Ids as the tests use them: 1 adds a new empire, 2 adds one from a file, 3 edits the selected
  // entry, 4 removes it and 5 saves it. The last three need a selected row.
  void Press(int32_t Id) { Click_Button(Dialog->Player_Buttons, 1, Id); }
  void Select(int32_t Row) { Click_Row(Dialog->Players_List, Row); }
  // "Add New" with the empire screen filled by Fill and accepted.
  void Add_New(const std::string& Name, std::function<void(TDlg_Player_Setup&)> Fill = {}) {
    // Registered before the button is pressed, since the screen opens in answer to the press. Fill
    // runs after both names are typed and may replace them. It is tested first because calling an
    // empty std::function throws.
    Ui_Test::When_Showing<TDlg_Player_Setup>([Name, Fill](TDlg_Player_Setup* Screen) {
      Type(Screen->Empire_Name_Box, Name);
      Type(Screen->Emperor_Name_Box, "Iro Venn");
      if (Fill) Fill(*Screen);
      Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
    });
    Press(1);
  }
  // Rows are 1 for none, 2 for 2000 points and 3 for 3000. The last click goes back to page 5,
  // where the callers carry on with the player list.
  void Set_Racial_Setting(int32_t Row) {
    Click_Button(Dialog->Get_Page_Tabs(), 1, 4);
    Click_Row(Dialog->Racial_Points_List, Row);
    Click_Button(Dialog->Get_Page_Tabs(), 1, 5);
  }

  TSetup_Folder Folder;
  std::unique_ptr<TDlg_Game_Setup> Dialog;
};

TEST_F(PlayerList, AddNewTakesTheAcceptedEmpireWithAFixedControlSwitch) {
  // Both start with values that fail the checks below, so a screen that never opens can't pass.
  bool Switch_Fixed = false;
  int32_t Budget = -1;
  Add_New("Thessaly", [&](TDlg_Player_Setup& Screen) {
    Click_Row(Screen.Control_Switches, 1);
    // The switch was just clicked. If it is still off, the click was ignored, which is what a
    // fixed switch means.
    Switch_Fixed = !Screen.Control_Switches->Get_Checked(1);
    Budget = Screen.Get_Racial_Budget();
  });
  EXPECT_TRUE(Switch_Fixed);
  EXPECT_EQ(Budget, 2000) << "the page-4 default, Low";
  ASSERT_EQ(Dialog->Setup_Empire_Count, 1);
  EXPECT_EQ(Dialog->Setup_Empires[1]->Empire_Name, "Thessaly");
  EXPECT_EQ(Dialog->Setup_Empires[1]->Player, 1);
  // Design owners of the setup start at 100, above the 20 possible player numbers. An entry can so
  // be renumbered without touching its designs; the player number replaces the owner at Begin
  // Game.
  EXPECT_EQ(Dialog->Design_Owners[1], 100);
  EXPECT_EQ(Game_Options().New_Player_Racial_Points, 2) << "set back after the screen";

  // A cancelled screen adds nothing.
  Ui_Test::When_Showing<TDlg_Player_Setup>(
      [](TDlg_Player_Setup* Screen) { Click_Button(Screen->Get_Accept_Buttons(), 2, 1); });
  Press(1);
  EXPECT_EQ(Dialog->Setup_Empire_Count, 1);
}

// A long empire name is shown whole in its column, in the smaller font: its
// row differs from that of the part the medium font would show.
TEST_F(PlayerList, ALongEmpireNameIsShownWholeInTheSmallerFont) {
  // The longest start of a long name that the small font shows in 128
  // pixels, and of that the start the medium font shows in the column's 135.
  TBitmap Measure(10, 10);
  const auto Longest_Start = [&Measure](const std::string& Text, int32_t Width) {
    std::string Start;
    for (char Ch : Text) {
      if (Measure.Canvas().Text_Width(Start + Ch) > Width) break;
      Start += Ch;
    }
    return Start;
  };
  // Longest_Start measures with whatever font the canvas holds, so the font must be set before
  // each call. The medium part is cut from the name already cut for the small font, which makes it
  // a true start of that name.
  Set_Small_Font(Measure.Canvas().Font);
  const std::string Name = Longest_Start("Tester Dominion Hegemony of the Outer Stars", 128);
  Set_Medium_Font(Measure.Canvas().Font);
  const std::string Medium_Part = Longest_Start(Name, 135);
  // If the whole name fitted in the medium font, both rows would show the same text and the
  // comparison at the end would mean nothing.
  ASSERT_NE(Medium_Part, Name) << "a name too long for the medium font";
  Add_New("Placeholder");
  // The reference stays good because the entry is only renamed from here on, not replaced or
  // removed.
  TEmpire& Entry = *Dialog->Setup_Empires[1];
  const auto Row_With = [this, &Entry](const std::string& Shown) {
    Entry.Set_Empire_Name(Shown, "");
    Dialog->Refill_Player_List();
    return Dialog->Players_List->grab(QRect(0, 0, Dialog->Players_List->width(), 20)).toImage();
  };
  const QImage Whole = Row_With(Name);
  EXPECT_NE(Whole, Row_With(Medium_Part));
}

TEST_F(PlayerList, TwentyEntriesDisableTheAddButtonsAndARemovalEnablesThem) {
  for (int32_t N = 1; N <= Max_Empires; ++N) {
    // Entries are put in directly, without twenty trips through the empire screen. Count, empire,
    // player number and design owner must then be kept in step by hand, and the list and buttons
    // refreshed afterwards.
    const int32_t Entry = ++Dialog->Setup_Empire_Count;
    Dialog->Setup_Empires[static_cast<size_t>(Entry)] = Human_Empire("Empire " + std::to_string(N));
    Dialog->Setup_Empires[static_cast<size_t>(Entry)]->Player = static_cast<uint8_t>(Entry);
    Dialog->Design_Owners[static_cast<size_t>(Entry)] = ++Dialog->Next_Design_Owner;
  }
  Dialog->Refill_Player_List();
  Dialog->Update_Player_Buttons();
  EXPECT_TRUE(Dialog->Player_Buttons->Get_Button_Disabled(1, 1));
  EXPECT_TRUE(Dialog->Player_Buttons->Get_Button_Disabled(1, 2));
  EXPECT_FALSE(Dialog->Player_Buttons->Get_Button_Disabled(1, 3));
  // A click on the disabled button must add nothing, so the count stays at 20.
  Press(1);
  EXPECT_EQ(Dialog->Setup_Empire_Count, 20);
  Select(4);
  Press(4);
  EXPECT_EQ(Dialog->Setup_Empire_Count, 19);
  EXPECT_FALSE(Dialog->Player_Buttons->Get_Button_Disabled(1, 1));
  EXPECT_FALSE(Dialog->Player_Buttons->Get_Button_Disabled(1, 2));
}

TEST_F(PlayerList, RemovingTheSecondOfThreeRenumbersTheThirdAndItsFlagComesFromRowTwo) {
  // Each of its own race: style 1, 2 and 3.
  const auto Steps = [](int32_t Count) {
    // Count is captured by value: Steps has long returned when the screen runs this callback, and
    // a reference to its parameter would dangle.
    return [Count](TDlg_Player_Setup& Screen) {
      for (int32_t Step = 0; Step < Count; ++Step) Click(Screen.Style_Panel, Screen.Style_Panel->width() - 5, 60);
    };
  };
  Add_New("Alder", Steps(0));
  Add_New("Birch", Steps(1));
  Add_New("Cedar", Steps(2));
  ASSERT_EQ(Dialog->Setup_Empire_Count, 3);
  // Read before the removal, because the third entry then moves to place 2 and its old place is
  // emptied.
  const int32_t Owner_3 = Dialog->Design_Owners[3];
  TVehicle_Design Scout;
  // Owned by the second entry through its design owner, not through its player number 2. Removing
  // that entry must take this design along.
  Scout.Set_Owner(static_cast<uint8_t>(Dialog->Design_Owners[2]));
  Scout.Set_Name("Scout");
  Vehicle_Designs.Add_Design(Scout);
  Select(2);
  Press(4);
  ASSERT_EQ(Dialog->Setup_Empire_Count, 2);
  EXPECT_EQ(Dialog->Setup_Empires[2]->Empire_Name, "Cedar");
  EXPECT_EQ(Dialog->Setup_Empires[2]->Player, 2);
  EXPECT_EQ(Dialog->Design_Owners[2], Owner_3) << "it keeps its design owner";
  EXPECT_EQ(Dialog->Setup_Empires[3], nullptr);
  EXPECT_EQ(Vehicle_Designs.Find_By_Name("Scout"), 0) << "the removed entry's designs are freed";
  // The flags sheet has 20 pixels for each entry, so two entries make 40.
  EXPECT_EQ(Game_Bitmaps->Empire_Flags.Height(), 40);
  // Row 2 of the list draws row 2 of the flags sheet: Cedar's flag.
  const QImage& Sheet = Bitmap_Image(Game_Bitmaps->Empire_Flags);
  TBitmap Own;
  Path_Settings->Load_Graphic(&Own, Dialog->Setup_Empires[2]->Get_Race_Picture_Prefix() + "_Main.bmp");
  TBitmap Other;
  Path_Settings->Load_Graphic(&Other, Dialog->Setup_Empires[1]->Get_Race_Picture_Prefix() + "_Main.bmp");
  // The final check means something only if the two race pictures differ at this pixel.
  ASSERT_NE(Ui_Test::Pixel(Bitmap_Image(Own), 5, 5), Ui_Test::Pixel(Bitmap_Image(Other), 5, 5)) << "two races";
  // Row 2 of the sheet covers heights 20 to 39, so height 25 there is height 5 in the flag itself.
  EXPECT_EQ(Ui_Test::Pixel(Sheet, 5, 25), Ui_Test::Pixel(Bitmap_Image(Own), 5, 5));
}

// The main window's New Game opens the screen over a running game: a
// cancelled setup leaves that game's flags as they were.
TEST_F(PlayerList, ACancelledSetupPutsTheRunningGamesFlagsBack) {
  // The dialog from SetUp has to go first. The sheet of the running game must be in place before
  // the new dialog is built, because that sheet is what has to come back.
  Dialog.reset();
  Game_Bitmaps->Empire_Flags.Set_Size(100, 20 * 4);
  Game_Bitmaps->Empire_Flags.Canvas().Brush = TBrush{0x123456, TBrush_Style::Solid};
  Game_Bitmaps->Empire_Flags.Canvas().Fill_Rect(TRect{0, 0, 100, 80});
  Dialog = std::make_unique<TDlg_Game_Setup>();
  Dialog->show();
  Add_New("Alder");
  // With one entry the setup has drawn its own sheet of 20 pixels over the game's 80, so there
  // really is something to put back.
  EXPECT_EQ(Game_Bitmaps->Empire_Flags.Height(), 20);
  Click_Button(Dialog->Get_Accept_Buttons(), 2, 1);
  Dialog.reset();
  ASSERT_EQ(Game_Bitmaps->Empire_Flags.Height(), 80);
  // Height 70 lies in the fourth flag, which the 20 pixel sheet of the setup never had. The colour
  // shows that the picture came back and not just its size.
  EXPECT_EQ(Ui_Test::Pixel(Bitmap_Image(Game_Bitmaps->Empire_Flags), 50, 70), 0x123456u);
}

TEST_F(PlayerList, AnEmpireFileOverTheRacialSettingIsRefusedAndALaterChangeIsCaughtOnBeginGame) {
  // An empire that spent 2500 points is saved.
  auto Spender = Human_Empire("Spender");
  Spender->Player = 1;
  int32_t Spent = 0;
  // Costly traits are added until 2500 is reached, so the last one may overshoot: 2400 and a trait
  // of 300 make 2700. The two checks below make sure that the sum is too much for 2000 and still
  // fits in 3000.
  for (int32_t Trait = 1; Trait <= Racial_Trait_Count() && Spent < 2500; ++Trait)
    if (Racial_Traits[Trait].Cost > 0) {
      Spender->Race_Traits->Add_Trait(Trait);
      Spent += Racial_Traits[Trait].Cost;
    }
  ASSERT_GT(Spent, 2000);
  ASSERT_LE(Spent, 3000) << "the shipped costs are assumed small";
  const std::string File = Folder.Tree.Path() + "spender.emp";
  ASSERT_TRUE(Save_Empire(*Spender, File, false));
  File_Dialog_Test::TFile_Dialog_Answers Answers(File);

  Set_Racial_Setting(2);  // Low (2000)
  Press(2);
  EXPECT_EQ(Dialog->Setup_Empire_Count, 0);
  ASSERT_FALSE(Headless_Interface_Log().Messages.empty());
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Invalid Empire");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text,
            "This empire has spent more racial points than are allowed by this game configuration.");

  Set_Racial_Setting(3);  // Medium (3000)
  Press(2);
  ASSERT_EQ(Dialog->Setup_Empire_Count, 1);
  EXPECT_EQ(Dialog->Setup_Empires[1]->Empire_Name, "Spender");
  // The entry was accepted under 3000 and stays in the list when the setting drops to 2000. It is
  // Begin Game that has to check the entries again.
  Set_Racial_Setting(2);
  Headless_Interface_Log().Clear();
  Click_Button(Dialog->Get_Accept_Buttons(), 1, 1);
  EXPECT_EQ(Last_Message(), "Racial Points");
  EXPECT_FALSE(Dialog->Accepted());
}

TEST_F(PlayerList, EditAsksThePasswordAsSignInComparesIt) {
  Add_New("Thessaly", [](TDlg_Player_Setup& Screen) { Type(Screen.Password_Edit, "Amber"); });
  ASSERT_EQ(Dialog->Setup_Empire_Count, 1);
  // Each prompt hides what is typed.
  std::vector<char> Masks;
  // Sets up the answer to the next password prompt. Text is copied into the callback, while the
  // mask characters are gathered in the shared list, so its size at the end also tells how many
  // prompts came up.
  const auto Answer = [&Masks](const std::string& Text) {
    Ui_Test::When_Showing<TDlg_Simple_Input>([Text, &Masks](TDlg_Simple_Input* Input) {
      Masks.push_back(Input->Get_Edit()->GetPasswordChar());
      Input->Get_Edit()->SetText(Text);
      Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
    });
  };
  bool Opened = false;
  Answer("granite");
  Select(1);
  Press(3);
  EXPECT_EQ(Last_Message(), "Invalid Password");
  EXPECT_EQ(Dialog->Setup_Empires[1]->Empire_Name, "Thessaly");

  // The password was set as "Amber". Other case and outer spaces must still match.
  Answer(" AMBER ");
  Ui_Test::When_Showing<TDlg_Player_Setup>([&Opened](TDlg_Player_Setup* Screen) {
    Opened = true;
    Type(Screen->Empire_Name_Box, "Thessalon");
    Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
  });
  // No row is selected again here, since row 1 is still selected after the refused try.
  Press(3);
  EXPECT_TRUE(Opened);
  EXPECT_EQ(Dialog->Setup_Empires[1]->Empire_Name, "Thessalon");
  EXPECT_EQ(Dialog->Setup_Empires[1]->Player, 1);
  EXPECT_TRUE(Dialog->Setup_Empires[1]->Check_Password("amber")) << "the empty box kept it";
  EXPECT_EQ(Masks, (std::vector<char>{'*', '*'}));
}

// A network game's seats are claimed with their empires' passwords: there a
// new empire cannot be left without one. Every other game keeps allowing it.
struct TPassword_Rule_Case {
  // Becomes part of the test's name, so it may hold nothing but letters, digits and underscores.
  const char* What;
  // Row numbers to click in the three lists of page 8, not values of the game's options.
  int32_t Play_Style, Turn_Style, Connection;
  bool Read_Only, Refused;
};

// PlayerList is already a ::testing::Test, so just the parameter interface is added. TestWithParam
// would bring in a second Test base.
class PlayerListPasswords : public PlayerList, public ::testing::WithParamInterface<TPassword_Rule_Case> {};

INSTANTIATE_TEST_SUITE_P(
    Games, PlayerListPasswords,
    ::testing::Values(TPassword_Rule_Case{"HotSeat", 1, 1, 1, false, false},
                      TPassword_Rule_Case{"FilesMovedByHand", 2, 2, 1, false, false},
                      // host picked, but the list is out of use
                      TPassword_Rule_Case{"HostPickedButOutOfUse", 2, 1, 2, false, false},
                      TPassword_Rule_Case{"TcpIpHost", 2, 2, 2, false, true},
                      TPassword_Rule_Case{"TcpIpPlayer", 2, 2, 3, false, true},
                      // the read-only screen of the network windows
                      TPassword_Rule_Case{"ReadOnlyScreen", 1, 1, 1, true, true}),
    [](const ::testing::TestParamInfo<TPassword_Rule_Case>& Info) { return std::string(Info.param.What); });

TEST_P(PlayerListPasswords, OnlyATcpIpGameRefusesANewEmpireWithoutAPassword) {
  const TPassword_Rule_Case& Case = GetParam();
  // This case clicks the same rows as HotSeat, so its refusal can come only from the read-only
  // state set here.
  if (Case.Read_Only) Dialog->Read_Options(false);
  Click_Button(Dialog->Get_Page_Tabs(), 1, 8);
  Click_Row(Dialog->Play_Style_List, Case.Play_Style);
  Click_Row(Dialog->Turn_Style_List, Case.Turn_Style);
  Click_Row(Dialog->Connection_List, Case.Connection);
  Click_Button(Dialog->Get_Page_Tabs(), 1, 5);
  std::string Shown;
  std::string Text;
  const auto Add = [&](const std::string& Password) {
    Ui_Test::When_Showing<TDlg_Player_Setup>([&, Password](TDlg_Player_Setup* Screen) {
      Type(Screen->Empire_Name_Box, "Thessaly");
      Type(Screen->Emperor_Name_Box, "Iro Venn");
      Type(Screen->Password_Edit, Password);
      Headless_Interface_Log().Clear();
      Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
      // The result is taken inside the callback, right after the click, before the Cancel below
      // can add anything to the log.
      Shown = Last_Message();
      Text = Shown.empty() ? std::string() : Headless_Interface_Log().Messages.back().Text;
      // A refused screen is still open. It is cancelled so that control returns to the test, and
      // the entry count then shows that nothing was added.
      if (!Screen->Accepted()) Click_Button(Screen->Get_Accept_Buttons(), 2, 1);
    });
    Press(1);
  };
  Add("");
  if (Case.Refused) {
    EXPECT_EQ(Shown, "Password");
    EXPECT_EQ(Text, "You must provide a password for a network game.");
    EXPECT_EQ(Dialog->Setup_Empire_Count, 0);
    Add("Amber");
  }
  EXPECT_EQ(Shown, "");
  ASSERT_EQ(Dialog->Setup_Empire_Count, 1);
  // A refused game needed the second try with a password, while the others took the first without
  // one. Having a password therefore equals having been refused.
  EXPECT_EQ(Dialog->Setup_Empires[1]->Has_Password(), Case.Refused);
  if (!Case.Refused) return;
  // An empire whose password is stored keeps it with the box left empty.
  Ui_Test::When_Showing<TDlg_Simple_Input>([](TDlg_Simple_Input* Input) {
    Input->Get_Edit()->SetText("Amber");
    Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
  });
  Ui_Test::When_Showing<TDlg_Player_Setup>([&](TDlg_Player_Setup* Screen) {
    // The password box is left alone in this callback: accepting the screen without a message
    // shows that the stored password satisfies the rule.
    Headless_Interface_Log().Clear();
    Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
    Shown = Last_Message();
    if (!Screen->Accepted()) Click_Button(Screen->Get_Accept_Buttons(), 2, 1);
  });
  Select(1);
  Press(3);
  EXPECT_EQ(Shown, "");
  EXPECT_TRUE(Dialog->Setup_Empires[1]->Check_Password("amber"));
}

TEST_F(PlayerList, SavedDesignsComeBackWithTheEmpireAndReachItsPlayerAtBeginGame) {
  Add_New("Alder");
  Add_New("Birch");
  // Given to the second entry by its design owner, since the entries have no designs under their
  // player numbers until Begin Game.
  Sound_Design(Dialog->Design_Owners[2], "Pathfinder");
  const std::string With = Folder.Tree.Path() + "with.emp", Without = Folder.Tree.Path() + "without.emp";
  std::string Next_File;
  // The answer reads Next_File anew for each file dialog, so the test picks a file by assigning to
  // it before the press. Next_File is declared before Answers and so outlives it.
  File_Dialog_Test::TFile_Dialog_Answers Answers([&Next_File](const std::string&) { return Next_File; });

  // "No" (the headless answer): still asked for the file, saved without designs.
  Next_File = Without;
  Select(2);
  Press(5);
  EXPECT_EQ(Headless_Interface_Log().Questions.back().Title, "Save Designs");
  ASSERT_FALSE(Answers.Titles.empty());
  EXPECT_EQ(Answers.Titles.back(), "Save Empire");
  EXPECT_TRUE(File_Exists(Without));
  {
    TScoped_Interface_Hooks Yes;
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
    Next_File = With;
    Select(2);  // every action leaves row 1 selected
    Press(5);
  }
  ASSERT_TRUE(File_Exists(With));
  // Saving must not leave the design under some other owner, or the entry would lose it.
  EXPECT_EQ(Vehicle_Designs.Get_Design(Vehicle_Designs.Find_By_Name("Pathfinder"))->Get_Owner(), Dialog->Design_Owners[2])
      << "back under its design owner";

  // Removed, then added again from the file: its designs come along.
  Select(2);
  Press(4);
  // The design must be gone at this point. Otherwise finding it after the load would not prove
  // that it came from the file.
  EXPECT_EQ(Vehicle_Designs.Find_By_Name("Pathfinder"), 0);
  Next_File = With;
  Press(2);
  ASSERT_EQ(Dialog->Setup_Empire_Count, 2);
  EXPECT_EQ(Dialog->Setup_Empires[2]->Empire_Name, "Birch");
  const uint16_t Id = Vehicle_Designs.Find_By_Name("Pathfinder");
  ASSERT_NE(Id, 0);
  // Compared with the new entry's design owner as it is now; the entry removed above may have had
  // another.
  EXPECT_EQ(Vehicle_Designs.Get_Design(Id)->Get_Owner(), Dialog->Design_Owners[2]);
  Headless_Interface_Log().Clear();
  Click_Button(Dialog->Get_Accept_Buttons(), 1, 1);
  ASSERT_TRUE(Dialog->Accepted()) << Last_Message();
  // Begin Game hands the design from its setup owner to the player number of the entry, which is 2
  // for the second row.
  EXPECT_EQ(Vehicle_Designs.Get_Design(Id)->Get_Owner(), 2);
}

TEST_F(PlayerList, DesignsOfAnEmpireThatDoesNotFitAreFreed) {
  auto Spender = Human_Empire("Spender");
  Spender->Player = 1;
  Spender->Race_Traits->Add_Trait(Costly_Trait());
  // Owner 1 matches the player number given to the empire above, so that the design is saved with
  // it.
  Sound_Design(1, "Orphan");
  const std::string File = Folder.Tree.Path() + "spender.emp";
  ASSERT_TRUE(Save_Empire(*Spender, File, true));
  // Empties the design table, so a design found from here on can come only from the file.
  Vehicle_Designs.Reset();
  File_Dialog_Test::TFile_Dialog_Answers Answers(File);
  // The file brings its design when the empire fits.
  Press(2);
  ASSERT_EQ(Dialog->Setup_Empire_Count, 1);
  ASSERT_NE(Vehicle_Designs.Find_By_Name("Orphan"), 0);
  Select(1);
  // The removal frees the design of the first load. If one is found at the end, it was left by the
  // refused load.
  Press(4);
  Set_Racial_Setting(1);  // None (0)
  Press(2);
  EXPECT_EQ(Dialog->Setup_Empire_Count, 0);
  EXPECT_EQ(Last_Message(), "Invalid Empire");
  EXPECT_EQ(Vehicle_Designs.Find_By_Name("Orphan"), 0) << "no design is left under an owner no entry has";
}

}  // namespace

namespace {

using namespace Setup_Test;

// The six empire pages, the culture table and the filled player list in
// both layouts, saved under the build's screenshots/ to be looked at.
TEST(Empire_Setup_Screens, SixPagesCultureTableAndPlayerListInBothLayouts) {
  for (const bool Large : {true, false}) {
    SCOPED_TRACE(Large ? "large" : "small");
    // The screen size is set before any screen is built, so that each is laid out for it.
    TScreen_Size Screen(Large ? 1024 : 800, Large ? 768 : 600);
    TSetup_Folder Folder;
    const std::string Layout = Large ? "1024x768" : "800x600";
    // Returns the picture as well as saving it, so that a caller can check its size.
    const auto Save = [&Layout](QWidget& Form, const std::string& Name) {
      const QImage Shot = Form.grab().toImage();
      EXPECT_TRUE(Shot.save(QString::fromStdString(Ui_Test::Screenshot_Path(Name + "_" + Layout + ".png"))));
      return Shot;
    };
    TBitmap Starmap;
    Path_Settings->Load_Graphic(&Starmap, (Large ? Path_Settings->Get_Systems_1024_Folder()
                                                 : Path_Settings->Get_Systems_800_Folder()) +
                                              "starmap.bmp");
    auto Empire = Human_Empire("Thessaly");
    Empire->Set_Email_And_Password("iro@example.org", "amber");
    Empire->Society_Description = "Traders of the inner lanes, patient and exact.";
    Empire->Race_Traits->Set_Culture(2);
    Empire->Race_Traits->Add_Trait(Costly_Trait());
    {
      // The empire and the background are declared outside this block, so they outlive the screen
      // that holds pointers to them.
      TDlg_Player_Setup Setup;
      Setup.Set_Background(&Starmap);
      Setup.Load_Empire(Empire.get());
      Setup.Set_Racial_Points(2000);
      Setup.show();
      for (int32_t Page = 1; Page <= 6; ++Page) {
        Click_Button(Setup.Get_Page_Tabs(), 1, Page);
        if (Page == 4) Click_Arrow(Setup.Characteristic_Boxes[3], false);
        std::string Name = Setup.Get_Page_Name(Page);
        // Page names go into file names, so "General Details" becomes "General_Details".
        std::replace(Name.begin(), Name.end(), ' ', '_');
        const QImage Shot = Save(Setup, "empire_setup_" + std::to_string(Page) + "_" + Name);
        // The empire setup must fill the whole screen in both layouts.
        ASSERT_EQ(Shot.size(), QSize(Screen_Width(), Screen_Height()));
      }
      TDlg_Culture_Compare Compare(&Setup);
      if (Large) Compare.Set_Tall();
      Compare.show();
      Save(Compare, "culture_compare");
    }
    TDlg_Game_Setup Game;
    Game.Set_Background(&Starmap);
    Game.show();
    const char* Names[] = {"Alder", "Birch", "Cedar"};
    for (int32_t N = 0; N < 3; ++N) {
      // N is copied into the callback and Names taken by reference. N clicks on the right arrow
      // give the three entries three different races.
      Ui_Test::When_Showing<TDlg_Player_Setup>([N, &Names](TDlg_Player_Setup* Screen) {
        Type(Screen->Empire_Name_Box, Names[N]);
        Type(Screen->Emperor_Name_Box, "Iro Venn");
        for (int32_t Step = 0; Step < N; ++Step) Click(Screen->Style_Panel, Screen->Style_Panel->width() - 5, 60);
        Click_Button(Screen->Get_Accept_Buttons(), 1, 1);
      });
      Click_Button(Game.Player_Buttons, 1, 1);
    }
    EXPECT_EQ(Game.Setup_Empire_Count, 3);
    Save(Game, "player_list");
  }
}

}  // namespace
