#include "platform/Network.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>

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

uint64_t Get_Le(const std::string& In, size_t At, int Bytes) {
  uint64_t Value = 0;
  for (int I = 0; I < Bytes; ++I)
    Value |= static_cast<uint64_t>(static_cast<uint8_t>(In[At + static_cast<size_t>(I)])) << (8 * I);
  return Value;
}

// Bytes of a whole stream header around a name of this length.
constexpr size_t Stream_Head_Bytes(uint64_t Name_Length) { return 4 + static_cast<size_t>(Name_Length) + 8; }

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
  Impl->Failure = TPort_Failure();
  // Already bound there (a window of the session opened again): closing
  // would drop the datagrams waiting to be read and any sent meanwhile.
  if (Port != 0 && Impl->Socket.state() == QAbstractSocket::BoundState && Impl->Socket.localPort() == Port &&
      Impl->Socket.localAddress() == Bind_Address(Local_Address))
    return true;
  Impl->Socket.close();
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

namespace {

// Any port will do for finding a route: nothing is sent to it.
constexpr uint16_t Datagram_Probe_Port = 9;

// Finished posts whose results are kept for their callers.
constexpr size_t Kept_Post_Results = 256;

}  // namespace

struct TStream_Client::TImpl {
  struct TPost {
    int64_t Sent = 0;
    int64_t Total = 0;
    TStream_Client::TPost_Result Result = TStream_Client::TPost_Result::Pending;
    TStream_Client::TPost_Failure Failure = TStream_Client::TPost_Failure::None;
    bool Connected = false;
    QTcpSocket* Socket = nullptr;  // while open
  };
  std::string Local_Address;
  std::map<int64_t, TPost> Posts;
  int64_t Last_Id = 0;
  int32_t Open = 0;
  QObject Owner;  // last: its sockets go first

  TPost* Find(int64_t Id) {
    const auto It = Posts.find(Id);
    return It == Posts.end() ? nullptr : &It->second;
  }
  void Settle(int64_t Id, TStream_Client::TPost_Result Result) {
    using TFailure = TStream_Client::TPost_Failure;
    TPost* Post = Find(Id);
    if (Post == nullptr || Post->Result != TStream_Client::TPost_Result::Pending) return;
    Post->Result = Result;
    // Judged from this side: the bytes the system took for sending.
    if (Result == TStream_Client::TPost_Result::Failed)
      Post->Failure = !Post->Connected          ? TFailure::Never_Opened
                      : Post->Sent < Post->Total ? TFailure::Closed_At_Once
                                                 : TFailure::Closed_After_Data;
  }
  // The oldest settled results go once there are too many.
  void Forget_Old() {
    for (auto It = Posts.begin(); Posts.size() > Kept_Post_Results && It != Posts.end();)
      It = It->second.Result != TStream_Client::TPost_Result::Pending && It->second.Socket == nullptr ? Posts.erase(It)
                                                                                                    : std::next(It);
  }
};

TStream_Client::TStream_Client() : Impl(std::make_unique<TImpl>()) {}

TStream_Client::~TStream_Client() = default;

void TStream_Client::Set_Local_Address(const std::string& Address) { Impl->Local_Address = Address; }

TStream_Client::TPost_Result TStream_Client::Result_Of(int64_t Post) const {
  const TImpl::TPost* Found = Impl->Find(Post);
  return Found == nullptr ? TPost_Result::Failed : Found->Result;
}
TStream_Client::TPost_Failure TStream_Client::Failure_Of(int64_t Post) const {
  const TImpl::TPost* Found = Impl->Find(Post);
  return Found == nullptr ? TPost_Failure::Never_Opened : Found->Failure;
}
int64_t TStream_Client::Bytes_Sent_Of(int64_t Post) const {
  const TImpl::TPost* Found = Impl->Find(Post);
  return Found == nullptr ? 0 : Found->Sent;
}
int64_t TStream_Client::Bytes_Total_Of(int64_t Post) const {
  const TImpl::TPost* Found = Impl->Find(Post);
  return Found == nullptr ? 0 : Found->Total;
}
void TStream_Client::Abort(int64_t Post) {
  TImpl::TPost* Found = Impl->Find(Post);
  if (Found == nullptr) return;
  const bool Pending = Found->Result == TPost_Result::Pending;
  Impl->Settle(Post, TPost_Result::Failed);
  if (Pending) Found->Failure = TPost_Failure::Given_Up;
  if (Found->Socket != nullptr) Found->Socket->abort();
}

