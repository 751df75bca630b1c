#pragma once
// The free routines of a TCP/IP game that the main window uses while the
// game is played in it: the table of network event handlers a network
// window installs in the main window, stream names, the player table, and
// the text messages of the datagram socket (lines, each ended by CR LF, in
// one datagram; line 0 is the kind).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDatagram_Socket;
class TStream_Client;
class TReceived_File;

inline constexpr uint16_t Datagram_Port = 6716;
inline constexpr uint16_t Stream_Port = 6720;
// The ports a game uses: the two above, unless a process set others (tests
// running beside other games on one machine).
uint16_t Game_Datagram_Port();
uint16_t Game_Stream_Port();
void Set_Game_Ports(uint16_t Datagram, uint16_t Stream);
// Players in a network game, and its highest player number.
inline constexpr int32_t Max_Session_Players = 20;
// Seconds a file post may go without progress before it counts as failed.
inline constexpr int32_t Send_Stall_Seconds = 30;
// That time as this process uses it: Send_Stall_Seconds, unless a process
// set another (a test that must not wait half a minute).
std::chrono::milliseconds Send_Stall_Time();
void Set_Send_Stall_Time(std::chrono::milliseconds Time);
// Lines a chat log keeps; the oldest go first.
inline constexpr size_t Max_Chat_Lines = 100;

// The component that raised an event.
using TNet_Sender = const void*;

// One handler per event of the three network components, in their order
// (entries 1-24). An empty entry leaves the event to the main window.
struct TNet_Event_Table {
  std::function<void(TNet_Sender)> NMStrmConnect;                      // 1
  std::function<void(TNet_Sender)> NMStrmConnectionFailed;             // 2
  std::function<void(TNet_Sender)> NMStrmDisconnect;                   // 3
  std::function<void(TNet_Sender)> NMStrmHostResolved;                 // 4
  std::function<void(bool& Handled)> NMStrmInvalidHost;                // 5
  std::function<void(TNet_Sender)> NMStrmMessageSent;                  // 6
  std::function<void(TNet_Sender)> NMStrmPacketRecvd;                  // 7
  std::function<void(TNet_Sender)> NMStrmPacketSent;                   // 8
  std::function<void(const std::string& Status)> NMStrmStatus;         // 9
  std::function<void(TNet_Sender)> NMStrmServClientContact;            // 10
  std::function<void(TNet_Sender)> NMStrmServConnect;                  // 11
  std::function<void(TNet_Sender)> NMStrmServConnectionFailed;         // 12
  std::function<void(TNet_Sender)> NMStrmServDisconnect;               // 13
  std::function<void(TNet_Sender)> NMStrmServHostResolved;             // 14
  std::function<void(bool& Handled)> NMStrmServInvalidHost;            // 15
  // The stream's name, the address its connection came from (to check the
  // name's address against), and the stream, in a temporary file the
  // handler commits where it belongs (or the sender is told it failed).
  std::function<void(const std::string& Source, const std::string& Peer, TReceived_File& Stream)> NMStrmServMSG;  // 16
  std::function<void(const std::string& Status)> NMStrmServStatus;     // 17
  std::function<void(TNet_Sender)> NMStrmServPacketRecvd;              // 18
  std::function<void(bool& Handled, std::string& Buffer, int32_t Length)> NMUDPBufferInvalid;  // 19
  std::function<void(int32_t Bytes, const std::string& From)> NMUDPDataReceived;               // 20
  std::function<void(TNet_Sender)> NMUDPDataSend;                      // 21
  std::function<void(bool& Handled)> NMUDPInvalidHost;                 // 22
  std::function<void(const std::string& Status)> NMUDPStatus;          // 23
  std::function<void(bool& Handled, std::string& Stream)> NMUDPStreamInvalid;  // 24
};

void Clear_Net_Event_Table(TNet_Event_Table& Table);
void Copy_Net_Event_Table(TNet_Event_Table& Destination, const TNet_Event_Table& Source);

