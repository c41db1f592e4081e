#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One copy of the real program per settings folder, on a virtual X server
# with a window manager: a second start in the same folder brings the running
# window back to the front and ends without touching a file, so no two copies
# can undo each other's writes; a copy in another folder runs beside it; the
# lock of a copy killed with -9 is taken over by the next start.
#   xvfb_single_instance_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 120 "$@"

start_window_manager
mkdir -p "$work/other"
cp "$exe" "$work/other/kvarnis"
copy_program

# How many main windows are shown; a search that meets a window going away is
# made again rather than counted short.
main_windows() {
    local found
    for _ in 1 2 3 4 5; do
        if found="$(xdotool search --onlyvisible --name '^Кварнис\.$' 2>/dev/null)"; then
            printf '%s\n' "$found" | grep -c .
            return 0
        fi
        sleep 0.1
    done
    echo 0
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }
# Every file of the folder with its bytes, the lock file aside.
folder_state() { find . -type f ! -name .kvarnis.lock -exec md5sum {} + | sort; }

./kvarnis >"$work/run.log" 2>&1 &
pid=$!
wait_for_main_window
first="$wid"
xdotool windowminimize "$first"
wait_until 10 "the window was not minimised" hidden "$first"
before="$(folder_state)"

./kvarnis >>"$work/run.log" 2>&1 &
second=$!
wait_until 10 "a second start in the same folder did not end" ended "$second"
status=0
wait "$second" || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
wait_until 10 "the running window was not brought back" viewable "$first"
[ "$(main_windows)" -eq 1 ] || fail "$(main_windows) main windows for one folder"
[ "$(folder_state)" = "$before" ] || fail "the second start changed the folder's files"
running "$pid" || fail "the first copy ended"

# Another folder is another copy's.
(cd "$work/other" && exec ./kvarnis) >>"$work/run.log" 2>&1 &
other=$!
two_windows() { [ "$(main_windows)" -eq 2 ]; }
wait_until 20 "a copy in another folder did not show its window" two_windows
kill "$other"
wait_until 10 "the other copy did not end on SIGTERM" ended "$other"

# A copy killed outright leaves its lock; the next start takes it over.
kill -9 "$pid"
wait_until 10 "the killed copy did not end" ended "$pid"
[ -f .kvarnis.lock ] || fail "no lock file was left to take over"
./kvarnis >>"$work/run.log" 2>&1 &
pid=$!
wait_for_main_window
xdotool windowactivate --sync "$wid" key alt+F4
wait_for_end
[ ! -e .kvarnis.lock ] || fail "the lock file stayed after a close"
# A named pipe in the lock's place (whoever reads it waits for ever) is set
# aside unopened: the game starts as usual, takes the lock, and tells of it
# in a box that waits for no answer, the board playable meanwhile.
mkfifo .kvarnis.lock
./kvarnis >>"$work/run.log" 2>&1 &
pid=$!
wait_for_main_window
find_window 20 '^Кварн$' >/dev/null || fail "nothing told of the pipe in the lock's place"
[ -p .kvarnis.lock.refused ] || fail "the pipe was not set aside as .kvarnis.lock.refused"
[ -f .kvarnis.lock ] || fail "the game holds no lock after setting the pipe aside"
# A cell of the board's last rows, below the box (which stands over its middle).
eval "$(xdotool getwindowgeometry --shell "$wid")"
marks_before="$(($(x_pixels) + $(o_pixels)))"
more_marks() { [ "$(($(x_pixels) + $(o_pixels)))" -gt $((marks_before + 15)) ]; }
xdotool mousemove --sync $((X + 60)) $((Y + 190)) click 1
wait_until 10 "the board took no move beside the notice" more_marks
[ -n "${KVARNIS_SHOT:-}" ] && import -window root "$KVARNIS_SHOT"
kill "$pid"
wait_for_end
[ ! -e .kvarnis.lock ] || fail "the lock file stayed after the end"
echo "one copy per settings folder; a second start shows the first; a pipe for a lock is set aside"
