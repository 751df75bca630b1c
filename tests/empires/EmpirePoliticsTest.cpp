/*
 * Checks the diplomacy record that an empire keeps about the others: treaties with their ages and
 * dominance flags, the trade and tribute worked out from them, and the messages waiting to be
 * sent. The first tests build records without an empire, so that table rules, rounding and stream
 * formats can be tested alone. The last group sets up four empires with known production, since
 * income, team sides and known empires depend on the other players. Both groups run on global
 * settings, the file version and the empire count, which the fixtures replace before each test and
 * restore afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/Ministers.h"
#include "empires/ColonyWorld.h"
#include "empires/Empire.h"
#include "empires/EmpirePolitics.h"
#include "empires/EmpireRaceTraits.h"
#include "foundation/GameOptions.h"
#include "galaxy/SystemList.h"
#include "empires/PoliticsMessageExecution.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream

namespace {

// Game settings with the trade and tribute figures the tests use, the file
// version of the current format and six empires; all put back at the end.
class EmpirePoliticsTest : public ::testing::Test {
protected:
  // The percentages are chosen so that results can be worked out by hand: trade stops at 15 %, a
  // subjugated empire pays 40 % and a protected one 25 %. The file version matters too, because
  // the stream readers choose their layout by it.
  void SetUp() override {
    // The global owner is moved aside, not copied, so whatever settings existed before stay alive
    // in the fixture until TearDown moves them back.
    Saved_Settings = std::move(Game_Settings);
    Game_Settings = std::make_unique<TGame_Settings>();
    Game_Settings->Maximum_Trade_Percentage = 15;
    Game_Settings->Treaty_Subjugated_Resource_Percentage = 40;
    Game_Settings->Treaty_Protectorate_Resource_Percentage = 25;
    Saved_Version = File_Version;
    File_Version = Current_File_Version;
    Saved_Empire_Count = Empire_Count;
    Empire_Count = 6;
  }
  void TearDown() override {
    Empire_Count = Saved_Empire_Count;
    File_Version = Saved_Version;
    Game_Settings = std::move(Saved_Settings);
  }

  std::unique_ptr<TGame_Settings> Saved_Settings;
  std::string Saved_Version;
  uint8_t Saved_Empire_Count = 0;
};

// Ages a treaty by the given number of turns.
void Age(TEmpire_Politics& Politics, int32_t J, int32_t Turns) {
  // Steps one turn at a time through the public method, so the age limit applies here as it would
  // in play. A new age is added to the present one: 9 turns and then 100 more make 109.
  for (int32_t I = 0; I < Turns; ++I) Politics.Increment_Treaty_Age(J);
}

// A trade message with one item in each package.
void Make_Trade(TPolitics_Message_Values& Message, uint8_t Sender, uint8_t Receiver) {
  Message.Set_Header(8, Sender, Receiver, 2);
  Message.Target_System = 12;
  Message.Target_Object = 4321;
  // The bytes follow the package layout: a word with the number of items, then for each item its
  // name, a kind byte, an id word and an amount byte. The first item is therefore kind 3, id 1,
  // amount 250 with the name Minerals, and the second is kind 11, id 1, amount 2 without a name.
  const auto Package = Write_Stream([](TStream_Writer& W) {
    Write_Word(W, 2);
    Write_String(W, "Minerals");
    Write_Byte(W, 3);
    Write_Word(W, 1);
    Write_Byte(W, 250);
    Write_String(W, "");
    Write_Byte(W, 11);
    Write_Word(W, 1);
    Write_Byte(W, 2);
  });
  // The package is filled through its own stream reader, which takes names only from version 1.22
  // on. This relies on SetUp having set the current file version.
  Read_Stream(Package, [&](TStream_Reader& R) { Message.Offered.Read_From_Stream(R); });
}

// With Partial true this gives the orders-file form, which carries the pending messages as well;
// with false it gives the full form without them. Comparing two of these byte lists is how the
// tests compare whole records.
std::vector<uint8_t> Politics_Bytes(const TEmpire_Politics& Politics, bool Partial) {
  return Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(Politics.Write_To_Stream(W, Partial)); });
}

}  // namespace

TEST_F(EmpirePoliticsTest, TreatyTableTexts) {
  struct TCase {
    int32_t Kind;
    const char* Name;
    const char* Short_Name;
    uint32_t Color;
  };
  // The kinds at the edges matter most here. Kinds 0 and 12 are both named Error, yet 0 gets the
  // colour of war and 12 the colour of the alliances, so the colour goes by range and not by
  // whether the name is known. Kind 9 is the one case whose short name differs from the long one.
  for (const TCase& Case :
       {TCase{0, "Error", "Error", 0xFF0000}, TCase{1, "War", "War", 0xFF0000},
        TCase{3, "Unknown", "Unknown", 0xFF0000}, TCase{4, "None", "None", 0xFFFF00},
        TCase{7, "Protectorate", "Protectorate", 0xFFFF00}, TCase{8, "Trade Alliance", "Trade Alliance", 0x00FF00},
        TCase{9, "Trade and Research Alliance", "Trade and Research", 0x00FF00},
        TCase{11, "Partnership", "Partnership", 0x00FF00}, TCase{12, "Error", "Error", 0x00FF00}}) {
    EXPECT_EQ(Get_Treaty_Name(Case.Kind), Case.Name) << Case.Kind;
    EXPECT_EQ(Get_Treaty_Short_Name(Case.Kind), Case.Short_Name) << Case.Kind;
    EXPECT_EQ(Get_Treaty_Color(Case.Kind), Case.Color) << Case.Kind;
  }
  EXPECT_EQ(Get_Treaty_Description(4), "No treaty exists between the two empires.");
  // An unknown kind has an empty description, although its name is Error. Tones behave like
  // descriptions: number 4 gives an empty text.
  EXPECT_EQ(Get_Treaty_Description(12), "");
  EXPECT_EQ(Get_Tone_Name(1), "Pleading");
  EXPECT_EQ(Get_Tone_Name(3), "Demanding");
  EXPECT_EQ(Get_Tone_Name(4), "");
}

TEST_F(EmpirePoliticsTest, RelationTestsOutsideTheTable) {
  // A record built with a null empire has no own player, so no index gets the special answers that
  // an empire's own number gets. The table has 20 entries counted from 1, which makes 0 and 21 the
  // nearest indexes outside it; entry 2 is inside but starts as Unknown.
  TEmpire_Politics Politics(nullptr);
  EXPECT_EQ(Politics.Get_Treaty(0), Treaty_Unknown);
  EXPECT_EQ(Politics.Get_Treaty(21), Treaty_Unknown);
  EXPECT_EQ(Politics.Get_Treaty(2), Treaty_Unknown);
  // An index outside the table is no enemy, while an untouched entry inside it is one, although
  // Get_Treaty answers Unknown for both.
  EXPECT_FALSE(Politics.Is_Enemy(0));
  EXPECT_TRUE(Politics.Is_Enemy(2));  // Unknown is below Non-Aggression
  Politics.Set_Treaty(21, Treaty_War, false);  // outside the table: nothing
  Politics.Set_Treaty(2, Treaty_Non_Aggression, false);
  EXPECT_FALSE(Politics.Is_Enemy(2));
  EXPECT_TRUE(Politics.Has_Treaty(2));
  EXPECT_FALSE(Politics.Is_Allied(2));
  Politics.Set_Treaty(2, Treaty_Military_Alliance, false);
  EXPECT_TRUE(Politics.Is_Allied(2));
  // A military alliance makes an ally but does not share sensors; a partnership does.
  EXPECT_FALSE(Politics.Shares_Sensors(2));
  Politics.Set_Treaty(2, Treaty_Partnership, false);
  EXPECT_TRUE(Politics.Shares_Sensors(2));
  EXPECT_TRUE(Politics.Shares_Sensors(uint32_t{2}));
  EXPECT_FALSE(Politics.Shares_Sensors(uint32_t{4000000002u}));  // not read as a small negative number
}

TEST_F(EmpirePoliticsTest, TreatyAgesAndTradePercent) {
  TEmpire_Politics Politics(nullptr);
  // Trade Alliance to Partnership keeps the age and the trade built up.
  Politics.Set_Treaty(2, Treaty_Trade_Alliance, false);
  Age(Politics, 2, 9);
  Politics.Set_Treaty(2, Treaty_Partnership, false);
  EXPECT_EQ(Politics.Get_Treaty_Age(2), 9);
  // The trade percentage equals the age of the treaty in turns until it reaches the maximum, so 9
  // turns give 9 %. At 109 turns the setting of 15 takes over.
  EXPECT_EQ(Politics.Get_Trade_Percent(2), 9);
  // Never above the setting, however old the treaty.
  Age(Politics, 2, 100);
  EXPECT_EQ(Politics.Get_Trade_Percent(2), 15);

  // Non-Aggression to Trade Alliance starts from 0: no trade in the first turn.
  Politics.Set_Treaty(3, Treaty_Non_Aggression, false);
  Age(Politics, 3, 5);
  EXPECT_EQ(Politics.Get_Trade_Percent(3), 0);  // no trade treaty
  Politics.Set_Treaty(3, Treaty_Trade_Alliance, false);
  // Five turns of Non-Aggression do not count towards trade. The age falls back to 0, which makes
  // the share 0 % of 1000, and one turn later it is 1 %, or 10.
  EXPECT_EQ(Politics.Get_Treaty_Age(3), 0);
  EXPECT_EQ(Politics.Get_Trade_Amount(3, 1000), 0);
  Politics.Increment_Treaty_Age(3);
  EXPECT_EQ(Politics.Get_Trade_Amount(3, 1000), 10);
  // Leaving trade for a lesser treaty starts again too.
  Politics.Set_Treaty(2, Treaty_Protectorate, true);
  EXPECT_EQ(Politics.Get_Treaty_Age(2), 0);

  // The age stops at 60000; Reset_Treaty_Age sets it back.
  Age(Politics, 4, 60005);
  // The last 5 of the 60005 steps change nothing. The age is stored in the file as a word, and the
  // limit keeps it below the 65535 a word can hold.
  EXPECT_EQ(Politics.Get_Treaty_Age(4), 60000);
  Politics.Reset_Treaty_Age(4);
  EXPECT_EQ(Politics.Get_Treaty_Age(4), 0);
}

TEST_F(EmpirePoliticsTest, TradeAmountRoundsTheShareToEven) {
  TEmpire_Politics Politics(nullptr);
  Politics.Set_Treaty(2, Treaty_Trade_Alliance, false);
  Age(Politics, 2, 2);
  struct TCase {
    int32_t Amount;
    int32_t Trade;
  };
  // 2 % of 125 is 2.5, of 175 is 3.5: halves go to the even neighbour.
  for (const TCase& Case : {TCase{125, 2}, TCase{175, 4}, TCase{1000, 20}, TCase{0, 0}, TCase{-250, -5}})
    EXPECT_EQ(Politics.Get_Trade_Amount(2, Case.Amount), Case.Trade) << Case.Amount;
  Politics.Set_Treaty(2, Treaty_Non_Aggression, false);
  EXPECT_EQ(Politics.Get_Trade_Amount(2, 1000), 0);
}

TEST_F(EmpirePoliticsTest, OnlyTheSubjectSidePaysTribute) {
  TEmpire_Politics Ruler(nullptr);
  TEmpire_Politics Subject(nullptr);
  // One treaty is stored twice, once in each empire's record, under the number of the other
  // empire. The flag says whether the owner of the record is the dominant side, so the two records
  // must hold opposite flags for tribute to be paid by one side and received by the other.
  Ruler.Set_Treaty(2, Treaty_Subjugation, true);
  Subject.Set_Treaty(1, Treaty_Subjugation, false);
  EXPECT_EQ(Ruler.Get_Tribute_Received_Amount(2, 1001), 400);  // 400.4 rounded
  EXPECT_EQ(Ruler.Get_Tribute_Paid_Amount(2, 1001), 0);
  EXPECT_EQ(Subject.Get_Tribute_Paid_Amount(1, 1001), 400);
  EXPECT_EQ(Subject.Get_Tribute_Received_Amount(1, 1001), 0);
  EXPECT_TRUE(Subject.Is_Subjugated());
  EXPECT_FALSE(Ruler.Is_Subjugated());
  EXPECT_EQ(Ruler.Get_Dominance_Text(2), "We Dominate Them");
  EXPECT_EQ(Subject.Get_Dominance_Text(1), "They Dominate Us");

  Ruler.Set_Treaty(2, Treaty_Protectorate, true);
  Subject.Set_Treaty(1, Treaty_Protectorate, false);
  EXPECT_EQ(Ruler.Get_Tribute_Received_Amount(2, 10), 2);  // 2.5 rounded to even
  EXPECT_EQ(Subject.Get_Tribute_Paid_Amount(1, 10), 2);
  EXPECT_EQ(Subject.Get_Dominance_Text(1), "They Protect Us");
  // Being protected costs tribute but does not count as being subjugated, although both treaties
  // use the same dominance flag.
  EXPECT_FALSE(Subject.Is_Subjugated());

  // No tribute under any other treaty, whatever the flag says.
  for (uint8_t Kind : {Treaty_War, Treaty_None, Treaty_Non_Aggression, Treaty_Trade_Alliance, Treaty_Partnership}) {
    // Setting both flags as they were under the tribute treaties shows that the kind of treaty is
    // tested as well. Without that test a leftover flag would go on moving resources after the
    // treaty had changed.
    Ruler.Set_Treaty(2, Kind, true);
    Subject.Set_Treaty(1, Kind, false);
    EXPECT_EQ(Ruler.Get_Tribute_Received_Amount(2, 1000), 0) << int{Kind};
    EXPECT_EQ(Subject.Get_Tribute_Paid_Amount(1, 1000), 0) << int{Kind};
    EXPECT_EQ(Ruler.Get_Dominance_Text(2), "") << int{Kind};
  }
}

TEST_F(EmpirePoliticsTest, OrdersFileMergeTakesOnlyBreaksAndWar) {
  // What the player sends back, over what the host holds.
  struct TCase {
    uint8_t Host;
    uint8_t Player;
    uint8_t Result;
  };
  const std::vector<TCase> Cases = {
      {Treaty_War, Treaty_Non_Aggression, Treaty_War},        // no peace without a message
      {Treaty_Trade_Alliance, Treaty_War, Treaty_War},        // war may be declared alone
      {Treaty_Partnership, Treaty_None, Treaty_None},         // a treaty may be broken alone
      {Treaty_None, Treaty_Unknown, Treaty_Unknown},
      {Treaty_None, Treaty_Partnership, Treaty_None},
      {Treaty_Trade_Alliance, Treaty_Subjugation, Treaty_Trade_Alliance},
  };
  TEmpire_Politics Player(nullptr);
  TEmpire_Politics Host(nullptr);
  for (size_t I = 0; I < Cases.size(); ++I) {
    // Each case uses its own entry, counted from 1, so one stream tests the whole table. The
    // player's flag is true for even entries and the age is three times the entry number: entry 4
    // has a true flag and age 12. The host's flags start false and its ages are not raised, so the
    // values checked later can come only from the stream.
    const int32_t J = static_cast<int32_t>(I) + 1;
    Player.Set_Treaty(J, Cases[I].Player, J % 2 == 0);
    Age(Player, J, J * 3);
    Host.Set_Treaty(J, Cases[I].Host, false);
  }
  const auto Orders = Politics_Bytes(Player, true);
  // The host already holds treaties when the orders are read. The partial form compares each
  // incoming treaty with the held one, so this order of calls is what makes it a merge.
  Read_Stream(Orders, [&](TStream_Reader& R) { EXPECT_TRUE(Host.Read_From_Stream(R, true)); });
  for (size_t I = 0; I < Cases.size(); ++I) {
    const int32_t J = static_cast<int32_t>(I) + 1;
    EXPECT_EQ(Host.Get_Treaty(J), Cases[I].Result) << J;
    // Flags and ages always come from the file.
    EXPECT_EQ(Host.Is_Dominant_Party(J), J % 2 == 0) << J;
    EXPECT_EQ(Host.Get_Treaty_Age(J), J * 3) << J;
  }

  // The full form takes every treaty.
  TEmpire_Politics Copy(nullptr);
  // Entry 5 shows the difference between the two forms: the same Partnership that the host refused
  // above is taken here, because a full read does not weigh it against what was there.
  Read_Stream(Politics_Bytes(Player, false), [&](TStream_Reader& R) { Copy.Read_From_Stream(R, false); });
  EXPECT_EQ(Copy.Get_Treaty(5), Treaty_Partnership);
  EXPECT_EQ(Politics_Bytes(Copy, false), Politics_Bytes(Player, false));
}

TEST_F(EmpirePoliticsTest, OldFilesHoldOneEntryPerEmpire) {
  std::vector<uint8_t> Old = Write_Stream([](TStream_Writer& W) {
    for (int32_t I = 1; I <= 6; ++I) {
      Write_Byte(W, Treaty_War);
      Write_Boolean(W, true);
      Write_Word(W, static_cast<uint16_t>(I));
    }
  });
  // The reader looks at the global version, not at anything in the bytes. For 0.45 it takes as
  // many entries as there are empires, here the six set in SetUp, and entry 7 keeps its starting
  // values. TearDown puts the version back.
  File_Version = "0.45";
  TEmpire_Politics Politics(nullptr);
  Read_Stream(Old, [&](TStream_Reader& R) { Politics.Read_From_Stream(R, false); });
  EXPECT_EQ(Politics.Get_Treaty(6), Treaty_War);
  EXPECT_EQ(Politics.Get_Treaty_Age(6), 6);
  EXPECT_EQ(Politics.Get_Treaty(7), Treaty_Unknown);
  EXPECT_FALSE(Politics.Is_Dominant_Party(7));
  // From 0.46 on the same bytes are too short for the 20 entries.
  File_Version = "0.46";
  EXPECT_THROW(Read_Stream(Old, [&](TStream_Reader& R) { Politics.Read_From_Stream(R, false); }), EReadError);
}

TEST_F(EmpirePoliticsTest, PendingMessagesTravelAndAreDeliveredInOrder) {
  TEmpire_Politics Sender(nullptr);
  TPolitics_Message_Values Trade;
  // Make_Trade gives the first message a package and a target, so the round trip covers nested
  // data. The war message after it has a header alone.
  Make_Trade(Trade, 1, 3);
  Sender.Queue_Message(Trade, "A fair offer.");
  Trade.Clear();  // the queue holds its own copy
  TPolitics_Message_Values War;
  War.Set_Header(7, 1, 4, 3);
  Sender.Queue_Message(War, "Prepare yourselves.");
  ASSERT_EQ(Sender.Get_Pending_Count(), 2);
  EXPECT_EQ(Sender.Get_Pending_Message(1)->Offered.Get_Count(), 2);

  // Only the orders-file form carries them; it round-trips byte for byte.
  const auto Full = Politics_Bytes(Sender, false);
  const auto Orders = Politics_Bytes(Sender, true);
  EXPECT_GT(Orders.size(), Full.size());
  TEmpire_Politics Host(nullptr);
  // The host gets a message of its own first. That makes the incoming trade offer number 2, and
  // would reveal a reader that replaced the list instead of adding to it.
  TPolitics_Message_Values Earlier;
  Earlier.Set_Header(1, 1, 2, 2);
  Host.Queue_Message(Earlier, "Hello.");
  Read_Stream(Orders, [&](TStream_Reader& R) { Host.Read_From_Stream(R, true); });
  ASSERT_EQ(Host.Get_Pending_Count(), 3);  // appended after the ones already there
  EXPECT_EQ(Host.Get_Pending_Text(2), "A fair offer.");
  const TPolitics_Message_Values& Read_Trade = *Host.Get_Pending_Message(2);
  EXPECT_EQ(Read_Trade.Message_Type, 8);
  EXPECT_EQ(Read_Trade.Receiver, 3);
  EXPECT_EQ(Read_Trade.Target_Object, 4321);
  ASSERT_EQ(Read_Trade.Offered.Get_Count(), 2);
  EXPECT_EQ(Read_Trade.Offered.Get_Item_Name(1), "Minerals");
  EXPECT_EQ(Read_Trade.Offered.Get_Item_Amount(1), 250);
  EXPECT_EQ(Read_Trade.Offered.Get_Item_Kind(2), 11);

  TEmpire_Politics Again(nullptr);
  Read_Stream(Orders, [&](TStream_Reader& R) { Again.Read_From_Stream(R, true); });
  // Writing what was read must give the same bytes again. This uses a fresh record, because Host
  // also holds its earlier message and would write a longer stream.
  EXPECT_EQ(Politics_Bytes(Again, true), Orders);

  // Records without an empire hold nobody's orders: delivery drops every
  // message, in order, and empties the lists.
  Clear_Refused_Queued_Messages();
  // The list of refused messages is global, so it is emptied before delivery to make the count of
  // 3 exact, and again afterwards so that nothing is left for later tests. It counts from 0, which
  // makes entry 1 the second message, the trade offer from 1 to 3.
  Host.Deliver_Pending_Messages();
  EXPECT_EQ(Host.Get_Pending_Count(), 0);
  EXPECT_EQ(Host.Get_Pending_Text_Count(), 0);
  ASSERT_EQ(Refused_Queued_Messages().size(), 3u);
  EXPECT_NE(Refused_Queued_Messages()[1].find("type 8 from 1 to 3"), std::string::npos);
  Clear_Refused_Queued_Messages();
}

TEST_F(EmpirePoliticsTest, FreedMessagesLeaveTheirTextsButNoHalfPairsInTheFile) {
  TEmpire_Politics Politics(nullptr);
  TPolitics_Message_Values Message;
  Message.Set_Header(1, 1, 2, 2);
  Politics.Queue_Message(Message, "One.");
  // Messages and texts are kept in two lists, and this call empties just the first. The counts may
  // therefore differ, and code that pairs them by position must not take the number of texts as
  // the number of messages.
  Politics.Free_Pending_Messages();
  EXPECT_EQ(Politics.Get_Pending_Count(), 0);
  EXPECT_EQ(Politics.Get_Pending_Text_Count(), 1);
  // The orders file holds only whole pairs, so it reads back cleanly.
  TEmpire_Politics Read(nullptr);
  Read_Stream(Politics_Bytes(Politics, true), [&](TStream_Reader& R) { Read.Read_From_Stream(R, true); });
  EXPECT_EQ(Read.Get_Pending_Text_Count(), 0);

  Politics.Set_Treaty(2, Treaty_War, true);
  Age(Politics, 2, 4);
  Politics.Queue_Message(Message, "Two.");
  Politics.Computer_Stand_In = true;
  TEmpire_Politics Copy(nullptr);
  Copy.Assign(Politics);  // relations only
  EXPECT_EQ(Copy.Get_Treaty(2), Treaty_War);
  EXPECT_EQ(Copy.Get_Treaty_Age(2), 4);
  EXPECT_EQ(Copy.Get_Pending_Count(), 0);
  EXPECT_FALSE(Copy.Computer_Stand_In);
  // Unlike Free_Pending_Messages, Reset clears the texts too, along with the treaties, ages and
  // flags.
  Politics.Reset();
  EXPECT_EQ(Politics.Get_Treaty(2), Treaty_Unknown);
  EXPECT_EQ(Politics.Get_Treaty_Age(2), 0);
  EXPECT_FALSE(Politics.Is_Dominant_Party(2));
  EXPECT_EQ(Politics.Get_Pending_Text_Count(), 0);
}

TEST(PoliticsMessageValuesTest, PackageNamesAreReadFromVersion122On) {
  const std::string Saved_Version = File_Version;
  // This is the older item layout, without a name: one item of kind 4 with id 17 and amount 0.
  const auto Old = Write_Stream([](TStream_Writer& W) {
    Write_Word(W, 1);
    Write_Byte(W, 4);
    Write_Word(W, 17);
    Write_Byte(W, 0);
  });
  File_Version = "1.21";
  TMessage_Package Package;
  Read_Stream(Old, [&](TStream_Reader& R) { Package.Read_From_Stream(R); });
  ASSERT_EQ(Package.Get_Count(), 1);
  EXPECT_EQ(Package.Get_Item_Name(1), "");
  EXPECT_EQ(Package.Get_Item_Id(1), 17);
  File_Version = "1.22";
  TMessage_Package Newer;
  // From 1.22 on the reader expects a name before the kind, so the same bytes are taken for other
  // fields and run out before the item is complete.
  EXPECT_THROW(Read_Stream(Old, [&](TStream_Reader& R) { Newer.Read_From_Stream(R); }), EReadError);

  // The target system is a word in the file; only its low byte is kept.
  const auto Message_Bytes = Write_Stream([](TStream_Writer& W) {
    for (int I = 0; I < 6; ++I) Write_Byte(W, static_cast<uint8_t>(I + 1));
    // The low byte of 0x0105 is 5, and the high byte is dropped. The full word still has to be
    // consumed, or the object number 9 behind it would be read from the wrong place.
    Write_Word(W, 0x0105);
    Write_Word(W, 9);
    Write_Word(W, 0);
    Write_Word(W, 0);
  });
  TPolitics_Message_Values Message;
  Read_Stream(Message_Bytes, [&](TStream_Reader& R) { Message.Read_From_Stream(R); });
  EXPECT_EQ(Message.Target_System, 5);
  EXPECT_EQ(Message.Target_Empire, 6);
  EXPECT_EQ(Message.Target_Object, 9);
  File_Version = Saved_Version;
}

namespace {

// Four empires in play: 1 human (whose view the tests take), 2 computer,
// 3 human, 4 human and eliminated. Each player P holds one colony in system
// P whose single facility produces 1000 * P + K of kind K; the colony
// world's neutral mood and population modifiers leave that as it is.
class EmpirePoliticsWorldTest : public EmpirePoliticsTest {
protected:
  // The base SetUp must come first, because it creates the settings whose mood modifiers are
  // filled here, and because it saves the empire count before this one lowers it to 4. The
  // facilities must be loaded before the planets, since colony P is given facility P.
  void SetUp() override {
    EmpirePoliticsTest::SetUp();
    Game_Settings->Mood_Modifiers.fill(100);
    Reset_Empires();
    Empire_Count = 4;
    for (int32_t P = 1; P <= 4; ++P) {
      Empires().Create(P);
      Empires()[P]->Set_Atmosphere(3);
      Empires()[P]->Colonizable_Surfaces[1] = true;  // rock: the people stay
    }
    Empires()[2]->Computer_Controlled = true;
    Empires()[4]->Eliminated = true;
    Saved_Team_Mode = Game_Options().Team_Mode;
    Load_Producers();
    Reset_System_List();
    for (uint8_t P = 1; P <= 4; ++P) {
      TSystem& S = *System_List().Get_System(System_List().Append_System());
      S.Set_Position(P, P, 0);
      S.Set_Explored_By(P, true);
      std::unique_ptr<TPlanet> Planet = TColony_World::Make_Planet(Rock_Oxygen, P, 500);
      Planet->Get_Planet_Owner()->Facilities->Add_Facilities(P, 1);
      Planet->Set_Location(P, 10);
      Space_Object_List().Add_Object(*Planet, true);
    }
    // The updates come last, when every planet is in place, so that the systems take in the
    // objects just added.
    System_List().Update_All_Systems();
  }
  // Undoes the world in front of the base TearDown, so the systems and empires are gone before the
  // empire count and settings they were built with are put back.
  void TearDown() override {
    Reset_System_List();
    Game_Options().Team_Mode = Saved_Team_Mode;
    Reset_Empires();
    EmpirePoliticsTest::TearDown();
  }
  // Facility P: one generation ability per kind, 1000 * P + K, and a
  // spaceport, so the whole production counts.
  static void Load_Producers() {
    static const char* const Kinds[] = {"Resource Generation - Minerals", "Resource Generation - Organics",
                                        "Resource Generation - Radioactives", "Point Generation - Research",
                                        "Point Generation - Intelligence"};
    std::string Text = "F\n*BEGIN*\n----\n\n";
    for (int32_t P = 1; P <= 4; ++P) {
      Text += "Name := Producer " + std::to_string(P) + "\nDescription := D\nFacility Group := G\nFacility Family := " +
              std::to_string(P) +
              "\nRoman Numeral := 0\nRestrictions := None\nPic Num := 1\nCost Minerals := 1\n"
              "Cost Organics := 1\nCost Radioactives := 1\nNumber of Tech Req := 0\nNumber of Abilities := 6\n"
              "Ability 6 Type := Spaceport\nAbility 6 Descr := A\nAbility 6 Val 1 := 0\nAbility 6 Val 2 := 0\n";
      for (int32_t K = 1; K <= 5; ++K) {
        const std::string A = "Ability " + std::to_string(K);
        Text += A + " Type := " + Kinds[K - 1] + "\n" + A + " Descr := A\n" + A +
                " Val 1 := " + std::to_string(1000 * P + K) + "\n" + A + " Val 2 := 0\n";
      }
      Text += "\n";
    }
    TFacility_Data_File_Loader Loader("data\\Facility.txt");
    Loader.Load_From_Text(Text + "*END*\n");
    ASSERT_TRUE(Loader.Get_Errors().empty()) << Loader.Get_Errors().front();
  }
  // The record of empire 1, looked up anew on each call.
  TEmpire_Politics& Mine() { return *Empires()[1]->Politics; }

  TColony_World World;
  bool Saved_Team_Mode = false;
};

}  // namespace

TEST_F(EmpirePoliticsWorldTest, KnownEmpiresAndTheOwnPlayer) {
  Mine().Set_Treaty(1, Treaty_War, false);  // the own entry is never consulted
  Mine().Set_Treaty(2, Treaty_None, false);
  Mine().Set_Treaty(4, Treaty_War, false);  // eliminated
  TbyteList Known;
  // The 9 put in beforehand must disappear, which shows that Get_Known_Empires empties the list
  // before filling it. Of the four empires, 1 is the asker, 3 is still Unknown and 4 is
  // eliminated, so 2 alone remains.
  Known.Add(9);
  Mine().Get_Known_Empires(Known);
  ASSERT_EQ(Known.Count(), 1);
  EXPECT_EQ(Known.Get(1), 2);
  EXPECT_EQ(Mine().Count_Known_Empires(), 1);
  EXPECT_EQ(Mine().Get_Own_Player(), 1);
  EXPECT_FALSE(Mine().Is_Enemy(1));
  EXPECT_FALSE(Mine().Has_Treaty(1));
  // An empire counts as its own ally and shares its own sensors, whatever its entry says. The War
  // set above would otherwise make it its own enemy.
  EXPECT_TRUE(Mine().Is_Allied(1));
  EXPECT_TRUE(Mine().Shares_Sensors(1));
  EXPECT_TRUE(Mine().Shares_Sensors(uint32_t{1}));
}

TEST_F(EmpirePoliticsWorldTest, TeamSidesFollowComputerControl) {
  EXPECT_FALSE(Mine().Is_Team_Enemy(2));  // team mode off
  EXPECT_FALSE(Mine().Is_Team_Ally(3));
  Game_Options().Team_Mode = true;
  // Sides are drawn by computer control alone: humans 1 and 3 against computer 2. No treaties have
  // been set here, so team sides do not depend on them.
  EXPECT_TRUE(Mine().Is_Team_Enemy(2));
  EXPECT_FALSE(Mine().Is_Team_Ally(2));
  EXPECT_TRUE(Mine().Is_Team_Ally(3));
  EXPECT_TRUE(Mine().Is_Team_Ally(1));  // an empire is its own team ally
  EXPECT_FALSE(Mine().Is_Team_Ally(4));  // eliminated
  EXPECT_FALSE(Mine().Is_Team_Ally(5));  // not in play
  // An eliminated empire has no side, so both questions are answered with no, even about empires
  // that are still in play.
  Empires()[1]->Eliminated = true;
  EXPECT_FALSE(Mine().Is_Team_Ally(3));
  EXPECT_FALSE(Mine().Is_Team_Enemy(2));
}

TEST_F(EmpirePoliticsWorldTest, StrongEnemiesAreAtWarAndAboveAQuarterOfOurScore) {
  TMinisters& Ministers = *Empires()[1]->Ministers;
  // Scores are indexed by player number, so ours is 101 and those of 2, 3 and 4 are 26, 25 and
  // 1000. A score of 25 is not above the quarter, and 1000 does not count without a war. Empire 4
  // is counted once war is set although it is eliminated, so this count does not test for
  // elimination.
  Ministers.Scores = {0, 101, 26, 25, 1000};  // quarter of 101 is 25
  Mine().Set_Treaty(2, Treaty_War, false);
  Mine().Set_Treaty(3, Treaty_War, false);
  Mine().Set_Treaty(4, Treaty_None, false);
  EXPECT_EQ(Mine().Count_Strong_Enemies(), 1);
  Mine().Set_Treaty(4, Treaty_War, false);
  EXPECT_EQ(Mine().Count_Strong_Enemies(), 2);
}

TEST_F(EmpirePoliticsWorldTest, TradeAndTributeFromTheOtherEmpiresProduction) {
  // The characteristic is a percentage applied after the trade share has been rounded. The order
  // shows in the result: 200.1 times 1.5 would round to 300 as well, but 90.15 times 1.5 is 135.2
  // and 90 times 1.5 is exactly 135.
  Empires()[1]->Race_Traits->Set_Characteristic(9, 150);  // political savvy
  Mine().Set_Treaty(2, Treaty_Trade_And_Research, false);
  Mine().Set_Treaty(3, Treaty_Partnership, false);
  Age(Mine(), 2, 10);
  Age(Mine(), 3, 3);
  TResource_Amounts Income{};
  Mine().Get_Trade_Income(2, Income);
  // 10 % of 2001 is 200.1, rounded 200, times 1.5.
  EXPECT_EQ(Income, (TResource_Amounts{300, 300, 300}));
  EXPECT_EQ(Mine().Get_Research_Trade(2), 300);  // 200.4 -> 200 -> 300
  EXPECT_EQ(Mine().Get_Intelligence_Trade(2), 0);  // only partners trade intelligence
  // 3 % of 3005 is 90.15 -> 90 -> 135.
  EXPECT_EQ(Mine().Get_Intelligence_Trade(3), 135);
  Mine().Get_Total_Trade_Income(Income);
  // Player 3: 3 % of 3001..3003 is 90.03..90.09 -> 90 -> 135 each.
  EXPECT_EQ(Income, (TResource_Amounts{435, 435, 435}));

  // Empire 1 dominates 2 and is protected by 3.
  Mine().Set_Treaty(2, Treaty_Subjugation, true);
  Mine().Set_Treaty(3, Treaty_Protectorate, false);
  TResource_Amounts Received{};
  Mine().Get_Tribute_Received(2, Received);
  // Each resource is rounded on its own: 800.4, 800.8 and 801.2 become 800, 801 and 801. The 150 %
  // set above does not raise tribute.
  EXPECT_EQ(Received, (TResource_Amounts{800, 801, 801}));  // 40 % of 2001..2003
  Mine().Get_Tribute_Received(3, Received);
  // The same variable still held the amounts from empire 2, so the zeros show that the call
  // overwrites its result and does not add to it.
  EXPECT_EQ(Received, (TResource_Amounts{0, 0, 0}));
  TResource_Amounts Paid{};
  Mine().Get_Tribute_Paid(3, Paid);
  // The payer's own production is the base here. The shares are 250.25, 250.5 and 250.75, and the
  // middle one goes down to the even 250.
  EXPECT_EQ(Paid, (TResource_Amounts{250, 250, 251}));  // 25 % of our own 1001..1003
  Mine().Get_Tribute_Paid(2, Paid);
  EXPECT_EQ(Paid, (TResource_Amounts{0, 0, 0}));
  Mine().Get_Total_Tribute_Paid(Paid);
  EXPECT_EQ(Paid, (TResource_Amounts{250, 250, 251}));
  Mine().Get_Total_Tribute_Received(Received);
  EXPECT_EQ(Received, (TResource_Amounts{800, 801, 801}));
  Mine().Get_Total_Trade_Income(Income);
  EXPECT_EQ(Income, (TResource_Amounts{0, 0, 0}));
}