// Address "::" kind.
std::string Join_Stream_Name(const std::string& Address, const std::string& Kind);
// Splits at the first "::"; false when there is none.
bool Split_Stream_Name(const std::string& Name, std::string& Address, std::string& Kind);

// The 1-based row of the host's player table with exactly this address (the
// last of several); 0 for none. An empty address (the host's and the
// computers' rows) names no one.
int32_t Find_Player_By_Address(const std::string& Address);

// The stream as the whole of the file, which it replaces; false when it
// cannot be written (any old file then stays).
bool Save_Stream_To_File(const std::string& Stream, const std::string& File_Name);
// A received stream renamed into place as the file; false when it cannot
// be (any old file then stays).
bool Save_Stream_To_File(TReceived_File& Stream, const std::string& File_Name);

// The lines of a message and the datagram that carries them.
std::string Message_Payload(const std::vector<std::string>& Lines);
// The datagram an event announced, as lines; false for a byte count of 0
// or less (nothing is read then).
bool Receive_UDP_Message(TDatagram_Socket& Socket, int32_t Byte_Count, std::vector<std::string>& List);

// ["Host Chat Message", Text] to every row of the player table that has an
// address.
void Send_Host_Chat_To_All(TDatagram_Socket& Socket, const std::string& Text);

// Appends a line to a chat log and drops its oldest lines past 100.
void Add_Chat_Line(std::vector<std::string>& Chat, const std::string& Line);

// This machine's addresses, dotted IPv4, in the order its name resolves to
// with loopback addresses last.
void List_Local_IP_Addresses(std::vector<std::string>& List);
// The first of them; Address stays as it is when there is none.
void Get_Local_IP_Address(std::string& Address);
// The machine's name and first address; false (with an empty error text)
// when the name does not resolve.
bool Get_Local_Host_Address(std::string& Host_Name, std::string& Address, std::string& Error);
// An IPv4 address as typed, in plain dotted form: blanks around it go,
// leading zeros are read in decimal and the short forms as the socket
// library reads them ("127.1" is 127.0.0.1). Empty when the text is none.
std::string Parsed_Address(const std::string& Text);
// Whether two texts name the same IPv4 address (never when either is none).
bool Same_Address(const std::string& A, const std::string& B);
// The address a network window binds its sockets to: empty (every address
// of the machine) unless the process stands in for a machine of its own on
// one loopback address (Set_Local_Host_Addresses), which it then binds.
std::string Network_Bind_Address();

// The message as one datagram to the address. A send that fails shows "UDP
// Error" / "Unable to send message." unless the caller reports it its own
// way (Report_Failure false); false then.
bool Send_UDP_Message(TDatagram_Socket& Socket, uint16_t Port, const std::string& Address,
                      const std::vector<std::string>& Message, bool Report_Failure = true);
// Starts posting the whole file under the stream name and gives the post's
// id. A missing file shows "File Error" / "Could not load file: " + name;
// one above the stream cap or that cannot be posted, "Stream Error" /
// "Unable to send file: " + name + why; 0 then (names as shown, with "/").
// Given Failure, it shows no box and puts the box's text there instead. The
// post counts only once the receiver confirms it (Wait_For_Post).
int64_t Send_File_Stream(TStream_Client& Client, uint16_t Port, const std::string& Address, const std::string& File_Name,
                         const std::string& Stream_Name, std::string* Failure = nullptr);
// A post followed without waiting for it: Settled says whether it is over,
// and gives it up first once it went Send_Stall_Time without a byte of
// progress (the client's Result_Of then says how it ended).
class TPost_Watch {
public:
  TPost_Watch() = default;
  TPost_Watch(const TStream_Client& Client, int64_t Post);
  int64_t Post() const { return Id; }
  bool Settled(TStream_Client& Client);

private:
  int64_t Id = 0;
  int64_t Last_Sent = 0;
  std::chrono::steady_clock::time_point Quiet_Since{};
};
// Pumps events until the post is confirmed (true) or fails, or goes
// Send_Stall_Time without a byte of progress (then given up); false for
// both. Other posts started meanwhile keep their own results.
bool Wait_For_Post(TStream_Client& Client, int64_t Post);

