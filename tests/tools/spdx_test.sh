#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/spdx.sh on a small repository of every kind of file it meets: the line
# goes first (after a "#!" line) in each tracked source that lacks it, in the
# comment of its language; other files, untracked files and files that have it
# stay as they are; the modes are kept; a second run changes nothing.
#   spdx_test.sh PATH/TO/spdx.sh
set -euo pipefail

spdx="$(readlink -f "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

id="SPDX-License-Identifier: GPL-3.0-or-later"
repo="$work/repo"
mkdir -p "$repo/src/a" "$repo/.ci" "$repo/data"
cd "$repo"
git init -q .
printf '#include "a.h"\nint a() { return 1; }\n' >src/a/a.cpp
printf '#pragma once\nint a();' >src/a/a.h # no newline at the end
printf '#pragma once\n#define V "@V@"\n' >src/a/Version.h.in
printf 'add_library(a a.cpp)\n' >src/a/CMakeLists.txt
printf 'set(X 1)\n' >data/rules.cmake
printf '#!/usr/bin/env bash\necho run\n' >.ci/run
printf '#!/bin/sh\necho hi\n' >data/tool.sh
printf 'echo sourced\n' >data/common.sh
printf '// %s\n#pragma once\n' "$id" >src/a/done.h
printf '#!/bin/sh\n# %s\necho done\n' "$id" >data/done.sh
printf '[Desktop Entry]\nName=x\n' >data/app.desktop
printf '15\r\n100\r\n' >data/conf.dat
printf 'int untracked;\n' >src/a/untracked.cpp
chmod 755 .ci/run data/tool.sh
chmod 640 src/a/a.cpp
git add -- . ':!src/a/untracked.cpp'
cp -a "$repo" "$work/before"

"$spdx" "$repo" >"$work/first.out" 2>&1 || fail "the first run failed: $(cat "$work/first.out")"

expect_lines() { # FILE LINE... : the file's first lines, exactly
    local file="$1" n=1
    shift
    for want in "$@"; do
        local got
        got="$(sed -n "${n}p" "$file")"
        [ "$got" = "$want" ] || fail "$file line $n is '$got', not '$want'"
        n=$((n + 1))
    done
}
expect_lines src/a/a.cpp "// $id" '#include "a.h"' 'int a() { return 1; }'
expect_lines src/a/a.h "// $id" '#pragma once' 'int a();'
expect_lines src/a/Version.h.in "// $id" '#pragma once'
expect_lines src/a/CMakeLists.txt "# $id" 'add_library(a a.cpp)'
expect_lines data/rules.cmake "# $id" 'set(X 1)'
expect_lines .ci/run '#!/usr/bin/env bash' "# $id" 'echo run'
expect_lines data/tool.sh '#!/bin/sh' "# $id" 'echo hi'
expect_lines data/common.sh "# $id" 'echo sourced'
for same in src/a/done.h data/done.sh data/app.desktop data/conf.dat src/a/untracked.cpp; do
    cmp -s "$same" "$work/before/$same" || fail "$same was changed"
done
[ "$(stat -c %a .ci/run)" = 755 ] && [ "$(stat -c %a data/tool.sh)" = 755 ] &&
    [ "$(stat -c %a src/a/a.cpp)" = 640 ] || fail "modes not kept"
[ "$(grep -c "$id" src/a/a.cpp)" = 1 ] || fail "more than one line in a.cpp"

cp -a "$repo" "$work/after-first"
"$spdx" "$repo" >"$work/second.out" 2>&1 || fail "the second run failed: $(cat "$work/second.out")"
diff -r -x .git "$work/after-first" "$repo" >/dev/null || fail "the second run changed files"
# The script in the repository it works on rewrites itself without losing its place.
mkdir -p "$repo/tools"
grep -vx "# $id" "$spdx" >"$repo/tools/spdx.sh"
chmod 755 "$repo/tools/spdx.sh"
git -C "$repo" add tools/spdx.sh
"$repo/tools/spdx.sh" >"$work/self.out" 2>&1 || fail "the run on itself failed: $(cat "$work/self.out")"
grep -qx "SPDX line added to 1 files" "$work/self.out" || fail "the run on itself said: $(cat "$work/self.out")"
expect_lines "$repo/tools/spdx.sh" '#!/usr/bin/env bash' "# $id"
echo "spdx.sh: lines added where missing, others untouched, a second run changes nothing"
