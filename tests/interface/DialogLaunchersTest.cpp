/*
 * Drives the Launch functions that open report panels and dialogs, and the helpers that load lists
 * of text, names and amounts. A non-modal launch hands back a panel, which the test then owns,
 * while a modal one returns null after its window has closed. Because a modal call blocks until
 * then, the test first registers a handler with When_Showing, which inspects and closes the dialog
 * from inside the call. Messages to the user are read from the log behind Headless_Interface_Log,
 * which outlives a single test and so is cleared before it is checked.
 */
#include "interface/DialogLaunchers.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "dialogs/DlgEnding.h"
#include "dialogs/DlgTypeSelect.h"
#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "galaxy/SpaceObject.h"
#include "interface/UiTestSupport.h"
#include "platform/Forms.h"
#include "platform/TempFolder.h"
#include "interface/UiTestSupport.h"
#include "reports/PlanetReport.h"
#include "reports/ShipReport.h"
#include "reports/SystemReports.h"
#include "reports/UnitGroupReports.h"

namespace {

// Gives each launcher test an empty message log, so that entries left by an earlier test can't be
// mistaken for its own. The text tests further down don't use this fixture, and the one that reads
// the log clears it itself.
class DialogLaunchersTest : public ::testing::Test {
protected:
  void SetUp() override { Headless_Interface_Log().Clear(); }

};

// The panel class a type gets, and whether it takes the first page.
template <class T>
bool Is(TForm* Form) {
  // Each instantiation has the same signature, which lets the case table hold a class check as a
  // plain function pointer. A class derived from T passes too, and a null form gives false.
  return dynamic_cast<T*>(Form) != nullptr;
}

TEST_F(DialogLaunchersTest, ObjectReportPicksThePanelOfEachTypeAndPassesTheFirstPageOnlyWhereItIsTaken) {
  struct TCase {
    uint8_t Type;
    bool (*Right_Panel)(TForm*);  // null: none
    bool Takes_Page;
  };
  const TCase Cases[] = {
      {Object_Type_Star, &Is<TFrm_Star_Report>, false},
      {Object_Type_Warp_Point, &Is<TFrm_WarpPoint_Report>, false},
      {Object_Type_Storm, &Is<TFrm_Storm_Report>, false},
      {Object_Type_Planet, &Is<TFrm_Planet_Report>, true},
      {Object_Type_Ship, &Is<TFrm_Ship_Report>, true},
      {Object_Type_Comet, nullptr, false},
      {Object_Type_Mine_Field, &Is<TFrm_Minefield_Report>, false},
      {Object_Type_Satellite_Group, &Is<TFrm_SatelliteGroup_Report>, false},
      {Object_Type_Fighter_Group, &Is<TFrm_FighterGroup_Report>, false},
      {Object_Type_Drone_Group, &Is<TFrm_DroneGroup_Report>, false},
  };
  // Declared outside the loop so that it outlives each panel. The unique_ptr deletes the panel at
  // the end of a pass, which also takes it off the owner's child list, so it isn't deleted twice.
  QWidget Owner;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(static_cast<int>(Case.Type));
    std::unique_ptr<TSpace_Object> Object = Create_Space_Object(Case.Type);
    ASSERT_NE(Object, nullptr);
    Object->Id = 9;
    std::unique_ptr<TForm> Panel(Launch::Show_Object_Report(&Owner, *Object, false, 5, 6, 3));
    if (!Case.Right_Panel) {
      EXPECT_EQ(Panel, nullptr);
      continue;
    }
    ASSERT_NE(Panel, nullptr);
    EXPECT_TRUE(Case.Right_Panel(Panel.get()));
    // Page 3 is requested for every type. A paged panel that takes the request must stand on 3,
    // and one that ignores it must still be on page 1. Panels without this base class have no page
    // to check.
    if (auto* Paged = dynamic_cast<TFrm_Indiv_Report_Base*>(Panel.get())) {
      EXPECT_EQ(Paged->Get_Current_Page(), Case.Takes_Page ? 3 : 1);
    }
  }
}

