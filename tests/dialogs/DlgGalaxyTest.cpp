// The galaxy map dialog, the notes editor it opens and the pick-object
// pop-up, in the real main window's world of two explored systems
// ("Veyra" at cell (0, 0), "Oskan" at (5, 5)).
#include "dialogs/DlgGalaxy.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "dialogs/DlgNotes.h"
#include "dialogs/DlgPickObject.h"
#include "empires/EmpireOptions.h"
#include "empires/EmpirePolitics.h"
#include "interface/CommandDialogsTestSupport.h"
#include "interface/MainWindowWorld.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqList.h"
#include "interface/OrqTextButtons.h"
#include "interface/SelectAnythingSupport.h"
#include "platform/QtBridge.h"

namespace main_window_test {
namespace {

// Checks the dialogs by sending them clicks, moves and keys, then reading their labels, the
// empire's options and the systems' notes. Overlays are judged by comparing pictures: the map is
// repainted on demand and its backing bitmap deep-copied, so a later repaint cannot alter an
// earlier picture. The fixture switches names and distances off to give a plain starting map. The
// current player decides whose notes and options a dialog works on, so tests that switch player do
// so before building the dialog. Where one dialog opens another, the handler for the second is set
// up before the click that opens it.
QImage Map_Image(TDlg_Galaxy& Dialog) {
  Dialog.Paint_Map();
  return Bitmap_Image(Dialog.Get_Map().Backing()).copy();
}

// sendEvent delivers at once and does not take ownership, so the event can live on the stack and
// its effects can be checked as soon as this returns.
void Key_With(QWidget* Target, int Key, Qt::KeyboardModifiers Modifiers) {
  QKeyEvent Event(QEvent::KeyPress, Key, Modifiers);
  QCoreApplication::sendEvent(Target, &Event);
}

class Galaxy_Dialog : public Main_Window_World {
protected:
  void SetUp() override {
    Main_Window_World::SetUp();
    // Has to follow the base SetUp, which builds the empires. Both options must be off because
    // later tests click their buttons once and expect them on.
    Empires()[1]->Options->Galaxy_Show_Names = false;
    Empires()[1]->Options->Galaxy_Show_Distances = false;
  }
  static TSystem& Oskan() { return *System_List().Get_System(2); }
};

TEST_F(Galaxy_Dialog, NotesAreSavedByOkOrEnterOnlyAndKeptPerEmpire) {
  struct TCase {
    const char* Name;
    std::function<void(TDlg_Notes&)> Act;
    bool Saved;
  };
  const TCase Cases[] = {
      {"OK", [](TDlg_Notes& D) { D.Button_Click(TDlg_Notes::Id_Ok); }, true},
      {"Enter in the text", [](TDlg_Notes& D) { Key_With(D.Get_Notes_Box().Memo(), Qt::Key_Return, Qt::NoModifier); }, true},
      {"Shift+Enter", [](TDlg_Notes& D) { Key_With(D.Get_Notes_Box().Memo(), Qt::Key_Return, Qt::ShiftModifier); }, true},
      {"Ctrl+Enter", [](TDlg_Notes& D) { Key_With(D.Get_Notes_Box().Memo(), Qt::Key_Enter, Qt::ControlModifier); }, true},
      {"Esc", [](TDlg_Notes& D) { Key_With(D.Get_Notes_Box().Memo(), Qt::Key_Escape, Qt::NoModifier); }, false},
      {"Cancel", [](TDlg_Notes& D) { D.Button_Click(TDlg_Notes::Id_Cancel); }, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Reset in each round, since a saving case leaves the new text behind. The last case cancels,
    // so "old" is also what the checks after the loop find for empire 1.
    Oskan().Set_Notes(1, "old");
    TDlg_Notes Dialog(Main);
    Dialog.Set_System(2);
    EXPECT_EQ(Dialog.Get_Notes_Box().GetText(), "old");
    EXPECT_EQ(Dialog.Get_Heading(), "Notes for Oskan");
    Dialog.Get_Notes_Box().SetText("Rich asteroid belt");
    // Shown first so that the visibility check after the action proves a close; a dialog that was
    // never shown is invisible anyway.
    Dialog.show();
    C.Act(Dialog);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Oskan().Get_Notes(1), C.Saved ? "Rich asteroid belt" : "old");
    // The Enter variants must act as OK and not reach the editor as a line break.
    EXPECT_EQ(Dialog.Get_Notes_Box().GetText().find('\n'), std::string::npos);
  }
  // Another empire's notes of the same system are its own.
  Current_Player = 2;
  TDlg_Notes Other(Main);
  // Built while empire 2 is the current player, so it starts empty although empire 1 has notes on
  // this system.
  Other.Set_System(2);
  EXPECT_EQ(Other.Get_Notes_Box().GetText(), "");
  Other.Get_Notes_Box().SetText("Enemy yards");
  Other.Button_Click(TDlg_Notes::Id_Ok);
  EXPECT_EQ(Oskan().Get_Notes(2), "Enemy yards");
  EXPECT_EQ(Oskan().Get_Notes(1), "old");
  // Back to empire 1, whose explored flag decides the headings checked below.
  Current_Player = 1;

  // Without a system, or one not explored, the heading says so; OK then
  // saves nothing.
  TDlg_Notes None(Main);
  // System numbers start at 1, so 0 stands for no system.
  None.Set_System(0);
  EXPECT_EQ(None.Get_Heading(), "Notes for Unexplored System");
  None.Get_Notes_Box().SetText("lost");
  None.Button_Click(TDlg_Notes::Id_Ok);
  // Looks through all the systems, so text stored under a wrong number would be found as well.
  for (int32_t S = 1; S <= System_List().Count(); ++S) EXPECT_NE(System_List().Get_System(S)->Get_Notes(1), "lost");
  Oskan().Set_Explored_By(1, false);
  TDlg_Notes Unexplored(Main);
  Unexplored.Set_System(2);
  EXPECT_EQ(Unexplored.Get_Heading(), "Notes for Unexplored System");
}

TEST_F(Galaxy_Dialog, ViewsPickTheirOverlaysAndTheClaimEmpires) {
  // Known without a treaty empire 2 counts as an enemy; a treaty makes it
  // an ally.
  TEmpire_Politics& Politics = *Empires()[1]->Politics;
  Politics.Set_Treaty(2, Treaty_None, false);
  // Gives the flags for empires 1 and 2 as two digits. "10" is the player alone and "11" the
  // player with empire 2, so the player's own claims count in the ally view and not in the enemy
  // view.
  const auto Chosen = [](int32_t View) {
    const TEmpire_Flags F = TDlg_Galaxy::Claim_Empires(View);
    return std::to_string(F[0]) + std::to_string(F[1]);
  };
  EXPECT_EQ(Chosen(TDlg_Galaxy::View_Ally_Claimed), "10");
  EXPECT_EQ(Chosen(TDlg_Galaxy::View_Enemy_Claimed), "01");
  // Non-aggression is already enough to move empire 2 from the enemy view to the ally view.
  Politics.Set_Treaty(2, Treaty_Non_Aggression, false);
  EXPECT_EQ(Chosen(TDlg_Galaxy::View_Ally_Claimed), "11");
  EXPECT_EQ(Chosen(TDlg_Galaxy::View_Enemy_Claimed), "00");
  Politics.Set_Treaty(2, Treaty_War, false);
  EXPECT_EQ(Chosen(TDlg_Galaxy::View_Enemy_Claimed), "01");
  EXPECT_EQ(Chosen(TDlg_Galaxy::View_Ally_Claimed), "10");


  // Gives the avoid view a system to mark; its picture is later expected to differ from the
  // presence view.
  Empires()[1]->Add_System_To_Avoid(2);
  TDlg_Galaxy Dialog(Main);
  EXPECT_EQ(Dialog.Get_Selected_Tab(), TDlg_Galaxy::View_Presence);
  const QImage Presence = Map_Image(Dialog);
  std::vector<QImage> Views;
  // Button rows count from 1 and the vector from 0, so Views[1] is the picture taken after
  // clicking row 2.
  for (int32_t Row = 1; Row <= 6; ++Row) {
    Dialog_Test::Click_Column_Row(Dialog, Row);
    Views.push_back(Map_Image(Dialog));
  }
  // The first row is the view the dialog opens in, so choosing it must change nothing.
  EXPECT_EQ(Views[0], Presence);
  EXPECT_NE(Views[1], Presence);  // avoid: marked, on plain systems
  EXPECT_NE(Views[1], Views[4]);
}

TEST_F(Galaxy_Dialog, ShowNamesLastsAndHoverShowsNotesAndAClickEditsThem) {
  Oskan().Set_Notes(1, "Watch the border");
  {
    TDlg_Galaxy Dialog(Main);
    const QImage Plain = Map_Image(Dialog);
    Dialog_Test::Click_Column_Row(Dialog, TDlg_Galaxy::Id_Show_Names);
    EXPECT_NE(Map_Image(Dialog), Plain);
  }
  EXPECT_TRUE(Empires()[1]->Options->Galaxy_Show_Names);
  TDlg_Galaxy Dialog(Main);
  EXPECT_TRUE(Dialog.Get_Button_Down(TDlg_Galaxy::Id_Show_Names));

  // A cell is 8 pixels wide, so the middle of Oskan's cell (5, 5) is at 5 * 8 + 4 = 44 both ways.
  Ui_Test::Move(&Dialog.Get_Map(), 44, 44);
  EXPECT_EQ(Dialog.Get_Hovered_System(), 2);
  EXPECT_EQ(Dialog.Get_Notes_Label().text().toStdString(), "Watch the border");
  // Leaving clears the hovered system but not the label, which keeps the last notes shown.
  Ui_Test::Leave(&Dialog);
  EXPECT_EQ(Dialog.Get_Hovered_System(), 0);
  EXPECT_EQ(Dialog.Get_Notes_Label().text().toStdString(), "Watch the border");

  Ui_Test::When_Showing<TDlg_Notes>([](TDlg_Notes* Notes) {
    EXPECT_EQ(Notes->Get_System(), 2);
    Notes->Get_Notes_Box().SetText("Cleared");
    Notes->Button_Click(TDlg_Notes::Id_Ok);
  });
  // Pixel 40 is the first of cell 5 (5 * 8), so this lands on Oskan's corner, not its middle.
  Ui_Test::Press(&Dialog.Get_Map(), 40, 40);
  EXPECT_EQ(Oskan().Get_Notes(1), "Cleared");
  // The label follows the edit at once, with no new mouse move.
  EXPECT_EQ(Dialog.Get_Notes_Label().text().toStdString(), "Cleared");
}

TEST_F(Galaxy_Dialog, NotesWrittenFromTheGalaxyViewShowOnHoverSurviveSavingAndStayPrivate) {
  // Filled inside the handler, because the dialog and its label are gone by the time the click
  // below returns.
  std::string Hover_Text;
  Ui_Test::When_Showing<TDlg_Galaxy>([&Hover_Text](TDlg_Galaxy* Galaxy) {
    // Set up before the press, since the press opens the notes editor and the lines after it need
    // the editor closed again.
    Ui_Test::When_Showing<TDlg_Notes>([](TDlg_Notes* Notes) {
      Notes->Get_Notes_Box().SetText("Ion storms near the gate");
      Ui_Test::Key(Notes->Get_Notes_Box().Memo(), Qt::Key_Return);
    });
    Ui_Test::Press(&Galaxy->Get_Map(), 44, 44);
    // Moves off to Veyra's cell and back, so the text read next comes from a fresh hover and not
    // from the edit itself.
    Ui_Test::Move(&Galaxy->Get_Map(), 2, 2);
    Ui_Test::Move(&Galaxy->Get_Map(), 44, 44);
    Hover_Text = Galaxy->Get_Notes_Label().text().toStdString();
    // Closes the galaxy dialog so that the click on the main window can return.
    Ui_Test::Key(Galaxy, Qt::Key_Escape);
  });
  Main->Galaxy_View_Click(TMouse_Button::Right);
  EXPECT_EQ(Hover_Text, "Ion storms near the gate");

  const std::vector<uint8_t> Saved =
      Write_Stream([](TStream_Writer& Writer) { Oskan().Write_To_Stream(Writer, false, false); });
  TSystem Loaded;
  // Read with the same two flags as the write, into a system that never held notes, so text found
  // there must come from the stream.
  Read_Stream(Saved, [&Loaded](TStream_Reader& Reader) { Loaded.Read_From_Stream(Reader, false, false); });
  EXPECT_EQ(Loaded.Get_Notes(1), "Ion storms near the gate");
  EXPECT_EQ(Loaded.Get_Notes(2), "");

  Current_Player = 2;
  TDlg_Galaxy Other(Main);
  // The system is still found under the pointer for empire 2, so the empty label means it has no
  // notes of its own, not that the hover missed.
  Ui_Test::Move(&Other.Get_Map(), 44, 44);
  EXPECT_EQ(Other.Get_Hovered_System(), 2);
  EXPECT_EQ(Other.Get_Notes_Label().text().toStdString(), "");
  Current_Player = 1;
}

TEST_F(Galaxy_Dialog, GotoSystemMovesTheMainMapOnlyForAPickedName) {
  TDlg_Galaxy Dialog(Main);
  Dialog.show();
  // A marker value: it must have been replaced once the main map has moved.
  Current_Sector = 12;
  {
    // The answer 0 is a cancel. The block ends this answerer before the next one is made.
    Ui_Test::TPick_Answerer<TDlg_Select_List> Cancel({0});
    Dialog_Test::Click_Column_Row(Dialog, TDlg_Galaxy::Id_Goto_System);
  }
  EXPECT_TRUE(Dialog.isVisible());
  // A cancelled list leaves both the dialog open and the main map where it was.
  EXPECT_EQ(Current_System, 1);
  Ui_Test::TPick_Answerer<TDlg_Select_List> Oskan_Row({1});  // "Oskan" sorts first
  Dialog_Test::Click_Column_Row(Dialog, TDlg_Galaxy::Id_Goto_System);
  EXPECT_EQ(Oskan_Row.Listed.back().size(), 2u);
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Current_System, 2);
  EXPECT_EQ(Current_Sector, 170);
}

TEST_F(Galaxy_Dialog, PickModeReturnsTheNearestSystemOfALeftClickOnly) {
  TDlg_Galaxy Dialog(Main);
  Dialog.Set_Pick_Mode(1);
  // The six view rows are blank and disabled while picking; the show-distances row further down
  // still works.
  for (int32_t Row = 1; Row <= 6; ++Row) {
    EXPECT_TRUE(Dialog.Get_Button_Disabled(Row)) << Row;
    EXPECT_EQ(Dialog.Get_Buttons().Get_Button_Caption(1, Row), "");
  }
  EXPECT_EQ(Dialog.Get_Notes_Label().text().toStdString(),
            "All distances shown in light years from system highlighted with pointer.");
  // Distances need a hovered system.
  const QImage Without = Map_Image(Dialog);
  Dialog_Test::Click_Column_Row(Dialog, TDlg_Galaxy::Id_Show_Distances);
  EXPECT_TRUE(Empires()[1]->Options->Galaxy_Show_Distances);
  // The option is on, but with no system hovered there is nothing to measure from, so the picture
  // stays the same.
  EXPECT_EQ(Map_Image(Dialog), Without);
  // The middle of Veyra's cell (0, 0).
  Ui_Test::Move(&Dialog.Get_Map(), 4, 4);
  EXPECT_NE(Map_Image(Dialog), Without);

  Dialog.show();
  // A right click neither closes the dialog nor picks, and 0 means nothing picked.
  Ui_Test::Mouse(&Dialog.Get_Map(), QEvent::MouseButtonPress, 500, 300, Qt::RightButton);
  EXPECT_TRUE(Dialog.isVisible());
  EXPECT_EQ(Dialog.Get_Picked_System(), 0);
  // 500 / 8 and 300 / 8 give cell (62, 37). Oskan is 57 and 32 cells away, Veyra 62 and 37.
  Ui_Test::Press(&Dialog.Get_Map(), 500, 300);  // far from both: Oskan is nearer
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.Get_Picked_System(), 2);

