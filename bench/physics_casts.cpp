// 1,000 rays and 1,000 sphere casts through the physics service against the same casts made on the
// Bullet world directly, timed alternately in one run, in one scene of 400 boxes (some of them triggers,
// which both sides hit).
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "bench/SideBySide.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/runtime/Context.h"
#include "platform/physics/BoxCollider.h"

namespace {

using platform::Vector3;

// Both sides work from this list: the service takes the direction and a length, Bullet an end
// point worked out from them, so the direction must have length 1 for the two to reach equally
// far.
struct Cast {
    Vector3 origin;
    Vector3 direction;
};

struct Scene {
    platform::Context context;
    std::vector<Cast> casts;
    Scene() {
        skraal::engine::installPhysics(context);
        for (int i = 0; i < 400; ++i) {
            platform::GameObject& o = context.world().createObject("Box");
            // 37 and 53 share no factor with 100, so x and z run through the whole values from -50
            // to 49 and repeat after 100 boxes, while y goes from 0 to 4. Box 1 stands at (-13, 1,
            // 3).
            o.transform().setPosition({static_cast<float>((i * 37) % 100) - 50, static_cast<float>(i % 5),
                                       static_cast<float>((i * 53) % 100) - 50});
            auto& box = o.addComponent<platform::BoxCollider>();
            box.setSize({2, 2, 2});
            box.setIsTrigger(i % 7 == 0);
        }
        for (int i = 0; i < 1000; ++i) {
            // The heading turns by 0.37 radians from one cast to the next. The slight upward slope
            // lifts a cast by about 3 over its length of 60, from height 1 to 4, within the boxes'
            // span of -1 to 5.
            const float a = static_cast<float>(i) * 0.37f;
            casts.push_back({{static_cast<float>(i % 40) - 20, 1, static_cast<float>(i % 23) - 11},
                             Vector3{std::cos(a), 0.05f, std::sin(a)}.normalized()});
        }
        // No frame runs before the casts, and the Bullet side goes past the service straight to
        // its world, so the boxes' positions have to be brought over here.
        context.world().physics().syncTransforms();
    }
    btDiscreteDynamicsWorld& bullet() {
        // Unchecked: this relies on installPhysics having put a BulletPhysics behind the world's
        // physics.
        return static_cast<skraal::engine::BulletPhysics&>(context.world().physics()).bulletWorld();
    }
};

// Built at the first call, which casts makes before its timed loop, then shared by both
// benchmarks.
Scene& scene() {
    static Scene s;
    return s;
}

constexpr float kLength = 60.0f;

int raysThroughService(Scene& s) {
    platform::Physics& physics = s.context.world().physics();
    int hits = 0;
    for (const Cast& c : s.casts) {
        platform::RaycastHit hit;
        // Collide makes triggers count as hits, because Bullet's plain callback does not leave
        // them out either.
        hits += physics.raycast(c.origin, c.direction, hit, kLength, platform::Physics::kDefaultRaycastLayers,
                                platform::QueryTriggerInteraction::Collide);
    }
    return hits;
}

int raysOnBullet(Scene& s) {
    btDiscreteDynamicsWorld& world = s.bullet();
    int hits = 0;
    for (const Cast& c : s.casts) {
        const btVector3 from(c.origin.x, c.origin.y, c.origin.z);
        // Cast 0 starts at (-20, 1, -11) and ends near (39.9, 4, -11).
        const btVector3 to = from + btVector3(c.direction.x, c.direction.y, c.direction.z) * kLength;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        // The callback keeps the nearest hit, so a ray adds at most 1 however many boxes it
        // crosses.
        hits += cb.hasHit();
    }
    return hits;
}

int sphereCastsThroughService(Scene& s) {
    platform::Physics& physics = s.context.world().physics();
    int hits = 0;
    for (const Cast& c : s.casts) {
        platform::RaycastHit hit;
        hits += physics.sphereCast(c.origin, 0.4f, c.direction, hit, kLength,
                                   platform::Physics::kDefaultRaycastLayers,
                                   platform::QueryTriggerInteraction::Collide);
    }
    return hits;
}

int sphereCastsOnBullet(Scene& s) {
    btDiscreteDynamicsWorld& world = s.bullet();
    int hits = 0;
    for (const Cast& c : s.casts) {
        // The radius must stay equal to the one in sphereCastsThroughService, or the hits stop
        // matching.
        btSphereShape sphere(0.4f);
        const btVector3 from(c.origin.x, c.origin.y, c.origin.z);
        const btVector3 to = from + btVector3(c.direction.x, c.direction.y, c.direction.z) * kLength;
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb);
        hits += cb.hasHit();
    }
    return hits;
}

// The game's queries over Bullet's, both counting their hits (which must agree).
void casts(benchmark::State& state, int (*game)(Scene&), int (*bullet)(Scene&)) {
    Scene& s = scene();
    skraal::bench::SideBySide sides(1.2);
    // Overwritten by each lap, not summed, so the counters show the hits of the last lap, out of
    // 1,000 casts.
    int gameHits = 0, bulletHits = 0;
    for (auto _ : state)
        sides.lap(
            state, [&] { gameHits = game(s); }, [&] { bulletHits = bullet(s); });
    sides.report(state);
    state.counters["hits"] = gameHits;
    state.counters["bullet_hits"] = bulletHits;
}

}  // namespace

BENCHMARK_CAPTURE(casts, rays, raysThroughService, raysOnBullet)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(casts, sphere_casts, sphereCastsThroughService, sphereCastsOnBullet)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
