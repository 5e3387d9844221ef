// Agents walking a 100 x 100 m mesh with a grid of pillars, back and forth between two points each,
// for 1,000 frames: through the game's interface (scene objects with NavMeshAgent, whole frames of the
// world) against the same walk made on Detour directly (a path corridor per agent, no scene).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include "engine/navigation/DetourNavigation.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/runtime/Context.h"
#include "platform/Navigation.h"

namespace {

using platform::Vector3;

constexpr int kFrames = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 8.0f;
// An agent this close to its goal turns round.
constexpr float kTurnRound = 1.0f;

struct Walk {
    Vector3 from;
    Vector3 to;
};

// The ground, 5 x 5 pillars of 4 x 4 m, and each agent's two points, drawn the same way every run.
struct Field {
    platform::Context context;
    skraal::engine::DetourNavigation* navigation = nullptr;
    std::vector<Walk> walks;

    explicit Field(int agents) {
        skraal::engine::installNavigation(context);
        navigation = static_cast<skraal::engine::DetourNavigation*>(&context.world().navigation());
        auto& ground = context.world().createObject("Ground").addComponent<platform::NavMeshGeometry>();
        ground.transform().setPosition({0, -0.5f, 0});
        ground.size = {100, 1, 100};
        for (int i = 0; i < 25; ++i) {
            auto& pillar = context.world().createObject("Pillar").addComponent<platform::NavMeshGeometry>();
            pillar.transform().setPosition({-40.0f + 20.0f * static_cast<float>(i % 5), 1.5f,
                                            -40.0f + 20.0f * static_cast<float>(i / 5)});
            pillar.size = {4, 3, 4};
            pillar.walkable = false;
        }
        navigation->rebuild();
        std::uint32_t seed = 12345;
        auto coordinate = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 90.0f - 45.0f;
        };
        for (int i = 0; i < agents; ++i) {
            Walk w;
            for (Vector3* p : {&w.from, &w.to}) {
                platform::NavMeshHit hit;
                navigation->samplePosition({coordinate(), 0, coordinate()}, hit, 4);
                *p = hit.position;
            }
            walks.push_back(w);
        }
    }
};

// Processor time: other work on a busy machine counts against neither walk.
double seconds(std::clock_t since) {
    return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

// The timed part: the frames, not building the field.
double walkThroughTheInterface(int count) {
    Field field(count);
    std::vector<platform::NavMeshAgent*> agents;
    std::vector<bool> outbound(static_cast<std::size_t>(count), true);
    for (const Walk& w : field.walks) {
        auto& object = field.context.world().createObject("Agent");
        object.transform().setPosition(w.from);
        auto& agent = object.addComponent<platform::NavMeshAgent>();
        agent.speed = kSpeed;
        agent.acceleration = kAcceleration;
        agent.setDestination(w.to);
        agents.push_back(&agent);
    }
    const std::clock_t start = std::clock();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            auto& agent = *agents[i];
            if (agent.pathPending() || agent.remainingDistance() > kTurnRound) continue;
            outbound[i] = !outbound[i];
            agent.setDestination(outbound[i] ? field.walks[i].to : field.walks[i].from);
        }
        field.context.world().runFrame(kFrameTime);
    }
    const double elapsed = seconds(start);
    benchmark::DoNotOptimize(agents.front()->nextPosition());
    return elapsed;
}

// The same walk on Detour: plan with findPath, follow the corridor's corners with the same speed,
// acceleration and braking, slide along the surface with movePosition.
struct DirectAgent {
    dtPathCorridor corridor;
    float velocity[3] = {0, 0, 0};
    float remaining = 0;
    float corner[3] = {0, 0, 0};
    bool outbound = true;
};

void plan(DirectAgent& a, dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 goal) {
    const float extents[3] = {2, 4, 2};
    dtPolyRef endRef = 0;
    float end[3];
    query.findNearestPoly(&goal.x, extents, &filter, &endRef, end);
    dtPolyRef path[512];
    int n = 0;
    query.findPath(a.corridor.getFirstPoly(), endRef, a.corridor.getPos(), end, &filter, path, &n, 512);
    if (n > 0 && path[n - 1] != endRef) query.closestPointOnPoly(path[n - 1], end, end, nullptr);
    a.corridor.setCorridor(end, path, n);
}

