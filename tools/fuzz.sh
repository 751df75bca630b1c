#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: tools/fuzz.sh [seconds per target]
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-30}
tools/deps.sh fuzz
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-fuzz -G Ninja -DORQ_FUZZ=ON -DORQ_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j "$JOBS"
for f in fuzz/*.cpp; do
  [ -e "$f" ] || continue
  name=$(basename "$f" .cpp)
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  echo "== fuzzing $name for ${SECONDS_EACH}s"
  if [ -d "$seeds" ]; then
    build-fuzz/"$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "$seeds"
  else
    build-fuzz/"$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
  fi
done
