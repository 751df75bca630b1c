#pragma once
// A player's window of a TCP/IP game: it connects to the host, receives the
// game setup, creates and sends the player's empire, waits for each turn's
// files, starts the turn in the main window and, after the player's End
// Turn, sends the orders file back. Its state and chat live in the game
// settings, so the window is made again after each turn and goes on.
//
// Only the host speaks to it: a message or file that does not come from
// the host's address is dropped, and a file is refused before a byte of it
// is written unless it is a kind the host sends, of a size such a file can
// have. Its sockets bind the source address, so the host sees the player
// where the player says it is; the host keeps a connection to the player's
// stream server while strangers hold the others.
//
// The host's public key comes with the setup file and each turn's files;
// the player keeps the one his empire of a game was made with (or, joining
// a game under way, the first he receives for it) beside his copy of it,
// with the game's id, and among the keys kept for the host's address, and
// seals his password to no other key. No setup from the address that key
// came from replaces a key kept with his empire until a turn of its game
// has reached his machine; once his empire is made, only a turn of its game
// is taken.
//
// A datagram's source address is no proof of its sender, so a reply that
// seats the player changes the window only where the host sends one, and a
// file from the host never replaces a saved game of another game.
#include <QTimer>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Network.h"
#include "setup/TcpIpWindowParts.h"

class TFrm_Tactical;
class TOrqComboBox;

class TDlg_TCPIP_Player : public TTcp_Ip_Window {
public:
  static constexpr int32_t Width = 650;
  static constexpr int32_t Height = 450;
  // Ticks of the reply watch before the error shows on the next one.
  static constexpr int32_t Reply_Ticks = 6;
  // The same after a password proof: the host may check others first (a
  // seat's own player waits a few seconds at most, one from another
  // address longer).
  static constexpr int32_t Proof_Reply_Ticks = 20;
  // Keys pushed from the host's address kept waiting for a setup at once;
  // the oldest go first.
  static constexpr size_t Max_Waiting_Keys = 8;
  enum : int32_t {
    Id_Connect = 1,
    Id_Chat = 2,
    Id_Create_Empire = 3,
    Id_Play_Turn = 4,
    Id_Minimize = 5,
    Id_Quit = 6
  };

  // The most bytes taken of each kind of file from the host. A setup file
  // holds the game's options (a few KB). The largest galaxy with 20 empires
  // and 60000 objects gave turn files of 5.3 to 7.2 MB over its first turns
  // (growing about 1 MB a turn as its fleets grew), a movement log of 1.1 MB
  // and history files of a few hundred bytes a turn: each cap leaves room
  // for a long game many times over, far below what fills a disk.
  static constexpr uint64_t Max_Setup_File_Size = 1ull * 1024 * 1024;
  static constexpr uint64_t Max_Turn_Game_File_Size = 512ull * 1024 * 1024;
  static constexpr uint64_t Max_Turn_Log_File_Size = 256ull * 1024 * 1024;
  static constexpr uint64_t Max_History_File_Size = 64ull * 1024 * 1024;

  explicit TDlg_TCPIP_Player(QWidget* Owner = nullptr, TFrm_Tactical* Main = nullptr);
  ~TDlg_TCPIP_Player() override;

  void Start_Session() { Set_State(2); }

  static std::string Get_State_Name(int32_t State);
  static std::vector<int32_t> Enabled_Buttons(int32_t State);
  void Set_State(int32_t State);
  int32_t Get_State() const;

  void Button_Click(int32_t Id);
  void Connect_To_Host();
  void Handle_Host_Message(const std::vector<std::string>& Lines);
  void Receive_Message(int32_t Bytes, const std::string& From);
  void Receive_File(const std::string& Name, const std::string& Peer, TReceived_File& Stream);
  // The most bytes a player takes of a stream of this name from this
  // address, asked before a byte of it is written; 0 refuses it (not his
  // host, a kind the host does not send, a turn's file before the game is
  // known, or an empty file).
  static uint64_t Stream_Allowance(const std::string& Name, const std::string& Peer, uint64_t Size);
  // The address is the player's host.
  static bool Is_Host_Peer(const std::string& Address);
  void Connection_Failed();
  void Show_Receive_Progress();
  // One tick of the reply watch's timer.
  void Timer_MsgTimer();
  bool Reply_Watch_Armed() const { return Watch_Armed; }
  // The title of the box the watch shows when it runs out.
  const std::string& Reply_Watch_Title() const { return Watch_Title; }
  void Send_Chat_Message() override;
  // A pick from the source address list (empty: no pick).
  void Select_Source_Address(const std::string& Pick);