// Deletes from the temp folder every entry whose name holds ".dat" or
// ".emp" anywhere; at most 5000 entries are looked at.
void Delete_Transfer_Files();

int32_t Get_Session_Player_Count();
// Every status of the player table becomes empty; the rows stay.
void Clear_Session_Statuses();

// The game's name as a message carries it and its hand-off files are named
// after (Game_Base_Name); empty when that is not a plain name.
std::string Network_Game_Base(const std::string& Game_File_Name);
// A player name as the host compares it: blanks around it dropped, case
// ignored.
std::string Folded_Player_Name(const std::string& Name);

// The reasons the host gives with "Player Password Refused". They are the
// host's own words, fixed: a player's window shows no other text under
// that title, since anyone can write the host's address on a datagram.
inline constexpr const char* Wrong_Password_Text = "Wrong password for this player name.";
inline constexpr const char* Host_Busy_Text = "The host is busy checking other passwords. Try again in a few seconds.";
// Followed by the seconds to wait and " seconds.".
inline constexpr const char* Too_Many_Passwords_Text = "Too many wrong passwords from your address. Try again in ";
std::string Too_Many_Passwords_Refusal(int64_t Seconds);
// The text is one of the host's refusals.
bool Is_Host_Refusal_Text(const std::string& Text);
// --- a player's password, proved to the host ------------------------------------
//
// A player who claims a seat whose empire exists proves he knows its
// password. The host sends a fresh random challenge with the public key of
// the game's key pair; the player seals the challenge and his password to
// that key; only the host can open it, and checks the password against the
// empire's stored hash. What a player receives (game files hold every
// empire's hash) gives nothing to answer with, and a sealed answer is no
// use for another challenge.
//
// The host keeps the game's key pair in a file of its own beside the game,
// readable only by its owner and never sent, so a resumed game keeps its
// key. The public half travels to the players as the stream "Host Key File"
// with the setup file and each turn's files; a player keeps the first key he
// receives for a game beside his copy of it and seals his password to no
// other, so a machine that answers in the host's name learns nothing.

// Longest password a proof carries.
inline constexpr size_t Max_Proof_Password = 256;
// The stream kind of the host's public key file.
inline constexpr const char* Host_Key_File_Kind = "Host Key File";
// A fourth line of the host's "Player Reconnected Successfully" when the
// game is under way: its seats are never renumbered again, so the player's
// window takes no later renumbering, whoever sends it.
inline constexpr const char* Game_In_Progress_Line = "Game In Progress";
// Largest public key file read or received.
inline constexpr uint64_t Max_Host_Key_File_Size = 1024;

// The host's secret key file of a game (its Network_Game_Base), beside the
// game in the save folder.
std::string Host_Key_File_Name(const std::string& Game_Base);
// Loads the key pair of the file, or makes one and writes it there (owner
// only) when there is no file; it becomes this process's host key. A file
// that cannot be read or is not a key file is an error (Error says so) and
// stays as it is: the players hold its public half.
bool Load_Or_Make_Host_Key(const std::string& Key_File, std::string& Error);
// Back to a key pair made for this run, as before any game's was loaded.
void Reset_Host_Key();
// The public half of the host key, as the file sent as "Host Key File";
// false when it cannot be written.
bool Write_Host_Public_Key_File(const std::string& File);
// The key of a public key file, hex; false when the file is missing or is
// not a public key file.
bool Read_Host_Public_Key_File(const std::string& File, std::string& Key_Hex);