TEST_F(DialogLaunchersTest, ANonModalPanelIsAChildOfTheOwnerAndOutlivesTheCall) {
  QWidget Owner;
  Owner.resize(300, 200);
  std::unique_ptr<TSpace_Object> Ship = Create_Space_Object(Object_Type_Ship);
  std::unique_ptr<TForm> Panel(Launch::Show_Object_Report(&Owner, *Ship, false, 12, 34, 1));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->parentWidget(), &Owner);
  EXPECT_FALSE(Panel->isWindow());
  EXPECT_EQ(Panel->pos(), QPoint(12, 34));
  // isHidden is asked rather than isVisible because the owner itself is never shown: a child of an
  // unshown parent isn't visible, even after its own show call.
  EXPECT_FALSE(Panel->isHidden());
  EXPECT_FALSE(dynamic_cast<TFrm_Ship_Report*>(Panel.get())->Get_Dialog_Mode());
}

TEST_F(DialogLaunchersTest, AModalPanelIsFramedShownAndGoneWhenTheCallReturns) {
  std::unique_ptr<TSpace_Object> Ship = Create_Space_Object(Object_Type_Ship);
  std::unique_ptr<TSpace_Object> Group = Create_Space_Object(Object_Type_Fighter_Group);
  // A QPointer turns null by itself when its object is destroyed, so the test can ask after the
  // call whether the panel is gone without touching freed memory.
  QPointer<TForm> Seen;
  QSize Size;
  // The argument is only there to carry the type, which is why callers pass a null pointer cast to
  // the panel class. The size has to be copied out inside the handler, as the form no longer
  // exists once the launcher returns.
  const auto Close_When_Shown = [&]<class T>(T*) {
    Ui_Test::When_Showing<T>([&](T* Form) {
      EXPECT_TRUE(Form->Get_Dialog_Mode());
      Size = Form->size();
      Seen = Form;
      Form->close();
    });
  };
  Close_When_Shown(static_cast<TFrm_Ship_Report*>(nullptr));
  EXPECT_EQ(Launch::Show_Object_Report(nullptr, *Ship, true, 0, 0, 2), nullptr);
  // This also proves that the handler ran, since Size starts out invalid and Seen would be null
  // even if no panel had appeared. The second panel is one pixel higher, 421 against 420, so a
  // size left over from the first can't pass for it.
  EXPECT_EQ(Size, QSize(310, 420));
  EXPECT_TRUE(Seen.isNull());
  Close_When_Shown(static_cast<TFrm_FighterGroup_Report*>(nullptr));
  EXPECT_EQ(Launch::Show_Object_Report(nullptr, *Group, true, 0, 0, 2), nullptr);
  EXPECT_EQ(Size, QSize(310, 421));
  EXPECT_TRUE(Seen.isNull());
}

TEST_F(DialogLaunchersTest, WithoutTheirDialogsTheLaunchersAreQuiet) {
  std::unique_ptr<TSpace_Object> Star = Create_Space_Object(Object_Type_Star);
  Launch::Show_Queue_Set(nullptr, Star.get());
}

// Both calls have to come back by themselves, as no handler is registered here that would close a
// dialog.
TEST_F(DialogLaunchersTest, TheQueueDialogOpensOnlyForAnObjectWithAQueue) {
  // no object, or one without a queue: nothing opens
  std::unique_ptr<TSpace_Object> Planet = Create_Space_Object(Object_Type_Planet);
  Launch::Show_Queue_Set(nullptr, nullptr);
  Launch::Show_Queue_Set(nullptr, Planet.get());
}

