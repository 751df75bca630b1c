// A player's checks of a new game set up through the start menu's "New
// Game": a galaxy generated on the setup's map page is saved with "Save
// Map", and a later setup's "Load Map" picks it from the real file dialog
// and the game is played on it; and in a two-human hot-seat game the
// second player's password, set in Empire Status, is asked at the
// hand-over before that player's turn.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/DlgEmpireStatus.h"
#include "dialogs/DlgNextPlayer.h"
#include "dialogs/FileDialogDriving.h"
#include "empires/EmpireOptions.h"
#include "galaxy/SpaceObject.h"
#include "interface/CombatAnnounce.h"
#include "interface/MainCommands.h"
#include "interface/OrqBoxes.h"
#include "interface/PlayerRoadDriving.h"
#include "interface/SelectAnythingSupport.h"

namespace {

using namespace Main_Window_Clicks;

constexpr uint32_t Galaxy_Seed = 20261215u;

// The galaxy as a map file keeps it: the systems where they lie and the
// warp points between them.
std::string Galaxy_Digest() {
  std::ostringstream Out;
  for (int32_t N = 1; N <= System_List().Count(); ++N) {
    const TSystem& S = *System_List().Get_System(N);
    Out << N << " " << S.Name << " " << int(S.Column) << "," << int(S.Row) << "\n";
  }
  for (TSpace_Object* X : Space_Object_List().Objects())
    if (!X->Is_Unused() && X->Is_Warp_Point())
      Out << "warp " << int(X->System) << ":" << int(X->Sector) << " to " << int(X->Get_Destination_System()) << ":"
          << int(X->Get_Destination_Sector()) << "\n";
  return Out.str();
}

class Player_Setup_Map_Hot_Seat : public Player_Road::TQuick_Start_Game {
protected:
  // A combat met on the way is not begun by hand.
  Ui_Test::TClose_Showing<TDlg_Select_Combat_Type> Close_Combat_Offers{[](TDlg_Select_Combat_Type&) {}};

