#include "engine/physics/WorldPoses.h"

#include "platform/Transform.h"

namespace skraal::engine {

using platform::Matrix4x4;
using platform::Quaternion;
using platform::Transform;
using platform::Vector3;

// Entries are looked up again after the parent's are made: adding one may move the others.
Matrix4x4 WorldPoses::matrix(const Transform& t) {
    if (const Pose& known = poses_.find(t).first; known.hasMatrix) return known.matrix;
    const Matrix4x4 local = Matrix4x4::trs(t.localPosition(), t.localRotation(), t.localScale());
    const Matrix4x4 world = t.parent() ? matrix(*t.parent()) * local : local;
    Pose& pose = poses_.find(t).first;
    pose.matrix = world;
    pose.hasMatrix = true;
    return world;
}

Vector3 WorldPoses::position(const Transform& t) {
    return t.parent() ? matrix(*t.parent()).multiplyPoint(t.localPosition()) : t.localPosition();
}

Quaternion WorldPoses::rotation(const Transform& t) {
    if (!t.parent()) return t.localRotation();
    if (const Pose& known = poses_.find(t).first; known.hasRotation) return known.rotation;
    const Quaternion world = rotation(*t.parent()) * t.localRotation();
    Pose& pose = poses_.find(t).first;
    pose.rotation = world;
    pose.hasRotation = true;
    return world;
}

}  // namespace skraal::engine
