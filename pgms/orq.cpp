// The game. Until the interface exists it offers its command-line mode only.
#include <cstring>
#include <iostream>

namespace {
void Print_Usage() {
  std::cout << "Korvane - turn-based space strategy\n"
               "Usage: orq [game file] [password] [player number] [mod folder] [-nd]\n"
               "       orq --help\n";
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Print_Usage();
      return 0;
    }
  }
  Print_Usage();
  return 0;
}
