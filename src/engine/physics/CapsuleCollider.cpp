/*
 * Stores the capsule's dimensions: a setter that sees a new value keeps it and then calls
 * shapeChanged(), and the reflected properties write through these same setters.
 */
#include "platform/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsEntry.h"
#include "platform/Reflection.h"

namespace platform {

void CapsuleCollider::setRadius(float radius) {
    // The equality test runs first, so setting the current radius again skips both the check and
    // shapeChanged(); a refused radius leaves the old one in place.
    if (radius_ == radius || !skraal::engine::radiusAccepted(*this, "CapsuleCollider.setRadius", radius))
        return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (direction_ == axis) return;
    direction_ = axis;
    shapeChanged();
}

SKRAAL_CLASS(CapsuleCollider) {
    c.base<Collider>();
    c.property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    c.property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    c.property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace platform
