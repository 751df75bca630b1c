#!/bin/sh
# Configures and builds the game, the tests and the benchmarks in build/,
# through ccache when it is installed.
set -e
cd "$(dirname "$0")/.."
tools/deps.sh
. tools/ccache-env.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DORQ_WERROR=ON -DORQ_TEST_SHARDS=16 $CCACHE_LAUNCHER >/dev/null
cmake --build build -j "$JOBS"
