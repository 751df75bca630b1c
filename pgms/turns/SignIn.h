#pragma once
// Player sign-in: at the start of every simultaneous turn the person at the
// machine picks his empire (or the Game Master, the host) and types the
// password. TPlayer_Sign_In is what the window decides: the entries, the
// selection and the login test; the window itself (list, header, password
// box and buttons) is the interface's, reached through the Show_Sign_In hook.
// Sign-in decides who plays and changes no game data.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Lists.h"

// The entry id of the Game Master; players are 1..Empire_Count.
inline constexpr uint8_t Game_Master_Entry = 99;

inline constexpr const char* Sign_In_Title = "Login To Game";
inline constexpr const char* Login_Error_Title = "Login";
inline constexpr const char* Login_Error_Text = "Invalid password.";
inline constexpr const char* Invalid_Data_Files_Title = "Invalid Data Files";
inline constexpr const char* Invalid_Data_Files_Text =
    "The data files currently being used do not match the data files that were used when this game was started. "
    "Please check with your host to get the correct data files.";

// The outcome of a login test.
enum class TSign_In_Check : uint8_t {
  Nothing_Selected,  // no entry, nothing happens
  Accepted,
  Wrong_Password,
  Data_Files_Differ,  // right password, but a player may not play on other data files
};

// The password test of sign-in and of the command line: Entry is a player
// number or Game_Master_Entry. The typed text is compared with the stored
// hash as the rules normalise passwords (blanks trimmed, case-blind); a
// player also needs the game's data files. An entry that names no empire
// is Nothing_Selected.
TSign_In_Check Check_Sign_In(uint8_t Entry, const std::string& Typed);

// The hand-over between two human players at one machine asks the next
// player's password unless his empire has none, or has the default master
// word (compared as passwords are, against the stored hash).
bool Next_Player_Needs_Password(uint8_t Player);
bool Check_Next_Player_Password(uint8_t Player, const std::string& Typed);

class TPlayer_Sign_In {
public:
  // The players 1..Empire_Count, then the Game Master; the first selected
  // when there is at least one empire.
  TPlayer_Sign_In();

  // Rebuilds the entries without the Game Master and selects the first.
  void Players_Only();

  const TbyteList& Get_Entries() const { return Entries; }
  // The selected entry id, 0 when nothing is selected.
  uint8_t Get_Selection() const { return Selection; }
  // Selects an entry id that is in the list (else nothing is selected).
  void Select(uint8_t Entry);

  bool Signed_In() const { return Signed; }
  // The selected id when it is 1..98, else 0 (the Game Master, or nothing).
  uint8_t Get_Selected_Player() const;

  // The login test: on a wrong password the "Login" box, on other data files
  // the "Invalid Data Files" box (the window stays open); on success the
  // player is signed in (the window closes).
  void Try_Login(const std::string& Typed);

  // The texts of a row's columns 3 and 4: "Game Master" / "(Host)", "Dead" /
  // "" for an eliminated empire, else the empire's and emperor's names.
  static std::string Row_Name(uint8_t Entry);
  static std::string Row_Emperor(uint8_t Entry);

private:
  void Fill(bool With_Game_Master);

  TbyteList Entries;
  uint8_t Selection = 0;
  bool Signed = false;
};

// Builds the model, shows the window and answers who signed in: the player
// number, Game_Master_Entry for the host, 0 when nobody did.
uint8_t Run_Player_Sign_In(bool Players_Only);
