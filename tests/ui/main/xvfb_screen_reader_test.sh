#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program read through AT-SPI, as a screen reader reads it, on a
# virtual X server with an accessibility bus: the board is a table whose cells
# say their mark and place, a click and the keyboard play, the status sentence
# tells each turn, the panel's buttons have names; a 1000 by 1000 board answers.
#   xvfb_screen_reader_test.sh PATH/TO/kvarnis [DUMP]
# DUMP, if given, keeps what was read of a few cells and of the status.
set -euo pipefail

exe="$(readlink -f "$1")"
here="$(dirname "$(readlink -f "$0")")"
dump="${2:-}"
# A session bus of its own, on which the accessibility bus is started.
if [ -z "${KVARNIS_INSIDE_DBUS:-}" ]; then
    exec env KVARNIS_INSIDE_DBUS=1 dbus-run-session -- bash "$0" "$@"
fi
# shellcheck source=xvfb_common.sh
source "$here/xvfb_common.sh"
xvfb_enter 1024x768x24 100 "$@"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
reader() { /usr/bin/python3 "$here/screen_reader.py" "$@"; }

copy_program
# The reader listens before the game starts, as a screen reader does: the game
# learns at its start which events anybody listens for.
reader play "$work/dump.txt" "$work/listening" &
reader_pid=$!
wait_until 20 "the screen reader does not listen" test -e "$work/listening"
./kvarnis >"$work/run.log" 2>&1 &
pid=$!
wait_for_main_window
wait "$reader_pid" || fail "the screen reader's view"
cat "$work/dump.txt"
[ -z "$dump" ] || cp "$work/dump.txt" "$dump"
quit_through_menu

printf '1000\r\n' >conf.dat
./kvarnis >"$work/run.log" 2>&1 &
pid=$!
wait_for_main_window
reader large || fail "the screen reader's view of a large board"
quit_through_menu
echo "the screen reader read the board, the turns and the buttons"
