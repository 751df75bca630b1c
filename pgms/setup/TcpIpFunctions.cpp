/*
 * Gives the host and the players what they share on the network: addresses, message and file
 * sending, the host's key files and the sealed password proofs. A host first loads or makes its
 * key pair, then hands out the public half; a player seals a challenge and a password with it, and
 * the host opens the proof with the secret half. Loading, resetting and using the pair all go
 * through one shared pointer under a lock. Without a load, the first use makes a pair that lives
 * in memory alone. The ports and the stall time are process-wide settings.
 */
#include "setup/TcpIpFunctions.h"

#include <QCoreApplication>

#include <sodium.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "turns/GameFileNames.h"

namespace {

uint16_t Datagram_Port_Used = Datagram_Port;
uint16_t Stream_Port_Used = Stream_Port;

}  // namespace

uint16_t Game_Datagram_Port() { return Datagram_Port_Used; }
uint16_t Game_Stream_Port() { return Stream_Port_Used; }
// Send_Host_Chat_To_All asks for the port again at each address, so a change made here counts from
// the next send.
void Set_Game_Ports(uint16_t Datagram, uint16_t Stream) {
  Datagram_Port_Used = Datagram;
  Stream_Port_Used = Stream;
}

void Clear_Net_Event_Table(TNet_Event_Table& Table) { Table = TNet_Event_Table(); }

void Copy_Net_Event_Table(TNet_Event_Table& Destination, const TNet_Event_Table& Source) { Destination = Source; }

std::string Join_Stream_Name(const std::string& Address, const std::string& Kind) { return Address + "::" + Kind; }

bool Split_Stream_Name(const std::string& Name, std::string& Address, std::string& Kind) {
  const size_t At = Name.find("::");
  if (At == std::string::npos) return false;
  Address = Name.substr(0, At);
  Kind = Name.substr(At + 2);
  return true;
}

// Gives the row number counted from 1, so that 0 can mean nobody. When two rows hold the same
// address the later one wins. An empty address is turned away first, as it would otherwise match a
// row that has no address.
int32_t Find_Player_By_Address(const std::string& Address) {
  if (Address.empty() || !Game_Settings) return 0;
  const std::vector<std::string>& Rows = Game_Settings->Session_Addresses;
  int32_t Found = 0;
  for (size_t Row = 0; Row < Rows.size(); ++Row)
    if (Rows[Row] == Address) Found = static_cast<int32_t>(Row) + 1;
  return Found;
}

