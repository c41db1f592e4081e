#!/usr/bin/env bash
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

cp "$exe" "$work/kvarnis"
cd "$work"
./kvarnis >"$work/run.log" 2>&1 &
pid=$!

wid="$(timeout 20 xdotool search --sync --onlyvisible --name '^Кварнис\.$' | head -n 1)" ||
    fail "the main window did not appear"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$wid")"

# Pixels of the window tinted like the marks, smoothed edges included:
# red-dominant for the maroon "x", green-dominant for the green "o".
count_marks() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$work/$1.png"
    convert "$work/$1.png" -depth 8 txt:- | awk -F'[(),]+' '
        NR > 1 { r = $3 + 0; g = $4 + 0; b = $5 + 0
                 if (r - g >= 40 && r - b >= 40) xs++
                 if (g - r >= 40 && g - b >= 40) os++ }
        END { printf "%d %d\n", xs, os }'
}

read -r xs os < <(count_marks before)
[ "$xs" -eq 0 ] && [ "$os" -eq 0 ] || fail "marks on the board before any move ($xs, $os)"

# A cell well inside the 15 by 15 board, below the menu bar.
xdotool mousemove --sync $((X + 60)) $((Y + 80)) click 1
for _ in $(seq 1 20); do
    read -r xs os < <(count_marks after)
    if [ "$xs" -gt 0 ] && [ "$os" -gt 0 ]; then
        break
    fi
    sleep 0.25
done
[ "$xs" -gt 0 ] || fail "no player's mark after the click"
[ "$os" -gt 0 ] || fail "no computer's answer after the click"
echo "marks after the click: x pixels $xs, o pixels $os"

# "Игра" is the first menu; Up from the top wraps to its last item, "Выход".
xdotool mousemove --sync $((X + 15)) $((Y + 8)) click 1
sleep 0.5
xdotool key Up Return
for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
done
if kill -0 "$pid" 2>/dev/null; then
    fail "the window did not close through the menu"
fi
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "the real window played a move and closed through its menu"
