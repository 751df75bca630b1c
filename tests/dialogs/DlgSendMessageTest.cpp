// The diplomatic message composer offscreen: the types it offers, the
// demand kinds, starting again, the prompts for targets and packages, and
// sending; then two human empires that talk to each other through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AIPoliticsScripts.h"
#include "dialogs/DlgSelectPackage.h"
#include "dialogs/DlgSelectTrade.h"
#include "dialogs/DlgSendMessage.h"
#include "dialogs/DiplomacyDialogsSupport.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/EmpirePolitics.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/InterfaceHooks.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/SelectAnythingSupport.h"
#include "reports/RelationsNamesSupport.h"

namespace {

using talks_test::Click_Column_Row;
using talks_test::Click_Group_Item;
using talks_test::Click_Line;
using talks_test::Type_Text;
using TNames = std::vector<std::string>;

// Plays diplomacy through the composer: a message is chosen, filled, typed and sent by clicks,
// then looked up in the receiver's log. The composer speaks for the current player to the empire
// it is opened for, and what it offers depends on treaties, game options and messages already
// received, so a situation must be arranged before the dialog is opened. Prompts that a chosen
// line brings up are answered by handlers set before the click. The helpers turn type numbers into
// line texts, deliver messages without a dialog and collect what one empire heard from another.
TNames Names_Of(std::initializer_list<int32_t> Types) {
  TNames Names;
  for (int32_t Type : Types) Names.push_back(Get_Message_Type_Name(Type));
  return Names;
}

// Sender tells Receiver something of Type; it reaches Receiver's log.
void Receive(uint8_t Type, uint8_t Sender, uint8_t Receiver, uint8_t Treaty = 0) {
  // Goes straight to message processing without a composer, so a test can put an open offer in
  // front of a player cheaply.
  TPolitics_Message_Values Message;
  Message.Set_Header(Type, Sender, Receiver, 2);
  Message.Treaty = Treaty;
  // A trade carries both an offered and a requested package, a gift only an offered one; other
  // types go out with both packages as they were made.
  if (Type == 8 || Type == 12) Message.Offered.Add_Item("Minerals", Item_Resource, 1, 5);
  if (Type == 8) Message.Requested.Add_Item("Sol", Item_Star_Chart, 1, 0);
  Process_Politics_Message(Message, "Hear us.", false);
}

// The messages of one sender in a log, oldest first.
std::vector<const TPolitics_Message_Values*> Messages_From(uint8_t Owner, uint8_t Sender) {
  // The pointers lead into the owner's log, so they must not be used after that log is cleared,
  // and a list taken earlier lacks messages that arrive later.
  std::vector<const TPolitics_Message_Values*> Found;
  const TEmpire_Log_Entry_List& Log = *Empires()[Owner]->Log;
  for (int32_t I = 1; I <= Log.Get_Count(); ++I) {
    const TLog_Entry* Entry = Log.Get_Entry(I);
    const TPolitics_Message_Values* Message = Entry->Get_Politics_Message();
    // Entries that carry no politics message give null here, so that is tested before the sender
    // is read.
    if (Message && Message->Sender == Sender) Found.push_back(Message);
  }
  return Found;
}

// Holds a world and at most one composer at a time. The tests open the composer through Open,
// which also decides the recipient, and read its state through the small helpers.
class Message_Composer : public TPicture_Test {
protected:
  // Chooses a tone with a click on its line.
  void Click_List_Row_Of_Tone(int32_t Tone) { talks_test::Click_List_Row(*Dialog->Get_Tone_List(), Tone - 1); }
  void SetUp() override {
    TPicture_Test::SetUp();
    // The composer proposes text from whatever speech script is loaded; an
    // earlier test may have left one, so each starts without.
    Clear_AI_Speech();
    // The number of empires comes from a virtual method. That works because SetUp runs on the
    // finished object; in the constructor the override of a derived fixture would not be reached.
    World = std::make_unique<talks_test::TTalks_World>(Empire_Total());
    Launch::Install_Package_Dialog_Hooks();
  }
  void TearDown() override {
    // Taken down in the reverse order: the composer goes before the world whose empires it shows,
    // and the base fixture comes last. The speech script is dropped too, so it does not reach
    // later tests.
    Dialog.reset();
    World.reset();
    Clear_AI_Speech();
    TPicture_Test::TearDown();
  }
  virtual int32_t Empire_Total() const { return 3; }
  TDlg_Send_Message& Open(uint8_t Recipient = 2) {
    // Opening again replaces the earlier composer, so a reference returned before is no longer
    // valid, nor is one kept past Dialog.reset().
    Dialog = std::make_unique<TDlg_Send_Message>(nullptr);
    Dialog->Set_Empire(Recipient);
    return *Dialog;
  }
  TNames Lines() const { return Dialog->Get_Type_List()->Text_Lines; }
  std::string Text() const { return Dialog->Get_Text_Box()->GetText(); }
  // Row 13 is the "Send Message" button. The click alone does not mean that anything was sent;
  // Was_Sent tells.
  void Send() { Click_Column_Row(*Dialog, 13); }
  // Rows 2, 3, 4: the three view buttons, disabled or not.
  std::vector<bool> View_Buttons_Disabled() const {
    return {Dialog->Get_Button_Disabled(2), Dialog->Get_Button_Disabled(3), Dialog->Get_Button_Disabled(4)};
  }

