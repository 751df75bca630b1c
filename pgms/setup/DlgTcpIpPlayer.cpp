#include "setup/DlgTcpIpPlayer.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "empires/Empire.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/Io.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "interface/ControlFactories.h"
#include "interface/DialogLaunchers.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqTextButtons.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgGameSetup.h"
#include "setup/TcpIpFunctions.h"
#include "setup/TcpIpWindowParts.h"
#include "turns/EndTurn.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"

namespace {

constexpr const char* Player_Title = "TCP/IP Player";

const std::vector<TTcp_Ip_Window::TButton_Place> Player_Button_Places = {
    {1, 1, TDlg_TCPIP_Player::Id_Connect, "Connect To Host"}, {2, 1, TDlg_TCPIP_Player::Id_Create_Empire, "Create Empire"},
    {1, 2, TDlg_TCPIP_Player::Id_Play_Turn, "Play Turn"},     {2, 2, TDlg_TCPIP_Player::Id_Chat, "Chat"},
    {1, 3, TDlg_TCPIP_Player::Id_Minimize, "Minimize Game"},  {2, 3, TDlg_TCPIP_Player::Id_Quit, "Quit Game"},
};

TGame_Settings& Player_Settings() { return *Game_Settings; }

std::string Current_Empire_File() {
  return Path_Settings ? Path_Settings->Get_Current_Empire_File() : Network_Temp_Folder() + "CurrEmp.dat";
}

// The turn's history files came under the number a reply gave; they go
// under the player's own, and into place as the game's load put them. Only
// those that came with the turn (Came): a file of another turn or player
// under that number stays where it is.
void Take_History_Files(const std::string& Game_File, uint8_t From, uint8_t To, const std::set<std::string>& Came) {
  for (const THistory_File Kind : {THistory_File::Events, THistory_File::Stats}) {
    const std::string File = Save_Copy_File(Game_File, History_File_Name(From, Kind));
    std::error_code Ec;
    if (Came.count(File) != 0 && File_Exists(File))
      std::filesystem::rename(Disk_Path(File), Disk_Path(Save_Copy_File(Game_File, History_File_Name(To, Kind))), Ec);
  }
  Copy_Game_History(Game_File);
}

}  // namespace

TDlg_TCPIP_Player::TDlg_TCPIP_Player(QWidget* Owner, TFrm_Tactical* Main_Window)
    : TTcp_Ip_Window(Owner, Main_Window, Player_Title, Width, Height) {
  Load_Machine_Options();
  Player_Settings().Player_In_Game = false;
  Get_Local_IP_Address(Source_Address);

  // The source address is picked from the machine's own, never typed.
  Create_Combo_Box(this, Source_Box, 200, 50, 180, 20, "",
                   [this](TOrqComboBox*) { Select_Source_Address(Launch::Pick_Source_Address(this)); }, false);
  Create_Combo_Box(this, Host_Box, 200, 75, 180, 20, "",
                   [this](TOrqComboBox*) {
                     const std::string Pick = Launch::Pick_Host_Address(this);
                     if (!Pick.empty()) Host_Box->Set_Text(Pick);
                   },
                   true);
  Create_Combo_Box(this, Name_Box, 200, 100, 180, 20, "",
                   [this](TOrqComboBox*) {
                     const std::string Pick = Launch::Pick_Player_Name(this);
                     if (!Pick.empty()) Name_Box->Set_Text(Pick);
                   },
                   true);
  // Asked for only when the host asks for proof of the seat; never kept.
  Create_Edit_Box(this, Password_Box, 200, 125, 180, 20, "");
  Password_Box->SetPasswordChar('*');
  std::vector<std::string> Addresses;
  List_Local_IP_Addresses(Addresses);
  if (!Addresses.empty()) {
    Source_Box->Set_Text(Addresses.front());
    Source_Address = Addresses.front();
  }

  Create_Chat(630);
  Refill_Chat_View();
  Create_Buttons(Player_Button_Places, 630, 350);
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };
  Delete_Transfer_Files();

  Timer_Msg.setInterval(1000);
  QObject::connect(&Timer_Msg, &QTimer::timeout, [this] { Timer_MsgTimer(); });
  Timer_Msg.start();

  const bool After_Turn = Player_Settings().Player_State == 9;
  if (After_Turn) {
    Source_Box->Set_Text(Player_Settings().Player_Source_Address);
    Host_Box->Set_Text(Player_Settings().Player_Host_Address);
    Name_Box->Set_Text(Player_Settings().Player_Name);
    Source_Address = Player_Settings().Player_Source_Address;
    Source_Picked = true;
    // The turn he played is of the game he joined.
    Joined.Game = Current_Game_Base();
    Joined.Begun = true;
    Joined.Game_Id = Game_Options().Game_Id;
  }
  Attach_Network();
  if (After_Turn) Set_State(10);
  else Set_State(Player_Settings().Player_State);
}

TDlg_TCPIP_Player::~TDlg_TCPIP_Player() {
  Timer_Msg.stop();
  Save_Machine_Options();
}

void TDlg_TCPIP_Player::Attach_Network() {
  if (Main == nullptr) return;
  TNet_Event_Table Events = Window_Net_Event_Table();
  Events.NMStrmServMSG = [this](const std::string& Name, const std::string& Peer, TReceived_File& Stream) {
    Receive_File(Name, Peer, Stream);
  };
  Events.NMStrmServPacketRecvd = [this](TNet_Sender) { Show_Receive_Progress(); };
  Events.NMUDPDataReceived = [this](int32_t Bytes, const std::string& From) { Receive_Message(Bytes, From); };
  Events.NMUDPInvalidHost = [this](bool&) { Connection_Failed(); };
  Main->Set_Net_Event_Table(Events);
  // Free routines, not this window's: the server outlives it.
  TStream_Server& Server = Main->Get_Stream_Server();
  Server.Is_Peer = Is_Host_Peer;
  Server.On_Header = Stream_Allowance;
  Bind_Sockets();
}

