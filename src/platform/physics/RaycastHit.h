#pragma once
// What a ray or sphere cast struck.
#include "platform/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    // Facing the caster, unit length.
    Vector3 normal;
    // From the cast's origin along its direction (for sphere casts, the travel of the sphere's centre).
    float distance = 0;
    Collider* collider = nullptr;
    // The body the collider belongs to; null for scenery.
    Rigidbody* rigidbody = nullptr;
    // The body's transform when the collider belongs to one, otherwise the collider's.
    Transform* transform = nullptr;
};

}  // namespace platform
