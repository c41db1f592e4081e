#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a virtual X server, ended without its window being
# closed: a kill -9 loses at most the last seconds of a match kept with
# "Продолжать прерванную игру"; SIGTERM and SIGHUP keep what a close keeps
# (conf.dat, Font.dat, the match) and end the program well; when the X
# display goes away the match is kept as the program ends; a resumed match
# takes its turns back. Whatever killed writes leave is removed at start.
#   xvfb_signal_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 120 "$@"

copy_program
printf '[Switches]\r\nResumeMatch=1\r\n' >extra.ini
# What writes cut short leave (this program's and older versions'), beside
# files that only look alike.
mkdir save
touch .kvarnis-write.Xy12Zq conf.dat.aB3dE9 match.dat.Qw12Er save/game.dorv.Zx98Cv \
    conf.dat.bak notes.txt save/game.dorv

start() {
    ./kvarnis >>"$work/run.log" 2>&1 &
    pid=$!
    wait_for_main_window
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}
play_a_turn() {
    xdotool mousemove --sync $((X + 60)) $((Y + 80)) click 1
    wait_until 10 "no marks after a click" marks_shown
}
# Ctrl+Z to the window, which takes the keyboard first (there may be no
# window manager to give it).
undo_key() {
    xdotool windowfocus --sync "$wid" key ctrl+z
}
no_marks() { [ "$(x_pixels)" -eq 0 ] && [ "$(o_pixels)" -eq 0 ]; }
marks() { echo "$(x_pixels) $(o_pixels)"; }
same_marks_as() { [ "$(marks)" = "$1" ]; }

start
for f in .kvarnis-write.Xy12Zq conf.dat.aB3dE9 match.dat.Qw12Er save/game.dorv.Zx98Cv; do
    [ ! -e "$f" ] || fail "the leftover $f is still there after the start"
done
for f in conf.dat.bak notes.txt save/game.dorv; do
    [ -e "$f" ] || fail "$f was removed at start"
done

# kill -9 a few seconds after a turn: the turn is kept all the same.
play_a_turn
shown="$(marks)"
wait_until 6 "the match was not kept within seconds of the turn" test -f match.dat
kill -9 "$pid"
wait_until 10 "the killed program did not end" ended "$pid"
pid=""
start
wait_until 10 "after kill -9 the kept match was not shown as it was ($shown)" same_marks_as "$shown"
# Its turn can be taken back: the history came back with it.
undo_key
wait_until 10 "undo after the restart did nothing" no_marks

for sig in TERM HUP; do
    rm -f conf.dat Font.dat
    play_a_turn
    shown="$(marks)"
    # At once: the signal itself keeps the match, not the keeping seconds later.
    kill -s "$sig" "$pid"
    wait_for_end
    for f in conf.dat Font.dat match.dat; do
        [ -f "$f" ] || fail "SIG$sig: $f was not written"
    done
    start
    wait_until 10 "SIG$sig: the kept match was not shown as it was ($shown)" same_marks_as "$shown"
    undo_key
    wait_until 10 "SIG$sig: undo after the restart did nothing" no_marks
done
quit_through_menu

# The X display goes away right after a turn: the program ends at once, and
# the turn is kept all the same. A display of this test's own, to take away.
main_display="$DISPLAY"
n=150
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
# -noreset: by default the server resets as its last client leaves, and a
# program connecting during that reset (the readiness probe just left) is
# refused on a busy machine.
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xserver=$!
trap 'kill "$xserver" 2>/dev/null || true; xvfb_cleanup' EXIT
export DISPLAY=":$n"
display_up() { xdotool getdisplaygeometry >/dev/null 2>&1; }
wait_until 10 "the test's own X server did not start" display_up
start
play_a_turn
shown="$(marks)"
kill "$xserver"
wait_until 10 "the program outlived its X display" ended "$pid"
pid=""
export DISPLAY="$main_display"
start
wait_until 10 "after its display went away the kept match was not shown ($shown)" \
    same_marks_as "$shown"
quit_through_menu
echo "kill -9, SIGTERM, SIGHUP and the display going away lose no kept match; leftovers go at start"
