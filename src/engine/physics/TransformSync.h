#pragma once
// Keeps the simulation and the game's transforms in step. Before a step (or at syncTransforms), what game
// code moved, reparented, rescaled or put on another layer reaches its body or collider; after a step,
// the bodies the simulation moved move their transforms.
//
// Each transform with a body or collider is watched (platform::ChangedTransforms): its changes put it on
// a list, so a pass visits only what changed, in the order of the lists of bodies and colliders (the
// order Bullet is told of moves decides the order of its pairs). The world goes before its services, so
// no transform outlives the list it is on.
#include <LinearMath/btTransform.h>

#include <memory>
#include <vector>

#include "engine/physics/SimulationSlots.h"
#include "engine/physics/WorldPoses.h"
#include "platform/Transform.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace skraal::engine {

class BulletPhysics;

// The slots on one transform.
struct SyncWatch final : platform::TransformWatch {
    BodySlot* body = nullptr;
    std::vector<ColliderSlot*> colliders;
    // Its place in TransformSync's list of watches.
    std::size_t index = 0;
};

class TransformSync {
  public:
    TransformSync(BulletPhysics& physics, btDiscreteDynamicsWorld& world)
        : physics_(physics), world_(world) {}

    // Slots join the sync when they join the simulation and leave it before they go.
    void watch(BodySlot& body);
    void watch(ColliderSlot& collider);
    void unwatch(BodySlot& body);
    void unwatch(ColliderSlot& collider);
    // Which bodies write their poses back after a step: the ones the simulation moves, and kinematic
    // ones given a target since the last step.
    void setSimulated(BodySlot& body, bool simulated);
    void targeted(BodySlot& body);

    void toSimulation();
    void fromSimulation();

  private:
    SyncWatch& watchOf(platform::Transform& transform);
    void release(platform::Transform& transform, SyncWatch& watch);
    // Takes the listed watches and gathers their slots that changed, in list order.
    void collectChanged();
    void bodiesToSimulation();
    void collidersToSimulation();
    void writeBack(BodySlot& body);

    // Rebuilds and rehomes colliders.
    BulletPhysics& physics_;
    btDiscreteDynamicsWorld& world_;
    std::vector<std::unique_ptr<SyncWatch>> watches_;
    platform::ChangedTransforms changed_;
    // The pass's slots to update with their places in the lists; a collider removed during the pass
    // (a receiver of its exits may remove others) is nulled.
    template <class Slot>
    struct Moved {
        std::uint64_t place;
        Slot* slot;
    };
    // A body is read while its transform is at hand (the list runs in the order of the moves, so a
    // skeleton's bones come together) and placed later in the order of the list of bodies.
    struct MovedBody {
        std::uint64_t place;
        btRigidBody* body;
        std::size_t pose;
    };
    std::vector<MovedBody> movedBodies_;
    std::vector<btTransform> bodyPoses_;
    std::vector<MovedBody> spareBodies_;
    std::vector<Moved<ColliderSlot>> spareColliders_;
    std::vector<Moved<ColliderSlot>> movedColliders_;
    // In the order of the list of bodies (parents first).
    std::vector<Moved<BodySlot>> simulated_;
    std::vector<Moved<BodySlot>> targets_;
    std::vector<Moved<BodySlot>> writers_;
    bool passing_ = false;
    // Whole skeletons move at once: their bones' world poses are worked out once per pass.
    WorldPoses poses_;
};

}  // namespace skraal::engine
