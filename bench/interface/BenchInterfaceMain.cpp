// The main of the drawing benchmarks: one offscreen application for every
// group; each group whose benchmarks the filter (--benchmark_filter) picks
// is set up, run and taken down in turn, in the order of the groups' names.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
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

// Shows every group's results and writes them all to the one file of
// --benchmark_out: the library would open the file afresh for each group's
// run and keep only the last group's.
class TAll_Groups_Reporter : public benchmark::BenchmarkReporter {
public:
  TAll_Groups_Reporter(benchmark::BenchmarkReporter* Display, benchmark::BenchmarkReporter* File)
      : Display(Display), File(File) {}
  bool ReportContext(const Context& Context) override {
    if (!Display->ReportContext(Context)) return false;
    if (File != nullptr && !File_Started) {
      File_Started = true;
      return File->ReportContext(Context);
    }
    return true;
  }
  void ReportRuns(const std::vector<Run>& Runs) override {
    Display->ReportRuns(Runs);
    if (File != nullptr && File_Started) File->ReportRuns(Runs);
  }
  void Finalize() override { Display->Finalize(); }
  // Once every group has run.
  void Finish_File() {
    if (File != nullptr && File_Started) File->Finalize();
  }

private:
  benchmark::BenchmarkReporter* Display;
  benchmark::BenchmarkReporter* File;
  bool File_Started = false;
};

// Takes --benchmark_out=FILE and --benchmark_out_format=FORMAT out of the
// arguments, so the library never opens the file itself.
void Take_Out_File_Arguments(int& Argc, char** Argv, std::string& File, std::string& Format) {
  int Kept = 1;
  for (int I = 1; I < Argc; ++I) {
    const std::string Argument = Argv[I];
    if (Argument.rfind("--benchmark_out=", 0) == 0)
      File = Argument.substr(std::strlen("--benchmark_out="));
    else if (Argument.rfind("--benchmark_out_format=", 0) == 0)
      Format = Argument.substr(std::strlen("--benchmark_out_format="));
    else
      Argv[Kept++] = Argv[I];
  }
  Argc = Kept;
  Argv[Argc] = nullptr;
}

}  // namespace bench_interface_main

int main(int Argc, char** Argv) {
  using namespace bench_interface_main;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::string Out_File, Out_Format = "json";
  Take_Out_File_Arguments(Argc, Argv, Out_File, Out_Format);
  TApplication Application(Argc, Argv);
  benchmark::Initialize(&Argc, Argv);
  std::ofstream Out_Stream;
  std::unique_ptr<benchmark::BenchmarkReporter> File_Reporter;
  if (!Out_File.empty()) {
    if (Out_Format == "json") {
      File_Reporter = std::make_unique<benchmark::JSONReporter>();
    } else if (Out_Format == "csv") {
      // Still a format the flag offers, though the library means to drop it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
      File_Reporter = std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    } else if (Out_Format == "console") {
      File_Reporter = std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    } else {
      std::cerr << "Unexpected format: '" << Out_Format << "'\n";
      return 1;
    }
    Out_Stream.open(Out_File);
    if (!Out_Stream.is_open()) {
      std::cerr << "invalid file name: '" << Out_File << "'\n";
      return 1;
    }
    File_Reporter->SetOutputStream(&Out_Stream);
    File_Reporter->SetErrorStream(&Out_Stream);
  }
  // One reporter for every group's run: the library deletes the reporter it
  // makes itself at the end of a run, though it keeps it for the next one.
  TAll_Groups_Reporter Reporter(benchmark::CreateDefaultDisplayReporter(), File_Reporter.get());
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
    if (Group.Run([&Reporter] { benchmark::RunSpecifiedBenchmarks(&Reporter); }) != 0) {
      std::cerr << Group.Name << ": the benchmarks' world could not be set up\n";
      Result = 1;
    }
  }
  if (!Any_Chosen) {
    // Nothing matched: the library says so, as a program of one group would.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::RunSpecifiedBenchmarks(&Reporter);
  }
  Reporter.Finish_File();
  benchmark::Shutdown();
  return Result;
}
