#!/usr/bin/env bash
# Starts the game in a window when a display exists, otherwise plays the default scene headless.
# Arguments after the build folder go to the window's game (e.g. tools/play.sh build --touch).
set -euo pipefail
build="${1:-build}"
shift || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/skraal" "$@"
fi
log="$(mktemp -t skraal-play-XXXXXX.log)"
data="$(mktemp -d -t skraal-data-XXXXXX)"
"$build/skraal" --headless --frames 600 --log "$log" --data-dir "$data"
echo "--- log of the headless run ($log) ---"
cat "$log"
