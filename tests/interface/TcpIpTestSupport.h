#pragma once
// What the TCP/IP window tests share: a stand-in machine on a loopback
// address.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Network.h"
#include "setup/TcpIpFunctions.h"

namespace Tcp_Ip_Test {

// The game's ports for this test process alone, so runs side by side do not
// meet.
inline uint16_t Port_Base_Of_This_Process() { return static_cast<uint16_t>(21000 + (getpid() % 15000) * 2); }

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
    return Client.Post(To, Game_Stream_Port(), Name, Bytes) && Wait_For_Post(Client);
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
