#include "platform/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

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

// Runs the event loop until the effect has played to its end, failed, or
// the longest wait has passed.
void Wait_For_End(QSoundEffect* Effect) {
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
  QTimer::singleShot(Max_Wait_Milliseconds, &Loop, &QEventLoop::quit);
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
  if (!Asynchronous) Wait_For_End(Effect);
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
