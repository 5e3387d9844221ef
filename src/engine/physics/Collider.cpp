#include "platform/physics/Collider.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/SimulationSlots.h"
#include "platform/Reflection.h"

namespace platform {

using skraal::engine::BulletPhysics;

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vector3 center) {
    if (center_ == center) return;
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->body ? slot_->body->rigidbody : nullptr;
}

void Collider::onEnable() {
    BulletPhysics::of(*this).addCollider(*this);
}
void Collider::onDisable() {
    BulletPhysics::of(*this).removeCollider(*this);
}

void Collider::shapeChanged() {
    if (slot_) BulletPhysics::of(*this).rebuildCollider(*this);
}

SKRAAL_CLASS(Collider) {
    c.base<Behaviour>();
    c.property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
    c.property("center", &Collider::center, &Collider::setCenter);
}

}  // namespace platform
