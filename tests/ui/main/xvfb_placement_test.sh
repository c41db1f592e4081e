#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's placement from conf.dat, in the real program on a virtual
# X server with a window manager: a coordinate left empty stays the system's
# choice, a title bar that would be out of reach comes back onto the screen,
# and one that shows in part is left where the file puts it.
#   xvfb_placement_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 100 "$@"

start_window_manager
copy_program

# Whether the frame has stood still for the last half second of polls (the
# program moves it once the window manager has placed it).
last_frame=""
still_polls=0
settled() {
    local now
    now="$(frame_of "$1")"
    if [ "$now" = "$last_frame" ]; then
        still_polls=$((still_polls + 1))
    else
        last_frame="$now"
        still_polls=0
    fi
    [ "$still_polls" -ge 5 ]
}

# Starts the program with conf.dat's lines given as "15|TOP|LEFT||" and
# prints where its frame settled: "TOP LEFT WIDTH HEIGHT TITLEBAR".
placed_with() {
    printf '%s' "$1" | tr '|' '\n' | sed 's/$/\r/' >conf.dat
    ./kvarnis >"$work/run.log" 2>&1 &
    pid=$!
    local wid
    wid="$(find_window 30 '^Кварнис\.$')" || fail "the main window did not appear"
    wait_until 10 "the window was not framed" framed "$wid"
    # The stored coordinate follows the system's placement: wait for both.
    last_frame=""
    still_polls=0
    wait_until 10 "the window did not settle" settled "$wid"
    frame_of "$wid"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

# Reads the frame only once the program has ended: a program still ending
# keeps its placement in conf.dat, over the next run's lines.
frame_with() {
    placed_with "$1" >"$work/frame"
}

frame_with "15||||"
read -r top0 left0 _ <"$work/frame"
frame_with "15||300||"
read -r top left _ <"$work/frame"
[ "$top $left" = "$top0 300" ] || fail "left 300 alone: frame at $top $left, wanted $top0 300"
frame_with "15|250|||"
read -r top left _ <"$work/frame"
[ "$top $left" = "250 $left0" ] || fail "top 250 alone: frame at $top $left, wanted 250 $left0"
frame_with "15|-10|-50||"
read -r top left _ <"$work/frame"
[ "$top $left" = "-10 -50" ] || fail "a title bar partly above and left moved to $top $left"
frame_with "15|-500|100||"
read -r top left width _ bar <"$work/frame"
[ "$top $left" = "0 100" ] || fail "a title bar wholly above stands at $top $left, not 0 100"
frame_with "15|5000|5000||"
read -r top left width _ bar <"$work/frame"
((top >= 0 && top + bar <= 768 && left >= 0 && left + width <= 1024)) ||
    fail "a title bar far off the screen stands at $top $left ($width wide, bar $bar)"
echo "placement kept and brought back as it should"
