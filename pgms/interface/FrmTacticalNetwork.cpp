// The main window's network components and the routing of their events:
// to the open network window's handler, or, with none, to the window's own
// handling while a network game is played in it: the host stores players'
// orders files and relays their chat, a player keeps the host's chat.
//
// Everything a peer claims is checked against where it came from: a file
// or a chat line counts only when its stated address names a player of the
// table and is the address the connection or datagram really came from.
//
// The stream server asks before it writes a byte of a stream: the open
// window answers for the streams it takes, the main window for the orders
// files it stores while the host plays; every other stream is refused. The
// game's own peers (the players of the host's table, a player's host) keep
// a place among the connections strangers may fill.
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/Scenarios.h"
#include "interface/FrmTactical.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "turns/GameFileNames.h"

namespace {

bool Is_Game_Peer(const std::string& Address) {
  if (!Game_Settings) return false;
  const TGame_Settings& Settings = *Game_Settings;
  return Find_Player_By_Address(Address) > 0 ||
         (!Settings.Player_Host_Address.empty() && Same_Address(Address, Settings.Player_Host_Address));
}

// The main window's own answer: a player's orders file while the host plays
// his turn, of a real file's size, from the address of its row.
uint64_t Own_Stream_Allowance(const std::string& Name, const std::string& Peer, uint64_t Size) {
  if (!Game_Settings || !Game_Settings->Host_Receives_Orders || Size == 0) return 0;
  std::string Address;
  std::string Kind;
  if (!Split_Stream_Name(Name, Address, Kind) || Address != Peer || Kind != "Player Orders File") return 0;
  return Find_Player_By_Address(Address) > 0 ? TDlg_TcpIp_Host::Max_Orders_File_Size : 0;
}

}  // namespace

void TFrm_Tactical::Create_Net_Components() {
  NMStrmServ = std::make_unique<TStream_Server>();
  NMStrm = std::make_unique<TStream_Client>();
  NMUDP = std::make_unique<TDatagram_Socket>();
  TStream_Client& C = *NMStrm;
  C.On_Connect = [this] { NMStrmConnect(NMStrm.get()); };
  C.On_Connection_Failed = [this] { NMStrmConnectionFailed(NMStrm.get()); };
  C.On_Disconnect = [this] { NMStrmDisconnect(NMStrm.get()); };
  C.On_Invalid_Host = [this](bool& Handled) { NMStrmInvalidHost(Handled); };
  C.On_Packet_Sent = [this] { NMStrmPacketSent(NMStrm.get()); };
  C.On_Message_Sent = [this] { NMStrmMessageSent(NMStrm.get()); };
  TStream_Server& S = *NMStrmServ;
  S.On_Client_Contact = [this] { NMStrmServClientContact(NMStrmServ.get()); };
  S.On_Disconnect = [this] { NMStrmServDisconnect(NMStrmServ.get()); };
  S.On_Packet_Received = [this] { NMStrmServPacketRecvd(NMStrmServ.get()); };
  // Received files wait in the save folder, where most of them belong, so
  // taking one is a rename.
  S.Set_Spool_Folder([] { return Disk_Path(Game_Options().Get_Save_Game_Folder()); });
  S.On_Message = [this](const std::string& Name, const std::string& Peer, TReceived_File& Stream) {
    NMStrmServMSG(Name, Peer, Stream);
  };
  S.Is_Peer = Is_Game_Peer;
  S.On_Header = Own_Stream_Allowance;
  TDatagram_Socket& U = *NMUDP;
  U.On_Data_Received = [this](int32_t Bytes, const std::string& From) { NMUDPDataReceived(Bytes, From); };
  U.On_Data_Sent = [this] { NMUDPDataSend(NMUDP.get()); };
  U.On_Invalid_Host = [this](bool& Handled) { NMUDPInvalidHost(Handled); };
}

void TFrm_Tactical::Clear_Net_Events() {
  Clear_Net_Event_Table(Net_Events);
  // A window that answered for the server goes: the window's own rules return.
  NMStrmServ->Is_Peer = Is_Game_Peer;
  NMStrmServ->On_Header = Own_Stream_Allowance;
}

