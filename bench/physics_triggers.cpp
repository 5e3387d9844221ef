// Bodies passing through trigger volumes (spheres, capsules and boxes), each grazing its volume's rim
// on the way, reported through the game's physics for a lap of 100 steps; against a plain Bullet world
// with the same shapes and motion whose overlaps are counted from its contact manifolds (the least any
// trigger report costs). Both worlds count the overlaps, so they are seen to do the same work.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/SideBySide.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/runtime/Context.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::Vector3;

constexpr int kPairs = 200;
constexpr int kStepsPerLap = 100;
// Must stay larger than kRunUp plus a volume's half width and the visitor's radius, or a visitor
// would also touch the volume of a neighbouring pair and add to the count.
constexpr float kSpacing = 10.0f;
constexpr float kVisitorRadius = 0.3f;
constexpr float kSpeed = 3.0f;
// Each visitor starts this far before its volume's centre and passes its side, overlapping its rim by
// a third of its radius at the closest.
constexpr float kRunUp = 0.5f * kSpeed * kStepsPerLap * platform::Time::kFixedStep;
// For a radius of 0.3 this is a depth of 0.2.
constexpr float kGraze = kVisitorRadius * 2 / 3;

enum class Volume { Sphere, Capsule, Box };
// A sphere of radius 1, an upright capsule of radius 0.5 and height 2, a cube of side 2.
float halfWidth(Volume v) {
    return v == Volume::Capsule ? 0.5f : 1.0f;
}

Vector3 volumeCentre(int i) {
    // Rows of 20 along x, ten of them along z: pair 45 is in column 5 of row 2, at (50, 0, 20).
    return {static_cast<float>(i % 20) * kSpacing, 0, static_cast<float>(i / 20) * kSpacing};
}
Vector3 visitorStart(int i, Volume v) {
    const Vector3 c = volumeCentre(i);
    // The path runs along x, offset in z. For a sphere the offset is 1 + 0.3 - 0.2 = 1.1 against
    // radii that add up to 1.3, so the two overlap over about 1.39 of the run, centred on its
    // middle.
    return {c.x - kRunUp, c.y, c.z + halfWidth(v) + kVisitorRadius - kGraze};
}

// Enter and stay both add one, to match the Bullet side, which counts a pair again in every step
// it overlaps. Counting enters alone would give one per pass.
class OverlapCounter final : public platform::Behaviour {
  public:
    // Has to be set before the first step, since the callbacks write through it unchecked.
    long* overlaps = nullptr;
    void onTriggerEnter(platform::Collider&) override { ++*overlaps; }
    void onTriggerStay(platform::Collider&) override { ++*overlaps; }
};

struct GameWorld {
    platform::Context context;
    std::vector<platform::Rigidbody*> visitors;
    // The counters hold this member's address, so a GameWorld must stay where it was built.
    // restart leaves the total alone, and it grows over all laps.
    long overlaps = 0;

    explicit GameWorld(Volume kind) {
        skraal::engine::installPhysics(context);
        platform::World& w = context.world();
        for (int i = 0; i < kPairs; ++i) {
            platform::GameObject& volume = w.createObject("Volume");
            volume.transform().setPosition(volumeCentre(i));
            platform::Collider* trigger = nullptr;
            switch (kind) {
                case Volume::Sphere: {
                    auto& sphere = volume.addComponent<platform::SphereCollider>();
                    sphere.setRadius(1);
                    trigger = &sphere;
                    break;
                }
                case Volume::Capsule: {
                    auto& capsule = volume.addComponent<platform::CapsuleCollider>();
                    capsule.setRadius(0.5f);
                    capsule.setHeight(2);
                    trigger = &capsule;
                    break;
                }
                case Volume::Box: {
                    auto& box = volume.addComponent<platform::BoxCollider>();
                    box.setSize({2, 2, 2});
                    trigger = &box;
                    break;
                }
            }
            trigger->setIsTrigger(true);
            volume.addComponent<OverlapCounter>().overlaps = &overlaps;
            platform::GameObject& visitor = w.createObject("Visitor");
            auto& body = visitor.addComponent<platform::Rigidbody>();
            // Without gravity the visitor keeps the height of the volume's centre, and its depth
            // of overlap is set by the z offset alone.
            body.setUseGravity(false);
            visitor.addComponent<platform::SphereCollider>().setRadius(kVisitorRadius);
            visitors.push_back(&body);
        }
        restart(kind);
    }
    void restart(Volume kind) {
        for (int i = 0; i < kPairs; ++i) {
            visitors[static_cast<std::size_t>(i)]->transform().setPosition(visitorStart(i, kind));
            visitors[static_cast<std::size_t>(i)]->setVelocity({kSpeed, 0, 0});
        }
    }
    // The frame time equals the fixed step, so a frame carries one physics step and the lap
    // matches the Bullet side's 100.
    void lap() { context.runFrames(kStepsPerLap, platform::Time::kFixedStep); }
};

