#include "setup/TcpIpFunctions.h"

#include "foundation/Exception.h"
#include "foundation/GameSettings.h"
#include "foundation/Io.h"
#include "platform/Files.h"
#include "platform/Network.h"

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

int32_t Find_Player_By_Address(const std::string& Address) {
  if (Address.empty() || !Game_Settings) return 0;
  const std::vector<std::string>& Rows = Game_Settings->Session_Addresses;
  int32_t Found = 0;
  for (size_t Row = 0; Row < Rows.size(); ++Row)
    if (Rows[Row] == Address) Found = static_cast<int32_t>(Row) + 1;
  return Found;
}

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

std::string Message_Payload(const std::vector<std::string>& Lines) {
  std::string Payload;
  for (const std::string& Line : Lines) Payload += Line + "\r\n";
  return Payload;
}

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
    if (!Address.empty()) Socket.Send(Address, Datagram_Port, Payload);
}

void Add_Chat_Line(std::vector<std::string>& Chat, const std::string& Line) {
  Chat.push_back(Line);
  while (Chat.size() > Max_Chat_Lines) Chat.erase(Chat.begin());
}

void List_Local_IP_Addresses(std::vector<std::string>& List) { List = Local_Host_Addresses(); }
