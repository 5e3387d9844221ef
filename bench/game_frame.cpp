// Whole frames of "GamePlay", loaded and played headless as the runner does (with the recorded walk of
// the monster-chase demo), against the library work of the same world: Bullet stepping a copy of the
// scene's bodies and making the same queries, and Detour's crowd moving the scene's agents. The queries
// are written down from the game's own frames (bench/QueryRecorder.h), so the library side makes as many
// as the game does, whichever of them the game's code asks for.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/HeadlessServices.h"
#include "bench/LibraryFrames.h"
#include "bench/SideBySide.h"
#include "engine/input/InstallInput.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/ScriptedInput.h"
#include "platform/World.h"

namespace {

using skraal::bench::BroadphaseCall;
using skraal::bench::LibraryFrames;
using skraal::bench::Recording;

constexpr float kFrameTime = 1.0f / 60.0f;
// The player stands still until frame 420 of the demo, then walks; the timed frames follow the walk.
constexpr int kWarmFrames = 420;
constexpr int kTimedFrames = 240;
const char* const kDemo = SKRAAL_CONTENT_DIR "/demos/monster-chase-survived.input";

// A data folder of its own for each game, so no game starts from what an earlier one stored.
class FreshDataDir {
  public:
    FreshDataDir() {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("skraal-bench-game-frame-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::create_directories(path_);
    }
    ~FreshDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// One headless game, as the runner builds it, at the start of the timed frames.
struct Game {
    FreshDataDir data;
    platform::Context context;

    Game() : context(options(data.path())) {
        skraal::bench::installHeadlessServices(context);
        skraal::engine::installInput(context, nullptr);
        skraal::engine::installPhysics(context);
        context.input().addSource(std::make_shared<platform::ScriptedInput>(
            context.world(), platform::ScriptedInput::parseFile(kDemo)));
        context.scenes().loadNow("GamePlay");
        context.runFrames(kWarmFrames, kFrameTime);
    }
    static platform::ContextOptions options(const std::string& dataDir) {
        platform::ContextOptions o;
        o.dataDir = dataDir;
        return o;
    }
    // Kept out of line so a profiler can tell the game's frames from its loading and warm-up.
    [[gnu::noinline]] void play() {
        for (int i = 0; i < kTimedFrames; ++i) context.world().runFrame(kFrameTime);
    }
};

void gamePlayFrames(benchmark::State& state) {
    const Recording recording = [] {
        Game game;
        return skraal::bench::recordFrames(game.context.world(), kTimedFrames, kFrameTime);
    }();
    skraal::bench::SideBySide sides(1.3);
    for (auto _ : state) {
        Game game;
        LibraryFrames library(game.context.world(), recording);
        sides.lap(
            state, [&] { game.play(); }, [&] { library.play(); });
    }
    sides.report(state);
    state.counters["steps_per_frame"] = skraal::bench::callsPerFrame(recording, BroadphaseCall::Kind::Step);
    state.counters["rays_per_frame"] = skraal::bench::callsPerFrame(recording, BroadphaseCall::Kind::Ray);
    state.counters["sweeps_per_frame"] = skraal::bench::callsPerFrame(recording, BroadphaseCall::Kind::Sweep);
    state.counters["overlaps_per_frame"] =
        skraal::bench::callsPerFrame(recording, BroadphaseCall::Kind::Overlap);
}

}  // namespace

BENCHMARK(gamePlayFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5);
