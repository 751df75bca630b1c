#pragma once
// Runs this test program again, in a child process, on the tests a filter
// names (disabled ones included): how a test checks what the test program
// does between tests, which no test can see from inside itself.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

struct TChild_Test_Run {
  int Exit_Code = -1;  // -1: the child did not end by itself
  std::string Output;  // its standard output and error
};

// The tests run whole (not as a shard of CTest's), in the order they are
// written, once, and write no report file over the parent's.
inline TChild_Test_Run Run_Child_Tests(const std::string& Filter) {
  TChild_Test_Run Run;
  const std::string Self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string Command =
      "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE -u GTEST_OUTPUT '" + Self +
      "' --gtest_also_run_disabled_tests --gtest_shuffle=0 --gtest_repeat=1 '--gtest_filter=" + Filter +
      "' 2>&1 </dev/null";
  FILE* Pipe = popen(Command.c_str(), "r");
  if (Pipe == nullptr) return Run;
  char Buffer[4096];
  for (size_t Read; (Read = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;) Run.Output.append(Buffer, Read);
  const int Status = pclose(Pipe);
  if (Status != -1 && WIFEXITED(Status)) Run.Exit_Code = WEXITSTATUS(Status);
  return Run;
}