// The host's public key a player keeps for a game, beside his copy of it.
// A name is no game (a host may use one again with a new key), so the key
// his empire of a game was made with is kept with that game's id.
std::string Kept_Host_Key_File_Name(const std::string& Game_Base);
// What a player's machine holds of a host's key: nothing, a key, or a file
// that holds none (damaged or cut), which is never taken for "nothing".
enum class TKept_Key { None, Kept, Unreadable };
// The kept key of a game, hex.
TKept_Key Find_Kept_Host_Key(const std::string& Game_Base, std::string& Key_Hex);
// The same, with the id of the game the player's empire was made for with
// that key (0: kept otherwise, before his empire of it was made, or by an
// older version).
TKept_Key Find_Kept_Host_Key(const std::string& Game_Base, std::string& Key_Hex, int32_t& Game_Id);
// The kept key of a game, hex; false when none is kept or the file is
// damaged.
bool Read_Kept_Host_Key(const std::string& Game_Base, std::string& Key_Hex);

// A player's machine also keeps, for each host address, the keys of the
// games it joined there (a host may run several, each with a key of its
// own), so that a window that does not know the game yet still knows the
// host's keys. One file per address beside the games' files,
// "<address>_host_public.keys": a heading line, then one line per game, its
// key in hex, a blank and the game's name; the newest last.
struct TAddress_Host_Key {
  std::string Key_Hex;
  std::string Game_Base;
};
// Games kept for one address; the oldest go first.
inline constexpr size_t Max_Address_Host_Keys = 256;
// Longest game name kept in an address's file.
inline constexpr size_t Max_Kept_Game_Name = 255;
// Largest address file read.
inline constexpr uint64_t Max_Address_Host_Keys_File_Size = 128 * 1024;
// The file of an address in dotted form; empty for what is no address.
std::string Address_Host_Keys_File_Name(const std::string& Address);
TKept_Key Read_Address_Host_Keys(const std::string& Address, std::vector<TAddress_Host_Key>& Keys);

// Keeps the key for the game (replacing any kept one), with the game's id
// when his empire of that game was made with it (else 0), and, with the
// host's address, among the address's keys in place of the game's older
// one; false when it is no key or cannot be written (an address file that
// cannot be read is left as it is). Each file is written whole through a
// temporary file, then renamed into place.
bool Keep_Host_Key(const std::string& Game_Base, const std::string& Key_Hex, const std::string& Host_Address = "",
                   int32_t Game_Id = 0);

// Writes every byte to the descriptor, going on after a signal interrupts a
// write; false when a write fails.
bool Write_All_Bytes(int Fd, const char* Bytes, size_t Count);
// What a key file's writer puts between the file's name and six random
// letters or digits to name its temporary copy: no person names a backup
// so, and the cleaner below takes nothing else.
inline constexpr const char* Unfinished_Key_Copy_Mark = ".~orq-unfinished-";
// Removes the temporary copies of a host's secret key file
// ("<file>" + Unfinished_Key_Copy_Mark + "XXXXXX") that a writer killed
// before its end left beside it: those no writer holds and that were last
// changed before this call. Any other file beside it (a person's backup,
// "<file>.backup") stays. The host window calls it when it opens the game.
void Remove_Leftover_Host_Key_Copies(const std::string& Key_File);

// This process's host key, public half, hex: the game's once
// Load_Or_Make_Host_Key loaded it, else a pair made for this run.
std::string Host_Public_Key_Hex();
// 32 random bytes, hex.
std::string New_Challenge_Hex();
// The challenge and password sealed to the key, hex; empty when the key or
// challenge is not well formed or the password too long.
std::string Seal_Password_Proof(const std::string& Public_Key_Hex, const std::string& Challenge_Hex,
                                const std::string& Password);
// The password of a proof sealed to this process's host key for this
// challenge; false when it does not open or answers another challenge. Safe
// on any thread: it reads the key it starts with, whatever is loaded
// meanwhile.
bool Open_Password_Proof(const std::string& Proof_Hex, const std::string& Challenge_Hex, std::string& Password);

// A player number as a message carries it: 1-20, else 0.
int32_t Network_Player_Number(const std::string& Text);
