#!/bin/sh
# Builds build-fuzz/: the tests and the libFuzzer targets with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, through ccache when it is
# installed. Debug information names files relative to the clone, so that
# reports read the same whichever clone filled the cache.
set -e
cd "$(dirname "$0")/.."
tools/deps.sh fuzz
. tools/ccache-env.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-fuzz -G Ninja -DORQ_FUZZ=ON -DORQ_WERROR=ON -DORQ_BENCH=OFF -DORQ_TEST_SHARDS=16 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug $CCACHE_LAUNCHER \
  "-DCMAKE_CXX_FLAGS=-fdebug-prefix-map=$(pwd -P)=." >/dev/null
cmake --build build-fuzz -j "$JOBS"
