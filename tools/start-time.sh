#!/usr/bin/env bash
# Start to first frame of the headless game on a scene, warm (a data directory from an earlier run)
# and cold (an empty data directory, as on a first run), alternated RUNS times; prints the medians in
# milliseconds. When Godot 3's headless server is installed (godot3-server), a minimal 3D project is
# started the same way between them and the ratios are printed too.
# Usage: start-time.sh [BUILD] [SCENE] [RUNS]
set -euo pipefail
build="${1:-build}" scene="${2:-GamePlay}" runs="${3:-15}"
skraal="$build/skraal"
[ -x "$skraal" ] || { echo "start-time: no $skraal (make build first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
godot="$(command -v godot3-server || true)"
if [ -n "$godot" ]; then
  mkdir -p "$work/godot"
  printf '[gd_scene format=2]\n[node name="Root" type="Spatial"]\n[node name="Camera" type="Camera" parent="."]\n' \
    > "$work/godot/main.tscn"
  printf 'config_version=4\n[application]\nrun/main_scene="res://main.tscn"\n' > "$work/godot/project.godot"
fi
now() { date +%s%N; }
elapsed() { local start; start=$(now); "$@" >/dev/null 2>&1; echo $((($(now) - start) / 1000)); }
"$skraal" --headless --scene "$scene" --frames 1 --data-dir "$work/warm" >/dev/null
: > "$work/warm.txt"; : > "$work/cold.txt"; : > "$work/godot.txt"
for ((i = 0; i < runs; ++i)); do
  elapsed "$skraal" --headless --scene "$scene" --frames 1 --data-dir "$work/warm" >> "$work/warm.txt"
  rm -rf "$work/cold"
  elapsed "$skraal" --headless --scene "$scene" --frames 1 --data-dir "$work/cold" >> "$work/cold.txt"
  [ -n "$godot" ] && elapsed "$godot" --path "$work/godot" --quit >> "$work/godot.txt"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'; }
warm=$(median "$work/warm.txt") cold=$(median "$work/cold.txt")
echo "start to first frame of $scene, median of $runs: warm $warm ms, cold (empty data directory) $cold ms"
if [ -n "$godot" ]; then
  g=$(median "$work/godot.txt")
  awk -v w="$warm" -v c="$cold" -v g="$g" \
    'BEGIN { printf "Godot 3 headless %.1f ms: warm %.2f of it (goal 0.2), cold %.2f (goal 1.0)\n", g, w / g, c / g }'
else
  echo "Godot 3 headless (godot3-server) is not installed: no ratio"
fi
