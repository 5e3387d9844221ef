#pragma once
// World positions and rotations of transforms during one pass of the transform sync. Positions go through
// each transform's local-to-world matrix, worked out once per pass and shared by its descendants (the
// bones of a skeleton share most of their chain); rotations are the ones each transform keeps itself.
// The arithmetic is that of Transform::position() and rotation(), so the results are the same to the bit.
// Valid while no transform changes: cleared at the start of each pass.
#include "engine/runtime/AddressTable.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace skraal::engine {

class WorldPoses {
  public:
    void clear() { matrices_.clear(); }
    platform::Vector3 position(const platform::Transform& t);
    platform::Quaternion rotation(const platform::Transform& t) { return t.rotation(); }

  private:
    struct Pose {
        platform::Matrix4x4 matrix;
        bool known = false;
    };
    // Local to world, as Transform::localToWorldMatrix().
    platform::Matrix4x4 matrix(const platform::Transform& t);

    platform::AddressTable<platform::Transform, Pose> matrices_;
};

}  // namespace skraal::engine