int64_t TStream_Client::Bytes_Sent() const { return Bytes_Sent_Of(Impl->Last_Id); }
int64_t TStream_Client::Bytes_Total() const { return Bytes_Total_Of(Impl->Last_Id); }
// Before any post nothing is outstanding.
TStream_Client::TPost_Result TStream_Client::Last_Result() const {
  return Impl->Last_Id == 0 ? TPost_Result::Confirmed : Result_Of(Impl->Last_Id);
}
void TStream_Client::Abort() { Abort(Impl->Last_Id); }
bool TStream_Client::Busy() const { return Impl->Open > 0; }

int64_t TStream_Client::Post(const std::string& Host, uint16_t Port, const std::string& From_Name,
                             const std::string& Bytes) {
  TImpl* State = Impl.get();
  const int64_t Id = ++State->Last_Id;
  State->Posts[Id];
  State->Forget_Old();
  QHostAddress To;
  if (!Ipv4_Address(Host, To) || From_Name.size() > Max_Stream_Name || Bytes.size() > Max_Stream_Size) {
    State->Settle(Id, TPost_Result::Failed);
    bool Handled = false;
    Fire(On_Invalid_Host, Handled);
    return 0;
  }
  QByteArray Data;
  Put_Le(Data, From_Name.size(), 4);
  Data.append(From_Name.data(), static_cast<qsizetype>(From_Name.size()));
  Put_Le(Data, Bytes.size(), 8);
  Data.append(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
  TImpl::TPost& Post = State->Posts[Id];
  Post.Total = Data.size();

  // One connection per post, which keeps its own progress and result; it
  // frees itself once closed, and goes with the client.
  auto* Socket = new QTcpSocket(&State->Owner);
  Post.Socket = Socket;
  ++State->Open;
  auto Connected = std::make_shared<bool>(false);
  QObject::connect(Socket, &QObject::destroyed, [State, Id] {
    --State->Open;
    if (TImpl::TPost* Gone = State->Find(Id)) Gone->Socket = nullptr;
  });
  QObject::connect(Socket, &QTcpSocket::connected, Socket, [this, State, Id, Socket, Data, Connected] {
    *Connected = true;
    if (TImpl::TPost* Going = State->Find(Id)) Going->Connected = true;
    Fire(On_Connect);
    Socket->write(Data);
  });
  QObject::connect(Socket, &QTcpSocket::bytesWritten, Socket, [this, State, Id](qint64 Count) {
    if (TImpl::TPost* Going = State->Find(Id)) Going->Sent += Count;
    Fire(On_Packet_Sent);
  });
  QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, State, Socket, Id] {
    if (!Socket->readAll().contains(Stream_Received_Mark)) return;
    State->Settle(Id, TPost_Result::Confirmed);
    Fire(On_Message_Sent);
    Socket->disconnectFromHost();
  });
  QObject::connect(Socket, &QTcpSocket::errorOccurred, Socket,
                   [this, State, Socket, Connected, Id](QAbstractSocket::SocketError) {
    State->Settle(Id, TPost_Result::Failed);
    if (*Connected) {
      Socket->abort();
      return;
    }
    // Never connected: no "disconnected" follows.
    Fire(On_Connection_Failed);
    Socket->deleteLater();
  });
  QObject::connect(Socket, &QTcpSocket::disconnected, Socket, [this, State, Socket, Id] {
    // Closed before the receiver confirmed: the post did not arrive.
    State->Settle(Id, TPost_Result::Failed);
    Fire(On_Disconnect);
    Socket->deleteLater();
  });
  if (!State->Local_Address.empty()) Socket->bind(Bind_Address(State->Local_Address), 0);
  Socket->connectToHost(To, Port);
  return Id;
}

