#include "platform/Network.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include "platform/QtBridge.h"

namespace {

// A dotted IPv4 address; false for anything else (names are not resolved:
// the game exchanges addresses only).
bool Ipv4_Address(const std::string& Text, QHostAddress& Address) {
  return !Text.empty() && Address.setAddress(To_QString(Text)) &&
         Address.protocol() == QAbstractSocket::IPv4Protocol;
}

QHostAddress Bind_Address(const std::string& Text) {
  QHostAddress Address;
  return Ipv4_Address(Text, Address) ? Address : QHostAddress(QHostAddress::AnyIPv4);
}

std::string Dotted(const QHostAddress& Address) {
  bool Ok = false;
  const quint32 V4 = Address.toIPv4Address(&Ok);
  return Ok ? From_QString(QHostAddress(V4).toString()) : From_QString(Address.toString());
}

void Put_Le(QByteArray& Out, uint64_t Value, int Bytes) {
  for (int I = 0; I < Bytes; ++I) Out.append(static_cast<char>((Value >> (8 * I)) & 0xFF));
}

uint64_t Get_Le(const QByteArray& In, qsizetype At, int Bytes) {
  uint64_t Value = 0;
  for (int I = 0; I < Bytes; ++I) Value |= static_cast<uint64_t>(static_cast<uint8_t>(In[At + I])) << (8 * I);
  return Value;
}

TPort_Failure Failure_Of(const QAbstractSocket& Socket, uint16_t Port) {
  TPort_Failure Failure;
  Failure.Port = Port;
  Failure.In_Use = Socket.error() == QAbstractSocket::AddressInUseError;
  Failure.Reason = From_QString(Socket.errorString());
  return Failure;
}

template <class F, class... A>
void Fire(const F& Handler, A&&... Args) {
  if (Handler) Handler(std::forward<A>(Args)...);
}

}  // namespace

// --- datagrams ---------------------------------------------------------------------------------------

struct TDatagram_Socket::TImpl {
  QUdpSocket Socket;
  std::string Pending;
  bool Has_Pending = false;
  TPort_Failure Failure;
};

TDatagram_Socket::TDatagram_Socket() : Impl(std::make_unique<TImpl>()) {
  QObject::connect(&Impl->Socket, &QUdpSocket::readyRead, [this] {
    while (Impl->Socket.hasPendingDatagrams()) {
      const QNetworkDatagram Datagram = Impl->Socket.receiveDatagram();
      Impl->Pending.assign(Datagram.data().constData(), static_cast<size_t>(Datagram.data().size()));
      Impl->Has_Pending = true;
      Fire(On_Data_Received, static_cast<int32_t>(Impl->Pending.size()), Dotted(Datagram.senderAddress()));
      // Not read by the handler: dropped, as the next one replaces it.
      Impl->Pending.clear();
      Impl->Has_Pending = false;
    }
  });
}

TDatagram_Socket::~TDatagram_Socket() = default;

bool TDatagram_Socket::Listen(const std::string& Local_Address, uint16_t Port) {
  Impl->Socket.close();
  Impl->Failure = TPort_Failure();
  // Not shared: a second program on the port would take datagrams meant
  // for the first.
  if (Impl->Socket.bind(Bind_Address(Local_Address), Port, QAbstractSocket::DontShareAddress)) return true;
  Impl->Failure = Failure_Of(Impl->Socket, Port);
  return false;
}

TPort_Failure TDatagram_Socket::Listen_Failure() const { return Impl->Failure; }

void TDatagram_Socket::Close() { Impl->Socket.close(); }

uint16_t TDatagram_Socket::Local_Port() const { return Impl->Socket.localPort(); }