  std::unique_ptr<talks_test::TTalks_World> World;
  std::unique_ptr<TDlg_Send_Message> Dialog;
};

// The recipient's names under the portrait keep within the panel: a name
// too long for it ends in "..." (never cut at both ends), and the hint over
// the names reads it whole.
TEST_F(Message_Composer, ALongLeaderNameEndsInDotsWithinThePanelAndTheHintReadsItWhole) {
  // The title is given second but shown first, while the empire's line keeps the order in which
  // its two parts are given.
  Empires()[2]->Set_Emperor_Name("Gorrum Tavessin Ulkar", "Keeper of the Wall");
  Empires()[2]->Set_Empire_Name("Mhorrin", "Bastion");
  TDlg_Send_Message& D = Open(2);
  D.show();
  // Handles the events that showing the dialog has queued, before the picture is taken.
  QApplication::processEvents();
  const QImage Shown = D.grab().toImage();
  const QWidget& Names = *D.Get_Names_Hint_Area();
  const int32_t Centre = Names.x() + Names.width() / 2;
  EXPECT_EQ(Centre, 20 + 64) << "the names stand under the portrait, in the panel's middle";
  Relations_Names::Expect_Name_Line(Shown, Centre, Names.y(), "Keeper of the Wall Gorrum Tavessin Ulkar");
  // The empire's line stands one line height below the ruler's, around the same centre.
  Relations_Names::Expect_Name_Line(Shown, Centre, Names.y() + Relations_Names::Line_Height, "Mhorrin Bastion");
  EXPECT_EQ(Names.toolTip().toStdString(), "Keeper of the Wall Gorrum Tavessin Ulkar");
  // The picture is only kept for looking at; no check reads it.
  Shown.save(QString::fromStdString(Ui_Test::Screenshot_Path("composer_long_leader_name.png")));
  // Names that fit bear no hint.
  Dialog.reset();
  // The name is changed while no composer is open, and the next one opened picks it up.
  Empires()[2]->Set_Emperor_Name("Ta", "Keeper");
  EXPECT_EQ(Open(2).Get_Names_Hint_Area()->toolTip().toStdString(), "");
}

// Empire 1 composes to empire 2 in every case. Against the first case, an open treaty proposal
// adds types 3 to 5, a trade offer adds 9 to 11 and a gift adds 13 and 14; only the trade and the
// gift enable a view button, each its own.
TEST_F(Message_Composer, OffersTheTypesTheSituationAllows) {
  struct TCase {
    const char* Situation;
    std::function<void()> Arrange;
    TNames Offered;
    std::vector<bool> Views_Disabled;  // View Trade, View Tribute, View Gift
  };
  const std::vector<TCase> Cases = {
      {"no open message", [] {}, Names_Of({1, 2, 7, 8, 12, 15, 34, 35}), {true, true, true}},
      {"an open treaty proposal", [] { Receive(2, 2, 1, Treaty_Non_Aggression); },
       Names_Of({1, 2, 3, 4, 5, 7, 8, 12, 15, 34, 35}), {true, true, true}},
      {"an open trade offer", [] { Receive(8, 2, 1); }, Names_Of({1, 2, 7, 8, 9, 10, 11, 12, 15, 34, 35}),
       {false, true, true}},
      {"an open gift", [] { Receive(12, 2, 1); }, Names_Of({1, 2, 7, 8, 12, 13, 14, 15, 34, 35}),
       {true, true, false}},
      {"a subjugated sender with a treaty",
       [] {
         // Sets only empire 1's own record towards empire 3, whereas the next call sets the treaty
         // with empire 2 on both sides. Compared with the first case, type 2 is then missing and
         // type 6 appears.
         Empires()[1]->Politics->Set_Treaty(3, Treaty_Subjugation, false);
         galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_Non_Aggression);
       },
       Names_Of({1, 6, 7, 8, 12, 15, 34, 35}), {true, true, true}},
      {"at war", [] { galaxy_test::Set_Treaty_Both_Ways(1, 2, Treaty_War); }, Names_Of({1, 2, 8, 12, 15, 34, 35}), {true, true, true}},
      {"no gifts and no surrender",
       [] {
         Game_Options().Allow_Gifts = false;
         Game_Options().Allow_Surrender = false;
       },
       Names_Of({1, 2, 7, 8, 34}), {true, true, true}},
  };
  for (const TCase& Case : Cases) {
    // The cases share one world, so each starts with empty logs and no treaty in either direction
    // between any two empires. Without this an offer or a war from an earlier case would change
    // the list of the next.
    for (uint8_t P = 1; P <= 3; ++P) {
      Empires()[P]->Log->Clear();
      for (uint8_t Q = 1; Q <= 3; ++Q)
        if (P != Q) Empires()[P]->Politics->Set_Treaty(Q, Treaty_None, false);
    }
    // Both options go back on before the case is arranged, since a case may switch them off.
    Game_Options().Allow_Gifts = Game_Options().Allow_Surrender = true;
    Case.Arrange();
    Open();
    EXPECT_EQ(Lines(), Case.Offered) << Case.Situation;
    EXPECT_EQ(Dialog->Get_Type_List()->Get_Selected_Line(), "General Message") << Case.Situation;
    EXPECT_EQ(View_Buttons_Disabled(), Case.Views_Disabled) << Case.Situation;
    // The composer is closed before the next round clears the logs it was opened over.
    Dialog.reset();
  }
}

