#pragma once
// The host's window of a TCP/IP game: it gathers the players, collects
// their empire files, generates each turn, sends the turn files out,
// collects the orders files and carries the chat. Its state, the player
// table and the chat live in the game settings, so the window can be made
// again after each of the host's own turns and go on where it was.
//
// A peer is the address its datagram or connection came from: a message or
// file whose written address differs is dropped, and replies go to the
// address the player was seen at. A stream is taken only when the window
// expects its kind from that address, up to that kind's size, and is
// refused before a byte of it is written otherwise.
//
// The game's key pair lives in a file of its own beside the game (made the
// first time the window opens for the game); its public half goes to the
// players with the setup file and with each turn's files.
//
// An orders file counts only when its head says it is its player's orders
// for the turn out now: one for another turn, or one whose head cannot be
// read, is refused as it arrives (its sender then hears it was not taken,
// and the orders already in stay), and an old one on disk never stands for
// the turn's orders. The turn out is kept in the game settings as it goes
// out (a resumed game's too), so whatever game is loaded meanwhile, a
// movement replay's last turn among them, orders are judged against the
// turn the players hold.
//
// Each seat's last address is kept in a small file of its own beside the
// game ("<game>_host_seats.txt": a line of the seat's number, a blank and
// its address for each seat taken), so that after a restart a proof from a
// seat's own address still goes before strangers'.
//
// The game's setup goes to a seat after the host's key, posted only once
// the key's post is settled, so the player takes the setup with the key
// that came just before it. A seat has one such send at a time: a connect
// in its name while one is under way starts none (anyone can write a seat's
// address on a datagram) but has the send go again once it ends, to a seat
// still without its empire; so does a setup that reached its player
// without its key. A send that makes no progress is given up like any
// other post. What goes wrong with it is a line for the host.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Network.h"
#include "setup/TcpIpFunctions.h"
#include "setup/TcpIpWindowParts.h"

class TFrm_Tactical;
class THost_Password_Checks;
class TOrqGroupList;
class TOrqHeader;
class TBitmap;
class QTimer;

class TDlg_TcpIp_Host : public TTcp_Ip_Window {
public:
  static constexpr int32_t Width = 750;
  static constexpr int32_t Height = 550;
  enum : int32_t {
    Id_Begin_Game = 1,
    Id_Add_Empire = 2,
    Id_Remove_Empire = 3,
    Id_Play_Turn = 4,
    Id_Process_Turn = 5,
    Id_Minimize = 6,
    Id_Quit = 7,
    Id_Chat = 8
  };

  // The most bytes taken of a player's empire file and orders file. A new
  // empire file with its designs holds a few KB (6 KB after 30 turns of a
  // game); an orders file with every one of 65000 objects its player's and
  // changed, 2.3 MB: each cap leaves a wide margin over the largest real file
  // and is still far below what a stranger could fill a disk with.
  static constexpr uint64_t Max_Empire_File_Size = 4ull * 1024 * 1024;
  static constexpr uint64_t Max_Orders_File_Size = 64ull * 1024 * 1024;

  // Borrows the main window's network components (none: nothing is sent).
  explicit TDlg_TcpIp_Host(QWidget* Owner = nullptr, TFrm_Tactical* Main = nullptr);
  ~TDlg_TcpIp_Host() override;

  void Set_Map_Pending(bool Value) { Map_Pending = Value; }
  void Start_New_Session();
  void Resume_Session();
  bool Is_Resumed() const { return Resumed; }

  static std::string Get_State_Name(int32_t State);
  // The buttons of rows 1-3 a state enables.
  static std::vector<int32_t> Enabled_Buttons(int32_t State);
  void Set_State(int32_t State);
  int32_t Get_State() const;