void TDlg_TCPIP_Player::Bind_Sockets() {
  if (Main == nullptr) return;
  // The host knows a player by the address its packets come from.
  Main->Get_Stream_Client().Set_Local_Address(Source_Address);
  Open_Ports(Source_Address);
}

void TDlg_TCPIP_Player::Select_Source_Address(const std::string& Pick) {
  if (Pick.empty()) return;
  Source_Box->Set_Text(Pick);
  Source_Address = Pick;
  Source_Picked = true;
  Bind_Sockets();
}

// --- states ----------------------------------------------------------------------------------------------------

std::string TDlg_TCPIP_Player::Get_State_Name(int32_t State) {
  switch (State) {
    case 1: return "Unknown Player Name for this game. Please connect again with a different name.";
    case 2: return "Ready to connect to host.";
    case 3: return "Connecting to host...";
    case 4: return "Waiting for all players to connect to host...";
    case 5: return "Waiting for game setup file from host...";
    case 6: return "Player needs to create empire file.";
    case 7: return "Sending empire file to host...";
    case 8: return "Waiting for game turn file from host...";
    case 9: return "Player needs to take turn.";
    case 10: return "Sending order file to host...";
    default: return "Unknown";
  }
}

std::vector<int32_t> TDlg_TCPIP_Player::Enabled_Buttons(int32_t State) {
  switch (State) {
    case 1:
    case 2:
    case 3:
    // While waiting on the host he may connect again: the host may have
    // gone and come back.
    case 4:
    case 5: return {Id_Connect};
    case 6: return {Id_Create_Empire};
    case 8: return {Id_Connect, Id_Chat};
    // A turn whose orders could not reach the host: once it is back he
    // connects again and is sent the turn anew.
    case 9: return {Id_Connect, Id_Play_Turn, Id_Chat};
    default: return {};
  }
}

int32_t TDlg_TCPIP_Player::Get_State() const { return Player_Settings().Player_State; }

void TDlg_TCPIP_Player::Set_State(int32_t State) {
  Receive_Progress = false;
  Progress_Text.clear();
  Expected_File.clear();
  // A window with the setup or a turn in hand waits for no setup; one that
  // only shows its chat again, or connects, waits as it did.
  if (State == 6 || State == 7 || State == 9 || State == 10) Joined.Awaiting_Setup = false;
  Player_Settings().Player_State = State;
  update();
  if (State == 3) Send_Connect();
  Enable_Buttons(2, Enabled_Buttons(State));
  switch (State) {
    case 7: Send_Empire_File(); break;
    case 8:
      Receive_Progress = true;
      Expected_File = Turn_Game_File();
      break;
    case 9: Arrive(); break;
    case 10: Send_Orders_File(); break;
    default: break;
  }
  if (State != 9) Leave();
  Buttons->update();
}

// --- the reply watch -------------------------------------------------------------------------------------------

void TDlg_TCPIP_Player::Arm_Reply_Watch(const std::string& Title_Text, const std::string& Text, int32_t Fallback,
                                         int32_t Ticks) {
  Watch_Armed = true;
  Watch_Ticks = 0;
  Watch_Limit = Ticks;
  Watch_Title = Title_Text;
  Watch_Text = Text;
  Watch_Fallback = Fallback;
}

void TDlg_TCPIP_Player::Disarm_Reply_Watch() {
  Watch_Armed = false;
  Watch_Ticks = 0;
  Watch_Title.clear();
  Watch_Text.clear();
  Watch_Fallback = 0;
}

void TDlg_TCPIP_Player::Timer_MsgTimer() {
  if (!Watch_Armed) return;
  if (Watch_Ticks >= Watch_Limit) {
    const std::string Shown_Title = Watch_Title;
    const std::string Shown_Text = Watch_Text;
    const int32_t Fallback = Watch_Fallback;
    Disarm_Reply_Watch();
    Show_Ok_Message(Shown_Title, Shown_Text);
    Set_State(Fallback);
    Disarm_Reply_Watch();
    return;
  }
  ++Watch_Ticks;
}

// --- buttons ---------------------------------------------------------------------------------------------------

void TDlg_TCPIP_Player::Button_Click(int32_t Id) {
  switch (Id) {
    case Id_Connect: Connect_To_Host(); break;
    case Id_Create_Empire: Create_Empire(); break;
    case Id_Play_Turn: Play_Turn(); break;
    case Id_Chat: Toggle_Chat(); break;
    case Id_Minimize:
      if (Main != nullptr) Main->showMinimized();
      showMinimized();
      break;
    case Id_Quit: Quit_Game(); break;
    default: break;
  }
}

void TDlg_TCPIP_Player::Remember(std::array<std::string, 11>& Entries, const std::string& Text) {
  for (size_t N = 1; N <= 10; ++N)
    if (Entries[N] == Text) return;
  for (size_t N = 10; N > 1; --N) Entries[N] = Entries[N - 1];
  Entries[1] = Text;
}

