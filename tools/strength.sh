#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The strength gate: builds kvarnis-cli of a baseline commit and of the
# working tree (each in a Release tree of its own) and plays them against each
# other, each side as often on 15 x 15 and 30 x 30 with fixed seeds; prints
# won / drawn / lost of the working tree with an Elo difference and its 95 %
# interval.
#   tools/strength.sh BASE [--games N] [--sizes 15,30] [--level L]
#                          [--base-level L] [--seed S] [--current CLI]
# --games: matches per side and size (10); --level: the level both builds play
# at, by number or name ("Мастер"); --base-level: the baseline's, when another;
# --current: play this kvarnis-cli instead of building the working tree.
# KVARNIS_STRENGTH_DIR (build/strength) holds the trees,
# KVARNIS_STRENGTH_BUILD_TYPE (Release) is their build type.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if (($# < 1)) || [[ "$1" == -* ]]; then
  sed -n '3,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
BASE="$1"
shift
CURRENT=""
MATCH_ARGS=()
while (($#)); do
  case "$1" in
    --current) CURRENT="$2"; shift 2 ;;
    --games | --sizes | --level | --base-level | --seed) MATCH_ARGS+=("$1" "$2"); shift 2 ;;
    *) echo "strength.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

DIR="${KVARNIS_STRENGTH_DIR:-$ROOT/build/strength}"
BUILD_TYPE="${KVARNIS_STRENGTH_BUILD_TYPE:-Release}"
JOBS="$(nproc 2>/dev/null || echo 2)"
SHA="$(git -C "$ROOT" rev-parse --verify "$BASE^{commit}")"

LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# Only what kvarnis-cli needs: no windows, tests or benchmarks.
build_cli() {
  local source="$1" tree="$2"
  cmake -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DKVARNIS_BUILD_UI=OFF \
    -DBUILD_TESTING=OFF -DKVARNIS_BUILD_CLI=ON -DKVARNIS_BUILD_BENCH=OFF -DKVARNIS_BUILD_FUZZ=OFF \
    -DKVARNIS_SANITIZE=OFF "${LAUNCHER[@]}" >/dev/null
  cmake --build "$tree" -j "$JOBS" --target kvarnis-cli >/dev/null
}

# The baseline's sources as committed, unpacked once per commit.
BASE_SOURCE="$DIR/base-$SHA/source"
if [[ ! -f "$BASE_SOURCE/CMakeLists.txt" ]]; then
  rm -rf "$BASE_SOURCE"
  mkdir -p "$BASE_SOURCE"
  git -C "$ROOT" archive "$SHA" | tar -x -C "$BASE_SOURCE"
fi
echo "strength: building the baseline ${SHA:0:12} ($BUILD_TYPE)" >&2
build_cli "$BASE_SOURCE" "$DIR/base-$SHA/build-$BUILD_TYPE"
BASE_CLI="$DIR/base-$SHA/build-$BUILD_TYPE/tools/kvarnis-cli"

if [[ -z "$CURRENT" ]]; then
  echo "strength: building the working tree ($BUILD_TYPE)" >&2
  build_cli "$ROOT" "$DIR/current-$BUILD_TYPE"
  CURRENT="$DIR/current-$BUILD_TYPE/tools/kvarnis-cli"
fi

echo "strength: the working tree against ${SHA:0:12}" >&2
exec python3 "$ROOT/tools/strength_match.py" --new "$CURRENT" --base "$BASE_CLI" "${MATCH_ARGS[@]}"
