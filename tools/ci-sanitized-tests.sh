#!/bin/sh
# Runs every test CTest knows in build-fuzz/ (tools/ci-sanitized-build.sh):
# any AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer report
# ends its test with a failure.
set -e
cd "$(dirname "$0")/../build-fuzz"
JOBS=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --output-on-failure --no-tests=error -j "$JOBS"