// The demand line swaps the list for types 18 to 33 and drops the text typed so far.
TEST_F(Message_Composer, DemandKindsShowWithNoneSelectedAndStartAgainBringsTheTypesBack) {
  Open();
  Type_Text(*Dialog->Get_Text_Box(), "Listen.");
  Click_Line(*Dialog->Get_Type_List(), "Demand / Request / Warn");
  EXPECT_EQ(Dialog->Get_List_Mode(), 2);
  EXPECT_EQ(Lines(), Names_Of({18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}));
  // Lines count from 1, so 0 means that none is chosen.
  EXPECT_EQ(Dialog->Get_Type_List()->Selected_Line, 0);
  EXPECT_EQ(Text(), "");
  // With no line chosen "Send Message" sends nothing, even with a text.
  Type_Text(*Dialog->Get_Text_Box(), "Obey.");
  Send();
  EXPECT_FALSE(Dialog->Was_Sent());
  EXPECT_TRUE(Messages_From(2, 1).empty());

  Click_Column_Row(*Dialog, 12);  // Start Again
  EXPECT_EQ(Dialog->Get_List_Mode(), 1);
  EXPECT_EQ(Dialog->Get_Type_List()->Get_Selected_Line(), "General Message");
  EXPECT_EQ(Text(), "");
}

TEST_F(Message_Composer, ACancelledPromptReturnsToTheStartState) {
  Open();
  // The treaty picker headless picks nothing; an empty gift package and a
  // cancelled system pick do the same.
  for (const char* Line : {"Propose Treaty", "Give Gift"}) {
    // Only the gift opens a package dialog, so only that round needs a handler. Closing it
    // untouched leaves the package empty, which counts as cancelling.
    if (std::string(Line) == "Give Gift")
      Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Package) { Package->close(); });
    Click_Line(*Dialog->Get_Type_List(), Line);
    EXPECT_EQ(Dialog->Get_Type_List()->Get_Selected_Line(), "General Message") << Line;
    // General Message is the highlighted line, yet the message's type is 0 rather than 1: the
    // start state has a line selected but no message begun.
    EXPECT_EQ(Dialog->Get_Message().Message_Type, 0) << Line;
    EXPECT_EQ(Text(), "") << Line;
    EXPECT_TRUE(Dialog->Get_Button_Disabled(TDlg_Send_Message::Edit_Package_Row)) << Line;
  }
  Click_Line(*Dialog->Get_Type_List(), "Demand / Request / Warn");
  Click_Line(*Dialog->Get_Type_List(), "Remove your ships from system");
  // A cancelled demand goes all the way back to the list of types, not to the list of demand kinds
  // it was chosen from.
  EXPECT_EQ(Dialog->Get_List_Mode(), 1);
  EXPECT_EQ(Dialog->Get_Type_List()->Get_Selected_Line(), "General Message");
}

