// The main of the drawing benchmarks: one offscreen application for every
// group; each group whose benchmarks the filter (--benchmark_filter) picks
// is set up, run and taken down in turn, in the order of the groups' names.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "BenchGroups.h"
#include "platform/Application.h"

namespace bench_interface_main {

// Counts the registered benchmarks the filter picks without running them:
// the library runs nothing once the reporter turns the context down. What
// it writes (the names, with --benchmark_list_tests) is kept.
class TChoice_Probe : public benchmark::BenchmarkReporter {
public:
  TChoice_Probe() {
    SetOutputStream(&Out);
    SetErrorStream(&Errors);
  }
  bool ReportContext(const Context&) override { return false; }
  void ReportRuns(const std::vector<Run>&) override {}
  std::ostringstream Out;
  std::ostringstream Errors;
};

}  // namespace bench_interface_main

int main(int Argc, char** Argv) {
  using namespace bench_interface_main;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication Application(Argc, Argv);
  benchmark::Initialize(&Argc, Argv);
  // One reporter for every group's run: the library deletes the reporter it
  // makes itself at the end of a run, though it keeps it for the next one.
  benchmark::BenchmarkReporter* const Display = benchmark::CreateDefaultDisplayReporter();
  std::vector<TBench_Group> Groups = Bench_Groups();
  std::sort(Groups.begin(), Groups.end(),
            [](const TBench_Group& A, const TBench_Group& B) { return std::strcmp(A.Name, B.Name) < 0; });
  int Result = 0;
  bool Any_Chosen = false;
  for (const TBench_Group& Group : Groups) {
    benchmark::ClearRegisteredBenchmarks();
    Group.Register();
    TChoice_Probe Probe;
    if (benchmark::RunSpecifiedBenchmarks(&Probe) == 0) continue;
    Any_Chosen = true;
    if (!Probe.Out.str().empty()) {
      // Only listing the names: no world is needed.
      std::cout << Probe.Out.str() << std::flush;
      continue;
    }
    if (Group.Run([Display] { benchmark::RunSpecifiedBenchmarks(Display); }) != 0) {
      std::cerr << Group.Name << ": the benchmarks' world could not be set up\n";
      Result = 1;
    }
  }
  if (!Any_Chosen) {
    // Nothing matched: the library says so, as a program of one group would.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RunSpecifiedBenchmarks(Display);
  }
  benchmark::Shutdown();
  return Result;
}
