#include "setup/DlgTcpIpHost.h"

#include <QTimer>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>

#include "ai/AIComputerPlayers.h"
#include "dialogs/DlgSelectAnything.h"
#include "empires/Empire.h"
#include "foundation/Exception.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "foundation/Scenarios.h"
#include "interface/ControlFactories.h"
#include "interface/DialogPainting.h"
#include "interface/DlgMessageBox.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "interface/OrqHeader.h"
#include "interface/OrqListVariants.h"
#include "interface/OrqTextButtons.h"
#include "platform/Canvas.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgGameSetup.h"
#include "setup/HostPasswordChecks.h"
#include "setup/TcpIpFunctions.h"
#include "setup/TcpIpWindowParts.h"
#include "turns/EndTurn.h"
#include "turns/GameFileNames.h"
#include "turns/GameFiles.h"

namespace {

constexpr TColour Label_Colour = 0xFF9F7D;
constexpr const char* Title = "TCP/IP Host";
constexpr int32_t Name_Width = 135;

const std::vector<TTcp_Ip_Window::TButton_Place> Button_Places = {
    {1, 1, TDlg_TcpIp_Host::Id_Begin_Game, "Begin Game"},    {2, 1, TDlg_TcpIp_Host::Id_Process_Turn, "Process Turn"},
    {1, 2, TDlg_TcpIp_Host::Id_Add_Empire, "Add Empire"},    {2, 2, TDlg_TcpIp_Host::Id_Remove_Empire, "Remove Empire"},
    {1, 3, TDlg_TcpIp_Host::Id_Play_Turn, "Play Turn"},      {2, 3, TDlg_TcpIp_Host::Id_Chat, "Chat"},
    {1, 4, TDlg_TcpIp_Host::Id_Minimize, "Minimize Game"},   {2, 4, TDlg_TcpIp_Host::Id_Quit, "Quit Game"},
};

TGame_Settings& Settings() { return *Game_Settings; }

bool Remove_File(const std::string& Name) {
  std::error_code Ec;
  return std::filesystem::remove(Disk_Path(Name), Ec);
}

// Moves a file over another, or deletes the target when there is none.
void Move_File(const std::string& From, const std::string& To) {
  std::error_code Ec;
  if (File_Exists(From))
    std::filesystem::rename(Disk_Path(From), Disk_Path(To), Ec);
  else
    Remove_File(To);
}

bool Has_Row(int32_t Player) { return Player >= 1 && Player <= Get_Session_Player_Count(); }

// The turn orders are judged against: the one out to the players; before
// any went out in this session (no orders are taken then), the game loaded.
TTurn_Ids Turn_Out() {
  const TGame_Settings& S = Settings();
  if (!S.Session_Turn_Known) return Loaded_Turn_Ids();
  return {S.Session_Turn_Date, S.Session_Turn_Game_Id, S.Session_Turn_Id};
}

std::string Unreadable_Orders_Text(const std::string& File) {
  return "the orders file \"" + File_Name_Part(File) + "\" cannot be read.";
}

std::string Row_Address(int32_t Player) {
  return Has_Row(Player) ? Settings().Session_Addresses[static_cast<size_t>(Player - 1)] : std::string();
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------------

TDlg_TcpIp_Host::TDlg_TcpIp_Host(QWidget* Owner, TFrm_Tactical* Main_Window)
    : TTcp_Ip_Window(Owner, Main_Window, Title, Width, Height) {
  std::vector<std::string> Addresses;
  List_Local_IP_Addresses(Addresses);
  for (const std::string& Address : Addresses) Address_Text += (Address_Text.empty() ? "" : ", ") + Address;
  Settings().Host_Receives_Orders = false;
  Settings().Host_Relays_Chat = false;
  Password_Checks = std::make_unique<THost_Password_Checks>([this](const THost_Password_Checks::TResult& Result) {
    Password_Checked(Result.Name, Result.Address, Result.Seat, Result.Right);
  });
  Open_Host_Key();
  Load_Seat_Addresses();
  Setup_Watch = new QTimer(this);
  Setup_Watch->setInterval(1000);
  connect(Setup_Watch, &QTimer::timeout, this, [this] { Move_Setup_Sends(); });
  Attach_Network();

  Create_Header(this, Header, 730, 20, 4, 10, 30);
  Header->CanBeClicked = false;
  Header->Set_Column(1, 1, "Empire Name", 175, 0);
  Header->Set_Column(2, 2, "Player Name", 175, 0);
  Header->Set_Column(3, 3, "Email", 175, 0);
  Header->Set_Column(4, 4, "Status", 1000, 0);
  Table = new TOrqGroupList(this);
  Table->setGeometry(10, 50, 730, 300);
  Table->Item_Height = 20;
  Table->Set_Row_Height(20);
  Table->Set_On_Draw_Item([this](TBitmap& Row, int32_t Id, bool) { Draw_Player_Row(Row, Id); });

  Create_Chat(730);
  Refill_Chat_View();

  Create_Buttons(Button_Places, 730, 420);
  Buttons->OnButtonClicked = [this](int32_t Id) { Button_Click(Id); };

  Delete_Transfer_Files();
  Refresh_Player_Table();
  Set_State(Settings().Host_State);
  if (Empire_Count > 0) Check_Orders_Files();
}

// The checks under way finish before the window goes; the main window's own
// answers to stream headers come back with its own table (the frame's
// destructor, or Play Turn before it).
// A setup send still open goes with the window that watched it.
TDlg_TcpIp_Host::~TDlg_TcpIp_Host() {
  Password_Checks.reset();
  Setup_Watch->stop();
  for (const auto& [Player, Send] : Setup_Sends) Abort_Setup_Send(Send);
}

void TDlg_TcpIp_Host::Open_Host_Key() {
  const std::string Base = Current_Game_Base();
  if (Base.empty()) return;
  std::string Error;
  Remove_Leftover_Host_Key_Copies(Host_Key_File_Name(Base));
  Key_Ready = Load_Or_Make_Host_Key(Host_Key_File_Name(Base), Error);
  // The players keep the key they were sent: the host must know his is not it.
  if (!Key_Ready) Show_Ok_Message("Host Key", Error);
}

std::string TDlg_TcpIp_Host::Host_Key_File_To_Send() {
  if (!Key_Ready) return std::string();
  const std::string File = Network_Temp_Folder() + "HostKey.key";
  return Write_Host_Public_Key_File(File) ? File : std::string();
}

void TDlg_TcpIp_Host::Attach_Network() {
  if (Main == nullptr) return;
  TNet_Event_Table Events = Window_Net_Event_Table();
  Events.NMStrmPacketSent = [this](TNet_Sender) { Show_Send_Progress(); };
  // A post settled: a setup send may go on, once the client's own handling is done.
  const auto Settled = [this](TNet_Sender) {
    if (Setup_Watch->isActive()) QTimer::singleShot(0, this, [this] { Move_Setup_Sends(); });
  };
  Events.NMStrmMessageSent = Events.NMStrmConnectionFailed = Events.NMStrmDisconnect = Settled;
  Events.NMStrmServClientContact = [this](TNet_Sender) { Client_Contact(); };
  Events.NMStrmServMSG = [this](const std::string& Name, const std::string& Peer, TReceived_File& Stream) {
    Receive_File(Name, Peer, Stream);
  };
  Events.NMUDPDataReceived = [this](int32_t Bytes, const std::string& From) { Receive_Message(Bytes, From); };
  Main->Set_Net_Event_Table(Events);
  // Asked before a byte of a stream is written. The players of the table
  // keep their place among the connections through the main window's own
  // rule, which stays.
  Main->Get_Stream_Server().On_Header = [this](const std::string& Name, const std::string& Peer, uint64_t Size) {
    return Stream_Allowance(Name, Peer, Size);
  };
  const std::string Bind = Network_Bind_Address();
  Main->Get_Stream_Client().Set_Local_Address(Bind);
  // No player can reach a host that does not listen: it says so under its state too.
  if (!Open_Ports(Bind)) Notice_Text = "Players cannot reach this host: its ports are not open.";
}

void TDlg_TcpIp_Host::Client_Contact() {
  if (Main != nullptr) Main->Get_Stream_Server().Set_Time_Out(90000);
}

void TDlg_TcpIp_Host::Start_New_Session() {
  Settings().Reset_Host_Session();
  Refresh_Player_Table();
  Set_State(1);
}

void TDlg_TcpIp_Host::Resume_Session() {
  Resumed = true;
  TGame_Settings& S = Settings();
  S.Session_Empire_Names.clear();
  S.Session_Player_Names.clear();
  S.Session_Addresses.clear();
  S.Session_Statuses.clear();
  for (int32_t Player = 1; Player <= Empire_Count; ++Player) {
    const TEmpire* Empire = Empires().Get(Player);
    if (Empire == nullptr) continue;
    Add_Row(Empire->Get_Name(), Empire->Computer_Controlled ? "[Computer]" : Empire->Network_Player_Name, "", "");
  }
  Refresh_Player_Table();
  S.Session_Game_File = Turn_Game_File();
  Set_State(1);
}

// --- rows ----------------------------------------------------------------------------------------------

void TDlg_TcpIp_Host::Add_Row(const std::string& Empire, const std::string& Player, const std::string& Address,
                              const std::string& Status) {
  TGame_Settings& S = Settings();
  S.Session_Empire_Names.push_back(Empire);
  S.Session_Player_Names.push_back(Player);
  S.Session_Addresses.push_back(Address);
  S.Session_Statuses.push_back(Status);
}

void TDlg_TcpIp_Host::Set_Row(size_t Row, const std::string& Empire, const std::string& Player,
                              const std::string& Address, const std::string& Status) {
  TGame_Settings& S = Settings();
  S.Session_Empire_Names[Row] = Empire;
  S.Session_Player_Names[Row] = Player;
  S.Session_Addresses[Row] = Address;
  S.Session_Statuses[Row] = Status;
  Refresh_Player_Table();
}

void TDlg_TcpIp_Host::Erase_Row(size_t Row) {
  TGame_Settings& S = Settings();
  for (std::vector<std::string>* List :
       {&S.Session_Empire_Names, &S.Session_Player_Names, &S.Session_Addresses, &S.Session_Statuses})
    if (Row < List->size()) List->erase(List->begin() + static_cast<std::ptrdiff_t>(Row));
}

void TDlg_TcpIp_Host::Set_Status(int32_t Player, const std::string& Status) {
  if (Has_Row(Player)) Settings().Session_Statuses[static_cast<size_t>(Player - 1)] = Status;
}

void TDlg_TcpIp_Host::Refresh_Player_Table() {
  Table->Clear();
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player) Table->Add_Item(Player);
  Table->Update_List();
  update();
}

std::array<std::string, 4> TDlg_TcpIp_Host::Row_Texts(int32_t Id) {
  if (!Has_Row(Id)) return {};
  const auto At = static_cast<size_t>(Id - 1);
  const TGame_Settings& S = Settings();
  // Row n is empire n.
  const TEmpire* Empire = Id <= Empire_Count ? Empires().Get(Id) : nullptr;
  return {S.Session_Empire_Names[At], S.Session_Player_Names[At], Empire != nullptr ? Empire->Get_Email() : std::string(),
          S.Session_Statuses[At]};
}

void TDlg_TcpIp_Host::Draw_Player_Row(TBitmap& Row, int32_t Id) {
  if (!Has_Row(Id)) return;
  TCanvas& C = Row.Canvas();
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  std::array<std::string, 4> Texts = Row_Texts(Id);
  Texts[0] = Fit_Text(C, Texts[0], Name_Width);
  int32_t X = 0;
  for (int32_t Column = 1; Column <= 4; ++Column) {
    C.Text_Out(X + Header->Indent, 0, Texts[Column - 1]);
    X += Header->Get_Column_Width(Column);
  }
}

// --- states ----------------------------------------------------------------------------------------------

std::string TDlg_TcpIp_Host::Get_State_Name(int32_t State) {
  switch (State) {
    case 1: return "Waiting for players to connect...";
    case 2: return "Sending game setup file to players...";
    case 3: return "Waiting for players to send empire files...";
    case 4: return "Ready to generate first turn...";
    case 5: return "Generating first game turn...";
    case 6: return "Sending turn file to players...";
    case 7: return "Waiting for players to send order files...";
    case 8: return "Ready to generate turn...";
    case 9: return "Generating game turn...";
    default: return "Unknown";
  }
}

std::vector<int32_t> TDlg_TcpIp_Host::Enabled_Buttons(int32_t State) {
  switch (State) {
    case 1: return {Id_Begin_Game, Id_Remove_Empire};
    case 3: return {Id_Remove_Empire, Id_Chat};
    case 4: return {Id_Process_Turn, Id_Add_Empire, Id_Remove_Empire, Id_Chat};
    case 5:
    case 6:
    case 9: return {Id_Chat};
    case 7:
    case 8: return {Id_Process_Turn, Id_Remove_Empire, Id_Play_Turn, Id_Chat};
    default: return {};
  }
}

int32_t TDlg_TcpIp_Host::Get_State() const { return Settings().Host_State; }

void TDlg_TcpIp_Host::Set_State(int32_t State) {
  Settings().Host_State = State;
  update();
  Enable_Buttons(3, Enabled_Buttons(State));
  switch (State) {
    case 2:
      Send_Game_Setup_Files();
      Set_State(3);
      break;
    case 5:
      // A game that could not start leaves the host where he was, with no empires.
      Set_State(Load_Empire_Files() ? 6 : 4);
      break;
    case 6:
      Keep_Turn_Out();
      // Cleared first: an orders file that comes during the send keeps its
      // status, and so does one already in (a resumed game's).
      Clear_Session_Statuses();
      for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
        if (!Row_Address(Player).empty() && Orders_In(Player)) Set_Status(Player, "Orders File Received");
      Refresh_Player_Table();
      Send_Turn_Files();
      Set_State(7);
      Check_Orders_Files();
      break;
    case 8:
      Buttons->Set_Button_Caption(2, 2, "Toggle Empire AI On/Off");
      Arrive();
      break;
    case 9: Generate_Turn(); break;
    default: break;
  }
  if (State != 8) Leave();
  Buttons->update();
}

// --- buttons ---------------------------------------------------------------------------------------------

void TDlg_TcpIp_Host::Button_Click(int32_t Id) {
  switch (Id) {
    case Id_Begin_Game: Begin_Game(); break;
    case Id_Add_Empire: Add_Empire(); break;
    case Id_Remove_Empire: Remove_Empire(); break;
    case Id_Play_Turn: Play_Turn(); break;
    case Id_Process_Turn: Process_Turn(); break;
    case Id_Minimize:
      if (QWidget* Top = Main != nullptr ? static_cast<QWidget*>(Main) : window()) Top->showMinimized();
      showMinimized();
      break;
    case Id_Quit: Quit_Game(); break;
    case Id_Chat: Toggle_Chat(); break;
    default: break;
  }
}

void TDlg_TcpIp_Host::Begin_Game() {
  if (Get_Session_Player_Count() == 0) {
    Show_Ok_Message("Zero Players", "You cannot start a game with zero players.");
    return;
  }
  if (Resumed) {
    Send_Game_In_Progress();
    Set_State(6);
  } else {
    Send_All_Connected();
    Set_State(2);
  }
}

bool TDlg_TcpIp_Host::Load_Player_Empires() {
  const int32_t Count = std::min(Get_Session_Player_Count(), Max_Session_Players);
  Empires().Free_All();
  Empire_Count = 0;
  for (int32_t Player = 1; Player <= Count; ++Player) {
    const std::string File = Empire_File(Player);
    TEmpire& Empire = Empires().Create(Player);
    if (!Load_Empire(Empire, File, static_cast<uint8_t>(Player), true)) {
      // No game starts on a missing empire: every slot goes again.
      Show_Ok_Message("Empire Load Error", "Could not load empire: " + File);
      Empires().Free_All();
      Empire_Count = 0;
      return false;
    }
    Empire.Player = static_cast<uint8_t>(Player);
    Empire.Network_Player_Name = Settings().Session_Player_Names[static_cast<size_t>(Player - 1)];
    Set_Status(Player, "Empire File Loaded");
    Empire_Count = static_cast<uint8_t>(Player);
  }
  Refresh_Player_Table();
  return true;
}

void TDlg_TcpIp_Host::Add_Empire() {
  if (Empire_Count == 0 && !Load_Player_Empires()) return;
  bool Unused_New_Galaxy = false;
  if (!Run_Game_Setup(this, Unused_New_Galaxy, {true, true})) return;
  for (int32_t Player = Get_Session_Player_Count() + 1; Player <= Empire_Count; ++Player)
    if (const TEmpire* Empire = Empires().Get(Player))
      Add_Row(Empire->Get_Name(), Empire->Computer_Controlled ? "[Computer]" : "[Host]", "", "");
  Refresh_Player_Table();
}

void TDlg_TcpIp_Host::Remove_Empire() {
  const int32_t State = Get_State();
  if (State == 1 || State == 3) {
    const int32_t Player = Launch::Select_Player(this);
    if (!Has_Row(Player)) return;
    const std::string Name = Settings().Session_Player_Names[static_cast<size_t>(Player - 1)];
    if (!Ask_Yes_No("Remove Player", "Are you sure you want to remove player \"" + Name + "\" from the game?")) return;
    Remove_Player_Row(Player);
  } else if (State == 4) {
    const int32_t Player = Launch::Select_Game_Empire(this);
    const TEmpire* Empire = Empires().Get(Player);
    const std::string Name = Empire != nullptr ? Empire->Get_Name()
                             : Has_Row(Player) ? Settings().Session_Empire_Names[static_cast<size_t>(Player - 1)]
                                               : std::string();
    if (!Has_Row(Player)) return;
    if (!Ask_Yes_No("Remove Empire", "Are you sure you want to remove the " + Name + " from the game?")) return;
    Remove_Game_Empire(Player);
  } else {
    const int32_t Player = Launch::Select_Game_Empire(this);
    TEmpire* Empire = Empires().Get(Player);
    if (Empire == nullptr || Player > Empire_Count) return;
    const std::string Question = "Are you sure you want to change the " + Empire->Get_Name() +
                                 (Empire->Computer_Controlled ? " to human control?" : " to AI control?");
    if (!Ask_Yes_No("Change Empire Control", Question)) return;
    Empire->Set_Computer_Controlled(!Empire->Computer_Controlled);
    if (Has_Row(Player))
      Settings().Session_Player_Names[static_cast<size_t>(Player - 1)] =
          Empire->Computer_Controlled ? "[Computer]" : "[Host]";
  }
  Refresh_Player_Table();
}

void TDlg_TcpIp_Host::Remove_Player_Row(int32_t Player) {
  if (Resumed) {
    // The empire stays in the game: only who plays it goes.
    Settings().Session_Addresses[static_cast<size_t>(Player - 1)].clear();
    Set_Status(Player, "");
    return;
  }
  const int32_t Count = Get_Session_Player_Count();
  // The empire files move with their rows.
  Remove_File(Empire_File(Player));
  for (int32_t Later = Player + 1; Later <= Count; ++Later) Move_File(Empire_File(Later), Empire_File(Later - 1));
  Erase_Row(static_cast<size_t>(Player - 1));
  Renumber_Setup_Sends(Player);
  Tell_Moved_Players(static_cast<size_t>(Player - 1), Get_State() == 3);
  if (Get_State() == 3 && All_Empire_Files_Received()) Set_State(4);
}

void TDlg_TcpIp_Host::Remove_Game_Empire(int32_t Player) {
  if (Player <= Empire_Count) {
    for (int32_t Later = Player; Later < Empire_Count; ++Later) {
      TEmpire* To = Empires().Get(Later);
      const TEmpire* From = Empires().Get(Later + 1);
      if (To != nullptr && From != nullptr) {
        To->Assign(*From);
        To->Player = static_cast<uint8_t>(Later);
      }
    }
    Empires().Free(Empire_Count);
    --Empire_Count;
  }
  const int32_t Count = Get_Session_Player_Count();
  Remove_File(Empire_File(Player));
  for (int32_t Later = Player + 1; Later <= Count; ++Later) Move_File(Empire_File(Later), Empire_File(Later - 1));
  Erase_Row(static_cast<size_t>(Player - 1));
  Renumber_Setup_Sends(Player);
  Tell_Moved_Players(static_cast<size_t>(Player - 1), true);
}

void TDlg_TcpIp_Host::Tell_Moved_Players(size_t From_Row, bool Reconnected) {
  const TGame_Settings& S = Settings();
  for (size_t Row = From_Row; Row < S.Session_Addresses.size(); ++Row) {
    const std::string Address = S.Session_Addresses[Row];
    if (Address.empty()) continue;
    const auto Player = static_cast<int32_t>(Row) + 1;
    if (!Reconnected) {
      Send_Connect_Reply("Player Connected Successfully", Player, TSend_Cause::Host);
    } else if (File_Exists(Empire_File(Player))) {
      Send_Connect_Reply("Player Reconnected Successfully", Player, TSend_Cause::Host);
    } else {
      // Told once its empire file is in: that reply moves it on to wait for the turn.
      Awaiting_New_Number.insert(Address);
    }
  }
}

void TDlg_TcpIp_Host::Play_Turn() {
  const std::string File = Turn_Game_File();
  if (!Load_Game(File, true, false, true, true, false)) {
    Show_Ok_Message("Load Game Error", "Unable to load game file: " + File);
    return;
  }
  if (!Resume_Game(false, false, true, false, true)) return;
  Play_Flag = true;
  Settings().Host_Receives_Orders = true;
  Settings().Host_Relays_Chat = true;
  if (Main != nullptr) Main->Clear_Net_Events();
  close();
}

void TDlg_TcpIp_Host::Process_Turn() {
  if (!Ask_Yes_No("Process Turn", "Are you sure you want to process the next turn?")) return;
  Set_State(Get_State() == 4 ? 5 : 9);
}

void TDlg_TcpIp_Host::Quit_Game() {
  if (!Ask_Yes_No("Quit Game", "Are you sure you want to quit this game?")) return;
  Quit_Flag = true;
  close();
}

void TDlg_TcpIp_Host::Toggle_Chat() { Switch_Chat(Id_Chat, {Header, Table}); }

// --- messages ----------------------------------------------------------------------------------------------

void TDlg_TcpIp_Host::Receive_Message(int32_t Bytes, const std::string& From) {
  std::vector<std::string> Lines;
  if (Read_Message(Bytes, Lines)) Handle_Player_Message(Lines, From);
}

void TDlg_TcpIp_Host::Handle_Player_Message(const std::vector<std::string>& Lines, const std::string& From) {
  if (Lines.empty()) return;
  TGame_Settings& S = Settings();
  const std::string& Kind = Lines[0];
  if (Kind == "Player Connect") {
    // A player speaks only for the address it writes from.
    if (Lines.size() < 3 || Lines[2] != From || Folded_Player_Name(Lines[1]).empty()) return;
    const std::string Name = Lines[1];
    const int32_t Seat = Find_Seat(Name);
    if (Seat < 0) {
      Reply_To({"Unknown Player Name"}, From);
      return;
    }
    std::string Hash;
    if (Seat > 0 && Seat_Password(Seat, Hash)) {
      Challenge_Player(Name, From);
      return;
    }
    Seat_Player(Name, From, Seat);
  } else if (Kind == "Player Password Proof") {
    if (Lines.size() < 4 || Lines[2] != From) return;
    Check_Password_Proof(Lines[1], From, Lines[3]);
  } else if (Kind == "Player Chat Message") {
    if (Lines.size() < 4 || Lines[2] != From) return;
    const int32_t Player = Find_Player_By_Address(From);
    if (Player == 0) return;
    // A line speaks for its sender's row only.
    const std::string Prefix = S.Session_Player_Names[static_cast<size_t>(Player - 1)] + " - ";
    if (Lines[3].rfind(Prefix, 0) != 0) return;
    if (Main != nullptr) Send_Host_Chat_To_All(Main->Get_Datagram_Socket(), Lines[3]);
    Add_Chat_Line(S.Host_Chat, Lines[3]);
    Play("cloakon.wav");
    Refill_Chat_View();
  } else if (Kind == "Player Quit") {
    if (Lines.size() < 3 || Lines[2] != From) return;
    const int32_t Player = Find_Player_By_Address(From);
    if (Player == 0) return;
    Set_Status(Player, "Quit");
    Refresh_Player_Table();
    Play("closewp.wav");
  }
}

bool TDlg_TcpIp_Host::Empires_Exist() const {
  const int32_t State = Get_State();
  return Resumed || (State >= 6 && State <= 9);
}

int32_t TDlg_TcpIp_Host::Find_Seat(const std::string& Name) const {
  const TGame_Settings& S = Settings();
  int32_t Found = 0;
  if (Empires_Exist()) {
    for (int32_t Player = 1; Player <= Empire_Count; ++Player)
      if (const TEmpire* Empire = Empires().Get(Player);
          Empire && Folded_Player_Name(Empire->Network_Player_Name) == Folded_Player_Name(Name))
        Found = Player;
    return Found == 0 || !Has_Row(Found) ? -1 : Found;
  }
  for (size_t Row = 0; Row < S.Session_Player_Names.size(); ++Row)
    if (Folded_Player_Name(S.Session_Player_Names[Row]) == Folded_Player_Name(Name))
      Found = static_cast<int32_t>(Row) + 1;
  return Found;
}

bool TDlg_TcpIp_Host::Seat_Password(int32_t Seat, std::string& Hash) const {
  if (Seat <= 0) return false;
  // The empire of the seat, in the game or still the file its player sent.
  if (Seat <= Empire_Count) {
    if (const TEmpire* Empire = Empires().Get(Seat)) {
      Hash = Empire->Get_Password();
      return true;
    }
  }
  if (Empires_Exist() || !File_Exists(Empire_File(Seat))) return false;
  TEmpire Scratch;
  if (!Load_Empire(Scratch, Empire_File(Seat), 0, false)) return false;
  Hash = Scratch.Get_Password();
  return true;
}

void TDlg_TcpIp_Host::Seat_Player(const std::string& Name, const std::string& From, int32_t Seat) {
  if (Empires_Exist()) {
    const int32_t State = Get_State();
    const bool Turn_Out = State >= 6 && State <= 8;
    const bool Played = Turn_Out && Orders_In(Seat);
    // A player who has sent his orders for the turn out is still shown so.
    Set_Row(static_cast<size_t>(Seat - 1), Empires().Get(Seat)->Get_Name(), Name, From,
            Played ? "Orders File Received" : "Connected");
    Keep_Seat_Address(Seat, From);
    Send_Connect_Reply("Player Reconnected Successfully", Seat, TSend_Cause::Reply, true);
    Play("openwp.wav");
    // A player whose turn is out and whose orders are not in gets the turn
    // again: he may have lost it with his program.
    if (Turn_Out && !Played) Resend_Turn(Seat);
    return;
  }
  int32_t Player = Seat;
  if (Seat == 0) {
    // A game holds at most 20 empires: a name past them gets nothing.
    if (Get_Session_Player_Count() >= Max_Session_Players) return;
    Add_Row("(None)", Name, From, "Connected");
    Refresh_Player_Table();
    Player = Get_Session_Player_Count();
    Send_Connect_Reply("Player Connected Successfully", Player, TSend_Cause::Reply);
  } else {
    Set_Row(static_cast<size_t>(Seat - 1), "(None)", Name, From, "Connected");
    Send_Connect_Reply("Player Reconnected Successfully", Seat, TSend_Cause::Reply);
  }
  Play("openwp.wav");
  // A player who comes while the empire files are awaited, his own not in
  // (new, or back after his program ended), has no setup to make his empire
  // from: it goes to him again, as the turn does once it is out.
  if (Seat_Awaits_Setup(Player)) Send_Game_Setup_To(Player);
}

namespace {

using TClock = std::chrono::steady_clock;

// Wrong passwords from one address, and when it may try again: kept for the
// program's run, whichever host window is open.
struct TPassword_Failures {
  int32_t Count = 0;
  TClock::time_point Not_Before{};
};
std::map<std::string, TPassword_Failures>& Password_Failures() {
  static std::map<std::string, TPassword_Failures> Failures;
  return Failures;
}

// A challenge answered later than this is stale.
constexpr auto Challenge_Life = std::chrono::minutes(2);
// Addresses with a challenge out at once; more are dropped oldest first.
constexpr size_t Max_Open_Challenges = 64;

}  // namespace

int32_t TDlg_TcpIp_Host::Password_Retry_Seconds(int32_t Failures) {
  if (Failures <= 0) return 0;
  return Failures > 9 ? 300 : std::min(300, 1 << (Failures - 1));
}

void TDlg_TcpIp_Host::Forget_Password_Failures() { Password_Failures().clear(); }

void TDlg_TcpIp_Host::Challenge_Player(const std::string& Name, const std::string& From) {
  const auto Now = TClock::now();
  // The proof from this address is being checked: its answer will come.
  if (Password_Checks->Busy_With(From)) return;
  auto Failed = Password_Failures().find(From);
  if (Failed != Password_Failures().end() && Now < Failed->second.Not_Before) {
    const auto Left = std::chrono::ceil<std::chrono::seconds>(Failed->second.Not_Before - Now).count();
    Reply_To({"Player Password Refused", Too_Many_Passwords_Refusal(Left)}, From);
    return;
  }
  // A challenge still open goes again as it was: a datagram written with
  // this address (by anyone) cannot replace the one its player is answering.
  if (const auto Open = Challenges.find(From); Open != Challenges.end() && Now - Open->second.Issued <= Challenge_Life) {
    Reply_To({"Host Password Challenge", Open->second.Challenge, Host_Public_Key_Hex()}, From);
    return;
  }
  // Connects written from addresses no machine has would fill the socket
  // with replies that never leave: a stranger is challenged only while the
  // rate allows, and nothing is kept for one who is not.
  if (!Known_Address(From) && !Take_Stranger_Reply()) return;
  if (Challenges.size() >= Max_Open_Challenges && Challenges.count(From) == 0) {
    // The oldest goes; one out to an address of the table only when all are,
    // so a flood of connects from strangers cannot push out a player's.
    const auto Older = [](auto A, auto B) {
      const bool A_Known = Find_Player_By_Address(A->first) > 0;
      const bool B_Known = Find_Player_By_Address(B->first) > 0;
      return A_Known != B_Known ? B_Known : A->second.Issued < B->second.Issued;
    };
    auto Oldest = Challenges.begin();
    for (auto It = Challenges.begin(); It != Challenges.end(); ++It)
      if (Older(It, Oldest)) Oldest = It;
    Challenges.erase(Oldest);
  }
  const std::string Challenge = New_Challenge_Hex();
  Challenges[From] = {Name, Challenge, Now};
  Send_Message_To({"Host Password Challenge", Challenge, Host_Public_Key_Hex()}, From, TSend_Cause::Reply);
}

void TDlg_TcpIp_Host::Check_Password_Proof(const std::string& Name, const std::string& From, const std::string& Proof) {
  const auto Open = Challenges.find(From);
  if (Open == Challenges.end()) return;
  if (TClock::now() - Open->second.Issued > Challenge_Life) {
    Challenges.erase(Open);
    return;
  }
  // Only a proof sealed to the host's key that answers this address's open
  // challenge is anybody's answer; anything else, from whoever wrote this
  // address on a datagram, is dropped without a word and the challenge
  // stays open for its player. Opening is quick; the check is not.
  std::string Password;
  if (!Open_Password_Proof(Proof, Open->second.Challenge, Password)) return;
  // Each challenge is answered once.
  Challenges.erase(Open);
  TPassword_Check Check;
  Check.Address = From;
  Check.Name = Name;
  Check.Seat = Find_Seat(Name);
  Check.Password = std::move(Password);
  if (Check.Seat <= 0 || !Seat_Password(Check.Seat, Check.Hash)) {
    sodium_memzero(Check.Password.data(), Check.Password.size());
    // The challenge is spent: its player hears why nothing follows.
    if (Check.Seat < 0) Send_Message_To({"Unknown Player Name"}, From, TSend_Cause::Reply);
    else Send_Message_To({"Player Password Refused", Host_Busy_Text}, From, TSend_Cause::Reply);
    return;
  }
  Check.From_Seat_Address = Seat_Last_Address(Check.Seat) == From;
  if (!Password_Checks->Add(std::move(Check)))
    Send_Message_To({"Player Password Refused", Host_Busy_Text}, From, TSend_Cause::Reply);
}

void TDlg_TcpIp_Host::Password_Checked(const std::string& Name, const std::string& From, int32_t Seat, bool Right) {
  // The table may have changed while the check ran: the seat must still be
  // the one the name claims.
  if (Find_Seat(Name) != Seat) {
    Send_Message_To({"Player Password Refused", Host_Busy_Text}, From, TSend_Cause::Reply);
    return;
  }
  if (!Right) {
    TPassword_Failures& Failed = Password_Failures()[From];
    ++Failed.Count;
    Failed.Not_Before = TClock::now() + std::chrono::seconds(Password_Retry_Seconds(Failed.Count));
    Send_Message_To({"Player Password Refused", Wrong_Password_Text}, From, TSend_Cause::Reply);
    Host_Line("Wrong password for " + Name + " from " + From + ".");
    return;
  }
  Password_Failures().erase(From);
  Seat_Player(Name, From, Seat);
}

void TDlg_TcpIp_Host::Host_Line(const std::string& Line) {
  Add_Chat_Line(Settings().Host_Chat, Line);
  Refill_Chat_View();
  Notice_Text = Line;
  update();
}

void TDlg_TcpIp_Host::Refill_Chat_View() { Refill_Chat(Settings().Host_Chat); }

void TDlg_TcpIp_Host::Send_Chat_Message() {
  const std::string Line = "Host - " + Chat_Edit->GetText();
  if (Main != nullptr) Send_Host_Chat_To_All(Main->Get_Datagram_Socket(), Line);
  Add_Chat_Line(Settings().Host_Chat, Line);
  Refill_Chat_View();
  Chat_Edit->SetText("");
  Play("ordbtn.wav");
}

// --- sending ---------------------------------------------------------------------------------------------------

bool TDlg_TcpIp_Host::Starts_Failure_Run(std::chrono::steady_clock::time_point& Last_Failed) {
  const auto Now = std::chrono::steady_clock::now();
  const bool New_Run =
      Last_Failed == std::chrono::steady_clock::time_point{} || Now - Last_Failed > Send_Failure_Run;
  Last_Failed = Now;
  return New_Run;
}

void TDlg_TcpIp_Host::Send_Message_To(const std::vector<std::string>& Message, const std::string& Address,
                                      TSend_Cause Cause) {
  if (Main == nullptr || Address.empty()) return;
  // The host's own failed send to a player of the table is his to see at
  // once. A failed reply is no reason to stop him: a connect in a seat's
  // name writes its address into the seat's row, anyone can write one no
  // machine has, and a box shown inside each such datagram's handling
  // would take the next datagram and show the next box. A run of failed
  // replies (none a minute apart) is one line.
  const int32_t Player = Find_Player_By_Address(Address);
  const bool Box = Cause == TSend_Cause::Host && Player > 0;
  if (Send_UDP_Message(Main->Get_Datagram_Socket(), Game_Datagram_Port(), Address, Message, Box) || Box) return;
  if (Player == 0) {
    if (Starts_Failure_Run(Stranger_Send_Failed_At))
      Host_Line("Messages to addresses outside the player table cannot be sent (the first to " + Address + ").");
  } else if (Starts_Failure_Run(Player_Reply_Failed_At)) {
    Host_Line("Replies to players of the table cannot be sent (the first to " +
              Settings().Session_Player_Names[static_cast<size_t>(Player - 1)] + " at " + Address + ").");
  }
}

bool TDlg_TcpIp_Host::Known_Address(const std::string& Address) const {
  if (Find_Player_By_Address(Address) > 0) return true;
  return !Address.empty() && std::find(Kept_Seat_Addresses.begin(), Kept_Seat_Addresses.end(), Address) !=
                                 Kept_Seat_Addresses.end();
}

bool TDlg_TcpIp_Host::Take_Stranger_Reply() {
  const auto Now = std::chrono::steady_clock::now();
  if (Stranger_Replies_At != std::chrono::steady_clock::time_point{}) {
    const double Seconds = std::chrono::duration<double>(Now - Stranger_Replies_At).count();
    Stranger_Replies = std::min(Stranger_Reply_Burst, Stranger_Replies + Seconds * Stranger_Replies_Per_Second);
  }
  Stranger_Replies_At = Now;
  if (Stranger_Replies < 1) return false;
  Stranger_Replies -= 1;
  return true;
}

bool TDlg_TcpIp_Host::Reply_To(const std::vector<std::string>& Message, const std::string& Address) {
  if (!Known_Address(Address) && !Take_Stranger_Reply()) return false;
  Send_Message_To(Message, Address, TSend_Cause::Reply);
  return true;
}

void TDlg_TcpIp_Host::Send_Message_To_Player(const std::vector<std::string>& Message, int32_t Player,
                                             TSend_Cause Cause) {
  Send_Message_To(Message, Row_Address(Player), Cause);
}

int64_t TDlg_TcpIp_Host::Send_File_To_Player(const std::string& File, int32_t Player, const std::string& Kind) {
  return Post_File_To(File, Row_Address(Player), Kind, nullptr);
}

int64_t TDlg_TcpIp_Host::Post_File_To(const std::string& File, const std::string& Address, const std::string& Kind,
                                      std::string* Failure) {
  if (Main == nullptr || Address.empty()) return 0;
  return Send_File_Stream(Main->Get_Stream_Client(), Game_Stream_Port(), Address, File,
                          Join_Stream_Name(Address, Kind), Failure);
}

bool TDlg_TcpIp_Host::Wait_For_Send(int64_t Post) {
  return Main != nullptr && Post != 0 && Wait_For_Post(Main->Get_Stream_Client(), Post);
}

void TDlg_TcpIp_Host::Send_Connect_Reply(const std::string& Kind, int32_t Player, TSend_Cause Cause, bool Under_Way) {
  std::vector<std::string> Reply = {Kind, std::to_string(Player), Current_Game_Base()};
  if (Under_Way) Reply.push_back(Game_In_Progress_Line);
  Send_Message_To_Player(Reply, Player, Cause);
}

void TDlg_TcpIp_Host::Send_All_Connected() {
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
    Send_Message_To_Player({"All Players Connected"}, Player, TSend_Cause::Host);
}

void TDlg_TcpIp_Host::Send_Game_In_Progress() {
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
    Send_Message_To_Player({"All Players Connected To Game In Progress", std::to_string(Player), Current_Game_Base()},
                           Player, TSend_Cause::Host);
}

void TDlg_TcpIp_Host::Send_Game_Setup_Files() {
  if (!Save_Game_Setup(Network_Setup_File())) return;
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player) Send_Game_Setup_To(Player);
}

