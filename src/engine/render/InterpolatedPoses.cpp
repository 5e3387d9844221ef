/*
 * Rebuilds, once per frame, a map of local poses for the transforms the last physics step moved,
 * then answers world-space queries by walking up the parents and preferring a mapped pose over the
 * transform's own. Queries reflect the latest update(), and an empty map sends them straight to
 * the transform.
 */
#include "engine/render/InterpolatedPoses.h"

#include "engine/runtime/WorldCore.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace skraal::engine {

using namespace platform;

void InterpolatedPoses::update(const World& world) {
    drawn_.clear();
    const WorldCore& core = world.core();
    // The step's motion is taken back by the part of the step not yet reached. It is applied to the
    // present pose, so frame code that moved the object since the step (a mouse look) still shows.
    const float behind = 1.0f - core.stepFraction();
    // With the step fully reached nothing is taken back, and the map just cleared stays empty.
    if (behind <= 0.0f) return;
    for (const StepPoses::Motion& m : core.stepPoses().motions()) {
        const Transform* t = m.transform.get();
        if (!t) continue;
        const Quaternion stepTurn = m.toRotation * Quaternion::inverse(m.fromRotation);
        const Quaternion back =
            Quaternion::slerp(Quaternion::identity(), Quaternion::inverse(stepTurn), behind);
        // A step from x = 10 to 14 at fraction 0.25 leaves behind = 0.75, so 3 is taken off and 11
        // is drawn; had frame code since moved the object to 15, it would be 12. The turn is
        // undone by the same share, multiplied on the left because stepTurn is measured in the
        // parent's space.
        drawn_[t] = {t->localPosition() - (m.toPosition - m.fromPosition) * behind,
                     (back * t->localRotation()).normalized()};
    }
}

const InterpolatedPoses::LocalPose* InterpolatedPoses::drawnLocal(const Transform& transform) const {
    auto it = drawn_.find(&transform);
    return it == drawn_.end() ? nullptr : &it->second;
}

// An unmapped transform still recurses, since a parent further up may be interpolated.
Matrix4x4 InterpolatedPoses::localToWorld(const Transform& transform) const {
    if (drawn_.empty()) return transform.localToWorldMatrix();
    const LocalPose* own = drawnLocal(transform);
    const Matrix4x4 local =
        own ? Matrix4x4::trs(own->position, own->rotation, transform.localScale())
            : Matrix4x4::trs(transform.localPosition(), transform.localRotation(), transform.localScale());
    const Transform* parent = transform.parent();
    return parent ? localToWorld(*parent) * local : local;
}

Vector3 InterpolatedPoses::position(const Transform& transform) const {
    if (drawn_.empty()) return transform.position();
    const LocalPose* own = drawnLocal(transform);
    const Vector3 local = own ? own->position : transform.localPosition();
    const Transform* parent = transform.parent();
    return parent ? localToWorld(*parent).multiplyPoint(local) : local;
}

Quaternion InterpolatedPoses::rotation(const Transform& transform) const {
    if (drawn_.empty()) return transform.rotation();
    const LocalPose* own = drawnLocal(transform);
    const Quaternion local = own ? own->rotation : transform.localRotation();
    const Transform* parent = transform.parent();
    return parent ? rotation(*parent) * local : local;
}

}  // namespace skraal::engine