void TDlg_TCPIP_Player::Connect_To_Host() {
  if (Source_Box->Get_Text().empty()) {
    Show_Ok_Message("Source Address", "You must select a source IP address to use.");
    return;
  }
  // Blanks typed around the address are no part of it.
  Host_Box->Set_Text(Trim_Blanks(Host_Box->Get_Text()));
  if (Host_Box->Get_Text().empty()) {
    Show_Ok_Message("Host Address", "You must enter a host IP address to connect to.");
    return;
  }
  if (Name_Box->Get_Text().empty()) {
    Show_Ok_Message("Player Name", "You must enter a player name to use.");
    return;
  }
  // Unless he picked one, he speaks from the address that reaches the host.
  if (!Source_Picked) {
    const std::string Towards = Local_Address_Towards(Parsed_Address(Host_Box->Get_Text()));
    if (!Towards.empty() && Towards != Source_Address) {
      Source_Address = Towards;
      Source_Box->Set_Text(Towards);
      Bind_Sockets();
    }
  }
  // A player who cannot hear the host does not pretend to connect: the ports
  // are tried again (the other program may have gone) and said if still held.
  if (Main != nullptr && !Ports_Open() && !Open_Ports(Source_Address)) return;
  Remember(Machine_Options.Host_Addresses, Host_Box->Get_Text());
  Remember(Machine_Options.Player_Names, Name_Box->Get_Text());
  if (Get_State() != 3) State_Before_Connect = Get_State();
  Set_State(3);
}

void TDlg_TCPIP_Player::Store_Boxes_In_Settings() {
  // The source address is the one picked, whatever the box shows.
  Player_Settings().Player_Source_Address = Source_Address;
  // The host answers from its address in plain dotted form, whatever form
  // was typed.
  const std::string Typed = Trim_Blanks(Host_Box->Get_Text());
  const std::string Parsed = Parsed_Address(Typed);
  Player_Settings().Player_Host_Address = Parsed.empty() ? Typed : Parsed;
  Player_Settings().Player_Name = Name_Box->Get_Text();
}

void TDlg_TCPIP_Player::Send_Connect() {
  Store_Boxes_In_Settings();
  // Nothing an earlier connect took is trusted on this one. The game joined
  // stays until the host's answer names the game of this one.
  Connect = TConnect_Record();
  // The host sends a turn due again once he has him back.
  Pending_Turn_Parts.clear();
  Connect.Name = Name_Box->Get_Text();
  Send_Message_To_Host({"Player Connect", Connect.Name, Source_Address});
  // An address that is no address was refused at once (Connection_Failed).
  if (Get_State() == 3) Arm_Reply_Watch("Connect Error", "Could not connect to host.", 2);
}

void TDlg_TCPIP_Player::Connection_Failed() {
  Disarm_Reply_Watch();
  Show_Ok_Message("Connect Error", "Cannot connect to host at this IP address.");
  Set_State(2);
}

void TDlg_TCPIP_Player::Create_Empire() {
  const std::string Own_Save_Folder = Game_Options().Save_Folder;
  const bool Loaded = Load_Game_Setup(Network_Setup_File());
  // Where games are saved is this machine's choice, not the host's.
  Game_Options().Save_Folder = Own_Save_Folder;
  if (!Loaded) return;
  const std::string Base = Current_Game_Base();
  if (Base.empty()) {
    // A game name that is no plain file name: the setup is dropped.
    std::error_code Ec;
    std::filesystem::remove(Disk_Path(Network_Setup_File()), Ec);
    Set_State(5);
    return;
  }
  Game_Options().Game_File_Name = Base;
  Joined.Game = Base;
  // The game is known by the id its setup carries, but whoever answers at
  // the host's address writes that id. A key kept with his empire of a game
  // stays, whatever setup comes from the address that key came from, until
  // a turn of that game has reached this machine: only then is a setup of
  // another id a new game of a name used again. A setup of another id from
  // an address whose list does not name the key is another host's game of
  // the name, a first join there. A key taken otherwise (before his empire
  // was made) is no game's.
  const int32_t Game_Id = Game_Options().Game_Id;
  const std::string& Host_Address = Player_Settings().Player_Host_Address;
  std::string Kept;
  int32_t Kept_Game_Id = 0;
  if (Find_Kept_Host_Key(Base, Kept, Kept_Game_Id) != TKept_Key::Kept || Kept_Game_Id == 0 ||
      (Kept_Game_Id != Game_Id &&
       (Turn_Reached_Machine(Base, Kept_Game_Id) || !Address_May_Hold_Key(Host_Address, Base, Kept)))) {
    Kept.clear();
    Kept_Game_Id = 0;
  }
  const std::string Key = Setup_Key(Connect.Setup_Host_Keys, Kept);
  const uint8_t Before = Empire_Count;
  bool Unused_New_Galaxy = false;
  const bool Accepted = Run_Game_Setup(this, Unused_New_Galaxy, {true, false});
  // The screen appends the empire it made.
  const TEmpire* Made = Empire_Count > Before ? Empires().Get(Empire_Count) : nullptr;
  if (!Accepted || Made == nullptr) return;
  if (!Save_Empire(*Made, Current_Empire_File(), true)) return;
  // His empire of this game is made: from now on its password is sealed to
  // this key alone, and whatever else was kept for the name is void. A key
  // that stays keeps the id of the game it was kept with.
  if (!Kept.empty()) {
    Keep_Host_Key(Base, Kept, Host_Address, Kept_Game_Id);
  } else {
    std::error_code Ec;
    std::filesystem::remove(Disk_Path(Kept_Host_Key_File_Name(Base)), Ec);
    if (!Key.empty()) Keep_Host_Key(Base, Key, Host_Address, Game_Id);
  }
  // Its turns are of the game whose key he keeps (a setup of an older
  // version carries no id): before the first there is no saved game of it
  // to tell another game's turn by.
  const int32_t Empire_Game_Id = Kept.empty() ? Game_Id : Kept_Game_Id;
  Joined.Empire_Game_Id = Empire_Game_Id != 0 ? std::optional<int32_t>(Empire_Game_Id) : std::nullopt;
  Set_State(7);
}