  // `orq` over the program folder from its start menu's "New Game": each
  // setup screen that shows gets the next of Rounds, which ends it with
  // "Begin Game" or "Cancel"; after a cancelled one the menu's "New Game"
  // is pressed again. Look sees the game shown. True when it ran.
  bool Play_New_Game(std::vector<std::function<void(TDlg_Game_Setup&)>> Rounds,
                     const std::function<void(TFrm_Tactical&)>& Look) {
    Set_Program_Arguments(std::vector<std::string>{"orq"});
    Ui_Test::When_Showing<TDlg_Startup>([](TDlg_Startup* Dialog) { Dialog->Button_Click(1); });
    Setup_Test::Choose_In_Start_Menu(TDlg_Start_Menu::Btn_New_Game);
    size_t Next = 0;
    bool Menu_Due = false;
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
      TDlg_Game_Setup* Setup = Ui_Test::Showing<TDlg_Game_Setup>();
      if (Setup != nullptr && Setup->Showing_Modal() && !Menu_Due && Next < Rounds.size()) {
        Rounds[Next++](*Setup);
        Menu_Due = Next < Rounds.size();
        // The test fails, not hangs.
        if (Setup->isVisible()) Setup_Test::Click_Button(Setup->Get_Accept_Buttons(), 2, 1);
        return;
      }
      // "New Game" again once the cancelled screen is gone and the menu
      // is back in its own loop.
      TDlg_Start_Menu* Menu = Setup_Test::Start_Menu();
      if (!Menu_Due || Menu == nullptr || !Menu->isVisible()) return;
      if (QWidget* Modal = QApplication::activeModalWidget(); Modal != nullptr && Modal != Menu) return;
      for (QWidget* Widget : QApplication::topLevelWidgets())
        if (dynamic_cast<TDlg_Game_Setup*>(Widget) != nullptr) return;
      Menu_Due = false;
      // From a timer of its own: this one does not fire again while its
      // call runs, and the new setup screen's loop runs inside the press.
      QTimer::singleShot(0, Menu, [Menu] { Menu->Button_Click(TDlg_Start_Menu::Btn_New_Game); });
    });
    Poll.start(5);
    int32_t Exit_Code = -1;
    const bool Looked =
        Ui_Test::Look_When_Game_Shows([this] { return Program_Main(Folder.Path()); }, Look, Exit_Code);
    EXPECT_EQ(Exit_Code, 0);
    EXPECT_EQ(Next, Rounds.size()) << "a setup screen did not show";
    return Looked;
  }

  // The player list holds the given human empires, then Rival's empire
  // under computer control unless Rival is empty, and no random ones; on
  // the hot seat with turns taken in order, or simultaneous ones with a
  // game file name; "Begin Game".
  static void Begin_With_Humans(TDlg_Game_Setup& Setup, std::vector<std::string> Names, const std::string& Rival = "",
                                bool Simultaneous = false) {
    static const char* const Rulers[] = {"Ashka Vel", "Oren Tamsk", "Ilse Dravo"};
    const size_t Humans = Names.size();
    if (!Rival.empty()) Names.push_back(Rival);
    Setup_Test::Click_Button(Setup.Get_Page_Tabs(), 1, 5);  // "Players"
    Setup.Random_Empires_List->Set_Checked(1, false);
    Setup.Random_Empires_List->Set_Checked(2, false);
    for (size_t N = 0; N < Names.size(); ++N) {
      const size_t Player = N + 1;
      Setup.Setup_Empires[Player] = Setup_Test::Human_Empire(Names[N]);
      Setup.Setup_Empires[Player]->Set_Emperor_Name(Rulers[N % 3], "Emperor");
      Setup.Setup_Empires[Player]->Player = static_cast<uint8_t>(Player);
      Setup.Setup_Empires[Player]->Computer_Controlled = Player > Humans;
      Setup.Design_Owners[Player] = ++Setup.Next_Design_Owner;
    }
    Setup.Setup_Empire_Count = static_cast<int32_t>(Names.size());
    Setup_Test::Click_Button(Setup.Get_Page_Tabs(), 1, 8);  // "Mechanics"
    Setup_Test::Click_Row(Setup.Play_Style_List, 1);         // "Hotseat"
    // "Simultaneous Movement" or "Turn Based Movement".
    Setup_Test::Click_Row(Setup.Turn_Style_List, Simultaneous ? 2 : 1);
    if (Simultaneous) Setup_Test::Type_Keys(Setup.Game_File_Edit->Edit(), "Hearth");
    Setup_Test::Click_Button(Setup.Get_Accept_Buttons(), 1, 1);
  }

  // "Generate Map Now" on the map page, from a fixed seed.
  static void Generate(TDlg_Game_Setup& Setup, uint32_t Seed) {
    Setup_Test::Click_Button(Setup.Get_Page_Tabs(), 1, 1);  // "Quadrant"
    Random_State = Seed;
    Setup_Test::Click_Button(Setup.Map_Buttons, 1, 1);
  }
};