void TDlg_TcpIp_Host::Send_Game_Setup_To(int32_t Player) {
  if (Main == nullptr || Row_Address(Player).empty()) return;
  // A post the client already knows is over ends its stage first.
  Move_Setup_Sends();
  TSetup_Send& Send = Setup_Sends[Player];
  if (Send.Under_Way()) {
    Send.Asked_Again = true;
    return;
  }
  Send.Repeated = false;
  Start_Setup_Send(Player, Send);
}

bool TDlg_TcpIp_Host::Seat_Awaits_Setup(int32_t Player) const {
  return Get_State() == 3 && Empire_Files_Expected() && !Row_Address(Player).empty() &&
         !File_Exists(Empire_File(Player));
}

void TDlg_TcpIp_Host::Start_Setup_Send(int32_t Player, TSetup_Send& Send) {
  Send.Address = Row_Address(Player);
  Send.Asked_Again = false;
  Send.Key_Lost = false;
  // The host's key goes first: from then on a player seals his password to
  // no other, and he takes the setup with it. A host that could not open
  // the game's key (he was told as the window opened) has none to send.
  Send.Stage = Key_Ready ? TSetup_Send::TStage::Key : TSetup_Send::TStage::Setup;
  Post_Setup_Stage(Player, Send);
}

void TDlg_TcpIp_Host::Post_Setup_Stage(int32_t Player, TSetup_Send& Send) {
  const bool Key = Send.Stage == TSetup_Send::TStage::Key;
  std::string File;
  std::string Why;
  if (Key) {
    File = Host_Key_File_To_Send();
    if (File.empty()) Why = "the host's key could not be written for sending.";
  } else {
    // Written as the game began, unless a host window made since cleared
    // the transfer files. Written again here for a datagram, so with no box.
    File = Network_Setup_File();
    if (!File_Exists(File)) {
      TScoped_Interface_Hooks Quiet;
      Interface_Hooks().Show_Message_Box = [](const std::string&, const std::string&, int32_t) {};
      if (!Save_Game_Setup(File)) Why = "its file could not be written (" + Last_Game_File_Error() + ").";
    }
  }
  const int64_t Post =
      Why.empty() ? Post_File_To(File, Send.Address, Key ? Host_Key_File_Kind : "Game Setup File", &Why) : 0;
  if (Post == 0) {
    // Nothing went: the stage is over as a post that failed.
    Setup_Stage_Ended(Player, Send, false, Why);
    return;
  }
  Send.Watch = TPost_Watch(Main->Get_Stream_Client(), Post);
  Setup_Watch->start();
}

