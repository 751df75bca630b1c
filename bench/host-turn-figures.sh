#!/bin/sh
# Times the command-line host turn of two builds side by side: a game of
# computer empires made by NEW's game maker, copied into both program
# folders, then one host run per turn of each build, alternating which goes
# first, on one core. After every turn the two builds' game files must be
# byte for byte the same. Prints min/median/max seconds per turn of each and
# the ratio of the medians (NEW / OLD).
#
# Usage: bench/host-turn-figures.sh OLD_BUILD NEW_BUILD [TURNS [CORE [EMPIRES]]]
#   OLD_BUILD, NEW_BUILD  build folders (program folders) holding orq
#   TURNS                 host turns to play (150)
#   CORE                  the core the runs are pinned to (taskset -c; 0)
#   EMPIRES               computer empires in the game (8)
# A shared machine loads both builds alike only because the runs alternate.
set -e
OLD=$(cd "$1" && pwd)
NEW=$(cd "$2" && pwd)
TURNS=${3:-150}
CORE=${4:-0}
EMPIRES=${5:-8}
GAME="figures_$$.gam"
BASE="${GAME%.gam}"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"; rm -f "$OLD/savegame/$BASE"* "$NEW/savegame/$BASE"*' EXIT

"$NEW/orq_make_host_game" "$NEW" "$GAME" "$EMPIRES" >/dev/null
mkdir -p "$OLD/savegame"
cp "$NEW/savegame/$GAME" "$OLD/savegame/$GAME"

# One host run of a build; its seconds are appended to WORK/<label>.
run() {
  label=$1
  folder=$2
  start=$(date +%s.%N)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM taskset -c "$CORE" "$folder/orq" "$GAME" gate -nd \
    >"$WORK/$label.out" 2>&1 || { echo "$label: the host run failed" >&2; cat "$WORK/$label.out" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }' >>"$WORK/$label"
}

turn=1
while [ "$turn" -le "$TURNS" ]; do
  if [ $((turn % 2)) -eq 1 ]; then
    run old "$OLD"
    run new "$NEW"
  else
    run new "$NEW"
    run old "$OLD"
  fi
  for file in "$NEW/savegame/$BASE"*; do
    name=$(basename "$file")
    if ! cmp -s "$file" "$OLD/savegame/$name"; then
      echo "turn $turn: $name differs between the builds" >&2
      exit 1
    fi
  done
  turn=$((turn + 1))
done

stats() {
  sort -n "$WORK/$1" | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.3f %.3f %.3f\n", v[1], m, v[NR] }'
}
set -- $(stats old)
OLD_MIN=$1 OLD_MEDIAN=$2 OLD_MAX=$3
set -- $(stats new)
NEW_MIN=$1 NEW_MEDIAN=$2 NEW_MAX=$3
echo "host turns: $TURNS of $EMPIRES computer empires, core $CORE, alternating; game files the same after every turn"
echo "seconds per turn   min     median  max"
printf "old %-14s %-7s %-7s %s\n" "" "$OLD_MIN" "$OLD_MEDIAN" "$OLD_MAX"
printf "new %-14s %-7s %-7s %s\n" "" "$NEW_MIN" "$NEW_MEDIAN" "$NEW_MAX"
awk -v n="$NEW_MEDIAN" -v o="$OLD_MEDIAN" 'BEGIN { printf "median new / old: %.3f\n", n / o }'