  void Button_Click(int32_t Id);
  // A message as lines and the address it came from.
  void Handle_Player_Message(const std::vector<std::string>& Lines, const std::string& From);
  void Receive_Message(int32_t Bytes, const std::string& From);
  // A whole stream: its name, the address its connection came from, and its bytes.
  void Receive_File(const std::string& Name, const std::string& Peer, TReceived_File& Stream);
  // The most bytes the window takes of a stream of this name from this
  // address now, asked before a byte of it is written; 0 refuses it (a kind
  // not expected from the address, or an empty file).
  uint64_t Stream_Allowance(const std::string& Name, const std::string& Peer, uint64_t Size) const;
  // The game's key is loaded (or was made) from its file beside the game.
  bool Host_Key_Ready() const { return Key_Ready; }
  // The seat's key and setup are still going out.
  bool Setup_Send_Under_Way(int32_t Player) const {
    const auto Send = Setup_Sends.find(Player);
    return Send != Setup_Sends.end() && Send->second.Under_Way();
  }
  void Check_Orders_Files();
  // The table again from the rows of the game settings.
  void Refresh_Player_Table();
  // What a row of the table shows: empire name, player name, the e-mail
  // address of the row's own empire, status.
  static std::array<std::string, 4> Row_Texts(int32_t Id);
  bool All_Empire_Files_Received() const;
  bool All_Orders_Received() const;
  // The chat line typed into the edit box, to every player.
  void Send_Chat_Message() override;

  // File names of the session.
  static std::string Empire_File(int32_t Player);
  static std::string Orders_File(int32_t Player);
  static std::string Events_File(int32_t Player);
  static std::string Stats_File(int32_t Player);
  // "Plr " n " - " file " - " sent " of " total " sent".
  static std::string Send_Progress_Text(int32_t Player, const std::string& File, int64_t Sent, int64_t Total);
  // Computer empires a random roll adds at a count setting (1, 2, 3; other
  // values 1), never past 20 empires; neutral ones at most 5.
  static int32_t Roll_Random_Empires(int32_t Setting, bool Neutral, int32_t Empires_Now);

  // Whether the player's orders for the turn out now are in: his orders
  // file is there and its head names this turn (one whose head cannot be
  // read is left for the turn to report).
  static bool Orders_In(int32_t Player);
  // Why a file that came as the player's orders is not taken, as the
  // host's line says it: it is for another turn than the one out, or its
  // head cannot be read. Empty when it is taken.
  static std::string Orders_Refusal(int32_t Player, const std::string& File);
  // The file beside the game that keeps each seat's last address.
  static std::string Seat_Address_File();
  // The address the seat was last taken from: its row's, else the one kept
  // from an earlier run of the game; empty when none.
  std::string Seat_Last_Address(int32_t Seat) const;
  // Replies to addresses outside the player table: so many at once, then
  // so many a second in all.
  static constexpr double Stranger_Reply_Burst = 16;
  static constexpr double Stranger_Replies_Per_Second = 8;

  // Seconds an address waits before its next try after this many wrong
  // passwords in a row: 1, 2, 4 ... up to five minutes.
  static int32_t Password_Retry_Seconds(int32_t Failures);
  // Every address may try again at once (a new session).
  static void Forget_Password_Failures();

  const std::string& Get_Progress_Text() const { return Progress_Text; }
  // The last line the host window wrote for the host himself.
  const std::string& Get_Notice_Text() const { return Notice_Text; }
  const std::string& Get_Address_Text() const { return Address_Text; }
  TOrqGroupList* Get_Table() const { return Table; }

protected:
  void Paint() override;

private:
  void Attach_Network();
  void Paint_Status(TCanvas& C);
  void Refill_Chat_View();
  void Draw_Player_Row(TBitmap& Row, int32_t Id);
  void Add_Row(const std::string& Empire, const std::string& Player, const std::string& Address,
               const std::string& Status);
  // Row (from 0) anew, shown at once.
  void Set_Row(size_t Row, const std::string& Empire, const std::string& Player, const std::string& Address,
               const std::string& Status);
  void Erase_Row(size_t Row);
  void Set_Status(int32_t Player, const std::string& Status);

  void Begin_Game();
  void Add_Empire();
  void Remove_Empire();
  void Remove_Player_Row(int32_t Player);
  void Remove_Game_Empire(int32_t Player);
  void Play_Turn();
  void Process_Turn();
  void Quit_Game();
  void Toggle_Chat();

