#pragma once
// What the TCP/IP window tests share: a stand-in machine on a loopback
// address.
#include <gtest/gtest.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "interface/FrmTactical.h"
#include "interface/GameSetupTestSupport.h"
#include "interface/InterfaceTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "platform/SettingsStore.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/HostPasswordChecks.h"
#include "setup/TcpIpFunctions.h"
#include "source_music/DSMixer.h"
#include "turns/GameFiles.h"

namespace Tcp_Ip_Test {

// The game's ports for this test process alone, so runs side by side do not
// meet: a pair from 12000 to 31999, below the ports the system hands out to
// outgoing connections (32768 up), any of which a connection of this
// machine could hold.
inline uint16_t Port_Base_Of_This_Process() { return static_cast<uint16_t>(12000 + (getpid() % 10000) * 2); }

// A stand-in's port that will not open stops the test there and then, by
// its port: a stand-in that is deaf would only show as a wait timed out.
inline void Require_Listening(bool Listening, const std::string& Address, const char* What,
                              const TPort_Failure& Failure) {
  if (Listening) return;
  throw std::runtime_error(std::string("the ") + What + " port " + std::to_string(Failure.Port) + " on " + Address +
                           " cannot be opened" + (Failure.In_Use ? " (another socket holds it)" : "") + ": " +
                           Failure.Reason);
}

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

// The host's game: simultaneous turns on machines of their own, one small
// quadrant.
inline void Set_Host_Game_Options() {
  TGame_Options& Options = Game_Options();
  Options.Game_File_Name = "Rift";
  Options.Quadrant_Size = 1;
  Options.Simultaneous_Movement = true;
  Options.Turn_Based_Movement = false;
  Options.Play_Style = 2;
  Options.Connection = 2;
  // As the setup screen does when the host accepts it.
  Options.Compute_Data_Checksums();
}

// A player's orders file for the turn of the game loaded now, as his End
// Turn writes it (through a scratch file in Folder): its bytes. A player
// with no empire in the game gets one for the time of the writing.
inline std::string Orders_For_Loaded_Turn(uint8_t Player, const std::string& Folder) {
  const bool Made = Empires().Get(Player) == nullptr;
  if (Made) Empires().Create(Player);
  const uint8_t Was = Current_Player;
  Current_Player = Player;
  const std::string File = Folder + "made.plr";
  const bool Saved = Save_Player_Changes_File(File);
  Current_Player = Was;
  if (Made) Empires().Free(Player);
  std::string Bytes;
  if (!Saved || !Read_Text_File(File, Bytes)) throw std::runtime_error("no orders file could be written in " + Folder);
  return Bytes;
}

// The setup file a host sends for the game Game (written through a scratch
// file in Folder): its bytes. The game's file name is left empty after, as
// a player's is before the setup is read.
inline std::string Game_Setup_For(const std::string& Game, const std::string& Folder) {
  Game_Options().Game_File_Name = Game;
  const std::string File = Folder + "sent.dat";
  const bool Saved = Save_Game_Setup(File);
  Game_Options().Game_File_Name = "";
  std::string Bytes;
  if (!Saved || !Read_Text_File(File, Bytes)) throw std::runtime_error("no setup file could be written in " + Folder);
  return Bytes;
}

// A wrong password's proof for the seat Name from Address, waiting to be
// checked; Own when it comes from the address the seat was last taken from.
inline TPassword_Check Guessed_Password_Check(const std::string& Address, const std::string& Name, bool Own = false) {
  TPassword_Check Check;
  Check.Address = Address;
  Check.Name = Name;
  Check.Password = "guess";
  Check.From_Seat_Address = Own;
  return Check;
}

// A machine of the game stood in for by sockets on one loopback address:
// it keeps the datagrams and files it receives and can say or post
// anything, under any name.
struct TPeer {
  explicit TPeer(const std::string& Address, bool Serve_Files = true) : Address(Address) {
    const bool Hearing = Udp.Listen(Address, Game_Datagram_Port());
    Require_Listening(Hearing, Address, "datagram", Udp.Listen_Failure());
    Udp.On_Data_Received = [this](int32_t, const std::string&) { Received.push_back(Udp.Read_Pending()); };
    Client.Set_Local_Address(Address);
    if (Serve_Files) {
      const bool Serving = Server.Listen(Address, Game_Stream_Port());
      Require_Listening(Serving, Address, "stream", Server.Listen_Failure());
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

// A message from the host's address to the player window on 127.0.0.2,
// then a chat line that shows it was read.
inline void Say_Then_Chat(TPeer& Host, const std::vector<std::string>& Message) {
  const size_t Before = Game_Settings->Player_Chat.size();
  Host.Say("127.0.0.2", Message);
  Host.Say("127.0.0.2", {"Host Chat Message", "mark"});
  ASSERT_TRUE(Ui_Test::Wait_Until([&] { return Game_Settings->Player_Chat.size() > Before; }));
}

// The host's lines that begin so.
inline size_t Host_Lines(const std::string& Start) {
  const std::vector<std::string>& Chat = Game_Settings->Host_Chat;
  return static_cast<size_t>(
      std::count_if(Chat.begin(), Chat.end(), [&](const std::string& Line) { return Line.rfind(Start, 0) == 0; }));
}

// The tests of whole network games: a program folder with the shipped rule
// data and its save and temp folders, silent, a settings store of its own,
// and every question answered Yes. Main is the machine's main window once
// the test makes one.
class TRule_Data_Machine_Test : public ::testing::Test {
protected:
  void SetUp() override {
    TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });
    Saved_Store = Get_Settings_Store_Folder();
    Set_Settings_Store_Folder(Folder.Tree.Path() + "store");
    Saved_Machine = Machine_Options;
    Machine_Options.Play_Sounds = false;
    Machine_Options.Last_Saved_Game_Name.clear();
    Folder.Tree.Make_Folder("saves");
    Folder.Tree.Make_Folder("temp");
    Interface_Hooks().Ask_Yes_No = [](const std::string&, const std::string&) { return true; };
  }
  void TearDown() override {
    Main.reset();
    Reset_Local_Host_Addresses();
    Set_Game_Ports(Datagram_Port, Stream_Port);
    Machine_Options = Saved_Machine;
    Set_Settings_Store_Folder(Saved_Store);
    TDSMixer::Set_Device_Opener(nullptr);
  }

  TScoped_Interface_Hooks Hooks;
  Setup_Test::TSetup_Folder Folder;
  std::string Saved_Store;
  TMachine_Options Saved_Machine;
  std::unique_ptr<TFrm_Tactical> Main;
};

// The TCP/IP windows' tests: a program folder of the test's own with its
// save folder, the game's ports of this process, no empires, the quickest
// password hashes, and no host or name another test typed remembered. A
// main window, whose network components a window borrows, comes with
// As_Machine.
class TTcp_Ip_Window_Test : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    Folder = std::make_unique<TProgram_Folder_Scope>();
    Folder->Tree.Make_Folder("temp");
    Folder->Tree.Make_Folder("saves");
    Set_Game_Ports(Port_Base_Of_This_Process(), Port_Base_Of_This_Process() + 1);
    Reset_Game_Options();
    Reset_Empires();
    Empire_Count = 0;
    Game_Options().Save_Folder = Folder->Tree.Path() + "saves/";
    Game_Options().Game_File_Name = "Rift";
    Machine_Options.Play_Sounds = false;
    TDlg_TcpIp_Host::Forget_Password_Failures();
    Use_Minimum_Password_Hash_Limits();
    Machine_Options.Host_Addresses = {};
    Machine_Options.Player_Names = {};
    Save_Machine_Options();
  }
  void TearDown() override {
    TDlg_TcpIp_Host::Forget_Password_Failures();
    Use_Interactive_Password_Hash_Limits();
    Main.reset();
    Reset_Local_Host_Addresses();
    Set_Game_Ports(Datagram_Port, Stream_Port);
    Reset_Empires();
    Empire_Count = 0;
    Reset_Game_Options();
    Folder.reset();
    TPicture_Test::TearDown();
  }
  // The main window whose network components the window borrows, as the
  // machine at Address.
  void As_Machine(const std::string& Address) {
    Set_Local_Host_Addresses({Address});
    Main = std::make_unique<TFrm_Tactical>();
    // The main window starts with fresh options.
    Game_Options().Save_Folder = Folder->Tree.Path() + "saves/";
    Game_Options().Game_File_Name = "Rift";
  }
  // The host's table: rows of empire, player, address and status.
  static void Rows(const std::vector<std::vector<std::string>>& Table) {
    TGame_Settings& S = *Game_Settings;
    S.Session_Empire_Names.clear();
    S.Session_Player_Names.clear();
    S.Session_Addresses.clear();
    S.Session_Statuses.clear();
    for (const std::vector<std::string>& Row : Table) {
      S.Session_Empire_Names.push_back(Row[0]);
      S.Session_Player_Names.push_back(Row[1]);
      S.Session_Addresses.push_back(Row[2]);
      S.Session_Statuses.push_back(Row[3]);
    }
  }
  static std::string Status(size_t Row) { return Game_Settings->Session_Statuses[Row]; }
  static size_t Host_Lines(const std::string& Start) { return Tcp_Ip_Test::Host_Lines(Start); }

  // An empire file as a player's window sends it (with its password when
  // one is given): its name in the program folder.
  std::string Made_Empire_File(const std::string& Name, const std::string& Password = "") {
    TEmpire Empire;
    Empire.Empire_Name = Name;
    Empire.Empire_Type = "Union";
    if (!Password.empty()) Empire.Set_Email_And_Password("", Password);
    const std::string File = Folder->Tree.Path() + "made.emp";
    EXPECT_TRUE(Save_Empire(Empire, File, false));
    return File;
  }

  std::unique_ptr<TProgram_Folder_Scope> Folder;
  std::unique_ptr<TFrm_Tactical> Main;
};

}  // namespace Tcp_Ip_Test
