#pragma once
// The processor time the benchmark process has used, in seconds: on a busy
// machine it leaves out the time other programs take the core, which wall
// time counts. Each benchmark that reports it takes it around the same
// code as its wall time ("cpu_ms", milliseconds per iteration).
#include <ctime>

inline double Process_Cpu_Seconds() {
  timespec Now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}
