#include "engine/runtime/StepPoses.h"

#include <algorithm>

#include "platform/Transform.h"

namespace platform {

void StepPoses::beginStep(InstanceId newestBefore) {
    recording_ = true;
    newestBefore_ = newestBefore;
    motions_.clear();
    noted_.clear();
}

void StepPoses::willMove(const Transform& transform) {
    if (!recording_ || transform.instanceId() > newestBefore_) return;
    if (!noted_.find(transform).second) return;
    const Vector3 p = transform.localPosition();
    const Quaternion r = transform.localRotation();
    motions_.push_back({Ref<Transform>(const_cast<Transform*>(&transform)), p, p, r, r});
}

void StepPoses::forget(const Transform& transform) {
    std::erase_if(motions_, [&](const Motion& m) { return m.transform.get() == &transform; });
    // Still noted, so the rest of this step's moves are not taken for the whole step's.
}

void StepPoses::endStep() {
    recording_ = false;
    // Only what really moved is kept: a body put back where it was needs no interpolation.
    std::erase_if(motions_, [](Motion& m) {
        const Transform* t = m.transform.get();
        if (!t) return true;
        m.toPosition = t->localPosition();
        m.toRotation = t->localRotation();
        return m.toPosition == m.fromPosition && m.toRotation == m.fromRotation;
    });
}

}  // namespace platform