void TDlg_TCPIP_Player::Send_Empire_File() {
  const std::string File = Current_Empire_File();
  if (!Send_File_To_Host(File, "Player Empire File")) {
    Set_State(6);
    return;
  }
  // The host may have sent the turn while the send was being confirmed.
  if (Get_State() == 7) Set_State(8);
}

void TDlg_TCPIP_Player::Send_Orders_File() {
  const std::string File = Orders_File(static_cast<uint8_t>(Player_Settings().Player_Number));
  if (!Send_File_To_Host(File, "Player Orders File")) {
    // The turn is still the player's: he can end it again.
    Set_State(9);
    return;
  }
  // The next turn may have come while the send was being confirmed.
  if (Get_State() == 10) Set_State(8);
}

void TDlg_TCPIP_Player::Play_Turn() {
  const std::string File = Turn_Game_File();
  // The logs came before the game named them: they go where it looks.
  const std::string Received_Log = Movement_Log_File();
  const std::string Received_Combat = Turn_Combat_File();
  if (!Load_Game(File, false, true, true, true, false)) {
    Show_Ok_Message("Load Game Error", "Unable to load game file: " + File);
    return;
  }
  for (const auto& [From, To] : {std::pair{Received_Log, Movement_Log_File()}, std::pair{Received_Combat, Turn_Combat_File()}}) {
    std::error_code Ec;
    if (From != To && File_Exists(From)) std::filesystem::rename(Disk_Path(From), Disk_Path(To), Ec);
  }
  Game_Options().Connection = 3;
  // A seat number is only what a reply said, and anyone can write the
  // host's address on a datagram: the turn opens the empire its file gives
  // the name the host seated, and his orders go under its number. A name
  // typed since counts from the next connect the host answers.
  if (const uint8_t Own = Own_Empire_Number(); Own != 0 && Own != Player_Settings().Player_Number) {
    Take_History_Files(File, static_cast<uint8_t>(Player_Settings().Player_Number), Own, Turn_Parts);
    Player_Settings().Player_Number = Own;
  }
  Current_Player = static_cast<uint8_t>(Player_Settings().Player_Number);
  if (const TEmpire* Empire = Empires().Get(Current_Player)) {
    Current_System = Empire->Home_System;
    Current_Sector = Empire->Home_Sector;
  }
  Main_Window::Set_Show_Host_Prompt(false);
  Main_Window::Set_Map_Hidden(false);
  Show_Current_Player(false);
  Player_Settings().Player_In_Game = true;
  if (Main != nullptr) Main->Clear_Net_Events();
  Play_Flag = true;
  close();
}

bool TDlg_TCPIP_Player::Address_May_Hold_Key(const std::string& Address, const std::string& Game_Base,
                                             const std::string& Key) {
  std::vector<TAddress_Host_Key> Known;
  switch (Read_Address_Host_Keys(Address, Known)) {
    // A list that cannot be read is never taken for one that names nothing.
    case TKept_Key::Unreadable: return true;
    case TKept_Key::None: return false;
    case TKept_Key::Kept: break;
  }
  return std::any_of(Known.begin(), Known.end(), [&](const TAddress_Host_Key& Entry) {
    return Entry.Game_Base == Game_Base && Entry.Key_Hex == Key;
  });
}

bool TDlg_TCPIP_Player::Turn_Reached_Machine(const std::string& Game_Base, int32_t Game_Id) {
  // The game's saved game, as its turns are stored, or the copy of the
  // last turn played here, which End Turn leaves.
  for (const std::string& File : {Turn_Game_File(Game_Options().Get_Save_Game_Folder(), Game_Base),
                                  Last_Turn_File(Network_Temp_Folder(), Game_Base)}) {
    int32_t Held = 0;
    if (Read_Saved_Game_Id(File, Held) && Held == Game_Id) return true;
  }
  return false;
}

uint8_t TDlg_TCPIP_Player::Own_Empire_Number() {
  const std::string Name = Folded_Player_Name(Player_Settings().Player_Seated_Name);
  uint8_t Own = 0;
  // The last that bears the name, as the host seats it.
  for (int32_t Number = 1; Number <= Empire_Count; ++Number)
    if (const TEmpire* Empire = Empires().Get(Number);
        Empire != nullptr && !Name.empty() && Folded_Player_Name(Empire->Network_Player_Name) == Name)
      Own = static_cast<uint8_t>(Number);
  return Own;
}

void TDlg_TCPIP_Player::Quit_Game() {
  if (!Ask_Yes_No("Quit Game", "Are you sure you want to quit this game?")) return;
  if (!Name_Box->Get_Text().empty()) {
    Store_Boxes_In_Settings();
    Send_Message_To_Host({"Player Quit", Name_Box->Get_Text(), Source_Address});
  }
  Quit_Flag = true;
  close();
}

void TDlg_TCPIP_Player::Toggle_Chat() {
  // While the chat shows, only its button works.
  if (Switch_Chat(Id_Chat, {Source_Box, Host_Box, Name_Box, Password_Box}))
    Enable_Buttons(2, {Id_Chat});
  else
    Set_State(Get_State());
}

// --- messages and files ------------------------------------------------------------------------------------

void TDlg_TCPIP_Player::Send_Message_To_Host(const std::vector<std::string>& Message) {
  if (Main != nullptr)
    Send_UDP_Message(Main->Get_Datagram_Socket(), Game_Datagram_Port(), Player_Settings().Player_Host_Address, Message);
}

bool TDlg_TCPIP_Player::Send_File_To_Host(const std::string& File, const std::string& Kind) {
  if (Main == nullptr) return false;
  TStream_Client& Client = Main->Get_Stream_Client();
  const int64_t Post = Send_File_Stream(Client, Game_Stream_Port(), Player_Settings().Player_Host_Address, File,
                                        Join_Stream_Name(Source_Address, Kind));
  if (Post == 0) return false;
  if (Wait_For_Post(Client, Post)) return true;
  Show_Ok_Message("Stream Error",
                  "Unable to send file: " + Shown_Path(File) + ". " + Post_Failure_Text(Client.Failure_Of(Post)));
  return false;
}

