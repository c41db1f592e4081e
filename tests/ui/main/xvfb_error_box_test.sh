#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An error of the options window's "Загрузка" shows above that window, which
# stays on top: the real program on a virtual X server with a window manager.
#   xvfb_error_box_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 100 "$@"

start_window_manager
copy_program
./kvarnis >"$work/run.log" 2>&1 &
pid=$!
main="$(find_window 30 '^Кварнис\.$')" || fail "the main window did not appear"
wait_until 10 "the main window's frame did not come" bash -c "xprop -id $main _NET_FRAME_EXTENTS | grep -q '='"

# "Настройки" → "Настройки I" opens the options window.
xdotool mousemove --window "$main" 92 10 click 1
wait_until 10 "the settings menu did not open" menu_open
xdotool key Down Return
options="$(find_window 20 '^Настройки$')" || fail "the options window did not appear"
wait_until 10 "the options window's frame did not come" \
    bash -c "xprop -id $options _NET_FRAME_EXTENTS | grep -q '='"
xdotool windowactivate --sync "$options"

# Tab 2 ("Загрузка и Сохранение"), then "Загрузка", then a file that is not there.
file_dialog() { xdotool search --onlyvisible --name '^(Открыть|Open)$' 2>/dev/null | head -n 1; }
dialog_shown() { [ -n "$(file_dialog)" ]; }
# The button is pressed again until the dialog answers, as a loaded machine
# may still be switching the tab at the first press.
press_load() {
    xdotool mousemove --window "$options" 250 20 click 1
    xdotool mousemove --window "$options" 61 82 click 1
    for _ in $(seq 1 10); do
        dialog_shown && return 0
        sleep 0.1
    done
    return 1
}
wait_until 20 "the file dialog did not appear" press_load
dialog="$(file_dialog)"
wait_until 10 "the file dialog was not framed" framed "$dialog"
# The name goes into the dialog's file name box, near its bottom; a loaded
# machine may swallow the first keys, so it is typed again until the error
# box answers it.
box=""
for _ in 1 2 3 4 5; do
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove --window "$dialog" 300 $((HEIGHT - 56)) click 1
    wait_until 10 "the file dialog did not become active" \
        bash -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $dialog ]"
    xdotool key ctrl+a
    xdotool type --delay 20 "$work/nowhere/none.dorv"
    xdotool key Return
    box="$(find_window 10 '^Кварн$')" && break
done
if [ -z "$box" ]; then
    [ -n "${KVARNIS_SHOT:-}" ] && import -window root "$KVARNIS_SHOT"
    fail "no error box"
fi
# The box belongs to the options window and stands above it.
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$options")" ||
    fail "the error box is not the options window's: $(xprop -id "$box" WM_TRANSIENT_FOR)"
stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')"
below=""
for id in $stacking; do
    [ "$((id))" -eq "$box" ] && below="box"
    [ "$((id))" -eq "$options" ] && [ "$below" = "box" ] && fail "the options window covers the error box"
done
[ "$below" = "box" ] || fail "the error box is not in the stacking list"
import -window root "$work/shot.png"
[ -n "${KVARNIS_SHOT:-}" ] && cp "$work/shot.png" "$KVARNIS_SHOT"
echo "error box above the options window"
