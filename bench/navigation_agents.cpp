// Agents walking a 100 x 100 m mesh with a grid of pillars, back and forth between two points each:
// through the game's interface (scene objects with NavMeshAgent, whole frames of the world) against
// Detour's crowd, which a developer would otherwise take for agents: with its usual steering (turns
// anticipated, corridor shortcuts, avoidance and separation), and with path following alone, as the
// game's agents do. Laps of 100 frames alternate between the two in one run; each side carries on its
// walk from lap to lap.
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/SideBySide.h"
#include "engine/navigation/DetourNavigation.h"
#include "engine/navigation/InstallNavigation.h"
#include "engine/runtime/Context.h"
#include "platform/Navigation.h"

namespace {

using platform::Vector3;

constexpr int kFramesPerLap = 100;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 8.0f;
constexpr float kRadius = 0.5f;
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

// The walk through the game's interface: an object with a NavMeshAgent per walk.
class GameWalk {
  public:
    explicit GameWalk(Field& field) : field_(field), outbound_(field.walks.size(), true) {
        for (const Walk& w : field.walks) {
            auto& object = field.context.world().createObject("Agent");
            object.transform().setPosition(w.from);
            auto& agent = object.addComponent<platform::NavMeshAgent>();
            agent.speed = kSpeed;
            agent.acceleration = kAcceleration;
            agent.setDestination(w.to);
            agents_.push_back(&agent);
        }
    }
    void lap() {
        for (int frame = 0; frame < kFramesPerLap; ++frame) {
            for (std::size_t i = 0; i < agents_.size(); ++i) {
                auto& agent = *agents_[i];
                if (agent.pathPending() || agent.remainingDistance() > kTurnRound) continue;
                outbound_[i] = !outbound_[i];
                agent.setDestination(outbound_[i] ? field_.walks[i].to : field_.walks[i].from);
            }
            field_.context.world().runFrame(kFrameTime);
        }
        benchmark::DoNotOptimize(agents_.front()->nextPosition());
    }

  private:
    Field& field_;
    std::vector<platform::NavMeshAgent*> agents_;
    std::vector<bool> outbound_;
};

enum class CrowdSteering { Usual, PathOnly };

// The same walk in Detour's crowd, on the same mesh.
class CrowdWalk {
  public:
    CrowdWalk(Field& field, CrowdSteering steering)
        : field_(field), crowd_(dtAllocCrowd(), dtFreeCrowd), outbound_(field.walks.size(), true) {
        const int count = static_cast<int>(field.walks.size());
        // The crowd only reads the mesh, though its interface asks for a mutable one.
        crowd_->init(count, kRadius, const_cast<dtNavMesh*>(field.navigation->mesh()));
        dtCrowdAgentParams params{};
        params.radius = kRadius;
        params.height = 2.0f;
        params.maxAcceleration = kAcceleration;
        params.maxSpeed = kSpeed;
        params.collisionQueryRange = kRadius * 12;
        params.pathOptimizationRange = kRadius * 30;
        params.separationWeight = 2;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (steering == CrowdSteering::Usual)
            params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 3;
        for (const Walk& w : field.walks) {
            const int index = crowd_->addAgent(&w.from.x, &params);
            moveTo(index, w.to);
        }
    }
    void lap() {
        for (int frame = 0; frame < kFramesPerLap; ++frame) {
            for (int i = 0; i < crowd_->getAgentCount(); ++i) {
                const dtCrowdAgent& agent = *crowd_->getAgent(i);
                const std::size_t k = static_cast<std::size_t>(i);
                const Vector3 goal = outbound_[k] ? field_.walks[k].to : field_.walks[k].from;
                if (agent.targetState != DT_CROWDAGENT_TARGET_VALID ||
                    dtVdist(agent.npos, &goal.x) > kTurnRound)
                    continue;
                outbound_[k] = !outbound_[k];
                moveTo(i, outbound_[k] ? field_.walks[k].to : field_.walks[k].from);
            }
            crowd_->update(kFrameTime, nullptr);
        }
        benchmark::DoNotOptimize(crowd_->getAgent(0)->npos[0]);
    }

  private:
    void moveTo(int index, Vector3 goal) {
        const float extents[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float onMesh[3];
        crowd_->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd_->getFilter(0), &ref, onMesh);
        crowd_->requestMoveTarget(index, ref, onMesh);
    }

    Field& field_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    std::vector<bool> outbound_;
};

// "ratio" is the game's agents' time over the crowd's, which it may not exceed.
void agentsAgainstCrowd(benchmark::State& state, CrowdSteering steering) {
    Field field(static_cast<int>(state.range(0)));
    GameWalk game(field);
    CrowdWalk crowd(field, steering);
    skraal::bench::SideBySide sides(1.0);
    for (auto _ : state)
        sides.lap(
            state, [&] { game.lap(); }, [&] { crowd.lap(); });
    sides.report(state);
}

}  // namespace

// From 50 to 400 agents on both sides.
void agentCounts(benchmark::internal::Benchmark* b) {
    b->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
}

BENCHMARK_CAPTURE(agentsAgainstCrowd, usual_crowd, CrowdSteering::Usual)->Apply(agentCounts);
BENCHMARK_CAPTURE(agentsAgainstCrowd, path_following_crowd, CrowdSteering::PathOnly)->Apply(agentCounts);