std::string Post_Failure_Text(TStream_Client::TPost_Failure Failure) {
  switch (Failure) {
    case TStream_Client::TPost_Failure::None: return std::string();
    case TStream_Client::TPost_Failure::Never_Opened: return "The connection could not be opened.";
    case TStream_Client::TPost_Failure::Closed_At_Once:
      return "The receiver closed the connection before the file was sent.";
    case TStream_Client::TPost_Failure::Closed_After_Data:
      return "The receiver closed the connection without confirming the file.";
    case TStream_Client::TPost_Failure::Given_Up: return "The receiver did not answer, so the send was given up.";
  }
  return std::string();
}

// --- received files ----------------------------------------------------------------------------------

TReceived_File::TReceived_File(const std::string& Temp_Path, uint64_t Size) : Path(Temp_Path), Bytes(Size) {}

TReceived_File::~TReceived_File() { Discard(); }

TReceived_File::TReceived_File(TReceived_File&& Other) noexcept
    : Path(std::move(Other.Path)), Bytes(Other.Bytes), Accepted_Flag(Other.Accepted_Flag) {
  // Taken over: the one it came from counts as received.
  Other.Path.clear();
  Other.Accepted_Flag = true;
}

TReceived_File& TReceived_File::operator=(TReceived_File&& Other) noexcept {
  if (this == &Other) return *this;
  Discard();
  Path = std::move(Other.Path);
  Bytes = Other.Bytes;
  Accepted_Flag = Other.Accepted_Flag;
  Other.Path.clear();
  Other.Accepted_Flag = true;
  return *this;
}

void TReceived_File::Discard() {
  if (Path.empty()) return;
  std::error_code Ec;
  std::filesystem::remove(Path, Ec);
  Path.clear();
}

bool TReceived_File::Commit_To(const std::string& Target) {
  namespace fs = std::filesystem;
  if (Path.empty() || Target.empty()) return false;
  std::error_code Ec;
  fs::rename(Path, Target, Ec);
  if (Ec) {
    // Another disk: copied beside the target first, so the target is
    // replaced whole or not at all.
    const fs::path Beside = fs::path(Target).parent_path() / (fs::path(Target).filename().string() + ".part");
    fs::copy_file(Path, Beside, fs::copy_options::overwrite_existing, Ec);
    if (!Ec) fs::rename(Beside, Target, Ec);
    if (Ec) {
      fs::remove(Beside, Ec);
      return false;
    }
    fs::remove(Path, Ec);
  }
  Path.clear();
  Accepted_Flag = true;
  return true;
}

bool TReceived_File::Read_All(std::string& Content, uint64_t Max) const {
  if (Path.empty() || Bytes > Max) return false;
  QFile File(QString::fromStdString(Path));
  if (!File.open(QIODevice::ReadOnly) || static_cast<uint64_t>(File.size()) != Bytes) return false;
  const QByteArray All = File.readAll();
  if (static_cast<uint64_t>(All.size()) != Bytes) return false;
  Content.assign(All.constData(), static_cast<size_t>(All.size()));
  return true;
}

// --- the stream server -----------------------------------------------------------------------------

