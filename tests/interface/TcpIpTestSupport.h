#pragma once
// What the TCP/IP window tests share: a stand-in machine on a loopback
// address.
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/TcpIpFunctions.h"

namespace Tcp_Ip_Test {

// The game's ports for this test process alone, so runs side by side do not
// meet.
inline uint16_t Port_Base_Of_This_Process() { return static_cast<uint16_t>(21000 + (getpid() % 15000) * 2); }

// The public half of a key pair made here, hex.
inline std::string Fresh_Public_Key() {
  unsigned char Public[crypto_box_PUBLICKEYBYTES];
  unsigned char Secret[crypto_box_SECRETKEYBYTES];
  if (sodium_init() < 0) return std::string();
  crypto_box_keypair(Public, Secret);
  char Hex[sizeof Public * 2 + 1];
  sodium_bin2hex(Hex, sizeof Hex, Public, sizeof Public);
  return Hex;
}

// A machine of the game stood in for by sockets on one loopback address:
// it keeps the datagrams and files it receives and can say or post
// anything, under any name.
struct TPeer {
  explicit TPeer(const std::string& Address, bool Serve_Files = true) : Address(Address) {
    Udp.Listen(Address, Game_Datagram_Port());
    Udp.On_Data_Received = [this](int32_t, const std::string&) { Received.push_back(Udp.Read_Pending()); };
    Client.Set_Local_Address(Address);
    if (Serve_Files) {
      Server.Listen(Address, Game_Stream_Port());
      Server.On_Message = [this](const std::string& Name, const std::string&, TReceived_File& Stream) {
        std::string Bytes;
        if (!Stream.Read_All(Bytes, Max_Stream_Size)) return;
        Stream.Accept();
        Files.emplace_back(Name, Bytes);
      };
    }
  }
  void Say(const std::string& To, const std::vector<std::string>& Lines) {
    Udp.Send(To, Game_Datagram_Port(), Message_Payload(Lines));
  }
  bool Post(const std::string& To, const std::string& Name, const std::string& Bytes) {
    const int64_t Id = Client.Post(To, Game_Stream_Port(), Name, Bytes);
    return Id != 0 && Wait_For_Post(Client, Id);
  }
  // Claims a seat whose empire exists: connects under the name and answers
  // the host's challenge with the password. False when no challenge came.
  // The challenge is not kept among the messages received.
  bool Claim_Seat(const std::string& Host, const std::string& Name, const std::string& Password) {
    std::vector<std::string> Challenge;
    if (!Ask_Challenge(Host, Name, Challenge)) return false;
    Say(Host, {"Player Password Proof", Name, Address, Seal_Password_Proof(Challenge[2], Challenge[1], Password)});
    return true;
  }
  // Connects under the name and takes the host's challenge out of what was
  // received: its lines (kind, challenge, key).
  bool Ask_Challenge(const std::string& Host, const std::string& Name, std::vector<std::string>& Challenge) {
    const size_t Before = Received.size();
    Say(Host, {"Player Connect", Name, Address});
    if (!Ui_Test::Wait_Until([&] { return Received.size() > Before; })) return false;
    Challenge = Split_Text_Lines(Received.back());
    if (Challenge.size() < 3 || Challenge[0] != "Host Password Challenge") return false;
    Received.pop_back();
    return true;
  }
  bool Heard(const std::string& Payload) const {
    return std::find(Received.begin(), Received.end(), Payload) != Received.end();
  }
  std::string Address;
  TDatagram_Socket Udp;
  TStream_Client Client;
  TStream_Server Server;
  std::vector<std::string> Received;
  std::vector<std::pair<std::string, std::string>> Files;
};

}  // namespace Tcp_Ip_Test