// Refusing the question must lose nothing: the line, the text and the tone all stay, so the player
// can go on from where he was.
TEST_F(Message_Composer, SendingNeedsATextAndASurrenderNeedsAYes) {
  Open();
  Send();  // no text
  EXPECT_FALSE(Dialog->Was_Sent());

  Click_Line(*Dialog->Get_Type_List(), "Surrender");
  Dialog->Get_Tone_List()->Set_Selected(1);
  Type_Text(*Dialog->Get_Text_Box(), "We yield.");
  Send();  // headless questions answer No
  // One question in the whole test also shows that the first attempt, without a text, ended before
  // asking anything.
  ASSERT_EQ(Headless_Interface_Log().Questions.size(), 1U);
  EXPECT_EQ(Headless_Interface_Log().Questions.back().Title, "Send Surrender Message");
  EXPECT_EQ(Headless_Interface_Log().Questions.back().Text, "Are you sure you want to surrender and end your game?");
  EXPECT_FALSE(Dialog->Was_Sent());
  EXPECT_EQ(Dialog->Get_Type_List()->Get_Selected_Line(), "Surrender");
  EXPECT_EQ(Text(), "We yield.");
  EXPECT_EQ(Dialog->Get_Tone_List()->Get_Selected(), 1);
  EXPECT_TRUE(Messages_From(2, 1).empty());
}

// No line is clicked, so the preselected General Message has to supply type 1 at sending. Tones
// count from 1 and list rows from 0, so tone 3 is a click on row 2.
TEST_F(Message_Composer, TextTypedWithoutAClickSendsAGeneralMessageInTheChosenTone) {
  Open();
  Type_Text(*Dialog->Get_Text_Box(), "Greetings.");
  Click_List_Row_Of_Tone(3);
  Send();
  EXPECT_TRUE(Dialog->Was_Sent());
  const auto Received = Messages_From(2, 1);
  ASSERT_EQ(Received.size(), 1U);
  EXPECT_EQ(Received[0]->Message_Type, 1);
  EXPECT_EQ(Received[0]->Tone, 3);
  EXPECT_EQ(Received[0]->Receiver, 2);
}

TEST_F(Message_Composer, TheSpeechScriptProposesTheTextOfTheChosenType) {
  // The script is loaded before the composer opens. SetUp has dropped any earlier one, so a
  // proposed text can only come from this file.
  ASSERT_TRUE(Load_AI_Speech(std::string(ORQ_SOURCE_DIR) + "/ai/Default_AI_Speech.txt"));
  Open();
  Click_Line(*Dialog->Get_Type_List(), "Declare War");
  const std::string Proposed = Text();
  EXPECT_FALSE(Proposed.empty());
  EXPECT_EQ(Proposed.find("[%"), std::string::npos) << Proposed;  // its tokens are filled in
  Click_Column_Row(*Dialog, 12);
  EXPECT_EQ(Text(), "");
  Clear_AI_Speech();
}

