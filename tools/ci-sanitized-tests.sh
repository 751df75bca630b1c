#!/bin/sh
# Runs every test CTest knows in build-fuzz/ (tools/ci-sanitized-build.sh):
# any AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report
# ends its test with a failure. Each test program runs in a shuffled order
# from a printed seed, as in ./test.
set -e
cd "$(dirname "$0")/.."
. tools/shuffle-tests.sh
cd build-fuzz
JOBS=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --output-on-failure --no-tests=error -j "$JOBS"
