// The cost of a frame of zombies: each a brain with its six states, a sensor, an animator posing a
// jointed skeleton and a navigation agent.
// - In "ZombieField" (the arena widened) the zombies stand 6 apart, as many as asked, each walking a
//   short route of its own, so the crowd around each stays the same as zombies are added: the cost of one
//   zombie must stay the same from 25 to 400 (linear growth). Sensors that met their neighbours' limbs
//   cost more per zombie the more limbs were near; they leave those layers out.
// - In "ZombieArena" as it ships, more zombies crowd the same ground on one shared route.
// - A frame of the arena with the monster and 100 zombies against the library work of the same world:
//   Bullet stepping a copy of its bodies (the monster's among them) and making the same queries, and
//   Detour's crowd moving the same agents (the monster's among them).
// - The sight test of 100 zombies against a plain loop of the same rays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ai/Noct_AIStateMachine.h"
#include "ai/Noct_AIWaypointNetwork.h"
#include "ai/Noct_AIZombieState.h"
#include "ai/Noct_AIZombieStateMachine.h"
#include "bench/HeadlessServices.h"
#include "bench/LibraryFrames.h"
#include "bench/SideBySide.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/runtime/Context.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

platform::ContextOptions options() {
    platform::ContextOptions o;
    o.dataDir = (std::filesystem::temp_directory_path() / "skraal-bench-zombies").string();
    std::filesystem::create_directories(o.dataDir);
    return o;
}

enum class Sensors { AsShipped, SeeLimbs };
// "ZombieArenaMonster" is the arena with the island's monster walking its route.
enum class Ground { Field, Arena, ArenaWithMonster };

const char* sceneOf(Ground ground) {
    switch (ground) {
        case Ground::Field:
            return "ZombieField";
        case Ground::Arena:
            return "ZombieArena";
        case Ground::ArenaWithMonster:
            return "ZombieArenaMonster";
    }
    return "ZombieArena";
}

constexpr float kFieldSpacing = 6.0f;
// In the arena the zombies are spread evenly inside this half-width around its centre.
constexpr float kArenaHalfWidth = 15.0f;

// `count` zombies copied from the scene's first one, on a square grid, each with a target sphere of its
// own on "AI Entity" like the scene's (sensors leave them out); the player waits out of their way. On the
// field each zombie walks between two waypoints of its own; in the arena they set off towards its route. With
// `SeeLimbs` every sensor meets the other zombies' bodies too, as sensors did before they left those layers
// out.
struct Zombies {
    Zombies(int count, Ground ground, Sensors sensors = Sensors::AsShipped) : context(options()) {
        skraal::bench::installHeadlessServices(context);
        skraal::engine::installPhysics(context);
        context.scenes().loadNow(sceneOf(ground));
        platform::World& world = context.world();
        platform::GameObject& original = *world.find("Zombie A");
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        const float spacing = ground == Ground::Field ? kFieldSpacing
                              : columns > 1           ? 2 * kArenaHalfWidth / static_cast<float>(columns - 1)
                                                      : 0.0f;
        const float start = -0.5f * spacing * static_cast<float>(columns - 1);
        world.find("Player")->transform().setPosition(ground == Ground::Field
                                                          ? platform::Vector3{-start + 8, 1, -start + 8}
                                                          : platform::Vector3{15, 1, -15});
        for (int i = 0; i < count; ++i) {
            const platform::Vector3 at{start + spacing * static_cast<float>(i % columns), 0,
                                       start + spacing * static_cast<float>(i / columns)};
            platform::GameObject& copy = world.instantiate(original, at, {});
            platform::GameObject& targetObject = world.createObject("Target " + std::to_string(i));
            targetObject.setLayer(platform::layers::nameToLayer("AI Entity"));
            auto& target = targetObject.addComponent<platform::SphereCollider>();
            target.setIsTrigger(true);
            target.setEnabled(false);
            auto& machine = *copy.getComponent<Noct_AIStateMachine>();
            machine._targetTrigger = &target;
            if (ground == Ground::Field) machine._waypointNetwork = &routeAround(world, at, i);
            if (sensors == Sensors::SeeLimbs) machine._sensorTrigger->setExcludeLayers({});
        }
        world.destroy(original);
        world.destroy(*world.find("Zombie B"));
        for (int i = 0; i < 60; ++i) world.runFrame(kFrameTime);
    }

