/*
 * Checks who may sign in and what the login window shows, with three empires rebuilt before each
 * test: the first has the password Amber, the second none, and the third is eliminated with Coal.
 * The game master's password is Quadle. Success is read from the window object, refusals from the
 * message boxes in the headless log. Empires, options, hooks and that log are global, so SetUp
 * resets them before it fills them.
 */
#include "turns/SignIn.h"

#include <gtest/gtest.h>

#include <memory>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/InterfaceHooks.h"

namespace {

class Sign_In : public ::testing::Test {
protected:
  void SetUp() override {
    Use_Minimum_Password_Hash_Limits();
    Reset_Empires();
    Reset_Game_Options();
    Reset_Interface_Hooks();
    Headless_Interface_Log().Clear();
    File_Version = Current_File_Version;
    // The sign-in list goes by this count, not by the empires created: a later test sets only the
    // count to 0 and gets an empty list.
    Empire_Count = 3;
    for (uint8_t P = 1; P <= 3; ++P) {
      TEmpire& Empire = Empires().Create(P);
      Empire.Empire_Name = "Realm " + std::to_string(P);
      Empire.Emperor_Name = "Ruler " + std::to_string(P);
    }
    Empires()[1]->Set_Email_And_Password("", "Amber");
    Empires()[2]->Set_Email_And_Password("", "");
    Empires()[3]->Set_Email_And_Password("", "Coal");
    Empires()[3]->Eliminated = true;
    Game_Options().Set_Master_Password("Quadle");
    // Sign-in compares the loaded data with these stored checksums and refuses a player when they
    // differ, so they must be computed before any login.
    Game_Options().Compute_Data_Checksums();
  }
  void TearDown() override {
    Reset_Empires();
    Reset_Game_Options();
    Empire_Count = 0;
    Use_Interactive_Password_Hash_Limits();
  }
  // back() needs at least one message, so call this only after a box must have been shown.
  static const TRecorded_Message& Last_Box() { return Headless_Interface_Log().Messages.back(); }
};

}  // namespace

TEST_F(Sign_In, PasswordsCompareTrimmedAndCaseBlind) {
  struct Case {
    const char* What;
    uint8_t Entry;
    const char* Typed;
    TSign_In_Check Result;
  };
  // "  aMBER " matches Amber because outer blanks and letter case do not count. Entry 4 lies above
  // the three empires, so it gives Nothing_Selected rather than a wrong password.
  const Case Cases[] = {
      {"other case and blanks", 1, "  aMBER ", TSign_In_Check::Accepted},
      {"wrong", 1, "amber2", TSign_In_Check::Wrong_Password},
      {"no password, empty text", 2, "", TSign_In_Check::Accepted},
      {"no password, blanks", 2, "   ", TSign_In_Check::Accepted},
      {"no password, a text", 2, "x", TSign_In_Check::Wrong_Password},
      {"an eliminated empire", 3, "coal", TSign_In_Check::Accepted},
      {"game master", Game_Master_Entry, " QUADLE", TSign_In_Check::Accepted},
      {"game master, a player's password", Game_Master_Entry, "amber", TSign_In_Check::Wrong_Password},
      {"no such empire", 4, "", TSign_In_Check::Nothing_Selected},
      {"nothing", 0, "", TSign_In_Check::Nothing_Selected},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(Check_Sign_In(C.Entry, C.Typed), C.Result);
  }
}

TEST_F(Sign_In, OnlyTheGameMasterMaySignInOnOtherDataFiles) {
  Game_Options().Components_Checksum += 1;
  TPlayer_Sign_In Login;
  Login.Select(1);
  Login.Try_Login("amber");
  EXPECT_FALSE(Login.Signed_In());
  ASSERT_EQ(Headless_Interface_Log().Messages.size(), 1u);
  EXPECT_EQ(Last_Box().Title, "Invalid Data Files");
  EXPECT_EQ(Last_Box().Text, Invalid_Data_Files_Text);

  // The same window object goes on after a refusal. The game master is player 0, so Signed_In must
  // be read too, to tell him from nobody.
  Login.Select(Game_Master_Entry);
  Login.Try_Login("quadle");
  EXPECT_TRUE(Login.Signed_In());
  EXPECT_EQ(Login.Get_Selected_Player(), 0);
}

