#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line, with no display at all: --help and
# --version print and end with 0, in the desktop's language; an option it does
# not know is refused with 2 and a line on the standard error; no window is
# tried and no file is written.
#   command_line_test.sh PATH/TO/kvarnis VERSION
set -euo pipefail

exe="$(readlink -f "$1")"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(dirname "$(readlink -f "$0")")/../../lsan.supp:print_suppressions=0}"
mkdir -p "$work/app" "$work/home"
cp "$exe" "$work/app/kvarnis"
cd "$work/app"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the program with no display: "STATUS" a line, then what it printed.
run() {
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$@" \
        ./kvarnis "${args[@]}" >"$work/out" 2>"$work/err" || status=$?
    echo "$status"
}

# Each case: the arguments, the language, the status and a text the output
# (standard output for 0, standard error otherwise) must hold.
check() {
    local lang="$1" want_status="$2" want_text="$3"
    shift 3
    args=("$@")
    local status
    local locale=ru_RU.UTF-8
    [ "$lang" = ru ] || locale=en_US.UTF-8
    status="$(run LANGUAGE="$lang" LANG="$locale")"
    [ "$status" -eq "$want_status" ] ||
        fail "kvarnis ${args[*]} ($lang) ended with $status, not $want_status: $(cat "$work/err")"
    local out="$work/out"
    [ "$want_status" -eq 0 ] || out="$work/err"
    grep -qF -- "$want_text" "$out" ||
        fail "kvarnis ${args[*]} ($lang) printed no \"$want_text\": $(cat "$out")"
    if [ "$want_status" -eq 0 ] && [ -s "$work/err" ]; then
        fail "kvarnis ${args[*]} ($lang) wrote to the standard error: $(cat "$work/err")"
    fi
}

check ru 0 "kvarnis $version" --version
check ru 0 "kvarnis $version" -v
check ru 0 "--version" --help
check ru 0 "Показать версию и выйти." --help
check en 0 "Show the version and exit." -h
check en 0 "kvarnis $version" -platform offscreen --version
check ru 2 "bogus" --bogus
check ru 2 "Лишний аргумент: extra" extra
check en 2 "Unexpected argument: extra" extra
check ru 0 "--seed <N>" --help
check ru 2 "--seed ждёт целое число" --seed x7
check en 2 "--seed takes a whole number" --seed=-1
check en 2 "--seed takes a whole number" --seed 18446744073709551616

# Nothing was written beside the program or in the home folder.
leftovers="$(find "$work/app" "$work/home" -mindepth 1 ! -name kvarnis | head -n 5)"
[ -z "$leftovers" ] || fail "files written: $leftovers"
echo "--help and --version printed, mistakes refused, with no display and no file written"
