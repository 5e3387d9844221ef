#pragma once
// The library side of a whole-frame benchmark: what a game's frames asked of Bullet is written down
// (bench/QueryRecorder.h), then replayed on a copy of the game's Bullet world, with Detour's crowd moving
// the world's agents, so the library makes as many steps and queries as the game did, whichever of its
// code asked for them.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/QueryRecorder.h"
#include "engine/navigation/DetourNavigation.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/SimulationSlots.h"
#include "platform/GameObject.h"
#include "platform/Navigation.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/CharacterController.h"

namespace skraal::bench {

inline btDiscreteDynamicsWorld& bulletOf(platform::World& world) {
    return static_cast<skraal::engine::BulletPhysics&>(world.physics()).bulletWorld();
}

inline std::vector<platform::NavMeshAgent*> agentsOf(platform::World& world) {
    std::vector<platform::NavMeshAgent*> out;
    for (platform::GameObject* root : world.rootObjects())
        for (auto* agent : root->getComponentsInChildren<platform::NavMeshAgent>()) out.push_back(agent);
    return out;
}

inline const dtNavMesh* navMeshOf(platform::World& world) {
    return static_cast<skraal::engine::DetourNavigation&>(world.navigation()).mesh();
}

// What the timed frames asked of Bullet, and where the objects the game moves itself (character movers,
// kinematic bodies) stood at the end of each frame, by their index in the world.
struct Recording {
    std::vector<BroadphaseCall> calls;
    std::vector<int> kinematic;
    std::vector<std::vector<btTransform>> posesByFrame;
    // The character movers: a developer's queries from inside a mover skip the mover itself.
    std::vector<int> movers;
    float frameTime = 0;
};

inline bool isMover(const btCollisionObject& object) {
    if (object.getUserIndex() & skraal::engine::kBodyBit) return false;
    const auto* slot = static_cast<const skraal::engine::ColliderSlot*>(object.getUserPointer());
    return slot && dynamic_cast<const platform::CharacterController*>(slot->collider);
}

// The shape a recorded sweep or overlap test used, from its extent: a sphere when it is as wide as
// high, else an upright capsule.
inline std::unique_ptr<btConvexShape> shapeOfExtent(const btVector3& low, const btVector3& high) {
    const btVector3 half = (high - low) * 0.5f;
    if (std::abs(half.y() - half.x()) < 1e-3f) return std::make_unique<btSphereShape>(half.x());
    return std::make_unique<btCapsuleShape>(half.x(), 2 * (half.y() - half.x()));
}

// The library side: a copy of the game's Bullet world (same shapes, poses, bodies and filters), the
// recorded steps and queries replayed on it, and the scene's agents in Detour's crowd.
class LibraryFrames {
  public:
    LibraryFrames(platform::World& game, const Recording& recording) : recording_(recording) {
        copyWorld(bulletOf(game));
        for (int index : recording.movers) movers_.push_back(objects_[static_cast<std::size_t>(index)].get());
        for (const BroadphaseCall& call : recording.calls) {
            Replay r{call, nullptr, nullptr};
            if (call.kind == BroadphaseCall::Kind::Sweep || call.kind == BroadphaseCall::Kind::Overlap) {
                r.shape = shapeOfExtent(call.low, call.high);
                if (call.kind == BroadphaseCall::Kind::Overlap) {
                    r.probe = std::make_unique<btCollisionObject>();
                    r.probe->setCollisionShape(r.shape.get());
                    r.probe->setWorldTransform(
                        btTransform(btQuaternion::getIdentity(), (call.low + call.high) * 0.5f));
                }
            }
            replays_.push_back(std::move(r));
        }
        const std::vector<platform::NavMeshAgent*> agents = agentsOf(game);
        crowd_->init(static_cast<int>(std::max<std::size_t>(agents.size(), 1)), 0.5f,
                     const_cast<dtNavMesh*>(navMeshOf(game)));  // read only, though asked for mutable
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.collisionQueryRange = 6;
        params.pathOptimizationRange = 15;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        for (platform::NavMeshAgent* agent : agents) {
            params.maxSpeed = agent->speed;
            params.maxAcceleration = agent->acceleration;
            const platform::Vector3 at = agent->transform().position();
            const int index = crowd_->addAgent(&at.x, &params);
            const platform::Vector3 goal = agent->destination();
            const float extents[3] = {2, 4, 2};
            dtPolyRef ref = 0;
            float onMesh[3];
            crowd_->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd_->getFilter(0), &ref, onMesh);
            if (index >= 0 && ref) crowd_->requestMoveTarget(index, ref, onMesh);
        }
    }
    ~LibraryFrames() {
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }

    void play() {
        int hits = 0;
        std::size_t frame = 0;
        for (const Replay& r : replays_) {
            switch (r.call.kind) {
                case BroadphaseCall::Kind::Step:
                    world_.stepSimulation(platform::Time::kFixedStep, 0);
                    break;
                case BroadphaseCall::Kind::Ray: {
                    Closest<btCollisionWorld::ClosestRayResultCallback> cb(moverAt(r.call.from), r.call.from,
                                                                           r.call.to);
                    world_.rayTest(r.call.from, r.call.to, cb);
                    hits += cb.hasHit();
                    break;
                }
                case BroadphaseCall::Kind::Sweep: {
                    Closest<btCollisionWorld::ClosestConvexResultCallback> cb(moverAt(r.call.from),
                                                                              r.call.from, r.call.to);
                    world_.convexSweepTest(r.shape.get(),
                                           btTransform(btQuaternion::getIdentity(), r.call.from),
                                           btTransform(btQuaternion::getIdentity(), r.call.to), cb);
                    hits += cb.hasHit();
                    break;
                }
                case BroadphaseCall::Kind::Overlap: {
                    Touches cb(moverAt(r.probe->getWorldTransform().getOrigin()));
                    world_.contactTest(r.probe.get(), cb);
                    hits += cb.count;
                    break;
                }
                case BroadphaseCall::Kind::Frame:
                    placeKinematic(recording_.posesByFrame[frame++]);
                    crowd_->update(recording_.frameTime, nullptr);
                    break;
            }
        }
        benchmark::DoNotOptimize(hits);
    }

