#pragma once
// A half-line from an origin along a unit direction: screen rays of cameras, casts of the physics.
#include "platform/Math.h"

namespace platform {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