namespace {

// What a connection holds in memory at most: the header, and one read of
// the data on its way to the file.
constexpr qint64 Stream_Read_Buffer = 256 * 1024;

// One connection of the server, reading one stream into a temporary file.
struct TIncoming {
  TStream_Head Head;
  bool Have_Head = false;
  std::string Name;
  uint64_t Size = 0;
  uint64_t Got = 0;
  std::unique_ptr<QFile> File;
  std::string Temp_Path;
  bool Done = false;
  ~TIncoming() {
    // Cut off before it was whole: nothing of it stays.
    File.reset();
    if (!Temp_Path.empty()) {
      std::error_code Ec;
      std::filesystem::remove(Temp_Path, Ec);
    }
  }
};

// Starts the temporary file of a stream, in the system's temporary folder
// when the spool folder cannot take it; false when none can be made.
bool Open_Spool(const std::string& Spool_Folder, TIncoming& In) {
  const QString Pattern = "/orq-stream-XXXXXX.part";
  QTemporaryFile File(QString::fromStdString(Spool_Folder) + Pattern);
  File.setAutoRemove(false);
  if (Spool_Folder.empty() || !File.open()) {
    File.setFileTemplate(QDir::tempPath() + Pattern);
    if (!File.open()) return false;
  }
  In.Temp_Path = File.fileName().toStdString();
  File.close();
  In.File = std::make_unique<QFile>(QString::fromStdString(In.Temp_Path));
  return In.File->open(QIODevice::WriteOnly | QIODevice::Truncate);
}

enum class THead_Read { More, Whole, Bad };

// Takes the header into memory (never more than it); Bad when it breaks the
// format or the caps of the wire.
THead_Read Read_Head(QTcpSocket& Socket, TIncoming& In) {
  while (Socket.bytesAvailable() > 0) {
    const QByteArray Bytes = Socket.read(static_cast<qint64>(In.Head.Wanted()));
    In.Head.Add(Bytes.constData(), static_cast<size_t>(Bytes.size()));
    if (In.Head.State() == TStream_Head::TState::Bad) return THead_Read::Bad;
    if (In.Head.State() == TStream_Head::TState::Whole) {
      In.Name = In.Head.Name();
      In.Size = In.Head.Size();
      return THead_Read::Whole;
    }
  }
  return THead_Read::More;
}

// Takes what has come of the data into the temporary file. False when the
// stream sends more than it announced or the file cannot be written.
bool Read_Data(QTcpSocket& Socket, TIncoming& In) {
  while (Socket.bytesAvailable() > 0 && !In.Done) {
    const QByteArray Chunk = Socket.read(std::min<qint64>(Socket.bytesAvailable(), Stream_Read_Buffer));
    if (static_cast<uint64_t>(Chunk.size()) > In.Size - In.Got) return false;
    if (In.File->write(Chunk) != Chunk.size()) return false;
    In.Got += static_cast<uint64_t>(Chunk.size());
    In.Done = In.Got == In.Size;
  }
  // More than the stream announced.
  return !In.Done || Socket.bytesAvailable() == 0;
}

// Milliseconds a stream of the size may take at the rate, with the grace;
// 0 (no limit) without a rate.
int32_t Data_Time_Out(uint64_t Size, uint64_t Rate, int32_t Grace) {
  if (Rate == 0) return 0;
  constexpr uint64_t Longest = std::numeric_limits<int32_t>::max();
  const uint64_t Milliseconds = Size / Rate * 1000 + Size % Rate * 1000 / Rate + static_cast<uint64_t>(std::max(Grace, 0));
  return static_cast<int32_t>(std::clamp<uint64_t>(Milliseconds, 1, Longest));
}

}  // namespace

size_t TStream_Head::Wanted() const {
  if (Now != TState::More) return 0;
  if (Taken.size() < 4) return 4 - Taken.size();
  return Stream_Head_Bytes(Get_Le(Taken, 0, 4)) - Taken.size();
}

size_t TStream_Head::Add(const char* Bytes, size_t Count) {
  const size_t Used = std::min(Count, Wanted());
  Taken.append(Bytes, Used);
  if (Now != TState::More || Taken.size() < 4) return Used;
  const uint64_t Name_Length = Get_Le(Taken, 0, 4);
  if (Name_Length > Max_Stream_Name) {
    Now = TState::Bad;
  } else if (Taken.size() == Stream_Head_Bytes(Name_Length)) {
    Size_Value = Get_Le(Taken, 4 + static_cast<size_t>(Name_Length), 8);
    if (Size_Value > Max_Stream_Size) {
      Now = TState::Bad;
    } else {
      Name_Text.assign(Taken, 4, static_cast<size_t>(Name_Length));
      Now = TState::Whole;
    }
  }
  if (Now != TState::More) Taken.clear();
  return Used;
}

struct TStream_Server::TImpl {
  int32_t Time_Out = Stream_Time_Out;
  int32_t Header_Time_Out = Stream_Header_Time_Out;
  uint64_t Min_Rate = Min_Stream_Rate;
  int32_t Rate_Grace = Stream_Rate_Grace;
  uint64_t Max_Spooled = Max_Spooled_Bytes;
  // Announced sizes of the streams being written now.
  uint64_t Spooled = 0;
  TPort_Failure Failure;
  std::function<std::string()> Spool_Folder;
  int32_t Open = 0;
  std::map<std::string, int32_t> Open_From;
  QTcpServer Server;  // last: its connections go first
};