bool TDatagram_Socket::Send(const std::string& Address, uint16_t Port, const std::string& Bytes) {
  QHostAddress To;
  if (!Ipv4_Address(Address, To)) {
    bool Handled = false;
    Fire(On_Invalid_Host, Handled);
    return false;
  }
  const QByteArray Data(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
  const bool Sent = Impl->Socket.writeDatagram(Data, To, Port) == Data.size();
  if (Sent) Fire(On_Data_Sent);
  return Sent;
}

std::string TDatagram_Socket::Read_Pending() {
  if (!Impl->Has_Pending) return std::string();
  Impl->Has_Pending = false;
  return std::move(Impl->Pending);
}

// --- the stream client -----------------------------------------------------------------------------

struct TStream_Client::TImpl {
  std::string Local_Address;
  int64_t Sent = 0;
  int64_t Total = 0;
  int32_t Open = 0;
  TStream_Client::TPost_Result Result = TStream_Client::TPost_Result::Confirmed;
  QTcpSocket* Current = nullptr;  // the last post's connection while open
  QObject Owner;  // last: its sockets go first
};

TStream_Client::TStream_Client() : Impl(std::make_unique<TImpl>()) {}

TStream_Client::~TStream_Client() = default;

void TStream_Client::Set_Local_Address(const std::string& Address) { Impl->Local_Address = Address; }

int64_t TStream_Client::Bytes_Sent() const { return Impl->Sent; }
int64_t TStream_Client::Bytes_Total() const { return Impl->Total; }
bool TStream_Client::Busy() const { return Impl->Open > 0; }
TStream_Client::TPost_Result TStream_Client::Last_Result() const { return Impl->Result; }

void TStream_Client::Abort() {
  if (Impl->Result == TPost_Result::Pending) Impl->Result = TPost_Result::Failed;
  if (Impl->Current != nullptr) Impl->Current->abort();
}

bool TStream_Client::Post(const std::string& Host, uint16_t Port, const std::string& From_Name,
                          const std::string& Bytes) {
  QHostAddress To;
  if (!Ipv4_Address(Host, To) || From_Name.size() > Max_Stream_Name || Bytes.size() > Max_Stream_Size) {
    Impl->Result = TPost_Result::Failed;
    bool Handled = false;
    Fire(On_Invalid_Host, Handled);
    return false;
  }
  QByteArray Data;
  Put_Le(Data, From_Name.size(), 4);
  Data.append(From_Name.data(), static_cast<qsizetype>(From_Name.size()));
  Put_Le(Data, Bytes.size(), 8);
  Data.append(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
  Impl->Sent = 0;
  Impl->Total = Data.size();
  Impl->Result = TPost_Result::Pending;

  // One connection per post; it frees itself once closed, and goes with
  // the client. Only the newest post reports its result.
  TImpl* State = Impl.get();
  auto* Socket = new QTcpSocket(&State->Owner);
  ++State->Open;
  State->Current = Socket;
  auto Connected = std::make_shared<bool>(false);
  auto Settle = [State, Socket](TPost_Result Result) {
    if (State->Current == Socket && State->Result == TPost_Result::Pending) State->Result = Result;
  };
  QObject::connect(Socket, &QObject::destroyed, [State, Socket] {
    --State->Open;
    if (State->Current == Socket) State->Current = nullptr;
  });
  QObject::connect(Socket, &QTcpSocket::connected, Socket, [this, Socket, Data, Connected] {
    *Connected = true;
    Fire(On_Connect);
    Socket->write(Data);
  });
  QObject::connect(Socket, &QTcpSocket::bytesWritten, Socket, [this, State, Socket](qint64 Count) {
    if (State->Current == Socket) State->Sent += Count;
    Fire(On_Packet_Sent);
  });
  QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket, Settle] {
    if (!Socket->readAll().contains(Stream_Received_Mark)) return;
    Settle(TPost_Result::Confirmed);
    Fire(On_Message_Sent);
    Socket->disconnectFromHost();
  });
  QObject::connect(Socket, &QTcpSocket::errorOccurred, Socket,
                   [this, Socket, Connected, Settle](QAbstractSocket::SocketError) {
    Settle(TPost_Result::Failed);
    if (*Connected) {
      Socket->abort();
      return;
    }
    // Never connected: no "disconnected" follows.
    Fire(On_Connection_Failed);
    Socket->deleteLater();
  });
  QObject::connect(Socket, &QTcpSocket::disconnected, Socket, [this, Socket, Settle] {
    // Closed before the receiver confirmed: the post did not arrive.
    Settle(TPost_Result::Failed);
    Fire(On_Disconnect);
    Socket->deleteLater();
  });
  if (!State->Local_Address.empty()) Socket->bind(Bind_Address(State->Local_Address), 0);
  Socket->connectToHost(To, Port);
  return true;
}

// --- the stream server -----------------------------------------------------------------------------

struct TStream_Server::TImpl {
  QTcpServer Server;
  int32_t Time_Out = 0;
  TPort_Failure Failure;
};

