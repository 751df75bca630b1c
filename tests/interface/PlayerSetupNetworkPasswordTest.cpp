// The empire setup screen's password rule in a TCP/IP game: the box is
// taken as the password's hash takes it, so blanks alone are no password.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/InterfaceHooks.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/OrqBoxes.h"
#include "interface/OrqTextButtons.h"
#include "setup/DlgPlayerSetup.h"

namespace {

class Network_Password_Rule : public ::testing::Test {
protected:
  void SetUp() override { Use_Minimum_Password_Hash_Limits(); }
  void TearDown() override {
    Reset_Game_Options();
    Use_Interactive_Password_Hash_Limits();
  }
  Setup_Test::TSetup_Folder Folder;
};

// A new empire needs a real password; one that has a password keeps it
// when only blanks are typed; a password typed with blanks around it is
// the password. Outside a network game an empty box is all that is empty.
TEST_F(Network_Password_Rule, BlanksAreNoPasswordInANetworkGame) {
  struct TCase {
    uint8_t Connection;  // 1 none, 2 host, 3 player
    const char* Stored;  // the empire's password before
    const char* Typed;
    bool Refused;
    const char* Checks;  // what the empire's password then matches
  };
  const TCase Cases[] = {
      {3, "", "   ", true, ""},
      {2, "", " \t ", true, ""},
      {3, "", "  amber  ", false, "amber"},
      {3, "amber", "   ", false, "amber"},
      {2, "amber", "", false, "amber"},
      {3, "amber", " basalt", false, "basalt"},
      {1, "", "   ", false, ""},
  };
  for (const TCase& Case : Cases) {
    const std::string Label = std::to_string(Case.Connection) + " '" + Case.Stored + "' '" + Case.Typed + "'";
    Game_Options().Connection = Case.Connection;
    std::unique_ptr<TEmpire> Empire = Setup_Test::Human_Empire("Corvash");
    Empire->Set_Email_And_Password("", Case.Stored);
    TDlg_Player_Setup Screen;
    Screen.Load_Empire(Empire.get());
    Screen.Set_Racial_Points(2000);
    Screen.Password_Edit->SetText(Case.Typed);
    Headless_Interface_Log().Clear();
    Setup_Test::Click_Button(Screen.Get_Accept_Buttons(), 1, 1);
    EXPECT_EQ(Screen.Accepted(), !Case.Refused) << Label;
    if (Case.Refused) {
      ASSERT_FALSE(Headless_Interface_Log().Messages.empty()) << Label;
      EXPECT_EQ(Headless_Interface_Log().Messages.back().Title, "Password");
      EXPECT_EQ(Headless_Interface_Log().Messages.back().Text, "You must provide a password for a network game.");
      continue;
    }
    EXPECT_EQ(Empire->Has_Password(), Case.Checks[0] != '\0') << Label;
    EXPECT_TRUE(Empire->Check_Password(Case.Checks)) << Label;
  }
}

}  // namespace
