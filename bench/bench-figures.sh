#!/bin/sh
# Times benchmarks of two builds side by side: each round runs the chosen
# benchmarks once in each build's program, alternating which goes first, on
# one core, each program in a folder of its own. Prints for every benchmark
# the median time of each build and, from the ratios of the rounds
# (NEW / OLD), their geometric mean with its 95% interval, the smallest and
# largest, and in how many rounds NEW was the slower.
#
# Usage: bench/bench-figures.sh OLD_PROGRAM NEW_PROGRAM FILTER [ROUNDS [CORE [MEASURE]]]
#   OLD_PROGRAM, NEW_PROGRAM  benchmark programs (an older build may hold a
#                             benchmark in a program of its own)
#   FILTER                    --benchmark_filter of both, e.g.
#                             'BM_Auto_Combat/(40|80)/'
#   ROUNDS                    rounds (24)
#   CORE                      the core the runs are pinned to (taskset -c; 0)
#   MEASURE                   real_time (the default: each benchmark's own
#                             time), or a counter in milliseconds such as
#                             cpu_ms (processor time, steadier on a busy
#                             machine)
# A shared machine loads both builds alike only because the runs alternate.
set -e
OLD=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
NEW=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
FILTER=$3
ROUNDS=${4:-24}
CORE=${5:-0}
MEASURE=${6:-real_time}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/old" "$WORK/new"

# One run of a program; "round name seconds" lines are appended to
# WORK/<label>.times.
run() {
  label=$1
  program=$2
  round=$3
  (cd "$WORK/$label" && taskset -c "$CORE" "$program" --benchmark_filter="$FILTER" --benchmark_format=csv \
    >"$WORK/$label.csv" 2>"$WORK/$label.err") ||
    { echo "$label: the benchmark program failed" >&2; cat "$WORK/$label.err" >&2; exit 1; }
  # The csv's rows: name,iterations,real_time,cpu_time,time_unit,... and
  # the counters by the header's names.
  awk -F, -v round="$round" -v measure="$MEASURE" '
    $1 == "name" {
      for (i = 1; i <= NF; i++) { h = $i; gsub(/"/, "", h); if (h == measure) column = i }
      if (!column) { print "no column " measure > "/dev/stderr"; exit 1 }
    }
    $1 ~ /^"BM_/ {
      name = $1; gsub(/"/, "", name); sub(/\/iterations:.*/, "", name)
      unit = $5; gsub(/"/, "", unit)
      scale = unit == "ns" ? 1e-9 : unit == "us" ? 1e-6 : unit == "ms" ? 1e-3 : 1
      if (measure != "real_time") scale = 1e-3
      printf "%d %s %.9f\n", round, name, $column * scale
    }' "$WORK/$label.csv" >>"$WORK/$label.times"
}

round=1
while [ "$round" -le "$ROUNDS" ]; do
  if [ $((round % 2)) -eq 1 ]; then
    run old "$OLD" "$round"
    run new "$NEW" "$round"
  else
    run new "$NEW" "$round"
    run old "$OLD" "$round"
  fi
  round=$((round + 1))
done

echo "$MEASURE, $ROUNDS rounds, core $CORE, alternating; ratio NEW / OLD of each round"
printf "%-28s %10s %10s %7s %15s %13s %7s\n" benchmark "old ms" "new ms" ratio "95% interval" "min-max" slower
awk '
  FNR == 1 { file++ }
  file == 1 { old[$2, $1] = $3; names[$2] = 1; next }
  { new[$2, $1] = $3 }
  function median(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END {
    for (name in names) {
      n = 0; sum = 0; sq = 0; slower = 0; low = 1e9; high = 0
      delete o; delete w
      for (key in old) {
        split(key, part, SUBSEP)
        if (part[1] != name || !((name, part[2]) in new)) continue
        n++; o[n] = old[key]; w[n] = new[name, part[2]]
        r = w[n] / o[n]; l = log(r); sum += l; sq += l * l
        if (r > 1) slower++
        if (r < low) low = r
        if (r > high) high = r
      }
      if (n == 0) continue
      mean = sum / n
      sd = n > 1 ? sqrt((sq - n * mean * mean) / (n - 1)) : 0
      # Student t for 95% from its expansion around the normal 1.96.
      df = n > 1 ? n - 1 : 1; z = 1.96
      t = z + (z^3 + z) / (4 * df) + (5 * z^5 + 16 * z^3 + 3 * z) / (96 * df^2)
      half = t * sd / sqrt(n)
      printf "%-28s %10.2f %10.2f %7.3f %7.3f-%-7.3f %6.3f-%-6.3f %3d/%d\n", name, median(o, n) * 1000,
        median(w, n) * 1000, exp(mean), exp(mean - half), exp(mean + half), low, high, slower, n
    }
  }' "$WORK/old.times" "$WORK/new.times" | sort
