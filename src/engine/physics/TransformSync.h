#pragma once
// Keeps the simulation and the game's transforms in step. Before a step (or at syncTransforms), what game
// code moved, reparented, rescaled or put on another layer reaches its body or collider; after a step,
// the bodies the simulation moved move their transforms.
#include <memory>
#include <vector>

#include "engine/physics/SimulationSlots.h"
#include "engine/physics/WorldPoses.h"

class btDiscreteDynamicsWorld;

namespace skraal::engine {

class BulletPhysics;

class TransformSync {
  public:
    TransformSync(BulletPhysics& physics, btDiscreteDynamicsWorld& world,
                  const std::vector<std::unique_ptr<ColliderSlot>>& colliders,
                  const std::vector<std::unique_ptr<BodySlot>>& bodies)
        : physics_(physics), world_(world), colliders_(colliders), bodies_(bodies) {}

    void toSimulation();
    void fromSimulation();

  private:
    void bodiesToSimulation();
    void collidersToSimulation();

    // Rebuilds and rehomes colliders.
    BulletPhysics& physics_;
    btDiscreteDynamicsWorld& world_;
    const std::vector<std::unique_ptr<ColliderSlot>>& colliders_;
    const std::vector<std::unique_ptr<BodySlot>>& bodies_;
    // Whole skeletons move at once: their bones' world poses are worked out once per pass.
    WorldPoses poses_;
};

}  // namespace skraal::engine
