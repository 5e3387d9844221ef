/*
 * Changes a sphere's radius, from code or through the reflected property, by one setter that calls
 * shapeChanged() only for an accepted value that differs.
 */
#include "platform/physics/SphereCollider.h"

#include "engine/physics/PhysicsEntry.h"
#include "platform/Reflection.h"

namespace platform {

void SphereCollider::setRadius(float radius) {
    if (radius_ == radius || !skraal::engine::radiusAccepted(*this, "SphereCollider.setRadius", radius))
        return;
    radius_ = radius;
    shapeChanged();
}

SKRAAL_CLASS(SphereCollider) {
    c.base<Collider>();
    c.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

}  // namespace platform
