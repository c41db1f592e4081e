#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's keys in the real program on a virtual X server, with real X
# key events: F1 opens the handbook and Esc closes it; Esc closes the options
# window; Ctrl+Q quits as "Выход" does, keeping the settings.
#   xvfb_keys_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 90 "$@"

copy_program
./kvarnis >"$work/run.log" 2>&1 &
pid=$!
wait_for_main_window

shown() { find_window 0 "$1" >/dev/null; }
gone() { ! shown "$1"; }

xdotool windowfocus --sync "$wid" key F1
wait_until 20 "F1 did not open the handbook" shown '^Руководство$'
handbook="$(find_window 30 '^Руководство$')" || fail "the handbook went away"
xdotool windowfocus --sync "$handbook" key Escape
wait_until 20 "Esc did not close the handbook" gone '^Руководство$'

# "Настройки I" from the menu, then Esc.
X=0 Y=0
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --sync $((X + 80)) $((Y + 8)) click 1
wait_until 10 "the settings menu did not open" menu_open
xdotool key Down Return
wait_until 20 "the options window did not open" shown '^Настройки$'
options="$(find_window 30 '^Настройки$')" || fail "the options window went away"
xdotool windowfocus --sync "$options" key Escape
wait_until 20 "Esc did not close the options window" gone '^Настройки$'
running "$pid" || fail "the program ended with the options window"

xdotool windowfocus --sync "$wid" key ctrl+q
wait_for_end
[ -f conf.dat ] && [ -f Font.dat ] || fail "Ctrl+Q did not keep the settings as closing does"
echo "F1 opened the handbook, Esc closed it and the options window, Ctrl+Q quit"