  // Puts a text first in a list of ten remembered entries (1..10) unless it
  // is one of them already; the tenth drops out.
  static void Remember(std::array<std::string, 11>& Entries, const std::string& Text);

  const std::string& Get_Source_Address() const { return Source_Address; }
  const std::string& Get_Progress_Text() const { return Progress_Text; }
  TOrqComboBox* Get_Source_Box() const { return Source_Box; }
  TOrqComboBox* Get_Host_Box() const { return Host_Box; }
  TOrqComboBox* Get_Name_Box() const { return Name_Box; }
  TOrqEditBox* Get_Password_Box() const { return Password_Box; }

protected:
  void Paint() override;

private:
  void Attach_Network();
  void Bind_Sockets();
  void Paint_Status(TCanvas& C);
  void Refill_Chat_View();
  void Arm_Reply_Watch(const std::string& Title, const std::string& Text, int32_t Fallback,
                       int32_t Ticks = Reply_Ticks);
  void Disarm_Reply_Watch();
  void Store_Boxes_In_Settings();
  void Send_Message_To_Host(const std::vector<std::string>& Message);
  bool Send_File_To_Host(const std::string& File, const std::string& Kind);
  void Send_Connect();
  // Whether a reply of the host that seats the player (its kind, the player
  // number and game it names) may change this window now.
  bool Host_Reply_Fits(const std::string& Kind, int32_t Number, const std::string& Game) const;
  void Answer_Challenge(const std::string& Challenge, const std::string& Key);
  // What a key from the host's address is: the host's, another machine's,
  // or not to be judged because a kept key file cannot be read (Damaged
  // names it).
  enum class TKey_Verdict { Host, Other, Unreadable };
  // The host's key is the one kept for the game; else the one this connect
  // took; else, before this connect took one, one of the keys kept for the
  // host's address (the game's own entry when it has one); only with
  // nothing kept is the first key taken. With Keep the game is known from
  // the host and a key not yet kept is kept for it.
  TKey_Verdict Judge_Host_Key(const std::string& Key, const std::string& Game_Base, bool Keep, std::string& Damaged);
  // "The host's key has changed: ..."; Sealed: a password went before the
  // key could be checked.
  std::string Changed_Key_Text(const std::string& Game_Base, bool Sealed) const;
  // "Host Key" / the changed key's text and back to the state before
  // connecting.
  void Refuse_Host_Key(const std::string& Game_Base, bool Sealed);
  // "Host Key" / a kept key file that cannot be read, and back to the state
  // before connecting: nothing is trusted in its place.
  void Refuse_Damaged_Key(const std::string& File);
  void Receive_Host_Key_File(TReceived_File& Stream);
  // Stores the host's setup where Create Empire reads it; the keys pushed
  // before it become its keys.
  bool Take_Setup(TReceived_File& Stream);
  // The key a game keeps at Create Empire: the one the machine kept when
  // his empire of this game, or of a game of the name not played here, was
  // made before (Kept, empty for none), whatever was pushed since; else the
  // last pushed before its setup. Empty when neither.
  static std::string Setup_Key(const std::vector<std::string>& Pushed, const std::string& Kept);
  // The turn's game file, stored in place unless a saved game of another
  // game is there; the turn's other files then go in place with it.
  void Receive_Turn_Game_File(TReceived_File& Stream);
  // Another file of the turn, stored as Target where the game's own saved
  // game (or none) is; held until the turn's game file says whose game is
  // there when the window does not know its game's id yet.
  void Receive_Turn_Part(TReceived_File& Stream, const std::string& Target);
  // Stores a file of the turn as Target, which Play Turn then knows came
  // with the turn.
  void Store_Turn_Part(TReceived_File& Stream, const std::string& Target);
  // The turn is not stored over the saved game of another game in the
  // file; the player is told once the stream is answered.
  void Refuse_Turn(const std::string& Game_File);
  void Send_Empire_File();
  void Send_Orders_File();
  void Create_Empire();
  // The list of keys kept for the host's address names the key for the
  // game, or cannot be read (so may).
  static bool Address_May_Hold_Key(const std::string& Address, const std::string& Game_Base, const std::string& Key);
  // This machine holds a turn of the game of the name and id: it was
  // played here.
  static bool Turn_Reached_Machine(const std::string& Game_Base, int32_t Game_Id);
  void Play_Turn();
  // The empire of the loaded game whose network player name is the name
  // the host seated, compared as the host compares names; 0 when no name
  // was seated or none bears it (a game of an older version).
  static uint8_t Own_Empire_Number();
  // Seats this window as the host's answer to its connect says, under the
  // name the connect sent: the game it joined before is forgotten.
  void Take_Answer(int32_t Number, const std::string& Game, bool Under_Way);
  void Quit_Game();
  void Toggle_Chat();