// A galaxy saved from one setup screen is picked from the file dialog of a
// later one: the preview shows it again and the game begins on it.
TEST_F(Player_Setup_Map_Hot_Seat, LoadMapPicksAMapSavedInAnEarlierSetupAndTheGameBeginsOnIt) {
  TMessage_Closer Messages;
  std::string Saved, Other, Loaded, Played;
  std::string Save_Title, Save_Prompt, Load_Title;
  std::vector<std::string> Listed;
  bool Pending_Before = false, Pending_After = true, Preview_Shown = false;

  // First setup: a galaxy generated, saved as "Rings" through "New Map
  // File", then the screen cancelled.
  const auto Save_Round = [&](TDlg_Game_Setup& Setup) {
    Generate(Setup, Galaxy_Seed);
    Saved = Galaxy_Digest();
    Ui_Test::When_Showing<TDlg_Load_Game>([&](TDlg_Load_Game* Dialog) {
      Save_Title = Dialog->Get_Title();
      Ui_Test::When_Showing<TDlg_Simple_Input>([&](TDlg_Simple_Input* Input) {
        Save_Prompt = Input->Get_Prompt();
        Setup_Test::Type_Keys(Input->Get_Edit()->Edit(), "Rings");
        Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
      });
      Setup_Test::Click_Button(&Dialog->Get_Cancel_Button(), 1, 1);  // "New Map File"
      if (Dialog->isVisible()) Dialog->Button_Click(TDlg_Load_Game::Id_Cancel);
    });
    Setup_Test::Click_Button(Setup.Map_Buttons, 3, 1);  // "Save Map"
    Setup_Test::Click_Button(Setup.Get_Accept_Buttons(), 2, 1);  // "Cancel"
  };
  // Second setup: another galaxy first, then "Load Map" and a click on
  // the saved map's row; one human empire begins.
  const auto Load_Round = [&](TDlg_Game_Setup& Setup) {
    Pending_Before = Setup.Map_Pending();
    Generate(Setup, Galaxy_Seed + 1);
    Other = Galaxy_Digest();
    Ui_Test::When_Showing<TDlg_Load_Game>([&](TDlg_Load_Game* Dialog) {
      Load_Title = Dialog->Get_Title();
      for (int32_t Row = 1; Row <= Dialog->Get_Items().Count(); ++Row) Listed.push_back(Dialog->Get_Row_Name(Row));
      if (const int32_t Row = File_Dialog_Test::Row_Of(*Dialog, "RINGS"))
        File_Dialog_Test::Click_Row(*Dialog, Row);
      else
        Dialog->Button_Click(TDlg_Load_Game::Id_Cancel);
    });
    Setup_Test::Click_Button(Setup.Map_Buttons, 2, 1);  // "Load Map"
    Loaded = Galaxy_Digest();
    Pending_After = Setup.Map_Pending();
    Preview_Shown = Setup.Is_Preview_Shown();
    // A rival: a lone empire would have won before its first turn.
    Begin_With_Humans(Setup, {"Corvash"}, "Drevani");
  };
  const bool Looked = Play_New_Game({Save_Round, Load_Round}, [&](TFrm_Tactical&) {
    Played = Galaxy_Digest();
    EXPECT_EQ(Empire_Count, 2);
    EXPECT_EQ(Current_Player, 1);
    const TEmpire* Player = Empires().Get(1);
    ASSERT_NE(Player, nullptr);
    EXPECT_GE(Player->Home_System, 1);
    EXPECT_LE(Player->Home_System, System_List().Count());
  });
  EXPECT_TRUE(Looked);

  EXPECT_EQ(Save_Title, "Save Map");
  EXPECT_EQ(Save_Prompt, "Map Name");
  EXPECT_FALSE(File_Dialog_Test::File_In(Folder.Path() + "maps", "rings.map").empty())
      << "no map in the game's map folder";
  EXPECT_TRUE(Pending_Before) << "a fresh setup has no map yet";
  EXPECT_EQ(Load_Title, "Load Map");
  EXPECT_NE(std::find(Listed.begin(), Listed.end(), "RINGS"), Listed.end());
  ASSERT_FALSE(Saved.empty());
  EXPECT_NE(Other, Saved) << "the second galaxy differs from the saved one";
  EXPECT_EQ(Loaded, Saved) << "Load Map brought the saved galaxy back";
  EXPECT_FALSE(Pending_After);
  EXPECT_TRUE(Preview_Shown);
  EXPECT_EQ(Played, Saved) << "the game is played on the loaded map";
}

