#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it:
#   1. tools/kvarnis.sh package builds it (into $KVARNIS_PACKAGE_BUILD);
#   2. its control fields are right, and lintian finds no error or warning;
#   3. unpacked with dpkg-deb -x into a temporary root it holds the whole
#      layout; appstreamcli and desktop-file-validate accept its metainfo and
#      menu entry, man finds both manual pages, kvarnis-cli tells the version;
#   4. the unpacked game starts and closes on a virtual X server with a
#      temporary HOME: it keeps its files under $HOME/.local/share (or
#      $XDG_DATA_HOME) and writes nothing beside itself, though it could;
#   5. the same executable copied out of the layout keeps them beside itself.
#   package_test.sh SOURCE_ROOT VERSION APP_ID
set -euo pipefail

source_root="$(readlink -f "$1")"
version="$2"
id="$3"
# shellcheck source=../ui/main/xvfb_common.sh
source "$source_root/tests/ui/main/xvfb_common.sh"
xvfb_enter 1024x768x24 1400 "$@"

# --- 1. Build ---
out="${KVARNIS_PACKAGE_BUILD:?the package folder}"
if ! "$source_root/tools/kvarnis.sh" package >"$work/package.log" 2>&1; then
    tail -n 60 "$work/package.log" >&2
    fail "tools/kvarnis.sh package failed"
fi
deb="$out/kvarnis_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$out")"
echo "built $(basename "$deb")"

# --- 2. Control fields and lintian ---
field() { dpkg-deb -f "$deb" "$1"; }
for check in "Package kvarnis" "Version $version" "Section games" \
    "Recommends qt6-translations-l10n, fonts-liberation2, fonts-dejavu-core"; do
    read -r name want <<<"$check"
    [ "$(field "$name")" = "$want" ] || fail "$name is '$(field "$name")', not '$want'"
done
# Found by dpkg-shlibdeps in the binaries, not written by hand.
for lib in libqt6widgets6 libqt6svgwidgets6 libqt6multimedia6 libstdc++6 libc6; do
    field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$lib" ||
        fail "Depends lacks $lib: $(field Depends)"
done
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
echo "lintian: no error, no warning"
cat "$work/lintian.log"

# --- 3. The unpacked layout ---
dest="$work/root"
dpkg-deb -x "$deb" "$dest"
for file in usr/games/kvarnis usr/bin/kvarnis-cli \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/man/man6/kvarnis.6.gz usr/share/man/man1/kvarnis-cli.1.gz \
    usr/share/doc/kvarnis/copyright usr/share/doc/kvarnis/changelog.gz; do
    [ -f "$dest/$file" ] || fail "the package lacks /$file"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$dest/usr/share/icons/hicolor/${size}x$size/apps/$id.png"
    [ -f "$png" ] || fail "no ${size}px icon"
    [ "$(identify -format %wx%h "$png")" = "${size}x$size" ] ||
        fail "the ${size}px icon is $(identify -format %wx%h "$png")"
done
for exe in usr/games/kvarnis usr/bin/kvarnis-cli; do
    file "$dest/$exe" | grep -q ', stripped' || fail "/$exe is not stripped"
done
appstreamcli validate --no-net "$dest/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "appstreamcli: $(cat "$work/as.log")"
grep -q "<release version=\"$version\"" "$dest/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo's release is not $version"
desktop-file-validate "$dest/usr/share/applications/$id.desktop" >"$work/dfv.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$work/dfv.log")"
[ ! -s "$work/dfv.log" ] || fail "desktop-file-validate: $(cat "$work/dfv.log")"
grep -qx 'Name=Kvarn' "$dest/usr/share/applications/$id.desktop" || fail "the menu entry is not Kvarn"
grep -qx 'Name\[ru\]=Кварн' "$dest/usr/share/applications/$id.desktop" ||
    fail "the menu entry is not Кварн in Russian"
zcat "$dest/usr/share/doc/kvarnis/changelog.gz" | head -n 1 | grep -q "^kvarnis ($version) " ||
    fail "the changelog does not start with $version"
for page in kvarnis kvarnis-cli; do
    MANPATH="$dest/usr/share/man" MANPAGER=cat MANWIDTH=80 man "$page" >"$work/man.txt" 2>"$work/man.err" ||
        fail "man $page: $(cat "$work/man.err")"
    grep -q "^ *$page - " "$work/man.txt" || fail "man $page has no NAME line: $(head "$work/man.txt")"
    [ ! -s "$work/man.err" ] || fail "man $page: $(cat "$work/man.err")"
done
[ "$("$dest/usr/bin/kvarnis-cli" --version)" = "kvarnis-cli $version" ] ||
    fail "kvarnis-cli --version says '$("$dest/usr/bin/kvarnis-cli" --version)'"
echo "unpacked: layout, icons, metainfo, menu entry, manual pages and kvarnis-cli as they should be"

# --- 4. The installed game ---
snapshot() { (cd "$dest" && find . | sort); }
snapshot >"$work/root.before"
mkdir "$work/elsewhere" "$work/home"

# Starts EXE from an unrelated folder with the environment given, waits for its
# board, leaves through the menu.
play_once() {
    local exe="$1"
    shift
    (cd "$work/elsewhere" && exec env "$@" "$exe" >"$work/run.log" 2>&1) &
    pid=$!
    wait_for_main_window
    quit_through_menu
}
settings_in() { [ -f "$1/conf.dat" ] && [ -f "$1/Font.dat" ] && [ -d "$1/save" ]; }

play_once "$dest/usr/games/kvarnis" -u XDG_DATA_HOME HOME="$work/home"
settings_in "$work/home/.local/share/kvarnis" ||
    fail "no settings under HOME/.local/share/kvarnis: $(cd "$work/home" && find .)"
snapshot | diff "$work/root.before" - >&2 || fail "the game wrote into its installed folders"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the current folder"
echo "installed game: settings under HOME/.local/share/kvarnis, nothing beside itself"

play_once "$dest/usr/games/kvarnis" HOME="$work/home" XDG_DATA_HOME="$work/xdg"
settings_in "$work/xdg/kvarnis" || fail "no settings under XDG_DATA_HOME/kvarnis"
snapshot | diff "$work/root.before" - >&2 || fail "the game wrote into its installed folders"
echo "installed game: settings under XDG_DATA_HOME/kvarnis when it is set"

# --- 5. The same executable out of the layout is portable ---
mkdir "$work/portable" "$work/home2"
cp "$dest/usr/games/kvarnis" "$work/portable/"
play_once "$work/portable/kvarnis" -u XDG_DATA_HOME HOME="$work/home2"
settings_in "$work/portable" || fail "the portable copy did not keep its settings beside itself"
[ ! -e "$work/home2/.local/share/kvarnis/conf.dat" ] || fail "the portable copy wrote into HOME"
echo "portable copy: settings beside itself"
