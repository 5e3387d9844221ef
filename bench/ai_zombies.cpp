// The cost of a frame of the zombie arena with more and more zombies walking its patrol route: each a
// brain with its six states, a sensor, an animator posing a jointed skeleton and a navigation agent.
// The same arena without zombies is the baseline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ai/Noct_AIStateMachine.h"
#include "engine/animation/InstallAnimation.h"
#include "engine/audio/InstallAudio.h"
#include "engine/device/InstallDevice.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/prefs/InstallPrefs.h"
#include "engine/render/InstallRender.h"
#include "engine/runtime/Context.h"
#include "engine/tween/InstallTween.h"
#include "engine/ui/InstallUi.h"
#include "platform/GameObject.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

platform::ContextOptions options() {
    platform::ContextOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / "skraal-bench-zombies").string();
    std::filesystem::create_directories(o.dataDir);
    return o;
}

// The arena with its player in a corner, and `count` zombies copied from its first one, on a grid 6 apart
// across the arena, each with a target sphere of its own; they set off towards the route.
struct Arena {
    explicit Arena(int count) : context(options()) {
        using namespace skraal::engine;
        installPrefs(context);
        installRender(context);
        installUi(context);
        installAnimation(context);
        installTween(context);
        installNavigation(context);
        installAudio(context, AudioBackend::Silent);
        installDevice(context, DeviceBackend::Headless);
        installPhysics(context);
        context.scenes().loadNow("ZombieArena");
        platform::World& world = context.world();
        world.find("Player")->transform().setPosition({15, 1, -15});
        platform::GameObject& original = *world.find("Zombie A");
        for (int i = 0; i < count; ++i) {
            const platform::Vector3 at{-15.0f + 6.0f * static_cast<float>(i % 6), 0,
                                       -15.0f + 6.0f * static_cast<float>(i / 6)};
            platform::GameObject& copy = world.instantiate(original, at, {});
            auto& target =
                world.createObject("Target " + std::to_string(i)).addComponent<platform::SphereCollider>();
            target.setIsTrigger(true);
            target.setEnabled(false);
            copy.getComponent<Noct_AIStateMachine>()->_targetTrigger = &target;
        }
        world.destroy(original);
        world.destroy(*world.find("Zombie B"));
        for (int i = 0; i < 60; ++i) world.runFrame(kFrameTime);
    }
    platform::Context context;
};

void ZombieArenaFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.context.world().runFrame(kFrameTime);
    state.counters["zombies"] = static_cast<double>(state.range(0));
}
BENCHMARK(ZombieArenaFrame)->Arg(0)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
