#pragma once
// The network components of a TCP/IP game: a datagram socket for the short
// text messages, a stream client that posts one named file per call and a
// stream server that receives them. Each binds to a local address of its
// own (empty: every address), so a host and several players can share one
// machine on the loopback addresses 127.0.0.1, 127.0.0.2 ...
//
// Events arrive on the interface thread through the callbacks below, as
// the components' own events did. Addresses are dotted IPv4 texts.
//
// A posted stream goes over its own connection: a 4-byte name length, the
// name, an 8-byte data length and the data (lengths little-endian). The
// server reads at most Max_Stream_Name and Max_Stream_Size bytes of them and
// drops a connection that sends more, sends a malformed header or stays
// silent past its time-out. Before it writes a byte of a stream it asks
// the receiver whether it takes that name from that address at that size;
// then it writes the data to a temporary file as it arrives, never holding
// a whole stream in memory. Once the receiver has taken the whole stream it
// answers one byte, so the sender knows the post arrived (a post without it
// failed).
//
// A stranger on the network must not be able to stall a game: connections
// are limited per address and in all, the game's own peers keep a place
// while strangers hold the rest, a connection has a deadline for its header
// and one for its data (neither restarted by a trickle of bytes), and the
// streams being written at once have a cap on their announced sizes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr uint32_t Max_Stream_Name = 1024;
inline constexpr uint64_t Max_Stream_Size = 1024ull * 1024 * 1024;
// The byte a server answers a whole stream with.
inline constexpr char Stream_Received_Mark = 0x06;
// Stream connections a server keeps open at once; a stranger beyond them
// is refused, while the game's own peers (TStream_Server::Is_Peer) still
// get a place.
inline constexpr int32_t Max_Stream_Connections = 32;
// Stream connections a server keeps open from one address, peer or not. A
// host posts a player's turn files one after another, the next starting
// while the last is being confirmed, and a player posts one file at a time:
// two would do, four leave room for a few players behind one address.
inline constexpr int32_t Max_Stream_Connections_Per_Address = 4;
// Milliseconds a stream connection may stay silent before it is closed.
inline constexpr int32_t Stream_Time_Out = 90000;
// Milliseconds from the connection to its whole header (name and size),
// however the bytes trickle. A sender writes the header at once, in the
// same packet as the start of the data: seconds cover a congested link.
inline constexpr int32_t Stream_Header_Time_Out = 10000;
// Bytes a second a stream must average once its header is in, and the
// milliseconds of grace added to the time that gives for its announced
// size. A host uploads turn files to several players at once over one home
// uplink (1 Mbit/s shared by eight players is 16 KiB/s each); half of that
// still brings a 50 MB turn file in under two hours, while a connection
// that trickles a byte now and then is cut off.
inline constexpr uint64_t Min_Stream_Rate = 8 * 1024;
inline constexpr int32_t Stream_Rate_Grace = 30000;
// The most bytes of streams being written to the spool folder at once, by
// their announced sizes: a stream that would pass it is refused. As large
// as the largest stream, which still passes on its own; turn files of a
// large galaxy (tens of MB) from many peers at once fit easily.
inline constexpr uint64_t Max_Spooled_Bytes = Max_Stream_Size;

// The header of a stream as its bytes arrive: a 4-byte name length, the
// name, an 8-byte size. It takes no byte past its own end, so what follows
// stays for the data; it turns Bad at the first byte that breaks the format
// or the caps of the wire, and Whole once name and size are in.
class TStream_Head {
public:
  enum class TState { More, Whole, Bad };
  // Bytes it takes next: up to its end, or to the end of the name length.
  size_t Wanted() const;
  // Takes what it wants of the bytes; how many it took.
  size_t Add(const char* Bytes, size_t Count);
  TState State() const { return Now; }
  // Once Whole.
  const std::string& Name() const { return Name_Text; }
  uint64_t Size() const { return Size_Value; }

private:
  std::string Taken;
  std::string Name_Text;
  uint64_t Size_Value = 0;
  TState Now = TState::More;
};

// A port that could not be opened for listening.
struct TPort_Failure {
  uint16_t Port = 0;
  // Another socket on this machine holds it (another program, another orq
  // among them); otherwise the system refused it for another reason.
  bool In_Use = false;
  // The system's own words, for a log.
  std::string Reason;
};

class TDatagram_Socket {
public:
  TDatagram_Socket();
  ~TDatagram_Socket();
  TDatagram_Socket(const TDatagram_Socket&) = delete;
  TDatagram_Socket& operator=(const TDatagram_Socket&) = delete;