  // Why a message goes: the host's own doing (his buttons), or a reply to a
  // datagram or stream that came. Only the host's own failed send to a
  // player of the table puts up a box; a failed reply is a line for him.
  enum class TSend_Cause { Host, Reply };
  void Send_Message_To_Player(const std::vector<std::string>& Message, int32_t Player, TSend_Cause Cause);
  void Send_Message_To(const std::vector<std::string>& Message, const std::string& Address, TSend_Cause Cause);
  // A reply to a datagram: to an address outside the table (and no seat's
  // last) only while the rate for strangers allows; false when not sent.
  bool Reply_To(const std::vector<std::string>& Message, const std::string& Address);
  // A player of the table, or a seat's last address.
  bool Known_Address(const std::string& Address) const;
  // One reply to a stranger, when the rate allows it now.
  bool Take_Stranger_Reply();
  // The post's id; 0 when nothing was posted.
  int64_t Send_File_To_Player(const std::string& File, int32_t Player, const std::string& Kind);
  // The same to an address; given Failure, with no box: Failure then says why.
  int64_t Post_File_To(const std::string& File, const std::string& Address, const std::string& Kind,
                       std::string* Failure);
  bool Wait_For_Send(int64_t Post);
  // Under_Way: the game has begun, which the reply says in a fourth line.
  void Send_Connect_Reply(const std::string& Kind, int32_t Player, TSend_Cause Cause, bool Under_Way = false);
  void Send_All_Connected();
  void Send_Game_In_Progress();
  void Send_Game_Setup_Files();
  // The key (when there is one) and the game's setup to one player, unless
  // a send of them to his seat is under way.
  void Send_Game_Setup_To(int32_t Player);
  void Send_Turn_Files();
  bool Send_Turn_Files_To(int32_t Player);
  // One player's turn files, his status then saying whether they arrived.
  void Send_Turn_And_Mark(int32_t Player);
  // The turn again to one player: at once, or after the send under way.
  void Resend_Turn(int32_t Player);
  void Send_Queued_Turns();
  // A file the turn must have written and that is not there is a line for
  // the host.
  void Report_Missing_Turn_Files();
  void Show_Send_Progress();
  void Client_Contact();

  bool Load_Player_Empires();
  bool Load_Empire_Files();
  void Generate_Turn();
  std::string Get_Empire_Name_Of_File(const std::string& File) const;
  void Store_Orders(int32_t Player, TReceived_File& Stream);
  // The game loaded is the turn out to the players.
  void Keep_Turn_Out();
  // Why each human empire's orders will be left out of the turn about to
  // be made, one line each.
  std::vector<std::string> Orders_Left_Out() const;
  void Load_Seat_Addresses();
  void Keep_Seat_Address(int32_t Seat, const std::string& Address);
  void Tell_Moved_Players(size_t From_Row, bool Reconnected);

  // Whether the game's empires exist: a player then comes back to his own.
  bool Empires_Exist() const;
  // The row a name claims: 0 for a new row (a new game), -1 for none.
  int32_t Find_Seat(const std::string& Name) const;
  // The stored password hash of the seat's empire; false while the seat has
  // no empire yet (it is then taken by name).
  bool Seat_Password(int32_t Seat, std::string& Hash) const;
  // The player takes his seat and hears so.
  void Seat_Player(const std::string& Name, const std::string& From, int32_t Seat);
  void Challenge_Player(const std::string& Name, const std::string& From);
  void Check_Password_Proof(const std::string& Name, const std::string& From, const std::string& Proof);
  // The answer of a check, once it is made.
  void Password_Checked(const std::string& Name, const std::string& From, int32_t Seat, bool Right);
  // The game's key pair from its file beside the game, made there the first time.
  void Open_Host_Key();
  // The public half written for sending; empty when there is none to send.
  std::string Host_Key_File_To_Send();
  bool Orders_Expected() const;
  bool Empire_Files_Expected() const;
  // A line for the host: into his chat log and under the state.
  void Host_Line(const std::string& Line);

