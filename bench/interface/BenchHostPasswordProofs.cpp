// How long the host window stops answering while strangers guess a seat's
// password: 30 wrong passwords, sealed to the host's key for challenges
// the host gave 30 addresses, arrive at once. A 1 ms timer of the window's
// event loop records its longest gap from the first proof until every
// proof is answered (the checks use the game's own password hash limits).
// Counters: longest_gap_ms, answered_s (until the last refusal came).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchGroups.h"
#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/MachineOptions.h"
#include "foundation/PathSettings.h"
#include "interface/FrmTactical.h"
#include "interface/GameBitmaps.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Network.h"
#include "setup/DlgTcpIpHost.h"
#include "setup/TcpIpFunctions.h"
#include "source_music/DSMixer.h"

namespace bench_host_password_proofs {

constexpr int32_t Guessers = 30;
constexpr const char* Host_Address = "127.0.0.1";

// A stranger on an address of its own that keeps what the host says.
struct TGuesser {
  // The receive handler captures this, so a guesser must stay where it was built; the benchmark
  // holds each one through a unique_ptr for that reason. All of them use the same game port and
  // differ only in address.
  explicit TGuesser(const std::string& At) : Address(At) {
    Listening = Udp.Listen(Address, Game_Datagram_Port());
    Udp.On_Data_Received = [this](int32_t, const std::string&) { Heard.push_back(Split_Text_Lines(Udp.Read_Pending())); };
  }
  // Looks through everything heard so far, not just the latest message, so other messages in
  // between do no harm. The first line of a message is its kind.
  bool Said(const std::string& Kind) const {
    return std::any_of(Heard.begin(), Heard.end(), [&](const auto& Lines) { return !Lines.empty() && Lines[0] == Kind; });
  }
  std::string Address;
  TDatagram_Socket Udp;
  std::vector<std::vector<std::string>> Heard;
  bool Listening = false;
};

// Host, guessers and timer all live on this thread, so nothing arrives unless the event loop is
// turned here. Done is asked once more at the end, so a condition met in the last pass still
// counts when the time is up.
bool Pump_Until(const std::function<bool()>& Done, int32_t Seconds) {
  QElapsedTimer Clock;
  Clock.start();
  while (!Done() && Clock.elapsed() < Seconds * 1000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  return Done();
}

void Wrong_Proofs(benchmark::State& State) {
  for (auto _ : State) {
    Set_Local_Host_Addresses({Host_Address});
    auto Main = std::make_unique<TFrm_Tactical>();
    Game_Options().Save_Folder = Program_Folder + "saves/";
    Game_Options().Game_File_Name = "Rift";
    Empire_Count = 1;
    TEmpire& Alices = Empires().Create(1);
    Alices.Network_Player_Name = "Alice";
    Alices.Set_Email_And_Password("", "amber tide");
    TGame_Settings& S = *Game_Settings;
    S.Session_Empire_Names = {"Vessa"};
    S.Session_Player_Names = {"Alice"};
    S.Session_Addresses = {""};
    S.Session_Statuses = {""};
    S.Host_State = 7;
    auto Host = std::make_unique<TDlg_TcpIp_Host>(nullptr, Main.get());

    std::vector<std::unique_ptr<TGuesser>> Strangers;
    for (int32_t N = 0; N < Guessers; ++N)
      Strangers.push_back(std::make_unique<TGuesser>("127.0.0." + std::to_string(10 + N)));
    for (auto& G : Strangers) G->Udp.Send(Host_Address, Game_Datagram_Port(), Message_Payload({"Player Connect", "Alice", G->Address}));
    // Every challenge must be in before the clock starts, which keeps the connecting out of the
    // figures.
    if (!Pump_Until([&] { return std::all_of(Strangers.begin(), Strangers.end(), [](auto& G) { return G->Said("Host Password Challenge"); }); }, 30)) {
      State.SkipWithError("not every stranger got a challenge");
      return;
    }

    QElapsedTimer Clock;
    qint64 Last = 0;
    qint64 Longest = 0;
    QTimer Tick;
    // A gap is the time between two ticks: ticks at 1, 2 and 52 ms give a longest gap of 50. Last
    // starts at 0, so the wait for the first tick counts too.
    QObject::connect(&Tick, &QTimer::timeout, [&] {
      const qint64 Now = Clock.elapsed();
      Longest = std::max(Longest, Now - Last);
      Last = Now;
    });
    Clock.start();
    Tick.start(1);
    for (auto& G : Strangers) {
      // Relies on the challenge being the first message the host sent this stranger, and on it
      // having at least three lines.
      const std::vector<std::string>& Challenge = G->Heard.front();
      G->Udp.Send(Host_Address, Game_Datagram_Port(),
                  Message_Payload({"Player Password Proof", "Alice", G->Address,
                                   Seal_Password_Proof(Challenge[2], Challenge[1], "a guess")}));
    }
    const bool Answered = Pump_Until(
        [&] { return std::all_of(Strangers.begin(), Strangers.end(), [](auto& G) { return G->Said("Player Password Refused"); }); },
        300);
    Tick.stop();
    State.counters["longest_gap_ms"] = static_cast<double>(Longest);
    State.counters["answered_s"] = static_cast<double>(Clock.elapsed()) / 1000.0;
    // The counters are set even when the time runs out; the run is then marked as failed and still
    // goes on to the teardown below.
    if (!Answered) State.SkipWithError("not every proof was answered");
    // The host window was given a plain pointer to Main, so it goes first.
    Host.reset();
    Main.reset();
    Reset_Empires();
    Empire_Count = 0;
    Reset_Local_Host_Addresses();
  }
}

int Run_Group(const TRun_Benchmarks& Run_Benchmarks) {
  TDSMixer::Set_Device_Opener([] { return std::unique_ptr<TSound_Device>(); });  // silent
  const std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / ("orq_bench_proofs_" + std::to_string(getpid()));
  std::filesystem::create_directories(Folder / "saves");
  std::filesystem::create_directories(Folder / "temp");
  // The closing slash is needed because paths are made by appending plain text, as in "saves/"
  // above.
  Program_Folder = Folder.string() + "/";
  Path_Settings = std::make_unique<TPath_Settings>();
  Game_Settings = std::make_unique<TGame_Settings>();
  Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
  Machine_Options.Play_Sounds = false;
  // The process id picks an even offset, so port pairs never partly overlap: id 12345 gives 23000
  // + 2345 * 2 = 27690 and 27691. The highest pair is 42998 and 42999, which fits 16 bits.
  const auto Base = static_cast<uint16_t>(23000 + (getpid() % 10000) * 2);
  Set_Game_Ports(Base, static_cast<uint16_t>(Base + 1));
  Run_Benchmarks();
  Game_Bitmaps.reset();
  Game_Settings.reset();
  Path_Settings.reset();
  std::filesystem::remove_all(Folder);
  return 0;
}

void Register_Group() {
  // One iteration is fixed because the counters are assigned, not summed: with more, only the last
  // exchange would show.
  benchmark::RegisterBenchmark("Wrong_Proofs", Wrong_Proofs)->Iterations(1)->Unit(benchmark::kSecond);
}

const TBench_Group_Entry Group_Entry("HostPasswordProofs", Register_Group, Run_Group);

}  // namespace bench_host_password_proofs
