# Shared by the tests of the real program on a virtual X server. A test script
# sources this file and calls `xvfb_enter SCREEN SECONDS "$@"` first: outside
# the server it runs itself again under xvfb-run; inside it gets a fresh
# folder `$work`, the cleanup of `$pid` (the program) and `$wm` (a window
# manager, if started), and `fail`.

# The system libraries' own leaks, when run straight from ctest.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(dirname "${BASH_SOURCE[0]}")/../../lsan.supp:print_suppressions=0}"

xvfb_enter() {
    local screen="$1" limit="$2"
    shift 2
    if [ "${KVARNIS_INSIDE_XVFB:-}" != 1 ]; then
        exec env KVARNIS_INSIDE_XVFB=1 timeout "$limit" \
            xvfb-run -a -s "-screen 0 $screen" bash "$0" "$@"
    fi
    export QT_QPA_PLATFORM=xcb
    work="$(mktemp -d)"
    pid=""
    wm=""
    trap xvfb_cleanup EXIT
}

xvfb_cleanup() {
    for p in "$pid" "$wm"; do
        if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then
            kill "$p" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/run.log" ] && cat "$work/run.log" >&2
    exit 1
}

# Polls the command until it succeeds; fails with `what` after `limit` seconds.
wait_until() {
    local limit="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$what (waited ${limit}s)"
        sleep 0.1
    done
}
