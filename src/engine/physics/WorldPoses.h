#pragma once
// World positions and rotations of transforms during one pass of the transform sync, each transform's
// worked out once and shared by its descendants (the bones of a skeleton share most of their chain).
// The arithmetic is that of Transform::position() and rotation(), so the results are the same to the bit.
// Valid while no transform changes: cleared at the start of each pass.
#include "engine/runtime/AddressTable.h"
#include "platform/Math.h"

namespace platform {
class Transform;
}

namespace skraal::engine {

class WorldPoses {
  public:
    void clear() { poses_.clear(); }
    platform::Vector3 position(const platform::Transform& t);
    platform::Quaternion rotation(const platform::Transform& t);

  private:
    struct Pose {
        platform::Matrix4x4 matrix;
        platform::Quaternion rotation;
        bool hasMatrix = false;
        bool hasRotation = false;
    };
    // Local to world, as Transform::localToWorldMatrix().
    platform::Matrix4x4 matrix(const platform::Transform& t);

    platform::AddressTable<platform::Transform, Pose> poses_;
};

}  // namespace skraal::engine
