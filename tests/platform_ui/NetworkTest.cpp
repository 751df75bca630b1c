// The network components of a TCP/IP game on loopback: opening the game's
// ports, the machine's addresses, and files received over streams.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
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

// A window of the session that opens the ports again where they are open
// loses nothing: a datagram that arrived before, still unread, is read after.
TEST(Network_Ports, OpeningThePortsAgainWhereTheyAreOpenKeepsWhatWaitsInThem) {
  TDatagram_Socket Datagrams;
  TStream_Server Streams;
  ASSERT_TRUE(Open_Network_Ports(Datagrams, 0, Streams, 0, "127.0.0.1").empty());
  const uint16_t Datagram_Port = Datagrams.Local_Port();
  const uint16_t Stream_Port = Streams.Local_Port();
  std::vector<std::string> Read;
  Datagrams.On_Data_Received = [&](int32_t, const std::string&) { Read.push_back(Datagrams.Read_Pending()); };
  TDatagram_Socket Sender;
  ASSERT_TRUE(Sender.Listen("127.0.0.1", 0));
  ASSERT_TRUE(Sender.Send("127.0.0.1", Datagram_Port, "waiting"));
  ASSERT_TRUE(Open_Network_Ports(Datagrams, Datagram_Port, Streams, Stream_Port, "127.0.0.1").empty());
  EXPECT_EQ(Datagrams.Local_Port(), Datagram_Port);
  EXPECT_EQ(Streams.Local_Port(), Stream_Port);
  EXPECT_TRUE(Wait_For([&] { return !Read.empty(); }, 3000));
  EXPECT_EQ(Read, std::vector<std::string>{"waiting"});
}