  std::string Source_Address;
  // The person chose the source address (else the one reaching the host is used).
  bool Source_Picked = false;
  bool Receive_Progress = false;
  std::string Expected_File;
  std::string Progress_Text;
  bool Watch_Armed = false;
  int32_t Watch_Ticks = 0;
  int32_t Watch_Limit = Reply_Ticks;
  std::string Watch_Title;
  std::string Watch_Text;
  int32_t Watch_Fallback = 0;
  // The state Connect To Host left, to go back to.
  int32_t State_Before_Connect = 2;
  // What this window's connect under way has learned: made afresh by each
  // connect, so nothing an earlier one took is trusted on the next.
  struct TConnect_Record {
    // The player name this connect sent: the host's answer seats it.
    std::string Name;
    // The host key this connect took from a challenge: the game it belongs
    // to is named only by the answer.
    std::string First_Host_Key;
    // The keys pushed as files since the last setup was taken, the newest
    // last: the host sends a new game's key just before its setup. Anyone
    // at the host's address can push one, so no password is ever sealed to
    // them, and they wait apart until a setup follows them.
    std::vector<std::string> Pushed_Host_Keys;
    // The keys pushed before the setup taken last, of which the game made
    // from that setup keeps one at Create Empire (Setup_Key). A key pushed
    // after it is no key of that setup.
    std::vector<std::string> Setup_Host_Keys;
    // A challenge with a key this window trusts came: the connect is then
    // answered only after its proof. A challenge with another key is no
    // part of the connect: anyone can send one from the host's address.
    bool Challenged = false;
    bool Proof_Sent = false;
    // The host's setup came before its answer, which says whether it is
    // the game's.
    bool Setup_Came = false;
  };
  // The game this window joined, as the host's answer to its last connect
  // named it (an earlier game's record goes with that answer), and what
  // reached the window since.
  struct TJoined_Game {
    // Empty while unknown.
    std::string Game;
    // A turn of it reached the window, or the host's answer said it is under
    // way: its seats are never renumbered again, and no setup comes.
    bool Begun = false;
    // The answer seated a player who had joined before the game began: its
    // setup may still come.
    bool Awaiting_Setup = false;
    // The id of the game the window's turns belong to, once one came.
    std::optional<int32_t> Game_Id;
    // The id kept with the host's key when the window made his empire of
    // the game: no turn of another id is taken.
    std::optional<int32_t> Empire_Game_Id;
  };
  TConnect_Record Connect;
  TJoined_Game Joined;
  // Files of the turn held until its game file comes, by where they go.
  std::map<std::string, TReceived_File> Pending_Turn_Parts;
  // Where the files of the next turn stored so far went: those that came
  // since the last turn's game file.
  std::set<std::string> Stored_Turn_Parts;
  // Where the files that came with the turn stored last went.
  std::set<std::string> Turn_Parts;

  QTimer Timer_Msg;
  TOrqComboBox* Source_Box = nullptr;
  TOrqComboBox* Host_Box = nullptr;
  TOrqComboBox* Name_Box = nullptr;
  TOrqEditBox* Password_Box = nullptr;
};

// The player window, shown modal: a new session (Start true) or after the
// player's End Turn. Play receives Play_Chosen; true when he chose to quit.
bool Run_Tcp_Ip_Player(QWidget* Owner, bool Start, bool& Play);