  // A send of the key and then the setup to one seat. Its stage names the
  // one post of it open (none while idle); Setup_Stage_Ended alone moves it
  // on, when that post is over, at once or later.
  struct TSetup_Send {
    enum class TStage { Idle, Key, Setup };
    TStage Stage = TStage::Idle;
    std::string Address;
    // The post of the stage.
    TPost_Watch Watch;
    // The key did not reach the player: the setup went alone.
    bool Key_Lost = false;
    // A connect came while it was under way: the player may have lost with
    // his program, or dropped with his connect, what reached him before.
    bool Asked_Again = false;
    // It went again by itself, for a key lost: once only, until he connects.
    bool Repeated = false;
    // The last failure: a run of them (none a minute apart) is one line.
    std::chrono::steady_clock::time_point Failed_At{};
    bool Under_Way() const { return Stage != TStage::Idle; }
  };
  // The seat waits for the setup to make its empire from: the empire files
  // are awaited and its own is not in.
  bool Seat_Awaits_Setup(int32_t Player) const;
  void Start_Setup_Send(int32_t Player, TSetup_Send& Send);
  // Posts the file of the send's stage.
  void Post_Setup_Stage(int32_t Player, TSetup_Send& Send);
  // The stage's post is over (Arrived: confirmed; else Why it failed): the
  // setup after the key while the seat still needs it, or the send's end,
  // and then the send again when the player asked meanwhile or holds the
  // setup without its key.
  void Setup_Stage_Ended(int32_t Player, TSetup_Send& Send, bool Arrived, const std::string& Why);
  void Setup_Send_Failed(int32_t Player, TSetup_Send& Send, const std::string& Why);
  // Each send on as far as its posts allow, never waiting.
  void Move_Setup_Sends();
  // The sends of the seats after a removed row move up with them; the
  // removed seat's is given up.
  void Renumber_Setup_Sends(int32_t Removed);
  void Abort_Setup_Send(const TSetup_Send& Send);

  bool Map_Pending = false;
  bool Resumed = false;
  bool Key_Ready = false;
  bool Generating = false;
  // This window processed a turn: its movement log (and combat file, when
  // replays are made) must be there.
  bool Turn_Processed = false;
  // A player's turn files are going out; the stream client reports on one
  // post at a time, so no second send starts inside it.
  bool Sending = false;
  std::vector<int32_t> Queued_Turns;
  int32_t Progress_Player = 0;
  int64_t Progress_Post = 0;
  std::string Progress_File;
  std::string Progress_Text;
  std::string Address_Text;
  std::string Notice_Text;
  // The challenge out to each address that claimed a seat.
  struct TChallenge {
    std::string Name;
    std::string Challenge;
    std::chrono::steady_clock::time_point Issued;
  };
  std::map<std::string, TChallenge> Challenges;
  std::unique_ptr<THost_Password_Checks> Password_Checks;
  // Addresses of players moved to a new number who still await their empire
  // file before being told it.
  std::set<std::string> Awaiting_New_Number;
  // Each seat's last address, by seat number from 1 (index 0 unused).
  std::vector<std::string> Kept_Seat_Addresses;
  // Replies to strangers: what may go now, refilled with time.
  double Stranger_Replies = Stranger_Reply_Burst;
  std::chrono::steady_clock::time_point Stranger_Replies_At{};
  // When a send to an address outside the table last failed: the host is
  // told once for a run of them.
  std::chrono::steady_clock::time_point Stranger_Send_Failed_At{};
  // The same for replies to the table's addresses: one run for all seats,
  // so connects written in every seat's name are still one line.
  std::chrono::steady_clock::time_point Player_Reply_Failed_At{};
  // Failed sends none further apart than this are one run, said once.
  static constexpr auto Send_Failure_Run = std::chrono::minutes(1);
  // Whether a failure now starts a new run (Last_Failed is then now).
  static bool Starts_Failure_Run(std::chrono::steady_clock::time_point& Last_Failed);
  // By seat number.
  std::map<int32_t, TSetup_Send> Setup_Sends;
  // Runs while a setup send is under way, to give up one that stalls.
  QTimer* Setup_Watch = nullptr;

  TOrqHeader* Header = nullptr;
  TOrqGroupList* Table = nullptr;
};

// The host window, shown modal: a new session (Resume false) or a loaded
// game going on in host mode. Play receives Play_Chosen; true when the
// host chose to quit.
bool Run_Tcp_Ip_Host(QWidget* Owner, bool& Play);
bool Run_Tcp_Ip_Host_Session(QWidget* Owner, bool Resume, bool Map_Pending, bool& Play);