  TDlg_Galaxy Cancelled(Main);
  Cancelled.Set_Pick_Mode(1);
  Cancelled.show();
  // Row 14 closes the dialog without a pick, so the result stays 0.
  Dialog_Test::Click_Column_Row(Cancelled, 14);
  EXPECT_FALSE(Cancelled.isVisible());
  EXPECT_EQ(Cancelled.Get_Picked_System(), 0);
}

TEST_F(Galaxy_Dialog, PickObjectAsksEvenForOneAndCancelOrEscGiveNothing) {
  TShip& A = Frigate(1, 1, 40);
  TShip& B = Frigate(1, 1, 40);
  TWordList Two;
  Two.Add(A.Id);
  Two.Add(B.Id);
  // The pop-up's list rows count from 0, unlike the button rows: row 1 is the second entry, B,
  // whose Id must come back.
  Ui_Test::When_Showing<TDlg_Pick_Object>([](TDlg_Pick_Object* Pick) {
    EXPECT_EQ(Pick->Get_Title_Label().text().toStdString(), "Please select target to attack:");
    Dialog_Test::Click_List_Row(Pick->Get_Object_List(), 1);
  });
  EXPECT_EQ(Pick_Object(Main, Two, "Please select target to attack:"), B.Id);

  TWordList One;
  One.Add(A.Id);
  // Counts the pop-ups that really appeared. A result of 0 alone could also come from a call that
  // never asked.
  int32_t Shown = 0;
  Ui_Test::When_Showing<TDlg_Pick_Object>([&Shown](TDlg_Pick_Object* Pick) {
    ++Shown;
    Ui_Test::Key(Pick, Qt::Key_Escape);
  });
  EXPECT_EQ(Pick_Object(Main, One, "Please select star to use:"), 0);
  Ui_Test::When_Showing<TDlg_Pick_Object>([&Shown](TDlg_Pick_Object* Pick) {
    ++Shown;
    Pick->Get_Buttons().OnButtonClicked(1);
  });
  EXPECT_EQ(Pick_Object(Main, One, "Please select star to use:"), 0);
  EXPECT_EQ(Shown, 2);
}