void TDlg_TCPIP_Player::Receive_Message(int32_t Bytes, const std::string& From) {
  std::vector<std::string> Lines;
  if (!Read_Message(Bytes, Lines)) return;
  // Only the host speaks to a player.
  if (!Same_Address(From, Player_Settings().Player_Host_Address)) return;
  Handle_Host_Message(Lines);
}

void TDlg_TCPIP_Player::Handle_Host_Message(const std::vector<std::string>& Lines) {
  if (Lines.empty()) return;
  const std::string& Kind = Lines[0];
  TGame_Settings& S = Player_Settings();
  if (Kind == "Player Connected Successfully") {
    const int32_t Number = Lines.size() > 1 ? Network_Player_Number(Lines[1]) : 0;
    const std::string Base = Lines.size() > 2 ? Network_Game_Base(Lines[2]) : std::string();
    if (Number == 0 || !Host_Reply_Fits(Kind, Number, Base)) return;
    Disarm_Reply_Watch();
    if (Get_State() == 3) {
      Take_Answer(Number, Base, false);
      // The game's setup overtook the answer: the empire can be made at once.
      Set_State(Connect.Setup_Came ? 6 : 4);
      return;
    }
    S.Player_Number = Number;
    Set_State(4);
  } else if (Kind == "Player Reconnected Successfully" || Kind == "All Players Connected To Game In Progress") {
    const int32_t Number = Lines.size() > 2 ? Network_Player_Number(Lines[1]) : 0;
    const std::string Base = Lines.size() > 2 ? Network_Game_Base(Lines[2]) : std::string();
    if (Number == 0 || Base.empty() || !Host_Reply_Fits(Kind, Number, Base)) return;
    const bool Answer = Get_State() == 3;
    Disarm_Reply_Watch();
    // The answer to his connect names the game: the key a password was
    // sealed to must be the one kept for it.
    std::string Damaged;
    const TKey_Verdict Verdict = !Answer || Connect.First_Host_Key.empty()
                                     ? TKey_Verdict::Host
                                     : Judge_Host_Key(Connect.First_Host_Key, Base, true, Damaged);
    if (Verdict == TKey_Verdict::Unreadable) {
      Refuse_Damaged_Key(Damaged);
      return;
    }
    if (Verdict == TKey_Verdict::Other) {
      Refuse_Host_Key(Base, true);
      return;
    }
    Game_Options().Game_File_Name = Base;
    const bool Under_Way = Kind == "All Players Connected To Game In Progress" ||
                           (Lines.size() > 3 && Lines[3] == Game_In_Progress_Line);
    if (Answer) {
      Take_Answer(Number, Base, Under_Way);
      // A player back before the game began waits for its setup, unless it
      // overtook the answer.
      Joined.Awaiting_Setup = !Joined.Begun && !Connect.Setup_Came;
      Set_State(Joined.Awaiting_Setup || Joined.Begun ? 8 : 6);
      return;
    }
    // Only the answer to his own connect or a turn says the game began: a
    // renumbering that said so would have him refuse the game's setup. One
    // that comes while he waits for the setup leaves him waiting for it.
    if (Get_State() == 4 || Get_State() == 5) Joined.Awaiting_Setup = true;
    S.Player_Number = Number;
    Set_State(8);
  } else if (Kind == "All Players Connected") {
    Disarm_Reply_Watch();
    // The setup file may overtake this message: it is not waited for again.
    // A player who came back before the game began waits for it.
    if (Get_State() < 5 || (Get_State() == 8 && Joined.Awaiting_Setup)) Set_State(5);
  } else if (Kind == "Host Chat Message") {
    if (Lines.size() < 2) return;
    Disarm_Reply_Watch();
    Add_Chat_Line(S.Player_Chat, Lines[1]);
    Play("cloakon.wav");
    Refill_Chat_View();
  } else if (Kind == "Unknown Player Name") {
    if (!Host_Reply_Fits(Kind, 0, std::string())) return;
    Disarm_Reply_Watch();
    Set_State(1);
  } else if (Kind == "Host Password Challenge") {
    // The seat's empire exists: the password proves it is his.
    if (Lines.size() < 3 || Get_State() != 3) return;
    Answer_Challenge(Lines[1], Lines[2]);
  } else if (Kind == "Player Password Refused") {
    if (Get_State() != 3) return;
    Disarm_Reply_Watch();
    // Only the host's own words are shown: anyone can send this from its
    // address, and a stranger's could send the player to another machine.
    Show_Ok_Message("Password Refused", Lines.size() > 1 && Is_Host_Refusal_Text(Lines[1])
                                            ? Lines[1]
                                            : "The host refused the password for this player name.");
    Set_State(2);
  }
}

bool TDlg_TCPIP_Player::Host_Reply_Fits(const std::string& Kind, int32_t Number, const std::string& Game) const {
  // Anyone can write the host's address on a datagram, so these replies
  // count only where the host sends them: as the answer to this window's
  // connect (after the proof, when the host challenged it), which seats it
  // as it says whatever the window knew before; when the host renumbers
  // the seats of the game joined before its first turn; and when a resumed
  // host begins the game joined, which the window knows to be under way,
  // with the seat the window has. A turn to play or orders on their way
  // are never taken away.
  const int32_t State = Get_State();
  const bool Answer = State == 3 && (!Connect.Challenged || Connect.Proof_Sent);
  if (Kind == "Unknown Player Name") return Answer;
  const bool Own_Game = !Joined.Game.empty() && Game == Joined.Game;
  if (Kind == "All Players Connected To Game In Progress")
    return (Answer || (State == 8 && Joined.Begun)) && Own_Game && Number == Player_Settings().Player_Number;
  if (Answer) return true;
  return Own_Game && !Joined.Begun && (State == 4 || State == 5 || State == 7 || State == 8);
}