TEST_F(Sign_In, TheListSelectsTheFirstEmpireAndAWrongPasswordKeepsTheWindowOpen) {
  TPlayer_Sign_In Login;
  ASSERT_EQ(Login.Get_Entries().Count(), 4);
  EXPECT_EQ(Login.Get_Entries().Get(4), Game_Master_Entry);
  EXPECT_EQ(Login.Get_Selection(), 1);
  EXPECT_EQ(TPlayer_Sign_In::Row_Name(Game_Master_Entry), "Game Master");
  EXPECT_EQ(TPlayer_Sign_In::Row_Emperor(Game_Master_Entry), "(Host)");
  EXPECT_EQ(TPlayer_Sign_In::Row_Name(3), "Dead");
  EXPECT_EQ(TPlayer_Sign_In::Row_Emperor(3), "");
  EXPECT_EQ(TPlayer_Sign_In::Row_Name(1), Empires()[1]->Get_Name());

  // Coal is the password of empire 3, but empire 1 is selected.
  Login.Try_Login("coal");
  EXPECT_FALSE(Login.Signed_In());
  EXPECT_EQ(Last_Box().Title, "Login");
  EXPECT_EQ(Last_Box().Text, "Invalid password.");
  Login.Try_Login("amber");
  EXPECT_TRUE(Login.Signed_In());
  EXPECT_EQ(Login.Get_Selected_Player(), 1);

  // Dropping the game master's row leaves 3 of 4 entries, and selecting it afterwards selects
  // nothing.
  Login.Players_Only();
  EXPECT_EQ(Login.Get_Entries().Count(), 3);
  Login.Select(Game_Master_Entry);
  EXPECT_EQ(Login.Get_Selection(), 0);

  // No empires: nothing selected, and Login does nothing.
  Empire_Count = 0;
  TPlayer_Sign_In Empty;
  EXPECT_EQ(Empty.Get_Selection(), 0);
  Headless_Interface_Log().Clear();
  Empty.Try_Login("");
  EXPECT_FALSE(Empty.Signed_In());
  EXPECT_TRUE(Headless_Interface_Log().Messages.empty());
}

TEST_F(Sign_In, TheWindowDecidesWhoPlays) {
  TScoped_Interface_Hooks Saved;
  EXPECT_EQ(Run_Player_Sign_In(false), 0);  // headless: nobody
  Interface_Hooks().Show_Sign_In = [](TPlayer_Sign_In& Login) {
    EXPECT_EQ(Login.Get_Entries().Count(), 3);  // players only
    Login.Select(3);
    Login.Try_Login("Coal");
  };
  EXPECT_EQ(Run_Player_Sign_In(true), 3);
}

TEST_F(Sign_In, TheNextPlayerIsAskedUnlessHisPasswordIsNoneOrTheMasterWord) {
  // Blanks and case do not count here either, so this equals the master password Quadle and empire
  // 2 is not asked.
  Empires()[2]->Set_Email_And_Password("", " QUADLE");
  Empires()[3]->Set_Email_And_Password("", "");
  EXPECT_TRUE(Next_Player_Needs_Password(1));
  EXPECT_FALSE(Next_Player_Needs_Password(2));
  EXPECT_FALSE(Next_Player_Needs_Password(3));
  EXPECT_TRUE(Check_Next_Player_Password(1, "amber "));
  // The master password does not pass for a player's own.
  EXPECT_FALSE(Check_Next_Player_Password(1, "quadle"));
  EXPECT_FALSE(Check_Next_Player_Password(9, ""));
}
