#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Продолжать прерванную игру" in the real program on a virtual X server: a
# match left in progress is there again at the next start, exactly as it was;
# an empty one is not kept.
#   xvfb_resume_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 120 "$@"

copy_program
printf '[Switches]\r\nResumeMatch=1\r\n' >extra.ini

start() {
    ./kvarnis >"$work/run.log" 2>&1 &
    pid=$!
    wait_for_main_window
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

more_o_than() { [ "$(o_pixels)" -gt "$1" ]; }
no_x() { [ "$(x_pixels)" -eq 0 ]; }

start
xdotool mousemove --sync $((X + 60)) $((Y + 80)) click 1
wait_until 10 "no marks after the first click" marks_shown
first_o="$(o_pixels)"
xdotool mousemove --sync $((X + 180)) $((Y + 200)) click 1
wait_until 10 "the second answer did not come" more_o_than "$first_o"
read -r xs os < <(echo "$(x_pixels) $(o_pixels)")
quit_through_menu
[ -f match.dat ] || fail "closing with a match in progress kept no match.dat"

start
wait_until 10 "the kept match was not shown" marks_shown
# The same marks in the same colours (the current cell's frame may stand
# elsewhere, so the marks are counted rather than the pictures compared).
[ "$(x_pixels) $(o_pixels)" = "$xs $os" ] ||
    fail "marks after the restart $(x_pixels) $(o_pixels), at closing $xs $os"

# A new match ("Новая игра", the first item of "Игра") is empty: closing keeps nothing.
xdotool mousemove --sync $((X + 15)) $((Y + 8)) click 1
wait_until 10 "the game menu did not open" menu_open
xdotool key Down Return
wait_until 10 "the new match did not empty the board" no_x
menu_closed() { ! menu_open; }
wait_until 10 "the game menu did not close" menu_closed
quit_through_menu
[ ! -e match.dat ] || fail "an empty match was kept"
echo "a match in progress came back after a restart"