// The same scene built on Bullet as a developer would: one collision object per volume, one rigid body
// per visitor, no gravity.
struct BulletWorld {
    // Declaration order matters: the dispatcher is constructed from the configuration's address,
    // and the world from those of all four members above it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // One shape serves all the volumes, as the position is kept in the collision object and not in
    // the shape.
    std::unique_ptr<btCollisionShape> volumeShape;
    btSphereShape visitorShape{kVisitorRadius};
    std::vector<std::unique_ptr<btCollisionObject>> volumes;
    std::vector<std::unique_ptr<btRigidBody>> visitors;
    long overlaps = 0;

    explicit BulletWorld(Volume kind) {
        switch (kind) {
            case Volume::Sphere:
                volumeShape = std::make_unique<btSphereShape>(1.0f);
                break;
            case Volume::Capsule:
                // Bullet's capsule height is the distance between the centres of its caps: 1 plus
                // two radii of 0.5 gives the total height of 2 set in GameWorld.
                volumeShape = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
                break;
            case Volume::Box:
                // Bullet takes half extents, so 1 here is the side of 2 that GameWorld gives to
                // setSize.
                volumeShape = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
                break;
        }
        world.setGravity(btVector3(0, 0, 0));
        btVector3 inertia;
        // The mass of 1 has to agree with the one given to the bodies below.
        visitorShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kPairs; ++i) {
            auto volume = std::make_unique<btCollisionObject>();
            volume->setCollisionShape(volumeShape.get());
            const Vector3 c = volumeCentre(i);
            volume->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
            // Without a contact response Bullet still finds the contacts but does not push the
            // visitor away, which would bend its path and change the overlaps counted.
            volume->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(volume.get());
            volumes.push_back(std::move(volume));
            auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &visitorShape, inertia);
            // Keeps a body from being put to sleep, so it moves in all the steps of a lap.
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            visitors.push_back(std::move(body));
        }
        restart(kind);
    }
    void restart(Volume kind) {
        for (int i = 0; i < kPairs; ++i) {
            btRigidBody& body = *visitors[static_cast<std::size_t>(i)];
            const Vector3 p = visitorStart(i, kind);
            body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // Bullet merges the interpolation pose into a moving body's bounding box. Left at the
            // end of the previous lap, it would stretch the box across the whole run, so it is
            // reset before the box is updated.
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.setLinearVelocity(btVector3(kSpeed, 0, 0));
            world.updateSingleAabb(&body);
        }
    }
    void lap() {
        for (int step = 0; step < kStepsPerLap; ++step) {
            // With 0 substeps allowed, Bullet takes one step of exactly the given length instead
            // of dividing time into its own fixed steps.
            world.stepSimulation(platform::Time::kFixedStep, 0);
            // A manifold can exist as soon as the bounding boxes of a pair overlap, before the
            // shapes touch, so its presence alone is not counted.
            for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
                const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
                // A negative distance means real penetration. The first such contact settles the
                // pair for this step, so a manifold with several contacts still adds one.
                for (int j = 0; j < m->getNumContacts(); ++j)
                    if (m->getContactPoint(j).getDistance() < 0) {
                        ++overlaps;
                        break;
                    }
            }
        }
    }
};

void triggerVolumes(benchmark::State& state, Volume kind) {
    GameWorld game(kind);
    BulletWorld bullet(kind);
    skraal::bench::SideBySide sides(1.2);
    for (auto _ : state) {
        // Both worlds go back to the start outside the lap, so moving 200 visitors is not part of
        // either side's time.
        game.restart(kind);
        bullet.restart(kind);
        sides.lap(
            state, [&] { game.lap(); }, [&] { bullet.lap(); });
    }
    sides.report(state);
    // The totals cover all laps, so dividing by the iterations gives overlaps per lap, a number
    // that can be compared between runs of different length.
    state.counters["overlaps"] = static_cast<double>(game.overlaps) / static_cast<double>(state.iterations());
    state.counters["bullet_overlaps"] =
        static_cast<double>(bullet.overlaps) / static_cast<double>(state.iterations());
}

}  // namespace

// Manual time makes the benchmark report what the lap measured, not the whole loop body with its
// restarts.
BENCHMARK_CAPTURE(triggerVolumes, sphere, Volume::Sphere)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(triggerVolumes, capsule, Volume::Capsule)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(triggerVolumes, box, Volume::Box)->UseManualTime()->Unit(benchmark::kMillisecond);
