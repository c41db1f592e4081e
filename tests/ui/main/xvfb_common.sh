# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the tests of the real program on a virtual X server. A test script
# sources this file and calls `xvfb_enter SCREEN SECONDS "$@"` first: outside
# the server it runs itself again under xvfb-run; inside it gets a fresh
# folder `$work`, the cleanup of `$pid` (the program) and `$wm` (a window
# manager, if started), `fail`, and the helpers below, which wait for what a
# step needs (a window, a drawn board, an open menu, the program's end) by
# polling with a time-out instead of sleeping for a fixed time.

# The system libraries' own leaks, when run straight from ctest.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(dirname "${BASH_SOURCE[0]}")/../../lsan.supp:print_suppressions=0}"

xvfb_enter() {
    local screen="$1" limit="$2"
    shift 2
    if [ "${KVARNIS_INSIDE_XVFB:-}" != 1 ]; then
        # -noreset: the server stays as it is between the program's runs
        # instead of resetting as its last client leaves, when a new
        # connection may be refused.
        exec env KVARNIS_INSIDE_XVFB=1 timeout "$((limit * 2))" \
            xvfb-run -a -s "-screen 0 $screen -noreset" bash "$0" "$@"
    fi
    export QT_QPA_PLATFORM=xcb
    # The program speaks Russian, as the tests read it, whatever the desktop's
    # language; a test of another language says so for its own runs.
    export LANGUAGE=ru
    work="$(mktemp -d)"
    pid=""
    wm=""
    trap xvfb_cleanup EXIT
}

xvfb_cleanup() {
    for p in "$pid" "$wm"; do
        if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
            kill "$p" 2>/dev/null || true
            # The program keeps its files on SIGTERM: given a moment for it.
            for _ in $(seq 50); do
                kill -0 "$p" 2>/dev/null || break
                sleep 0.1
            done
            kill -9 "$p" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/run.log" ] && cat "$work/run.log" >&2
    exit 1
}

# Polls until COMMAND... succeeds, every tenth of a second; when LIMIT seconds
# pass without success the test fails with WHAT. The limits are what a quiet
# machine needs; a busy one (two other jobs on two cores, a sanitizer build)
# is given KVARNIS_WAIT_SCALE times as long, only a failure waits that long.
#   wait_until LIMIT WHAT COMMAND...
wait_until() {
    local limit="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + limit * ${KVARNIS_WAIT_SCALE:-3}))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what (waited ${limit}s)"
        sleep 0.1
    done
}

running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }

# The colours of window WID as the screen shows them: "COUNT R G B" a line.
window_colours() {
    local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN=0 WINDOW=0
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
    [ "$WIDTH" -gt 0 ] || return 1
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" png:- |
        convert png:- -depth 8 -format %c histogram:info:- |
        awk -F'[:(),]+' '{ print $1 + 0, $3 + 0, $4 + 0, $5 + 0 }'
}

# Counts the pixels of window WID whose colour meets an awk CONDITION on r, g
# and b.
#   count_pixels WID CONDITION
count_pixels() {
    window_colours "$1" | awk "{ r = \$2; g = \$3; b = \$4 } $2 { n += \$1 } END { print n + 0 }"
}

# Whether the board of window WID is drawn: its silver grid lines show.
board_drawn() {
    local silver
    silver="$(count_pixels "$1" 'r == 192 && g == 192 && b == 192')"
    [ "$silver" -gt 0 ]
}

# Prints the first visible window whose name matches PATTERN, waiting up to
# LIMIT seconds for one; fails quietly (status 1) when none comes. Windows come
# and go while X is searched (menus, tool tips, dialogs closing): a search
# that meets one going away ends with an X error, and is simply made again.
#   find_window LIMIT PATTERN
find_window() {
    local limit="$1" pattern="$2" found
    local deadline=$((SECONDS + limit))
    while :; do
        found="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)" || found=""
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Waits for the main window "Кварнис." and for its board to be drawn; sets wid.
wait_for_main_window() {
    wid="$(find_window 30 '^Кварнис\.$')" || fail "the main window did not appear"
    wait_until 30 "the board was not drawn" board_drawn "$wid"
}

# Whether the window manager has framed window WID: until then it has no extents.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# "TOP LEFT WIDTH HEIGHT TITLEBAR" of window WID's whole frame, as X shows it.
frame_of() {
    local x y w h el er et eb
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { printf "x=%d;", $2 }
        /Absolute upper-left Y/ { printf "y=%d;", $2 }
        /^ *Width/  { printf "w=%d;", $2 }
        /^ *Height/ { printf "h=%d;", $2 }')"
    read -r el er et eb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((y - et)) $((x - el)) $((w + el + er)) $((h + et + eb)) $et"
}

# Pixels of window $wid tinted like the marks, smoothed edges included:
# red-dominant for the maroon "x", green-dominant for the green "o".
x_pixels() { count_pixels "$wid" 'r - g >= 40 && r - b >= 40'; }
o_pixels() { count_pixels "$wid" 'g - r >= 40 && g - b >= 40'; }
marks_shown() { [ "$(x_pixels)" -gt 0 ] && [ "$(o_pixels)" -gt 0 ]; }

# Whether one of the program's pop-up menus is shown: a window of its own that
# no window manager places (Qt marks a reused pop-up a normal window).
menu_open() {
    local w
    for w in $(xdotool search --onlyvisible --class kvarnis 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

# Waits for the program $pid to end and checks that it ended well; clears pid.
wait_for_end() {
    wait_until 20 "the program did not end" ended "$pid"
    local status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Leaves through the menu, as a player does without a window manager: "Игра"
# is the first menu and "Выход" its last item, which Up selects in a menu
# just opened.
quit_through_menu() {
    local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN=0 WINDOW=0
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool mousemove --sync $((X + 15)) $((Y + 8)) click 1
    wait_until 10 "the menu did not open" menu_open
    xdotool key Up Return
    wait_for_end
}

# Starts a window manager, so that windows get frames, and waits for it; sets wm.
start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    wait_until 10 "the window manager did not start" \
        bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}

# A copy of the program in a folder of its own, $work/app, which becomes the
# current folder.
copy_program() {
    mkdir -p "$work/app"
    cp "$exe" "$work/app/kvarnis"
    cd "$work/app"
}
