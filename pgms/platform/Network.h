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
// silent past its time-out. Once it has the whole stream it answers one byte,
// so the sender knows the post arrived (a post without it failed).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr uint32_t Max_Stream_Name = 1024;
inline constexpr uint64_t Max_Stream_Size = 1024ull * 1024 * 1024;
// The byte a server answers a whole stream with.
inline constexpr char Stream_Received_Mark = 0x06;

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
  // never shared.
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
  // False, after Invalid_Host, for an address that is not dotted IPv4.
  bool Post(const std::string& Host, uint16_t Port, const std::string& From_Name, const std::string& Bytes);
  // Bytes of the last post sent so far and in all.
  int64_t Bytes_Sent() const;
  int64_t Bytes_Total() const;
  bool Busy() const;
  // The last post: still going, confirmed by the receiver, or failed
  // (no connection, cut off, or given up).
  enum class TPost_Result { Pending, Confirmed, Failed };
  TPost_Result Last_Result() const;
  // Gives the last post up: its connection is cut and it counts as failed.
  void Abort();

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
  // Milliseconds a connection may stay silent; 0: no limit.
  void Set_Time_Out(int32_t Milliseconds);

  std::function<void()> On_Client_Contact;
  std::function<void()> On_Disconnect;
  std::function<void()> On_Packet_Received;
  // A whole stream: its name, the address its connection came from, and
  // the bytes (a handler may take them).
  std::function<void(const std::string& Name, const std::string& Peer, std::string& Stream)> On_Message;

private:
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};

// Opens the two listening ports of a network game on the address (empty:
// every address of the machine): the datagram socket first, then the
// stream server. Gives the ports that could not be opened, in that order,
// empty when both are open; when either fails both are left closed, so a
// window never half-listens and pretends to be connected.
std::vector<TPort_Failure> Open_Network_Ports(TDatagram_Socket& Datagrams, uint16_t Datagram_Port,
                                              TStream_Server& Streams, uint16_t Stream_Port,
                                              const std::string& Local_Address);

// Addresses of this machine: its host name resolved, in dotted IPv4 form,
// in the order given but loopback addresses last; empty when the name does
// not resolve. A list set by Set_Local_Host_Addresses is given instead (a
// process standing in for another machine on a loopback address).
std::vector<std::string> Local_Host_Addresses();
void Set_Local_Host_Addresses(const std::vector<std::string>& Addresses);
bool Local_Host_Addresses_Set();
// Back to the machine's own addresses.
void Reset_Local_Host_Addresses();
// A dotted IPv4 address.
bool Is_Ipv4_Address(const std::string& Text);
// The machine's name; empty when it has none.
std::string Local_Host_Name();
