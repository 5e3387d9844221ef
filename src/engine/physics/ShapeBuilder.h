#pragma once
// Builds the collision shape of a collider at its object's current scale.
#include <optional>
#include <string>

#include "engine/physics/SimulationSlots.h"

class btCollisionShape;

namespace skraal::engine {

class MeshTrees;

class ShapeBuilder {
  public:
    // Fills slot.shape (and the mesh data), or says why the collider has no usable shape. A mesh takes
    // its tree from `trees` when given.
    static std::optional<std::string> build(ColliderSlot& slot, const MeshTrees* trees = nullptr);
    // The shape's centre relative to the collider's transform, in that transform's rotated frame.
    static platform::Vector3 offset(const platform::Collider& collider);
    // The room a built shape fills, which shares a body's mass out among its parts.
    static float volume(const btCollisionShape& shape);
};

}  // namespace skraal::engine