void TDlg_TCPIP_Player::Take_Answer(int32_t Number, const std::string& Game, bool Under_Way) {
  Player_Settings().Player_Number = Number;
  Player_Settings().Player_Seated_Name = Connect.Name;
  // Connecting again leaves what the empire he made says of its game.
  const std::optional<int32_t> Empire_Game_Id = Game == Joined.Game ? Joined.Empire_Game_Id : std::nullopt;
  Joined = TJoined_Game();
  Joined.Game = Game;
  Joined.Begun = Under_Way;
  Joined.Empire_Game_Id = Empire_Game_Id;
}

void TDlg_TCPIP_Player::Answer_Challenge(const std::string& Challenge, const std::string& Key) {
  // The game he means to rejoin, as far as this machine knows it.
  std::string Damaged;
  const TKey_Verdict Verdict = Judge_Host_Key(Key, Current_Game_Base(), false, Damaged);
  if (Verdict == TKey_Verdict::Unreadable) {
    Disarm_Reply_Watch();
    Refuse_Damaged_Key(Damaged);
    return;
  }
  if (Verdict == TKey_Verdict::Other) {
    // Anyone may send from the host's address: a challenge with another key
    // is no part of the connect, and the host's own challenge or answer may
    // still come. Only when the watch runs out without either is the player
    // told the key changed.
    if (!Connect.Challenged && Watch_Armed) {
      Watch_Title = "Host Key";
      Watch_Text = Changed_Key_Text(Current_Game_Base(), false);
      Watch_Fallback = State_Before_Connect;
    }
    return;
  }
  Connect.Challenged = true;
  std::string Password = Password_Box->GetText();
  const std::string Proof = Seal_Password_Proof(Key, Challenge, Password);
  std::fill(Password.begin(), Password.end(), '\0');
  if (Proof.empty()) return;
  Disarm_Reply_Watch();
  Send_Message_To_Host({"Player Password Proof", Player_Settings().Player_Name, Source_Address, Proof});
  Connect.Proof_Sent = true;
  // A proof waits its turn among the host's checks: its answer is given longer.
  Arm_Reply_Watch("Connect Error", "Could not connect to host.", 2, Proof_Reply_Ticks);
}

TDlg_TCPIP_Player::TKey_Verdict TDlg_TCPIP_Player::Judge_Host_Key(const std::string& Key, const std::string& Game_Base,
                                                                  bool Keep, std::string& Damaged) {
  const std::string& Address = Player_Settings().Player_Host_Address;
  std::vector<TAddress_Host_Key> Known;
  std::string Kept;
  int32_t Kept_Game_Id = 0;
  switch (Find_Kept_Host_Key(Game_Base, Kept, Kept_Game_Id)) {
    case TKept_Key::Unreadable: Damaged = Kept_Host_Key_File_Name(Game_Base); return TKey_Verdict::Unreadable;
    case TKept_Key::Kept: {
      if (Kept != Key) return TKey_Verdict::Other;
      // A game kept before its address's list was joins the list.
      const auto Listed = [&](const TAddress_Host_Key& Entry) {
        return Entry.Game_Base == Game_Base && Entry.Key_Hex == Key;
      };
      if (Keep && Read_Address_Host_Keys(Address, Known) != TKept_Key::Unreadable &&
          std::none_of(Known.begin(), Known.end(), Listed))
        Keep_Host_Key(Game_Base, Key, Address, Kept_Game_Id);
      return TKey_Verdict::Host;
    }
    case TKept_Key::None: break;
  }
  if (!Connect.First_Host_Key.empty()) {
    if (Connect.First_Host_Key != Key) return TKey_Verdict::Other;
  } else {
    if (Read_Address_Host_Keys(Address, Known) == TKept_Key::Unreadable) {
      Damaged = Address_Host_Keys_File_Name(Address);
      return TKey_Verdict::Unreadable;
    }
    if (!Known.empty()) {
      const auto Of_Game = std::find_if(Known.begin(), Known.end(),
                                        [&](const TAddress_Host_Key& Entry) { return Entry.Game_Base == Game_Base; });
      const bool Listed = Of_Game != Known.end()
                              ? Of_Game->Key_Hex == Key
                              : std::any_of(Known.begin(), Known.end(),
                                            [&](const TAddress_Host_Key& Entry) { return Entry.Key_Hex == Key; });
      if (!Listed) return TKey_Verdict::Other;
    }
    Connect.First_Host_Key = Key;
  }
  if (Keep && !Game_Base.empty()) Keep_Host_Key(Game_Base, Key, Address);
  return TKey_Verdict::Host;
}

std::string TDlg_TCPIP_Player::Changed_Key_Text(const std::string& Game_Base, bool Sealed) const {
  const std::string& Address = Player_Settings().Player_Host_Address;
  const std::string Game_File = Game_Base.empty() ? std::string() : Kept_Host_Key_File_Name(Game_Base);
  const std::string Address_File = Address_Host_Keys_File_Name(Address);
  const bool For_Game = !Game_File.empty() && File_Exists(Game_File);
  std::string Text = "The host's key has changed: the host at " + Address + " answered with a key other than ";
  Text += For_Game || Address_File.empty() || !File_Exists(Address_File)
              ? "the one this machine holds for the game"
              : "those this machine holds for the games joined there";
  Text += Sealed ? ". " : ", so your password was not sent. ";
  Text += "Another machine may be answering as the host. If the host really made a new key, ";
  if (For_Game)
    Text += "remove the kept key file " + Shown_Path(Game_File) + " and connect again.";
  else if (!Address_File.empty() && File_Exists(Address_File))
    Text += "remove the file of the keys kept for this host, " + Shown_Path(Address_File) + ", and connect again.";
  else
    Text += "quit the game and join it again from a new game window.";
  return Text;
}

