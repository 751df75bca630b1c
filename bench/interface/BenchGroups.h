#pragma once
// The groups of the drawing benchmarks, one a source: each group's
// benchmarks share a world (a program folder, a galaxy, a battle under way)
// that the group sets up around their run. The program's one main sets up
// only the groups with a benchmark the filter chose, one after another, so
// one group's world never meets another's.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

// Runs the group's chosen benchmarks: called by the group where its world
// is set up.
using TRun_Benchmarks = std::function<void()>;

struct TBench_Group {
  const char* Name;
  // Registers the group's benchmarks (the program clears the others first).
  void (*Register)();
  // Sets the world up, calls Run_Benchmarks in it and takes it down again;
  // gives 0, or 1 when the world could not be set up.
  int (*Run)(const TRun_Benchmarks& Run_Benchmarks);
};

inline std::vector<TBench_Group>& Bench_Groups() {
  static std::vector<TBench_Group> Groups;
  return Groups;
}

// A group joins the program through a static object of this type.
struct TBench_Group_Entry {
  TBench_Group_Entry(const char* Name, void (*Register)(), int (*Run)(const TRun_Benchmarks&)) {
    Bench_Groups().push_back({Name, Register, Run});
  }
};
