#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one move in the real program on a virtual X server: starts a copy of
# the executable in a fresh folder, clicks a board cell with real X events,
# checks the screen for the player's and the computer's marks, and leaves
# through the menu.
#   xvfb_play_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 90 "$@"

copy_program
./kvarnis >"$work/run.log" 2>&1 &
pid=$!

wait_for_main_window
eval "$(xdotool getwindowgeometry --shell "$wid")"


xs="$(x_pixels)"
os="$(o_pixels)"
[ "$xs" -eq 0 ] && [ "$os" -eq 0 ] || fail "marks on the board before any move ($xs, $os)"

# A cell well inside the 15 by 15 board, below the menu bar.
xdotool mousemove --sync $((X + 60)) $((Y + 80)) click 1
wait_until 10 "no player's mark and computer's answer after the click" marks_shown
echo "marks after the click: x pixels $(x_pixels), o pixels $(o_pixels)"

quit_through_menu
echo "the real window played a move and closed through its menu"