  private:
    struct Replay {
        BroadphaseCall call;
        std::unique_ptr<btConvexShape> shape;
        std::unique_ptr<btCollisionObject> probe;
    };
    // Bullet's closest-hit callbacks, skipping one object.
    template <class Callback>
    struct Closest final : Callback {
        Closest(const btCollisionObject* skipped, const btVector3& from, const btVector3& to)
            : Callback(from, to), skip(skipped) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != skip && Callback::needsCollision(proxy);
        }
        const btCollisionObject* skip;
    };
    struct Touches final : btCollisionWorld::ContactResultCallback {
        explicit Touches(const btCollisionObject* skipped) : skip(skipped) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != skip && ContactResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* skip;
        int count = 0;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            ++count;
            return 0;
        }
    };

    // The mover a query starts inside, which a query of its own skips.
    const btCollisionObject* moverAt(const btVector3& point) const {
        for (const btCollisionObject* mover : movers_) {
            const btBroadphaseProxy& p = *mover->getBroadphaseHandle();
            if (point.x() >= p.m_aabbMin.x() && point.y() >= p.m_aabbMin.y() &&
                point.z() >= p.m_aabbMin.z() && point.x() <= p.m_aabbMax.x() &&
                point.y() <= p.m_aabbMax.y() && point.z() <= p.m_aabbMax.z())
                return mover;
        }
        return nullptr;
    }
    // The objects the game moved in a frame go where it put them, as a developer's code would move them.
    void placeKinematic(const std::vector<btTransform>& poses) {
        for (std::size_t i = 0; i < poses.size(); ++i) {
            btCollisionObject& o = *objects_[static_cast<std::size_t>(recording_.kinematic[i])];
            o.setWorldTransform(poses[i]);
            world_.updateSingleAabb(&o);
        }
    }

    // Each object of the game's world again, in the same order; pairs are filtered as the game filters
    // them (the same callback, reading the same object bits), so both worlds test the same pairs.
    void copyWorld(btDiscreteDynamicsWorld& game) {
        world_.setGravity(game.getGravity());
        world_.getPairCache()->setOverlapFilterCallback(game.getPairCache()->getOverlapFilterCallback());
        const btCollisionObjectArray& objects = game.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& from = *objects[i];
            auto* shape = const_cast<btCollisionShape*>(from.getCollisionShape());
            const btRigidBody* body = btRigidBody::upcast(&from);
            std::unique_ptr<btCollisionObject> copy;
            if (body) {
                const btScalar inverse = body->getInvMass();
                auto copied = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
                    inverse > 0 ? 1 / inverse : 0, nullptr, shape, body->getLocalInertia()));
                copied->setLinearVelocity(body->getLinearVelocity());
                copied->setAngularVelocity(body->getAngularVelocity());
                copied->setDamping(body->getLinearDamping(), body->getAngularDamping());
                copied->setSleepingThresholds(body->getLinearSleepingThreshold(),
                                              body->getAngularSleepingThreshold());
                copy = std::move(copied);
            } else {
                copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape);
            }
            copy->setWorldTransform(from.getWorldTransform());
            copy->setCollisionFlags(from.getCollisionFlags());
            copy->setActivationState(from.getActivationState());
            copy->setUserIndex(from.getUserIndex());
            copy->setUserIndex2(from.getUserIndex2());
            const btBroadphaseProxy& proxy = *from.getBroadphaseHandle();
            if (body) {
                auto& copiedBody = static_cast<btRigidBody&>(*copy);
                world_.addRigidBody(&copiedBody, proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
                copiedBody.setGravity(body->getGravity());
            } else {
                world_.addCollisionObject(copy.get(), proxy.m_collisionFilterGroup,
                                          proxy.m_collisionFilterMask);
            }
            objects_.push_back(std::move(copy));
        }
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    const Recording& recording_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<const btCollisionObject*> movers_;
    std::vector<Replay> replays_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_{dtAllocCrowd(), dtFreeCrowd};
};

// `frames` frames of a game played with the recorder in place (a game plays the same on every run for
// the same start, so every later game started alike does the same).
inline Recording recordFrames(platform::World& world, int frames, float frameTime) {
    Recording r;
    r.frameTime = frameTime;
    const btCollisionObjectArray& objects = bulletOf(world).getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (objects[i]->isKinematicObject()) r.kinematic.push_back(i);
        if (isMover(*objects[i])) r.movers.push_back(i);
    }
    QueryRecorder recorder(bulletOf(world), r.calls);
    for (int i = 0; i < frames; ++i) {
        world.runFrame(frameTime);
        r.calls.push_back({BroadphaseCall::Kind::Frame, {}, {}, {}, {}});
        std::vector<btTransform>& poses = r.posesByFrame.emplace_back();
        for (int index : r.kinematic) poses.push_back(objects[index]->getWorldTransform());
    }
    return r;
}

// How many of a kind of call the recorded frames made, per frame.
inline double callsPerFrame(const Recording& r, BroadphaseCall::Kind kind) {
    double n = 0;
    for (const BroadphaseCall& c : r.calls) n += c.kind == kind;
    return r.posesByFrame.empty() ? 0 : n / static_cast<double>(r.posesByFrame.size());
}

}  // namespace skraal::bench
