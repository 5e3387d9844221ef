/*
 * Ties a collider component to its counterpart in the physics service through handle_. Enabling
 * asks the service to create it, disabling destroys it, and in between each changed setting is
 * written to its field and then announced through shapeChanged(). Without a handle the setters
 * only store.
 */
#include "platform/physics/Collider.h"

#include "engine/physics/PhysicsEntry.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"

namespace platform {

void Collider::setIsTrigger(bool trigger) {
    // Assigning the value already held stops here, so it costs no update in the simulation.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vector3 center) {
    if (center_ == center) return;
    center_ = center;
    shapeChanged();
}

LayerMask Collider::excludeLayers() const {
    return {excludeLayers_};
}

void Collider::setExcludeLayers(LayerMask layers) {
    if (excludeLayers_ == layers.value) return;
    excludeLayers_ = layers.value;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null both when the collider is not in the simulation and when the service knows no body for
    // it.
    return handle_ ? physicsService()->colliderBody(handle_) : nullptr;
}

Physics* Collider::physicsService() const {
    return world().services().physics;
}

void Collider::onEnable() {
    if (Physics* physics = skraal::engine::physicsFor(*this, "Collider.onEnable"))
        physics->createCollider(*this);
}
void Collider::onDisable() {
    if (handle_) physicsService()->destroyCollider(handle_);
}

void Collider::shapeChanged() {
    if (handle_) physicsService()->updateCollider(handle_);
}

SKRAAL_CLASS(Collider) {
    c.base<Behaviour>();
    c.property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
    c.property("center", &Collider::center, &Collider::setCenter);
    c.property("excludeLayers", &Collider::excludeLayers, &Collider::setExcludeLayers);
}

}  // namespace platform
