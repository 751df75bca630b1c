#!/bin/bash
# Builds the libFuzzer targets (tools/ci-sanitized-build.sh) and runs them
# side by side on every core for a fixed total time.
# Usage: tools/fuzz.sh [seconds of wall time, default 300] [target ...]
# The time is shared out by target count (at least 10 s each). Corpora grow
# in build-fuzz/corpus/<target>, logs go to build-fuzz/logs/<target>.log and
# reproducers to build-fuzz/artifacts/<target>/. Every target runs; the run
# fails at the end, naming each target that crashed, leaked, timed out or ran
# out of memory.
set -e
cd "$(dirname "$0")/.."
BUDGET=${1:-${FUZZ_BUDGET:-300}}
shift || true
tools/ci-sanitized-build.sh

TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do
    [ -e "$f" ] && TARGETS+=("$(basename "$f" .cpp)")
  done
fi
[ ${#TARGETS[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
JOBS=$(nproc 2>/dev/null || echo 2)
ROUNDS=$(( (${#TARGETS[@]} + JOBS - 1) / JOBS ))
EACH=$(( BUDGET / ROUNDS ))
[ "$EACH" -ge 10 ] || EACH=10
echo "== fuzzing ${#TARGETS[@]} targets for ${EACH}s each, $JOBS at a time"

mkdir -p build-fuzz/logs
run_target() {
  local name=$1
  local corpus=build-fuzz/corpus/$name artifacts=build-fuzz/artifacts/$name
  local log=build-fuzz/logs/$name.log
  mkdir -p "$corpus" "$artifacts"
  local dirs=("$corpus")
  [ -d "fuzz/seeds/$name" ] && dirs+=("fuzz/seeds/$name")
  # Output of the code under test is dropped (-close_fd_mask=1); the
  # sanitizer and libFuzzer reports go to stderr, into the log.
  # timeout(1) is a backstop should libFuzzer itself never stop.
  if timeout -k 10 $((EACH + 120)) build-fuzz/"$name" -max_total_time="$EACH" -timeout=10 -rss_limit_mb=2048 \
      -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$artifacts/" "${dirs[@]}" >"$log" 2>&1; then
    echo "passed" >"$log.status"
  else
    echo "failed" >"$log.status"
  fi
}

for name in "${TARGETS[@]}"; do
  rm -f "build-fuzz/logs/$name.log.status"
  if [ ! -x "build-fuzz/$name" ]; then
    echo "no fuzz target $name" >"build-fuzz/logs/$name.log"
    echo "failed" >"build-fuzz/logs/$name.log.status"
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_target "$name" &
done
wait

FAILED=()
for name in "${TARGETS[@]}"; do
  log=build-fuzz/logs/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if [ "$(cat "$log.status" 2>/dev/null)" = "passed" ]; then
    printf '%-28s passed  %8s inputs  %6s/s\n' "$name" "${runs:-?}" "${rate:-?}"
  else
    printf '%-28s FAILED\n' "$name"
    FAILED+=("$name")
  fi
done

for name in "${FAILED[@]}"; do
  log=build-fuzz/logs/$name.log
  echo
  echo "==== $name failed; log: $log"
  sed -n "s|.*Test unit written to \(.*\)|reproducer: \1  (replay: build-fuzz/$name \1)|p" "$log"
  # The report: from the first sanitizer or libFuzzer error line on.
  awk '/^==[0-9]+==|^ERROR: libFuzzer|runtime error:|^no fuzz target/ {on=1} on' "$log" | head -n 80
done
if [ ${#FAILED[@]} -gt 0 ]; then
  echo
  echo "fuzzing failed: ${FAILED[*]}"
  exit 1
fi
