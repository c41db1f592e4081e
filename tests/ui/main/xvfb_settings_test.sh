#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings that survive a restart, in the real program on a virtual X server
# with a window manager, so that the window has a frame:
#   1. a first start in a fresh folder makes "save" and shows the defaults;
#      closing writes both settings files;
#   2. a start and a close with nothing else writes conf.dat back unchanged;
#   3. settings written by hand are restored (size, placement, AI level, font,
#      colours) and written back unchanged on closing.
#   xvfb_settings_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1280x1024x24 100 "$@"

start_window_manager
copy_program

wid=""
start_program() {
    ./kvarnis >"$work/run.log" 2>&1 &
    pid=$!
    wait_for_main_window
    wait_until 10 "the window manager did not frame the window" framed "$wid"
}

# Closes the window as the user does, through the window manager's Alt+F4.
close_program() {
    xdotool windowactivate --sync "$wid" key alt+F4
    wait_for_end
}

line() { sed -n "$(($2 + 1))p" "$1" | tr -d '\r'; }

# --- 1. First start in an empty folder ---
[ ! -e save ] || fail "the fresh folder already has save"
start_program
[ -d save ] || fail "the first start did not make the save folder"
read -r top left width height _ < <(frame_of "$wid")
[ "$top $left" = "100 100" ] || fail "first start placed the frame at $top $left, not 100 100"
close_program
[ -f conf.dat ] || fail "closing did not write conf.dat"
[ -f Font.dat ] || fail "closing did not write Font.dat"
[ "$(grep -c $'\r$' conf.dat)" -eq 8 ] && [ "$(wc -l <conf.dat)" -eq 8 ] ||
    fail "conf.dat is not eight CR-LF lines: $(od -c conf.dat | head -5)"
for check in "0 15" "1 100" "2 100" "3 $width" "4 $height" "5 1" "6 0" "7 300"; do
    read -r n want <<<"$check"
    [ "$(line conf.dat "$n")" = "$want" ] || fail "conf.dat line $n is '$(line conf.dat "$n")', not '$want'"
done
for want in '^\[Name\]' '^Font=Arial$' '^\[Size\]' '^SizeFont=8$' '^\[Color\]' '^OB_X=128$' \
    '^OB_O=32768$' '^V_X=0$' '^V_O=0$'; do
    grep -q "$want" Font.dat || fail "Font.dat lacks $want: $(cat Font.dat)"
done
echo "first start: save made, 15x15, level 1, Arial 8, default colours, frame at 100,100"

# --- 2. A start and a close with nothing else: no creep ---
cp conf.dat "$work/conf.first"
cp Font.dat "$work/font.first"
start_program
close_program
cmp -s conf.dat "$work/conf.first" ||
    fail "conf.dat changed: $(tr '\r\n' '| ' <"$work/conf.first") -> $(tr '\r\n' '| ' <conf.dat)"
cmp -s Font.dat "$work/font.first" || fail "Font.dat changed: $(cat Font.dat)"
echo "a start and a close wrote conf.dat and Font.dat back unchanged"

# --- 3. Settings written by hand are restored and kept ---
printf '20\r\n150\r\n210\r\n700\r\n520\r\n2\r\n0\r\n300\r\n' >conf.dat
printf '[Name]\nFont=Liberation Serif\n\n\n[Size]\nSizeFont=12\n\n\n[Color]\nOB_X=255\nOB_O=16711680\nV_X=-2147483640\nV_O=65280\n' >Font.dat
cp conf.dat "$work/conf.hand"
cp Font.dat "$work/font.hand"
start_program
read -r top left width height _ < <(frame_of "$wid")
[ "$top $left $width $height" = "150 210 700 520" ] ||
    fail "the frame is $top $left $width $height, not 150 210 700 520"

# The player's mark in pure red and the computer's in pure blue.
xdotool mousemove --sync $((left + 40)) $((top + 70)) click 1
red_pixels() { count_pixels "$wid" 'r >= 150 && g <= 90 && b <= 90'; }
blue_pixels() { count_pixels "$wid" 'b >= 150 && r <= 90 && g <= 90'; }
red_and_blue() { [ "$(red_pixels)" -gt 0 ] && [ "$(blue_pixels)" -gt 0 ]; }
wait_until 10 "no red player's mark and blue computer's mark on the board" red_and_blue
close_program
cmp -s conf.dat "$work/conf.hand" ||
    fail "conf.dat not restored: $(tr '\r\n' '| ' <"$work/conf.hand") -> $(tr '\r\n' '| ' <conf.dat)"
cmp -s Font.dat "$work/font.hand" || fail "Font.dat not restored: $(cat Font.dat)"
echo "hand-written settings restored (20x20 at 150,210 700x520, level 2, font, colours) and kept"