void TDlg_TcpIp_Host::Setup_Stage_Ended(int32_t Player, TSetup_Send& Send, bool Arrived, const std::string& Why) {
  Send.Watch = {};
  if (!Arrived) Setup_Send_Failed(Player, Send, Why);
  if (Send.Stage == TSetup_Send::TStage::Key) {
    // Arrived or not, the setup follows its key: a player who takes it
    // alone is sent both again below. Begin Game posts before the host
    // awaits the empires (state 2), so there the setup always goes; later
    // only to a seat whose empire is still not in: a player who kept an
    // earlier setup and sent his empire while the key went would otherwise
    // have to make it again.
    Send.Key_Lost = !Arrived;
    if (Get_State() == 2 || Seat_Awaits_Setup(Player)) {
      Send.Stage = TSetup_Send::TStage::Setup;
      Post_Setup_Stage(Player, Send);
      return;
    }
  }
  Send.Stage = TSetup_Send::TStage::Idle;
  if (Arrived && !Send.Key_Lost) Send.Failed_At = {};
  // He asked again while it went (his program may have ended, and his
  // connect drops a key pushed before it), or he holds the setup without
  // the key it must come with (once by itself: a key that cannot go at all
  // waits for his next connect). Only a seat whose empire is not in yet
  // is sent the setup again.
  const bool Asked = Send.Asked_Again;
  Send.Asked_Again = false;
  const bool Key_Missing = Arrived && Send.Key_Lost && !Send.Repeated;
  if (!(Asked || Key_Missing) || !Seat_Awaits_Setup(Player)) return;
  if (!Asked) Send.Repeated = true;
  Start_Setup_Send(Player, Send);
}