// A second program asking for the ports another already holds on the same
// address is told which ports, and keeps neither open.
TEST(Network_Ports, APortHeldByAnotherSocketIsNamedAndNothingStaysOpen) {
  TDatagram_Socket First_Datagrams;
  TStream_Server First_Streams;
  // Ports found free on every address, so that the last case can hold them there too (another
  // test process may hold a port on some other loopback address that is free on 127.0.0.1).
  ASSERT_TRUE(Open_Network_Ports(First_Datagrams, 0, First_Streams, 0, "").empty());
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

// --- strangers on the network -----------------------------------------------------------------------------

std::string Le(uint64_t Value, int Bytes) {
  std::string Out;
  for (int I = 0; I < Bytes; ++I) Out += static_cast<char>((Value >> (8 * I)) & 0xFF);
  return Out;
}

// The header of a stream as a sender writes it.
std::string Header(const std::string& Name, uint64_t Size) { return Le(Name.size(), 4) + Name + Le(Size, 8); }

// The server's header reader takes the header however its bytes are cut
// and not a byte of the data after it; it stops at the first byte that
// breaks a cap, without waiting for the rest.
TEST(Network_Strangers, TheHeaderIsReadWholeAndNoFurtherHoweverItsBytesAreCut) {
  struct TCase {
    const char* What;
    std::string Bytes;
    TStream_Head::TState State;
    size_t Taken;
  };
  const std::string Orders = Header("a::Player Orders File", 12);
  const TCase Cases[] = {
      {"a header and its data", Orders + "twelve bytes", TStream_Head::TState::Whole, Orders.size()},
      {"an empty name of an empty stream", Header("", 0), TStream_Head::TState::Whole, 12},
      {"the longest name and size", Header(std::string(Max_Stream_Name, 'n'), Max_Stream_Size),
       TStream_Head::TState::Whole, 4 + Max_Stream_Name + 8},
      {"half a header", Orders.substr(0, 10), TStream_Head::TState::More, 10},
      {"a name a byte too long", Le(Max_Stream_Name + 1, 4) + "nnnn", TStream_Head::TState::Bad, 4},
      {"a name length of 4 GiB", Le(0xFFFFFFFFu, 4) + "nnnn", TStream_Head::TState::Bad, 4},
      {"a size a byte too large", Header("a::k", Max_Stream_Size + 1) + "d", TStream_Head::TState::Bad, 16},
      {"a size of 2^63", Header("a::k", 1ull << 63), TStream_Head::TState::Bad, 16},
  };
  for (const TCase& Case : Cases) {
    for (const size_t Piece : {Case.Bytes.size(), size_t{1}, size_t{5}}) {
      SCOPED_TRACE(std::string(Case.What) + ", pieces of " + std::to_string(Piece));
      TStream_Head Head;
      size_t At = 0;
      while (At < Case.Bytes.size() && Head.State() == TStream_Head::TState::More)
        At += Head.Add(Case.Bytes.data() + At, std::min(Piece, Case.Bytes.size() - At));
      EXPECT_EQ(Head.State(), Case.State);
      EXPECT_EQ(At, Case.Taken);
      if (Case.State != TStream_Head::TState::Whole) continue;
      EXPECT_EQ(Head.Name(), Case.Bytes.substr(4, Case.Taken - 12));
      EXPECT_EQ(Head.Wanted(), 0u);
    }
  }
}

// Raw connections from given loopback addresses that write the bytes they
// are given (after the first At_Once of them together) one at a time, a
// byte every Every milliseconds: never silent for long, never done.
struct TTricklers {
  explicit TTricklers(std::string Bytes, size_t At_Once = 0, int Every = 20) : Script(std::move(Bytes)) {
    QObject::connect(&Clock, &QTimer::timeout, [this, At_Once] {
      for (auto& Socket : Sockets) {
        if (Socket->state() != QAbstractSocket::ConnectedState) continue;
        size_t& At = Written[Socket.get()];
        const size_t Count = std::min(std::max<size_t>(At == 0 ? At_Once : 1, 1), Script.size() - std::min(At, Script.size()));
        Socket->write(Script.data() + std::min(At, Script.size()), static_cast<qint64>(Count));
        At += Count;
      }
    });
    Clock.start(Every);
  }
  QTcpSocket& Open(const std::string& From, uint16_t Port) {
    Sockets.push_back(std::make_unique<QTcpSocket>());
    Sockets.back()->bind(QHostAddress(QString::fromStdString(From)), 0);
    Sockets.back()->connectToHost("127.0.0.1", Port);
    return *Sockets.back();
  }
  // Connections the server has closed, once they had been made.
  int32_t Cut_Off() const {
    return static_cast<int32_t>(std::count_if(Sockets.begin(), Sockets.end(), [](const auto& Socket) {
      return Socket->state() == QAbstractSocket::UnconnectedState;
    }));
  }
  std::string Script;
  QTimer Clock;
  std::vector<std::unique_ptr<QTcpSocket>> Sockets;
  std::map<QTcpSocket*, size_t> Written;
};

std::string Loopback(int32_t Last) { return "127.0.0." + std::to_string(Last); }

// Strangers holding every place with connections that trickle a byte now
// and then cannot keep a player's orders file out of the host, nor a turn
// file out of a player; no address gets more than its few places.
TEST(Network_Strangers, TricklingStrangersLeaveAPlaceForTheGamesPeers) {
  TReceiver Receiver;
  const std::string Player = Loopback(50);
  Receiver.Server.Is_Peer = [&](const std::string& Address) { return Address == Player; };
  Receiver.Handle = [](TReceived_File& Stream) { Stream.Accept(); };
  // Only the silence time-out closes a connection here, shortened to a few
  // seconds: sixty times the trickle's beat, so that a loaded machine
  // stalling this process for seconds still sees the trickle keep every
  // place. (The header's deadline would close them; it has its own test.)
  constexpr int Beat = 50, Silence = 3000;
  Receiver.Server.Set_Header_Time_Out(0);
  // A big stream's header, a byte at a time: silent for less than the
  // time-out, but never whole.
  TTricklers Strangers(Header(std::string(Max_Stream_Name, 'n'), Max_Stream_Size), 0, Beat);
  const uint16_t Port = Receiver.Server.Local_Port();
  // Eight machines filling every place, one more refused; and a machine
  // asking for more than its share.
  for (int32_t I = 0; I < Max_Stream_Connections; ++I) Strangers.Open(Loopback(2 + I / Max_Stream_Connections_Per_Address), Port);
  ASSERT_TRUE(Wait_For([&] { return Receiver.Server.Open_Connections() == Max_Stream_Connections; }));
  Strangers.Open(Loopback(40), Port);
  for (int32_t I = 0; I < Max_Stream_Connections_Per_Address; ++I) Strangers.Open(Loopback(2), Port);
  EXPECT_TRUE(Wait_For([&] { return Strangers.Cut_Off() == 1 + Max_Stream_Connections_Per_Address; }));

  // Past two silence time-outs, the trickle holds every place still.
  Receiver.Server.Set_Time_Out(Silence);
  Wait_For([] { return false; }, 2 * Silence);
  EXPECT_EQ(Receiver.Server.Open_Connections(), Max_Stream_Connections);

  // A stranger's post is refused; the player's orders arrive, and so do as
  // many at once as its own share.
  TStream_Client Stranger;
  Stranger.Set_Local_Address(Loopback(41));
  const int64_t Refused = Stranger.Post("127.0.0.1", Port, Loopback(41) + "::Player Orders File", "x");
  TStream_Client Client;
  Client.Set_Local_Address(Player);
  std::vector<int64_t> Posts;
  for (int32_t I = 0; I < Max_Stream_Connections_Per_Address; ++I)
    Posts.push_back(Client.Post("127.0.0.1", Port, Player + "::Player Orders File", std::string(200000, 'o')));
  for (const int64_t Post : Posts) EXPECT_EQ(Settled(Client, Post), TStream_Client::TPost_Result::Confirmed);
  EXPECT_EQ(Settled(Stranger, Refused), TStream_Client::TPost_Result::Failed);
  EXPECT_EQ(std::count(Receiver.Peers.begin(), Receiver.Peers.end(), Player), Max_Stream_Connections_Per_Address);
  EXPECT_EQ(Receiver.Peers.size(), Posts.size());
  EXPECT_EQ(Strangers.Cut_Off(), 1 + Max_Stream_Connections_Per_Address);
}

// A peer is held to its own share too: a player's machine cannot take more
// places than any other.
TEST(Network_Strangers, APeerHasNoMoreThanItsShareOfPlaces) {
  TReceiver Receiver;
  Receiver.Server.Is_Peer = [](const std::string&) { return true; };
  TTricklers Peers("");
  for (int32_t I = 0; I < Max_Stream_Connections_Per_Address + 2; ++I) Peers.Open(Loopback(3), Receiver.Server.Local_Port());
  EXPECT_TRUE(Wait_For([&] { return Peers.Cut_Off() == 2; }));
  EXPECT_EQ(Receiver.Server.Open_Connections(), Max_Stream_Connections_Per_Address);
}

// A connection must bring its header within a few seconds of opening and
// its data at a slow but real rate after it; a byte now and then moves
// neither deadline, and what it wrote goes with it.
TEST(Network_Strangers, DeadlinesCloseATrickleThatIsNeverSilent) {
  struct TCase {
    const char* What;
    std::string Bytes;
    size_t At_Once;
  };
  const std::string Orders_Head = Header("a::Player Orders File", 4000);
  const TCase Cases[] = {
      {"the header trickles", Header(std::string(200, 'n'), 10), 0},
      {"the data trickles after the header", Orders_Head + std::string(4000, 'd'), Orders_Head.size()},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TReceiver Receiver;
    // Deadlines of a few hundred milliseconds; the silence time-out as
    // always, far beyond the test.
    Receiver.Server.Set_Header_Time_Out(400);
    Receiver.Server.Set_Min_Rate(4000);
    Receiver.Server.Set_Rate_Grace(300);
    TTricklers Trickle(Case.Bytes, Case.At_Once);
    QTcpSocket& Socket = Trickle.Open(Loopback(2), Receiver.Server.Local_Port());
    EXPECT_TRUE(Wait_For([&] { return Socket.state() == QAbstractSocket::UnconnectedState; }, 8000));
    EXPECT_LT(Trickle.Written[&Socket], Case.Bytes.size());
    EXPECT_EQ(Receiver.Server.Time_Out(), Stream_Time_Out);
    EXPECT_TRUE(Receiver.Names.empty());
    EXPECT_TRUE(Wait_For([&] { return Files_In(Receiver.Spool).empty(); }));
    EXPECT_EQ(Receiver.Server.Spooled_Bytes(), 0u);
  }
}

// The receiver is asked about each stream's name, sender and size before a
// byte of it is written: what it refuses, or what is larger than it allows,
// never reaches the disk and the sender learns it did not arrive.
TEST(Network_Strangers, TheReceiverDecidesBeforeAnythingIsWritten) {
  struct TCase {
    const char* What;
    uint64_t Most;  // the receiver's answer
    size_t Size;
    bool Taken;
  };
  const TCase Cases[] = {
      {"refused", 0, 4u * 1024 * 1024, false},
      {"an empty file refused", 0, 0, false},
      {"one byte above what it allows", 1000, 1001, false},
      {"just what it allows", 1000, 1000, true},
      {"an empty file allowed", 1000, 0, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TReceiver Receiver;
    std::vector<std::string> Asked;
    bool Spool_Empty_When_Asked = true;
    Receiver.Server.On_Header = [&](const std::string& Name, const std::string& Peer, uint64_t Size) {
      Asked.push_back(Name + "|" + Peer + "|" + std::to_string(Size));
      Spool_Empty_When_Asked = Spool_Empty_When_Asked && Files_In(Receiver.Spool).empty();
      return Case.Most;
    };
    bool Spooled = false;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] { Spooled = Spooled || !Files_In(Receiver.Spool).empty(); });
    Watch.start(1);
    Receiver.Handle = [](TReceived_File& Stream) { Stream.Accept(); };
    TStream_Client Client;
    Client.Set_Local_Address(Loopback(7));
    const int64_t Post =
        Client.Post("127.0.0.1", Receiver.Server.Local_Port(), "x::Turn Game File", std::string(Case.Size, 'g'));
    EXPECT_EQ(Settled(Client, Post),
              Case.Taken ? TStream_Client::TPost_Result::Confirmed : TStream_Client::TPost_Result::Failed);
    EXPECT_EQ(Asked, std::vector<std::string>{"x::Turn Game File|127.0.0.7|" + std::to_string(Case.Size)});
    EXPECT_TRUE(Spool_Empty_When_Asked);
    EXPECT_EQ(Receiver.Names.size(), Case.Taken ? 1u : 0u);
    EXPECT_TRUE(Case.Taken || !Spooled);
    EXPECT_TRUE(Wait_For([&] { return Files_In(Receiver.Spool).empty(); }));
  }
}

