#!/bin/bash
# Asks the compiler whether a batch changes what a source calls. Each batch
# of the build is compiled whole, and each of its sources alone, to assembly
# without optimisation (nothing inlined); every function and object the
# batch defines must reach, by name, the same functions and objects as it
# does in each source compiled alone that defines it. A call that finds
# another function once an earlier source of the batch has declared one (a
# using-declaration or -directive, a file-local or external overload, a
# header only the earlier source includes) shows as a difference. A source
# that does not compile alone fails too: every source must include what it
# uses. orq_unity_check reads the batches as text and covers what leaves the
# calls alone (a macro an earlier source leaves defined).
#
# Usage: tools/unity-check/compare-calls.sh [-j N] BUILD_DIR
#          every batch of BUILD_DIR/compile_commands.json
#        tools/unity-check/compare-calls.sh --planted DIR CXX [FLAGS...]
#          DIR/Batch_0.cpp and its sources, compiled by CXX with FLAGS
# Exit code 0 when every source means alone what it means in its batch.
set -u
export LC_ALL=C

# The functions and objects an assembly file defines, each with the sorted
# names it refers to: "name<TAB>ref ref ...". Only mangled names count; the
# start-up code that runs every source's static and thread-local
# initialisers is the batch's own.
symbol_refs() {
  awk '
    # An unnamed type of a source is numbered through the whole unit.
    { gsub(/[0-9]*\._anon_[0-9]+/, "._anon_") }
    # clang writes a comment after a label.
    { sub(/[ \t]+#[^"]*$/, "") }
    /^[A-Za-z_$][^ \t]*:$/ { cur = substr($0, 1, length($0) - 1); if (!(cur in refs)) refs[cur] = ""; next }
    /^\t\.size\t/ { cur = ""; next }
    # Instructions, and the data of objects (vtables, tables of pointers);
    # other directives name the symbol that comes next.
    cur == "" || (/^\t\./ && !/^\t\.(quad|long|8byte|4byte)\t/) { next }
    {
      line = $0
      while (match(line, /_Z[A-Za-z0-9_$.]*/)) {
        name = substr(line, RSTART, RLENGTH)
        line = substr(line, RSTART + RLENGTH)
        if (!((cur SUBSEP name) in seen)) { seen[cur SUBSEP name] = 1; refs[cur] = refs[cur] " " name }
      }
    }
    END {
      for (f in refs) {
        if (f ~ /__static_initialization_and_destruction|^_GLOBAL__sub_[ID]_|^__tls_init$/) continue
        n = split(refs[f], list, " ")
        # Insertion sort: a function refers to few names.
        for (i = 2; i <= n; ++i) { v = list[i]; for (j = i - 1; j >= 1 && list[j] > v; --j) list[j + 1] = list[j]; list[j + 1] = v }
        out = ""
        for (i = 1; i <= n; ++i) out = out " " list[i]
        print f "\t" out
      }
    }' "$1"
}

# Compares one batch: $1 the batch file, $2 the compile command without its
# output and input, $3 a scratch folder. Prints the faults; fails on any.
check_batch() {
  local batch=$1 base=$2 scratch=$3 dir source status=0 i=0
  dir=$(dirname "$batch")
  mkdir -p "$scratch"
  if ! out=$(eval "$base -S -o \"$scratch/batch.s\" \"$batch\"" 2>&1); then
    printf '%s: the batch does not compile\n%s\n' "$batch" "$out"
    return 1
  fi
  symbol_refs "$scratch/batch.s" >"$scratch/batch.refs"
  : >"$scratch/alone.refs"
  while read -r source; do
    case $source in /*) ;; *) source=$dir/$source ;; esac
    i=$((i + 1))
    if ! out=$(eval "$base -S -o \"$scratch/$i.s\" \"$source\"" 2>&1); then
      printf '%s does not compile alone (it needs what an earlier source of %s includes or declares)\n%s\n' \
        "$(realpath -m "$source")" "$batch" "$out"
      status=1
      continue
    fi
    symbol_refs "$scratch/$i.s" | sed "s|^|$(realpath -m "$source")\t|" >>"$scratch/alone.refs"
  done < <(sed -n 's/^#include "\(.*\)"$/\1/p' "$batch")
  # A function the batch defines must reach no name that it does not reach
  # in each source that defines it alone. (It may reach fewer: where the
  # batch holds the body of a function that cannot throw, the compiler
  # drops the clean-up code around the calls of it.)
  awk -F'\t' -v batch="$batch" '
    FILENAME == ARGV[1] { alone[$2] = alone[$2] $1 "\t" $3 "\n"; next }
    {
      # An instance of a template over an unnamed type has no name of its
      # own to match across units; its callers are compared.
      if (!($1 in alone) || $1 ~ /\._anon_/) next
      nb = split($2, in_batch, " ")
      n = split(alone[$1], lines, "\n")
      for (i = 1; i < n; ++i) {
        split(lines[i], parts, "\t")
        delete known
        na = split(parts[2], in_alone, " ")
        for (j = 1; j <= na; ++j) known[in_alone[j]] = 1
        extra = ""
        for (j = 1; j <= nb; ++j) if (!(in_batch[j] in known)) extra = extra " " in_batch[j]
        if (extra != "") {
          printf "%s: %s refers to\n  alone:      %s\n  in %s: %s\n", parts[1], $1, parts[2], batch, extra
          bad = 1
        }
      }
    }
    END { exit bad }' "$scratch/alone.refs" "$scratch/batch.refs" >"$scratch/faults" || status=1
  c++filt <"$scratch/faults"
  [ "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"
  return $status
}

if [ "${1:-}" = --one ]; then
  # One batch of the build: $2 its job file (batch file, then command). A
  # job another worker has taken is passed over.
  mkdir "${2%.job}.taken" 2>/dev/null || exit 0
  { read -r batch; read -r base; } <"$2"
  check_batch "$batch" "$base" "${2%.job}.d"
  exit
fi

if [ "${1:-}" = --planted ]; then
  dir=$2
  shift 2
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  base=$(printf '%q ' "$@")
  if check_batch "$dir/Batch_0.cpp" "$base -I$(printf '%q' "$dir") -O0" "$scratch/b"; then
    echo "1 batch compared: no source changes meaning"
    exit 0
  fi
  echo "a source changes meaning in its batch: faults above"
  exit 1
fi

JOBS=$(nproc 2>/dev/null || echo 2)
if [ "${1:-}" = -j ]; then
  JOBS=$2
  shift 2
fi
if [ $# -ne 1 ] || [ ! -f "$1/compile_commands.json" ]; then
  echo "usage: $0 [-j N] BUILD_DIR (a configured build with compile_commands.json)" >&2
  exit 2
fi
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# CMake writes each command on one line, paths unquoted; a batch is a file
# of unity/. The output and input go; the optimisation goes to -O0 where it
# is not already. A precompiled header made with optimisation is used only
# where __OPTIMIZE__ is defined and __NO_INLINE__ is not: so they are, and
# the header still serves
# (both sides of the comparison are compiled alike).
count=0
while read -r line; do
  command=$(printf '%s' "$line" | sed 's/^ *"command": "//; s/",\{0,1\}$//; s/\\"/"/g; s/\\\\/\\/g')
  batch=${command##* -c }
  base=${command% -o *}
  last_o=$(printf '%s\n' $base | grep '^-O' | tail -1)
  if [ "$last_o" != -O0 ]; then
    base="$base -O0 -D__OPTIMIZE__ -U__NO_INLINE__"
  fi
  count=$((count + 1))
  printf '%s\n%s\n' "$batch" "cd $(printf '%q' "$build") && $base" >"$scratch/$count.job"
done < <(grep '^ *"command": .* -c [^ ]*/unity/[^ ]*\.cpp",\{0,1\}$' "$build/compile_commands.json")
if [ $count = 0 ]; then
  echo "no batches in $build/compile_commands.json" >&2
  exit 2
fi
# A whole tree takes about half a minute of a core per batch, more than a
# run can carry: UNITY_CALLS_BATCHES (default 8; 0 = every batch) batches
# are compared, first those holding a source changed by the last
# UNITY_CALLS_COMMITS commits (default 30), then others in an order drawn
# from the tests' seed, so that the runs go round the tree.
limit=${UNITY_CALLS_BATCHES:-8}
if [ "$limit" -gt 0 ] && [ "$count" -gt "$limit" ]; then
  source_root=$(cd "$(dirname "$0")/../.." && pwd -P)
  changed=$(git -C "$source_root" diff --name-only "HEAD~${UNITY_CALLS_COMMITS:-30}" HEAD -- '*.cpp' 2>/dev/null ||
    git -C "$source_root" ls-files -- '*.cpp' 2>/dev/null)
  seed=${GTEST_RANDOM_SEED:-$$}
  printf '%s\n' $changed | sed 's|^\(.*\)$|/\1"|' >"$scratch/changed"
  for job in "$scratch"/*.job; do
    read -r batch <"$job"
    rank=1
    if [ -s "$scratch/changed" ] && grep -q -F -f "$scratch/changed" "$batch"; then rank=0; fi
    printf '%s %s %s\n' "$rank" "$(printf '%s%s' "$seed" "$batch" | cksum | cut -d' ' -f1)" "$job"
  done | sort -k1,1n -k2,2n | tail -n +$((limit + 1)) | cut -d' ' -f3 | xargs rm -f
  echo "$limit of $count batches compared (UNITY_CALLS_BATCHES=0 compares every batch):"
  for job in "$scratch"/*.job; do head -1 "$job"; done | sed 's|^.*/unity/|  |'
  count=$limit
fi
if ls "$scratch"/*.job | xargs -P "$JOBS" -n 1 "$0" --one; then
  echo "$count batches compared with their sources compiled alone: no source changes meaning"
  exit 0
fi
echo "a source changes meaning in its batch, or does not compile alone: faults above"
exit 1
