#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and then plays or tests.
#   tools/kvarnis.sh play   - build the game and start it
#   tools/kvarnis.sh test   - build everything with sanitizers and run every test
#   tools/kvarnis.sh bench  - build the optimised tree and run the benchmarks
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MODE="${1:-play}"
JOBS="$(nproc 2>/dev/null || echo 2)"

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libsimpleini-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick openbox
  fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
)

install_missing() {
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build_release() {
  cmake -S "$ROOT" -B "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release \
    -DKVARNIS_BUILD_BENCH=ON
  cmake --build "$ROOT/build/release" -j "$JOBS"
}

case "$MODE" in
  play)
    install_missing
    build_release
    exec "$ROOT/build/release/src/ui/kvarnis"
    ;;
  test)
    install_missing
    cmake -S "$ROOT" -B "$ROOT/build/test" -DCMAKE_BUILD_TYPE=Debug -DKVARNIS_SANITIZE=ON \
      -DBUILD_TESTING=ON -DKVARNIS_BUILD_CLI=ON -DKVARNIS_BUILD_FUZZ=ON
    cmake --build "$ROOT/build/test" -j "$JOBS"
    export QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
    export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ctest --test-dir "$ROOT/build/test" --output-on-failure -j "$JOBS" --timeout 600
    ;;
  bench)
    install_missing
    build_release
    for b in "$ROOT"/build/release/bench/kvarnis-bench*; do
      [ -x "$b" ] && "$b"
    done
    ;;
  *)
    echo "usage: $0 play|test|bench" >&2
    exit 2
    ;;
esac