// The streams being written at once have a cap on their announced sizes:
// one that would pass it is refused until the others are done or gone.
TEST(Network_Strangers, TheBytesBeingWrittenAtOnceHaveACap) {
  TReceiver Receiver;
  EXPECT_EQ(Receiver.Server.Max_Spooled(), Max_Spooled_Bytes);
  EXPECT_GE(Max_Spooled_Bytes, Max_Stream_Size);
  Receiver.Server.Set_Max_Spooled_Bytes(1000);
  Receiver.Handle = [](TReceived_File& Stream) { Stream.Accept(); };
  // A stream that announced 800 bytes and sent 10.
  QTcpSocket Holding;
  Holding.bind(QHostAddress(QString::fromStdString(Loopback(2))), 0);
  Holding.connectToHost("127.0.0.1", Receiver.Server.Local_Port());
  const std::string Start = Header("a::Player Orders File", 800) + std::string(10, 'h');
  Holding.write(Start.data(), static_cast<qint64>(Start.size()));
  ASSERT_TRUE(Wait_For([&] { return Receiver.Server.Spooled_Bytes() == 800; }));

  TStream_Client Client;
  const auto Post = [&](size_t Size) {
    return Settled(Client, Client.Post("127.0.0.1", Receiver.Server.Local_Port(), "b::k", std::string(Size, 'p')));
  };
  EXPECT_EQ(Post(201), TStream_Client::TPost_Result::Failed);
  EXPECT_EQ(Post(200), TStream_Client::TPost_Result::Confirmed);
  EXPECT_EQ(Receiver.Server.Spooled_Bytes(), 800u);
  // Gone: its share is free again.
  Holding.abort();
  ASSERT_TRUE(Wait_For([&] { return Receiver.Server.Spooled_Bytes() == 0; }));
  EXPECT_EQ(Post(1000), TStream_Client::TPost_Result::Confirmed);
  EXPECT_EQ(Post(1001), TStream_Client::TPost_Result::Failed);
  EXPECT_TRUE(Files_In(Receiver.Spool).empty());
}