// Turns the writer's exceptions into a plain false. Close is inside the try, so an Exception from
// finishing the file counts as a failed save too.
bool Save_Stream_To_File(const std::string& Stream, const std::string& File_Name) {
  try {
    TStream_Writer Writer(File_Name);
    Writer.Write_Bytes(Stream.data(), Stream.size());
    Writer.Close();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool Save_Stream_To_File(TReceived_File& Stream, const std::string& File_Name) {
  return Stream.Commit_To(Disk_Path(File_Name));
}

// Ends each line, the last included: {"Host Chat Message", "Hi"} becomes "Host Chat
// Message\r\nHi\r\n". An empty list gives an empty payload.
std::string Message_Payload(const std::vector<std::string>& Lines) {
  std::string Payload;
  for (const std::string& Line : Lines) Payload += Line + "\r\n";
  return Payload;
}

// The byte count only tells whether there is anything to read; the text comes from the socket
// itself. List is replaced whole, and keeps its old lines when the count is zero or less.
bool Receive_UDP_Message(TDatagram_Socket& Socket, int32_t Byte_Count, std::vector<std::string>& List) {
  if (Byte_Count <= 0) return false;
  List = Split_Text_Lines(Socket.Read_Pending());
  return true;
}

void Send_Host_Chat_To_All(TDatagram_Socket& Socket, const std::string& Text) {
  if (!Game_Settings) return;
  const std::string Payload = Message_Payload({"Host Chat Message", Text});
  // A copy: a send may pump events that change the table.
  const std::vector<std::string> Rows = Game_Settings->Session_Addresses;
  for (const std::string& Address : Rows)
    if (!Address.empty()) Socket.Send(Address, Game_Datagram_Port(), Payload);
}

void Add_Chat_Line(std::vector<std::string>& Chat, const std::string& Line) {
  Chat.push_back(Line);
  while (Chat.size() > Max_Chat_Lines) Chat.erase(Chat.begin());
}

void List_Local_IP_Addresses(std::vector<std::string>& List) { List = Local_Host_Addresses(); }

// Address keeps its old value when the machine has no address to give, so a caller can put a
// default in it beforehand.
void Get_Local_IP_Address(std::string& Address) {
  std::string Name;
  std::string Error;
  std::string First;
  if (Get_Local_Host_Address(Name, First, Error)) Address = First;
}

// Host_Name is filled even when the answer is false; Address is changed only on true. The first of
// the machine's addresses is taken.
bool Get_Local_Host_Address(std::string& Host_Name, std::string& Address, std::string& Error) {
  Error.clear();
  Host_Name = Local_Host_Name();
  const std::vector<std::string> Addresses = Local_Host_Addresses();
  if (Addresses.empty()) return false;
  Address = Addresses.front();
  return true;
}

std::string Parsed_Address(const std::string& Text) {
  const std::string Trimmed = Trim_Blanks(Text);
  std::vector<uint64_t> Parts(1, 0);
  bool Digits = false;
  for (const char C : Trimmed) {
    if (C == '.') {
      // A dot needs digits before it, and a fourth part is the last: ".5", "1..2" and "1.2.3.4.5"
      // all end here.
      if (!Digits || Parts.size() == 4) return std::string();
      Parts.push_back(0);
      Digits = false;
    } else if (C >= '0' && C <= '9') {
      Parts.back() = Parts.back() * 10 + static_cast<uint64_t>(C - '0');
      // Tested after every digit, so the part is at most 4294967295 before the next multiplication
      // and the 64-bit value cannot overflow, however long the text is.
      if (Parts.back() > 0xFFFFFFFFu) return std::string();
      Digits = true;
    } else {
      return std::string();
    }
  }
  // Catches an empty text and one that ends in a dot, such as "10.0.".
  if (!Digits) return std::string();
  // Every part but the last is one byte; the last fills the bytes left.
  uint64_t Value = 0;
  // The leading parts fill the number from its top byte down: the first is shifted by 24 bits, the
  // second by 16, the third by 8. A lone part skips this loop.
  for (size_t At = 0; At + 1 < Parts.size(); ++At) {
    if (Parts[At] > 255) return std::string();
    Value |= Parts[At] << (8 * (3 - At));
  }
  // With n parts the last one has 5 - n bytes to fill, so its limit depends on the count: below
  // 256 with four parts, below 16777216 with two, below 4294967296 alone.
  if (Parts.back() >= (uint64_t{1} << (8 * (5 - Parts.size())))) return std::string();
  Value |= Parts.back();
  return std::to_string(Value >> 24) + "." + std::to_string((Value >> 16) & 255) + "." +
         std::to_string((Value >> 8) & 255) + "." + std::to_string(Value & 255);
}

bool Same_Address(const std::string& A, const std::string& B) {
  const std::string Parsed = Parsed_Address(A);
  return !Parsed.empty() && Parsed == Parsed_Address(B);
}

std::string Network_Bind_Address() {
  // Only a process given its addresses stands in for a machine of its own.
  const std::vector<std::string> Own = Local_Host_Addresses();
  return Local_Host_Addresses_Set() && !Own.empty() ? Own.front() : std::string();
}

// False with no message box when the address is not one, even if Report_Failure is set: that case
// is left to the socket's event. The box is for a send that was tried and failed.
bool Send_UDP_Message(TDatagram_Socket& Socket, uint16_t Port, const std::string& Address,
                      const std::vector<std::string>& Message, bool Report_Failure) {
  // An address that is not one goes to the invalid-host event instead.
  if (!Is_Ipv4_Address(Address)) {
    Socket.Send(Address, Port, std::string());
    return false;
  }
  if (Socket.Send(Address, Port, Message_Payload(Message))) return true;
  if (Report_Failure) Show_Ok_Message("UDP Error", "Unable to send message.");
  return false;
}

// Begins sending a file and returns the post's id, or 0 when it could not begin. The id is not yet
// a success: follow it with Wait_For_Post or a TPost_Watch. With Failure given, the reason goes
// there and no message box opens, which suits callers that must not stop for one.
int64_t Send_File_Stream(TStream_Client& Client, uint16_t Port, const std::string& Address, const std::string& File_Name,
                         const std::string& Stream_Name, std::string* Failure) {
  const auto Fail = [Failure](const char* Title, const std::string& Text) {
    if (Failure != nullptr) *Failure = Text;
    else Show_Ok_Message(Title, Text);
    return int64_t{0};
  };
  if (!File_Exists(File_Name)) return Fail("File Error", "Could not load file: " + Shown_Path(File_Name));
  std::string Bytes;
  std::string Why;
  int64_t Post = 0;
  if (!Read_Text_File(File_Name, Bytes, Max_Stream_Size)) {
    std::error_code Ec;
    // Looks at the size only after the read failed, to choose the reason. On an error file_size
    // returns the largest number there is, which would pass for a file too large, so Ec is tested
    // as well, after the call has set it.
    Why = std::filesystem::file_size(Disk_Path(File_Name), Ec) > Max_Stream_Size && !Ec
              ? "The file is larger than a stream may be."
              : "The file could not be read.";
  } else {
    Post = Client.Post(Address, Port, Stream_Name, Bytes);
    if (Post == 0) Why = Post_Failure_Text(TStream_Client::TPost_Failure::Never_Opened);
  }
  if (Post == 0) return Fail("Stream Error", "Unable to send file: " + Shown_Path(File_Name) + ". " + Why);
  return Post;
}

namespace {

// The one place the stall time is kept. It is handed out by reference so that the getter and the
// setter below reach the same value, and it is set up on first use.
std::chrono::milliseconds& Stall_Time() {
  static std::chrono::milliseconds Time = std::chrono::seconds(Send_Stall_Seconds);
  return Time;
}

}  // namespace

std::chrono::milliseconds Send_Stall_Time() { return Stall_Time(); }

// Counts for watches already under way too, since TPost_Watch::Settled reads the time at each
// call.
void Set_Send_Stall_Time(std::chrono::milliseconds Time) { Stall_Time() = Time; }

// The quiet time starts when the watch is made, with the bytes sent so far as its base, so earlier
// silence of the post is not held against it.
TPost_Watch::TPost_Watch(const TStream_Client& Client, int64_t Post)
    : Id(Post), Last_Sent(Client.Bytes_Sent_Of(Post)), Quiet_Since(std::chrono::steady_clock::now()) {}

// True once the post has a result or has been given up as stalled; meant to be called again and
// again while events run. The limit is on silence, not on the whole time: with a limit of 30
// seconds, a post that moves some bytes every 20 goes on as long as it needs.
bool TPost_Watch::Settled(TStream_Client& Client) {
  if (Client.Result_Of(Id) != TStream_Client::TPost_Result::Pending) return true;
  const auto Now = std::chrono::steady_clock::now();
  // Progress is looked at before the clock. After a long gap between two calls, a post that moved
  // bytes meanwhile starts a new quiet time instead of being aborted.
  if (Client.Bytes_Sent_Of(Id) != Last_Sent) {
    Last_Sent = Client.Bytes_Sent_Of(Id);
    Quiet_Since = Now;
    return false;
  }
  if (Now - Quiet_Since <= Send_Stall_Time()) return false;
  Client.Abort(Id);
  return true;
}

// Blocks its caller but keeps the event loop turning, so the window answers and other handlers can
// run, and change shared state, before it returns. A post aborted for stalling comes back as
// false, like any other that was not confirmed.
bool Wait_For_Post(TStream_Client& Client, int64_t Post) {
  TPost_Watch Watch(Client, Post);
  while (!Watch.Settled(Client)) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  return Client.Result_Of(Post) == TStream_Client::TPost_Result::Confirmed;
}

// Clears the temp folder of files whose names hold ".dat" or ".emp" anywhere, so "turn.dat.old"
// goes too. The match heeds case. A file that cannot be removed is passed over without a report.
void Delete_Transfer_Files() {
  namespace fs = std::filesystem;
  const std::string Folder = Path_Settings ? Path_Settings->Get_Temp_Folder() : Program_Folder + "temp\\";
  std::error_code Ec;
  fs::directory_iterator It(Disk_Path(Folder), Ec);
  if (Ec) return;
  // The paths are gathered first and removed after the walk, since removing entries while a
  // directory is being read leaves it open which ones the walk still shows.
  std::vector<fs::path> Doomed;
  size_t Looked_At = 0;
  for (const fs::directory_entry& Entry : It) {
    // Bounds the time spent in a very full folder; entries past the first 5000 stay where they are
    // in this call.
    if (++Looked_At > 5000) break;
    const std::string Name = Entry.path().filename().string();
    if (Name == "." || Name == "..") continue;
    if (Name.find(".dat") != std::string::npos || Name.find(".emp") != std::string::npos) Doomed.push_back(Entry.path());
  }
  for (const fs::path& Path : Doomed) fs::remove(Path, Ec);
}

int32_t Get_Session_Player_Count() {
  return Game_Settings ? static_cast<int32_t>(Game_Settings->Session_Player_Names.size()) : 0;
}

// Empties the texts but keeps the rows, so row numbers still fit the session's other lists.
void Clear_Session_Statuses() {
  if (!Game_Settings) return;
  for (std::string& Status : Game_Settings->Session_Statuses) Status.clear();
}

// An empty result means the name may not be used. Host_Key_File_Name joins the base into a path as
// it stands, so the plain-name test has to come before it.
std::string Network_Game_Base(const std::string& Game_File_Name) {
  const std::string Base = Game_Base_Name(Game_File_Name);
  return Is_Plain_Name(Base) ? Base : std::string();
}

// The form to compare and look up players by: two names that differ only in case or in blanks
// around them are the same player.
std::string Folded_Player_Name(const std::string& Name) { return Lower_Case(Trim_Blanks(Name)); }

// Is_Host_Refusal_Text takes this text apart again, so the wording at both ends must stay the same
// in the two.
std::string Too_Many_Passwords_Refusal(int64_t Seconds) {
  return Too_Many_Passwords_Text + std::to_string(Seconds) + " seconds.";
}

// Accepts only the refusals the host can word itself: two fixed texts, and the waiting text with
// one to four digits in it. Anything else is not taken for a refusal.
bool Is_Host_Refusal_Text(const std::string& Text) {
  if (Text == Wrong_Password_Text || Text == Host_Busy_Text) return true;
  const std::string Head = Too_Many_Passwords_Text;
  const std::string Tail = " seconds.";
  // The size must exceed head and tail together, which leaves room for at least one digit and
  // keeps the two from overlapping. Without it the length worked out for the digits below could
  // wrap around.
  if (Text.size() <= Head.size() + Tail.size() || Text.compare(0, Head.size(), Head) != 0 ||
      Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) != 0)
    return false;
  const std::string Seconds = Text.substr(Head.size(), Text.size() - Head.size() - Tail.size());
  // The host waits at most a few minutes.
  return Seconds.size() <= 4 &&
         std::all_of(Seconds.begin(), Seconds.end(), [](unsigned char C) { return std::isdigit(C) != 0; });
}

namespace {

// Shared by the making, sealing and opening of a proof: the opener finds the password by skipping
// this many bytes, so all three must agree.
constexpr size_t Challenge_Bytes = 32;
// The first line of each key file, so that no other file is taken for one.
constexpr const char* Secret_Key_Heading = "Korvane host key pair 1";
constexpr const char* Public_Key_Heading = "Korvane host public key 1";
// Leads the line of a kept key's game id.
constexpr const char* Kept_Game_Id_Prefix = "game ";

// A key pair that wipes its secret half when its last owner lets go. Copying is barred so that no
// second secret is left lying about; share it through a pointer instead. sodium_memzero is used
// because a plain memset before the end of an object's life may be optimised away.
struct THost_Keys {
  std::array<unsigned char, crypto_box_PUBLICKEYBYTES> Public{};
  std::array<unsigned char, crypto_box_SECRETKEYBYTES> Secret{};
  THost_Keys() = default;
  THost_Keys(const THost_Keys&) = delete;
  THost_Keys& operator=(const THost_Keys&) = delete;
  ~THost_Keys() { sodium_memzero(Secret.data(), Secret.size()); }
};

// The key in use: replaced whole when a game's key is loaded, never changed
// in place, so a check running on another thread keeps the one it took.
std::mutex Host_Keys_Lock;
// Empty until a key is loaded or first asked for. Read and replace it only with Host_Keys_Lock
// held.
std::shared_ptr<const THost_Keys> Current_Host_Keys;

// May be called as often as needed: sodium_init returns 1 when it has already run, and only a
// negative value is a failure.
void Start_Sodium() {
  if (sodium_init() < 0) throw Exception("Unable to start the cryptography library");
}

// Never returns null. When no key is loaded it makes a pair that is not written to any file, so
// proofs sealed to it cannot be opened after a reset or a restart.
std::shared_ptr<const THost_Keys> Host_Keys() {
  std::lock_guard<std::mutex> Hold(Host_Keys_Lock);
  if (!Current_Host_Keys) {
    Start_Sodium();
    auto Made = std::make_shared<THost_Keys>();
    crypto_box_keypair(Made->Public.data(), Made->Secret.data());
    Current_Host_Keys = std::move(Made);
  }
  return Current_Host_Keys;
}

std::string To_Hex(const unsigned char* Bytes, size_t Count) {
  // One place more than the digits need, because sodium_bin2hex ends its text with a zero: 32
  // bytes take 65 places, and the last is dropped again below.
  std::string Hex(Count * 2 + 1, '\0');
  sodium_bin2hex(Hex.data(), Hex.size(), Bytes, Count);
  Hex.pop_back();
  return Hex;
}

// Exactly Count bytes of hex; false for anything else.
bool From_Hex(const std::string& Hex, size_t Count, std::string& Bytes) {
  if (Hex.size() != Count * 2) return false;
  Bytes.assign(Count, '\0');
  // No separators are allowed between the digits. A wrong character halfway stops the decoding
  // short, and the count in Got shows it. Bytes may hold a partial result after a false.
  size_t Got = 0;
  return sodium_hex2bin(reinterpret_cast<unsigned char*>(Bytes.data()), Count, Hex.data(), Hex.size(), nullptr, &Got,
                        nullptr) == 0 &&
         Got == Count;
}

// A public key as hex, in lower case (the form every key file holds).
bool Well_Formed_Key(const std::string& Hex) {
  // The decoder takes capitals as well, so the case is tested apart. With one form allowed, two
  // keys are equal exactly when their texts are.
  std::string Bytes;
  return From_Hex(Hex, crypto_box_PUBLICKEYBYTES, Bytes) && Lower_Case(Hex) == Hex;
}

// The lines of a key file that begins with the heading; false when it is
// missing, too long or another file.
bool Read_Key_File(const std::string& File, const char* Heading, std::vector<std::string>& Lines,
                   uint64_t Max_Size = Max_Host_Key_File_Size, bool Need_Whole = false) {
  // Content may hold the secret key, so it is wiped before the return; whatever has to be known of
  // it is read first. The lines are a second copy, which a caller reading a secret must wipe
  // itself.
  std::string Content;
  if (!File_Exists(File) || !Read_Text_File(File, Content, Max_Size)) return false;
  Lines = Split_Text_Lines(Content);
  // Written whole, its last line ended: a file that is not was cut.
  const bool Whole = !Content.empty() && Content.back() == '\n';
  sodium_memzero(Content.data(), Content.size());
  return (Whole || !Need_Whole) && !Lines.empty() && Lines[0] == Heading;
}

// The descriptor of the folder a file is in, to sync what was linked or
// renamed into it; -1 when it cannot be opened.
int Open_Key_Folder(const std::string& Target) {
  // A bare file name has no parent path; the current folder stands in for it.
  const std::filesystem::path Folder = std::filesystem::path(Target).parent_path();
  return ::open(Folder.empty() ? "." : Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Writes a file through a temporary file in the same folder, owner only,
// and syncs the folder once it is in place. Replace: an existing file is
// replaced whole; else it is never replaced (Existed then). The temporary
// file stays locked while it is written, so a cleaner never takes it from
// a writer (Remove_Leftover_Host_Key_Copies).
bool Write_Owner_Only_File(const std::string& File, const std::string& Content, bool Replace, bool& Existed) {
  Existed = false;
  const std::string Target = Disk_Path(File);
  // In the target's own folder because neither a rename nor a link can cross from one file system
  // to another. mkstemp puts six characters in place of the X's and never opens an existing file.
  std::string Temp = Target + Unfinished_Key_Copy_Mark + "XXXXXX";
  const int Fd = ::mkstemp(Temp.data());
  if (Fd < 0) return false;
  // The order matters: locked before anything is written, and synced before the file gets its real
  // name. Otherwise a crash could leave the real name on an empty or half-written key file.
  bool Written = ::flock(Fd, LOCK_EX) == 0 && ::fchmod(Fd, 0600) == 0 &&
                 Write_All_Bytes(Fd, Content.data(), Content.size()) && ::fsync(Fd) == 0;
  // Tells whether the temporary name has already turned into the target's, and so whether there is
  // still one to remove at the end.
  bool Renamed = false;
  if (Written && Replace) {
    Written = Renamed = ::rename(Temp.c_str(), Target.c_str()) == 0;
  } else if (Written && ::link(Temp.c_str(), Target.c_str()) != 0) {
    // A link fails where a file is: two hosts starting the same game at once
    // both end with the one written first. A disk that has no links (a
    // memory stick) takes a rename, unless the file appeared meanwhile.
    const int Link_Error = errno;
    Existed = Link_Error == EEXIST;
    const bool No_Links = Link_Error == EPERM || Link_Error == ENOTSUP || Link_Error == EOPNOTSUPP;
    struct stat Info {};
    Written = Renamed =
        No_Links && ::stat(Target.c_str(), &Info) != 0 && ::rename(Temp.c_str(), Target.c_str()) == 0;
  }
  // Without the folder synced a crash can lose the new name: a lost host key
  // tells every player it changed.
  if (Written) {
    const int Folder = Open_Key_Folder(Target);
    // A file system that cannot sync a folder keeps its names its own way.
    Written = Folder >= 0 && (::fsync(Folder) == 0 || errno == EINVAL || errno == ENOTSUP);
    if (Folder >= 0) ::close(Folder);
  }
  // After a link the file has two names, and this takes away only the temporary one. After a
  // failure it removes the unfinished copy. The descriptor is closed afterwards, so the lock holds
  // until the name is gone.
  if (!Renamed) ::unlink(Temp.c_str());
  ::close(Fd);
  return Written;
}

// Puts the pair in use only when the whole file proves good; a false leaves the key loaded before
// in place. The file is three lines: the heading, the public half and the secret half, both in
// hex.
bool Load_Host_Key_File(const std::string& Key_File) {
  std::vector<std::string> Lines;
  if (!Read_Key_File(Key_File, Secret_Key_Heading, Lines)) return false;
  auto Keys = std::make_shared<THost_Keys>();
  std::string Public;
  std::string Secret;
  bool Loaded = Lines.size() == 3 && From_Hex(Lines[1], crypto_box_PUBLICKEYBYTES, Public) &&
                From_Hex(Lines[2], crypto_box_SECRETKEYBYTES, Secret);
  if (Loaded) {
    std::memcpy(Keys->Secret.data(), Secret.data(), Keys->Secret.size());
    // The public half must be the secret's own.
    std::array<unsigned char, crypto_box_PUBLICKEYBYTES> Derived{};
    // A public half from another pair would look well formed, yet players would seal their proofs
    // to a key this host cannot open.
    Loaded = crypto_scalarmult_base(Derived.data(), Keys->Secret.data()) == 0 &&
             sodium_memcmp(Derived.data(), Public.data(), Derived.size()) == 0;
    std::memcpy(Keys->Public.data(), Derived.data(), Keys->Public.size());
  }
  // Done before the result is looked at, so a file that is turned away has its secret text wiped
  // too.
  sodium_memzero(Secret.data(), Secret.size());
  for (std::string& Line : Lines) sodium_memzero(Line.data(), Line.size());
  if (!Loaded) return false;
  std::lock_guard<std::mutex> Hold(Host_Keys_Lock);
  Current_Host_Keys = std::move(Keys);
  return true;
}

// The newline at the end is needed: Read_Key_File judges by it whether a file is whole.
// Keep_Host_Key may add a third line after it.
std::string Public_Key_File_Text(const std::string& Key_Hex) {
  return std::string(Public_Key_Heading) + "\n" + Key_Hex + "\n";
}

}  // namespace

// The ending differs from that of the kept public key, so a host who also plays from the same save
// folder can have both files for one game.
std::string Host_Key_File_Name(const std::string& Game_Base) {
  return Game_Options().Get_Save_Game_Folder() + Game_Base + "_host_secret.key";
}

// Makes a key only when the file is missing, then loads from the disk in either case. A pair just
// made is thus read back and tested, and of two hosts starting together both end with the pair
// that reached the disk first.
bool Load_Or_Make_Host_Key(const std::string& Key_File, std::string& Error) {
  Error.clear();
  Start_Sodium();
  if (!File_Exists(Key_File)) {
    THost_Keys Made;
    crypto_box_keypair(Made.Public.data(), Made.Secret.data());
    std::string Text = std::string(Secret_Key_Heading) + "\n" + To_Hex(Made.Public.data(), Made.Public.size()) + "\n" +
                       To_Hex(Made.Secret.data(), Made.Secret.size()) + "\n";
    bool Existed = false;
    const bool Written = Write_Owner_Only_File(Key_File, Text, false, Existed);
    sodium_memzero(Text.data(), Text.size());
    // A file that appeared meanwhile is no error: the pair made here is dropped and the other one
    // loaded below.
    if (!Written && !Existed) {
      Error = "Unable to save the host's key file " + Shown_Path(Key_File) + ".";
      return false;
    }
  }
  if (Load_Host_Key_File(Key_File)) return true;
  Error = "Unable to load the host's key file " + Shown_Path(Key_File) +
          ": it is not a key file. The players hold its public key, so it is not replaced.";
  return false;
}

// A thread that already took the pair keeps it until it is done. The next use makes a passing pair
// unless a key file is loaded first.
void Reset_Host_Key() {
  std::lock_guard<std::mutex> Hold(Host_Keys_Lock);
  Current_Host_Keys.reset();
}

// Writes the pair now in use, so load the game's key first; otherwise the file would name a pair
// that ends with the process.
bool Write_Host_Public_Key_File(const std::string& File) {
  return Save_Stream_To_File(Public_Key_File_Text(Host_Public_Key_Hex()), File);
}

// Wants exactly two lines, so a kept key file with a game id in it is not accepted here. Key_Hex
// changes only on success.
bool Read_Host_Public_Key_File(const std::string& File, std::string& Key_Hex) {
  std::vector<std::string> Lines;
  if (!Read_Key_File(File, Public_Key_Heading, Lines) || Lines.size() != 2 || !Well_Formed_Key(Lines[1])) return false;
  Key_Hex = Lines[1];
  return true;
}

std::string Kept_Host_Key_File_Name(const std::string& Game_Base) {
  return Game_Options().Get_Save_Game_Folder() + Game_Base + "_host_public.key";
}

// Tells a key never kept from one that is there but damaged, so that a caller does not take damage
// for a first meeting with the host. Key_Hex is set only for Kept; Game_Id is 0 unless the file
// names a game.
TKept_Key Find_Kept_Host_Key(const std::string& Game_Base, std::string& Key_Hex, int32_t& Game_Id) {
  Game_Id = 0;
  if (!Is_Plain_Name(Game_Base)) return TKept_Key::None;
  const std::string File = Kept_Host_Key_File_Name(Game_Base);
  if (!File_Exists(File)) return TKept_Key::None;
  // The key as the host sends it, then the game's line when an empire was
  // made with it; a file cut in that line holds no id to trust.
  std::vector<std::string> Lines;
  // Read strictly first, then again without asking for the last newline. A file cut just after the
  // key still gives the key, with no id. One cut inside "game 1234" to "game 12" has three lines
  // but is not whole, and is refused below rather than read as game 12.
  const bool Whole = Read_Key_File(File, Public_Key_Heading, Lines, Max_Host_Key_File_Size, true);
  if (!Whole && !Read_Key_File(File, Public_Key_Heading, Lines)) return TKept_Key::Unreadable;
  if (Lines.size() < 2 || Lines.size() > 3 || !Well_Formed_Key(Lines[1])) return TKept_Key::Unreadable;
  if (Lines.size() == 3) {
    const std::string& Line = Lines[2];
    const std::string Digits =
        Line.rfind(Kept_Game_Id_Prefix, 0) == 0 ? Line.substr(std::strlen(Kept_Game_Id_Prefix)) : "";
    if (!Whole || Digits.empty() || Digits.size() > 9 ||
        !std::all_of(Digits.begin(), Digits.end(), [](char C) { return C >= '0' && C <= '9'; }))
      return TKept_Key::Unreadable;
    // At most nine digits get here, so the largest value is 999999999, which fits and cannot make
    // stoi throw.
    Game_Id = std::stoi(Digits);
    if (Game_Id == 0) return TKept_Key::Unreadable;
  }
  Key_Hex = Lines[1];
  return TKept_Key::Kept;
}

TKept_Key Find_Kept_Host_Key(const std::string& Game_Base, std::string& Key_Hex) {
  int32_t Unused_Game_Id = 0;
  return Find_Kept_Host_Key(Game_Base, Key_Hex, Unused_Game_Id);
}

// Makes no difference between a missing key and a damaged one; use Find_Kept_Host_Key where that
// matters.
bool Read_Kept_Host_Key(const std::string& Game_Base, std::string& Key_Hex) {
  return Find_Kept_Host_Key(Game_Base, Key_Hex) == TKept_Key::Kept;
}

std::string Address_Host_Keys_File_Name(const std::string& Address) {
  const std::string Dotted = Parsed_Address(Address);
  return Dotted.empty() ? std::string() : Game_Options().Get_Save_Game_Folder() + Dotted + "_host_public.keys";
}

namespace {

constexpr const char* Address_Keys_Heading = "Korvane host public keys of an address 1";

// A line of the address's file: the key, a blank, the game's name.
bool Read_Address_Key_Line(const std::string& Line, TAddress_Host_Key& Entry) {
  const size_t Key_Length = crypto_box_PUBLICKEYBYTES * 2;
  // The blank is looked for at its fixed place after the 64 digits, not searched for. The shortest
  // line is 66 characters: the key, the blank and a name of one letter.
  if (Line.size() < Key_Length + 2 || Line[Key_Length] != ' ') return false;
  Entry.Key_Hex = Line.substr(0, Key_Length);
  Entry.Game_Base = Line.substr(Key_Length + 1);
  return Well_Formed_Key(Entry.Key_Hex) && Is_Plain_Name(Entry.Game_Base) &&
         Entry.Game_Base.size() <= Max_Kept_Game_Name;
}

}  // namespace

// All or nothing: one bad line empties Keys again, so a caller never works with part of a list.
TKept_Key Read_Address_Host_Keys(const std::string& Address, std::vector<TAddress_Host_Key>& Keys) {
  Keys.clear();
  const std::string File = Address_Host_Keys_File_Name(Address);
  if (File.empty() || !File_Exists(File)) return TKept_Key::None;
  std::vector<std::string> Lines;
  // A file is written only with a key in it, whole: one without any, or
  // with a line that is no entry, was damaged or cut.
  if (!Read_Key_File(File, Address_Keys_Heading, Lines, Max_Address_Host_Keys_File_Size, true) || Lines.size() < 2 ||
      Lines.size() > Max_Address_Host_Keys + 1)
    return TKept_Key::Unreadable;
  for (size_t At = 1; At < Lines.size(); ++At) {
    TAddress_Host_Key Entry;
    if (!Read_Address_Key_Line(Lines[At], Entry)) {
      Keys.clear();
      return TKept_Key::Unreadable;
    }
    Keys.push_back(std::move(Entry));
  }
  return TKept_Key::Kept;
}

// Writes the game's own file first, then the list of the host's address. A false can therefore
// come after the game's key was already replaced. An id of 0 means none and gets no line, because
// reading refuses a written 0.
bool Keep_Host_Key(const std::string& Game_Base, const std::string& Key_Hex, const std::string& Host_Address,
                   int32_t Game_Id) {
  if (!Is_Plain_Name(Game_Base) || !Well_Formed_Key(Key_Hex) || Game_Id < 0) return false;
  bool Existed = false;
  const std::string Kept_Text =
      Public_Key_File_Text(Key_Hex) + (Game_Id > 0 ? Kept_Game_Id_Prefix + std::to_string(Game_Id) + "\n" : "");
  if (!Write_Owner_Only_File(Kept_Host_Key_File_Name(Game_Base), Kept_Text, true, Existed)) return false;
  // Without an address there is no list to keep, and the game's own file is enough.
  if (Host_Address.empty()) return true;
  // The address's list gets the game's entry, in place of an older key of
  // the game, last; the oldest games go when it is full. A damaged list is
  // left for the player to see: it is never trusted, nor written over.
  std::vector<TAddress_Host_Key> Keys;
  const std::string File = Address_Host_Keys_File_Name(Host_Address);
  if (File.empty() || Game_Base.size() > Max_Kept_Game_Name ||
      Read_Address_Host_Keys(Host_Address, Keys) == TKept_Key::Unreadable)
    return false;
  // Removing the old entry and adding the new one at the end keeps the list in the order the games
  // were last kept. The front is thus the oldest, which is where the trimming below cuts.
  Keys.erase(std::remove_if(Keys.begin(), Keys.end(),
                            [&](const TAddress_Host_Key& Entry) { return Entry.Game_Base == Game_Base; }),
             Keys.end());
  Keys.push_back({Key_Hex, Game_Base});
  if (Keys.size() > Max_Address_Host_Keys) Keys.erase(Keys.begin(), Keys.end() - Max_Address_Host_Keys);
  std::string Text = std::string(Address_Keys_Heading) + "\n";
  for (const TAddress_Host_Key& Entry : Keys) Text += Entry.Key_Hex + " " + Entry.Game_Base + "\n";
  return Write_Owner_Only_File(File, Text, true, Existed);
}

// A write may take only part of the bytes, so it goes on from where the last one stopped. One
// interrupted by a signal is tried again; a write of nothing counts as a failure, or the loop
// might never end.
bool Write_All_Bytes(int Fd, const char* Bytes, size_t Count) {
  for (size_t Done = 0; Done < Count;) {
    const ssize_t Put = ::write(Fd, Bytes + Done, Count - Done);
    if (Put < 0 && errno == EINTR) continue;
    if (Put <= 0) return false;
    Done += static_cast<size_t>(Put);
  }
  return true;
}

// Removes temporary copies that Write_Owner_Only_File left behind when its process died. A copy
// goes only if its name fits, nobody holds its lock and it is older than two seconds. Whatever
// cannot be opened or judged stays.
void Remove_Leftover_Host_Key_Copies(const std::string& Key_File) {
  namespace fs = std::filesystem;
  const fs::path Target(Disk_Path(Key_File));
  const std::string Prefix = Target.filename().string() + Unfinished_Key_Copy_Mark;
  // A copy changed just now may be a writer's that has not locked it yet.
  const auto Opened = fs::file_time_type::clock::now() - std::chrono::seconds(2);
  std::error_code Ec;
  fs::directory_iterator It(Target.parent_path().empty() ? fs::path(".") : Target.parent_path(), Ec);
  if (Ec) return;
  std::vector<fs::path> Leftovers;
  size_t Looked_At = 0;
  for (const fs::directory_entry& Entry : It) {
    if (++Looked_At > 5000) break;
    const std::string Name = Entry.path().filename().string();
    // The six characters the temporary file's name was made with.
    if (Name.size() != Prefix.size() + 6 || Name.compare(0, Prefix.size(), Prefix) != 0) continue;
    if (!std::all_of(Name.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), Name.end(),
                     [](char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; }))
      continue;
    // Gathered now and removed after the walk, so the directory does not change while it is being
    // read.
    if (Entry.is_regular_file(Ec) && !Entry.is_symlink(Ec)) Leftovers.push_back(Entry.path());
  }
  for (const fs::path& Path : Leftovers) {
    // Opened without following links, since the name may have become one after the walk saw it.
    const int Fd = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0) continue;
    struct stat Info {};
    // Locked: a writer holds it.
    const bool Free = ::fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode) && ::flock(Fd, LOCK_EX | LOCK_NB) == 0;
    // Covers the moment between a writer's making of the file and its lock. On an error
    // last_write_time returns the earliest time there is, which would pass for old, so Ec must be
    // clear too.
    const bool Old = fs::last_write_time(Path, Ec) < Opened && !Ec;
    if (Free && Old) ::unlink(Path.c_str());
    ::close(Fd);
  }
}

