#include "engine/physics/WorldPoses.h"

namespace skraal::engine {

using platform::Matrix4x4;
using platform::Transform;
using platform::Vector3;

// Entries are looked up again after the parent's are made: adding one may move the others.
Matrix4x4 WorldPoses::matrix(const Transform& t) {
    if (const Pose& known = matrices_.find(t).first; known.known) return known.matrix;
    const Matrix4x4 local = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
    const Matrix4x4 world = t.parent() ? matrix(*t.parent()) * local : local;
    Pose& pose = matrices_.find(t).first;
    pose.matrix = world;
    pose.known = true;
    return world;
}

Vector3 WorldPoses::position(const Transform& t) {
    return t.parent() ? matrix(*t.parent()).multiplyPoint(t.localPosition()) : t.localPosition();
}

}  // namespace skraal::engine