// An edit that empties the gift blocks sending this gift; a type chosen
// afresh is a new message and may be sent.
TEST_F(Message_Composer, AnEmptiedPackageBlocksOnlyTheMessageItBelongsTo) {
  // Stocks empire 1 with 50000 minerals. The gift below is one unit, which stands for 1000.
  Empires()[1]->Stored_Amounts[1] = 50000;
  Open();
  Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Package) {
    EXPECT_EQ(Package->Get_Caption(), "Gift");
    Click_Column_Row(*Package, TDlg_Select_Package::Resources_Id);
    Click_Group_Item(*Package->Get_Item_List(), 1);
    Package->close();
  });
  Click_Line(*Dialog->Get_Type_List(), "Give Gift");
  ASSERT_EQ(Dialog->Get_Message().Offered.Get_Count(), 1);
  EXPECT_FALSE(Dialog->Get_Button_Disabled(TDlg_Send_Message::Edit_Package_Row));
  EXPECT_TRUE(Dialog->Get_Button_Disabled(TDlg_Send_Message::Edit_Trade_Row));

  // The edit brings up the same kind of dialog again, so it gets a handler of its own, which
  // empties the package this time.
  Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Package) {
    Click_Column_Row(*Package, TDlg_Select_Package::Clear_Id);
    Package->close();
  });
  Click_Column_Row(*Dialog, TDlg_Send_Message::Edit_Package_Row);
  EXPECT_FALSE(Dialog->Get_Package_Valid());
  Type_Text(*Dialog->Get_Text_Box(), "For you.");
  Send();
  EXPECT_FALSE(Dialog->Was_Sent());

  Click_Line(*Dialog->Get_Type_List(), "General Message");
  // Choosing another line makes the package valid again, and the words for the gift are replaced
  // by new ones.
  EXPECT_TRUE(Dialog->Get_Package_Valid());
  Type_Text(*Dialog->Get_Text_Box(), "Hello.");
  Send();
  EXPECT_TRUE(Dialog->Was_Sent());
  // A single message in the log proves that the blocked gift left no trace there.
  ASSERT_EQ(Messages_From(2, 1).size(), 1U);
  EXPECT_EQ(Messages_From(2, 1)[0]->Message_Type, 1);
}

// --- two human empires talking -----------------------------------------------------------

class Two_Empires_Talk : public Message_Composer {
protected:
  void SetUp() override {
    // The base fixture builds the world first; the hooks added after it bring up the picker that
    // the treaty prompt uses.
    Message_Composer::SetUp();
    Launch::Install_Select_Anything_Hooks();
  }
  // Player composes to Other: Line chosen (its prompts answered by the
  // caller beforehand), Text typed, sent.
  void Compose(uint8_t Player, uint8_t Other, const std::string& Line, const std::string& Words, int32_t Tone = 2) {
    // Must be set before the composer opens, because the message goes out in the current player's
    // name.
    Current_Player = Player;
    Open(Other);
    // With a tone of 2 no line is clicked and the composer's own choice stands.
    if (Tone != 2) Click_List_Row_Of_Tone(Tone);
    // If the line is not on offer, this leaves Compose but not the calling test, which runs on
    // without a sent message.
    ASSERT_NO_FATAL_FAILURE(Click_Line(*Dialog->Get_Type_List(), Line));
    // Removes any proposed text, so the message holds exactly the given words.
    Dialog->Get_Text_Box()->SetText("");
    Type_Text(*Dialog->Get_Text_Box(), Words);
    Send();
    EXPECT_TRUE(Dialog->Was_Sent()) << Line;
    Dialog.reset();
  }
  int32_t Empire_Total() const override { return 2; }
};

TEST_F(Two_Empires_Talk, ATreatyIsProposedAndAcceptedThroughTheComposer) {
  ASSERT_EQ(Empire_Count, 2);
  {
    // The answerer has to exist before Compose clicks the line. It picks the treaty and records
    // which kind of picker was asked for, and it goes away with the block.
    Ui_Test::TPick_Answerer<> Treaty({Treaty_Non_Aggression});
    Compose(1, 2, "Propose Treaty", "Let us keep the peace.", 1);
    EXPECT_EQ(Treaty.Modes, (std::vector<int32_t>{Select_Mode_Treaty}));
  }
  const auto Received = Messages_From(2, 1);
  ASSERT_EQ(Received.size(), 1U);
  EXPECT_EQ(Received[0]->Message_Type, 2);
  EXPECT_EQ(Received[0]->Treaty, Treaty_Non_Aggression);
  EXPECT_EQ(Received[0]->Tone, 1);
  // Log entries count from 1, so the count itself is the number of the newest entry.
  const TLog_Entry* Entry = Empires()[2]->Log->Get_Entry(Empires()[2]->Log->Get_Count());
  EXPECT_NE(Entry->Text.find("Let us keep the peace."), std::string::npos);
  // Proposing alone changes no treaty; only the acceptance further down does, and then for both
  // empires.
  EXPECT_EQ(Empires()[1]->Politics->Get_Treaty(2), Treaty_None);

  // The receiver answers; the proposal shows in his composer's panel.
  Current_Player = 2;
  Open(1);
  EXPECT_NE(std::find(Lines().begin(), Lines().end(), "Accept Treaty"), Lines().end());
  ASSERT_NE(Dialog->Get_Last_Message(), nullptr);
  EXPECT_EQ(Dialog->Get_Last_Message()->Get_Proposed_Treaty(), Treaty_Non_Aggression);
  // This composer was opened only to look at; Compose opens a fresh one for the answer.
  Dialog.reset();
  Compose(2, 1, "Accept Treaty", "Agreed.");
  EXPECT_EQ(Empires()[1]->Politics->Get_Treaty(2), Treaty_Non_Aggression);
  EXPECT_EQ(Empires()[2]->Politics->Get_Treaty(1), Treaty_Non_Aggression);
}