void TDlg_TcpIp_Host::Setup_Send_Failed(int32_t Player, TSetup_Send& Send, const std::string& Why) {
  if (!Starts_Failure_Run(Send.Failed_At)) return;
  const std::string Who = Has_Row(Player) ? Settings().Session_Player_Names[static_cast<size_t>(Player - 1)]
                                          : "player " + std::to_string(Player);
  Host_Line("The game's setup could not be sent to " + Who + " at " + Send.Address + ": " + Why);
}

void TDlg_TcpIp_Host::Move_Setup_Sends() {
  if (Main == nullptr) return;
  TStream_Client& Client = Main->Get_Stream_Client();
  bool Any = false;
  for (auto& [Player, Send] : Setup_Sends) {
    if (Send.Under_Way() && Send.Watch.Settled(Client)) {
      const int64_t Post = Send.Watch.Post();
      Setup_Stage_Ended(Player, Send, Client.Result_Of(Post) == TStream_Client::TPost_Result::Confirmed,
                        Post_Failure_Text(Client.Failure_Of(Post)));
    }
    Any = Any || Send.Under_Way();
  }
  if (!Any) Setup_Watch->stop();
}

void TDlg_TcpIp_Host::Renumber_Setup_Sends(int32_t Removed) {
  std::map<int32_t, TSetup_Send> Moved;
  for (auto& [Player, Send] : Setup_Sends) {
    if (Player == Removed) Abort_Setup_Send(Send);
    else Moved.emplace(Player > Removed ? Player - 1 : Player, std::move(Send));
  }
  Setup_Sends = std::move(Moved);
}