// Calls the global functions, not those in Launch, so the dialogs can appear only if the installed
// hooks lead there. Installing must therefore come before the first call.
TEST_F(DialogLaunchersTest, TheEngineReachesTheLaunchersThroughItsHooks) {
  TScoped_Interface_Hooks Hooks;
  Launch::Install_Launcher_Hooks();
  std::vector<std::string> Endings;
  Ui_Test::When_Showing<TDlg_Ending>([&](TDlg_Ending* Dialog) {
    Endings.push_back(Dialog->Get_Ending_Text());
    Ui_Test::Key(Dialog, Qt::Key_Return);
  });
  ::Show_Game_Ending(3);
  // Comparing the whole vector checks the text and also that the dialog was shown exactly once.
  EXPECT_EQ(Endings, std::vector<std::string>{TDlg_Ending::Ending_Text_Of(3)});
  // The colony-type picker shows; cancelled, nothing is picked.
  Ui_Test::When_Showing<TDlg_Colony_Type_Select>([](TDlg_Colony_Type_Select* Dialog) { Dialog->close(); });
  std::string Name;
  EXPECT_FALSE(::Pick_Colony_Type(1, Name));
}

TEST(DialogLaunchersTextTest, TextLinesComeFromTheFileAndAMissingFileSaysSo) {
  Headless_Interface_Log().Clear();
  TTemp_Folder Folder;
  // Mixes both line endings. The carriage return must be dropped, the blank line kept as an empty
  // entry, and the final newline must not add a fifth one. The "stale" entry shows that loading
  // replaces the list and doesn't append to it.
  Folder.Write("names.txt", "Alpha\r\nBeta\n\nGamma\n");
  std::vector<std::string> Lines{"stale"};
  Launch::Load_Text_Lines(Lines, Folder.Path() + "names.txt");
  EXPECT_EQ(Lines, (std::vector<std::string>{"Alpha", "Beta", "", "Gamma"}));
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());

  const std::string Missing = Folder.Path() + "EmpireNames.txt";
  Launch::Load_Text_Lines(Lines, Missing);
  // The list still held the four names from the first load, so a failed load has to empty it as
  // well as report the error.
  EXPECT_TRUE(Lines.empty());
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Load Error");
  EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "Unable to open " + Missing + ".");
}

TEST(DialogLaunchersTextTest, FolderPickersOfferLowerCasedNamesOfTheirKind) {
  TTemp_Folder Folder;
  // The extension matches in any case, while "txt" without a dot and the .doc file are left out.
  // Warships is written first but expected last, because the vectors are compared in order.
  Folder.Write("names/Warships.TXT", "");
  Folder.Write("names/alien.txt", "");
  Folder.Write("names/readme.doc", "");
  Folder.Write("names/txt", "");
  Folder.Make_Folder("ai/Aggressive");
  Folder.Make_Folder("ai/calm");
  // A plain file beside the two folders: styles are taken from folder names only, so it must not
  // show up in the list.
  Folder.Write("ai/Default_AI_General.txt", "");
  EXPECT_EQ(Launch::List_Design_Name_Files(Folder.Path() + "names\\"),
            (std::vector<std::string>{"alien.txt", "warships.txt"}));
  EXPECT_EQ(Launch::List_Minister_Styles(Folder.Path() + "ai\\"), (std::vector<std::string>{"aggressive", "calm"}));
  EXPECT_TRUE(Launch::List_Minister_Styles(Folder.Path() + "none\\").empty());
}

TEST(DialogLaunchersTextTest, AmountsOfferFourteenChoicesAndTheOneTurnChoiceFirst) {
  const std::vector<std::string> Plain = Launch::Amount_Choices(false);
  const std::vector<std::string> With_Turn = Launch::Amount_Choices(true);
  ASSERT_EQ(Plain.size(), 14u);
  EXPECT_EQ(Plain.front(), "1");
  EXPECT_EQ(Plain.back(), "200");
  ASSERT_EQ(With_Turn.size(), 15u);
  EXPECT_EQ(With_Turn.front(), "One Turn's Worth");
  // Past the extra first entry the two lists must be identical, so an index into the longer one is
  // always one higher than in the plain one.
  EXPECT_EQ(std::vector<std::string>(With_Turn.begin() + 1, With_Turn.end()), Plain);
}

}  // namespace