TEST_F(Two_Empires_Talk, AGiftAndATradeReachTheOtherSideAndTheTradeIsCarriedOut) {
  Empires()[1]->Stored_Amounts[1] = 50000;
  Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Package) {
    Click_Column_Row(*Package, TDlg_Select_Package::Resources_Id);
    Click_Column_Row(*Package, TDlg_Select_Package::Times_Ten_Id);
    // With the multiplier of ten down, one click gives 10 units, which the item text shows as
    // 10000.
    Click_Group_Item(*Package->Get_Item_List(), 1);  // 10 thousand minerals
    Package->close();
  });
  Compose(1, 2, "Give Gift", "A token of friendship.");
  auto Received = Messages_From(2, 1);
  ASSERT_EQ(Received.size(), 1U);
  EXPECT_EQ(Received[0]->Message_Type, 12);
  ASSERT_EQ(Received[0]->Offered.Get_Count(), 1);
  EXPECT_EQ(Received[0]->Offered.Get_Item_Text(1), "Minerals - 10000");

  // A star chart of Vega for Mirra's Physics, both picked in the trade dialog.
  Ui_Test::When_Showing<TDlg_Select_Trade>([](TDlg_Select_Trade* Trade) {
    Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Give) {
      Click_Column_Row(*Give, 7);
      // The giving side has no Any entry, so Vega is candidate 2. On the wanting side the Any
      // entry comes first, which moves Physics to place 3.
      ASSERT_EQ(Give->Get_Candidates().Get(2), 2);  // Sol, Vega by name
      Click_Group_Item(*Give->Get_Item_List(), 2);
      Give->close();
    });
    Click_Column_Row(*Trade, 1);
    Ui_Test::When_Showing<TDlg_Select_Package>([](TDlg_Select_Package* Want) {
      Click_Column_Row(*Want, TDlg_Select_Package::Technology_Id);
      // Any, Armor, Physics
      Click_Group_Item(*Want->Get_Item_List(), 3);
      Want->close();
    });
    Click_Column_Row(*Trade, 2);
    Trade->close();
  });
  Compose(1, 2, "Propose Trade", "A fair exchange.");
  // The log is read again to take in the trade. The gift is older and stays at index 0, so the
  // offer is at index 1.
  Received = Messages_From(2, 1);
  ASSERT_EQ(Received.size(), 2U);
  const TPolitics_Message_Values& Offer = *Received[1];
  EXPECT_EQ(Offer.Message_Type, 8);
  ASSERT_EQ(Offer.Offered.Get_Count(), 1);
  EXPECT_EQ(Offer.Offered.Get_Item_Text(1), "Vega");
  ASSERT_EQ(Offer.Requested.Get_Count(), 1);
  EXPECT_EQ(Offer.Requested.Get_Item_Text(1), "Physics");
  // Taken before the acceptance, so the same check afterwards shows that accepting, not proposing,
  // hands over the chart.
  EXPECT_FALSE(System_List().Get_System(2)->Is_Explored_By(2));

  // Mirra sees the offer and accepts it.
  Current_Player = 2;
  Open(1);
  EXPECT_FALSE(Dialog->Get_Button_Disabled(TDlg_Send_Message::View_Trade_Row));
  Dialog.reset();
  Compose(2, 1, "Accept Trade", "Done.");
  EXPECT_TRUE(System_List().Get_System(2)->Is_Explored_By(2));
  // Shows the other half of the exchange: the chart went to empire 2 and the technology to empire
  // 1. Physics is third in the list by name but is area 1.
  EXPECT_EQ(Empires()[1]->Research->Get_Tech_Level(1), 1);
}

}  // namespace
