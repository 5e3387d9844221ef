/*
 * Holds a box's size, reports a shape change only when the value differs, and registers the
 * property.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/Reflection.h"

namespace platform {

void BoxCollider::setSize(Vector3 size) {
    if (size_ == size) return;
    size_ = size;
    shapeChanged();
}

SKRAAL_CLASS(BoxCollider) {
    c.base<Collider>();
    c.property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace platform
