#!/usr/bin/env bash
# Renders the gallery of docs/ under a virtual display: each tools/shots/NAME.input is played in the
# scene "GamePlay" at the high graphics level with the fixed frame time, and its last frame is written
# to docs/NAME.png. Usage: tools/screenshots.sh [build folder]
set -euo pipefail
build="${1:-build}"
root="$(cd "$(dirname "$0")/.." && pwd)"
for script in "$root"/tools/shots/*.input; do
  name="$(basename "$script" .input)"
  # The frame count is one past the script's last line, so every move has played.
  frames=$(( $(sed -n 's/.*"frame": *\([0-9]*\).*/\1/p' "$script" | sort -n | tail -n 1) + 20 ))
  data="$(mktemp -d -t skraal-shot-XXXXXX)"
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" "$build/skraal" --scene GamePlay --quality 2 \
    --frames "$frames" --dt 0.02 --input "$script" --data-dir "$data" --screenshot "$root/docs/$name.png" >/dev/null
  rm -rf "$data"
  echo "docs/$name.png"
done
