#!/bin/sh
# Runs one shard of a test program: CTest runs each program as several
# shards side by side (ORQ_TEST_SHARDS). Under a seed (GTEST_RANDOM_SEED,
# tools/shuffle-tests.sh) the split is drawn from the seed: the program's
# tests are ordered by a hash of the seed and the test's name and dealt out
# to the shards in turn, so each seed puts other tests together in one
# process, and the same seed the same ones again (on any machine: the hash
# is plain integer arithmetic). Without a seed GoogleTest's own split of the
# unshuffled order holds (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX).
# Usage: tools/run-test-shard.sh PROGRAM INDEX TOTAL [ARGS...]
set -e
program=$1
index=$2
total=$3
shift 3
seed=${GTEST_RANDOM_SEED:-0}
if [ "$seed" = 0 ]; then
  GTEST_TOTAL_SHARDS=$total GTEST_SHARD_INDEX=$index exec "$program" "$@"
fi
unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX
list=$(GTEST_SHUFFLE=0 "$program" --gtest_list_tests)
filter=$(printf '%s\n' "$list" | LC_ALL=C awk -v seed="$seed" -v index_="$index" -v total="$total" '
  BEGIN { for (i = 32; i < 127; ++i) code[sprintf("%c", i)] = i }
  # "Suite." lines, then "  Test" lines; parameters follow a "#".
  /^[^ ]/ { suite = $1; next }
  /^  / {
    name = suite $1
    h = seed % 2147483647
    for (i = 1; i <= length(name); ++i) h = (h * 131 + code[substr(name, i, 1)]) % 2147483647
    print h, name
  }' | sort -k1,1n -k2 | awk -v index_="$index" -v total="$total" '
  (NR - 1) % total == index_ { out = out (out == "" ? "" : ":") $2 }
  END { print out }')
if [ -z "$filter" ]; then
  echo "no test of $program falls to shard $index of $total under seed $seed"
  exit 0
fi
echo "shard $index of $total under seed $seed: $(printf '%s' "$filter" | tr ':' '\n' | wc -l) tests"
exec "$program" "--gtest_filter=$filter" "$@"
