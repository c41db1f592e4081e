#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of the file readers and the command-line tool in
# their own tree and runs each for a fixed short time. Exits non-zero on a
# crash, a sanitizer report, a leak or an allocation beyond the limits.
#   tools/fuzz.sh [seconds per target]   (default 20) explores from the last corpus
#   tools/fuzz.sh --repeatable           a fixed seed and number of runs from the
#                                        seeds alone, the same every time (the test suite)
#   KVARNIS_FUZZ_BUILD=<dir> chooses the build tree (default build/fuzz)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REPEATABLE=0
if [ "${1:-}" = "--repeatable" ]; then
  REPEATABLE=1
  shift
fi
SECONDS_PER_TARGET="${1:-20}"
TARGETS=(game_file conf_file font_file extra_file match_file cli)
# Runs per target in the repeatable mode: some 5 to 30 seconds each on this
# two-core machine when it is quiet, 2 minutes in all (up to twice that when
# others are building); inputs reach past the 64 KiB line limit.
declare -A RUNS=([game_file]=25000 [conf_file]=30000 [font_file]=20000 [extra_file]=6000
                 [match_file]=40000 [cli]=4000)
BUILD="${KVARNIS_FUZZ_BUILD:-$ROOT/build/fuzz}"
JOBS="$(nproc 2>/dev/null || echo 2)"
CXX_FUZZ="${CXX_FUZZ:-clang++}"

cmake -S "$ROOT/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"

# Seeds above the 64 KiB line limit, made here rather than kept in the tree.
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }
make_long_seeds() {
  local dir="$BUILD/long-seeds"
  rm -rf "$dir"
  mkdir -p "$dir"/{game_file,conf_file,font_file,extra_file,match_file,cli}
  { printf '2\r\n2\r\nx\r\n'; repeat o 70000; printf '\r\n'; } >"$dir/game_file/long_cell"
  { printf '1\r\n1\r\n'; repeat x 65536; printf '\r\n'; } >"$dir/game_file/longest_cell"
  { printf '15\r\n'; repeat 1 70000; printf '\r\n'; } >"$dir/conf_file/long_line"
  { printf '[Name]\r\nFont='; repeat F 70000; printf '\r\n[Size]\r\nSizeFont=8\r\n'; } \
    >"$dir/font_file/long_name"
  { printf '[Statistics]\r\nWon=1 ;'; repeat c 65529; printf '\r\n[Switches]\r\nSound=0\r\n'; } \
    >"$dir/extra_file/longest_comment"
  { sed '$d' "$ROOT/fuzz/corpus/match_file/previous.dat"; repeat y 70000; printf '\r\n'; } \
    >"$dir/match_file/long_cell"
  { printf '7 7\n'; repeat a 70000; printf '\n'; } >"$dir/cli/long_bad_line"
  { printf '1\r\n2\r\n'; repeat x 70000; printf '\r\n\n====\n0 0\n'; } >"$dir/cli/long_cell"
}
make_long_seeds

status=0
for target in "${TARGETS[@]}"; do
  # Found inputs go to the build tree; the seeds in the source tree stay as they are.
  corpus="$BUILD/corpus/$target"
  artifacts="$BUILD/artifacts/$target/"
  if ((REPEATABLE)); then
    rm -rf "$corpus"
    limits=(-seed=1 -runs="${RUNS[$target]}" -max_total_time=300)
    echo "== fuzz_$target, ${RUNS[$target]} runs from seed 1"
  else
    limits=(-max_total_time="$SECONDS_PER_TARGET")
    echo "== fuzz_$target for ${SECONDS_PER_TARGET}s"
  fi
  mkdir -p "$corpus" "$artifacts"
  started=$SECONDS
  if ! "$BUILD/fuzz_$target" "$corpus" "$ROOT/fuzz/corpus/$target" "$BUILD/long-seeds/$target" \
      "${limits[@]}" -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -max_len=80000 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts" >"$BUILD/$target.log" 2>&1; then
    echo "fuzz_$target FAILED; the input is in $artifacts, the log in $BUILD/$target.log" >&2
    tail -n 40 "$BUILD/$target.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$BUILD/$target.log" || true
    echo "$((SECONDS - started)) s"
  fi
done
exit "$status"
