#pragma once
// One bone of a zombie's skeleton as the ragdoll left it, taken when the zombie starts to get up: the pose
// that the animation is blended in from.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

struct BodyPartSnapshot {
    platform::Ref<platform::Transform> transform;
    // World space.
    platform::Vector3 position{};
    platform::Quaternion rotation{};
};