void TDlg_TcpIp_Host::Abort_Setup_Send(const TSetup_Send& Send) {
  if (Main != nullptr && Send.Watch.Post() != 0) Main->Get_Stream_Client().Abort(Send.Watch.Post());
}

bool TDlg_TcpIp_Host::Send_Turn_Files_To(int32_t Player) {
  // Each file under the name the turn wrote it, after the host's key, which
  // a player who holds none for the game keeps.
  const std::pair<std::string, const char*> Files[] = {
      {Host_Key_File_To_Send(), Host_Key_File_Kind},
      {Turn_Combat_File(), "Turn Combat Log File"},
      {Movement_Log_File(), "Turn Movement Log File"},
      {Events_File(Player), "Turn Player Events File"},
      {Stats_File(Player), "Turn Player Stats File"},
      {Settings().Session_Game_File, "Turn Game File"},
  };
  bool Sent_All = true;
  for (const auto& [File, Kind] : Files) {
    std::error_code Ec;
    if (File.empty() || !File_Exists(File) || std::filesystem::file_size(Disk_Path(File), Ec) == 0 || Ec) continue;
    Progress_Player = Player;
    Progress_File = File_Name_Part(File);
    // Each file waits until the receiver has confirmed it.
    Progress_Post = Send_File_To_Player(File, Player, Kind);
    if (!Wait_For_Send(Progress_Post)) {
      Sent_All = false;
      break;
    }
  }
  Progress_Player = 0;
  Progress_Post = 0;
  Progress_File.clear();
  Progress_Text.clear();
  update();
  return Sent_All;
}

