#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers in their own tree and runs
# each for a fixed short time. Exits non-zero on a crash, a sanitizer report,
# a leak or an allocation beyond the limits.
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
# Runs per target in the repeatable mode: some 10 to 20 seconds each here.
declare -A RUNS=([game_file]=25000 [conf_file]=150000 [font_file]=80000)
BUILD="${KVARNIS_FUZZ_BUILD:-$ROOT/build/fuzz}"
JOBS="$(nproc 2>/dev/null || echo 2)"
CXX_FUZZ="${CXX_FUZZ:-clang++}"

cmake -S "$ROOT/fuzz" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"

status=0
for target in game_file conf_file font_file; do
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
  if ! "$BUILD/fuzz_$target" "$corpus" "$ROOT/fuzz/corpus/$target" \
      "${limits[@]}" -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -max_len=65536 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts" >"$BUILD/$target.log" 2>&1; then
    echo "fuzz_$target FAILED; the input is in $artifacts, the log in $BUILD/$target.log" >&2
    tail -n 40 "$BUILD/$target.log" >&2
    status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$BUILD/$target.log" || true
  fi
done
exit "$status"
