#pragma once
// What the fuzz targets of the TCP/IP windows and files share: an offscreen
// Qt application and a program folder of their own, made once; each input
// starts from fresh settings, no empires and an empty save folder; and the
// input cut into datagrams as they arrive.
//
// A datagram of the input: a byte that names the loopback address it comes
// from ('2' is 127.0.0.2, ...; any other byte 127.0.0.2), then its bytes up
// to the next NUL. Its lines are read as the windows read a datagram.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/GameBitmaps.h"
#include "platform/Application.h"
#include "platform/Files.h"

// The font caches Qt keeps for the process are never freed: no finding of
// the game's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6Gui.so\nleak:libfontconfig.so\nleak:libfreetype.so\n";
}

namespace fuzz_net_windows {

// Datagrams taken from one input at most: a window acts on each.
constexpr size_t Most_Datagrams = 64;

// A folder of the run's own ("/" at its end), made once and removed at exit.
inline const std::string& Run_Folder() {
  static const std::string Folder = [] {
    char Pattern[] = "/tmp/orq-fuzz-net-XXXXXX";
    if (mkdtemp(Pattern) == nullptr) std::abort();
    static const std::string Made = Pattern;
    std::atexit([] {
      std::error_code Ec;
      std::filesystem::remove_all(Made, Ec);
    });
    return Made + "/";
  }();
  return Folder;
}

inline void Start_Once() {
  static const bool Started = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int Argc = 1;
    static char Name[] = "orq-fuzz";
    static char* Argv[] = {Name, nullptr};
    static TApplication Application(Argc, Argv);
    Program_Folder = Run_Folder();
    std::filesystem::create_directories(Program_Folder + "saves");
    std::filesystem::create_directories(Program_Folder + "temp");
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
    Install_Picture_Hooks();
    Machine_Options.Play_Sounds = false;
    Use_Minimum_Password_Hash_Limits();
    return true;
  }();
  (void)Started;
}

// Fresh settings and options, no empires, nothing in the save folder but
// the host's key, an empty log of messages shown.
inline void Start_Input() {
  Start_Once();
  Game_Settings = std::make_unique<TGame_Settings>();
  Reset_Game_Options();
  Reset_Empires();
  Empire_Count = 0;
  const std::string Saves = Program_Folder + "saves";
  std::error_code Ec;
  // The host's key file stays: made once, it is the one every host window
  // of the game loads.
  for (const auto& Entry : std::filesystem::directory_iterator(Saves, Ec))
    if (Entry.path().filename() != "rift_host_secret.key") std::filesystem::remove_all(Entry.path(), Ec);
  Game_Options().Save_Folder = Saves + "/";
  Game_Options().Game_File_Name = "Rift";
  Headless_Interface_Log().Clear();
}

// Empires 1.. of the players named, each with the password "amber".
inline void Make_Empires(const std::vector<std::string>& Players) {
  Empire_Count = static_cast<uint8_t>(Players.size());
  for (size_t N = 0; N < Players.size(); ++N) {
    TEmpire& Empire = Empires().Create(static_cast<int32_t>(N + 1));
    Empire.Network_Player_Name = Players[N];
    Empire.Set_Email_And_Password("", "amber");
  }
}

// The datagrams of the input, from Start on: their senders and lines.
inline std::vector<std::pair<std::string, std::vector<std::string>>> Datagrams(const uint8_t* Data, size_t Size,
                                                                               size_t Start) {
  std::vector<std::pair<std::string, std::vector<std::string>>> Out;
  size_t At = Start;
  while (At < Size && Out.size() < Most_Datagrams) {
    const char Sender = static_cast<char>(Data[At++]);
    size_t End = At;
    while (End < Size && Data[End] != 0) ++End;
    const std::string From = std::string("127.0.0.") + (Sender >= '1' && Sender <= '9' ? Sender : '2');
    Out.emplace_back(From, Split_Text_Lines(std::string(reinterpret_cast<const char*>(Data) + At, End - At)));
    At = End + 1;
  }
  return Out;
}

// Whatever the window posted itself, handled.
inline void Settle() { QCoreApplication::processEvents(); }

}  // namespace fuzz_net_windows