TStream_Server::TStream_Server() : Impl(std::make_unique<TImpl>()) {
  QObject::connect(&Impl->Server, &QTcpServer::newConnection, [this] {
    TImpl* State = Impl.get();
    while (QTcpSocket* Socket = State->Server.nextPendingConnection()) {
      const std::string Peer = Dotted(Socket->peerAddress());
      // A flood: refused before it can hold anything. Strangers share the
      // places; a peer of the game always finds one of its own.
      const bool Full = State->Open >= Max_Stream_Connections && !(Is_Peer && Is_Peer(Peer));
      if (Full || State->Open_From[Peer] >= Max_Stream_Connections_Per_Address) {
        if (State->Open_From[Peer] == 0) State->Open_From.erase(Peer);
        Socket->abort();
        Socket->deleteLater();
        continue;
      }
      ++State->Open;
      ++State->Open_From[Peer];
      auto In = std::make_shared<TIncoming>();
      // A stream goes to the count of bytes being written once its header
      // is taken, and leaves it when handed over or cut off.
      auto Reserved = std::make_shared<uint64_t>(0);
      QObject::connect(Socket, &QObject::destroyed, [State, Peer, Reserved] {
        --State->Open;
        if (--State->Open_From[Peer] <= 0) State->Open_From.erase(Peer);
        State->Spooled -= *Reserved;
      });
      Socket->setReadBufferSize(Stream_Read_Buffer);
      Fire(On_Client_Contact);
      auto* Silence = new QTimer(Socket);
      Silence->setSingleShot(true);
      QObject::connect(Silence, &QTimer::timeout, Socket, [Socket] { Socket->abort(); });
      if (State->Time_Out > 0) Silence->start(State->Time_Out);
      // The header's deadline from the connection, then the data's from the
      // header: a trickle of bytes does not move either.
      auto* Deadline = new QTimer(Socket);
      Deadline->setSingleShot(true);
      QObject::connect(Deadline, &QTimer::timeout, Socket, [Socket] { Socket->abort(); });
      if (State->Header_Time_Out > 0) Deadline->start(State->Header_Time_Out);
      QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, State, Socket, In, Reserved, Silence, Deadline, Peer] {
        if (In->Done) {
          Socket->readAll();
          return;
        }
        if (State->Time_Out > 0) Silence->start(State->Time_Out);
        const QPointer<QTcpSocket> Still(Socket);
        if (!In->Have_Head) {
          const THead_Read Head = Read_Head(*Socket, *In);
          if (Head == THead_Read::More) return;
          if (Head == THead_Read::Bad) {
            Socket->abort();
            return;
          }
          // Nothing is written before the receiver says it takes this
          // stream from this address at this size.
          uint64_t Most = Max_Stream_Size;
          if (On_Header) Most = std::min(Most, On_Header(In->Name, Peer, In->Size));
          if (Still.isNull()) return;
          const bool Room = In->Size <= State->Max_Spooled && State->Spooled <= State->Max_Spooled - In->Size;
          if (Most == 0 || In->Size > Most || !Room) {
            Socket->abort();
            return;
          }
          *Reserved = In->Size;
          State->Spooled += In->Size;
          if (!Open_Spool(State->Spool_Folder ? State->Spool_Folder() : std::string(), *In)) {
            Socket->abort();
            return;
          }
          In->Have_Head = true;
          In->Done = In->Size == 0;
          Deadline->stop();
          if (const int32_t Time = Data_Time_Out(In->Size, State->Min_Rate, State->Rate_Grace); Time > 0)
            Deadline->start(Time);
        }
        // Progress is shown for streams taken, not for a stranger's header.
        Fire(On_Packet_Received);
        if (Still.isNull()) return;
        if (!Read_Data(*Socket, *In)) {
          Socket->abort();
          return;
        }
        if (!In->Done) return;
        Silence->stop();
        Deadline->stop();
        In->File->close();
        State->Spooled -= *Reserved;
        *Reserved = 0;
        TReceived_File Stream(In->Temp_Path, In->Size);
        In->Temp_Path.clear();
        Fire(On_Message, In->Name, Peer, Stream);
        // The receiver may pump events, in which the connection can go.
        if (Still.isNull()) return;
        // Told it arrived only once the receiver has it.
        if (Stream.Accepted()) Socket->write(QByteArray(1, Stream_Received_Mark));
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
  Impl->Failure = TPort_Failure();
  // Already listening there: a file on its way keeps its connection.
  if (Port != 0 && Impl->Server.isListening() && Impl->Server.serverPort() == Port &&
      Impl->Server.serverAddress() == Bind_Address(Local_Address))
    return true;
  Impl->Server.close();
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

int32_t TStream_Server::Time_Out() const { return Impl->Time_Out; }

void TStream_Server::Set_Spool_Folder(const std::string& Folder) {
  Impl->Spool_Folder = [Folder] { return Folder; };
}

void TStream_Server::Set_Spool_Folder(std::function<std::string()> Folder) { Impl->Spool_Folder = std::move(Folder); }

int32_t TStream_Server::Open_Connections() const { return Impl->Open; }

void TStream_Server::Set_Header_Time_Out(int32_t Milliseconds) { Impl->Header_Time_Out = Milliseconds; }

int32_t TStream_Server::Header_Time_Out() const { return Impl->Header_Time_Out; }

void TStream_Server::Set_Min_Rate(uint64_t Bytes_Per_Second) { Impl->Min_Rate = Bytes_Per_Second; }

uint64_t TStream_Server::Min_Rate() const { return Impl->Min_Rate; }

void TStream_Server::Set_Rate_Grace(int32_t Milliseconds) { Impl->Rate_Grace = Milliseconds; }

int32_t TStream_Server::Rate_Grace() const { return Impl->Rate_Grace; }

void TStream_Server::Set_Max_Spooled_Bytes(uint64_t Bytes) { Impl->Max_Spooled = Bytes; }

uint64_t TStream_Server::Max_Spooled() const { return Impl->Max_Spooled; }

uint64_t TStream_Server::Spooled_Bytes() const { return Impl->Spooled; }

namespace {

bool Addresses_Set = false;
std::vector<std::string>& Set_Addresses() {
  static std::vector<std::string> Addresses;
  return Addresses;
}

// The address the environment gives this process, when it gives one.
std::string Environment_Address() {
  const QString Given = qEnvironmentVariable(Local_Address_Variable).trimmed();
  QHostAddress Address;
  return Ipv4_Address(From_QString(Given), Address) ? Dotted(Address) : std::string();
}

}  // namespace

void Set_Local_Host_Addresses(const std::vector<std::string>& Addresses) {
  Set_Addresses() = Addresses;
  Addresses_Set = true;
}

bool Local_Host_Addresses_Set() { return Addresses_Set || !Environment_Address().empty(); }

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
  if (const std::string Own = Environment_Address(); !Own.empty()) return {Own};
  // The interfaces, not the machine's name: a name often resolves to a
  // loopback address only, which no other machine can reach.
  std::vector<std::string> Outside;
  std::vector<std::string> Loopback;
  for (const QNetworkInterface& Interface : QNetworkInterface::allInterfaces()) {
    if (!Interface.flags().testFlag(QNetworkInterface::IsUp)) continue;
    for (const QNetworkAddressEntry& Entry : Interface.addressEntries()) {
      const QHostAddress& Address = Entry.ip();
      // IPv4 only: the stream names split at "::", which an IPv6 address holds.
      if (Address.protocol() != QAbstractSocket::IPv4Protocol) continue;
      std::vector<std::string>& Into = Address.isLoopback() ? Loopback : Outside;
      const std::string Text = Dotted(Address);
      if (std::find(Into.begin(), Into.end(), Text) == Into.end()) Into.push_back(Text);
    }
  }
  Outside.insert(Outside.end(), Loopback.begin(), Loopback.end());
  return Outside;
}

std::string Local_Address_Towards(const std::string& Host) {
  QHostAddress To;
  if (!Ipv4_Address(Host, To)) return std::string();
  if (Local_Host_Addresses_Set()) {
    const std::vector<std::string> Own = Local_Host_Addresses();
    return Own.empty() ? std::string() : Own.front();
  }
  // A datagram socket connected to the host: the system picks the local
  // address of its route, and nothing goes out.
  QUdpSocket Probe;
  Probe.connectToHost(To, Datagram_Probe_Port);
  if (!Probe.waitForConnected(1000)) return std::string();
  const QHostAddress Local = Probe.localAddress();
  return Local.protocol() == QAbstractSocket::IPv4Protocol && !Local.isNull() ? Dotted(Local) : std::string();
}
