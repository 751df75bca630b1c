#include "platform/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>

#include "platform/Files.h"

namespace {

// Longest wait for a sound played to its end (the game's effects last a
// second or two): a broken device or file must never hold the game.
constexpr int Max_Wait_Milliseconds = 10000;

bool Is_Separator(char C) { return C == '\\' || C == '/'; }

struct TSound_Output {
  // One effect per file, kept loaded: the game plays the same few sounds
  // over and over.
  std::map<std::string, std::unique_ptr<QSoundEffect>> Effects;
};

std::unique_ptr<TSound_Output>& Output() {
  static std::unique_ptr<TSound_Output> The_Output;
  return The_Output;
}

TWave_Player& Custom_Player() {
  static TWave_Player Player;
  return Player;
}

QSoundEffect* Effect_For(TSound_Output& Sounds, const std::string& Disk_File) {
  std::unique_ptr<QSoundEffect>& Effect = Sounds.Effects[Disk_File];
  if (!Effect) {
    Effect = std::make_unique<QSoundEffect>();
    Effect->setSource(
        QUrl::fromLocalFile(QString::fromLocal8Bit(Disk_File.data(), static_cast<qsizetype>(Disk_File.size()))));
  }
  return Effect.get();
}

// Beyond a sound's length, time for the device to start and drain it.
constexpr int Wait_Margin_Milliseconds = 300;

// Runs the event loop until the effect has played to its end, failed, its
// length (when known) and a margin have passed, or the longest wait has
// passed: a device that never reports the end must not hold the game.
void Wait_For_End(QSoundEffect* Effect, int32_t Length_Milliseconds) {
  if (Effect->status() == QSoundEffect::Error) return;
  QEventLoop Loop;
  bool Started = Effect->isPlaying();
  auto Check = [&]() {
    if (Effect->status() == QSoundEffect::Error) {
      Loop.quit();
    } else if (Effect->isPlaying()) {
      Started = true;
    } else if (Started) {
      Loop.quit();
    }
  };
  QObject::connect(Effect, &QSoundEffect::playingChanged, &Loop, Check);
  QObject::connect(Effect, &QSoundEffect::statusChanged, &Loop, Check);
  int Wait = Max_Wait_Milliseconds;
  if (Length_Milliseconds >= 0 && Length_Milliseconds < Max_Wait_Milliseconds - Wait_Margin_Milliseconds)
    Wait = Length_Milliseconds + Wait_Margin_Milliseconds;
  QTimer::singleShot(Wait, &Loop, &QEventLoop::quit);
  // No clicks or keys meanwhile: the caller expects to be blocked, as a
  // sound played to its end always blocked; timers and sockets go on.
  Loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

bool Is_Name_Below_Folder(const std::string& Name) {
  if (Name.empty() || Is_Separator(Name[0])) return false;
  const bool Letter = (Name[0] >= 'A' && Name[0] <= 'Z') || (Name[0] >= 'a' && Name[0] <= 'z');
  if (Name.size() >= 2 && Letter && Name[1] == ':') return false;
  size_t Start = 0;
  while (Start <= Name.size()) {
    size_t End = Start;
    while (End < Name.size() && !Is_Separator(Name[End])) {
      const unsigned char C = static_cast<unsigned char>(Name[End]);
      if (C < 0x20 || C == 0x7F) return false;
      ++End;
    }
    if (Name.compare(Start, End - Start, "..") == 0) return false;
    Start = End + 1;
  }
  return true;
}

void Play_Wave_File(const std::string& Path, bool Asynchronous) {
  if (Custom_Player()) {
    Custom_Player()(Path, Asynchronous);
    return;
  }
  TSound_Output* Sounds = Output().get();
  if (!Sounds || !QCoreApplication::instance()) return;
  if (!File_Exists(Path)) return;
  const std::string Disk_File = Disk_Path(Path);
  QSoundEffect* Effect = Effect_For(*Sounds, Disk_File);
  // A file that could not be loaded stays silent (its sample stays cached).
  if (Effect->status() == QSoundEffect::Error) return;
  Effect->play();  // a sound still loading starts when it is loaded
  if (!Asynchronous) Wait_For_End(Effect, Wave_File_Milliseconds(Path));
}

int32_t Wave_File_Milliseconds(const std::string& Path) {
  std::ifstream In(Disk_Path(Path), std::ios::binary);
  if (!In) return -1;
  auto Read_Long = [&In](uint32_t& Value) {
    unsigned char B[4];
    if (!In.read(reinterpret_cast<char*>(B), 4)) return false;
    Value = B[0] | B[1] << 8 | B[2] << 16 | static_cast<uint32_t>(B[3]) << 24;
    return true;
  };
  char Id[4];
  uint32_t Size = 0;
  if (!In.read(Id, 4) || std::string(Id, 4) != "RIFF" || !Read_Long(Size) || !In.read(Id, 4) ||
      std::string(Id, 4) != "WAVE")
    return -1;
  // Chunks: an id, a size and the contents padded to an even length. The
  // format chunk comes before the data.
  uint32_t Bytes_Per_Second = 0;
  for (int Chunk = 0; Chunk < 64 && In.read(Id, 4) && Read_Long(Size); ++Chunk) {
    const std::string Name(Id, 4);
    if (Name == "fmt ") {
      uint32_t Format_And_Channels = 0, Rate = 0;
      if (Size < 16 || !Read_Long(Format_And_Channels) || !Read_Long(Rate) || !Read_Long(Bytes_Per_Second))
        return -1;
      In.seekg(static_cast<std::streamoff>(Size - 12 + Size % 2), std::ios::cur);
    } else if (Name == "data") {
      if (Bytes_Per_Second == 0) return -1;
      return static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(Size) * 1000 / Bytes_Per_Second, INT32_MAX));
    } else {
      In.seekg(static_cast<std::streamoff>(Size) + Size % 2, std::ios::cur);
    }
  }
  return -1;
}

void Play_Wave_File_In(const std::string& Folder, const std::string& Name, bool Asynchronous) {
  if (!Is_Name_Below_Folder(Name)) return;
  Play_Wave_File(Folder + Name, Asynchronous);
}

bool Start_Sound_Output() {
  if (Output()) return true;
  if (!QCoreApplication::instance()) return false;
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  Output() = std::make_unique<TSound_Output>();
  // The effects must go before the application does, whatever the
  // interface forgets.
  qAddPostRoutine(Stop_Sound_Output);
  return true;
}

void Stop_Sound_Output() { Output().reset(); }

bool Sound_Output_Started() { return Output() != nullptr; }

void Set_Wave_Player(TWave_Player Player) { Custom_Player() = std::move(Player); }
