#!/bin/bash
# Saves a stage with an earlier build of this program, for the tests that load what an earlier
# build stored: builds COMMIT in a worktree beside this checkout, loads the stage and the names
# given to it, and saves the patch that build writes.
#   tools/save-with-earlier-build.sh COMMIT OUT.txt STAGE.txt NAMES.txt
# tests/fixtures/earlier_build/X.saved.txt was made by
#   tools/save-with-earlier-build.sh 0486881 X.saved.txt stage.txt X.names.txt
set -euo pipefail
if [ $# -ne 4 ]; then
    echo "usage: $0 COMMIT OUT.txt STAGE.txt NAMES.txt" >&2
    exit 2
fi
commit=$1
out=$(realpath -m "$2")
source_tree=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
tree="$source_tree/../earlier-build-$commit"
[ -d "$tree" ] || git -C "$source_tree" worktree add --detach "$tree" "$commit" >/dev/null
cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree/build" -j "$(nproc)" --target qxhost qxgui_module >/dev/null
input=$(mktemp /tmp/earlier_build_XXXXXX.txt)
trap 'rm -f "$input"' EXIT
cat "$3" "$4" >"$input"
"$tree/build/out/qxhost" --headless --load "$input" --save "$out"
