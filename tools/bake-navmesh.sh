#!/usr/bin/env bash
# Bakes the navigation mesh of every scene of the content into OUT, as the game would on a first run,
# so that a first run with an empty data directory reads them instead of baking at start. The files
# are named by the content hash of their geometry: a changed scene simply has no shipped mesh until
# the next bake. Usage: bake-navmesh.sh SKRAAL CONTENT OUT
set -euo pipefail
skraal="$1" content="$2" out="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The game looks in OUT first; with it gone every scene bakes into the scratch data directory.
rm -rf "$out"
# In a sanitizer build the suite checks for leaks; a build step does not.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for scene in "$content"/scenes/*.json; do
  name="$(basename "$scene" .json)"
  if ! "$skraal" --headless --content "$content" --scene "$name" --frames 1 --data-dir "$work/data" \
      >/dev/null 2>"$work/errors"; then
    echo "bake-navmesh: the scene $name did not run:" >&2
    cat "$work/errors" >&2
    exit 1
  fi
done
mkdir -p "$work/meshes"
find "$work/data" -maxdepth 1 -name 'navmesh-*.bin' -exec cp {} "$work/meshes/" \;
touch "$work/meshes/.baked"
mv "$work/meshes" "$out"
