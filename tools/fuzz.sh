#!/usr/bin/env bash
# Runs every fuzz target of a SKRAAL_FUZZ build for the given seconds each, seeded from content/ and
# fuzz/corpus/. Runs them all, then fails when any of them crashed; the crashing inputs are kept in
# <build>/fuzz-crashes/.
set -uo pipefail
build="${1:?usage: fuzz.sh BUILD_DIR SECONDS}"
seconds="${2:?usage: fuzz.sh BUILD_DIR SECONDS}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$build/fuzz-run"
crashes="$build/fuzz-crashes"
rm -rf "$work"
mkdir -p "$work" "$crashes"

# The seeds of one target: the content files of its kind and the hand-made ones of fuzz/corpus/<Name>.
seed() {
    local name="$1"
    shift
    mkdir -p "$work/seeds/$name"
    [ $# -gt 0 ] && cp "$@" "$work/seeds/$name/"
    [ -d "$root/fuzz/corpus/$name" ] && cp "$root/fuzz/corpus/$name"/* "$work/seeds/$name/"
    return 0
}
seed SceneFile "$root"/content/scenes/*.json
seed TemplateFile "$root"/content/templates/*.json
seed AssetFile "$root"/content/assets/*.json
seed AnimationFile "$root"/content/animations/*.json
# Each line of a demo alone, and each demo whole.
seed InputScript "$root"/content/demos/*.input
split -l 1 -a 3 --additional-suffix=.input <(cat "$root"/content/demos/*.input) "$work/seeds/InputScript/line-"
seed BindingsFile
seed BundleFile "$root"/content/bundles/*.json
seed AdsSettingsFile
seed DownloadSettingsFile
# The navigation cache the game bakes for the night island, and the preferences store of that run.
"$build/skraal" --headless --scene GamePlay --frames 1 --data-dir "$work/navdata" --log "$work/navdata.log" >/dev/null ||
    { echo "fuzz: the game did not start" >&2; exit 1; }
# With the build's baked files in place a first run makes none: those are the seeds then.
seed NavCache $(ls "$work"/navdata/navmesh-*.bin "$build"/baked/navmesh-*.bin 2>/dev/null)
# The island's kept collision tree; the target fits its mesh to the tree an input claims.
seed MeshTreeCache $(ls "$work"/navdata/meshtree-*.bin "$build"/baked/meshtree-*.bin 2>/dev/null)
# The island's kept heights; the target fits its island to the grid an input claims.
seed TerrainHeightsCache $(ls "$work"/navdata/terrain-*.bin "$build"/baked/terrain-*.bin 2>/dev/null)
seed PrefsStore "$work"/navdata/prefs.sqlite
# The build lists of the content and of the tests.
seed BuildList "$root"/content/build.json
cp "$root"/tests/engine/runtime/badbuild/build.json "$work/seeds/BuildList/badbuild.json"
# The quick reader of plain JSON, against the general parser, on every kind of content file.
seed PlainJson "$root"/content/scenes/*.json "$root"/content/templates/*.json "$root"/content/assets/*.json
seed CommandLine

# Stacks kept for use after return make each run several times slower; the test suite checks those.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_stack_use_after_return=0"
failed=()
for program in "$build"/fuzz_*; do
    name="${program##*/fuzz_}"
    [ -d "$work/seeds/$name" ] || { echo "fuzz: no seeds for $name" >&2; failed+=("$name"); continue; }
    mkdir -p "$work/corpus/$name"
    dict=()
    case "$name" in NavCache | MeshTreeCache | TerrainHeightsCache | PrefsStore | CommandLine) ;; *) dict=(-dict="$root/fuzz/json.dict") ;; esac
    # Every write of the preferences store waits for the disk; in memory the target runs 40 times as often.
    place=()
    [ "$name" = PrefsStore ] && [ -d /dev/shm ] && [ -w /dev/shm ] && place=(env TMPDIR=/dev/shm)
    echo "fuzz: $name for ${seconds}s"
    if ! "${place[@]}" "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "${dict[@]}" \
        -artifact_prefix="$crashes/$name-" "$work/corpus/$name" "$work/seeds/$name" >"$work/$name.log" 2>&1; then
        failed+=("$name")
        tail -n 60 "$work/$name.log"
    fi
    sed -n "s/^stat::number_of_executed_units: */fuzz: $name: runs: /p" "$work/$name.log" | tail -n 1
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: crashed: ${failed[*]} (inputs in $crashes)" >&2
    exit 1
fi
echo "fuzz: every target ran ${seconds}s without a crash"