    static Noct_AIWaypointNetwork& routeAround(platform::World& world, platform::Vector3 at, int i) {
        auto& route = world.createObject("Route " + std::to_string(i)).addComponent<Noct_AIWaypointNetwork>();
        for (float side : {2.5f, -2.5f}) {
            platform::GameObject& waypoint = world.createObject("Waypoint", &route.transform());
            waypoint.transform().setPosition(at + platform::Vector3{side, 0, 0});
            route.Waypoints.push_back(&waypoint.transform());
        }
        return route;
    }

    platform::Context context;
};

// Processor seconds of one frame, the mean of `frames` frames after the warm-up.
double frameSeconds(int count, Sensors sensors, int frames) {
    Zombies zombies(count, Ground::Field, sensors);
    const std::clock_t start = std::clock();
    for (int i = 0; i < frames; ++i) zombies.context.world().runFrame(kFrameTime);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / frames;
}

void frames(benchmark::State& state, Ground ground) {
    const int count = static_cast<int>(state.range(0));
    Zombies zombies(count, ground);
    long frames = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        zombies.context.world().runFrame(kFrameTime);
        ++frames;
    }
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["zombies"] = static_cast<double>(count);
    if (count > 0 && frames > 0) state.counters["us_per_zombie"] = 1e6 * seconds / frames / count;
}

void ZombieFieldFrame(benchmark::State& state) {
    frames(state, Ground::Field);
}
BENCHMARK(ZombieFieldFrame)
    ->Arg(0)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

void ZombieArenaFrame(benchmark::State& state) {
    frames(state, Ground::Arena);
}
BENCHMARK(ZombieArenaFrame)->Arg(0)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// What one zombie adds to a frame of the field at 400 zombies over what it adds at 25, the empty field's
// frame taken off both: 1 is linear growth. The same for sensors that meet their neighbours' limbs. A busy
// machine swings a single measurement widely, so it is made in three rounds, 25 and 400 taking turns to go
// first, and the round with the middle ratio is reported, with the lowest and highest ratio beside it.
constexpr int kFew = 25, kMany = 400, kCostFrames = 120;

struct CostRound {
    double few = 0, many = 0, fewSeeing = 0, manySeeing = 0;
    double ratio() const { return many / few; }
};

CostRound costRound(int round) {
    const double empty = frameSeconds(0, Sensors::AsShipped, kCostFrames);
    auto perZombie = [&](Sensors sensors) {
        double few = 0, many = 0;
        auto measureFew = [&] { few = (frameSeconds(kFew, sensors, kCostFrames) - empty) / kFew; };
        auto measureMany = [&] { many = (frameSeconds(kMany, sensors, kCostFrames) - empty) / kMany; };
        if (round % 2 == 0) {
            measureFew();
            measureMany();
        } else {
            measureMany();
            measureFew();
        }
        return std::pair{few, many};
    };
    CostRound out;
    std::tie(out.few, out.many) = perZombie(Sensors::AsShipped);
    std::tie(out.fewSeeing, out.manySeeing) = perZombie(Sensors::SeeLimbs);
    return out;
}

