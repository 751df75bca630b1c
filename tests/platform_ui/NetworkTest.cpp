// The network components of a TCP/IP game on loopback: opening the game's
// ports, the machine's addresses, and files received over streams.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Network.h"

namespace Network_Test {

template <class T>
bool Wait_For(T Done, int Milliseconds = 10000) {
  QElapsedTimer Clock;
  Clock.start();
  while (!Done() && Clock.elapsed() < Milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return Done();
}

// A second program asking for the ports another already holds on the same
// address is told which ports, and keeps neither open.
TEST(Network_Ports, APortHeldByAnotherSocketIsNamedAndNothingStaysOpen) {
  TDatagram_Socket First_Datagrams;
  TStream_Server First_Streams;
  ASSERT_TRUE(Open_Network_Ports(First_Datagrams, 0, First_Streams, 0, "127.0.0.1").empty());
  const uint16_t Datagram_Port = First_Datagrams.Local_Port();
  const uint16_t Stream_Port = First_Streams.Local_Port();

  struct TCase {
    const char* What;
    std::string First_Address;  // where the first program listens ("": every address)
    bool Hold_Datagrams, Hold_Streams;
  };
  const TCase Cases[] = {
      {"both held", "127.0.0.1", true, true},
      {"only the stream port held", "127.0.0.1", false, true},
      {"only the datagram port held", "127.0.0.1", true, false},
      {"both held on every address", "", true, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    First_Datagrams.Close();
    First_Streams.Close();
    ASSERT_TRUE(!Case.Hold_Datagrams || First_Datagrams.Listen(Case.First_Address, Datagram_Port));
    ASSERT_TRUE(!Case.Hold_Streams || First_Streams.Listen(Case.First_Address, Stream_Port));

    TDatagram_Socket Datagrams;
    TStream_Server Streams;
    const std::vector<TPort_Failure> Failed =
        Open_Network_Ports(Datagrams, Datagram_Port, Streams, Stream_Port, "127.0.0.1");
    std::vector<uint16_t> Expected;
    if (Case.Hold_Datagrams) Expected.push_back(Datagram_Port);
    if (Case.Hold_Streams) Expected.push_back(Stream_Port);
    std::vector<uint16_t> Named;
    for (const TPort_Failure& Failure : Failed) {
      Named.push_back(Failure.Port);
      EXPECT_TRUE(Failure.In_Use);
      EXPECT_FALSE(Failure.Reason.empty());
    }
    EXPECT_EQ(Named, Expected);
    // The half that could be opened was closed again: a third program gets it.
    EXPECT_EQ(Datagrams.Local_Port(), 0);
    EXPECT_EQ(Streams.Local_Port(), 0);
    TDatagram_Socket Third_Datagrams;
    TStream_Server Third_Streams;
    EXPECT_TRUE(Case.Hold_Datagrams || Third_Datagrams.Listen("127.0.0.1", Datagram_Port));
    EXPECT_TRUE(Case.Hold_Streams || Third_Streams.Listen("127.0.0.1", Stream_Port));
  }
}

// --- the machine's addresses ------------------------------------------------------------------------------

bool Is_Loopback(const std::string& Address) { return Address.rfind("127.", 0) == 0; }

TEST(Network_Addresses, TheInterfacesAreListedWithLoopbackLast) {
  Reset_Local_Host_Addresses();
  const std::vector<std::string> Addresses = Local_Host_Addresses();
  ASSERT_FALSE(Addresses.empty());
  for (const std::string& Address : Addresses) EXPECT_TRUE(Is_Ipv4_Address(Address)) << Address;
  // Every outside address before the first loopback one, which is there.
  const auto First_Loopback = std::find_if(Addresses.begin(), Addresses.end(), Is_Loopback);
  ASSERT_NE(First_Loopback, Addresses.end());
  EXPECT_TRUE(std::all_of(First_Loopback, Addresses.end(), Is_Loopback));
  EXPECT_NE(std::find(Addresses.begin(), Addresses.end(), "127.0.0.1"), Addresses.end());
  EXPECT_FALSE(Local_Host_Addresses_Set());
}

TEST(Network_Addresses, TheAddressTowardsAHostIsTheOneItsRouteLeavesFrom) {
  Reset_Local_Host_Addresses();
  EXPECT_EQ(Local_Address_Towards("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(Local_Address_Towards(""), "");
  EXPECT_EQ(Local_Address_Towards("host.example"), "");
  // A process standing in for a machine of its own speaks from its address.
  Set_Local_Host_Addresses({"127.0.0.9"});
  EXPECT_EQ(Local_Address_Towards("127.0.0.1"), "127.0.0.9");
  Reset_Local_Host_Addresses();
}

TEST(Network_Addresses, TheEnvironmentGivesAProcessAnAddressOfItsOwn) {
  Reset_Local_Host_Addresses();
  qputenv(Local_Address_Variable, " 127.0.0.7 ");
  EXPECT_EQ(Local_Host_Addresses(), std::vector<std::string>{"127.0.0.7"});
  EXPECT_TRUE(Local_Host_Addresses_Set());
  EXPECT_EQ(Local_Address_Towards("127.0.0.1"), "127.0.0.7");
  // What the test set itself comes first.
  Set_Local_Host_Addresses({"127.0.0.8"});
  EXPECT_EQ(Local_Host_Addresses(), std::vector<std::string>{"127.0.0.8"});
  Reset_Local_Host_Addresses();
  // Not an address: the machine's own.
  qputenv(Local_Address_Variable, "somewhere");
  EXPECT_FALSE(Local_Host_Addresses_Set());
  qunsetenv(Local_Address_Variable);
}

// --- files over streams ----------------------------------------------------------------------------------

std::vector<std::filesystem::path> Files_In(const std::string& Folder) {
  std::vector<std::filesystem::path> Found;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder)) Found.push_back(Entry.path());
  return Found;
}

std::string File_Content(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// A stream server on loopback, spooling into a folder of its own, with
// what its receiver does with each whole stream.
struct TReceiver {
  TReceiver() {
    Spool = Folder.path().toStdString() + "/spool";
    Targets = Folder.path().toStdString() + "/saves";
    std::filesystem::create_directories(Spool);
    std::filesystem::create_directories(Targets);
    Server.Set_Spool_Folder(Spool);
    EXPECT_TRUE(Server.Listen("127.0.0.1", 0));
    Server.On_Message = [this](const std::string& Name, const std::string& Peer, TReceived_File& Stream) {
      Names.push_back(Name);
      Peers.push_back(Peer);
      if (Handle) Handle(Stream);
    };
  }
  std::string Target(const std::string& Name) const { return Targets + "/" + Name; }
  QTemporaryDir Folder;
  std::string Spool, Targets;
  TStream_Server Server;
  std::function<void(TReceived_File&)> Handle;
  std::vector<std::string> Names, Peers;
};

TStream_Client::TPost_Result Settled(const TStream_Client& Client, int64_t Post) {
  Wait_For([&] { return Client.Result_Of(Post) != TStream_Client::TPost_Result::Pending; }, 60000);
  return Client.Result_Of(Post);
}

// A turn file of a large galaxy: written to disk as it comes, renamed into
// place whole, and only then confirmed.
TEST(Network_Streams, ALargeFileArrivesWholeThroughATemporaryFile) {
  TReceiver Receiver;
  std::string Bytes(32u * 1024 * 1024, '\0');
  for (size_t I = 0; I < Bytes.size(); ++I) Bytes[I] = static_cast<char>((I * 131) >> 7);
  const std::string Target = Receiver.Target("rift.gam");
  {
    std::ofstream Old(Target, std::ios::binary);
    Old << "the previous turn";
  }
  // While the stream comes in, its bytes so far lie in the spool folder and
  // the old target is untouched.
  uint64_t Seen_On_Disk = 0;
  bool Target_Kept = true;
  Receiver.Server.On_Packet_Received = [&] {
    for (const auto& Path : Files_In(Receiver.Spool)) Seen_On_Disk = std::max<uint64_t>(Seen_On_Disk, file_size(Path));
    Target_Kept = Target_Kept && File_Content(Target) == "the previous turn";
  };
  bool Temp_Was_In_Spool = false;
  Receiver.Handle = [&](TReceived_File& Stream) {
    Temp_Was_In_Spool = std::filesystem::path(Stream.Temp_Path()).parent_path() == Receiver.Spool;
    EXPECT_EQ(Stream.Size(), Bytes.size());
    EXPECT_TRUE(Stream.Commit_To(Target));
  };
  TStream_Client Client;
  const int64_t Post = Client.Post("127.0.0.1", Receiver.Server.Local_Port(), "127.0.0.1::Turn Game File", Bytes);
  ASSERT_GT(Post, 0);
  EXPECT_EQ(Settled(Client, Post), TStream_Client::TPost_Result::Confirmed);
  ASSERT_EQ(Receiver.Names, std::vector<std::string>{"127.0.0.1::Turn Game File"});
  EXPECT_EQ(Receiver.Peers.front(), "127.0.0.1");
  EXPECT_TRUE(Temp_Was_In_Spool);
  EXPECT_GT(Seen_On_Disk, 0u);
  EXPECT_LT(Seen_On_Disk, Bytes.size());
  EXPECT_TRUE(Target_Kept);
  EXPECT_TRUE(File_Content(Target) == Bytes);
  EXPECT_TRUE(Files_In(Receiver.Spool).empty());
}

// What the receiver does with a whole stream decides whether the sender
// hears it arrived, and nothing it leaves stays on disk.
TEST(Network_Streams, OnlyAStreamTheReceiverTakesIsConfirmed) {
  struct TCase {
    const char* What;
    std::function<void(TReceived_File&, std::vector<TReceived_File>&, const std::string&)> Handle;
    TStream_Client::TPost_Result Result;
  };
  const TCase Cases[] = {
      {"left", [](TReceived_File&, std::vector<TReceived_File>&, const std::string&) {},
       TStream_Client::TPost_Result::Failed},
      {"committed", [](TReceived_File& F, std::vector<TReceived_File>&, const std::string& T) { F.Commit_To(T); },
       TStream_Client::TPost_Result::Confirmed},
      {"not committable", [](TReceived_File& F, std::vector<TReceived_File>&, const std::string& T) {
         F.Commit_To(T + "/no/such/folder/x");
       },
       TStream_Client::TPost_Result::Failed},
      {"taken over", [](TReceived_File& F, std::vector<TReceived_File>& Kept, const std::string&) {
         Kept.push_back(std::move(F));
       },
       TStream_Client::TPost_Result::Confirmed},
      {"read and accepted", [](TReceived_File& F, std::vector<TReceived_File>&, const std::string&) {
         std::string Content;
         EXPECT_TRUE(F.Read_All(Content, 100));
         EXPECT_EQ(Content, "orders");
         EXPECT_FALSE(F.Read_All(Content, 5));
         F.Accept();
       },
       TStream_Client::TPost_Result::Confirmed},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TReceiver Receiver;
    std::vector<TReceived_File> Kept;
    const std::string Target = Receiver.Target("orders.plr");
    Receiver.Handle = [&](TReceived_File& Stream) { Case.Handle(Stream, Kept, Target); };
    TStream_Client Client;
    const int64_t Post = Client.Post("127.0.0.1", Receiver.Server.Local_Port(), "a::Player Orders File", "orders");
    EXPECT_EQ(Settled(Client, Post), Case.Result);
    EXPECT_EQ(Files_In(Receiver.Spool).size(), Kept.size());
    // A file taken over is committed later, whole.
    for (TReceived_File& Later : Kept) EXPECT_TRUE(Later.Commit_To(Target));
    EXPECT_TRUE(Files_In(Receiver.Spool).empty());
    EXPECT_TRUE(Kept.empty() || File_Content(Target) == "orders");
  }
}

// Streams that break the format or their caps are cut off and leave nothing.
TEST(Network_Streams, ABadStreamIsCutOffAndLeavesNoFile) {
  const auto Le = [](uint64_t Value, int Bytes) {
    std::string Out;
    for (int I = 0; I < Bytes; ++I) Out += static_cast<char>((Value >> (8 * I)) & 0xFF);
    return Out;
  };
  struct TCase {
    const char* What;
    std::string Bytes;
  };
  const TCase Cases[] = {
      {"name above the cap", Le(Max_Stream_Name + 1, 4)},
      {"size above the cap", Le(1, 4) + "n" + Le(Max_Stream_Size + 1, 8)},
      {"more than announced", Le(1, 4) + "n" + Le(3, 8) + "abcd"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TReceiver Receiver;
    QTcpSocket Raw;
    Raw.connectToHost("127.0.0.1", Receiver.Server.Local_Port());
    ASSERT_TRUE(Wait_For([&] { return Raw.state() == QAbstractSocket::ConnectedState; }));
    Raw.write(Case.Bytes.data(), static_cast<qint64>(Case.Bytes.size()));
    EXPECT_TRUE(Wait_For([&] { return Raw.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(Receiver.Names.empty());
    EXPECT_TRUE(Wait_For([&] { return Files_In(Receiver.Spool).empty(); }));
  }
}

// Connections beyond the bound are refused at once; silent ones are closed
// after the time-out, which is 90 s on every server unless set.
TEST(Network_Streams, AFloodIsRefusedAndSilentConnectionsAreClosed) {
  TReceiver Receiver;
  EXPECT_EQ(Receiver.Server.Time_Out(), Stream_Time_Out);
  EXPECT_EQ(Stream_Time_Out, 90000);
  // From several machines, each within its own limit.
  std::vector<std::unique_ptr<QTcpSocket>> Flood;
  for (int32_t I = 0; I < Max_Stream_Connections + 3; ++I) {
    Flood.push_back(std::make_unique<QTcpSocket>());
    Flood.back()->bind(QHostAddress(QString("127.0.0.%1").arg(2 + I / Max_Stream_Connections_Per_Address)), 0);
    Flood.back()->connectToHost("127.0.0.1", Receiver.Server.Local_Port());
  }
  ASSERT_TRUE(Wait_For([&] { return Receiver.Server.Open_Connections() == Max_Stream_Connections; }));
  const auto Cut_Off = [&] {
    return std::count_if(Flood.begin(), Flood.end(), [](const auto& Socket) {
      return Socket->state() == QAbstractSocket::UnconnectedState;
    });
  };
  EXPECT_TRUE(Wait_For([&] { return Cut_Off() == 3; }));
  EXPECT_EQ(Receiver.Server.Open_Connections(), Max_Stream_Connections);
  // A real post waits its turn: refused while the flood holds every place.
  Receiver.Handle = [](TReceived_File& Stream) { Stream.Accept(); };
  TStream_Client Client;
  EXPECT_EQ(Settled(Client, Client.Post("127.0.0.1", Receiver.Server.Local_Port(), "a::k", "x")),
            TStream_Client::TPost_Result::Failed);

  // The silent ones go once the (shortened) time-out passes for new ones.
  Flood.clear();
  ASSERT_TRUE(Wait_For([&] { return Receiver.Server.Open_Connections() == 0; }));
  Receiver.Server.Set_Time_Out(200);
  QTcpSocket Silent;
  Silent.connectToHost("127.0.0.1", Receiver.Server.Local_Port());
  ASSERT_TRUE(Wait_For([&] { return Silent.state() == QAbstractSocket::ConnectedState; }));
  EXPECT_TRUE(Wait_For([&] { return Silent.state() == QAbstractSocket::UnconnectedState; }, 5000));
  EXPECT_EQ(Settled(Client, Client.Post("127.0.0.1", Receiver.Server.Local_Port(), "a::k", "x")),
            TStream_Client::TPost_Result::Confirmed);
}

// Two posts that overlap each keep their own progress and result.
TEST(Network_Streams, OverlappingPostsEachKeepTheirOwnResult) {
  TReceiver Taking, Refusing;
  Taking.Handle = [](TReceived_File& Stream) { Stream.Accept(); };
  TStream_Client Client;
  const int64_t First = Client.Post("127.0.0.1", Taking.Server.Local_Port(), "a::k", std::string(300000, 'a'));
  const int64_t Second = Client.Post("127.0.0.1", Refusing.Server.Local_Port(), "a::k", "b");
  ASSERT_GT(First, 0);
  ASSERT_GT(Second, First);
  EXPECT_EQ(Settled(Client, Second), TStream_Client::TPost_Result::Failed);
  EXPECT_EQ(Settled(Client, First), TStream_Client::TPost_Result::Confirmed);
  EXPECT_EQ(Client.Bytes_Sent_Of(First), Client.Bytes_Total_Of(First));
  EXPECT_GT(Client.Bytes_Total_Of(First), 300000);
  EXPECT_EQ(Client.Last_Result(), TStream_Client::TPost_Result::Failed);
  // A refused address gets no post at all.
  EXPECT_EQ(Client.Post("nowhere", Taking.Server.Local_Port(), "a::k", "c"), 0);
  EXPECT_EQ(Client.Result_Of(0), TStream_Client::TPost_Result::Failed);
}

}  // namespace Network_Test