// A map file that cannot be read: the failure is shown, the screen still
// has no map, and "Begin Game" generates the galaxy.
TEST_F(Player_Setup_Map_Hot_Seat, AMapThatFailsToLoadLeavesTheMapToBeGenerated) {
  TMessage_Closer Messages;
  Folder.Make_Folder("maps");
  {
    std::ofstream Broken(Folder.Path() + "maps/broken.map", std::ios::binary);
    Broken << "not a map at all";
  }
  bool Picked = false, Pending_After = false, Preview_Shown = true;
  int32_t Systems_Before = -1;
  const auto Load_Round = [&](TDlg_Game_Setup& Setup) {
    Setup_Test::Click_Button(Setup.Get_Page_Tabs(), 1, 1);  // "Quadrant"
    Systems_Before = System_List().Count();
    Ui_Test::When_Showing<TDlg_Load_Game>([&Picked](TDlg_Load_Game* Dialog) {
      const int32_t Row = File_Dialog_Test::Row_Of(*Dialog, "BROKEN");
      Picked = Row > 0;
      if (Picked)
        File_Dialog_Test::Click_Row(*Dialog, Row);
      else
        Dialog->Button_Click(TDlg_Load_Game::Id_Cancel);
    });
    Setup_Test::Click_Button(Setup.Map_Buttons, 2, 1);  // "Load Map"
    Pending_After = Setup.Map_Pending();
    Preview_Shown = Setup.Is_Preview_Shown();
    Random_State = Galaxy_Seed;
    Begin_With_Humans(Setup, {"Corvash"}, "Drevani");
  };
  int32_t Systems = 0;
  const bool Looked = Play_New_Game({Load_Round}, [&](TFrm_Tactical&) {
    Systems = System_List().Count();
    const TEmpire* Player = Empires().Get(1);
    ASSERT_NE(Player, nullptr);
    EXPECT_GE(Player->Home_System, 1);
    EXPECT_LE(Player->Home_System, Systems);
  });
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Systems_Before, 0);
  EXPECT_TRUE(Picked) << "the map was not listed";
  bool Told = false;
  for (const std::string& Said : Messages.Said) Told = Told || Said.find("Unable to load map") != std::string::npos;
  EXPECT_TRUE(Told) << "the failure was not shown";
  EXPECT_TRUE(Pending_After) << "no map was loaded";
  EXPECT_FALSE(Preview_Shown);
  EXPECT_GT(Systems, 0) << "the galaxy was generated";
}

// --- the hot seat --------------------------------------------------------------------------------

// While it lives, each hand-over that shows is recorded and answered with
// the next of Entries typed into its password box and Enter, or with OK
// when it asks nothing or the entries are used up.
class THand_Over_Answers {
public:
  struct TShown {
    uint8_t Player = 0;
    bool Asked = false;
    bool Hidden = false;  // the box shows "*" for what is typed
    std::vector<int32_t> Tries_Seen;  // the wrong tries counted after each entry
    bool Passed = false;
  };

  THand_Over_Answers() {
    QObject::connect(&Poll, &QTimer::timeout, [this] {
      TDlg_Next_Player* Hand_Over = Ui_Test::Showing<TDlg_Next_Player>();
      if (Hand_Over == nullptr || !Hand_Over->Showing_Modal() || Busy) return;
      Busy = true;
      TShown Seen;
      Seen.Player = Current_Player;
      Seen.Asked = Hand_Over->Password_Asked();
      if (!Seen.Asked) {
        Setup_Test::Click_Button(Hand_Over->Get_Ok_Buttons(), 1, 1);
      } else {
        QLineEdit* Box = Hand_Over->Get_Password_Box()->Edit();
        Seen.Hidden = Box->echoMode() == QLineEdit::Password;
        while (Hand_Over->isVisible() && !Entries.empty()) {
          Setup_Test::Type_Keys(Box, Entries.front());
          Entries.erase(Entries.begin());
          Ui_Test::Key(Box, Qt::Key_Return);
          Seen.Tries_Seen.push_back(Hand_Over->Get_Tries());
          if (Hand_Over->isVisible() && Hand_Over->Get_Tries() == 1 && Shot_Name != nullptr) {
            EXPECT_TRUE(Hand_Over->grab().save(QString::fromStdString(Ui_Test::Screenshot_Path(Shot_Name))));
            Shot_Name = nullptr;
          }
        }
        // The test fails, not hangs: wrong entries until it gives up.
        while (Hand_Over->isVisible()) Hand_Over->Check_Password();
      }
      Seen.Passed = Hand_Over->Get_Password_Ok();
      Shown.push_back(Seen);
      Busy = false;
    });
    Poll.start(5);
  }