std::string Host_Public_Key_Hex() {
  const std::shared_ptr<const THost_Keys> Keys = Host_Keys();
  return To_Hex(Keys->Public.data(), Keys->Public.size());
}

// Random bytes from the library, new at each call, as 64 hex digits. Nothing is remembered here:
// the caller keeps the challenge and gives it to Open_Password_Proof later.
std::string New_Challenge_Hex() {
  Start_Sodium();
  unsigned char Bytes[Challenge_Bytes];
  randombytes_buf(Bytes, sizeof Bytes);
  return To_Hex(Bytes, sizeof Bytes);
}

// Seals the challenge and the password together to the host's public key, so the proof answers
// this one challenge only. An empty string means it could not be made. A password of 8 bytes gives
// 40 bytes of message, 88 once sealed, and 176 hex digits.
std::string Seal_Password_Proof(const std::string& Public_Key_Hex, const std::string& Challenge_Hex,
                                const std::string& Password) {
  std::string Key;
  std::string Message;
  if (Password.size() > Max_Proof_Password || !From_Hex(Public_Key_Hex, crypto_box_PUBLICKEYBYTES, Key) ||
      !From_Hex(Challenge_Hex, Challenge_Bytes, Message) || sodium_init() < 0)
    return std::string();
  // The challenge goes first because its length is fixed; the password then needs no length or
  // mark of its own.
  Message += Password;
  std::string Sealed(Message.size() + crypto_box_SEALBYTES, '\0');
  const bool Done = crypto_box_seal(reinterpret_cast<unsigned char*>(Sealed.data()),
                                    reinterpret_cast<const unsigned char*>(Message.data()), Message.size(),
                                    reinterpret_cast<const unsigned char*>(Key.data())) == 0;
  sodium_memzero(Message.data(), Message.size());
  return Done ? To_Hex(reinterpret_cast<const unsigned char*>(Sealed.data()), Sealed.size()) : std::string();
}

