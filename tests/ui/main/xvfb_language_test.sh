#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The language of the real program on a virtual X server, as the start chooses
# it: Russian under a C locale or a Russian one, and the very same window in
# both, pixel for pixel; English under any other language; and the language
# chosen in "Настройки → Язык" (extra.ini) over the desktop's.
#   xvfb_language_test.sh PATH/TO/kvarnis
set -euo pipefail

exe="$(readlink -f "$1")"
# shellcheck source=xvfb_common.sh
source "$(dirname "$(readlink -f "$0")")/xvfb_common.sh"
xvfb_enter 1024x768x24 100 "$@"

copy_program

# Starts the program with the desktop's language variables given (the C.UTF-8
# locale stays for the tools), waits for the main window titled TITLE, keeps a
# picture of it in SHOT and leaves through the menu.
#   run_in TITLE SHOT VARIABLE=VALUE...
run_in() {
    local title="$1" shot="$2"
    shift 2
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$@" ./kvarnis >"$work/run.log" 2>&1 &
    pid=$!
    wid="$(find_window 30 "^${title//./\\.}\$")" || fail "no main window titled '$title' with $*"
    wait_until 20 "the board was not drawn" board_drawn "$wid"
    import -window "$wid" "$shot"
    quit_through_menu
    echo "with ${*:-no language set}: '$title'"
}

run_in "Кварнис." "$work/c.png"
run_in "Кварнис." "$work/ru.png" LANGUAGE=ru
# The same classic window whether the desktop says Russian or nothing.
differ="$(compare -metric AE "$work/c.png" "$work/ru.png" null: 2>&1 || true)"
[ "$differ" = 0 ] || fail "the Russian window differs from the one under C in $differ pixels"
run_in "Kvarnis." "$work/de.png" LANGUAGE=de
run_in "Kvarnis." "$work/en.png" LANG=en_GB.UTF-8

# A choice kept in extra.ini stands over the desktop's language.
printf '[Interface]\r\nLanguage=1\r\n' >extra.ini
run_in "Кварнис." "$work/chosen-ru.png" LANGUAGE=de
printf '[Interface]\r\nLanguage=2\r\n' >extra.ini
run_in "Kvarnis." "$work/chosen-en.png"
echo "the start chose the language as the desktop and the menu asked"
