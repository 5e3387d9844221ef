#!/usr/bin/env bash
# Starts the game in a window when a display exists, otherwise plays the default scene headless.
# Arguments after the build folder go to the window's game (e.g. tools/play.sh build --touch).
set -uo pipefail
build="${1:-build}"
shift || true
if [ ! -x "$build/skraal" ]; then
    echo "make play: $build/skraal is missing: build it first (make build)" >&2
    exit 2
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/skraal" "$@"
fi
frames=600
cat >&2 <<EOF
make play: no display to open the game's window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
To play, run 'make play' in a desktop session (or over ssh -X). Instead, the first scene plays headless
for $frames frames, without picture or sound, and its log follows; any scene plays that way with
  $build/skraal --headless --scene GamePlay --frames 1300 --log run.log
EOF
log="$(mktemp -t skraal-play-XXXXXX.log)"
data="$(mktemp -d -t skraal-data-XXXXXX)"
"$build/skraal" --headless --frames "$frames" --log "$log" --data-dir "$data"
status=$?
echo "--- log of the headless run ($log) ---"
[ -f "$log" ] && cat "$log"
if [ $status -ne 0 ]; then
    echo "make play: the headless run failed with status $status (its message is above)" >&2
    exit $status
fi