TStream_Server::TStream_Server() : Impl(std::make_unique<TImpl>()) {
  QObject::connect(&Impl->Server, &QTcpServer::newConnection, [this] {
    while (QTcpSocket* Socket = Impl->Server.nextPendingConnection()) {
      Fire(On_Client_Contact);
      auto Buffer = std::make_shared<QByteArray>();
      auto Done = std::make_shared<bool>(false);
      auto* Silence = new QTimer(Socket);
      Silence->setSingleShot(true);
      if (Impl->Time_Out > 0) {
        QObject::connect(Silence, &QTimer::timeout, Socket, [Socket] { Socket->abort(); });
        Silence->start(Impl->Time_Out);
      }
      const std::string Peer = Dotted(Socket->peerAddress());
      QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket, Buffer, Done, Silence, Peer] {
        if (*Done) {
          Socket->readAll();
          return;
        }
        Buffer->append(Socket->readAll());
        if (Impl->Time_Out > 0) Silence->start(Impl->Time_Out);
        Fire(On_Packet_Received);
        if (Buffer->size() < 4) return;
        const uint64_t Name_Length = Get_Le(*Buffer, 0, 4);
        const uint64_t Head = 4 + Name_Length + 8;
        if (Name_Length > Max_Stream_Name) {
          Socket->abort();
          return;
        }
        if (static_cast<uint64_t>(Buffer->size()) < Head) return;
        const uint64_t Size = Get_Le(*Buffer, static_cast<qsizetype>(4 + Name_Length), 8);
        if (Size > Max_Stream_Size || static_cast<uint64_t>(Buffer->size()) > Head + Size) {
          Socket->abort();
          return;
        }
        if (static_cast<uint64_t>(Buffer->size()) < Head + Size) return;
        *Done = true;
        const std::string Name(Buffer->constData() + 4, static_cast<size_t>(Name_Length));
        std::string Stream(Buffer->constData() + Head, static_cast<size_t>(Size));
        Buffer->clear();
        Fire(On_Message, Name, Peer, Stream);
        Socket->write(QByteArray(1, Stream_Received_Mark));
        Socket->disconnectFromHost();
      });
      QObject::connect(Socket, &QTcpSocket::disconnected, Socket, [this, Socket] {
        Fire(On_Disconnect);
        Socket->deleteLater();
      });
    }
  });
}

TStream_Server::~TStream_Server() = default;

bool TStream_Server::Listen(const std::string& Local_Address, uint16_t Port) {
  Impl->Server.close();
  Impl->Failure = TPort_Failure();
  if (Impl->Server.listen(Bind_Address(Local_Address), Port)) return true;
  Impl->Failure.Port = Port;
  Impl->Failure.In_Use = Impl->Server.serverError() == QAbstractSocket::AddressInUseError;
  Impl->Failure.Reason = From_QString(Impl->Server.errorString());
  return false;
}

TPort_Failure TStream_Server::Listen_Failure() const { return Impl->Failure; }

std::vector<TPort_Failure> Open_Network_Ports(TDatagram_Socket& Datagrams, uint16_t Datagram_Port,
                                              TStream_Server& Streams, uint16_t Stream_Port,
                                              const std::string& Local_Address) {
  std::vector<TPort_Failure> Failed;
  if (!Datagrams.Listen(Local_Address, Datagram_Port)) Failed.push_back(Datagrams.Listen_Failure());
  if (!Streams.Listen(Local_Address, Stream_Port)) Failed.push_back(Streams.Listen_Failure());
  if (!Failed.empty()) {
    Datagrams.Close();
    Streams.Close();
  }
  return Failed;
}

void TStream_Server::Close() { Impl->Server.close(); }

uint16_t TStream_Server::Local_Port() const { return Impl->Server.serverPort(); }

void TStream_Server::Set_Time_Out(int32_t Milliseconds) { Impl->Time_Out = Milliseconds; }

namespace {

bool Addresses_Set = false;
std::vector<std::string>& Set_Addresses() {
  static std::vector<std::string> Addresses;
  return Addresses;
}

}  // namespace

void Set_Local_Host_Addresses(const std::vector<std::string>& Addresses) {
  Set_Addresses() = Addresses;
  Addresses_Set = true;
}

bool Local_Host_Addresses_Set() { return Addresses_Set; }

void Reset_Local_Host_Addresses() {
  Set_Addresses().clear();
  Addresses_Set = false;
}

bool Is_Ipv4_Address(const std::string& Text) {
  QHostAddress Address;
  return Ipv4_Address(Text, Address);
}

std::string Local_Host_Name() { return From_QString(QHostInfo::localHostName()); }

std::vector<std::string> Local_Host_Addresses() {
  if (Addresses_Set) return Set_Addresses();
  std::vector<std::string> Outside;
  std::vector<std::string> Loopback;
  const QHostInfo Info = QHostInfo::fromName(QHostInfo::localHostName());
  // IPv4 only: the stream names split at "::", which an IPv6 address holds.
  for (const QHostAddress& Address : Info.addresses())
    if (Address.protocol() == QAbstractSocket::IPv4Protocol)
      (Address.isLoopback() ? Loopback : Outside).push_back(Dotted(Address));
  Outside.insert(Outside.end(), Loopback.begin(), Loopback.end());
  return Outside;
}
