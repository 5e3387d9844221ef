#pragma once
// Makes the Bullet constraint of a hinge or ragdoll joint between two simulated bodies (B may be null:
// the joint then holds A to the world).
#include <memory>

#include "engine/physics/SimulationSlots.h"

namespace skraal::engine {

class JointBuilder {
  public:
    static std::unique_ptr<btTypedConstraint> build(const platform::Joint& joint, BodySlot& a, BodySlot* b);
};

}  // namespace skraal::engine