void TFrm_Tactical::Set_Net_Event_Table(const TNet_Event_Table& Table) { Copy_Net_Event_Table(Net_Events, Table); }

// --- forwarding ------------------------------------------------------------------------------------

void TFrm_Tactical::NMStrmConnect(TNet_Sender Sender) { if (Net_Events.NMStrmConnect) Net_Events.NMStrmConnect(Sender); }
void TFrm_Tactical::NMStrmConnectionFailed(TNet_Sender Sender) {
  if (Net_Events.NMStrmConnectionFailed) Net_Events.NMStrmConnectionFailed(Sender);
}
void TFrm_Tactical::NMStrmDisconnect(TNet_Sender Sender) {
  if (Net_Events.NMStrmDisconnect) Net_Events.NMStrmDisconnect(Sender);
}
void TFrm_Tactical::NMStrmHostResolved(TNet_Sender Sender) {
  if (Net_Events.NMStrmHostResolved) Net_Events.NMStrmHostResolved(Sender);
}
void TFrm_Tactical::NMStrmInvalidHost(bool& Handled) {
  if (Net_Events.NMStrmInvalidHost) Net_Events.NMStrmInvalidHost(Handled);
}
void TFrm_Tactical::NMStrmMessageSent(TNet_Sender Sender) {
  if (Net_Events.NMStrmMessageSent) Net_Events.NMStrmMessageSent(Sender);
}
void TFrm_Tactical::NMStrmPacketRecvd(TNet_Sender Sender) {
  if (Net_Events.NMStrmPacketRecvd) Net_Events.NMStrmPacketRecvd(Sender);
}
void TFrm_Tactical::NMStrmPacketSent(TNet_Sender Sender) {
  if (Net_Events.NMStrmPacketSent) Net_Events.NMStrmPacketSent(Sender);
}
void TFrm_Tactical::NMStrmStatus(const std::string& Status) {
  if (Net_Events.NMStrmStatus) Net_Events.NMStrmStatus(Status);
}
void TFrm_Tactical::NMStrmServClientContact(TNet_Sender Sender) {
  if (Net_Events.NMStrmServClientContact) Net_Events.NMStrmServClientContact(Sender);
}
void TFrm_Tactical::NMStrmServConnect(TNet_Sender Sender) {
  if (Net_Events.NMStrmServConnect) Net_Events.NMStrmServConnect(Sender);
}
void TFrm_Tactical::NMStrmServConnectionFailed(TNet_Sender Sender) {
  if (Net_Events.NMStrmServConnectionFailed) Net_Events.NMStrmServConnectionFailed(Sender);
}
void TFrm_Tactical::NMStrmServDisconnect(TNet_Sender Sender) {
  if (Net_Events.NMStrmServDisconnect) Net_Events.NMStrmServDisconnect(Sender);
}
void TFrm_Tactical::NMStrmServHostResolved(TNet_Sender Sender) {
  if (Net_Events.NMStrmServHostResolved) Net_Events.NMStrmServHostResolved(Sender);
}
void TFrm_Tactical::NMStrmServInvalidHost(bool& Handled) {
  if (Net_Events.NMStrmServInvalidHost) Net_Events.NMStrmServInvalidHost(Handled);
}
void TFrm_Tactical::NMStrmServStatus(const std::string& Status) {
  if (Net_Events.NMStrmServStatus) Net_Events.NMStrmServStatus(Status);
}
void TFrm_Tactical::NMStrmServPacketRecvd(TNet_Sender Sender) {
  if (Net_Events.NMStrmServPacketRecvd) Net_Events.NMStrmServPacketRecvd(Sender);
}
void TFrm_Tactical::NMUDPBufferInvalid(bool& Handled, std::string& Buffer, int32_t Length) {
  if (Net_Events.NMUDPBufferInvalid) Net_Events.NMUDPBufferInvalid(Handled, Buffer, Length);
}
void TFrm_Tactical::NMUDPDataSend(TNet_Sender Sender) { if (Net_Events.NMUDPDataSend) Net_Events.NMUDPDataSend(Sender); }
void TFrm_Tactical::NMUDPInvalidHost(bool& Handled) {
  if (Net_Events.NMUDPInvalidHost) Net_Events.NMUDPInvalidHost(Handled);
}
void TFrm_Tactical::NMUDPStatus(const std::string& Status) { if (Net_Events.NMUDPStatus) Net_Events.NMUDPStatus(Status); }
void TFrm_Tactical::NMUDPStreamInvalid(bool& Handled, std::string& Stream) {
  if (Net_Events.NMUDPStreamInvalid) Net_Events.NMUDPStreamInvalid(Handled, Stream);
}

