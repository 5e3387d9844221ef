#!/usr/bin/env bash
# Renders the gallery of docs/ under a virtual display: each tools/shots/NAME.input is played in the
# scene "GamePlay" at the high graphics level with the fixed frame time, and its last frame is written
# to docs/NAME.png. A tools/shots/NAME.json beside it may give the shot its own "scene", "dt" (a demo's
# frame time, to replay part of a demo), "frames" and "progress" (the preferences store it starts from,
# as in content/demos/index.json). Usage: tools/screenshots.sh [build folder]
set -euo pipefail
build="${1:-build}"
root="$(cd "$(dirname "$0")/.." && pwd)"
data=""
trap 'rm -rf "$data"' EXIT
for script in "$root"/tools/shots/*.input; do
  name="$(basename "$script" .input)"
  settings="${script%.input}.json"
  data="$(mktemp -d -t skraal-shot-XXXXXX)"
  # The frame count is one past the script's last line, so every move has played.
  frames=$(( $(sed -n 's/.*"frame": *\([0-9]*\).*/\1/p' "$script" | sort -n | tail -n 1) + 20 ))
  dt=0.02
  scene=GamePlay
  if [[ -f "$settings" ]]; then
    # A refused settings file stops the gallery here, with its message.
    values="$(python3 "$root/tools/shot_settings.py" "$settings" "$data" "$dt" "$frames" "$scene")"
    read -r dt frames scene <<< "$values"
  fi
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" "$build/skraal" --scene "$scene" --quality 2 \
    --frames "$frames" --dt "$dt" --input "$script" --data-dir "$data" --screenshot "$root/docs/$name.png" >/dev/null
  rm -rf "$data"
  echo "docs/$name.png"
done