void TDlg_TcpIp_Host::Report_Missing_Turn_Files() {
  const auto Missing = [this](const std::string& What, const std::string& File) {
    if (!File_Exists(File)) Host_Line(What + " cannot be found: " + File);
  };
  Missing("The turn's game file", Settings().Session_Game_File);
  // The first turn has no movement yet; a processed one always logs it.
  if (!Turn_Processed) return;
  Missing("The movement log", Movement_Log_File());
  if (Current_Game_Settings().Create_Combat_Replay) Missing("The combat file", Turn_Combat_File());
}

void TDlg_TcpIp_Host::Send_Turn_Files() {
  Progress_Text.clear();
  Report_Missing_Turn_Files();
  // Each seat's address stays known past a restart of the host.
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
    if (!Row_Address(Player).empty()) Keep_Seat_Address(Player, Row_Address(Player));
  // A player whose orders for this turn are in (a resumed game's Begin
  // Game) has played it: he is not told to play it again. An orders file
  // of an earlier turn is no such thing.
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
    if (!Row_Address(Player).empty() && !Orders_In(Player)) Send_Turn_And_Mark(Player);
  Send_Queued_Turns();
}

void TDlg_TcpIp_Host::Send_Turn_And_Mark(int32_t Player) {
  Sending = true;
  const bool Sent = Send_Turn_Files_To(Player);
  Sending = false;
  // An orders file may have come in during the send: its status stays.
  if (Has_Row(Player) && Settings().Session_Statuses[static_cast<size_t>(Player - 1)] != "Orders File Received")
    Set_Status(Player, Sent ? "" : "Send Failed");
  Refresh_Player_Table();
}

