#!/usr/bin/env bash
# Start to first frame of the headless game on a scene, warm (a data directory from an earlier run)
# and cold (an empty data directory, as on a first run), alternated RUNS times; prints the medians in
# milliseconds. When Godot 3's headless server is installed (godot3-server), a minimal 3D project that
# this script writes (a camera, a light and a cube, quitting in its first frame) is started between
# them, warm (its user folder from an earlier run) and cold (an empty home, so no user folder), and the
# ratios are printed too. Godot is only a yardstick: nothing of the game needs it.
# Usage: start-time.sh [BUILD] [SCENE] [RUNS]
set -euo pipefail
build="${1:-build}" scene="${2:-GamePlay}" runs="${3:-15}"
skraal="$build/skraal"
[ -x "$skraal" ] || { echo "start-time: no $skraal (make build first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
godot="$(command -v godot3-server || true)"

write_godot_project() {
    local dir="$1"
    mkdir -p "$dir"
    cat > "$dir/project.godot" <<'EOF'
config_version=4

[application]
config/name="StartTime"
run/main_scene="res://main.tscn"
EOF
    cat > "$dir/main.tscn" <<'EOF'
[gd_scene load_steps=3 format=2]

[sub_resource type="CubeMesh" id=1]

[sub_resource type="GDScript" id=2]
script/source = "extends Spatial

func _process(_delta):
	print(\"first frame of \", get_child_count(), \" nodes\")
	get_tree().quit()
"

[node name="Root" type="Spatial"]
script = SubResource( 2 )

[node name="Camera" type="Camera" parent="."]
transform = Transform( 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 5 )
current = true

[node name="Light" type="DirectionalLight" parent="."]
transform = Transform( 1, 0, 0, 0, 0.7, 0.7, 0, -0.7, 0.7, 0, 5, 0 )

[node name="Mesh" type="MeshInstance" parent="."]
mesh = SubResource( 1 )
EOF
}

now() { date +%s%N; }
# Microseconds from start to exit of a command whose output is dropped; a failed run stops the script.
elapsed() {
    local start status=0
    start=$(now)
    "$@" >/dev/null 2>&1 || status=$?
    [ "$status" -eq 0 ] || { echo "start-time: '$*' failed with status $status" >&2; exit 1; }
    echo $((($(now) - start) / 1000))
}
godot_run() { HOME="$1" XDG_DATA_HOME="$1/.local/share" "$godot" --path "$work/godot"; }

"$skraal" --headless --scene "$scene" --frames 1 --data-dir "$work/warm" >/dev/null
: > "$work/warm.txt"; : > "$work/cold.txt"; : > "$work/godot.txt"; : > "$work/godot-cold.txt"
if [ -n "$godot" ]; then
    write_godot_project "$work/godot"
    mkdir -p "$work/godot-home"
    godot_run "$work/godot-home" 2>/dev/null | grep -q "first frame of 3 nodes" ||
        { echo "start-time: Godot did not play the project's first frame" >&2; exit 1; }
fi
for ((i = 0; i < runs; ++i)); do
    elapsed "$skraal" --headless --scene "$scene" --frames 1 --data-dir "$work/warm" >> "$work/warm.txt"
    rm -rf "$work/cold"
    elapsed "$skraal" --headless --scene "$scene" --frames 1 --data-dir "$work/cold" >> "$work/cold.txt"
    if [ -n "$godot" ]; then
        elapsed godot_run "$work/godot-home" >> "$work/godot.txt"
        rm -rf "$work/godot-first" && mkdir -p "$work/godot-first"
        elapsed godot_run "$work/godot-first" >> "$work/godot-cold.txt"
    fi
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'; }
warm=$(median "$work/warm.txt") cold=$(median "$work/cold.txt")
echo "start to first frame of $scene, median of $runs alternated runs: warm $warm ms, cold (empty data directory) $cold ms"
if [ -n "$godot" ]; then
    g=$(median "$work/godot.txt") gc=$(median "$work/godot-cold.txt")
    echo "Godot 3 headless, minimal 3D project: warm $g ms, first run (empty home) $gc ms"
    awk -v w="$warm" -v c="$cold" -v g="$g" -v gc="$gc" 'BEGIN {
        printf "warm %.2f of Godot warm (goal 0.2); cold %.2f of Godot first run (goal 1.0), %.2f of Godot warm\n",
            w / g, c / gc, c / g }'
else
    echo "Godot 3 headless (godot3-server) is not installed: no ratio"
fi