void ZombieCostPerZombie(benchmark::State& state) {
    constexpr int kRounds = 3;
    for (auto _ : state) {
        std::vector<CostRound> rounds;
        for (int r = 0; r < kRounds; ++r) rounds.push_back(costRound(r));
        std::sort(rounds.begin(), rounds.end(),
                  [](const CostRound& a, const CostRound& b) { return a.ratio() < b.ratio(); });
        const CostRound& middle = rounds[kRounds / 2];
        state.SetIterationTime(middle.many * kMany);
        state.counters["ratio"] = middle.ratio();
        state.counters["ratio_lowest"] = rounds.front().ratio();
        state.counters["ratio_highest"] = rounds.back().ratio();
        state.counters["goal"] = 1.3;
        state.counters["us_per_zombie_at_25"] = 1e6 * middle.few;
        state.counters["us_per_zombie_at_400"] = 1e6 * middle.many;
        state.counters["ratio_if_sensors_see_limbs"] = middle.manySeeing / middle.fewSeeing;
        state.counters["us_per_zombie_at_400_if_sensors_see_limbs"] = 1e6 * middle.manySeeing;
    }
}
BENCHMARK(ZombieCostPerZombie)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Frames of the arena with the monster and 100 zombies patrolling, seeing and animating, against a copy of
// its Bullet world replaying the same frames' steps and queries plus Detour's crowd moving the same agents.
// Each lap starts a fresh arena, so both sides start from the same world.
void ZombieArenaAgainstLibraries(benchmark::State& state) {
    constexpr int kZombies = 100, kTimedFrames = 120;
    const skraal::bench::Recording recording = [] {
        Zombies zombies(kZombies, Ground::ArenaWithMonster);
        return skraal::bench::recordFrames(zombies.context.world(), kTimedFrames, kFrameTime);
    }();
    skraal::bench::SideBySide sides(1.3);
    for (auto _ : state) {
        Zombies zombies(kZombies, Ground::ArenaWithMonster);
        skraal::bench::LibraryFrames library(zombies.context.world(), recording);
        sides.lap(
            state,
            [&] {
                for (int i = 0; i < kTimedFrames; ++i) zombies.context.world().runFrame(kFrameTime);
            },
            [&] { library.play(); });
    }
    sides.report(state);
    using Kind = skraal::bench::BroadphaseCall::Kind;
    state.counters["steps_per_frame"] = skraal::bench::callsPerFrame(recording, Kind::Step);
    state.counters["rays_per_frame"] = skraal::bench::callsPerFrame(recording, Kind::Ray);
    state.counters["sweeps_per_frame"] = skraal::bench::callsPerFrame(recording, Kind::Sweep);
    state.counters["overlaps_per_frame"] = skraal::bench::callsPerFrame(recording, Kind::Overlap);
}
BENCHMARK(ZombieArenaAgainstLibraries)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

// What a zombie does with the player in its sensor (the tag, the distance, the view cone, the ray and
// the sorting out of its own limbs), for 100 zombies across the arena turned to face the player in its
// corner (the few near enough see them), against a plain loop of the same rays.
void ZombieSightOf100(benchmark::State& state) {
    Zombies zombies(100, Ground::Arena);
    platform::World& world = zombies.context.world();
    platform::GameObject& player = *world.find("Player");
    platform::Collider& body = *player.getComponent<platform::Collider>();
    std::vector<Noct_AIZombieStateMachine*> facing;
    for (auto* zombie : world.findObjectsOfType<Noct_AIZombieStateMachine>()) {
        platform::Vector3 toPlayer = player.transform().position() - zombie->transform().position();
        toPlayer.y = 0;
        zombie->transform().setRotation(platform::Quaternion::lookRotation(toPlayer));
        facing.push_back(zombie);
    }
    const int mask = facing.front()->getComponent<Noct_AIZombieState>()->_playerLayerMask;
    int seen = 0;
    skraal::bench::SideBySide sides(1.3);
    for (auto _ : state) {
        sides.lap(
            state,
            [&] {
                seen = 0;
                for (Noct_AIZombieStateMachine* zombie : facing) {
                    zombie->VisualThreat.Clear();
                    zombie->OnTriggerEvent(AITriggerEventType::Stay, body);
                    seen += zombie->VisualThreat.type() == AITargetType::Visual_Player;
                }
            },
            [&] {
                for (Noct_AIZombieStateMachine* zombie : facing) {
                    const platform::Vector3 origin = zombie->sensorPosition();
                    const platform::Vector3 direction = body.transform().position() - origin;
                    benchmark::DoNotOptimize(world.physics().raycastAll(
                        origin, direction.normalized(), zombie->sensorRadius() * zombie->sight(), mask,
                        platform::QueryTriggerInteraction::Ignore));
                }
            });
    }
    sides.report(state);
    state.counters["zombies_seeing"] = seen;
}
BENCHMARK(ZombieSightOf100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