void TDlg_TcpIp_Host::Resend_Turn(int32_t Player) {
  // A send under way waits for its own answer: this one goes after it.
  if (Sending) {
    if (std::find(Queued_Turns.begin(), Queued_Turns.end(), Player) == Queued_Turns.end()) Queued_Turns.push_back(Player);
    return;
  }
  Send_Turn_And_Mark(Player);
  Send_Queued_Turns();
}

void TDlg_TcpIp_Host::Send_Queued_Turns() {
  while (!Queued_Turns.empty()) {
    const int32_t Player = Queued_Turns.front();
    Queued_Turns.erase(Queued_Turns.begin());
    if (!Row_Address(Player).empty()) Send_Turn_And_Mark(Player);
  }
}

std::string TDlg_TcpIp_Host::Send_Progress_Text(int32_t Player, const std::string& File, int64_t Sent, int64_t Total) {
  return "Plr " + std::to_string(Player) + " - " + File + " - " + std::to_string(Sent) + " of " +
         std::to_string(Total) + " sent";
}

void TDlg_TcpIp_Host::Show_Send_Progress() {
  if (Progress_Player == 0 || Main == nullptr) return;
  const TStream_Client& Client = Main->Get_Stream_Client();
  Progress_Text = Send_Progress_Text(Progress_Player, Progress_File, Client.Bytes_Sent_Of(Progress_Post),
                                     Client.Bytes_Total_Of(Progress_Post));
  update();
}

// --- files -------------------------------------------------------------------------------------------------------

std::string TDlg_TcpIp_Host::Empire_File(int32_t Player) { return Network_Temp_Folder() + std::to_string(Player) + ".emp"; }

std::string TDlg_TcpIp_Host::Orders_File(int32_t Player) { return ::Orders_File(static_cast<uint8_t>(Player)); }

// The player's history files as the save of the turn copied them beside it.
std::string TDlg_TcpIp_Host::Events_File(int32_t Player) {
  return Save_Copy_File(Turn_Game_File(), History_File_Name(static_cast<uint8_t>(Player), THistory_File::Events));
}

std::string TDlg_TcpIp_Host::Stats_File(int32_t Player) {
  return Save_Copy_File(Turn_Game_File(), History_File_Name(static_cast<uint8_t>(Player), THistory_File::Stats));
}

std::string TDlg_TcpIp_Host::Get_Empire_Name_Of_File(const std::string& File) const {
  TEmpire Scratch;
  if (!Load_Empire(Scratch, File, 0, false)) return std::string();
  return Scratch.Get_Name();
}

bool TDlg_TcpIp_Host::Empire_Files_Expected() const {
  // From the setup file's sending until the first turn is made.
  const int32_t State = Get_State();
  return !Resumed && State >= 2 && State <= 4;
}

bool TDlg_TcpIp_Host::Orders_Expected() const {
  // Once a turn is out, and not while the next is made from the orders in:
  // orders for a turn already being made would be confirmed and never read.
  const int32_t State = Get_State();
  return !Generating && State >= 6 && State <= 8;
}

uint64_t TDlg_TcpIp_Host::Stream_Allowance(const std::string& Name, const std::string& Peer, uint64_t Size) const {
  std::string Address;
  std::string Kind;
  // The game never sends an empty file: an empty one is nobody's.
  if (Size == 0 || !Split_Stream_Name(Name, Address, Kind) || Address != Peer) return 0;
  if (Find_Player_By_Address(Address) == 0) return 0;
  if (Kind == "Player Empire File") return Empire_Files_Expected() ? Max_Empire_File_Size : 0;
  if (Kind == "Player Orders File") return Orders_Expected() ? Max_Orders_File_Size : 0;
  return 0;
}

void TDlg_TcpIp_Host::Receive_File(const std::string& Name, const std::string& Peer, TReceived_File& Stream) {
  // The same rule as for the header: the state may have moved on while the
  // stream came in.
  const uint64_t Allowed = Stream_Allowance(Name, Peer, Stream.Size());
  if (Allowed == 0 || Stream.Size() > Allowed) return;
  std::string Address;
  std::string Kind;
  Split_Stream_Name(Name, Address, Kind);
  const int32_t Player = Find_Player_By_Address(Address);
  const auto Row = static_cast<size_t>(Player - 1);
  TGame_Settings& S = Settings();
  if (Kind == "Player Empire File") {
    const std::string File = Empire_File(Player);
    if (!Save_Stream_To_File(Stream, File)) return;
    const std::string Empire_Name = Get_Empire_Name_Of_File(File);
    if (Empire_Name.empty()) {
      // Nothing the game could start with: the player sends another.
      Remove_File(File);
      S.Session_Statuses[Row] = "Empire File Invalid";
      Refresh_Player_Table();
      return;
    }
    S.Session_Statuses[Row] = "Empire File Received";
    S.Session_Empire_Names[Row] = Empire_Name;
    // The reply is to his stream: a failed one puts up no box either.
    if (Awaiting_New_Number.erase(Address) > 0)
      Send_Connect_Reply("Player Reconnected Successfully", Player, TSend_Cause::Reply);
    if (Get_State() == 3 && All_Empire_Files_Received()) Set_State(4);
    Refresh_Player_Table();
  } else if (Kind == "Player Orders File") {
    const bool Send_Failed = S.Session_Statuses[Row] == "Send Failed";
    Store_Orders(Player, Stream);
    if (Get_State() == 7 && All_Orders_Received()) Set_State(8);
    Refresh_Player_Table();
    // His turn did not reach him, and he is there now: it goes again, before
    // he hears whether his file was taken.
    if (Send_Failed && !Orders_In(Player)) Resend_Turn(Player);
  }
}

void TDlg_TcpIp_Host::Store_Orders(int32_t Player, TReceived_File& Stream) {
  // Orders for another turn (ended after this one was made) would stand
  // for this turn's, and be refused when it is processed; a file whose head
  // cannot be read is nobody's orders, and would stop the turn on a box.
  // Neither is taken, so his window says the file did not arrive, and the
  // orders already in stay.
  const std::string Refusal = Orders_Refusal(Player, Stream.Temp_Path());
  if (!Refusal.empty()) {
    Host_Line(Refusal);
    return;
  }
  if (Save_Stream_To_File(Stream, Orders_File(Player))) Set_Status(Player, "Orders File Received");
}

std::string TDlg_TcpIp_Host::Orders_Refusal(int32_t Player, const std::string& File) {
  const std::string Target = Orders_File(Player);
  bool Readable = true;
  std::string Why = Player_Changes_File_Mismatch(File, Target, Player, Turn_Out(), Readable);
  if (Why.empty() && !Readable) Why = Unreadable_Orders_Text(Target);
  if (Why.empty()) return Why;
  const std::string Who = Has_Row(Player) ? Settings().Session_Player_Names[static_cast<size_t>(Player - 1)]
                                          : "player " + std::to_string(Player);
  return "The orders of " + Who + " were refused: " + Why;
}

void TDlg_TcpIp_Host::Keep_Turn_Out() {
  // The game loaded as the turn goes out is the one its file holds (made
  // here, or the resumed game) and the one the next turn is made from.
  const TTurn_Ids Turn = Loaded_Turn_Ids();
  TGame_Settings& S = Settings();
  S.Session_Turn_Known = true;
  S.Session_Turn_Date = Turn.Date;
  S.Session_Turn_Game_Id = Turn.Game_Id;
  S.Session_Turn_Id = Turn.Turn_Id;
}

bool TDlg_TcpIp_Host::Orders_In(int32_t Player) {
  const std::string File = Orders_File(Player);
  if (!File_Exists(File)) return false;
  bool Readable = true;
  return Player_Changes_File_Mismatch(File, File, Player, Turn_Out(), Readable).empty();
}