TEST_F(Galaxy_Dialog, Screenshots) {
  // More systems, one avoided, so the views have something to show.
  const uint8_t Places[][2] = {{12, 8}, {30, 20}, {44, 10}, {60, 40}, {20, 36}};
  // The world already holds two systems, so these become 3 to 7 in table order.
  for (const auto& P : Places) {
    const int32_t N = System_List().Append_System();
    System_List().Get_System(N)->Set_Position(static_cast<uint8_t>(N), P[0], P[1]);
    System_List().Get_System(N)->Set_Name("Outpost " + std::to_string(N));
    System_List().Get_System(N)->Set_Explored_By(1, true);
  }
  // System 4 is the second place in the table, (30, 20).
  Empires()[1]->Add_System_To_Avoid(4);
  Empires()[1]->Options->Galaxy_Show_Names = true;
  Oskan().Set_Notes(1, "Watch the border");
  // Pending events are handled before the grab so that the widget is laid out and painted as a
  // player would see it.
  const auto Shot = [](QWidget& W, const std::string& Name) {
    W.show();
    QApplication::processEvents();
    EXPECT_TRUE(W.grab().save(QString::fromStdString(Shots + Name), "PNG"));
  };
  TDlg_Galaxy Views(Main);
  Ui_Test::Move(&Views.Get_Map(), 44, 44);
  Shot(Views, "galaxy_presence.png");
  Dialog_Test::Click_Column_Row(Views, 2);
  Shot(Views, "galaxy_avoid.png");
  Views.close();

  TDlg_Galaxy Pick(Main);
  Pick.Set_Pick_Mode(1);
  // The fixture left distances off, so this one click turns them on.
  Dialog_Test::Click_Column_Row(Pick, TDlg_Galaxy::Id_Show_Distances);
  // Hovers the middle of the cell of system 4, because distances are drawn only from a hovered
  // system.
  Ui_Test::Move(&Pick.Get_Map(), 30 * 8 + 4, 20 * 8 + 4);
  Shot(Pick, "galaxy_pick_distances.png");
  Pick.close();

  TDlg_Notes Notes(Main);
  Notes.Set_System(2);
  Shot(Notes, "notes_dialog.png");
}

}  // namespace
}  // namespace main_window_test