// --- the window's own handling ---------------------------------------------------------------------

void TFrm_Tactical::NMStrmServMSG(const std::string& Source, const std::string& Peer, TReceived_File& Stream) {
  if (Net_Events.NMStrmServMSG) {
    Net_Events.NMStrmServMSG(Source, Peer, Stream);
    return;
  }
  if (!Game_Settings || !Game_Settings->Host_Receives_Orders) return;
  std::string Address;
  std::string Kind;
  if (!Split_Stream_Name(Source, Address, Kind)) return;
  const int32_t Player = Find_Player_By_Address(Address);
  if (Player <= 0 || Kind != "Player Orders File" || Address != Peer) return;
  // Refused, and so not confirmed: an empty file or one past an orders
  // file's size is no player's orders.
  const uint64_t Allowed = Own_Stream_Allowance(Source, Peer, Stream.Size());
  if (Allowed == 0 || Stream.Size() > Allowed) return;
  const std::string Base = Network_Game_Base(Game_Options().Game_File_Name);
  if (Base.empty()) return;
  // Orders for another turn than the one out (whatever game a replay has
  // loaded meanwhile), or a file whose head cannot be read, are not taken:
  // their sender hears the file did not arrive, the orders already in stay,
  // and the host reads why in his log as the host window would say it.
  const std::string Refusal = TDlg_TcpIp_Host::Orders_Refusal(Player, Stream.Temp_Path());
  if (!Refusal.empty()) {
    Add_Chat_Line(Game_Settings->Host_Chat, Refusal);
    return;
  }
  if (!Save_Stream_To_File(Stream, Orders_File(static_cast<uint8_t>(Player)))) return;
  std::vector<std::string>& Statuses = Game_Settings->Session_Statuses;
  if (static_cast<size_t>(Player) <= Statuses.size()) Statuses[static_cast<size_t>(Player) - 1] = "Orders File Received";
}

void TFrm_Tactical::NMUDPDataReceived(int32_t Bytes, const std::string& From) {
  if (Net_Events.NMUDPDataReceived) {
    Net_Events.NMUDPDataReceived(Bytes, From);
    return;
  }
  if (!Game_Settings) return;
  TGame_Settings& Settings = *Game_Settings;
  std::vector<std::string> Lines;
  if (Settings.Host_Relays_Chat) {
    if (!Receive_UDP_Message(*NMUDP, Bytes, Lines)) return;
    // Kind, name, address, chat line: relayed only for a player of the
    // table writing from its own address.
    if (Lines.size() < 4 || Lines[0] != "Player Chat Message") return;
    const int32_t Player = Find_Player_By_Address(Lines[2]);
    if (Player <= 0 || Lines[2] != From) return;
    // A line speaks for its sender's row only.
    const std::string Prefix = Settings.Session_Player_Names[static_cast<size_t>(Player) - 1] + " - ";
    if (Lines[3].rfind(Prefix, 0) != 0) return;
    Send_Host_Chat_To_All(*NMUDP, Lines[3]);
    Add_Chat_Line(Settings.Host_Chat, Lines[3]);
  } else if (Settings.Player_In_Game) {
    if (!Receive_UDP_Message(*NMUDP, Bytes, Lines)) return;
    if (Lines.size() < 2 || Lines[0] != "Host Chat Message") return;
    // Only the host speaks as the host.
    if (!Same_Address(From, Settings.Player_Host_Address)) return;
    Add_Chat_Line(Settings.Player_Chat, Lines[1]);
  }
}
