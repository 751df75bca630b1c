#pragma once
// The free routines of a TCP/IP game that the main window uses while the
// game is played in it: the table of network event handlers a network
// window installs in the main window, stream names, the player table, and
// the text messages of the datagram socket (lines, each ended by CR LF, in
// one datagram; line 0 is the kind).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDatagram_Socket;

inline constexpr uint16_t Datagram_Port = 6716;
inline constexpr uint16_t Stream_Port = 6720;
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
  // name's address against), and the stream, which the handler may replace.
  std::function<void(const std::string& Source, const std::string& Peer, std::string& Stream)> NMStrmServMSG;  // 16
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

// This machine's addresses, dotted, in the order its name resolves to.
void List_Local_IP_Addresses(std::vector<std::string>& List);