void TDlg_TCPIP_Player::Refuse_Host_Key(const std::string& Game_Base, bool Sealed) {
  Show_Ok_Message("Host Key", Changed_Key_Text(Game_Base, Sealed));
  Set_State(State_Before_Connect);
}

void TDlg_TCPIP_Player::Refuse_Damaged_Key(const std::string& File) {
  Show_Ok_Message("Host Key", "The host's key kept in " + Shown_Path(File) +
                                  " cannot be read: the file is damaged or cut, so your password was not sent. If the "
                                  "machine at " +
                                  Player_Settings().Player_Host_Address +
                                  " is your host, remove the file and connect again: the key it answers with is then "
                                  "kept.");
  Set_State(State_Before_Connect);
}

bool TDlg_TCPIP_Player::Is_Host_Peer(const std::string& Address) {
  return Game_Settings && Same_Address(Address, Game_Settings->Player_Host_Address);
}

uint64_t TDlg_TCPIP_Player::Stream_Allowance(const std::string& Name, const std::string& Peer, uint64_t Size) {
  std::string Address;
  std::string Kind;
  // The host sends no empty file: one is no file of the game.
  if (Size == 0 || !Split_Stream_Name(Name, Address, Kind) || !Is_Host_Peer(Peer)) return 0;
  if (Kind == "Game Setup File") return Max_Setup_File_Size;
  if (Kind == Host_Key_File_Kind) return Max_Host_Key_File_Size;
  // A turn's files are stored under the game's name.
  if (Current_Game_Base().empty()) return 0;
  if (Kind == "Turn Game File") return Max_Turn_Game_File_Size;
  if (Kind == "Turn Combat Log File" || Kind == "Turn Movement Log File") return Max_Turn_Log_File_Size;
  if (Kind == "Turn Player Events File" || Kind == "Turn Player Stats File") return Max_History_File_Size;
  return 0;
}

void TDlg_TCPIP_Player::Receive_Host_Key_File(TReceived_File& Stream) {
  std::string Key;
  if (!Read_Host_Public_Key_File(Stream.Temp_Path(), Key)) return;
  Stream.Accept();
  // While the game's setup may still come, the key waits apart with the
  // others pushed since the last setup, judged only as Create Empire keeps
  // one: the key of a new game is none the machine knows, and nothing is
  // kept or sealed to a key that waits. Once his empire is sent or the game
  // is under way, it is judged as a challenge's is: one other than those
  // kept is not taken, and the next challenge with it is refused.
  const std::string Base = Current_Game_Base();
  if (Get_State() < 7 || Base.empty() || Joined.Awaiting_Setup) {
    auto& Pushed = Connect.Pushed_Host_Keys;
    Pushed.erase(std::remove(Pushed.begin(), Pushed.end(), Key), Pushed.end());
    // The host pushes one before each setup: a few are enough to find it
    // among a stranger's.
    if (Pushed.size() >= Max_Waiting_Keys) Pushed.erase(Pushed.begin());
    Pushed.push_back(Key);
    return;
  }
  std::string Damaged;
  Judge_Host_Key(Key, Base, true, Damaged);
}

std::string TDlg_TCPIP_Player::Setup_Key(const std::vector<std::string>& Pushed, const std::string& Kept) {
  if (!Kept.empty()) return Kept;
  return Pushed.empty() ? std::string() : Pushed.back();
}

bool TDlg_TCPIP_Player::Take_Setup(TReceived_File& Stream) {
  if (!Save_Stream_To_File(Stream, Network_Setup_File())) return false;
  // The host sends its key, and the setup once the key is in: a key pushed
  // after is no key of this setup, and one pushed before an earlier setup
  // went with that one.
  Connect.Setup_Host_Keys = std::exchange(Connect.Pushed_Host_Keys, {});
  return true;
}

void TDlg_TCPIP_Player::Receive_File(const std::string& Name, const std::string& Peer, TReceived_File& Stream) {
  std::string Address;
  std::string Kind;
  if (!Split_Stream_Name(Name, Address, Kind)) return;
  // The checks made before it was written, made again on the whole file:
  // what is refused is not confirmed, so the host knows to send it again.
  const uint64_t Allowed = Stream_Allowance(Name, Peer, Stream.Size());
  if (Allowed == 0 || Stream.Size() > Allowed) return;
  if (Kind == "Game Setup File") {
    // The host sends it as a new game begins, and again to a player who
    // comes back before his empire is in: one that comes once the game has
    // begun (anyone holding the address of an absent host can send it)
    // would take a turn away. It is then not confirmed. During a connect
    // the host's answer says whether the game is under way.
    const int32_t State = Get_State();
    if (State == 3) {
      if (Take_Setup(Stream)) Connect.Setup_Came = true;
      return;
    }
    if (Joined.Begun || State < 4 || State > 8) return;
    // Once his empire is made and on its way or in, only a window that
    // waits for the setup takes one: the host sends it to no seat whose
    // empire is in, and one from anyone else would undo the empire.
    if ((State == 7 || State == 8) && !Joined.Awaiting_Setup) return;
    if (!Take_Setup(Stream)) return;
    Joined.Awaiting_Setup = false;
    Set_State(6);
    return;
  }
  if (Kind == Host_Key_File_Kind) {
    Receive_Host_Key_File(Stream);
    return;
  }
  if (Kind == "Turn Game File") {
    Receive_Turn_Game_File(Stream);
    return;
  }
  // Each file where the game reads it.
  const auto Player = static_cast<uint8_t>(Player_Settings().Player_Number);
  if (Kind == "Turn Combat Log File") {
    Receive_Turn_Part(Stream, Turn_Combat_File());
  } else if (Kind == "Turn Movement Log File") {
    Receive_Turn_Part(Stream, Movement_Log_File());
  } else if (Kind == "Turn Player Events File") {
    Receive_Turn_Part(Stream, Save_Copy_File(Turn_Game_File(), History_File_Name(Player, THistory_File::Events)));
  } else if (Kind == "Turn Player Stats File") {
    Receive_Turn_Part(Stream, Save_Copy_File(Turn_Game_File(), History_File_Name(Player, THistory_File::Stats)));
  }
}

