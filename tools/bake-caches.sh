#!/usr/bin/env bash
# Bakes what every scene of the content would otherwise make at start on a first run (its navigation
# mesh, the collision trees of its large meshes, the heights of its generated ground) into OUT, so that
# a first run with an empty data directory reads them instead. The files are named by the content hash
# of what they were made from: a changed scene simply has nothing shipped until the next bake.
# Usage: bake-caches.sh SKRAAL CONTENT OUT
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
    echo "bake-caches: the scene $name did not run:" >&2
    cat "$work/errors" >&2
    exit 1
  fi
done
mkdir -p "$work/baked"
find "$work/data" -maxdepth 1 \( -name 'navmesh-*.bin' -o -name 'meshtree-*.bin' -o -name 'terrain-*.bin' \) -exec cp {} "$work/baked/" \;
touch "$work/baked/.baked"
mv "$work/baked" "$out"
