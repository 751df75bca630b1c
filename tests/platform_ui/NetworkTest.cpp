// The network components of a TCP/IP game on loopback: opening the game's
// ports, the machine's addresses, and files received over streams.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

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

}  // namespace Network_Test