void TDlg_TCPIP_Player::Receive_Turn_Game_File(TReceived_File& Stream) {
  const std::string Target = Turn_Game_File();
  int32_t Sent = 0;
  int32_t Held = 0;
  const bool Sent_Read = Read_Saved_Game_Id(Stream.Temp_Path(), Sent);
  // A window that made its empire from the game's setup takes only that
  // game's turn; another, which anyone at the host's address can stream, is
  // not confirmed, and the host's own still comes.
  if (Joined.Empire_Game_Id && (!Sent_Read || Sent != *Joined.Empire_Game_Id)) return;
  // A saved game there is replaced only by a turn of that same game, and
  // of the game this window joined when it knows which.
  if (Read_Saved_Game_Id(Target, Held) &&
      (!Sent_Read || Sent != Held || (Joined.Game_Id && *Joined.Game_Id != Held))) {
    Refuse_Turn(Target);
    return;
  }
  if (!Save_Stream_To_File(Stream, Target)) return;
  for (auto& [Part_Target, Part] : Pending_Turn_Parts) Store_Turn_Part(Part, Part_Target);
  Pending_Turn_Parts.clear();
  // The files that came before it are this turn's; the next turn's come after.
  Turn_Parts = std::exchange(Stored_Turn_Parts, {});
  if (Sent_Read) Joined.Game_Id = Sent;
  if (Joined.Game.empty()) Joined.Game = Current_Game_Base();
  Joined.Begun = true;
  Joined.Awaiting_Setup = false;
  Set_State(9);
}

void TDlg_TCPIP_Player::Receive_Turn_Part(TReceived_File& Stream, const std::string& Target) {
  int32_t Held = 0;
  if (!Read_Saved_Game_Id(Turn_Game_File(), Held) || (Joined.Game_Id && *Joined.Game_Id == Held)) {
    Store_Turn_Part(Stream, Target);
    return;
  }
  if (Joined.Game_Id) {
    Refuse_Turn(Turn_Game_File());
    return;
  }
  // Whether the saved game there is this one shows when the turn's game
  // file comes; till then the file is held, and its sender told it came.
  Pending_Turn_Parts.erase(Target);
  Pending_Turn_Parts.emplace(Target, std::move(Stream));
}

void TDlg_TCPIP_Player::Store_Turn_Part(TReceived_File& Stream, const std::string& Target) {
  if (Save_Stream_To_File(Stream, Target)) Stored_Turn_Parts.insert(Target);
}

void TDlg_TCPIP_Player::Refuse_Turn(const std::string& Game_File) {
  Pending_Turn_Parts.clear();
  const std::string Text = "The host's turn was not stored: " + Shown_Path(Game_File) +
                           " holds another game, which it would have replaced. Move that file out of the save "
                           "folder and connect again.";
  // Said once the stream is answered: a box now would hold up the host's send.
  QTimer::singleShot(0, this, [Text] { Show_Ok_Message("Turn File", Text); });
}

void TDlg_TCPIP_Player::Show_Receive_Progress() {
  if (!Receive_Progress) return;
  if (Progress_Text.empty()) Progress_Text = Expected_File + " - Receiving...";
  else Progress_Text += ".";
  update();
}

void TDlg_TCPIP_Player::Refill_Chat_View() { Refill_Chat(Player_Settings().Player_Chat); }

void TDlg_TCPIP_Player::Send_Chat_Message() {
  Store_Boxes_In_Settings();
  const std::string Name = Name_Box->Get_Text();
  Send_Message_To_Host({"Player Chat Message", Name, Source_Address, Name + " - " + Chat_Edit->GetText()});
  Chat_Edit->SetText("");
  Play("ordbtn.wav");
}

// --- painting ----------------------------------------------------------------------------------------------------

void TDlg_TCPIP_Player::Paint_Status(TCanvas& C) {
  C.Brush.Style = TBrush_Style::Solid;
  C.Brush.Colour = 0;
  C.Fill_Rect(Bounds(10, 150, 600, 50));
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Text_Out(10, 150, Get_State_Name(Get_State()));
  if (!Progress_Text.empty()) C.Text_Out(10, 170, Progress_Text);
}

void TDlg_TCPIP_Player::Paint() {
  if (Paint_Title_And_Chat()) return;
  TCanvas& C = Canvas();
  C.Text_Out(10, 50, "Source IP Address");
  C.Text_Out(10, 75, "Host IP Address");
  C.Text_Out(10, 100, "Player Name");
  C.Text_Out(10, 125, "Password");
  Paint_Status(C);
}

bool Run_Tcp_Ip_Player(QWidget* Owner, bool Start, bool& Play) {
  auto Window = std::make_unique<TDlg_TCPIP_Player>(Owner, Frm_Tactical);
  if (Start) Window->Start_Session();
  Window->Show_Modal();
  Play = Window->Play_Chosen();
  return Window->Quit_Chosen();
}
