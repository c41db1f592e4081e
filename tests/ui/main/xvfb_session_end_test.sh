#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The end of the desktop session for the real program on a virtual X server:
# a session manager asks it to save itself for a shutdown, as logging out
# does; it must keep what a close keeps (conf.dat, Font.dat and, with
# "Продолжать прерванную игру" on, the match) then and there, for the session
# may end without a close (the X server gone, the session's processes killed).
#   xvfb_session_end_test.sh PATH/TO/kvarnis-session-end PATH/TO/kvarnis
set -euo pipefail

manager="$(readlink -f "$1")"
exe="$(readlink -f "$2")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 120 "$@"

copy_program
printf '[Switches]\r\nResumeMatch=1\r\n' >extra.ini
marks() { echo "$(x_pixels) $(o_pixels)"; }
same_marks_as() { [ "$(marks)" = "$1" ]; }
saved() { grep -q '^saved$' "$work/manager.out"; }
manager_ended() { ! kill -0 "$manager_pid" 2>/dev/null; }

"$manager" "$work/ready" ./kvarnis >"$work/manager.out" 2>>"$work/run.log" &
manager_pid=$!
wait_until 10 "the session manager did not start the program" grep -q '^pid ' "$work/manager.out"
pid="$(sed -n 's/^pid //p' "$work/manager.out")"
wait_for_main_window
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --sync $((X + 60)) $((Y + 80)) click 1
wait_until 10 "no marks after a click" marks_shown
shown="$(marks)"

touch "$work/ready"
wait_until 20 "the session manager's save did not end" manager_ended
saved || fail "the program did not save itself: $(cat "$work/manager.out")"
for f in conf.dat Font.dat match.dat; do
    [ -f "$f" ] || fail "at the session's end $f was not written"
done
# The session ends without a close.
kill -9 "$pid"
wait_until 10 "the program did not end" ended "$pid"
pid=""

./kvarnis >>"$work/run.log" 2>&1 &
pid=$!
wait_for_main_window
wait_until 10 "the match kept at the session's end was not shown ($shown)" same_marks_as "$shown"
kill "$pid"
wait_for_end
echo "the end of the desktop session keeps what a close keeps"