  std::vector<std::string> Entries;
  std::vector<TShown> Shown;
  const char* Shot_Name = nullptr;

private:
  QTimer Poll;
  bool Busy = false;
};

// Answers the two "Change Password" prompts of Empire Status with First
// and Second, noting the prompts and whether each hid what was typed.
void Change_Password_In_Empire_Status(TFrm_Tactical& Main, const std::string& First, const std::string& Second,
                                      std::vector<std::string>& Prompts, std::vector<bool>& Hidden) {
  const auto Answer = [&Prompts, &Hidden](TDlg_Simple_Input* Input, const std::string& Text) {
    Prompts.push_back(Input->Get_Prompt());
    Hidden.push_back(Input->Get_Edit()->Edit()->echoMode() == QLineEdit::Password);
    Setup_Test::Type_Keys(Input->Get_Edit()->Edit(), Text);
    Ui_Test::Key(Input->Get_Edit()->Edit(), Qt::Key_Return);
  };
  bool Shown = false;
  Ui_Test::When_Showing<TDlg_Empire_Status>([&](TDlg_Empire_Status* Status) {
    Shown = true;
    Ui_Test::When_Showing<TDlg_Simple_Input>([&, Answer](TDlg_Simple_Input* Input) {
      Ui_Test::When_Showing<TDlg_Simple_Input>([&, Answer](TDlg_Simple_Input* Again) { Answer(Again, Second); });
      Answer(Input, First);
    });
    Dialog_Test::Click_Column_Row(*Status, 13);  // "Change Password"
    if (Status->isVisible()) Status->Button_Column_Click(TDlg_Base_Main::Close_Button_Id);
  });
  Main.Do_Command(Cmd_Empire_Status, false);
  EXPECT_TRUE(Shown) << "Empire Status did not show";
}

// Two humans on the hot seat, set up through "New Game": player 1 ends his
// first turn; player 2, handed his without a password, sets one in Empire
// Status and ends it; player 1 is handed the new turn and ends it; then
// player 2's hand-over takes Entries.
class Player_Hot_Seat : public Player_Setup_Map_Hot_Seat {
protected:
  // After runs on the main window once that hand-over is answered.
  bool Play_To_Second_Hand_Over(const std::vector<std::string>& Entries,
                                const std::function<void(TFrm_Tactical&)>& After, bool Simultaneous = false) {
    const auto Round = [Simultaneous](TDlg_Game_Setup& Setup) {
      Generate(Setup, Galaxy_Seed);
      Begin_With_Humans(Setup, {"Corvash", "Drevani"}, "", Simultaneous);
    };
    return Play_New_Game({Round}, [&](TFrm_Tactical& Main) {
      ASSERT_EQ(Empire_Count, 2);
      ASSERT_EQ(Current_Player, 1);
      for (uint8_t Player = 1; Player <= 2; ++Player) {
        ASSERT_FALSE(Empires().Get(Player)->Computer_Controlled);
        Empires().Get(Player)->Options->Confirm_End_Turn = false;
      }
      ASSERT_EQ(Hand_Overs.Shown.size(), 1u) << "the first player was handed the first turn";

      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      ASSERT_EQ(Current_Player, 2);
      Change_Password_In_Empire_Status(Main, "Tiller Reed", "Tiller Reed", Prompts, Hidden);
      ASSERT_TRUE(Empires().Get(2)->Has_Password());
      EXPECT_FALSE(Empires().Get(1)->Has_Password());

      const uint16_t Date = Game_Date;
      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      ASSERT_EQ(Current_Player, 1);
      EXPECT_EQ(Game_Date, Date + 1);

      Hand_Overs.Entries = Entries;
      Main.Key_To_Hotkey(VK_F1 + 11, 0);
      After(Main);
    });
  }

