#!/usr/bin/env bash
# Runs a command with an X display: the current one, else a private Xvfb server.
# The server's authority file is ours, so xvfb-run keeps no folder of its own whose removal at
# the end could fail and turn the command's exit status into its own.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
authority="$(mktemp)"
trap 'rm -f "$authority"' EXIT
status=0
xvfb-run -a -f "$authority" -s "-screen 0 1920x1080x24" "$@" || status=$?
exit "$status"
