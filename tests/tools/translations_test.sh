#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text the program shows has a finished translation in every language it
# ships: lupdate reads the sources into a copy of each translations/kvarnis_*.ts;
# the copy must hold no unfinished message (a new or changed text), lupdate
# must have nothing to warn of (a text it cannot place), and the file must be
# as lupdate leaves it (no text the sources no longer have).
#   translations_test.sh SOURCE_ROOT LUPDATE
set -euo pipefail

root="$(readlink -f "$1")"
lupdate="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
shopt -s nullglob
files=("$root"/translations/kvarnis_*.ts)
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no translations in $root/translations" >&2; exit 1; }
for ts in "${files[@]}"; do
    name="$(basename "$ts")"
    copy="$work/$name"
    cp "$ts" "$copy"
    (cd "$root" && "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h src \
        -ts "$copy") 2>"$work/warnings"
    if [ -s "$work/warnings" ]; then
        echo "FAIL: lupdate warns about the sources:" >&2
        cat "$work/warnings" >&2
        status=1
    fi
    unfinished="$(grep -c 'type="unfinished"' "$copy" || true)"
    if [ "$unfinished" -gt 0 ]; then
        echo "FAIL: $name has $unfinished text(s) without a finished translation:" >&2
        grep -B2 'type="unfinished"' "$copy" | grep '<source>' >&2
        status=1
    fi
    if ! cmp -s "$ts" "$copy"; then
        echo "FAIL: $name is not as lupdate leaves it; run" >&2
        echo "  lupdate -no-obsolete -locations none -extensions cpp,h src -ts translations/$name" >&2
        diff -u "$ts" "$copy" | head -n 40 >&2 || true
        status=1
    fi
    [ "$status" -ne 0 ] || echo "$name: every text translated"
done
exit "$status"