// A failed post says how it failed, for the message box.
TEST(Network_Strangers, AFailedPostSaysHowItFailed) {
  using TFailure = TStream_Client::TPost_Failure;
  // A port nobody listens on.
  uint16_t Free_Port = 0;
  {
    QTcpServer Probe;
    ASSERT_TRUE(Probe.listen(QHostAddress("127.0.0.1"), 0));
    Free_Port = Probe.serverPort();
  }
  // A server that closes each connection as soon as it is made, and one
  // that reads a whole stream and closes without a word.
  QTcpServer Closing, Silent;
  ASSERT_TRUE(Closing.listen(QHostAddress("127.0.0.1"), 0));
  ASSERT_TRUE(Silent.listen(QHostAddress("127.0.0.1"), 0));
  QObject::connect(&Closing, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* Socket = Closing.nextPendingConnection()) Socket->abort();
  });
  const std::string Small = "orders";
  const std::string Large(16u * 1024 * 1024, 'g');
  const int64_t Whole = static_cast<int64_t>(Header("a::k", Small.size()).size() + Small.size());
  QObject::connect(&Silent, &QTcpServer::newConnection, [&] {
    while (QTcpSocket* Socket = Silent.nextPendingConnection()) {
      QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [Socket, Whole] {
        if (Socket->bytesAvailable() >= Whole) Socket->disconnectFromHost();
      });
    }
  });
  TReceiver Receiver;
  Receiver.Handle = [](TReceived_File& Stream) { Stream.Accept(); };

  struct TCase {
    const char* What;
    uint16_t Port;
    const std::string& Bytes;
    TFailure Failure;
  };
  const TCase Cases[] = {
      {"no one listening", Free_Port, Small, TFailure::Never_Opened},
      {"closed at once", Closing.serverPort(), Large, TFailure::Closed_At_Once},
      {"closed after the data", Silent.serverPort(), Small, TFailure::Closed_After_Data},
      {"confirmed", Receiver.Server.Local_Port(), Small, TFailure::None},
  };
  TStream_Client Client;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    const int64_t Post = Client.Post("127.0.0.1", Case.Port, "a::k", Case.Bytes);
    EXPECT_EQ(Client.Failure_Of(Post), TFailure::None);
    Settled(Client, Post);
    EXPECT_EQ(Client.Failure_Of(Post), Case.Failure);
  }
  // A post refused before it began, or never made.
  EXPECT_EQ(Client.Failure_Of(Client.Post("nowhere", Free_Port, "a::k", Small)), TFailure::Never_Opened);
  EXPECT_EQ(Client.Failure_Of(123456), TFailure::Never_Opened);
  // A post its sender gives up, and one given up after it was over, which
  // keeps how it ended.
  const int64_t Given_Up = Client.Post("127.0.0.1", Silent.serverPort(), "a::k", Large);
  Client.Abort(Given_Up);
  EXPECT_EQ(Client.Failure_Of(Given_Up), TFailure::Given_Up);
  const int64_t Over = Client.Post("127.0.0.1", Free_Port, "a::k", Small);
  Settled(Client, Over);
  Client.Abort(Over);
  EXPECT_EQ(Client.Failure_Of(Over), TFailure::Never_Opened);
  // Each cause has its own sentence.
  const std::vector<std::string> Texts = {
      Post_Failure_Text(TFailure::Never_Opened), Post_Failure_Text(TFailure::Closed_At_Once),
      Post_Failure_Text(TFailure::Closed_After_Data), Post_Failure_Text(TFailure::Given_Up)};
  for (const std::string& Text : Texts) EXPECT_FALSE(Text.empty());
  EXPECT_EQ(std::set<std::string>(Texts.begin(), Texts.end()).size(), 4u);
  EXPECT_EQ(Post_Failure_Text(TFailure::None), "");
}

}  // namespace Network_Test
