/*
 * Checks an empire's event log: how entries are added, trimmed, searched, given a picture and
 * saved, together with the combat report or message an entry may carry. The fixture swaps the
 * global game state for a small known world, and the cases work on the log of empire 5 or on
 * entries and reports built by hand. Many rules compare dates with today, so helpers move the
 * global game date for one call to make older or later entries. Saved logs pass through in-memory
 * streams and are compared byte for byte, or read over a log that already holds entries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "turns/RandomEvents.h"
#include "empires/Empire.h"
#include "empires/EmpireLog.h"
#include "empires/PoliticsMessageValues.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/IntelProjects.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/UnitsWorld.h"  // Write_Stream, Read_Stream
#include "platform/Files.h"
#include "platform/TempFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A registry object with a picture and an optional fleet.
class TLog_Probe : public TSpace_Object {
public:
  // Zero stands for no fleet. The picture cases expect the probe's own picture at 0 and the fleet
  // portrait of the entry's empire at 3.
  uint16_t Fleet = 0;
  std::string Picture;

  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return "Probe"; }
  uint16_t Get_Fleet_Id() const override { return Fleet; }
  std::string Get_Picture_File() const override { return Picture; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TLog_Probe>(); }
  // Nothing here saves the object registry, so both stream calls move no bytes and just report
  // success.
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  // The id comes from the caller and not from Source, so two objects made from one probe stay
  // distinct. Fleet and Picture are copied by hand; a field added to the probe but left out here
  // would be lost in the copy.
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const TLog_Probe& Other = Same_Class<TLog_Probe>(Source);
    Id = New_Id;
    Place_At(Other.System, Other.Sector);
    Fleet = Other.Fleet;
    Picture = Other.Picture;
  }
  void Draw(TCanvas*, int32_t, int32_t, bool, int32_t, bool, uint8_t, bool) override {}
};

// Game date 24011, eight empires of which 2 and 5 exist, turn-based play, a
// program folder of our own; everything comes back at the end.
class EmpireLogTest : public ::testing::Test {
protected:
  // Registers a project type under Number, which log entries then refer to through their
  // Subject_Id. TearDown empties the list again.
  static void Add_Project_Type(uint16_t Number, const std::string& Source_Picture, const std::string& Target_Picture,
                               uint8_t Effect_Type) {
    auto Type = std::make_unique<TIntel_Project>();
    Type->Source_Picture = Source_Picture;
    Type->Target_Picture = Target_Picture;
    Type->Effect_Type = Effect_Type;
    Intel_Projects.Put_Last(Number, std::move(Type));
  }
  // The old values are saved before the first one is overwritten. Path_Settings is moved because a
  // unique_ptr cannot be copied, which leaves the global null until the new object is put in its
  // place below. The race names given to empires 2 and 5 turn up again in the expected portrait
  // paths.
  void SetUp() override {
    Saved_File_Version = File_Version;
    Saved_Game_Date = Game_Date;
    Saved_Current_Player = Current_Player;
    Saved_Empire_Count = Empire_Count;
    Saved_Program_Folder = Program_Folder;
    Saved_Path_Settings = std::move(Path_Settings);
    File_Version = Current_File_Version;
    Game_Date = 24011;
    Current_Player = 1;
    Empire_Count = 8;
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Reset_Game_Options();
    Game_Options().Turn_Based_Movement = true;
    Reset_Space_Object_List();
    Reset_Interface_Hooks();
    Empires().Create(2).Set_Race("Zorn");
    Empires().Create(5).Set_Race("Quill");
  }
  // Runs after a failed case too, so no empire, project or hook of one case reaches the next. The
  // drawing hook refers to a local variable of its case, so it must be gone before anything else
  // could call it.
  void TearDown() override {
    Reset_Empires();
    Clear_Intel_Projects();
    Clear_Event_Types();
    Reset_Interface_Hooks();
    Reset_Space_Object_List();
    Reset_Game_Options();
    File_Version = Saved_File_Version;
    Game_Date = Saved_Game_Date;
    Current_Player = Saved_Current_Player;
    Empire_Count = Saved_Empire_Count;
    Path_Settings = std::move(Saved_Path_Settings);
    Program_Folder = Saved_Program_Folder;
  }

  // SetUp must have created empire 5 first. The reference points into the empire, so it must not
  // be used once TearDown has reset the empires.
  TEmpire_Log_Entry_List& Log_Of_5() { return *Empires().Get(5)->Log; }

  // Add_Entry takes no date and stamps the entry with Game_Date, so the global is set to Date for
  // one call and then put back. Without the restore, rules measured from today, such as Trim,
  // would run on the wrong day.
  static void Add_Dated(TEmpire_Log_Entry_List& Log, int32_t Date, uint8_t Category, const std::string& Title) {
    const int32_t Today = Game_Date;
    Game_Date = Date;
    Log.Add_Entry(5, 1, 170, Title, "", 0, 0, false, 0, Category, Log_Group_Misc, 0, 0);
    Game_Date = Today;
  }
  // Uses the same date switch for a message to empire 5. The sender is given only in the message
  // header, as Add_Politics_Entry has no argument of its own for it.
  static void Add_Message(TEmpire_Log_Entry_List& Log, int32_t Date, uint8_t Sender, const std::string& Text) {
    TPolitics_Message_Values Message;
    Message.Set_Header(2, Sender, 5, 2);
    const int32_t Today = Game_Date;
    Game_Date = Date;
    Log.Add_Politics_Entry(5, 3, "Message", Text, Message);
    Game_Date = Today;
  }
  // Hands a finished entry to Add, so the category is the one given and not one worked out from
  // pieces and survivors as in Add_Combat_Entry. A won or lost fight can then be set up from its
  // participants alone. Report and Entry are locals, so the log has to keep copies of both.
  static void Add_Combat(TEmpire_Log_Entry_List& Log, int32_t Date, uint8_t Category, uint8_t System,
                         std::initializer_list<uint8_t> Took_Part) {
    TCombat_Message_Values Report;
    for (uint8_t P : Took_Part) Report.Took_Part[P] = true;
    TLog_Entry Entry;
    Entry.Date = Date;
    Entry.Category = Category;
    Entry.System = System;
    Entry.Set_Combat_Report(&Report);
    Log.Add(Entry);
  }
  // Positions in the log run from 1 to Get_Count inclusive.
  static std::vector<std::string> Titles(const TEmpire_Log_Entry_List& Log) {
    std::vector<std::string> Result;
    for (int32_t I = 1; I <= Log.Get_Count(); ++I) Result.push_back(Log.Get_Entry(I)->Title);
    return Result;
  }
  // The bytes serve as a comparison of two whole logs, reports and messages included, without an
  // equality operator on entries.
  static Bytes Bytes_Of(const TEmpire_Log_Entry_List& Log) {
    return Write_Stream([&](TStream_Writer& W) { EXPECT_TRUE(Log.Write_To_Stream(W)); });
  }

  TTemp_Folder Tree;

private:
  // Only globals that SetUp overwrites directly are kept here; options, hooks and the object list
  // are reset at both ends instead.
  std::string Saved_File_Version;
  int32_t Saved_Game_Date = 0;
  uint8_t Saved_Current_Player = 0;
  uint8_t Saved_Empire_Count = 0;
  std::string Saved_Program_Folder;
  std::unique_ptr<TPath_Settings> Saved_Path_Settings;
};

// --- the list ---------------------------------------------------------------------------------

TEST_F(EmpireLogTest, EntriesAreCopiesAndPositionsOutsideTheListAreHarmless) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  EXPECT_EQ(Log.Get_Player(), 5);
  TLog_Entry Entry;
  Entry.Title = "First";
  Log.Add(Entry);
  // The log still shows "First" below, because Add stored a copy.
  Entry.Title = "Changed afterwards";
  Log.Add_Entry(5, 4, 170, "Second", "Text", Log_Link_Map, 12, true, 3, 1, Log_Group_Events, 7, 9);

  EXPECT_EQ(Titles(Log), (std::vector<std::string>{"First", "Second"}));
  const TLog_Entry& Added = *Log.Get_Entry(2);
  // Log_Link_Map is expected to be stored as 1 and Log_Group_Events as 4. Plain numbers are
  // compared, so a renumbered constant is noticed.
  EXPECT_EQ(std::tie(Added.Player, Added.System, Added.Sector, Added.Link_Kind, Added.Subject_Id, Added.Other_Player,
                     Added.Category, Added.Group, Added.Effect_Kind, Added.Extra_Id),
            std::make_tuple(uint8_t{5}, uint8_t{4}, uint8_t{170}, uint8_t{1}, uint16_t{12}, uint8_t{3}, uint8_t{1},
                            uint8_t{4}, uint8_t{7}, uint16_t{9}));
  EXPECT_TRUE(Added.Event_Flag);
  EXPECT_EQ(Added.Date, 24011);
  // A Read_Date of 0 marks the entry as unread.
  EXPECT_EQ(Added.Read_Date, 0);

  // Positions 0 and 3 lie just outside a list of two: Get_Entry answers null and Delete_At does
  // nothing, so the count stays at 2.
  EXPECT_EQ(Log.Get_Entry(0), nullptr);
  EXPECT_EQ(Log.Get_Entry(3), nullptr);
  Log.Delete_At(3);
  Log.Delete_At(0);
  EXPECT_EQ(Log.Get_Count(), 2);
  Log.Delete_At(1);
  EXPECT_EQ(Titles(Log), (std::vector<std::string>{"Second"}));

  // Assign replaces instead of appending: the entry Copy held before is gone and only "Second"
  // remains.
  TEmpire_Log_Entry_List Copy(nullptr);
  Copy.Add(Entry);
  Copy.Assign(Log);
  EXPECT_EQ(Titles(Copy), (std::vector<std::string>{"Second"}));
  Log.Reset();
  EXPECT_EQ(Log.Get_Count(), 0);
}

// With today at 24011 the kept window runs from 24010 to 24013, both ends included. The entries
// that stay keep the order in which they were added, and 24000 at the very end checks that the
// last position is looked at too.
TEST_F(EmpireLogTest, TrimKeepsThePreviousDateToTwoDatesAhead) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  // Neighbours that both go check that the walk does not skip the second.
  for (int32_t Date : {24009, 24008, 24010, 24011, 24014, 24015, 24012, 24013, 24000})
    Add_Dated(Log, Date, 1, std::to_string(Date));
  Log.Trim();
  EXPECT_EQ(Titles(Log), (std::vector<std::string>{"24010", "24011", "24012", "24013"}));
}

TEST_F(EmpireLogTest, MarkAllReadStampsOnlyUnreadEntries) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  EXPECT_FALSE(Log.Has_Unread_Entries());
  Add_Dated(Log, 24010, 1, "old");
  // The first entry counts as read yesterday, so a stamp that overwrote earlier dates would show
  // up as 24011.
  Log.Get_Entry(1)->Read_Date = 24010;
  Add_Dated(Log, 24011, 1, "new");
  EXPECT_TRUE(Log.Has_Unread_Entries());
  Log.Mark_All_Read();
  EXPECT_EQ(Log.Get_Entry(1)->Read_Date, 24010);
  EXPECT_EQ(Log.Get_Entry(2)->Read_Date, 24011);
  EXPECT_FALSE(Log.Has_Unread_Entries());
}

// --- combat reports ---------------------------------------------------------------------------

TEST_F(EmpireLogTest, CombatResultOfEachEmpire) {
  // Pieces in and survivors of empires 1..3; current player 1.
  struct TCase {
    std::vector<int> In, Out;  // per empire 1..3
    uint8_t Player, Category;
    uint16_t Picture;
  };
  // The category tells the result and whether the empire asked about is the current player. Player
  // 1 gets 9 for won and 11 for undecided, the others get 13 for lost and 14 for undecided. The
  // picture depends on the result alone: 7 won, 8 lost, 6 undecided.
  const std::vector<TCase> Cases = {
      {{2, 1, 0}, {2, 0, 0}, 1, 9, 7},   // all survived, the others lost everything: won
      {{2, 1, 0}, {2, 0, 0}, 2, 13, 8},  // nothing left while others survive: lost
      {{2, 1, 0}, {1, 1, 0}, 1, 11, 6},  // both sides keep something: undecided
      {{2, 1, 0}, {2, 0, 0}, 3, 14, 6},  // took part with no pieces: undecided
      {{1, 1, 0}, {0, 0, 0}, 1, 11, 6},  // everybody lost everything: undecided
      {{0, 1, 0}, {1, 0, 0}, 2, 13, 8},  // its ship was taken: lost
  };
  for (const TCase& Case : Cases) {
    TCombat_Message_Values Report;
    // All three empires take part in every case, so only pieces and survivors decide. Names are
    // numbered alike for all of them: in the last case the survivor "Ship 0" of empire 1 has the
    // name of the piece that empire 2 brought.
    for (uint8_t P = 1; P <= 3; ++P) {
      Report.Took_Part[P] = true;
      for (int I = 0; I < Case.In[P - 1]; ++I) Report.Add_Piece(P, "Ship " + std::to_string(I), "DN", 4);
      for (int I = 0; I < Case.Out[P - 1]; ++I) Report.Add_Survivor(P, "Ship " + std::to_string(I), 0);
    }
    EXPECT_EQ(Report.Get_Result_Category(Case.Player), Case.Category) << int(Case.Player);
    EXPECT_EQ(Report.Get_Result_Picture(Case.Player), Case.Picture) << int(Case.Player);
  }
}

TEST_F(EmpireLogTest, CombatReportQuestions) {
  TCombat_Message_Values Report;
  // Nobody has taken part yet, so there is no other empire to name and the answer is 0.
  EXPECT_EQ(Report.Get_Other_Participant(3), 0);
  Report.Took_Part[3] = Report.Took_Part[7] = Report.Took_Part[12] = true;
  // With 3, 7 and 12 in the fight, the highest number other than the one asked about is returned:
  // 12 for empire 3, but 7 for empire 12.
  EXPECT_EQ(Report.Get_Other_Participant(3), 12);
  EXPECT_EQ(Report.Get_Other_Participant(12), 7);
  // Empire slots run from 1 to 20, and a question about a number just outside them is answered
  // with false.
  EXPECT_FALSE(Report.Get_Took_Part(0));
  EXPECT_FALSE(Report.Get_Took_Part(21));

  Report.Add_Piece(3, "Valiant", "CR", 5);
  Report.Add_Survivor(7, "Valiant", 0);
  // Empire 3 brought the ship and empire 7 has the survivor of that name, so it was captured from
  // 3. Empire 7 brought no such piece, so the same question about 7 is false.
  EXPECT_TRUE(Report.Is_Captured(3, "Valiant"));
  EXPECT_FALSE(Report.Is_Captured(7, "Valiant"));
  EXPECT_FALSE(Report.Has_Damaged_Survivors());
  Report.Add_Survivor(12, "Brute", 35);
  EXPECT_TRUE(Report.Has_Damaged_Survivors());
  // Unlike the question about slot 21, adding to it throws, so a survivor is not dropped
  // unnoticed.
  EXPECT_THROW(Report.Add_Survivor(21, "Nobody", 0), TbyteList::EListError);

  TCombat_Message_Values Copy;
  // Copy starts with a number and a piece that Report lacks, so Assign has to clear as well as
  // copy: the number falls from 9 to 0 and slot 1 ends up empty.
  Copy.Combat_Number = 9;
  Copy.Add_Piece(1, "Stale", "", 0);
  Copy.Assign(Report);
  EXPECT_TRUE(Copy.Ship_Names[1].empty());
  EXPECT_EQ(Copy.Survivor_Damage[12].Get(1), 35);
  EXPECT_EQ(Copy.Combat_Number, 0);
}

TEST_F(EmpireLogTest, CombatAndPoliticsEntriesCarryTheirOwnCopies) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  TCombat_Message_Values Report;
  Report.Combat_Number = 44;
  Report.Took_Part[5] = Report.Took_Part[2] = true;
  Report.Add_Piece(5, "Arrow", "FG", 3);
  Report.Add_Survivor(5, "Arrow", 10);
  Report.Add_Piece(2, "Lump", "", 0);
  Log.Add_Combat_Entry(5, 6, 80, "Combat", "We won.", Report);
  // Changing the original afterwards must not reach the entry, which still holds 44 below.
  Report.Combat_Number = 45;

  const TLog_Entry& Combat = *Log.Get_Entry(1);
  // Empire 5 kept its one piece and empire 2 lost its own, so empire 5 has won. It is not the
  // current player, so the category is 12 and not 9, and the picture number 7 of a victory is
  // stored in Subject_Id.
  EXPECT_EQ(std::tie(Combat.Link_Kind, Combat.Group, Combat.Category, Combat.Subject_Id, Combat.Sector),
            std::make_tuple(uint8_t{1}, uint8_t{6}, uint8_t{12}, uint16_t{7}, uint8_t{80}));
  ASSERT_NE(Combat.Get_Combat_Report(), nullptr);
  EXPECT_EQ(Combat.Get_Combat_Report()->Combat_Number, 44);
  EXPECT_TRUE(Combat.Is_Combat_Entry());

  TPolitics_Message_Values Message;
  Message.Set_Header(3, 2, 5, 1);
  Log.Add_Politics_Entry(5, 3, "Offer", "Peace?", Message);
  const TLog_Entry& Politics = *Log.Get_Entry(2);
  // Add_Politics_Entry takes a system but no sector, so the sector is stored as 0. Link kind,
  // category and group are set by the call itself.
  EXPECT_EQ(std::tie(Politics.Sector, Politics.Link_Kind, Politics.Category, Politics.Group),
            std::make_tuple(uint8_t{0}, uint8_t{7}, uint8_t{19}, uint8_t{5}));
  ASSERT_NE(Politics.Get_Politics_Message(), nullptr);
  EXPECT_NE(Politics.Get_Politics_Message(), &Message);
  EXPECT_EQ(Politics.Get_Politics_Message()->Sender, 2);
  EXPECT_TRUE(Politics.Is_Message_Entry());
}

// --- queries ----------------------------------------------------------------------------------

TEST_F(EmpireLogTest, MessageCutoffDependsOnWhoMovesFirstInTurnBasedPlay) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  // The log belongs to empire 5. In turn-based play empire 2 has moved before it today, so only
  // messages after 24010 are new. Empire 7 moves later, so its message of yesterday is still new
  // and the cutoff is 24009. With simultaneous movement empire 2 gets the earlier date as well.
  EXPECT_EQ(Log.Get_Message_Cutoff_Date(2), 24010);
  EXPECT_EQ(Log.Get_Message_Cutoff_Date(7), 24009);
  Game_Options().Turn_Based_Movement = false;
  EXPECT_EQ(Log.Get_Message_Cutoff_Date(2), 24009);

  // Simultaneous: recent means dated after 24009.
  Add_Message(Log, 24009, 2, "too old");
  Add_Message(Log, 24010, 2, "yesterday");
  Add_Message(Log, 24011, 2, "today");
  Add_Message(Log, 24011, 7, "from seven");
  std::string Text;
  Log.Get_Politics_Message_Text(2, false, Text);
  EXPECT_EQ(Text, "today");  // the last recent one in list order
  // True asks for the older messages, and a message dated exactly on the cutoff, here 24009,
  // counts as older.
  Log.Get_Politics_Message_Text(2, true, Text);
  EXPECT_EQ(Text, "too old");
  // Entries 2 and 3 are both recent. The last argument chooses between them: true gives the first
  // match in list order, false the last.
  EXPECT_EQ(Log.Find_Politics_Message(2, false, true), Log.Get_Entry(2)->Get_Politics_Message());
  EXPECT_EQ(Log.Find_Politics_Message(2, false, false), Log.Get_Entry(3)->Get_Politics_Message());
  EXPECT_EQ(Log.Find_Politics_Message(3, false, false), nullptr);
  EXPECT_TRUE(Log.Has_Message_From_Today(7));
  EXPECT_FALSE(Log.Has_Message_From_Today(3));

  // Turn-based: from player 2, only today's message is recent.
  Game_Options().Turn_Based_Movement = true;
  // The cutoff is 24010 again, so two messages are now old, and the later one in the list is
  // returned.
  Log.Get_Politics_Message_Text(2, true, Text);
  EXPECT_EQ(Text, "yesterday");
  // Removes only the recent messages of this sender: today's goes, while its two older ones and
  // the one from empire 7 stay, which leaves three of four.
  Log.Delete_Politics_Messages_From(2);
  EXPECT_EQ(Titles(Log).size(), 3u);
  Log.Get_Politics_Message_Text(2, false, Text);
  EXPECT_EQ(Text, "");
  Log.Get_Politics_Message_Text(2, true, Text);
  EXPECT_EQ(Text, "yesterday");
}

TEST_F(EmpireLogTest, CombatAndResearchQueriesLookAtTheLastDates) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  Add_Combat(Log, 24009, 9, 4, {5, 3});   // too old
  Add_Combat(Log, 24010, 9, 4, {5, 3});
  Add_Combat(Log, 24011, 12, 4, {5, 3});
  Add_Combat(Log, 24011, 12, 4, {5, 6});
  Add_Combat(Log, 24011, 10, 4, {5, 3});  // lost by the current player: not counted
  // Categories 9 and 12, a victory of the current player or of another empire, count from 24010
  // on. Against empire 3 these are the second and third entries, against empire 6 only the fourth.
  EXPECT_EQ(Log.Count_Won_Combats_With(3), 2);
  EXPECT_EQ(Log.Count_Won_Combats_With(6), 1);

  uint8_t System = 99, Enemy = 99;
  // The category 10 entry does not match, since a defeat of empire 5, which is not the current
  // player, is filed under 13. Both outputs are set to 0 even when nothing is found, so the 99
  // must not survive.
  EXPECT_FALSE(Log.Find_Lost_Combat(5, System, Enemy));
  EXPECT_EQ(std::tie(System, Enemy), std::make_tuple(uint8_t{0}, uint8_t{0}));
  // The only entry that qualifies. The two added after it are newer but unusable, so the search
  // has to pass over them and not stop at the latest defeat.
  Add_Combat(Log, 24010, 13, 7, {5, 8});
  Add_Combat(Log, 24011, 13, 0, {5, 3});  // no system: skipped
  Add_Combat(Log, 24011, 13, 9, {5});     // nobody else: skipped
  EXPECT_TRUE(Log.Find_Lost_Combat(5, System, Enemy));
  EXPECT_EQ(std::tie(System, Enemy), std::make_tuple(uint8_t{7}, uint8_t{8}));

  Add_Dated(Log, 24010, Log_Category_Research, "a");
  Add_Dated(Log, 24010, Log_Category_Research, "b");
  Add_Dated(Log, 24011, Log_Category_Research, "today");
  Add_Dated(Log, 24010, 29, "not research");
  // Only the previous date counts, 24010: "a" and "b" are included, the one finished today is not.
  EXPECT_EQ(Log.Count_Research_Completions(), 2);
}

// --- pictures ---------------------------------------------------------------------------------

TEST_F(EmpireLogTest, PictureOfEachKindOfEntry) {
  Add_Project_Type(4, "Source4", "Target4", 5);
  auto Event = std::make_unique<TEvent_Occurence>();
  Event->Picture = "Event6";
  Event_Occurences.Put_Last(6, std::move(Event));

  TLog_Probe Probe;
  Probe.Picture = "ship.bmp";
  Probe.Set_Location(1, 5);
  // Probe is changed and added a second time, so the registry must hold copies: the first object
  // keeps fleet 0 while the second gets 3.
  const uint16_t Plain = Space_Object_List().Add_Object(Probe, true);
  Probe.Fleet = 3;
  const uint16_t In_Fleet = Space_Object_List().Add_Object(Probe, true);
  // The file is empty because only the name of the picture is checked, not its contents.
  Tree.Write("pictures/races/Quill/Quill_Portrait_Fleet.bmp", "");

  const std::string Events = Program_Folder + "pictures\\events\\";
  const std::string Races = Program_Folder + "pictures\\races\\";
  // Category, subject, other player, effect kind, picture.
  const std::vector<std::tuple<uint8_t, uint16_t, uint8_t, uint8_t, std::string>> Cases = {
      {34, 0, 2, 0, Races + "Zorn\\Zorn_Race_Portrait.bmp"},
      {35, 0, 3, 0, ""},  // no such empire
      {36, Plain, 0, 0, "ship.bmp"},
      {36, In_Fleet, 0, 0, Races + "quill\\quill_portrait_fleet.bmp"},
      {36, 77, 0, 0, ""},
      {47, Plain, 0, 0, "ship.bmp"},
      {51, 0, 0, 0, ""},
      {17, 4, 0, 0, Events + "Source4.bmp"},
      {50, 4, 0, 0, Events + "Target4.bmp"},
      {22, 6, 0, 9, Events + "Event6.bmp"},
      {22, 0, 0, 9, Events + "ShipConstructionInfo.bmp"},
      {45, 2, 0, 0, Races + "Zorn\\Zorn_Portrait_MineGroup.bmp"},
      {58, 0, 0, 0, Events + "AtMaxUnits.bmp"},
      {30, 3, 0, 0, ""},
      {4, 0, 0, 0, ""},
      {2, 1007, 0, 0, Events + "ColonyGasCarbDiox.bmp"},
      {2, 1017, 0, 0, Events + "ColonyIceNone.bmp"},
      {20, 9, 0, 0, Events + "MineExplosion.bmp"},
      {48, 200, 0, 0, Events + "PopulationHappy.bmp"},
      {1, 16, 0, 0, ""},
      {1, 1018, 0, 0, ""},
  };
  // The category decides what Subject_Id refers to: an object for 36 and 47, a project type for 17
  // and 50, an event for 22, an empire for 45. A subject that cannot be found, such as object 77,
  // gives an empty name.
  for (const auto& [Category, Subject, Other, Effect, Picture] : Cases) {
    TLog_Entry Entry;
    Entry.Player = 5;
    Entry.Category = Category;
    Entry.Subject_Id = Subject;
    Entry.Other_Player = Other;
    Entry.Effect_Kind = Effect;
    // Starts with a leftover name, so an entry without a picture has to clear it and not just
    // leave it alone.
    std::string Name = "stale";
    Entry.Get_Picture_Name(Name);
    EXPECT_EQ(Slash_Path(Name), Slash_Path(Picture)) << int(Category) << " " << Subject;
  }

  // A diplomatic message shows its sender; a destroyed ship shows nothing.
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  Add_Message(Log, 24011, 2, "hello");
  std::string Name;
  Log.Get_Entry(1)->Get_Picture_Name(Name);
  EXPECT_EQ(Name, Races + "Zorn\\Zorn_Race_Portrait.bmp");
  TLog_Entry Fleet_Entry;
  Fleet_Entry.Player = 5;
  Fleet_Entry.Category = 36;
  Fleet_Entry.Subject_Id = In_Fleet;
  // The entry keeps the id of an object that has left the registry. Name still holds the portrait
  // from the check above, so the empty result shows that it was cleared.
  Space_Object_List().Remove_Object(In_Fleet);
  Fleet_Entry.Get_Picture_Name(Name);
  EXPECT_EQ(Name, "");
}

TEST_F(EmpireLogTest, EntryKindsAndReportDrawing) {
  Add_Project_Type(3, "", "", 28);  // "Politics - Intercept Messages"
  Add_Project_Type(4, "", "", 5);
  std::vector<std::string> Drawn;
  // Records its arguments as text, so the call can be checked without a canvas: item 6 in the
  // rectangle 1,2,3,4 with layout 0 becomes "6 1,2,3,4 0".
  Interface_Hooks().Draw_Facility_Report = [&](TCanvas*, int32_t L, int32_t T, int32_t R, int32_t B, uint16_t Item,
                                               int32_t Layout) {
    Drawn.push_back(std::to_string(Item) + " " + std::to_string(L) + "," + std::to_string(T) + "," +
                    std::to_string(R) + "," + std::to_string(B) + " " + std::to_string(Layout));
    return 10;
  };
  TLog_Entry Entry;
  // At most one of the three questions is true for an entry. Category 17 is a message only if its
  // project has effect type 28: subject 3 does, subject 4 with type 5 does not. Category 18 is no
  // message even with subject 3.
  for (const auto& [Category, Subject, Drawn_Kind, Combat, Message] :
       std::vector<std::tuple<uint8_t, uint16_t, bool, bool, bool>>{{29, 0, true, false, false},
                                                                    {37, 0, true, false, false},
                                                                    {9, 0, false, true, false},
                                                                    {14, 0, false, true, false},
                                                                    {15, 3, false, false, true},
                                                                    {17, 3, false, false, true},
                                                                    {17, 4, false, false, false},
                                                                    {18, 3, false, false, false},
                                                                    {19, 0, false, false, true}}) {
    Entry.Category = Category;
    Entry.Subject_Id = Subject;
    EXPECT_EQ(Entry.Is_Drawn_Entry(), Drawn_Kind) << int(Category);
    EXPECT_EQ(Entry.Is_Combat_Entry(), Combat) << int(Category);
    EXPECT_EQ(Entry.Is_Message_Entry(), Message) << int(Category) << " " << Subject;
  }
  // For category 30 the Subject_Id is passed to the hook as the item. The second call below must
  // not reach the hook, so a single line is recorded.
  Entry.Category = 30;
  Entry.Subject_Id = 6;
  Entry.Draw_Report(nullptr, 1, 2, 3, 4);
  Entry.Category = 5;  // a built facility shows its picture, not a report
  Entry.Draw_Report(nullptr, 1, 2, 3, 4);
  EXPECT_EQ(Drawn, (std::vector<std::string>{"6 1,2,3,4 0"}));
}

// --- streams ----------------------------------------------------------------------------------

TEST_F(EmpireLogTest, StreamRoundTripGivesTheSameBytes) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  // Uses values at the edge of what is stored: 65535 in both 16-bit ids, and a text of 300
  // characters, longer than a one-byte length could describe.
  Log.Add_Entry(5, 200, 168, "Title", std::string(300, 'x'), 3, 65535, true, 20, 59, 7, 52, 65535);
  // A negative date checks that the sign survives the stream.
  Log.Get_Entry(1)->Read_Date = -5;
  TCombat_Message_Values Report;
  Report.Combat_Number = 1234;
  // Slot 20 is the last one. Slot 1 gets a survivor but no piece, so the two lists of a slot must
  // be saved with separate lengths.
  Report.Took_Part[20] = true;
  Report.Add_Piece(20, "Twentieth", "BB", 17);
  Report.Add_Survivor(20, "Twentieth", 100);
  Report.Add_Survivor(1, "Taken", 3);
  Log.Add_Combat_Entry(20, 1, 2, "Combat", "", Report);
  TPolitics_Message_Values Message;
  Message.Set_Header(12, 7, 5, 3);
  Message.Target_Object = 999;
  Log.Add_Politics_Entry(5, 1, "Gift", "For you", Message);

  const Bytes First = Bytes_Of(Log);
  TEmpire_Log_Entry_List Copy(nullptr);
  Read_Stream(First, [&](TStream_Reader& R) { EXPECT_TRUE(Copy.Read_From_Stream(R)); });
  EXPECT_EQ(Bytes_Of(Copy), First);
  ASSERT_EQ(Copy.Get_Count(), 3);
  EXPECT_EQ(Copy.Get_Entry(1)->Read_Date, -5);
  EXPECT_EQ(Copy.Get_Entry(2)->Get_Combat_Report()->Survivor_Damage[20].Get(1), 100);
  EXPECT_EQ(Copy.Get_Entry(3)->Get_Politics_Message()->Target_Object, 999);
  // An entry saved without a message must come back with none, not with an empty one.
  EXPECT_EQ(Copy.Get_Entry(1)->Get_Politics_Message(), nullptr);
}

TEST_F(EmpireLogTest, AnEmptyLogReadsBackAsAnEmptyLog) {
  // Every empire file is written with an emptied log: reading it must succeed.
  const TEmpire_Log_Entry_List Empty(nullptr);
  const Bytes Data = Bytes_Of(Empty);
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  // The log holds something before the read, so loading zero entries has to empty it and not
  // merely succeed.
  Add_Dated(Log, 24011, 1, "held before");
  Read_Stream(Data, [&](TStream_Reader& R) { EXPECT_TRUE(Log.Read_From_Stream(R)); });
  EXPECT_EQ(Log.Get_Count(), 0);
}

TEST_F(EmpireLogTest, AShortOrOversizedStreamLeavesTheLogAsItWas) {
  TEmpire_Log_Entry_List& Log = Log_Of_5();
  Add_Dated(Log, 24011, 1, "one");
  Add_Dated(Log, 24011, 1, "two");
  const Bytes Data = Bytes_Of(Log);
  // Added after the bytes were taken, so a load that replaced the log even in part would lose this
  // title.
  Add_Dated(Log, 24011, 1, "three");
  for (size_t Cut : {Data.size() / 2, size_t{20}}) {
    // The reader is built by hand to end early. The scramble state is shared and not part of the
    // reader, so it is reset before the header is read, and again after the throw has left it
    // partway through a stream.
    TStream_Reader Reader(Data.data(), Cut);
    Reset_Scramble_State();
    Read_Scramble_Header(Reader);
    EXPECT_THROW(Log.Read_From_Stream(Reader), EReadError);
    Reset_Scramble_State();
    EXPECT_EQ(Titles(Log), (std::vector<std::string>{"one", "two", "three"}));
  }
  // A count larger than the bytes could hold is refused before any entry is read.
  const Bytes Huge = Write_Stream([](TStream_Writer& W) { Write_Word(W, 65535); });
  EXPECT_THROW(Read_Stream(Huge, [&](TStream_Reader& R) { Log.Read_From_Stream(R); }), EReadError);
  EXPECT_EQ(Log.Get_Count(), 3);
}

// A combat report as a file of an older version held it.
Bytes Old_Report(int32_t Slots, bool With_Damage) {
  // Every slot holds one piece and one survivor of the same name, and the hull id equals the slot
  // number, so slot 10 must give hull 10 when read.
  return Write_Stream([&](TStream_Writer& W) {
    Write_Word(W, 8);
    for (int32_t P = 1; P <= Slots; ++P) {
      Write_Byte(W, 99);  // the slot number is not used
      Write_Word(W, 1);
      Write_Boolean(W, true);
      Write_String(W, "Ship of " + std::to_string(P));
      Write_String(W, "FF");
      Write_Word(W, static_cast<uint16_t>(P));
      Write_Word(W, 1);
      Write_String(W, "Ship of " + std::to_string(P));
      if (With_Damage) Write_Byte(W, 40);
    }
    // A marker behind the report: reading it back next shows that the report took exactly its own
    // bytes for that version.
    Write_Byte(W, 0xAB);
  });
}

TEST_F(EmpireLogTest, OldCombatReportsHoldTenSlotsAndNoDamage) {
  for (const auto& [Version, Slots, Damage] :
       std::vector<std::tuple<std::string, int32_t, bool>>{{"0.38", 10, false}, {"0.60", 20, false}, {"0.61", 20, true}}) {
    SCOPED_TRACE(Version);
    File_Version = Version;
    TCombat_Message_Values Report;
    // Slot 15 is filled beforehand. A 0.38 report ends at slot 10, so the read has to empty the
    // later slots itself; the other versions replace the stale piece with the one from the file.
    Report.Add_Piece(15, "Stale", "", 0);
    Read_Stream(Old_Report(Slots, Damage), [&](TStream_Reader& R) {
      EXPECT_TRUE(Report.Read_From_Stream(R));
      EXPECT_EQ(Read_Byte(R), 0xAB);
    });
    EXPECT_EQ(Report.Combat_Number, 8);
    EXPECT_EQ(Report.Hull_Ids[10].Get(1), 10);
    // The damage list keeps one value for each survivor even when the file holds none, so position
    // 1 exists and is 0 in 0.38 and 0.60.
    EXPECT_EQ(Report.Survivor_Damage[10].Get(1), Damage ? 40 : 0);
    EXPECT_EQ(Report.Took_Part[11], Slots > 10);
    EXPECT_EQ(Report.Ship_Names[15].size(), Slots > 10 ? 1u : 0u);
  }
}

}  // namespace