void corners(DirectAgent& a, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    float verts[8 * 3];
    unsigned char flags[8];
    dtPolyRef polys[8];
    const int n = a.corridor.findCorners(verts, flags, polys, 8, &query, &filter);
    const float* from = a.corridor.getPos();
    a.remaining = 0;
    for (int i = 0; i < n; ++i) {
        a.remaining += dtVdist(from, verts + i * 3);
        from = verts + i * 3;
    }
    if (n > 0 && !(flags[n - 1] & DT_STRAIGHTPATH_END)) a.remaining += dtVdist(from, a.corridor.getTarget());
    dtVcopy(a.corner, n > 0 ? verts : a.corridor.getTarget());
}

void step(DirectAgent& a, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    float desired[3] = {0, 0, 0};
    float toCorner[3];
    dtVsub(toCorner, a.corner, a.corridor.getPos());
    const float distance = dtVlen(toCorner);
    if (distance > 1e-5f && a.remaining > 0) {
        const float speed = std::min(kSpeed, std::sqrt(2 * kAcceleration * a.remaining));
        dtVscale(desired, toCorner, speed / distance);
    }
    float change[3];
    dtVsub(change, desired, a.velocity);
    const float length = dtVlen(change), limit = kAcceleration * kFrameTime;
    if (length > limit) dtVscale(change, change, limit / length);
    dtVadd(a.velocity, a.velocity, change);
    float target[3];
    dtVmad(target, a.corridor.getPos(), a.velocity, kFrameTime);
    a.corridor.movePosition(target, &query, &filter);
}

double walkOnDetour(int count) {
    Field field(count);
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery);
    query->init(field.navigation->mesh(), 4096);
    dtQueryFilter filter;
    std::vector<std::unique_ptr<DirectAgent>> agents;
    const float extents[3] = {2, 4, 2};
    for (const Walk& w : field.walks) {
        auto a = std::make_unique<DirectAgent>();
        a->corridor.init(256);
        dtPolyRef ref = 0;
        float start[3];
        query->findNearestPoly(&w.from.x, extents, &filter, &ref, start);
        a->corridor.reset(ref, start);
        plan(*a, *query, filter, w.to);
        corners(*a, *query, filter);
        agents.push_back(std::move(a));
    }
    const std::clock_t start = std::clock();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            DirectAgent& a = *agents[i];
            if (a.remaining <= kTurnRound) {
                a.outbound = !a.outbound;
                plan(a, *query, filter, a.outbound ? field.walks[i].to : field.walks[i].from);
                corners(a, *query, filter);
            }
            step(a, *query, filter);
            corners(a, *query, filter);
        }
    }
    const double elapsed = seconds(start);
    benchmark::DoNotOptimize(agents.front()->corridor.getPos()[0]);
    return elapsed;
}

void throughTheInterface(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(walkThroughTheInterface(count));
    state.SetComplexityN(count);
}

void detourDirectly(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(walkOnDetour(count));
    state.SetComplexityN(count);
}

// Both walks taken in turn in every iteration, so a busy machine slows both alike; "ratio" is the
// interface's time over Detour's.
void interfaceOverDetour(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double direct = 0, ours = 0;
    for (auto _ : state) {
        const double d = walkOnDetour(count);
        const double o = walkThroughTheInterface(count);
        direct += d;
        ours += o;
        state.SetIterationTime(o);
    }
    state.counters["ratio"] = ours / direct;
}

}  // namespace

// Both sides walk the same crowds, from 50 to 400 agents, so their costs and growth compare directly.
static void agentCounts(benchmark::internal::Benchmark* b) {
    b->Arg(50)->Arg(100)->Arg(200)->Arg(400);
    b->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime()->Complexity(benchmark::oN);
}

BENCHMARK(throughTheInterface)->Apply(agentCounts);
BENCHMARK(detourDirectly)->Apply(agentCounts);
BENCHMARK(interfaceOverDetour)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