std::vector<std::string> TDlg_TcpIp_Host::Orders_Left_Out() const {
  std::vector<std::string> Lines;
  for (int32_t Player = 1; Player <= Empire_Count; ++Player) {
    const TEmpire* Empire = Empires().Get(Player);
    if (Empire == nullptr || Empire->Computer_Controlled || Empire->Eliminated) continue;
    const std::string File = Orders_File(Player);
    std::string Why;
    bool Readable = true;
    if (!File_Exists(File))
      Why = "no orders file came.";
    else if (Why = Player_Changes_File_Mismatch(File, File, Player, Turn_Out(), Readable); Why.empty() && !Readable)
      Why = Unreadable_Orders_Text(File);
    if (Why.empty()) continue;
    const std::string Who = Has_Row(Player) ? Settings().Session_Player_Names[static_cast<size_t>(Player - 1)]
                                            : Empire->Get_Name();
    Lines.push_back("The turn leaves out the orders of " + Who + " (the computer plays the " + Empire->Get_Name() +
                    "): " + Why);
  }
  return Lines;
}

std::string TDlg_TcpIp_Host::Seat_Address_File() {
  const std::string Base = Current_Game_Base();
  return Base.empty() ? std::string() : Game_Options().Get_Save_Game_Folder() + Base + "_host_seats.txt";
}

void TDlg_TcpIp_Host::Load_Seat_Addresses() {
  Kept_Seat_Addresses.assign(static_cast<size_t>(Max_Session_Players) + 1, std::string());
  const std::string File = Seat_Address_File();
  std::string Content;
  // A few lines of a number and an address: anything longer is no such file.
  if (File.empty() || !File_Exists(File) || !Read_Text_File(File, Content, 4096)) return;
  for (const std::string& Line : Split_Text_Lines(Content)) {
    const size_t Blank = Line.find(' ');
    if (Blank == std::string::npos) continue;
    const int32_t Seat = Network_Player_Number(Line.substr(0, Blank));
    const std::string Address = Line.substr(Blank + 1);
    if (Seat > 0 && Is_Ipv4_Address(Address)) Kept_Seat_Addresses[static_cast<size_t>(Seat)] = Address;
  }
}

void TDlg_TcpIp_Host::Keep_Seat_Address(int32_t Seat, const std::string& Address) {
  if (Seat <= 0 || Seat > Max_Session_Players || !Is_Ipv4_Address(Address)) return;
  std::string& Kept = Kept_Seat_Addresses[static_cast<size_t>(Seat)];
  if (Kept == Address) return;
  Kept = Address;
  const std::string File = Seat_Address_File();
  if (File.empty()) return;
  std::string Text;
  for (int32_t N = 1; N <= Max_Session_Players; ++N)
    if (!Kept_Seat_Addresses[static_cast<size_t>(N)].empty())
      Text += std::to_string(N) + " " + Kept_Seat_Addresses[static_cast<size_t>(N)] + "\n";
  // Only a preference is lost when it cannot be written.
  Save_Stream_To_File(Text, File);
}

std::string TDlg_TcpIp_Host::Seat_Last_Address(int32_t Seat) const {
  const std::string Row = Row_Address(Seat);
  if (!Row.empty() || Seat <= 0 || static_cast<size_t>(Seat) >= Kept_Seat_Addresses.size()) return Row;
  return Kept_Seat_Addresses[static_cast<size_t>(Seat)];
}

bool TDlg_TcpIp_Host::All_Empire_Files_Received() const {
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
    if (!File_Exists(Empire_File(Player))) return false;
  return true;
}

bool TDlg_TcpIp_Host::All_Orders_Received() const {
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
    if (!Row_Address(Player).empty() && !Orders_In(Player)) return false;
  return true;
}

void TDlg_TcpIp_Host::Check_Orders_Files() {
  for (int32_t Player = 1; Player <= Get_Session_Player_Count(); ++Player)
    if (Orders_In(Player)) Set_Status(Player, "Orders File Received");
  if (All_Orders_Received() && Get_State() == 7) Set_State(8);
  Refresh_Player_Table();
}

// --- turns ---------------------------------------------------------------------------------------------------------

int32_t TDlg_TcpIp_Host::Roll_Random_Empires(int32_t Setting, bool Neutral, int32_t Empires_Now) {
  int32_t Count = 1;
  switch (Setting) {
    case 1: Count = Random_Range(1, 3); break;
    case 2: Count = Random_Range(3, 7); break;
    case 3: Count = Random_Range(6, 10); break;
    default: break;
  }
  if (Neutral) Count = std::min(Count, 5);
  return std::max(0, std::min(Count, Max_Empires - Empires_Now));
}

bool TDlg_TcpIp_Host::Load_Empire_Files() {
  if (Empire_Count == 0 && !Load_Player_Empires()) return false;
  const TGame_Options& Options = Game_Options();
  if (Options.Random_Computer_Empires) {
    const int32_t Count = Roll_Random_Empires(Options.Computer_Player_Count, false, Empire_Count);
    if (Count > 0) Add_Computer_Players(Count, Options.Computer_Difficulty, false);
  }
  if (Options.Random_Neutral_Empires) {
    const int32_t Count = Roll_Random_Empires(Options.Computer_Player_Count, true, Empire_Count);
    if (Count > 0) Add_Computer_Players(Count, Options.Computer_Difficulty, true);
  }
  if (Main != nullptr) Main->Start_New_Game(Map_Pending, true);
  for (int32_t Player = Get_Session_Player_Count() + 1; Player <= Empire_Count; ++Player)
    if (const TEmpire* Empire = Empires().Get(Player)) Add_Row(Empire->Get_Name(), "[Computer]", "", "");
  Refresh_Player_Table();
  std::string File;
  if (!Save_Distribution_Game(File, true)) return false;
  Settings().Session_Game_File = File;
  return true;
}

void TDlg_TcpIp_Host::Generate_Turn() {
  Generating = true;
  const int32_t Date = Game_Date;
  std::string File = Settings().Session_Game_File;
  // Read before the turn, which takes the files away.
  const std::vector<std::string> Left_Out = Orders_Left_Out();
  const bool Done = Run_Host_Turn(File, true);
  Generating = false;
  if (Done) {
    for (const std::string& Line : Left_Out) Host_Line(Line);
    Settings().Session_Game_File = File;
    Turn_Processed = true;
    Set_State(6);
    Refresh_Player_Table();
    return;
  }
  // A turn made but not saved goes back to the game of the turn, so the
  // next try makes the same turn from the players' orders.
  if (Game_Date != Date && File_Exists(Settings().Session_Game_File))
    Load_Game(Settings().Session_Game_File, false, true, true, true, false);
  Show_Ok_Message("Turn Generation Error", "Unable to generate the turn.");
  Set_State(8);
  Refresh_Player_Table();
}

// --- painting ---------------------------------------------------------------------------------------------------------

void TDlg_TcpIp_Host::Paint_Status(TCanvas& C) {
  C.Brush.Style = TBrush_Style::Solid;
  C.Brush.Colour = 0;
  C.Fill_Rect(Bounds(10, 360, 730, 60));
  C.Brush.Style = TBrush_Style::Clear;
  Set_Medium_Font(C.Font);
  C.Font.Colour = Label_Colour;
  C.Text_Out(10, 360, "IP Addresses: ");
  Set_Medium_Font(C.Font);
  C.Text_Out(110, 360, Address_Text);
  C.Text_Out(10, 380, Get_State_Name(Get_State()));
  if (!Progress_Text.empty()) C.Text_Out(10, 400, Progress_Text);
  else if (!Notice_Text.empty()) C.Text_Out(10, 400, Notice_Text);
}

void TDlg_TcpIp_Host::Paint() {
  if (!Paint_Title_And_Chat()) Paint_Status(Canvas());
}

// --- callers -------------------------------------------------------------------------------------------------------------

bool Run_Tcp_Ip_Host_Session(QWidget* Owner, bool Resume, bool Map_Pending, bool& Play) {
  auto Window = std::make_unique<TDlg_TcpIp_Host>(Owner, Frm_Tactical);
  if (Resume) Window->Resume_Session();
  else Window->Start_New_Session();
  Window->Set_Map_Pending(Map_Pending);
  Window->Show_Modal();
  Play = Window->Play_Chosen();
  return Window->Quit_Chosen();
}

bool Run_Tcp_Ip_Host(QWidget* Owner, bool& Play) {
  auto Window = std::make_unique<TDlg_TcpIp_Host>(Owner, Frm_Tactical);
  Window->Show_Modal();
  Play = Window->Play_Chosen();
  return Window->Quit_Chosen();
}
