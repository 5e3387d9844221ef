#pragma once
// Where the drawing shows what physics steps move: between the poses of the last two steps, by how far
// the frame has gone into the next step, so motion is smooth at any frame rate. Objects moved by frame
// code (or not at all) are drawn where they are; children of interpolated objects follow their parents.
// Only the drawing reads these poses: game code keeps reading the stepped ones.
#include <unordered_map>

#include "platform/Math.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

namespace skraal::engine {

class InterpolatedPoses {
  public:
    // Takes this frame's poses from the latest step's motions; work only for what that step moved.
    void update(const platform::World& world);

    platform::Matrix4x4 localToWorld(const platform::Transform& transform) const;
    platform::Vector3 position(const platform::Transform& transform) const;
    platform::Quaternion rotation(const platform::Transform& transform) const;
    platform::Vector3 forward(const platform::Transform& transform) const {
        return rotation(transform) * platform::Vector3::forward();
    }
    // How many transforms are drawn away from their stepped pose this frame.
    std::size_t interpolatedCount() const { return drawn_.size(); }

  private:
    struct LocalPose {
        platform::Vector3 position;
        platform::Quaternion rotation;
    };
    const LocalPose* drawnLocal(const platform::Transform& transform) const;
    std::unordered_map<const platform::Transform*, LocalPose> drawn_;
};

}  // namespace skraal::engine