  // The hand-overs seen are those of players 1, 2, 1, 2; only the last asks,
  // hiding what is typed.
  void Expect_Hand_Overs() const {
    EXPECT_EQ(Prompts, (std::vector<std::string>{"Please Enter Password", "Please Re-Enter Password"}));
    EXPECT_EQ(Hidden, (std::vector<bool>{true, true}));
    ASSERT_EQ(Hand_Overs.Shown.size(), 4u);
    const uint8_t Players[] = {1, 2, 1, 2};
    for (size_t N = 0; N < 4; ++N) {
      SCOPED_TRACE(N);
      EXPECT_EQ(Hand_Overs.Shown[N].Player, Players[N]);
      EXPECT_EQ(Hand_Overs.Shown[N].Asked, N == 3) << "only the second player's last hand-over asks";
      if (N < 3) {
        EXPECT_TRUE(Hand_Overs.Shown[N].Passed);
      }
    }
    EXPECT_TRUE(Hand_Overs.Shown[3].Hidden);
  }

  TMessage_Closer Messages;
  THand_Over_Answers Hand_Overs;
  std::vector<std::string> Prompts;
  std::vector<bool> Hidden;
};

// A wrong entry shows "Invalid Password:"; the right one, in other letter
// case and with blanks around, passes and player 2's turn begins.
TEST_F(Player_Hot_Seat, TheSecondPlayersPasswordSetInEmpireStatusIsAskedAtHisNextHandOver) {
  bool Played = false;
  Hand_Overs.Shot_Name = "hand_over_hot_seat_invalid_password.png";
  const bool Looked = Play_To_Second_Hand_Over({"Miller", "  tILLER reed "}, [&](TFrm_Tactical& Main) {
    EXPECT_EQ(Current_Player, 2) << "his turn began";
    EXPECT_TRUE(Main.isVisible());
    Played = true;
  });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Played);
  Expect_Hand_Overs();
  ASSERT_EQ(Hand_Overs.Shown.size(), 4u);
  EXPECT_TRUE(Hand_Overs.Shown[3].Passed);
  EXPECT_EQ(Hand_Overs.Shown[3].Tries_Seen, (std::vector<int32_t>{1, 1})) << "one wrong entry, then the right one";
}

// The same in a game of simultaneous turns on the hot seat, where each
// player's turn goes through his orders file and the game is read again.
TEST_F(Player_Hot_Seat, InASimultaneousGameTheSecondPlayersNewPasswordIsAskedAtHisNextHandOver) {
  bool Played = false;
  const bool Looked = Play_To_Second_Hand_Over(
      {"Miller", "tiller reed"},
      [&](TFrm_Tactical& Main) {
        ASSERT_TRUE(Game_Options().Simultaneous_Movement);
        EXPECT_EQ(Current_Player, 2) << "his turn began";
        EXPECT_TRUE(Main.isVisible());
        Played = true;
      },
      true);
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Played);
  Expect_Hand_Overs();
  ASSERT_EQ(Hand_Overs.Shown.size(), 4u);
  EXPECT_TRUE(Hand_Overs.Shown[3].Passed);
  EXPECT_EQ(Hand_Overs.Shown[3].Tries_Seen, (std::vector<int32_t>{1, 1}));
}

// Four wrong entries: the turn is not handed over and the program ends, as
// it does when the hand-over fails.
TEST_F(Player_Hot_Seat, FourWrongPasswordsAtTheHandOverEndTheGameWithoutHisTurn) {
  bool Played = false;
  const bool Looked =
      Play_To_Second_Hand_Over({"Miller", "Tiller", "Reed", "Tiller Reeds"}, [&](TFrm_Tactical& Main) {
        EXPECT_FALSE(Main.isVisible()) << "the main window closed";
        Played = true;
      });
  EXPECT_TRUE(Looked);
  EXPECT_TRUE(Played);
  Expect_Hand_Overs();
  ASSERT_EQ(Hand_Overs.Shown.size(), 4u);
  EXPECT_FALSE(Hand_Overs.Shown[3].Passed);
  EXPECT_EQ(Hand_Overs.Shown[3].Tries_Seen, (std::vector<int32_t>{1, 2, 3, 4}));
}

}  // namespace
