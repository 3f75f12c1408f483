#!/usr/bin/env bash
# make run's picture runs, two rounds in a row as two `make run`s take them: neither round says a
# word about a session or a desk, and no session is left in the pictures' folder.
# Usage: picture_runs_keep_no_desk.sh TOOLS_FOLDER OUT_FOLDER
set -uo pipefail
tools="$1"
out="$2"
rm -f "$out"/shots/session* # left by the picture runs of an earlier build
for round in 1 2; do
    if ! said="$("$tools/take-shots.sh" "$out" 2>&1)"; then
        printf 'round %s of the pictures failed:\n%s\n' "$round" "$said"
        exit 1
    fi
    if grep -Ei 'session|desk' <<<"$said"; then
        echo "round $round of the pictures spoke of a session or a desk (above)"
        exit 1
    fi
done
if ls "$out"/shots/session* 2>/dev/null; then
    echo "the picture runs kept a session in $out/shots (above)"
    exit 1
fi
