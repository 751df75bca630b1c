// A player who comes to the host while it waits for the empire files:
// back after his program ended before his empire was in, or new. The host
// window runs in this process on 127.0.0.1, the players are stand-in
// sockets on other loopback addresses.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "interface/TcpIpTestSupport.h"
#include "interface/UiTestSupport.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "setup/TcpIpWindowParts.h"
#include "turns/GameFiles.h"

namespace Tcp_Ip_Host_Rejoin {

using Tcp_Ip_Test::TPeer;
using Ui_Test::Wait_Until;

constexpr const char* Host_Address = "127.0.0.1";

class Tcp_Ip_Host_Rejoin : public Tcp_Ip_Test::TTcp_Ip_Window_Test {
protected:
  void SetUp() override {
    TTcp_Ip_Window_Test::SetUp();
    As_Machine(Host_Address);
    Tcp_Ip_Test::Set_Host_Game_Options();
  }
  // The kinds of the files the peer received, by the stream names the host
  // gave them.
  static std::multiset<std::string> Kinds(const TPeer& Peer) {
    std::multiset<std::string> Found;
    for (const auto& File : Peer.Files) {
      std::string Address;
      std::string Kind;
      if (Split_Stream_Name(File.first, Address, Kind) && Address == Peer.Address) Found.insert(Kind);
    }
    return Found;
  }
  static const std::string* Setup_Of(const TPeer& Peer) {
    for (const auto& File : Peer.Files)
      if (File.first == Peer.Address + "::Game Setup File") return &File.second;
    return nullptr;
  }
  // An empire file with its password, as a player's window sends it.
  std::string Empire_File_Bytes(const std::string& Name, const std::string& Password) {
    std::string Bytes;
    EXPECT_TRUE(Read_Text_File(Made_Empire_File(Name, Password), Bytes));
    return Bytes;
  }
};

// Alice's program ended before her empire was in: she connects again and
// gets the reply, then the host's key and the game's setup (written again
// when it is gone), as at Begin Game. Bob's empire is in: he gets the reply
// and nothing more. Carol, a new name, is where Alice is and gets them too.
TEST_F(Tcp_Ip_Host_Rejoin, APlayerWhoseEmpireIsNotInGetsTheSetupAgain) {
  TDlg_TcpIp_Host Host(nullptr, Main.get());
  Host.Start_New_Session();
  TPeer Alice("127.0.0.2"), Bob("127.0.0.3"), Carol("127.0.0.4");
  Alice.Say(Host_Address, {"Player Connect", "Alice", "127.0.0.2"});
  Bob.Say(Host_Address, {"Player Connect", "Bob", "127.0.0.3"});
  ASSERT_TRUE(Wait_Until([&] { return Get_Session_Player_Count() == 2; }));
  Host.Button_Click(TDlg_TcpIp_Host::Id_Begin_Game);
  ASSERT_EQ(Host.Get_State(), 3);
  const std::multiset<std::string> Setup_Kinds = {"Game Setup File", Host_Key_File_Kind};
  ASSERT_TRUE(Wait_Until([&] { return Kinds(Alice) == Setup_Kinds && Kinds(Bob) == Setup_Kinds; }));
  ASSERT_TRUE(Bob.Post(Host_Address, "127.0.0.3::Player Empire File", Empire_File_Bytes("Korra", "amber tide")));
  ASSERT_TRUE(Wait_Until([] { return Status(1) == "Empire File Received"; }));
  ASSERT_EQ(Host.Get_State(), 3);

  for (TPeer* Peer : {&Alice, &Bob}) {
    Peer->Received.clear();
    Peer->Files.clear();
  }
  // Gone, as a host window made again takes it away.
  ASSERT_TRUE(std::filesystem::remove(Disk_Path(Network_Setup_File())));
  Alice.Say(Host_Address, {"Player Connect", "Alice", "127.0.0.2"});
  ASSERT_TRUE(Wait_Until([&] { return !Alice.Received.empty() && Kinds(Alice) == Setup_Kinds; }));
  EXPECT_EQ(Alice.Received, std::vector<std::string>{"Player Reconnected Successfully\r\n1\r\nrift\r\n"});
  EXPECT_EQ(Status(0), "Connected");

  ASSERT_TRUE(Bob.Claim_Seat(Host_Address, "Bob", "amber tide"));
  ASSERT_TRUE(Wait_Until([&] { return Bob.Heard("Player Reconnected Successfully\r\n2\r\nrift\r\n"); }));
  // A file posted to him would be under way or in by now.
  ASSERT_TRUE(Wait_Until([&] { return !Main->Get_Stream_Client().Busy(); }));
  EXPECT_TRUE(Bob.Files.empty());

  Carol.Say(Host_Address, {"Player Connect", "Carol", "127.0.0.4"});
  ASSERT_TRUE(Wait_Until([&] { return !Carol.Received.empty() && Kinds(Carol) == Setup_Kinds; }));
  EXPECT_EQ(Carol.Received, std::vector<std::string>{"Player Connected Successfully\r\n3\r\nrift\r\n"});
  EXPECT_EQ(Host.Get_State(), 3);

  // The setup sent again is the game's.
  const std::string* Setup = Setup_Of(Alice);
  ASSERT_NE(Setup, nullptr);
  EXPECT_EQ(*Setup_Of(Carol), *Setup);
  Folder->Tree.Write("got.dat", *Setup);
  Reset_Game_Options();
  ASSERT_TRUE(Load_Game_Setup(Folder->Tree.Path() + "got.dat"));
  EXPECT_EQ(Game_Options().Game_File_Name, "Rift");
  EXPECT_EQ(Game_Options().Quadrant_Size, 1);
  EXPECT_TRUE(Game_Options().Simultaneous_Movement);
}

}  // namespace Tcp_Ip_Host_Rejoin