  // Listens on the port (0: any free one); false when it cannot bind
  // (Listen_Failure says why). A port already bound on this machine is
  // never shared. Asked again for the address and port it is bound to, it
  // stays bound and keeps what waits to be read.
  bool Listen(const std::string& Local_Address, uint16_t Port);
  void Close();
  uint16_t Local_Port() const;
  // Why the last Listen failed; Port 0 when it did not.
  TPort_Failure Listen_Failure() const;
  // Sends one datagram from the bound address; false when it cannot be
  // sent (an address that is not dotted IPv4 raises Invalid_Host first).
  bool Send(const std::string& Address, uint16_t Port, const std::string& Bytes);
  // The datagram the last Data_Received announced, taken whole; empty when
  // none is pending.
  std::string Read_Pending();

  // Number of bytes and the sender's address of a datagram that arrived.
  std::function<void(int32_t Bytes, const std::string& From)> On_Data_Received;
  std::function<void()> On_Data_Sent;
  std::function<void(bool& Handled)> On_Invalid_Host;

private:
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};

class TStream_Client {
public:
  TStream_Client();
  ~TStream_Client();
  TStream_Client(const TStream_Client&) = delete;
  TStream_Client& operator=(const TStream_Client&) = delete;

  // The local address outgoing connections start from (empty: any).
  void Set_Local_Address(const std::string& Address);
  // Starts posting the bytes under the name; the events report the rest.
  // Gives the post's id (above 0), which keeps its own progress and result
  // however many posts overlap it; 0, after Invalid_Host, for an address
  // that is not dotted IPv4 or a stream above the caps.
  int64_t Post(const std::string& Host, uint16_t Port, const std::string& From_Name, const std::string& Bytes);
  // A post: still going, confirmed by the receiver, or failed (no
  // connection, cut off, refused, or given up). An id never posted, or one
  // long forgotten, counts as failed.
  enum class TPost_Result { Pending, Confirmed, Failed };
  TPost_Result Result_Of(int64_t Post) const;
  // How a failed post failed: the connection was never made; it was made
  // but closed before all the data went; or all the data went and the
  // connection closed without the receiver's confirmation. None while the
  // post goes on or once it is confirmed; Never_Opened for an id never
  // posted or long forgotten (or a post refused before it began). Given_Up:
  // the sender aborted it (no answer came, or it was not wanted any more).
  enum class TPost_Failure { None, Never_Opened, Closed_At_Once, Closed_After_Data, Given_Up };
  TPost_Failure Failure_Of(int64_t Post) const;
  int64_t Bytes_Sent_Of(int64_t Post) const;
  int64_t Bytes_Total_Of(int64_t Post) const;
  // Gives the post up: its connection is cut and it counts as failed.
  void Abort(int64_t Post);
  // The same for the newest post.
  int64_t Bytes_Sent() const;
  int64_t Bytes_Total() const;
  TPost_Result Last_Result() const;
  void Abort();
  // Some post's connection is still open.
  bool Busy() const;

  std::function<void()> On_Connect;
  std::function<void()> On_Connection_Failed;
  std::function<void()> On_Disconnect;
  std::function<void(bool& Handled)> On_Invalid_Host;
  std::function<void()> On_Packet_Sent;
  // The receiver confirmed the whole post.
  std::function<void()> On_Message_Sent;

private:
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};

// A whole stream the server received, in a temporary file. The receiver
// either commits it to its target, takes it over (moves it out, to commit
// later), or accepts it without a file (having read it); otherwise it is
// deleted and the sender is not told it arrived.
class TReceived_File {
public:
  TReceived_File() = default;
  TReceived_File(const std::string& Temp_Path, uint64_t Size);
  ~TReceived_File();
  TReceived_File(TReceived_File&& Other) noexcept;
  TReceived_File& operator=(TReceived_File&& Other) noexcept;
  TReceived_File(const TReceived_File&) = delete;
  TReceived_File& operator=(const TReceived_File&) = delete;

  const std::string& Temp_Path() const { return Path; }
  uint64_t Size() const { return Bytes; }
  // Renames the file into place over the target (a disk path); false, the
  // target as it was, when it cannot. Once committed the file is gone from
  // here.
  bool Commit_To(const std::string& Target);
  // The whole file; false when it is above Max or cannot be read.
  bool Read_All(std::string& Content, uint64_t Max) const;
  // Counts as received although not committed.
  void Accept() { Accepted_Flag = true; }
  // Committed, taken over or accepted: the sender is told it arrived.
  bool Accepted() const { return Accepted_Flag; }

private:
  void Discard();
  std::string Path;
  uint64_t Bytes = 0;
  bool Accepted_Flag = false;
};