// True only when the proof opens with the host's secret key and begins with the given challenge.
// It says nothing yet of whether the password is right: that is for the check against the seat's
// hash. Password changes only on true, and wiping it is then up to the caller.
bool Open_Password_Proof(const std::string& Proof_Hex, const std::string& Challenge_Hex, std::string& Password) {
  const size_t Least = crypto_box_SEALBYTES + Challenge_Bytes;
  const size_t Most = Least + Max_Proof_Password;
  // The size is tested before anything is decoded, so an overlong text costs no work. The lower
  // bound, which fits an empty password, also makes sure that the message below holds a whole
  // challenge to compare.
  if (Proof_Hex.size() % 2 != 0 || Proof_Hex.size() / 2 < Least || Proof_Hex.size() / 2 > Most) return false;
  std::string Sealed;
  std::string Challenge;
  if (!From_Hex(Proof_Hex, Proof_Hex.size() / 2, Sealed) || !From_Hex(Challenge_Hex, Challenge_Bytes, Challenge))
    return false;
  std::string Message(Sealed.size() - crypto_box_SEALBYTES, '\0');
  const std::shared_ptr<const THost_Keys> Keys = Host_Keys();
  if (crypto_box_seal_open(reinterpret_cast<unsigned char*>(Message.data()),
                           reinterpret_cast<const unsigned char*>(Sealed.data()), Sealed.size(), Keys->Public.data(),
                           Keys->Secret.data()) != 0)
    return false;
  // sodium_memcmp takes the same time wherever the bytes differ, so the time of the answer does
  // not tell how much of a challenge matched.
  const bool Answers = sodium_memcmp(Message.data(), Challenge.data(), Challenge_Bytes) == 0;
  if (Answers) Password = Message.substr(Challenge_Bytes);
  sodium_memzero(Message.data(), Message.size());
  return Answers;
}

// Takes one or two digits with blanks around them and gives 0 for anything that is no player's
// number: "7" and "07" give 7, while "0", "007" and "+7" give 0. The short length also keeps the
// sum from overflowing.
int32_t Network_Player_Number(const std::string& Text) {
  const std::string Trimmed = Trim_Blanks(Text);
  if (Trimmed.empty() || Trimmed.size() > 2) return 0;
  int32_t Number = 0;
  for (const char C : Trimmed) {
    if (C < '0' || C > '9') return 0;
    Number = Number * 10 + (C - '0');
  }
  return Number >= 1 && Number <= Max_Session_Players ? Number : 0;
}
