#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every source file that git tracks
# and that lacks one: "// ..." in C++ sources, "# ..." in CMake files and shell
# scripts (there after the "#!" line). A second run changes nothing.
#   tools/spdx.sh [FOLDER]   (default: this repository)
set -euo pipefail

ROOT="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
ID="SPDX-License-Identifier: GPL-3.0-or-later"

# The comment that starts the line for FILE, or nothing for a file that is no source.
comment_for() {
    case "$1" in
    *.cpp | *.cc | *.h | *.hpp | *.h.in) echo "//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh) echo "#" ;;
    *) if head -c 2 "$1" | grep -q '^#!'; then echo "#"; fi ;;
    esac
}

# One function, called on the last line together with exit: bash reads a
# script while it runs it, and this one may be rewriting itself.
main() {
    cd "$ROOT"
    changed=0
    while IFS= read -r -d '' file; do
        [ -f "$file" ] && [ ! -L "$file" ] || continue
        comment="$(comment_for "$file")"
        [ -n "$comment" ] || continue
        # A file that names its licence near the top already has what it needs.
        if head -n 2 "$file" | grep -q 'SPDX-License-Identifier:'; then
            continue
        fi
        tmp="$(mktemp)"
        if head -c 2 "$file" | grep -q '^#!'; then
            { IFS= read -r first <"$file" || true; printf '%s\n%s %s\n' "$first" "$comment" "$ID"
              tail -n +2 "$file"; } >"$tmp"
        else
            { echo "$comment $ID"; cat "$file"; } >"$tmp"
        fi
        cat "$tmp" >"$file" # in place, so that the file keeps its mode
        rm -f "$tmp"
        echo "$file"
        changed=$((changed + 1))
    done < <(git ls-files -z)
    echo "SPDX line added to $changed files" >&2
}
main "$@"; exit
