// 200 overlapping trigger pairs reported for 1,000 physics steps, against the same Bullet world stepped
// directly with its overlaps counted from the contact manifolds (the least any trigger report costs).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/runtime/Context.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kPairs = 200;
constexpr int kSteps = 1000;

class StayCounter final : public platform::Behaviour {
  public:
    long stays = 0;
    void onTriggerStay(platform::Collider&) override { ++stays; }
};

struct Scene {
    platform::Context context;
    StayCounter* counter = nullptr;
    Scene() {
        skraal::engine::installPhysics(context);
        platform::World& w = context.world();
        counter = &w.createObject("Counter").addComponent<StayCounter>();
        for (int i = 0; i < kPairs; ++i) {
            const platform::Vector3 at{static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 3};
            platform::GameObject& volume = w.createObject("Volume");
            volume.transform().setPosition(at);
            auto& box = volume.addComponent<platform::BoxCollider>();
            box.setIsTrigger(true);
            volume.addComponent<StayCounter>();
            platform::GameObject& visitor = w.createObject("Visitor");
            visitor.transform().setPosition(at);
            visitor.addComponent<platform::Rigidbody>().setIsKinematic(true);
            visitor.addComponent<platform::SphereCollider>().setRadius(0.3f);
        }
    }
};

void TriggerPairsThroughService(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.context.runFrames(kSteps, platform::Time::kFixedStep);
}

void TriggerPairsOnBullet(benchmark::State& state) {
    Scene s;
    btDiscreteDynamicsWorld& world =
        static_cast<skraal::engine::BulletPhysics&>(s.context.world().physics()).bulletWorld();
    for (auto _ : state) {
        long overlaps = 0;
        for (int step = 0; step < kSteps; ++step) {
            world.stepSimulation(platform::Time::kFixedStep, 0);
            btDispatcher& d = *world.getDispatcher();
            for (int i = 0; i < d.getNumManifolds(); ++i) {
                const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
                for (int j = 0; j < m->getNumContacts(); ++j)
                    if (m->getContactPoint(j).getDistance() < 0) {
                        ++overlaps;
                        break;
                    }
            }
        }
        benchmark::DoNotOptimize(overlaps);
    }
}

}  // namespace

BENCHMARK(TriggerPairsOnBullet)->Unit(benchmark::kMillisecond);
BENCHMARK(TriggerPairsThroughService)->Unit(benchmark::kMillisecond);