class TStream_Server {
public:
  TStream_Server();
  ~TStream_Server();
  TStream_Server(const TStream_Server&) = delete;
  TStream_Server& operator=(const TStream_Server&) = delete;

  // False when the port cannot be opened (Listen_Failure says why).
  bool Listen(const std::string& Local_Address, uint16_t Port);
  void Close();
  uint16_t Local_Port() const;
  TPort_Failure Listen_Failure() const;
  // Milliseconds a connection may stay silent; 0: no limit. Stream_Time_Out
  // until set.
  void Set_Time_Out(int32_t Milliseconds);
  int32_t Time_Out() const;
  // The folder received streams are written to until the receiver commits
  // them (best on the disk of their targets, so the commit is a rename);
  // the system's temporary folder until set.
  void Set_Spool_Folder(const std::string& Folder);
  // The same, asked as each stream begins (the folder of the game then).
  void Set_Spool_Folder(std::function<std::string()> Folder);
  // Stream connections open now.
  int32_t Open_Connections() const;
  // Milliseconds from a connection to its whole header; 0: no limit.
  // Stream_Header_Time_Out until set.
  void Set_Header_Time_Out(int32_t Milliseconds);
  int32_t Header_Time_Out() const;
  // Bytes a second a stream must average after its header (0: no limit)
  // and the milliseconds of grace on top; Min_Stream_Rate and
  // Stream_Rate_Grace until set.
  void Set_Min_Rate(uint64_t Bytes_Per_Second);
  uint64_t Min_Rate() const;
  void Set_Rate_Grace(int32_t Milliseconds);
  int32_t Rate_Grace() const;
  // The cap on the announced sizes of the streams being written at once;
  // Max_Spooled_Bytes until set.
  void Set_Max_Spooled_Bytes(uint64_t Bytes);
  uint64_t Max_Spooled() const;
  // The announced sizes of the streams being written now.
  uint64_t Spooled_Bytes() const;

  // A game's own peer by its address: it gets a connection even while
  // strangers hold all the others (still Max_Stream_Connections_Per_Address
  // at most). Unset: no one is a peer.
  std::function<bool(const std::string& Address)> Is_Peer;
  // Asked once a stream's header (its name and announced size) is whole,
  // before a byte of it is written: the most bytes this stream may have
  // from this address, 0 to refuse it. The stream is taken when Size is at
  // most that; else it is dropped with nothing written and the sender gets
  // no confirmation. Unset: every stream up to Max_Stream_Size is taken.
  std::function<uint64_t(const std::string& Name, const std::string& Peer, uint64_t Size)> On_Header;

  std::function<void()> On_Client_Contact;
  std::function<void()> On_Disconnect;
  std::function<void()> On_Packet_Received;
  // A whole stream: its name, the address its connection came from, and
  // the file holding it (see TReceived_File).
  std::function<void(const std::string& Name, const std::string& Peer, TReceived_File& Stream)> On_Message;

private:
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};

// A short sentence for a message box on how a post failed.
std::string Post_Failure_Text(TStream_Client::TPost_Failure Failure);

// Opens the two listening ports of a network game on the address (empty:
// every address of the machine): the datagram socket first, then the
// stream server. Gives the ports that could not be opened, in that order,
// empty when both are open; when either fails both are left closed, so a
// window never half-listens and pretends to be connected.
std::vector<TPort_Failure> Open_Network_Ports(TDatagram_Socket& Datagrams, uint16_t Datagram_Port,
                                              TStream_Server& Streams, uint16_t Stream_Port,
                                              const std::string& Local_Address);

// Addresses of this machine: the IPv4 addresses of its interfaces that are
// up, in dotted form, loopback addresses last (a lone machine still has
// one). A list set by Set_Local_Host_Addresses is given instead (a process
// standing in for another machine on a loopback address), and so is the
// one address in the environment variable Local_Address_Variable.
std::vector<std::string> Local_Host_Addresses();
inline constexpr const char* Local_Address_Variable = "ORQ_LOCAL_ADDRESS";
void Set_Local_Host_Addresses(const std::vector<std::string>& Addresses);
bool Local_Host_Addresses_Set();
// Back to the machine's own addresses (or the environment's).
void Reset_Local_Host_Addresses();
// The address of this machine that reaches the host (the interface the
// system routes to it through; nothing is sent); a process standing in for
// a machine gives its own address. Empty when the host is not a dotted
// IPv4 address or cannot be reached.
std::string Local_Address_Towards(const std::string& Host);
// A dotted IPv4 address.
bool Is_Ipv4_Address(const std::string& Text);
// The machine's name; empty when it has none.
std::string Local_Host_Name();
