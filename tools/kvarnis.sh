#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a fresh Debian machine, builds, and then plays, tests or packages.
#   tools/kvarnis.sh play     - build the game and start it
#   tools/kvarnis.sh test     - build everything with sanitizers and run every test,
#                               the package's and a short run of each benchmark included
#   tools/kvarnis.sh bench    - build the optimised benchmarks and run them; arguments
#                               after "bench" go to each benchmark (--benchmark_filter=...)
#   tools/kvarnis.sh package  - build build/package/kvarnis_<version>_<arch>.deb
#                               (KVARNIS_PACKAGE_BUILD=<dir> builds it elsewhere)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MODE="${1:-play}"
JOBS="$(nproc 2>/dev/null || echo 2)"

# What the game needs to build: Qt, and Qt's lrelease for its translations.
GAME_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev libgl-dev qt6-l10n-tools
  qt6-translations-l10n fonts-liberation2 fonts-dejavu-core
)
# kvarnis-cli.
CLI_PACKAGES=(nlohmann-json3-dev libcli11-dev)
# The tests, the benchmarks and the fuzz targets; a session bus with an
# accessibility bus and pyatspi, to read the game as a screen reader does.
# ccache: the test command builds several trees (the sanitizers', the fuzz
# targets', the package's), and each is built again from the cache.
TEST_PACKAGES=(
  ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick openbox libsm-dev
  dbus-daemon at-spi2-core python3-pyatspi
)
# The Debian package and its checks.
PACKAGE_PACKAGES=(
  dpkg-dev file lintian appstream desktop-file-utils man-db
)

install_missing() {
  local missing=()
  for pkg in "$@"; do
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

# Each mode has a tree of its own and says every option it depends on, so that
# the modes run in any order and none inherits what another cached.
configure() {
  local tree="$1"
  shift
  cmake -S "$ROOT" -B "$ROOT/build/$tree" "$@"
}

build_package() {
  local out="${KVARNIS_PACKAGE_BUILD:-$ROOT/build/package}"
  local tree="$out/tree"
  # Debian's own optimisation (-O2) and hardening flags, as a Debian build uses
  # them, less the debug information that stripping would throw away.
  export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
  export DEB_CXXFLAGS_MAINT_STRIP="-g"
  local cxxflags ldflags
  cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
  ldflags="$(dpkg-buildflags --get LDFLAGS) -Wl,--as-needed"
  cmake -S "$ROOT" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DKVARNIS_BUILD_UI=ON -DKVARNIS_BUILD_CLI=ON -DBUILD_TESTING=OFF -DKVARNIS_BUILD_BENCH=OFF
  cmake --build "$tree" -j "$JOBS"
  rm -f "$out"/kvarnis_*.deb
  (cd "$tree" && cpack -B "$out")
  ls "$out"/kvarnis_*.deb
}

case "$MODE" in
  play)
    install_missing "${GAME_PACKAGES[@]}"
    configure release -DCMAKE_BUILD_TYPE=Release -DKVARNIS_SANITIZE=OFF -DKVARNIS_BUILD_UI=ON \
      -DBUILD_TESTING=OFF -DKVARNIS_BUILD_CLI=OFF -DKVARNIS_BUILD_BENCH=OFF
    cmake --build "$ROOT/build/release" -j "$JOBS" --target kvarnis
    exec "$ROOT/build/release/src/ui/kvarnis"
    ;;
  test)
    install_missing "${GAME_PACKAGES[@]}" "${CLI_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
      "${PACKAGE_PACKAGES[@]}"
    configure test -DCMAKE_BUILD_TYPE=Debug -DKVARNIS_SANITIZE=ON -DKVARNIS_BUILD_UI=ON \
      -DBUILD_TESTING=ON -DKVARNIS_BUILD_CLI=ON -DKVARNIS_BUILD_FUZZ=ON -DKVARNIS_TEST_PACKAGE=ON \
      -DKVARNIS_BUILD_BENCH=ON
    cmake --build "$ROOT/build/test" -j "$JOBS"
    # The leak options come with each test; the stack traces are wanted everywhere.
    export QT_QPA_PLATFORM=offscreen
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ctest --test-dir "$ROOT/build/test" --output-on-failure -j "$JOBS" --timeout 600
    ;;
  bench)
    install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure bench -DCMAKE_BUILD_TYPE=Release -DKVARNIS_SANITIZE=OFF -DKVARNIS_BUILD_UI=ON \
      -DBUILD_TESTING=OFF -DKVARNIS_BUILD_CLI=OFF -DKVARNIS_BUILD_BENCH=ON
    cmake --build "$ROOT/build/bench" -j "$JOBS" --target kvarnis-bench-engine kvarnis-bench-ui
    for name in engine ui; do
      "$ROOT/build/bench/bench/$name/kvarnis-bench-$name" "${@:2}"
    done
    ;;
  package)
    install_missing "${GAME_PACKAGES[@]}" "${CLI_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    build_package
    ;;
  *)
    echo "usage: $0 play|test|bench|package" >&2
    exit 2
    ;;
esac
